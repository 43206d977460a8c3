/*
 * Turns amounts into text and back, rounds them, and shapes texts into fixed-width cells and
 * document codes. Doubles go through fija, which writes the digits itself when the value is
 * plainly a whole count of units and otherwise hands it to the pattern formatter. Texts are parsed
 * first and, in the formatting functions, come back as they were when they hold no number. The
 * functions that take the App choose between two sets of patterns by the database's dialect,
 * except NormalizaDecimalTexto, which reads the currency mode. Cells are built by CeldaFormateada
 * and get their printer commands afterwards in TextoCeldaColumna.
 */
#include "core/formato.h"
#include "core/celda_columna.h"

#include "core/base_principal.h"
#include "core/app.h"
#include "core/error_programa.h"
#include "core/numero_coma.h"

#include "platform/vb_format.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_moneda.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace tpv {

namespace {

// Each pattern is passed together with a count of decimals and a grouping flag. The short way
// reads only those two and the fallback only the pattern, so they must agree or the same column
// would mix two shapes.
const QString kDos = QStringLiteral("##,##0.00");
const QString kTres = QStringLiteral("##,##0.000");
const QString kCuatro = QStringLiteral("##,##0.0000");
const QString kDosServidor = QStringLiteral("####0.00");
const QString kTresServidor = QStringLiteral("####0.000");
const QString kCuatroServidor = QStringLiteral("####0.0000");

// The text the fixed patterns above write for an amount within a hair of a
// whole count of its units: the count, rounded half away from zero as
// fmt::roundHalfAway rounds, written digit by digit (thousands grouped by
// '.' when `miles`, the decimals after ','). None for the rest (too large,
// not finite, between two counts), which go through the pattern.
std::optional<QString> cifraFija(double x, int decimales, bool miles)
{
    // Indexed by the number of decimals, so the upper limit of 4 in the next test has to match the
    // table's length.
    static constexpr double kPotencias[] = {1, 10, 100, 1000, 10000};
    if (!std::isfinite(x) || decimales < 0 || decimales > 4)
        return std::nullopt;
    const double magnitud = std::fabs(x);
    // Below 1e9 with four decimals the count stays under about 1e13, which both a double and a
    // qint64 hold exactly.
    if (!(magnitud < 1e9))
        return std::nullopt;
    const double unidades = magnitud * kPotencias[decimales];
    const double cuenta = std::floor(unidades + 0.5);
    // Only values that are practically on a count pass. 2.675 with two decimals lies about half a
    // unit from either neighbour, so it goes to the pattern, where the rounding rule decides.
    if (std::fabs(unidades - cuenta) > 1e-6)
        return std::nullopt;
    auto n = static_cast<qint64>(cuenta);
    const bool negativo = x < 0 && n != 0;  // what shows as zero shows no sign
    // Filled from the right-hand end. The longest case, ten whole digits with three points, a
    // comma, four decimals and a sign, takes 19 places.
    char16_t texto[32];
    int desde = 32;
    // Takes the decimals off first, lowest digit first. 1234.5 with two decimals is 123450: "50"
    // is written here and 1234 is left for the whole part.
    for (int i = 0; i < decimales; ++i, n /= 10)
        texto[--desde] = char16_t(u'0' + n % 10);
    if (decimales > 0)
        texto[--desde] = u',';
    int cifras = 0;
    // Runs at least once, so a value below one keeps its zero: 0.05 gives "0,05".
    do {
        // Puts a point before the fourth digit and the seventh, counted from the right, and none
        // in front of the number.
        if (miles && cifras > 0 && cifras % 3 == 0)
            texto[--desde] = u'.';
        texto[--desde] = char16_t(u'0' + n % 10);
        n /= 10;
        ++cifras;
    } while (n > 0);
    if (negativo)
        texto[--desde] = u'-';
    return QString(reinterpret_cast<const QChar *>(texto + desde), 32 - desde);
}

// A fixed pattern's text: the short way when it applies.
QString fija(double x, const QString &patron, int decimales, bool miles)
{
    if (auto texto = cifraFija(x, decimales, miles))
        return *std::move(texto);
    return fmt::formatNumber(x, patron);
}

// Format and read back, as the till always rounded; -0 becomes 0.
double redondea(double valor, int decimales) { return fmt::roundHalfAway(valor, decimales) + 0.0; }

// A number text through the pattern; a text that is no number unchanged.
QString formateaTexto(const QString &texto, const QString &patron)
{
    const auto numero = fmt::parseNumber(texto);
    return numero ? fmt::formatNumber(*numero, patron) : texto;
}

// The server's patterns group no thousands; the desktop's do.
QString segunBase(App &app, double x, const QString &servidor, const QString &escritorio, int decimales)
{
    // One answer decides both the pattern and the grouping flag, so the short way and the fallback
    // follow the same dialect.
    const bool enServidor = EsServidorSql(app);
    return fija(x, enServidor ? servidor : escritorio, decimales, !enServidor);
}

QString textoSegunBase(App &app, const QString &texto, const QString &servidor, const QString &escritorio,
                       const QString &vacio)
{
    // An empty text is settled before parsing because formateaTexto would give it back empty. The
    // replacement is the same for both dialects.
    if (texto.isEmpty())
        return vacio;
    return formateaTexto(texto, EsServidorSql(app) ? servidor : escritorio);
}

} // namespace

