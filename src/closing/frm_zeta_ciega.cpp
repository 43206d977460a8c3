/*
 * Runs the blind closing of one till or of all of them, attended or unattended. Choosing a till
 * computes its totals, and the clicks on the three grids fill in the counted cash and its split
 * into cash withdrawn and cash left. The closing key copies the texts of those grids into a
 * DatosCierreCiego, hands it to the closing functions and passes each result to one common
 * follow-up that prints, queues and reports it. The grids are therefore the working state,
 * together with DineroADejar, where 0 means "take the amount from the grid". Totals must be loaded
 * before the cash is counted, because the unattended count reads them back from the screen.
 */
#include "closing/frm_zeta_ciega.h"
#include "core/consultas_articulos.h"

#include "closing/cierre_ciego_columnas.h"

#include "closing/cierre_z_todas.h"

#include "access/fichaje_salida.h"
#include "core/ajustes_maquina.h"
#include "core/numero_coma.h"
#include "state/apertura_sesion.h"
#include "access/recibo_inicio_caja.h"
#include "closing/controles_cierre.h"
#include "closing/frm_cuadre_caja.h"
#include "closing/impresion_x.h"
#include "closing/pagina_z_ciega.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/datos_temporales.h"
#include "customers/clientes_temporales.h"
#include "core/errores.h"
#include "core/estado_sesion.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/numeracion.h"
#include "core/registro_diario.h"
#include "payment/comandos_cajon.h"
#include "payment/movimientos_cajon.h"
#include "printing/cajon_dinero.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "ui/colocados.h"
#include "ui/frm_cambia_cantidad.h"
#include "services/cambio_puntos.h"
#include "services/buzon_email.h"
#include "state/estado_camaras.h"
#include "state/interruptores_inicio.h"
#include "services/eventos_camaras.h"
#include "startup/conexion_principal.h"
#include "startup/secuencia_arranque.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/estado_cajon.h"
#include "state/parametros_cierre.h"
#include "state/parametros_cobro.h"
#include "state/parametros_moneda.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/frm_mensaje.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QTimer>

#include <optional>

namespace tpv {

namespace {

const QString kCeroCiega = QStringLiteral("0,00");

} // namespace

// Builds the controls and connections only; texts that depend on settings, the till list and the
// figures come later in Form_Load. The two button states that depend on the cash machine or on an
// unattended run are settled there too.
FrmZetaCiega::FrmZetaCiega(App &app, QWidget *parent)
    : PantallaCierre(app, parent, QStringLiteral("FrmZetaCiega"), QStringLiteral("Cierre de caja"),
                     QSize(ui::twips(9600) + 16, ui::twips(7800) + 16), ui::twipsRect(0, 0, 9600, 7800))
{
    Label1 = Etiqueta("Label1", QStringLiteral("Nº de Caja"), ui::twipsRect(240, 240, 1500, 375), 12, FrameCentrado);
    CreaCajas(ui::twipsRect(1800, 120, 3255, 600));
    LblNZeta = Etiqueta("LblNZeta", QString(), ui::twipsRect(5280, 120, 4200, 600), 12, FrameCentrado);
    LblNZeta->setAlignment(Qt::AlignCenter);
    LblFecha = Etiqueta("LblFecha", QString(), ui::twipsRect(240, 840, 1815, 375), 12, FrameCentrado);

    // The grids, their labels and their captions are children of this frame, so hiding it takes
    // the whole cash entry off the screen in one step.
    Frame1 = ui::Nombrado<QFrame>(FrameCentrado, QStringLiteral("Frame1"));
    Frame1->setGeometry(ui::twipsRect(120, 1320, 9360, 4500));
    // Each grid is a single row: the caption in column 0 and the amount in column 1. Celda and the
    // CeldaNombreCifra calls rely on that layout.
    auto rejilla = [this](const char *nombre, int arriba) {
        auto *r = RejillaCierre(Frame1, nombre, 1, 2, ui::twipsRect(1680, arriba, 6075, 615), 12);
        r->setColumnWidth(0, ui::twips(2500));
        r->setColumnWidth(1, ui::twips(3500));
        return r;
    };
    Cuenta = rejilla("Cuenta", 120);
    Label2 = Etiqueta("Label2", QString(), ui::twipsRect(1680, 780, 6075, 600), 12, Frame1);
    Label3 = Etiqueta("Label3", QString(), ui::twipsRect(1680, 1400, 6075, 375), 12, Frame1);
    Total = rejilla("Total", 2000);
    Label5 = Etiqueta("Label5", QStringLiteral("Dinero a retirar de la caja"), ui::twipsRect(1680, 2640, 6075, 300), 12,
                      Frame1);
    // This caption and Label4 start hidden; eventFilter shows each one while its grid has the
    // focus.
    Label5->hide();
    MshTotalCaja = rejilla("MshTotalCaja", 3120);
    Label4 = Etiqueta("Label4", QStringLiteral("Dinero a dejar en caja para el inicio del dia siguiente"),
                      ui::twipsRect(1680, 3760, 6075, 300), 12, Frame1);
    Label4->hide();
    for (QTableWidget *r : {Total, MshTotalCaja}) {
        QFont negrita = r->font();
        negrita.setBold(true);
        r->setFont(negrita);
    }

    OptRecibo = Boton("OptRecibo", QStringLiteral("Contar"), ui::twipsRect(7920, 1440, 1425, 1080),
                      ui::FrmDibujosMesas::ImageList128(12));
    Command1 = Boton("Command1", QStringLiteral("Imprimir"), ui::twipsRect(2400, 6240, 1425, 1080),
                     ui::FrmDibujosMesas::ImageList128(10));
    Command2 = Boton("Command2", QStringLiteral("Salir"), ui::twipsRect(5760, 6240, 1425, 1080),
                     ui::FrmDibujosMesas::ImageList128(1));
    fpBtn1 = Boton("fpBtn1", QStringLiteral("Espere por favor ..."), ui::twipsRect(2400, 2400, 4800, 1080), QPixmap());
    fpBtn1->hide();
    // Only the two grids with a caption of their own need the filter; Cuenta has none.
    Total->installEventFilter(this);
    MshTotalCaja->installEventFilter(this);
    ProgressBar1 = ui::Nombrado<QProgressBar>(FrameCentrado, QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(ui::twipsRect(240, 5880, 9120, 240));
    ProgressBar1->hide();

    connect(OptRecibo, &ui::TouchButton::clicked, this, &FrmZetaCiega::OptRecibo_Click);
    connect(Command1, &ui::TouchButton::clicked, this, &FrmZetaCiega::Command1_Click);
    connect(Command2, &ui::TouchButton::clicked, this, &FrmZetaCiega::Command2_Click);
    // The row and column of the click are dropped, since a press anywhere on the single row means
    // the same thing.
    connect(Cuenta, &QTableWidget::cellClicked, this, [this] { Cuenta_Click(); });
    connect(Total, &QTableWidget::cellClicked, this, [this] { Total_Click(); });
    connect(MshTotalCaja, &QTableWidget::cellClicked, this, [this] { MshTotalCaja_Click(); });
}

// Warns on opening that an offline till cannot close. Command1_Click makes the same test again and
// refuses there, so this message is only advance notice. An unattended run gets no warning here.
void FrmZetaCiega::showEvent(QShowEvent *event)
{
    PantallaCierre::showEvent(event);
    const auto &aj = m_app.state<AjustesConexion>();
    if (Automatica() || !aj.EsSqlServer || !aj.ModoOffline)
        return;
    // The zero timer lets the show event finish first, so the message opens over a screen already
    // up; isVisible covers a screen closed in between.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            Aviso(m_app, QStringLiteral("En OFFLINE no se puede realizar cierre de caja"));
    });
}

