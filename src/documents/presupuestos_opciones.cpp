#include "documents/presupuestos_opciones.h"

#include "customers/frm_nuevo_cliente.h"
#include "access/frm_apagar.h"
#include "access/frm_salir.h"
#include "access/login_camarero.h"

#include "rights/clave_operacion.h"
#include "backoffice/acciones_presupuestos.h"
#include "backoffice/frm_busca_presupuesto.h"
#include "backoffice/frm_presupuestos.h"
#include "backoffice/presupuestos.h"
#include "core/app.h"
#include "core/articulos.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/errores.h"
#include "core/documento_presupuesto.h"
#include "core/mensajes.h"
#include "ui/mensajes_pantalla.h"
#include "core/servicios.h"
#include "customers/frm_clientes2.h"
#include "documents/copia_email.h"
#include "fiscal/cadena_ticketbai.h"
#include "platform/statement_registry.h"
#include "printing/impresoras_sistema.h"
#include "printing/listado_preparacion.h"
#include "printing/presupuesto_impreso.h"
#include "printing/visor_cliente.h"
#include "core/registro_diario.h"
#include "core/correo_disponible.h"
#include "core/data_environment.h"
#include "core/pdf_email.h"
#include "services/buzon_email.h"
#include "services/cola_correo.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/identificacion_operador.h"
#include "state/estado_cliente_venta.h"
#include "core/venta_abierta.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace tpv {

namespace {

inline const QString kGruposPresupuestosAuto = QStringLiteral("ADMINISTRADORES#AVANZADOS#SUPERUSUARIOS#");
// The subject of a budget's mail: this and its number.
inline const QString kAsuntoPresupuesto = QStringLiteral("Presupuesto ");

// The printers a budget can go to: the till's receipt, invoice and
// delivery-note printers as its local settings file spells them (the
// loaded settings are upper-cased, which would list an installed printer
// twice), in the file's order, then the installed ones, each once.
QStringList impresorasPresupuesto(App &app)
{
    QStringList lista;
    const auto anade = [&lista](const QString &n) {
        if (!n.trimmed().isEmpty() && !lista.contains(n))
            lista << n;
    };
    if (DataConnection &local = app.state<DataEnvironment>().Connection2(); local.isOpen())
        IntentaPaso(app, QStringLiteral("CargaImpresoras "), [&] {
            for (db::Recordset rs = local.session().query(TPV_SQL_LOCAL("select Codigo, Valor from parametroslocales"));
                 !rs.eof(); rs.moveNext()) {
                const QString codigo = rs.text(QStringLiteral("Codigo")).trimmed().toUpper();
                if (codigo == u"PUERTOTICKET" || codigo == u"IMPRESORAFACTURA" || codigo == u"IMPRESORAALBARANES")
                    anade(rs.text(QStringLiteral("Valor")));
            }
        });
    const auto &instaladas = app.state<ImpresorasSistema>().Instaladas;
    if (instaladas)
        for (const QString &n : instaladas())
            anade(n);
    return lista;
}

std::optional<ClientePresupuesto> eligeClientePresupuesto(App &app, QWidget *parent)
{
    // The budget's own customer: the open sale's is not touched.
    const ResultadoClientes2 escogido = FrmClientes2::pideSinVenta(app, parent);
    std::optional<ClientePresupuesto> elegido;
    if (escogido.Elegido && !escogido.CodInterno.isEmpty()) {
        const QString &codigo = escogido.CodInterno;
        const db::Recordset rs = SesionPrincipal(app).query(
            TPV_SQL("SELECT Nombre, Telefono, Descuento, TarifaPresupuesto FROM Clientes WHERE CodInterno = ?"), {codigo});
        if (!rs.isEmpty())
            elegido = ClientePresupuesto{codigo, rs.text(QStringLiteral("Nombre")), rs.text(QStringLiteral("Telefono")),
                                         rs.number(QStringLiteral("Descuento")), rs.text(QStringLiteral("TarifaPresupuesto"))};
    }
    return elegido;
}

} // namespace