QString FormateaDosDecimales(double x) { return fija(x, kDos, 2, true); }
QString FormateaDosDecimales(Centimos c) { return fija(DeCentimos(c), kDos, 2, true); }
QString TextoNumero(double x) { return fmt::formatNumber(x, QString()); }
// Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0,3". No grouping or fixed
// decimals are added, and from 1e15 up the text takes exponent form.
QString TextoNumeroComa(double x) { return QString::number(x, 'g', 15).replace(u'.', u','); }
double NumeroDeTexto(const QString &texto) { return fmt::parseNumber(texto).value_or(0.0); }
QString FormateaCuatroDecimales(double x) { return fija(x, kCuatro, 4, true); }

std::optional<double> NumeroDeCaja(const QString &texto, bool coma)
{
    if (coma)
        return fmt::parseNumber(texto);
    QString t = texto;
    // With the comma as the only separator the parser has no point to take for grouping, so
    // "1.459" is read as "1,459".
    t.replace(u'.', u',');
    return fmt::parseNumber(t);
}

QString TextoPrecioCaja(double pvp, bool coma)
{
    // A price that equals its own rounding needs no more than two decimals: 1.5 gives "1,50".
    // 1.459 rounds to 1.46, which differs, so all its decimals are written.
    QString texto = RedondeaDosDecimales(pvp) == pvp ? fmt::formatNumber(pvp, QStringLiteral("0.00"))
                                                     : TextoNumero(pvp).replace(u'.', u',');
    // Both branches above leave a comma, so one replacement serves either.
    if (!coma)
        texto.replace(u',', u'.');
    return texto;
}
QString FormateaTextoCuatroDecimales(const QString &texto) { return formateaTexto(texto, kCuatro); }

double RedondeaDosDecimales(double valor) { return redondea(valor, 2); }
double RedondeaTresDecimales(double valor) { return redondea(valor, 3); }
double RedondeaCuatroDecimales(double valor) { return redondea(valor, 4); }

QString FormateaImportePunto(const QString &texto)
{
    const QString formateado = formateaTexto(texto, kDos);
    QString out;
    out.reserve(formateado.size());
    // Done in one pass so that a point made from the decimal comma is not dropped as grouping:
    // "1.234,50" gives "1234.50". A text that is no number goes through the same exchange.
    for (const QChar c : formateado) {
        if (c == u',')
            out += u'.';
        else if (c != u'.')
            out += c;
    }
    return out;
}

QString FormateaDosDecimalesSegunBase(App &app, double x) { return segunBase(app, x, kDosServidor, kDos, 2); }
QString FormateaDosDecimalesSegunBase(App &app, Centimos c)
{
    return segunBase(app, DeCentimos(c), kDosServidor, kDos, 2);
}
QString FormateaTresDecimalesSegunBase(App &app, double x) { return segunBase(app, x, kTresServidor, kTres, 3); }
QString FormateaTresDecimalesSegunBase2(App &app, double x) { return segunBase(app, x, kTresServidor, kTres, 3); }
QString FormateaCuatroDecimalesSegunBase(App &app, double x) { return segunBase(app, x, kCuatroServidor, kCuatro, 4); }

QString FormateaTextoDosDecimales(App &app, const QString &texto)
{
    return textoSegunBase(app, texto, kDosServidor, kDos, QStringLiteral("0,00"));
}

