/*
 * Checks the manual opening of the cash drawer through its visible effects: the operator's right,
 * the row in AperturaCajon, the audit row in Anulaciones and the bytes sent to the port. The
 * fixture maps the port to a file, so a pulse can be read back. Tests set the operator, register
 * the expected dialogs, then call AbreCajonManual or click in FRmTipoCajon. The opening is
 * recorded before the pulse, so a failed record leaves the drawer shut.
 */
#include "rights/operadores_huella.h"
#include "rights/frm_clave.h"
#include "access/permisos_fixture.h"
#include "printing/cajon_dinero.h"
#include "sales/frm_tipo_cajon.h"
#include "sales/teclas_cocina.h"
#include "support/eventos_camaras_prueba.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/estado_camaras.h"
#include "state/parametros_cobro.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QDir>
#include <QFile>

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
        // The two flags are granted and password asked. The password belongs to the group:
        // operator 2 gets in with 4321, not with the 1234 of the key itself.
        derecho("ADMINISTRADORES", "C_CAJON_M", "9999", true, false);
        derecho("OPERADORES", "C_CAJON_M", "4321", true, true);
        derecho("AVANZADOS", "C_CAJON_M", "7777", false, false);
        // Comes after the keys and rights are in place, so that the load can take them in.
        CargaOperadoresPermisos(app());
        t->state<AjustesCaja>().CajaDefecto = QStringLiteral("1");
        // The temporary QFile closes at the end of the statement and leaves an empty file, so
        // bytes found later come from the test.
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

    // The drawer openings of the audit trail, out of the cancellation totals.
    qint64 eventosApertura()
    {
        // Filters on every fixed field of the audit row, so a row written with a wrong family,
        // price or table counts as missing.
        return db().query(QStringLiteral("SELECT COUNT(*) AS n FROM Anulaciones WHERE Descripcion = '*** Apertura cajon' "
                                           "AND Familia = '00' AND nMesa = ' ' AND Pvp = 0 AND Caja = '1' AND Z = 0"))
            .integer(QStringLiteral("n"));
    }

    // Returns everything written to the port so far; a file that cannot be opened reads as empty,
    // the same as no pulse.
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
        t->state<EstadoVenta>().PonCodigoOperadorActual(QString::fromUtf8(c.operador));
        // The cases share one database, so counts are compared with the previous ones. Operator 2
        // comes twice: the accepted password takes the count from 0 to 1, and the refused one must
        // leave it at 1.
        const qint64 antes = aperturas(c.operador);
        const qint64 eventos = eventosApertura();
        // Emptied for each case; otherwise the pulse of the second case would still be there when
        // the third expects none.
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
        EXPECT_EQ(eventosApertura(), eventos + (c.abre ? 1 : 0)) << c.operador;
        // The hex escape ends at p, which is not a hex digit, so the prefix is two bytes: 0x1B and
        // 'p'. The bytes after it are left free.
        EXPECT_EQ(pulsos().startsWith("\x1bp"), c.abre) << c.operador;
    }
}

TEST_P(CajonManualTest, WithoutItsRecordTheDrawerStaysShut)
{
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
    // Without the table the record cannot be saved, although operator 1 has the right.
    borra("AperturaCajon");
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        // Only the text up to the carriage return is compared, as the error detail after it may
        // differ between engines.
        EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("Fallo al guardar apertura cajon") + QChar(13)));
        d.accept();
    });
    EXPECT_FALSE(AbreCajonManual(app(), [] {}));
    EXPECT_TRUE(pulsos().isEmpty());
    EXPECT_EQ(eventosApertura(), 0);
}

// The notice "No se ha podido abrir el cajón" is for a drawer that failed:
// a till without a drawer, or whose drawer program is not in the program
// folder, records the opening and says nothing.
TEST_P(CajonManualTest, OnlyAConfiguredDrawerThatFailsIsReported)
{
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
    const struct {
        const char *puerto;
        bool programa;  // the drawer program is in the program folder and does not start
        bool aviso;
    } casos[] = {{"", false, false},       {"COM9", false, true},   {"PT-6200", false, false},
                 {"POSLAB", false, false}, {"PT-6200", true, true}, {"poslab", true, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.puerto) + (c.programa ? " con programa" : ""));
        t->state<AjustesDispositivos>().PuertoCajon = QString::fromLatin1(c.puerto);
        auto &arranca = t->state<DispositivosCajon>().ArrancaPrograma;
        // The state is shared by all the cases, so the starter of an earlier one must not carry
        // over. Null stands for a program that is not there, and a returned 0 for one that did not
        // start.
        arranca = nullptr;
        if (c.programa)
            arranca = [](App &, const QString &) { return qint64(0); };
        const qint64 antes = aperturas("1");
        if (c.aviso)
            esperaMensaje(QStringLiteral("No se ha podido abrir el cajón"));
        // True even when the notice appears: the result tells that the opening was allowed and
        // recorded, not that the drawer moved.
        EXPECT_TRUE(AbreCajonManual(app(), [] {}));
        // Checked inside the loop so that a missing notice is reported under its own case.
        t.dialogs().verifyAllShown();
        EXPECT_EQ(aperturas("1"), antes + 1);
    }
}

