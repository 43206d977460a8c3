// The load sequence after the main database is open, on both engines.
#include "core/carga_grupos_usuarios.h"
#include "rights/operadores_huella.h"
#include "core/articulos.h"
#include "core/consultas_articulos.h"
#include "core/data_environment.h"
#include "core/mensajes.h"
#include "core/operadores.h"
#include "core/sistema.h"
#include "sales/mete_linea.h"
#include "platform/schema.h"
#include "pricing/ofertas_venta.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_caja.h"
#include "state/estado_cajon.h"
#include "state/parametros_cierre.h"
#include "state/parametros_cobro.h"
#include "state/parametros_pantalla_ventas.h"
#include "startup/avisos_inicio.h"
#include "startup/carga_datos_iniciales.h"
#include "startup/cargas_pendientes.h"
#include "state/catalogo_cobros.h"
#include "startup/mesas_lugares_zonas.h"
#include "startup/secuencia_arranque.h"
#include "startup/tipos_mov_caja.h"
#include "state/interruptores_inicio.h"
#include "anota_mensajes.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tpv {
namespace {

// Fixture over the demo application. Each test calls the whole load, or one of its steps, and then
// reads the result from the app's state objects; filas and log look at what the load leaves
// outside that state, in tables and in the day's log file.
class CargaDatosInicialesTest : public test::DemoAppTest
{
protected:
    void SetUp() override
    {
        DemoAppTest::SetUp();
        // A database already at the program's version keeps the upgrade work out of these tests.
        // SerieEquiposOnlineTest, further down, sets an older version to bring it in.
        t->state<ParametrosCierre>().VersionBaseDatos = tpv::db::CurrentSchemaVersion;
        t->state<AjustesConexion>().RutaServidorDatos = QStringLiteral("LOCAL");
    }

        // Returned by reference, so a test can also clear what an earlier load left there before
        // it loads again.
        EstadoSecuenciaArranque &st() { return t->state<EstadoSecuenciaArranque>(); }

    int filas(const QString &tabla)
    {
        // The table name is joined into the text because a placeholder can stand for a value but
        // not for a table. The machine's name is a value and is bound, trimmed first, so the count
        // covers this till's rows and leaves out those of other machines.
        return int(db().query(QStringLiteral("SELECT count(*) AS n FROM ") + tabla + QStringLiteral(" WHERE NombreEquipo = ?"),
                              {DameNombreEquipo(t.app()).trimmed()})
                       .integer(QStringLiteral("n")));
    }

    QString log()
    {
        // The name carries the tests' clock date as day, month and year: 5 March 2024 gives
        // 050324. A log that was never written reads as an empty string, so a check that some text
        // is absent holds without the file.
        QFile f(t.folder().file(QStringLiteral("log_050324.dat")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_P(CargaDatosInicialesTest, LoadsTheDemoCatalogueWithoutAMessage)
{
    CargaDatosTrasConexion(t.app());

    EXPECT_EQ(t->state<CatalogoArticulos>().RsArticulos.recordCount(), 45);
    // Compared with 1 and not with 0, so a list holding nothing but a blank first element would
    // fail here.
    EXPECT_GT(t->state<CatalogoMesas>().ListaMesas.size(), 1);
    EXPECT_GT(t->state<CatalogoCobros>().ListaFormasPago.size(), 1);
    EXPECT_GT(t->state<CatalogoCobros>().ListaTiposIva.size(), 1);
    EXPECT_FALSE(t->state<EstadoOperadoresHuella>().ListaOperadoresHuella.isEmpty());
    EXPECT_FALSE(t->state<EstadoOperadores>().ListaOperadores.isEmpty());
    EXPECT_TRUE(t->state<EstadoGruposUsuarios>().RsUsuariosGrupos.isOpen());
    // Kept as text with a two-digit year. The load sets it after the family step, which lets other
    // tests use it as a sign of how far the sequence got.
    EXPECT_EQ(st().FechaRegistroEquipo, QStringLiteral("05/03/24"));
    EXPECT_TRUE(log().contains(QStringLiteral(" load")));
}

// Each step is guarded on its own: a bad table number is reported with the
// step under way and the later catalogues still load.
TEST_P(CargaDatosInicialesTest, AFailingStepIsReportedAndTheLaterStepsStillLoad)
{
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Descripcion) VALUES ('ABC', 'SAL', 'Mesa rara')"));
    QStringList avisos;
    test::AnotaMensaje(t, avisos);

    CargaDatosTrasConexion(t.app());

    // An ASSERT, because the next lines index avisos[0] and would read outside the list if no
    // notice had come.
    ASSERT_EQ(avisos.size(), 1);
    // The notice is the prefix, the error's own text and the name of the step. Start, end and the
    // offending value are checked apart, so the wording in between may differ from one engine to
    // the other.
    EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("Errores al inicializar "))) << avisos[0].toStdString();
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("ABC")));
    EXPECT_TRUE(avisos[0].endsWith(QStringLiteral(" . Carga Zonas y mesas"))) << avisos[0].toStdString();
    EXPECT_FALSE(t->state<EstadoOperadores>().ListaOperadores.isEmpty());
    EXPECT_GT(t->state<CatalogoCobros>().ListaTiposIva.size(), 1);
    EXPECT_GT(t->state<CatalogoCobros>().ListaFormasPago.size(), 1);
    EXPECT_EQ(t->state<CatalogoArticulos>().RsArticulos.recordCount(), 45);
}

