/*
 * Checks a menu card in two stages: its composition into text lines and records, and its printing
 * from the sales till. ComponeCartaMenu is called directly with a fixed supplement function, so
 * its test needs no database. The printing tests share a fixture that fills the article and place
 * tables, seats the till at table 5 and points the receipt port at a file. Each scripts the
 * dialogs it expects, calls ImprimeCartaMenu, and then reads the file, the document state or the
 * recorded printer names. The dialogs have to be queued before the call, because they are answered
 * while it runs.
 */
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_edit.h"
#include "sales/carta_menu.h"

#include "backoffice/listados.h"
#include "core/mensajes.h"
#include "printing/definicion_ticket.h"
#include "printing/impresoras_sistema.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/catalogo_mesas.h"
#include "state/documento_impreso.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/formato_menu.h"
#include "state/horarios_tarifa.h"
#include "state/lineas_impresion.h"
#include "state/parametros_documentos.h"
#include "support/golden.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDialog>
#include <QFile>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

// Fills just the course, code and description; the other fields of the dish keep their defaults.
PlatoComposicion platoCarta(const char *curso, const char *codigo, const char *descripcion)
{
    PlatoComposicion p;
    p.DescripcionCurso = QString::fromUtf8(curso);
    p.CodigoArticulo = QString::fromUtf8(codigo);
    p.Descripcion = QString::fromUtf8(descripcion);
    return p;
}

// Pads to the column width but does not cut: a text longer than ancho comes back whole.
QString izquierda(const char *t, int ancho) { return QString::fromUtf8(t).leftJustified(ancho); }

