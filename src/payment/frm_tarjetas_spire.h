#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QStringList>

namespace tpv {

// The card terminal dialog: on showing it runs one exchange with the
// gateway for the request list of EstadoTarjeta, shows its trace, leaves the
// outcome in DatosRespuestaTarjeta and Desenlace and closes itself.
// "Cancelar operación" (Command1) ends the wait: before the request is
// written nothing was sent; after it the exchange asks the terminal to
// cancel. Any other way of closing it counts as a cancel, so an earlier
// answer is never read as this one's. A request that cannot be built or
// addressed is told in a message box and sends nothing; the dialog then
// waits for the cancel.
class Frm_TarjetasSpire : public QDialog
{
    Q_OBJECT

public:
    explicit Frm_TarjetasSpire(App &app, QWidget *parent = nullptr);
    ~Frm_TarjetasSpire() override;

    QLabel *Label8;          // "PAGO TARJETAS"
    QPlainTextEdit *mMemo;   // trace of the exchange
    ui::TouchButton *Command1;  // "Cancelar operación"

public slots:
    void Command1_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void EnviaPeticionTarjeta();
    void traza(const QString &texto);

    App &m_app;
    bool m_iniciado = false;
    bool m_enCurso = false;
    bool m_cancelado = false;
};

} // namespace tpv
