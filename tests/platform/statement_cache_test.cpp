// Both engines keep compiled statements per session and reuse them for the
// same text: a reused statement must give the rows of its own values, follow
// schema changes made by any session, and start afresh on a new session.
#include "support/test_database.h"

#include "platform/db_error.h"
#include "platform/filas_consulta.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using tpv::db::DbError;
using tpv::db::ErrorKind;
using tpv::db::Recordset;

template<typename F>
ErrorKind kindOfError(F &&f)
{
    try {
        f();
    } catch (const DbError &e) {
        return e.kind();
    }
    ADD_FAILURE() << "expected a DbError";
    return ErrorKind::Other;
}

class StatementCacheTest : public tpv::test::EngineTest
{
protected:
    tpv::test::Schema schema() const override { return tpv::test::Schema::Empty; }

    void SetUp() override
    {
        EngineTest::SetUp();
        db().execute(QStringLiteral("CREATE TABLE cache_t (id INTEGER, nombre TEXT)"));
        const std::pair<int, const char *> filas[] = {{1, "uno"}, {2, "dos"}, {3, "tres"}};
        for (const auto &[id, nombre] : filas)
            db().execute(QStringLiteral("INSERT INTO cache_t (id, nombre) VALUES (?, ?)"),
                         {id, QString::fromUtf8(nombre)});
    }

    static QList<qlonglong> ids(const Recordset &rs)
    {
        QList<qlonglong> out;
        for (int i = 0; i < rs.recordCount(); ++i)
            out << rs.row(i).at(0).toLongLong();
        return out;
    }

    // Statements this session keeps prepared on the server (PostgreSQL).
    qlonglong preparedOnServer()
    {
        return db().query(QStringLiteral("SELECT count(*) FROM pg_prepared_statements")).row(0).at(0).toLongLong();
    }
};

TEST_P(StatementCacheTest, ReusedStatementGivesTheRowsOfItsOwnValues)
{
    const QString sql = QStringLiteral("SELECT id FROM cache_t WHERE id >= ? AND nombre <> ? ORDER BY id");
    struct Case {
        int desde;
        QVariant excluido;
        QList<qlonglong> ids;
    };
    const Case cases[] = {
        {1, QStringLiteral("x"), {1, 2, 3}},
        {2, QStringLiteral("tres"), {2}},
        {1, QVariant(), {}},  // a null compares to nothing
        {3, QString(), {3}},
        {1, QStringLiteral("dos"), {1, 3}},
    };
    for (int round = 0; round < 3; ++round)
        for (const Case &c : cases)
            EXPECT_EQ(ids(db().query(sql, {c.desde, c.excluido})), c.ids)
                << "round " << round << ", from " << c.desde;

    // One insert text, many values.
    for (int id = 10; id < 15; ++id)
        db().execute(QStringLiteral("INSERT INTO cache_t (id, nombre) VALUES (?, ?)"),
                     {id, QStringLiteral("n%1").arg(id)});
    EXPECT_EQ(ids(db().query(sql, {10, QStringLiteral("n12")})), (QList<qlonglong>{10, 11, 13, 14}));

    // One text read again and again: each run's texts are its own, the same
    // as the last run's or not, accented or not, null or empty.
    const QVariant nombres[] = {QStringLiteral("ñu"), QStringLiteral("nu"), QStringLiteral("nu"), QStringLiteral(""),
                                QVariant(), QStringLiteral("nu"), QStringLiteral("nú"), QStringLiteral("ñu")};
    for (int i = 0; i < int(std::size(nombres)); ++i)
        db().execute(QStringLiteral("INSERT INTO cache_t (id, nombre) VALUES (?, ?)"), {20 + i, nombres[i]});
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < int(std::size(nombres)); ++i) {
            const QVariant leido =
                db().query(QStringLiteral("SELECT nombre FROM cache_t WHERE id = ?"), {20 + i}).row(0).at(0);
            EXPECT_EQ(leido.isNull(), nombres[i].isNull()) << round << " " << i;
            EXPECT_EQ(leido.toString(), nombres[i].toString()) << round << " " << i;
        }
    if (isServer()) {
        EXPECT_GE(preparedOnServer(), 2);  // the texts run again were prepared once
    }
}

TEST_P(StatementCacheTest, ReusedStatementFollowsSchemaChangesOfAnySession)
{
    const QString sql = QStringLiteral("SELECT * FROM cache_t ORDER BY id");
    EXPECT_EQ(db().query(sql).fieldCount(), 2);
    EXPECT_EQ(db().query(sql).fieldCount(), 2);

    // Another till adds a column.
    auto other = database().openAnother();
    other->execute(QStringLiteral("ALTER TABLE cache_t ADD COLUMN email TEXT"));
    other->execute(QStringLiteral("UPDATE cache_t SET email = 'a@b'"));
    for (int i = 0; i < 2; ++i) {
        const Recordset rs = db().query(sql);
        ASSERT_EQ(rs.fieldCount(), 3);
        EXPECT_EQ(rs.text(QStringLiteral("email")), QStringLiteral("a@b"));
    }

    // This session remakes the table inside a transaction, as an upgrade does.
    db().begin();
    db().execute(QStringLiteral("DROP TABLE cache_t"));
    db().execute(QStringLiteral("CREATE TABLE cache_t (id INTEGER, precio REAL)"));
    db().execute(QStringLiteral("INSERT INTO cache_t (id, precio) VALUES (?, ?)"), {7, 1.5});
    for (int i = 0; i < 2; ++i) {
        const Recordset rs = db().query(sql);
        ASSERT_EQ(rs.columns(), (QStringList{QStringLiteral("id"), QStringLiteral("precio")}));
        EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("precio")), 1.5);
    }
    db().commit();
    EXPECT_EQ(ids(other->query(sql)), (QList<qlonglong>{7}));
}

