// A sale is stored whole and exactly as charged, on both engines: a
// connection lost at any step of the closing never leaves part of it
// written, lines another till adds during the payment reopen it with the
// new total, and the paid table is reset as a closed table.
#include "sales/cierre_venta.h"

#include "core/conexiones.h"
#include "core/formato.h"
#include "platform/vb_format.h"
#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "core/reconexion.h"
#include "orders/cargar_mesa.h"
#include "cargo_sin_respuesta.h"
#include "payment/frm_cobrar.h"
#include "pricing/ofertas_venta.h"
#include "sales/panel_articulos.h"
#include "startup/formas_pago_iva.h"
#include "startup/parametros_globales.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_impresion.h"
#include "core/venta_abierta.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/lineas_prueba.h"
#include "support/sesion_cortada.h"
#include "support/till_test.h"
#include "ui/touch_button.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

class CierreVentaIntegridad : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        loadSaleState();
        t->state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
        auto &imp = t->state<AjustesImpresion>();
        imp.ImprimeTicket = imp.ImprimeTicketFijo = imp.ImprimeContado = false;
        // The reconnection finds the database where the till opened it.
        t->state<EstadoConexiones>().CadenaConexionPrincipal = connectionString();
        t->state<AjustesConexion>().RutaServidorDatos = t.folder().path();
        t->state<EstadoReconexion>().EsperaIntentoMs = 0;
        screen = openSalesScreen();
        mesa = t->state<EstadoVenta>().MesaActual;
    }

    void dosLineas()
    {
        screen->panelArticulos->BtArticulo[0]->click();
        screen->panelArticulos->BtArticulo[1]->click();
        ASSERT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 3);
    }

    // The reconnection's two timed notices.
    void esperaReconexion()
    {
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
    }

    // Read on a session of its own, as another till sees the database.
    db::Recordset consulta(const QString &sql, const QVariantList &params = {})
    {
        return database().openAnother()->query(sql, params);
    }
    int cuenta(const QString &sql, const QVariantList &params = {})
    {
        return int(consulta(sql, params).row(0).at(0).toLongLong());
    }

    // The paid table's row, read as another till sees it, once the checks
    // every paid table passes have been made: no parking remark, one cover,
    // no kitchen count, no code, not printed, closed.
    db::Recordset mesaCobrada()
    {
        const db::Recordset m = consulta(
            QStringLiteral("SELECT NPedido, Cliente, Descuento, DesactivaIva, Modificado, ObservaParking, Comensales, "
                           "CantidadEnvioCocina, Norden, Impreso, MesaAbierta FROM DefMesas WHERE nMesa = ?"),
            {mesa});
        EXPECT_EQ(m.text(QStringLiteral("ObservaParking")), QString());
        EXPECT_EQ(m.number(QStringLiteral("Comensales")), 1);
        EXPECT_EQ(m.number(QStringLiteral("CantidadEnvioCocina")), 0);
        EXPECT_EQ(m.text(QStringLiteral("Norden")), QStringLiteral("0"));
        EXPECT_FALSE(m.yes(QStringLiteral("Impreso")));
        EXPECT_FALSE(m.yes(QStringLiteral("MesaAbierta")));
        return m;
    }

    // Each stored document: its lines add up to its header, and the table
    // is emptied and reset.
    void ventaEntera(const QString &documento, int lineas, double total)
    {
        const db::Recordset cab =
            consulta(QStringLiteral("SELECT Importe FROM VentasSinZeta WHERE Documento = ?"), {documento});
        ASSERT_EQ(cab.recordCount(), 1) << documento.toStdString();
        EXPECT_NEAR(cab.number(QStringLiteral("Importe")), total, 0.001);
        const db::Recordset lin = consulta(
            QStringLiteral("SELECT COUNT(*) AS n, SUM(Numerico) AS s FROM LineasVentasSinZeta WHERE Documento = ?"),
            {documento});
        EXPECT_EQ(lin.integer(QStringLiteral("n")), lineas) << documento.toStdString();
        EXPECT_NEAR(lin.number(QStringLiteral("s")), total, 0.001);
        EXPECT_TRUE(DameLineasMesa(t.app(), mesa).isEmpty());
        EXPECT_EQ(consulta(QStringLiteral("SELECT Norden FROM DefMesas WHERE nMesa = ?"), {mesa}).text(QStringLiteral("Norden")),
                  QStringLiteral("0"));
    }

    // Another till adds a line to the table.
    void otraCajaAñadeLinea(double precio)
    {
        test::TestApp otra(connectionString());
        LineaMesaNueva l = test::LineaDeCajaUno(mesa, QStringLiteral("0201"), QStringLiteral("Añadida en otra caja"), 1, precio);
        l.Caja = QStringLiteral("2");
        l.IvaArticulo = 10;
        l.CodigoFamilia = QStringLiteral("02");
        l.Fecha = QDate(2024, 3, 5);
        l.Hora = QTime(10, 5);
        InsertaLineaMesa(otra.app(), l);
    }

    std::unique_ptr<FrmVentasTactilSuper> screen;
    QString mesa;
};

