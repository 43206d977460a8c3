#include "platform/filas_consulta.h"

#include "platform/db_error.h"

#include <QAnyStringView>
#include <algorithm>

namespace tpv::db {

int ColumnsByName::operator()(const QString &name) const
{
    const int i = m_columns->find(name);
    if (i < 0)
        throw DbError(ErrorKind::Other, QStringLiteral("No existe el campo %1").arg(name));
    return i;
}

namespace {

// A text of ASCII and two-byte sequences (accented Latin letters) decoded
// into `units` (room for `size` of them), as QString::fromUtf8 decodes it:
// the units written, or -1 for any other text, which is left to it.
qsizetype decodeShortUtf8(const char *utf8, qsizetype size, char16_t *units)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const uchar c = uchar(utf8[i]);
        if (c < 0x80) {
            units[n++] = c;
        } else if (c >= 0xC2 && c <= 0xDF && i + 1 < size && (uchar(utf8[i + 1]) & 0xC0) == 0x80) {
            units[n++] = char16_t(((c & 0x1F) << 6) | (uchar(utf8[i + 1]) & 0x3F));
            ++i;
        } else {
            return -1;
        }
    }
    return n;
}

bool fromShortUtf8(const char *utf8, qsizetype size, QString &out)
{
    QString text(size, Qt::Uninitialized);
    const qsizetype n = decodeShortUtf8(utf8, size, reinterpret_cast<char16_t *>(text.data()));
    if (n < 0)
        return false;
    text.truncate(n);
    out = std::move(text);
    return true;
}

bool isAscii(const char *utf8, qsizetype size)
{
    return std::all_of(utf8, utf8 + size, [](char c) { return uchar(c) < 0x80; });
}

QString decode(const char *utf8, qsizetype size, bool ascii)
{
    if (ascii)
        return QString::fromLatin1(utf8, size);
    QString text;
    if (!fromShortUtf8(utf8, size, text))
        text = QString::fromUtf8(utf8, size);
    return text;
}

} // namespace

QString textFromUtf8(QByteArrayView utf8)
{
    const char *p = utf8.data() ? utf8.data() : "";
    return decode(p, utf8.size(), isAscii(p, utf8.size()));
}

void textsFromUtf8(const QByteArrayView *utf8, QString *const *out, int count)
{
    bool left[8] = {};  // texts the block does not hold, decoded on their own
    const int inBlock = std::min(count, int(std::size(left)));
    // Each text and its ending NUL: a byte never decodes to more than one unit.
    qsizetype room = 0;
    for (int i = 0; i < inBlock; ++i)
        room += utf8[i].size() + 1;
    auto [block, units] = QTypedArrayData<char16_t>::allocate(room);
    bool adopted = false;  // the block's first reference, taken by its first string
    char16_t *at = units;
    for (int i = 0; i < inBlock; ++i) {
        const qsizetype n = block ? decodeShortUtf8(utf8[i].data(), utf8[i].size(), at) : -1;
        if (n < 0) {
            left[i] = true;
            continue;
        }
        at[n] = 0;
        if (adopted)
            block->ref();
        adopted = true;
        *out[i] = QString(QString::DataPointer(block, at, n));
        at += n + 1;
    }
    if (block && !adopted)
        QTypedArrayData<char16_t>::deallocate(block);
    for (int i = 0; i < count; ++i)
        if (i >= inBlock || left[i])
            *out[i] = textFromUtf8(utf8[i]);
}

bool sameTextDecoded(const QString &text, QByteArrayView utf8)
{
    return QAnyStringView::equal(text, QUtf8StringView(utf8.data(), utf8.size()));
}

const QString &RepeatedText::text(const char *utf8, qsizetype size)
{
    if (!m_haveLast || !sameAsLast(utf8, size)) {
        m_lastAscii = isAscii(utf8, size);
        m_last = decode(utf8, size, m_lastAscii);
        m_haveLast = true;
    }
    return m_last;
}

// An ASCII text is compared byte by unit: a byte of a longer sequence never
// equals an ASCII unit, and an equal text has as many bytes as units.
bool RepeatedText::sameAsLast(const char *utf8, qsizetype size) const
{
    if (!m_lastAscii)
        return QAnyStringView::equal(m_last, QUtf8StringView(utf8, size));
    if (size != m_last.size())
        return false;
    const auto *units = reinterpret_cast<const char16_t *>(m_last.constData());
    for (qsizetype i = 0; i < size; ++i)
        if (char16_t(uchar(utf8[i])) != units[i])
            return false;
    return true;
}

void forEachRow(Connection &connection, const QString &sql, const QVariantList &params, const RowHandler &handler)
{
    if (sqliteForEachRow(connection, sql, params, handler) || pgForEachRow(connection, sql, params, handler))
        return;
    const Recordset rs = connection.query(sql, params);
    const QStringList columns = rs.columns();
    for (int i = 0; i < rs.recordCount(); ++i)
        handler(columns, rs.row(i));
}

void forEachTypedRow(Connection &connection, const QString &sql, const QVariantList &params,
                     const TypedRowHandler &handler)
{
    if (sqliteForEachTypedRow(connection, sql, params, handler) || pgForEachTypedRow(connection, sql, params, handler))
        return;
    forEachRow(connection, sql, params, [&](const QStringList &columns, const Recordset::Row &row) {
        handler(columns, ValuesRowReader(row));
    });
}

void forEachTypedRowRepeated(Connection &connection, const QString &sql, int rows, const TypedRowHandler &handler)
{
    if (pgForEachTypedRowRepeated(connection, sql, rows, handler))
        return;
    for (;;) {
        int read = 0;
        forEachTypedRow(connection, sql, {}, [&](const QStringList &columns, const RowReader &row) {
            ++read;
            handler(columns, row);
        });
        if (read != rows)
            return;
    }
}

} // namespace tpv::db
