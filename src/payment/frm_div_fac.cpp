/*
 * Splits a bill into several payments on one screen, and lets the operator pick a payment method
 * for a part in a second, smaller dialog. The grid itself holds the working data: visible cells
 * show names and amounts, hidden cells carry the codes, and amounts are parsed back from the cell
 * text whenever they are summed or checked. Showing the screen builds the rows from the fields the
 * opener has set; taps then change one row at a time and the totals decide whether charging is
 * enabled. Charging checks the whole grid again and turns each row into a ParteDivision, while
 * leaving drops the result. Balances are read and compared here but not charged.
 */
#include "payment/frm_div_fac.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "customers/frm_clientes2.h"
#include "customers/saldos_clientes.h"
#include "payment/consultas_cobro.h"
#include "payment/frm_cambio_impresion.h"
#include "platform/vb_format.h"
#include "state/catalogo_cobros.h"
#include "state/estado_cobro.h"
#include "core/venta_abierta.h"
#include "state/estado_mesa_abierta.h"
#include "state/parametros_moneda.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/colocados.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QFrame>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QTableWidget>

#include <algorithm>

namespace tpv {

namespace {

const QChar CRDivFac(13);

// Columns of Traspaso.
enum ColumnaDivision : int {
    // The order matters: PreparaRejillaDivision hides column 0 and everything after ColFormaPago,
    // so a new column the operator should see has to go before that one. The heading array there
    // is sized by NumColumnas and follows the same order.
    ColImporte = 1,
    ColCliente = 2,
    ColModifica = 3,
    ColFormaPago = 4,
    ColCodCli = 5,
    ColCodModif = 6,
    ColCodFPago = 7,
    ColTicket = 8,
    ColCantidadModifica = 9,
    ColTicketAsignado = 10,
    ColImporteInicial = 11,
    ColDescuento = 12,
    // Separate from ColCodCli: this is the code saldoParte looks the card balance up by, while
    // ColCodCli is the one tested for "no customer" and handed back in the part. Both have to
    // change together when a row gets another customer.
    ColCodigoCliente = 13,
    NumColumnas = 14,
};

const QColor kPausaSiDivFac(255, 0, 0);
const QColor kPausaNoDivFac(28, 28, 28);

// "No customer" comes in two forms, an empty code and "0"; testing for just one of them would let
// a part without a customer through the checks in fpBtn1_Click.
bool sinClienteDivFac(const QString &c) { return c.isEmpty() || c == u"0"; }

// An amount the screen itself puts in a part, in its shortest number form
// (25, 12,5, 33,33); what the operator types keeps its two decimals.
QString importePlanoDivFac(Centimos c) { return fmt::formatNumber(DeCentimos(c), QString()); }

QString ceroSiVacioDivFac(const QString &t) { return t.isEmpty() ? QStringLiteral("0") : t; }

// A failed read and a customer that does not exist both end in the generic name, so the row still
// shows something and the split can go on. The error itself is dropped here.
QString nombreClienteDivFac(App &app, const QString &codInterno)
{
    if (sinClienteDivFac(codInterno))
        return QStringLiteral("Cliente Varios");
    const auto r = AtrapaPaso([&] { return BuscaClienteCobro(app, codInterno); });
    return r && r.valor().Existe ? r.valor().Nombre : QStringLiteral("Cliente Varios");
}

QLabel *etiquetaDivFac(QWidget *padre, const QString &nombre, const QString &texto, const QRect &r, bool grande)
{
    QLabel *l = ui::EtiquetaEn(padre, nombre, texto, r, grande ? 16 : 11, grande);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

FrmDivFac::FrmDivFac(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("FrmDivFac"));
    setWindowTitle(QStringLiteral("Dividir factura"));
    resize(900, 600);
    FrameCentrado = ui::MarcoCentrado(*this, QSize(900, 600));

    // Starts with the heading row alone; the part rows are added by PreparaRejillaDivision, once
    // the number of parts is known.
    Traspaso = new QTableWidget(1, NumColumnas, FrameCentrado);
    Traspaso->setObjectName(QStringLiteral("Traspaso"));
    Traspaso->setGeometry(10, 10, 880, 400);
    Traspaso->verticalHeader()->hide();
    Traspaso->horizontalHeader()->hide();
    // Cells are not typed into directly. A tap goes to PulsaCelda, which opens the dialog for that
    // column, so new text passes through the checks of the method that writes it.
    Traspaso->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Traspaso->setSelectionMode(QAbstractItemView::NoSelection);
    Traspaso->setFont(ui::dialogFont(13, true));
    connect(Traspaso, &QTableWidget::cellClicked, this, &FrmDivFac::PulsaCelda);

    Label4 = etiquetaDivFac(FrameCentrado, QStringLiteral("Label4"), QStringLiteral("Importe Total "), {10, 420, 200, 25}, false);
    Label1 = etiquetaDivFac(FrameCentrado, QStringLiteral("Label1"), QStringLiteral("0,00"), {10, 445, 200, 35}, true);
    Label5 = etiquetaDivFac(FrameCentrado, QStringLiteral("Label5"), QStringLiteral("Dinero  marcado"), {220, 420, 200, 25}, false);
    Label2 = etiquetaDivFac(FrameCentrado, QStringLiteral("Label2"), QStringLiteral("0,00"), {220, 445, 200, 35}, true);
    Line1 = ui::Nombrado<QFrame>(FrameCentrado, QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setGeometry(220, 482, 200, 3);
    Label6 = etiquetaDivFac(FrameCentrado, QStringLiteral("Label6"), QStringLiteral("Dinero  Restante"), {220, 490, 200, 25}, false);
    Label3 = etiquetaDivFac(FrameCentrado, QStringLiteral("Label3"), QStringLiteral("0,00"), {220, 515, 200, 35}, true);

    SonicClickUltra1 = ui::TeclaEn(FrameCentrado, QStringLiteral("SonicClickUltra1"),
                                   QStringLiteral("Pausar entre pagos"), {450, 500, 140, 90});
    connect(SonicClickUltra1, &QAbstractButton::clicked, this, &FrmDivFac::SonicClickUltra1_Click);
    FpSalir = ui::TeclaEn(FrameCentrado, QStringLiteral("FpSalir"), QStringLiteral("Salir"), {600, 500, 140, 90});
    connect(FpSalir, &QAbstractButton::clicked, this, &FrmDivFac::FpSalir_Click);
    fpBtn1 = ui::TeclaEn(FrameCentrado, QStringLiteral("fpBtn1"), QStringLiteral("Cobrar"), {750, 500, 140, 90});
    connect(fpBtn1, &QAbstractButton::clicked, this, &FrmDivFac::fpBtn1_Click);
    FpSalir->setPicture(ui::FrmDibujosMesas::ImageList128(1));
    fpBtn1->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(6));
    SonicClickUltra1->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(2));
}

// The grid is filled here and not in the constructor because the opener sets TotalDoc, ImporteTot,
// ImporteUniFac and TicketAsignado after construction. Rows are rebuilt from those fields, so
// amounts and choices from an earlier showing do not survive.
void FrmDivFac::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    auto &venta = m_app.state<EstadoVenta>();
    // An empty customer becomes "0" in both the sale and the open table's state, so the two agree
    // before the rows copy the sale's customer.
    if (venta.ClienteActual.isEmpty()) {
        venta.PonClienteActual(QStringLiteral("0"));
        m_app.state<EstadoMesaAbierta>().ClienteDocumento = QStringLiteral("0");
    }
    PreparaRejillaDivision();
    ActualizaTotalesDivision();
    // The pause choice is kept in the machine's settings and defaults to off. The button's "Tag"
    // property holds the current state as "SI" or empty, and its text colour shows it.
    const bool pausa = m_app.machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                                          QStringLiteral("DIVFAC_PAUSA"), QStringLiteral("NO"))
                       == u"SI";
    SonicClickUltra1->setProperty("Tag", pausa ? QStringLiteral("SI") : QString());
    SonicClickUltra1->setForeColor(pausa ? kPausaSiDivFac : kPausaNoDivFac);
}

