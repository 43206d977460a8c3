// The kitchen ticket as raw text: on a port printer and through the spooler.
#include "kitchen/ticket_cocina.h"

#include "core/app.h"
#include "core/descripcion_caja.h"
#include "core/descripcion_calificador.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/fechas.h"
#include "core/mensajes.h"
#include "core/nombre_foto_operador.h"
#include "core/numeracion.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "state/estado_curso_actual.h"
#include "platform/vb_format.h"
#include "printing/bloques_recibo.h"
#include "printing/cajon_impresora.h"
#include "printing/comandos_impresora.h"
#include "printing/esc_pos.h"
#include "printing/impresoras_sistema.h"
#include "printing/puerto_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "printing/texto_impresora.h"
#include "kitchen/envio_cocina.h"
#include "orders/mesa_abierta.h"
#include "services/pedidos_csv.h"
#include "kitchen/impresoras_cocina.h"
#include "kitchen/salida_ticket_cocina.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_cocina.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_cocina.h"

#include <QCoreApplication>
#include <functional>
#include <stdexcept>

namespace tpv {

namespace {

const QString kD32(32, u'-');
const QString kD27(27, u'-');
const QString kD34(34, u'-');
const QString kAsteriscos39(39, u'*');
const QString kAsteriscos26 = QStringLiteral(" ") + QString(26, u'*');

// What the header rows of every kitchen ticket say.
struct Cabecera {
    QString codigo;       // the place code, printable
    QString mesa;         // DefinicionMesaActual upper-cased + " de " + place
    QString operador;     // converted name + " " + time
    QString fecha;        // "dd/MM/yy"
    QString hora;         // "HH:mm"
    QString caja;         // till description
    QString pedido;       // order number text
    bool llevarAplica = false;  // the take-away question applies and the option is on
};

Cabecera cabeceraTicketCocina(App &app, const ImpresoraRemota &p)
{
    Cabecera c;
    const auto &pv = app.state<EstadoPantallaVentas>();
    c.codigo = TextoImprimible(p.Codigo);
    // In the slip's code page, as the dish lines go: "Salón" is no Latin-1 byte.
    c.mesa = ConvierteAcentos(pv.DefinicionMesaActual.toUpper() + QStringLiteral(" de ")
                              + app.state<EstadoMesaAbierta>().LugarServicio);
    const QDateTime ahora = app.clock().now();
    c.hora = ahora.toString(QStringLiteral("HH:mm"));
    c.fecha = ahora.toString(QStringLiteral("dd/MM/yy"));
    c.operador = DameNombreFotoOperador(app, app.state<EstadoVenta>().CodigoOperadorActual).Nombre;
    c.caja = DameDescripcionCaja(app, app.state<AjustesCaja>().CajaDefecto);
    c.pedido = TextoImprimible(DamePedidoMesa(app, app.state<EstadoVenta>().MesaActual));
    c.llevarAplica = PreguntaParaLlevar(app) && app.state<AjustesPantallaVentas>().ActivarParaLlevar;
    return c;
}

// The lines of LineasCocina of one course (or of the no-course block) that
// are new for the place, in order.
QList<qsizetype> lineasDe(App &app, const FlagsCocina &flags, const QString &codigo, const QString *curso)
{
    const auto &lineas = app.state<EstadoEnvioCocina>().LineasCocina;
    QList<qsizetype> elegidas;
    for (qsizetype k = 1; k < lineas.size(); ++k) {
        const LineaTicket &l = lineas.at(k);
        if (!l.Lugarpreparacion.contains(codigo) || flags.enCocina(l.Nlinea))
            continue;
        if (curso ? l.Grupo == *curso : VaSinCurso(app, l.Grupo))
            elegidas << k;
    }
    return elegidas;
}

// Walks the new lines of the place course by course (`alCurso` before each
// course that has some), then `antesSinCurso` and the lines without course.
// Answers how many lines it gave to `alItem`.
int recorreLineasCocina(App &app, const FlagsCocina &flags, const QString &codigo,
                        const std::function<void(const QString &descripcion)> &alCurso,
                        const std::function<void()> &antesSinCurso,
                        const std::function<void(const LineaTicket &, bool conCurso)> &alItem)
{
    const auto &lineas = app.state<EstadoEnvioCocina>().LineasCocina;
    const auto &tipos = app.state<CursoActual>().ListaTiposPlatos;
    int contadas = 0;
    for (qsizetype t = 1; t < tipos.size(); ++t) {
        const QList<qsizetype> delCurso = lineasDe(app, flags, codigo, &tipos.at(t).Codigo);
        if (delCurso.isEmpty())
            continue;
        alCurso(tipos.at(t).Descripcion);
        for (const qsizetype k : delCurso) {
            ++contadas;
            alItem(lineas.at(k), true);
        }
    }
    antesSinCurso();
    for (const qsizetype k : lineasDe(app, flags, codigo, nullptr)) {
        ++contadas;
        alItem(lineas.at(k), false);
    }
    return contadas;
}

enum class Eleccion { Ticket, Nada, Siguientes };

// The first new line of the place decides; with none, a table where some
// line is still not in the kitchen gets nothing, and one with everything
// sent the next-courses notice when the printer takes it.
Eleccion elige(App &app, const FlagsCocina &flags, const QString &codigo, const QString &nombre)
{
    const auto &lineas = app.state<EstadoVenta>().LineasTicket;
    bool algunaFuera = false;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const bool enCocina = flags.enCocina(lineas.at(i).Nlinea);
        if (!enCocina && lineas.at(i).Lugarpreparacion.contains(codigo))
            return Eleccion::Ticket;
        algunaFuera |= !enCocina;
    }
    if (algunaFuera)
        return Eleccion::Nada;
    return NombreImpresoraEstaEnSiguientesPlatos(app, nombre) ? Eleccion::Siguientes : Eleccion::Nada;
}

// ------------------------------------------------------------ port printer

QString modoTamano(App &app)
{
    switch (app.state<ParametrosCocina>().TamanoCocina) {
    case 0: return ModoTicketCocina(14);
    case 1: return ModoTicketCocina(17);
    case 2: return ModoTicketCocina(20);
    case 3: return ModoTicketCocina(33);
    default: return ModoTicketCocina(32);
    }
}

QString reglaCurso(App &app)
{
    const short t = app.state<ParametrosCocina>().TamanoCocina;
    return QStringLiteral(" ") + QString(t >= 0 && t <= 2 ? 27 : 20, u'-');
}

// The item text of the port ticket: under a course a line described
// exactly "VARIOS" shows its touch text.
QString textoPuertoTicketCocina(App &app, const LineaTicket &l, bool conCurso)
{
    if (conCurso && l.Descripcion == u"VARIOS")
        return l.DescripcionTactil;
    return TextoCocinaLinea(app, l);
}

// The take-away or dine-in label, when the question applies.
void etiquetaLlevarPuerto(App &app, SalidaTicketCocina &s, const Cabecera &c)
{
    const std::optional<QString> etiqueta = EtiquetaLlevarTicketCocina(app, c.llevarAplica);
    if (!etiqueta)
        return;
    s.linea();
    s.codigo(ModoTicketCocina(32));
    s.linea(QStringLiteral(" ") + TextoImprimible(*etiqueta));
    s.codigo(ModoTicketCocina(21));
}

// Header rows shared by the ticket and the next-courses notice (alerter,
// title, label, rule, operator, size, table, covers, till). The split
// send's tickets (`alerta` false) never pulse the alerter.
void cabeceraPuerto(App &app, SalidaTicketCocina &s, PuertoImpresora &puerto, const Cabecera &c, bool logo,
                    bool alerta = true)
{
    const auto &pv = app.state<EstadoPantallaVentas>();
    const auto &venta = app.state<EstadoVenta>();
    if (alerta && app.state<ParametrosCocina>().CocinaSonido)
        AbreCajonPuerto(app, puerto);
    if (logo)
        ImprimeLogoPuerto(app, puerto, QStringLiteral("T"));
    if (pv.ReenvioCocina) {
        s.codigo(ModoTicketCocina(21));
        s.linea(QStringLiteral("REENVIO para ") + c.codigo);
    } else if (app.state<ParametrosCocina>().CocinaNombre) {
        s.codigo(ModoTicketCocina(32));
        s.linea(c.codigo);
    }
    etiquetaLlevarPuerto(app, s, c);
    s.codigo(ModoTicketCocina(21));
    s.linea(kD32);
    if (app.state<ParametrosCocina>().CocinaResponsable)
        s.linea(ConvierteAcentos(c.operador + u' ' + c.hora + QStringLiteral("   ") + c.fecha));
    s.codigo(modoTamano(app));
    if (app.state<ParametrosCocina>().CocinaLugar) {
        s.codigo(ModoTicketCocina(32));
        s.linea(c.mesa);
        s.codigo(ModoTicketCocina(0));
    }
    if (app.state<AjustesImpresion>().ImprimirComensales && venta.ComensalesActual > QStringLiteral("1"))
        s.linea(QStringLiteral("Comensales ") + TextoImprimible(venta.ComensalesActual));
    s.codigo(ModoTicketCocina(0));
    if (app.state<ParametrosCocina>().CocinaDesde) {
        s.codigo(ModoTicketCocina(0));
        s.linea(QStringLiteral("Enviado desde ") + ConvierteAcentos(c.caja));
        s.codigo(ModoTicketCocina(21));
    }
}

void pedidoPuerto(App &app, SalidaTicketCocina &s, const Cabecera &c)
{
    if (app.state<ParametrosCocina>().ModoPedidos) {
        s.codigo(ModoTicketCocina(32));
        s.linea(ConvierteAcentos(QStringLiteral("Nº pedido ") + c.pedido));
    }
    s.codigo(modoTamano(app));
    if (app.state<AjustesImpresion>().TicketCorto)
        Espera(1000);
}

void itemPuerto(App &app, SalidaTicketCocina &s, const LineaTicket &l, bool conCurso)
{
    s.linea(ConvierteAcentos(CantidadTicketCocina(l.Cantidad) + QStringLiteral("  ") + textoPuertoTicketCocina(app, l, conCurso)));
    for (const QString &q : CalificadoresTicketCocina(app, l))
        s.linea(QStringLiteral("   > ") + q);
}

void finPuerto(App &app, SalidaTicketCocina &s, PuertoImpresora &puerto, const ImpresoraRemota &p)
{
    for (int i = 0; i < p.espaciopie; ++i)
        s.linea();
    for (int i = 0; i < app.state<AjustesImpresion>().LineasFinTicket + 2; ++i)
        s.linea();
    if (app.state<AjustesImpresion>().TicketCorto)
        CortaPapelPuerto(app, puerto);
    else
        CortaParcialPuerto(app, puerto);
}

// A kitchen ticket's blocks: no customer, totals, payments or QR; the
// lines it printed are counted.
class BloquesCocina : public BloquesRecibo
{
public:
    void cliente() override {}
    void totales() override {}
    void pagos() override {}
    void qr() override {}

