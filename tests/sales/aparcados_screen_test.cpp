// The park key of the sales screen and the parked-tickets window, on the
// demo bar, on each engine.
#include "sales/frm_ventas_tactil_super.h"

#include "access/login_camarero.h"
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "core/reconexion.h"
#include "core/operadores.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "orders/aparcados.h"
#include "orders/frm_aparcados.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "core/venta_abierta.h"
#include "sales/cambio_mesa.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"
#include "state/parametros_filas_creadas.h"
#include "state/accion_boton_operador.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/peticion_imprimir.h"
#include "state/lineas_impresion.h"
#include "state/ajustes_impresion.h"
#include "core/descripcion_calificador.h"
#include "core/formato.h"
#include "state/secuencia_teclado.h"
#include "espera_aviso.h"
#include "support/sesion_cortada.h"
#include "support/teclea_clave.h"
#include "support/till_test.h"
#include "core/nombre_foto_operador.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace tpv {
namespace {

// Drives the sales screen through its park key and the FrmAparcados window, and checks the result
// in both the Aparcados rows and the widgets. Lines on the table are rung through the code box,
// while tickets of other tills are written straight into the database. Dialogs open inside the
// call that causes them, so a test queues its answer with expect before the click and never after
// it. Settings are changed through t->state, which the screen and the tests share.
class AparcadosScreen : public test::TillTest
{
protected:
    // The base fixture comes first, then the startup state, then the screen. A setting changed in
    // a test body therefore changes under a screen that is already open.
    void SetUp() override
    {
        TillTest::SetUp();
        loadStartupState();
        screen = openSalesScreen();
    }

    // Goes through the handler of the code box, so the line is rung as at the till. Ringing the
    // same code twice leaves two lines, not one with quantity 2.
    void teclea(const QString &codigo)
    {
        screen->TxtCodigo->setText(codigo);
        screen->TxtCodigo_Intro();
    }

    // Reads the lines from the database rather than from LineasTicket, so it shows what was
    // stored. A table without lines gives an empty list.
    QStringList codigos(const QString &mesa)
    {
        QStringList lista;
        db::Recordset rs = DameLineasMesa(t.app(), mesa);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            lista << rs.text(QStringLiteral("codigo"));
        return lista;
    }

    // A parked ticket of one line, as another till leaves it.
    void aparcado(int numero, const QString &codigo, const QString &norden = QStringLiteral("0"), bool impreso = false,
                  const QString &responsable = QStringLiteral("1"))
    {
        // The seven bound values follow the order of the marks: number, code, description, Norden,
        // Impreso, Cocina, responsable. Calling this twice with one number gives a ticket of two
        // lines. Operador is '1' for every row, whatever the responsable, so a test can tell which
        // of the two columns a filter uses. The booleans are bound so that the text does not
        // depend on how an engine spells them.
        t->state<DataEnvironment>().Connection1().execute(
            QStringLiteral("INSERT INTO Aparcados (Aparcado, Caja, NMESA, Codigo, Descripcion, Cantidad, Precio, Punitario, "
                           "Norden, Impreso, Cocina, Operador, responsable, Clientes, TipoArticulo, Hora) "
                           "VALUES (?, '2', '1', ?, ?, 1, 2.5, 2.5, ?, ?, ?, '1', ?, '0', 'N', '12:30:00')"),
            {numero, codigo, QStringLiteral("Linea ") + codigo, norden, impreso, false, responsable});
    }

    void esperaVentana(std::function<void(FrmAparcados &)> respuesta)
    {
        // The answer runs later, while the window is open, so the callable is captured by copy.
        // The cast rests on the dialog name given to expect: only a FrmAparcados may carry it.
        t.dialogs().expect(QStringLiteral("FrmAparcados"),
                           [respuesta](QDialog &d) { respuesta(static_cast<FrmAparcados &>(d)); });
    }

    void esperaAviso(const QString &texto) { test::EsperaAviso(t, texto); }
    void esperaMensajeTiempo(const QString &texto) { test::EsperaAvisoTemporal(t, texto); }
    void respondeSi()
    {
        // Command1 is the yes button of the message box. The view and merge keys of the window
        // each ask first, so this is queued before every press of them.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
    }

    QString mesa() { return t->state<EstadoVenta>().MesaActual; }

    // The listing the view key's preview of ticket `numero` shows.
    QStringList previa(int numero)
    {
        // Command2 asks for confirmation and turns the next ticket chosen into a preview. The two
        // dialogs are queued in the order they come up: the question before the click, the print
        // window before the choice.
        FrmAparcados f(t.app());
        respondeSi();
        f.Command2->click();
        QStringList listado;
        t.dialogs().expect(QStringLiteral("FrmImprimir"), [this, &listado](QDialog &d) {
            // The listing is copied while the print window is open, and the window is then
            // rejected so that the preview ends there.
            listado = t->state<PeticionImprimir>().LineasListado;
            d.reject();
        });
        f.SeleccionaAparcado(f.FilaDeAparcado(numero));
        // Without this check a preview that never opened would come back as an empty listing, and
        // the caller would blame the layout.
        t.dialogs().verifyAllShown();
        return listado;
    }

    std::unique_ptr<FrmVentasTactilSuper> screen;
};

// With no other ticket parked, the first press parks without opening the window. With the table
// empty, the second press opens it. FilasAparcadas counts rows and Label4 counts tickets, so two
// lines parked together give 2 and 1.
TEST_P(AparcadosScreen, ATicketParkedAloneIsCountedAndComesBackWithTheKey)
{
    ASSERT_EQ(mesa(), QStringLiteral("1"));
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
    teclea(QStringLiteral("0201"));
    teclea(QStringLiteral("0201"));
    ASSERT_EQ(codigos(mesa()).size(), 2);
    screen->Command5->click();
    EXPECT_TRUE(codigos(mesa()).isEmpty());
    // LineasTicket keeps one entry more than the ticket has lines: 1 for an empty table here, 3
    // once the two lines are back.
    EXPECT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 1);
    EXPECT_EQ(FilasAparcadas(t.app()), 2);
    EXPECT_TRUE(screen->Label4->isVisible());
    EXPECT_EQ(screen->Label4->text(), QStringLiteral("1"));