void FrmDivFac::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The frame keeps its fixed size and is only moved, so the controls inside keep their
    // positions whatever the size of the window.
    FrameCentrado->move((width() - FrameCentrado->width()) / 2, (height() - FrameCentrado->height()) / 2);
}

// A cell that was never written has no item; it reads as empty text, which callers treat the same
// as a blank cell.
QString FrmDivFac::celda(int fila, int columna) const
{
    const QTableWidgetItem *i = Traspaso->item(fila, columna);
    return i ? i->text() : QString();
}

// Reuses the existing item when there is one. A new item passes to the table, which owns and
// deletes it.
void FrmDivFac::ponCelda(int fila, int columna, const QString &texto)
{
    if (QTableWidgetItem *i = Traspaso->item(fila, columna))
        i->setText(texto);
    else
        Traspaso->setItem(fila, columna, new QTableWidgetItem(texto));
}

Centimos FrmDivFac::importeFila(int fila) const { return ACentimos(celda(fila, ColImporte)); }

void FrmDivFac::PreparaRejillaDivision()
{
    const auto &venta = m_app.state<EstadoVenta>();
    const auto &cobro = m_app.state<EstadoCobro>();
    // Out-of-range counts are brought into 1 to 50. With a TotalDoc of 0 there is one part, which
    // is also the last one and so takes the whole total.
    const int partes = std::clamp(TotalDoc, 1, 50);
    // Deletes the old items first, so no code or discount from a previous split stays behind in a
    // row that is used again.
    Traspaso->clearContents();
    Traspaso->setRowCount(partes + 1);
    const char *titulos[NumColumnas] = {"", "Importe", "Cliente", "Modifica Impresión", "Forma Pago", "CodCli",
                                        "CodModif", "CodFPago", "Ticket", "Cantidad Modifica", "ticket asignado", "", "", ""};
    for (int c = 0; c < NumColumnas; ++c)
        ponCelda(0, c, QString::fromUtf8(titulos[c]));
    for (int c = 0; c < NumColumnas; ++c)
        Traspaso->setColumnHidden(c, c == 0 || c > ColFormaPago);
    Traspaso->setColumnWidth(ColImporte, 150);
    Traspaso->setColumnWidth(ColCliente, ui::twips(3500));
    Traspaso->setColumnWidth(ColModifica, ui::twips(3000));
    Traspaso->setColumnWidth(ColFormaPago, ui::twips(2000));

    // Equal shares; the last part takes the odd cents.
    const Centimos total = ImporteTot;
    const Centimos unidad = ImporteUniFac;
    const QString cliente = sinClienteDivFac(venta.ClienteActual) ? QStringLiteral("0") : venta.ClienteActual;
    const QString nombre = nombreClienteDivFac(m_app, cliente);
    for (int r = 1; r <= partes; ++r) {
        // The last part absorbs the rounding in either direction. 100,00 in three with a unit of
        // 33,33 gives 33,33 + (100,00 - 99,99) = 33,34; 20,00 in three with a unit of 6,67 gives
        // 6,67 + (20,00 - 20,01) = 6,66.
        const Centimos importe = r == partes ? unidad + (total - unidad * partes) : unidad;
        ponCelda(r, ColImporte, importePlanoDivFac(importe));
        // Keeps the starting share apart from the editable amount. editaImporte and ajustaASaldo
        // leave it alone, so the accepted part can report both figures.
        ponCelda(r, ColImporteInicial, importePlanoDivFac(importe));
        ponCelda(r, ColCliente, nombre);
        // The payment screen's descriptor, quantity and text joined by "_"
        // ("0_0" when the sale has none).
        ponCelda(r, ColModifica, ceroSiVacioDivFac(cobro.CantidadModificadorVenta) + u'_'
                                     + ceroSiVacioDivFac(cobro.ModificadorImpresionVenta));
        ponCelda(r, ColFormaPago, QStringLiteral("CONTADO"));
        ponCelda(r, ColCodFPago, QStringLiteral("CON"));
        ponCelda(r, ColCodCli, cliente);
        ponCelda(r, ColCodModif, cobro.ModificadorImpresionVenta);
        ponCelda(r, ColCantidadModifica, cobro.CantidadModificadorVenta);
        ponCelda(r, ColCodigoCliente, venta.CodInternoCliente);
        // Blank means that no customer was chosen for this part on this screen; fpBtn1_Click turns
        // it into a discount of 0.
        ponCelda(r, ColDescuento, QString());
        ponCelda(r, ColTicket, QString());
        ponCelda(r, ColTicketAsignado, r == 1 ? TicketAsignado : QString());
        Traspaso->setRowHeight(r, ui::twips(600));
    }
}

