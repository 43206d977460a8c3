// The till end to end, as a user meets it: the tpv program creates the demo
// bar, then its start form (the program's first window) runs on the
// offscreen platform and walks of named steps drive it the way an operator
// does, and the stored data is checked against what was done. The chapters
// of the demo bar's day are in recorrido_dia_*_test.cpp, on the fixture of
// recorrido_dia.h; this file holds the shorter walks on it: the rate key, a
// waiter's finger, a notice to the central office, an open drawer, a
// reserved table on the terrace, the way out, and the waiters' logins and
// the PDF files of a waiter's day.
#include "recorrido_dia.h"

#include "payment/frm_cajon_opos.h"
#include "printing/fichero_opos.h"
#include "state/ajustes_impresoras.h"
#include "state/rutas_opos.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QScreen>
#include <QTableWidget>

#include <ostream>
#include <tuple>

namespace tpv {
namespace {

using platform::ScriptedDialogs;
using test::kCodigoDemo;
using test::RecorridoDia;
using test::RecorridoScreen;
using test::textoPdf;

// A fingerprint reader whose finger matches a template of the same bytes.
class LectorHuellasRecorrido : public LectorHuellas
{
public:
    bool verifica(const QByteArray &muestra, const PlantillaHuella &plantilla) const override
    {
        return muestra == plantilla.Datos;
    }
    void captura(const QByteArray &muestra)
    {
        int estado = 0;
        emit capturaCompleta(muestra, &estado);
    }
    // The finger laid on the reader to enrol it.
    void registra(FinRegistro fin) override { fin(Registrable, Registrable.isEmpty() ? QStringLiteral("Dedo no leído") : QString()); }
    QByteArray Registrable;
};

// The rate mode chosen from the options key.
TEST_P(RecorridoDia, TheRateKeyShowsInManualRateMode)
{
    recorre({
        {"la entrada con el código de la demostración", [&] { entra(kCodigoDemo); }},
        {"el cambio de tarifa a modo manual muestra la tecla de tarifas y el automático la oculta",
         [&] {
             auto &v = ventas();
             auto &p = app->state<ParametrosPantallaVentas>();
             const bool multi = p.MultiTarifa;
             const bool persistente = p.MultiTarifaPersistente;
             const auto cambia = [&](bool manual) {
                 espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).Command23); });
                 if (DebePedirClave(*app, app->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("C_TARIFA")))
                     espera(QStringLiteral("FrmClave"), [](QDialog &c) {
                         static_cast<FrmClave &>(c).txtCantidad->setText(QStringLiteral("1234"));
                         c.accept();
                     });
                 espera(QStringLiteral("FrmTarifas"), [&](QDialog &d) {
                     auto &f = static_cast<FrmTarifas &>(d);
                     pulsa(manual ? f.Command1 : f.Command2);
                     pulsa(f.Command9);
                 });
                 pulsa(v.CmdOpciones);
             };
             // A tariff label left showing another tariff is worked out again.
             auto &pantalla = app->state<EstadoPantallaVentas>();
             pantalla.LblTarifa = QStringLiteral("Nocturna");
             pantalla.LblTarifaVisible = true;
             cambia(true);
             EXPECT_TRUE(p.MultiTarifa);
             EXPECT_TRUE(v.FpbTarifas->isVisible());
             EXPECT_EQ(pantalla.LblTarifa, QStringLiteral("Normal"));
             EXPECT_EQ(v.LblTarifa->text(), QStringLiteral("Normal"));
             EXPECT_FALSE(v.LblTarifa->isVisible());
             cambia(false);
             EXPECT_FALSE(p.MultiTarifa);
             EXPECT_FALSE(v.FpbTarifas->isVisible());
             p.MultiTarifa = multi;
             p.MultiTarifaPersistente = persistente;
             v.FpbTarifas->setVisible(multi);
         }},
    });
}