void FrmZetaCiega::keyPressEvent(QKeyEvent *event)
{
    // Enter never presses the closing key.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    PantallaCierre::keyPressEvent(event);
}

// Ties the visibility of Label5 and Label4 to the focus of Total and MshTotalCaja. The event is
// still passed to the base class, so the grids react to focus as usual.
bool FrmZetaCiega::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        const bool entra = evento->type() == QEvent::FocusIn;
        if (objeto == Total)
            Label5->setVisible(entra);
        else if (objeto == MshTotalCaja)
            Label4->setVisible(entra);
    }
    return PantallaCierre::eventFilter(objeto, evento);
}

// Reads the amount as text from the single row of a grid; a cell not yet filled gives an empty
// string.
QString FrmZetaCiega::Celda(QTableWidget *rejilla)
{
    return rejilla->item(0, 1) ? rejilla->item(0, 1)->text() : QString();
}

// List1 runs parallel to the entries of Cajas, so the combo index finds the till code. With
// nothing selected, or an index outside List1, the result is an empty string, which is not taken
// for all tills.
QString FrmZetaCiega::EntradaElegida() const
{
    const int i = Cajas->currentIndex();
    return i >= 0 && i < List1.size() ? List1[i] : QString();
}

// Prepares the screen in a fixed order: settings and captions, the grids at zero, the till list,
// the totals of the chosen till, and last the automatic count. An unattended run then queues its
// own closing.
void FrmZetaCiega::Form_Load()
{
    DineroADejar = 0;
    // Articles put under lots since the start are known to this closing's
    // stock update.
    DameArticulosConLotes(m_app);
    const bool cajonAuto = m_app.state<EstadoCajon>().ConCajonAuto;
    Frame1->setVisible(!cajonAuto);
    Cajas->setEnabled(!cajonAuto);
    LblFecha->setText(m_app.clock().today().toString(QStringLiteral("dd/MM/yy")));
    // Only compared with kTodasCajas below: a remembered single till does not preselect itself,
    // and the default till is passed to CargaCajas in either case.
    const QString recordada =
        kAjusteCajasZeta.lee(m_app);
    ModoContar = kAjusteDinero.lee(m_app) == QLatin1String("SI");
    OptRecibo->setCaption(ModoContar ? QStringLiteral("Contar") : QStringLiteral("Escribir"));
    OptRecibo->setPicture(ui::FrmDibujosMesas::ImageList128(ModoContar ? 12 : 19));
    // Only the operator's levels 1 and 2 may change how the cash is entered.
    const quint8 nivel = m_app.state<EstadoSecuenciaArranque>().NivelAccesoActual;
    OptRecibo->setEnabled(nivel == 1 || nivel == 2);

    CeldaNombreCifra(Cuenta, 0, 0, QStringLiteral("Cuadre de Caja"));
    CeldaNombreCifra(Total, 0, 0, QStringLiteral("Dinero a Retirar"));
    CeldaNombreCifra(MshTotalCaja, 0, 0, QStringLiteral("Dinero en caja"));
    for (QTableWidget *r : {Cuenta, Total, MshTotalCaja})
        CeldaNombreCifra(r, 0, 1, kCeroCiega);
    // Drops the count kept from an earlier use, because Command1_Click copies the stored count
    // into the closing data.
    BorraConteoCaja(m_app);

    CargaCajas(List1, {m_app.state<AjustesCaja>().CajaDefecto, 0, true, recordada == kTodasCajas,
                       QStringLiteral("FrmZetaCiega Form_Load ")});
    // Calculates the first choice directly. Without tills there is nothing to close, so the key is
    // hidden, and CierreAutomatico then leaves without trying.
    if (!List1.isEmpty())
        Cajas_Click();
    else
        Command1->hide();
    MarcaCargado(true);
    // The cash machine states what it holds; the unattended closing takes
    // the cash standing as counted.
    if (cajonAuto || Automatica())
        Cuenta_Click();
    if (Automatica()) {
        // Nobody at the till: no choices, the closing key presses itself
        // once the screen is up.
        Frame1->hide();
        Cajas->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{Cajas, LblNZeta, Label1, LblFecha, OptRecibo, Command2})
            w->hide();
        fpBtn1->show();
        // Queued, not called, so that Form_Load ends and the screen is shown before the closing
        // starts; CierreAutomatico gives up if it is not visible by then.
        QTimer::singleShot(0, this, &FrmZetaCiega::CierreAutomatico);
    }
}