    int contadas() const { return m_contadas; }

protected:
    int m_contadas = 0;
};

// The port ticket of one place, block by block: the header rows, the order
// number, the courses and their lines, the next-courses notice and the
// feed and cut.
class TicketCocinaPuerto final : public BloquesCocina
{
public:
    TicketCocinaPuerto(App &app, const ImpresoraRemota &p, const FlagsCocina &flags, const Cabecera &c,
                       SalidaTicketCocina &s, PuertoImpresora &puerto, bool siguientes)
        : m_app(app), m_p(p), m_flags(flags), m_c(c), m_s(s), m_puerto(puerto), m_siguientes(siguientes)
    {
    }

    void cabecera() override;
    void titulo() override { pedidoPuerto(m_app, m_s, m_c); }
    void lineas() override;
    void pie() override;

private:
    App &m_app;
    const ImpresoraRemota &m_p;
    const FlagsCocina &m_flags;
    const Cabecera &m_c;
    SalidaTicketCocina &m_s;
    PuertoImpresora &m_puerto;
    const bool m_siguientes;
};

void TicketCocinaPuerto::cabecera()
{
    if (m_siguientes) {
        cabeceraPuerto(m_app, m_s, m_puerto, m_c, false);
        m_s.linea();
        m_s.linea();
        const QString hora = m_app.state<EstadoVenta>().HoraPreparacionPedido.trimmed();
        if (!hora.isEmpty())
            m_s.linea(QStringLiteral(" Hora Prepara ") + TextoImprimible(hora));
        return;
    }
    for (int i = 0; i < m_p.espaciocab; ++i)
        m_s.linea();
    cabeceraPuerto(m_app, m_s, m_puerto, m_c, m_app.state<ParametrosCocina>().ImprimeLogoCocina);
}

void TicketCocinaPuerto::lineas()
{
    if (m_siguientes)
        return;
    const QString regla = reglaCurso(m_app);
    m_contadas = recorreLineasCocina(
        m_app, m_flags, m_p.Codigo,
        [&](const QString &curso) {
            m_s.codigo(ModoTicketCocina(21));
            m_s.linea(QStringLiteral(" *   ") + ConvierteAcentos(curso));
            m_s.linea(regla);
            m_s.codigo(modoTamano(m_app));
        },
        [&] { m_s.linea(regla); }, [&](const LineaTicket &l, bool conCurso) { itemPuerto(m_app, m_s, l, conCurso); });
}

void TicketCocinaPuerto::pie()
{
    if (m_siguientes) {
        m_s.linea(kD27);
        m_s.linea(QStringLiteral("MARCHANDO SIGUIENTES PLATOS"));
        m_s.linea(kD27);
    } else if (m_contadas == 0 && NombreImpresoraEstaEnSiguientesPlatos(m_app, m_p.Codigo)) {
        m_s.linea(QStringLiteral("MARCHANDO SIGUIENTES PLATOS"));
        m_s.linea(kD27);
    }
    finPuerto(m_app, m_s, m_puerto, m_p);
}

} // namespace

