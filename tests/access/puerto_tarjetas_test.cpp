/*
 * Drives the card reader end to end: bytes are written at the device end of a pseudo terminal, and
 * the tests check where the read lands, be it a ticket line, the attendance screen, a keypad or a
 * card box. The terminal's path must be mapped to COM3 before AbrePuertoTarjetas is called,
 * because the opening looks the port up in the machine settings. The quiet time that ends a read
 * is kept in the PuertoPulsera state, not with the card port. Dialog tests register their callback
 * first and then show the dialog; the callback sends the read while that dialog is in front and
 * must see it closed, or show() would not return.
 */
#include "access/frm_clave2.h"
#include "access/frm_control_presencia.h"
#include "customers/frm_busca_codigo_bono.h"
#include "customers/frm_clientes2.h"
#include "sales/puerto_tarjetas.h"
#include "access/puerto_pulsera.h"
#include "core/operadores.h"
#include "core/articulos.h"
#include "core/mensajes.h"
#include "platform/device_ports.h"
#include "platform/wait.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/horarios_tarifa.h"
#include "state/ajustes_dispositivos.h"
#include "support/pseudo_terminal.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDialog>
#include <QLineEdit>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The reader on COM3, which the machine settings map to `dispositivo`.
void lectorEn(tpv::test::TestApp &t, const QString &dispositivo)
{
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(tpv::platform::kPortsSection),
                                     QStringLiteral("COM3"), dispositivo);
    // The setting holds only what follows "COM", so "3" selects the COM3 entry saved above.
    t->state<tpv::AjustesDispositivos>().PuertoScaner = QStringLiteral("3");
}

class LectorTarjetasScreen : public tpv::test::AppTest
{
protected:
    // Entry 0 of LineasTicket is not a ticket line: a list of size 3 holds two lines, at 1 and 2,
    // and the next one added lands at 3.
    int lineas() { return int(t->state<tpv::EstadoVenta>().LineasTicket.size()) - 1; }
};

