/*
 * Tests calling the next courses of a table to the kitchen and claiming courses already called,
 * from stored table lines to printed bytes, kitchen-screen rows and a drawn page. The usual path
 * is to insert lines, load them with CargaLineasPlatos, put a quantity in CantidadElegida, then
 * store the count, dispatch, or both. The called count lives in the description as a "{n} "
 * prefix, so many checks read that text back. Dispatching also rewrites the loaded list itself, so
 * a list that has been sent no longer holds the places it was loaded with. The second fixture
 * needs no database and tests row choice, place matching and drawing on lists in memory.
 */
#include "core/lineas_mesa.h"
#include "core/modifica_linea_mesa.h"
#include "printing/esc_pos.h"
#include "core/mensajes.h"
#include "platform/machine_settings.h"
#include "printing/impresoras_sistema.h"
#include "printing/pagina_prueba.h"
#include "printing/superficie_pagina.h"
#include "kitchen/envio_cocina.h"
#include "kitchen/frm_traspaso_siguientes_platos.h"
#include "kitchen/siguientes_platos.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_cocina.h"
#include "state/ajustes_impresion.h"
#include "state/despacho_cocina.h"
#include "state/estado_mesa_abierta.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/parametros_cocina.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "platform/vb_format.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_edit.h"
#include "ui/touch_button.h"

#include <QDialog>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace tpv;

// Table 14 of order 9 at till 1 ("Barra"); qualifier 3 "Sin sal"; the
// kitchen printer on LPT1 is a file.
class SiguientesPlatosTest : public test::AppTest
{
protected:
    // The counter CantidadEnvioCocina starts at 0 here, which lets the tests read it as the number
    // of dispatches they made.
    void SetUp() override
    {
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion, NPedido, CantidadEnvioCocina) "
                                    "VALUES ('14', 'Mesa 14', 9, 0)"));
        db().execute(QStringLiteral("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES ('1', 'Barra')"));
        db().execute(QStringLiteral("INSERT INTO Calificadores (Codigo, Descripcion) VALUES ('3', 'Sin sal')"));
        t->state<AjustesCaja>().CajaDefecto = QStringLiteral("1");
        t->state<EstadoVenta>().PonMesaActual(QStringLiteral("14"));
        t->state<EstadoPantallaVentas>().DefinicionMesaActual = QStringLiteral("Mesa 14");
        t->state<EstadoMesaAbierta>().LugarServicio = QStringLiteral("Terraza");
        t->state<AjustesImpresion>().LineasFinTicket = 0;
        // The wait between kitchen jobs is replaced by a recorder, so the tests do not sleep and
        // can check how long the code asked to wait.
        tpv::test::Ganchos<EsperaEnvioCocina>(t.app()).Espera = [this](int ms) { esperas << ms; };
        // Creates the file empty, so a test that prints nothing reads back an empty result from a
        // file that exists.
        QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
        // Printer entries name the port LPT1, and this setting maps that port to the file, which
        // is how slips end up where impreso() reads them.
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                         QStringLiteral("LPT1"), ruta);
    }

    // Inserts a line at table 14 and returns its number as text, the form in which
    // LineaPlato::Nlinea is compared. The defaults describe a normal kitchen line. With cocina
    // false, or with the place "0", neither dialog lists the line, and type "I" appears only among
    // the claims.
    QString linea(const QString &descripcion, double cantidad, const QString &lugar, bool cocina = true,
                  const QString &tipo = QStringLiteral("N"), int calificador = 0)
    {
        LineaMesaNueva l;
        l.NMESA = QStringLiteral("14");
        l.Codigo = QStringLiteral("A1");
        l.Descripcion = descripcion;
        l.Cantidad = cantidad;
        // The price is for the whole line: 2 units give 12.5 * 2 = 25, the figure the dialog test
        // expects in the grid.
        l.Precio = 12.5 * cantidad;
        l.LugarPreparacion = lugar;
        l.Cocina = cocina ? QStringLiteral("-1") : QStringLiteral("0");
        l.TipoArticulo = tipo;
        l.Grupo = QStringLiteral("1");
        l.Calificador1 = calificador;
        return QString::number(InsertaLineaMesa(t.app(), l));
    }

    // Reads the description from the database, not from a loaded list, so a check sees what was
    // really stored.
    QString descripcion(const QString &nlinea)
    {
        return DameLineaMesa(t.app(), QStringLiteral("14"), nlinea).text(QStringLiteral("Descripcion"));
    }

    QByteArray impreso()
    {
        QFile f(ruta);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // A next-courses dispatch raises this counter by one, even when no quantity was chosen, and a
    // claim leaves it alone.
    qint64 enviosCocina()
    {
        return db().query(QStringLiteral("SELECT CantidadEnvioCocina FROM DefMesas WHERE nMesa = '14'"))
            .integer(QStringLiteral("CantidadEnvioCocina"));
    }

    // The initializer uses t of the base class, which is already constructed at this point, so the
    // path is ready when SetUp needs it.
    QString ruta = t.folder().file(QStringLiteral("cocina.prn"));
    QList<int> esperas;
};

