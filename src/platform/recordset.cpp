/*
 * Keeps a table of QVariant rows in memory and reads it through a cursor, m_pos. Column names are
 * folded and hashed once into a Columns table; a read by name goes through Columns::find() to get
 * an index, and the cell readers all end in at(), which checks that the set is open, that the
 * cursor is on a row and that the column exists. Those readers throw DbError when a check fails,
 * while hasField() and columnIndex() only answer. A set without m_data is closed: it counts zero
 * rows and columns, and the cursor can still be moved.
 */
#include "platform/recordset.h"

#include "platform/db_error.h"
#include "platform/lower_key.h"

#include <algorithm>
#include <cstring>

namespace tpv::db {

namespace {

constexpr quint32 kHashStart = 2166136261u;

// One FNV-1a step, taken over a whole UTF-16 unit rather than a byte. makeColumns() and find()
// must both hash through it, or stored names would not be found.
quint32 hashStep(quint32 hash, char16_t unit)
{
    return (hash ^ unit) * 16777619u;
}

} // namespace

std::shared_ptr<const Recordset::Columns> Recordset::makeColumns(QStringList names)
{
    auto columns = std::make_shared<Columns>();
    columns->names = std::move(names);
    const int count = int(columns->names.size());
    // A power of two, so that size - 1 serves as the mask, and at least twice the count: 5 columns
    // give 16 slots. At least half the slots stay empty, which is what ends the probing loops here
    // and in find() for a name that is not held.
    size_t size = 8;
    while (size < size_t(count) * 2)
        size *= 2;
    columns->buckets.assign(size, -1);
    columns->lower.reserve(size_t(count));
    columns->hashes.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        QString key = lowerName(columns->names.at(i));
        quint32 hash = kHashStart;
        for (const QChar c : key)
            hash = hashStep(hash, c.unicode());
        // The first of two equal names wins, as in ADO.
        for (size_t slot = hash & (size - 1);; slot = (slot + 1) & (size - 1)) {
            const int held = columns->buckets[slot];
            if (held < 0) {
                columns->buckets[slot] = i;
                break;
            }
            if (columns->hashes[size_t(held)] == hash && columns->lower[size_t(held)] == key)
                break;
        }
        // A repeated name gets no bucket but still takes its place here, so that lower and hashes
        // keep the same indexes as names.
        columns->lower.push_back(std::move(key));
        columns->hashes.push_back(hash);
    }
    return columns;
}

// Gives the column's index, or -1 for an unknown name. It first tries the column last found for a
// string at this same address, then falls back to the hash table.
int Recordset::Columns::find(const QString &name) const
{
    const qsizetype n = name.size();
    const QChar *c = name.constData();
    // Whether column `column` is the one of that name, letters folded as
    // lowerName() folds them; four plain ASCII units at a time, their
    // capitals folded together.
    const auto esLaColumna = [&](int column) {
        const QString &key = lower[size_t(column)];
        if (key.size() != n)
            return false;
        const QChar *k = key.constData();
        qsizetype i = 0;
        for (; i + 4 <= n; i += 4) {
            quint64 a, b;
            std::memcpy(&a, c + i, sizeof a);
            std::memcpy(&b, k + i, sizeof b);
            if ((a & 0xFF80FF80FF80FF80ULL) != 0)
                break;
            // Bit 7 of each unit from 'A' to 'Z'; bit 5 makes it small.
            const quint64 capitales = (a + 0x003F003F003F003FULL) & ~(a + 0x0025002500250025ULL) & 0x0080008000800080ULL;
            // 'Z' is 0x5A: plus 0x3F it has bit 7 set, plus 0x25 it is 0x7F and has not, so it is
            // marked, and 0x80 >> 2 adds the 0x20 that makes it 'z'. '[' (0x5B) reaches 0x80 in
            // the second sum and is left alone.
            if ((a | capitales >> 2) != b)
                return false;
        }
        for (; i < n; ++i)
            if (c[i] != k[i] && LowerKey::lower(c[i]) != k[i])
                return false;
        return true;
    };
    // Each entry packs the text's address above 16 bits of column + 1, so 0 means empty. Both
    // halves travel in one atomic word, so relaxed order is enough: a thread sees a whole entry or
    // another whole one, and an overwritten entry only costs a hash lookup.
    const quint64 direccion = quint64(quintptr(c));
    std::atomic<quint64> &reciente = recientes[(direccion * 0x9E3779B97F4A7C15ULL) >> (64 - kBitsRecientes)];
    const quint64 visto = reciente.load(std::memory_order_relaxed);
    if (visto != 0 && visto >> 16 == direccion) {
        const int column = int(visto & 0xFFFF) - 1;
        // The same address may by now hold another text, or the same one changed, so the name is
        // compared again before the entry is believed.
        if (size_t(column) < lower.size() && esLaColumna(column))
            return column;
    }
    // The name folded as lowerName() folds it, a character at a time.
    quint32 hash = kHashStart;
    for (qsizetype k = 0; k < n; ++k)
        hash = hashStep(hash, LowerKey::lower(c[k]).unicode());
    const size_t mask = buckets.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const int column = buckets[slot];
        if (column < 0)
            return -1;
        if (hashes[size_t(column)] != hash || !esLaColumna(column))
            continue;
        // Only what fits the packing is remembered: an address within 48 bits and a column + 1
        // within 16.
        if (direccion >> 48 == 0 && column < 0xFFFF)
            reciente.store(direccion << 16 | quint64(column + 1), std::memory_order_relaxed);
        return column;
    }
}

Recordset::Recordset(QStringList columns, std::vector<Row> rows)
    : Recordset(makeColumns(std::move(columns)), std::move(rows))
{
}