QString FormateaTextoTresDecimales(App &app, const QString &texto)
{
    return textoSegunBase(app, texto, kTresServidor, kTres, QStringLiteral("0,000"));
}

QString FormateaTextoPeso(App &app, const QString &texto)
{
    return textoSegunBase(app, texto, kTresServidor, kTres, QStringLiteral("0,000"));
}

double TruncaDecimales(double x, int n)
{
    // The power of ten is a 32-bit integer: 10^10 and above overflow.
    if (n < 0 || n > 9)
        throw ErrorPrograma(ErrorPrograma::kDesbordamiento, QStringLiteral("Desbordamiento"));
    const double p = std::pow(10.0, n);
    // Cut the 15-significant-digit form, so 0.29 * 100 (28.999999999999996) gives 29, not 28.
    // <charconv>, not printf/strtod: those follow the process's decimal separator.
    const double scaled = x * p;
    // Fifteen significant digits with sign, point and exponent fit easily in 40 characters.
    char buf[40];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, scaled, std::chars_format::general, 15);
    // Keeps the plain product if the conversion to text should fail.
    double cut = scaled;
    if (ec == std::errc())
        std::from_chars(buf, end, cut);
    // floor goes down for negatives too: -1.25 to one decimal is -12.5, then -13, giving -1.3.
    // Adding 0.0 turns -0 into 0.
    return std::floor(cut) / p + 0.0;
}

Centimos DamePrecioSinDescuento(double descuento, double precio)
{
    // Tested before the division. A price of 80 after a 20 percent discount gives 80 * 100 / 80 =
    // 100.
    if (100 - descuento == 0)
        throw ErrorPrograma(ErrorPrograma::kDivisionPorCero, QStringLiteral("División por cero"));
    return ACentimos(precio * 100 / (100 - descuento));
}

QString NormalizaDecimalTexto(App &app, const QString &texto)
{
    const bool coma = app.state<ParametrosMoneda>().ComaDecimal;
    QString out = texto;
    // Separators are exchanged one for one and none is removed, so a grouping mark becomes a
    // second decimal separator. The parser then decides whether the result is still a number.
    for (QChar &c : out) {
        if (coma && c == u'.')
            c = u',';
        else if (!coma && c == u',')
            c = u'.';
    }
    // The typed form is returned, not a reformatted number, so its zeros and number of decimals
    // are kept.
    return fmt::parseNumber(out) ? out : QStringLiteral("0");
}

QString DameSoloDigitos(const QString &texto)
{
    QString out;
    // Signs and separators go too: "A-12.3" gives "123". The "-1" for none cannot be confused with
    // a result, since a minus never gets through.
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9')
            out += c;
    return out.isEmpty() ? QStringLiteral("-1") : out;
}

std::optional<PartesCodigoDocumento> LeeCodigoDocumento(const QString &codigo)
{
    qsizetype letras = 0;
    while (letras < codigo.size() && codigo.at(letras).isLetter())
        ++letras;
    // Holds for an empty code as well as for one of letters only. A code without letters is
    // accepted, with `letras` empty.
    if (letras == codigo.size())
        return std::nullopt;
    for (qsizetype i = letras; i < codigo.size(); ++i)
        if (codigo.at(i) < u'0' || codigo.at(i) > u'9')
            return std::nullopt;
    qsizetype cifras = letras;
    // Stops before the last character, so a number of zeros only keeps one.
    while (cifras < codigo.size() - 1 && codigo.at(cifras) == u'0')
        ++cifras;
    return PartesCodigoDocumento{codigo.left(letras), codigo.mid(cifras)};
}

QString NumeroDocumentoLegible(const QString &codigo)
{
    const auto partes = LeeCodigoDocumento(codigo);
    return partes ? partes->letras + partes->numero : codigo;
}

// Thirteen zeros in front are enough for any length, and the cut then keeps the end: "TA12" gives
// "000000000TA12".
QString RellenaCeros(const QString &texto) { return (QStringLiteral("0000000000000") + texto).right(13); }

QString AlineaIzquierda(const QString &texto, int ancho)
{
    return texto.size() >= ancho ? texto : texto + QString(ancho - texto.size(), u' ');
}

QString AlineaDerecha(const QString &texto, int ancho)
{
    return texto.size() >= ancho ? texto : QString(ancho - texto.size(), u' ') + texto;
}