// The server session ends before each statement of the closing's
// transaction in turn (the number, the header, the lines, the payments, the
// table's reset and emptying, the commit). Each time the sale is rolled back
// whole, stored again once reconnected, and stored exactly once: the
// numbers follow each other with none skipped or doubled.
TEST_P(CierreVentaIntegridad, AConnectionLostAtAnyStepStoresTheSaleWholeOnce)
{
    int cortes = 0;
    for (int paso = 1; paso < 200; ++paso) {
        dosLineas();
        const double total = fmt::parseNumber(screen->LblTotal->text()).value_or(-1);
        auto &cortada = test::SesionCortada::envuelve(t->state<DataEnvironment>().Connection1());
        cortada.corteEn = paso;
        bool huboCorte = false;
        cortada.avisaCorte = &huboCorte;
        esperaReconexion();
        screen->FpContado->click();
        if (!huboCorte) {
            // Past the commit: every step has been cut once.
            t.dialogs().clearExpectations();
            ventaEntera(QStringLiteral("TA%1").arg(paso, 13, 10, QChar(u'0')), 2, total);
            break;
        }
        ++cortes;
        SCOPED_TRACE(QStringLiteral("corte antes del paso %1").arg(paso).toStdString());
        t.dialogs().verifyAllShown();
        ventaEntera(QStringLiteral("TA%1").arg(paso, 13, 10, QChar(u'0')), 2, total);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM VentasSinZeta")), paso);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM LineasVentasSinZeta")), 2 * paso);
        EXPECT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 1);
        if (testing::Test::HasFailure())
            break;
    }
    // Every statement of the closing up to the commit was cut once: the
    // lock, the lines read and deleted, the table's reset, the number, the
    // header, the lines (written in one statement) and the commit at the
    // least.
    EXPECT_GE(cortes, 8);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Se repite la venta tras reconectar")));
}

// The commit reached the database and only its answer was lost: the sale
// is found stored and not stored a second time.
TEST_P(CierreVentaIntegridad, ACommitWhoseAnswerIsLostIsNotStoredTwice)
{
    dosLineas();
    const double total = fmt::parseNumber(screen->LblTotal->text()).value_or(-1);
    auto &cortada = test::SesionCortada::envuelve(t->state<DataEnvironment>().Connection1());
    cortada.commitPerdido = true;
    esperaReconexion();
    screen->FpContado->click();
    t.dialogs().verifyAllShown();
    ventaEntera(QStringLiteral("TA0000000000001"), 2, total);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM VentasSinZeta")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TA'")), 1);
    EXPECT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 1);
}

// The database does not come back: nothing of the sale is stored, the table
// keeps its lines and the operator is told so in Spanish.
TEST_P(CierreVentaIntegridad, WithoutTheDatabaseBackNothingIsStoredAndTheOperatorIsTold)
{
    dosLineas();
    auto &cortada = test::SesionCortada::envuelve(t->state<DataEnvironment>().Connection1());
    cortada.corteEn = 6;
    // Nowhere to reconnect to.
    t->state<EstadoConexiones>().CadenaConexionPrincipal =
        CadenaConexionBaseDatos(t.folder().file(QStringLiteral("no_existe.mdb")), QString());
    t->state<AjustesConexion>().RutaServidorDatos = t.folder().file(QStringLiteral("no_existe"));
    // The operator gives up; the program that starts again finds the
    // database where it was.
    int terminado = 0;
    t->state<EstadoReconexion>().TerminaPrograma = [&](App &) {
        ++terminado;
        t->state<EstadoConexiones>().CadenaConexionPrincipal = connectionString();
        t->state<AjustesConexion>().RutaServidorDatos = t.folder().path();
    };
    esperaReconexion();
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command2")));
    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
    });
    esperaReconexion();
    screen->FpContado->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(terminado, 1);
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Se ha perdido la conexión con la base de datos"))) << aviso.toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM VentasSinZeta")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM LineasVentasSinZeta")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ContadorDocumentos WHERE Codigo = 'TA' AND Numero > 0")), 0);
    EXPECT_EQ(consulta(QStringLiteral("SELECT Norden FROM DefMesas WHERE nMesa = ?"), {mesa}).text(QStringLiteral("Norden")),
              QStringLiteral("0"));
    auto otra = database().openAnother();
    const QString tabla = isServer() ? QStringLiteral("mesas WHERE nmesa = ?") : NombreTablaLineasMesa(mesa);
    EXPECT_EQ(otra->query(QStringLiteral("SELECT COUNT(*) FROM ") + tabla, isServer() ? QVariantList{mesa} : QVariantList{})
                  .row(0)
                  .at(0)
                  .toInt(),
              2);
    EXPECT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 3);
}