TEST_P(CajonManualTest, AskingTheOperatorRunsTheChangeAroundTheOpening)
{
    t->state<AjustesPantallaVentas>().PedirOperadorCaja = true;
    int cambios = 0;
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
    AbreCajonManual(app(), [&] { ++cambios; });
    // One change before the opening and one after it.
    EXPECT_EQ(cambios, 2);
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("3"));
    esperaMensaje(QStringLiteral("No tiene privilegios"));
    cambios = 0;
    EXPECT_FALSE(AbreCajonManual(app(), [&] { ++cambios; }));
    // The right is checked after the first change, and the refusal ends the call before the
    // second.
    EXPECT_EQ(cambios, 1);
    EXPECT_EQ(aperturas("3"), 0);
}

// The cash machine's drawer dialog: change is asked of the machine (not of
// kind "3"); the auxiliary drawer opens under the same right, is recorded
// and told to the CCTV link; a refusal opens, records and tells nothing.
TEST_P(CajonManualTest, TheCashMachineDialogAsksForChangeOrOpensTheAuxiliaryDrawer)
{
    auto &aj = t->state<AjustesCajonAutomatico>();
    aj.CajonRuta = QStringLiteral("cash");
    aj.CajonRutaResult = QStringLiteral("cash\\result");
    QDir().mkpath(t.folder().file(QStringLiteral("cash")));
    test::ConCamarasEnCola(t.app());
    // Day, month, two-digit year and day of the year, then the time.
    const QString orden = QStringLiteral("cash/C05032465_100000.txt");
    for (const char *tipo : {"5", "3"}) {
        t->state<ParametrosCobro>().CajonTipo = QString::fromLatin1(tipo);
        FRmTipoCajon dialogo(app());
        // The dialog is never shown, so isVisible() would be false for both kinds; isHidden()
        // tells whether the button itself was hidden.
        EXPECT_EQ(!dialogo.Command2->isHidden(), tipo[0] != '3') << tipo;
        if (tipo[0] != '3') {
            dialogo.Command2->click();
            // The name can be fixed because the test clock is: 65 is 31 + 29 + 5 in a leap year,
            // and 100000 is ten o'clock.
            EXPECT_TRUE(t.folder().exists(orden));
            EXPECT_EQ(dialogo.result(), QDialog::Accepted);
        }
    }

    auto &venta = t->state<EstadoVenta>();
    venta.PonMesaActual(QStringLiteral("7"));
    venta.PonCodigoOperadorActual(QStringLiteral("3"));
    venta.PonNombreOperadorActual(QStringLiteral("EVA"));
    esperaMensaje(QStringLiteral("No tiene privilegios"));
    // The temporary dialog lives until the end of the statement, so the whole click, refusal
    // message included, runs while it exists.
    FRmTipoCajon(app()).Command3->click();
    EXPECT_EQ(aperturas("3"), 0);
    EXPECT_TRUE(pulsos().isEmpty());
    EXPECT_TRUE(test::TomaEventosCamaras(t.app()).isEmpty());

    venta.PonCodigoOperadorActual(QStringLiteral("1"));
    venta.PonNombreOperadorActual(QStringLiteral("ANA"));
    // Kept in a variable, unlike the refused one, because its result is read after the click.
    FRmTipoCajon abre(app());
    abre.Command3->click();
    EXPECT_EQ(abre.result(), QDialog::Accepted);
    EXPECT_EQ(aperturas("1"), 1);
    EXPECT_TRUE(pulsos().startsWith("\x1bp"));
    // The code decides the right, but the event carries the name, which is why both are set above.
    // Exactly one event is expected.
    EXPECT_EQ(test::TomaEventosCamaras(t.app()), QStringList{QStringLiteral("Apertura cajon ANA")});
}

TPV_ENGINE_TEST_SUITE(CajonManualTest);

} // namespace
} // namespace tpv
