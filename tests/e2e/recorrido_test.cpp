// The till end to end, as a user meets it: the tpv program creates the demo
// bar, then its start form (the program's first window) runs on the
// offscreen platform and a walk of named steps drives it the way an
// operator does: the login with the demo code, a table opened from the
// table plan, lines added by button and by a typed code, a quantity key, a
// line deleted, the kitchen send to a port printer with the order number
// and its office copy drawn on a page printer, the course of a sent line
// changed with its slip to the kitchen,
// the pre-ticket of the table on the receipt printer, two settled sales, the X report and the Z closing from the closing key,
// money taken out of the till from the closing key with its receipt and
// the till's listing, the count of the money left in the till at the Z,
// the table paid in cash with change on the payment screen, a quick cash
// sale, an invoice to a customer chosen on the payment screen, an offer
// applied at a quick cash sale, a sale paid with two methods, a quantity typed before "X", a scanned barcode, a scale label, the
// article search, a switch to another table and back (the empty one
// closed), a cash sale through a fake cash machine that refuses it (the
// table stays open) and then takes it, a card sale the fake gateway refuses
// (the table stays open) and then approves, the blind Z closing of the
// day's later sales, a copy of the last ticket, one of its lines refunded in
// cash, a whole ticket annulled and the lines of a ticket brought into an
// empty table from the options key, a new customer entered while two
// delivery notes are charged to its account and both invoiced from the
// customer accounts screen, and the way out. The stored data is checked against what was
// done. Steps that need nothing the walk left behind run as chapters of
// their own, each on a fresh demo bar. New behaviour extends the walk with
// steps of its own.
#include "catalogue/frm_fast_food.h"
#include "catalogue/frm_configura_menu.h"
#include "state/catalogo_mesas.h"
#include "catalogue/frm_menus.h"
#include "catalogue/frm_muestra_menus.h"
#include "catalogue/frm_combinado.h"
#include "catalogue/frm_nuevo_articulo.h"
#include "sales/frm_modificadores2.h"
#include "startup/acceso_inicio.h"
#include "printing/cajon_dinero.h"
#include "printing/esc_pos.h"
#include "sales/aviso_cajon.h"
#include "state/ajustes_dispositivos.h"
#include "recorrido_demo.h"
#include "plano_demo.h"
#include <QRegularExpression>
#include "state/parametros_cobro.h"
#include "state/estado_recever.h"
#include "state/estado_dispositivos_inicio.h"
#include "rights/clave_operacion.h"
#include "startup/dialogo_acceso.h"
#include "access/energia_falsa.h"
#include "access/frm_apertura_sesion.h"
#include "access/frm_camarero_huella.h"
#include "rights/lector_huellas.h"
#include "rights/operadores_huella.h"
#include "rights/clave_operacion.h"
#include "rights/frm_clave.h"
#include "access/frm_salir.h"
#include "backoffice/frm_buscar.h"
#include "backoffice/frm_reserva.h"
#include "backoffice/listados.h"
#include "closing/frm_caja.h"
#include "closing/frm_cuadre_caja.h"
#include "closing/frm_mov_caja.h"
#include "closing/frm_cuadre_caja.h"
#include "closing/controles_cierre.h"
#include "closing/frm_x.h"
#include "closing/informe_x.h"
#include "closing/frm_zeta.h"
#include "closing/frm_zeta_ciega.h"
#include "closing/frm_cuadre_caja.h"
#include "core/articulos.h"
#include "core/documentos_venta.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "core/estado_mesas.h"
#include "core/lineas_mesa.h"
#include "state/estado_pantalla_ventas.h"
#include "core/lugar_pedidos.h"
#include "state/ajustes_caja.h"
#include "state/destino_email.h"
#include "services/buzon_email.h"
#include "state/parametros_cocina.h"
#include "platform/machine_settings.h"
#include "kitchen/impresoras_cocina.h"
#include "startup/impresoras_remotas.h"
#include "printing/impresoras_sistema.h"
#include "printing/impresora_pdf.h"
#include "printing/frm_imprimir.h"
#include "state/peticion_imprimir.h"
#include "state/ajustes_cocina.h"
#include "state/despacho_cocina.h"
#include "core/mensajes.h"
#include "core/formato.h"
#include "fiscal/encriptado.h"
#include "fiscal/programa_firma.h"
#include "support/firma_falsa.h"
#include "fiscal/ticketbai.h"
#include "state/estado_facturacion_certificada.h"
#include "payment/frm_cambio_impresion.h"
#include "payment/frm_cobrar.h"
#include "payment/frm_avisos_zapper.h"
#include "payment/avisos_zapper.h"
#include "ui/frm_camarero_grafico_multi.h"
#include "orders/frm_codigo_qr.h"
#include "sales/frm_tablets_web.h"
#include "core/datos_operador_mesa.h"
#include "orders/qr_carta.h"
#include "state/peticion_imprimir.h"
#include "payment/frm_cobro_parcial.h"
#include "payment/frm_div_fac.h"
#include "state/ajustes_conexion.h"
#include "state/estado_avisos_web.h"
#include "state/estado_dispositivos_inicio.h"
#include "platform/schema.h"
#include "platform/wait.h"
#include "core/conexiones.h"
#include "customers/frm_hotel2.h"
#include "payment/frm_dos_cobros.h"
#include "payment/frm_cobro_debidos.h"
#include "startup/formas_pago_iva.h"
#include "customers/frm_busca_codigo_bono.h"
#include "customers/frm_crea_bono.h"
#include "payment/frm_anade_pago_infreso.h"
#include "payment/frm_modifica_pago.h"
#include "customers/frm_recarga_t_empresa2.h"
#include "customers/frm_t_empresa.h"
#include "state/acciones_pantalla_ventas.h"
#include "ui/frm_cambia_cantidad.h"
#include "documents/frm_cambia_cantidad_oferta.h"
#include "documents/frm_opciones.h"
#include "ui/boton_flotante.h"
#include "documents/frm_opciones_anulacion.h"
#include "documents/frm_selecciona_lineas_dar_baja.h"
#include "documents/frm_tarifas.h"
#include "documents/frm_tipo.h"
#include "documents/frm_ver_documento.h"
#include "documents/frm_ver_documentos.h"
#include "sales/cierre_venta.h"
#include "state/parametros_documentos.h"
#include "orders/curso_actual.h"
#include "orders/frm_aparcados.h"
#include "orders/frm_aparcados_pedidos.h"
#include "orders/lista_pedidos.h"
#include "orders/frm_avisos_online.h"
#include "orders/frm_mensaje_cliente_seleccionado.h"
#include "access/frm_camarero_pulsera.h"
#include "access/login_camarero.h"
#include "state/estado_pedido_cliente.h"
#include "state/interruptores_inicio.h"
#include "sales/frm_platos.h"
#include "platform/vb_format.h"
#include "core/sistema.h"
#include "customers/frm_clientes2.h"
#include "customers/frm_consentimiento.h"
#include "customers/frm_control_clientes.h"
#include "customers/frm_cobro_debidos2.h"
#include "ui/frm_mensaje.h"
#include "startup/formas_pago_iva.h"
#include "customers/frm_nuevo_cliente.h"
#include "customers/frm_buscacodigo_puntos.h"
#include "customers/frm_recarga_t_empresa.h"
#include "startup/cargas_pendientes.h"
#include "orders/selector_mesa.h"
#include "payment/frm_mensaje_cajon_espera.h"
#include "payment/frm_opciones_cajon.h"
#include "payment/maquina_falsa.h"
#include "payment/pasarela_falsa.h"
#include "state/estado_tarjeta.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/estado_cajon.h"
#include "state/ajustes_impresoras.h"
#include "state/email_documento.h"
#include "state/parametros_puntos.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/estado_venta.h"
#include "sales/frm_modificaciones.h"
#include "sales/frm_cambio_platos.h"
#include "sales/frm_tipo_cajon.h"
#include "sales/frm_modificar_linea.h"
#include "sales/frm_ventas_tactil_super.h"
#include "kitchen/frm_traspaso_siguientes_platos.h"
#include "access/frm_control_presencia.h"
#include "access/login_camarero.h"
#include "state/ajustes_pantalla_ventas.h"
#include "sales/panel_articulos.h"
#include "startup/frm_inicio.h"
#include "ui/mensajes_pantalla.h"
#include "orders/cierra_mesa.h"
#include "orders/frm_traspaso_mesa.h"
#include "orders/frm_avisos.h"
#include "backoffice/frm_mostrar_reservas.h"
#include "orders/frm_plano_grafico.h"
#include "state/plano_grafico.h"
#include "support/dialog_script.h"
#include "support/temp_program_folder.h"
#include "support/texto_pdf.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <QFileInfo>
#include <QDir>
#include <utility>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace tpv {
namespace {

QString textoPdf(const QString &ruta);

using platform::ScriptedDialogs;

// A fingerprint reader whose finger matches a template of the same bytes.
class LectorHuellasRecorrido : public LectorHuellas
{
public:
    bool verifica(const QByteArray &muestra, const PlantillaHuella &plantilla) const override
    {
        return muestra == plantilla.Datos;
    }
    void captura(const QByteArray &muestra)
    {
        int estado = 0;
        emit capturaCompleta(muestra, &estado);
    }
};

// The code the README gives for the demo: operator ANA, administrator.
const QString kCodigoDemo = QStringLiteral("1");

class RecorridoScreen : public test::RecorridoDemo
{
protected:
    void SetUp() override
    {
        RecorridoDemo::SetUp();
        if (!HasFatalFailure())
            impresoraEnCom1();
    }

    void TearDown() override
    {
        if (inicio)
            inicio->Timer2->stop();
        inicio.reset();
        maquina.reset();
        RecorridoDemo::TearDown();
    }

    // Some operator other than `saliente` is clocked in.
    bool HayOperadorActivoTrasSalida(const QString &saliente)
    {
        return !app->state<DataEnvironment>()
                    .Connection1()
                    .execute(QStringLiteral("SELECT Codigo FROM Operadores WHERE Activo <> 0 AND Codigo <> ?"), {saliente})
                    .isEmpty();
    }

    struct LineaAlbaran {
        double cantidad, importe, iva;
        const char *descripcion, *tipo;
    };
    // A delivery note of today charged to the customer, its prices with VAT
    // included, as the bar leaves it.
    void albaranDeCliente(const QString &documento, const QString &cliente, const QList<LineaAlbaran> &lineas)
    {
        db::Connection &c = app->state<DataEnvironment>().Connection1().session();
        double importe = 0;
        for (const LineaAlbaran &l : lineas)
            importe += l.importe;
        c.execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Cliente, Fecha, Importe, Base, IVA, "
                                 "Devido, FormaPago, DocumentoAnula, Caja, Z) VALUES (?, 'A', 'W', ?, ?, ?, ?, ?, 0, ?, 'CRE', '0', '1', 0)"),
                  {documento, QString::number(documento.mid(2).toLongLong()), cliente, app->clock().today(), importe, importe, importe});
        int n = 0;
        for (const LineaAlbaran &l : lineas)
            c.execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, Cantidad, Numerico, PUnitario, Descripcion, "
                                     "CodigoArticulo, TipoArticulo, IvaArticulo, RecargoImporte, Z) VALUES (?, ?, ?, ?, ?, ?, '0303', ?, ?, 0, 0)"),
                      {documento, ++n, l.cantidad, l.importe, l.importe / l.cantidad, QString::fromLatin1(l.descripcion),
                       QString::fromLatin1(l.tipo), l.iva});
    }

    // The stored lines of a table: code and quantity, in line order.
    QStringList lineasGuardadas(const QString &mesa)
    {
        QStringList lineas;
        db::Recordset rs = DameLineasMesa(*app, mesa);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            lineas << rs.text(QStringLiteral("Codigo")) + u'x'
                          + QString::number(rs.value(QStringLiteral("Cantidad")).toDouble());
        return lineas;
    }

    // The table is open in DefMesas.
    bool mesaAbierta(const QString &n)
    {
        db::Recordset rs = app->state<DataEnvironment>().Connection1().execute(
            QStringLiteral("SELECT MesaAbierta FROM DefMesas WHERE nMesa = ?"), {n});
        rs.moveFirst();
        return !rs.isEmpty() && rs.yes(QStringLiteral("MesaAbierta"));
    }

    // The table-plan key, answering its chooser with the given table.
    // Touches the set menu's line of the table on screen (the line editor opens).
    void pulsaLineaMenu()
    {
        auto &v = ventas();
        int filaMenu = -1;
        for (int f = 0; f < v.Prueba->rowCount() && filaMenu < 0; ++f)
            for (int c = 0; c < v.Prueba->columnCount(); ++c)
                if (v.Prueba->item(f, c)
                    && v.Prueba->item(f, c)->text().contains(QStringLiteral("Menú del día"), Qt::CaseInsensitive))
                    filaMenu = f;
        ASSERT_GE(filaMenu, 0);
        const QRect celda = v.Prueba->visualItemRect(v.Prueba->item(filaMenu, 1));
        QTest::mouseClick(v.Prueba->viewport(), Qt::LeftButton, {}, celda.center());
    }

    // The table chosen on the floor plan, or on the list of tables when the
    // plan is off.
    void eligeEnPlano(const QString &mesa)
    {
        if (app->state<ParametrosPantallaVentas>().PlaningGrafico)
            espera(QStringLiteral("frmPlanoGrafico"),
                   [&](QDialog &d) { test::TocaMesaEnPlano(static_cast<frmPlanoGrafico &>(d), mesa); });
        else
            espera(QStringLiteral("FrmPlaning"), [&](QDialog &d) {
                auto &lista = static_cast<FrmPlaning &>(d);
                lista.seleccionaMesa(mesa);
                lista.Aceptar->click();
            });
        pulsa(ventas().CmdPlaning);
    }

    // The stored documents: code, table, payment method and line count.
    QStringList documentos()
    {
        QStringList lista;
        db::Connection &c = app->state<DataEnvironment>().Connection1().session();
        db::Recordset rs = c.query(QStringLiteral("SELECT Documento, Mesa, FormaPago FROM VentasSinZeta ORDER BY Documento"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString documento = rs.text(QStringLiteral("Documento"));
            const int lineas =
                c.query(QStringLiteral("SELECT Linea FROM LineasVentasSinZeta WHERE Documento = ?"), {documento})
                    .recordCount();
            lista << documento + u' ' + rs.text(QStringLiteral("Mesa")) + u' ' + rs.text(QStringLiteral("FormaPago"))
                         + u' ' + QString::number(lineas);
        }
        return lista;
    }

    // The card terminal talks to the fake gateway.
    void apuntaPasarela(const test::PasarelaFalsa &pasarela)
    {
        auto &st = app->state<EstadoTarjeta>();
        st.DatosPeticionTarjeta[0] = QStringLiteral("127.0.0.1");
        st.DatosPeticionTarjeta[1] = QString::number(pasarela.puerto());
        st.EsperaConexionMs = st.EsperaRespuestaMs = 5000;
        st.EsperaTrasRespuestaMs = 0;
    }

    // The pay key's screen, the card method and its pay key; the card
    // terminal's exchange with the fake gateway runs for real.
    void pagaConTarjeta(const test::PasarelaFalsa &pasarela)
    {
        apuntaPasarela(pasarela);
        espera(QStringLiteral("FrmCobrar"), [this](QDialog &d) {
            auto &cobrar = static_cast<FrmCobrar &>(d);
            const auto &formas = cobrar.sesion().Formas();
            int fila = 0;
            for (int i = 0; i < formas.size(); ++i)
                if (formas.at(i).Codigo == u"TAR")
                    fila = i + 1;
            ASSERT_GT(fila, 0);
            cobrar.SeleccionaFila(fila);
            pulsa(cobrar.CmdCobrar);
        });
        dialogos->expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
    }

    // A cash machine of type "5" whose control program is a fake answering
    // in a folder of the program's own.
    void enciendeCajon()
    {
        app->state<ParametrosCobro>().CajonTipo = QStringLiteral("5");
        auto &aj = app->state<AjustesCajonAutomatico>();
        aj.CajonRuta = QStringLiteral("cash");
        aj.CajonRutaResult = QStringLiteral("cash\\result");
        aj.IntervaloCajon = 5;
        app->state<TiemposCajon>().PausaPago = 5;
        app->state<EstadoCajon>().ConCajonAuto = true;
        maquina = std::make_unique<test::MaquinaFalsa>(carpeta.filePath(QStringLiteral("cash")),
                                                       carpeta.filePath(QStringLiteral("cash/result")));
    }
    void apagaCajon()
    {
        app->state<EstadoCajon>().ConCajonAuto = false;
        maquina.reset();
    }
    // The waiting screen of the machine runs the payment as its timer does.
    void esperaCajon()
    {
        dialogos->expect(QStringLiteral("FrmMensajeCajonEspera"),
                         [](QDialog &d) { static_cast<FrmMensajeCajonEspera &>(d).RealizaPagoEspera(); });
    }

    // The lock after a Z closing: a wrong password first, then the opening
    // password; the opening cash counted by denomination (two notes of 20).
    void esperaBloqueoTrasCierre()
    {
        const auto teclea = [this](const QString &clave) {
            espera(QStringLiteral("FrmAperturaSesion"), [this, clave](QDialog &d) {
                EXPECT_TRUE(app->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("Sesión cerrada en TPV1")));
                auto &bloqueo = static_cast<FrmAperturaSesion &>(d);
                bloqueo.Timer1->stop();
                bloqueo.txtCantidad->setText(clave);
                bloqueo.AceptarAperturaSesion();
            });
        };
        teclea(QStringLiteral("99"));
        esperaMensaje(QStringLiteral("Clave erronea para abrir la sesión. Le quedan 6 intentos."));
        teclea(QStringLiteral("1234"));
        espera(QStringLiteral("FrmCuadreCaja"), [](QDialog &d) {
            auto &cuenta = static_cast<FrmCuadreCaja &>(d);
            cuenta.PonCantidad(4, QStringLiteral("2"));
            cuenta.Command1_Click();
        });
    }

    QByteArray ticketImpreso()
    {
        QFile f(impresora);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::unique_ptr<test::MaquinaFalsa> maquina;
};

