/*
 * Runs MeteLineaEnMesa against a real test database and checks that a pending line reaches the
 * stored rows of table 5, the in-memory LineasTicket list and the grid step together, or none of
 * them. The fixture writes the pending line into EstadoPantallaVentas, a test adjusts settings or
 * queues scripted dialogs, and then the call is made. Dialogs open inside that call, so their
 * answers have to be queued first. A derived fixture repeats the store on the server with the
 * answer cut off, and a database-free suite at the end checks the text TextoVisorLinea lays out.
 */
#include "sales/mete_linea.h"

#include "core/articulos.h"
#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "customers/frm_crea_bono.h"
#include "customers/frm_recarga_t_empresa.h"
#include "orders/curso_actual.h"
#include "state/acciones_pantalla_ventas.h"
#include "state/estado_pantalla_ventas.h"
#include "state/estado_cierre_venta.h"
#include "core/venta_abierta.h"
#include "state/estado_camaras.h"
#include "support/eventos_camaras_prueba.h"
#include "state/ajustes_caja.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/ofertas_cargadas.h"
#include "startup/parametros_globales.h"
#include "support/sesion_contada.h"
#include "support/sesion_cortada.h"
#include "core/conexiones.h"
#include "core/reconexion.h"
#include "state/ajustes_conexion.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using tpv::EstadoDialogos;
using tpv::EstadoPantallaVentas;
using tpv::EstadoVenta;
using Dialogs = tpv::platform::ScriptedDialogs;

// Table 5 open at till 1 for operator 1; the pending line is two Coca-Colas
// at 1,333 and the grid's step counts its calls.
class MeteLineaEnMesaTest : public tpv::test::AppTest
{
protected:
    // The base SetUp comes first because it provides the app and the database used below. Table,
    // operator and pending line must all be in place before a test calls MeteLineaEnMesa, which
    // takes no line argument and reads them from shared state.
    void SetUp() override
    {
        AppTest::SetUp();
        t->state<tpv::AjustesCaja>().CajaDefecto = QStringLiteral("1");
        venta().PonMesaActual(QStringLiteral("5"));
        venta().PonCodigoOperadorActual(QStringLiteral("1"));
        // CantidadRestarDia is 2, so one unit sold takes two from StockActualDia. The day-stock
        // tests depend on that factor and on the starting stock of 50.
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, PVP1, "
                                    "CantidadRestarDia, StockActualDia) VALUES ('COCA', 'BEB', 'Coca cola', 1.333, 2, 50)"));
        pendiente(QStringLiteral("COCA"), QStringLiteral("Coca cola"), QStringLiteral("2"), QStringLiteral("1,333"));
        // Replaces the grid step with a counter. It also notes how many lines the list holds at
        // that moment, less the one at index 0, so a test can tell whether the line was already in
        // memory when the grid was asked to draw it.
        tpv::test::Ganchos<tpv::AccionesPantallaVentas>(t.app()).CargaLineaEnGrid = [this](tpv::App &) {
            ++llamadasGrid;
            lineasAlPintar = venta().LineasTicket.size() - 1;
        };
    }

    // Fills the whole pending line, because a successful call empties these fields and the next
    // line would otherwise start from blanks. Quantity and price are texts as typed, with a
    // decimal comma: "1,333" is 1.333.
    void pendiente(const QString &codigo, const QString &descripcion, const QString &cantidad, const QString &precio,
                   const QString &tipo = QStringLiteral("X"))
    {
        p().TxtCodigo = codigo;
        p().TxtDescripcion = descripcion;
        p().txtCantidad = cantidad;
        p().txtPrecio = precio;
        p().TipoArticuloLinea = tipo;
        p().FamiliaLinea = QStringLiteral("BEB");
        p().IvaLinea = 10;
        p().LugarPreparacionLinea = QStringLiteral("1");
        // A recognisable value in slot 2, followed from here to the Calificador2 column and the
        // kept line; it must be back to 0 once the line is stored.
        p().CalificadoresLinea[2] = 7;
    }

    // The message shown next: its text is kept, answered yes or no.
    void mensaje(bool si, QString *texto = nullptr)
    {
        // The handler runs later, while the dialog is open. The text is copied there because
        // TextoMensaje is shared by the dialogs and the next one may replace it. The string behind
        // `texto` has to outlive the call under test.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, si, texto](QDialog &d) {
            if (texto)
                *texto = t->state<EstadoDialogos>().TextoMensaje;
            Dialogs::clickButton(si ? QStringLiteral("Command1") : QStringLiteral("Command2"))(d);
        });
    }

    // Reads the rows of table 5 again at each call, so a test sees what is stored now and not what
    // an earlier recordset held.
    tpv::db::Recordset filas() { return tpv::DameLineasMesa(t.app(), QStringLiteral("5")); }
    EstadoPantallaVentas &p() { return t->state<EstadoPantallaVentas>(); }
    EstadoVenta &venta() { return t->state<EstadoVenta>(); }

    int llamadasGrid = 0;
    // Stays at -1 if the grid step is not reached, which keeps "not drawn" apart from "drawn with
    // no line kept".
    qsizetype lineasAlPintar = -1;
};

