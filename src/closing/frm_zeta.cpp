/*
 * Carries out the day closing of one till or of all tills: it shows the expected cash, lets the
 * operator count it and split it between withdrawal and next day's cash, runs the closing and
 * reports how it went. Cajas_Click loads Cuadre, and MuestraCuadre draws it and starts count and
 * split afresh, so choosing a till again drops what was counted. The count and split handlers keep
 * DineroContado, DineroRetirar and DineroDejarCaja in step with the grids, and Command1_Click
 * passes them to the closing. TrasCierre then deals with each till's outcome, and LimpiezaZeta
 * tidies up before the screen closes. Test mode follows the same path but leaves the sessions
 * alone.
 */
#include "closing/frm_zeta.h"

#include "closing/cierre_z_todas.h"
#include "closing/informes_zeta.h"
#include "closing/ventas_cajas.h"
#include "printing/lineas_impresora.h"
#include "state/ajustes_impresoras.h"

#include "core/ajustes_maquina.h"
#include "core/numero_coma.h"
#include "printing/frm_imprimir.h"
#include "services/cambio_puntos.h"
#include "services/buzon_email.h"
#include "state/estado_camaras.h"
#include "services/eventos_camaras.h"
#include "state/ajustes_caja.h"
#include "core/venta_abierta.h"
#include "core/datos_temporales.h"
#include "core/numeracion.h"
#include "customers/clientes_temporales.h"
#include "core/consultas_articulos.h"
#include "state/parametros_cierre.h"
#include "state/parametros_cobro.h"

#include "backoffice/listados.h"
#include "closing/controles_cierre.h"
#include "closing/detalle_x.h"
#include "closing/frm_cuadre_caja.h"
#include "access/fichaje_salida.h"
#include "access/recibo_inicio_caja.h"
#include "core/datos_temporales.h"
#include "core/estado_sesion.h"
#include "core/numeracion.h"
#include "payment/movimientos_cajon.h"
#include "platform/machine_settings.h"
#include "closing/listados_cierre.h"
#include "payment/comandos_cajon.h"
#include "printing/cajon_dinero.h"
#include "core/app.h"
#include "core/puntero_raton.h"
#include "startup/conexion_principal.h"
#include "core/avisos.h"
#include "fiscal/informacion_certificada.h"
#include "state/estado_facturacion_certificada.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "payment/pinpad_tarjeta.h"
#include "ui/colocados.h"
#include "ui/frm_cambia_cantidad.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/estado_cajon.h"
#include "state/apertura_sesion.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/frm_mensaje.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QGuiApplication>
#include <QColor>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>

#include <optional>