bool FrmZetaCiega::Automatica() const { return m_app.state<ParametrosCierre>().ZetaCiegaAutomatica; }

// Presses the closing key for an unattended run, then makes sure the screen goes away whatever the
// outcome. If Command1_Click already left through reject, the screen is no longer visible and
// reject is not called twice.
void FrmZetaCiega::CierreAutomatico()
{
    if (!isVisible() || Cerrado)
        return;
    // isHidden tells whether the key itself was hidden, which is how Cajas_Click reports that
    // there is nothing to close.
    if (!Command1->isHidden())
        Command1_Click();
    // A closing that could not be made leaves the screen all the same.
    if (!Cerrado && isVisible())
        reject();
}

// Recalculates Totales for the chosen entry and decides whether the closing key is offered. For
// all tills it adds up the figures till by till; for one till it also fetches the next Z number,
// which becomes the title.
void FrmZetaCiega::Cajas_Click()
{
    const QString entrada = EntradaElegida();
    if (entrada == kTodasCajas) {
        LblNZeta->setText(QStringLiteral("Cierre de todas las cajas"));
        // Starts again from zero, otherwise choosing all tills twice would add the same figures
        // twice.
        Totales = TotalesCajaCiega{};
        for (const QString &caja : List1) {
            if (caja == kTodasCajas)
                continue;
            auto r = IntentaPaso(m_app, QStringLiteral("FrmZetaCiega Cajas "),
                                 [&] { return CalculaTotalesCajaCiega(m_app, caja); });
            if (!r) {
                // A sum without this till is no balance of every till:
                // the tills added so far stay on view, not to be closed.
                Command1->hide();
                MuestraTotales(false);
                Aviso(m_app, QStringLiteral("Error al calcular el cuadre de la caja ") + caja + QStringLiteral(": ") + r.error());
                return;
            }
            // After the loop this holds the last till added. The closing of all tills does not use
            // it: Command1_Click passes the whole list instead.
            CajaCierre = caja;
            Totales.TotalVentas += r.valor().TotalVentas;
            Totales.TotalEfectivo += r.valor().TotalEfectivo;
            Totales.TotalEntradas += r.valor().TotalEntradas;
            Totales.TotalSalidas += r.valor().TotalSalidas;
            Totales.HayDocumentos = Totales.HayDocumentos || r.valor().HayDocumentos;
        }
        // Any till with open documents offers the closing, whichever
        // place it takes in the list of tills.
        Command1->setVisible(Totales.TotalVentas > 0 || Totales.HayDocumentos);
        MuestraTotales(false);
        return;
    }
    CajaCierre = entrada;
    auto r = IntentaPaso(m_app, QStringLiteral("FrmZetaCiega Cajas "), [&] {
        NumeroZeta = SiguienteNumeroZeta(m_app, CajaCierre);
        Totales = CalculaTotalesCajaCiega(m_app, CajaCierre);
    });
    if (!r) {
        Aviso(m_app, QStringLiteral("Error al calcular el cuadre de la caja ") + r.error());
        return;
    }
    TituloZeta = QStringLiteral("Cierre Caja Numero ") + QString::number(NumeroZeta);
    LblNZeta->setText(TituloZeta);
    // The sales total plays no part for one till: with documents present, the closing is offered
    // even if they add up to 0,00.
    Command1->setVisible(Totales.HayDocumentos);
    MuestraTotales(true);
}