bool EnviaPresupuestoEmail(App &app, qint64 npre, QWidget *parent)
{
    // A mail still waiting, another screen's PDF hand-over or a budget mail
    // still queued, is told; it is dropped only when the user says so.
    QList<EntradaColaCorreo> pendientes;
    for (const EntradaColaCorreo &e : CorreosEnCola(app))
        if (e.mensaje.asunto.startsWith(kAsuntoPresupuesto))
            pendientes << e;
    QStringList enCola;
    for (const EntradaColaCorreo &e : pendientes)
        enCola << e.mensaje.destinatarios.join(u'#');
    if (!AtiendeEmailPendiente(app, enCola, [&] {
            for (const EntradaColaCorreo &e : pendientes)
                QuitaCorreoEnCola(app, e.id);
        }))
        return false;
    // The budget's own customer is proposed, never the open sale's.
    const QString cliente = IntentaPaso(app, QStringLiteral("EnviaPresupuestoEmail "), [&] {
                                const auto guardado = LeePresupuestoGuardado(app, npre);
                                return guardado ? guardado->cliente : QStringLiteral("0");
                            }).valorO(QStringLiteral("0"));
    const QString direcciones = PideDireccionesEmailCliente(app, parent, cliente);
    if (direcciones.isEmpty())
        return false;
    const QString pdf = IntentaPaso(app, QStringLiteral("EnviaPresupuestoEmail "), [&] { return PdfPresupuesto(app, npre); })
                            .valorO(QString());
    if (pdf.isEmpty()) {
        Aviso(app, QStringLiteral("No se ha podido preparar la copia para el email"));
        return false;
    }
    const QString nombre = kAsuntoPresupuesto + QString::number(npre);
    QString destino = direcciones;
    destino.replace(u'#', u';');
    bool dejado = false;
    if (CorreoSmtpConfigurado(app)) {
        // One queue entry with the budget under its own name, for these
        // addresses only; a send that fails waits in the queue.
        QTemporaryDir dir;
        const QString adjunto = dir.filePath(nombre + QStringLiteral(".pdf"));
        const QString id = dir.isValid() && QFile::copy(pdf, adjunto)
                               ? EncolaCorreo(app, nombre, QStringLiteral("Le enviamos adjunto el presupuesto ") + QString::number(npre) + u'.',
                                              {adjunto}, destino.split(u';', Qt::SkipEmptyParts))
                               : QString();
        QFile::remove(pdf);
        dejado = !id.isEmpty();
        if (dejado) {
            const ResultadoSmtp r = EnviaCorreoEnCola(app, id);
            if (r.permanente) {
                AvisaEnvioCorreo(app, nombre, r, QString());
                return false;
            }
            if (!r.enviado) {
                // Handed over, not gone: said as it is.
                AvisoTemporal(app, QStringLiteral("El email queda pendiente de envío: ") + r.error);
                return true;
            }
        }
    } else {
        dejado = !DejaAdjuntoBuzon(app, destino, pdf, nombre + QStringLiteral(".pdf"), true).isEmpty();
    }
    if (!dejado) {
        Aviso(app, QStringLiteral("No se ha podido dejar la copia en el buzón del email"));
        return false;
    }
    AvisoTemporal(app, QStringLiteral("Documento enviado"));
    return true;
}

namespace {

// The budget screens' steps, done by the documents, printing, customers
// and rights folders.
class AccionesPresupuestosDocumentos final : public AccionesPresupuestos
{
public:
    std::optional<QString> PideTexto(App &app, QWidget *parent, const QString &titulo, const QString &inicial) override
    {
        app.state<EstadoDialogos>().TextoMensaje = titulo;
        return FrmNuevoCliente::pide(app, parent, titulo, inicial);
    }

    std::optional<QString> EligeOperador(App &app, QWidget *parent) override
    {
        if (!app.state<AjustesPantallaVentas>().OperadorGrafico)
            return MuestraLoginCamarero(app);
        FrmCamareroGrafico grafico(app, parent);
        grafico.seleccionaOperador(app.state<EstadoVenta>().CodigoOperadorActual);
        app.dialogs().show(grafico);
        app.state<EstadoIdentificacionOperador>().TicksInactividad = 0;
        return grafico.Resultado();
    }