// A till without families cannot start: the end of the program passes
// through the load's error rule instead of becoming one more notice.
TEST_P(CargaDatosInicialesTest, NoFamiliesEndTheProgramThroughTheLoad)
{
    // This empties the assignment of families to tills; the families themselves stay in
    // MaestroFamilia.
    db().execute(QStringLiteral("DELETE FROM familiacaja"));
    QStringList avisos;
    test::AnotaMensaje(t, avisos);

    // FinPrograma has to travel out of the load. If the guard around each step swallowed it like
    // any other error, the sequence would carry on with a till that has no buttons.
    EXPECT_THROW(CargaDatosTrasConexion(t.app()), FinPrograma);

    ASSERT_EQ(avisos.size(), 1);
    // The one notice is the family step's own. The load's prefix here would mean that the end of
    // the program had been reported as a failed step.
    EXPECT_FALSE(avisos[0].startsWith(QStringLiteral("Errores al inicializar")));
    EXPECT_TRUE(st().FechaRegistroEquipo.isEmpty());  // nothing after the families ran
}

TEST_P(CargaDatosInicialesTest, TheOfflineDatabaseGetsNoRegistrationButTheDateIsSet)
{
    // Offline, a server till sells in its own offline series.
    t->state<AjustesCaja>().SerieOffline = QStringLiteral("Z");
    // Offline goes first: it expects no row for this machine, and the online pass is the one that
    // writes them.
    for (const bool offline : {true, false}) {
        SCOPED_TRACE(offline ? "offline" : "online");
        t->state<AjustesConexion>().ModoOffline = offline;
        // Without this the second pass would find the date set by the first and prove nothing.
        st().FechaRegistroEquipo.clear();

        CargaDatosTrasConexion(t.app());

        EXPECT_EQ(filas(QStringLiteral("EquiposRed")), offline ? 0 : 1);
        EXPECT_EQ(filas(QStringLiteral("EquiposRedOnline")), offline ? 0 : 1);
        EXPECT_EQ(st().FechaRegistroEquipo, QStringLiteral("05/03/24"));
    }
}

// Descripcion of each offer of the list, from element 1.
QStringList nombres(const QList<Oferta> &lista)
{
    QStringList out;
    // The signed index makes lists of size 0 and 1 both give an empty result.
    for (qsizetype i = 1; i < lista.size(); ++i)
        out << lista.at(i).Descripcion;
    return out;
}

