#include "core/data_environment.h"
#include "core/estado_mesas.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "orders/curso_actual.h"
#include "platform/machine_settings.h"
#include "platform/vb_format.h"
#include "kitchen/anulacion_cocina.h"
#include "kitchen/envio_cocina.h"
#include "orders/mesa_abierta.h"
#include "kitchen/impresoras_cocina.h"
#include "kitchen/pantalla_cocina.h"
#include "kitchen/ticket_cocina.h"
#include "printing/esc_pos.h"
#include "kitchen/ticket_office.h"
#include "printing/impresoras_sistema.h"
#include "printing/superficie_pagina.h"
#include "state/formato_factura.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "entrada_cocina.h"
#include "support/golden.h"
#include "support/imprime_qstring.h"
#include "support/lineas_prueba.h"
#include "support/test_app.h"
#include "ui/dialog_confirmacion.h"
#include "ui/frm_mensaje.h"
#include "ui/touch_button.h"
#include "support/test_database.h"
#include "services/pedidos_csv.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_cocina.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_cocina.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"
#include "sales/servicios_programa.h"

#include <QLabel>
#include <QTimer>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using namespace tpv;

// Table 5 ("Mesa 5" in "Salon") at till 1 ("Caja uno"), operator 1; course
// types 1 "Primeros" and 2 "Segundos"; qualifier 3 "Sin sal". Articles: A1
// with its kitchen text "TORTILLA", A2 "CHULETON", A3 whose kitchen text
// is "varios", B1 "CAÑA".
class EnvioCocinaTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        test::MesaCincoCajaUno(db(), 0);
        for (const auto &[codigo, tactil] : {std::pair{"A1", "TORTILLA"}, {"A2", "CHULETON"}, {"A3", "varios"},
                                             {"B1", "CAÑA"}, {"F1", "MENU BURGER"}})
            db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil) "
                                        "VALUES ('%1', 'Articulo %1', '%2')")
                             .arg(QLatin1String(codigo), QString::fromUtf8(tactil)));
        t->state<AjustesCaja>().CajaDefecto = QStringLiteral("1");
        t->state<AjustesImpresion>().LineasFinTicket = 4;
        t->state<EstadoVenta>().PonMesaActual(QStringLiteral("5"));
        t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
        t->state<EstadoPantallaVentas>().DefinicionMesaActual = QStringLiteral("Mesa 5");
        t->state<EstadoMesaAbierta>().LugarServicio = QStringLiteral("Salon");
        t->state<CursoActual>().ListaTiposPlatos = {TipoPlato{}, TipoPlato{QStringLiteral("1"), QStringLiteral("Primeros"), {}},
                                               TipoPlato{QStringLiteral("2"), QStringLiteral("Segundos"), {}}};
        t->state<ParametrosPantallaVentas>().ActivarLlevarAll = false;
        t->state<ParametrosCocina>().ModoPedidos = true;
        t->state<ParametrosFilasCreadas>().CocinaPerfil = 1;
        // The send works for the sale as the program's wiring has it.
        RegistraAccionesVentaCocina(t.app());
        tpv::test::Ganchos<EsperaEnvioCocina>(t.app()).Espera = [](int) {};
        QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
    }

    // A line of the table (mesaLineas), stored and in LineasTicket.
    void linea(const QString &codigo, const QString &lugar, double cantidad, const QString &grupo = QStringLiteral("0"),
               const QString &tipo = QStringLiteral("N"), short calificador = 0, bool cocina = false)
    {
        LineaMesaNueva l = test::LineaDeMesa(mesaLineas, codigo, QStringLiteral("Linea ") + codigo, cantidad, 0);
        l.LugarPreparacion = lugar;
        l.Grupo = grupo;
        l.Cocina = cocina;
        l.TipoArticulo = tipo;
        l.Calificador1 = calificador;
        LineaTicket lt;
        lt.Nlinea = QString::number(InsertaLineaMesa(t.app(), l));
        lt.Codigo = codigo;
        lt.Descripcion = QStringLiteral("Linea ") + codigo;
        lt.Cantidad = cantidad;
        lt.Lugarpreparacion = lugar;
        lt.Grupo = grupo;
        lt.TipoArticulo = tipo;
        lt.Calificador1 = calificador;
        lt.Cocina = cocina;
        t->state<EstadoVenta>().AnadeAlFinal(lt);
    }

    void comanda()
    {
        linea(QStringLiteral("A2"), QStringLiteral("COCINA"), 2, QStringLiteral("2"), QStringLiteral("N"), 3);
        linea(QStringLiteral("A1"), QStringLiteral("COCINA"), 1, QStringLiteral("1"));
        linea(QStringLiteral("A3"), QStringLiteral("COCINA"), 1);
        linea(QStringLiteral("A1"), QStringLiteral("COCINA"), 1, QStringLiteral("7"));  // no such course
        linea(QStringLiteral("B1"), QStringLiteral("BARRA"), 3);
        linea(QStringLiteral("A1"), QStringLiteral("COCINA"), 1, QStringLiteral("1"), QStringLiteral("N"), 0, true);
    }

    // The order of a golden case's input: the order above and the line
    // already sent as it names them, the order number, the covers and the
    // office's size and footer.
    void cargaPedido(const test::EntradaGolden &e)
    {
        if (e.siNo("Comanda"))
            comanda();
        if (e.siNo("PlatoEnviado"))
            linea(QStringLiteral("A1"), QStringLiteral("COCINA"), 1, QStringLiteral("1"), QStringLiteral("N"), 0, true);
        if (e.siNo("NumeroPedido")) {
            ASSERT_TRUE(AseguraNumeroPedido(t.app(), QStringLiteral("5")));
        }
        if (e.tiene("Comensales"))
            t->state<EstadoVenta>().PonComensalesActual(e.texto("Comensales"));
        if (e.tiene("OfficeGrande"))
            t->state<AjustesCocina>().OfficeGrande = quint8(e.numero("OfficeGrande"));
        if (e.tiene("PieAltoFactura"))
            t->state<FormatoFactura>().PieAltoFactura = e.numero("PieAltoFactura");
    }

    QString mesaLineas = QStringLiteral("5");

    ImpresoraRemota impresora(const QString &codigo, const QString &nombre)
    {
        ImpresoraRemota p;
        p.Codigo = codigo;
        p.impresora = nombre;
        return p;
    }

    QByteArray impreso(const QString &fichero)
    {
        QFile f(fichero);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // Notices shown, in order, each accepted.
    void anotaAvisos(int n)
    {
        for (int i = 0; i < n; ++i)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
                avisos << t->state<EstadoDialogos>().TextoMensaje;
                d.accept();
            });
    }

    // The office ticket of golden case `caso`, printed by `porPuerto` on
    // the port LPT1 stands for and by `porCola` through the spooler, each
    // byte for byte as its golden file holds it.
    void officeComoSuGolden(const QString &caso, bool (*porPuerto)(App &, bool, const QString &),
                            bool (*porCola)(App &, const QString &))
    {
        cargaPedido(test::EntradaGolden(caso));
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("LPT1"), ruta);
        ASSERT_TRUE(porPuerto(t.app(), false, QStringLiteral("LPT1")));
        EXPECT_TRUE(test::matchesGolden(impreso(ruta), caso + QStringLiteral("/puerto.prn")));
        const QString cola = t.folder().file(QStringLiteral("office.prn"));
        QFile(cola).open(QIODevice::WriteOnly);
        ASSERT_TRUE(porCola(t.app(), cola));
        EXPECT_TRUE(test::matchesGolden(impreso(cola), caso + QStringLiteral("/spool.prn")));
    }

    QString ruta = t.folder().file(QStringLiteral("cocina.prn"));
    QStringList avisos;
};

TEST_P(EnvioCocinaTest, PortTicketBytes)
{
    cargaPedido(test::EntradaGolden::deRuta(QStringLiteral("cocina"), QStringLiteral("puerto")));
    DamePedidoMesa(t.app(), QStringLiteral("5"));
    bool impresoAlgo = false;
    ASSERT_TRUE(ImprimirCocinaPuerto(t.app(), impresora(QStringLiteral("COCINA"), ruta), impresoAlgo));
    EXPECT_TRUE(impresoAlgo);
    // Courses in order, the unknown course in the block without course, the
    // line already sent and the other place's line left out.
    EXPECT_TRUE(test::matchesGolden(impreso(ruta), QStringLiteral("cocina/puerto.prn")));
}

// The place's name goes out in the slip's code page, as the dish lines do:
// "Salón" prints its ó as byte 0xA2, never the Latin-1 0xF3 the printer
// shows as "¾"; on the port and through the spooler.
TEST_P(EnvioCocinaTest, ThePlaceNamePrintsInTheSlipsCodePage)
{
    t->state<EstadoMesaAbierta>().LugarServicio = QStringLiteral("Salón");
    t->state<ParametrosCocina>().CocinaLugar = true;
    cargaPedido(test::EntradaGolden::deRuta(QStringLiteral("cocina"), QStringLiteral("puerto")));
    DamePedidoMesa(t.app(), QStringLiteral("5"));
    bool impresoAlgo = false;
    ASSERT_TRUE(ImprimirCocinaPuerto(t.app(), impresora(QStringLiteral("COCINA"), ruta), impresoAlgo));
    const QByteArray bytes = impreso(ruta);
    EXPECT_TRUE(bytes.contains(QByteArray("MESA 5 de Sal\xA2n"))) << bytes.toStdString();
    EXPECT_FALSE(bytes.contains('\xF3'));
}