// The operator key with the fingerprint reader on.
TEST_P(RecorridoDia, AtTheBarAWaiterIdentifiesByFinger)
{
    recorre({
        {"la entrada con el código de la demostración", [&] { entra(kCodigoDemo); }},
        {"en la barra, con la huella activa, el camarero se identifica con su dedo (base de servidor) o con su código",
         [&] {
             eligeEnPlano(app->state<AjustesCaja>().MesaDefecto);
             auto &pantallaLocal = app->state<AjustesPantallaVentas>();
             const bool grafico = pantallaLocal.OperadorGrafico;
             pantallaLocal.OperadorGrafico = false;
             auto &cobroLocal = app->state<ParametrosCobro>();
             const bool huella = cobroLocal.HuellaActivo;
             cobroLocal.HuellaActivo = true;
             const QString operador = app->state<EstadoVenta>().CodigoOperadorActual;
             db::Connection &c = base();
             c.execute(QStringLiteral("UPDATE Operadores SET Huella1 = ? WHERE Codigo = ?"), {QByteArray("DEDO-BARRA"), operador});
             auto lector = std::make_shared<LectorHuellasRecorrido>();
             app->state<EstadoLectorHuellas>().Lector = lector;
             CargaOperadoresHuellas(*app);
             if (ModoHuella(*app)) {
                 espera(QStringLiteral("FrmCamareroHuella"), [&](QDialog &d) {
                     auto &pantalla = static_cast<FrmCamareroHuella &>(d);
                     // The whole display, its content in the centred frame.
                     EXPECT_EQ(pantalla.size(), pantalla.screen()->availableGeometry().size());
                     EXPECT_NE(pantalla.findChild<QFrame *>(QStringLiteral("FrmCentrado")), nullptr);
                     // LUIS's finger enrolled, ANA's finger vouching for it
                     // as an administrator's.
                     lector->Registrable = QByteArray("DEDO-LUIS");
                     pantalla.Text1->setText(QStringLiteral("2"));
                     espera(QStringLiteral("FrmClaveHuella"), [&](QDialog &) { lector->captura("DEDO-BARRA"); });
                     pulsa(pantalla.fpRegistra);
                     EXPECT_EQ(pantalla.LblNombre->text(), QStringLiteral("Huella registrada"));
                     EXPECT_EQ(c.query(QStringLiteral("SELECT Huella1 FROM Operadores WHERE Codigo = '2'")).value(0).toByteArray(),
                               QByteArray("DEDO-LUIS"));
                     pantalla.Text1->clear();
                     lector->captura("DEDO-OTRO");
                     EXPECT_EQ(pantalla.LblNombre->text(), QStringLiteral("No hay huellas registradas"));
                     lector->captura("DEDO-BARRA");
                     EXPECT_EQ(pantalla.Resultado(), operador);
                 });
             } else {
                 // Without the server database the keypad screen stays.
                 espera(QStringLiteral("FrmCamareroPulsera"), [](QDialog &d) { static_cast<FrmCamareroPulsera &>(d).Cancelar->click(); });
             }
             pulsa(ventas().CmdOperador);
             EXPECT_EQ(app->state<EstadoVenta>().CodigoOperadorActual, operador);
             app->state<EstadoLectorHuellas>().Lector.reset();
             c.execute(QStringLiteral("UPDATE Operadores SET Huella1 = NULL WHERE Codigo IN (?, '2')"), {operador});
             CargaOperadoresHuellas(*app);
             cobroLocal.HuellaActivo = huella;
             pantallaLocal.OperadorGrafico = grafico;
         }},
    });
}