    // A count that fails hides the counter and is logged.
    {
        // The length of the log is kept so that mid(antes) looks only at what is written from here
        // on; an earlier entry cannot satisfy the check.
        const qsizetype antes = t.dayLog().size();
        auto &conexion = t->state<DataEnvironment>().Connection1();
        // Renaming the table makes the count fail on any engine. The name is put back before the
        // checks, as the rest of the test needs the table, and the second ActualizaAparcados shows
        // that the counter recovers.
        conexion.execute(QStringLiteral("ALTER TABLE Aparcados RENAME TO AparcadosFuera"));
        screen->ActualizaAparcados();
        conexion.execute(QStringLiteral("ALTER TABLE AparcadosFuera RENAME TO Aparcados"));
        EXPECT_FALSE(screen->Label4->isVisible());
        EXPECT_TRUE(t.dayLog().mid(antes).contains(QStringLiteral("HayAlgoEnParking ")));
        screen->ActualizaAparcados();
        EXPECT_EQ(screen->Label4->text(), QStringLiteral("1"));
    }

    // The empty table: the window, and the ticket chosen comes back.
    esperaVentana([](FrmAparcados &f) {
        // Three rows are the headings plus the two lines of the ticket. The number cell spans both
        // lines, and the press lands on the second of them, row 2, to show that any line of a
        // ticket chooses the whole of it.
        ASSERT_EQ(f.Aparcados->rowCount(), 3);
        EXPECT_EQ(f.Aparcados->item(0, 1)->text(), QStringLiteral("NºAparcado"));
        EXPECT_EQ(f.Aparcados->item(1, 1)->text(), QStringLiteral("1"));
        EXPECT_EQ(f.Aparcados->rowSpan(1, 1), 2);
        f.PulsaCelda(2, 2);
    });
    // With CAMBIA_OPER_ABRE the operator key and name show the operator at
    // work again.
    t->state<ParametrosFilasCreadas>().CambiaOperAbre = true;
    // The label and the picture are spoilt on purpose. The checks further down can then pass only
    // if bringing the ticket back writes both again.
    screen->Label2->setText(QStringLiteral("?"));
    screen->CmdOperador->setPicture(QPixmap());
    screen->Command5->click();
    EXPECT_EQ(codigos(mesa()), (QStringList{QStringLiteral("0201"), QStringLiteral("0201")}));
    EXPECT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 3);
    EXPECT_EQ(FilasAparcadas(t.app()), 0);
    EXPECT_FALSE(screen->Label4->isVisible());
    const QString nombre = DameNombreFotoOperador(t.app(), QStringLiteral("1")).Nombre;
    // An operator that is not found could give an empty name, and comparing the label with it
    // would prove nothing.
    ASSERT_FALSE(nombre.isEmpty());
    EXPECT_EQ(screen->Label2->text(), nombre);
    EXPECT_EQ(screen->CmdOperador->picture().toImage(), ui::FrmDibujosMesas::ImageList128(15).toImage());
}

// With PRETI_PARK the pre-ticket key parks the bar ticket once its bill is
// out and opens the bar again, empty, for the operator at work: nobody is
// asked who is at the till.
TEST_P(AparcadosScreen, ThePreTicketParksTheBarTicketAndKeepsTheOperator)
{
    ASSERT_EQ(mesa(), t->state<AjustesCaja>().MesaDefecto);
    t->state<AjustesCaja>().MesaDefectoBarra = true;
    t->state<AjustesPantallaVentas>().OperadorGrafico = false;
    t->state<ParametrosDocumentos>().PretiPark = QStringLiteral("S");
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
    int preguntas = 0;
    // The hook stands in for the operator key's action and only counts its calls, so the 0
    // expected below means that parking asked for no operator.
    tpv::test::Ganchos<BotonOperador>(t.app()).Accion = [&preguntas](App &) { ++preguntas; };
    teclea(QStringLiteral("0201"));
    teclea(QStringLiteral("0201"));
    ASSERT_EQ(codigos(mesa()).size(), 2);

    screen->CmdF1->click();

    EXPECT_EQ(mesa(), t->state<AjustesCaja>().MesaDefecto);
    EXPECT_TRUE(codigos(mesa()).isEmpty());
    EXPECT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 1);
    EXPECT_EQ(FilasAparcadas(t.app()), 2);
    EXPECT_EQ(preguntas, 0);
    EXPECT_EQ(t->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("1"));
    // The bill that was printed belongs to the ticket now parked. The bar opened after it is a new
    // sale and must not count as printed.
    EXPECT_FALSE(t->state<EstadoVenta>().MesaImpresa);
}