// The take-away or dine-in row under the title: a take-away order always
// gets its row, even with an empty label; dine-in only with a label that
// says something. The office ticket's header takes the same row.
TEST_P(EnvioCocinaTest, TheTakeAwayRowFollowsTheOrderKind)
{
    struct Caso {
        bool llevar;
        const char *textoLlevar;
        const char *textoSala;
        QByteArray fila;  // what follows the title, up to the rule
        const char *etiqueta;  // the office row's label; none without a row
    };
    const QByteArray regla = QByteArray("\x1b!\x15") + QByteArray(32, '-');
    const Caso casos[] = {
        {true, "Para LLEVAR", "En SALA", QByteArray("\r\n\x1b!  Para LLEVAR\r\n\x1b!\x15") + regla, "Para LLEVAR"},
        {true, "", "En SALA", QByteArray("\r\n\x1b!  \r\n\x1b!\x15") + regla, ""},
        {false, "Para LLEVAR", "En SALA", QByteArray("\r\n\x1b!  En SALA\r\n\x1b!\x15") + regla, "En SALA"},
        {false, "Para LLEVAR", "  ", regla, nullptr},
    };
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("LPT1"), ruta);
    linea(QStringLiteral("A1"), QStringLiteral("COCINA"), 1);
    t->state<AjustesPantallaVentas>().ActivarParaLlevar = true;
    t->state<ParametrosPantallaVentas>().ActivarLlevarAll = true;
    for (const Caso &c : casos) {
        t->state<EstadoPantallaVentas>().EstePedidoParaLlevar = c.llevar;
        t->state<ParametrosCocina>().CocinaLlevar = QString::fromLatin1(c.textoLlevar);
        t->state<ParametrosCocina>().CocinaSala = QString::fromLatin1(c.textoSala);
        QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
        bool impresoAlgo = false;
        ASSERT_TRUE(ImprimirCocinaPuerto(t.app(), impresora(QStringLiteral("COCINA"), ruta), impresoAlgo));
        const QByteArray bytes = impreso(ruta);
        EXPECT_TRUE(bytes.contains(QByteArray("COCINA\r\n") + c.fila))
            << c.llevar << ' ' << c.textoLlevar << '|' << c.textoSala << '\n' << bytes.toHex(' ').toStdString();

        QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
        ASSERT_TRUE(ImprimeTicketOffice(t.app(), false, QStringLiteral("LPT1")));
        const QByteArray office = impreso(ruta);
        const QByteArray filaOffice = QByteArray("\x1b!\x15\r\n\x1b!  ") + (c.etiqueta ? c.etiqueta : "") + "\r\n\x1b!\x15";
        EXPECT_EQ(office.contains(filaOffice), c.etiqueta != nullptr)
            << c.llevar << ' ' << c.textoLlevar << '|' << c.textoSala << '\n' << office.toHex(' ').toStdString();
    }
}

// The split send: one ticket a line, each with the whole header and its
// number of the run; an "F" line takes the "W" lines after it; a line of
// another place ("COCINA2" is not "COCINA") or already sent gets none.
// The split tickets never pulse the kitchen alerter, whatever the sound
// setting says.
TEST_P(EnvioCocinaTest, TheSplitSendPrintsOneTicketALine)
{
    t->state<ParametrosCocina>().CocinaSonido = true;
    linea(QStringLiteral("A2"), QStringLiteral("COCINA"), 2, QStringLiteral("2"));
    linea(QStringLiteral("F1"), QStringLiteral("COCINA"), 1, QStringLiteral("2"));
    linea(QStringLiteral("W1"), QStringLiteral("COCINA"), 1, QStringLiteral("2"));
    linea(QStringLiteral("W2"), QStringLiteral("COCINA"), 1, QStringLiteral("2"));
    linea(QStringLiteral("P1"), QStringLiteral("COCINA"), 1);
    linea(QStringLiteral("X1"), QStringLiteral("COCINA2"), 1);
    linea(QStringLiteral("E1"), QStringLiteral("COCINA"), 1, QStringLiteral("0"), QStringLiteral("N"), 0, true);
    // The kinds the send reads from the lines in memory.
    auto &venta = t->state<EstadoVenta>();
    const auto tipo = [&venta](qsizetype i, const char *letra) {
        venta.CambiaLinea(i, [letra](LineaTicket &l) { l.TipoArticulo = QLatin1String(letra); });
    };
    tipo(2, "F");
    tipo(3, "W");
    tipo(4, "W");
    tipo(5, "P");
    ASSERT_TRUE(ImprimirCocinaPuertoPartes(t.app(), impresora(QStringLiteral("COCINA"), ruta)));
    const QByteArray todo = impreso(ruta);
    // Three tickets: the course line first, then "F" with its "W" lines, then "P".
    EXPECT_EQ(todo.count(escpos::jobStart()), 3) << todo.toStdString();
    EXPECT_TRUE(todo.contains("N  1 de 3"));
    EXPECT_TRUE(todo.contains("N  2 de 3"));
    EXPECT_TRUE(todo.contains("N  3 de 3"));
    EXPECT_LT(todo.indexOf("Linea A2"), todo.indexOf("N  2 de 3"));
    EXPECT_GT(todo.indexOf("Linea F1"), todo.indexOf("N  2 de 3"));
    EXPECT_GT(todo.indexOf("Linea W1"), todo.indexOf("Linea F1"));
    EXPECT_LT(todo.indexOf("Linea W2"), todo.indexOf("N  3 de 3"));
    EXPECT_GT(todo.indexOf("Linea P1"), todo.indexOf("N  3 de 3"));
    EXPECT_FALSE(todo.contains("Linea X1"));
    EXPECT_FALSE(todo.contains("Linea E1"));
    EXPECT_FALSE(todo.contains(QByteArray("\x1bp"))) << todo.toHex(' ').toStdString();
    for (const LineaTicket &l : t->state<EstadoVenta>().LineasTicket.mid(1))
        EXPECT_EQ(l.Cocina, l.Codigo != u"X1") << l.Codigo.toStdString();
    // A second send finds nothing new.
    QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
    ASSERT_TRUE(ImprimirCocinaPuertoPartes(t.app(), impresora(QStringLiteral("COCINA"), ruta)));
    EXPECT_TRUE(impreso(ruta).isEmpty());
}

TEST_P(EnvioCocinaTest, SpoolTicketBytes)
{
    cargaPedido(test::EntradaGolden::deRuta(QStringLiteral("cocina"), QStringLiteral("spool")));
    bool impresoAlgo = false;
    // A device path stands for the installed printer.
    ASSERT_TRUE(ImprimirCocinaHibrido(t.app(), impresora(QStringLiteral("COCINA"), ruta), ruta.toUpper(), impresoAlgo));
    EXPECT_TRUE(impresoAlgo);
    EXPECT_TRUE(test::matchesGolden(impreso(ruta), QStringLiteral("cocina/spool.prn")));
}

// With the order bar code on, an order reaching the kitchen through the
// spooler is listed for the order display, once, as taken away or not.
TEST_P(EnvioCocinaTest, TheOrderBarCodeListsTheOrderForTheOrderDisplayOnce)
{
    comanda();
    ASSERT_TRUE(AseguraNumeroPedido(t.app(), QStringLiteral("5")));
    t->state<AjustesCocina>().CocinaCodBarras = true;
    t->state<AjustesConexion>().RutaServidorDatos = QStringLiteral("LOCAL");
    t->state<EstadoPantallaVentas>().EstePedidoParaLlevar = true;
    for (int i = 0; i < 2; ++i) {
        bool impresoAlgo = false;
        ASSERT_TRUE(ImprimirCocinaHibrido(t.app(), impresora(QStringLiteral("COCINA"), ruta), ruta.toUpper(), impresoAlgo));
    }
    const QByteArray pedidos = t.folder().read(QStringLiteral("pedidos.csv")).value_or(QByteArray());
    EXPECT_EQ(pedidos.count('\n'), 1) << pedidos.toStdString();
    EXPECT_TRUE(pedidos.endsWith(";LLEVAR\r\n")) << pedidos.toStdString();
    EXPECT_TRUE(ExistePedidoCsv(t.folder().file(QStringLiteral("pedidos.csv")), pedidos.left(pedidos.indexOf(';'))));
    EXPECT_TRUE(t.folder().exists(QStringLiteral("ALGONUEVO.csv")));
}

TEST_P(EnvioCocinaTest, NothingNewForThePlacePrintsNothing)
{
    linea(QStringLiteral("B1"), QStringLiteral("BARRA"), 1);
    linea(QStringLiteral("A1"), QStringLiteral("COCINA"), 1, QStringLiteral("0"), QStringLiteral("N"), 0, true);
    bool impresoAlgo = true;
    EXPECT_TRUE(ImprimirCocinaPuerto(t.app(), impresora(QStringLiteral("COCINA"), ruta), impresoAlgo));
    EXPECT_TRUE(ImprimirCocinaHibrido(t.app(), impresora(QStringLiteral("COCINA"), ruta), ruta, impresoAlgo));
    EXPECT_FALSE(impresoAlgo);
    EXPECT_TRUE(impreso(ruta).isEmpty());
}

TEST_P(EnvioCocinaTest, EverythingSentGivesTheNextCoursesNoticeToItsPrinters)
{
    linea(QStringLiteral("A1"), QStringLiteral("COCINA"), 1, QStringLiteral("0"), QStringLiteral("N"), 0, true);
    bool impresoAlgo = true;
    EXPECT_TRUE(ImprimirCocinaPuerto(t.app(), impresora(QStringLiteral("COCINA"), ruta), impresoAlgo));
    EXPECT_TRUE(impreso(ruta).isEmpty());  // not in the next-courses list
    t->state<AjustesCocina>().ImpresorasSiguientesPlatos = {QStringLiteral("COCINA")};
    EXPECT_TRUE(ImprimirCocinaPuerto(t.app(), impresora(QStringLiteral("COCINA"), ruta), impresoAlgo));
    EXPECT_FALSE(impresoAlgo);
    EXPECT_TRUE(impreso(ruta).contains("---------------------------\r\nMARCHANDO SIGUIENTES PLATOS\r\n"));
}

TEST_P(EnvioCocinaTest, SendMarksOnlyTheLinesWhosePrinterTookThem)
{
    comanda();
    const QString sinDispositivo = t.folder().file(QStringLiteral("barra.prn"));  // not plugged in yet
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {impresora(QStringLiteral("COCINA"), ruta),
                                                               impresora(QStringLiteral("BARRA"), sinDispositivo)};
    // The device paths are not port names: map them as ports.
    auto &lista = t->state<EstadoDespachoCocina>().ListaImpresorasRemotas;
    lista[0].impresora = QStringLiteral("LPT1");
    lista[1].impresora = QStringLiteral("LPT2");
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("LPT1"), ruta);
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("LPT2"),
                                     sinDispositivo);
    anotaAvisos(1);
    EnviaCocinaPorLugares(t.app(), false);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos.at(0), QStringLiteral("No se ha podido enviar a BARRA. Sus productos quedan pendientes de envío: 3 Linea B1."));
    EXPECT_TRUE(impreso(ruta).contains("CHULETON"));

    const auto &lineas = t->state<EstadoVenta>().LineasTicket;
    const QHash<qint64, bool> guardadas = DameCocinaLineasMesa(t.app(), QStringLiteral("5"));
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const bool barra = lineas.at(i).Lugarpreparacion == u"BARRA";
        EXPECT_EQ(lineas.at(i).Cocina, !barra) << i;
        EXPECT_EQ(guardadas.value(lineas.at(i).Nlinea.toLongLong()), !barra) << i;
    }
    // The table got its order number and its send was counted.
    EXPECT_EQ(DamePedidoMesa(t.app(), QStringLiteral("5")), QStringLiteral("1"));
    EXPECT_EQ(DameEnvioCocina(t.app(), QStringLiteral("5")), QStringLiteral("1"));

    // Once the bar's printer works, the next send delivers its line only.
    QFile(sinDispositivo).open(QIODevice::WriteOnly);
    QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
    EnviaCocinaPorLugares(t.app(), false);
    EXPECT_TRUE(impreso(sinDispositivo).contains("CA\xa5" "A"));
    EXPECT_TRUE(impreso(ruta).isEmpty());
    for (const bool enviada : DameCocinaLineasMesa(t.app(), QStringLiteral("5")))
        EXPECT_TRUE(enviada);
}

