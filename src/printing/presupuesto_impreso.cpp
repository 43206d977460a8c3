#include "printing/presupuesto_impreso.h"

#include "backoffice/presupuestos.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/formato.h"
#include "platform/statement_registry.h"
#include "printing/comandos_impresora.h"
#include "printing/definicion_ticket.h"
#include "printing/imprimir_documento.h"
#include "printing/lineas_impresora.h"
#include "printing/puerto_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "printing/texto_impresora.h"
#include "printing/totales_iva.h"
#include "state/ajustes_impresion.h"
#include "state/catalogo_cobros.h"
#include "state/documento_impreso.h"
#include "state/lineas_impresion.h"
#include "state/parametros_documentos.h"
#include "state/totales_venta.h"

namespace tpv {

namespace {

QString modoImpresionPresupuesto(int n) { return QString(QChar(27)) + QChar(33) + QChar(n); }

QString ceroDecimales(double x) { return QString::number(x, 'g', 15).replace(u'.', u','); }

} // namespace

bool CargaPresupuestoImprimir(App &app, qint64 npre)
{
    const std::optional<Presupuesto> leido = LeePresupuesto(app, npre);
    if (!leido || leido->lineas.isEmpty())
        return false;
    const Presupuesto &p = *leido;
    auto &doc = app.state<DocumentoImpreso>();
    doc.NumeroDocumentoImpreso = QString::number(p.npre);
    doc.DesdeRegistro = false;
    doc.TipoDocumentoImpreso = QStringLiteral("P");
    doc.CodigoDocumento.clear();
    doc.NombreClienteDocumento = p.NombreCliente;
    doc.ClienteDocumento = p.DniCliente;
    doc.FechaDocumento = p.Fecha.toString(QStringLiteral("dd/MM/yyyy"));
    doc.HoraDocumento = p.Hora.left(5);
    doc.NombreOperadorDocumento = p.Operador;
    doc.ImporteDocumento = DeCentimos(p.total);
    doc.DocumentoAnulado = QStringLiteral("0");
    doc.SinValorar = false;
    doc.MesaDocumento.clear();
    QList<LineaTicket> lineas{LineaTicket{}};
    int n = 0;
    for (const LineaPresupuesto &l : p.lineas) {
        LineaTicket t;
        t.Nlinea = QString::number(++n);
        t.Codigo = l.Codigo;
        t.Descripcion = l.DescuentoLinea > 0
                            ? (QStringLiteral(".Dto. ") + ceroDecimales(l.DescuentoLinea) + QStringLiteral("% ") + l.Producto).left(50)
                            : l.Producto;
        t.DescripcionTactil = t.Descripcion;
        t.Cantidad = l.cantidad;
        t.Punitario = DeCentimos(l.Punitario);
        t.Precio = DeCentimos(l.Precio);
        t.IvaArticulo = l.IvaProducto;
        t.TipoArticulo = QStringLiteral("N");
        t.Observaciones = l.Observacion;
        lineas << t;
    }
    app.state<EstadoLineasImpresion>().LineasImprimir = lineas;
    const bool ivaIncluido = p.IVa == 0;
    CalculaDesgloseIvaImprimir(app, ivaIncluido);
    app.state<EstadoTotalesVenta>().TotalesVenta = DameTotalesIva(app, ivaIncluido);
    auto &extra = app.state<DatosPresupuestoImpreso>();
    extra.Telefono = p.Telefono;
    extra.Observaciones = p.Observaciones;
    extra.IvaIncluido = ivaIncluido;
    return true;
}

QStringList ImprimePresupuestoSpool(App &app)
{
    auto &doc = app.state<DocumentoImpreso>();
    const auto &extra = app.state<DatosPresupuestoImpreso>();
    const auto &aj = app.state<AjustesImpresion>();
    const auto &pd = app.state<ParametrosDocumentos>();
    const auto &defs = app.state<TextosTicket>().DefinicionesTicket;
    const QString raya = RepiteCadena(QStringLiteral("_"), 42);
    QStringList l;
    for (int i = 0; i <= 5; ++i) {
        const DefinicionTicket &d = defs[i];
        if (!d.Mostrar)
            continue;
        const QString t = ConvierteAcentos(d.Texto);
        if (d.Expandido)
            l << modoImpresionPresupuesto(32) + t + modoImpresionPresupuesto(0);
        else if (d.Negrita)
            l << modoImpresionPresupuesto(8) + t + modoImpresionPresupuesto(0);
        else
            l << t;
    }
    if (doc.ClienteDocumento.trimmed() != u"0" && !doc.ClienteDocumento.trimmed().isEmpty()) {
        l << raya;
        const db::Recordset c = SesionPrincipal(app).query(
            TPV_SQL("SELECT Nombre, Direccion, poblacion, CodigoPostal, provincia FROM Clientes WHERE CodInterno = ?"),
            {doc.ClienteDocumento.trimmed()});
        if (!c.isEmpty()) {
            l << modoImpresionPresupuesto(8) + ConvierteAcentos(c.text(QStringLiteral("Nombre"))) + u' ' + extra.Telefono
                     + modoImpresionPresupuesto(0);
            if (!c.text(QStringLiteral("Direccion")).trimmed().isEmpty())
                l << QStringLiteral("   ") + ConvierteAcentos(c.text(QStringLiteral("Direccion")));
            QString poblacion = c.text(QStringLiteral("poblacion")).trimmed();
            if (!c.isNull(QStringLiteral("CodigoPostal")))
                poblacion += QStringLiteral("  ") + c.text(QStringLiteral("CodigoPostal"));
            if (!poblacion.trimmed().isEmpty())
                l << QStringLiteral("   ") + poblacion;
            if (!c.text(QStringLiteral("provincia")).trimmed().isEmpty())
                l << QStringLiteral("   ") + ConvierteAcentos(c.text(QStringLiteral("provincia")));
        }
    } else {
        l << modoImpresionPresupuesto(8) + ConvierteAcentos(doc.NombreClienteDocumento) + u' ' + extra.Telefono
                 + modoImpresionPresupuesto(0);
    }
    l << raya;
    if (pd.ImprimeHora) {
        const QDate d = QDate::fromString(doc.FechaDocumento, QStringLiteral("dd/MM/yyyy"));
        doc.FechaDocumento = d.toString(QStringLiteral("dd-MM-yy")) + u' ' + doc.HoraDocumento.left(5);
    }
    if (!extra.Observaciones.isEmpty()) {
        const qsizetype estrella = extra.Observaciones.indexOf(u'*');
        l << QString() << (estrella < 0 ? extra.Observaciones : extra.Observaciones.mid(estrella + 1)) << QString();
    }
    bool numerico = false;
    const qlonglong numero = doc.NumeroDocumentoImpreso.toLongLong(&numerico);
    if (numerico)
        l << AlineaIzquierda(QStringLiteral(" Presupuesto     ") + QString::number(numero), 24) + u' ' + doc.FechaDocumento;
    else
        l << doc.FechaDocumento;
    if (!doc.NombreOperadorDocumento.isEmpty() && doc.NombreOperadorDocumento != u"-")
        l << QStringLiteral(" Atendido por ") + ConvierteAcentos(doc.NombreOperadorDocumento);
    if (aj.ImprimePUnitario)
        l << modoImpresionPresupuesto(141) << QStringLiteral("Cant   Articulo                      Punit          PVP")
          << modoImpresionPresupuesto(0);
    else
        l << modoImpresionPresupuesto(140) + QStringLiteral("Cant   Articulo                       PVP ") + modoImpresionPresupuesto(0);
    const QList<LineaTicket> &lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const LineaTicket &t = lineas[i];
        const QString cantidad = ceroDecimales(t.Cantidad);
        const int exceso = int(cantidad.size()) - 3;
        if (aj.ImprimePUnitario) {
            const int w = exceso < 1 ? 31 : 31 - exceso;
            l << modoImpresionPresupuesto(1)
              << AlineaDerecha(cantidad, 3) + u' ' + AlineaIzquierda(ConvierteAcentos(t.Descripcion.left(w)), w) + u' '
                     + AlineaDerecha(FormateaDosDecimales(t.Punitario), 6) + u' ' + AlineaDerecha(FormateaDosDecimales(t.Precio), 13)
              << modoImpresionPresupuesto(0);
        } else {
            l << AlineaDerecha(cantidad, 3) + u' ' + AlineaIzquierda(ConvierteAcentos(t.Descripcion.left(31)), 31) + u' '
                     + AlineaDerecha(FormateaDosDecimales(t.Precio), 6);
        }
        if (!t.Observaciones.isEmpty() && t.Observaciones != u"-")
            l << QStringLiteral("   -") + t.Observaciones;
    }
    l << raya;
    bool conIva = false;
    const QList<GrupoIva> &tipos = app.state<CatalogoCobros>().ListaTiposIva;
    for (qsizetype k = 1; k < tipos.size(); ++k) {
        if (tipos[k].Base <= 0)
            continue;
        conIva = true;
        l << AlineaDerecha(QStringLiteral("Base     "), 31) + AlineaDerecha(FormateaDosDecimales(tipos[k].Base), 11);
        l << AlineaDerecha(pd.TextoNombImpuesto + u' ' + ceroDecimales(tipos[k].CodigoIva) + QStringLiteral(" %  "), 31)
                 + AlineaDerecha(FormateaDosDecimales(tipos[k].Cuota), 11);
    }
    if (conIva) {
        l << AlineaDerecha(RepiteCadena(QStringLiteral("_"), 10), 42);
        l << AlineaDerecha(QStringLiteral("Total    "), 31) + modoImpresionPresupuesto(24)
                 + AlineaDerecha(FormateaDosDecimales(doc.ImporteDocumento), 11) + modoImpresionPresupuesto(0);
    }
    l << QString();
    for (int i = 6; i <= 10; ++i)
        if (defs[i].Mostrar)
            l << QString();
    for (int i = 0; i < aj.LineasFinTicket; ++i)
        l << QString();
    return l;
}