// Has to run after any change to an amount, since the labels and the state of the charge button
// are worked out here and nowhere else.
void FrmDivFac::ActualizaTotalesDivision()
{
    Centimos suma = 0;
    // Starts at 1 because row 0 holds the headings.
    for (int r = 1; r < Traspaso->rowCount(); ++r)
        suma += importeFila(r);
    const Centimos total = ImporteTot;
    Label1->setText(FormateaCentimos(total));
    Label2->setText(FormateaCentimos(suma));
    Label3->setText(FormateaCentimos(total - suma));
    // Exact equality, so being a single cent over or under keeps charging disabled. fpBtn1_Click
    // relies on this state as its own check of the sum.
    fpBtn1->setEnabled(total == suma);
}

void FrmDivFac::PulsaCelda(int fila, int columna)
{
    // Ignores the heading row, rows out of range and rows whose amount is blank. An amount of "0"
    // is not blank, so such a row can still be tapped.
    if (fila < 1 || fila >= Traspaso->rowCount() || celda(fila, ColImporte).isEmpty())
        return;
    switch (columna) {
    case ColImporte:
        editaImporte(fila);
        break;
    case ColCliente:
        eligeCliente(fila);
        break;
    case ColModifica:
        eligeModificador(fila);
        break;
    case ColFormaPago:
        eligeForma(fila);
        break;
    default:
        break;
    }
}