// Two offers (one for customers only) and two weight tariffs whose
// thresholds sort 2,5 before 10 only as numbers, all in force on Tuesdays.
void altaOfertas(db::Connection &db)
{
    // M is the letter for Tuesday, the day of the tests' clock, so LMXJ puts the four rows in
    // force. What differs between them is the type, the DTo, the customers' mark and, in
    // artregalo, the weight threshold.
    const QString insert = QStringLiteral("INSERT INTO ofertas (Norden, Descripcion, Articulo, Tipo, Dias, DTo, "
                                          "SoloClientes, artregalo) VALUES (?, ?, 'COCA', ?, 'LMXJ', ?, ?, ?)");
    db.execute(insert, {QStringLiteral("1"), QStringLiteral("Dos por uno"), QStringLiteral("2X1"), 0, false, QStringLiteral("0")});
    db.execute(insert, {QStringLiteral("2"), QStringLiteral("Socios"), QStringLiteral("DTO"), 10, true, QStringLiteral("0")});
    // For a weight tariff DTo holds the price and artregalo the weight from which it applies. The
    // higher threshold has the lower Norden, so neither the order of insertion nor Norden can
    // yield the expected order by weight.
    db.execute(insert, {QStringLiteral("3"), QStringLiteral("Kilo"), QStringLiteral("PESO TARIF"), 3, false, QStringLiteral("10")});
    db.execute(insert, {QStringLiteral("4"), QStringLiteral("Medio kilo"), QStringLiteral("PESO TARIF"), 2, true, QStringLiteral("2.5")});
}

TEST_P(CargaDatosInicialesTest, OffersLoadOnlyWhenInUse)
{
    altaOfertas(db());
    // Offers off goes first, before any load in this test has filled the lists.
    for (const bool usar : {false, true}) {
        SCOPED_TRACE(usar ? "offers on" : "offers off");
        t->state<ParametrosPantallaVentas>().UsarOfertas = usar;
        // The status texts pile up over loads, so they are cleared to make the check below speak
        // of this pass alone.
        st().EstadosMostrados.clear();

        CargaDatosTrasConexion(t.app());

        // The status text serves as the sign that the offers step was entered at all.
        EXPECT_EQ(st().EstadosMostrados.contains(QStringLiteral("carga Ofertas ...")), usar);
        const auto &o = t->state<OfertasCargadas>();
        if (!usar) {
            // Even with offers off, each list keeps its blank element 0, so code that walks from
            // element 1 finds nothing and needs no special case.
            for (const auto *lista : {&o.ListaOfertas, &o.OfertasAplicadas, &o.OfertasCopia, &o.OfertasPeso})
                EXPECT_EQ(lista->size(), 1);
            continue;
        }
        // The copy keeps the ordinary offers and the weight tariffs go to a list of their own.
        EXPECT_EQ(nombres(o.OfertasCopia), QStringList({QStringLiteral("Dos por uno"), QStringLiteral("Socios")}));
        EXPECT_EQ(nombres(o.OfertasPeso), QStringList({QStringLiteral("Medio kilo"), QStringLiteral("Kilo")}));
        // The threshold went in as the text 2.5 and comes out as a number; element 1 is the lowest
        // threshold.
        EXPECT_EQ(o.OfertasPeso.at(1).artregalo, 2.5);
        EXPECT_EQ(o.OfertasPeso.at(2).DTo, 3);
        // The working lists end with the weight tariffs, customer-only ones included.
        EXPECT_EQ(nombres(o.ListaOfertas), nombres(o.OfertasPeso));
        EXPECT_EQ(nombres(o.OfertasAplicadas), nombres(o.OfertasPeso));
        // A weight of 3 has passed the threshold 2.5 but not 10, so Medio kilo applies and its
        // DTo, 2, is the price returned.
        EXPECT_EQ(DameTarifaPorPeso(t.app(), QStringLiteral("COCA"), QString(), QStringLiteral("3")), 2);
    }
}

