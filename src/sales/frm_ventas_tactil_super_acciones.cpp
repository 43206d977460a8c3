// The sales screen's side of AccionesPantallaVentas: what the procedures
// working for the screen ask of its controls.
#include "sales/frm_ventas_tactil_super.h"
#include "sales/busqueda_codigo.h"
#include "sales/teclas_cocina.h"

#include "access/boton_operador.h"
#include "backoffice/constructores_presupuesto.h"
#include "catalogue/composicion_menu.h"
#include "catalogue/frm_combinado.h"
#include "catalogue/frm_combinado_tienda.h"
#include "catalogue/frm_fast_food.h"
#include "catalogue/frm_menus.h"
#include "catalogue/frm_nuevo_articulo.h"
#include "catalogue/resultados_constructores.h"
#include "core/articulos.h"
#include "core/mensajes.h"
#include "state/acciones_busqueda_articulos.h"
#include "state/catalogo_listas.h"
#include "state/resultados_busqueda.h"
#include "sales/cargo_habitacion.h"
#include "sales/balanza_ventas.h"
#include "core/app.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/venta_abierta.h"
#include "orders/frm_plano_grafico.h"
#include "payment/cobro_cajon.h"
#include "payment/frm_cobro_debidos.h"
#include "printing/comprobante_pago_proveedor.h"
#include "services/buzon_email.h"
#include "state/acciones_compras.h"
#include "state/ajustes_caja.h"
#include "sales/frm_tablets_web.h"
#include "sales/refresca_pantalla_ventas.h"
#include "state/acciones_tablets_web.h"
#include "sales/caja_codigo.h"
#include "sales/cambio_mesa.h"
#include "startup/conexion_principal.h"
#include "state/estado_pantalla_ventas.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/totales_pantalla_ventas.h"
#include "sales/panel_articulos.h"
#include "sales/panel_familias.h"
#include "sales/precio_tarifa.h"
#include "ui/touch_button.h"
#include "core/servicios.h"
#include "documents/opciones.h"
#include "state/acciones_pantalla_ventas.h"
#include "state/accion_boton_operador.h"

#include <QApplication>
#include <QLabel>
#include <QEvent>
#include <QLineEdit>

#include <memory>
#include <optional>

namespace tpv {

namespace {

// The code box's focus and touch: the whole code is selected on entering
// it, and a touch runs the box's click (the shop-mode PLU entry).
class FiltroCajaCodigo : public QObject
{
public:
    FiltroCajaCodigo(App &app, QObject *parent) : QObject(parent), m_app(app) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        IntentaPaso(m_app, QStringLiteral("TxtCodigo "), [&] {
            if (event->type() == QEvent::FocusIn) {
                TxtCodigo_GotFocus(m_app);
                RefrescaPantallaVentas(m_app);
            } else if (event->type() == QEvent::MouseButtonRelease) {
                TxtCodigo_Click(m_app);
            }
        });
        return QObject::eventFilter(watched, event);
    }

private:
    App &m_app;
};

// The builders as the budget editor reaches them: the article search ran
// the dish choice or the fast-food builder before it returned (see
// InstalaCompletaArticulosBuscados), so the editor takes what they left.
// They run on the sales screen: without it the article goes in alone.
class ConstructoresVentas final : public ConstructoresPresupuesto
{
public:
    std::optional<MatrizLineas> EligePlatosMenu(App &a, QWidget *, const ArticuloPresupuesto &) override
    {
        if (!a.state<PantallaVentasCargada>().Pantalla)
            return MatrizLineas();
        return a.state<ComponentesMenu>().PlatosMenuElegidos;
    }
    std::optional<MatrizLineas> ConstruyeFastFood(App &a, QWidget *, const ArticuloPresupuesto &) override
    {
        if (!a.state<PantallaVentasCargada>().Pantalla)
            return MatrizLineas();
        return a.state<ResultadosConstructores>().LineasFastFood;
    }
};

} // namespace

