#include "sales/mete_linea.h"

#include "core/app.h"
#include "core/articulos.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/totales_documento.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "core/reconexion.h"
#include "core/registro_diario.h"
#include "orders/curso_actual.h"
#include "platform/vb_format.h"
#include "printing/texto_impresora.h"
#include "printing/visor_cliente.h"
#include "sales/refresca_pantalla_ventas.h"
#include "sales/caja_codigo.h"
#include "sales/codigo_tactil_multi.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "sales/preguntas_linea.h"
#include "pricing/tarifas.h"
#include "state/estado_camaras.h"
#include "services/eventos_camaras.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_dispositivos.h"
#include "state/parametros_documentos.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/ofertas_cargadas.h"
#include "startup/conexion_principal.h"
#include "startup/emergencias.h"
#include "platform/statement_registry.h"
#include "core/servicios.h"
#include "core/prueba_automatica.h"

#include <QScopeGuard>

#include <cmath>
#include <functional>
#include <optional>

namespace tpv {

namespace {

const db::CommandDef kComandosMeteLinea[] = {
    {"ContadoresDeMesa", 1, "UPDATE DefMesas SET Avisado = ?, Fecha = ?, Hora = ?, MesaAbierta = ?, HoraFin = ? WHERE (nMesa = ?)",
     nullptr, false},
    {"ModificaStockDia", 1,
     "UPDATE MaestroArticulos SET StockActualDia = StockActualDia - (cantidadrestardia * ?) WHERE codigo = ?", nullptr,
     false},
};
TPV_REGISTER_COMMANDS(kComandosMeteLinea);

constexpr char kLugarError[] = "Error anade codigo. A la altura de ... ";

// A box read as a number; an empty box is 0, anything else unreadable is
// not a number.
std::optional<double> numeroCaja(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return 0.0;
    return fmt::parseNumber(texto);
}

double numeroMeteLinea(const QString &texto)
{
    return fmt::parseNumber(texto).value_or(0);
}

QString textoNumero(double valor)
{
    return fmt::formatNumber(valor, QString());
}

// The quantity read as a plain number up to the first character that cannot
// continue one, so "1,5" counts 1 unit; halves round to even.
int unidadesReceta(const QString &cantidad)
{
    QString prefijo;
    const QString t = cantidad.trimmed();
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isDigit() || c == u'.' || ((c == u'-' || c == u'+') && i == 0))
            prefijo += c;
        else
            break;
    }
    bool ok = false;
    const double n = prefijo.toDouble(&ok);
    return ok ? int(std::nearbyint(n)) : 0;
}

// "dd/MM/yyyy-HH:mm:ss", written digit by digit for the years of four digits.
QString textoFechaHora(const QDateTime &momento)
{
    const QDate dia = momento.date();
    const QTime hora = momento.time();
    if (dia.year() < 1 || dia.year() > 9999 || !hora.isValid())
        return momento.toString(QStringLiteral("dd/MM/yyyy-HH:mm:ss"));
    char16_t texto[19];
    const auto pon = [&](int at, int valor, int ancho) {
        for (int i = ancho - 1; i >= 0; --i, valor /= 10)
            texto[at + i] = char16_t(u'0' + valor % 10);
    };
    pon(0, dia.day(), 2);
    texto[2] = u'/';
    pon(3, dia.month(), 2);
    texto[5] = u'/';
    pon(6, dia.year(), 4);
    texto[10] = u'-';
    pon(11, hora.hour(), 2);
    texto[13] = u':';
    pon(14, hora.minute(), 2);
    texto[16] = u':';
    pon(17, hora.second(), 2);
    return QString(reinterpret_cast<const QChar *>(texto), 19);
}

// The sales screen is repainted before the notice covers it.
void avisa(App &app, const QString &texto)
{
    RefrescaPantallaVentas(app);
    Aviso(app, texto);
}

template<class Accion>
void llama(App &app, Accion AccionesPantallaVentas::*miembro, auto &&...args)
{
    (Servicio<AccionesPantallaVentas>(app).*miembro)(app, args...);
}