TEST_F(RecorridoScreen, AnOperatorServesATableOnTheDemoBar)
{
    const QString mesa = QStringLiteral("5");
    QString primero, segundo;  // the first two articles of the page shown
    QString operadorPrevio, nombrePrevio;  // the operator before the delivery order's driver
    recorre({
        {"la entrada con el código de la demostración",
         [&] {
             // No sale yet: the sales screen asks to confirm the date, and
             // says nothing else.
             entra(kCodigoDemo);
             EXPECT_FALSE(inicio->isVisible());
             auto &v = ventas();
             EXPECT_TRUE(v.isVisible());
             EXPECT_TRUE(v.windowState() & Qt::WindowMaximized);
             EXPECT_EQ(app->state<EstadoVenta>().CodigoOperadorActual, kCodigoDemo);
             EXPECT_EQ(v.Label2->text(), QStringLiteral("ANA"));
         }},
        {"una mesa abierta desde el plano",
         [&] {
             eligeEnPlano(mesa);
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, mesa);
             EXPECT_TRUE(lineasGuardadas(mesa).isEmpty());
         }},
        {"dos artículos por botón, el segundo con la tecla x3",
         [&] {
             auto &panel = *ventas().panelArticulos;
             primero = panel.catalogo().entrada(0).Codigo;
             segundo = panel.catalogo().entrada(1).Codigo;
             ASSERT_FALSE(primero.isEmpty() || segundo.isEmpty());
             pulsa(panel.BtArticulo[0]);
             pulsa(ventas().Numeros[3]);
             pulsa(panel.BtArticulo[1]);
             EXPECT_EQ(lineasGuardadas(mesa), (QStringList{primero + QStringLiteral("x1"), segundo + QStringLiteral("x3")}));
         }},
        {"un código tecleado con Intro y otro con la tecla Aceptar",
         [&] {
             auto &v = ventas();
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("0201"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("0303"));
             pulsa(v.fpBtn2);
             EXPECT_EQ(lineasGuardadas(mesa).mid(2), (QStringList{QStringLiteral("0201x1"), QStringLiteral("0303x1")}));
             EXPECT_EQ(v.Prueba->item(4, 1) ? v.Prueba->item(4, 1)->text().isEmpty() : true, false);
         }},
        {"una línea borrada desde la rejilla",
         [&] {
             auto &v = ventas();
             espera(QStringLiteral("FrmModificarLinea"), [](QDialog &d) {
                 static_cast<FrmModificarLinea &>(d).botonmodifica[0]->click();
             });
             // The second line: its row in the grid.
             const QRect celda = v.Prueba->visualItemRect(v.Prueba->item(2, 1));
             QTest::mouseClick(v.Prueba->viewport(), Qt::LeftButton, {}, celda.center());
             EXPECT_EQ(lineasGuardadas(mesa), (QStringList{primero + QStringLiteral("x1"), QStringLiteral("0201x1"),
                                                           QStringLiteral("0303x1")}));
             EXPECT_EQ(app->state<EstadoVenta>().LineasTicket.size(), 4);
         }},
        {"el orden de plato: segundos con su tecla, las bravas pasadas a postres desde la rejilla",
         [&] {
             auto &v = ventas();
             // The course key: the picker lists the demo's courses.
             espera(QStringLiteral("FrmPlatos"), [](QDialog &d) {
                 auto &platos = static_cast<FrmPlatos &>(d);
                 ASSERT_EQ(platos.MSHPlatos->rowCount(), 3);
                 EXPECT_EQ(platos.MSHPlatos->item(1, 1)->text(), QStringLiteral("Segundos"));
                 const QRect fila = platos.MSHPlatos->visualItemRect(platos.MSHPlatos->item(1, 1));
                 QTest::mouseClick(platos.MSHPlatos->viewport(), Qt::LeftButton, {}, fila.center());
             });
             pulsa(v.CmdGrupos);
             EXPECT_TRUE(app->state<CursoActual>().AsignaGrupoPlatos);
             EXPECT_EQ(app->state<CursoActual>().GrupoPlatoActual, QStringLiteral("2"));
             // The line editor's course key moves one line to the desserts.
             espera(QStringLiteral("FrmModificarLinea"), [this](QDialog &d) {
                 dialogos->expect(QStringLiteral("FrmPlatos"), [](QDialog &p) {
                     auto &platos = static_cast<FrmPlatos &>(p);
                     const QRect fila = platos.MSHPlatos->visualItemRect(platos.MSHPlatos->item(2, 1));
                     QTest::mouseClick(platos.MSHPlatos->viewport(), Qt::LeftButton, {}, fila.center());
                 });
                 static_cast<FrmModificarLinea &>(d).botonmodifica[5]->click();
             });
             const QRect celda = v.Prueba->visualItemRect(v.Prueba->item(3, 1));
             QTest::mouseClick(v.Prueba->viewport(), Qt::LeftButton, {}, celda.center());
             db::Recordset rs = DameLineasMesa(*app, mesa);
             rs.moveLast();
             EXPECT_EQ(rs.text(QStringLiteral("Codigo")), QStringLiteral("0303"));
             EXPECT_EQ(rs.text(QStringLiteral("Grupo")), QStringLiteral("3"));
             // The assignment stays on until the picker's cancel.
             EXPECT_TRUE(app->state<CursoActual>().AsignaGrupoPlatos);
             espera(QStringLiteral("FrmPlatos"), [](QDialog &d) { static_cast<FrmPlatos &>(d).Command1->click(); });
             pulsa(v.CmdGrupos);
             EXPECT_FALSE(app->state<CursoActual>().AsignaGrupoPlatos);
         }},
        {"la comanda a la cocina por su impresora de puerto, con número de pedido",
         [&] {
             // The kitchen printer of the demo's place COCINA moved from
             // the PDF printer to LPT1, a file standing for the device.
             const QString dispositivo = carpeta.filePath(QStringLiteral("cocina.prn"));
             ASSERT_TRUE(QFile(dispositivo).open(QIODevice::WriteOnly));
             app->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                                QStringLiteral("LPT1"), dispositivo);
             app->state<DataEnvironment>().Connection2().execute(
                 QStringLiteral("UPDATE ImpresorasCocina SET Impresora = 'LPT1' WHERE Codigo = 'COCINA'"));
             CargaImpresorasRemotas(*app);
             ASSERT_EQ(DamePedidoMesa(*app, mesa), QStringLiteral("0"));
             // The office copy on the page printer OFFICE, a PDF standing
             // for it.
             const QString pdfOffice = carpeta.filePath(QStringLiteral("office.pdf"));
             QStringList paginas;
             auto &cocinaLocal = app->state<AjustesCocina>();
             const AjustesCocina cocinaAntes = cocinaLocal;
             cocinaLocal.ImprimeOffice = true;
             cocinaLocal.CocinaWindows = true;
             cocinaLocal.ImpresorasOffice = {QStringLiteral("OFFICE")};
             auto &sistema = app->state<ImpresorasSistema>();
             const ImpresorasSistema sistemaAntes = sistema;
             sistema.EstaInstalada = [](const QString &nombre) { return nombre == u"OFFICE"; };
             sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
                 paginas << nombre;
                 return salida.beginPdf(pdfOffice, QStringLiteral("TICKET"));
             };

             // Where the take-away question applies, the order is to eat in.
             if (PreguntaParaLlevar(*app))
                 dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
                     EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Pedido Para LLEVAR?"));
                     ScriptedDialogs::clickButton(QStringLiteral("Command2"))(d);
                 });
             bool avisado = false;
             dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
                 EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Productos en su lugar de Preparación"));
                 avisado = true;
                 d.accept();
             });
             pulsa(ventas().CmdCocina);
             EXPECT_TRUE(QTest::qWaitFor([&] { return avisado; }, 5000));

             QFile impreso(dispositivo);
             ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
             const QByteArray ticket = impreso.readAll();
             EXPECT_TRUE(ticket.contains("COCINA\r\n")) << ticket.toStdString();
             EXPECT_TRUE(ticket.contains("1  BRAVAS\r\n")) << ticket.toStdString();
             // The bravas go under their course.
             EXPECT_LT(ticket.indexOf(" *   Postres"), ticket.indexOf("1  BRAVAS")) << ticket.toStdString();
             EXPECT_GE(ticket.indexOf(" *   Postres"), 0) << ticket.toStdString();
             EXPECT_FALSE(ticket.contains("SOLO"));  // the coffee has no kitchen
             EXPECT_NE(DamePedidoMesa(*app, mesa), QStringLiteral("0"));
             const auto &lineas = app->state<EstadoVenta>().LineasTicket;
             for (qsizetype i = 1; i < lineas.size(); ++i)
                 EXPECT_TRUE(lineas.at(i).Cocina) << i;
             for (const bool enviada : DameCocinaLineasMesa(*app, mesa))
                 EXPECT_TRUE(enviada);
             // The office printer drew its copy of the send.
             EXPECT_EQ(paginas, QStringList{QStringLiteral("OFFICE")});
             EXPECT_GT(QFileInfo(pdfOffice).size(), 0);
             cocinaLocal = cocinaAntes;
             sistema = sistemaAntes;
         }},
        {"el cambio de orden de las bravas ya enviadas avisa a la cocina",
         [&] {
             auto &v = ventas();
             const QString dispositivo = carpeta.filePath(QStringLiteral("cocina.prn"));
             ASSERT_TRUE(QFile(dispositivo).open(QIODevice::WriteOnly | QIODevice::Truncate));
             bool avisado = false;
             espera(QStringLiteral("FrmModificarLinea"), [&](QDialog &d) {
                 dialogos->expect(QStringLiteral("FrmPlatos"), [](QDialog &p) {
                     auto &platos = static_cast<FrmPlatos &>(p);
                     const QRect fila = platos.MSHPlatos->visualItemRect(platos.MSHPlatos->item(0, 1));
                     QTest::mouseClick(platos.MSHPlatos->viewport(), Qt::LeftButton, {}, fila.center());
                 });
                 dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &m) {
                     EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje,
                               QStringLiteral("Producto Modificado en cocina . Correctamente"));
                     avisado = true;
                     m.accept();
                 });
                 static_cast<FrmModificarLinea &>(d).botonmodifica[5]->click();
             });
             const QRect celda = v.Prueba->visualItemRect(v.Prueba->item(3, 1));
             QTest::mouseClick(v.Prueba->viewport(), Qt::LeftButton, {}, celda.center());
             EXPECT_TRUE(avisado);
             db::Recordset rs = DameLineasMesa(*app, mesa);
             rs.moveLast();
             EXPECT_EQ(rs.text(QStringLiteral("Codigo")), QStringLiteral("0303"));
             EXPECT_EQ(rs.text(QStringLiteral("Grupo")), QStringLiteral("1"));
             // The kitchen's slip: the bravas now in the first course, and
             // as they were sent, among the desserts.
             QFile impreso(dispositivo);
             ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
             const QByteArray slip = impreso.readAll();
             EXPECT_TRUE(slip.contains("Articulo Original")) << slip.toStdString();
             EXPECT_LT(slip.indexOf("Articulo Original"), slip.indexOf("Postres")) << slip.toStdString();
             EXPECT_GE(slip.indexOf("Primeros"), 0) << slip.toStdString();
             EXPECT_LT(slip.indexOf("Primeros"), slip.indexOf("Articulo Original")) << slip.toStdString();
         }},
        {"el preticket de la mesa abierta por la impresora de tickets",
         [&] {
             // This till's receipt printer is on COM1, a file standing for the device.
             app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
             const qsizetype antes = ticketImpreso().size();
             const QString total = ventas().LblTotal->text();
             pulsa(ventas().CmdF1);
             const QByteArray recibo = ticketImpreso().mid(antes);
             // The bill of table 5 with its new ticket number, underlined,
             // its three lines, the total with VAT included and the cut.
             EXPECT_TRUE(recibo.contains("\x1b!\x80 Ticket:1 ")) << recibo.toStdString();
             EXPECT_TRUE(recibo.contains("\r\n  1 Patatas bravas                    3,50\r\n")) << recibo.toStdString();
             EXPECT_TRUE(recibo.contains("TOTAL IVA incluido")) << recibo.toStdString();
             EXPECT_TRUE(recibo.contains(total.toLatin1())) << total.toStdString() << recibo.toStdString();
             EXPECT_FALSE(recibo.contains("Pagado"));
             EXPECT_TRUE(recibo.endsWith("\x1bi")) << recibo.toStdString();
             // The table keeps its document code for the payment.
             EXPECT_EQ(app->state<DataEnvironment>()
                           .Connection1()
                           .session()
                           .query(QStringLiteral("SELECT Norden FROM DefMesas WHERE nMesa = ?"), {mesa})
                           .text(QStringLiteral("Norden")),
                       QStringLiteral("TA0000000000001"));
             EXPECT_TRUE(app->state<EstadoVenta>().MesaImpresa);
             EXPECT_EQ(lineasGuardadas(mesa).size(), 3);
         }},
        {"dos ventas cobradas en el periodo abierto",
         [&] {
             // Two settled sales as the pay key stores them: one in cash, one by card.
             for (const auto &[numero, forma, importe] :
                  {std::tuple{1, "CON", 12.5}, std::tuple{2, "TAR", 8.0}}) {
                 CabeceraVenta c;
                 c.Anio = QStringLiteral("24");
                 c.Numero = QString::number(numero);
                 c.Documento = QStringLiteral("TA") + c.Numero.rightJustified(13, u'0');
                 c.Serie = QStringLiteral("A");
                 c.Tipo = QStringLiteral("T");
                 c.Fecha = app->clock().today();
                 c.Hora = app->clock().time();
                 c.Caja = QStringLiteral("1");
                 c.Operador = kCodigoDemo;
                 c.Mesa = QString::number(numero);
                 c.FormaPago = QString::fromLatin1(forma);
                 c.Importe = importe;
                 c.IVA = 10;
                 GrabaCabeceraVentaSinZeta(*app, c);
                 LineaVenta l;
                 l.Documento = c.Documento;
                 l.Linea = 1;
                 l.Cantidad = 1;
                 l.CodigoArticulo = QStringLiteral("0201");
                 l.CodigoFamilia = QStringLiteral("02");
                 l.Numerico = importe;
                 l.PUnitario = importe;
                 l.IvaArticulo = 10;
                 l.Operador = kCodigoDemo;
                 l.Caja = QStringLiteral("1");
                 GrabaLineaVentaSinZeta(*app, l);
             }
         }},
        {"el saldo parcial X desde la tecla de cierres",
         [&] {
             // The receipt printer COM1 of the demo till writes into a file.
             const QString puerto = carpeta.filePath(QStringLiteral("puerto_ticket.prn"));
             QFile(puerto).open(QIODevice::WriteOnly);
             app->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                                QStringLiteral("COM1"), puerto);
             app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
             espera(QStringLiteral("FrmMovCaja"), [](QDialog &d) { static_cast<FrmMovCaja &>(d).CmdX->click(); });
             espera(QStringLiteral("FrmClave"), [](QDialog &d) {
                 static_cast<FrmClave &>(d).txtCantidad->setText(QStringLiteral("1234"));
                 d.accept();
             });
             espera(QStringLiteral("FrmX"), [](QDialog &d) {
                 auto &x = static_cast<FrmX &>(d);
                 EXPECT_EQ(x.LblNX->text(), QStringLiteral("X nº 1"));
                 const int totales = x.TotalVentas->rowCount() - 1;
                 EXPECT_EQ(x.TotalVentas->item(totales, 1)->text(), QStringLiteral("12,50"));
                 EXPECT_EQ(x.TotalVentas->item(totales, 2)->text(), QStringLiteral("20,50"));
                 EXPECT_EQ(x.MshTotales->item(1, 3)->text(), QStringLiteral("12,50"));
                 // The cash sales open their listing by payment method.
                 x.MshTotales_Click(2);
                 EXPECT_TRUE(x.Frame1->isVisible());
                 EXPECT_TRUE(x.List2->findItems(QStringLiteral("EFECTIVO"), Qt::MatchStartsWith).size() == 1);
                 x.Command3->click();
                 x.Command1->click();
             });
             pulsa(ventas().CmdCierre);
             QFile impreso(puerto);
             ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
             const QByteArray bytes = impreso.readAll();
             EXPECT_TRUE(bytes.contains("X numero 1 de la caja TPV1")) << bytes.toStdString();
             EXPECT_TRUE(bytes.contains("Totales             12,50          20,50")) << bytes.toStdString();
             EXPECT_EQ(LeeContadorX(*app, QStringLiteral("1")), 1);
             // The X went to the e-mail outbox as well.
             QFile correo(carpeta.filePath(QStringLiteral("envio/Saldo parcial Completo .txt")));
             ASSERT_TRUE(correo.open(QIODevice::ReadOnly));
             EXPECT_TRUE(correo.readAll().contains("X numero 1 de la caja TPV1"));
         }},
        {"el cierre Z de la caja con la mesa aún abierta",
         [&] {
             // The demo allows closing the day with open tables, after asking.
             app->state<ParametrosPantallaVentas>().CierreMesasAbierta = true;
             espera(QStringLiteral("FrmMovCaja"), [](QDialog &d) { static_cast<FrmMovCaja &>(d).CmdZeta->click(); });
             espera(QStringLiteral("FrmClave"), [](QDialog &d) {
                 static_cast<FrmClave &>(d).txtCantidad->setText(QStringLiteral("1234"));
                 d.accept();
             });
             QStringList informe;
             espera(QStringLiteral("FrmZeta"), [&](QDialog &d) {
                 auto &z = static_cast<FrmZeta &>(d);
                 EXPECT_EQ(z.LblNZeta->text(), QStringLiteral("Cierre Caja Numero 1"));
                 EXPECT_EQ(z.TotalVentas->item(2, 1)->text(), QStringLiteral("20,50"));
                 // The money to leave in the till is counted on a screen of its
                 // own; cancelled, it leaves the closing as it was.
                 dialogos->expect(QStringLiteral("FrmCuadreDejaCaja"), [](QDialog &cuenta) {
                     auto &c = static_cast<FrmCuadreDejaCaja &>(cuenta);
                     EXPECT_EQ(c.Label2->text(), QStringLiteral("Dinero a dejar en caja"));
                     c.Command2->click();
                 });
                 z.MshTotalCaja_Click();
                 // The sales of the balance open their detail list.
                 z.TotalVentas_Click(2);
                 EXPECT_TRUE(z.List2->findItems(QStringLiteral("TOTAL"), Qt::MatchStartsWith).size() == 1);
                 z.Command3->click();
                 esperaMensaje(QStringLiteral("Existen mesas abiertas\r¿Desea continuar con el cierre?"));
                 esperaMensaje(QStringLiteral("La sesión esta abierta. Para Calcular el cierre del día, tiene que cerrar "
                                              "la sesión ¿Desea Cerrar la Sesión?"));
                 dialogos->expect(QStringLiteral("FrmVisualizarListado"), [&](QDialog &visor) {
                     informe << static_cast<FrmVisualizarListado &>(visor).TextosVisor();
                     visor.accept();
                 });
                 esperaMensaje(QStringLiteral("El cierre nº1\r¡Se ha realizado correctamente!"));
                 // The closing closed the session: once the menu is left the
                 // till locks until it is opened again (next step).
                 esperaBloqueoTrasCierre();
                 z.Command1->click();
             });
             pulsa(ventas().CmdCierre);
             EXPECT_TRUE(informe.join(u'\n').contains(QStringLiteral("Total ventas caja TPV1 20,50")))
                 << informe.join(u'\n').toStdString();
             // The listing on screen reads in Unicode, not in the printer's code page.
             EXPECT_TRUE(informe.join(u'\n').contains(QStringLiteral("Sesión Abierta el")))
                 << informe.join(u'\n').toStdString();
             auto &c = app->state<DataEnvironment>().Connection1();
             EXPECT_EQ(c.execute(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta")).integer(QStringLiteral("n")), 0);
             EXPECT_EQ(c.execute(QStringLiteral("SELECT COUNT(*) AS n FROM Ventas WHERE Z = 1")).integer(QStringLiteral("n")), 2);
             EXPECT_EQ(c.execute(QStringLiteral("SELECT COUNT(*) AS n FROM LineasVentas WHERE Z = 1")).integer(QStringLiteral("n")), 2);
             EXPECT_EQ(c.execute(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas WHERE Z = 1")).integer(QStringLiteral("n")), 1);
             // The open table keeps its lines for the next period.
             EXPECT_EQ(lineasGuardadas(mesa).size(), 3);
             // The report of the closing waits in the e-mail outbox.
             QFile correo(carpeta.filePath(QStringLiteral("envio/Cierre_Caja_Completo.txt")));
             ASSERT_TRUE(correo.open(QIODevice::ReadOnly));
             EXPECT_TRUE(correo.readAll().contains("Total ventas caja TPV1 20,50"));
         }},
        {"la caja bloqueada tras el cierre se abre con la clave y su dinero inicial",
         [&] {
             // Queued by the closing step, whose key press ran the lock.
             auto &c = app->state<DataEnvironment>().Connection1();
             db::Recordset sesion =
                 c.execute(QStringLiteral("SELECT Estado, UltimaApertura FROM EstadoSesion WHERE Ncaja = '1'"));
             EXPECT_TRUE(sesion.yes(QStringLiteral("Estado")));
             EXPECT_EQ(sesion.text(QStringLiteral("UltimaApertura")), QStringLiteral("AUTO"));
             db::Recordset inicio = c.execute(QStringLiteral(
                 "SELECT Importe FROM MovCaja WHERE TMOVIMI = 'INICIACAJA' AND Z = 0 AND Responsable = 'Inicio Caja '"));
             ASSERT_FALSE(inicio.isEmpty());
             EXPECT_DOUBLE_EQ(inicio.number(QStringLiteral("Importe")), 40);
             // Its receipt went to the receipt printer.
             QFile impreso(carpeta.filePath(QStringLiteral("puerto_ticket.prn")));
             ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
             const QByteArray bytes = impreso.readAll();
             EXPECT_TRUE(bytes.contains("INICIO DE CAJA")) << bytes.toStdString();
             EXPECT_TRUE(bytes.contains("40,00"));
             // The session is open: the closing key no longer locks.
             espera(QStringLiteral("FrmMovCaja"), [](QDialog &d) { static_cast<FrmMovCaja &>(d).cmdCancelar->click(); });
             pulsa(ventas().CmdCierre);
         }},
        {"el menú del cajón automático desde la tecla de cierres",
         [&] {
             // A till working with a VNE cash machine: its menu offers the
             // machine's keys and closes with "Salir".
             app->state<ParametrosCobro>().CajonTipo = QStringLiteral("5");
             app->state<EstadoCajon>().ConCajonAuto = true;
             espera(QStringLiteral("FrmMovCaja"), [](QDialog &d) {
                 auto &caja = static_cast<FrmMovCaja &>(d);
                 caja.Command27->click();
                 caja.cmdCancelar->click();
             });
             espera(QStringLiteral("FrmOpcionesCajon"), [](QDialog &d) {
                 auto &menu = static_cast<FrmOpcionesCajon &>(d);
                 EXPECT_EQ(menu.Label1->text(), QStringLiteral("Opciones Cajón Automático"));
                 EXPECT_TRUE(menu.SonicClickUltra5->isVisible()) << "the VNE reset key";
                 menu.Command3->click();
             });
             pulsa(ventas().CmdCierre);
             app->state<EstadoCajon>().ConCajonAuto = false;
         }},
        {"una salida de dinero de la caja desde la tecla de cierres",
         [&] {
             // A supplier paid from the till: money out, typed on the keypad,
             // with its receipt on the receipt printer (COM1).
             const QString puerto = carpeta.filePath(QStringLiteral("puerto_ticket.prn"));
             const qint64 antes = QFileInfo(puerto).size();
             espera(QStringLiteral("FrmMovCaja"), [&](QDialog &d) { pulsa(static_cast<FrmMovCaja &>(d).CmdMovCaja); });
             espera(QStringLiteral("FrmCaja"), [&](QDialog &d) {
                 auto &caja = static_cast<FrmCaja &>(d);
                 pulsa(caja.OpTipo[0]);
                 EXPECT_EQ(caja.Label4->text(), QStringLiteral("Salida de dinero de Caja"));
                 const auto celdas = caja.MshMov->findItems(QStringLiteral("Pago a proveedor"), Qt::MatchExactly);
                 ASSERT_EQ(celdas.size(), 1);
                 dialogos->expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
                     static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("25,5"));
                     k.accept();
                 });
                 QTest::mouseClick(caja.MshMov->viewport(), Qt::LeftButton, {},
                                   caja.MshMov->visualItemRect(celdas[0]).center());
                 EXPECT_EQ(caja.Label2->caption(), QStringLiteral("25,50"));
                 QTest::keyClicks(caja.TxtObserva, QStringLiteral("Hielo"));
                 pulsa(caja.Command1);
             });
             pulsa(ventas().CmdCierre);
             // Besides the opening cash of the session reopened after the Z.
             db::Recordset rs = app->state<DataEnvironment>().Connection1().execute(QStringLiteral(
                 "SELECT TMOVIMI, NCaja, Importe, ENTRADA, Responsable FROM MovCaja WHERE Z = 0 "
                 "AND Responsable <> 'Inicio Caja '"));
             ASSERT_EQ(rs.recordCount(), 1);
             EXPECT_EQ(rs.text(QStringLiteral("TMOVIMI")), QStringLiteral("PAGO_PROV"));
             EXPECT_EQ(rs.text(QStringLiteral("NCaja")), QStringLiteral("1"));
             EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Importe")), 25.5);
             EXPECT_FALSE(rs.yes(QStringLiteral("ENTRADA")));
             EXPECT_EQ(rs.text(QStringLiteral("Responsable")), QStringLiteral("ANA-Hielo"));
             QFile impreso(puerto);
             ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
             const QByteArray recibo = impreso.readAll().mid(antes);
             EXPECT_TRUE(recibo.contains("Comprobante de movimientos de la caja")) << recibo.toStdString();
             EXPECT_TRUE(recibo.contains("Salida de dinero de Caja de \r\n\x1b! 25,50\x1b!")) << recibo.toStdString();
             EXPECT_TRUE(recibo.contains("en concepto de Pago a proveedor"));
             EXPECT_TRUE(recibo.contains("Observaciones : Hielo"));
             // The screen's record key lists the movement with the till's balance.
             QStringList listado;
             espera(QStringLiteral("FrmMovCaja"), [&](QDialog &d) { pulsa(static_cast<FrmMovCaja &>(d).CmdMovCaja); });
             espera(QStringLiteral("FrmCaja"), [&](QDialog &d) {
                 auto &caja = static_cast<FrmCaja &>(d);
                 dialogos->expect(QStringLiteral("FrmImprimir"), [&](QDialog &visor) {
                     listado << app->state<PeticionImprimir>().LineasListado.mid(1);
                     visor.accept();
                 });
                 pulsa(caja.fpBtn1);
                 pulsa(caja.Command2);
             });
             pulsa(ventas().CmdCierre);
             EXPECT_TRUE(listado.contains(QStringLiteral("    -25,50 ANA-Hielo"))) << listado.join(u'\n').toStdString();
             // The session's opening cash after the Z is in the balance too.
             EXPECT_TRUE(listado.contains(QStringLiteral("    +40,00 Inicio Caja "))) << listado.join(u'\n').toStdString();
             EXPECT_TRUE(listado.contains(QStringLiteral("Total    14,50"))) << listado.join(u'\n').toStdString();
         }},
        {"la mesa cobrada en efectivo con un billete y su cambio",
         [&] {
             // This till's receipt printer is on COM1.
             app->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                                QStringLiteral("COM1"), impresora);
             app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
             const QString total = ventas().LblTotal->text();
             const qsizetype impresoAntes = ticketImpreso().size();
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 EXPECT_EQ(cobrar.Label1->caption(), total);
                 pulsa(cobrar.fpBilletes[3]);  // 50
                 EXPECT_EQ(cobrar.lblTotalCobrado->text(), QStringLiteral("50,00"));
                 const double cambio = 50 - fmt::parseNumber(total).value_or(0);
                 EXPECT_EQ(cobrar.Label3->text(), SesionCobro::TextoCambio(ACentimos(cambio)));
                 pulsa(cobrar.CmdCobrar);
             });
             pulsa(ventas().CmdF12);
             EXPECT_EQ(documentos(), QStringList{QStringLiteral("TA0000000000001 ") + mesa + QStringLiteral(" CON 3")});
             EXPECT_TRUE(lineasGuardadas(mesa).isEmpty());
             EXPECT_FALSE(app->state<DataEnvironment>()
                              .Connection1()
                              .session()
                              .query(QStringLiteral("SELECT MesaAbierta FROM DefMesas WHERE nMesa = ?"), {mesa})
                              .yes(QStringLiteral("MesaAbierta")));
             // The whole port receipt of the stored ticket: title, total,
             // paid and change.
             const QByteArray ticket = ticketImpreso().mid(impresoAntes);
             EXPECT_TRUE(ticket.contains(" Ticket:1 ")) << ticket.toStdString();
             EXPECT_TRUE(ticket.contains(QByteArray("Pagado     ") + QByteArray("50,00").rightJustified(8))) << ticket.toStdString();
             EXPECT_TRUE(ticket.contains(QByteArray("Devoluci\xa2n ") + FormateaDosDecimales(RedondeaDosDecimales(50 - fmt::parseNumber(total).value_or(0))).rightJustified(8).toLatin1()))
                 << ticket.toStdString();
             EXPECT_TRUE(ticket.contains(total.toLatin1()));
             EXPECT_TRUE(ventas().FpbTotal->isVisible());
             EXPECT_NE(app->state<EstadoVenta>().MesaActual, QString());
         }},
        {"un cobro rápido en efectivo de la mesa de barra",
         [&] {
             pulsa(ventas().FpbTotal);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             const QString mesaBarra = app->state<EstadoVenta>().MesaActual;
             ASSERT_EQ(lineasGuardadas(mesaBarra).size(), 1);
             const qsizetype impresoAntes = ticketImpreso().size();
             pulsa(ventas().FpContado);
             EXPECT_EQ(documentos().size(), 2);
             EXPECT_EQ(documentos().value(1), QStringLiteral("TA0000000000002 ") + mesaBarra + QStringLiteral(" CON 1"));
             EXPECT_TRUE(lineasGuardadas(mesaBarra).isEmpty());
             // The quick cash sale opens the drawer and prints its ticket
             // once on the receipt printer, with the bar's name and tax
             // number, as it does on every later start.
             const QByteArray impreso = ticketImpreso().mid(impresoAntes);
             EXPECT_TRUE(impreso.startsWith("\x1bp")) << "the drawer's pulse";
             EXPECT_EQ(impreso.count("BAR LA PLAZA"), 1) << impreso.toHex(' ').constData();
             EXPECT_EQ(impreso.count("NIF B12345674"), 1) << impreso.toHex(' ').constData();
         }},
        {"una factura a un cliente elegido en la pantalla de cobro",
         [&] {
             pulsa(ventas().FpbTotal);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             const QString mesaBarra = app->state<EstadoVenta>().MesaActual;
             const QString total = ventas().LblTotal->text();
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 const QRect factura = cobrar.Tipo->visualItemRect(cobrar.Tipo->item(2, 1));
                 QTest::mouseClick(cobrar.Tipo->viewport(), Qt::LeftButton, {}, factura.center());
                 EXPECT_EQ(app->state<EstadoVenta>().TipoDocumentoVenta, QStringLiteral("F"));
                 // exactly one printer key marks where the invoice goes
                 EXPECT_NE(cobrar.CmdPuerto->property("Tag").toString(), cobrar.cmdImpresora->property("Tag").toString());
                 // An invoice names its customer: the pay key opens the picker first.
                 dialogos->expect(QStringLiteral("FrmClientes2"), [](QDialog &c) {
                     auto &selector = static_cast<FrmClientes2 &>(c);
                     QTest::keyClicks(selector.TxtBuscar, QStringLiteral("norte"));
                     selector.CmdBuscar->click();
                     ASSERT_EQ(selector.Rejilla->rowCount(), 1);
                     selector.CmdAceptar->click();
                 });
                 pulsa(cobrar.CmdCobrar);
                 EXPECT_TRUE(cobrar.LblClientes->text().contains(QStringLiteral("Nombre: Eventos Norte S.L.")));
                 EXPECT_EQ(cobrar.Label1->caption(), total);  // this customer has no discount
                 pulsa(cobrar.CmdCobrar);
             });
             pulsa(ventas().CmdF12);
             EXPECT_TRUE(documentos().contains(QStringLiteral("FA0000000000001 ") + mesaBarra + QStringLiteral(" CON 1")))
                 << documentos().join(u',').toStdString();
             EXPECT_EQ(app->state<DataEnvironment>()
                           .Connection1()
                           .session()
                           .query(QStringLiteral("SELECT Cliente FROM VentasSinZeta WHERE Documento = 'FA0000000000001'"))
                           .text(QStringLiteral("Cliente")),
                       QStringLiteral("1002"));
             EXPECT_TRUE(lineasGuardadas(mesaBarra).isEmpty());
         }},
        {"una venta pagada con dos formas de pago",
         [&] {
             pulsa(ventas().FpbTotal);
             pulsa(ventas().panelArticulos->BtArticulo[1]);
             const QString mesaBarra = app->state<EstadoVenta>().MesaActual;
             const double total = fmt::parseNumber(ventas().LblTotal->text()).value_or(0);
             // The card part goes through the card terminal.
             test::PasarelaFalsa pasarela(test::respuestaPasarela('A', "APROBADA"));
             apuntaPasarela(pasarela);
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 dialogos->expect(QStringLiteral("Frm2Cobros"), [&](QDialog &s) {
                     auto &dos = static_cast<Frm2Cobros &>(s);
                     const int tarjeta = dos.CmdPago2->findData(QStringLiteral("TAR"));
                     ASSERT_GE(tarjeta, 0);
                     dos.CmdPago2->setCurrentIndex(tarjeta);
                     dos.EligePago2(tarjeta);
                     dialogos->expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
                         static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("1"));
                         k.accept();
                     });
                     pulsa(dos.LblCobradoA);
                     EXPECT_EQ(dos.LblCobradoA->caption(), QStringLiteral("1,00"));
                     dialogos->expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
                     pulsa(dos.CmdCobrar);
                 });
                 pulsa(cobrar.CmdCobro2);
             });
             pulsa(ventas().CmdF12);
             EXPECT_EQ(pasarela.conexiones(), 1);
             EXPECT_EQ(pasarela.recibido().mid(152, 10),
                       QByteArray::number(qRound64((total - 1) * 100)).rightJustified(10, '0'));
             EXPECT_TRUE(documentos().contains(QStringLiteral("TA0000000000003 ") + mesaBarra + QStringLiteral(" XXX 1")))
                 << documentos().join(u',').toStdString();
             const db::Recordset rs = app->state<DataEnvironment>().Connection1().session().query(
                 QStringLiteral("SELECT FormaPago1, FormaPago2, Importe1 FROM VentasSinZeta WHERE Documento = 'TA0000000000003'"));
             EXPECT_EQ(rs.text(QStringLiteral("FormaPago1")), QStringLiteral("CON"));
             EXPECT_EQ(rs.text(QStringLiteral("FormaPago2")), QStringLiteral("TAR"));
             EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Importe1")), 1);
         }},
        {"una oferta dos por uno aplicada al cobro rápido",
         [&] {
             pulsa(ventas().FpbTotal);
             auto &panel = *ventas().panelArticulos;
             app->state<DataEnvironment>().Connection1().session().execute(
                 QStringLiteral("INSERT INTO ofertas (Norden, Descripcion, Articulo, Tipo, Dias, DTo) VALUES ('1', '2x1', ?, '2X1', 'LMXJVSD', 0)"),
                 {panel.catalogo().entrada(0).Codigo});
             CargaOfertas(*app);
             app->state<ParametrosPantallaVentas>().UsarOfertas = true;
             pulsa(panel.BtArticulo[0]);
             pulsa(panel.BtArticulo[0]);
             const QString mesaBarra = app->state<EstadoVenta>().MesaActual;
             const double unidad = app->state<EstadoVenta>().LineasTicket.at(1).Punitario;
             pulsa(ventas().FpContado);
             app->state<ParametrosPantallaVentas>().UsarOfertas = false;
             EXPECT_TRUE(documentos().contains(QStringLiteral("TA0000000000004 ") + mesaBarra + QStringLiteral(" CON 2")))
                 << documentos().join(u',').toStdString();
             EXPECT_NEAR(app->state<DataEnvironment>()
                             .Connection1()
                             .session()
                             .query(QStringLiteral("SELECT Importe FROM VentasSinZeta WHERE Documento = 'TA0000000000004'"))
                             .number(QStringLiteral("Importe")),
                         unidad, 0.001);
         }},
        {"una mesa cobrada en efectivo con el ticket entero en una impresora de tickets por nombre",
         [&] {
             // The till's ticket printer is a raw printer known by name,
             // here a file standing for the device.
             const QString raw = carpeta.filePath(QStringLiteral("TICKET_BARRA.prn"));
             QFile(raw).open(QIODevice::WriteOnly);
             app->state<AjustesImpresoras>().PuertoTicket = raw;
             eligeEnPlano(QStringLiteral("8"));
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 pulsa(cobrar.fpBilletes[3]);  // 50
                 pulsa(cobrar.CmdCobrar);
             });
             pulsa(ventas().CmdF12);
             const QString codigo = app->state<DataEnvironment>()
                                        .Connection1()
                                        .session()
                                        .query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE Mesa = '8'"))
                                        .text(QStringLiteral("Documento"));
             EXPECT_TRUE(documentos().contains(codigo + QStringLiteral(" 8 CON 1"))) << documentos().join(u',').toStdString();
             const QByteArray numero = "Ticket: A/" + QByteArray::number(codigo.mid(2).toLongLong());
             QFile impreso(raw);
             ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
             const QByteArray bytes = impreso.readAll();
             EXPECT_TRUE(bytes.startsWith(escpos::jobStart() + QByteArray("\x1b!\x00", 3))) << bytes.toStdString();
             EXPECT_TRUE(codigo.startsWith(u"TA") && bytes.contains(numero)) << bytes.toStdString();
             EXPECT_TRUE(bytes.contains("Total IVA incluido")) << bytes.toStdString();
             EXPECT_TRUE(bytes.contains("Pagado        50,00")) << bytes.toStdString();
             EXPECT_TRUE(bytes.endsWith("\x1bi\r\n")) << bytes.toHex(' ').toStdString();
             app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
         }},
        {"la mesa pagada abierta de nuevo desde el plano",
         [&] {
             eligeEnPlano(mesa);
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, mesa);
             EXPECT_TRUE(lineasGuardadas(mesa).isEmpty());
         }},
        {"una cantidad tecleada antes de la X, un código de barras leído y una etiqueta de balanza",
         [&] {
             auto &v = ventas();
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("003"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_X);
             EXPECT_EQ(v.txtCantidad->text(), QStringLiteral("003"));
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("0202"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             // The scanner types the barcode of the mineral water and Enter.
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("8410000001078"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             // A shop scale's label: three units of article 107.
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("2400107000036"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             EXPECT_EQ(lineasGuardadas(mesa), (QStringList{QStringLiteral("0202x3"), QStringLiteral("0107x1"),
                                                                 QStringLiteral("0107x3")}));
         }},
        {"la tecla de búsqueda",
         [&] {
             espera(QStringLiteral("FrmBuscar"), [](QDialog &d) {
                 auto &buscar = static_cast<FrmBuscar &>(d);
                 QTest::keyClicks(buscar.TxtBuscar, QStringLiteral("tortilla"));
                 buscar.Command7->click();
                 ASSERT_EQ(buscar.Buscar->rowCount(), 1);
                 buscar.fpAceptar->click();
             });
             pulsa(ventas().fpBtn1);
             EXPECT_EQ(lineasGuardadas(mesa).last(), QStringLiteral("0301x1"));
         }},
        {"a otra mesa y vuelta: la mesa vacía se cierra, la servida sigue abierta",
         [&] {
             const QString otra = QStringLiteral("7");
             eligeEnPlano(otra);
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, otra);
             EXPECT_TRUE(mesaAbierta(mesa));
             EXPECT_TRUE(mesaAbierta(otra));
             EXPECT_EQ(app->state<EstadoVenta>().SiguienteLinea, 1);
             eligeEnPlano(mesa);
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, mesa);
             EXPECT_FALSE(mesaAbierta(otra));
             EXPECT_EQ(app->state<EstadoVenta>().LineasTicket.size(), 5);
         }},
        {"dos líneas nuevas traspasadas a una mesa elegida en el plano gráfico",
         [&] {
             const QString otra = QStringLiteral("8");
             auto &v = ventas();
             const QStringList antes = lineasGuardadas(mesa);
             for (const char *codigo : {"0201", "0303"}) {
                 QTest::keyClicks(v.TxtCodigo, QString::fromLatin1(codigo));
                 QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             }
             ASSERT_EQ(lineasGuardadas(mesa).size(), antes.size() + 2);
             // The destination is touched on the graphic plan of the dining room.
             auto &pantalla = app->state<ParametrosPantallaVentas>();
             const bool grafico = pantalla.PlaningGrafico;
             pantalla.PlaningGrafico = true;
             espera(QStringLiteral("frmPlanoGrafico"), [&](QDialog &d) {
                 auto &plano = static_cast<frmPlanoGrafico &>(d);
                 const auto lugares = plano.LugarServicio->findItems(QStringLiteral("Salón"), Qt::MatchExactly);
                 ASSERT_EQ(lugares.size(), 1);
                 QTest::mouseClick(plano.LugarServicio->viewport(), Qt::LeftButton, {},
                                   plano.LugarServicio->visualItemRect(lugares.first()).center());
                 ASSERT_EQ(plano.piezas().size(), 10);
                 // Table 5, served, is drawn open; table 8 free.
                 EXPECT_EQ(plano.pieza(mesa)->backColor(), QColor(255, 255, 0));
                 EXPECT_EQ(plano.pieza(otra)->backColor(), QColor(0, 192, 0));
                 pulsa(plano.pieza(otra));
             });
             espera(QStringLiteral("FrmTraspasoMesa"), [&](QDialog &d) {
                 auto &traspaso = static_cast<FrmTraspasoMesa &>(d);
                 EXPECT_EQ(app->state<EstadoVenta>().MesaActual, otra);
                 const int filas = traspaso.Traspaso->rowCount();
                 ASSERT_EQ(filas, antes.size() + 2);
                 for (int fila : {filas - 1, filas}) {
                     const QRect celda = traspaso.Traspaso->visualItemRect(traspaso.Traspaso->item(fila - 1, 2));
                     QTest::mouseClick(traspaso.Traspaso->viewport(), Qt::LeftButton, {}, celda.center());
                 }
                 ASSERT_TRUE(traspaso.Command1->isVisible());
                 traspaso.Command1->click();
             });
             pulsa(v.Command2);
             pantalla.PlaningGrafico = grafico;
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, mesa);
             EXPECT_EQ(lineasGuardadas(mesa), antes);
             EXPECT_EQ(lineasGuardadas(otra), (QStringList{QStringLiteral("0201x1"), QStringLiteral("0303x1")}));
             EXPECT_TRUE(mesaAbierta(otra));
             EXPECT_EQ(app->state<EstadoVenta>().LineasTicket.size(), antes.size() + 1);
             // The other table is not served further in this walk: its
             // lines go, so that the day closes without open tables.
             ASSERT_TRUE(VaciaMesa(*app, otra));
             CierraMesa(*app, otra);
             EXPECT_FALSE(mesaAbierta(otra));
         }},
        {"una mesa pasada de su hora avisa y se marca avisada en la ventana de avisos",
         [&] {
             auto &c = app->state<DataEnvironment>().Connection1();
             auto &pantalla = app->state<ParametrosPantallaVentas>();
             const bool temporal = pantalla.ArticulosTemporal;
             pantalla.ArticulosTemporal = true;
             // Booked from the coming minute round to the one just gone:
             // its end has passed at any minute but midnight's, which is
             // waited out.
             (void)QTest::qWaitFor([] { return QTime::currentTime() >= QTime(0, 1); }, 61000);
             const QTime ahora = QTime::currentTime();
             c.execute(QStringLiteral("UPDATE DefMesas SET Hora = ?, HoraFin = ?, Avisado = ? WHERE nMesa = ?"),
                       {ahora.addSecs(60).toString(QStringLiteral("HH:mm")),
                        ahora.addSecs(-60).toString(QStringLiteral("HH:mm")), false, mesa});
             espera(QStringLiteral("FrmAvisos"), [&](QDialog &d) {
                 auto &avisos = static_cast<FrmAvisos &>(d);
                 ASSERT_EQ(avisos.filasConMesa(), 1);
                 EXPECT_EQ(avisos.Traspaso->item(0, FrmAvisos::ColMesa)->text(), mesa);
                 EXPECT_TRUE(avisos.SonidoActivo);
                 avisos.Traspaso_DblClick(0, FrmAvisos::ColFin);
                 dialogos->expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
                 pulsa(avisos.Command2);
                 EXPECT_FALSE(avisos.SonidoActivo);
                 pulsa(avisos.Command1);
             });
             ventas().Timer1_Timer();
             dialogos->verifyAllShown();
             db::Recordset rs =
                 c.execute(QStringLiteral("SELECT Avisado FROM DefMesas WHERE nMesa = ?"), {mesa});
             rs.moveFirst();
             EXPECT_TRUE(rs.yes(QStringLiteral("Avisado")));
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, mesa);
             c.execute(QStringLiteral("UPDATE DefMesas SET HoraFin = 'SinHora', Avisado = ? WHERE nMesa = ?"),
                       {false, mesa});
             pantalla.ArticulosTemporal = temporal;
         }},
        {"una venta en efectivo que el cajón automático rechaza deja la mesa abierta",
         [&] {
             enciendeCajon();
             maquina->responde(u'V', QStringLiteral(".KO"));
             const QStringList antes = documentos();
             const QStringList lineas = lineasGuardadas(mesa);
             ASSERT_FALSE(lineas.isEmpty());
             esperaCajon();
             pulsa(ventas().FpContado);
             ASSERT_EQ(maquina->tomados.size(), 1);
             EXPECT_TRUE(maquina->tomados.at(0).startsWith(u'V'));
             EXPECT_EQ(documentos(), antes);
             EXPECT_EQ(lineasGuardadas(mesa), lineas);
             EXPECT_TRUE(mesaAbierta(mesa));
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, mesa);
         }},
        {"la misma venta cobrada por el cajón automático que responde .OK",
         [&] {
             maquina->responde(u'V', QStringLiteral(".OK"), "#5000#0#0#0");
             const QString total = ventas().LblTotal->text();
             const qsizetype antes = documentos().size();
             esperaCajon();
             pulsa(ventas().FpContado);
             ASSERT_EQ(maquina->contenidos.size(), 2);
             // The command asks for the sale's amount in cents.
             const double importe = fmt::parseNumber(total).value_or(0);
             EXPECT_EQ(maquina->contenidos.at(1).split('\r').value(0),
                       QByteArray::number(qRound64(importe * 100)));
             const QStringList docs = documentos();
             ASSERT_EQ(docs.size(), antes + 1);
             EXPECT_TRUE(docs.last().endsWith(QStringLiteral(" ") + mesa + QStringLiteral(" CON 4"))) << docs.last().toStdString();
             EXPECT_TRUE(lineasGuardadas(mesa).isEmpty());
             EXPECT_FALSE(mesaAbierta(mesa));
             // The machine's collection is booked under the stored document.
             const QString codigo = docs.last().section(u' ', 0, 0);
             auto &c = app->state<DataEnvironment>().Connection1();
             db::Recordset cobro = c.execute(
                 QStringLiteral("SELECT cobrado, Tarjetas FROM ControlTicketsCajonCobrosManuales WHERE doc = ?"), {codigo});
             ASSERT_EQ(cobro.recordCount(), 1);
             EXPECT_DOUBLE_EQ(cobro.number(QStringLiteral("cobrado")), 50);
             EXPECT_FALSE(cobro.yes(QStringLiteral("Tarjetas")));
             apagaCajon();
         }},
        {"una venta con tarjeta que la pasarela rechaza deja la mesa abierta",
         [&] {
             eligeEnPlano(mesa);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             ASSERT_EQ(lineasGuardadas(mesa).size(), 1);
             const QStringList antes = documentos();
             test::PasarelaFalsa pasarela(test::respuestaPasarela('D', "DENEGADA"));
             pagaConTarjeta(pasarela);
             dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
                 EXPECT_TRUE(app->state<EstadoDialogos>().TextoMensaje.startsWith(
                     QStringLiteral("Codigo resultado 001 DENEGADA")));
                 ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
             });
             pulsa(ventas().CmdF12);
             EXPECT_EQ(pasarela.conexiones(), 1);
             EXPECT_EQ(documentos(), antes);
             EXPECT_EQ(lineasGuardadas(mesa).size(), 1);
             EXPECT_TRUE(mesaAbierta(mesa));
         }},
        {"la misma venta con tarjeta aprobada por la pasarela",
         [&] {
             test::PasarelaFalsa pasarela(test::respuestaPasarela('A', "APROBADA"));
             const qsizetype antes = documentos().size();
             pagaConTarjeta(pasarela);
             pulsa(ventas().CmdF12);
             EXPECT_EQ(pasarela.conexiones(), 1);
             const QStringList docs = documentos();
             ASSERT_EQ(docs.size(), antes + 1);
             EXPECT_TRUE(docs.last().endsWith(QStringLiteral(" ") + mesa + QStringLiteral(" TAR 1"))) << docs.last().toStdString();
             EXPECT_TRUE(lineasGuardadas(mesa).isEmpty());
             const QString codigo = docs.last().section(u' ', 0, 0);
             auto &c = app->state<DataEnvironment>().Connection1();
             EXPECT_EQ(c.execute(QStringLiteral("SELECT doc FROM TARJETA_VENTAS WHERE doc = ?"), {codigo}).recordCount(), 1);
         }},
        {"una venta con tarjeta cuya respuesta llega tras el tiempo límite queda pendiente",
         [&] {
             eligeEnPlano(mesa);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             ASSERT_EQ(lineasGuardadas(mesa).size(), 1);
             const QStringList antes = documentos();
             test::PasarelaFalsa pasarela(test::respuestaPasarela('A', "APROBADA"), test::PasarelaFalsa::Modo::Tarde);
             pasarela.retardoMs = 1500;
             pagaConTarjeta(pasarela);
             app->state<EstadoTarjeta>().EsperaRespuestaMs = 300;
             dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
                 EXPECT_TRUE(app->state<EstadoDialogos>().TextoMensaje.startsWith(
                     QStringLiteral("No se sabe si el terminal ha cobrado")))
                     << app->state<EstadoDialogos>().TextoMensaje.toStdString();
                 ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
             });
             pulsa(ventas().CmdF12);
             // Neither paid nor failed: nothing stored, the table open, the
             // operation kept pending for it.
             EXPECT_EQ(documentos(), antes);
             EXPECT_EQ(lineasGuardadas(mesa).size(), 1);
             EXPECT_TRUE(mesaAbierta(mesa));
             auto &c = app->state<DataEnvironment>().Connection1();
             EXPECT_EQ(c.execute(QStringLiteral("SELECT nlinea FROM OperacionesPendientesPago WHERE Mesa = ? AND "
                                                "Resolucion = ''"),
                                 {mesa})
                           .recordCount(),
                       1);
         }},
        {"el operador confirma que el terminal cobró y la venta se guarda con ese cobro",
         [&] {
             test::PasarelaFalsa pasarela(test::respuestaPasarela('A', "APROBADA"));
             apuntaPasarela(pasarela);
             const qsizetype antes = documentos().size();
             espera(QStringLiteral("FrmCobrar"), [this](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 const auto &formas = cobrar.sesion().Formas();
                 for (int i = 0; i < formas.size(); ++i)
                     if (formas.at(i).Codigo == u"TAR")
                         cobrar.SeleccionaFila(i + 1);
                 pulsa(cobrar.CmdCobrar);
             });
             dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
                 EXPECT_TRUE(app->state<EstadoDialogos>().TextoMensaje.contains(QStringLiteral("¿Lo cobró el terminal?")));
                 ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
             });
             pulsa(ventas().CmdF12);
             // The confirmed charge pays the sale: the card is not charged again.
             EXPECT_EQ(pasarela.conexiones(), 0);
             const QStringList docs = documentos();
             ASSERT_EQ(docs.size(), antes + 1);
             EXPECT_TRUE(docs.last().endsWith(QStringLiteral(" ") + mesa + QStringLiteral(" TAR 1"))) << docs.last().toStdString();
             EXPECT_FALSE(mesaAbierta(mesa));
             const QString codigo = docs.last().section(u' ', 0, 0);
             auto &c = app->state<DataEnvironment>().Connection1();
             EXPECT_EQ(c.execute(QStringLiteral("SELECT doc FROM TARJETA_VENTAS WHERE doc = ?"), {codigo}).recordCount(), 1);
             EXPECT_EQ(c.execute(QStringLiteral("SELECT nlinea FROM OperacionesPendientesPago WHERE Resolucion = ''"))
                           .recordCount(),
                       0);
         }},
        {"el cierre Z ciego de la caja tras las ventas del día",
         [&] {
             auto &c = app->state<DataEnvironment>().Connection1();
             const auto n = [&c](const char *sql) { return c.execute(QString::fromUtf8(sql)).integer(QStringLiteral("n")); };
             const qlonglong documentos = n("SELECT COUNT(*) AS n FROM VentasSinZeta");
             const qlonglong lineas = n("SELECT COUNT(*) AS n FROM LineasVentasSinZeta");
             const qlonglong historia = n("SELECT COUNT(*) AS n FROM Ventas");
             ASSERT_GT(documentos, 0);
             // The waiter MARTA takes over the till: her group closes blind
             // with the password of the blind closing.
             auto &operador = app->state<EstadoVenta>().CodigoOperadorActual;
             const QString antes = operador;
             operador = QStringLiteral("3");
             espera(QStringLiteral("FrmMovCaja"), [](QDialog &d) { static_cast<FrmMovCaja &>(d).CmdZeta->click(); });
             espera(QStringLiteral("FrmClave"), [](QDialog &d) {
                 static_cast<FrmClave &>(d).txtCantidad->setText(QStringLiteral("4321"));
                 d.accept();
             });
             espera(QStringLiteral("FrmZetaCiega"), [&](QDialog &d) {
                 auto &z = static_cast<FrmZetaCiega &>(d);
                 EXPECT_EQ(z.LblNZeta->text(), QStringLiteral("Cierre Caja Numero 2"));
                 // Nothing of what the till should hold is shown.
                 EXPECT_EQ(FrmZetaCiega::Celda(z.Cuenta), QStringLiteral("0,00"));
                 // The cash counted by denomination: two notes of 50.
                 dialogos->expect(QStringLiteral("FrmCuadreCaja"), [](QDialog &cuenta) {
                     auto &f = static_cast<FrmCuadreCaja &>(cuenta);
                     f.PonCantidad(3, QStringLiteral("2"));
                     f.Command1_Click();
                 });
                 z.Cuenta_Click();
                 EXPECT_EQ(FrmZetaCiega::Celda(z.Cuenta), QStringLiteral("100,00"));
                 esperaMensaje(QStringLiteral("La sesión esta abierta. ¿Desea Cerrar la Sesión?"));
                 esperaMensaje(QStringLiteral("El cierre nº2\r¡Se ha realizado correctamente!"));
                 z.Command1->click();
                 // The blind closing closed the session: once the menu is
                 // left the till locks until it is opened again with its
                 // opening cash.
                 esperaBloqueoTrasCierre();
             });
             pulsa(ventas().CmdCierre);
             operador = antes;
             EXPECT_EQ(n("SELECT COUNT(*) AS n FROM MovCaja WHERE Z = 0 AND TMOVIMI = 'INICIACAJA' AND Importe = 40"), 1);
             EXPECT_EQ(n("SELECT COUNT(*) AS n FROM VentasSinZeta"), 0);
             EXPECT_EQ(n("SELECT COUNT(*) AS n FROM LineasVentasSinZeta"), 0);
             EXPECT_EQ(n("SELECT COUNT(*) AS n FROM Ventas"), historia + documentos);
             EXPECT_EQ(n("SELECT COUNT(*) AS n FROM Ventas WHERE Z = 2"), documentos);
             EXPECT_EQ(n("SELECT COUNT(*) AS n FROM LineasVentas WHERE Z = 2"), lineas);
             EXPECT_EQ(n("SELECT COUNT(*) AS n FROM Zetas WHERE Z = 2 AND ZetaCiegaContado = 100 AND ZetaCiegaRetirado = 100"), 1);
             EXPECT_EQ(n("SELECT COUNT(*) AS n FROM CuadresCaja WHERE Z = 2 AND C50 = 2"), 1);
             // The summary and the report of the closing wait in the e-mail outbox.
             QFile correo(carpeta.filePath(QStringLiteral("envio/Cierre_Caja_Ciego.txt")));
             ASSERT_TRUE(correo.open(QIODevice::ReadOnly));
             const QByteArray texto = correo.readAll();
             EXPECT_TRUE(texto.contains("Cuadre de la Caja TPV1")) << texto.toStdString();
             EXPECT_TRUE(texto.contains("Cierre Caja Numero 2"));
             // Behind the summary, the full report with what the screen hid.
             EXPECT_TRUE(texto.contains("Ventas segun Forma Pago"));
             EXPECT_TRUE(texto.contains("     TOTAL Teorico "));
         }},
        {"una venta con facturación certificada firmada e impresa con su identificador TicketBAI y su QR",
         [&] {
             auto &c = app->state<DataEnvironment>().Connection1().session();
             const QString clave = QStringLiteral("tulvek3618");
             c.execute(QStringLiteral("INSERT INTO FCertificada (Territorio, Cif, NombreComercial) VALUES ('Bizkaia', ?, ?)"),
                       {EncriptaTexto(QStringLiteral("B12345674"), clave), EncriptaTexto(QStringLiteral("Bar Uno"), clave)});
             auto &sw = app->state<ConfiguracionSoftwareTicketBai>();
             sw.LicenciaBizkaia = QStringLiteral("TBAIBI00000000000001");
             sw.NifDesarrollador = QStringLiteral("A39200019");
             sw.NombreSoftware = QStringLiteral("tpv");
             app->state<EstadoFacturacionCertificada>().FacturacionCertificada = true;
             QDir().mkpath(carpeta.filePath(QStringLiteral("fcertificada")));
             LeerRutaFCertificada(*app);
             auto &esperaFirma = app->state<EsperaFirma>();
             esperaFirma.PausaFirmaMs = 20;
             esperaFirma.PasadasFirma = 50;
             esperaFirma.PausaReinicioMs = 0;
             // The signing program does not answer: the ticket is stored,
             // the operator told, and it waits unprinted for its signature.
             esperaFirma.PasadasFirma = 5;
             eligeEnPlano(mesa);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             const qsizetype antes = documentos().size();
             const qsizetype impresoAntes = ticketImpreso().size();
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 pulsa(cobrar.fpBilletes[3]);  // 50
                 pulsa(cobrar.CmdCobrar);
             });
             esperaMensaje(QStringLiteral("La certificación no funciona.\r") + QStringLiteral("No se ha podido arrancar la certificacion ")
                           + app->state<RutasProgramaFirma>().RutaProgramaFirma);
             // An important notice: no keys, it closes by itself.
             dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
                 EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje,
                           QStringLiteral("No se esta pudiendo firmar los documentos.\rRepita el documento mas tarde"));
                 d.accept();
             });
             pulsa(ventas().CmdF12);
             ASSERT_EQ(documentos().size(), antes + 1);
             const QString pendiente = documentos().last().section(u' ', 0, 0);
             // Unsigned, it prints nothing: only the drawer opens.
             EXPECT_EQ(ticketImpreso().mid(impresoAntes).toHex(' '), QByteArray("\x1bp\x00<\xf0", 5).toHex(' '));
             esperaFirma.PasadasFirma = 50;

             // Signed with the next sale, which prints both.
             test::FirmaTicketBaiFalsa firma(*app, c);
             firma.arranca();
             eligeEnPlano(mesa);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 pulsa(cobrar.fpBilletes[3]);  // 50
                 pulsa(cobrar.CmdCobrar);
             });
             pulsa(ventas().CmdF12);
             firma.para();
             const QStringList docs = documentos();
             ASSERT_EQ(docs.size(), antes + 2);
             const QString codigo = docs.last().section(u' ', 0, 0);
             const QByteArray recibo = ticketImpreso().mid(impresoAntes);
             EXPECT_TRUE(recibo.contains(test::FirmaTicketBaiFalsa::huella(codigo).toLatin1() + "\r\n")) << recibo.toStdString();
             EXPECT_TRUE(recibo.contains(test::FirmaTicketBaiFalsa::direccion(codigo).toLatin1()));
             EXPECT_TRUE(recibo.contains(test::FirmaTicketBaiFalsa::huella(pendiente).toLatin1() + "\r\n")) << [&] {
                 QString log;
                 for (const QString &f : QDir(carpeta.path()).entryList({QStringLiteral("log_*.dat")}))
                     if (QFile l(carpeta.filePath(f)); l.open(QIODevice::ReadOnly))
                         log += QString::fromUtf8(l.readAll());
                 return log.right(3000).toStdString();
             }();
             app->state<EstadoFacturacionCertificada>().FacturacionCertificada = false;
         }},
        {"un pedido para llevar en la mesa de pedidos: a la cocina, aparcado, y la pantalla en la mesa por defecto",
         [&] {
             // Orders mode, with its orders table as the start-up makes it.
             app->state<ParametrosCocina>().ModoPedidos = true;
             CreaLugarYMesaPedidos(*app);
             const QString pedidos = app->state<AjustesCaja>().PedidosMesa;
             // The orders table belongs to no dining place: the floor plan
             // does not draw it, the list of tables holds it.
             auto &pantalla = app->state<ParametrosPantallaVentas>();
             const bool grafico = pantalla.PlaningGrafico;
             pantalla.PlaningGrafico = false;
             eligeEnPlano(pedidos);
             pantalla.PlaningGrafico = grafico;
             ASSERT_EQ(app->state<EstadoVenta>().MesaActual, pedidos);
             auto &v = ventas();
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("0303"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             ASSERT_EQ(lineasGuardadas(pedidos), QStringList{QStringLiteral("0303x1")});
             // The receipt printer COM1 writes into its file again.
             app->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                                QStringLiteral("COM1"), impresora);
             app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
             const qsizetype antes = ticketImpreso().size();
             dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
                 EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Pedido Para LLEVAR?"));
                 ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
             });
             bool avisado = false;
             dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
                 EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Productos en su lugar de Preparación"));
                 avisado = true;
                 d.accept();
             });
             pulsa(v.CmdCocina);
             EXPECT_TRUE(QTest::qWaitFor([&] { return avisado; }, 5000));
             // The order's bill on the receipt printer, its lines parked
             // to take away, the orders table empty and closed.
             EXPECT_TRUE(ticketImpreso().mid(antes).contains("Patatas bravas"));
             const db::Recordset aparcado = app->state<DataEnvironment>().Connection1().session().query(
                 QStringLiteral("SELECT Aparcado, Codigo, casa, Cocina, NMESA FROM AparcadosPedidos"));
             ASSERT_EQ(aparcado.recordCount(), 1);
             EXPECT_EQ(aparcado.integer(QStringLiteral("Aparcado")), 1);
             EXPECT_EQ(aparcado.text(QStringLiteral("Codigo")), QStringLiteral("0303"));
             EXPECT_EQ(aparcado.integer(QStringLiteral("casa")), 1);
             EXPECT_TRUE(aparcado.yes(QStringLiteral("Cocina")));
             EXPECT_EQ(aparcado.text(QStringLiteral("NMESA")), pedidos);
             EXPECT_TRUE(lineasGuardadas(pedidos).isEmpty());
             EXPECT_FALSE(mesaAbierta(pedidos));
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, app->state<AjustesCaja>().MesaDefecto);
             // The orders key as a till that starts in orders mode shows
             // it; the screen's periodic timer counts the parked order.
             v.Command3->show();
             v.Timer5_Timer();
             EXPECT_TRUE(v.Label3->isVisible());
             EXPECT_EQ(v.Label3->text(), QStringLiteral("1"));
             EXPECT_TRUE(v.Command3->isEnabled());
         }},
        {"el pedido aparcado vuelve a la mesa de pedidos con la tecla de pedidos",
         [&] {
             auto &v = ventas();
             const QString pedidos = app->state<AjustesCaja>().PedidosMesa;
             espera(QStringLiteral("FrmAparcadosPedidos"), [this](QDialog &d) {
                 auto &lista = static_cast<FrmAparcadosPedidos &>(d);
                 ASSERT_EQ(lista.Aparcados->rowCount(), 1);
                 EXPECT_EQ(lista.celda(0, ColPedidos::TipoEnvio), QStringLiteral("Envio"));
                 lista.SeleccionaPedido(lista.celda(0, ColPedidos::Aparcado).toInt());
                 esperaMensaje(QStringLiteral("¿ Quiere modificar el pedido ") + lista.celda(0, ColPedidos::Aparcado)
                               + QStringLiteral(" ?"));
                 lista.Command2->click();
             });
             pulsa(v.Command3);
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, pedidos);
             EXPECT_EQ(lineasGuardadas(pedidos), QStringList{QStringLiteral("0303x1")});
             EXPECT_TRUE(mesaAbierta(pedidos));
             EXPECT_EQ(app->state<EstadoVenta>().LineasTicket.size(), 2);
             EXPECT_FALSE(v.Label3->isVisible());
             EXPECT_FALSE(v.Command3->isEnabled());
             app->state<ParametrosCocina>().ModoPedidos = false;
         }},
        {"un cobro parcial de una línea de una mesa de cuatro: el resto sigue en la mesa",
         [&] {
             const QString mesaParcial = QStringLiteral("7");
             eligeEnPlano(mesaParcial);
             for (int i = 0; i < 4; ++i)
                 pulsa(ventas().panelArticulos->BtArticulo[i]);
             const QStringList antes = lineasGuardadas(mesaParcial);
             ASSERT_EQ(antes.size(), 4);
             const qsizetype documentosAntes = documentos().size();
             espera(QStringLiteral("FrmCobroParcial"), [&](QDialog &d) {
                 auto &parcial = static_cast<FrmCobroParcial &>(d);
                 ASSERT_EQ(parcial.Traspaso->rowCount(), 4);
                 parcial.MarcaLineaParcial(1);
                 espera(QStringLiteral("FrmCobrar"), [&](QDialog &c) { pulsa(static_cast<FrmCobrar &>(c).CmdCobrar); });
                 pulsa(parcial.Command1);
             });
             pulsa(ventas().CmdParcial);
             const QStringList docs = documentos();
             ASSERT_EQ(docs.size(), documentosAntes + 1);
             EXPECT_TRUE(docs.last().endsWith(u' ' + mesaParcial + QStringLiteral(" CON 1"))) << docs.last().toStdString();
             // The paid line left the table; the other three stay, open.
             EXPECT_EQ(lineasGuardadas(mesaParcial),
                       (QStringList{antes.value(0), antes.value(2), antes.value(3)}));
             EXPECT_TRUE(mesaAbierta(mesaParcial));
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, mesaParcial);
             EXPECT_EQ(app->state<EstadoVenta>().LineasTicket.size(), 4);
         }},
        {"las tres líneas que quedan, pagadas en dos documentos divididos",
         [&] {
             const QString mesaParcial = QStringLiteral("7");
             ASSERT_EQ(app->state<EstadoVenta>().MesaActual, mesaParcial);
             const Centimos total = ACentimos(ventas().LblTotal->text());
             const qsizetype documentosAntes = documentos().size();
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &c) {
                 auto &cobrar = static_cast<FrmCobrar &>(c);
                 espera(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
                     static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("2"));
                     static_cast<FrmCambiaCantidad &>(k).accept();
                 });
                 espera(QStringLiteral("FrmDivFac"), [&](QDialog &d) {
                     auto &division = static_cast<FrmDivFac &>(d);
                     ASSERT_EQ(division.Traspaso->rowCount(), 3);
                     pulsa(division.fpBtn1);
                 });
                 pulsa(cobrar.CmdDivide);
             });
             pulsa(ventas().CmdF12);
             const QStringList docs = documentos();
             ASSERT_EQ(docs.size(), documentosAntes + 2);
             // Two documents of the table, numbered one after the other,
             // whose amounts add up to what the table held.
             Centimos suma = 0;
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             for (qsizetype i = documentosAntes; i < docs.size(); ++i) {
                 const QString codigo = docs.at(i).section(u' ', 0, 0);
                 EXPECT_EQ(docs.at(i).section(u' ', 1, 1), mesaParcial);
                 suma += ACentimos(c.query(QStringLiteral("SELECT Importe FROM VentasSinZeta WHERE Documento = ?"), {codigo})
                                       .number(QStringLiteral("Importe")));
             }
             EXPECT_EQ(suma, total);
             EXPECT_EQ(docs.at(documentosAntes + 1).section(u' ', 0, 0).mid(2).toLongLong(),
                       docs.at(documentosAntes).section(u' ', 0, 0).mid(2).toLongLong() + 1);
             EXPECT_TRUE(lineasGuardadas(mesaParcial).isEmpty());
             EXPECT_FALSE(mesaAbierta(mesaParcial));
         }},
        {"una mesa cargada a la habitación de un huésped del hotel",
         [&] {
             // The hotel link: the hotel program's database, beside the till's.
             auto &aj = app->state<AjustesConexion>();
             aj.ConHotel = true;
             aj.RutaHotel = carpeta.filePath(QStringLiteral("hotel/"));
             aj.NombreBaseHotel = QStringLiteral("HOTEL.DB");
             app->state<ParametrosCobro>().HotelTipo = QStringLiteral("1");
             app->state<ParametrosCobro>().HotelTraspaso[1].Codigo = QStringLiteral("RES");
             ASSERT_TRUE(QDir().mkpath(aj.RutaHotel));
             auto hotel = db::openConnection(CadenaConexionBaseDatos(*app, aj.RutaHotel + aj.NombreBaseHotel)
                                             + QStringLiteral(";Create=True"));
             QFile esquema(QStringLiteral(":/schema/hotel/hotel_cargos.tablas"));
             ASSERT_TRUE(esquema.open(QIODevice::ReadOnly));
             for (const db::SchemaTable &tabla :
                  db::parseSchema(QString::fromUtf8(esquema.readAll()), QStringLiteral("hotel_cargos.tablas")))
                 hotel->execute(db::createTableSql(tabla, db::Engine::SQLite));
             hotel->execute(QStringLiteral("INSERT INTO habitaciones (numhab, ocupada, nombre1) VALUES (12, -1, 'Ana Ruiz')"));

             const QString mesaHotel = QStringLiteral("9");
             eligeEnPlano(mesaHotel);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             const QStringList antes = documentos();
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &c) {
                 auto &cobrar = static_cast<FrmCobrar &>(c);
                 espera(QStringLiteral("FrmHotel2"), [&](QDialog &h) {
                     auto &sala = static_cast<FrmHotel2 &>(h);
                     pulsa(sala.Numeros[1]);
                     pulsa(sala.Numeros[2]);
                     pulsa(sala.Aceptarr[0]);
                     pulsa(sala.CmdCobrar);
                 });
                 pulsa(cobrar.CmdHotel);
             });
             pulsa(ventas().CmdF12);
             QStringList nuevos = documentos();
             for (const QString &d : antes)
                 nuevos.removeOne(d);
             ASSERT_EQ(nuevos.size(), 1);
             // A delivery note of the table, owed by the room.
             const QString nota = nuevos.first().section(u' ', 0, 0);
             EXPECT_TRUE(nota.startsWith(QStringLiteral("A"))) << nota.toStdString();
             EXPECT_EQ(nuevos.first().section(u' ', 1, 2), mesaHotel + QStringLiteral(" CRE"));
             EXPECT_TRUE(lineasGuardadas(mesaHotel).isEmpty());
             db::Recordset cargo = hotel->query(QStringLiteral("SELECT DOCUMENTO, NUMHAB FROM CARGOS"));
             ASSERT_EQ(cargo.recordCount(), 1);
             EXPECT_EQ(cargo.text(QStringLiteral("NUMHAB")), QStringLiteral("12"));
             EXPECT_EQ(cargo.text(QStringLiteral("DOCUMENTO")),
                       nota.mid(1, 1) + u'A' + QString::number(nota.mid(2).toLongLong()));
             aj.ConHotel = false;
         }},
        {"en la mesa 10, una línea con otra cantidad y otro precio, una con descuento y otra invitada",
         [&] {
             const QString mesaLineas = QStringLiteral("10");
             eligeEnPlano(mesaLineas);
             auto &v = ventas();
             pulsa(v.panelArticulos->BtArticulo[0]);
             pulsa(v.panelArticulos->BtArticulo[1]);
             ASSERT_EQ(lineasGuardadas(mesaLineas).size(), 2);
             // Grid row n shows line n; the line editor opens on it.
             const auto enLinea = [&](int fila, int tecla, const QString &tecleado) {
                 espera(QStringLiteral("FrmModificarLinea"), [&](QDialog &d) {
                     if (!tecleado.isEmpty())
                         dialogos->expect(QStringLiteral("FrmCambiaCantidad"), [tecleado](QDialog &k) {
                             static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(tecleado);
                             k.accept();
                         });
                     static_cast<FrmModificarLinea &>(d).botonmodifica[size_t(tecla)]->click();
                 });
                 const QRect celda = v.Prueba->visualItemRect(v.Prueba->item(fila, 1));
                 QTest::mouseClick(v.Prueba->viewport(), Qt::LeftButton, {}, celda.center());
             };
             const auto linea = [&](int n) {
                 db::Recordset rs = DameLineasMesa(*app, mesaLineas);
                 rs.moveFirst();
                 for (int i = 1; i < n; ++i)
                     rs.moveNext();
                 return QStringLiteral("%1|%2|%3")
                     .arg(rs.text(QStringLiteral("Descripcion")))
                     .arg(rs.number(QStringLiteral("Cantidad")))
                     .arg(rs.number(QStringLiteral("Precio")));
             };
             const db::Recordset antes = DameLineasMesa(*app, mesaLineas);
             const QString primera = antes.text(QStringLiteral("Descripcion"));
             const double unitario = antes.number(QStringLiteral("Punitario"));
             enLinea(1, 2, QStringLiteral("3"));   // quantity
             EXPECT_EQ(linea(1), QStringLiteral("%1|3|%2").arg(primera).arg(RedondeaDosDecimales(3 * unitario)));
             enLinea(2, 1, QStringLiteral("5"));   // price
             EXPECT_TRUE(linea(2).endsWith(QStringLiteral("|1|5"))) << linea(2).toStdString();
             enLinea(1, 10, QStringLiteral("10"));  // discount
             EXPECT_TRUE(linea(1).startsWith(QStringLiteral(".DTO.10% ") + primera)) << linea(1).toStdString();
             enLinea(2, 6, QString());              // invitation
             EXPECT_TRUE(linea(2).startsWith(QStringLiteral("Invita."))) << linea(2).toStdString();
             EXPECT_TRUE(linea(2).endsWith(QStringLiteral("|0"))) << linea(2).toStdString();
             // The grid shows the lines as stored.
             EXPECT_TRUE(v.Prueba->item(1, 1)->text().startsWith(QStringLiteral(".DTO.10% ")));
             EXPECT_TRUE(v.Prueba->item(2, 1)->text().startsWith(QStringLiteral("Invita.")));
             // Two kitchen notes for the first line, chosen on the modifiers dialog.
             espera(QStringLiteral("FrmModificarLinea"), [&](QDialog &d) {
                 espera(QStringLiteral("FrmModificaciones"), [](QDialog &m) {
                     auto &notas = static_cast<FrmModificaciones &>(m);
                     for (int fila = 0; fila < notas.Modificadores->rowCount(); ++fila)
                         for (int col = 0; col < notas.Modificadores->columnCount(); ++col) {
                             const QTableWidgetItem *item = notas.Modificadores->item(fila, col);
                             if (item && (item->text() == QStringLiteral("Sin sal")
                                          || item->text() == QStringLiteral("Poco hecho")))
                                 QTest::mouseClick(notas.Modificadores->viewport(), Qt::LeftButton, {},
                                                   notas.Modificadores->visualItemRect(item).center());
                         }
                     EXPECT_EQ(notas.Label1->text(), QStringLiteral("2 de 5"));
                     notas.Command1->click();
                 });
                 static_cast<FrmModificarLinea &>(d).botonmodifica[4]->click();
             });
             QTest::mouseClick(v.Prueba->viewport(), Qt::LeftButton, {}, v.Prueba->visualItemRect(v.Prueba->item(1, 1)).center());
             {
                 db::Recordset rs = DameLineasMesa(*app, mesaLineas);
                 rs.moveFirst();
                 // In the order of the grid: "Poco hecho" before "Sin sal".
                 EXPECT_EQ(rs.integer(QStringLiteral("Calificador1")), 1);
                 EXPECT_EQ(rs.integer(QStringLiteral("Calificador2")), 4);
             }
             // Two "*** CAMBIO " rows record the quantity and the price.
             EXPECT_EQ(app->state<DataEnvironment>()
                           .Connection1()
                           .session()
                           .query(QStringLiteral("SELECT COUNT(*) AS n FROM Anulaciones WHERE Descripcion LIKE '*** CAMBIO %'"))
                           .number(QStringLiteral("n")),
                       2);
         }},
        {"el último ticket repetido desde la tecla de opciones",
         [&] {
             app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
             app->state<ParametrosDocumentos>().AnulacionOpciones = true;
             eligeEnPlano(QStringLiteral("8"));
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             pulsa(ventas().panelArticulos->BtArticulo[1]);
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) { pulsa(static_cast<FrmCobrar &>(d).CmdCobrar); });
             pulsa(ventas().CmdF12);
             const QString ultimo = app->state<EstadoCierreVenta>().CodigoDocumento;
             ASSERT_FALSE(ultimo.isEmpty());
             const QStringList antes = documentos();
             const qsizetype impresoAntes = ticketImpreso().size();
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).CmdRepetir); });
             espera(QStringLiteral("FrmTipo"), [&](QDialog &d) { pulsa(static_cast<FrmTipo &>(d).Command1); });
             pulsa(ventas().CmdOpciones);
             EXPECT_EQ(documentos(), antes);
             const QByteArray copia = ticketImpreso().mid(impresoAntes);
             EXPECT_TRUE(copia.contains(" Ticket:" + QByteArray::number(ultimo.mid(2).toLongLong()) + ' ')) << copia.toStdString();
             EXPECT_FALSE(copia.contains("Doc.")) << copia.toStdString();
         }},
        {"una línea del último ticket devuelta con su dinero",
         [&] {
             const QString original = app->state<EstadoCierreVenta>().CodigoDocumento;
             const QString numero = QString::number(original.mid(2).toLongLong());
             const QStringList antes = documentos();
             const qsizetype impresoAntes = ticketImpreso().size();
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).CmdAbono); });
             espera(QStringLiteral("FrmOpcionesAnulacion"), [&](QDialog &d) { pulsa(static_cast<FrmOpcionesAnulacion &>(d).CmdLineas); });
             espera(QStringLiteral("FrmTipo"), [&](QDialog &d) {
                 auto &tipo = static_cast<FrmTipo &>(d);
                 EXPECT_FALSE(tipo.CmdPuerto->isVisible());
                 pulsa(tipo.CmdTicket);
             });
             espera(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &d) {
                 auto &teclado = static_cast<FrmCambiaCantidad &>(d);
                 EXPECT_EQ(teclado.txtCantidad->text(), numero);
                 teclado.accept();
             });
             espera(QStringLiteral("FrmSeleccionaLineasDarBaja"), [&](QDialog &d) {
                 auto &lineas = static_cast<FrmSeleccionaLineasDarBaja &>(d);
                 ASSERT_EQ(lineas.Lineas->rowCount(), 2);
                 lineas.MarcaFila(1);
                 pulsa(lineas.CmdAceptar);
             });
             esperaMensaje(QStringLiteral("¿Desea devolucion de dinero?"));
             pulsa(ventas().CmdOpciones);
             const QStringList docs = documentos();
             ASSERT_EQ(docs.size(), antes.size() + 1);
             const QString devolucion = docs.last().section(u' ', 0, 0);
             EXPECT_TRUE(devolucion.startsWith(QStringLiteral("TA"))) << devolucion.toStdString();
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             const db::Recordset cab = c.query(QStringLiteral("SELECT Importe, DocumentoAnula FROM VentasSinZeta WHERE Documento = ?"), {devolucion});
             const db::Recordset linea = c.query(QStringLiteral("SELECT Cantidad, Numerico FROM LineasVentasSinZeta WHERE Documento = ? AND Linea = 2"), {original});
             const db::Recordset devuelta = c.query(QStringLiteral("SELECT Cantidad, Numerico, TipoArticulo FROM LineasVentasSinZeta WHERE Documento = ?"), {devolucion});
             EXPECT_EQ(cab.text(QStringLiteral("DocumentoAnula")), original);
             ASSERT_EQ(devuelta.recordCount(), 1);
             EXPECT_EQ(devuelta.number(QStringLiteral("Cantidad")), -linea.number(QStringLiteral("Cantidad")));
             EXPECT_EQ(devuelta.number(QStringLiteral("Numerico")), -linea.number(QStringLiteral("Numerico")));
             EXPECT_EQ(cab.number(QStringLiteral("Importe")), -linea.number(QStringLiteral("Numerico")));
             EXPECT_EQ(devuelta.text(QStringLiteral("TipoArticulo")), QStringLiteral("D"));
             const QByteArray impreso = ticketImpreso().mid(impresoAntes);
             EXPECT_TRUE(impreso.contains("Anulaci\xa2n Doc." + numero.toLatin1())) << impreso.toStdString();
             EXPECT_TRUE(impreso.contains(" Ticket:" + QByteArray::number(devolucion.mid(2).toLongLong()) + ' '));
         }},
        {"un ticket anulado entero desde la tecla de opciones",
         [&] {
             // The partial payment of table 7, earlier on.
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             const db::Recordset mesa7 = c.query(QStringLiteral("SELECT Documento, Importe FROM VentasSinZeta WHERE Mesa = '7' AND DocumentoAnula = '0' ORDER BY Documento"));
             ASSERT_FALSE(mesa7.isEmpty());
             const QString original = mesa7.text(QStringLiteral("Documento"));
             const double importe = mesa7.number(QStringLiteral("Importe"));
             const QString numero = QString::number(original.mid(2).toLongLong());
             const QStringList antes = documentos();
             const qsizetype impresoAntes = ticketImpreso().size();
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).CmdAbono); });
             espera(QStringLiteral("FrmOpcionesAnulacion"), [&](QDialog &d) { pulsa(static_cast<FrmOpcionesAnulacion &>(d).CmdCompleto); });
             espera(QStringLiteral("FrmTipo"), [&](QDialog &d) { pulsa(static_cast<FrmTipo &>(d).CmdTicket); });
             espera(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &d) {
                 auto &teclado = static_cast<FrmCambiaCantidad &>(d);
                 teclado.txtCantidad->setText(numero);
                 teclado.accept();
             });
             espera(QStringLiteral("FrmVerDocumento"), [&](QDialog &d) { pulsa(static_cast<FrmVerDocumento &>(d).CmdAceptar); });
             pulsa(ventas().CmdOpciones);
             const QStringList docs = documentos();
             ASSERT_EQ(docs.size(), antes.size() + 1);
             const QString anulacion = docs.last().section(u' ', 0, 0);
             const db::Recordset cab = c.query(QStringLiteral("SELECT Importe, DocumentoAnula FROM VentasSinZeta WHERE Documento = ?"), {anulacion});
             EXPECT_EQ(cab.text(QStringLiteral("DocumentoAnula")), original);
             EXPECT_EQ(cab.number(QStringLiteral("Importe")), -importe);
             // The original keeps its amount.
             EXPECT_EQ(c.query(QStringLiteral("SELECT Importe FROM VentasSinZeta WHERE Documento = ?"), {original}).number(QStringLiteral("Importe")), importe);
             const QByteArray impreso = ticketImpreso().mid(impresoAntes);
             EXPECT_TRUE(impreso.contains("Anulaci\xa2n Doc." + numero.toLatin1())) << impreso.toStdString();
             // A second annulment is refused.
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).CmdAbono); });
             espera(QStringLiteral("FrmOpcionesAnulacion"), [&](QDialog &d) { pulsa(static_cast<FrmOpcionesAnulacion &>(d).CmdCompleto); });
             espera(QStringLiteral("FrmTipo"), [&](QDialog &d) { pulsa(static_cast<FrmTipo &>(d).CmdTicket); });
             espera(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &d) {
                 auto &teclado = static_cast<FrmCambiaCantidad &>(d);
                 teclado.txtCantidad->setText(numero);
                 teclado.accept();
             });
             esperaMensaje(QStringLiteral("El documento ya esta anulado por el documento \r") + anulacion);
             pulsa(ventas().CmdOpciones);
             EXPECT_EQ(documentos().size(), docs.size());
             app->state<ParametrosDocumentos>().AnulacionOpciones = false;
         }},
        {"las líneas del último ticket traídas a una mesa vacía",
         [&] {
             const QString original = app->state<EstadoCierreVenta>().CodigoDocumento;
             eligeEnPlano(QStringLiteral("8"));
             ASSERT_TRUE(lineasGuardadas(QStringLiteral("8")).isEmpty());
             const QStringList antes = documentos();
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).Command1); });
             espera(QStringLiteral("FrmTipo"), [&](QDialog &d) { pulsa(static_cast<FrmTipo &>(d).Command1); });
             pulsa(ventas().CmdOpciones);
             QStringList esperadas;
             db::Recordset rs = app->state<DataEnvironment>().Connection1().session().query(
                 QStringLiteral("SELECT CodigoArticulo, Cantidad FROM LineasVentasSinZeta WHERE Documento = ? ORDER BY Linea"), {original});
             for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                 esperadas << rs.text(QStringLiteral("CodigoArticulo")) + u'x' + QString::number(rs.value(QStringLiteral("Cantidad")).toDouble());
             EXPECT_EQ(lineasGuardadas(QStringLiteral("8")), esperadas);
             EXPECT_EQ(app->state<EstadoVenta>().LineasTicket.size(), esperadas.size() + 1);
             // The stored ticket stays as it was.
             EXPECT_EQ(documentos(), antes);
         }},
        {"un ticket aparcado en la barra con la tecla Parking, traído de vuelta desde la lista y cobrado en efectivo",
         [&] {
             const QString barra = app->state<AjustesCaja>().MesaDefecto;
             eligeEnPlano(barra);
             ASSERT_EQ(app->state<EstadoVenta>().MesaActual, barra);
             ASSERT_TRUE(lineasGuardadas(barra).isEmpty());
             auto &v = ventas();
             for (int i = 0; i < 2; ++i) {
                 QTest::keyClicks(v.TxtCodigo, QStringLiteral("0201"));
                 QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             }
             ASSERT_EQ(lineasGuardadas(barra).size(), 2);
             pulsa(v.Command5);
             EXPECT_TRUE(lineasGuardadas(barra).isEmpty());
             EXPECT_TRUE(v.Label4->isVisible());
             EXPECT_EQ(v.Label4->text(), QStringLiteral("1"));
             // On the empty table the key opens the parked tickets; a touch
             // on a line of the ticket brings it back.
             espera(QStringLiteral("FrmAparcados"), [](QDialog &d) {
                 auto &lista = static_cast<FrmAparcados &>(d);
                 ASSERT_EQ(lista.Aparcados->rowCount(), 3);
                 EXPECT_EQ(lista.Aparcados->item(1, 5)->text(), QStringLiteral("2,60"));
                 const QRect celda = lista.Aparcados->visualItemRect(lista.Aparcados->item(2, 2));
                 QTest::mouseClick(lista.Aparcados->viewport(), Qt::LeftButton, {}, celda.center());
             });
             pulsa(v.Command5);
             EXPECT_EQ(lineasGuardadas(barra), (QStringList{QStringLiteral("0201x1"), QStringLiteral("0201x1")}));
             EXPECT_FALSE(v.Label4->isVisible());
             const qsizetype antes = documentos().size();
             pulsa(v.FpContado);
             const QStringList docs = documentos();
             ASSERT_EQ(docs.size(), antes + 1);
             EXPECT_TRUE(docs.last().endsWith(u' ' + barra + QStringLiteral(" CON 2"))) << docs.last().toStdString();
             EXPECT_TRUE(lineasGuardadas(barra).isEmpty());
         }},
        {"un pedido online anunciado, aceptado en el buzón y cobrado desde la lista de pedidos",
         [&] {
             // Orders mode with the online-order connector's folder; a
             // stand-in connector confirms every request it finds.
             app->state<ParametrosCocina>().ModoPedidos = true;
             app->state<InterruptoresInicio>().ConRepartoOnline = true;
             QDir().mkpath(carpeta.filePath(QStringLiteral("ConectorDadiva/input")));
             QDir().mkpath(carpeta.filePath(QStringLiteral("ConectorDadiva/output")));
             QTimer conector;
             QObject::connect(&conector, &QTimer::timeout, [&] {
                 QDir entrada(carpeta.filePath(QStringLiteral("ConectorDadiva/input")));
                 for (const QString &f : entrada.entryList(QDir::Files)) {
                     entrada.remove(f);
                     QFile(carpeta.filePath(QStringLiteral("ConectorDadiva/output/") + f + QStringLiteral("-ok")))
                         .open(QIODevice::WriteOnly);
                 }
             });
             conector.start(10);
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             c.execute(QStringLiteral("INSERT INTO pedidoonline (idexterno, estado, tipo, nombremarket, fechapedido, nombre, "
                                      "apellidos, total, pagado, empresareparto) VALUES ('5021', 'NEW', 'DELIVERY', 'Glovo', "
                                      "?, 'Eva', 'Sanz', 3.5, ?, 'GLOVO')"),
                       {QDateTime::currentDateTime(), false});
             c.execute(QStringLiteral("INSERT INTO AparcadosPedidos (Aparcado, Codigo, Descripcion, Cantidad, Precio, Punitario, "
                                      "IvaArticulo, TipoArticulo, PedidoOnline, Tratado, Clientes) "
                                      "VALUES (0, '0303', 'Patatas bravas', 1, 3.5, 3.5, 10, 'N', 5021, ?, '')"),
                       {false});
             auto &v = ventas();
             v.ActualizaPedidosSincro();
             ASSERT_TRUE(v.FpPedidosOnline->isVisible());
             const qsizetype antes = documentos().size();
             // The dialogs come in this order: the inbox, its question, the
             // order list, its question, the printing question.
             espera(QStringLiteral("FrmAvisosOnline"), [this](QDialog &d) {
                 auto &buzon = static_cast<FrmAvisosOnline &>(d);
                 ASSERT_EQ(buzon.Traspaso->rowCount(), 2);
                 EXPECT_EQ(buzon.Traspaso->item(1, 1)->text(), QStringLiteral("Eva Sanz"));
                 dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command1")));
                 espera(QStringLiteral("FrmAparcadosPedidos"), [this](QDialog &l) {
                     auto &lista = static_cast<FrmAparcadosPedidos &>(l);
                     ASSERT_GE(lista.Aparcados->rowCount(), 1);
                     EXPECT_NE(lista.celda(0, ColPedidos::NPedido), QStringLiteral("0"));
                     lista.SeleccionaPedido(lista.celda(0, ColPedidos::Aparcado).toInt());
                     esperaMensaje(QStringLiteral("¿Desea cerrar los pedidos seleccionados ?"));
                     dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
                         EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje,
                                   QStringLiteral("¿Desea imprimir los documentos marcados?"));
                         ScriptedDialogs::clickButton(QStringLiteral("Command2"))(m);
                     });
                     lista.Command1->click();
                 });
                 buzon.FpAceptar.at(1)->click();
             });
             pulsa(v.FpPedidosOnline);
             EXPECT_FALSE(v.FpPedidosOnline->isVisible());
             const QStringList docs = documentos();
             ASSERT_EQ(docs.size(), antes + 1);
             EXPECT_TRUE(docs.last().contains(u' ' + app->state<AjustesCaja>().PedidosMesa + u' ')) << docs.last().toStdString();
             EXPECT_TRUE(c.query(QStringLiteral("SELECT * FROM AparcadosPedidos")).isEmpty());
             app->state<ParametrosCocina>().ModoPedidos = false;
         }},
        {"el navegador de documentos desde la tecla de opciones: un ticket de la mesa 11 pasado a tarjeta, con su anotación",
         [&] {
             eligeEnPlano(QStringLiteral("11"));
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             pulsa(ventas().FpContado);
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             const db::Recordset mesa11 = c.query(QStringLiteral("SELECT Documento, FormaPago FROM VentasSinZeta WHERE Mesa = '11' ORDER BY Fecha DESC, Hora DESC, Documento DESC"));
             ASSERT_FALSE(mesa11.isEmpty());
             const QString ticket = mesa11.text(QStringLiteral("Documento"));
             ASSERT_EQ(mesa11.text(QStringLiteral("FormaPago")), QStringLiteral("CON"));
             const QStringList antes = documentos();
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).Command10); });
             espera(QStringLiteral("FrmVerDocumentos"), [&](QDialog &d) {
                 auto &b = static_cast<FrmVerDocumentos &>(d);
                 const auto fila = [&b, &ticket]() -> int {
                     for (int f = 1; f < b.MshVerDatos->rowCount(); ++f)
                         if (b.MshVerDatos->texto(f, 0) == ticket)
                             return f;
                     return -1;
                 };
                 ASSERT_GE(fila(), 1);
                 b.MshVerDatos->scrollToCell(fila(), 2);
                 QTest::mouseClick(b.MshVerDatos->viewport(), Qt::LeftButton, {}, b.MshVerDatos->visualCellRect(fila(), 2).center());
                 EXPECT_EQ(b.DocumentoActual(), ticket);
                 EXPECT_EQ(b.FormaPagoElegida, QStringLiteral("CON"));
                 const int tarjeta = int(b.List1.indexOf(QStringLiteral("TAR")));
                 ASSERT_GE(tarjeta, 0);
                 b.CmdFCobro->setCurrentIndex(tarjeta);
                 emit b.CmdFCobro->activated(tarjeta);
                 dialogos->expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
                     EXPECT_TRUE(app->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("¿ Desea modificar el documento\r") + ticket));
                     ScriptedDialogs::clickButton(QStringLiteral("Command1"))(m);
                 });
                 pulsa(b.Command1);
                 pulsa(b.Command2);
             });
             pulsa(ventas().CmdOpciones);
             // Only the payment method changed; the audit row says who and what.
             const QStringList despues = documentos();
             ASSERT_EQ(despues.size(), antes.size());
             for (qsizetype i = 0; i < antes.size(); ++i)
                 if (antes.at(i).startsWith(ticket))
                     EXPECT_EQ(despues.at(i), QString(antes.at(i)).replace(QStringLiteral(" CON "), QStringLiteral(" TAR ")));
                 else
                     EXPECT_EQ(despues.at(i), antes.at(i));
             const db::Recordset audit = c.query(QStringLiteral("SELECT Campo, ValorAnterior, ValorNuevo, Operador FROM CorreccionesDocumento WHERE Documento = ? ORDER BY Codigo"), {ticket});
             ASSERT_EQ(audit.recordCount(), 1);
             EXPECT_EQ(audit.text(QStringLiteral("Campo")) + u' ' + audit.text(QStringLiteral("ValorAnterior")) + u' ' + audit.text(QStringLiteral("ValorNuevo")),
                       QStringLiteral("FormaPago CON TAR"));
             EXPECT_EQ(audit.text(QStringLiteral("Operador")), app->state<EstadoVenta>().CodigoOperadorActual);
         }},
        {"un pedido online que la plataforma ya aceptó llega a cocina en la sincronización y se cobra",
         [&] {
             app->state<ParametrosCocina>().ModoPedidos = true;
             app->state<InterruptoresInicio>().ConRepartoOnline = true;
             QDir().mkpath(carpeta.filePath(QStringLiteral("ConectorDadiva/input")));
             QFile(carpeta.filePath(QStringLiteral("queleden.dat"))).open(QIODevice::WriteOnly);
             // The kitchen of place "1" on an installed page printer, a PDF
             // standing for it.
             auto &cocinaLocal = app->state<AjustesCocina>();
             const AjustesCocina cocinaAntes = cocinaLocal;
             cocinaLocal.CocinaWindows = true;
             auto &despacho = app->state<EstadoDespachoCocina>();
             const EstadoDespachoCocina despachoAntes = despacho;
             despacho.ListaImpresorasRemotas = {{QStringLiteral("1"), QStringLiteral("COCINAWEB")}};
             auto &sistema = app->state<ImpresorasSistema>();
             const ImpresorasSistema sistemaAntes = sistema;
             const QString pdf = carpeta.filePath(QStringLiteral("cocina_online.pdf"));
             QStringList paginas;
             sistema.EstaInstalada = [](const QString &nombre) { return nombre == u"COCINAWEB"; };
             sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
                 paginas << nombre;
                 return salida.beginPdf(pdf, QStringLiteral("TICKET"));
             };
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             c.execute(QStringLiteral("INSERT INTO pedidoonline (idexterno, estado, tipo, nombremarket, fechapedido, nombre, "
                                      "apellidos, pagado, codigomarket) VALUES ('6016', 'ACCEPTED', 'COLLECTION', 'Glovo', "
                                      "?, 'Luis', 'Gil', ?, 'GL16')"),
                       {QDateTime::currentDateTime(), false});
             c.execute(QStringLiteral("INSERT INTO AparcadosPedidos (Aparcado, Codigo, Descripcion, Cantidad, Precio, Punitario, "
                                      "IvaArticulo, TipoArticulo, PedidoOnline, Tratado, Clientes, Nlinea, LugarPreparacion) "
                                      "VALUES (0, '0303', 'Patatas bravas', 2, 7, 3.5, 10, 'N', 6016, ?, '', 1, '1')"),
                       {false});
             auto &v = ventas();
             v.ActualizaPedidosSincro();
             EXPECT_EQ(paginas, QStringList{QStringLiteral("COCINAWEB")});
             const QString ticket = textoPdf(pdf);
             EXPECT_TRUE(ticket.contains(QStringLiteral("GL16"))) << ticket.toStdString();
             EXPECT_TRUE(ticket.contains(QStringLiteral("Patatas bravas"))) << ticket.toStdString();
             db::Recordset rs = c.query(QStringLiteral("SELECT * FROM AparcadosPedidos WHERE PedidoOnline = 6016"));
             ASSERT_EQ(rs.recordCount(), 1);
             EXPECT_TRUE(rs.yes(QStringLiteral("Cocina")));
             EXPECT_TRUE(rs.yes(QStringLiteral("Tratado")));
             EXPECT_EQ(rs.integer(QStringLiteral("casa")), 0);
             // The order is announced; the inbox closed with nothing decided
             // leads to the order list, where it is charged.
             ASSERT_TRUE(v.FpPedidosOnline->isVisible());
             const qsizetype antes = documentos().size();
             espera(QStringLiteral("FrmAvisosOnline"), [this](QDialog &d) {
                 espera(QStringLiteral("FrmAparcadosPedidos"), [this](QDialog &l) {
                     auto &lista = static_cast<FrmAparcadosPedidos &>(l);
                     ASSERT_GE(lista.Aparcados->rowCount(), 1);
                     lista.SeleccionaPedido(lista.celda(0, ColPedidos::Aparcado).toInt());
                     esperaMensaje(QStringLiteral("¿Desea cerrar los pedidos seleccionados ?"));
                     dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command2")));
                     lista.Command1->click();
                 });
                 app->state<EstadoDialogos>().DialogoCancelado = false;
                 d.accept();
             });
             pulsa(v.FpPedidosOnline);
             const QStringList docs = documentos();
             ASSERT_EQ(docs.size(), antes + 1);
             EXPECT_TRUE(c.query(QStringLiteral("SELECT * FROM AparcadosPedidos")).isEmpty());
             sistema = sistemaAntes;
             despacho = despachoAntes;
             cocinaLocal = cocinaAntes;
             app->state<ParametrosCocina>().ModoPedidos = false;
         }},
        {"en la mesa 12, una venta pagada en parte con un vale de devolución y el resto en efectivo",
         [&] {
             app->state<ParametrosDocumentos>().AnulacionOpciones = true;
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             // A return voucher of 1,50 issued a few days ago, not redeemed.
             const QString vale = QStringLiteral("AZ0000000000077");
             c.execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Numero, Tipo, Importe, Fecha, Procesado, Caja, Serie, Z) "
                                      "VALUES (?, '77', 'A', -1.5, ?, ?, '1', 'Z', 0)"),
                       {vale, QDate::currentDate().addDays(-2), false});
             c.execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, CodigoArticulo, TipoArticulo, Numerico, IvaArticulo, Cantidad) "
                                      "VALUES (?, '0001', 'D', -1.5, 10, -1)"),
                       {vale});
             const QString mesaVale = QStringLiteral("12");
             eligeEnPlano(mesaVale);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             pulsa(ventas().panelArticulos->BtArticulo[1]);
             const Centimos total = ACentimos(ventas().LblTotal->text());
             const QStringList antes = documentos();
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 espera(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
                     static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("77"));
                     k.accept();
                 });
                 esperaMensaje(QStringLiteral("Vale por valor de -1,50 €\r ¿Desea continuar?"));
                 pulsa(cobrar.FpTarjetaRegalo);
                 EXPECT_EQ(ACentimos(cobrar.Label1->caption()), total - 150);
                 // The rest in cash: a note, with change.
                 pulsa(cobrar.fpBilletes[3]);  // 50
                 EXPECT_GT(cobrar.sesion().CambioCentimos(), 0);
                 pulsa(cobrar.CmdCobrar);
             });
             pulsa(ventas().CmdF12);
             QStringList nuevos = documentos();
             for (const QString &d : antes)
                 nuevos.removeOne(d);
             ASSERT_EQ(nuevos.size(), 1);
             const QString doc = nuevos.first().section(u' ', 0, 0);
             EXPECT_EQ(nuevos.first().section(u' ', 1, 2), mesaVale + QStringLiteral(" CON"));
             EXPECT_EQ(ACentimos(c.query(QStringLiteral("SELECT Importe FROM VentasSinZeta WHERE Documento = ?"), {doc})
                                     .number(QStringLiteral("Importe"))),
                       total - 150);
             const db::Recordset linea = c.query(
                 QStringLiteral("SELECT Numerico FROM LineasVentasSinZeta WHERE Documento = ? AND CodigoArticulo = '0097'"), {doc});
             ASSERT_EQ(linea.recordCount(), 1);
             EXPECT_EQ(ACentimos(linea.number(QStringLiteral("Numerico"))), -150);
             EXPECT_TRUE(c.query(QStringLiteral("SELECT Procesado FROM VentasSinZeta WHERE Documento = ?"), {vale})
                             .yes(QStringLiteral("Procesado")));
             EXPECT_TRUE(lineasGuardadas(mesaVale).isEmpty());
         }},
        {"el listado del cierre Z en prueba, paginado y exportado a un fichero CSV desde su visor",
         [&] {
             app->state<ParametrosPantallaVentas>().CierreMesasAbierta = true;
             espera(QStringLiteral("FrmMovCaja"), [](QDialog &d) { static_cast<FrmMovCaja &>(d).CmdZeta->click(); });
             espera(QStringLiteral("FrmClave"), [](QDialog &d) {
                 static_cast<FrmClave &>(d).txtCantidad->setText(QStringLiteral("1234"));
                 d.accept();
             });
             QStringList listado;
             QString fichero;
             espera(QStringLiteral("FrmZeta"), [&](QDialog &d) {
                 auto &z = static_cast<FrmZeta &>(d);
                 z.btntest->click();
                 esperaMensaje(QStringLiteral("Existen mesas abiertas\r¿Desea continuar con el cierre?"));
                 esperaMensaje(QStringLiteral("Cierre en test concluido"));
                 espera(QStringLiteral("FrmVisualizarListado"), [&](QDialog &v) {
                     auto &visor = static_cast<FrmVisualizarListado &>(v);
                     listado = visor.TextosVisor();
                     EXPECT_EQ(visor.Label1->text(), QStringLiteral("Página 1 de ") + QString::number(visor.TotalPaginas));
                     // Kept in Docs, not sent by e-mail.
                     dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command2")));
                     dialogos->expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
                         fichero = app->state<EstadoDialogos>().TextoMensaje.section(QStringLiteral("fichero "), 1);
                         ScriptedDialogs::clickButton(QStringLiteral("Command1"))(m);
                     });
                     pulsa(visor.CmdExportar);
                     pulsa(visor.Command3);
                 });
                 z.Command1->click();
                 z.Command2->click();
             });
             pulsa(ventas().CmdCierre);
             // The listing on screen is Unicode; the file holds the same rows.
             EXPECT_TRUE(listado.join(u'\n').contains(QStringLiteral("Sesión Abierta el"))) << listado.join(u'\n').toStdString();
             ASSERT_FALSE(fichero.isEmpty());
             QFile csv(fichero);
             ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << fichero.toStdString();
             const QString filas = QString::fromUtf8(csv.readAll());
             EXPECT_TRUE(filas.contains(QRegularExpression(QStringLiteral("\r\n; *Sesión Abierta el ")))) << filas.toStdString();
             EXPECT_EQ(filas.count(QStringLiteral("\r\n")), listado.size());
             // A test closing closes nothing.
             auto &c = app->state<DataEnvironment>().Connection1();
             EXPECT_GT(c.execute(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta")).integer(QStringLiteral("n")), 0);
         }},
        {"los siguientes platos de la mesa 14 a la cocina",
         [&] {
             auto &v = ventas();
             const QString catorce = QStringLiteral("14");
             const QString dispositivo = carpeta.filePath(QStringLiteral("siguientes.prn"));
             ASSERT_TRUE(QFile(dispositivo).open(QIODevice::WriteOnly | QIODevice::Truncate));
             app->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                                QStringLiteral("LPT1"), dispositivo);
             app->state<DataEnvironment>().Connection2().execute(
                 QStringLiteral("UPDATE ImpresorasCocina SET Impresora = 'LPT1' WHERE Codigo = 'COCINA'"));
             CargaImpresorasRemotas(*app);
             eligeEnPlano(catorce);
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("0303"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             ASSERT_EQ(lineasGuardadas(catorce), QStringList{QStringLiteral("0303x1")});
             if (PreguntaParaLlevar(*app))
                 dialogos->expect(QStringLiteral("FrmMensaje"), [](QDialog &d) {
                     ScriptedDialogs::clickButton(QStringLiteral("Command2"))(d);
                 });
             bool enviado = false;
             dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
                 enviado = true;
                 d.accept();
             });
             pulsa(v.CmdCocina);
             EXPECT_TRUE(QTest::qWaitFor([&] { return enviado; }, 5000));
             ASSERT_TRUE(QFile(dispositivo).open(QIODevice::WriteOnly | QIODevice::Truncate));
             // The line editor's next-courses key: the bravas, called whole.
             espera(QStringLiteral("FrmModificarLinea"), [&](QDialog &d) {
                 espera(QStringLiteral("FrmTraspasoSiguientesPlatos"), [](QDialog &s) {
                     auto &siguientes = static_cast<FrmTraspasoSiguientesPlatos &>(s);
                     ASSERT_EQ(siguientes.Traspaso->rowCount(), 1);
                     siguientes.MarcaLinea(0);
                     EXPECT_EQ(siguientes.Traspaso->item(0, 5)->text(), QStringLiteral("1"));
                     siguientes.Command1->click();
                 });
                 static_cast<FrmModificarLinea &>(d).botonmodifica[11]->click();
             });
             const QRect celda = v.Prueba->visualItemRect(v.Prueba->item(1, 1));
             QTest::mouseClick(v.Prueba->viewport(), Qt::LeftButton, {}, celda.center());
             QFile impreso(dispositivo);
             ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
             const QByteArray slip = impreso.readAll();
             EXPECT_TRUE(slip.contains("SIGUIENTES PLATOS PARA\r\nCOCINA\r\n")) << slip.toStdString();
             EXPECT_TRUE(slip.contains("1  Patatas bravas\r\n")) << slip.toStdString();
             // The called count heads the line's description.
             db::Recordset rs = DameLineasMesa(*app, catorce);
             EXPECT_EQ(rs.text(QStringLiteral("Descripcion")), QStringLiteral("{1} Patatas bravas"));
         }},
        {"un camarero ficha, toma la mesa por su código y sale",
         [&] {
             auto &v = ventas();
             auto &pantallaLocal = app->state<AjustesPantallaVentas>();
             const bool grafico = pantallaLocal.OperadorGrafico;
             pantallaLocal.OperadorGrafico = false;
             const auto fichajes = [this] {
                 QStringList r;
                 db::Recordset rs = app->state<DataEnvironment>().Connection1().execute(
                     QStringLiteral("SELECT Entrada FROM ControlPresencia WHERE Operador = '2' ORDER BY nlinea"));
                 for (; !rs.eof(); rs.moveNext())
                     r << (rs.yes(QStringLiteral("Entrada")) ? QStringLiteral("entra") : QStringLiteral("sale"));
                 return r;
             };
             const QStringList antes = fichajes();
             // LUIS clocks in with his card from the operator prompt, then
             // takes the table with his code.
             espera(QStringLiteral("FrmCamareroPulsera"), [this](QDialog &d) {
                 auto &login = static_cast<FrmCamareroPulsera &>(d);
                 espera(QStringLiteral("FrmControlPresencia"), [](QDialog &p) {
                     auto &presencia = static_cast<FrmControlPresencia &>(p);
                     for (const QChar c : QStringLiteral("1002"))
                         presencia.Numeros[size_t(c.digitValue())]->click();
                     presencia.Aceptarr[0]->click();
                     EXPECT_EQ(presencia.LblNombre->text(), QStringLiteral("LUIS"));
                     EXPECT_EQ(presencia.Label2->text(), QStringLiteral("ENTRADA"));
                     presencia.Command1->click();
                 });
                 login.Command3->click();
                 for (const QChar c : QStringLiteral("1002"))
                     login.Numeros[size_t(c.digitValue())]->click();
                 login.Aceptarr[0]->click();
             });
             pulsa(v.CmdOperador);
             EXPECT_EQ(app->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("2"));
             EXPECT_EQ(v.Label2->text(), QStringLiteral("LUIS"));
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, QStringLiteral("14"));
             // He clocks out; the prompt left without a choice keeps him.
             espera(QStringLiteral("FrmCamareroPulsera"), [this](QDialog &d) {
                 auto &login = static_cast<FrmCamareroPulsera &>(d);
                 espera(QStringLiteral("FrmControlPresencia"), [this](QDialog &p) {
                     auto &presencia = static_cast<FrmControlPresencia &>(p);
                     presencia.Text1->setText(QStringLiteral("1002"));
                     presencia.MarcaOperadorTarjetas();
                     EXPECT_EQ(presencia.Label2->text(), QStringLiteral("SALIDA"));
                     if (!HayOperadorActivoTrasSalida(QStringLiteral("2")))
                         dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
                             EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje,
                                       QStringLiteral("¿Desea apagar el equipo?"));
                             ScriptedDialogs::clickButton(QStringLiteral("Command2"))(m);
                         });
                     presencia.Command1->click();
                 });
                 login.Command3->click();
                 login.Cancelar->click();
             });
             pulsa(v.CmdOperador);
             EXPECT_EQ(fichajes().mid(antes.size()), (QStringList{QStringLiteral("entra"), QStringLiteral("sale")}));
             EXPECT_TRUE(energia.isEmpty());
             pantallaLocal.OperadorGrafico = grafico;
         }},
        {"un cliente nuevo dado de alta al cobrar un albarán a crédito en la barra",
         [&] {
             // Two delivery notes charged to a new customer's account, both
             // then invoiced from the customer accounts screen.
             const QString barra = app->state<AjustesCaja>().MesaDefecto;
             eligeEnPlano(barra);
             ASSERT_TRUE(lineasGuardadas(barra).isEmpty());
             const auto albaranACredito = [&](const std::function<void(FrmClientes2 &)> &eligeCliente) {
                 pulsa(ventas().FpbTotal);
                 pulsa(ventas().panelArticulos->BtArticulo[0]);
                 espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                     auto &cobrar = static_cast<FrmCobrar &>(d);
                     const QRect albaran = cobrar.Tipo->visualItemRect(cobrar.Tipo->item(3, 1));
                     QTest::mouseClick(cobrar.Tipo->viewport(), Qt::LeftButton, {}, albaran.center());
                     EXPECT_EQ(app->state<EstadoVenta>().TipoDocumentoVenta, QStringLiteral("A"));
                     dialogos->expect(QStringLiteral("FrmClientes2"), [&](QDialog &c) { eligeCliente(static_cast<FrmClientes2 &>(c)); });
                     const auto &formas = cobrar.sesion().Formas();
                     for (int i = 0; i < formas.size(); ++i)
                         if (formas.at(i).Codigo == u"CRE")
                             cobrar.SeleccionaFila(i + 1);
                     EXPECT_TRUE(cobrar.LblClientes->text().contains(QStringLiteral("Taller Ruiz"))) << cobrar.LblClientes->text().toStdString();
                     pulsa(cobrar.CmdCobrar);
                 });
                 pulsa(ventas().CmdF12);
             };
             // A credit method, as installations have it.
             app->state<DataEnvironment>().Connection1().session().execute(QStringLiteral(
                 "INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES ('CRE', 'CREDITO', 'F', 3)"));
             CargaFormasCobro(*app);
             const QStringList antes = documentos();
             albaranACredito([&](FrmClientes2 &selector) {
                 dialogos->expect(QStringLiteral("FrmNuevoCliente"), [&](QDialog &n) {
                     auto &ficha = static_cast<FrmNuevoCliente &>(n);
                     QTest::keyClicks(ficha.txtNombre[1], QStringLiteral("Taller Ruiz"));
                     ficha.txtNombre[0]->setText(QStringLiteral("12345678Z"));
                     pulsa(ficha.FpGrabar);
                 });
                 pulsa(selector.CmdNuevo);
             });
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             const QString cliente =
                 c.query(QStringLiteral("SELECT CodInterno FROM Clientes WHERE Nombre = 'Taller Ruiz'")).text(QStringLiteral("CodInterno"));
             ASSERT_FALSE(cliente.isEmpty());
             albaranACredito([&](FrmClientes2 &selector) {
                 QTest::keyClicks(selector.TxtBuscar, QStringLiteral("ruiz"));
                 selector.CmdBuscar->click();
                 ASSERT_EQ(selector.Rejilla->rowCount(), 1);
                 selector.CmdAceptar->click();
             });
             db::Recordset notas = c.query(
                 QStringLiteral("SELECT Documento, Importe, Devido FROM VentasSinZeta WHERE Tipo = 'A' AND Cliente = ? AND FormaPago = 'CRE'"),
                 {cliente});
             EXPECT_EQ(notas.recordCount(), 2);
             EXPECT_EQ(documentos().size(), antes.size() + 2);
             for (notas.moveFirst(); !notas.eof(); notas.moveNext())
                 EXPECT_DOUBLE_EQ(notas.number(QStringLiteral("Devido")), notas.number(QStringLiteral("Importe")));
         }},
        {"los dos albaranes del cliente facturados desde el control de pagos de clientes",
         [&] {
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             const QString cliente =
                 c.query(QStringLiteral("SELECT CodInterno FROM Clientes WHERE Nombre = 'Taller Ruiz'")).text(QStringLiteral("CodInterno"));
             const double total = c.query(QStringLiteral("SELECT SUM(Importe) AS t FROM VentasSinZeta WHERE Tipo = 'A' AND Cliente = ?"),
                                          {cliente})
                                      .number(QStringLiteral("t"));
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).Command12); });
             espera(QStringLiteral("FrmControlClientes"), [&](QDialog &d) {
                 auto &cuentas = static_cast<FrmControlClientes &>(d);
                 int fila = -1;
                 for (int f = 0; f < cuentas.Clientes->rowCount(); ++f)
                     if (cuentas.Clientes->item(f, 2)->text() == u"Taller Ruiz")
                         fila = f;
                 ASSERT_GE(fila, 0);
                 const QRect celda = cuentas.Clientes->visualItemRect(cuentas.Clientes->item(fila, 2));
                 QTest::mouseClick(cuentas.Clientes->viewport(), Qt::LeftButton, {}, celda.center());
                 ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 2);
                 pulsa(cuentas.command4);
                 EXPECT_TRUE(cuentas.HayAlbaranesMarcados());
                 esperaMensaje(QStringLiteral("¿Desea generar una factura con los 2 albaranes seleccionados?"));
                 dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
                     EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Desea imprimir la Factura?"));
                     ScriptedDialogs::clickButton(QStringLiteral("Command2"))(m);
                 });
                 pulsa(cuentas.Command2);
                 EXPECT_EQ(cuentas.MshAlbaran->rowCount(), 0);
                 pulsa(cuentas.Command1);
             });
             pulsa(ventas().CmdOpciones);
             const db::Recordset factura =
                 c.query(QStringLiteral("SELECT Documento, Importe FROM VentasSinZeta WHERE Tipo = 'F' AND Cliente = ?"), {cliente});
             ASSERT_EQ(factura.recordCount(), 1);
             EXPECT_DOUBLE_EQ(factura.number(QStringLiteral("Importe")), total);
             EXPECT_EQ(c.query(QStringLiteral("SELECT Linea FROM LineasVentasSinZeta WHERE Documento = ?"),
                               {factura.text(QStringLiteral("Documento"))})
                           .recordCount(),
                       2);
             EXPECT_EQ(c.query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE Tipo = 'A' AND Cliente = ? AND Procesado <> 0"),
                               {cliente})
                           .recordCount(),
                       2);
         }},
        {"en la mesa 12, una venta pagada en parte con la tarjeta de empresa de un cliente",
         [&] {
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             const auto saldo = [&] {
                 return ACentimos(c.query(QStringLiteral("SELECT SaldoActual FROM Clientes WHERE CodInterno = '1002'"))
                                      .number(QStringLiteral("SaldoActual")));
             };
             // The company card of Eventos Norte holds 100; the till offers the prepaid card method.
             c.execute(QStringLiteral("UPDATE Clientes SET SaldoActual = 100 WHERE CodInterno = '1002'"));
             c.execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden, SoloPagos, VisiblesTablets) "
                                      "VALUES ('TJE', 'TARJETA PREPAGO', 'F', 3, ?, ?)"),
                       {false, true});
             CargaFormasCobro(*app);
             const Centimos antes = saldo();
             const QString mesaEmpresa = QStringLiteral("12");
             eligeEnPlano(mesaEmpresa);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             pulsa(ventas().panelArticulos->BtArticulo[1]);
             const Centimos total = ACentimos(ventas().LblTotal->text());
             const QStringList docsAntes = documentos();
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 espera(QStringLiteral("FrmClientes2"), [](QDialog &s) {
                     auto &selector = static_cast<FrmClientes2 &>(s);
                     selector.Buscar(QStringLiteral("eventos"));
                     ASSERT_EQ(selector.Clientes().size(), 1);
                     selector.EligeCliente(0);
                 });
                 pulsa(cobrar.CmdClientes);
                 espera(QStringLiteral("Frm2Cobros"), [&](QDialog &s) {
                     auto &dos = static_cast<Frm2Cobros &>(s);
                     for (int i = 0; i < dos.sesion().Formas().size(); ++i)
                         if (dos.sesion().Formas().at(i).Codigo == u"TJE")
                             dos.EligePago1(i);
                     dos.PonImportePago1(200);
                     // The card screen closes by itself once the card paid.
                     espera(QStringLiteral("frmTEmpresa"), [](QDialog &e) {
                         EXPECT_EQ(static_cast<frmTEmpresa &>(e).lblResultado->text(),
                                   QStringLiteral("Transacción finalizada con éxito"));
                     });
                     pulsa(dos.CmdCobrar);
                 });
                 pulsa(cobrar.CmdCobro2);
             });
             pulsa(ventas().CmdF12);
             EXPECT_EQ(saldo(), antes - 200);
             QStringList nuevos = documentos();
             for (const QString &d : docsAntes)
                 nuevos.removeOne(d);
             ASSERT_EQ(nuevos.size(), 1);
             const db::Recordset cab = c.query(QStringLiteral("SELECT Importe, FormaPago1, Importe1 FROM VentasSinZeta WHERE Documento = ?"),
                                               {nuevos.first().section(u' ', 0, 0)});
             EXPECT_EQ(ACentimos(cab.number(QStringLiteral("Importe"))), total);
             EXPECT_EQ(cab.text(QStringLiteral("FormaPago1")), QStringLiteral("TJE"));
             EXPECT_EQ(ACentimos(cab.number(QStringLiteral("Importe1"))), 200);
             EXPECT_TRUE(lineasGuardadas(mesaEmpresa).isEmpty());
         }},
        {"lo que debe un documento a crédito, cobrado en la pantalla de cobro de deudas",
         [&] {
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             const QString deuda = QStringLiteral("TZ0000000000088");
             c.execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Numero, Tipo, Importe, Base, IVA, Devido, Fecha, Cliente, "
                                      "Serie, Caja, Z, FormaPago) VALUES (?, '88', 'T', 12, 10.91, 1.09, 12, ?, '1001', 'Z', '1', 0, 'CRE')"),
                       {deuda, QDate::currentDate()});
             espera(QStringLiteral("FrmCobroDebidos"), [&](QDialog &d) {
                 auto &cobro = static_cast<FrmCobroDebidos &>(d);
                 EXPECT_EQ(cobro.Label9->text(), QStringLiteral("12,00"));
                 EXPECT_EQ(cobro.Label1->text(), QStringLiteral("Bar Cliente Habitual"));
                 cobro.PonImporte(QStringLiteral("5,00"));
                 esperaMensaje(QStringLiteral("Se procede a cobrar 5,00 € \r¿Es Correcto?"));
                 pulsa(cobro.CmdCobrar);
             });
             app->state<AccionesPantallaVentas>().AbreCobroDebidos(*app, deuda);
             EXPECT_EQ(c.query(QStringLiteral("SELECT Devido FROM VentasSinZeta WHERE Documento = ?"), {deuda}).number(QStringLiteral("Devido")), 7);
             const db::Recordset cobrado = c.query(QStringLiteral("SELECT ImporteCobrado, FormaCobro FROM Cobros WHERE NDocumento = ?"), {deuda});
             ASSERT_EQ(cobrado.recordCount(), 1);
             EXPECT_EQ(cobrado.number(QStringLiteral("ImporteCobrado")), 5);
             EXPECT_EQ(cobrado.text(QStringLiteral("FormaCobro")), QStringLiteral("CON"));
             // The collection is a settled income of the payment forecast.
             const db::Recordset prevision =
                 c.query(QStringLiteral("SELECT Importe, Facturado FROM PrevisionDePagos WHERE NAlbaran = ? AND EsIngreso = 1"), {deuda});
             ASSERT_EQ(prevision.recordCount(), 1);
             EXPECT_EQ(prevision.number(QStringLiteral("Importe")), 5);
             EXPECT_EQ(prevision.integer(QStringLiteral("Facturado")), 1);
         }},
        {"en la mesa 15, el menú del día con un plato de cada curso, a la cocina",
         [&] {
             const QString mesaMenu = QStringLiteral("15");
             eligeEnPlano(mesaMenu);
             auto &v = ventas();
             QStringList elegidos;
             espera(QStringLiteral("FrmMenus"), [&](QDialog &d) {
                 auto &menus = static_cast<FrmMenus &>(d);
                 EXPECT_EQ(menus.Label1->text(), QStringLiteral("Platos para 1 Menú del día"));
                 ASSERT_EQ(menus.MSHTiposPlatos->columnCount(), 3);
                 EXPECT_EQ(menus.MSHTiposPlatos->item(0, 0)->text(), QStringLiteral("Primeros"));
                 // One dish a course: each press moves on to the next course.
                 for (const int boton : {0, 1, 2}) {
                     elegidos << menus.Plato[size_t(boton)]->caption();
                     pulsa(menus.Plato[size_t(boton)]);
                 }
                 EXPECT_EQ(menus.ColumnaActual, 2);
                 EXPECT_EQ(menus.lblCantidad[2]->text(), QStringLiteral("1"));
                 pulsa(menus.Command1);
             });
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("1051"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             EXPECT_EQ(elegidos, (QStringList{QStringLiteral("HUEVOS ROTOS"), QStringLiteral("CROQUETAS"),
                                              QStringLiteral("TARTA QUESO")}));
             EXPECT_EQ(lineasGuardadas(mesaMenu), (QStringList{QStringLiteral("1051x1"), QStringLiteral("0405x1"),
                                                               QStringLiteral("0402x1"), QStringLiteral("0501x1")}));
             {
                 // The menu is charged; its dishes go at no price, each in its course.
                 db::Recordset rs = DameLineasMesa(*app, mesaMenu);
                 QStringList lineas;
                 for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                     lineas << rs.text(QStringLiteral("TipoArticulo")) + u'|'
                                   + (rs.text(QStringLiteral("TipoArticulo")) == u"M" ? QString() : rs.text(QStringLiteral("Grupo")))
                                   + u'|' + QString::number(rs.number(QStringLiteral("Precio")));
                 EXPECT_EQ(lineas, (QStringList{QStringLiteral("M||12.5"), QStringLiteral("P|1|0"),
                                                QStringLiteral("P|2|0"), QStringLiteral("P|3|0")}));
             }
             if (PreguntaParaLlevar(*app))
                 dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command2")));
             bool avisado = false;
             dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
                 EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Productos en su lugar de Preparación"));
                 avisado = true;
                 d.accept();
             });
             pulsa(v.CmdCocina);
             EXPECT_TRUE(QTest::qWaitFor([&] { return avisado; }, 5000));
             const auto enviadas = DameCocinaLineasMesa(*app, mesaMenu);
             EXPECT_EQ(enviadas.size(), 4);
             for (const bool enviada : enviadas)
                 EXPECT_TRUE(enviada);
         }},
        {"en la mesa 15, una hamburguesa sin cebolla, con queso y huevo",
         [&] {
             const QString mesaMenu = QStringLiteral("15");
             auto &v = ventas();
             const QStringList antes = lineasGuardadas(mesaMenu);
             QString total;
             espera(QStringLiteral("FrmFastFood"), [&](QDialog &d) {
                 auto &f = static_cast<FrmFastFood &>(d);
                 // The extras first: cheese, bacon and egg.
                 ASSERT_EQ(f.BtArticulo[0]->caption(), QStringLiteral("Queso"));
                 ASSERT_EQ(f.BtArticulo[2]->caption(), QStringLiteral("Huevo"));
                 pulsa(f.BtArticulo[0]);
                 pulsa(f.BtArticulo[2]);
                 EXPECT_TRUE(f.LblCantidades[2]->isVisible());
                 pulsa(f.Option1[0]);
                 ASSERT_EQ(f.BtArticulo[0]->caption(), QStringLiteral("Cebolla"));
                 pulsa(f.BtArticulo[0]);
                 EXPECT_EQ(f.Label6->text(), QStringLiteral("1,20"));
                 total = f.Label7->text();
                 pulsa(f.Command1);
             });
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("1052"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             EXPECT_EQ(total, QStringLiteral("8,70"));
             const QStringList hamburguesa{QStringLiteral("1052x1"), QStringLiteral("1103x-1"), QStringLiteral("1111x1"),
                                           QStringLiteral("1113x1")};
             EXPECT_EQ(lineasGuardadas(mesaMenu), antes + hamburguesa);
             db::Recordset rs = DameLineasMesa(*app, mesaMenu);
             double importe = 0;
             for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                 if (rs.text(QStringLiteral("Codigo")).startsWith(QStringLiteral("11")))
                     importe += rs.number(QStringLiteral("Precio"));
             EXPECT_DOUBLE_EQ(importe, 1.5);  // cheese and egg; the onion left out costs nothing
         }},
        {"en la mesa 15, un plato del menú ya enviado pasa a segundos y la cocina recibe su aviso",
         [&] {
             const QString dispositivo = carpeta.filePath(QStringLiteral("menu.prn"));
             ASSERT_TRUE(QFile(dispositivo).open(QIODevice::WriteOnly | QIODevice::Truncate));
             app->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                                QStringLiteral("LPT1"), dispositivo);
             app->state<DataEnvironment>().Connection2().execute(
                 QStringLiteral("UPDATE ImpresorasCocina SET Impresora = 'LPT1' WHERE Codigo = 'COCINA'"));
             CargaImpresorasRemotas(*app);
             bool avisado = false;
             espera(QStringLiteral("FrmModificarLinea"), [&](QDialog &d) {
                 dialogos->expect(QStringLiteral("FrmMenus"), [&](QDialog &m) {
                     auto &menus = static_cast<FrmMenus &>(m);
                     dialogos->expect(QStringLiteral("FrmMuestraMenus"), [&](QDialog &r) {
                         auto &revision = static_cast<FrmMuestraMenus &>(r);
                         ASSERT_GT(revision.MshBasico->rowCount(), 1);
                         EXPECT_EQ(revision.MshBasico->item(1, 1)->text(), QStringLiteral("Primeros"));
                         revision.pulsaFila(1);
                         dialogos->expect(QStringLiteral("FRmCambioPlatos"), [](QDialog &c) {
                             auto &cursos = static_cast<FRmCambioPlatos &>(c);
                             cursos.pulsaFila(cursos.MSHPlatos, 1);
                         });
                         pulsa(revision.Command3);
                         EXPECT_EQ(revision.MshBasico->item(1, 1)->text(), QStringLiteral("Segundos"));
                         pulsa(revision.Command2);
                     });
                     pulsa(menus.Command2);
                     dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &t) {
                         EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje,
                                   QStringLiteral("Producto Modificado en cocina . Correctamente"));
                         avisado = true;
                         t.accept();
                     });
                     pulsa(menus.Command1);
                 });
                 static_cast<FrmModificarLinea &>(d).botonmodifica[7]->click();
             });
             pulsaLineaMenu();
             dialogos->verifyAllShown();
             EXPECT_TRUE(avisado);
             QFile impreso(dispositivo);
             ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
             const QByteArray slip = impreso.readAll();
             EXPECT_TRUE(slip.contains("Se ha MODIFICADO el siguiente articulo")) << slip.toStdString();
             EXPECT_LT(slip.indexOf("Primeros"), slip.indexOf("Articulo modificado")) << slip.toStdString();
             EXPECT_GT(slip.indexOf("Segundos"), slip.indexOf("Articulo modificado")) << slip.toStdString();
             // The dish stays sent, now in the second course.
             db::Recordset rs = DameLineasMesa(*app, QStringLiteral("15"));
             bool hallado = false;
             for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                 if (rs.text(QStringLiteral("Codigo")) == u"0405") {
                     hallado = true;
                     EXPECT_EQ(rs.text(QStringLiteral("Grupo")), QStringLiteral("2"));
                     EXPECT_TRUE(rs.yes(QStringLiteral("COCINA")));
                 }
             EXPECT_TRUE(hallado);
         }},
        {"en la mesa 11, la vista previa del documento desde la tecla de opciones, página a página",
         [&] {
             eligeEnPlano(QStringLiteral("11"));
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             const QString articulo = app->state<EstadoVenta>().LineasTicket.at(1).Descripcion;
             bool vista = false;
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 espera(QStringLiteral("FrmImprimir"), [&](QDialog &i) {
                     auto &f = static_cast<FrmImprimir &>(i);
                     const QStringList &l = app->state<PeticionImprimir>().LineasListado;
                     ASSERT_GE(l.size(), 3);
                     EXPECT_TRUE(l.at(1).contains(articulo.left(40).trimmed())) << l.at(1).toStdString();
                     EXPECT_EQ(f.Label1->text(), QStringLiteral("Página 1 de 1"));
                     EXPECT_TRUE(f.Hoja.first()->isVisible());
                     EXPECT_FALSE(f.Command1->isVisible());
                     vista = true;
                     pulsa(f.cmdSalir);
                 });
                 auto &o = static_cast<FrmOpciones &>(d);
                 pulsa(o.command4);
                 pulsa(o.cmdCancelar);
             });
             pulsa(ventas().CmdOpciones);
             EXPECT_TRUE(vista);
             pulsa(ventas().FpContado);
             EXPECT_TRUE(lineasGuardadas(QStringLiteral("11")).isEmpty());
         }},
        {"en opciones, la composición del menú del día gana unas bravas entre los primeros",
         [&] {
             auto &c = app->state<DataEnvironment>().Connection1();
             const auto platos = [&] {
                 return c.execute(QStringLiteral("SELECT COUNT(*) AS n FROM LineasMenus WHERE CodigoMenu = '1051' "
                                                 "AND CodigoArticulo = '0303' AND Orden = '1'"))
                     .integer(QStringLiteral("n"));
             };
             const qint64 antes = platos();
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).Command24); });
             espera(QStringLiteral("FrmConfiguraMenu"), [&](QDialog &d) {
                 auto &f = static_cast<FrmConfiguraMenu &>(d);
                 ASSERT_GE(f.LslMenus->count(), 1);
                 EXPECT_EQ(f.LslMenus->item(0)->text(), QStringLiteral("Menú del día (MENÚ DEL DÍA)"));
                 EXPECT_EQ(f.MSHComponentes->item(0, 0)->text(), QStringLiteral("Primeros"));
                 const int filas = f.MSHComponentes->rowCount();
                 pulsa(f.Command7);
                 f.Combo1->setCurrentIndex(0);
                 dialogos->expect(QStringLiteral("FrmBuscar"), [this](QDialog &b) {
                     auto &buscar = static_cast<FrmBuscar &>(b);
                     buscar.TxtBuscar->setText(QStringLiteral("0303"));
                     buscar.Busca();
                     buscar.seleccionaArticulo(QStringLiteral("0303"));
                     pulsa(buscar.fpAceptar);
                 });
                 pulsa(f.Command3);
                 EXPECT_FALSE(f.Text1->text().isEmpty());
                 dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &m) { m.accept(); });
                 pulsa(f.Command1);
                 EXPECT_EQ(f.MSHComponentes->rowCount(), filas + 1);
                 pulsa(f.Command6);
             });
             pulsa(ventas().CmdOpciones);
             dialogos->verifyAllShown();
             EXPECT_EQ(platos(), antes + 1);
         }},
        {"en la barra, lo que debe un documento a crédito, cobrado desde el control de pagos de clientes",
         [&] {
             eligeEnPlano(app->state<AjustesCaja>().MesaDefecto);
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             const QString deuda = QStringLiteral("TZ0000000000089");
             c.execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Numero, Tipo, Importe, Base, IVA, Devido, Fecha, Cliente, "
                                      "Serie, Caja, Z, FormaPago) VALUES (?, '89', 'T', 6, 5.45, 0.55, 6, ?, '1001', 'Z', '1', 0, 'CRE')"),
                       {deuda, QDate::currentDate()});
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).Command12); });
             espera(QStringLiteral("FrmControlClientes"), [&](QDialog &d) {
                 auto &cuentas = static_cast<FrmControlClientes &>(d);
                 int fila = -1;
                 for (int f = 0; f < cuentas.Clientes->rowCount(); ++f)
                     if (cuentas.Clientes->item(f, 8)->text() == u"1001")
                         fila = f;
                 ASSERT_GE(fila, 0);
                 QTest::mouseClick(cuentas.Clientes->viewport(), Qt::LeftButton, {},
                                   cuentas.Clientes->visualItemRect(cuentas.Clientes->item(fila, 2)).center());
                 const auto filaDeuda = [&] {
                     for (int f = 0; f < cuentas.MshCredito->rowCount(); ++f)
                         if (cuentas.MshCredito->item(f, 0)->text() == deuda)
                             return f;
                     return -1;
                 };
                 ASSERT_GE(filaDeuda(), 0);
                 EXPECT_EQ(cuentas.MshCredito->item(filaDeuda(), FrmControlClientes::kColCreditoDebido)->text(), QStringLiteral("6,00"));
                 esperaMensaje(QStringLiteral("¿Desea cobrar el saldo pendiente del Documento TZ89?"));
                 espera(QStringLiteral("FrmCobroDebidos"), [&](QDialog &cd) {
                     auto &cobro = static_cast<FrmCobroDebidos &>(cd);
                     EXPECT_EQ(cobro.Label9->text(), QStringLiteral("6,00"));
                     esperaMensaje(QStringLiteral("Se procede a cobrar 6,00 € \r¿Es Correcto?"));
                     pulsa(cobro.CmdCobrar);
                 });
                 QTest::mouseClick(cuentas.MshCredito->viewport(), Qt::LeftButton, {},
                                   cuentas.MshCredito->visualItemRect(cuentas.MshCredito->item(filaDeuda(), 0)).center());
                 EXPECT_EQ(filaDeuda(), -1);
                 pulsa(cuentas.Command1);
             });
             pulsa(ventas().CmdOpciones);
             EXPECT_EQ(c.query(QStringLiteral("SELECT Devido FROM VentasSinZeta WHERE Documento = ?"), {deuda}).number(QStringLiteral("Devido")), 0);
         }},
        {"en la barra, el saldo y los puntos de una tarjeta de cliente consultados desde la tecla de opciones",
         [&] {
             eligeEnPlano(app->state<AjustesCaja>().MesaDefecto);
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 auto &opciones = static_cast<FrmOpciones &>(d);
                 espera(QStringLiteral("frmRecargaTEmpresaConsulta"), [&](QDialog &q) {
                     auto &consulta = static_cast<frmRecargaTEmpresaConsulta &>(q);
                     QTest::keyClicks(consulta.txtCodigoTarjeta, QStringLiteral("5001"));
                     pulsa(consulta.Command1);
                     EXPECT_EQ(consulta.lblNombre->text(), QStringLiteral("Nombre: Bar Cliente Habitual"));
                     EXPECT_FALSE(consulta.cmdAceptar->isVisible());
                     pulsa(consulta.cmdCancelar);
                 });
                 pulsa(opciones.Command25);
                 EXPECT_TRUE(opciones.isVisible());
                 pulsa(opciones.cmdCancelar);
             });
             pulsa(ventas().CmdOpciones);
         }},
        {"en la barra, una tapa pagada con los puntos de la tarjeta de un cliente",
         [&] {
             const QString barra = app->state<AjustesCaja>().MesaDefecto;
             eligeEnPlano(barra);
             ASSERT_TRUE(lineasGuardadas(barra).isEmpty());
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             c.execute(QStringLiteral("UPDATE MaestroArticulos SET Puntos = 2 WHERE Codigo = '0303'"));
             c.execute(QStringLiteral("UPDATE Clientes SET Puntos = 100 WHERE CodInterno = '1001'"));
             // A till with points cards and vouchers in use.
             auto &aj = app->state<AjustesCaja>();
             aj.TarjetaPuntos = true;
             app->state<ParametrosCobro>().UsoBonos = true;
             auto &v = ventas();
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("0303"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             ASSERT_EQ(lineasGuardadas(barra), QStringList{QStringLiteral("0303x1")});
             long long necesarios = 0;
             espera(QStringLiteral("FrmModificarLinea"), [&](QDialog &d) {
                 espera(QStringLiteral("FrmBuscacodigoPuntos"), [&](QDialog &p) {
                     auto &puntos = static_cast<FrmBuscacodigoPuntos &>(p);
                     necesarios = puntos.PuntosNecesarios;
                     QTest::keyClicks(puntos.Text1, QStringLiteral("5001"));
                     pulsa(puntos.Boton1);
                     EXPECT_EQ(puntos.Label1->text(), QStringLiteral("Puntos disponibles 100"));
                     ASSERT_TRUE(puntos.SonicClickUltra1->isVisible());
                     pulsa(puntos.SonicClickUltra1);
                 });
                 pulsa(static_cast<FrmModificarLinea &>(d).botonmodifica[13]);
             });
             QTest::mouseClick(v.Prueba->viewport(), Qt::LeftButton, {}, v.Prueba->visualItemRect(v.Prueba->item(1, 1)).center());
             aj.TarjetaPuntos = false;
             app->state<ParametrosCobro>().UsoBonos = false;
             EXPECT_GT(necesarios, 0);
             EXPECT_DOUBLE_EQ(c.query(QStringLiteral("SELECT Puntos FROM Clientes WHERE CodInterno = '1001'")).number(QStringLiteral("Puntos")),
                              100.0 - double(necesarios));
             db::Recordset rs = DameLineasMesa(*app, barra);
             ASSERT_EQ(rs.recordCount(), 1);
             EXPECT_TRUE(rs.text(QStringLiteral("Descripcion")).startsWith(QStringLiteral(".BONO. ")));
             EXPECT_EQ(rs.number(QStringLiteral("Precio")), 0);
             // The free tapa leaves with a paid one: the bar is empty again.
             pulsa(v.panelArticulos->BtArticulo[0]);
             pulsa(v.FpContado);
             EXPECT_TRUE(lineasGuardadas(barra).isEmpty());
         }},
        {"en la mesa 11, un ticket cobrado bajo un modificador de impresión nuevo, elegido en el cobro",
         [&] {
             eligeEnPlano(QStringLiteral("11"));
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 espera(QStringLiteral("FrmCambioImpresion"), [&](QDialog &m) {
                     auto &picker = static_cast<FrmCambioImpresion &>(m);
                     espera(QStringLiteral("FrmNuevoCliente"), [](QDialog &p) {
                         auto *campo = p.findChild<QLineEdit *>(QStringLiteral("txtTexto"));
                         ASSERT_TRUE(campo);
                         campo->setText(QStringLiteral("Consumición"));
                         p.accept();
                     });
                     pulsa(picker.Command2);
                     int fila = 0;
                     for (int i = 1; i < picker.Imprimir->rowCount(); ++i)
                         if (picker.Imprimir->item(i, 1)->text() == u"Consumición")
                             fila = i;
                     ASSERT_GT(fila, 0);
                     espera(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &k) {
                         app->state<EstadoDialogos>().ValorDevuelto = QStringLiteral("2");
                         k.done(QDialog::Accepted);
                     });
                     picker.EligeModificador(fila);
                 });
                 pulsa(cobrar.CmdModifica);
                 pulsa(cobrar.CmdCobrar);
             });
             pulsa(ventas().CmdF12);
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             const db::Recordset doc = c.query(QStringLiteral("SELECT CodImpresion, NumImpresion FROM VentasSinZeta WHERE Mesa = '11' "
                                                              "ORDER BY Fecha DESC, Hora DESC, Documento DESC"));
             ASSERT_FALSE(doc.isEmpty());
             EXPECT_EQ(doc.text(QStringLiteral("CodImpresion")), QStringLiteral("Consumición"));
             EXPECT_EQ(doc.text(QStringLiteral("NumImpresion")), QStringLiteral("2"));
             EXPECT_TRUE(lineasGuardadas(QStringLiteral("11")).isEmpty());
         }},
        {"en la mesa 13, la comanda reenviada entera a la cocina desde la tecla de opciones",
         [&] {
             auto &v = ventas();
             const QString trece = QStringLiteral("13");
             const QString dispositivo = carpeta.filePath(QStringLiteral("reenvio.prn"));
             ASSERT_TRUE(QFile(dispositivo).open(QIODevice::WriteOnly | QIODevice::Truncate));
             app->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                                QStringLiteral("LPT1"), dispositivo);
             app->state<DataEnvironment>().Connection2().execute(
                 QStringLiteral("UPDATE ImpresorasCocina SET Impresora = 'LPT1' WHERE Codigo = 'COCINA'"));
             CargaImpresorasRemotas(*app);
             eligeEnPlano(trece);
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("0303"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             ASSERT_EQ(lineasGuardadas(trece), QStringList{QStringLiteral("0303x1")});
             bool enviado = false;
             if (PreguntaParaLlevar(*app))
                 dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command2")));
             dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
                 enviado = true;
                 d.accept();
             });
             pulsa(v.CmdCocina);
             EXPECT_TRUE(QTest::qWaitFor([&] { return enviado; }, 5000));
             ASSERT_TRUE(QFile(dispositivo).open(QIODevice::WriteOnly | QIODevice::Truncate));
             // The options key's resend: the table's lines go again, headed as a resend.
             enviado = false;
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).Command2); });
             esperaMensaje(QStringLiteral("¿Desea Reenviar los productos a su lugar de preparación?"));
             if (PreguntaParaLlevar(*app))
                 dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command2")));
             dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
                 enviado = true;
                 d.accept();
             });
             pulsa(v.CmdOpciones);
             EXPECT_TRUE(QTest::qWaitFor([&] { return enviado; }, 5000));
             QFile impreso(dispositivo);
             ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
             const QByteArray slip = impreso.readAll();
             EXPECT_TRUE(slip.contains("REENVIO para COCINA")) << slip.toStdString();
             EXPECT_TRUE(slip.contains("1  BRAVAS")) << slip.toStdString();
             for (const bool enviada : DameCocinaLineasMesa(*app, trece))
                 EXPECT_TRUE(enviada);
             EXPECT_FALSE(app->state<EstadoPantallaVentas>().ReenvioCocina);
         }},
        {"en una tienda, la copia del último documento como ticket regalo, sin precios",
         [&] {
             app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
             auto &pv = app->state<ParametrosPantallaVentas>();
             const bool tienda = pv.EsTienda;
             pv.EsTienda = true;
             const QString ultimo = app->state<EstadoCierreVenta>().CodigoDocumento;
             ASSERT_FALSE(ultimo.isEmpty());
             const QStringList antes = documentos();
             const qsizetype impresoAntes = ticketImpreso().size();
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).CmdRepetir); });
             espera(QStringLiteral("FrmTipo"), [&](QDialog &d) {
                 auto &tipo = static_cast<FrmTipo &>(d);
                 pulsa(tipo.CmdPuerto);
                 pulsa(tipo.SonicClickUltra1);
                 pulsa(tipo.Command1);
             });
             pulsa(ventas().CmdOpciones);
             pv.EsTienda = tienda;
             EXPECT_EQ(documentos(), antes);
             const QByteArray copia = ticketImpreso().mid(impresoAntes);
             EXPECT_TRUE(copia.contains("Ticket Regalo")) << copia.toStdString();
             EXPECT_FALSE(copia.contains("TOTAL")) << copia.toStdString();
             const db::Recordset rs = app->state<DataEnvironment>().Connection1().session().query(
                 QStringLiteral("SELECT CodImpresion FROM VentasSinZeta WHERE Documento = ?"), {ultimo});
             EXPECT_NE(rs.text(QStringLiteral("CodImpresion")), QStringLiteral("Ticket Regalo"));
         }},
        {"un pedido a domicilio con la tecla de pedidos de clientes: su cliente confirmado y su repartidor",
         [&] {
             auto &v = ventas();
             auto &venta = app->state<EstadoVenta>();
             const QString pedidos = app->state<AjustesCaja>().PedidosMesa;
             operadorPrevio = venta.CodigoOperadorActual;
             nombrePrevio = venta.NombreOperadorActual;
             app->state<ParametrosCocina>().ModoPedidos = true;
             auto &pantallaLocal = app->state<AjustesPantallaVentas>();
             const bool grafico = pantallaLocal.OperadorGrafico;
             pantallaLocal.OperadorGrafico = true;
             v.FpPedidos->show();
             espera(QStringLiteral("FrmClientes2"), [](QDialog &d) {
                 auto &picker = static_cast<FrmClientes2 &>(d);
                 picker.Buscar(QStringLiteral("Habitual"));
                 ASSERT_EQ(picker.Clientes().size(), 1);
                 picker.EligeCliente(0);
             });
             espera(QStringLiteral("FrmMensajeClienteSeleccionado"), [this](QDialog &d) {
                 auto &dlg = static_cast<FrmMensajeClienteSeleccionado &>(d);
                 EXPECT_EQ(dlg.LblMensaje->text(), QStringLiteral("¿Es correcto el Cliente ?"));
                 EXPECT_EQ(dlg.lblCliente[0]->text(), QStringLiteral("Bar Cliente Habitual"));
                 EXPECT_EQ(dlg.lblCliente[1]->text(), QStringLiteral("Calle Mayor 1"));
                 EXPECT_EQ(dlg.lblCliente[3]->text(), QStringLiteral("5"));
                 dlg.Command1->click();
             });
             // The driver PEDRO clocks in with his card from the picker,
             // which then offers only him.
             espera(QStringLiteral("FrmCamareroGrafico"), [this](QDialog &d) {
                 auto &picker = static_cast<FrmCamareroGrafico &>(d);
                 espera(QStringLiteral("FrmControlPresencia"), [](QDialog &p) {
                     auto &presencia = static_cast<FrmControlPresencia &>(p);
                     for (const QChar c : QStringLiteral("1004"))
                         presencia.Numeros[size_t(c.digitValue())]->click();
                     presencia.Aceptarr[0]->click();
                     EXPECT_EQ(presencia.LblNombre->text(), QStringLiteral("PEDRO"));
                     EXPECT_EQ(presencia.Label2->text(), QStringLiteral("ENTRADA"));
                     presencia.Command1->click();
                 });
                 picker.Command3->click();
                 ASSERT_EQ(picker.Lista->count(), 1);
                 EXPECT_EQ(picker.Lista->item(0)->text(), QStringLiteral("PEDRO"));
                 picker.seleccionaOperador(QStringLiteral("4"));
                 picker.Aceptar->click();
             });
             pulsa(v.FpPedidos);
             EXPECT_EQ(venta.MesaActual, pedidos);
             EXPECT_EQ(venta.ClienteActual, QStringLiteral("1001"));
             EXPECT_EQ(venta.CodigoOperadorActual, QStringLiteral("4"));
             EXPECT_EQ(v.Label2->text(), QStringLiteral("PEDRO"));
             EXPECT_FALSE(app->state<EstadoPedidoCliente>().SoloRepartidores);
             db::Recordset rs = app->state<DataEnvironment>().Connection1().execute(
                 QStringLiteral("SELECT Cliente, Descuento, NPedido, Operador FROM DefMesas WHERE nMesa = ?"), {pedidos});
             rs.moveFirst();
             EXPECT_EQ(rs.text(QStringLiteral("Cliente")), QStringLiteral("1001"));
             EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Descuento")), 5);
             EXPECT_GE(rs.integer(QStringLiteral("NPedido")), 1);
             EXPECT_EQ(rs.text(QStringLiteral("Operador")), QStringLiteral("4"));
             pantallaLocal.OperadorGrafico = grafico;
         }},
        {"el pedido a domicilio a la cocina y aparcado; su hora de envío cambiada en la lista de pedidos",
         [&] {
             auto &v = ventas();
             auto &venta = app->state<EstadoVenta>();
             const QString pedidos = app->state<AjustesCaja>().PedidosMesa;
             ASSERT_EQ(venta.MesaActual, pedidos);
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("0303"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
                 EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Pedido Para LLEVAR?"));
                 ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
             });
             bool avisado = false;
             dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
                 avisado = true;
                 d.accept();
             });
             pulsa(v.CmdCocina);
             EXPECT_TRUE(QTest::qWaitFor([&] { return avisado; }, 5000));
             const auto aparcado = [this] {
                 return app->state<DataEnvironment>().Connection1().session().query(
                     QStringLiteral("SELECT Aparcado, Operador, Prepago FROM AparcadosPedidos WHERE Clientes = '1001'"));
             };
             const db::Recordset antes = aparcado();
             ASSERT_EQ(antes.recordCount(), 1);
             const int numero = int(antes.integer(QStringLiteral("Aparcado")));
             EXPECT_EQ(antes.text(QStringLiteral("Operador")), QStringLiteral("4"));
             v.Command3->show();
             v.Timer5_Timer();
             espera(QStringLiteral("FrmAparcadosPedidos"), [&](QDialog &d) {
                 auto &lista = static_cast<FrmAparcadosPedidos &>(d);
                 lista.SeleccionaPedido(numero);
                 esperaMensaje(QStringLiteral("¿ Quiere modificar la hora de envio del pedido ") + QString::number(numero)
                               + QStringLiteral(" ?"));
                 for (const char *parte : {"21", "30"})
                     dialogos->expect(QStringLiteral("FrmCambiaCantidad"), [this, parte](QDialog &k) {
                         app->state<EstadoDialogos>().ValorDevuelto = QString::fromLatin1(parte);
                         k.done(QDialog::Accepted);
                     });
                 lista.SonicClickUltra1->click();
                 lista.Command1->click();
             });
             pulsa(v.Command3);
             EXPECT_EQ(aparcado().text(QStringLiteral("Prepago")).trimmed(), QStringLiteral("21:30"));
             // The till goes on at the bar with its operator.
             app->state<ParametrosCocina>().ModoPedidos = false;
             if (venta.MesaActual != app->state<AjustesCaja>().MesaDefecto)
                 eligeEnPlano(app->state<AjustesCaja>().MesaDefecto);
             venta.CodigoOperadorActual = operadorPrevio;
             venta.NombreOperadorActual = nombrePrevio;
             v.Label2->setText(nombrePrevio);
         }},
        {"en la mesa 12, una recarga de la tarjeta de empresa vendida y abonada en su saldo",
         [&] {
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             const auto saldo = [&] {
                 return ACentimos(c.query(QStringLiteral("SELECT SaldoActual FROM Clientes WHERE CodInterno = '1002'"))
                                      .number(QStringLiteral("SaldoActual")));
             };
             c.execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, "
                                      "PVP2, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion) "
                                      "VALUES ('9901', '05', 'Recarga 25', 'RECARGA 25', 25, 25, 21, 'E', ?, '0')"),
                       {true});
             RecargaArticulos(*app);
             const Centimos antes = saldo();
             const QString mesaRecarga = QStringLiteral("12");
             eligeEnPlano(mesaRecarga);
             auto &v = ventas();
             esperaMensaje(QStringLiteral("Para realizar la recarga, cierre la cuenta y introduzca la tarjeta"));
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("9901"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) { pulsa(static_cast<FrmCobrar &>(d).CmdCobrar); });
             espera(QStringLiteral("frmRecargaTEmpresa2"), [&](QDialog &d) {
                 auto &r = static_cast<frmRecargaTEmpresa2 &>(d);
                 r.txtCodigoTarjeta->setText(QStringLiteral("5002"));
                 pulsa(r.Command1);
                 EXPECT_EQ(r.LblNombre->text(), QStringLiteral("Nombre: Eventos Norte S.L."));
                 esperaMensaje(QStringLiteral("Se procede a recargar el saldo en 25€ ¿Esta todo correcto? "));
                 pulsa(r.CmdAceptar);
             });
             pulsa(v.CmdF12);
             EXPECT_EQ(saldo(), antes + 2500);
             EXPECT_TRUE(lineasGuardadas(mesaRecarga).isEmpty());
         }},
        {"en la mesa 12, una caña pagada con el bono de cañas del cliente desde el editor de la línea",
         [&] {
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             app->state<ParametrosCobro>().UsoBonos = true;
             c.execute(QStringLiteral("INSERT INTO Bonos (CodigoTarjeta, Nombre, ArticuloBono, CodArticuloBono, BonoFamilia, "
                                      "CodigoCliente, NombreCliente, FechaExpedicion, Numero, MaxBono, Observaciones) "
                                      "VALUES ('B12', '10 cañas', 'Caña', '0101', ?, '1001', 'Bar Cliente Habitual', ?, 8, 10, '1')"),
                       {false, QDate::currentDate()});
             const QString mesaBono = QStringLiteral("12");
             eligeEnPlano(mesaBono);
             auto &v = ventas();
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("0101"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             espera(QStringLiteral("FrmModificarLinea"), [&](QDialog &d) {
                 dialogos->expect(QStringLiteral("FrmBuscaCodigoBono"), [&](QDialog &b) {
                     auto &bono = static_cast<FrmBuscaCodigoBono &>(b);
                     bono.Text1->setText(QStringLiteral("B12"));
                     EXPECT_EQ(bono.Label1->text(), QStringLiteral("2"));
                     EXPECT_EQ(bono.Label11->text(), QStringLiteral("Bar Cliente Habitual"));
                     EXPECT_TRUE(bono.SonicClickUltra1->isVisibleTo(&bono));
                     pulsa(bono.SonicClickUltra1);
                 });
                 static_cast<FrmModificarLinea &>(d).botonmodifica[9]->click();
             });
             const QRect celda = v.Prueba->visualItemRect(v.Prueba->item(1, 1));
             QTest::mouseClick(v.Prueba->viewport(), Qt::LeftButton, {}, celda.center());
             db::Recordset rs = DameLineasMesa(*app, mesaBono);
             ASSERT_EQ(rs.recordCount(), 1);
             EXPECT_EQ(rs.text(QStringLiteral("Descripcion")), QStringLiteral(".BONO. Caña"));
             EXPECT_EQ(rs.number(QStringLiteral("Precio")), 0);
             EXPECT_EQ(c.query(QStringLiteral("SELECT Numero FROM Bonos WHERE CodigoTarjeta = 'B12'")).number(QStringLiteral("Numero")), 9);
             // The line paid by the voucher closes the table at no charge.
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) { pulsa(static_cast<FrmCobrar &>(d).CmdCobrar); });
             pulsa(v.CmdF12);
             EXPECT_TRUE(lineasGuardadas(mesaBono).isEmpty());
             app->state<ParametrosCobro>().UsoBonos = false;
         }},
        {"con el plano gráfico apagado, la lista de mesas: la Terraza en filas de diez, un toque abre la 16 y otro vuelve a la 5",
         [&] {
             const QString terraza = QStringLiteral("16");
             auto &pantalla = app->state<ParametrosPantallaVentas>();
             const bool grafico = pantalla.PlaningGrafico;
             pantalla.PlaningGrafico = false;
             const auto toca = [&](QTableWidget *rejilla, const QString &texto) {
                 const auto celdas = rejilla->findItems(texto, Qt::MatchExactly);
                 ASSERT_EQ(celdas.size(), 1) << texto.toStdString();
                 QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {},
                                   rejilla->visualItemRect(celdas.first()).center());
             };
             const auto celdaDe = [](FrmPlaning &lista, const QString &n) -> QTableWidgetItem * {
                 for (int f = 0; f < lista.Mesas->rowCount(); ++f)
                     for (int col = 0; col < lista.Mesas->columnCount(); ++col)
                         if (lista.ClaveCelda(f, col) == n)
                             return lista.Mesas->item(f, col);
                 return nullptr;
             };
             espera(QStringLiteral("FrmPlaning"), [&](QDialog &d) {
                 auto &lista = static_cast<FrmPlaning &>(d);
                 EXPECT_EQ(lista.Mesas->columnCount(), 10);
                 toca(lista.LugarServicio, QStringLiteral("Terraza"));
                 QTableWidgetItem *celda = celdaDe(lista, terraza);
                 ASSERT_NE(celda, nullptr);
                 EXPECT_EQ(celda->background().color(), QColor(0, 192, 0));
                 QTest::mouseClick(lista.Mesas->viewport(), Qt::LeftButton, {},
                                   lista.Mesas->visualItemRect(celda).center());
             });
             pulsa(ventas().CmdPlaning);
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, terraza);
             // The list opens on the Terrace again: the place chosen is kept.
             espera(QStringLiteral("FrmPlaning"), [&](QDialog &d) {
                 auto &lista = static_cast<FrmPlaning &>(d);
                 EXPECT_NE(lista.LugarSeleccionado, QStringLiteral("X"));
                 EXPECT_NE(celdaDe(lista, terraza), nullptr);
                 QTableWidgetItem *celda = nullptr;
                 toca(lista.LugarServicio, QStringLiteral("Salón"));
                 celda = celdaDe(lista, mesa);
                 ASSERT_NE(celda, nullptr);
                 QTest::mouseClick(lista.Mesas->viewport(), Qt::LeftButton, {},
                                   lista.Mesas->visualItemRect(celda).center());
             });
             pulsa(ventas().CmdPlaning);
             pantalla.PlaningGrafico = grafico;
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, mesa);
             EXPECT_FALSE(mesaAbierta(terraza));  // left empty, it closes
         }},
        {"en el plano gráfico, la Terraza dibujada por formas y la 5 elegida en la rejilla de todas las mesas",
         [&] {
             auto &pantalla = app->state<ParametrosPantallaVentas>();
             const bool grafico = pantalla.PlaningGrafico;
             pantalla.PlaningGrafico = true;
             espera(QStringLiteral("frmPlanoGrafico"), [&](QDialog &d) {
                 auto &plano = static_cast<frmPlanoGrafico &>(d);
                 const auto entra = [&](const QString &nombre) {
                     const auto lugares = plano.LugarServicio->findItems(nombre, Qt::MatchStartsWith);
                     ASSERT_FALSE(lugares.isEmpty()) << nombre.toStdString();
                     QTest::mouseClick(plano.LugarServicio->viewport(), Qt::LeftButton, {},
                                       plano.LugarServicio->visualItemRect(lugares.first()).center());
                 };
                 entra(QStringLiteral("Terraza"));
                 for (const QString &n : {QStringLiteral("16"), QStringLiteral("17")}) {
                     QLabel *dibujo = plano.dibujo(n);
                     ASSERT_NE(dibujo, nullptr);
                     EXPECT_FALSE(dibujo->pixmap().isNull());
                     EXPECT_EQ(dibujo->geometry(), plano.pieza(n)->geometry());
                 }
                 entra(QStringLiteral("Todas"));
                 ASSERT_TRUE(plano.Mesas->isVisible());
                 int fila = -1, columna = -1;
                 for (int f = 0; f < plano.Mesas->rowCount(); ++f)
                     for (int col = 0; col < 10; ++col)
                         if (plano.ClaveCelda(f, col) == mesa)
                             fila = f, columna = col;
                 ASSERT_GE(fila, 0);
                 plano.Mesas->scrollToItem(plano.Mesas->item(fila, columna));
                 QTest::mouseClick(plano.Mesas->viewport(), Qt::LeftButton, {},
                                   plano.Mesas->visualItemRect(plano.Mesas->item(fila, columna)).center());
             });
             pulsa(ventas().CmdPlaning);
             pantalla.PlaningGrafico = grafico;
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, mesa);
         }},
        {"la política de privacidad preparada y grabada desde el selector de clientes del cobro en la barra",
         [&] {
             const QString barra = app->state<AjustesCaja>().MesaDefecto;
             eligeEnPlano(barra);
             pulsa(ventas().FpbTotal);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 dialogos->expect(QStringLiteral("FrmClientes2"), [&](QDialog &c) {
                     auto &selector = static_cast<FrmClientes2 &>(c);
                     dialogos->expect(QStringLiteral("FrmConsentimiento"), [&](QDialog &f) {
                         auto &consentimiento = static_cast<FrmConsentimiento &>(f);
                         QTest::keyClicks(consentimiento.Text1, QStringLiteral("Bar Demo"));
                         QTest::keyClicks(consentimiento.Text2, QStringLiteral("B48000000"));
                         pulsa(consentimiento.SonicClickUltra1);
                         EXPECT_EQ(consentimiento.List1->count(), 15);
                         dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &m) {
                             EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Documento grabado"));
                             m.accept();
                         });
                         pulsa(consentimiento.SonicClickUltra3);
                         pulsa(consentimiento.Command1);
                     });
                     pulsa(selector.SonicClickUltra1);
                     // Left without choosing: the sale keeps no customer.
                     dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
                         EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Desea borrar la asignación  del cliente?"));
                         ScriptedDialogs::clickButton(QStringLiteral("Command2"))(m);
                     });
                     pulsa(selector.cmdSalir);
                 });
                 pulsa(cobrar.CmdClientes);
                 pulsa(cobrar.CmdCobrar);
             });
             pulsa(ventas().CmdF12);
             EXPECT_TRUE(lineasGuardadas(barra).isEmpty());
             QFile documento(app->folder().file(QStringLiteral("consentiemiento.txt")));
             ASSERT_TRUE(documento.open(QIODevice::ReadOnly));
             EXPECT_TRUE(documento.readAll().contains("Responsable: Identidad:Bar Demo - CIF:B48000000"));
         }},
        {"el control de pagos busca un cliente por su nombre y recorre la lista con las flechas",
         [&] {
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).Command12); });
             espera(QStringLiteral("FrmControlClientes"), [&](QDialog &d) {
                 auto &cuentas = static_cast<FrmControlClientes &>(d);
                 const int todos = cuentas.Clientes->rowCount();
                 ASSERT_GT(todos, 1);
                 const auto busca = [&](const QString &texto) {
                     dialogos->expect(QStringLiteral("FrmNuevoCliente"), [this, texto](QDialog &p) {
                         auto &prompt = static_cast<FrmNuevoCliente &>(p);
                         QTest::keyClicks(prompt.txtTexto, texto);
                         pulsa(prompt.FpGrabar);
                     });
                     pulsa(cuentas.Command3);
                 };
                 busca(QStringLiteral("Eventos"));
                 ASSERT_EQ(cuentas.Clientes->rowCount(), 1);
                 EXPECT_EQ(cuentas.ClienteCodigo, QStringLiteral("1002"));
                 busca(QString());
                 ASSERT_EQ(cuentas.Clientes->rowCount(), todos);
                 EXPECT_EQ(cuentas.Clientes->currentRow(), 0);
                 pulsa(cuentas.cmdabajo);
                 EXPECT_EQ(cuentas.Clientes->currentRow(), 1);
                 EXPECT_EQ(cuentas.ClienteCodigo, cuentas.Clientes->item(1, 8)->text());
                 pulsa(cuentas.cmdArriba);
                 EXPECT_EQ(cuentas.Clientes->currentRow(), 0);
                 pulsa(cuentas.Command1);
             });
             pulsa(ventas().CmdOpciones);
         }},
        {"en la mesa 12, un bono de cañas vendido crea su tarjeta con el artículo buscado",
         [&] {
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             c.execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, "
                                      "IVAarticulo, TipoArticulo, Vendible, LugarPreparacion) "
                                      "VALUES ('9902', '05', 'Bono 5 cañas', 'BONO 5 CAÑAS', 9, 21, 'B', ?, '0')"),
                       {true});
             RecargaArticulos(*app);
             const QString mesaBono = QStringLiteral("12");
             eligeEnPlano(mesaBono);
             auto &v = ventas();
             esperaMensaje(QStringLiteral("¿Desea crear la tarjeta Bono?"));
             espera(QStringLiteral("FrmCreaBono"), [&](QDialog &d) {
                 auto &f = static_cast<FrmCreaBono &>(d);
                 EXPECT_EQ(f.TxtCodigo[1]->text(), QStringLiteral("Bono 5 cañas"));
                 f.TxtCodigo[0]->setText(QStringLiteral("CB12"));
                 espera(QStringLiteral("FrmBuscar"), [&](QDialog &b) {
                     auto &buscar = static_cast<FrmBuscar &>(b);
                     buscar.TxtBuscar->setText(QStringLiteral("0101"));
                     buscar.Busca();
                     buscar.seleccionaArticulo(QStringLiteral("0101"));
                     buscar.accept();
                 });
                 pulsa(f.Command2);
                 f.TxtCodigo[2]->setText(QStringLiteral("5"));
                 dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &m) {
                     EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Datos grabados correctamente"));
                     m.accept();
                 });
                 pulsa(f.Command1);
             });
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("9902"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             db::Recordset b = c.query(QStringLiteral("SELECT CodArticuloBono, MaxBono, Numero FROM Bonos WHERE CodigoTarjeta = 'CB12'"));
             ASSERT_EQ(b.recordCount(), 1);
             EXPECT_EQ(b.text(QStringLiteral("CodArticuloBono")), QStringLiteral("0101"));
             EXPECT_EQ(b.number(QStringLiteral("MaxBono")), 5);
             EXPECT_EQ(b.number(QStringLiteral("Numero")), 0);
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) { pulsa(static_cast<FrmCobrar &>(d).CmdCobrar); });
             pulsa(v.CmdF12);
             EXPECT_TRUE(lineasGuardadas(mesaBono).isEmpty());
         }},
        {"lo que debe un documento a crédito, fraccionado en dos apuntes mensuales",
         [&] {
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             const QString deuda = QStringLiteral("TZ0000000000090");
             c.execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Numero, Tipo, Importe, Base, IVA, Devido, Fecha, Cliente, "
                                      "Serie, Caja, Z, FormaPago) VALUES (?, '90', 'T', 20, 18.18, 1.82, 20, ?, '1001', 'Z', '1', 0, 'CRE')"),
                       {deuda, QDate::currentDate()});
             espera(QStringLiteral("FrmCobroDebidos"), [&](QDialog &d) {
                 auto &cobro = static_cast<FrmCobroDebidos &>(d);
                 cobro.Check1->setChecked(true);
                 espera(QStringLiteral("FrmAñadePagoInfreso"), [&](QDialog &p) {
                     auto &plan = static_cast<FrmAnadePagoInfreso &>(p);
                     // The scheme option is touched on its mark.
                     QTest::mouseClick(plan.ChPagos[0], Qt::LeftButton, {}, QPoint(8, plan.ChPagos[0]->height() / 2));
                     ASSERT_EQ(plan.MSHFlexGrid1->rowCount(), 2);
                     for (int fila = 0; fila < 2; ++fila) {
                         espera(QStringLiteral("FrmModificaPago"), [&](QDialog &e) {
                             auto &editor = static_cast<FrmModificaPago &>(e);
                             editor.Text5->setText(QStringLiteral("10"));
                             pulsa(editor.CmdCobrar);
                         });
                         plan.EditaApunte(fila, false);
                     }
                     esperaMensaje(QStringLiteral("Se han grabado 2 apuntes"));
                     pulsa(plan.CmdCobrar);
                 });
                 pulsa(cobro.CmdCobrar);
             });
             app->state<AccionesPantallaVentas>().AbreCobroDebidos(*app, deuda);
             EXPECT_EQ(c.query(QStringLiteral("SELECT Devido FROM VentasSinZeta WHERE Documento = ?"), {deuda}).number(QStringLiteral("Devido")), 20);
             const db::Recordset plan =
                 c.query(QStringLiteral("SELECT Importe FROM PrevisionDePagos WHERE NAlbaran = ? AND EsIngreso = 1 AND Facturado = 0"), {deuda});
             EXPECT_EQ(plan.recordCount(), 2);
         }},
        {"la tecla de pedidos reparte la siguiente caña entre los operadores elegidos en la mesa 19",
         [&] {
             auto &v = ventas();
             auto &venta = app->state<EstadoVenta>();
             eligeEnPlano(QStringLiteral("19"));
             ASSERT_EQ(venta.MesaActual, QStringLiteral("19"));
             app->state<ParametrosPantallaVentas>().UsaMultiOperador = true;
             v.FpPedidos->show();
             espera(QStringLiteral("FrmCamareroGraficoMulti"), [this](QDialog &d) {
                 auto &picker = static_cast<FrmCamareroGraficoMulti &>(d);
                 ASSERT_TRUE(picker.nombres[0]->isVisibleTo(&picker));
                 EXPECT_EQ(picker.nombres[0]->text(), QStringLiteral("PEDRO"));
                 pulsa(picker.nombres[0]);
                 pulsa(picker.Command3);
             });
             pulsa(v.FpPedidos);
             const QString operador = venta.CodigoOperadorActual;
             auto &panel = *v.panelArticulos;
             const ArticuloBoton boton = panel.catalogo().entrada(0);
             pulsa(panel.BtArticulo[0]);
             ASSERT_EQ(venta.LineasTicket.size(), 2);
             EXPECT_EQ(venta.LineasTicket.at(1).Codigo, boton.Codigo);
             EXPECT_EQ(venta.LineasTicket.at(1).Operador, QStringLiteral("4"));
             EXPECT_EQ(venta.CodigoOperadorActual, operador);
             app->state<ParametrosPantallaVentas>().UsaMultiOperador = false;
             v.FpPedidos->hide();
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) { pulsa(static_cast<FrmCobrar &>(d).CmdCobrar); });
             pulsa(v.CmdF12);
             EXPECT_TRUE(lineasGuardadas(QStringLiteral("19")).isEmpty());
             eligeEnPlano(app->state<AjustesCaja>().MesaDefecto);
         }},
        {"el aviso de pagos por QR parpadea, muestra el pago y se apaga al salir",
         [&] {
             auto &v = ventas();
             kAlgoZapper.guarda(*app, QStringLiteral("SI"));
             app->state<DataEnvironment>().Connection1().session().execute(
                 QStringLiteral("INSERT INTO Zapper (Z, Tratado, MerchantOrderId, TableName, CustomerFullName, WaiterName, "
                                "PaymentDate, InvoicedAmount, PaidAmount) VALUES (0, 0, 'TA0000000000077', 'Mesa 19', "
                                "'Eva Sanz', 'ANA', '05/03/2024 10:15:22', 12, 12)"));
             v.Timer5_Timer();
             espera(QStringLiteral("FrmAvisosZapper"), [this](QDialog &d) {
                 auto &avisos = static_cast<FrmAvisosZapper &>(d);
                 ASSERT_EQ(avisos.Traspaso->rowCount(), 1);
                 EXPECT_EQ(avisos.Traspaso->item(0, 0)->text(), QStringLiteral("TA77"));
                 pulsa(avisos.Command1);
             });
             pulsa(v.SonicClickUltra1);
             EXPECT_FALSE(v.SonicClickUltra1->isVisible());
             EXPECT_EQ(kAlgoZapper.lee(*app), QStringLiteral("NO"));
         }},
        {"la lista de pedidos marca el pedido aparcado tocándolo y lo muestra en pantalla",
         [&] {
             auto &v = ventas();
             app->state<ParametrosCocina>().ModoPedidos = true;
             v.Command3->show();
             v.Timer5_Timer();
             espera(QStringLiteral("FrmAparcadosPedidos"), [&](QDialog &d) {
                 auto &lista = static_cast<FrmAparcadosPedidos &>(d);
                 ASSERT_GE(lista.Aparcados->rowCount(), 1);
                 const QRect celda = lista.Aparcados->visualItemRect(lista.Aparcados->item(0, ColPedidos::Descripcion));
                 QTest::mouseClick(lista.Aparcados->viewport(), Qt::LeftButton, {}, celda.center());
                 EXPECT_EQ(lista.celda(0, ColPedidos::Marca), QStringLiteral("X"));
                 EXPECT_EQ(lista.Command1->text(), QStringLiteral("Cerrar Doc"));
                 espera(QStringLiteral("FrmImprimir"), [this](QDialog &p) {
                     EXPECT_TRUE(app->state<PeticionImprimir>().LineasListado.join(u'\n').contains(QStringLiteral("PEDIDO n")));
                     p.reject();
                 });
                 pulsa(lista.command4);
                 QTest::mouseClick(lista.Aparcados->viewport(), Qt::LeftButton, {}, celda.center());
                 EXPECT_EQ(lista.Command1->text(), QStringLiteral("Salir"));
                 pulsa(lista.Command1);
             });
             pulsa(v.Command3);
             app->state<ParametrosCocina>().ModoPedidos = false;
         }},
        {"las opciones abren el control de tablets y carta web, que muestra el QR de la red wifi",
         [&] {
             auto &v = ventas();
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 auto &opciones = static_cast<FrmOpciones &>(d);
                 espera(QStringLiteral("FrmTabletsWeb"), [&](QDialog &w) {
                     auto &tablets = static_cast<FrmTabletsWeb &>(w);
                     tablets.txtNombreRed->setText(QStringLiteral("Bar Demo"));
                     espera(QStringLiteral("FrmCodigoQr"), [&](QDialog &q) {
                         auto &qr = static_cast<FrmCodigoQr &>(q);
                         EXPECT_EQ(qr.Label6->text(), QStringLiteral("Datos wifi"));
                         EXPECT_TRUE(qr.Text1->text().contains(QStringLiteral(";S:Bar Demo;")));
                         EXPECT_FALSE(qr.Picture1->pixmap().isNull());
                         pulsa(qr.Command3);
                     });
                     pulsa(tablets.SonicClickUltra2);
                     pulsa(tablets.Command3);
                 });
                 pulsa(opciones.SonicClickUltra4);
                 pulsa(opciones.cmdCancelar);
             });
             pulsa(v.CmdOpciones);
         }},
        {"las teclas de clientes y de documentos emitidos abren su opción directamente y cierran el menú al acabar",
         [&] {
             auto &v = ventas();
             auto &venta = app->state<EstadoVenta>();
             const QString cliente = venta.ClienteActual;
             v.CmdClientes->show();
             v.CmdDocEmitidos->show();
             bool opciones = false;
             espera(QStringLiteral("frmopciones"), [&](QDialog &) { opciones = true; });
             espera(QStringLiteral("FrmAsociaAlbaranCliente"), [](QDialog &d) { d.reject(); });
             pulsa(v.CmdClientes);
             EXPECT_TRUE(opciones);
             // The options closed by the shortcut keep the sale's customer.
             EXPECT_EQ(venta.ClienteActual, cliente);
             opciones = false;
             espera(QStringLiteral("frmopciones"), [&](QDialog &) { opciones = true; });
             espera(QStringLiteral("FrmVerDocumentos"), [&](QDialog &d) {
                 auto &b = static_cast<FrmVerDocumentos &>(d);
                 pulsa(b.Command2);
             });
             pulsa(v.CmdDocEmitidos);
             EXPECT_TRUE(opciones);
             dialogos->verifyAllShown();
         }},
        {"en la mesa 15, la carta del menú del día sale por la impresora de tickets",
         [&] {
             eligeEnPlano(QStringLiteral("15"));
             const QString puerto = carpeta.filePath(QStringLiteral("puerto_ticket.prn"));
             QFile(puerto).open(QIODevice::WriteOnly | QIODevice::Truncate);
             app->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                                QStringLiteral("COM1"), puerto);
             app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).Command24); });
             espera(QStringLiteral("FrmConfiguraMenu"), [&](QDialog &d) {
                 auto &f = static_cast<FrmConfiguraMenu &>(d);
                 f.Cmbimpresoras->addItem(QStringLiteral("TICKET"));
                 f.Cmbimpresoras->setCurrentIndex(f.Cmbimpresoras->count() - 1);
                 const QString lugar = app->state<CatalogoMesas>().ListaMesas.at(15).Nombre;
                 esperaMensaje(QStringLiteral("¿Se desea imprimir el menu seleccionado para la zona de trabajo ") + lugar
                               + u'?');
                 dialogos->expect(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &k) {
                     EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿cuantos menus desea imprimir?"));
                     k.done(QDialog::Accepted);
                 });
                 pulsa(f.Command9);
                 pulsa(f.Command6);
             });
             pulsa(ventas().CmdOpciones);
             dialogos->verifyAllShown();
             QFile impreso(puerto);
             ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
             const QByteArray bytes = impreso.readAll();
             EXPECT_TRUE(bytes.contains("Articulo                       PVP")) << bytes.toStdString();
             EXPECT_TRUE(bytes.contains("* Primeros *")) << bytes.toStdString();
         }},
        {"el control de tablets imprime la hoja de QR de la mesa 16 por la impresora elegida",
         [&] {
             auto &sistema = app->state<ImpresorasSistema>();
             const ImpresorasSistema sistemaAntes = sistema;
             const QString pdf = carpeta.filePath(QStringLiteral("qr_mesa16.pdf"));
             QStringList trabajos;
             sistema.EstaInstalada = [](const QString &nombre) { return nombre == u"QRSALA"; };
             sistema.Instaladas = [] { return QStringList{QStringLiteral("Laser"), QStringLiteral("QRSALA")}; };
             sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
                 trabajos << nombre;
                 return salida.beginPdf(pdf, QStringLiteral("QR"));
             };
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 auto &opciones = static_cast<FrmOpciones &>(d);
                 espera(QStringLiteral("FrmTabletsWeb"), [&](QDialog &w) {
                     auto &tablets = static_cast<FrmTabletsWeb &>(w);
                     tablets.Text5->setText(QStringLiteral("192.0.2.16"));
                     tablets.Cmbimpresoras->setEditText(QStringLiteral("QRSALA"));
                     tablets.Combo2->setCurrentText(QStringLiteral("2"));
                     for (QCheckBox *marca : {tablets.Check4, tablets.Check5, tablets.Check6})
                         marca->setChecked(false);
                     espera(QStringLiteral("frmPlanoGrafico"), [&](QDialog &pl) {
                         test::TocaMesaEnPlano(static_cast<frmPlanoGrafico &>(pl), QStringLiteral("16"));
                     });
                     pulsa(tablets.SonicClickUltra9);
                     pulsa(tablets.Command3);
                 });
                 pulsa(opciones.SonicClickUltra4);
                 pulsa(opciones.cmdCancelar);
             });
             pulsa(ventas().CmdOpciones);
             dialogos->verifyAllShown();
             sistema = sistemaAntes;
             EXPECT_EQ(trabajos, QStringList{QStringLiteral("QRSALA")});
             const QString hoja = textoPdf(pdf);
             EXPECT_EQ(hoja.count(DameDescripcionMesa(*app, QStringLiteral("16"))), 2) << hoja.toStdString();
         }},
        {"el QR de la mesa 16 se lee de nuevo desde su fichero de imagen",
         [&] {
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 auto &opciones = static_cast<FrmOpciones &>(d);
                 espera(QStringLiteral("FrmTabletsWeb"), [&](QDialog &w) {
                     auto &tablets = static_cast<FrmTabletsWeb &>(w);
                     tablets.Text5->setText(QStringLiteral("192.0.2.16"));
                     espera(QStringLiteral("frmPlanoGrafico"), [&](QDialog &pl) {
                         test::TocaMesaEnPlano(static_cast<frmPlanoGrafico &>(pl), QStringLiteral("16"));
                     });
                     espera(QStringLiteral("FrmCodigoQr"), [&](QDialog &q) {
                         auto &qr = static_cast<FrmCodigoQr &>(q);
                         const QString enlace = qr.Text1->text();
                         EXPECT_TRUE(enlace.startsWith(QStringLiteral("http://192.0.2.16:82/?table="))) << enlace.toStdString();
                         const QString fichero = carpeta.filePath(QStringLiteral("qr_mesa16.png"));
                         ASSERT_TRUE(ImagenQr(enlace).save(fichero));
                         qr.TxtFile->setText(fichero);
                         esperaMensaje(enlace);
                         pulsa(qr.CmdFile);
                         pulsa(qr.CmdDecodificar);
                         EXPECT_EQ(qr.Text4->text(), enlace);
                         pulsa(qr.Command3);
                     });
                     pulsa(tablets.SonicClickUltra4);
                     pulsa(tablets.Command3);
                 });
                 pulsa(opciones.SonicClickUltra4);
                 pulsa(opciones.cmdCancelar);
             });
             pulsa(ventas().CmdOpciones);
             dialogos->verifyAllShown();
         }},
        {"en la mesa 9, la tarjeta del cliente leída en la caja de tarjetas del cobro le aplica su descuento",
         [&] {
             const QString mesa9 = QStringLiteral("9");
             eligeEnPlano(mesa9);
             auto &v = ventas();
             pulsa(v.panelArticulos->BtArticulo[0]);
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 const Centimos antes = cobrar.sesion().TotalCentimos();
                 QTest::keyClicks(cobrar.txtTarjeta, QStringLiteral("5001"));
                 QTest::keyClick(cobrar.txtTarjeta, Qt::Key_Return);
                 EXPECT_TRUE(cobrar.LblClientes->text().contains(QStringLiteral("Nombre: Bar Cliente Habitual")));
                 // 5 % off, rounded to the cent.
                 EXPECT_NEAR(double(cobrar.sesion().TotalCentimos()), antes * 0.95, 1);
                 EXPECT_TRUE(cobrar.txtTarjeta->text().isEmpty());
                 pulsa(cobrar.CmdCobrar);
             });
             pulsa(v.CmdF12);
             EXPECT_TRUE(lineasGuardadas(mesa9).isEmpty());
             const db::Recordset doc = app->state<DataEnvironment>().Connection1().session().query(
                 QStringLiteral("SELECT Cliente, Descuento FROM VentasSinZeta WHERE Mesa = ? ORDER BY Documento DESC"), {mesa9});
             ASSERT_FALSE(doc.isEmpty());
             EXPECT_EQ(doc.text(QStringLiteral("Cliente")), QStringLiteral("1001"));
             EXPECT_EQ(doc.number(QStringLiteral("Descuento")), 5);
         }},
        {"en la mesa 9, la tecla de tarjeta cobra la mesa entera por la pasarela sin la pantalla de cobro",
         [&] {
             const QString mesa9 = QStringLiteral("9");
             eligeEnPlano(mesa9);
             auto &v = ventas();
             pulsa(v.panelArticulos->BtArticulo[0]);
             const QStringList antes = documentos();
             test::PasarelaFalsa pasarela(test::respuestaPasarela('A', "APROBADA"));
             apuntaPasarela(pasarela);
             dialogos->expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
             v.SonicCobroTarjetas->show();
             pulsa(v.SonicCobroTarjetas);
             v.SonicCobroTarjetas->hide();
             EXPECT_EQ(pasarela.conexiones(), 1);
             QStringList nuevos = documentos();
             for (const QString &d : antes)
                 nuevos.removeOne(d);
             ASSERT_EQ(nuevos.size(), 1);
             EXPECT_TRUE(nuevos.first().endsWith(QStringLiteral(" 9 TAR 1"))) << nuevos.first().toStdString();
             EXPECT_TRUE(lineasGuardadas(mesa9).isEmpty());
         }},
        {"la tecla Reservas del plano gráfico reserva la mesa 3 elegida en el plano, que vuelve a abrirse con ella, y la reserva se cancela",
         [&] {
             const qint64 desplazado = test::HoraDeServicio(*app);
             const QString mesa = QStringLiteral("3");
             const QString lugar = app->state<CatalogoMesas>().ListaMesas.at(3).Lugar;
             auto &pantalla = app->state<ParametrosPantallaVentas>();
             const bool grafico = pantalla.PlaningGrafico;
             pantalla.PlaningGrafico = true;
             // The sales screen has the plan show its reservation panel.
             EXPECT_TRUE(app->state<EstadoPlanoGrafico>().ActivoREservasInicio);
             // Saved, the plan opens again and marks the table; the
             // reservation is cancelled from there.
             const auto reabierto = [&](QDialog &d) {
                 auto &plano = static_cast<frmPlanoGrafico &>(d);
                 plano.eligeLugar(lugar);
                 QLabel *marca = plano.etiqueta(QStringLiteral("LBlReserva"), mesa);
                 ASSERT_NE(marca, nullptr);
                 EXPECT_TRUE(marca->isVisible());
                 EXPECT_TRUE(marca->text().endsWith(QStringLiteral(" Familia Ruiz"))) << marca->text().toStdString();
                 espera(QStringLiteral("frmReserva"), [&](QDialog &r) {
                     auto &editor = static_cast<frmReserva &>(r);
                     // The book on the table's place: its reservation in its column.
                     const int lugarTira = int(editor.CodigosLugarServicio.indexOf(lugar));
                     ASSERT_GT(lugarTira, 0);
                     editor.LugarServicio_Click(lugarTira);
                     ASSERT_EQ(editor.MesasHorarios->columnCount(), 2);
                     int fila = 1;
                     while (fila < editor.MesasHorarios->rowCount() &&
                            (!editor.MesasHorarios->item(fila, 1) || editor.MesasHorarios->item(fila, 1)->text().isEmpty()))
                         ++fila;
                     ASSERT_LT(fila, editor.MesasHorarios->rowCount());
                     editor.MesasHorarios_Click(fila, 1);
                     EXPECT_EQ(editor.txtNombre->text(), QStringLiteral("Familia Ruiz"));
                     esperaMensaje(QStringLiteral("¿Desea cancelar la reserva?"));
                     espera(QStringLiteral("FrmNuevoCliente"), [](QDialog &p) {
                         static_cast<FrmNuevoCliente &>(p).txtTexto->setText(QStringLiteral("Llaman para anular"));
                         p.accept();
                     });
                     dialogos->expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
                     pulsa(editor.SonicClickUltra2);
                     EXPECT_EQ(editor.MesasHorarios->columnCount(), 1);
                     pulsa(editor.cmdSalir);
                 });
                 pulsa(plano.SonicClickUltra1);
                 // Changed, the reservation shows again on the plan, which is left.
                 espera(QStringLiteral("frmPlanoGrafico"), [](QDialog &p) { p.reject(); });
             };
             espera(QStringLiteral("frmPlanoGrafico"), [&](QDialog &d) {
                 auto &plano = static_cast<frmPlanoGrafico &>(d);
                 espera(QStringLiteral("frmReserva"), [&](QDialog &r) {
                     auto &editor = static_cast<frmReserva &>(r);
                     EXPECT_EQ(editor.ComboHoras->currentText(), plano.DTPicker1->time().toString(QStringLiteral("HH")));
                     pulsa(editor.btnNuevo);
                     // From the plan's very minute, so that the plan marks it.
                     editor.mskHoraInicio->setTime(plano.DTPicker1->time());
                     editor.txtNombre->setText(QStringLiteral("Familia Ruiz"));
                     editor.txtNumeroComensales->setText(QStringLiteral("6"));
                     // The table is chosen on a plan of its own.
                     espera(QStringLiteral("frmPlanoGrafico"), [&](QDialog &p) {
                         auto &eleccion = static_cast<frmPlanoGrafico &>(p);
                         EXPECT_TRUE(eleccion.voydeReservas);
                         eleccion.eligeLugar(lugar);
                         pulsa(eleccion.pieza(mesa));
                     });
                     pulsa(editor.btnBuscarMesa);
                     EXPECT_EQ(editor.txtMesa->text(), mesa);
                     dialogos->expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
                     pulsa(editor.btnGrabar);
                     EXPECT_FALSE(editor.frmDatos->isVisible());
                     pulsa(editor.cmdSalir);
                 });
                 pulsa(plano.SonicClickUltra1);
                 espera(QStringLiteral("frmPlanoGrafico"), reabierto);
             });
             pulsa(ventas().CmdPlaning);
             pantalla.PlaningGrafico = grafico;
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             db::Recordset rs = c.query(QStringLiteral("SELECT status, pax, observaciones_local FROM Reservas WHERE mesa = ? "
                                                       "AND nombre = 'Familia Ruiz'"),
                                        {mesa});
             ASSERT_EQ(rs.recordCount(), 1);
             EXPECT_EQ(rs.integer(QStringLiteral("status")), -2);
             EXPECT_EQ(rs.integer(QStringLiteral("pax")), 6);
             EXPECT_EQ(rs.text(QStringLiteral("observaciones_local")), QStringLiteral("Llaman para anular"));
             app->clock().advance(-desplazado);
         }},
        {"las ventas por familias de la X se ven en la vista previa paginada",
         [&] {
             espera(QStringLiteral("FrmMovCaja"), [](QDialog &d) { static_cast<FrmMovCaja &>(d).CmdX->click(); });
             espera(QStringLiteral("FrmClave"), [](QDialog &d) {
                 static_cast<FrmClave &>(d).txtCantidad->setText(QStringLiteral("1234"));
                 d.accept();
             });
             QStringList listado;
             QString pagina;
             espera(QStringLiteral("FrmX"), [&](QDialog &d) {
                 auto &x = static_cast<FrmX &>(d);
                 dialogos->expect(QStringLiteral("FrmImprimir"), [&](QDialog &v) {
                     listado = app->state<PeticionImprimir>().LineasListado;
                     pagina = static_cast<FrmImprimir &>(v).Label1->text();
                     v.accept();
                 });
                 pulsa(x.command4);
                 pulsa(x.Command2);
             });
             pulsa(ventas().CmdCierre);
             dialogos->verifyAllShown();
             ASSERT_GE(listado.size(), 2);
             EXPECT_EQ(listado.at(1).trimmed(), QStringLiteral("Listado Ventas por familias"));
             EXPECT_EQ(pagina, QStringLiteral("Página 1 de 1"));
             EXPECT_FALSE(app->state<PeticionImprimir>().ListadoPreparado);
         }},
        {"en la barra, un albarán a cuenta de Taller Ruiz cobrado en parte desde el control de pagos",
         [&] {
             eligeEnPlano(app->state<AjustesCaja>().MesaDefecto);
             pulsa(ventas().FpbTotal);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 const QRect albaran = cobrar.Tipo->visualItemRect(cobrar.Tipo->item(3, 1));
                 QTest::mouseClick(cobrar.Tipo->viewport(), Qt::LeftButton, {}, albaran.center());
                 dialogos->expect(QStringLiteral("FrmClientes2"), [&](QDialog &c) {
                     auto &selector = static_cast<FrmClientes2 &>(c);
                     QTest::keyClicks(selector.TxtBuscar, QStringLiteral("ruiz"));
                     selector.CmdBuscar->click();
                     selector.CmdAceptar->click();
                 });
                 const auto &formas = cobrar.sesion().Formas();
                 for (int i = 0; i < formas.size(); ++i)
                     if (formas.at(i).Codigo == u"CRE")
                         cobrar.SeleccionaFila(i + 1);
                 pulsa(cobrar.CmdCobrar);
             });
             pulsa(ventas().CmdF12);
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             const QString cliente =
                 c.query(QStringLiteral("SELECT CodInterno FROM Clientes WHERE Nombre = 'Taller Ruiz'")).text(QStringLiteral("CodInterno"));
             db::Recordset nota = c.query(QStringLiteral("SELECT Documento, Importe FROM VentasSinZeta WHERE Tipo = 'A' AND Cliente = ? "
                                                         "AND COALESCE(Procesado, 0) = 0"),
                                          {cliente});
             ASSERT_EQ(nota.recordCount(), 1);
             const QString documento = nota.text(QStringLiteral("Documento"));
             const Centimos importe = ACentimos(nota.number(QStringLiteral("Importe")));
             ASSERT_GT(importe, 100);
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).Command12); });
             espera(QStringLiteral("FrmControlClientes"), [&](QDialog &d) {
                 auto &cuentas = static_cast<FrmControlClientes &>(d);
                 const auto filas = cuentas.Clientes->findItems(QStringLiteral("Taller Ruiz"), Qt::MatchExactly);
                 ASSERT_EQ(filas.size(), 1);
                 QTest::mouseClick(cuentas.Clientes->viewport(), Qt::LeftButton, {},
                                   cuentas.Clientes->visualItemRect(filas[0]).center());
                 ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 1);
                 QTest::mouseClick(cuentas.MshAlbaran->viewport(), Qt::LeftButton, {},
                                   cuentas.MshAlbaran->visualItemRect(cuentas.MshAlbaran->item(0, 1)).center());
                 esperaMensaje(QStringLiteral("¿Desea cobrar ") + FormateaCentimos(importe)
                               + QStringLiteral(" de los albaranes seleccionados ?"));
                 espera(QStringLiteral("FrmCobroDebidos2"), [&](QDialog &cd) {
                     auto &cobro = static_cast<FrmCobroDebidos2 &>(cd);
                     EXPECT_EQ(cobro.Label9->text(), FormateaCentimos(importe));
                     dialogos->expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
                         static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("1"));
                         k.accept();
                     });
                     pulsa(cobro.Text1);
                     EXPECT_EQ(cobro.Text1->caption(), QStringLiteral("1,00"));
                     // The cash-movement question is important: its keys come after the countdown.
                     dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
                         EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Desea generar un movimiento de caja?"));
                         auto &mensaje = static_cast<FrmMensaje &>(m);
                         for (int i = 0; i < 5 && mensaje.Timer1->isActive(); ++i)
                             mensaje.Timer1_Timer();
                         ScriptedDialogs::clickButton(QStringLiteral("Command1"))(m);
                     });
                     esperaMensaje(QStringLiteral("Se procede a cobrar 1,00 € \r¿Es Correcto?"));
                     pulsa(cobro.CmdCobrar);
                 });
                 pulsa(cuentas.SonicClickUltra1);
                 ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 1);
                 EXPECT_EQ(cuentas.MshAlbaran->item(0, FrmControlClientes::kColPagado)->text(), QStringLiteral("NO"));
                 pulsa(cuentas.Command1);
             });
             pulsa(ventas().CmdOpciones);
             // What was paid is recorded against the note; what it was sold for stays.
             db::Recordset despues =
                 c.query(QStringLiteral("SELECT Importe, Devido FROM VentasSinZeta WHERE Documento = ?"), {documento});
             EXPECT_EQ(ACentimos(despues.number(QStringLiteral("Importe"))), importe);
             EXPECT_EQ(ACentimos(despues.number(QStringLiteral("Devido"))), importe - 100);
             db::Recordset cobro = c.query(QStringLiteral("SELECT ImporteCobrado FROM Cobros WHERE NDocumento = ?"), {documento});
             ASSERT_EQ(cobro.recordCount(), 1);
             EXPECT_DOUBLE_EQ(cobro.number(QStringLiteral("ImporteCobrado")), 1);
         }},
        {"en la mesa 6, una cuenta dividida en dos: la primera parte impresa como una línea con su descriptor",
         [&] {
             const QString seis = QStringLiteral("6");
             eligeEnPlano(seis);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             pulsa(ventas().panelArticulos->BtArticulo[1]);
             const QStringList antes = documentos();
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &c) {
                 auto &cobrar = static_cast<FrmCobrar &>(c);
                 espera(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
                     static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("2"));
                     static_cast<FrmCambiaCantidad &>(k).accept();
                 });
                 espera(QStringLiteral("FrmDivFac"), [&](QDialog &d) {
                     auto &division = static_cast<FrmDivFac &>(d);
                     espera(QStringLiteral("FrmCambioImpresion"), [&](QDialog &m) {
                         auto &picker = static_cast<FrmCambioImpresion &>(m);
                         espera(QStringLiteral("FrmNuevoCliente"), [](QDialog &p) {
                             auto *campo = p.findChild<QLineEdit *>(QStringLiteral("txtTexto"));
                             ASSERT_TRUE(campo);
                             campo->setText(QStringLiteral("Menú de grupo"));
                             p.accept();
                         });
                         pulsa(picker.Command2);
                         int fila = 0;
                         for (int i = 1; i < picker.Imprimir->rowCount(); ++i)
                             if (picker.Imprimir->item(i, 1)->text() == u"Menú de grupo")
                                 fila = i;
                         ASSERT_GT(fila, 0);
                         espera(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &k) {
                             app->state<EstadoDialogos>().ValorDevuelto = QStringLiteral("3");
                             k.done(QDialog::Accepted);
                         });
                         picker.EligeModificador(fila);
                     });
                     division.PulsaCelda(1, 3);
                     EXPECT_EQ(division.Traspaso->item(1, 3)->text(), QStringLiteral("3 Menú de grupo"));
                     pulsa(division.fpBtn1);
                 });
                 pulsa(cobrar.CmdDivide);
             });
             pulsa(ventas().CmdF12);
             // The new documents, in number order (the list is sorted by
             // code, so other series may come after them).
             QStringList nuevos;
             for (const QString &doc : documentos())
                 if (!antes.contains(doc))
                     nuevos << doc;
             ASSERT_EQ(nuevos.size(), 2) << nuevos.join(u'|').toStdString();
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             QStringList modificadores;
             for (const QString &doc : nuevos) {
                 EXPECT_EQ(doc.section(u' ', 1, 1), seis);
                 const db::Recordset rs = c.query(QStringLiteral("SELECT CodImpresion, NumImpresion FROM VentasSinZeta "
                                                                 "WHERE Documento = ?"),
                                                  {doc.section(u' ', 0, 0)});
                 modificadores << rs.text(QStringLiteral("CodImpresion")) + u'/' + rs.text(QStringLiteral("NumImpresion"));
             }
             EXPECT_EQ(modificadores, (QStringList{QStringLiteral("Menú de grupo/3"), QStringLiteral("0/0")}));
             EXPECT_TRUE(lineasGuardadas(seis).isEmpty());
         }},
        {"en la barra, con el cajón automático, la tecla del cajón abre el cajón auxiliar y lo anota",
         [&] {
             eligeEnPlano(app->state<AjustesCaja>().MesaDefecto);
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             const auto aperturas = [&] {
                 return c.query(QStringLiteral("SELECT COUNT(*) AS n FROM AperturaCajon")).integer(QStringLiteral("n"));
             };
             const qint64 antes = aperturas();
             app->state<EstadoCajon>().ConCajonAuto = true;
             espera(QStringLiteral("FRmTipoCajon"), [&](QDialog &d) {
                 auto &tipo = static_cast<FRmTipoCajon &>(d);
                 if (DebePedirClave(*app, app->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("C_CAJON_M")))
                     espera(QStringLiteral("FrmClave"), [](QDialog &k) {
                         auto &clave = static_cast<FrmClave &>(k);
                         clave.txtCantidad->setText(QStringLiteral("1234"));
                         clave.accept();
                     });
                 pulsa(tipo.Command3);
             });
             pulsa(ventas().CmdCaja);
             app->state<EstadoCajon>().ConCajonAuto = false;
             EXPECT_EQ(aperturas(), antes + 1);
         }},
        {"las opciones muestran los pagos QR y ocultan el programa tras su botón flotante hasta que se toca",
         [&] {
             auto &v = ventas();
             // The minimise key asks for the manager's code.
             auto &operador = app->state<EstadoVenta>().CodigoOperadorActual;
             const QString camarero = operador;
             operador.clear();
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 auto &opciones = static_cast<FrmOpciones &>(d);
                 espera(QStringLiteral("FrmAvisosZapper"), [&](QDialog &z) { pulsa(static_cast<FrmAvisosZapper &>(z).Command1); });
                 pulsa(opciones.SonicClickUltra2);
                 espera(QStringLiteral("FrmClave"), [](QDialog &c) {
                         static_cast<FrmClave &>(c).txtCantidad->setText(QStringLiteral("1234"));
                         c.accept();
                     });
                 pulsa(opciones.SonicClickUltra7);
                 EXPECT_FALSE(opciones.SonicClickUltra7->isVisible());
                 pulsa(opciones.cmdCancelar);
             });
             pulsa(v.CmdOpciones);
             operador = camarero;
             auto *vigia = v.window()->findChild<ui::BotonFlotante *>();
             ASSERT_NE(vigia, nullptr);
             ASSERT_TRUE(QTest::qWaitFor([&] { return vigia->VentasOculta(); }, 3000));
             EXPECT_TRUE(v.window()->isMinimized());
             EXPECT_TRUE(vigia->Boton->isVisible());
             pulsa(vigia->Boton);
             ASSERT_TRUE(QTest::qWaitFor([&] { return !vigia->VentasOculta(); }, 3000));
             EXPECT_FALSE(v.window()->isMinimized());
             EXPECT_FALSE(QFileInfo::exists(app->folder().file(QStringLiteral("ocultame.dat"))));
         }},
        {"el control de pagos factura el albarán de gasóleo de Taller Ruiz con un descuento por litro tecleado",
         [&] {
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             const QString cliente =
                 c.query(QStringLiteral("SELECT CodInterno FROM Clientes WHERE Nombre = 'Taller Ruiz'")).text(QStringLiteral("CodInterno"));
             db::Recordset nota = c.query(QStringLiteral("SELECT Documento, Importe, Devido FROM VentasSinZeta WHERE Tipo = 'A' "
                                                         "AND Cliente = ? AND COALESCE(Procesado, 0) = 0"),
                                          {cliente});
             ASSERT_EQ(nota.recordCount(), 1);
             const QString documento = nota.text(QStringLiteral("Documento"));
             const Centimos importe = ACentimos(nota.number(QStringLiteral("Importe")));
             const Centimos debe = ACentimos(nota.number(QStringLiteral("Devido")));
             // The note's article is sold by the litre as fuel, 40 litres of it.
             c.execute(QStringLiteral("UPDATE LineasVentasSinZeta SET TipoArticulo = 'H', Cantidad = 40 WHERE Documento = ?"), {documento});
             auto &pd = app->state<ParametrosDocumentos>();
             const bool desglose = pd.DesgloseAlbaranes;
             pd.DesgloseAlbaranes = true;
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).Command12); });
             espera(QStringLiteral("FrmControlClientes"), [&](QDialog &d) {
                 auto &cuentas = static_cast<FrmControlClientes &>(d);
                 const auto filas = cuentas.Clientes->findItems(QStringLiteral("Taller Ruiz"), Qt::MatchExactly);
                 ASSERT_EQ(filas.size(), 1);
                 QTest::mouseClick(cuentas.Clientes->viewport(), Qt::LeftButton, {},
                                   cuentas.Clientes->visualItemRect(filas[0]).center());
                 ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 1);
                 QTest::mouseClick(cuentas.MshAlbaran->viewport(), Qt::LeftButton, {},
                                   cuentas.MshAlbaran->visualItemRect(cuentas.MshAlbaran->item(0, 1)).center());
                 ASSERT_TRUE(cuentas.Command6->isVisible());
                 dialogos->expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
                     static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("0,01"));
                     k.accept();
                 });
                 esperaMensaje(QStringLiteral("40 x 0,01= -0,40 €\r¿Es correcto?"));
                 pulsa(cuentas.Command6);
                 EXPECT_EQ(cuentas.Command6->caption(), QStringLiteral("40L x0,01= -0,4"));
                 esperaMensaje(QStringLiteral("¿Desea generar una factura con los 1 albaranes seleccionados?"));
                 // Part of the note was collected: the invoice goes on credit for the rest.
                 esperaMensaje(QStringLiteral("De los albaranes seleccionados hay  1 que ya estan pagados\r se cambia la forma de pago a CREDITO"));
                 dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
                     EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Desea imprimir la Factura?"));
                     ScriptedDialogs::clickButton(QStringLiteral("Command2"))(m);
                 });
                 pulsa(cuentas.Command2);
                 EXPECT_EQ(cuentas.MshAlbaran->rowCount(), 0);
                 pulsa(cuentas.Command1);
             });
             pulsa(ventas().CmdOpciones);
             pd.DesgloseAlbaranes = desglose;
             db::Recordset factura = c.query(
                 QStringLiteral("SELECT Documento, Importe, Devido FROM VentasSinZeta WHERE Tipo = 'F' AND Cliente = ? ORDER BY Documento DESC"),
                 {cliente});
             ASSERT_GE(factura.recordCount(), 1);
             EXPECT_EQ(ACentimos(factura.number(QStringLiteral("Importe"))), importe - 40);
             EXPECT_EQ(ACentimos(factura.number(QStringLiteral("Devido"))), debe - 40);
             db::Recordset lineas = c.query(QStringLiteral("SELECT Descripcion FROM LineasVentasSinZeta WHERE Documento = ? ORDER BY Linea"),
                                            {factura.text(QStringLiteral("Documento"))});
             lineas.moveLast();
             EXPECT_TRUE(lineas.text(QStringLiteral("Descripcion")).endsWith(QStringLiteral(" 40Lx0,01=-0,4")))
                 << lineas.text(QStringLiteral("Descripcion")).toStdString();
         }},
        {"en la mesa 15, un plato del menú ya enviado lleva «Al punto» desde la revisión",
         [&] {
             eligeEnPlano(QStringLiteral("15"));
             bool calificado = false;
             espera(QStringLiteral("FrmModificarLinea"), [&](QDialog &d) {
                 dialogos->expect(QStringLiteral("FrmMenus"), [&](QDialog &m) {
                     auto &menus = static_cast<FrmMenus &>(m);
                     dialogos->expect(QStringLiteral("FrmMuestraMenus"), [&](QDialog &r) {
                         auto &revision = static_cast<FrmMuestraMenus &>(r);
                         ASSERT_GT(revision.MshBasico->rowCount(), 1);
                         revision.pulsaFila(1);
                         dialogos->expect(QStringLiteral("FRmModificadores2"), [&](QDialog &c) {
                             auto &f = static_cast<FRmModificadores2 &>(c);
                             // "Al punto", in whichever group shows it.
                             for (int g = 0; g < f.CmdCalifica1.size() && !calificado; ++g) {
                                 if (f.CmdCalifica1[g]->isVisible())
                                     f.CmdCalifica1_Click(g);
                                 for (int i = 0; i < f.Modificadores->rowCount() && !calificado; ++i)
                                     for (int j = 0; j < f.Modificadores->columnCount() && !calificado; ++j)
                                         if (f.Modificadores->item(i, j)
                                             && f.Modificadores->item(i, j)->text() == u"Al punto") {
                                             f.Modificadores_Click(i, j);
                                             calificado = true;
                                         }
                             }
                             pulsa(f.Command1);
                         });
                         pulsa(revision.Command1);
                         EXPECT_EQ(revision.MshBasico->item(1, 7)->text(), QStringLiteral("SI"));
                         pulsa(revision.Command2);
                     });
                     pulsa(menus.Command2);
                     dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &t) { t.accept(); });
                     pulsa(menus.Command1);
                 });
                 static_cast<FrmModificarLinea &>(d).botonmodifica[7]->click();
             });
             pulsaLineaMenu();
             dialogos->verifyAllShown();
             EXPECT_TRUE(calificado);
             // The dish keeps the qualifier on the table.
             db::Recordset rs = DameLineasMesa(*app, QStringLiteral("15"));
             bool hallado = false;
             for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                 if (rs.text(QStringLiteral("Codigo")) == u"0405")
                     hallado = hallado || rs.integer(QStringLiteral("calificador1")) == 2;
             EXPECT_TRUE(hallado);
         }},
        {"en la mesa 15, la tecla Extra de la hamburguesa crea un extra nuevo en su grupo",
         [&] {
             auto &v = ventas();
             QString codigo;
             espera(QStringLiteral("FrmFastFood"), [&](QDialog &d) {
                 auto &f = static_cast<FrmFastFood &>(d);
                 dialogos->expect(QStringLiteral("FrmNuevoArticulo"), [&](QDialog &n) {
                     auto &s = static_cast<FrmNuevoArticulo &>(n);
                     EXPECT_EQ(s.Label5->text(), QStringLiteral("Creación de un nuevo Extra."));
                     EXPECT_EQ(s.GExtras->currentText(), QStringLiteral("Extras de hamburguesa"));
                     s.eligeFamilia(s.List1.indexOf(QStringLiteral("04")));
                     codigo = s.lblcodigo->text();
                     EXPECT_TRUE(codigo.startsWith(QStringLiteral("04")));
                     s.txtNombre[1]->setText(QStringLiteral("Pepinillos"));
                     s.txtNombre[3]->setText(QStringLiteral("0,60"));
                     pulsa(s.FpGrabar);
                 });
                 pulsa(f.Command3);
                 pulsa(f.Command2);
             });
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("1052"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             db::Recordset rs = app->state<DataEnvironment>().Connection1().execute(
                 QStringLiteral("SELECT CodExtras FROM Extras WHERE CodArticulo = ?"), {codigo});
             ASSERT_EQ(rs.recordCount(), 1);
             EXPECT_EQ(rs.integer(QStringLiteral("CodExtras")), 1);
             // The next burger offers it among its extras.
             espera(QStringLiteral("FrmFastFood"), [&](QDialog &d) {
                 auto &f = static_cast<FrmFastFood &>(d);
                 EXPECT_EQ(f.BtArticulo[0]->caption(), QStringLiteral("PEPINILLOS"));  // order 0 comes first
                 pulsa(f.Command2);
             });
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("1052"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
         }},
        {"en la mesa 15, una tostada elegida con tomate en el selector de combinaciones",
         [&] {
             auto &v = ventas();
             const QStringList antes = lineasGuardadas(QStringLiteral("15"));
             espera(QStringLiteral("FrmCombinado"), [&](QDialog &d) {
                 auto &f = static_cast<FrmCombinado &>(d);
                 EXPECT_EQ(f.Etiqueta->text(), QStringLiteral("Combinación para Tostada"));
                 ASSERT_EQ(f.CodigosOpciones, (QStringList{QStringLiteral("1121"), QStringLiteral("1122"), QStringLiteral("X")}));
                 EXPECT_EQ(f.FpCombinaB[0]->caption(), QStringLiteral(" con tomate"));
                 EXPECT_EQ(f.LblPreciob[0]->text(), QStringLiteral("2,00"));
                 pulsa(f.FpCombinaB[0]);
             });
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("0306"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             EXPECT_EQ(lineasGuardadas(QStringLiteral("15")), antes + QStringList{QStringLiteral("03061121x1")});
         }},
        {"en la mesa 8, una venta enviada por Recever en lugar de impresa",
         [&] {
             QDir().mkpath(app->folder().file(QStringLiteral("ConectorRecever")));
             eligeEnPlano(QStringLiteral("8"));
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             const qsizetype impresoAntes = ticketImpreso().size();
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 dialogos->expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &t) {
                     static_cast<FrmCambiaCantidad &>(t).txtCantidad->setText(QStringLiteral("4455"));
                     t.accept();
                 });
                 pulsa(cobrar.SonicClickUltra2);
                 EXPECT_EQ(cobrar.CmdImprimir->caption(), QStringLiteral("Imprimir - NO"));
                 dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &t) { t.accept(); });
                 pulsa(cobrar.CmdCobrar);
             });
             pulsa(ventas().CmdF12);
             dialogos->verifyAllShown();
             const QString documento = app->state<EstadoCierreVenta>().CodigoDocumento;
             QDir entrada(app->folder().file(QStringLiteral("ConectorRecever/INPUT")));
             QByteArray enviado;
             for (const QString &nombre : entrada.entryList(QDir::Files)) {
                 QFile f(entrada.filePath(nombre));
                 if (f.open(QIODevice::ReadOnly))
                     enviado += f.readAll();
             }
             EXPECT_TRUE(enviado.contains("\"qr\":\"4455\",\"doc\":\"" + documento.toLatin1() + "\"")) << enviado.toStdString();
             EXPECT_FALSE(ticketImpreso().mid(impresoAntes).contains(" Ticket:"));
             EXPECT_EQ(app->state<EstadoRecever>().ClienteRecever, QString());
         }},
        {"la copia del último ticket también por email, dejada en el buzón de correo",
         [&] {
             const QString buzon = app->folder().file(QStringLiteral("buzon"));
             const bool conBuzon = std::exchange(app->state<DispositivosInicio>().EnvioEmailCarpeta, true);
             const QString carpeta = std::exchange(app->state<AjustesCaja>().CarpetaEmail, buzon);
             const QString ultimo = app->state<EstadoCierreVenta>().CodigoDocumento;
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).CmdRepetir); });
             espera(QStringLiteral("FrmTipo"), [&](QDialog &d) {
                 auto &tipo = static_cast<FrmTipo &>(d);
                 dialogos->expect(QStringLiteral("FrmNuevoCliente"), [this](QDialog &t) {
                     auto &teclado = static_cast<FrmNuevoCliente &>(t);
                     QTest::keyClicks(teclado.txtTexto, QStringLiteral("caja@bar.es"));
                     pulsa(teclado.FpGrabar);
                 });
                 esperaMensaje(QStringLiteral("¿Es correcto caja@bar.es ?"));
                 dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command2")));
                 pulsa(tipo.BtnEmail);
                 EXPECT_EQ(tipo.EmailCopia, QStringLiteral("caja@bar.es"));
                 dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &t) { t.accept(); });
                 pulsa(tipo.Command1);
             });
             pulsa(ventas().CmdOpciones);
             dialogos->verifyAllShown();
             const QStringList enviados = QDir(buzon).entryList(QDir::Files);
             ASSERT_EQ(enviados.size(), 1);
             EXPECT_TRUE(enviados.first().startsWith(QStringLiteral("caja@bar.es#"))) << enviados.first().toStdString();
             EXPECT_TRUE(enviados.first().endsWith(u'{' + ultimo + QStringLiteral(".pdf"))) << enviados.first().toStdString();
             app->state<DispositivosInicio>().EnvioEmailCarpeta = conBuzon;
             app->state<AjustesCaja>().CarpetaEmail = carpeta;
         }},
        {"el listado del cierre Z en prueba enviado por email a la dirección tecleada y su fichero CSV al buzón",
         [&] {
             const QDir buzon(app->state<AjustesCaja>().CarpetaEmail);
             const QStringList antes = buzon.entryList(QDir::Files);
             const auto responde = [&](const QString &texto) {
                 espera(QStringLiteral("FrmNuevoCliente"), [texto](QDialog &p) {
                     auto *campo = p.findChild<QLineEdit *>(QStringLiteral("txtTexto"));
                     ASSERT_TRUE(campo);
                     QTest::keyClicks(campo, texto);
                     p.accept();
                 });
             };
             // The questions before a test closing are answered yes until it is done.
             std::function<void()> preguntas = [&] {
                 dialogos->expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
                     if (app->state<EstadoDialogos>().TextoMensaje != u"Cierre en test concluido") {
                         preguntas();
                     } else {
                         espera(QStringLiteral("FrmVisualizarListado"), [&](QDialog &v) {
                             auto &visor = static_cast<FrmVisualizarListado &>(v);
                             responde(QStringLiteral("gerencia@bardemo.es"));
                             esperaMensaje(QStringLiteral("¿Enviar mensaje a gerencia@bardemo.es  ?"));
                             espera(QStringLiteral("FrmEmail"), [](QDialog &) {});
                             pulsa(visor.Command7);
                             esperaMensaje(QStringLiteral("¿Desea enviar el fichero por email?"));
                             responde(QString());
                             pulsa(visor.CmdExportar);
                             pulsa(visor.Command3);
                         });
                     }
                     ScriptedDialogs::clickButton(QStringLiteral("Command1"))(m);
                 });
             };
             espera(QStringLiteral("FrmMovCaja"), [](QDialog &d) { static_cast<FrmMovCaja &>(d).CmdZeta->click(); });
             espera(QStringLiteral("FrmClave"), [](QDialog &d) {
                 static_cast<FrmClave &>(d).txtCantidad->setText(QStringLiteral("1234"));
                 d.accept();
             });
             espera(QStringLiteral("FrmZeta"), [&](QDialog &d) {
                 auto &z = static_cast<FrmZeta &>(d);
                 z.btntest->click();
                 preguntas();
                 z.Command1->click();
                 z.Command2->click();
             });
             pulsa(ventas().CmdCierre);
             QStringList nuevos = buzon.entryList(QDir::Files);
             for (const QString &f : antes)
                 nuevos.removeOne(f);
             // The mail to the address typed; the CSV file to the default address.
             EXPECT_EQ(nuevos, (QStringList{QStringLiteral("#") + CodigoInstalacion(*app) + QStringLiteral("{Listado.csv"),
                                            QStringLiteral("gerencia@bardemo.es#Cierre de caja.txt")}))
                 << nuevos.join(u',').toStdString();
             QFile correo(buzon.filePath(QStringLiteral("gerencia@bardemo.es#Cierre de caja.txt")));
             ASSERT_TRUE(correo.open(QIODevice::ReadOnly));
             EXPECT_TRUE(QString::fromLatin1(correo.readAll()).contains(QStringLiteral("Sesión Abierta el")));
             EXPECT_EQ(app->state<DestinoEmail>().EmailDestinatario, QStringLiteral("gerencia@bardemo.es"));
         }},
        {"la selección múltiple de clientes factura el gasóleo de Taller Ruiz con el descuento por litro de los ajustes",
         [&] {
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             const QString cliente =
                 c.query(QStringLiteral("SELECT CodInterno FROM Clientes WHERE Nombre = 'Taller Ruiz'")).text(QStringLiteral("CodInterno"));
             albaranDeCliente(QStringLiteral("AW0000000000001"), cliente, {{100, 150, 21, "GASOLEO A", "H"}});
             auto &pd = app->state<ParametrosDocumentos>();
             auto &pc = app->state<ParametrosCobro>();
             const auto antes = std::tuple(pd.DesgloseAlbaranes, pc.DtoLimite01, pc.DtoGas01);
             pd.DesgloseAlbaranes = true;
             pc.DtoLimite01 = 50;
             pc.DtoGas01 = 0.02;
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).Command12); });
             espera(QStringLiteral("FrmControlClientes"), [&](QDialog &d) {
                 auto &cuentas = static_cast<FrmControlClientes &>(d);
                 pulsa(cuentas.SonicClickUltra2);
                 const auto filas = cuentas.Clientes->findItems(QStringLiteral("Taller Ruiz"), Qt::MatchExactly);
                 ASSERT_EQ(filas.size(), 1);
                 QTest::mouseClick(cuentas.Clientes->viewport(), Qt::LeftButton, {},
                                   cuentas.Clientes->visualItemRect(filas[0]).center());
                 ASSERT_TRUE(cuentas.ClienteMarcado(filas[0]->row()));
                 esperaMensaje(QStringLiteral("¿ Desea realizar el cobro de multiples clientes ?"));
                 pulsa(cuentas.Command2);
                 pulsa(cuentas.SonicClickUltra2);
                 pulsa(cuentas.Command1);
             });
             pulsa(ventas().CmdOpciones);
             std::tie(pd.DesgloseAlbaranes, pc.DtoLimite01, pc.DtoGas01) = antes;
             db::Recordset factura = c.query(QStringLiteral("SELECT Documento, Importe FROM VentasSinZeta WHERE Tipo = 'F' "
                                                            "AND Cliente = ? ORDER BY Documento DESC"),
                                             {cliente});
             ASSERT_GE(factura.recordCount(), 1);
             EXPECT_EQ(ACentimos(factura.number(QStringLiteral("Importe"))), 15000 - 200);
             EXPECT_EQ(c.query(QStringLiteral("SELECT Linea FROM LineasVentasSinZeta WHERE Documento = ? AND Numerico = -2 "
                                              "AND Descripcion = '_Descuento 100Lx0,02=-2'"),
                               {factura.text(QStringLiteral("Documento"))})
                           .recordCount(),
                       1);
         }},
        {"con el desglose apagado, la factura de un albarán de dos tipos de IVA lleva una línea por tipo",
         [&] {
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             const QString cliente =
                 c.query(QStringLiteral("SELECT CodInterno FROM Clientes WHERE Nombre = 'Taller Ruiz'")).text(QStringLiteral("CodInterno"));
             albaranDeCliente(QStringLiteral("AW0000000000002"), cliente,
                              {{2, 3, 10, "CAFE", "N"}, {1, 5.5, 21, "VINO", "N"}, {1, 1.5, 10, "BOLLO", "N"}});
             auto &pd = app->state<ParametrosDocumentos>();
             const bool desglose = pd.DesgloseAlbaranes;
             pd.DesgloseAlbaranes = false;
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).Command12); });
             espera(QStringLiteral("FrmControlClientes"), [&](QDialog &d) {
                 auto &cuentas = static_cast<FrmControlClientes &>(d);
                 const auto filas = cuentas.Clientes->findItems(QStringLiteral("Taller Ruiz"), Qt::MatchExactly);
                 ASSERT_EQ(filas.size(), 1);
                 QTest::mouseClick(cuentas.Clientes->viewport(), Qt::LeftButton, {},
                                   cuentas.Clientes->visualItemRect(filas[0]).center());
                 ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 1);
                 QTest::mouseClick(cuentas.MshAlbaran->viewport(), Qt::LeftButton, {},
                                   cuentas.MshAlbaran->visualItemRect(cuentas.MshAlbaran->item(0, 1)).center());
                 esperaMensaje(QStringLiteral("¿Desea generar una factura con los 1 albaranes seleccionados?"));
                 dialogos->expect(QStringLiteral("FrmMensaje"), [](QDialog &m) { ScriptedDialogs::clickButton(QStringLiteral("Command2"))(m); });
                 pulsa(cuentas.Command2);
                 pulsa(cuentas.Command1);
             });
             pulsa(ventas().CmdOpciones);
             pd.DesgloseAlbaranes = desglose;
             db::Recordset factura = c.query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE Tipo = 'F' AND Cliente = ? "
                                                            "ORDER BY Documento DESC"),
                                             {cliente});
             ASSERT_GE(factura.recordCount(), 1);
             db::Recordset lineas = c.query(QStringLiteral("SELECT TipoArticulo, IvaArticulo, Numerico FROM LineasVentasSinZeta "
                                                           "WHERE Documento = ? ORDER BY Linea"),
                                            {factura.text(QStringLiteral("Documento"))});
             QStringList vistas;
             for (lineas.moveFirst(); !lineas.eof(); lineas.moveNext())
                 vistas << lineas.text(QStringLiteral("TipoArticulo")) + u' ' + QString::number(lineas.number(QStringLiteral("IvaArticulo")))
                               + u' ' + QString::number(lineas.number(QStringLiteral("Numerico")));
             EXPECT_EQ(vistas, (QStringList{QStringLiteral("X 10 4.5"), QStringLiteral("X 21 5.5")}));
         }},
        {"en la mesa 6, la propina tomada del cambio antes de dividir la cuenta se reparte entre las partes",
         [&] {
             const QString seis = QStringLiteral("6");
             eligeEnPlano(seis);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             pulsa(ventas().panelArticulos->BtArticulo[1]);
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             const auto botes = [&] {
                 QStringList r;
                 db::Recordset rs = c.query(QStringLiteral("SELECT Documento, Importe FROM bote ORDER BY Documento"));
                 for (; !rs.eof(); rs.moveNext())
                     r << rs.text(QStringLiteral("Documento")) + u' ' + FormateaCentimos(ACentimos(rs.number(QStringLiteral("Importe"))));
                 return r;
             };
             const QStringList antes = botes();
             const QStringList documentosAntes = documentos();
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 cobrar.PonImporteEntregado(cobrar.sesion().TotalCentimos() + 100);
                 esperaMensaje(QStringLiteral("¿ Desea poner 1,00€ como propina ?"));
                 pulsa(cobrar.SonicClickUltra1);
                 espera(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
                     static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("2"));
                     static_cast<FrmCambiaCantidad &>(k).accept();
                 });
                 espera(QStringLiteral("FrmDivFac"), [&](QDialog &dd) { pulsa(static_cast<FrmDivFac &>(dd).fpBtn1); });
                 pulsa(cobrar.CmdDivide);
             });
             pulsa(ventas().CmdF12);
             QStringList nuevos;
             for (const QString &doc : documentos())
                 if (!documentosAntes.contains(doc))
                     nuevos << doc.section(u' ', 0, 0);
             ASSERT_EQ(nuevos.size(), 2);
             QStringList esperados{nuevos.at(0) + QStringLiteral(" 0,50"), nuevos.at(1) + QStringLiteral(" 0,50")};
             QStringList anotados;
             for (const QString &b : botes())
                 if (!antes.contains(b))
                     anotados << b;
             EXPECT_EQ(anotados, esperados);
             EXPECT_TRUE(lineasGuardadas(seis).isEmpty());
         }},
        {"en la mesa 9, la tecla Visualizar del cobro enseña la cuenta y la tecla Email anota las direcciones del documento",
         [&] {
             const QString mesa9 = QStringLiteral("9");
             auto &impresoras = app->state<AjustesImpresoras>();
             const QString pdf = impresoras.ImpresoraFacturaPdf;
             impresoras.ImpresoraFacturaPdf = QStringLiteral("PDF");
             eligeEnPlano(mesa9);
             auto &v = ventas();
             pulsa(v.panelArticulos->BtArticulo[0]);
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 dialogos->expect(QStringLiteral("FrmImprimir"), [](QDialog &p) { p.reject(); });
                 pulsa(cobrar.CmdPreVisualizar);
                 dialogos->expect(QStringLiteral("FrmNuevoCliente"), [](QDialog &n) {
                     static_cast<FrmNuevoCliente &>(n).txtTexto->setText(QStringLiteral("cliente@bar.es"));
                     n.accept();
                 });
                 esperaMensaje(QStringLiteral("¿Es correcto cliente@bar.es ?"));
                 dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command2")));
                 pulsa(cobrar.BtnEmail);
                 EXPECT_EQ(app->state<EmailDocumento>().EmailCliente, QStringLiteral("cliente@bar.es"));
                 pulsa(cobrar.cmdSalir);
             });
             pulsa(v.CmdF12);
             app->state<EmailDocumento>().EmailCliente.clear();
             impresoras.ImpresoraFacturaPdf = pdf;
         }},
        {"en la mesa 9, los pagos QR ya recibidos del documento asignado pagan una parte y el resto va en efectivo",
         [&] {
             const QString mesa9 = QStringLiteral("9");
             const QString orden = QStringLiteral("TA0000000090001");
             eligeEnPlano(mesa9);
             auto &v = ventas();
             auto &c = app->state<DataEnvironment>().Connection1().session();
             c.execute(QStringLiteral("UPDATE DefMesas SET Norden = ? WHERE nMesa = ?"), {orden, mesa9});
             c.execute(QStringLiteral("INSERT INTO Zapper (Z, Tratado, MerchantOrderId, TableName, PaidAmount, InvoicedAmount) "
                                      "VALUES (0, 0, ?, 'Mesa 9', 1, 1)"),
                       {orden});
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 esperaMensaje(QStringLiteral("Se ha realizado uno o varios cobros por importe de 1,00€"));
                 dialogos->expect(QStringLiteral("FRm2CobrosZapper"), [&](QDialog &q) {
                     auto &qr = static_cast<FRm2CobrosZapper &>(q);
                     EXPECT_EQ(qr.LblCobradoA->caption(), QStringLiteral("1,00"));
                     pulsa(qr.CmdCobrar);
                 });
                 EXPECT_EQ(platform::waitUntil([&] { return !cobrar.isVisible(); }, 3000, 10), platform::WaitResult::Done);
             });
             pulsa(v.CmdF12);
             EXPECT_TRUE(lineasGuardadas(mesa9).isEmpty());
             const db::Recordset doc = c.query(
                 QStringLiteral("SELECT FormaPago1, Importe1 FROM VentasSinZeta WHERE Mesa = ? ORDER BY Documento DESC"), {mesa9});
             ASSERT_FALSE(doc.isEmpty());
             EXPECT_EQ(doc.text(QStringLiteral("FormaPago1")), QStringLiteral("ZAP"));
             EXPECT_EQ(ACentimos(doc.text(QStringLiteral("Importe1"))), 100);
             EXPECT_EQ(c.query(QStringLiteral("SELECT Tratado FROM Zapper WHERE MerchantOrderId = ?"), {orden})
                           .integer(QStringLiteral("Tratado")),
                       1);
         }},
        {"en la mesa 9, la venta pagada tras anotar dos direcciones con la tecla Email deja su PDF en el buzón de correo",
         [&] {
             const QString buzon = app->folder().file(QStringLiteral("buzon_ventas"));
             const bool conBuzon = std::exchange(app->state<DispositivosInicio>().EnvioEmailCarpeta, true);
             const QString carpeta = std::exchange(app->state<AjustesCaja>().CarpetaEmail, buzon);
             auto &impresoras = app->state<AjustesImpresoras>();
             const QString pdf = std::exchange(impresoras.ImpresoraFacturaPdf, QStringLiteral("PDF"));
             const QString mesa9 = QStringLiteral("9");
             eligeEnPlano(mesa9);
             auto &v = ventas();
             pulsa(v.panelArticulos->BtArticulo[0]);
             const QString articulo = app->state<EstadoVenta>().LineasTicket.value(1).Descripcion;
             const auto direccion = [&](const QString &texto, bool mas) {
                 dialogos->expect(QStringLiteral("FrmNuevoCliente"), [texto](QDialog &n) {
                     static_cast<FrmNuevoCliente &>(n).txtTexto->setText(texto);
                     n.accept();
                 });
                 esperaMensaje(QStringLiteral("¿Es correcto ") + texto + QStringLiteral(" ?"));
                 dialogos->expect(QStringLiteral("FrmMensaje"),
                                  ScriptedDialogs::clickButton(mas ? QStringLiteral("Command1") : QStringLiteral("Command2")));
             };
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 direccion(QStringLiteral("ana@bar.es"), true);
                 direccion(QStringLiteral("luis@bar.es"), false);
                 pulsa(cobrar.BtnEmail);
                 EXPECT_EQ(app->state<EmailDocumento>().EmailCliente, QStringLiteral("ana@bar.es#luis@bar.es"));
                 pulsa(cobrar.CmdCobrar);
             });
             pulsa(v.CmdF12);
             dialogos->verifyAllShown();
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             const QString codigo =
                 c.query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE Mesa = ? ORDER BY Documento DESC"), {mesa9})
                     .text(QStringLiteral("Documento"));
             const QString nombre =
                 NombreAdjuntoBuzon(*app, QStringLiteral("ana@bar.es;luis@bar.es"), codigo + QStringLiteral(".pdf"));
             EXPECT_EQ(QDir(buzon).entryList(QDir::Files), QStringList{nombre});
             const QString texto = textoPdf(QDir(buzon).filePath(nombre));
             EXPECT_TRUE(texto.contains(articulo)) << texto.toStdString();
             EXPECT_TRUE(app->state<EmailDocumento>().EmailCliente.isEmpty());
             impresoras.ImpresoraFacturaPdf = pdf;
             app->state<DispositivosInicio>().EnvioEmailCarpeta = conBuzon;
             app->state<AjustesCaja>().CarpetaEmail = carpeta;
         }},
        {"en la mesa 12, los puntos de Eventos Norte canjeados por saldo y el aviso de la recarga en el buzón de correo",
         [&] {
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             const QString buzon = app->folder().file(QStringLiteral("buzon_recargas"));
             const bool conBuzon = std::exchange(app->state<DispositivosInicio>().EnvioEmailCarpeta, true);
             const QString carpeta = std::exchange(app->state<AjustesCaja>().CarpetaEmail, buzon);
             auto &puntos = app->state<ParametrosPuntos>();
             const ParametrosPuntos antesPuntos = puntos;
             for (int i = 0; i < 10; ++i) {
                 puntos.LimitePuntos[i] = 100.0 * (i + 1);
                 puntos.ValorPuntos[i] = 0.01 * (i + 1);
             }
             c.execute(QStringLiteral("UPDATE Clientes SET Email = 'eventos@norte.es 944000000', Puntos = 300 WHERE CodInterno = '1002'"));
             const auto saldo = [&] {
                 return ACentimos(c.query(QStringLiteral("SELECT SaldoActual FROM Clientes WHERE CodInterno = '1002'"))
                                      .number(QStringLiteral("SaldoActual")));
             };
             const Centimos antes = saldo();
             c.execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, "
                                      "PVP2, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion) "
                                      "VALUES ('9931', '05', 'Canje puntos', 'CANJE PUNTOS', 0, 0, 21, 'E', ?, '0')"),
                       {true});
             RecargaArticulos(*app);
             eligeEnPlano(QStringLiteral("12"));
             auto &v = ventas();
             // The article has no price: the one asked is left at 0.
             dialogos->expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
                 static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("0"));
                 k.accept();
             });
             esperaMensaje(QStringLiteral("¿Desea canjear puntos por € ?"));
             espera(QStringLiteral("frmRecargaTEmpresa"), [&](QDialog &d) {
                 auto &r = static_cast<frmRecargaTEmpresa &>(d);
                 r.txtCodigoTarjeta->setText(QStringLiteral("5002"));
                 pulsa(r.Command1);
                 esperaMensaje(QStringLiteral("Se procede a recargar el saldo ¿Esta todo correcto? "));
                 pulsa(r.cmdAceptar);
             });
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("9931"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             dialogos->verifyAllShown();
             // 300 points at 0,03 each.
             EXPECT_EQ(saldo(), antes + 900);
             const QString fichero = QStringLiteral("eventos@norte.es#Aviso de recarga de tarjeta.txt");
             ASSERT_EQ(QDir(buzon).entryList(QDir::Files), QStringList{fichero});
             QFile aviso(QDir(buzon).filePath(fichero));
             ASSERT_TRUE(aviso.open(QIODevice::ReadOnly));
             const QString texto = QString::fromLatin1(aviso.readAll());
             EXPECT_TRUE(texto.contains(QStringLiteral("Estimado Eventos Norte S.L. le queremos informar"))) << texto.toStdString();
             EXPECT_TRUE(texto.contains(QStringLiteral("recargada con 9,00  con lo que su tarjeta tiene ")));
             EXPECT_TRUE(texto.contains(QStringLiteral("un saldo total de  ") + FormateaDosDecimales((antes + 900) / 100.0)));
             puntos = antesPuntos;
             app->state<DispositivosInicio>().EnvioEmailCarpeta = conBuzon;
             app->state<AjustesCaja>().CarpetaEmail = carpeta;
         }},
        {"un premio de sorteo tecleado por su código, el 10 % del último ticket, da un vale impreso y guardado",
         [&] {
             const QString mesa9 = QStringLiteral("9");
             eligeEnPlano(mesa9);
             auto &v = ventas();
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             const QString ultimo = app->state<EstadoCierreVenta>().CodigoDocumento;
             ASSERT_TRUE(ultimo.startsWith(u'T')) << ultimo.toStdString();
             const double importe = c.query(QStringLiteral("SELECT Importe FROM VentasSinZeta WHERE Documento = ?"), {ultimo})
                                        .number(QStringLiteral("Importe"));
             const QString ganador = ultimo.left(2) + QString::number(ultimo.mid(2).toLongLong());
             const Centimos premio = ACentimos(importe * 0.10);
             ASSERT_GT(premio, 0);
             const QStringList antes = documentos();
             // Delivery notes print on the receipt printer's file here.
             app->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                                QStringLiteral("COM1"), impresora);
             auto &impresoras = app->state<AjustesImpresoras>();
             const QString albaranes = impresoras.ImpresoraAlbaranes;
             impresoras.ImpresoraAlbaranes = QStringLiteral("COM1");
             const qsizetype impresoAntes = ticketImpreso().size();
             espera(QStringLiteral("FrmCambiaCantidadOferta"), [&](QDialog &d) {
                 auto &oferta = static_cast<FrmCambiaCantidadOferta &>(d);
                 espera(QStringLiteral("FrmTipo"), [&](QDialog &t) { pulsa(static_cast<FrmTipo &>(t).Command1); });
                 pulsa(oferta.Command3);
                 EXPECT_EQ(ACentimos(oferta.txtCantidad[0]->text()), ACentimos(importe));
                 oferta.CampoActivo = 1;
                 pulsa(oferta.Numeros[1]);
                 pulsa(oferta.Numeros[0]);
                 EXPECT_EQ(oferta.Label4->text(), FormateaCentimos(premio));
                 pulsa(oferta.Aceptarr[0]);
             });
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("0901"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             impresoras.ImpresoraAlbaranes = albaranes;
             // Nothing goes into the table; a delivery note of its own is stored.
             EXPECT_TRUE(lineasGuardadas(mesa9).isEmpty());
             EXPECT_TRUE(v.TxtCodigo->text().isEmpty());
             const QStringList docs = documentos();
             ASSERT_EQ(docs.size(), antes.size() + 1);
             QString vale;
             for (const QString &doc : docs)
                 if (!antes.contains(doc))
                     vale = doc.section(u' ', 0, 0);
             EXPECT_TRUE(vale.startsWith(QStringLiteral("AA"))) << vale.toStdString();
             const db::Recordset cab =
                 c.query(QStringLiteral("SELECT Importe, DocumentoAnula, FormaPago FROM VentasSinZeta WHERE Documento = ?"), {vale});
             EXPECT_EQ(ACentimos(cab.number(QStringLiteral("Importe"))), -premio);
             EXPECT_EQ(cab.text(QStringLiteral("DocumentoAnula")), QStringLiteral("0"));
             EXPECT_EQ(cab.text(QStringLiteral("FormaPago")), QStringLiteral("CON"));
             const db::Recordset linea = c.query(
                 QStringLiteral("SELECT CodigoArticulo, Descripcion, Cantidad, TipoArticulo FROM LineasVentasSinZeta WHERE Documento = ?"),
                 {vale});
             ASSERT_EQ(linea.recordCount(), 1);
             EXPECT_EQ(linea.text(QStringLiteral("CodigoArticulo")), QStringLiteral("0901"));
             EXPECT_EQ(linea.text(QStringLiteral("Descripcion")), QStringLiteral("Premio sorteo ") + ganador);
             EXPECT_EQ(linea.number(QStringLiteral("Cantidad")), 1);
             EXPECT_EQ(linea.text(QStringLiteral("TipoArticulo")), QStringLiteral("D"));
             const QByteArray impreso = ticketImpreso().mid(impresoAntes);
             EXPECT_TRUE(impreso.contains(("Premio sorteo " + ganador).toLatin1())) << impreso.toStdString();
         }},
        {"en la mesa 9, un vale regalo cobrado se abona con un albarán que lo devuelve como vale y se imprime",
         [&] {
             const QString mesa9 = QStringLiteral("9");
             eligeEnPlano(mesa9);
             auto &v = ventas();
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("0902"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             ASSERT_EQ(lineasGuardadas(mesa9), QStringList{QStringLiteral("0902x1")});
             auto &impresoras = app->state<AjustesImpresoras>();
             const QString albaranes = std::exchange(impresoras.ImpresoraAlbaranes, QStringLiteral("COM1"));
             const QStringList antes = documentos();
             const qsizetype impresoAntes = ticketImpreso().size();
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) { pulsa(static_cast<FrmCobrar &>(d).CmdCobrar); });
             pulsa(v.CmdF12);
             impresoras.ImpresoraAlbaranes = albaranes;
             EXPECT_TRUE(lineasGuardadas(mesa9).isEmpty());
             QString venta, abono;
             for (const QString &doc : documentos())
                 if (!antes.contains(doc))
                     (doc.startsWith(u'A') ? abono : venta) = doc.section(u' ', 0, 0);
             ASSERT_FALSE(venta.isEmpty() || abono.isEmpty()) << venta.toStdString() << ' ' << abono.toStdString();
             const db::Recordset vendida = c.query(QStringLiteral("SELECT Importe FROM VentasSinZeta WHERE Documento = ?"), {venta});
             const db::Recordset cab =
                 c.query(QStringLiteral("SELECT Importe, DocumentoAnula FROM VentasSinZeta WHERE Documento = ?"), {abono});
             EXPECT_EQ(ACentimos(vendida.number(QStringLiteral("Importe"))), 1000);
             EXPECT_EQ(ACentimos(cab.number(QStringLiteral("Importe"))), -1000);
             EXPECT_EQ(cab.text(QStringLiteral("DocumentoAnula")), venta);
             EXPECT_EQ(c.query(QStringLiteral("SELECT TipoArticulo FROM LineasVentasSinZeta WHERE Documento = ?"), {abono})
                           .text(QStringLiteral("TipoArticulo")),
                       QStringLiteral("D"));
             EXPECT_TRUE(ticketImpreso().mid(impresoAntes).contains("Vale regalo"));
         }},
    });
}