bool ImprimirCocinaPuerto(App &app, const ImpresoraRemota &p, bool &impreso)
{
    impreso = false;
    PuertoImpresora puerto;
    try {
        const FlagsCocina flags(app);
        const Eleccion eleccion = elige(app, flags, p.Codigo, p.Codigo);
        if (eleccion == Eleccion::Nada)
            return true;
        const Cabecera c = cabeceraTicketCocina(app, p);
        const QString nombre = PuertoImpresoraRemota(p.impresora, p.PuertoVirtual);
        if (eleccion == Eleccion::Ticket)
            PreparaLineasCocina(app);
        if (!puerto.abre(app, nombre)) {
            EscribeLog(app, QStringLiteral("imprimirCocina puerto ") + puerto.error());
            return false;
        }
        SalidaTicketCocina s(app, &puerto);
        TicketCocinaPuerto ticket(app, p, flags, c, s, puerto, eleccion == Eleccion::Siguientes);
        ImprimeBloquesRecibo(ticket);
        impreso = eleccion == Eleccion::Ticket && ticket.contadas() > 0;
        const bool cerrado = puerto.cierra();
        if (!s.ok() || !cerrado) {
            EscribeLog(app, QStringLiteral("imprimirCocina puerto ") + puerto.error());
            return false;
        }
        return true;
    } catch (const std::exception &e) {
        if (puerto.abierto())
            puerto.cierra();
        EscribeLog(app, QStringLiteral("imprimirCocina puerto ") + TextoErrorRegistro(e));
    }
    return false;
}

