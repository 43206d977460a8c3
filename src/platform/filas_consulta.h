#pragma once

#include "platform/connection.h"
#include "platform/recordset.h"

#include <QStringList>
#include <QVariantList>
#include <functional>

namespace tpv::db {

// One row of a result read in place: each cell is taken in the type its
// reader asks for. text() and number() convert the cell the same way as
// value() followed by QVariant's own conversion, so a caller may use either.
class RowReader
{
public:
    virtual ~RowReader() = default;
    virtual bool isNull(int column) const = 0;
    virtual QString text(int column) const = 0;
    virtual double number(int column) const = 0;
    virtual QVariant value(int column) const = 0;
    // The cell as text() or number() give it, or false (out untouched) when
    // it is null: one call per cell for a reader that reads most of them.
    virtual bool textIfSet(int column, QString &out) const
    {
        if (isNull(column))
            return false;
        out = text(column);
        return true;
    }
    virtual bool numberIfSet(int column, double &out) const
    {
        if (isNull(column))
            return false;
        out = number(column);
        return true;
    }
    // The cell when the engine holds it as a whole number, or false (out
    // untouched) for a null or any other cell, which value() then reads.
    virtual bool integerCell(int column, qint64 &out) const
    {
        Q_UNUSED(column);
        Q_UNUSED(out);
        return false;
    }
    // The cell as a yes/no when the engine holds it as a whole number (yes
    // when not 0) or as the server's own yes/no, or false (out untouched)
    // for a null or any other cell, which value() then reads.
    virtual bool flagCell(int column, bool &out) const
    {
        qint64 n = 0;
        if (!integerCell(column, n))
            return false;
        out = n != 0;
        return true;
    }
    // The cell's UTF-8 bytes when text() gives exactly them decoded (a plain
    // text cell, or the server's text of a whole number), valid until the
    // reader moves on; false (out untouched) for a null or any other cell,
    // which textIfSet() then reads.
    virtual bool utf8Cell(int column, QByteArrayView &out) const
    {
        Q_UNUSED(column);
        Q_UNUSED(out);
        return false;
    }
};

// A cell's UTF-8 text as the readers decode it into a string.
QString textFromUtf8(QByteArrayView utf8);
// UTF-8 texts decoded as textFromUtf8 decodes each, into `out`: of the
// first eight, those of ASCII and accented Latin letters held in one block
// that their strings share (one allocation for them all, freed with the
// last of them).
// Such strings are as any others, but isSharedWith() holds between them
// though their texts differ.
void textsFromUtf8(const QByteArrayView *utf8, QString *const *out, int count);
// Whether the string holds exactly that UTF-8 text, as sameText() below
// but for any text.
bool sameTextDecoded(const QString &text, QByteArrayView utf8);

// Whether the string holds exactly that UTF-8 text. ASCII and two-byte
// sequences (accented Latin letters) are compared in place, so a
// difference there is found at once; anything else is decoded.
inline bool sameText(const QString &text, QByteArrayView utf8)
{
    const auto *units = reinterpret_cast<const char16_t *>(text.constData());
    const auto *bytes = reinterpret_cast<const uchar *>(utf8.data());
    const qsizetype n = text.size(), m = utf8.size();
    // A byte never decodes to more than one unit.
    if (m < n)
        return false;
    if (m == n) {
        // As many bytes as units: equal only as ASCII (or through bytes
        // that are no text, which are decoded).
        for (qsizetype k = 0; k < n; ++k) {
            if (bytes[k] >= 0x80)
                return sameTextDecoded(text, utf8);
            if (units[k] != bytes[k])
                return false;
        }
        return true;
    }
    qsizetype i = 0, j = 0;
    while (i < n && j < m) {
        const uchar c = bytes[j];
        if (c < 0x80) {
            if (units[i] != c)
                return false;
            ++j;
        } else if (c >= 0xC2 && c <= 0xDF && j + 1 < m && (bytes[j + 1] & 0xC0) == 0x80) {
            if (units[i] != char16_t(((c & 0x1F) << 6) | (bytes[j + 1] & 0x3F)))
                return false;
            j += 2;
        } else {
            return sameTextDecoded(text, utf8);
        }
        ++i;
    }
    return i == n && j == m;
}

// A row of generic values seen as a reader.
class ValuesRowReader : public RowReader
{
public:
    explicit ValuesRowReader(const std::vector<QVariant> &row) : m_row(row) {}
    bool isNull(int column) const override { return m_row[size_t(column)].isNull(); }
    QString text(int column) const override { return m_row[size_t(column)].toString(); }
    double number(int column) const override { return m_row[size_t(column)].toDouble(); }
    QVariant value(int column) const override { return m_row[size_t(column)]; }

private:
    const std::vector<QVariant> &m_row;
};

// The text cells of one result column as strings: a cell equal to the one
// above it shares that one's string, so repeated values (codes, flags,
// empty texts) are converted and held once.
class RepeatedText
{
public:
    // The UTF-8 text of `size` bytes at `utf8` (not null).
    const QString &text(const char *utf8, qsizetype size);

private:
    bool sameAsLast(const char *utf8, qsizetype size) const;

