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
#include "startup/parametros_locales.h"
#include "core/mensajes.h"
#include "core/sistema.h"
#include "startup/serie_terminal.h"
#include "state/ajustes_caja.h"

#include <QMessageBox>
#include <memory>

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
    void SetUp() override
    {
        AppTest::SetUp();
        t->state<EstadoSistema>().NombreEquipoGuardado = QStringLiteral("CAJA1");
        t->state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
    }

    db::Connection &base() { return BasePrincipal(t.app()).session(); }

    // A ticket of the till's series at the table (empty: a counter sale)
    // for the amount.
    static QString vendeEn(test::TestApp &caja, const QString &mesa, Centimos importe)
    {
        Documento d;
        d.clase = ClaseDocumento::Ticket;
        d.serie = caja->state<AjustesCaja>().SerieTerminal;
        d.caja = QStringLiteral("1");
        d.fecha = caja.app().clock().now();
        d.operador = QStringLiteral("1");
        d.mesa = mesa;
        d.ivaIncluido = true;
        d.lineas << test::LineaDocumentoDe(QStringLiteral("CAFE"), QStringLiteral("Café"), 1, importe, 10);
        d.pagos << PagoDocumento{QStringLiteral("CON"), importe};
        return GrabaDocumento(caja.app(), d).codigo;
    }
    QString vende(const QString &mesa, Centimos importe) { return vendeEn(t, mesa, importe); }

    // Another till on the same database, its own program folder.
    std::unique_ptr<test::TestApp> otraCaja(const QString &nombre, const QString &serie)
    {
        auto c = std::make_unique<test::TestApp>(connectionString());
        (*c)->state<EstadoSistema>().NombreEquipoGuardado = nombre;
        (*c)->state<AjustesCaja>().SerieTerminal = serie;
        return c;
    }

    // The start's counter step on a till; the texts of the notices it shows.
    static QStringList arrancaCaja(test::TestApp &caja, int avisos)
    {
        auto textos = std::make_shared<QStringList>();
        for (int i = 0; i < avisos; ++i)
            caja.dialogs().expect(QStringLiteral("FrmMensaje"), [&caja, textos](QDialog &d) {
                *textos << caja->state<EstadoDialogos>().TextoMensaje;
                d.accept();
            });
        ComprobarContadorDocumento(caja.app());
        return *textos;
    }

    // The table's charge question answered; whether the table is charged.
    static bool cobraMesa(test::TestApp &caja, const QString &mesa, bool si, QString *pregunta = nullptr)
    {
        caja.dialogs().expect(QStringLiteral("FrmMensaje"), [&caja, si, pregunta](QDialog &d) {
            if (pregunta)
                *pregunta = caja->state<EstadoDialogos>().TextoMensaje;
            si ? d.accept() : d.reject();
        });
        return ConfirmaCobroMesaPerdida(caja.app(), mesa);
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
        for (test::TestApp *c : otras)
            BasePrincipal(c->app()).close();
        const auto cs = db::ConnectionString::parse(connectionString());
        if (isServer()) {
            db::restorePostgresDatabase(cs, copia);
        } else {
            QFile::remove(cs.path());
            ASSERT_TRUE(QFile::copy(copia, cs.path()));
        }
        t.connectMain(connectionString());
        for (test::TestApp *c : otras)
            c->connectMain(connectionString());
    }
    std::vector<test::TestApp *> otras;  // closed and opened again by restaura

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
    EXPECT_EQ(aviso, QStringLiteral("La base de datos está atrasada: no tiene 4 documentos que las cajas emitieron después "
                                    "de ella (se ha restaurado o copiado una base más antigua).")
                         + CR + CR + QStringLiteral("TA5, caja CAJA1, mesa 3, 13,50, 05/03/2024 10:00") + CR
                         + QStringLiteral("TA6, caja CAJA1, 1,80, 05/03/2024 10:00") + CR
                         + QStringLiteral("TA7, caja CAJA1, mesa 7, 15,30, 05/03/2024 10:00") + CR
                         + QStringLiteral("TA8, caja CAJA1, mesa 2, 3,50, 05/03/2024 10:00") + CR + CR
                         + QStringLiteral("Esos tickets ya se cobraron: no vuelva a cobrar sus mesas (la caja lo advierte al "
                                          "cobrarlas). La numeración sigue después del último número emitido. Antes de "
                                          "vender, arranque cada una de las demás cajas y lea su aviso: cada caja sabe lo "
                                          "que emitió ella."));
    const QString log = t.dayLog();
    for (const char *linea : {"La base de datos está atrasada: no tiene 4 documentos",
                              "Documento emitido que falta en la base: TA5, caja CAJA1, mesa 3, 13,50",
                              "Documento emitido que falta en la base: TA6, caja CAJA1, 1,80",
                              "Documento emitido que falta en la base: TA7, caja CAJA1, mesa 7, 15,30",
                              "Documento emitido que falta en la base: TA8, caja CAJA1, mesa 2, 3,50",
                              "Contadores adelantados a lo ya emitido por esta caja: TA de 4 a 8"})
        EXPECT_TRUE(log.contains(QString::fromUtf8(linea))) << linea;

    // Only the ticket counter moved (the start also adds counters it lacks),
    // and the lost documents are written down for the other tills.
    EXPECT_EQ(test::FilasTexto(base(), QStringLiteral("SELECT Documento, Equipo, Mesa, Importe FROM DocumentosPerdidos "
                                                      "ORDER BY Documento")),
              (std::vector<QStringList>{{"TA0000000000005", "CAJA1", "3", "1350"},
                                        {"TA0000000000006", "CAJA1", "", "180"},
                                        {"TA0000000000007", "CAJA1", "7", "1530"},
                                        {"TA0000000000008", "CAJA1", "2", "350"}}));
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
    // TA3 is shown stored by the TA4 logged after it, and so is the partial
    // payment's TA2; TA4 itself may have rolled back (its line is written
    // before it is stored). The dated delivery notes and a split bill's
    // parts count alike.
    t.folder().write(QStringLiteral("log_050324.dat"), "05/03/2024 08:45:00  Guardando Division documento TB0000000000004 CON\n"
                                                       "05/03/2024 08:45:00  Guardando Division documento TB0000000000004 CON\n"
                                                       "05/03/2024 08:45:01  Guardando Division documento TB0000000000005 TAR\n"
                                                       "05/03/2024 08:50:00  Guardando Datos Fecha documento AA0000000000006\n"
                                                       "05/03/2024 08:50:01  Guardando Datos Fecha documento Terminado\n"
                                                       "05/03/2024 08:51:00  Guardando Datos Fecha documento AA0000000000007\n"
                                                       "05/03/2024 08:55:00  Guardando C.Parcial documento TA0000000000002\n"
                                                       "05/03/2024 09:00:00  Guardando documento TA0000000000003\n"
                                                       "05/03/2024 09:00:01 Proceso terminado Guardando documento \n"
                                                       "05/03/2024 09:05:00  Guardando documento TA0000000000004\n");
    t.folder().write(QStringLiteral("fcertificada/output/FA0000000000012.xml"), "<registro/>");
    t.folder().write(QStringLiteral("fcertificada/output/leeme.xml"), "<otro/>");
    const NumerosEmitidos n = LeeNumerosEmitidos(t.app());
    EXPECT_EQ(n.ultimo.value(QStringLiteral("TA")), 3);
    EXPECT_EQ(n.ultimo.value(QStringLiteral("FA")), 12);
    EXPECT_EQ(n.ultimo.value(QStringLiteral("AA")), 6);
    EXPECT_EQ(n.ultimo.value(QStringLiteral("TB")), 4);
    EXPECT_EQ(n.ultimo.size(), 4);

    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    AjustaNumeracionEmitida(t.app());
    EXPECT_TRUE(aviso.contains(QStringLiteral("TA2, caja CAJA1, importe no conocido, 05/03/2024 08:55"))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("TA3, caja CAJA1, importe no conocido, 05/03/2024 09:00"))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("FA12, caja CAJA1, importe no conocido"))) << aviso.toStdString();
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