bool ImprimirCocinaPuertoDirecto(App &app, const QString &codigo, const QString &impresora, const QString &nombre,
                                 bool &impreso)
{
    PuertoImpresora puerto;
    try {
        const QString dispositivo = app.state<ImpresorasSistema>().Puerto(impresora);
        if (dispositivo.isEmpty()) {
            EscribeLog(app, QStringLiteral("La impresora ") + impresora + QStringLiteral(" no está en un puerto local")
                                + QStringLiteral("ImprimirCocinaPuertoDirecto"));
            return false;
        }
        if (!puerto.abre(app, dispositivo)) {
            EscribeLog(app, puerto.error() + QStringLiteral("ImprimirCocinaPuertoDirecto"));
            return false;
        }
        const FlagsCocina flags(app);
        ImpresoraRemota lugar;
        lugar.Codigo = codigo;
        const Cabecera c = cabeceraTicketCocina(app, lugar);
        const auto &k = app.state<ParametrosCocina>();
        SalidaTicketCocina s(app, &puerto);
        s.codigo(ModoTicketCocina(0));
        if (app.state<EstadoPantallaVentas>().ReenvioCocina) {
            s.codigo(ModoTicketCocina(21));
            s.linea(QStringLiteral("REENVIO para ") + c.codigo);
        } else {
            s.codigo(ModoTicketCocina(32));
            s.linea(c.codigo);
        }
        etiquetaLlevarPuerto(app, s, c);
        s.codigo(ModoTicketCocina(21));
        s.linea(kD32);
        if (k.CocinaResponsable)
            s.linea(ConvierteAcentos(c.operador + u' ' + c.hora + QStringLiteral("   ") + c.fecha));
        if (k.CocinaLugar) {
            s.codigo(ModoTicketCocina(32));
            s.linea(c.mesa);
            s.codigo(ModoTicketCocina(0));
        }
        if (k.CocinaDesde) {
            s.codigo(ModoTicketCocina(0));
            s.linea(QStringLiteral("Enviado desde ") + ConvierteAcentos(c.caja));
            s.codigo(ModoTicketCocina(21));
        }
        if (k.ModoPedidos) {
            s.codigo(ModoTicketCocina(32));
            s.linea(ConvierteAcentos(QStringLiteral("Nº pedido ") + c.pedido));
            s.codigo(ModoTicketCocina(21));
        }
        if (app.state<AjustesImpresion>().TicketCorto)
            Espera(1000);
        // The table's lines as they stand, of this place exactly.
        const auto &lineas = app.state<EstadoVenta>().LineasTicket;
        const auto nueva = [&](const LineaTicket &l) { return l.Lugarpreparacion == codigo && !flags.enCocina(l.Nlinea); };
        const auto item = [&](const LineaTicket &l) {
            s.linea(ConvierteAcentos(CantidadTicketCocina(l.Cantidad) + QStringLiteral("  ") + TextoCocinaLinea(app, l)));
            for (const QString &q : CalificadoresTicketCocina(app, l))
                s.linea(QStringLiteral("   > ") + q);
        };
        int contadas = 0;
        const auto &tipos = app.state<CursoActual>().ListaTiposPlatos;
        for (qsizetype t = 1; t < tipos.size(); ++t) {
            bool titulo = false;
            for (qsizetype i = 1; i < lineas.size(); ++i) {
                const LineaTicket &l = lineas.at(i);
                if (l.Grupo != tipos.at(t).Codigo || !nueva(l))
                    continue;
                ++contadas;
                if (!titulo) {
                    s.codigo(ModoTicketCocina(29));
                    s.linea(QStringLiteral("    ") + ConvierteAcentos(tipos.at(t).Descripcion));
                    s.codigo(ModoTicketCocina(21));
                    titulo = true;
                }
                item(l);
            }
        }
        s.linea(QStringLiteral(" ") + QString(31, u'-'));
        for (qsizetype i = 1; i < lineas.size(); ++i) {
            const LineaTicket &l = lineas.at(i);
            if (!VaSinCurso(app, l.Grupo) || !nueva(l))
                continue;
            ++contadas;
            item(l);
        }
        if (contadas == 0 && NombreImpresoraEstaEnSiguientesPlatos(app, nombre)) {
            s.linea(QStringLiteral("MARCHANDO SIGUIENTES PLATOS"));
            s.linea(kD32);
        }
        impreso = contadas > 0;
        for (int i = 0; i < app.state<AjustesImpresion>().LineasFinTicket + 2; ++i)
            s.linea();
        CortaParcialPuerto(app, puerto);
        const bool cerrado = puerto.cierra();
        if (!s.ok() || !cerrado) {
            EscribeLog(app, puerto.error() + QStringLiteral("ImprimirCocinaPuertoDirecto"));
            return false;
        }
        return true;
    } catch (const std::exception &e) {
        if (puerto.abierto())
            puerto.cierra();
        EscribeLog(app, TextoErrorRegistro(e) + QStringLiteral("ImprimirCocinaPuertoDirecto"));
    }
    return false;
}

