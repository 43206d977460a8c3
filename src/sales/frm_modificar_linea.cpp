/*
 * Runs the line editor of the sales screen: a column of keys that change, invite, discount or
 * delete one line of the open table. The constructor builds the controls once, and each showing
 * then resets the answer, applies the opening rules and lays out the keys left visible. A press
 * goes through one dispatcher, which asks for rights where needed, calls the line action and
 * closes the dialog unless the action returns early. Dialog and actions share the line through
 * EstadoFrmModificarLinea, so the opener must fill that state, and the kind word in
 * EstadoDialogos, before showing it.
 */
#include "sales/frm_modificar_linea.h"

#include "customers/bonos.h"
#include "customers/frm_busca_codigo_bono.h"
#include "rights/clave_operacion.h"
#include "core/avisos.h"
#include "sales/frm_modificaciones.h"
#include "core/app.h"
#include "core/descripcion_calificador.h"
#include "core/errores.h"
#include "core/formato.h"
#include "customers/frm_buscacodigo_puntos.h"
#include "core/linea_tipo_o.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "platform/vb_format.h"
#include "printing/frm_imprimir.h"
#include "sales/acciones_linea.h"
#include "sales/borrado_linea.h"
#include "sales/cambio_menu_linea.h"
#include "state/estado_frm_modificar_linea.h"
#include "sales/frm_platos.h"
#include "kitchen/frm_traspaso_siguientes_platos.h"
#include "kitchen/modificacion_cocina.h"
#include "core/modifica_linea_mesa.h"
#include "state/estado_curso_actual.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/peticion_imprimir.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_restricciones.h"
#include "state/parametros_cobro.h"
#include "state/parametros_cocina.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "startup/conexion_principal.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QLabel>
#include <QShowEvent>
#include <QTimer>

namespace tpv {

namespace {

// Twips per pixel. The sizes below are multiples of 15, so the integer divisions lose nothing:
// 2625 / 15 gives a key 175 pixels wide, 11400 / 15 a frame 760 high.
constexpr int kTwip = 15;
// Sizes in twips.
constexpr int kAnchoBotonFrmModificarLinea = 2625;
constexpr int kAltoBotonFrmModificarLinea = 1305;
constexpr int kAnchoMarcoFrmModificarLinea = 6255;
constexpr int kAltoMarcoFrmModificarLinea = 11400;
constexpr int kAltoLabel2 = 600;
constexpr int kAltoLabel3 = 300;

const QString kCR = QStringLiteral("\r");

// The index is the key's fixed identity, shared by the captions, the opening rules and the
// dispatcher, so renumbering one means changing all three. An index outside 0 to 13 gives an empty
// text.
QString textoBoton(int indice)
{
    switch (indice) {
    case 0: return QStringLiteral("Borrar linea");
    case 1: return QStringLiteral("Modifica precio");
    case 2: return QStringLiteral("Modificar Cantidad") + kCR + QStringLiteral("precio unitario");
    case 3: return QStringLiteral("Borrar TODO");
    case 4: return QStringLiteral("Descriptores de platos");
    case 5: return QStringLiteral("Cambio orden de platos");
    case 6: return QStringLiteral("Invitacion Linea");
    case 7: return QStringLiteral("Invitación a TODO");
    case 8: return QStringLiteral("Ver Documento");
    case 9: return QStringLiteral("Bonos");
    case 10: return QStringLiteral("Descuento");
    case 11: return QStringLiteral("Seleccionar platos") + kCR + QStringLiteral("para siguiente orden");
    case 12: return QStringLiteral("Reclamar platos");
    case 13: return QStringLiteral("Puntos");
    }
    return {};
}

// This caption and the next also act as mode flags: PreparaBotones sets them and
// botonmodifica_Click compares them to choose the action. Both sides must use the same constant,
// as even the trailing space counts in the comparison.
const QString kPararTiempo = QStringLiteral("PARAR TIEMPO ");
const QString kModificaMenu = QStringLiteral("Modifica Menu");

} // namespace

// Builds the controls without reading the line, which is only looked at on showing. Everything
// hangs from FrameCentrado or the dialog, so Qt's parent ownership deletes it.
FrmModificarLinea::FrmModificarLinea(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("FrmModificarLinea"));
    setWindowTitle(QStringLiteral("Modificaciones en la linea"));
    setFixedSize(kAnchoMarcoFrmModificarLinea / kTwip, kAltoMarcoFrmModificarLinea / kTwip);

