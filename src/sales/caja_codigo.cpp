#include "sales/caja_codigo.h"

#include "core/app.h"
#include "sales/frm_cambia_cantidad.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "sales/acciones_pantalla_ventas.h"
#include "sales/codigo_tactil.h"
#include "sales/estado_frm_modificar_linea.h"
#include "state/estado_pantalla_ventas.h"
#include "startup/conexion_principal.h"
#include "state/parametros_pantalla_ventas.h"

namespace tpv {

namespace {

// Runs one step; a failure is logged with the place text and the next step runs.
template<class Paso>
void pasoCajaCodigo(App &app, const char *lugar, Paso &&p)
{
    IntentaPaso(app, QString::fromUtf8(lugar), std::forward<Paso>(p));
}

} // namespace

void PonerFocoCodigo(App &app)
{
    const auto accion = app.state<AccionesPantallaVentas>().PonerFocoCodigo;
    if (accion)
        accion(app);
}

void borrarlinea(App &app)
{
    auto &p = app.state<EstadoPantallaVentas>();
    pasoCajaCodigo(app, "borrarlinea", [&] { p.TxtDescripcion.clear(); });
    pasoCajaCodigo(app, "borrarlinea", [&] { p.txtCantidad.clear(); });
    pasoCajaCodigo(app, "borrarlinea", [&] { p.txtPrecio.clear(); });
    pasoCajaCodigo(app, "borrarlinea", [&] { RefrescaPantallaVentas(app); });
    pasoCajaCodigo(app, "borrarlinea", [&] { PonerFocoCodigo(app); });
}

void BorraCalificadores(App &app)
{
    auto &p = app.state<EstadoPantallaVentas>();
    for (int i = 1; i <= NumeroCalificadores; ++i)
        p.CalificadoresLinea[i] = 0;
    app.state<EstadoFrmModificarLinea>().Producto.clear();
}

void anadecalificadores(App &app)
{
    auto &p = app.state<EstadoPantallaVentas>();
    const QList<short> pendientes = p.CalificadoresPendientes;
    for (qsizetype i = 1; i < pendientes.size(); ++i)
        if (i <= NumeroCalificadores)
            p.CalificadoresLinea[i] = pendientes.at(i);
}

void TxtCodigo_GotFocus(App &app)
{
    auto &p = app.state<EstadoPantallaVentas>();
    pasoCajaCodigo(app, "txtcodigo_gotfocus", [&] {
        p.TxtCodigoSelStart = 0;
        p.TxtCodigoSelLength = int(p.TxtCodigo.size());
        RefrescaPantallaVentas(app);
    });
}

void TxtCodigo_Click(App &app)
{
    auto &p = app.state<EstadoPantallaVentas>();
    if (!app.state<ParametrosPantallaVentas>().EsTienda || p.TxtCodigo.size() <= 2)
        return;
    auto &d = app.state<EstadoDialogos>();
    d.TextoMensaje = QStringLiteral(" PLU ");
    d.ValorDevuelto = p.TxtCodigo;
    d.ModoDialogo = QStringLiteral("NONEGATIVOS");
    d.DialogoCancelado = false;
    RefrescaPantallaVentas(app);
    FrmCambiaCantidad teclado(app);
    app.dialogs().show(teclado);
    if (d.DialogoCancelado || d.ValorDevuelto == u"0")
        return;
    p.TxtCodigo = d.ValorDevuelto;
    ArticuloBoton articulo = VerificaEtiquetaPeso(app, p.TxtCodigo);
    if (!articulo.Codigo.isEmpty()) {
        VerificaCodigoTactil(app, articulo);
        return;
    }
    d.TipoMensaje = 1;
    d.TextoMensaje = QStringLiteral("El codigo seleccionado no existe");
    RefrescaPantallaVentas(app);
    MuestraMensaje(app);
}

void TxtCodigo_KeyPress(App &app, int &tecla)
{
    auto &p = app.state<EstadoPantallaVentas>();
    if (tecla != 13 || p.TxtCodigo.size() <= 2)
        return;
    tecla = 0;
    pasoCajaCodigo(app, "Keypress", [&] {
        p.TxtCodigo = p.TxtCodigo.trimmed();
        if (p.TxtCodigo.isEmpty())
            return;
        DatosArticulo articulo = VerificaEtiquetaPeso(app, p.TxtCodigo);
        if (!articulo.Codigo.isEmpty()) {
            VerificaCodigoTactil(app, articulo);
            return;
        }
        auto &d = app.state<EstadoDialogos>();
        const QString codigo = p.TxtCodigo;
        RefrescaPantallaVentas(app);
        if (p.FamiliaActual.isEmpty()) {
            d.TipoMensaje = 1;
            d.TextoMensaje = QStringLiteral("El articulo no existe ") + codigo + QChar(13)
                             + QStringLiteral("si quiere crear el articulo, necesita seleccionar una familia");
            MuestraMensaje(app);
            return;
        }
        d.TipoMensaje = 3;
        d.TextoMensaje = QStringLiteral("El articulo no existe ") + codigo + QChar(13)
                         + QStringLiteral("Pulse boton nuevo articulo, para crearlo");
        MuestraMensaje(app);
        if (d.TextoMensaje != QLatin1String("nuevoarticulo"))
            return;
        d.TipoMensaje = 1;
        d.TextoMensaje = QStringLiteral("Opción no disponible");
        MuestraMensaje(app);
    });
}

void LblPrecio_Click(App &app, int indice)
{
    const auto accion = app.state<AccionesPantallaVentas>().BtArticulo_Click;
    if (accion)
        accion(app, indice);
}

void LblTextoArti_Click(App &app, int indice)
{
    pasoCajaCodigo(app, "lbltextoarti_click", [&] { LblPrecio_Click(app, indice); });
}

void lbltexto_Click(App &app, int indice)
{
    pasoCajaCodigo(app, "lbltexto_click", [&] {
        const auto accion = app.state<AccionesPantallaVentas>().BtFamilia_Click;
        if (accion)
            accion(app, indice);
    });
}

void CmdDescripcion_Click(App &app)
{
    pasoCajaCodigo(app, "Descripcion_click", [&] {
        const auto accion = app.state<AccionesPantallaVentas>().fpBtn1_Click;
        if (accion)
            accion(app);
    });
}

} // namespace tpv
