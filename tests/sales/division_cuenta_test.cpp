// A bill split into several documents on both engines: the split key of the
// payment screen, the split screen and the pay key store one numbered
// document per part, in one transaction with the table's closing; every
// document adds up to its part and the parts to the sale, to the cent.
#include "sales/cierre_venta.h"

#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/formato.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "core/totales_documento.h"
#include "customers/frm_clientes2.h"
#include "customers/saldo_tarjeta.h"
#include "orders/cargar_mesa.h"
#include "orders/mesa_abierta.h"
#include "payment/frm_cambio_impresion.h"
#include "payment/frm_cobrar.h"
#include "payment/frm_div_fac.h"
#include "payment/frm_dos_cobros.h"
#include "payment/ajustes_tarjeta.h"
#include "payment/cobro_cajon.h"
#include "payment/control_cajon.h"
#include "payment/pasarela_falsa.h"
#include "platform/device_ports.h"
#include "platform/vb_format.h"
#include "sales/frm_ventas_tactil_super.h"
#include "sales/panel_articulos.h"
#include "startup/formas_pago_iva.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_cliente_venta.h"
#include "state/estado_cajon.h"
#include "state/estado_cobro.h"
#include "state/parametros_documentos.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_cocina.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/estado_tarjeta.h"
#include "core/venta_abierta.h"
#include "espera_aviso.h"
#include "support/caja_certificada.h"
#include "support/responde_mensaje.h"
#include "support/till_test.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QFile>
#include <QLabel>
#include <QTableWidget>

#include <numeric>

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace tpv {
namespace {

using DialogosDivision = platform::ScriptedDialogs;

class CierreVentaScreenDivision : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        loadSaleState();
        impresora = test::ImpresoraTicketEnCom1(t, false);
        ASSERT_FALSE(impresora.isEmpty());
        screen = openSalesScreen();
        mesa = t->state<EstadoVenta>().MesaActual;
    }

    void lineas(int n)
    {
        for (int i = 0; i < n; ++i)
            screen->panelArticulos->BtArticulo[i]->click();
        ASSERT_EQ(t->state<EstadoVenta>().LineasTicket.size(), n + 1);
    }

    db::Connection &sesion() { return t->state<DataEnvironment>().Connection1().session(); }

    // `n` entrance tickets paid with the pay key: n documents adding up to
    // the sale (without VAT in the prices, each with its own VAT on its
    // lines and their bases adding up to the sale's), each printed as one
    // "Entradas" line on the ticket printer.
    void entradasUnaPorDocumento(bool conIva, int n = 3)
    {
        t->state<EstadoTarjeta>().ConPagoTarjetas = false;
        t->state<AjustesImpresion>().ImprimeEntradas = true;
        // A receipt printer known by name ("TICKET" in it), which prints tickets.
        const QString raw = t.folder().file(QStringLiteral("TICKET.prn"));
        t.folder().write(QStringLiteral("TICKET.prn"), "");
        t->state<AjustesImpresoras>().PuertoTicket = raw;
        for (int i = 0; i < n; ++i)
            screen->panelArticulos->BtArticulo[0]->click();
        // The lines are entrance tickets, on the table and in the sale.
        if (EsServidorSql(t.app()))
            sesion().execute(QStringLiteral("UPDATE mesas SET TipoArticulo = 'G' WHERE nmesa = ?"), {mesa});
        else
            sesion().execute(QStringLiteral("UPDATE %1 SET TipoArticulo = 'G'").arg(NombreTablaLineasMesa(mesa)));
        double entradas = 0;
        auto &venta = t->state<EstadoVenta>();
        venta.CambiaLineas([&](LineaTicket &l) {
            l.TipoArticulo = QStringLiteral("G");
            entradas += l.Cantidad;
        });
        ASSERT_EQ(entradas, n);
        const Centimos total = ACentimos(screen->LblTotal->text());
        Centimos neto = 0;
        for (qsizetype i = 1; i < venta.LineasTicket.size(); ++i)
            neto += ACentimos(venta.LineasTicket.at(i).Precio);
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [](QDialog &c) { static_cast<FrmCobrar &>(c).CmdCobrar->click(); });
        screen->CmdF12->click();
        t.dialogs().verifyAllShown();
        if (conIva) {
            const QList<Centimos> importes = importesDocumentos();
            ASSERT_EQ(importes.size(), n);
            EXPECT_EQ(std::accumulate(importes.cbegin(), importes.cend(), Centimos(0)), total);
        } else {
            db::Recordset d = sesion().query(QStringLiteral("SELECT Documento, Importe, Base FROM VentasSinZeta"));
            ASSERT_EQ(d.recordCount(), n);
            Centimos bases = 0, cobrado = 0;
            for (d.moveFirst(); !d.eof(); d.moveNext()) {
                EntradaTotales entrada;
                entrada.ivaIncluido = false;
                db::Recordset l = sesion().query(
                    QStringLiteral("SELECT Numerico, IvaArticulo FROM LineasVentasSinZeta WHERE Documento = ?"),
                    {d.text(QStringLiteral("Documento"))});
                for (l.moveFirst(); !l.eof(); l.moveNext())
                    entrada.lineas << LineaTotales{ACentimos(l.number(QStringLiteral("Numerico"))),
                                                   l.number(QStringLiteral("IvaArticulo"))};
                const TotalesDocumento totales = CalculaTotales(entrada);
                EXPECT_EQ(ACentimos(d.number(QStringLiteral("Importe"))), totales.total);
                bases += totales.base;
                cobrado += totales.total;
            }
            EXPECT_EQ(bases, neto);
            EXPECT_LE(std::abs(cobrado - total), 2);
        }
        db::Recordset rs = sesion().query(QStringLiteral("SELECT CodImpresion, NumImpresion FROM VentasSinZeta"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            EXPECT_EQ(rs.text(QStringLiteral("CodImpresion")), QStringLiteral("Entradas"));
            EXPECT_EQ(rs.text(QStringLiteral("NumImpresion")), QStringLiteral("1"));
        }
        // Each document prints its one line as a ticket.
        QFile f(raw);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray texto = f.readAll();
        EXPECT_EQ(texto.count("V A L I D O"), n);
        EXPECT_GE(texto.count("Entradas"), n);
    }

    // The split key answered with `partes` documents; `edita` works the
    // split screen before its "Cobrar" (or leaves it, returning false);
    // `antes` works the payment screen before the split key.
    // `despues` runs once the split is paid on the payment screen, before
    // the sale is stored.
    void divide(int partes, std::function<bool(FrmDivFac &)> edita = {}, std::function<void(FrmCobrar &)> antes = {},
                std::function<void()> despues = {})
    {
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [this, partes, edita, antes, despues](QDialog &c) {
            auto &cobrar = static_cast<FrmCobrar &>(c);
            if (antes)
                antes(cobrar);
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [partes](QDialog &k) {
                static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QString::number(partes));
                static_cast<FrmCambiaCantidad &>(k).accept();
            });
            t.dialogs().expect(QStringLiteral("FrmDivFac"), [edita](QDialog &d) {
                auto &division = static_cast<FrmDivFac &>(d);
                if (!edita || edita(division))
                    division.fpBtn1->click();
                else
                    division.FpSalir->click();
            });
            cobrar.CmdDivide->click();
            if (cobrar.isVisible())
                cobrar.cmdSalir->click();
            if (despues)
                despues();
        });
        screen->CmdF12->click();
        t.dialogs().verifyAllShown();
    }

    // Each stored document: its amount, which its lines add up to exactly.
    QList<Centimos> importesDocumentos()
    {
        QList<Centimos> importes;
        db::Recordset rs = sesion().query(QStringLiteral("SELECT Documento, Importe FROM VentasSinZeta ORDER BY Documento"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const Centimos importe = ACentimos(rs.number(QStringLiteral("Importe")));
            Centimos lineas = 0;
            db::Recordset l = sesion().query(QStringLiteral("SELECT Numerico FROM LineasVentasSinZeta WHERE Documento = ?"),
                                             {rs.text(QStringLiteral("Documento"))});
            for (l.moveFirst(); !l.eof(); l.moveNext())
                lineas += ACentimos(l.number(QStringLiteral("Numerico")));
            EXPECT_EQ(lineas, importe) << rs.text(QStringLiteral("Documento")).toStdString();
            importes << importe;
        }
        return importes;
    }

    int documentos() { return sesion().query(QStringLiteral("SELECT Documento FROM VentasSinZeta")).recordCount(); }

    QByteArray impreso()
    {
        QFile f(impresora);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // The row of the payment-method picker that holds `codigo`.
    static int filaForma(FrmDevForma &formas, const QString &codigo)
    {
        for (int r = 1; r < formas.FormasCobro->rowCount(); ++r)
            if (formas.FormasCobro->item(r, 0)->text() == codigo)
                return r;
        return -1;
    }

    // The descriptor picker, next shown, answers "Cena grupo" with `cantidad`.
    void eligeModificador(const char *cantidad)
    {
        if (sesion().query(QStringLiteral("SELECT Codigo FROM ModificadoresImpresion")).isEmpty())
            sesion().execute(QStringLiteral("INSERT INTO ModificadoresImpresion (Codigo, Descripcion) VALUES (1, 'Cena grupo')"));
        t.dialogs().expect(QStringLiteral("FrmCambioImpresion"), [this, cantidad](QDialog &m) {
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [cantidad](QDialog &k) {
                static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QString::fromUtf8(cantidad));
                static_cast<FrmCambiaCantidad &>(k).accept();
            });
            static_cast<FrmCambioImpresion &>(m).EligeModificador(1);
        });
    }

    // The day log's lines without the date and time that open each.
    static QStringList textosRegistro(const QString &registro)
    {
        QStringList textos;
        for (const QString &linea : registro.split(u'\n', Qt::SkipEmptyParts))
            textos << linea.mid(20).trimmed();
        return textos;
    }

    std::unique_ptr<FrmVentasTactilSuper> screen;
    QString impresora;
    QString mesa;
};