    FrameCentrado = new QWidget(this);
    FrameCentrado->setObjectName(QStringLiteral("FrameCentrado"));
    FrameCentrado->setGeometry(0, 0, kAnchoMarcoFrmModificarLinea / kTwip, kAltoMarcoFrmModificarLinea / kTwip);

    Label2 = new QLabel(FrameCentrado);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(0, 0, kAnchoMarcoFrmModificarLinea / kTwip, kAltoLabel2 / kTwip);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    Label3 = new QLabel(FrameCentrado);
    Label3->setObjectName(QStringLiteral("Label3"));
    // Starts right under Label2, at pixel 40, and is 20 high; the keys begin below both labels.
    Label3->setGeometry(0, kAltoLabel2 / kTwip, kAnchoMarcoFrmModificarLinea / kTwip, kAltoLabel3 / kTwip);
    Label3->setAlignment(Qt::AlignCenter);

    for (int i = 0; i < kNumeroBotones; ++i) {
        auto *b = new ui::TouchButton(FrameCentrado);
        b->setObjectName(QStringLiteral("botonmodifica_%1").arg(i));
        b->resize(kAnchoBotonFrmModificarLinea / kTwip, kAltoBotonFrmModificarLinea / kTwip);
        // The index is captured by value, so each key keeps its own number after the loop has
        // moved on.
        connect(b, &QAbstractButton::clicked, this, [this, i] { botonmodifica_Click(i); });
        botonmodifica[i] = b;
    }
    Command2 = new ui::TouchButton(QStringLiteral("Cerrar"), FrameCentrado);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->resize(kAnchoBotonFrmModificarLinea / kTwip, kAltoBotonFrmModificarLinea / kTwip);
    connect(Command2, &QAbstractButton::clicked, this, [this] { Command2_Click(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    // Has to come last, because it writes to the keys stored in botonmodifica above.
    Form_Load();
}

EstadoFrmModificarLinea &FrmModificarLinea::datos()
{
    // Returns the shared state itself, not a copy: what an action writes here is seen by the
    // opener and by the other actions.
    return m_app.state<EstadoFrmModificarLinea>();
}

// Runs once, from the constructor. Pictures of the action keys are set only here, while captions
// that depend on the line are set again by PreparaBotones on each showing.
void FrmModificarLinea::Form_Load()
{
    const auto &pgPantallaVentas = m_app.state<ParametrosPantallaVentas>();
    const auto &moneda = m_app.state<ParametrosMoneda>();
    for (int i = 0; i < kNumeroBotones; ++i) {
        botonmodifica[i]->setCaption(textoBoton(i));
        botonmodifica[i]->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(3));
    }
    // A shop has no dish descriptors or course order, so keys 4 and 5 take over the extra data;
    // the dispatcher makes the same EsTienda test to pick the action.
    if (pgPantallaVentas.EsTienda) {
        botonmodifica[4]->setCaption(QStringLiteral("Añadir + datos"));
        botonmodifica[5]->setCaption(QStringLiteral("Eliminar + datos"));
    }
    if (moneda.TipoMoneda == QLatin1String("SOL"))
        botonmodifica[10]->hide();
    botonmodifica[13]->setEnabled(m_app.state<AjustesCaja>().TarjetaPuntos);
}

// Each showing is prepared here, so one dialog object can serve several lines. The rules run
// before the layout, since ColocaBotones places only the keys they leave unhidden.
void FrmModificarLinea::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for example on restoring a minimised
    // window. Going on would wipe the answer and the change flag in the middle of an edit.
    if (event->spontaneous())
        return;
    m_resultado = ResultadoModificarLinea{};
    // QPoint counts as null when both coordinates are 0, so the exact corner (0, 0) cannot be
    // asked for as a position.
    if (!PosicionApertura.isNull())
        move(PosicionApertura);
    Timer1->setInterval(250);
    Timer1->start();
    try {
        PreparaBotones();
    } catch (const std::exception &e) {
        // The keys are set by then; only the extra-data label may be missing.
        EscribeLog(m_app, QStringLiteral("PreparaBotones") + TextoErrorRegistro(e));
    }
    ColocaBotones();
}

// Applies the rules from general to specific: first every key but 13 is enabled, then the line's
// kind, then the till's restrictions and settings. Order matters, because a later rule overrides
// an earlier one; a new restriction belongs after the kind branches, which may enable keys.
void FrmModificarLinea::PreparaBotones()
{
    auto &d = datos();
    const auto &filasCreadas = m_app.state<ParametrosFilasCreadas>();
    const auto &cocina = m_app.state<ParametrosCocina>();
    const auto &cobro = m_app.state<ParametrosCobro>();
    const auto &pgPantallaVentas = m_app.state<ParametrosPantallaVentas>();
    const auto &moneda = m_app.state<ParametrosMoneda>();
    const auto &aj = m_app.state<AjustesRestricciones>();
    const auto &pantalla = m_app.state<EstadoPantallaVentas>();
    auto &b = botonmodifica;

    // Cleared on each showing, so that a change made to the previous line does not send a kitchen
    // notice for this one.
    d.ModificadoAlgo = false;
    d.NumeroColor = 0;
    for (int i = 0; i <= 12; ++i)
        b[i]->setEnabled(true);
    Command2->setPicture(ui::FrmDibujosMesas::ImageList48(1));
    Label2->setText(d.Producto + kCR + QStringLiteral(" Cant.: ") + d.Cantidad + QStringLiteral(" P.V.P: ") + d.PVP);
    // Puts back the default captions that an earlier showing may have replaced. Without this, an
    // ordinary line opened after a menu would still show "Modifica Menu" on key 7 and run that
    // action.
    b[7]->setCaption(textoBoton(7));
    b[2]->setCaption(textoBoton(2));
    b[3]->setCaption(textoBoton(3));

    // The kind is read once, at opening. TextoMensaje is a shared field that some actions here
    // overwrite with other text, so the opener has to set it again for each showing.
    const QString tipo = m_app.state<EstadoDialogos>().TextoMensaje;
    d.EsMenu = tipo == QLatin1String("MENU");
    d.EsFastFood = tipo == QLatin1String("FASTFOOD");
    // A RECARGA line keeps the keys as the loop above left them; the restrictions further down
    // still apply to it.
    if (tipo == QLatin1String("RECARGA")) {
    } else if (tipo == QLatin1String("FASTFOOD")) {
        b[0]->setEnabled(true);
        b[2]->setEnabled(true);
    } else if (tipo == QLatin1String("PLATOFAST")) {
        // Only the value "N" blocks deleting and changing the quantity of such a dish; any other
        // value leaves both keys enabled.
        if (filasCreadas.FastFoodModExtra == QLatin1String("N")) {
            b[0]->setEnabled(false);
            b[2]->setEnabled(false);
        }
    } else if (tipo == QLatin1String("MENU")) {
        b[7]->setCaption(kModificaMenu);
        b[4]->setEnabled(false);
        b[5]->setEnabled(false);
    } else if (tipo == QLatin1String("PLATO")) {
        // Delete, price, quantity and both invitation keys are closed for a dish, while key 3,
        // which deletes everything, stays open here.
        for (int i : {0, 1, 2, 6, 7})
            b[i]->setEnabled(false);
    } else if (tipo == QLatin1String("TEMPORIZADOR")) {
        b[3]->setCaption(kPararTiempo);
        b[4]->setEnabled(true);
        b[5]->setEnabled(true);
    } else {
        b[4]->setEnabled(true);
        b[5]->setEnabled(true);
    }

    // Hidden rather than disabled, so the layout closes the gap. Shop mode shows 4 and 5 again
    // further down, as they do other work there.
    if (!cocina.BotonCocina)
        for (int i : {4, 5, 12, 11})
            b[i]->hide();

    // Slots are read from 1 to 5, leaving index 0 unused. A list shorter than that gives 0,
    // meaning no qualifier, instead of reading past its end: with three entries, slots 3, 4 and 5
    // are 0.
    const auto calificador = [&](int i) -> short {
        return i < pantalla.CalificadoresPendientes.size() ? pantalla.CalificadoresPendientes[i] : short(0);
    };
    d.LineaAviso.Calificador1 = calificador(1);
    d.LineaAviso.Calificador2 = calificador(2);
    d.LineaAviso.Calificador3 = calificador(3);
    d.LineaAviso.Calificador4 = calificador(4);
    d.LineaAviso.Calificador5 = calificador(5);

    // The quantity is held as text; one that cannot be parsed becomes 0 rather than stopping the
    // preparation.
    d.LineaAviso.Cantidad = fmt::parseNumber(d.Cantidad).value_or(0);
    d.LineaAviso.DescripcionTactil = d.Producto;
    d.LineaAviso.Descripcion = d.Producto;
    d.LineaAviso.Grupo = pantalla.GrupoActual;
    d.LineaAviso.Codigo = d.Codigo;

    // From here on the till's restrictions only disable keys, so they hold whatever the kind of
    // line allowed above.
    if (aj.NoBorraLinea) {
        b[0]->setEnabled(false);
        b[3]->setEnabled(false);
    }
    if (aj.NoModificaPvp)
        b[1]->setEnabled(false);
    if (aj.NoModifCant)
        b[2]->setEnabled(false);
    if (aj.NoInvita) {
        b[6]->setEnabled(false);
        b[7]->setEnabled(false);
    }
    b[13]->setEnabled(m_app.state<AjustesCaja>().TarjetaPuntos);
    if (cobro.UsoBonos) {
        b[9]->show();
        b[13]->show();
        // A line already paid with a voucher is recognised by its product text. It takes no second
        // voucher and cannot be deleted, repriced or given another quantity.
        if (LineaPagadaConBono(d.Producto))
            for (int i : {9, 0, 1, 2})
                b[i]->setEnabled(false);
    } else {
        b[9]->hide();
    }
    b[10]->setVisible(pgPantallaVentas.DescuentoLinea);
    if (d.ElTipoArticulo == QLatin1String("K"))
        for (int i : {0, 2, 1, 6, 7, 10})
            b[i]->setEnabled(false);
    // Must follow the setVisible call above, which would otherwise bring the discount key back for
    // this currency.
    if (moneda.TipoMoneda == QLatin1String("SOL"))
        b[10]->hide();
    if (pgPantallaVentas.EsTienda) {
        b[4]->setCaption(QStringLiteral("Añadir + datos"));
        b[4]->show();
        b[5]->setCaption(QStringLiteral("Eliminar + datos"));
        b[5]->show();
        // Last, as it reads the database: the keys are right even if it fails.
        const short codigo = calificador(5);
        // Code 0 clears the label, so the text of the line shown before does not linger.
        Label3->setText(codigo != 0 ? DameDescripcionCalificador(m_app, codigo) : QString());
    }
}

// Hides without destroying, so the opener can still read Resultado() afterwards. A second call in
// the same press is harmless: some actions close the dialog and the dispatcher then does so again.
void FrmModificarLinea::CierraDialogo()
{
    Timer1->setInterval(0);
    Timer1->stop();
    hide();
}

void FrmModificarLinea::AnadeBotonVisible(ui::TouchButton *boton)
{
    // isHidden() tells whether the key itself was hidden, whereas isVisible() would also depend on
    // its parents being on screen.
    if (!boton->isHidden())
        BotonesVisibles.append(boton);
}

void FrmModificarLinea::ColocaBotones()
{
    // Emptied first, or a second showing would add each key again and push the layout down.
    BotonesVisibles.clear();
    for (int i = 0; i <= 9; ++i)
        AnadeBotonVisible(botonmodifica[i]);
    // Placing order differs from index order here. With key 9 hidden, keys 0 to 8 fill places 0 to
    // 8 and key 12 takes place 9, on the right of the fifth row.
    for (int i : {12, 11, 10, 13})
        AnadeBotonVisible(botonmodifica[i]);
    AnadeBotonVisible(Command2);

    // Twips, as the layout is given, then pixels.
    const int ancho = FrameCentrado->width() * kTwip;
    const int alto = FrameCentrado->height() * kTwip;
    const int alto2 = Label2->height() * kTwip;
    const int alto3 = Label3->height() * kTwip;
    // Three equal gaps around two columns: (6255 - 5250) / 3 = 335 twips.
    const double gx = (ancho - 2 * kAnchoBotonFrmModificarLinea) / 3.0;
    // The height is shared among eight rows, enough for the fourteen keys and the close key:
    // (11400 - 600 - 300 - 10440) / 8 = 7.5 twips. A sixteenth key would still fit, a seventeenth
    // would fall below the frame.
    const double gy = (alto - alto2 - alto3 - 8 * kAltoBotonFrmModificarLinea) / 8.0;
    // Place 3 is column 1, row 1: left 2625 + 2 * 335 = 3295 twips, top 900 + 15 + 1305 = 2220, so
    // pixel (220, 148). Rounding waits until the final division, so the fractional gaps do not add
    // up to an error.
    for (int k = 0; k < BotonesVisibles.size(); ++k) {
        const int c = k % 2;
        const int r = k / 2;
        const double left = c * kAnchoBotonFrmModificarLinea + (c + 1) * gx;
        const double top = alto3 + alto2 + (r + 1) * gy + r * kAltoBotonFrmModificarLinea;
        BotonesVisibles[k]->move(qRound(left / kTwip), qRound(top / kTwip));
    }
}

bool FrmModificarLinea::permiso(const QString &clave, const QString &texto)
{
    const QString operador = m_app.state<EstadoVenta>().CodigoOperadorActual;
    // An operator who needs no key for this operation passes without a prompt; otherwise the
    // answer of the key prompt decides.
    if (!DebePedirClave(m_app, operador, clave))
        return true;
    return PideClaveOperacion(m_app, operador, clave, texto);
}

void FrmModificarLinea::noDisponible()
{
    Aviso(m_app, QStringLiteral("Opción no disponible"));
}

void FrmModificarLinea::botonmodifica_Click(int indice)
{
    // An action's failure goes no further than this press: logged, and the
    // dialog closes so that the sales screen reloads the table.
    try {
        auto &d = datos();
        const bool tienda = m_app.state<ParametrosPantallaVentas>().EsTienda;
        // A break leads to the CierraDialogo below the switch. A return skips it, for actions that
        // close the dialog themselves or may leave it open.
        switch (indice) {
        case 0:
            if (permiso(QStringLiteral("C_B_LINEA"), QStringLiteral("Permisos borrar linea"))) {
                PonPunteroEspera();
                BorraLinea();
            }
            // Withdrawn whether or not the right was granted, so a permission to delete does not
            // carry over to the next operation. When refused, the dialog stays open.
            m_app.state<AjustesRestricciones>().PermiteBorrado = false;
            PonPunteroNormal();
            return;
        case 1:
            CambiaPrecioLinea();
            return;
        case 2:
            CambiaCantidadLinea();
            return;
        case 3:
            // On a timer line this key stops the time instead of deleting everything, and the
            // caption is what tells the two apart.
            if (botonmodifica[3]->caption() == kPararTiempo) {
                MarcaLineaTipoO(m_app, d.Mesa, d.CodigoInterno);
                break;
            }
            BorraTodo();
            return;
        case 4:
            if (tienda) {
                AnadeDatosLinea();
            } else {
                MuestraModificadores(m_app, d.CodigoInterno);
                if (d.ModificadoAlgo)
                    AvisoCambioLinea();
            }
            // Set whichever branch ran and even if nothing was changed; a failure above skips it,
            // so the opener then reads false.
            m_resultado.Calificadores = true;
            break;
        case 5:
            if (tienda) {
                QuitaDatosLinea();
            } else {
                CambiaOrdenPlatos();
                if (d.ModificadoAlgo)
                    AvisoCambioLinea();
            }
            break;
        case 6:
            InvitaLinea();
            break;
        case 7:
            if (botonmodifica[7]->caption() == kModificaMenu)
                ModificaMenuLinea();
            else
                InvitaTodo();
            break;
        case 8: {  // the table's listing
            // The request is filled before the print screen opens, as it travels in shared state
            // and not as arguments.
            auto &imprimir = m_app.state<PeticionImprimir>();
            imprimir.listadomesa = true;
            imprimir.MiCamareroActual = d.AuxCamareroAperturaMesa;
            MuestraImprimir(m_app, this);
            break;
        }
        case 9:   // vouchers (FrmBuscaCodigoBono)
            UsaBonoLinea();
            break;
        case 11:  // next courses
        case 12:  // kitchen claims
            MuestraSiguientesPlatos(m_app, this, indice == 12);
            break;
        case 10:
            AplicaDescuentoLinea();
            return;
        case 13:
            // Refused before the points screen opens; the return keeps the dialog up so another
            // key can be pressed.
            if (d.LosPuntos == 0) {
                m_app.state<EstadoDialogos>().TipoMensaje = 1;
                m_app.state<EstadoDialogos>().TextoMensaje =
                    QStringLiteral("Solo se pueden usar articulos con puntos > 0");
                frmmensajetiemposhow(m_app);
                return;
            }
            {
                FrmBuscacodigoPuntos puntos(m_app, this);
                puntos.Codigo = d.Codigo;
                puntos.CodigoInterno = d.CodigoInterno;
                puntos.Producto = d.Producto;
                puntos.Cantidad = NumeroDeTexto(d.Cantidad);
                puntos.Punitario = d.Punitario;
                puntos.Mesa = d.Mesa;
                puntos.ImportePuntos = d.LosPuntos;
                m_app.dialogs().show(puntos);
            }
            break;
        default:
            return;
        }
        CierraDialogo();
    } catch (const std::exception &e) {
        // An exception in the delete case jumps over its own PonPunteroNormal, so the wait pointer
        // is undone here.
        PonPunteroNormal();
        EscribeLog(m_app, QStringLiteral("botonmodifica_Click") + TextoErrorRegistro(e));
        CierraDialogo();
    }
}

void FrmModificarLinea::Command2_Click()
{
    CierraDialogo();
}

// ---------------------------------------------------------------- line actions
// Each runs its action of acciones_linea.h and closes the dialog unless
// the action was refused before anything was asked.

void FrmModificarLinea::BorraLinea()
{
    // The tpv:: prefix is needed: inside the class the plain name finds this member, which takes
    // no arguments, and hides the free function. The same holds for the wrappers below.
    tpv::BorraLinea(m_app);
    CierraDialogo();
}

void FrmModificarLinea::CambiaPrecioLinea()
{
    if (tpv::CambiaPrecioLinea(m_app) == FinAccionLinea::Cierra)
        CierraDialogo();
}

void FrmModificarLinea::CambiaCantidadLinea()
{
    if (tpv::CambiaCantidadLinea(m_app) == FinAccionLinea::Cierra)
        CierraDialogo();
}

void FrmModificarLinea::BorraTodo()
{
    if (tpv::BorraTodo(m_app) == FinAccionLinea::Cierra)
        CierraDialogo();
}

void FrmModificarLinea::InvitaLinea()
{
    // Does not close the dialog; the dispatcher's break does that, as it does for InvitaTodo and
    // the extra-data actions.
    tpv::InvitaLinea(m_app);
}

void FrmModificarLinea::UsaBonoLinea()
{
    const auto &d = m_app.state<EstadoFrmModificarLinea>();
    {
        // The inner block destroys the voucher screen before its parent dialog is hidden. The
        // dialog then closes whatever the screen answered.
        FrmBuscaCodigoBono bono(m_app, this);
        bono.Codigo = d.Codigo;
        bono.CodigoInterno = d.CodigoInterno;
        bono.Producto = d.Producto;
        bono.Cantidad = fmt::parseNumber(d.Cantidad).value_or(0);
        bono.Punitario = d.Punitario;
        bono.Mesa = d.Mesa;
        m_app.dialogs().show(bono);
    }
    CierraDialogo();
}

void FrmModificarLinea::InvitaTodo()
{
    tpv::InvitaTodo(m_app);
}

void FrmModificarLinea::AplicaDescuentoLinea()
{
    if (tpv::AplicaDescuentoLinea(m_app) == FinAccionLinea::Cierra)
        CierraDialogo();
}

void FrmModificarLinea::ModificaMenuLinea()
{
    tpv::ModificaMenuLinea(m_app);
    CierraDialogo();
}

void FrmModificarLinea::CambiaOrdenPlatos()
{
    // The course picker works on the current course: it is kept and given
    // back, so the sales screen's course assignment goes on as it was.
    auto &curso = m_app.state<CursoActual>();
    // A copy, while curso is a reference to the shared state; with a reference here too, the
    // restore at the end would do nothing.
    const CursoActual guardado = curso;
    auto &d = datos();
    IntentaPaso(m_app, QStringLiteral("CambiaOrdenPlatos "), [&] {
        auto &dialogos = m_app.state<EstadoDialogos>();
        dialogos.TextoMensaje = d.Producto;
        FrmPlatos form(m_app, this);
        // Leaves only the lambda, so cancelling the picker still reaches the restore below.
        if (m_app.dialogs().show(form) != QDialog::Accepted)
            return;
        // The chosen course is read from the shared state before it is restored. Only a result
        // above 0 marks a change, and that flag makes the dispatcher call AvisoCambioLinea.
        if (CambiaCursoLinea(m_app, curso.GrupoPlatoActual) > 0)
            d.ModificadoAlgo = true;
    });
    curso = guardado;
}

void FrmModificarLinea::AnadeDatosLinea()
{
    tpv::AnadeDatosLinea(m_app);
}

void FrmModificarLinea::QuitaDatosLinea()
{
    tpv::QuitaDatosLinea(m_app);
}

void FrmModificarLinea::AvisoCambioLinea()
{
    EnviaModificacionLinea(m_app);
}

} // namespace tpv
