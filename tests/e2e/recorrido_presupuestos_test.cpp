// The budgets chapter of the walk: on the demo bar the manager opens the
// budgets from the options screen, finds the demo budget, makes a new one
// with the editor (a customer with a discount, an article searched, its
// quantity typed, a name, the operator in charge picked), brings part of
// it onto the budget's own table and pays it at the budget's price, and
// issues the demo budget as a delivery note on a chosen day; a budget
// served is refused when served again; a set-menu budget for a
// customer brings its chosen dishes and becomes a delivery note at the
// day and time chosen; the budget station switched off in its search
// brings the budget chosen there onto its own table.
#include "access/frm_apagar.h"
#include "access/frm_apertura_sesion.h"
#include "access/frm_salir.h"
#include "access/login_camarero.h"
#include "startup/acceso_inicio.h"
#include "startup/dialogo_acceso.h"
#include "backoffice/frm_busca_presupuesto.h"
#include "backoffice/frm_buscar.h"
#include "backoffice/frm_presupuestos.h"
#include "backoffice/frm_traspaso_pedido.h"
#include "backoffice/presupuestos.h"
#include "core/app.h"
#include "core/documento_servido.h"
#include "payment/frm_cobrar.h"
#include "payment/frm_cobro_parcial.h"
#include "platform/machine_settings.h"
#include "rights/frm_clave.h"
#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "catalogue/frm_menus.h"
#include "customers/frm_clientes2.h"
#include "customers/frm_nuevo_cliente.h"
#include "documents/frm_opciones.h"
#include "orders/selector_mesa.h"
#include "sales/frm_modificar_linea.h"
#include "sales/frm_ventas_tactil_super.h"
#include "state/parametros_moneda.h"
#include "startup/frm_inicio.h"
#include "support/dialog_script.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_selecciona_fecha.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include "recorrido_demo.h"
#include "plano_demo.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

class RecorridoPresupuestos : public test::RecorridoConImpresora
{
protected:

    // Logged in with the demo's code, on table 5.
    void entraEnMesa(const QString &mesa)
    {
        entra();
        espera(QStringLiteral("frmPlanoGrafico"),
               [&](QDialog &d) { test::TocaMesaEnPlano(static_cast<frmPlanoGrafico &>(d), mesa); });
        QTest::mouseClick(ventas().CmdPlaning, Qt::LeftButton);
        dialogos->verifyAllShown();
    }

    // The plan's places as it lists them, whether the list scrolls and
    // whether the last sale's total covers the plan; the plan is left on
    // `mesa`.
    QStringList lugaresDelPlano(const QString &mesa)
    {
        QStringList vistos;
        espera(QStringLiteral("frmPlanoGrafico"), [&](QDialog &d) {
            auto &plano = static_cast<frmPlanoGrafico &>(d);
            for (int i = 0; i < plano.LugarServicio->count(); ++i)
                vistos << plano.LugarServicio->item(i)->text();
            if (plano.LugarServicio->verticalScrollBar()->isVisible() || plano.LugarServicio->horizontalScrollBar()->isVisible())
                vistos << QStringLiteral("(con barras)");
            if (plano.FpbTotal->isVisible())
                vistos << QStringLiteral("(total sobre el plano)");
            test::TocaMesaEnPlano(plano, mesa);
        });
        QTest::mouseClick(ventas().CmdPlaning, Qt::LeftButton);
        dialogos->verifyAllShown();
        return vistos;
    }

    void teclea(const QString &valor)
    {
        espera(QStringLiteral("FrmCambiaCantidad"), [valor](QDialog &d) {
            auto &teclado = static_cast<FrmCambiaCantidad &>(d);
            teclado.txtCantidad->setText(valor);
            teclado.accept();
        });
    }
};

// On the desktop file and on the server.
using RecorridoPresupuestosEnMotores = test::EnCadaMotor<RecorridoPresupuestos>;