TEST(ComponeCartaMenu, HeadingsOncePerCourseAndSupplementsOnTheRight)
{
    // The dish with a blank description must vanish altogether: no line, no record. The two dishes
    // around it share one heading, since the course is printed only when it changes.
    const QList<PlatoComposicion> platos{platoCarta("Primeros", "SOPA", "Sopa"),
                                         platoCarta("Primeros", "PAELLA", "Paella"),
                                         platoCarta("Primeros", "NADA", "   "),
                                         platoCarta("Segundos", "BACALAO", "Bacalao")};
    // 2.005 has no exact binary form and is held slightly below its value, so rounding the raw
    // double would give 2,00. The expected 2,01 pins rounding on the decimal value. A supplement
    // of 0 leaves the price column blank.
    const auto suplemento = [](const QString &codigo) {
        return codigo == u"PAELLA" ? 1234.5 : (codigo == u"BACALAO" ? 2.005 : 0.0);
    };
    // The heading is centred: "* Primeros *" has 12 characters, so a width of 40 leaves 28, 14 on
    // each side.
    const QString curso1 = (QString(14, u' ') + QStringLiteral("* Primeros *")).leftJustified(40);
    const QString curso2 = (QString(14, u' ') + QStringLiteral("* Segundos *")).leftJustified(40);
    const struct {
        const char *nombre;
        bool suplementos;
        QStringList lineas;
        QList<double> precios;
    } casos[] = {
        {"a menu with supplements", true,
         {curso1, izquierda("Sopa", 40),
          izquierda("Paella", 20) + QStringLiteral("1.234,50").rightJustified(20),
          curso2,
          izquierda("Bacalao", 20) + QStringLiteral("2,01").rightJustified(20)},
         {0, 0, 1234.5, 0, 2.01}},
        {"a menu without supplements prints no prices", false,
         {curso1, izquierda("Sopa", 40), izquierda("Paella", 40), curso2,
          izquierda("Bacalao", 40)},
         {0, 0, 0, 0, 0}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Called without a margin, so each line is exactly 40 wide. The 20 and 20 split of a dish
        // with a supplement shows in the expected lines.
        const CartaMenuCompuesta carta = ComponeCartaMenu(platos, c.suplementos, suplemento, 40);
        EXPECT_EQ(carta.Lineas, c.lineas);
        // The receipt's margin goes before every line, the width after it.
        QStringList conMargen;
        for (const QString &l : c.lineas)
            conMargen << QStringLiteral("  ") + l;
        // The margin is added to the width, not taken from it: with 2, the lines of 40 become 42
        // characters long.
        EXPECT_EQ(ComponeCartaMenu(platos, c.suplementos, suplemento, 40, 2).Lineas, conMargen);
        QStringList registros;
        QList<double> precios;
        for (const LineaTicket &r : carta.Registros) {
            // A record with a family code is a course heading. The brackets keep headings and
            // dishes apart in one list, so a single comparison checks both kind and order.
            registros << (r.CodigoFamilia.isEmpty() ? r.Descripcion : u'[' + r.CodigoFamilia + u']');
            precios << r.Precio;
        }
        EXPECT_EQ(registros, (QStringList{QStringLiteral("[Primeros]"), QStringLiteral("Sopa"), QStringLiteral("Paella"),
                                          QStringLiteral("[Segundos]"), QStringLiteral("Bacalao")}));
        // Compared as exact doubles: the record must hold the rounded 2.01, not the 2.005 it came
        // from.
        EXPECT_EQ(precios, c.precios);
    }
}

// Table 5 of place SAL ("Salón", tariffs 2 and 3); menu MENU "Menú del día
// con nombre largo" at 10 (tariff 2) and 12,5 (tariff 3) with supplements:
// SOPA none, PAELLA 3. The receipt printer is a file standing for LPT1.
class CartaMenuImpresaTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre, Tarifa, TarifaFestivo) "
                                    "VALUES ('SAL', 'Salón', 2, 3)"));
        articulo("MENU", "Menú del día con nombre largo", 0, 1);
        articulo("SOPA", "Sopa", 0, 0);
        articulo("PAELLA", "Paella", 3, 0);
        // Tables are looked up by position, so "5" needs five default entries before it. Those
        // entries also serve the test of table 4, which is inside the list but has no place.
        t->state<CatalogoMesas>().ListaMesas = {DatosMesa{}, DatosMesa{}, DatosMesa{}, DatosMesa{}, DatosMesa{},
                                                DatosMesa{QStringLiteral("5"), QStringLiteral("Mesa 5"), true,
                                                          QStringLiteral("Salón"), QStringLiteral("SAL"), {}}};
        t->state<EstadoVenta>().PonMesaActual(QStringLiteral("5"));
        t->state<AjustesImpresoras>().AnchoTicket = QStringLiteral("42");
        t->state<ParametrosDocumentos>().MargenTicket = QStringLiteral("2");
        t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("LPT1");
        t->state<AjustesImpresion>().LineasFinTicket = 3;
        auto &defs = t->state<TextosTicket>().DefinicionesTicket;
        defs[0] = DefinicionTicket{{}, QStringLiteral("BAR PEPE"), false, true, true};
        defs[1] = DefinicionTicket{{}, QStringLiteral("oculta"), false, false, false};
        defs[6] = DefinicionTicket{{}, QStringLiteral("Buen provecho"), true, false, true};
        // Schedule n gives tariff n all day.
        auto &horarios = t->state<EstadoHorariosTarifa>();
        horarios.reinicia();
        for (int g = 1; g <= 3; ++g)
            for (int dia = 1; dia <= EstadoHorariosTarifa::kDias; ++dia)
                horarios.tramo(g, dia, 1).Tarifa = short(g);
        // Leaves an empty file behind, so a test that prints nothing reads back empty bytes. The
        // setting below then maps LPT1 to this path.
        QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                         QStringLiteral("LPT1"), ruta);
    }

    void articulo(const char *codigo, const char *descripcion, double pvp10, double stockMax)
    {
        // PVP1, PVP2 and PVP3 are 9, 10 and 12.5 for every article, so the amount charged tells
        // which tariff was used. PVP10 carries the supplement.
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, PVP1, PVP2, PVP3, PVP10, StockMax) "
                                    "VALUES (?, ?, 9, 10, 12.5, ?, ?)"),
                     {QString::fromLatin1(codigo), QString::fromUtf8(descripcion), pvp10, stockMax});
    }

    // Returns whatever the file holds at that moment. Tests that print several times truncate it
    // in between, so that each check sees one job.
    QByteArray impreso()
    {
        QFile f(ruta);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // The question answered, then the keypad with the copies typed.
    void responde(bool si, const char *copias = nullptr)
    {
        // The handler runs after this method has returned, so it captures its arguments by value.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, si](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                      QStringLiteral("¿Se desea imprimir el menu seleccionado para la zona de trabajo Salón?"));
            si ? d.accept() : d.reject();
        });
        // Without copias no keypad is expected: used when the answer is no, or when the print must
        // stop between the question and the keypad.
        if (copias)
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [this, copias](QDialog &d) {
                EXPECT_EQ(static_cast<FrmCambiaCantidad &>(d).Titulo(), QStringLiteral("¿cuantos menus desea imprimir?"));
                static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QString::fromLatin1(copias));
                d.accept();
            });
    }

    const QList<PlatoComposicion> platos{platoCarta("Primeros", "SOPA", "Sopa"),
                                         platoCarta("Primeros", "PAELLA", "Paella")};
    // Initialised while the fixture is constructed, before SetUp uses it; the inherited t already
    // exists by then.
    QString ruta = t.folder().file(QStringLiteral("ticket.prn"));
};