// The rate mode chosen from the options key.
TEST_F(RecorridoScreen, TheRateKeyShowsInManualRateMode)
{
    recorre({
        {"la entrada con el código de la demostración", [&] { entra(kCodigoDemo); }},
        {"el cambio de tarifa a modo manual muestra la tecla de tarifas y el automático la oculta",
         [&] {
             auto &v = ventas();
             auto &p = app->state<ParametrosPantallaVentas>();
             const bool multi = p.MultiTarifa;
             const bool persistente = p.MultiTarifaPersistente;
             const auto cambia = [&](bool manual) {
                 espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).Command23); });
                 if (DebePedirClave(*app, app->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("C_TARIFA")))
                     espera(QStringLiteral("FrmClave"), [](QDialog &c) {
                         static_cast<FrmClave &>(c).txtCantidad->setText(QStringLiteral("1234"));
                         c.accept();
                     });
                 espera(QStringLiteral("FrmTarifas"), [&](QDialog &d) {
                     auto &f = static_cast<FrmTarifas &>(d);
                     pulsa(manual ? f.Command1 : f.Command2);
                     pulsa(f.Command9);
                 });
                 pulsa(v.CmdOpciones);
             };
             cambia(true);
             EXPECT_TRUE(p.MultiTarifa);
             EXPECT_TRUE(v.FpbTarifas->isVisible());
             cambia(false);
             EXPECT_FALSE(p.MultiTarifa);
             EXPECT_FALSE(v.FpbTarifas->isVisible());
             p.MultiTarifa = multi;
             p.MultiTarifaPersistente = persistente;
             v.FpbTarifas->setVisible(multi);
         }},
    });
}