// The demo as it stands offers what the guides promise a bar: the line
// editor's "Descuento" key takes a share off the chosen line, and the options
// screen shows its "Presupuesto" key.
TEST_P(RecorridoPresupuestosEnMotores, TheDemoOffersTheLineDiscountAndTheBudgetKey)
{
    const QString mesa = QStringLiteral("5");
    entraEnMesa(mesa);
    tecleaEnBarra(QStringLiteral("0101"));
    ASSERT_EQ(lineasGuardadas(mesa), QStringList{QStringLiteral("0101x1")});

    espera(QStringLiteral("FrmModificarLinea"), [&](QDialog &d) {
        auto &editor = static_cast<FrmModificarLinea &>(d);
        ui::TouchButton *descuento = editor.botonmodifica[10];
        ASSERT_TRUE(descuento->isVisibleTo(&editor));
        EXPECT_EQ(descuento->caption(), QStringLiteral("Descuento"));
        teclea(QStringLiteral("50"));
        descuento->click();
    });
    auto &v = ventas();
    const QRect celda = v.Prueba->visualItemRect(v.Prueba->item(1, 1));
    QTest::mouseClick(v.Prueba->viewport(), Qt::LeftButton, {}, celda.center());
    dialogos->verifyAllShown();
    db::Recordset rs = DameLineasMesa(*app, mesa);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Descripcion")), QStringLiteral(".DTO.50% Caña"));
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Precio")), 0.9);

    espera(QStringLiteral("frmopciones"), [](QDialog &d) {
        auto &opciones = static_cast<FrmOpciones &>(d);
        EXPECT_TRUE(opciones.Command17->isVisibleTo(&opciones));
        EXPECT_EQ(opciones.Command17->caption(), QStringLiteral("Presupuesto"));
        opciones.cmdCancelar->click();
    });
    QTest::mouseClick(v.CmdOpciones, Qt::LeftButton);
    dialogos->verifyAllShown();

    // On the automatic budget station the options key shows the screen with
    // its grid blocked; the budget search opens by itself, and the screen
    // ends with it.
    QFile marca(app->folder().file(QStringLiteral("PresupuestosAuto.dat")));
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.close();
    espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
        auto &opciones = static_cast<FrmOpciones &>(d);
        EXPECT_FALSE(opciones.Command17->isEnabled());
        EXPECT_FALSE(opciones.cmdCancelar->isEnabled());
        espera(QStringLiteral("FrmBuscaPresupuesto"), [&](QDialog &busca) {
            // The station is switched off again before its search ends.
            marca.remove();
            busca.reject();
        });
    });
    QTest::mouseClick(v.CmdOpciones, Qt::LeftButton);
    dialogos->verifyAllShown();
}

