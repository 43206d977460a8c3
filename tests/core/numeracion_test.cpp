#include "core/base_principal.h"
#include "core/mensajes.h"
#include "support/imprime_qstring.h"
#include "core/numeracion.h"
#include "state/estado_facturacion_certificada.h"
#include "core/numeracion_documentos.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "support/sesion_contada.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDialog>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <thread>

// Readable failure messages.

namespace {

using tpv::App;
using tpv::db::DbError;

// One till on the test database: its own application object and session.
// Waits for the numbering lock are counted instead of shown, and may let
// another till act at a chosen moment.
struct Caja {
    tpv::test::TestApp t;
    int esperas = 0;
    std::function<void(int)> alEsperar;

    App &app() { return t.app(); }

    QStringList diario()
    {
        const auto bytes = t.folder().read(QStringLiteral("log_050324.dat"));
        return bytes ? QString::fromUtf8(*bytes).split(u'\n', Qt::SkipEmptyParts) : QStringList();
    }

    QStringList diarioQueEmpieza(const QString &inicio)
    {
        QStringList out;
        for (const QString &linea : diario()) {
            const qsizetype at = linea.indexOf(inicio);
            if (at >= 0)
                out << linea.mid(at);
        }
        return out;
    }
};

class NumeracionTest : public tpv::test::EngineTest
{
protected:
    // enHilo: a till taking numbers on a thread of its own beside others.
    // It waits for the desktop file as long as the others' commits take,
    // so a loaded machine's slow disk is not taken for a numbering fault.
    std::unique_ptr<Caja> abreCaja(const QString &numero, bool enHilo = false)
    {
        auto caja = std::make_unique<Caja>();
        caja->t.connectMain(enHilo && !isServer() ? connectionString() + QStringLiteral(";Busy Timeout=60000")
                                                  : connectionString());
        auto &ajustes = caja->t->state<tpv::AjustesCaja>();
        ajustes.CajaDefecto = numero;
        ajustes.SerieTerminal = QStringLiteral("A");
        Caja *p = caja.get();
        caja->t->state<tpv::EstadoNumeracion>().EsperaBloqueo = [p](App &) {
            ++p->esperas;
            if (p->alEsperar)
                p->alEsperar(p->esperas);
        };
        return caja;
    }

    // Under certified invoicing the issue order follows the chain: numbers
    // are taken under the shared lock.
    static void enCadena(Caja &caja)
    {
        caja.t->state<tpv::EstadoFacturacionCertificada>().FacturacionCertificada = true;
    }

    // -1 when the counter is missing.
    qlonglong contador(const QString &codigo)
    {
        const auto rs = db().query(QStringLiteral("SELECT Numero FROM ContadorDocumentos WHERE Codigo = ?"), {codigo});
        return rs.isEmpty() ? -1 : rs.integer(QStringLiteral("Numero"));
    }

    void ponContador(const QString &codigo, qlonglong numero)
    {
        db().execute(QStringLiteral("DELETE FROM ContadorDocumentos WHERE Codigo = ?"), {codigo});
        db().execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES (?, ?)"), {codigo, numero});
    }

    void documentoEmitido(const QString &documento)
    {
        db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Caja) VALUES (?, 'T', 'A', '1')"),
                     {documento});
    }
};

