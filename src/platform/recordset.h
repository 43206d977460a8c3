#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <memory>
#include <vector>

namespace tpv::db {

// A whole query result held in memory, as a client-side cursor: the row
// count is known as soon as it arrives and the cursor moves freely.
//
// Values are typed QVariants: invalid (null), qlonglong, double, QString,
// QDate, QTime, QDateTime, bool or QByteArray. Yes/no columns read back as
// integers (1 on PostgreSQL, -1 on SQLite); use toBool(), which takes any
// non-zero value as yes.
//
// Copies share the rows but keep their own cursor (an ADO clone).
class Recordset
{
public:
    using Row = std::vector<QVariant>;

    // A result's column names and their index by name, any letter case
    // (the first of two equal names wins). Made once for a statement's
    // results and shared by them all; never changed once made.
    struct Columns {
        QStringList names;
        // The 0-based column of that name, any letter case; -1 when none.
        int find(const QString &name) const;

        // Each column's name in lower case and its hash; the columns by that
        // hash (open addressing, -1 for a free slot), the first of two equal
        // names only.
        std::vector<QString> lower;
        std::vector<quint32> hashes;
        std::vector<int> buckets;
        // Names looked up lately, by the address of their characters (a
        // program reads its columns by the same literals again and again):
        // address << 16 | column + 1, 0 for none. A name found here is still
        // checked against the column's own, so a reused address costs only
        // the full look-up.
        static constexpr int kBitsRecientes = 5;
        mutable std::atomic<quint64> recientes[1 << kBitsRecientes] = {};
    };
    static std::shared_ptr<const Columns> makeColumns(QStringList names);

    Recordset() = default;  // closed
    Recordset(QStringList columns, std::vector<Row> rows);
    Recordset(std::shared_ptr<const Columns> columns, std::vector<Row> rows);

    bool isOpen() const { return m_data != nullptr; }
    int state() const { return isOpen() ? 1 : 0; }  // 0 closed, 1 open
    void close();

    int recordCount() const;
    bool eof() const;
    bool bof() const;
    bool isEmpty() const { return recordCount() == 0; }

    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();
    // 0-based position of the cursor; equals recordCount() past the end, -1 before the start.
    int position() const { return m_pos; }
    void setPosition(int pos);

    int fieldCount() const;
    QStringList columns() const;
    bool hasField(const QString &name) const;
    // 0-based column of that name, any letter case; -1 when the result has
    // none (or is closed).
    int columnIndex(const QString &name) const;
    // The same, throwing DbError as a read by name does when the result has
    // no such column (or is closed).
    int column(const QString &name) const;

    // Field of the current row by name, any letter case. Throws DbError when
    // the name is unknown or there is no current row.
    QVariant value(const QString &name) const;
    QVariant value(int column) const;
    QVariant operator[](const QString &name) const { return value(name); }

    // Convenience readers with the neutral value for null.
    QString text(const QString &name) const;
    double number(const QString &name) const;
    qlonglong integer(const QString &name) const;
    bool yes(const QString &name) const;
    bool isNull(const QString &name) const;
    // The same by 0-based column, for a reader that finds its columns once
    // (columnIndex()).
    QString text(int column) const;
    double number(int column) const;
    bool yes(int column) const;
    bool isNull(int column) const;
    // A value as yes() reads it: a null is no, a text is yes unless empty,
    // "0", "false", "f" or "no" (any case, spaces aside), anything else when
    // not 0.
    static bool yesValue(const QVariant &value);

    // All values of the row at index (0-based), for tests and bulk copies.
    const Row &row(int index) const;

private:
    // The current row's value, checked as value() checks it, read in place.
    const QVariant &at(int column) const;

    struct Data {
        std::shared_ptr<const Columns> columns;
        std::vector<Row> rows;
    };

    std::shared_ptr<const Data> m_data;
    int m_pos = 0;
};

} // namespace tpv::db