// A press with lines on the table parks them first and then, as another ticket is waiting, opens
// the window to choose one. Ticket 1 comes from the helper, so the sale just parked becomes number
// 2 and the two change places.
TEST_P(AparcadosScreen, ParkingWithAnotherTicketParkedSwapsTheSale)
{
    aparcado(1, QStringLiteral("0303"));
    teclea(QStringLiteral("0201"));
    esperaVentana([](FrmAparcados &f) {
        // The ticket just parked is listed too, under the next number.
        ASSERT_EQ(f.Aparcados->rowCount(), 3);
        EXPECT_EQ(f.Aparcados->item(2, 1)->text(), QStringLiteral("2"));
        // The cells are formatted for display: the price 2.5 shows as "2,50" and the time 12:30:00
        // loses its seconds.
        EXPECT_EQ(f.Aparcados->item(1, 5)->text(), QStringLiteral("2,50"));
        EXPECT_EQ(f.Aparcados->item(1, 7)->text(), QStringLiteral("12:30"));
        f.SeleccionaAparcado(f.FilaDeAparcado(1));
    });
    screen->Command5->click();
    EXPECT_EQ(codigos(mesa()), QStringList{QStringLiteral("0303")});
    const QList<LineaAparcada> quedan = ListaAparcados(t.app());
    ASSERT_EQ(quedan.size(), 1);
    EXPECT_EQ(quedan.first().Codigo, QStringLiteral("0201"));
    EXPECT_EQ(screen->Label4->text(), QStringLiteral("1"));

    // Leaving the window after parking leaves the table empty.
    esperaVentana([](FrmAparcados &f) { f.Command1->click(); });
    screen->Command5->click();
    EXPECT_TRUE(codigos(mesa()).isEmpty());
    // After the swap 0201 was parked and 0303 was on the table. The second press parks 0303 as
    // well and the window is left without a choice, so two tickets wait and nothing comes back.
    EXPECT_EQ(HayAlgoEnParking(t.app()), 2);
}

// Three cases: an empty table with nothing parked, a table that is not the default one, and a
// chosen ticket that is gone by the time it is read. The first two leave the data alone; in the
// third the sale has already been parked.
TEST_P(AparcadosScreen, TheKeyTellsWhenItCannotPark)
{
    esperaAviso(QStringLiteral("No hay ninguna ticket o factura aparcada"));
    screen->Command5->click();

    // Table 5 is not the default table, so the key refuses and the line rung must still be on it.
    cambiomesa(t.app(), QStringLiteral("5"));
    ASSERT_EQ(mesa(), QStringLiteral("5"));
    teclea(QStringLiteral("0201"));
    esperaAviso(QStringLiteral("Solo se puede aparcar tickets en la mesa por defecto"));
    screen->Command5->click();
    EXPECT_EQ(codigos(QStringLiteral("5")), QStringList{QStringLiteral("0201")});
    EXPECT_EQ(FilasAparcadas(t.app()), 0);

    // A ticket brought back meanwhile by another till.
    t->state<ParametrosFilasCreadas>().ParkingDesdeMesas = true;
    aparcado(1, QStringLiteral("0303"));
    esperaVentana([this](FrmAparcados &f) {
        // The row is deleted from inside the answer: the window has already listed ticket 1, and
        // the choice that follows names a ticket no longer in the database.
        t->state<DataEnvironment>().Connection1().execute(QStringLiteral("DELETE FROM Aparcados WHERE Aparcado = 1"));
        f.SeleccionaAparcado(f.FilaDeAparcado(1));
    });
    esperaAviso(QStringLiteral("Datos borrados por otro usuario"));
    screen->Command5->click();
    // With ParkingDesdeMesas on, table 5 may park, and its line was parked before the window
    // opened. The failed choice does not undo that: the table stays empty and the one row left is
    // the 0201 line.
    EXPECT_TRUE(codigos(QStringLiteral("5")).isEmpty());
    EXPECT_EQ(FilasAparcadas(t.app()), 1);
}

// A link lost under the park reconnects and parks again, once: the ticket
// is parked whole and the table emptied, and so is one brought back.
TEST_P(AparcadosScreen, ALinkLostUnderTheParkReconnectsAndParksOnce)
{
    // The reconnection finds the database where the till opened it.
    t->state<EstadoConexiones>().CadenaConexionPrincipal = connectionString();
    // The reconnection builds its link from this state, so the path is set along with the
    // connection string. The zero wait keeps the retries from slowing the test.
    t->state<AjustesConexion>().RutaServidorDatos = t.folder().path();
    t->state<EstadoReconexion>().EsperaIntentoMs = 0;
    // Wraps the connection in use at that moment so that the link is lost on the statement
    // beginning with the given text. Each cut brings up two timed notices, which are queued here.
    // It is called again for the second half, because it must wrap the connection then held in the
    // state.
    const auto cortaEn = [this](const QString &sentencia) {
        auto &cortada = test::SesionCortada::envuelve(t->state<DataEnvironment>().Connection1());
        cortada.respuestaPerdida = [sentencia](const QString &sql) { return sql.startsWith(sentencia); };
        for (int i = 0; i < 2; ++i)
            t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &d) { d.accept(); });
    };
    const qsizetype antes = t.dayLog().size();
    teclea(QStringLiteral("0201"));
    teclea(QStringLiteral("0303"));
    ASSERT_EQ(codigos(mesa()).size(), 2);
    cortaEn(QStringLiteral("INSERT INTO Aparcados"));
    screen->Command5->click();
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(codigos(mesa()).isEmpty());
    // The exact count matters: a first attempt that left rows behind, followed by a second one,
    // would show as more than two rows or as a second ticket.
    EXPECT_EQ(FilasAparcadas(t.app()), 2);
    EXPECT_EQ(HayAlgoEnParking(t.app()), 1);
    // The log must hold the mark of the reconnection and not the parking error: a lost link is
    // retried, not reported as a failed park.
    EXPECT_TRUE(t.dayLog().mid(antes).contains(QStringLiteral("command5_click5")));
    EXPECT_FALSE(t.dayLog().mid(antes).contains(QStringLiteral("Error al Aparcar")));

    esperaVentana([](FrmAparcados &f) { f.SeleccionaAparcado(f.FilaDeAparcado(1)); });
    // The second cut falls on a read of the parked ticket. Both lines must end up on the table
    // once, and none may stay parked.
    cortaEn(QStringLiteral("SELECT * FROM Aparcados WHERE Aparcado"));
    screen->Command5->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(codigos(mesa()), (QStringList{QStringLiteral("0201"), QStringLiteral("0303")}));
    EXPECT_EQ(FilasAparcadas(t.app()), 0);
}

