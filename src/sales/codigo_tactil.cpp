#include "sales/codigo_tactil.h"

#include "sales/frm_modificaciones.h"
#include "core/app.h"
#include "core/articulos.h"
#include "core/consultas_articulos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "ui/frm_cambia_cantidad.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "customers/frm_nuevo_cliente.h"
#include "sales/mete_linea.h"
#include "platform/vb_format.h"
#include "sales/refresca_pantalla_ventas.h"
#include "sales/busqueda_codigo.h"
#include "sales/caja_codigo.h"
#include "sales/estado_paneles.h"
#include "state/estado_frm_modificar_linea.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "sales/frm_gasolina.h"
#include "orders/tiempo_mesas.h"
#include "pricing/tarifas.h"
#include "sales/tipos_articulo.h"
#include "sales/venta_sorteo.h"
#include "state/ajustes_dispositivos.h"
#include "startup/conexion_principal.h"
#include "core/servicios.h"

#include <array>

namespace tpv {

namespace {

constexpr char kLugar[] = "VerificaCodigoTactil";
// The "varios" line's own text: the entry box takes no more.
constexpr int kLargoConceptoVarios = 50;

class LookupTactil
{
public:
    LookupTactil(App &app, DatosArticulo &a)
        : m_app(app)
        , a(a)
        , p(app.state<EstadoPantallaVentas>())
    {
    }

    void ejecuta();

private:
    template<class Paso>
    void paso(Paso &&f)
    {
        IntentaPaso(m_app, QString::fromLatin1(kLugar), std::forward<Paso>(f));
    }

    // The keypad titled `titulo` starting at `inicial`, over the sales screen.
    ResultadoCambiaCantidad teclado(const QString &titulo, const QString &inicial, const QString &modo = QString())
    {
        RefrescaPantallaVentas(m_app);
        return FrmCambiaCantidad::pide(m_app, nullptr, titulo, inicial, modo);
    }

    std::array<QString, 10> precios() const
    {
        std::array<QString, 10> t;
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = fmt::formatNumber(a.Pvp[i], QString());
        return t;
    }
    QString precioTarifa()
    {
        return damepreciotarifa(m_app, p.LblTarifa, p.Tarifa, p.TarifaFinsemana, p.TarifaNocturna, p.TarifaFestivo,
                                precios());
    }
    QString lugar() const { return a.LugarPreparacion.isEmpty() ? QStringLiteral("0") : a.LugarPreparacion; }
    QString tresDecimales(const QString &texto) { return FormateaTextoTresDecimales(m_app, texto.trimmed()); }

    void pesa(bool alEmpezar);
    // The ordinary article; false when it ended without the end step.
    bool normal();
    // The quantity dialog; true when cancelled.
    bool cantidad(bool conPrecio);
    void calificadores();
    // The price step; false when it ended without the end step.
    bool precioYMete();
    void combustible();
    void varios();
    void fin();