// The operator key with the fingerprint reader on.
TEST_F(RecorridoScreen, AtTheBarAWaiterIdentifiesByFinger)
{
    recorre({
        {"la entrada con el código de la demostración", [&] { entra(kCodigoDemo); }},
        {"en la barra, con la huella activa, el camarero se identifica con su dedo (base de servidor) o con su código",
         [&] {
             eligeEnPlano(app->state<AjustesCaja>().MesaDefecto);
             auto &pantallaLocal = app->state<AjustesPantallaVentas>();
             const bool grafico = pantallaLocal.OperadorGrafico;
             pantallaLocal.OperadorGrafico = false;
             auto &cobroLocal = app->state<ParametrosCobro>();
             const bool huella = cobroLocal.HuellaActivo;
             cobroLocal.HuellaActivo = true;
             const QString operador = app->state<EstadoVenta>().CodigoOperadorActual;
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             c.execute(QStringLiteral("UPDATE Operadores SET Huella1 = ? WHERE Codigo = ?"), {QByteArray("DEDO-BARRA"), operador});
             auto lector = std::make_shared<LectorHuellasRecorrido>();
             app->state<EstadoLectorHuellas>().Lector = lector;
             CargaOperadoresHuellas(*app);
             app->state<EstadoDialogos>().ValorDevuelto.clear();
             if (ModoHuella(*app)) {
                 espera(QStringLiteral("FrmCamareroHuella"), [&](QDialog &d) {
                     auto &pantalla = static_cast<FrmCamareroHuella &>(d);
                     lector->captura("DEDO-OTRO");
                     EXPECT_EQ(pantalla.LblNombre->text(), QStringLiteral("No hay huellas registradas"));
                     lector->captura("DEDO-BARRA");
                     EXPECT_EQ(app->state<EstadoDialogos>().ValorDevuelto, operador);
                 });
             } else {
                 // Without the server database the keypad screen stays.
                 espera(QStringLiteral("FrmCamareroPulsera"), [](QDialog &d) { static_cast<FrmCamareroPulsera &>(d).Cancelar->click(); });
             }
             pulsa(ventas().CmdOperador);
             EXPECT_EQ(app->state<EstadoVenta>().CodigoOperadorActual, operador);
             app->state<EstadoLectorHuellas>().Lector.reset();
             c.execute(QStringLiteral("UPDATE Operadores SET Huella1 = NULL WHERE Codigo = ?"), {operador});
             CargaOperadoresHuellas(*app);
             cobroLocal.HuellaActivo = huella;
             pantallaLocal.OperadorGrafico = grafico;
         }},
    });
}

