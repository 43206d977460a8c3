#include "startup/dialogo_acceso.h"
#include "startup/dialogo_acceso_huella.h"
#include "access/puerto_pulsera.h"
#include "rights/grupos_usuarios.h"
#include "energia_falsa.h"
#include "permisos_fixture.h"
#include "state/parametros_cierre.h"
#include "state/parametros_cobro.h"
#include "core/mensajes.h"
#include "startup/parametros_globales.h"
#include "startup/frm_inicio.h"
#include "startup/secuencia_arranque.h"
#include "core/carga_grupos_usuarios.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QMessageBox>
#include <QTimer>

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

namespace tpv {
namespace {

void esperaCaja(test::TestApp &t, const QString &titulo, const QString &texto)
{
    t.dialogs().expect(QStringLiteral("QMessageBox"), [titulo, texto](QDialog &d) {
        auto &caja = static_cast<QMessageBox &>(d);
        EXPECT_EQ(caja.windowTitle(), titulo);
        EXPECT_EQ(caja.text(), texto);
        d.accept();
    });
}

// The keypad dialog without a database: countdown, self-made restart,
// unmatched codes and long codes.
class DialogoAccesoScreen : public ::testing::Test
{
protected:
    void SetUp() override { test::EnergiaFalsa::instala(t.app(), energia); }
    // Ticks until the dialog enters by itself; 0 when it has not after 20.
    int ticksHastaEntrar(VerificationDialog2Sinhuella &d)
    {
        for (int tick = 1; tick <= 20 && d.tIMEReNTRADA->isActive(); ++tick) {
            d.tIMEReNTRADA_Timer();
            if (d.EntradaAceptada())
                return tick;
        }
        return 0;
    }
    test::TestApp t;
    QStringList energia;
};

// The login dialog fits a 1024x768 display whole (its support key
// included) and sits in the middle of the start form, which fills the
// display; on a larger display it stays whole and centred. With
// TPV_CAPTURAS set, the start form with the dialog is saved to
// <TPV_CAPTURAS>-acceso-<width>.png.
TEST_F(DialogoAccesoScreen, FitsTheDisplayInTheMiddleOfTheStartForm)
{
    const char *capturas = std::getenv("TPV_CAPTURAS");
    for (const QSize pantalla : {QSize(1024, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(pantalla.width());
        FrmInicio inicio(t.app());
        inicio.Timer2->stop();  // no start-up here
        inicio.setGeometry(QRect(QPoint(0, 0), pantalla));
        inicio.show();
        VerificationDialog2Sinhuella d(t.app(), &inicio, &inicio);
        d.show();
        QCoreApplication::processEvents();
        const QRect area = inicio.geometry();
        EXPECT_TRUE(area.contains(d.frameGeometry())) << d.frameGeometry().y() << "+" << d.frameGeometry().height();
        EXPECT_LE((d.geometry().center() - area.center()).manhattanLength(), 2);
        EXPECT_LE(d.FrameCentrado->layout()->minimumSize().height(), d.FrameCentrado->height());
        EXPECT_TRUE(d.rect().contains(d.FrameCentrado->geometry()));
        const QRect soporte(d.fpEmer->mapTo(&d, QPoint(0, 0)), d.fpEmer->size());
        EXPECT_TRUE(d.rect().contains(soporte)) << soporte.bottom();
        if (capturas) {
            QImage imagen = inicio.grab().toImage();
            QPainter pintor(&imagen);
            pintor.drawPixmap(d.geometry().topLeft() - area.topLeft(), d.grab());
            pintor.end();
            imagen.save(QString::fromLocal8Bit(capturas) + QStringLiteral("-acceso-%1.png").arg(pantalla.width()));
        }
        d.hide();
    }
}

TEST_F(DialogoAccesoScreen, AutomaticEntryAfterTheConfiguredSeconds)
{
    struct Caso {
        const char *inicioSin;
        int ticks;
    };
    for (const Caso &c : {Caso{"S", 11}, Caso{"3", 4}, Caso{"0", 1}, Caso{"-2", 1}, Caso{"N", 0}}) {
        SCOPED_TRACE(c.inicioSin);
        t->state<ParametrosCierre>().InicioSinClave = QString::fromUtf8(c.inicioSin);
        VerificationDialog2Sinhuella d(t.app());
        d.Form_Load();
        EXPECT_EQ(d.tIMEReNTRADA->isActive(), c.ticks > 0);
        EXPECT_EQ(ticksHastaEntrar(d), c.ticks);
        EXPECT_EQ(d.Resultado(), c.ticks > 0 ? std::optional<QString>(QStringLiteral("ADMINISTRADORES")) : std::nullopt);
    }
}

// A code accepted while the countdown runs keeps its own rank: the end
// of the countdown in the dialog's last second does not make it an
// administrator's entry.
TEST_F(DialogoAccesoScreen, ACodeAcceptedDuringTheCountdownKeepsItsRank)
{
    t->state<ParametrosCierre>().InicioSinClave = QStringLiteral("1");
    VerificationDialog2Sinhuella d(t.app());
    d.Form_Load();
    d.AceptaEntrada(QStringLiteral("OPERADORES"));
    d.tIMEReNTRADA_Timer();
    d.tIMEReNTRADA_Timer();
    EXPECT_FALSE(d.tIMEReNTRADA->isActive());
    EXPECT_EQ(d.Resultado(), std::optional<QString>(QStringLiteral("OPERADORES")));
}

TEST_F(DialogoAccesoScreen, CancelledCountdownNeverEnters)
{
    t->state<ParametrosCierre>().InicioSinClave = QStringLiteral("S");
    VerificationDialog2Sinhuella d(t.app());
    d.Form_Load();
    d.LblTiempoEntrada_Click();
    EXPECT_FALSE(d.tIMEReNTRADA->isActive());
}

TEST_F(DialogoAccesoScreen, SelfMadeRestartEntersAfterTwoSecondsOnce)
{
    auto &registro = t->machineSettings();
    const QString app = QStringLiteral("ZeltRestaurantes"), seccion = QStringLiteral("ValoresDefecto");
    registro.saveSetting(app, seccion, QStringLiteral("NUEVOSDATOS"), QStringLiteral("TURBOAUTO"));
    {
        VerificationDialog2Sinhuella d(t.app());
        d.Form_Load();
        EXPECT_EQ(registro.getSetting(app, seccion, QStringLiteral("NUEVOSDATOS")), QStringLiteral("NO"));
        EXPECT_EQ(ticksHastaEntrar(d), 2);
    }
    // Accepted entries close the dialog one second later.
    VerificationDialog2Sinhuella d(t.app());
    d.show();
    d.AceptaEntrada(QStringLiteral("OPERADORES"));
    EXPECT_TRUE(d.Timer3->isActive());
    EXPECT_EQ(d.Timer3->interval(), 1000);
    d.Timer3_Timer();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(DialogoAccesoScreen, FifthUnmatchedNumericCodeEndsTheProgram)
{
    VerificationDialog2Sinhuella d(t.app());
    for (int i = 0; i < 4; ++i)
        esperaCaja(t, QStringLiteral("Error de Acceso"), QStringLiteral("Clave no valida, Intentelo de nuevo"));
    esperaCaja(t, QStringLiteral("Error de Acceso"),
               QStringLiteral("El equipo se va a apagar. Ha superado en número maximo de intentos de acceder al sistema"));
    for (int i = 0; i < 5; ++i) {
        // letters and a lone "0" do not count
        d.txtCantidad->setText(QStringLiteral("ab"));
        d.ValidaCodigoEntrada();
        d.txtCantidad->setText(QStringLiteral("0"));
        d.ValidaCodigoEntrada();
        EXPECT_TRUE(d.txtCantidad->text().isEmpty());
        d.txtCantidad->setText(QStringLiteral("4242"));
        d.ValidaCodigoEntrada();
        EXPECT_EQ(d.IntentosFallidos, i + 1);
        EXPECT_EQ(energia.isEmpty(), i < 4);
    }
    EXPECT_EQ(energia, QStringList{QStringLiteral("salir")});
    EXPECT_FALSE(d.EntradaAceptada());
}

TEST_F(DialogoAccesoScreen, AnUnmatchedCodeIsLoggedWithoutTheCode)
{
    esperaCaja(t, QStringLiteral("Error de Acceso"), QStringLiteral("Clave no valida, Intentelo de nuevo"));
    VerificationDialog2Sinhuella d(t.app());
    d.txtCantidad->setText(QStringLiteral("97531"));
    d.ValidaCodigoEntrada();
    const QString log =
        QString::fromUtf8(t.folder().read(QStringLiteral("log_050324.dat")).value_or(QByteArray()));
    EXPECT_TRUE(log.contains(QStringLiteral("Acceso fallido (código) en el acceso, intento 1"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("97531")));
}

TEST_F(DialogoAccesoScreen, OnlyTheKeypadFormJudgesLongCodesByItself)
{
    VerificationDialog2Sinhuella teclado(t.app());
    teclado.txtCantidad->setText(QStringLiteral("12345"));
    EXPECT_FALSE(teclado.Timer4->isActive());
    teclado.Numeros_Click(6);
    EXPECT_TRUE(teclado.Timer4->isActive());
    EXPECT_EQ(teclado.Timer4->interval(), 500);

    VerificationDialog2 huella(t.app());
    huella.txtCantidad->setText(QStringLiteral("1234567"));
    EXPECT_FALSE(huella.Timer4->isActive());
}

// The dialogs' restart key restarts the cash machine as the start form's
// does, every type of it: the secure-cash machine too, whose control
// program is started again after its stop. Each dialog writes its own
// day-log line.
TEST_F(DialogoAccesoScreen, TheRestartKeyRestartsEveryMachineTypeAsTheStartFormDoes)
{
    t->state<ParametrosCobro>().CajonTipo = QStringLiteral("9");
    t->state<ParametrosCierre>().InicioSinClave = QStringLiteral("S");
    const struct {
        const char *nombre;
        bool huella;
        const char *linea;
    } casos[] = {
        {"teclado", false, "Reiniciando sistema de canjon desde botoon inicio ..."},
        {"huella", true, "Reiniciando sistema de canjon desde boton inicio ..."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        std::unique_ptr<VerificationDialog2Sinhuella> d;
        if (c.huella)
            d = std::make_unique<VerificationDialog2>(t.app());
        else
            d = std::make_unique<VerificationDialog2Sinhuella>(t.app());
        d->Form_Load();
        bool dicho = false;
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &m) {
            dicho = t->state<EstadoDialogos>().TextoMensaje == QStringLiteral("Reiniciando sistema, espere por favor ...");
            m.accept();
        });
        // The machine's control program is not installed: its start tells so.
        bool buscado = false;
        t.dialogs().expect(QStringLiteral("QMessageBox"), [&](QDialog &m) {
            buscado = static_cast<QMessageBox &>(m).text().contains(QStringLiteral("palvoCCompact.exe"), Qt::CaseInsensitive);
            m.accept();
        });
        const qsizetype antes = t.dayLog().size();
        d->fpBtn1_Click();
        const QString log = t.dayLog().mid(antes);
        EXPECT_TRUE(dicho);
        EXPECT_TRUE(buscado);
        EXPECT_FALSE(d->tIMEReNTRADA->isActive());  // the countdown stops first
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.linea))) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("Arrancando el sistema de control cajon Tipo 9"))) << log.toStdString();
    }
}

