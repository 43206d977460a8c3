#include "sales/busqueda_codigo.h"

#include "catalogue/frm_combinado.h"
#include "catalogue/frm_combinado_tienda.h"
#include "catalogue/frm_fast_food.h"
#include "catalogue/frm_menus.h"
#include "catalogue/frm_nuevo_articulo.h"
#include "catalogue/resultados_constructores.h"
#include "sales/frm_modificaciones.h"
#include "core/app.h"
#include "core/articulos.h"
#include "core/avisos.h"
#include "core/consultas_articulos.h"
#include "core/data_environment.h"
#include "core/error_programa.h"
#include "core/errores.h"
#include "core/prueba_automatica.h"
#include "core/formato.h"
#include "ui/frm_cambia_cantidad.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "customers/frm_crea_bono_vip.h"
#include "core/matriz_lineas.h"
#include "core/lineas_mesa.h"
#include "state/ajustes_caja.h"
#include "state/acciones_pantalla_ventas.h"
#include "orders/curso_actual.h"
#include "sales/mete_linea.h"
#include "platform/recordset.h"
#include "platform/vb_format.h"
#include "sales/refresca_pantalla_ventas.h"
#include "sales/caja_codigo.h"
#include "state/estado_frm_modificar_linea.h"
#include "orders/mesa_abierta.h"
#include "sales/estado_paneles.h"
#include "core/base_principal.h"
#include "sales/codigo_tactil.h"
#include "sales/codigo_tactil_multi.h"
#include "platform/connection.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "sales/precio_tarifa.h"
#include "core/reintento_conexion.h"
#include "pricing/tarifas.h"
#include "sales/tipos_articulo.h"
#include "sales/venta_sorteo.h"
#include "state/ajustes_dispositivos.h"
#include "state/parametros_cobro.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/catalogo_listas.h"
#include "startup/conexion_principal.h"
#include "core/servicios.h"

#include <array>
#include <cmath>
#include <functional>
#include <optional>

namespace tpv {

namespace {

// The place a failing step is logged under: the keyboard lookup's own, or
// the touch lookup's when an article key runs these branches.
constexpr char kLugarLog[] = "VerificaCodigo";
constexpr char kLugarLogTactil[] = "VerificaCodigoTactil";

bool esNumero(const QString &textoBusquedaCodigo)
{
    return fmt::parseNumber(textoBusquedaCodigo).has_value();
}

// A number written back into a box: "1,25".
QString textoBusquedaCodigo(double valor)
{
    return fmt::formatNumber(valor, QString());
}

// The article row the lookup works on: the looked-up article, or the
// component, option or dish being added.
struct Fila {
    QString Codigo;
    QString Descripcion;
    QString DescripcionTactil;
    QString TipoArticulo;
    QString Lugarpreparacion;  // "0" when null or empty
    QString CodigoFamilia;
    QString Foto;
    double IvaArticulo = 0;
    double StockMax = 0;
    double Puntos = 0;
    bool PararCantidad = false;
    bool Calificador = false;
    std::array<QString, 10> Pvp;
};

Fila leeFila(const db::Recordset &rs)
{
    Fila f;
    f.Codigo = rs.text(QStringLiteral("Codigo"));
    f.Descripcion = rs.text(QStringLiteral("Descripcion"));
    f.DescripcionTactil = rs.text(QStringLiteral("DescripcionTactil"));
    f.TipoArticulo = rs.text(QStringLiteral("TipoArticulo"));
    f.Lugarpreparacion = rs.text(QStringLiteral("Lugarpreparacion"));
    if (f.Lugarpreparacion.isEmpty())
        f.Lugarpreparacion = QStringLiteral("0");
    f.CodigoFamilia = rs.text(QStringLiteral("CodigoFamilia"));
    f.Foto = rs.text(QStringLiteral("Foto"));
    f.IvaArticulo = rs.number(QStringLiteral("IvaArticulo"));
    f.StockMax = rs.number(QStringLiteral("StockMax"));
    f.Puntos = rs.number(QStringLiteral("Puntos"));
    f.PararCantidad = rs.yes(QStringLiteral("PararCantidad"));
    f.Calificador = rs.yes(QStringLiteral("Calificador"));
    f.Pvp = TextosPvp(rs);
    return f;
}

qint32 enteroBusquedaCodigo(double valor)
{
    return qint32(std::nearbyint(qBound(-2147483648.0, valor, 2147483647.0)));
}

class Busqueda
{
public:
    Busqueda(App &app, bool desdeBoton)
        : m_app(app)
        , p(app.state<EstadoPantallaVentas>())
        , d(app.state<EstadoDialogos>())
        , m_desdeBoton(desdeBoton)
    {
    }

    void ejecuta();

private:
    // One step under the lookup's error rule: a failure is logged and the
    // next step runs.
    template<class Paso>
    void paso(Paso &&f)
    {
        intenta(std::forward<Paso>(f));
    }
    // The test of a condition under the error rule: a failing test goes on
    // with the steps it guards.
    template<class Prueba>
    bool si(Prueba &&f)
    {
        return intenta(std::forward<Prueba>(f)).valorO(true);
    }
    QString lugarLog() const { return QString::fromLatin1(m_desdeBoton ? kLugarLogTactil : kLugarLog); }
    template<class F>
    auto intenta(F &&f)
    {
        return IntentaPaso(m_app, lugarLog(), std::forward<F>(f));
    }

    // Shows a modal screen over the sales screen, which shows the entry first.
    int muestra(QDialog &dialogo)
    {
        RefrescaPantallaVentas(m_app);
        return m_app.dialogs().show(dialogo);
    }
    // The keypad titled `titulo`, starting at `inicial`, over the sales
    // screen shown first; its answer.
    ResultadoCambiaCantidad teclado(const QString &titulo, const QString &inicial, const QString &modo = QString())
    {
        RefrescaPantallaVentas(m_app);
        return FrmCambiaCantidad::pide(m_app, nullptr, titulo, inicial, modo);
    }
    // The sales screen is repainted before the notice covers it.
    void mensaje(const QString &textoMensaje)
    {
        RefrescaPantallaVentas(m_app);
        Aviso(m_app, textoMensaje);
    }

