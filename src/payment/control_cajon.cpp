/*
 * Keeps the till's record of documents collected through the cash machine or by hand, and answers
 * questions about how much of a document was paid. RegistraDocumentoCajon fills
 * ControlTicketsCajon and the manual-collection functions fill ControlTicketsCajonCobrosManuales;
 * the lookups read these tables back by document code. The same document may be written in a short
 * or a normalised form, so several functions convert or try both. Card collections also pass
 * through GrabaPropinaTarjeta, which books any excess as a tip. Some writers log or drop their
 * errors and others raise them, so check which one a caller relies on.
 */
#include "payment/control_cajon.h"

#include "core/base_principal.h"
#include "core/bote.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "core/totales_documento.h"
#include "payment/tarjetas_tratadas.h"
#include "platform/command_catalog.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "state/estado_cajon.h"
#include "core/venta_abierta.h"
#include "state/parametros_moneda.h"

#include <QLocale>
#include <optional>

namespace tpv {

namespace {

// The same lookup on two tables; DameImporteEfectivoDocumento tries them in this order and refers
// to them by name.
const db::CommandDef kComandosControlCajon[] = {
    {"DevuelveCabecera", 1, "SELECT * FROM VentasSinZeta WHERE (Documento = ?)", nullptr, true},
    {"DevuelveCabeceraZeta", 1, "SELECT * FROM Ventas WHERE (Documento = ?)", nullptr, true},
};
TPV_REGISTER_COMMANDS(kComandosControlCajon);

// Reads an amount typed or formatted in the till's style. With a decimal comma the shared parser
// does it; otherwise commas are thousands marks and are removed, so "1,234.50" gives 1234.5. Empty
// or unreadable text counts as 0 and raises nothing.
double numeroTill(App &app, const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    if (app.state<ParametrosMoneda>().ComaDecimal)
        return fmt::parseNumber(t).value_or(0.0);
    bool ok = false;
    const double v = QLocale::c().toDouble(QString(t).remove(u','), &ok);
    return ok ? v : 0.0;
}

// The cash part of a header row: the whole amount for "CON", the cash
// part of a split payment ("XXX"), else none.
// The cash part of a stored header: all of it paid in cash, or the cash
// parts of a payment by two methods (both, when both were cash: the drawer
// took them both).
Centimos parteEfectivo(const db::Recordset &rs)
{
    // Codes are trimmed and upper-cased before comparing, so "con " still matches "CON".
    const auto forma = [&](const QString &campo) { return rs.text(campo).trimmed().toUpper(); };
    const auto importe = [&](const QString &campo) { return ACentimos(rs.number(campo)); };
    if (forma(QStringLiteral("FormaPago")) == u"CON")
        return importe(QStringLiteral("Importe"));
    if (forma(QStringLiteral("FormaPago")) != u"XXX")
        return 0;
    // A split of 30.00 "CON" and 20.00 "TAR" gives 3000 cents; two cash halves are added up.
    return (forma(QStringLiteral("FormaPago1")) == u"CON" ? importe(QStringLiteral("Importe1")) : 0)
           + (forma(QStringLiteral("FormaPago2")) == u"CON" ? importe(QStringLiteral("Importe2")) : 0);
}

} // namespace

// Takes a name of the form V, document, .OK and records the document with today's date; other
// names are ignored. A database error is only logged.
void RegistraDocumentoCajon(App &app, const QString &nombre)
{
    if (!nombre.startsWith(u'V') || !nombre.endsWith(QLatin1String(".OK")) || nombre.size() < 4)
        return;
    // Drops the leading V and the three characters of ".OK": "VT12.OK" has 7 characters, so 3 are
    // kept from position 1, giving "T12".
    const QString doc = nombre.mid(1, nombre.size() - 4);
    try {
        BasePrincipal(app).execute(TPV_SQL("INSERT INTO ControlTicketsCajon (doc, Fecha) VALUES (?, ?)"),
                              {doc, app.clock().now().date()});
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("RegistraDocumentoCajon ") + TextoErrorRegistro(e));
    }
}