TEST_P(StatementCacheTest, ANewSessionRunsTheSameTextsAfresh)
{
    const QString sql = QStringLiteral("SELECT nombre FROM cache_t WHERE id = ?");
    EXPECT_EQ(db().query(sql, {1}).text(QStringLiteral("nombre")), QStringLiteral("uno"));
    EXPECT_EQ(db().query(sql, {2}).text(QStringLiteral("nombre")), QStringLiteral("dos"));
    if (isServer()) {
        EXPECT_GE(preparedOnServer(), 1);
    }

    db().close();
    EXPECT_EQ(kindOfError([&] { db().query(sql, {1}); }), ErrorKind::ConnectionLost);

    // The till reconnects: a new session knows none of the old statements.
    auto again = database().openAnother();
    for (int id : {3, 1, 3})
        EXPECT_EQ(again->query(sql, {id}).text(QStringLiteral("nombre")),
                  id == 1 ? QStringLiteral("uno") : QStringLiteral("tres"));
}

// The results of one text share their columns while the columns stay as
// they were: a result read before they changed keeps its own, and each one
// read after, inside a transaction or out of it, has the new names and types.
TEST_P(StatementCacheTest, EachResultKeepsTheColumnsItWasReadWith)
{
    const QString sql = QStringLiteral("SELECT * FROM cache_t WHERE id = ?");
    const Recordset antes = db().query(sql, {1});
    EXPECT_EQ(db().query(sql, {2}).text(QStringLiteral("NOMBRE")), QStringLiteral("dos"));

    // Another till adds a date column.
    auto other = database().openAnother();
    other->execute(QStringLiteral("ALTER TABLE cache_t ADD COLUMN cuando DATE"));
    other->execute(QStringLiteral("UPDATE cache_t SET cuando = ?"), {QDate(2024, 3, 5)});
    const QStringList tres{QStringLiteral("id"), QStringLiteral("nombre"), QStringLiteral("cuando")};
    for (const bool enTransaccion : {false, true, false}) {
        SCOPED_TRACE(enTransaccion ? "in a transaction" : "outside one");
        if (enTransaccion) {
            db().begin();
            db().executeAhead(QStringLiteral("UPDATE cache_t SET nombre = nombre WHERE id = ?"), {3});
        }
        const Recordset rs = db().query(sql, {3});
        if (enTransaccion)
            db().commit();
        EXPECT_EQ(rs.columns(), tres);
        EXPECT_EQ(rs.value(QStringLiteral("Cuando")).typeId(), QMetaType::QDate);
        EXPECT_EQ(rs.text(QStringLiteral("nombre")), QStringLiteral("tres"));
    }
    EXPECT_EQ(antes.columns(), (QStringList{QStringLiteral("id"), QStringLiteral("nombre")}));
    EXPECT_FALSE(antes.hasField(QStringLiteral("cuando")));
    EXPECT_EQ(antes.text(QStringLiteral("nombre")), QStringLiteral("uno"));

    // The same names, the date now a text.
    db().execute(QStringLiteral("DROP TABLE cache_t"));
    db().execute(QStringLiteral("CREATE TABLE cache_t (id INTEGER, nombre TEXT, cuando TEXT)"));
    db().execute(QStringLiteral("INSERT INTO cache_t (id, nombre, cuando) VALUES (3, 'tres', '2024-03-05')"));
    for (int vez = 0; vez < 2; ++vez) {
        const Recordset rs = db().query(sql, {3});
        EXPECT_EQ(rs.columns(), tres);
        EXPECT_EQ(rs.value(QStringLiteral("cuando")), QVariant(QStringLiteral("2024-03-05")));
    }
}

// Of two columns of one name in any letter case the first is read by name,
// each time the text runs, and both keep the names they were given.
TEST_P(StatementCacheTest, RepeatedNamesReadTheFirstEveryTime)
{
    const QString sql = QStringLiteral(
        "SELECT id AS \"Dup\", nombre AS \"DUP\", id * 10 AS \"Otro\" FROM cache_t WHERE id = ?");
    const std::pair<int, const char *> filas[] = {{1, "uno"}, {2, "dos"}, {1, "uno"}, {3, "tres"}};
    for (const auto &[id, nombre] : filas) {
        const Recordset rs = db().query(sql, {id});
        EXPECT_EQ(rs.columns(), (QStringList{QStringLiteral("Dup"), QStringLiteral("DUP"), QStringLiteral("Otro")}));
        EXPECT_EQ(rs.integer(QStringLiteral("dup")), id);
        EXPECT_EQ(rs.text(1), QString::fromUtf8(nombre));
        EXPECT_EQ(rs.integer(QStringLiteral("OTRO")), id * 10);
        EXPECT_FALSE(rs.hasField(QStringLiteral("nombre")));
    }
}

// Rows handed one at a time are the rows a whole result gives, values and
// nulls alike, also when the same text ran before; an error reaches the
// caller as from a query.
TEST_P(StatementCacheTest, RowsHandedOneAtATimeAreTheWholeResultsRows)
{
    db().execute(QStringLiteral("INSERT INTO cache_t (id, nombre) VALUES (4, NULL)"));
    const QString sql = QStringLiteral("SELECT id, nombre FROM cache_t WHERE id > ? ORDER BY id");
    for (int vez = 0; vez < 2; ++vez) {
        const Recordset entero = db().query(sql, {1});
        std::vector<Recordset::Row> filas;
        QStringList columnas;
        tpv::db::forEachRow(db(), sql, {1}, [&](const QStringList &c, const Recordset::Row &fila) {
            columnas = c;
            filas.push_back(fila);
        });
        EXPECT_EQ(columnas, entero.columns());
        ASSERT_EQ(int(filas.size()), entero.recordCount());
        for (int i = 0; i < entero.recordCount(); ++i) {
            EXPECT_EQ(filas[size_t(i)].at(0).toLongLong(), entero.row(i).at(0).toLongLong());
            EXPECT_EQ(filas[size_t(i)].at(1).isNull(), entero.row(i).at(1).isNull());
            EXPECT_EQ(filas[size_t(i)].at(1).toString(), entero.row(i).at(1).toString());
        }
    }
    EXPECT_THROW(tpv::db::forEachRow(db(), QStringLiteral("SELECT falta FROM cache_t"), {},
                                     [](const QStringList &, const Recordset::Row &) {}),
                 DbError);
}

