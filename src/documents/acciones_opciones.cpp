/*
 * Carries out the till's options for the open sale and its table: printing settings, discount,
 * tip, customer, delivery note, kitchen resend, VAT, tariff and outside programs. Printing,
 * discount, kitchen and VAT changes are stored first and reach the state in memory only once the
 * write has worked, so that the two agree. The result tells the caller whether to close and can
 * carry a word for what comes next. The two delivery-note actions read the table's Norden, let the
 * operator choose without a lock, and compare it again under the row lock before writing.
 */
#include "documents/acciones_opciones.h"

#include "rights/clave_operacion.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/estado_mesas.h"
#include "core/bote.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/servicios.h"
#include "core/sistema.h"
#include "core/totales_documento.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_impresion.h"
#include "state/estado_facturacion_certificada.h"
#include "state/estado_tarjeta.h"
#include "core/venta_abierta.h"
#include "core/marca_cocina_lineas.h"
#include "core/lineas_mesa.h"
#include "core/numeracion.h"
#include "customers/frm_clientes2.h"
#include "customers/frm_muestra_prepago.h"
#include "documents/frm_asocia_albaran_cliente.h"
#include "documents/frm_tarifas.h"
#include "fiscal/reglas_ticketbai.h"
#include "state/estado_cliente_venta.h"
#include "state/estado_cobro.h"
#include "state/estado_mesa_abierta.h"
#include "state/estado_pantalla_ventas.h"
#include "ui/frm_cambia_cantidad.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace tpv {

namespace {

// The local setting's row, written (or added when the file lacks it).
void guardaParametroLocal(App &app, const QString &codigo, bool valor)
{
    db::Connection &c = app.state<DataEnvironment>().Connection2().session();
    const QString texto = valor ? QStringLiteral("S") : QStringLiteral("N");
    if (c.execute(TPV_SQL_LOCAL("UPDATE ParametrosLocales SET Valor = ? WHERE Codigo = ?"), {texto, codigo}) == 0)
        c.execute(TPV_SQL_LOCAL("INSERT INTO ParametrosLocales (Codigo, Valor, Descripcion) VALUES (?, ?, ?)"),
                  {codigo, texto, QString()});
}

// `flag` refers to the live setting. Under certified invoicing it is forced on, nothing is stored
// and the answer is the empty one; otherwise the opposite value goes to the settings table, then
// to the flag, then to the log, and `resultado` is handed back.
FinAccionOpciones cambiaImpresion(App &app, bool &flag, const char *codigo, const QString &log, const char *resultado)
{
    if (app.state<EstadoFacturacionCertificada>().FacturacionCertificada) {
        flag = true;
        return {};
    }
    const bool nuevo = !flag;
    // The setting is stored first; a failure leaves the flag as it was.
    if (const auto r = IntentaPaso(app, QStringLiteral("CambiaParametro "),
                                   [&] { guardaParametroLocal(app, QString::fromLatin1(codigo), nuevo); });
        !r) {
        Aviso(app, QStringLiteral("No se ha podido guardar el cambio: ") + r.error());
        return {};
    }
    flag = nuevo;
    EscribeLog(app, log + (nuevo ? QStringLiteral("S") : QStringLiteral("N")));
    return {true, QString::fromLatin1(resultado)};
}

// The keypad with a title and a starting value; nothing when cancelled.
std::optional<QString> teclado(App &app, QWidget *parent, const QString &titulo, const QString &inicio)
{
    // An accepted but blank entry comes back as an empty text, which callers must tell apart from
    // the cancelled nullopt.
    const auto r = FrmCambiaCantidad::pide(app, parent, titulo, inicio);
    if (!r.Aceptado)
        return std::nullopt;
    return r.Valor.trimmed();
}

// The sale is left without customer.
void sinCliente(App &app)
{
    // The code "0" stands for no customer; sale, open table and customer name are cleared together
    // so that none of them keeps the former customer.
    app.state<EstadoVenta>().PonClienteActual(QStringLiteral("0"));
    app.state<EstadoMesaAbierta>().ClienteDocumento = QStringLiteral("0");
    app.state<EstadoClienteVenta>().NombreClienteVenta.clear();
}



// Under certified invoicing the customer's tax id must pass; refused, the
// sale is left without customer.
bool nifAceptado(App &app)
{
    if (!app.state<EstadoFacturacionCertificada>().FacturacionCertificada)
        return true;
    auto &cliente = app.state<EstadoClienteVenta>();
    if (CompruebaNifCliente(app, cliente.CodigoClienteVenta, app.state<EstadoVenta>().ClienteActual))
        return true;
    AvisoImportante(app, TextoNifNoValido());
    // sinCliente leaves this code alone, so it is reset here; otherwise the refused customer would
    // stay in EstadoClienteVenta.
    cliente.CodigoClienteVenta = QStringLiteral("0");
    sinCliente(app);
    return false;
}

} // namespace

