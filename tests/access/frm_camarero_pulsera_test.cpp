// The operator identification screen of a till without the fingerprint
// reader, on both engines: card and wristband codes identify, a finger
// does not, and the wristband switch-off takes a card read or a user code
// of the permission groups on its notice.
#include "access/frm_camarero_pulsera.h"
#include "access/login_camarero.h"

#include "core/ajustes_maquina.h"
#include "core/operadores.h"
#include "core/puntero_raton.h"
#include "permisos_fixture.h"
#include "printing/definicion_ticket.h"
#include "support/eventos_camaras_prueba.h"
#include "support/pseudo_terminal.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/identificacion_operador.h"
#include "state/interruptores_inicio.h"
#include "state/parametros_cobro.h"
#include "state/parametros_cocina.h"
#include "ui/touch_button.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include <memory>

namespace tpv {
namespace {

using Dialogos = platform::ScriptedDialogs;

// Operators of the permissions fixture, all clocked in; PEPE (4) has the
// card "Ab7" and a finger; user 7 belongs to ADMINISTRADORES (first
// operator of that group: ANA, 1), user 8 to AVANZADOS (EVA, 3, without
// the switch-off right).
class FrmCamareroPulseraTest : public test::PermisosTest
{
protected:
    void SetUp() override
    {
        PermisosTest::SetUp();
        operadoresEnTurno();
        clave("CLAVE_OFF", "0");
        derecho("ADMINISTRADORES", "CLAVE_OFF", "9999", true, false);
        derecho("AVANZADOS", "CLAVE_OFF", "7777", false, false);
        CargaOperadores(app());
        lector = &conLector();
        CargaOperadoresHuellas(app());
        t->state<EstadoGruposUsuarios>().ListaGruposUsuarios = {
            {}, {{}, {}, QStringLiteral("7"), QStringLiteral("ADMINISTRADORES")},
            {{}, {}, QStringLiteral("8"), QStringLiteral("AVANZADOS")}};
        t->state<AjustesPantallaVentas>().OperadorGrafico = false;
    }

    static void teclea(FrmCamareroPulsera &f, const QString &codigo)
    {
        f.Aceptarr[1]->click();
        for (const QChar c : codigo) {
            if (c.isDigit())
                f.Numeros[size_t(c.digitValue())]->click();
            else
                f.Text1->setText(f.Text1->text() + c);
        }
        f.Aceptarr[0]->click();
    }

