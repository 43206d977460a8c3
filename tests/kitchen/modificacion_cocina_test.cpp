/*
 * Checks what the kitchen and the office receive when a line of an open table is changed after it
 * was sent: text slips, drawn slips and a row for the kitchen screen. SetUp puts both versions of
 * the line into the shared state, the one sent in LineaAviso and the one now in the fields around
 * it, and points the printer ports at files in the test folder. Tests that need the line in the
 * database call lineaEditada before the code under test, because that stores it and leaves its
 * number in the state. The text slips are read back with impreso.
 */
#include "core/data_environment.h"
#include "printing/esc_pos.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "orders/curso_actual.h"
#include "platform/machine_settings.h"
#include "state/formato_factura.h"
#include "printing/pagina_prueba.h"
#include "printing/superficie_pagina.h"
#include "state/estado_frm_modificar_linea.h"
#include "orders/mesa_abierta.h"
#include "kitchen/impresoras_cocina.h"
#include "kitchen/modificacion_cocina.h"
#include "kitchen/tickets_anulacion.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_cocina.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/parametros_cocina.h"
#include "entrada_cocina.h"
#include "support/golden.h"
#include "support/lineas_prueba.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDialog>
#include <QDir>
#include <QMap>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace tpv;

// Table 5 of order 7 at till 1 ("Caja uno"); courses 1 "Primeros" and 2
// "Segundos"; qualifiers 3 "Sin sal" and 4 "Poco hecho". The line was sent
// as one "Chuletón" of the first course without salt; it is now two of the
// second course, rare. Footer 1.
class ModificacionCocinaTest : public test::AppTest
{
protected:
    // The base set-up and the table data come first, since the state filled in afterwards refers
    // to them: till 1, table 5 and the qualifiers.
    void SetUp() override
    {
        AppTest::SetUp();
        test::MesaCincoCajaUno(db());
        db().execute(QStringLiteral("INSERT INTO Calificadores (Codigo, Descripcion) VALUES ('4', 'Poco hecho')"));
        t->state<AjustesCaja>().CajaDefecto = QStringLiteral("1");
        t->state<EstadoVenta>().PonMesaActual(QStringLiteral("5"));
        // The blank first entry puts each course at the index equal to its code, so "Primeros" is
        // at 1 and "Segundos" at 2.
        t->state<CursoActual>().ListaTiposPlatos = {TipoPlato{},
                                                    TipoPlato{QStringLiteral("1"), QStringLiteral("Primeros"), {}},
                                                    TipoPlato{QStringLiteral("2"), QStringLiteral("Segundos"), {}}};
        // The qualifiers of the line as it is now, with index 0 left at 0 and the first one at
        // index 1. The drawn slips are tested without a stored line, so their "- Poco hecho"
        // depends on this 4.
        t->state<EstadoPantallaVentas>().CalificadoresPendientes = {0, 4, 0, 0, 0, 0};
        t->state<EstadoPantallaVentas>().DefinicionMesaActual = QStringLiteral("Mesa 5");
        t->state<EstadoMesaAbierta>().LugarServicio = QStringLiteral("Salon");
        t->state<FormatoFactura>().PieAltoFactura = 1;
        t->state<ParametrosCocina>().CocinaDesde = true;
        t->state<ParametrosCocina>().TamanoCocina = 11;
        auto &d = t->state<EstadoFrmModificarLinea>();
        d.Mesa = QStringLiteral("5");
        d.CamareroActualNombre = QStringLiteral("ANA");
        d.AuxDefinicionMesaActual = QStringLiteral("Mesa 5");
        d.AuxLugarServicio = QStringLiteral("Salon");
        d.Producto = QStringLiteral("Chuletón");
        d.Cantidad = QStringLiteral("2");
        d.AuxCocina = QStringLiteral("COCINA");
        // The line as it was sent. It supplies what the slips show under "Articulo Original":
        // course "Primeros", "1 Chuletón" and "- Sin sal".
        d.LineaAviso.Grupo = QStringLiteral("1");
        d.LineaAviso.Cantidad = 1;
        d.LineaAviso.Calificador1 = 3;
        // Both files start each test empty, so an empty read afterwards means that nothing was
        // printed to them.
        for (const QString &f : {ruta, rutaOffice})
            QFile(f).open(QIODevice::WriteOnly | QIODevice::Truncate);
        // A port name leads to a file through these settings: what is sent to LPT1 ends in
        // cocina.prn and what is sent to LPT2 in office.prn.
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                         QStringLiteral("LPT1"), ruta);
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                         QStringLiteral("LPT2"), rutaOffice);
    }

    // The edited line, stored with its course now and its kitchen flag.
    void lineaEditada(bool enviada)
    {
        LineaMesaNueva l = test::LineaDeMesa(QStringLiteral("5"), QStringLiteral("A2"), QStringLiteral("Chuletón"), 2, 0);
        l.LugarPreparacion = QStringLiteral("COCINA");
        l.Grupo = QStringLiteral("2");
        // This flag decides whether a change is reported: with true the kitchen gets its slip,
        // with false EnviaModificacionLinea prints nothing.
        l.Cocina = enviada;
        l.Calificador1 = 4;
        // EnviaModificacionLinea takes only the app, so the line to report has to be reachable
        // through the state. The insert returns the number, which is kept here as text.
        t->state<EstadoFrmModificarLinea>().CodigoInterno = QString::number(InsertaLineaMesa(t.app(), l));
    }

    // Returns the whole file as raw bytes. A file that cannot be opened also reads as empty.
    QByteArray impreso(const QString &fichero)
    {
        QFile f(fichero);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // These initialisers use t, which the base class has already constructed by the time they run.
    QString ruta = t.folder().file(QStringLiteral("cocina.prn"));
    QString rutaOffice = t.folder().file(QStringLiteral("office.prn"));
};

