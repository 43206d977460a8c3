// The operators' chapter of the walk, on the demo bar: an operator who is
// not at work is made active from the picture picker's add key and takes
// the table, a parked ticket gets another operator as its responsible from
// the operator grid, and the end-of-day power-off makes the day's blind Z
// by itself instead of powering off.
#include "startup/acceso_inicio.h"
#include "startup/dialogo_acceso.h"
#include "access/frm_apertura_sesion.h"
#include "access/frm_selecciona_camar.h"
#include "access/login_camarero.h"
#include "recorrido_demo.h"
#include "closing/frm_cuadre_caja.h"
#include "closing/frm_zeta_ciega.h"
#include "core/data_environment.h"
#include "core/mensajes.h"
#include "rights/frm_clave.h"
#include "core/operadores.h"
#include "orders/frm_aparcados.h"
#include "sales/frm_ventas_tactil_super.h"
#include "startup/frm_inicio.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/parametros_cierre.h"
#include "state/parametros_cocina.h"
#include "support/dialog_script.h"
#include "ui/touch_button.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

class RecorridoOperadores : public test::RecorridoDemo
{
protected:
    void SetUp() override
    {
        RecorridoDemo::SetUp();
        if (!HasFatalFailure())
            describeMensajes();
    }

    void si(const QString &texto)
    {
        dialogos->expect(QStringLiteral("FrmMensaje"), [this, texto](QDialog &d) {
            EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, texto);
            ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
        });
    }

    // A touch on the grid row whose name column reads `nombre`.
    static void tocaFila(QTableWidget &rejilla, const QString &nombre)
    {
        for (int i = 0; i < rejilla.rowCount(); ++i) {
            if (rejilla.item(i, FrmSeleccionaCamar::ColNombre)->text() == nombre) {
                const QRect celda = rejilla.visualItemRect(rejilla.item(i, FrmSeleccionaCamar::ColNombre));
                QTest::mouseClick(rejilla.viewport(), Qt::LeftButton, {}, celda.center());
                return;
            }
        }
        ADD_FAILURE() << "no row " << nombre.toStdString();
    }

    static QStringList nombres(const QTableWidget &rejilla)
    {
        QStringList r;
        for (int i = 0; i < rejilla.rowCount(); ++i)
            r << rejilla.item(i, FrmSeleccionaCamar::ColNombre)->text();
        return r;
    }

    QString valor(const char *sql)
    {
        return app->state<DataEnvironment>().Connection1().execute(QString::fromUtf8(sql)).text(0);
    }

};

// On the desktop file and on the server.
using RecorridoOperadoresEnMotores = test::EnCadaMotor<RecorridoOperadores>;