CeldaColumna CeldaFormateada(QString &texto, int alineacion, int ancho, const QString &tamano)
{
    // Checked before the text is touched, so the caller's variable is unchanged when this throws.
    // QString::left would also take a negative length as the whole text.
    if (ancho < 0)
        throw ErrorPrograma(ErrorPrograma::kArgumentoNoValido, QStringLiteral("Llamada a procedimiento o argumento no válido"));
    // After this cut `largo` is never above `ancho`, so the right-aligned start below cannot be
    // negative.
    texto = texto.trimmed().left(ancho);
    const int largo = int(texto.size());
    // The text after its leading spaces, then spaces up to the width; a
    // centred text keeps at most 30 after it (in a wide cell the line
    // stops short), and an alignment the cell does not know leaves up to
    // 30 spaces alone. One string, made once.
    int antes = 0;
    int ocupado = 0;  // what the aligned text and its leading spaces take
    switch (alineacion) {
    case 0:
        ocupado = ancho;
        break;
    // With a width of 10, three characters start at 3.5, rounded to 4, and five characters at 2.5,
    // rounded to 2.
    case 1:
        // Halves go to the even neighbour, as the till always centred.
        antes = std::max(int(std::nearbyint(ancho / 2.0 - largo / 2.0)), 0);
        ocupado = antes + largo;
        break;
    case 2:
        antes = ancho - largo;
        ocupado = ancho;
        break;
    default:
        break;
    }
    // Left and right cells fill the width. Ten characters centred in 80 start at 35 and end at 45,
    // so the cell is 75 long.
    QString celda(std::min(ocupado + 30, ancho), u' ');
    // With a width of 0 the cell is empty and nothing is copied; the length is also limited to the
    // room left after `antes`.
    if (alineacion >= 0 && alineacion <= 2 && antes < celda.size())
        std::copy_n(texto.constData(), std::min<qsizetype>(largo, celda.size() - antes), celda.data() + antes);

    // Stays -1 for any other size text, and TextoCeldaColumna then adds no commands.
    int modo = -1;
    if (tamano == u"1")
        modo = 8;
    else if (tamano == u"2")
        modo = 0x14;
    else if (tamano == u"3")
        modo = 0x80;
    return CeldaColumna{celda, modo};
}

QString TextoCeldaColumna(const CeldaColumna &celda)
{
    if (celda.modo < 0)
        return celda.texto;
    // The commands are added around a cell already padded, so its six extra characters do not
    // count in the width. The last one is a real U+0000 inside the string, which code that stops
    // at a terminator would lose.
    const QString esc = QString(QChar(27)) + QChar(33);
    return esc + QChar(celda.modo) + celda.texto + esc + QChar(0);
}

QString FormateaColumna(QString &texto, int alineacion, int ancho, const QString &tamano)
{
    return TextoCeldaColumna(CeldaFormateada(texto, alineacion, ancho, tamano));
}

// The caller's text is rewritten only when it gives no finite number; "2.5" stays as it is and
// yields 2.
int MargenTicketEntero(QString &margen)
{
    const std::optional<double> n = fmt::parseNumber(margen);
    if (!n || !std::isfinite(*n)) {
        margen = QStringLiteral("0");
        return 0;
    }
    // Limited before the conversion so that a huge number fits an int: -3 gives 0 and 5000 gives
    // 1000.
    return int(std::clamp(std::nearbyint(*n), 0.0, 1000.0));
}

QString DuplicaComillas(const QString &texto)
{
    QString out = texto;
    return out.replace(u'\'', QStringLiteral("''"));
}

QString RepiteTexto(const QString &texto, int n) { return n <= 0 ? QString() : texto.repeated(n); }
QString RepiteCadena(const QString &texto, int n) { return RepiteTexto(texto, n); }

QString DameBlancosLongitud(const QString &texto) { return QString(texto.size(), u' '); }

QString QuitaAmPm(const QString &texto)
{
    QString out;
    for (const QChar c : texto) {
        // Works on single characters anywhere in the text and leaves the blanks: "10:30 p. m."
        // gives "10:30" followed by two blanks.
        const QChar u = c.toUpper();
        if (u != u'.' && u != u'A' && u != u'M' && u != u'P')
            out += c;
    }
    return out;
}

} // namespace tpv
