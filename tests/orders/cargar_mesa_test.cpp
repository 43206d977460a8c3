/*
 * Checks how a table's stored lines and its printed state are loaded into the open sale, by
 * CargarMesa and by cargarMesadespuesParking, its variant for use after parking. The fixture
 * writes lines through InsertaLineaMesa, blanks single columns where a case needs a null, and the
 * cases then read the result from EstadoVenta. The two loaders differ in what they do with nulls,
 * with the printed state, with an empty table and with the total shown, and the cases set these
 * differences side by side. The last ones also cover a lost connection.
 */
#include "state/accion_boton_operador.h"
#include "printing/visor_totales.h"
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "core/reconexion.h"
#include "orders/cargar_mesa.h"
#include "core/venta_abierta.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_pantalla_ventas.h"
#include "support/lineas_prueba.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {

using tpv::EstadoVenta;
using tpv::LineaTicket;

const QString kMesa = QStringLiteral("12");

class CargarMesaTest : public tpv::test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('L1', 'Salón')"));
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion) VALUES (?, 'L1', 12, 'Mesa 12')"),
                     {kMesa});
        // The default rate differs from the 21 that the lines are stored with, so a line that
        // falls back to it can be told apart.
        venta().PonIvaDefecto(10);
        t->state<tpv::AjustesCaja>().CajaDefecto = QStringLiteral("1");
    }

    EstadoVenta &venta() { return t->state<EstadoVenta>(); }

    // Stores one line and returns its number as text, the form in which the loaded line holds it.
    // The price given is per unit: 2 at 1,5 is loaded as a Precio of 3.
    QString linea(const QString &codigo, const QString &descripcion, const QString &tipo = QStringLiteral("N"),
                  double cantidad = 1, double precio = 2.5)
    {
        tpv::LineaMesaNueva l = tpv::test::LineaDeMesa(kMesa, codigo, descripcion, cantidad, precio);
        l.Caja = QStringLiteral("1");
        l.CodigoFamilia = QStringLiteral("F1");
        l.Fecha = QStringLiteral("05/03/24");
        l.Hora = QStringLiteral("10:07:00");
        l.Grupo = QStringLiteral("2");
        l.IvaArticulo = 21;
        l.LugarPreparacion = QStringLiteral("COCINA");
        l.Operador = QStringLiteral("7");
        l.TipoArticulo = tipo;
        l.Cocina = true;
        l.puntos = 3;
        return QString::number(tpv::InsertaLineaMesa(t.app(), l));
    }

    // Sets a column of a stored line to null.
    void anula(const QString &nlinea, const QString &columna)
    {
        // The server keeps the lines of all tables together in mesas, while the desktop file has a
        // table of its own for each one. Names of tables and columns cannot be bound as
        // parameters, so they are put into the text.
        const QString tabla = isServer() ? QStringLiteral("mesas") : tpv::NombreTablaLineasMesa(kMesa);
        db().execute(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE nlinea = ?").arg(tabla, columna),
                     {nlinea.toLongLong()});
    }

    // Sets the two columns that CargarMesa reads for the printed state: the mark itself and the
    // order number that may hold a ticket's number.
    void marcaImpresa(bool impreso, const QString &norden)
    {
        db().execute(QStringLiteral("UPDATE DefMesas SET Impreso = ?, Norden = ? WHERE nMesa = ?"),
                     {impreso, norden, kMesa});
    }

    QString diario()
    {
        const auto bytes = t.folder().read(QStringLiteral("log_050324.dat"));
        // A log that was not written reads as empty text, so a check for a message in it fails
        // instead of stopping the case.
        return bytes ? QString::fromUtf8(*bytes) : QString();
    }
};