// A send prints the lines it claims: a new line, and one its own till
// claimed in a send that never finished; not a line another till's send
// holds (printing it now) nor one already sent. Its claim ends sent; the
// other till's stays as that till left it.
TEST_P(EnvioCocinaTest, TheSendPrintsTheLinesItClaimsAndLeavesAnotherTillsClaim)
{
    const struct {
        const char *codigo, *texto;
        int flag;  // before the send; -2 this till's claim, -3 the other till's
        bool impresa;
    } casos[] = {{"A1", "TORTILLA", 0, true},
                 {"A2", "CHULETON", -2, true},
                 {"F1", "MENU BURGER", -3, false},
                 {"A3", "Linea A3", 1, false}};
    const int otra = MarcaReclamoCocina(QStringLiteral("2"));
    ASSERT_NE(otra, MarcaReclamoCocina(QStringLiteral("1")));
    const QString tabla = isServer() ? QStringLiteral("mesas") : NombreTablaLineasMesa(QStringLiteral("5"));
    for (const auto &c : casos) {
        linea(QString::fromLatin1(c.codigo), QStringLiteral("COCINA"), 1);
        const int flag = c.flag == -2   ? MarcaReclamoCocina(QStringLiteral("1"))
                         : c.flag == -3 ? otra
                                        : (c.flag ? db().yesValue() : 0);
        db().execute(QStringLiteral("UPDATE %1 SET cocina = ? WHERE nlinea = ?").arg(tabla),
                     {flag, t->state<EstadoVenta>().LineasTicket.last().Nlinea.toLongLong()});
    }
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {impresora(QStringLiteral("COCINA"), QStringLiteral("LPT1"))};
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("LPT1"), ruta);
    EnviaCocinaPorLugares(t.app(), false);
    const QByteArray impresas = impreso(ruta);
    const auto &lineas = t->state<EstadoVenta>().LineasTicket;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const auto &c = casos[i - 1];
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(impresas.contains(c.texto), c.impresa);
        const int guardado = db().query(QStringLiteral("SELECT cocina FROM %1 WHERE nlinea = ?").arg(tabla),
                                        {lineas.at(i).Nlinea.toLongLong()})
                                 .value(0)
                                 .toInt();
        EXPECT_EQ(guardado, c.flag == -3 ? otra : db().yesValue());
        // The screen shows every one of them as in the kitchen.
        EXPECT_TRUE(lineas.at(i).Cocina);
    }
}

// A till that stopped while printing leaves its claim on the lines. Its
// next start gives its own claim back to not sent on every table, once,
// leaving another till's claim and the sent lines; the next send prints
// those dishes.
TEST_P(EnvioCocinaTest, TheStartGivesBackTheLinesASendCutShortLeftClaimed)
{
    const int propia = MarcaReclamoCocina(QStringLiteral("1"));
    const int otra = MarcaReclamoCocina(QStringLiteral("2"));
    const struct {
        const char *mesa, *codigo;
        int flag;  // as the stop left it
        int despues;
    } casos[] = {{"5", "A1", propia, 0}, {"5", "A2", 0, 0}, {"5", "F1", otra, otra},
                 {"5", "A3", db().yesValue(), db().yesValue()}, {"6", "B1", propia, 0}};
    QList<qint64> nlineas;
    for (const auto &c : casos) {
        if (qstrcmp(c.mesa, "5") == 0) {
            linea(QString::fromLatin1(c.codigo), QStringLiteral("COCINA"), 1);
            nlineas << t->state<EstadoVenta>().LineasTicket.last().Nlinea.toLongLong();
        } else {
            LineaMesaNueva l = test::LineaDeMesa(QString::fromLatin1(c.mesa), QString::fromLatin1(c.codigo),
                                                 QStringLiteral("Linea ") + QString::fromLatin1(c.codigo), 1, 0);
            l.LugarPreparacion = QStringLiteral("COCINA");
            nlineas << InsertaLineaMesa(t.app(), l);
        }
        const QString tabla = isServer() ? QStringLiteral("mesas") : NombreTablaLineasMesa(QString::fromLatin1(c.mesa));
        db().execute(QStringLiteral("UPDATE %1 SET cocina = ? WHERE nlinea = ?").arg(tabla), {c.flag, nlineas.last()});
    }

    EXPECT_EQ(DevuelveReclamosCocina(t.app()), 2);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Lineas de cocina de un envio interrumpido devueltas a no enviadas: 2")))
        << t.dayLog().toStdString();
    for (qsizetype i = 0; i < nlineas.size(); ++i) {
        const auto &c = casos[i];
        SCOPED_TRACE(c.codigo);
        const QString tabla = isServer() ? QStringLiteral("mesas") : NombreTablaLineasMesa(QString::fromLatin1(c.mesa));
        EXPECT_EQ(db().query(QStringLiteral("SELECT cocina FROM %1 WHERE nlinea = ?").arg(tabla), {nlineas.at(i)})
                      .value(0)
                      .toInt(),
                  c.despues);
    }
    EXPECT_EQ(DevuelveReclamosCocina(t.app()), 0);

    // The table's next send prints what the stop held back.
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {impresora(QStringLiteral("COCINA"), QStringLiteral("LPT1"))};
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("LPT1"), ruta);
    EnviaCocinaPorLugares(t.app(), false);
    const QByteArray impresas = impreso(ruta);
    EXPECT_TRUE(impresas.contains("TORTILLA"));
    EXPECT_TRUE(impresas.contains("CHULETON"));
    EXPECT_FALSE(impresas.contains("MENU BURGER"));
    EXPECT_FALSE(impresas.contains("Linea A3"));
}

// The kitchen key on a table another till settled meanwhile: nothing is
// printed, the operator is told and the screen's lines go.
TEST_P(EnvioCocinaTest, TheKitchenKeyOnATableAnotherTillSettledPrintsNothing)
{
    comanda();
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {impresora(QStringLiteral("COCINA"), QStringLiteral("LPT1"))};
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("LPT1"), ruta);
    VaciaMesa(t.app(), QStringLiteral("5"));
    anotaAvisos(1);
    EnvioPreparacion(t.app());
    t.dialogs().verifyAllShown();
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos.at(0),
              QStringLiteral("Otro terminal ya ha cobrado o vaciado la mesa 5: no se ha enviado nada a cocina."));
    EXPECT_TRUE(impreso(ruta).isEmpty());
    EXPECT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 1);
    // The send is not counted on a table that is gone.
    EXPECT_EQ(DameEnvioCocina(t.app(), QStringLiteral("5")), QString());
}

// The kitchen key on a take-away table another till settled meanwhile:
// no take-away question, no delivery charge and no order number for it,
// only the notice.
TEST_P(EnvioCocinaTest, TheKitchenKeyAsksNothingOfATableAnotherTillSettled)
{
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, Pvp1) VALUES ('900', 'Reparto', 2.5)"));
    t->state<ParametrosFilasCreadas>().CodigoReparto = QStringLiteral("900");
    t->state<ParametrosPantallaVentas>().ActivarLlevarAll = true;
    comanda();
    VaciaMesa(t.app(), QStringLiteral("5"));
    anotaAvisos(1);
    EnvioPreparacion(t.app());
    t.dialogs().verifyAllShown();
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.at(0).startsWith(QStringLiteral("Otro terminal ya ha cobrado o vaciado la mesa 5"))) << avisos.at(0).toStdString();
    EXPECT_EQ(db().query(QStringLiteral("SELECT nlinea FROM mesas WHERE nmesa = '5'")).recordCount(), 0);
    EXPECT_EQ(fmt::parseNumber(DamePedidoMesa(t.app(), QStringLiteral("5"))).value_or(0), 0);
    EXPECT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 1);
}

// A yes to the take-away question adds the delivery article (a numeric
// code) once however often it is answered, and only on the server database.
TEST_P(EnvioCocinaTest, TheKitchenKeyAddsTheDeliveryArticleOnceOnTheServer)
{
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, Pvp1, IvaArticulo, TipoArticulo, CodigoFamilia) "
                                "VALUES ('900', 'Reparto', 2.5, 10, 'N', '1')"));
    db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('S', 'Salon')"));
    db().execute(QStringLiteral("UPDATE DefMesas SET Lugar = 'S' WHERE nMesa = '5'"));
    t->state<ParametrosFilasCreadas>().CodigoReparto = QStringLiteral("900");
    t->state<ParametrosPantallaVentas>().ActivarLlevarAll = true;
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {impresora(QStringLiteral("COCINA"), QStringLiteral("LPT1"))};
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("LPT1"), ruta);
    for (int vez = 1; vez <= 2; ++vez) {
        linea(QStringLiteral("A1"), QStringLiteral("COCINA"), 1);
        // Whole lines: the delivery line changes the table's total, so the
        // send loads the table again from what is stored.
        db().execute(QStringLiteral("UPDATE mesas SET Operador = '1', CodigoFamilia = '1' WHERE nmesa = '5'"));
        t.dialogs().expect(QStringLiteral("Dialog"), [this](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Pedido Para LLEVAR?"));
            platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
        });
        EnvioPreparacion(t.app());
        t.dialogs().verifyAllShown();
        EXPECT_TRUE(t->state<EstadoPantallaVentas>().EstePedidoParaLlevar) << vez;
    }
    const db::Recordset reparto =
        db().query(QStringLiteral("SELECT Cantidad, Precio, Punitario, LugarPreparacion FROM mesas WHERE nmesa = '5' AND codigo = '900'"));
    if (!t->state<AjustesConexion>().EsSqlServer) {
        EXPECT_EQ(reparto.recordCount(), 0);
        return;
    }
    ASSERT_EQ(reparto.recordCount(), 1);
    EXPECT_EQ(reparto.number(QStringLiteral("Cantidad")), 1);
    EXPECT_EQ(reparto.number(QStringLiteral("Precio")), 2.5);
    EXPECT_EQ(reparto.number(QStringLiteral("Punitario")), 2.5);
    EXPECT_TRUE(reparto.text(QStringLiteral("LugarPreparacion")).isEmpty());
}