// The keys sit in the right-hand panel with their pictures, the page keys
// with no caption; the till's label is in the bottom strip, shown only when
// parked tickets are kept apart by till. The page keys move the list two
// rows, and past either end they do nothing.
TEST_P(AparcadosScreen, TheWindowsKeysAndThePageKeys)
{
    // Thirty tickets of one line each make the list longer than a window 400 pixels high, so the
    // scroll bar has room to move.
    for (int n = 1; n <= 30; ++n)
        aparcado(n, QStringLiteral("A"));
    t->state<EstadoVenta>().PonNombreOperadorActual(QStringLiteral("ANA"));
    for (const bool porCaja : {false, true}) {
        SCOPED_TRACE(porCaja);
        t->state<ParametrosCocina>().ParkingPorCaja = porCaja;
        // The helper writes its rows for till 2. With the same till as the default, the list stays
        // full also in the round that keeps tickets apart by till.
        t->state<AjustesCaja>().CajaDefecto = QStringLiteral("2");
        // A new window is built in each round, after the settings are in place.
        FrmAparcados f(t.app());
        f.resize(900, 400);
        f.show();
        namespace D = ui::FrmDibujosMesas;
        const struct {
            ui::TouchButton *tecla;
            const char *rotulo;
            QPixmap dibujo;
        } teclas[] = {{f.Command1, "Salir", D::ImageList128(1)},
                      {f.Command2, "Visualiza", D::ImageList128(6)},
                      {f.Command3, "Fusion", D::NuevosimagenBotones48(5)},
                      {f.SonicClickUltra1, "Cambia responsable documento", D::NuevosimagenBotones128(2)},
                      {f.fpBtn1, "", D::ImageList128(15)},
                      {f.cmdArriba, "", D::ImageList128(24)},
                      {f.cmdabajo, "", D::ImageList128(25)}};
        for (const auto &c : teclas) {
            SCOPED_TRACE(c.tecla->objectName().toStdString());
            EXPECT_EQ(c.tecla->parentWidget(), f.Frame1);
            EXPECT_EQ(c.tecla->caption(), QString::fromUtf8(c.rotulo));
            // QPixmap has no comparison operator, so the pictures are compared as images, pixel by
            // pixel.
            EXPECT_EQ(c.tecla->picture().toImage(), c.dibujo.toImage());
        }
        EXPECT_EQ(f.Label2->text(), QStringLiteral("Solo de ANA"));
        EXPECT_EQ(f.Label1->parentWidget(), f.Frame3);
        EXPECT_EQ(f.Label1->isVisible(), porCaja);
        EXPECT_GE(f.Frame1->x(), f.Aparcados->x() + f.Aparcados->width());
        EXPECT_GE(f.Frame3->y(), f.Aparcados->y() + f.Aparcados->height());

        QScrollBar *barra = f.Aparcados->verticalScrollBar();
        // Two presses down must reach row 4 without being cut short by the end of the list, so the
        // range has to go beyond 4.
        ASSERT_GT(barra->maximum(), 4);
        f.cmdArriba->click();
        EXPECT_EQ(barra->value(), 0);
        f.cmdabajo->click();
        f.cmdabajo->click();
        EXPECT_EQ(barra->value(), 4);
        f.cmdArriba->click();
        EXPECT_EQ(barra->value(), 2);
        // Forty presses of two rows would be 80 rows, far more than the list has. The value must
        // stop at the maximum and the window must stay open.
        for (int i = 0; i < 40; ++i)
            f.cmdabajo->click();
        EXPECT_EQ(barra->value(), barra->maximum());
        EXPECT_TRUE(f.isVisible());
    }
}

TEST_P(AparcadosScreen, TheWindowMergesTicketsWithoutDocumentsOnly)
{
    // Norden holds letters and a number padded with zeros, shown without the padding:
    // "TA0000000000012" reads "TA 12". Ticket 3 has "TA0", number zero, which counts as having no
    // document although it is marked as printed.
    aparcado(1, QStringLiteral("A"), QStringLiteral("TA0000000000012"), true);
    aparcado(2, QStringLiteral("B"));
    aparcado(3, QStringLiteral("C"), QStringLiteral("TA0"), true);
    FrmAparcados f(t.app());
    EXPECT_EQ(f.Aparcados->item(f.FilaDeAparcado(1), 6)->text(), QStringLiteral("TA 12"));
    EXPECT_EQ(f.Aparcados->item(f.FilaDeAparcado(3), 6)->text(), QStringLiteral("TA 0"));
    respondeSi();
    f.Command3->click();
    esperaMensajeTiempo(QStringLiteral("Operacion realizada"));
    // After the merge key, two choices make a pair and the first goes into the second: ticket 2
    // disappears and ticket 3 then spans two rows. ListaAparcados still gives 3, as it has one
    // entry per line and no line was lost.
    f.SeleccionaAparcado(f.FilaDeAparcado(2));
    f.SeleccionaAparcado(f.FilaDeAparcado(3));
    EXPECT_EQ(ListaAparcados(t.app()).size(), 3);
    EXPECT_EQ(f.FilaDeAparcado(2), -1);
    EXPECT_EQ(f.Aparcados->rowSpan(f.FilaDeAparcado(3), 1), 2);

    respondeSi();
    f.Command3->click();
    // Ticket 1 has a document, so this pair is refused and tickets 1 and 3 both remain. The merge
    // key is pressed again because it serves one pair only.
    esperaAviso(QStringLiteral("No se puede realizar el fundido, alguno de los 2 tiene documento asignado"));
    f.SeleccionaAparcado(f.FilaDeAparcado(1));
    f.SeleccionaAparcado(f.FilaDeAparcado(3));
    EXPECT_EQ(f.Resultado(), std::nullopt);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(HayAlgoEnParking(t.app()), 2);
}