    std::optional<ClientePresupuesto> EligeCliente(App &app, QWidget *parent) override
    {
        return eligeClientePresupuesto(app, parent);
    }

    bool ImprimePresupuesto(App &app, qint64 npre, const QString &impresora) override
    {
        QString error;
        const auto r = IntentaPaso(app, QStringLiteral("ImprimePresupuesto "), [&] {
            return tpv::ImprimePresupuesto(app, npre, app.state<AjustesImpresion>().ImprimeLogo, impresora, error);
        });
        if (!r)
            error = r.error();
        if (!r || !r.valor()) {
            CajaSistema(app, QMessageBox::Critical, QStringLiteral("Error al imprimir presupuesto"), error);
            return false;
        }
        return true;
    }

    bool EnviaEmailDisponible(App &app) override
    {
        return EnvioDocumentosEmailDisponible(app);
    }

    bool EnviaPresupuestoEmail(App &app, qint64 npre, QWidget *parent) override
    {
        return tpv::EnviaPresupuestoEmail(app, npre, parent);
    }

    bool PideCredenciales(App &app, const QString &texto) override
    {
        return PideClaveGrupo(app, texto, kGruposPresupuestosAuto);
    }

    void ListadoPreparacion(App &app, QWidget *parent, const QDate &dia, bool conPresupuestos) override
    {
        // The key that asks for the listing has shown "Imprimiendo ..." first.
        const auto r = IntentaPaso(app, QStringLiteral("GeneraListadoPreparacion "),
                                   [&] { GeneraListadoPreparacion(app, dia, dia, parent, conPresupuestos); });
        if (!r)
            CajaSistema(app, QMessageBox::Critical, QStringLiteral("Error al imprimir presupuesto"), r.error(), parent);
    }
};

// The automatic station's "Salir", over the budget search: the exit
// dialog. Left without a choice, the search stays; the power-off goes to
// the shutdown screen (the dialog judged SALIR_WIN2 and asked), and the
// search stays behind it. True when leaving to Windows was granted (the
// dialog judged the credential): the caller ends the program.
bool SalidaDesdeBusqueda(App &app, QWidget *busca)
{
    std::optional<QString> salida;
    {
        FrmSalir salir(app, busca);
        if (app.dialogs().show(salir) != QDialog::Accepted)
            return false;
        salida = salir.Resultado();
    }
    if (!salida)
        return false;
    if (*salida == QLatin1String("APAGAR")) {
        IntentaPaso(app, QStringLiteral("Visor apagado "), [&] { DespedidaVisor(app); });
        EscribeLog(app, QStringLiteral("apagado"));
        FrmApagar apagar(app, busca);
        apagar.NoCopia = false;
        app.dialogs().show(apagar);
        return false;
    }
    return true;
}

} // namespace

void RegistraAccionesPresupuestos(App &app)
{
    RegistraServicio<AccionesPresupuestos>(app, std::make_shared<AccionesPresupuestosDocumentos>());
}

PresupuestosElegidos AbrePresupuestos(App &app, QWidget *parent)
{
    PresupuestosElegidos elegidos;
    std::optional<QString> entregado;
    {
        FrmBuscaPresupuesto busca(app, parent);
        busca.ArranqueAuto = QFileInfo::exists(app.folder().file(QStringLiteral("PresupuestosAuto.dat")));
        busca.Impresoras = impresorasPresupuesto(app);
        busca.SalirAWindows = [&app, &elegidos, &busca] {
            if (!SalidaDesdeBusqueda(app, &busca))
                return;
            elegidos.SalirAWindows = true;
            busca.reject();
        };
        app.dialogs().show(busca);
        entregado = busca.Resultado();
    }
    if (elegidos.SalirAWindows || !entregado)
        return elegidos;
    const QString valor = entregado->trimmed();
    if (!valor.contains(u'#')) {
        elegidos.Presupuesto = valor;
        return elegidos;
    }
    for (const QString &n : valor.split(u'#', Qt::SkipEmptyParts))
        elegidos.Albaranes << n.toLongLong();
    return elegidos;
}

