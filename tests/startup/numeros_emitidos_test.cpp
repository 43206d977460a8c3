// A database older than the till's work (restored from a backup): the
// numbers the till printed after the backup are never printed again, and
// the start tells which documents the database lacks.
#include "core/numeros_emitidos.h"

#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/documento.h"
#include "platform/database_backup.h"
#include "platform/connection.h"
#include "startup/base_offline.h"
#include "core/mensajes.h"

#include "support/filas_texto.h"
#include "support/imprime_qstring.h"
#include "support/lineas_prueba.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tpv {
namespace {

class NumerosEmitidosTest : public test::AppTest
{
protected:
    db::Connection &base() { return BasePrincipal(t.app()).session(); }

    // A ticket of series A at the table (empty: a counter sale) for the amount.
    QString vende(const QString &mesa, Centimos importe)
    {
        Documento d;
        d.clase = ClaseDocumento::Ticket;
        d.serie = QStringLiteral("A");
        d.caja = QStringLiteral("1");
        d.fecha = t.app().clock().now();
        d.operador = QStringLiteral("1");
        d.mesa = mesa;
        d.ivaIncluido = true;
        d.lineas << test::LineaDocumentoDe(QStringLiteral("CAFE"), QStringLiteral("Café"), 1, importe, 10);
        d.pagos << PagoDocumento{QStringLiteral("CON"), importe};
        return GrabaDocumento(t.app(), d).codigo;
    }

    // The program's own backups: pg_dump's archive, SQLite's online copy.
    void copiaDeSeguridad(const QString &copia)
    {
        const auto cs = db::ConnectionString::parse(connectionString());
        if (isServer())
            db::dumpPostgresDatabase(cs, copia);
        else
            db::backupSqliteFile(cs.path(), QString(), copia);
    }
    // Put back with the till stopped, as the guide says; the till then
    // opens the database again.
    void restaura(const QString &copia)
    {
        BasePrincipal(t.app()).close();
        const auto cs = db::ConnectionString::parse(connectionString());
        if (isServer()) {
            db::restorePostgresDatabase(cs, copia);
        } else {
            QFile::remove(cs.path());
            ASSERT_TRUE(QFile::copy(copia, cs.path()));
        }
        t.connectMain(connectionString());
    }

