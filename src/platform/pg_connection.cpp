#include "platform/pg_connection.h"

#include "platform/pg_connection_p.h"
#include "platform/filas_consulta.h"
#include "platform/pg_watchdog.h"

#include <QDate>
#include <exception>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <libpq-fe.h>

#include <QHash>
#include <QVarLengthArray>
#include <QtEndian>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <list>
#include <optional>
#include <string_view>
#include <vector>

namespace tpv::db {

void PgResultDeleter::operator()(pg_result *result) const
{
    PQclear(result);
}

QByteArray pgDoubleText(double value)
{
    // The positional form is written here (Qt's own formatter takes several
    // times as long). Qt rounds a tie at the seventeenth digit up where this
    // rounds it to even: a value whose eighteenth digit may be such a tie,
    // exponents, zero and what is not finite are left to Qt.
    if (std::isfinite(value) && value != 0) {
        // A whole number of up to fifteen digits is its digits.
        if (std::fabs(value) < 1e15 && value == std::trunc(value))
            return QByteArray::number(qint64(value));
        char texto[48];
        const auto r = std::to_chars(texto, texto + sizeof texto, value, std::chars_format::general, 17);
        if (r.ec == std::errc() && std::find(texto, r.ptr, 'e') == r.ptr) {
            char largo[48];
            const auto l = std::to_chars(largo, largo + sizeof largo, value, std::chars_format::general, 18);
            int cifras = 0;  // significant digits, the leading zeros left out
            for (const char *p = largo; p != l.ptr; ++p)
                if ((*p >= '1' && *p <= '9') || (*p == '0' && cifras > 0))
                    ++cifras;
            const bool empate = l.ec != std::errc() || (cifras >= 18 && *(l.ptr - 1) == '5');
            if (!empate)
                return QByteArray(texto, qsizetype(r.ptr - texto));
        }
    }
    return QByteArray::number(value, 'g', 17);
}

namespace {

// `n` as `digits` decimal digits, leading zeros included.
void digitos(char *out, int n, int digits)
{
    for (int i = digits - 1; i >= 0; --i, n /= 10)
        out[i] = char('0' + n % 10);
}

// A valid date of a four-digit year as "yyyy-MM-dd" into `out` (10
// characters); false, nothing written, for any other year.
bool escribeFecha(char *out, const QDate &date)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (year < 1000 || year > 9999)
        return false;
    digitos(out, year, 4);
    out[4] = '-';
    digitos(out + 5, month, 2);
    out[7] = '-';
    digitos(out + 8, day, 2);
    return true;
}

// A valid time as "HH:mm:ss" into `out` (8 characters).
void escribeHora(char *out, const QTime &time)
{
    const int ms = time.msecsSinceStartOfDay();
    const int seconds = ms / 1000;
    digitos(out, seconds / 3600, 2);
    out[2] = ':';
    digitos(out + 3, seconds / 60 % 60, 2);
    out[5] = ':';
    digitos(out + 6, seconds % 60, 2);
}

} // namespace

QByteArray pgDateText(const QDate &date)
{
    QByteArray out(10, '-');
    if (!escribeFecha(out.data(), date))
        return date.toString(u"yyyy-MM-dd").toLatin1();
    return out;
}

QByteArray pgTimeText(const QTime &time)
{
    QByteArray out(8, ':');
    escribeHora(out.data(), time);
    return out;
}

bool pgPlainDecimal(const char *text, double &value)
{
    // Its digits as a whole number, exact in a double, divided by an exact
    // power of ten: the correctly rounded value, the one the general parse gives.
    static constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char *p = text;
    const bool negative = *p == '-';
    p += negative ? 1 : 0;
    const char *const inicio = p;
    // Past fifteen digits the number wraps, but is then refused.
    quint64 digits = 0;
    for (; unsigned(*p - '0') < 10; ++p)
        digits = digits * 10 + unsigned(*p - '0');
    ptrdiff_t count = p - inicio;
    ptrdiff_t decimals = 0;
    if (*p == '.') {
        const char *const fraccion = ++p;
        for (; unsigned(*p - '0') < 10; ++p)
            digits = digits * 10 + unsigned(*p - '0');
        decimals = p - fraccion;
        count += decimals;
    }
    if (*p != '\0' || count == 0 || count > 15)
        return false;
    const double whole = double(digits) / kPowers[decimals];
    value = negative ? -whole : whole;
    return true;
}

bool pgPlainInteger(const char *text, qint64 &value)
{
    const char *p = text;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    qint64 n = 0;
    int count = 0;
    for (; *p; ++p) {
        if (*p < '0' || *p > '9' || ++count > 18)
            return false;
        n = n * 10 + (*p - '0');
    }
    if (count == 0)
        return false;
    value = negative ? -n : n;
    return true;
}

namespace {

// Type OIDs of the built-in types read back as something other than text.
enum : Oid {
    BoolOid = 16,
    ByteaOid = 17,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    Float4Oid = 700,
    Float8Oid = 701,
    DateOid = 1082,
    TimeOid = 1083,
    TimestampOid = 1114,
    TimestamptzOid = 1184,
    NumericOid = 1700,
};

bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() >= 0x80;
}

bool isTagStart(QChar c)
{
    return c.isLetter() || c == u'_' || c.unicode() >= 0x80;
}

bool isTagChar(QChar c)
{
    return isTagStart(c) || c.isDigit();
}

// Index just past the literal or identifier opened by the quote at `open`.
qsizetype skipQuoted(const QString &sql, qsizetype open, QChar quote, bool backslashEscapes)
{
    const qsizetype n = sql.size();
    for (qsizetype i = open + 1; i < n; ++i) {
        const QChar c = sql.at(i);
        if (backslashEscapes && c == u'\\') {
            ++i;
        } else if (c == quote) {
            if (i + 1 < n && sql.at(i + 1) == quote)
                ++i;  // doubled quote stays inside
            else
                return i + 1;
        }
    }
    return n;
}

// Index just past the block comment opened at `open`; they nest on PostgreSQL.
qsizetype skipBlockComment(const QString &sql, qsizetype open)
{
    const qsizetype n = sql.size();
    int depth = 1;
    qsizetype i = open + 2;
    while (i < n && depth > 0) {
        if (sql.at(i) == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            ++depth;
            i += 2;
        } else if (sql.at(i) == u'*' && i + 1 < n && sql.at(i + 1) == u'/') {
            --depth;
            i += 2;
        } else {
            ++i;
        }
    }
    return i;
}

// Index just past the dollar-quoted string opened at `open`, or -1 when the
// '$' there does not open one (a $1 parameter, a '$' inside a name).
qsizetype skipDollarQuoted(const QString &sql, qsizetype open)
{
    if (open > 0 && isIdentifierChar(sql.at(open - 1)))
        return -1;
    const qsizetype n = sql.size();
    qsizetype i = open + 1;
    if (i < n && isTagStart(sql.at(i))) {
        while (i < n && isTagChar(sql.at(i)))
            ++i;
    }
    if (i >= n || sql.at(i) != u'$')
        return -1;
    const QString tag = sql.mid(open, i - open + 1);
    const qsizetype close = sql.indexOf(tag, i + 1);
    return close < 0 ? n : close + tag.size();
}

QString messageOf(const PGconn *conn)
{
    return QString::fromUtf8(PQerrorMessage(conn)).trimmed();
}

ErrorKind kindOf(const QByteArray &state, const PGconn *conn)
{
    if (PQstatus(conn) == CONNECTION_BAD || state.startsWith("08") || state == "57P01"
        || state == "57P02" || state == "57P03")
        return ErrorKind::ConnectionLost;
    if (state.startsWith("23"))
        return ErrorKind::Constraint;
    if (state == "40001" || state == "40P01" || state == "55P03")
        return ErrorKind::Conflict;
    return ErrorKind::Other;
}

} // namespace

// Held by the session (PgConnection::StatementCache), so not in the
// anonymous namespace.
namespace pgenvio {

// The text of a double as pgDoubleText writes it, remembered for the values
// a session sent last: prices, quantities and rates repeat from one
// statement to the next. Keyed by the double's bits, so -0.0 and 0.0, and
// every NaN, stay apart.
class TextosDoble
{
public:
    std::string_view texto(double value)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Entrada &e = m_entradas[(bits * 0x9E3779B97F4A7C15ULL) >> (64 - kBitsIndice)];
        if (e.largo == 0 || e.bits != bits) {
            const QByteArray t = pgDoubleText(value);
            if (t.size() > qsizetype(sizeof e.texto)) {
                m_largo = t;
                return {m_largo.constData(), size_t(m_largo.size())};
            }
            e.bits = bits;
            e.largo = quint8(t.size());
            std::memcpy(e.texto, t.constData(), size_t(t.size()));
        }
        return {e.texto, e.largo};
    }

private:
    static constexpr int kBitsIndice = 6;
    struct Entrada {
        std::uint64_t bits = 0;
        quint8 largo = 0;  // 0: empty (no double is written as nothing)
        char texto[31];
    };
    Entrada m_entradas[1 << kBitsIndice];
    QByteArray m_largo;
};