// Equal shares, the last taking the odd cents; each part one document with
// its own number and method; the documents add up to the sale exactly.
TEST_P(CierreVentaScreenDivision, EachPartIsADocumentAndTheyAddUpToTheSale)
{
    struct Caso {
        int lineas;
        int partes;
    };
    // Card parts are recorded, not charged: the till has no card terminal.
    t->state<EstadoTarjeta>().ConPagoTarjetas = false;
    for (const Caso c : {Caso{3, 2}, Caso{2, 3}}) {
        SCOPED_TRACE(c.partes);
        sesion().execute(QStringLiteral("DELETE FROM LineasVentasSinZeta"));
        sesion().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
        lineas(c.lineas);
        const Centimos total = ACentimos(screen->LblTotal->text());
        ASSERT_GT(total, 0);
        const Centimos unidad = ACentimos(RedondeaDosDecimales(DeCentimos(total) / c.partes));
        divide(c.partes, [this, c, total, unidad](FrmDivFac &d) {
            EXPECT_EQ(d.Traspaso->rowCount(), c.partes + 1);
            EXPECT_EQ(ACentimos(d.Traspaso->item(1, 1)->text()), unidad);
            EXPECT_EQ(ACentimos(d.Traspaso->item(c.partes, 1)->text()), total - unidad * (c.partes - 1));
            // Every part starts from its share in the shortest number form,
            // the initial share beside it.
            for (int fila = 1; fila <= c.partes; ++fila) {
                const Centimos parte = fila == c.partes ? total - unidad * (c.partes - 1) : unidad;
                EXPECT_EQ(d.Traspaso->item(fila, 1)->text(), fmt::formatNumber(DeCentimos(parte), QString())) << fila;
                EXPECT_EQ(d.Traspaso->item(fila, 11)->text(), d.Traspaso->item(fila, 1)->text()) << fila;
            }
            EXPECT_TRUE(d.fpBtn1->isEnabled());
            // The last part pays by card.
            t.dialogs().expect(QStringLiteral("FrmDevForma"), [](QDialog &f) {
                auto &formas = static_cast<FrmDevForma &>(f);
                formas.EligeFila(filaForma(formas, QStringLiteral("TAR")));
            });
            d.PulsaCelda(c.partes, 4);
            EXPECT_EQ(d.Traspaso->item(c.partes, 4)->text(), QStringLiteral("TARJETA"));
            return true;
        });
        const QList<Centimos> importes = importesDocumentos();
        ASSERT_EQ(importes.size(), c.partes);
        EXPECT_EQ(std::accumulate(importes.cbegin(), importes.cend(), Centimos(0)), total);
        EXPECT_EQ(importes.first(), unidad);
        db::Recordset rs = sesion().query(QStringLiteral("SELECT Documento, FormaPago FROM VentasSinZeta ORDER BY Documento"));
        QStringList codigos;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            codigos << rs.text(QStringLiteral("Documento")) + u' ' + rs.text(QStringLiteral("FormaPago"));
        EXPECT_EQ(codigos.first(), QStringLiteral("TA%1 CON").arg(c.partes == 2 ? 1 : 3, 13, 10, QLatin1Char('0')));
        EXPECT_TRUE(codigos.last().endsWith(QStringLiteral(" TAR")));
        // Without a cash machine each cash part keeps what was handed over,
        // its own amount without change; the card part keeps nothing.
        for (qsizetype i = 0; i < codigos.size(); ++i) {
            const QString codigo = codigos.at(i).left(15);
            const db::Recordset cobro = sesion().query(
                QStringLiteral("SELECT cobrado, devolucion, MasDatos FROM ControlTicketsCajonCobrosManuales WHERE doc = ?"),
                {codigo});
            if (codigos.at(i).endsWith(QStringLiteral(" TAR"))) {
                EXPECT_TRUE(cobro.isEmpty()) << codigo.toStdString();
                continue;
            }
            ASSERT_EQ(cobro.recordCount(), 1) << codigo.toStdString();
            EXPECT_EQ(ACentimos(cobro.number(QStringLiteral("cobrado"))), importes.at(i));
            EXPECT_EQ(cobro.number(QStringLiteral("devolucion")), 0);
            EXPECT_EQ(cobro.text(QStringLiteral("MasDatos")), QStringLiteral("Cajon Manual"));
            EXPECT_EQ(DameCobroManualDocumento(t.app(), codigo), FormateaCentimos(importes.at(i)) + QStringLiteral("#0,00"));
        }
        // Each part's lines are logged as a part's; its header's methods and
        // the number of parts before it.
        const QString registro = t.dayLog();
        for (const QString &codigo : codigos) {
            EXPECT_TRUE(registro.contains(QStringLiteral(" Guardando Datos comanda Linea division documento ") + codigo.left(15)))
                << codigo.toStdString();
            EXPECT_TRUE(registro.contains(QStringLiteral("5  ") + codigo.mid(16) + u' ')) << codigo.toStdString();
        }
        EXPECT_EQ(registro.count(QStringLiteral(" Pasamos los datos a doc . Ndividor %1").arg(c.partes)), c.partes);
        // Each part's header between two lines naming it with its method;
        // before its row, the lines of its making and its 29 values in the
        // row's order, the date standing for the year.
        const QStringList textos = textosRegistro(registro);
        for (qsizetype n = 0; n < codigos.size(); ++n) {
            const QString codigo = codigos.at(n).left(15), forma = codigos.at(n).mid(16);
            const QString nombra = QStringLiteral("Guardando Division documento ") + codigo + u' ' + forma;
            const qsizetype i = textos.indexOf(nombra);
            ASSERT_GE(i, 0) << codigo.toStdString();
            ASSERT_LT(i + 5, textos.size());
            EXPECT_TRUE(textos.at(i + 1).startsWith(QStringLiteral("5  ") + forma + u' ')) << textos.at(i + 1).toStdString();
            EXPECT_EQ(textos.at(i + 2), QStringLiteral("Pasamos los datos a doc . Ndividor %1").arg(c.partes));
            const QStringList valores = textos.at(i + 3).split(u' ');
            ASSERT_EQ(valores.size(), 29) << textos.at(i + 3).toStdString();
            EXPECT_EQ(valores.at(0), valores.at(4));
            EXPECT_EQ(valores.at(3), codigo);
            EXPECT_EQ(valores.at(5), forma);
            EXPECT_EQ(valores.at(7), TextoNumero(DeCentimos(importes.at(n))));
            EXPECT_EQ(valores.at(14), QStringLiteral("T"));
            EXPECT_EQ(textos.at(i + 4), nombra);
            EXPECT_EQ(textos.at(i + 5), QStringLiteral("Guardando Datos comanda Linea division documento ") + codigo);
        }
        // The table is emptied and closed once; every document printed.
        EXPECT_TRUE(DameLineasMesa(t.app(), mesa).isEmpty());
        EXPECT_EQ(t->state<EstadoCobro>().DivisorCuenta, 1);
        const QByteArray bytes = impreso();
        for (const QString &codigo : codigos)
            EXPECT_TRUE(bytes.contains(" Ticket:" + QByteArray::number(codigo.mid(2, 13).toLongLong()) + ' '))
                << codigo.toStdString();
    }
}