// Notices between the till and the central office.
TEST_F(RecorridoScreen, ANoticeGoesToTheCentralOfficeAndItsAnswerIsAsked)
{
    recorre({
        {"la entrada con el código de la demostración", [&] { entra(kCodigoDemo); }},
        {"«Crear aviso» de las opciones manda un mensaje a la central, y el reloj de la venta pregunta el aviso de la central hasta que se confirma",
         [&] {
             auto &v = ventas();
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             // The key is offered on a till of the server database that mails.
             auto &conexion = app->state<AjustesConexion>();
             auto &correo = app->state<DispositivosInicio>().EnvioEmailCarpeta;
             const bool servidor = conexion.EsSqlServer, conCorreo = correo;
             conexion.EsSqlServer = true;
             correo = true;
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 auto &opciones = static_cast<FrmOpciones &>(d);
                 esperaMensaje(QStringLiteral("¿Enviar nuevo mensaje?"));
                 espera(QStringLiteral("FrmNuevoCliente"), [&](QDialog &p) {
                     auto &prompt = static_cast<FrmNuevoCliente &>(p);
                     QTest::keyClicks(prompt.txtTexto, QStringLiteral("Falta cambio de 5 euros en la barra"));
                     pulsa(prompt.FpGrabar);
                 });
                 pulsa(opciones.SonicClickUltra6);
                 pulsa(opciones.cmdCancelar);
             });
             pulsa(v.CmdOpciones);
             db::Recordset enviado = c.query(QStringLiteral("SELECT TIPO, Ver_Central, LEIDO FROM AvisoWEB WHERE Aviso = ?"),
                                             {QStringLiteral("Falta cambio de 5 euros en la barra")});
             ASSERT_EQ(enviado.recordCount(), 1);
             EXPECT_EQ(enviado.text(QStringLiteral("TIPO")), QStringLiteral("3"));
             EXPECT_TRUE(enviado.yes(QStringLiteral("Ver_Central")));

             // The central office answers; the sales screen's clock, after
             // its first ticks, asks it until confirmed.
             c.execute(QStringLiteral("INSERT INTO AvisoWEB (NCAJA, DescripcionCaja, Aviso, Ver_TPV, Ver_Central, "
                                      "FechaEnvio, TIPO, LEIDO) VALUES ('0', 'CENTRAL', ?, ?, ?, ?, '3', ?)"),
                       {QStringLiteral("Cambio enviado con el repartidor"), true, false,
                        app->clock().now(), false});
             auto &ticks = app->state<EstadoAvisosWeb>().ContadorAvisosWeb;
             ticks = qMax(ticks, 11);
             // An important notice: its keys show after a five-second count.
             dialogos->expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                 auto &aviso = static_cast<FrmMensaje &>(d);
                 EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Cambio enviado con el repartidor"));
                 for (int i = 0; i < 5; ++i)
                     aviso.Timer1_Timer();
                 pulsa(aviso.Command1);
             });
             v.Timer1_Timer();
             dialogos->verifyAllShown();
             v.Timer1_Timer();  // confirmed: not asked again
             conexion.EsSqlServer = servidor;
             correo = conCorreo;
             EXPECT_TRUE(c.query(QStringLiteral("SELECT LEIDO FROM AvisoWEB WHERE Aviso = ?"),
                                 {QStringLiteral("Cambio enviado con el repartidor")})
                             .yes(QStringLiteral("LEIDO")));
         }},
    });
}