// Two tills on one database, each selling after the backup, and a freshly
// installed third left at the default series: whichever starts first, no
// number is printed again, every till is told every ticket the database
// lacks (its till, table and amount) once, and a table such a ticket
// charged is not charged again unasked.
TEST_P(NumerosEmitidosTest, VariasCajasYUnaNuevaTrasRestaurarNadieRepiteNiCobraDosVeces)
{
    auto caja2 = otraCaja(QStringLiteral("CAJA2"), QStringLiteral("C"));
    otras = {caja2.get()};
    EXPECT_EQ(vende(QStringLiteral("1"), 250), QStringLiteral("TA0000000000001"));
    EXPECT_EQ(vendeEn(*caja2, QStringLiteral("2"), 300), QStringLiteral("TC0000000000001"));
    QTemporaryDir carpeta;
    const QString copia = carpeta.filePath(QStringLiteral("copia"));
    copiaDeSeguridad(copia);
    EXPECT_EQ(vende(QStringLiteral("8"), 1530), QStringLiteral("TA0000000000002"));
    EXPECT_EQ(vendeEn(*caja2, QStringLiteral("5"), 400), QStringLiteral("TC0000000000002"));
    restaura(copia);

    // The new till starts first: it knows nothing, says so, and does not
    // take series A, nor C, which the database shows used.
    auto caja3 = otraCaja(QStringLiteral("CAJA3"), QStringLiteral("A"));
    CreaParametrosLocales(caja3->app());
    AbreConexionLocal(caja3->app());
    const QStringList nueva = arrancaCaja(*caja3, 1);
    ASSERT_EQ(nueva.size(), 1);
    EXPECT_TRUE(nueva.at(0).startsWith(QStringLiteral("Esta caja no tiene registro de los números que emitió"))) << nueva.at(0).toStdString();
    EXPECT_TRUE(nueva.at(0).contains(QStringLiteral("arranque primero las cajas que vendían")));
    QStringList cajas;
    for (int i = 0; i < 2; ++i)
        caja3->dialogs().expect(QStringLiteral("QMessageBox"), [&cajas](QDialog &d) {
            cajas << static_cast<QMessageBox &>(d).text();
            d.accept();
        });
    QString serie = caja3->app().state<AjustesCaja>().SerieTerminal;
    CompruebaSerieTerminal(caja3->app(), QStringLiteral("CAJA3"), serie);
    EXPECT_EQ(serie, QStringLiteral("D"));
    ASSERT_EQ(cajas.size(), 2);
    EXPECT_EQ(cajas.at(1), QStringLiteral("La serie A se cambia por la serie D"));
    // Nothing known yet of table 8: the selling tills have not started.
    EXPECT_TRUE(ConfirmaCobroMesaPerdida(caja3->app(), QStringLiteral("8")));

    const QChar CR(u'\r');
    const QStringList aviso1 = arrancaCaja(t, 1);
    ASSERT_EQ(aviso1.size(), 1);
    EXPECT_TRUE(aviso1.at(0).startsWith(QStringLiteral("La base de datos está atrasada: no tiene 1 documento que las cajas "
                                                       "emitieron después de ella")));
    EXPECT_TRUE(aviso1.at(0).contains(CR + QStringLiteral("TA2, caja CAJA1, mesa 8, 15,30, 05/03/2024 10:00") + CR));
    EXPECT_TRUE(aviso1.at(0).contains(QStringLiteral("Antes de vender, arranque cada una de las demás cajas y lea su aviso")));

    // Till 2 tells its own and till 1's.
    const QStringList aviso2 = arrancaCaja(*caja2, 1);
    ASSERT_EQ(aviso2.size(), 1);
    EXPECT_TRUE(aviso2.at(0).contains(QStringLiteral("no tiene 2 documentos")));
    EXPECT_TRUE(aviso2.at(0).contains(CR + QStringLiteral("TA2, caja CAJA1, mesa 8, 15,30, 05/03/2024 10:00") + CR
                                      + QStringLiteral("TC2, caja CAJA2, mesa 5, 4,00, 05/03/2024 10:00") + CR));
    // Started again, each till tells what it has not shown yet, once.
    const QStringList otraVez3 = arrancaCaja(*caja3, 1);
    ASSERT_EQ(otraVez3.size(), 1);
    EXPECT_TRUE(otraVez3.at(0).contains(QStringLiteral("no tiene 2 documentos")));
    const QStringList otraVez1 = arrancaCaja(t, 1);
    ASSERT_EQ(otraVez1.size(), 1);
    EXPECT_TRUE(otraVez1.at(0).contains(QStringLiteral("no tiene 1 documento")));
    EXPECT_TRUE(otraVez1.at(0).contains(QStringLiteral("TC2, caja CAJA2, mesa 5, 4,00")));
    for (test::TestApp *c : {&t, caja2.get(), caja3.get()})
        EXPECT_TRUE(arrancaCaja(*c, 0).isEmpty());

    // Table 8, charged by the lost TA2, is not charged as if open: the
    // bar says no on till 3; on till 2 the customer ordered again.
    QString pregunta;
    caja3->app().clock().set(caja3->app().clock().now().addSecs(120));
    EXPECT_FALSE(cobraMesa(*caja3, QStringLiteral("8"), false, &pregunta));
    EXPECT_EQ(pregunta, QStringLiteral("La mesa 8 ya se cobró en el TA2 (caja CAJA1, 15,30, 05/03/2024 10:00), que la base "
                                       "de datos restaurada no tiene.")
                            + CR + CR + QStringLiteral("¿Cobrarla otra vez?"));
    EXPECT_TRUE(ConfirmaCobroMesaPerdida(caja3->app(), QStringLiteral("3")));
    EXPECT_TRUE(cobraMesa(*caja2, QStringLiteral("8"), true));
    EXPECT_TRUE(ConfirmaCobroMesaPerdida(t.app(), QStringLiteral("8")));

    // Every till numbers on after what any till printed.
    EXPECT_EQ(vende(QStringLiteral("8"), 100), QStringLiteral("TA0000000000003"));
    EXPECT_EQ(vendeEn(*caja2, QStringLiteral("4"), 100), QStringLiteral("TC0000000000003"));
    EXPECT_EQ(vendeEn(*caja3, QStringLiteral("4"), 100), QStringLiteral("TD0000000000001"));
}