// The plain successful path, followed through its three destinations and then through the clearing
// of the pending fields. A second line checks that numbering goes on from there.
TEST_P(MeteLineaEnMesaTest, LineIsStoredKeptInMemoryAndDrawnTogether)
{
    // The course is stamped on the line when group assignment is on; the "2" set here is expected
    // in both the Grupo column and the kept line.
    t->state<tpv::CursoActual>().AsignaGrupoPlatos = true;
    t->state<tpv::CursoActual>().GrupoPlatoActual = QStringLiteral("2");

    ASSERT_TRUE(tpv::MeteLineaEnMesa(t.app()));

    auto rs = filas();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Codigo")), QStringLiteral("COCA"));
    EXPECT_EQ(rs.text(QStringLiteral("Descripcion")), QStringLiteral("Coca cola"));
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Cantidad")), 2);
    // The unit price keeps its three decimals and only the amount is rounded: 2 x 1.333 = 2.666,
    // stored as 2.67.
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Punitario")), 1.333);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Precio")), 2.67);
    EXPECT_EQ(rs.text(QStringLiteral("Grupo")), QStringLiteral("2"));
    EXPECT_EQ(rs.integer(QStringLiteral("Calificador2")), 7);
    EXPECT_EQ(rs.text(QStringLiteral("Operador")), QStringLiteral("1"));

    // The list holds one element before any line is added, so the first real line sits at index 1
    // and the size is one more than the number of rows.
    ASSERT_EQ(venta().LineasTicket.size(), 2);
    const tpv::LineaTicket l = venta().LineasTicket.at(1);  // a copy: the next line moves the list
    // The kept line carries the row number the database gave, as text. This is the link between
    // memory and the stored row, so a mismatch would point later changes at another row.
    EXPECT_EQ(l.Nlinea, QString::number(rs.integer(QStringLiteral("nlinea"))));
    EXPECT_DOUBLE_EQ(l.Precio, 2.67);
    EXPECT_EQ(l.Grupo, QStringLiteral("2"));
    EXPECT_EQ(l.FechaHora, QStringLiteral("05/03/2024-10:00:00"));
    EXPECT_EQ(l.Calificador2, 7);

    EXPECT_EQ(llamadasGrid, 1);
    EXPECT_EQ(lineasAlPintar, 1);  // the grid row is drawn from the kept line
    // The counter starts at 1 and moves on by one per stored line, while LineaActual points at the
    // line just added.
    EXPECT_EQ(venta().SiguienteLinea, 2);
    EXPECT_EQ(p().LineaActual, 1);
    EXPECT_TRUE(p().TxtCodigo.isEmpty());
    EXPECT_TRUE(p().txtCantidad.isEmpty());
    EXPECT_EQ(p().CalificadoresLinea[2], 0);

    // A second line follows the first.
    pendiente(QStringLiteral("COCA"), QStringLiteral("Coca cola"), QStringLiteral("1"), QStringLiteral("1,5"));
    ASSERT_TRUE(tpv::MeteLineaEnMesa(t.app()));
    EXPECT_EQ(filas().recordCount(), 2);
    EXPECT_EQ(venta().SiguienteLinea, 3);
    EXPECT_NE(venta().LineasTicket.at(2).Nlinea, l.Nlinea);
}

// The day and time of the till's clock, to the second, whatever the year.
TEST_P(MeteLineaEnMesaTest, TheLineKeepsTheDayAndTimeOfTheClock)
{
    // Each case gives the clock's value and the three forms expected from it: the Fecha and Hora
    // columns and the joined text of the kept line. In the second case 750 ms are dropped and not
    // rounded up, so 23:59:58.750 stays 23:59:58.
    const struct {
        QDateTime ahora;
        QDate dia;
        QTime hora;
        const char *fechaHora;
    } casos[] = {
        {QDateTime(QDate(2024, 3, 5), QTime(10, 0)), QDate(2024, 3, 5), QTime(10, 0), "05/03/2024-10:00:00"},
        {QDateTime(QDate(2031, 1, 2), QTime(23, 59, 58, 750)), QDate(2031, 1, 2), QTime(23, 59, 58),
         "02/01/2031-23:59:58"},
        {QDateTime(QDate(1999, 12, 31), QTime(0, 0, 1)), QDate(1999, 12, 31), QTime(0, 0, 1), "31/12/1999-00:00:01"},
    };
    // Counts the stored rows. Since index 0 of LineasTicket is taken, n is also the index of the
    // newest kept line, while its row position is n - 1.
    int n = 0;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.fechaHora);
        // The clock is moved before the call because the line takes its time during the call.
        t->clock().set(caso.ahora);
        pendiente(QStringLiteral("COCA"), QStringLiteral("Coca cola"), QStringLiteral("1"), QStringLiteral("1,5"));
        ASSERT_TRUE(tpv::MeteLineaEnMesa(t.app()));
        auto rs = filas();
        ASSERT_EQ(rs.recordCount(), ++n);
        rs.setPosition(n - 1);
        EXPECT_EQ(rs.value(QStringLiteral("Fecha")).toDate(), caso.dia);
        EXPECT_EQ(rs.value(QStringLiteral("Hora")).toTime(), caso.hora);
        EXPECT_EQ(venta().LineasTicket.at(n).FechaHora, QString::fromLatin1(caso.fechaHora));
    }
}

