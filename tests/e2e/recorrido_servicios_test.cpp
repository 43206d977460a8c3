// A chapter of the walk through the program's own windows: on the demo bar
// the start screen's support key shows the remote-assistance screen, whose
// first support key starts the support program; then, with the
// installation's mail server configured, the manager takes a test Z and
// sends its listing by e-mail from the listing viewer: the sender screen
// hands it to a real SMTP server (TLS and login) on the loopback, to the
// address typed and to no one else; with the server down the listing is
// told to wait, counted on the sales screen, and goes once it is back. On a closed till session, the
// closed-session screen's exit key leads to the sales screen's power-off
// question, whose yes ends this computer's session through the log-off
// window. With a PDF printer set, the PDF it leaves for an e-mail goes to
// the outbox for the address asked for; the options' printer restart reads
// the printer settings of the local file again.
#include "startup/acceso_inicio.h"
#include "startup/dialogo_acceso.h"
#include "access/frm_apertura_sesion.h"
#include "rights/frm_clave.h"
#include "backoffice/listados.h"
#include "recorrido_demo.h"
#include "closing/frm_mov_caja.h"
#include "closing/frm_zeta.h"
#include "core/ajustes_maquina.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/conexiones.h"
#include "core/mensajes.h"
#include "documents/frm_opciones.h"
#include "platform/connection.h"
#include "platform/statement_registry.h"
#include "sales/frm_ventas_tactil_super.h"
#include "services/asistencia_remota.h"
#include "services/cola_correo.h"
#include "access/frm_apagar.h"
#include "services/frm_email_pdf.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresoras.h"
#include "state/email_documento.h"
#include "startup/frm_inicio.h"
#include "support/dialog_script.h"
#include "support/servidores_locales.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

class RecorridoServicios : public test::RecorridoDemo
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(smtp.error().isEmpty()) << smtp.error().toStdString();
        RecorridoDemo::SetUp();
        if (!HasFatalFailure())
            describeMensajes();
    }

    void parametro(const QString &codigo, const QString &valor)
    {
        auto &c = SesionPrincipal(*app);
        c.execute(TPV_SQL("DELETE FROM parametros WHERE codigo = ?"), {codigo});
        c.execute(TPV_SQL("INSERT INTO parametros (codigo, descripcion, valor) VALUES (?, ?, ?)"), {codigo, codigo, valor});
    }

    // A row of this till's local settings file, before or after the start.
    void parametroLocal(const QString &codigo, const QString &valor)
    {
        const QString clave = app->machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"),
                                                                QStringLiteral("ClaveBasesDatos"), QString());
        auto local = db::openConnection(
            CadenaConexionBaseDatos(carpeta.filePath(QStringLiteral("ParametrosLocales.mdb")), clave));
        local->execute(QStringLiteral("DELETE FROM ParametrosLocales WHERE Codigo = ?"), {codigo});
        local->execute(QStringLiteral("INSERT INTO ParametrosLocales (Codigo, Valor, Descripcion) VALUES (?, ?, '')"),
                       {codigo, valor});
        local->close();
    }

    test::ServidorSmtp smtp;
};

// On the desktop file and on the server.
using RecorridoServiciosEnMotores = test::EnCadaMotor<RecorridoServicios>;