namespace {

// One statement for the immediate and the after-commit insert. Its placeholders follow the order
// of the list in valoresCobroManual, so both must change together.
const QString &sqlCobroManual()
{
    return TPV_SQL("INSERT INTO ControlTicketsCajonCobrosManuales (doc, cobrado, devolucion, Operadoractual, "
                   "importemanual, cobromanual, fecha, Tarjetas, MasDatos) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

QVariantList valoresCobroManual(App &app, const QString &doc, const QString &cobrado, const QString &devolucion,
                                bool importeManual, Centimos cobroManual, bool tarjetas, const QString &masDatos)
{
    return {doc, numeroTill(app, cobrado), numeroTill(app, devolucion), app.state<EstadoVenta>().NombreOperadorActual,
            importeManual, DeCentimos(cobroManual), app.clock().now().date(), tarjetas, masDatos};
}

} // namespace

// The version that raises its errors; GrabaCobroManual wraps it and logs them instead. The tip
// comes after the insert, so a failed insert books no tip.
void AñadeCobroManual(App &app, const QString &doc, const QString &cobrado, const QString &devolucion,
                      bool importeManual, Centimos cobroManual, bool tarjetas, const QString &masDatos)
{
    BasePrincipal(app).execute(sqlCobroManual(), valoresCobroManual(app, doc, cobrado, devolucion, importeManual,
                                                                    cobroManual, tarjetas, masDatos));
    if (tarjetas)
        GrabaPropinaTarjeta(app, doc, ACentimos(numeroTill(app, cobrado)));
}

// Hands the insert to the session to run after the commit. The row is marked as neither manual nor
// card, and no tip is booked on this path. The values are worked out now, so operator and date are
// those of this call.
void GrabaCobroManualTrasCommit(App &app, const QString &doc, const QString &cobrado, const QString &devolucion,
                                const QString &masDatos)
{
    // Used for both kinds of failure: one reported later by the deferred insert and one raised
    // while handing it over. It may run after this function has ended, which is why it captures
    // only app.
    const auto fallo = [&app](const std::exception &e) {
        EscribeLog(app, QStringLiteral("No puedo añadir ControlTicketsCajonCobrosManuales "));
        EscribeLog(app, TextoErrorRegistro(e));
    };
    try {
        BasePrincipal(app).session().executeAfterCommit(
            sqlCobroManual(), valoresCobroManual(app, doc, cobrado, devolucion, false, 0, false, masDatos), fallo);
    } catch (const std::exception &e) {
        fallo(e);
    }
}

// Compares what the card was charged with the card's part of the document and books the excess as
// a tip. A document of 20.00 charged at 22.00 books 2.00. A document that is not in VentasSinZeta
// books nothing.
void GrabaPropinaTarjeta(App &app, const QString &doc, Centimos cobrado)
{
    const db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT Fecha, Hora, FormaPago, FormaPago1, FormaPago2, Importe, IVA, Importe1, Importe2, Caja, Operador "
                "FROM VentasSinZeta WHERE Documento = ?"),
        {NormalizaCodigoDocumento(doc)});
    if (rs.isEmpty())
        return;
    const auto forma = [&](const QString &campo) { return rs.text(campo).trimmed().toUpper(); };
    const auto importe = [&](const QString &campo) { return ACentimos(rs.number(campo)); };
    Centimos tarjeta = 0;
    if (forma(QStringLiteral("FormaPago")) == u"XXX") {
        if (forma(QStringLiteral("FormaPago1")) == u"TAR")
            tarjeta = importe(QStringLiteral("Importe1"));
        else if (forma(QStringLiteral("FormaPago2")) == u"TAR")
            tarjeta = importe(QStringLiteral("Importe2"));
    } else if (forma(QStringLiteral("FormaPago")) == u"TAR") {
        tarjeta = importe(QStringLiteral("Importe")) + importe(QStringLiteral("IVA"));
    }
    // What the card paid above its part of the document is the tip.
    const Centimos exceso = cobrado - tarjeta;
    // An exact or lower charge leaves no tip: 18.00 against 20.00 gives -2.00 and ends here.
    if (exceso <= 0)
        return;
    const QTime hora = rs.value(QStringLiteral("Hora")).toTime();
    // The tip takes the document's own date, time, till and operator, not the current ones; an
    // unreadable time becomes midnight.
    GrabaBote(app, ApunteBote{QDateTime(rs.value(QStringLiteral("Fecha")).toDate(), hora.isValid() ? hora : QTime(0, 0)),
                              QStringLiteral("TAR"), exceso, rs.text(QStringLiteral("Caja")),
                              rs.text(QStringLiteral("Operador")), 0, QString()});
}

void GrabaCobroManual(App &app, const QString &doc, const QString &cobrado, const QString &devolucion,
                      bool importeManual, Centimos cobroManual, bool tarjetas, const QString &masDatos)
{
    try {
        AñadeCobroManual(app, doc, cobrado, devolucion, importeManual, cobroManual, tarjetas, masDatos);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("No puedo añadir ControlTicketsCajonCobrosManuales "));
        EscribeLog(app, TextoErrorRegistro(e));
    }
}

namespace {

// Card rows only, in line order, so that the first row read is the earliest line.
db::Recordset cobrosTarjeta(App &app, const QString &doc)
{
    return BasePrincipal(app).execute(
        TPV_SQL("SELECT cobrado FROM ControlTicketsCajonCobrosManuales WHERE doc = ? AND Tarjetas = ? ORDER BY nlinea"),
        {doc, true});
}

} // namespace

// Gives the amount of the first card row as text, or an empty string when there is none, which
// differs from a collection of 0.
QString DameCobroTarjetaCajon(App &app, const QString &doc)
{
    const db::Recordset rs = cobrosTarjeta(app, doc);
    if (rs.eof())
        return {};
    return TextoNumero(rs.number(QStringLiteral("cobrado")));
}

bool TieneCobroTarjetaCajon(App &app, const QString &doc) { return !cobrosTarjeta(app, doc).eof(); }

bool ExisteDocumentoControlCajon(App &app, const QString &doc)
{
    return BasePrincipal(app)
               .execute(TPV_SQL("SELECT nlinea FROM ControlTicketsCajon WHERE doc = ?"), {doc})
               .recordCount()
           > 0;
}