// Rows read in place give, cell by cell, what the whole result's values
// give as text and as numbers: integers, reals, numeric texts, dates,
// empty texts and nulls; an error reaches the caller as from a query.
TEST_P(StatementCacheTest, RowsReadInPlaceGiveTheValuesTextsAndNumbers)
{
    const bool servidor = engine() == tpv::db::Engine::PostgreSQL;
    db().execute(servidor ? QStringLiteral("CREATE TABLE tipos_t (n INTEGER, r DOUBLE PRECISION, d NUMERIC(12,4), "
                                           "t TEXT, f DATE)")
                          : QStringLiteral("CREATE TABLE tipos_t (n INTEGER, r REAL, d NUMERIC, t TEXT, f DATE)"));
    db().execute(QStringLiteral("INSERT INTO tipos_t (n, r, d, t, f) VALUES (7, 2.5, 1.2345, '3,5', '2024-03-05')"));
    db().execute(QStringLiteral("INSERT INTO tipos_t (n, r, d, t, f) VALUES (-1, 0.1, 0, '', NULL)"));
    db().execute(QStringLiteral("INSERT INTO tipos_t (n, r, d, t, f) VALUES (NULL, NULL, NULL, NULL, NULL)"));
    db().execute(QStringLiteral("INSERT INTO tipos_t (n, r, d, t, f) VALUES (0, -3, 10, '12.5', NULL)"));
    const QString sql = QStringLiteral("SELECT n, r, d, t, f FROM tipos_t ORDER BY n");
    const Recordset entero = db().query(sql);
    int fila = 0;
    tpv::db::forEachTypedRow(db(), sql, {}, [&](const QStringList &columnas, const tpv::db::RowReader &r) {
        EXPECT_EQ(columnas, entero.columns());
        ASSERT_LT(fila, entero.recordCount());
        const Recordset::Row &valores = entero.row(fila);
        for (int c = 0; c < int(valores.size()); ++c) {
            SCOPED_TRACE(QStringLiteral("fila %1 columna %2").arg(fila).arg(c).toStdString());
            EXPECT_EQ(r.isNull(c), valores[size_t(c)].isNull());
            EXPECT_EQ(r.text(c), valores[size_t(c)].toString());
            EXPECT_EQ(r.number(c), valores[size_t(c)].toDouble());
            EXPECT_EQ(r.value(c), valores[size_t(c)]);
            QString texto = QStringLiteral("sin tocar");
            double numero = -99;
            EXPECT_EQ(r.textIfSet(c, texto), !valores[size_t(c)].isNull());
            EXPECT_EQ(r.numberIfSet(c, numero), !valores[size_t(c)].isNull());
            EXPECT_EQ(texto, valores[size_t(c)].isNull() ? QStringLiteral("sin tocar") : valores[size_t(c)].toString());
            EXPECT_EQ(numero, valores[size_t(c)].isNull() ? -99 : valores[size_t(c)].toDouble());
        }
        ++fila;
    });
    EXPECT_EQ(fila, entero.recordCount());
    EXPECT_THROW(tpv::db::forEachTypedRow(db(), QStringLiteral("SELECT falta FROM tipos_t"), {},
                                          [](const QStringList &, const tpv::db::RowReader &) {}),
                 DbError);
}

// A statement run again while a run brings its count of rows hands every
// row once, whatever the runs' boundaries (runs short of the count, a last
// empty run, none at all), the session then ready for the next statement;
// a handler that fails stops it, the session ready too. On the server a
// cursor's FETCH, whose next run is sent before the rows before it are
// handed over; on the desktop a statement that reads past the rows seen.
TEST_P(StatementCacheTest, AStatementRunAgainHandsEveryRowOnceWhateverItsRuns)
{
    const bool servidor = engine() == tpv::db::Engine::PostgreSQL;
    db().execute(QStringLiteral("CREATE TABLE cola_t (id INTEGER, t TEXT)"));
    db().execute(QStringLiteral("CREATE TABLE vistas_t (id INTEGER)"));
    for (const auto &[filas, porVez] : {std::pair{7, 3}, std::pair{6, 3}, std::pair{7, 10}, std::pair{0, 3}, std::pair{5, 1}}) {
        SCOPED_TRACE(QStringLiteral("%1 filas de %2 en %2").arg(filas).arg(porVez).toStdString());
        db().execute(QStringLiteral("DELETE FROM cola_t"));
        for (int i = 1; i <= filas; ++i)
            db().execute(QStringLiteral("INSERT INTO cola_t (id, t) VALUES (?, ?)"), {i, QStringLiteral("fila %1").arg(i)});
        db().begin();
        QString orden;
        if (servidor) {
            db().execute(QStringLiteral("DECLARE cola_c NO SCROLL CURSOR FOR SELECT id, t FROM cola_t ORDER BY id"));
            orden = QStringLiteral("FETCH %1 FROM cola_c").arg(porVez);
        } else {
            orden = QStringLiteral("SELECT id, t FROM cola_t WHERE id > (SELECT COALESCE(MAX(id), 0) FROM vistas_t) "
                                   "ORDER BY id LIMIT %1")
                        .arg(porVez);
        }
        QList<qlonglong> vistas;
        tpv::db::forEachTypedRowRepeated(db(), orden, porVez, [&](const QStringList &columnas, const tpv::db::RowReader &r) {
            EXPECT_EQ(columnas, (QStringList{QStringLiteral("id"), QStringLiteral("t")}));
            vistas << qlonglong(r.number(0));
            if (!servidor)
                db().execute(QStringLiteral("INSERT INTO vistas_t (id) VALUES (?)"), {vistas.last()});
            EXPECT_EQ(r.text(1), QStringLiteral("fila %1").arg(r.number(0)));
        });
        std::sort(vistas.begin(), vistas.end());
        QList<qlonglong> todas;
        for (int i = 1; i <= filas; ++i)
            todas << i;
        EXPECT_EQ(vistas, todas);
        EXPECT_EQ(db().query(QStringLiteral("SELECT count(*) FROM cache_t")).row(0).at(0).toLongLong(), 3);
        db().rollback();
    }

    // The handler fails on the second row, the second run already asked for.
    db().begin();
    QString orden;
    if (servidor) {
        db().execute(QStringLiteral("DECLARE cola_c NO SCROLL CURSOR FOR SELECT id, t FROM cola_t ORDER BY id"));
        orden = QStringLiteral("FETCH 3 FROM cola_c");
    } else {
        orden = QStringLiteral("SELECT id, t FROM cola_t ORDER BY id LIMIT 3");
    }
    int vistas = 0;
    EXPECT_THROW(tpv::db::forEachTypedRowRepeated(db(), orden, 3,
                                                  [&](const QStringList &, const tpv::db::RowReader &) {
                                                      if (++vistas == 2)
                                                          throw DbError(ErrorKind::Other, QStringLiteral("falla"));
                                                  }),
                 DbError);
    EXPECT_EQ(vistas, 2);
    // The session takes the next statement in every form: sent on its own too.
    int enCache = 0;
    tpv::db::forEachRow(db(), QStringLiteral("SELECT id FROM cache_t"), {},
                        [&](const QStringList &, const Recordset::Row &) { ++enCache; });
    EXPECT_EQ(enCache, 3);
    EXPECT_EQ(db().query(QStringLiteral("SELECT count(*) FROM cache_t")).row(0).at(0).toLongLong(), 3);
    db().rollback();
    EXPECT_EQ(db().query(QStringLiteral("SELECT count(*) FROM cola_t")).row(0).at(0).toLongLong(), 5);
    // A run the server refuses fails as a query does.
    EXPECT_THROW(tpv::db::forEachTypedRowRepeated(db(), QStringLiteral("SELECT falta FROM cola_t"), 3,
                                                  [](const QStringList &, const tpv::db::RowReader &) {}),
                 DbError);
    EXPECT_EQ(db().query(QStringLiteral("SELECT count(*) FROM cola_t")).row(0).at(0).toLongLong(), 5);
}