// Writes Totales into the grids. When the expected cash may be shown, it goes in both as counted
// and as withdrawn, so the difference starts at 0,00; otherwise both start at 0,00 and give the
// operator no hint.
void FrmZetaCiega::MuestraTotales(bool unaCaja)
{
    // A blind closing shows the expected cash only where the till allows it;
    // the unattended closing of one till without a cash machine takes it as
    // counted and all taken out, whatever the setting.
    const QString teorico = FormateaCentimos(Totales.EfectivoTeorico());
    // Cuenta_Click reads this cell back as the counted cash, so without the exception an
    // unattended closing on a till that hides the figure would count 0,00.
    const bool desatendida = unaCaja && Automatica() && !m_app.state<EstadoCajon>().ConCajonAuto;
    if (m_app.state<AjustesPantallaVentas>().MostrarCajaZCiega || desatendida) {
        Label2->setText(QStringLiteral("Total de Efectivo en caja \r") + teorico);
        CeldaNombreCifra(Cuenta, 0, 1, teorico);
        CeldaNombreCifra(Total, 0, 1, teorico);
        Label3->setText(QStringLiteral("Descuadre en caja 0,00"));
    } else {
        Label2->clear();
        CeldaNombreCifra(Cuenta, 0, 1, kCeroCiega);
        CeldaNombreCifra(Total, 0, 1, kCeroCiega);
    }
    // For all tills the cash to leave keeps its text, which Command1_Click reads when DineroADejar
    // is 0.
    if (unaCaja)
        CeldaNombreCifra(MshTotalCaja, 0, 1, kCeroCiega);
}

// Sets the counted cash by one of three routes: the expected cash taken over from the grid, the
// content reported by the cash machine, or a count or typed amount from the operator. Only the
// last one opens the drawer and can leave money for the next period.
void FrmZetaCiega::Cuenta_Click()
{
    // Nobody at the till and no cash machine: the cash standing as counted
    // is the counted cash, all of it taken out.
    if (Automatica() && !m_app.state<EstadoCajon>().ConCajonAuto) {
        DineroContado = Celda(Cuenta);
        CeldaNombreCifra(Total, 0, 1, DineroContado);
        return;
    }
    if (m_app.state<EstadoCajon>().ConCajonAuto) {
        // When no level comes back, DineroContado and the Cuenta cell keep what they had, and
        // Total below is filled from that same DineroContado.
        if (const auto nivel = NivelCajonAutomatico(m_app)) {
            DineroContado = TextoNumeroComa(DeCentimos(*nivel));
            CeldaNombreCifra(Cuenta, 0, 1, DineroContado);
        }
        // The machine's whole content is taken out.
        CeldaNombreCifra(Total, 0, 1, FormateaTextoDosDecimales(m_app, DineroContado));
        CeldaNombreCifra(MshTotalCaja, 0, 1, kCeroCiega);
        return;
    }
    const QString inicial = Celda(Cuenta);
    // The drawer opens before the dialog, so the cash is at hand while it is counted.
    AbreCajonDinero(m_app);
    // A cancelled count or keypad hands back its starting value, taken again.
    if (ModoContar) {
        const ResultadoCuadre r = FrmCuadreCaja::pide(m_app, this, TipoCuadre::Caja, ACentimos(inicial));
        DineroContado = r.Cancelado ? TextoNumeroComa(DeCentimos(r.Importe)) : FormateaCentimos(r.Importe);
    } else {
        DineroContado =
            FrmCambiaCantidad::pide(m_app, this, QStringLiteral("Total Dinero"), inicial, QStringLiteral("NONEGATIVOS"))
                .Valor;
    }
    const QString importe = FormateaTextoDosDecimales(m_app, DineroContado);
    CeldaNombreCifra(Cuenta, 0, 1, importe);
    // The question is put only when the setting is on. With 250,00 counted, a Yes gives 0,00 to
    // withdraw, 250,00 to leave and 25000 in DineroADejar; a No, or the setting off, gives 250,00
    // to withdraw and 0,00 to leave.
    if (m_app.state<ParametrosCierre>().ZCiegaRetiraDinero
        && Pregunta(m_app, QStringLiteral("¿Desea dejar los ") + DineroContado
                               + m_app.state<ParametrosMoneda>().SimboloMoneda
                               + QStringLiteral(" en la caja para el proximo cierre? "))) {
        // All the counted cash stays for the next closing.
        CeldaNombreCifra(Total, 0, 1, kCeroCiega);
        CeldaNombreCifra(MshTotalCaja, 0, 1, importe);
        DineroADejar = ACentimos(importe);
    } else {
        CeldaNombreCifra(Total, 0, 1, importe);
        CeldaNombreCifra(MshTotalCaja, 0, 1, kCeroCiega);
        DineroADejar = 0;
    }
    // Counted minus expected, so a shortage is negative: 295,50 counted against 300,00 expected
    // gives -4,50. It is shown only where the expected cash may be seen, since the difference
    // would give it away.
    if (m_app.state<AjustesPantallaVentas>().MostrarCajaZCiega)
        Label3->setText(QStringLiteral("Descuadre en caja ")
                        + FormateaCentimos(ACentimos(DineroContado) - Totales.EfectivoTeorico()));
}