TEST_P(RecorridoServiciosEnMotores, RemoteAssistanceAndAZListingMailedThroughTheMailServer)
{
    entra();

    // The start screen's support key: asked for help online, with the
    // support program in the program folder and internet reached (the local
    // mail server), the remote-assistance screen, whose first support key
    // starts the support program of the program folder.
    const QString soporte = app->folder().file(QStringLiteral("soportepalvo.exe"));
    {
        QFile f(app->folder().file(QStringLiteral("SoportePalvo2.exe")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    GuardaAjuste(*app, kSeccionInstalacion, QStringLiteral("HostInternet"),
                 QStringLiteral("127.0.0.1:") + QString::number(smtp.puerto()));
    // An important question: its keys come after the countdown.
    dialogos->expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Desea solicitar ayuda online?"));
        d.accept();
    });
    {
        QFile f(soporte);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\ntouch \"$0.run\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    espera(QStringLiteral("Form1"), [&](QDialog &d) {
        auto &asistencia = static_cast<Form1 &>(d);
        EXPECT_EQ(asistencia.windowTitle(), QStringLiteral("Asistencia remota"));
        pulsa(asistencia.Command7);
    });
    inicio->fpEmer->click();
    dialogos->verifyAllShown();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(soporte + QStringLiteral(".run")); }, 5000));

    // The installation's mail server; its password in this machine's settings.
    parametro(QStringLiteral("MAIL_SERVI"), QStringLiteral("127.0.0.1:") + QString::number(smtp.puerto()));
    parametro(QStringLiteral("MAIL_USER"), QStringLiteral("caja"));
    GuardaAjuste(*app, "Correo", QStringLiteral("Clave"), QStringLiteral("s3cr3t"));
    GuardaAjuste(*app, "Correo", QStringLiteral("Remitente"), QStringLiteral("caja@bardemo.es"));
    GuardaAjuste(*app, "Correo", QStringLiteral("FicheroCa"), smtp.certificado());
    // The internet the sender screen tries first: the local server.
    GuardaAjuste(*app, kSeccionInstalacion, QStringLiteral("HostInternet"),
                 QStringLiteral("127.0.0.1:") + QString::number(smtp.puerto()));

    zetaEnTest([&](FrmVisualizarListado &visor) {
        respondeTexto(QStringLiteral("gerencia@bardemo.es"));
        esperaMensaje(QStringLiteral("¿Enviar mensaje a gerencia@bardemo.es  ?"));
        espera(QStringLiteral("FrmEmail"), [](QDialog &) {});
        pulsa(visor.Command7);
        pulsa(visor.Command3);
    });

    // The server took one mail, over TLS with the login, for the address typed.
    const QList<QJsonObject> correos = smtp.correos();
    ASSERT_EQ(correos.size(), 1);
    const QJsonObject correo = correos.first();
    EXPECT_TRUE(correo.value(QStringLiteral("tls")).toBool());
    EXPECT_TRUE(correo.value(QStringLiteral("auth")).toBool());
    EXPECT_EQ(correo.value(QStringLiteral("to")).toVariant().toStringList(),
              QStringList{QStringLiteral("gerencia@bardemo.es")});
    EXPECT_TRUE(correo.value(QStringLiteral("data")).toString().contains(QStringLiteral("Subject: Cierre de caja")));
    EXPECT_TRUE(CorreosEnCola(*app).isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy pointer goes with the send";

    // The mail server down: the listing is not said to be sent but to wait,
    // and the sales screen counts it; back up, the queue's own timer sends
    // it once its wait is over, and the count goes.
    smtp.para();
    QString dicho;
    bool ocupadoEnAviso = true;
    zetaEnTest([&](FrmVisualizarListado &visor) {
        respondeTexto(QStringLiteral("gerencia@bardemo.es"));
        esperaMensaje(QStringLiteral("¿Enviar mensaje a gerencia@bardemo.es  ?"));
        espera(QStringLiteral("FrmEmail"), [](QDialog &) {});
        dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
            dicho = app->state<EstadoDialogos>().TextoMensaje;
            ocupadoEnAviso = QGuiApplication::overrideCursor() != nullptr;
            d.accept();
        });
        pulsa(visor.Command7);
        pulsa(visor.Command3);
    });
    dialogos->verifyAllShown();
    EXPECT_TRUE(dicho.startsWith(QStringLiteral("El email Cierre de caja queda pendiente de envío: "))) << dicho.toStdString();
    EXPECT_FALSE(ocupadoEnAviso) << "the notice shows the default arrow";
    ventas().MuestraEstadoLinea();
    EXPECT_TRUE(ventas().Label8->text().contains(QStringLiteral("1 email pendiente"))) << ventas().Label8->text().toStdString();
    ASSERT_TRUE(smtp.reanuda()) << smtp.error().toStdString();
    app->clock().advance(2 * 60 * 1000);
    for (int i = 0; i < 2; ++i)
        ventas().Timer1_Timer();
    EXPECT_EQ(smtp.correos().size(), 2);
    EXPECT_TRUE(CorreosEnCola(*app).isEmpty());
    EXPECT_FALSE(ventas().Label8->text().contains(QStringLiteral("pendiente")));
}

