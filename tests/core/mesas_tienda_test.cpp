// Table and place look-ups of the tables cache, the shop tables the program
// makes itself, and the edits of an open table's stored lines.
#include "core/datos_operador_mesa.h"
#include "core/lineas_mesa.h"
#include "core/marca_cocina_lineas.h"
#include "core/mesas_tienda.h"
#include "core/modifica_linea_mesa.h"
#include "core/operadores.h"
#include "state/catalogo_mesas.h"
#include "state/parametros_documentos.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QMessageBox>

#include <gtest/gtest.h>

namespace tpv {
namespace {

// The arguments don't follow the order of the fields: the place's name is stored before its code,
// while here the code comes first.
DatosMesa mesa(const char *n, const char *descripcion, const char *lugar, const char *nombre, const char *digitos)
{
    return DatosMesa{QString::fromLatin1(n), QString::fromLatin1(descripcion), true, QString::fromLatin1(nombre),
                     QString::fromLatin1(lugar), QString::fromLatin1(digitos)};
}

TEST(BusquedasMesaTest, LookUpsAnswerFromTheCacheWithTheirFallbacks)
{
    test::TestApp t;
    // Filler for a number that has no table. Its own texts matter, because a look-up that lands on
    // it answers with "Mesa Borrada".
    const DatosMesa vacia{QString(), QStringLiteral("Mesa Borrada"), false, QString(), QStringLiteral("XXX"), QStringLiteral("-1")};
    // The position in the list is the table's number, which is why filler stands in slots 0 and 2.
    // Descriptions and numbers differ on purpose: table 1 is "Mesa 5", so a look-up by the wrong
    // one shows.
    t->state<CatalogoMesas>().ListaMesas = {vacia,
                                            mesa("1", "Mesa 5", "SAL", "Salon", "5"),
                                            vacia,
                                            mesa("3", "Terraza 5", "TER", "Terraza", "5"),
                                            mesa("4", "Barra 5", "SAL", "Salon", "5"),
                                            mesa("5", "Mesa 12", "SAL", "Salon", "12")};
    auto &app = t.app();
    t->state<ParametrosDocumentos>().ImprimeLugar = false;
    EXPECT_EQ(DameDescripcionMesa(app, QStringLiteral("1")), QStringLiteral("Mesa 5"));
    // The same call gives another text now: with the setting on, the place's name is appended
    // after "en".
    t->state<ParametrosDocumentos>().ImprimeLugar = true;
    EXPECT_EQ(DameDescripcionMesa(app, QStringLiteral("1")), QStringLiteral("Mesa 5 en Salon"));
    EXPECT_EQ(DameDescripcionMesaConLugar(app, QStringLiteral("3")), QStringLiteral("Terraza 5 en Terraza"));

    // Numbers 2 and 0 land on filler, while 99, -1 and "uno" land on no slot at all. Only the
    // reservation text tells the two apart: it ends in "mesa" for filler and in a blank otherwise.
    const struct {
        const char *mesa, *conLugar, *reserva, *lugar;
    } casos[] = {
        {"2", "Mesa Borrada", "Sin asignar mesa", "Lugar Borrado"},   // no table at that number
        {"0", "Mesa Borrada", "Sin asignar mesa", "Lugar Borrado"},
        {"99", "Mesa Borrada", "Sin asignar ", "Lugar Borrado"},      // above the highest
        {"-1", "Mesa Borrada", "Sin asignar ", "Lugar Borrado"},
        {"uno", "Mesa Borrada", "Sin asignar ", "Lugar Borrado"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mesa);
        const QString m = QString::fromLatin1(c.mesa);
        EXPECT_EQ(DameDescripcionMesaConLugar(app, m), QString::fromLatin1(c.conLugar));
        EXPECT_EQ(DameDescripcionMesaSinLugar(app, m), QStringLiteral("Mesa Borrada"));
        EXPECT_EQ(DameMesaReserva(app, m), QString::fromLatin1(c.reserva));
        EXPECT_EQ(DameLugarMesa(app, m), QString::fromLatin1(c.lugar));
    }

    // Two tables of one place with the same digits: the lower number.
    EXPECT_EQ(DameNumeroMesa(app, QStringLiteral("5"), QStringLiteral("SAL")), QStringLiteral("1"));
    EXPECT_EQ(DameNumeroMesa(app, QStringLiteral("5"), QStringLiteral("TER")), QStringLiteral("3"));
    // Digits are compared as text, so "05" isn't 5. "X" is the answer when no table of the place
    // matches.
    EXPECT_EQ(DameNumeroMesa(app, QStringLiteral("05"), QStringLiteral("SAL")), QStringLiteral("X"));
    EXPECT_EQ(DameNumeroMesa(app, QStringLiteral("7"), QStringLiteral("SAL")), QStringLiteral("X"));
    EXPECT_EQ(DameNombreLugar(app, QStringLiteral("TER")), QStringLiteral("Terraza"));
    EXPECT_EQ(DameNombreLugar(app, QStringLiteral("NADA")), QStringLiteral("XXX"));
    // XXX is also the place code of the filler entries, whose place name is empty. The answer must
    // still be XXX and not that empty name.
    EXPECT_EQ(DameNombreLugar(app, QStringLiteral("XXX")), QStringLiteral("XXX"));
}

class MesasTiendaTest : public test::AppTest
{
protected:
    // Gives the first column of the first row. A query without rows gives "<nada>", so a case can
    // tell an absent row from an empty value.
    QString valor(const QString &sql, const QVariantList &p = {})
    {
        const db::Recordset rs = db().query(sql, p);
        return rs.eof() ? QStringLiteral("<nada>") : rs.text(0);
    }
    // Stores one line and returns its number. Quantity 1, group 0 and price 2.5 are the starting
    // values that later cases compare with after a change.
    qint64 linea(const QString &m, const QString &codigo, const QString &operador)
    {
        LineaMesaNueva l;
        l.Caja = QStringLiteral("1");
        l.Cantidad = QStringLiteral("1");
        l.Codigo = codigo;
        l.CodigoFamilia = QStringLiteral("01");
        l.Descripcion = codigo;
        l.Fecha = QStringLiteral("05/03/24");
        l.Grupo = QStringLiteral("0");
        l.Hora = QStringLiteral("10:15:30");
        l.NMESA = m;
        l.Operador = operador;
        l.Precio = 2.5;
        l.Punitario = 2.5;
        l.TipoArticulo = QStringLiteral("N");
        return InsertaLineaMesa(t.app(), l);
    }
    // One column of every line of the table, in the order in which DameLineasMesa returns them, so
    // position n of the result is the nth line.
    QStringList columna(const QString &m, const char *col)
    {
        QStringList out;
        for (db::Recordset rs = DameLineasMesa(t.app(), m); !rs.eof(); rs.moveNext())
            out << rs.text(QString::fromLatin1(col));
        return out;
    }
    // Writes the link between two lines by hand, because an insert on the desktop leaves none.
    void refiere(const QString &m, qint64 l, qint64 referida)
    {
        // The server holds all lines in one table with numbers that don't repeat, so the line
        // number is enough. The desktop has a line table for each table number, whose name has to
        // be put into the statement.
        if (isServer())
            db().execute(QStringLiteral("UPDATE mesas SET referencialinea = ? WHERE nlinea = ?"), {referida, l});
        else
            db().execute(QStringLiteral("UPDATE %1 SET referencialinea = ? WHERE nlinea = ?").arg(NombreTablaLineasMesa(m)),
                         {referida, l});
    }
};

TEST_P(MesasTiendaTest, EachOperatorGetsTheShopTableTheSalesScreenOpens)
{
    auto &ops = t->state<EstadoOperadores>().ListaOperadores;
    // Operators are found by their position, so the list needs 13 slots to reach 12. The slots in
    // between stay without a code.
    ops.resize(13);
    ops[7].Codigo = QStringLiteral("7");
    ops[12].Codigo = QStringLiteral("12");
    // Operator 7's table exists beforehand with its own text and place, to show that the
    // preparation doesn't overwrite it.
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Descripcion) VALUES ('1007', 'BAR', 'MIA')"));

