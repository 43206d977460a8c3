#pragma once

#include "documents/documentos_emitidos.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace tpv {

class App;
namespace ui {
class TouchButton;
}

// Shows an issued document (header and lines) for the operator to confirm
// before it is annulled: "Aceptar" confirms, "Salir" cancels
// (DialogoCancelado).
class FrmVerDocumento : public QDialog
{
    Q_OBJECT

public:
    FrmVerDocumento(App &app, const DocumentoEmitido &doc, QWidget *parent = nullptr);

    bool SeTrataAnulacion = true;
    QLabel *LblCabecera;
    QTableWidget *Lineas;
    ui::TouchButton *CmdAceptar, *cmdCancelar;

private:
    App &m_app;
};

} // namespace tpv
