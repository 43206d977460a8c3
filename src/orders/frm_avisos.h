#pragma once

#include <QDialog>
#include <QString>

class QListWidget;

namespace tpv {

class App;
namespace ui { class TouchButton; }

// The notices screen of timed tables (least form): lists the open tables
// with an end time that have not been warned yet, those out of time first
// marked "FIN", and lets the operator mark the chosen one warned (named
// command Avisado) or go to it. Going to a table leaves its number in
// TextoMensaje and accepts; the exit key leaves TextoMensaje empty.
class FrmAvisos : public QDialog
{
    Q_OBJECT

public:
    explicit FrmAvisos(App &app, QWidget *parent = nullptr);

    // Reloads the list from DefMesas; a failure is logged as "FrmAvisos".
    void CargaAvisos();
    // The table number of the chosen row; empty when none is chosen.
    QString MesaElegida() const;

    QListWidget *LstAvisos = nullptr;
    ui::TouchButton *CmdAvisado = nullptr;  // "Avisado"
    ui::TouchButton *CmdIrMesa = nullptr;   // "Ir a la mesa"
    ui::TouchButton *CmdSalir = nullptr;    // "Salir"

private:
    void avisado();
    App &m_app;
};

// Shows FrmAvisos modally; answers the table to switch to, empty for none.
QString MuestraAvisosMesas(App &app);

} // namespace tpv