// The desktop file fails on its own while it is still in its folder and its
// session open (a disk error in the middle of the closing): that is no lost
// link, so the till does not reconnect and store again but tells the
// operator, stores nothing and keeps the table's lines. The same failure
// from a server is a lost link: reconnected, the sale is stored once.
TEST_P(CierreVentaIntegridad, ADesktopFileFailingInPlaceIsAnOrdinaryFailureNotALostLink)
{
    dosLineas();
    const double total = fmt::parseNumber(screen->LblTotal->text()).value_or(-1);
    const QFileInfo fichero(db::ConnectionString::parse(connectionString()).path());
    if (!isServer()) {
        t->state<AjustesConexion>().RutaServidorDatos = fichero.absolutePath();
        t->state<AjustesConexion>().NombreBase = fichero.fileName();
        ASSERT_TRUE(ExisteFicheroBaseDatos(t.app()));
    }
    auto &cortada = test::SesionCortada::envuelve(t->state<DataEnvironment>().Connection1());
    cortada.antesDePaso = [&](int paso) {
        if (paso == 6)
            throw db::DbError(db::ErrorKind::ConnectionLost, QStringLiteral("disk I/O error"));
    };
    QString aviso;
    if (isServer()) {
        esperaReconexion();
    } else {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            aviso = t->state<EstadoDialogos>().TextoMensaje;
            ScriptedDialogs::accept()(d);
        });
    }
    screen->FpContado->click();
    t.dialogs().verifyAllShown();
    if (isServer()) {
        ventaEntera(QStringLiteral("TA0000000000001"), 2, total);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM VentasSinZeta")), 1);
        return;
    }
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Error al cerrar ventas "))) << aviso.toStdString();
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("perdida la base de datos")));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM VentasSinZeta")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ContadorDocumentos WHERE Codigo = 'TA' AND Numero > 0")), 0);
    EXPECT_EQ(database().openAnother()->query(QStringLiteral("SELECT COUNT(*) FROM ") + NombreTablaLineasMesa(mesa)).row(0).at(0).toInt(),
              2);
    EXPECT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 3);
}

// Another till adds a line while the payment screen is open: the sale
// stores nothing, the operator is told the new total and the payment opens
// again with it; paid again, the document holds every line and its total.
TEST_P(CierreVentaIntegridad, ALineAddedElsewhereDuringThePaymentReopensItWithTheNewTotal)
{
    for (const bool ofertas : {false, true}) {
        SCOPED_TRACE(ofertas ? "con ofertas" : "sin ofertas");
        t->state<ParametrosPantallaVentas>().UsarOfertas = ofertas;
        dosLineas();
        const QString antes = screen->LblTotal->text();
        const double total = fmt::parseNumber(antes).value_or(-1);
        QString cobradoPrimero, cobradoDespues, aviso;
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
            auto &cobrar = static_cast<FrmCobrar &>(d);
            cobradoPrimero = cobrar.Label1->caption();
            otraCajaAñadeLinea(2.5);
            cobrar.PulsaBillete(1);
            cobrar.CmdCobrar->click();
        });
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            aviso = t->state<EstadoDialogos>().TextoMensaje;
            ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
        });
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
            auto &cobrar = static_cast<FrmCobrar &>(d);
            cobradoDespues = cobrar.Label1->caption();
            cobrar.PulsaBillete(1);
            cobrar.CmdCobrar->click();
        });
        screen->CmdF12->click();
        t.dialogs().verifyAllShown();

        const QString nuevo = FormateaDosDecimales(total + 2.5);
        EXPECT_EQ(cobradoPrimero, antes);
        EXPECT_EQ(cobradoDespues, nuevo);
        EXPECT_TRUE(aviso.contains(QStringLiteral("otro terminal"))) << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(nuevo)) << aviso.toStdString();
        const db::Recordset docs = consulta(QStringLiteral("SELECT Documento FROM VentasSinZeta ORDER BY Documento DESC"));
        ASSERT_FALSE(docs.isEmpty());
        ventaEntera(docs.text(QStringLiteral("Documento")), 3, total + 2.5);
    }
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM VentasSinZeta")), 2);
}

