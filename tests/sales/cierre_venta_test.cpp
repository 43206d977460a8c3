// Closing the open table into a stored document, on both engines: the quick
// cash key and the pay key through the payment screen store one document
// with its lines, take the next number of the till's series, close and
// empty the table and print the receipt; a cancelled payment leaves
// everything as it was; a failure stores nothing.
#include "sales/cierre_venta.h"
#include "ui/frm_dibujos_mesas.h"
#include "state/totales_pantalla_ventas.h"
#include "platform/wait.h"
#include "printing/visor_totales.h"
#include "platform/print_output.h"
#include "printing/impresoras_sistema.h"
#include "printing/imprimir_documento.h"
#include "printing/spool_impresora.h"
#include "printing/consultas_documento_impreso.h"

#include "fiscal/encriptado.h"
#include "fiscal/importe_letras_peru.h"
#include "fiscal/programa_firma.h"
#include "fiscal/ticketbai.h"
#include "state/estado_facturacion_certificada.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include "payment/ajustes_tarjeta.h"
#include "payment/pasarela_falsa.h"
#include "state/estado_tarjeta.h"
#include "state/estado_dispositivos_inicio.h"
#include "state/parametros_cierre.h"
#include "state/parametros_filas_creadas.h"

#include "payment/cobro_cajon.h"
#include "payment/tarjetas_tratadas.h"
#include "state/estado_cajon.h"

#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/registro_diario.h"
#include "core/lineas_mesa.h"
#include "core/modifica_linea_mesa.h"
#include "rights/frm_clave.h"
#include "payment/control_cajon.h"
#include "core/mensajes.h"
#include "orders/cargar_mesa.h"
#include "startup/parametros_globales.h"
#include "customers/frm_clientes2.h"
#include "documents/frm_opciones.h"
#include "backoffice/frm_busca_presupuesto.h"
#include "backoffice/presupuestos.h"
#include "support/linea_presupuesto.h"
#include "ui/frm_selecciona_fecha.h"
#include "espera_aviso.h"
#include "documents/opciones.h"
#include "documents/recibo_anulacion.h"
#include "printing/documento_guardado.h"
#include "payment/frm_cobrar.h"
#include "payment/operaciones_pendientes.h"
#include "cargo_sin_respuesta.h"
#include "payment/frm_cobro_parcial.h"
#include "state/cobro_parcial.h"
#include "payment/frm_dos_cobros.h"
#include "startup/cargas_pendientes.h"
#include "state/estado_cliente_venta.h"
#include "sales/abrir_mesa.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_edit.h"
#include "core/formato.h"
#include "platform/vb_format.h"
#include "platform/device_ports.h"
#include "sales/frm_ventas_tactil_super.h"
#include "sales/frm_gasolina.h"
#include "teclado_cantidad.h"
#include <QCheckBox>
#include "pricing/ofertas_venta.h"
#include "orders/mesa_abierta.h"
#include "sales/panel_articulos.h"
#include "startup/formas_pago_iva.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/ajustes_dispositivos.h"
#include "core/reconexion.h"
#include "state/espera_sin_conexion.h"
#include "support/sesion_cortada.h"
#include "core/conexiones.h"
#include "platform/connection.h"
#include "platform/schema.h"
#include "sales/borrado_camaras.h"
#include "services/enlace_camaras.h"
#include "state/ajustes_conexion.h"
#include "state/estado_camaras.h"
#include "state/parametros_cobro.h"
#include "state/accion_boton_operador.h"
#include "state/secuencia_teclado.h"
#include "state/ajustes_impresion.h"
#include "state/catalogo_cobros.h"
#include "state/parametros_documentos.h"
#include "state/parametros_moneda.h"
#include "state/ajustes_impresoras.h"
#include "state/documento_impreso.h"
#include "state/estado_cierre_venta.h"
#include "state/estado_cobro.h"
#include "state/estado_recever.h"
#include "core/venta_abierta.h"
#include "state/estado_pantalla_ventas.h"
#include "support/sesion_contada.h"
#include "support/caja_certificada.h"
#include "support/responde_mensaje.h"
#include "support/pseudo_terminal.h"
#include "support/till_test.h"
#include "ui/touch_button.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTableWidget>
#include <QLabel>

#include "core/operadores.h"
#include "printing/esc_pos.h"
#include "sales/cambio_mesa.h"
#include "kitchen/envio_cocina.h"
#include "kitchen/impresoras_cocina.h"
#include "startup/mesas_lugares_zonas.h"
#include "state/parametros_cocina.h"
#include "support/firma_falsa.h"
#include "support/golden.h"

#include <functional>

#include <gtest/gtest.h>

namespace tpv {
namespace {

// The row (from 1) of the payment method on the payment screen; 0 when it
// is not listed.
int filaForma(FrmCobrar &cobrar, QStringView codigo)
{
    const auto &formas = cobrar.sesion().Formas();
    int fila = 0;
    for (int i = 0; i < formas.size(); ++i)
        if (formas.at(i).Codigo == codigo)
            fila = i + 1;
    return fila;
}

// The card chosen on the payment screen and 5,00 above `total` handed over.
void CincoDeMasConTarjeta(FrmCobrar &cobrar, double total)
{
    const int fila = filaForma(cobrar, u"TAR");
    ASSERT_GT(fila, 0);
    cobrar.SeleccionaFila(fila);
    cobrar.PonImporteEntregado(ACentimos(total + 5));
}

using DialogsCierreVenta = platform::ScriptedDialogs;

class CierreVentaScreen : public test::TillCom1Test
{
protected:
    // F12 on the sales screen: `antes` on the payment screen, then its
    // "Cobrar" key; every dialog expected so far has been shown.
    void cobraEnPantalla(const std::function<void(FrmCobrar &)> &antes)
    {
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
            auto &cobrar = static_cast<FrmCobrar &>(d);
            antes(cobrar);
            if (!::testing::Test::HasFatalFailure())
                cobrar.CmdCobrar->click();
        });
        screen->CmdF12->click();
        t.dialogs().verifyAllShown();
    }

    // Two article lines on the open table; their total as shown.
    void dosLineas()
    {
        screen->panelArticulos->BtArticulo[0]->click();
        screen->panelArticulos->BtArticulo[1]->click();
        ASSERT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 3);
    }

    // A sale that only the payment screen settles, and how it is undone.
    struct CasoSoloPantalla {
        const char *nombre;
        std::function<void()> prepara;
        std::function<void()> deshace;
    };
    // The open table already paid by QR, and its customer paying the
    // equivalence surcharge (customer RE1 is stored here).
    QList<CasoSoloPantalla> casosSoloPantalla()
    {
        db::Connection &c = t->state<DataEnvironment>().Connection1().session();
        c.execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, RecargoEquivalencia) VALUES ('RE1', 'Rita Recargo', ?)"), {true});
        auto &venta = t->state<EstadoVenta>();
        return {
            {"pagada por QR",
             [this, &c] {
                 c.execute(QStringLiteral("UPDATE DefMesas SET Norden = 'TA0000000000007', Impreso = ? WHERE nMesa = ?"), {true, mesa});
                 c.execute(QStringLiteral("INSERT INTO Zapper (Z, Tratado, MerchantOrderId, TableName, PaidAmount) "
                                          "VALUES (0, 0, 'TA0000000000007', 'Mesa', 3.5)"));
             },
             [this, &c] {
                 c.execute(QStringLiteral("DELETE FROM Zapper"));
                 c.execute(QStringLiteral("UPDATE DefMesas SET Norden = '0', Impreso = ? WHERE nMesa = ?"), {false, mesa});
             }},
            {"cliente con recargo", [&venta] { venta.PonClienteActual(QStringLiteral("RE1")); },
             [&venta] { venta.PonClienteActual(QStringLiteral("0")); }},
        };
    }

    // The till paying cards through its terminal, answering at once.
    EstadoTarjeta &conTerminalTarjetas()
    {
        auto &st = t->state<EstadoTarjeta>();
        st.ConPagoTarjetas = true;
        st.EsperaConexionMs = st.EsperaRespuestaMs = 3000;
        st.EsperaTrasRespuestaMs = 0;
        CargaAjustesTarjeta(t.app());
        return st;
    }

    // The table of the open table's lines, as this engine names it.
    QString tablaLineasMesa()
    {
        return EsServidorSql(t.app()) ? QStringLiteral("mesas") : NombreTablaLineasMesa(mesa);
    }

    // The partial payment key with line `fila` picked: `antes` on the
    // payment screen, then its "Cobrar" key; every dialog expected so far
    // has been shown.
    void cobraParcial(int fila, const std::function<void(FrmCobrar &)> &antes)
    {
        t.dialogs().expect(QStringLiteral("FrmCobroParcial"), [&, fila](QDialog &d) {
            auto &p = static_cast<FrmCobroParcial &>(d);
            p.MarcaLineaParcial(fila);
            t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &c) {
                auto &cobrar = static_cast<FrmCobrar &>(c);
                antes(cobrar);
                if (!::testing::Test::HasFatalFailure())
                    cobrar.CmdCobrar->click();
            });
            p.Command1->click();
        });
        screen->CmdParcial->click();
        t.dialogs().verifyAllShown();
    }

    double totalMostrado()
    {
        return fmt::parseNumber(screen->LblTotal->text()).value_or(-1);
    }

    // The last sale's total and change as the sales screen shows them.
    void esperaUltimaVenta(Centimos total, Centimos cambio)
    {
        const QString moneda = t->state<ParametrosMoneda>().SimboloMoneda;
        const QString esperado = QStringLiteral("Ult.") + FormateaCentimos(total) + u' ' + moneda
                                 + QStringLiteral(" devol. ") + FormateaCentimos(cambio) + u' ' + moneda;
        EXPECT_TRUE(screen->LblUltimaVenta->text().startsWith(esperado)) << screen->LblUltimaVenta->text().toStdString();
        EXPECT_TRUE(t->state<EstadoCierreVenta>().TextoBotonTotal.endsWith(QStringLiteral("Devol. ") + FormateaCentimos(cambio)
                                                                           + u' ' + moneda));
    }

    db::Recordset documentos()
    {
        return t->state<DataEnvironment>().Connection1().session().query(
            QStringLiteral("SELECT * FROM VentasSinZeta ORDER BY Documento"));
    }

    int lineasDocumento(const QString &documento)
    {
        return t->state<DataEnvironment>()
            .Connection1()
            .session()
            .query(QStringLiteral("SELECT Linea FROM LineasVentasSinZeta WHERE Documento = ?"), {documento})
            .recordCount();
    }

    QByteArray impreso()
    {
        QFile f(impresora);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // The stored row of the open table.
    db::Recordset filaMesa()
    {
        return t->state<DataEnvironment>().Connection1().session().query(
            QStringLiteral("SELECT MesaAbierta, Norden FROM DefMesas WHERE nMesa = ?"), {mesa});
    }

    bool mesaAbierta() { return filaMesa().yes(QStringLiteral("MesaAbierta")); }

    // The code the table carries; "0" once its document is stored.
    QString nordenMesa() { return filaMesa().text(QStringLiteral("Norden")); }

    // The kitchen printer "COCINA" on LPT1, an empty file standing for the
    // device, with the kitchen profile on. Gives the file's path (empty
    // when it could not be made).
    QString cocinaEnLpt1()
    {
        const QString cocina = t.folder().file(QStringLiteral("lpt1.prn"));
        if (!QFile(cocina).open(QIODevice::WriteOnly))
            return {};
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(platform::kPortsSection),
                                         QStringLiteral("LPT1"), cocina);
        ImpresoraRemota impresoraCocina;
        impresoraCocina.Codigo = QStringLiteral("COCINA");
        impresoraCocina.impresora = QStringLiteral("LPT1");
        t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {impresoraCocina};
        t->state<ParametrosFilasCreadas>().CocinaPerfil = 1;
        return cocina;
    }
};

TEST_P(CierreVentaScreen, QuickCashStoresTheTicketAndClosesTheTable)
{
    // The cash method under the name this till's methods list gives it.
    t->state<DataEnvironment>().Connection1().session().execute(
        QStringLiteral("UPDATE FormasPago SET Descripcion = 'METALICO' WHERE Codigo = 'CON'"));
    CargaFormasCobro(t.app());
    dosLineas();
    const double total = totalMostrado();
    ASSERT_GT(total, 0);
    screen->FpContado->click();

    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    const QString documento = rs.text(QStringLiteral("Documento"));
    EXPECT_EQ(documento, QStringLiteral("TA0000000000001"));
    EXPECT_EQ(rs.text(QStringLiteral("Tipo")), QStringLiteral("T"));
    EXPECT_EQ(rs.text(QStringLiteral("Serie")), QStringLiteral("A"));
    EXPECT_EQ(rs.text(QStringLiteral("FormaPago")), QStringLiteral("CON"));
    EXPECT_EQ(rs.text(QStringLiteral("Mesa")), mesa);
    EXPECT_EQ(rs.text(QStringLiteral("Caja")), QStringLiteral("1"));
    EXPECT_NEAR(rs.number(QStringLiteral("Importe")), total, 0.001);
    EXPECT_EQ(lineasDocumento(documento), 2);
    EXPECT_TRUE(DameLineasMesa(t.app(), mesa).isEmpty());
    EXPECT_EQ(nordenMesa(), QStringLiteral("0"));
    EXPECT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 1);
    // The receipt went to the printer and the total button shows the sale.
    const QByteArray bytes = impreso();
    EXPECT_TRUE(bytes.contains(" Ticket:1 "));
    EXPECT_TRUE(bytes.contains("TOTAL"));
    EXPECT_EQ(t->state<DocumentoImpreso>().FormaPagoDocumento, QStringLiteral("Forma de cobro METALICO"));
    EXPECT_TRUE(screen->FpbTotal->isVisible());
    // The quick cash key tells the sale without change.
    const QString importe = FormateaDosDecimales(total) + u' ' + t->state<ParametrosMoneda>().SimboloMoneda;
    EXPECT_TRUE(screen->LblUltimaVenta->text().startsWith(QStringLiteral("Ultima Venta ") + importe))
        << screen->LblUltimaVenta->text().toStdString();
    EXPECT_EQ(t->state<EstadoCierreVenta>().TextoBotonTotal, QStringLiteral("Total  ") + importe);
    // The operator labels name who goes on selling.
    const QString &operador = t->state<EstadoVenta>().NombreOperadorActual;
    EXPECT_EQ(screen->LblCamarero->text(), QStringLiteral("Operador -> ") + operador);
    EXPECT_EQ(screen->Label2->text(), operador);
}

// A stored sale is done with the print orders the central print server
// holds for its table, paid whole or in part; another table's stay pending.
TEST_P(CierreVentaScreen, AStoredSaleMarksItsTablesPrintOrdersPrinted)
{
    auto &c = t->state<DataEnvironment>().Connection1().session();
    for (const bool parcial : {false, true}) {
        SCOPED_TRACE(parcial ? "partial payment" : "quick cash");
        c.execute(QStringLiteral("DELETE FROM ordenesimpresion"));
        for (const QString &n : {mesa, QStringLiteral("998")})
            c.execute(QStringLiteral("INSERT INTO ordenesimpresion (nmesa, impreso) VALUES (?, ?)"), {n, false});
        dosLineas();
        if (parcial)
            cobraParcial(1, [](FrmCobrar &) {});
        else
            screen->FpContado->click();
        ASSERT_EQ(DameLineasMesa(t.app(), mesa).isEmpty(), !parcial);
        db::Recordset rs = c.query(QStringLiteral("SELECT nmesa, impreso FROM ordenesimpresion ORDER BY id"));
        QStringList marcas;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            marcas << rs.text(QStringLiteral("nmesa")) + (rs.yes(QStringLiteral("impreso")) ? u'+' : u'-');
        EXPECT_EQ(marcas, (QStringList{mesa + u'+', QStringLiteral("998-")}));
    }
}

// The cash machine's figures reach the total button already up, in the
// sales screen's own timer, and a later caption replaces them there too.
TEST_P(CierreVentaScreen, TheTotalButtonUpTakesTheCaptionsSentToIt)
{
    dosLineas();
    screen->FpContado->click();
    ASSERT_TRUE(screen->FpbTotal->isVisible());
    const QString antes = screen->FpbTotal->caption();
    EnvioTotales(t.app(), QStringLiteral("Total 12,50 € "), QStringLiteral("Devol.2,50 € "));
    EXPECT_EQ(screen->FpbTotal->caption(), antes);  // deferred
    const QString esperado = QStringLiteral("Total 12,50 € \rDevol.2,50 € ");
    platform::waitUntil([&] { return screen->FpbTotal->caption() == esperado; }, 3000, 20);
    EXPECT_EQ(screen->FpbTotal->caption(), esperado);
    ImprimeMensajeTotales(t.app(), QStringLiteral("Total  9,00"), QStringLiteral("Total  9,00"), QString());
    EXPECT_EQ(screen->FpbTotal->caption(), QStringLiteral("Total  9,00"));
    // Hidden, it keeps what it showed; the next showing takes the caption.
    screen->FpbTotal->click();
    EnvioTotales(t.app(), QStringLiteral("A"), QStringLiteral("B"));
    platform::waitUntil([&] { return t->state<TotalesPantallaVentas>().FpbTotal == u"A\rB"; }, 3000, 20);
    EXPECT_FALSE(screen->FpbTotal->isVisible());
    EXPECT_EQ(screen->FpbTotal->caption(), QStringLiteral("Total  9,00"));
}

// The count of dishes sent that the next courses put before a line's
// description ("{2} ") stays out of the stored document when offers priced
// the sale's lines; the table's own rows are stored as they are.
TEST_P(CierreVentaScreen, OffersStoreTheLinesWithoutTheCountOfDishesSent)
{
    for (const bool ofertas : {true, false}) {
        SCOPED_TRACE(ofertas);
        t->state<ParametrosPantallaVentas>().UsarOfertas = ofertas;
        dosLineas();
        const LineaTicket primera = t->state<EstadoVenta>().LineasTicket.at(1);
        CambiosLineaMesa cambios;
        cambios.Descripcion = QStringLiteral("{2} ") + primera.Descripcion;
        ASSERT_EQ(ModificaLineaMesa(t.app(), mesa, primera.Nlinea, cambios), 1);
        QString m = mesa;
        RecargaMesa(t.app(), m);
        ASSERT_EQ(t->state<EstadoVenta>().LineasTicket.at(1).Descripcion, *cambios.Descripcion);
        screen->FpContado->click();
        QString documento;
        for (db::Recordset r = documentos(); !r.eof(); r.moveNext())
            documento = r.text(QStringLiteral("Documento"));
        const db::Recordset l = t->state<DataEnvironment>().Connection1().session().query(
            QStringLiteral("SELECT Descripcion FROM LineasVentasSinZeta WHERE Documento = ? AND Linea = 1"), {documento});
        ASSERT_FALSE(l.isEmpty());
        EXPECT_EQ(l.text(QStringLiteral("Descripcion")), ofertas ? primera.Descripcion : *cambios.Descripcion);
    }
}

// The stored lines keep no points: the receipt and its copy take each
// line's points from its article, and print what they earn only where the
// till uses points cards.
TEST_P(CierreVentaScreen, TheReceiptAndItsCopyPrintThePointsTheArticlesEarn)
{
    screen->panelArticulos->BtArticulo[0]->click();
    const QString articulo = t->state<EstadoVenta>().LineasTicket.at(1).Codigo;
    t->state<DataEnvironment>().Connection1().session().execute(
        QStringLiteral("UPDATE MaestroArticulos SET Puntos = 3 WHERE Codigo = ?"), {articulo});
    t->state<AjustesCaja>().TarjetaPuntos = true;
    screen->FpContado->click();
    ASSERT_EQ(documentos().recordCount(), 1);
    EXPECT_EQ(impreso().count("Ha obtenido 3 Puntos"), 1) << impreso().constData();
    // The copy of the sale's own document (what the "Repite" key prints
    // once its right is given) weights the line's points by its amount.
    const QString codigo = documentos().text(QStringLiteral("Documento"));
    const double importe = documentos().number(QStringLiteral("Importe"));
    ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo));
    EXPECT_TRUE(impreso().contains(QStringLiteral("Ha obtenido %1 Puntos").arg(TextoNumero(3 * importe)).toLatin1()))
        << impreso().constData();
    // Without points cards the copy says nothing of points.
    t->state<AjustesCaja>().TarjetaPuntos = false;
    QFile(impresora).resize(0);
    ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo));
    EXPECT_TRUE(impreso().contains("TOTAL"));
    EXPECT_FALSE(impreso().contains("Puntos"));
}

// A document's discount is stored shared out over its lines. The receipt
// and every copy of it (the repeat key's, the collected document's) print
// each line as it was sold and the discount once, on the wide and on the
// narrow layout alike: a line of 100,00 less 10 % prints 100,00, the row
// "Dto 10% -10,00" and the total 90,00; with no discount, as stored. The
// electronic receipt, which has no discount row, keeps the lines as stored
// so that they add up to its total.
TEST_P(CierreVentaScreen, TheReceiptAndItsCopiesPrintTheLinesBeforeTheDocumentsDiscount)
{
    const struct {
        double porcentajeDescuento;
        const char *descuento;  // the discount row; nullptr: none
        const char *total;
        const char *recibo;  // the line and the total of the electronic receipt
    } casos[] = {{10, "Dto 10% -10,00", "90,00", "90"}, {0, nullptr, "100,00", "100"}};
    db::Connection &c = t->state<DataEnvironment>().Connection1().session();
    // The printed line holding `texto`, its blanks and print codes reduced;
    // empty when none does.
    const auto linea = [](const QByteArray &impreso, const QByteArray &texto) {
        for (QByteArray l : impreso.split('\n'))
            if (l.contains(texto)) {
                for (char &ch : l)
                    if (uchar(ch) < 0x20)
                        ch = ' ';
                return l.simplified();
            }
        return QByteArray();
    };
    for (const bool corto : {false, true})
        for (const auto &caso : casos) {
            SCOPED_TRACE((corto ? "narrow, " : "wide, ") + std::to_string(caso.porcentajeDescuento));
            t->state<AjustesImpresion>().TicketCorto = corto;
            c.execute(QStringLiteral("DELETE FROM VentasSinZeta"));
            screen->panelArticulos->BtArticulo[0]->click();
            const LineaTicket vendida = t->state<EstadoVenta>().LineasTicket.at(1);
            CambiosLineaMesa cambios;
            cambios.Punitario = 100;
            cambios.Precio = 100;
            ASSERT_EQ(ModificaLineaMesa(t.app(), mesa, vendida.Nlinea, cambios), 1);
            QString m = mesa;
            RecargaMesa(t.app(), m);
            // As the options key's "Descuento a aplicar" leaves it.
            c.execute(QStringLiteral("UPDATE DefMesas SET Descuento = ? WHERE nMesa = ?"), {caso.porcentajeDescuento, mesa});
            t->state<EstadoVenta>().PonDescuentoActual(caso.porcentajeDescuento);
            QFile(impresora).resize(0);
            screen->FpContado->click();
            const db::Recordset doc = documentos();
            ASSERT_EQ(doc.recordCount(), 1);
            const QString codigo = doc.text(QStringLiteral("Documento"));
            EXPECT_EQ(ACentimos(doc.number(QStringLiteral("Importe"))), ACentimos(fmt::parseNumber(QString::fromLatin1(caso.total)).value_or(0)));
            const QByteArray articulo = vendida.Descripcion.toLatin1();
            const QByteArray original = impreso();
            QFile(impresora).resize(0);
            ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo));
            const QByteArray repetida = impreso();
            QFile(impresora).resize(0);
            ASSERT_TRUE(RepiteDocumentoCajonCobro(t.app(), codigo.left(1), codigo.mid(1, 1), codigo.mid(2),
                                                  QStringLiteral("0"), QStringLiteral("0")));
            const QByteArray cobrada = impreso();
            for (const QByteArray *impreso : {&original, &repetida, &cobrada}) {
                EXPECT_TRUE(linea(*impreso, articulo).endsWith(" 100,00")) << impreso->toStdString();
                if (caso.descuento)
                    EXPECT_EQ(linea(*impreso, "Dto "), QByteArray(caso.descuento)) << impreso->toStdString();
                else
                    EXPECT_TRUE(linea(*impreso, "Dto ").isEmpty()) << impreso->toStdString();
                QByteArray total;
                for (const QByteArray &l : impreso->split('\n'))
                    if (total.isEmpty() && l.toLower().contains("total") && !l.toLower().contains("subtotal"))
                        total = l;
                EXPECT_TRUE(total.contains(QByteArray(" ") + caso.total)) << impreso->toStdString();
            }
            ASSERT_TRUE(PreparaCopiaGuardada(t.app(), codigo, true));
            const QString recibo = TextoReceverPreparado(t.app(), codigo, QStringLiteral("C9"), std::nullopt);
            const QString cifra = QString::fromLatin1(caso.recibo);
            EXPECT_TRUE(recibo.contains(QStringLiteral("\"total\": \"") + cifra + u'"')) << recibo.toStdString();
            EXPECT_TRUE(recibo.contains(QStringLiteral("\"precio\": \"") + cifra + u'"')) << recibo.toStdString();
        }
}

// Under the sol the sale's amount in words is made before its number and
// written with the document: the words of the amount stored, with the
// till's default tax rate.
TEST_P(CierreVentaScreen, UnderTheSolTheSaleStoresItsAmountInWords)
{
    t->state<ParametrosMoneda>().TipoMoneda = QStringLiteral("SOL");
    t->state<ParametrosDocumentos>().IvaVenta = 18;
    dosLineas();
    screen->FpContado->click();
    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    const QString documento = rs.text(QStringLiteral("Documento"));
    const db::Recordset texto = t->state<DataEnvironment>().Connection1().session().query(
        QStringLiteral("SELECT montoenletras, tipoanulacion, impuesto FROM importetexto WHERE documento = ?"), {documento});
    ASSERT_EQ(texto.recordCount(), 1);
    EXPECT_EQ(texto.number(QStringLiteral("impuesto")), 18);
    EXPECT_EQ(texto.text(QStringLiteral("montoenletras")),
              DameImporteEnLetras(ACentimos(rs.number(QStringLiteral("Importe")))));
    EXPECT_TRUE(texto.text(QStringLiteral("montoenletras")).startsWith(QStringLiteral("SON: ")));
    EXPECT_EQ(texto.text(QStringLiteral("tipoanulacion")).trimmed(), QString());
}

// Under the sol the value of the free lines (an invited 2 x 1,50) and of the
// service lines (type "8") is stored beside the amount in words. A service
// line of 2 x 1,50 charged 2,50 counts 3,00 from the table's rows and its
// 2,50 charged when offers priced the sale's lines.
TEST_P(CierreVentaScreen, UnderTheSolTheSaleStoresItsFreeAndServiceLines)
{
    t->state<ParametrosMoneda>().TipoMoneda = QStringLiteral("SOL");
    for (const auto &[ofertas, servicio] : {std::pair{false, 3.0}, std::pair{true, 2.5}}) {
        SCOPED_TRACE(ofertas);
        t->state<ParametrosPantallaVentas>().UsarOfertas = ofertas;
        QList<LineaTicket> lineas{LineaTicket{}};
        const auto anade = [&](const char *codigo, const char *tipo, double cantidad, double punitario, double precio) {
            LineaMesaNueva l;
            l.Caja = QStringLiteral("1");
            l.NMESA = QStringLiteral("1");
            l.Operador = QStringLiteral("1");
            l.Codigo = QLatin1String(codigo);
            l.Descripcion = QLatin1String(codigo);
            l.TipoArticulo = QLatin1String(tipo);
            l.Cantidad = cantidad;
            l.Punitario = punitario;
            l.Precio = precio;
            l.IvaArticulo = 10;
            LineaTicket m;
            m.Nlinea = QString::number(InsertaLineaMesa(t.app(), l));
            m.Codigo = QLatin1String(codigo);
            m.Descripcion = QLatin1String(codigo);
            m.TipoArticulo = QLatin1String(tipo);
            m.Cantidad = cantidad;
            m.Punitario = punitario;
            m.Precio = precio;
            m.IvaArticulo = 10;
            lineas << m;
        };
        anade("0201", "8", 2, 1.5, 2.5);
        anade("0202", "N", 2, 1.5, 0);
        t->state<EstadoVenta>().SustituyeLineas(lineas);
        screen->FpContado->click();
        QString documento;
        for (db::Recordset r = documentos(); !r.eof(); r.moveNext())
            documento = r.text(QStringLiteral("Documento"));
        ASSERT_FALSE(documento.isEmpty());
        const db::Recordset texto = t->state<DataEnvironment>().Connection1().session().query(
            QStringLiteral("SELECT OpeGratuita, ServicioImporte FROM importetexto WHERE documento = ?"), {documento});
        ASSERT_EQ(texto.recordCount(), 1);
        EXPECT_DOUBLE_EQ(texto.number(QStringLiteral("OpeGratuita")), 3);
        EXPECT_DOUBLE_EQ(texto.number(QStringLiteral("ServicioImporte")), servicio);
    }
}