TEST_F(DialogoAccesoScreen, DigitReplacesASelectedCode)
{
    VerificationDialog2Sinhuella d(t.app());
    d.txtCantidad->setText(QStringLiteral("98"));
    d.txtCantidad->selectAll();
    d.Numeros_Click(7);
    d.Aceptarr_Click(3);
    EXPECT_EQ(d.txtCantidad->text(), QStringLiteral("7-"));
}

// Codes judged against the operators' SESION right and the users.
class DialogoAccesoCodigosScreen : public test::PermisosTest
{
protected:
    void SetUp() override
    {
        PermisosTest::SetUp();
        derecho("ADMINISTRADORES", "SESION", "", true, false);
        derecho("AVANZADOS", "SESION", "", true, false);
        derecho("OPERADORES", "SESION", "", false, false);
        for (const char *grupo : {"SUPERUSUARIO", "FRANQUICIADO"})
            db().execute(QStringLiteral("INSERT INTO Grupos (Descripcion) VALUES (?)"), {QString::fromUtf8(grupo)});
        db().execute(QStringLiteral("INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('601', 'SUPERUSUARIO')"));
        db().execute(QStringLiteral("INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('602', 'FRANQUICIADO')"));
        db().execute(QStringLiteral("INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('603', 'OPERADORES')"));
        CargaOperadoresPermisos(app());
        app().state<EstadoGruposUsuarios>().RsUsuariosGrupos = db().query(QString::fromLatin1(kSqlUsuariosGrupos));
    }
    int indice(short codigo)
    {
        const auto &lista = app().state<EstadoOperadoresHuella>().ListaOperadoresHuella;
        for (int i = 0; i < lista.size(); ++i)
            if (lista[i].Codigo == codigo)
                return i;
        return -1;
    }
};