TEST_P(RecorridoOperadoresEnMotores, OperatorsAreActivatedPickedAndTheDayClosesItself)
{
    entra();
    FrmVentasTactilSuper &v = ventas();
    auto &venta = app->state<EstadoVenta>();

    // LUIS is not at work: the picture picker leaves him out until he is
    // made active from its add key; then he takes the table.
    app->state<DataEnvironment>().Connection1().execute(QStringLiteral("UPDATE Operadores SET Activo = ? WHERE Codigo = '2'"),
                                                        {false});
    CargaOperadores(*app);
    app->state<AjustesPantallaVentas>().OperadorGrafico = true;
    espera(QStringLiteral("FrmCamareroGrafico"), [this](QDialog &d) {
        auto &grafico = static_cast<FrmCamareroGrafico &>(d);
        const auto listado = [&grafico] {
            QStringList r;
            for (int i = 0; i < grafico.Lista->count(); ++i)
                r << grafico.Lista->item(i)->text();
            return r;
        };
        EXPECT_FALSE(listado().contains(QStringLiteral("LUIS")));
        si(QStringLiteral("Añade un nuevo Operador"));
        espera(QStringLiteral("FrmSeleccionaCamar"), [this](QDialog &s) {
            auto &seleccion = static_cast<FrmSeleccionaCamar &>(s);
            EXPECT_EQ(seleccion.LblNombre->text(), QStringLiteral("Activar Operadores"));
            EXPECT_EQ(nombres(*seleccion.Calificadores),
                      (QStringList{QStringLiteral("ANA"), QStringLiteral("LUIS"), QStringLiteral("MARTA"),
                                   QStringLiteral("PEDRO")}));
            tocaFila(*seleccion.Calificadores, QStringLiteral("LUIS"));
            pulsa(seleccion.Command1);
        });
        pulsa(grafico.AnadeCamar);
        EXPECT_TRUE(listado().contains(QStringLiteral("LUIS")));
        grafico.seleccionaOperador(QStringLiteral("2"));
        // His card code is asked for: a wrong one keeps the picker open.
        for (const char *tarjeta : {"1003", "1002"})
            espera(QStringLiteral("FrmClave"), [this, tarjeta](QDialog &k) {
                EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Clave para LUIS"));
                static_cast<FrmClave &>(k).txtCantidad->setText(QString::fromLatin1(tarjeta));
                k.accept();
            });
        pulsa(grafico.Aceptar);
        EXPECT_TRUE(grafico.isVisible());
        pulsa(grafico.Aceptar);
    });
    pulsa(v.CmdOperador);
    EXPECT_EQ(venta.CodigoOperadorActual, QStringLiteral("2"));
    EXPECT_TRUE(app->state<DataEnvironment>()
                    .Connection1()
                    .execute(QStringLiteral("SELECT Activo FROM Operadores WHERE Codigo = '2'"))
                    .yes(0));

    // Parked tickets kept per operator: one parked by LUIS at the bar is
    // handed to MARTA.
    app->state<ParametrosCocina>().ParkingOperador = true;
    const QString barra = app->state<AjustesCaja>().MesaDefecto;
    ASSERT_EQ(venta.MesaActual, barra);
    QTest::keyClicks(v.TxtCodigo, QStringLiteral("0201"));
    QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
    pulsa(v.Command5);
    ASSERT_EQ(valor("SELECT COUNT(DISTINCT Aparcado) FROM Aparcados"), QStringLiteral("1"));
    ASSERT_EQ(valor("SELECT MIN(Responsable) FROM Aparcados"), QStringLiteral("2"));
    espera(QStringLiteral("FrmAparcados"), [this](QDialog &d) {
        auto &lista = static_cast<FrmAparcados &>(d);
        si(QStringLiteral("Seleccione un documento y luego seleccionar operador\r¿Desea continuar?"));
        pulsa(lista.SonicClickUltra1);
        espera(QStringLiteral("FrmSeleccionaCamar"), [this](QDialog &s) {
            auto &seleccion = static_cast<FrmSeleccionaCamar &>(s);
            EXPECT_EQ(seleccion.LblNombre->text(), QStringLiteral("Selecciona operador cambio"));
            EXPECT_TRUE(seleccion.Calificadores->isColumnHidden(FrmSeleccionaCamar::ColActivo));
            tocaFila(*seleccion.Calificadores, QStringLiteral("MARTA"));
            pulsa(seleccion.Command1);
        });
        si(QStringLiteral("¿Es correcto el cambio de responsable?"));
        // LUIS has no parked ticket left: the list says so and closes.
        dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &m) {
            EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Este operador no tiene documentos aparcados"));
            m.accept();
        });
        const QRect celda = lista.Aparcados->visualItemRect(lista.Aparcados->item(1, 2));
        QTest::mouseClick(lista.Aparcados->viewport(), Qt::LeftButton, {}, celda.center());
    });
    pulsa(v.Command5);
    EXPECT_EQ(valor("SELECT MIN(Responsable) FROM Aparcados"), QStringLiteral("3"));
    EXPECT_EQ(valor("SELECT MAX(Responsable) FROM Aparcados"), QStringLiteral("3"));

    // The end of the day: the parked ticket is brought back and paid in
    // cash, then the power-off inside the closing hours makes the blind Z
    // by itself, and the till stays on at the closed-session screen.
    app->state<ParametrosCocina>().ParkingOperador = false;
    espera(QStringLiteral("FrmAparcados"), [](QDialog &d) {
        auto &lista = static_cast<FrmAparcados &>(d);
        ASSERT_GE(lista.Aparcados->rowCount(), 2);
        const QRect celda = lista.Aparcados->visualItemRect(lista.Aparcados->item(1, 2));
        QTest::mouseClick(lista.Aparcados->viewport(), Qt::LeftButton, {}, celda.center());
    });
    pulsa(v.Command5);
    ASSERT_EQ(valor("SELECT COUNT(*) FROM Aparcados"), QStringLiteral("0"));
    pulsa(v.FpContado);
    ASSERT_EQ(valor("SELECT COUNT(*) FROM Zetas"), QStringLiteral("0"));
    app->state<ParametrosCierre>().ZetaCiegaAuto = true;
    // A window of an hour each side of the till's time, never across
    // midnight (such a window leaves out 23:59 and 00:00).
    const qint64 desplazamiento = test::HoraDeServicio(*app);
    const QTime ahora = app->clock().time();
    app->state<AjustesPantallaVentas>().ZCiegaAutoHorario =
        ahora.addSecs(-3600).toString(QStringLiteral("HH:mm")) + u'-' + ahora.addSecs(3600).toString(QStringLiteral("HH:mm"));
    espera(QStringLiteral("FrmZetaCiega"), [](QDialog &d) {
        auto &zeta = static_cast<FrmZetaCiega &>(d);
        EXPECT_FALSE(zeta.Frame1->isVisible());
        EXPECT_FALSE(zeta.Command2->isVisible());
    });
    espera(QStringLiteral("FrmAperturaSesion"), [](QDialog &d) {
        auto &bloqueo = static_cast<FrmAperturaSesion &>(d);
        bloqueo.Timer1->stop();
        bloqueo.txtCantidad->setText(QStringLiteral("1"));
        bloqueo.AceptarAperturaSesion();
    });
    // The new session's opening cash.
    espera(QStringLiteral("FrmCuadreCaja"), [](QDialog &d) {
        auto &cuenta = static_cast<FrmCuadreCaja &>(d);
        cuenta.PonCantidad(4, QStringLiteral("2"));
        cuenta.Command1_Click();
    });
    // The reopened till asks for its operator.
    espera(QStringLiteral("FrmCamareroGrafico"), [this](QDialog &d) { test::EligeOperadorEnCurso(*app, *dialogos, d); });
    ASSERT_NE(v.Bandeja, nullptr);
    v.ApagaFinDeDia();
    app->clock().advance(-desplazamiento);
    dialogos->verifyAllShown();
    // The notification-area icon goes before the power-off steps.
    EXPECT_EQ(v.Bandeja, nullptr);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM Zetas"), QStringLiteral("1"));
    EXPECT_TRUE(app->state<ParametrosCierre>().ZetaCiegaHecha);
    EXPECT_FALSE(app->state<ParametrosCierre>().ZetaCiegaAutomatica);
    EXPECT_TRUE(energia.isEmpty());
}

TPV_ENGINE_TEST_SUITE(RecorridoOperadoresEnMotores);

} // namespace
} // namespace tpv
