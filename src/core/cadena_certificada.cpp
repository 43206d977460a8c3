/*
 * Decides from a document's code and its rectification data which certified record it gets, and
 * inserts the pending chain row. RegistroEnCadena reads the stored header and leaves the decision
 * to RegistroDeValores; EntraEnCadenaCertificada then writes the row. Everything runs on the main
 * session, so rows the caller has written in its open transaction are already visible.
 */
#include "core/cadena_certificada.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "state/ajustes_caja.h"

#include <QDate>

namespace tpv {

namespace {

bool esTicketOFactura(const QString &codigo)
{
    return codigo.startsWith(u'T') || codigo.startsWith(u'F');
}

// A document the chain holds: a ticket, an invoice, or the counter-entry
// of one cancelled as issued by mistake.
bool enCadena(const QString &codigo)
{
    return esTicketOFactura(codigo) || codigo.startsWith(u'N');
}

} // namespace

bool AnulaEmitidoPorError(const QString &documento, const QString &rectificacion, const QString &anula)
{
    // "NA7" with letter "A" and anula "TA12" gives true. An anula of "0" or "" gives false, as it
    // begins with neither T nor F.
    return enCadena(documento) && rectificacion.trimmed() == u"A" && esTicketOFactura(anula.trimmed());
}

std::optional<RectificacionGuardada> LeeRectificacionGuardada(App &app, const QString &documento)
{
    db::Connection &c = SesionPrincipal(app);
    db::Recordset rs =
        c.query(TPV_SQL("SELECT DocumentoAnula, Rectificacion FROM VentasSinZeta WHERE Documento = ?"), {documento});
    // Only a document absent from the open period is looked up in Ventas; if it has several rows
    // there, the one with the highest Z is used.
    if (rs.isEmpty())
        rs = c.query(TPV_SQL("SELECT DocumentoAnula, Rectificacion FROM Ventas WHERE Documento = ? ORDER BY Z DESC"),
                     {documento});
    if (rs.isEmpty())
        return std::nullopt;
    return RectificacionGuardada{rs.text(QStringLiteral("DocumentoAnula")).trimmed(),
                                 rs.text(QStringLiteral("Rectificacion")).trimmed()};
}

std::optional<RegistroCadena> RegistroEnCadena(App &app, const QString &documento)
{
    if (!enCadena(documento))
        return std::nullopt;
    const std::optional<RectificacionGuardada> r = LeeRectificacionGuardada(app, documento);
    // With no stored header both values are empty, so a ticket or invoice still counts as Emision
    // and an "N" document gets no record.
    return RegistroDeValores(documento, r ? r->letra : QString(), r ? r->anula : QString());
}

std::optional<RegistroCadena> RegistroDeValores(const QString &letra, const QString &rectificacion, const QString &anula)
{
    // Must come before the letter test: a counter-entry coded "T" or "F" would otherwise be taken
    // for an Emision.
    if (AnulaEmitidoPorError(letra, rectificacion, anula))
        return RegistroCadena::Anulacion;
    // A counter-entry that cancels nothing the tax office was told of has
    // no record.
    if (!esTicketOFactura(letra))
        return std::nullopt;
    return RegistroCadena::Emision;
}

QString SerieDeclarada(const QString &documento)
{
    return documento.left(2);
}

QString SerieDeclaradaRegistro(App &app, const QString &documento, const QString &serieCabecera)
{
    const db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT TipoRegistro FROM FCertificadaConcatena WHERE Documento = ? "
                "AND SignatureValue IS NOT NULL AND TRIM(SignatureValue) <> '' ORDER BY Id"),
        {documento});
    // Only the first signed row by Id decides. A null TipoRegistro counts as Emision; with no
    // signed row, or one of another type, the series comes from the code.
    const bool anterior = !rs.isEmpty()
                          && (rs.isNull(QStringLiteral("TipoRegistro"))
                              || int(rs.number(QStringLiteral("TipoRegistro"))) == int(RegistroCadena::Emision));
    return anterior ? serieCabecera.trimmed() : SerieDeclarada(documento);
}

bool EntraEnCadenaCertificada(App &app, const QString &documento, const QString &quien)
{
    const std::optional<RegistroCadena> registro = RegistroEnCadena(app, documento);
    return registro && EntraEnCadenaCertificada(app, documento, *registro, quien);
}

bool EntraEnCadenaCertificada(App &app, const QString &documento, RegistroCadena registro, const QString &quien)
{
    db::Connection &c = SesionPrincipal(app);
    // Any existing row stops the insert, whatever its type or signature, so repeating the call
    // adds nothing.
    if (!c.query(TPV_SQL("SELECT Id FROM FCertificadaConcatena WHERE Documento = ?"), {documento}).isEmpty())
        return false;
    // Serie is the second character of the code: "TA12" and "NA7" both give "A", which puts a
    // counter-entry in the chain of the series it belongs to. The empty SignatureValue keeps the
    // row out of the signed rows that SerieDeclaradaRegistro looks for.
    c.execute(TPV_SQL("INSERT INTO FCertificadaConcatena (Caja, Documento, Serie, Fecha, SignatureValue, Bloqueado, "
                      "QuienBloquea, TipoRegistro) VALUES (?, ?, ?, ?, '', ?, ?, ?)"),
              {app.state<AjustesCaja>().CajaDefecto.left(2), documento, documento.mid(1, 1),
               app.clock().today().toString(QStringLiteral("dd-MM-yyyy")), quien.isEmpty() ? 0 : 1, quien,
               int(registro)});
    return true;
}

} // namespace tpv