TEST_P(CargarMesaTest, LoadsTheStoredLinesInLineOrderAndDiscardsTheFormerOnes)
{
    // Seven or fewer entries could hide old lines behind the new ones: the list must shrink to
    // what the table holds, and the flag set below must go back to false.
    venta().SustituyeLineas(QList<LineaTicket>(6));  // a bigger table loaded before
    venta().PonHayLineasEscandallo(true);
    const QString primera = linea(QStringLiteral("C1"), QStringLiteral("Caña"), QStringLiteral("N"), 2, 1.5);
    const QString segunda = linea(QStringLiteral("V1"), QStringLiteral("Vino"));
    // Each of these nulls has a default of its own in CargarMesa, so no message is shown for them.
    anula(segunda, QStringLiteral("lugarpreparacion"));
    anula(segunda, QStringLiteral("ivaarticulo"));
    anula(segunda, QStringLiteral("grupo"));
    anula(segunda, QStringLiteral("cocina"));

    tpv::CargarMesa(t.app(), kMesa);

    const auto &lineas = venta().LineasTicket;
    // Index 0 is a blank entry and the lines start at 1, so two lines make a size of 3, and 3 is
    // also the next free index.
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_EQ(venta().SiguienteLinea, 3);
    EXPECT_FALSE(venta().HayLineasEscandallo);
    EXPECT_EQ(lineas[0].Nlinea, QString());

    const LineaTicket &a = lineas[1];
    EXPECT_EQ(a.Nlinea, primera);
    EXPECT_EQ(a.Codigo, QStringLiteral("C1"));
    EXPECT_EQ(a.Descripcion, QStringLiteral("Caña"));
    EXPECT_EQ(a.DescripcionTactil, QStringLiteral("Caña"));
    EXPECT_EQ(a.Cantidad, 2);
    EXPECT_EQ(a.Punitario, 1.5);
    EXPECT_EQ(a.Precio, 3);
    EXPECT_EQ(a.CodigoFamilia, QStringLiteral("F1"));
    EXPECT_EQ(a.Operador, QStringLiteral("7"));
    EXPECT_EQ(a.Lugarpreparacion, QStringLiteral("COCINA"));
    EXPECT_EQ(a.IvaArticulo, 21);
    EXPECT_EQ(a.Grupo, QStringLiteral("2"));
    EXPECT_EQ(a.Puntos, 3);
    EXPECT_TRUE(a.Cocina);
    // The stored 05/03/24 and 10:07:00 are joined with a four-digit year and without the seconds.
    EXPECT_EQ(a.FechaHora, QStringLiteral("05/03/2024-10:07"));

    const LineaTicket &b = lineas[2];
    EXPECT_EQ(b.Nlinea, segunda);
    EXPECT_EQ(b.Lugarpreparacion, QStringLiteral("0"));
    EXPECT_EQ(b.IvaArticulo, 10);  // the sale's default rate
    EXPECT_EQ(b.Grupo, QStringLiteral("0"));
    EXPECT_FALSE(b.Cocina);
}

TEST_P(CargarMesaTest, ReadsTheTicketNumberOfAPrintedTicketOnly)
{
    // The line's type K is what makes HayLineasEscandallo true in each case below; type N leaves
    // it false.
    linea(QStringLiteral("K1"), QStringLiteral("Bono {5}"), QStringLiteral("K"));
    struct Caso {
        bool impreso;
        const char *norden;
        bool mesaImpresa;
        const char *numero;
    } const casos[] = {
        {true, "TA0000000000042", true, "0000000000042"},
        {true, "FA0000000000042", true, ""},
        {true, "T", true, ""},
        {true, "", true, ""},
        {false, "TA0000000000042", false, ""},
    };
    for (const Caso &c : casos) {
        marcaImpresa(c.impreso, QLatin1String(c.norden));
        // A former number is set first, so an empty result shows that the load cleared it and did
        // not just leave it alone.
        venta().PonNumeroTicketMesa(QStringLiteral("anterior"));
        tpv::CargarMesa(t.app(), kMesa);
        EXPECT_EQ(venta().MesaImpresa, c.mesaImpresa) << c.norden;
        EXPECT_EQ(venta().NumeroTicketMesa, QLatin1String(c.numero)) << c.norden;
        EXPECT_TRUE(venta().HayLineasEscandallo);
    }
}

TEST_P(CargarMesaTest, AnEmptyTableLeavesOnlyIndexZero)
{
    tpv::CargarMesa(t.app(), kMesa);
    EXPECT_EQ(venta().LineasTicket.size(), 1);
    EXPECT_EQ(venta().SiguienteLinea, 1);
}

TEST_P(CargarMesaTest, ShortDescriptionsComeFromTheArticleMasterWhenSoSet)
{
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil) "
                                "VALUES ('C1', 'Caña de cerveza', 'CAÑA')"));
    linea(QStringLiteral("C1"), QStringLiteral("Caña grande"));
    linea(QStringLiteral("X9"), QStringLiteral("Borrado"));
    // This setting makes the short description come from the article master; without it, the
    // line's own description is used, as in the first case.
    t->state<tpv::AjustesImpresion>().ImprimeEntradas = true;

    tpv::CargarMesa(t.app(), kMesa);

    EXPECT_EQ(venta().LineasTicket[1].DescripcionTactil, QStringLiteral("CAÑA"));
    // X9 is not in the master, so its short description is a single blank and not the line's text.
    EXPECT_EQ(venta().LineasTicket[2].DescripcionTactil, QStringLiteral(" "));
}

TEST_P(CargarMesaTest, ANullValueIsShownOnceAndLeavesItsFieldReset)
{
    const QString n = linea(QStringLiteral("C1"), QStringLiteral("Caña"), QStringLiteral("N"), 3);
    // The quantity has no default for null, unlike the place of preparation or the VAT rate, so
    // this one raises the error.
    anula(n, QStringLiteral("cantidad"));
    QString mostrado;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        mostrado = t->state<tpv::EstadoDialogos>().TextoMensaje;
        d.accept();
    });

    tpv::CargarMesa(t.app(), kMesa);

    EXPECT_EQ(mostrado, QStringLiteral("Uso no válido de Null"));
    EXPECT_TRUE(diario().contains(QStringLiteral("Uso no válido de Null CargarMesa")));
    const LineaTicket &l = venta().LineasTicket[1];
    EXPECT_EQ(l.Cantidad, 0);
    EXPECT_EQ(l.Codigo, QStringLiteral("C1"));  // the fields after it are loaded
    // The stored amount, 3 at 2,5, is loaded as it is and not worked out again from the quantity,
    // which is now 0.
    EXPECT_EQ(l.Precio, 7.5);
}