// Asks for the cash to withdraw and derives the cash to leave from the counted amount. With 300,00
// counted and 200,00 withdrawn, 100,00 stays and DineroADejar becomes 10000.
void FrmZetaCiega::Total_Click()
{
    // After a cancelled or refused entry this stays 0 while the grids keep the previous split;
    // Command1_Click then takes the amount to leave from MshTotalCaja, so the figures on view
    // still count.
    DineroADejar = 0;
    const ResultadoCuadre conteo = FrmCuadreCaja::pide(m_app, this, TipoCuadre::Retirado, ACentimos(Celda(Total)),
                                                       QStringLiteral("Total Dinero a Retirar"));
    // Shown again here because the focus change around the count dialog can have hidden it through
    // eventFilter.
    Label5->show();
    if (conteo.Cancelado)
        return;
    const Centimos cuenta = ACentimos(Celda(Cuenta));
    const Centimos retirar = conteo.Importe;
    if (retirar > cuenta) {
        Aviso(m_app, QStringLiteral("El total a retirar no puede ser mayor que el dinero en caja"));
        return;
    }
    CeldaNombreCifra(Total, 0, 1, FormateaCentimos(retirar));
    DineroADejar = cuenta - retirar;
    CeldaNombreCifra(MshTotalCaja, 0, 1, FormateaCentimos(DineroADejar));
}

// The mirror of Total_Click: it asks for the cash to leave and derives the cash to withdraw. With
// 300,00 counted and 80,00 left, Total becomes 220,00. For all tills the split is refused.
void FrmZetaCiega::MshTotalCaja_Click()
{
    DineroADejar = 0;
    if (EntradaElegida() == kTodasCajas) {
        Aviso(m_app, QStringLiteral("Si Selecciona Todas las Cajas. La Retirada de dinero la realiza automaticamente el Ordenador"));
        return;
    }
    Label4->show();
    const Centimos cuenta = ACentimos(Celda(Cuenta));
    // The count starts from the whole counted cash, not from the amount currently set to be left.
    const ResultadoCuadre conteo =
        FrmCuadreCaja::pide(m_app, this, TipoCuadre::DejaCaja, cuenta, QStringLiteral("Dinero a dejar en caja"));
    if (conteo.Cancelado)
        return;
    const Centimos dejar = conteo.Importe;
    // Leaving more than was counted would make the withdrawal negative. An equal amount is
    // accepted and leaves 0,00 to withdraw.
    if (cuenta < dejar) {
        Aviso(m_app, QStringLiteral("El dinero a dejar en caja no puede ser mayor que el dinero en caja"));
        return;
    }
    CeldaNombreCifra(MshTotalCaja, 0, 1, FormateaCentimos(dejar));
    DineroADejar = dejar;
    CeldaNombreCifra(Total, 0, 1, FormateaCentimos(cuenta - dejar));
}

// Switches between counting by coins and notes and typing the total; Cuenta_Click looks at
// ModoContar at its next press. The choice is stored only when Command1_Click gets past its
// checks, so leaving with the exit key forgets it.
void FrmZetaCiega::OptRecibo_Click()
{
    ModoContar = !ModoContar;
    OptRecibo->setCaption(ModoContar ? QStringLiteral("Contar") : QStringLiteral("Escribir"));
    OptRecibo->setPicture(ui::FrmDibujosMesas::ImageList128(ModoContar ? 12 : 9));
}

// Returns whether the closing may go on. On false, Command1_Click runs the clean-up and leaves the
// screen, so the operator has to open it again after settling what was pending.
bool FrmZetaCiega::CompruebaAntesCierre()
{
    // Unattended, nobody is there to answer or to tidy up: the closing goes
    // ahead, and the expected cash stands as counted.
    if (Automatica())
        return true;
    if (!CompruebaPendientesCierre(m_app, true))
        return false;
    // A count of 0,00 is taken as cash not yet entered, so an attended closing needs an amount
    // other than zero. With a cash machine the test is skipped.
    if (!m_app.state<EstadoCajon>().ConCajonAuto && ImporteCeldaCiega(Celda(Cuenta)) == 0) {
        Aviso(m_app, QStringLiteral("Tiene que indicar el dinero que hay en caja\rPulse sobre el el texto 'Dinero en Caja'"));
        return false;
    }
    return true;
}