// Returns 1 when the document is recorded and 2 when it is not. A failed query also gives 2, so
// the caller cannot tell it from a missing document.
short DameEstadoCobroCajon(App &app, const QString &doc)
{
    short estado = 2;
    try {
        if (ExisteDocumentoControlCajon(app, doc))
            estado = 1;
    } catch (const std::exception &) {
        estado = 2;
    }
    PonPunteroNormal();
    return estado;
}

namespace {

struct CobroManual {
    Centimos cobrado = 0;
    Centimos devolucion = 0;
};

// The document's first manual collection, the code looked up as given and
// normalised; none when there is no row.
std::optional<CobroManual> leeCobroManual(App &app, const QString &doc)
{
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT cobrado, devolucion FROM ControlTicketsCajonCobrosManuales WHERE doc = ? OR doc = ? "
                "ORDER BY nlinea"),
        {doc, NormalizaCodigoDocumento(doc)});
    if (rs.eof())
        return std::nullopt;
    return CobroManual{ACentimos(rs.number(QStringLiteral("cobrado"))),
                       ACentimos(rs.number(QStringLiteral("devolucion")))};
}

} // namespace

// Joins the collected amount and the change with "#" between them. A document without a manual
// collection gives a bare "#", so splitting still yields two parts, both empty.
QString DameCobroManualDocumento(App &app, const QString &doc)
{
    const std::optional<CobroManual> c = leeCobroManual(app, doc);
    if (!c)
        return QStringLiteral("#");
    return FormateaDosDecimalesSegunBase(app, c->cobrado) + u'#' + FormateaDosDecimalesSegunBase(app, c->devolucion);
}

void CargaCobroManualDocumento(App &app, const QString &doc)
{
    auto &estado = app.state<EstadoCajon>();
    // A missing row loads zeros, so the amounts of the previous document do not stay in the shared
    // state.
    const CobroManual c = leeCobroManual(app, doc).value_or(CobroManual{});
    estado.ImporteEntregadoCajon = c.cobrado;
    estado.ImporteCambioCajon = c.devolucion;
}

Centimos DameImporteCobradoDocumento(App &app, const QString &doc)
{
    // Every collection of the document counts: a delivery note paid on the
    // spot has one, one left owing and paid later may have several.
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT ImporteCobrado FROM Cobros WHERE (NDocumento = ? OR NDocumento = ?) AND FormaCobro = 'CON'"),
        {doc, NormalizaCodigoDocumento(doc)});
    // Summed in cents, so collections of 10.00 and 5.50 give exactly 1550. No cash collection
    // gives 0.
    Centimos cobrado = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        cobrado += ACentimos(rs.number(QStringLiteral("ImporteCobrado")));
    return cobrado;
}

// Builds the full code from type, series and zero-padded number and returns the cash part of the
// first header found. Zero means either no cash or no such document.
Centimos DameImporteEfectivoDocumento(App &app, const QString &tipo, const QString &serie, const QString &numero)
{
    auto &de = app.state<DataEnvironment>();
    const QString codigo = tipo + serie + RellenaCeros(numero);
    for (const char *comando : {"DevuelveCabecera", "DevuelveCabeceraZeta"}) {
        const QString nombre = QLatin1String(comando);
        de.rs(nombre).close();
        de.run(nombre, {codigo});
        db::Recordset &rs = de.rs(nombre);
        if (rs.eof()) {
            rs.close();
            // Only a missing header leads on to the second table; one found without cash already
            // answers 0.
            continue;
        }
        // Worked out before closing, because rs is a reference to the shared recordset and not a
        // copy.
        const Centimos efectivo = parteEfectivo(rs);
        rs.close();
        return efectivo;
    }
    return 0;
}

// Carries a new document number into the in-memory list of treated cards and into both control
// tables. Errors are swallowed, so the caller goes on as if the change had been made; the list is
// changed before the tables are touched.
void RenumeraDocumentoControlCajon(App &app, const QString &antiguo, const QString &nuevo)
{
    try {
        auto &l = app.state<TarjetasTratadas>().Documentos;
        // Both sides are reduced to the short form, so the entry is found however its code was
        // written. Only the first match changes, and it is stored normalised.
        const QString buscado = CodigoDocumentoCorto(NormalizaCodigoDocumento(antiguo));
        for (QString &e : l) {
            if (!e.isEmpty() && CodigoDocumentoCorto(e) == buscado) {
                e = NormalizaCodigoDocumento(nuevo);
                break;
            }
        }
        // The tables are matched and rewritten with the short code, unlike the list above.
        const QString a = CodigoDocumentoCorto(antiguo);
        const QString n = CodigoDocumentoCorto(nuevo);
        auto &c = BasePrincipal(app);
        c.execute(TPV_SQL("UPDATE ControlTicketsCajon SET doc = ? WHERE doc = ?"), {n, a});
        c.execute(TPV_SQL("UPDATE ControlTicketsCajonCobrosManuales SET doc = ? WHERE doc = ?"), {n, a});
    } catch (const std::exception &) {
    }
}

} // namespace tpv