// A split delivery note where such notes are not booked as paid: a part's
// card method is taken as cash, and the day log says so for that part only.
TEST_P(CierreVentaScreenDivision, ASplitDeliveryNoteNotBookedAsPaidLogsItsMethodTakenAsCash)
{
    t->state<EstadoTarjeta>().ConPagoTarjetas = false;
    t->state<ParametrosDocumentos>().AlbaranPagoContado = false;
    lineas(2);
    divide(
        2,
        [this](FrmDivFac &d) {
            t.dialogs().expect(QStringLiteral("FrmDevForma"), [](QDialog &f) {
                auto &formas = static_cast<FrmDevForma &>(f);
                formas.EligeFila(filaForma(formas, QStringLiteral("TAR")));
            });
            d.PulsaCelda(2, 4);
            return true;
        },
        [](FrmCobrar &cobrar) { cobrar.SeleccionaTipoPorLetra(QStringLiteral("A")); });
    db::Recordset rs = sesion().query(QStringLiteral("SELECT Documento, Tipo FROM VentasSinZeta ORDER BY Documento"));
    QStringList codigos;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        EXPECT_EQ(rs.text(QStringLiteral("Tipo")), QStringLiteral("A"));
        codigos << rs.text(QStringLiteral("Documento"));
    }
    ASSERT_EQ(codigos.size(), 2);
    const QStringList textos = textosRegistro(t.dayLog());
    EXPECT_EQ(textos.count(QStringLiteral("Cambio tipo A y tipodecobroalbaran")), 1);
    const qsizetype tarjeta = textos.indexOf(QStringLiteral("Guardando Division documento ") + codigos.last() + QStringLiteral(" TAR"));
    ASSERT_GE(tarjeta, 0);
    ASSERT_LT(tarjeta + 2, textos.size());
    EXPECT_EQ(textos.at(tarjeta + 1), QStringLiteral("Cambio tipo A y tipodecobroalbaran"));
    EXPECT_TRUE(textos.at(tarjeta + 2).startsWith(QStringLiteral("5  CON "))) << textos.at(tarjeta + 2).toStdString();
    const qsizetype efectivo = textos.indexOf(QStringLiteral("Guardando Division documento ") + codigos.first() + QStringLiteral(" CON"));
    ASSERT_GE(efectivo, 0);
    EXPECT_TRUE(textos.value(efectivo + 1).startsWith(QStringLiteral("5  CON "))) << textos.value(efectivo + 1).toStdString();
}

// A split delivery note with a card part: where such notes are paid on the
// spot the part's amount is charged and booked as collected; where they are
// not, nothing is charged or booked. Either way the header keeps the card
// method the part arrived with.
TEST_P(CierreVentaScreenDivision, ASplitDeliveryNotesCardPartIsChargedOnlyWhenPaidOnTheSpot)
{
    auto &st = t->state<EstadoTarjeta>();
    st.ConPagoTarjetas = true;
    st.EsperaConexionMs = st.EsperaRespuestaMs = 3000;
    st.EsperaTrasRespuestaMs = 0;
    CargaAjustesTarjeta(t.app());
    sesion().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre) VALUES ('C9', 'Ana Albaran')"));
    for (const bool pagoContado : {false, true}) {
        SCOPED_TRACE(pagoContado ? "paid on the spot" : "not paid on the spot");
        t->state<ParametrosDocumentos>().AlbaranPagoContado = pagoContado;
        test::PasarelaFalsa aprobada(test::respuestaPasarela('A', "APROBADA"));
        st.DatosPeticionTarjeta[1] = QString::number(aprobada.puerto());
        lineas(2);
        t->state<EstadoVenta>().PonCliente(QStringLiteral("C9"), QStringLiteral("0"), 0);
        divide(
            2,
            [this, pagoContado](FrmDivFac &d) {
                t.dialogs().expect(QStringLiteral("FrmDevForma"), [](QDialog &f) {
                    auto &formas = static_cast<FrmDevForma &>(f);
                    formas.EligeFila(filaForma(formas, QStringLiteral("TAR")));
                });
                d.PulsaCelda(2, 4);
                // The note paid on the spot is confirmed, then charged.
                if (pagoContado) {
                    t.dialogs().expect(QStringLiteral("FrmMensaje"), DialogosDivision::clickButton(QStringLiteral("Command1")));
                    t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
                }
                return true;
            },
            [](FrmCobrar &cobrar) { cobrar.SeleccionaTipoPorLetra(QStringLiteral("A")); });
        const QList<Centimos> importes = importesDocumentos();
        ASSERT_EQ(importes.size(), 2);
        EXPECT_EQ(aprobada.conexiones(), pagoContado ? 1 : 0);
        db::Recordset rs = sesion().query(QStringLiteral("SELECT Documento, Tipo, FormaPago FROM VentasSinZeta ORDER BY Documento"));
        rs.moveLast();
        EXPECT_EQ(rs.text(QStringLiteral("Tipo")), QStringLiteral("A"));
        EXPECT_EQ(rs.text(QStringLiteral("FormaPago")), QStringLiteral("TAR"));
        const db::Recordset cobros = sesion().query(
            QStringLiteral("SELECT ImporteCobrado FROM Cobros WHERE NDocumento = ? AND FormaCobro = 'TAR'"),
            {rs.text(QStringLiteral("Documento"))});
        ASSERT_EQ(cobros.recordCount(), pagoContado ? 1 : 0);
        if (pagoContado) {
            EXPECT_EQ(ACentimos(cobros.number(QStringLiteral("ImporteCobrado"))), importes.at(1));
        }
        sesion().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
        sesion().execute(QStringLiteral("DELETE FROM LineasVentasSinZeta"));
        sesion().execute(QStringLiteral("DELETE FROM Cobros"));
    }
}

// The parts of a split bill store no amount in words and are asked no
// postcode, and their lines keep their descriptions as the sale holds
// them, the count of dishes already sent included.
TEST_P(CierreVentaScreenDivision, ASplitBillsPartsStoreNoAmountInWordsNorPostcode)
{
    t->state<EstadoTarjeta>().ConPagoTarjetas = false;
    t->state<ParametrosMoneda>().TipoMoneda = QStringLiteral("SOL");
    t->state<ParametrosCocina>().CodigoPostalPedir = true;
    t->state<ParametrosPantallaVentas>().UsarOfertas = true;
    lineas(2);
    t->state<EstadoVenta>().CambiaLineas([](LineaTicket &l) { l.Descripcion = QStringLiteral("{2} ") + l.Descripcion; });
    divide(2);
    ASSERT_EQ(documentos(), 2);
    EXPECT_EQ(sesion().query(QStringLiteral("SELECT * FROM importetexto")).recordCount(), 0);
    db::Recordset l = sesion().query(QStringLiteral("SELECT Descripcion FROM LineasVentasSinZeta"));
    ASSERT_GT(l.recordCount(), 0);
    for (l.moveFirst(); !l.eof(); l.moveNext()) {
        EXPECT_TRUE(l.text(QStringLiteral("Descripcion")).startsWith(QStringLiteral("{2} ")))
            << l.text(QStringLiteral("Descripcion")).toStdString();
    }
}