TEST_P(CartaMenuImpresaTest, TheReceiptPrinterGetsTheCardOnceACopy)
{
    // A refusal must leave both the printer file and the document state untouched.
    responde(false);
    ImprimeCartaMenu(t.app(), QStringLiteral("MENU"), platos, QStringLiteral("TICKET"));
    EXPECT_TRUE(impreso().isEmpty());
    EXPECT_TRUE(t->state<DocumentoImpreso>().NombreClienteDocumento.isEmpty());

    // Two copies at the normal tariff of the place (tariff 2).
    responde(true, "2");
    ImprimeCartaMenu(t.app(), QStringLiteral("MENU"), platos, QStringLiteral("TICKET"));
    const QByteArray dos = impreso();
    // Two identical copies make an even size; without that, comparing the halves below would mean
    // nothing.
    ASSERT_EQ(dos.size() % 2, 0);
    EXPECT_EQ(dos.left(dos.size() / 2), dos.mid(dos.size() / 2));
    EXPECT_TRUE(test::matchesGolden(dos.left(dos.size() / 2), QStringLiteral("carta_menu/puerto.prn")));
    // In cents: tariff 2 takes PVP2 of the menu, 10, hence 1000.
    EXPECT_EQ(t->state<DocumentoImpreso>().ImporteDocumento, 1000);
    EXPECT_EQ(t->state<EstadoLineasImpresion>().LineasImprimir.size(), 1);

    // A raw queue (here a device path) gets the job's form of the card.
    t->state<AjustesImpresoras>().PuertoTicket = ruta;
    // The port now names the same file directly, so the two earlier copies have to go before the
    // comparison.
    QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
    responde(true, "1");
    ImprimeCartaMenu(t.app(), QStringLiteral("MENU"), platos, QStringLiteral("TICKET"));
    EXPECT_TRUE(test::matchesGolden(impreso(), QStringLiteral("carta_menu/spool.prn")));
}

TEST_P(CartaMenuImpresaTest, TheTariffCaptionChoosesThePrice)
{
    // Normal takes the place's Tarifa, 2, so PVP2 gives 1000; Festivo takes TarifaFestivo, 3, so
    // 12.5 gives 1250. Any other caption, here Nocturna, prices at 0 and the card is still
    // printed.
    const struct {
        const char *caption;
        Centimos precio;
    } casos[] = {{"Normal", 1000}, {"Festivo", 1250}, {"Nocturna", 0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caption);
        t->state<EstadoPantallaVentas>().LblTarifa = QString::fromLatin1(c.caption);
        responde(true, "0");
        QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
        ImprimeCartaMenu(t.app(), QStringLiteral("MENU"), platos, QStringLiteral("TICKET"));
        EXPECT_EQ(t->state<DocumentoImpreso>().ImporteDocumento, c.precio);
        EXPECT_FALSE(impreso().isEmpty());  // a typed 0 prints one copy
    }
    // A place that is not found prices at tariff 1 both ways.
    db().execute(QStringLiteral("DELETE FROM LugaresServicios"));
    t->state<EstadoPantallaVentas>().LblTarifa = QStringLiteral("Festivo");
    // The question still names Salón although its row is gone: the name comes from the table's
    // entry in ListaMesas, and only the tariff needs the database.
    responde(true, "1");
    ImprimeCartaMenu(t.app(), QStringLiteral("MENU"), platos, QStringLiteral("TICKET"));
    EXPECT_EQ(t->state<DocumentoImpreso>().ImporteDocumento, 900);
}

TEST_P(CartaMenuImpresaTest, APagePrinterGetsTheSheetOncePerCopy)
{
    auto &formato = t->state<FormatoMenu>();
    formato.Cargado = true;
    formato.DisenoDocumentoMenu = {CampoFormato{QStringLiteral("NOMBRE_PLATO"), {}, 1, 0}};
    auto &sistema = t->state<ImpresorasSistema>();
    // Only Laser counts as installed, which sends the card to the page output instead of the
    // receipt port.
    sistema.EstaInstalada = [](const QString &n) { return n == u"Laser"; };
    QStringList impresoras;
    // Stands in for opening the real printer and is called once per copy, so the names gathered
    // count the copies.
    sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
        impresoras << nombre;
        return salida.beginPdf(t.folder().file(QStringLiteral("menu.pdf")), QStringLiteral("MENU"));
    };
    responde(true, "3");
    ImprimeCartaMenu(t.app(), QStringLiteral("MENU"), platos, QStringLiteral("Laser"));
    EXPECT_EQ(impresoras, (QStringList{QStringLiteral("Laser"), QStringLiteral("Laser"), QStringLiteral("Laser")}));
    const auto &lineas = t->state<EstadoLineasImpresion>().LineasImprimir;
    // One heading and two dishes. The last record, the paella, carries its supplement of 3.
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_EQ(lineas.at(0).CodigoFamilia, QStringLiteral("Primeros"));
    EXPECT_EQ(lineas.at(2).Precio, 3);
    EXPECT_TRUE(impreso().isEmpty());

    // Without the layout nothing is drawn and the failure is told.
    formato.Cargado = false;
    impresoras.clear();
    responde(true, "2");
    QString aviso;
    // Queued after the question and the keypad, the order in which the till shows them.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    ImprimeCartaMenu(t.app(), QStringLiteral("MENU"), platos, QStringLiteral("Laser"));
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Fallo al Imprimir menus,\r"))) << aviso.toStdString();
    // Two copies were asked for.
    EXPECT_EQ(impresoras.size(), 1);  // the first failure stops the copies
}