// A line made by a dialog (fuel by the amount paid, with or without the
// per-litre discount; a weight label) is one amount in cents from the
// dialog to the stored line: the sale is stored at the first payment, each
// line at the article's price per litre or kilo.
TEST_P(CierreVentaScreen, FuelAndWeightLabelLinesAreStoredAsTheyWereCharged)
{
    auto &c = t->state<DataEnvironment>().Connection1().session();
    c.execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, "
                             "IVAarticulo, TipoArticulo, Vendible, LugarPreparacion, StockMax) "
                             "VALUES ('9901', '04', 'Gasoleo A', 'GASOLEO A', 1.459, 21, 'H', 1, '0', 0), "
                             "('00777', '04', 'Queso curado', 'QUESO', 18.90, 10, 'N', 1, '0', 1)"));
    t->state<ParametrosDocumentos>().CodigoBarrArti = QStringLiteral("24");
    struct Linea {
        double numerico;
        double unitario;
        double cantidad;
    };
    struct Caso {
        const char *nombre;
        const char *codigo;
        bool descuento;
        double total;
        std::vector<Linea> lineas;
    };
    const Caso casos[] = {
        {"fuel paid 50,00 with the discount", "9901", true, 50, {{57.94, 1.459, 39.71}, {-7.94, -0.2, 39.71}}},
        {"fuel paid 50,00 without it", "9901", false, 50, {{50, 1.459, 34.27}}},
        {"a weight label of 1,250 kg", "2400777012505", false, 23.63, {{23.63, 18.90, 1.25}}},
    };
    kDescuentoGasolina.guarda(t.app(), QStringLiteral("-0,2"));
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        kDescuentoGasolinaActivo.guarda(t.app(), caso.descuento ? QStringLiteral("SI") : QStringLiteral("NO"));
        if (QString::fromLatin1(caso.codigo) == u"9901") {
            t.dialogs().expect(QStringLiteral("FrmGasolina"), [this](QDialog &d) {
                auto &g = static_cast<FrmGasolina &>(d);
                test::RespondeTeclado(t, QStringLiteral("50"));
                g.Text2_Click();
                g.Aceptarr[0]->click();
            });
        }
        screen->TxtCodigo->setFocus();
        QTest::keyClicks(screen->TxtCodigo, QString::fromLatin1(caso.codigo));
        QTest::keyClick(screen->TxtCodigo, Qt::Key_Return);
        t.dialogs().verifyAllShown();
        ASSERT_EQ(t->state<EstadoVenta>().LineasTicket.size(), qsizetype(caso.lineas.size()) + 1);
        EXPECT_EQ(totalMostrado(), caso.total);
        screen->FpContado->click();
        t.dialogs().verifyAllShown();
        db::Recordset rs = documentos();
        ASSERT_FALSE(rs.isEmpty());
        rs.moveLast();
        const QString documento = rs.text(QStringLiteral("Documento"));
        EXPECT_NEAR(rs.number(QStringLiteral("Importe")), caso.total, 1e-9);
        EXPECT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 1);
        db::Recordset lineas = c.query(QStringLiteral("SELECT Numerico, PUnitario, Cantidad FROM LineasVentasSinZeta "
                                                      "WHERE Documento = ? ORDER BY Linea"),
                                       {documento});
        ASSERT_EQ(lineas.recordCount(), int(caso.lineas.size()));
        for (const Linea &l : caso.lineas) {
            EXPECT_NEAR(lineas.number(QStringLiteral("Numerico")), l.numerico, 1e-9);
            EXPECT_NEAR(lineas.number(QStringLiteral("PUnitario")), l.unitario, 1e-9);
            EXPECT_NEAR(lineas.number(QStringLiteral("Cantidad")), l.cantidad, 1e-9);
            lineas.moveNext();
        }
    }
}

// A sale of a gift voucher (a shop credit line "U") is credited back at once
// by a delivery note naming it, printed, then once more without prices.
TEST_P(CierreVentaScreen, ASaleOfShopCreditLinesIsCreditedBackAtOnce)
{
    t->state<AjustesImpresoras>().ImpresoraAlbaranes = t->state<AjustesImpresoras>().PuertoTicket;
    screen->panelArticulos->BtArticulo[0]->click();
    QTest::keyClicks(screen->TxtCodigo, QStringLiteral("0902"));
    QTest::keyClick(screen->TxtCodigo, Qt::Key_Return);
    ASSERT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 3);
    const double total = totalMostrado();
    screen->FpContado->click();

    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text(QStringLiteral("Documento")), QStringLiteral("AA0000000000001"));
    EXPECT_EQ(rs.text(QStringLiteral("DocumentoAnula")), QStringLiteral("TA0000000000001"));
    EXPECT_NEAR(rs.number(QStringLiteral("Importe")), -total, 0.001);
    const db::Recordset lineas = t->state<DataEnvironment>().Connection1().session().query(
        QStringLiteral("SELECT TipoArticulo FROM LineasVentasSinZeta WHERE Documento = 'AA0000000000001' ORDER BY Linea"));
    ASSERT_EQ(lineas.recordCount(), 2);
    EXPECT_NE(lineas.text(QStringLiteral("TipoArticulo")), QStringLiteral("D"));
    rs.moveNext();
    EXPECT_EQ(rs.text(QStringLiteral("Documento")), QStringLiteral("TA0000000000001"));
    EXPECT_NEAR(rs.number(QStringLiteral("Importe")), total, 0.001);
    EXPECT_EQ(t->state<DataEnvironment>()
                  .Connection1()
                  .session()
                  .query(QStringLiteral("SELECT Linea FROM LineasVentasSinZeta WHERE Documento = 'AA0000000000001' AND TipoArticulo = 'D'"))
                  .recordCount(),
              1);
    // The sale's receipt, the credit note, and the credit note without prices.
    const QByteArray bytes = impreso();
    EXPECT_EQ(bytes.count("Vale regalo"), 3) << bytes.toStdString();
    EXPECT_EQ(bytes.count("10,00"), 2) << bytes.toStdString();
    EXPECT_EQ(t->state<AjustesCaja>().SerieTerminal, QStringLiteral("A"));
}

TEST_P(CierreVentaScreen, QuickCashSendsTheNewKitchenLinesFirst)
{
    const QString cocina = cocinaEnLpt1();
    ASSERT_FALSE(cocina.isEmpty());
    t->state<ParametrosCocina>().CocinaAuto = t->state<ParametrosCocina>().CocinaAutoBarra = true;
    dosLineas();
    t->state<EstadoVenta>().CambiaLinea(1, [&](LineaTicket &l) { l.Lugarpreparacion = QStringLiteral("COCINA"); });
    bool avisado = false;
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Productos en su lugar de Preparación"));
        avisado = true;
        d.accept();
    });
    screen->FpContado->click();
    QFile f(cocina);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("COCINA\r\n"));
    EXPECT_EQ(documentos().recordCount(), 1);
    // The send's notice follows once the screen is back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return avisado; }, 5000));
}

// The automatic send before the bill, and before an order paid elsewhere
// is closed, tells the waiter its dishes reached the kitchen, as the pay
// keys' send does; with nothing new there is nothing to tell.
TEST_P(CierreVentaScreen, TheSendBeforeTheBillOrAPaidOrderSaysTheDishesReachedTheKitchen)
{
    const QString cocina = cocinaEnLpt1();
    ASSERT_FALSE(cocina.isEmpty());
    t->state<ParametrosCocina>().CocinaAuto = t->state<ParametrosCocina>().CocinaAutoBarra = true;
    struct Caso {
        const char *nombre;
        std::function<void()> pulsa;
        bool enviado;  // the dish had gone to the kitchen before
    };
    const auto cuenta = [&] { screen->CmdF1->click(); };
    const auto pedidoPagado = [&] { EXPECT_EQ(CobraPedidoOnline(t.app(), QStringLiteral("PON")), FinCierre::Cobrada); };
    // The bill leaves its table open: the last case finds its dishes sent.
    for (const Caso &c : {Caso{"an order paid elsewhere", pedidoPagado, false}, Caso{"the bill", cuenta, false},
                          Caso{"the bill, nothing new", cuenta, true}}) {
        SCOPED_TRACE(c.nombre);
        {
            QFile vacio(cocina);
            ASSERT_TRUE(vacio.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        if (estalamesavacia(t.app()))
            dosLineas();
        t->state<EstadoVenta>().CambiaLinea(1, [&](LineaTicket &l) {
            l.Lugarpreparacion = QStringLiteral("COCINA");
            l.Cocina = c.enviado;
        });
        QStringList avisos;
        t.dialogs().setStandingAnswer([&](QDialog &d) {
            avisos << t->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        });
        c.pulsa();
        EXPECT_EQ(QFileInfo(cocina).size() > 0, !c.enviado);
        // The notice follows once the screen is back.
        QTest::qWait(600);
        EXPECT_EQ(avisos.contains(QStringLiteral("Productos en su lugar de Preparación")), !c.enviado)
            << avisos.join(u'|').toStdString();
        t.dialogs().setStandingAnswer({});
    }
}

// The transfer key refuses the orders slot before the automatic kitchen
// send: the slot's dishes stay unsent and nothing reaches the kitchen.
TEST_P(CierreVentaScreen, TheTransferKeyRefusesTheOrdersSlotBeforeSendingToTheKitchen)
{
    const QString cocina = cocinaEnLpt1();
    ASSERT_FALSE(cocina.isEmpty());
    t->state<ParametrosCocina>().CocinaAuto = t->state<ParametrosCocina>().CocinaAutoBarra = true;
    dosLineas();
    t->state<EstadoVenta>().CambiaLinea(1, [&](LineaTicket &l) { l.Lugarpreparacion = QStringLiteral("COCINA"); });
    t->state<AjustesCaja>().PedidosMesa = t->state<EstadoVenta>().MesaActual;
    ASSERT_TRUE(HayAlgoNuevoEnLaComanda(t.app()));
    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    screen->Command2->click();
    EXPECT_EQ(aviso, QStringLiteral("Deshabilitado desde mesa pedidos"));
    EXPECT_TRUE(HayAlgoNuevoEnLaComanda(t.app()));
    EXPECT_EQ(QFileInfo(cocina).size(), 0);
}

// The partial payment key refuses the orders table in orders mode, and a
// table whose document already took QR payments, before the automatic
// kitchen send: the dishes stay unsent and nothing is stored.
TEST_P(CierreVentaScreen, ThePartialPaymentKeyRefusesBeforeSendingToTheKitchen)
{
    const QString cocina = cocinaEnLpt1();
    ASSERT_FALSE(cocina.isEmpty());
    t->state<ParametrosCocina>().CocinaAuto = t->state<ParametrosCocina>().CocinaAutoBarra = true;
    dosLineas();
    t->state<EstadoVenta>().CambiaLinea(1, [&](LineaTicket &l) { l.Lugarpreparacion = QStringLiteral("COCINA"); });
    db::Connection &c = t->state<DataEnvironment>().Connection1().session();
    const struct {
        const char *caso;
        std::function<void()> prepara;
        const char *aviso;
    } casos[] = {
        {"pedidos",
         [&] {
             t->state<AjustesCaja>().PedidosMesa = t->state<EstadoVenta>().MesaActual;
             t->state<ParametrosCocina>().ModoPedidos = true;
         },
         "Boton no habilitado en pedidos, seleccione preticket"},
        {"qr",
         [&] {
             t->state<AjustesCaja>().PedidosMesa = QStringLiteral("9999");
             t->state<ParametrosCocina>().ModoPedidos = false;
             c.execute(QStringLiteral("UPDATE DefMesas SET Norden = 'TA0000000000007', Impreso = ? WHERE nMesa = ?"),
                       {true, mesa});
             c.execute(QStringLiteral("INSERT INTO Zapper (MerchantOrderId, PaidAmount, ZapperId) VALUES "
                                      "('TA0000000000007', 2, 'Z0')"));
         },
         "Se han realizado pagos por Zapper, no puede usar el cobro parcial"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        caso.prepara();
        ASSERT_TRUE(HayAlgoNuevoEnLaComanda(t.app()));
        QString aviso;
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            aviso = t->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        });
        screen->CmdParcial->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(aviso, QString::fromUtf8(caso.aviso));
        EXPECT_TRUE(HayAlgoNuevoEnLaComanda(t.app()));
        EXPECT_EQ(QFileInfo(cocina).size(), 0);
        EXPECT_EQ(documentos().recordCount(), 0);
        EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 2);
    }
}

// The quick cash and card keys refuse the orders table in orders mode
// before the automatic kitchen send: the dishes stay unsent, nothing is
// stored.
TEST_P(CierreVentaScreen, TheOneTouchKeysRefuseTheOrdersTableBeforeSendingToTheKitchen)
{
    const QString cocina = cocinaEnLpt1();
    ASSERT_FALSE(cocina.isEmpty());
    t->state<ParametrosCocina>().CocinaAuto = t->state<ParametrosCocina>().CocinaAutoBarra = true;
    dosLineas();
    t->state<EstadoVenta>().CambiaLinea(1, [&](LineaTicket &l) { l.Lugarpreparacion = QStringLiteral("COCINA"); });
    t->state<AjustesCaja>().PedidosMesa = t->state<EstadoVenta>().MesaActual;
    t->state<ParametrosCocina>().ModoPedidos = true;
    for (ui::TouchButton *FrmVentasTactilSuper::*tecla : {&FrmVentasTactilSuper::FpContado, &FrmVentasTactilSuper::SonicCobroTarjetas}) {
        SCOPED_TRACE((screen.get()->*tecla)->objectName().toStdString());
        ASSERT_TRUE(HayAlgoNuevoEnLaComanda(t.app()));
        QString aviso;
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            aviso = t->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        });
        (screen.get()->*tecla)->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(aviso, QStringLiteral("Boton no habilitado en pedidos, seleccione preticket"));
        EXPECT_TRUE(HayAlgoNuevoEnLaComanda(t.app()));
        EXPECT_EQ(QFileInfo(cocina).size(), 0);
        EXPECT_EQ(documentos().recordCount(), 0);
        EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 2);
    }
}

// On the orders table the card key still hands what only the payment
// screen settles (a table already paid by QR, a customer paying the
// equivalence surcharge) to the pay key, before refusing the table.
TEST_P(CierreVentaScreen, OnTheOrdersTableTheCardKeyHandsQrAndSurchargeToThePayKey)
{
    const QList<CasoSoloPantalla> casos = casosSoloPantalla();
    dosLineas();
    t->state<AjustesCaja>().PedidosMesa = t->state<EstadoVenta>().MesaActual;
    t->state<ParametrosCocina>().ModoPedidos = true;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        caso.prepara();
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [](QDialog &d) { static_cast<FrmCobrar &>(d).cmdSalir->click(); });
        screen->SonicCobroTarjetas->click();
        t.dialogs().verifyAllShown();
        EXPECT_TRUE(documentos().isEmpty());
        EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 2);
        caso.deshace();
    }
}

// Paying a table through the payment screen first sends its dishes not
// yet sent to their kitchen, by the automatic send's switches: on any
// table but the bar with COCINA_AUTO, on the bar only with
// COCINA_AUTO_BARRA too; a dish the kitchen key sent goes once; a drink
// has no kitchen to go to. The sale is stored in every case.
TEST_P(CierreVentaScreen, PayingATableSendsItsUnsentDishesToTheKitchenFirst)
{
    struct Caso {
        const char *nombre;
        const char *mesa;
        bool automatico;
        bool barra;
        const char *codigo;
        bool yaEnviado;
        int comandas;
    };
    const Caso casos[] = {
        {"a dining-room table sends its dish", "5", true, false, "0301", false, 1},
        {"without the automatic send nothing goes", "5", false, false, "0301", false, 0},
        {"the bar without its own switch sends nothing", "1", true, false, "0301", false, 0},
        {"the bar with its own switch sends the dish", "1", true, true, "0301", false, 1},
        {"a dish sent by the kitchen key goes once", "5", true, false, "0301", true, 1},
        {"a drink has no kitchen", "5", true, false, "0101", false, 0},
    };
    const QString cocina = cocinaEnLpt1();
    ASSERT_FALSE(cocina.isEmpty());
    int vendidos = 0;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        {
            QFile vacio(cocina);
            ASSERT_TRUE(vacio.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        auto &pc = t->state<ParametrosCocina>();
        pc.CocinaAuto = pc.CocinaAutoActual = caso.automatico;
        pc.CocinaAutoBarra = caso.barra;
        cambiomesa(t.app(), QString::fromLatin1(caso.mesa));
        ASSERT_EQ(t->state<EstadoVenta>().MesaActual, QString::fromLatin1(caso.mesa));
        screen->TxtCodigo->setFocus();
        QTest::keyClicks(screen->TxtCodigo, QString::fromLatin1(caso.codigo));
        QTest::keyClick(screen->TxtCodigo, Qt::Key_Return);
        ASSERT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 2);
        if (caso.yaEnviado) {
            EnviaCocinaPorLugares(t.app(), false);
            ASSERT_FALSE(HayAlgoNuevoEnLaComanda(t.app()));
        }
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [](QDialog &d) {
            auto &cobrar = static_cast<FrmCobrar &>(d);
            cobrar.PulsaBillete(1);
            cobrar.CmdCobrar->click();
        });
        // A send at payment is told after the payment screen.
        const bool alCobrar = caso.comandas > 0 && !caso.yaEnviado;
        bool avisado = false;
        if (alCobrar) {
            t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Productos en su lugar de Preparación"));
                avisado = true;
                d.accept();
            });
        }
        screen->CmdF12->click();
        if (alCobrar) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return avisado; }, 5000));
        }
        t.dialogs().verifyAllShown();
        QFile f(cocina);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray comanda = f.readAll();
        EXPECT_EQ(comanda.count("COCINA\r\n"), caso.comandas) << comanda.toStdString();
        if (caso.comandas > 0) {
            EXPECT_TRUE(comanda.contains("TORTILLA")) << comanda.toStdString();
        }
        EXPECT_EQ(documentos().recordCount(), ++vendidos);
    }
}

TEST_P(CierreVentaScreen, NumbersFollowTheCounterAndAreNeverReused)
{
    for (int i = 0; i < 2; ++i) {
        screen->panelArticulos->BtArticulo[0]->click();
        screen->FpContado->click();
    }
    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text(QStringLiteral("Documento")), QStringLiteral("TA0000000000001"));
    rs.moveNext();
    EXPECT_EQ(rs.text(QStringLiteral("Documento")), QStringLiteral("TA0000000000002"));
    const db::Recordset contador = t->state<DataEnvironment>().Connection1().session().query(
        QStringLiteral("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TA'"));
    EXPECT_EQ(contador.value(QStringLiteral("Numero")).toLongLong(), 2);

    // A counter behind the documents (a copy brought back, say): the next
    // number's document is already issued, so the sale takes the one after
    // it and the issued one stays as it was.
    auto &sesion = t->state<DataEnvironment>().Connection1().session();
    sesion.execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Caja, Importe) "
                                  "VALUES ('TA0000000000003', 'T', 'A', '2', 99)"));
    screen->panelArticulos->BtArticulo[0]->click();
    screen->FpContado->click();
    const db::Recordset emitidos = sesion.query(
        QStringLiteral("SELECT Documento, Caja, Importe FROM VentasSinZeta ORDER BY Documento"));
    ASSERT_EQ(emitidos.recordCount(), 4);
    db::Recordset r = emitidos;
    r.moveFirst();
    r.moveNext();
    r.moveNext();
    EXPECT_EQ(r.text(QStringLiteral("Documento")), QStringLiteral("TA0000000000003"));
    EXPECT_EQ(r.text(QStringLiteral("Caja")), QStringLiteral("2"));
    EXPECT_NEAR(r.number(QStringLiteral("Importe")), 99, 0.001);
    r.moveNext();
    EXPECT_EQ(r.text(QStringLiteral("Documento")), QStringLiteral("TA0000000000004"));
    EXPECT_EQ(r.text(QStringLiteral("Caja")), QStringLiteral("1"));
    // Its lines go with it; the issued one gains none.
    const db::Recordset lineas = sesion.query(
        QStringLiteral("SELECT Documento, COUNT(*) AS n FROM LineasVentasSinZeta GROUP BY Documento ORDER BY Documento"));
    QStringList porDocumento;
    for (db::Recordset l = lineas; !l.eof(); l.moveNext())
        porDocumento << l.text(QStringLiteral("Documento")) + u'=' + QString::number(l.number(QStringLiteral("n")));
    EXPECT_EQ(porDocumento, (QStringList{QStringLiteral("TA0000000000001=1"), QStringLiteral("TA0000000000002=1"),
                                         QStringLiteral("TA0000000000004=1")}));
}

// The operator a stored header names: the sale's own, else the one at work,
// else the till's default; closing with the collecting operator
// (VentasOperaCierre) names the one at work whoever sold.
TEST_P(CierreVentaScreen, TheHeaderNamesTheSalesOperatorOrTheOneAtWork)
{
    const struct {
        const char *caso;
        const char *actual, *venta;
        bool operaCierre;
        const char *cabecera;
    } casos[] = {
        {"the sale's operator", "3", "2", false, "2"},
        {"closing with the one at work", "3", "2", true, "3"},
        {"no sale's operator", "3", "", false, "3"},
        {"nobody at all", "0", "0", false, "1"},
    };
    auto &venta = t->state<EstadoVenta>();
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        screen->panelArticulos->BtArticulo[0]->click();
        t->state<AjustesPantallaVentas>().VentasOperaCierre = c.operaCierre;
        venta.PonCodigoOperadorActual(QLatin1String(c.actual));
        venta.PonOperadorVenta(QLatin1String(c.venta));
        screen->FpContado->click();
        db::Recordset rs = documentos();
        ASSERT_EQ(rs.recordCount(), ++n);
        for (int i = 1; i < n; ++i)
            rs.moveNext();
        EXPECT_EQ(rs.text(QStringLiteral("Operador")).trimmed(), QLatin1String(c.cabecera));
    }
}

TEST_P(CierreVentaScreen, OnlyAMarkedOrderTakesItsMethodsTypeAndANumberedOneKeepsItsNumber)
{
    auto &formas = t->state<CatalogoCobros>().ListaFormasPago;
    formas.append(FormaPagoLista{QStringLiteral("WEB"), QStringLiteral("Pago web"), QStringLiteral("F"), false});
    formas.append(FormaPagoLista{QStringLiteral("ALB"), QStringLiteral("Pedido albaran"), QStringLiteral("A"), false});
    formas.append(FormaPagoLista{QStringLiteral("NOI"), QStringLiteral("Sin imprimir"), QStringLiteral("N"), false});
    t->state<AjustesImpresion>().ImprimeTicket = false;
    struct Caso {
        const char *norden;
        bool impreso;
        const char *forma;
        const char *documento;  // how the stored document's code starts
        const char *asentada;   // the method it is booked under
    };
    // "TA0" with a method that prints, or "A": the method's type; any other
    // mark: the table's own type, and a number it holds is kept. A delivery
    // note under a method that prints is booked as cash.
    for (const Caso c : {Caso{"TA0", true, "WEB", "F", "WEB"}, Caso{"A", false, "WEB", "F", "WEB"},
                         Caso{"0", false, "WEB", "T", "WEB"}, Caso{"A", false, "ALB", "A", "CON"},
                         Caso{"A", false, "NOI", "A", "NOI"}, Caso{"TA0", true, "NOI", "T", "NOI"},
                         Caso{"0", false, "ALB", "T", "ALB"}, Caso{"TA0000000000007", true, "ALB", "TA0000000000007", "ALB"}}) {
        SCOPED_TRACE(std::string(c.norden) + " " + c.forma);
        dosLineas();
        t->state<DataEnvironment>().Connection1().execute(
            QStringLiteral("UPDATE DefMesas SET Norden = ?, Impreso = ? WHERE nMesa = ?"),
            {QString::fromLatin1(c.norden), c.impreso, mesa});
        EXPECT_EQ(CobraPedidoOnline(t.app(), QString::fromLatin1(c.forma)), FinCierre::Cobrada);
        db::Recordset docs = documentos();
        ASSERT_EQ(docs.recordCount(), 1);
        const QString esperado = QString::fromLatin1(c.documento);
        EXPECT_EQ(docs.text(QStringLiteral("Documento")).left(esperado.size()), esperado);
        EXPECT_EQ(docs.text(QStringLiteral("FormaPago")), QString::fromLatin1(c.asentada));
        t->state<DataEnvironment>().Connection1().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
    }
}

// An order paid elsewhere sends what it holds new for the kitchen before it
// is closed, as the pay keys do; a dish the kitchen had already is not sent
// again, and with the automatic send off nothing goes.
TEST_P(CierreVentaScreen, AnOrderPaidElsewhereSendsOnlyItsNewDishesToTheKitchen)
{
    const QString cocina = cocinaEnLpt1();
    ASSERT_FALSE(cocina.isEmpty());
    auto &pc = t->state<ParametrosCocina>();
    struct Caso {
        const char *nombre;
        bool automatico;
        bool enviado;  // the dish had gone to the kitchen before
        bool imprime;
    };
    for (const Caso &k : {Caso{"a new dish", true, false, true}, Caso{"a dish sent before", true, true, false},
                          Caso{"automatic send off", false, false, false}}) {
        SCOPED_TRACE(k.nombre);
        {
            QFile vacio(cocina);
            ASSERT_TRUE(vacio.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        pc.CocinaAuto = pc.CocinaAutoBarra = k.automatico;
        const int antes = documentos().recordCount();
        dosLineas();
        t->state<EstadoVenta>().CambiaLinea(1, [&](LineaTicket &l) {
            l.Lugarpreparacion = QStringLiteral("COCINA");
            l.Cocina = k.enviado;
        });
        EXPECT_EQ(CobraPedidoOnline(t.app(), QStringLiteral("PON")), FinCierre::Cobrada);
        EXPECT_EQ(QFileInfo(cocina).size() > 0, k.imprime);
        EXPECT_EQ(documentos().recordCount(), antes + 1);
        EXPECT_TRUE(estalamesavacia(t.app()));
    }
}

// An order paid elsewhere is closed with no payment screen: the last sale is
// told as the card key tells it, without change.
TEST_P(CierreVentaScreen, AnOrderPaidElsewhereTellsTheLastSaleWithoutChange)
{
    dosLineas();
    const double total = totalMostrado();
    ASSERT_GT(total, 0);
    EXPECT_EQ(CobraPedidoOnline(t.app(), QStringLiteral("PON")), FinCierre::Cobrada);
    const QString importe = FormateaDosDecimales(total) + u' ' + t->state<ParametrosMoneda>().SimboloMoneda;
    const auto &cierre = t->state<EstadoCierreVenta>();
    EXPECT_TRUE(cierre.LblUltimaVenta.startsWith(QStringLiteral("Ultima Venta ") + importe))
        << cierre.LblUltimaVenta.toStdString();
    EXPECT_EQ(cierre.TextoBotonTotal, QStringLiteral("Total  ") + importe);
}

// The cash key drops the table's kitchen notices before the sale is stored;
// an order paid elsewhere keeps them, and they go into its document.
TEST_P(CierreVentaScreen, AnOrderPaidElsewhereKeepsItsKitchenNotices)
{
    t->state<ParametrosCocina>().BotonCocina = true;
    t->state<AjustesImpresion>().ImprimeTicket = false;
    auto &c = t->state<DataEnvironment>().Connection1().session();
    struct Caso {
        const char *cierre;
        std::function<void()> cierra;
        int avisos;
    };
    for (const Caso &k : {Caso{"cash key", [&] { screen->FpContado->click(); }, 0},
                          Caso{"order paid elsewhere",
                               [&] { EXPECT_EQ(CobraPedidoOnline(t.app(), QStringLiteral("PON")), FinCierre::Cobrada); }, 1}}) {
        SCOPED_TRACE(k.cierre);
        c.execute(QStringLiteral("DELETE FROM VentasSinZeta"));
        c.execute(QStringLiteral("DELETE FROM LineasVentasSinZeta"));
        dosLineas();
        c.execute(QStringLiteral("UPDATE %1 SET TipoArticulo = 'I' WHERE nlinea = ?").arg(tablaLineasMesa()),
                  {t->state<EstadoVenta>().LineasTicket.at(2).Nlinea.toLongLong()});
        QString m = mesa;
        RecargaMesa(t.app(), m);
        k.cierra();
        ASSERT_EQ(documentos().recordCount(), 1);
        const db::Recordset avisos =
            c.query(QStringLiteral("SELECT Linea FROM LineasVentasSinZeta WHERE TipoArticulo = 'I'"));
        EXPECT_EQ(avisos.recordCount(), k.avisos);
        EXPECT_EQ(lineasDocumento(documentos().text(QStringLiteral("Documento"))), 1 + k.avisos);
        EXPECT_TRUE(estalamesavacia(t.app()));
    }
}

TEST_P(CierreVentaScreen, AnOrderOnADeliveryNoteAssignedBeforeIsPaidOnThePaymentScreen)
{
    t->state<ParametrosDocumentos>().AlbaranPagoContado = true;
    dosLineas();
    t->state<DataEnvironment>().Connection1().execute(QStringLiteral("UPDATE DefMesas SET Norden = 'AA0000000000005', Impreso = ? WHERE nMesa = ?"),
                                                      {true, mesa});
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [](QDialog &d) { static_cast<FrmCobrar &>(d).cmdSalir->click(); });
    EXPECT_EQ(CobraPedidoOnline(t.app(), QStringLiteral("CON")), FinCierre::Cancelada);
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(documentos().isEmpty());
}

// A return voucher worth more than the sale leaves the customer a new
// voucher: the delivery note that is that voucher prints even with printing
// switched off on the payment screen.
TEST_P(CierreVentaScreen, ANewVoucherPrintsWithPrintingSwitchedOff)
{
    db::Connection &c = t->state<DataEnvironment>().Connection1().session();
    c.execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Numero, Tipo, Importe, Fecha, Procesado, Caja, Serie, Z) "
                             "VALUES ('AZ0000000000030', '30', 'A', -100, ?, ?, '1', 'Z', 0)"),
              {QDate(2024, 3, 1), false});
    c.execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, CodigoArticulo, TipoArticulo, Numerico, IvaArticulo, Cantidad) "
                             "VALUES ('AZ0000000000030', '0001', 'D', -100, 10, -1)"));
    t->state<ParametrosDocumentos>().DiasDevolucion = 30000;
    t->state<AjustesImpresoras>().ImpresoraAlbaranes = t->state<AjustesImpresoras>().PuertoTicket;
    dosLineas();
    QFile(impresora).resize(0);
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        cobrar.CmdImprimir->click();
        ASSERT_EQ(cobrar.CmdImprimir->caption(), QStringLiteral("Imprimir - NO"));
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
            static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("30"));
            k.accept();
        });
        t.dialogs().expect(QStringLiteral("FrmMensaje"), DialogsCierreVenta::clickButton(QStringLiteral("Command1")));
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &m) { m.accept(); });
        cobrar.FpTarjetaRegalo->click();
        ASSERT_LT(cobrar.sesion().TotalCentimos(), 0);
        cobrar.CmdCobrar->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 2);  // the voucher and the new one
    EXPECT_TRUE(impreso().contains("Vale devol")) << impreso().toStdString();
}