// Stores the row, with the day stock in the same transaction; returns the
// new line number. The row alone is one statement, atomic by itself. A lost
// connection is recovered and the store tried again, as often as it takes:
// every run after the first looks the line up by its key first, so however
// many runs were cut, the screen gets the line once and only when one of them
// stored it. The reconnection is the operator's way out (offline or quit).
qint64 guardaLinea(App &app, const LineaMesaNueva &nueva, bool stockDia, const QString &cantidad,
                   const QString &codigo)
{
    auto &de = app.state<DataEnvironment>();
    // One key for every run of the insert: a run after a lost connection
    // finds the line when the first run's commit got through.
    LineaMesaNueva fila = nueva;
    if (fila.ClaveLinea.isEmpty())
        fila.ClaveLinea = NuevaClaveLinea();
    // The till moved onto its offline database while the first run was on
    // its way to the server: the server may still store it.
    bool pasadaAOffline = false;
    for (int intento = 0;; ++intento) {
        fila.Repeticion = intento > 0;
        try {
            qint64 nlinea = 0;
            if (!stockDia) {
                nlinea = InsertaLineaMesa(app, fila);
            } else {
                db::Transaction tx(BasePrincipal(app).session());
                bool hallada = false;
                nlinea = InsertaLineaMesa(app, fila, &hallada);
                // Found: the day stock went with it in the same transaction.
                if (!hallada)
                    de.run(QStringLiteral("ModificaStockDia"), {numeroMeteLinea(cantidad), codigo});
                tx.commit();
            }
            if (pasadaAOffline)
                AnotaLineaDudosaOffline(app, nlinea, fila.ClaveLinea, fila.NMESA.toString());
            return nlinea;
        } catch (const db::DbError &e) {
            if (e.kind() != db::ErrorKind::ConnectionLost)
                throw;
            EscribeLog(app, QString::fromLatin1(kLugarError));
            EscribeLog(app, TextoErrorRegistro(e));
            ParaPruebaAutomatica(app);
            const bool enServidor = !app.state<AjustesConexion>().ModoOffline;
            auto &reconexion = app.state<EstadoReconexion>();
            {
                reconexion.LineaEnCamino = true;
                const auto fin = qScopeGuard([&reconexion] { reconexion.LineaEnCamino = false; });
                ReconectaBaseDatos(app);
            }
            pasadaAOffline = enServidor && app.state<AjustesConexion>().ModoOffline;
        }
    }
}

} // namespace

bool EsInvitacion(App &app, const QString &texto)
{
    const QString &palabra = app.state<ParametrosDocumentos>().TextoInvitacion;
    if (palabra.isEmpty())
        return false;
    return texto.left(palabra.size()).compare(palabra, Qt::CaseInsensitive) == 0;
}

QString TextoVisorLinea(const QString &cantidad, const QString &precio, const QString &descripcion,
                        const QString &tipoVisor)
{
    // The amount rounded to the cent as the line's amount is (1,005 -> 1,01).
    const Centimos importe = ACentimos(numeroMeteLinea(cantidad) * numeroMeteLinea(precio));
    const QString cabeza = numeroMeteLinea(cantidad) == 1 ? cantidad + u'=' : cantidad + u'x' + precio + u'=';
    const QString primera = AlineaIzquierda(cabeza + FormateaCentimos(importe), 20);
    const QString desc = ConvierteAcentos(descripcion);
    const bool larga = desc.size() > 20;
    const QString parteDesc = larga ? desc.left(20) : QString(20 - desc.size(), u' ') + desc;
    return tipoVisor == u"4" ? parteDesc + primera : primera + parteDesc;
}

int DameTarifaPorPeso(App &app, const QString &codigo, const QString &familia, const QString &cantidad)
{
    const auto peso = fmt::parseNumber(cantidad);
    if (!peso)
        return 0;
    const auto &ofertas = app.state<OfertasCargadas>().OfertasPeso;
    for (qsizetype i = 1; i < ofertas.size(); ++i) {
        const Oferta &o = ofertas.at(i);
        // The article's own offer, or one for its whole family.
        const bool suya = o.Articulo == codigo || (o.dtofamilia && o.Familia == familia);
        if (!suya || o.artregalo > *peso)
            continue;
        const int tarifa = int(std::lround(o.DTo));
        return tarifa >= 1 && tarifa <= 10 ? tarifa : 0;
    }
    return 0;
}