std::optional<Centimos> FrmDivFac::saldoParte(int fila)
{
    const auto r = AtrapaPaso([&] { return DameSaldoClientePorCodigo(m_app, celda(fila, ColCodigoCliente)); });
    if (!r) {
        Aviso(m_app, QStringLiteral("No se ha podido leer el saldo de la tarjeta: ") + r.error());
        return std::nullopt;
    }
    // A customer without a balance record counts as having 0, which the callers refuse. That
    // differs from a failed read, where the amount available is unknown and nullopt is returned.
    return r.valor().Existe ? r.valor().Saldo : Centimos(0);
}

// Writes at most the amount cell and leaves the totals to the caller. With 40,00 asked and 25,00
// on the card, accepting puts 25 in the row and the other 15,00 shows up as remaining; refusing
// changes nothing.
bool FrmDivFac::ajustaASaldo(int fila, Centimos importe, Centimos saldo)
{
    if (importe <= saldo)
        return true;
    if (!Pregunta(m_app, QStringLiteral("El saldo de la tarjeta es insuficiente para realizar la compra. La Tarjeta dispone de ")
                             + FormateaCentimos(saldo) + m_app.state<ParametrosMoneda>().SimboloMoneda + CRDivFac
                             + QStringLiteral("¿Desea adaptar el importe al saldo disponible?")))
        return false;
    ponCelda(fila, ColImporte, importePlanoDivFac(saldo));
    return true;
}

