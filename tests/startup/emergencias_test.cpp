// The emergency copies, their age and the counters carried into a fallback.
#include "core/data_environment.h"
#include "core/mensajes.h"
#include "state/ajustes_conexion.h"
#include "startup/base_offline.h"
#include "startup/emergencias.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include "platform/schema.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace tpv {
namespace {

// Today is 5 March 2024 (TestApp's clock).
TEST(HoraConsumidaTest, UnaCopiaCaducaPasadosSieteDias)
{
    struct Caso {
        const char *nombre;     // name of the date file; empty: none
        const char *contenido;
        bool caducada;
    };
    const Caso casos[] = {
        {"Fecha.txt", "26/02/2024\r\n", true},   // 8 days before
        {"Fecha.txt", "27/02/2024\r\n", false},  // 7 days before: fresh up to today
        {"Fecha.txt", "05/03/2024", false},
        {"fecha.txt", "1/3/2024\r\n", false},    // any letter case, day first
        {"Fecha.txt", "no es una fecha\r\n", true},
        {"Fecha.txt", "", true},
        {"", "", true},
    };
    for (const Caso &c : casos) {
        test::TestApp t;
        if (*c.nombre)
            ASSERT_TRUE(t.folder().write(QStringLiteral("copia/") + QString::fromLatin1(c.nombre), c.contenido));
        else
            QDir().mkpath(t.folder().file(QStringLiteral("copia")));
        EXPECT_EQ(HoraConsumida(t.app(), t.folder().file(QStringLiteral("copia"))), c.caducada)
            << c.nombre << " " << c.contenido;
    }
}

class CopiaEmergenciasTest : public ::testing::Test
{
protected:
    void SetUp() override { t->state<AjustesConexion>().ClaveBasesDatos.clear(); }

    void creaBase(const QString &ruta)
    {
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        ASSERT_TRUE(QFile::copy(db::ConnectionString::parse(m_plantilla.connectionString()).path(), ruta));
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    }
    std::unique_ptr<db::Connection> abre(const QString &ruta)
    {
        return db::openConnection(db::ConnectionString::desktop(ruta, QString()));
    }
    int filas(const QString &ruta, const char *tabla)
    {
        return int(abre(ruta)->query(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(tabla))).integer(QStringLiteral("n")));
    }

    test::TestApp t;
    test::TestDatabase m_plantilla{db::Engine::SQLite};
};