    test::LectorHuellasFalso *lector = nullptr;
};

TEST_P(FrmCamareroPulseraTest, OnlyCardCodesIdentifyInAnyCase)
{
    // The cameras hear who came, or the code that was refused.
    test::ConCamarasEnCola(app());
    const struct {
        const char *tecleado;
        const char *nombre;  // null: refused
        const char *codigo;
        const char *camaras;  // null: no event
    } casos[] = {
        {"0", nullptr, nullptr, nullptr},
        {"", nullptr, nullptr, nullptr},
        {"1", nullptr, nullptr, "*** Error codigo 1"},  // an operator code is no card
        {"999", nullptr, nullptr, "*** Error codigo 999"},
        {"223", "LUIS", "2", "Soy LUIS"},  // the second card code
        {"aB7", "PEPE", "4", "Soy PEPE"},
    };
    for (const auto &c : casos) {
        FrmCamareroPulsera f(app());
        EXPECT_FALSE(f.IMAGE1->isVisibleTo(&f));
        teclea(f, QString::fromUtf8(c.tecleado));
        EXPECT_EQ(test::TomaEventosCamaras(app()),
                  c.camaras ? QStringList{QString::fromUtf8(c.camaras)} : QStringList{})
            << c.tecleado;
        if (!c.nombre) {
            EXPECT_EQ(f.LblNombre->text(), QStringLiteral("Código de Operador incorrecto")) << c.tecleado;
            EXPECT_FALSE(f.Resultado()) << c.tecleado;
            EXPECT_FALSE(f.TmrSalida->isActive()) << c.tecleado;
        } else {
            EXPECT_EQ(f.LblNombre->text(), QString::fromUtf8(c.nombre));
            EXPECT_EQ(f.Resultado(), QString::fromUtf8(c.codigo));
            EXPECT_TRUE(f.TmrSalida->isActive());
        }
    }
    // A finger on an attached reader is not followed.
    FrmCamareroPulsera f(app());
    lector->captura("DEDO4");
    EXPECT_TRUE(f.LblNombre->text().isEmpty());
    EXPECT_FALSE(f.TmrSalida->isActive());
}

TEST_P(FrmCamareroPulseraTest, TheSwitchOffNoticeTakesACardOrAGroupUser)
{
    const struct {
        const char *caso;
        const char *leido;
        bool desactiva;
    } casos[] = {
        {"card of an operator with the right", "AB7", true},
        {"user of a group with the right", "7", true},
        {"user of a group without it", "8", false},
    };
    for (const auto &c : casos) {
        CargaOperadores(app());
        auto &id = t->state<EstadoIdentificacionOperador>();
        id.IdentificacionDesactivada = false;
        t->state<AjustesPantallaVentas>().OperadorGrafico = false;
        FrmCamareroPulsera f(app());
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                      QStringLiteral("Identifique el operador para desactivar la identificación por pulseras"));
            // The wristband reader hands its read to the screen.
            f.Text1->setText(QString::fromUtf8(c.leido));
            f.MarcaOperadorTarjetas();
            Dialogos::clickButton(QStringLiteral("Command1"))(m);
        });
        if (c.desactiva) {
            t.dialogs().expect(QStringLiteral("FrmCamareroGrafico"), [](QDialog &d) {
                auto &grafico = static_cast<FrmCamareroGrafico &>(d);
                grafico.seleccionaOperador(QStringLiteral("2"));
                grafico.Aceptar->click();
            });
        } else {
            // The group's operator lacks the right.
            esperaMensaje(QStringLiteral("No tiene privilegios"));
        }
        f.fpBtn2->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(id.IdentificacionDesactivada, c.desactiva) << c.caso;
        EXPECT_EQ(t->state<AjustesPantallaVentas>().OperadorGrafico, c.desactiva) << c.caso;
        EXPECT_EQ(t->state<EstadoOperadores>().ListaOperadores.at(4).CodigoBarras,
                  c.desactiva ? QStringLiteral("0") : QStringLiteral("Ab7"))
            << c.caso;
        if (c.desactiva) {
            EXPECT_EQ(f.Resultado(), QStringLiteral("2")) << c.caso;
        } else {
            EXPECT_FALSE(f.Resultado()) << c.caso;
        }
    }
}

TEST_P(FrmCamareroPulseraTest, TheOpenerShowsThisScreenWithoutTheFingerprintMode)
{
    t.dialogs().expect(QStringLiteral("FrmCamareroPulsera"), [](QDialog &d) {
        auto &f = static_cast<FrmCamareroPulsera &>(d);
        f.Text1->setText(QStringLiteral("333"));
        f.MarcaOperadorTarjetas();
        f.TmrSalida->stop();
        d.accept();
    });
    EXPECT_EQ(MuestraLoginCamarero(app()), QStringLiteral("3"));
    t.dialogs().verifyAllShown();
    // Closed without anyone identified: no answer.
    t.dialogs().expect(QStringLiteral("FrmCamareroPulsera"), [](QDialog &d) { static_cast<FrmCamareroPulsera &>(d).Cancelar->click(); });
    EXPECT_EQ(MuestraLoginCamarero(app()), std::nullopt);
    t.dialogs().verifyAllShown();
}

// "Fichar" opens the attendance form of the screen it is on: the plain one
// on the screen without the reader, the fingerprint one on the screen with
// it, whatever the fingerprint login setting gives.
TEST_P(FrmCamareroPulseraTest, EachPickerClocksOnItsOwnAttendanceForm)
{
    const struct {
        bool conLector;
        bool huellaActivo;  // the fingerprint login on a server database
        const char *forma;
    } casos[] = {
        {false, true, "FrmControlPresencia"},
        {false, false, "FrmControlPresencia"},
        {true, false, "FrmControlPresenciaHuella"},
        {true, true, "FrmControlPresenciaHuella"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.forma);
        t->state<ParametrosCobro>().HuellaActivo = c.huellaActivo;
        t->state<AjustesConexion>().EsSqlServer = c.huellaActivo;
        std::unique_ptr<FrmCamareroHuella> f =
            c.conLector ? std::make_unique<FrmCamareroHuella>(app()) : std::make_unique<FrmCamareroPulsera>(app());
        t.dialogs().expect(QString::fromLatin1(c.forma), Dialogos::reject());
        f->Command3->click();
        t.dialogs().verifyAllShown();
    }
}

