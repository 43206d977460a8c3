#pragma once

// The fixture of the chapters of the demo bar's day: the demo bar with its
// receipt printer on COM1, and the keys and screens the chapters share.
// A chapter that needs an earlier state makes it itself through the keys
// (sirveMesa, cobraTapaEnBarra), so that each runs alone.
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
#include "core/venta_abierta.h"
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

namespace tpv::test {

using platform::ScriptedDialogs;

// The code the README gives for the demo: operator ANA, administrator.
inline const QString kCodigoDemo = QStringLiteral("1");

// The text layer of a PDF file (empty when it cannot be read as a PDF).
inline QString textoPdf(const QString &ruta) { return TextoPdf(ruta); }

class RecorridoScreen : public RecorridoConImpresora
{
protected:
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
        db::Connection &c = base();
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
        db::Connection &c = base();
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
        // The reopened till asks who works at it: the operator at work
        // again.
        espera(QStringLiteral("FrmCamareroGrafico"), [this](QDialog &d) { test::EligeOperadorEnCurso(*app, *dialogos, d); });
    }

    QByteArray ticketImpreso()
    {
        QFile f(impresora);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // ANA's login with the demo code; the till's receipt printer is COM1.
    void entraEnCaja()
    {
        entra(kCodigoDemo);
        describeMensajes();
        app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
    }

    // Table `mesa` opened on the plan and served the articles `codigos`,
    // each typed with Enter.
    void sirveMesa(const QString &mesa, const QStringList &codigos)
    {
        eligeEnPlano(mesa);
        ASSERT_EQ(app->state<EstadoVenta>().MesaActual, mesa);
        auto &v = ventas();
        for (const QString &codigo : codigos) {
            QTest::keyClicks(v.TxtCodigo, codigo);
            QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
        }
        ASSERT_EQ(lineasGuardadas(mesa).size(), codigos.size());
    }

    // A tapa sold at the bar and paid with the cash key: the screen shows
    // the sale's total until it is touched.
    void cobraTapaEnBarra()
    {
        eligeEnPlano(app->state<AjustesCaja>().MesaDefecto);
        pulsa(ventas().panelArticulos->BtArticulo[0]);
        pulsa(ventas().FpContado);
        ASSERT_TRUE(ventas().FpbTotal->isVisible());
    }

    // The kitchen printer of the demo's place COCINA moved from the PDF
    // printer to LPT1, the empty file `nombre` of the program folder standing
    // for the device. Answers the file's path.
    QString cocinaEnPuerto(const QString &nombre)
    {
        const QString dispositivo = carpeta.filePath(nombre);
        EXPECT_TRUE(QFile(dispositivo).open(QIODevice::WriteOnly | QIODevice::Truncate));
        app->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                           QStringLiteral("LPT1"), dispositivo);
        app->state<DataEnvironment>().Connection2().execute(
            QStringLiteral("UPDATE ImpresorasCocina SET Impresora = 'LPT1' WHERE Codigo = 'COCINA'"));
        CargaImpresorasRemotas(*app);
        return dispositivo;
    }

