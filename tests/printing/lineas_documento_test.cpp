// A stored document printed again from what LeeDocumento gives back, on
// both engines: the invoice page, the ticket-size page and the e-mail PDF
// draw the same lines, and those lines with the surcharge add up to the
// total they print.
#include "printing/bloques_documento.h"
#include "printing/imprimir_documento.h"
#include "printing/ticket_estrecho.h"
#include "printing/ticket_puerto.h"

#include "core/documento.h"
#include "core/formato.h"
#include "state/ajustes_impresion.h"
#include "printing/esc_pos.h"
#include "state/documento_impreso.h"
#include "state/estado_facturacion_certificada.h"
#include "state/formato_factura.h"
#include "state/grupos_impresion.h"
#include "state/parametros_documentos.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "pagina_prueba.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace tpv {
namespace {

// The body's amounts and the footer's total print in sizes of their own,
// so that a drawn text tells which field it is.
constexpr double kTamanoImporteGuardado = 11;
constexpr double kTamanoTotalGuardado = 13;

CampoFormato campoGuardado(const char *tipo, double columna, double fila = 0, const char *texto = "", double tamano = 10)
{
    return test::CampoPrueba(tipo, columna, fila, texto, tamano);
}

LineaDocumento lineaGuardada(const char *codigo, const char *descripcion, const char *tipo, double cantidad, double unidad,
                     Centimos importe, double iva, double recargo)
{
    LineaDocumento l;
    l.codigo = QString::fromLatin1(codigo);
    l.familia = QStringLiteral("01");
    l.descripcion = QString::fromUtf8(descripcion);
    l.tipoArticulo = QString::fromLatin1(tipo);
    l.operador = QStringLiteral("1");
    l.cantidad = cantidad;
    l.FijaPrecio(unidad);
    l.importe = importe;
    l.tipoIva = iva;
    l.tipoRecargo = recargo;
    return l;
}

class LineasDocumentoGuardado : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        t->state<ParametrosDocumentos>().ImprimirPlatosMenu = true;
        t->state<AjustesImpresion>().ImprimirAgrupar = true;
        auto &f = t->state<FormatoFactura>();
        const DisenoFormato cuerpo{campoGuardado("CANTIDAD", 1), campoGuardado("DESCRIPCION", 2.5), campoGuardado("PUNITARIO", 9),
                                   campoGuardado("DTO_UNITARIO", 11), campoGuardado("IMPORTE", 14, 0, "", kTamanoImporteGuardado)};
        const DisenoFormato pie{campoGuardado("TOTAL", 12, 27, "EUR", kTamanoTotalGuardado), campoGuardado("RECARGO", 1, 28)};
        for (FormatoDocumento *formato : {&f.Factura, &f.Ticket, &f.Email}) {
            formato->Documento = cuerpo;
            formato->Pie = pie;
            formato->AltoCabecera = 4;
            formato->AltoCuerpo = 20;
        }

        // A set menu with its two dishes, a price with a third decimal, a
        // line discounted 10 %, two equal lines and the equivalence
        // surcharge on every line.
        Documento d;
        d.clase = ClaseDocumento::Factura;
        d.serie = QStringLiteral("A");
        d.caja = QStringLiteral("1");
        d.fecha = QDateTime(QDate(2026, 3, 1), QTime(13, 30));
        d.operador = QStringLiteral("1");
        d.mesa = QStringLiteral("4");
        d.conRecargo = true;
        d.lineas = {lineaGuardada("MENU", "Menú del día", "M", 1, 15, 1500, 10, 1.4),
                    lineaGuardada("SOPA", "Sopa", "P", 1, 0, 0, 10, 1.4),
                    lineaGuardada("MERLUZA", "Merluza", "P", 1, 0, 0, 10, 1.4),
                    lineaGuardada("CLAVOS", "Clavos", "N", 3, 0.333, 100, 21, 5.2),
                    lineaGuardada("CAFE", ".DTO. 10% Café", "N", 2, 1.35, 270, 10, 1.4),
                    lineaGuardada("AGUA", "Agua", "N", 1, 1.2, 120, 10, 1.4),
                    lineaGuardada("AGUA", "Agua", "N", 1, 1.2, 120, 10, 1.4)};
        // The menu and its dishes belong to print group 1, the water to
        // group 2; the other families name none.
        for (const qsizetype i : {0, 1, 2})
            d.lineas[i].familia = QStringLiteral("02");
        d.lineas[5].familia = d.lineas[6].familia = QStringLiteral("03");
        db().execute(QStringLiteral("INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil) VALUES "
                                    "('02', 'Menus', 'MENUS#1'), ('03', 'Bebidas', 'AGUAS#2')"));
        t->state<ParametrosDocumentos>().ImprimirGrupo = true;
        auto &grupos = t->state<EstadoGruposImpresion>().GruposImpresion;
        grupos = QStringList(6);
        grupos[1] = QStringLiteral("COMIDAS");
        grupos[2] = QStringLiteral("BEBIDAS");
        d.pagos = {PagoDocumento{QStringLiteral("CON"), d.Totales().total}};
        codigo = GrabaDocumento(t.app(), d).codigo;
    }

    // What a route drew: the line amounts, the unit prices, the
    // descriptions, the total and the surcharge printed.
    struct Impreso {
        QList<Centimos> importes;
        QStringList textos;
        Centimos total = 0;
        Centimos recargo = 0;
    };
    static Impreso impreso(const test::PaginaPrueba &p)
    {
        Impreso r;
        for (const SuperficiePagina::Elemento &e : p.elementos()) {
            if (e.tipo != SuperficiePagina::Elemento::Texto)
                continue;
            r.textos << e.texto;
            const double tamano = e.fuente.pointSizeF();
            if (tamano == kTamanoImporteGuardado)
                r.importes << ACentimos(e.texto);
            else if (tamano == kTamanoTotalGuardado)
                r.total = ACentimos(e.texto.section(u' ', 0, 0));
            else if (e.texto.startsWith(QLatin1String("Recargo ")))
                r.recargo += ACentimos(e.texto.mid(8).section(QStringLiteral(" al "), 0, 0).trimmed());
        }
        return r;
    }

    QString codigo;
};