TEST_P(CierreVentaScreen, PayKeyTakesANoteAndStoresTheChange)
{
    // the receipt names the table and the waiter
    loadTablesAndOperators();
    dosLineas();
    const double total = totalMostrado();
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        EXPECT_EQ(cobrar.Label1->caption(), screen->LblTotal->text());
        cobrar.fpBilletes[1]->click();  // 200
        EXPECT_EQ(cobrar.lblTotalCobrado->text(), QStringLiteral("200,00"));
        EXPECT_EQ(cobrar.Label3->text(), SesionCobro::TextoCambio(ACentimos(200 - total)));
        ASSERT_TRUE(cobrar.CmdCobrar->isVisible());
        EXPECT_EQ(cobrar.focusWidget(), cobrar.CmdCobrar);  // Enter pays
        cobrar.CmdCobrar->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();

    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("FormaPago")), QStringLiteral("CON"));
    EXPECT_NEAR(rs.number(QStringLiteral("Importe")), total, 0.001);
    EXPECT_EQ(nordenMesa(), QStringLiteral("0"));
    // The port printer gets the whole port receipt of the stored document:
    // header, lines, payment, totals, paid and change, footer and cut.
    const QByteArray bytes = impreso();
    EXPECT_TRUE(bytes.contains("Pagado"));
    EXPECT_TRUE(bytes.contains("200,00"));
    EXPECT_TRUE(test::matchesGolden(bytes, QStringLiteral("cobro_ticket/puerto.prn")));
    esperaUltimaVenta(ACentimos(total), 20000 - ACentimos(total));
    // Collected without a cash machine: what was handed over and the change
    // are kept for the document's reprints.
    const QString codigo = rs.text(QStringLiteral("Documento"));
    const db::Recordset cobro = t->state<DataEnvironment>().Connection1().session().query(
        QStringLiteral("SELECT cobrado, devolucion, MasDatos FROM ControlTicketsCajonCobrosManuales WHERE doc = ?"),
        {codigo});
    ASSERT_EQ(cobro.recordCount(), 1);
    EXPECT_DOUBLE_EQ(cobro.number(QStringLiteral("cobrado")), 200);
    EXPECT_NEAR(cobro.number(QStringLiteral("devolucion")), 200 - total, 0.001);
    EXPECT_EQ(cobro.text(QStringLiteral("MasDatos")), QStringLiteral("Cajon Manual"));
    EXPECT_EQ(DameCobroManualDocumento(t.app(), codigo).section(u'#', 0, 0), QStringLiteral("200,00"));
}

// A till that prints the table's opening prints it on the sale's receipt;
// the stored document keeps when it was made.
TEST_P(CierreVentaScreen, TheSalesReceiptPrintsTheTablesOpeningWhenTheTillDoes)
{
    t->state<ParametrosDocumentos>().ImprimeHoraApertura = true;
    t->state<ParametrosDocumentos>().ImprimeHora = true;
    dosLineas();
    t->state<EstadoMesaAbierta>().FechaAperturaMesa = QDate(2024, 3, 4);
    t->state<EstadoPantallaVentas>().HoraAperturaMesa = QStringLiteral("23:05");
    cobraEnPantalla([](FrmCobrar &cobrar) { cobrar.PulsaBillete(1); });
    EXPECT_TRUE(impreso().contains(" 04/03/24 23:05\r\n")) << impreso().toStdString();
    const db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(QStringLiteral("Fecha")).toDate(), t.app().clock().now().date());
    EXPECT_EQ(rs.value(QStringLiteral("DiaInicio")).toDate(), QDate(2024, 3, 4)) << rs.text(QStringLiteral("HoraInicio")).toStdString();
    // Its copy from the repeat key shows the date the receipt showed.
    QFile(impresora).open(QIODevice::WriteOnly | QIODevice::Truncate);
    t.dialogs().expect(QStringLiteral("FrmClave"), [](QDialog &d) {
        static_cast<FrmClave &>(d).txtCantidad->setText(QStringLiteral("1234"));
        d.accept();
    });
    screen->Command8->click();
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(impreso().contains(" 04/03/24 23:05\r\n")) << impreso().toStdString();
}

TEST_P(CierreVentaScreen, ARawSpoolerPrinterGetsTheStoredDocumentReissued)
{
    // A printer known by name ("TICKET" in it) on a device file.
    const QString raw = t.folder().file(QStringLiteral("TICKET.prn"));
    t.folder().write(QStringLiteral("TICKET.prn"), "");
    t->state<AjustesImpresoras>().PuertoTicket = raw;
    // The ticket prints its own copy count, not the invoices'.
    t->state<AjustesImpresion>().NFacturasEmitir = 2;
    t->state<AjustesImpresion>().NTicketEmitir = 1;
    dosLineas();
    cobraEnPantalla([&](FrmCobrar &cobrar) {
        cobrar.PulsaBillete(1);  // 200
    });

    QFile f(raw);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    const QByteArray total = FormateaDosDecimales(rs.number(QStringLiteral("Importe"))).toLatin1();
    EXPECT_TRUE(bytes.startsWith(escpos::jobStart() + QByteArray("\x1b!\x00\r\n", 4))) << bytes.constData();
    EXPECT_EQ(bytes.count("Ticket: A/1"), 1) << bytes.constData();
    EXPECT_TRUE(bytes.contains("Total IVA incluido")) << bytes.constData();
    EXPECT_TRUE(bytes.contains(total)) << bytes.constData();
    // Re-issued from its stored record, as every copy is: what was handed
    // over and the change as the collection recorded them, on one line.
    EXPECT_TRUE(bytes.contains("Pagado 200,00 Devoluci")) << bytes.constData();
    EXPECT_FALSE(bytes.contains("Pagado       200,00")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("Base ")) << bytes.constData();
    // Nothing reached the port receipt, and the job ended with the cut.
    EXPECT_FALSE(impreso().contains("TOTAL"));
    EXPECT_TRUE(bytes.endsWith("\x1bi\r\n")) << bytes.toHex(' ').constData();
}

// A page printer gets the stored document drawn with the invoice layout.
TEST_P(CierreVentaScreen, APagePrinterGetsTheStoredDocumentDrawn)
{
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("HP CAJA");
    t->state<AjustesImpresion>().NFacturasEmitir = 1;
    QStringList impresoras;
    const QString pdf = t.folder().file(QStringLiteral("pagina.pdf"));
    auto &sistema = t->state<ImpresorasSistema>();
    sistema.EstaInstalada = [](const QString &nombre) { return nombre == u"HP CAJA"; };
    sistema.ImpresoraActual = QStringLiteral("Predeterminada");
    sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
        impresoras << nombre;
        return salida.beginPdf(pdf, QStringLiteral("TICKET"));
    };
    dosLineas();
    cobraEnPantalla([&](FrmCobrar &cobrar) {
        cobrar.PulsaBillete(1);  // 200
    });
    EXPECT_EQ(documentos().recordCount(), 1);
    EXPECT_EQ(impresoras, QStringList{QStringLiteral("HP CAJA")});
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_TRUE(impreso().isEmpty());
    // The document's printer became the current one.
    EXPECT_EQ(sistema.ImpresoraActual, QStringLiteral("HP CAJA"));
    // A kind with no printer of its own is drawn on the current printer,
    // never on the receipt printer.
    sistema.ImpresoraActual = QStringLiteral("Predeterminada");
    impresoras.clear();
    for (const QString &tipo : {QStringLiteral("X"), QString()})
        EXPECT_TRUE(ImprimirDocumentoImpresora(t.app(), true, false, tipo)) << tipo.toStdString();
    EXPECT_EQ(impresoras, QStringList({QStringLiteral("Predeterminada"), QStringLiteral("Predeterminada")}));
    EXPECT_TRUE(impreso().isEmpty());
}

TEST_P(CierreVentaScreen, TypedAmountGivesTheChange)
{
    dosLineas();
    const double total = totalMostrado();
    cobraEnPantalla([&](FrmCobrar &cobrar) {
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
            auto &teclado = static_cast<FrmCambiaCantidad &>(k);
            teclado.txtCantidad->setText(QStringLiteral("50,5"));
            teclado.accept();
        });
        cobrar.Label1->click();
        EXPECT_EQ(cobrar.lblTotalCobrado->text(), QStringLiteral("50,50"));
        EXPECT_EQ(cobrar.Label3->text(), SesionCobro::TextoCambio(ACentimos(50.5 - total)));
    });
    ASSERT_EQ(documentos().recordCount(), 1);
    EXPECT_TRUE(impreso().contains("50,50"));
    esperaUltimaVenta(ACentimos(total), 5050 - ACentimos(total));
}

// A partial payment: the picked quantities become a document of their own,
// numbered like any sale, and leave the table in the same transaction; the
// table stays open with the rest, and paid plus left add up to what it held.
TEST_P(CierreVentaScreen, APartialPaymentStoresThePickedLinesAndLeavesTheRest)
{
    dosLineas();
    // The first line holds three units.
    const LineaTicket primera = t->state<EstadoVenta>().LineasTicket.at(1);
    const LineaTicket segunda = t->state<EstadoVenta>().LineasTicket.at(2);
    CambiosLineaMesa tres;
    tres.Cantidad = 3;
    tres.Precio = DeCentimos(ACentimos(3 * primera.Punitario));
    ASSERT_EQ(ModificaLineaMesa(t.app(), mesa, primera.Nlinea, tres), 1);
    // Another operator added it; the operator collecting stores it.
    const QString lineasMesa = EsServidorSql(t.app()) ? QStringLiteral("mesas") : NombreTablaLineasMesa(mesa);
    t->state<DataEnvironment>().Connection1().session().execute(
        QStringLiteral("UPDATE %1 SET Operador = '77' WHERE nlinea = ?").arg(lineasMesa), {primera.Nlinea.toLongLong()});
    QString m = mesa;
    RecargaMesa(t.app(), m);
    const QString cobrador = t->state<EstadoVenta>().CodigoOperadorActual;
    ASSERT_NE(cobrador, QStringLiteral("77"));
    const double antes = RedondeaDosDecimales(3 * primera.Punitario + segunda.Precio);

    t.dialogs().expect(QStringLiteral("FrmCobroParcial"), [&](QDialog &d) {
        auto &p = static_cast<FrmCobroParcial &>(d);
        ASSERT_EQ(p.Traspaso->rowCount(), 2);
        // More than the line holds, none or less is refused with its
        // notice; then two of the three.
        for (const auto &[tecleado, aviso] :
             {std::pair{"4", "La cantidad a cobrar es mayor que la cantidad real del producto"},
              {"0", "La cantidad a cobrar debe ser mayor que cero"},
              {"-1", "La cantidad a cobrar debe ser mayor que cero"}}) {
            SCOPED_TRACE(tecleado);
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &k) {
                static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QString::fromLatin1(tecleado));
                static_cast<FrmCambiaCantidad &>(k).accept();
            });
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &a) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QString::fromUtf8(aviso));
                a.accept();
            });
            p.MarcaLineaParcial(0);
            EXPECT_FALSE(p.Marcada(0));
        }
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
            static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("2"));
            static_cast<FrmCambiaCantidad &>(k).accept();
        });
        // Enter on the list marks its current row, as a touch does.
        p.Traspaso->setCurrentCell(0, 2);
        QTest::keyClick(p.Traspaso, Qt::Key_Return);
        EXPECT_TRUE(p.Marcada(0));
        // The row shows the mark picture in its first cell; the keys show
        // their pictures.
        namespace D = ui::FrmDibujosMesas;
        const auto *marca = qobject_cast<QLabel *>(p.Traspaso->cellWidget(0, 0));
        ASSERT_NE(marca, nullptr);
        EXPECT_EQ(marca->pixmap().toImage(),
                  D::ImageList48(29).scaled(marca->pixmap().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage());
        EXPECT_EQ(marca->alignment(), Qt::AlignCenter);
        EXPECT_EQ(p.Traspaso->cellWidget(1, 0), nullptr);
        for (const auto &[tecla, dibujo] : {std::pair{p.cmdArriba, D::ImageList48(24)}, {p.cmdabajo, D::ImageList48(25)},
                                            {p.Command1, D::ImageList48(45)}, {p.Command3, D::ImageList128(1)}})
            EXPECT_EQ(tecla->picture().toImage(), dibujo.toImage()) << tecla->objectName().toStdString();
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &c) {
            auto &cobrar = static_cast<FrmCobrar &>(c);
            EXPECT_EQ(fmt::parseNumber(cobrar.Label1->caption()).value_or(-1),
                      RedondeaDosDecimales(2 * primera.Punitario));
            EXPECT_FALSE(cobrar.CmdDivide->isVisible());
            cobrar.CmdCobrar->click();
        });
        p.Command1->click();
    });
    screen->CmdParcial->click();
    t.dialogs().verifyAllShown();

    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    const QString documento = rs.text(QStringLiteral("Documento"));
    EXPECT_EQ(documento, QStringLiteral("TA0000000000001"));
    // The day log names it a partial payment's document.
    const QString log = t.dayLog();
    EXPECT_TRUE(log.contains(QStringLiteral(" Guardando C.Parcial documento TA0000000000001"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral(" Guardando C.Parcial Terminado")));
    EXPECT_TRUE(log.contains(QStringLiteral(" Guardando Datos comanda Linea Cobro parcial documento TA0000000000001")));
    EXPECT_TRUE(log.contains(QStringLiteral(" Guardando Datos comanda Linea Cobro parcial Finalizado")));
    EXPECT_FALSE(log.contains(QStringLiteral("Guardando documento TA0000000000001")));
    EXPECT_NEAR(rs.number(QStringLiteral("Importe")), 2 * primera.Punitario, 0.001);
    EXPECT_EQ(rs.number(QStringLiteral("nComensales")), 0);
    db::Recordset linea = t->state<DataEnvironment>().Connection1().session().query(
        QStringLiteral("SELECT Cantidad, Numerico, Operador FROM LineasVentasSinZeta WHERE Documento = ?"), {documento});
    ASSERT_EQ(linea.recordCount(), 1);
    EXPECT_NEAR(linea.number(QStringLiteral("Cantidad")), 2, 0.001);
    EXPECT_EQ(linea.text(QStringLiteral("Operador")).trimmed(),
              cobrador.isEmpty() || cobrador == u"0" ? t->state<AjustesCaja>().OperadorDefecto : cobrador);
    // What is left: one unit of the first line and the whole second one.
    db::Recordset quedan = DameLineasMesa(t.app(), mesa);
    ASSERT_EQ(quedan.recordCount(), 2);
    double resto = 0;
    for (quedan.moveFirst(); !quedan.eof(); quedan.moveNext())
        resto += quedan.number(QStringLiteral("Precio"));
    EXPECT_NEAR(resto + rs.number(QStringLiteral("Importe")), antes, 0.001);
    EXPECT_TRUE(mesaAbierta());
    EXPECT_EQ(nordenMesa(), QStringLiteral("0"));
    EXPECT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 3);
    EXPECT_TRUE(impreso().contains(" Ticket:1 "));
}

// The entry tickets of a partial payment print each picked line's article
// button text, read from the article when the ticket is printed; without
// entry tickets nothing of it is printed.
TEST_P(CierreVentaScreen, APartialPaymentsEntryTicketsPrintTheArticlesButtonText)
{
    dosLineas();
    auto &c = t->state<DataEnvironment>().Connection1().session();
    const QString lineasMesa = EsServidorSql(t.app()) ? QStringLiteral("mesas") : NombreTablaLineasMesa(mesa);
    c.execute(QStringLiteral("UPDATE %1 SET TipoArticulo = 'G'").arg(lineasMesa));
    c.execute(QStringLiteral("UPDATE MaestroArticulos SET DescripcionTactil = 'PASE ADULTO'"));
    QString m = mesa;
    RecargaMesa(t.app(), m);
    // Entry tickets print on the narrow ticket of a receipt printer known
    // by name ("TICKET" in it).
    t->state<AjustesImpresion>().TicketCorto = true;
    const QString ticket = t.folder().file(QStringLiteral("TICKET.prn"));
    t->state<AjustesImpresoras>().PuertoTicket = ticket;
    const auto impresoTicket = [&] {
        QFile f(ticket);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const bool entradas : {true, false}) {
        SCOPED_TRACE(entradas ? "entry tickets" : "no entry tickets");
        t->state<AjustesImpresion>().ImprimeEntradas = entradas;
        t.folder().write(QStringLiteral("TICKET.prn"), "");
        t.dialogs().expect(QStringLiteral("FrmCobroParcial"), [&](QDialog &d) {
            auto &p = static_cast<FrmCobroParcial &>(d);
            p.MarcaLineaParcial(0);
            t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &cobro) {
                static_cast<FrmCobrar &>(cobro).CmdCobrar->click();
            });
            p.Command1->click();
        });
        screen->CmdParcial->click();
        t.dialogs().verifyAllShown();
        // The stored document re-issued as the narrow copy of a raw printer.
        EXPECT_TRUE(impresoTicket().contains("TOTAL IVA incluido")) << impresoTicket().toStdString();
        EXPECT_EQ(impresoTicket().contains("PASE ADULTO"), entradas) << impresoTicket().toStdString();
        // Another line for the next round.
        screen->panelArticulos->BtArticulo[0]->click();
        c.execute(QStringLiteral("UPDATE %1 SET TipoArticulo = 'G'").arg(lineasMesa));
        RecargaMesa(t.app(), m);
    }
}

// The rest a partial payment leaves on the table is still the customer's:
// both tickets name them.
TEST_P(CierreVentaScreen, ThePartialPaymentsRestKeepsTheCustomer)
{
    t->state<DataEnvironment>().Connection1().session().execute(
        QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre) VALUES ('C7', 'Carla')"));
    dosLineas();
    t->state<EstadoVenta>().PonClienteActual(QStringLiteral("C7"));
    t.dialogs().expect(QStringLiteral("FrmCobroParcial"), [&](QDialog &d) {
        auto &p = static_cast<FrmCobroParcial &>(d);
        p.MarcaLineaParcial(1);
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [](QDialog &c) { static_cast<FrmCobrar &>(c).CmdCobrar->click(); });
        p.Command1->click();
    });
    screen->CmdParcial->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QStringLiteral("C7"));
    ASSERT_EQ(CobraContado(t.app()), FinCierre::Cobrada);
    db::Recordset rs = t->state<DataEnvironment>().Connection1().session().query(
        QStringLiteral("SELECT Documento, Cliente FROM VentasSinZeta ORDER BY Documento"));
    ASSERT_EQ(rs.recordCount(), 2);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        EXPECT_EQ(rs.text(QStringLiteral("Cliente")).trimmed(), QStringLiteral("C7")) << rs.text(QStringLiteral("Documento")).toStdString();
    // The table paid off, the next sale starts without them.
    EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QStringLiteral("0"));
}

// With the key reader, the hidden exit sequence typed before the pay key or
// the partial payment key changes the operator instead: nothing is paid.
TEST_P(CierreVentaScreen, TheHiddenExitSequenceChangesTheOperatorInsteadOfPaying)
{
    dosLineas();
    t->state<AjustesDispositivos>().LlaveDallas = true;
    int cambios = 0;
    test::Ganchos<BotonOperador>(t.app()).Accion = [&cambios](App &) { ++cambios; };
    auto &secuencia = t->state<SecuenciaTeclado>().SecuenciaTeclas;
    for (ui::TouchButton *tecla : {screen->CmdF12, screen->CmdParcial}) {
        SCOPED_TRACE(tecla->objectName().toStdString());
        secuencia = t->state<AjustesPantallaVentas>().CodigoSalidaOculta;
        tecla->click();
        EXPECT_TRUE(secuencia.isEmpty());
    }
    EXPECT_EQ(cambios, 2);
    EXPECT_TRUE(documentos().isEmpty());
    EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 2);
}

// A partial payment's last-sale label tells the change also where the cash
// machine gives it (the whole sale's does not).
TEST_P(CierreVentaScreen, APartialPaymentsLabelTellsTheChangeAlsoWithTheCashMachine)
{
    t->state<EstadoTarjeta>().ConPagoTarjetas = false;
    t->state<EstadoCajon>().ConCajonAuto = true;
    dosLineas();
    t.dialogs().expect(QStringLiteral("FrmCobroParcial"), [&](QDialog &d) {
        auto &p = static_cast<FrmCobroParcial &>(d);
        p.MarcaLineaParcial(1);
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [](QDialog &c) {
            auto &cobrar = static_cast<FrmCobrar &>(c);
            const int fila = filaForma(cobrar, u"TAR");
            ASSERT_GT(fila, 0);
            cobrar.SeleccionaFila(fila);
            cobrar.CmdCobrar->click();
        });
        p.Command1->click();
    });
    screen->CmdParcial->click();
    t.dialogs().verifyAllShown();
    const db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    esperaUltimaVenta(ACentimos(rs.number(QStringLiteral("Importe"))), 0);
}

// The cash machine does not take a partial payment's delivery note: the
// note is stored and nothing is asked of the machine.
TEST_P(CierreVentaScreen, APartialPaymentsDeliveryNoteIsNotCollectedByTheCashMachine)
{
    t->state<EstadoTarjeta>().ConPagoTarjetas = false;
    t->state<EstadoCajon>().ConCajonAuto = true;
    QStringList cobrados;
    t->state<EnlaceCajonCobro>().CobraVentaCajon = [&](App &, const QString &importe, const QString &, QString &entregado,
                                                       QString &cambio) {
        cobrados << importe;
        entregado = importe;
        cambio = QStringLiteral("0");
        return true;
    };
    dosLineas();
    t.dialogs().expect(QStringLiteral("FrmCobroParcial"), [&](QDialog &d) {
        auto &p = static_cast<FrmCobroParcial &>(d);
        p.MarcaLineaParcial(1);
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &c) {
            auto &cobrar = static_cast<FrmCobrar &>(c);
            cobrar.Tipo->setCurrentCell(3, 1);
            ASSERT_EQ(t->state<EstadoVenta>().TipoDocumentoVenta, QStringLiteral("A"));
            cobrar.CmdCobrar->click();
        });
        p.Command1->click();
    });
    screen->CmdParcial->click();
    t.dialogs().verifyAllShown();
    const db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_TRUE(rs.text(QStringLiteral("Documento")).startsWith(u'A'));
    EXPECT_TRUE(cobrados.isEmpty()) << cobrados.join(u' ').toStdString();
    EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 1);
    t->state<EstadoCajon>().ConCajonAuto = false;
}

// A delivery note taken in a partial payment by card is not paid at the
// table: whether or not notes are paid on the spot, it keeps the card as
// its method, books no collection and the card terminal is not asked.
TEST_P(CierreVentaScreen, APartialPaymentsDeliveryNoteByCardIsNeitherChargedNorBooked)
{
    auto &st = conTerminalTarjetas();
    db::Connection &c = t->state<DataEnvironment>().Connection1().session();
    c.execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre) VALUES ('C9', 'Ana Albaran')"));
    for (const bool pagoContado : {false, true}) {
        SCOPED_TRACE(pagoContado ? "paid on the spot" : "not paid on the spot");
        t->state<ParametrosDocumentos>().AlbaranPagoContado = pagoContado;
        test::PasarelaFalsa aprobada(test::respuestaPasarela('A', "APROBADA"));
        st.DatosPeticionTarjeta[1] = QString::number(aprobada.puerto());
        dosLineas();
        t->state<EstadoVenta>().PonCliente(QStringLiteral("C9"), QStringLiteral("0"), 0);
        cobraParcial(1, [&](FrmCobrar &cobrar) {
            cobrar.SeleccionaTipoPorLetra(QStringLiteral("A"));
            const int fila = filaForma(cobrar, u"TAR");
            ASSERT_GT(fila, 0);
            cobrar.SeleccionaFila(fila);
            if (pagoContado)
                t.dialogs().expect(QStringLiteral("FrmMensaje"), DialogsCierreVenta::clickButton(QStringLiteral("Command1")));
        });
        EXPECT_EQ(aprobada.conexiones(), 0);
        db::Recordset rs = documentos();
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.text(QStringLiteral("Tipo")), QStringLiteral("A"));
        EXPECT_EQ(rs.text(QStringLiteral("FormaPago")), QStringLiteral("TAR"));
        EXPECT_EQ(c.query(QStringLiteral("SELECT * FROM Cobros")).recordCount(), 0);
        EXPECT_EQ(c.query(QStringLiteral("SELECT * FROM TARJETA_VENTAS")).recordCount(), 0);
        c.execute(QStringLiteral("DELETE FROM VentasSinZeta"));
        c.execute(QStringLiteral("DELETE FROM LineasVentasSinZeta"));
        // What was left of the table goes too.
        QString m = mesa;
        c.execute(QStringLiteral("DELETE FROM %1").arg(tablaLineasMesa()));
        RecargaMesa(t.app(), m);
    }
}

// A partial payment stores the first 50 characters of a line's
// description.
TEST_P(CierreVentaScreen, APartialPaymentStoresFiftyCharactersOfADescription)
{
    dosLineas();
    const QString larga = QString(80, u'x').replace(0, 5, QStringLiteral("Largo"));
    db::Connection &c = t->state<DataEnvironment>().Connection1().session();
    c.execute(QStringLiteral("UPDATE %1 SET Descripcion = ?").arg(tablaLineasMesa()), {larga});
    QString m = mesa;
    RecargaMesa(t.app(), m);
    cobraParcial(1, [](FrmCobrar &) {});
    const db::Recordset linea = c.query(QStringLiteral("SELECT Descripcion FROM LineasVentasSinZeta"));
    ASSERT_EQ(linea.recordCount(), 1);
    EXPECT_EQ(linea.text(QStringLiteral("Descripcion")), larga.left(50));
}

// The table emptied at another till while a partial payment's screen was
// open: nothing is stored, the day log says why and the closing is
// cancelled with its notice.
TEST_P(CierreVentaScreen, APartialPaymentOfATableEmptiedElsewhereIsCancelled)
{
    dosLineas();
    db::Connection &c = t->state<DataEnvironment>().Connection1().session();
    cobraParcial(1, [&](FrmCobrar &) {
        c.execute(QStringLiteral("DELETE FROM %1").arg(tablaLineasMesa()));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &a) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Error al cerrar el documento. Intentelo otra vez"));
            a.accept();
        });
    });
    EXPECT_EQ(documentos().recordCount(), 0);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Lineas cobro parcial borrado desde otro equipo"))) << t.dayLog().toStdString();
}

// A shop keeps a line's qualifier (its free extra text) as the stored
// line's remark, in a partial payment's document as in the rest's.
TEST_P(CierreVentaScreen, AShopSaleKeepsEachLinesQualifierAsItsRemark)
{
    db::Connection &c = t->state<DataEnvironment>().Connection1().session();
    c.execute(QStringLiteral("INSERT INTO Calificadores (Codigo, Descripcion) VALUES ('91', 'talla M'), ('92', 'color azul')"));
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    dosLineas();
    for (int i : {1, 2}) {
        CambiosLineaMesa cambios;
        cambios.Calificador[4] = short(90 + i);
        ASSERT_EQ(ModificaLineaMesa(t.app(), mesa, t->state<EstadoVenta>().LineasTicket.at(i).Nlinea, cambios), 1);
    }
    QString m = mesa;
    RecargaMesa(t.app(), m);
    t.dialogs().expect(QStringLiteral("FrmCobroParcial"), [&](QDialog &d) {
        auto &p = static_cast<FrmCobroParcial &>(d);
        p.MarcaLineaParcial(1);
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [](QDialog &f) { static_cast<FrmCobrar &>(f).CmdCobrar->click(); });
        p.Command1->click();
    });
    screen->CmdParcial->click();
    t.dialogs().verifyAllShown();
    ASSERT_EQ(CobraContado(t.app()), FinCierre::Cobrada);
    db::Recordset rs = c.query(QStringLiteral("SELECT Documento, Observaciones FROM LineasVentasSinZeta ORDER BY Documento"));
    QStringList observaciones;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        observaciones << rs.text(QStringLiteral("Observaciones")).trimmed();
    EXPECT_EQ(observaciones, (QStringList{QStringLiteral("color azul"), QStringLiteral("talla M")}));
}