// Deals with the outcome of one till's closing, called directly for a single till and as the
// callback for each till of an all-tills run. The return value tells the caller whether that till
// was closed.
bool FrmZetaCiega::TrasCierreCiega(const CierreCajaCiegaHecho &hecho)
{
    const DatosCierreCiego &datos = hecho.Datos;
    if (!hecho.Hecho) {
        ProgressBar1->hide();
        // After a failure only the exit key is offered; trying again means reopening the screen,
        // which reloads the totals.
        Command1->hide();
        Command2->show();
        DineroADejar = 0;
        m_app.state<EstadoFrmAperturaSesion>().ESTOYENZETA = false;
        auto &mensaje = m_app.state<EstadoFrmMensaje>();
        // The database provider's own failure asks for a compaction and a
        // restart, is remembered for it, and leaves the till's session open
        // again, marked as a failed closing.
        const bool proveedor = hecho.NumeroError == kErrorProveedor;
        // The flag is shared state read by the message screen, so it is raised just around this
        // message and lowered at once, or later messages would carry it too.
        mensaje.EsImportante = true;
        if (proveedor)
            Aviso(m_app, QStringLiteral("Se necesita compactar la base de datos\rEs necesario que reinicie el equipo\r")
                             + hecho.Error);
        else
            Aviso(m_app, hecho.Error + QStringLiteral("\rTransación Cancelada.\rNo se ha Realizado el Cierre de Caja"));
        mensaje.EsImportante = false;
        if (proveedor)
            kAjusteUltimaCompactacion.guarda(m_app, QStringLiteral("YA"));
        // Any other failure marks the session too, but inside the till's
        // transaction the rollback takes the mark back: it stays only for a
        // failure ahead of the transaction, and only on the session this
        // closing ends (a till whose session it did not end is not opened).
        const bool sesionPropia = !datos.TodasCajas && datos.Caja == datos.CajaSesionCerrada;
        if (proveedor || (hecho.AntesDeTransaccion && sesionPropia))
            IntentaPaso(m_app, QStringLiteral("InicioSesion "), [&] {
                InicioSesion(m_app, true, datos.FechaInicioSesion, QStringLiteral("FALLO"), datos.Caja);
            });
        if (m_app.state<EstadoCamaras>().ConCamaras)
            EnviaEventoCamaras(m_app, 22,
                               {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"),
                                QStringLiteral("*** Error  en Z Ciega"), QStringLiteral("0"), QStringLiteral("0"),
                                QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("z ")});
        return false;
    }
    // Stored before anything else: the summary, the outbox report and the difference text take
    // UltimoCierre, and the camera event takes NumeroZeta.
    UltimoCierre = hecho.Resultado;
    NumeroZeta = UltimoCierre.NumeroZeta;
    // What follows the commit: the summary on paper, the report to the
    // outbox and the closing to the CCTV link.
    // Unattended, only the port and page printers take the summary; the
    // raw and job printers print none.
    const RutaImpresion ruta = RutaDeImpresora(m_app.state<AjustesImpresoras>().PuertoTicket);
    if (!Automatica() || ruta == RutaImpresion::Puerto || ruta == RutaImpresion::Pagina)
        ImprimeResumen(datos);
    // The cash carried over starts the next period: its receipt, in every
    // run of all tills and in a one-till run whose session was already
    // closed without a cash machine.
    const bool recibo = datos.TodasCajas
                        || (datos.CajaSesionCerrada.isEmpty() && !m_app.state<EstadoCajon>().ConCajonAuto);
    // Nothing left in the till means no receipt, and the setting must be on as well. The step is
    // wrapped, so a failing receipt does not stop the outbox and camera steps below.
    if (recibo && datos.DineroADejar > 0
        && kAjusteReciboCaja.lee(m_app) == QLatin1String("SI"))
        IntentaPaso(m_app, QStringLiteral("ImprimeInicioCaja "),
                    [&] { ImprimeInicioCaja(m_app, datos.DineroADejar, datos.Caja, QString()); });
    if (EnviaCierreCiegoAlBuzon(m_app, datos, UltimoCierre))
        MuestraCorreosPendientes();
    // Must come before EnviaEventosCiega, which sends this text in its second event for an
    // all-tills run.
    if (!m_app.state<EstadoCajon>().ConCajonAuto)
        TextoDescuadre = TextoDescuadreCiego(datos, UltimoCierre);
    EnviaEventosCiega(datos, datos.TodasCajas);
    return true;
}

// Offers one output function per kind of printer and lets ImprimeEnRuta pick by the port. The
// closing is already committed here, so a print failure is only told and the follow-up continues.
void FrmZetaCiega::ImprimeResumen(const DatosCierreCiego &datos)
{
    // The receipt printer's route: the port lines, a job file, a raw job or
    // a drawn page.
    const QString puerto = m_app.state<AjustesImpresoras>().PuertoTicket;
    // The output functions capture this by reference and write their failure text into it, so it
    // has to outlive the ImprimeEnRuta call below.
    QString error;
    SalidasImpresion s;
    s.pagina = [&] { return ImprimeZetaCiegaPagina(m_app, datos, UltimoCierre, error); };
    s.opos = [&] { return ImprimeElementosOpos(m_app, ElementosZetaCiegaOpos(m_app, datos, UltimoCierre), error); };
    // The raw ticket printer gets the summary in columns, as its own job.
    s.trabajo = [&] { return ImprimeResumenCiegoColumnas(m_app, datos, UltimoCierre, error); };
    s.aviso = AvisoImpresora::Ninguno;
    s.error = &error;
    s.puerto = [&] { return ImprimeLineasPuerto(m_app, LineasZetaCiegaPuerto(m_app, datos, UltimoCierre), error); };
    auto r = IntentaPaso(m_app, QStringLiteral("CierraZetaCiega "), [&] { return ImprimeEnRuta(m_app, puerto, s); });
    // Two kinds of failure meet here: a step that broke off brings its own text in r, while a
    // printer that returned false left its text in error.
    if (!r || !r.valor())
        Aviso(m_app, QStringLiteral("Error al imprimir el cierre de caja\r") + (r ? error : r.error()));
}