// Parameter values as libpq takes them: text, except bytes in binary. The
// texts are written one after another into one buffer, each ended by a NUL.
// Given the types the server gave a prepared statement's parameters, a
// number, date or time bound to a parameter of its own type goes in the
// server's binary form instead, the very same value, which the server takes
// without parsing it.
class BoundValues
{
public:
    BoundValues(const QVariantList &params, const QString &sql, TextosDoble &textos,
                const std::vector<Oid> *types = nullptr)
        : m_textos(textos)
    {
        const qsizetype n = params.size();
        m_values.resize(n);
        m_lengths.resize(n);
        m_formats.resize(n);
        QVarLengthArray<qsizetype, kEnLinea> inicios(n);
        const qsizetype conTipo = types ? qsizetype(types->size()) : 0;
        for (qsizetype i = 0; i < n; ++i) {
            inicios[i] = m_size;
            const Valor v = encode(params.at(i), i < conTipo ? (*types)[size_t(i)] : Oid(0));
            m_formats[i] = v == Valor::Texto ? 0 : 1;
            switch (v) {
            case Valor::Texto:
                m_lengths[i] = int(m_size - inicios[i]);
                // The server's texts hold no NUL, and libpq would cut the
                // text at it: refused, as the desktop file refuses it.
                if (std::memchr(m_data + inicios[i], 0, size_t(m_lengths[i])))
                    throw DbError(ErrorKind::Other, textoConNulo(i), {}, sql);
                espacio(1)[0] = '\0';
                ++m_size;
                break;
            case Valor::Tipado:
                m_lengths[i] = int(m_size - inicios[i]);
                m_tipados = true;
                break;
            case Valor::Nulo:
                m_formats[i] = 0;
                m_lengths[i] = 0;
                inicios[i] = kNulo;
                break;
            case Valor::Binario:
                inicios[i] = kPrimerBinario - qsizetype(m_binarios.size() - 1);
                m_lengths[i] = int(m_binarios.back().size());
                break;
            case Valor::NoSoportado:
                throw DbError(ErrorKind::Other,
                              QStringLiteral("El parámetro %1 es de un tipo que no se puede enviar (%2)")
                                  .arg(i + 1)
                                  .arg(QString::fromLatin1(params.at(i).typeName())),
                              {}, sql);
            }
        }
        // The buffer has stopped growing: the values point into it now.
        for (qsizetype i = 0; i < n; ++i) {
            if (inicios[i] >= 0)
                m_values[i] = m_data + inicios[i];
            else if (inicios[i] == kNulo)
                m_values[i] = nullptr;
            else
                m_values[i] = m_binarios[size_t(kPrimerBinario - inicios[i])].constData();
        }
    }
    BoundValues(const BoundValues &) = delete;
    BoundValues &operator=(const BoundValues &) = delete;

    int count() const { return int(m_values.size()); }
    // Whether some value went in binary for the parameter types given.
    bool tipados() const { return m_tipados; }
    const char *const *values() const { return m_values.data(); }
    const int *lengths() const { return m_lengths.data(); }
    const int *formats() const { return m_formats.data(); }

private:
    // Values held without the heap: up to a four-line sale's insert (15 a line).
    static constexpr int kEnLinea = 64;
    static constexpr qsizetype kEnLineaBytes = 1024;
    // Where a value starts, for one not in the buffer.
    static constexpr qsizetype kNulo = -1;
    static constexpr qsizetype kPrimerBinario = -2;  // then -3, -4, ...
    // Tipado: in the binary form of the parameter's type, in the buffer;
    // Binario: bytes, held apart.
    enum class Valor { Texto, Tipado, Nulo, Binario, NoSoportado };

    // Room for `n` more bytes at the buffer's end, where they are to be written.
    char *espacio(qsizetype n)
    {
        if (m_size + n > m_capacidad) {
            const qsizetype capacidad = qMax(m_capacidad * 2, m_size + n);
            auto nuevo = std::make_unique<char[]>(size_t(capacidad));
            std::memcpy(nuevo.get(), m_data, size_t(m_size));
            m_fuera = std::move(nuevo);
            m_data = m_fuera.get();
            m_capacidad = capacidad;
        }
        return m_data + m_size;
    }
    void escribe(const char *p, qsizetype n)
    {
        std::memcpy(espacio(n), p, size_t(n));
        m_size += n;
    }
    void escribe(std::string_view t) { escribe(t.data(), qsizetype(t.size())); }
    void escribe(const QByteArray &t) { escribe(t.constData(), t.size()); }
    void escribeEntero(qint64 n)
    {
        char *out = espacio(24);
        m_size += std::to_chars(out, out + 24, n).ptr - out;
    }
    template<class Entero>
    void escribeSinSigno(Entero n)
    {
        char *out = espacio(24);
        m_size += std::to_chars(out, out + 24, n).ptr - out;
    }
    // UTF-8, written in place; a text with a surrogate goes through Qt's
    // encoder, which also decides what an unpaired one becomes.
    void escribe(const QString &s)
    {
        const qsizetype n = s.size();
        const char16_t *c = reinterpret_cast<const char16_t *>(s.constData());
        char *const inicio = espacio(3 * n);
        char *out = inicio;
        for (qsizetype k = 0; k < n; ++k) {
            const char16_t u = c[k];
            if (u < 0x80) {
                *out++ = char(u);
            } else if (u < 0x800) {
                *out++ = char(0xC0 | (u >> 6));
                *out++ = char(0x80 | (u & 0x3F));
            } else if (u < 0xD800 || u > 0xDFFF) {
                *out++ = char(0xE0 | (u >> 12));
                *out++ = char(0x80 | ((u >> 6) & 0x3F));
                *out++ = char(0x80 | (u & 0x3F));
            } else {
                escribe(s.toUtf8());
                return;
            }
        }
        m_size += out - inicio;
    }

    template<class T>
    static const T &valor(const QVariant::Private &d)
    {
        return *static_cast<const T *>(d.storage());
    }

    // `n` most significant byte first (the server's order).
    template<class Entero>
    void escribeBinario(Entero n)
    {
        const Entero orden = qToBigEndian(n);
        escribe(reinterpret_cast<const char *>(&orden), qsizetype(sizeof orden));
    }

    void escribeDoble(double d, Oid type)
    {
        if (type == Float8Oid) {
            std::uint64_t bits;
            std::memcpy(&bits, &d, sizeof bits);
            escribeBinario(bits);
        } else {
            // 17 significant digits read back as the very same double
            escribe(m_textos.texto(d));
        }
    }

    // A whole number (a yes/no as 1 or 0): in the binary form of an integer
    // parameter that holds it, else as text.
    Valor entero(qint64 n, Oid type)
    {
        if (type == Int8Oid) {
            escribeBinario(n);
            return Valor::Tipado;
        }
        if (type == Int4Oid && n == qint32(n)) {
            escribeBinario(qint32(n));
            return Valor::Tipado;
        }
        if (type == Int2Oid && n == qint16(n)) {
            escribeBinario(qint16(n));
            return Valor::Tipado;
        }
        escribeEntero(n);
        return Valor::Texto;
    }

