/*
 * Turns keys and touches on the code box, and touches on captions lying over buttons, into article
 * lookups and button presses. A typed code goes through VerificaEtiquetaPeso, whose answer has an
 * empty Codigo when nothing matches, and a found article is passed to VerificaCodigoTactil. Enter
 * on an unknown code goes to codigoNoEncontrado, which may open the creation form and run the key
 * handler again one level deeper. The box, the line fields and the chosen family are shared
 * through EstadoPantallaVentas, so a step sees what earlier ones left there.
 */
#include "sales/caja_codigo.h"

#include "core/app.h"
#include "core/avisos.h"
#include "ui/frm_cambia_cantidad.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "catalogue/frm_nuevo_articulo.h"
#include "platform/vb_format.h"
#include "sales/refresca_pantalla_ventas.h"
#include "sales/codigo_tactil.h"
#include "sales/frm_modificaciones.h"
#include "state/estado_frm_modificar_linea.h"
#include "state/estado_pantalla_ventas.h"
#include "startup/conexion_principal.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/parametros_filas_creadas.h"
#include "core/servicios.h"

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
    Servicio<AccionesPantallaVentas>(app).PonerFocoCodigo(app);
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
    // The qualifiers are counted from 1, as in the line's columns of the other functions here;
    // element 0 is left alone.
    for (int i = 1; i <= NumeroCalificadores; ++i)
        p.CalificadoresLinea[i] = 0;
    app.state<EstadoFrmModificarLinea>().Producto.clear();
}

void anadecalificadores(App &app)
{
    auto &p = app.state<EstadoPantallaVentas>();
    // Element 0 is skipped and elements the list lacks are not written: a list of size 3 sets
    // qualifiers 1 and 2 and leaves 3 to 5 as they were. That is why PideCalificadoresLinea clears
    // them first. An empty list changes nothing.
    const QList<short> pendientes = p.CalificadoresPendientes;
    for (qsizetype i = 1; i < pendientes.size(); ++i)
        if (i <= NumeroCalificadores)
            p.CalificadoresLinea[i] = pendientes.at(i);
}

void PideCalificadoresLinea(App &app, const QString &lugar)
{
    IntentaPaso(app, lugar, [&] { BorraCalificadores(app); });
    IntentaPaso(app, lugar, [&] {
        RefrescaPantallaVentas(app);
        MuestraModificadores(app, QString::fromUtf16(kModificadoresSinGrabar));
    });
    IntentaPaso(app, lugar, [&] { anadecalificadores(app); });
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
    // The length is tested before anything is drawn or asked: "12" does nothing, "123" opens the
    // keypad.
    if (!app.state<ParametrosPantallaVentas>().EsTienda || p.TxtCodigo.size() <= 2)
        return;
    RefrescaPantallaVentas(app);
    const auto r = FrmCambiaCantidad::pide(app, nullptr, QStringLiteral(" PLU "), p.TxtCodigo, QStringLiteral("NONEGATIVOS"));
    if (r.Cancelado || r.Valor == u"0")
        return;
    // The box takes the PLU before the lookup and keeps it when no article is found, so the
    // operator still sees what was asked.
    p.TxtCodigo = r.Valor;
    ArticuloBoton articulo = VerificaEtiquetaPeso(app, p.TxtCodigo);
    if (!articulo.Codigo.isEmpty()) {
        VerificaCodigoTactil(app, articulo);
        return;
    }
    auto &d = app.state<EstadoDialogos>();
    // Kind and text travel to the message screen through EstadoDialogos, so both are set before
    // MuestraMensaje.
    d.TipoMensaje = 1;
    d.TextoMensaje = QStringLiteral("El codigo seleccionado no existe");
    RefrescaPantallaVentas(app);
    MuestraMensaje(app);
}

