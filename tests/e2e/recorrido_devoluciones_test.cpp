// A chapter of the end-to-end walk: sales taken back on the demo bar
// through the options key. ANA sells two tapas and a second round for
// cash; one tapa of the first sale comes back with its money (a refund of
// lines: the credit note names the sale, says it refunds it and adds up
// to the cent), then the second sale is annulled whole (the credit note
// says it annuls a document issued by mistake, every amount turned). The
// sale refunded in part can no longer be annulled whole.
#include "startup/acceso_inicio.h"
#include "startup/dialogo_acceso.h"
#include "caja_demo.h"
#include "recorrido_demo.h"
#include "closing/informe_x.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "customers/frm_clientes2.h"
#include "customers/frm_nuevo_cliente.h"
#include "payment/frm_cobrar.h"
#include "core/documento.h"
#include "core/mensajes.h"
#include "core/sistema.h"
#include "documents/frm_opciones.h"
#include "documents/frm_opciones_anulacion.h"
#include "documents/frm_selecciona_lineas_dar_baja.h"
#include "documents/frm_tipo.h"
#include "documents/frm_ver_documento.h"
#include "sales/frm_ventas_tactil_super.h"
#include "startup/frm_inicio.h"
#include "core/venta_abierta.h"
#include "state/parametros_documentos.h"
#include "support/dialog_script.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QDialog>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

class RecorridoDevoluciones : public test::RecorridoConImpresora
{
protected:
    db::Connection &c() { return base(); }

    // `veces` of the article of typed code `codigo`, then quick cash: the
    // ticket stored.
    QString vende(const QString &codigo, int veces)
    {
        auto &v = ventas();
        for (int i = 0; i < veces; ++i) {
            QTest::keyClicks(v.TxtCodigo, codigo);
            QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
            if (PreguntaParaLlevar(*app))
                dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command2")));
        }
        pulsa(v.FpContado);
        const db::Recordset rs = c().query(QStringLiteral("SELECT Documento FROM VentasSinZeta ORDER BY Documento DESC"));
        return rs.isEmpty() ? QString() : rs.text(QStringLiteral("Documento"));
    }

    // The options key's annul key, the kind chosen (lines or whole) and
    // the document's number typed, its kind chosen by its key (a ticket
    // unless told).
    void anula(const QString &ticket, bool lineas, ui::TouchButton *FrmTipo::*clase = &FrmTipo::CmdTicket)
    {
        espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).CmdAbono); });
        espera(QStringLiteral("FrmOpcionesAnulacion"), [lineas](QDialog &d) {
            auto &o = static_cast<FrmOpcionesAnulacion &>(d);
            QTest::mouseClick(lineas ? o.Command2 : o.Command1, Qt::LeftButton);
        });
        espera(QStringLiteral("FrmTipo"), [&, clase](QDialog &d) { pulsa(static_cast<FrmTipo &>(d).*clase); });
        espera(QStringLiteral("FrmCambiaCantidad2"), [ticket](QDialog &d) {
            auto &teclado = static_cast<FrmCambiaCantidad &>(d);
            teclado.txtCantidad->setText(QString::number(ticket.mid(2).toLongLong()));
            teclado.accept();
        });
    }

    // The credit note of `original`, as stored.
    std::optional<Documento> abono(const QString &original)
    {
        const db::Recordset rs = c().query(
            QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = ? ORDER BY Documento DESC"), {original});
        if (rs.isEmpty())
            return std::nullopt;
        return LeeDocumento(*app, rs.text(QStringLiteral("Documento")));
    }

    // The header total of `codigo`, its lines' sum and its payments' sum, in cents.
    struct Cuentas {
        Centimos cabecera = 0, lineas = 0, pagos = 0;
    };
    Cuentas cuentas(const QString &codigo)
    {
        Cuentas r;
        r.cabecera = ACentimos(c().query(QStringLiteral("SELECT Importe FROM VentasSinZeta WHERE Documento = ?"), {codigo})
                                   .number(QStringLiteral("Importe")));
        db::Recordset l = c().query(QStringLiteral("SELECT Numerico FROM LineasVentasSinZeta WHERE Documento = ?"), {codigo});
        for (l.moveFirst(); !l.eof(); l.moveNext())
            r.lineas += ACentimos(l.number(QStringLiteral("Numerico")));
        if (const auto d = LeeDocumento(*app, codigo))
            for (const PagoDocumento &p : d->pagos)
                r.pagos += p.importe;
        return r;
    }
};