    t->state<ParametrosPantallaVentas>().TiendaOperMesa = false;
    PreparaTablasTienda(t.app());
    // With the setting off, not even the shop's place is created.
    EXPECT_EQ(valor(QStringLiteral("SELECT Nombre FROM LugaresServicios WHERE Codigo = 'X001'")), QStringLiteral("<nada>"));

    t->state<ParametrosPantallaVentas>().TiendaOperMesa = true;
    PreparaTablasTienda(t.app());
    PreparaTablasTienda(t.app());  // twice: nothing more

    // The number is 100 followed by the operator's code as text: 12 gives 10012 and 7 gives 1007.
    EXPECT_EQ(MesaOperadorTienda(QStringLiteral("12")), QStringLiteral("10012"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Nombre FROM LugaresServicios WHERE Codigo = 'X001'")), QStringLiteral("TIENDA"));
    // One row after two runs, so the preparation can be repeated at every start.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM LugaresServicios WHERE Codigo = 'X001'")), QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Descripcion FROM DefMesas WHERE nMesa = '10012'")), QStringLiteral("TIENDA"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Lugar FROM DefMesas WHERE nMesa = '10012'")), QStringLiteral("X001"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Descripcion FROM DefMesas WHERE nMesa = '1007'")), QStringLiteral("MIA"));
    EXPECT_TRUE(ExisteTablaLineasMesa(t.app(), QStringLiteral("10012")));
    // Table 555 was never made. The server still says yes, because its one line table serves every
    // number; the desktop says no.
    EXPECT_EQ(ExisteTablaLineasMesa(t.app(), QStringLiteral("555")), isServer());
    // A stored line shows that the new line table has the columns an insert needs, not only the
    // right name.
    linea(QStringLiteral("10012"), QStringLiteral("0001"), QStringLiteral("12"));
    EXPECT_EQ(columna(QStringLiteral("10012"), "codigo"), QStringList({"0001"}));
}

TEST_P(MesasTiendaTest, ALineTableThatCannotBeMadeIsToldInAWarningBoxAndGetsNoRow)
{
    const QString m = QStringLiteral("777");
    // The server has to leave before the dialog is expected below, since nothing fails there and
    // no box would appear.
    if (isServer()) {
        // The server keeps every table's lines in one table: nothing to make.
        CreaTablaLineasMesa(t.app(), m);
        EXPECT_EQ(valor(QStringLiteral("SELECT Lugar FROM DefMesas WHERE nMesa = '777'")), QStringLiteral("<nada>"));
        return;
    }
    // An index holding the line table's name makes its creation fail.
    db().execute(QStringLiteral("CREATE INDEX \"777\" ON DefMesas (Lugar)"));
    QString texto;
    // The handler must be in place before the call that opens the box. It copies the text out,
    // because the box is gone afterwards, and accept closes it so that the call can return.
    t.dialogs().expect(QStringLiteral("QMessageBox"), [&](QDialog &d) {
        auto &box = static_cast<QMessageBox &>(d);
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Error al Crear la tabla"));
        EXPECT_EQ(box.icon(), QMessageBox::Warning);
        texto = box.text();
        d.accept();
    });
    CreaTablaLineasMesa(t.app(), m);
    t.dialogs().verifyAllShown();
    const QString cabeza = QStringLiteral("Error al crear la tabla\rSi hay algun puesto con la Aplicación Funcionando, "
                                          "Salga del programa y prueba a crear otra vez la mesa.\r\n");
    // What follows cuts the text at the length of this heading, so the case stops here if the
    // heading differs.
    ASSERT_TRUE(texto.startsWith(cabeza)) << texto.toStdString();
    // The error's number, a blank and its description.
    const QString error = texto.mid(cabeza.size());
    const qsizetype blanco = error.indexOf(u' ');
    // A blank at position 0 would mean that no number stands before it, and -1 that there is no
    // blank at all.
    ASSERT_GT(blanco, 0) << error.toStdString();
    EXPECT_FALSE(error.mid(blanco + 1).trimmed().isEmpty()) << error.toStdString();
    // The table's definition must not be written when its line table fails; otherwise the table
    // could be chosen with nowhere to put its lines.
    EXPECT_EQ(valor(QStringLiteral("SELECT Lugar FROM DefMesas WHERE nMesa = '777'")), QStringLiteral("<nada>"));
    EXPECT_FALSE(ExisteTablaLineasMesa(t.app(), m));
}

TEST_P(MesasTiendaTest, TheOperatorOfOneOrEveryLineChanges)
{
    const QString m = QStringLiteral("12");
    const qint64 a = linea(m, QStringLiteral("A"), QStringLiteral("1"));
    linea(m, QStringLiteral("B"), QStringLiteral("2"));
    linea(QStringLiteral("13"), QStringLiteral("C"), QStringLiteral("2"));

    // With a line number only that line changes: A goes from 1 to 5 and B keeps 2.
    CambiaOperadorLineas(t.app(), m, QStringLiteral("5"), QString::number(a));
    EXPECT_EQ(columna(m, "operador"), QStringList({"5", "2"}));
    // An empty line number means every line of the table. Table 13 has to stay out of it, which
    // the check two lines down confirms.
    CambiaOperadorLineas(t.app(), m, QStringLiteral("9"), QString());
    EXPECT_EQ(columna(m, "operador"), QStringList({"9", "9"}));
    EXPECT_EQ(columna(QStringLiteral("13"), "operador"), QStringList({"2"}));
    // Text that isn't a line number is refused with an error and not taken for the empty case,
    // which would change the whole table.
    EXPECT_THROW(CambiaOperadorLineas(t.app(), m, QStringLiteral("9"), QStringLiteral("uno")), db::DbError);
}

TEST_P(MesasTiendaTest, TheLinesOfAMenuFollowTheirHeadLineAndNothingElse)
{
    const QString m = QStringLiteral("12");
    const qint64 menu = linea(m, QStringLiteral("MENU"), QStringLiteral("1"));
    const qint64 primero = linea(m, QStringLiteral("SOPA"), QStringLiteral("1"));
    const qint64 segundo = linea(m, QStringLiteral("FILETE"), QStringLiteral("1"));
    linea(m, QStringLiteral("AGUA"), QStringLiteral("1"));
    // Only SOPA and FILETE refer to the menu. AGUA belongs to the same table but has no link, so
    // it must stay as it is.
    refiere(m, primero, menu);
    refiere(m, segundo, menu);

    CambiosLineaMesa c;
    c.Cantidad = 3;
    // The array counts from 0 and the columns from 1, so index 4 is calificador5.
    c.Calificador[4] = 7;
    // The result is the number of lines changed. The head isn't one of them: its quantity is still
    // 1, as a separate call changes the head.
    EXPECT_EQ(ModificaLineasReferencia(t.app(), m, QString::number(menu), c), 2);
    EXPECT_EQ(columna(m, "cantidad"), QStringList({"1", "3", "3", "1"}));
    EXPECT_EQ(columna(m, "calificador5"), QStringList({"0", "7", "7", "0"}));
    // Descripcion wasn't set in the changes, so all the texts stay.
    EXPECT_EQ(columna(m, "descripcion"), QStringList({"MENU", "SOPA", "FILETE", "AGUA"}));
    // A line no other line refers to changes nothing.
    EXPECT_EQ(ModificaLineasReferencia(t.app(), m, QString::number(segundo), c), 0);
    // Two lines follow this head, but with no field set there is nothing to write and the count is
    // 0.
    EXPECT_EQ(ModificaLineasReferencia(t.app(), m, QString::number(menu), CambiosLineaMesa{}), 0);
}

// An empty text keeps the stored description and course, on the line and
// on the lines that follow it; only the fields given change.
TEST_P(MesasTiendaTest, AnEmptyTextLeavesTheLinesTextAndCourse)
{
    const QString m = QStringLiteral("12");
    const qint64 menu = linea(m, QStringLiteral("MENU"), QStringLiteral("1"));
    const qint64 primero = linea(m, QStringLiteral("SOPA"), QStringLiteral("1"));
    refiere(m, primero, menu);

    CambiosLineaMesa c;
    c.Cantidad = 2;
    // Both fields are given a value here, though an empty one, which has to work like a field
    // never set.
    c.Descripcion = QString();
    c.Grupo = QString();
    EXPECT_EQ(ModificaLineaMesa(t.app(), m, QString::number(menu), c), 1);
    EXPECT_EQ(ModificaLineasReferencia(t.app(), m, QString::number(menu), c), 1);
    EXPECT_EQ(columna(m, "cantidad"), QStringList({"2", "2"}));
    EXPECT_EQ(columna(m, "descripcion"), QStringList({"MENU", "SOPA"}));
    EXPECT_EQ(columna(m, "grupo"), QStringList({"0", "0"}));
    // Only the quantity was given, so the price stays at 2.5 and isn't worked out again for 2
    // units.
    EXPECT_EQ(columna(m, "precio"), QStringList({"2.5", "2.5"}));

    c.Descripcion = QStringLiteral("MENU DEL DIA");
    c.Grupo = QStringLiteral("2");
    // Only the head is changed this time. SOPA keeps its text and group, since a change reaches
    // the linked lines only through ModificaLineasReferencia.
    EXPECT_EQ(ModificaLineaMesa(t.app(), m, QString::number(menu), c), 1);
    EXPECT_EQ(columna(m, "descripcion"), QStringList({"MENU DEL DIA", "SOPA"}));
    EXPECT_EQ(columna(m, "grupo"), QStringList({"2", "0"}));
}

TPV_ENGINE_TEST_SUITE(MesasTiendaTest);

} // namespace
} // namespace tpv