namespace {

class CompletaArticulosVentas final : public AccionesBusquedaArticulos
{
public:
    QString CompletaCombinado(App &app, QWidget *parent, const QString &codigo, const QString &descripcion,
                              const QString &tipo) override
    {
        auto &d = app.state<EstadoDialogos>();
        if (tipo == u"L" && app.state<ParametrosPantallaVentas>().EsTienda) {
            // A shop's "L" article is sold in sizes and colours: one unit.
            FrmCombinadoTienda variantes(app, parent);
            variantes.CantidadArticulo = 1;
            variantes.CodigoArticulo = codigo;
            variantes.DescripcionArticuloMaster = descripcion;
            const auto &p = app.state<EstadoPantallaVentas>();
            variantes.TarifaAplicar = DameLaTarifaToca(app, p.LblTarifa, p.Tarifa, p.TarifaFinsemana,
                                                       p.TarifaNocturna, p.TarifaFestivo);
            if (app.dialogs().show(variantes) != QDialog::Accepted)
                return QString();
            return app.state<ResultadosConstructores>().CodigosElegidos.value(1);
        }
        if (tipo == u"L" || tipo == u"Z") {
            // The liquor takes the place of the spirit ("X") in the list.
            // Its picture is only shown: one that cannot be read is left out.
            QString foto;
            if (const auto f = AtrapaPaso([&] { return DameFichaArticuloDesdeBase(app, codigo); }))
                foto = f.valor().Foto;
            tpv::CargaLicorEnGrid(app, descripcion, codigo, foto, descripcion);
        }
        app.state<ResultadosConstructores>().TipoCombinado = tipo;
        d.TextoMensaje = descripcion;
        // One unit, whatever an earlier screen left behind.
        FrmCombinado picker(app, parent);
        picker.Pregunta(descripcion, codigo, QStringLiteral("1"));
        picker.PrecioTarifa = [&app](const BotonCombinado &b) { return PrecioTarifaCombinado(app, b); };
        if (app.dialogs().show(picker) != QDialog::Accepted)
            return QString();
        return app.state<ResultadosConstructores>().CodigosElegidos.value(1);
    }
    void BorrarGridMenusFastFood(App &app) override { tpv::BorrarGridMenusFastFood(app); }
    bool AbreMenu(App &app, QWidget *parent, const QString &codigo) override
    {
        // No dish of an earlier menu stays chosen for this one.
        app.state<ComponentesMenu>().PlatosMenuElegidos = MatrizLineas();
        if (CargaComponentesMenu(app, codigo).isEmpty())
            return true;
        auto &d = app.state<EstadoDialogos>();
        d.TextoMensaje = QStringLiteral("1");
        const std::unique_ptr<FrmMenus> menus = CreaPantallaMenus(app, parent);
        menus->CodigoMenu = codigo;
        menus->DescripcionMenu = app.state<ResultadosBusqueda>().DescripcionBuscada;
        menus->MuestraContadorMenus.clear();
        app.dialogs().show(*menus);
        return menus->Resultado();
    }
    bool AbreFastFood(App &app, QWidget *parent, const QString &codigo, short tarifa, const QString &pvpBasico) override
    {
        FrmFastFood builder(app, parent);
        builder.PvpAplicar = QString::number(tarifa);
        builder.CantidadAplicar = QStringLiteral("1");
        if (tarifa >= 1 && tarifa <= 10)
            builder.PvpBasico = pvpBasico;
        builder.CodigoArticuloEscandallar = codigo;
        app.dialogs().show(builder);
        return builder.Resultado();
    }
    bool PasameElcodigoARticulo(App &app, QString &codigo) override
    {
        tpv::PasameElcodigoARticulo(app, codigo);
        return true;
    }
};

class ComprasVentas final : public AccionesCompras
{
public:
    DesenlacePago DispensaImporte(App &app, qint64 centimos) override { return DispensaPagoCajon(app, centimos); }
    void ResuelveOperacionCajon(App &app, const QString &clave, const QString &resolucion) override
    {
        tpv::ResuelveOperacionCajon(app, clave, resolucion);
    }
    bool CajonConfirmoPago(App &app, const QString &clave) override { return tpv::CajonConfirmoPago(app, clave); }
    void ImprimeComprobantePago(App &app, const QString &operador, const QString &proveedor,
                                const QString &observaciones, qint64 centimos) override
    {
        ImprimeComprobantePagoProveedor(app, operador, proveedor, observaciones, centimos);
    }
    void EnviaEmail(App &app, const QString &asunto, const QStringList &lineas) override
    {
        QString a = asunto;
        EnviaListadoEmail(app, true, a, app.state<AjustesCaja>().CarpetaEmail, QString(), lineas);
    }
};

} // namespace

void InstalaCompletaArticulosBuscados(App &app)
{
    RegistraServicio<AccionesBusquedaArticulos>(app, std::make_shared<CompletaArticulosVentas>());
    RegistraServicio<AccionesCompras>(app, std::make_shared<ComprasVentas>());
}