TEST_P(RecorridoPresupuestosEnMotores, AManagerMakesABudgetAndBringsItIntoATable)
{
    // Logged in with the demo's code.
    entra();

    const QString mesa = QStringLiteral("5");
    const QStringList lugares = lugaresDelPlano(mesa);
    EXPECT_TRUE(lugares.contains(QStringLiteral("Terraza"))) << lugares.join(u',').toStdString();

    // The demo budget issued as a delivery note of its customer, dated
    // the day chosen.
    espera(QStringLiteral("frmopciones"), [](QDialog &d) { static_cast<FrmOpciones &>(d).Command17->click(); });
    espera(QStringLiteral("FrmBuscaPresupuesto"), [&](QDialog &d) {
        auto &busca = static_cast<FrmBuscaPresupuesto &>(d);
        busca.Command3->click();
        ASSERT_EQ(busca.listados().size(), 1);
        busca.Check3->setChecked(true);
        busca.MarcaFila(0);
        busca.CmdTranspaso->click();  // asked below
    });
    dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("Ha selecionado 1 documentos. ¿Desea emitir albaranes ?"));
        ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
    });
    espera(QStringLiteral("FRmCambioFechaHora"), [](QDialog &d) {
        auto &fecha = static_cast<FRmCambioFechaHora &>(d);
        fecha.dtPicker->setDate(QDate(2024, 1, 15));
        fecha.Command1->click();
    });
    QTest::mouseClick(ventas().CmdOpciones, Qt::LeftButton);
    dialogos->verifyAllShown();
    {
        db::Recordset rs = app->state<DataEnvironment>().Connection1().execute(
            QStringLiteral("SELECT Tipo, FormaPago, Cliente, Fecha, Importe FROM VentasSinZeta"));
        ASSERT_EQ(rs.recordCount(), 1);
        rs.moveFirst();
        EXPECT_EQ(rs.text(QStringLiteral("Tipo")), QStringLiteral("A"));
        EXPECT_EQ(rs.text(QStringLiteral("FormaPago")), QStringLiteral("CRE"));
        EXPECT_EQ(rs.text(QStringLiteral("Cliente")), QStringLiteral("1002"));
        EXPECT_EQ(rs.value(QStringLiteral("Fecha")).toDate(), QDate(2024, 1, 15));
        EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Importe")), 29.25);
    }
    EXPECT_TRUE(lineasGuardadas(mesa).isEmpty());
    const QString albaran = base().query(QStringLiteral("SELECT Documento FROM VentasSinZeta")).text(QStringLiteral("Documento"));
    EXPECT_EQ(LeePresupuesto(*app, 1)->DocAsociado, albaran);
    // The total button shows the delivery note just made, as after a sale.
    EXPECT_TRUE(ventas().FpbTotal->isVisible());
    EXPECT_EQ(ventas().FpbTotal->caption(),
              QStringLiteral("Total  29,25 ") + app->state<ParametrosMoneda>().SimboloMoneda);

    // Issued again, it is refused: one delivery note for one budget.
    espera(QStringLiteral("frmopciones"), [](QDialog &d) { static_cast<FrmOpciones &>(d).Command17->click(); });
    espera(QStringLiteral("FrmBuscaPresupuesto"), [&](QDialog &d) {
        auto &busca = static_cast<FrmBuscaPresupuesto &>(d);
        busca.Command3->click();
        busca.Check3->setChecked(true);
        busca.MarcaFila(0);
        busca.CmdTranspaso->click();
    });
    dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command1")));
    espera(QStringLiteral("FRmCambioFechaHora"), [](QDialog &d) { static_cast<FRmCambioFechaHora &>(d).Command1->click(); });
    dialogos->expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("El presupuesto 1 ya está servido en ") + albaran);
        ScriptedDialogs::accept()(d);
    });
    QTest::mouseClick(ventas().CmdOpciones, Qt::LeftButton);
    dialogos->verifyAllShown();
    EXPECT_EQ(base().query(QStringLiteral("SELECT COUNT(*) FROM VentasSinZeta")).value(0).toInt(), 1);

    qint64 nuevo = 0;
    espera(QStringLiteral("frmopciones"), [](QDialog &d) { static_cast<FrmOpciones &>(d).Command17->click(); });
    espera(QStringLiteral("FrmBuscaPresupuesto"), [&](QDialog &d) {
        auto &busca = static_cast<FrmBuscaPresupuesto &>(d);
        // Every budget: the demo's one for the events customer.
        busca.Command3->click();
        ASSERT_EQ(busca.listados().size(), 1);
        busca.Check3->setChecked(false);
        EXPECT_EQ(busca.listados()[0].cabecera.NombreCliente, QStringLiteral("Eventos Norte S.L."));
        EXPECT_EQ(busca.MshTotales->rowCount(), 2);
        EXPECT_EQ(busca.MshTotales->item(1, 1)->text(), QStringLiteral("Dto 10% Tinto de verano"));
        busca.Command2->click();  // the editor, answered below
        ASSERT_EQ(busca.listados().size(), 2);
        for (int f = 0; f < busca.listados().size(); ++f)
            if (busca.listados()[f].cabecera.NombreCliente == u"Comida de empresa") {
                nuevo = busca.listados()[f].cabecera.npre;
                busca.MshConsumos->setCurrentCell(f, 0);
            }
        busca.CmdTranspaso->click();
    });
    espera(QStringLiteral("FrmPresupuestos"), [&](QDialog &d) {
        auto &editor = static_cast<FrmPresupuestos &>(d);
        editor.fpBtnNuevo->click();
        editor.Command1->click();                     // the customer with 5 % off, chosen below
        editor.MshEntrada_Click(0, kColObservacion);  // the entry row's remark first, typed below
        editor.MshEntrada_Click(0, kColDescripcion);  // search and quantity, answered below
        editor.TxtNombrecliente->setText(QStringLiteral("Comida de empresa"));
        QTest::mouseClick(editor.Text5, Qt::LeftButton);  // the operator in charge, picked below
        EXPECT_EQ(editor.Text5->text(), QStringLiteral("MARTA"));
        // The automatic budgets mark put while the screen is open counts
        // at this save: its box is clear, so not yet ready to invoice.
        QFile marca(app->folder().file(QStringLiteral("PresupuestosAuto.dat")));
        ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
        marca.close();
        editor.fpBtnGrabar->click();
        marca.remove();
        // Opened again from the list: the budget saved, its Impreso box as
        // the editor left it.
        ASSERT_TRUE(editor.fpBtnModificar->isVisible());
        for (int f = 0; f < editor.TDBGrid1->rowCount(); ++f)
            for (int c = 0; c < editor.TDBGrid1->columnCount(); ++c)
                if (const auto *i = editor.TDBGrid1->item(f, c); i && i->text() == u"Comida de empresa")
                    editor.TDBGrid1->setCurrentCell(f, 0);
        editor.fpBtnModificar->click();
        EXPECT_EQ(editor.TxtNombrecliente->text(), QStringLiteral("Comida de empresa"));
        EXPECT_EQ(editor.MshEntrada->item(0, kColObservacion)->text(), QStringLiteral("sin gluten"));
        EXPECT_FALSE(editor.Check1->isChecked());
        EXPECT_TRUE(editor.Check1->isEnabled());
        editor.fpBtnSalir->click();  // back to the list
        editor.fpBtnSalir->click();
    });
    espera(QStringLiteral("FrmClientes2"), [](QDialog &c) {
        auto &selector = static_cast<FrmClientes2 &>(c);
        QTest::keyClicks(selector.TxtBuscar, QStringLiteral("habitual"));
        selector.CmdBuscar->click();
        ASSERT_EQ(selector.Rejilla->rowCount(), 1);
        selector.CmdAceptar->click();
    });
    espera(QStringLiteral("FrmNuevoCliente"), [](QDialog &t) {
        static_cast<FrmNuevoCliente &>(t).txtTexto->setText(QStringLiteral("sin gluten"));
        t.accept();
    });
    espera(QStringLiteral("FrmBuscar"), [](QDialog &d) {
        auto &b = static_cast<FrmBuscar &>(d);
        b.TxtBuscar->setText(QStringLiteral("0301"));
        b.Busca();
        b.seleccionaArticulo(QStringLiteral("0301"));
        b.accept();
    });
    espera(QStringLiteral("FrmCambiaCantidad"), [](QDialog &d) {
        auto &teclado = static_cast<FrmCambiaCantidad &>(d);
        teclado.txtCantidad->setText(QStringLiteral("4"));
        teclado.accept();
    });
    // MARTA from the picture grid, her card code asked for.
    espera(QStringLiteral("FrmCamareroGrafico"), [](QDialog &d) {
        auto &grafico = static_cast<FrmCamareroGrafico &>(d);
        grafico.seleccionaOperador(QStringLiteral("3"));
        grafico.Aceptar->click();
    });
    espera(QStringLiteral("FrmClave"), [this](QDialog &k) {
        EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Clave para MARTA"));
        static_cast<FrmClave &>(k).txtCantidad->setText(QStringLiteral("1003"));
        k.accept();
    });
    dialogos->expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
    // Of its one line, three of the four go into the table.
    espera(QStringLiteral("FrmTraspasoPedido"), [](QDialog &d) {
        auto &picker = static_cast<FrmTraspasoPedido &>(d);
        ASSERT_EQ(picker.Traspaso->rowCount(), 1);
        picker.MarcaLineaPresupuesto(0);  // the quantity, answered below
        picker.Command1->click();
    });
    espera(QStringLiteral("FrmCambiaCantidad"), [](QDialog &d) {
        auto &teclado = static_cast<FrmCambiaCantidad &>(d);
        teclado.txtCantidad->setText(QStringLiteral("3"));
        teclado.accept();
    });
    QTest::mouseClick(ventas().CmdOpciones, Qt::LeftButton);
    dialogos->verifyAllShown();

    ASSERT_GT(nuevo, 1);
    const auto guardado = LeePresupuesto(*app, nuevo);
    ASSERT_TRUE(guardado);
    EXPECT_EQ(guardado->DniCliente, QStringLiteral("1001"));
    EXPECT_EQ(guardado->Operador, QStringLiteral("MARTA"));
    EXPECT_EQ(guardado->total, 950);  // 4 x 2,50 less the customer's 5 %
    EXPECT_EQ(guardado->PreparadoFacturar, 0);
    // The budget's lines are on a table of its own, which the screen shows;
    // the table the till was on keeps nothing of it.
    const QString propia = MesaPresupuesto(nuevo);
    EXPECT_EQ(app->state<EstadoVenta>().MesaActual, propia);
    EXPECT_EQ(lineasGuardadas(propia), QStringList{QStringLiteral("0301x3")});
    EXPECT_TRUE(lineasGuardadas(mesa).isEmpty());

    // One of the three paid first by the partial payment key: that first
    // document serves the budget.
    espera(QStringLiteral("FrmCobroParcial"), [&](QDialog &d) {
        auto &parcial = static_cast<FrmCobroParcial &>(d);
        espera(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
            static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("1"));
            static_cast<FrmCambiaCantidad &>(k).accept();
        });
        parcial.MarcaLineaParcial(0);
        espera(QStringLiteral("FrmCobrar"), [&](QDialog &c) { pulsa(static_cast<FrmCobrar &>(c).CmdCobrar); });
        pulsa(parcial.Command1);
    });
    pulsa(ventas().CmdParcial);
    dialogos->verifyAllShown();
    const db::Recordset primero = base().query(QStringLiteral("SELECT Documento, Importe FROM VentasSinZeta WHERE Tipo = 'T'"));
    ASSERT_EQ(primero.recordCount(), 1);
    const QString vendido = primero.text(QStringLiteral("Documento"));
    EXPECT_TRUE(LeePresupuesto(*app, nuevo)->Cerrado);
    EXPECT_EQ(LeePresupuesto(*app, nuevo)->DocAsociado, vendido);
    EXPECT_EQ(lineasGuardadas(propia), QStringList{QStringLiteral("0301x2")});

    // The rest through the payment screen, for the same customer: the parts
    // add up to three quarters of 9,50 rounded once, the customer's discount
    // not taken off again; the budget stays served by its first document.
    espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        EXPECT_EQ(ACentimos(cobrar.Label1->caption()) + ACentimos(primero.number(QStringLiteral("Importe"))), 713);
        pulsa(cobrar.CmdCobrar);
    });
    pulsa(ventas().CmdF12);
    dialogos->verifyAllShown();
    db::Recordset ticket = base().query(QStringLiteral("SELECT Documento, Importe, Cliente FROM VentasSinZeta WHERE Tipo = 'T'"));
    ASSERT_EQ(ticket.recordCount(), 2);
    Centimos total = 0;
    for (ticket.moveFirst(); !ticket.eof(); ticket.moveNext()) {
        total += ACentimos(ticket.number(QStringLiteral("Importe")));
        // The rest's ticket keeps the budget's customer too.
        EXPECT_EQ(ticket.text(QStringLiteral("Cliente")), QStringLiteral("1001"))
            << ticket.text(QStringLiteral("Documento")).toStdString();
    }
    EXPECT_EQ(total, 713);
    EXPECT_TRUE(lineasGuardadas(propia).isEmpty());
    EXPECT_EQ(LeePresupuesto(*app, nuevo)->DocAsociado, vendido);

    // Brought again, it is refused before its lines are offered.
    espera(QStringLiteral("frmopciones"), [](QDialog &d) { static_cast<FrmOpciones &>(d).Command17->click(); });
    espera(QStringLiteral("FrmBuscaPresupuesto"), [&](QDialog &d) {
        auto &busca = static_cast<FrmBuscaPresupuesto &>(d);
        busca.Command3->click();
        busca.Check3->setChecked(false);
        for (int f = 0; f < busca.listados().size(); ++f)
            if (busca.listados()[f].cabecera.npre == nuevo)
                busca.MshConsumos->setCurrentCell(f, 0);
        busca.CmdTranspaso->click();
    });
    dialogos->expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("El presupuesto ") + QString::number(nuevo) + QStringLiteral(" ya está servido en ") + vendido);
        ScriptedDialogs::accept()(d);
    });
    QTest::mouseClick(ventas().CmdOpciones, Qt::LeftButton);
    dialogos->verifyAllShown();
    EXPECT_TRUE(lineasGuardadas(propia).isEmpty());
    EXPECT_EQ(base().query(QStringLiteral("SELECT COUNT(*) FROM VentasSinZeta")).value(0).toInt(), 3);

    // The next start, with the budget's table row in the database, reaches
    // the login with no notice and shows the plan's places as before.
    cierra();
    abreCaja();
    describeMensajes();
    entra();
    EXPECT_EQ(lugaresDelPlano(mesa), lugares);
}