FinAccionOpciones CambiaImprimeContado(App &app)
{
    auto &a = app.state<AjustesImpresion>();
    return cambiaImpresion(app, a.ImprimeContado, "IMPRIME_CONTADO", QStringLiteral("Cambio Imprime contado "),
                           "CAMBIOCONTADO");
}

FinAccionOpciones CambiaImprimeTicket(App &app)
{
    auto &a = app.state<AjustesImpresion>();
    FinAccionOpciones r = cambiaImpresion(app, a.ImprimeTicket, "IMPRIME_TICKET",
                                          QStringLiteral("Cambio Imprime cont/tarjeta "), "CAMBIOTICKET");
    // Under certified invoicing the flag is only forced on for this sale:
    // the standing choice it returns to at the close stays as it was.
    if (r.cierra)
        a.ImprimeTicketFijo = a.ImprimeTicket;
    return r;
}

FinAccionOpciones DescuentoMesaOpciones(App &app, QWidget *parent)
{
    const QString operador = app.state<EstadoVenta>().CodigoOperadorActual;
    // The password is asked for only when DebePedirClave says this operator needs it; a refusal
    // ends the action before the keypad appears.
    if (DebePedirClave(app, operador, QStringLiteral("DESCUENTO"))
        && !PideClaveOperacion(app, operador, QStringLiteral("DESCUENTO"), QStringLiteral("Permisos para aplicar descuento")))
        return {true, {}};
    const auto texto = teclado(app, parent, QStringLiteral("Descuento a aplicar"), QStringLiteral("0"));
    if (!texto)
        return {};
    const auto valor = fmt::parseNumber(*texto);
    if (!valor)
        return {true, {}};
    // Both ends are allowed: 100 takes the whole price off, 0 takes an earlier discount away.
    if (*valor > 100 || *valor < 0) {
        AvisoTemporal(app, QStringLiteral("El importe es mayor al 100%"));
        return {true, {}};
    }
    auto &venta = app.state<EstadoVenta>();
    // The table's row is written first; on failure the open sale keeps its old discount and so
    // does not run ahead of the row.
    const auto r = IntentaPaso(app, QStringLiteral("DescuentoMesa "), [&] {
        SesionPrincipal(app).execute(TPV_SQL("UPDATE DefMesas SET Descuento = ? WHERE nMesa = ?"), {*valor, venta.MesaActual});
    });
    if (!r) {
        Aviso(app, QStringLiteral("No se ha podido aplicar el descuento: ") + r.error());
        return {true, {}};
    }
    venta.PonDescuentoActual(*valor);
    AvisoTemporal(app, QStringLiteral("Se aplica un descuento del ") + *texto + u'%');
    return {true, {}};
}