namespace tpv {

namespace {

// The date label's "DD/MM/YY" as a date of this century; invalid when it
// holds no date.
QDate fechaEtiqueta(const QString &texto)
{
    // "05/03/31" becomes 5 March 2031. A four-digit year is refused, and a day or month that is
    // not a number turns into 0, which makes the QDate invalid.
    const QStringList partes = texto.trimmed().split(u'/');
    if (partes.size() != 3 || partes[2].size() != 2)
        return {};
    return QDate(2000 + partes[2].toInt(), partes[1].toInt(), partes[0].toInt());
}

// A row of a balance grid that is not part of the sum below it, greyed.
void MarcaFilaAparte(QTableWidget *rejilla, int fila)
{
    // Cells that were never filled have no item and are passed over.
    for (int c = 0; c < rejilla->columnCount(); ++c)
        if (QTableWidgetItem *celda = rejilla->item(fila, c))
            celda->setForeground(QColor(128, 128, 128));
}

// Two columns of equal width, the name on the left and its figure on the right; `ancho` is the
// width of one column in twips.
QTableWidget *rejillaFrmZeta(QWidget *padre, const char *nombre, int filas, const QRect &donde, int ancho)
{
    auto *r = RejillaCierre(padre, nombre, filas, 2, donde, 11);
    r->setColumnWidth(0, ui::twips(ancho));
    r->setColumnWidth(1, ui::twips(ancho));
    return r;
}

// The till's cash as the count shows it, to split into what stays and what
// is withdrawn; nullopt when there is no till to balance or all tills are
// chosen (told: the computer splits it then).
std::optional<Centimos> dineroARepartir(App &app, const FrmZeta &z)
{
    // The cell gets its item when a balance is first drawn, so a missing item means that no till
    // has been loaded.
    if (!z.MSHCuadre->item(0, 1))
        return std::nullopt;
    if (z.CajaElegidaZeta == kTodasCajas) {
        Aviso(app, QStringLiteral(
                       "Si Selecciona Todas las Cajas. La Retirada de dinero la realiza automaticamente el Ordenador"));
        return std::nullopt;
    }
    // The cell holds the counted amount once there is a count. A split does not change it, so
    // splitting a second time starts from the full amount again.
    return ACentimos(z.MSHCuadre->item(0, 1)->text());
}

} // namespace

// Builds and wires the widgets only; the tills and their balance are read in Form_Load.
FrmZeta::FrmZeta(App &app, QWidget *parent)
    : PantallaCierre(app, parent, QStringLiteral("FrmZeta"), QStringLiteral("Cierre de caja"),
                     QSize(ui::twips(11535) + 16, ui::twips(9015) + 16), ui::twipsRect(0, 0, 11535, 9015))
{
    LblFecha = Etiqueta("LblFecha", QStringLiteral("Fecha"), ui::twipsRect(0, 600, 1815, 375), 12);
    LblNZeta = Etiqueta("LblNZeta", QStringLiteral("Cierre Caja Numero X"), ui::twipsRect(5160, 240, 3495, 855), 12);
    LblNZeta->setAlignment(Qt::AlignCenter);
    LblNZeta->setWordWrap(true);

    CreaCajas(ui::twipsRect(1800, 480, 3255, 600));

    btntest = Boton("btntest", QStringLiteral("Test"), ui::twipsRect(10080, 120, 1425, 1080),
                    ui::FrmDibujosMesas::NuevosimagenBotones128(2));
    // The property is the one place where test mode is kept: "TEST" when on, empty when off.
    // ModoTest reads it from here.
    btntest->setProperty("tag", QString());

    // Six rows: a heading and the five figures that MuestraCuadre writes.
    TotalVentas = rejillaFrmZeta(FrameCentrado, "TotalVentas", 6, ui::twipsRect(1680, 1200, 7215, 3615), 3000);
    Label3 = Etiqueta("Label3", QStringLiteral("Comisiones  0,00 € "), ui::twipsRect(1320, 4800, 7335, 375), 12);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->hide();
    // Right of the count and difference grids, clear of both.
    OptRecibo = Boton("OptRecibo", QStringLiteral("Contar"), ui::twipsRect(9120, 4920, 1425, 1080),
                      ui::FrmDibujosMesas::ImageList128(12));
    MSHCuadre = rejillaFrmZeta(FrameCentrado, "MSHCuadre", 1, ui::twipsRect(1680, 5160, 6375, 615), 3000);
    MSHDescuadre = rejillaFrmZeta(FrameCentrado, "MSHDescuadre", 1, ui::twipsRect(1680, 5880, 7320, 615), 3000);

    // The two split grids and their labels are children of this frame, so their positions count
    // from its corner and not from the screen's.
    auto *marco = ui::Nombrado<QFrame>(FrameCentrado, QStringLiteral("FrameDineroRetirar"));
    marco->setGeometry(ui::twipsRect(0, 6480, 11415, 975));
    Total = rejillaFrmZeta(marco, "Total", 1, ui::twipsRect(120, 120, 4935, 615), 2000);
    Label5 = Etiqueta("Label5", QStringLiteral("Dinero a retirar de la caja"), ui::twipsRect(120, 720, 4935, 255), 12,
                      marco);
    Label5->hide();
    MshTotalCaja = rejillaFrmZeta(marco, "MshTotalCaja", 1, ui::twipsRect(5400, 120, 4935, 615), 2000);
    Label4 = Etiqueta("Label4", QStringLiteral("Dinero a dejar en caja para el inicio del dia siguiente"),
                      ui::twipsRect(5400, 720, 4935, 255), 12, marco);
    Label4->hide();

    command4 = Boton("command4", QStringLiteral("Ventas"), ui::twipsRect(720, 7680, 1425, 1080),
                     ui::FrmDibujosMesas::ImageList128(6));
    Command1 = Boton("Command1", QStringLiteral("Imprimir"), ui::twipsRect(3600, 7680, 1425, 1080),
                     ui::FrmDibujosMesas::ImageList128(10));
    Command2 = Boton("Command2", QStringLiteral("Salir"), ui::twipsRect(6720, 7680, 1425, 1080),
                     ui::FrmDibujosMesas::ImageList128(1));
    CmdCaja = Boton("CmdCaja", QStringLiteral("Cajón"), ui::twipsRect(9240, 7680, 1425, 1080),
                    ui::FrmDibujosMesas::ImageList128(4));

    CmdVentasCajas = Boton("CmdVentasCajas", QStringLiteral("Ventas Cajas"), ui::twipsRect(120, 1200, 1425, 1080),
                           ui::FrmDibujosMesas::ImageList128(6));
    CmdSesiones = Boton("CmdSesiones", QStringLiteral("Sesiones"), ui::twipsRect(120, 3600, 1425, 1080),
                        ui::FrmDibujosMesas::ImageList128(12));
    CmdTotalesCaja = Boton("CmdTotalesCaja", QStringLiteral("Totales"), ui::twipsRect(120, 4800, 1425, 1080),
                           ui::FrmDibujosMesas::ImageList128(4));
    connect(CmdVentasCajas, &ui::TouchButton::clicked, this, &FrmZeta::CmdVentasCajas_Click);
    connect(CmdSesiones, &ui::TouchButton::clicked, this, &FrmZeta::CmdSesiones_Click);
    connect(CmdTotalesCaja, &ui::TouchButton::clicked, this, [this] {
        // These totals belong to a single till. Both tests are needed, because CajaZeta can still
        // hold an earlier till while the all-tills entry is chosen.
        if (CajaElegidaZeta == kTodasCajas || CajaZeta.isEmpty()) {
            Aviso(m_app, QStringLiteral("Seleccione una caja"));
            return;
        }
        CargaTotalesCaja(CajaZeta);
    });
    connect(btntest, &ui::TouchButton::clicked, this, &FrmZeta::btntest_Click);
    connect(OptRecibo, &ui::TouchButton::clicked, this, &FrmZeta::OptRecibo_Click);
    connect(Command1, &ui::TouchButton::clicked, this, &FrmZeta::Command1_Click);
    connect(Command2, &ui::TouchButton::clicked, this, &FrmZeta::Command2_Click);
    fpBtn1 = Boton("fpBtn1", QStringLiteral("Cajón Automatico"), ui::twipsRect(0, 2400, 1575, 1095),
                   ui::FrmDibujosMesas::ImageList128(4));
    // Stays hidden unless Form_Load finds a cash machine of a type that uses it.
    fpBtn1->hide();
    connect(fpBtn1, &ui::TouchButton::clicked, this, &FrmZeta::fpBtn1_Click);
    // A QLabel has no clicked signal, so eventFilter catches the mouse release that opens the
    // commissions.
    Label3->installEventFilter(this);
    // Each split grid explains itself while it has the focus.
    Total->installEventFilter(this);
    MshTotalCaja->installEventFilter(this);
    // Between the split grids and the keys.
    ProgressBar1 = ui::Nombrado<QProgressBar>(FrameCentrado, QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(ui::twipsRect(240, 7470, 10935, 195));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    Frame1 = new PanelDetalleCierre(FrameCentrado, ui::twipsRect(120, 2500, 11295, 6000));
    List2 = Frame1->List2;
    Command3 = Frame1->Command3;
    connect(TotalVentas, &QTableWidget::cellClicked, this, [this](int f, int) { TotalVentas_Click(f); });
    connect(command4, &ui::TouchButton::clicked, this, [this] {
        command4->setForeColor(VentasResaltado ? QColor(0x1C, 0x1C, 0x1C) : QColor(255, 0, 0));
        VentasResaltado = !VentasResaltado;
        const QString caja = CajaElegidaZeta == kTodasCajas ? kTodasCajas : CajaZeta;
        auto r = IntentaPaso(m_app, QStringLiteral("FrmZeta ventas "),
                             [&] { return ListadoVentasFamilias(m_app, caja, false); });
        if (r)
            MuestraListadoPreparado(m_app, r.valor(), this);
        else
            Aviso(m_app, QStringLiteral("Error al leer las ventas por familias ") + r.error());
    });
    connect(CmdCaja, &ui::TouchButton::clicked, this, [this] {
        // Records that the drawer has been opened, so TrasCierre does not open it a second time.
        CajonAbiertoZeta = true;
        AbreCajonDinero(m_app);
    });
    connect(MSHCuadre, &QTableWidget::cellClicked, this, [this] { MSHCuadre_Click(); });
    connect(MshTotalCaja, &QTableWidget::cellClicked, this, [this] { MshTotalCaja_Click(); });
    connect(Total, &QTableWidget::cellClicked, this, [this] { Total_Click(); });
}

bool FrmZeta::ModoTest() const { return btntest->property("tag").toString() == QLatin1String("TEST"); }

// The tills are loaded and the balance is drawn before the cash machine is asked, and the warnings
// about open orders and rejected documents come last, over a finished screen.
void FrmZeta::Form_Load()
{
    const auto &conexion = m_app.state<AjustesConexion>();
    const auto &ajCaja = m_app.state<AjustesCaja>();
    // Offline against SQL Server the screen opens in test mode; Command1_Click refuses a closing
    // in that state.
    if (conexion.EsSqlServer && conexion.ModoOffline) {
        btntest->setProperty("tag", QStringLiteral("TEST"));
        btntest->setForeColor(QColor(255, 0, 0));
    }
    DineroDejarCaja = 0;
    // Articles put under lots since the start are known to this closing's
    // stock update.
    DameArticulosConLotes(m_app);
    LblFecha->setText(m_app.clock().today().toString(QStringLiteral("dd/MM/yy")));
    ModoContarDinero =
        kAjusteDinero.lee(m_app) == QLatin1String("SI");
    OptRecibo->setCaption(ModoContarDinero ? QStringLiteral("Contar") : QStringLiteral("Escribir"));
    OptRecibo->setPicture(ModoContarDinero ? ui::FrmDibujosMesas::ImageList128(12) : ui::FrmDibujosMesas::ImageList128(19));
    const QString recordada = kAjusteCajasZeta.lee(m_app);
    BorraConteoCaja(m_app);

    // Commissions paid from each till's cash close each till on its own:
    // no all-tills entry then, and a remembered one opens this till.
    const bool conTodas = !m_app.state<ParametrosCierre>().ComisionesACaja;
    // The remembered choice matters only when it was the all-tills entry. A remembered single till
    // is not brought back; this terminal's own till is passed instead.
    CargaCajas(List1, {ajCaja.CajaDefecto, 0, conTodas, conTodas && recordada == kTodasCajas,
                       QStringLiteral("FrmZeta Form_Load ")});
    CeldaNombreCifra(MshTotalCaja, 0, 1, QStringLiteral("0,00"));
    // With no tills no balance is drawn and the count cell stays without an item, which
    // MSHCuadre_Click and dineroARepartir test for.
    if (!List1.isEmpty())
        Cajas_Click();
    MarcaCargado(true);
    // Must follow Cajas_Click, which empties DineroContado and loads the balance that the
    // machine's figure is compared with.
    if (m_app.state<EstadoCajon>().ConCajonAuto) {
        // The machine states what it holds: that is the counted cash.
        MSHCuadre_Click();
        Cajas->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{Total, MshTotalCaja, Label4, Label5, CmdCaja})
            w->hide();
        const QString tipo = m_app.state<ParametrosCobro>().CajonTipo;
        fpBtn1->setVisible(tipo == QLatin1String("2") || tipo == QLatin1String("4"));
    }
    // Web-menu orders still open are told at once, and the closing cannot
    // be started from here until they are finished.
    if (auto abiertos = IntentaPaso(m_app, QStringLiteral("HayAvisosCartaAbiertos "),
                                    [&] { return HayAvisosCartaAbiertos(m_app); });
        abiertos && abiertos.valor()) {
        Aviso(m_app, QStringLiteral("Hay avisos abiertos de las carta virtual. Termine los pedidos para realizar el cierre de caja"));
        // Drawing another till's balance can show the key again, so Command1_Click makes the same
        // check at the moment of closing.
        Command1->hide();
    }
    // What the tax authority did not accept is told last of the opening.
    if (const auto &fc = m_app.state<EstadoFacturacionCertificada>(); fc.ConFacturacionCertificada && fc.FacturacionCertificada)
        if (const QString aviso = DameAvisoDocumentosRechazados(m_app, true); !aviso.isEmpty())
            AvisoImportante(m_app, aviso);
}

// Opens the cash machine's own menu and then loads balance and count again, since both can be out
// of date once the operator comes back from it.
void FrmZeta::fpBtn1_Click()
{
    if (!m_app.state<EstadoCajon>().ConCajonAuto)
        return;
    // Day, month, full year and time: 5 March 2031 at 14:07:09 gives 05032031_140709. The menu
    // receives it after "CIERRE#", or after a bare "#" for type "4".
    const QString fecha = QDateTime(m_app.clock().today(), m_app.clock().time()).toString(QStringLiteral("ddMMyyyy_HHmmss"));
    if (m_app.state<ParametrosCobro>().CajonTipo != QLatin1String("4")) {
        MshTotalCaja->hide();
        Total->hide();
        AbreMenuCajon(m_app, QStringLiteral("CIERRE#") + fecha);
    } else {
        AbreMenuCajon(m_app, u'#' + fecha);
    }
    // In this order only: Cajas_Click clears the count, and MSHCuadre_Click then sets it from the
    // machine.
    Cajas_Click();
    MSHCuadre_Click();
    Cajas->setEnabled(false);
    // Cajas_Click has shown Total again, so the widgets hidden at load are hidden once more.
    for (QWidget *w : std::initializer_list<QWidget *>{Total, MshTotalCaja, Label4, Label5, CmdCaja})
        w->hide();
}

bool FrmZeta::eventFilter(QObject *objeto, QEvent *evento)
{
    // The release is used up here and goes no further. The focus events below are only watched and
    // still reach the base class.
    if (objeto == Label3 && evento->type() == QEvent::MouseButtonRelease) {
        Frame1->muestra(LineasComisiones(Cuadre.Comisiones), Label3->y());
        return true;
    }
    if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        const bool entra = evento->type() == QEvent::FocusIn;
        if (objeto == Total)
            Label5->setVisible(entra);
        else if (objeto == MshTotalCaja)
            Label4->setVisible(entra);
    }
    return PantallaCierre::eventFilter(objeto, evento);
}