// The "{n}" prefix splits a line between the two dialogs. Entrecot has 3 with {2} called, so 3 - 2
// = 1 can still be called and 2 can be claimed. Lubina has all 3 called and drops out of the first
// list. Sopa has no prefix and shows its full 2 in both.
TEST_P(SiguientesPlatosTest, EachDialogListsTheQuantityItCanCallOrClaim)
{
    linea(QStringLiteral("{2} Entrecot"), 3, QStringLiteral("COCINA"));
    linea(QStringLiteral("{3} Lubina"), 3, QStringLiteral("COCINA"));
    linea(QStringLiteral("Sopa"), 2, QStringLiteral("COCINA"));
    linea(QStringLiteral("Marchar segundos"), 1, QStringLiteral("COCINA"), true, QStringLiteral("I"));
    linea(QStringLiteral("Pan"), 1, QStringLiteral("COCINA"), false);
    linea(QStringLiteral("Agua"), 1, QStringLiteral("0"));
    const struct {
        bool reclamacion;
        QStringList esperadas;  // description = quantity
    } casos[] = {
        {false, {QStringLiteral("{2} Entrecot=1"), QStringLiteral("Sopa=2")}},
        {true,
         {QStringLiteral("{2} Entrecot=2"), QStringLiteral("{3} Lubina=3"), QStringLiteral("Sopa=2"),
          QStringLiteral("Marchar segundos=1")}},
    };
    // The flag passed to the load picks the dialog: false for calling next courses, true for
    // claiming.
    for (const auto &c : casos) {
        const LineasPlatos r = CargaLineasPlatos(t.app(), c.reclamacion);
        EXPECT_TRUE(r.hayEnviados);
        QStringList vistas;
        for (const LineaPlato &l : r.lineas) {
            vistas << l.Descripcion + u'=' + QString::number(l.Cantidad);
            // Each row starts with the text "0", so nothing is sent or counted until a quantity is
            // chosen.
            EXPECT_EQ(l.CantidadElegida, QStringLiteral("0"));
        }
        EXPECT_EQ(vistas, c.esperadas) << c.reclamacion;
    }
}

TEST_P(SiguientesPlatosTest, CalledCountsAccumulateInTheDescription)
{
    const QString entrecot = linea(QStringLiteral("Entrecot"), 3, QStringLiteral("COCINA"));
    // 48 characters make the prefix overflow the description: "{12} " takes 5, so 45 of the x
    // remain and the stored text is 50 long. The quantity 20 leaves room for both calls made on
    // this line.
    const QString largo = linea(QString(48, u'x'), 20, QStringLiteral("COCINA"));
    // Loads the lines afresh for each call, because storing a count from a stale load is refused
    // when the stored count has moved on. Rows that are not the wanted one keep "0" and so keep
    // their description.
    auto llama = [&](const QString &nlinea, const QString &cantidad) {
        LineasPlatos r = CargaLineasPlatos(t.app(), false);
        for (LineaPlato &l : r.lineas)
            if (l.Nlinea == nlinea)
                l.CantidadElegida = cantidad;
        ActualizaContadorEnviados(t.app(), r.lineas);
    };
    llama(entrecot, QStringLiteral("1"));
    EXPECT_EQ(descripcion(entrecot), QStringLiteral("{1} Entrecot"));
    // The new call is added to the stored count and replaces the old prefix: 1 + 2 = 3. That
    // equals the quantity of the line, so the next load returns just the long line.
    llama(entrecot, QStringLiteral("2"));
    EXPECT_EQ(descripcion(entrecot), QStringLiteral("{3} Entrecot"));
    // Fully called: the next-courses dialog has nothing left to call.
    EXPECT_TRUE(CargaLineasPlatos(t.app(), false).lineas.size() == 1);
    llama(largo, QStringLiteral("12"));
    EXPECT_EQ(descripcion(largo), QStringLiteral("{12} ") + QString(45, u'x'));
    // A decimal count is kept as the till writes numbers.
    llama(largo, QStringLiteral("0,5"));
    // 12 + 0,5 is written with a decimal comma. The check covers the prefix alone, not how much of
    // the x text is left behind it.
    EXPECT_TRUE(descripcion(largo).startsWith(QStringLiteral("{12,5} "))) << descripcion(largo).toStdString();
}