TEST_F(CopiaEmergenciasTest, LaCopiaVaciaLasVentasYGuardaLaFecha)
{
    const QString base = t.folder().file(QStringLiteral("BASE.MDB"));
    creaBase(base);
    abre(base)->execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento) VALUES ('TA0000000000001')"));
    abre(base)->execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, Stock) VALUES ('A1', 'Caña', 12)"));
    abre(base)->execute(QStringLiteral("INSERT INTO AlmacenProductos (CodigoProducto, Stock) VALUES ('A1', 7)"));
    abre(base)->execute(QStringLiteral("INSERT INTO CuadresCaja (C500) VALUES (1)"));
    abre(base)->execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion, MesaAbierta, Norden, Impreso, Modificado) "
                                       "VALUES ('5', 'Mesa 5', 1, 'TA9', 1, 1)"));
    abre(base)->execute(QStringLiteral("INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('EME', 'VIEJO')"));

    ActualizaCopiaEmergencias(t.app(), base, t.folder().file(QStringLiteral("copia")));

    const QString copia = t.folder().file(QStringLiteral("copia/emergencias.mdb"));
    ASSERT_TRUE(QFile::exists(copia));
    EXPECT_EQ(filas(copia, "VentasSinZeta"), 0);
    EXPECT_EQ(filas(copia, "MaestroArticulos"), 1);
    EXPECT_EQ(filas(copia, "CuadresCaja"), 0);
    const auto c = abre(copia);
    EXPECT_EQ(c->query(QStringLiteral("SELECT Stock FROM MaestroArticulos")).number(QStringLiteral("Stock")), 0);
    EXPECT_EQ(c->query(QStringLiteral("SELECT Stock FROM AlmacenProductos")).number(QStringLiteral("Stock")), 0);
    const auto mesa = c->query(QStringLiteral("SELECT MesaAbierta, Norden, Impreso, Modificado FROM DefMesas"));
    EXPECT_FALSE(mesa.yes(QStringLiteral("MesaAbierta")));
    EXPECT_EQ(mesa.text(QStringLiteral("Norden")), QStringLiteral("0"));
    EXPECT_FALSE(mesa.yes(QStringLiteral("Impreso")));
    EXPECT_FALSE(mesa.yes(QStringLiteral("Modificado")));
    const auto eme = c->query(QStringLiteral("SELECT Grupo FROM Usuarios WHERE Descripcion = 'EME'"));
    ASSERT_EQ(eme.recordCount(), 1);
    EXPECT_EQ(eme.text(QStringLiteral("Grupo")), QStringLiteral("EMER"));
    EXPECT_EQ(abre(base)->query(QStringLiteral("SELECT Stock FROM MaestroArticulos")).number(QStringLiteral("Stock")), 12);
    EXPECT_EQ(filas(base, "VentasSinZeta"), 1);  // the main file keeps its sales
    EXPECT_EQ(t.folder().read(QStringLiteral("copia/Fecha.txt")).value_or(QByteArray()).trimmed(), "05/03/2024");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Dated today, the copy is fresh: a sale made since stays out of it, and
    // the pointer is the default arrow again.
    abre(base)->execute(QStringLiteral("DELETE FROM VentasSinZeta"));
    abre(base)->execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion) VALUES ('A2', 'Vermut')"));
    ActualizaCopiaEmergencias(t.app(), base, t.folder().file(QStringLiteral("copia")));
    EXPECT_EQ(filas(copia, "MaestroArticulos"), 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A damaged main file is not copied; the day log tells a first copy (no
// folder yet) from a refresh.
TEST_F(CopiaEmergenciasTest, UnaBaseDefectuosaNoSeCopia)
{
    ASSERT_TRUE(t.folder().write(QStringLiteral("BASE.MDB"), "no es una base"));
    const QString base = t.folder().file(QStringLiteral("BASE.MDB"));
    // The probe tells of the file each time.
    for (int i = 0; i < 2; ++i)
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [](QDialog &d) { d.accept(); });
    ActualizaCopiaEmergencias(t.app(), base, t.folder().file(QStringLiteral("copia")));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Base Datos defectuosa, no copio emergencias")));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(t.folder().exists(QStringLiteral("copia/emergencias.mdb")));
    ASSERT_TRUE(t.folder().write(QStringLiteral("copia/Fecha.txt"), "01/01/2024\r\n"));
    ActualizaCopiaEmergencias(t.app(), base, t.folder().file(QStringLiteral("copia")));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Base Datos defectuosa, copio emergencias")));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A copy whose sales cannot be emptied is told and dropped, on a first copy
// and on a refresh alike; no date makes it look fresh. The first call tries
// the emptying five times; after five failures in the run, a later one
// gives up at its first.
TEST_F(CopiaEmergenciasTest, UnaCopiaQueNoSePuedeVaciarSeDiceYNoQueda)
{
    const QString base = t.folder().file(QStringLiteral("BASE.MDB"));
    creaBase(base);
    abre(base)->execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento) VALUES ('TA0000000000001')"));
    abre(base)->execute(QStringLiteral("DROP TABLE Usuarios"));
    struct Caso {
        const char *fecha;  // the folder's date file before; null: no folder
        const char *aviso;
        int fallosDespues;  // failed emptyings counted in the run after the call
    };
    const Caso casos[] = {{nullptr, "Ventas no borradas: ", 5}, {"01/01/2024\r\n", "Ventas no borradas emergencias : ", 6}};
    for (const Caso &c : casos) {
        if (c.fecha) {
            ASSERT_TRUE(t.folder().write(QStringLiteral("copia/Fecha.txt"), c.fecha));
        }
        QString aviso;
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            aviso = t->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        });
        ActualizaCopiaEmergencias(t.app(), base, t.folder().file(QStringLiteral("copia")));
        t.dialogs().verifyAllShown();
        EXPECT_TRUE(aviso.startsWith(QLatin1String(c.aviso))) << aviso.toStdString();
        EXPECT_GT(aviso.size(), int(qstrlen(c.aviso)));  // the error follows
        EXPECT_FALSE(t.folder().exists(QStringLiteral("copia/emergencias.mdb")));
        EXPECT_NE(t.folder().read(QStringLiteral("copia/Fecha.txt")).value_or(QByteArray()).trimmed(), "05/03/2024");
        EXPECT_EQ(t->state<FallosVaciadoEmergencias>().Cuenta->load(), c.fallosDespues);
    }
}