namespace {

// A card top-up key: with a price it asks to close the account first; without
// one it offers the points exchange and clears the boxes. True when the key
// was a top-up that ends here.
bool recargaTarjetaSinLinea(App &app, EstadoPantallaVentas &p, EstadoVenta &venta)
{
    if (numeroMeteLinea(p.txtPrecio) > 0) {
        avisa(app, QStringLiteral("Para realizar la recarga, cierre la cuenta y introduzca la tarjeta"));
        return false;
    }
    PreguntaCanjePuntos(app, 0, p.FamiliaLinea);
    p.txtCantidad = QStringLiteral("1");
    p.TxtCodigo.clear();
    p.txtPrecio = QStringLiteral("0");
    venta.PonCliente(QStringLiteral("0"), QStringLiteral("0"), venta.DescuentoActual);
    RefrescaPantallaVentas(app);
    return true;
}

// What the boxes of the sales screen say about the new line.
struct LineaTecleada {
    QString tipo;
    QString grupo;
    double cantidad = 0;
    double precio = 0;   // unit price, as typed
    // The line amount in whole cents (as euros): quantity x unit price, or
    // what the dialog that made the line worked out.
    double importe = 0;
    bool invitado = false;
    QDateTime ahora;
};

// The five qualifiers chosen for the line.
template <class Linea>
void copiaCalificadores(Linea &l, const EstadoPantallaVentas &p)
{
    l.Calificador1 = p.CalificadoresLinea[1];
    l.Calificador2 = p.CalificadoresLinea[2];
    l.Calificador3 = p.CalificadoresLinea[3];
    l.Calificador4 = p.CalificadoresLinea[4];
    l.Calificador5 = p.CalificadoresLinea[5];
}

LineaMesaNueva filaMesaNueva(App &app, const LineaTecleada &t)
{
    const auto &p = app.state<EstadoPantallaVentas>();
    const auto &venta = app.state<EstadoVenta>();
    LineaMesaNueva fila;
    fila.Caja = app.state<AjustesCaja>().CajaDefecto;
    copiaCalificadores(fila, p);
    fila.Cantidad = t.cantidad;
    fila.Codigo = p.TxtCodigo;
    fila.CodigoFamilia = p.FamiliaLinea;
    fila.Descripcion = p.TxtDescripcion;
    // The day and the time to the second, as values: no text to read back.
    const QTime hora = t.ahora.time();
    fila.Fecha = t.ahora.date();
    fila.Grupo = t.grupo;
    fila.Hora = QTime(hora.hour(), hora.minute(), hora.second());
    fila.IvaArticulo = p.IvaLinea;
    fila.LugarPreparacion = p.LugarPreparacionLinea.isEmpty() ? QStringLiteral("0") : p.LugarPreparacionLinea;
    fila.NMESA = venta.MesaActual;
    fila.Operador = venta.CodigoOperadorActual;
    fila.Precio = t.importe;
    fila.Punitario = t.precio;
    fila.TipoArticulo = t.tipo;
    fila.puntos = p.PuntosLinea;
    return fila;
}

LineaTicket lineaTicketNueva(App &app, const LineaTecleada &t, const LineaMesaNueva &fila, qint64 nlinea)
{
    const auto &p = app.state<EstadoPantallaVentas>();
    LineaTicket l;
    l.Nlinea = QString::number(nlinea);
    l.Codigo = p.TxtCodigo;
    l.Descripcion = p.TxtDescripcion;
    l.Cantidad = t.cantidad;
    l.CantidadTexto = p.txtCantidad;
    l.Punitario = t.precio;
    l.Precio = t.importe;
    l.Lugarpreparacion = fila.LugarPreparacion.toString();
    l.CodigoFamilia = p.FamiliaLinea;
    copiaCalificadores(l, p);
    l.TipoArticulo = t.tipo;
    l.IvaArticulo = p.IvaLinea;
    l.DescripcionTactil = p.DescripcionPadreLinea;
    l.Operador = app.state<EstadoVenta>().CodigoOperadorActual;
    l.Puntos = p.PuntosLinea;
    l.FechaLinea = t.ahora;
    l.FechaHora = textoFechaHora(t.ahora);
    l.Grupo = t.grupo;
    return l;
}

// Past the commit nothing may undo the stored line: each step is logged and
// the next one runs.
template <typename F>
void pasoTrasGuardar(App &app, F &&f)
{
    if (const auto r = AtrapaPaso(f); !r) {
        EscribeLog(app, QString::fromLatin1(kLugarError));
        EscribeLog(app, r.registro());
        ParaPruebaAutomatica(app);
    }
}

// The stored line shown on the customer display, in the sale's lines and on
// the screen; the boxes are cleared for the next line.
void muestraLineaGuardada(App &app, const LineaTecleada &t, const LineaMesaNueva &fila, qint64 nlinea)
{
    auto &p = app.state<EstadoPantallaVentas>();
    auto &venta = app.state<EstadoVenta>();
    const auto &dispositivos = app.state<AjustesDispositivos>();
    const QString descripcion = p.TxtDescripcion;
    const QString codigo = p.TxtCodigo;
    const QString cantidadTexto = p.txtCantidad;
    const QString precioTexto = p.txtPrecio;

    if (dispositivos.VisorActivo) {
        pasoTrasGuardar(app, [&] {
            const QString tipoVisor = dispositivos.TipoVisor.isEmpty() ? QStringLiteral("0") : dispositivos.TipoVisor;
            QString texto = TextoVisorLinea(cantidadTexto, precioTexto, descripcion, tipoVisor);
            EscribeVisor(app, texto);
        });
    }

    const qsizetype indice = venta.ColocaLineaNueva(lineaTicketNueva(app, t, fila, nlinea));

    if (t.tipo == u"R" && venta.HayLineasEscandallo) {
        const int unidades = unidadesReceta(cantidadTexto);
        for (int i = 0; i < unidades; ++i)
            ModificaSiEsNecesario(app, venta.MesaActual, QStringLiteral("1"));
        pasoTrasGuardar(app, [&] { llama(app, &AccionesPantallaVentas::Cargagrid); });
    }

    if (app.state<EstadoCamaras>().ConCamaras) {
        pasoTrasGuardar(app, [&] {
            const double unitario = t.invitado || t.cantidad == 0 ? 0 : t.precio;
            EnviaEventoCamaras(app, 5,
                               {QStringLiteral("0"), textoNumero(t.importe), cantidadTexto,
                                FormateaDosDecimales(unitario), descripcion, venta.CodigoOperadorActual,
                                venta.MesaActual, venta.MesaActual, app.state<AjustesCaja>().CajaDefecto,
                                QStringLiteral("-")});
        });
    }

    // The marker leaves the former last line; the new line takes it below.
    pasoTrasGuardar(app, [&] { llama(app, &AccionesPantallaVentas::QuitaMarcaLinea, int(indice) - 1); });
    pasoTrasGuardar(app, [&] { llama(app, &AccionesPantallaVentas::CargaLineaEnGrid); });
    venta.ConfirmaLineaNueva(indice);
    p.LineaActual = qint32(indice);

    pasoTrasGuardar(app, [&] { BorraCalificadores(app); });
    p.TxtCodigo.clear();
    p.TxtDescripcion.clear();
    p.txtCantidad.clear();
    p.txtPrecio.clear();
    if (p.Label7Visible)
        p.Label7 = QStringLiteral("0,00");
    RefrescaPantallaVentas(app);
    pasoTrasGuardar(app, [&] { MarcaUltimaLinea(app); });

    if (t.tipo == u"B")
        ParaACrearBono(app, descripcion, codigo);
}

} // namespace