namespace {

// Presses the family button pressed last again: its page shows a new article.
void repiteFamilia(App &app)
{
    Servicio<AccionesPantallaVentas>(app).BtFamilia_Click(app, app.state<EstadoPantallaVentas>().IndiceFamiliaPulsada);
}

// The quick creation form for the code in the family shown; true when it
// was accepted. The new-article entry's marker is no code: the form then
// asks for one.
bool creaArticulo(App &app, const QString &codigo)
{
    auto &p = app.state<EstadoPantallaVentas>();
    FrmNuevoArticulo f(app);
    f.AnadeArticuloNuevo = true;
    f.CodigoArticuloNuevo = codigo == QLatin1String(kCodigoArticuloNuevo) ? QString() : codigo;
    f.FamiliaActual = p.FamiliaActual;
    RefrescaPantallaVentas(app);
    return app.dialogs().show(f) == QDialog::Accepted;
}

void codigoNoEncontrado(App &app, int profundidad)
{
    auto &p = app.state<EstadoPantallaVentas>();
    auto &d = app.state<EstadoDialogos>();
    // A copy, so the notices and the creation form get the code that was looked up even if the box
    // changes meanwhile.
    const QString codigo = p.TxtCodigo;
    RefrescaPantallaVentas(app);
    if (p.FamiliaActual.isEmpty()) {
        Aviso(app, QStringLiteral("El articulo no existe ") + codigo + QChar(13)
                   + QStringLiteral("si quiere crear el articulo, necesita seleccionar una familia"));
        return;
    }
    if (app.state<ParametrosFilasCreadas>().ArticuloNuevoAuto || p.PulsadoArticuloNuevo) {
        const bool creado = creaArticulo(app, codigo);
        // Tested before the form's result: from the new-article entry the box is emptied and the
        // family page pressed again whether the form was accepted or cancelled, and no line is
        // added.
        if (p.PulsadoArticuloNuevo) {
            p.TxtCodigo.clear();
            PonerFocoCodigo(app);
            repiteFamilia(app);
        } else if (creado && profundidad == 0) {
            // The code, still in the box, now names the new article.
            int intro = 13;
            // The handler takes the key by reference and sets it to 0, hence the local variable.
            // The depth of 1 keeps this branch from being taken again, so a code that is still not
            // found ends with an emptied box instead of another round.
            TxtCodigo_KeyPressDesde(app, intro, profundidad + 1);
            repiteFamilia(app);
            PonerFocoCodigo(app);
        } else {
            p.TxtCodigo.clear();
            PonerFocoCodigo(app);
        }
        RefrescaPantallaVentas(app);
        return;
    }
    d.TipoMensaje = 3;
    d.TextoMensaje = QStringLiteral("El articulo no existe ") + codigo + QChar(13)
                     + QStringLiteral("Pulse boton nuevo articulo, para crearlo");
    // Any other answer leaves the code in the box. After the form the box is emptied either way,
    // but the family page is pressed again only if an article was created.
    if (!MuestraMensajeRespuesta(app).Articulo)
        return;
    const bool creado = creaArticulo(app, codigo);
    p.TxtCodigo.clear();
    if (creado)
        repiteFamilia(app);
    RefrescaPantallaVentas(app);
    PonerFocoCodigo(app);
}

} // namespace

void TxtCodigo_KeyPressDesde(App &app, int &tecla, int profundidad)
{
    auto &p = app.state<EstadoPantallaVentas>();
    // Returns with the key untouched, so the caller can still handle it: with "12" in the box
    // Enter stays 13.
    if (p.TxtCodigo.size() <= 2)
        return;
    if (tecla == 'X' || tecla == 'x') {
        // Swallowed outside the logged step, so the key stays consumed even if the step fails.
        tecla = 0;
        pasoCajaCodigo(app, "Keypress", [&] {
            // The test is whether the text reads as a number, not whether it is other than zero:
            // "150" gives quantity "150", "000" stays "000" and "abc" gives "1".
            p.txtCantidad = fmt::parseNumber(p.TxtCodigo.trimmed()) ? p.TxtCodigo.trimmed() : QStringLiteral("1");
            p.TxtCodigo.clear();
            RefrescaPantallaVentas(app);
        });
        return;
    }
    if (tecla != 13)
        return;
    tecla = 0;
    pasoCajaCodigo(app, "Keypress", [&] {
        p.TxtCodigo = p.TxtCodigo.trimmed();
        // The length test above counts spaces, so a box of three spaces gets this far and is empty
        // only after trimming.
        if (p.TxtCodigo.isEmpty())
            return;
        DatosArticulo articulo = VerificaEtiquetaPeso(app, p.TxtCodigo);
        if (!articulo.Codigo.isEmpty()) {
            VerificaCodigoTactil(app, articulo);
            return;
        }
        codigoNoEncontrado(app, profundidad);
    });
}

void TxtCodigo_KeyPress(App &app, int &tecla) { TxtCodigo_KeyPressDesde(app, tecla, 0); }

void PasameElcodigoARticulo(App &app, QString &codigo)
{
    // Codigo is not tested here, unlike on Enter: an unknown code is handed on as an article with
    // an empty Codigo.
    DatosArticulo articulo = VerificaEtiquetaPeso(app, codigo);
    VerificaCodigoTactil(app, articulo);
}

void LblPrecio_Click(App &app, int indice)
{
    Servicio<AccionesPantallaVentas>(app).BtArticulo_Click(app, indice);
}

void LblTextoArti_Click(App &app, int indice)
{
    // LblPrecio_Click has no logging of its own, so an error of the article button is caught at
    // this level.
    pasoCajaCodigo(app, "lbltextoarti_click", [&] { LblPrecio_Click(app, indice); });
}

void lbltexto_Click(App &app, int indice)
{
    pasoCajaCodigo(app, "lbltexto_click", [&] {
        Servicio<AccionesPantallaVentas>(app).BtFamilia_Click(app, indice);
    });
}

void CmdDescripcion_Click(App &app)
{
    pasoCajaCodigo(app, "Descripcion_click", [&] {
        Servicio<AccionesPantallaVentas>(app).fpBtn1_Click(app);
    });
}

} // namespace tpv