TEST_P(ModificacionCocinaTest, TextSlipBytes)
{
    using Slip = std::function<bool(App &, const test::SlipCocina &, QString &)>;
    // Each expected output of the modification slips' case folders names
    // the slip that prints it, from its case's input; an expected file
    // without one fails.
    const QMap<QString, Slip> slips{
        {QStringLiteral("modificacion_cocina/puerto.prn"),
         [&](App &app, const test::SlipCocina &s, QString &grupo) {
             // Only the first of the three destinations is a real file here, so the bytes compared
             // must have come through that one.
             return ImprimeAvisoLinea(app, AvisoLinea::ModificacionCocina, SalidaAviso::Puerto, s.Lugar, grupo,
                                      s.Cantidad, s.Producto, ruta, QStringLiteral("-"), QStringLiteral("-"));
         }},
        {QStringLiteral("modificacion_cocina/spool.prn"),
         [&](App &app, const test::SlipCocina &s, QString &grupo) {
             // All three destinations are the same file, so the bytes are found there whichever of
             // them this output uses.
             return ImprimeAvisoLinea(app, AvisoLinea::ModificacionCocina, SalidaAviso::Impresora, s.Lugar, grupo,
                                      s.Cantidad, s.Producto, ruta, ruta, ruta);
         }},
        {QStringLiteral("modificacion_office/puerto.prn"),
         [&](App &app, const test::SlipCocina &s, QString &grupo) {
             return ImprimeAvisoLinea(app, AvisoLinea::ModificacionOffice, SalidaAviso::Puerto, s.Lugar, grupo,
                                      s.Cantidad, s.Producto, ruta, ruta, ruta);
         }},
        {QStringLiteral("modificacion_office/spool.prn"),
         [&](App &app, const test::SlipCocina &s, QString &grupo) {
             return ImprimeAvisoLinea(app, AvisoLinea::ModificacionOffice, SalidaAviso::Impresora, s.Lugar, grupo,
                                      s.Cantidad, s.Producto, ruta, ruta, ruta);
         }},
    };
    QStringList esperados;
    // The cases are taken from the folders on disk and not from the map, so that an expected file
    // added later cannot go untested.
    for (const QString &caso : QDir(test::goldenFolder()).entryList({QStringLiteral("modificacion_*")}, QDir::Dirs))
        for (const QString &f : QDir(test::goldenFolder() + caso).entryList({QStringLiteral("*.prn")}, QDir::Files))
            esperados << caso + u'/' + f;
    // Catches the opposite gap, a slip in the map whose expected file is gone, and also an empty
    // or missing folder, where the loop below would pass without checking anything. It does not
    // stop the test, so the loop can still name a file without a slip.
    EXPECT_EQ(esperados.size(), slips.size());
    for (const QString &esperado : esperados) {
        // Has to stop the test: value() on an absent key returns an empty std::function, and
        // calling that throws.
        ASSERT_TRUE(slips.contains(esperado)) << "no slip prints " << esperado.toStdString();
        // "modificacion_office/spool.prn" splits into the case "modificacion_office" and the
        // output "spool", which together select the input to read.
        const QString caso = esperado.section(u'/', 0, 0);
        const QString salida = esperado.section(u'/', 1).section(u'.', 0, 0);
        const test::SlipCocina slip = test::LeeSlipCocina(test::EntradaGolden::deRuta(caso, salida));
        // The slips share one file, so it is emptied before each one; otherwise bytes of the
        // previous slip could end up in the comparison.
        QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
        // The slip functions take the course by non-const reference, so each gets its own copy and
        // the input stays as read.
        QString grupo = slip.Grupo;
        ASSERT_TRUE(slips.value(esperado)(t.app(), slip, grupo)) << esperado.toStdString();
        EXPECT_TRUE(test::matchesGolden(impreso(ruta), esperado));
    }
}