TEST_P(NumeracionTest, NextNumberHoldsTheLockUntilItIsStored)
{
    auto caja = abreCaja(QStringLiteral("3"));
    enCadena(*caja);
    const QString n = tpv::DameSiguienteNumeroDocumento(caja->app(), QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_EQ(n, QStringLiteral("1"));  // lock row and counter created on the way
    EXPECT_EQ(contador(QStringLiteral("BL")), 3);
    EXPECT_EQ(contador(QStringLiteral("TA")), 1);  // taken: no other till gets it

    tpv::GrabaSiguienteCodigo(caja->app(), n, QStringLiteral("TA"));
    EXPECT_EQ(contador(QStringLiteral("BL")), 0);
    EXPECT_EQ(contador(QStringLiteral("TA")), 1);

    ponContador(QStringLiteral("FA"), 41);
    EXPECT_EQ(tpv::DameSiguienteNumeroDocumento(caja->app(), QStringLiteral("A"), QStringLiteral("0")), QStringLiteral("42"));
    tpv::GrabaSiguienteCodigo(caja->app(), QStringLiteral("42"), QStringLiteral("FA"));
    EXPECT_EQ(caja->esperas, 0);
}

TEST(NumeracionDocumentos, KindCodesAndTypeLetters)
{
    const std::pair<const char *, const char *> letras[] = {
        {"0", "F"}, {"F", "F"}, {"1", "T"}, {"t", "T"}, {"2", "A"}, {"3", "P"},
        {"4", "P"}, {"P", "P"}, {"5", "X"}, {"X", "X"}, {"9", "T"}, {"", "T"},
    };
    for (const auto &[tipo, letra] : letras)
        EXPECT_EQ(tpv::LetraTipoDocumento(QLatin1String(tipo)), QLatin1String(letra)) << tipo;
    EXPECT_EQ(tpv::CodigoTipoDocumento(QStringLiteral("F")), QStringLiteral("0"));
    EXPECT_EQ(tpv::CodigoTipoDocumento(QStringLiteral("T")), QStringLiteral("1"));
    EXPECT_EQ(tpv::CodigoTipoDocumento(QStringLiteral("A")), QStringLiteral("2"));
    EXPECT_EQ(tpv::CodigoTipoDocumento(QStringLiteral("X")), QStringLiteral("5"));
    EXPECT_EQ(tpv::CodigoTipoDocumento(QStringLiteral("P")), QString());
    EXPECT_EQ(tpv::ComponeNumeroDocumento(QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("123")),
              QStringLiteral("TA0000000000123"));
}

struct CasoBloqueo {
    const char *nombre;
    // What the holder (till 7) does at the n-th wait of till 3; nothing: it stopped.
    std::function<void(tpv::db::Connection &, int)> titular;
    int esperas;
};

class BloqueoNumeracionTest : public NumeracionTest
{
};

TEST_P(BloqueoNumeracionTest, HeldLockIsWaitedForAndNeverTakenOver)
{
    const CasoBloqueo casos[] = {
        {"freed at the second wait",
         [](tpv::db::Connection &c, int n) {
             if (n == 2)
                 c.execute(QStringLiteral("UPDATE ContadorDocumentos SET Numero = 0 WHERE Codigo = 'BL'"));
         },
         2},
        {"held on: the operator keeps waiting until it is freed",
         [](tpv::db::Connection &c, int n) {
             if (n == tpv::kLecturasBloqueoAtascado + 2)
                 c.execute(QStringLiteral("UPDATE ContadorDocumentos SET Numero = 0 WHERE Codigo = 'BL'"));
         },
         tpv::kLecturasBloqueoAtascado + 2},
        {"passed to another till at the third wait, then freed",
         [](tpv::db::Connection &c, int n) {
             if (n == 3)
                 c.execute(QStringLiteral("UPDATE ContadorDocumentos SET Numero = 8 WHERE Codigo = 'BL'"));
             if (n == 5)
                 c.execute(QStringLiteral("UPDATE ContadorDocumentos SET Numero = 0 WHERE Codigo = 'BL'"));
         },
         5},
    };
    for (const CasoBloqueo &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ponContador(QStringLiteral("BL"), 7);
        ponContador(QStringLiteral("TA"), 10);
        auto caja = abreCaja(QStringLiteral("3"));
        enCadena(*caja);
        if (caso.esperas > tpv::kLecturasBloqueoAtascado)
            caja->t.dialogs().expect(QStringLiteral("FrmMensaje"),
                                     tpv::platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
        caja->alEsperar = [&](int n) {
            EXPECT_NE(contador(QStringLiteral("BL")), 3) << "taken while held";
            if (caso.titular)
                caso.titular(db(), n);
        };
        EXPECT_EQ(tpv::DameSiguienteNumeroDocumento(caja->app(), QStringLiteral("A"), QStringLiteral("T")),
                  QStringLiteral("11"));
        EXPECT_EQ(caja->esperas, caso.esperas);
        EXPECT_EQ(contador(QStringLiteral("BL")), 3);
    }
}

TEST_P(BloqueoNumeracionTest, AStoppedHolderIsNeverTakenOverAndPassesWhenItComesBack)
{
    auto lenta = abreCaja(QStringLiteral("1"));
    auto otra = abreCaja(QStringLiteral("2"));
    enCadena(*lenta);
    enCadena(*otra);
    ponContador(QStringLiteral("TA"), 20);

    // Till 1 takes a number and stops before storing it; till 2 waits, and
    // its operator gives up: no number, and the lock stays with till 1.
    const QString primero = tpv::DameSiguienteNumeroDocumento(lenta->app(), QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_EQ(primero, QStringLiteral("21"));
    otra->t.dialogs().expect(QStringLiteral("FrmMensaje"),
                             tpv::platform::ScriptedDialogs::clickButton(QStringLiteral("Command2")));
    EXPECT_THROW(tpv::DameSiguienteNumeroDocumento(otra->app(), QStringLiteral("A"), QStringLiteral("1")),
                 tpv::NumeracionBloqueada);
    EXPECT_EQ(otra->esperas, tpv::kLecturasBloqueoAtascado);
    EXPECT_EQ(contador(QStringLiteral("BL")), 1);
    EXPECT_EQ(contador(QStringLiteral("TA")), 21);

    // Till 1, back, holds its own lock: it passes at once.
    EXPECT_EQ(tpv::DameSiguienteNumeroDocumento(lenta->app(), QStringLiteral("A"), QStringLiteral("1")), QStringLiteral("22"));
    EXPECT_EQ(lenta->esperas, 0);
    tpv::GrabaSiguienteCodigo(lenta->app(), QStringLiteral("22"), QStringLiteral("TA"));
    EXPECT_EQ(contador(QStringLiteral("BL")), 0);
    EXPECT_EQ(tpv::DameSiguienteNumeroDocumento(otra->app(), QStringLiteral("A"), QStringLiteral("1")), QStringLiteral("23"));
}

TEST_P(BloqueoNumeracionTest, TwoTillsRacingForNumbersNeverShareOne)
{
    constexpr int kPorCaja = 15;
    ponContador(QStringLiteral("TA"), 0);
    std::unique_ptr<Caja> cajas[] = {abreCaja(QStringLiteral("1"), true), abreCaja(QStringLiteral("2"), true)};
    std::vector<QString> tomados[2];
    std::vector<std::thread> hilos;
    for (int i = 0; i < 2; ++i) {
        Caja *caja = cajas[i].get();
        enCadena(*caja);
        // Off the screen thread: a short sleep instead of the timed notice.
        caja->t->state<tpv::EstadoNumeracion>().EsperaBloqueo = [](App &) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        // No operator off the screen thread: it keeps waiting.
        caja->t->state<tpv::EstadoNumeracion>().SigueEsperandoBloqueo = [](App &, qlonglong) { return true; };
        hilos.emplace_back([caja, &tomados, i] {
            for (int k = 0; k < kPorCaja; ++k) {
                const QString n = tpv::DameSiguienteNumeroDocumento(caja->app(), QStringLiteral("A"), QStringLiteral("1"));
                tomados[i].push_back(n);
                tpv::GrabaSiguienteCodigo(caja->app(), n, QStringLiteral("TA"));
            }
        });
    }
    for (auto &h : hilos)
        h.join();

    std::set<int> todos;
    for (const auto &lista : tomados)
        for (const QString &n : lista)
            EXPECT_TRUE(todos.insert(n.toInt()).second) << "number " << n.toStdString() << " taken twice";
    ASSERT_EQ(todos.size(), size_t(2 * kPorCaja));
    EXPECT_EQ(*todos.begin(), 1);
    EXPECT_EQ(*todos.rbegin(), 2 * kPorCaja);
    EXPECT_EQ(contador(QStringLiteral("TA")), 2 * kPorCaja);
    EXPECT_EQ(contador(QStringLiteral("BL")), 0);
}

// The counter alone, without the lock (as after a takeover): each advance
// is one atomic step, so two tills hammering it never read the same value.
TEST_P(BloqueoNumeracionTest, CounterAdvanceIsAtomicEvenWithoutTheLock)
{
    // Each desktop advance is a committed transaction of its own: fewer there.
    const int kPorCaja = isServer() ? 60 : 20;
    std::unique_ptr<Caja> cajas[] = {abreCaja(QStringLiteral("1"), true), abreCaja(QStringLiteral("2"), true)};
    std::vector<qlonglong> tomados[2];
    std::vector<std::thread> hilos;
    for (int i = 0; i < 2; ++i)
        hilos.emplace_back([caja = cajas[i].get(), &tomados, i, kPorCaja] {
            for (int k = 0; k < kPorCaja; ++k)
                tomados[i].push_back(tpv::AvanzaContadorDocumentos(caja->app(), QStringLiteral("FA")));
        });
    for (auto &h : hilos)
        h.join();
    std::set<qlonglong> todos;
    for (const auto &lista : tomados)
        todos.insert(lista.begin(), lista.end());
    EXPECT_EQ(todos.size(), size_t(2 * kPorCaja));
    EXPECT_EQ(contador(QStringLiteral("FA")), 2 * kPorCaja);
}

TEST_P(NumeracionTest, CertifiedInvoicingSkipsNumbersAlreadyIssued)
{
    auto caja = abreCaja(QStringLiteral("1"));
    documentoEmitido(QStringLiteral("TA0000000000124"));
    documentoEmitido(QStringLiteral("TA0000000000125"));

    ponContador(QStringLiteral("TA"), 123);
    EXPECT_EQ(tpv::DameSiguienteNumeroDocumento(caja->app(), QStringLiteral("A"), QStringLiteral("1")), QStringLiteral("124"));
    tpv::GrabaSiguienteCodigo(caja->app(), QStringLiteral("124"), QStringLiteral("TA"));

    caja->t->state<tpv::EstadoFacturacionCertificada>().FacturacionCertificada = true;
    ponContador(QStringLiteral("TA"), 123);
    EXPECT_EQ(tpv::DameSiguienteNumeroDocumento(caja->app(), QStringLiteral("A"), QStringLiteral("1")), QStringLiteral("126"));
    EXPECT_EQ(contador(QStringLiteral("TA")), 126);
    EXPECT_EQ(caja->diarioQueEmpieza(QStringLiteral("Colision temporal")),
              (QStringList{QStringLiteral("Colision temporal TA125"), QStringLiteral("Colision temporal TA126")}));
}

TEST_P(NumeracionTest, LostConnectionIsReopenedAndOtherFailuresReachTheCaller)
{
    auto caja = abreCaja(QStringLiteral("1"));
    auto &entorno = caja->t->state<tpv::DataEnvironment>();
    entorno.Connection1().close();
    EXPECT_EQ(tpv::DameSiguienteNumeroDocumento(caja->app(), QStringLiteral("A"), QStringLiteral("1")), QStringLiteral("1"));
    EXPECT_TRUE(caja->diario().join(u'\n').contains(QStringLiteral("error obtener documento")));
    tpv::GrabaSiguienteCodigo(caja->app(), QStringLiteral("1"), QStringLiteral("TA"));

    // The lock row cannot be made: each attempt is shown, then the caller gets the error.
    enCadena(*caja);
    db().execute(QStringLiteral("DELETE FROM ContadorDocumentos WHERE Codigo = 'BL'"));
    entorno.commands().setText(QStringLiteral("CreaBloqueo"), QStringLiteral("INSERT INTO TablaInexistente VALUES (1)"));
    QStringList mostrados;
    for (int i = 0; i < 3; ++i)
        caja->t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            mostrados << caja->t->state<tpv::EstadoDialogos>().TextoMensaje;
            d.accept();
        });
    EXPECT_THROW(tpv::DameSiguienteNumeroDocumento(caja->app(), QStringLiteral("A"), QStringLiteral("1")), DbError);
    ASSERT_EQ(mostrados.size(), 3);
    EXPECT_TRUE(mostrados.first().startsWith(QStringLiteral("Error al asignar nº de Factura \r"))) << mostrados.first().toStdString();
    EXPECT_EQ(contador(QStringLiteral("TA")), 1);
}

TEST_P(NumeracionTest, StoredNumberNeverLowersACounterAndFreesOnlyThisTillsLock)
{
    auto caja = abreCaja(QStringLiteral("3"));
    ponContador(QStringLiteral("TA"), 7);
    ponContador(QStringLiteral("BL"), 3);
    tpv::GrabaSiguienteCodigo(caja->app(), QStringLiteral("5"), QStringLiteral("TA"));
    EXPECT_EQ(contador(QStringLiteral("TA")), 7);
    EXPECT_EQ(contador(QStringLiteral("BL")), 0);

    ponContador(QStringLiteral("BL"), 5);  // another till's
    tpv::GrabaSiguienteCodigo(caja->app(), 9, QStringLiteral("TA"));
    EXPECT_EQ(contador(QStringLiteral("TA")), 9);
    EXPECT_EQ(contador(QStringLiteral("BL")), 5);
}

TEST_P(NumeracionTest, FailedStoreIsLoggedAndKeepsTheLock)
{
    auto caja = abreCaja(QStringLiteral("3"));
    ponContador(QStringLiteral("TA"), 7);
    ponContador(QStringLiteral("BL"), 3);
    tpv::GrabaSiguienteCodigo(caja->app(), QStringLiteral("siete"), QStringLiteral("TA"));
    EXPECT_EQ(contador(QStringLiteral("TA")), 7);
    EXPECT_EQ(contador(QStringLiteral("BL")), 3);
    ASSERT_FALSE(caja->diario().isEmpty());
    EXPECT_TRUE(caja->diario().last().endsWith(QStringLiteral("GrabaSiguienteCodigo")));
}

TEST_P(NumeracionTest, FailedMirrorSwitchesMirroringOffAndTheStoreGoesOn)
{
    auto caja = abreCaja(QStringLiteral("3"));
    auto &ajustes = caja->t->state<tpv::AjustesConexion>();
    ajustes.ContadoresOfflineActivos = true;  // Connection7 is not open
    ponContador(QStringLiteral("BL"), 3);
    tpv::GrabaSiguienteCodigo(caja->app(), QStringLiteral("4"), QStringLiteral("TA"));
    EXPECT_FALSE(ajustes.ContadoresOfflineActivos);
    EXPECT_TRUE(caja->diario().join(u'\n').contains(QStringLiteral("Error al grabar codigo en emergencias")));
    EXPECT_EQ(contador(QStringLiteral("BL")), 0);
}

TEST_P(NumeracionTest, CountersOfTheTillAndOfThePlacesAreCreatedOnceAndKept)
{
    auto caja = abreCaja(QStringLiteral("12"));
    caja->t->state<tpv::AjustesCaja>().SerieTerminal = QStringLiteral("B");
    ponContador(QStringLiteral("TB"), 5);
    tpv::CreaContadoresCaja(caja->app());
    tpv::CreaContadoresCaja(caja->app());
    for (const char *codigo : {"FB", "AB", "Z12", "X12"})
        EXPECT_EQ(contador(QLatin1String(codigo)), 0) << codigo;
    EXPECT_EQ(contador(QStringLiteral("TB")), 5);
    const auto cajas = db().query(QStringLiteral("SELECT DescripcionCaja FROM Cajas WHERE ncaja = '12'"));
    ASSERT_EQ(cajas.recordCount(), 1);
    EXPECT_EQ(cajas.text(QStringLiteral("DescripcionCaja")), QStringLiteral("TPV12"));

    db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre, Serie) VALUES ('TER', 'Terraza', 'C')"));
    db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre, Serie) VALUES ('BAR', 'Barra', NULL)"));
    tpv::CreaContadoresSeriesLugares(caja->app());
    for (const char *codigo : {"TC", "FC", "AC"})
        EXPECT_EQ(contador(QLatin1String(codigo)), 0) << codigo;
    EXPECT_EQ(contador(QStringLiteral("TB")), 5);
}