    std::vector<QStringList> todo()
    {
        std::vector<QStringList> filas;
        for (const char *sql : {"SELECT Documento, Mesa, Importe FROM VentasSinZeta ORDER BY Documento",
                                "SELECT Documento, CodigoArticulo, Numerico FROM LineasVentasSinZeta ORDER BY Documento",
                                "SELECT NDocumento, FormaCobro, ImporteCobrado FROM Cobros ORDER BY NDocumento",
                                "SELECT Codigo, Numero FROM ContadorDocumentos ORDER BY Codigo"})
            for (QStringList &f : test::FilasTexto(base(), QString::fromLatin1(sql)))
                filas.push_back(std::move(f));
        return filas;
    }
};

TEST_P(NumerosEmitidosTest, UnaBaseRestauradaSigueTrasLoImpresoYDiceLosTicketsQueLeFaltan)
{
    for (const QString &mesa : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5")})
        vende(mesa, 250);
    QTemporaryDir carpeta;
    const QString copia = carpeta.filePath(QStringLiteral("copia"));
    copiaDeSeguridad(copia);
    // Four more, printed after the backup.
    EXPECT_EQ(vende(QStringLiteral("3"), 1350), QStringLiteral("TA0000000000005"));
    vende(QString(), 180);
    vende(QStringLiteral("7"), 1530);
    EXPECT_EQ(vende(QStringLiteral("2"), 350), QStringLiteral("TA0000000000008"));

    restaura(copia);
    const std::vector<QStringList> antes = todo();
    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    ComprobarContadorDocumento(t.app());

    const QChar CR(u'\r');
    EXPECT_EQ(aviso, QStringLiteral("La base de datos está atrasada: no tiene 4 documentos que esta caja emitió después "
                                    "de ella (se ha restaurado o copiado una base más antigua).")
                         + CR + CR + QStringLiteral("TA5, mesa 3, 13,50, 05/03/2024 10:00") + CR
                         + QStringLiteral("TA6, 1,80, 05/03/2024 10:00") + CR
                         + QStringLiteral("TA7, mesa 7, 15,30, 05/03/2024 10:00") + CR
                         + QStringLiteral("TA8, mesa 2, 3,50, 05/03/2024 10:00") + CR + CR
                         + QStringLiteral("Esos tickets ya se cobraron: no vuelva a cobrar sus mesas. La numeración "
                                          "sigue después del último número emitido."));
    const QString log = t.dayLog();
    for (const char *linea : {"La base de datos está atrasada: no tiene 4 documentos",
                              "Documento emitido que falta en la base: TA5, mesa 3, 13,50",
                              "Documento emitido que falta en la base: TA6, 1,80",
                              "Documento emitido que falta en la base: TA7, mesa 7, 15,30",
                              "Documento emitido que falta en la base: TA8, mesa 2, 3,50",
                              "Contadores adelantados a lo ya emitido por esta caja: TA de 4 a 8"})
        EXPECT_TRUE(log.contains(QString::fromUtf8(linea))) << linea;

    // Only the ticket counter moved (the start also adds counters it lacks).
    std::vector<QStringList> esperado;
    for (QStringList f : antes)
        if (f.value(0) == u"TA")
            esperado.push_back({QStringLiteral("TA"), QStringLiteral("8")});
        else
            esperado.push_back(std::move(f));
    std::vector<QStringList> despues;
    for (QStringList &f : todo())
        if (std::find(antes.cbegin(), antes.cend(), f) != antes.cend() || f.value(0) == u"TA")
            despues.push_back(std::move(f));
    EXPECT_EQ(despues, esperado);

    EXPECT_EQ(vende(QStringLiteral("3"), 150), QStringLiteral("TA0000000000009"));
    // Told once: the next start finds the counter past it (no screen expected).
    ComprobarContadorDocumento(t.app());
}

// Without the till's own file the day log and the signed records still
// keep the numbers: the counter goes past them, the documents are named.
TEST_P(NumerosEmitidosTest, SinElFicheroDeLaCajaBastanElRegistroDelDiaYLosRegistrosFirmados)
{
    t.folder().write(QStringLiteral("log_050324.dat"), "05/03/2024 09:00:00  Guardando documento TA0000000000003\n"
                                                       "05/03/2024 09:00:01 Proceso terminado Guardando documento \n");
    t.folder().write(QStringLiteral("fcertificada/output/FA0000000000012.xml"), "<registro/>");
    t.folder().write(QStringLiteral("fcertificada/output/leeme.xml"), "<otro/>");
    const NumerosEmitidos n = LeeNumerosEmitidos(t.app());
    EXPECT_EQ(n.ultimo.value(QStringLiteral("TA")), 3);
    EXPECT_EQ(n.ultimo.value(QStringLiteral("FA")), 12);
    EXPECT_EQ(n.ultimo.size(), 2);

    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    AjustaNumeracionEmitida(t.app());
    EXPECT_TRUE(aviso.contains(QStringLiteral("TA3, importe no conocido, 05/03/2024 09:00"))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("FA12, importe no conocido"))) << aviso.toStdString();
    EXPECT_EQ(vende(QStringLiteral("1"), 100), QStringLiteral("TA0000000000004"));
}

// A sale whose transaction rolls back issued nothing: it is not told as
// missing and its number is the next one.
TEST_P(NumerosEmitidosTest, UnaVentaDeshechaNoCuentaComoEmitida)
{
    vende(QStringLiteral("1"), 100);
    t.app().clock().set(t.app().clock().now().addSecs(60));
    {
        db::Transaction tx(base());
        EXPECT_EQ(vende(QStringLiteral("2"), 200), QStringLiteral("TA0000000000002"));
    }
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Guardando documento TA0000000000002")));
    AjustaNumeracionEmitida(t.app());  // no screen expected
    EXPECT_EQ(LeeNumerosEmitidos(t.app()).ultimo.value(QStringLiteral("TA")), 1);
    EXPECT_EQ(vende(QStringLiteral("2"), 200), QStringLiteral("TA0000000000002"));
}

// A long file is made smaller at the start, keeping the highest number of
// every series however old.
TEST_P(NumerosEmitidosTest, ElFicheroLargoSeReduceSinPerderElUltimoDeCadaSerie)
{
    QByteArray texto = "FA0000000000040\t\t1000\t2024-03-01T09:00:00\tP\n";
    for (int i = 1; i <= 4100; ++i)
        texto += QStringLiteral("TA%1\t3\t150\t2024-03-05T09:00:00\tP\n").arg(i, 13, 10, QLatin1Char('0')).toUtf8();
    ASSERT_TRUE(t.folder().write(QStringLiteral("numeros_emitidos.dat"), texto));
    for (int vez = 0; vez < 2; ++vez) {
        const NumerosEmitidos n = LeeNumerosEmitidos(t.app());
        EXPECT_EQ(n.ultimo.value(QStringLiteral("TA")), 4100);
        EXPECT_EQ(n.ultimo.value(QStringLiteral("FA")), 40);
    }
    const QByteArray queda = t.folder().read(QStringLiteral("numeros_emitidos.dat")).value_or(QByteArray());
    EXPECT_LT(queda.count('\n'), 2000);
    EXPECT_TRUE(queda.startsWith("FA0000000000040\t"));
}

TPV_ENGINE_TEST_SUITE(NumerosEmitidosTest);

} // namespace
} // namespace tpv