// Each row needs a cell for every column, since at() checks the index against the column count and
// not against the row's own size.
Recordset::Recordset(std::shared_ptr<const Columns> columns, std::vector<Row> rows)
{
    auto data = std::make_shared<Data>();
    data->columns = std::move(columns);
    data->rows = std::move(rows);
    m_data = std::move(data);
    m_pos = 0;
}

void Recordset::close()
{
    m_data.reset();
    m_pos = 0;
}

int Recordset::recordCount() const
{
    return m_data ? int(m_data->rows.size()) : 0;
}

// An empty or closed set is at EOF and BOF at once, so a loop on !eof() does not run.
bool Recordset::eof() const
{
    return !m_data || m_pos >= recordCount();
}

bool Recordset::bof() const
{
    return !m_data || m_pos < 0 || recordCount() == 0;
}

void Recordset::moveFirst() { m_pos = 0; }

// The cursor ranges from -1 (BOF) to recordCount() (EOF) and stops there: with 3 rows, further
// calls at 3 leave it at 3.
void Recordset::moveNext()
{
    if (m_pos < recordCount())
        ++m_pos;
}

void Recordset::movePrevious()
{
    if (m_pos >= 0)
        --m_pos;
}

// With no rows this gives 0, which is still EOF.
void Recordset::moveLast() { m_pos = std::max(0, recordCount() - 1); }

void Recordset::setPosition(int pos) { m_pos = std::clamp(pos, -1, recordCount()); }

int Recordset::fieldCount() const { return m_data ? int(m_data->columns->names.size()) : 0; }

QStringList Recordset::columns() const { return m_data ? m_data->columns->names : QStringList(); }

bool Recordset::hasField(const QString &name) const
{
    return m_data && m_data->columns->find(name) >= 0;
}

int Recordset::columnIndex(const QString &name) const
{
    return m_data ? m_data->columns->find(name) : -1;
}

int Recordset::column(const QString &name) const
{
    if (!m_data)
        throw DbError(ErrorKind::Other, QStringLiteral("El recordset está cerrado"));
    const int i = columnIndex(name);
    if (i < 0)
        throw DbError(ErrorKind::Other, QStringLiteral("No existe el campo %1").arg(name));
    return i;
}

QVariant Recordset::value(int col) const { return at(col); }

// The reference points into the stored rows, so it must not outlive them; value() hands out a
// copy.
const QVariant &Recordset::at(int col) const
{
    if (!m_data)
        throw DbError(ErrorKind::Other, QStringLiteral("El recordset está cerrado"));
    if (m_pos < 0 || m_pos >= recordCount())
        throw DbError(ErrorKind::Other, QStringLiteral("No hay registro actual (BOF o EOF)"));
    if (col < 0 || col >= fieldCount())
        throw DbError(ErrorKind::Other, QStringLiteral("No existe el campo %1").arg(col));
    return m_data->rows[size_t(m_pos)][size_t(col)];
}

QVariant Recordset::value(const QString &name) const { return value(column(name)); }

QString Recordset::text(const QString &name) const { return text(column(name)); }

double Recordset::number(const QString &name) const { return number(column(name)); }

namespace {

// The cell's value of type T when it holds one that is not null.
template<class T>
const T *held(const QVariant &v, QMetaType::Type type)
{
    // Reads the variant's storage in place, with no conversion or copy. The type must match
    // exactly and T must be the C++ type of that id; an int cell, for one, gives nullptr and takes
    // the caller's slower way.
    const QVariant::Private &d = v.data_ptr();
    return !d.is_null && d.typeId() == type ? static_cast<const T *>(d.storage()) : nullptr;
}

} // namespace

// A text or a number cell is read as it is held; any other kind goes
// through QVariant's conversion.
QString Recordset::text(int col) const
{
    const QVariant &v = at(col);
    if (const QString *s = held<QString>(v, QMetaType::QString))
        return *s;
    if (v.isNull())
        return QString();
    return v.toString();
}

double Recordset::number(int col) const
{
    const QVariant &v = at(col);
    if (const double *d = held<double>(v, QMetaType::Double))
        return *d;
    if (const qlonglong *n = held<qlonglong>(v, QMetaType::LongLong))
        return double(*n);
    // A null cell counts as zero here, as it does in integer(); isNull() tells the two apart.
    if (v.isNull())
        return 0.0;
    return v.toDouble();
}

qlonglong Recordset::integer(const QString &name) const
{
    const QVariant v = value(name);
    return v.isNull() ? 0 : v.toLongLong();
}

bool Recordset::yes(const QString &name) const { return yes(column(name)); }

bool Recordset::yes(int col) const { return yesValue(at(col)); }

bool Recordset::yesValue(const QVariant &v)
{
    if (const qlonglong *n = held<qlonglong>(v, QMetaType::LongLong))
        return *n != 0;
    if (const double *d = held<double>(v, QMetaType::Double))
        return *d != 0.0;
    if (v.isNull())
        return false;
    // Text is judged by its words, not its numeric value: " No " is false once trimmed and
    // lowered, but "0.0" is true although the number 0.0 is false.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        return !(s.isEmpty() || s == QLatin1String("0") || s == QLatin1String("false")
                 || s == QLatin1String("f") || s == QLatin1String("no"));
    }
    return v.toDouble() != 0.0;
}

bool Recordset::isNull(const QString &name) const { return at(column(name)).isNull(); }

bool Recordset::isNull(int col) const { return at(col).isNull(); }

// Reads by index without using or moving the cursor.
const Recordset::Row &Recordset::row(int index) const
{
    if (!m_data || index < 0 || index >= recordCount())
        throw DbError(ErrorKind::Other, QStringLiteral("Fila %1 fuera de rango").arg(index));
    return m_data->rows[size_t(index)];
}

} // namespace tpv::db