// The ticket written straight to the local port of an installed printer:
// its short header, the new lines of the place named exactly (a line of
// "COCINA 2" is another place's), by course then without course, and no
// covers or size codes whatever the settings.
TEST_P(EnvioCocinaTest, DirectPortTicketOfAnInstalledPrinter)
{
    comanda();
    linea(QStringLiteral("A2"), QStringLiteral("COCINA 2"), 1);
    t->state<EstadoVenta>().PonComensalesActual(QStringLiteral("4"));
    t->state<AjustesImpresion>().ImprimirComensales = true;
    t->state<ImpresorasSistema>().Puerto = [this](const QString &nombre) {
        return nombre == u"COCINA LASER" ? ruta : QString();
    };
    bool impresoAlgo = false;
    ASSERT_TRUE(ImprimirCocinaPuertoDirecto(t.app(), QStringLiteral("COCINA"), QStringLiteral("COCINA LASER"),
                                            QStringLiteral("COCINA LASER"), impresoAlgo));
    EXPECT_TRUE(impresoAlgo);
    const QByteArray bytes = impreso(ruta);
    EXPECT_TRUE(test::matchesGolden(bytes, QStringLiteral("cocina_directo/puerto.prn")));
    EXPECT_EQ(bytes.count("CHULETON"), 1);
    EXPECT_FALSE(bytes.contains("Comensales"));
    // A printer on no local port prints nothing.
    EXPECT_FALSE(ImprimirCocinaPuertoDirecto(t.app(), QStringLiteral("COCINA"), QStringLiteral("OTRA"),
                                             QStringLiteral("OTRA"), impresoAlgo));
}

// The send to an installed printer whose queue does not take the ticket
// writes it to the printer's own port, and the lines count as sent.
TEST_P(EnvioCocinaTest, SendFallsBackToThePortOfAnInstalledPrinterItsQueueRefuses)
{
    comanda();
    auto &sistema = t->state<ImpresorasSistema>();
    sistema.EstaInstalada = [](const QString &nombre) { return nombre == u"COCINA LASER"; };
    sistema.Puerto = [this](const QString &nombre) { return nombre == u"COCINA LASER" ? ruta : QString(); };
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {impresora(QStringLiteral("COCINA"), QStringLiteral("COCINA LASER"))};
    EnviaCocinaPorLugares(t.app(), false);
    EXPECT_TRUE(t->state<EstadoEnvioCocina>().LugaresSinEnviar.isEmpty());
    EXPECT_TRUE(impreso(ruta).contains("CHULETON"));
    const auto &lineas = t->state<EstadoVenta>().LineasTicket;
    for (qsizetype i = 1; i < lineas.size(); ++i)
        EXPECT_TRUE(lineas.at(i).Cocina || lineas.at(i).Lugarpreparacion != u"COCINA") << i;
}

// Drawn kitchen slips go to a printer with a driver; a raw queue, which
// takes no page, gets the ESC/POS slip even when the kitchen draws its slips.
TEST_P(EnvioCocinaTest, ARawQueueGetsTheEscPosSlipWhereTheKitchenDrawsItsSlips)
{
    for (const bool cruda : {true, false}) {
        SCOPED_TRACE(cruda ? "raw queue" : "page printer");
        comanda();
        QFile(ruta).resize(0);
        t->state<AjustesCocina>().CocinaWindows = true;
        QStringList paginas;
        auto &sistema = t->state<ImpresorasSistema>();
        sistema.EstaInstalada = [this](const QString &nombre) { return nombre == ruta; };
        sistema.EsCruda = [this, cruda](const QString &nombre) { return cruda && nombre == ruta; };
        sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
            paginas << nombre;
            return salida.beginPdf(t.folder().file(QStringLiteral("cocina.pdf")), QStringLiteral("TICKET"));
        };
        t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {impresora(QStringLiteral("COCINA"), ruta)};
        EnviaCocinaPorLugares(t.app(), false);
        EXPECT_TRUE(t->state<EstadoEnvioCocina>().LugaresSinEnviar.isEmpty());
        EXPECT_EQ(impreso(ruta).contains("CHULETON"), cruda);
        EXPECT_EQ(paginas, cruda ? QStringList() : QStringList{ruta});
    }
}

// The orders table: its order reaches the kitchen, a take-away order's bill
// goes to the orders printer, the order is parked and the screen moves on to
// the default table; an order whose kitchen did not take it stays.
TEST_P(EnvioCocinaTest, TheOrdersTableIsParkedOnceItsKitchenTookIt)
{
    db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('P', 'Pedidos')"));
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion) VALUES ('6', 'Mesa 6')"));
    db().execute(QStringLiteral("UPDATE DefMesas SET Lugar = 'P'"));
    t->state<AjustesCaja>().PedidosMesa = QStringLiteral("5");
    t->state<AjustesCaja>().MesaDefecto = QStringLiteral("6");
    auto &impresoras = t->state<AjustesImpresoras>();
    impresoras.PuertoTicket = QStringLiteral("COM1");
    impresoras.ImpresoraFactura = QStringLiteral("FACTURAS");
    impresoras.ImpresoraAlbaranes = QStringLiteral("ALBARANES");
    impresoras.ImpresoraPedidos = QStringLiteral("COM2");
    t->state<EstadoPantallaVentas>().EstePedidoParaLlevar = true;
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {impresora(QStringLiteral("COCINA"), QStringLiteral("LPT1"))};
    linea(QStringLiteral("A1"), QStringLiteral("COCINA"), 1);
    linea(QStringLiteral("A2"), QStringLiteral("COCINA"), 2);

    // The kitchen printer is not there yet: the order stays on its table.
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("LPT1"),
                                     t.folder().file(QStringLiteral("falta/cocina.prn")));
    anotaAvisos(1);
    EnviaCocinaPorLugares(t.app(), false);
    EXPECT_EQ(t->state<EstadoVenta>().MesaActual, QStringLiteral("5"));
    EXPECT_EQ(DameLineasMesa(t.app(), QStringLiteral("5")).recordCount(), 2);
    EXPECT_EQ(db().query(QStringLiteral("SELECT Aparcado FROM AparcadosPedidos")).recordCount(), 0);

    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("LPT1"), ruta);
    EnviaCocinaPorLugares(t.app(), false);
    EXPECT_EQ(avisos.size(), 1) << avisos.join(u'|').toStdString();
    EXPECT_TRUE(impreso(ruta).contains("CHULETON"));
    const db::Recordset parked =
        db().query(QStringLiteral("SELECT Aparcado, Codigo, casa, Cocina, NPedido FROM AparcadosPedidos ORDER BY Codigo"));
    ASSERT_EQ(parked.recordCount(), 2);
    EXPECT_EQ(parked.integer(QStringLiteral("Aparcado")), 1);
    EXPECT_EQ(parked.integer(QStringLiteral("casa")), 1);
    EXPECT_TRUE(parked.yes(QStringLiteral("Cocina")));
    EXPECT_EQ(parked.text(QStringLiteral("NPedido")), QStringLiteral("1"));
    EXPECT_TRUE(DameLineasMesa(t.app(), QStringLiteral("5")).isEmpty());
    EXPECT_EQ(DamePedidoMesa(t.app(), QStringLiteral("5")), QStringLiteral("0"));
    EXPECT_EQ(t->state<EstadoVenta>().MesaActual, QStringLiteral("6"));
    EXPECT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 1);
    // The printers lent to the orders printer for its bill are as they were.
    EXPECT_EQ(impresoras.PuertoTicket, QStringLiteral("COM1"));
    EXPECT_EQ(impresoras.ImpresoraFactura, QStringLiteral("FACTURAS"));
    EXPECT_EQ(impresoras.ImpresoraAlbaranes, QStringLiteral("ALBARANES"));
}