// A quantity that is not a number prints nothing: the kitchen port slip
// hands the failure to its caller, the office port slip writes it to the
// day log, tells it as its other failures and returns.
TEST_P(ModificacionCocinaTest, AQuantityThatIsNotANumberPrintsNothing)
{
    // The log text is read only for the slip that handles the failure itself, so the kitchen case
    // leaves it null.
    const struct {
        AvisoLinea aviso;
        bool alLlamador;
        const char *log;
    } casos[] = {
        {AvisoLinea::ModificacionCocina, true, nullptr},
        {AvisoLinea::ModificacionOffice, false, "Imprimir Office modificacion puerto "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.alLlamador);
        QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
        QString grupo = QStringLiteral("2");
        // Wrapped in a lambda so that the same call, with "dos" as its quantity, can be expected
        // to throw in one case and not to throw in the other.
        const auto imprime = [&] {
            return ImprimeAvisoLinea(t.app(), c.aviso, SalidaAviso::Puerto, QStringLiteral("COCINA"), grupo,
                                     QStringLiteral("dos"), QStringLiteral("Chuletón"), ruta, QStringLiteral("-"),
                                     QStringLiteral("-"));
        };
        if (c.alLlamador) {
            EXPECT_ANY_THROW(imprime());
        } else {
            // Starts as true, so the check for false below can only pass if the call really
            // returned false.
            bool hecho = true;
            // The answer has to be registered before the call, because the message is shown, and
            // must be closed, while the call is still running.
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [](QDialog &d) { d.accept(); });
            EXPECT_NO_THROW(hecho = imprime());
            t.dialogs().verifyAllShown();
            EXPECT_FALSE(hecho);
            EXPECT_TRUE(t.dayLog().contains(QString::fromLatin1(c.log))) << t.dayLog().toStdString();
        }
        // Holds for both slips: the failure has to come before the first byte is written, so that
        // no half slip with only its heading is left.
        EXPECT_TRUE(impreso(ruta).isEmpty());
    }
}

