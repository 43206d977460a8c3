#include "core/mensajes.h"
#include "core/numeracion.h"
#include "state/estado_facturacion_certificada.h"
#include "core/numeracion_documentos.h"
#include "state/ajustes_terminal.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDialog>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <thread>

// Readable failure messages.
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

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
    std::unique_ptr<Caja> abreCaja(const QString &numero)
    {
        auto caja = std::make_unique<Caja>();
        caja->t.connectMain(connectionString());
        auto &ajustes = caja->t->state<tpv::AjustesTerminal>();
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

TEST_P(BloqueoNumeracionTest, HeldLockIsWaitedForAndAStaleOneTakenOver)
{
    const CasoBloqueo casos[] = {
        {"freed at the second wait",
         [](tpv::db::Connection &c, int n) {
             if (n == 2)
                 c.execute(QStringLiteral("UPDATE ContadorDocumentos SET Numero = 0 WHERE Codigo = 'BL'"));
         },
         2},
        {"stopped for good", {}, tpv::kLecturasBloqueoAtascado},
        {"passed to another till at the third wait",
         [](tpv::db::Connection &c, int n) {
             if (n == 3)
                 c.execute(QStringLiteral("UPDATE ContadorDocumentos SET Numero = 8 WHERE Codigo = 'BL'"));
         },
         3 + tpv::kLecturasBloqueoAtascado},
    };
    for (const CasoBloqueo &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ponContador(QStringLiteral("BL"), 7);
        ponContador(QStringLiteral("TA"), 10);
        auto caja = abreCaja(QStringLiteral("3"));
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

TEST_P(BloqueoNumeracionTest, TakingOverAStaleLockNeverHandsOutTheHoldersNumber)
{
    auto lenta = abreCaja(QStringLiteral("1"));
    auto otra = abreCaja(QStringLiteral("2"));
    ponContador(QStringLiteral("TA"), 20);

    // Till 1 takes a number and is slow to store it; till 2 takes the lock over.
    const QString primero = tpv::DameSiguienteNumeroDocumento(lenta->app(), QStringLiteral("A"), QStringLiteral("1"));
    const QString segundo = tpv::DameSiguienteNumeroDocumento(otra->app(), QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_EQ(otra->esperas, tpv::kLecturasBloqueoAtascado);
    EXPECT_EQ(primero, QStringLiteral("21"));
    EXPECT_EQ(segundo, QStringLiteral("22"));

    // The late store neither lowers the counter nor frees the lock till 2 holds.
    tpv::GrabaSiguienteCodigo(lenta->app(), primero, QStringLiteral("TA"));
    EXPECT_EQ(contador(QStringLiteral("TA")), 22);
    EXPECT_EQ(contador(QStringLiteral("BL")), 2);
    tpv::GrabaSiguienteCodigo(otra->app(), segundo, QStringLiteral("TA"));
    EXPECT_EQ(contador(QStringLiteral("BL")), 0);
    EXPECT_EQ(tpv::DameSiguienteNumeroDocumento(lenta->app(), QStringLiteral("A"), QStringLiteral("1")), QStringLiteral("23"));
}

TEST_P(BloqueoNumeracionTest, TwoTillsRacingForNumbersNeverShareOne)
{
    constexpr int kPorCaja = 15;
    ponContador(QStringLiteral("TA"), 0);
    std::unique_ptr<Caja> cajas[] = {abreCaja(QStringLiteral("1")), abreCaja(QStringLiteral("2"))};
    std::vector<QString> tomados[2];
    std::vector<std::thread> hilos;
    for (int i = 0; i < 2; ++i) {
        Caja *caja = cajas[i].get();
        // Off the screen thread: a short sleep instead of the timed notice.
        caja->t->state<tpv::EstadoNumeracion>().EsperaBloqueo = [](App &) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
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
    std::unique_ptr<Caja> cajas[] = {abreCaja(QStringLiteral("1")), abreCaja(QStringLiteral("2"))};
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
    auto &ajustes = caja->t->state<tpv::AjustesTerminal>();
    ajustes.ConEmergenciasServidor = true;  // Connection7 is not open
    ponContador(QStringLiteral("BL"), 3);
    tpv::GrabaSiguienteCodigo(caja->app(), QStringLiteral("4"), QStringLiteral("TA"));
    EXPECT_FALSE(ajustes.ConEmergenciasServidor);
    EXPECT_TRUE(caja->diario().join(u'\n').contains(QStringLiteral("Error al grabar codigo en emergencias")));
    EXPECT_EQ(contador(QStringLiteral("BL")), 0);
}

TEST_P(NumeracionTest, CountersOfTheTillAndOfThePlacesAreCreatedOnceAndKept)
{
    auto caja = abreCaja(QStringLiteral("12"));
    caja->t->state<tpv::AjustesTerminal>().SerieTerminal = QStringLiteral("B");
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

TPV_ENGINE_TEST_SUITE(NumeracionTest);
TPV_ENGINE_TEST_SUITE(BloqueoNumeracionTest);

} // namespace
