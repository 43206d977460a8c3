// The reservation book walked on the demo bar: from the sales screen's
// reservations label, a reservation with a prepayment taken on the plan's
// table and a budget linked, its ticket printed and its confirmation e-mailed to the outbox,
// found again in the search, seated, and its table paid with the prepaid
// amount taken off; the prepayment is a cash movement of the till from the
// booking on, counted once by the X.
#include "recorrido_demo.h"
#include "plano_demo.h"

#include "startup/dialogo_acceso.h"
#include "backoffice/frm_busca_presupuesto.h"
#include "backoffice/frm_buscar_reserva.h"
#include "backoffice/frm_mostrar_reservas.h"
#include "backoffice/frm_reserva.h"
#include "backoffice/reservas.h"
#include "closing/frm_mov_caja.h"
#include "closing/frm_x.h"
#include "closing/informe_x.h"
#include "core/data_environment.h"
#include "core/formato.h"
#include "state/ajustes_impresion.h"
#include "state/estado_cierre_venta.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "customers/frm_nuevo_cliente.h"
#include "documents/frm_opciones.h"
#include "documents/frm_opciones_anulacion.h"
#include "documents/frm_tipo.h"
#include "documents/frm_ver_documento.h"
#include "orders/frm_plano_grafico.h"
#include "orders/selector_mesa.h"
#include "payment/frm_cobrar.h"
#include "payment/frm_div_fac.h"
#include "payment/pasarela_falsa.h"
#include "payment/frm_dos_cobros.h"
#include "state/estado_cobro.h"
#include "platform/connection.h"
#include "sales/frm_ventas_tactil_super.h"
#include "sales/panel_articulos.h"
#include "startup/frm_inicio.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresoras.h"
#include "printing/definicion_ticket.h"
#include "state/catalogo_mesas.h"
#include "state/estado_dispositivos_inicio.h"
#include "state/estado_tarjeta.h"
#include "state/parametros_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/parametros_documentos.h"
#include "startup/acceso_inicio.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_button.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace tpv;
using platform::ScriptedDialogs;

// The reservation walks drive the book, the table plan, the payment screens and the annulment
// through their dialogs, then check what reached the database, the printer files, the outbox and a
// fake card terminal. Answers are registered before the tap that opens their dialog, and nested
// ones inside the enclosing handler, so the code of a handler runs later than its place in the
// test suggests. Amounts are compared in whole cents, 12,50 being 1250. Where the till matters,
// the X is calculated before and after and the differences are checked, so the demo data's own
// movements do not count.
class RecorridoReservas : public test::RecorridoConImpresora
{
protected:
    // The handler runs after this method has returned, so it captures the text and the answer by
    // value. The text is checked before the button is pressed: Command1 for yes, Command2 for no.
    void esperaMensaje(const QString &texto, bool si = true)
    {
        dialogos->expect(QStringLiteral("FrmMensaje"), [this, texto, si](QDialog &d) {
            EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, texto);
            ScriptedDialogs::clickButton(si ? QStringLiteral("Command1") : QStringLiteral("Command2"))(d);
        });
    }
    // The prepayment's method picker answers `codigo`.
    void eligeForma(const QString &codigo)
    {
        // Row 0 is skipped as the heading. The chosen row stays at -1 when the code is not listed,
        // and the assertion then stops the handler before any row is picked.
        espera(QStringLiteral("FrmDevForma"), [codigo](QDialog &d) {
            auto &formas = static_cast<FrmDevForma &>(d);
            int elegida = -1;
            for (int r = 1; r < formas.FormasCobro->rowCount(); ++r)
                if (formas.FormasCobro->item(r, 0)->text() == codigo)
                    elegida = r;
            ASSERT_GT(elegida, 0);
            formas.EligeFila(elegida);
        });
    }
    // Clears the field before typing, so text already offered there does not end up in front of
    // the answer.
    void teclado(const QString &texto)
    {
        espera(QStringLiteral("FrmNuevoCliente"), [texto](QDialog &p) {
            auto &t = static_cast<FrmNuevoCliente &>(p);
            t.txtTexto->clear();
            QTest::keyClicks(t.txtTexto, texto);
            p.accept();
        });
    }

};

// On the desktop file and on the server.
using RecorridoReservasEnMotores = test::EnCadaMotor<RecorridoReservas>;

