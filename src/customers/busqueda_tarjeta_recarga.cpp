/*
 * Finds the customer card for a top-up and shows it. A screen first gets a card code into its box
 * with EligeTarjetaRecarga, turns that code into a record with LeeTarjetaRecarga, and passes the
 * result to MuestraTarjetaRecarga. The `leida` flag links the last two: it separates a look-up
 * that found nobody from one that failed, so the user gets a single message.
 * CreaFilaTarjetaRecarga builds the widgets and must run before the box is used.
 */
#include "customers/busqueda_tarjeta_recarga.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/totales_documento.h"
#include "core/mensajes.h"
#include "customers/frm_clientes2.h"
#include "core/venta_abierta.h"
#include "state/parametros_moneda.h"

#include "ui/caja_tarjeta.h"
#include "ui/touch_button.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace tpv {

namespace {

bool sinTarjeta(const QString &numero) { return numero.isEmpty() || numero == u"0"; }

} // namespace

TarjetaElegida EligeTarjetaRecarga(App &app, QWidget *padre, QLineEdit *caja, bool avisaSinTarjeta)
{
    if (!sinTarjeta(caja->text().trimmed()))
        return TarjetaElegida::Escrita;
    if (!FrmClientes2::pide(app, padre).Elegido)
        return TarjetaElegida::Cancelada;
    // The picked customer's code comes from the open sale's state, so this read has to follow the
    // picker.
    caja->setText(app.state<EstadoVenta>().CodInternoCliente);
    // The box is tested again because the picked customer may carry an empty code or "0"; the box
    // then keeps that text.
    if (!sinTarjeta(caja->text().trimmed()))
        return TarjetaElegida::Escrita;
    if (avisaSinTarjeta) {
        app.state<EstadoDialogos>().TextoMensaje = QStringLiteral("No dispone de tarjeta");
        frmmensajetiemposhow(app);
    }
    return TarjetaElegida::SinTarjeta;
}

std::optional<RecargaTarjeta> LeeTarjetaRecarga(App &app, const QString &numero, bool &leida)
{
    // Set before the look-up, so that finding no card still counts as an answer; an exception
    // alone turns it false.
    leida = true;
    try {
        return BuscaTarjetaCliente(app, numero);
    } catch (const std::exception &e) {
        leida = false;
        Aviso(app, TextoError(e));
    }
    return std::nullopt;
}

std::optional<double> MuestraTarjetaRecarga(App &app, const EtiquetasTarjetaRecarga &e,
                                            const std::optional<RecargaTarjeta> &tarjeta, bool leida)
{
    if (!tarjeta) {
        if (leida)
            Aviso(app, QStringLiteral("No hay un cliente con ese codigo"));
        // Emptied after a failed look-up too, so the previous card's data does not stay beside a
        // new code.
        for (QLabel *l : {e.Puntos, e.Cliente, e.Nombre, e.Saldo})
            l->clear();
        return std::nullopt;
    }
    const double valor = DameValorPuntos(app, tarjeta->Puntos);
    e.Puntos->setText(QStringLiteral("Tiene ") + TextoNumero(tarjeta->Puntos) + QStringLiteral(" por un valor de ")
                      + FormateaDosDecimales(valor) + u' ' + app.state<ParametrosMoneda>().SimboloMoneda);
    e.Cliente->setText(QStringLiteral("Cliente: ") + tarjeta->CodInterno);
    e.Nombre->setText(QStringLiteral("Nombre: ") + tarjeta->Nombre);
    // The balance as a plain number (no fixed decimals).
    e.Saldo->setText(QStringLiteral("Saldo: ") + TextoNumero(DeCentimos(tarjeta->SaldoNuevo)));
    return valor;
}

void CreaFilaTarjetaRecarga(QGridLayout &rejilla, QWidget *area, QLineEdit *&codigo, ui::TouchButton *&buscar,
                            EtiquetasTarjetaRecarga e)
{
    rejilla.addWidget(new QLabel(QStringLiteral("Número de Tarjeta"), area), 0, 0);
    codigo = new QLineEdit(area);
    codigo->setObjectName(QStringLiteral("txtCodigoTarjeta"));
    ui::MarcaCajaTarjeta(codigo);
    rejilla.addWidget(codigo, 0, 1);
    buscar = new ui::TouchButton(QStringLiteral("Buscar"), area);
    buscar->setObjectName(QStringLiteral("Command1"));
    rejilla.addWidget(buscar, 0, 2);
    rejilla.addWidget(e.Cliente, 1, 0);
    // The name spans two columns, below both the box and the button.
    rejilla.addWidget(e.Nombre, 1, 1, 1, 2);
    rejilla.addWidget(e.Saldo, 2, 0);
}

} // namespace tpv