// Loads the balance of the chosen entry. The all-tills entry sums the single tills one by one; a
// single till also gets its next closing number.
void FrmZeta::Cajas_Click()
{
    const int i = Cajas->currentIndex();
    const QString entrada = i >= 0 && i < List1.size() ? List1[i] : QString();
    Total->show();
    CajaElegidaZeta = entrada;
    if (entrada == kTodasCajas) {
        LblNZeta->setText(QStringLiteral("Cierre de todas las cajas"));
        // Choosing all tills switches test mode off; the operator can switch it on again with
        // btntest.
        btntest->setProperty("tag", QString());
        btntest->setForeColor(kFondoCierre);
        // The balance of every till together.
        Cuadre = CuadreCajaZ{};
        // List1 also contains the all-tills entry itself, which has no balance of its own and is
        // skipped.
        for (const QString &caja : List1) {
            if (caja == kTodasCajas)
                continue;
            // The all-tills balance counts no commissions.
            auto r = IntentaPaso(m_app, QStringLiteral("FrmZeta Cajas "), [&] { return CalculaCuadreCaja(m_app, caja, false); });
            if (!r) {
                // A sum without this till is no balance of every till:
                // the tills added so far stay on view, not to be closed.
                MuestraCuadre(true);
                // Has to come after MuestraCuadre, which shows the key as soon as the partial sum
                // holds sales or documents.
                Command1->hide();
                Aviso(m_app, QStringLiteral("Error al calcular el cuadre de la caja ") + caja + QStringLiteral(": ") + r.error());
                return;
            }
            Cuadre.TotalVentasCaja += r.valor().TotalVentasCaja;
            Cuadre.TotalVentasContadoCaja += r.valor().TotalVentasContadoCaja;
            Cuadre.TotalEntradasCaja += r.valor().TotalEntradasCaja;
            Cuadre.TotalSalidasCaja += r.valor().TotalSalidasCaja;
            // One till with documents is enough for the closing of all tills to be offered.
            Cuadre.HayDocumentos = Cuadre.HayDocumentos || r.valor().HayDocumentos;
        }
        MuestraCuadre(true);
        return;
    }
    // Set for a single till only. While all tills are chosen it keeps the last single one, which
    // is why other methods look at CajaElegidaZeta or the caption first.
    CajaZeta = entrada;
    NombreCajaZeta = Cajas->currentText();
    // Number and balance are read in one step, so a failure in either leads to the same message.
    auto r = IntentaPaso(m_app, QStringLiteral("FrmZeta Cajas "), [&] {
        NumeroZeta = SiguienteNumeroZeta(m_app, CajaZeta);
        Cuadre = CalculaCuadreCaja(m_app, CajaZeta, m_app.state<ParametrosCierre>().ComisionesACaja);
    });
    if (!r) {
        Aviso(m_app, QStringLiteral("Error al calcular el cuadre de la caja ") + r.error());
        return;
    }
    TituloZeta = QStringLiteral("Cierre Caja Numero ") + QString::number(NumeroZeta);
    LblNZeta->setText(TituloZeta);
    MuestraCuadre();
}