// Another till calls the same line between the load and the acceptance:
// its count stays, and nothing of this acceptance is stored.
TEST_P(SiguientesPlatosTest, ACountCalledMeanwhileByAnotherTillIsNotOverwritten)
{
    const QString entrecot = linea(QStringLiteral("Entrecot"), 2, QStringLiteral("COCINA"));
    // With 3 units, the other till's {2} still leaves 1 to call, which is exactly what this till
    // chose. The refusal therefore comes from the count having changed since the load, not from a
    // lack of units.
    const QString sopa = linea(QStringLiteral("Sopa"), 3, QStringLiteral("COCINA"));
    LineasPlatos r = CargaLineasPlatos(t.app(), false);
    ASSERT_EQ(r.lineas.size(), 2);
    for (LineaPlato &l : r.lineas)
        l.CantidadElegida = QStringLiteral("1");
    CambiosLineaMesa otraCaja;
    otraCaja.Descripcion = QStringLiteral("{2} Sopa");
    // The return value 1 means one line was changed, which proves the interference really took
    // place before the acceptance is tried.
    ASSERT_EQ(ModificaLineaMesa(t.app(), QStringLiteral("14"), sopa, otraCaja), 1);
    // The lines are stored as one unit: a conflict in any of them throws and undoes the ones
    // already written.
    EXPECT_THROW(ActualizaContadorEnviados(t.app(), r.lineas), std::runtime_error);
    EXPECT_EQ(descripcion(sopa), QStringLiteral("{2} Sopa"));
    EXPECT_EQ(descripcion(entrecot), QStringLiteral("Entrecot"));  // written first, rolled back
}

TEST_P(SiguientesPlatosTest, NextCoursesPrintOnThePortMarkAndCount)
{
    auto &pg = t->state<ParametrosCocina>();
    pg.CocinaResponsable = false;
    pg.CocinaDesde = true;
    pg.CocinaLugar = true;
    pg.TamanoCocina = 5;
    t->state<AjustesImpresion>().ImprimirComensales = true;
    t->state<EstadoVenta>().PonComensalesActual(QStringLiteral("12"));
    // Starts as true so that the last check can show the dispatch clearing it.
    t->state<EstadoPantallaVentas>().ReenvioCocina = true;
    // One of the 3 is already called, so 2 remain and both are chosen below. The slip must drop
    // the prefix and print "2  Chuletón", with qualifier 3 printed by its description on the line
    // beneath.
    linea(QStringLiteral("{1} Chuletón"), 3, QStringLiteral("COCINA"), true, QStringLiteral("N"), 3);
    linea(QStringLiteral("Tarta"), 1, QStringLiteral("POSTRES"));
    // The second entry of the same place and the kitchen screen find the
    // lines already printed ("ENVIADO").
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {
        ImpresoraRemota{QStringLiteral("COCINA"), QStringLiteral("LPT1")},
        ImpresoraRemota{QStringLiteral("COCINA"), QStringLiteral("PANTALLA")}};
    LineasPlatos r = CargaLineasPlatos(t.app(), false);
    ASSERT_EQ(r.lineas.size(), 2);
    r.lineas[0].CantidadElegida = QStringLiteral("2");
    // The count is stored before the dispatch, which overwrites Lugarpreparacion in this same list
    // with "ENVIADO".
    ActualizaContadorEnviados(t.app(), r.lineas);
    EnviaSiguientesPlatos(t.app(), r.lineas);

    // The exact bytes of the slip. Zero bytes are built with QByteArray(1, '\0') because a plain
    // string literal would end at the first one. The byte A2 is the letter ó in the DOS code pages
    // 437 and 850. Tarta must not appear, since its chosen quantity is still "0".
    const QByteArray esperado = escpos::jobStart() + QByteArray("\x1b!\x15SIGUIENTES PLATOS PARA\r\nCOCINA\r\n") + QByteArray(39, '*')
        + "\r\n\x1b! \x1b! Mesa 14 de Terraza\r\n\x1b!" + QByteArray(1, '\0') + "Comensales 12\r\n\x1b!"
        + QByteArray(1, '\0') + "\x1b!" + QByteArray(1, '\0') + "Enviado desde Barra\r\n\x1b!\x15\x1b! "
        + QByteArray(" ") + QByteArray(20, '-') + "\r\n2  Chulet\xa2n\r\n   > Sin sal\r\n\r\n\r\n\r\n";
    const QByteArray salida = impreso();
    EXPECT_TRUE(salida.startsWith(esperado)) << salida.toStdString();
    EXPECT_FALSE(salida.mid(esperado.size()).contains('\n'));  // only the cut follows
    EXPECT_EQ(r.lineas[0].Lugarpreparacion, QStringLiteral("ENVIADO"));
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM avisococina")).integer(QStringLiteral("n")), 0);
    // The list has two printer entries but the counter rises by one, since it counts dispatches
    // and not slips.
    EXPECT_EQ(enviosCocina(), 1);
    EXPECT_FALSE(t->state<EstadoPantallaVentas>().ReenvioCocina);
}