// The split screen: an edited part moves the rest onto the last one, which
// is offered the remainder; "Cobrar" only while the parts add up; a credit
// part needs its customer; leaving the screen pays as one document.
TEST_P(CierreVentaScreenDivision, TheSplitScreenKeepsThePartsAddingUp)
{
    lineas(2);
    const Centimos total = ACentimos(screen->LblTotal->text());
    divide(3, [this, total](FrmDivFac &d) {
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
            static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("0,50"));
            static_cast<FrmCambiaCantidad &>(k).accept();
        });
        d.PulsaCelda(1, 1);
        // The typed amount keeps its two decimals; the last part is emptied.
        EXPECT_EQ(d.Traspaso->item(1, 1)->text(), QStringLiteral("0,50"));
        EXPECT_EQ(d.Traspaso->item(3, 1)->text(), QStringLiteral("0"));
        EXPECT_FALSE(d.fpBtn1->isEnabled());
        const Centimos resto = total - 50 - ACentimos(d.Traspaso->item(2, 1)->text());
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [this, resto](QDialog &k) {
            EXPECT_EQ(static_cast<FrmCambiaCantidad &>(k).Titulo(), QStringLiteral("Imp. Cobrar Resto ") + FormateaCentimos(resto));
            static_cast<FrmCambiaCantidad &>(k).accept();
        });
        d.PulsaCelda(3, 1);
        EXPECT_TRUE(d.fpBtn1->isEnabled());
        EXPECT_EQ(d.Label3->text(), QStringLiteral("0,00"));
        // Credit with no customer stays on the screen.
        t.dialogs().expect(QStringLiteral("FrmDevForma"), [](QDialog &f) {
            auto &formas = static_cast<FrmDevForma &>(f);
            for (int r = 1; r < formas.FormasCobro->rowCount(); ++r)
                EXPECT_NE(formas.FormasCobro->item(r, 0)->text(), QStringLiteral("COS"));
            formas.Command1->click();
        });
        d.PulsaCelda(2, 4);
        EXPECT_EQ(d.Traspaso->item(2, 7)->text(), QStringLiteral("CON"));
        // The card terminal pays a part as it pays a whole bill.
        t->state<EstadoTarjeta>().ConPagoTarjetas = true;
        t.dialogs().expect(QStringLiteral("FrmDevForma"), [](QDialog &f) {
            auto &formas = static_cast<FrmDevForma &>(f);
            formas.EligeFila(filaForma(formas, QStringLiteral("TAR")));
        });
        d.PulsaCelda(2, 4);
        EXPECT_EQ(d.Traspaso->item(2, 7)->text(), QStringLiteral("TAR"));
        t->state<EstadoTarjeta>().ConPagoTarjetas = false;
        d.Traspaso->item(2, 7)->setText(QStringLiteral("CRE"));
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Faltan meter datos de clientes"));
            m.accept();
        });
        d.fpBtn1->click();
        EXPECT_TRUE(d.isVisible());
        d.Traspaso->item(2, 7)->setText(QStringLiteral("CON"));
        return true;
    });
    const QList<Centimos> importes = importesDocumentos();
    ASSERT_EQ(importes.size(), 3);
    EXPECT_EQ(importes.at(0), 50);
    EXPECT_EQ(std::accumulate(importes.cbegin(), importes.cend(), Centimos(0)), total);
}

// A part paid through the card terminal is charged its own amount before
// anything is stored: approved, its document records the charge; refused,
// nothing is stored and the table stays as it was.
TEST_P(CierreVentaScreenDivision, APartIsChargedThroughTheCardTerminal)
{
    auto &st = t->state<EstadoTarjeta>();
    st.ConPagoTarjetas = true;
    st.EsperaConexionMs = st.EsperaRespuestaMs = 3000;
    st.EsperaTrasRespuestaMs = 0;
    CargaAjustesTarjeta(t.app());
    lineas(2);
    const Centimos total = ACentimos(screen->LblTotal->text());
    const auto tarjetas = [&] { return sesion().query(QStringLiteral("SELECT doc FROM TARJETA_VENTAS")); };
    const auto pagaSegundaConTarjeta = [&](test::PasarelaFalsa &pasarela, bool rechazada) {
        st.DatosPeticionTarjeta[1] = QString::number(pasarela.puerto());
        divide(2, [this, rechazada](FrmDivFac &d) {
            t.dialogs().expect(QStringLiteral("FrmDevForma"), [](QDialog &f) {
                auto &formas = static_cast<FrmDevForma &>(f);
                formas.EligeFila(filaForma(formas, QStringLiteral("TAR")));
            });
            d.PulsaCelda(2, 4);
            // Once the split screen is accepted: the terminal's screen, and
            // the refusal told.
            t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
            if (rechazada) {
                test::AceptaFalloImpresion(t);
                t.dialogs().expect(QStringLiteral("FrmMensaje"), DialogosDivision::clickButton(QStringLiteral("Command1")));
            }
            return true;
        });
    };
    {
        test::PasarelaFalsa denegada(test::respuestaPasarela('D', "DENEGADA"));
        pagaSegundaConTarjeta(denegada, true);
        EXPECT_EQ(denegada.conexiones(), 1);
        EXPECT_EQ(documentos(), 0);
        EXPECT_EQ(tarjetas().recordCount(), 0);
        EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 2);
    }
    test::PasarelaFalsa aprobada(test::respuestaPasarela('A', "APROBADA"));
    pagaSegundaConTarjeta(aprobada, false);
    const QList<Centimos> importes = importesDocumentos();
    ASSERT_EQ(importes.size(), 2);
    EXPECT_EQ(importes.at(0) + importes.at(1), total);
    // One charge, of the second part's amount, recorded with its document.
    EXPECT_EQ(aprobada.conexiones(), 1);
    EXPECT_EQ(aprobada.recibido().mid(152, 10), QByteArray::number(importes.at(1)).rightJustified(10, '0'));
    db::Recordset rs = sesion().query(QStringLiteral("SELECT Documento, FormaPago FROM VentasSinZeta ORDER BY Documento"));
    rs.moveLast();
    EXPECT_EQ(rs.text(QStringLiteral("FormaPago")), QStringLiteral("TAR"));
    const db::Recordset cargo = tarjetas();
    ASSERT_EQ(cargo.recordCount(), 1);
    EXPECT_EQ(cargo.text(QStringLiteral("doc")), rs.text(QStringLiteral("Documento")));
    EXPECT_TRUE(DameLineasMesa(t.app(), mesa).isEmpty());
}

// A part paid with a prepaid card is held to its customer's balance on the
// split screen and taken off it with the sale, in its transaction, with its
// movement row; a balance another till spent meanwhile refuses the sale
// whole and nothing is taken or stored.
TEST_P(CierreVentaScreenDivision, APartIsPaidFromAPrepaidCardBalance)
{
    sesion().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden, SoloPagos, VisiblesTablets) "
                                    "VALUES ('TJE', 'TARJETA PREPAGO', 'F', 9, ?, ?)"),
                     {false, true});
    CargaFormasCobro(t.app());
    sesion().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, SaldoActual) VALUES ('P1', 'TP1', 'Pepa Prepago', 1)"));
    const auto saldo = [&] {
        return ACentimos(sesion().query(QStringLiteral("SELECT SaldoActual FROM Clientes WHERE CodInterno = 'P1'"))
                             .number(QStringLiteral("SaldoActual")));
    };
    const auto eligeTarjeta = [this] {
        t.dialogs().expect(QStringLiteral("FrmDevForma"), [](QDialog &f) {
            auto &formas = static_cast<FrmDevForma &>(f);
            formas.EligeFila(filaForma(formas, QStringLiteral("TJE")));
        });
    };
    const auto eligePepa = [this] {
        t.dialogs().expect(QStringLiteral("FrmClientes2"), [](QDialog &d) {
            auto &selector = static_cast<FrmClientes2 &>(d);
            selector.Buscar(QStringLiteral("pepa"));
            ASSERT_EQ(selector.Clientes().size(), 1);
            selector.EligeCliente(0);
        });
    };
    lineas(2);
    const Centimos total = ACentimos(screen->LblTotal->text());
    ASSERT_GT(total, 200);
    divide(2, [&](FrmDivFac &d) {
        // No customer yet: no balance, the method stays.
        eligeTarjeta();
        test::EsperaAviso(t, QStringLiteral("El saldo de la tarjeta es 0 "));
        d.PulsaCelda(1, 4);
        EXPECT_EQ(d.Traspaso->item(1, 7)->text(), QStringLiteral("CON"));
        // Pepa's 1,00 does not cover the share: adapted to it when asked.
        eligePepa();
        d.PulsaCelda(1, 2);
        eligeTarjeta();
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
            EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(
                QStringLiteral("El saldo de la tarjeta es insuficiente para realizar la compra. La Tarjeta dispone de 1")))
                << t->state<EstadoDialogos>().TextoMensaje.toStdString();
            DialogosDivision::clickButton(QStringLiteral("Command1"))(m);
        });
        d.PulsaCelda(1, 4);
        EXPECT_EQ(d.Traspaso->item(1, 7)->text(), QStringLiteral("TJE"));
        // Adapted to the balance, in its shortest number form.
        EXPECT_EQ(d.Traspaso->item(1, 1)->text(), QStringLiteral("1"));
        EXPECT_FALSE(d.fpBtn1->isEnabled());
        // The last part takes the rest.
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) { static_cast<FrmCambiaCantidad &>(k).accept(); });
        d.PulsaCelda(2, 1);
        EXPECT_TRUE(d.fpBtn1->isEnabled());
        return true;
    });
    db::Recordset rs = sesion().query(QStringLiteral("SELECT Importe, FormaPago, Cliente FROM VentasSinZeta ORDER BY Documento"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text(QStringLiteral("FormaPago")), QStringLiteral("TJE"));
    EXPECT_EQ(rs.text(QStringLiteral("Cliente")).trimmed(), QStringLiteral("P1"));
    EXPECT_EQ(ACentimos(rs.number(QStringLiteral("Importe"))), 100);
    EXPECT_EQ(saldo(), 0);
    db::Recordset mov = sesion().query(QStringLiteral("SELECT importe, Descripcion, NombreCliente FROM movimiento WHERE CodigoCliente = 'P1'"));
    ASSERT_EQ(mov.recordCount(), 1);
    EXPECT_EQ(ACentimos(mov.number(QStringLiteral("importe"))), 100);
    EXPECT_EQ(mov.text(QStringLiteral("Descripcion")), QStringLiteral("Pago Div. Factura"));
    EXPECT_EQ(mov.text(QStringLiteral("NombreCliente")), QStringLiteral("Pepa Prepago"));

    // Spent by another till between the split and the store.
    sesion().execute(QStringLiteral("UPDATE Clientes SET SaldoActual = 100 WHERE CodInterno = 'P1'"));
    lineas(2);
    divide(
        2,
        [&](FrmDivFac &d) {
            eligePepa();
            d.PulsaCelda(1, 2);
            eligeTarjeta();
            d.PulsaCelda(1, 4);
            EXPECT_EQ(d.Traspaso->item(1, 7)->text(), QStringLiteral("TJE"));
            return true;
        },
        {},
        [&] {
            ASSERT_EQ(DescuentaSaldoTarjeta(t.app(), QStringLiteral("P1"), 9950).Estado, EstadoSaldo::Hecho);
            test::EsperaAviso(t, QStringLiteral("No dispone de saldo"));
        });
    EXPECT_EQ(documentos(), 2);
    EXPECT_EQ(saldo(), 50);
    EXPECT_EQ(sesion().query(QStringLiteral("SELECT importe FROM movimiento")).recordCount(), 1);
    EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 2);
}