// A till of two characters on an older database whose counter codes hold
// two: the key is widened (the desktop file never refuses the width) and
// every counter of the till is created without a notice.
TEST_P(NumeracionTest, ACounterCodeTooLongForAnOlderKeyWidensItAndIsCreated)
{
    db().executeScript(QStringLiteral("DROP TABLE ContadorDocumentos; "
                                      "CREATE TABLE ContadorDocumentos (Codigo varchar(2) PRIMARY KEY, Numero integer)"));
    auto caja = abreCaja(QStringLiteral("12"));
    tpv::CreaContadoresCaja(caja->app());
    caja->t.dialogs().verifyAllShown();
    for (const char *codigo : {"TA", "FA", "AA", "Z12", "X12"})
        EXPECT_EQ(contador(QLatin1String(codigo)), 0) << codigo;
}

// A counter the database refuses is told as an important notice and the
// next one is still made; a till row it refuses, in the system's box.
TEST_P(NumeracionTest, ARefusedCounterOrTillRowIsToldAndTheOthersAreStillMade)
{
    // The desktop file's insert-or-ignore passes over a check: a trigger
    // refuses there.
    if (isServer())
        db().executeScript(QStringLiteral(
            "ALTER TABLE ContadorDocumentos ADD CONSTRAINT sin_z12 CHECK (Codigo <> 'Z12'); "
            "ALTER TABLE Cajas ADD CONSTRAINT sin_caja12 CHECK (ncaja <> '12')"));
    else {
        db().execute(QStringLiteral("CREATE TRIGGER sin_z12 BEFORE INSERT ON ContadorDocumentos WHEN NEW.Codigo = 'Z12' "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        db().execute(QStringLiteral("CREATE TRIGGER sin_caja12 BEFORE INSERT ON Cajas WHEN NEW.ncaja = '12' "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    auto caja = abreCaja(QStringLiteral("12"));
    QStringList avisos;
    bool importante = false;
    caja->t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        avisos << caja->t->state<tpv::EstadoDialogos>().TextoMensaje;
        importante = caja->t->state<tpv::EstadoFrmMensaje>().EsImportante;
        d.accept();
    });
    caja->t.dialogs().expect(QStringLiteral("QMessageBox"), [&](QDialog &d) {
        auto &box = static_cast<QMessageBox &>(d);
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Error al crear caja"));
        EXPECT_EQ(box.icon(), QMessageBox::Information);
        EXPECT_EQ(box.text(), QStringLiteral("Error al crear la caja 12 . Intente crearla manualmente"));
        d.accept();
    });
    tpv::CreaContadoresCaja(caja->app());
    caja->t.dialogs().verifyAllShown();
    EXPECT_EQ(avisos, QStringList({"Error importante al crear serie de contadores."}));
    EXPECT_TRUE(importante);
    for (const char *codigo : {"TA", "FA", "AA", "X12"})
        EXPECT_EQ(contador(QLatin1String(codigo)), 0) << codigo;
    EXPECT_EQ(contador(QStringLiteral("Z12")), -1);
}

TEST_P(NumeracionTest, ClosingResetsTheLockAndTheOrderCounter)
{
    auto caja = abreCaja(QStringLiteral("3"));
    tpv::ReiniciaContadorPedidos(caja->app());  // no "PD" row: nothing happens
    EXPECT_EQ(contador(QStringLiteral("PD")), -1);
    ponContador(QStringLiteral("PD"), 12);
    ponContador(QStringLiteral("BL"), 4);
    tpv::ReiniciaContadorPedidos(caja->app());
    tpv::ReiniciaContadorBloqueo(caja->app());
    EXPECT_EQ(contador(QStringLiteral("PD")), 0);
    EXPECT_EQ(contador(QStringLiteral("BL")), 0);
}

struct CasoLibre {
    const char *nombre;
    const char *numero;
    QStringList emitidos;
    qlonglong contadorTA;  // -1: no counter
    const char *esperado;
    QStringList colisiones;
};

TEST_P(NumeracionTest, FreeDocumentCheckReplacesTakenOrInvalidNumbers)
{
    const CasoLibre casos[] = {
        {"free number", "123", {}, 122, "TA0000000000123", {}},
        {"free whole text", "TA0000000000130", {}, 122, "TA0000000000130", {}},
        {"taken number", "123", {QStringLiteral("TA0000000000123")}, 123, "TA0000000000124",
         {QStringLiteral("Colision 123->TA0000000000124")}},
        {"two collisions in a row", "123", {QStringLiteral("TA0000000000123"), QStringLiteral("TA0000000000124")}, 123,
         "TA0000000000125",
         {QStringLiteral("Colision 123->TA0000000000124"), QStringLiteral("Colision 123->TA0000000000125")}},
        {"empty text", "", {}, -1, "TA0000000000001", {QStringLiteral("Colision ->TA0000000000001")}},
        {"number 0", "0", {}, 4, "TA0000000000005", {QStringLiteral("Colision 0->TA0000000000005")}},
        {"short text", "TA12", {}, 8, "TA0000000000009", {QStringLiteral("Colision TA12->TA0000000000009")}},
    };
    for (const CasoLibre &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        db().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
        db().execute(QStringLiteral("DELETE FROM ContadorDocumentos"));
        ponContador(QStringLiteral("BL"), 0);
        for (const QString &d : caso.emitidos)
            documentoEmitido(d);
        if (caso.contadorTA >= 0)
            ponContador(QStringLiteral("TA"), caso.contadorTA);
        auto caja = abreCaja(QStringLiteral("1"));
        EXPECT_EQ(tpv::CompruebaDocumentoLibre(caja->app(), QLatin1String(caso.numero), QStringLiteral("A"), QStringLiteral("T")),
                  QLatin1String(caso.esperado));
        EXPECT_EQ(caja->diarioQueEmpieza(QStringLiteral("Colision")), caso.colisiones);
        if (caso.colisiones.isEmpty())
            EXPECT_EQ(contador(QStringLiteral("TA")), caso.contadorTA);  // no number fetched
        else
            EXPECT_EQ(contador(QStringLiteral("BL")), 0);  // each number stored, lock freed
    }
}

TEST_P(NumeracionTest, FreeDocumentCheckRefusesAnUnknownTypeInsteadOfLooping)
{
    auto caja = abreCaja(QStringLiteral("1"));
    documentoEmitido(QStringLiteral("PA0000000000003"));
    EXPECT_THROW(tpv::CompruebaDocumentoLibre(caja->app(), QStringLiteral("3"), QStringLiteral("A"), QStringLiteral("P")),
                 DbError);
}

TEST(NumeracionDocumentos, DocumentTextValidity)
{
    const std::pair<const char *, bool> casos[] = {
        {"TA0000000000123", true}, {"TA00000000012", true},   {"TA000000000000", false}, {"TA0000000001", false},
        {"1A0000000000123", false}, {"T10000000000123", false}, {"TAabcdefghijklm", false}, {"", false},
    };
    for (const auto &[texto, valido] : casos)
        EXPECT_EQ(tpv::EsNumeroDocumentoValido(QLatin1String(texto)), valido) << texto;
}

TEST(NumeracionDocumentos, DocumentBarcodeIsEan13)
{
    struct Caso {
        const char *tipo, *serie, *numero, *codigo, *numeroLimpio;
    };
    const Caso casos[] = {
        {"T", "A", "123", "0650000001233", "123"},
        {"F", "B", "0000007", "1660000000074", "7"},
        {"A", " A ", " 00042 ", "2650000000425", "42"},
        {"Q", "A", "5", "", "5"},         // no kind digit for that type
        {"T", "d", "5", "", "5"},         // series code of three digits
    };
    tpv::test::TestApp t;
    for (const Caso &c : casos) {
        QString numero = QLatin1String(c.numero);
        EXPECT_EQ(tpv::DameCodigoBarrasDocumento(t.app(), QLatin1String(c.tipo), QLatin1String(c.serie), numero),
                  QLatin1String(c.codigo))
            << c.tipo << c.serie << c.numero;
        EXPECT_EQ(numero, QLatin1String(c.numeroLimpio));
    }

    QString mostrado;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        mostrado = t->state<tpv::EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    QString grande = QStringLiteral("1234567890");
    EXPECT_EQ(tpv::DameCodigoBarrasDocumento(t.app(), QStringLiteral("T"), QStringLiteral("A"), grande), QString());
    EXPECT_EQ(mostrado, QStringLiteral("No se pueden generar los codigo de barras\rponer contadores de Ticket a 0"));
}

// Without certified invoicing a number is one atomic statement on its own
// counter: no lock is read or waited for, even when another till holds it.
TEST_P(NumeracionTest, WithoutTheChainANumberIsOneStatementOnItsOwnCounter)
{
    auto caja = abreCaja(QStringLiteral("3"));
    ponContador(QStringLiteral("TA"), 41);
    ponContador(QStringLiteral("BL"), 7);  // held by another till
    auto &sesion = tpv::test::SesionContada::envuelve(caja->t->state<tpv::DataEnvironment>().Connection1());

    const QString n = tpv::DameSiguienteNumeroDocumento(caja->app(), QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_EQ(n, QStringLiteral("42"));
    EXPECT_EQ(contador(QStringLiteral("TA")), 42);
    EXPECT_EQ(caja->esperas, 0);
    if (isServer()) {
        ASSERT_EQ(sesion.sentencias.size(), 1) << sesion.sentencias.join(u'\n').toStdString();
        EXPECT_TRUE(sesion.sentencias.first().contains(QStringLiteral("RETURNING"))) << sesion.sentencias.first().toStdString();
    } else {
        // The file has one writer: update and read back inside one write transaction.
        ASSERT_EQ(sesion.sentencias.size(), 4) << sesion.sentencias.join(u'\n').toStdString();
        EXPECT_EQ(sesion.sentencias.first(), QStringLiteral("BEGIN"));
        EXPECT_EQ(sesion.sentencias.last(), QStringLiteral("COMMIT"));
    }
    for (const QString &sql : sesion.sentencias)
        EXPECT_FALSE(sql.contains(QStringLiteral("'BL'"))) << sql.toStdString();

    // Storing it is one statement too, and leaves the other till's lock alone.
    sesion.sentencias.clear();
    tpv::GrabaSiguienteCodigo(caja->app(), n, QStringLiteral("TA"));
    EXPECT_EQ(sesion.sentencias.size(), 1) << sesion.sentencias.join(u'\n').toStdString();
    EXPECT_EQ(contador(QStringLiteral("TA")), 42);
    EXPECT_EQ(contador(QStringLiteral("BL")), 7);
}

// On the server the statement that takes the next number also tells
// whether its document is already issued; the desktop engine answers
// nothing and the caller checks apart.
TEST_P(NumeracionTest, NumberTakenTogetherWithWhetherItsDocumentIsFree)
{
    struct Caso {
        const char *nombre;
        qlonglong contadorTA;  // -1: no counter
        QStringList emitidos;
        qlonglong numero;
        bool ocupado;
    };
    const Caso casos[] = {
        {"free", 41, {QStringLiteral("TA0000000000041")}, 42, false},
        {"issued", 41, {QStringLiteral("TA0000000000042")}, 42, true},
        {"other series issued", 41, {QStringLiteral("TB0000000000042"), QStringLiteral("FA0000000000042")}, 42, false},
        {"no counter yet", -1, {QStringLiteral("TA0000000000001")}, 1, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        db().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
        db().execute(QStringLiteral("DELETE FROM ContadorDocumentos"));
        for (const QString &d : caso.emitidos)
            documentoEmitido(d);
        if (caso.contadorTA >= 0)
            ponContador(QStringLiteral("TA"), caso.contadorTA);
        auto caja = abreCaja(QStringLiteral("1"));
        const auto n = tpv::AvanzaContadorDocumentosLibre(caja->app(), QStringLiteral("TA"), QStringLiteral("TA"));
        if (!isServer()) {
            EXPECT_FALSE(n.has_value());
            continue;
        }
        ASSERT_TRUE(n.has_value());
        EXPECT_EQ(n->numero, caso.numero);
        EXPECT_EQ(n->ocupado, caso.ocupado);
        EXPECT_EQ(contador(QStringLiteral("TA")), caso.numero);
    }
}

// Four tills, each on its own connection and thread, take numbers of one
// series at once: no number is taken twice, none is skipped, and each till
// sees its numbers only go up. With and without the chain lock.
TEST_P(BloqueoNumeracionTest, ConcurrentTillsNeverShareANumberNorGoBack)
{
    constexpr int kCajas = 4;
    const int kPorCaja = isServer() ? 40 : 15;
    for (const bool cadena : {false, true}) {
        SCOPED_TRACE(cadena ? "certified" : "plain");
        ponContador(QStringLiteral("TA"), 0);
        ponContador(QStringLiteral("BL"), 0);
        std::vector<std::unique_ptr<Caja>> cajas;
        for (int i = 0; i < kCajas; ++i) {
            cajas.push_back(abreCaja(QString::number(i + 1), true));
            if (cadena)
                enCadena(*cajas.back());
            cajas.back()->t->state<tpv::EstadoNumeracion>().EsperaBloqueo = [](App &) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            };
            cajas.back()->t->state<tpv::EstadoNumeracion>().SigueEsperandoBloqueo = [](App &, qlonglong) { return true; };
        }
        std::vector<std::vector<int>> tomados(kCajas);
        std::vector<std::thread> hilos;
        for (int i = 0; i < kCajas; ++i)
            hilos.emplace_back([caja = cajas[i].get(), &lista = tomados[i], kPorCaja] {
                for (int k = 0; k < kPorCaja; ++k) {
                    const QString n = tpv::DameSiguienteNumeroDocumento(caja->app(), QStringLiteral("A"), QStringLiteral("1"));
                    lista.push_back(n.toInt());
                    tpv::GrabaSiguienteCodigo(caja->app(), n, QStringLiteral("TA"));
                }
            });
        for (auto &h : hilos)
            h.join();

        std::set<int> todos;
        for (const auto &lista : tomados) {
            EXPECT_TRUE(std::is_sorted(lista.begin(), lista.end()) && std::adjacent_find(lista.begin(), lista.end()) == lista.end())
                << "a till's numbers went back";
            for (int n : lista)
                EXPECT_TRUE(todos.insert(n).second) << "number " << n << " taken twice";
        }
        ASSERT_EQ(todos.size(), size_t(kCajas * kPorCaja));
        EXPECT_EQ(*todos.begin(), 1);
        EXPECT_EQ(*todos.rbegin(), kCajas * kPorCaja);  // none skipped
        EXPECT_EQ(contador(QStringLiteral("TA")), kCajas * kPorCaja);
        EXPECT_EQ(contador(QStringLiteral("BL")), 0);
    }
}

// Under certified invoicing the number of a till that waits for the lock
// follows the holder's; on the server the tills that wait are served in the
// order they came (the desktop file has no queue to keep).
TEST_P(BloqueoNumeracionTest, ChainedNumbersFollowTheHolderAndWaitersAreServedInTurn)
{
    ponContador(QStringLiteral("TA"), 10);
    auto primera = abreCaja(QStringLiteral("1"));
    auto segunda = abreCaja(QStringLiteral("2"));
    auto tercera = abreCaja(QStringLiteral("3"));
    std::atomic<int> esperasSegunda{0};
    // Rounds long enough that the holder is not taken for stale meanwhile.
    for (Caja *caja : {primera.get(), segunda.get(), tercera.get()}) {
        enCadena(*caja);
        caja->t->state<tpv::EstadoNumeracion>().EsperaBloqueo = [&esperasSegunda, caja, &segunda](App &) {
            if (caja == segunda.get())
                ++esperasSegunda;
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        };
        caja->t->state<tpv::EstadoNumeracion>().SigueEsperandoBloqueo = [](App &, qlonglong) { return true; };
    }

    const QString n1 = tpv::DameSiguienteNumeroDocumento(primera->app(), QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_EQ(n1, QStringLiteral("11"));
    QString n2, n3;
    std::atomic<bool> segundaTiene{false};
    std::thread hilo2([&] {
        n2 = tpv::DameSiguienteNumeroDocumento(segunda->app(), QStringLiteral("A"), QStringLiteral("1"));
        segundaTiene = true;
        tpv::GrabaSiguienteCodigo(segunda->app(), n2, QStringLiteral("TA"));
    });
    while (esperasSegunda < 1)  // the second till is waiting for the lock
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::thread hilo3;
    if (isServer())
        hilo3 = std::thread([&] {
            n3 = tpv::DameSiguienteNumeroDocumento(tercera->app(), QStringLiteral("A"), QStringLiteral("1"));
            tpv::GrabaSiguienteCodigo(tercera->app(), n3, QStringLiteral("TA"));
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(segundaTiene) << "a number taken while the lock was held";
    EXPECT_EQ(contador(QStringLiteral("TA")), 11);
    tpv::GrabaSiguienteCodigo(primera->app(), n1, QStringLiteral("TA"));
    hilo2.join();
    EXPECT_EQ(n2, QStringLiteral("12"));
    if (hilo3.joinable()) {
        hilo3.join();
        EXPECT_EQ(n3, QStringLiteral("13"));  // queued behind the second
    }
    EXPECT_EQ(contador(QStringLiteral("TA")), isServer() ? 13 : 12);
    EXPECT_EQ(contador(QStringLiteral("BL")), 0);
}

// On the server a till that has just stored its number and asks for the
// next one queues behind the till already waiting for that counter, instead
// of taking the counter's row again before the waiter has woken.
TEST_P(BloqueoNumeracionTest, ATillThatJustNumberedWaitsBehindTheTillAlreadyWaiting)
{
    if (!isServer())
        GTEST_SKIP() << "the desktop file's write lock keeps no queue";
    ponContador(QStringLiteral("TA"), 0);
    auto primera = abreCaja(QStringLiteral("1"), true);
    auto segunda = abreCaja(QStringLiteral("2"), true);
    tpv::db::Connection &c1 = tpv::SesionPrincipal(primera->app());
    c1.begin();
    const qlonglong n1 = tpv::AvanzaContadorDocumentos(primera->app(), QStringLiteral("TA"));
    std::atomic<qlonglong> n2{0};
    std::thread hilo([&] {
        tpv::db::Connection &c2 = tpv::SesionPrincipal(segunda->app());
        c2.begin();
        n2 = tpv::AvanzaContadorDocumentos(segunda->app(), QStringLiteral("TA"));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        c2.commit();
    });
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Other test programs share the server: only a wait for an advisory lock
    // of this database is the second till queued on the counter.
    while (db().query(QStringLiteral("SELECT 1 FROM pg_locks WHERE NOT granted AND locktype = 'advisory' "
                                     "AND database = (SELECT oid FROM pg_database WHERE datname = current_database())"))
               .isEmpty()
           && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    c1.commit();
    c1.begin();
    const qlonglong n3 = tpv::AvanzaContadorDocumentos(primera->app(), QStringLiteral("TA"));
    c1.commit();
    hilo.join();
    EXPECT_EQ(n1, 1);
    EXPECT_EQ(n2, 2);
    EXPECT_EQ(n3, 3);
    EXPECT_EQ(contador(QStringLiteral("TA")), 3);
}

// A lock freed within a second is waited for quietly: the operator sees no
// notice (the test's dialog script fails on any screen shown).
TEST_P(BloqueoNumeracionTest, AShortWaitShowsNoNotice)
{
    auto caja = abreCaja(QStringLiteral("3"));
    enCadena(*caja);
    caja->t->state<tpv::EstadoNumeracion>().EsperaBloqueo = {};  // the program's own wait
    ponContador(QStringLiteral("TA"), 5);
    ponContador(QStringLiteral("BL"), 7);
    std::thread titular([cs = connectionString()] {
        auto c = tpv::db::openConnection(cs);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        c->execute(QStringLiteral("UPDATE ContadorDocumentos SET Numero = 0 WHERE Codigo = 'BL'"));
    });
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_EQ(tpv::DameSiguienteNumeroDocumento(caja->app(), QStringLiteral("A"), QStringLiteral("1")), QStringLiteral("6"));
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio).count();
    titular.join();
    EXPECT_GE(ms, 250);
    EXPECT_LT(ms, 900);  // taken soon after it was freed, not a round later
    EXPECT_EQ(contador(QStringLiteral("BL")), 3);
    tpv::GrabaSiguienteCodigo(caja->app(), QStringLiteral("6"), QStringLiteral("TA"));
}

// A series that is empty, a digit or longer than a letter can make no valid
// document text: refused before any number is taken, and the collision loop
// gives up after its bound instead of taking numbers for ever.
TEST_P(NumeracionTest, FreeDocumentCheckRefusesABadSeriesAndGivesUpAfterItsBound)
{
    auto caja = abreCaja(QStringLiteral("1"));
    for (const char *serie : {"", "1", "AB"}) {
        SCOPED_TRACE(serie);
        db().execute(QStringLiteral("DELETE FROM ContadorDocumentos"));
        try {
            tpv::CompruebaDocumentoLibre(caja->app(), QStringLiteral("5"), QLatin1String(serie), QStringLiteral("T"));
            ADD_FAILURE() << "accepted";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("no es válida"))) << e.message().toStdString();
        }
        EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM ContadorDocumentos")).integer(QStringLiteral("n")), 0);
    }
    EXPECT_TRUE(caja->diarioQueEmpieza(QStringLiteral("Colision")).isEmpty());

    db().execute(QStringLiteral("DELETE FROM ContadorDocumentos"));
    const int emitidos = tpv::kIntentosDocumentoLibre + 1;
    db().begin();
    for (int n = 1; n <= emitidos; ++n)
        documentoEmitido(tpv::ComponeNumeroDocumento(QStringLiteral("T"), QStringLiteral("A"), QString::number(n)));
    db().commit();
    EXPECT_THROW(tpv::CompruebaDocumentoLibre(caja->app(), QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("T")),
                 DbError);
    EXPECT_EQ(caja->diarioQueEmpieza(QStringLiteral("Colision")).size(), tpv::kIntentosDocumentoLibre);
    EXPECT_EQ(contador(QStringLiteral("TA")), tpv::kIntentosDocumentoLibre);  // each number taken was stored
    // One more free number past them is found as before.
    EXPECT_EQ(tpv::CompruebaDocumentoLibre(caja->app(), QString::number(emitidos), QStringLiteral("A"), QStringLiteral("T")),
              QStringLiteral("TA0000000000102"));
}

TEST(NumeracionDocumentos, DocumentSeriesIsOneLetter)
{
    for (const char *serie : {"A", "b", "Z"})
        EXPECT_TRUE(tpv::EsSerieDocumentoValida(QLatin1String(serie))) << serie;
    for (const char *serie : {"", "1", "AB", " ", "-", "A "})
        EXPECT_FALSE(tpv::EsSerieDocumentoValida(QLatin1String(serie))) << serie;
}

TPV_ENGINE_TEST_SUITE(NumeracionTest);
TPV_ENGINE_TEST_SUITE(BloqueoNumeracionTest);

} // namespace