bool ImprimePresupuesto(App &app, qint64 npre, bool logo, const QString &impresora, QString &error)
{
    if (!CargaPresupuestoImprimir(app, npre)) {
        error = QStringLiteral("El presupuesto no existe o no tiene líneas");
        return false;
    }
    const bool ivaIncluido = app.state<DatosPresupuestoImpreso>().IvaIncluido;
    if (EsPuertoImpresora(impresora)) {
        const QStringList lineas = ImprimePresupuestoSpool(app);
        PuertoImpresora puerto;
        if (!puerto.abre(app, impresora)) {
            error = TextoImpresoraNoDisponible(impresora);
            return false;
        }
        if (logo)
            ImprimeLogoPuerto(app, puerto, QStringLiteral("T"));
        for (const QString &linea : lineas)
            puerto.escribeLinea(linea);
        CortaPapelPuerto(app, puerto);
        const bool ok = puerto.cierra();
        error = puerto.error();
        return ok;
    }
    if (EsImpresoraTicket(impresora) || EsImpresoraOpos(impresora)) {
        const QStringList lineas = ImprimePresupuestoSpool(app);
        const ResultadoSpool r = ImprimeTrabajoSpool(
            app, impresora, [&] { EscribeLineasSpool(app, lineas, logo); }, AvisoImpresora::Ninguno);
        error = r.error;
        return r.ok;
    }
    if (!ImprimeDocumentoPagina(app, impresora, ivaIncluido, false, QStringLiteral("P"))) {
        error = TextoImpresoraNoDisponible(impresora);
        return false;
    }
    return true;
}

QString PdfPresupuesto(App &app, qint64 npre)
{
    if (!CargaPresupuestoImprimir(app, npre))
        return {};
    return ImprimirFacturaPdf(app, app.state<DatosPresupuestoImpreso>().IvaIncluido, false, QStringLiteral("P"));
}

} // namespace tpv