    // The value as its type and the parameter's `type` (0: not told) send it.
    Valor encode(const QVariant &v, Oid type)
    {
        // Read in place: the variant's type and null flag, then its value
        // as the type it holds. A null of a pointer type is known only to
        // isNull(), and no such type is sent.
        const QVariant::Private &pv = v.data_ptr();
        if (pv.is_null || !pv.typeInterface())
            return Valor::Nulo;
        switch (pv.typeId()) {
        case QMetaType::Bool:
            if (type == Int2Oid || type == Int4Oid || type == Int8Oid)
                return entero(valor<bool>(pv) ? 1 : 0, type);
            *espacio(1) = valor<bool>(pv) ? '1' : '0';
            ++m_size;
            return Valor::Texto;
        case QMetaType::Int: return entero(valor<int>(pv), type);
        case QMetaType::Short: return entero(valor<short>(pv), type);
        case QMetaType::Long: return entero(qint64(valor<long>(pv)), type);
        case QMetaType::LongLong: return entero(valor<qlonglong>(pv), type);
        case QMetaType::UInt: return entero(valor<uint>(pv), type);
        case QMetaType::UShort: return entero(valor<ushort>(pv), type);
        case QMetaType::SChar: escribeEntero(valor<signed char>(pv)); return Valor::Texto;
        case QMetaType::Char: escribeEntero(valor<char>(pv)); return Valor::Texto;
        case QMetaType::ULong: escribeSinSigno(valor<ulong>(pv)); return Valor::Texto;
        case QMetaType::ULongLong: escribeSinSigno(valor<qulonglong>(pv)); return Valor::Texto;
        case QMetaType::UChar: escribeEntero(valor<uchar>(pv)); return Valor::Texto;
        case QMetaType::Double:
            escribeDoble(valor<double>(pv), type);
            return type == Float8Oid ? Valor::Tipado : Valor::Texto;
        case QMetaType::Float:
            escribeDoble(double(valor<float>(pv)), type);
            return type == Float8Oid ? Valor::Tipado : Valor::Texto;
        case QMetaType::QString:
            // an empty string is a value, not NULL
            escribe(valor<QString>(pv));
            return Valor::Texto;
        case QMetaType::QChar:
            escribe(v.toString());
            return Valor::Texto;
        case QMetaType::QByteArray: {
            QByteArray b = v.toByteArray();
            if (b.isNull())
                b = QByteArray("");
            m_binarios.push_back(std::move(b));
            return Valor::Binario;
        }
        case QMetaType::QDate: {
            const QDate &d = valor<QDate>(pv);
            if (!d.isValid())
                return Valor::Nulo;
            if (type == DateOid) {
                // Days since 2000-01-01.
                if (const int year = d.year(); year >= 1 && year <= 9999) {
                    escribeBinario(qint32(d.toJulianDay() - 2451545));
                    return Valor::Tipado;
                }
            }
            if (escribeFecha(espacio(10), d))
                m_size += 10;
            else
                escribe(pgDateText(d));
            return Valor::Texto;
        }
        case QMetaType::QTime: {
            const QTime &t = valor<QTime>(pv);
            if (!t.isValid())
                return Valor::Nulo;
            if (type == TimeOid) {
                // Microseconds since midnight, to the second as the text form.
                escribeBinario(qint64(t.msecsSinceStartOfDay() / 1000) * 1000000);
                return Valor::Tipado;
            }
            escribeHora(espacio(8), t);
            m_size += 8;
            return Valor::Texto;
        }
        case QMetaType::QDateTime: {
            QDateTime dt = v.toDateTime();
            if (!dt.isValid())
                return Valor::Nulo;
            // The session's time zone is the till's, so wall-clock local time
            // suits both timestamp and timestamptz columns.
            if (dt.timeSpec() != Qt::LocalTime)
                dt = dt.toLocalTime();
            escribe(dt.toString(u"yyyy-MM-dd HH:mm:ss").toLatin1());
            return Valor::Texto;
        }
        default:
            return v.isNull() ? Valor::Nulo : Valor::NoSoportado;
        }
    }

    TextosDoble &m_textos;
    bool m_tipados = false;
    // The texts and binary forms, one after another: inline while they fit.
    char m_enLinea[kEnLineaBytes];
    std::unique_ptr<char[]> m_fuera;
    char *m_data = m_enLinea;
    qsizetype m_size = 0;
    qsizetype m_capacidad = kEnLineaBytes;
    std::vector<QByteArray> m_binarios;
    QVarLengthArray<const char *, kEnLinea> m_values;
    QVarLengthArray<int, kEnLinea> m_lengths;
    QVarLengthArray<int, kEnLinea> m_formats;
};

} // namespace pgenvio

using pgenvio::BoundValues;
using pgenvio::TextosDoble;

namespace {

// Reads a leading unsigned decimal number of at most `maxDigits` digits.
int readNumber(QStringView s, qsizetype &pos, int maxDigits, bool *ok)
{
    int value = 0;
    int digits = 0;
    while (pos < s.size() && digits < maxDigits && s.at(pos).isDigit()) {
        value = value * 10 + s.at(pos).digitValue();
        ++pos;
        ++digits;
    }
    if (digits == 0)
        *ok = false;
    return value;
}

bool expect(QStringView s, qsizetype &pos, QChar c)
{
    if (pos < s.size() && s.at(pos) == c) {
        ++pos;
        return true;
    }
    return false;
}

// "yyyy-mm-dd" (DateStyle ISO).
QDate parseDate(QStringView s, qsizetype &pos)
{
    bool ok = true;
    const int y = readNumber(s, pos, 9, &ok);
    ok = ok && expect(s, pos, u'-');
    const int m = readNumber(s, pos, 2, &ok);
    ok = ok && expect(s, pos, u'-');
    const int d = readNumber(s, pos, 2, &ok);
    return ok ? QDate(y, m, d) : QDate();
}

// "hh:mm:ss[.ffffff]"; fractions are kept to the millisecond.
QTime parseTime(QStringView s, qsizetype &pos)
{
    bool ok = true;
    const int h = readNumber(s, pos, 2, &ok);
    ok = ok && expect(s, pos, u':');
    const int m = readNumber(s, pos, 2, &ok);
    ok = ok && expect(s, pos, u':');
    const int sec = readNumber(s, pos, 2, &ok);
    int ms = 0;
    if (ok && expect(s, pos, u'.')) {
        int scale = 100;
        while (pos < s.size() && s.at(pos).isDigit()) {
            ms += s.at(pos).digitValue() * scale;
            scale /= 10;
            ++pos;
        }
    }
    return ok ? QTime(h, m, sec, ms) : QTime();
}

// "+hh[:mm[:ss]]" or "-hh..." as seconds east of UTC.
bool parseOffset(QStringView s, qsizetype &pos, int *seconds)
{
    if (pos >= s.size() || (s.at(pos) != u'+' && s.at(pos) != u'-'))
        return false;
    const int sign = s.at(pos) == u'-' ? -1 : 1;
    ++pos;
    bool ok = true;
    int total = readNumber(s, pos, 2, &ok) * 3600;
    if (expect(s, pos, u':'))
        total += readNumber(s, pos, 2, &ok) * 60;
    if (expect(s, pos, u':'))
        total += readNumber(s, pos, 2, &ok);
    *seconds = sign * total;
    return ok;
}

QDateTime parseTimestamp(QStringView s, bool withZone)
{
    if (s.endsWith(u" BC"))
        return {};
    qsizetype pos = 0;
    const QDate date = parseDate(s, pos);
    if (!date.isValid() || !expect(s, pos, u' '))
        return {};  // also "infinity"
    const QTime time = parseTime(s, pos);
    if (!time.isValid())
        return {};
    int offset = 0;
    if (withZone && parseOffset(s, pos, &offset))
        return QDateTime(date, time, QTimeZone(offset)).toLocalTime();
    return QDateTime(date, time);
}

double parseDouble(const QByteArray &text)
{
    // libpq ends every text cell with a NUL, and a number's text holds none.
    double quick = 0;
    if (pgPlainDecimal(text.constData(), quick))
        return quick;
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (ok)
        return v;
    if (text == "Infinity")
        return std::numeric_limits<double>::infinity();
    if (text == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    return std::numeric_limits<double>::quiet_NaN();
}

// Types read back as the text the server sends.
bool isPlainText(Oid type)
{
    switch (type) {
    case BoolOid:
    case ByteaOid:
    case Int2Oid:
    case Int4Oid:
    case Int8Oid:
    case Float4Oid:
    case Float8Oid:
    case NumericOid:
    case DateOid:
    case TimeOid:
    case TimestampOid:
    case TimestamptzOid: return false;
    default: return true;
    }
}

QVariant fieldValue(const PGresult *result, int row, int column, Oid type)
{
    if (PQgetisnull(result, row, column))
        return {};
    const char *raw = PQgetvalue(result, row, column);
    const int length = PQgetlength(result, row, column);
    switch (type) {
    case BoolOid:
        return QVariant(length > 0 && raw[0] == 't');
    case Int2Oid:
    case Int4Oid:
    case Int8Oid:
        return QVariant(QByteArray::fromRawData(raw, length).toLongLong());
    case Float4Oid:
    case Float8Oid:
    case NumericOid:
        return QVariant(parseDouble(QByteArray::fromRawData(raw, length)));
    case ByteaOid: {
        size_t size = 0;
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(raw), &size);
        if (!bytes)
            throw DbError(ErrorKind::Other, QStringLiteral("Sin memoria para leer un campo binario"));
        QByteArray out(reinterpret_cast<const char *>(bytes), qsizetype(size));
        PQfreemem(bytes);
        return QVariant(out);
    }
    default:
        break;
    }
    const QString text = QString::fromUtf8(raw, length);
    qsizetype pos = 0;
    switch (type) {
    case DateOid:
        return QVariant(parseDate(text, pos));
    case TimeOid:
        return QVariant(parseTime(text, pos));
    case TimestampOid:
        return QVariant(parseTimestamp(text, false));
    case TimestamptzOid:
        return QVariant(parseTimestamp(text, true));
    default:
        return QVariant(text);
    }
}

// A result's column names and types.
void columnsOf(const PGresult *result, QStringList &columns, std::vector<Oid> &types)
{
    const int columnCount = PQnfields(result);
    for (int c = 0; c < columnCount; ++c) {
        columns << QString::fromUtf8(PQfname(result, c));
        types.push_back(PQftype(result, c));
    }
}

} // namespace