// The three places must agree on failure too: no row, no kept line, no drawing and no step of the
// line counter. The pending fields are left filled so the operator can repeat the key.
TEST_P(MeteLineaEnMesaTest, FailedStoreKeepsTheLineNowhereAndSaysWhy)
{
    // The insert works, the day stock after it fails: both are undone.
    t->state<tpv::ParametrosPantallaVentas>().ControlStockDia = true;
    // Points the stock command at a table that does not exist. The two placeholders stay so that
    // the statement fails for its missing table and not for its parameter count.
    t->state<tpv::DataEnvironment>().commands().setText(QStringLiteral("ModificaStockDia"),
                                                         QStringLiteral("UPDATE NoExiste SET a = ? WHERE b = ?"));
    QString texto;
    mensaje(true, &texto);

    EXPECT_FALSE(tpv::MeteLineaEnMesa(t.app()));

    EXPECT_TRUE(texto.startsWith(QStringLiteral("No se ha podido grabar la línea en la mesa 5")))
        << texto.toStdString();
    // No row here shows that the insert, which had already worked, was rolled back with the stock
    // update.
    EXPECT_EQ(filas().recordCount(), 0);
    EXPECT_EQ(venta().LineasTicket.size(), 1);
    EXPECT_EQ(venta().SiguienteLinea, 1);
    EXPECT_EQ(llamadasGrid, 0);
    EXPECT_EQ(p().TxtCodigo, QStringLiteral("COCA"));  // kept for another try
}

TEST_P(MeteLineaEnMesaTest, DayStockGoesDownWithTheLine)
{
    t->state<tpv::ParametrosPantallaVentas>().ControlStockDia = true;
    ASSERT_TRUE(tpv::MeteLineaEnMesa(t.app()));
    const auto rs = db().query(QStringLiteral("SELECT StockActualDia FROM MaestroArticulos WHERE Codigo = 'COCA'"));
    // The stock falls by quantity times CantidadRestarDia: 50 - 2 x 2 = 46.
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("StockActualDia")), 46);
}

// One line costs one statement: INSERT ... RETURNING on the server; on the
// desktop file the INSERT and the session's own last row id, with the
// table's line table created once, at its first use, not before every line.
TEST_P(MeteLineaEnMesaTest, ALineIsOneStatementAndStoresOneRowWithItsNumber)
{
    // Wraps the session of the main connection so that the statements sent through it are recorded
    // in `sentencias`.
    auto &sesion = tpv::test::SesionContada::envuelve(t->state<tpv::DataEnvironment>().Connection1());
    // This first line is left out of the count, because on the desktop file it also creates the
    // line table.
    ASSERT_TRUE(tpv::MeteLineaEnMesa(t.app()));
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        // Cleared just before the call, so the list holds the statements of one line and nothing
        // from the line before.
        sesion.sentencias.clear();
        pendiente(QStringLiteral("COCA"), QStringLiteral("Coca cola"), QStringLiteral("1"), QStringLiteral("1,5"));
        ASSERT_TRUE(tpv::MeteLineaEnMesa(t.app()));
        const QString todas = sesion.sentencias.join(u'\n');
        if (isServer()) {
            ASSERT_EQ(sesion.sentencias.size(), 1) << todas.toStdString();
            EXPECT_TRUE(sesion.sentencias.at(0).startsWith(QStringLiteral("INSERT INTO mesas")));
            EXPECT_TRUE(sesion.sentencias.at(0).contains(QStringLiteral("RETURNING nlinea")));
        } else {
            ASSERT_EQ(sesion.sentencias.size(), 2) << todas.toStdString();
            EXPECT_TRUE(sesion.sentencias.at(0).startsWith(QStringLiteral("INSERT INTO \"5\"")));
            EXPECT_EQ(sesion.sentencias.at(1), QStringLiteral("SELECT last_insert_rowid() AS nlinea"));
        }
    }
    auto rs = filas();
    ASSERT_EQ(rs.recordCount(), 3);
    // Row order and list order must match: row i belongs to the kept line at i + 1, with the same
    // number.
    for (int i = 0; i < 3; ++i) {
        rs.setPosition(i);
        EXPECT_EQ(venta().LineasTicket.at(i + 1).Nlinea, QString::number(rs.integer(QStringLiteral("nlinea")))) << i;
    }
    // A set drops duplicates, so a size of 3 proves that the three lines have three different
    // numbers.
    EXPECT_EQ(QSet<QString>({venta().LineasTicket.at(1).Nlinea, venta().LineasTicket.at(2).Nlinea,
                             venta().LineasTicket.at(3).Nlinea})
                  .size(),
              3);

    // With the day stock the line and the stock go in one transaction.
    t->state<tpv::ParametrosPantallaVentas>().ControlStockDia = true;
    sesion.sentencias.clear();
    ASSERT_TRUE(tpv::MeteLineaEnMesa(t.app()));
    EXPECT_EQ(sesion.sentencias.first(), QStringLiteral("BEGIN"));
    EXPECT_EQ(sesion.sentencias.last(), QStringLiteral("COMMIT"));
    // On the server the four are BEGIN, the INSERT that returns its number, the stock UPDATE and
    // COMMIT. The desktop file needs one more, the SELECT of the last row id.
    EXPECT_EQ(sesion.sentencias.size(), isServer() ? 4 : 5) << sesion.sentencias.join(u'\n').toStdString();
}