TEST_P(RecorridoPresupuestosEnMotores, ASetMenuBudgetBringsItsDishesAndBecomesADeliveryNoteAtTheTimeChosen)
{
    entraEnMesa(QStringLiteral("5"));
    QStringList platos;
    espera(QStringLiteral("frmopciones"), [](QDialog &d) { static_cast<FrmOpciones &>(d).Command17->click(); });
    espera(QStringLiteral("FrmBuscaPresupuesto"), [&](QDialog &d) {
        auto &busca = static_cast<FrmBuscaPresupuesto &>(d);
        busca.Command3->click();
        busca.Command2->click();  // the editor, answered below
        ASSERT_EQ(busca.listados().size(), 2);
        busca.Check3->setChecked(true);
        for (int f = 0; f < busca.listados().size(); ++f)
            if (busca.listados()[f].cabecera.total == 1250)
                busca.MarcaFila(f);
        busca.CmdTranspaso->click();  // asked below
    });
    espera(QStringLiteral("FrmPresupuestos"), [&](QDialog &d) {
        auto &editor = static_cast<FrmPresupuestos &>(d);
        editor.fpBtnNuevo->click();
        editor.Command1->click();                     // the customer, chosen below
        editor.MshEntrada_Click(0, kColDescripcion);  // the menu, its quantity and dishes below
        // The menu line, its three dishes, the entry row.
        ASSERT_EQ(editor.FilaEntrada(), 5);
        EXPECT_EQ(editor.MshEntrada->item(0, kColImporte)->text(), QStringLiteral("12,50"));
        for (int f = 1; f <= 3; ++f) {
            EXPECT_EQ(editor.MshEntrada->item(f, kColImporte)->text(), QStringLiteral("0,00"));
            EXPECT_EQ(editor.MshEntrada->item(f, kColTipo)->text(), QStringLiteral("P"));
        }
        EXPECT_EQ(editor.Label14->text(), QStringLiteral("TOTAL 12,50"));
        ASSERT_EQ(editor.MshTotales->rowCount(), 1);
        EXPECT_EQ(editor.MshTotales->item(0, 2)->text(), QStringLiteral("12,50"));
        editor.fpBtnGrabar->click();
        editor.fpBtnSalir->click();
    });
    espera(QStringLiteral("FrmClientes2"), [](QDialog &c) {
        auto &selector = static_cast<FrmClientes2 &>(c);
        QTest::keyClicks(selector.TxtBuscar, QStringLiteral("norte"));
        selector.CmdBuscar->click();
        ASSERT_EQ(selector.Rejilla->rowCount(), 1);
        selector.CmdAceptar->click();
    });
    espera(QStringLiteral("FrmBuscar"), [](QDialog &d) {
        auto &b = static_cast<FrmBuscar &>(d);
        b.TxtBuscar->setText(QStringLiteral("1051"));
        b.Busca();
        b.seleccionaArticulo(QStringLiteral("1051"));
        b.accept();
    });
    // The search runs the dish choice before it returns; the quantity follows.
    espera(QStringLiteral("FrmMenus"), [&](QDialog &d) {
        auto &menus = static_cast<FrmMenus &>(d);
        EXPECT_EQ(menus.Label1->text(), QStringLiteral("Platos para 1 Menú del día"));
        for (const int boton : {0, 1, 2}) {
            platos << menus.Plato[size_t(boton)]->caption();
            menus.Plato[size_t(boton)]->click();
        }
        menus.Command1->click();
    });
    teclea(QStringLiteral("1"));
    dialogos->expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
    dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("Ha selecionado 1 documentos. ¿Desea emitir albaranes ?"));
        ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
    });
    espera(QStringLiteral("FRmCambioFechaHora"), [this](QDialog &d) {
        auto &fecha = static_cast<FRmCambioFechaHora &>(d);
        fecha.dtPicker->setDate(QDate(2024, 2, 20));
        teclea(QStringLiteral("9"));
        teclea(QStringLiteral("05"));
        fecha.Label1->click();
        fecha.Command1->click();
    });
    QTest::mouseClick(ventas().CmdOpciones, Qt::LeftButton);
    dialogos->verifyAllShown();
    EXPECT_EQ(platos, (QStringList{QStringLiteral("HUEVOS ROTOS"), QStringLiteral("CROQUETAS"), QStringLiteral("TARTA QUESO")}));

    db::Connection &c = base();
    db::Recordset rs = c.query(QStringLiteral("SELECT Documento, Tipo, Cliente, Fecha, Hora, Importe FROM VentasSinZeta"));
    ASSERT_EQ(rs.recordCount(), 1);
    rs.moveFirst();
    EXPECT_EQ(rs.text(QStringLiteral("Tipo")), QStringLiteral("A"));
    EXPECT_EQ(rs.text(QStringLiteral("Cliente")), QStringLiteral("1002"));
    EXPECT_EQ(rs.value(QStringLiteral("Fecha")).toDate(), QDate(2024, 2, 20));
    EXPECT_EQ(rs.value(QStringLiteral("Hora")).toTime(), QTime(9, 5));
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Importe")), 12.5);
    // The note's lines: the menu charged, its dishes as dishes at no price.
    db::Recordset lineas = c.query(QStringLiteral("SELECT TipoArticulo, Numerico FROM LineasVentasSinZeta WHERE Documento = ? "
                                                  "ORDER BY Linea"),
                                   {rs.text(QStringLiteral("Documento"))});
    QStringList vistas;
    for (lineas.moveFirst(); !lineas.eof(); lineas.moveNext())
        vistas << lineas.text(QStringLiteral("TipoArticulo")) + u'|' + QString::number(lineas.number(QStringLiteral("Numerico")));
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("M|12.5"), QStringLiteral("P|0"), QStringLiteral("P|0"), QStringLiteral("P|0")}));
}

