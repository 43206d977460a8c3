#pragma once

#include "core/app.h"
#include "core/totales_documento.h"
#include "printing/definicion_ticket.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/catalogo_cobros.h"
#include "state/catalogo_mesas.h"
#include "state/documento_impreso.h"
#include "state/estado_cobro.h"
#include "core/venta_abierta.h"
#include "state/grupos_impresion.h"
#include "state/lineas_impresion.h"
#include "state/parametros_documentos.h"
#include "state/totales_venta.h"
#include "support/golden.h"

#include <algorithm>
#include <type_traits>

namespace tpv::test {

// How a sales ticket of a golden case is printed.
struct ImpresionTicket {
    bool IvaIncluido = true;
    bool Preticket = false;
};

// Sets the sales ticket of a golden case's input up on the till: the
// document's header, its lines ("LineaN = quantity | unit price | amount |
// article type | description | VAT rate | surcharge rate"), the VAT groups ("IvaN = rate | name |
// surcharge rate | base | VAT | total | surcharge"), the receipt texts
// ("TextoN = text | style" for the till's own lines 0 to 10,
// "CabeceraLugarN" and "PieLugarN" = "place | text | style"; the style is
// normal, negrita, expandido or oculta) and the print settings it names.
inline ImpresionTicket CargaTicket(App &a, const EntradaGolden &e)
{
    const auto texto = [&](const char *clave, QString &destino) {
        if (e.tiene(clave))
            destino = e.texto(clave);
    };
    const auto siNo = [&](const char *clave, bool &destino) {
        if (e.tiene(clave))
            destino = e.siNo(clave);
    };
    const auto numero = [&](const char *clave, auto &destino) {
        if (e.tiene(clave))
            destino = static_cast<std::remove_reference_t<decltype(destino)>>(e.numero(clave));
    };
    // Amounts are written in euros in the case files and held in cents.
    const auto importe = [&](const char *clave, Centimos &destino) {
        if (e.tiene(clave))
            destino = ACentimos(e.numero(clave));
    };
    const auto definicion = [&](const QString &lugar, const QString &t, const QString &estilo) {
        EXPECT_TRUE(QStringList({QStringLiteral("normal"), QStringLiteral("negrita"), QStringLiteral("expandido"),
                                 QStringLiteral("oculta")})
                        .contains(estilo))
            << estilo.toStdString();
        return DefinicionTicket{lugar, t, estilo == QLatin1String("negrita"), estilo == QLatin1String("expandido"),
                                estilo != QLatin1String("oculta")};
    };

    auto &doc = a.state<DocumentoImpreso>();
    texto("Tipo", doc.TipoDocumentoImpreso);
    texto("Codigo", doc.CodigoDocumento);
    texto("Numero", doc.NumeroDocumentoImpreso);
    texto("Fecha", doc.FechaDocumento);
    texto("Hora", doc.HoraDocumento);
    texto("Mesa", doc.MesaDocumento);
    texto("Comensales", doc.ComensalesDocumento);
    texto("Operador", doc.OperadorDocumento);
    importe("Importe", doc.ImporteDocumento);
    texto("FormaPago", doc.FormaPagoDocumento);
    texto("FormaPagoActual", doc.FormaPagoActual);
    numero("Descuento", doc.DescuentoDocumento);
    importe("ImporteDescontado", doc.ImporteDescontado);
    if (e.tiene("Entregado")) {
        doc.ImprimirEntregado = true;
        doc.EntregadoDocumento = ACentimos(e.texto("Entregado"));
        doc.CambioDocumento = ACentimos(e.texto("Cambio"));
    }

    auto &venta = a.state<EstadoVenta>();
    if (e.tiene("DescuentoVenta"))
        venta.PonDescuentoActual(e.numero("DescuentoVenta"));
    if (e.tiene("LugarMesa"))
        venta.PonLugarMesaActual(e.texto("LugarMesa"));
    texto("FormaPagoCobro", a.state<EstadoCobro>().FormaPagoActual);
    numero("Total", a.state<EstadoTotalesVenta>().TotalesVenta.Total);
    if (e.tiene("DescripcionMesa")) {
        auto &mesas = a.state<CatalogoMesas>().ListaMesas;
        const int n = doc.MesaDocumento.toInt();
        mesas.resize(std::max<qsizetype>(mesas.size(), n + 1));
        mesas[n].NMesa = doc.MesaDocumento;
        mesas[n].Descripcion = e.texto("DescripcionMesa");
    }

    auto &impresion = a.state<AjustesImpresion>();
    siNo("ImprimirAtendido", impresion.ImprimirAtendido);
    siNo("ImprimirComensales", impresion.ImprimirComensales);
    siNo("ImprimePUnitario", impresion.ImprimePUnitario);
    siNo("ImprimirFcobro", impresion.ImprimirFcobro);
    numero("LineasFinTicket", impresion.LineasFinTicket);
    texto("AnchoTicket", a.state<AjustesImpresoras>().AnchoTicket);
    texto("AnchoAlbaran", a.state<AjustesImpresoras>().AnchoAlbaran);
    auto &parametros = a.state<ParametrosDocumentos>();
    siNo("ImprimeHora", parametros.ImprimeHora);
    numero("DiasDevolucion", parametros.DiasDevolucion);
    texto("MargenTicket", parametros.MargenTicket);
    texto("ConceptoTiempo", parametros.ConceptoTiempo);

    auto &tt = a.state<TextosTicket>();
    for (const QString &clave : e.numeradas("Texto")) {
        const QStringList c = e.campos(clave);
        tt.DefinicionesTicket[clave.mid(5).toInt()] = definicion(QString(), c.value(0), c.value(1));
        tt.DefinicionesCargadas = true;  // the layouts' header fields take them
    }
    for (const QString &clave : e.numeradas("CabeceraLugar")) {
        const QStringList c = e.campos(clave);
        tt.LineasCabeceraLugar << definicion(c.value(0), c.value(1), c.value(2));
        tt.HayLineasCabeceraLugar = true;
    }
    for (const QString &clave : e.numeradas("PieLugar")) {
        const QStringList c = e.campos(clave);
        tt.LineasPieLugar << definicion(c.value(0), c.value(1), c.value(2));
        tt.HayLineasPieLugar = true;
    }

    auto &lineas = a.state<EstadoLineasImpresion>().LineasImprimir;
    lineas = {LineaTicket{}};
    for (const QString &clave : e.numeradas("Linea")) {
        const QStringList c = e.campos(clave);
        LineaTicket l;
        l.Cantidad = c.value(0).toDouble();
        l.Punitario = c.value(1).toDouble();
        l.Precio = c.value(2).toDouble();
        l.TipoArticulo = c.value(3);
        l.Descripcion = c.value(4);
        l.DescripcionTactil = l.Descripcion;
        l.IvaArticulo = c.value(5).toDouble();
        l.Recargo = c.value(6).toDouble();
        lineas << l;
    }
    auto &iva = a.state<CatalogoCobros>().ListaTiposIva;
    iva = {GrupoIva{}};
    for (const QString &clave : e.numeradas("Iva")) {
        const QStringList c = e.campos(clave);
        // The amounts are written in euros, as a document prints them.
        GrupoIva g{c.value(0).toDouble(), c.value(1), c.value(2).toDouble(), ACentimos(c.value(3).toDouble()),
                   ACentimos(c.value(4).toDouble()), ACentimos(c.value(5).toDouble())};
        g.CuotaRecargo = ACentimos(c.value(6).toDouble());
        iva << g;
    }

    ImpresionTicket impresionTicket;
    siNo("IvaIncluido", impresionTicket.IvaIncluido);
    siNo("Preticket", impresionTicket.Preticket);
    return impresionTicket;
}

// What a print request carries besides the document: a hotel guest the
// sale is charged to, the points a line earns and an entry-ticket line,
// with the settings that print them.
inline void CargaPeticionCompleta(App &a)
{
    a.state<AjustesConexion>().ConHotel = true;
    auto &doc = a.state<DocumentoImpreso>();
    doc.ClienteHotel = QStringLiteral("Eva");
    doc.ApellidosClienteHotel = QStringLiteral("Ruiz");
    doc.HabitacionHotel = QStringLiteral("105");
    a.state<AjustesImpresion>().ImprimeEntradas = true;
    // The first line (2,40) earns 2 points a euro.
    a.state<AjustesCaja>().TarjetaPuntos = true;
    a.state<EstadoLineasImpresion>().LineasImprimir[1].Puntos = 2;
    LineaTicket entrada;
    entrada.Cantidad = 1;
    entrada.TipoArticulo = QStringLiteral("G");
    entrada.Descripcion = QStringLiteral("ENTRADA MUSEO");
    entrada.DescripcionTactil = QStringLiteral("MUSEO ADULTO");
    entrada.IvaArticulo = 10;
    a.state<EstadoLineasImpresion>().LineasImprimir << entrada;
}

// The receipt printed what CargaPeticionCompleta put in its request: the
// guest and the room, the points earned, the entry ticket and its validity.
inline void CompruebaPeticionCompleta(const QByteArray &job)
{
    EXPECT_TRUE(job.contains("Cliente   : Eva Ruiz")) << job.constData();
    EXPECT_TRUE(job.contains("Habitacion: 105"));
    EXPECT_TRUE(job.contains("Ha obtenido 4,8 Puntos")) << job.constData();
    EXPECT_TRUE(job.contains("MUSEO ADULTO"));
    EXPECT_TRUE(job.contains("V A L I D O"));
}

// The print state a receipt used to be printed from, gone: the document
// being printed, its lines, the sale, the print groups.
inline void BorraEstadoImpresion(App &a)
{
    a.state<DocumentoImpreso>() = DocumentoImpreso{};
    a.state<EstadoLineasImpresion>().LineasImprimir = {LineaTicket{}};
    a.state<EstadoVenta>().Reinicia();
    a.state<EstadoGruposImpresion>().GruposImpresion.clear();
}

} // namespace tpv::test
