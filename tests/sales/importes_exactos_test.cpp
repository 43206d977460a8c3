// Every stored sale is whole and exact, on both engines: the amount charged,
// the header's total, the stored lines, the VAT breakdown, the payments less
// the change and the printed receipt all say the same to the cent. Shown on
// the known cases first, then over many generated sales (random baskets with
// decimal quantities, discounts, offers, two and three VAT rates, prices with
// and without VAT, several payment methods, sales paid two ways, and every
// print route, the drawn page read back from its PDF included, and the
// stored document read back and mailed as a PDF).
#include "rights/operadores_huella.h"
#include "closing/cierre_z.h"
#include "core/articulos.h"
#include "core/data_environment.h"
#include "core/documento.h"
#include "documents/anulacion_documento.h"
#include "documents/frm_selecciona_lineas_dar_baja.h"
#include "core/formato.h"
#include "core/lineas_mesa.h"
#include "core/numero_coma.h"
#include "core/totales_documento.h"
#include "orders/cargar_mesa.h"
#include "payment/frm_cobrar.h"
#include "payment/frm_dos_cobros.h"
#include "platform/device_ports.h"
#include "printing/carga_formatos.h"
#include "printing/fichero_opos.h"
#include "printing/documento_guardado.h"
#include "printing/impresora_pdf.h"
#include "printing/imprimir_documento.h"
#include "sales/cierre_venta.h"
#include "state/estado_frm_modificar_linea.h"
#include "sales/frm_modificar_linea.h"
#include "startup/cargas_pendientes.h"
#include "startup/formas_pago_iva.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_cobro.h"
#include "core/venta_abierta.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/till_test.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <random>