// A customer given on the payment screen of a partial payment, by a card
// read or by the customer key, discounts the picked lines, and the partial
// document is stored with that amount and that customer; the rest stays on
// the table.
class CobroParcialClienteScreen : public CierreVentaScreen
{
protected:
    void cobraParcialConCliente(const std::function<void(FrmCobrar &)> &asigna)
    {
        t->state<DataEnvironment>().Connection1().session().execute(
            QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Descuento) VALUES ('C10', 'TJ10', 'Pepa Tarjeta', 10)"));
        dosLineas();
        const Centimos elegida = ACentimos(t->state<EstadoVenta>().LineasTicket.at(2).Precio);
        ASSERT_GT(elegida, 0);
        const Centimos conDescuento = elegida - ACentimos(DeCentimos(elegida) * 10 / 100);
        t.dialogs().expect(QStringLiteral("FrmCobroParcial"), [&](QDialog &d) {
            auto &p = static_cast<FrmCobroParcial &>(d);
            p.MarcaLineaParcial(1);
            ASSERT_TRUE(p.Marcada(1));
            t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &c) {
                auto &cobrar = static_cast<FrmCobrar &>(c);
                ASSERT_EQ(cobrar.sesion().TotalCentimos(), elegida);
                asigna(cobrar);
                EXPECT_EQ(cobrar.sesion().TotalCentimos(), conDescuento);
                // The partial-payment lines are copied again from the sale's,
                // stamped with the minute the customer came.
                const auto &venta = t->state<EstadoVenta>().LineasTicket;
                const auto &parcial = t->state<EstadoCobroParcial>().LineasCobroParcial;
                ASSERT_EQ(parcial.size(), venta.size());
                const QDateTime ahora = t.app().clock().now();
                for (qsizetype i = 1; i < venta.size(); ++i) {
                    EXPECT_EQ(parcial.at(i).Codigo, venta.at(i).Codigo);
                    EXPECT_EQ(parcial.at(i).ImporteParcial, venta.at(i).Precio);
                    EXPECT_EQ(parcial.at(i).TextoParcial, venta.at(i).CodigoFamilia);
                    EXPECT_EQ(parcial.at(i).FechaLinea,
                              QDateTime(ahora.date(), QTime(ahora.time().hour(), ahora.time().minute())));
                }
                cobrar.CmdCobrar->click();
            });
            p.Command1->click();
        });
        screen->CmdParcial->click();
        t.dialogs().verifyAllShown();

        db::Recordset rs = documentos();
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(ACentimos(rs.number(QStringLiteral("Importe"))), conDescuento);
        EXPECT_EQ(rs.text(QStringLiteral("Cliente")).trimmed(), QStringLiteral("C10"));
        db::Recordset lineas = t->state<DataEnvironment>().Connection1().session().query(
            QStringLiteral("SELECT Cantidad FROM LineasVentasSinZeta WHERE Documento = ?"), {rs.text(QStringLiteral("Documento"))});
        ASSERT_EQ(lineas.recordCount(), 1);
        EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 1);
        EXPECT_TRUE(mesaAbierta());
    }
};

TEST_P(CobroParcialClienteScreen, ACardReadDuringAPartialPaymentReachesThePickedLines)
{
    cobraParcialConCliente([](FrmCobrar &cobrar) {
        cobrar.txtTarjeta->setText(QStringLiteral("TJ10"));
        cobrar.LeeTarjeta();
        EXPECT_TRUE(cobrar.txtTarjeta->text().isEmpty());
    });
}

TEST_P(CobroParcialClienteScreen, TheCustomerKeyDuringAPartialPaymentReachesThePickedLines)
{
    cobraParcialConCliente([this](FrmCobrar &cobrar) {
        t.dialogs().expect(QStringLiteral("FrmClientes2"), [](QDialog &d) {
            auto &selector = static_cast<FrmClientes2 &>(d);
            selector.Buscar(QStringLiteral("pepa"));
            ASSERT_EQ(selector.Clientes().size(), 1);
            selector.EligeCliente(0);
        });
        cobrar.CmdClientes->click();
    });
}

// QR payments already received for the table's document: the partial key
// refuses before the picker opens.
TEST_P(CierreVentaScreen, APartialPaymentIsRefusedWhenQrPaymentsArrived)
{
    dosLineas();
    db::Connection &c = t->state<DataEnvironment>().Connection1().session();
    c.execute(QStringLiteral("UPDATE DefMesas SET Norden = 'TA0000000000007', Impreso = ? WHERE nMesa = ?"), {true, mesa});
    c.execute(QStringLiteral("INSERT INTO Zapper (MerchantOrderId, PaidAmount, ZapperId) VALUES ('TA0000000000007', 2, 'Z0')"));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &a) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("Se han realizado pagos por Zapper, no puede usar el cobro parcial"));
        a.accept();
    });
    screen->CmdParcial->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(documentos().recordCount(), 0);
    EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 2);
}

// Leaving the picker, picking every line, or a failure while storing leave
// the table as it was and store nothing.
TEST_P(CierreVentaScreen, APartialPaymentCancelledOrFailedLeavesTheTableAsItWas)
{
    dosLineas();
    const auto mesaIntacta = [this] {
        EXPECT_EQ(documentos().recordCount(), 0);
        EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 2);
        EXPECT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 3);
        EXPECT_TRUE(mesaAbierta());
    };
    t.dialogs().expect(QStringLiteral("FrmCobroParcial"), [](QDialog &d) {
        static_cast<FrmCobroParcial &>(d).Command3->click();
    });
    screen->CmdParcial->click();
    t.dialogs().verifyAllShown();
    mesaIntacta();

    t.dialogs().expect(QStringLiteral("FrmCobroParcial"), [this](QDialog &d) {
        auto &p = static_cast<FrmCobroParcial &>(d);
        p.MarcaLineaParcial(0);
        p.MarcaLineaParcial(1);
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &a) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                      QStringLiteral("No puede selecionar todos los productos del pedido en el COBRO PARCIAL"));
            a.accept();
        });
        p.Command1->click();
        EXPECT_TRUE(p.isVisible() || p.result() != QDialog::Accepted);
        p.Command3->click();
    });
    screen->CmdParcial->click();
    t.dialogs().verifyAllShown();
    mesaIntacta();

    // A series no document code can be made with fails after the number was
    // taken: everything is rolled back.
    t->state<AjustesCaja>().SerieTerminal = QStringLiteral("AB");
    t.dialogs().expect(QStringLiteral("FrmCobroParcial"), [](QDialog &d) {
        auto &p = static_cast<FrmCobroParcial &>(d);
        p.MarcaLineaParcial(1);
        p.Command1->click();
    });
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [](QDialog &d) { static_cast<FrmCobrar &>(d).CmdCobrar->click(); });
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("Error al cerrar ventas ")))
            << t->state<EstadoDialogos>().TextoMensaje.toStdString();
        DialogsCierreVenta::clickButton(QStringLiteral("Command1"))(d);
    });
    screen->CmdParcial->click();
    t.dialogs().verifyAllShown();
    mesaIntacta();
}

TEST_P(CierreVentaScreen, MissingMoneyHidesThePayKey)
{
    dosLineas();
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        cobrar.Limpiar();
        cobrar.PulsaMoneda(7);  // 0,01
        EXPECT_FALSE(cobrar.CmdCobrar->isVisible());
        EXPECT_TRUE(cobrar.Label3->text().startsWith(u'-'));
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    EXPECT_EQ(documentos().recordCount(), 0);
}

TEST_P(CierreVentaScreen, LeavingThePaymentScreenChangesNothing)
{
    dosLineas();
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [](QDialog &d) { static_cast<FrmCobrar &>(d).cmdSalir->click(); });
    screen->CmdF12->click();
    EXPECT_EQ(documentos().recordCount(), 0);
    EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 2);
    EXPECT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 3);
    const db::Recordset contador = t->state<DataEnvironment>().Connection1().session().query(
        QStringLiteral("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TA'"));
    EXPECT_EQ(contador.isEmpty() ? 0 : contador.value(QStringLiteral("Numero")).toLongLong(), 0);
}

TEST_P(CierreVentaScreen, DeliveryNoteChosenOnTheScreenTakesItsOwnCounter)
{
    dosLineas();
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        cobrar.SeleccionaTipoPorLetra(QStringLiteral("A"));
        cobrar.CmdCobrar->click();
    });
    screen->CmdF12->click();
    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Documento")), QStringLiteral("AA0000000000001"));
    EXPECT_EQ(rs.text(QStringLiteral("Tipo")), QStringLiteral("A"));
}

// A delivery note paid at once, where such notes are booked as paid, prints
// the payment receipt of its collection; otherwise none prints.
TEST_P(CierreVentaScreen, ADeliveryNotePaidAtOncePrintsItsPaymentReceipt)
{
    t->state<DataEnvironment>().Connection1().execute(
        QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre) VALUES ('C9', 'Ana Albaran')"));
    for (const bool pagado : {true, false}) {
        SCOPED_TRACE(pagado);
        t->state<ParametrosDocumentos>().AlbaranPagoContado = pagado;
        QFile(impresora).open(QIODevice::WriteOnly | QIODevice::Truncate);
        dosLineas();
        t->state<EstadoVenta>().PonCliente(QStringLiteral("C9"), QStringLiteral("0"), 0);
        const QString total = screen->LblTotal->text();
        cobraEnPantalla([&](FrmCobrar &cobrar) {
            cobrar.SeleccionaTipoPorLetra(QStringLiteral("A"));
            // Booked as paid: the screen asks first.
            if (pagado)
                t.dialogs().expect(QStringLiteral("FrmMensaje"), DialogsCierreVenta::clickButton(QStringLiteral("Command1")));
        });
        QString codigo;
        for (db::Recordset r = documentos(); !r.eof(); r.moveNext())
            codigo = r.text(QStringLiteral("Documento"));
        ASSERT_FALSE(codigo.isEmpty());
        const QString recibo = QString::fromLatin1(impreso());
        EXPECT_EQ(recibo.contains(QStringLiteral(" RECIBO TRANSACCION ")), pagado) << recibo.toStdString();
        if (pagado) {
            for (const QString &texto : {QStringLiteral("Numero Documento  ") + codigo, QStringLiteral("Total pagado ") + total,
                                         QStringLiteral("Ana Albaran")})
                EXPECT_TRUE(recibo.contains(texto)) << texto.toStdString() << recibo.toStdString();
        }
    }
}

// The printer keys mark the kind of the document type's printer, and the
// "Factura" key falls back to the auxiliary printer when invoices and
// receipts share one.
TEST_P(CierreVentaScreen, PrinterKeysFollowTheTypeAndChooseThePrinter)
{
    struct Caso {
        const char *nombre;
        bool windows;
    };
    for (const Caso &c : {Caso{"COM1", false}, Caso{"LPT2", false}, Caso{"Ticket cocina", false}, Caso{"TICKETS", false},
                          Caso{"lpt1", true}, Caso{"EPSON TM", true}})
        EXPECT_EQ(EsImpresoraWindows(QString::fromUtf8(c.nombre)), c.windows) << c.nombre;

    auto &impresoras = t->state<AjustesImpresoras>();
    impresoras.PuertoTicket = QStringLiteral("COM1");
    impresoras.ImpresoraFactura = QStringLiteral("COM1");
    impresoras.ImpresoraFacturaAux = QStringLiteral("HP OFICINA");
    impresoras.ImpresoraAlbaranes = QStringLiteral("HP ALMACEN");
    dosLineas();
    // Without a second invoice printer there is no printer to choose.
    impresoras.HayImpresoraFacturaAux = false;
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        EXPECT_FALSE(cobrar.CmdPuerto->isVisibleTo(&cobrar));
        EXPECT_FALSE(cobrar.cmdImpresora->isVisibleTo(&cobrar));
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    impresoras.HayImpresoraFacturaAux = true;
    QString elegidaTicket, elegidaFactura;
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        EXPECT_TRUE(cobrar.CmdPuerto->isVisibleTo(&cobrar));
        EXPECT_TRUE(cobrar.cmdImpresora->isVisibleTo(&cobrar));
        cobrar.SeleccionaTipoPorLetra(QStringLiteral("A"));
        EXPECT_EQ(cobrar.CmdPuerto->property("Tag").toString(), QStringLiteral("0"));
        EXPECT_EQ(cobrar.cmdImpresora->property("Tag").toString(), QStringLiteral("1"));
        cobrar.SeleccionaTipoPorLetra(QStringLiteral("T"));
        EXPECT_EQ(cobrar.CmdPuerto->property("Tag").toString(), QStringLiteral("1"));
        EXPECT_EQ(cobrar.cmdImpresora->property("Tag").toString(), QStringLiteral("0"));
        cobrar.CmdPuerto->click();
        elegidaTicket = t->state<EstadoCobro>().ImpresoraElegida;
        cobrar.cmdImpresora->click();
        elegidaFactura = t->state<EstadoCobro>().ImpresoraElegida;
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    EXPECT_EQ(elegidaTicket, QStringLiteral("COM1"));
    EXPECT_EQ(elegidaFactura, QStringLiteral("HP OFICINA"));
}

// The payment screen's "Recever" key: the identifier typed goes with the
// sale, which is sent to the e-receipt connector instead of printed; a
// cancelled prompt keeps what there was, leaving the screen drops it, and
// it serves one sale only.
TEST_P(CierreVentaScreen, TheReceverKeySendsTheSaleInsteadOfPrintingIt)
{
    QDir().mkpath(t.folder().file(QStringLiteral("ConectorRecever")));
    auto &recever = t->state<EstadoRecever>().ClienteRecever;
    const auto teclado = [this](const QString &valor) {
        // The plain keypad: a scanned code of any length is taken by its
        // own accept key.
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad2"), [this, valor](QDialog &d) {
            auto &k = static_cast<FrmCambiaCantidad &>(d);
            EXPECT_EQ(k.Titulo(), QStringLiteral("Scanea QR Recever"));
            if (valor.isEmpty()) {
                d.reject();
                return;
            }
            k.txtCantidad->setText(valor);
            k.Aceptarr[0]->click();
        });
    };
    dosLineas();
    // Typed, then the screen left: nothing stays.
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        teclado(QStringLiteral("5"));
        cobrar.SonicClickUltra2->click();
        EXPECT_EQ(recever, QStringLiteral("5"));
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(recever, QString());

    cobraEnPantalla([&](FrmCobrar &cobrar) {
        teclado(QStringLiteral("8412345678905"));
        teclado(QString());
        cobrar.SonicClickUltra2->click();
        cobrar.SonicClickUltra2->click();
        EXPECT_EQ(recever, QStringLiteral("8412345678905"));
        EXPECT_EQ(cobrar.CmdImprimir->caption(), QStringLiteral("Imprimir - NO"));
        EXPECT_FALSE(t->state<AjustesImpresion>().ImprimeTicket);
        cobrar.PulsaBillete(1);
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), DialogsCierreVenta::accept());
    });
    EXPECT_EQ(recever, QString());
    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    const QString documento = rs.text(QStringLiteral("Documento"));
    EXPECT_FALSE(impreso().contains("Pagado"));
    QDir entrada(t.folder().file(QStringLiteral("ConectorRecever/INPUT")));
    ASSERT_EQ(entrada.entryList(QDir::Files).size(), 1);
    QFile f(entrada.filePath(entrada.entryList(QDir::Files).first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray json = f.readAll();
    // The sale is named by its series and number, without the leading zeros.
    const QByteArray doc = documento.mid(1, 1).toLatin1() + QByteArray::number(documento.mid(2).toLongLong());
    EXPECT_EQ(doc, "A1");
    EXPECT_TRUE(json.contains("\"qr\":\"8412345678905\",\"doc\":\"" + doc + "\"")) << json.toStdString();

    // The next sale without the key is printed and sends nothing.
    dosLineas();
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        cobrar.PulsaBillete(1);
        cobrar.CmdCobrar->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(impreso().contains("Pagado"));
    QFile otra(entrada.filePath(entrada.entryList(QDir::Files).first()));
    ASSERT_TRUE(otra.open(QIODevice::ReadOnly));
    EXPECT_EQ(otra.readAll(), json);
}

// Under certified invoicing every document prints: the print key cannot
// switch it off.
TEST_P(CierreVentaScreen, CertifiedInvoicingKeepsPrintingOn)
{
    t->state<EstadoFacturacionCertificada>().FacturacionCertificada = true;
    t->state<AjustesImpresion>().ImprimeTicket = true;
    dosLineas();
    QString texto;
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        texto = cobrar.CmdImprimir->caption();
        cobrar.CmdImprimir->click();
        EXPECT_EQ(cobrar.CmdImprimir->caption(), texto);
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    EXPECT_TRUE(t->state<AjustesImpresion>().ImprimeTicket);
    t->state<EstadoFacturacionCertificada>().FacturacionCertificada = false;
}

TEST_P(CierreVentaScreen, LinesAddedElsewhereAreReloadedAndStored)
{
    dosLineas();
    // Another till adds a line the screen has not loaded.
    screen->panelArticulos->BtArticulo[2]->click();
    t->state<EstadoVenta>().QuitaUltimaLinea();
    screen->FpContado->click();
    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(lineasDocumento(rs.text(QStringLiteral("Documento"))), 3);
}

TEST_P(CierreVentaScreen, AFailedClosingStoresNothingAndKeepsTheTable)
{
    // Each one-touch key names itself in the day log when its closing
    // fails; an order closed from the parked orders logs as quick cash.
    struct Caso {
        std::function<void()> pulsa;
        const char *registro;
    };
    dosLineas();
    // A series no document code can be made with fails after the number
    // was taken and written to the table; the card is recorded by hand.
    t->state<AjustesCaja>().SerieTerminal = QStringLiteral("AB");
    t->state<EstadoTarjeta>().ConPagoTarjetas = false;
    for (const Caso &caso : {Caso{[&] { screen->FpContado->click(); }, "Error pago contado Error al cerrar ventas "},
                             Caso{[&] { screen->SonicCobroTarjetas->click(); }, "Error pago tarjetas Error al cerrar ventas "},
                             Caso{[&] { CobraPedidoOnline(t.app(), QStringLiteral("CON")); },
                                  "Error pago contado Error al cerrar ventas "}}) {
        SCOPED_TRACE(caso.registro);
        const QString ruta = DameRutaLogDiario(t.app(), t->clock().today());
        const qint64 antes = QFileInfo(ruta).size();
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
            EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("Error al cerrar ventas ")))
                << t->state<EstadoDialogos>().TextoMensaje.toStdString();
            DialogsCierreVenta::clickButton(QStringLiteral("Command1"))(d);
        });
        caso.pulsa();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(documentos().recordCount(), 0);
        EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 2);
        EXPECT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 3);
        EXPECT_TRUE(mesaAbierta());
        db::Connection &c = t->state<DataEnvironment>().Connection1().session();
        EXPECT_TRUE(c.query(QStringLiteral("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TAB'")).isEmpty());
        EXPECT_EQ(c.query(QStringLiteral("SELECT Norden FROM DefMesas WHERE nMesa = ?"), {mesa}).text(QStringLiteral("Norden")),
                  QStringLiteral("0"));
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ASSERT_TRUE(f.seek(antes));
        const QString escrito = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(escrito.contains(QString::fromUtf8(caso.registro))) << escrito.toStdString();
    }
}

// A second till on the same database, with the same table loaded.
TEST_P(CierreVentaScreen, ATableIsNeverClosedTwiceAndTillsGetDistinctNumbers)
{
    dosLineas();
    test::TestApp otra(connectionString());
    t->state<AjustesCaja>().CajaDefecto = QStringLiteral("2");
    t->state<AjustesCaja>().MesaDefecto = mesa;
    t->state<AjustesCaja>().OperadorDefecto = QStringLiteral("1");
    t->state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
    t->state<AjustesImpresion>().ImprimeTicket = t->state<AjustesImpresion>().ImprimeTicketFijo = false;
    t->state<AjustesImpresion>().ImprimeContado = false;
    LeerparametrosGlobales(otra.app());
    CargaFormasCobro(otra.app());
    CargaTiposIva(otra.app());
    otra->state<EstadoVenta>().PonMesaActual(mesa);
    otra->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
    CargarMesa(otra.app(), mesa);
    ASSERT_EQ(otra->state<EstadoVenta>().LineasTicket.size(), 3);

    screen->FpContado->click();
    ASSERT_EQ(documentos().recordCount(), 1);
    // The other till still shows the lines; its closing finds the table
    // emptied and stores nothing.
    EXPECT_EQ(CobraContado(otra.app()), FinCierre::MesaVaciada);
    EXPECT_EQ(documentos().recordCount(), 1);
    EXPECT_EQ(otra->state<EstadoVenta>().LineasTicket.size(), 1);

    // Both tills sell again: the numbers of the series follow each other.
    screen->panelArticulos->BtArticulo[0]->click();
    screen->FpContado->click();
    otra->state<EstadoVenta>().PonMesaActual(QStringLiteral("2"));
    test::LineaDePruebaEnMesa(otra, QStringLiteral("2"), QStringLiteral("2"));
    ASSERT_EQ(CobraContado(otra.app()), FinCierre::Cobrada);
    db::Recordset rs = documentos();
    QStringList codigos;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        codigos << rs.text(QStringLiteral("Documento"));
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("TA0000000000001"), QStringLiteral("TA0000000000002"),
                                    QStringLiteral("TA0000000000003")}));
}

// Another till settled the table while this one still shows it with a
// dish not yet sent: each pay key finds the table emptied, before its
// automatic kitchen send when one is due, else at its closing, so nothing
// reaches the kitchen, nothing is stored, and the operator is told what the
// other till did.
TEST_P(CierreVentaScreen, APayKeyOnATableAnotherTillSettledSendsNothingToTheKitchen)
{
    const QString cocina = cocinaEnLpt1();
    ASSERT_FALSE(cocina.isEmpty());
    test::TestApp otra(connectionString());
    LeerparametrosGlobales(otra.app());
    CargaFormasCobro(otra.app());
    CargaTiposIva(otra.app());
    otra->state<AjustesCaja>().CajaDefecto = QStringLiteral("2");
    otra->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
    const struct {
        const char *tecla;
        ui::TouchButton *boton;
    } casos[] = {{"F12", screen->CmdF12},
                 {"contado", screen->FpContado},
                 {"tarjetas", screen->SonicCobroTarjetas},
                 {"parcial", screen->CmdParcial}};
    int vendidos = 0;
    for (const bool automatico : {true, false}) {
        for (const auto &caso : casos) {
            SCOPED_TRACE(std::string(caso.tecla) + (automatico ? " con envío automático" : " sin envío automático"));
            t->state<ParametrosCocina>().CocinaAuto = t->state<ParametrosCocina>().CocinaAutoBarra = automatico;
            dosLineas();
            t->state<EstadoVenta>().CambiaLinea(1, [&](LineaTicket &l) { l.Lugarpreparacion = QStringLiteral("COCINA"); });
            ASSERT_TRUE(HayAlgoNuevoEnLaComanda(t.app()));
            otra->state<EstadoVenta>().PonMesaActual(mesa);
            CargarMesa(otra.app(), mesa);
            ASSERT_EQ(CobraContado(otra.app()), FinCierre::Cobrada);
            ++vendidos;

            QString aviso;
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                aviso = t->state<EstadoDialogos>().TextoMensaje;
                d.accept();
            });
            caso.boton->click();
            t.dialogs().verifyAllShown();
            EXPECT_EQ(aviso, QStringLiteral("Otro terminal ya ha cobrado o vaciado la mesa %1: no se ha enviado nada a "
                                            "cocina ni se ha cobrado nada.")
                                 .arg(mesa));
            EXPECT_EQ(QFileInfo(cocina).size(), 0);
            // Nor is a "sent" notice on its way.
            EXPECT_FALSE(screen->TimerMensajeCocina->isActive());
            EXPECT_EQ(documentos().recordCount(), vendidos);
            EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 0);
            EXPECT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 1);
        }
    }
}

// The table total: a table whose VAT is switched off in a VAT-included
// place shows its lines with VAT added, underlined, and is stored so. The
// flags are the ones the table had when it was loaded.
TEST_P(CierreVentaScreen, TableWithVatSwitchedOffAddsItToTheTotal)
{
    t->state<DataEnvironment>().Connection1().session().execute(
        QStringLiteral("UPDATE DefMesas SET DesactivaIva = ? WHERE nMesa = ?"), {true, mesa});
    CargarMesa(t.app(), mesa);
    screen->panelArticulos->BtArticulo[0]->click();
    const LineaTicket l = t->state<EstadoVenta>().LineasTicket.at(1);
    ASSERT_GT(l.IvaArticulo, 0);
    const double esperado = l.Precio + l.Precio * l.IvaArticulo / 100;
    EXPECT_EQ(screen->LblTotal->text(), FormateaDosDecimales(esperado));
    EXPECT_TRUE(t->state<EstadoPantallaVentas>().LblTotalSubrayado);
    screen->FpContado->click();
    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_NEAR(rs.number(QStringLiteral("Importe")), RedondeaDosDecimales(esperado), 0.011);
    EXPECT_GT(rs.number(QStringLiteral("IVA")), 0);
}

// With no flags kept for the open table its total reads the table's row; a
// link lost under that read is logged, restored and the row read again,
// so the total follows the table's switched-off VAT, not the tables list.
TEST_P(CierreVentaScreen, ALinkLostUnderTheTotalsTableReadIsRestoredAndTheRowReadAgain)
{
    auto &c1 = t->state<DataEnvironment>().Connection1();
    c1.session().execute(QStringLiteral("UPDATE DefMesas SET DesactivaIva = ? WHERE nMesa = ?"), {true, mesa});
    CargarMesa(t.app(), mesa);
    screen->panelArticulos->BtArticulo[0]->click();
    const LineaTicket l = t->state<EstadoVenta>().LineasTicket.at(1);
    ASSERT_GT(l.IvaArticulo, 0);
    t->state<EstadoVenta>().PonIvaMesa(QString(), true, false);

    t->state<EstadoConexiones>().CadenaConexionPrincipal = connectionString();
    t->state<AjustesConexion>().RutaServidorDatos = t.folder().path();
    t->state<EstadoReconexion>().EsperaIntentoMs = 0;
    t->state<EsperaSinConexion>().Milisegundos = 0;
    // The wrapped session goes once the till reconnects: the cut is told here.
    bool cortado = false;
    auto &cortada = test::SesionCortada::envuelve(c1);
    cortada.avisaCorte = &cortado;
    cortada.respuestaPerdida = [](const QString &sql) { return sql.contains(QStringLiteral("LugaresServicios")); };
    // The reconnection's own two notices; the total adds none.
    for (int i = 0; i < 2; ++i)
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), platform::ScriptedDialogs::accept());
    screen->Cargagrid();
    t.dialogs().verifyAllShown();

    EXPECT_TRUE(cortado);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("No hay conexion con base de datos Carga mesa")))
        << t.dayLog().toStdString();
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("Dame total mesa "))) << t.dayLog().toStdString();
    EXPECT_EQ(screen->LblTotal->text(), FormateaDosDecimales(l.Precio + l.Precio * l.IvaArticulo / 100));
    EXPECT_TRUE(screen->LblTotal->font().underline());
}