// A cell read as its UTF-8 bytes or as a yes/no agrees with its text and
// value: plain texts (accented, empty) and whole numbers give their bytes;
// dates, reals and nulls give none; flags read as their value's truth.
TEST_P(StatementCacheTest, CellsReadAsBytesOrFlagsAgreeWithTheirValues)
{
    const bool servidor = engine() == tpv::db::Engine::PostgreSQL;
    db().execute(servidor ? QStringLiteral("CREATE TABLE celdas_t (k INTEGER, s SMALLINT, b BOOLEAN, r DOUBLE PRECISION, "
                                           "t TEXT, f DATE)")
                          : QStringLiteral("CREATE TABLE celdas_t (k INTEGER, s INTEGER, b INTEGER, r REAL, t TEXT, f DATE)"));
    const QString verdad = servidor ? QStringLiteral("TRUE") : QStringLiteral("-1");
    const QString falso = servidor ? QStringLiteral("FALSE") : QStringLiteral("0");
    db().execute(QStringLiteral("INSERT INTO celdas_t VALUES (1, -1, %1, 2.5, 'Caña ñu', '2024-03-05')").arg(verdad));
    db().execute(QStringLiteral("INSERT INTO celdas_t VALUES (2, 0, %1, 0, '', NULL)").arg(falso));
    db().execute(QStringLiteral("INSERT INTO celdas_t VALUES (3, NULL, NULL, NULL, NULL, NULL)"));
    db().execute(QStringLiteral("INSERT INTO celdas_t VALUES (4, 7, %1, 1, 'SINFOTO', NULL)").arg(verdad));
    db().execute(QStringLiteral("INSERT INTO celdas_t VALUES (5, 7, %1, 1, '\u20ac \U0001F37A', NULL)").arg(verdad));
    const QString sql = QStringLiteral("SELECT k, s, b, r, t, f FROM celdas_t ORDER BY k");
    const Recordset entero = db().query(sql);
    // Which columns give their bytes (when not null) and which a flag: the
    // server sends whole numbers as text, the desktop engine holds numbers.
    const bool bytes[] = {servidor, servidor, false, false, true, false};
    const bool marcas[] = {true, true, true, false, false, false};
    int fila = 0;
    tpv::db::forEachTypedRow(db(), sql, {}, [&](const QStringList &, const tpv::db::RowReader &r) {
        const Recordset::Row &valores = entero.row(fila);
        for (int c = 0; c < int(valores.size()); ++c) {
            SCOPED_TRACE(QStringLiteral("fila %1 columna %2").arg(fila).arg(c).toStdString());
            const QVariant &v = valores[size_t(c)];
            QByteArrayView utf8;
            const bool conBytes = r.utf8Cell(c, utf8);
            EXPECT_EQ(conBytes, bytes[c] && !v.isNull());
            if (conBytes) {
                EXPECT_EQ(tpv::db::textFromUtf8(utf8), v.toString());
                EXPECT_TRUE(tpv::db::sameText(v.toString(), utf8));
                EXPECT_FALSE(tpv::db::sameText(v.toString() + u'x', utf8));
            }
            bool marca = false;
            const bool conMarca = r.flagCell(c, marca);
            EXPECT_EQ(conMarca, marcas[c] && !v.isNull());
            if (conMarca) {
                EXPECT_EQ(marca, v.toDouble() != 0 || v.toBool());
            }
        }
        ++fila;
    });
    EXPECT_EQ(fila, entero.recordCount());
}

// A transaction's first statement, whichever form the session holds it in
// (a text new to it, one due to be kept, one kept), runs inside the
// transaction: nothing of it reaches another session before the commit,
// a rollback takes it back, and a transaction with no statement leaves
// the session outside any.
TEST_P(StatementCacheTest, ATransactionsFirstStatementRunsInsideItInEveryForm)
{
    const QString inserta = QStringLiteral("INSERT INTO cache_t (id, nombre) VALUES (?, 'tx')");
    const QString lee = QStringLiteral("SELECT id FROM cache_t WHERE nombre = ? ORDER BY id");
    auto other = database().openAnother();
    QList<qlonglong> confirmadas;
    for (int vez = 0; vez < 4; ++vez) {
        SCOPED_TRACE(vez);
        db().begin();
        EXPECT_EQ(db().execute(inserta, {100 + vez}), 1);
        EXPECT_EQ(ids(other->query(lee, {QStringLiteral("tx")})), confirmadas);
        if (vez % 2 == 0) {
            db().commit();
            confirmadas << 100 + vez;
        } else {
            db().rollback();
        }
        EXPECT_EQ(ids(other->query(lee, {QStringLiteral("tx")})), confirmadas);
    }
    // A query first gives its rows, the transaction's own among them.
    for (int vez = 0; vez < 3; ++vez) {
        db().begin();
        EXPECT_EQ(ids(db().query(lee, {QStringLiteral("tx")})), confirmadas);
        db().execute(inserta, {200 + vez});
        EXPECT_EQ(ids(db().query(lee, {QStringLiteral("tx")})).size(), confirmadas.size() + 1);
        db().rollback();
    }
    // Nothing in the transaction: the commit and the rollback do nothing,
    // and the statement after them is on its own again.
    db().begin();
    db().commit();
    db().begin();
    db().rollback();
    db().execute(QStringLiteral("UPDATE cache_t SET nombre = ? WHERE id = ?"), {QStringLiteral("suelta"), 1});
    EXPECT_EQ(ids(other->query(lee, {QStringLiteral("suelta")})), (QList<qlonglong>{1}));
}