bool MeteLineaEnMesa(App &app, std::optional<Centimos> importe)
{
    auto &p = app.state<EstadoPantallaVentas>();
    auto &venta = app.state<EstadoVenta>();
    const auto &pg = app.state<ParametrosPantallaVentas>();
    const auto &curso = app.state<CursoActual>();

    bool guardada = false;
    try {
        venta.PonPrecioUnitarioActual({});
        LineaTecleada t;
        t.tipo = p.TipoArticuloLinea;
        t.invitado = EsInvitacion(app, p.TxtDescripcion);

        if (t.tipo == u"E" && recargaTarjetaSinLinea(app, p, venta))
            return false;

        t.grupo = curso.AsignaGrupoPlatos ? curso.GrupoPlatoActual : DameTipoCalificaFamilia(app, p.FamiliaLinea);

        if (pg.UsarOfertas) {
            const int tarifa = DameTarifaPorPeso(app, p.TxtCodigo, p.FamiliaLinea, p.txtCantidad);
            if (tarifa != 0)
                p.txtPrecio = textoNumero(DamePvpArticulo(app, short(tarifa), p.TxtCodigo));
        }

        const auto cantidadLeida = numeroCaja(p.txtCantidad);
        const auto precioLeido = numeroCaja(p.txtPrecio);
        if (!cantidadLeida || !precioLeido) {
            avisa(app, QStringLiteral("No se ha añadido la línea: la cantidad o el precio no es un número"));
            return false;
        }
        t.cantidad = *cantidadLeida;
        t.precio = *precioLeido;
        if (!importe)
            importe = ImporteDeOperador(app, t.cantidad, t.precio);
        t.importe = DeCentimos(importe.value_or(ImporteLinea(t.cantidad, t.precio)));
        if (t.invitado)
            t.importe = 0;

        t.ahora = app.clock().now();
        const LineaMesaNueva fila = filaMesaNueva(app, t);

        qint64 nlinea = 0;
        try {
            nlinea = guardaLinea(app, fila, pg.ControlStockDia, p.txtCantidad, p.TxtCodigo);
        } catch (const std::exception &e) {
            // Nothing of the line is kept; the boxes keep it for another try.
            EscribeLog(app, QString::fromLatin1(kLugarError));
            EscribeLog(app, TextoErrorRegistro(e));
            ParaPruebaAutomatica(app);
            AvisaMesaLlevadaOffline(app, false);
            avisa(app, QStringLiteral("No se ha podido grabar la línea en la mesa ") + venta.MesaActual
                           + QStringLiteral(": ") + TextoError(e));
            return false;
        }
        guardada = true;

        // The table changed after its pre-ticket.
        if (venta.MesaImpresa) {
            p.ModificadaTrasPreticket = true;
            llama(app, &AccionesPantallaVentas::ActivaModificacion, true);
        }
        muestraLineaGuardada(app, t, fila, nlinea);
        AvisaMesaLlevadaOffline(app, true);
        return true;
    } catch (const std::exception &e) {
        EscribeLog(app, QString::fromLatin1(kLugarError));
        EscribeLog(app, TextoErrorRegistro(e));
        ParaPruebaAutomatica(app);
        AvisaMesaLlevadaOffline(app, guardada);
        if (!guardada)
            avisa(app, QStringLiteral("No se ha podido añadir la línea: ") + TextoError(e));
        return guardada;
    }
}