// The whole disk lost: the database and the issued-numbers file put back
// from the copies kept elsewhere (the file copied after the database's
// copy, as the copy list does at a later shutdown). The numbers the file
// knows are not printed again and their tickets are told; without the
// file the till says it knows nothing and leaves its series.
TEST_P(NumerosEmitidosTest, DiscoPerdidoConLaCopiaDelFicheroDeEmitidos)
{
    for (int i = 0; i < 4; ++i)
        vende(QStringLiteral("1"), 250);
    QTemporaryDir carpeta;
    const QString copia = carpeta.filePath(QStringLiteral("copia"));
    copiaDeSeguridad(copia);
    EXPECT_EQ(vende(QStringLiteral("3"), 1350), QStringLiteral("TA0000000000005"));
    EXPECT_EQ(vende(QStringLiteral("6"), 200), QStringLiteral("TA0000000000006"));
    const QString fichero = t.folder().path() + QStringLiteral("/numeros_emitidos.dat");
    const QString copiaFichero = carpeta.filePath(QStringLiteral("numeros_emitidos.dat"));
    ASSERT_TRUE(QFile::copy(fichero, copiaFichero));

    // The disk lost: a new folder for the same till.
    auto nueva = otraCaja(QStringLiteral("CAJA1"), QStringLiteral("A"));
    otras = {nueva.get()};
    restaura(copia);
    ASSERT_TRUE(QFile::copy(copiaFichero, nueva->folder().path() + QStringLiteral("/numeros_emitidos.dat")));
    const QStringList aviso = arrancaCaja(*nueva, 1);
    ASSERT_EQ(aviso.size(), 1);
    EXPECT_TRUE(aviso.at(0).contains(QStringLiteral("TA5, caja CAJA1, mesa 3, 13,50")));
    EXPECT_TRUE(aviso.at(0).contains(QStringLiteral("TA6, caja CAJA1, mesa 6, 2,00")));
    EXPECT_EQ(vendeEn(*nueva, QStringLiteral("2"), 100), QStringLiteral("TA0000000000007"));

    // Without the file: told once, and the used series is left.
    auto sinFichero = otraCaja(QStringLiteral("CAJA1"), QStringLiteral("A"));
    CreaParametrosLocales(sinFichero->app());
    AbreConexionLocal(sinFichero->app());
    const QStringList sinRegistro = arrancaCaja(*sinFichero, 1);
    ASSERT_EQ(sinRegistro.size(), 1);
    EXPECT_TRUE(sinRegistro.at(0).contains(QStringLiteral("ponga en ella la copia de numeros_emitidos.dat")));
    EXPECT_TRUE(arrancaCaja(*sinFichero, 0).isEmpty());
    for (int i = 0; i < 2; ++i)
        sinFichero->dialogs().expect(QStringLiteral("QMessageBox"), [](QDialog &d) { d.accept(); });
    QString serie = QStringLiteral("A");
    CompruebaSerieTerminal(sinFichero->app(), QStringLiteral("CAJA1"), serie);
    EXPECT_EQ(serie, QStringLiteral("C"));
    EXPECT_EQ(vendeEn(*sinFichero, QStringLiteral("2"), 100), QStringLiteral("TC0000000000001"));
}