TEST_P(LineasDocumentoGuardado, CadaRutaImprimeLasLineasLeidasYSumanElTotal)
{
    const std::optional<Documento> leido = LeeDocumento(t.app(), codigo);
    ASSERT_TRUE(leido.has_value());
    // The third decimal of the price survives the store.
    EXPECT_EQ(leido->lineas.at(3).precioMilesimas, 333);
    EXPECT_TRUE(leido->lineas.at(1).EsPlatoMenu());
    const TotalesDocumento totales = leido->Totales();
    ASSERT_GT(totales.recargo, 0);

    const struct {
        const char *ruta;
        std::function<void(SuperficiePagina &)> dibuja;
    } rutas[] = {
        {"página", [&](SuperficiePagina &sup) { DibujaDocumentoPagina(t.app(), sup, *leido, true, false); }},
        {"tamaño ticket", [&](SuperficiePagina &sup) { DibujaDocumentoFormatoTicket(t.app(), sup, *leido, true, false); }},
        {"pdf",
         [&](SuperficiePagina &sup) {
             ImprimeLineasFacturaPdf(t.app(), sup, *leido, OpcionesLineasEnImpresion(t.app(), *leido, false));
             ImprimeTotalesFacturaPdf(t.app(), sup, *leido, true);
         }},
    };
    for (const auto &r : rutas) {
        SCOPED_TRACE(r.ruta);
        test::PaginaPrueba p;
        r.dibuja(p.sup());
        const Impreso i = impreso(p);
        // The equal lines print as one; the menu's dishes print by their
        // names (on the PDF without an amount).
        EXPECT_EQ(i.textos.count(QStringLiteral("Agua")), 1);
        EXPECT_TRUE(i.textos.contains(QStringLiteral("Sopa")));
        EXPECT_TRUE(i.textos.contains(QStringLiteral("Merluza")));
        EXPECT_TRUE(i.textos.contains(TextoNumero(0.333)));
        // The discounted line: its text after the discount, the price
        // before it and the percentage.
        EXPECT_TRUE(i.textos.contains(QStringLiteral("Café")));
        EXPECT_TRUE(i.textos.contains(TextoNumero(1.5)));
        EXPECT_TRUE(i.textos.contains(TextoNumero(10)));
        EXPECT_TRUE(i.importes.contains(240));
        // The print groups of the lines' families follow them.
        EXPECT_TRUE(i.textos.contains(QStringLiteral("COMIDAS             15,00")));
        EXPECT_TRUE(i.textos.contains(QStringLiteral("BEBIDAS             2,40")));
        Centimos suma = 0;
        for (const Centimos c : i.importes)
            suma += c;
        EXPECT_EQ(suma, totales.sumaLineas());
        EXPECT_EQ(i.recargo, totales.recargo);
        EXPECT_EQ(suma + i.recargo, i.total);
        EXPECT_EQ(i.total, totales.total);
    }

    // A copy without amounts prints the same lines and no amount.
    t->state<DocumentoImpreso>().SinValorar = true;
    test::PaginaPrueba sinValorar;
    DibujaDocumentoPagina(t.app(), sinValorar.sup(), *leido, true, false);
    const Impreso i = impreso(sinValorar);
    EXPECT_TRUE(i.importes.isEmpty());
    EXPECT_TRUE(i.textos.contains(QStringLiteral("Clavos")));
    EXPECT_FALSE(i.textos.contains(TextoNumero(0.333)));
    EXPECT_FALSE(t->state<DocumentoImpreso>().SinValorar);  // one document only
}