// A statement run again writes what its first run wrote, whatever form the
// values travel in once it is kept (on the server, numbers, dates and times
// bound to parameters of their own type go in binary): every kind of value,
// values of another type than their column's, nulls, alone and as a
// transaction's first statement.
TEST_P(StatementCacheTest, ReusedStatementWritesWhatItsFirstRunWrote)
{
    db().execute(QStringLiteral("CREATE TABLE valores (caso INTEGER, vez INTEGER, n INTEGER, s SMALLINT, "
                                "g BIGINT, d DOUBLE PRECISION, f DATE, h TIME, t TEXT)"));
    const QVariantList casos[] = {
        {-7, true, qlonglong(9007199254740993LL), 0.1, QDate(2024, 3, 5), QTime(13, 45, 30, 250), QStringLiteral("x")},
        {2147483647, QVariant::fromValue<short>(-3), QVariant::fromValue<long>(-5000000000L), -0.0,
         QDate(1999, 12, 31), QTime(0, 0, 0), 5.4},
        {true, 7, 42, 3, QStringLiteral("2024-01-02"), QStringLiteral("10:00:00"), QDate(2024, 3, 5)},
        {-2147483647 - 1, false, qlonglong(-1), 1e300, QDate(999, 12, 31), QTime(23, 59, 59, 999),
         QVariant::fromValue<float>(0.25f)},
        {QVariant(), QVariant(QMetaType::fromType<int>()), QVariant(), QVariant(QMetaType::fromType<double>()), QDate(),
         QTime(), QVariant()},
    };
    const QString inserta = QStringLiteral("INSERT INTO valores VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int vez = 0; vez < 5; ++vez) {
        const bool enTransaccion = vez >= 3;  // the insert goes first in it
        if (enTransaccion)
            db().begin();
        // Each case's first row by a text of its own, run once: its values as text.
        for (qsizetype caso = 0; caso < qsizetype(std::size(casos)); ++caso)
            ASSERT_EQ(db().execute(vez == 0 ? inserta + QStringLiteral(" -- %1").arg(caso) : inserta,
                                   QVariantList{int(caso), vez} + casos[caso]),
                      1)
                << caso << " " << vez;
        if (enTransaccion)
            db().commit();
    }
    const Recordset rs = db().query(QStringLiteral("SELECT * FROM valores ORDER BY caso, vez"));
    ASSERT_EQ(rs.recordCount(), 5 * qsizetype(std::size(casos)));
    for (int i = 0; i < rs.recordCount(); ++i) {
        const auto fila = rs.row(i);
        const auto primera = rs.row(i - i % 5);
        for (int c = 2; c < rs.fieldCount(); ++c)
            EXPECT_EQ(fila.at(c).toString(), primera.at(c).toString())
                << "case " << fila.at(0).toInt() << ", run " << fila.at(1).toInt() << ", column " << c;
    }
    const auto a = rs.row(0);
    EXPECT_EQ(a.at(2).toLongLong(), -7);
    EXPECT_EQ(a.at(3).toLongLong(), isServer() ? 1 : -1);  // the desktop engine's yes
    EXPECT_EQ(a.at(4).toLongLong(), 9007199254740993LL);
    EXPECT_EQ(a.at(5).toDouble(), 0.1);
    EXPECT_EQ(a.at(6).toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(a.at(7).toTime(), QTime(13, 45, 30));
    const auto d = rs.row(15);
    EXPECT_EQ(d.at(2).toLongLong(), -2147483647LL - 1);
    EXPECT_EQ(d.at(5).toDouble(), 1e300);
    EXPECT_EQ(d.at(6).toDate(), QDate(999, 12, 31));
    EXPECT_EQ(d.at(7).toTime(), QTime(23, 59, 59));
    const auto nulos = rs.row(20 + 4);
    for (int c = 2; c < rs.fieldCount(); ++c)
        EXPECT_FALSE(nulos.at(c).isValid()) << c;
}

// A first statement that fails reports its own error and loses only its
// transaction: rolled back, it leaves nothing, and the session's next
// transaction runs. On the server a kept statement that no longer fits the
// table fails inside a transaction and is kept afresh on its next run.
TEST_P(StatementCacheTest, AFailingFirstStatementLosesOnlyItsTransaction)
{
    const QString falla = QStringLiteral("INSERT INTO no_existe (id) VALUES (?)");
    for (int vez = 0; vez < 3; ++vez) {
        SCOPED_TRACE(vez);
        db().begin();
        try {
            db().execute(falla, {vez});
            ADD_FAILURE() << "expected a DbError";
        } catch (const DbError &e) {
            EXPECT_EQ(e.kind(), ErrorKind::Other);
            EXPECT_EQ(e.sql(), falla);
        }
        db().rollback();
        EXPECT_EQ(ids(db().query(QStringLiteral("SELECT id FROM cache_t ORDER BY id"))), (QList<qlonglong>{1, 2, 3}));
    }

    const QString todo = QStringLiteral("SELECT * FROM cache_t WHERE id = ?");
    EXPECT_EQ(db().query(todo, {1}).fieldCount(), 2);
    EXPECT_EQ(db().query(todo, {1}).fieldCount(), 2);
    database().openAnother()->execute(QStringLiteral("ALTER TABLE cache_t ADD COLUMN email TEXT"));
    db().begin();
    if (isServer()) {
        EXPECT_THROW(db().query(todo, {1}), DbError);
        db().rollback();
        db().begin();
    }
    for (int vez = 0; vez < 2; ++vez)
        EXPECT_EQ(db().query(todo, {2}).fieldCount(), 3);
    db().execute(QStringLiteral("INSERT INTO cache_t (id, nombre) VALUES (?, ?)"), {9, QStringLiteral("nueve")});
    db().commit();
    EXPECT_EQ(database().openAnother()->query(todo, {9}).text(QStringLiteral("nombre")), QStringLiteral("nueve"));
}

// A statement run ahead runs before the session's next statement, inside
// the transaction: the next one sees what it did, a commit with nothing
// after it still writes it, a rollback takes it back; outside a transaction
// it runs at once. A failure reaches the caller with the failing
// statement's text, at the latest from the next statement, and loses only
// the transaction.
TEST_P(StatementCacheTest, AStatementRunAheadRunsBeforeTheNextOneInItsTransaction)
{
    const QString cambia = QStringLiteral("UPDATE cache_t SET nombre = ? WHERE id = ?");
    const QString nombre = QStringLiteral("SELECT nombre FROM cache_t WHERE id = ?");
    auto other = database().openAnother();
    const auto suyo = [&](int id) { return other->query(nombre, {id}).text(QStringLiteral("nombre")); };
    for (int vez = 0; vez < 3; ++vez) {  // the texts new, due to be kept, kept
        SCOPED_TRACE(vez);
        const QString a = QStringLiteral("a%1").arg(vez), b = QStringLiteral("b%1").arg(vez);
        db().begin();
        db().executeAhead(cambia, {a, 1});
        db().executeAhead(cambia, {b, 2});
        EXPECT_EQ(db().query(nombre, {1}).text(QStringLiteral("nombre")), a);
        EXPECT_EQ(db().query(nombre, {2}).text(QStringLiteral("nombre")), b);
        EXPECT_NE(suyo(1), a);
        db().commit();
        EXPECT_EQ(suyo(1), a);

        db().begin();
        db().execute(cambia, {QStringLiteral("c"), 1});
        db().executeAhead(cambia, {b, 3});
        db().commit();  // nothing after it: it goes with the commit
        EXPECT_EQ(suyo(3), b);

        db().begin();
        db().executeAhead(cambia, {QStringLiteral("deshecho"), 2});
        db().rollback();
        EXPECT_EQ(suyo(2), b);
        EXPECT_EQ(db().query(nombre, {2}).text(QStringLiteral("nombre")), b);
    }
    db().executeAhead(cambia, {QStringLiteral("suelta"), 1});
    EXPECT_EQ(suyo(1), QStringLiteral("suelta"));

    const QString falla = QStringLiteral("UPDATE no_existe SET id = ?");
    db().begin();
    try {
        db().executeAhead(cambia, {QStringLiteral("perdido"), 2});
        db().executeAhead(falla, {1});
        db().query(nombre, {1});
        ADD_FAILURE() << "expected a DbError";
    } catch (const DbError &e) {
        EXPECT_EQ(e.sql(), falla);
    }
    db().rollback();
    EXPECT_EQ(suyo(2), QStringLiteral("b2"));
    // On the server a failure found only by the commit fails the commit,
    // writes nothing and leaves the session outside any transaction (the
    // desktop engine refuses the statement at once).
    db().begin();
    db().execute(cambia, {QStringLiteral("perdido"), 2});
    try {
        db().executeAhead(falla, {1});
        db().commit();
        ADD_FAILURE() << "expected a DbError";
    } catch (const DbError &e) {
        EXPECT_EQ(e.sql(), falla);
    }
    EXPECT_EQ(db().inTransaction(), !isServer());
    if (db().inTransaction())
        db().rollback();
    EXPECT_EQ(suyo(2), QStringLiteral("b2"));
    db().execute(cambia, {QStringLiteral("tras el fallo"), 3});
    EXPECT_EQ(suyo(3), QStringLiteral("tras el fallo"));
    // Values that do not fit the text are refused at once, on every engine.
    db().begin();
    EXPECT_EQ(kindOfError([&] { db().executeAhead(cambia, {1}); }), ErrorKind::Other);
    db().executeAhead(cambia, {QStringLiteral("sigue"), 2});
    db().commit();
    EXPECT_EQ(suyo(2), QStringLiteral("sigue"));
}

// A statement to follow the commit runs once the commit stands, on its own
// (on the server in the commit's exchange, after the statements run ahead):
// its failure leaves the commit written, reaches its handler with the
// failing text and leaves the session usable; a rollback, or a commit that
// fails, drops it; outside a transaction it runs at once.
TEST_P(StatementCacheTest, AStatementAfterTheCommitRunsOnItsOwnOnceTheCommitStands)
{
    const QString mete = QStringLiteral("INSERT INTO cache_t (id, nombre) VALUES (?, ?)");
    const QString cambia = QStringLiteral("UPDATE cache_t SET nombre = ? WHERE id = ?");
    const QString falla = QStringLiteral("INSERT INTO no_existe (id) VALUES (?)");
    auto other = database().openAnother();
    const auto suyo = [&](int id) {
        const Recordset rs = other->query(QStringLiteral("SELECT nombre FROM cache_t WHERE id = ?"), {id});
        return rs.isEmpty() ? QStringLiteral("-") : rs.text(QStringLiteral("nombre"));
    };
    QStringList fallos;
    const auto anota = [&](const DbError &e) { fallos << e.sql(); };

    struct Caso {
        const char *que;
        bool adelantada;   // the transaction's last write run ahead
        bool tras2Falla;   // the statement after the commit fails
    };
    const Caso casos[] = {{"written after the commit", false, false},
                          {"with a statement run ahead", true, false},
                          {"failing: the commit stands", true, true},
                          {"failing, nothing run ahead", false, true}};
    int id = 20;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        fallos.clear();
        ++id;
        db().begin();
        if (c.adelantada)
            db().executeAhead(mete, {id, QStringLiteral("venta")});
        else
            db().execute(mete, {id, QStringLiteral("venta")});
        db().executeAfterCommit(c.tras2Falla ? falla : cambia,
                                c.tras2Falla ? QVariantList{id} : QVariantList{QStringLiteral("tras"), id}, anota);
        EXPECT_EQ(suyo(id), QStringLiteral("-"));
        db().commit();
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(suyo(id), c.tras2Falla ? QStringLiteral("venta") : QStringLiteral("tras"));
        EXPECT_EQ(fallos, c.tras2Falla ? QStringList{falla} : QStringList{});
        db().execute(cambia, {QStringLiteral("sigue"), id});
        EXPECT_EQ(suyo(id), QStringLiteral("sigue"));
    }

    // Two: the first failing does not take the second with it.
    fallos.clear();
    db().begin();
    db().execute(mete, {30, QStringLiteral("venta")});
    db().executeAfterCommit(falla, {30}, anota);
    db().executeAfterCommit(cambia, {QStringLiteral("segunda"), 30}, anota);
    db().commit();
    EXPECT_EQ(suyo(30), QStringLiteral("segunda"));
    EXPECT_EQ(fallos, QStringList{falla});

    // Dropped by a rollback, and by a commit that fails.
    fallos.clear();
    db().begin();
    db().execute(mete, {31, QStringLiteral("deshecha")});
    db().executeAfterCommit(mete, {32, QStringLiteral("tras")}, anota);
    db().rollback();
    db().begin();
    db().execute(mete, {33, QStringLiteral("perdida")});
    db().executeAfterCommit(mete, {34, QStringLiteral("tras")}, anota);
    // (the desktop engine refuses the statement at once, and the
    // transaction is rolled back)
    EXPECT_THROW(
        {
            db().executeAhead(falla, {1});
            db().commit();
        },
        DbError);
    if (db().inTransaction())
        db().rollback();
    for (int n : {31, 32, 33, 34})
        EXPECT_EQ(suyo(n), QStringLiteral("-")) << n;
    EXPECT_TRUE(fallos.isEmpty());

    // On the server a transaction whose statement failed answers its commit
    // with a rollback: nothing follows it.
    if (isServer()) {
        db().begin();
        db().execute(mete, {35, QStringLiteral("perdida")});
        EXPECT_THROW(db().execute(falla, {1}), DbError);
        db().executeAfterCommit(mete, {36, QStringLiteral("tras")}, anota);
        EXPECT_THROW(db().commit(), DbError);
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(suyo(35), QStringLiteral("-"));
        EXPECT_EQ(suyo(36), QStringLiteral("-"));
    }

    // Outside a transaction it runs at once.
    db().executeAfterCommit(mete, {37, QStringLiteral("suelta")}, anota);
    EXPECT_EQ(suyo(37), QStringLiteral("suelta"));
    EXPECT_TRUE(fallos.isEmpty());
}