// Notices between the till and the central office.
TEST_P(RecorridoDia, ANoticeGoesToTheCentralOfficeAndItsAnswerIsAsked)
{
    recorre({
        {"la entrada con el código de la demostración", [&] { entra(kCodigoDemo); }},
        {"«Crear aviso» de las opciones manda un mensaje a la central, y el reloj de la venta pregunta el aviso de la central hasta que se confirma",
         [&] {
             auto &v = ventas();
             db::Connection &c = base();
             // The key is offered on a till of the server database that mails.
             auto &conexion = app->state<AjustesConexion>();
             auto &correo = app->state<DispositivosInicio>().EnvioEmailCarpeta;
             const bool servidor = conexion.EsSqlServer, conCorreo = correo;
             conexion.EsSqlServer = true;
             correo = true;
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 auto &opciones = static_cast<FrmOpciones &>(d);
                 esperaMensaje(QStringLiteral("¿Enviar nuevo mensaje?"));
                 espera(QStringLiteral("FrmNuevoCliente"), [&](QDialog &p) {
                     auto &prompt = static_cast<FrmNuevoCliente &>(p);
                     QTest::keyClicks(prompt.txtTexto, QStringLiteral("Falta cambio de 5 euros en la barra"));
                     pulsa(prompt.FpGrabar);
                 });
                 pulsa(opciones.SonicClickUltra6);
                 pulsa(opciones.cmdCancelar);
             });
             pulsa(v.CmdOpciones);
             db::Recordset enviado = c.query(QStringLiteral("SELECT TIPO, Ver_Central, LEIDO FROM AvisoWEB WHERE Aviso = ?"),
                                             {QStringLiteral("Falta cambio de 5 euros en la barra")});
             ASSERT_EQ(enviado.recordCount(), 1);
             EXPECT_EQ(enviado.text(QStringLiteral("TIPO")), QStringLiteral("3"));
             EXPECT_TRUE(enviado.yes(QStringLiteral("Ver_Central")));

             // The central office answers; the sales screen's clock, after
             // its first ticks, asks it until confirmed.
             c.execute(QStringLiteral("INSERT INTO AvisoWEB (NCAJA, DescripcionCaja, Aviso, Ver_TPV, Ver_Central, "
                                      "FechaEnvio, TIPO, LEIDO) VALUES ('0', 'CENTRAL', ?, ?, ?, ?, '3', ?)"),
                       {QStringLiteral("Cambio enviado con el repartidor"), true, false,
                        app->clock().now(), false});
             auto &ticks = app->state<EstadoAvisosWeb>().ContadorAvisosWeb;
             ticks = qMax(ticks, 11);
             // An important notice: its keys show after a five-second count.
             dialogos->expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                 auto &aviso = static_cast<FrmMensaje &>(d);
                 EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Cambio enviado con el repartidor"));
                 for (int i = 0; i < 5; ++i)
                     aviso.Timer1_Timer();
                 pulsa(aviso.Command1);
             });
             v.Timer1_Timer();
             dialogos->verifyAllShown();
             v.Timer1_Timer();  // confirmed: not asked again
             conexion.EsSqlServer = servidor;
             correo = conCorreo;
             EXPECT_TRUE(c.query(QStringLiteral("SELECT LEIDO FROM AvisoWEB WHERE Aviso = ?"),
                                 {QStringLiteral("Cambio enviado con el repartidor")})
                             .yes(QStringLiteral("LEIDO")));
         }},
    });
}

