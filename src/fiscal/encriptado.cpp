/*
 * Scrambles short texts into hexadecimal pairs plus a check value, and reads them back. Both
 * directions go through the same character codes and repeated key. Reading turns failures into an
 * empty text, whereas writing throws.
 */
#include "fiscal/encriptado.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"

#include <algorithm>

namespace tpv {

namespace {

// Windows-1252 in 0x80-0x9F; the rest of the code page is Latin-1.
const char16_t k1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                            0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// A character outside the code page counts as '?', so it also comes back as '?' after
// unscrambling.
int codigo(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (k1252[i] == u)
            return 0x80 + i;
    return '?';
}

QChar caracter(int b)
{
    if (b >= 0x80 && b < 0xA0)
        return QChar(k1252[b - 0x80]);
    return QChar(char16_t(b));
}

// The limit is tested after each addition: 128 characters of code 255 add up to 32640 and pass,
// one more throws.
int sumaCodigos(const QString &texto)
{
    int suma = 0;
    for (QChar c : texto) {
        suma += codigo(c);
        if (suma > 32767)
            throw ErrorEncriptado("Desbordamiento");
    }
    return suma;
}

bool esHexadecimal(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

int codigoClave(const QString &clave, qsizetype posicion)
{
    if (clave.isEmpty())
        throw ErrorEncriptado("Clave vacía");
    return codigo(clave.at(posicion % clave.size()));
}

} // namespace

// Both keys are loaded together while ClaveDatosCertificado is empty; later calls return the
// values held in the state.
const ClavesEncriptado &DameClavesEncriptado(App &app)
{
    auto &c = app.state<ClavesEncriptado>();
    if (c.ClaveDatosCertificado.isEmpty()) {
        c.ClaveDatosCertificado = LeeAjuste(app, kSeccionInstalacion, QStringLiteral("ClaveDatosCertificado"),
                                            QStringLiteral("tulvek3618"));
        c.ClavePublicidad =
            LeeAjuste(app, kSeccionInstalacion, QStringLiteral("ClavePublicidad"), QStringLiteral("tulmen4736"));
    }
    return c;
}

// A longer text is returned whole, never cut.
QString RellenaCerosControl(const QString &texto)
{
    return texto.size() >= 8 ? texto : texto.rightJustified(8, u'0');
}

QString CalculaControlTexto(const QString &texto)
{
    return RellenaCerosControl(QString::number(sumaCodigos(texto)));
}

bool CompruebaControlTexto(const QString &texto, const QString &control)
{
    bool ok = false;
    const qlonglong valor = control.trimmed().toLongLong(&ok);
    if (!ok)
        throw ErrorEncriptado("Control no numérico");
    return sumaCodigos(texto) == valor;
}

// For example, "A" (0x41) with key character "k" (0x6B) gives "2A", followed by "00000065". An
// empty text never reaches the key, so it gives "00000000" even with an empty key.
QString EncriptaTexto(const QString &texto, const QString &clave)
{
    QString r;
    for (qsizetype i = 0; i < texto.size(); ++i)
        r += QStringLiteral("%1").arg(uint(codigo(texto.at(i)) ^ codigoClave(clave, i)), 2, 16, QChar(u'0')).toUpper();
    return r + CalculaControlTexto(texto);
}

// An empty result can mean a scrambled empty text as well as a failure; the caller can't tell them
// apart.
QString DesencriptaTexto(const QString &texto, const QString &clave)
{
    const QString recortado = texto.trimmed();
    if (recortado.isEmpty() || recortado == u"0")
        return {};
    try {
        const qsizetype n = texto.size();
        if (n < 8)
            return {};
        QString plano;
        for (qsizetype k = 1; 2 * k - 1 <= n - 8; ++k) {
            // Two hexadecimal digits, nothing else: a number reading would
            // also take a sign or a blank.
            const QString par = texto.mid(2 * k - 2, 2);
            if (!std::all_of(par.begin(), par.end(), esHexadecimal))
                return {};
            const int byte = par.toInt(nullptr, 16);
            plano += caracter((byte ^ codigoClave(clave, k - 1)) & 0xFF);
        }
        // The last eight characters are the check value. A control that is no number throws, and
        // the catch below makes that empty too.
        return CompruebaControlTexto(plano, texto.right(8)) ? plano : QString();
    } catch (const ErrorEncriptado &) {
        return {};
    }
}

} // namespace tpv
