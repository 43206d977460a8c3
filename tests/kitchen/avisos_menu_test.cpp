/*
 * Checks how changes to dishes the kitchen already has become printed notices, from the comparison
 * of lines to the slip on paper. CompruebaCambiosPlatos compares the earlier lines with the
 * present matrix and fills a LineasAvisoMenu, whose texts are then picked by preparation place.
 * The Dibuja functions are checked by the position of each text on a test page, and
 * AvisaCambiosMenu runs end to end, with a file in place of the port or a PDF in place of the
 * installed printer. The fixture's state is shared by all the steps of one test, so a step that
 * changes a setting affects the steps after it.
 */
#include "kitchen/avisos_menu.h"

#include "catalogue/frm_muestra_menus.h"
#include "core/matriz_lineas.h"
#include "core/mensajes.h"
#include "platform/machine_settings.h"
#include "printing/impresoras_sistema.h"
#include "printing/pagina_prueba.h"
#include "printing/superficie_pagina.h"
#include "orders/mesa_abierta.h"
#include "kitchen/modificacion_cocina.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_cocina.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/estado_curso_actual.h"
#include "state/despacho_cocina.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/formato_factura.h"
#include "state/parametros_cocina.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDialog>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using namespace tpv;

// Builds a line of quantity 1. The course goes into Grupo, and `cocina` says whether the kitchen
// already has the dish, which decides if a later change deserves a notice. Without the last two
// arguments the dish has no qualifier and belongs to COCINA.
LineaTicket plato(const char *nlinea, const char *codigo, const char *texto, const char *curso, bool cocina,
                  short calificador = 0, const char *lugar = "COCINA")
{
    LineaTicket l;
    l.Nlinea = QString::fromUtf8(nlinea);
    l.Codigo = QString::fromUtf8(codigo);
    l.Descripcion = QString::fromUtf8(texto);
    l.Grupo = QString::fromUtf8(curso);
    l.Cantidad = 1;
    l.Cocina = cocina;
    l.Calificador1 = calificador;
    l.Lugarpreparacion = QString::fromUtf8(lugar);
    return l;
}

// Table 5 ("Mesa 5 de Salon") at till 1 ("Caja uno"), operator 3 MARTA;
// courses 1 "Primeros" and 2 "Segundos"; qualifier 3 "Sin sal". The kitchen
// printer COCINA is LPT1, a file standing for the device.
class AvisosMenuTest : public test::AppTest
{
protected:
    // The base SetUp goes first because the rows and state below are written through the db() and
    // `t` it prepares.
    void SetUp() override
    {
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES ('1', 'Caja uno')"));
        db().execute(QStringLiteral("INSERT INTO Calificadores (Codigo, Descripcion) VALUES ('3', 'Sin sal')"));
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion, NPedido) VALUES ('5', 'Mesa 5', 7)"));
        t->state<AjustesCaja>().CajaDefecto = QStringLiteral("1");
        t->state<EstadoVenta>().PonMesaActual(QStringLiteral("5"));
        t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("3"));
        t->state<EstadoVenta>().PonNombreOperadorActual(QStringLiteral("MARTA"));
        t->state<EstadoPantallaVentas>().DefinicionMesaActual = QStringLiteral("Mesa 5");
        t->state<EstadoMesaAbierta>().LugarServicio = QStringLiteral("Salon");
        // The blank first entry keeps positions equal to course codes: "1" stands at index 1.
        // Course "3", which the flan uses, has no entry here.
        t->state<CursoActual>().ListaTiposPlatos = {TipoPlato{},
                                                    TipoPlato{QStringLiteral("1"), QStringLiteral("Primeros"), {}},
                                                    TipoPlato{QStringLiteral("2"), QStringLiteral("Segundos"), {}}};
        t->state<ParametrosCocina>().TamanoCocina = 11;
        t->state<AjustesImpresion>().LineasFinTicket = 0;
        // The file must exist before a slip is sent, as a missing one behaves like a printer that
        // is not plugged in. Truncating it also lets a test read "nothing printed" as an empty
        // file.
        QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                         QStringLiteral("LPT1"), ruta);
        t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {
            ImpresoraRemota{QStringLiteral("COCINA"), QStringLiteral("LPT1")}};
    }

    // Reads without text translation, so escape codes and "\r\n" compare byte for byte. Slips sent
    // one after another accumulate in the file, and the result holds them all.
    QByteArray impreso()
    {
        QFile f(ruta);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // The notices CompruebaCambiosPlatos notes, one text a line.
    QStringList avisos(const QList<LineaTicket> &antes, const MatrizLineas &ahora, const QSet<QString> &avisados = {})
    {
        // A new buffer for each call keeps one case's notices out of the next. `avisados` holds
        // the Nlinea of dishes already told of, such as "10" for the soup.
        LineasAvisoMenu lineas;
        CompruebaCambiosPlatos(t.app(), antes, ahora, avisados, lineas);
        return lineas.Textos;
    }

    // Initialised with the object, before SetUp runs, because SetUp both creates this file and
    // maps LPT1 to it.
    QString ruta = t.folder().file(QStringLiteral("cocina.prn"));
};