namespace {

// The sales screen's steps, done on the screen loaded; nothing without one.
class AccionesVentas final : public AccionesPantallaVentas
{
public:
    bool Abierta(App &app) override { return pantalla(app) != nullptr; }
    void Refresca(App &app) override
    {
        if (auto *p = pantalla(app))
            p->RefrescaControles();
    }
    void PonerFocoCodigo(App &app) override
    {
        if (auto *p = pantalla(app); p && p->TxtCodigo->isVisible())
            p->TxtCodigo->setFocus();
    }
    void BtFamilia_Click(App &app, int indice) override
    {
        if (auto *p = pantalla(app))
            p->panelFamilias->BtFamilia_Click(indice);
    }
    void CmdF1_Click(App &app) override
    {
        if (auto *p = pantalla(app))
            p->CmdF1->click();
    }
    void BtArticulo_Click(App &app, int indice) override
    {
        if (auto *p = pantalla(app))
            p->panelArticulos->BtArticulo_Click(indice);
    }
    void AbreCobroDebidos(App &app, const QString &documento) override
    {
        FrmCobroDebidos cobro(app, pantalla(app));
        cobro.DocumentoCobroDebido = documento;
        app.dialogs().show(cobro);
    }
    void fpBtn1_Click(App &app) override
    {
        if (auto *p = pantalla(app))
            p->fpBtn1->click();
    }
    void Cargagrid(App &app) override
    {
        if (auto *p = pantalla(app))
            p->Cargagrid();
    }
    void CargaLineaEnGrid(App &app) override
    {
        if (auto *p = pantalla(app))
            p->CargaLineaEnGrid();
    }
    void Colocacursor(App &app) override
    {
        if (auto *p = pantalla(app))
            p->Colocacursor();
    }
    void QuitaMarcaLinea(App &app, int fila) override
    {
        if (auto *p = pantalla(app))
            p->QuitaMarcaLinea(fila);
    }
    void cargagrid2(App &app) override
    {
        if (auto *p = pantalla(app))
            p->cargagrid2();
    }
    void ActivaModificacion(App &app, bool valor) override
    {
        if (auto *p = pantalla(app))
            p->ActivaModificacion(valor);
    }
    void MuestraMesaAbierta(App &app) override
    {
        if (auto *p = pantalla(app))
            p->MuestraMesaAbierta();
    }
    void ContarAparcadosPedidos(App &app) override
    {
        if (auto *p = pantalla(app))
            p->ContarAparcadosPedidos();
    }
    void ContarAparcados(App &app) override
    {
        if (auto *p = pantalla(app))
            p->ActualizaAparcados();
    }
    void ReabrePuertoBalanza(App &app) override
    {
        if (app.state<BalanzaVentas>().BalanzaActiva)
            InicializaPuertoBalanza(app);
    }
    void RefrescaVistaMesa(App &app, const QString &mesa) override
    {
        auto *p = pantalla(app);
        if (!p || mesa != app.state<EstadoVenta>().MesaActual)
            return;
        QWidget *activa = QApplication::activeModalWidget();
        if (!activa)
            activa = QApplication::activeWindow();
        if (auto *plano = qobject_cast<frmPlanoGrafico *>(activa))
            plano->ArrancaTimer1();
        else if (!activa || activa == p)
            p->arrancaplaningrafico();
    }
    void AbreNuevoArticulo(App &app, QWidget *parent) override
    {
        FrmNuevoArticulo nuevo(app, parent);
        app.dialogs().show(nuevo);
    }
    void ExisteAnulacionHotel(App &app, const QString &referencia) override { tpv::ExisteAnulacionHotel(app, referencia); }
    void DocumentoCobradoCajon(App &app, const QString &documento, const QString &pagado,
                               const QString &devolucion) override
    {
        ImprimeDocumentoCobrado(app, documento, pagado, devolucion);
    }
    void fpBtn4_Click(App &app) override
    {
        // Only a screen whose button test run was started has one to stop.
        if (auto *p = pantalla(app); p && p->UnTimer)
            p->fpBtn4_Click();
    }
    void RefrescaFamilias(App &app, bool barra) override
    {
        if (auto *p = pantalla(app)) {
            p->panelFamilias->RefrescaFamilias(barra);  // from its first page
            p->EnMesaBarra = barra;
        }
    }
    void MuestraEstadoLinea(App &app) override
    {
        if (auto *p = pantalla(app))
            p->MuestraEstadoLinea();
    }
    std::optional<bool> PreguntaApagarOSalir(App &app) override
    {
        if (auto *p = pantalla(app))
            return p->PreguntaApagarOSalir();
        return std::nullopt;
    }
    void SolicitaOperador(App &app) override
    {
        if (auto *p = pantalla(app))
            p->SolicitaOperador();
    }
    void MuestraCaptionTotal(App &app) override
    {
        if (auto *p = pantalla(app); p && p->FpbTotal && p->FpbTotal->isVisible())
            p->FpbTotal->setCaption(app.state<TotalesPantallaVentas>().FpbTotal);
    }

private:
    static FrmVentasTactilSuper *pantalla(App &app) { return app.state<PantallaVentasCargada>().Pantalla; }
};

class BotonOperadorVentas final : public BotonOperador
{
public:
    void EnvioAutococina(App &app) override
    {
        if (auto *p = app.state<PantallaVentasCargada>().Pantalla)
            EnvioAutococinaPantalla(app, *p);
    }
    void Accion(App &app) override
    {
        if (auto *p = app.state<PantallaVentasCargada>().Pantalla)
            p->CambiaOperadorMesa();
    }
    void ParkingPorOperador(App &app, const QString &anterior) override
    {
        if (auto *p = app.state<PantallaVentasCargada>().Pantalla)
            p->ParkingPorOperador(anterior);
    }
};

class TabletsWebVentas final : public AccionesTabletsWeb
{
public:
    void AbreTabletsWeb(App &app, QWidget *parent) override
    {
        FrmTabletsWeb tablets(app, parent);
        app.dialogs().show(tablets);
    }
};

} // namespace