// The drawer control: an open drawer covers the sales screen.
TEST_P(RecorridoDia, AnOpenDrawerCoversTheSaleUntilItsControlIsOff)
{
    recorre({
        {"la entrada con el código de la demostración", [&] { entra(kCodigoDemo); }},
        {"el cajón de la impresora de trabajos OPOS se abre con su fichero y tapa la venta mientras su programa lo da abierto",
         [&] {
             auto &v = ventas();
             auto &disp = app->state<AjustesDispositivos>();
             auto &imp = app->state<AjustesImpresoras>();
             const QString cajon = disp.PuertoCajon, ticket = imp.PuertoTicket;
             disp.PuertoCajon = QStringLiteral("OPOS1");
             imp.PuertoTicket = QStringLiteral("OPOS1");
             disp.CajonControl = true;
             EstableceRutasOpos(*app);
             const QDir carpeta(app->state<RutasOpos>().RutaOposCajon);
             ASSERT_TRUE(QDir().mkpath(carpeta.path()));
             MuestraCajonOpos(*app);
             ArrancaControlCajon(*app, v);
             if (DebePedirClave(*app, app->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("C_CAJON_M")))
                 espera(QStringLiteral("FrmClave"), [](QDialog &k) {
                     auto &clave = static_cast<FrmClave &>(k);
                     clave.txtCantidad->setText(QStringLiteral("1234"));
                     clave.accept();
                 });
             v.SegundosInactivo = 40;
             pulsa(v.CmdCaja);
             // The press counts as someone at the till: the screen saver starts over.
             EXPECT_LE(v.SegundosInactivo, 1);
             // The print-job program takes the request and reports the drawer open, then closed.
             ASSERT_TRUE(QFile::exists(carpeta.filePath(QStringLiteral("Abreme.txt"))));
             ASSERT_TRUE(QFile::remove(carpeta.filePath(QStringLiteral("Abreme.txt"))));
             QFile abierto(carpeta.filePath(QStringLiteral("abierto.txt")));
             ASSERT_TRUE(abierto.open(QIODevice::WriteOnly));
             abierto.close();
             ASSERT_TRUE(QTest::qWaitFor([&v] { return v.FpCerrarCajon->isVisible(); }, 3000));
             ASSERT_TRUE(abierto.remove());
             ASSERT_TRUE(QTest::qWaitFor([&v] { return v.Label9->text() == u"C"; }, 3000));
             EXPECT_FALSE(v.FpCerrarCajon->isVisible());
             disp.PuertoCajon = cajon;
             imp.PuertoTicket = ticket;
             EstableceRutasOpos(*app);
         }},
        {"el cajón abierto tapa la venta hasta que la administradora desactiva su control",
         [&] {
             // A till with CAJON_CONTROL "S" whose drawer driver reports it open.
             auto &v = ventas();
             app->state<AjustesDispositivos>().CajonControl = true;
             app->state<DispositivosCajon>().EstadoCajonOpos = [](App &) { return 2; };
             ArrancaControlCajon(*app, v);
             ASSERT_TRUE(QTest::qWaitFor([&v] { return v.FpCerrarCajon->isVisible(); }, 2000));
             EXPECT_EQ(v.Label9->text(), QStringLiteral("A"));
             espera(QStringLiteral("FrmAperturaSesion"), [](QDialog &d) {
                 auto &sesion = static_cast<FrmAperturaSesion &>(d);
                 sesion.txtCantidad->setText(kCodigoDemo);
                 sesion.AceptarAperturaSesion();
             });
             esperaMensaje(QStringLiteral("¿Desea desactivar el control de la apertura de cajon? "));
             pulsa(v.SonicClickUltra2);
             EXPECT_FALSE(v.FpCerrarCajon->isVisible());
             EXPECT_FALSE(v.TmrEstadoCajon->isActive());
             app->state<DispositivosCajon>().EstadoCajonOpos = {};
         }},
    });
}

// A reservation seated from the graphic floor plan of the Terrace.
TEST_P(RecorridoDia, AReservedTableOnTheTerraceIsSeated)
{
    recorre({
        {"la entrada con el código de la demostración", [&] { entra(kCodigoDemo); }},
        {"en el plano gráfico de la Terraza, la mesa 17 muestra su reserva y se sienta; la 16, libre, se abre",
         [&] {
             const QString reservada = QStringLiteral("17"), libre = QStringLiteral("16");
             // Begun five minutes ago (the day before, just after midnight).
             const QDateTime inicio = app->clock().now().addSecs(-5 * 60);
             db::Connection &c = base();
             c.execute(QStringLiteral("INSERT INTO Reservas (nReserva, mesa, fecha, hora, DuracionMin, nombre, pax, status) "
                                      "VALUES (901, ?, ?, ?, 90, 'Marta', 4, 1)"),
                       {reservada, inicio.date(), QTime(inicio.time().hour(), inicio.time().minute())});
             auto &pantalla = app->state<ParametrosPantallaVentas>();
             const bool grafico = pantalla.PlaningGrafico;
             pantalla.PlaningGrafico = true;
             const auto terraza = [&](frmPlanoGrafico &plano) {
                 const auto lugares = plano.LugarServicio->findItems(QStringLiteral("Terraza"), Qt::MatchExactly);
                 ASSERT_EQ(lugares.size(), 1);
                 QTest::mouseClick(plano.LugarServicio->viewport(), Qt::LeftButton, {},
                                   plano.LugarServicio->visualItemRect(lugares.first()).center());
             };
             espera(QStringLiteral("frmPlanoGrafico"), [&](QDialog &d) {
                 auto &plano = static_cast<frmPlanoGrafico &>(d);
                 terraza(plano);
                 QLabel *marca = plano.etiqueta(QStringLiteral("LBlReserva"), reservada);
                 ASSERT_NE(marca, nullptr);
                 EXPECT_TRUE(marca->isVisible());
                 EXPECT_TRUE(marca->text().startsWith(QStringLiteral("Rsv.901 "))) << marca->text().toStdString();
                 EXPECT_TRUE(marca->text().endsWith(QStringLiteral(" Marta")));
                 EXPECT_FALSE(plano.etiqueta(QStringLiteral("LBlReserva"), libre)->isVisible());
                 espera(QStringLiteral("FrmMostrarReservas"), [&](QDialog &r) {
                     auto &ventana = static_cast<FrmMostrarReservas &>(r);
                     EXPECT_FALSE(ventana.List1->findItems(QStringLiteral("Marta"), Qt::MatchContains).isEmpty());
                     esperaMensaje(QStringLiteral("¿Quiere sentar esta reserva?"));
                     pulsa(ventana.SonicClickUltra1);
                 });
                 pulsa(plano.pieza(reservada));
             });
             pulsa(ventas().CmdPlaning);
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, reservada);
             EXPECT_EQ(c.query(QStringLiteral("SELECT status FROM Reservas WHERE nReserva = 901")).value(0).toInt(), 3);
             espera(QStringLiteral("frmPlanoGrafico"), [&](QDialog &d) {
                 auto &plano = static_cast<frmPlanoGrafico &>(d);
                 terraza(plano);
                 // Seated, the reservation is no longer marked.
                 EXPECT_FALSE(plano.etiqueta(QStringLiteral("LBlReserva"), reservada)->isVisible());
                 EXPECT_EQ(plano.pieza(libre)->backColor(), QColor(0, 192, 0));
                 pulsa(plano.pieza(libre));
             });
             pulsa(ventas().CmdPlaning);
             pantalla.PlaningGrafico = grafico;
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, libre);
             EXPECT_TRUE(mesaAbierta(reservada));  // seated, it stays open with its reservation
         }},
    });
}

