// The waiter identification screen of a fingerprint till, on both engines:
// card codes and fingers identify, the pending-consumption listing keeps the
// screen open, and the wristband switch-off hands over to the picture
// picker; the support texts it shows come from table publicidad.
#include "access/frm_camarero_huella.h"

#include "core/operadores.h"
#include "core/puntero_raton.h"
#include "fiscal/encriptado.h"
#include "permisos_fixture.h"
#include "printing/definicion_ticket.h"
#include "state/ajustes_dispositivos.h"
#include "support/pseudo_terminal.h"
#include "support/eventos_camaras_prueba.h"
#include "rights/frm_clave.h"
#include "rights/operadores_huella.h"
#include "startup/textos_publicidad.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/totales_pantalla_ventas.h"
#include "state/identificacion_operador.h"
#include "state/lineas_publicidad.h"
#include "state/parametros_documentos.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

namespace tpv {
namespace {

using Dialogos = platform::ScriptedDialogs;

// Operators of the permissions fixture, all clocked in; PEPE (4) also has
// the card "Ab7" and both fingers "DEDO4" (slot 3) and EVA (3) "DEDO3".
class FrmCamareroHuellaTest : public test::PermisosTest
{
protected:
    void SetUp() override
    {
        PermisosTest::SetUp();
        operadoresEnTurno();
        db().execute(QStringLiteral("UPDATE Operadores SET Huella1 = ? WHERE Codigo = '3'"), {QByteArray("DEDO3")});
        clave("CLAVE_OFF", "0");
        derecho("ADMINISTRADORES", "CLAVE_OFF", "9999", true, false);
        CargaOperadores(app());
        lector = &conLector();
        CargaOperadoresHuellas(app());
    }

    static void teclea(FrmCamareroHuella &f, const QString &codigo)
    {
        f.Text1->setText(codigo);
        f.Aceptarr[0]->click();
    }

