#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>

namespace tpv {

// The closing menu "Operaciones de caja" that the sales screen's closing key
// opens. "Entrada Salida" opens the till cash movement screen. The X and Z keys ask for a credential: a right or the operation
// password of "X" (the complete partial balance), "ZCIEGA" (the blind
// partial balance) or "Z" (the day closing), judged in that order. After a
// partial balance the menu closes; a refused Z leaves it open.
class FrmMovCaja : public QDialog
{
    Q_OBJECT

public:
    explicit FrmMovCaja(App &app, QWidget *parent = nullptr);

    QFrame *FrameCentrado;
    QLabel *Label1;
    ui::TouchButton *CmdMovCaja;   // "Entrada Salida"
    ui::TouchButton *Command27;    // "Cajón Automático", at the till that serves the machine
    ui::TouchButton *CmdX;         // "Saldo parcial"
    ui::TouchButton *CmdZeta;      // "Cierre del día"
    ui::TouchButton *cmdCancelar;  // "Salir"
    QProgressBar *Bar1;

    void CmdMovCaja_Click();
    void CmdX_Click();
    void CmdZeta_Click();
    void cmdCancelar_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Which of the codes the typed credential opens: "X" or "Z" (the main
    // one), "ZCIEGA", or empty; cancelled when the dialog was left.
    QString Credencial(const QString &prompt, const QString &principal, bool &cancelado);
    // The day-log line of a partial balance granted by `concedido`.
    QString LineaSaldoParcial(const QString &concedido) const;

    App &m_app;
    // How the last credential was read: through the fingerprint branch
    // (fingerprint reader on the server database), and whether an
    // operation password of Claves opened it rather than a right.
    bool m_ramaHuella = false;
    bool m_porClave = false;
};

// Shows the closing menu modally over the sales screen.
void MuestraMenuCierres(App &app, QWidget *parent);

} // namespace tpv