TEST_P(CargarMesaTest, AfterParkingThePrintedStateIsKeptAndNullsAreOnlyLogged)
{
    // The database says not printed and the sale says printed. The sale's values must survive, so
    // this loader may not read the state from the table.
    marcaImpresa(false, QStringLiteral("0"));
    venta().PonMesaImpresa(true);
    venta().PonNumeroTicketMesa(QStringLiteral("0000000000007"));
    const QString n = linea(QStringLiteral("C1"), QStringLiteral("Caña"));
    anula(n, QStringLiteral("lugarpreparacion"));
    anula(n, QStringLiteral("ivaarticulo"));

    tpv::cargarMesadespuesParking(t.app(), kMesa);  // no notice: the script expects none

    EXPECT_TRUE(venta().MesaImpresa);
    EXPECT_EQ(venta().NumeroTicketMesa, QStringLiteral("0000000000007"));
    const LineaTicket &l = venta().LineasTicket[1];
    // The null fields stay at their blank values here: the "0" and the default rate of 10 that
    // CargarMesa would give are not applied.
    EXPECT_EQ(l.Lugarpreparacion, QString());
    EXPECT_EQ(l.IvaArticulo, 0);
    EXPECT_EQ(l.Codigo, QStringLiteral("C1"));
    EXPECT_TRUE(diario().contains(QStringLiteral("Uso no válido de NullcargarMesadespuesParking ")));
}

TEST_P(CargarMesaTest, AfterParkingAnEmptyTableAsksForItsOperatorUnlessTheGraphicChooserIsOn)
{
    for (const bool grafico : {false, true}) {
        int preguntas = 0;
        // The hook is set again on each turn because it counts in that turn's own variable.
        tpv::test::Ganchos<tpv::BotonOperador>(t.app()).Accion = [&](tpv::App &) { ++preguntas; };
        t->state<tpv::AjustesPantallaVentas>().OperadorGrafico = grafico;
        tpv::cargarMesadespuesParking(t.app(), kMesa);
        EXPECT_EQ(preguntas, grafico ? 0 : 1) << grafico;
    }
}

TEST_P(CargarMesaTest, ALostConnectionIsReopenedAndTheStepRunAgain)
{
    linea(QStringLiteral("C1"), QStringLiteral("Caña"));
    marcaImpresa(true, QStringLiteral("TA0000000000042"));
    t->state<tpv::EstadoConexiones>().CadenaConexionPrincipal = connectionString();
    t->state<tpv::AjustesConexion>().RutaServidorDatos = QStringLiteral("LOCAL");
    // No wait between attempts, so the case does not slow down the run.
    t->state<tpv::EstadoReconexion>().EsperaIntentoMs = 0;
    // Closing the connection under the loader stands for a lost one. The two timed messages
    // expected below belong to the reconnection.
    t->state<tpv::DataEnvironment>().Connection1().close();
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), tpv::platform::ScriptedDialogs::accept());
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), tpv::platform::ScriptedDialogs::accept());

    tpv::CargarMesa(t.app(), kMesa);

    EXPECT_TRUE(t->state<tpv::EstadoReconexion>().ConexionActiva);
    EXPECT_EQ(venta().NumeroTicketMesa, QStringLiteral("0000000000042"));
    // One line and the blank entry: the step that ran again did not add the line twice. The ticket
    // number above shows that the table's state was read as well.
    EXPECT_EQ(venta().LineasTicket.size(), 2);
    EXPECT_TRUE(diario().contains(QStringLiteral("perdida la base de datos")));
}

TEST_P(CargarMesaTest, ATotalOnTheLabelGoesToTheCustomerDisplay)
{
    // No display is connected: the total button's caption shows which call ran.
    auto &totales = t->state<tpv::TotalesPantallaVentas>();
    totales.LblTotal = QStringLiteral("12,50");
    totales.FpbTotal = QStringLiteral("Total  9,00 €");
    // CargarMesa runs first, while the caption still has its text; the other loader blanks it, and
    // after that the two could not be told apart.
    tpv::CargarMesa(t.app(), kMesa);
    EXPECT_EQ(totales.FpbTotal, QStringLiteral("Total  9,00 €"));
    tpv::cargarMesadespuesParking(t.app(), kMesa);
    EXPECT_EQ(totales.FpbTotal, QString());
}

TPV_ENGINE_TEST_SUITE(CargarMesaTest);

} // namespace