    test::LectorHuellasFalso *lector = nullptr;
};

// A typed or read code is compared with card codes only, in any case; the
// identified operator is handed back and the screen closes shortly after.
TEST_P(FrmCamareroHuellaTest, CardCodesAndFingersIdentify)
{
    struct Caso {
        const char *tecleado;
        const char *mensaje;
    };
    // A refused code is told to the cameras without the code itself.
    test::ConCamarasEnCola(app());
    for (const Caso c : {Caso{"0", "Código de Operador incorrecto"}, Caso{"1", "Código de Operador incorrecto"},
                         Caso{"999", "Código de Operador incorrecto"}}) {
        FrmCamareroHuella f(app());
        teclea(f, QString::fromUtf8(c.tecleado));
        EXPECT_EQ(f.LblNombre->text(), QString::fromUtf8(c.mensaje)) << c.tecleado;
        EXPECT_FALSE(f.TmrSalida->isActive());
        EXPECT_EQ(test::TomaEventosCamaras(app()),
                  QString::fromUtf8(c.tecleado) == u"0" ? QStringList{} : QStringList{QStringLiteral("*** Error codigo ")})
            << c.tecleado;
    }
    {
        FrmCamareroHuella f(app());
        teclea(f, QStringLiteral("aB7"));
        EXPECT_EQ(f.LblNombre->text(), QStringLiteral("PEPE"));
        EXPECT_EQ(f.Resultado(), QStringLiteral("4"));
        EXPECT_TRUE(f.TmrSalida->isActive());
    }
    {
        FrmCamareroHuella f(app());
        // A finger not recognised forgets the operator identified before.
        auto &identificado = t->state<EstadoOperadoresHuella>().OperadorIdentificado;
        identificado.Nombre = QStringLiteral("ANTERIOR");
        identificado.Tarjeta1 = QStringLiteral("999");
        EXPECT_EQ(lector->captura("DEDO9"), 1);
        EXPECT_EQ(f.LblNombre->text(), QStringLiteral("No hay huellas registradas"));
        EXPECT_TRUE(identificado.Nombre.isEmpty());
        EXPECT_TRUE(identificado.Tarjeta1.isEmpty());
        EXPECT_FALSE(f.TmrSalida->isActive());
        lector->captura("DEDO3");
        EXPECT_EQ(f.LblNombre->text(), QStringLiteral("EVA"));
        EXPECT_EQ(identificado.Nombre, QStringLiteral("EVA"));
        EXPECT_EQ(identificado.Tarjeta1, QStringLiteral("333"));
        EXPECT_EQ(f.Resultado(), QStringLiteral("3"));
        EXPECT_TRUE(f.TmrSalida->isActive());
        EXPECT_TRUE(f.TmrHuella->isActive());
    }
    // Not clocked in: refused, whatever identifies him.
    db().execute(QStringLiteral("UPDATE Operadores SET Activo = ? WHERE Codigo = '3'"), {false});
    CargaOperadores(app());
    FrmCamareroHuella f(app());
    lector->captura("DEDO3");
    EXPECT_EQ(f.LblNombre->text(), QStringLiteral("Operador no activo"));
    EXPECT_FALSE(f.Resultado());
    EXPECT_FALSE(f.TmrSalida->isActive());
}

// The screen fills the display with its content centred and the clock in
// the top right corner; the code box shows "*" per character on grey and,
// taking the focus, selects its text so the next key replaces it.
TEST_P(FrmCamareroHuellaTest, TheScreenFillsTheDisplayAndTheCodeBoxIsMasked)
{
    // Opened from a screen that left the busy pointer, it shows the arrow.
    PonPunteroEspera();
    PonPunteroEspera();
    FrmCamareroHuella f(app());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    const QRect area = f.screen()->availableGeometry();
    EXPECT_EQ(f.size(), area.size());
    f.show();
    QCoreApplication::processEvents();
    auto *centrado = f.findChild<QFrame *>(QStringLiteral("FrmCentrado"));
    ASSERT_NE(centrado, nullptr);
    EXPECT_TRUE(centrado->isAncestorOf(f.Text1));
    EXPECT_FALSE(centrado->isAncestorOf(f.lblHora));
    EXPECT_LE(std::abs(centrado->geometry().center().x() - f.rect().center().x()), 1);
    EXPECT_LE(std::abs(centrado->geometry().center().y() - f.rect().center().y()), 1);
    EXPECT_LE(f.lblHora->geometry().top(), centrado->geometry().top());
    EXPECT_GE(f.lblHora->geometry().right(), centrado->geometry().right());
    EXPECT_EQ(f.Label1->text(), QStringLiteral("Código de Operador:"));
    // "Fichar" stands in the key column, between the switch-off and the reload keys.
    EXPECT_TRUE(centrado->isAncestorOf(f.Command3));
    EXPECT_GT(f.Command3->y(), f.fpBtn2->y());
    EXPECT_LT(f.Command3->y(), f.command4->y());
    EXPECT_EQ(f.Command3->x(), f.command4->x());

    EXPECT_EQ(f.Text1->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.Text1->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, f.Text1), int(u'*'));
    EXPECT_EQ(f.Text1->palette().color(QPalette::Base), QColor(224, 224, 224));
    f.Text1->setText(QStringLiteral("123"));
    f.Text1->deselect();
    QFocusEvent entra(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(f.Text1, &entra);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Text1->selectedText(), QStringLiteral("123"));
    f.Numeros[7]->click();
    EXPECT_EQ(f.Text1->text(), QStringLiteral("7"));
    f.reject();
}

// The keypad carries the picture holder's digits, tick and back arrow.
TEST_P(FrmCamareroHuellaTest, TheKeypadShowsItsPictures)
{
    FrmCamareroHuella f(app());
    std::vector<std::pair<ui::TouchButton *, int>> teclas{{f.Aceptarr[0], 15}, {f.Aceptarr[1], 14}, {f.Numeros[0], 10}};
    for (int i = 1; i <= 9; ++i)
        teclas.emplace_back(f.Numeros[size_t(i)], i);
    for (const auto &[tecla, dibujo] : teclas) {
        const QPixmap esperado = ui::FrmDibujosMesas::numeros(dibujo);
        ASSERT_FALSE(esperado.isNull());
        EXPECT_EQ(tecla->picture().toImage(), esperado.toImage()) << tecla->objectName().toStdString();
    }
}

// "Ventas pendientes operador": the next operator identified gets his
// pending consumption listed and the screen waits for the next one.
TEST_P(FrmCamareroHuellaTest, PendingConsumptionListsTheNextOperatorAndStays)
{
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
    FrmCamareroHuella f(app());
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Selecciona el Operador para ver consumos pendientes"));
        Dialogos::clickButton(QStringLiteral("Command1"))(m);
    });
    f.fpBtn1->click();
    EXPECT_TRUE(f.VerConsumosPendientes);
    t.dialogs().expect(QStringLiteral("FrmImprimir"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("4"));
        d.reject();
    });
    teclea(f, QStringLiteral("AB7"));
    t.dialogs().verifyAllShown();
    EXPECT_FALSE(f.VerConsumosPendientes);
    EXPECT_FALSE(f.TmrSalida->isActive());
    EXPECT_FALSE(f.Resultado()) << "identified only to list his consumption";
    EXPECT_EQ(t->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("1"));
}