    // On the customer accounts screen, the customer `nombre` touched, then
    // the one delivery note it owes.
    void tocaAlbaranDe(FrmControlClientes &cuentas, const QString &nombre)
    {
        const auto filas = cuentas.Clientes->findItems(nombre, Qt::MatchExactly);
        ASSERT_EQ(filas.size(), 1);
        QTest::mouseClick(cuentas.Clientes->viewport(), Qt::LeftButton, {},
                          cuentas.Clientes->visualItemRect(filas[0]).center());
        ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 1);
        QTest::mouseClick(cuentas.MshAlbaran->viewport(), Qt::LeftButton, {},
                          cuentas.MshAlbaran->visualItemRect(cuentas.MshAlbaran->item(0, 1)).center());
    }

    // The print modifier picker, when it shows: a new modifier `nombre`
    // created with its key, then chosen with the count `cantidad`.
    void esperaModificadorNuevo(const QString &nombre, const QString &cantidad)
    {
        espera(QStringLiteral("FrmCambioImpresion"), [this, nombre, cantidad](QDialog &m) {
            auto &picker = static_cast<FrmCambioImpresion &>(m);
            espera(QStringLiteral("FrmNuevoCliente"), [nombre](QDialog &p) {
                auto *campo = p.findChild<QLineEdit *>(QStringLiteral("txtTexto"));
                ASSERT_TRUE(campo);
                campo->setText(nombre);
                p.accept();
            });
            pulsa(picker.Command2);
            int fila = 0;
            for (int i = 1; i < picker.Imprimir->rowCount(); ++i)
                if (picker.Imprimir->item(i, 1)->text() == nombre)
                    fila = i;
            ASSERT_GT(fila, 0);
            espera(QStringLiteral("FrmCambiaCantidad"), [this, cantidad](QDialog &k) {
                static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(cantidad);
                k.accept();
            });
            picker.EligeModificador(fila);
        });
    }

    // The presence control, when it shows: the card `tarjeta` typed on its
    // keypad clocks in the operator `nombre`.
    void esperaFichajeEntrada(const QString &tarjeta, const QString &nombre)
    {
        espera(QStringLiteral("FrmControlPresencia"), [tarjeta, nombre](QDialog &p) {
            auto &presencia = static_cast<FrmControlPresencia &>(p);
            for (const QChar c : tarjeta)
                presencia.Numeros[size_t(c.digitValue())]->click();
            presencia.Aceptarr[0]->click();
            EXPECT_EQ(presencia.LblNombre->text(), nombre);
            EXPECT_EQ(presencia.Label2->text(), QStringLiteral("ENTRADA"));
            presencia.Command1->click();
        });
    }

    // A ticket of today that the customer 1001 owes whole on credit: number
    // `numero` of the series Z, `importe` with its tax base and VAT.
    // Answers its code.
    QString deudaDeCliente(int numero, double importe, double imponible, double iva)
    {
        const QString deuda = QStringLiteral("TZ") + QString::number(numero).rightJustified(13, u'0');
        base().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Numero, Tipo, Importe, Base, IVA, Devido, Fecha, "
                                      "Cliente, Serie, Caja, Z, FormaPago) VALUES (?, ?, 'T', ?, ?, ?, ?, ?, '1001', 'Z', '1', 0, 'CRE')"),
                       {deuda, QString::number(numero), importe, imponible, iva, importe, QDate::currentDate()});
        return deuda;
    }

    // The amount keypad, when it shows, answered with `cantidad`.
    void esperaCantidad(const QString &cantidad)
    {
        espera(QStringLiteral("FrmCambiaCantidad"), [cantidad](QDialog &k) {
            static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(cantidad);
            k.accept();
        });
    }

    // The internal code of the customer named `nombre`.
    QString codigoCliente(const QString &nombre)
    {
        return base()
            .query(QStringLiteral("SELECT CodInterno FROM Clientes WHERE Nombre = ?"), {nombre})
            .text(QStringLiteral("CodInterno"));
    }

    // The kitchen key: where the take-away question applies the order is to
    // eat in, unless `paraLlevar`; the notice that the products are at their
    // place of preparation is waited for.
    void enviaACocina(bool paraLlevar = false)
    {
        if (paraLlevar || PreguntaParaLlevar(*app))
            dialogos->expect(QStringLiteral("Dialog"), [this, paraLlevar](QDialog &d) {
                EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Pedido Para LLEVAR?"));
                ScriptedDialogs::clickButton(paraLlevar ? QStringLiteral("Command1") : QStringLiteral("Command2"))(d);
            });
        bool avisado = false;
        dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
            EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Productos en su lugar de Preparación"));
            avisado = true;
            d.accept();
        });
        pulsa(ventas().CmdCocina);
        EXPECT_TRUE(QTest::qWaitFor([&] { return avisado; }, 5000));
    }

    // The payment screen answered with a 50 note and its "Cobrar" key; the
    // note key, with its picture, shows the one note counted.
    void esperaCobroCon50()
    {
        espera(QStringLiteral("FrmCobrar"), [this](QDialog &d) {
            auto &cobrar = static_cast<FrmCobrar &>(d);
            EXPECT_FALSE(cobrar.fpBilletes[3]->picture().isNull());
            pulsa(cobrar.fpBilletes[3]);  // 50
            EXPECT_EQ(cobrar.fpBilletes[3]->caption(), QStringLiteral("1"));
            pulsa(cobrar.CmdCobrar);
        });
    }

    std::unique_ptr<test::MaquinaFalsa> maquina;
    // The table most chapters serve.
    const QString mesa = QStringLiteral("5");
};

// The chapters of the demo bar's day, each once on each engine: on the
// desktop file in the desktop run and on the server in the PostgreSQL run.
// Instantiated once for every chapter, in recorrido_test.cpp.
using RecorridoDia = EnCadaMotor<RecorridoScreen>;

} // namespace tpv::test