// A statement's result columns, made once and shared by its results while
// they keep that shape: names and types as the server describes them.
struct PgResultShape {
    std::shared_ptr<const Recordset::Columns> columns;
    std::vector<QByteArray> names;  // UTF-8, as the server sends them
    std::vector<Oid> types;
    // Each column's last text, kept from one result to the next: the same
    // codes and names come back in every run of a statement.
    std::vector<RepeatedText> texts;

    // Whether the result has these very columns (names and types, in order).
    bool fits(const PGresult *result) const
    {
        const int columnCount = PQnfields(result);
        if (!columns || size_t(columnCount) != types.size())
            return false;
        for (int c = 0; c < columnCount; ++c)
            if (PQftype(result, c) != types[size_t(c)] || std::strcmp(PQfname(result, c), names[size_t(c)].constData()) != 0)
                return false;
        return true;
    }

    // Takes the result's columns when they are not these.
    void follow(const PGresult *result)
    {
        if (fits(result))
            return;
        QStringList list;
        types.clear();
        names.clear();
        columnsOf(result, list, types);
        for (int c = 0; c < int(types.size()); ++c)
            names.emplace_back(PQfname(result, c));
        columns = Recordset::makeColumns(std::move(list));
        texts.assign(types.size(), RepeatedText());
    }
};

namespace {

// `shape` is the statement's, kept from its earlier results; null for a
// one-off result.
Recordset toRecordset(const PGresult *result, PgResultShape *shape)
{
    const int columnCount = PQnfields(result);
    const int rowCount = PQntuples(result);
    PgResultShape own;
    if (!shape)
        shape = &own;
    shape->follow(result);
    const std::vector<Oid> &types = shape->types;
    std::vector<RepeatedText> &texts = shape->texts;
    std::vector<Recordset::Row> rows;
    rows.reserve(rowCount);
    for (int r = 0; r < rowCount; ++r) {
        Recordset::Row row;
        row.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c) {
            // libpq gives a null cell an empty text: only an empty one asks.
            const char *raw = PQgetvalue(result, r, c);
            if (*raw == '\0' && PQgetisnull(result, r, c)) {
                row.emplace_back();
                continue;
            }
            const Oid type = types[size_t(c)];
            // Plain numbers read quickly, as fieldValue reads them.
            if (type == Int4Oid || type == Int8Oid || type == Int2Oid) {
                if (qint64 n = 0; pgPlainInteger(raw, n)) {
                    row.emplace_back(qlonglong(n));
                    continue;
                }
            } else if (type == Float8Oid || type == NumericOid || type == Float4Oid) {
                if (double d = 0; pgPlainDecimal(raw, d)) {
                    row.emplace_back(d);
                    continue;
                }
            } else if (isPlainText(type)) {
                row.emplace_back(texts[size_t(c)].text(raw, PQgetlength(result, r, c)));
                continue;
            }
            row.push_back(fieldValue(result, r, c, type));
        }
        rows.push_back(std::move(row));
    }
    return Recordset(shape->columns, std::move(rows));
}

bool succeeded(const PGresult *result)
{
    if (!result)
        return false;
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY;
}

void discardNotice(void *, const char *)
{
    // NOTICEs ("extension already exists", implicit index names) are chatter.
}

} // namespace

NumberedSql numberParameters(const QString &sql)
{
    NumberedSql out;
    out.text.reserve(sql.size() + 16);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // The text from `copiado` on is copied as one piece at the next mark
    // or at the end, not character by character.
    qsizetype copiado = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c == u'?') {
            out.text += QStringView(sql).mid(copiado, i - copiado);
            out.text += u'$';
            out.text += QString::number(++out.parameterCount);
            copiado = ++i;
            continue;
        }
        if (c == u'\'') {
            // E'...' takes backslash escapes; a standard string does not
            const bool escapes = i > 0 && (sql.at(i - 1) == u'E' || sql.at(i - 1) == u'e')
                                 && (i < 2 || !isIdentifierChar(sql.at(i - 2)));
            i = skipQuoted(sql, i, c, escapes);
        } else if (c == u'"') {
            i = skipQuoted(sql, i, c, false);
        } else if (c == u'-' && next == u'-') {
            const qsizetype eol = sql.indexOf(u'\n', i);
            i = eol < 0 ? n : eol;
        } else if (c == u'/' && next == u'*') {
            i = skipBlockComment(sql, i);
        } else if (c == u'$') {
            const qsizetype end = skipDollarQuoted(sql, i);
            i = end < 0 ? i + 1 : end;
        } else {
            ++i;
        }
    }
    out.text += QStringView(sql).mid(copiado);
    return out;
}

namespace {

// Statements worth keeping prepared on the server: the ones that plan.
bool isPlannable(const QString &sql)
{
    qsizetype i = 0;
    while (i < sql.size() && (sql.at(i).isSpace() || sql.at(i) == u'('))
        ++i;
    const QStringView head = QStringView(sql).mid(i, 7);
    for (const char *word : {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH", "VALUES"}) {
        const QLatin1String w(word);
        if (head.startsWith(w, Qt::CaseInsensitive) && (head.size() == w.size() || !isIdentifierChar(head.at(w.size()))))
            return true;
    }
    return false;
}

// Statements that may change what prepared statements return.
bool changesSchema(const QString &sql)
{
    const QStringView head = QStringView(sql).trimmed().left(6);
    return head.startsWith(QLatin1String("ALTER"), Qt::CaseInsensitive)
           || head.startsWith(QLatin1String("DROP"), Qt::CaseInsensitive)
           || head.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive);
}

// What `send` queues, in one exchange with the server (libpq's pipeline):
// every command's answer in order, the sync's left out. False when they
// could not all be sent; the answers that came are read anyway, so the
// session is left as a single statement would leave it.
template<class Send>
bool inPipeline(PGconn *conn, std::vector<PgResult> &answers, Send send)
{
    if (PQenterPipelineMode(conn) != 1)
        return false;
    bool sent = send();
    // The sync goes also after a refused command, so that the server
    // answers what went before it.
    sent = PQpipelineSync(conn) == 1 && sent;
    // Each command answers one result and then none; the sync ends them. A
    // session that breaks stops answering: two empty answers in a row.
    for (int empty = 0; empty < 2;) {
        PgResult r(PQgetResult(conn));
        if (!r) {
            ++empty;
            if (PQstatus(conn) == CONNECTION_BAD)
                break;
            continue;
        }
        empty = 0;
        if (PQresultStatus(r.get()) == PGRES_PIPELINE_SYNC)
            break;
        answers.push_back(std::move(r));
    }
    // Refused only on a broken session, which the answers report.
    PQexitPipelineMode(conn);
    return sent;
}

// Texts run this many times are prepared on the server under a name; the
// first run goes unnamed, so a one-off text costs nothing more.
constexpr int kUsesBeforePrepare = 2;
// Texts kept per session (numbered form, and the server statement if any).
constexpr size_t kPgStatementCacheSize = 128;

// Whether a named statement's failure says the server's statement no longer
// fits (a table it reads changed shape, 0A000) or is gone (DISCARD or
// DEALLOCATE ran, 26000).
bool isStale(const QByteArray &state)
{
    return state == "0A000" || state == "26000";
}

QByteArray sqlState(const pg_result *result)
{
    return result ? QByteArray(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QByteArray();
}

} // namespace

// The session's statements, keyed by the caller's text, most recently used
// first: the numbered text (the '?' rewrite runs once per text) and, once a
// text is run again, the name of its statement prepared on the server. The
// names die with the session, so a reopened connection starts empty.
struct PgConnection::StatementCache {
    struct Entry {
        QString sql;
        QByteArray text;   // numbered, UTF-8
        int parameterCount = 0;
        int uses = 0;
        QByteArray name;   // prepared on the server; empty when not
        std::vector<Oid> types;  // the parameters' types of the server's statement, once told
        PgResultShape shape;  // the columns of its last result read whole

        // The server's statement gone stale: the text runs unnamed again
        // until it is run often enough to be prepared afresh.
        void forgetName()
        {
            name.clear();
            types.clear();
            uses = 0;
        }

        // The parameters' types the server told for its statement named `as`.
        void describedAs(const QByteArray &as, const pg_result *described)
        {
            name = as;
            types.clear();
            if (!succeeded(described))
                return;
            const int n = PQnparams(described);
            types.reserve(size_t(n));
            for (int k = 0; k < n; ++k)
                types.push_back(PQparamtype(described, k));
        }
    };