bool ImprimirCocinaPuertoPartes(App &app, const ImpresoraRemota &p)
{
    auto &venta = app.state<EstadoVenta>();
    const auto &lineas = venta.LineasTicket;
    const FlagsCocina flags(app);
    const auto pendiente = [&](const LineaTicket &l) { return !l.Cocina && !flags.enCocina(l.Nlinea); };
    bool alguna = false;
    int total = 0;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const LineaTicket &l = lineas.at(i);
        if (l.Lugarpreparacion != p.Codigo || !pendiente(l))
            continue;
        alguna = true;
        if (l.TipoArticulo != u"W" && l.TipoArticulo != u"M")
            ++total;
    }
    if (!alguna)
        return true;
    const Cabecera c = cabeceraTicketCocina(app, p);
    const QString nombre = PuertoImpresoraRemota(p.impresora, p.PuertoVirtual);
    const auto &tipos = app.state<CursoActual>().ListaTiposPlatos;
    const QString regla = reglaCurso(app);
    bool ok = true;
    int numero = 1;
    for (int parte = 1; parte <= total; ++parte) {
        PuertoImpresora puerto;
        try {
            if (!puerto.abre(app, nombre)) {
                EscribeLog(app, puerto.error() + QStringLiteral("ImprimirCocinaPuertoPartes"));
                ok = false;
                continue;
            }
            SalidaTicketCocina s(app, &puerto);
            for (int i = 0; i < p.espaciocab; ++i)
                s.linea();
            cabeceraPuerto(app, s, puerto, c, app.state<ParametrosCocina>().ImprimeLogoCocina, false);
            if (app.state<ParametrosCocina>().ModoPedidos) {
                s.codigo(ModoTicketCocina(32));
                s.linea(ConvierteAcentos(QStringLiteral("Nº pedido ") + c.pedido));
                s.linea();
                s.linea(QStringLiteral("N  ") + QString::number(numero) + QStringLiteral(" de ") + QString::number(total));
            }
            s.codigo(modoTamano(app));
            if (app.state<AjustesImpresion>().TicketCorto)
                Espera(1000);
            bool tomada = false;
            // The line this ticket takes, then the "W" lines an "F" carries.
            // The text by value: marking the line may detach the list it came from.
            const auto toma = [&](qsizetype k, const QString texto) {
                venta.MarcaEnCocina(k);
                const LineaTicket &l = lineas.at(k);
                tomada = true;
                ++numero;
                s.linea(ConvierteAcentos(CantidadTicketCocina(l.Cantidad) + QStringLiteral("  ") + texto));
                for (const QString &q : CalificadoresTicketCocina(app, l))
                    s.linea(QStringLiteral("   > ") + q);
                if (l.TipoArticulo != u"F")
                    return;
                for (qsizetype j = k + 1; j < lineas.size() && lineas.at(j).TipoArticulo == u"W"; ++j) {
                    venta.MarcaEnCocina(j);
                    const LineaTicket &w = lineas.at(j);
                    s.linea(ConvierteAcentos(CantidadTicketCocina(w.Cantidad) + QStringLiteral("  ") + w.Descripcion));
                    for (const QString &q : CalificadoresTicketCocina(app, w))
                        s.linea(QStringLiteral("   > ") + q);
                }
            };
            for (qsizetype t = 1; t < tipos.size() && !tomada; ++t)
                for (qsizetype k = 1; k < lineas.size() && !tomada; ++k) {
                    const LineaTicket &l = lineas.at(k);
                    if (l.Lugarpreparacion != p.Codigo || l.Grupo != tipos.at(t).Codigo || !pendiente(l))
                        continue;
                    s.codigo(ModoTicketCocina(21));
                    s.linea(QStringLiteral("    ") + ConvierteAcentos(tipos.at(t).Descripcion));
                    s.codigo(modoTamano(app));
                    toma(k, l.Descripcion);
                }
            s.linea(regla);
            for (qsizetype k = 1; k < lineas.size() && !tomada; ++k) {
                const LineaTicket &l = lineas.at(k);
                if (l.Lugarpreparacion != p.Codigo || !VaSinCurso(app, l.Grupo) || !pendiente(l))
                    continue;
                toma(k, l.TipoArticulo == u"W" || l.TipoArticulo == u"P" ? l.Descripcion : TextoCocinaLinea(app, l));
            }
            finPuerto(app, s, puerto, p);
            const bool cerrado = puerto.cierra();
            if (!s.ok() || !cerrado) {
                EscribeLog(app, puerto.error() + QStringLiteral("ImprimirCocinaPuertoPartes"));
                ok = false;
            }
        } catch (const std::exception &e) {
            if (puerto.abierto())
                puerto.cierra();
            EscribeLog(app, TextoErrorRegistro(e) + QStringLiteral("ImprimirCocinaPuertoPartes"));
            ok = false;
        }
    }
    return ok;
}