// The open table's VAT flags come from its loading: drawing a line reads no
// table row, the quick cash press reads it once (the payment's own read),
// and after the sale the bar table is ready again in memory, marked open in
// the database by its next line; the flags still hold.
TEST_P(CierreVentaScreen, TheTablesFlagsAreKeptAndTheBarTableIsResetInMemoryAfterASale)
{
    auto &venta = t->state<EstadoVenta>();
    auto &c1 = t->state<DataEnvironment>().Connection1();
    t->state<AjustesCaja>().MesaDefectoBarra = true;
    t->state<AjustesImpresion>().ImprimeContado = false;
    // The table's place prices without VAT; the table is loaded again.
    c1.execute(QStringLiteral("UPDATE LugaresServicios SET IvaIncluido = ? "
                              "WHERE Codigo = (SELECT Lugar FROM DefMesas WHERE nMesa = ?)"),
               {false, mesa});
    CargarMesa(t.app(), mesa);

    auto &sesion = test::SesionContada::envuelve(c1);
    const auto lecturasFila = [&] {
        return sesion.sentencias.filter(QStringLiteral("LugaresServicios"), Qt::CaseInsensitive).size();
    };
    const auto conIva = [](const LineaTicket &l) { return RedondeaDosDecimales(l.Precio * (1 + l.IvaArticulo / 100)); };
    screen->panelArticulos->BtArticulo[0]->click();
    ASSERT_EQ(venta.LineasTicket.size(), 2);
    EXPECT_EQ(lecturasFila(), 0) << sesion.sentencias.join(u'\n').toStdString();
    const LineaTicket linea = venta.LineasTicket.at(1);
    ASSERT_GT(linea.IvaArticulo, 0);
    EXPECT_EQ(screen->LblTotal->text(), FormateaDosDecimales(conIva(linea)));
    EXPECT_TRUE(t->state<EstadoPantallaVentas>().LblTotalSubrayado);

    sesion.sentencias.clear();
    screen->FpContado->click();
    EXPECT_EQ(lecturasFila(), 1) << sesion.sentencias.join(u'\n').toStdString();
    // The stored total is read once (on the server summed from the lines
    // read under the table's lock); a cash sale reads no till name; on the
    // server the statement that takes the number also tells whether its
    // document is free.
    const auto cuenta = [&](const char *texto) {
        return sesion.sentencias.filter(QLatin1String(texto), Qt::CaseInsensitive).size();
    };
    EXPECT_EQ(cuenta("SUM(Precio)"), isServer() ? 0 : 1);
    EXPECT_EQ(cuenta("DescripcionCaja"), 0);
    EXPECT_EQ(cuenta("SELECT Documento FROM VentasSinZeta"), isServer() ? 0 : 1);
    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_NEAR(c1.execute(QStringLiteral("SELECT Importe FROM VentasSinZeta")).number(QStringLiteral("Importe")),
                conIva(linea), 0.001);
    EXPECT_EQ(venta.MesaActual, mesa);
    EXPECT_EQ(venta.LineasTicket.size(), 1);
    EXPECT_EQ(venta.SiguienteLinea, 1);
    const auto abierta = [&] {
        return c1.execute(QStringLiteral("SELECT MesaAbierta FROM DefMesas WHERE nMesa = ?"), {mesa})
            .yes(QStringLiteral("MesaAbierta"));
    };
    EXPECT_FALSE(abierta());

    sesion.sentencias.clear();
    screen->panelArticulos->BtArticulo[1]->click();
    ASSERT_EQ(venta.LineasTicket.size(), 2);
    EXPECT_TRUE(abierta());
    EXPECT_EQ(lecturasFila(), 0) << sesion.sentencias.join(u'\n').toStdString();
    EXPECT_EQ(screen->LblTotal->text(), FormateaDosDecimales(conIva(venta.LineasTicket.at(1))));
}

// A tariff chosen with the tariff key prices the sale it was chosen for:
// after that sale the bar table opens again on its place's tariff, unless
// the manual tariff is kept (MULTITARIFA_PERSIS).
TEST_P(CierreVentaScreen, AChosenTariffGoesBackToThePlacesAfterABarSaleUnlessKept)
{
    t->state<AjustesCaja>().MesaDefectoBarra = true;
    t->state<AjustesImpresion>().ImprimeContado = false;
    auto &pv = t->state<ParametrosPantallaVentas>();
    pv.MultiTarifa = true;
    pv.NumeroTarifas = 3;
    auto &pantalla = t->state<EstadoPantallaVentas>();
    const QString delLugar =
        t->state<DataEnvironment>()
            .Connection1()
            .execute(QStringLiteral("SELECT LugaresServicios.Tarifa FROM LugaresServicios, DefMesas "
                                    "WHERE LugaresServicios.Codigo = DefMesas.Lugar AND DefMesas.nMesa = ?"),
                     {mesa})
            .text(QStringLiteral("Tarifa"));
    for (const bool persistente : {false, true}) {
        SCOPED_TRACE(persistente);
        pv.MultiTarifaPersistente = persistente;
        QString m = mesa;
        AbrirMesa(t.app(), m, true);
        ASSERT_EQ(QString::number(pantalla.TarifaSeleccionada), delLugar);
        screen->FpbTarifas->click();
        const quint8 elegida = pantalla.TarifaSeleccionada;
        ASSERT_NE(QString::number(elegida), delLugar);
        screen->panelArticulos->BtArticulo[0]->click();
        screen->FpContado->click();
        ASSERT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 1);
        EXPECT_EQ(pantalla.TarifaSeleccionada, persistente ? elegida : delLugar.toInt());
        EXPECT_EQ(pantalla.Tarifa, delLugar);
    }
}

// The VAT switch of the options menu, pressed on this screen, is followed by
// the flags the screen keeps: the next line shows the total with VAT added
// without reading the table's row, and the sale is stored so; the closing
// turns the switch off again for the next sale.
TEST_P(CierreVentaScreen, TheVatSwitchOfThisScreenIsFollowedByTheKeptFlags)
{
    auto &venta = t->state<EstadoVenta>();
    auto &c1 = t->state<DataEnvironment>().Connection1();
    t->state<AjustesImpresion>().ImprimeContado = false;
    t->state<ParametrosPantallaVentas>().MostrarDesactivaIva = true;
    const auto conIva = [](const LineaTicket &l) { return l.Precio * (1 + l.IvaArticulo / 100); };
    screen->panelArticulos->BtArticulo[0]->click();
    ASSERT_EQ(venta.LineasTicket.size(), 2);
    ASSERT_GT(venta.LineasTicket.at(1).IvaArticulo, 0);
    EXPECT_EQ(screen->LblTotal->text(), FormateaDosDecimales(venta.LineasTicket.at(1).Precio));
    EXPECT_FALSE(t->state<EstadoPantallaVentas>().LblTotalSubrayado);

    t.dialogs().expect(QStringLiteral("frmopciones"),
                       [](QDialog &d) { static_cast<FrmOpciones &>(d).Command13->click(); });
    screen->CmdOpciones->click();
    t.dialogs().verifyAllShown();
    ASSERT_TRUE(c1.execute(QStringLiteral("SELECT DesactivaIva FROM DefMesas WHERE nMesa = ?"), {mesa})
                    .yes(QStringLiteral("DesactivaIva")));

    auto &sesion = test::SesionContada::envuelve(c1);
    screen->panelArticulos->BtArticulo[1]->click();
    ASSERT_EQ(venta.LineasTicket.size(), 3);
    EXPECT_EQ(sesion.sentencias.filter(QStringLiteral("LugaresServicios"), Qt::CaseInsensitive).size(), 0)
        << sesion.sentencias.join(u'\n').toStdString();
    const double esperado = RedondeaDosDecimales(conIva(venta.LineasTicket.at(1)) + conIva(venta.LineasTicket.at(2)));
    EXPECT_NEAR(fmt::parseNumber(screen->LblTotal->text()).value_or(-1), esperado, 0.011);
    EXPECT_TRUE(t->state<EstadoPantallaVentas>().LblTotalSubrayado);
    const QString mostrado = screen->LblTotal->text();
    screen->FpContado->click();
    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(FormateaDosDecimales(rs.number(QStringLiteral("Importe"))), mostrado);
    EXPECT_GT(rs.number(QStringLiteral("IVA")), 0);

    screen->panelArticulos->BtArticulo[0]->click();
    ASSERT_EQ(venta.LineasTicket.size(), 2);
    EXPECT_EQ(screen->LblTotal->text(), FormateaDosDecimales(venta.LineasTicket.at(1).Precio));
    EXPECT_FALSE(t->state<EstadoPantallaVentas>().LblTotalSubrayado);
}

// The quick cash press asks whether a payment of the table is pending with
// the table's own read on the server, which is the table's lock in the
// sale's transaction (the total comes from the lines read next to it), and
// writes the document's lines in one statement: after the number only the
// header, the lines and the commit.
TEST_P(CierreVentaScreen, AQuickCashSaleReadsThePendingPaymentsWithTheTableAndWritesItsLinesAtOnce)
{
    auto &c1 = t->state<DataEnvironment>().Connection1();
    t->state<AjustesImpresion>().ImprimeContado = false;
    dosLineas();
    auto &sesion = test::SesionContada::envuelve(c1);
    screen->FpContado->click();
    const QStringList &s = sesion.sentencias;
    const QString todas = s.join(u'\n');
    const QStringList pendientes = s.filter(QStringLiteral("OperacionesPendientesPago"), Qt::CaseInsensitive);
    ASSERT_EQ(pendientes.size(), 1) << todas.toStdString();
    EXPECT_EQ(pendientes.first().contains(QStringLiteral("LugaresServicios"), Qt::CaseInsensitive), isServer());
    EXPECT_EQ(s.filter(QStringLiteral("INSERT INTO LineasVentasSinZeta"), Qt::CaseInsensitive).size(), 1)
        << todas.toStdString();
    if (isServer()) {
        // The table is read by its lock, in the sale's transaction, and
        // its lines right after; no statement sums them.
        const qsizetype begin = s.indexOf(QStringLiteral("BEGIN"));
        ASSERT_GE(begin, 0) << todas.toStdString();
        EXPECT_EQ(s.indexOf(pendientes.first()), begin + 1) << todas.toStdString();
        EXPECT_TRUE(pendientes.first().startsWith(QStringLiteral("UPDATE DefMesas SET Impreso"))) << todas.toStdString();
        ASSERT_GT(s.size(), begin + 2) << todas.toStdString();
        EXPECT_TRUE(s.at(begin + 2).contains(QStringLiteral("FROM mesas"), Qt::CaseInsensitive)) << todas.toStdString();
        EXPECT_EQ(s.filter(QStringLiteral("SUM(Precio)"), Qt::CaseInsensitive).size(), 0) << todas.toStdString();
        qsizetype numero = -1;
        for (qsizetype i = 0; i < s.size(); ++i)
            if (s.at(i).contains(QStringLiteral("UPDATE ContadorDocumentos"), Qt::CaseInsensitive))
                numero = i;
        ASSERT_GE(numero, 0) << todas.toStdString();
        const qsizetype commit = s.indexOf(QStringLiteral("COMMIT"), numero);
        ASSERT_GT(commit, numero) << todas.toStdString();
        EXPECT_EQ(commit - numero - 1, 2) << todas.toStdString();
    }
    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    const QString documento = rs.text(QStringLiteral("Documento"));
    db::Recordset lineas = c1.execute(
        QStringLiteral("SELECT Linea, Numerico, Caja FROM LineasVentasSinZeta WHERE Documento = ? ORDER BY Linea"),
        {documento});
    ASSERT_EQ(lineas.recordCount(), 2);
    double suma = 0;
    for (lineas.moveFirst(); !lineas.eof(); lineas.moveNext()) {
        suma += lineas.number(QStringLiteral("Numerico"));
        EXPECT_EQ(lineas.text(QStringLiteral("Caja")), QStringLiteral("1"));
    }
    EXPECT_NEAR(suma, rs.number(QStringLiteral("Importe")), 0.001);
    lineas.moveFirst();
    EXPECT_EQ(lineas.integer(QStringLiteral("Linea")), 1);
}

// Dishes not yet sent and no automatic send due (the bar's default): the
// quick cash press reads the table only as its closing does, on the server
// under the table's lock in the sale's transaction and nowhere before it.
TEST_P(CierreVentaScreen, AQuickCashPressWithNoKitchenSendDueReadsTheTableOnlyInItsClosing)
{
    auto &c1 = t->state<DataEnvironment>().Connection1();
    t->state<AjustesImpresion>().ImprimeContado = false;
    t->state<ParametrosCocina>().CocinaAuto = t->state<ParametrosCocina>().CocinaAutoBarra = false;
    dosLineas();
    for (int i = 1; i <= 2; ++i)
        t->state<EstadoVenta>().CambiaLinea(i, [](LineaTicket &l) { l.Lugarpreparacion = QStringLiteral("COCINA"); });
    ASSERT_TRUE(HayAlgoNuevoEnLaComanda(t.app()));
    auto &sesion = test::SesionContada::envuelve(c1);
    screen->FpContado->click();
    const QStringList &s = sesion.sentencias;
    const QString todas = s.join(u'\n');
    EXPECT_EQ(s.filter(QStringLiteral("SUM(Precio)"), Qt::CaseInsensitive).size(), isServer() ? 0 : 1) << todas.toStdString();
    if (isServer()) {
        const qsizetype begin = s.indexOf(QStringLiteral("BEGIN"));
        ASSERT_GE(begin, 0) << todas.toStdString();
        EXPECT_EQ(s.mid(0, begin).filter(QStringLiteral("FROM mesas"), Qt::CaseInsensitive).size(), 0)
            << todas.toStdString();
    }
    EXPECT_EQ(documentos().recordCount(), 1);
    EXPECT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 1);
}

// The manual collection row follows the sale's commit, on its own: when it
// cannot be written the failure is logged and the sale is stored whole.
TEST_P(CierreVentaScreen, AManualCollectionRowThatFailsIsLoggedAndTheSaleStays)
{
    t->state<AjustesImpresion>().ImprimeContado = false;
    dosLineas();
    db::Connection &c = t->state<DataEnvironment>().Connection1().session();
    c.execute(QStringLiteral("DROP TABLE ControlTicketsCajonCobrosManuales"));
    const QString ruta = DameRutaLogDiario(t.app(), t->clock().today());
    const qint64 antes = QFileInfo(ruta).size();
    screen->FpContado->click();
    const db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(c.query(QStringLiteral("SELECT Linea FROM LineasVentasSinZeta WHERE Documento = ?"),
                      {rs.text(QStringLiteral("Documento"))})
                  .recordCount(),
              2);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(f.seek(antes));
    const QString escrito = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(escrito.contains(QStringLiteral("No puedo añadir ControlTicketsCajonCobrosManuales")))
        << escrito.toStdString();
    EXPECT_TRUE(escrito.contains(QStringLiteral(" Transaccion ok\n"))) << escrito.toStdString();
}

// The day log of a quick cash sale: the closing's lines, in the order they
// were logged, every one of them in the file once the press returns.
TEST_P(CierreVentaScreen, AQuickCashSaleLeavesItsDayLogLinesInOrderBeforeThePressReturns)
{
    t->state<AjustesImpresion>().ImprimeContado = false;
    dosLineas();
    const QString ruta = DameRutaLogDiario(t.app(), t->clock().today());
    const auto largo = [&] { return QFileInfo(ruta).size(); };
    const qint64 antes = largo();
    screen->FpContado->click();
    ASSERT_EQ(documentos().recordCount(), 1);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(f.seek(antes));
    const QString escrito = QString::fromUtf8(f.readAll());
    const QStringList esperadas = {QStringLiteral(" Transaccion Ini\n"),
                                   QStringLiteral("  Guardando documento TA0000000000001\n"),
                                   QStringLiteral(" Proceso terminado Guardando documento \n"),
                                   QStringLiteral(" Transaccion ok\n"),
                                   QStringLiteral(" Estoy despues de transaccion ok\n")};
    qsizetype desde = 0;
    for (const QString &linea : esperadas) {
        const qsizetype en = escrito.indexOf(linea, desde);
        ASSERT_GE(en, 0) << linea.toStdString() << " missing or out of order in:\n" << escrito.toStdString();
        desde = en + linea.size();
    }
    EXPECT_TRUE(escrito.endsWith(u'\n'));
}

// A payment of the table still pending is put to the operator before the
// quick cash press stores the sale, as before: answered, the sale goes on;
// one that cannot be handed back keeps the sale out. On the pay key the
// payment screen comes in between, so what it left pending is read again.
TEST_P(CierreVentaScreen, APendingPaymentOfTheTableIsStillAskedBeforeTheSale)
{
    struct Caso {
        const char *dispositivo, *operacion;
        bool respuesta;
        const char *pregunta, *resolucion;
        bool guardada;
    };
    const Caso casos[] = {
        {kPendienteTarjeta, "V", false, "¿Lo cobró el terminal?", "NO COBRADA", true},
        {kPendienteTarjeta, "D", true, "¿La devolvió el terminal?", "APROBADA", true},
        {kPendienteCajon, "V", true, "¿Lo cobró el cajón?", "", false},
    };
    auto &c1 = t->state<DataEnvironment>().Connection1();
    t->state<AjustesImpresion>().ImprimeContado = false;
    t.dialogs().setFailureHandler([](const QString &) {});
    // No cash machine answers: what it collected cannot be handed back.
    t->state<EnlaceCajonCobro>().DispensaImporteCajon = [](App &, const QString &) { return -1.0; };
    int guardadas = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.dispositivo) + c.operacion);
        c1.execute(QStringLiteral("DELETE FROM OperacionesPendientesPago"));
        screen->panelArticulos->BtArticulo[0]->click();
        OperacionPendientePago op;
        op.Dispositivo = QString::fromLatin1(c.dispositivo);
        op.Operacion = QString::fromLatin1(c.operacion);
        op.Referencia = QStringLiteral("TA Caja");
        op.Mesa = mesa;
        op.Centimos = 250;
        op.Motivo = QStringLiteral("Sin respuesta");
        AnotaOperacionPendiente(t.app(), op);
        bool preguntado = false;
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            preguntado = t->state<EstadoDialogos>().TextoMensaje.contains(QString::fromUtf8(c.pregunta));
            if (c.respuesta)
                d.accept();
            else
                d.reject();
        });
        screen->FpContado->click();
        t.dialogs().clearExpectations();
        EXPECT_TRUE(preguntado);
        guardadas += c.guardada ? 1 : 0;
        EXPECT_EQ(documentos().recordCount(), guardadas);
        const db::Recordset r = c1.execute(QStringLiteral("SELECT Resolucion FROM OperacionesPendientesPago"));
        ASSERT_EQ(r.recordCount(), 1);
        EXPECT_EQ(r.text(QStringLiteral("Resolucion")), QString::fromUtf8(c.resolucion));
        if (!c.guardada) {
            c1.execute(QStringLiteral("DELETE FROM OperacionesPendientesPago"));
            screen->FpContado->click();
            EXPECT_EQ(documentos().recordCount(), ++guardadas);
        }
    }

    // Left pending while the payment screen was open.
    c1.execute(QStringLiteral("DELETE FROM OperacionesPendientesPago"));
    screen->panelArticulos->BtArticulo[0]->click();
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        test::AnotaCargoSinRespuesta(t.app(), mesa);
        auto &cobrar = static_cast<FrmCobrar &>(d);
        cobrar.PulsaBillete(1);
        cobrar.CmdCobrar->click();
    });
    bool preguntado = false;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        preguntado = t->state<EstadoDialogos>().TextoMensaje.contains(QStringLiteral("¿Lo cobró el terminal?"));
        d.reject();
    });
    screen->CmdF12->click();
    EXPECT_TRUE(preguntado);
    EXPECT_EQ(documentos().recordCount(), guardadas + 1);
}

// A card payment above the amount: the difference is given back in cash
// (a till movement "DEVOLUCION" stored with the sale) or left as a tip.
TEST_P(CierreVentaScreen, CardPaymentAboveTheAmountGivesTheDifferenceBackInCash)
{
    // A card payment recorded by hand: card payments through the terminal are off.
    t->state<EstadoTarjeta>().ConPagoTarjetas = false;
    dosLineas();
    const double total = totalMostrado();
    cobraEnPantalla([&](FrmCobrar &cobrar) {
        ASSERT_NO_FATAL_FAILURE(CincoDeMasConTarjeta(cobrar, total));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Desea devolver 5 € en efectivo ?"));
            DialogsCierreVenta::clickButton(QStringLiteral("Command1"))(m);
        });
    });
    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("FormaPago")), QStringLiteral("TAR"));
    db::Connection &c = t->state<DataEnvironment>().Connection1().session();
    const db::Recordset mov = c.query(QStringLiteral("SELECT TMOVIMI, Importe, ENTRADA FROM MovCaja"));
    ASSERT_EQ(mov.recordCount(), 1);
    EXPECT_EQ(mov.text(QStringLiteral("TMOVIMI")), QStringLiteral("DEVOLUCION"));
    EXPECT_DOUBLE_EQ(mov.number(QStringLiteral("Importe")), 5);
    EXPECT_FALSE(mov.yes(QStringLiteral("ENTRADA")));
    EXPECT_TRUE(c.query(QStringLiteral("SELECT Importe FROM bote")).isEmpty());
}

// With cash movements mailed, the cash given back for the card's difference
// goes to the outbox once the sale is stored, naming the document.
TEST_P(CierreVentaScreen, TheCashGivenBackForACardDifferenceIsMailedAsACashMovement)
{
    t->state<EstadoTarjeta>().ConPagoTarjetas = false;
    t->state<DispositivosInicio>().EnvioEmailCarpeta = true;
    t->state<ParametrosCierre>().EmailMov = true;
    t->state<AjustesCaja>().CarpetaEmail = t.folder().file(QStringLiteral("envio"));
    const auto buzon = [&] {
        return QString::fromLatin1(t.folder().read(QStringLiteral("envio/Movimiento de caja.txt")).value_or(QByteArray()));
    };
    for (const bool devuelve : {false, true}) {
        SCOPED_TRACE(devuelve ? "given back" : "left as a tip");
        dosLineas();
        const double total = totalMostrado();
        cobraEnPantalla([&](FrmCobrar &cobrar) {
            ASSERT_NO_FATAL_FAILURE(CincoDeMasConTarjeta(cobrar, total));
            t.dialogs().expect(QStringLiteral("FrmMensaje"),
                               DialogsCierreVenta::clickButton(devuelve ? QStringLiteral("Command1") : QStringLiteral("Command2")));
        });
        const QString codigo = t->state<EstadoCierreVenta>().CodigoDocumento;
        if (!devuelve) {
            EXPECT_TRUE(buzon().isEmpty()) << buzon().toStdString();
            continue;
        }
        EXPECT_TRUE(buzon().contains(QStringLiteral("Observaciones : Devolucion F.Cobro ")));
        EXPECT_TRUE(buzon().contains(u'#' + codigo)) << codigo.toStdString() << buzon().toStdString();
        EXPECT_TRUE(buzon().contains(QStringLiteral("SALIDA de")));
        EXPECT_TRUE(buzon().contains(QStringLiteral("5,00")));
    }
}

// With the automatic cash machine the difference leaves the machine only
// once the sale is stored; a payout that fails afterwards is told to the
// operator and the stored sale stays as it is.
TEST_P(CierreVentaScreen, TheMachinePaysTheDifferenceOutAfterTheSaleIsStored)
{
    t->state<EstadoTarjeta>().ConPagoTarjetas = false;
    t->state<EstadoCajon>().ConCajonAuto = true;
    auto &enlace = t->state<EnlaceCajonCobro>();
    enlace.ConsultaCirculanteCajon = [](App &) { return 100.0; };
    QList<int> guardadosAlPagar;
    bool paga = true;
    enlace.DispensaImporteCajon = [&](App &, const QString &centimos) {
        EXPECT_EQ(centimos, QStringLiteral("500"));
        guardadosAlPagar << documentos().recordCount();
        return paga ? 1.0 : -1.0;
    };
    for (const bool falla : {false, true}) {
        SCOPED_TRACE(falla ? "payout fails" : "payout done");
        paga = !falla;
        dosLineas();
        const double total = totalMostrado();
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
            auto &cobrar = static_cast<FrmCobrar &>(d);
            ASSERT_NO_FATAL_FAILURE(CincoDeMasConTarjeta(cobrar, total));
            t.dialogs().expect(QStringLiteral("FrmMensaje"), DialogsCierreVenta::clickButton(QStringLiteral("Command1")));
            if (falla) {
                t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
                    EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                              QStringLiteral("Problema al devolver dinero del cajon\rno se puede hacer la devolución"));
                    m.accept();
                });
                t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
                    EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                              QStringLiteral("La venta está guardada. Entregue a mano 5,00 de cambio."));
                    m.accept();
                });
            }
            cobrar.CmdCobrar->click();
        });
        screen->CmdF12->click();
        t.dialogs().verifyAllShown();
    }
    // Each payout came after its sale was stored; both sales stay stored.
    EXPECT_EQ(guardadosAlPagar, (QList<int>{1, 2}));
    EXPECT_EQ(documentos().recordCount(), 2);
}

// A settled sale starts the camera timer; its tick, once the sales screen
// is in front and the database reachable, clears the CCTV overlay (one
// "BORRARPANTALLA" event with the overlay's line count for a link of kind
// 0) and stops the timer.
TEST_P(CierreVentaScreen, ASettledSaleClearsTheCameraOverlayAWhileAfter)
{
    auto cadena = db::ConnectionString::desktop(t.folder().file(QString::fromLatin1(kBaseEnlaceCamaras)),
                                                t->state<AjustesConexion>().ClaveBasesDatos);
    cadena.setValue(QStringLiteral("Create"), QStringLiteral("True"));
    auto base = db::openConnection(cadena);
    QFile f(QStringLiteral(":/schema/camaras/camaras.tablas"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    for (const db::SchemaTable &tabla : db::parseSchema(QString::fromUtf8(f.readAll()), QStringLiteral("camaras.tablas")))
        base->execute(db::createTableSql(tabla, db::Engine::SQLite));
    t->state<AjustesDispositivos>().UsaCamaras = true;
    auto &cobro = t->state<ParametrosCobro>();
    cobro.CamaraSegurTipo = 0;
    cobro.CamaraBorraLinea = true;
    cobro.CamaraLineasTexto = 12;
    AbreEnlaceCamaras(t.app());
    ASSERT_TRUE(t->state<EstadoCamaras>().ConCamaras);
    const auto borrados = [&] {
        return base->query(QStringLiteral("SELECT TextoEnvio FROM Camaras WHERE TextoEnvio = 'BORRARPANTALLA12'")).recordCount();
    };

    ASSERT_FALSE(screen->TmrCamara->isActive());
    dosLineas();
    cobraEnPantalla([](FrmCobrar &) {});
    ASSERT_EQ(documentos().recordCount(), 1);
    ASSERT_TRUE(screen->TmrCamara->isActive());
    EXPECT_EQ(screen->TmrCamara->interval(), kEsperaBorradoCamaras);
    EXPECT_EQ(borrados(), 0);

    // Without the database the tick waits for the next one.
    t->state<EstadoReconexion>().ConexionActiva = false;
    TmrCamara_Timer(t.app(), *screen);
    EXPECT_TRUE(screen->TmrCamara->isActive());
    EXPECT_EQ(borrados(), 0);
    t->state<EstadoReconexion>().ConexionActiva = true;
    TmrCamara_Timer(t.app(), *screen);
    EXPECT_FALSE(screen->TmrCamara->isActive());
    EXPECT_EQ(borrados(), 1);
}

TEST_P(CierreVentaScreen, CardPaymentAboveTheAmountLeavesTheDifferenceAsATip)
{
    t->state<EstadoTarjeta>().ConPagoTarjetas = false;
    db::Connection &c = t->state<DataEnvironment>().Connection1().session();
    // An earlier tip of this till, from the options menu: it names no document.
    c.execute(QStringLiteral("INSERT INTO bote (NCaja, Z, FormaPago, Importe, Responsable) VALUES (?, 0, 'CON', 1, '1')"),
              {t->state<AjustesCaja>().CajaDefecto});
    dosLineas();
    const double total = totalMostrado();
    cobraEnPantalla([&](FrmCobrar &cobrar) {
        ASSERT_NO_FATAL_FAILURE(CincoDeMasConTarjeta(cobrar, total));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), DialogsCierreVenta::clickButton(QStringLiteral("Command2")));
    });
    ASSERT_EQ(documentos().recordCount(), 1);
    // The tip names the document it came with.
    const db::Recordset bote = c.query(QStringLiteral("SELECT Importe, FormaPago, Documento FROM bote WHERE Importe > 1"));
    ASSERT_EQ(bote.recordCount(), 1);
    EXPECT_DOUBLE_EQ(bote.number(QStringLiteral("Importe")), 5);
    EXPECT_EQ(bote.text(QStringLiteral("FormaPago")), QStringLiteral("TAR"));
    EXPECT_EQ(bote.text(QStringLiteral("Documento")), documentos().text(QStringLiteral("Documento")));
    EXPECT_EQ(c.query(QStringLiteral("SELECT Documento FROM bote WHERE Importe = 1")).text(QStringLiteral("Documento")),
              QString());
    EXPECT_TRUE(c.query(QStringLiteral("SELECT Importe FROM MovCaja")).isEmpty());
}