// A payer chosen for a part with a discount of their own: the part's
// document carries that percentage and what it took off before the amount
// the part pays, agreeing with its total by the one calculation; the other
// part, its payer not chosen, carries none.
TEST_P(CierreVentaScreenDivision, APartsChosenCustomerDiscountReachesItsDocument)
{
    sesion().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Descuento) "
                                    "VALUES ('D1', 'TD1', 'Pepa Descuento', 10)"));
    lineas(2);
    const Centimos total = ACentimos(screen->LblTotal->text());
    auto &venta = t->state<EstadoVenta>();
    divide(2, [this, &venta](FrmDivFac &d) {
        t.dialogs().expect(QStringLiteral("FrmClientes2"), [](QDialog &c) {
            auto &selector = static_cast<FrmClientes2 &>(c);
            selector.Buscar(QStringLiteral("pepa"));
            ASSERT_EQ(selector.Clientes().size(), 1);
            selector.EligeCliente(0);
        });
        // Choosing the part's payer leaves the sale's customer alone.
        int cambios = 0;
        const QMetaObject::Connection observa =
            QObject::connect(&venta, &VentaAbierta::cambiada, [&cambios](VentaAbierta::Parte) { ++cambios; });
        d.PulsaCelda(1, 2);
        QObject::disconnect(observa);
        EXPECT_EQ(cambios, 0);
        EXPECT_TRUE(t->state<EstadoClienteVenta>().NombreClienteVenta.isEmpty());
        EXPECT_EQ(d.Traspaso->item(1, 2)->text(), QStringLiteral("Pepa Descuento"));
        EXPECT_EQ(d.Traspaso->item(1, 5)->text(), QStringLiteral("D1"));
        EXPECT_EQ(d.Traspaso->item(1, 12)->text(), QStringLiteral("10"));
        EXPECT_EQ(d.Traspaso->item(1, 13)->text(), QStringLiteral("TD1"));
        return true;
    });
    db::Recordset rs = sesion().query(
        QStringLiteral("SELECT Cliente, Importe, Descuento, ImporteDescuento FROM VentasSinZeta ORDER BY Documento"));
    ASSERT_EQ(rs.recordCount(), 2);
    const Centimos importe = ACentimos(rs.number(QStringLiteral("Importe")));
    const Centimos descuento = ACentimos(rs.number(QStringLiteral("ImporteDescuento")));
    EXPECT_EQ(rs.text(QStringLiteral("Cliente")).trimmed(), QStringLiteral("D1"));
    EXPECT_EQ(rs.number(QStringLiteral("Descuento")), 10);
    EXPECT_GT(descuento, 0);
    EntradaTotales entrada;
    entrada.descuento = 10;
    entrada.lineas << LineaTotales{importe + descuento, 0};
    const TotalesDocumento totales = CalculaTotales(entrada);
    EXPECT_EQ(totales.total, importe);
    EXPECT_EQ(totales.descuento, descuento);
    rs.moveNext();
    EXPECT_EQ(rs.number(QStringLiteral("Descuento")), 0);
    EXPECT_EQ(rs.number(QStringLiteral("ImporteDescuento")), 0);
    EXPECT_EQ(importe + ACentimos(rs.number(QStringLiteral("Importe"))), total);
    // The sale's own discount is the sale's again.
    EXPECT_EQ(t->state<EstadoVenta>().DescuentoActual, 0);
}

TEST_P(CierreVentaScreenDivision, LeavingTheSplitScreenPaysAsOneDocument)
{
    lineas(2);
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [this](QDialog &c) {
        auto &cobrar = static_cast<FrmCobrar &>(c);
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
            static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("2"));
            static_cast<FrmCambiaCantidad &>(k).accept();
        });
        t.dialogs().expect(QStringLiteral("FrmDivFac"), [](QDialog &d) { static_cast<FrmDivFac &>(d).FpSalir->click(); });
        cobrar.CmdDivide->click();
        EXPECT_EQ(cobrar.CmdDivide->caption(), QStringLiteral("1"));
        EXPECT_EQ(t->state<EstadoCobro>().DivisorCuenta, 1);
        // Above 50 documents: refused, one document.
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
            static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("51"));
            static_cast<FrmCambiaCantidad &>(k).accept();
        });
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("No se puede dividir un documento en mas de 50"));
            DialogosDivision::clickButton(QStringLiteral("Command1"))(m);
        });
        t.dialogs().expect(QStringLiteral("FrmDivFac"), [](QDialog &d) {
            EXPECT_EQ(static_cast<FrmDivFac &>(d).Traspaso->rowCount(), 2);
            static_cast<FrmDivFac &>(d).FpSalir->click();
        });
        cobrar.CmdDivide->click();
        ASSERT_TRUE(cobrar.isVisible());
        cobrar.CmdCobrar->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(importesDocumentos().size(), 1);
}

// Entrance tickets printed by the till: one document per ticket, each
// printed as "Entradas", whether the table's prices include VAT or not.
TEST_P(CierreVentaScreenDivision, EntranceTicketsAreOneDocumentEach) { entradasUnaPorDocumento(true); }

TEST_P(CierreVentaScreenDivision, EntranceTicketsWithoutVatInThePricesAreOneDocumentEach)
{
    sesion().execute(QStringLiteral("UPDATE DefMesas SET DesactivaIva = ? WHERE nMesa = ?"), {true, mesa});
    CargarMesa(t.app(), mesa);
    entradasUnaPorDocumento(false);
}

// However many tickets the sale holds, each is a document of its own; the
// printer rests between every fourth.
TEST_P(CierreVentaScreenDivision, ManyEntranceTicketsAreStillOneDocumentEach)
{
    t->state<AjustesImpresion>().PausaImpresion = 1;
    entradasUnaPorDocumento(true, 51);
}