// "Yes" to the power-off from the closed session goes through the power-off
// steps: the power-off screen with its backup; cancelled there, the till
// comes back to the closed session and the connections stay open.
TEST_P(RecorridoServiciosEnMotores, YesToThePowerOffFromAClosedSessionShowsThePowerOffScreen)
{
    entra();
    auto &v = ventas();
    // The till's session was closed meanwhile (by another till's closing).
    SesionPrincipal(*app).execute(QStringLiteral("UPDATE EstadoSesion SET Estado = ? WHERE ncaja = ?"),
                                  {false, app->state<AjustesCaja>().CajaDefecto});
    energia.clear();
    espera(QStringLiteral("FrmMovCaja"), [](QDialog &d) { d.reject(); });
    espera(QStringLiteral("FrmAperturaSesion"), [](QDialog &d) { static_cast<FrmAperturaSesion &>(d).salir(); });
    // The screen's own question comes first (the script answers in the
    // order the screens come): not the power-off, the program left.
    dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Desea cerrar el programa?"));
        ScriptedDialogs::clickButton(QStringLiteral("Command2"))(d);
    });
    esperaMensaje(QStringLiteral("¿Desea Apagar el equipo?"));
    bool conCopia = false;
    espera(QStringLiteral("FrmApagar"), [&](QDialog &d) {
        conCopia = !static_cast<FrmApagar &>(d).NoCopia;
        d.reject();
    });
    // Back at the closed session, whose exit key is pressed once more and
    // the program left to the desktop.
    espera(QStringLiteral("FrmAperturaSesion"), [](QDialog &d) { static_cast<FrmAperturaSesion &>(d).salir(); });
    dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command2")));
    esperaMensaje(QStringLiteral("¿Desea Apagar el equipo?"), QStringLiteral("Command2"));
    espera(QStringLiteral("FrmAperturaSesion"), [](QDialog &d) {
        auto &sesion = static_cast<FrmAperturaSesion &>(d);
        sesion.txtCantidad->setText(QStringLiteral("1"));
        sesion.AceptarAperturaSesion();
    });
    QPointer<FrmVentasTactilSuper> pantalla(&v);
    pulsa(v.CmdCierre);
    dialogos->verifyAllShown();
    EXPECT_TRUE(conCopia);
    EXPECT_EQ(energia, QStringList{QStringLiteral("salir")});
    EXPECT_TRUE(!pantalla || !pantalla->isVisible());
}