// Another till adds a line to the orders table, or takes one of its lines,
// meanwhile: nothing is parked, the operator is told, the day log names the
// park another till stopped, and the screen shows the table as stored.
TEST_P(EnvioCocinaTest, AnOrderThatCannotBeParkedShowsTheTableAsStored)
{
    db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('P', 'Pedidos')"));
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion) VALUES ('6', 'Mesa 6')"));
    db().execute(QStringLiteral("UPDATE DefMesas SET Lugar = 'P'"));
    t->state<AjustesCaja>().PedidosMesa = QStringLiteral("5");
    t->state<AjustesCaja>().MesaDefecto = QStringLiteral("6");
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {impresora(QStringLiteral("COCINA"), QStringLiteral("LPT1"))};
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("LPT1"), ruta);
    struct Caso {
        const char *nombre;
        bool anade;              // the other till added a line, else took one
        const char *aviso;       // part of the notice
        const char *registro;    // the day log's line starts so
        QStringList guardadas;   // the table's lines as stored afterwards
    };
    const Caso casos[] = {
        {"a line added", true, "otro terminal", "Error al Aparcar pedidos. ", {"A1", "A2", "A3"}},
        {"a line taken", false, "Otro terminal ha cambiado la mesa", "Solo aparca Otro terminal ha cambiado la mesa",
         {"A1"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        VaciaMesa(t.app(), QStringLiteral("5"));
        t->state<EstadoVenta>().VaciaLineas();
        avisos.clear();
        linea(QStringLiteral("A1"), QStringLiteral("COCINA"), 1);
        linea(QStringLiteral("A2"), QStringLiteral("COCINA"), 2);
        if (caso.anade)
            InsertaLineaMesa(t.app(), test::LineaDeMesa(QStringLiteral("5"), QStringLiteral("A3"), QStringLiteral("Linea A3"), 1, 0));
        else
            BorraLineaMesa(t.app(), QStringLiteral("5"), t->state<EstadoVenta>().LineasTicket.at(2).Nlinea);

        anotaAvisos(1);
        EnviaCocinaPorLugares(t.app(), false);
        t.dialogs().verifyAllShown();
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_TRUE(avisos.at(0).contains(QLatin1String(caso.aviso))) << avisos.at(0).toStdString();
        EXPECT_TRUE(t.dayLog().contains(QLatin1String(caso.registro))) << t.dayLog().toStdString();
        EXPECT_TRUE(db().query(QStringLiteral("SELECT Aparcado FROM AparcadosPedidos")).isEmpty());
        const auto &venta = t->state<EstadoVenta>();
        EXPECT_EQ(venta.MesaActual, QStringLiteral("5"));
        QStringList guardadas, mostradas;
        for (db::Recordset rs = DameLineasMesa(t.app(), QStringLiteral("5")); !rs.eof(); rs.moveNext())
            guardadas << rs.text(QStringLiteral("Codigo"));
        for (qsizetype i = 1; i < venta.LineasTicket.size(); ++i)
            mostradas << venta.LineasTicket.at(i).Codigo;
        guardadas.sort();
        mostradas.sort();
        EXPECT_EQ(guardadas, caso.guardadas);
        EXPECT_EQ(mostradas, caso.guardadas);
    }
}

// COCINA_MULT_DOC: the kitchen key's send serves port printers only, one
// ticket a line, counts no send, says so at once; the orders table then
// goes to the table plan when tables are charged from it.
TEST_P(EnvioCocinaTest, TheSplitSendServesPortPrintersOnlyAndEndsOnThePlan)
{
    t->state<ParametrosCocina>().CocinaMultDoc = true;
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion) VALUES ('6', 'Mesa 6')"));
    t->state<AjustesCaja>().PedidosMesa = QStringLiteral("5");
    t->state<AjustesCaja>().MesaDefecto = QStringLiteral("6");
    t->state<AjustesPantallaVentas>().CobrarPlaning = true;
    int planos = 0;
    QStringList cambios;
    auto &ganchos = tpv::test::Ganchos<AccionesVentaCocina>(t.app());
    ganchos.AbrePlanoMesas = [&](App &) { ++planos; };
    ganchos.ImprimePreticket = [](App &, const QString &) {};
    ganchos.CambiaMesa = [&](App &, const QString &m) { cambios << m; };
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {impresora(QStringLiteral("COCINA"), QStringLiteral("LPT1")),
                                                               impresora(QStringLiteral("COCINA"), QStringLiteral("PANTALLA"))};
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("LPT1"), ruta);
    linea(QStringLiteral("A1"), QStringLiteral("COCINA"), 1);
    linea(QStringLiteral("A2"), QStringLiteral("COCINA"), 2);
    t->state<EstadoPantallaVentas>().EstePedidoParaLlevar = false;
    QStringList temporales;
    t.dialogs().expect(QStringLiteral("Dialog"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Pedido Para LLEVAR?"));
        d.reject();
    });
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
        temporales << t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    const QString enviosAntes = DameEnvioCocina(t.app(), QStringLiteral("5"));
    bool armado = false;
    AccionesEnvioCocina acciones;
    acciones.MuestraMensajeEnviado = [&] { armado = true; };
    EnvioPreparacion(t.app(), acciones);
    t.dialogs().verifyAllShown();

    const QByteArray todo = impreso(ruta);
    EXPECT_EQ(todo.count(escpos::jobStart()), 2) << todo.toStdString();
    EXPECT_TRUE(todo.contains("N  1 de 2"));
    EXPECT_EQ(db().query(QStringLiteral("SELECT id FROM avisococina")).recordCount(), 0);  // no kitchen screen
    EXPECT_EQ(DameEnvioCocina(t.app(), QStringLiteral("5")), enviosAntes);  // not counted
    EXPECT_FALSE(armado);
    EXPECT_EQ(temporales, QStringList{QStringLiteral("Productos en su lugar de Preparación")});
    // The order parked, the orders table closed, the plan opened.
    EXPECT_EQ(db().query(QStringLiteral("SELECT Aparcado FROM AparcadosPedidos")).recordCount(), 2);
    EXPECT_EQ(planos, 1);
    EXPECT_TRUE(cambios.isEmpty());
}

// A per-place send on a table without lines closes that table and the
// screen goes to the default table; nothing is printed.
TEST_P(EnvioCocinaTest, ASendOnATableWithoutLinesClosesItAndGoesToTheDefaultTable)
{
    db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo) VALUES ('BAR')"));
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Descripcion) VALUES ('6', 'BAR', 'Mesa 6')"));
    db().execute(QStringLiteral("UPDATE DefMesas SET MesaAbierta = ?, NPedido = 4 WHERE nMesa = '5'"), {true});
    t->state<AjustesCaja>().MesaDefecto = QStringLiteral("6");
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {impresora(QStringLiteral("COCINA"), QStringLiteral("LPT1"))};
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("LPT1"), ruta);
    ASSERT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 1);

    EnviaCocinaPorLugares(t.app(), false);

    const db::Recordset rs = db().query(QStringLiteral("SELECT MesaAbierta, NPedido FROM DefMesas WHERE nMesa = '5'"));
    EXPECT_FALSE(rs.yes(QStringLiteral("MesaAbierta")));
    EXPECT_EQ(rs.number(QStringLiteral("NPedido")), 0);
    EXPECT_EQ(t->state<EstadoVenta>().MesaActual, QStringLiteral("6"));
    EXPECT_TRUE(impreso(ruta).isEmpty());
    EXPECT_FALSE(t->state<EstadoEnvioCocina>().EnvioEnCurso);
}

TEST_P(EnvioCocinaTest, TheAutomaticSendAsksTakeAwayOnTheConfirmationThatWaits)
{
    t->state<ParametrosPantallaVentas>().ActivarLlevarAll = true;
    t->state<AjustesPantallaVentas>().ActivarParaLlevar = true;
    t->state<ParametrosCocina>().CocinaAuto = true;
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {impresora(QStringLiteral("COCINA"), QStringLiteral("LPT1"))};
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("LPT1"), ruta);
    // Both sends, by places and one ticket a line: the question waits for
    // the operator (no countdown) and a yes makes the order a take-away.
    for (const bool porPartes : {false, true}) {
        t->state<ParametrosCocina>().CocinaMultDoc = porPartes;
        t->state<EstadoPantallaVentas>().EstePedidoParaLlevar = false;
        linea(QStringLiteral("A1"), QStringLiteral("COCINA"), 1);
        t.dialogs().expect(QStringLiteral("Dialog"), [this, porPartes](QDialog &d) {
            auto &dialogo = static_cast<Dialog &>(d);
            EXPECT_EQ(dialogo.Label2->text(), QStringLiteral("¿Pedido Para LLEVAR?")) << porPartes;
            EXPECT_FALSE(dialogo.Timer1->isActive()) << porPartes;
            platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
        });
        EnvioAutococina(t.app(), {});
        t.dialogs().verifyAllShown();
        EXPECT_TRUE(t->state<EstadoPantallaVentas>().EstePedidoParaLlevar) << porPartes;
        EXPECT_FALSE(impreso(ruta).isEmpty()) << porPartes;
    }
}

TEST_P(EnvioCocinaTest, PrinterOfAnotherProfileGetsNothing)
{
    linea(QStringLiteral("A1"), QStringLiteral("COCINA"), 1);
    ImpresoraRemota otra = impresora(QStringLiteral("COCINA"), QStringLiteral("LPT1"));
    otra.Grupo = 2;
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {otra};
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("LPT1"), ruta);
    EnviaCocinaPorLugares(t.app(), false);
    EXPECT_TRUE(impreso(ruta).isEmpty());
    EXPECT_TRUE(t->state<EstadoVenta>().LineasTicket.at(1).Cocina);  // no printer of the profile serves it
}

TEST_P(EnvioCocinaTest, OrderNumbersComeFromTheSharedCounter)
{
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion) VALUES ('6', 'Mesa 6')"));
    ASSERT_TRUE(AseguraNumeroPedido(t.app(), QStringLiteral("5")));
    ASSERT_TRUE(AseguraNumeroPedido(t.app(), QStringLiteral("5")));  // keeps its number
    ASSERT_TRUE(AseguraNumeroPedido(t.app(), QStringLiteral("6")));
    EXPECT_EQ(DamePedidoMesa(t.app(), QStringLiteral("5")), QStringLiteral("1"));
    EXPECT_EQ(DamePedidoMesa(t.app(), QStringLiteral("6")), QStringLiteral("2"));
    EXPECT_EQ(AsignaNumeroPedido(t.app()), QStringLiteral("3"));
}

// A number that cannot be taken is told as a notice and written to the
// day log; the result is empty and the table is left without a number.
TEST_P(EnvioCocinaTest, AnOrderNumberThatCannotBeTakenIsToldAndLeavesTheTableWithout)
{
    db().execute(QStringLiteral("DROP TABLE ContadorDocumentos"));
    QString mostrado;
    for (int i = 0; i < 2; ++i)
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            EXPECT_TRUE(static_cast<FrmMensaje &>(d).Command2->isHidden()) << "a notice, no cancel key";
            mostrado = t->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        });
    EXPECT_EQ(AsignaNumeroPedido(t.app()), QString());
    EXPECT_TRUE(mostrado.startsWith(QStringLiteral("Error al asignar nº de pedido \r"))) << mostrado.toStdString();
    EXPECT_GT(mostrado.size(), QStringLiteral("Error al asignar nº de pedido \r").size()) << "the error follows";
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Error al asignar nº de pedido ")));
    EXPECT_FALSE(AseguraNumeroPedido(t.app(), QStringLiteral("5")));
    t.dialogs().verifyAllShown();
    EXPECT_EQ(DamePedidoMesa(t.app(), QStringLiteral("5")).toInt(), 0);
}