namespace tpv {
namespace {

struct LineaPrueba {
    double cantidad;
    double unitario;
    double iva;
};

// The amounts a stored document and its printed receipt show.
struct Documento {
    QString codigo;
    Centimos importe = 0, base = 0, iva = 0, descuento = 0, importe1 = 0, importe2 = 0;
    QString formaPago;
    QString anula;  // the document it takes back ("0" none)
    Centimos sumaLineas = 0, recargo = 0;  // the lines' amounts and surcharge shares
    QList<LineaTotales> lineas;  // each line's amount without its surcharge share
    QList<double> tiposRecargo;  // parallel to lines
};

struct Impreso {
    Centimos total = -1;
    QList<Centimos> bases, cuotas, recargos;
    Centimos pagado = -1, devolucion = -1;
    QString texto;
};

class ImportesExactos : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        loadStartupState();
        // A method paid outside the till besides cash and card.
        c().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) "
                                   "VALUES ('VAL', 'VALE', 'F', 3)"));
        CargaFormasCobro(t.app());
        CargaTiposIva(t.app());
        // The drawn page takes the invoice layout; the PDF printer keeps it.
        CargaFormatoFactura(t.app());
        InstalaImpresoraPdf(t.app());
        mesa = QStringLiteral("1");
        puerto = t.folder().file(QStringLiteral("com1.prn"));
        crudo = t.folder().file(QStringLiteral("TICKET.prn"));
        vacia(puerto);
        vacia(crudo);
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(platform::kPortsSection),
                                         QStringLiteral("COM1"), puerto);
        t->state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
        auto &imp = t->state<AjustesImpresion>();
        imp.ImprimeTicket = imp.ImprimeTicketFijo = imp.ImprimeContado = true;
        imp.NTicketEmitir = imp.NFacturasEmitir = 1;
        usaPuerto(true);
        auto &venta = t->state<EstadoVenta>();
        venta.PonMesaActual(mesa);
        venta.PonCodigoOperadorActual(QStringLiteral("1"));
        // The operators and their rights, as the start loads them.
        CargaOperadoresPermisos(t.app());
    }

    // The line editor on line `i` of the open table (1 the first), opened
    // as the sales screen opens it on a touched line: key `tecla` pressed,
    // the keypad answering `valor`; then the table loaded again, as the
    // screen does once the editor closes.
    enum Tecla { Precio = 1, Cantidad = 2, Descuento = 10 };
    void editaLinea(int i, Tecla tecla, const QString &valor)
    {
        const LineaTicket l = t->state<EstadoVenta>().LineasTicket.at(i);
        auto &d = t->state<EstadoFrmModificarLinea>();
        d.Codigo = l.Codigo;
        d.CodigoInterno = l.Nlinea;
        d.Producto = l.Descripcion;
        d.Cantidad = TextoNumeroComa(l.Cantidad);
        d.PVP = FormateaDosDecimales(l.Precio);
        d.Punitario = TextoNumeroComa(l.Punitario);
        d.Mesa = mesa;
        d.ElTipoArticulo = l.TipoArticulo;
        t.dialogs().expect(QStringLiteral("FrmModificarLinea"), [tecla](QDialog &f) {
            static_cast<FrmModificarLinea &>(f).botonmodifica[tecla]->click();
        });
        if (tecla == Descuento && l.Descripcion.startsWith(QLatin1String(".DTO."))) {
            // A discounted line: the key takes its discount off again.
            t.dialogs().expect(QStringLiteral("FrmMensaje"),
                               platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
        } else {
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [valor](QDialog &k) {
                static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(valor);
                k.accept();
            });
        }
        {
            FrmModificarLinea editor(t.app());
            t->dialogs().show(editor);
        }
        t.dialogs().verifyAllShown();
        CargarMesa(t.app(), mesa);
    }

    static void vacia(const QString &fichero)
    {
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }

    // The receipt goes to the port printer (COM1), to a printer known by
    // name as raw bytes through the spooler, as a print-job file to the OPOS
    // printer's folder, or drawn as a page into a PDF file.
    enum class Ruta { Puerto, Crudo, Opos, Pdf };
    void usaRuta(Ruta ruta)
    {
        auto &p = t->state<AjustesImpresoras>();
        const QString nombre = ruta == Ruta::Puerto ? QStringLiteral("COM1")
                               : ruta == Ruta::Crudo ? crudo
                               : ruta == Ruta::Opos  ? QStringLiteral("OPOS1")
                                                     : kImpresoraPdf;
        p.PuertoTicket = p.ImpresoraFactura = p.ImpresoraAlbaranes = nombre;
        impresora = ruta == Ruta::Puerto ? puerto : ruta == Ruta::Crudo ? crudo : QString();
        enPdf = ruta == Ruta::Pdf;
        if (ruta == Ruta::Opos) {
            EstableceRutasOpos(t.app());
            ASSERT_TRUE(QDir().mkpath(t->state<RutasOpos>().RutaOposTicket));
        }
    }
    void usaPuerto(bool enPuerto) { usaRuta(enPuerto ? Ruta::Puerto : Ruta::Crudo); }

    // What the printer got since the last reading: the device file, the
    // text of the PDF files drawn (in the order drawn), or the print jobs of
    // the OPOS folder, each line's text after its three layout fields.
    QString leeSalida()
    {
        if (enPdf) {
            QDir carpeta(CarpetaImpresionesPdf(t.app()));
            QString texto;
            for (const QString &nombre : carpeta.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name)) {
                texto += textoPdf(carpeta.filePath(nombre));
                carpeta.remove(nombre);
            }
            return texto;
        }
        if (!impresora.isEmpty()) {
            QFile f(impresora);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            const QString texto = QString::fromLatin1(f.readAll());
            f.close();
            vacia(impresora);
            return texto;
        }
        QDir carpeta(t->state<RutasOpos>().RutaOposTicket);
        QString texto;
        for (const QString &nombre : carpeta.entryList(QDir::Files, QDir::Name)) {
            QFile f(carpeta.filePath(nombre));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            for (const QString &linea : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n")))
                texto += linea.section(u'#', 3) + QStringLiteral("\r\n");
            f.close();
            carpeta.remove(nombre);
        }
        return texto;
    }

    static QString textoPdf(const QString &ruta)
    {
        QProcess pdf;
        pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), ruta, QStringLiteral("-")});
        EXPECT_TRUE(pdf.waitForFinished(30000)) << ruta.toStdString();
        EXPECT_EQ(pdf.exitCode(), 0) << ruta.toStdString();
        return QString::fromUtf8(pdf.readAllStandardOutput());
    }

    // The stored document read back and mailed: its e-mail PDF, drawn from
    // the value the store gives back, read as the drawn page is.
    Impreso leePdfCorreo(const QString &codigo, bool ivaIncluido)
    {
        EXPECT_TRUE(PreparaDocumentoGuardado(t.app(), codigo, ivaIncluido)) << codigo.toStdString();
        const QString ruta = ImprimirFacturaPdf(t.app(), ivaIncluido, false, codigo.left(1));
        EXPECT_FALSE(ruta.isEmpty()) << codigo.toStdString();
        const QString texto = ruta.isEmpty() ? QString() : textoPdf(ruta);
        QFile::remove(ruta);
        return analizaImpreso(texto, true);
    }

    db::Connection &c() { return t->state<DataEnvironment>().Connection1().session(); }

    // The lines on the open table, its discount and VAT switch, loaded as
    // the sales screen loads them.
    void abreMesa(const QList<LineaPrueba> &lineas, double descuento, bool ivaIncluido, bool conCliente = false)
    {
        VaciaMesa(t.app(), mesa);
        c().execute(QStringLiteral("UPDATE DefMesas SET Descuento = ?, DesactivaIva = ?, Cliente = ? WHERE nMesa = ?"),
                    {descuento, ivaIncluido ? 0 : (isServer() ? 1 : -1),
                     conCliente ? QStringLiteral("1001") : QStringLiteral("0"), mesa});
        // An invoice names its customer; the customer's discount is the sale's.
        c().execute(QStringLiteral("UPDATE Clientes SET Descuento = ? WHERE CodInterno = '1001'"), {descuento});
        int n = 0;
        for (const LineaPrueba &l : lineas) {
            LineaMesaNueva x;
            x.Caja = QStringLiteral("1");
            x.NMESA = mesa;
            x.Operador = QStringLiteral("1");
            x.Codigo = QStringLiteral("P%1").arg(++n);
            x.CodigoFamilia = QStringLiteral("01");
            x.Descripcion = QStringLiteral("Prueba %1").arg(n);
            x.TipoArticulo = QStringLiteral("N");
            x.Cantidad = l.cantidad;
            x.Punitario = l.unitario;
            x.Precio = l.cantidad * l.unitario;
            x.IvaArticulo = l.iva;
            InsertaLineaMesa(t.app(), x);
        }
        CargarMesa(t.app(), mesa);
        t->state<EstadoVenta>().PonClienteActual(conCliente ? QStringLiteral("1001") : QStringLiteral("0"));
        ASSERT_EQ(t->state<EstadoVenta>().LineasTicket.size(), lineas.size() + 1);
    }

    // What the pay key charged, through the payment screen: the document
    // type, the method (row of the method grid) and the notes handed.
    struct Pago {
        QString tipo = QStringLiteral("T");
        int forma = 1;
        int billete = -1;  // a note key pressed, -1 exact amount
        // Paid two ways: cash for this share of the amount (0 none), the
        // rest by the method of code `segunda`.
        double parteContado = 0;
        QString segunda{};
    };
    struct Cobrado {
        Centimos total = -1, entregado = -1, cambio = -1;
    };
    Cobrado pagaConPantalla(const Pago &p)
    {
        Cobrado r;
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
            auto &cobrar = static_cast<FrmCobrar &>(d);
            cobrar.SeleccionaTipoPorLetra(p.tipo);
            cobrar.SeleccionaFila(p.forma);
            // Notes until they cover the amount.
            if (p.billete >= 0)
                do
                    cobrar.PulsaBillete(cobrar.sesion().TotalCentimos() > 10000 ? 0 : p.billete);
                while (cobrar.sesion().FaltaDinero());
            r.total = cobrar.sesion().TotalCentimos();
            r.entregado = cobrar.sesion().EntregadoCentimos();
            r.cambio = cobrar.sesion().CambioCentimos();
            if (p.parteContado <= 0) {
                cobrar.CmdCobrar->click();
                return;
            }
            t.dialogs().expect(QStringLiteral("Frm2Cobros"), [&](QDialog &s) {
                auto &dos = static_cast<Frm2Cobros &>(s);
                int segunda = -1;
                for (int i = 0; i < dos.sesion().Formas().size(); ++i)
                    if (dos.sesion().Formas().at(i).Codigo == p.segunda)
                        segunda = i;
                ASSERT_GE(segunda, 0);
                dos.EligePago2(segunda);
                dos.PonImportePago1(std::max<Centimos>(1, Centimos(double(r.total) * p.parteContado)));
                dos.CmdCobrar->click();
            });
            cobrar.CmdCobro2->click();
        });
        const FinCierre fin = CobraMesa(t.app());
        EXPECT_EQ(fin, FinCierre::Cobrada);
        return r;
    }

    Documento ultimoDocumento() { return documento(t->state<EstadoCierreVenta>().CodigoDocumento); }
    Documento documento(const QString &codigo)
    {
        Documento d;
        const db::Recordset cab = c().query(QStringLiteral("SELECT * FROM VentasSinZeta WHERE Documento = ?"), {codigo});
        if (cab.isEmpty())
            return d;
        d.codigo = cab.text(QStringLiteral("Documento"));
        d.importe = ACentimos(cab.number(QStringLiteral("Importe")));
        d.base = ACentimos(cab.number(QStringLiteral("Base")));
        d.iva = ACentimos(cab.number(QStringLiteral("IVA")));
        d.descuento = ACentimos(cab.number(QStringLiteral("ImporteDescuento")));
        d.importe1 = ACentimos(cab.number(QStringLiteral("Importe1")));
        d.importe2 = ACentimos(cab.number(QStringLiteral("Importe2")));
        d.formaPago = cab.text(QStringLiteral("FormaPago"));
        d.anula = cab.text(QStringLiteral("DocumentoAnula"));
        const bool ivaIncluido = d.iva == 0;
        db::Recordset l = c().query(QStringLiteral("SELECT Numerico, IvaArticulo, Recargo, RecargoImporte "
                                                   "FROM LineasVentasSinZeta WHERE Documento = ? ORDER BY Linea"),
                                    {d.codigo});
        for (l.moveFirst(); !l.eof(); l.moveNext()) {
            const double numerico = l.number(QStringLiteral("Numerico"));
            const double recargo = l.number(QStringLiteral("RecargoImporte"));
            // Stored to the cent: nothing below it.
            for (double x : {numerico, recargo}) {
                EXPECT_EQ(double(ACentimos(x)), std::round(x * 100)) << x;
                EXPECT_NEAR(x * 100, std::round(x * 100), 1e-6) << d.codigo.toStdString();
            }
            d.sumaLineas += ACentimos(numerico);
            d.recargo += ACentimos(recargo);
            d.lineas << LineaTotales{ACentimos(numerico) - (ivaIncluido ? ACentimos(recargo) : 0),
                                     l.number(QStringLiteral("IvaArticulo"))};
            d.tiposRecargo << (recargo != 0 ? l.number(QStringLiteral("Recargo")) : 0);
        }
        return d;
    }

    // The amounts of the receipt: the total line, the VAT breakdown lines,
    // paid and change.
    Impreso leeImpreso() { return analizaImpreso(leeSalida(), enPdf); }
    static Impreso analizaImpreso(const QString &texto, bool pdf)
    {
        static const QRegularExpression importe(QStringLiteral("(-?[0-9.]*[0-9],[0-9][0-9])"));
        auto ultimo = [&](const QString &linea) -> Centimos {
            Centimos v = -1;
            auto it = importe.globalMatch(linea);
            while (it.hasNext())
                v = ACentimos(it.next().captured(1));
            return v;
        };
        Impreso r;
        r.texto = texto;
        if (pdf) {
            // The invoice layout's fields: each rate's base ("<base> Base"),
            // its VAT ("<VAT> al <rate>%") and the total ("<total> EUR").
            static const QRegularExpression base(QStringLiteral("(-?[0-9.]*[0-9],[0-9][0-9]) Base"));
            static const QRegularExpression cuota(QStringLiteral("(-?[0-9.]*[0-9],[0-9][0-9]) al +[0-9,]+%"));
            static const QRegularExpression total(QStringLiteral("(-?[0-9.]*[0-9],[0-9][0-9]) EUR"));
            for (auto it = base.globalMatch(texto); it.hasNext();)
                r.bases << ACentimos(it.next().captured(1));
            for (auto it = cuota.globalMatch(texto); it.hasNext();)
                r.cuotas << ACentimos(it.next().captured(1));
            for (auto it = total.globalMatch(texto); it.hasNext();)
                r.total = ACentimos(it.next().captured(1));
            // A ticket comes out as the receipt printer prints it: its
            // lines are read as the raw receipt's.
            if (r.total >= 0)
                return r;
            r.bases.clear();
            r.cuotas.clear();
        }
        // A surcharge section: its heading, then a line per rate ("1,4%  0,02").
        static const QRegularExpression filaRecargo(QStringLiteral("^[0-9,]+% +-?[0-9.]*[0-9],[0-9][0-9]$"));
        bool enRecargos = false;
        for (const QString &linea : texto.split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
            const QString limpia = linea.trimmed();
            if (limpia.startsWith(QLatin1String("Recargo equivalencia"), Qt::CaseInsensitive)) {
                enRecargos = true;
                continue;
            }
            if (enRecargos && filaRecargo.match(limpia).hasMatch()) {
                r.recargos << ultimo(limpia);
                continue;
            }
            enRecargos = false;
            if (limpia.startsWith(QLatin1String("Total"), Qt::CaseInsensitive)
                || (limpia.contains(QLatin1String("Total "), Qt::CaseInsensitive) && !limpia.contains(u'%')))
                r.total = ultimo(limpia);
            else if (limpia.startsWith(QLatin1String("Base")))
                r.bases << ultimo(limpia);
            else if (limpia.startsWith(QLatin1String("IVA ")) && limpia.contains(u'%'))
                r.cuotas << ultimo(limpia);
            else if (limpia.startsWith(QLatin1String("Recargo ")) && limpia.contains(u'%'))
                r.recargos << ultimo(limpia);
            else if (limpia.startsWith(QLatin1String("Pagado")))
                r.pagado = ultimo(limpia);
            else if (limpia.startsWith(QLatin1String("Devoluci")))
                r.devolucion = ultimo(limpia);
        }
        return r;
    }

    // The invariant of one stored document.
    void compruebaDocumento(const Documento &d, Centimos cobrado, bool ivaIncluido, const std::string &que)
    {
        ASSERT_FALSE(d.codigo.isEmpty()) << que;
        EXPECT_EQ(d.importe, cobrado) << que;
        // The lines add up to the header: with VAT in the prices each holds
        // its surcharge share; without, they are the base, the VAT and the
        // surcharge on top.
        if (ivaIncluido) {
            EXPECT_EQ(d.sumaLineas, d.importe) << que;
            EXPECT_EQ(d.iva, 0) << que;
        } else {
            EXPECT_EQ(d.sumaLineas, d.base) << que;
            EXPECT_EQ(d.base + d.iva + d.recargo, d.importe) << que;
        }
        // The breakdown of the stored lines, surcharge at their rates.
        EntradaTotales e;
        e.ivaIncluido = ivaIncluido;
        e.lineas = d.lineas;
        for (qsizetype i = 0; i < d.lineas.size(); ++i)
            if (d.tiposRecargo.at(i) != 0 && !e.tipos.contains(d.lineas.at(i).tipoIva)) {
                e.conRecargo = true;
                e.tipos << d.lineas.at(i).tipoIva;
                e.recargos << d.tiposRecargo.at(i);
            }
        const TotalesDocumento desglose = CalculaTotales(e);
        Centimos bases = 0, cuotas = 0, recargos = 0;
        for (const GrupoTotales &g : desglose.grupos) {
            bases += g.base;
            cuotas += g.cuota;
            recargos += g.cuotaRecargo;
        }
        EXPECT_EQ(bases + cuotas + recargos, d.importe) << que;
        EXPECT_EQ(recargos, d.recargo) << que;
        if (d.formaPago == u"XXX") {
            EXPECT_EQ(d.importe1 + d.importe2, d.importe) << que;
        }
    }

    void compruebaImpreso(const Impreso &p, const Documento &d, const std::string &quien)
    {
        const std::string que = quien + "\n" + p.texto.toStdString();
        EXPECT_EQ(p.total, d.importe) << que;
        if (!p.bases.isEmpty()) {
            Centimos suma = 0;
            for (Centimos b : p.bases)
                suma += b;
            for (Centimos q : p.cuotas)
                suma += q;
            for (Centimos q : p.recargos)
                suma += q;
            EXPECT_EQ(suma, d.importe) << que;
        }
        if (p.pagado >= 0 && p.devolucion >= 0) {
            EXPECT_EQ(p.pagado - p.devolucion, d.importe) << que;
        }
    }

    // The newest document that takes back `original`.
    Documento rectificativo(const QString &original)
    {
        const db::Recordset rs = c().query(
            QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = ? ORDER BY Documento DESC"),
            {original});
        return rs.isEmpty() ? Documento{} : documento(rs.text(QStringLiteral("Documento")));
    }

    // The stored credit note `r` read back as the document value: it names
    // `original` and says what it does to it, its totals by the one totals
    // calculation are its header's, and its payments (no change is given on
    // a refund) add up to its total.
    void compruebaValor(const Documento &r, const Documento &original, TipoRectificacion tipo, const std::string &que)
    {
        const std::optional<tpv::Documento> v = LeeDocumento(t.app(), r.codigo);
        ASSERT_TRUE(v.has_value()) << que;
        EXPECT_EQ(v->anula, original.codigo) << que;
        EXPECT_EQ(v->correccion, tipo) << que;
        const TotalesDocumento totales = v->Totales();
        EXPECT_EQ(totales.total, r.importe) << que;
        EXPECT_EQ(v->ivaIncluido ? 0 : totales.cuota, r.iva) << que;
        Centimos pagado = 0;
        for (const PagoDocumento &p : v->pagos)
            pagado += p.importe;
        EXPECT_EQ(pagado, r.importe) << que;
    }

    // A partial refund of the stored sale `d` through the refund key:
    // line `fila` picked (one unit of it, when `unaUnidad` and it has more),
    // with money back or as a voucher. The refund is whole and exact, worth
    // no more than the sale, and printed as stored.
    void devuelveParte(const Documento &d, int fila, bool unaUnidad, bool conDinero, const std::string &que)
    {
        t.dialogs().expect(QStringLiteral("FrmSeleccionaLineasDarBaja"), [&](QDialog &dlg) {
            auto &s = static_cast<FrmSeleccionaLineasDarBaja &>(dlg);
            s.MarcaFila(fila);
            if (unaUnidad)
                s.PonCantidad(fila, 1);
            s.CmdAceptar->click();
        });
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Desea devolucion de dinero?"));
            platform::ScriptedDialogs::clickButton(conDinero ? QStringLiteral("Command1") : QStringLiteral("Command2"))(m);
        });
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
            const QString texto = t->state<EstadoDialogos>().TextoMensaje;
            EXPECT_TRUE(texto.startsWith(QStringLiteral("Devolución hecha en el documento "))) << que;
            EXPECT_EQ(texto.contains(QStringLiteral("Importe devuelto")), conDinero) << que;
            m.accept();
        });
        cmdabonotienda(t.app(), nullptr, d.codigo);
        t.dialogs().verifyAllShown();
        const Documento r = rectificativo(d.codigo);
        ASSERT_FALSE(r.codigo.isEmpty()) << que;
        EXPECT_TRUE(r.codigo.startsWith(conDinero ? d.codigo.left(1) : QStringLiteral("A"))) << que;
        EXPECT_LT(r.importe, 0) << que;
        EXPECT_GE(r.importe, -d.importe) << que;
        compruebaDocumento(r, r.importe, r.iva == 0, que + " refund");
        compruebaValor(r, d, TipoRectificacion::Devolucion, que + " refund");
        compruebaImpreso(leeImpreso(), r, que + " refund");
    }

    // The whole annulment of `d`: its amounts and lines turned, to the cent.
    void anulaEntera(const Documento &d, const std::string &que)
    {
        EXPECT_TRUE(ProcesoAnulacionDocumentoCompleto(t.app(), d.codigo)) << que;
        const Documento r = rectificativo(d.codigo);
        ASSERT_FALSE(r.codigo.isEmpty()) << que;
        EXPECT_EQ(r.importe, -d.importe) << que;
        EXPECT_EQ(r.iva, -d.iva) << que;
        EXPECT_EQ(r.sumaLineas, -d.sumaLineas) << que;
        EXPECT_EQ(r.recargo, -d.recargo) << que;
        compruebaDocumento(r, -d.importe, r.iva == 0, que + " annulment");
        // A sale that took place, given back whole: a refund.
        compruebaValor(r, d, TipoRectificacion::Devolucion, que + " annulment");
        // Paid the way the sale was, each part turned.
        EXPECT_EQ(r.formaPago, d.formaPago) << que;
        EXPECT_EQ(r.importe1, -d.importe1) << que;
        EXPECT_EQ(r.importe2, -d.importe2) << que;
        compruebaImpreso(leeImpreso(), r, que + " annulment");
    }

    QString mesa;
    QString puerto;
    QString crudo;
    QString impresora;
    bool enPdf = false;
};