// A long file (a year of sales) is made smaller, at the start or at the
// sale that takes it past its bound, keeping the latest lines and the
// highest number of every series however old.
TEST_P(NumerosEmitidosTest, ElFicheroLargoSeReduceSinPerderElUltimoDeCadaSerie)
{
    QByteArray texto = "FA0000000000040\t\t1000\t2024-03-01T09:00:00\tP\n";
    for (int i = 1; i <= 13000; ++i)
        texto += QStringLiteral("TA%1\t3\t150\t2024-03-05T09:00:00\tP\n").arg(i, 13, 10, QLatin1Char('0')).toUtf8();
    for (const bool alVender : {false, true}) {
        SCOPED_TRACE(alVender);
        ASSERT_TRUE(t.folder().write(QStringLiteral("numeros_emitidos.dat"), texto));
        if (alVender) {
            base().execute(QStringLiteral("DELETE FROM ContadorDocumentos WHERE Codigo = 'TA'"));
            base().execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TA', 13000)"));
            EXPECT_EQ(vende(QStringLiteral("1"), 100), QStringLiteral("TA0000000013001"));
        }
        for (int vez = 0; vez < 2; ++vez) {
            const NumerosEmitidos n = LeeNumerosEmitidos(t.app());
            EXPECT_EQ(n.ultimo.value(QStringLiteral("TA")), alVender ? 13001 : 13000);
            EXPECT_EQ(n.ultimo.value(QStringLiteral("FA")), 40);
        }
        const QByteArray queda = t.folder().read(QStringLiteral("numeros_emitidos.dat")).value_or(QByteArray());
        EXPECT_LT(queda.count('\n'), 6100);
        EXPECT_TRUE(queda.startsWith("FA0000000000040\t"));
        EXPECT_TRUE(queda.contains("\nTA0000000013000\t3\t150\t2024-03-05T09:00:00\tP\n"));
    }
}

TPV_ENGINE_TEST_SUITE(NumerosEmitidosTest);

} // namespace
} // namespace tpv