// Negative blank-line counts of the printer entry give no blank lines of
// their own: the slip still feeds three before the cut.
TEST_P(SiguientesPlatosTest, NegativeEntrySpacingStillFeedsThreeLinesBeforeTheCut)
{
    auto &pg = t->state<ParametrosCocina>();
    pg.CocinaResponsable = false;
    pg.CocinaLugar = false;
    linea(QStringLiteral("Tarta"), 1, QStringLiteral("POSTRES"));
    ImpresoraRemota e{QStringLiteral("POSTRES"), QStringLiteral("LPT1")};
    e.espaciocab = -1;
    e.espaciopie = -2;
    LineasPlatos r = CargaLineasPlatos(t.app(), false);
    ASSERT_EQ(r.lineas.size(), 1);
    r.lineas[0].CantidadElegida = QStringLiteral("1");
    // Called directly with one entry, so the list of remote printers plays no part here and the
    // result tells that the slip was printed.
    ASSERT_TRUE(ImprimeSiguientesPlatosPuerto(t.app(), r.lineas, e));
    const QByteArray salida = impreso();
    const qsizetype fin = salida.indexOf("1  Tarta\r\n");
    ASSERT_GE(fin, 0) << salida.toStdString();
    EXPECT_TRUE(salida.startsWith(escpos::jobStart() + QByteArray("\x1b!\x15SIGUIENTES PLATOS PARA")));
    // The item line "1  Tarta\r\n" is 10 bytes long, so the footer starts right after it. The
    // three line feeds take 6 bytes, which is why the last check skips 6.
    const QByteArray pie = salida.mid(fin + 10);
    EXPECT_TRUE(pie.startsWith("\r\n\r\n\r\n")) << pie.toStdString();
    EXPECT_FALSE(pie.mid(6).contains('\n'));  // only the cut follows
}

// No quantity is chosen after the load, so every row stays at "0". The slip is skipped, yet the
// dispatch still counts for the table.
TEST_P(SiguientesPlatosTest, AcceptingWithNothingChosenPrintsNothingButCounts)
{
    linea(QStringLiteral("Sopa"), 2, QStringLiteral("COCINA"));
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {ImpresoraRemota{QStringLiteral("COCINA"), QStringLiteral("LPT1")}};
    LineasPlatos r = CargaLineasPlatos(t.app(), false);
    EnviaSiguientesPlatos(t.app(), r.lineas);
    EXPECT_TRUE(impreso().isEmpty());
    EXPECT_EQ(enviosCocina(), 1);
}

TEST_P(SiguientesPlatosTest, KitchenScreenRowsCarryTheChosenQuantityInTheText)
{
    // Places are matched by containment: code "1" is found in "10" and in "21" but not in "5", so
    // Sopa and Vino reach the screen and Pan does not.
    const QString sopa = linea(QStringLiteral("{1} Sopa"), 3, QStringLiteral("10"));
    linea(QStringLiteral("Vino"), 1, QStringLiteral("21"), true, QStringLiteral("I"));
    linea(QStringLiteral("Pan"), 1, QStringLiteral("5"));
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {ImpresoraRemota{QStringLiteral("1"), QStringLiteral("PANTALLA")}};
    LineasPlatos r = CargaLineasPlatos(t.app(), true);  // the kitchen-order line too
    ASSERT_EQ(r.lineas.size(), 3);
    MarcaTodo(r.lineas);
    // MarcaTodo would leave the 1 unit already called as the choice. Setting 2 makes the chosen
    // amount differ from that count and from the quantity 3, so the row text can only have come
    // from CantidadElegida.
    r.lineas[0].CantidadElegida = QStringLiteral("2");
    EXPECT_TRUE(EnviaSiguientesPlatosPantalla(t.app(), r.lineas, QStringLiteral("1")));
    db::Recordset rs = db().query(QStringLiteral("SELECT * FROM avisococina ORDER BY id"));
    ASSERT_EQ(rs.recordCount(), 2);  // place 5 does not contain 1
    // The "{1} " prefix is replaced by the chosen quantity and a single space, and the Cantidad
    // column is stored as 0. A reader of these rows must take the amount from the text.
    EXPECT_EQ(rs.text(QStringLiteral("Descripcion")), QStringLiteral("2 Sopa"));
    EXPECT_EQ(rs.number(QStringLiteral("Cantidad")), 0.0);
    EXPECT_EQ(rs.integer(QStringLiteral("Nlinea")), sopa.toLongLong());
    EXPECT_EQ(rs.integer(QStringLiteral("NumeroPedido")), 9);
    // The row holds the till number, while the printed slip shows the till by its description
    // "Barra".
    EXPECT_EQ(rs.text(QStringLiteral("EnviadoDesde")), QStringLiteral("1"));
    EXPECT_EQ(rs.text(QStringLiteral("Calificador1")), QStringLiteral("0"));
    EXPECT_EQ(rs.integer(QStringLiteral("TipoOrden")), 0);
    rs.moveNext();
    EXPECT_EQ(rs.text(QStringLiteral("Descripcion")), QStringLiteral("1 Vino"));
    // The type "I" line is stored with TipoOrden 5, the normal line above with 0.
    EXPECT_EQ(rs.integer(QStringLiteral("TipoOrden")), 5);
}

