#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>

namespace tpv {

// The QR payments of the open period, newest first: document, table and
// customer, operator, date and time, the document's amount, the payment,
// and what is still owed on the order (red) or overpaid (blue). A touch on a
// row shows its document (VisorDocumentos). "Salir" sets ALGO_ZAPPER to
// "NO" and closes.
class FrmAvisosZapper : public QDialog
{
    Q_OBJECT

public:
    explicit FrmAvisosZapper(App &app, QWidget *parent = nullptr);

    QLabel *Label2 = nullptr;  // the time it was opened
    QTableWidget *Traspaso = nullptr;
    ui::TouchButton *cmdArriba = nullptr;
    ui::TouchButton *cmdabajo = nullptr;
    ui::TouchButton *Command1 = nullptr;  // "Salir"

private:
    App &m_app;
};

} // namespace tpv