TEST_P(EnvioCocinaTest, KitchenScreenRowFoldsTheFastFoodExtras)
{
    t->state<ParametrosCocina>().TextoConFast = QStringLiteral("Con");
    t->state<ParametrosCocina>().TextoSinFast = QStringLiteral("Sin");
    linea(QStringLiteral("F1"), QStringLiteral("COCINA"), 1, QStringLiteral("0"), QStringLiteral("F"));
    linea(QStringLiteral("X1"), QStringLiteral("COCINA"), 1, QStringLiteral("0"), QStringLiteral("W"));
    linea(QStringLiteral("X2"), QStringLiteral("COCINA"), 1, QStringLiteral("0"), QStringLiteral("W"));
    auto &venta = t->state<EstadoVenta>();
    const auto &lineas = venta.LineasTicket;
    // The extras' descriptions as the fast-food builder writes them.
    venta.CambiaLinea(2, [](LineaTicket &l) { l.Descripcion = QStringLiteral("Con queso"); });
    venta.CambiaLinea(3, [](LineaTicket &l) { l.Descripcion = QStringLiteral("Sin cebolla"); });
    linea(QStringLiteral("A1"), QStringLiteral("COCINA"), 2, QStringLiteral("0"), QStringLiteral("I"));
    ASSERT_TRUE(AseguraNumeroPedido(t.app(), QStringLiteral("5")));

    EXPECT_TRUE(ImprimirCocinaPantalla(t.app(), impresora(QStringLiteral("COCINA"), QStringLiteral("pantalla"))));
    db::Recordset rs = db().query(QStringLiteral("SELECT Codigo, Descripcion, ArticulosPonerExtras, TipoOrden, "
                                                 "NumeroPedido, Cantidad FROM avisococina ORDER BY id"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text(QStringLiteral("Codigo")), QStringLiteral("F1"));
    EXPECT_EQ(rs.text(QStringLiteral("Descripcion")), QStringLiteral("MENU BURGER"));
    EXPECT_EQ(rs.text(QStringLiteral("ArticulosPonerExtras")), QStringLiteral("+ queso#- cebolla"));
    EXPECT_EQ(rs.integer(QStringLiteral("NumeroPedido")), 1);
    rs.moveNext();
    EXPECT_EQ(rs.integer(QStringLiteral("TipoOrden")), 5);
    EXPECT_EQ(rs.value(QStringLiteral("Cantidad")).toDouble(), 2.0);
    // The extras are sent with their line; the main lines wait for the send.
    const QHash<qint64, bool> guardadas = DameCocinaLineasMesa(t.app(), QStringLiteral("5"));
    EXPECT_FALSE(guardadas.value(lineas.at(1).Nlinea.toLongLong()));
    EXPECT_TRUE(guardadas.value(lineas.at(2).Nlinea.toLongLong()));
    EXPECT_TRUE(guardadas.value(lineas.at(3).Nlinea.toLongLong()));
}

// The kitchen-screen row names the table as the till does, as text: a
// number with a leading zero keeps it, and the cancellation that reads the
// rows back (server) finds the row and leaves its table as written.
TEST_P(EnvioCocinaTest, KitchenScreenRowNamesTheTableAsTheTillDoes)
{
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion) VALUES ('007', 'Mesa 007')"));
    for (const char *m : {"5", "007"}) {
        const QString mesa = QString::fromLatin1(m);
        SCOPED_TRACE(m);
        db().execute(QStringLiteral("DELETE FROM avisococina"));
        t->state<EstadoVenta>().PonMesaActual(mesa);
        mesaLineas = mesa;
        linea(QStringLiteral("A1"), QStringLiteral("COCINA"), 1);
        ASSERT_TRUE(AseguraNumeroPedido(t.app(), mesa));
        EXPECT_TRUE(ImprimirCocinaPantalla(t.app(), impresora(QStringLiteral("COCINA"), QStringLiteral("PANTALLA"))));
        const QString fila = QStringLiteral("SELECT NMesa, Estado FROM avisococina WHERE codigo = 'A1'");
        db::Recordset rs = db().query(fila);
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.text(QStringLiteral("NMesa")), mesa);
        t->state<EstadoVenta>().QuitaUltimaLinea();  // the next table is opened empty
        if (!isServer())
            continue;
        LineaPantallaCocina enviada;
        enviada.Grupo = QStringLiteral("0");
        enviada.Codigo = QStringLiteral("A1");
        EXPECT_TRUE(AnulaEnPantallaCocina(t.app(), std::optional(enviada)));
        rs = db().query(fila);
        EXPECT_EQ(rs.integer(QStringLiteral("Estado")), 2);
        EXPECT_EQ(rs.text(QStringLiteral("NMesa")), mesa);
    }
}

TEST_P(EnvioCocinaTest, EqualLinesAreMergedWhenGroupingIsOn)
{
    linea(QStringLiteral("A1"), QStringLiteral("COCINA"), 1);
    linea(QStringLiteral("A1"), QStringLiteral("COCINA"), 2);
    linea(QStringLiteral("A1"), QStringLiteral("COCINA"), 1, QStringLiteral("0"), QStringLiteral("W"));
    auto &venta = t->state<EstadoVenta>();
    venta.CambiaLinea(1, [](LineaTicket &l) { l.Precio = 2.5; });
    venta.CambiaLinea(2, [](LineaTicket &l) { l.Precio = 5; });
    t->state<ParametrosCocina>().CocinaAgrupacion = true;
    PreparaLineasCocina(t.app());
    const auto &cocina = t->state<EstadoEnvioCocina>().LineasCocina;
    ASSERT_EQ(cocina.size(), 3);
    EXPECT_EQ(cocina.at(1).Cantidad, 3.0);
    EXPECT_EQ(cocina.at(1).Precio, 7.5);  // amounts add up as quantities do
    const auto &lineas = t->state<EstadoVenta>().LineasTicket;
    EXPECT_EQ(cocina.at(1).Nlinea, lineas.at(1).Nlinea + u'#' + lineas.at(2).Nlinea);
    bool impresoAlgo = false;
    ASSERT_TRUE(ImprimirCocinaPuerto(t.app(), impresora(QStringLiteral("COCINA"), ruta), impresoAlgo));
    EXPECT_TRUE(impreso(ruta).contains("3  TORTILLA\r\n"));
}

// Which kitchen lines merge: every key must match the first line as it
// stood; weighed and combination lines stay apart; the numbers of the
// merged lines are joined in order and a line without a course gets "0".
TEST(AgrupaLineasCocina, EqualLinesMergeIntoTheFirstAndTheRestStayApart)
{
    struct Linea {
        const char *nlinea, *codigo, *grupo, *tipo;
        double cantidad;
        short calificador5;
        bool cocina;
    };
    const struct {
        const char *nombre;
        QList<Linea> lineas;
        QStringList esperado;  // nlinea|codigo|grupo|cantidad of each line
    } casos[] = {
        {"three equal lines", {{"4", "A1", "1", "N", 1, 0, false}, {"9", "A1", "1", "N", 2, 0, false}, {"12", "A1", "1", "N", 1, 0, false}},
         {"4#9#12|A1|1|4"}},
        {"a fifth qualifier apart", {{"4", "A1", "1", "N", 1, 0, false}, {"9", "A1", "1", "N", 2, 7, false}},
         {"4|A1|1|1", "9|A1|1|2"}},
        {"the kitchen flag apart", {{"4", "A1", "1", "N", 1, 0, false}, {"9", "A1", "1", "N", 2, 0, true}},
         {"4|A1|1|1", "9|A1|1|2"}},
        {"another course apart", {{"4", "A1", "1", "N", 1, 0, false}, {"9", "A1", "2", "N", 2, 0, false}},
         {"4|A1|1|1", "9|A1|2|2"}},
        {"weighed lines apart", {{"4", "P1", "1", "W", 0.5, 0, false}, {"9", "P1", "1", "W", 0.25, 0, false}},
         {"4|P1|1|0.5", "9|P1|1|0.25"}},
        {"combination lines apart", {{"4", "F1", "1", "F", 1, 0, false}, {"9", "F1", "1", "F", 1, 0, false}},
         {"4|F1|1|1", "9|F1|1|1"}},
        {"no course becomes 0", {{"4", "A1", "", "N", 1, 0, false}, {"9", "B1", "0", "N", 1, 0, false}, {"12", "A1", "", "N", 1, 0, false}},
         {"4#12|A1|0|2", "9|B1|0|1"}},
        {"interleaved keep first order", {{"4", "A1", "1", "N", 1, 0, false}, {"5", "B1", "1", "N", 1, 0, false}, {"6", "A1", "1", "N", 1, 0, false}},
         {"4#6|A1|1|2", "5|B1|1|1"}},
    };
    test::TestApp t;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        QList<LineaTicket> lineas{LineaTicket{}};
        for (const Linea &d : c.lineas) {
            LineaTicket l;
            l.Nlinea = QString::fromLatin1(d.nlinea);
            l.Codigo = QString::fromLatin1(d.codigo);
            l.Descripcion = QStringLiteral("Linea ") + l.Codigo;
            l.DescripcionTactil = QStringLiteral("Tactil ") + l.Codigo;
            l.Grupo = QString::fromLatin1(d.grupo);
            l.TipoArticulo = QString::fromLatin1(d.tipo);
            l.Cantidad = d.cantidad;
            l.Calificador5 = d.calificador5;
            l.Cocina = d.cocina;
            l.Lugarpreparacion = QStringLiteral("COCINA");
            lineas << l;
        }
        t->state<EstadoEnvioCocina>().LineasCocina = lineas;
        AgrupaLineasCocina(t.app());
        const auto &cocina = t->state<EstadoEnvioCocina>().LineasCocina;
        QStringList hecho;
        for (qsizetype i = 1; i < cocina.size(); ++i)
            hecho << cocina.at(i).Nlinea + u'|' + cocina.at(i).Codigo + u'|' + cocina.at(i).Grupo + u'|'
                         + QString::number(cocina.at(i).Cantidad);
        EXPECT_EQ(hecho, c.esperado);
        ASSERT_FALSE(cocina.isEmpty());
        EXPECT_TRUE(cocina.at(0).Nlinea.isEmpty());
        for (qsizetype i = 1; i < cocina.size(); ++i)
            EXPECT_EQ(cocina.at(i).DescripcionTactil, QStringLiteral("Tactil ") + cocina.at(i).Codigo);
    }
}

TEST_P(EnvioCocinaTest, OfficeTicketBytesOnAPortAndThroughTheSpooler)
{
    officeComoSuGolden(QStringLiteral("office"), &ImprimeTicketOffice, &ImprimeTicketOfficeSpool);
}