TEST_P(AparcadosScreen, TheWindowEditsNotesPreviewsAndHandsTicketsOver)
{
    aparcado(1, QStringLiteral("A"));
    aparcado(2, QStringLiteral("B"), QStringLiteral("0"), false, QStringLiteral("2"));
    FrmAparcados f(t.app());
    // A ticket with no note shows a single space in the note column, yet the editor must open with
    // an empty text.
    EXPECT_EQ(f.Aparcados->item(1, 10)->text(), QStringLiteral(" "));
    t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Observaciones aparcado 1"));
        auto *texto = d.findChild<QLineEdit *>(QStringLiteral("txtTexto"));
        ASSERT_TRUE(texto);
        EXPECT_TRUE(texto->text().isEmpty());
        // The note carries single quotes to show that they reach the database and come back
        // unchanged.
        texto->setText(QStringLiteral("mesa 'terraza'"));
        d.accept();
    });
    // Pressing column 10 edits the note of that ticket instead of choosing it.
    f.PulsaCelda(1, 10);
    EXPECT_EQ(f.Aparcados->item(f.FilaDeAparcado(1), 10)->text(), QStringLiteral("mesa 'terraza'"));

    respondeSi();
    f.Command2->click();
    t.dialogs().expect(QStringLiteral("FrmImprimir"), [](QDialog &d) { d.reject(); });
    f.SeleccionaAparcado(f.FilaDeAparcado(2));
    // The window stays open: a choice now opens the ticket.
    EXPECT_EQ(f.Resultado(), std::nullopt);
    f.SeleccionaAparcado(f.FilaDeAparcado(2));
    EXPECT_EQ(f.Resultado(), 2);
}

// The preview orders a ticket's lines by the leading number of their
// family, as every printed listing does: family 9 before family 10.
TEST_P(AparcadosScreen, ThePreviewOrdersLinesByFamilyNumber)
{
    t->state<ParametrosPantallaVentas>().OrdenaFamilias = true;
    // Family 10 is inserted first, and as text "10" also sorts before "9". Only an order by number
    // puts family 9 ahead.
    for (const char *familia : {"10", "9"})
        t->state<DataEnvironment>().Connection1().execute(
            QStringLiteral("INSERT INTO Aparcados (Aparcado, Caja, NMESA, Codigo, CodigoFamilia, Descripcion, Cantidad, "
                           "Precio, Punitario, Norden, Impreso, Cocina, Operador, responsable, Clientes, TipoArticulo, "
                           "Hora) VALUES (4, '2', '1', ?, ?, ?, 1, 2.5, 2.5, '0', ?, ?, '1', '1', '0', 'N', '12:30:00')"),
            {QString::fromLatin1(familia), QString::fromLatin1(familia), QStringLiteral("Familia ") + QString::fromLatin1(familia),
             false, false});
    const QStringList listado = previa(4);
    // Gives the index of the first listing line that contains the text, or -1 when none does.
    const auto fila = [&listado](const QString &texto) {
        for (qsizetype i = 0; i < listado.size(); ++i)
            if (listado.at(i).contains(texto))
                return i;
        return qsizetype(-1);
    };
    // This must hold before the comparison: a missing family 9 would give -1, which is less than
    // any real position and would pass.
    ASSERT_GE(fila(QStringLiteral("Familia 9")), 0) << listado.join(u'\n').toStdString();
    EXPECT_LT(fila(QStringLiteral("Familia 9")), fila(QStringLiteral("Familia 10"))) << listado.join(u'\n').toStdString();
}

// The preview lays the parked ticket out as a table's listing: equal lines
// grouped, with their amounts and the total, or, detailed and not grouped,
// each line with its operator, time and qualifiers; the sale's own print
// lines stay as they were.
TEST_P(AparcadosScreen, ThePreviewIsTheTableListingOfTheParkedTicket)
{
    t->state<AjustesImpresion>().ImprimirAgrupar = true;
    aparcado(5, QStringLiteral("A"));
    aparcado(5, QStringLiteral("A"));
    t->state<DataEnvironment>().Connection1().execute(
        QStringLiteral("INSERT INTO Aparcados (Aparcado, Caja, NMESA, Codigo, Descripcion, Cantidad, Precio, Punitario, "
                       "Calificador1, Norden, Impreso, Cocina, Operador, responsable, Clientes, TipoArticulo, Hora) "
                       "VALUES (5, '2', '1', 'B', 'Linea B', 1, 1.2, 1.2, 1, '0', ?, ?, '1', '1', '0', 'N', '12:31:00')"),
        {false, false});
    // The sale's own print lines are filled with a marked line before previewing. previaDe checks
    // after each preview that both entries are still there, so a preview that borrows the list
    // must give it back.
    auto &imprimir = t->state<EstadoLineasImpresion>().LineasImprimir;
    LineaTicket venta;
    venta.Descripcion = QStringLiteral("de la venta");
    imprimir = {LineaTicket{}, venta};
    const auto previaDe = [&](bool detallado) {
        t->state<PeticionImprimir>().Detallado = detallado;
        const QStringList listado = previa(5);
        EXPECT_EQ(imprimir.size(), 2);
        EXPECT_EQ(imprimir.value(1).Descripcion, QStringLiteral("de la venta"));
        return listado;
    };
    // A grouped line is 53 characters wide: quantity 5, a space, text 40 and amount 7. The total
    // is therefore aligned to column 53.
    const auto fila = [](double q, const QString &texto, const QString &importe) {
        return AlineaDerecha(FormateaDosDecimales(q), 5) + u' ' + AlineaIzquierda(texto, 40) + AlineaDerecha(importe, 7);
    };
    // The two A lines become one with quantity 2 and 2 x 2,50 = 5,00. Adding 1,20 for B gives the
    // total of 6,20. An empty line opens and closes the listing.
    EXPECT_EQ(previaDe(false), (QStringList{QString(), fila(2, QStringLiteral("Linea A"), QStringLiteral("5,00")),
                                          fila(1, QStringLiteral("Linea B"), QStringLiteral("1,20")),
                                          AlineaDerecha(QStringLiteral("6,20"), 53), QString()}));
    // The operator's name takes exactly ten characters in a detailed line: cut when longer, filled
    // with spaces when shorter.
    const QString ana = AlineaIzquierda(DameNombreFotoOperador(t.app(), QStringLiteral("1")).Nombre.left(10), 10);
    const auto detalle = [&](const QString &texto, const QString &hora, const QString &importe) {
        return AlineaDerecha(QStringLiteral("1,00"), 5) + u' ' + AlineaIzquierda(texto, 30) + u' ' + ana + u' ' + hora
               + QStringLiteral("  ") + AlineaDerecha(importe, 5);
    };
    // Detailed and not grouped, each line as it was parked.
    t->state<AjustesImpresion>().ImprimirAgrupar = false;
    const QStringList detallado = previaDe(true);
    // Seven entries: an empty line, the three parked lines, the qualifier of B under its own line,
    // and two more that are only counted here.
    ASSERT_EQ(detallado.size(), 7) << detallado.join(u'\n').toStdString();
    EXPECT_EQ(detallado[1], detalle(QStringLiteral("Linea A"), QStringLiteral("12:30:00"), QStringLiteral("2,50")));
    EXPECT_EQ(detallado[2], detalle(QStringLiteral("Linea A"), QStringLiteral("12:30:00"), QStringLiteral("2,50")));
    EXPECT_EQ(detallado[3], detalle(QStringLiteral("Linea B"), QStringLiteral("12:31:00"), QStringLiteral("1,20")));
    EXPECT_EQ(detallado[4], QStringLiteral("       > ") + DameDescripcionCalificador(t.app(), 1));
}