// The way out of the program from the sales screen.
TEST_P(RecorridoDia, TheOperatorLeavesTheProgram)
{
    recorre({
        {"la entrada con el código de la demostración", [&] { entra(kCodigoDemo); }},
        {"la salida del programa desde la pantalla de ventas",
         [&] {
             espera(QStringLiteral("FrmSalir"), [](QDialog &d) { static_cast<FrmSalir &>(d).SonicClickUltra1->click(); });
             esperaMensaje(QStringLiteral("¿Esta seguro de salir a windows?"));
             espera(QStringLiteral("FrmAperturaSesion"), [](QDialog &d) {
                 auto &sesion = static_cast<FrmAperturaSesion &>(d);
                 sesion.txtCantidad->setText(kCodigoDemo);
                 sesion.AceptarAperturaSesion();
             });
             pulsa(ventas().Command1);
             EXPECT_EQ(energia, QStringList{QStringLiteral("salir")});
             QWidget *pantalla = app->state<EstadoAccesoInicio>().PantallaVentas.data();
             EXPECT_TRUE(!pantalla || !pantalla->isVisible());
         }},
    });
}

// The waiters the README names log in on the demo bar, by code or by card,
// and reach the sales screen under their own name.
struct Camarero {
    const char *clave;   // typed on the login keypad
    const char *codigo;  // the operator at work
    const char *nombre;
};

// A waiter's case prints as the waiter's name.
[[maybe_unused]] void PrintTo(const Camarero &c, std::ostream *os) { *os << c.nombre; }

class RecorridoPdf : public RecorridoScreen
{
protected:
    // The one PDF file of the document kind in the program folder's prints.
    QString pdfDe(const QString &documento)
    {
        const QDir impresiones(carpeta.filePath(QStringLiteral("impresiones")));
        const QStringList pdfs =
            impresiones.entryList({QStringLiteral("*_") + documento + QStringLiteral(".pdf")}, QDir::Files);
        EXPECT_EQ(pdfs.size(), 1) << impresiones.entryList().join(u' ').toStdString();
        return pdfs.isEmpty() ? QString() : impresiones.filePath(pdfs.first());
    }
};

// Each waiter on each engine.
class EntradaCamarero : public RecorridoScreen, public ::testing::WithParamInterface<std::tuple<Camarero, db::Engine>>
{
protected:
    EntradaCamarero() { motor = std::get<1>(GetParam()); }

    const Camarero &camarero() const { return std::get<0>(GetParam()); }
};