// Several parts may pay with one card: together they must fit in it.
bool FrmDivFac::saldosCubrenPartes()
{
    // Sums by card before comparing. Two parts of 30,00 on a card holding 50,00 each pass the
    // check made on their own row, but together they need 60,00 and are stopped here.
    QHash<QString, Centimos> porTarjeta;
    QHash<QString, int> filaTarjeta;
    for (int r = 1; r < Traspaso->rowCount(); ++r) {
        if (celda(r, ColCodFPago) != u"TJE")
            continue;
        porTarjeta[celda(r, ColCodigoCliente)] += importeFila(r);
        // A later row replaces an earlier one with the same card. Which row is kept does not
        // matter, as saldoParte uses just the code they share.
        filaTarjeta.insert(celda(r, ColCodigoCliente), r);
    }
    for (auto i = porTarjeta.cbegin(); i != porTarjeta.cend(); ++i) {
        const std::optional<Centimos> saldo = saldoParte(filaTarjeta.value(i.key()));
        if (!saldo)
            return false;
        if (*saldo < i.value()) {
            Aviso(m_app, QStringLiteral("El saldo de la tarjeta es insuficiente para realizar la compra. La Tarjeta dispone de ")
                             + FormateaCentimos(*saldo) + m_app.state<ParametrosMoneda>().SimboloMoneda);
            return false;
        }
    }
    return true;
}

// The last part works as the remainder: changing another part sets it to 0, and tapping it then
// proposes what is still uncovered. The order is therefore to set the other parts first and the
// last one at the end.
void FrmDivFac::editaImporte(int fila)
{
    const int ultima = Traspaso->rowCount() - 1;
    const QString anterior = celda(fila, ColImporte);
    QString inicial = celda(fila, ColImporte);
    QString titulo;
    if (fila == ultima) {
        Centimos otras = 0;
        for (int r = 1; r < ultima; ++r)
            otras += importeFila(r);
        // With a total of 100,00 and the other parts at 60,00 and 33,33, the proposal is 6,67. It
        // is just the starting value of the prompt; if something else is typed, the totals will
        // not match and charging stays disabled.
        const Centimos resto = ImporteTot - otras;
        inicial = FormateaCentimos(resto);
        // The other parts already exceed the total, so there is no remainder to offer. Returning
        // before the prompt leaves the row as it was.
        if (resto < 0) {
            Aviso(m_app, QStringLiteral("No puede haber una division de documento en negativo.") + CRDivFac
                             + QStringLiteral("Modifique las cantidades"));
            return;
        }
        titulo = QStringLiteral("Imp. Cobrar Resto ") + FormateaCentimos(resto);
    } else {
        // Written before the prompt, so it holds even if the prompt is cancelled. It must be "0"
        // and not blank, because PulsaCelda ignores a row with a blank amount and the last part
        // could no longer be tapped.
        ponCelda(ultima, ColImporte, QStringLiteral("0"));
        titulo = QStringLiteral("Importe Cobrar");
    }
    const ResultadoCambiaCantidad tecleado =
        FrmCambiaCantidad::pide(m_app, this, titulo, inicial, QStringLiteral("NONEGATIVOS"));
    if (!tecleado.Cancelado) {
        // Text that is not a number, or is negative, is reported and the old amount stays. Zero is
        // accepted at this point and refused later, in fpBtn1_Click.
        const std::optional<double> valor = fmt::parseNumber(tecleado.Valor);
        if (!valor || *valor < 0)
            Aviso(m_app, QStringLiteral("Importe no válido: ") + tecleado.Valor);
        else
            ponCelda(fila, ColImporte, FormateaCentimos(ACentimos(*valor)));
    }
    // The card limit is applied after the new amount is in the cell. If the balance cannot be
    // read, is 0 or less, or the operator declines the adjustment, the amount from before the edit
    // is put back.
    if (celda(fila, ColCodFPago) == u"TJE") {
        const std::optional<Centimos> saldo = saldoParte(fila);
        if (!saldo || *saldo <= 0 || !ajustaASaldo(fila, importeFila(fila), *saldo))
            ponCelda(fila, ColImporte, importePlanoDivFac(ACentimos(anterior)));
    }
    // Needed after a cancelled prompt too, since the last part may have been set to 0 above.
    ActualizaTotalesDivision();
}