TEST_F(CopiaEmergenciasTest, UnaCopiaConDatosPropiosNoSeSustituye)
{
    // the server copy, fresh, and a till's emergency file holding sales made offline
    creaBase(t.folder().file(QStringLiteral("servidor/emergencias.mdb")));
    ASSERT_TRUE(t.folder().write(QStringLiteral("servidor/Fecha.txt"), "05/03/2024\r\n"));
    const QString propia = t.folder().file(QStringLiteral("raiz/emergencias/emergencias.mdb"));
    creaBase(propia);
    abre(propia)->execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento) VALUES ('TA0000000000077')"));

    CopiaEmergencias(t.app(), t.folder().file(QStringLiteral("servidor")), t.folder().file(QStringLiteral("raiz/emergencias")));
    EXPECT_EQ(filas(propia, "VentasSinZeta"), 1);
    EXPECT_FALSE(t.folder().exists(QStringLiteral("raiz/emergencias/Fecha.txt")));

    // without sales of its own it is replaced, date file included
    abre(propia)->execute(QStringLiteral("DELETE FROM VentasSinZeta"));
    abre(propia)->execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion) VALUES ('VIEJO', 'x')"));
    CopiaEmergencias(t.app(), t.folder().file(QStringLiteral("servidor")), t.folder().file(QStringLiteral("raiz/emergencias")));
    EXPECT_EQ(filas(propia, "MaestroArticulos"), 0);
    EXPECT_TRUE(t.folder().exists(QStringLiteral("raiz/emergencias/Fecha.txt")));
}

TEST_F(CopiaEmergenciasTest, LasLineasDeCadaMesaCuentanYSeVacian)
{
    // A desktop file keeps each table's lines in a table named by its number.
    const auto conLineas = [this](const QString &ruta) {
        abre(ruta)->execute(QStringLiteral("CREATE TABLE \"5\" (nlinea INTEGER, Descripcion TEXT)"));
        abre(ruta)->execute(QStringLiteral("INSERT INTO \"5\" (nlinea, Descripcion) VALUES (1, 'Caña')"));
    };
    const QString base = t.folder().file(QStringLiteral("BASE.MDB"));
    creaBase(base);
    conLineas(base);
    ActualizaCopiaEmergencias(t.app(), base, t.folder().file(QStringLiteral("copia")));
    EXPECT_EQ(filas(t.folder().file(QStringLiteral("copia/emergencias.mdb")), "\"5\""), 0);
    EXPECT_EQ(filas(base, "\"5\""), 1);

    // A till's own emergency file holding only an open table's lines is kept.
    creaBase(t.folder().file(QStringLiteral("servidor/emergencias.mdb")));
    ASSERT_TRUE(t.folder().write(QStringLiteral("servidor/Fecha.txt"), "05/03/2024\r\n"));
    const QString propia = t.folder().file(QStringLiteral("raiz/emergencias/emergencias.mdb"));
    creaBase(propia);
    conLineas(propia);
    CopiaEmergencias(t.app(), t.folder().file(QStringLiteral("servidor")), t.folder().file(QStringLiteral("raiz/emergencias")));
    EXPECT_EQ(filas(propia, "\"5\""), 1);
    EXPECT_FALSE(t.folder().exists(QStringLiteral("raiz/emergencias/Fecha.txt")));
    // And the start finds it holding data.
    EXPECT_FALSE(EstaEnBlancoEmergencias(t.app(), propia));
}

TEST_F(CopiaEmergenciasTest, SinFechaEnElOrigenNoSeCopia)
{
    creaBase(t.folder().file(QStringLiteral("servidor/emergencias.mdb")));
    CopiaEmergencias(t.app(), t.folder().file(QStringLiteral("servidor")), t.folder().file(QStringLiteral("destino")));
    EXPECT_FALSE(t.folder().exists(QStringLiteral("destino/emergencias.mdb")));
    const QString log = QString::fromUtf8(t.folder().read(QStringLiteral("log_050324.dat")).value_or(QByteArray()));
    EXPECT_TRUE(log.contains(QStringLiteral("No se puede copiar emergencias. El servidor la esta generando")));
}

// A server copy that cannot be compacted is left as it was; the day log
// gives the error's number and description after the text (its line break
// flattened as the day log does).
TEST_F(CopiaEmergenciasTest, UnaCopiaQueNoSeCompactaQuedaComoEstaba)
{
    ASSERT_TRUE(t.folder().write(QStringLiteral("emergencias_servidor/emergencias.mdb"), "no es una base"));
    CompactaEmergencias(t.app());
    EXPECT_EQ(t.folder().read(QStringLiteral("emergencias_servidor/emergencias.mdb")).value_or(QByteArray()),
              "no es una base");
    const QString log = t.dayLog();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Error al compactar la base de datos:\\s+-?\\d+ \\S")).match(log).hasMatch())
        << log.toStdString();
}