// The automatic cash machine collects the quick cash sale before it is
// stored; its collection is booked with the sale, a refusal leaves the
// table as it was, and a sale that cannot be stored is paid back.
// The pay key's sale whose collection the cash machine cancelled waits
// whole in the parking, the table closed, unless the till keeps it open.
TEST_P(CierreVentaScreen, ASaleNotCollectedByTheCashMachineAtThePayKeyIsParked)
{
    t->state<EstadoCajon>().ConCajonAuto = true;
    int pedidos = 0;
    t->state<EnlaceCajonCobro>().CobraVentaCajon = [&](App &, const QString &, const QString &, QString &, QString &) {
        ++pedidos;
        return false;
    };
    db::Connection &c = t->state<DataEnvironment>().Connection1().session();
    for (const bool aParking : {false, true}) {
        SCOPED_TRACE(aParking);
        t->state<ParametrosFilasCreadas>().ParkingCajonKo = aParking;
        c.execute(QStringLiteral("UPDATE DefMesas SET ObservaParking = 'terraza' WHERE nMesa = ?"), {mesa});
        dosLineas();
        const QString operador = t->state<EstadoVenta>().LineasTicket.constLast().Operador;
        t.dialogs().expect(QStringLiteral("FrmCobrar"),
                           [](QDialog &d) { static_cast<FrmCobrar &>(d).CmdCobrar->click(); });
        if (aParking)
            t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Aparcando documento cancelado"));
                d.accept();
            });
        screen->CmdF12->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(pedidos, aParking ? 2 : 1);
        EXPECT_EQ(documentos().recordCount(), 0);
        const db::Recordset ap = c.query(QStringLiteral("SELECT * FROM Aparcados ORDER BY Codigo"));
        if (!aParking) {
            EXPECT_TRUE(ap.isEmpty());
            EXPECT_TRUE(mesaAbierta());
            EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 2);
            VaciaMesa(t.app(), mesa);
            QString m = mesa;
            RecargaMesa(t.app(), m);
            continue;
        }
        ASSERT_EQ(ap.recordCount(), 2);
        EXPECT_EQ(ap.text(QStringLiteral("observaciones")), QStringLiteral("Pago multiple"));
        EXPECT_EQ(ap.text(QStringLiteral("responsable")), operador);
        EXPECT_EQ(ap.text(QStringLiteral("NMESA")), mesa);
        EXPECT_TRUE(DameLineasMesa(t.app(), mesa).isEmpty());
        EXPECT_EQ(nordenMesa(), QStringLiteral("0"));
        // The screen moved on to the default table with nothing of the sale left on it.
        EXPECT_EQ(t->state<EstadoVenta>().MesaActual, t->state<AjustesCaja>().MesaDefecto);
        EXPECT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 1);
    }
}

TEST_P(CierreVentaScreen, TheCashMachineCollectsBeforeTheSaleIsStoredAndBooksItWithIt)
{
    dosLineas();
    t->state<EstadoCajon>().ConCajonAuto = true;
    QStringList pedidos, pagados;
    bool acepta = false;
    auto &enlace = t->state<EnlaceCajonCobro>();
    enlace.CobraVentaCajon = [&](App &, const QString &importe, const QString &, QString &entregado,
                                 QString &cambio) {
        pedidos << importe;
        entregado = QStringLiteral("50");
        cambio = QStringLiteral("20");
        return acepta;
    };
    enlace.DispensaImporteCajon = [&](App &, const QString &centimos) {
        pagados << centimos;
        return 1.0;
    };
    db::Connection &c = t->state<DataEnvironment>().Connection1().session();
    const auto cobros = [&] {
        return c.query(QStringLiteral("SELECT doc, cobrado, devolucion FROM ControlTicketsCajonCobrosManuales"));
    };

    // Refused at the machine: nothing stored, the table stays open.
    screen->FpContado->click();
    EXPECT_EQ(pedidos, QStringList{FormateaDosDecimales(totalMostrado())});
    EXPECT_EQ(documentos().recordCount(), 0);
    EXPECT_TRUE(mesaAbierta());
    EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 2);
    EXPECT_TRUE(cobros().isEmpty());

    // Collected, but the document cannot be stored: the money goes back.
    acepta = true;
    t->state<AjustesCaja>().SerieTerminal = QStringLiteral("AB");
    // The document's amount as a plain number, what goes back as an amount.
    const QString anulando = QStringLiteral("Anulando el pago nº 1. Contado ") + TextoNumero(totalMostrado())
                             + QStringLiteral(" devolviendo 30,00");
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this, anulando](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, anulando);
        d.accept();
    });
    t.dialogs().expect(QStringLiteral("FrmMensaje"), DialogsCierreVenta::clickButton(QStringLiteral("Command1")));
    screen->FpContado->click();
    EXPECT_EQ(pagados, QStringList{QStringLiteral("3000")});
    EXPECT_EQ(documentos().recordCount(), 0);
    EXPECT_TRUE(cobros().isEmpty());
    EXPECT_TRUE(mesaAbierta());

    // Collected and stored: the collection is booked under the document.
    t->state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
    screen->FpContado->click();
    t.dialogs().verifyAllShown();
    ASSERT_EQ(documentos().recordCount(), 1);
    const db::Recordset cobro = cobros();
    ASSERT_EQ(cobro.recordCount(), 1);
    EXPECT_EQ(cobro.text(QStringLiteral("doc")), QStringLiteral("TA0000000000001"));
    EXPECT_DOUBLE_EQ(cobro.number(QStringLiteral("cobrado")), 50);
    EXPECT_DOUBLE_EQ(cobro.number(QStringLiteral("devolucion")), 20);
    EXPECT_EQ(pagados.size(), 1);
    EXPECT_TRUE(DameLineasMesa(t.app(), mesa).isEmpty());
    EXPECT_TRUE(t->state<TarjetasTratadas>().Documentos.contains(QStringLiteral("TA0000000000001")));
}

// A card payment through the terminal: the card is charged before the sale
// is stored; a refusal stores nothing and leaves the table open, an approved
// charge is recorded with the document, and a charge whose sale could not be
// stored is refunded.
TEST_P(CierreVentaScreen, TheCardIsChargedBeforeTheSaleIsStored)
{
    auto &st = t->state<EstadoTarjeta>();
    st.ConPagoTarjetas = true;
    st.EsperaConexionMs = st.EsperaRespuestaMs = 3000;
    st.EsperaTrasRespuestaMs = 0;
    CargaAjustesTarjeta(t.app());
    dosLineas();
    const double total = totalMostrado();
    db::Connection &c = t->state<DataEnvironment>().Connection1().session();
    const auto filas = [&](const char *tabla) {
        return c.query(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(tabla))).recordCount();
    };
    const auto pagaConTarjeta = [&](const test::PasarelaFalsa &pasarela) {
        st.DatosPeticionTarjeta[1] = QString::number(pasarela.puerto());
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
            auto &cobrar = static_cast<FrmCobrar &>(d);
            const int fila = filaForma(cobrar, u"TAR");
            ASSERT_GT(fila, 0);
            cobrar.SeleccionaFila(fila);
            cobrar.CmdCobrar->click();
        });
        t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
    };

    {
        test::PasarelaFalsa denegada(test::respuestaPasarela('D', "DENEGADA"));
        pagaConTarjeta(denegada);
        test::AceptaFalloImpresion(t);
        t.dialogs().expect(QStringLiteral("FrmMensaje"), DialogsCierreVenta::clickButton(QStringLiteral("Command1")));
        screen->CmdF12->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(denegada.conexiones(), 1);
        EXPECT_EQ(documentos().recordCount(), 0);
        EXPECT_TRUE(mesaAbierta());
        EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 2);
        EXPECT_EQ(filas("TARJETA_VENTAS"), 0);
        EXPECT_EQ(filas("movimiento"), 0);
    }
    {
        // Approved, but the document cannot be stored: the charge is refunded.
        test::PasarelaFalsa aprobada(test::respuestaPasarela('A', "APROBADA"));
        t->state<AjustesCaja>().SerieTerminal = QStringLiteral("AB");
        pagaConTarjeta(aprobada);
        t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
        t.dialogs().expect(QStringLiteral("FrmMensaje"), DialogsCierreVenta::clickButton(QStringLiteral("Command1")));
        screen->CmdF12->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(aprobada.conexiones(), 2);
        EXPECT_EQ(aprobada.recibido().at(7), 'D');
        EXPECT_EQ(documentos().recordCount(), 0);
        EXPECT_EQ(filas("TARJETA_VENTAS"), 0);
        EXPECT_EQ(c.query(QStringLiteral("SELECT * FROM movimiento WHERE Descripcion = 'DEVOLUCION PAY'")).recordCount(), 1);
        t->state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
    }
    {
        // The customer has an electronic-receipt code: the receipt goes out.
        QDir().mkpath(t.folder().file(QStringLiteral("ConectorRecever")));
        const QString cliente =
            c.query(QStringLiteral("SELECT CodInterno FROM Clientes WHERE Descuento = 0 ORDER BY CodInterno")).text(QStringLiteral("CodInterno"));
        ASSERT_FALSE(cliente.isEmpty());
        c.execute(QStringLiteral("UPDATE Clientes SET ReceverQr = 'QR5' WHERE CodInterno = ?"), {cliente});
        t->state<EstadoVenta>().PonClienteActual(cliente);
        t->state<EstadoMesaAbierta>().ClienteDocumento = cliente;
        test::PasarelaFalsa aprobada(test::respuestaPasarela('A', "APROBADA"));
        pagaConTarjeta(aprobada);
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Datos enviados, en breve estaran actualizados en la web"));
            d.accept();
        });
        screen->CmdF12->click();
        t.dialogs().verifyAllShown();
        const QDir entrada(t.folder().file(QStringLiteral("ConectorRecever/INPUT")));
        ASSERT_EQ(entrada.entryList(QDir::Files).size(), 1);
        QFile recibo(entrada.filePath(entrada.entryList(QDir::Files).first()));
        ASSERT_TRUE(recibo.open(QIODevice::ReadOnly));
        EXPECT_TRUE(recibo.readAll().contains("\"qr\":\"QR5\",\"doc\":\"A1\""));
        // The request carries the sale's amount in cents.
        EXPECT_EQ(aprobada.recibido().mid(152, 10),
                  QByteArray::number(qRound64(total * 100)).rightJustified(10, '0'));
        db::Recordset rs = documentos();
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.text(QStringLiteral("FormaPago")), QStringLiteral("TAR"));
        const db::Recordset tarjeta = c.query(QStringLiteral("SELECT doc FROM TARJETA_VENTAS"));
        ASSERT_EQ(tarjeta.recordCount(), 1);
        EXPECT_EQ(tarjeta.text(QStringLiteral("doc")), QStringLiteral("TA0000000000001"));
        EXPECT_EQ(c.query(QStringLiteral("SELECT * FROM movimiento WHERE Descripcion = 'VENTA PAY'")).recordCount(), 1);
        EXPECT_TRUE(DameLineasMesa(t.app(), mesa).isEmpty());
    }
}

// A delivery note paid by card reaches the card terminal only where such
// notes are paid on the spot; otherwise it is stored as cash, uncharged.
TEST_P(CierreVentaScreen, ADeliveryNoteReachesTheCardTerminalOnlyWhenPaidOnTheSpot)
{
    auto &st = conTerminalTarjetas();
    db::Connection &c = t->state<DataEnvironment>().Connection1().session();
    c.execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre) VALUES ('C9', 'Ana Albaran')"));
    struct Caso {
        bool pagoContado;
        const char *forma;
        int cargos;
    };
    int documento = 0;
    for (const Caso &caso : {Caso{false, "CON", 0}, Caso{true, "TAR", 1}}) {
        SCOPED_TRACE(caso.pagoContado);
        t->state<ParametrosDocumentos>().AlbaranPagoContado = caso.pagoContado;
        test::PasarelaFalsa aprobada(test::respuestaPasarela('A', "APROBADA"));
        st.DatosPeticionTarjeta[1] = QString::number(aprobada.puerto());
        dosLineas();
        t->state<EstadoVenta>().PonCliente(QStringLiteral("C9"), QStringLiteral("0"), 0);
        cobraEnPantalla([&](FrmCobrar &cobrar) {
            cobrar.SeleccionaTipoPorLetra(QStringLiteral("A"));
            const int fila = filaForma(cobrar, u"TAR");
            ASSERT_GT(fila, 0);
            cobrar.SeleccionaFila(fila);
            if (caso.pagoContado) {
                t.dialogs().expect(QStringLiteral("FrmMensaje"), DialogsCierreVenta::clickButton(QStringLiteral("Command1")));
                t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
            }
        });
        EXPECT_EQ(aprobada.conexiones(), caso.cargos);
        db::Recordset rs = c.query(QStringLiteral("SELECT Tipo, FormaPago FROM VentasSinZeta ORDER BY Documento"));
        ASSERT_EQ(rs.recordCount(), ++documento);
        for (int i = 1; i < documento; ++i)
            rs.moveNext();
        EXPECT_EQ(rs.text(QStringLiteral("Tipo")), QStringLiteral("A"));
        EXPECT_EQ(rs.text(QStringLiteral("FormaPago")), QString::fromLatin1(caso.forma));
        EXPECT_EQ(c.query(QStringLiteral("SELECT * FROM TARJETA_VENTAS")).recordCount(), caso.cargos);
    }
}

// The card key closes the table paid by card without the payment screen:
// the terminal charges the amount when the sale is stored, a refusal
// stores nothing; a customer paying the surcharge goes to the payment
// screen instead.
TEST_P(CierreVentaScreen, TheCardKeyStoresTheSalePaidByCardThroughTheTerminal)
{
    auto &st = t->state<EstadoTarjeta>();
    st.ConPagoTarjetas = true;
    st.EsperaConexionMs = st.EsperaRespuestaMs = 3000;
    st.EsperaTrasRespuestaMs = 0;
    CargaAjustesTarjeta(t.app());
    db::Connection &c = t->state<DataEnvironment>().Connection1().session();
    dosLineas();
    const double total = totalMostrado();
    {
        test::PasarelaFalsa denegada(test::respuestaPasarela('D', "DENEGADA"));
        st.DatosPeticionTarjeta[1] = QString::number(denegada.puerto());
        t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
        test::AceptaFalloImpresion(t);
        t.dialogs().expect(QStringLiteral("FrmMensaje"), DialogsCierreVenta::clickButton(QStringLiteral("Command1")));
        screen->SonicCobroTarjetas->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(documentos().recordCount(), 0);
        EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 2);
    }
    {
        test::PasarelaFalsa aprobada(test::respuestaPasarela('A', "APROBADA"));
        st.DatosPeticionTarjeta[1] = QString::number(aprobada.puerto());
        t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
        screen->SonicCobroTarjetas->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(aprobada.recibido().mid(152, 10), QByteArray::number(qRound64(total * 100)).rightJustified(10, '0'));
        db::Recordset rs = documentos();
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.text(QStringLiteral("FormaPago")), QStringLiteral("TAR"));
        EXPECT_NEAR(rs.number(QStringLiteral("Importe")), total, 0.001);
        EXPECT_EQ(c.query(QStringLiteral("SELECT doc FROM TARJETA_VENTAS")).text(QStringLiteral("doc")), QStringLiteral("TA0000000000001"));
        EXPECT_TRUE(DameLineasMesa(t.app(), mesa).isEmpty());
    }
    // A surcharge customer: the payment screen opens (and is left here).
    st.ConPagoTarjetas = false;
    c.execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, RecargoEquivalencia) VALUES ('RE1', 'Rita Recargo', ?)"), {true});
    dosLineas();
    t->state<EstadoVenta>().PonClienteActual(QStringLiteral("RE1"));
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [](QDialog &d) { static_cast<FrmCobrar &>(d).cmdSalir->click(); });
    screen->SonicCobroTarjetas->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(documentos().recordCount(), 1);
}

// The card key's receipt: charged through the terminal it prints when cash
// sales print (the one-touch keys' switch), recorded by hand as the till
// prints; the sale is stored either way.
TEST_P(CierreVentaScreen, TheCardKeysReceiptFollowsTheCashSalesSwitchWhenTheTerminalCharges)
{
    auto &st = t->state<EstadoTarjeta>();
    st.EsperaConexionMs = st.EsperaRespuestaMs = 3000;
    st.EsperaTrasRespuestaMs = 0;
    CargaAjustesTarjeta(t.app());
    auto &impresion = t->state<AjustesImpresion>();
    const struct {
        const char *nombre;
        bool terminal;
        bool contado;
        bool fijo;
        bool imprime;
    } casos[] = {
        {"terminal, cash sales print", true, true, false, true},
        {"terminal, cash sales do not print", true, false, true, false},
        {"by hand, the till prints", false, false, true, true},
        {"by hand, the till does not print", false, true, false, false},
    };
    int guardados = 0;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        st.ConPagoTarjetas = caso.terminal;
        impresion.ImprimeContado = caso.contado;
        impresion.ImprimeTicket = impresion.ImprimeTicketFijo = caso.fijo;
        QFile(impresora).resize(0);
        dosLineas();
        test::PasarelaFalsa aprobada(test::respuestaPasarela('A', "APROBADA"));
        st.DatosPeticionTarjeta[1] = QString::number(aprobada.puerto());
        if (caso.terminal)
            t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
        screen->SonicCobroTarjetas->click();
        t.dialogs().verifyAllShown();
        ASSERT_EQ(documentos().recordCount(), ++guardados);
        EXPECT_EQ(impreso().contains("TOTAL"), caso.imprime) << impreso().constData();
        EXPECT_EQ(impresion.ImprimeTicket, caso.fijo);
    }
}

// The quick cash key leaves to the payment screen what only it settles: a
// table already paid by QR, a customer paying the equivalence surcharge,
// several event tickets; a plain sale it still stores at once.
TEST_P(CierreVentaScreen, QuickCashHandsOverToThePaymentScreenWhatOnlyItSettles)
{
    auto &venta = t->state<EstadoVenta>();
    using Caso = CasoSoloPantalla;
    QList<Caso> casos = casosSoloPantalla();
    casos.append({"varias entradas",
                  [&] {
                      t->state<AjustesImpresion>().ImprimeEntradas = true;
                      auto lineas = venta.LineasTicket;
                      for (qsizetype i = 1; i < lineas.size(); ++i)
                          lineas[i].TipoArticulo = QStringLiteral("G");
                      venta.SustituyeLineas(lineas);
                  },
                  [&] { t->state<AjustesImpresion>().ImprimeEntradas = false; }});
    dosLineas();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        caso.prepara();
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [](QDialog &d) { static_cast<FrmCobrar &>(d).cmdSalir->click(); });
        screen->FpContado->click();
        t.dialogs().verifyAllShown();
        EXPECT_TRUE(documentos().isEmpty());
        EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 2);
        caso.deshace();
    }
    screen->FpContado->click();
    EXPECT_EQ(documentos().recordCount(), 1);
}

// The quick keys hand a sale of more than one event ticket to the payment
// screen; the tickets are counted line by line, each step rounded to a
// whole ticket (halves to even).
TEST(CuentaEntradas, CountsWholeTicketsLineByLine)
{
    const struct {
        QList<std::pair<const char *, double>> lineas;  // kind, quantity
        int entradas;
    } casos[] = {
        {{}, 0},
        {{{"G", 2}, {"G", 3}}, 5},
        {{{"G", 0.5}, {"G", 0.5}}, 0},
        {{{"G", 1.5}}, 2},
        {{{"G", 1.4}, {"G", 0.4}}, 1},
        {{{"G", 2}, {"A", 4}, {"D", 1}}, 2},
    };
    for (const auto &c : casos) {
        QList<LineaTicket> lineas{LineaTicket{}};
        for (const auto &[tipo, cantidad] : c.lineas) {
            LineaTicket l;
            l.TipoArticulo = QString::fromLatin1(tipo);
            l.Cantidad = cantidad;
            lineas << l;
        }
        EXPECT_EQ(CuentaEntradas(lineas), c.entradas) << lineas.size();
    }
}

// Cash handed back through the cash machine for a card charged above the
// amount leaves the machine only once the terminal approved the card.
TEST_P(CierreVentaScreen, TheMachinePaysBackACardDifferenceOnlyAfterTheCardPaid)
{
    auto &st = t->state<EstadoTarjeta>();
    st.EsperaConexionMs = st.EsperaRespuestaMs = 3000;
    st.EsperaTrasRespuestaMs = 0;
    CargaAjustesTarjeta(t.app());
    t->state<EstadoCajon>().ConCajonAuto = true;
    QStringList pagados;
    auto &enlace = t->state<EnlaceCajonCobro>();
    enlace.ConsultaCirculanteCajon = [](App &) { return 100.0; };
    enlace.DispensaImporteCajon = [&](App &, const QString &centimos) {
        pagados << centimos;
        return 1.0;
    };
    dosLineas();
    const double total = totalMostrado();
    const auto paga = [&](const test::PasarelaFalsa &pasarela, bool rechazada) {
        st.DatosPeticionTarjeta[1] = QString::number(pasarela.puerto());
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [&, rechazada](QDialog &d) {
            auto &cobrar = static_cast<FrmCobrar &>(d);
            ASSERT_NO_FATAL_FAILURE(CincoDeMasConTarjeta(cobrar, total));
            t.dialogs().expect(QStringLiteral("FrmMensaje"), DialogsCierreVenta::clickButton(QStringLiteral("Command1")));
            t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
            if (rechazada) {
                test::AceptaFalloImpresion(t);
                t.dialogs().expect(QStringLiteral("FrmMensaje"), DialogsCierreVenta::clickButton(QStringLiteral("Command1")));
            }
            cobrar.CmdCobrar->click();
        });
    };
    {
        test::PasarelaFalsa denegada(test::respuestaPasarela('D', "DENEGADA"));
        paga(denegada, true);
        screen->CmdF12->click();
        t.dialogs().verifyAllShown();
        EXPECT_TRUE(pagados.isEmpty()) << "no cash for a refused card";
        EXPECT_EQ(documentos().recordCount(), 0);
        EXPECT_TRUE(mesaAbierta());
    }
    {
        test::PasarelaFalsa aprobada(test::respuestaPasarela('A', "APROBADA"));
        paga(aprobada, false);
        screen->CmdF12->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(pagados, QStringList{QStringLiteral("500")});
        // The card paid the sale and the cash handed back.
        EXPECT_EQ(aprobada.recibido().mid(152, 10),
                  QByteArray::number(qRound64((total + 5) * 100)).rightJustified(10, '0'));
        EXPECT_EQ(documentos().recordCount(), 1);
    }
}

// Under certified invoicing the stored ticket goes to the signing program
// after the sale and prints once signed; one still unsigned when the wait
// ends stays stored and pending, and is printed when a later sale gets it
// signed.
TEST_P(CierreVentaScreen, ACertifiedTicketIsSignedAfterTheSaleAndPrintedOnceSigned)
{
    db::Connection &c = t->state<DataEnvironment>().Connection1().session();
    test::RegistraNegocioCertificado(c);
    test::ActivaFacturacionCertificada(t);
    const auto &r = t->state<RutasProgramaFirma>();
    const auto pendientes = [&] {
        return c.query(QStringLiteral("SELECT Documento FROM FCertificadaConcatena WHERE SignatureValue IS NULL "
                                      "OR SignatureValue = ''"))
            .recordCount();
    };

    // No signing program answers: the sale is stored, the operator told,
    // the document kept pending and nothing printed.
    dosLineas();
    // The restart finds no signing program (the system's error box), then
    // the wait gives up (the message screen).
    QStringList avisos;
    t.dialogs().expect(QStringLiteral("QMessageBox"), [&](QDialog &d) {
        avisos << d.windowTitle();
        d.accept();
    });
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        avisos << t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    screen->FpContado->click();
    t.dialogs().verifyAllShown();
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_EQ(avisos.first(), QStringLiteral("La certificación no funciona."));
    EXPECT_TRUE(avisos.last().startsWith(QStringLiteral("No se esta pudiendo firmar los documentos."))) << avisos.join(u'|').toStdString();
    ASSERT_EQ(documentos().recordCount(), 1);
    EXPECT_EQ(pendientes(), 1);
    EXPECT_FALSE(impreso().contains(" Ticket:1 "));
    EXPECT_TRUE(QFileInfo::exists(r.RutaEntradaFirma + QStringLiteral("/TA0000000000001.xml")));

    // A signing program that signs what it finds: the next sale signs the
    // pending one first and prints it, then signs and prints its own.
    test::FirmaTicketBaiFalsa firma(t.app(), c);
    firma.arranca();
    dosLineas();
    screen->FpContado->click();
    t.dialogs().verifyAllShown();
    ASSERT_EQ(documentos().recordCount(), 2);
    EXPECT_EQ(pendientes(), 0);
    // Named by the series and number of its record.
    EXPECT_TRUE(impreso().contains(" Ticket:TA/2 "));
    EXPECT_TRUE(impreso().contains(" Ticket:TA/1 "));
    // The signed ticket carries its TicketBAI identifier and the QR of its
    // verification address, which the printer makes.
    const QByteArray recibo = impreso();
    const QString segundo = QStringLiteral("TA0000000000002");
    EXPECT_TRUE(recibo.contains(test::FirmaTicketBaiFalsa::huella(segundo).toLatin1() + "\r\n")) << recibo.toStdString();
    EXPECT_TRUE(recibo.contains(escpos::Builder().qr(test::FirmaTicketBaiFalsa::direccion(segundo).toLatin1(), 5).data()));
    EXPECT_TRUE(recibo.contains(test::FirmaTicketBaiFalsa::huella(QStringLiteral("TA0000000000001")).toLatin1()));
    EXPECT_LT(recibo.indexOf(" Ticket:TA/1 "), recibo.indexOf(" Ticket:TA/2 "));
}

// Budgets issued from the options screen as delivery notes of a chosen day
// print as any other close prints a delivery note: NFacturasEmitir copies
// (at least one) on a named printer, one on a port printer; a raw ticket
// printer gets the document's own form, not the customer accounts'.
TEST_P(CierreVentaScreen, BudgetsIssuedAsDatedDeliveryNotesPrintTheDeliveryNoteCopies)
{
    t->state<AjustesImpresion>().ImprimirAtendido = true;
    const QString crudo = t.folder().file(QStringLiteral("TICKET.prn"));
    db::Connection &c = t->state<DataEnvironment>().Connection1().session();
    c.execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre) VALUES ('7', 'ANA')"));
    QStringList paginas;
    const QString pdf = t.folder().file(QStringLiteral("albaran.pdf"));
    auto &sistema = t->state<ImpresorasSistema>();
    sistema.EstaInstalada = [](const QString &nombre) { return nombre == u"HP ALMACEN"; };
    sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
        paginas << nombre;
        return salida.beginPdf(pdf, QStringLiteral("TICKET"));
    };
    const struct {
        const char *impresora;
        int copias;
        int enPagina;
        int enPuerto;
    } casos[] = {{"HP ALMACEN", 2, 2, 0}, {"HP ALMACEN", 0, 1, 0}, {"COM1", 3, 0, 1}, {"TICKET.prn", 1, 0, 0}};
    int emitidos = 0;
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.impresora) + ' ' + std::to_string(caso.copias));
        const bool enCrudo = qstrcmp(caso.impresora, "TICKET.prn") == 0;
        if (enCrudo) {
            QFile f(crudo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        t->state<AjustesImpresoras>().ImpresoraAlbaranes = enCrudo ? crudo : QString::fromLatin1(caso.impresora);
        t->state<AjustesImpresion>().NFacturasEmitir = quint8(caso.copias);
        Presupuesto p;
        p.NombreCliente = QStringLiteral("ANA");
        p.DniCliente = QStringLiteral("7");
        p.Fecha = QDate(2024, 3, 1);
        p.Hora = QStringLiteral("12:00");
        p.lineas = {test::LineaPresupuestoDe(QStringLiteral("0201"), QStringLiteral("Tostada del presupuesto"), 2, 150, 10)};
        p.lineas[0].linea = 1;
        AplicaTotalesPresupuesto(p);
        ASSERT_EQ(GrabaPresupuesto(t.app(), p), GrabacionPresupuesto::Grabado);
        const qsizetype antes = impreso().size();
        paginas.clear();
        t.dialogs().expect(QStringLiteral("frmopciones"), [](QDialog &d) { static_cast<FrmOpciones &>(d).Command17->click(); });
        t.dialogs().expect(QStringLiteral("FrmBuscaPresupuesto"), [&](QDialog &d) {
            auto &busca = static_cast<FrmBuscaPresupuesto &>(d);
            busca.Command3->click();
            busca.Check3->setChecked(true);
            for (int f = 0; f < busca.listados().size(); ++f)
                if (busca.listados()[f].cabecera.npre == p.npre)
                    busca.MarcaFila(f);
            busca.CmdTranspaso->click();
        });
        test::EsperaAviso(t, QStringLiteral("Ha selecionado 1 documentos. ¿Desea emitir albaranes ?"));
        t.dialogs().expect(QStringLiteral("FRmCambioFechaHora"),
                           [](QDialog &d) { static_cast<FRmCambioFechaHora &>(d).Command1->click(); });
        screen->CmdOpciones->click();
        t.dialogs().verifyAllShown();
        const db::Recordset albaranes =
            c.query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE Tipo = 'A' AND FormaPago = 'CRE' ORDER BY Documento"));
        EXPECT_EQ(albaranes.recordCount(), ++emitidos);
        // The day log tells the dated header apart from a sale's.
        db::Recordset ultimo = albaranes;
        ultimo.moveLast();
        const QString codigo = ultimo.text(QStringLiteral("Documento"));
        const QString log = t.dayLog();
        const qsizetype inicio = log.indexOf(QStringLiteral(" Guardando Datos Fecha documento ") + codigo);
        EXPECT_GE(inicio, 0) << log.toStdString();
        EXPECT_GT(log.lastIndexOf(QStringLiteral(" Guardando Datos Fecha documento Terminado")), inicio);
        EXPECT_FALSE(log.contains(QStringLiteral(" Guardando documento ") + codigo));
        EXPECT_EQ(paginas, QStringList(caso.enPagina, QStringLiteral("HP ALMACEN")));
        EXPECT_EQ(impreso().mid(antes).count("Tostada del presupuesto"), caso.enPuerto);
        if (enCrudo) {
            QFile f(crudo);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            EXPECT_TRUE(bytes.contains("Tostada del")) << bytes.toStdString();
            EXPECT_TRUE(bytes.contains("Atendido por ")) << bytes.toStdString();
            EXPECT_FALSE(bytes.contains("\r\n Atendido por ")) << bytes.toStdString();
        }
    }
}