// A window more than one and a half times the design width shows the list
// and its headings one point larger; a narrower one as designed. The
// columns follow the window's width either way, narrower ones included.
TEST_P(AparcadosScreen, AWideWindowShowsTheListOnePointLarger)
{
    aparcado(1, QStringLiteral("A"));
    // Returns how many points the list's font grows on being shown. The size is set before show,
    // because that is when the window fits its contents to its width.
    const auto letraMostrada = [this](int ancho) {
        FrmAparcados f(t.app());
        f.resize(ancho, 600);
        const qreal antes = f.Aparcados->font().pointSizeF();
        f.show();
        EXPECT_EQ(f.Aparcados->item(1, 2)->text(), QStringLiteral("Linea A"));
        EXPECT_EQ(f.Aparcados->item(0, 1)->font().pointSizeF(), f.Aparcados->font().pointSizeF());
        // The description column: 2300 twips at the design width.
        EXPECT_EQ(f.Aparcados->columnWidth(2), int(2300 * (f.width() * 15.0 / 12375.0) / 15.0));
        const qreal despues = f.Aparcados->font().pointSizeF();
        f.hide();
        return despues - antes;
    };
    // 12375 twips are 825 pixels: 1.5 times that is 1237.5.
    EXPECT_EQ(letraMostrada(660), 0);
    EXPECT_EQ(letraMostrada(900), 0);
    // 1400 pixels are about 1.7 times the design width, past the limit; 900 are only 1.09 times
    // it.
    EXPECT_EQ(letraMostrada(1400), 1);
}

// The only ticket has responsable '2' but Operador '1', the operator at work. That the window
// finds nothing for operator 1 shows that it filters by the responsable.
TEST_P(AparcadosScreen, PerOperatorTheWindowClosesWhenTheOperatorHasNoTicket)
{
    t->state<ParametrosCocina>().ParkingOperador = true;
    aparcado(1, QStringLiteral("A"), QStringLiteral("0"), false, QStringLiteral("2"));
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
    esperaMensajeTiempo(QStringLiteral("Este operador no tiene documentos aparcados"));
    FrmAparcados f(t.app());
    f.show();
    EXPECT_TRUE(f.SonicClickUltra1->isVisibleTo(&f));
    // The window closes itself from the event loop after being shown, so the test lets events run,
    // for up to five seconds, instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&f] { return !f.isVisible(); }, 5000));
    EXPECT_EQ(f.Resultado(), std::nullopt);
}