TEST_P(DialogoAccesoCodigosScreen, CodeGivesTheRankWord)
{
    struct Caso {
        const char *codigo;
        const char *rango;  // "" refused
        bool administrador;
        bool avanzado;
    };
    const Caso casos[] = {
        {"333", "AVANZADOS", false, true},        // card of an AVANZADOS operator
        {"111", "ADMINISTRADORES", true, false},  // card of an ADMINISTRADORES operator
        {"601", "ADMINISTRADORES", true, false},  // user of SUPERUSUARIO
        {"603", "OPERADORES", false, false},      // user of a plain group
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        VerificationDialog2Sinhuella d(app());
        d.txtCantidad->setText(QString::fromUtf8(c.codigo));
        d.ValidaCodigoEntrada();
        EXPECT_TRUE(d.EntradaAceptada());
        EXPECT_EQ(d.Resultado(), QString::fromUtf8(c.rango));
        EXPECT_EQ(t->state<RangoAcceso>().EsAdministrador, c.administrador);
        EXPECT_EQ(t->state<RangoAcceso>().EsAvanzado, c.avanzado);
    }
    // FRANQUICIADO is an administrator and keeps the advanced flag as it was.
    t->state<RangoAcceso>().EsAvanzado = true;
    VerificationDialog2Sinhuella d(app());
    d.txtCantidad->setText(QStringLiteral("602"));
    d.ValidaCodigoEntrada();
    EXPECT_EQ(d.Resultado(), QStringLiteral("ADMINISTRADORES"));
    EXPECT_TRUE(t->state<RangoAcceso>().EsAvanzado);
}