TEST_P(EntradaCamarero, AWaiterLogsInToTheSalesScreen)
{
    recorre({{"la entrada de un camarero",
              [&] {
                  entra(QString::fromLatin1(camarero().clave));
                  auto &v = ventas();
                  EXPECT_TRUE(v.isVisible());
                  EXPECT_EQ(app->state<EstadoVenta>().CodigoOperadorActual, QString::fromLatin1(camarero().codigo));
                  EXPECT_EQ(v.Label2->text(), QString::fromLatin1(camarero().nombre));
              }}});
}

INSTANTIATE_TEST_SUITE_P(Demo, EntradaCamarero,
                         ::testing::Combine(::testing::Values(Camarero{"3", "3", "MARTA"}, Camarero{"1002", "2", "LUIS"}),
                                            ::testing::Values(db::Engine::SQLite, db::Engine::PostgreSQL)));

using DiaCamarero = test::EnCadaMotor<RecorridoPdf>;

// The demo till prints where a newcomer can look: a waiter's first sale
// sends its tapa to the kitchen and is paid in cash, then the X; each
// document is a readable PDF file in the program folder.
TEST_P(DiaCamarero, AWaitersDayLeavesReadablePdfFiles)
{
    QString total;
    recorre({
        {"la entrada de LUIS con su código", [&] { entra(QStringLiteral("2")); }},
        {"la comanda a la cocina, en PDF",
         [&] {
             auto &v = ventas();
             EXPECT_EQ(v.Label2->text(), QStringLiteral("LUIS"));
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("0303"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             // The next line is one unit again, and the box says so.
             EXPECT_EQ(v.txtCantidad->text(), QStringLiteral("1"));
             enviaACocina();
             const QString comanda = textoPdf(pdfDe(QStringLiteral("Cocina")));
             EXPECT_TRUE(comanda.contains(QStringLiteral("BRAVAS"), Qt::CaseInsensitive)) << comanda.toStdString();
         }},
        {"la tecla Marco alarga la rejilla de la comanda, con su fondo gris claro, y la devuelve con su gris oscuro",
         [&] {
             auto &v = ventas();
             QTableWidget *grid = v.Prueba;
             // The strip right of the last column is the grid's own background.
             const auto fondo = [&] {
                 const QImage imagen = grid->viewport()->grab().toImage();
                 return imagen.pixelColor(imagen.width() - 2, imagen.height() / 2);
             };
             const int alto = grid->height();
             pulsa(v.Command9);
             EXPECT_GT(grid->height(), alto);
             EXPECT_EQ(fondo(), QColor(224, 224, 224));
             pulsa(v.Command9);
             EXPECT_EQ(grid->height(), alto);
             EXPECT_EQ(fondo(), QColor(28, 28, 28));
         }},
        {"la venta cobrada en efectivo, su ticket en PDF",
         [&] {
             EXPECT_EQ(app->state<AjustesImpresoras>().PuertoTicket, kImpresoraPdf);
             total = ventas().LblTotal->text();
             ASSERT_FALSE(total.isEmpty());
             esperaCobroCon50();
             pulsa(ventas().CmdF12);
             const QString ticket = textoPdf(pdfDe(QStringLiteral("Ticket")));
             EXPECT_TRUE(ticket.contains(QStringLiteral("Patatas bravas"), Qt::CaseInsensitive)) << ticket.toStdString();
             EXPECT_TRUE(ticket.contains(total)) << total.toStdString() << '\n' << ticket.toStdString();
         }},
        {"el saldo parcial X impreso en PDF",
         [&] {
             esperaClaveDeCierre(&FrmMovCaja::CmdX);
             espera(QStringLiteral("FrmX"), [](QDialog &d) {
                 static_cast<FrmX &>(d).Command1->click();
             });
             pulsa(ventas().CmdCierre);
             const QString x = textoPdf(pdfDe(QStringLiteral("X")));
             EXPECT_TRUE(x.contains(total)) << total.toStdString() << '\n' << x.toStdString();
         }},
    });
}

// Every chapter of the day (recorrido_dia_*_test.cpp) on each engine.
TPV_ENGINE_TEST_SUITE(RecorridoDia);
TPV_ENGINE_TEST_SUITE(DiaCamarero);

} // namespace
} // namespace tpv