// One reservation is carried from booking to annulment, and every stage checks against figures
// fixed by the earlier ones: the 12,50 prepaid, the total of the table's lines and the X taken
// before anything was booked.
TEST_P(RecorridoReservasEnMotores, AReservationIsTakenConfirmedSeatedAndPaidWithItsPrepayment)
{
    entra();
    // A fatal assertion leaves just the function it is in, so the test has to ask whether the
    // login failed before going on.
    if (HasFatalFailure())
        return;
    const QString mesa = QStringLiteral("4");
    // Entry 4 of the list is taken as table 4, so this index and the table's number above have to
    // change together.
    const QString lugar = app->state<CatalogoMesas>().ListaMesas.at(4).Lugar;
    // The outbox lies in the test's own folder, where the e-mail can be read back as a file.
    const QString buzon = carpeta.filePath(QStringLiteral("buzon"));
    app->state<DispositivosInicio>().EnvioEmailCarpeta = true;
    app->state<AjustesCaja>().CarpetaEmail = buzon;
    app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
    test::HoraDeServicio(*app);
    // Taken from the application's clock, after the service hour is set, so the booking falls on
    // the same day and time the book works with.
    const QTime ahora = app->clock().now().time();
    qint64 numero = 0;
    qint64 presupuesto = 0;
    const QString caja = app->state<AjustesCaja>().CajaDefecto;
    // Calculated before the booking, because the prepayment is already a cash movement once the
    // reservation is saved.
    const ModeloX antes = CalculaModeloX(*app, caja);
    // The prepayment article, as the start-up upgrade of an older database
    // leaves it (a database made new does not get it).
    base().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, "
                                  "IVAarticulo, TipoArticulo, Vendible, LugarPreparacion) VALUES ('0099', '00', 'Prepago', "
                                  "'Prepago', 0, 10, 'X', ?, 'NINGUNO')"),
                   {false});

    // The reservations label opens the book.
    espera(QStringLiteral("frmReserva"), [&](QDialog &d) {
        auto &libro = static_cast<frmReserva &>(d);
        pulsa(libro.btnNuevo);
        libro.mskHoraInicio->setTime(QTime(ahora.hour(), ahora.minute()));
        libro.txtNombre->setText(QStringLiteral("Familia Soto"));
        libro.txtNumeroComensales->setText(QStringLiteral("4"));
        // The day in Spanish words, whatever the machine's language.
        const QDate hoy = app->clock().today();
        // The accented names are UTF-8 bytes, hence fromUtf8 below. Both tables start at 0 while
        // Qt counts days and months from 1, with Monday as day 1: Wednesday is 3 and reads entry
        // 2.
        static const char *const dias[] = {"lunes", "martes", "miércoles", "jueves", "viernes", "sábado", "domingo"};
        static const char *const meses[] = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio",
                                            "agosto", "septiembre", "octubre", "noviembre", "diciembre"};
        // The day is padded to two digits, so a Monday the 3rd of March begins "lunes 03 de marzo
        // de".
        EXPECT_EQ(libro.dtpFechaGlobal->text(),
                  QString::fromUtf8(dias[hoy.dayOfWeek() - 1]) + QStringLiteral(" %1 de ").arg(hoy.day(), 2, 10, QChar(u'0'))
                      + QString::fromUtf8(meses[hoy.month() - 1]) + QStringLiteral(" de %1").arg(hoy.year()));
        // The phone on the phone keypad: nine digits, no decimal key.
        espera(QStringLiteral("FrmCambiaCantidad2"), [this](QDialog &k) {
            auto &teclado = static_cast<FrmCambiaCantidad &>(k);
            // isVisibleTo asks whether the key would show inside its dialog, so the answer does
            // not depend on the dialog itself being on screen.
            EXPECT_FALSE(teclado.Aceptarr[4]->isVisibleTo(&k));  // the decimal separator
            EXPECT_FALSE(teclado.Aceptarr[2]->isVisibleTo(&k));  // the sign
            // The keys are indexed by the digit they type: '6' has the digit value 6 and presses
            // Numeros[6].
            for (const QChar c : QStringLiteral("600111222"))
                pulsa(teclado.Numeros[size_t(c.digitValue())]);
            teclado.accept();
        });
        // This touch opens the keypad scripted just above; the number must have come back to the
        // field when it returns.
        QTest::mouseClick(libro.Text1, Qt::LeftButton);
        EXPECT_EQ(libro.Text1->text(), QStringLiteral("600111222"));
        // Typed with a decimal comma; the stored reservation must hold it as 1250 cents.
        libro.Text5->setText(QStringLiteral("12,50"));
        espera(QStringLiteral("frmPlanoGrafico"), [&](QDialog &p) {
            auto &plano = static_cast<frmPlanoGrafico &>(p);
            EXPECT_TRUE(plano.voydeReservas);
            // The place is chosen before the table's piece is touched, since the plan is shown by
            // place.
            plano.eligeLugar(lugar);
            pulsa(plano.pieza(mesa));
        });
        pulsa(libro.btnBuscarMesa);
        // The table is needed for the seating and the payment further on, so there is no point in
        // continuing without it.
        ASSERT_EQ(libro.txtMesa->text(), mesa);
        // The demo budget linked from the budget field.
        esperaMensaje(QStringLiteral("Genere o busque un presupuesto y pulse Preparar"));
        espera(QStringLiteral("FrmBuscaPresupuesto"), [&](QDialog &b) {
            auto &busca = static_cast<FrmBuscaPresupuesto &>(b);
            busca.Command3->click();
            // Taking the first budget of an empty list is not allowed, so the list is checked
            // before its number is noted.
            ASSERT_FALSE(busca.listados().isEmpty());
            presupuesto = busca.listados().first().cabecera.npre;
            busca.MshConsumos->setCurrentCell(0, 0);
            busca.CmdTranspaso->click();
        });
        QTest::mouseClick(libro.Text7, Qt::LeftButton);
        // Still 0 if the search dialog's handler never reached the list, which would otherwise
        // make the next comparison misleading.
        ASSERT_GT(presupuesto, 0);
        EXPECT_EQ(libro.Text7->text(), QString::number(presupuesto));
        // The message text is shared state, so this shows that linking the budget left no message
        // behind.
        EXPECT_TRUE(app->state<EstadoDialogos>().TextoMensaje.isEmpty());
        libro.Check1->setChecked(true);
        libro.Check2->setChecked(true);
        // Saved, the prepayment is taken there and then by the method
        // picked: cash.
        eligeForma(QStringLiteral("CON"));
        dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &t) {
            EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje,
                      QStringLiteral("Reserva grabada con éxito. Prepago cobrado en efectivo: 12,50"));
            t.accept();
        });
        // The address, its confirmation and the question about more addresses come after the
        // notice. The last one is answered no, which is why a single e-mail is expected in the
        // outbox.
        teclado(QStringLiteral("soto@correo.es"));
        esperaMensaje(QStringLiteral("¿Es correcto soto@correo.es ?"));
        esperaMensaje(QStringLiteral("¿Enviar email a mas direcciónes?"), false);
        // The editor's copy on a raw ticket printer opens with the till's
        // ticket header, each line in its print mode.
        const QString crudo = carpeta.filePath(QStringLiteral("TICKET.prn"));
        // Opening for writing creates the file, and the temporary object closes it at once,
        // leaving an empty file for the port setting to name.
        QFile(crudo).open(QIODevice::WriteOnly);
        auto &impresoras = app->state<AjustesImpresoras>();
        impresoras.PuertoTicket = crudo;
        auto &cabecera = app->state<TextosTicket>().DefinicionesTicket;
        // A copy, while cabecera is a reference to the live setting: it is what allows the header
        // to be put back after saving.
        const auto guardada = cabecera;
        // The two header lines differ in their last two flags, and of the two just "Casa Soto" may
        // reach the paper.
        cabecera[0] = {QString(), QStringLiteral("Casa Soto"), false, true, true};
        cabecera[1] = {QString(), QStringLiteral("Oculta"), false, false, false};
        // Everything scripted since the method picker is answered within this press, and the
        // ticket is printed in it too, so the port and the header must be in place before it.
        pulsa(libro.btnGrabar);
        // The header and the port are put back at once, so the search listing printed later goes
        // to the usual receipt file and not to this one.
        cabecera = guardada;
        impresoras.PuertoTicket = QStringLiteral("COM1");
        {
            QFile papel(crudo);
            ASSERT_TRUE(papel.open(QIODevice::ReadOnly));
            const QByteArray impreso = papel.readAll();
            // ESC ! sets the print mode: 0x20 is double width and 0x00 returns to normal. The
            // length is given because of the zero byte: 3 + 9 + 3 + 2 = 17. The literal is split
            // after \x20 because the C and the a of "Casa" are hexadecimal digits and would be
            // read as part of the escape.
            const qsizetype casa = impreso.indexOf(QByteArray("\x1b!\x20" "Casa Soto\x1b!\x00\r\n", 17));
            ASSERT_GE(casa, 0) << impreso.toHex(' ').toStdString();
            EXPECT_FALSE(impreso.contains("Oculta"));
            // Finding the name's label after the header proves the order on paper, not just that
            // both were printed.
            EXPECT_GT(impreso.indexOf("nombre:"), casa);
        }
        // The number is given on saving, so it is read back by the guest's name; the search, the
        // seating and the payment checks all use it.
        numero = base().query(QStringLiteral("SELECT nReserva FROM Reservas WHERE nombre = 'Familia Soto'"))
                     .integer(QStringLiteral("nReserva"));
        ASSERT_GT(numero, 0);

        // The book resized: the places strip built again for its width and
        // today's summary counting the new booking.
        libro.resize(libro.width() - 40, libro.height());
        // Lets the resize and whatever it queues be handled before the columns are measured.
        QCoreApplication::processEvents();
        const int lugares = libro.LugarServicio->columnCount();
        // Column 1 is measured below, so there must be at least two.
        ASSERT_GT(lugares, 1);
        // An equal share of the width less a margin that grows with the columns, within one pixel.
        // With 4 columns in 600 pixels: 150 - 10 * 3 / 15 = 148.
        EXPECT_NEAR(libro.LugarServicio->columnWidth(1),
                    libro.LugarServicio->viewport()->width() / double(lugares) - 10.0 * (lugares - 1) / 15, 1);
        EXPECT_TRUE(libro.Label15->text().startsWith(QStringLiteral("Reservas hoy "))) << libro.Label15->text().toStdString();

        // Found again in the search, on today's pending ones.
        espera(QStringLiteral("frmReservaBuscarReserva"), [&](QDialog &b) {
            auto &busca = static_cast<frmReservaBuscarReserva &>(b);
            // Three letters typed on the screen's own keys must be enough to find "Familia Soto",
            // so this also covers a search by part of a name and in capitals.
            for (const char *letra : {"S", "O", "T"})
                for (ui::TouchButton *tecla : busca.FbTeclado)
                    if (tecla->text() == QLatin1String(letra))
                        pulsa(tecla);
            busca.cmdBuscarCliente_Click();
            // The heading row and one match.
            ASSERT_EQ(busca.MesasHorarios->rowCount(), 2);
            EXPECT_EQ(busca.MesasHorarios->item(1, 8)->text(), QStringLiteral("Familia Soto"));
            // The name's column in its share of the screen's width.
            EXPECT_NEAR(busca.MesasHorarios->columnWidth(8), 2900.0 * busca.width() / 15255, 1);
            // The found ones on the receipt printer, the paper fed past the
            // cutter: the blank line of the port, then the till's feed lines.
            const qint64 antesImpreso = QFileInfo(impresora).size();
            pulsa(busca.SonicClickUltra2);
            QFile papel(impresora);
            ASSERT_TRUE(papel.open(QIODevice::ReadOnly));
            // The receipt file keeps growing, so what was there before the key was pressed is
            // skipped by its former size.
            const QByteArray impreso = papel.readAll().mid(antesImpreso);
            EXPECT_TRUE(impreso.contains("Nombre reserva ")) << impreso.toStdString();
            // The last such line is the foot of the listing, from which the paper feed is
            // measured.
            const qsizetype pie = impreso.lastIndexOf("Reserva realizada  ");
            ASSERT_GE(pie, 0) << impreso.toStdString();
            const int finales = app->state<AjustesImpresion>().LineasFinTicket;
            // Skips the 19 characters of the label and the 16 that follow it on the line. Then
            // come the line's own end, the blank line and the feed lines: with 3 feed lines, 5
            // line ends in a row.
            EXPECT_TRUE(impreso.mid(pie + 19 + 16).startsWith(QByteArray("\r\n").repeated(2 + finales)))
                << impreso.mid(pie).toHex(' ').toStdString();
            pulsa(busca.Command1);
        });
        // The search opens from this key, and the whole handler above runs before the next line.
        pulsa(libro.btnBuscarReserva);

        // Seated from the book: its table opens with the prepaid line.
        const int columna = int(libro.CodigosLugarServicio.indexOf(lugar));
        // indexOf gives -1 for a place that is not in the strip, and column 0 is not accepted as a
        // place either.
        ASSERT_GT(columna, 0);
        // The place is chosen first so that the grid searched below is the one for its tables.
        libro.LugarServicio_Click(columna);
        // Looks for the reservation's number in column 1. A cell never filled has no item, so that
        // is tested before its text. When nothing matches, fila ends equal to the row count, which
        // the assertion catches.
        int fila = 1;
        while (fila < libro.MesasHorarios->rowCount() &&
               (!libro.MesasHorarios->item(fila, 1) || libro.MesasHorarios->item(fila, 1)->text() != QString::number(numero)))
            ++fila;
        ASSERT_LT(fila, libro.MesasHorarios->rowCount());
        // The reservation has to be the selected one before the key that shows its details is
        // pressed.
        libro.MesasHorarios_Click(fila, 1);
        espera(QStringLiteral("FrmMostrarReservas"), [&](QDialog &m) {
            auto &detalle = static_cast<FrmMostrarReservas &>(m);
            // An exact match, so both the amount and the spacing of the line are checked.
            EXPECT_FALSE(detalle.List1->findItems(QStringLiteral("$Prepago      12,50"), Qt::MatchExactly).isEmpty());
            esperaMensaje(QStringLiteral("¿Quiere sentar esta reserva?"));
            pulsa(detalle.SonicClickUltra1);
        });
        pulsa(libro.SonicClickUltra4);
        pulsa(libro.cmdSalir);
    });
    // The whole booking runs inside this click: until now its handler had just been registered.
    QTest::mouseClick(ventas().Label5, Qt::LeftButton);
    dialogos->verifyAllShown();
    // An assertion that fails inside a handler leaves just that handler. A number still at 0 shows
    // that the booking never got as far as being saved.
    ASSERT_GT(numero, 0);

    // The ticket on the receipt printer (the raw one it was saved on) and
    // the e-mail in the outbox.
    QFile ticket(carpeta.filePath(QStringLiteral("TICKET.prn")));
    ASSERT_TRUE(ticket.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ticket.readAll().contains("Reserva n  " + QByteArray::number(numero)));
    const QStringList correos = QDir(buzon).entryList(QDir::Files);
    // The whole folder is compared, so a second e-mail would fail as well as a missing one. The
    // file's name carries the address.
    ASSERT_EQ(correos, QStringList{QStringLiteral("Reserva#soto@correo.es.txt")});
    QFile correo(QDir(buzon).filePath(correos.first()));
    ASSERT_TRUE(correo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(correo.readAll().contains("Familia Soto"));

    const Reserva sentada = *LeeReserva(*app, numero);
    EXPECT_EQ(sentada.Status, kReservaSentada);
    EXPECT_EQ(sentada.Prepago, 1250);
    // The budget noted in the search dialog must be the one stored, not merely the one shown in
    // the field.
    EXPECT_EQ(sentada.Presupuesto, presupuesto);

    // The table, opened by the seating, is paid: the payment screen shows
    // the prepaid amount as paid and asks for the rest, paid in cash; the
    // ticket is the whole sale and the reservation is finished.
    espera(QStringLiteral("frmPlanoGrafico"),
           [&](QDialog &d) { test::TocaMesaEnPlano(static_cast<frmPlanoGrafico &>(d), mesa); });
    pulsa(ventas().CmdPlaning);
    // The lines and the payment that follow act on the current table, so the plan must really have
    // opened this one.
    ASSERT_EQ(app->state<EstadoVenta>().MesaActual, mesa);
    pulsa(ventas().panelArticulos->BtArticulo[0]);
    // Added up from the table's lines, so the test does not depend on the price of the demo
    // article.
    double importeLineas = 0;
    db::Recordset lineas = DameLineasMesa(*app, mesa);
    bool conPrepago = false;
    for (lineas.moveFirst(); !lineas.eof(); lineas.moveNext()) {
        importeLineas += lineas.number(QStringLiteral("Precio"));
        conPrepago |= lineas.text(QStringLiteral("Codigo")) == u"0099" &&
                      ACentimos(lineas.number(QStringLiteral("Precio"))) == -1250;
    }
    // The prepayment is not a negative line of the table but a payment method at the till. The sum
    // of the lines is therefore the whole sale, and taking it off there as well would count it
    // twice.
    EXPECT_FALSE(conPrepago);
    // The prepayment pays no more than the sale. Lines of 9,00 use 900 and leave 350 to hand back;
    // lines of 15,00 use all 1250 and leave 250 to pay.
    const Centimos prepagado = std::min<Centimos>(1250, ACentimos(importeLineas));
    espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        // The payment screen is given the full prepayment; the limit to the sale's amount shows in
        // the next dialog.
        EXPECT_EQ(static_cast<FrmCobrar &>(d).ImportePrepagado, 1250);
        espera(QStringLiteral("Frm2CobrosPrepago"), [&](QDialog &q) {
            auto &dos = static_cast<FRm2CobrosZapper &>(q);
            // The first method is fixed as the prepayment, and its key is disabled so that it
            // cannot be exchanged for another.
            EXPECT_EQ(dos.sesion().Forma1().Codigo, QStringLiteral("PRE"));
            EXPECT_FALSE(dos.CmdPago1->isEnabled());
            EXPECT_EQ(ACentimos(dos.LblCobradoA->caption()), prepagado);
            EXPECT_EQ(ACentimos(dos.LblCobradoB->caption()), ACentimos(importeLineas) - prepagado);
            // What the prepayment held beyond the sale is handed back with it.
            if (prepagado < 1250)
                esperaMensaje(QStringLiteral("Resto del prepago devuelto en efectivo: ") + FormateaCentimos(1250 - prepagado));
            pulsa(dos.CmdCobrar);
        });
    });
    // This key starts the payment; both payment dialogs and the possible refund notice are
    // answered before it returns.
    pulsa(ventas().CmdF12);
    dialogos->verifyAllShown();
    const Reserva terminada = *LeeReserva(*app, numero);
    EXPECT_EQ(terminada.Status, kReservaFinalizada);
    // The document number links the reservation to its sale, and the queries and the annulment
    // below depend on it.
    ASSERT_FALSE(terminada.NumeroDocumento.isEmpty());
    const db::Recordset doc = base().query(
        QStringLiteral("SELECT Importe, FormaPago1, Importe1, FormaPago2, Importe2 FROM VentasSinZeta WHERE Documento = ?"),
        {terminada.NumeroDocumento});
    ASSERT_FALSE(doc.isEmpty());
    // The sale keeps its full amount; the prepayment shows in how it was paid, not as a discount
    // on it.
    EXPECT_EQ(ACentimos(doc.number(QStringLiteral("Importe"))), ACentimos(importeLineas));
    EXPECT_EQ(doc.text(QStringLiteral("FormaPago1")), QStringLiteral("PRE"));
    EXPECT_EQ(ACentimos(doc.number(QStringLiteral("Importe1"))), prepagado);
    EXPECT_EQ(doc.text(QStringLiteral("FormaPago2")), QStringLiteral("CON"));
    EXPECT_EQ(ACentimos(doc.number(QStringLiteral("Importe2"))), ACentimos(importeLineas) - prepagado);
    EXPECT_TRUE(base()
                    .query(QStringLiteral("SELECT Numerico FROM LineasVentasSinZeta WHERE Documento = ? AND "
                                          "CodigoArticulo = '0099'"),
                           {terminada.NumeroDocumento})
                    .isEmpty());
    // Once paid, the table must no longer point to the reservation, or the next guests would sit
    // down under it.
    EXPECT_EQ(base().query(QStringLiteral("SELECT Reserva FROM DefMesas WHERE nMesa = ?"), {mesa})
                  .text(QStringLiteral("Reserva")),
              QString());

    // The prepayment was money from the booking on: one cash movement into
    // the till, used once by the table's sale, its surplus paid back with
    // it; the X counts it and the rest paid each once as cash, and the
    // drawer expects the sale.
    const db::Recordset movimiento =
        base().query(QStringLiteral("SELECT Importe, ENTRADA FROM MovCaja WHERE TMOVIMI = 'PREPAGO'"));
    // One movement even after the payment: paying the table must not enter the prepayment a second
    // time.
    ASSERT_EQ(movimiento.recordCount(), 1);
    EXPECT_EQ(ACentimos(movimiento.number(QStringLiteral("Importe"))), 1250);
    // What was used by the sale and what was handed back must together use up the 12,50.
    EXPECT_EQ(PrepagoRetenido(*app, numero), 0);
    const ModeloX despues = CalculaModeloX(*app, caja);
    // With a sale of 9,00: 1250 in, 350 out, no cash sale, and a cash total of 1250 - 350 = 900.
    // With 15,00: 1250 in, nothing out, 250 in cash sales, 1500 in all. In both cases the cash
    // total grows by the sale.
    EXPECT_EQ(despues.Entradas - antes.Entradas, 1250);
    EXPECT_EQ(despues.Salidas - antes.Salidas, 1250 - prepagado);
    EXPECT_EQ(despues.VentasContado - antes.VentasContado, ACentimos(importeLineas) - prepagado);
    EXPECT_EQ(despues.TotalesContado - antes.TotalesContado, ACentimos(importeLineas));
    EXPECT_EQ(VentasCaja(despues).Total - VentasCaja(antes).Total, ACentimos(importeLineas));

    // The ticket annulled whole from the options key: its prepaid part goes
    // back to the reservation and out in cash with the rest, once; the
    // drawer and the sales are back where they started.
    app->state<ParametrosDocumentos>().AnulacionOpciones = true;
    espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).CmdAbono); });
    espera(QStringLiteral("FrmOpcionesAnulacion"),
           [](QDialog &d) { QTest::mouseClick(static_cast<FrmOpcionesAnulacion &>(d).Command1, Qt::LeftButton); });
    espera(QStringLiteral("FrmTipo"), [&](QDialog &d) { pulsa(static_cast<FrmTipo &>(d).CmdTicket); });
    espera(QStringLiteral("FrmCambiaCantidad2"), [&](QDialog &d) {
        auto &teclado = static_cast<FrmCambiaCantidad &>(d);
        // The keypad takes the bare number: the first two characters are dropped, and the
        // conversion to a number removes leading zeros, so a number ending in 000123 is typed as
        // 123.
        teclado.txtCantidad->setText(QString::number(terminada.NumeroDocumento.mid(2).toLongLong()));
        teclado.accept();
    });
    espera(QStringLiteral("FrmVerDocumento"), [&](QDialog &d) { pulsa(static_cast<FrmVerDocumento &>(d).CmdAceptar); });
    // The annulment's five dialogs open one from another, starting with this key.
    pulsa(ventas().CmdOpciones);
    dialogos->verifyAllShown();
    // An annulment is a document of its own that names the one it cancels, so it is looked up by
    // that reference.
    EXPECT_FALSE(base().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = ?"),
                              {terminada.NumeroDocumento})
                     .isEmpty());
    // The share that returned to the reservation must also have been paid out; otherwise it would
    // still count as held.
    EXPECT_EQ(PrepagoRetenido(*app, numero), 0);
    const ModeloX anulada = CalculaModeloX(*app, caja);
    // The surplus paid out with the sale and the share paid out now add up to the prepayment: for
    // a sale of 9,00, 350 + 900 = 1250.
    EXPECT_EQ(anulada.Salidas - antes.Salidas, 1250);
    // The prepayment went in and came out, and the cash sale was reversed, so nothing is left of
    // either in the drawer.
    EXPECT_EQ(anulada.TotalesContado, antes.TotalesContado);
    EXPECT_EQ(VentasCaja(anulada).Total, VentasCaja(antes).Total);
}

