#include "fiscal/reglas_ticketbai.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "state/estado_facturacion_certificada.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdlib>

namespace tpv {

namespace {

const QString kLetrasDni = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");

QChar letraDni(qlonglong numero)
{
    return kLetrasDni.at(int(numero % 23));
}

// The rule of a customer's row: a code without a row, or a customer marked
// exportacioncero (its number goes out as a foreign identifier), passes;
// any other needs the tax number's pattern.
bool nifAdmitidoEnFila(const db::Recordset &fila, const QString &nif)
{
    if (fila.isEmpty())
        return true;
    if (!fila.isNull(QStringLiteral("exportacioncero")) && fila.yes(QStringLiteral("exportacioncero")))
        return true;
    return CompruebaPatronNif(nif);
}

} // namespace

bool CompruebaPatronNif(const QString &nif)
{
    if (nif == u"0")
        return true;
    // The record's own pattern for a tax number: a letter, 7 digits and a
    // letter; 8 digits and a letter; or a letter and 8 digits (the class
    // holds "|" beside the letters, as the record's does). It covers the
    // whole text, as the record's field of 9 characters does: a longer text
    // that only contains such a number would pass here and be refused in
    // the record.
    static const QRegularExpression patron(QRegularExpression::anchoredPattern(
        QStringLiteral("(([a-z|A-Z]{1}\\d{7}[a-z|A-Z]{1})|(\\d{8}[a-z|A-Z]{1})|([a-z|A-Z]{1}\\d{8}))")));
    return patron.isValid() && patron.match(nif).hasMatch();
}

bool CompruebaNifCliente(App &app, const QString &nif, const QString &codigoCliente)
{
    if (codigoCliente.isEmpty())
        return CompruebaPatronNif(nif);
    const auto r = AtrapaPaso([&] {
        const db::Recordset rs = BasePrincipal(app).session().query(
            TPV_SQL("SELECT exportacioncero FROM Clientes WHERE CodInterno = ?"), {codigoCliente});
        return nifAdmitidoEnFila(rs, nif);
    });
    return r ? r.valor() : false;
}

QString TextoNifNoValido()
{
    return QStringLiteral("No se puede usar este cliente el CIF/NIF no cumple los requisitos. Modifique el CIF/NIF en la ficha");
}

bool NifClienteCertificable(App &app, const QString &tipo, const QString &codigoCliente)
{
    if (!app.state<EstadoFacturacionCertificada>().FacturacionCertificada || (tipo != u"T" && tipo != u"F"))
        return true;
    const QString codigo = codigoCliente.trimmed();
    if (codigo.isEmpty() || codigo == u"0")
        return true;
    const db::Recordset rs = BasePrincipal(app).session().query(
        TPV_SQL("SELECT Dni, exportacioncero FROM Clientes WHERE CodInterno = ?"), {codigo});
    // A customer without tax number is no recipient: nothing to check.
    const QString nif = rs.isEmpty() ? QString() : rs.text(QStringLiteral("Dni")).trimmed();
    return nif.isEmpty() || nifAdmitidoEnFila(rs, nif);
}

QString DameLetraDni(const QString &numero)
{
    static const QRegularExpression digitos(QStringLiteral("^\\d{7,8}$"));
    if (!digitos.match(numero).hasMatch())
        return QString();
    return QString(letraDni(numero.toLongLong()));
}

QString CompletaConCeros(const QString &texto, int largo)
{
    if (texto.size() > largo)
        return QString();
    return QString(largo - texto.size(), u'0') + texto;
}

QString FormateaNifX(const QString &texto)
{
    return (QString(14, u'0') + texto).right(8) + u'X';
}

QString EscapaTextoXml(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        switch (c.unicode()) {
        case u'&': r += QLatin1String("&amp;"); break;
        case u'"': r += QLatin1String("&quot;"); break;
        case u'\'': r += QLatin1String("&apos;"); break;
        case u'<':
        case u'>': break;
        default:
            // Only characters XML allows: no control characters, no lone
            // halves of a surrogate pair (a text cut inside one), no U+FFFE
            // or U+FFFF.
            if (c.isHighSurrogate()) {
                if (i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
                    r += c;
                    r += texto.at(++i);
                }
            } else if (!c.isLowSurrogate() && (c.unicode() >= 0x20 || c == u'\t') && c.unicode() < 0xFFFE) {
                r += c;
            }
        }
    }
    return r;
}

double QuitaIvaPrecio(double precio, bool quitar, double iva)
{
    return quitar ? precio / (iva / 100.0 + 1.0) : precio;
}

Centimos SumaIvaImporte(Centimos importe, double iva)
{
    const double euros = DeCentimos(importe);
    return ACentimos(euros + iva / 100.0 * euros);
}

Centimos QuitaIvaImporte(Centimos importe, double iva)
{
    // The rate in hundredths of a percent, so 5.2 % stays exact.
    const long long divisor = 10000 + std::llround(iva * 100);
    if (divisor <= 0)
        return importe;
    const long long n = static_cast<long long>(importe) * 10000;
    const long long q = n / divisor;
    const long long resto = n % divisor;
    if (2 * std::llabs(resto) >= divisor)
        return Centimos(n < 0 ? q - 1 : q + 1);
    return Centimos(q);
}

QString FormateaDosDecimalesTbai(double valor)
{
    return fmt::formatNumber(valor, QStringLiteral("##,##0.00"));
}

QString FormateaOchoDecimalesTbai(double valor)
{
    return fmt::formatNumber(valor, QStringLiteral("##,##0.00000000"));
}

QString FormateaNumeroXml(const QString &texto)
{
    QString r = texto;
    r.remove(u'.');
    r.replace(u',', u'.');
    return r;
}

QString ImporteXmlTbai(Centimos importe)
{
    const Centimos absoluto = importe < 0 ? -importe : importe;
    QString r = QString::number(absoluto / 100) + u'.' + QString::number(absoluto % 100).rightJustified(2, u'0');
    if (importe < 0)
        r.prepend(u'-');
    return r;
}

} // namespace tpv