TEST_P(SiguientesPlatosTest, AClaimPrintsAndLeavesTheTableAsItWas)
{
    // Of 3 units, 2 are called, so the claim is for 2 and the slip must read "2  Sopa".
    const QString sopa = linea(QStringLiteral("{2} Sopa"), 3, QStringLiteral("COCINA"));
    // Three entries share one place: a port, the kitchen screen and an installed printer. The
    // claim prints on the first and the last, and the screen entry adds no row to avisococina.
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {
        ImpresoraRemota{QStringLiteral("COCINA"), QStringLiteral("LPT1")},
        ImpresoraRemota{QStringLiteral("COCINA"), QStringLiteral("PANTALLA")},
        ImpresoraRemota{QStringLiteral("COCINA"), QStringLiteral("COCINA_WIN")}};
    QStringList instaladas;
    // Only COCINA_WIN is reported as installed, which decides the entry that goes to the drawing
    // path.
    t->state<ImpresorasSistema>().EstaInstalada = [&](const QString &n) { instaladas << n; return n == u"COCINA_WIN"; };
    int dibujados = 0;
    // Sends the drawn page to a PDF in the test folder and counts the jobs, so no real printer is
    // needed.
    t->state<ImpresorasSistema>().Comienza = [&](platform::PageOutput &salida, const QString &) {
        ++dibujados;
        return salida.beginPdf(t.folder().file(QStringLiteral("reclamacion.pdf")), QStringLiteral("TICKET"));
    };
    t->state<AjustesCocina>().CocinaWindows = true;
    LineasPlatos r = CargaLineasPlatos(t.app(), true);
    MarcaTodo(r.lineas);
    EnviaReclamacion(t.app(), r.lineas);
    const QByteArray salida = impreso();
    EXPECT_TRUE(salida.startsWith(escpos::jobStart() + "\x1b!\x15R E C L A M A C I O N \r\nCOCINA\r\n")) << salida.toStdString();
    EXPECT_TRUE(salida.contains("2  Sopa\r\n"));
    EXPECT_EQ(dibujados, 1);
    // Exactly one wait is asked for in the whole claim, the configured pause plus 1000 ms,
    // although there are three entries.
    EXPECT_EQ(esperas, QList<int>{t->state<AjustesImpresion>().PausaImpresion + 1000});
    // The drawn claim struck the place out of its lines.
    EXPECT_EQ(r.lineas[0].Lugarpreparacion, QStringLiteral("####"));
    // A claim repeats what was already called, so the {2} prefix, the dispatch counter and the
    // screen table must all stay unchanged.
    EXPECT_EQ(descripcion(sopa), QStringLiteral("{2} Sopa"));
    EXPECT_EQ(enviosCocina(), 0);
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM avisococina")).integer(QStringLiteral("n")), 0);
}

// Without drawn kitchen slips a claim goes to an installed printer as a raw
// spooler job; a printer that cannot be opened is told by its place and the
// next entry still gets its slip.
TEST_P(SiguientesPlatosTest, AClaimThroughTheSpoolerWhenTheKitchenDoesNotDraw)
{
    auto &pg = t->state<ParametrosCocina>();
    pg.CocinaResponsable = false;
    pg.CocinaLugar = true;
    pg.CocinaDesde = true;
    pg.ModoPedidos = true;
    pg.TamanoCocina = 12;
    t->state<AjustesCocina>().CocinaWindows = false;
    linea(QStringLiteral("{2} Sopa"), 3, QStringLiteral("COCINA"), true, QStringLiteral("N"), 3);
    linea(QStringLiteral("Tarta"), 1, QStringLiteral("COCINA2"));
    // The folder "no" is never created, so opening this path fails although the hook below reports
    // the printer as installed. That separates a printer that cannot be opened from one that is
    // not known.
    const QString perdida = t.folder().file(QStringLiteral("no/existe.prn"));
    ImpresoraRemota mala{QStringLiteral("COCINA"), perdida};
    ImpresoraRemota buena{QStringLiteral("COCINA"), ruta};
    // Unlike negative spacing, a value of 1 shows in the bytes: the slip opens with a line break
    // right after the job start, and its end has four feeds where the usual three would stand.
    buena.espaciocab = 1;
    buena.espaciopie = 1;
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {mala, buena};
    t->state<ImpresorasSistema>().EstaInstalada = [&](const QString &n) { return n == perdida || n == ruta; };
    int dibujados = 0;
    // Counts the drawn jobs; with CocinaWindows off, none may be started.
    t->state<ImpresorasSistema>().Comienza = [&](platform::PageOutput &, const QString &) {
        ++dibujados;
        return platform::PrintResult{};
    };
    QStringList avisos;
    // Reads the warning and accepts the dialog, so the claim can go on to the next entry.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        avisos << t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    LineasPlatos r = CargaLineasPlatos(t.app(), true);
    MarcaTodo(r.lineas);
    EnviaReclamacion(t.app(), r.lineas);

    // The single warning names the place COCINA, not the path of the printer that failed.
    EXPECT_EQ(avisos, QStringList{QStringLiteral("La impresora COCINA no esta reconocida O DISPONIBLE")});
    EXPECT_EQ(dibujados, 0);
    const QByteArray nul(1, '\0');
    // Only the exact place: the COCINA2 line is left to its own entry.
    const QByteArray esperado = escpos::jobStart() + QByteArray("\r\n\x1b! RECLAMACION \x1b!") + nul
        + "\r\nCOCINA\r\n" + QByteArray(39, '*') + "\r\n\x1b! \r\nMESA 14 de Terraza\r\n\x1b!" + nul
        + "\r\n\x1b!" + nul + "\r\nEnviado desde Barra\r\n\x1b!\x15\r\n\x1b! \r\nN\xa7 pedido 9\r\n\r\n"
        + "\x1b!\x15" + "2  Sopa\r\n   > Sin sal\r\n" + "\r\n\r\n\r\n\r\n";
    const QByteArray salida = impreso();
    EXPECT_TRUE(salida.startsWith(esperado)) << salida.toHex(' ').toStdString();
    // The rest of the job is compared in full: the ESC i cut command and its line end, with
    // nothing after them.
    EXPECT_EQ(salida.mid(esperado.size()), QByteArray("\x1bi\r\n"));  // the cut, on a line of its own
    EXPECT_FALSE(salida.contains("Tarta"));
    // The raw claim strikes nothing out.
    EXPECT_EQ(r.lineas[0].Lugarpreparacion, QStringLiteral("COCINA"));
}