// Lines 1,00 + 1,65 with a 7 % discount are charged 2,46: the stored
// document and the receipt say 2,46 too (the receipt said 2,47). With two
// rates and a discount the printed breakdown adds up to the total.
TEST_P(ImportesExactos, ADiscountedSaleIsChargedStoredAndPrintedAlike)
{
    struct Caso {
        QList<LineaPrueba> lineas;
        bool ivaIncluido;
        QString tipo;
        Centimos esperado;
    };
    const Caso casos[] = {
        {{{1, 1.00, 10}, {1, 1.65, 10}}, true, QStringLiteral("T"), 246},
        {{{1, 1.00, 10}, {1, 1.65, 21}, {1, 0.65, 10}}, true, QStringLiteral("F"), 307},
        {{{1, 1.00, 10}, {1, 1.65, 21}, {1, 0.65, 4}}, false, QStringLiteral("F"), 0},
    };
    for (const Caso &caso : casos) {
        abreMesa(caso.lineas, 7, caso.ivaIncluido, caso.tipo == u"F");
        const Cobrado cobrado = pagaConPantalla({caso.tipo, 1, -1});
        if (caso.esperado > 0) {
            EXPECT_EQ(cobrado.total, caso.esperado);
        }
        const Documento d = ultimoDocumento();
        compruebaDocumento(d, cobrado.total, caso.ivaIncluido, d.codigo.toStdString());
        const Impreso p = leeImpreso();
        compruebaImpreso(p, d, d.codigo.toStdString());
        if (caso.tipo == u"F") {
            EXPECT_FALSE(p.bases.isEmpty());
        }
    }
}