// A line table that went missing after its first use (another file opened
// on the connection) is made again instead of failing the line.
TEST_P(MeteLineaEnMesaTest, AMissingLineTableIsMadeAgain)
{
    if (isServer())
        GTEST_SKIP() << "the server keeps every table's lines in one table";
    // Stores one line so that the line table exists and has had its first use before it is
    // dropped.
    ASSERT_TRUE(tpv::MeteLineaEnMesa(t.app()));
    db().execute(QStringLiteral("DROP TABLE \"5\""));
    pendiente(QStringLiteral("COCA"), QStringLiteral("Coca cola"), QStringLiteral("1"), QStringLiteral("1,5"));
    ASSERT_TRUE(tpv::MeteLineaEnMesa(t.app()));
    // One row and not two: the first line went with the dropped table, and only the line stored
    // after it was made again is there.
    EXPECT_EQ(filas().recordCount(), 1);
}

TEST_P(MeteLineaEnMesaTest, InvitedLineIsStoredAtZero)
{
    // Sets up the camera queue before the line is stored; the event is then taken from it at the
    // end of the test.
    tpv::test::ConCamarasEnCola(t.app());
    pendiente(QStringLiteral("COCA"), QStringLiteral("INVITA. Coca"), QStringLiteral("2"), QStringLiteral("1,5"));
    ASSERT_TRUE(tpv::MeteLineaEnMesa(t.app()));
    // Only the amount becomes zero. The unit price stays at 1.5 on the kept line, so what the
    // invitation was worth can still be read.
    EXPECT_DOUBLE_EQ(filas().number(QStringLiteral("Precio")), 0);
    EXPECT_DOUBLE_EQ(venta().LineasTicket.at(1).Precio, 0);
    EXPECT_DOUBLE_EQ(venta().LineasTicket.at(1).Punitario, 1.5);

    EXPECT_EQ(tpv::test::TomaEventosCamaras(t.app()), QStringList{QStringLiteral("2 x INVITA. Coca")});
}

TEST_P(MeteLineaEnMesaTest, FuelLineTakesTheAmountTheDialogGave)
{
    // A text an earlier dialog left behind decides nothing.
    t->state<EstadoDialogos>().TextoMensaje = QStringLiteral("7");
    struct Caso {
        // The amount in cents handed in by the caller, or empty when the line has to work it out
        // from quantity and price.
        std::optional<tpv::Centimos> importe;
        double precio;
    };
    // The dialog's cents, or litres x price to the cent (29,9937 -> 29,99).
    for (const Caso &c : {Caso{3000, 30}, Caso{std::nullopt, 29.99}}) {
        pendiente(QStringLiteral("GASOIL"), QStringLiteral("Gasoil"), QStringLiteral("20,13"), QStringLiteral("1,49"),
                  QStringLiteral("H"));
        ASSERT_TRUE(tpv::MeteLineaEnMesa(t.app(), c.importe));
        EXPECT_NEAR(venta().LineasTicket.last().Precio, c.precio, 1e-9);
    }
    // The recordset stands on its first row, which is the line stored with the dialog's amount.
    EXPECT_DOUBLE_EQ(filas().number(QStringLiteral("Precio")), 30);
}