    // The name `entry` is to be prepared under now that its text has run
    // often enough; empty when it has a name or is not to have one.
    QByteArray nameDue(Entry &entry)
    {
        if (!entry.name.isEmpty() || ++entry.uses < kUsesBeforePrepare || !isPlannable(entry.sql))
            return {};
        return "tpv_" + QByteArray::number(++nextName);
    }

    // The entry of `sql`, made when the session has none; throws when the
    // parameters are not the ones its text asks for.
    Entry &entryFor(PGconn *conn, const QString &sql, qsizetype parameters)
    {
        Entry *entry = find(sql);
        if (!entry) {
            const NumberedSql numbered = numberParameters(sql);
            Entry fresh;
            fresh.sql = sql;
            fresh.text = numbered.text.toUtf8();
            fresh.parameterCount = numbered.parameterCount;
            const QByteArray dropped = add(std::move(fresh));
            if (!dropped.isEmpty())
                PQclear(PQexec(conn, ("DEALLOCATE " + dropped).constData()));  // a failure leaves it to the session's end
            entry = &entries.front();
        }
        if (entry->parameterCount != parameters)
            throw DbError(ErrorKind::Other,
                          QStringLiteral("La orden espera %1 parámetros y recibe %2")
                              .arg(entry->parameterCount)
                              .arg(parameters),
                          {}, sql);
        return *entry;
    }

    Entry *find(const QString &sql)
    {
        // A text held in a shared buffer that a recent look-up kept is that
        // very text: a shared buffer is never written, and the one kept
        // cannot be freed and its address reused. Found so, it is not hashed.
        Reciente &reciente = recientes[(quintptr(sql.constData()) >> 4) % std::size(recientes)];
        if (reciente.entry && reciente.text.isSharedWith(sql) && reciente.text.constData() == sql.constData()
            && reciente.text.size() == sql.size()) {
            entries.splice(entries.begin(), entries, reciente.entry.value());
            return &entries.front();
        }
        const auto it = index.constFind(sql);
        if (it == index.constEnd())
            return nullptr;
        entries.splice(entries.begin(), entries, it.value());
        reciente.text = sql;
        reciente.entry = it.value();
        return &entries.front();
    }

    // Adds an entry; returns the server name of one pushed out, to deallocate.
    QByteArray add(Entry entry)
    {
        QByteArray dropped;
        if (entries.size() >= kPgStatementCacheSize) {
            dropped = entries.back().name;
            for (Reciente &r : recientes)
                if (r.entry && &*r.entry.value() == &entries.back())
                    r = {};
            index.remove(entries.back().sql);
            entries.pop_back();
        }
        entries.push_front(std::move(entry));
        index.insert(entries.front().sql, entries.begin());
        return dropped;
    }

    int prepared() const
    {
        int n = 0;
        for (const Entry &e : entries)
            n += e.name.isEmpty() ? 0 : 1;
        return n;
    }

    void forgetNames()
    {
        for (Entry &e : entries)
            e.forgetName();
    }

    std::list<Entry> entries;
    QHash<QString, std::list<Entry>::iterator> index;
    // Texts looked up lately, by the address of their shared buffer, each
    // held so that its buffer stays theirs.
    struct Reciente {
        QString text;
        std::optional<std::list<Entry>::iterator> entry;
    };
    Reciente recientes[32];
    int nextName = 0;
    TextosDoble textos;

    // Statements run ahead (executeAhead), their values bound, to go with
    // the session's next exchange.
    struct Ahead {
        Ahead(const QString &sql, const QVariantList &params, TextosDoble &textos, const Entry &typed,
              Entry *entry = nullptr, Recordset *into = nullptr)
            : sql(sql), params(params), bound(params, sql, textos, &typed.types), typedAs(typed.name), entry(entry),
              into(into)
        {
        }
        QString sql;
        QVariantList params;
        BoundValues bound;
        QByteArray typedAs;  // the server statement whose parameters' types bound the values
        Entry *entry;  // its entry when just found, for the exchange that follows at once
        Recordset *into;  // where a query run ahead leaves its rows
    };
    std::list<Ahead> ahead;
};

PgConnection::PgConnection(pg_conn *conn)
    : m_conn(conn), m_pingTarget(PgPingTarget::of(conn)), m_cache(std::make_unique<StatementCache>())
{
    PQsetNoticeProcessor(m_conn, discardNotice, nullptr);
}

PgConnection::~PgConnection()
{
    close();
}

bool PgConnection::isOpen() const
{
    return m_conn && PQstatus(m_conn) == CONNECTION_OK;
}

void PgConnection::close()
{
    m_cache = std::make_unique<StatementCache>();
    m_beginHeld = false;
    if (m_conn) {
        PQfinish(m_conn);
        m_conn = nullptr;
    }
}

pg_conn *PgConnection::handle(const QString &sql) const
{
    if (!m_conn)
        throw DbError(ErrorKind::ConnectionLost, QStringLiteral("La conexión con el servidor está cerrada"),
                      {}, sql);
    return m_conn;
}

DbError PgConnection::errorFor(const pg_result *result, const QString &sql) const
{
    if (!result)
        return DbError(kindOf({}, m_conn), messageOf(m_conn), {}, sql);
    const QByteArray state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    QString message = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
    const QString detail = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL));
    if (message.isEmpty())
        message = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
    if (message.isEmpty())
        message = messageOf(m_conn);
    if (!detail.isEmpty())
        message += QStringLiteral(" (%1)").arg(detail);
    return DbError(kindOf(state, m_conn), message, QString::fromLatin1(state), sql);
}

PgResult PgConnection::run(const QString &sql, const QVariantList &params, PgResultShape **shape)
{
    PGconn *conn = handle(sql);
    StatementCache &cache = *m_cache;
    StatementCache::Entry *entry = &cache.entryFor(conn, sql, params.size());
    if (m_beginHeld || !cache.ahead.empty()) {
        // It goes last, with what waits to be sent.
        cache.ahead.emplace_back(sql, params, cache.textos, *entry, entry);
        return runTogether(conn, true, shape);
    }
    if (shape)
        *shape = &entry->shape;
    const BoundValues bound(params, sql, cache.textos, &entry->types);
    if (const QByteArray name = cache.nameDue(*entry); !name.isEmpty()) {
        // Prepared and described in one exchange: the types its parameters
        // took bind the values of its later runs.
        std::vector<PgResult> answers;
        const bool sent = inPipeline(conn, answers, [&] {
            return PQsendPrepare(conn, name.constData(), entry->text.constData(), 0, nullptr) == 1
                   && PQsendDescribePrepared(conn, name.constData()) == 1;
        });
        const pg_result *prepared = answers.empty() ? nullptr : answers.front().get();
        if (!sent || !succeeded(prepared))
            throw errorFor(prepared, sql);
        entry->describedAs(name, answers.size() > 1 ? answers[1].get() : nullptr);
    }
    if (entry->name.isEmpty()) {
        PgResult result(PQexecParams(conn, entry->text.constData(), bound.count(), nullptr, bound.values(),
                                     bound.lengths(), bound.formats(), 0));
        if (!succeeded(result.get()))
            throw errorFor(result.get(), sql);
        return result;
    }

    PgResult result(PQexecPrepared(conn, entry->name.constData(), bound.count(), bound.values(), bound.lengths(),
                                   bound.formats(), 0));
    if (succeeded(result.get()))
        return result;
    const QByteArray state = sqlState(result.get());
    // The server statement no longer fits (a table it reads changed shape) or
    // is gone (DISCARD or DEALLOCATE ran): forget it. Outside a transaction
    // the text runs again unnamed at once; inside one the transaction is
    // already lost, so the error goes up and the next run prepares afresh.
    if (!isStale(state))
        throw errorFor(result.get(), sql);
    const DbError error = errorFor(result.get(), sql);
    const QByteArray stale = entry->name;
    entry->forgetName();
    if (PQtransactionStatus(conn) != PQTRANS_IDLE)
        throw error;
    if (state == "0A000")
        PQclear(PQexec(conn, ("DEALLOCATE " + stale).constData()));
    // Unnamed, the text's parameters may take other types now: values as text.
    const BoundValues texto(params, sql, cache.textos);
    PgResult again(PQexecParams(conn, entry->text.constData(), texto.count(), nullptr, texto.values(), texto.lengths(),
                                texto.formats(), 0));
    if (!succeeded(again.get()))
        throw errorFor(again.get(), sql);
    return again;
}