TEST_P(CartaMenuImpresaTest, AnUnknownTableOrMenuEndsThePrintWithItsReason)
{
    // The system's error box titled "Error al imprimir menu" carries the reason.
    const auto caja = [this](const QString &razon) {
        // A native message box, not the till's own FrmMensaje, so the text is read from the dialog
        // itself.
        t.dialogs().expect(QStringLiteral("QMessageBox"), [razon](QDialog &d) {
            auto &m = static_cast<QMessageBox &>(d);
            EXPECT_EQ(m.windowTitle(), QStringLiteral("Error al imprimir menu"));
            EXPECT_EQ(m.icon(), QMessageBox::Critical);
            EXPECT_TRUE(m.text().contains(razon)) << m.text().toStdString();
            d.accept();
        });
    };
    // "9" lies past the six entries of the list and "x" is no number; both end with the same
    // reason. No question is queued, so the failure must come before it.
    for (const char *mesa : {"9", "x"}) {
        t->state<EstadoVenta>().PonMesaActual(QString::fromLatin1(mesa));
        caja(QStringLiteral("fuera del intervalo"));
        ImprimeCartaMenu(t.app(), QStringLiteral("MENU"), platos, QStringLiteral("TICKET"));
        t.dialogs().verifyAllShown();
    }
    // A table gone from the plan is asked for its place as the till names
    // it; answered no, nothing is printed.
    t->state<EstadoVenta>().PonMesaActual(QStringLiteral("4"));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("¿Se desea imprimir el menu seleccionado para la zona de trabajo Lugar Borrado?"));
        d.reject();
    });
    ImprimeCartaMenu(t.app(), QStringLiteral("MENU"), platos, QStringLiteral("TICKET"));
    t.dialogs().verifyAllShown();
    t->state<EstadoVenta>().PonMesaActual(QStringLiteral("5"));
    // The missing menu is noticed after the yes but before the keypad, so no copies are scripted.
    responde(true);
    caja(QStringLiteral("No existe el menú OTRO"));
    ImprimeCartaMenu(t.app(), QStringLiteral("OTRO"), platos, QStringLiteral("TICKET"));
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(impreso().isEmpty());
}

// The card's margin is the receipt's: a half goes to the even whole
// number, and a margin that is no number is none and is set to "0".
TEST_P(CartaMenuImpresaTest, TheCardTakesTheReceiptsMarginRoundedHalfToEven)
{
    struct Caso {
        const char *ajuste;
        int margen;
        const char *queda;
    };
    // Both decimal signs are accepted. 2.5 going to 2 rules out rounding half up, and 3,5 going to
    // 4 rules out truncation. A valid setting keeps its text as typed.
    for (const Caso c : {Caso{"2.5", 2, "2.5"}, Caso{"3,5", 4, "3,5"}, Caso{"mucho", 0, "0"}}) {
        SCOPED_TRACE(c.ajuste);
        t->state<ParametrosDocumentos>().MargenTicket = QString::fromLatin1(c.ajuste);
        QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
        responde(true, "1");
        ImprimeCartaMenu(t.app(), QStringLiteral("MENU"), platos, QStringLiteral("TICKET"));
        // The margin comes out of the ticket's 42 columns here: margin 2 leaves 40 and margin 4
        // leaves 38. Whole lines are compared, so a margin off by one fails.
        const QString esperada = ComponeLineaColumnas(QStringLiteral(" * Primeros * "), QStringLiteral("1"),
                                                      42 - c.margen, QStringLiteral("0"), c.margen);
        const QStringList lineas = QString::fromLatin1(impreso()).split(QStringLiteral("\r\n"));
        EXPECT_TRUE(lineas.contains(esperada)) << impreso().toStdString();
        EXPECT_EQ(t->state<ParametrosDocumentos>().MargenTicket, QString::fromLatin1(c.queda));
    }
}

// The TEST_P cases above run only through this instantiation; the plain TEST does not depend on
// it.
TPV_ENGINE_TEST_SUITE(CartaMenuImpresaTest);

} // namespace