// What another till does to the table between its loading here and the
// quick cash press decides the press as it always has: lines added there are
// loaded and charged, a table it emptied is left as settled, a pending
// payment is asked first, a pre-ticket it printed gives the sale its code.
// On the server, when the read shows nothing that needs more, the table is
// read in the sale's own transaction and nowhere before it.
TEST_P(CierreVentaIntegridad, TheQuickCashPressGoesOnFromWhatAnotherTillLeftOnTheTable)
{
    enum class Otra { Nada, AnadeLinea, Vacia, Pendiente, Preticket };
    struct Caso {
        const char *nombre;
        Otra otra;
        FinCierre fin;
        int lineas;             // stored in the document
        double mas;             // added to the amount charged
        const char *documento;  // its code, when not the next number
        bool leidaEnLaVenta;    // on the server, the table read in the sale's transaction
    };
    const Caso casos[] = {
        {"nada cambia", Otra::Nada, FinCierre::Cobrada, 2, 0, nullptr, true},
        {"otra caja añade una línea", Otra::AnadeLinea, FinCierre::Cobrada, 3, 2.5, nullptr, false},
        {"otra caja vacía la mesa", Otra::Vacia, FinCierre::MesaVaciada, 0, 0, nullptr, false},
        {"un cobro pendiente", Otra::Pendiente, FinCierre::Cobrada, 2, 0, nullptr, false},
        {"preticket impreso en otra caja", Otra::Preticket, FinCierre::Cobrada, 2, 0, "TA0000000000042", true},
    };
    int guardadas = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        dosLineas();
        const double total = fmt::parseNumber(screen->LblTotal->text()).value_or(-1);
        auto otra = database().openAnother();
        QString pregunta;
        switch (c.otra) {
        case Otra::Nada:
            break;
        case Otra::AnadeLinea:
            otraCajaAñadeLinea(2.5);
            break;
        case Otra::Vacia: {
            test::TestApp caja(connectionString());
            ASSERT_TRUE(VaciaLineasMesa(caja.app(), mesa));
            break;
        }
        case Otra::Pendiente: {
            test::AnotaCargoSinRespuesta(t.app(), mesa);
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                pregunta = t->state<EstadoDialogos>().TextoMensaje;
                d.reject();
            });
            break;
        }
        case Otra::Preticket:
            otra->execute(QStringLiteral("UPDATE DefMesas SET Impreso = ?, Norden = 'TA0000000000042' WHERE nMesa = ?"),
                          {true, mesa});
            break;
        }
        auto &sesion = test::SesionCortada::envuelve(t->state<DataEnvironment>().Connection1());
        EXPECT_EQ(CobraContado(t.app()), c.fin);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 1);
        if (c.otra == Otra::Pendiente) {
            EXPECT_TRUE(pregunta.contains(QStringLiteral("¿Lo cobró el terminal?"))) << pregunta.toStdString();
            EXPECT_EQ(otra->query(QStringLiteral("SELECT Resolucion FROM OperacionesPendientesPago"))
                          .text(QStringLiteral("Resolucion")),
                      QStringLiteral("NO COBRADA"));
            otra->execute(QStringLiteral("DELETE FROM OperacionesPendientesPago"));
        }
        if (c.fin != FinCierre::Cobrada) {
            EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM VentasSinZeta")), guardadas);
            continue;
        }
        ++guardadas;
        const QString documento = c.documento ? QString::fromLatin1(c.documento)
                                              : consulta(QStringLiteral("SELECT Documento FROM VentasSinZeta "
                                                                        "WHERE Documento <> 'TA0000000000042' "
                                                                        "ORDER BY Documento DESC"))
                                                    .text(QStringLiteral("Documento"));
        ventaEntera(documento, c.lineas, total + c.mas);
        mesaCobrada();
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM VentasSinZeta")), guardadas);
        EXPECT_EQ(sesion.enTransaccion.filter(QStringLiteral("LugaresServicios"), Qt::CaseInsensitive).size(),
                  c.leidaEnLaVenta && isServer() ? 1 : 0)
            << sesion.enTransaccion.join(u'\n').toStdString();
    }
    // The pre-ticket's code took no number.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TA'")), guardadas - 1);
}

