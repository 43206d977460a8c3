// Certified invoicing at start-up, on both engines: the desktop database
// never switches it on; a server database does when FCertificada says so
// from its start date on, and keeps it on afterwards; the certificate's
// expiry and the signing program decide whether the till may start.
#include "startup/arranque_certificado.h"

#include "core/error_programa.h"
#include "core/mensajes.h"
#include "fiscal/programa_firma.h"
#include "state/documento_impreso.h"
#include "state/ajustes_conexion.h"
#include "state/estado_facturacion_certificada.h"
#include "state/parametros_filas_creadas.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace tpv {
namespace {

// Each case writes rows and, where needed, a signing program to disk, runs
// ActualizaTablasTicketBai, then reads the result from the app's shared state, the tables and the
// dialogs. An expected dialog is queued before the call, because its handler runs while the
// start-up code is showing it. The cases run once per engine, and isServer() picks what is
// expected or skips the case.
class ArranqueCertificadoTest : public test::AppTest
{
protected:
    // The business's row: active from `alta`, the certificate expiring on
    // `caduca` (null when invalid).
    void fcertificada(const QDate &alta, const QDate &caduca)
    {
        // Activo is true from the start, so only the dates hold the row back. An invalid `caduca`
        // is bound as a null QVariant and the column stays NULL.
        db().execute(QStringLiteral("INSERT INTO FCertificada (Activo, Territorio, FechaAlta, FechaCaducaCertificado) "
                                    "VALUES (?, 'BIZKAIA', ?, ?)"),
                     {true, alta, caduca.isValid() ? QVariant(caduca) : QVariant()});
    }

    // A signing program that starts and keeps running.
    void programaFirma()
    {
        // QFile does not create folders, so this one has to exist before the open below.
        QDir().mkpath(t.folder().file(QStringLiteral("fcertificada")));
        // Fills RutaProgramaFirma, which the next line reads.
        LeerRutaFCertificada(t.app());
        QFile f(t->state<RutasProgramaFirma>().RutaProgramaFirma);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // With exec the sleep takes over the shell's process, so the process that was started is
        // the one that stays alive, for 30 seconds.
        f.write("#!/bin/sh\nexec sleep 30\n");
        f.close();
        // Without the owner's execute permission the system would refuse to start the script.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Queues one FrmMensaje that must carry exactly `texto`. The text is captured by copy because
    // the handler runs after this helper has returned.
    void aviso(const QString &texto)
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, texto);
            d.accept();
        });
    }

    int activos() { return int(db().query(QStringLiteral("SELECT fecha FROM ActivoCertificado")).recordCount()); }

    // Taken from the app's clock, so offsets such as addDays(29) count from the day the app holds
    // as today.
    QDate hoy() { return t->clock().today(); }
    const EstadoFacturacionCertificada &fc() { return t->state<EstadoFacturacionCertificada>(); }
};

TEST_P(ArranqueCertificadoTest, OnlyAServerDatabaseSwitchesItOnFromItsStartDate)
{
    programaFirma();
    // Starts tomorrow, so nothing may switch on yet. An expiry 400 days away is far past the 30 at
    // which notices stop, so no dialog is due.
    fcertificada(hoy().addDays(1), hoy().addDays(400));
    ActualizaTablasTicketBai(t.app());
    EXPECT_FALSE(fc().FacturacionCertificada);
    EXPECT_FALSE(t->state<DocumentoImpreso>().PreticketSinNumero);
    EXPECT_EQ(activos(), 0);

    // Start date equal to today: the first day already counts.
    db().execute(QStringLiteral("UPDATE FCertificada SET FechaAlta = ?"), {hoy()});
    if (!isServer()) {
        ActualizaTablasTicketBai(t.app());
        EXPECT_FALSE(fc().FacturacionCertificada);
        EXPECT_EQ(activos(), 0);
        return;
    }
    t.dialogs().expect(QStringLiteral("QMessageBox"), [](QDialog &d) {
        EXPECT_EQ(static_cast<QMessageBox &>(d).text(), QStringLiteral("Se inicia la facturacion certificada"));
        d.accept();
    });
    ActualizaTablasTicketBai(t.app());
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(fc().FacturacionCertificada);
    EXPECT_TRUE(fc().ConFacturacionCertificada);
    // Pre-tickets take no number while documents are chained.
    EXPECT_TRUE(t->state<DocumentoImpreso>().PreticketSinNumero);
    EXPECT_EQ(fc().TerritorioCertificado, QStringLiteral("BIZKAIA"));
    EXPECT_FALSE(t->state<AjustesConexion>().ConBaseOffline);
    EXPECT_TRUE(EstaArrancadoProgramaFirma(t.app()));
    EXPECT_TRUE(t->state<ParametrosFilasCreadas>().CajonImpCobro);
    EXPECT_EQ(activos(), 1);

    // The next start keeps it on whatever FCertificada says now.
    db().execute(QStringLiteral("UPDATE FCertificada SET Activo = ?"), {false});
    // A second app on the same database has its own state, so the flag checked below can only come
    // from what the first start stored.
    test::TestApp otra(connectionString());
    // The new app also has its own folder, and needs a signing program there to be able to start.
    otra.folder().write(QStringLiteral("fcertificada/fcertificada.exe"), "#!/bin/sh\nexec sleep 30\n");
    QFile(otra.folder().file(QStringLiteral("fcertificada/fcertificada.exe")))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ActualizaTablasTicketBai(otra.app());
    EXPECT_TRUE(otra->state<EstadoFacturacionCertificada>().FacturacionCertificada);
    // Still one row: a later start does not record the activation again.
    EXPECT_EQ(activos(), 1);
}