TEST_P(EnvioCocinaTest, OfficeGetsNothingWhenNothingIsNewOrEverythingIsExcluded)
{
    linea(QStringLiteral("A1"), QStringLiteral("COCINA"), 1, QStringLiteral("0"), QStringLiteral("N"), 0, true);
    linea(QStringLiteral("A2"), QStringLiteral("POSTRES"), 1);
    t->state<AjustesCocina>().PuertoOfficeExcluidos = QStringLiteral("POSTRES10");
    EXPECT_TRUE(ImprimeTicketOffice(t.app(), false, ruta));
    EXPECT_TRUE(ImprimeTicketOfficeSpool(t.app(), ruta));
    EXPECT_TRUE(impreso(ruta).isEmpty());
}

// An office printer that cannot be opened is told, for the ticket and for
// the next-courses notice alike, and nothing prints.
TEST_P(EnvioCocinaTest, OfficeSpoolerPrinterThatDoesNotOpenIsTold)
{
    linea(QStringLiteral("A1"), QStringLiteral("COCINA"), 1);
    const QString perdida = t.folder().file(QStringLiteral("no/existe.prn"));
    anotaAvisos(2);
    EXPECT_FALSE(ImprimeTicketOfficeSpool(t.app(), perdida));
    EXPECT_FALSE(ImprimeSiguientesPlatosOfficeSpool(t.app(), perdida));
    const QString texto = QStringLiteral("La impresora ") + perdida + QStringLiteral(" no esta reconocida O DISPONIBLE");
    EXPECT_EQ(avisos, (QStringList{texto, texto}));
    EXPECT_FALSE(QFile::exists(perdida));
}

TEST_P(EnvioCocinaTest, DrawnTicketGoesToTheInstalledPrinter)
{
    comanda();
    const QString pdf = t.folder().file(QStringLiteral("cocina.pdf"));
    QStringList impresoras;
    auto &sistema = t->state<ImpresorasSistema>();
    sistema.ImpresoraActual = QStringLiteral("Cocina");
    sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
        impresoras << nombre;
        return salida.beginPdf(pdf, QStringLiteral("TICKET"));
    };
    bool impresoAlgo = false;
    EXPECT_TRUE(ImprimirCocinaWindows(t.app(), impresora(QStringLiteral("COCINA"), QStringLiteral("Cocina")),
                                      QStringLiteral("COCINA"), impresoAlgo));
    EXPECT_TRUE(impresoAlgo);
    EXPECT_EQ(impresoras, QStringList{QStringLiteral("Cocina")});
    EXPECT_GT(QFile(pdf).size(), 0);
    // A place with nothing new draws nothing.
    impresoras.clear();
    EXPECT_TRUE(ImprimirCocinaWindows(t.app(), impresora(QStringLiteral("POSTRES"), QStringLiteral("Cocina")),
                                      QStringLiteral("COCINA"), impresoAlgo));
    EXPECT_FALSE(impresoAlgo);
    EXPECT_TRUE(impresoras.isEmpty());
}

// The spooled call for the next courses: the take-away label in double
// width straight after the opening feed, the covers row but for one cover,
// the order row only in orders mode, and as many feed lines as the
// invoice footer height has whole units plus one (none when negative)
// before the five closing ones.
TEST_P(EnvioCocinaTest, TheSpooledNextCoursesCallFollowsItsSettings)
{
    struct Caso {
        const char *nombre;
        bool llevar;
        const char *comensales;
        bool pedidos;
        double pie;
        int avances;  // feed lines between the closing stars and the cut
    };
    const Caso casos[] = {
        {"take-away, four covers, orders, footer 2.5", true, "4", true, 2.5, 8},
        {"in the room, one cover, no orders, footer 0", false, "1", false, 0, 6},
        {"negative footer", false, "1", true, -1, 5},
    };
    linea(QStringLiteral("A1"), QStringLiteral("COCINA"), 1, QStringLiteral("1"), QStringLiteral("N"), 0, true);
    ASSERT_TRUE(AseguraNumeroPedido(t.app(), QStringLiteral("5")));
    t->state<AjustesPantallaVentas>().ActivarParaLlevar = true;
    t->state<ParametrosPantallaVentas>().ActivarLlevarAll = true;
    t->state<ParametrosCocina>().CocinaLlevar = QStringLiteral("Para LLEVAR");
    const QString cola = t.folder().file(QStringLiteral("office.prn"));
    const QByteArray estrellas = QByteArray(" ") + QByteArray(26, '*') + "\r\n";
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        t->state<EstadoPantallaVentas>().EstePedidoParaLlevar = c.llevar;
        t->state<EstadoVenta>().PonComensalesActual(QString::fromLatin1(c.comensales));
        t->state<ParametrosCocina>().ModoPedidos = c.pedidos;
        t->state<FormatoFactura>().PieAltoFactura = c.pie;
        QFile(cola).open(QIODevice::WriteOnly | QIODevice::Truncate);
        ASSERT_TRUE(ImprimeSiguientesPlatosOfficeSpool(t.app(), cola));
        const QByteArray bytes = impreso(cola);
        const QByteArray feed = QByteArray("\r\n").repeated(4);
        const QByteArray cabecera = c.llevar ? feed + "\x1b! Para LLEVAR\x1b!" + QByteArray(1, '\0') + "\r\nMesa 5 de Salon\r\n"
                                             : feed + "Mesa 5 de Salon\r\n";
        EXPECT_TRUE(bytes.contains(cabecera)) << bytes.toHex(' ').toStdString();
        EXPECT_EQ(bytes.contains("Comensales 4\r\n"), QByteArray(c.comensales) == "4");
        EXPECT_EQ(bytes.contains(" pedido "), c.pedidos);
        const qsizetype fin = bytes.lastIndexOf(estrellas);
        ASSERT_GE(fin, 0);
        const qsizetype corte = bytes.indexOf("\x1bi", fin);
        ASSERT_GT(corte, fin);
        EXPECT_EQ(bytes.mid(fin + estrellas.size(), corte - fin - estrellas.size()), QByteArray("\r\n").repeated(c.avances));
    }
}

TEST_P(EnvioCocinaTest, OfficeNextCoursesBytesOnAPortAndThroughTheSpooler)
{
    // Lines already in the kitchen still call the next courses.
    ASSERT_NO_FATAL_FAILURE(
        officeComoSuGolden(QStringLiteral("office_siguientes"), &ImprimeSiguientesPlatosOffice, &ImprimeSiguientesPlatosOfficeSpool));

    // Every place excluded from the office: no notice, nothing opened.
    t->state<AjustesCocina>().PuertoOfficeExcluidos = QStringLiteral("COCINA");
    QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
    EXPECT_TRUE(ImprimeSiguientesPlatosOffice(t.app(), false, QStringLiteral("LPT1")));
    EXPECT_TRUE(impreso(ruta).isEmpty());
}

// A page as narrow as a receipt roll (7 cm at 144 dots per inch), recording
// what is drawn on it.
class PaginaRollo
{
public:
    PaginaRollo() : m_imagen(397, 2000, QImage::Format_RGB32)
    {
        m_imagen.setDotsPerMeterX(qRound(144 / 0.0254));
        m_imagen.setDotsPerMeterY(qRound(144 / 0.0254));
        m_imagen.fill(Qt::white);
        m_painter = std::make_unique<QPainter>(&m_imagen);
        m_superficie = std::make_unique<SuperficiePagina>(*m_painter);
    }
    SuperficiePagina &sup() { return *m_superficie; }
    QList<SuperficiePagina::Elemento> textos() const
    {
        QList<SuperficiePagina::Elemento> out;
        for (const auto &e : m_superficie->elementos())
            if (e.tipo == SuperficiePagina::Elemento::Texto)
                out << e;
        return out;
    }
    QList<QRectF> lineas() const
    {
        QList<QRectF> out;
        for (const auto &e : m_superficie->elementos())
            if (e.tipo == SuperficiePagina::Elemento::Linea)
                out << e.twips;
        return out;
    }

private:
    QImage m_imagen;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<SuperficiePagina> m_superficie;
};

TEST_P(EnvioCocinaTest, DrawnOfficeTicketRows)
{
    comanda();
    linea(QStringLiteral("W1"), QStringLiteral("COCINA"), 0.5, QStringLiteral("0"), QStringLiteral("W"));
    ASSERT_TRUE(AseguraNumeroPedido(t.app(), QStringLiteral("5")));
    t->state<EstadoVenta>().PonComensalesActual(QStringLiteral("4"));
    PaginaRollo pagina;
    DibujaTicketOffice(t.app(), pagina.sup(), FlagsCocina(t.app()));

    struct Fila {
        const char *texto;
        double x, cm, puntos;
        bool negrita;
    };
    // Header, the two courses with their lines (the line already sent left
    // out), then the lines without course, the unknown course among them.
    const Fila esperadas[] = {
        {"Mesa 5 de Salon", 0, 1.0, 12, true},
        {"Comensales 4", 0, 1.5, 11, false},
        {"... 10:00   05/03/24", 0, 2.0, 11, false},
        {"      Nº pedido 1", 0, 2.5, 12, true},
        {"Primeros", 283.5, 3.5, 11, true},
        {"1  TORTILLA", 0, 4.0, 9, false},
        {"Segundos", 283.5, 4.5, 11, true},
        {"2  CHULETON", 0, 5.0, 9, false},
        {"- Sin sal", 567, 5.5, 9, false},
        {"1  Linea A3", 0, 6.5, 9, false},
        {"1  TORTILLA", 0, 7.0, 9, false},
        {"3  CAÑA", 0, 7.5, 9, false},
        {"0,5  Linea W1", 0, 8.0, 9, false},
    };
    const auto textos = pagina.textos();
    ASSERT_EQ(textos.size(), std::size(esperadas));
    for (qsizetype i = 0; i < textos.size(); ++i) {
        const Fila &f = esperadas[i];
        EXPECT_EQ(textos.at(i).texto, QString::fromUtf8(f.texto)) << i;
        EXPECT_DOUBLE_EQ(textos.at(i).twips.left(), f.x) << f.texto;
        EXPECT_NEAR(textos.at(i).twips.top(), f.cm * 567, 0.01) << f.texto;
        EXPECT_DOUBLE_EQ(textos.at(i).fuente.pointSizeF(), f.puntos) << f.texto;
        EXPECT_EQ(textos.at(i).fuente.bold(), f.negrita) << f.texto;
    }
    // The 10 cm rules: under the top edge, and between the courses and the rest.
    ASSERT_EQ(pagina.lineas().size(), 2);
    EXPECT_EQ(pagina.lineas().at(0), QRectF(QPointF(0, 283.5), QPointF(5670, 283.5)));
    EXPECT_EQ(pagina.lineas().at(1), QRectF(QPointF(0, 6.0 * 567), QPointF(5670, 6.0 * 567)));
}