TEST_P(LectorTarjetasScreen, AReadBarcodeBecomesALineWhileTheSalesScreenIsActive)
{
    tpv::test::PseudoTerminal lector;
    ASSERT_TRUE(lector.isValid());
    auto &h = t->state<tpv::EstadoHorariosTarifa>();
    h.reinicia();
    h.tramo(1, 2, 1) = {QTime(0, 0), QTime(0, 0), 1};  // Tuesday, all day
    // TE carries the reader's own message as its barcode on purpose: if that message were ever
    // looked up, a TE line would appear and the counts below would fail. LARGO's barcode is
    // exactly 30 characters, the length at which a longer read is cut.
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, PVP1, TipoArticulo, CodigoBarras) "
                                "VALUES ('CAFE', 'Cafe', 1.2, 'X', '8410000000017'), "
                                "('TE', 'Te', 1.5, 'X', '21088817C01'), "
                                "('LARGO', 'Largo', 2, 'X', '123456789012345678901234567890')"));
    // Lines are stored with the open table; the server insert reads the
    // article types from the in-memory articles.
    t->state<tpv::EstadoVenta>().PonMesaActual(QStringLiteral("1"));
    // Has to follow the INSERT, which goes straight to the database; loaded earlier, the in-memory
    // articles would lack these three.
    tpv::RecargaArticulos(t.app());
    lectorEn(t, lector.slavePath());
    QWidget ventas;
    // A bare widget with this object name passes for the sales screen, so the real one need not be
    // built.
    ventas.setObjectName(QStringLiteral("FrmVentasTactilSuper"));

    tpv::AbrePuertoTarjetas(t.app());
    ASSERT_TRUE(t->state<tpv::PuertoTarjetas>().MSTarjetas->isOpen());
    const int espera = 150;
    t->state<tpv::PuertoPulsera>().TiempoRespScaner = espera;

    // Read while the sales screen is not shown: dropped, and the next read
    // starts afresh.
    ASSERT_TRUE(lector.writeFromDevice("  8410000000017\r\n"));
    // Nothing is expected to happen, so there is no condition to wait for; 600 ms is four times
    // the quiet time, enough for a read to have been handled.
    tpv::platform::sleepKeepingAlive(4 * espera);
    EXPECT_EQ(lineas(), 0);
    EXPECT_TRUE(t->state<tpv::PuertoTarjetas>().BufferTarjetas.isEmpty());

    ventas.show();
    // With the screen now visible, a read that had been kept back instead of dropped would show up
    // in this pause.
    tpv::platform::sleepKeepingAlive(4 * espera);
    EXPECT_EQ(lineas(), 0) << "a read dropped came back";

    // What the reader sends, one read after another: the lines each read adds.
    struct Caso {
        const char *enviado;
        // Article codes of the new lines, in order; empty when the read must add none.
        QStringList codigos;
    };
    const Caso casos[] = {
        {"  8410000000017\r\n", {QStringLiteral("CAFE")}},
        // The reader's own "21088817C01" + CR is no read, before or after a
        // code in the same chunk; a read without a line end is taken once the
        // reader goes quiet.
        {"21088817C01\rCAFE", {QStringLiteral("CAFE")}},
        {"21088817C01\r8410000000017\r", {QStringLiteral("CAFE")}},
        {"CAFE\r21088817C01\r", {QStringLiteral("CAFE")}},
        {"21088817C01\r", {}},
        // Two codes read inside one wait are two reads.
        {"CAFE\r\nCAFE\r\n", {QStringLiteral("CAFE"), QStringLiteral("CAFE")}},
        // Only the first 30 characters of a longer read are looked up.
        {"12345678901234567890123456789012345\r", {QStringLiteral("LARGO")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.enviado);
        // The ticket is not emptied between cases, so each one counts from the lines already
        // there.
        const int antes = lineas();
        ASSERT_TRUE(lector.writeFromDevice(c.enviado));
        tpv::platform::waitUntil([&] { return lineas() == antes + c.codigos.size(); }, 3000, 20);
        // The wait above ends as soon as the count matches, which for an empty list is at once.
        // This pause gives a surplus line time to appear before the count is asserted.
        tpv::platform::sleepKeepingAlive(4 * espera);
        // Stops here on a mismatch, since the loop below indexes the new lines and would run past
        // the end if one were missing.
        ASSERT_EQ(lineas(), antes + c.codigos.size());
        for (qsizetype i = 0; i < c.codigos.size(); ++i)
            EXPECT_EQ(t->state<tpv::EstadoVenta>().LineasTicket.at(antes + 1 + i).Codigo, c.codigos.at(i));
    }

    // A read is whole once the reader has been quiet for the wait, not before.
    t->state<tpv::PuertoPulsera>().TiempoRespScaner = 1500;
    const int antes = lineas();
    ASSERT_TRUE(lector.writeFromDevice("CAFE\r"));
    // 400 ms is well inside the 1500 ms now set, so the line must still be absent although the
    // carriage return has arrived. The port stays open throughout, so the new wait applies without
    // reopening it.
    tpv::platform::sleepKeepingAlive(400);
    EXPECT_EQ(lineas(), antes);
    EXPECT_EQ(tpv::platform::waitUntil([&] { return lineas() == antes + 1; }, 4000, 20), tpv::platform::WaitResult::Done);
    // Closed while the pseudo terminal and the widget, both locals of this test, still exist.
    tpv::CierraPuertoTarjetas(t.app());
}

TPV_ENGINE_TEST_SUITE(LectorTarjetasScreen);

TEST(LectorTarjetas, ACardReadGoesToTheAttendanceScreenInFront)
{
    tpv::test::PseudoTerminal lector;
    ASSERT_TRUE(lector.isValid());
    tpv::test::TestApp t;
    auto &operadores = t->state<tpv::EstadoOperadores>().ListaOperadores;
    // LUIS sits at index 2; entries 0 and 1 stay blank.
    operadores.resize(3);
    operadores[2].Codigo = QStringLiteral("2");
    operadores[2].Nombre = QStringLiteral("LUIS");
    operadores[2].CodigoBarras = QStringLiteral("1002");
    lectorEn(t, lector.slavePath());
    tpv::AbrePuertoTarjetas(t.app());
    ASSERT_TRUE(t->state<tpv::PuertoTarjetas>().MSTarjetas->isOpen());
    QString identificado;
    t.dialogs().expect(QStringLiteral("FrmControlPresencia"), [&](QDialog &d) {
        auto &presencia = static_cast<tpv::FrmControlPresencia &>(d);
        EXPECT_TRUE(lector.writeFromDevice("1002\r\n"));
        // The read carries the barcode 1002, while the screen reports the operator's code, "2".
        tpv::platform::waitUntil([&] { return presencia.operadorIdentificado() == u"2"; }, 3000, 20);
        identificado = presencia.LblNombre->text();
        d.reject();
    });
    tpv::FrmControlPresencia presencia(t.app());
    t->dialogs().show(presencia);
    EXPECT_EQ(identificado, QStringLiteral("LUIS"));
    tpv::CierraPuertoTarjetas(t.app());
}