// A wristband or card read at start-up logs the operator in through the
// login dialog in front, as if the code had been typed and accepted.
TEST_P(DialogoAccesoCodigosScreen, AWristbandReadLogsInThroughTheDialogInFront)
{
    VerificationDialog2Sinhuella d(app());
    d.show();
    d.txtCantidad->setText(QStringLiteral("9"));
    t->state<PuertoPulsera>().BufferPulsera = QStringLiteral("333\r");
    TimerTarjetas_Timer(app());
    EXPECT_EQ(d.txtCantidad->text(), QStringLiteral("333"));
    EXPECT_TRUE(d.EntradaAceptada());
    EXPECT_EQ(d.Resultado(), QStringLiteral("AVANZADOS"));
    EXPECT_TRUE(t->state<PuertoPulsera>().BufferPulsera.isEmpty());
}

// A long wrong read is judged once: the accept it calls makes the pending
// long-code check moot, so it counts one failed attempt and shows one box.
TEST_P(DialogoAccesoCodigosScreen, ALongWrongWristbandReadCountsOnce)
{
    QStringList energia;
    test::EnergiaFalsa::instala(app(), energia);
    esperaCaja(t, QStringLiteral("Error de Acceso"), QStringLiteral("Clave no valida, Intentelo de nuevo"));
    VerificationDialog2Sinhuella d(app());
    d.show();
    t->state<PuertoPulsera>().BufferPulsera = QStringLiteral("4242424\r");
    TimerTarjetas_Timer(app());
    EXPECT_EQ(d.IntentosFallidos, 1);
    EXPECT_FALSE(d.Timer4->isActive());
    QTimer espera;
    espera.setSingleShot(true);
    espera.start(700);
    while (espera.isActive())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(d.IntentosFallidos, 1);
    EXPECT_TRUE(energia.isEmpty());
}