DocumentoServido SirvePresupuesto(App &app, qint64 npre, ClaseDocumento clase, const QDateTime &momento,
                                  const QString &formaPago)
{
    const auto &caja = app.state<AjustesCaja>();
    const auto &venta = app.state<EstadoVenta>();
    PeticionServicio p;
    p.origenes = {QStringLiteral("PRE") + QString::number(npre)};
    Documento &d = p.plantilla;
    d.clase = clase;
    d.serie = caja.SerieTerminal;
    d.caja = caja.CajaDefecto;
    d.fecha = QDateTime(momento.date(), QTime(momento.time().hour(), momento.time().minute()));
    // The chosen moment dates the document only: its opening is when it
    // is made.
    const QDateTime ahora = app.clock().now();
    d.diaInicio = ahora.date();
    d.horaInicio = QTime(ahora.time().hour(), ahora.time().minute());
    d.operador = venta.CodigoOperadorActual.isEmpty() ? caja.OperadorDefecto : venta.CodigoOperadorActual;
    d.mesa = caja.MesaDefecto;
    // The budget's lines as stored, each under its article's family (as
    // the closings count them) and the operator who serves it.
    p.compone = [formaPago](App &a, const QList<Documento> &origenes, Documento &nuevo) {
        AnadeLineasOrigen(origenes.first(), nuevo, true);
        for (LineaDocumento &l : nuevo.lineas) {
            const QString familia = DameFichaArticuloDesdeBase(a, l.codigo).CodigoFamilia;
            l.familia = familia.isEmpty() ? QStringLiteral("00") : familia;
            l.operador = nuevo.operador;
        }
        nuevo.pagos << PagoDocumento{formaPago, nuevo.Totales().total};
    };
    // A dated document stores no amount in words.
    p.grabacion.cadena = [](App &a, const QString &codigo) { EntraDocumentoEnCadena(a, codigo); };
    p.grabacion.fechaElegida = true;
    return SirveDocumento(app, p);
}

QList<LineaVenta> LineasPresupuestoVenta(App &app, qint64 npre, QString &cliente)
{
    const std::optional<Presupuesto> p = LeePresupuesto(app, npre);
    if (!p)
        return {};
    cliente = p->DniCliente;
    QList<LineaVenta> lineas;
    for (const LineaPresupuesto &l : p->lineas) {
        LineaVenta v;
        v.Linea = l.linea;
        v.CodigoArticulo = l.Codigo;
        const FichaArticulo ficha = DameFichaArticuloDesdeBase(app, l.Codigo);
        v.CodigoFamilia = ficha.CodigoFamilia.isEmpty() ? QStringLiteral("00") : ficha.CodigoFamilia;
        v.Cantidad = l.cantidad;
        // A discounted line carries the sale's own discount mark, so the
        // sale knows it as discounted (its print detail, its removal).
        v.Descripcion = l.DescuentoLinea > 0
                            ? (QStringLiteral(".DTO.") + QString::number(l.DescuentoLinea, 'g', 15).replace(u'.', u',')
                               + QStringLiteral("% ") + l.Producto)
                                  .left(50)
                            : l.Producto;
        // The sale charges what the budget asks: a discounted line's unit
        // price is its amount over its quantity.
        v.PUnitario = l.DescuentoLinea != 0 && l.cantidad != 0 ? DeCentimos(l.Precio) / l.cantidad : DeCentimos(l.Punitario);
        v.Numerico = l.Precio;
        // A set menu's dishes and a fast-food article's components keep
        // their letters, so the sale treats them as its own.
        v.TipoArticulo = l.TipoArticulo.isEmpty() ? QStringLiteral("N") : l.TipoArticulo;
        v.IvaArticulo = l.IvaProducto;
        v.Observaciones = l.Observacion == u"-" ? QString() : l.Observacion;
        lineas << v;
    }
    return lineas;
}

} // namespace tpv