PgResult PgConnection::runTogether(pg_conn *conn, bool answerLast, PgResultShape **shape, bool commit,
                                   TrasCommit *tras)
{
    StatementCache &cache = *m_cache;
    // Taken off the session first: whatever happens, they are sent once.
    const std::list<StatementCache::Ahead> sent = std::move(cache.ahead);
    cache.ahead.clear();
    struct Envio {
        StatementCache::Entry *entry;
        const BoundValues *bound;
        QByteArray toPrepare;  // named on the server first, now due
        Recordset *into;
    };
    std::vector<Envio> envios;
    envios.reserve(sent.size());
    // Values bound for a server statement other than the one they go to
    // (forgotten since, or prepared now) go as text.
    std::list<BoundValues> enTexto;
    // An entry found just now is still in the cache: the ones looked up
    // here go before it, and never as many as the cache holds.
    const bool entriesHeld = sent.size() < kPgStatementCacheSize;
    for (const StatementCache::Ahead &a : sent)
        envios.push_back(
            {a.entry && entriesHeld ? a.entry : &cache.entryFor(conn, a.sql, a.bound.count()), &a.bound, {}, a.into});
    if (shape && !envios.empty())
        *shape = &envios.back().entry->shape;
    const bool begin = m_beginHeld;
    m_beginHeld = false;
    auto a = sent.cbegin();
    for (Envio &e : envios) {
        e.toPrepare = cache.nameDue(*e.entry);
        if (e.bound->tipados() && (!e.toPrepare.isEmpty() || e.entry->name != a->typedAs))
            e.bound = &enTexto.emplace_back(a->params, a->sql, cache.textos);
        ++a;
    }

    // The statement after the COMMIT goes unnamed, its values as text.
    std::optional<NumberedSql> trasTexto;
    std::optional<BoundValues> trasValores;
    if (commit && tras) {
        // One whose count of values is wrong runs on its own afterwards,
        // which refuses it.
        trasTexto = numberParameters(tras->sql);
        if (trasTexto->parameterCount == tras->params.size())
            trasValores.emplace(tras->params, tras->sql, cache.textos);
    }
    const QByteArray trasUtf8 = trasTexto ? trasTexto->text.toUtf8() : QByteArray();

    // One exchange with the server: BEGIN when held, then each statement
    // (prepared first when it is due), COMMIT when asked and the statement
    // that follows it, then the sync that asks for the answers. A statement
    // that fails makes the server skip the rest, the COMMIT too: the
    // transaction stays open and failed. The one after the COMMIT runs in a
    // transaction of its own, which the sync ends.
    std::vector<PgResult> answers;
    answers.reserve(envios.size() * 3 + 1);
    const bool all = inPipeline(conn, answers, [&] {
        if (begin && PQsendQueryParams(conn, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0) != 1)
            return false;
        for (const Envio &e : envios) {
            const QByteArray &name = e.toPrepare.isEmpty() ? e.entry->name : e.toPrepare;
            if (!e.toPrepare.isEmpty()
                && (PQsendPrepare(conn, name.constData(), e.entry->text.constData(), 0, nullptr) != 1
                    || PQsendDescribePrepared(conn, name.constData()) != 1))
                return false;
            const bool ok = name.isEmpty()
                                ? PQsendQueryParams(conn, e.entry->text.constData(), e.bound->count(), nullptr,
                                                    e.bound->values(), e.bound->lengths(), e.bound->formats(), 0)
                                : PQsendQueryPrepared(conn, name.constData(), e.bound->count(), e.bound->values(),
                                                      e.bound->lengths(), e.bound->formats(), 0);
            if (ok != 1)
                return false;
        }
        if (commit && PQsendQueryParams(conn, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0) != 1)
            return false;
        return !trasValores
               || PQsendQueryParams(conn, trasUtf8.constData(), trasValores->count(), nullptr, trasValores->values(),
                                    trasValores->lengths(), trasValores->formats(), 0)
                      == 1;
    });
    const QString &lastSql = envios.empty() ? QStringLiteral("BEGIN") : envios.back().entry->sql;
    if (!all)
        throw errorFor(nullptr, lastSql);
    // The answers in the order sent; the first that failed is the error
    // (the rest of the exchange was skipped by the server).
    size_t i = 0;
    const auto next = [&]() -> const pg_result * { return i < answers.size() ? answers[i++].get() : nullptr; };
    if (begin) {
        const pg_result *r = next();
        if (!succeeded(r))
            throw errorFor(r, QStringLiteral("BEGIN"));
    }
    for (const Envio &e : envios) {
        if (!e.toPrepare.isEmpty()) {
            const pg_result *r = next();
            if (!succeeded(r))
                throw errorFor(r, e.entry->sql);
            e.entry->describedAs(e.toPrepare, next());
        }
        const pg_result *r = next();
        if (!succeeded(r)) {
            // A server statement gone stale is forgotten; the transaction is
            // lost with it, so the error goes up and the next run prepares afresh.
            if (e.toPrepare.isEmpty() && !e.entry->name.isEmpty() && isStale(sqlState(r)))
                e.entry->forgetName();
            throw errorFor(r, e.entry->sql);
        }
        if (e.into)
            *e.into = toRecordset(r, &e.entry->shape);
    }
    if (commit) {
        const pg_result *r = next();
        if (!succeeded(r))
            throw errorFor(r, QStringLiteral("COMMIT"));
    }
    PgResult respuesta = answerLast && i > 0 ? std::move(answers[i - 1]) : PgResult();
    if (trasValores) {
        const pg_result *r = next();
        if (!succeeded(r))
            tras->fallo(errorFor(r, tras->sql));
    } else if (commit && tras) {
        try {
            execute(tras->sql, tras->params);
        } catch (const DbError &e) {
            tras->fallo(e);
        }
    }
    return respuesta;
}

void PgConnection::sendHeldBegin()
{
    if (m_beginHeld || !m_cache->ahead.empty())
        runTogether(handle(QStringLiteral("BEGIN")), false);
}

void PgConnection::executeAhead(const QString &sql, const QVariantList &params)
{
    // Outside a transaction nothing would carry it: it runs now.
    if (!inTransaction()) {
        execute(sql, params);
        return;
    }
    // Checked now, as a statement run at once is.
    const StatementCache::Entry &entry = m_cache->entryFor(handle(sql), sql, params.size());
    m_cache->ahead.emplace_back(sql, params, m_cache->textos, entry);
}

void PgConnection::queryAhead(const QString &sql, const QVariantList &params, Recordset &into)
{
    if (!inTransaction()) {
        into = query(sql, params);
        return;
    }
    const StatementCache::Entry &entry = m_cache->entryFor(handle(sql), sql, params.size());
    m_cache->ahead.emplace_back(sql, params, m_cache->textos, entry, nullptr, &into);
}

void PgConnection::schemaMayHaveChanged()
{
    // Every prepared statement is planned again on its next run.
    if (!m_conn || m_cache->prepared() == 0)
        return;
    PQclear(PQexec(m_conn, "DEALLOCATE ALL"));
    m_cache->forgetNames();
}

PgResult PgConnection::runPlain(const QString &sql)
{
    PgResult result(PQexec(handle(sql), sql.toUtf8().constData()));
    if (!succeeded(result.get()))
        throw errorFor(result.get(), sql);
    return result;
}

int PgConnection::execute(const QString &sql, const QVariantList &params)
{
    const PgWatchedExchange watched(m_conn, m_exchanges, m_pingTarget);
    const PgResult result = run(sql, params);
    if (changesSchema(sql))
        schemaMayHaveChanged();
    // The count of rows as the server writes it; nothing for a statement
    // that counts none.
    qint64 rows = 0;
    for (const char *p = PQcmdTuples(result.get()); *p >= '0' && *p <= '9' && rows <= INT_MAX; ++p)
        rows = rows * 10 + (*p - '0');
    return rows <= INT_MAX ? int(rows) : 0;
}

Recordset PgConnection::query(const QString &sql, const QVariantList &params)
{
    const PgWatchedExchange watched(m_conn, m_exchanges, m_pingTarget);
    PgResultShape *shape = nullptr;
    const PgResult result = run(sql, params, &shape);
    return toRecordset(result.get(), shape);
}