FinAccionOpciones AnadeBoteOpciones(App &app, QWidget *parent)
{
    const auto texto = teclado(app, parent, QStringLiteral("Introduzca el Dinero a añadir al Bote. (Solo contado)"), QString());
    if (!texto)
        return {true, {}};
    const Centimos importe = ACentimos(*texto);
    // An amount of zero or less adds nothing and gives the empty answer, whereas a cancelled
    // keypad answers with `true`.
    if (importe <= 0)
        return {};
    const auto r = IntentaPaso(app, QStringLiteral("GrabaBote "), [&] {
        GrabaBote(app, ApunteBote{app.clock().now(), QStringLiteral("CON"), importe, app.state<AjustesCaja>().CajaDefecto,
                                  QStringLiteral("Propina ") + app.state<EstadoVenta>().NombreOperadorActual, 0, {}});
    });
    if (!r) {
        EscribeLog(app, QStringLiteral("No puedo añadir bote"));
        Aviso(app, QStringLiteral("Error al añadir el Bote ") + r.error());
    }
    return {};
}

bool DesactivaPagoTarjetas(App &app)
{
    auto &st = app.state<EstadoTarjeta>();
    if (!st.ConPagoTarjetas)
        return false;
    // Only the flag in memory changes and nothing is stored, in line with what the question says
    // about a restart.
    if (!Pregunta(app, QStringLiteral("¿Desea desactivar el cobro automatico por tarjetas?\rVolvera a estar activo al reiniciar el sistema")))
        return false;
    st.ConPagoTarjetas = false;
    return true;
}

FinAccionOpciones OpcionesClientes(App &app, QWidget *parent)
{
    // An empty optional equals none of the options, so control falls through to the empty answer.
    // For OtrasOperaciones the picker is only shown; its choice is not read here.
    const std::optional<OpcionClientes> eleccion = FrmAsociaAlbaranCliente::pide(app, parent);
    if (eleccion == OpcionClientes::AlbaranMesa)
        return AsignaClienteAlbaranMesa(app, parent);
    if (eleccion == OpcionClientes::ClienteVenta)
        return AsociaClienteVenta(app, parent);
    if (eleccion == OpcionClientes::OtrasOperaciones) {
        FrmClientes2 picker(app, parent);
        app.dialogs().show(picker);
    }
    return {};
}

FinAccionOpciones AsociaClienteVenta(App &app, QWidget *parent)
{
    const ResultadoClientes2 eleccion = FrmClientes2::pide(app, parent);
    const bool elegido = eleccion.Elegido;
    // A past sale taken over in the customer's consumption history.
    const QString traer = eleccion.DocumentoTraido.trimmed();
    // The picked customer is read from the shared state, both by the tax id check and by the lines
    // below, not from the picker's result. The check comes before the question, so the operator is
    // not asked to confirm a customer that would then be refused.
    if (elegido && !nifAceptado(app))
        return {};
    const auto confirmado = [&] {
        // The question's kind and text travel through EstadoDialogos, so they must be set before
        // Confirma is called.
        auto &d = app.state<EstadoDialogos>();
        d.TipoMensaje = 2;
        d.TextoMensaje = QStringLiteral("¿Es correcto el Cliente ?");
        return Servicio<ConfirmacionClienteVenta>(app).Confirma(app, parent);
    };
    // With nobody picked the question is not asked. Not picking and answering no end alike: the
    // sale is left without customer, even if it had one before.
    if (!elegido || !confirmado()) {
        AvisoTemporal(app, QStringLiteral("Se anula el cliente"));
        sinCliente(app);
        return {true, {}};
    }
    auto &venta = app.state<EstadoVenta>();
    app.state<EstadoMesaAbierta>().ClienteDocumento = venta.ClienteActual;
    auto &cobro = app.state<EstadoCobro>();
    if (venta.DescuentoActual != 0) {
        cobro.ImporteDescontado = DescuentoClienteVenta(cobro.TotalACobrar, venta.DescuentoActual);
    }
    const auto r = IntentaPaso(app, QStringLiteral("CambiaClienteMesa "), [&] {
        if (!PonClienteMesa(app, venta.ClienteActual, venta.DescuentoActual, venta.MesaActual,
                            ClienteDeMesa::MesaDeLaPantalla))
            EscribeLog(app, QStringLiteral("CambiaClienteMesa sin fila de la mesa ") + venta.MesaActual);
    });
    if (!r)
        Aviso(app, QStringLiteral("No se ha podido asignar el cliente a la mesa: ") + r.error());
    if (!traer.isEmpty()) {
        app.state<EstadoDialogos>().TextoMensaje = QStringLiteral("TRAERDATOSOLD");
        return {true, QStringLiteral("TRAERDATOSOLD"), traer};
    }
    return {true, {}};
}