void ModificaSiEsNecesario(App &app, const QString &mesa, const QString &cantidad)
{
    Q_UNUSED(cantidad);
    auto &venta = app.state<EstadoVenta>();
    const auto &lineas = venta.LineasTicket;
    try {
        for (qsizetype i = 1; i < lineas.size(); ++i) {
            LineaTicket l = lineas.at(i);
            if (l.TipoArticulo != u"K")
                continue;
            const qsizetype llave = l.Descripcion.indexOf(u'}');
            double incluidas = 0;
            if (llave >= 0) {
                const qsizetype abre = l.Descripcion.indexOf(u'{');
                const QString dentro = l.Descripcion.mid(abre + 1, llave - abre - 1).trimmed();
                incluidas = fmt::parseNumber(dentro).value_or(0);
            }
            if (std::nearbyint(l.Cantidad) >= std::nearbyint(incluidas))
                continue;
            // One more unit on the count as stored, not the count this till
            // holds: two tills adding to the same set menu add two. Capped
            // at the units included, as stored; memory then follows the row.
            if (!SumaUnidadLineaMesa(app, mesa, l.Nlinea, 1, std::nearbyint(incluidas), l.Punitario))
                continue;
            const db::Recordset fila = DameLineaMesa(app, mesa, l.Nlinea);
            if (fila.isEmpty())
                continue;
            l.Cantidad = fila.number(QStringLiteral("Cantidad"));
            l.Precio = fila.number(QStringLiteral("Precio"));
            venta.PonLinea(i, l);
            return;
        }
    } catch (const std::exception &e) {
        EscribeLog(app, TextoErrorRegistro(e) + QStringLiteral("ModificaSiEsNecesario"));
    }
}

void MarcaUltimaLinea(App &app)
{
    app.state<EstadoPantallaVentas>().LineaActual = app.state<EstadoVenta>().SiguienteLinea - 1;
    llama(app, &AccionesPantallaVentas::Colocacursor);
}

void PonerContadoresDeMesaAbierta(App &app)
{
    try {
        const QDateTime ahora = app.clock().now();
        app.state<DataEnvironment>().run(QStringLiteral("ContadoresDeMesa"),
                                         {false, ahora.date(), ahora.toString(QStringLiteral("HH:mm")), true,
                                          QStringLiteral("SinHora"), app.state<EstadoVenta>().MesaActual});
    } catch (const std::exception &e) {
        // The table keeps its previous columns; adding the line goes on.
        EscribeLog(app, QStringLiteral("PonerContadoresDeMesaAbierta") + TextoErrorRegistro(e));
    }
}

} // namespace tpv