TEST_P(SiguientesPlatosTest, TheScreenStoresWhatIsTickedAndCancelStoresNothing)
{
    const QString sopa = linea(QStringLiteral("Sopa"), 2, QStringLiteral("COCINA"));
    // The cancelled pass must come first. Accepting stores {2} on a line of 2 units, after which a
    // new dialog would have no row to show.
    for (const bool acepta : {false, true}) {
        FrmTraspasoSiguientesPlatos f(t.app());
        ASSERT_EQ(f.Traspaso->rowCount(), 1);
        EXPECT_EQ(f.Traspaso->item(0, 2)->text(), QStringLiteral("Sopa"));
        EXPECT_EQ(f.Traspaso->item(0, 3)->text(), QStringLiteral("2"));
        EXPECT_EQ(f.Traspaso->item(0, 4)->text(), QStringLiteral("25"));  // as any number, no fixed decimals
        if (acepta) {
            // Enter on the grid presses the current row: the keypad asks
            // how many of the two.
            QStringList propuestas;
            // Registered before the key press, because the keypad opens and is answered while that
            // key is being handled.
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &d) {
                auto &k = static_cast<FrmCambiaCantidad &>(d);
                // The keypad proposes the full quantity that can still be called, here 2.
                propuestas << k.Titulo() << k.txtCantidad->text();
                k.txtCantidad->setText(QStringLiteral("2"));
                d.accept();
            });
            f.Traspaso->setFocus();
            QTest::keyClick(f.Traspaso, Qt::Key_Return);
            EXPECT_EQ(propuestas, (QStringList{QStringLiteral("Seleciona la cantidad a traspasar"), QStringLiteral("2")}));
            EXPECT_TRUE(f.lineas().at(0).Marcada);
        } else {
            // Chooses all rows without the keypad, so the cancelled pass also has a real choice to
            // throw away.
            f.Todo();
        }
        EXPECT_EQ(f.Traspaso->item(0, 5)->text(), QStringLiteral("2"));
        (acepta ? f.command4 : f.Command3)->click();
        // command4 accepts and stores the count, Command3 rejects and leaves the description as it
        // was.
        EXPECT_EQ(f.result(), acepta ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(descripcion(sopa), acepta ? QStringLiteral("{2} Sopa") : QStringLiteral("Sopa"));
    }
    EXPECT_TRUE(impreso().isEmpty());  // "Marcar como servicios" prints nothing
    // Everything is called now: the dialog is not shown.
    QStringList vistos;
    // One expectation for each of the two refused openings below, as each shows its own timed
    // message.
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
        vistos << t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
        vistos << t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    // Table 14 has kitchen lines but none left to call, and table 15 has no lines at all. The
    // messages differ, and in both cases the return value is false.
    EXPECT_FALSE(MuestraSiguientesPlatos(t.app(), nullptr, false));
    t->state<EstadoVenta>().PonMesaActual(QStringLiteral("15"));  // nothing in the kitchen
    EXPECT_FALSE(MuestraSiguientesPlatos(t.app(), nullptr, true));
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("No hay articulos para reenviar a cocina"),
                                   QStringLiteral("No hay articulos enviados a cocina")}));
}

