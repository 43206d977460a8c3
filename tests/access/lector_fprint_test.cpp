// The fingerprint reader through libfprint, driven by the library's own
// virtual device: the test plays the finger through the device's socket.
#include "rights/lector_fprint.h"
#include "rights/operadores_huella.h"
#include "permisos_fixture.h"
#include "support/imprime_qstring.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace tpv {
namespace {

// Adds a temporary folder and the device's socket path to the operators database of PermisosTest.
// Each test opens its own reader, because the environment variable set in SetUp has to be there
// before the library looks for devices.
class LectorFprintTest : public test::PermisosTest
{
protected:
    void SetUp() override
    {
        test::PermisosTest::SetUp();
        ASSERT_TRUE(carpeta.isValid());
        enchufe = carpeta.filePath(QStringLiteral("dedo"));
        setenv("FP_VIRTUAL_DEVICE_STORAGE", enchufe.toLocal8Bit().constData(), 1);
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so a variable left behind would show a
        // virtual reader to later tests.
        unsetenv("FP_VIRTUAL_DEVICE_STORAGE");
        test::PermisosTest::TearDown();
    }

    // Runs the event loop until `hecho` holds or `ms` runs out, since the reader's callbacks
    // arrive through that loop. The condition is tried before the clock, so it is evaluated at
    // least once, and once more after the last round of events.
    template <class Condicion>
    static bool espera(Condicion hecho, int ms = 5000)
    {
        QElapsedTimer reloj;
        reloj.start();
        bool listo = false;
        while (!(listo = hecho()) && reloj.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return listo;
    }

    // One command to the virtual device, on a connection of its own.
    bool orden(const QByteArray &texto)
    {
        // Each try opens a new socket, and a failed connect is simply repeated by espera until the
        // device is listening. The closing wait has a condition that is never true, so it spends
        // its full 150 ms on events whatever happened before.
        bool enviada = false;
        espera([&] {
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un dir{};
            dir.sun_family = AF_UNIX;
            const QByteArray ruta = enchufe.toLocal8Bit();
            // The structure starts zeroed and the last byte is never written, so the path stays
            // null terminated.
            std::strncpy(dir.sun_path, ruta.constData(), sizeof dir.sun_path - 1);
            if (::connect(fd, reinterpret_cast<sockaddr *>(&dir), sizeof dir) == 0)
                enviada = ::write(fd, texto.constData(), size_t(texto.size())) == texto.size();
            ::close(fd);
            return enviada;
        });
        // The device reads the command on its next turn of the loop.
        espera([] { return false; }, 150);
        return enviada;
    }

    // A failed open is recorded here with its reason but does not stop the test, so the caller
    // must still check the pointer before using it.
    std::shared_ptr<LectorFprint> abre()
    {
        QString motivo;
        auto lector = LectorFprint::abre(&motivo);
        EXPECT_TRUE(lector) << qPrintable(motivo);
        return lector;
    }

    // Enrols the finger the device will be shown as `dedo`.
    QByteArray registra(LectorFprint &lector, const QByteArray &dedo)
    {
        bool fin = false;
        QByteArray datos;
        QString motivo;
        lector.registra([&](const QByteArray &d, const QString &m) {
            fin = true;
            datos = d;
            motivo = m;
        });
        // One scan is sent per enrolment stage. `fin` ends the loop early when the reader finishes
        // before all the stages, for instance with an error.
        for (int i = 0; i < lector.etapasRegistro() && !fin; ++i)
            EXPECT_TRUE(orden("SCAN " + dedo));
        EXPECT_TRUE(espera([&] { return fin; })) << "enrolment did not end";
        EXPECT_TRUE(motivo.isEmpty()) << qPrintable(motivo);
        return datos;
    }

    QTemporaryDir carpeta;
    QString enchufe;
};

TEST_P(LectorFprintTest, RegistraGuardaEIdentificaContraLaGaleriaDeLosOperadores)
{
    auto lector = abre();
    ASSERT_TRUE(lector);
    const QByteArray eva = registra(*lector, "pulgar-eva");
    const QByteArray pepe = registra(*lector, "indice-pepe");
    ASSERT_FALSE(eva.isEmpty());
    ASSERT_NE(eva, pepe);

    // Stored in the operators' first empty slots, and read back as they were.
    EXPECT_EQ(GuardaHuellaOperador(app(), QStringLiteral("3"), eva), 1);
    // Takes slot 1 of operator 4, so the real print goes to slot 2. These bytes are also the
    // invalid print that the load meets later.
    EXPECT_EQ(GuardaHuellaOperador(app(), QStringLiteral("4"), QByteArray("ANTIGUA")), 1);
    EXPECT_EQ(GuardaHuellaOperador(app(), QStringLiteral("4"), pepe), 2);
    EXPECT_EQ(GuardaHuellaOperador(app(), QStringLiteral("99"), pepe), 0);
    // The result is the slot filled, 1 to 10 in order; with all ten taken, or with an unknown
    // operator, it is 0.
    for (int hueco = 1; hueco <= 10; ++hueco)
        EXPECT_EQ(GuardaHuellaOperador(app(), QStringLiteral("1"), QByteArray("LLENA")), hueco);
    EXPECT_EQ(GuardaHuellaOperador(app(), QStringLiteral("1"), QByteArray("LLENA")), 0);
    // Slot n is the column numbered 2^(n-1), so slot 10 is Huella512. The ten dummy prints must go
    // before the load, which expects a single message, the one for operator 4.
    db().execute(QStringLiteral("UPDATE Operadores SET Huella1 = NULL, Huella2 = NULL, Huella4 = NULL, "
                                "Huella8 = NULL, Huella16 = NULL, Huella32 = NULL, Huella64 = NULL, "
                                "Huella128 = NULL, Huella256 = NULL, Huella512 = NULL WHERE Codigo = '1'"));

    // The load restores the prints through the reader: the one that is no
    // print says so and leaves its slot empty.
    t->state<EstadoLectorHuellas>().Lector = lector;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("La huella guardada no es válida")))
            << qPrintable(t->state<EstadoDialogos>().TextoMensaje);
        d.accept();
    });
    CargaOperadoresHuellas(app());

    struct Lectura {
        HuellaReconocida reconocida;
        int estado = 0;
    };
    QVector<Lectura> lecturas;
    QObject receptor;
    // `receptor` is declared after `lecturas` and so is destroyed first, which cuts the connection
    // before the vector it fills goes away.
    QObject::connect(lector.get(), &LectorHuellas::capturaCompleta, &receptor,
                     [&](const QByteArray &muestra, int *estado) {
                         Lectura l;
                         l.reconocida = ReconoceHuella(app(), muestra, &l.estado);
                         *estado = l.estado;
                         lecturas.append(l);
                     });
    const auto &lista = t->state<EstadoOperadoresHuella>().ListaOperadoresHuella;
    struct Caso {
        const char *dedo;
        short codigo;  // 0: nobody
        int hueco;
    };
    // Pepe is expected in slot 2 because slot 1 held the invalid print. The unknown finger comes
    // in the middle to show that a miss does not stop the next capture.
    const Caso casos[] = {{"indice-pepe", 4, 2}, {"dedo-de-nadie", 0, 0}, {"pulgar-eva", 3, 1}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.dedo);
        const qsizetype antes = lecturas.size();
        ASSERT_TRUE(orden(QByteArray("SCAN ") + c.dedo));
        ASSERT_TRUE(espera([&] { return lecturas.size() > antes; }));
        const Lectura &l = lecturas.last();
        if (c.codigo == 0) {
            EXPECT_FALSE(l.reconocida);
            // The status is 1 here without a match, and operadores_huella_test.cpp expects 1 with
            // one, so only `reconocida` tells the two apart.
            EXPECT_EQ(l.estado, 1);
        } else {
            ASSERT_TRUE(l.reconocida);
            EXPECT_EQ(lista[l.reconocida.Indice].Codigo, c.codigo);
            EXPECT_EQ(l.reconocida.Hueco, c.hueco);
        }
    }
}

TEST_P(LectorFprintTest, SinLectorNadaSeConectaYElRegistroDiceSoloPorQue)
{
    // Undoes what SetUp did, so the library finds no device at all.
    unsetenv("FP_VIRTUAL_DEVICE_STORAGE");
    QString motivo;
    EXPECT_FALSE(LectorFprint::abre(&motivo));
    EXPECT_EQ(motivo, QStringLiteral("no se encuentra ningún lector de huellas"));
    ConectaLectorHuellas(app());
    EXPECT_FALSE(t->state<EstadoLectorHuellas>().Lector);
    EXPECT_TRUE(registro().contains(QStringLiteral("Lector de huellas no disponible: no se encuentra")));
}

TPV_ENGINE_TEST_SUITE(LectorFprintTest);

} // namespace
} // namespace tpv