TEST_P(EnvioCocinaTest, DrawnOfficeRowsFollowTheLetterSizeAndSplitLongItems)
{
    const QString larga = QStringLiteral("Merluza a la romana con patatas panaderas y pimientos del piquillo asados al horno");
    linea(QStringLiteral("W1"), QStringLiteral("COCINA"), 2, QStringLiteral("0"), QStringLiteral("W"));
    t->state<EstadoVenta>().CambiaLinea(1, [&](LineaTicket &l) { l.Descripcion = larga; });
    t->state<EstadoVenta>().PonComensalesActual(QStringLiteral("1"));
    t->state<ParametrosCocina>().ModoPedidos = false;
    t->state<AjustesCocina>().OfficeGrande = 2;
    PaginaRollo pagina;
    DibujaTicketOffice(t.app(), pagina.sup(), FlagsCocina(t.app()));
    const auto textos = pagina.textos();
    // Table, operator, then the item in rows: sizes 12 + 2 and 9 + 2.
    ASSERT_GE(textos.size(), 4);
    EXPECT_DOUBLE_EQ(textos.at(0).fuente.pointSizeF(), 14);
    EXPECT_NEAR(textos.at(1).twips.top(), 1.5 * 567, 0.01);  // no covers row
    const auto &primera = textos.at(2);
    EXPECT_DOUBLE_EQ(primera.fuente.pointSizeF(), 11);
    EXPECT_NEAR(primera.twips.top(), 3.0 * 567, 0.01);
    // Each further row stands below the one before, indented past the
    // quantity, and all rows together hold the whole text.
    QString junto = primera.texto;
    for (qsizetype i = 3; i < textos.size(); ++i) {
        const auto &resto = textos.at(i);
        EXPECT_LE(resto.twips.width(), pagina.sup().anchoPagina() * 1.05);
        EXPECT_GT(resto.twips.top(), textos.at(i - 1).twips.top());
        EXPECT_LT(resto.twips.top(), textos.at(i - 1).twips.top() + 0.5 * 567);
        EXPECT_TRUE(resto.texto.startsWith(QStringLiteral("    "))) << resto.texto.toStdString();
        junto += resto.texto.mid(4);
    }
    EXPECT_LE(primera.twips.width(), pagina.sup().anchoPagina() * 1.05);
    EXPECT_EQ(junto, QStringLiteral("2  ") + larga);
}

TEST_P(EnvioCocinaTest, DrawnOfficeNextCoursesStandsBelowTheOrderNumber)
{
    linea(QStringLiteral("A1"), QStringLiteral("COCINA"), 1, QStringLiteral("0"), QStringLiteral("N"), 0, true);
    t->state<EstadoVenta>().PonComensalesActual(QStringLiteral("1"));
    PaginaRollo pagina;
    DibujaSiguientesPlatosOffice(t.app(), pagina.sup());
    const auto textos = pagina.textos();
    ASSERT_EQ(textos.size(), 4);
    EXPECT_EQ(textos.at(2).texto, QStringLiteral("      Nº pedido 0"));
    EXPECT_NEAR(textos.at(2).twips.top(), 2.0 * 567, 0.01);
    EXPECT_EQ(textos.at(3).texto, QStringLiteral("  SIGUIENTES PLATOS"));
    EXPECT_NEAR(textos.at(3).twips.top(), 3.0 * 567, 0.01);
    EXPECT_DOUBLE_EQ(textos.at(3).fuente.pointSizeF(), 14);
    EXPECT_TRUE(textos.at(3).fuente.bold());
}

TEST_P(EnvioCocinaTest, SendGivesTheOfficeCopyToAPagePrinterAndReportsOneThatFails)
{
    comanda();
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {impresora(QStringLiteral("COCINA"), QStringLiteral("LPT1"))};
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("LPT1"), ruta);
    auto &cocina = t->state<AjustesCocina>();
    cocina.ImprimeOffice = true;
    cocina.SiguiPlatosOffice = true;
    cocina.CocinaWindows = true;
    cocina.ImpresorasOffice = {QStringLiteral("OFFICE")};
    const QString pdf = t.folder().file(QStringLiteral("office.pdf"));
    QStringList paginas;
    bool funciona = true;
    auto &sistema = t->state<ImpresorasSistema>();
    sistema.EstaInstalada = [](const QString &nombre) { return nombre.toUpper() == u"OFFICE"; };
    sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
        paginas << nombre;
        return funciona ? salida.beginPdf(pdf, QStringLiteral("TICKET"))
                        : platform::PrintResult::failed(QStringLiteral("sin papel"));
    };
    EnviaCocinaPorLugares(t.app(), false);
    EXPECT_EQ(paginas, QStringList{QStringLiteral("OFFICE")});
    EXPECT_GT(QFile(pdf).size(), 0);
    EXPECT_TRUE(impreso(ruta).contains("CHULETON"));  // the kitchen's port ticket as before
    EXPECT_TRUE(t->state<EstadoEnvioCocina>().LugaresSinEnviar.isEmpty());

    // Nothing new: the next-courses call goes to the office page printer,
    // which fails; the operator is told, the lines stay sent.
    funciona = false;
    anotaAvisos(1);
    EnviaCocinaPorLugares(t.app(), false);
    EXPECT_EQ(paginas.size(), 2);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos.at(0), QStringLiteral("No se ha podido enviar a OFFICE."));
    for (const bool enviada : DameCocinaLineasMesa(t.app(), QStringLiteral("5")))
        EXPECT_TRUE(enviada);
}

// An office port written in small letters in the settings is still a port.
TEST_P(EnvioCocinaTest, AnOfficePortNamedInSmallLettersGetsTheOfficeTicket)
{
    comanda();
    const QString office = t.folder().file(QStringLiteral("office.prn"));
    QFile(office).open(QIODevice::WriteOnly | QIODevice::Truncate);
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("LPT2"), office);
    auto &cocina = t->state<AjustesCocina>();
    cocina.ImprimeOffice = true;
    cocina.ImpresorasOffice = {QStringLiteral("lpt2")};
    EnviaCocinaPorLugares(t.app(), false);
    EXPECT_TRUE(impreso(office).contains("CHULETON")) << impreso(office).toStdString();
}

// With CocinaWindows off the split send still draws its office copy on an
// installed printer; the per-place send writes it raw through the spooler.
TEST_P(EnvioCocinaTest, TheSplitSendDrawsTheOfficeCopyWhateverCocinaWindowsSays)
{
    for (const bool partes : {true, false}) {
        SCOPED_TRACE(partes ? "split send" : "per-place send");
        comanda();
        QFile(ruta).resize(0);
        t->state<ParametrosCocina>().CocinaMultDoc = partes;
        auto &cocina = t->state<AjustesCocina>();
        cocina.ImprimeOffice = true;
        cocina.CocinaWindows = false;
        cocina.ImpresorasOffice = {ruta};
        QStringList paginas;
        auto &sistema = t->state<ImpresorasSistema>();
        sistema.EstaInstalada = [this](const QString &nombre) { return nombre == ruta; };
        sistema.EsCruda = [](const QString &) { return false; };
        sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
            paginas << nombre;
            return salida.beginPdf(t.folder().file(QStringLiteral("office.pdf")), QStringLiteral("TICKET"));
        };
        EnviaCocina(t.app(), true, {});
        EXPECT_TRUE(t->state<EstadoEnvioCocina>().LugaresSinEnviar.isEmpty());
        EXPECT_EQ(paginas, partes ? QStringList{ruta} : QStringList());
        EXPECT_EQ(impreso(ruta).isEmpty(), partes);  // the raw copy of the per-place send
    }
}

TEST_P(EnvioCocinaTest, AutomaticProfileFollowsTheDayTheHourAndThePlace)
{
    // Tuesday 5 March 2024, 10:00; table 5 on the terrace.
    db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('T', 'Terraza')"));
    db().execute(QStringLiteral("UPDATE DefMesas SET Lugar = 'T' WHERE nMesa = '5'"));
    const struct {
        const char *nombre;
        const char *perfiles;  // rows: Codigo, Dias, HoraInicio, HoraFin, Lugares
        int esperado;
    } casos[] = {
        {"the first that covers now", "(2,'LMXJVSD','20:00','02:00',''), (3,'M','NO','',''), (4,'M','09:00','11:00','')", 3},
        {"a window that ends at the time still covers it", "(5,'LMXJVSD','08:00','10:00','')", 5},
        {"another day", "(2,'LXJVSD','NO','','')", 1},
        {"the table's place among the places", "(2,'M','NO','','Salon,Terraza')", 2},
        {"another place only", "(2,'M','NO','','Salon'), (3,'M','NO','','terraza')", 1},
        {"a profile 0 gives 1", "(0,'M','NO','','')", 1},
        {"no profile", "", 1},
    };
    t->state<ParametrosFilasCreadas>().CocinaPerfil = 0;
    for (const auto &caso : casos) {
        db().execute(QStringLiteral("DELETE FROM ImpresorasRemotasPerfiles"));
        if (*caso.perfiles)
            db().execute(QStringLiteral("INSERT INTO ImpresorasRemotasPerfiles (Codigo, Dias, HoraInicio, HoraFin, Lugares) VALUES ")
                         + QString::fromLatin1(caso.perfiles));
        EXPECT_EQ(DamePerfilImpresorasRemotas(t.app(), QStringLiteral("5")), caso.esperado) << caso.nombre;
    }
    // A table whose place cannot be read passes the place test: the
    // profile that covers now is still chosen.
    db().execute(QStringLiteral("DELETE FROM ImpresorasRemotasPerfiles"));
    db().execute(QStringLiteral("INSERT INTO ImpresorasRemotasPerfiles (Codigo, Dias, HoraInicio, HoraFin, Lugares) "
                                "VALUES (2,'M','NO','','Salon')"));
    db().execute(QStringLiteral("DROP TABLE LugaresServicios"));
    EXPECT_EQ(DamePerfilImpresorasRemotas(t.app(), QStringLiteral("5")), 2);
    // A fixed profile does not look at the table.
    t->state<ParametrosFilasCreadas>().CocinaPerfil = 7;
    EXPECT_EQ(DamePerfilImpresorasRemotas(t.app(), QStringLiteral("5")), 7);
}

TPV_ENGINE_TEST_SUITE(EnvioCocinaTest);

} // namespace
