#include "sales/frm_ventas_tactil_super.h"

#include "access/boton_operador.h"
#include "access/login_camarero.h"
#include "core/app.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/marca_cocina_lineas.h"
#include "core/mensajes.h"
#include "core/nombre_foto_operador.h"
#include "core/registro_diario.h"
#include "orders/aparcados.h"
#include "sales/balanza_ventas.h"
#include "sales/caja_codigo.h"
#include "orders/mesa_abierta.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_cocina.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/identificacion_operador.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "core/servicios.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

#include <exception>

namespace tpv {

void FrmVentasTactilSuper::CambiaOperadorMesa()
{
    auto &app = m_app;
    auto &venta = app.state<EstadoVenta>();
    const QString anterior = venta.CodigoOperadorActual;
    IntentaPaso(m_app, QStringLiteral("GrabaBloqueoMesa "), [&] { GrabaBloqueoMesa(app, venta.MesaActual, QString()); });

    // Leaving the prompt without a choice keeps the operator.
    const std::optional<QString> elegido =
        app.state<AjustesPantallaVentas>().OperadorGrafico ? MuestraCamareroGrafico(app) : MuestraLoginCamarero(app);
    if (elegido && !elegido->trimmed().isEmpty())
        venta.PonCodigoOperadorActual(*elegido);
    const NombreFotoOperador operador = DameNombreFotoOperador(app, venta.CodigoOperadorActual);
    venta.PonNombreOperadorActual(operador.Nombre);
    MuestraFotoOperador(operador);

    // The table opens again under the operator now at work; an empty one
    // becomes his.
    abreMesa(venta.MesaActual, true);
    if (AparcaPorOperador(anterior)) {
        // The bar ticket stays the previous operator's: it is parked under
        // him, and the parking hands the bar to the new one.
    } else if (estalamesavacia(app)) {
        venta.PonOperadorVenta(venta.CodigoOperadorActual);
        IntentaPaso(m_app, QStringLiteral("ModificaOperadorMesa "), [&] { ModificaOperadorMesa(app, venta.MesaActual, venta.CodigoOperadorActual); });
    } else if (app.state<ParametrosCocina>().ModoPedidos) {
        // An order is served by the operator chosen, even the one already
        // at work: the table and every line of it become his.
        venta.PonOperadorVenta(venta.CodigoOperadorActual);
        IntentaPaso(m_app, QStringLiteral("ModificaOperadorMesa "), [&] { ModificaOperadorMesa(app, venta.MesaActual, venta.CodigoOperadorActual); });
        IntentaPaso(m_app, QStringLiteral("CambiaOperadorLineas "),
                    [&] { CambiaOperadorLineas(app, venta.MesaActual, venta.CodigoOperadorActual, QString()); });
    }
    // A shop with one table per operator: the operator goes to his own
    // table, "100" + his code, which stays open between changes.
    const auto &pg = app.state<ParametrosPantallaVentas>();
    if (pg.EsTienda && pg.TiendaOperMesa) {
        venta.PonMesaActual(QStringLiteral("100") + venta.CodigoOperadorActual);
        abreMesa(venta.MesaActual, false);
    }
    PonerFocoCodigo(app);
}

void FrmVentasTactilSuper::SolicitaOperador()
{
    m_app.state<EstadoIdentificacionOperador>().TicksInactividad = 0;
    CambiaSoloOperador();
}

void FrmVentasTactilSuper::CambiaSoloOperador()
{
    auto &app = m_app;
    auto &venta = app.state<EstadoVenta>();
    const QString anterior = venta.CodigoOperadorActual;
    try {
        // Leaving the prompt without a choice keeps the operator.
        const std::optional<QString> elegido =
            app.state<AjustesPantallaVentas>().OperadorGrafico ? MuestraCamareroGrafico(app) : MuestraLoginCamarero(app);
        if (elegido && !elegido->trimmed().isEmpty()) {
            venta.PonCodigoOperadorActual(*elegido);
            const NombreFotoOperador operador = DameNombreFotoOperador(app, venta.CodigoOperadorActual);
            venta.PonNombreOperadorActual(operador.Nombre);
            MuestraFotoOperador(operador);
        }
    } catch (const std::exception &e) {
        // A failed change leaves the operator who was at work, under the
        // stock picture.
        EscribeLog(app, QStringLiteral("Solo Operador ") + QString::fromUtf8(e.what()));
        venta.PonCodigoOperadorActual(anterior);
        IntentaPaso(app, QStringLiteral("Solo Operador "), [&] {
            venta.PonNombreOperadorActual(DameNombreFotoOperador(app, anterior).Nombre);
        });
        MuestraFotoOperador(NombreFotoOperador{});
    }
    // The next code is typed for the operator at work.
    PonerFocoCodigo(app);
}

void FrmVentasTactilSuper::MuestraFotoOperador(const NombreFotoOperador &operador)
{
    QPixmap dibujo;
    if (operador.Foto.compare(QStringLiteral("SINFOTO"), Qt::CaseInsensitive) != 0 && QFileInfo::exists(operador.Foto))
        dibujo.load(operador.Foto);
    if (dibujo.isNull())
        dibujo = ui::FrmDibujosMesas::ImageList128(15);
    CmdOperador->setPicture(dibujo);
    CmdOperador->setCaption(dibujo.isNull() ? operador.Nombre.left(1) : QString());
}

void FrmVentasTactilSuper::Label7_Click()
{
    auto &d = m_app.state<EstadoDialogos>();
    d.TipoMensaje = 2;
    d.TextoMensaje = QStringLiteral("¿Desea reconectar la balanza?");
    if (!MuestraMensaje(m_app))
        return;
    m_app.state<EstadoPantallaVentas>().Label7 = QStringLiteral("0,00");
    IntentaPaso(m_app, QStringLiteral("InicializaPuertoBalanza "), [&] { ReconectaBalanzaVentas(m_app); });
    RefrescaControles();
}

} // namespace tpv