// Both the operator key and the key reader's hidden sequence (which runs
// the operator change from the next key pressed) swap the operators' own
// tickets at the bar.
TEST_P(AparcadosScreen, AChangeOfOperatorAtTheBarSwapsTheirOwnTickets)
{
    for (const bool lector : {false, true}) {
    SCOPED_TRACE(lector ? "key reader" : "operator key");
    // Each round starts from an empty bar and nothing parked.
    t->state<DataEnvironment>().Connection1().execute(QStringLiteral("DELETE FROM Aparcados"));
    ASSERT_TRUE(codigos(mesa()).isEmpty());
    // This setting decides which way the round changes operator: by the operator key, or by the
    // hidden sequence of the key reader.
    t->state<AjustesDispositivos>().LlaveDallas = lector;
    auto &secuencia = t->state<SecuenciaTeclado>().SecuenciaTeclas;
    const auto cambia = [&] {
        if (!lector) {
            screen->CmdOperador->click();
            return;
        }
        // The hidden sequence is stored as if already typed, and the next number key, here 3, sets
        // off the change. The sequence must then be empty, or a later key would set it off again.
        secuencia = t->state<AjustesPantallaVentas>().CodigoSalidaOculta;
        screen->Numeros_Click(3);
        EXPECT_TRUE(secuencia.isEmpty());
    };
    t->state<AjustesCaja>().MesaDefectoBarra = true;
    t->state<ParametrosCocina>().ParkingAuto = true;
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
    teclea(QStringLiteral("0201"));
    t->state<DataEnvironment>().Connection1().execute(
        QStringLiteral("INSERT INTO Aparcados (Aparcado, Caja, NMESA, Codigo, Descripcion, Cantidad, Precio, Operador, "
                       "responsable, Clientes, Norden) VALUES (4, '2', '1', '0303', 'BRAVAS', 1, 3.5, '2', '2', '0', '0')"));
    QString siguiente = QStringLiteral("2");
    // The hook replaces the choice of operator. It holds siguiente by reference, so assigning a
    // new code before each cambia() is enough to choose the next one.
    tpv::test::Ganchos<BotonOperador>(t.app()).Accion = [&siguiente](App &a) { a.state<EstadoVenta>().PonCodigoOperadorActual(siguiente); };
    cambia();
    // Operator 1's 0201 has been parked and operator 2's ticket 4 brought back. Changing to
    // operator 1 swaps them again, so one ticket stays parked each time.
    EXPECT_EQ(codigos(mesa()), QStringList{QStringLiteral("0303")});
    const QList<LineaAparcada> aparcadas = ListaAparcados(t.app());
    ASSERT_EQ(aparcadas.size(), 1);
    EXPECT_EQ(aparcadas.first().Codigo, QStringLiteral("0201"));
    EXPECT_EQ(screen->Label4->text(), QStringLiteral("1"));

    siguiente = QStringLiteral("1");
    cambia();
    EXPECT_EQ(codigos(mesa()), QStringList{QStringLiteral("0201")});
    ASSERT_EQ(ListaAparcados(t.app()).size(), 1);
    EXPECT_EQ(ListaAparcados(t.app()).first().Codigo, QStringLiteral("0303"));

    // An operator with nothing parked takes the table as it is.
    siguiente = QStringLiteral("3");
    cambia();
    EXPECT_TRUE(codigos(mesa()).isEmpty());
    // Operator 3 has no ticket to bring back: 0201 is parked beside 0303, and the empty table
    // passes to him.
    EXPECT_EQ(FilasAparcadas(t.app()), 2);
    EXPECT_EQ(t->state<EstadoVenta>().OperadorVenta, QStringLiteral("3"));
    }
}

// A change of operator at the bar whose parking fails leaves the previous
// operator's lines on the table: the new operator's parked ticket is not
// brought back on top of them.
TEST_P(AparcadosScreen, AFailedParkingPerOperatorBringsNoTicketBack)
{
    auto &c = t->state<DataEnvironment>().Connection1();
    t->state<AjustesCaja>().MesaDefectoBarra = true;
    t->state<ParametrosCocina>().ParkingAuto = true;
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
    teclea(QStringLiteral("0201"));
    c.execute(QStringLiteral("INSERT INTO Aparcados (Aparcado, Caja, NMESA, Codigo, Descripcion, Cantidad, Precio, Operador, "
                             "responsable, Clientes, Norden) VALUES (4, '2', '1', '0303', 'BRAVAS', 1, 3.5, '2', '2', '0', '0')"));
    // Each engine rejects the insert with its own kind of trigger: PostgreSQL needs a function to
    // raise the error, SQLite raises it in the trigger body. The trigger is made after ticket 4 is
    // inserted, since it would reject that row too.
    const bool servidor = c.engine() == db::Engine::PostgreSQL;
    if (servidor) {
        c.execute(QStringLiteral("CREATE FUNCTION rechaza_aparcado() RETURNS trigger AS $$ BEGIN "
                                 "RAISE EXCEPTION 'aparcado rechazado'; END $$ LANGUAGE plpgsql"));
        c.execute(QStringLiteral("CREATE TRIGGER rechaza_aparcado BEFORE INSERT ON Aparcados "
                                 "FOR EACH ROW EXECUTE FUNCTION rechaza_aparcado()"));
    } else {
        c.execute(QStringLiteral("CREATE TRIGGER rechaza_aparcado BEFORE INSERT ON Aparcados "
                                 "BEGIN SELECT RAISE(ABORT, 'aparcado rechazado'); END"));
    }
    // The server's schema outlives the test.
    const std::unique_ptr<void, std::function<void(void *)>> quita(this, [&c, servidor](void *) {
        // Runs when quita goes out of scope, also when an ASSERT ends the test early. The pointer
        // it holds is only there to be non-null, as unique_ptr calls no deleter for null. The
        // trigger is dropped before its function, because PostgreSQL will not drop a function that
        // a trigger still uses.
        c.execute(QStringLiteral("DROP TRIGGER IF EXISTS rechaza_aparcado%1").arg(servidor ? QStringLiteral(" ON Aparcados") : QString()));
        if (servidor)
            c.execute(QStringLiteral("DROP FUNCTION IF EXISTS rechaza_aparcado()"));
    });
    tpv::test::Ganchos<BotonOperador>(t.app()).Accion = [](App &a) { a.state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("2")); };
    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    screen->CmdOperador->click();
    t.dialogs().verifyAllShown();
    // Only the beginning is compared, as the rest of the message may differ between engines.
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Error al Aparcar"))) << aviso.toStdString();
    EXPECT_EQ(codigos(mesa()), QStringList{QStringLiteral("0201")});
    const QList<LineaAparcada> aparcadas = ListaAparcados(t.app());
    ASSERT_EQ(aparcadas.size(), 1);
    EXPECT_EQ(aparcadas.first().Codigo, QStringLiteral("0303"));
}