    App &m_app;
    DatosArticulo &a;
    EstadoPantallaVentas &p;
    bool PulsarPreticket = false;
    bool PesoSinLeer = false;
};

void LookupTactil::ejecuta()
{
    // A press shared among operators knows only the combination, menu and
    // fast-food letters: fuel and "VARIOS" are plain lines there.
    const bool multi = m_app.state<EstadoPaneles>().PulsacionMultiEnCurso;
    RamaArticulo rama = RamaVerificaCodigoTactil(a.TipoArticulo, a.Descripcion);
    if (multi && (rama == RamaArticulo::Combustible || rama == RamaArticulo::Varios))
        rama = RamaArticulo::Normal;
    switch (rama) {
    case RamaArticulo::Normal:
    case RamaArticulo::Varios:
    case RamaArticulo::Combustible:
        break;
    default:
        // The branches with pickers and builders are the keyboard lookup's;
        // it starts the table and stages the lines itself.
        p.TxtCodigo = a.Codigo;
        paso([&] { VerificaCodigo(m_app, true); });
        return;
    }

    paso([&] {
        if (m_app.state<EstadoVenta>().LineasTicket.size() <= 1)
            PonerContadoresDeMesaAbierta(m_app);
    });
    PulsarPreticket = false;
    for (qsizetype i = 1; i < p.CalificadoresPendientes.size() && i <= NumeroCalificadores; ++i)
        p.CalificadoresPendientes[i] = 0;
    m_app.state<EstadoFrmModificarLinea>().Codigo.clear();
    p.PuntosLinea = 0;
    p.TxtDescripcion = a.Descripcion;
    p.TxtCodigo = a.Codigo;
    p.TipoArticuloLinea = a.TipoArticulo;
    p.IvaLinea = a.IvaArticulo;
    p.DescripcionPadreLinea = a.DescripcionTactil;
    if (p.Label7Visible) {
        paso([&] {
            const auto n = fmt::parseNumber(p.txtCantidad);
            if (n && *n == 0)
                p.txtCantidad = QStringLiteral("1");
        });
        PesoSinLeer = false;
        if (a.SoloPeso)
            pesa(true);
    }

    switch (rama) {
    case RamaArticulo::Combustible:
        combustible();
        break;
    case RamaArticulo::Varios:
        varios();
        if (!normal())
            return;
        break;
    default:
        p.TxtDescripcion = a.Descripcion;
        if (!normal())
            return;
        break;
    }
    fin();
}

void LookupTactil::pesa(bool alEmpezar)
{
    const auto tipo = fmt::parseNumber(m_app.state<AjustesDispositivos>().BalanzaTipo);
    if (tipo && *tipo == 0) {
        paso([&] {
            const auto peso = fmt::parseNumber(p.Label7);
            if (p.Label7.trimmed().isEmpty()) {
                p.txtCantidad = QStringLiteral("0,000");
                p.TxtCantidadPeso = QStringLiteral("0,000");
            } else if (peso && *peso != 0) {
                p.txtCantidad = tresDecimales(p.Label7);
                p.TxtCantidadPeso = p.txtCantidad;
            }
        });
    } else {
        // A serial scale; no scale configured counts as kind 5.
        if (!tipo || *tipo == 5)
            a.PararCantidad = true;
        p.txtCantidad = p.TxtCantidadPeso;
    }
    const bool sinPeso = tresDecimales(p.Label7) == u"0,000";
    if (alEmpezar && !sinPeso)
        a.PararCantidad = false;
    if (sinPeso && !a.PararCantidad) {
        a.PararCantidad = true;
        PesoSinLeer = true;
    }
}

bool LookupTactil::cantidad(bool conPrecio)
{
    const ResultadoCambiaCantidad r =
        teclado(QStringLiteral("Cambio de cantidad"), QStringLiteral("1"), QStringLiteral("cantidad"));
    p.txtCantidad = r.Valor;
    if (conPrecio && fmt::parseNumber(r.PrecioUnitario))
        p.txtPrecio = r.PrecioUnitario;
    return r.Cancelado;
}

void LookupTactil::calificadores()
{
    if (!a.Calificador)
        return;
    PideCalificadoresLinea(m_app, QString::fromLatin1(kLugar));
}

bool LookupTactil::normal()
{
    p.PuntosLinea = a.Puntos;
    paso([&] { p.txtPrecio = precioTarifa(); });
    if (a.SoloPeso) {
        PesoSinLeer = false;
        pesa(false);
    } else if (p.txtCantidad.isEmpty()) {
        p.txtCantidad = QStringLiteral("1");
    }
    p.LugarPreparacionLinea = lugar();
    p.FamiliaLinea = a.CodigoFamilia;

    if (a.PararCantidad) {
        // Only a dialog shown now may cancel the line: an answer an earlier
        // dialog left behind must not drop it.
        bool cancelado = false;
        const auto n = fmt::parseNumber(p.txtCantidad);
        if (!n || *n == 1 || *n == 0)
            cancelado = cantidad(true);
        else if (a.SoloPeso)
            cancelado = cantidad(false);
        if (cancelado) {
            paso([&] { borrarlinea(m_app); });
            return true;
        }
    }
    calificadores();
    return precioYMete();
}

bool LookupTactil::precioYMete()
{
    if (p.txtPrecio != u"0") {
        paso([&] { MeteLineaEnMesa(m_app); });
        return true;
    }
    // A draw article is sold on its own document, once: a shared press
    // asks each operator his price instead.
    if (a.TipoArticulo == QString(QChar(kTipoSorteo)) && !m_app.state<EstadoPaneles>().PulsacionMultiEnCurso) {
        paso([&] { AbonoSorteo(m_app, a); });
        return false;
    }
    const ResultadoCambiaCantidad r = teclado(QStringLiteral("Introduzca el Precio"), QStringLiteral("0"));
    p.txtPrecio = r.Valor;
    p.txtCantidad = DameCantidadBalanza(m_app, a.SoloPeso, p.txtCantidad);
    // A typed price is this operator's own: the line is worth it.
    m_app.state<EstadoPaneles>().CentesimasLineaRepartida = 0;
    if (r.Cancelado)
        paso([&] { borrarlinea(m_app); });
    else
        paso([&] { MeteLineaEnMesa(m_app); });
    return true;
}

void LookupTactil::combustible()
{
    QString precio;
    paso([&] { precio = precioTarifa(); });
    ResultadoGasolina r;
    paso([&] {
        RefrescaPantallaVentas(m_app);
        r = FrmGasolina::pide(m_app, nullptr, p.TxtDescripcion, p.TxtCodigo, precio);
    });
    if (r.NuevoPrecio) {
        if (const auto nuevo = fmt::parseNumber(*r.NuevoPrecio))
            a.Pvp[0] = *nuevo;
        return;
    }
    if (!r.Venta)
        return;
    const VentaGasolina &v = *r.Venta;
    if (!v.Matricula.isEmpty())
        p.TxtDescripcion = a.Descripcion + QStringLiteral("  ") + v.Matricula;
    p.txtCantidad = v.Litros;
    p.txtPrecio = precio;
    p.PuntosLinea = a.Puntos;
    p.LugarPreparacionLinea = lugar();
    p.IvaLinea = a.IvaArticulo;
    p.FamiliaLinea = a.CodigoFamilia;
    bool anadida = false;
    // Both lines carry the cents the dialog worked out, so the table, the
    // payment and the stored document hold the same amounts.
    paso([&] { anadida = MeteLineaEnMesa(m_app, v.Importe); });
    // The discount goes with its fuel line, never alone.
    if (anadida && !v.Descuento.isEmpty()) {
        p.TxtCodigo = QStringLiteral("0098");
        p.TxtDescripcion = QStringLiteral("Dto RDL 6/2022 29-03");
        p.txtCantidad = v.Litros;
        p.txtPrecio = v.Descuento;
        p.PuntosLinea = 0;
        p.LugarPreparacionLinea = QStringLiteral("0");
        p.FamiliaLinea = QStringLiteral("00");
        p.TipoArticuloLinea = QStringLiteral("O");
        p.IvaLinea = 0;
        paso([&] { MeteLineaEnMesa(m_app, v.ImporteDescuento); });
    }
}

void LookupTactil::varios()
{
    std::optional<QString> concepto;
    paso([&] {
        RefrescaPantallaVentas(m_app);
        concepto = FrmNuevoCliente::pide(m_app, nullptr, QStringLiteral("Modifique el concepto varios"), QString(),
                                         kLargoConceptoVarios);
    });
    if (!concepto || concepto->isEmpty())
        p.TxtDescripcion = a.Descripcion;
    else
        p.TxtDescripcion = concepto->left(kLargoConceptoVarios);
}

void LookupTactil::fin()
{
    if (PulsarPreticket) {
        paso([&] {
            Servicio<AccionesPantallaVentas>(m_app).CmdF1_Click(m_app);
        });
    }
    if (a.SoloPeso && PesoSinLeer) {
        a.PararCantidad = false;
        PesoSinLeer = false;
    }
    RefrescaPantallaVentas(m_app);
}

} // namespace

// VerificaEtiquetaPeso lives in etiqueta_peso.cpp.

void VerificaCodigoTactil(App &app, DatosArticulo &articulo)
{
    if (articulo.Codigo.isEmpty())
        return;
    LookupTactil(app, articulo).ejecuta();
}

void AbonoSorteo(App &app, DatosArticulo &articulo)
{
    auto &p = app.state<EstadoPantallaVentas>();
    // The prize's document number goes on this voucher only: the button's
    // record keeps its own description, so the next prize does not carry
    // this one's number as well.
    FichaArticulo ficha;
    ficha.Codigo = articulo.Codigo;
    ficha.Descripcion = articulo.Descripcion;
    ficha.DescripcionTactil = articulo.DescripcionTactil;
    ficha.CodigoFamilia = articulo.CodigoFamilia;
    ficha.TipoArticulo = articulo.TipoArticulo;
    ficha.IvaArticulo = articulo.IvaArticulo;
    VendeArticuloSorteo(app, ficha);
    p.txtCantidad = QStringLiteral("1");
    p.TxtDescripcion.clear();
    p.txtPrecio.clear();
    p.TxtCodigo.clear();
    RefrescaPantallaVentas(app);
}

QString sacahora(App &app, const QString &texto)
{
    try {
        return sacahora(texto);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("sacahora") + TextoErrorRegistro(e));
        return QString();
    }
}

} // namespace tpv