// ------------------------------------------------------------ raw spooler

namespace {

void itemSpool(App &app, SalidaTicketCocina &s, const LineaTicket &l, bool conCurso)
{
    const QString q = CantidadTicketCocina(l.Cantidad);
    const QString texto = TextoCocinaLinea(app, l);
    if (l.TipoArticulo == u"W") {
        if (std::abs(l.Cantidad) == 1)
            s.linea(ModoTicketCocina(0) + ConvierteAcentos(texto) + ModoTicketCocina(0));
        else
            s.linea(ModoTicketCocina(8) + ConvierteAcentos(q + u' ' + texto) + ModoTicketCocina(0));
    } else {
        const bool uno = conCurso ? l.Cantidad == 1 : std::abs(l.Cantidad) == 1;
        const bool largo = texto.size() > 29;
        const QString primero = largo ? texto.left(28) : texto;
        QStringList filas{ConvierteAcentos(q + QStringLiteral("  ") + primero)};
        if (largo)
            filas << ConvierteAcentos(texto.mid(28));
        for (const QString &f : filas) {
            if (!uno)
                s.linea(ModoTicketCocina(8) + f + ModoTicketCocina(0));
            else if (conCurso)
                s.linea(f);
            else
                s.linea(ModoTicketCocina(0) + f + ModoTicketCocina(0));
        }
    }
    const QString prefijo = conCurso ? QStringLiteral("   > ") : QStringLiteral(" > ");
    for (const QString &c : CalificadoresTicketCocina(app, l))
        s.linea(prefijo + c);
}

// The shared header rows of the spooler ticket and notice.
void mesaYResponsableSpool(App &app, SalidaTicketCocina &s, const Cabecera &c, bool comensalesConModo)
{
    const auto &venta = app.state<EstadoVenta>();
    if (app.state<ParametrosCocina>().CocinaLugar)
        s.linea(ModoTicketCocina(32) + ConvierteAcentos(c.mesa) + ModoTicketCocina(0));
    if (app.state<AjustesImpresion>().ImprimirComensales && fmt::parseNumber(venta.ComensalesActual).value_or(0) > 1) {
        const QString fila = QStringLiteral("Comensales ") + TextoImprimible(venta.ComensalesActual);
        s.linea(comensalesConModo ? ModoTicketCocina(8) + fila + ModoTicketCocina(0) : fila);
    }
    if (app.state<ParametrosCocina>().CocinaResponsable)
        s.linea(ConvierteAcentos(c.operador + u' ' + c.hora + u' ' + c.fecha));
    if (app.state<ParametrosCocina>().CocinaDesde)
        s.linea(QStringLiteral("Enviado desde ") + ConvierteAcentos(c.caja));
    if (app.state<ParametrosCocina>().ModoPedidos) {
        s.linea();
        s.linea(ModoTicketCocina(32) + QStringLiteral(" N pedido ") + c.pedido + ModoTicketCocina(0));
    }
}

void codigoBarrasSpool(App &app, SalidaTicketCocina &s, const Cabecera &c)
{
    QString numero = app.state<ParametrosCocina>().ModoPedidos ? c.pedido : QStringLiteral("0");
    const QString ean = DameCodigoBarrasDocumento(app, QStringLiteral("T"), QStringLiteral("A"), numero);
    if (!ean.isEmpty())
        s.linea(escpos::ean13Text(ean));
}

} // namespace

