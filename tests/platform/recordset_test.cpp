#include "platform/recordset.h"
#include "platform/db_error.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace tpv::db;

namespace {

Recordset sample()
{
    return Recordset({QStringLiteral("Codigo"), QStringLiteral("Precio"), QStringLiteral("Vendible")},
                     {{QStringLiteral("A1"), 1.5, qlonglong(-1)},
                      {QStringLiteral("B2"), QVariant(), qlonglong(0)},
                      {QStringLiteral("C3"), 3.0, qlonglong(1)}});
}

TEST(Recordset, CountKnownAtOnceAndCursorMovesBothWays)
{
    Recordset rs = sample();
    EXPECT_TRUE(rs.isOpen());
    EXPECT_EQ(rs.state(), 1);
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(rs.text(QStringLiteral("codigo")), QStringLiteral("A1"));
    rs.moveNext();
    rs.moveNext();
    EXPECT_EQ(rs.text(QStringLiteral("CODIGO")), QStringLiteral("C3"));
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    rs.moveNext();  // stays at the end
    EXPECT_TRUE(rs.eof());
    rs.movePrevious();
    EXPECT_EQ(rs.text(QStringLiteral("Codigo")), QStringLiteral("C3"));
    rs.moveFirst();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    rs.moveLast();
    EXPECT_EQ(rs.text(QStringLiteral("Codigo")), QStringLiteral("C3"));
}

TEST(Recordset, NullsReadAsNeutralValuesAndAnyNonZeroIsYes)
{
    Recordset rs = sample();
    EXPECT_TRUE(rs.yes(QStringLiteral("Vendible")));  // -1, the desktop form
    rs.moveNext();
    EXPECT_TRUE(rs.isNull(QStringLiteral("Precio")));
    EXPECT_EQ(rs.number(QStringLiteral("Precio")), 0.0);
    EXPECT_EQ(rs.text(QStringLiteral("Precio")), QString());
    EXPECT_FALSE(rs.yes(QStringLiteral("Vendible")));
    rs.moveNext();
    EXPECT_TRUE(rs.yes(QStringLiteral("Vendible")));  // 1, the server form

    // Every kind of cell reads as QVariant's own conversions read it, a null
    // of any type as the neutral value.
    const QVariantList celdas = {QStringLiteral("12,5"), QString(), QVariant(QMetaType::fromType<QString>()),
                                 2.5, -0.0, QVariant(QMetaType::fromType<double>()), qlonglong(-3), qlonglong(0),
                                 QVariant(QMetaType::fromType<qlonglong>()), true, QDate(2024, 3, 5), QVariant(),
                                 QStringLiteral("no"), 7};
    QStringList nombres;
    for (qsizetype i = 0; i < celdas.size(); ++i)
        nombres << QStringLiteral("c%1").arg(i);
    const Recordset cada(nombres, {std::vector<QVariant>(celdas.cbegin(), celdas.cend())});
    for (int i = 0; i < int(celdas.size()); ++i) {
        const QVariant &v = celdas.at(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(cada.text(i), v.isNull() ? QString() : v.toString());
        EXPECT_EQ(cada.text(i).isNull(), v.isNull() ? true : v.toString().isNull());
        EXPECT_EQ(cada.number(i), v.isNull() ? 0.0 : v.toDouble());
        const bool yes = v.isNull() ? false
                         : v.typeId() == QMetaType::QString
                             ? !QStringList{"", "0", "false", "f", "no"}.contains(v.toString().trimmed().toLower())
                             : v.toDouble() != 0.0;
        EXPECT_EQ(cada.yes(i), yes);
    }
}

TEST(Recordset, UnknownFieldNoCurrentRowAndClosedAreErrors)
{
    Recordset rs = sample();
    EXPECT_THROW(rs.value(QStringLiteral("NoExiste")), DbError);
    rs.moveLast();
    rs.moveNext();
    EXPECT_THROW(rs.value(QStringLiteral("Codigo")), DbError);
    Recordset empty({QStringLiteral("a")}, {});
    EXPECT_TRUE(empty.eof());
    EXPECT_TRUE(empty.bof());
    EXPECT_THROW(empty.value(QStringLiteral("a")), DbError);
    rs.close();
    EXPECT_EQ(rs.state(), 0);
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_THROW(rs.value(QStringLiteral("Codigo")), DbError);
}

TEST(Recordset, CopiesShareRowsButKeepTheirOwnCursor)
{
    Recordset rs = sample();
    Recordset clone = rs;
    clone.moveLast();
    EXPECT_EQ(rs.text(QStringLiteral("Codigo")), QStringLiteral("A1"));
    EXPECT_EQ(clone.text(QStringLiteral("Codigo")), QStringLiteral("C3"));
    rs.close();
    EXPECT_EQ(clone.recordCount(), 3);
}

} // namespace

namespace {

TEST(Recordset, FieldNamesMatchInAnyLetterCaseAccentsIncluded)
{
    const Recordset rs({QStringLiteral("Año"), QStringLiteral("codigo"), QStringLiteral("CODIGO"),
                        QStringLiteral("Descripción_Larga_de_un_campo_con_un_nombre_de_más_de_sesenta_y_cuatro")},
                       {{qlonglong(2024), QStringLiteral("primero"), QStringLiteral("segundo"), QStringLiteral("d")}});
    const std::pair<const char *, const char *> cases[] = {
        {"año", "2024"},
        {"AÑO", "2024"},
        {"Codigo", "primero"},  // of two equal names the first wins
        {"CODIGO", "primero"},
        {"DESCRIPCIÓN_LARGA_DE_UN_CAMPO_CON_UN_NOMBRE_DE_MÁS_DE_SESENTA_Y_CUATRO", "d"},
    };
    for (const auto &[name, expected] : cases) {
        EXPECT_TRUE(rs.hasField(QString::fromUtf8(name))) << name;
        EXPECT_EQ(rs.text(QString::fromUtf8(name)), QString::fromUtf8(expected)) << name;
    }
    EXPECT_FALSE(rs.hasField(QStringLiteral("An")));
    EXPECT_FALSE(rs.hasField(QString()));
    // a name that differs in one letter anywhere is another's
    for (const char *otro : {"codigX", "xodigo", "coDiga", "DESCRIPCIÓN_LARGA_DE_UN_CAMPO_CON_UN_NOMBRE_DE_MÁS_DE_SESENTA_Y_CUATRa",
                             "Descripcion_Larga_de_un_campo_con_un_nombre_de_más_de_sesenta_y_cuatro"})
        for (const QString nombre = QString::fromUtf8(otro); const int vez : {1, 2})  // looked up again from the same characters
            EXPECT_FALSE(rs.hasField(nombre)) << otro << vez;
    // the characters beside the letters are not letters of another case
    const Recordset signos({QStringLiteral("a@z[_`{~AZ")}, {{qlonglong(1)}});
    EXPECT_TRUE(signos.hasField(QStringLiteral("A@Z[_`{~az")));
    for (const char *otro : {"a`z[_`{~az", "a@z{_`{~az", "a@z[_@{~az", "a@z[_`[~az", "a@z[_`{^az"})
        EXPECT_FALSE(signos.hasField(QString::fromLatin1(otro))) << otro;
}

} // namespace

namespace {

// Every column of a wide result is found by its name in any letter case,
// also where names share their start or differ only in case (the first of
// those wins); names that are no column's are not found.
TEST(Recordset, EveryColumnOfAWideResultIsFoundByName)
{
    QStringList names;
    for (int i = 0; i < 40; ++i)
        names << QStringLiteral("Campo%1").arg(i);
    names << QStringLiteral("CAMPO7") << QStringLiteral("campo") << QStringLiteral("Ñandú") << QString();
    const Recordset rs(names, {});
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(rs.columnIndex(QStringLiteral("campo%1").arg(i)), i);
        EXPECT_EQ(rs.columnIndex(QStringLiteral("CAMPO%1").arg(i)), i);
    }
    const std::pair<const char *, int> cases[] = {
        {"campo", 41}, {"ÑANDÚ", 42}, {"ñandú", 42}, {"", 43}, {"campo40", -1}, {"camp", -1}, {"campo7 ", -1}, {"ñandu", -1},
    };
    for (const auto &[name, column] : cases)
        EXPECT_EQ(rs.columnIndex(QString::fromUtf8(name)), column) << name;
    EXPECT_EQ(Recordset(QStringList(), {}).columnIndex(QStringLiteral("a")), -1);
}

} // namespace

namespace {

// A name read again from the same characters is found as the first time,
// and characters that changed in place since (same address, same length,
// another name, another letter case or no column's) are read as they are now.
TEST(Recordset, ANameReadAgainFromTheSameCharactersFollowsWhatTheyHoldNow)
{
    const Recordset rs({QStringLiteral("Codigo"), QStringLiteral("Precio"), QStringLiteral("codigo")}, {});
    QChar letras[6];
    const auto pon = [&](const char *texto) {
        for (int i = 0; i < 6; ++i)
            letras[i] = QLatin1Char(texto[i]);
        return QString::fromRawData(letras, 6);
    };
    const std::pair<const char *, int> cases[] = {
        {"Codigo", 0}, {"Codigo", 0}, {"Precio", 1}, {"Precio", 1}, {"CODIGO", 0}, {"Pracio", -1}, {"precio", 1},
    };
    for (const auto &[name, column] : cases) {
        EXPECT_EQ(rs.columnIndex(pon(name)), column) << name;
        EXPECT_EQ(rs.columnIndex(QString::fromLatin1(name)), column) << name;
    }
    EXPECT_EQ(rs.columnIndex(QString::fromRawData(letras, 5)), -1) << "the same address, a shorter name";
}

} // namespace