// "No" to the power-off from the closed session leaves the program to the
// desktop, once a code whose group holds SALIR_WIN2 is given: a code of no
// operator is refused and asked again.
TEST_P(RecorridoServiciosEnMotores, NoToThePowerOffFromAClosedSessionLeavesToTheDesktopWithAnAdministratorsCode)
{
    entra();
    auto &v = ventas();
    SesionPrincipal(*app).execute(QStringLiteral("UPDATE EstadoSesion SET Estado = ? WHERE ncaja = ?"),
                                  {false, app->state<AjustesCaja>().CajaDefecto});
    energia.clear();
    espera(QStringLiteral("FrmMovCaja"), [](QDialog &d) { d.reject(); });
    espera(QStringLiteral("FrmAperturaSesion"), [](QDialog &d) { static_cast<FrmAperturaSesion &>(d).salir(); });
    dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command2")));
    esperaMensaje(QStringLiteral("¿Desea Apagar el equipo?"), QStringLiteral("Command2"));
    const auto codigo = [this](const QString &clave) {
        espera(QStringLiteral("FrmAperturaSesion"), [this, clave](QDialog &d) {
            EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje,
                      QStringLiteral("Introduzca clave de Administrador o usuario Avanzado para salir a Windows"));
            auto &sesion = static_cast<FrmAperturaSesion &>(d);
            sesion.txtCantidad->setText(clave);
            sesion.AceptarAperturaSesion();
        });
    };
    codigo(QStringLiteral("987654"));
    esperaMensaje(QStringLiteral("No tiene privilegios para salir de la aplicación"));
    codigo(QStringLiteral("1"));
    QPointer<FrmVentasTactilSuper> pantalla(&v);
    pulsa(v.CmdCierre);
    dialogos->verifyAllShown();
    EXPECT_EQ(energia, QStringList{QStringLiteral("salir")});
    EXPECT_TRUE(!pantalla || !pantalla->isVisible());
    // The till's database connections were closed one by one on the way out.
    auto &de = app->state<DataEnvironment>();
    for (DataConnection *c : {&de.Connection1(), &de.Connection2(), &de.Connection3(), &de.Connection4()})
        EXPECT_FALSE(c->isOpen());
}

TEST_P(RecorridoServiciosEnMotores, ThePdfPrintersMailGoesToTheOutboxAndThePrinterRestartReadsTheLocalSettings)
{
    parametroLocal(QStringLiteral("FACTURASNUMERO_EMAIL"), QStringLiteral("1"));
    parametroLocal(QStringLiteral("IMPRESORAFACTURA_PDF"), QStringLiteral("PDF"));
    const QString pdfemail = carpeta.filePath(QStringLiteral("pdfemail"));
    QDir().mkpath(pdfemail);
    QFile viejo(pdfemail + QStringLiteral("/viejo.pdf"));
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.close();
    entra();

    // The sales screen opened the hand-over, which left no old PDF behind.
    Frm_EmailPdf *entrega = VentanaEmailPdf(*app);
    ASSERT_TRUE(entrega);
    EXPECT_FALSE(QFile::exists(viejo.fileName()));
    // The payment's e-mail key asked for an address and the PDF printer
    // left the invoice: within a turn it is in the outbox for that address.
    app->state<EmailDocumento>().EmailCliente = QStringLiteral("cliente@bardemo.es");
    QFile factura(pdfemail + QStringLiteral("/Factura.pdf"));
    ASSERT_TRUE(factura.open(QIODevice::WriteOnly));
    factura.write("%PDF-1.4");
    factura.close();
    QString carpetaEmail = app->state<AjustesCaja>().CarpetaEmail;
    carpetaEmail.replace(u'\\', u'/');
    const auto enBuzon = [&] {
        return QDir(carpetaEmail).entryList({QStringLiteral("cliente@bardemo.es#*{Factura.pdf")}, QDir::Files);
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return !enBuzon().isEmpty(); }, 12000));
    EXPECT_FALSE(QFile::exists(factura.fileName()));
    EXPECT_TRUE(app->state<EmailDocumento>().EmailCliente.isEmpty());

    // The ticket printer's width changed in the local settings: the
    // options' printer restart takes it while the till runs.
    parametroLocal(QStringLiteral("PUERTOTICKET_W"), QStringLiteral("48"));
    espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
        auto &opciones = static_cast<FrmOpciones &>(d);
        pulsa(opciones.SonicClickUltra1);
        pulsa(opciones.cmdCancelar);
    });
    pulsa(ventas().CmdOpciones);
    dialogos->verifyAllShown();
    EXPECT_EQ(app->state<AjustesImpresoras>().AnchoTicket, QStringLiteral("48"));
}

TPV_ENGINE_TEST_SUITE(RecorridoServiciosEnMotores);

} // namespace
} // namespace tpv