// "Desactivar pulseras operador": on its notice only a finger is taken; an
// operator holding "CLAVE_OFF" switches wristbands off and the picture
// picker answers for the screen.
TEST_P(FrmCamareroHuellaTest, SwitchingWristbandsOffHandsOverToThePicturePicker)
{
    t->state<AjustesPantallaVentas>().OperadorGrafico = false;
    FrmCamareroHuella f(app());
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("Identifique el operador para desactivar la identificación por pulseras"));
        teclea(f, QStringLiteral("AB7"));
        EXPECT_TRUE(f.LblNombre->text().isEmpty());
        lector->captura("DEDO4");
        Dialogos::clickButton(QStringLiteral("Command1"))(m);
    });
    t.dialogs().expect(QStringLiteral("FrmCamareroGrafico"), [](QDialog &d) {
        auto &grafico = static_cast<FrmCamareroGrafico &>(d);
        grafico.seleccionaOperador(QStringLiteral("2"));
        grafico.Aceptar->click();
    });
    f.fpBtn2->click();
    t.dialogs().verifyAllShown();
    EXPECT_FALSE(f.PidiendoDesactivar);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Resultado(), QStringLiteral("2")) << "the picker's choice, not the operator who switched off";
    EXPECT_TRUE(t->state<EstadoIdentificacionOperador>().IdentificacionDesactivada);
    EXPECT_TRUE(t->state<AjustesPantallaVentas>().OperadorGrafico);
    for (const DatosOperador &o : t->state<EstadoOperadores>().ListaOperadores)
        EXPECT_EQ(o.CodigoBarras, QStringLiteral("0")) << o.Nombre.toStdString();
    // The second card codes stay.
    EXPECT_EQ(t->state<EstadoOperadores>().ListaOperadores.at(2).CodigoBarras2, QStringLiteral("223"));
}

// The support texts: a database without them is seeded, scrambled, with
// the dealer's texts; stored ones are shown in order, one that does not
// unscramble as empty; the screen shows them one after another.
TEST_P(FrmCamareroHuellaTest, SupportTextsComeFromTablePublicidad)
{
    const QStringList &lineas = t->state<LineasPublicidad>().LineasPubli;
    t->state<ParametrosDocumentos>().CodigoDistribuidor = QStringLiteral("XXX");
    LeerPubli(app());
    EXPECT_EQ(lineas, QStringList(7, QString()));
    db::Recordset rs = db().query(QStringLiteral("SELECT Texto FROM publicidad"));
    EXPECT_EQ(rs.recordCount(), 6);

    const QString clave = DameClavesEncriptado(app()).ClavePublicidad;
    db().execute(QStringLiteral("DELETE FROM publicidad"));
    for (const QString &texto : {EncriptaTexto(QStringLiteral("Soporte 24 horas"), clave), QStringLiteral("en claro"),
                                 EncriptaTexto(QStringLiteral("Tel. 900 000 000"), clave)})
        db().execute(QStringLiteral("INSERT INTO publicidad (Texto) VALUES (?)"), {texto});
    LeerPubli(app());
    EXPECT_EQ(lineas, (QStringList{QString(), QStringLiteral("Soporte 24 horas"), QString(), QStringLiteral("Tel. 900 000 000")}));

    FrmCamareroHuella f(app());
    EXPECT_EQ(f.Label2->text(), QStringLiteral("Soporte 24 horas"));
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_EQ(f.Timer1->interval(), 8000);
    f.SiguienteLineaPubli();
    f.SiguienteLineaPubli();
    EXPECT_EQ(f.Label2->text(), QStringLiteral("Tel. 900 000 000"));
    f.SiguienteLineaPubli();
    EXPECT_EQ(f.Label2->text(), QStringLiteral("Soporte 24 horas"));
    f.reject();
    // The next opening goes on from the line shown last.
    FrmCamareroHuella g(app());
    EXPECT_EQ(g.Label2->text(), QString()) << "the unreadable text comes next";
    g.SiguienteLineaPubli();
    EXPECT_EQ(g.Label2->text(), QStringLiteral("Tel. 900 000 000"));
}

// While it waits: the sales screen's big total gives way after 5 s, and
// the strips tell of waiting online orders and table notices.
TEST_P(FrmCamareroHuellaTest, WhileWaitingTheTotalGivesWayAndTheNoticeStripsShow)
{
    auto &totales = t->state<TotalesPantallaVentas>();
    totales.FpbTotalVisible = true;
    totales.FpbTotal = QStringLiteral("Total 12,50");
    FrmCamareroHuella f(app());
    EXPECT_FALSE(f.FpbTotal->isHidden());
    EXPECT_EQ(f.FpbTotal->text(), QStringLiteral("Total 12,50"));
    EXPECT_TRUE(f.Timer2->isActive());
    f.QuitaTotal();
    EXPECT_TRUE(f.FpbTotal->isHidden());
    f.RevisaPedidos();
    EXPECT_TRUE(f.FpPedidosOnline->isHidden());
    t->state<EstadoPantallaVentas>().VisibleAvisosMesas = true;
    f.RevisaPedidos();
    EXPECT_TRUE(f.FpPedidosOnline->isHidden());
    EXPECT_FALSE(f.FpPedidosMesas->isHidden());
    EXPECT_EQ(f.TmrPedido->interval(), 30000);
}