// The drawer control: an open drawer covers the sales screen.
TEST_F(RecorridoScreen, AnOpenDrawerCoversTheSaleUntilItsControlIsOff)
{
    recorre({
        {"la entrada con el código de la demostración", [&] { entra(kCodigoDemo); }},
        {"el cajón abierto tapa la venta hasta que la administradora desactiva su control",
         [&] {
             // A till with CAJON_CONTROL "S" whose drawer driver reports it open.
             auto &v = ventas();
             app->state<AjustesDispositivos>().CajonControl = true;
             app->state<DispositivosCajon>().EstadoCajonOpos = [](App &) { return 2; };
             ArrancaControlCajon(*app, v);
             ASSERT_TRUE(QTest::qWaitFor([&v] { return v.FpCerrarCajon->isVisible(); }, 2000));
             EXPECT_EQ(v.Label9->text(), QStringLiteral("A"));
             espera(QStringLiteral("FrmAperturaSesion"), [](QDialog &d) {
                 auto &sesion = static_cast<FrmAperturaSesion &>(d);
                 sesion.txtCantidad->setText(kCodigoDemo);
                 sesion.AceptarAperturaSesion();
             });
             esperaMensaje(QStringLiteral("¿Desea desactivar el control de la apertura de cajon? "));
             pulsa(v.SonicClickUltra2);
             EXPECT_FALSE(v.FpCerrarCajon->isVisible());
             EXPECT_FALSE(v.TmrEstadoCajon->isActive());
             app->state<DispositivosCajon>().EstadoCajonOpos = {};
         }},
    });
}