// The line editor's keys keep the table payable: a line's amount is stored
// as the totals take it (1,30 less 5 % was stored 1,235 while the table in
// memory said 1,24, and the closing refused the sale as changed by another
// till at every try), by the pay key, quick cash and "2 Cobros" alike.
TEST_P(ImportesExactos, ALineChangedInTheLineEditorIsPaidAsShown)
{
    enum Cobro { ConTecla, Contado, DosFormas };
    struct Caso {
        LineaPrueba linea;
        bool ivaIncluido;
        Tecla tecla;
        const char *valor;
        Cobro cobro;
        Centimos esperado;
    };
    const Caso casos[] = {
        {{1, 1.30, 10}, true, Descuento, "5", ConTecla, 124},
        {{1, 1.30, 10}, true, Descuento, "5", Contado, 124},
        {{1, 1.30, 10}, true, Descuento, "5", DosFormas, 124},
        {{3, 0.99, 21}, true, Descuento, "12,5", ConTecla, 260},
        {{1, 1.30, 10}, false, Descuento, "5", ConTecla, 136},
        {{1, 0.99, 10}, true, Cantidad, "1,5", ConTecla, 149},
        {{2, 1.00, 10}, true, Precio, "2,345", Contado, 235},
    };
    for (const Caso &caso : casos) {
        const std::string que = std::string(caso.valor) + " key " + std::to_string(caso.tecla);
        abreMesa({caso.linea}, 0, caso.ivaIncluido);
        editaLinea(1, caso.tecla, QString::fromUtf8(caso.valor));
        Cobrado cobrado;
        if (caso.cobro == Contado) {
            ASSERT_EQ(CobraContado(t.app()), FinCierre::Cobrada) << que;
            cobrado.total = t->state<EstadoCobro>().TotalACobrar;
        } else {
            Pago p;
            if (caso.cobro == DosFormas) {
                p.parteContado = 0.5;
                p.segunda = QStringLiteral("VAL");
            }
            cobrado = pagaConPantalla(p);
        }
        ASSERT_FALSE(HasFailure()) << que;
        EXPECT_EQ(cobrado.total, caso.esperado) << que;
        const Documento d = ultimoDocumento();
        compruebaDocumento(d, cobrado.total, caso.ivaIncluido, que);
        compruebaImpreso(leeImpreso(), d, que);
    }
}