// A prepayment by card: the card terminal charges it as the reservation is
// saved, the charge is recorded under the reservation, and the drawer does
// not count it as its cash.
TEST_P(RecorridoReservasEnMotores, APrepaymentByCardIsChargedThroughTheTerminal)
{
    entra();
    if (HasFatalFailure())
        return;
    test::HoraDeServicio(*app);
    const QTime ahora = app->clock().now().time();
    const QString caja = app->state<AjustesCaja>().CajaDefecto;
    const ModeloX antes = CalculaModeloX(*app, caja);
    // Answers the application's requests with an approval and keeps what it receives, so the test
    // can read the bytes that were sent.
    test::PasarelaFalsa pasarela(test::respuestaPasarela('A', "APROBADA"));
    auto &st = app->state<EstadoTarjeta>();
    // The terminal's host and port are pointed at the fake one, which must already exist for its
    // port to be known.
    st.DatosPeticionTarjeta[0] = QStringLiteral("127.0.0.1");
    st.DatosPeticionTarjeta[1] = QString::number(pasarela.puerto());
    // Five seconds for connecting and for the answer, and no pause afterwards, which keeps the
    // test short.
    st.EsperaConexionMs = st.EsperaRespuestaMs = 5000;
    st.EsperaTrasRespuestaMs = 0;
    espera(QStringLiteral("frmReserva"), [&](QDialog &d) {
        auto &libro = static_cast<frmReserva &>(d);
        pulsa(libro.btnNuevo);
        libro.mskHoraInicio->setTime(QTime(ahora.hour(), ahora.minute()));
        libro.txtNombre->setText(QStringLiteral("Grupo Vera"));
        libro.txtNumeroComensales->setText(QStringLiteral("6"));
        libro.Text5->setText(QStringLiteral("8,00"));
        eligeForma(QStringLiteral("TAR"));
        // No handler is given: the test does nothing to this dialog but still requires it to
        // appear.
        dialogos->expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
        dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &t) {
            EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje,
                      QStringLiteral("Reserva grabada con éxito. Prepago cobrado con TARJETA: 8,00"));
            t.accept();
        });
        // The method, the terminal and the notice come in this order while saving, so the charge
        // is made before the book reports success.
        pulsa(libro.btnGrabar);
        pulsa(libro.cmdSalir);
    });
    QTest::mouseClick(ventas().Label5, Qt::LeftButton);
    dialogos->verifyAllShown();
    const qint64 numero = base().query(QStringLiteral("SELECT nReserva FROM Reservas WHERE nombre = 'Grupo Vera'"))
                              .integer(QStringLiteral("nReserva"));
    ASSERT_GT(numero, 0);
    // One connection means the card was charged once.
    EXPECT_EQ(pasarela.conexiones(), 1);
    // The amount travels in cents, padded with zeros to ten digits: 8,00 is 800 and becomes
    // 0000000800.
    EXPECT_EQ(pasarela.recibido().mid(152, 10), QByteArray("0000000800"));
    EXPECT_EQ(PrepagoRetenido(*app, numero), 800);
    EXPECT_EQ(base().query(QStringLiteral("SELECT FormaPago FROM PrepagosReserva WHERE NReserva = ?"), {numero})
                  .text(QStringLiteral("FormaPago")),
              QStringLiteral("TAR"));
    // There is no sale yet, so the charge is filed under the word RESERVA and the reservation's
    // number in place of a document number.
    EXPECT_FALSE(base().query(QStringLiteral("SELECT doc FROM TARJETA_VENTAS WHERE doc = ?"),
                              {QStringLiteral("RESERVA %1").arg(numero)})
                     .isEmpty());
    // The amount is held by the reservation, yet no cash has come in.
    EXPECT_EQ(CalculaModeloX(*app, caja).Entradas, antes.Entradas);

    // The X of the day, printed from the closing key, counts the card
    // prepayment as taken by card today, not as cash.
    app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
    // The receipt file is emptied so that the text searched below is from the X and not from an
    // earlier ticket.
    QFile(impresora).resize(0);
    // The key to press in the closing dialog is passed as a pointer to its member.
    esperaClaveDeCierre(&FrmMovCaja::CmdX);
    espera(QStringLiteral("FrmX"), [](QDialog &d) { static_cast<FrmX &>(d).Command1->click(); });
    pulsa(ventas().CmdCierre);
    dialogos->verifyAllShown();
    {
        QFile impreso(impresora);
        ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
        const QString x = QString::fromLatin1(impreso.readAll());
        EXPECT_TRUE(x.contains(QStringLiteral("Prepagos de reservas"))) << x.toStdString();
        // The plus signs repeat the spaces, so the column widths do not matter. The first amount
        // is what was taken and the second what was given back, still 0,00.
        static const QRegularExpression tarjeta(QStringLiteral("TARJETA +8,00 +0,00"));
        EXPECT_TRUE(x.contains(tarjeta)) << x.toStdString();
    }

    // Cancelled from the book, it goes back to the card through the
    // terminal, not out of the drawer.
    espera(QStringLiteral("frmReserva"), [&](QDialog &d) {
        auto &libro = static_cast<frmReserva &>(d);
        espera(QStringLiteral("frmReservaBuscarReserva"), [&](QDialog &b) {
            auto &busca = static_cast<frmReservaBuscarReserva &>(b);
            for (const char *letra : {"V", "E", "R"})
                for (ui::TouchButton *tecla : busca.FbTeclado)
                    if (tecla->text() == QLatin1String(letra))
                        pulsa(tecla);
            busca.cmdBuscarCliente_Click();
            // The heading and the one reservation that matches, so the row touched below can be no
            // other.
            ASSERT_EQ(busca.MesasHorarios->rowCount(), 2);
            espera(QStringLiteral("FrmMostrarReservas"), [&](QDialog &m) {
                esperaMensaje(QStringLiteral("¿Quiere acceder a esta reserva?"));
                pulsa(static_cast<FrmMostrarReservas &>(m).SonicClickUltra2);
            });
            // This touch opens the details, whose key then takes the reservation back to the book.
            busca.MesasHorarios_Click(1);
        });
        pulsa(libro.btnBuscarReserva);
        // From here the answers follow the cancellation's own order: the question, the reason
        // typed in, the request for the card, the terminal, the refund notice and the closing
        // notice.
        esperaMensaje(QStringLiteral("¿Desea cancelar la reserva?"));
        teclado(QStringLiteral("No vienen"));
        dialogos->expect(QStringLiteral("FrmMensaje"), nullptr);  // the card for the refund
        dialogos->expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
        dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
            EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Prepago devuelto con TARJETA: 8,00"));
            m.accept();
        });
        dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &m) { m.accept(); });
        // Cancels the reservation the search brought back; the refund is done before this press
        // returns.
        pulsa(libro.SonicClickUltra2);
        pulsa(libro.cmdSalir);
    });
    QTest::mouseClick(ventas().Label5, Qt::LeftButton);
    dialogos->verifyAllShown();
    // The charge and the refund, one connection for each.
    EXPECT_EQ(pasarela.conexiones(), 2);
    EXPECT_EQ(PrepagoRetenido(*app, numero), 0);
    const ModeloX despues = CalculaModeloX(*app, caja);
    // The refund went through the terminal, so it must not appear as cash paid out.
    EXPECT_EQ(despues.Salidas, antes.Salidas);
    ASSERT_FALSE(despues.Prepagos.isEmpty());
    EXPECT_EQ(despues.Prepagos.last().Codigo, QStringLiteral("TAR"));
    // The amount taken is not reduced by the refund: both stay on the card's line as 800 each.
    EXPECT_EQ(despues.Prepagos.last().Cobrado, 800);
    EXPECT_EQ(despues.Prepagos.last().Devuelto, 800);
}