// In the orders mode a change of operator at the bar still parks the
// ticket under the operator who rang it: the lines are not handed to the
// new operator before the parking, so he does not get it straight back.
TEST_P(AparcadosScreen, AChangeOfOperatorAtTheBarInTheOrdersModeParksTheTicketUnderItsOperator)
{
    t->state<AjustesCaja>().MesaDefectoBarra = true;
    t->state<ParametrosCocina>().ParkingAuto = true;
    t->state<ParametrosCocina>().ModoPedidos = true;
    t->state<AjustesPantallaVentas>().OperadorGrafico = true;
    t->state<DataEnvironment>().Connection1().execute(QStringLiteral("UPDATE Operadores SET Activo = ? WHERE Codigo = '2'"), {true});
    // The operators are loaded again after the UPDATE, so that the picker works with operator 2
    // already active.
    CargaOperadores(t.app());
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
    teclea(QStringLiteral("0201"));
    ASSERT_EQ(codigos(mesa()), QStringList{QStringLiteral("0201")});
    t.dialogs().expect(QStringLiteral("FrmCamareroGrafico"), [](QDialog &d) {
        auto &picker = static_cast<FrmCamareroGrafico &>(d);
        picker.seleccionaOperador(QStringLiteral("2"));
        picker.Aceptar->click();
    });
    test::TecleaClave(t, QStringLiteral("1002"));
    screen->CmdOperador->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(t->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("2"));
    EXPECT_TRUE(codigos(mesa()).isEmpty());
    const QList<LineaAparcada> aparcadas = ListaAparcados(t.app());
    ASSERT_EQ(aparcadas.size(), 1);
    EXPECT_EQ(aparcadas.first().Codigo, QStringLiteral("0201"));
    // DameAparcadoOperador gives 0 when the operator has no parked ticket. The new operator must
    // have none and the previous one must have his.
    EXPECT_EQ(DameAparcadoOperador(t.app(), QStringLiteral("2")), 0);
    EXPECT_NE(DameAparcadoOperador(t.app(), QStringLiteral("1")), 0);
    EXPECT_EQ(t->state<EstadoVenta>().OperadorVenta, QStringLiteral("2"));
}

// The operator key on an empty table hands it to the operator chosen,
// also when he is the one already at work.
TEST_P(AparcadosScreen, TheOperatorKeyOnAnEmptyTableHandsItToTheOperatorChosen)
{
    t->state<AjustesPantallaVentas>().OperadorGrafico = true;
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
    ASSERT_TRUE(codigos(mesa()).isEmpty());
    auto &c = t->state<DataEnvironment>().Connection1();
    // The table is given to operator 3 in the database and in the state alike. Both are checked at
    // the end, so neither can be left behind by the change.
    c.execute(QStringLiteral("UPDATE DefMesas SET Operador = '3' WHERE nMesa = ?"), {mesa()});
    t->state<EstadoVenta>().PonOperadorVenta(QStringLiteral("3"));
    t.dialogs().expect(QStringLiteral("FrmCamareroGrafico"), [](QDialog &d) {
        auto &picker = static_cast<FrmCamareroGrafico &>(d);
        picker.seleccionaOperador(QStringLiteral("1"));
        picker.Aceptar->click();
    });
    screen->CmdOperador->click();
    t.dialogs().verifyAllShown();
    // The operator at work is 1 before and after the key. A handover made only when that code
    // changes would leave the table with operator 3.
    EXPECT_EQ(t->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("1"));
    EXPECT_EQ(t->state<EstadoVenta>().OperadorVenta, QStringLiteral("1"));
    EXPECT_EQ(c.execute(QStringLiteral("SELECT Operador FROM DefMesas WHERE nMesa = ?"), {mesa()}).text(QStringLiteral("Operador")),
              QStringLiteral("1"));
}

// With CAMBIA_OPER_ABRE the ticket brought back shows its responsible
// operator on the operator key; the operator at work stays current.
TEST_P(AparcadosScreen, ATicketBroughtBackPerOperatorShowsItsResponsibleOnTheKey)
{
    t->state<AjustesCaja>().MesaDefectoBarra = true;
    t->state<ParametrosCocina>().ParkingAuto = true;
    t->state<ParametrosFilasCreadas>().CambiaOperAbre = true;
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
    // Operador is '2' and responsable '3'. The ticket comes back for operator 2, while the name
    // shown has to be that of operator 3.
    t->state<DataEnvironment>().Connection1().execute(
        QStringLiteral("INSERT INTO Aparcados (Aparcado, Caja, NMESA, Codigo, Descripcion, Cantidad, Precio, Operador, "
                       "responsable, Clientes, Norden) VALUES (4, '2', '1', '0303', 'BRAVAS', 1, 3.5, '2', '3', '0', '0')"));
    tpv::test::Ganchos<BotonOperador>(t.app()).Accion = [](App &a) {
        a.state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("2"));
    };
    screen->CmdOperador->click();
    EXPECT_EQ(codigos(mesa()), QStringList{QStringLiteral("0303")});
    const NombreFotoOperador responsable = DameNombreFotoOperador(t.app(), QStringLiteral("3"));
    // If both operators had the same name, the checks below could not tell whose is shown.
    ASSERT_NE(responsable.Nombre, DameNombreFotoOperador(t.app(), QStringLiteral("2")).Nombre);
    EXPECT_EQ(screen->Label2->text(), responsable.Nombre);
    // Name and code part here: the current name is that of the ticket's responsable, 3, while the
    // current code stays at 2, the operator chosen.
    EXPECT_EQ(t->state<EstadoVenta>().NombreOperadorActual, responsable.Nombre);
    EXPECT_EQ(t->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("2"));
    EXPECT_EQ(screen->CmdOperador->picture().toImage(), ui::FrmDibujosMesas::ImageList128(15).toImage());
}

// Tests written with TEST_P run only once their suite is instantiated; this does it for the
// engines.
TPV_ENGINE_TEST_SUITE(AparcadosScreen);

} // namespace
} // namespace tpv