// Offers and customers at payment.
class CobroClientesScreen : public CierreVentaScreen
{
protected:
    db::Connection &conexion() { return t->state<DataEnvironment>().Connection1().session(); }

    void clienteAna(const QString &noferta = QString())
    {
        conexion().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni, Descuento, Puntos, noferta) "
                                          "VALUES ('C1', 'T1', 'Ana Cliente', '12345678Z', 10, 5, ?)"),
                           {noferta.isEmpty() ? QVariant() : QVariant(noferta)});
    }

    // An offer on the first article, in force every day.
    void oferta(const QString &norden, const QString &tipo, bool soloClientes)
    {
        screen->panelArticulos->BtArticulo[0]->click();
        const QString articulo = t->state<EstadoVenta>().LineasTicket.last().Codigo;
        screen->FpContado->click();  // a first sale, closed before the offer exists
        conexion().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
        conexion().execute(QStringLiteral("DELETE FROM LineasVentasSinZeta"));
        conexion().execute(QStringLiteral("INSERT INTO ofertas (Norden, Descripcion, Familia, Articulo, Tipo, dtofamilia, "
                                          "HoraInicio, HoraFin, Dias, DTo, DiasFijos, SinLimiteHora, SoloClientes) "
                                          "VALUES (?, '2x1', '', ?, ?, ?, 'NO', 'NO', 'LMXJVSD', 0, 'NO', ?, ?)"),
                           {norden, articulo, tipo, false, false, soloClientes});
        CargaOfertas(t.app());
        t->state<ParametrosPantallaVentas>().UsarOfertas = true;
    }

    // The payment screen's customer key picks Ana.
    void eligeAna()
    {
        t.dialogs().expect(QStringLiteral("FrmClientes2"), [](QDialog &d) {
            auto &selector = static_cast<FrmClientes2 &>(d);
            selector.Buscar(QStringLiteral("ana"));
            ASSERT_EQ(selector.Clientes().size(), 1);
            selector.EligeCliente(0);
        });
    }
};

TEST_P(CobroClientesScreen, QuickCashAppliesTheOfferInForce)
{
    oferta(QStringLiteral("91"), QStringLiteral("2X1"), false);
    screen->panelArticulos->BtArticulo[0]->click();
    screen->panelArticulos->BtArticulo[0]->click();
    const double unidad = t->state<EstadoVenta>().LineasTicket.at(1).Punitario;
    screen->FpContado->click();
    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_NEAR(rs.number(QStringLiteral("Importe")), unidad, 0.001);
    const db::Recordset lineas = conexion().query(
        QStringLiteral("SELECT Numerico, Descripcion FROM LineasVentasSinZeta ORDER BY Linea"));
    ASSERT_EQ(lineas.recordCount(), 2);
    db::Recordset l = lineas;
    l.moveNext();
    EXPECT_DOUBLE_EQ(l.number(QStringLiteral("Numerico")), 0);
    EXPECT_TRUE(l.text(QStringLiteral("Descripcion")).startsWith(QStringLiteral("2x1 ")));
    EXPECT_TRUE(impreso().contains(FormateaDosDecimales(unidad).toLatin1()));
}

// Without a customer, a tariff offer in force for everyone re-prices the
// lines on the payment screen at its tariff, with nothing put before their
// descriptions.
TEST_P(CobroClientesScreen, ATariffOfferOnThePaymentScreenRepricesWithoutAPrefix)
{
    screen->panelArticulos->BtArticulo[0]->click();
    const LineaTicket linea = t->state<EstadoVenta>().LineasTicket.last();
    screen->FpContado->click();  // a first sale, closed before the offer exists
    conexion().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
    conexion().execute(QStringLiteral("DELETE FROM LineasVentasSinZeta"));
    conexion().execute(QStringLiteral("UPDATE MaestroArticulos SET Pvp2 = 0.5 WHERE Codigo = ?"), {linea.Codigo});
    conexion().execute(QStringLiteral("INSERT INTO ofertas (Norden, Descripcion, Familia, Articulo, Tipo, dtofamilia, "
                                      "HoraInicio, HoraFin, Dias, DTo, DiasFijos, SinLimiteHora, SoloClientes) "
                                      "VALUES ('93', 'Tarifa 2', '', 'XXX', 'N PVP', ?, 'NO', 'NO', 'LMXJVSD', 2, 'NO', ?, ?)"),
                       {false, false, false});
    CargaOfertas(t.app());
    t->state<ParametrosPantallaVentas>().UsarOfertas = true;
    screen->panelArticulos->BtArticulo[0]->click();
    cobraEnPantalla([&](FrmCobrar &cobrar) { EXPECT_EQ(cobrar.sesion().TotalCentimos(), 50); });
    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_NEAR(rs.number(QStringLiteral("Importe")), 0.5, 0.001);
    const db::Recordset lineas = conexion().query(QStringLiteral("SELECT Descripcion FROM LineasVentasSinZeta"));
    ASSERT_EQ(lineas.recordCount(), 1);
    EXPECT_EQ(lineas.text(QStringLiteral("Descripcion")), linea.Descripcion);
}

// A global discount offer in force ("DTO GLOBAL" on "XXXX") lowers the
// whole sale, the quick cash key's and the payment screen's alike; with
// two, the last one of the list decides.
TEST_P(CobroClientesScreen, TheGlobalDiscountOfferInForceLowersTheSale)
{
    oferta(QStringLiteral("91"), QStringLiteral("DTO GLOBAL"), false);
    conexion().execute(QStringLiteral("UPDATE ofertas SET Articulo = 'XXXX', DTo = 5"));
    conexion().execute(QStringLiteral("INSERT INTO ofertas (Norden, Descripcion, Familia, Articulo, Tipo, dtofamilia, "
                                      "HoraInicio, HoraFin, Dias, DTo, DiasFijos, SinLimiteHora, SoloClientes) "
                                      "VALUES ('92', 'Global', '', 'XXXX', 'DTO GLOBAL', ?, 'NO', 'NO', 'LMXJVSD', 10, "
                                      "'NO', ?, ?)"),
                       {false, false, false});
    // As the start-up loads them: the weight tariffs last.
    CargaOfertas(t.app());
    CargaOfertasPeso(t.app());
    screen->panelArticulos->BtArticulo[0]->click();
    const double unidad = t->state<EstadoVenta>().LineasTicket.at(1).Punitario;
    screen->FpContado->click();
    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Descuento")), 10);
    EXPECT_NEAR(rs.number(QStringLiteral("Importe")), unidad * 0.9, 0.011);

    conexion().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
    screen->panelArticulos->BtArticulo[0]->click();
    double aPagar = 0;
    cobraEnPantalla([&](FrmCobrar &cobrar) { aPagar = DeCentimos(cobrar.sesion().TotalCentimos()); });
    EXPECT_NEAR(aPagar, RedondeaDosDecimales(unidad * 0.9), 0.001);
}

// A customer whose offer list names no offer (none, "0" or "NO") keeps the
// global discount of every sale when it is larger than her own, on the
// customer key and on the quick cash key alike.
TEST_P(CobroClientesScreen, ACustomerNamingNoOffersKeepsTheGlobalDiscount)
{
    oferta(QStringLiteral("91"), QStringLiteral("DTO GLOBAL"), false);
    conexion().execute(QStringLiteral("UPDATE ofertas SET Articulo = 'XXXX', DTo = 20"));
    CargaOfertas(t.app());
    CargaOfertasPeso(t.app());
    clienteAna();
    for (const char *noferta : {"", "0", "NO"}) {
        SCOPED_TRACE(noferta);
        conexion().execute(QStringLiteral("UPDATE Clientes SET noferta = ? WHERE CodInterno = 'C1'"),
                           {*noferta ? QVariant(QString::fromLatin1(noferta)) : QVariant()});
        conexion().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
        screen->panelArticulos->BtArticulo[0]->click();
        const double unidad = t->state<EstadoVenta>().LineasTicket.at(1).Punitario;
        double aPagar = 0;
        cobraEnPantalla([&](FrmCobrar &cobrar) {
            eligeAna();
            cobrar.CmdClientes->click();
            aPagar = DeCentimos(cobrar.sesion().TotalCentimos());
        });
        EXPECT_NEAR(aPagar, RedondeaDosDecimales(unidad * 0.8), 0.001);
        db::Recordset rs = documentos();
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.text(QStringLiteral("Cliente")), QStringLiteral("C1"));
        EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Descuento")), 20);

        conexion().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
        screen->panelArticulos->BtArticulo[0]->click();
        t->state<EstadoVenta>().PonClienteActual(QStringLiteral("C1"));
        screen->FpContado->click();
        rs = documentos();
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Descuento")), 20);
        EXPECT_NEAR(rs.number(QStringLiteral("Importe")), unidad * 0.8, 0.011);
    }
}

// A customer's offer list of more than 31 numbers is set up wrong: no offer
// of it takes a line, the sale is charged whole and the day log says why.
// Up to 31 numbers the first offer named still applies.
TEST_P(CobroClientesScreen, ACustomerListOfMoreThan31OffersAppliesNone)
{
    oferta(QStringLiteral("91"), QStringLiteral("2X1"), true);
    clienteAna();
    for (const int numeros : {31, 32}) {
        SCOPED_TRACE(numeros);
        QStringList lista{QStringLiteral("91")};
        while (lista.size() < numeros)
            lista << QStringLiteral("0");
        conexion().execute(QStringLiteral("UPDATE Clientes SET noferta = ? WHERE CodInterno = 'C1'"), {lista.join(u'*')});
        conexion().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
        screen->panelArticulos->BtArticulo[0]->click();
        screen->panelArticulos->BtArticulo[0]->click();
        const double unidad = t->state<EstadoVenta>().LineasTicket.at(1).Punitario;
        t->state<EstadoVenta>().PonClienteActual(QStringLiteral("C1"));
        screen->FpContado->click();
        db::Recordset rs = documentos();
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_NEAR(rs.number(QStringLiteral("Importe")), numeros > 31 ? 2 * unidad : unidad, 0.001);
        EXPECT_EQ(t.dayLog().contains(QStringLiteral("error pasabonocliente Lista de ofertas del cliente con más de 31")),
                  numeros > 31);
    }
}

// A global discount offer whose hours cannot be read as times: the start-up
// load stops at it (logged, the till goes on) and the payment screen then
// gives no global discount at all rather than failing.
TEST_P(CobroClientesScreen, AGlobalDiscountWithUnreadableHoursGivesNoDiscount)
{
    screen->panelArticulos->BtArticulo[0]->click();
    screen->FpContado->click();  // a first sale, closed before the offers exist
    conexion().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
    for (const char *fila : {"('91', 'Global', '', 'XXXX', 'DTO GLOBAL', ?, 'xx', 'yy', 'LMXJVSD', 5, 'NO', ?, ?)",
                             "('92', 'Global', '', 'XXXX', 'DTO GLOBAL', ?, 'NO', 'NO', 'LMXJVSD', 10, 'NO', ?, ?)"})
        conexion().execute(QStringLiteral("INSERT INTO ofertas (Norden, Descripcion, Familia, Articulo, Tipo, dtofamilia, "
                                          "HoraInicio, HoraFin, Dias, DTo, DiasFijos, SinLimiteHora, SoloClientes) VALUES ")
                               + QString::fromLatin1(fila),
                           {false, false, false});
    try {
        CargaOfertas(t.app());
    } catch (const std::exception &) {
        // As the start-up's guarded step: logged, and the start goes on.
    }
    t->state<ParametrosPantallaVentas>().UsarOfertas = true;
    screen->panelArticulos->BtArticulo[0]->click();
    const double unidad = t->state<EstadoVenta>().LineasTicket.at(1).Punitario;
    const QString ruta = DameRutaLogDiario(t.app(), t->clock().today());
    const qint64 antes = QFileInfo(ruta).size();
    double aPagar = 0;
    cobraEnPantalla([&](FrmCobrar &cobrar) { aPagar = DeCentimos(cobrar.sesion().TotalCentimos()); });
    EXPECT_NEAR(aPagar, unidad, 0.001);
    const db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Descuento")), 0);
    // The screen was prepared to its end: no step of it failed.
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(f.seek(antes));
    EXPECT_FALSE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("PreparaPantallaCobro")));
}

TEST_P(CobroClientesScreen, CustomerOnlyOffersNeedTheCustomer)
{
    oferta(QStringLiteral("97"), QStringLiteral("2X1"), true);
    clienteAna(QStringLiteral("97"));
    screen->panelArticulos->BtArticulo[0]->click();
    screen->panelArticulos->BtArticulo[0]->click();
    const double unidad = t->state<EstadoVenta>().LineasTicket.at(1).Punitario;
    double aPagar = 0;
    cobraEnPantalla([&](FrmCobrar &cobrar) {
        EXPECT_NEAR(DeCentimos(cobrar.sesion().TotalCentimos()), 2 * unidad, 0.001);  // no customer, no offer
        eligeAna();
        cobrar.CmdClientes->click();
        aPagar = DeCentimos(cobrar.sesion().TotalCentimos());
    });
    // Her offer, then her discount of 10 %.
    EXPECT_NEAR(aPagar, RedondeaDosDecimales(unidad * 0.9), 0.001);
    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Cliente")), QStringLiteral("C1"));
    EXPECT_NEAR(rs.number(QStringLiteral("Importe")), aPagar, 0.011);
}

// The quick cash key on a customer's sale shows the total after her
// offers on the customer display, right-aligned in its 40 columns.
TEST_P(CobroClientesScreen, QuickCashShowsTheTotalAfterTheCustomersOffersOnTheDisplay)
{
    oferta(QStringLiteral("97"), QStringLiteral("2X1"), true);
    clienteAna(QStringLiteral("97"));
    test::PseudoTerminal visor;
    ASSERT_TRUE(visor.isValid());
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(platform::kPortsSection),
                                     QStringLiteral("COM4"), visor.slavePath());
    auto &aj = t->state<AjustesDispositivos>();
    aj.VisorActivo = true;
    aj.PuertoVisor = QStringLiteral("COM4");
    aj.TipoVisor = QStringLiteral("0");
    screen->panelArticulos->BtArticulo[0]->click();
    screen->panelArticulos->BtArticulo[0]->click();
    const double unidad = t->state<EstadoVenta>().LineasTicket.at(1).Punitario;
    t->state<EstadoVenta>().PonClienteActual(QStringLiteral("C1"));
    screen->FpContado->click();
    aj.VisorActivo = false;
    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_NEAR(rs.number(QStringLiteral("Importe")), unidad, 0.001);  // her 2x1
    const QString texto = QStringLiteral("Total ") + FormateaCentimos(ACentimos(rs.number(QStringLiteral("Importe"))));
    const QByteArray escrito = visor.readFromDevice(4000, 500);
    EXPECT_TRUE(escrito.contains((QString(40 - texto.size(), u' ') + texto).toLatin1())) << escrito.toStdString();
}

// A customer's tariff offer re-prices the sale on the customer key only
// while it is in force; out of its days the lines keep their prices.
TEST_P(CobroClientesScreen, TheCustomerKeyAppliesHerTariffOfferOnlyWhileInForce)
{
    screen->panelArticulos->BtArticulo[0]->click();
    const LineaTicket linea = t->state<EstadoVenta>().LineasTicket.last();
    screen->FpContado->click();  // a first sale, closed before the offer exists
    conexion().execute(QStringLiteral("UPDATE MaestroArticulos SET Pvp2 = 0.5 WHERE Codigo = ?"), {linea.Codigo});
    clienteAna(QStringLiteral("93"));
    static constexpr char16_t kLetras[] = u"LMXJVSD";
    const QString hoy(QChar(kLetras[t->clock().now().date().dayOfWeek() - 1]));
    const struct {
        bool enVigor;
        double precio;
    } casos[] = {{true, 0.5}, {false, linea.Punitario}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.enVigor ? "in force" : "out of its days");
        conexion().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
        conexion().execute(QStringLiteral("DELETE FROM ofertas"));
        conexion().execute(QStringLiteral("INSERT INTO ofertas (Norden, Descripcion, Familia, Articulo, Tipo, dtofamilia, "
                                          "HoraInicio, HoraFin, Dias, DTo, DiasFijos, SinLimiteHora, SoloClientes) "
                                          "VALUES ('93', 'Tarifa 2', '', 'XXX', 'N PVP', ?, 'NO', 'NO', ?, 2, 'NO', ?, ?)"),
                           {false, caso.enVigor ? QStringLiteral("LMXJVSD") : QStringLiteral("LMXJVSD").remove(hoy), false,
                            true});
        CargaOfertas(t.app());
        t->state<ParametrosPantallaVentas>().UsarOfertas = true;
        screen->panelArticulos->BtArticulo[0]->click();
        Centimos aPagar = 0;
        cobraEnPantalla([&](FrmCobrar &cobrar) {
            EXPECT_EQ(cobrar.sesion().TotalCentimos(), ACentimos(linea.Punitario));  // no customer yet
            eligeAna();
            cobrar.CmdClientes->click();
            aPagar = cobrar.sesion().TotalCentimos();
        });
        // Then her discount of 10 %.
        EXPECT_EQ(aPagar, ACentimos(RedondeaDosDecimales(caso.precio * 0.9)));
        db::Recordset rs = documentos();
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.text(QStringLiteral("Cliente")), QStringLiteral("C1"));
        EXPECT_NEAR(rs.number(QStringLiteral("Importe")), DeCentimos(aPagar), 0.001);
    }
}

TEST_P(CobroClientesScreen, AnInvoiceAsksForItsCustomerAndCarriesTheDiscount)
{
    clienteAna();
    dosLineas();
    const double total = totalMostrado();
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        cobrar.SeleccionaTipoPorLetra(QStringLiteral("F"));
        eligeAna();
        cobrar.CmdCobrar->click();  // no customer yet: the customer key opens instead
        EXPECT_TRUE(cobrar.LblClientes->text().contains(QStringLiteral("Nombre: Ana Cliente")));
        EXPECT_EQ(cobrar.Label1->caption(), FormateaDosDecimales(RedondeaDosDecimales(total * 0.9)));
        cobrar.CmdCobrar->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Documento")), QStringLiteral("FA0000000000001"));
    EXPECT_EQ(rs.text(QStringLiteral("Cliente")), QStringLiteral("C1"));
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Descuento")), 10);
    EXPECT_NEAR(rs.number(QStringLiteral("Importe")), total * 0.9, 0.011);
    EXPECT_NEAR(rs.number(QStringLiteral("ImporteDescuento")), total * 0.1, 0.011);
    EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QStringLiteral("0"));
}

// The sale's customer and discount are gone once it is stored; the
// invoice printed on the port after it still carries them, from the
// stored document.
TEST_P(CobroClientesScreen, TheInvoiceOnThePortCarriesTheStoredCustomerAndDiscount)
{
    loadTablesAndOperators();
    clienteAna();
    dosLineas();
    cobraEnPantalla([&](FrmCobrar &cobrar) {
        cobrar.SeleccionaTipoPorLetra(QStringLiteral("F"));
        eligeAna();
        cobrar.CmdClientes->click();
        cobrar.PulsaBillete(1);  // 200
    });
    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    const QByteArray bytes = impreso();
    EXPECT_TRUE(bytes.contains("Ana Cliente"));
    EXPECT_TRUE(bytes.contains("12345678Z"));
    EXPECT_TRUE(bytes.contains("Dto 10% "));
    EXPECT_TRUE(bytes.contains(FormateaDosDecimales(rs.number(QStringLiteral("Importe"))).toLatin1()));
    EXPECT_TRUE(test::matchesGolden(bytes, QStringLiteral("cobro_factura/puerto.prn")));
}

TEST_P(CobroClientesScreen, PointsAreStoredWithTheSaleOnly)
{
    clienteAna();
    t->state<AjustesCaja>().TarjetaPuntos = true;
    dosLineas();
    auto &venta = t->state<EstadoVenta>();
    const auto &lineas = venta.LineasTicket;
    for (const qsizetype i : {1, 2})
        venta.CambiaLinea(i, [](LineaTicket &l) { l.Puntos = 1; });
    const qint32 puntos = CalculaPuntosLineas(lineas);
    ASSERT_GT(puntos, 0);
    // Leaving the screen after choosing the customer books nothing.
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        eligeAna();
        cobrar.CmdClientes->click();
        EXPECT_TRUE(cobrar.ClienteConTarjeta());
        EXPECT_TRUE(cobrar.LblClientes->text().endsWith(QStringLiteral("Puntos Existentes: 5")));
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    EXPECT_EQ(documentos().recordCount(), 0);
    // The customer stays on the table the key recorded her on; no points.
    EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QStringLiteral("C1"));
    EXPECT_TRUE(conexion().query(QStringLiteral("SELECT id FROM MovPuntos")).isEmpty());

    cobraEnPantalla([&](FrmCobrar &cobrar) {
        eligeAna();
        cobrar.CmdClientes->click();
    });
    ASSERT_EQ(documentos().recordCount(), 1);
    EXPECT_DOUBLE_EQ(conexion().query(QStringLiteral("SELECT Puntos FROM Clientes WHERE CodInterno = 'C1'")).number(QStringLiteral("Puntos")),
                     5 + puntos);
    const db::Recordset mov = conexion().query(QStringLiteral("SELECT DNI, movpuntos, Tarjeta, Observaciones FROM MovPuntos"));
    ASSERT_EQ(mov.recordCount(), 1);
    EXPECT_EQ(mov.text(QStringLiteral("DNI")), QStringLiteral("C1"));
    EXPECT_EQ(mov.text(QStringLiteral("movpuntos")), QString::number(puntos));
    EXPECT_EQ(mov.text(QStringLiteral("Tarjeta")), QStringLiteral("T1"));
    EXPECT_EQ(mov.text(QStringLiteral("Observaciones")), QStringLiteral("Incrementa puntos desde Ventas"));
}

TEST_P(CobroClientesScreen, LeavingThePickerCanTakeTheCustomerOff)
{
    clienteAna();
    dosLineas();
    const double total = totalMostrado();
    cobraEnPantalla([&](FrmCobrar &cobrar) {
        eligeAna();
        cobrar.CmdClientes->click();
        ASSERT_FALSE(cobrar.LblClientes->text().isEmpty());
        t.dialogs().expect(QStringLiteral("FrmClientes2"), [](QDialog &p) { static_cast<FrmClientes2 &>(p).cmdSalir->click(); });
        t.dialogs().expect(QStringLiteral("FrmMensaje"), DialogsCierreVenta::clickButton(QStringLiteral("Command1")));
        cobrar.CmdClientes->click();
        EXPECT_TRUE(cobrar.LblClientes->text().isEmpty());
        EXPECT_EQ(cobrar.Label1->caption(), FormateaDosDecimales(total));
    });
    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Cliente")), QStringLiteral("0"));
    EXPECT_NEAR(rs.number(QStringLiteral("Importe")), total, 0.001);
}

// The customer key records its customer and her discount on the open
// table, and leaving the payment keeps her on the sale; the picker left and
// the assignment taken off clears both.
TEST_P(CobroClientesScreen, TheCustomerKeyRecordsTheCustomerOnTheTableAndLeavingKeepsHer)
{
    clienteAna();
    dosLineas();
    const auto filaMesa = [&] {
        const db::Recordset rs =
            conexion().query(QStringLiteral("SELECT Cliente, Descuento FROM DefMesas WHERE nMesa = ?"), {mesa});
        return rs.text(QStringLiteral("Cliente")) + u' ' + QString::number(rs.number(QStringLiteral("Descuento")));
    };
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        eligeAna();
        cobrar.CmdClientes->click();
        EXPECT_EQ(filaMesa(), QStringLiteral("C1 10"));
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(documentos().recordCount(), 0);
    EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QStringLiteral("C1"));
    EXPECT_EQ(filaMesa(), QStringLiteral("C1 10"));

    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        t.dialogs().expect(QStringLiteral("FrmClientes2"), [](QDialog &p) { static_cast<FrmClientes2 &>(p).cmdSalir->click(); });
        t.dialogs().expect(QStringLiteral("FrmMensaje"), DialogsCierreVenta::clickButton(QStringLiteral("Command1")));
        cobrar.CmdClientes->click();
        EXPECT_EQ(filaMesa(), QStringLiteral("0 0"));
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    const QString cliente = t->state<EstadoVenta>().ClienteActual;
    EXPECT_TRUE(cliente.isEmpty() || cliente == u"0") << cliente.toStdString();
    EXPECT_EQ(filaMesa(), QStringLiteral("0 0"));
}

// A customer with an offer list, even one naming no offer ("0"), cannot be
// changed again on the same payment screen: the key refuses and offers only
// to take the customer off; answered no, the customer stays.
TEST_P(CobroClientesScreen, ACustomerWithAnOfferListCannotBeChangedAgain)
{
    clienteAna(QStringLiteral("0"));
    t->state<ParametrosPantallaVentas>().UsarOfertas = true;
    dosLineas();
    cobraEnPantalla([&](FrmCobrar &cobrar) {
        eligeAna();
        cobrar.CmdClientes->click();
        const QChar cr(13);
        test::RespondeMensaje(t, QStringLiteral("FrmMensaje"),
                              QStringLiteral("No se puede cambiar otra vez de cliente") + cr
                                  + QStringLiteral("el cliente ya tiene asociada una oferta") + cr
                                  + QStringLiteral("para realizar el cambio, salga de cobrar y vuelva entrar"));
        test::RespondeMensaje(t, QStringLiteral("FrmMensaje"), QStringLiteral("¿Desea borrar la asignación  del cliente?"), false);
        cobrar.CmdClientes->click();
        EXPECT_TRUE(cobrar.LblClientes->text().contains(QStringLiteral("Nombre: Ana Cliente")));
    });
    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Cliente")), QStringLiteral("C1"));
}

// Answered yes, the removal takes the customer off the sale and leaves the
// payment unsettled, also when the customer came with the sale.
TEST_P(CobroClientesScreen, TakingOffACustomerWithAnOfferListLeavesTheSaleWithoutHer)
{
    clienteAna(QStringLiteral("0"));
    t->state<ParametrosPantallaVentas>().UsarOfertas = true;
    dosLineas();
    t->state<EstadoVenta>().PonClienteActual(QStringLiteral("C1"));
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        ASSERT_TRUE(cobrar.LblClientes->text().contains(QStringLiteral("Nombre: Ana Cliente")));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), DialogsCierreVenta::clickButton(QStringLiteral("Command1")));
        test::RespondeMensaje(t, QStringLiteral("FrmMensaje"), QStringLiteral("¿Desea borrar la asignación  del cliente?"), true);
        cobrar.CmdClientes->click();
        EXPECT_FALSE(cobrar.isVisible());
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    const QString cliente = t->state<EstadoVenta>().ClienteActual;
    EXPECT_TRUE(cliente.isEmpty() || cliente == u"0") << cliente.toStdString();
    EXPECT_EQ(t->state<EstadoClienteVenta>().CodigoClienteVenta, QStringLiteral("0"));
    EXPECT_EQ(documentos().recordCount(), 0);
}

// Under certified invoicing a customer whose tax id fails is refused with
// the important notice, and the sale goes on without her.
TEST_P(CobroClientesScreen, ACustomerWhoseTaxIdFailsIsRefusedWithTheImportantNotice)
{
    clienteAna();
    conexion().execute(QStringLiteral("UPDATE Clientes SET Dni = '1234' WHERE CodInterno = 'C1'"));
    t->state<EstadoFacturacionCertificada>().FacturacionCertificada = true;
    dosLineas();
    const double total = totalMostrado();
    bool importante = false;
    QString texto;
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        eligeAna();
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
            importante = t->state<EstadoFrmMensaje>().EsImportante;
            texto = t->state<EstadoDialogos>().TextoMensaje;
            m.accept();
        });
        cobrar.CmdClientes->click();
        EXPECT_FALSE(cobrar.LblClientes->text().contains(QStringLiteral("Ana Cliente")));
        EXPECT_EQ(cobrar.Label1->caption(), FormateaDosDecimales(total));
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    t->state<EstadoFacturacionCertificada>().FacturacionCertificada = false;
    EXPECT_TRUE(importante);
    EXPECT_EQ(texto, QStringLiteral("No se puede usar este cliente el CIF/NIF no cumple los requisitos. Modifique el CIF/NIF en la ficha"));
    const QString cliente = t->state<EstadoVenta>().ClienteActual;
    EXPECT_TRUE(cliente.isEmpty() || cliente == u"0") << cliente.toStdString();
    EXPECT_EQ(t->state<EstadoClienteVenta>().CodigoClienteVenta, QStringLiteral("0"));
}