void FrmDivFac::eligeCliente(int fila)
{
    // The part takes the customer chosen for it, read from its record; the
    // sale keeps its own, untouched.
    const ResultadoClientes2 r = FrmClientes2::pideSinVenta(m_app, this);
    if (!r.Elegido)
        return;
    const auto leido = IntentaPaso(m_app, QStringLiteral("BuscaClienteCobro "),
                                   [&] { return BuscaClienteCobro(m_app, r.CodInterno); });
    // Nothing has been written to the row yet, so a failed read leaves the previous customer
    // complete, with its name, codes and discount still matching.
    if (!leido) {
        Aviso(m_app, QStringLiteral("Error al leer el cliente ") + leido.error());
        return;
    }
    const ClienteCobro &c = leido.valor();
    const QString codigo = sinClienteDivFac(r.CodInterno) ? QStringLiteral("0") : r.CodInterno;
    // A budget's table carries its customer's prices already: no discount.
    const double porcentajeDescuento = DescuentoClienteEnVenta(
        ClienteVenta{codigo, c.Codigo, c.Descuento, c.RecargoEquivalencia}, m_app.state<EstadoVenta>().MesaActual);
    // These four cells describe one customer and are written together. The amount is not
    // recalculated: the discount travels with the part as a percentage. A row already set to "TJE"
    // has its new customer's balance checked when charging.
    ponCelda(fila, ColCliente, nombreClienteDivFac(m_app, codigo));
    ponCelda(fila, ColCodCli, codigo);
    ponCelda(fila, ColDescuento, fmt::formatNumber(porcentajeDescuento, QString()));
    ponCelda(fila, ColCodigoCliente, c.Codigo);
}

void FrmDivFac::eligeModificador(int fila)
{
    const std::optional<ModificadorElegido> m = FrmCambioImpresion::pide(m_app, this);
    if (!m)
        return;
    // The visible text is for the operator alone. The accepted part is built from the two hidden
    // cells below, so they must be updated along with it.
    ponCelda(fila, ColModifica, m->Cantidad + u' ' + m->Texto);
    ponCelda(fila, ColCodModif, m->Texto);
    ponCelda(fila, ColCantidadModifica, m->Cantidad);
}

// The method cells are written at the end, after the card checks, so a cancelled picker, an
// unreadable or empty balance, or a declined adjustment keeps the row's previous method.
void FrmDivFac::eligeForma(int fila)
{
    FrmDevForma formas(m_app, this);
    m_app.dialogs().show(formas);
    if (!formas.Resultado())
        return;
    const QString codigo = formas.Resultado()->Codigo;
    // A prepaid card pays from its customer's balance: the part is held to it.
    bool adaptado = false;
    if (codigo == u"TJE") {
        const std::optional<Centimos> saldo = saldoParte(fila);
        if (!saldo)
            return;
        if (*saldo <= 0) {
            Aviso(m_app, QStringLiteral("El saldo de la tarjeta es 0 "));
            return;
        }
        const Centimos importe = importeFila(fila);
        if (!ajustaASaldo(fila, importe, *saldo))
            return;
        // Reads the cell again to find out whether ajustaASaldo lowered the amount; its return
        // value is true both when the amount already fitted and when it was reduced.
        adaptado = importeFila(fila) != importe;
    }
    ponCelda(fila, ColFormaPago, formas.Resultado()->Descripcion);
    ponCelda(fila, ColCodFPago, codigo);
    if (adaptado)
        ActualizaTotalesDivision();
}