namespace {

// The kitchen slip of one place written into the raw job already open,
// block by block: with new lines for the place (`nueva`) the ticket, else
// the next-courses notice when the table has nothing new and the printer
// takes it, else only the feed.
class TicketCocinaSpool final : public BloquesCocina
{
public:
    TicketCocinaSpool(App &app, const ImpresoraRemota &p, const QString &nombre, const FlagsCocina &flags,
                      const Cabecera &c, bool nueva, SalidaTicketCocina &s)
        : m_app(app), m_p(p), m_nombre(nombre), m_flags(flags), m_c(c), m_nueva(nueva), m_s(s)
    {
        m_siguientes = !nueva && !HayAlgoNuevoEnLaComanda(app) && NombreImpresoraEstaEnSiguientesPlatos(app, nombre);
        m_llevar = c.llevarAplica && app.state<EstadoPantallaVentas>().EstePedidoParaLlevar;
    }

    void cabecera() override;
    void titulo() override;
    void lineas() override;
    void pie() override;

private:
    App &m_app;
    const ImpresoraRemota &m_p;
    const QString m_nombre;
    const FlagsCocina &m_flags;
    const Cabecera &m_c;
    const bool m_nueva;
    SalidaTicketCocina &m_s;
    bool m_siguientes = false;
    bool m_llevar = false;
};

void TicketCocinaSpool::cabecera()
{
    const auto &cocina = m_app.state<ParametrosCocina>();
    if (!m_nueva && !m_siguientes)
        return;
    for (int i = 0; i <= m_p.espaciocab; ++i)
        m_s.linea();
    if (m_siguientes) {
        if (cocina.CocinaNombre)
            m_s.linea(ModoTicketCocina(32) + m_c.codigo + ModoTicketCocina(0));
        m_s.linea(kD34);
        if (m_llevar)
            m_s.linea(ModoTicketCocina(8) + QStringLiteral("   ") + TextoImprimible(cocina.CocinaLlevar) + ModoTicketCocina(0));
        return;
    }
    if (m_app.state<EstadoPantallaVentas>().ReenvioCocina)
        m_s.linea(ModoTicketCocina(32) + QStringLiteral("REENVIO para ") + m_c.codigo + ModoTicketCocina(0));
    else if (cocina.CocinaNombre)
        m_s.linea(ModoTicketCocina(32) + m_c.codigo + ModoTicketCocina(0));
    if (m_llevar)
        m_s.linea(ModoTicketCocina(32) + u' ' + TextoImprimible(cocina.CocinaLlevar) + ModoTicketCocina(0));
}

void TicketCocinaSpool::titulo()
{
    if (m_siguientes)
        mesaYResponsableSpool(m_app, m_s, m_c, false);
    if (!m_nueva)
        return;
    mesaYResponsableSpool(m_app, m_s, m_c, true);
    const QString hora = m_app.state<EstadoVenta>().HoraPreparacionPedido.trimmed();
    if (!hora.isEmpty()) {
        m_s.linea();
        m_s.linea(QStringLiteral("Hora Prepara ") + TextoImprimible(hora));
    }
}

void TicketCocinaSpool::lineas()
{
    if (!m_nueva)
        return;
    PreparaLineasCocina(m_app);
    m_contadas = recorreLineasCocina(
        m_app, m_flags, m_p.Codigo,
        [&](const QString &curso) {
            m_s.linea();
            m_s.linea(ModoTicketCocina(33) + ConvierteAcentos(curso) + ModoTicketCocina(0));
            m_s.linea(kD34);
        },
        [&] { m_s.linea(kAsteriscos39); },
        [&](const LineaTicket &l, bool conCurso) { itemSpool(m_app, m_s, l, conCurso); });
}

void TicketCocinaSpool::pie()
{
    const bool codBarras = m_app.state<AjustesCocina>().CocinaCodBarras;
    if (m_nueva) {
        if (m_contadas == 0 && NombreImpresoraEstaEnSiguientesPlatos(m_app, m_nombre) && !HayAlgoNuevoEnLaComanda(m_app)) {
            m_s.linea(kAsteriscos26);
            m_s.linea(QStringLiteral(" "));
            m_s.linea(ModoTicketCocina(8) + QStringLiteral("MARCHANDO SIGUIENTES PLATOS") + ModoTicketCocina(0));
            m_s.linea(kAsteriscos26);
        }
        if (codBarras) {
            m_s.linea();
            m_s.linea();
            codigoBarrasSpool(m_app, m_s, m_c);
            // The order display lists the order once it reaches the kitchen.
            if (!m_c.pedido.trimmed().isEmpty())
                EscribePedidoCsv(m_app, m_c.pedido, m_app.state<EstadoPantallaVentas>().EstePedidoParaLlevar);
        }
    } else if (m_siguientes) {
        m_s.linea(kAsteriscos26);
        m_s.linea(QStringLiteral(" "));
        m_s.linea(ModoTicketCocina(8) + QStringLiteral("   SIGUIENTES PLATOS") + ModoTicketCocina(0));
        m_s.linea(QStringLiteral(" "));
        m_s.linea(kAsteriscos26);
        if (codBarras)
            codigoBarrasSpool(m_app, m_s, m_c);
    }
    if (m_nueva || m_siguientes)
        for (int i = 0; i <= m_p.espaciopie; ++i)
            m_s.linea();
    for (int i = 0; i < 5; ++i)
        m_s.linea();
}

} // namespace