void RegistraServiciosVentas(App &app)
{
    RegistraServicio<AccionesPantallaVentas>(app, std::make_shared<AccionesVentas>());
    RegistraServicio<BotonOperador>(app, std::make_shared<BotonOperadorVentas>());
    RegistraServicio<AccionesTabletsWeb>(app, std::make_shared<TabletsWebVentas>());
    RegistraServicio<ConstructoresPresupuesto>(app, std::make_shared<ConstructoresVentas>());
}

void FrmVentasTactilSuper::instalaAcciones()
{
    m_app.state<PantallaVentasCargada>().Pantalla = this;
    conectaGrid();
    conectaMesa();
    conectaLinea();

    // The next line starts as one unit at the article's own price.
    auto &pv = m_app.state<EstadoPantallaVentas>();
    if (pv.txtCantidad.isEmpty())
        pv.txtCantidad = QStringLiteral("1");
    if (pv.txtPrecio.isEmpty())
        pv.txtPrecio = QStringLiteral("0");
    RefrescaControles();

    // What the operator types in the entry boxes is the pending line.
    const auto sigue = [this](QLineEdit *caja, QString EstadoPantallaVentas::*valor) {
        connect(caja, &QLineEdit::textEdited, this,
                [this, valor](const QString &texto) { m_app.state<EstadoPantallaVentas>().*valor = texto; });
    };
    sigue(TxtCodigo, &EstadoPantallaVentas::TxtCodigo);
    sigue(txtCantidad, &EstadoPantallaVentas::txtCantidad);
    sigue(txtPrecio, &EstadoPantallaVentas::txtPrecio);

    // The operator's name shown is the open sale's, whoever sets it.
    connect(&m_app.state<EstadoVenta>(), &VentaAbierta::cambiada, this, [this](VentaAbierta::Parte parte) {
        if (parte == VentaAbierta::Parte::Operador)
            Label2->setText(m_app.state<EstadoVenta>().NombreOperadorActual);
    });

    TxtCodigo->installEventFilter(new FiltroCajaCodigo(m_app, TxtCodigo));
    conectaTeclas();
    conectaCobro();
    conectaSalvapantallas();
}

void FrmVentasTactilSuper::quitaAcciones()
{
    // The services work for this screen; none may once it is gone.
    if (auto &cargada = m_app.state<PantallaVentasCargada>(); cargada.Pantalla == this)
        cargada.Pantalla = nullptr;
    ParaBalanzaVentas(m_app);
}

void FrmVentasTactilSuper::RefrescaControles()
{
    const auto &p = m_app.state<EstadoPantallaVentas>();
    const auto pon = [](QLineEdit *caja, const QString &texto) {
        if (caja->text() != texto)
            caja->setText(texto);
    };
    pon(TxtCodigo, p.TxtCodigo);
    // No quantity pending is one unit, and the box says so.
    pon(txtCantidad, p.txtCantidad.isEmpty() ? QStringLiteral("1") : p.txtCantidad);
    pon(txtPrecio, p.txtPrecio);
    TxtDescripcion->setText(p.TxtDescripcion);
    if (p.TxtCodigoSelLength > 0)
        TxtCodigo->setSelection(p.TxtCodigoSelStart, p.TxtCodigoSelLength);
    else
        TxtCodigo->setCursorPosition(qBound(0, p.TxtCodigoSelStart, int(TxtCodigo->text().size())));

    LblTarifa->setText(p.LblTarifa);
    LblTarifa->setVisible(p.LblTarifaVisible);
    // A style sheet set again re-polishes the label: only when its colour changes.
    const QString colorTarifa = QStringLiteral("color: #%1;").arg(p.LblTarifaColor, 6, 16, QLatin1Char('0'));
    if (LblTarifa->styleSheet() != colorTarifa)
        LblTarifa->setStyleSheet(colorTarifa);
    FpbTarifas->setText(p.FpbTarifasTexto);
    FpbTarifas->setForeColor(QColor::fromRgb(p.FpbTarifasColor));
    Label7->setCaption(p.Label7);
    Label7->setEnabled(p.Label7Habilitado);
    Label7->setVisible(p.Label7Visible);
    if (p.Label7Visible)
        Label7->raise();
}

} // namespace tpv