// Draws Cuadre and starts count, difference and split afresh. `todas` changes the wording of some
// captions; the figures come from Cuadre either way.
void FrmZeta::MuestraCuadre(bool todas)
{
    // Cash sales of 300,00 with entries of 50,00 and exits of 20,00 make 330,00.
    const Centimos teorico = Cuadre.Teorico();
    CeldaNombreCifra(TotalVentas, 0, 1, QStringLiteral("Movimientos de caja"));
    const QStringList etiquetas{QStringLiteral("Total Ventas Contado"),
                                todas ? QStringLiteral("+ Total ventas  ") : QStringLiteral("+ Total ventas"),
                                QStringLiteral("+ Total entradas          "),
                                todas ? QStringLiteral("+ Total salidas           ") : QStringLiteral("+ Total salidas"),
                                QStringLiteral("TOTAL teórico")};
    // The exits are taken from the cash, so their row shows them negative:
    // rows 1, 3 and 4 add up to the theoretical cash. Every sale (row 2) is
    // not part of that sum and is shown apart, greyed.
    const Centimos importes[] = {Cuadre.TotalVentasContadoCaja, Cuadre.TotalVentasCaja, Cuadre.TotalEntradasCaja,
                               -Cuadre.TotalSalidasCaja, teorico};
    // Row 0 is the heading, so entry f of both lists goes to row f + 1.
    for (int f = 0; f < 5; ++f) {
        CeldaNombreCifra(TotalVentas, f + 1, 0, etiquetas[f]);
        CeldaNombreCifra(TotalVentas, f + 1, 1, FormateaCentimos(importes[f]));
    }
    MarcaFilaAparte(TotalVentas, 2);
    // Documents count on their own, so a till whose sales add up to zero can still be closed when
    // it has any.
    Command1->setVisible(Cuadre.TotalVentasCaja > 0 || Cuadre.HayDocumentos);
    Label3->setText(QStringLiteral("Comisiones ") + FormateaCentimos(Cuadre.TotalComisionesCaja));
    Label3->setVisible(Cuadre.TotalComisionesCaja > 0);
    CeldaNombreCifra(Total, 0, 0, todas ? QStringLiteral("Total Retirado") : QStringLiteral("Dinero a retirar"));
    // Until the operator splits it, the whole expected cash is to be withdrawn and nothing stays;
    // DineroRetirar and DineroDejarCaja are set to match below.
    CeldaNombreCifra(Total, 0, 1, FormateaCentimos(teorico));
    CeldaNombreCifra(MshTotalCaja, 0, 0, QStringLiteral("Dinero en caja"));
    CeldaNombreCifra(MshTotalCaja, 0, 1, QStringLiteral("0,00"));
    CeldaNombreCifra(MSHCuadre, 0, 0, todas ? QStringLiteral("Cuadre de Caja") : QStringLiteral("Cuadre de caja"));
    CeldaNombreCifra(MSHCuadre, 0, 1, FormateaCentimos(teorico));
    CeldaNombreCifra(MSHDescuadre, 0, 0, QStringLiteral("Descuadre de Caja"));
    EtiquetaDescuadre();
    PonDescuadre(0);
    DineroRetirar = teorico;
    DineroDejarCaja = 0;
    // A count entered for another till is not this till's count: its Z
    // takes the expected cash until the till is counted.
    DineroContado.clear();
}

// The difference's label in white, on the dark ground of the screen.
void FrmZeta::EtiquetaDescuadre()
{
    // Reads the item without testing it, so the label's text must have been written first, as both
    // callers do.
    MSHDescuadre->item(0, 0)->setForeground(QColor(255, 255, 255));
    MSHDescuadre->item(0, 0)->setBackground(QColor(0x1C, 0x1C, 0x1C));
}

// `diferencia` is the cash held minus the cash expected: 320,00 against 330,00 shows -10,00 in
// red. An exact match counts as positive and is blue.
void FrmZeta::PonDescuadre(Centimos diferencia)
{
    CeldaNombreCifra(MSHDescuadre, 0, 1, FormateaCentimos(diferencia));
    MSHDescuadre->item(0, 1)->setForeground(diferencia >= 0 ? QColor(0, 0, 255) : QColor(255, 0, 0));
}

void FrmZeta::btntest_Click()
{
    // Taken before the property is written, since ModoTest reads that same property.
    const bool activar = !ModoTest();
    btntest->setProperty("tag", activar ? QStringLiteral("TEST") : QString());
    btntest->setForeColor(activar ? QColor(255, 0, 0) : kFondoCierre);
}

// Switches between counting by pieces and typing a total. The choice is stored when the screen is
// left by Command2 or when a closing gets past its checks.
void FrmZeta::OptRecibo_Click()
{
    ModoContarDinero = !ModoContarDinero;
    OptRecibo->setCaption(ModoContarDinero ? QStringLiteral("Contar") : QStringLiteral("Escribir"));
    OptRecibo->setPicture(ModoContarDinero ? ui::FrmDibujosMesas::ImageList128(12) : ui::FrmDibujosMesas::ImageList128(19));
}

// Puts the two dialogs behind one answer. On a cancel it returns false and leaves `importe`
// untouched, so the callers must not use their starting zero then. `cuenta` matters to the count
// by pieces only.
bool FrmZeta::PideImporte(const QString &titulo, Centimos inicial, bool porMonedas, Centimos &importe, TipoCuadre cuenta)
{
    if (porMonedas) {
        const ResultadoCuadre r = FrmCuadreCaja::pide(m_app, this, cuenta, inicial, titulo);
        if (r.Cancelado)
            return false;
        importe = r.Importe;
        return true;
    }
    // The keypad works on text, so the amount goes in formatted and its answer is turned back into
    // cents below.
    const ResultadoCambiaCantidad r =
        FrmCambiaCantidad::pide(m_app, this, titulo, FormateaCentimos(inicial), QStringLiteral("NONEGATIVOS"));
    if (r.Cancelado)
        return false;
    importe = ACentimos(r.Valor);
    return true;
}