    // Building blocks of the branches.
    void precioTarifa(const Fila &f)
    {
        p.txtPrecio = damepreciotarifa(m_app, p.LblTarifa, p.Tarifa, p.TarifaFinsemana, p.TarifaNocturna,
                                       p.TarifaFestivo, f.Pvp);
    }
    void cantidadDefecto()
    {
        if (p.txtCantidad.isEmpty())
            p.txtCantidad = QStringLiteral("1");
    }
    void cocinaYFamilia(const Fila &f)
    {
        p.LugarPreparacionLinea = f.Lugarpreparacion;
        p.FamiliaLinea = f.CodigoFamilia;
    }
    // The quantity question; true when the line was dropped. Only a
    // keypad shown now can cancel the line: an answer left by an earlier
    // dialog must not drop it.
    bool preguntaCantidad(bool precioDesdeTeclado = false)
    {
        bool cancelado = false;
        if (si([&] { return !esNumero(p.txtCantidad) || p.txtCantidad == u"1"; })) {
            const ResultadoCambiaCantidad r =
                teclado(QStringLiteral("Cambio de cantidad"), QStringLiteral("1"), QStringLiteral("cantidad"));
            cancelado = r.Cancelado;
            p.txtCantidad = r.Valor;
            // The price typed after the keypad's unit-price key.
            if (precioDesdeTeclado && esNumero(r.PrecioUnitario))
                p.txtPrecio = r.PrecioUnitario;
        }
        if (cancelado)
            borrarlinea(m_app);
        return cancelado;
    }
    void pasoCalificadores(const Fila &f)
    {
        if (!f.Calificador)
            return;
        PideCalificadoresLinea(m_app, lugarLog());
    }
    // The open price, then the line; false when the price was cancelled.
    // `alEntrarPrecio` runs when a price was typed, before the line is added;
    // `alResponder` whenever the price was asked, before a cancel drops the
    // line.
    bool precioAbiertoYMete(const std::function<void()> &alEntrarPrecio = {},
                            const std::function<void()> &alResponder = {})
    {
        if (p.txtPrecio == u"0") {
            const ResultadoCambiaCantidad r = teclado(QStringLiteral("Introduzca el Precio"), QStringLiteral("0"));
            p.txtPrecio = r.Valor;
            if (alResponder)
                paso(alResponder);
            if (r.Cancelado) {
                borrarlinea(m_app);
                return false;
            }
            // A typed price is this operator's own: the line is worth it.
            m_app.state<EstadoPaneles>().CentesimasLineaRepartida = 0;
            if (alEntrarPrecio)
                paso(alEntrarPrecio);
        }
        paso([&] { MeteLineaEnMesa(m_app); });
        return true;
    }
    // The row of a code (MaestroArticulos by Codigo); nullopt when none.
    std::optional<Fila> leeArticulo(const QString &codigo)
    {
        auto &de = m_app.state<DataEnvironment>();
        if (de.rs(QStringLiteral("Articulo")).state() == 1)
            de.rs(QStringLiteral("Articulo")).close();
        de.run(QStringLiteral("Articulo"), {codigo});
        db::Recordset copia = de.rs(QStringLiteral("Articulo"));
        de.rs(QStringLiteral("Articulo")).close();
        copia.moveFirst();
        if (copia.eof())
            return std::nullopt;
        return leeFila(copia);
    }
    // The tariff the builders price at, by the tariff kind.
    void tarifaConstructor(QString &tarifa) const
    {
        if (p.LblTarifa == u"Normal")
            tarifa = p.Tarifa;
        else if (p.LblTarifa == u"Fin Semana")
            tarifa = p.TarifaFinsemana;
        else if (p.LblTarifa == u"Nocturna")
            tarifa = p.TarifaNocturna;
        else if (p.LblTarifa == u"Festivo")
            tarifa = p.TarifaFestivo;
    }
    void puntos(double valor) { p.PuntosLinea = enteroBusquedaCodigo(valor); }
    // The points of the article pressed: a press shared among several
    // operators gives each the whole part of his share.
    void puntosArticulo(double valor)
    {
        const auto &paneles = m_app.state<EstadoPaneles>();
        if (paneles.PulsacionMultiEnCurso)
            p.PuntosLinea = enteroBusquedaCodigo(std::trunc(valor / std::max(1, paneles.OperadoresPulsacion)));
        else
            puntos(valor);
    }

    bool busca();
    void pesa(const Fila &f);
    void codigoDesconocido();
    bool combinado(const Fila &articulo, QChar letra, bool botella = true);
    void ampliaHoraMesa(const Fila &extra);
    void licor(const Fila &articulo);
    void fastFood(const Fila &articulo);
    void menu(const Fila &articulo);
    bool normal(const Fila &articulo);
    void botellaVip(const Fila &actual, bool anadida);
    bool muestraCombinado();
    // The picker, shown; false when it was left from an article key, which
    // ends the lookup with nothing added. A typed code goes on with
    // whatever the picker holds.
    bool eligeCombinado()
    {
        bool aceptado = true;
        paso([&] { aceptado = muestraCombinado(); });
        return aceptado || !m_desdeBoton;
    }
    // The units a combination is chosen for: the quantity typed, else one.
    QString unidadesCombinado() const { return p.txtCantidad.isEmpty() ? QStringLiteral("1") : p.txtCantidad; }
    void pasosFinales();