TEST(LectorTarjetas, ACardReadClosesTheOperatorCodeKeypadInFront)
{
    tpv::test::PseudoTerminal lector;
    ASSERT_TRUE(lector.isValid());
    tpv::test::TestApp t;
    lectorEn(t, lector.slavePath());
    tpv::AbrePuertoTarjetas(t.app());
    ASSERT_TRUE(t->state<tpv::PuertoTarjetas>().MSTarjetas->isOpen());
    // Shared dialog state rather than an argument, so it is set before the keypad is built.
    t->state<tpv::EstadoDialogos>().TextoMensaje = QStringLiteral("Código de Operador:");
    t.dialogs().expect(QStringLiteral("FrmClave2"), [&](QDialog &d) {
        // The keypad takes the number the read starts with.
        EXPECT_TRUE(lector.writeFromDevice("001003\r\n"));
        tpv::platform::waitUntil([&] { return !d.isVisible(); }, 3000, 20);
        // Reached only if the read did not close the keypad; rejecting it lets show() return and
        // the test fail instead of hanging.
        if (d.isVisible())
            d.reject();
    });
    tpv::FrmClave2 clave(t.app());
    t->dialogs().show(clave);
    // "001003" comes back as "1003": the leading zeros are lost because the read is taken as a
    // number.
    EXPECT_EQ(clave.Resultado(), QStringLiteral("1003"));
    tpv::CierraPuertoTarjetas(t.app());
}

// Each screen's card box takes as much of a read as it holds: the voucher
// code its first 50 characters, the customer search the whole read.
TEST(LectorTarjetas, EachCardBoxTakesItsShareOfTheRead)
{
    // 60 characters, longer than the 50 of the voucher box, so that its cut can be seen.
    const QByteArray lectura = QByteArray("ABCDEFGHIJ").repeated(6);
    struct Caso {
        QString pantalla;
        int largo;
    };
    const Caso casos[] = {{QStringLiteral("FrmBuscaCodigoBono"), 50}, {QStringLiteral("FrmClientes2"), 60}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pantalla.toStdString());
        tpv::test::PseudoTerminal lector;
        ASSERT_TRUE(lector.isValid());
        tpv::test::TestApp t;
        lectorEn(t, lector.slavePath());
        tpv::AbrePuertoTarjetas(t.app());
        ASSERT_TRUE(t->state<tpv::PuertoTarjetas>().MSTarjetas->isOpen());
        QString recibido;
        t.dialogs().expect(c.pantalla, [&](QDialog &d) {
            auto *caja = d.findChild<QLineEdit *>(c.pantalla == u"FrmClientes2" ? QStringLiteral("TxtBuscar")
                                                                                 : QStringLiteral("Text1"));
            EXPECT_TRUE(lector.writeFromDevice(lectura + "\r"));
            // Any text ends the wait, so the comparison below also relies on the box being filled
            // in one go, not letter by letter.
            tpv::platform::waitUntil([&] { return !caja->text().isEmpty(); }, 3000, 20);
            recibido = caja->text();
            d.reject();
        });
        if (c.pantalla == u"FrmClientes2") {
            tpv::FrmClientes2 clientes(t.app());
            t->dialogs().show(clientes);
        } else {
            tpv::FrmBuscaCodigoBono bono(t.app());
            t->dialogs().show(bono);
        }
        EXPECT_EQ(recibido, QString::fromLatin1(lectura.left(c.largo)));
        tpv::CierraPuertoTarjetas(t.app());
    }
}

TEST(LectorTarjetas, APortThatCannotBeOpenedIsTold)
{
    tpv::test::TestApp t;
    lectorEn(t, QStringLiteral("/dev/no-existe-lector"));
    QString texto;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        // Copied while the notice is up, as TextoMensaje is shared by the dialogs.
        texto = t->state<tpv::EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    tpv::AbrePuertoTarjetas(t.app());
    // The notice names what failed.
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Fallo con el scaner. "))) << texto.toStdString();
    // Longer than the fixed prefix means that some text about the failure follows it.
    EXPECT_GT(texto.size(), QStringLiteral("Fallo con el scaner. ").size()) << texto.toStdString();
    // After a failed opening TimerTarjetas2 is left unset.
    EXPECT_FALSE(t->state<tpv::PuertoTarjetas>().TimerTarjetas2);
}

} // namespace
