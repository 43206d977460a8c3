// The demo bar started a second time on the same program folder, as a bar
// opens the next day: the start after the first works like the first. The
// till opens on the bar table with its family keys; the settings the first
// start added take effect at once and stay the same the next day; a quick
// cash sale prints one ticket at either start; the day ends with the
// program and leaves the machine on (the demo asks for no power-off).
#include "startup/acceso_inicio.h"
#include "startup/dialogo_acceso.h"
#include "access/frm_apertura_sesion.h"
#include "access/frm_salir.h"
#include "recorrido_demo.h"
#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/mensajes.h"
#include "sales/frm_ventas_tactil_super.h"
#include "sales/panel_articulos.h"
#include "sales/panel_familias.h"
#include "startup/frm_inicio.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "core/venta_abierta.h"
#include "support/dialog_script.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

// What a start leaves set that a second start must not change.
struct AjustesDelDia {
    bool mesaBarra = false;
    bool imprimeTicket = false;
    bool imprimeContado = false;
    int copiasTicket = 0;
    int copiasFactura = 0;

    bool operator==(const AjustesDelDia &) const = default;
};

std::ostream &operator<<(std::ostream &os, const AjustesDelDia &a)
{
    return os << "barra " << a.mesaBarra << ", ticket " << a.imprimeTicket << ", contado " << a.imprimeContado
              << ", copias de ticket " << a.copiasTicket << ", de factura " << a.copiasFactura;
}

class SegundoArranqueScreen : public test::RecorridoDemo
{
protected:
    void SetUp() override { creaBase(); }

    // The program started on the demo's folders and logged in with the
    // demo code, up to the sales screen.
    void arrancaPrograma()
    {
        abreCaja();
        if (motor == db::Engine::PostgreSQL && baseServidor.isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(enServidor());
        }
        entra();
    }

    AjustesDelDia ajustes()
    {
        const auto &impresion = app->state<AjustesImpresion>();
        return {app->state<AjustesCaja>().MesaDefectoBarra, impresion.ImprimeTicket, impresion.ImprimeContado,
                int(impresion.NTicketEmitir), int(impresion.NFacturasEmitir)};
    }

    // The family keys the panel shows with a name.
    QStringList familiasVisibles()
    {
        QStringList nombres;
        for (ui::TouchButton *b : ventas().panelFamilias->BtFamilia)
            if (b && b->isVisible() && !b->caption().trimmed().isEmpty())
                nombres << b->caption();
        return nombres;
    }

    int tickets() const
    {
        return int(QDir(carpeta.filePath(QStringLiteral("impresiones")))
                       .entryList({QStringLiteral("*_Ticket*.pdf")}, QDir::Files)
                       .size());
    }

    // One article by key at the bar table, sold by the quick cash key.
    void ventaContado()
    {
        auto &v = ventas();
        v.panelArticulos->BtArticulo[0]->click();
        QCoreApplication::processEvents();
        v.FpContado->click();
        QCoreApplication::processEvents();

    }
};

// On the desktop file and on the server.
using SegundoArranqueScreenEnMotores = test::EnCadaMotor<SegundoArranqueScreen>;

TEST_P(SegundoArranqueScreenEnMotores, TheNextDayTheTillWorksAsOnTheFirst)
{
    AjustesDelDia primero;
    QStringList familiasPrimero;
    int ticketsPrimero = 0;
    {
        SCOPED_TRACE("primer arranque");
        arrancaPrograma();
        primero = ajustes();
        EXPECT_EQ(app->state<EstadoVenta>().MesaActual, app->state<AjustesCaja>().MesaDefecto);
        familiasPrimero = familiasVisibles();
        EXPECT_GE(familiasPrimero.size(), 3) << familiasPrimero.join(u' ').toStdString();
        ventaContado();
        ticketsPrimero = tickets();
        EXPECT_EQ(ticketsPrimero, primero.imprimeContado ? 1 : 0)
            << QDir(carpeta.filePath(QStringLiteral("impresiones"))).entryList().join(u' ').toStdString();
        cierra();
    }
    {
        SCOPED_TRACE("segundo arranque");
        arrancaPrograma();
        EXPECT_EQ(ajustes(), primero);
        EXPECT_EQ(app->state<EstadoVenta>().MesaActual, app->state<AjustesCaja>().MesaDefecto);
        EXPECT_EQ(familiasVisibles(), familiasPrimero);
        ventaContado();
        EXPECT_EQ(tickets() - ticketsPrimero, primero.imprimeContado ? 1 : 0) << "one ticket per sale";
    }
}

// Every start runs the attendance step: a default till (attendance control
// not in use) takes nobody out of service, the driver who never clocks in
// and a waiter added yesterday included; a till that uses attendance
// control (CON_CONTROL_PRESENCIA) takes out who has never clocked in, and
// its login offers the attendance clock.
TEST_P(SegundoArranqueScreenEnMotores, OperatorsStayInServiceUnlessAttendanceControlIsOn)
{
    const auto activos = [this] {
        QStringList codigos;
        for (auto filas = base().query(QStringLiteral("SELECT Codigo FROM Operadores WHERE Activo = ? ORDER BY Codigo"), {true});
             !filas.eof(); filas.moveNext())
            codigos << filas.text(QStringLiteral("Codigo"));
        return codigos.join(u' ').toStdString();
    };
    {
        SCOPED_TRACE("primer arranque");
        arrancaPrograma();
        EXPECT_EQ(activos(), "1 2 3 4");
        base().execute(QStringLiteral("INSERT INTO Operadores (Codigo, Nombre, Foto, Activo, Reparto, Comision, CodigoBarras, IdGrupo) "
                                      "VALUES ('5', 'ANA', 'SINFOTO', ?, ?, 0, '0', 'OPERADORES')"),
                       {true, false});
        cierra();
    }
    {
        SCOPED_TRACE("segundo arranque");
        arrancaPrograma();
        EXPECT_EQ(activos(), "1 2 3 4 5");
        claveLocal("CON_CONTROL_PRESENCIA", QStringLiteral("S"));
        // A third start in a row on the test server, whose emergency copy
        // is never made, would switch the emergencies off with a notice.
        GuardaAjuste(*app, kSeccionValoresDefecto, QStringLiteral("VECES_EMERGENCIAS"), QStringLiteral("0"));
        cierra();
    }
    {
        SCOPED_TRACE("con control de presencia");
        abreCaja();
        // The login now offers the attendance clock; it opens, is left, and
        // the code is typed as every day.
        espera(QStringLiteral("VerificationDialog2Sinhuella"), [](QDialog &d) {
            auto &acceso = static_cast<VerificationDialog2Sinhuella &>(d);
            EXPECT_TRUE(acceso.Command3->isVisibleTo(&d));
            acceso.Command3->click();
            acceso.Numeros[1]->click();
            acceso.Aceptarr[0]->click();
        });
        espera(QStringLiteral("FrmControlPresenciaHuella"), [](QDialog &d) { d.reject(); });
        dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
            EXPECT_TRUE(app->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("Verifique la fecha del sistema")));
            ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
        });
        arranca();
        dialogos->verifyAllShown();
        EXPECT_EQ(activos(), "1 2 3") << "who has never clocked in is out of service";
    }
}

TPV_ENGINE_TEST_SUITE(SegundoArranqueScreenEnMotores);

} // namespace
} // namespace tpv