// The budget station's tick opens the options screen, which opens the
// budget search by itself; switched off there, the station hands over one
// budget: the lines picked of it go onto its own table, which the sales
// screen opens.
TEST_P(RecorridoPresupuestosEnMotores, TheBudgetStationSwitchedOffBringsTheChosenBudgetOntoItsTable)
{
    entra();
    const QString marca = app->folder().file(QStringLiteral("PresupuestosAuto.dat"));
    {
        QFile f(marca);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The station's options screen cannot be pressed: it opens the budget
    // search by itself and closes with what the search handed back.
    espera(QStringLiteral("frmopciones"), [](QDialog &d) {
        EXPECT_FALSE(static_cast<FrmOpciones &>(d).FrameCentrado->isEnabled());
        test::DialogScript::esperaCierre()(d);
    });
    espera(QStringLiteral("FrmBuscaPresupuesto"), [&](QDialog &d) {
        auto &busca = static_cast<FrmBuscaPresupuesto &>(d);
        EXPECT_TRUE(busca.ArranqueAuto);
        busca.SonicClickUltra2->click();  // the manager's card, typed below
        EXPECT_FALSE(busca.ArranqueAuto);
        EXPECT_FALSE(QFile::exists(marca));
        busca.Command3->click();
        // Switched on over the list of every budget, the station goes back
        // to the day's search, its date picker usable; then off again.
        busca.SonicClickUltra2->click();
        EXPECT_TRUE(busca.ArranqueAuto);
        EXPECT_FALSE(busca.Check2->isChecked());
        EXPECT_TRUE(busca.dtpFechaGlobal->isEnabled());
        busca.SonicClickUltra2->click();
        EXPECT_FALSE(busca.ArranqueAuto);
        busca.Command3->click();
        busca.Check3->setChecked(false);
        ASSERT_EQ(busca.listados().size(), 1);
        busca.MshConsumos->setCurrentCell(0, 0);
        busca.CmdTranspaso->click();
    });
    // The manager's card for each press of the switch.
    for (int i = 0; i < 3; ++i)
        espera(QStringLiteral("FrmClave"), [](QDialog &k) {
            static_cast<FrmClave &>(k).txtCantidad->setText(QStringLiteral("1001"));
            k.accept();
        });
    espera(QStringLiteral("FrmTraspasoPedido"), [](QDialog &d) {
        auto &picker = static_cast<FrmTraspasoPedido &>(d);
        ASSERT_GT(picker.Traspaso->rowCount(), 0);
        picker.MarcaLineaPresupuesto(0);  // the quantity, typed below
        picker.Command1->click();
    });
    teclea(QStringLiteral("1"));
    ventas().TmrPresupuesto_Timer();
    dialogos->verifyAllShown();
    const QString propia = MesaPresupuesto(1);
    EXPECT_EQ(app->state<EstadoVenta>().MesaActual, propia);
    const QStringList lineas = lineasGuardadas(propia);
    ASSERT_EQ(lineas.size(), 1);
    EXPECT_TRUE(lineas.front().endsWith(QStringLiteral("x1"))) << lineas.front().toStdString();
}

// A budget line typed on the grid's keyboard: a digit on the entry row's
// quantity searches the article and asks nothing more, then the digit is
// the quantity and the line is priced and saved.
TEST_P(RecorridoPresupuestosEnMotores, ABudgetLineIsTypedOnTheGridsKeyboard)
{
    entra();
    // Leaving the budgets goes back to the options, which are left too.
    espera(QStringLiteral("frmopciones"), [](QDialog &d) {
        auto &opciones = static_cast<FrmOpciones &>(d);
        opciones.Command17->click();
        opciones.cmdCancelar->click();
    });
    espera(QStringLiteral("FrmBuscaPresupuesto"), [](QDialog &d) {
        auto &busca = static_cast<FrmBuscaPresupuesto &>(d);
        busca.Command2->click();  // the editor, answered below
        busca.cmdSalir->click();
        EXPECT_FALSE(busca.isVisible()) << "the search stayed";
    });
    espera(QStringLiteral("FrmPresupuestos"), [this](QDialog &d) {
        auto &editor = static_cast<FrmPresupuestos &>(d);
        editor.fpBtnNuevo->click();
        editor.TxtNombrecliente->setText(QStringLiteral("Cena de socios"));
        espera(QStringLiteral("FrmBuscar"), [](QDialog &b) {
            auto &buscar = static_cast<FrmBuscar &>(b);
            buscar.TxtBuscar->setText(QStringLiteral("0301"));
            buscar.Busca();
            buscar.seleccionaArticulo(QStringLiteral("0301"));
            buscar.accept();
        });
        editor.MshEntrada->setCurrentCell(0, kColCantidad);
        QTest::keyClick(editor.MshEntrada, Qt::Key_3);
        ASSERT_EQ(editor.FilaEntrada(), 2);
        EXPECT_EQ(editor.MshEntrada->item(0, kColCodigo)->text(), QStringLiteral("0301"));
        EXPECT_EQ(editor.MshEntrada->item(0, kColCantidad)->text(), QStringLiteral("3"));
        EXPECT_FALSE(editor.MshEntrada->item(0, kColImporte)->text().isEmpty());
        EXPECT_EQ(editor.MshEntrada->currentColumn(), kColCantidad);
        // The arrow walks the grid; past the discount it is back on the
        // description of the same line.
        for (int c : {kColPunitario, kColDescuento, kColDescripcion}) {
            QTest::keyClick(editor.MshEntrada, Qt::Key_Right);
            EXPECT_EQ(editor.MshEntrada->currentRow(), 0);
            EXPECT_EQ(editor.MshEntrada->currentColumn(), c);
        }
        dialogos->expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
        editor.fpBtnGrabar->click();
        EXPECT_FALSE(editor.DesplazaEdicion->isVisible()) << "not saved";
        editor.fpBtnSalir->click();
        EXPECT_FALSE(editor.isVisible()) << "the editor stayed";
    });
    QTest::mouseClick(ventas().CmdOpciones, Qt::LeftButton);
    dialogos->verifyAllShown();
    const qint64 npre = base()
                            .query(QStringLiteral("SELECT npre FROM presupuesto WHERE NombreCliente = 'Cena de socios'"))
                            .value(0)
                            .toLongLong();
    const auto guardado = LeePresupuesto(*app, npre);
    ASSERT_TRUE(guardado);
    ASSERT_EQ(guardado->lineas.size(), 1);
    EXPECT_EQ(guardado->lineas[0].Codigo, QStringLiteral("0301"));
    EXPECT_EQ(guardado->lineas[0].cantidad, 3);
    EXPECT_EQ(guardado->total, 3 * guardado->lineas[0].Punitario);
    EXPECT_GT(guardado->total, 0);
}

// The automatic budget station's "Salir" opens the exit dialog over the
// search: left with "Cancelar" the search stays; the power-off shows the
// shutdown screen with its backup and, refused there, the search stays;
// leaving to Windows with a credential of the right ends the program
// without a second dialog.
TEST_P(RecorridoPresupuestosEnMotores, TheAutomaticStationsSalirAsksTheExitDialogOverTheSearch)
{
    entra();
    QFile marca(app->folder().file(QStringLiteral("PresupuestosAuto.dat")));
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.close();
    const auto credencial = [this](QDialog &d) {
        EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("Introduzca las credenciales validas para salir a Windows"));
        auto &sesion = static_cast<FrmAperturaSesion &>(d);
        sesion.txtCantidad->setText(QStringLiteral("1"));
        sesion.AceptarAperturaSesion();
    };
    espera(QStringLiteral("frmopciones"), [](QDialog &d) { static_cast<FrmOpciones &>(d).Command17->click(); });
    espera(QStringLiteral("FrmBuscaPresupuesto"), [&](QDialog &d) {
        auto &busca = static_cast<FrmBuscaPresupuesto &>(d);
        ASSERT_TRUE(busca.ArranqueAuto);
        for (int vez = 0; vez < 2; ++vez) {
            busca.cmdSalir->click();
            EXPECT_TRUE(busca.isVisible()) << "the search closed after exit " << vez;
            EXPECT_TRUE(energia.isEmpty());
        }
        busca.cmdSalir->click();
    });
    espera(QStringLiteral("FrmSalir"), [](QDialog &d) { static_cast<FrmSalir &>(d).Command3->click(); });
    espera(QStringLiteral("FrmSalir"), [](QDialog &d) { static_cast<FrmSalir &>(d).Command1->click(); });
    espera(QStringLiteral("FrmAperturaSesion"), credencial);
    dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Esta seguro de apagar el equipo?"));
        d.accept();
    });
    dialogos->expect(QStringLiteral("FrmApagar"), [](QDialog &d) {
        EXPECT_FALSE(static_cast<FrmApagar &>(d).NoCopia);
        d.reject();
    });
    espera(QStringLiteral("FrmSalir"), [](QDialog &d) { static_cast<FrmSalir &>(d).SonicClickUltra1->click(); });
    esperaMensaje(QStringLiteral("¿Esta seguro de salir a windows?"));
    espera(QStringLiteral("FrmAperturaSesion"), credencial);
    QPointer<FrmVentasTactilSuper> pantalla(&ventas());
    QTest::mouseClick(ventas().CmdOpciones, Qt::LeftButton);
    dialogos->verifyAllShown();
    EXPECT_EQ(energia, QStringList{QStringLiteral("salir")});
    EXPECT_TRUE(!pantalla || !pantalla->isVisible());
    marca.remove();
}

TPV_ENGINE_TEST_SUITE(RecorridoPresupuestosEnMotores);

} // namespace
} // namespace tpv