// A prepaid table paid as a split bill: the prepayment screen left, the
// payment screen's split key splits the bill in two; the prepayment pays
// the parts in their order, each share once and named by its document, the
// parts' cash the rest, and the reservation ends holding nothing.
TEST_P(RecorridoReservasEnMotores, APrepaidTableIsPaidAsASplitBill)
{
    entra();
    if (HasFatalFailure())
        return;
    const QString mesa = QStringLiteral("4");
    app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
    test::HoraDeServicio(*app);
    const QString caja = app->state<AjustesCaja>().CajaDefecto;
    const ModeloX antes = CalculaModeloX(*app, caja);
    // Booked with 5,00 taken in cash and seated, as the book does.
    Reserva r;
    r.Fecha = app->clock().today();
    // The minutes are set to 0, so the reservation starts on the hour.
    r.Hora = QTime(app->clock().now().time().hour(), 0);
    r.DuracionMin = 60;
    r.NombreCliente = QStringLiteral("Familia Prieto");
    r.Mesa = mesa;
    r.Prepago = 500;
    // Must come before the seating, which finds the reservation by the number that saving leaves
    // in r.nReserva.
    ASSERT_EQ(GrabaReserva(*app, r, true, true), ResultadoGrabaReserva::Grabada);
    ASSERT_EQ(SientaReserva(*app, r.nReserva), ResultadoSentar::Sentada);

    espera(QStringLiteral("frmPlanoGrafico"),
           [&](QDialog &d) { test::TocaMesaEnPlano(static_cast<frmPlanoGrafico &>(d), mesa); });
    pulsa(ventas().CmdPlaning);
    ASSERT_EQ(app->state<EstadoVenta>().MesaActual, mesa);
    // One article and twice another give more than one line to share out.
    pulsa(ventas().panelArticulos->BtArticulo[0]);
    pulsa(ventas().panelArticulos->BtArticulo[1]);
    pulsa(ventas().panelArticulos->BtArticulo[1]);
    Centimos total = 0;
    db::Recordset lineas = DameLineasMesa(*app, mesa);
    // Each line is converted to cents before it is added, so the total is exact.
    for (lineas.moveFirst(); !lineas.eof(); lineas.moveNext())
        total += ACentimos(lineas.number(QStringLiteral("Precio")));
    // The prepayment must leave something for the payers to divide.
    ASSERT_GT(total, 500);
    espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        EXPECT_EQ(static_cast<FrmCobrar &>(d).ImportePrepagado, 500);
        // The prepayment screen is left without paying, and the split is then started from the
        // payment screen.
        espera(QStringLiteral("Frm2CobrosPrepago"), [&](QDialog &q) { pulsa(static_cast<FRm2CobrosZapper &>(q).cmdSalir); });
        esperaMensaje(QStringLiteral("¿Desea dividir la cuenta?"));
        espera(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
            static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("2"));
            k.accept();
        });
        // The payers share out what the prepayment leaves.
        espera(QStringLiteral("FrmDivFac"), [&](QDialog &f) {
            auto &division = static_cast<FrmDivFac &>(f);
            // With a table of 8,00 the payers divide 3,00.
            EXPECT_EQ(division.ImporteTot, total - std::min<Centimos>(500, total));
            pulsa(division.fpBtn1);
        });
    });
    pulsa(ventas().CmdF12);
    dialogos->verifyAllShown();

    const Reserva terminada = *LeeReserva(*app, r.nReserva);
    EXPECT_EQ(terminada.Status, kReservaFinalizada);
    // Nothing may remain held, whether the parts used it or it was paid back.
    EXPECT_EQ(PrepagoRetenido(*app, r.nReserva), 0);
    // Each share applied names a part, which records it as paid by the
    // prepayment; applied and paid back are the prepayment.
    Centimos aplicado = 0, devuelto = 0;
    // The row for taking the prepayment is left out, so the loop sees what became of it: shares
    // applied and refunds.
    db::Recordset filas = base().query(
        QStringLiteral("SELECT Tipo, Importe, Mesa FROM PrepagosReserva WHERE NReserva = ? AND Tipo <> 'COBRO'"),
        {r.nReserva});
    for (filas.moveFirst(); !filas.eof(); filas.moveNext()) {
        // This table keeps cents as whole numbers, while the sale's amounts are decimals and need
        // converting.
        const Centimos importe = filas.integer(QStringLiteral("Importe"));
        // A refund has no document to look up, so it is just added to its own sum.
        if (filas.text(QStringLiteral("Tipo")) == u"DEVOLUCION") {
            devuelto += importe;
            continue;
        }
        EXPECT_EQ(filas.text(QStringLiteral("Tipo")), QStringLiteral("APLICADO"));
        aplicado += importe;
        // For an applied share the Mesa column holds the number of the document it paid, not a
        // table.
        const db::Recordset parte = base().query(
            QStringLiteral("SELECT FormaPago1, Importe1 FROM VentasSinZeta WHERE Documento = ?"), {filas.text(QStringLiteral("Mesa"))});
        ASSERT_FALSE(parte.isEmpty());
        EXPECT_EQ(parte.text(QStringLiteral("FormaPago1")), QStringLiteral("PRE"));
        EXPECT_EQ(ACentimos(parte.number(QStringLiteral("Importe1"))), importe);
    }
    EXPECT_EQ(aplicado, std::min<Centimos>(500, total));
    // Together they must equal what was booked, so no cent is lost or used twice between the
    // parts.
    EXPECT_EQ(aplicado + devuelto, 500);
    const ModeloX despues = CalculaModeloX(*app, caja);
    // For a table of 8,00: 500 came in at the booking, nothing goes back, the cash sales add 300
    // and the cash total grows by 800.
    EXPECT_EQ(despues.Entradas - antes.Entradas, 500);
    EXPECT_EQ(despues.Salidas - antes.Salidas, devuelto);
    EXPECT_EQ(despues.VentasContado - antes.VentasContado, total - aplicado);
    EXPECT_EQ(despues.TotalesContado - antes.TotalesContado, total);
}