TEST_P(CargaDatosInicialesTest, OffersInForceByWeekdayFixedDateAndHours)
{
    // The clock: Tuesday 5 March 2024, 10:00.
    struct Caso {
        // Weekday letters, fixed dates separated by an asterisk, and the first and last hour. NO
        // stands for no fixed date or no start hour.
        const char *dias, *fijos, *desde, *hasta;
        bool enVigor;
    };
    // At 10:00 the window 09:30-10:00 still holds, so its last minute counts, while one that
    // closed at 09:59 does not. Across midnight an offer holds from the start hour on or up to the
    // end hour: 22:00-02:00 leaves 10:00 out, 22:00-10:30 takes it in.
    const Caso casos[] = {
        {"M", "NO", "NO", "", true},
        {"LXJ", "NO", "NO", "", false},
        {"m", "NO", "NO", "", false},            // letters compare exactly
        {"S", "25/12*05/03", "NO", "", true},    // a fixed date is also enough
        {"M", "", "NO", "", true},               // no fixed dates, as the sale reads it
        {"S", "05/03/2020", "09:00", "09:59", false},
        {"M", "NO", "09:30", "10:00", true},
        {"M", "NO", "22:00", "02:00", false},    // a window across midnight
        {"M", "NO", "22:00", "10:30", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(::testing::Message() << c.dias << " " << c.fijos << " " << c.desde << "-" << c.hasta);
        // Emptied for each case, so the sizes below count a single offer.
        db().execute(QStringLiteral("DELETE FROM ofertas"));
        db().execute(QStringLiteral("INSERT INTO ofertas (Norden, Descripcion, Tipo, Dias, DiasFijos, HoraInicio, HoraFin) "
                                    "VALUES ('1', 'Oferta', 'DTO', ?, ?, ?, ?)"),
                     {QString::fromLatin1(c.dias), QString::fromLatin1(c.fijos), QString::fromLatin1(c.desde),
                      QString::fromLatin1(c.hasta)});
        CargaOfertas(t.app());
        // Size 2 is the blank element plus the offer, size 1 the blank element alone. CargaOfertas
        // builds this list anew, so a case not in force does not keep the offer of the case
        // before; CargaTodasOfertas, tested next, does keep it.
        EXPECT_EQ(t->state<OfertasCargadas>().OfertasAplicadas.size(), c.enVigor ? 2 : 1);
        // The copy holds the offer whether or not it is in force, which shows that day and hour
        // filter the applied list alone.
        EXPECT_EQ(t->state<OfertasCargadas>().OfertasCopia.size(), 2);
    }
}

// Both offer loaders: the whole list read, the offers in force now as the
// list the sale searches, and that list kept when none is in force.
TEST_P(CargaDatosInicialesTest, OfferLoadersKeepTheFormerListWhenNoneIsInForce)
{
    // The clock: Tuesday 5 March 2024, 10:00.
    auto &cargadas = t->state<OfertasCargadas>();
    // Gives the Norden of each offer from element 1, since these rows share one description and
    // could not be told apart by it.
    const auto nordenes = [](const QList<Oferta> &lista) {
        QStringList out;
        for (qsizetype i = 1; i < lista.size(); ++i)
            out << lista.at(i).Norden;
        return out;
    };
    // Fixed dates and start hour are both NO, so the weekday letters alone decide whether a row is
    // in force.
    const auto inserta = [&](const char *norden, const char *dias, int familia, int soloClientes) {
        db().execute(QStringLiteral("INSERT INTO ofertas (Norden, Descripcion, Tipo, Dias, DiasFijos, HoraInicio, "
                                    "dtofamilia, SoloClientes) VALUES (?, 'Oferta', '2X1', ?, 'NO', 'NO', ?, ?)"),
                     {QString::fromLatin1(norden), QString::fromLatin1(dias), familia, soloClientes});
    };
    db().execute(QStringLiteral("DELETE FROM ofertas"));
    inserta("5", "M", 0, 0);
    // Read but not in force: S is not Tuesday's letter.
    inserta("7", "S", 1, 0);
    inserta("9", "M", 1, 1);  // only for customers naming it
    Oferta anterior;
    anterior.Norden = QStringLiteral("anterior");
    // A marked former list, to show that the first load replaces it as soon as one offer is in
    // force.
    cargadas.OfertasAplicadas = {Oferta{}, anterior};

    CargaTodasOfertas(t.app());
    // Offer 7, the one with dtofamilia 1, comes before 5 against the order of their numbers. Offer
    // 9 is in force by its day but missing, because it is for customers only.
    EXPECT_EQ(nordenes(cargadas.ListaOfertas), (QStringList{QStringLiteral("7"), QStringLiteral("5")}));
    EXPECT_EQ(nordenes(cargadas.OfertasAplicadas), QStringList{QStringLiteral("5")});

    db().execute(QStringLiteral("DELETE FROM ofertas WHERE Norden = '5'"));
    CargaTodasOfertas(t.app());
    // With 5 deleted, the list read holds just 7, which is not in force today. The applied list
    // therefore still names 5, an offer no longer in the table: the two lists can disagree after a
    // load.
    EXPECT_EQ(nordenes(cargadas.ListaOfertas), QStringList{QStringLiteral("7")});
    EXPECT_EQ(nordenes(cargadas.OfertasAplicadas), QStringList{QStringLiteral("5")});

    // A customer's rows: numbered by position, the rows left open.
    db::Recordset rs = db().query(QStringLiteral("SELECT * FROM ofertas ORDER BY Norden"));
    // The cursor is left on the last row on purpose: the loader must go back to the first by
    // itself, or it would miss offer 7.
    rs.moveLast();
    CargaTodasOfertasCliente(t.app(), rs);
    EXPECT_TRUE(rs.isOpen());
    // Rows 7 and 9 become 1 and 2, so after this load Norden is a position and no longer the
    // number in the table.
    EXPECT_EQ(nordenes(cargadas.ListaOfertas), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    ASSERT_EQ(cargadas.OfertasAplicadas.size(), 2);
    // Position 2 is the row numbered 9, the one in force on Tuesday. Its customers' mark does not
    // keep it out here, as it did in CargaTodasOfertas.
    EXPECT_EQ(cargadas.OfertasAplicadas.at(1).Norden, QStringLiteral("2"));
    EXPECT_TRUE(cargadas.OfertasAplicadas.at(1).SoloClientes);

    // An offer set up wrong is logged and the others still load.
    db().execute(QStringLiteral("UPDATE ofertas SET DiasFijos = 'mal' WHERE Norden = '7'"));
    // Without the mark, row 9 enters the general load and there is a valid offer next to the wrong
    // one.
    db().execute(QStringLiteral("UPDATE ofertas SET SoloClientes = 0"));
    CargaTodasOfertas(t.app());
    EXPECT_TRUE(log().contains(QStringLiteral("CargaTodasOfertas")));
    // Norden is again the table's own number, 9, and replaces the position 2 left by the
    // customer's load.
    EXPECT_EQ(nordenes(cargadas.OfertasAplicadas), QStringList{QStringLiteral("9")});
}

TEST_P(CargaDatosInicialesTest, OnlineOrdersStayOnOnlyWithAConnectorFolder)
{
    struct Caso {
        // nullptr means that neither connector folder exists.
        const char *carpeta;
        bool sigueActivo;
    };
    for (const Caso c : {Caso{nullptr, false}, Caso{"ConectorDadiva/input", true}, Caso{"ConectorWooCommerce", true}}) {
        SCOPED_TRACE(c.carpeta ? c.carpeta : "none");
        // The test folder lasts for all the cases, so both connector folders go before each one;
        // otherwise the folder of one case would still be there in the next.
        for (const char *carpeta : {"ConectorDadiva", "ConectorWooCommerce"})
            QDir(t.folder().file(QLatin1String(carpeta))).removeRecursively();
        // The log is appended to over the loads. Left in place, the refusal of the first case
        // would be found again in the later ones.
        QFile::remove(t.folder().file(QStringLiteral("log_050324.dat")));
        if (c.carpeta)
            QDir().mkpath(t.folder().file(QLatin1String(c.carpeta)));
        // Switched on again for each case, because the load turns it off when it finds no folder.
        t->state<InterruptoresInicio>().ConRepartoOnline = true;

        CargaDatosTrasConexion(t.app());

        EXPECT_EQ(t->state<InterruptoresInicio>().ConRepartoOnline, c.sigueActivo);
        // Switch and log line go together: the refusal is written exactly when the switch ends up
        // off.
        EXPECT_EQ(log().contains(QStringLiteral("No se arranca la conexion pedidos online")), !c.sigueActivo);
    }
}

// The reserved movement types are added where missing, the cash machine's
// by its kind; a type the user already has keeps its description.
TEST_P(CargaDatosInicialesTest, TheCashMachinesMovementTypesComeWithTheMachine)
{
    // The codes present with or without a cash machine, in the order of the query below, which
    // sorts by Codigo.
    const QString siempre = QStringLiteral("BOTE,COMISION,INICIACAJA,ZETA_MOV");
    // The first case gives a machine kind but no machine, and the kind alone adds nothing. With a
    // machine, kinds 2 and 4 both bring five more codes to the four basic ones.
    const struct {
        bool maquina;
        const char *tipo;
        QString codigos;
    } casos[] = {
        {false, "2", siempre},
        {true, "2", QStringLiteral("BOTE,COMISION,DESCUADRE_CAJON,INICIACAJA,MENU_CAJON,MENU_CASHLOGIC,RETIRADA_CASSETTE,ZETA_CASHLOGIC,ZETA_MOV")},
        {true, "4", QStringLiteral("BOTE,COMISION,DESCUADRE_CAJON,INICIACAJA,MENU_CAJON,MENU_CASHLOGIC,RETIRADA_CASSETTE,ZETA_CASHLOGIC,ZETA_MOV")},
    };
    for (const auto &c : casos) {
        db().execute(QStringLiteral("DELETE FROM TiposMovCaja"));
        // The user's own row for a reserved code, with a description unlike the program's, so that
        // overwriting it would show.
        db().execute(QStringLiteral("INSERT INTO TiposMovCaja (Codigo, Descripcion) VALUES ('BOTE', 'Propinas#E')"));
        t->state<EstadoCajon>().ConCajonAuto = c.maquina;
        t->state<ParametrosCobro>().CajonTipo = QString::fromLatin1(c.tipo);
        CreaTiposMovCaja(t.app());
        QStringList codigos;
        db::Recordset rs = db().query(QStringLiteral("SELECT Codigo FROM TiposMovCaja ORDER BY Codigo"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            codigos << rs.text(QStringLiteral("Codigo"));
        EXPECT_EQ(codigos.join(u','), c.codigos) << c.maquina << c.tipo;
        EXPECT_EQ(db().query(QStringLiteral("SELECT Descripcion FROM TiposMovCaja WHERE Codigo = 'BOTE'")).text(QStringLiteral("Descripcion")),
                  QStringLiteral("Propinas#E"));
        // This code was missing from the table, so its description is the one the program gives.
        EXPECT_EQ(db().query(QStringLiteral("SELECT Descripcion FROM TiposMovCaja WHERE Codigo = 'INICIACAJA'")).text(QStringLiteral("Descripcion")),
                  QStringLiteral("INICIO DIA"));
    }
}

// The types offered on the cash movement screen, read from each row's
// description: its markers give the direction, the text before the first "#"
// the name; the program's own types are left out as empty elements.
TEST_P(CargaDatosInicialesTest, TheOfferedMovementTypesTakeTheirDirectionFromTheMarkers)
{
    // One row per rule. Ambos#S#E shows that E wins over S; #X and the lower-case #s leave the
    // direction empty, yet the type is still offered; a text with no marker, or a null one, serves
    // both directions. INICIACAJA is left out just when the till has a cash machine, ZETA_MOV and
    // DEVOLUCION even without one.
    const struct {
        const char *codigo;
        const char *descripcion;  // nullptr: a null description
        bool maquina;
        bool omitido;  // an empty element: all three fields empty
        const char *sentido;
        const char *nombre;
    } casos[] = {
        {"PAGO", "Pago a proveedor#S", false, false, "SALIDA", "Pago a proveedor"},
        {"CAMBIO", "Cambio#E", false, false, "ENTRADA", "Cambio"},
        {"VARIOS", "Varios", false, false, "ENTRADAYSALIDA", "Varios"},
        {"AMBOS", "Ambos#S#E", false, false, "ENTRADA", "Ambos"},
        {"SINMARCA", "Sin marca#X", false, false, "", "Sin marca"},
        {"MINUSC", "Minusculas#s", false, false, "", "Minusculas"},
        {"NULO", nullptr, false, false, "ENTRADAYSALIDA", ""},
        {"INICIACAJA", "Inicio de caja", false, false, "ENTRADAYSALIDA", "Inicio de caja"},
        {"INICIACAJA", "Inicio de caja", true, true, "", ""},
        {"ZETA_MOV", "Al cierre", false, true, "", ""},
        {"DEVOLUCION", "Devolucion", false, true, "", ""},
    };
    for (const auto &c : casos) {
        db().execute(QStringLiteral("DELETE FROM TiposMovCaja"));
        // A null QVariant of string type binds a database null, which is not the same as the empty
        // string a QString would bind.
        db().execute(QStringLiteral("INSERT INTO TiposMovCaja (Codigo, Descripcion) VALUES (?, ?)"),
                     {QString::fromLatin1(c.codigo),
                      c.descripcion ? QVariant(QString::fromLatin1(c.descripcion)) : QVariant(QMetaType::fromType<QString>())});
        t->state<EstadoCajon>().ConCajonAuto = c.maquina;
        CArgaComboMovCAjaBrulo(t.app());
        const auto &lista = t->state<TiposMovimientoCaja>().ListaTiposMovCaja;
        // The blank element 0 plus one element for the row, even when its type is left out, so
        // positions in the list keep following the rows read.
        ASSERT_EQ(lista.size(), 2) << c.codigo;
        EXPECT_TRUE(lista.at(0).Sentido.isEmpty() && lista.at(0).Codigo.isEmpty());
        EXPECT_EQ(lista.at(1).Codigo, c.omitido ? QString() : QString::fromLatin1(c.codigo)) << c.codigo << c.maquina;
        EXPECT_EQ(lista.at(1).Sentido, QString::fromLatin1(c.sentido)) << c.codigo << c.maquina;
        EXPECT_EQ(lista.at(1).Descripcion, QString::fromLatin1(c.nombre)) << c.codigo << c.maquina;
    }
}

// A start learns whether some article is kept by lots from the catalogue it
// loads, with the answer the table itself gives.
TEST_P(CargaDatosInicialesTest, AStartFindsTheArticlesKeptByLotsAsTheTableDoes)
{
    // The lowest code is taken from the table, so the test depends on no particular article.
    const QString codigo =
        db().query(QStringLiteral("SELECT MIN(Codigo) AS c FROM MaestroArticulos")).text(QStringLiteral("c"));
    // cambio is the SET clause. An invalid valor means that the clause has no placeholder of its
    // own. The last case shows that a null in TieneLotes counts as no lots, even with article type
    // L.
    const struct {
        const char *cambio;
        QVariant valor;
        bool conLotes;
    } casos[] = {
        {"TieneLotes = ?", false, false},
        {"TieneLotes = ?", true, true},
        {"TieneLotes = NULL, TipoArticulo = 'L'", QVariant(), false},
    };
    auto &catalogo = t->state<CatalogoArticulos>();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cambio + std::string(c.conLotes ? " con lotes" : ""));
        // Every article starts without lots, so the one changed below decides the answer.
        db().execute(QStringLiteral("UPDATE MaestroArticulos SET TieneLotes = ?"), {false});
        const QString sql = QStringLiteral("UPDATE MaestroArticulos SET %1 WHERE Codigo = ?").arg(QLatin1String(c.cambio));
        // The number of values bound must match the placeholders: two when the clause has one,
        // otherwise just the code in the WHERE.
        if (c.valor.isValid())
            db().execute(sql, {c.valor, codigo});
        else
            db().execute(sql, {codigo});
        // Set to the opposite of the expected answer, so that a load which never touched the flag
        // would fail.
        catalogo.HayArticulosConLotes = !c.conLotes;

        CargaDatosTrasConexion(t.app());

        EXPECT_EQ(catalogo.RsArticulos.recordCount(), 45);
        EXPECT_EQ(catalogo.HayArticulosConLotes, c.conLotes);
        // The separate lookup must leave the flag as the load set it.
        DameArticulosConLotes(t.app());
        EXPECT_EQ(catalogo.HayArticulosConLotes, c.conLotes);
    }
}

// With the articles left to be read apart for the login, the combined
// drinks' lists, made from them, reach their first reader as a load that
// read the articles at once makes them.
TEST_P(CargaDatosInicialesTest, TheCombinedDrinksListsComeWithTheArticlesReadApart)
{
    // Joins the codes of the three lists into one, with a bar after each, so that a drink moving
    // from one list to the next changes the result.
    const auto listas = [](const CatalogoInicio &c) {
        QStringList out;
        for (const auto *lista : {&c.ListaCombinados, &c.ListaRefrescos, &c.ListaBebidasCombinadas}) {
            for (const BotonCombinado &b : *lista)
                out << b.Codigo;
            out << QStringLiteral("|");
        }
        return out;
    };
    CargaDatosTrasConexion(t.app());
    const QStringList deUnaVez = listas(t->state<CatalogoInicio>());
    // Three lists with just one element each would give three codes and three bars, 6 in all. More
    // than that means there are real drinks to compare.
    ASSERT_GT(deUnaVez.size(), 6);

    // Back to an empty catalogue, so that the lists of the first load cannot pass for those of the
    // second.
    t->state<CatalogoInicio>() = CatalogoInicio();
    // The order matters: the second connection must be open before the load for the articles to be
    // left for later, and the reading apart starts once the load is over.
    AbreAntesLecturaCatalogo(t.app(), t->state<DataEnvironment>().Connection1().connectionString());
    CargaDatosTrasConexion(t.app());
    EmpiezaLecturaCatalogoAparte(t.app());
    // ListasCombinados is the first reader here. It has to wait for the articles and make the
    // lists from them before it returns.
    EXPECT_EQ(listas(ListasCombinados(t.app())), deUnaVez);
    EXPECT_EQ(Catalogo(t.app()).RsArticulos.recordCount(), 45);
}

TPV_ENGINE_TEST_SUITE(CargaDatosInicialesTest);

// A database of an older version whose online terminals lack their series.
class SerieEquiposOnlineTest : public test::EngineTest
{
protected:
    // The base gives an empty database, and SetUp builds the schema itself so that it can put an
    // old table in place of the current one.
    test::Schema schema() const override { return test::Schema::Empty; }

    void SetUp() override
    {
        EngineTest::SetUp();
        db::applySchema(db());
        db::loadDemoData(db());
        db().execute(QStringLiteral("DROP TABLE EquiposRedOnline"));
        // The former layout, without the serie column. The row added next shows what becomes of
        // existing terminals when the column arrives.
        db().execute(QStringLiteral("CREATE TABLE EquiposRedOnline (Codigo int, NombreEquipo varchar(50), "
                                    "HoraIngreso varchar(5), DiaIngreso date, Unidad varchar(100))"));
        db().execute(QStringLiteral("INSERT INTO EquiposRedOnline (Codigo, NombreEquipo) VALUES (1, 'OTRA')"));
        // The application connects last, when the old table is already in place.
        t.connectMain(connectionString());
        t->state<AjustesConexion>().ModoOffline = true;  // no registration: the column alone is looked at
    }

    // Compared without regard to case, since engines may differ in the case in which they report a
    // column's name.
    bool tieneSerie() { return db().columnNames(QStringLiteral("EquiposRedOnline")).contains(QStringLiteral("serie"), Qt::CaseInsensitive); }

    test::TestApp t;
};

TEST_P(SerieEquiposOnlineTest, AddedOnlyBelowTheProgramVersion)
{
    t->state<AjustesCaja>().SerieOffline = QStringLiteral("Z");  // a till with its own offline series
    // The current version goes first, while the column is still missing: once added it would stay,
    // and this half could no longer show that the load leaves the table alone.
    t->state<ParametrosCierre>().VersionBaseDatos = tpv::db::CurrentSchemaVersion;
    CargaDatosTrasConexion(t.app());
    EXPECT_FALSE(tieneSerie());

    t->state<ParametrosCierre>().VersionBaseDatos = 43;
    CargaDatosTrasConexion(t.app());
    // An ASSERT, because the query that follows names the column and would fail without it.
    ASSERT_TRUE(tieneSerie());
    EXPECT_EQ(db().query(QStringLiteral("SELECT SERIE FROM EquiposRedOnline WHERE Codigo = 1")).text(QStringLiteral("SERIE")),
              QString());
}

TPV_ENGINE_TEST_SUITE(SerieEquiposOnlineTest);

} // namespace
} // namespace tpv