// Links the table's delivery note to a prepayment invoice, or removes its links when none is
// picked. It reads Norden, shows the picker, then locks the row and reads Norden again; leaving
// without commit, by return or by exception, drops what the transaction wrote.
void AsociaAlbaranPrepago(App &app, QWidget *parent)
{
    const QString mesa = app.state<EstadoVenta>().MesaActual;
    db::Connection &c = SesionPrincipal(app);
    // A missing row and a blank text both become "0", the value for no document, so the comparison
    // after the picker does not trip over the difference.
    const auto norden = [&] {
        const db::Recordset rs = c.query(TPV_SQL("SELECT Norden FROM DefMesas WHERE nMesa = ?"), {mesa});
        const QString n = rs.isEmpty() ? QString() : rs.text(QStringLiteral("Norden")).trimmed();
        return n.isEmpty() ? QStringLiteral("0") : n;
    };
    try {
        const QString leido = norden();
        // Delivery note codes begin with A; a table already printed in another format is refused
        // before the picker opens.
        if (leido != u"0" && !leido.startsWith(u'A')) {
            Aviso(app, QStringLiteral("El documento ya esta impreso con un formato distinto a Albaran") + QChar(13)
                           + QStringLiteral("No se le puede asociar una factura de prepago"));
            return;
        }
        std::optional<ResultadoMuestraPrepago> elegida;
        {
            // The picker has its own block so that it is gone before the transaction starts: no
            // row lock waits on the operator.
            FrmMuestraPrepago picker(app, parent);
            app.dialogs().show(picker);
            elegida = picker.Resultado();
        }
        // Written under the table's row lock, only while it still holds the
        // document read before the picker.
        db::Transaction tx(c);
        BloqueaFilaMesa(app, mesa);
        if (norden() != leido) {
            Aviso(app, QStringLiteral("Otro terminal ha cambiado el albarán de esta mesa mientras se elegía la factura. "
                                      "No se ha cambiado nada: vuelva a asociarla si hace falta."));
            return;
        }
        // No invoice picked means detach: the prepayment mark goes back to "0" and every invoice
        // linked to this delivery note is removed, in one commit.
        if (!elegida) {
            c.execute(TPV_SQL("UPDATE DefMesas SET Prepago = ? WHERE nMesa = ?"), {QStringLiteral("0"), mesa});
            c.execute(TPV_SQL("DELETE FROM LineasPagosAnticipados WHERE Albaran = ?"), {leido});
            tx.commit();
            return;
        }
        QString albaran = leido;
        // A table that already has a delivery note keeps its number. Otherwise the next one of the
        // till's series is taken, after the second read, so that a lost race uses up none: "A",
        // series "B" and counter 57 make up the code, and the table is marked as printed.
        if (albaran == u"0") {
            const QString serie = app.state<AjustesCaja>().SerieTerminal;
            albaran = ComponeNumeroDocumento(QStringLiteral("A"), serie,
                                             QString::number(AvanzaContadorDocumentos(app, QStringLiteral("A") + serie)));
            c.execute(TPV_SQL("UPDATE DefMesas SET Norden = ?, Impreso = ? WHERE nMesa = ?"), {albaran, true, mesa});
        }
        c.execute(TPV_SQL("INSERT INTO LineasPagosAnticipados (Albaran, Factura, Nif) VALUES (?, ?, ?)"),
                  {albaran, elegida->Documento, elegida->Cliente});
        tx.commit();
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("AsociaAlbaranPrepago ") + TextoErrorRegistro(e));
        Aviso(app, QStringLiteral("Transacción cancelada") + QChar(13) + TextoError(e));
    }
}