bool ImprimirCocinaHibrido(App &app, const ImpresoraRemota &p, const QString &nombre, bool &impreso)
{
    impreso = false;
    try {
        const FlagsCocina flags(app);
        // The place's lines are found by the same substring rule that routed
        // the printer here, so no line of the place is passed over.
        const auto &lineasTicket = app.state<EstadoVenta>().LineasTicket;
        bool nueva = false;
        bool algunaNueva = false;
        for (qsizetype i = 1; i < lineasTicket.size(); ++i) {
            const bool enCocina = flags.enCocina(lineasTicket.at(i).Nlinea);
            nueva |= !enCocina && lineasTicket.at(i).Lugarpreparacion.contains(p.Codigo);
            algunaNueva |= !enCocina;
        }
        if (!nueva && algunaNueva)
            return true;
        const Cabecera c = cabeceraTicketCocina(app, p);
        bool enviado = false;
        const ResultadoSpool r = ImprimeTrabajoSpool(
            app, p.impresora,
            [&] {
                SalidaTicketCocina s(app, nullptr);
                TicketCocinaSpool ticket(app, p, nombre, flags, c, nueva, s);
                ImprimeBloquesRecibo(ticket);
                impreso = nueva && ticket.contadas() > 0;
                if (s.ok())
                    CortaPapelSpool(app);
                enviado = s.ok() && app.state<EstadoSpool>().ImpresoraAbierta;
            },
            AvisoImpresora::Ninguno);
        if (!r.abierta) {
            EscribeLog(app, TextoImpresoraNoDisponible(nombre));
            return false;
        }
        QCoreApplication::processEvents();
        if (!enviado || !r.ok) {
            EscribeLog(app, QStringLiteral("imprimirCocina hibrido ") + app.state<EstadoSpool>().ErrorImpresora);
            return false;
        }
        return true;
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("imprimirCocina hibrido") + TextoErrorRegistro(e));
    }
    return false;
}

} // namespace tpv