// A table whose reservation's prepayment a card took: the prepayment
// screen takes a note for the rest and works out the change; the ticket
// annulled from the options key gives the card its share back through the
// terminal, and the X counts it under the card, not the drawer.
TEST_P(RecorridoReservasEnMotores, ACardPrepaymentGoesBackToTheCardWhenItsTicketIsAnnulled)
{
    entra();
    if (HasFatalFailure())
        return;
    const QString mesa = QStringLiteral("4");
    app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
    test::HoraDeServicio(*app);
    const QString caja = app->state<AjustesCaja>().CajaDefecto;
    const ModeloX antes = CalculaModeloX(*app, caja);
    // Created before the booking although no charge is expected of it: the request count at the
    // end shows that it received the refund and nothing else.
    test::PasarelaFalsa pasarela(test::respuestaPasarela('A', "APROBADA"));
    auto &st = app->state<EstadoTarjeta>();
    st.DatosPeticionTarjeta[0] = QStringLiteral("127.0.0.1");
    st.DatosPeticionTarjeta[1] = QString::number(pasarela.puerto());
    st.EsperaConexionMs = st.EsperaRespuestaMs = 5000;
    st.EsperaTrasRespuestaMs = 0;
    // Booked with 8,00 taken by card and seated, as the book does.
    Reserva r;
    r.Fecha = app->clock().today();
    r.Hora = QTime(app->clock().now().time().hour(), 0);
    r.DuracionMin = 60;
    r.NombreCliente = QStringLiteral("Familia Lara");
    r.Mesa = mesa;
    r.Prepago = 800;
    // Describes a prepayment already taken by card. Saving records it without calling the
    // terminal, which the single request checked at the end confirms.
    const PrepagoTomado tomado{QStringLiteral("TAR"), 800};
    ASSERT_EQ(GrabaReserva(*app, r, true, true, nullptr, &tomado), ResultadoGrabaReserva::Grabada);
    ASSERT_EQ(SientaReserva(*app, r.nReserva), ResultadoSentar::Sentada);

    espera(QStringLiteral("frmPlanoGrafico"),
           [&](QDialog &d) { test::TocaMesaEnPlano(static_cast<frmPlanoGrafico &>(d), mesa); });
    pulsa(ventas().CmdPlaning);
    ASSERT_EQ(app->state<EstadoVenta>().MesaActual, mesa);
    Centimos total = 0;
    // Adds the same article until the table passes 8,00, at most 12 times. The total starts again
    // from 0 on each turn because all the lines are read again. At 2,50 each, three make 750 and
    // the fourth 1000, which ends the loop.
    for (int i = 0; i < 12 && total <= 800; ++i) {
        pulsa(ventas().panelArticulos->BtArticulo[0]);
        total = 0;
        db::Recordset lineas = DameLineasMesa(*app, mesa);
        for (lineas.moveFirst(); !lineas.eof(); lineas.moveNext())
            total += ACentimos(lineas.number(QStringLiteral("Precio")));
    }
    // The twelve touches may run out on a cheap article, and without a rest to pay there would be
    // no change to check.
    ASSERT_GT(total, 800);
    const Centimos resto = total - 800;
    // The next multiple of 50,00 strictly above the rest, so there is always change: a rest of 200
    // gives 5000, and a rest of exactly 5000 gives 10000.
    const Centimos entregado = (resto / 5000 + 1) * 5000;
    espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        EXPECT_EQ(static_cast<FrmCobrar &>(d).ImportePrepagado, 800);
        espera(QStringLiteral("Frm2CobrosPrepago"), [&](QDialog &q) {
            auto &dos = static_cast<FRm2CobrosZapper &>(q);
            EXPECT_EQ(ACentimos(dos.LblCobradoA->caption()), 800);
            // The rest paid with a note: the change is worked out.
            espera(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &k) {
                static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(FormateaCentimos(entregado));
                k.accept();
            });
            // This touch opens the keypad on which the note's amount is entered.
            pulsa(dos.LblCobradoB);
            // The second method still shows what is owed, not the note; the difference goes to the
            // change.
            EXPECT_EQ(ACentimos(dos.LblCobradoB->caption()), resto);
            EXPECT_EQ(ACentimos(dos.LblDevuelto->text()), entregado - resto);
            EXPECT_TRUE(dos.CmdCobrar->isVisible());
            pulsa(dos.CmdCobrar);
        });
    });
    pulsa(ventas().CmdF12);
    dialogos->verifyAllShown();
    const Reserva terminada = *LeeReserva(*app, r.nReserva);
    ASSERT_FALSE(terminada.NumeroDocumento.isEmpty());
    // Figures for a sale of 10,00: 200 remain, 5000 are handed over and the change is 4800.
    EXPECT_EQ(app->state<DatosDocumento>().CambioDocumento, entregado - resto);
    // The amount handed over includes the prepayment: 800 + 5000 = 5800, which less the change of
    // 4800 is the sale of 1000.
    EXPECT_EQ(app->state<DatosDocumento>().EntregadoDocumento, 800 + entregado);
    // Told and printed as the change of one method is.
    const QString cambio = FormateaCentimos(entregado - resto);
    EXPECT_TRUE(app->state<EstadoCierreVenta>().TextoBotonTotal.contains(QStringLiteral("Devol. ") + cambio))
        << app->state<EstadoCierreVenta>().TextoBotonTotal.toStdString();
    {
        QFile ticket(impresora);
        ASSERT_TRUE(ticket.open(QIODevice::ReadOnly));
        const QString impreso = QString::fromLatin1(ticket.readAll());
        EXPECT_TRUE(impreso.contains(QStringLiteral("Pagado     ") + AlineaDerecha(FormateaCentimos(800 + entregado), 8)))
            << impreso.toStdString();
        // The printer's code page has the accented o at 162. The file is read as Latin-1, which
        // turns that byte into the character with the same number, so it is compared by its code.
        EXPECT_TRUE(impreso.contains(QStringLiteral("Devoluci") + QChar(162) + QStringLiteral("n ") + AlineaDerecha(cambio, 8)))
            << impreso.toStdString();
    }
    const db::Recordset doc = base().query(
        QStringLiteral("SELECT FormaPago1, Importe1, FormaPago2, Importe2 FROM VentasSinZeta WHERE Documento = ?"),
        {terminada.NumeroDocumento});
    EXPECT_EQ(doc.text(QStringLiteral("FormaPago1")), QStringLiteral("PRE"));
    EXPECT_EQ(ACentimos(doc.number(QStringLiteral("Importe1"))), 800);
    // The stored amount is what was owed, without the change.
    EXPECT_EQ(ACentimos(doc.number(QStringLiteral("Importe2"))), resto);

    // Annulled whole: 8,00 back to the card through the terminal.
    app->state<ParametrosDocumentos>().AnulacionOpciones = true;
    espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).CmdAbono); });
    espera(QStringLiteral("FrmOpcionesAnulacion"),
           [](QDialog &d) { QTest::mouseClick(static_cast<FrmOpcionesAnulacion &>(d).Command1, Qt::LeftButton); });
    espera(QStringLiteral("FrmTipo"), [&](QDialog &d) { pulsa(static_cast<FrmTipo &>(d).CmdTicket); });
    espera(QStringLiteral("FrmCambiaCantidad2"), [&](QDialog &d) {
        auto &teclado = static_cast<FrmCambiaCantidad &>(d);
        // Typed without its two leading characters and its zeros, as the keypad takes it.
        teclado.txtCantidad->setText(QString::number(terminada.NumeroDocumento.mid(2).toLongLong()));
        teclado.accept();
    });
    espera(QStringLiteral("FrmVerDocumento"), [&](QDialog &d) { pulsa(static_cast<FrmVerDocumento &>(d).CmdAceptar); });
    // The message before the terminal must name the card's share, 8,00, and not the whole amount
    // of the ticket.
    dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
        EXPECT_TRUE(app->state<EstadoDialogos>().TextoMensaje.endsWith(QStringLiteral("8,00€")));
        m.accept();
    });
    dialogos->expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
    // All the annulment's dialogs, the terminal's included, are answered inside this press.
    pulsa(ventas().CmdOpciones);
    dialogos->verifyAllShown();
    EXPECT_FALSE(base().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = ?"),
                              {terminada.NumeroDocumento})
                     .isEmpty());
    // The only request received is the refund, as the booking's charge was handed over as already
    // taken.
    ASSERT_EQ(pasarela.peticiones().size(), 1u);
    EXPECT_EQ(pasarela.peticiones().at(0).at(7), 'D');
    // The refund's amount lies in the same ten digits as that of a charge.
    EXPECT_EQ(pasarela.peticiones().at(0).mid(152, 10), QByteArray("0000000800"));
    EXPECT_EQ(PrepagoRetenido(*app, r.nReserva), 0);
    const ModeloX despues = CalculaModeloX(*app, caja);
    // The card's share never passes through the drawer, so cash paid out stays as it was.
    EXPECT_EQ(despues.Salidas, antes.Salidas);
    ASSERT_FALSE(despues.Prepagos.isEmpty());
    EXPECT_EQ(despues.Prepagos.last().Codigo, QStringLiteral("TAR"));
    EXPECT_EQ(despues.Prepagos.last().Devuelto, 800);
}

