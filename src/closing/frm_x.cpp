/*
 * Runs the partial balance screen of one till: it computes a model of the till's figures, lays it
 * out in three grids, takes a cash count and hands the result on to be printed, stored and sent.
 * Form_Load prepares the widgets and picks a till, Cajas_Click refills Modelo, and the grids and
 * most detail panels are drawn from that model. The count lives in two places, the text of the
 * MSHCuadre cell and the pieces in the shared EstadoConteoCaja, and ConteoPantalla joins them.
 * Storing happens in Command1_Click alone, so leaving by Command2 records no balance.
 */
#include "closing/frm_x.h"

#include "backoffice/listados.h"
#include "closing/controles_cierre.h"
#include "closing/detalle_x.h"
#include "closing/frm_cuadre_caja.h"
#include "closing/frm_mov_caja.h"
#include "closing/listados_cierre.h"
#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/numero_coma.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "payment/comandos_cajon.h"
#include "printing/cajon_dinero.h"
#include "printing/frm_imprimir.h"
#include "ui/frm_cambia_cantidad.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/estado_cajon.h"
#include "state/parametros_cierre.h"
#include "startup/secuencia_arranque.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTableWidget>

namespace tpv {

namespace {

// The families key's highlight outlives the screen: it flips at every
// press, from the program's start.
struct MarcaFamiliasX {
    // False means that the next press paints the key red, true that it paints it dark again.
    bool FamiliasMarcado = false;
};

} // namespace

namespace {

// Amounts go to the right so that their decimals line up, headers to the centre on a grey ground.
void celdaFrmX(QTableWidget *r, int fila, int columna, const QString &texto, bool cabecera = false)
{
    CeldaCierre(r, fila, columna, texto, cabecera ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
    if (cabecera)
        r->item(fila, columna)->setBackground(QColor(0xC0, 0xC0, 0xC0));
}

// The operators grid's header row stands out dark, in white letters.
void cabeceraOperadoresX(QTableWidget *r, int columna, const QString &texto)
{
    CeldaCierre(r, 0, columna, texto, Qt::AlignCenter);
    // item() returns null for a cell that was never filled, so the colours have to come after
    // CeldaCierre.
    r->item(0, columna)->setBackground(QColor(0x1C, 0x1C, 0x1C));
    r->item(0, columna)->setForeground(Qt::white);
}

} // namespace

// Builds and wires the widgets without reading a figure, because the caller has yet to set Xciega
// and Form_Load depends on it.
FrmX::FrmX(App &app, QWidget *parent)
    : PantallaCierre(app, parent, QStringLiteral("FrmX"), QStringLiteral("Saldo parcial"),
                     QSize(ui::twips(11175), ui::twips(9255)), ui::twipsRect(60, 60, 11055, 9135))
{
    LblFecha = Etiqueta("LblFecha", QStringLiteral("Fecha"), ui::twipsRect(120, 0, 2800, 360), 14);
    LblNX = Etiqueta("LblNX", QStringLiteral("X numero "), ui::twipsRect(120, 360, 2800, 420), 14);

    // Has to run before the next line, which already uses the Cajas combo. The placeholder shows
    // only while no entry is current.
    CreaCajas(ui::twipsRect(3000, 120, 4455, 600));
    Cajas->setPlaceholderText(QStringLiteral("Selecciona Caja"));
    // How far the operators' figures have been laid out.
    Bar1 = new QProgressBar(FrameCentrado);
    Bar1->setObjectName(QStringLiteral("Bar1"));
    Bar1->setGeometry(ui::twipsRect(7680, 120, 3255, 615));
    Bar1->setTextVisible(false);
    Bar1->setValue(0);

    TotalVentas = RejillaCierre(FrameCentrado, "TotalVentas", 2, 7, ui::twipsRect(120, 840, 10695, 4215), 12);
    // A width of 0 marks a hidden column. Columns 4 to 6 carry the commission base, the commission
    // and the operator's code, which MuestraModelo fills although they are not on view.
    const int anchos[] = {2500, 2300, 2500, 2300, 0, 0, 0};
    for (int c = 0; c < 7; ++c) {
        TotalVentas->setColumnWidth(c, ui::twips(anchos[c]));
        TotalVentas->setColumnHidden(c, anchos[c] == 0);
    }
    MshTotales = RejillaCierre(FrameCentrado, "MshTotales", 2, 4, ui::twipsRect(120, 5400, 10695, 1260), 12);
    for (int c = 0; c < 4; ++c)
        MshTotales->setColumnWidth(c, ui::twips(2600));
    MSHCuadre = RejillaCierre(FrameCentrado, "MSHCuadre", 1, 2, ui::twipsRect(2400, 6840, 5895, 615), 12);
    MSHCuadre->setColumnWidth(0, ui::twips(2600));
    MSHCuadre->setColumnWidth(1, ui::twips(2600));

    // The bottom keys share top edge and size, so a key is placed by its left edge alone.
    auto boton = [this](const char *nombre, const QString &texto, int izquierda, const QPixmap &dibujo) {
        return Boton(nombre, texto, ui::twipsRect(izquierda, 7920, 1425, 1080), dibujo);
    };
    command4 = boton("command4", QStringLiteral("Por familias"), 240, ui::FrmDibujosMesas::ImageList128(6));
    Command1 = boton("Command1", QStringLiteral("Imprimir"), 2640, ui::FrmDibujosMesas::ImageList128(10));
    Command2 = boton("Command2", QStringLiteral("Salir"), 5040, ui::FrmDibujosMesas::ImageList128(1));
    CmdCaja = boton("CmdCaja", QStringLiteral("Abrir"), 7320, ui::FrmDibujosMesas::ImageList128(4));
    OptRecibo = boton("OptRecibo", QStringLiteral("Contar"), 9600, ui::FrmDibujosMesas::ImageList128(12));

    // The detail panel, hidden until a figure is opened up.
    Frame1 = new PanelDetalleCierre(FrameCentrado, ui::twipsRect(120, 840, 10695, 6600));
    // List2 and Command3 are shortcuts to widgets that the panel made, not second copies of them.
    List2 = Frame1->List2;
    Command3 = Frame1->Command3;
    Command3->setPicture(ui::FrmDibujosMesas::ImageList48(46));

    // The row is dropped, so a press on a header cell opens the same detail as one on the figure
    // beneath it.
    connect(MshTotales, &QTableWidget::cellClicked, this, [this](int, int c) { MshTotales_Click(c); });
    connect(TotalVentas, &QTableWidget::cellClicked, this, [this](int f, int c) { TotalVentas_Click(f, c); });
    connect(Command1, &ui::TouchButton::clicked, this, &FrmX::Command1_Click);
    connect(Command2, &ui::TouchButton::clicked, this, &FrmX::Command2_Click);
    connect(OptRecibo, &ui::TouchButton::clicked, this, &FrmX::OptRecibo_Click);
    connect(command4, &ui::TouchButton::clicked, this, [this] {
        // A reference into the application's state: negating it below changes what the next press
        // reads, on this screen or on a later one. The colour is chosen from the old value, before
        // the flip.
        bool &marcado = m_app.state<MarcaFamiliasX>().FamiliasMarcado;
        command4->setForeColor(marcado ? QColor(0x1C, 0x1C, 0x1C) : QColor(255, 0, 0));
        marcado = !marcado;
        auto r = IntentaPaso(m_app, QStringLiteral("FrmX familias "),
                             [&] { return ListadoVentasFamilias(m_app, CajaElegida, Xciega); });
        if (r)
            MuestraListadoPreparado(m_app, r.valor(), this);
        else
            Aviso(m_app, QStringLiteral("Error al leer las ventas por familias ") + r.error());
    });
    connect(CmdCaja, &ui::TouchButton::clicked, this, &FrmX::CmdCaja_Click);
    connect(MSHCuadre, &QTableWidget::cellClicked, this, [this] { MSHCuadre_Click(); });
}

// The order matters here: the old count is cleared and the tills are loaded before any figure is
// computed, and the blind and cash machine adjustments come last because they overwrite what
// Cajas_Click has drawn.
void FrmX::Form_Load()
{
    // Paired with MarcaCargado(true) further down; what runs between the two runs with the screen
    // marked as still loading.
    MarcaCargado(false);
    const bool cajonAuto = m_app.state<EstadoCajon>().ConCajonAuto;
    // Access level 0 may not change how the cash is entered.
    const quint8 nivel = m_app.state<EstadoSecuenciaArranque>().NivelAccesoActual;
    // A level other than 0, 1 or 2 leaves the key as the constructor made it.
    if (nivel == 0)
        OptRecibo->setEnabled(false);
    else if (nivel == 1 || nivel == 2)
        OptRecibo->setEnabled(true);
    ConteoIntroducido = false;
    // The closing menu's bar follows the figures while the screen loads.
    if (QProgressBar *menu = barraMenu())
        menu->show();
    LblFecha->setText(m_app.clock().today().toString(QStringLiteral("dd/MM/yy")));
    ContarPorMonedas =
        kAjusteDinero.lee(m_app) == QLatin1String("SI");
    // At load the count by pieces shows its large picture; a press shows the small one.
    OptRecibo->setPicture(ContarPorMonedas ? ui::FrmDibujosMesas::ImageList128(12) : ui::FrmDibujosMesas::Menosusado(9));
    // Hidden, not emptied: MuestraModelo still fills both grids, and Modelo goes whole into the
    // report.
    if (Xciega) {
        TotalVentas->hide();
        MshTotales->hide();
    }
    // A blind balance and a till with a cash machine both stay on the till chosen at load.
    Cajas->setEnabled(!Xciega && !cajonAuto);
    MSHCuadre->setEnabled(!cajonAuto);
    // The count by pieces is shared by the whole application, so one left by an earlier screen
    // must be gone before this one reads it.
    BorraConteoCaja(m_app);

    // The tills; this terminal's is chosen (the last row with its number).
    CargaCajas(ListaCajas, {m_app.state<AjustesCaja>().CajaDefecto, -1, false, false, QStringLiteral("FrmX Form_Load ")});
    // Stays -1 when no entry became current, which leads to the branch without a till below.
    const int elegida = Cajas->currentIndex();

    // The header cells of the three grids.
    const QStringList cabVentas{QStringLiteral("Operadores"), QStringLiteral("Contado"), QStringLiteral("Total"),
                                QStringLiteral("Saldos Pendientes")};
    for (int c = 0; c < cabVentas.size(); ++c)
        cabeceraOperadoresX(TotalVentas, c, cabVentas[c]);
    const QStringList cabTotales{QStringLiteral("Entradas"), QStringLiteral("Salidas"), QStringLiteral("Ventas Contado"),
                                 QStringLiteral("Totales Contado")};
    for (int c = 0; c < cabTotales.size(); ++c)
        celdaFrmX(MshTotales, 0, c, cabTotales[c], true);
    celdaFrmX(MSHCuadre, 0, 0, QStringLiteral("Dinero En caja"), true);
    // Also gives the cell its item: MSHCuadre_Click and ConteoPantalla read item(0, 1) without
    // testing it, so it must be filled even when there is no till.
    celdaFrmX(MSHCuadre, 0, 1, FormateaDosDecimales(Centimos(0)));

    if (elegida >= 0) {
        Cajas_Click();
    } else {
        // No till of this terminal: the grids keep their headers and the
        // number shown is the one of the X without a till.
        auto n = IntentaPaso(m_app, QStringLiteral("FrmX Form_Load "), [&] { return LeeContadorX(m_app, QString()); });
        if (n) {
            // One above the counter read: a counter at 7 shows X nº 8.
            NumeroX = n.valor() + 1;
            LblNX->setText(QStringLiteral("X nº ") + QString::number(NumeroX));
        }
    }
    MarcaCargado(true);
    if (QProgressBar *menu = barraMenu()) {
        menu->setValue(menu->maximum());
        menu->hide();
    }

    if (Xciega) {
        Command1->hide();
        // Cajas_Click has just written the expected cash into this cell. A blind operator must not
        // see that amount, so the zero has to be written after it. Command1 comes back when
        // MSHCuadre_Click gets a count above zero.
        celdaFrmX(MSHCuadre, 0, 1, QStringLiteral("0,00"));
        MSHCuadre->setGeometry(ui::twipsRect(2400, 1500, 5895, 2600));
        MSHCuadre->setRowHeight(0, ui::twips(2000));
    }

    // The automatic cash machine states what it holds.
    if (cajonAuto) {
        auto &estado = m_app.state<EstadoCajon>();
        const QString clave = ClaveNivelesCajon(m_app);
        estado.ClaveComandoCajon = clave;
        // The machine's answer stands in for the operator's count, so a blind screen can print at
        // once and hides the amount it was given.
        if (anotaNivelesCajon(clave)) {
            if (Xciega)
                MSHCuadre->hide();
            Command1->show();
        }
    }
}

// Asks the cash machine what it holds: its answer goes into the count cell
// and the drawer's amount; a machine that cannot answer is told.
bool FrmX::anotaNivelesCajon(const QString &clave)
{
    const double nivel = ConsultaNivelesCajon(m_app, clave);
    // Exactly -1 is the failure mark. Nothing is written then, and the cell and ImporteCajon keep
    // their earlier values.
    if (nivel == -1) {
        Aviso(m_app, QStringLiteral("Problema en consulta niveles del cajon"));
        return false;
    }
    m_app.state<EstadoCajon>().ImporteCajon = ACentimos(nivel);
    // The state holds the amount in cents and the cell holds it as text; ConteoPantalla later
    // turns the text back into cents.
    celdaFrmX(MSHCuadre, 0, 1, TextoNumeroComa(nivel));
    return true;
}

// Recomputes the screen for the current entry of Cajas. Form_Load calls it directly for the till
// chosen at load.
void FrmX::Cajas_Click()
{
    // The figures of a till take a while: the busy pointer until they show.
    PunteroEsperaMientras espera;
    const int i = Cajas->currentIndex();
    // ListaCajas runs parallel to the combo's entries. An index outside it, such as -1, gives an
    // empty till number, which Command1_Click refuses.
    CajaElegida = i >= 0 && i < ListaCajas.size() ? ListaCajas[i] : QString();
    auto r = IntentaPaso(m_app, QStringLiteral("FrmX Cajas "), [&] { return CalculaModeloX(m_app, CajaElegida); });
    if (!r) {
        Aviso(m_app, QStringLiteral("Error al calcular el saldo de la caja ") + r.error());
        return;
    }
    Modelo = r.valor();
    NumeroX = Modelo.NumeroX;
    LblNX->setText(QStringLiteral("X nº ") + QString::number(NumeroX));
    MuestraModelo();
}

// qobject_cast gives null for a missing parent as well as for one of another class, so the callers
// test the pointer before they use it.
QProgressBar *FrmX::barraMenu() const
{
    auto *menu = qobject_cast<FrmMovCaja *>(parentWidget());
    return menu ? menu->Bar1 : nullptr;
}

// Draws what Modelo holds and reads nothing else. It also writes the expected cash over the count
// cell, so a change to that cell has to come after this call.
void FrmX::MuestraModelo()
{
    const auto &ops = Modelo.Operadores;
    const int n = int(ops.size());
    // A header row, a row for each operator and a totals row: three operators make five rows, with
    // the totals in row 4.
    TotalVentas->setRowCount(n + 2);
    // Both bars count the operators, from 5 of n + 10.
    QProgressBar *menu = barraMenu();
    for (QProgressBar *b : {Bar1, menu})
        if (b) {
            b->setRange(0, n + 10);
            b->setValue(5);
        }
    Bar1->show();
    QFont grande = TotalVentas->font();
    grande.setPointSize(20);
    const bool hayFormas = !Modelo.FormasPago.isEmpty();
    for (int i = 0; i < n; ++i) {
        const VentasOperador &o = ops[i];
        celdaFrmX(TotalVentas, i + 1, 0, o.Nombre);
        // celdaFrmX has just set the text to the right, so the name is turned back to the left
        // after the write.
        TotalVentas->item(i + 1, 0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        celdaFrmX(TotalVentas, i + 1, 1, FormateaCentimos(o.Contado));
        celdaFrmX(TotalVentas, i + 1, 2, FormateaCentimos(o.Total));
        // The sales cell grows once a payment method has been added to it.
        if (hayFormas)
            TotalVentas->item(i + 1, 2)->setFont(grande);
        celdaFrmX(TotalVentas, i + 1, 3, FormateaCentimos(o.Saldo));
        celdaFrmX(TotalVentas, i + 1, 4, TextoNumeroComa(o.BaseComision));
        celdaFrmX(TotalVentas, i + 1, 5, TextoNumeroComa(o.Comision));
        celdaFrmX(TotalVentas, i + 1, 6, o.Codigo);
        for (QProgressBar *b : {Bar1, menu})
            if (b)
                b->setValue(b->value() + 1);
    }
    const int r = n + 1;
    celdaFrmX(TotalVentas, r, 0, QStringLiteral("Totales"));
    celdaFrmX(TotalVentas, r, 1, FormateaCentimos(Modelo.TotalContado));
    celdaFrmX(TotalVentas, r, 2, FormateaCentimos(Modelo.TotalVentas));
    celdaFrmX(TotalVentas, r, 3, FormateaCentimos(Modelo.TotalSaldos));
    for (int c = 0; c < 4; ++c) {
        TotalVentas->item(r, c)->setForeground(QColor(255, 255, 128));
        TotalVentas->item(r, c)->setFont(grande);
        if (c > 0)
            TotalVentas->item(r, c)->setBackground(QColor(128, 128, 0));
    }
    // Runs after the 20-point fonts are set, or the row heights would not allow for them.
    TotalVentas->resizeRowsToContents();
    celdaFrmX(MshTotales, 1, 0, FormateaCentimos(Modelo.Entradas));
    celdaFrmX(MshTotales, 1, 1, FormateaCentimos(Modelo.Salidas));
    celdaFrmX(MshTotales, 1, 2, FormateaCentimos(Modelo.VentasContado));
    celdaFrmX(MshTotales, 1, 3, FormateaCentimos(Modelo.TotalesContado));
    // The expected cash is also the amount from which a later count that is not blind starts.
    celdaFrmX(MSHCuadre, 0, 1, FormateaCentimos(Modelo.TotalesContado));
    // With three operators the bar stands at 8 of 13 here and jumps to full. The menu's bar is
    // left alone, since Form_Load fills and hides it at the end.
    Bar1->setValue(Bar1->maximum());
    Bar1->hide();
}

// Takes the count by pieces or as one typed total, and leaves the amount as text in cell (0, 1),
// where ConteoPantalla finds it.
void FrmX::MSHCuadre_Click()
{
    // The automatic cash machine is asked first what it holds; the count
    // starts from its answer, or from the cell as it was when it fails.
    if (m_app.state<EstadoCajon>().ConCajonAuto) {
        const QDateTime ahora = m_app.clock().now();
        // Day and month, the year without its first digit, then the time: 5 March 2031 at 14:07:09
        // gives 0503031_140709.
        const QString clave = ahora.toString(QStringLiteral("ddMM")) + ahora.toString(QStringLiteral("yyyy")).mid(1) + u'_'
                              + ahora.toString(QStringLiteral("HHmmss"));
        anotaNivelesCajon(clave);
    }
    // A blind count starts from zero, so that the dialog does not give away the amount in the
    // cell.
    const QString inicial = Xciega ? QStringLiteral("0") : MSHCuadre->item(0, 1)->text();
    // A count or keypad left without an answer keeps the starting amount.
    Centimos contado = 0;
    if (ContarPorMonedas) {
        contado = FrmCuadreCaja::pide(m_app, this, TipoCuadre::Caja, ACentimos(inicial)).Importe;
        celdaFrmX(MSHCuadre, 0, 1, FormateaDosDecimalesSegunBase(m_app, contado));
    } else {
        const QString tecleado =
            FrmCambiaCantidad::pide(m_app, this, QStringLiteral("Total Dinero"), inicial, QStringLiteral("NONEGATIVOS"))
                .Valor;
        contado = ACentimos(tecleado);
        celdaFrmX(MSHCuadre, 0, 1, FormateaTextoDosDecimales(m_app, tecleado));
    }
    // Set when the dialog was left unanswered too. For a count by pieces, ConteoPantalla then
    // looks at whether any pieces were recorded.
    ConteoIntroducido = true;
    // Counting zero hides the print key again.
    if (Xciega)
        Command1->setVisible(contado > 0);
}

// Changes this screen's mode only. Command1_Click stores it as the setting, so leaving by Command2
// drops the change.
void FrmX::OptRecibo_Click()
{
    ContarPorMonedas = !ContarPorMonedas;
    OptRecibo->setPicture(ContarPorMonedas ? ui::FrmDibujosMesas::ImageList48(39) : ui::FrmDibujosMesas::Menosusado(9));
}

// Combines whether a count was made, which way is in use and whether the first line of the shared
// count has text. Made by pieces with that line empty, SinConfirmar is true and the other two
// flags are false; a typed total leaves SinConfirmar false and Introducido true.
ConteoPantallaX FrmX::ConteoPantalla() const
{
    ConteoPantallaX c;
    c.DineroEnCaja = ACentimos(MSHCuadre->item(0, 1)->text());
    const ConteoDinero &conteo = m_app.state<EstadoConteoCaja>().ConteoCaja;
    // A count by denomination left unconfirmed is no count: nothing of it
    // is printed or stored.
    c.SinConfirmar = ConteoIntroducido && ContarPorMonedas && conteo[0].Texto.isEmpty();
    c.Introducido = ConteoIntroducido && !c.SinConfirmar;
    c.PorMonedas = ContarPorMonedas && !conteo[0].Texto.isEmpty();
    if (c.PorMonedas)
        c.Conteo = conteo;
    return c;
}

// The values are given by position, so their order must match the fields of ResultadoX.
ResultadoX FrmX::Resultado() const { return {CajaElegida, Xciega, NumeroX, Modelo, ConteoPantalla()}; }

// Refuses, prints, stores, sends and closes, in that order. Each early return leaves the screen
// open with its figures, so the operator can try again.
void FrmX::Command1_Click()
{
    if (m_app.state<AjustesConexion>().ModoOffline) {
        Aviso(m_app, QStringLiteral("En OFFLINE no se puede realizar saldo parcial caja"));
        return;
    }
    if (CajaElegida.isEmpty()) {
        Aviso(m_app, QStringLiteral("Selecciona Caja"));
        return;
    }
    // Saved before printing, so the way of counting is remembered even if the balance ends up not
    // being stored.
    kAjusteDinero.guarda(m_app, ContarPorMonedas ? QStringLiteral("SI") : QStringLiteral("NO"));

    // The paper is what the operator confirms: the X prints first, and when
    // printing fails it can still be recorded.
    const ResultadoX x = Resultado();
    // The report above is built once and serves the paper, the record and the sending, so that all
    // three carry the same number and count.
    QString error;
    if (!ImprimeSaldoParcial(m_app, x, error)) {
        EscribeLog(m_app, QStringLiteral("Saldo parcial sin imprimir: ") + error);
        if (!Pregunta(m_app, QStringLiteral("No se ha podido imprimir el saldo parcial: ") + error
                                 + QStringLiteral("\r¿Desea grabarlo sin imprimir?")))
            return;
    }
    auto r = IntentaPaso(m_app, QStringLiteral("Saldo parcial "), [&] { GrabaSaldoParcial(m_app, x); });
    if (!r) {
        Aviso(m_app, QStringLiteral("No se ha grabado el saldo parcial: ") + r.error());
        return;
    }
    // Reached only once the balance is stored; what could not be recorded is not sent.
    EnviaSaldoParcial(m_app, x);
    accept();
}

void FrmX::MuestraPanel(const QStringList &lineas, int arriba) { Frame1->muestra(lineas, arriba); }

// Column 0 opens the entries, column 1 the exits, and the two cash columns both open the sales
// panel.
void FrmX::MshTotales_Click(int columna)
{
    if (columna >= 2) {
        MuestraVentasCaja();
        return;
    }
    const bool entradas = columna == 0;
    // Without an amount there is no movement to list, and the panel stays closed.
    if ((entradas ? Modelo.Entradas : Modelo.Salidas) <= 0)
        return;
    auto r = IntentaPaso(m_app, QStringLiteral("FrmX detalle "),
                         [&] { return LineasDetalleMovimientos(m_app, CajaElegida, entradas); });
    if (!r) {
        Aviso(m_app, QStringLiteral("Error al leer los movimientos de caja ") + r.error());
        return;
    }
    QStringList lineas = r.valor();
    // Commissions paid from the till are money taken out as well.
    if (!entradas && m_app.state<ParametrosCierre>().ComisionesACaja) {
        // Built from Modelo instead of being read again, so these lines agree with the commissions
        // already in the grid.
        QList<ComisionOperador> comisiones;
        for (const VentasOperador &o : Modelo.Operadores)
            comisiones.append({o.Nombre, o.Comision, o.BaseComision, o.Codigo, o.ImporteComision()});
        lineas << LineasComisiones(comisiones);
    }
    MuestraPanel(lineas, ui::twips(2500));
}

void FrmX::MuestraVentasCaja() { MuestraPanel(LineasVentasCaja(Modelo), Frame1->y()); }

// Only the sales column opens a detail: the last row for the whole till, any other row for its
// operator. The header row goes to listado2 as well, which turns it away.
void FrmX::TotalVentas_Click(int fila, int columna)
{
    if (columna != 2)
        return;
    if (fila == TotalVentas->rowCount() - 1)
        MuestraVentasCaja();
    else
        listado2(fila);
}

// Grid rows are one ahead of the list because of the header: row 1 is Operadores[0]. Row 0 and
// rows past the last operator are ignored.
void FrmX::listado2(int fila)
{
    if (fila <= 0 || fila > Modelo.Operadores.size())
        return;
    const VentasOperador &o = Modelo.Operadores[fila - 1];
    auto r = IntentaPaso(m_app, QStringLiteral("FrmX listado operador "),
                         [&] { return LineasVentasOperador(m_app, Modelo, o.Codigo, o.Nombre); });
    if (!r) {
        Aviso(m_app, QStringLiteral("Error al leer las ventas del operador ") + r.error());
        return;
    }
    MuestraPanel(r.valor(), Frame1->y());
}

void FrmX::CmdCaja_Click() { AbreCajonDinero(m_app); }

void FrmX::Command2_Click() { reject(); }

} // namespace tpv