// Sets the counted cash, from the cash machine where there is one and otherwise from the operator,
// and shows how far it is from the expected cash.
void FrmZeta::MSHCuadre_Click()
{
    if (!MSHCuadre->item(0, 1))
        return;  // no till to balance
    if (m_app.state<EstadoCajon>().ConCajonAuto) {
        // The machine states what it holds.
        const auto nivel = NivelCajonAutomatico(m_app);
        // Without an answer from the machine the count, the cell and the difference stay as they
        // were.
        if (!nivel)
            return;
        DineroContado = TextoNumeroComa(DeCentimos(*nivel));
        CeldaNombreCifra(MSHCuadre, 0, 1, DineroContado);
        PonDescuadre(m_app.state<EstadoCajon>().ImporteCajon - Cuadre.Teorico());
        return;
    }
    // The flag goes with the opening of the drawer, so it stays set even if the operator then
    // cancels the count.
    CajonAbiertoZeta = true;
    AbreCajonDinero(m_app);
    Centimos contado = 0;
    if (!PideImporte(QStringLiteral("Total Dinero"), ACentimos(MSHCuadre->item(0, 1)->text()), ModoContarDinero, contado))
        return;
    // A text that is not empty is the mark of a count: Command1_Click takes an empty one as "not
    // counted" and uses the expected cash instead.
    DineroContado = FormateaTextoDosDecimales(m_app, FormateaCentimos(contado));
    CeldaNombreCifra(MSHCuadre, 0, 1, DineroContado);
    // A new count undoes an earlier split: everything is to be withdrawn again and nothing stays.
    CeldaNombreCifra(Total, 0, 1, DineroContado);
    CeldaNombreCifra(MshTotalCaja, 0, 1, QStringLiteral("0,00"));
    // With all tills chosen the split members are left alone, because the closing works out each
    // till's withdrawal by itself.
    if (CajaElegidaZeta != kTodasCajas) {
        DineroRetirar = contado;
        DineroDejarCaja = 0;
    }
    PonDescuadre(contado - Cuadre.Teorico());
}

// Asks for the cash that stays and derives the withdrawal; Total_Click does the reverse. Both keep
// the rule that the two amounts add up to the cash in the till: of 320,00 with 100,00 left, 220,00
// is withdrawn.
void FrmZeta::MshTotalCaja_Click()
{
    const auto enCaja = dineroARepartir(m_app, *this);
    if (!enCaja)
        return;
    const Centimos k = *enCaja;
    Label4->show();
    Centimos dejar = 0;
    // This amount is asked for by pieces whatever ModoContarDinero says. A cancel leaves the
    // earlier split in place.
    if (!PideImporte(QStringLiteral("Dinero a dejar en caja"), k, true, dejar, TipoCuadre::DejaCaja))
        return;
    // Equal amounts pass: everything stays in the till and the withdrawal is zero.
    if (k < dejar) {
        Aviso(m_app, QStringLiteral("El dinero a dejar en caja no puede ser mayor que el dinero en caja"));
        return;
    }
    // The typed amount in the form of typed amounts, the rest computed.
    CeldaNombreCifra(MshTotalCaja, 0, 1, FormateaTextoDosDecimales(m_app, FormateaCentimos(dejar)));
    // Read back from the cell, so the member holds exactly the amount on view after formatting.
    DineroDejarCaja = ACentimos(MshTotalCaja->item(0, 1)->text());
    DineroRetirar = k - DineroDejarCaja;
    CeldaNombreCifra(Total, 0, 1, FormateaCentimos(DineroRetirar));
}

// Asks for the withdrawal and derives what stays: of 320,00 with 300,00 withdrawn, 20,00 is left
// for the next day.
void FrmZeta::Total_Click()
{
    const auto enCaja = dineroARepartir(m_app, *this);
    if (!enCaja)
        return;
    const Centimos k = *enCaja;
    Centimos retirar = 0;
    const bool aceptado = PideImporte(QStringLiteral("Total Dinero a retirar"), k, true, retirar, TipoCuadre::Retirado);
    Label5->show();
    if (!aceptado)
        return;
    // Refusing more than the till holds keeps DineroDejarCaja from going negative.
    if (k < retirar) {
        Aviso(m_app, QStringLiteral("El total a retirar no puede ser mayor que el dinero en caja"));
        return;
    }
    CeldaNombreCifra(Total, 0, 1, FormateaTextoDosDecimales(m_app, FormateaCentimos(retirar)));
    DineroRetirar = ACentimos(Total->item(0, 1)->text());
    DineroDejarCaja = k - DineroRetirar;
    CeldaNombreCifra(MshTotalCaja, 0, 1, FormateaCentimos(DineroDejarCaja));
}

// Handles the outcome of one till's closing, and is called once for each outcome when all tills
// close. It returns true for a closing that ran through, a test one included, so the caller has to
// tell tests apart itself.
bool FrmZeta::TrasCierre(const CierreCajaZHecho &hecho)
{
    const DatosCierreZ &datos = hecho.Datos;
    if (!hecho.Hecho) {
        m_app.state<EstadoFrmAperturaSesion>().ESTOYENZETA = false;
        auto &mensaje = m_app.state<EstadoFrmMensaje>();
        // Raised for the messages that follow and lowered after the last of them. A return added
        // in between would leave it raised.
        mensaje.EsImportante = true;
        // A recipe that cannot be walked is mended in the back office and
        // the closing tried again; the database provider's own failure asks
        // for a compaction and a restart, and is remembered for it; any
        // other failure asks for a restart. Each tells the stage the
        // closing stopped at.
        const QString etapa = u'*' + QString::number(hecho.Etapa.Progreso) + u'*';
        const bool proveedor = hecho.NumeroError == kErrorProveedor;
        const QString noRealizado = etapa + QStringLiteral("No se ha realizado el cierre de caja\r");
        // A recipe problem shows either as the flag or as words in the error text. It is tested
        // first, so it wins over the provider's message when both apply.
        if (hecho.Etapa.Escandallos || hecho.Error.contains(QStringLiteral("REVISE LOS ESCANDALLOS"))) {
            Aviso(m_app, noRealizado
                             + QStringLiteral("REVISE LOS ESCANDALLOS\ry vuelva a intentar realizar el cierre\r")
                             + hecho.Error);
        } else if (proveedor) {
            Aviso(m_app, noRealizado
                             + QStringLiteral("Se necesita compactar la base de datos\rEs necesario que reinicie el "
                                              "equipo\r")
                             + hecho.Error);
        } else {
            Aviso(m_app, etapa + QString::number(hecho.NumeroError) + u' ' + hecho.Error
                             + QStringLiteral("\rTransación Cancelada.\rNo se ha Realizado el Cierre de Caja"));
            Aviso(m_app, QStringLiteral("Reinicie el equipo y proceda a cerrar caja\rSi el error persiste, contacte con su "
                                        "distribuidor"));
        }
        mensaje.EsImportante = false;
        // Depends on the error number alone, whichever message was shown above: the provider's
        // failure is remembered, and other failures are reported to the cameras.
        if (proveedor)
            kAjusteUltimaCompactacion.guarda(m_app, QStringLiteral("YA"));
        else
            EnviaErrorZetaCamaras(datos);
        return false;
    }
    // Must be set before the calls below, since the camera events, the report on screen and the
    // mailing read UltimoCierre instead of `hecho`.
    UltimoCierre = hecho.Resultado;
    // The drawer opens for the cash withdrawn, unless it was opened for the
    // count; a test closing opens it too.
    if (!CajonAbiertoZeta) {
        // When all tills close in turn this method runs repeatedly, and the flag keeps the drawer
        // to a single opening.
        CajonAbiertoZeta = true;
        AbreCajonDinero(m_app);
    }
    // The closing's figures reach the CCTV link as its report starts, in a
    // test closing too.
    EnviaEventosZetaCamaras(datos);
    if (datos.Test) {
        Aviso(m_app, QStringLiteral("Cierre en test concluido"));
        MuestraListado(m_app, UltimoCierre.Informe, this);
    } else {
        // The cash left starts the next period: its receipt.
        if (datos.DineroDejarCaja > 0
            && kAjusteReciboCaja.lee(m_app) == QLatin1String("SI"))
            IntentaPaso(m_app, QStringLiteral("ImprimeInicioCaja "),
                        [&] { ImprimeInicioCaja(m_app, datos.DineroDejarCaja, datos.CajaZeta, QString()); });
        MuestraListado(m_app, UltimoCierre.Informe, this);
        EnviaInformesZeta();
        // The cash the machine keeps opens the next closing of this screen.
        if (m_app.state<EstadoCajon>().ConCajonAuto && m_app.state<ParametrosCobro>().CajonTipo.toInt() >= 2) {
            // A type that is not a number converts to 0 and so never gets here.
            DineroDejarCaja = ACentimos(ConsultaNivelesCajon(m_app, ClaveLargaCajon(m_app)));
        }
        Aviso(m_app, QStringLiteral("El cierre nº") + QString::number(UltimoCierre.NumeroZeta)
                         + QStringLiteral("\r¡Se ha realizado correctamente!"));
        // The next lock screen follows a Z closing.
        m_app.state<EstadoFrmAperturaSesion>().ESTOYENZETA = true;
    }
    return true;
}