// The port receipt of the document read back prints the lines the page
// prints, with the same amounts, and a total that is their sum with the
// surcharge, the value's own.
TEST_P(LineasDocumentoGuardado, ElTicketDelPuertoImprimeLasMismasLineasYTotalQueLaPagina)
{
    const std::optional<Documento> leido = LeeDocumento(t.app(), codigo);
    ASSERT_TRUE(leido.has_value());
    const TotalesDocumento totales = leido->Totales();

    test::PaginaPrueba p;
    DibujaDocumentoPagina(t.app(), p.sup(), *leido, true, false);
    const Impreso pagina = impreso(p);

    const DocumentoEstilo recibo = EstiloReciboPuerto(t.app(), *leido, OpcionesTicketEstrecho{});
    const QRegularExpression cifra(QStringLiteral("-?[0-9.]*[0-9],[0-9][0-9]"));
    const auto importe = [&](const QString &texto) {
        const QRegularExpressionMatch m = cifra.match(texto);
        return m.hasMatch() ? ACentimos(m.captured()) : Centimos(-1);
    };
    QList<Centimos> lineas;
    QStringList descripciones;
    Centimos recargo = 0;
    Centimos total = -1;
    bool enLineas = false;
    for (const LineaImpresa &l : recibo.lineas) {
        if (l.texto.startsWith(QLatin1String("Cant   Articulo"))) {
            enLineas = true;
            continue;
        }
        if (enLineas && l.texto == QString(42, u'_')) {
            enLineas = false;
            continue;
        }
        if (enLineas) {
            lineas << importe(l.texto.section(u' ', -1));
            descripciones << l.texto.mid(4, 31).trimmed();
        } else if (l.texto.trimmed().startsWith(QLatin1String("Recargo "))) {
            recargo += importe(l.texto.section(u' ', -1));
        } else {
            // The total's amount is the stretch printed in bold and double height.
            for (const SegmentoImpreso &s : l.segmentos)
                if (s.modo == 24)
                    total = importe(s.texto);
        }
    }
    EXPECT_EQ(descripciones.count(QStringLiteral("Agua")), 1);
    EXPECT_TRUE(descripciones.contains(QStringLiteral("Sopa")));
    EXPECT_TRUE(descripciones.contains(QStringLiteral("Merluza")));

    QList<Centimos> conImporte;
    Centimos suma = 0;
    for (const Centimos c : lineas) {
        suma += c;
        if (c != 0)
            conImporte << c;
    }
    QList<Centimos> deLaPagina;
    for (const Centimos c : pagina.importes)
        if (c != 0)
            deLaPagina << c;
    std::sort(conImporte.begin(), conImporte.end());
    std::sort(deLaPagina.begin(), deLaPagina.end());
    EXPECT_EQ(conImporte, deLaPagina);
    EXPECT_EQ(suma, totales.sumaLineas());
    EXPECT_EQ(recargo, totales.recargo);
    EXPECT_EQ(suma + recargo, total);
    EXPECT_EQ(total, pagina.total);
    EXPECT_EQ(total, totales.total);
}

// A signed document's port receipt ends with its identifier and the QR of
// its verification address as a line of its own, which the port gets as the
// printer's QR command at the place and size the settings give.
TEST_P(LineasDocumentoGuardado, ElTicketFirmadoDelPuertoLlevaElQrDeLaImpresora)
{
    const QString url = QStringLiteral("https://qr.example/?id=9");
    const QString huella = QStringLiteral("TBAI-B12345674-010326-ABCDEFGHIJKLM-123");
    db().execute(QStringLiteral("INSERT INTO FCertificadaDocumento (Doc, Huella, Url) VALUES (?, ?, ?)"), {codigo, huella, url});
    auto &fc = t->state<EstadoFacturacionCertificada>();
    fc.FacturacionCertificada = true;
    fc.DimensionQrTicketBai = {QStringLiteral("1"), QStringLiteral("4")};
    const std::optional<Documento> leido = LeeDocumento(t.app(), codigo);
    ASSERT_TRUE(leido.has_value());

    const DocumentoEstilo recibo = EstiloReciboPuerto(t.app(), *leido, OpcionesTicketEstrecho{});
    qsizetype qr = -1;
    for (qsizetype i = 0; i < recibo.lineas.size(); ++i)
        if (recibo.lineas.at(i).clase == ClaseLineaImpresa::Qr)
            qr = i;
    ASSERT_GT(qr, 0);
    EXPECT_EQ(recibo.lineas.at(qr).texto, url);
    EXPECT_EQ(recibo.lineas.at(qr).estilo.alineacion, AlineacionImpresa::Centro);
    // 4 cm of a code of 49 modules at 8 dots a millimetre.
    EXPECT_EQ(recibo.lineas.at(qr).modulo, 7);
    EXPECT_EQ(recibo.lineas.at(qr - 1).texto, huella);

    const QByteArray orden =
        escpos::Builder().align(escpos::Align::Center).qr(url.toLatin1(), 7).align(escpos::Align::Left).data();
    EXPECT_TRUE(TextoReciboPuerto(t.app(), *leido, OpcionesTicketEstrecho{}).toLatin1().contains(huella.toLatin1() + "\r\n" + orden + "\r\n"));
}

TPV_ENGINE_TEST_SUITE(LineasDocumentoGuardado);

} // namespace
} // namespace tpv