TEST_F(CopiaEmergenciasTest, LaCopiaDeUnaBaseCifradaSigueCifrada)
{
    t->state<AjustesConexion>().ClaveBasesDatos = QStringLiteral("brevok1964");
    const QString base = t.folder().file(QStringLiteral("BASE.MDB"));
    {
        auto conn = db::openConnection(QStringLiteral("Provider=SQLite;Data Source=%1;Create=True;Password=brevok1964").arg(base));
        db::applySchema(*conn);
    }
    ActualizaCopiaEmergencias(t.app(), base, t.folder().file(QStringLiteral("copia")));
    const QString copia = t.folder().file(QStringLiteral("copia/emergencias.mdb"));
    ASSERT_TRUE(QFile::exists(copia));
    EXPECT_THROW(abre(copia)->query(QStringLiteral("SELECT * FROM VentasSinZeta")), db::DbError);
    EXPECT_NO_THROW(db::openConnection(db::ConnectionString::desktop(copia, QStringLiteral("brevok1964"))));
}

// Counters carried from one database into another only ever move forward.
class ConsolidaContadoresTest : public test::EngineTest
{
};

TEST_P(ConsolidaContadoresTest, NingunContadorRetrocede)
{
    test::TestDatabase destino(engine(), test::Schema::Empty);
    for (const db::SchemaTable &tabla : db::currentSchema())
        if (tabla.name == QLatin1String("ContadorDocumentos"))
            db::applySchema(destino.conn(), {tabla});

    db().execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TA', 10)"));
    db().execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('FA', 5)"));
    db().execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('AA', 3)"));
    db().execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('BL', 2)"));
    db().execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('XX', 7)"));
    db().execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TB', 4)"));
    db().execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TC', 6)"));
    db().execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TD', NULL)"));
    auto &d = destino.conn();
    d.execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TA', 25)"));   // ahead
    d.execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('FA', 1)"));    // behind
    d.execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('ZZ', 40)"));   // only there
    d.execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('XX', NULL)")); // unset
    d.execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('tb', 9)"));    // ahead, other case
    d.execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('tc', 2)"));    // behind, other case

    ConsolidaContadores(db(), d);
    ConsolidaContadores(db(), d);  // twice changes nothing more

    const auto rs = d.query(QStringLiteral("SELECT Codigo, Numero FROM ContadorDocumentos ORDER BY Codigo"));
    QMap<QString, qlonglong> numeros;
    for (int i = 0; i < rs.recordCount(); ++i)
        numeros.insert(rs.row(i).at(0).toString(), rs.row(i).at(1).toLongLong());
    const QMap<QString, qlonglong> esperado{{QStringLiteral("AA"), 3}, {QStringLiteral("BL"), 0},
                                            {QStringLiteral("FA"), 5}, {QStringLiteral("TA"), 25},
                                            {QStringLiteral("TD"), 0},  {QStringLiteral("XX"), 7},
                                            {QStringLiteral("ZZ"), 40}, {QStringLiteral("tb"), 9},
                                            {QStringLiteral("tc"), 6}};
    EXPECT_EQ(numeros, esperado);
}

TEST_P(ConsolidaContadoresTest, ComprobarContadorDocumentoCreaLosQueFaltan)
{
    test::TestApp t(connectionString());
    db().execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TX', 57)"));
    db().execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('z1', 8)"));
    // A till with no record of its own on a database with sales is told
    // once to start the selling tills first.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [](QDialog &d) { d.accept(); });
    ComprobarContadorDocumento(t.app());
    ComprobarContadorDocumento(t.app());
    const auto rs = db().query(QStringLiteral("SELECT Codigo, Numero FROM ContadorDocumentos ORDER BY Codigo"));
    EXPECT_EQ(rs.recordCount(), 13);
    EXPECT_EQ(db().query(QStringLiteral("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TX'")).integer(QStringLiteral("Numero")), 57);
    EXPECT_EQ(db().query(QStringLiteral("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'Z4'")).integer(QStringLiteral("Numero")), 0);
    EXPECT_EQ(db().query(QStringLiteral("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'z1'")).integer(QStringLiteral("Numero")), 8);
}

TPV_ENGINE_TEST_SUITE(ConsolidaContadoresTest);

} // namespace
} // namespace tpv