// A reservation seated from the graphic floor plan of the Terrace.
TEST_F(RecorridoScreen, AReservedTableOnTheTerraceIsSeated)
{
    recorre({
        {"la entrada con el código de la demostración", [&] { entra(kCodigoDemo); }},
        {"en el plano gráfico de la Terraza, la mesa 17 muestra su reserva y se sienta; la 16, libre, se abre",
         [&] {
             const QString reservada = QStringLiteral("17"), libre = QStringLiteral("16");
             // Begun five minutes ago (the day before, just after midnight).
             const QDateTime inicio = app->clock().now().addSecs(-5 * 60);
             db::Connection &c = app->state<DataEnvironment>().Connection1().session();
             c.execute(QStringLiteral("INSERT INTO Reservas (nReserva, mesa, fecha, hora, DuracionMin, nombre, pax, status) "
                                      "VALUES (901, ?, ?, ?, 90, 'Marta', 4, 1)"),
                       {reservada, inicio.date(), QTime(inicio.time().hour(), inicio.time().minute())});
             auto &pantalla = app->state<ParametrosPantallaVentas>();
             const bool grafico = pantalla.PlaningGrafico;
             pantalla.PlaningGrafico = true;
             const auto terraza = [&](frmPlanoGrafico &plano) {
                 const auto lugares = plano.LugarServicio->findItems(QStringLiteral("Terraza"), Qt::MatchExactly);
                 ASSERT_EQ(lugares.size(), 1);
                 QTest::mouseClick(plano.LugarServicio->viewport(), Qt::LeftButton, {},
                                   plano.LugarServicio->visualItemRect(lugares.first()).center());
             };
             espera(QStringLiteral("frmPlanoGrafico"), [&](QDialog &d) {
                 auto &plano = static_cast<frmPlanoGrafico &>(d);
                 terraza(plano);
                 QLabel *marca = plano.etiqueta(QStringLiteral("LBlReserva"), reservada);
                 ASSERT_NE(marca, nullptr);
                 EXPECT_TRUE(marca->isVisible());
                 EXPECT_TRUE(marca->text().startsWith(QStringLiteral("Rsv.901 "))) << marca->text().toStdString();
                 EXPECT_TRUE(marca->text().endsWith(QStringLiteral(" Marta")));
                 EXPECT_FALSE(plano.etiqueta(QStringLiteral("LBlReserva"), libre)->isVisible());
                 espera(QStringLiteral("FrmMostrarReservas"), [&](QDialog &r) {
                     auto &ventana = static_cast<FrmMostrarReservas &>(r);
                     EXPECT_FALSE(ventana.List1->findItems(QStringLiteral("Marta"), Qt::MatchContains).isEmpty());
                     esperaMensaje(QStringLiteral("¿Quiere sentar esta reserva?"));
                     pulsa(ventana.SonicClickUltra1);
                 });
                 pulsa(plano.pieza(reservada));
             });
             pulsa(ventas().CmdPlaning);
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, reservada);
             EXPECT_EQ(c.query(QStringLiteral("SELECT status FROM Reservas WHERE nReserva = 901")).value(0).toInt(), 3);
             espera(QStringLiteral("frmPlanoGrafico"), [&](QDialog &d) {
                 auto &plano = static_cast<frmPlanoGrafico &>(d);
                 terraza(plano);
                 // Seated, the reservation is no longer marked.
                 EXPECT_FALSE(plano.etiqueta(QStringLiteral("LBlReserva"), reservada)->isVisible());
                 EXPECT_EQ(plano.pieza(libre)->backColor(), QColor(0, 192, 0));
                 pulsa(plano.pieza(libre));
             });
             pulsa(ventas().CmdPlaning);
             pantalla.PlaningGrafico = grafico;
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, libre);
             EXPECT_TRUE(mesaAbierta(reservada));  // seated, it stays open with its reservation
         }},
    });
}