TEST_P(MeteLineaEnMesaTest, WeightTariffReplacesThePriceBeforeTheAmount)
{
    auto &pg = t->state<tpv::ParametrosPantallaVentas>();
    pg.UsarOfertas = true;
    // In a "PESO TARIF" offer artregalo is the quantity from which it applies and DTo is the
    // number of the tariff to use. Here that means tariff 2 from 1.5 units on.
    tpv::Oferta o;
    o.Articulo = QStringLiteral("COCA");
    o.Tipo = QStringLiteral("PESO TARIF");
    o.artregalo = 1.5;
    o.DTo = 2;
    t->state<tpv::OfertasCargadas>().OfertasPeso.append(o);
    // Zero means that no weight tariff applies. One unit is below the 1.5 needed, two units reach
    // it, and PAN matches neither the article nor a family of the offer.
    EXPECT_EQ(tpv::DameTarifaPorPeso(t.app(), QStringLiteral("COCA"), QStringLiteral("BEB"), QStringLiteral("1")), 0);
    EXPECT_EQ(tpv::DameTarifaPorPeso(t.app(), QStringLiteral("COCA"), QStringLiteral("BEB"), QStringLiteral("2")), 2);
    EXPECT_EQ(tpv::DameTarifaPorPeso(t.app(), QStringLiteral("PAN"), QStringLiteral("BEB"), QStringLiteral("2")), 0);
    {
        // An article's own offer holds whatever its family flag says; a
        // family's offer holds for the family only with the flag.
        auto &peso = t->state<tpv::OfertasCargadas>().OfertasPeso;
        // A copy of the list with just the first offer. It is put back before each case, so a case
        // sees one added offer and not those of the cases before it.
        const auto antes = peso;
        struct Caso {
            const char *articulo, *familia;
            bool dtofamilia;
            const char *codigo, *familiaLinea;
            int tarifa;
        };
        const Caso casos[] = {
            {"PAN", "BOL", true, "PAN", "PAS", 3},   // its own, flagged for another family
            {"", "PAS", true, "PAN", "PAS", 3},      // its family, flagged
            {"", "PAS", false, "PAN", "PAS", 0},     // its family, not flagged
            {"PAN", "PAS", false, "PAN", "PAS", 3},  // its own, not flagged
        };
        for (const Caso &c : casos) {
            tpv::Oferta f;
            f.Articulo = QString::fromLatin1(c.articulo);
            f.Familia = QString::fromLatin1(c.familia);
            f.dtofamilia = c.dtofamilia;
            f.Tipo = QStringLiteral("PESO TARIF");
            // The quantity asked for below is exactly this 0,5, so the cases also show that the
            // limit itself counts as reached.
            f.artregalo = 0.5;
            f.DTo = 3;
            peso = antes;
            peso.append(f);
            EXPECT_EQ(tpv::DameTarifaPorPeso(t.app(), QString::fromLatin1(c.codigo), QString::fromLatin1(c.familiaLinea),
                                             QStringLiteral("0,5")),
                      c.tarifa)
                << c.articulo << "/" << c.familia << "/" << c.dtofamilia;
        }
        // Leaves the COCA offer alone in the list for the stored lines that follow.
        peso = antes;
    }

    // The line takes tariff 2's price for 2 units, and its amount is
    // reckoned from that price; 1 unit stays at the price given.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET PVP2 = 0.9 WHERE Codigo = 'COCA'"));
    // The new PVP2 was written straight to the database, so the articles are loaded again before
    // the line looks up its tariff.
    tpv::RecargaArticulos(t.app());
    // The line pending here is still the one from SetUp, two units at 1,333: the tariff lookups
    // above stored nothing and cleared nothing.
    ASSERT_TRUE(tpv::MeteLineaEnMesa(t.app()));
    pendiente(QStringLiteral("COCA"), QStringLiteral("Coca cola"), QStringLiteral("1"), QStringLiteral("1,333"));
    ASSERT_TRUE(tpv::MeteLineaEnMesa(t.app()));
    auto rs = filas();
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Punitario")), 0.9);
    // Reckoned from the replaced price: 2 x 0.9 = 1.8. With the price given it would have been
    // 2.67.
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Precio")), 1.8);
    rs.moveNext();
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Punitario")), 1.333);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Precio")), 1.33);
    EXPECT_DOUBLE_EQ(venta().LineasTicket.at(1).Precio, 1.8);
}

TEST_P(MeteLineaEnMesaTest, AnOverLongTextIsRefusedWithItsReasonAndNothingIsCut)
{
    // One character more than the 100 the message names, so this is the shortest text that must be
    // refused.
    const QString larga = QString(101, u'x');
    p().TxtDescripcion = larga;
    QString texto;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, &texto](QDialog &d) {
        texto = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });

    EXPECT_FALSE(tpv::MeteLineaEnMesa(t.app()));

    // The refusal uses the same opening as any failed store and adds its reason. The name of the
    // field between the two checked parts is left open.
    EXPECT_TRUE(texto.startsWith(QStringLiteral("No se ha podido grabar la línea en la mesa 5: El texto es demasiado "
                                                "largo para ")))
        << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(QStringLiteral(" (máximo 100 caracteres)"))) << texto.toStdString();
    EXPECT_EQ(filas().recordCount(), 0);
    EXPECT_EQ(p().TxtDescripcion, larga);  // kept whole for another try
    EXPECT_EQ(venta().LineasTicket.size(), 1);
}