// A query run ahead gets its rows, read after the statements run ahead of
// it, once the next statement (or the commit) has been answered; on the
// server not before, and a rollback sends it nowhere. Outside a transaction,
// and on the desktop engine, it runs at once. A failing one fails the next
// statement and leaves the rows given untouched.
TEST_P(StatementCacheTest, AQueryRunAheadGetsItsRowsWithTheNextStatement)
{
    const QString cambia = QStringLiteral("UPDATE cache_t SET nombre = ? WHERE id = ?");
    const QString nombre = QStringLiteral("SELECT nombre FROM cache_t WHERE id = ?");
    const auto texto = [](const Recordset &rs) { return rs.isEmpty() ? QString() : rs.text(QStringLiteral("nombre")); };
    for (int vez = 0; vez < 3; ++vez) {  // the texts new, due to be kept, kept
        SCOPED_TRACE(vez);
        const QString a = QStringLiteral("qa%1").arg(vez);
        Recordset primero, segundo, conCommit, deshecho;
        db().begin();
        db().executeAhead(cambia, {a, 1});
        db().queryAhead(nombre, {1}, primero);
        db().queryAhead(nombre, {2}, segundo);
        EXPECT_EQ(primero.isEmpty(), isServer());
        EXPECT_EQ(texto(db().query(nombre, {3})), texto(database().openAnother()->query(nombre, {3})));
        EXPECT_EQ(texto(primero), a);
        EXPECT_EQ(texto(segundo), texto(database().openAnother()->query(nombre, {2})));
        db().queryAhead(nombre, {1}, conCommit);
        db().commit();
        EXPECT_EQ(texto(conCommit), a);

        db().begin();
        db().queryAhead(nombre, {1}, deshecho);
        db().rollback();
        EXPECT_EQ(deshecho.isEmpty(), isServer());
    }
    Recordset suelta;
    db().queryAhead(nombre, {1}, suelta);
    EXPECT_EQ(texto(suelta), QStringLiteral("qa2"));

    Recordset fallida = db().query(nombre, {2});
    const QString antes = texto(fallida);
    db().begin();
    EXPECT_ANY_THROW({
        db().queryAhead(QStringLiteral("SELECT nombre FROM no_existe WHERE id = ?"), {1}, fallida);
        db().query(nombre, {1});
    });
    db().rollback();
    EXPECT_EQ(texto(fallida), antes);
    EXPECT_EQ(texto(db().query(nombre, {1})), QStringLiteral("qa2"));
}