// A customer who pays the equivalence surcharge pays it once: the receipt
// prints it on a line of its own and in the total once (the total printed
// added it a second time), the stored lines carry its rate and amount so
// that they add up to the header (and the Z's surcharge section shows it),
// and the base of a sale without VAT in its prices leaves it out.
TEST_P(ImportesExactos, ASurchargeCustomerPaysItOnceAndEveryRecordSaysSo)
{
    c().execute(QStringLiteral("UPDATE Clientes SET RecargoEquivalencia = ? WHERE CodInterno = '1001'"), {true});
    struct Caso {
        bool ivaIncluido;
        Ruta ruta;
        Centimos total, base, iva, recargo;
    };
    // 1 x 1,20 at 10 % and 2 x 2,35 at 21 %, surcharges 1,4 % and 5,2 %.
    const Caso casos[] = {
        {true, Ruta::Puerto, 612, 612, 0, 22},
        {true, Ruta::Crudo, 612, 612, 0, 22},
        {true, Ruta::Opos, 612, 612, 0, 22},
        {true, Ruta::Pdf, 612, 612, 0, 22},
        {false, Ruta::Puerto, 727, 590, 111, 26},
        {false, Ruta::Crudo, 727, 590, 111, 26},
        {false, Ruta::Pdf, 727, 590, 111, 26},
    };
    Centimos recargoZ = 0;
    for (const Caso &caso : casos) {
        const std::string que = std::string(caso.ivaIncluido ? "with" : "without") + " VAT, route "
                                + std::to_string(int(caso.ruta));
        usaRuta(caso.ruta);
        abreMesa({{1, 1.20, 10}, {2, 2.35, 21}}, 0, caso.ivaIncluido, true);
        const Cobrado cobrado = pagaConPantalla({QStringLiteral("F"), 1, -1});
        ASSERT_FALSE(HasFailure()) << que;
        EXPECT_EQ(cobrado.total, caso.total) << que;
        const Documento d = ultimoDocumento();
        EXPECT_EQ(d.importe, caso.total) << que;
        EXPECT_EQ(d.base, caso.base) << que;
        EXPECT_EQ(d.iva, caso.iva) << que;
        db::Recordset l = c().query(
            QStringLiteral("SELECT IvaArticulo, Recargo, RecargoImporte FROM LineasVentasSinZeta WHERE Documento = ?"),
            {d.codigo});
        Centimos recargo = 0;
        for (l.moveFirst(); !l.eof(); l.moveNext()) {
            EXPECT_EQ(l.number(QStringLiteral("Recargo")), l.number(QStringLiteral("IvaArticulo")) == 10 ? 1.4 : 5.2) << que;
            recargo += ACentimos(l.number(QStringLiteral("RecargoImporte")));
        }
        EXPECT_EQ(recargo, caso.recargo) << que;
        // The lines add up to the header: with VAT each line's amount holds
        // its surcharge; without, the lines are the base, VAT and surcharge on top.
        EXPECT_EQ(caso.ivaIncluido ? d.sumaLineas : d.sumaLineas + d.iva + recargo, d.importe) << que;
        recargoZ += caso.recargo;
        const Impreso p = leeImpreso();
        EXPECT_EQ(p.total, caso.total) << que << "\n" << p.texto.toStdString();
        EXPECT_TRUE(p.texto.contains(QLatin1String("Recargo"), Qt::CaseInsensitive)) << que << "\n"
                                                                                      << p.texto.toStdString();
        // Read back and mailed, the surcharge is in its total once.
        const Impreso correo = leePdfCorreo(d.codigo, caso.ivaIncluido);
        EXPECT_EQ(correo.total, caso.total) << que << "\n" << correo.texto.toStdString();
    }
    Centimos enZ = 0;
    for (const DesgloseIva &g : CalculaDesgloseIvaCaja(t.app(), QStringLiteral("1")))
        enZ += g.CuotaRecargo;
    EXPECT_EQ(enZ, recargoZ);
}