TEST_P(ModificacionCocinaTest, DrawnSlipsShowTheLineNowAndAsItWas)
{
    for (const bool office : {false, true}) {
        test::PaginaPrueba pagina;
        QString grupo = QStringLiteral("2");
        // The arguments give the line as it is now, in course 2 with quantity 2; the original
        // comes from LineaAviso in the state.
        DibujaModificacion(t.app(), pagina.sup(), office, QStringLiteral("COCINA"), grupo, QStringLiteral("2"),
                           QStringLiteral("Chuletón"));
        // Only the kitchen layout names its place.
        EXPECT_EQ(pagina.texto(QStringLiteral("COCINA")) != nullptr, !office) << office;
        // Both layouts share these positions, in twips. Rows follow each other at 283.5, but a
        // product stands 396.9 below its course: 1417.5 + 396.9 = 1814.4. From "Articulo Original"
        // to "1 Chuletón" there are 680.4, which is 283.5 + 396.9 and leaves room for the course
        // row between them. The original also draws a bare "- " below "- Sin sal".
        const struct {
            const char *texto;
            double x, y;
        } filas[] = {
            {"Modificación del siguiente Producto", 0, 283.5},
            {"Mesa 5 de Salon", 0, 567},
            {"ANA 10:00  05/03/24", 0, 850.5},
            {"Enviado desde Caja uno", 0, 1134},
            {"Segundos", 283.5, 1417.5},
            {"2 Chuletón", 0, 1814.4},
            {"- Poco hecho", 567, 2097.9},
            {"Articulo Original", 0, 2381.4},
            {"1 Chuletón", 0, 3061.8},
            {"- Sin sal", 567, 3345.3},
            {"- ", 567, 3628.8},
        };
        for (const auto &f : filas) {
            // The literals hold accented letters in UTF-8; read as Latin-1, "Modificación" would
            // not match the drawn text.
            const auto *e = pagina.texto(QString::fromUtf8(f.texto));
            ASSERT_NE(e, nullptr) << f.texto << " " << office;
            EXPECT_DOUBLE_EQ(e->twips.left(), f.x) << f.texto;
            EXPECT_NEAR(e->twips.top(), f.y, 0.01) << f.texto << " " << office;
        }
        // The first course stands on the row after "Articulo Original".
        const auto *original = pagina.texto(QStringLiteral("Articulo Original"));
        const auto *curso = pagina.texto(QStringLiteral("Primeros"));
        ASSERT_NE(curso, nullptr);
        EXPECT_NEAR(curso->twips.top(), original->twips.bottom(), 0.01);
        // The kitchen size is the TamanoCocina of 11 from SetUp; the office slip uses 9 under the
        // same setting.
        EXPECT_DOUBLE_EQ(pagina.texto(QStringLiteral("- Poco hecho"))->fuente.pointSizeF(), office ? 9 : 11);
    }
}

TEST_P(ModificacionCocinaTest, ASentLineGetsItsKitchenSlipAndTheOfficeCopy)
{
    // The kitchen slip finds its file in two steps: the line's place COCINA leads to LPT1 in the
    // remote printers, and LPT1 to cocina.prn in the port settings. The office copy is switched on
    // by its own parameter and goes to LPT2.
    lineaEditada(true);
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {ImpresoraRemota{QStringLiteral("COCINA"), QStringLiteral("LPT1")}};
    t->state<ParametrosCocina>().ImprimeModifOffice = true;
    t->state<AjustesCocina>().ImpresorasOffice = {QStringLiteral("LPT2")};
    QStringList vistos;
    // The text is read while the notice is open. One answer is registered and one text expected,
    // so the two slips together are announced once.
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
        vistos << t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    EXPECT_TRUE(EnviaModificacionLinea(t.app()));
    EXPECT_EQ(vistos, QStringList{kModificacionImpresa});
    // The kitchen slip names the printer, shows the course the line is in now.
    const QByteArray cocina = impreso(ruta);
    // The space before LPT1 is the mode byte of the second ESC ! command, not a blank in front of
    // the name, so it must stay in the expected text.
    EXPECT_TRUE(cocina.startsWith(escpos::jobStart() + "\x1b!\x15\x1b! LPT1\r\n")) << cocina.toStdString();
    // The match stops before the accented letter, so it does not depend on how the slip encodes
    // it.
    EXPECT_TRUE(cocina.contains("Segundos\r\n2 Chulet")) << cocina.toStdString();
    EXPECT_TRUE(cocina.contains("Articulo Original\r\n\r\nPrimeros\r\n1 Chulet")) << cocina.toStdString();
    EXPECT_TRUE(impreso(rutaOffice).contains("Articulo Original"));
}

TEST_P(ModificacionCocinaTest, ALineNotYetSentGetsNothing)
{
    // The printer is set up just as for a sent line, so the empty file can only be due to the
    // kitchen flag. Having nothing to report counts as success, hence the true result.
    lineaEditada(false);
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {ImpresoraRemota{QStringLiteral("COCINA"), QStringLiteral("LPT1")}};
    EXPECT_TRUE(EnviaModificacionLinea(t.app()));  // no notice is shown
    EXPECT_TRUE(impreso(ruta).isEmpty());
}