TEST_P(StatementCacheTest, ATextHoldingANulIsRefusedWithTheSameMessageOnBothEngines)
{
    // The server would keep what comes before the NUL; neither engine
    // stores a cut text, and a text without one goes on being taken.
    const QString sql = QStringLiteral("INSERT INTO cache_t (id, nombre) VALUES (?, ?)");
    for (const QString &texto : {QStringLiteral("Ana") + QChar(0) + QStringLiteral("Ruiz"), QString(QChar(0)),
                                 QStringLiteral("Año") + QChar(0)}) {
        try {
            db().execute(sql, {9, texto});
            ADD_FAILURE() << "taken: " << texto.toStdString();
        } catch (const DbError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("El texto del dato 2 contiene un carácter nulo y no se puede guardar"));
        }
    }
    EXPECT_EQ(db().query(QStringLiteral("SELECT count(*) FROM cache_t WHERE id = 9")).row(0).at(0).toLongLong(), 0);
    db().execute(sql, {9, QStringLiteral("Ana Ruiz")});
    EXPECT_EQ(db().query(QStringLiteral("SELECT nombre FROM cache_t WHERE id = 9")).row(0).at(0).toString(),
              QStringLiteral("Ana Ruiz"));
}

TPV_ENGINE_TEST_SUITE(StatementCacheTest);