// The customer display while the screen waits: the first advert line goes
// as stored when the screen opens (an empty one writes nothing, so with a
// single advert line the display is left alone), the rotation blanks the
// display for an empty line, and closing blanks it.
TEST_P(FrmCamareroHuellaTest, TheCustomerDisplayAdvertsStartWithTheFirstLineAsStored)
{
    test::PseudoTerminal pty;
    ASSERT_TRUE(pty.isValid());
    auto &aj = t->state<AjustesDispositivos>();
    aj.VisorActivo = true;
    aj.PuertoVisor = pty.slavePath();
    aj.TipoVisor = QStringLiteral("2");
    aj.VisorPubli = 3;
    const QByteArray blanco(40, ' ');
    struct Caso {
        QStringList lineas;
        QList<QByteArray> vistos;  // at opening, then at two ticks
    };
    const Caso casos[] = {
        {{"CERO", "UNO", "DOS"}, {"UNO", "DOS", "UNO"}},
        {{"CERO"}, {"", "", ""}},
        {{"CERO", "", "DOS"}, {"", "DOS", blanco}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.lineas.join(u'|').toStdString());
        auto &lineas = t->state<TextosTicket>().LineasVisor;
        lineas.clear();
        for (const QString &texto : c.lineas) {
            DefinicionTicket l;
            l.Texto = texto;
            lineas << l;
        }
        FrmCamareroHuella f(app());
        EXPECT_EQ(f.Timer3->interval(), 3000);
        for (int paso = 0; paso < 3; ++paso) {
            if (paso > 0)
                f.SiguienteLineaVisor();
            const QByteArray visto = pty.readFromDevice(40, 200);
            EXPECT_EQ(visto == blanco ? visto : visto.trimmed(), c.vistos.at(paso)) << paso;
        }
        f.reject();
        EXPECT_EQ(pty.readFromDevice(40), blanco) << "closing blanks it";
    }
}

// Enrolling a finger: an administrator's card lets it go into the typed
// operator's first empty slot, and the new finger identifies him at once.
TEST_P(FrmCamareroHuellaTest, RegistraHuellaConTarjetaDeAdministrador)
{
    db().execute(QStringLiteral("UPDATE Operadores SET CodigoBarras = '444' WHERE Codigo = '1'"));
    CargaOperadoresHuellas(app());
    lector->Registrable = QByteArray("DEDO-NUEVO");
    const auto tarjeta = [this](const char *texto) {
        t.dialogs().expect(QStringLiteral("FrmClave"), [texto](QDialog &d) {
            auto &f = static_cast<FrmClave &>(d);
            f.txtCantidad->setText(QString::fromUtf8(texto));
            f.accept();
        });
    };
    FrmCamareroHuella f(app());
    ASSERT_FALSE(f.fpRegistra->isHidden());

    f.Text1->setText(QStringLiteral("77"));
    esperaMensaje(QStringLiteral("Teclee el código del operador cuya huella se registra"));
    f.fpRegistra->click();

    f.Text1->setText(QStringLiteral("3"));
    tarjeta("333");  // EVA's own card: not an administrator
    f.fpRegistra->click();
    EXPECT_TRUE(db().query(QStringLiteral("SELECT Huella2 FROM Operadores WHERE Codigo = '3'")).isNull(0));

    tarjeta("444");  // ANA, an administrator
    f.fpRegistra->click();
    EXPECT_EQ(f.LblNombre->text(), QStringLiteral("Huella registrada"));
    EXPECT_EQ(db().query(QStringLiteral("SELECT Huella2 FROM Operadores WHERE Codigo = '3'")).value(0).toByteArray(),
              QByteArray("DEDO-NUEVO"));
    lector->captura("DEDO-NUEVO");  // the templates tried before it report a miss
    EXPECT_EQ(f.Resultado(), QStringLiteral("3"));

    FrmCamareroHuella g(app());
    lector->Registrable.clear();
    g.Text1->setText(QStringLiteral("4"));
    tarjeta("444");  // ANA, an administrator
    esperaMensaje(QStringLiteral("No se ha registrado la huella: Dedo no leído"));
    g.fpRegistra->click();
}

TPV_ENGINE_TEST_SUITE(FrmCamareroHuellaTest);

} // namespace
} // namespace tpv