// A part given a print descriptor stores it and prints as that one line;
// the other part keeps its real lines; a cancelled picker changes nothing.
TEST_P(CierreVentaScreenDivision, APartWithAPrintDescriptorPrintsAsOneLine)
{
    lineas(2);
    const QString articulo = t->state<EstadoVenta>().LineasTicket.at(1).Descripcion;
    divide(2, [&](FrmDivFac &d) {
        // No descriptor on the payment screen: quantity and text "0_0".
        EXPECT_EQ(d.Traspaso->item(1, 3)->text(), QStringLiteral("0_0"));
        t.dialogs().expect(QStringLiteral("FrmCambioImpresion"), [](QDialog &m) {
            static_cast<FrmCambioImpresion &>(m).Command1->click();
        });
        d.PulsaCelda(2, 3);
        EXPECT_EQ(d.Traspaso->item(2, 3)->text(), QStringLiteral("0_0"));
        eligeModificador("2");
        d.PulsaCelda(1, 3);
        EXPECT_EQ(d.Traspaso->item(1, 3)->text(), QStringLiteral("2 Cena grupo"));
        EXPECT_EQ(d.Traspaso->item(1, 6)->text(), QStringLiteral("Cena grupo"));
        EXPECT_EQ(d.Traspaso->item(1, 9)->text(), QStringLiteral("2"));
        return true;
    });
    EXPECT_EQ(importesDocumentos().size(), 2);
    db::Recordset partes =
        sesion().query(QStringLiteral("SELECT CodImpresion, NumImpresion FROM VentasSinZeta ORDER BY Documento"));
    ASSERT_EQ(partes.recordCount(), 2);
    EXPECT_EQ(partes.text(QStringLiteral("CodImpresion")), QStringLiteral("Cena grupo"));
    EXPECT_EQ(partes.text(QStringLiteral("NumImpresion")), QStringLiteral("2"));
    partes.moveNext();
    EXPECT_EQ(partes.text(QStringLiteral("CodImpresion")), QStringLiteral("0"));
    const QByteArray texto = impreso();
    EXPECT_EQ(texto.count("Cena grupo"), 1);
    EXPECT_TRUE(texto.contains(articulo.toLatin1())) << articulo.toStdString();
}

// The two-methods screen's "Modifica": the sale is stored with its real
// lines and the descriptor, and prints as that one line.
TEST_P(CierreVentaScreenDivision, TwoMethodsPrintAsOneDescriptorLine)
{
    t->state<EstadoTarjeta>().ConPagoTarjetas = false;
    lineas(2);
    const QString articulo = t->state<EstadoVenta>().LineasTicket.at(1).Descripcion;
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &c) {
        auto &cobrar = static_cast<FrmCobrar &>(c);
        t.dialogs().expect(QStringLiteral("Frm2Cobros"), [&](QDialog &s) {
            auto &dos = static_cast<Frm2Cobros &>(s);
            eligeModificador("3");
            dos.CmdModifica->click();
            for (int i = 0; i < dos.sesion().Formas().size(); ++i)
                if (dos.sesion().Formas().at(i).Codigo == u"TAR")
                    dos.EligePago2(i);
            dos.PonImportePago1(100);
            dos.CmdCobrar->click();
        });
        cobrar.CmdCobro2->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    db::Recordset rs = sesion().query(QStringLiteral("SELECT CodImpresion, NumImpresion, FormaPago FROM VentasSinZeta"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("FormaPago")), QStringLiteral("XXX"));
    EXPECT_EQ(rs.text(QStringLiteral("CodImpresion")), QStringLiteral("Cena grupo"));
    EXPECT_EQ(rs.text(QStringLiteral("NumImpresion")), QStringLiteral("3"));
    EXPECT_EQ(importesDocumentos().size(), 1);
    const QByteArray texto = impreso();
    EXPECT_TRUE(texto.contains("Cena grupo"));
    EXPECT_FALSE(texto.contains(articulo.toLatin1())) << articulo.toStdString();
}

// Prices without VAT: the net lines are shared out in proportion to the
// parts; each document carries its own VAT, worked out on its own lines
// as a single sale's is, and adds up to it; no net cent is lost or made up,
// and each part pays within a cent of its share.
TEST_P(CierreVentaScreenDivision, PricesWithoutVatSplitIntoDocumentsWithTheirOwnVat)
{
    sesion().execute(QStringLiteral("UPDATE DefMesas SET DesactivaIva = ? WHERE nMesa = ?"), {true, mesa});
    CargarMesa(t.app(), mesa);
    lineas(3);
    Centimos netoVenta = 0;
    const auto &ticket = t->state<EstadoVenta>().LineasTicket;
    for (qsizetype i = 1; i < ticket.size(); ++i) {
        ASSERT_GT(ticket.at(i).IvaArticulo, 0);
        netoVenta += ACentimos(ticket.at(i).Precio);
    }
    const Centimos total = ACentimos(screen->LblTotal->text());
    ASSERT_GT(total, netoVenta);
    const int partes = 3;
    const Centimos unidad = ACentimos(RedondeaDosDecimales(DeCentimos(total) / partes));
    divide(partes);

    db::Recordset rs = sesion().query(QStringLiteral("SELECT Documento, Importe, IVA, Base FROM VentasSinZeta ORDER BY Documento"));
    ASSERT_EQ(rs.recordCount(), partes);
    Centimos neto = 0;
    int i = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++i) {
        SCOPED_TRACE(rs.text(QStringLiteral("Documento")).toStdString());
        EntradaTotales entrada;
        entrada.ivaIncluido = false;
        db::Recordset l = sesion().query(QStringLiteral("SELECT Numerico, IvaArticulo FROM LineasVentasSinZeta WHERE Documento = ?"),
                                         {rs.text(QStringLiteral("Documento"))});
        for (l.moveFirst(); !l.eof(); l.moveNext())
            entrada.lineas << LineaTotales{ACentimos(l.number(QStringLiteral("Numerico"))), l.number(QStringLiteral("IvaArticulo"))};
        const TotalesDocumento totales = CalculaTotales(entrada);
        EXPECT_EQ(ACentimos(rs.number(QStringLiteral("Importe"))), totales.total);
        EXPECT_EQ(ACentimos(rs.number(QStringLiteral("IVA"))), totales.cuota);
        EXPECT_EQ(ACentimos(rs.number(QStringLiteral("Base"))), totales.base);
        const Centimos typed = i + 1 < partes ? unidad : total - unidad * (partes - 1);
        EXPECT_LE(std::abs(totales.total - typed), 1);
        neto += totales.base;
    }
    EXPECT_EQ(neto, netoVenta);
    EXPECT_TRUE(DameLineasMesa(t.app(), mesa).isEmpty());
}

// A tip taken from the change before the split key goes with the parts:
// shared equally to the cent, one tips-jar row per part naming its
// document and method.
TEST_P(CierreVentaScreenDivision, ATipChosenBeforeTheSplitIsSharedAmongTheParts)
{
    lineas(2);
    const Centimos total = ACentimos(screen->LblTotal->text());
    divide(2, {}, [&](FrmCobrar &cobrar) {
        cobrar.PonImporteEntregado(total + 201);
        ASSERT_TRUE(cobrar.SonicClickUltra1->isVisibleTo(&cobrar));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿ Desea poner 2,01€ como propina ?"));
            DialogosDivision::clickButton(QStringLiteral("Command1"))(m);
        });
        cobrar.SonicClickUltra1->click();
        EXPECT_EQ(cobrar.Label3->text(), QStringLiteral("0"));
    });
    const QList<Centimos> importes = importesDocumentos();
    ASSERT_EQ(importes.size(), 2);
    EXPECT_EQ(std::accumulate(importes.cbegin(), importes.cend(), Centimos(0)), total);
    db::Recordset partes = sesion().query(QStringLiteral("SELECT Documento FROM VentasSinZeta ORDER BY Documento"));
    db::Recordset bote = sesion().query(QStringLiteral("SELECT Documento, FormaPago, Importe FROM bote ORDER BY Documento"));
    ASSERT_EQ(bote.recordCount(), 2);
    for (const Centimos parte : {101, 100}) {
        EXPECT_EQ(bote.text(QStringLiteral("Documento")), partes.text(QStringLiteral("Documento")));
        EXPECT_EQ(bote.text(QStringLiteral("FormaPago")), QStringLiteral("CON"));
        EXPECT_EQ(ACentimos(bote.number(QStringLiteral("Importe"))), parte);
        bote.moveNext();
        partes.moveNext();
    }
}