// Row 2 opens the sales by payment method, row 3 the entries and row 4 the exits. Other rows, and
// entries or exits of zero, open nothing.
void FrmZeta::TotalVentas_Click(int fila)
{
    // The caption itself is the test, so this text must stay letter for letter the one that
    // Cajas_Click sets.
    const bool todas = LblNZeta->text() == QLatin1String("Cierre de todas las cajas");
    const QString caja = todas ? kTodasCajas : CajaZeta;
    const auto importe = [this](int f) {
        return TotalVentas->item(f, 1) ? ACentimos(TotalVentas->item(f, 1)->text()) : Centimos(0);
    };
    // The numbers returned inside only end the step early; afterwards it matters only whether the
    // step failed.
    auto r = IntentaPaso(m_app, QStringLiteral("FrmZeta detalle "), [&] {
        QStringList l;
        int arriba = 2500;
        if (fila == 2) {
            l = LineasVentasFormasPago(m_app, caja, NombreCajaZeta);
        } else if (fila == 3 && importe(3) != 0) {
            l = LineasDetalleMovimientos(m_app, caja, true, true);
            arriba = todas ? 2500 : 3120;
        } else if (fila == 4 && importe(4) != 0) {
            l = LineasDetalleMovimientos(m_app, caja, false, true);
            if (m_app.state<ParametrosCierre>().ComisionesACaja)
                l << LineasComisiones(Cuadre.Comisiones);
            arriba = todas ? 2500 : 3720;
        } else {
            return -1;
        }
        Frame1->muestra(l, ui::twips(arriba));
        return 0;
    });
    if (!r)
        Aviso(m_app, QStringLiteral("Error al leer el detalle de la caja ") + r.error());
}

// Works from UltimoCierre, so it may run only after TrasCierre has set it. Failing to prepare the
// mailing is told, and the pending mail is shown all the same.
void FrmZeta::EnviaInformesZeta()
{
    if (!GeneraCierreCajaCompleto(m_app, UltimoCierre.Figuras))
        Aviso(m_app, QStringLiteral("No se puede enviar a la carpeta email"));
    MuestraCorreosPendientes();
}

// Sends the closing as it stands on the screen: one event with the closing's number and main
// amounts, then one for each line of the balance.
void FrmZeta::EnviaEventosZetaCamaras(const DatosCierreZ &datos)
{
    if (!m_app.state<EstadoCamaras>().ConCamaras || m_app.state<ParametrosCobro>().CamaraSegurTipo == 2)
        return;
    // A missing cell becomes an empty text, so an event keeps its number of fields.
    const auto celda = [](QTableWidget *g, int f, int c) {
        return g->item(f, c) ? g->item(f, c)->text() : QString();
    };
    const QString operador = m_app.state<EstadoVenta>().CodigoOperadorActual;
    const QString descuadre = celda(MSHDescuadre, 0, 1);
    // An event has ten fields: the five given here, then the operator, two zeros, the till and the
    // difference.
    const auto evento = [&](short tipo, const QStringList &cinco) {
        EnviaEventoCamaras(m_app, tipo, cinco + QStringList{operador, QStringLiteral("0"), QStringLiteral("0"),
                                                            datos.CajaZeta, descuadre});
    };
    const QString uno = QStringLiteral("1");
    evento(17, {QStringLiteral("Z ") + QString::number(UltimoCierre.NumeroZeta) + u' ' + datos.NombreCajaZeta,
                celda(MSHCuadre, 0, 1), celda(Total, 0, 1), celda(MshTotalCaja, 0, 1), QStringLiteral("Z")});
    for (int f = 1; f <= 5; ++f) {
        // Rows 2 to 4 have captions that begin with a plus sign, which is cut off: "+ Total
        // entradas" goes out as " Total entradas".
        QString etiqueta = celda(TotalVentas, f, 0);
        if (f >= 2 && f <= 4)
            etiqueta.remove(0, 1);
        evento(22, {uno, uno, uno, uno, etiqueta + QStringLiteral(" : ") + celda(TotalVentas, f, 1)});
    }
    evento(22, {uno, uno, uno, uno, QStringLiteral("Descuadre  : ") + descuadre});
    evento(22, {uno, uno, uno, uno, celda(Total, 0, 0) + QStringLiteral(" : ") + celda(Total, 0, 1)});
    evento(22, {uno, uno, uno, uno, celda(MshTotalCaja, 0, 0) + QStringLiteral(" : ") + celda(MshTotalCaja, 0, 1)});
}

// Reports a failed closing: a notice of the error first, then the balance line by line, so the
// link shows what the operator had in front of them.
void FrmZeta::EnviaErrorZetaCamaras(const DatosCierreZ &datos)
{
    if (!m_app.state<EstadoCamaras>().ConCamaras)
        return;
    const auto celda = [](QTableWidget *g, int f, int c) {
        return g->item(f, c) ? g->item(f, c)->text() : QString();
    };
    const QString uno = QStringLiteral("1"), cero = QStringLiteral("0");
    EnviaEventoCamaras(m_app, 22, {uno, cero, uno, cero, QStringLiteral("*** Error  en Z"), cero, cero, cero, cero,
                                   QStringLiteral("z ")});
    // The balance the operator was looking at, as it stood on the screen.
    const QString operador = m_app.state<EstadoVenta>().CodigoOperadorActual;
    const QString descuadre = celda(MSHDescuadre, 0, 1);
    const auto evento = [&](const QString &texto) {
        EnviaEventoCamaras(m_app, 22, {uno, uno, uno, uno, texto, operador, cero, cero, datos.CajaZeta, descuadre});
    };
    evento(celda(TotalVentas, 1, 0) + QStringLiteral(" : ") + celda(TotalVentas, 1, 1));
    for (int f = 2; f <= 5; ++f)
        evento(celda(TotalVentas, f, 0).mid(1) + QStringLiteral(" : ") + celda(TotalVentas, f, 1));
    evento(QStringLiteral("Descuadre  : ") + descuadre);
    evento(celda(Total, 0, 0) + QStringLiteral(" : ") + celda(Total, 0, 1));
    evento(celda(MshTotalCaja, 0, 0) + QStringLiteral(" : ") + celda(MshTotalCaja, 0, 1));
}