// On the desktop file and on the server.
using RecorridoDevolucionesEnMotores = test::EnCadaMotor<RecorridoDevoluciones>;

TEST_P(RecorridoDevolucionesEnMotores, ARefundOfALineAndAWholeAnnulmentSayWhatTheyAreAndAddUp)
{
    QString primera, segunda;
    const std::vector<Paso> pasos = {
        {"la entrada de ANA con su código",
         [&] {
             entra();
             EXPECT_EQ(app->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("1"));
             app->state<ParametrosDocumentos>().AnulacionOpciones = true;
         }},
        {"dos tapas y otra ronda cobradas al contado",
         [&] {
             primera = vende(QStringLiteral("0303"), 2);
             ASSERT_FALSE(primera.isEmpty());
             segunda = vende(QStringLiteral("0303"), 1);
             ASSERT_NE(segunda, primera);
         }},
        {"una tapa de la primera devuelta con su dinero",
         [&] {
             const std::optional<Documento> venta = LeeDocumento(*app, primera);
             ASSERT_TRUE(venta.has_value());
             ASSERT_EQ(venta->lineas.size(), 2);
             anula(primera, true);
             // The two equal tapas are one row: one of them is taken back.
             devuelveLinea(0, 1, 1);
             pulsa(ventas().CmdOpciones);
             const std::optional<Documento> d = abono(primera);
             ASSERT_TRUE(d.has_value());
             EXPECT_EQ(d->correccion, TipoRectificacion::Devolucion);
             ASSERT_EQ(d->lineas.size(), 1);
             EXPECT_EQ(d->lineas.first().cantidad, -1);
             // The second tapa back, at what it was charged.
             EXPECT_EQ(d->Totales().total, -venta->lineas.at(1).importe);
             const Cuentas n = cuentas(d->Codigo());
             EXPECT_EQ(n.cabecera, d->Totales().total);
             EXPECT_EQ(n.lineas, n.cabecera);
             EXPECT_EQ(n.pagos, n.cabecera);
         }},
        {"la segunda anulada entera",
         [&] {
             const Cuentas antes = cuentas(segunda);
             anula(segunda, false);
             espera(QStringLiteral("FrmVerDocumento"), [&](QDialog &d) { pulsa(static_cast<FrmVerDocumento &>(d).CmdAceptar); });
             pulsa(ventas().CmdOpciones);
             const std::optional<Documento> d = abono(segunda);
             ASSERT_TRUE(d.has_value());
             // A sale that took place, given back whole: a refund.
             EXPECT_EQ(d->correccion, TipoRectificacion::Devolucion);
             const Cuentas n = cuentas(d->Codigo());
             EXPECT_EQ(n.cabecera, -antes.cabecera);
             EXPECT_EQ(n.lineas, -antes.lineas);
             EXPECT_EQ(n.pagos, -antes.pagos);
             // The original keeps its amount.
             EXPECT_EQ(cuentas(segunda).cabecera, antes.cabecera);
         }},
        {"la primera, devuelta en parte, ya no se anula entera",
         [&] {
             const std::optional<Documento> devuelto = abono(primera);
             ASSERT_TRUE(devuelto.has_value());
             anula(primera, false);
             esperaMensaje(QStringLiteral("El documento ya esta anulado por el documento \r") + devuelto->Codigo());
             pulsa(ventas().CmdOpciones);
             EXPECT_EQ(abono(primera)->Codigo(), devuelto->Codigo());
         }},
    };
    recorre(pasos);
}