// GoogleTest needs a TEST_P suite to be instantiated before its cases run, so another
// parameterized fixture would need a line like this too.
TPV_ENGINE_TEST_SUITE(SiguientesPlatosTest);

// Choosing rows, without a database.
class MarcaLineaTest : public ::testing::Test
{
protected:
    static LineaPlato plato(const char *tipo, double cantidad)
    {
        LineaPlato l;
        l.TipoArticulo = QString::fromLatin1(tipo);
        l.Cantidad = cantidad;
        return l;
    }
    // Writes the list as one text: "x" or "-" for the mark, then the chosen quantity. "x2 -0" is a
    // marked row with 2 followed by an untouched one.
    static QString estado(const QList<LineaPlato> &ls)
    {
        QStringList r;
        for (const LineaPlato &l : ls)
            r << (l.Marcada ? QStringLiteral("x") : QStringLiteral("-")) + l.CantidadElegida;
        return r.join(u' ');
    }
    test::TestApp t;
};

TEST_F(MarcaLineaTest, LinesThatTravelTogether)
{
    // F with its W lines up to the end of the list; M with its P lines.
    const QList<LineaPlato> base = {plato("F", 2), plato("W", 1), plato("W", 3), plato("M", 1), plato("P", 1),
                                    plato("P", 1), plato("N", 1), plato("F", 1), plato("W", 1)};
    // Pressing F at row 0 takes its W rows 1 and 2 and leaves the cursor on the last of them; a W
    // pressed by itself does nothing. M marks only itself, and a marked P is not released by
    // pressing it again. Releasing M also releases its P rows, which is why 3, 4, 3 ends empty
    // with the cursor on row 5. A second press on F or N undoes the first.
    const struct {
        QList<int> pulsaciones;
        const char *esperado;
        int cursor;  // after the last press
    } casos[] = {
        {{0}, "x2 x1 x3 -0 -0 -0 -0 -0 -0", 2},
        {{1}, "-0 -0 -0 -0 -0 -0 -0 -0 -0", 1},
        {{7}, "-0 -0 -0 -0 -0 -0 -0 x1 x1", 8},
        {{3}, "-0 -0 -0 x1 -0 -0 -0 -0 -0", 3},
        {{4}, "-0 -0 -0 -0 x1 -0 -0 -0 -0", 4},
        {{4, 4}, "-0 -0 -0 -0 x1 -0 -0 -0 -0", 4},
        {{3, 4, 3}, "-0 -0 -0 -0 -0 -0 -0 -0 -0", 5},
        {{0, 0}, "-0 -0 -0 -0 -0 -0 -0 -0 -0", 2},
        {{6, 6}, "-0 -0 -0 -0 -0 -0 -0 -0 -0", 6},
    };
    for (const auto &c : casos) {
        // Each case works on its own copy, so the presses of one do not reach the next.
        QList<LineaPlato> ls = base;
        int cursor = -1;
        // The empty last argument means there is no keypad to ask, so a marked row takes its whole
        // quantity.
        for (int fila : c.pulsaciones)
            cursor = MarcaLinea(t.app(), ls, fila, {});
        EXPECT_EQ(estado(ls), QString::fromLatin1(c.esperado)) << c.esperado;
        EXPECT_EQ(cursor, c.cursor) << c.esperado;
    }
}

TEST_F(MarcaLineaTest, TheKeypadAsksForPartOfALine)
{
    // The line has 2.5 units. Typing 3 exceeds that: the choice falls back to "0", the shown text
    // is emptied and a warning appears. Typing 2,5 takes exactly all of it and is allowed. An
    // empty optional stands for a keypad left without an answer, which gives "0" with no warning.
    const struct {
        std::optional<QString> tecleado;
        const char *elegida;
        const char *mostrada;
        bool aviso;
    } casos[] = {
        {QStringLiteral("3"), "0", "", true},
        {QStringLiteral("2"), "2", "2", false},
        {QStringLiteral("2,5"), "2,5", "2,5", false},
        {std::nullopt, "0", "0", false},
    };
    for (const auto &c : casos) {
        QList<LineaPlato> ls = {plato("N", 2.5)};
        QStringList propuestas;
        QStringList avisos;
        if (c.aviso)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                avisos << t->state<EstadoDialogos>().TextoMensaje;
                d.accept();
            });
        MarcaLinea(t.app(), ls, 0, [&](const LineaPlato &l) {
            // The callback receives the line, so the keypad can propose its quantity, written with
            // a decimal comma.
            propuestas << fmt::formatNumber(l.Cantidad, QString());
            return c.tecleado;
        });
        EXPECT_EQ(propuestas, QStringList{QStringLiteral("2,5")});
        // The row stays marked even when the entry was refused or left unanswered, so the mark
        // alone does not mean that something was chosen; CantidadElegida tells that.
        EXPECT_TRUE(ls[0].Marcada);
        EXPECT_EQ(ls[0].CantidadElegida, QString::fromLatin1(c.elegida));
        EXPECT_EQ(ls[0].CantidadTexto, QString::fromLatin1(c.mostrada));
        EXPECT_EQ(avisos, c.aviso ? QStringList{kCantidadMayor} : QStringList{});
    }
}