TEST_P(CobroClientesScreen, EnterInTheMethodGridChoosesTheMethod)
{
    dosLineas();
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        const int fila = filaForma(cobrar, u"TAR");
        ASSERT_GT(fila, 1);
        cobrar.FormasCobro->setFocus();
        cobrar.FormasCobro->setCurrentCell(fila, 1);
        EXPECT_EQ(t->state<EstadoCobro>().FormaPagoActual, QStringLiteral("CON"));  // moving alone chooses nothing
        QKeyEvent intro(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(cobrar.FormasCobro, &intro);
        EXPECT_EQ(t->state<EstadoCobro>().FormaPagoActual, QStringLiteral("TAR"));
        // Moving in the type grid chooses the type.
        cobrar.Tipo->setCurrentCell(3, 1);
        EXPECT_EQ(t->state<EstadoVenta>().TipoDocumentoVenta, QStringLiteral("A"));
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
}

TEST_P(CobroClientesScreen, TwoMethodsShareTheAmountAndBookThePoints)
{
    // The card part is recorded by hand: card payments through the terminal are off.
    t->state<EstadoTarjeta>().ConPagoTarjetas = false;
    clienteAna();
    dosLineas();
    auto &venta = t->state<EstadoVenta>();
    const auto &lineas = venta.LineasTicket;
    for (const qsizetype i : {1, 2})
        venta.CambiaLinea(i, [](LineaTicket &l) { l.Puntos = 1; });
    const qint32 puntos = CalculaPuntosLineas(lineas);
    const double total = totalMostrado();
    Centimos cobrado = 0;
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        eligeAna();
        cobrar.CmdClientes->click();
        const double aPagar = DeCentimos(cobrar.sesion().TotalCentimos());
        cobrado = cobrar.sesion().TotalCentimos();
        // Left once: the payment screen stays with its amount.
        t.dialogs().expect(QStringLiteral("Frm2Cobros"), [](QDialog &s) {
            auto &dos = static_cast<Frm2Cobros &>(s);
            // Without points cards there is no card box nor its key.
            EXPECT_FALSE(dos.txtTarjeta->isVisibleTo(&dos));
            EXPECT_FALSE(dos.CmdPuntos->isVisibleTo(&dos));
            dos.cmdSalir->click();
        });
        cobrar.CmdCobro2->click();
        EXPECT_EQ(t->state<EstadoCobro>().FormaPago1Venta, QString());
        t.dialogs().expect(QStringLiteral("Frm2Cobros"), [&](QDialog &s) {
            auto &dos = static_cast<Frm2Cobros &>(s);
            EXPECT_EQ(dos.Label1->caption(), FormateaDosDecimales(aPagar));
            t.dialogs().expect(QStringLiteral("FrmMensaje"), DialogsCierreVenta::clickButton(QStringLiteral("Command1")));
            dos.CmdCobrar->click();  // both on cash: refused
            ASSERT_EQ(dos.result(), 0);
            int tarjeta = -1;
            for (int i = 0; i < dos.sesion().Formas().size(); ++i)
                if (dos.sesion().Formas().at(i).Codigo == u"TAR")
                    tarjeta = i;
            ASSERT_GE(tarjeta, 0);
            // Shown, the screen has no list open.
            QApplication::processEvents();
            EXPECT_FALSE(dos.CmdPago1->view()->isVisible());
            EXPECT_FALSE(dos.CmdPago2->view()->isVisible());
            dos.EligePago2(tarjeta);
            // Amount 1 typed: its method's list opens for the choice.
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
                static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("5"));
                k.accept();
            });
            dos.LblCobradoA->click();
            QApplication::processEvents();
            EXPECT_EQ(dos.LblCobradoB->caption(), FormateaDosDecimales(RedondeaDosDecimales(aPagar - 5)));
            EXPECT_EQ(dos.focusWidget(), dos.CmdPago1);
            EXPECT_TRUE(dos.CmdPago1->view()->isVisible());
            dos.CmdPago1->hidePopup();
            // Amount 2 confirmed as proposed, the amounts add up: the second list opens.
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) { k.accept(); });
            dos.LblCobradoB->click();
            QApplication::processEvents();
            EXPECT_EQ(dos.focusWidget(), dos.CmdPago2);
            EXPECT_TRUE(dos.CmdPago2->view()->isVisible());
            EXPECT_FALSE(dos.CmdPago1->view()->isVisible());
            dos.CmdPago2->hidePopup();
            dos.CmdCobrar->click();
        });
        cobrar.CmdCobro2->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("FormaPago")), QStringLiteral("XXX"));
    EXPECT_EQ(rs.text(QStringLiteral("FormaPago1")), QStringLiteral("CON"));
    EXPECT_EQ(rs.text(QStringLiteral("FormaPago2")), QStringLiteral("TAR"));
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Importe1")), 5);
    EXPECT_NEAR(rs.number(QStringLiteral("Importe2")), total * 0.9 - 5, 0.011);
    // The printed document hands over the whole amount, no change.
    EXPECT_EQ(t->state<DocumentoImpreso>().EntregadoDocumento, cobrado);
    EXPECT_EQ(t->state<DocumentoImpreso>().CambioDocumento, 0);
    EXPECT_NEAR(rs.number(QStringLiteral("Importe")), total * 0.9, 0.011);
    EXPECT_EQ(rs.text(QStringLiteral("Cliente")), QStringLiteral("C1"));
    const db::Recordset mov = conexion().query(QStringLiteral("SELECT movpuntos, Tarjeta FROM MovPuntos"));
    ASSERT_EQ(mov.recordCount(), 1);
    EXPECT_EQ(mov.text(QStringLiteral("movpuntos")), QString::number(puntos));
    // The two-method screen read Ana's card on opening: the points go to the
    // customer of that card, and the movement names no card.
    EXPECT_DOUBLE_EQ(conexion().query(QStringLiteral("SELECT Puntos FROM Clientes WHERE Codigo = 'T1'")).number(QStringLiteral("Puntos")),
                     5 + puntos);
    EXPECT_EQ(mov.text(QStringLiteral("Tarjeta")), QStringLiteral("sintarjeta"));
}

TEST_P(CobroClientesScreen, LeavingThePaymentScreenTakesTheOffersBack)
{
    oferta(QStringLiteral("91"), QStringLiteral("2X1"), false);
    screen->panelArticulos->BtArticulo[0]->click();
    screen->panelArticulos->BtArticulo[0]->click();
    const QList<LineaTicket> antes = t->state<EstadoVenta>().LineasTicket;
    const double unidad = antes.at(1).Punitario;
    Centimos total = 0;
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        EXPECT_NEAR(DeCentimos(cobrar.sesion().TotalCentimos()), unidad, 0.001);
        total = 2 * ACentimos(unidad);
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    const QList<LineaTicket> &despues = t->state<EstadoVenta>().LineasTicket;
    ASSERT_EQ(despues.size(), antes.size());
    for (qsizetype i = 1; i < antes.size(); ++i) {
        EXPECT_DOUBLE_EQ(despues.at(i).Precio, antes.at(i).Precio) << i;
        EXPECT_EQ(despues.at(i).Descripcion, antes.at(i).Descripcion) << i;
        EXPECT_FALSE(despues.at(i).MarcaOferta) << i;
    }
    EXPECT_EQ(documentos().recordCount(), 0);
    EXPECT_EQ(t->state<EstadoCobro>().TotalACobrar, total);
}

TEST_P(CobroClientesScreen, CreditAsksForTheCustomerAndStaysOwed)
{
    clienteAna();
    conexion().execute(QStringLiteral("UPDATE Clientes SET Descuento = 0 WHERE CodInterno = 'C1'"));
    conexion().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES ('CRE', 'CREDITO', 'F', 3)"));
    CargaFormasCobro(t.app());
    dosLineas();
    const double total = totalMostrado();
    cobraEnPantalla([&](FrmCobrar &cobrar) {
        const int fila = filaForma(cobrar, u"CRE");
        ASSERT_GT(fila, 0);
        eligeAna();
        cobrar.SeleccionaFila(fila);
        EXPECT_FALSE(cobrar.LblClientes->text().isEmpty());
    });
    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("FormaPago")), QStringLiteral("CRE"));
    EXPECT_EQ(rs.text(QStringLiteral("Cliente")), QStringLiteral("C1"));
    EXPECT_NEAR(rs.number(QStringLiteral("Devido")), total, 0.001);
}

// Credit with no customer on the screen: the pay key refuses it, its keys
// stay hidden and the screen stays open; nothing is stored.
TEST_P(CobroClientesScreen, CreditWithoutACustomerIsRefusedAndTheScreenStaysOpen)
{
    conexion().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES ('CRE', 'CREDITO', 'F', 3)"));
    CargaFormasCobro(t.app());
    dosLineas();
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        const int fila = filaForma(cobrar, u"CRE");
        ASSERT_GT(fila, 0);
        // The customer picker the method opens is left without one, and
        // the assignment is kept as it is (none).
        t.dialogs().expect(QStringLiteral("FrmClientes2"), [](QDialog &p) { static_cast<FrmClientes2 &>(p).cmdSalir->click(); });
        t.dialogs().expect(QStringLiteral("FrmMensaje"), DialogsCierreVenta::clickButton(QStringLiteral("Command2")));
        cobrar.SeleccionaFila(fila);
        ASSERT_TRUE(cobrar.LblClientes->text().isEmpty());
        ASSERT_TRUE(cobrar.CmdCobrar->isVisibleTo(&cobrar));
        QString aviso;
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
            aviso = t->state<EstadoDialogos>().TextoMensaje;
            m.accept();
        });
        cobrar.CmdCobrar->click();
        EXPECT_EQ(aviso, QStringLiteral("Es necesario el nombre del cliente\ren pagos a credito"));
        EXPECT_FALSE(cobrar.Resultado());
        EXPECT_FALSE(cobrar.CmdCobrar->isVisibleTo(&cobrar));
        EXPECT_FALSE(cobrar.cmdSalir->isVisibleTo(&cobrar));
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(documentos().recordCount(), 0);
}

// A shop closes the sale as an ordered delivery note with its customer by
// the "Pedido" key: asked first, refused without a customer.
TEST_P(CobroClientesScreen, TheOrderKeyClosesAShopSaleAsADeliveryNoteOfItsCustomer)
{
    clienteAna();
    // The order method is listed once an order below 100 gives it a row.
    conexion().execute(QStringLiteral("UPDATE FormasPago SET Orden = 3 WHERE Codigo = 'PED'"));
    CargaFormasCobro(t.app());
    dosLineas();
    const auto pregunta = [this](bool si) {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, si](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Desea cerrar este documento como Albaran pedido?"));
            si ? m.accept() : m.reject();
        });
    };
    // Outside a shop there is no such key.
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        EXPECT_FALSE(cobrar.BtnPedidos->isVisibleTo(&cobrar));
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        EXPECT_TRUE(cobrar.BtnPedidos->isVisibleTo(&cobrar));
        EXPECT_EQ(cobrar.BtnPedidos->caption(), QStringLiteral("Pedido"));
        ASSERT_GT(filaForma(cobrar, u"PED"), 0);
        // No: nothing happens.
        pregunta(false);
        cobrar.BtnPedidos->click();
        // Yes, and the customer picker left without one: refused.
        pregunta(true);
        t.dialogs().expect(QStringLiteral("FrmClientes2"), [](QDialog &p) { static_cast<FrmClientes2 &>(p).cmdSalir->click(); });
        t.dialogs().expect(QStringLiteral("FrmMensaje"), DialogsCierreVenta::clickButton(QStringLiteral("Command1")));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Se tiene que seleccionar un cliente."));
            m.accept();
        });
        cobrar.BtnPedidos->click();
        t.dialogs().verifyAllShown();
        EXPECT_TRUE(documentos().isEmpty());
        // Yes with the customer: a delivery note of the order method.
        pregunta(true);
        eligeAna();
        cobrar.BtnPedidos->click();
        EXPECT_EQ(t->state<EstadoCobro>().FormaPagoActual, QStringLiteral("PED"));
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Tipo")), QStringLiteral("A"));
    EXPECT_EQ(rs.text(QStringLiteral("FormaPago")), QStringLiteral("PED"));
    EXPECT_EQ(rs.text(QStringLiteral("Cliente")), QStringLiteral("C1"));
}

// The program's own order method is ordered 100, so the payment screen
// does not list it; the "Pedido" key still closes an ordered delivery
// note that is no money: no cash method, no collection row for the drawer.
TEST_P(CobroClientesScreen, TheOrderKeyUsesTheUnlistedOrderMethodAndBooksNoMoney)
{
    clienteAna();
    CargaFormasCobro(t.app());
    ASSERT_EQ(conexion().query(QStringLiteral("SELECT Orden FROM FormasPago WHERE Codigo = 'PED'")).number(QStringLiteral("Orden")), 100);
    t->state<ParametrosDocumentos>().AlbaranPagoContado = true;
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    dosLineas();
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        EXPECT_EQ(filaForma(cobrar, u"PED"), 0);
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [](QDialog &m) { m.accept(); });
        eligeAna();
        cobrar.BtnPedidos->click();
        EXPECT_EQ(t->state<EstadoCobro>().FormaPagoActual, QStringLiteral("PED"));
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    db::Recordset rs = documentos();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Tipo")), QStringLiteral("A"));
    EXPECT_EQ(rs.text(QStringLiteral("FormaPago")), QStringLiteral("PED"));
    EXPECT_EQ(rs.text(QStringLiteral("Cliente")), QStringLiteral("C1"));
    EXPECT_TRUE(conexion().query(QStringLiteral("SELECT * FROM Cobros")).isEmpty());
}

// An invoice on a port that prints invoices on the slip printer: one slip
// whatever the invoice copy count, and one drawer opening for the cash.
TEST_P(CobroClientesScreen, ASlipInvoicePrintsOnceAndOpensTheDrawerOnce)
{
    clienteAna();
    const QString cajon = t.folder().file(QStringLiteral("cajon.prn"));
    t.folder().write(QStringLiteral("cajon.prn"), "");
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("LPT3"),
                                     cajon);
    t->state<AjustesDispositivos>().PuertoCajon = QStringLiteral("LPT3");
    t->state<AjustesImpresoras>().FacturasSlip = true;
    t->state<AjustesImpresion>().NFacturasEmitir = 2;
    dosLineas();
    QFile(impresora).resize(0);
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        cobrar.SeleccionaTipoPorLetra(QStringLiteral("F"));
        eligeAna();
        cobrar.CmdCobrar->click();  // no customer yet: the customer key opens instead
        cobrar.PulsaBillete(1);
        cobrar.CmdCobrar->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    ASSERT_EQ(documentos().text(QStringLiteral("Documento")), QStringLiteral("FA0000000000001"));
    const QByteArray slip = impreso();
    EXPECT_EQ(slip.count(escpos::jobStart()), 1) << slip.toStdString();
    QFile f(cajon);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("\x1bp"), 1);
}

// The quick cash and card keys keep the drawer shut while an automatic
// cash machine takes the money, for a delivery note as for a ticket, on a
// port printer or a named one.
TEST_P(CierreVentaScreen, OneTouchKeysOpenNoDrawerForADeliveryNoteWhileACashMachineIsInUse)
{
    const QString cajon = t.folder().file(QStringLiteral("cajon.prn"));
    t.folder().write(QStringLiteral("cajon.prn"), "");
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("LPT3"),
                                     cajon);
    t->state<AjustesDispositivos>().PuertoCajon = QStringLiteral("LPT3");
    auto &impresion = t->state<AjustesImpresion>();
    impresion.ImprimeTicket = impresion.ImprimeTicketFijo = impresion.ImprimeContado = false;
    t->state<EstadoCajon>().ConCajonAuto = true;
    t->state<EstadoTarjeta>().ConPagoTarjetas = false;
    t->state<EnlaceCajonCobro>().CobraVentaCajon = [](App &, const QString &importe, const QString &, QString &entregado,
                                                      QString &cambio) {
        entregado = importe;
        cambio = QStringLiteral("0");
        return true;
    };
    db::Connection &c = t->state<DataEnvironment>().Connection1().session();
    c.execute(QStringLiteral("UPDATE LugaresServicios SET F12 = 'A'"));
    const struct {
        const char *nombre;
        bool tarjeta;
        const char *impresora;
    } casos[] = {
        {"quick cash, port printer", false, "COM1"},
        {"quick cash, named printer", false, "ALBARANES"},
        {"card, port printer", true, "COM1"},
    };
    int guardados = 0;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        t->state<AjustesImpresoras>().ImpresoraAlbaranes = QString::fromLatin1(caso.impresora);
        QFile(cajon).resize(0);
        dosLineas();
        (caso.tarjeta ? screen->SonicCobroTarjetas : screen->FpContado)->click();
        db::Recordset rs = documentos();
        ASSERT_EQ(rs.recordCount(), ++guardados);
        rs.moveLast();
        EXPECT_TRUE(rs.text(QStringLiteral("Documento")).startsWith(u'A'));
        QFile f(cajon);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().count("\x1bp"), 0);
    }
    t->state<EstadoCajon>().ConCajonAuto = false;
}

// A sale closed on an operator's own table of a shop, or on a hospital
// bed, leaves the till on that table, empty for the next sale, not on the
// default one.
TEST_P(CierreVentaScreen, AShopOrBedSaleStaysOnItsTable)
{
    db::Connection &c = t->state<DataEnvironment>().Connection1().session();
    c.execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Impreso, Norden, "
                             "Operador, Comensales, Foto, Visible) VALUES ('1001', 'SAL', 0, 'Tienda 1001', ?, ?, '0', '0', 0, '1', ?)"),
              {false, false, false});
    auto &pv = t->state<ParametrosPantallaVentas>();
    auto &venta = t->state<EstadoVenta>();
    const struct {
        bool tienda;
        bool hospital;
    } casos[] = {{true, false}, {false, true}};
    int vendidos = 0;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.tienda);
        pv.EsTienda = pv.TiendaOperMesa = caso.tienda;
        pv.EsHospital = caso.hospital;
        cambiomesa(t.app(), QStringLiteral("1001"));
        ASSERT_EQ(venta.MesaActual, QStringLiteral("1001"));
        screen->panelArticulos->BtArticulo[0]->click();
        screen->FpContado->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(documentos().recordCount(), ++vendidos);
        EXPECT_EQ(venta.MesaActual, QStringLiteral("1001"));
        EXPECT_TRUE(DameLineasMesa(t.app(), QStringLiteral("1001")).isEmpty());
        EXPECT_EQ(venta.LineasTicket.size(), 1);
    }
}

// The table label goes back to the counter table after the automatic
// kitchen send; on the orders table in orders mode an order with lines
// stays where it is, unsent.
TEST_P(CierreVentaScreen, TheTableLabelSendsTheDishesAndLeavesButKeepsAnOrderBeingTaken)
{
    const QString cocina = cocinaEnLpt1();
    ASSERT_FALSE(cocina.isEmpty());
    auto &pc = t->state<ParametrosCocina>();
    pc.CocinaAuto = pc.CocinaAutoActual = pc.CocinaAutoBarra = true;
    const QString mostrador = t->state<AjustesCaja>().MesaDefecto;
    const struct {
        const char *nombre;
        const char *mesa;
        bool mesaPedidos;
        bool vuelve;  // back on the counter table, the dish sent
    } casos[] = {
        {"a dining-room table", "5", false, true},
        {"the orders table with an order", "6", true, false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        {
            QFile vacio(cocina);
            ASSERT_TRUE(vacio.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        cambiomesa(t.app(), QString::fromLatin1(caso.mesa));
        ASSERT_NE(t->state<EstadoVenta>().MesaActual, mostrador);
        dosLineas();
        t->state<EstadoVenta>().CambiaLinea(1, [&](LineaTicket &l) { l.Lugarpreparacion = QStringLiteral("COCINA"); });
        t->state<AjustesCaja>().PedidosMesa = caso.mesaPedidos ? QString::fromLatin1(caso.mesa) : QStringLiteral("999");
        pc.ModoPedidos = true;
        bool avisado = false;
        if (caso.vuelve)
            t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
                avisado = true;
                d.accept();
            });
        QTest::mouseClick(screen->lblMesaActual, Qt::LeftButton);
        pc.ModoPedidos = false;
        EXPECT_EQ(t->state<EstadoVenta>().MesaActual, caso.vuelve ? mostrador : QString::fromLatin1(caso.mesa));
        EXPECT_EQ(QFileInfo(cocina).size() > 0, caso.vuelve);
        if (caso.vuelve)
            EXPECT_TRUE(QTest::qWaitFor([&] { return avisado; }, 5000));
        else
            EXPECT_TRUE(HayAlgoNuevoEnLaComanda(t.app()));
        t.dialogs().verifyAllShown();
    }
}

// A delivery note paid with printing switched off on the payment screen:
// nothing prints; the drawer of a whole payment opens also with the cash
// machine on, the drawer of a partial payment only without it.
TEST_P(CierreVentaScreen, AnUnprintedNotesDrawerFollowsTheCashMachineOnAPartialPayment)
{
    t->state<EstadoTarjeta>().ConPagoTarjetas = false;
    const QString cajon = t.folder().file(QStringLiteral("cajon.prn"));
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("LPT3"),
                                     cajon);
    t->state<AjustesDispositivos>().PuertoCajon = QStringLiteral("LPT3");
    const struct {
        bool parcial;
        bool cajonAuto;
        int aperturas;
    } casos[] = {{true, true, 0}, {true, false, 1}, {false, true, 1}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.parcial << caso.cajonAuto);
        t.folder().write(QStringLiteral("cajon.prn"), "");
        QFile(impresora).resize(0);
        t->state<EstadoCajon>().ConCajonAuto = caso.cajonAuto;
        // The rest of a partial payment stays on the table.
        screen->panelArticulos->BtArticulo[0]->click();
        screen->panelArticulos->BtArticulo[1]->click();
        const auto pagaAlbaranSinImprimir = [](QDialog &c) {
            auto &cobrar = static_cast<FrmCobrar &>(c);
            cobrar.SeleccionaTipoPorLetra(QStringLiteral("A"));
            cobrar.CmdImprimir->click();
            const int fila = filaForma(cobrar, u"TAR");
            ASSERT_GT(fila, 0);
            cobrar.SeleccionaFila(fila);
            cobrar.CmdCobrar->click();
        };
        if (caso.parcial) {
            t.dialogs().expect(QStringLiteral("FrmCobroParcial"), [&](QDialog &d) {
                auto &p = static_cast<FrmCobroParcial &>(d);
                p.MarcaLineaParcial(1);
                t.dialogs().expect(QStringLiteral("FrmCobrar"), pagaAlbaranSinImprimir);
                p.Command1->click();
            });
            screen->CmdParcial->click();
        } else {
            t.dialogs().expect(QStringLiteral("FrmCobrar"), pagaAlbaranSinImprimir);
            screen->CmdF12->click();
        }
        t.dialogs().verifyAllShown();
        EXPECT_EQ(documentos().recordCount() > 0 ? documentos().text(QStringLiteral("Tipo")) : QString(), QStringLiteral("A"));
        EXPECT_TRUE(impreso().isEmpty());
        QFile f(cajon);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().count("\x1bp"), caso.aperturas);
        t->state<DataEnvironment>().Connection1().session().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
    }
}

// A printed ticket of a partial payment the card terminal was paid with
// opens no drawer on a page printer; paid in cash, it does. Both print.
TEST_P(CierreVentaScreen, APartialPaymentThroughTheCardTerminalOpensNoDrawer)
{
    auto &st = conTerminalTarjetas();
    t->state<EstadoCajon>().ConCajonAuto = false;
    t->state<AjustesImpresion>().ImprimeTicket = true;
    const QString cajon = t.folder().file(QStringLiteral("cajon.prn"));
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("LPT3"),
                                     cajon);
    t->state<AjustesDispositivos>().PuertoCajon = QStringLiteral("LPT3");
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("HP CAJA");
    const QString pdf = t.folder().file(QStringLiteral("pagina.pdf"));
    auto &sistema = t->state<ImpresorasSistema>();
    sistema.EstaInstalada = [](const QString &nombre) { return nombre == u"HP CAJA"; };
    sistema.Comienza = [&](platform::PageOutput &salida, const QString &) {
        return salida.beginPdf(pdf, QStringLiteral("TICKET"));
    };
    db::Connection &c = t->state<DataEnvironment>().Connection1().session();
    const struct {
        const char16_t *forma;
        int aperturas;
    } casos[] = {{u"TAR", 0}, {u"CON", 1}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(QString::fromUtf16(caso.forma).toStdString());
        t.folder().write(QStringLiteral("cajon.prn"), "");
        QFile::remove(pdf);
        test::PasarelaFalsa aprobada(test::respuestaPasarela('A', "APROBADA"));
        st.DatosPeticionTarjeta[1] = QString::number(aprobada.puerto());
        dosLineas();
        cobraParcial(1, [&](FrmCobrar &cobrar) {
            cobrar.SeleccionaTipoPorLetra(QStringLiteral("T"));
            const int fila = filaForma(cobrar, caso.forma);
            ASSERT_GT(fila, 0);
            cobrar.SeleccionaFila(fila);
            if (caso.aperturas == 0)
                t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
        });
        EXPECT_EQ(aprobada.conexiones(), caso.aperturas == 0 ? 1 : 0);
        db::Recordset rs = documentos();
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.text(QStringLiteral("FormaPago")), QString::fromUtf16(caso.forma));
        EXPECT_GT(QFileInfo(pdf).size(), 0);
        QFile f(cajon);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().count("\x1bp"), caso.aperturas);
        c.execute(QStringLiteral("DELETE FROM VentasSinZeta"));
        c.execute(QStringLiteral("DELETE FROM LineasVentasSinZeta"));
        QString m = mesa;
        c.execute(QStringLiteral("DELETE FROM %1").arg(tablaLineasMesa()));
        RecargaMesa(t.app(), m);
    }
}

// The ticket copy count is the whole sale's: each document of a partial
// payment prints once.
TEST_P(CierreVentaScreen, APartialPaymentsTicketPrintsOnceWhateverTheCopyCount)
{
    t->state<AjustesImpresion>().NTicketEmitir = 2;
    const struct {
        bool parcial;
        qsizetype copias;
    } casos[] = {{true, 1}, {false, 2}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.parcial ? "partial" : "whole");
        QFile(impresora).resize(0);
        screen->panelArticulos->BtArticulo[0]->click();
        screen->panelArticulos->BtArticulo[1]->click();
        const auto paga = [](QDialog &c) { static_cast<FrmCobrar &>(c).CmdCobrar->click(); };
        if (caso.parcial) {
            t.dialogs().expect(QStringLiteral("FrmCobroParcial"), [&](QDialog &d) {
                auto &p = static_cast<FrmCobroParcial &>(d);
                p.MarcaLineaParcial(1);
                t.dialogs().expect(QStringLiteral("FrmCobrar"), paga);
                p.Command1->click();
            });
            screen->CmdParcial->click();
        } else {
            t.dialogs().expect(QStringLiteral("FrmCobrar"), paga);
            screen->CmdF12->click();
        }
        t.dialogs().verifyAllShown();
        EXPECT_EQ(impreso().count(" Ticket:"), caso.copias) << impreso().toStdString();
    }
}

// The discount the options key gives the table stays with a sale closed in
// one touch, by the quick cash key and by the card key alike (the terminal
// charges the amount less it); the next sale starts without it.
TEST_P(CierreVentaScreen, TheOneTouchKeysKeepTheTablesDiscount)
{
    auto &st = t->state<EstadoTarjeta>();
    st.ConPagoTarjetas = true;
    st.EsperaConexionMs = st.EsperaRespuestaMs = 3000;
    st.EsperaTrasRespuestaMs = 0;
    CargaAjustesTarjeta(t.app());
    test::PasarelaFalsa aprobada(test::respuestaPasarela('A', "APROBADA"));
    st.DatosPeticionTarjeta[1] = QString::number(aprobada.puerto());
    const struct {
        const char *forma;
        ui::TouchButton *FrmVentasTactilSuper::*tecla;
    } casos[] = {{"CON", &FrmVentasTactilSuper::FpContado}, {"TAR", &FrmVentasTactilSuper::SonicCobroTarjetas}};
    db::Connection &conexion = t->state<DataEnvironment>().Connection1().session();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.forma);
        const bool tarjeta = QLatin1String(c.forma) == u"TAR";
        conexion.execute(QStringLiteral("DELETE FROM VentasSinZeta"));
        dosLineas();
        const double total = totalMostrado();
        ASSERT_GT(total, 0);
        const Centimos conDescuento = ACentimos(total) - ACentimos(total * 10 / 100);
        // As the options key's "Descuento a aplicar" leaves it.
        conexion.execute(QStringLiteral("UPDATE DefMesas SET Descuento = 10 WHERE nMesa = ?"), {mesa});
        t->state<EstadoVenta>().PonDescuentoActual(10);
        if (tarjeta)
            t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
        (screen.get()->*c.tecla)->click();
        t.dialogs().verifyAllShown();
        db::Recordset rs = documentos();
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.text(QStringLiteral("FormaPago")), QString::fromLatin1(c.forma));
        EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Descuento")), 10);
        EXPECT_EQ(ACentimos(rs.number(QStringLiteral("Importe"))), conDescuento);
        EXPECT_EQ(ACentimos(rs.number(QStringLiteral("ImporteDescuento"))), ACentimos(total) - conDescuento);
        if (tarjeta) {
            EXPECT_EQ(aprobada.recibido().mid(152, 10), QByteArray::number(conDescuento).rightJustified(10, '0'));
        }
        EXPECT_EQ(t->state<EstadoVenta>().DescuentoActual, 0);
    }
}

TPV_ENGINE_TEST_SUITE(CobroParcialClienteScreen);
TPV_ENGINE_TEST_SUITE(CierreVentaScreen);
TPV_ENGINE_TEST_SUITE(CobroClientesScreen);

} // namespace
} // namespace tpv