// Runs the whole closing: refusals, pending checks, the session question, the closing itself and
// the cleanup. Until the keys are hidden a refusal leaves the screen untouched; after that each
// way out has to close the screen or show Command2 again.
void FrmZeta::Command1_Click()
{
    const auto &aj = m_app.state<AjustesConexion>();
    if (aj.EsSqlServer && aj.ModoOffline) {
        Aviso(m_app, QStringLiteral("En OFFLINE no se puede realizar cierre de caja"));
        return;
    }
    if (auto abiertos = IntentaPaso(m_app, QStringLiteral("HayAvisosCartaAbiertos "),
                                    [&] { return HayAvisosCartaAbiertos(m_app); });
        abiertos && abiertos.valor()) {
        Aviso(m_app, QStringLiteral("Hay avisos abiertos de las carta virtual. Termine los pedidos para realizar el cierre de caja"));
        return;
    }
    // The cash machine's stacker withdrawals are booked before the checks.
    IntentaPaso(m_app, QStringLiteral("MirarSiHayMovStaker "), [&] { MirarSiHayMovStaker(m_app); });
    // Both keys go away so that the closing can be neither started twice nor left halfway.
    Command1->hide();
    Command2->hide();
    auto comprobado = IntentaPaso(m_app, QStringLiteral("CompruebaPendientesCierre "),
                                  [&] { return CompruebaPendientesCierre(m_app); });
    // A check that fails to run is treated like one that says no: the operator is clocked out,
    // temporary data is cleared and the screen closes. Passing false leaves the order numbers
    // alone.
    if (!comprobado || !comprobado.valor()) {
        FichaSalidaZeta();
        BorraClientesTemporalesZeta();
        LimpiezaZeta(false);
        reject();
        return;
    }
    kAjusteDinero.guarda(m_app, ModoContarDinero ? QStringLiteral("SI") : QStringLiteral("NO"));
    // Read once, so the whole closing keeps one mode.
    const bool test = ModoTest();
    const QDateTime inicio = QDateTime(m_app.clock().today(), m_app.clock().time());
    const QString cajaTerminal = m_app.state<AjustesCaja>().CajaDefecto;
    // The closing closes this terminal's session: a closed one closes
    // nothing, and an open one is closed only when the operator agrees. A
    // test closing leaves the sessions alone.
    FilaEstadoSesion sesion;
    if (!test) {
        auto leida = IntentaPaso(m_app, QStringLiteral("EstadoSesion "), [&] { return LeeEstadoSesion(m_app, cajaTerminal); });
        if (leida)
            sesion = leida.valor();
        if (sesion.Existe && !sesion.Estado) {
            if (CajaElegidaZeta != kTodasCajas)
                EscribeLog(m_app, QStringLiteral("entramos por el famoso else"));
            FichaSalidaZeta();
            BorraClientesTemporalesZeta();
            LimpiezaZeta(true);
            Command2->show();  // nothing to close: the screen can still be left
            return;
        }
        if (!Pregunta(m_app, QStringLiteral("La sesión esta abierta. Para Calcular el cierre del día, tiene que cerrar la "
                                            "sesión ¿Desea Cerrar la Sesión?"))) {
            // Declining leaves before the clock-out and the cleanup, with the till still unclosed.
            reject();
            return;
        }
    }
    bool cerrado = false;
    // The busy pointer and the stage reached while a closing runs; each
    // stage shows the pointer again, as a line of the day log drops it.
    const auto etapaCierre = [this](int valor) {
        // Qt keeps override cursors on a stack, so the busy pointer is set only when none is
        // active; otherwise one restore would not bring the arrow back.
        if (!QGuiApplication::overrideCursor())
            PonPunteroEspera();
        ProgressBar1->show();
        ProgressBar1->setValue(valor);
    };
    if (CajaElegidaZeta == kTodasCajas) {
        // Every till with sales closes in turn; the computer withdraws what
        // each should hold.
        PeticionCierreTodasZ peticion;
        for (qsizetype i = 0; i < List1.size(); ++i) {
            // List1 and the combo share their index, which pairs each till's number with its name.
            if (List1[i] != kTodasCajas)
                peticion.Cajas.append({List1[i], Cajas->itemText(int(i))});
        }
        peticion.Test = test;
        peticion.ModoContarDinero = ModoContarDinero;
        // Without a count the expected cash stands in for it and the difference is zero: 330,00
        // expected and nothing counted gives 330,00 and 0,00.
        peticion.Contado = DineroContado.isEmpty() ? Cuadre.Teorico() : ACentimos(DineroContado);
        peticion.Descuadre = peticion.Contado - Cuadre.Teorico();
        if (!DineroContado.isEmpty())
            peticion.Conteo = m_app.state<EstadoConteoCaja>().ConteoCaja;
        peticion.Inicio = inicio;
        // The label keeps the day on which the screen was loaded. Loaded at 23:50 and closed at
        // 00:10, the closing gets the earlier day here and the later one in Inicio.
        peticion.FechaPantalla = fechaEtiqueta(LblFecha->text());
        peticion.EtapaCierre = etapaCierre;
        // The summary of all tills is made under the busy pointer; each
        // till's outcome is shown with the default arrow back.
        PonPunteroEspera();
        CierraTodasCajasZ(m_app, peticion, [&](const CierreCajaZHecho &hecho) {
            PonPunteroNormal();
            ProgressBar1->hide();
            // TrasCierre stands first on purpose: the other way round, || would skip it for the
            // tills that follow the first successful one. `cerrado` ends up true if at least one
            // till closed.
            cerrado = TrasCierre(hecho) || cerrado;
        });
        PonPunteroNormal();
        ProgressBar1->hide();
        if (test)
            Aviso(m_app, QStringLiteral("Cierre en test concluido"));
    } else {
        DatosCierreZ datos;
        datos.CajaZeta = CajaZeta;
        datos.NombreCajaZeta = NombreCajaZeta;
        // The session's own start is used when it is known and valid; otherwise the present moment
        // takes its place.
        datos.FechaInicioSesion = sesion.Existe && sesion.FechaInicio.isValid() ? sesion.FechaInicio : inicio;
        datos.FechaPantalla = fechaEtiqueta(LblFecha->text());
        // A test closing leaves CajaSesion unset, in line with skipping the session question
        // above.
        if (!test)
            datos.CajaSesion = cajaTerminal;
        datos.DineroRetirar = DineroRetirar;
        datos.DineroDejarCaja = DineroDejarCaja;
        datos.DineroContado = DineroContado.isEmpty() ? Cuadre.Teorico() : ACentimos(DineroContado);
        const ConteoDinero &conteo = m_app.state<EstadoConteoCaja>().ConteoCaja;
        // The breakdown goes along only if there is a count, counting by pieces is still the
        // chosen way and the first line has text. With a typed total only the amount is passed.
        if (!DineroContado.isEmpty() && ModoContarDinero && !conteo[0].Texto.isEmpty())
            datos.DesgloseContado = conteo;
        datos.Test = test;
        datos.ModoContarDinero = ModoContarDinero;
        datos.EtapaCierre = etapaCierre;
        ProgressBar1->show();
        PonPunteroEspera();
        const CierreCajaZHecho hecho = CierraCajaZ(m_app, datos, {}, cajaTerminal);
        // The normal pointer comes back before TrasCierre, which shows messages that the operator
        // has to answer.
        PonPunteroNormal();
        ProgressBar1->hide();
        cerrado = TrasCierre(hecho);
    }
    // The clock-out and the clearing of temporary customers also follow a failed closing; only the
    // exchange of points waits for `cerrado`.
    if (!test) {
        FichaSalidaZeta();
        BorraClientesTemporalesZeta();
        // The weekly exchange of loyalty points, once a closing is stored:
        // a failed one leaves the week as it was.
        if (cerrado)
            IntentaPaso(m_app, QStringLiteral("CompruebaCambioPuntosEuros "), [&] { CompruebaCambioPuntosEuros(m_app); });
    }
    LimpiezaZeta(true);
    // The screen closes after a failed closing too, once TrasCierre has told the operator about
    // it.
    accept();
}