TEST_P(AvisosMenuTest, OnlySentDishesThatChangedGetANotice)
{
    const LineaTicket sopa = plato("10", "SOPA", "Sopa", "1", true, 3);
    const LineaTicket filete = plato("11", "FILETE", "Filete", "2", true);
    const LineaTicket flan = plato("12", "FLAN", "Flan", "3", false);
    // A notice opens with an empty line, and a qualifier follows its dish, indented and marked
    // with ">". The "1 Sopa" comes from the earlier line, so it reads the same when the present
    // quantity is 0.
    const QStringList anulada{QString(), QStringLiteral("Se ha ANULADO el siguiente articulo"), QStringLiteral("1 Sopa"),
                              QStringLiteral("   >Sin sal")};
    // `cambio` edits a matrix that starts out holding the same dishes as the earlier list, so each
    // expected notice comes from that edit alone.
    struct Caso {
        const char *nombre;
        std::function<void(MatrizLineas &)> cambio;
        QStringList esperado;
    };
    const QList<Caso> casos{
        {"nothing changed", [](MatrizLineas &) {}, {}},
        {"more of a sent dish", [](MatrizLineas &m) { m(1, 1).Cantidad = 2; }, {}},
        {"an unsent dish taken off", [](MatrizLineas &m) { m(3, 1) = LineaTicket(); }, {}},
        {"the soup now of quantity 0", [](MatrizLineas &m) { m(1, 1).Cantidad = 0; }, anulada},
        {"the soup deleted, the dishes after it move up",
         [&](MatrizLineas &m) {
             // The broth takes the soup's position and keeps its own line number 13. Only the soup
             // may be reported: a dish that merely changes position within its course is no
             // change.
             m(1, 1) = m.entrada(1, 2);
             m(1, 2) = LineaTicket();
         },
         anulada},
        {"the soup without its qualifier",
         [](MatrizLineas &m) { m(1, 1).Calificador1 = 0; },
         {QString(), QStringLiteral("Se ha MODIFICADO el siguiente articulo"), QString(),
          QStringLiteral("Articulo original"), QStringLiteral("Primeros"), QStringLiteral("1 Sopa"),
          QStringLiteral("   >Sin sal"), QString(), QStringLiteral("Articulo modificado"), QStringLiteral("Primeros"),
          QStringLiteral("1 Sopa")}},
        {"the steak moved to the first course",
         [](MatrizLineas &m) {
             // Indices are course, then position; position 3 is the first free one after soup and
             // broth. Grupo must change too, since the notice takes its course names from it:
             // "Segundos" before, "Primeros" after.
             m(1, 3) = m.entrada(2, 1);
             m(1, 3).Grupo = QStringLiteral("1");
             m(2, 1) = LineaTicket();
         },
         {QString(), QStringLiteral("Se ha MODIFICADO el siguiente articulo"), QString(),
          QStringLiteral("Articulo original"), QStringLiteral("Segundos"), QStringLiteral("1 Filete"), QString(),
          QStringLiteral("Articulo modificado"), QStringLiteral("Primeros"), QStringLiteral("1 Filete")}},
    };
    // A second sent dish in course 1, needed so that something moves up when the soup is deleted.
    const LineaTicket caldo = plato("13", "CALDO", "Caldo", "1", true);
    for (const Caso &c : casos) {
        MatrizLineas ahora;
        ahora(1, 1) = sopa;
        ahora(1, 2) = caldo;
        ahora(2, 1) = filete;
        ahora(3, 1) = flan;
        c.cambio(ahora);
        EXPECT_EQ(avisos({sopa, caldo, filete, flan}, ahora), c.esperado) << c.nombre;
    }
    // A dish the review already told of is not told again.
    MatrizLineas sinSopa;
    // The soup is missing here just as in the deletion case above, so only its number in the set
    // keeps the cancellation from being noted.
    sinSopa(1, 1) = caldo;
    EXPECT_TRUE(avisos({sopa, caldo}, sinSopa, {QStringLiteral("10")}).isEmpty());
    // A dish kept under a new line of the same article pairs with it.
    MatrizLineas otra;
    // The new line has no number and is not yet sent, so the match can only come from what it
    // shares with the soup: article, course and qualifier.
    otra(1, 1) = plato("", "SOPA", "Sopa", "1", false, 3);
    EXPECT_TRUE(avisos({sopa}, otra).isEmpty());
}