// The screen opens with the default pointer, and looks for online-order
// and table notices only in orders mode or with a web menu.
TEST_P(FrmCamareroPulseraTest, TheOpeningLooksForNoticesOnlyWithOrdersOrAWebMenu)
{
    const struct {
        bool pedidos, carta, cartaCompleta, busca;
    } casos[] = {
        {false, false, false, false},
        {true, false, false, true},
        {false, true, false, true},
        {false, false, true, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(::testing::Message() << c.pedidos << c.carta << c.cartaCompleta);
        t->state<ParametrosCocina>().ModoPedidos = c.pedidos;
        t->state<InterruptoresInicio>().ConCartaVirtual = c.carta;
        t->state<InterruptoresInicio>().ConCartaVirtualCompleta = c.cartaCompleta;
        PonPunteroEspera();
        FrmCamareroPulsera f(app());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(f.TmrPedido->isActive(), c.busca);
        EXPECT_EQ(f.TmrPedido->interval(), 30000);
    }
}

// An opening after the reload hour reads the operators again and sets the
// next hour five minutes on; an hour set before midnight for the small
// hours waits for them, and then reloads.
TEST_P(FrmCamareroPulseraTest, OpeningAfterTheReloadHourReadsTheOperatorsAgainAlsoPastMidnight)
{
    const auto hora = [this] { return LeeAjuste(app(), kSeccionValoresDefecto, QStringLiteral("OperPresenciaHora")); };
    const auto nombre = [this] { return t->state<EstadoOperadores>().ListaOperadores.at(4).Nombre; };
    const QDate dia(2024, 3, 5);
    t->clock().set(QDateTime(dia, QTime(23, 57, 30)));
    {
        FrmCamareroPulsera f(app());
        f.command4->click();
    }
    ASSERT_EQ(hora(), QStringLiteral("06/03/2024 00:02"));
    const struct {
        QDateTime cuando;
        bool recarga;
        const char *siguiente;  // the hour stored afterwards
    } casos[] = {
        {QDateTime(dia, QTime(23, 59)), false, "06/03/2024 00:02"},
        {QDateTime(dia.addDays(1), QTime(0, 2)), false, "06/03/2024 00:02"},
        {QDateTime(dia.addDays(1), QTime(0, 3)), true, "00:08"},
        {QDateTime(dia.addDays(1), QTime(0, 8)), false, "00:08"},
        {QDateTime(dia.addDays(1), QTime(0, 9)), true, "00:14"},
    };
    int vuelta = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cuando.toString().toStdString());
        t->clock().set(c.cuando);
        const QString nuevo = QStringLiteral("PEPE ") + QString::number(++vuelta);
        db().execute(QStringLiteral("UPDATE Operadores SET Nombre = ? WHERE Codigo = '4'"), {nuevo});
        const QString antes = nombre();
        FrmCamareroPulsera f(app());
        EXPECT_EQ(nombre(), c.recarga ? nuevo : antes);
        EXPECT_EQ(hora(), QString::fromLatin1(c.siguiente));
    }
}

// The rotation sends each advert line to the customer display without its
// outer blanks.
TEST_P(FrmCamareroPulseraTest, TheCustomerDisplayAdvertsGoTrimmed)
{
    test::PseudoTerminal pty;
    ASSERT_TRUE(pty.isValid());
    auto &aj = t->state<AjustesDispositivos>();
    aj.VisorActivo = true;
    aj.PuertoVisor = pty.slavePath();
    aj.TipoVisor = QStringLiteral("2");
    aj.VisorPubli = 3;
    auto &lineas = t->state<TextosTicket>().LineasVisor;
    lineas.clear();
    for (const char *texto : {"CERO", "   UNO", "   DOS"}) {
        DefinicionTicket l;
        l.Texto = QString::fromLatin1(texto);
        lineas << l;
    }
    FrmCamareroPulsera f(app());
    EXPECT_TRUE(pty.readFromDevice(40, 200).startsWith("   UNO")) << "the first as stored";
    f.SiguienteLineaVisor();
    EXPECT_TRUE(pty.readFromDevice(40, 200).startsWith("DOS"));
    f.SiguienteLineaVisor();
    EXPECT_TRUE(pty.readFromDevice(40, 200).startsWith("UNO"));
}

TPV_ENGINE_TEST_SUITE(FrmCamareroPulseraTest);

} // namespace
} // namespace tpv
