/*
 * Checks how a connection string is turned into an engine plus either a file path and password for
 * SQLite or a map of libpq keywords for PostgreSQL. Almost everything is parsed only; the one call
 * that opens a connection names a provider that is refused. The server cases list what each string
 * says, and conEnlace adds the link settings before the whole maps are compared.
 */
#include "platform/connection.h"

#include <gtest/gtest.h>

using namespace tpv::db;

namespace {

TEST(ConnectionString, DesktopStringOfTheJetFormOpensSqlite)
{
    // The form the till builds for its desktop files, blank before "Jet" included.
    const auto cs = ConnectionString::parse(QStringLiteral(
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/srv/tpv/BASE2003.MDB; Jet OLEDB:DataBase Password=brevok1964"));
    EXPECT_TRUE(cs.isValid());
    EXPECT_EQ(cs.engine(), Engine::SQLite);
    EXPECT_EQ(cs.path(), QStringLiteral("/srv/tpv/BASE2003.MDB"));
    EXPECT_EQ(cs.password(), QStringLiteral("brevok1964"));
}

TEST(ConnectionString, QuotedValuesKeepSemicolonsAndBlanks)
{
    const auto cs = ConnectionString::parse(
        QStringLiteral("Provider=SQLite;Data Source=\"/tmp/a b;c.db\";Password=\" x;\"\"y\""));
    EXPECT_EQ(cs.path(), QStringLiteral("/tmp/a b;c.db"));
    // Inside quotes a semicolon does not end the value, the leading blank is kept, and a doubled
    // quote stands for a single one.
    EXPECT_EQ(cs.password(), QStringLiteral(" x;\"y"));
}

// The link settings every server session gets unless its string names them:
// a server gone silent is noticed within seconds.
QMap<QString, QString> conEnlace(QMap<QString, QString> m)
{
    const QMap<QString, QString> enlace = {{"connect_timeout", "5"},     {"keepalives", "1"},
                                           {"keepalives_idle", "5"},     {"keepalives_interval", "2"},
                                           {"keepalives_count", "3"},    {"tcp_user_timeout", "10000"}};
    // Only absent keys are filled in, so a case that expects keepalives_idle 60 keeps it instead
    // of getting 5.
    for (auto it = enlace.cbegin(); it != enlace.cend(); ++it)
        if (!m.contains(it.key()))
            m.insert(it.key(), it.value());
    return m;
}

TEST(ConnectionString, ServerStringsMapToLibpqKeywords)
{
    // Several spellings lead to the same keywords. In SRV\SQLEXPRESS,5434 the instance name is
    // dropped and the number after the comma becomes the port, Persist Security Info yields no
    // keyword, and (local) becomes localhost.
    struct Case {
        const char *text;
        QMap<QString, QString> expected;
    } cases[] = {
        {"Provider=PostgreSQL;Host=db1;Port=5433;Database=ventas;User ID=tpv",
         {{"host", "db1"}, {"port", "5433"}, {"dbname", "ventas"}, {"user", "tpv"}}},
        {"Provider=SQLOLEDB.1;Persist Security Info=True;User ID=sa;Initial Catalog=ventas;Data Source=SRV\\SQLEXPRESS,5434",
         {{"host", "SRV"}, {"port", "5434"}, {"dbname", "ventas"}, {"user", "sa"}}},
        {"Provider=PostgreSQL;Database=t;Server=(local)", {{"host", "localhost"}, {"dbname", "t"}}},
        // A setting the string names is kept.
        {"Provider=PostgreSQL;Database=t;Host=h;Connect Timeout=15;tcp_user_timeout=30000;keepalives_idle=60",
         {{"host", "h"}, {"dbname", "t"}, {"connect_timeout", "15"}, {"tcp_user_timeout", "30000"},
          {"keepalives_idle", "60"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto cs = ConnectionString::parse(QString::fromUtf8(c.text));
        EXPECT_TRUE(cs.isValid());
        EXPECT_EQ(cs.engine(), Engine::PostgreSQL);
        // Comparing the whole map also catches a keyword that should not be there.
        EXPECT_EQ(cs.libpqParams(), conEnlace(c.expected));
    }
}

TEST(ConnectionString, UnknownProviderOrMissingFileIsInvalid)
{
    EXPECT_FALSE(ConnectionString::parse(QStringLiteral("Provider=Oracle;Data Source=x")).isValid());
    EXPECT_FALSE(ConnectionString::parse(QStringLiteral("Provider=SQLite")).isValid());
    EXPECT_FALSE(ConnectionString::parse(QString()).isValid());
    // Parsing reports a bad string through isValid(), while opening one throws.
    EXPECT_THROW(openConnection(QStringLiteral("Provider=Oracle")), DbError);
}

} // namespace