TEST_P(AvisosMenuTest, TheBufferKeepsAHundredLinesForThePlacesThatHoldTheCode)
{
    // Odd numbers go to "cocina" and even ones to "BARRA COCINA2". The 101st is dropped, leaving
    // 50 of each. Asking for "barra" gives the 50 even lines, while "COCINA" gives all 100,
    // because the code is looked for inside the place's text and without regard to case. An empty
    // code must match nothing, though any text contains the empty string.
    LineasAvisoMenu b;
    for (int i = 1; i <= 101; ++i)
        b.AnotaLineaCocina(QString::number(i), i % 2 ? QStringLiteral("cocina") : QStringLiteral("BARRA COCINA2"));
    ASSERT_EQ(b.Textos.size(), 100);
    EXPECT_EQ(b.Textos.last(), QStringLiteral("100"));
    EXPECT_TRUE(b.HayLineasParaImpresora(QStringLiteral("COCINA")));
    EXPECT_EQ(b.LineasDe(QStringLiteral("barra")).size(), 50);
    EXPECT_EQ(b.LineasDe(QStringLiteral("COCINA")).size(), 100);
    EXPECT_FALSE(b.HayLineasParaImpresora(QStringLiteral("OFFICE")));
    EXPECT_FALSE(b.HayLineasParaImpresora(QString()));
}

// The texts drawn on the page, each as "text@x,y" in centimetres, with a
// "B" when bold.
QStringList textosEnCm(const test::PaginaPrueba &pagina)
{
    QStringList out;
    // A centimetre is 567 twips, so dividing by 56.7 gives tenths, which are rounded and then
    // scaled: 850.5 twips become 15 and print as "1.5". Whole values print without decimals, hence
    // "@1,0". Elements that are not text are left out.
    for (const auto &e : pagina.elementos())
        if (e.tipo == SuperficiePagina::Elemento::Texto)
            out << QStringLiteral("%1@%2,%3%4")
                       .arg(e.texto)
                       .arg(qRound(e.twips.left() / 56.7) / 10.0)
                       .arg(qRound(e.twips.top() / 56.7) / 10.0)
                       .arg(e.fuente.bold() ? QStringLiteral("B") : QString());
    return out;
}