// A customer paying the equivalence surcharge: the lines are shared in
// proportion to the parts and each part's surcharge is worked out on its
// own lines, so each document's amount is its lines plus their surcharge,
// within a cent of its share; no line cent is lost or made up.
TEST_P(CierreVentaScreenDivision, EachPartCarriesTheSurchargeOfItsOwnLines)
{
    sesion().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, RecargoEquivalencia) VALUES ('RE1', 'Rita Recargo', ?)"),
                     {true});
    lineas(3);
    t->state<EstadoVenta>().PonClienteActual(QStringLiteral("RE1"));
    const Centimos lineasVenta = ACentimos(screen->LblTotal->text());
    const int partes = 3;
    Centimos total = 0;
    divide(partes, [&](FrmDivFac &d) {
        total = d.ImporteTot;
        return true;
    });
    ASSERT_GT(total, lineasVenta);

    EntradaTotales plantilla;
    db::Recordset tipos = sesion().query(QStringLiteral("SELECT CodigoIva, CodigoRecargo FROM TiposIva ORDER BY CodigoIva"));
    for (tipos.moveFirst(); !tipos.eof(); tipos.moveNext()) {
        plantilla.tipos << tipos.number(QStringLiteral("CodigoIva"));
        plantilla.recargos << tipos.number(QStringLiteral("CodigoRecargo"));
    }
    plantilla.conRecargo = true;
    const Centimos unidad = ACentimos(RedondeaDosDecimales(DeCentimos(total) / partes));
    db::Recordset rs = sesion().query(QStringLiteral("SELECT Documento, Importe, Cliente FROM VentasSinZeta ORDER BY Documento"));
    ASSERT_EQ(rs.recordCount(), partes);
    Centimos suma = 0;
    int i = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++i) {
        SCOPED_TRACE(rs.text(QStringLiteral("Documento")).toStdString());
        EXPECT_EQ(rs.text(QStringLiteral("Cliente")), QStringLiteral("RE1"));
        EntradaTotales entrada = plantilla;
        // Each stored line holds its share of the surcharge.
        db::Recordset l = sesion().query(
            QStringLiteral("SELECT Numerico, IvaArticulo, RecargoImporte FROM LineasVentasSinZeta WHERE Documento = ?"),
            {rs.text(QStringLiteral("Documento"))});
        Centimos recargoLineas = 0, importeLineas = 0;
        for (l.moveFirst(); !l.eof(); l.moveNext()) {
            const Centimos recargo = ACentimos(l.number(QStringLiteral("RecargoImporte")));
            entrada.lineas << LineaTotales{ACentimos(l.number(QStringLiteral("Numerico"))) - recargo,
                                           l.number(QStringLiteral("IvaArticulo"))};
            suma += entrada.lineas.constLast().importe;
            recargoLineas += recargo;
            importeLineas += ACentimos(l.number(QStringLiteral("Numerico")));
        }
        const TotalesDocumento totales = CalculaTotales(entrada);
        EXPECT_GT(totales.recargo, 0);
        EXPECT_EQ(recargoLineas, totales.recargo);
        EXPECT_EQ(importeLineas, totales.total);
        EXPECT_EQ(ACentimos(rs.number(QStringLiteral("Importe"))), totales.total);
        const Centimos typed = i + 1 < partes ? unidad : total - unidad * (partes - 1);
        EXPECT_LE(std::abs(totales.total - typed), 1);
    }
    EXPECT_EQ(suma, lineasVenta);
    EXPECT_TRUE(DameLineasMesa(t.app(), mesa).isEmpty());
}

// A part that cannot be stored rolls every part back: no document, the
// table as it was.
TEST_P(CierreVentaScreenDivision, AFailedSplitLeavesTheTableAsItWas)
{
    lineas(2);
    t->state<AjustesCaja>().SerieTerminal = QStringLiteral("AB");
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [this](QDialog &c) {
        auto &cobrar = static_cast<FrmCobrar &>(c);
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
            static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("2"));
            static_cast<FrmCambiaCantidad &>(k).accept();
        });
        t.dialogs().expect(QStringLiteral("FrmDivFac"), [](QDialog &d) { static_cast<FrmDivFac &>(d).fpBtn1->click(); });
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
            EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("Error al cerrar ventas ")))
                << t->state<EstadoDialogos>().TextoMensaje.toStdString();
            DialogosDivision::clickButton(QStringLiteral("Command1"))(d);
        });
        cobrar.CmdDivide->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(documentos(), 0);
    EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 2);
}

// The second part's header is refused by the database, as a server that
// fails midway would: every part rolls back, the table keeps its lines, and
// the open sale was never made to stand for a part (no change of its
// customer, discount or covers is seen while the parts are stored).
TEST_P(CierreVentaScreenDivision, ASecondPartFailingStoresNothingAndNeverTouchesTheOpenSale)
{
    t->state<EstadoTarjeta>().ConPagoTarjetas = false;
    sesion().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Descuento) "
                                    "VALUES ('D1', 'TD1', 'Pepa Descuento', 10)"));
    if (isServer()) {
        sesion().execute(QStringLiteral(
            "CREATE FUNCTION rechaza_segunda_parte() RETURNS trigger AS $$ BEGIN "
            "IF (SELECT COUNT(*) FROM VentasSinZeta) >= 1 THEN RAISE EXCEPTION 'parte rechazada'; END IF; "
            "RETURN NEW; END $$ LANGUAGE plpgsql"));
        sesion().execute(QStringLiteral("CREATE TRIGGER rechaza_segunda_parte BEFORE INSERT ON VentasSinZeta "
                                        "FOR EACH ROW EXECUTE FUNCTION rechaza_segunda_parte()"));
    } else {
        sesion().execute(QStringLiteral("CREATE TRIGGER rechaza_segunda_parte BEFORE INSERT ON VentasSinZeta "
                                        "WHEN (SELECT COUNT(*) FROM VentasSinZeta) >= 1 "
                                        "BEGIN SELECT RAISE(ABORT, 'parte rechazada'); END"));
    }
    // The server's schema outlives the test.
    const std::unique_ptr<void, std::function<void(void *)>> quita(this, [this](void *) {
        sesion().execute(QStringLiteral("DROP TRIGGER IF EXISTS rechaza_segunda_parte%1")
                             .arg(isServer() ? QStringLiteral(" ON VentasSinZeta") : QString()));
        if (isServer())
            sesion().execute(QStringLiteral("DROP FUNCTION IF EXISTS rechaza_segunda_parte()"));
    });
    lineas(2);
    auto &venta = t->state<EstadoVenta>();
    venta.PonComensalesActual(QStringLiteral("4"));
    const QList<LineaTicket> lineasVenta = venta.LineasTicket;
    QList<VentaAbierta::Parte> cambios;
    QMetaObject::Connection observa;
    divide(
            2,
            [this](FrmDivFac &d) {
                // The second part is Pepa's, with her discount.
                t.dialogs().expect(QStringLiteral("FrmClientes2"), [](QDialog &c) {
                    auto &selector = static_cast<FrmClientes2 &>(c);
                    selector.Buscar(QStringLiteral("pepa"));
                    ASSERT_EQ(selector.Clientes().size(), 1);
                    selector.EligeCliente(0);
                });
                d.PulsaCelda(2, 2);
                return true;
            },
            {},
            [&] {
                observa = QObject::connect(&venta, &VentaAbierta::cambiada,
                                           [&cambios](VentaAbierta::Parte p) { cambios << p; });
                t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                    QObject::disconnect(observa);
                    EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("Error al cerrar ventas ")))
                        << t->state<EstadoDialogos>().TextoMensaje.toStdString();
                    DialogosDivision::clickButton(QStringLiteral("Command1"))(d);
                });
            });
    QObject::disconnect(observa);
    EXPECT_EQ(documentos(), 0);
    EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 2);
    EXPECT_FALSE(cambios.contains(VentaAbierta::Parte::Cliente)) << cambios.size();
    EXPECT_FALSE(cambios.contains(VentaAbierta::Parte::Mesa)) << cambios.size();
    EXPECT_NE(venta.ClienteActual, QStringLiteral("D1"));
    EXPECT_EQ(venta.DescuentoActual, 0);
    EXPECT_EQ(venta.ComensalesActual, QStringLiteral("4"));
    EXPECT_EQ(venta.LineasTicket.size(), lineasVenta.size());
}

