#include "access/operadores_huella.h"
#include "access/frm_clave.h"
#include "access/permisos_fixture.h"
#include "sales/teclas_cocina.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/estado_venta.h"
#include "ui/touch_edit.h"

namespace tpv {
namespace {

// The drawer on LPT3 (a file). C_CAJON_M: ADMINISTRADORES (ANA, 1) granted
// without password, OPERADORES (LUIS, 2) with password 4321, AVANZADOS
// (EVA, 3) not granted.
class CajonManualTest : public test::PermisosTest
{
protected:
    void SetUp() override
    {
        PermisosTest::SetUp();
        clave("C_CAJON_M", "1234");
        derecho("ADMINISTRADORES", "C_CAJON_M", "9999", true, false);
        derecho("OPERADORES", "C_CAJON_M", "4321", true, true);
        derecho("AVANZADOS", "C_CAJON_M", "7777", false, false);
        CargaOperadoresPermisos(app());
        t->state<AjustesCaja>().CajaDefecto = QStringLiteral("1");
        QFile(cajon).open(QIODevice::WriteOnly | QIODevice::Truncate);
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                         QStringLiteral("LPT3"), cajon);
        t->state<AjustesDispositivos>().PuertoCajon = QStringLiteral("LPT3");
    }

    qint64 aperturas(const char *operador)
    {
        return db().query(QStringLiteral("SELECT COUNT(*) AS n FROM AperturaCajon WHERE Caja = '1' AND Z = 0 "
                                           "AND Operador = ?"), {QString::fromUtf8(operador)})
            .integer(QStringLiteral("n"));
    }

    QByteArray pulsos()
    {
        QFile f(cajon);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    QString cajon = t.folder().file(QStringLiteral("cajon.prn"));
};

TEST_P(CajonManualTest, TheOpeningNeedsItsRightAndIsRecordedBeforeThePulse)
{
    const struct {
        const char *operador;
        std::optional<const char *> clave;  // the password typed; nullopt: not asked
        bool abre;
    } casos[] = {
        {"1", std::nullopt, true},
        {"2", "4321", true},
        {"2", "0000", false},
    };
    for (const auto &c : casos) {
        t->state<EstadoVenta>().CodigoOperadorActual = QString::fromUtf8(c.operador);
        const qint64 antes = aperturas(c.operador);
        QFile(cajon).open(QIODevice::WriteOnly | QIODevice::Truncate);
        if (c.clave) {
            t.dialogs().expect(QStringLiteral("FrmClave"), [&](QDialog &d) {
                auto &f = static_cast<FrmClave &>(d);
                f.txtCantidad->setText(QString::fromUtf8(*c.clave));
                f.accept();
            });
        }
        if (!c.abre)
            esperaMensaje(QStringLiteral("Clave No VALIDA"));
        EXPECT_EQ(AbreCajonManual(app(), [] {}), c.abre) << c.operador;
        EXPECT_EQ(aperturas(c.operador), antes + (c.abre ? 1 : 0)) << c.operador;
        EXPECT_EQ(pulsos().startsWith("\x1bp"), c.abre) << c.operador;
    }
}

TEST_P(CajonManualTest, WithoutItsRecordTheDrawerStaysShut)
{
    t->state<EstadoVenta>().CodigoOperadorActual = QStringLiteral("1");
    borra("AperturaCajon");
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("Fallo al guardar apertura cajon")));
        d.accept();
    });
    EXPECT_FALSE(AbreCajonManual(app(), [] {}));
    EXPECT_TRUE(pulsos().isEmpty());
}

TEST_P(CajonManualTest, AskingTheOperatorRunsTheChangeAroundTheOpening)
{
    t->state<AjustesPantallaVentas>().PedirOperadorCaja = true;
    int cambios = 0;
    t->state<EstadoVenta>().CodigoOperadorActual = QStringLiteral("1");
    AbreCajonManual(app(), [&] { ++cambios; });
    EXPECT_EQ(cambios, 2);
    t->state<EstadoVenta>().CodigoOperadorActual = QStringLiteral("3");
    esperaMensaje(QStringLiteral("No tiene privilegios"));
    cambios = 0;
    EXPECT_FALSE(AbreCajonManual(app(), [&] { ++cambios; }));
    EXPECT_EQ(cambios, 1);
    EXPECT_EQ(aperturas("3"), 0);
}

TPV_ENGINE_TEST_SUITE(CajonManualTest);

} // namespace
} // namespace tpv