// A reservation of the outside booking service whose guest paid it more
// than the table then takes: the quick cash key tells what stays with the
// reservation and stores the sale at 0,00, never below.
TEST_P(RecorridoReservasEnMotores, AnOutsidePrepaymentLargerThanTheSaleIsToldAndTheSaleStoredAtZero)
{
    entra();
    if (HasFatalFailure())
        return;
    const QString mesa = QStringLiteral("5");
    app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
    test::HoraDeServicio(*app);
    Reserva r;
    r.Fecha = app->clock().today();
    r.Hora = QTime(app->clock().now().time().hour(), 0);
    r.DuracionMin = 60;
    r.NombreCliente = QStringLiteral("Grupo web");
    r.Mesa = mesa;
    // Saved without a prepayment, so that no money of the till's own is recorded for it; the
    // amount is written to the row afterwards.
    ASSERT_EQ(GrabaReserva(*app, r, true, true), ResultadoGrabaReserva::Grabada);
    // What the service's connector writes: its key and the 50,00 the guest paid it.
    base().execute(QStringLiteral("UPDATE Reservas SET Prepago = 5000, reserva_cover = 'W-31' WHERE nReserva = ?"), {r.nReserva});
    // Seated after the update, so the table opens with the outside prepayment already on the
    // reservation.
    ASSERT_EQ(SientaReserva(*app, r.nReserva), ResultadoSentar::Sentada);

    espera(QStringLiteral("frmPlanoGrafico"),
           [&](QDialog &d) { test::TocaMesaEnPlano(static_cast<frmPlanoGrafico &>(d), mesa); });
    pulsa(ventas().CmdPlaning);
    ASSERT_EQ(app->state<EstadoVenta>().MesaActual, mesa);
    pulsa(ventas().panelArticulos->BtArticulo[0]);
    Centimos consumido = 0;
    db::Recordset lineas = DameLineasMesa(*app, mesa);
    for (lineas.moveFirst(); !lineas.eof(); lineas.moveNext())
        if (lineas.text(QStringLiteral("Codigo")) != u"0099")
            consumido += ACentimos(lineas.number(QStringLiteral("Precio")));
    ASSERT_GT(consumido, 0);
    // The case needs a sale smaller than the prepayment.
    ASSERT_LT(consumido, 5000);
    esperaMensaje(QStringLiteral("El prepago de la reserva es mayor que la cuenta: se descuenta lo consumido y quedan %1 € "
                                 "del prepago en la reserva.")
                      .arg(FormateaCentimos(5000 - consumido)));
    // The message names what stays on the reservation: with 3,00 consumed, 47,00 of the 50,00.
    pulsa(ventas().FpContado);
    dialogos->verifyAllShown();

    const db::Recordset v = base().query(QStringLiteral("SELECT Importe FROM VentasSinZeta WHERE Mesa = ?"), {mesa});
    ASSERT_EQ(v.recordCount(), 1);
    // The prepayment covers the sale entirely, so the document is stored, but at zero.
    EXPECT_EQ(ACentimos(v.number(QStringLiteral("Importe"))), 0);
    // Looks through all the stored sales, so a negative amount under another document would be
    // found too.
    EXPECT_EQ(base().query(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Importe < 0")).integer(QStringLiteral("n")), 0);
}

// A table chosen in the book and let go again by a touch on its name: the
// reservation is stored without a place or a table.
TEST_P(RecorridoReservasEnMotores, ATableChosenInTheBookIsLetGoByATouchOnItsName)
{
    entra();
    if (HasFatalFailure())
        return;
    const QString mesa = QStringLiteral("4");
    const QString lugar = app->state<CatalogoMesas>().ListaMesas.at(4).Lugar;
    app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
    test::HoraDeServicio(*app);
    espera(QStringLiteral("frmReserva"), [&](QDialog &d) {
        auto &libro = static_cast<frmReserva &>(d);
        pulsa(libro.btnNuevo);
        libro.txtNombre->setText(QStringLiteral("Pareja Ruiz"));
        libro.txtNumeroComensales->setText(QStringLiteral("2"));
        espera(QStringLiteral("frmPlanoGrafico"), [&](QDialog &p) {
            auto &plano = static_cast<frmPlanoGrafico &>(p);
            plano.eligeLugar(lugar);
            pulsa(plano.pieza(mesa));
        });
        pulsa(libro.btnBuscarMesa);
        ASSERT_EQ(libro.txtMesa->text(), mesa);
        // The name must be there first, or finding it empty after the touch would prove nothing.
        ASSERT_FALSE(libro.Label7->text().isEmpty());
        QTest::mouseClick(libro.Label7, Qt::LeftButton);
        // One touch clears both labels, so the table does not go while its place stays behind.
        EXPECT_TRUE(libro.Label7->text().isEmpty());
        EXPECT_TRUE(libro.Label8->text().isEmpty());
        dialogos->expect(QStringLiteral("FrmMensajeTiempo"), platform::ScriptedDialogs::accept());
        pulsa(libro.btnGrabar);
        pulsa(libro.cmdSalir);
    });
    QTest::mouseClick(ventas().Label5, Qt::LeftButton);
    dialogos->verifyAllShown();
    const db::Recordset r = base().query(QStringLiteral("SELECT Lugar, Mesa FROM Reservas WHERE nombre = 'Pareja Ruiz'"));
    ASSERT_EQ(r.recordCount(), 1);
    // A reservation with no table is stored with these marks, "Sin" for the place and -1 for the
    // table, and not with empty columns.
    EXPECT_EQ(r.text(QStringLiteral("Lugar")), QStringLiteral("Sin"));
    EXPECT_EQ(r.text(QStringLiteral("Mesa")), QStringLiteral("-1"));
}

// Without the graphic plan the book's table search opens the list plan;
// the table touched there is the reservation's, with its place.
TEST_P(RecorridoReservasEnMotores, WithoutTheGraphicPlanTheTableComesFromTheListPlan)
{
    entra();
    if (HasFatalFailure())
        return;
    auto &pantalla = app->state<ParametrosPantallaVentas>();
    // The setting is kept in order to be restored after the book closes, and it is changed before
    // the book opens so that its table search finds it switched off.
    const bool grafico = pantalla.PlaningGrafico;
    pantalla.PlaningGrafico = false;
    const QString mesa = QStringLiteral("4");
    const QString lugar = app->state<CatalogoMesas>().ListaMesas.at(4).Lugar;
    app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
    test::HoraDeServicio(*app);
    espera(QStringLiteral("frmReserva"), [&](QDialog &d) {
        auto &libro = static_cast<frmReserva &>(d);
        pulsa(libro.btnNuevo);
        libro.txtNombre->setText(QStringLiteral("Lista Ruiz"));
        libro.txtNumeroComensales->setText(QStringLiteral("2"));
        espera(QStringLiteral("FrmPlaning"), [&](QDialog &p) {
            auto &plano = static_cast<FrmPlaning &>(p);
            // The table is selected first, and then accepted with the plan's own key.
            plano.seleccionaMesa(mesa);
            plano.Aceptar->click();
        });
        pulsa(libro.btnBuscarMesa);
        EXPECT_EQ(libro.txtMesa->text(), mesa);
        // The list plan is just given a table, so its place has to come along with it.
        EXPECT_EQ(libro.txtLugarServicio->text(), lugar);
        EXPECT_FALSE(libro.Label7->text().isEmpty());
        dialogos->expect(QStringLiteral("FrmMensajeTiempo"), platform::ScriptedDialogs::accept());
        pulsa(libro.btnGrabar);
        pulsa(libro.cmdSalir);
    });
    QTest::mouseClick(ventas().Label5, Qt::LeftButton);
    // Put back only now, because the table search runs inside the click above and has to find the
    // graphic plan switched off.
    pantalla.PlaningGrafico = grafico;
    dialogos->verifyAllShown();
    const db::Recordset r = base().query(QStringLiteral("SELECT Lugar, Mesa FROM Reservas WHERE nombre = 'Lista Ruiz'"));
    ASSERT_EQ(r.recordCount(), 1);
    // The same two columns that hold "Sin" and -1 without a table must hold the real place and
    // table here.
    EXPECT_EQ(r.text(QStringLiteral("Lugar")), lugar);
    EXPECT_EQ(r.text(QStringLiteral("Mesa")), mesa);
}

// A parameterised test does not run until its suite is instantiated; this does so for the engines
// of the fixture.
TPV_ENGINE_TEST_SUITE(RecorridoReservasEnMotores);

} // namespace