// A column's texts in turn, each as the one above it or not: every one reads
// as its UTF-8 bytes say, and a repeat shares the string read before it.
TEST(RepeatedTextTest, EachTextReadsAsItsBytesAndARepeatSharesTheLastString)
{
    const char *const textos[] = {
        "abc", "abc", "abd", "", "", "ab",
        "\xc3\xb1",         // ñ: two bytes, as many as "ab" has units
        "\xc3\xb1", "Ca\xc3\xb1" "a", "Cana", "Cana", "Ca\xc3\xb1" "a", "Ca\xc3\xb1" "a", "Ca\xc3\xb1" "o",
        "a\xc3\xa9", "a\xc3\xa9", "ab",
        // Longer sequences and bytes that are no text read as Qt reads them.
        "\xe2\x82\xac", "\xc3\xb1\xe2\x82\xac", "\xf0\x9f\x8d\xba" "a", "\xc3", "a\xc3", "\xc3(", "\x80" "a",
        "\xc0\xaf", "\xc1\xbf", "\xdf\xbf", "\xc2\x80", "\xc3\xc3\xb1", "\xef\xbb\xbf" "a\xc3\xa9",
    };
    tpv::db::RepeatedText columna;
    QString anterior;
    const char *previo = nullptr;
    for (const char *t : textos) {
        SCOPED_TRACE(t);
        const qsizetype n = qsizetype(std::strlen(t));
        const QString leido = columna.text(t, n);
        EXPECT_EQ(leido, QString::fromUtf8(t, n));
        EXPECT_FALSE(leido.isNull());
        if (n > 0 && previo && std::strcmp(previo, t) == 0) {  // an empty text holds no data to share
            EXPECT_TRUE(leido.isSharedWith(anterior));
        }
        anterior = leido;
        previo = t;
    }
}

// A string and UTF-8 bytes are the same text exactly when the bytes decode
// to it, whatever their lengths in units and bytes.
TEST(RepeatedTextTest, SameTextHoldsExactlyWhenTheBytesDecodeToTheString)
{
    const char *const textos[] = {"", "a", "ab", "abc", "\xc3\xb1", "a\xc3\xb1", "\xc3\xb1" "a", "Ca\xc3\xb1" "a",
                                  "Cana", "\xe2\x82\xac", "\xf0\x9f\x8d\xba", "a\xf0\x9f\x8d\xba", "\xc3", "a\xc3",
                                  "SINFOTO", "SINFOTo"};
    const QStringList cadenas = {QString(), QStringLiteral(""), QStringLiteral("a"), QStringLiteral("ab"),
                                 QStringLiteral("ñ"), QStringLiteral("añ"), QStringLiteral("Caña"), QStringLiteral("Cana"),
                                 QStringLiteral("€"), QStringLiteral("\U0001F37A"), QStringLiteral("SINFOTO"),
                                 QStringLiteral("abc"), QStringLiteral("a\uFFFD")};
    for (const char *t : textos) {
        const QByteArrayView utf8(t, qsizetype(std::strlen(t)));
        EXPECT_EQ(tpv::db::textFromUtf8(utf8), QString::fromUtf8(utf8));
        for (const QString &c : cadenas)
            EXPECT_EQ(tpv::db::sameText(c, utf8), c == QString::fromUtf8(utf8)) << t << " / " << c.toStdString();
    }
}

// Texts decoded together into one shared block read as each decoded alone
// (ending NUL included), whatever mix of plain, accented, longer sequences
// and empty ones they are; and each string stays its own: changing one,
// while the others live or after they are gone, leaves every other as it
// was, and copies keep their text.
TEST(RepeatedTextTest, TextsDecodedInOneBlockReadAndChangeAsStringsOfTheirOwn)
{
    const std::vector<std::vector<const char *>> grupos = {
        {"A00001", "Artículo 1", "ART 1"},
        {"", "x", ""},
        {"Ca\xc3\xb1" "a", "\xe2\x82\xac 2", "\xf0\x9f\x8d\xba"},  // the last two decoded on their own
        {"\xc3", "abc"},
        {"solo"},
        {"1", "2", "3", "4", "5", "6", "7", "ocho", "nueve: beyond the block"},
        {},
    };
    for (const auto &grupo : grupos) {
        SCOPED_TRACE(grupo.empty() ? "(ninguno)" : grupo.front());
        const int n = int(grupo.size());
        std::vector<QByteArrayView> utf8;
        for (const char *t : grupo)
            utf8.emplace_back(t, qsizetype(std::strlen(t)));
        std::vector<QString> leidos(size_t(n), QStringLiteral("antes"));
        std::vector<QString *> destinos;
        for (QString &l : leidos)
            destinos.push_back(&l);
        tpv::db::textsFromUtf8(utf8.data(), destinos.data(), n);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(leidos[size_t(i)], QString::fromUtf8(utf8[size_t(i)])) << i;
            EXPECT_FALSE(leidos[size_t(i)].isNull()) << i;
            EXPECT_EQ(leidos[size_t(i)].utf16()[leidos[size_t(i)].size()], 0) << i;
        }
        if (n == 0)
            continue;
        // The first changed while the others live, then the last one alone
        // after the others went, with a copy of it taken before.
        std::vector<QString> esperados;
        for (int i = 0; i < n; ++i)
            esperados.push_back(QString::fromUtf8(utf8[size_t(i)]));
        leidos.front() += QStringLiteral("+más");
        leidos.front()[0] = u'Z';
        esperados.front() += QStringLiteral("+más");
        esperados.front()[0] = u'Z';
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(leidos[size_t(i)], esperados[size_t(i)]) << i;
        const QString copia = leidos.back();
        QString ultimo = std::move(leidos.back());
        leidos.clear();
        ultimo.append(QStringLiteral("0123456789"));
        ultimo.prepend(u'<');
        EXPECT_EQ(ultimo, u'<' + esperados.back() + QStringLiteral("0123456789"));
        EXPECT_EQ(copia, esperados.back());
        QString solo = copia;
        QString(std::move(ultimo)).clear();
        solo.resize(solo.size() + 3, u'!');
        EXPECT_EQ(solo, esperados.back() + QStringLiteral("!!!"));
    }
}

} // namespace