// A top-up with a price is an ordinary line plus a notice. The message comes up during the call,
// and the line still goes in afterwards.
TEST_P(MeteLineaEnMesaTest, PaidTopUpWarnsThenAddsTheLine)
{
    QString texto;
    mensaje(true, &texto);
    pendiente(QStringLiteral("RECARGA"), QStringLiteral("Recarga"), QStringLiteral("1"), QStringLiteral("5"),
              QStringLiteral("E"));
    ASSERT_TRUE(tpv::MeteLineaEnMesa(t.app()));
    EXPECT_EQ(texto, QStringLiteral("Para realizar la recarga, cierre la cuenta y introduzca la tarjeta"));
    EXPECT_EQ(filas().recordCount(), 1);
    EXPECT_EQ(venta().LineasTicket.size(), 2);
}

// With price 0 the key becomes a question about points. Whatever the answer, the call returns
// false and adds no line to the table; a yes leads on to the top-up dialog, which leaves its own
// document.
TEST_P(MeteLineaEnMesaTest, UnpricedTopUpOffersPointsAndAddsNothing)
{
    for (bool si : {false, true}) {
        SCOPED_TRACE(si ? "yes" : "no");
        // Set again on each pass, because the call puts the customer back to "0".
        venta().PonClienteActual(QStringLiteral("C7"));
        venta().PonCliente(venta().ClienteActual, QStringLiteral("7"), venta().DescuentoActual);
        QString pregunta;
        mensaje(si, &pregunta);
        // Changed only inside the top-up dialog. It stays false on a no, which is why it can be
        // compared with `si` for both answers.
        bool conPuntos = false;
        if (si) {
            t.dialogs().expect(QStringLiteral("frmRecargaTEmpresa"), [&conPuntos](QDialog &d) {
                conPuntos = static_cast<tpv::frmRecargaTEmpresa &>(d).RecargaConPuntos;
                d.accept();
            });
        }
        pendiente(QStringLiteral("RECARGA"), QStringLiteral("Recarga"), QStringLiteral("1"), QStringLiteral("0"),
                  QStringLiteral("E"));

        EXPECT_FALSE(tpv::MeteLineaEnMesa(t.app()));

        EXPECT_EQ(pregunta, QStringLiteral("¿Desea canjear puntos por € ?"));
        EXPECT_EQ(conPuntos, si);
        EXPECT_EQ(filas().recordCount(), 0);
        EXPECT_EQ(venta().LineasTicket.size(), 1);
        // Quantity and price stay in their boxes while the code is emptied, so this is not the
        // full clearing that follows a stored line.
        EXPECT_EQ(p().txtCantidad, QStringLiteral("1"));
        EXPECT_EQ(p().txtPrecio, QStringLiteral("0"));
        EXPECT_TRUE(p().TxtCodigo.isEmpty());
        EXPECT_EQ(venta().ClienteActual, QStringLiteral("0"));
        EXPECT_EQ(venta().CodInternoCliente, QStringLiteral("0"));
        t.dialogs().verifyAllShown();
    }
    // The top-up taken is stored as a delivery note of its one line, with
    // the quantity box beside the description, and its collection.
    db::Connection &c = t->state<DataEnvironment>().Connection1().session();
    const db::Recordset nota = c.query(QStringLiteral("SELECT Documento, Tipo, Importe, Cliente FROM VentasSinZeta"));
    // Two passes ran but one note exists: answering no wrote nothing.
    ASSERT_EQ(nota.recordCount(), 1);
    const QString documento = nota.text(QStringLiteral("Documento"));
    EXPECT_EQ(nota.text(QStringLiteral("Tipo")), QStringLiteral("A"));
    EXPECT_EQ(nota.number(QStringLiteral("Importe")), 0);
    EXPECT_EQ(nota.text(QStringLiteral("Cliente")), QStringLiteral("C7"));
    const db::Recordset linea = c.query(
        QStringLiteral("SELECT Descripcion, TipoArticulo, CodigoArticulo FROM LineasVentasSinZeta WHERE Documento = ?"), {documento});
    ASSERT_EQ(linea.recordCount(), 1);
    EXPECT_EQ(linea.text(QStringLiteral("Descripcion")), QStringLiteral("Recarga (1 )"));
    EXPECT_EQ(linea.text(QStringLiteral("TipoArticulo")), QStringLiteral("E"));
    EXPECT_EQ(linea.text(QStringLiteral("CodigoArticulo")), QStringLiteral("RECARGA"));
    const db::Recordset cobro = c.query(QStringLiteral("SELECT Observaciones FROM Cobros WHERE NDocumento = ?"), {documento});
    ASSERT_EQ(cobro.recordCount(), 1);
    EXPECT_EQ(cobro.text(QStringLiteral("Observaciones")), QStringLiteral("Recarga para cliente C7"));
    // The note is the document the repeat key prints again.
    EXPECT_EQ(t->state<EstadoCierreVenta>().CodigoDocumento, documento);
    // The day log names the note's header and its line.
    const QString log = t.dayLog();
    // The header entries and the line entries are each logged in a pair, one at the start with the
    // document number and one at the end.
    for (const QString &linea : {QStringLiteral(" Guardando Datos comanda  prepago documento ") + documento,
                                 QStringLiteral(" Guardando Datos comanda  prepago finalizado"),
                                 QStringLiteral(" Guardando Datos comanda Linea prepago documento ") + documento,
                                 QStringLiteral(" Guardando Datos comanda Linea prepago finalizado")})
        EXPECT_TRUE(log.contains(linea)) << linea.toStdString();
}

