#include "sales/grabacion_prepago.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/documentos_venta.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/numeracion.h"
#include "core/numeracion_documentos.h"
#include "core/registro_diario.h"
#include "documents/opciones.h"
#include "payment/consultas_cobro.h"
#include "platform/connection.h"
#include "printing/comprobante_pago.h"
#include "services/aviso_recarga.h"
#include "services/buzon_email.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresoras.h"
#include "state/catalogo_cobros.h"
#include "state/estado_cobro.h"
#include "state/estado_pantalla_ventas.h"
#include "state/estado_venta.h"

namespace tpv {

namespace {

QString descripcionForma(App &app, const QString &codigo)
{
    for (const FormaPagoLista &f : app.state<CatalogoCobros>().ListaFormasPago)
        if (f.Codigo == codigo)
            return f.Descripcion;
    return codigo;
}

} // namespace

QString GrabarImprimirPrepago(App &app, const QString &familia, const QString &tipoCobro, double cargado)
{
    auto &venta = app.state<EstadoVenta>();
    auto &cobro = app.state<EstadoCobro>();
    const auto &p = app.state<EstadoPantallaVentas>();
    const QString serie = app.state<AjustesCaja>().SerieTerminal;
    const QString caja = app.state<AjustesCaja>().CajaDefecto;
    const QString forma = tipoCobro.trimmed().isEmpty() ? QStringLiteral("CON") : tipoCobro.trimmed();
    venta.TipoDocumentoVenta = QStringLiteral("A");
    cobro.TipoDocumentoElegido = QStringLiteral("A");
    cobro.TotalACobrar = p.txtPrecio;
    cobro.IvaACobrar = QStringLiteral("0");
    const double importe = RedondeaDosDecimales(NumeroDeTexto(p.txtPrecio));
    const QString cliente = venta.ClienteActual.trimmed().isEmpty() ? QStringLiteral("0") : venta.ClienteActual;

    QString codigo;
    try {
        db::Connection &c = SesionPrincipal(app);
        db::Transaction tx(c);
        const QString numero = DameSiguienteNumeroDocumento(app, serie, CodigoTipoDocumento(QStringLiteral("A")));
        codigo = CompruebaDocumentoLibre(app, ComponeNumeroDocumento(QStringLiteral("A"), serie, numero), serie,
                                         QStringLiteral("A"));
        if (codigo.isEmpty())
            throw std::runtime_error("Ojo.Datos de Factura en blanco");
        const QString numeroSinCeros = QString::number(codigo.mid(2).toLongLong());
        const QDateTime ahora = app.clock().now();
        EscribeLog(app, QStringLiteral(" Guardando Datos comanda  prepago documento ") + codigo);
        CabeceraVenta cab;
        cab.Anio = ahora.date().toString(QStringLiteral("yy"));
        cab.Base = importe;
        cab.Cliente = cliente;
        cab.Documento = codigo;
        cab.Fecha = ahora.date();
        cab.FormaPago = forma;
        cab.Hora = ahora.time();
        cab.Importe = importe;
        cab.Mesa = venta.MesaActual;
        cab.Numero = numeroSinCeros;
        cab.Operador = venta.CodigoOperadorActual;
        cab.Serie = serie;
        cab.Tipo = QStringLiteral("A");
        cab.Caja = caja;
        cab.NumImpresion = QStringLiteral("1");
        cab.FormaPago1 = QStringLiteral("CON");
        cab.FormaPago2 = QStringLiteral("CON");
        cab.HoraInicio = ahora.time();
        cab.DiaInicio = ahora.date();
        GrabaCabeceraVentaSinZeta(app, cab);
        EscribeLog(app, QStringLiteral(" Guardando Datos comanda  prepago finalizado"));
        EscribeLog(app, QStringLiteral(" Guardando Datos comanda Linea prepago documento ") + codigo);
        LineaVenta l;
        l.Cantidad = 1;
        l.CodigoArticulo = p.TxtCodigo;
        l.CodigoFamilia = familia;
        l.Descripcion = p.txtCantidad == p.txtPrecio ? p.TxtDescripcion
                                                     : p.TxtDescripcion + QStringLiteral(" (") + p.txtCantidad + QStringLiteral(" )");
        l.Documento = codigo;
        l.Linea = 1;
        l.Numerico = importe;
        l.Operador = venta.CodigoOperadorActual;
        l.PUnitario = importe;
        l.TipoArticulo = QStringLiteral("E");
        l.IvaArticulo = p.IvaLinea;
        l.Caja = caja;
        GrabaLineaVentaSinZeta(app, l);
        EscribeLog(app, QStringLiteral(" Guardando Datos comanda Linea prepago finalizado"));
        CobroDocumento cd;
        cd.Anio = ahora.date().toString(QStringLiteral("yy"));
        cd.FormaCobro = forma;
        cd.ImporteCobrado = importe;
        cd.NDocumento = codigo;
        cd.Ncaja = caja;
        cd.Observaciones = QStringLiteral("Recarga para cliente ") + cliente;
        cd.Serie = serie;
        cd.IdCobroPrevision = QStringLiteral("0");
        GrabaCobroDocumento(app, cd);
        tx.commit();
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("pASAMOSagRABARiMPRIMIRpREPAGO") + TextoError(e));
        Aviso(app, QStringLiteral("No se pudo guardar correctamente la factura") + QChar(13) + TextoError(e));
        return {};
    }
    app.state<DatosDocumento>().CodigoDocumento = codigo;
    // The stored note, then the receipt of its payment.
    IntentaPaso(app, QStringLiteral("pASAMOSagRABARiMPRIMIRpREPAGO"), [&] { REpiteUltimoDoc(app, codigo); });
    ClienteCobro titular;
    IntentaPaso(app, QStringLiteral("pASAMOSagRABARiMPRIMIRpREPAGO"), [&] {
        if (cliente != u"0")
            titular = BuscaClienteCobro(app, cliente);
    });
    ImprimeComprobantePago(app, codigo, FormateaDosDecimales(importe), descripcionForma(app, forma), titular.Nombre);
    // The card's holder is told of the top-up, with the balance it left.
    IntentaPaso(app, QStringLiteral("Aviso de recarga "), [&] {
        const QString direccion = titular.Existe ? DameEmailValido(DameEmailCliente(app, cliente)) : QString();
        if (!direccion.isEmpty())
            EnviaAvisoRecargaTarjeta(app, direccion, titular.Nombre, cargado, titular.SaldoActual);
    });
    return codigo;
}

} // namespace tpv