// A bill split in three, each part's cash collected by the cash machine,
// one of them perhaps cancelled at the machine: every part the machine
// collected is stored as its own document, with its collection booked
// under its code, and nothing is paid back; the cancelled part's share of
// the lines waits on the table, or parked as "Pago multiple" when the till
// parks what the machine did not collect. No line is lost: what is stored
// and what waits add up to the sale.
TEST_P(CierreVentaScreenDivision, ASplitBillStoresThePartsTheCashMachineCollected)
{
    t->state<EstadoTarjeta>().ConPagoTarjetas = false;
    t->state<EstadoCajon>().ConCajonAuto = true;
    struct Caso {
        const char *nombre;
        int cancelada;  // the part cancelled at the machine, from 0; -1 none
        bool aParking;
    };
    const Caso casos[] = {
        {"todas cobradas", -1, true},
        {"la segunda cancelada", 1, false},
        {"la segunda cancelada, al parking", 1, true},
        {"la primera cancelada", 0, false},
    };
    QStringList pedidos, devueltos;
    int cancelada = -1;
    auto &enlace = t->state<EnlaceCajonCobro>();
    enlace.CobraVentaCajon = [&](App &, const QString &importe, const QString &, QString &entregado, QString &cambio) {
        pedidos << importe;
        entregado = importe;
        cambio = QStringLiteral("0");
        return pedidos.size() - 1 != cancelada;
    };
    enlace.DispensaImporteCajon = [&](App &, const QString &centimos) {
        devueltos << centimos;
        return 1.0;
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        t->state<ParametrosFilasCreadas>().ParkingCajonKo = c.aParking;
        cancelada = c.cancelada;
        pedidos.clear();
        devueltos.clear();
        sesion().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
        sesion().execute(QStringLiteral("DELETE FROM LineasVentasSinZeta"));
        sesion().execute(QStringLiteral("DELETE FROM ControlTicketsCajonCobrosManuales"));
        sesion().execute(QStringLiteral("DELETE FROM Aparcados"));
        lineas(3);
        const Centimos total = ACentimos(screen->LblTotal->text());
        QList<Centimos> partes;
        divide(3, [&](FrmDivFac &d) {
            for (int fila = 1; fila <= 3; ++fila)
                partes << ACentimos(d.Traspaso->item(fila, 1)->text());
            if (c.cancelada < 0)
                return true;
            if (c.aParking)
                t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &m) {
                    EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Aparcando documento cancelado"));
                    m.accept();
                });
            else
                t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
                    EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.contains(QStringLiteral("pendientes en la mesa")))
                        << t->state<EstadoDialogos>().TextoMensaje.toStdString();
                    DialogosDivision::clickButton(QStringLiteral("Command1"))(m);
                });
            return true;
        });
        ASSERT_EQ(partes.size(), 3);
        ASSERT_EQ(std::accumulate(partes.cbegin(), partes.cend(), Centimos(0)), total);
        // Every part went to the machine; nothing came back out of it.
        ASSERT_EQ(pedidos.size(), 3) << pedidos.join(u' ').toStdString();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ACentimos(pedidos.at(i)), partes.at(i)) << i;
        EXPECT_TRUE(devueltos.isEmpty()) << devueltos.join(u' ').toStdString();
        // The collected parts, in part order, each a document of its amount
        // with its collection under its code.
        QList<Centimos> cobradas;
        for (int i = 0; i < 3; ++i)
            if (i != c.cancelada)
                cobradas << partes.at(i);
        EXPECT_EQ(importesDocumentos(), cobradas);
        db::Recordset docs = sesion().query(QStringLiteral("SELECT Documento, Importe FROM VentasSinZeta ORDER BY Documento"));
        for (docs.moveFirst(); !docs.eof(); docs.moveNext()) {
            const QString codigo = docs.text(QStringLiteral("Documento"));
            const db::Recordset cobro = sesion().query(
                QStringLiteral("SELECT cobrado FROM ControlTicketsCajonCobrosManuales WHERE doc = ?"), {codigo});
            ASSERT_EQ(cobro.recordCount(), 1) << codigo.toStdString();
            EXPECT_EQ(ACentimos(cobro.number(QStringLiteral("cobrado"))), ACentimos(docs.number(QStringLiteral("Importe"))));
        }
        EXPECT_EQ(sesion().query(QStringLiteral("SELECT doc FROM ControlTicketsCajonCobrosManuales")).recordCount(),
                  cobradas.size());
        // What the cancelled part owes waits, on the table or parked.
        const auto suma = [](db::Recordset rs) {
            Centimos s = 0;
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                s += ACentimos(rs.number(QStringLiteral("Precio")));
            return s;
        };
        const db::Recordset enMesa = DameLineasMesa(t.app(), mesa);
        const db::Recordset aparcadas = sesion().query(QStringLiteral("SELECT * FROM Aparcados"));
        const Centimos pendiente = c.cancelada < 0 ? 0 : partes.at(c.cancelada);
        if (c.cancelada < 0 || c.aParking) {
            EXPECT_TRUE(enMesa.isEmpty());
        } else {
            EXPECT_TRUE(aparcadas.isEmpty());
            EXPECT_EQ(suma(enMesa), pendiente);
        }
        if (c.cancelada >= 0 && c.aParking) {
            ASSERT_FALSE(aparcadas.isEmpty());
            EXPECT_EQ(aparcadas.text(QStringLiteral("observaciones")), QStringLiteral("Pago multiple"));
            EXPECT_EQ(aparcadas.text(QStringLiteral("NMESA")), mesa);
            EXPECT_EQ(suma(aparcadas), pendiente);
        } else if (c.cancelada < 0) {
            EXPECT_TRUE(aparcadas.isEmpty());
        }
        EXPECT_EQ(std::accumulate(cobradas.cbegin(), cobradas.cend(), Centimos(0)) + pendiente, total);
        if (!enMesa.isEmpty()) {
            VaciaMesa(t.app(), mesa);
            QString m = mesa;
            RecargaMesa(t.app(), m);
        }
    }
}

// Another till pays the same table while this one splits it: the split
// finds the table's lines gone when it stores, stores no part and says so.
TEST_P(CierreVentaScreenDivision, ASplitOfATableAnotherTillPaidMeanwhileStoresNoPart)
{
    t->state<EstadoTarjeta>().ConPagoTarjetas = false;
    lineas(2);
    divide(2, {}, {}, [this] {
        // What the other till's store leaves: its document, the table empty.
        sesion().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Importe, Mesa, Caja) VALUES (?, 1, ?, '2')"),
                         {QStringLiteral("TB0000000000001"), mesa});
        if (isServer())
            sesion().execute(QStringLiteral("DELETE FROM mesas WHERE nmesa = ?"), {mesa});
        else
            sesion().execute(QStringLiteral("DELETE FROM %1").arg(NombreTablaLineasMesa(mesa)));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
            EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.contains(QStringLiteral("otro terminal la ha cobrado")))
                << t->state<EstadoDialogos>().TextoMensaje.toStdString();
            DialogosDivision::clickButton(QStringLiteral("Command1"))(d);
        });
    });
    EXPECT_EQ(documentos(), 1);
    EXPECT_EQ(sesion().query(QStringLiteral("SELECT Documento FROM LineasVentasSinZeta")).recordCount(), 0);
}

// Each part carries a share of every line's quantity: the receipt prints
// it with two decimals, on the full-width and the short port layouts.
TEST_P(CierreVentaScreenDivision, APartsShareOfAQuantityPrintsWithTwoDecimals)
{
    for (const bool corto : {false, true}) {
        SCOPED_TRACE(corto ? "corto" : "ancho");
        sesion().execute(QStringLiteral("DELETE FROM LineasVentasSinZeta"));
        sesion().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
        QFile(impresora).open(QIODevice::WriteOnly | QIODevice::Truncate);
        t->state<AjustesImpresion>().TicketCorto = corto;
        lineas(2);
        divide(3);
        ASSERT_EQ(documentos(), 3);
        const QByteArray texto = impreso();
        db::Recordset rs = sesion().query(QStringLiteral("SELECT Cantidad FROM LineasVentasSinZeta"));
        int partidas = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const double cantidad = rs.number(QStringLiteral("Cantidad"));
            const QByteArray tresDecimales = '\n' + TextoNumero(cantidad).toLatin1() + ' ';
            if (tresDecimales.size() <= 6)
                continue;
            ++partidas;
            EXPECT_TRUE(texto.contains('\n' + TextoNumero(RedondeaDosDecimales(cantidad)).toLatin1() + ' '))
                << cantidad;
            EXPECT_FALSE(texto.contains(tresDecimales)) << cantidad;
        }
        EXPECT_GT(partidas, 0);
    }
}

TPV_ENGINE_TEST_SUITE(CierreVentaScreenDivision);

} // namespace
} // namespace tpv