void PgConnection::streamRows(const QString &sql, const QVariantList &params, const RowSink &sink)
{
    const PgWatchedExchange watched(m_conn, m_exchanges, m_pingTarget);
    // Single-row mode: libpq hands each row as it arrives, so not even the
    // server's text of the whole result is held at once.
    PGconn *conn = handle(sql);
    const NumberedSql numbered = numberParameters(sql);
    if (numbered.parameterCount != params.size())
        throw DbError(ErrorKind::Other,
                      QStringLiteral("La orden espera %1 parámetros y recibe %2")
                          .arg(numbered.parameterCount)
                          .arg(params.size()),
                      {}, sql);
    const BoundValues bound(params, sql, m_cache->textos);
    const QByteArray text = numbered.text.toUtf8();
    sendHeldBegin();
    if (!PQsendQueryParams(conn, text.constData(), bound.count(), nullptr, bound.values(), bound.lengths(),
                           bound.formats(), 0))
        throw errorFor(nullptr, sql);
    PQsetSingleRowMode(conn);

    QStringList columns;
    std::vector<Oid> types;
    // A failure (the server's or the handler's) is kept until every result
    // has been read, so the session is left ready for the next statement.
    std::exception_ptr failure;
    for (;;) {
        const PgResult result(PQgetResult(conn));
        const PGresult *r = result.get();
        if (!r)
            break;
        const ExecStatusType status = PQresultStatus(r);
        if (status != PGRES_SINGLE_TUPLE && status != PGRES_TUPLES_OK) {
            if (!failure)
                failure = std::make_exception_ptr(errorFor(r, sql));
            continue;
        }
        if (failure || PQntuples(r) == 0)
            continue;
        const int columnCount = PQnfields(r);
        if (types.empty() && columnCount > 0) {
            for (int c = 0; c < columnCount; ++c) {
                columns << QString::fromUtf8(PQfname(r, c));
                types.push_back(PQftype(r, c));
            }
        }
        try {
            sink(r, columns, types);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

namespace {

// The text cells of each column, a repeated value held once.
class TextosCompartidos
{
public:
    void resize(size_t columns) { m_columns.resize(columns); }
    const QString &text(const PGresult *r, int row, int c)
    {
        return m_columns[size_t(c)].text(PQgetvalue(r, row, c), PQgetlength(r, row, c));
    }
    bool empty() const { return m_columns.empty(); }

private:
    std::vector<RepeatedText> m_columns;
};

// How a column's cells are read in place, from its type.
enum class Lectura : quint8 {
    Texto,   // the server's text as it is
    Entero,  // a whole number: its text is also the one its value gives
    Real,    // float4, float8, numeric
    SiNo,    // bool
    Otro,    // through fieldValue
};

Lectura lecturaDe(Oid type)
{
    switch (type) {
    case Int2Oid:
    case Int4Oid:
    case Int8Oid: return Lectura::Entero;
    case Float4Oid:
    case Float8Oid:
    case NumericOid: return Lectura::Real;
    case BoolOid: return Lectura::SiNo;
    default: return isPlainText(type) ? Lectura::Texto : Lectura::Otro;
    }
}

// One row of a result read in place; moved along the result's rows.
class LectorPg : public RowReader
{
public:
    LectorPg(const PGresult *r, const std::vector<Oid> &types, TextosCompartidos &textos)
        : m_r(r), m_types(types), m_textos(textos)
    {
        m_lecturas.reserve(types.size());
        for (const Oid type : types)
            m_lecturas.push_back(lecturaDe(type));
    }
    void ponFila(int row) { m_row = row; }
    // A result of one row, as single-row mode hands them.
    void ponResultado(const PGresult *r)
    {
        m_r = r;
        m_row = 0;
    }
    bool isNull(int column) const override { return PQgetisnull(m_r, m_row, column); }
    QString text(int column) const override
    {
        QString out;
        textIfSet(column, out);
        return out;
    }
    double number(int column) const override
    {
        double out = 0;
        numberIfSet(column, out);
        return out;
    }
    bool textIfSet(int column, QString &out) const override
    {
        if (PQgetisnull(m_r, m_row, column))
            return false;
        // A whole number's text from the server is the one its value gives.
        const Lectura lectura = m_lecturas[size_t(column)];
        if (lectura == Lectura::Texto || lectura == Lectura::Entero)
            out = m_textos.text(m_r, m_row, column);
        else
            out = fieldValue(m_r, m_row, column, m_types[size_t(column)]).toString();
        return true;
    }
    bool numberIfSet(int column, double &out) const override
    {
        const char *texto = nullptr;
        if (!celda(column, texto))
            return false;
        switch (m_lecturas[size_t(column)]) {
        case Lectura::Entero: out = double(entero(column, texto)); return true;
        case Lectura::Real:
            if (!pgPlainDecimal(texto, out))
                out = parseDouble(QByteArray::fromRawData(texto, PQgetlength(m_r, m_row, column)));
            return true;
        default: out = value(column).toDouble(); return true;
        }
    }
    bool utf8Cell(int column, QByteArrayView &out) const override
    {
        const Lectura lectura = m_lecturas[size_t(column)];
        if (lectura != Lectura::Texto && lectura != Lectura::Entero)
            return false;
        const char *texto = nullptr;
        if (!celda(column, texto))
            return false;
        // A text cell of the server never holds a NUL: its length is where its NUL is.
        out = QByteArrayView(texto, qsizetype(std::strlen(texto)));
        return true;
    }
    bool flagCell(int column, bool &out) const override
    {
        // The server's yes/no and whole numbers, read as value() gives them.
        const Lectura lectura = m_lecturas[size_t(column)];
        if (lectura != Lectura::SiNo && lectura != Lectura::Entero)
            return false;
        const char *texto = nullptr;
        if (!celda(column, texto))
            return false;
        out = lectura == Lectura::SiNo ? texto[0] == 't' : entero(column, texto) != 0;
        return true;
    }
    QVariant value(int column) const override
    {
        if (m_lecturas[size_t(column)] == Lectura::Texto && !PQgetisnull(m_r, m_row, column))
            return QVariant(m_textos.text(m_r, m_row, column));
        return fieldValue(m_r, m_row, column, m_types[size_t(column)]);
    }

private:
    // The cell's NUL-ended text, or false for a null. libpq gives a null
    // cell an empty text, as it gives an empty one: only an empty text
    // asks whether it is null.
    bool celda(int column, const char *&texto) const
    {
        texto = PQgetvalue(m_r, m_row, column);
        return *texto != '\0' || !PQgetisnull(m_r, m_row, column);
    }

    // A whole-number cell's value from its text.
    qint64 entero(int column, const char *texto) const
    {
        if (qint64 n = 0; pgPlainInteger(texto, n))
            return n;
        return QByteArray::fromRawData(texto, PQgetlength(m_r, m_row, column)).toLongLong();
    }

    const PGresult *m_r;
    const std::vector<Oid> &m_types;
    std::vector<Lectura> m_lecturas;
    TextosCompartidos &m_textos;
    int m_row = 0;
};

} // namespace

void PgConnection::forEachRow(const QString &sql, const QVariantList &params, const RowHandler &handler)
{
    TextosCompartidos textos;
    std::optional<LectorPg> lector;
    Recordset::Row row;
    streamRows(sql, params, [&](const PGresult *r, const QStringList &columns, const std::vector<Oid> &types) {
        if (textos.empty())
            textos.resize(types.size());
        if (!lector)
            lector.emplace(r, types, textos);
        lector->ponResultado(r);
        row.clear();
        for (int c = 0; c < int(types.size()); ++c)
            row.push_back(lector->value(c));
        handler(columns, row);
    });
}

void PgConnection::forEachTypedRow(const QString &sql, const QVariantList &params, const TypedRowHandler &handler)
{
    // One whole result, read in place: libpq in single-row mode makes a
    // result of its own (the columns' descriptions copied) for every row,
    // which costs more than the whole result's text held for the read.
    const PgResult result = run(sql, params);
    const PGresult *r = result.get();
    QStringList columns;
    std::vector<Oid> types;
    columnsOf(r, columns, types);
    TextosCompartidos textos;
    textos.resize(types.size());
    LectorPg lector(r, types, textos);
    const int rowCount = PQntuples(r);
    for (int row = 0; row < rowCount; ++row) {
        lector.ponFila(row);
        handler(columns, lector);
    }
}

void PgConnection::forEachTypedRowRepeated(const QString &sql, int rows, const TypedRowHandler &handler)
{
    const PgWatchedExchange watched(m_conn, m_exchanges, m_pingTarget);
    PGconn *conn = handle(sql);
    sendHeldBegin();
    const QByteArray text = numberParameters(sql).text.toUtf8();
    const auto send = [&] {
        if (!PQsendQueryParams(conn, text.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0))
            throw errorFor(nullptr, sql);
    };
    // The run's result, every answer read so that the session is ready for
    // the next statement.
    const auto receive = [&] {
        PgResult kept;
        std::optional<DbError> failure;
        while (PgResult answer{PQgetResult(conn)}) {
            if (!succeeded(answer.get())) {
                if (!failure)
                    failure = errorFor(answer.get(), sql);
            } else {
                kept = std::move(answer);
            }
        }
        if (failure)
            throw *failure;
        return kept;
    };
    send();
    PgResult result = receive();
    QStringList columns;
    std::vector<Oid> types;
    TextosCompartidos textos;
    for (;;) {
        const PGresult *r = result.get();
        if (types.empty()) {
            columnsOf(r, columns, types);
            textos.resize(types.size());
        }
        const int rowCount = PQntuples(r);
        // The next run goes out before these rows are handed over: the
        // server makes and sends it meanwhile.
        const bool more = rowCount == rows;
        if (more)
            send();
        try {
            LectorPg lector(r, types, textos);
            for (int row = 0; row < rowCount; ++row) {
                lector.ponFila(row);
                handler(columns, lector);
            }
        } catch (...) {
            if (more) {
                try {
                    receive();
                } catch (const DbError &) {
                }
            }
            throw;
        }
        if (!more)
            return;
        // One result held at a time: these rows' text goes before the next arrives.
        result = PgResult();
        result = receive();
    }
}

bool pgForEachTypedRowRepeated(Connection &connection, const QString &sql, int rows, const TypedRowHandler &handler)
{
    auto *own = dynamic_cast<PgConnection *>(&connection);
    if (!own)
        return false;
    own->forEachTypedRowRepeated(sql, rows, handler);
    return true;
}

bool pgForEachRow(Connection &connection, const QString &sql, const QVariantList &params, const RowHandler &handler)
{
    auto *own = dynamic_cast<PgConnection *>(&connection);
    if (!own)
        return false;
    own->forEachRow(sql, params, handler);
    return true;
}

bool pgForEachTypedRow(Connection &connection, const QString &sql, const QVariantList &params,
                       const TypedRowHandler &handler)
{
    auto *own = dynamic_cast<PgConnection *>(&connection);
    if (!own)
        return false;
    own->forEachTypedRow(sql, params, handler);
    return true;
}

void PgConnection::executeScript(const QString &sql)
{
    const PgWatchedExchange watched(m_conn, m_exchanges, m_pingTarget);
    sendHeldBegin();
    runPlain(sql);
    schemaMayHaveChanged();
}

void PgConnection::prepare(const QString &sql)
{
    const PgWatchedExchange watched(m_conn, m_exchanges, m_pingTarget);
    PGconn *conn = handle(sql);
    const NumberedSql numbered = numberParameters(sql);
    const PgResult result(PQprepare(conn, "", numbered.text.toUtf8().constData(), 0, nullptr));
    if (!succeeded(result.get()))
        throw errorFor(result.get(), sql);
}

bool PgConnection::tableExists(const QString &table)
{
    const Recordset rs = query(QStringLiteral("SELECT 1 FROM information_schema.tables "
                                              "WHERE table_schema = current_schema() "
                                              "AND lower(table_name) = lower(?::text)"),
                               {table});
    return rs.recordCount() > 0;
}

QStringList PgConnection::columnNames(const QString &table)
{
    const Recordset rs = query(QStringLiteral("SELECT column_name::text FROM information_schema.columns "
                                              "WHERE table_schema = current_schema() "
                                              "AND lower(table_name) = lower(?::text) "
                                              "ORDER BY ordinal_position"),
                               {table});
    QStringList names;
    for (int i = 0; i < rs.recordCount(); ++i)
        names << rs.row(i).at(0).toString();
    return names;
}

QString PgConnection::quoteIdentifier(const QString &name) const
{
    const QByteArray utf8 = name.toUtf8();
    char *quoted = PQescapeIdentifier(handle({}), utf8.constData(), size_t(utf8.size()));
    if (!quoted)
        throw DbError(ErrorKind::Other, messageOf(m_conn));
    const QString out = QString::fromUtf8(quoted);
    PQfreemem(quoted);
    return out;
}

void PgConnection::beginNative()
{
    // Held until the transaction's first statement, which takes it along:
    // a transaction costs no exchange with the server of its own.
    handle(QStringLiteral("BEGIN"));
    m_beginHeld = true;
}

void PgConnection::commitNative()
{
    commitWith(nullptr);
}

void PgConnection::commitNativeThen(std::vector<TrasCommit> &tras)
{
    // The first goes in the commit's exchange; any other, each on its own.
    commitWith(tras.empty() ? nullptr : &tras.front());
    for (size_t i = 1; i < tras.size(); ++i) {
        try {
            execute(tras[i].sql, tras[i].params);
        } catch (const DbError &e) {
            tras[i].fallo(e);
        }
    }
}

void PgConnection::commitWith(TrasCommit *tras)
{
    const PgWatchedExchange watched(m_conn, m_exchanges, m_pingTarget);
    // Nothing was sent: there is nothing to commit.
    if (m_beginHeld && m_cache->ahead.empty()) {
        m_beginHeld = false;
        if (tras) {
            try {
                execute(tras->sql, tras->params);
            } catch (const DbError &e) {
                tras->fallo(e);
            }
        }
        return;
    }
    // A transaction already failed answers COMMIT with ROLLBACK: nothing
    // may follow it in the exchange.
    if (tras && PQtransactionStatus(handle(QStringLiteral("COMMIT"))) == PQTRANS_INERROR)
        tras = nullptr;
    const QString sql = QStringLiteral("COMMIT");
    PgResult result;
    try {
        // What was run ahead goes with the COMMIT, in one exchange.
        result = m_cache->ahead.empty() && !tras ? runPlain(sql)
                                                 : runTogether(handle(sql), true, nullptr, true, tras);
    } catch (const DbError &) {
        // A statement run ahead failed and the COMMIT was skipped: the
        // transaction is lost, and the session is left outside it as after
        // any failed commit.
        const PGTransactionStatusType estado = m_conn ? PQtransactionStatus(m_conn) : PQTRANS_UNKNOWN;
        if (estado == PQTRANS_INERROR || estado == PQTRANS_INTRANS) {
            try {
                runPlain(QStringLiteral("ROLLBACK"));
            } catch (const DbError &) {
            }
        }
        throw;
    }
    // After a failed statement the server answers COMMIT with ROLLBACK
    // instead of an error; a lost write must not pass for a saved one.
    if (qstrcmp(PQcmdStatus(result.get()), "ROLLBACK") == 0)
        throw DbError(ErrorKind::Other,
                      QStringLiteral("La transacción se ha deshecho porque falló una de sus órdenes"),
                      QStringLiteral("25P02"), sql);
}

void PgConnection::rollbackNative()
{
    const PgWatchedExchange watched(m_conn, m_exchanges, m_pingTarget);
    // What was run ahead goes with the transaction, unsent.
    m_cache->ahead.clear();
    if (m_beginHeld) {
        m_beginHeld = false;
        return;
    }
    runPlain(QStringLiteral("ROLLBACK"));
}

std::unique_ptr<Connection> openPostgres(const ConnectionString &cs)
{
    const QMap<QString, QString> params = cs.libpqParams();
    std::vector<QByteArray> storage;
    storage.reserve(params.size() * 2);
    std::vector<const char *> keywords, values;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        storage.push_back(it.key().toUtf8());
        keywords.push_back(storage.back().constData());
        storage.push_back(it.value().toUtf8());
        values.push_back(storage.back().constData());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);

    PGconn *raw = PQconnectdbParams(keywords.data(), values.data(), 0);
    if (!raw)
        throw DbError(ErrorKind::ConnectionLost, QStringLiteral("Sin memoria para abrir la conexión"));
    if (PQstatus(raw) != CONNECTION_OK) {
        // libpq's text names host, port, user and database, never the password
        const QString message = messageOf(raw);
        PQfinish(raw);
        throw DbError(ErrorKind::ConnectionLost,
                      QStringLiteral("No se puede conectar con el servidor: %1").arg(message));
    }
    auto conn = std::make_unique<PgConnection>(raw);
    if (PQsetClientEncoding(raw, "UTF8") != 0)
        throw DbError(ErrorKind::ConnectionLost, messageOf(raw));
    conn->executeScript(QStringLiteral("SET DateStyle = 'ISO, DMY'"));
    // timestamptz values then read and write as the till's wall-clock time
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    if (!zone.isEmpty()) {
        try {
            conn->query(QStringLiteral("SELECT set_config('TimeZone', ?, false)"), {QString::fromUtf8(zone)});
        } catch (const DbError &e) {
            if (e.kind() == ErrorKind::ConnectionLost)
                throw;
            // a zone name the server does not know: keep the server's
        }
    }
    return conn;
}

void ensureCitext(Connection &conn)
{
    if (conn.engine() == Engine::PostgreSQL)
        conn.executeScript(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
}

namespace {

void runOnAdmin(const ConnectionString &admin, const QString &format, const QString &name)
{
    auto conn = openPostgres(admin);
    auto &pg = static_cast<PgConnection &>(*conn);
    pg.executeScript(format.arg(pg.quoteIdentifier(name)));
}

} // namespace

void createDatabase(const ConnectionString &admin, const QString &name)
{
    runOnAdmin(admin, QStringLiteral("CREATE DATABASE %1"), name);
}

void dropDatabase(const ConnectionString &admin, const QString &name)
{
    runOnAdmin(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)"), name);
}

} // namespace tpv::db