FinAccionOpciones AsignaClienteAlbaranMesa(App &app, QWidget *parent)
{
    auto &venta = app.state<EstadoVenta>();
    // A `return` inside the step ends only the step: refusals and cancelled questions still reach
    // the `{true, {}}` at the end.
    const auto r = IntentaPaso(app, QStringLiteral("AsignaClienteAlbaranMesa "), [&] {
        const QString mesa = venta.MesaActual;
        const db::Recordset rs =
            SesionPrincipal(app).query(TPV_SQL("SELECT Norden FROM DefMesas WHERE nMesa = ?"), {mesa});
        QString norden = rs.isEmpty() ? QString() : rs.text(QStringLiteral("Norden")).trimmed();
        if (norden.isEmpty())
            norden = QStringLiteral("0");
        const bool nuevo = norden == u"0";
        if (!nuevo && !norden.startsWith(u'A')) {
            Aviso(app, QStringLiteral("El documento ya esta impreso con un formato distinto a Albaran"));
            return;
        }
        // The number was read before the customer picker: it is written
        // only while the table still holds it, under the table's row lock,
        // so that two tills assigning at once neither both take a number nor
        // clear the other's. An empty `numero` takes the next one.
        const auto guarda = [&](const QString &cliente, bool impreso, const QString &numero) {
            db::Connection &c = SesionPrincipal(app);
            db::Transaction transaccion(c);
            BloqueaFilaMesa(app, mesa);
            const db::Recordset ahora = c.query(TPV_SQL("SELECT Norden FROM DefMesas WHERE nMesa = ?"), {mesa});
            QString actual = ahora.isEmpty() ? QString() : ahora.text(QStringLiteral("Norden")).trimmed();
            if (actual.isEmpty())
                actual = QStringLiteral("0");
            // Example: "0" was read and another till stored "AB57" while the picker was open; the
            // texts differ, the transaction is dropped uncommitted and the answer is false.
            if (actual != norden)
                return false;
            QString escrito = numero;
            if (escrito.isEmpty()) {
                // The counter moves in one atomic step: no two tills share a number.
                const QString serie = app.state<AjustesCaja>().SerieTerminal;
                escrito = ComponeNumeroDocumento(QStringLiteral("A"), serie,
                                                 QString::number(AvanzaContadorDocumentos(app, QStringLiteral("A") + serie)));
            }
            c.execute(TPV_SQL("UPDATE DefMesas SET Cliente = ?, Impreso = ?, Norden = ? WHERE nMesa = ?"),
                      {cliente, impreso, escrito, mesa});
            transaccion.commit();
            return true;
        };
        const auto cambiadaEnOtra = [&] {
            Aviso(app, QStringLiteral("Otro terminal ha cambiado el albarán de esta mesa mientras se elegía el cliente. "
                                      "No se ha cambiado nada: vuelva a asignarlo si hace falta."));
        };
        const bool elegido = FrmClientes2::pide(app, parent).Elegido;
        // Refused here, the sale has lost its customer but the table's row is not written.
        if (elegido && !nifAceptado(app))
            return;
        // Leaving the picker without a choice undoes the assignment: customer and number go to "0"
        // and the printed mark is taken off. The sale in memory is cleared only after the row was
        // written.
        if (!elegido) {
            if (!guarda(QStringLiteral("0"), false, QStringLiteral("0"))) {
                cambiadaEnOtra();
                return;
            }
            AvisoTemporal(app, QStringLiteral("Se borrar la asignación"));
            sinCliente(app);
            return;
        }
        const QString cliente = venta.ClienteActual;
        if (cliente.trimmed().toDouble() == 0
            && !Pregunta(app, QStringLiteral("Para evitar problemas no asigne Clientes Varios\r¿Desea continuar de todas formas?")))
            return;
        // The empty text asks for the next number; a table that already has a delivery note keeps
        // its own and changes customer.
        if (!guarda(cliente, true, nuevo ? QString() : norden)) {
            cambiadaEnOtra();
            return;
        }
        app.state<EstadoMesaAbierta>().ClienteDocumento = cliente;
    });
    if (!r)
        Aviso(app, r.error());
    return {true, {}};
}