TEST_P(AvisosMenuTest, DrawnSlipsPlaceEachLine)
{
    const LineaTicket sopa = plato("10", "SOPA", "Sopa", "1", true, 3);
    {
        // The general notice shows the operator's code, 3, where the two dish slips below show the
        // name MARTA. Its rows follow each other every 0.5 cm.
        test::PaginaPrueba p;
        DibujaAvisoMenu(t.app(), p.sup(), QStringLiteral("COCINA"), {QStringLiteral("Se ha ANULADO el siguiente articulo"),
                                                                    QStringLiteral("1 Sopa")});
        EXPECT_EQ(textosEnCm(p), (QStringList{QStringLiteral("COCINA@1,0B"), QStringLiteral("Mesa 5 de Salon@0,1B"),
                                           QStringLiteral("3@0,1.5B"), QStringLiteral("10:00   05/03/24@0,2B"),
                                           QStringLiteral("Enviado desde Caja uno@0,2.5"),
                                           QStringLiteral("Se ha ANULADO el siguiente articulo@0,3"),
                                           QStringLiteral("1 Sopa@0,3.5")}));
    }
    {
        // Orders mode: the order number 0.6 cm under the title.
        t->state<ParametrosCocina>().ModoPedidos = true;
        test::PaginaPrueba p;
        DibujaAnulacionPlato(t.app(), p.sup(), QStringLiteral("COCINA"), sopa);
        EXPECT_EQ(textosEnCm(p), (QStringList{QStringLiteral("COCINA@1,0B"),
                                           QStringLiteral("Anulación del siguiente Producto@0,0.5B"),
                                           QStringLiteral("      Nº pedido 7@0,1.1B"),
                                           QStringLiteral("Mesa 5 de Salon@0,1.6B"), QStringLiteral("MARTA@0,2.1B"),
                                           QStringLiteral("10:00   05/03/24@0,2.6B"),
                                           QStringLiteral("Enviado desde Caja uno@0,3.1"),
                                           QStringLiteral("Primeros@0.5,3.6B"), QStringLiteral("1 Sopa@0,4.6"),
                                           QStringLiteral("- Sin sal@1,5.1")}));
        // Set back because the blocks share the app's state; left on, the order row would appear
        // in the next slips and push their rows down.
        t->state<ParametrosCocina>().ModoPedidos = false;
    }
    {
        // Take-away on and no course: no table line, the dish 0.5 cm under.
        t->state<AjustesPantallaVentas>().ActivarParaLlevar = true;
        // Course "0" means none, so no course row is drawn. Skipping the title and heading, the
        // operator stands at 1 cm, where the table would have been: the missing row leaves no gap.
        LineaTicket sinCurso = sopa;
        sinCurso.Grupo = QStringLiteral("0");
        sinCurso.Calificador1 = 0;
        test::PaginaPrueba p;
        DibujaAnulacionPlato(t.app(), p.sup(), QStringLiteral("COCINA"), sinCurso);
        EXPECT_EQ(textosEnCm(p).mid(2), (QStringList{QStringLiteral("MARTA@0,1B"), QStringLiteral("10:00   05/03/24@0,1.5B"),
                                                  QStringLiteral("Enviado desde Caja uno@0,2"),
                                                  QStringLiteral("1 Sopa@0,2.5")}));
    }
    {
        // The modification slip always has its table line.
        t->state<FormatoFactura>().PieAltoFactura = 1;
        // Take-away is still on from the block before, which is what shows that this slip keeps
        // its table row regardless. The changed dish is drawn first and the original below it, the
        // reverse of the printed notice, and only the original carries "Sin sal".
        LineaTicket movido = sopa;
        movido.Grupo = QStringLiteral("2");
        movido.Calificador1 = 0;
        test::PaginaPrueba p;
        DibujaModificacionPlato(t.app(), p.sup(), QStringLiteral("COCINA"), sopa, movido);
        EXPECT_EQ(textosEnCm(p),
                  (QStringList{QStringLiteral("COCINA@1,0B"), QStringLiteral("Modificación del siguiente Producto@0,0.5B"),
                               QStringLiteral("Mesa 5 de Salon@0,1B"), QStringLiteral("MARTA@0,1.5B"),
                               QStringLiteral("10:00   05/03/24@0,2B"), QStringLiteral("Enviado desde Caja uno@0,2.5"),
                               QStringLiteral("Articulo modificado@0,3"), QStringLiteral("Segundos@0.5,3.5B"),
                               QStringLiteral("1 Sopa@0,4.2"), QStringLiteral("Articulo Original@0,4.7B"),
                               QStringLiteral("Primeros@0.5,5.2B"), QStringLiteral("1 Sopa@0,5.9"),
                               QStringLiteral("- Sin sal@1,6.4"), QStringLiteral("- @1,6.9")}));
    }
}