// A delivery note paid on the spot (the bar's notes are paid cash,
// ALBARAN_PAGO_CONTADO) is annulled whole from the options key: the
// annulling note names it, its collection is reversed under the annulling
// note, and the till's cash in the X is back to what it was before the
// note was paid.
TEST_P(RecorridoDevolucionesEnMotores, AnAnnulledPaidDeliveryNoteTakesItsMoneyOutOfTheTill)
{
    QString nota;
    Centimos cajaAntes = 0;
    const auto contado = [this] { return CalculaModeloX(*app, app->state<AjustesCaja>().CajaDefecto).TotalesContado; };
    const std::vector<Paso> pasos = {
        {"las notas se cobran al contado desde el siguiente arranque",
         [&] {
             entra();
             for (const char *codigo : {"ALBARAN_PAGO_CONTADO", "ANULACION_OPCIONES"}) {
                 SesionPrincipal(*app).execute(QStringLiteral("DELETE FROM Parametros WHERE Codigo = ?"), {QString::fromLatin1(codigo)});
                 SesionPrincipal(*app).execute(QStringLiteral("INSERT INTO Parametros (Codigo, Valor, Descripcion) VALUES (?, 'S', '')"),
                                               {QString::fromLatin1(codigo)});
             }
             cierra();
             abreCaja();
             impresoraEnCom1();
             entra();
             describeMensajes();
             EXPECT_TRUE(app->state<ParametrosDocumentos>().AlbaranPagoContado);
         }},
        {"un albarán de una tapa a un cliente nuevo, cobrado al contado",
         [&] {
             cajaAntes = contado();
             auto &v = ventas();
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("0303"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             if (PreguntaParaLlevar(*app))
                 dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command2")));
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 const QRect albaran = cobrar.Tipo->visualItemRect(cobrar.Tipo->item(3, 1));
                 QTest::mouseClick(cobrar.Tipo->viewport(), Qt::LeftButton, {}, albaran.center());
                 ASSERT_EQ(app->state<EstadoVenta>().TipoDocumentoVenta, QStringLiteral("A"));
                 const auto &formas = cobrar.sesion().Formas();
                 for (int i = 0; i < formas.size(); ++i)
                     if (formas.at(i).Codigo == u"CON")
                         cobrar.SeleccionaFila(i + 1);
                 dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
                     const QString texto = app->state<EstadoDialogos>().TextoMensaje;
                     EXPECT_TRUE(texto.startsWith(QStringLiteral("Esta apunto de cobrar un albaran como "))) << texto.toStdString();
                     ScriptedDialogs::clickButton(QStringLiteral("Command1"))(m);
                 });
                 // A paid note names its customer: a new one, entered then.
                 dialogos->expect(QStringLiteral("FrmClientes2"), [&](QDialog &c) {
                     dialogos->expect(QStringLiteral("FrmNuevoCliente"), [&](QDialog &n) {
                         auto &ficha = static_cast<FrmNuevoCliente &>(n);
                         QTest::keyClicks(ficha.txtNombre[1], QStringLiteral("Taller Ruiz"));
                         ficha.txtNombre[0]->setText(QStringLiteral("12345678Z"));
                         pulsa(ficha.FpGrabar);
                     });
                     pulsa(static_cast<FrmClientes2 &>(c).CmdNuevo);
                 });
                 pulsa(cobrar.CmdCobrar);
             });
             pulsa(v.CmdF12);
             const db::Recordset rs =
                 c().query(QStringLiteral("SELECT Documento, Importe FROM VentasSinZeta WHERE Tipo = 'A' AND DocumentoAnula = '0'"));
             ASSERT_EQ(rs.recordCount(), 1);
             nota = rs.text(QStringLiteral("Documento"));
             const Centimos importe = ACentimos(rs.number(QStringLiteral("Importe")));
             EXPECT_GT(importe, 0);
             EXPECT_EQ(ACentimos(c().query(QStringLiteral("SELECT SUM(ImporteCobrado) AS s FROM Cobros WHERE NDocumento = ?"), {nota})
                                     .number(QStringLiteral("s"))),
                       importe);
             EXPECT_EQ(contado(), cajaAntes + importe);
         }},
        {"el albarán anulado entero desde las opciones: su cobro sale de la caja",
         [&] {
             anula(nota, false, &FrmTipo::cMDaLBARAN);
             espera(QStringLiteral("FrmVerDocumento"), [&](QDialog &d) { pulsa(static_cast<FrmVerDocumento &>(d).CmdAceptar); });
             pulsa(ventas().CmdOpciones);
             const std::optional<Documento> d = abono(nota);
             ASSERT_TRUE(d.has_value());
             EXPECT_TRUE(d->Codigo().startsWith(u'A')) << d->Codigo().toStdString();
             EXPECT_EQ(d->Totales().total, -cuentas(nota).cabecera);
             EXPECT_EQ(ACentimos(c().query(QStringLiteral("SELECT SUM(ImporteCobrado) AS s FROM Cobros WHERE NDocumento = ?"),
                                           {d->Codigo()})
                                     .number(QStringLiteral("s"))),
                       -cuentas(nota).cabecera);
             EXPECT_EQ(contado(), cajaAntes);
             // Annulled once: a second annulment is refused.
             anula(nota, false, &FrmTipo::cMDaLBARAN);
             esperaMensaje(QStringLiteral("El documento ya esta anulado por el documento \r") + d->Codigo());
             pulsa(ventas().CmdOpciones);
         }},
    };
    recorre(pasos);
}

TPV_ENGINE_TEST_SUITE(RecorridoDevolucionesEnMotores);

} // namespace
} // namespace tpv
