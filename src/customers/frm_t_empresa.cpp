/*
 * Checks whether a prepaid card's balance covers a sale and shows the outcome, without charging
 * anything. RealizarTransaccion compares the stored balance with TotalPagar, sets Transaccion_bien
 * and starts the closing timer where no answer is needed. Movimiento packs the same inputs into
 * the charge that the caller writes with the sale.
 */
#include "customers/frm_t_empresa.h"
#include "core/formato.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/totales_documento.h"
#include "customers/saldo_tarjeta.h"
#include "platform/vb_format.h"
#include "state/parametros_moneda.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QLabel>
#include <QTimer>

namespace tpv {

frmTEmpresa::frmTEmpresa(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaVentana(*this, QStringLiteral("frmTEmpresa"), QStringLiteral("Tarjeta prepago"), {520, 260});
    lblResultado = new QLabel(QStringLiteral("Pago con tarjeta PREPAGO"), this);
    lblResultado->setObjectName(QStringLiteral("lblResultado"));
    lblResultado->setGeometry(20, 20, 480, 130);
    lblResultado->setWordWrap(true);
    lblResultado->setAlignment(Qt::AlignCenter);
    lblResultado->setFont(ui::dialogFont(14, true));
    Command1 = new ui::TouchButton(QStringLiteral("Cancelar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setPicture(ui::FrmDibujosMesas::ImageList48(45));
    Command1->setGeometry(180, 170, 160, 70);
    connect(Command1, &QAbstractButton::clicked, this, &QDialog::reject);
    Timer1 = new QTimer(this);
    // One shot of two seconds, started by RealizarTransaccion and not here, so a message that
    // needs reading isn't closed by itself.
    Timer1->setSingleShot(true);
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, &QDialog::accept);
}

void frmTEmpresa::RealizarTransaccion()
{
    // Cleared first so that each early return and the error path leave the card as not paying,
    // even on a repeated call.
    Transaccion_bien = false;
    const QString moneda = m_app.state<ParametrosMoneda>().SimboloMoneda;
    try {
        const SaldoCliente saldo = LeeSaldoTarjeta(m_app, CodigoCliente);
        if (!saldo.Existe) {
            Aviso(m_app, QStringLiteral("No hay un cliente con ese codigo"));
            // The timer accepts the dialog here too, though no payment is possible: callers must
            // read Transaccion_bien, not the dialog's result.
            Timer1->start();
            return;
        }
        // Compared in whole cents, and an exact balance is enough: 1000 against 1000 pays, 999
        // doesn't.
        if (saldo.Saldo < TotalPagar) {
            lblResultado->setText(
                QStringLiteral("El saldo de la tarjeta es insuficiente para realizar la compra. La Tarjeta dispone de ")
                // The balance as the system writes a number: no fixed decimals.
                + TextoNumero(DeCentimos(saldo.Saldo)) + moneda);
            return;
        }
        lblResultado->setText(QStringLiteral("Transacción finalizada con éxito"));
        Transaccion_bien = true;
        Timer1->start();
    } catch (const std::exception &e) {
        // No timer runs after an error, so the message stays until the operator closes the screen.
        lblResultado->setText(QStringLiteral("Error al cobrar con la tarjeta: ") + TextoError(e));
    }
}

// Built from the inputs without looking at Transaccion_bien; the caller has to check that first.
MovimientoSaldo frmTEmpresa::Movimiento() const
{
    return {CodigoCliente, TotalPagar, QStringLiteral("Consumicion-2pagos"), NombreCliente};
}

} // namespace tpv