TEST_P(MeteLineaEnMesaTest, VoucherCardIsOfferedOnceTheLineIsIn)
{
    // Filled in while the question is open. A value of 1 shows that the row was already stored
    // when the operator was asked; -1 would mean that the handler did not run.
    int filasAlPreguntar = -1;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        filasAlPreguntar = filas().recordCount();
        Dialogs::clickButton(QStringLiteral("Command1"))(d);
    });
    // Copied out inside the handler, since the dialog may be gone by the time the call returns.
    QString nombre, codigo;
    t.dialogs().expect(QStringLiteral("FrmCreaBono"), [&](QDialog &d) {
        nombre = static_cast<tpv::FrmCreaBono &>(d).NombreBono;
        codigo = static_cast<tpv::FrmCreaBono &>(d).CodigoBono;
        d.accept();
    });
    pendiente(QStringLiteral("BONO10"), QStringLiteral("Bono 10 cafés"), QStringLiteral("1"), QStringLiteral("12"),
              QStringLiteral("B"));
    ASSERT_TRUE(tpv::MeteLineaEnMesa(t.app()));
    EXPECT_EQ(filasAlPreguntar, 1);
    EXPECT_EQ(nombre, QStringLiteral("Bono 10 cafés"));
    EXPECT_EQ(codigo, QStringLiteral("BONO10"));
    t.dialogs().verifyAllShown();

    // Answered no: the reminder.
    mensaje(false);
    QString recordatorio;
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
        recordatorio = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    pendiente(QStringLiteral("BONO10"), QStringLiteral("Bono 10 cafés"), QStringLiteral("1"), QStringLiteral("12"),
              QStringLiteral("B"));
    ASSERT_TRUE(tpv::MeteLineaEnMesa(t.app()));
    EXPECT_EQ(recordatorio, QStringLiteral("No se Olvide de crear la tarjeta desde el backoffice"));
}

// The number in braces is how many mixers a component line can take. Three colas are shared out in
// line order: the {2} line at 1 has room for one and becomes 2, and the remaining two go to the
// {4} line, which rises from 0 to 2.
TEST_P(MeteLineaEnMesaTest, RecipeMixerCountsOnTheComponentLinesWithRoom)
{
    // Tells the sale that it has recipe lines, which has to be known before the mixer arrives.
    venta().PonHayLineasEscandallo(true);
    // Two component lines: {2} at 1 and {4} at 0.
    for (const auto &[desc, cant] : {std::pair{QStringLiteral("{2} Refrescos"), QStringLiteral("1")},
                                     std::pair{QStringLiteral("{4} Tonicas"), QStringLiteral("0")}}) {
        pendiente(QStringLiteral("K1"), desc, cant, QStringLiteral("0"), QStringLiteral("K"));
        ASSERT_TRUE(tpv::MeteLineaEnMesa(t.app()));
    }
    pendiente(QStringLiteral("COLA"), QStringLiteral("Cola"), QStringLiteral("3"), QStringLiteral("0"),
              QStringLiteral("R"));
    ASSERT_TRUE(tpv::MeteLineaEnMesa(t.app()));

    EXPECT_DOUBLE_EQ(venta().LineasTicket.at(1).Cantidad, 2);
    EXPECT_DOUBLE_EQ(venta().LineasTicket.at(2).Cantidad, 2);
    // The stored rows must show the same counts as the kept lines, as both are changed when a
    // mixer is counted.
    auto rs = filas();
    rs.moveFirst();
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Cantidad")), 2);
    rs.moveNext();
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Cantidad")), 2);
}

// Runs the tests of this fixture once per engine; isServer() picks the expectations where the
// engines differ.
TPV_ENGINE_TEST_SUITE(MeteLineaEnMesaTest);

// The server: the insert committed and the session ended before its answer
// came back. Reconnected, the till finds the line by its key: one line,
// and with the day stock the stock taken once.
class LineaRespuestaPerdidaTest : public MeteLineaEnMesaTest
{
};