TEST_P(DialogoAccesoCodigosScreen, OperatorWithoutTheSessionRightIsRefusedUncounted)
{
    esperaCaja(t, QStringLiteral("No puede Acceder al Backoffice"),
               QStringLiteral("No tiene privilegios para entrar en este modulo"));
    VerificationDialog2Sinhuella d(app());
    d.txtCantidad->setText(QStringLiteral("222"));  // LUIS, OPERADORES
    d.ValidaCodigoEntrada();
    EXPECT_FALSE(d.EntradaAceptada());
    EXPECT_EQ(d.IntentosFallidos, 0);
    EXPECT_EQ(d.txtCantidad->selectedText().size(), 3);
}

TEST_P(DialogoAccesoCodigosScreen, FingerprintOfAnOperatorLogsInByOperatorCode)
{
    auto &lector = conLector();
    auto &lista = app().state<EstadoOperadoresHuella>().ListaOperadoresHuella;
    auto &ana = lista[indice(1)];
    for (int hueco = 1; hueco <= 3; ++hueco)
        ana.Huellas[size_t(hueco)] = LectorHuellas::plantillaDe("otro dedo " + QByteArray::number(hueco));
    ana.Huellas[4] = LectorHuellas::plantillaDe("ANA");
    lista[indice(3)].Huellas[2] = LectorHuellas::plantillaDe("EVA");

    struct Caso {
        const char *dedo;
        const char *rango;
        const char *nombre;
        const char *detalle;
    };
    const Caso casos[] = {
        {"ANA", "ADMINISTRADORES", "ANA", "ANA\rnº dedo : 4"},
        {"EVA", "AVANZADOS", "EVA", "EVA\rnº dedo : 2"},
        {"NADIE", "", "No hay huellas registradas", "Huella no registrada"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.dedo);
        VerificationDialog2 d(app());
        // Waiting: the reader's picture, no name.
        const QImage espera = d.IMAGE1->pixmap().toImage();
        EXPECT_FALSE(espera.isNull());
        d.txtCantidad->setText(QStringLiteral("12345678"));  // a finger wins over a typed code
        EXPECT_EQ(lector.captura(c.dedo), 1);
        EXPECT_NE(d.IMAGE1->pixmap().toImage(), espera);  // ANA's other fingers were tried first
        EXPECT_EQ(d.LblNombre->text(), QString::fromUtf8(c.nombre));
        EXPECT_EQ(d.lblmasdatos->text(), QString::fromUtf8(c.detalle));
        EXPECT_EQ(d.EntradaAceptada(), *c.rango != 0);
        EXPECT_EQ(d.Resultado().value_or(QString()), QString::fromUtf8(c.rango));
        EXPECT_TRUE(d.Timer2->isActive());
        d.Timer2_Timer();
        EXPECT_EQ(d.IMAGE1->pixmap().toImage(), espera);
        EXPECT_TRUE(d.LblNombre->text().isEmpty());
        EXPECT_TRUE(d.lblmasdatos->text().isEmpty());
    }
    EXPECT_EQ(app().state<EstadoOperadoresHuella>().OperadorIdentificado.Codigo, 3);
}

TPV_ENGINE_TEST_SUITE(DialogoAccesoCodigosScreen);

} // namespace
} // namespace tpv