TEST_F(MarcaLineaTest, PlacesMatchByContainment)
{
    QList<LineaPlato> ls = {plato("N", 1)};
    ls[0].Lugarpreparacion = QStringLiteral("12");
    // A matching place is not enough: while the chosen quantity is "0" the line does not count for
    // any printer.
    EXPECT_FALSE(HayLineasParaLugar(ls, QStringLiteral("1")));  // nothing chosen
    ls[0].CantidadElegida = QStringLiteral("1");
    // Each code is found somewhere inside "12", so place codes that are part of one another select
    // the same line.
    for (const char *codigo : {"1", "2", "12"})
        EXPECT_TRUE(HayLineasParaLugar(ls, QString::fromLatin1(codigo))) << codigo;
    EXPECT_FALSE(HayLineasParaLugar(ls, QStringLiteral("3")));
    // Striking out works on text as well: the COCINA inside COCINA2 is replaced too, and its 2 is
    // left behind.
    EXPECT_EQ(TachaLugar(QStringLiteral("COCINA,COCINA2"), QStringLiteral("COCINA")), QStringLiteral("####,####2"));
}

// The drawn slips on an image page.
TEST_F(MarcaLineaTest, DrawnSlipLayout)
{
    test::PaginaPrueba pagina;
    SuperficiePagina &p = pagina.sup();
    auto &pg = t->state<ParametrosCocina>();
    // The size 0 is replaced while drawing, and the new value 9 is written back to the shared
    // settings, as checked after the call.
    pg.TamanoCocina = 0;
    pg.CocinaLugar = false;
    pg.CocinaResponsable = false;
    pg.CocinaDesde = false;
    // The second line has 0.5 units but 1 chosen below, so "1 Queso" shows that the slip prints
    // the choice and not the quantity.
    QList<LineaPlato> ls = {plato("F", 1), plato("W", 0.5), plato("N", 2), plato("N", 1)};
    const char *textos[] = {"Hamburguesa", "Queso", "Ensalada de la casa con vinagreta", "Agua"};
    for (int i = 0; i < ls.size(); ++i) {
        ls[i].Descripcion = QString::fromLatin1(textos[i]);
        ls[i].Lugarpreparacion = QStringLiteral("COCINA");
        ls[i].CantidadElegida = i == 2 ? QStringLiteral("2") : QStringLiteral("1");
    }
    // This line has a chosen quantity too, so its absence from the page is due to its place alone.
    ls[3].Lugarpreparacion = QStringLiteral("BARRA");
    DibujaSiguientesPlatos(t.app(), p, ls, ImpresoraRemota{QStringLiteral("COCINA"), QStringLiteral("X")}, false);
    EXPECT_EQ(pg.TamanoCocina, 9);
    // The long description is cut after 31 characters, "2  " included, in the middle of a word,
    // and the rest goes on a line of its own. The W line has one space after its number where the
    // others have two.
    const QStringList esperados = {QStringLiteral("SIGUIENTES PLATOS PARA"), QStringLiteral("COCINA"),
                                   QString(39, u'*'), QStringLiteral("1  Hamburguesa"), QStringLiteral("1 Queso"),
                                   QStringLiteral("2  Ensalada de la casa con vina"), QStringLiteral("greta"),
                                   QStringLiteral("-")};
    EXPECT_EQ(p.textos(), esperados);
    // The exact list of texts was checked just above, so each of the texts looked up here is known
    // to be on the page and no check is passed over.
    for (const auto &e : p.elementos()) {
        if (e.texto == u"1 Queso") {
            // 567 twips are about one centimetre, the indent that sets a W line under its F line.
            EXPECT_DOUBLE_EQ(e.twips.left(), 567);
        }
        if (e.texto.startsWith(u"2  Ensalada")) {
            // The line with 2 chosen is bold, while the F line with 1 is not.
            EXPECT_TRUE(e.fuente.bold());
        }
        if (e.texto == u"1  Hamburguesa") {
            EXPECT_FALSE(e.fuente.bold());
        }
        if (e.texto == u"greta") {
            // The continuation starts about one millimetre in, 56.7 twips.
            EXPECT_NEAR(e.twips.left(), 56.7, 0.01);
        }
    }
    // An office place draws nothing.
    test::PaginaPrueba paginaOffice;
    // A fresh page is needed, since the first one already holds the texts of the slip drawn above.
    SuperficiePagina &office = paginaOffice.sup();
    DibujaSiguientesPlatos(t.app(), office, ls, ImpresoraRemota{QStringLiteral("office2"), QStringLiteral("X")}, true);
    EXPECT_TRUE(office.textos().isEmpty());
}

} // namespace