// Sends the closing to the CCTV link with the amounts as they stand in the grids. In an all-tills
// run each till's event therefore carries the screen's figures, with only the number and the till
// code changing. Does nothing when the link is off.
void FrmZetaCiega::EnviaEventosCiega(const DatosCierreCiego &datos, bool todas)
{
    if (!m_app.state<EstadoCamaras>().ConCamaras)
        return;
    const QString cero = QStringLiteral("0"), uno = QStringLiteral("1"), zc = QStringLiteral("Z Ciega");
    EnviaEventoCamaras(m_app, 17,
                       {(todas ? QStringLiteral("Z Ciega ") : QStringLiteral("Z ciega ")) + QString::number(NumeroZeta)
                            + u' ' + datos.Caja,
                        Celda(Cuenta), Celda(Total), Celda(MshTotalCaja), zc, cero, cero, cero, cero, zc});
    if (todas)
        EnviaEventoCamaras(m_app, 22, {uno, uno, uno, uno, TextoDescuadre, cero, cero, cero, cero, zc});
}

void FrmZetaCiega::Limpieza()
{
    // The tasks share one guarded step: if one fails, those after it are skipped. The choice of
    // till is saved outside, so it is remembered even then.
    IntentaPaso(m_app, QStringLiteral("FrmZetaCiega limpieza "), [&] {
        // The order counter restarts only when no sale is left without a Z; with another till
        // still open, its orders go on with the current numbering.
        if (!HayVentasSinZeta(m_app))
            ReiniciaContadorPedidos(m_app);
        if (m_app.state<InterruptoresInicio>().ConControlPresencia)
            FichaSalidaCierreCaja(m_app);
        BorraClientesTemporales(m_app);
        BorraDatosTemporales(m_app);
    });
    // The next opening starts on the choice just closed.
    kAjusteCajasZeta.guarda(m_app, EntradaElegida());
}