// Runs its checks in order: sum, amounts, customers, card balances. The parts are stored after all
// of them pass, so a refusal leaves the screen open and the result empty.
void FrmDivFac::fpBtn1_Click()
{
    // The method can be called without a tap on the button, so the enabled state is worked out
    // afresh before being relied on.
    ActualizaTotalesDivision();
    if (!fpBtn1->isEnabled())
        return;
    const int partes = Traspaso->rowCount() - 1;
    // Every part is a document of its own: none can be of nothing.
    for (int r = 1; r <= partes; ++r) {
        // Matching totals do not rule this out: 100,00 split as 100,00 and 0 adds up, yet the
        // second document would be for nothing.
        if (importeFila(r) <= 0) {
            Aviso(m_app, QStringLiteral("Hay una parte de la cuenta sin importe"));
            return;
        }
    }
    for (int r = 1; r <= partes; ++r) {
        // "CRE" and, in the next loop, "TJE" cannot be charged to the generic customer. The test
        // comes this late because method and customer can be chosen in either order.
        if (celda(r, ColCodFPago) == u"CRE" && sinClienteDivFac(celda(r, ColCodCli))) {
            AvisoTemporal(m_app, QStringLiteral("Faltan meter datos de clientes"));
            return;
        }
    }
    for (int r = 1; r <= partes; ++r) {
        if (celda(r, ColCodFPago) == u"TJE" && sinClienteDivFac(celda(r, ColCodCli))) {
            AvisoTemporal(m_app, QStringLiteral("Faltan meter datos de clientes"));
            return;
        }
    }
    // Balances are read again here because a row's customer, or another row on the same card, may
    // have changed since its own check.
    if (!saldosCubrenPartes())
        return;
    QList<ParteDivision> elegidas;
    for (int r = 1; r <= partes; ++r) {
        // Prepago is not filled in here and keeps its default of 0.
        ParteDivision p;
        p.CodCli = celda(r, ColCodCli);
        p.TicketParte = celda(r, ColTicketAsignado);
        p.CodModif = celda(r, ColCodModif).isEmpty() ? QStringLiteral("0") : celda(r, ColCodModif);
        p.CantidadModifica = celda(r, ColCantidadModifica).isEmpty() ? QStringLiteral("0") : celda(r, ColCantidadModifica);
        p.CodFPago = celda(r, ColCodFPago);
        p.DescripcionFPago = celda(r, ColFormaPago);
        p.NombreCliente = celda(r, ColCliente);
        // The percentage was stored as text by eligeCliente; a blank or unreadable cell gives 0.
        p.DescuentoParte = celda(r, ColDescuento).isEmpty() ? 0 : fmt::parseNumber(celda(r, ColDescuento)).value_or(0);
        p.ImporteParte = importeFila(r);
        p.ImporteInicialParte = ACentimos(celda(r, ColImporteInicial));
        p.ImporteTotalDivision = ImporteTot;
        elegidas << p;
    }
    // Stored before closing, so that Resultado() is already filled when the opener regains
    // control.
    m_partes = elegidas;
    accept();
}

void FrmDivFac::FpSalir_Click()
{
    // Clears parts accepted in an earlier showing, so the opener cannot mistake them for a new
    // split.
    m_partes.reset();
    // The class name is required: a plain reject() would call the override below, which calls this
    // method again without end.
    QDialog::reject();
}

// The Escape key and closing the window reach reject(), so they clear the result just as "Salir"
// does.
void FrmDivFac::reject() { FpSalir_Click(); }

