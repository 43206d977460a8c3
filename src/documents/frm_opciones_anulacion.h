#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>

namespace tpv {

// How much of a document is taken back: "Documento Completo" (1, the whole
// refund of a sale), "Lineas individuales" (2), "Emitido por error" (4, the
// whole document cancelled as never having taken place) or "Salir" (3); the
// answer is also left in TextoMensaje. The heading asks for the kind; the
// texts under the first two keys say what each takes in.
class FrmOpcionesAnulacion : public QDialog
{
    Q_OBJECT

public:
    explicit FrmOpcionesAnulacion(App &app, QWidget *parent = nullptr);

    int Eleccion = 0;  // 0: closed without a choice
    ui::TouchButton *Command1, *Command2, *CmdPorError, *Command3;
    QLabel *LblMensaje, *Label1, *Label2;

private:
    App &m_app;
};

} // namespace tpv