// Carries out the closing: offline refusal, pending cash machine movements, checks, session
// question, then one till or all of them. Leaving through accept means closed; the refusals that
// leave go through reject, and failures stay on screen with the exit key.
void FrmZetaCiega::Command1_Click()
{
    ProgressBar1->setValue(1);
    // Set on the press, not on success; reject clears it again, so it stays true only when the
    // screen ends through accept.
    m_app.state<ParametrosCierre>().ZetaCiegaHecha = true;
    // Hidden at once so that the closing cannot be started a second time while this one runs.
    Command1->hide();
    const auto &aj = m_app.state<AjustesConexion>();
    if (aj.EsSqlServer && aj.ModoOffline) {
        Aviso(m_app, QStringLiteral("En OFFLINE no se puede realizar cierre de caja"));
        return;
    }
    // The cash machine's stacker withdrawals are booked before anything is counted.
    IntentaPaso(m_app, QStringLiteral("MirarSiHayMovStaker "), [&] { MirarSiHayMovStaker(m_app); });
    auto comprobado = IntentaPaso(m_app, QStringLiteral("CompruebaAntesCierre "), [&] { return CompruebaAntesCierre(); });
    // A check that broke off keeps the screen open with its error, unlike a check that answered
    // no, which cleans up and leaves.
    if (!comprobado) {
        Command2->show();
        Aviso(m_app, comprobado.error() + QStringLiteral("\rTransación Cancelada.\rNo se ha Realizado el Cierre de Caja"));
        return;
    }
    if (!comprobado.valor()) {
        Limpieza();
        reject();
        return;
    }
    kAjusteDinero.guarda(m_app, ModoContar ? QStringLiteral("SI") : QStringLiteral("NO"));
    const QString cajaDefecto = m_app.state<AjustesCaja>().CajaDefecto;
    auto sesion = IntentaPaso(m_app, QStringLiteral("EstadoSesion "), [&] { return LeeEstadoSesion(m_app, cajaDefecto); });
    // If the session state cannot be read, the session counts as closed: no question is asked and
    // CajaSesionCerrada stays empty.
    const bool abierta = sesion && sesion.valor().Estado;

    // What a cash machine that keeps the cash (type 2 or more) holds; none
    // without one.
    const auto nivelMaquina = [this]() -> std::optional<Centimos> {
        if (!m_app.state<EstadoCajon>().ConCajonAuto || m_app.state<ParametrosCobro>().CajonTipo.toInt() < 2)
            return std::nullopt;
        return ACentimos(ConsultaNivelesCajon(m_app, ClaveLargaCajon(m_app)));
    };
    DatosCierreCiego datos;
    datos.NombreEntrada = Cajas->currentText();
    datos.TituloZeta = TituloZeta;
    // The bar shows while a till closes, at the stage it has reached.
    datos.Progreso = [this](int valor) {
        ProgressBar1->show();
        ProgressBar1->setValue(valor);
    };
    datos.Fecha = LblFecha->text();
    // These are the grid texts, while DineroContado below is the count as it was entered. All are
    // read now, after the last moment the operator could change them.
    datos.Contado = Celda(Cuenta);
    datos.Retirado = Celda(Total);
    datos.DineroContado = DineroContado;
    datos.Conteo = m_app.state<EstadoConteoCaja>().ConteoCaja;

    bool hecho = true;
    if (EntradaElegida() == kTodasCajas) {
        // A No leaves without closing and without the clean-up. Unattended, the open session is
        // closed without asking.
        if (abierta && !Automatica()
            && !Pregunta(m_app, QStringLiteral("La sesión esta abierta. Para Calcular el cierre del día, tiene que cerrar "
                                               "la sesión ¿Desea Cerrar la Sesión?"))) {
            reject();
            return;
        }
        // Every till in turn, each in its own transaction; the computer
        // leaves in each what the screen says, or what the cash machine
        // holds.
        if (DineroADejar == 0)
            DineroADejar = ACentimos(Celda(MshTotalCaja));
        if (const auto nivel = nivelMaquina())
            DineroADejar = *nivel;
        datos.DineroADejar = DineroADejar;
        // List1 also holds the all-tills entry, which is a choice of the screen and not a till to
        // close.
        QStringList cajas = List1;
        cajas.removeAll(kTodasCajas);
        // A till without sales is still reported to the CCTV link.
        const auto sinVentas = [this, &datos](const QString &caja, int numero) {
            DatosCierreCiego d = datos;
            d.Caja = caja;
            NumeroZeta = numero;
            EnviaEventosCiega(d, true);
        };
        const CierreTodasCiegaHecho todas = CierraTodasCajasCiega(
            m_app, datos, cajas, [this](const CierreCajaCiegaHecho &h) { return TrasCierreCiega(h); }, sinVentas);
        // Here the run stopped at the totals, so TrasCierreCiega has not told the failure; the
        // message and the exit key are handled in place.
        if (!todas.TotalesLeidos) {
            Command2->show();
            Aviso(m_app, todas.ErrorTotales + QStringLiteral("\rTransación Cancelada.\rNo se ha Realizado el Cierre de Caja"));
        }
        hecho = todas.Hecho;
    } else {
        if (abierta && !Automatica() && !Pregunta(m_app, QStringLiteral("La sesión esta abierta. ¿Desea Cerrar la Sesión?"))) {
            reject();
            return;
        }
        datos.Caja = CajaCierre;
        // The session that ends is the default till's, which need not be the till being closed;
        // TrasCierreCiega compares the two after a failure.
        datos.CajaSesionCerrada = abierta ? cajaDefecto : QString();
        datos.MarcaSesion = true;
        // Read before the closing, because a failed one may have to open the session again with
        // its original start.
        datos.FechaInicioSesion = InicioSesionCierre(m_app, CajaCierre);
        datos.TotalEfectivo = Totales.TotalEfectivo;
        // Ending the session, the cash machine's content is what stays.
        if (const auto nivel = abierta ? nivelMaquina() : std::nullopt)
            DineroADejar = *nivel;
        if (DineroADejar == 0)
            DineroADejar = ACentimos(Celda(MshTotalCaja));
        datos.DineroADejar = DineroADejar;
        hecho = TrasCierreCiega(CierraUnaCajaCiega(m_app, datos));
        if (hecho) {
            m_app.state<EstadoFrmAperturaSesion>().ESTOYENZETA = abierta;
            if (!Automatica())
                Aviso(m_app, QStringLiteral("El cierre nº") + QString::number(UltimoCierre.NumeroZeta)
                                 + QStringLiteral("\r¡Se ha realizado correctamente!"));
            IntentaPaso(m_app, QStringLiteral("CompruebaCambioPuntosEuros "), [&] { CompruebaCambioPuntosEuros(m_app); });
        }
    }
    ProgressBar1->hide();
    // For an unattended run this return hands over to CierreAutomatico, which then closes the
    // screen itself.
    if (!hecho)
        return;  // only the exit key is left
    // Set before accept, since CierreAutomatico tests it to know that no reject is needed.
    Cerrado = true;
    Limpieza();
    accept();
}

void FrmZetaCiega::Command2_Click() { reject(); }

// The common way out without a finished closing, for the exit key, the refusals and the unattended
// run; it withdraws the mark set by Command1_Click before the base class closes the screen.
void FrmZetaCiega::reject()
{
    m_app.state<ParametrosCierre>().ZetaCiegaHecha = false;
    PantallaCierre::reject();
}

} // namespace tpv