TEST_P(AvisosMenuTest, ThePortSlipCarriesTheNoticesAndTheOperatorIsToldOnce)
{
    t->state<ParametrosCocina>().TamanoCocina = 1;
    QStringList vistos;
    // One dialog is scripted although two slips print. The text is read while the dialog is open,
    // from the state that holds the current message.
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
        vistos << t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    const LineaTicket sopa = plato("10", "SOPA", "Sopa", "1", true, 3);
    const LineaTicket filete = plato("11", "FILETE", "Filete", "2", true);
    // Same line number as the steak, with only the course changed.
    LineaTicket movido = filete;
    movido.Grupo = QStringLiteral("1");
    MatrizLineas ahora;
    ahora(1, 1) = movido;
    // The review moved the steak; the soup went another way.
    EXPECT_TRUE(AvisaCambiosMenu(t.app(), {sopa, filete}, ahora, {CambioPlatoEnviado{false, filete, movido}}));
    t.dialogs().verifyAllShown();
    EXPECT_EQ(vistos, QStringList{kModificacionImpresa});
    // ESC ! takes the next byte as the print mode, so the space before COCINA in the pattern below
    // is that byte (0x20, double width) and not a separator. Without it the "C" would be consumed
    // as the mode.
    const QByteArray slip = impreso();
    // Two slips: the review's change, then the soup's cancellation.
    EXPECT_EQ(slip.count("\x1b!\x15\x1b! COCINA\r\n\x1b!\x15--------------------------------\r\n"), 2)
        << slip.toStdString();
    EXPECT_TRUE(slip.contains("Mesa 5 de Salon\r\n3\r\n10:00   05/03/24\r\n\r\nEnviado desde Caja uno\r\n\x1b!\x08\r\n"))
        << slip.toStdString();
    EXPECT_TRUE(slip.contains("Articulo original\r\nSegundos\r\n1 Filete\r\n\r\nArticulo modificado\r\nPrimeros\r\n1 Filete"))
        << slip.toStdString();
    EXPECT_TRUE(slip.contains("Se ha ANULADO el siguiente articulo\r\n1 Sopa\r\n   >Sin sal\r\n")) << slip.toStdString();
    // Once as the original and once as modified, both in the review's slip. More would mean the
    // comparison had reported the steak again.
    EXPECT_EQ(slip.count("Filete"), 2);
}

TEST_P(AvisosMenuTest, ASlipThatFailsIsToldAndNothingIsSaidWithoutAPrinter)
{
    const LineaTicket sopa = plato("10", "SOPA", "Sopa", "1", true);
    // No printer of the dish's place: nothing printed, nothing said.
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {
        ImpresoraRemota{QStringLiteral("BARRA"), QStringLiteral("LPT1")}};
    // An empty matrix means the soup is gone, so there is a cancellation to send. With only BARRA
    // configured no printer takes it, and that still counts as success.
    EXPECT_TRUE(AvisaCambiosMenu(t.app(), {sopa}, MatrizLineas(), {}));
    EXPECT_TRUE(impreso().isEmpty());
    // A port that cannot be opened: the failure, then the notice that the
    // kitchen was not told.
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {
        ImpresoraRemota{QStringLiteral("COCINA"), QStringLiteral("LPT1")}};
    // The folder "no" does not exist, so opening the file fails instead of creating it.
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                     QStringLiteral("LPT1"), t.folder().file(QStringLiteral("no/existe.prn")));
    QStringList vistos;
    for (int i = 0; i < 2; ++i)
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            vistos << t->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        });
    EXPECT_FALSE(AvisaCambiosMenu(t.app(), {sopa}, MatrizLineas(), {}));
    // Stops the test here if a message is missing, since last() on an empty list is undefined.
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_EQ(vistos.last(), kModificacionNoImpresa);
}

TEST_P(AvisosMenuTest, AnInstalledPrinterGetsTheDrawnSlip)
{
    // These hooks replace the system's printers: one answers which names are installed, the other
    // starts the job as a PDF and records the printer asked for.
    auto &sistema = t->state<ImpresorasSistema>();
    sistema.EstaInstalada = [](const QString &n) { return n == u"Cocina"; };
    QStringList impresoras;
    const QString pdf = t.folder().file(QStringLiteral("aviso.pdf"));
    sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
        impresoras << nombre;
        return salida.beginPdf(pdf, QStringLiteral("TICKET"));
    };
    t->state<AjustesCocina>().CocinaWindows = true;
    // The place is written in small letters while the dish says COCINA, so the two must match
    // without regard to case.
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {
        ImpresoraRemota{QStringLiteral("cocina"), QStringLiteral("Cocina")}};
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &d) { d.accept(); });
    const LineaTicket sopa = plato("10", "SOPA", "Sopa", "1", true);
    EXPECT_TRUE(AvisaCambiosMenu(t.app(), {sopa}, MatrizLineas(), {CambioPlatoEnviado{true, sopa, {}}}));
    // Exactly one job: the soup is also absent from the present matrix, but the review already
    // reported it, so no second cancellation is printed.
    EXPECT_EQ(impresoras, QStringList{QStringLiteral("Cocina")});
    EXPECT_GT(QFile(pdf).size(), 0);
}

// TEST_P only defines the tests; they run once the suite is instantiated with its parameters.
TPV_ENGINE_TEST_SUITE(AvisosMenuTest);

} // namespace