FinAccionOpciones ReenviaOrdenCocina(App &app)
{
    if (!Pregunta(app, QStringLiteral("¿Desea Reenviar los productos a su lugar de preparación?")))
        return {};
    auto &venta = app.state<EstadoVenta>();
    // The stored lines are unmarked first, then the lines in memory; if the first step fails, the
    // memory is left alone and no resend is requested.
    const auto r = IntentaPaso(app, QStringLiteral("MarcaCocinaLineas "),
                               [&] { MarcaCocinaLineas(app, venta.MesaActual, false, QString()); });
    if (!r) {
        Aviso(app, QStringLiteral("No se ha podido marcar la mesa para reenviar: ") + r.error());
        return {};
    }
    app.state<EstadoPantallaVentas>().ReenvioCocina = true;
    venta.CambiaLineas([](LineaTicket &l) { l.Cocina = false; });
    return {true, QStringLiteral("REENVIO")};
}

IvaMesaOpciones EstaDesactivadoIva(App &app, const QString &mesa)
{
    // The LEFT JOIN keeps a table whose place is not found; its IvaIncluido is then null and
    // counts as prices without VAT.
    const db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT DefMesas.DesactivaIva, LugaresServicios.IvaIncluido FROM DefMesas LEFT JOIN LugaresServicios "
                "ON DefMesas.Lugar = LugaresServicios.Codigo WHERE DefMesas.nMesa = ?"),
        {mesa});
    IvaMesaOpciones iva;
    if (rs.isEmpty())
        return iva;
    // Null is kept apart from false because with VAT-included prices they give opposite results:
    // false means deactivated, null means not.
    const bool desactivaNulo = rs.isNull(QStringLiteral("DesactivaIva"));
    const bool desactiva = !desactivaNulo && rs.yes(QStringLiteral("DesactivaIva"));
    iva.IvaIncluidoLugar = !rs.isNull(QStringLiteral("IvaIncluido")) && rs.yes(QStringLiteral("IvaIncluido"));
    // Prices with VAT: VAT is not added unless the table turns them round
    // (an unset table counts as turned); without VAT: only when turned.
    iva.IvaDesactivado = iva.IvaIncluidoLugar ? (!desactivaNulo && !desactiva) : desactiva;
    return iva;
}

FinAccionOpciones CambiaIvaMesa(App &app, IvaMesaOpciones &iva)
{
    auto &venta = app.state<EstadoVenta>();
    const bool nuevo = !iva.IvaDesactivado;
    // The inverse of the rule in EstaDesactivadoIva, so that reading the row back gives `nuevo`.
    // With VAT-included prices and IvaDesactivado false, `nuevo` is true and the column gets
    // false; read again, not null and not set gives true. With prices without VAT the column is
    // simply `nuevo`.
    const bool desactiva = nuevo ? !iva.IvaIncluidoLugar : iva.IvaIncluidoLugar;
    const auto r = IntentaPaso(app, QStringLiteral("QuitaIvaMesa "), [&] {
        SesionPrincipal(app).execute(TPV_SQL("UPDATE DefMesas SET DesactivaIva = ? WHERE nMesa = ?"),
                                     {desactiva, venta.MesaActual});
    });
    if (!r) {
        Aviso(app, QStringLiteral("No se ha podido cambiar el IVA de la mesa: ") + r.error());
        return {};
    }
    // The caller's copy turns only after the write, so the next change starts from what is stored.
    iva.IvaDesactivado = nuevo;
    // The flags kept for the open table follow the stored row.
    if (venta.MesaFlagsIva == venta.MesaActual)
        venta.PonDesactivaIvaMesa(desactiva);
    return {true, QStringLiteral("CAMBIOIVA")};
}