// An article with a surcharge rate of its own pays that rate; one without
// pays its VAT rate's: on the payment screen, the stored lines, the print
// and the Z alike.
TEST_P(ImportesExactos, AnArticlesOwnSurchargeRateIsTheOneCharged)
{
    c().execute(QStringLiteral("UPDATE Clientes SET RecargoEquivalencia = ? WHERE CodInterno = '1001'"), {true});
    c().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, IVAarticulo, RecargoEquivalencia) "
                               "VALUES ('P1', 'Prueba 1', 21, 1.75)"));
    c().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, IVAarticulo, RecargoEquivalencia) "
                               "VALUES ('P2', 'Prueba 2', 21, 0)"));
    RecargaArticulos(t.app());
    struct Caso {
        bool ivaIncluido;
        Ruta ruta;
        Centimos total, propio, delTipo;  // the sale's total, P1's surcharge, P2's
    };
    // 24,20 of each at 21 %: with VAT a base of 20,00 each, 1,75 % of it
    // 0,35 and 5,2 % 1,04; without, bases of 24,20, VAT 10,16, 0,42 and 1,26.
    const Caso casos[] = {
        {true, Ruta::Puerto, 4979, 35, 104},
        {true, Ruta::Crudo, 4979, 35, 104},
        {false, Ruta::Puerto, 6024, 42, 126},
        {false, Ruta::Pdf, 6024, 42, 126},
    };
    Centimos recargoZ = 0;
    for (const Caso &caso : casos) {
        const std::string que = std::string(caso.ivaIncluido ? "with" : "without") + " VAT, route "
                                + std::to_string(int(caso.ruta));
        usaRuta(caso.ruta);
        abreMesa({{1, 24.20, 21}, {1, 24.20, 21}}, 0, caso.ivaIncluido, true);
        const Cobrado cobrado = pagaConPantalla({QStringLiteral("F"), 1, -1});
        ASSERT_FALSE(HasFailure()) << que;
        EXPECT_EQ(cobrado.total, caso.total) << que;
        const Documento d = ultimoDocumento();
        EXPECT_EQ(d.importe, caso.total) << que;
        db::Recordset l = c().query(QStringLiteral("SELECT CodigoArticulo, Recargo, RecargoImporte FROM LineasVentasSinZeta "
                                                   "WHERE Documento = ? ORDER BY CodigoArticulo"),
                                    {d.codigo});
        ASSERT_EQ(l.recordCount(), 2) << que;
        l.moveFirst();
        EXPECT_EQ(l.number(QStringLiteral("Recargo")), 1.75) << que;
        EXPECT_EQ(ACentimos(l.number(QStringLiteral("RecargoImporte"))), caso.propio) << que;
        l.moveNext();
        EXPECT_EQ(l.number(QStringLiteral("Recargo")), 5.2) << que;
        EXPECT_EQ(ACentimos(l.number(QStringLiteral("RecargoImporte"))), caso.delTipo) << que;
        recargoZ += caso.propio + caso.delTipo;
        const Impreso p = leeImpreso();
        EXPECT_EQ(p.total, caso.total) << que << "\n" << p.texto.toStdString();
        EXPECT_TRUE(p.texto.contains(QRegularExpression(QStringLiteral("1[,.]75")))) << que << "\n"
                                                                                      << p.texto.toStdString();
    }
    Centimos enZ = 0;
    for (const DesgloseIva &g : CalculaDesgloseIvaCaja(t.app(), QStringLiteral("1")))
        enZ += g.CuotaRecargo;
    EXPECT_EQ(enZ, recargoZ);
}