// The way out of the program from the sales screen.
TEST_F(RecorridoScreen, TheOperatorLeavesTheProgram)
{
    recorre({
        {"la entrada con el código de la demostración", [&] { entra(kCodigoDemo); }},
        {"la salida del programa desde la pantalla de ventas",
         [&] {
             espera(QStringLiteral("FrmSalir"), [](QDialog &d) { static_cast<FrmSalir &>(d).SonicClickUltra1->click(); });
             esperaMensaje(QStringLiteral("¿Esta seguro de salir a windows?"));
             espera(QStringLiteral("FrmAperturaSesion"), [](QDialog &d) {
                 auto &sesion = static_cast<FrmAperturaSesion &>(d);
                 sesion.txtCantidad->setText(kCodigoDemo);
                 sesion.AceptarAperturaSesion();
             });
             pulsa(ventas().Command1);
             EXPECT_EQ(energia, QStringList{QStringLiteral("salir")});
             QWidget *pantalla = app->state<EstadoAccesoInicio>().PantallaVentas.data();
             EXPECT_TRUE(!pantalla || !pantalla->isVisible());
         }},
    });
}

// The text layer of a PDF file (empty when it cannot be read as a PDF).
QString textoPdf(const QString &ruta) { return test::TextoPdf(ruta); }

// The waiters the README names log in on the demo bar, by code or by card,
// and reach the sales screen under their own name.
struct Camarero {
    const char *clave;   // typed on the login keypad
    const char *codigo;  // the operator at work
    const char *nombre;
};

class EntradaCamarero : public RecorridoScreen, public ::testing::WithParamInterface<Camarero>
{
protected:
    // The one PDF file of the document kind in the program folder's prints.
    QString pdfDe(const QString &documento)
    {
        const QDir impresiones(carpeta.filePath(QStringLiteral("impresiones")));
        const QStringList pdfs =
            impresiones.entryList({QStringLiteral("*_") + documento + QStringLiteral(".pdf")}, QDir::Files);
        EXPECT_EQ(pdfs.size(), 1) << impresiones.entryList().join(u' ').toStdString();
        return pdfs.isEmpty() ? QString() : impresiones.filePath(pdfs.first());
    }
};

TEST_P(EntradaCamarero, AWaiterLogsInToTheSalesScreen)
{
    recorre({{"la entrada de un camarero",
              [&] {
                  entra(QString::fromLatin1(GetParam().clave));
                  auto &v = ventas();
                  EXPECT_TRUE(v.isVisible());
                  EXPECT_EQ(app->state<EstadoVenta>().CodigoOperadorActual, QString::fromLatin1(GetParam().codigo));
                  EXPECT_EQ(v.Label2->text(), QString::fromLatin1(GetParam().nombre));
              }}});
}

INSTANTIATE_TEST_SUITE_P(Demo, EntradaCamarero,
                         ::testing::Values(Camarero{"3", "3", "MARTA"}, Camarero{"1002", "2", "LUIS"}));

// The demo till prints where a newcomer can look: a waiter's first sale
// sends its tapa to the kitchen and is paid in cash, then the X; each
// document is a readable PDF file in the program folder.
TEST_F(EntradaCamarero, AWaitersDayLeavesReadablePdfFiles)
{
    QString total;
    recorre({
        {"la entrada de LUIS con su código", [&] { entra(QStringLiteral("2")); }},
        {"la comanda a la cocina, en PDF",
         [&] {
             auto &v = ventas();
             EXPECT_EQ(v.Label2->text(), QStringLiteral("LUIS"));
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("0303"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             if (PreguntaParaLlevar(*app))
                 dialogos->expect(QStringLiteral("FrmMensaje"), [](QDialog &d) {
                     ScriptedDialogs::clickButton(QStringLiteral("Command2"))(d);
                 });
             bool avisado = false;
             dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
                 EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Productos en su lugar de Preparación"));
                 avisado = true;
                 d.accept();
             });
             pulsa(v.CmdCocina);
             EXPECT_TRUE(QTest::qWaitFor([&] { return avisado; }, 5000));
             const QString comanda = textoPdf(pdfDe(QStringLiteral("Cocina")));
             EXPECT_TRUE(comanda.contains(QStringLiteral("BRAVAS"), Qt::CaseInsensitive)) << comanda.toStdString();
         }},
        {"la venta cobrada en efectivo, su ticket en PDF",
         [&] {
             EXPECT_EQ(app->state<AjustesImpresoras>().PuertoTicket, kImpresoraPdf);
             total = ventas().LblTotal->text();
             ASSERT_FALSE(total.isEmpty());
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 pulsa(cobrar.fpBilletes[3]);  // 50
                 pulsa(cobrar.CmdCobrar);
             });
             pulsa(ventas().CmdF12);
             const QString ticket = textoPdf(pdfDe(QStringLiteral("Ticket")));
             EXPECT_TRUE(ticket.contains(QStringLiteral("Patatas bravas"), Qt::CaseInsensitive)) << ticket.toStdString();
             EXPECT_TRUE(ticket.contains(total)) << total.toStdString() << '\n' << ticket.toStdString();
         }},
        {"el saldo parcial X impreso en PDF",
         [&] {
             espera(QStringLiteral("FrmMovCaja"), [](QDialog &d) { static_cast<FrmMovCaja &>(d).CmdX->click(); });
             espera(QStringLiteral("FrmClave"), [](QDialog &d) {
                 static_cast<FrmClave &>(d).txtCantidad->setText(QStringLiteral("1234"));
                 d.accept();
             });
             espera(QStringLiteral("FrmX"), [](QDialog &d) {
                 static_cast<FrmX &>(d).Command1->click();
             });
             pulsa(ventas().CmdCierre);
             const QString x = textoPdf(pdfDe(QStringLiteral("X")));
             EXPECT_TRUE(x.contains(total)) << total.toStdString() << '\n' << x.toStdString();
         }},
    });
}

} // namespace
} // namespace tpv