TEST_P(ModificacionCocinaTest, ASlipThatFailsIsNotAnnouncedAsDelivered)
{
    lineaEditada(true);
    // Replaces the LPT1 path from SetUp with one in a folder that does not exist, so the slip
    // cannot open its output.
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                     QStringLiteral("LPT1"), t.folder().file(QStringLiteral("no/existe.prn")));
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {ImpresoraRemota{QStringLiteral("COCINA"), QStringLiteral("LPT1")}};
    QStringList vistos;
    // Two messages are expected in order. The first text is not compared; the second must be the
    // one saying that the change was not printed.
    for (int i = 0; i < 2; ++i)
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            vistos << t->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        });
    EXPECT_FALSE(EnviaModificacionLinea(t.app()));
    // Stops the test if a message is missing, since at(1) needs two entries.
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_EQ(vistos.at(1), kModificacionNoImpresa);
}

TEST_P(ModificacionCocinaTest, KitchenScreenGetsAChangeRowReferringToTheSentOne)
{
    lineaEditada(true);
    // Without the server engine the function refuses with a message and returns false. The test
    // ends there, as no change row is there to check.
    if (!isServer()) {
        QString texto;
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            texto = t->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        });
        EXPECT_FALSE(ModificaEnPantallaCocina(t.app(), QStringLiteral("COCINA"), 1, QStringLiteral("2"),
                                              QStringLiteral("2"), QStringLiteral("Chuletón")));
        EXPECT_EQ(texto, QStringLiteral("Opción solo habilitada por SqlServer"));
        return;
    }
    // Rows the send wrote: the line with other qualifiers, then the line as it was sent.
    for (const char *calificador : {"POCO HECHO", "Sin sal"})
        db().execute(QStringLiteral("INSERT INTO avisococina (Nlinea, NumeroPedido, codigo, Grupo, Calificador1, "
                                    "Calificador2, Calificador3, Calificador4, Calificador5, TipoArticulo, ParaLlevar, "
                                    "Estado, impreso, TipoOrden) VALUES (1, 7, 'A2', '1', ?, '', '', '', '', 'N', 1, 0, 0, 0)"),
                     {QString::fromLatin1(calificador)});
    // Turns the number that lineaEditada stored as text back into an integer, so the change is
    // asked for the line just inserted.
    const qint64 nlinea = t->state<EstadoFrmModificarLinea>().CodigoInterno.toLongLong();
    ASSERT_TRUE(ModificaEnPantallaCocina(t.app(), QStringLiteral("COCINA"), nlinea, QStringLiteral("2"),
                                         QStringLiteral("2"), QStringLiteral("Chuletón")));
    db::Recordset rs = db().query(QStringLiteral("SELECT * FROM avisococina ORDER BY id"));
    // The change is added as a third row; the two already sent stay in the table.
    ASSERT_EQ(rs.recordCount(), 3);
    // In id order the first row is the "POCO HECHO" one. The second, "Sin sal", matches the
    // qualifier in LineaAviso, so its id is the one the change row has to refer to. Picking the
    // row by line and product alone would not tell the two apart.
    rs.moveNext();
    const qint64 enviada = rs.integer(QStringLiteral("id"));
    rs.moveNext();
    // The rows inserted above have TipoOrden 0; the 1 marks this one as a change.
    EXPECT_EQ(rs.integer(QStringLiteral("TipoOrden")), 1);
    EXPECT_EQ(rs.integer(QStringLiteral("NLineaActualizar")), enviada);
    EXPECT_EQ(rs.text(QStringLiteral("Grupo")), QStringLiteral("2"));
    // The qualifier is stored as "Poco hecho" in its own table but reaches the kitchen row in
    // upper case.
    EXPECT_EQ(rs.text(QStringLiteral("Calificador1")), QStringLiteral("POCO HECHO"));
    EXPECT_EQ(rs.value(QStringLiteral("Cantidad")).toDouble(), 2.0);
    EXPECT_EQ(rs.integer(QStringLiteral("NumeroPedido")), 7);
    EXPECT_NE(rs.integer(QStringLiteral("ParaLlevar")), 0);
    // The operator is the waiter's name held in the state of the edit dialog, set in SetUp.
    EXPECT_EQ(rs.text(QStringLiteral("Operador")), QStringLiteral("ANA"));
}

// TEST_P bodies run only once their fixture is instantiated, so this line is needed for all the
// tests above.
TPV_ENGINE_TEST_SUITE(ModificacionCocinaTest);

} // namespace