void FrmDivFac::SonicClickUltra1_Click()
{
    // Flips the state and saves it at once, so the choice is remembered even if the split is then
    // abandoned.
    const bool activa = SonicClickUltra1->property("Tag").toString() != u"SI";
    SonicClickUltra1->setProperty("Tag", activa ? QStringLiteral("SI") : QString());
    SonicClickUltra1->setForeColor(activa ? kPausaSiDivFac : kPausaNoDivFac);
    m_app.machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                        QStringLiteral("DIVFAC_PAUSA"), activa ? QStringLiteral("SI") : QStringLiteral("NO"));
}

// Builds the list once, from the catalogue as it stands at construction. Column 1 is shown; the
// hidden columns 0 and 2 carry the method's code and print type.
FrmDevForma::FrmDevForma(App &app, QWidget *parent, const QStringList &fuera, bool conOcultas)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("FrmDevForma"));
    setWindowTitle(QStringLiteral("Formas de Cobro"));
    resize(400, 560);
    FormasCobro = ui::Nombrado<QTableWidget>(this, QStringLiteral("FormasCobro"));
    FormasCobro->setGeometry(10, 10, 380, 460);
    FormasCobro->setColumnCount(3);
    FormasCobro->verticalHeader()->hide();
    FormasCobro->horizontalHeader()->hide();
    FormasCobro->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FormasCobro->setFont(ui::dialogFont(14, true));
    FormasCobro->setColumnHidden(0, true);
    FormasCobro->setColumnHidden(2, true);
    FormasCobro->setColumnWidth(1, ui::twips(3500));
    // Entries without a code are dropped, since the code is what the caller gets back. Exclusions
    // ignore case, so "cos" is left out as well as "COS".
    QList<FormaPagoLista> formas;
    for (const FormaPagoLista &f : m_app.state<CatalogoCobros>().ListaFormasPago)
        if (!f.Codigo.isEmpty() && !fuera.contains(f.Codigo, Qt::CaseInsensitive) && (conOcultas || !f.Oculta))
            formas << f;
    // One row more than there are methods: row 0 is the heading, so method i sits in row i + 1.
    // With no methods left, the heading stands alone and cancelling is the way out.
    FormasCobro->setRowCount(int(formas.size()) + 1);
    FormasCobro->setItem(0, 1, new QTableWidgetItem(QStringLiteral("Formas de Cobro")));
    for (int i = 0; i < formas.size(); ++i) {
        FormasCobro->setItem(i + 1, 0, new QTableWidgetItem(formas.at(i).Codigo));
        FormasCobro->setItem(i + 1, 1, new QTableWidgetItem(formas.at(i).Descripcion));
        FormasCobro->setItem(i + 1, 2, new QTableWidgetItem(formas.at(i).TipoImpresion));
        FormasCobro->setRowHeight(i + 1, ui::twips(700));
    }
    connect(FormasCobro, &QTableWidget::cellClicked, this, [this](int r, int) { EligeFila(r); });
    Command1 = new ui::TouchButton(QStringLiteral("Cancelar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(130, 480, 140, 70);
    Command1->setPicture(ui::FrmDibujosMesas::ImageList48(46));
    connect(Command1, &QAbstractButton::clicked, this, &FrmDevForma::Command1_Click);
}

void FrmDevForma::EligeFila(int fila)
{
    // Keeps a tap on the heading from being taken as a method. From row 1 on, the constructor has
    // filled columns 0 and 1, so the items read below exist.
    if (fila < 1 || fila >= FormasCobro->rowCount())
        return;
    m_forma = FormaElegida{FormasCobro->item(fila, 0)->text(), FormasCobro->item(fila, 1)->text()};
    accept();
}

void FrmDevForma::Command1_Click()
{
    // An empty result is how eligeForma recognises a cancelled choice and leaves the part as it
    // was.
    m_forma.reset();
    QDialog::reject();
}

// Sends Escape and the window's close button through the cancel path, so they also leave no method
// chosen.
void FrmDevForma::reject() { Command1_Click(); }

} // namespace tpv