TEST_P(ArranqueCertificadoTest, TheCertificatesOwnExpiryDecidesTheNotices)
{
    if (!isServer())
        GTEST_SKIP() << "server only";
    programaFirma();
    // With this row in place invoicing is already on, so the message announcing its start is not
    // expected in any pass.
    db().execute(QStringLiteral("INSERT INTO ActivoCertificado (fecha) VALUES (?)"), {hoy()});
    fcertificada(hoy(), QDate());
    // Both edges of the notice: 0 days left still starts, with a warning; 29 is the last value
    // that warns and 30 is silent.
    const struct {
        int dias;  // expiry from today; 9999 none
        const char *aviso;
    } casos[] = {
        {9999, "El certificado no tiene caducidad correcta"},
        {0, "El certificado caduca en 0 días. Solicite un nuevo certificado"},
        {29, "El certificado caduca en 29 días. Solicite un nuevo certificado"},
        {30, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dias);
        // 9999 becomes NULL here; any other value becomes a date, so 29 gives today plus 29 days.
        db().execute(QStringLiteral("UPDATE FCertificada SET FechaCaducaCertificado = ?"),
                     {c.dias == 9999 ? QVariant() : QVariant(hoy().addDays(c.dias))});
        if (c.aviso)
            aviso(QString::fromUtf8(c.aviso));
        EXPECT_NO_THROW(ActualizaTablasTicketBai(t.app()));
        t.dialogs().verifyAllShown();
        EXPECT_TRUE(fc().FacturacionCertificada);
    }

    // One day past expiry is the first value that stops the till: the message is shown and
    // FinPrograma follows.
    db().execute(QStringLiteral("UPDATE FCertificada SET FechaCaducaCertificado = ?"), {hoy().addDays(-1)});
    aviso(QStringLiteral("El certificado esta caducado. No se puede iniciar el tpv"));
    EXPECT_THROW(ActualizaTablasTicketBai(t.app()), FinPrograma);
}

TEST_P(ArranqueCertificadoTest, AMissingSigningProgramEndsTheProgram)
{
    if (!isServer())
        GTEST_SKIP() << "server only";
    db().execute(QStringLiteral("INSERT INTO ActivoCertificado (fecha) VALUES (?)"), {hoy()});
    fcertificada(hoy(), hoy().addDays(400));
    // No program is written in this case; the path is read only so that the expected message can
    // quote it.
    LeerRutaFCertificada(t.app());
    aviso(QStringLiteral("No existe el programa de firmas en ") + t->state<RutasProgramaFirma>().RutaProgramaFirma
          + QStringLiteral("\rNo se puede continuar"));
    EXPECT_THROW(ActualizaTablasTicketBai(t.app()), FinPrograma);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("No hay programa de firmas")));
}

TEST_P(ArranqueCertificadoTest, AServerDatabaseGetsTheThreeTaxAuthoritiesOnce)
{
    // Flattens each row to one line of text. Splitting an address at its slashes, section 3
    // onwards drops the scheme, the empty piece and the host, leaving for example "sarrerak/alta".
    const auto organismos = [this] {
        QStringList filas;
        db::Recordset rs = db().query(QStringLiteral(
            "SELECT TipoCertificado, Territorio, Activo, UrlFacturas, UrlAnulaciones, UrlVerificacion "
            "FROM OrganismoCertificacion ORDER BY id"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            filas << rs.text(QStringLiteral("TipoCertificado")) + u' ' + rs.text(QStringLiteral("Territorio"))
                         + (rs.yes(QStringLiteral("Activo")) ? QStringLiteral(" on ") : QStringLiteral(" off "))
                         + rs.text(QStringLiteral("UrlFacturas")).section(u'/', 3) + u' '
                         + rs.text(QStringLiteral("UrlAnulaciones")).section(u'/', 3) + u' '
                         + rs.text(QStringLiteral("UrlVerificacion")).section(u'/', 3);
        return filas;
    };
    ActualizaTablasTicketBai(t.app());
    if (!isServer()) {
        EXPECT_TRUE(organismos().isEmpty());
        return;
    }
    const QStringList esperados{
        QStringLiteral("TBAI Alava off TicketBAI/v1/facturas TicketBAI/v1/anulaciones TBAI/QRTBAI"),
        QStringLiteral("TBAI Bizkaia off N3B4000M/aurkezpena N3B4000M/aurkezpena QRTBAI/"),
        QStringLiteral("TBAI Gipuzkoa off sarrerak/alta sarrerak/baja qr/"),
    };
    EXPECT_EQ(organismos(), esperados);
    // No row of the business yet: certified invoicing stays off.
    EXPECT_FALSE(fc().FacturacionCertificada);

    // Another start on the same database must leave the same three rows, neither repeated nor
    // changed.
    test::TestApp otra(connectionString());
    ActualizaTablasTicketBai(otra.app());
    EXPECT_EQ(organismos(), esperados);
}

// TEST_P only defines the cases; they run once the suite is instantiated with its engines.
TPV_ENGINE_TEST_SUITE(ArranqueCertificadoTest);

} // namespace
} // namespace tpv
