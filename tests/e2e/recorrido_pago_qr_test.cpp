// A chapter of the end-to-end walk: payments that arrive from outside the
// till. LUIS puts a tapa on the bar, prints its pre-ticket and the
// customer pays it by QR: the QR payment program's result file (a stand-in
// written here) reaches the intake, which closes the bar's ticket as paid
// by QR and prints the payment's receipt. Then a cash ticket handed to the
// card terminal gets the terminal's approval, which the card monitor picks
// up and records.
#include "startup/acceso_inicio.h"
#include "startup/dialogo_acceso.h"
#include "caja_demo.h"
#include "recorrido_demo.h"
#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "core/sistema.h"
#include "sales/frm_cajon_zapper_auto.h"
#include "payment/intercambio_tarjeta.h"
#include "payment/tarjetas_tratadas.h"
#include "sales/frm_control_tarjeta_auto.h"
#include "sales/frm_ventas_tactil_super.h"
#include "startup/frm_inicio.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresoras.h"
#include "core/venta_abierta.h"
#include "support/dialog_script.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"
#include "../payment/pasarela_falsa.h"

#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

class RecorridoPagoQr : public test::RecorridoConImpresora
{
protected:
    void tapa() { tecleaEnBarra(QStringLiteral("0303")); }
};

// On the desktop file and on the server.
using RecorridoPagoQrEnMotores = test::EnCadaMotor<RecorridoPagoQr>;

// A till whose settings say it takes no QR payments (CON_IMPRIME_QR "N")
// starts its sales screen without the QR payment intake.
TEST_P(RecorridoPagoQrEnMotores, ATillThatTakesNoQrPaymentsStartsWithoutTheQrIntake)
{
    claveLocal("CON_IMPRIME_QR", QStringLiteral("N"));
    entra(QStringLiteral("2"));
    ASSERT_NO_THROW(ventas());
    EXPECT_FALSE(IntakeZapper(*app));
}

TEST_P(RecorridoPagoQrEnMotores, AQrPaymentClosesTheBarTicketAndTheCardMonitorPicksUpAnApproval)
{
    QString mesa, codigo, total, ticket;
    const std::vector<Paso> pasos = {
        {"la entrada de LUIS con su código",
         [&] {
             // The QR payment intake runs from the start-up, before anybody
             // logs in.
             bool antesDeEntrar = false;
             entra(QStringLiteral("2"), [&] { antesDeEntrar = IntakeZapper(*app) != nullptr; });
             EXPECT_TRUE(antesDeEntrar);
             ASSERT_TRUE(IntakeZapper(*app));
             EXPECT_TRUE(QDir(carpeta.filePath(QStringLiteral("Qr/Result"))).exists());
         }},
        {"una tapa en la barra y su preticket",
         [&] {
             app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
             mesa = app->state<EstadoVenta>().MesaActual;
             tapa();
             pulsa(ventas().CmdF1);
             const db::Recordset fila =
                 base().query(QStringLiteral("SELECT Norden FROM DefMesas WHERE nMesa = ?"), {mesa});
             codigo = fila.text(QStringLiteral("Norden")).trimmed();
             ASSERT_GE(codigo.size(), 3) << codigo.toStdString();
             db::Recordset lineas = DameLineasMesa(*app, mesa);
             double suma = 0;
             for (lineas.moveFirst(); !lineas.eof(); lineas.moveNext())
                 suma += lineas.number(QStringLiteral("Precio"));
             total = QString::number(suma, 'f', 2);
         }},
        {"el cliente paga por QR y la barra se cierra como venta QR",
         [&] {
             QStringList c(20, QString());
             c[0] = QStringLiteral("EUR");
             c[1] = QStringLiteral("Marta");
             c[3] = total;
             c[4] = codigo;
             c[6] = total;
             c[9] = QStringLiteral("R1");
             c[11] = QStringLiteral("Barra");
             c[18] = QStringLiteral("ZP-1");
             QFile f(carpeta.filePath(QStringLiteral("Qr/Result/pago1.dat")));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(c.join(u'#').toUtf8() + "\r\n");
             f.close();
             const qsizetype antes = leido(impresora).size();
             IntakeZapper(*app)->Timer1_Timer();
             const db::Recordset doc = base().query(
                 QStringLiteral("SELECT FormaPago, Importe FROM VentasSinZeta WHERE Documento = ?"), {codigo});
             ASSERT_EQ(doc.recordCount(), 1);
             EXPECT_EQ(doc.text(QStringLiteral("FormaPago")).trimmed(), QStringLiteral("ZAP"));
             EXPECT_DOUBLE_EQ(doc.number(QStringLiteral("Importe")), total.toDouble());
             EXPECT_TRUE(DameLineasMesa(*app, mesa).isEmpty());
             // The sales screen shows the bar emptied.
             EXPECT_LE(app->state<EstadoVenta>().LineasTicket.size(), 1);
             EXPECT_TRUE(leido(impresora).mid(antes).contains("Pago recibido por zapper"));
             EXPECT_TRUE(QFile::exists(carpeta.filePath(QStringLiteral("seg_Zapper/pago1.dat"))));
         }},
        {"un ticket entregado al datáfono y su aprobación recogida por el monitor",
         [&] {
             app->state<AjustesDispositivos>().TarjetaRuta = carpeta.filePath(QStringLiteral("tarjetas"));
             app->state<AjustesDispositivos>().TarjetaRutaResult = carpeta.filePath(QStringLiteral("tarjetas/result"));
             MuestraMonitorTarjetas(*app);
             ASSERT_TRUE(MonitorTarjetas(*app));
             tapa();
             pulsa(ventas().FpContado);
             const db::Recordset rs = base().query(
                 QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE FormaPago = 'CON' ORDER BY Documento DESC"));
             ASSERT_FALSE(rs.isEmpty());
             ticket = rs.text(QStringLiteral("Documento"));
             AnotaTarjetaTratada(*app, ticket);
             QStringList peticion(10, QString());
             peticion[2] = QStringLiteral("V");
             peticion[4] = QStringLiteral("2560");
             peticion[5] = ticket;
             peticion[6] = QStringLiteral("QRT47");
             const QString nombre = u'V' + ticket + QStringLiteral(".OK");
             ASSERT_TRUE(QDir().mkpath(carpeta.filePath(QStringLiteral("tarjetas/result"))));
             QFile f(carpeta.filePath(QStringLiteral("tarjetas/result/") + nombre));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(CortaRespuestaTarjeta(test::respuestaPasarela('A', "APROBADA")).join(u'#').toLatin1() + "\r\n"
                     + peticion.join(u'#').toLatin1() + "\r\n");
             f.close();
             MonitorTarjetas(*app)->Timer1_Timer();
             EXPECT_FALSE(QFile::exists(f.fileName()));
             EXPECT_TRUE(QFile::exists(carpeta.filePath(QStringLiteral("seg_tarjetas/") + nombre)));
             EXPECT_EQ(base().query(QStringLiteral("SELECT doc FROM TARJETA_VENTAS WHERE doc = ?"), {ticket}).recordCount(),
                       1);
             EXPECT_TRUE(MonitorTarjetas(*app)->Timer1->isActive());
         }},
    };
    recorre(pasos);
}

TPV_ENGINE_TEST_SUITE(RecorridoPagoQrEnMotores);

} // namespace
} // namespace tpv