// Many generated sales, each stored and printed, each whole and exact.
TEST_P(ImportesExactos, EveryGeneratedSaleIsWholeAndExact)
{
    std::mt19937 rng(35);
    auto uno = [&](int n) { return int(rng() % unsigned(n)); };
    const double descuentos[] = {0, 0, 0, 5, 7, 10, 12.5, 15};
    const QList<double> tiposDos{10, 21};
    const QList<double> tiposTres{4, 10, 21};
    // Offers in force all day: the second unit of any article at half price.
    Oferta oferta;
    oferta.Norden = QStringLiteral("1");
    oferta.Descripcion = QStringLiteral("2a50");
    oferta.Articulo = QStringLiteral("XXX");
    oferta.Tipo = QStringLiteral("2");
    oferta.DTo = 50;
    oferta.Dias = QStringLiteral("LMXJVSD");
    oferta.HoraInicio = QStringLiteral("00:00");
    oferta.HoraFin = QStringLiteral("23:59");
    oferta.DiasFijos = QStringLiteral("NO");
    t->state<OfertasCargadas>().OfertasCopia = {Oferta{}, oferta};
    t->state<OfertasCargadas>().ListaOfertas = {Oferta{}, oferta};

    // A thousand sales on one desktop file: no wait for the disk on each commit.
    if (!isServer())
        c().execute(QStringLiteral("PRAGMA synchronous = OFF"));
    const int ventas = 1000;
    int conDescuento = 0, sinIva = 0, contado = 0, conCambio = 0, facturas = 0, crudos = 0, opos = 0, pdfs = 0,
        ofertas = 0, dosFormas = 0, editadas = 0, descuentosLinea = 0, conRecargo = 0, devoluciones = 0,
        anulaciones = 0;
    // What the line editor's keys are given.
    const char *const tecleos[][6] = {
        {"5", "7", "10", "12,5", "15", "33"},           // discount
        {"1,5", "0,75", "2", "3", "0,333", "1,25"},     // quantity
        {"1,235", "2,5", "0,99", "4,45", "12,005", "7"}, // price
    };
    const Tecla teclas[] = {Descuento, Cantidad, Precio};
    for (int v = 0; v < ventas; ++v) {
        const QList<double> &tipos = uno(2) ? tiposDos : tiposTres;
        QList<LineaPrueba> lineas;
        const int n = 1 + uno(6);
        for (int i = 0; i < n; ++i) {
            // Whole units mostly, weights with three decimals sometimes.
            const double cantidad = uno(4) == 0 ? (1 + uno(2500)) / 1000.0 : 1 + uno(3);
            const double unitario = (5 + uno(3000)) / 100.0;
            lineas << LineaPrueba{cantidad, unitario, tipos.at(uno(int(tipos.size())))};
        }
        const bool ivaIncluido = uno(4) != 0;
        const bool rapido = uno(5) == 0;
        const double descuento = rapido ? 0 : descuentos[uno(int(std::size(descuentos)))];
        const bool conOfertas = uno(6) == 0;
        t->state<ParametrosPantallaVentas>().UsarOfertas = conOfertas;
        const Ruta ruta = Ruta(uno(4));
        usaRuta(ruta);
        const bool factura = !rapido && uno(3) == 0;
        // An invoice's customer pays the equivalence surcharge now and then.
        const bool recargo = factura && uno(3) == 0;
        c().execute(QStringLiteral("UPDATE Clientes SET RecargoEquivalencia = ? WHERE CodInterno = '1001'"), {recargo});
        abreMesa(lineas, descuento, ivaIncluido, factura);
        const std::string que = "sale " + std::to_string(v);
        // Lines changed through the line editor's keys.
        if (uno(2) == 0) {
            for (int k = 1 + uno(2); k > 0; --k) {
                const int cual = uno(3);
                editaLinea(1 + uno(n), teclas[cual], QString::fromUtf8(tecleos[cual][uno(6)]));
                descuentosLinea += cual == 0;
            }
            ++editadas;
        }

        Cobrado cobrado;
        bool dosVeces = false;
        if (rapido) {
            ASSERT_EQ(CobraContado(t.app()), FinCierre::Cobrada) << que;
            cobrado.total = t->state<EstadoCobro>().TotalACobrar;
            ++contado;
        } else {
            Pago p;
            p.tipo = factura ? QStringLiteral("F") : QStringLiteral("T");
            p.forma = uno(2) ? 1 : 3;  // cash or a voucher
            p.billete = p.forma == 1 && uno(2) ? 2 : -1;  // a 100 note
            if (uno(5) == 0) {
                p.billete = -1;
                p.parteContado = (1 + uno(99)) / 100.0;
                p.segunda = QStringLiteral("VAL");  // the card would ask its terminal
                ++dosFormas;
                dosVeces = true;
            }
            cobrado = pagaConPantalla(p);
            ASSERT_FALSE(HasFailure()) << que;
            if (p.parteContado <= 0) {
                EXPECT_EQ(cobrado.entregado - cobrado.cambio, cobrado.total) << que;
            }
            facturas += p.tipo == u"F";
            conCambio += p.billete >= 0 && cobrado.cambio > 0;
        }
        conDescuento += descuento != 0;
        conRecargo += recargo;
        sinIva += !ivaIncluido;
        crudos += ruta == Ruta::Crudo;
        opos += ruta == Ruta::Opos;
        pdfs += ruta == Ruta::Pdf;
        ofertas += conOfertas;
        const Documento d = ultimoDocumento();
        compruebaDocumento(d, cobrado.total, ivaIncluido, que);
        if (dosVeces) {
            EXPECT_EQ(d.formaPago, QStringLiteral("XXX")) << que;
        }
        const Impreso impreso = leeImpreso();
        EXPECT_GE(impreso.total, 0) << que << " without a printed total\n" << impreso.texto.toStdString();
        compruebaImpreso(impreso, d, que);
        // Every eighth sale read back and mailed as a PDF.
        if (v % 8 == 0) {
            const Impreso correo = leePdfCorreo(d.codigo, ivaIncluido);
            EXPECT_GE(correo.total, 0) << que << " mailed without a total\n" << correo.texto.toStdString();
            compruebaImpreso(correo, d, que + " mailed");
        }
        if (HasFailure())
            FAIL() << que << " " << d.codigo.toStdString();

        // Some sales are taken back: part of them, or whole.
        const int atras = uno(10);
        if (atras == 0) {
            devuelveParte(d, uno(int(d.lineas.size())), uno(2) == 0, uno(2) == 0, que);
            ++devoluciones;
        } else if (atras == 1) {
            anulaEntera(d, que);
            ++anulaciones;
        }
        if (HasFailure())
            FAIL() << que << " " << d.codigo.toStdString() << " taken back";
    }
    // The generator reached every kind of sale.
    EXPECT_GT(conDescuento, ventas / 3);
    EXPECT_GT(sinIva, ventas / 8);
    EXPECT_GT(contado, ventas / 8);
    EXPECT_GT(conCambio, ventas / 10);
    EXPECT_GT(facturas, ventas / 8);
    EXPECT_GT(crudos, ventas / 8);
    EXPECT_GT(opos, ventas / 8);
    EXPECT_GT(pdfs, ventas / 8);
    EXPECT_GT(dosFormas, ventas / 10);
    EXPECT_GT(ofertas, ventas / 10);
    EXPECT_GT(editadas, ventas / 3);
    EXPECT_GT(descuentosLinea, ventas / 8);
    EXPECT_GT(conRecargo, ventas / 20);
    EXPECT_GT(devoluciones, ventas / 20);
    EXPECT_GT(anulaciones, ventas / 20);
}

TPV_ENGINE_TEST_SUITE(ImportesExactos);

} // namespace
} // namespace tpv