    QString m_last;
    bool m_haveLast = false;
    bool m_lastAscii = false;
};

// A result's columns found by name as a Recordset finds them (any letter
// case, the first of two equal names), for a reader of its rows one at a
// time.
class ColumnsByName
{
public:
    explicit ColumnsByName(const QStringList &names) : m_columns(Recordset::makeColumns(names)) {}
    // The 0-based column of that name; throws DbError as a read by name
    // does when the result has none.
    int operator()(const QString &name) const;

private:
    std::shared_ptr<const Recordset::Columns> m_columns;
};

// A cell as Recordset::yes() reads it: a whole number or the server's
// yes/no as it is held, anything else through its value.
inline bool yesCell(const RowReader &row, int column)
{
    bool b = false;
    return row.flagCell(column, b) ? b : Recordset::yesValue(row.value(column));
}

// Receives each row of a result as a reader, with the result's column names.
using TypedRowHandler = std::function<void(const QStringList &columns, const RowReader &row)>;

// Runs a query and hands its rows one at a time to `handler` as readers:
// for a caller that keeps its own typed copy of many rows. The desktop
// engine steps the rows; the server's whole result (its text only, no
// values) is held while its rows are read. On any other session than the
// engines' own the rows are read as forEachRow gives them. Throws DbError.
void forEachTypedRow(Connection &connection, const QString &sql, const QVariantList &params,
                     const TypedRowHandler &handler);

// Runs `sql` (without parameters: a FETCH of a cursor) again and again while
// a run brings `rows` rows, handing every row to `handler` in order, as
// forEachTypedRow would for each run. On the server the next run is sent
// before the rows of the one before are handed over, so that the server
// makes and sends it while they are handled. Throws DbError.
void forEachTypedRowRepeated(Connection &connection, const QString &sql, int rows, const TypedRowHandler &handler);

// Receives each row of a result with the result's column names.
using RowHandler = std::function<void(const QStringList &columns, const Recordset::Row &row)>;

// Runs a query and hands its rows to `handler` one at a time, so that a
// caller keeping its own typed copy never holds the whole result as values.
// On the engines' own sessions the rows are converted one by one; any other
// session (a wrapper) gives its whole result first. Throws DbError.
void forEachRow(Connection &connection, const QString &sql, const QVariantList &params, const RowHandler &handler);

// The engines' own implementations; false, with nothing run, when the
// session is not of that engine's own class.
bool sqliteForEachRow(Connection &connection, const QString &sql, const QVariantList &params,
                      const RowHandler &handler);
bool pgForEachRow(Connection &connection, const QString &sql, const QVariantList &params, const RowHandler &handler);
bool sqliteForEachTypedRow(Connection &connection, const QString &sql, const QVariantList &params,
                           const TypedRowHandler &handler);
bool pgForEachTypedRow(Connection &connection, const QString &sql, const QVariantList &params,
                       const TypedRowHandler &handler);
bool pgForEachTypedRowRepeated(Connection &connection, const QString &sql, int rows, const TypedRowHandler &handler);

} // namespace tpv::db