FinAccionOpciones CambiaTodasFamilias(App &app)
{
    auto &pv = app.state<EstadoPantallaVentas>();
    pv.TodasFamilias = !pv.TodasFamilias;
    return {true, QStringLiteral("TODASFAMILIAS")};
}

bool AccesoBackOffice(App &app)
{
    const QString operador = app.state<EstadoVenta>().CodigoOperadorActual;
    if (DebePedirClave(app, operador, QStringLiteral("BACKOFFICE"))
        && !PideClaveOperacion(app, operador, QStringLiteral("BACKOFFICE"), QStringLiteral("Permisos para modulo de oficina")))
        return false;
    const QString ruta = app.folder().file(QStringLiteral("backoffice"));
    const QFileInfo programa(ruta);
    // Checked before starting so that a missing or non-executable program is shown with its path;
    // a start that fails after that only reaches the log.
    if (!programa.isFile() || !programa.isExecutable()) {
        Aviso(app, QStringLiteral("La ruta ") + ruta + QStringLiteral("\r no es valida\rLa ruta sera cambiada en backoffice -> actualizar base de datos"));
        return false;
    }
    // Started directly, without a shell, in the program folder.
    if (!QProcess::startDetached(ruta, {}, app.folder().path())) {
        EscribeLog(app, QStringLiteral("No se ha podido arrancar ") + ruta);
        return false;
    }
    return true;
}

void AbreCalculadora(App &app)
{
    const QString nombres[] = {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
                               QStringLiteral("mate-calc"), QStringLiteral("xcalc")};
    // The first one that is found and starts wins; one that is found but fails to start passes the
    // turn to the next. The message, naming the first, comes only when none started.
    for (const QString &nombre : nombres) {
        const QString ruta = QStandardPaths::findExecutable(nombre);
        if (!ruta.isEmpty() && QProcess::startDetached(ruta, {}))
            return;
    }
    Aviso(app, QStringLiteral("La ruta \"") + nombres[0] + QStringLiteral(" \"\r no es valida"));
}

FinAccionOpciones CambioTarifaOpciones(App &app, QWidget *parent)
{
    const QString operador = app.state<EstadoVenta>().CodigoOperadorActual;
    if (DebePedirClave(app, operador, QStringLiteral("C_TARIFA"))
        && !PideClaveOperacion(app, operador, QStringLiteral("C_TARIFA"), QStringLiteral("Permisos para cambio tarifa")))
        return {};
    // The answer does not depend on what was done in the dialog: the caller gets CAMBIOTARIFA even
    // when nothing was picked.
    FrmTarifas tarifas(app, parent);
    app.dialogs().show(tarifas);
    return {true, QStringLiteral("CAMBIOTARIFA")};
}

QString TextoDondeEstanDatos(App &app)
{
    const auto &c = app.state<AjustesConexion>();
    // The offline case must be tested first: it has EsSqlServer set too, and the next test would
    // name the usual server.
    if (c.EsSqlServer && c.ModoOffline)
        return QStringLiteral("Servidor: ") + DameNombreEquipo(app) + QStringLiteral(" NombreBase: Emergencias");
    if (c.EsSqlServer)
        return QStringLiteral("Servidor: ") + c.ServidorSql + QStringLiteral(" NombreBase: ") + c.NombreBase;
    // "LOCAL", in upper or lower case and with blanks around it, stands for the program folder. A
    // folder "/srv/tpv" and a base "datos" give "ruta servidor /srv/tpv/datos".
    const QString carpeta = c.RutaServidorDatos.trimmed().compare(QStringLiteral("LOCAL"), Qt::CaseInsensitive) == 0
                                ? app.folder().path()
                                : c.RutaServidorDatos;
    return QStringLiteral("ruta servidor ") + QDir(carpeta).filePath(c.NombreBase);
}

} // namespace tpv
