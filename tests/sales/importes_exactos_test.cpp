// Every stored sale is whole and exact, on both engines: the amount charged,
// the header's total, the stored lines, the VAT breakdown, the payments less
// the change and the printed receipt all say the same to the cent. Shown on
// the known cases first, then over many generated sales (random baskets with
// decimal quantities, discounts, offers, two and three VAT rates, prices with
// and without VAT, several payment methods, sales paid two ways, and every
// print route, the drawn page read back from its PDF included).
#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "core/totales_documento.h"
#include "orders/cargar_mesa.h"
#include "payment/frm_cobrar.h"
#include "payment/frm_dos_cobros.h"
#include "platform/device_ports.h"
#include "printing/carga_formatos.h"
#include "printing/fichero_opos.h"
#include "printing/impresora_pdf.h"
#include "sales/cierre_venta.h"
#include "startup/cargas_pendientes.h"
#include "startup/formas_pago_iva.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_cobro.h"
#include "state/estado_venta.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/till_test.h"
#include "ui/touch_button.h"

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
    Centimos sumaLineas = 0;
    QList<LineaTotales> lineas;
};

struct Impreso {
    Centimos total = -1;
    QList<Centimos> bases, cuotas;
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
        venta.MesaActual = mesa;
        venta.CodigoOperadorActual = QStringLiteral("1");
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
                QProcess pdf;
                pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), carpeta.filePath(nombre), QStringLiteral("-")});
                EXPECT_TRUE(pdf.waitForFinished(30000)) << nombre.toStdString();
                EXPECT_EQ(pdf.exitCode(), 0) << nombre.toStdString();
                texto += QString::fromUtf8(pdf.readAllStandardOutput());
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
        t->state<EstadoVenta>().ClienteActual = conCliente ? QStringLiteral("1001") : QStringLiteral("0");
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
        QString segunda;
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
                dos.PonImportePago1(DeCentimos(std::max<Centimos>(1, Centimos(double(r.total) * p.parteContado))));
                dos.CmdCobrar->click();
            });
            cobrar.CmdCobro2->click();
        });
        const FinCierre fin = CobraMesa(t.app());
        EXPECT_EQ(fin, FinCierre::Cobrada);
        return r;
    }

    Documento ultimoDocumento()
    {
        Documento d;
        const db::Recordset cab = c().query(QStringLiteral("SELECT * FROM VentasSinZeta WHERE Documento = ?"),
                                            {t->state<EstadoCierreVenta>().CodigoDocumento});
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
        db::Recordset l =
            c().query(QStringLiteral("SELECT Numerico, IvaArticulo FROM LineasVentasSinZeta WHERE Documento = ?"),
                      {d.codigo});
        for (l.moveFirst(); !l.eof(); l.moveNext()) {
            const double numerico = l.number(QStringLiteral("Numerico"));
            // Stored to the cent: nothing below it.
            EXPECT_EQ(double(ACentimos(numerico)), std::round(numerico * 100)) << numerico;
            EXPECT_NEAR(numerico * 100, std::round(numerico * 100), 1e-6) << d.codigo.toStdString();
            d.sumaLineas += ACentimos(numerico);
            d.lineas << LineaTotales{ACentimos(numerico), l.number(QStringLiteral("IvaArticulo"))};
        }
        return d;
    }

    // The amounts of the receipt: the total line, the VAT breakdown lines,
    // paid and change.
    Impreso leeImpreso()
    {
        const QString texto = leeSalida();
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
        if (enPdf) {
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
            return r;
        }
        for (const QString &linea : texto.split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
            const QString limpia = linea.trimmed();
            if (limpia.startsWith(QLatin1String("Total"), Qt::CaseInsensitive)
                || limpia.contains(QLatin1String("Total "), Qt::CaseInsensitive) && !limpia.contains(u'%'))
                r.total = ultimo(limpia);
            else if (limpia.startsWith(QLatin1String("Base")))
                r.bases << ultimo(limpia);
            else if (limpia.startsWith(QLatin1String("IVA ")) && limpia.contains(u'%'))
                r.cuotas << ultimo(limpia);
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
        if (ivaIncluido) {
            EXPECT_EQ(d.sumaLineas, d.importe) << que;
            EXPECT_EQ(d.iva, 0) << que;
        } else {
            EXPECT_EQ(d.sumaLineas, d.base) << que;
            EXPECT_EQ(d.base + d.iva, d.importe) << que;
        }
        EntradaTotales e;
        e.ivaIncluido = ivaIncluido;
        e.lineas = d.lineas;
        const TotalesDocumento desglose = CalculaTotales(e);
        Centimos bases = 0, cuotas = 0;
        for (const GrupoTotales &g : desglose.grupos) {
            bases += g.base;
            cuotas += g.cuota;
        }
        EXPECT_EQ(bases + cuotas, d.importe) << que;
        if (d.formaPago == u"XXX")
            EXPECT_EQ(d.importe1 + d.importe2, d.importe) << que;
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
            EXPECT_EQ(suma, d.importe) << que;
        }
        if (p.pagado >= 0 && p.devolucion >= 0)
            EXPECT_EQ(p.pagado - p.devolucion, d.importe) << que;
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
        if (caso.esperado > 0)
            EXPECT_EQ(cobrado.total, caso.esperado);
        const Documento d = ultimoDocumento();
        compruebaDocumento(d, cobrado.total, caso.ivaIncluido, d.codigo.toStdString());
        const Impreso p = leeImpreso();
        compruebaImpreso(p, d, d.codigo.toStdString());
        if (caso.tipo == u"F")
            EXPECT_FALSE(p.bases.isEmpty());
    }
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
        ofertas = 0, dosFormas = 0;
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
        abreMesa(lineas, descuento, ivaIncluido, factura);
        const std::string que = "sale " + std::to_string(v);

        Cobrado cobrado;
        bool dosVeces = false;
        if (rapido) {
            ASSERT_EQ(CobraContado(t.app()), FinCierre::Cobrada) << que;
            cobrado.total = ACentimos(t->state<EstadoCobro>().TotalACobrar);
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
            if (p.parteContado <= 0)
                EXPECT_EQ(cobrado.entregado - cobrado.cambio, cobrado.total) << que;
            facturas += p.tipo == u"F";
            conCambio += p.billete >= 0 && cobrado.cambio > 0;
        }
        conDescuento += descuento != 0;
        sinIva += !ivaIncluido;
        crudos += ruta == Ruta::Crudo;
        opos += ruta == Ruta::Opos;
        pdfs += ruta == Ruta::Pdf;
        ofertas += conOfertas;
        const Documento d = ultimoDocumento();
        compruebaDocumento(d, cobrado.total, ivaIncluido, que);
        if (dosVeces)
            EXPECT_EQ(d.formaPago, QStringLiteral("XXX")) << que;
        const Impreso impreso = leeImpreso();
        EXPECT_GE(impreso.total, 0) << que << " without a printed total\n" << impreso.texto.toStdString();
        compruebaImpreso(impreso, d, que);
        if (HasFailure())
            FAIL() << que << " " << d.codigo.toStdString();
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
}

TPV_ENGINE_TEST_SUITE(ImportesExactos);

} // namespace
} // namespace tpv
