/*
 * Spells an amount in Spanish words for documents in soles and stores it with the reference of the
 * annulled document. The number is split into three groups of three digits, each worded separately
 * and joined. Storing goes either through a prepared ImporteEnLetrasDocumento or through the
 * document's code, which reads the header and then follows the same path.
 */
#include "fiscal/importe_letras_peru.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/documentos_venta.h"
#include "platform/statement_registry.h"
#include "state/parametros_documentos.h"
#include "state/parametros_moneda.h"

namespace tpv {

namespace {

// Stems for 200 to 900, indexed by the digit minus 2: "Quin" plus "ientos" gives 500. The tens
// below start at 30 and take "nta".
const char *const kCentenas[] = {"Dosc", "Tresc", "Cuatroc", "Quin", "Seisc", "Setec", "Ochoc", "Novec"};
const char *const kDecenas[] = {"Trei", "Cuare", "Cincue", "Sese", "Sete", "Oche", "Nove"};
const char *const kUnidades[] = {"Uno", "Dos", "Tres", "Cuatro", "Cinco", "Seis", "Siete", "Ocho", "Nueve"};
const char *const kDiezAQuince[] = {"Diez", "Once", "Doce", "Trece", "Catorce", "Quince"};

// The words of one group of three digits; `grupo` 1 millions, 2
// thousands, 3 units.
QString palabrasGrupo(const QString &digitos, int grupo)
{
    // An empty group adds no words, not even "mil" or "millones".
    if (digitos == u"000")
        return {};
    const int h = digitos.at(0).digitValue();
    const int t = digitos.at(1).digitValue();
    const int u = digitos.at(2).digitValue();
    QString r;
    if (h >= 2)
        r += QLatin1String(kCentenas[h - 2]) + QStringLiteral("ientos ");
    else if (h == 1)
        r += digitos.mid(1) != u"00" ? QStringLiteral("ciento ") : QStringLiteral("cien ");
    // Set once the units digit has been spoken or is zero, as in "veinte" or "Once", so it is not
    // added twice.
    bool hecho = false;
    if (t >= 3) {
        r += QLatin1String(kDecenas[t - 3]) + (u == 0 ? QStringLiteral("nta ") : QStringLiteral("nta y "));
        hecho = u == 0;
    } else if (t == 2) {
        r += u == 0 ? QStringLiteral("veinte ") : QStringLiteral("veinti");
        hecho = u == 0;
    } else if (t == 1) {
        if (u >= 6) {
            r += QStringLiteral("dieci");
        } else {
            r += QLatin1String(kDiezAQuince[u]);
            hecho = true;
        }
    }
    if (!hecho) {
        // Before "mil" and "millones" the one is shortened: 021 thousands reads "veintiun mil",
        // while 021 units reads "veintiUno". The text comparison is sound because digitos has
        // three digits.
        if (grupo < 3 && (digitos == u"001" || (digitos >= QStringLiteral("020") && u == 1)))
            r += QStringLiteral("un");
        else if (u != 0)
            r += QLatin1String(kUnidades[u - 1]);
    }
    if (grupo == 1)
        r += digitos == u"001" ? QStringLiteral(" millon ") : QStringLiteral(" millones ");
    else if (grupo == 2)
        r += QStringLiteral(" mil ");
    return r;
}

} // namespace

QString DameImporteEnLetras(Centimos importe)
{
    const bool negativo = !(importe > 0);
    const Centimos valor = qAbs(importe);
    // The limit also keeps the whole part within the nine digits that the three groups can hold.
    if (valor >= 99999999999)
        return {};
    const QString digitos = QString::number(valor / 100).rightJustified(9, u'0');
    const Centimos centimos = valor % 100;
    QString palabras;
    // For 1234.05 the groups are "000", "001" and "234", giving "SON: UN MIL DOSCIENTOS TREINTA Y
    // CUATRO CON 5/100 SOLES".
    for (int grupo = 1; grupo <= 3; ++grupo)
        palabras += palabrasGrupo(digitos.mid((grupo - 1) * 3, 3), grupo);
    // Reached when the whole part is zero, as in 0.50.
    if (palabras.isEmpty())
        palabras = QStringLiteral("cero ");
    const QString prefijo = negativo ? QStringLiteral("SON: -") : QStringLiteral("SON: ");
    QString r;
    if (centimos != 0)
        r = prefijo + palabras + QStringLiteral(" con ") + QString::number(centimos) + QStringLiteral("/100 soles");
    else
        r = prefijo + palabras + QStringLiteral(" soles");
    // Evens out the mixed case of the word tables.
    return r.toUpper();
}

std::optional<ImporteEnLetrasDocumento> ImporteEnLetrasDe(App &app, Centimos importe, const QString &documentoAnula)
{
    if (app.state<ParametrosMoneda>().TipoMoneda.toUpper() != u"SOL")
        return std::nullopt;
    const QString anula = documentoAnula.trimmed();
    const bool conAnula = !anula.isEmpty() && anula != u"0";
    // The annulled number as a number, without the zeros that pad it.
    bool esNumero = false;
    // "TA000045" gives "45"; a remainder that is no number is kept as written.
    const qlonglong numero = anula.mid(2).toLongLong(&esNumero);
    const QString numeroAnulado = esNumero ? QString::number(numero) : anula.mid(2);
    return ImporteEnLetrasDocumento{DameImporteEnLetras(importe), conAnula ? anula.left(1) : QString(),
                                    conAnula ? numeroAnulado : QString(), conAnula ? anula.mid(1, 1) : QString()};
}

void GrabaImporteEnLetras(App &app, const QString &documento, const ImporteEnLetrasDocumento &texto)
{
    // The row carries the till's default tax rate beside the words.
    GrabaImporteTexto(app, documento, texto.palabras, app.state<ParametrosDocumentos>().IvaVenta, texto.tipoAnulado,
                      texto.numeroAnulado, texto.serieAnulado);
}

void GrabaImporteEnLetras(App &app, const QString &documento)
{
    if (app.state<ParametrosMoneda>().TipoMoneda.toUpper() != u"SOL")
        return;
    const db::Recordset rs = BasePrincipal(app).session().query(
        TPV_SQL("SELECT Importe, DocumentoAnula FROM VentasSinZeta WHERE Documento = ?"), {documento});
    // A document not found in VentasSinZeta is passed over silently, and no row is written.
    if (rs.isEmpty())
        return;
    if (const auto texto = ImporteEnLetrasDe(app, ACentimos(rs.number(QStringLiteral("Importe"))),
                                             rs.text(QStringLiteral("DocumentoAnula"))))
        GrabaImporteEnLetras(app, documento, *texto);
}

} // namespace tpv