// The paid table is closed as a table is closed: besides its code, covers
// and printed flag, its kitchen order number, customer, discount, VAT
// switch, modified flag and parking remark are cleared.
TEST_P(CierreVentaIntegridad, ThePaidTableIsResetAsAClosedTable)
{
    dosLineas();
    t->state<DataEnvironment>().Connection1().session().execute(
        QStringLiteral("UPDATE DefMesas SET NPedido = 7, Cliente = 'C1', Descuento = 5, DesactivaIva = ?, Modificado = ?, "
                       "ObservaParking = 'aparcada', Comensales = 4, CantidadEnvioCocina = 2 WHERE nMesa = ?"),
        {true, true, mesa});
    EXPECT_EQ(CobraContado(t.app()), FinCierre::Cobrada);
    t.dialogs().verifyAllShown();
    ASSERT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM VentasSinZeta")), 1);
    const db::Recordset m = mesaCobrada();
    EXPECT_EQ(m.number(QStringLiteral("NPedido")), 0);
    EXPECT_EQ(m.text(QStringLiteral("Cliente")), QStringLiteral("0"));
    EXPECT_EQ(m.number(QStringLiteral("Descuento")), 0);
    EXPECT_FALSE(m.yes(QStringLiteral("DesactivaIva")));
    EXPECT_FALSE(m.yes(QStringLiteral("Modificado")));
}

// A table with a seated reservation keeps its order number, customer,
// discount and switches through the sale, as a closed table does; the cash
// sale, not printed, is stored marked.
TEST_P(CierreVentaIntegridad, AReservedTableKeepsItsCustomerAndTheUnprintedCashSaleIsMarked)
{
    dosLineas();
    t->state<DataEnvironment>().Connection1().session().execute(
        QStringLiteral("UPDATE DefMesas SET Reserva = 'R7', NPedido = 7, Cliente = 'C1', Descuento = 5, DesactivaIva = ?, "
                       "Modificado = ?, ObservaParking = 'aparcada', Comensales = 4, CantidadEnvioCocina = 2 WHERE nMesa = ?"),
        {true, true, mesa});
    EXPECT_EQ(CobraContado(t.app()), FinCierre::Cobrada);
    t.dialogs().verifyAllShown();
    const db::Recordset m = mesaCobrada();
    EXPECT_EQ(m.number(QStringLiteral("NPedido")), 7);
    EXPECT_EQ(m.text(QStringLiteral("Cliente")), QStringLiteral("C1"));
    EXPECT_EQ(m.number(QStringLiteral("Descuento")), 5);
    EXPECT_TRUE(m.yes(QStringLiteral("DesactivaIva")));
    EXPECT_TRUE(m.yes(QStringLiteral("Modificado")));
    EXPECT_TRUE(consulta(QStringLiteral("SELECT Marcado FROM VentasSinZeta")).yes(QStringLiteral("Marcado")));
}

// On the server the delete of the lines charged is answered with the
// statements after it: a line that the delete does not take (another till
// changed it first; here a trigger keeps it once) still rolls the sale
// back before its commit, the series' number taken meanwhile included. The
// operator is told and the payment opens again; paid, the whole table is
// stored under the first number.
TEST_P(CierreVentaIntegridad, ALineTheDeleteMissesRollsTheSaleBackWithItsNumber)
{
    if (!isServer())
        GTEST_SKIP() << "the desktop file deletes each line by its key at once";
    dosLineas();
    const double total = fmt::parseNumber(screen->LblTotal->text()).value_or(-1);
    auto otra = database().openAnother();
    otra->executeScript(QStringLiteral(
        "CREATE SEQUENCE una_vez_borrado;"
        "CREATE FUNCTION guarda_una_linea() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "IF nextval('una_vez_borrado') = 1 THEN RETURN NULL; END IF; RETURN OLD; END $$;"
        "CREATE TRIGGER guarda_una_linea BEFORE DELETE ON mesas FOR EACH ROW EXECUTE FUNCTION guarda_una_linea();"));
    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
    });
    QString cobrado;
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        cobrado = cobrar.Label1->caption();
        cobrar.PulsaBillete(1);
        cobrar.CmdCobrar->click();
    });
    screen->FpContado->click();
    t.dialogs().verifyAllShown();
    otra->executeScript(QStringLiteral("DROP TRIGGER guarda_una_linea ON mesas; DROP FUNCTION guarda_una_linea();"
                                       "DROP SEQUENCE una_vez_borrado;"));
    EXPECT_TRUE(aviso.contains(QStringLiteral("otro terminal"))) << aviso.toStdString();
    EXPECT_EQ(cobrado, FormateaDosDecimales(total));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM VentasSinZeta")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TA'")), 1);
    ventaEntera(QStringLiteral("TA0000000000001"), 2, total);
}

TPV_ENGINE_TEST_SUITE(CierreVentaIntegridad);

} // namespace
} // namespace tpv