// `diaCerrado` only permits the restart of the order numbers; it still takes place only when no
// sale is left without a closing. The step's result is not looked at, so the setting and the log
// line below are written either way.
void FrmZeta::LimpiezaZeta(bool diaCerrado)
{
    IntentaPaso(m_app, QStringLiteral("FrmZeta limpieza "), [&] {
        // With no open document left, the order numbers start again.
        if (diaCerrado && !HayVentasSinZeta(m_app))
            ReiniciaContadorPedidos(m_app);
        BorraDatosTemporales(m_app);
    });
    // Form_Load reads this back to decide whether to open on the all-tills entry.
    kAjusteCajasZeta.guarda(m_app, CajaElegidaZeta);
    EscribeLog(m_app, QStringLiteral("Zeta Caja: ") + CajaElegidaZeta);
}

void FrmZeta::CmdVentasCajas_Click()
{
    const QString puerto = m_app.state<AjustesImpresoras>().PuertoTicket;
    QString error;
    auto r = IntentaPaso(m_app, QStringLiteral("FrmZeta ventas cajas "), [&] {
        // A ticket port is written to directly and other printers take the second route; both
        // report a failure through `error`.
        return EsPuertoTicket(puerto) ? ImprimeVentasCajasPuerto(m_app, error) : ImprimeVentasCajasImpresora(m_app, error);
    });
    // Two kinds of failure meet here: the step itself broke off and r carries the text, or the
    // printing returned false and `error` has it.
    if (!r || !r.valor())
        Aviso(m_app, QStringLiteral("Error al imprimir las ventas por cajas\r") + (r ? error : r.error()));
}

void FrmZeta::CmdSesiones_Click()
{
    auto r = IntentaPaso(m_app, QStringLiteral("FrmZeta sesiones "), [&] { return CajasConSesionAbierta(m_app); });
    if (!r) {
        Aviso(m_app, QStringLiteral("Error al leer las sesiones de las cajas ") + r.error());
        return;
    }
    // An empty list is a valid answer and not a failure: no till has an open session.
    if (r.valor().isEmpty())
        Aviso(m_app, QStringLiteral("Todas las cajas tienen la sesión cerrada"));
    else
        Aviso(m_app, QStringLiteral("Cajas con la sesión abierta:\r") + r.valor().join(u'\r'));
}

// Computes one till's totals afresh and writes them over the grids, starting count and split again
// as MuestraCuadre does. If the calculation fails, the screen keeps what it showed.
void FrmZeta::CargaTotalesCaja(const QString &caja)
{
    auto r = IntentaPaso(m_app, QStringLiteral("FrmZeta totales caja "), [&] { return CalculaTotalesCajaCierre(m_app, caja); });
    if (!r) {
        Aviso(m_app, QStringLiteral("Error al calcular el cuadre de la caja ") + r.error());
        return;
    }
    const TotalesCajaCierre &t = r.valor();
    const Centimos teorico = t.Teorico();
    Command1->setVisible(t.VentasTotales > 0);
    CeldaNombreCifra(TotalVentas, 3, 0, QStringLiteral("+ Total entradas"));
    CeldaNombreCifra(TotalVentas, 3, 1, FormateaCentimos(t.EntradasCaja));
    // Shown negative, like the exits in MuestraCuadre, because they are taken from the cash.
    CeldaNombreCifra(TotalVentas, 4, 0, QStringLiteral("+ Total Salidas"));
    CeldaNombreCifra(TotalVentas, 4, 1, FormateaCentimos(-t.SalidasCaja));
    CeldaNombreCifra(TotalVentas, 5, 0, QStringLiteral("TOTAL teórico"));
    CeldaNombreCifra(TotalVentas, 5, 1, FormateaCentimos(teorico));
    CeldaNombreCifra(TotalVentas, 0, 1, QStringLiteral("Movimientos de Caja"));
    CeldaNombreCifra(Total, 0, 0, QStringLiteral("Total Retirado"));
    CeldaNombreCifra(Total, 0, 1, FormateaCentimos(teorico));
    CeldaNombreCifra(MSHCuadre, 0, 0, QStringLiteral("Cuadre de Caja"));
    // This zero is not a count: DineroContado is emptied below, and Command1_Click then takes the
    // expected cash of Cuadre.
    CeldaNombreCifra(MSHCuadre, 0, 1, QStringLiteral("0,00"));
    CeldaNombreCifra(MSHDescuadre, 0, 0, QStringLiteral("Descuadre de Caja"));
    EtiquetaDescuadre();
    PonDescuadre(0);
    // The theoretical cash, the withdrawal, the count and the difference
    // stand out in the large figures.
    for (QTableWidgetItem *cifra : {TotalVentas->item(5, 1), Total->item(0, 1), MSHCuadre->item(0, 1),
                                    MSHDescuadre->item(0, 1)}) {
        // Each figure keeps its own grid's font and changes only in size. The items are sure to
        // exist here, because the lines above have just written them.
        QFont grande = cifra->tableWidget()->font();
        grande.setPointSize(20);
        cifra->setFont(grande);
    }
    // The closing takes these figures, not the texts of the grids.
    DineroRetirar = teorico;
    DineroDejarCaja = 0;
    DineroContado.clear();
}

// The result is dropped, so a clock-out that fails does not hold up the rest of the closing.
void FrmZeta::FichaSalidaZeta()
{
    IntentaPaso(m_app, QStringLiteral("FichaSalidaCierreCaja "), [&] { FichaSalidaCierreCaja(m_app); });
}

// Works with today's date from the application's clock; as with the clock-out, a failure does not
// stop the caller.
void FrmZeta::BorraClientesTemporalesZeta()
{
    IntentaPaso(m_app, QStringLiteral("BorraClientesTemporales "),
                [&] { BorraClientesTemporales(m_app, m_app.clock().today()); });
}

// Leaves without closing. The way of counting is still remembered, while the count and the split
// go with the screen.
void FrmZeta::Command2_Click()
{
    kAjusteDinero.guarda(m_app, ModoContarDinero ? QStringLiteral("SI") : QStringLiteral("NO"));
    reject();
}

} // namespace tpv