TEST_P(LineaRespuestaPerdidaTest, ALineWhoseAnswerWasLostIsStoredOnce)
{
    // What the reconnection needs in order to open the same test database again. The wait between
    // attempts is set to zero so that the test does not stand still.
    t->state<tpv::EstadoConexiones>().CadenaConexionPrincipal = connectionString();
    t->state<tpv::AjustesConexion>().EsSqlServer = true;
    t->state<tpv::AjustesConexion>().RutaServidorDatos = QStringLiteral("LOCAL");
    t->state<tpv::EstadoReconexion>().EsperaIntentoMs = 0;
    for (const bool stockDia : {false, true}) {
        SCOPED_TRACE(stockDia ? "con stock del dia" : "sin stock del dia");
        // Each pass starts with no stored rows, so finding exactly one row proves the point. The
        // in-memory list is not emptied, hence the comparison with its earlier size.
        db().execute(QStringLiteral("DELETE FROM mesas"));
        t->state<tpv::ParametrosPantallaVentas>().ControlStockDia = stockDia;
        pendiente(QStringLiteral("COCA"), QStringLiteral("Coca cola"), QStringLiteral("2"), QStringLiteral("1,333"));
        const qsizetype antes = venta().LineasTicket.size();
        const double stock =
            db().query(QStringLiteral("SELECT StockActualDia FROM MaestroArticulos WHERE Codigo = 'COCA'")).number(QStringLiteral("StockActualDia"));
        // Wrapped anew on each pass, because the reconnection of the pass before replaced the
        // session that carried the cut.
        auto &cortada = tpv::test::SesionCortada::envuelve(t->state<tpv::DataEnvironment>().Connection1());
        bool huboCorte = false;  // the cut session itself goes with the reconnection
        cortada.avisaCorte = &huboCorte;
        // The cut is placed where the line becomes permanent: at the COMMIT when line and stock
        // share a transaction, at the INSERT itself when the line goes alone.
        if (stockDia)
            cortada.commitPerdido = true;
        else
            cortada.respuestaPerdida = [](const QString &sql) { return sql.startsWith(QStringLiteral("INSERT INTO mesas")); };
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), Dialogs::accept());  // connection lost
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), Dialogs::accept());  // reconnecting
        ASSERT_TRUE(tpv::MeteLineaEnMesa(t.app()));
        t.dialogs().verifyAllShown();
        // Without this check the test would also pass if the connection had not been cut at all.
        ASSERT_TRUE(huboCorte);
        auto rs = filas();
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(venta().LineasTicket.size(), antes + 1);
        EXPECT_EQ(venta().LineasTicket.last().Nlinea, QString::number(rs.integer(QStringLiteral("nlinea"))));
        // Two units at two each take 4 from the stock. A line stored a second time would have
        // taken 8.
        EXPECT_DOUBLE_EQ(
            db().query(QStringLiteral("SELECT StockActualDia FROM MaestroArticulos WHERE Codigo = 'COCA'")).number(QStringLiteral("StockActualDia")),
            stockDia ? stock - 4 : stock);
    }
}

TPV_SERVER_TEST_SUITE(LineaRespuestaPerdidaTest);

// One display case. `nombre` becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct CasoVisor {
    const char *nombre;
    QString cantidad, precio, descripcion, tipo, esperado;
};

// A plain parameter fixture without app or database, as the text depends on the four arguments
// alone.
class TextoVisorLineaTest : public ::testing::TestWithParam<CasoVisor>
{
};

// The result is forty characters, two rows of twenty: the amount from the left and the description
// pushed to the right. "2x1,333=2,67" has 12 characters and gets 8 blanks; "Coca cola" has 9 and
// gets 11 in front.
TEST_P(TextoVisorLineaTest, LaysTheLineOnTwentyColumns)
{
    const CasoVisor &c = GetParam();
    EXPECT_EQ(tpv::TextoVisorLinea(c.cantidad, c.precio, c.descripcion, c.tipo), c.esperado);
}

// With quantity 1 the unit price is left out, so "1=2,50" and not "1x2,5=2,50". A description over
// twenty characters loses its end, and type "4" swaps the two rows.
INSTANTIATE_TEST_SUITE_P(
    Casos, TextoVisorLineaTest,
    ::testing::Values(
        CasoVisor{"QuantityAndPrice", "2", "1,333", "Coca cola", "0",
                  QStringLiteral("2x1,333=2,67        ") + QString(11, u' ') + QStringLiteral("Coca cola")},
        CasoVisor{"QuantityOne", "1", "2,5", "Cafe", "0",
                  QStringLiteral("1=2,50              ") + QString(16, u' ') + QStringLiteral("Cafe")},
        // The amount rounds to the cent as the line's amount does, half away
        // from zero on the decimal value: 1,005 shows 1,01.
        CasoVisor{"HalfCentRoundsAsTheLine", "1", "1,005", "Cafe", "0",
                  QStringLiteral("1=1,01              ") + QString(16, u' ') + QStringLiteral("Cafe")},
        CasoVisor{"LongDescriptionIsCut", "1", "2", "Descripcion muy larga XY", "0",
                  QStringLiteral("1=2,00              Descripcion muy larg")},
        CasoVisor{"TypeFourPutsTheDescriptionFirst", "1", "2", "Cafe", "4",
                  QString(16, u' ') + QStringLiteral("Cafe1=2,00              ")}),
    [](const ::testing::TestParamInfo<CasoVisor> &i) { return std::string(i.param.nombre); });

} // namespace