    App &m_app;
    EstadoPantallaVentas &p;
    EstadoDialogos &d;
    bool PreticketAlFinal = false;
    Fila m_fila;
    bool m_desdeBoton = false;
};

void Busqueda::ejecuta()
{
    paso([&] {
        if (m_app.state<EstadoVenta>().LineasTicket.size() <= 1)
            PonerContadoresDeMesaAbierta(m_app);
    });
    PreticketAlFinal = false;
    for (int i = 1; i <= NumeroCalificadores && i < p.CalificadoresPendientes.size(); ++i)
        p.CalificadoresPendientes[i] = 0;
    m_app.state<EstadoFrmModificarLinea>().Codigo.clear();

    if (!busca())
        return;
    const Fila articulo = m_fila;
    p.TipoArticuloLinea = articulo.TipoArticulo;
    p.IvaLinea = articulo.IvaArticulo;
    p.TxtCodigo = articulo.Codigo;  // a barcode becomes the article's code
    if (VendidoAlPeso(articulo.StockMax))
        pesa(articulo);

    // Fixed-component combinations are offered on the article buttons only
    // (the multi-operator press among them); a code typed or read, even
    // while the multi-operator mode waits for its press, is a plain line.
    const RamaArticulo rama = m_desdeBoton && articulo.TipoArticulo == QString(QChar(kTipoCombinadoZ))
                                  ? RamaArticulo::CombinadoZ
                                  : RamaVerificaCodigo(articulo.TipoArticulo);
    switch (rama) {
    case RamaArticulo::CombinadoZ:
    case RamaArticulo::Combinado:
    case RamaArticulo::CombinadoV:
    case RamaArticulo::CombinadoA: {
        const QChar letra = rama == RamaArticulo::CombinadoZ  ? QChar(kTipoCombinadoZ)
                            : rama == RamaArticulo::Combinado ? QChar(kTipoCombinado)
                            : rama == RamaArticulo::CombinadoV ? QChar(kTipoCombinadoV)
                                                               : QChar(kTipoCombinadoA);
        // Every combination shows the busy pointer from its picker to its
        // last line.
        PonPunteroEspera();
        const bool seguir = combinado(articulo, letra);
        PonPunteroNormal();
        if (!seguir)
            return;
        break;
    }
    case RamaArticulo::Licor:
        licor(articulo);
        return;
    case RamaArticulo::FastFood:
        fastFood(articulo);
        return;
    case RamaArticulo::Menu:
        menu(articulo);
        return;
    default:
        if (!normal(articulo))
            return;
        break;
    }
    pasosFinales();
}

// Looks the code box up; false when the lookup has ended.
bool Busqueda::busca()
{
    auto leido = intenta([&] {
        // A lost connection is reopened and the lookup run again, as the keys do.
        db::Recordset filas;
        ReintentaPulsacion(m_app, [&] { filas = DameArticuloPorCodigoOBarras(m_app, p.TxtCodigo, p.TxtCodigo); });
        return filas;
    });
    if (!leido) {
        // Without the article nothing can follow; the code stays for a retry
        // and the operator learns that the entry was not taken.
        mensaje(QStringLiteral("No se ha podido buscar el código ") + p.TxtCodigo + QStringLiteral(": ")
                + leido.error());
        return false;
    }
    db::Recordset &rs = leido.valor();
    if (rs.isEmpty()) {
        codigoDesconocido();
        return false;
    }
    // An article whose code is the text wins over one whose barcode is.
    rs.moveFirst();
    for (int i = 0; i < rs.recordCount(); ++i, rs.moveNext())
        if (rs.text(QStringLiteral("Codigo")).compare(p.TxtCodigo, Qt::CaseInsensitive) == 0)
            break;
    if (rs.eof())
        rs.moveFirst();
    return bool(intenta([&] { m_fila = leeFila(rs); }));
}

void Busqueda::pesa(const Fila &)
{
    const auto &aj = m_app.state<AjustesDispositivos>();
    if (si([&] { return NumeroTextoOError(p.TxtCantidadPeso) > 0; }))
        p.txtCantidad = p.TxtCantidadPeso;
    p.TxtCantidadPeso = QStringLiteral("0");
    // A scale kind that is not a number is read as kind 0.
    const double tipoBalanza = fmt::parseNumber(aj.BalanzaTipo).value_or(0);
    const auto peso = fmt::parseNumber(p.Label7);
    if (tipoBalanza == 0 && peso && *peso != 0) {
        paso([&] {
            p.txtCantidad = FormateaTextoTresDecimales(m_app, p.Label7.trimmed());
            p.TxtCantidadPeso = p.txtCantidad;
        });
    }
    // The weight label follows the weight box once the weight is taken: a
    // weight sold does not stay on the label until the scale's next reading.
    paso([&] { p.Label7 = FormateaTextoPeso(m_app, p.TxtCantidadPeso); });
}

void Busqueda::codigoDesconocido()
{
    if (p.FamiliaActual.isEmpty()) {
        paso([&] {
            mensaje(QStringLiteral("El articulo no existe ") + p.TxtCodigo + QChar(13)
                    + QStringLiteral("si quiere crear el articulo, necesita seleccionar una familia"));
        });
        pasosFinales();
        return;
    }
    m_app.state<ParametrosFilasCreadas>().ArticuloNuevoAuto = false;
    if (p.PulsadoArticuloNuevo) {
        paso([&] {
            FrmNuevoArticulo f(m_app);
            f.AnadeArticuloNuevo = true;
            f.CodigoArticuloNuevo = p.TxtCodigo.trimmed();
            f.FamiliaActual = p.FamiliaActual;
            muestra(f);
        });
        p.TxtCodigo.clear();
        paso([&] { PonerFocoCodigo(m_app); });
        paso([&] {
            Servicio<AccionesPantallaVentas>(m_app).BtFamilia_Click(m_app, p.IndiceFamiliaPulsada);
        });
    }
    pasosFinales();
}

// The components of a combination; false when a missing component ended
// the lookup.
bool Busqueda::combinado(const Fila &articulo, QChar letra, bool botella)
{
    auto &res = m_app.state<ResultadosConstructores>();
    auto &paneles = m_app.state<EstadoPaneles>();
    const bool esT = letra == QChar(kTipoCombinado);
    const bool esZ = letra == QChar(kTipoCombinadoZ);
    const bool deUnidades =
        letra == QChar(kTipoCombinadoA) || letra == QChar(kTipoLicor) || letra == QChar(kTipoCombinadoZ);
    if (letra != QChar(kTipoLicor)) {
        res.TipoCombinado = QString(letra);
        p.TxtDescripcion = articulo.Descripcion;
        d.TextoMensaje = p.TxtDescripcion;
        if (!paneles.ComponentesYaElegidos && !eligeCombinado())
            return false;
    }

    // A multi-operator press enters the components once for each operator,
    // each with the operator's share.
    const bool multi = paneles.PulsacionMultiEnCurso;
    const int operadores = multi ? std::max(1, paneles.OperadoresPulsacion) : 1;
    const int operador = paneles.OperadorPulsacion;
    // Components sold by the unit share the quantity; the kinds that give
    // every operator the typed quantity share a typed price instead, so
    // that the operators' lines add up to one press.
    const bool reparteCantidad = multi && deUnidades;
    const bool repartePrecio = multi && (esT || letra == QChar(kTipoCombinadoV));
    bool primerComponente = true;

    const QStringList elegidos = res.CodigosElegidos;
    Fila actual = articulo;
    for (qsizetype i = 1; i < elegidos.size(); ++i) {
        const QString &entrada = elegidos.at(i);
        bool anadida = false;
        if (!entrada.isEmpty()) {
            p.TxtCodigo = entrada;
            std::optional<Fila> componente;
            paso([&] { componente = leeArticulo(p.TxtCodigo); });
            if (!componente) {
                paso([&] {
                    // Combinations of single units name themselves apart;
                    // one whose components keep their letters does not.
                    mensaje(deUnidades && !esZ ? QStringLiteral("Combinado no generado")
                                               : QStringLiteral("Combinación no generada"));
                });
                p.TxtCodigoSelStart = 0;
                p.TxtCodigoSelLength = int(p.TxtCodigo.size());
                p.PuntosLinea = 0;
                paneles.PulsacionMultiTerminada = true;
                RefrescaPantallaVentas(m_app);
                return false;
            }
            actual = *componente;
            // From an article key, a fast-food component of a fixed
            // combination is sold as that article, with its builder; the
            // combination ends there.
            if (m_desdeBoton && esZ && actual.TipoArticulo == QString(QChar(kTipoFastFood))) {
                QString codigo = actual.Codigo;
                paso([&] { PasameElcodigoARticulo(m_app, codigo); });
                return false;
            }
            p.TxtDescripcion = actual.Descripcion;
            // From an article key the fixed and one-choice combinations
            // keep the pressed article's text as the lines' short text; a
            // typed code gives each line its component's.
            p.DescripcionPadreLinea = esZ || (esT && m_desdeBoton) ? articulo.Descripcion : actual.Descripcion;
            if (esZ)
                p.TipoArticuloLinea = TipoLineaComponente(QString(letra), actual.TipoArticulo, true);
            if (esT)
                p.TxtCodigo = actual.Codigo;
            // The first component takes the operator's share of the press,
            // each later one the share of one unit.
            if (reparteCantidad)
                p.txtCantidad = FormateaDosDecimalesSegunBase(
                    m_app, Centimos(ParteDeOperador(primerComponente ? paneles.CentesimasPulsacion : 100,
                                                    operadores, operador)));
            else if (deUnidades)
                p.txtCantidad = QStringLiteral("1");
            paneles.CentesimasLineaRepartida =
                reparteCantidad ? (primerComponente ? paneles.CentesimasPulsacion : 100) : 0;
            primerComponente = false;
            // From an article key, a time-charged combination lengthens the
            // table's time by what each chosen extra says.
            if (m_desdeBoton && letra == QChar(kTipoCombinadoA) && actual.TipoArticulo != QString(QChar(kTipoCombinadoA)))
                paso([&] { ampliaHoraMesa(actual); });
            // From a liquor key, a mixer goes with its drink at no charge.
            const bool mezcla = m_desdeBoton && letra == QChar(kTipoLicor) && actual.TipoArticulo == u"R";
            if (mezcla)
                p.txtPrecio = QStringLiteral("0");
            else
                precioTarifa(actual);
            cantidadDefecto();
            cocinaYFamilia(actual);
            if (multi)
                p.PuntosLinea = letra == QChar(kTipoCombinadoV)
                                    ? enteroBusquedaCodigo(RedondeaDosDecimales(actual.Puntos / operadores))
                                    : enteroBusquedaCodigo(std::trunc(actual.Puntos / operadores));
            else
                puntos(actual.Puntos);
            // A price typed for a shared component is shared cent by cent.
            const auto partePrecio = [&] {
                if (repartePrecio)
                    p.txtPrecio = FormateaDosDecimalesSegunBase(
                        m_app, Centimos(ParteDeOperador(ACentimos(p.txtPrecio), operadores, operador)));
            };
            // The article key asks for the qualifiers the pressed article
            // calls for; a typed code for those of the component that stops
            // for its quantity.
            const Fila &calificado = m_desdeBoton ? articulo : actual;
            if (actual.PararCantidad && !multi) {
                if (!preguntaCantidad()) {
                    pasoCalificadores(calificado);
                    anadida = precioAbiertoYMete();
                }
            } else {
                if (m_desdeBoton && !multi && (esZ || esT || letra == QChar(kTipoLicor)))
                    pasoCalificadores(articulo);
                if (mezcla) {
                    paso([&] { MeteLineaEnMesa(m_app); });
                    anadida = true;
                } else {
                    anadida = precioAbiertoYMete(partePrecio);
                }
            }
        }
        if (letra == QChar(kTipoLicor) && botella)
            botellaVip(actual, anadida);
    }
    return true;
}

// The extra time is the text after the last "-" of the extra's description
// ("Billar - 01:30"), added to the table's end time once it has been warned
// about, else to its opening time; the warning is armed again.
void Busqueda::ampliaHoraMesa(const Fila &extra)
{
    const QString mesa = m_app.state<EstadoVenta>().MesaActual;
    db::Connection &c = SesionPrincipal(m_app);
    db::Recordset rs = c.query(TPV_SQL("SELECT Hora, HoraFin, Avisado FROM DefMesas WHERE nMesa = ?"), {mesa});
    rs.moveFirst();
    if (rs.eof())
        return;
    const bool avisado = rs.yes(QStringLiteral("Avisado"));
    const QString columna = avisado ? QStringLiteral("HoraFin") : QStringLiteral("Hora");
    const QString leida = rs.text(columna);
    const QTime base = QTime::fromString(leida.trimmed().left(5), QStringLiteral("HH:mm"));
    const QTime mas = QTime::fromString(sacahora(m_app, extra.Descripcion).left(5), QStringLiteral("HH:mm"));
    if (!base.isValid() || !mas.isValid()) {
        EscribeLog(m_app, lugarLog() + QStringLiteral(" hora no valida: ") + leida + u' ' + extra.Descripcion);
        return;
    }
    const QString fin = base.addSecs(mas.hour() * 3600 + mas.minute() * 60).toString(QStringLiteral("HH:mm"));
    // Written only over the times read: another till may have moved them.
    const int filas = avisado
        ? c.execute(TPV_SQL("UPDATE DefMesas SET HoraFin = ?, Avisado = ? WHERE nMesa = ? AND Avisado = ? AND HoraFin = ?"),
                    {fin, false, mesa, true, leida})
        : c.execute(TPV_SQL("UPDATE DefMesas SET HoraFin = ?, Avisado = ? WHERE nMesa = ? AND Avisado = ? AND Hora = ?"),
                    {fin, false, mesa, false, leida});
    if (filas == 0)
        mensaje(QStringLiteral("Otra caja ha cambiado la hora de la mesa ") + mesa
                + QStringLiteral(" a la vez: no se ha ampliado su tiempo"));
}

// The combination picker, its buttons priced at the tariff in force.
bool Busqueda::muestraCombinado()
{
    FrmCombinado f(m_app);
    f.Pregunta(p.TxtDescripcion, p.TxtCodigo, unidadesCombinado());
    f.PrecioTarifa = [this](const BotonCombinado &b) { return PrecioTarifaCombinado(m_app, b); };
    f.ModoMultiOperador = m_app.state<EstadoPaneles>().PulsacionMultiEnCurso;
    return muestra(f) == QDialog::Accepted;
}

void Busqueda::botellaVip(const Fila &actual, bool anadida)
{
    const auto &cobro = m_app.state<ParametrosCobro>();
    if (actual.TipoArticulo != QString(QChar(kTipoLicor)) || !cobro.UsoBonos)
        return;
    // From a liquor key the step follows each bottle line added: "1" adds
    // the bottle's recipe line, "2" offers the voucher, any other mode
    // nothing ("3" had the picker ask for the included mixers). A typed
    // code looks at the row after every entry, even one that added no
    // line: any number but 1 offers the voucher; mode 1 adds the recipe
    // line as the key does.
    bool receta = false;
    bool bono = false;
    if (m_desdeBoton) {
        if (!anadida)
            return;
        receta = cobro.BotellasVipTipo == u"1";
        bono = cobro.BotellasVipTipo == u"2";
    } else {
        const auto modo = fmt::parseNumber(cobro.BotellasVipTipo);
        if (!modo)
            return;
        receta = *modo == 1 && anadida;
        bono = *modo != 1;
    }
    if (receta) {
        BuscamosUanadimosEscandallosLicor(m_app, actual.Codigo);
        return;
    }
    if (!bono || m_app.state<ParametrosFilasCreadas>().BotellasVip == 0)
        return;
    paso([&] {
        RefrescaPantallaVentas(m_app);
        if (FRmCreaBonoVip::pide(m_app))
            PreticketAlFinal = true;
    });
}

void Busqueda::licor(const Fila &articulo)
{
    // The busy pointer from the press on: each picker puts the arrow back
    // when it opens, and the arrow is up again once the lines are in.
    const PunteroEsperaMientras espera;
    auto &res = m_app.state<ResultadosConstructores>();
    res.TipoCombinado = QString(QChar(kTipoLicor));
    p.TxtDescripcion = articulo.Descripcion;
    d.TextoMensaje = p.TxtDescripcion;
    if (m_app.state<ParametrosPantallaVentas>().EsTienda) {
        bool elegidas = false;
        paso([&] {
            FrmCombinadoTienda f(m_app);
            f.DescripcionArticuloMaster = p.TxtDescripcion;
            f.CodigoArticulo = p.TxtCodigo;
            f.CantidadArticulo = NumeroTextoOError(unidadesCombinado());
            f.TarifaAplicar = DameLaTarifaToca(m_app, p.LblTarifa, p.Tarifa, p.TarifaFinsemana, p.TarifaNocturna,
                                               p.TarifaFestivo);
            elegidas = muestra(f) == QDialog::Accepted;
        });
        // From an article key a cancelled picker ends the lookup at once,
        // and the variants chosen are added as a liquor's choices, VIP
        // bottles included; a typed code ends through the final steps.
        if (!elegidas && m_desdeBoton)
            return;
        if (elegidas && !combinado(articulo, QChar(kTipoLicor), m_desdeBoton))
            return;
        pasosFinales();
        return;
    }
    const auto &paneles = m_app.state<EstadoPaneles>();
    if (!paneles.ComponentesYaElegidos) {
        CargaLicorEnGrid(m_app, articulo.Descripcion, p.TxtCodigo, articulo.Foto, articulo.DescripcionTactil);
        if (!eligeCombinado())
            return;
    }
    // A press shared among operators sells the bottles without their VIP
    // step: no voucher, no recipe line, no pre-ticket for each share.
    if (!combinado(articulo, QChar(kTipoLicor), !paneles.PulsacionMultiEnCurso))
        return;
    pasosFinales();
}

void Busqueda::fastFood(const Fila &articulo)
{
    FrmFastFood builder(m_app);
    const QString codigo = p.TxtCodigo;
    p.TxtDescripcion = articulo.Descripcion;
    // From an article key the lines carry the article's description as
    // their touch text; a typed code carries the article's touch text.
    p.DescripcionPadreLinea = m_desdeBoton ? articulo.Descripcion : articulo.DescripcionTactil;
    puntosArticulo(articulo.Puntos);
    precioTarifa(articulo);
    tarifaConstructor(builder.PvpAplicar);
    cantidadDefecto();
    builder.CantidadAplicar = p.txtCantidad;
    builder.PvpBasico = p.txtPrecio;
    cocinaYFamilia(articulo);
    // An open price, answered or cancelled, tells the builder the quantity
    // and price the line had then.
    const auto precioRespondido = [&] {
        builder.CantidadAplicar = p.txtCantidad;
        builder.PvpBasico = p.txtPrecio;
    };
    if (articulo.PararCantidad) {
        if (!preguntaCantidad())
            precioAbiertoYMete({}, precioRespondido);
    } else {
        // An article key asks for the article's qualifiers first; a press
        // shared among operators asks none.
        if (m_desdeBoton && !m_app.state<EstadoPaneles>().PulsacionMultiEnCurso)
            pasoCalificadores(articulo);
        precioAbiertoYMete({}, precioRespondido);
    }

    // The builder is told its article whatever the dialogs above left in
    // the shared values.
    d.TextoMensaje = builder.CantidadAplicar.isEmpty() ? QStringLiteral("1") : builder.CantidadAplicar;
    builder.CodigoArticuloEscandallar = codigo;
    bool cancelado = false;
    paso([&] {
        muestra(builder);
        cancelado = !builder.Resultado();
    });
    if (cancelado) {
        // The article stays without options: no later option line belongs to it.
        m_app.state<EstadoLineasMesa>().LineaCombinadoActual = 0;
        pasosFinales();
        return;
    }

    const MatrizLineas opciones = m_app.state<ResultadosConstructores>().LineasFastFood;
    // From an article key the options are prepared where the article they
    // go with is; a typed code's options where their own articles are.
    const QString lugarBase = p.LugarPreparacionLinea;
    for (int j = 1; j <= MatrizLineas::kLimite; ++j) {
        const LineaTicket opcion = opciones.entrada(1, j);
        if (opcion.Codigo.isEmpty())
            break;
        if (opcion.Cantidad == 0)
            continue;
        p.TxtCodigo = opcion.Codigo;
        p.txtCantidad = textoBusquedaCodigo(opcion.Cantidad);
        p.txtPrecio = FormateaDosDecimales(opcion.Precio);
        Fila f;
        f.Descripcion = opcion.Descripcion;
        f.Lugarpreparacion = QStringLiteral("0");
        f.CodigoFamilia = opcion.CodigoFamilia;
        paso([&] {
            // An option whose article is gone keeps what the builder gave.
            if (auto leida = leeArticulo(p.TxtCodigo))
                f = *leida;
        });
        const bool quita = opcion.Cantidad < 0;
        // From an article key the line reads as the builder wrote the option
        // (its half and its short text); a typed code, and a shop, name the
        // option's article.
        const QString texto = m_desdeBoton && !m_app.state<ParametrosPantallaVentas>().EsTienda
                                      && !opcion.Descripcion.isEmpty()
                                  ? opcion.Descripcion
                                  : f.Descripcion;
        p.TxtDescripcion = (quita ? m_app.state<ParametrosCocina>().TextoSinFast : m_app.state<ParametrosCocina>().TextoConFast) + u' ' + texto;
        p.TipoArticuloLinea = QString(QChar(kTipoLineaOpcion));
        puntos(quita ? 0 : f.Puntos);
        p.LugarPreparacionLinea = m_desdeBoton ? lugarBase : f.Lugarpreparacion;
        p.FamiliaLinea = f.CodigoFamilia;
        paso([&] { MeteLineaEnMesa(m_app); });
    }
    // The article's options are in: a later option line has no article to
    // belong to.
    m_app.state<EstadoLineasMesa>().LineaCombinadoActual = 0;
    pasosFinales();
}

void Busqueda::menu(const Fila &articulo)
{
    auto &curso = m_app.state<CursoActual>();
    BorrarGridMenusFastFood(m_app);
    const CursoActual guardado = curso;
    curso.AsignaGrupoPlatos = false;
    const auto fin = [&] {
        curso.AsignaGrupoPlatos = guardado.AsignaGrupoPlatos;
        curso.GrupoPlatoActual = guardado.GrupoPlatoActual;
        curso.DescripcionPlatoActual = guardado.DescripcionPlatoActual;
        curso.ColorPlatoActual = guardado.ColorPlatoActual;
        pasosFinales();
    };

    // From a menu key any quantity that is not above 0 is one menu; a typed
    // code keeps any quantity but 0.
    if (p.txtCantidad.isEmpty() || p.txtCantidad == u"0" || (m_desdeBoton && NumeroDeTexto(p.txtCantidad) <= 0))
        p.txtCantidad = QStringLiteral("1");
    const QString codigo = p.TxtCodigo;
    p.TxtDescripcion = articulo.Descripcion;
    Fila fila = articulo;
    paso([&] {
        if (auto leida = leeArticulo(p.TxtCodigo))
            fila = *leida;
    });
    p.TxtDescripcion = fila.Descripcion;
    p.DescripcionPadreLinea = p.TxtDescripcion;
    puntosArticulo(fila.Puntos);

    const std::unique_ptr<FrmMenus> pantalla = CreaPantallaMenus(m_app);
    FrmMenus &builder = *pantalla;
    precioTarifa(fila);
    tarifaConstructor(builder.TarifaActual);
    cantidadDefecto();
    cocinaYFamilia(fila);
    // The quantity and an open price are asked first: nothing is stored
    // before the dishes are chosen, so a cancel anywhere changes nothing.
    if (fila.PararCantidad && preguntaCantidad()) {
        fin();
        return;
    }
    if (p.txtPrecio == u"0") {
        const ResultadoCambiaCantidad r = teclado(QStringLiteral("Introduzca el Precio"), QStringLiteral("0"));
        p.txtPrecio = r.Valor;
        if (r.Cancelado) {
            borrarlinea(m_app);
            fin();
            return;
        }
    }
    const QString menus = p.txtCantidad;

    // The builder is told the menu whatever the dialogs above left in the
    // shared values.
    d.TextoMensaje = menus.isEmpty() ? QStringLiteral("1") : menus;
    builder.CodigoMenu = codigo;
    builder.DescripcionMenu = fila.Descripcion;
    builder.PlatosPendientes = false;
    // A menu with no dishes defined is sold as its line alone: from a menu
    // key the chooser is not opened for it; a typed code opens it all the
    // same, and closing it (it has no dish to give) still sells the line.
    bool sinPlatos = false;
    paso([&] {
        sinPlatos = BasePrincipal(m_app)
                        .execute(TPV_SQL("SELECT CodigoArticulo, Orden FROM LineasMenus WHERE (CodigoMenu = ?)"), {codigo})
                        .isEmpty();
    });
    bool cancelado = !sinPlatos;
    if (!sinPlatos || !m_desdeBoton)
        paso([&] {
            muestra(builder);
            cancelado = !sinPlatos && !builder.Resultado();
        });
    if (cancelado) {
        borrarlinea(m_app);
        fin();
        return;
    }

    // The menu line and its dishes are stored in one transaction.
    const MatrizLineas platos = sinPlatos ? MatrizLineas{} : m_app.state<ComponentesMenu>().PlatosMenuElegidos;
    const QString tipoCabeza = p.TipoArticuloLinea;
    short calificadoresCabeza[6];
    std::copy(std::begin(p.CalificadoresLinea), std::end(p.CalificadoresLinea), calificadoresCabeza);
    bool guardado_ = false;
    const auto guarda = [&] {
        db::Transaction tx(SesionPrincipal(m_app));
        if (!MeteLineaEnMesa(m_app))
            return;
        curso.AsignaGrupoPlatos = true;
        for (int i = 1; i <= MatrizLineas::kLimite; ++i) {
            for (int j = 1; j <= MatrizLineas::kLimite; ++j) {
                const LineaTicket plato = platos.entrada(i, j);
                if (plato.Codigo.isEmpty())
                    break;
                if (plato.Cantidad == 0)
                    continue;
                const bool opcion = plato.TipoArticulo == QString(QChar(kTipoLineaOpcion));
                p.TxtCodigo = plato.Codigo;
                p.txtCantidad = textoBusquedaCodigo(plato.Cantidad);
                // A fast-food option added to a dish is charged; dishes are not.
                p.txtPrecio = opcion && plato.Cantidad > 0 ? FormateaDosDecimales(plato.Precio) : QStringLiteral("0");
                calculacoloractual(m_app, plato.Grupo);
                Fila f;
                f.Descripcion = plato.Descripcion;
                f.Lugarpreparacion = plato.Lugarpreparacion.isEmpty() ? QStringLiteral("0") : plato.Lugarpreparacion;
                f.CodigoFamilia = plato.CodigoFamilia;
                // One read of the line's article: a dish takes its row, an
                // option its article's preparation place and family. An
                // article that is gone keeps what the builder gave.
                const std::optional<Fila> leida = leeArticulo(p.TxtCodigo);
                if (leida && opcion) {
                    f.Lugarpreparacion = leida->Lugarpreparacion;
                    f.CodigoFamilia = leida->CodigoFamilia;
                }
                if (!opcion) {
                    if (leida)
                        f = *leida;
                    p.TxtDescripcion = (m_app.state<ParametrosPantallaVentas>().EsTienda
                                            ? QStringLiteral(" --- ")
                                            : PrefijoPlatoMenu(m_app.state<ParametrosDocumentos>().TextoMenu))
                                       + f.Descripcion;
                } else {
                    p.TxtDescripcion = plato.Descripcion;
                }
                if (m_app.state<ParametrosFilasCreadas>().MenuLineaPvp10 == u"S") {
                    // Priced menu lines: a fast-food article at its tenth
                    // price, any other at its menu price (an extra at its own).
                    const Centimos precioMenu = opcion && plato.Cantidad > 0 ? ACentimos(plato.Precio) : plato.PrecioMenu;
                    p.txtPrecio = leida && leida->TipoArticulo == u"F" ? leida->Pvp[9]
                                                                             : FormateaDosDecimales(DeCentimos(precioMenu));
                }
                cocinaYFamilia(f);
                // Dishes and their extras keep the menu's points, VAT rate
                // and short description.
                p.TipoArticuloLinea = QString(QChar(opcion ? kTipoLineaOpcion : kTipoLineaPlato));
                p.CalificadoresLinea[1] = plato.Calificador1;
                p.CalificadoresLinea[2] = plato.Calificador2;
                p.CalificadoresLinea[3] = plato.Calificador3;
                p.CalificadoresLinea[4] = plato.Calificador4;
                p.CalificadoresLinea[5] = plato.Calificador5;
                if (!MeteLineaEnMesa(m_app))
                    return;
            }
        }
        tx.commit();
        guardado_ = true;
    };
    paso(guarda);
    // The menu is complete: later lines belong to no menu or combination.
    m_app.state<EstadoLineasMesa>() = EstadoLineasMesa{};
    p.TipoArticuloLinea = tipoCabeza;
    std::copy(std::begin(calificadoresCabeza), std::end(calificadoresCabeza), p.CalificadoresLinea);
    if (!guardado_) {
        // Nothing of the menu was kept: the lines shown come from the store.
        paso([&] {
            QString mesa = m_app.state<EstadoVenta>().MesaActual;
            RecargaMesa(m_app, mesa);
        });
    }
    fin();
}

// A plain article; false when the lookup has ended without the end steps.
bool Busqueda::normal(const Fila &articulo)
{
    p.TxtDescripcion = articulo.Descripcion;
    p.DescripcionPadreLinea = articulo.DescripcionTactil;
    puntos(articulo.Puntos);
    precioTarifa(articulo);
    cantidadDefecto();
    cocinaYFamilia(articulo);
    if (articulo.PararCantidad && preguntaCantidad(true))
        return true;
    pasoCalificadores(articulo);
    if (p.txtPrecio == u"0" && articulo.TipoArticulo == QString(QChar(kTipoSorteo))) {
        FichaArticulo ficha;
        ficha.Codigo = articulo.Codigo;
        ficha.Descripcion = articulo.Descripcion;
        ficha.IvaArticulo = articulo.IvaArticulo;
        ficha.CodigoFamilia = articulo.CodigoFamilia;
        paso([&] { VendeArticuloSorteo(m_app, ficha); });
        return false;
    }
    precioAbiertoYMete();
    return true;
}

void Busqueda::pasosFinales()
{
    if (PreticketAlFinal) {
        paso([&] {
            Servicio<AccionesPantallaVentas>(m_app).CmdF1_Click(m_app);
        });
    }
    p.TxtCodigo.clear();
    RefrescaPantallaVentas(m_app);
}

} // namespace

void VerificaCodigo(App &app, bool desdeBoton)
{
    Busqueda(app, desdeBoton).ejecuta();
}

QString DameCantidadBalanza(App &app, bool soloPeso, const QString &cantidad)
{
    const QString &etiqueta = app.state<EstadoPantallaVentas>().Label7;
    const auto peso = fmt::parseNumber(etiqueta);
    if (soloPeso && peso && *peso != 0)
        return FormateaTextoTresDecimales(app, etiqueta.trimmed());
    return cantidad;
}

void BorrarGridMenusFastFood(App &app)
{
    IntentaPaso(app, QStringLiteral("BorrarGridMenusFastFood"), [&] {
        app.state<ResultadosConstructores>().GridPlatosMenu.paraCada([](LineaTicket &l) {
            l.Codigo.clear();
            l.Descripcion.clear();
            l.Cantidad = 0;
            l.DescripcionTactil.clear();
            l.Grupo.clear();
            l.Calificador1 = 0;
        });
    });
}

void BuscamosUanadimosEscandallosLicor(App &app, const QString &codigo)
{
    auto &venta = app.state<EstadoVenta>();
    auto &p = app.state<EstadoPantallaVentas>();
    venta.PonHayLineasEscandallo(true);
    try {
        db::Recordset receta;
        ReintentaSinConexion(app, [&] { ParaPruebaSiFalla(app, [&] {
            receta = SesionPrincipal(app).query(
                TPV_SQL("SELECT LineasEscandallos.CodigoEscandallo, MaestroArticulos.CodigoFamilia AS familia, "
                        "MaestroArticulos.Descripcion AS descripcion, MaestroArticulos.PVP1 AS Pvp1, "
                        "MaestroArticulos.PVP2 AS Pvp2, MaestroArticulos.PVP3 AS Pvp3, MaestroArticulos.PVP4 AS Pvp4, "
                        "MaestroArticulos.PVP5 AS Pvp5, MaestroArticulos.PVP6 AS Pvp6, MaestroArticulos.PVP7 AS Pvp7, "
                        "MaestroArticulos.PVP8 AS Pvp8, MaestroArticulos.PVP9 AS Pvp9, MaestroArticulos.PVP10 AS Pvp10, "
                        "LineasEscandallos.Cantidad AS cantidad, MaestroArticulos.TipoArticulo AS tipoarticulo, "
                        "MaestroArticulos.IVAarticulo AS ivaarticulo, LineasEscandallos.Codigo AS cod "
                        "FROM LineasEscandallos, MaestroArticulos WHERE LineasEscandallos.Codigo = MaestroArticulos.Codigo "
                        "AND LineasEscandallos.CodigoEscandallo = ? AND LineasEscandallos.Opcional <> 0"),
                {codigo});
        }); }, QStringLiteral("BuscamosUañadimosEscandallosLicor"), true, QString());
        receta.moveFirst();
        if (receta.eof())
            return;
        std::array<QString, 10> precios;
        for (size_t i = 0; i < precios.size(); ++i)
            precios[i] = fmt::formatNumber(receta.number(QStringLiteral("Pvp") + QString::number(i + 1)), QString());
        const double precio = fmt::parseNumber(damepreciotarifa(app, p.LblTarifa, p.Tarifa, p.TarifaFinsemana,
                                                                p.TarifaNocturna, p.TarifaFestivo, precios))
                                  .value_or(0);
        const QString componente = receta.text(QStringLiteral("descripcion"));
        const QString descripcion = u'{' + fmt::formatNumber(receta.number(QStringLiteral("cantidad")), QString())
                                    + QStringLiteral("} ") + componente;
        const QDateTime ahora = app.clock().now();
        LineaMesaNueva nueva;
        nueva.Caja = app.state<AjustesCaja>().CajaDefecto;
        nueva.Codigo = receta.text(QStringLiteral("cod"));
        nueva.CodigoFamilia = receta.text(QStringLiteral("familia"));
        nueva.Descripcion = descripcion;
        nueva.Fecha = ahora.date().toString(QStringLiteral("dd/MM/yy"));
        nueva.Grupo = QStringLiteral("0");
        nueva.Hora = ahora.time().toString(QStringLiteral("hh:mm:ss"));
        nueva.IvaArticulo = receta.number(QStringLiteral("ivaarticulo"));
        nueva.NMESA = venta.MesaActual;
        nueva.Operador = venta.CodigoOperadorActual;
        nueva.Punitario = precio;
        nueva.TipoArticulo = QStringLiteral("K");
        nueva.ClaveLinea = NuevaClaveLinea();
        qint64 nlinea = 0;
        bool primera = true;
        ReintentaSinConexion(app, [&] { ParaPruebaSiFalla(app, [&] {
            // Run again, the insert first looks for the line its first run stored.
            nueva.Repeticion = !primera;
            primera = false;
            nlinea = InsertaLineaMesa(app, nueva);
        }); }, QStringLiteral("BuscamosUañadimosEscandallosLicor"), true, QString());

        LineaTicket l;
        l.Grupo = QStringLiteral("0");
        l.Nlinea = QString::number(nlinea);
        l.Lugarpreparacion = QStringLiteral("0");
        l.CodigoFamilia = nueva.CodigoFamilia.toString();
        l.Codigo = nueva.Codigo.toString();
        l.DescripcionTactil = componente;
        l.Descripcion = descripcion;
        l.Punitario = precio;
        l.Operador = venta.CodigoOperadorActual;
        l.TipoArticulo = QStringLiteral("K");
        l.IvaArticulo = nueva.IvaArticulo.toDouble();
        l.FechaLinea = ahora;
        l.FechaHora = ahora.toString(QStringLiteral("dd/MM/yyyy-HH:mm:ss"));
        const qsizetype indice = venta.ColocaLineaNueva(l);
        auto &acciones = Servicio<AccionesPantallaVentas>(app);
        // The marker leaves the former last line for the new one.
        acciones.QuitaMarcaLinea(app, int(indice) - 1);
        acciones.CargaLineaEnGrid(app);
        venta.ConfirmaLineaNueva(indice);
        p.LineaActual = qint32(indice);
        BorraCalificadores(app);
        p.TxtCodigo.clear();
        p.TxtDescripcion.clear();
        p.txtCantidad.clear();
        p.txtPrecio.clear();
        RefrescaPantallaVentas(app);
        MarcaUltimaLinea(app);
    } catch (const std::exception &) {
        // Any other error ends the routine, and the automatic test run;
        // what was stored stays.
        ParaPruebaAutomatica(app);
    }
}

void CargaLicorEnGrid(App &app, const QString &descripcion, const QString &codigo, const QString &foto,
                      const QString &descripcionTactil)
{
    Q_UNUSED(codigo);  // the free slot keeps its code "X"
    IntentaPaso(app, QStringLiteral("CargaLicorEnGrid"), [&] {
        auto &lista = ListasCombinados(app).ListaCombinados;
        for (BotonCombinado &b : lista) {
            if (b.Codigo == u"X") {
                b.Descripcion = descripcion;
                b.DescripcionTactil = descripcionTactil;
                b.Foto = foto;
                return;
            }
        }
    });
}

} // namespace tpv
