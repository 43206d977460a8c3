#pragma once

#include "ui/declaraciones_pantalla.h"
#include "ui/icono_bandeja.h"

#include <QWidget>
#include <QPoint>
#include <array>
#include <functional>
#include <memory>


namespace tpv {

enum class FinCierre : int;
enum class AtajoOpciones : int;
struct ResultadoOpciones;

class PanelArticulos;
class PanelFamilias;
class FrmModificarLinea;
class FrmPlaning;
struct NombreFotoOperador;
namespace platform { class ClsTimer; }

// The touch sales screen, hub of the till. Its controls are laid out on the
// central frame FrameCentrado at a design size of kAnchoDiseno x kAltoDiseno
// pixels (15 twips each); when the screen is sized, the frame and every
// control on it take their design geometry and letters scaled to the
// screen's width and stretched to its height (ui/escala_diseno.h), so the
// same layout fills 1024x768, 1280x800 and 1920x1080 with ordinary widgets
// that repaint on their own.
//
// Showing it the first time runs Form_Load (the till's working state, first
// table open, VentasMostrada set at its end) and then Form_Activate. Its
// public values for other screens live in EstadoPantallaVentas.
class FrmVentasTactilSuper : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kAnchoDiseno = 1360;
    static constexpr int kAltoDiseno = 765;

    explicit FrmVentasTactilSuper(App &app, QWidget *parent = nullptr);
    ~FrmVentasTactilSuper() override;

    // The load: every step runs even when an earlier one failed (a failed
    // step is written to the day log and skipped). Runs once.
    void Form_Load();
    bool cargada() const { return m_cargada; }
    // Each time the screen becomes the active screen.
    void Form_Activate();
    // Scales FrameCentrado to the screen (see the class comment).
    void Form_Resize();
    // Applies the screen's scale again to controls placed since.
    void aplicaEscala();
    // Where FrameCentrado is drawn, in this screen's coordinates.
    QRect rectanguloDiseno() const;

    // Layout steps of the load.
    void PreparaBotonesFamilias();
    void ColocaBotonesCobro();
    void SustituyeBotonesOcultos();

    // VentasMostrada = true and the log line "Me mostre :)".
    void MarcaPantallaMostrada();
    // The budget timer TmrPresupuesto, 200 ms.
    void ArrancaTimerPresupuesto();
    // Shows again the values of EstadoPantallaVentas in the entry boxes,
    // the description and the tariff controls (AccionesPantallaVentas::Refresca).
    void RefrescaControles();
    // The order grid: headings and widths; fill from LineasTicket (and the
    // total label); select the line LineaActual. `titulosEscritos`: row 0
    // holds its headings already, as the layout writes them.
    void DimensionarGrid(bool titulosEscritos = false);
    // The order grid without lines and the totals at "0,00", as a table
    // closed elsewhere leaves them.
    void VaciaGridMesa();
    void Cargagrid();
    void Colocacursor();
    // ModificadaTrasPreticket and the pre-ticket key's blinking timer Timer3.
    void ActivaModificacion(bool valor);
    // The reservations label Label5 from today's reservations not notified.
    void ActualizaReservas();
    // The parked-tickets count Label4.
    void ActualizaAparcados();

    // Timer ticks (also called by tests). Their database work is skipped
    // while the main connection is being recovered (ConexionActiva false).
    void Timer4_Timer();
    // The reservations: the completion of the outside service's rows
    // (TmrReservas, 50 s, which starts the blink of the clock and Label5
    // when it completes one), the blink (timerreservas, 1 s), and the touch
    // on the clock or Label5, which stops the blink and opens the book.
    void TmrReservas_Timer();
    void timerreservas_Timer();
    void lblclock_Click();
    void Timer5_Timer();
    void TmrTarifa_Timer();

    // Private state the load sets, readable for the screen's other parts.
    // (The row-marker line LineaActual lives in EstadoPantallaVentas.)
    bool EnMesaBarra = false;
    bool AlternaMesaUno = false;

    // --- Controls.
    QWidget *FrameCentrado = nullptr;
    PanelFamilias *panelFamilias = nullptr;
    PanelArticulos *panelArticulos = nullptr;
    QTableWidget *Prueba = nullptr;  // the order grid
    QLineEdit *TxtCodigo = nullptr;
    QLineEdit *txtCantidad = nullptr;
    QLineEdit *txtPrecio = nullptr;
    QLabel *TxtDescripcion = nullptr;
    QLabel *LblTotal = nullptr;
    ui::TouchButton *Label7 = nullptr;  // the scale's weight; pressing it reconnects the scale
    QLabel *Label10 = nullptr;   // second total label
    QLabel *Label2 = nullptr;    // operator name
    QLabel *Label3 = nullptr;    // parked orders
    QLabel *Label4 = nullptr;    // parked tickets
    QLabel *Label5 = nullptr;    // reservations
    QLabel *Label8 = nullptr;    // "OFFLINE", and the mails waiting to be sent
    QLabel *lblclock = nullptr;
    QLabel *LblZona = nullptr;
    QLabel *LblOcupacion = nullptr;
    QLabel *LblTarifa = nullptr;
    ui::TouchButton *LblTiempoMesa = nullptr;
    ui::TouchButton *FpbTarifas = nullptr;
    std::array<ui::TouchButton *, 6> Numeros{};  // 0 and 2 to 5 (1 unused)

    ui::TouchButton *CmdF1 = nullptr;
    ui::TouchButton *CmdF12 = nullptr;
    ui::TouchButton *CmdParcial = nullptr;
    ui::TouchButton *FpContado = nullptr;
    ui::TouchButton *SonicCobroTarjetas = nullptr;
    ui::TouchButton *CmdCaja = nullptr;
    ui::TouchButton *CmdCocina = nullptr;
    ui::TouchButton *CmdGrupos = nullptr;
    ui::TouchButton *Command2 = nullptr;
    ui::TouchButton *Command5 = nullptr;
    ui::TouchButton *Command3 = nullptr;
    ui::TouchButton *FpPedidos = nullptr;
    ui::TouchButton *CmdOpciones = nullptr;
    ui::TouchButton *Command1 = nullptr;
    ui::TouchButton *CmdCierre = nullptr;
    ui::TouchButton *CmdPlaning = nullptr;
    ui::TouchButton *Command7 = nullptr;
    ui::TouchButton *fpBtn1 = nullptr;
    ui::TouchButton *fpBtn2 = nullptr;
    ui::TouchButton *CmdRapidos = nullptr;
    ui::TouchButton *CmdPax = nullptr;
    ui::TouchButton *Command8 = nullptr;
    ui::TouchButton *SonicClickUltra1 = nullptr;
    ui::TouchButton *Command9 = nullptr;
    ui::TouchButton *cmdArriba = nullptr;
    ui::TouchButton *cmdabajo = nullptr;
    ui::TouchButton *FpPedidosMesas = nullptr;
    ui::TouchButton *FpPedidosOnline = nullptr;
    // Shown once online orders were switched off after connection failures;
    // its press asks to switch them on again.
    ui::TouchButton *SonicClickUltra3 = nullptr;
    ui::TouchButton *CmdOperador = nullptr;
    // Drawer control: the state letter (a badge on the drawer key), the
    // key "*** CERRAR CAJÓN ***" laid over the whole sales area while the
    // drawer is open, the key that switches the control off, and the
    // 250 ms monitor.
    QLabel *Label9 = nullptr;
    ui::TouchButton *FpCerrarCajon = nullptr;
    ui::TouchButton *SonicClickUltra2 = nullptr;
    QTimer *TmrEstadoCajon = nullptr;
    ui::TouchButton *CmdClientes = nullptr;
    ui::TouchButton *CmdDocEmitidos = nullptr;

    QTimer *Timer1 = nullptr;          // main timer, 30 s
    QTimer *Timer3 = nullptr;          // pre-ticket key blinking
    QTimer *Timer4 = nullptr;          // reservations, 60 s
    QTimer *TmrReservas = nullptr;     // outside reservations completed, 50 s
    QTimer *timerreservas = nullptr;   // their blink, 1 s
    QTimer *Timer5 = nullptr;          // notices, 5 s (10 s in orders mode)
    QTimer *TmrTarifa = nullptr;       // tariff of the hour, 60 s
    QTimer *TmrPresupuesto = nullptr;  // automatic budgets
    QTimer *TimerMensajeCocina = nullptr;  // the kitchen send's notice, one-shot
    QTimer *TmrCamara = nullptr;       // clears the CCTV overlay after a sale (borrado_camaras.h)

    // --- Order grid, time-charged lines and the elapsed-time key
    // (frm_ventas_tactil_super_grid.cpp).
    // The lean refill run by RecalculaMesa; the row of the line just added
    // to LineasTicket; the scroll keys; the enlarge key; grid focus.
    void cargagrid2();
    void CargaLineaEnGrid();
    // Column 0 of grid row `fila` emptied: the marker of the former last line.
    void QuitaMarcaLinea(int fila);
    void cmdarriba_click();
    void cmdabajo_click();
    void Command9_Click();
    void Prueba_GotFocus();
    // The 30-second clock: the web-notice poll (CuentaTickAvisosWeb), elapsed
    // time of the table, timed tables, time-charged lines. LblTiempoMesa's
    // press runs it at once.
    void Timer1_Timer();
    // Timer1 armed again at 30 s, then the covers counted (also in a shop).
    void ArrancaTimer1();
    // Label8 from the connection mode and the mail queue.
    void MuestraEstadoLinea();
    void LblTiempoMesa_Click();
    // Connects the grid's keys, focus and the clock (from instalaAcciones).
    void conectaGrid();
    ui::TouchButton *CmdDescripcion = nullptr;  // over the description heading

    // --- Table state, quantity and price entry (frm_ventas_tactil_super_mesa.cpp).
    // Creates the table labels and timers, connects the quantity keys, the
    // entry boxes and the labels (from instalaAcciones).
    void conectaMesa();
    void Numeros_Click(int indice);
    void LblUltimaVenta_Click();
    // Enter (13) in the boxes; other keys go in as typed.
    void txtCantidad_KeyPress(int &tecla);
    void txtPrecio_KeyPress(int &tecla);
    void txtCantidad_GotFocus();
    void txtCantidad_LostFocus();
    void txtPrecio_GotFocus();
    void txtPrecio_LostFocus();
    void lblMesaActual_Click();
    void LblZona_Click();
    // The occupancy label LblOcupacion (open tables).
    void CuentaComensales();
    // Shows what AbrirMesa left in EstadoMesaAbierta::Pantalla.
    void MuestraMesaAbierta();
    // Presses the table-plan key 200 ms later (Timer7).
    void arrancaplaningrafico();
    void TmrBotonTarjeta_Timer();
    void Timer7_Timer();
    void Timer3_Timer();
    QLabel *lblMesaActual = nullptr;
    QLabel *LblUltimaVenta = nullptr;
    QLabel *LblCamareroApertura = nullptr;
    QLabel *LblCamarero = nullptr;
    QTimer *TmrBotonTarjeta = nullptr;
    QTimer *Timer7 = nullptr;

    // --- Line editor launch (frm_ventas_tactil_super_linea.cpp).
    // A press on an order-grid row and the modify-line key: open
    // FrmModificarLinea on the pressed / current line, then reload the table.
    void Prueba_Click();
    void Command7_Click();
    // Connects the grid's press and Command7 (from instalaAcciones).
    void conectaLinea();
    // The common steps of both: line r of LineasTicket (its grid row r)
    // to the dialog, the dialog shown, the table reloaded.
    void editaLinea(int r, bool desdeTecla);
    // Loaded at its first use and kept between showings.
    FrmModificarLinea *frmModificarLinea = nullptr;

    // --- The command keys (frm_ventas_tactil_super_teclas.cpp).
    // Enter in the code box and the OK key fpBtn2: the code box's code is
    // looked up and added to the open table (TxtCodigo_KeyPress); in shop
    // mode the OK key asks the PLU instead (TxtCodigo_Click).
    void TxtCodigo_Intro();
    void fpBtn2_Click();
    // The table-plan key (frm_ventas_tactil_super_planing.cpp): the table
    // left safe (closed when empty), an optional privileged password, the
    // chooser, then cambiomesa to the chosen table; in shop and hospital
    // modes with one table, the toggle between tables "1" and "0".
    void CmdPlaning_Click();
    void Command2_Click();  // table transfer
    // The transfer's answer to "¿Desea cambiar PVP?", kept until the next
    // transfer asks again.
    bool CambiaPvpTraspaso = false;
    // Copies every line of the current table into `destino`, repriced for
    // its place when CambiaPvpTraspaso is on (CopiaLineasMesaConPrecio,
    // `origen` naming the place the prices are compared with); the current
    // table keeps its lines.
    void TraspasoLineasMesaImpresa(const QString &destino, const QString &origen);
    // The covers key: the covers of the current table asked and stored.
    void CmdPax_Click();
    // The search key fpBtn1 and F2 (frm_ventas_tactil_super_busqueda.cpp):
    // the article search FrmBuscar, then the code it leaves is looked up.
    void fpBtn1_Click();
    // The screen's key-down: F2 (113) searches; with Dallas keys the keys
    // are collected and Enter after the hidden sequence presses CmdOperador.
    void Form_KeyDown(int &tecla);
    // Connects the table-plan, covers and search keys, the screen's keys and
    // the code box's "X" (from conectaTeclas).
    void conectaCodigos();
    // Installs the screen's key-down (Form_KeyDown) and the code box's "X".
    void conectaTeclado();
    // The exit key: the exit dialog FrmSalir (which judges SALIR_WIN2), then
    // the shutdown screen or the end of the program.
    void Command1_Click();
    // The ways out. SalirAplicacion: the exit dialog, then the power-off
    // steps (PasosApagado: the shutdown screen FrmApagar with its backup) or
    // the program ended, the camera link told and closed first.
    // ApagaFinDeDia: the power-off steps without dialog or credential, at
    // the end-of-day window of Timer1. ApagandoCerrandoTodo: the camera
    // link told and closed before a restart.
    void SalirAplicacion();
    // The program ended once leaving to Windows was granted: the camera
    // link told and closed, the farewell on the display, "Descargamos".
    void SalidaConcedida();
    void PasosApagado();
    void ApagaFinDeDia();
    void ApagandoCerrandoTodo();
    // The notification-area icon: its record, filled and registered by the
    // load with the hidden box picGancho as the window of its mouse
    // messages; Bandeja is the icon on the desktop (null once removed, never
    // shown where the desktop has no notification area).
    ui::RegistroIconoBandeja IconoBandeja;
    ui::EstadoMensajeBandeja MensajeBandeja;
    QWidget *picGancho = nullptr;
    QSystemTrayIcon *Bandeja = nullptr;
    void PonIconoBandeja();
    void QuitaIconoBandeja();
    // A mouse message of the icon: while the screen is hidden the hide
    // watch's marker goes (its next tick brings the screen back); a double
    // click also gives the focus to the active screen.
    void picGancho_MouseMove(int mensaje);
    // The power-off question of the closed session ("¿Desea Apagar el
    // equipo?"). Yes: the power-off steps (PasosApagado). No: the program
    // left to the desktop (SalirAlEscritorioSesionCerrada). True when the
    // program ends; false when the operator stays on the closed session
    // (also after a power-off cancelled or refused).
    bool PreguntaApagarOSalir();
    // The operator is asked for again, the open table left as it stands
    // (after a sale on a till whose screen saver acts within half a minute,
    // and when a closed session opens again).
    void SolicitaOperador();
    // The operator alone changed, the open table untouched; a failure logs
    // "Solo Operador" and keeps the previous operator.
    void CambiaSoloOperador();
    // The "no" to the power-off from the closed session: the program is left
    // to the desktop once a credential holding SALIR_WIN2 is given; true
    // when it was.
    bool SalirAlEscritorioSesionCerrada();
    // The closing key: the automatic kitchen send, then (not at the orders
    // table) the closing menu and the lock of a session a Z closing closed.
    void CmdCierre_Click();
    // The options key; the customers and issued-documents keys open the
    // options screen straight into their button.
    void CmdOpciones_Click();
    void CmdOpciones_Click(AtajoOpciones atajo);
    // The budgets handed back by the options screen closed one by one as
    // delivery notes on the open table, on the day asked once.
    void AlbaranesPresupuestos(const QList<qint64> &presupuestos);
    // The automatic budget station: the budget search is its working
    // screen, opened again after each delivery note while the station is on.
    void TmrPresupuesto_Timer();
    // The lines picked of a budget (LineasPresupuestoElegido) onto the
    // budget's own table, which the screen opens; refusals are told.
    void TraePresupuestoElegido(const ResultadoOpciones &r);
    // The tariff timer's WiFi code pool: topped up (RellenaPinCodes) on the
    // tick after PINCODE_ACTUALIZA ticks, on every tick when it is 0.
    void RellenaPoolPinCodes();
    // The notice "Opción no disponible" of a key whose work is not built.
    void noDisponible();
    // The repeat key: the sale's last document printed again, or the last
    // of the kind the operator picks.
    void RepiteUltimoDocumento();
    void RepiteDocumentoPermitido();
    // Connects every command key and the clock (from instalaAcciones).
    void conectaTeclas();
    // Shows the clock's time in lblclock; TmrReloj runs it every second.
    void muestraReloj();
    QTimer *TmrReloj = nullptr;

    // --- Parked orders (frm_ventas_tactil_super_pedidos.cpp).
    // The orders key: its caption red once online orders or table requests
    // came (AvisoPedidosOnline), black before; a synchronisation, and the
    // waiting online orders' inbox first when its notice key shows; then,
    // with parked orders and off the orders table, the parked-orders
    // screen; the order chosen is brought back onto the orders table, or
    // printed there and left parked (the screen then opens again). The
    // table and the count are refreshed afterwards.
    void command3_click();
    // Set by a synchronisation that met an online-order line no till had
    // taken yet and by a poll that found table requests; nothing clears it
    // while the screen lives.
    bool AvisoPedidosOnline = false;
    // The customer-orders key: a customer order on the orders table.
    void FpPedidos_Click();
    // The parked-orders count Label3 (hidden with no parked order); the
    // orders key is enabled only while there is one.
    void ContarAparcadosPedidos();
    // Brings parked order `numero` back onto the orders table and shows it;
    // without `quitar` it stays parked as well. A failure is written to the
    // day log and leaves the order parked.
    void AparcaDesaparcapedido(const QString &numero, bool quitar);
    // Connects the orders key (from conectaTeclas).
    void conectaPedidos();
    // Charges the parked orders of the list (numbers joined by ","), each
    // brought onto the orders table and closed with `forma`, which an order
    // already settled elsewhere (delivery note, or an online order paid on
    // its market) turns into "PON" for it and the orders after it. Asks
    // once whether the documents are printed.
    void FacturaLosSiguientesTickets(const QString &lista, QString &forma);
    void DevuelveUnAparcado(const QString &numero, QString &forma);
    // The parked-tickets window and the ticket chosen brought back.
    void devuelveAparcado();
    // The table reloaded from the store after the park key's work.
    void recargaTrasParking();

    // --- Parked tickets (frm_ventas_tactil_super_aparcados.cpp).
    // The park key: on the orders table in orders mode the kitchen send;
    // otherwise a table with lines is parked as a new ticket (from the
    // counter table, or any table in shop mode or with PARKING_D_MESAS)
    // and, when other tickets were parked, the parked-tickets window opens
    // at once; an empty table opens the window, or says that nothing is
    // parked. The ticket chosen comes back onto the open table.
    void Command5_Click();
    // Parks every line of the open table as a ticket whose responsible
    // operator is the table's, leaving the table closed under the operator
    // now logged in; the counter is refreshed. True when something was
    // parked; a failure is shown and the table reloaded.
    bool AparcarTicket();
    // Parks the open table's lines (AparcarTicket) and opens the same table
    // again, empty, without asking who is at the till. True when something
    // was parked.
    bool AparcaYAbreMesa();
    // Brings back the lowest-numbered parked ticket holding a line of
    // `operador` onto the open table; without one the table becomes the
    // operator's. The table is reloaded and the counter refreshed.
    void RecuperaAparcadoOperador(const QString &operador);
    // After the operator key: on the counter table working as bar, with
    // PARKING_AUTO, when the operator changed from `anterior`, the ticket
    // on it is parked and the new operator's own ticket comes back.
    void ParkingPorOperador(const QString &anterior);
    // True when a change of operator from `anterior` parks the bar ticket
    // per operator (the counter table as a bar, PARKING_AUTO on).
    bool AparcaPorOperador(const QString &anterior) const;
    // The operator key's change (BotonOperador): the prompt, then the table
    // opened again for the operator chosen.
    void CambiaOperadorMesa();
    // The operator key CmdOperador with `operador`'s photo, or the default
    // operator picture when he has none or its file is missing.
    void MuestraFotoOperador(const NombreFotoOperador &operador);
    void Label7_Click();

    // --- Online orders (frm_ventas_tactil_super_online.cpp).
    // One synchronisation (also on every tick of Timer1): with orders mode
    // and a connector folder, the orders the platform accepted are taken in
    // and the others, with the pending cancellations, announced on the
    // blinking key FpPedidosOnline, with the notice sound. Failures are
    // logged only.
    void ActualizaPedidosSincro();
    // Timer1's online work (a step of its tick): the synchronisation and the
    // web-menu requests, also under another screen (the payment screen), free of any
    // transaction that screen's flow holds on the main session.
    void TicPedidosOnline();
    // Adds a "#"-list to the notice key's ids and shows it blinking.
    void AgregaAvisoPedidoOnline(const QString &texto);
    // The notice key: the inbox, then what was accepted or cancelled there
    // carried out and the orders key pressed.
    void FpPedidosOnline_Click();
    void SonicClickUltra3_Click();
    // The web-menu table notices: the blinking key FpPedidosMesas shown
    // while a table has notices (server database only), and its press:
    // the notices screen, then the table chosen there opened.
    void ActualizaPedidosCartaMesas();
    void FpPedidosMesas_Click();
    // The notices screen of that press; true when a table chosen there was
    // opened.
    bool AbreAvisosMesas();
    // The mobile-payment notice: shown (blinking) while ALGO_ZAPPER is "SI";
    // its press shows the QR-payment notices and hides it again.
    void MuestraAvisoZapper();
    // The blink of the visible notice keys: each switches to its other look.
    void Timer6_Timer();
    void SonicClickUltra1_Click();
    void conectaPedidosOnline();

    // --- The pay keys (frm_ventas_tactil_super_cobro.cpp).
    // CmdF12: the payment screen, then the sale stored; FpContado: the sale
    // stored as cash in one touch. Then the screen moves to the next table.
    void CmdF12_Click();
    void FpContado_Click();
    // The card key: the table paid by card without the payment screen.
    void SonicCobroTarjetas_Click();
    void CmdParcial_Click();   // partial payment of picked lines; the table stays open
    // The total button over the sales area after a payment, and its
    // 15-second timer Timer2: both hide it and clear the customer display.
    void FpbTotal_Click();
    void Timer2_Timer();
    void MuestraFpbTotal(bool mostrar);
    // Connects the pay keys, the total button and its timer (from instalaAcciones).
    void conectaCobro();
    ui::TouchButton *FpbTotal = nullptr;
    QTimer *Timer2 = nullptr;

    // --- Screen saver (frm_ventas_tactil_super_salvapantallas.cpp).
    // After Salvapantallas seconds with the pointer still on this screen
    // (or on the graphic table plan over it) the operator is asked for
    // again; the quantity box goes back to "1" after a minute. The
    // one-second tick also counts TicksInactividad. The screen's main keys,
    // the panels' buttons and a press on the order grid restart the count.
    void ReiniciaSalvapantallas();
    void tmrSalvapantallas_Timer();
    void conectaSalvapantallas();
    QTimer *tmrSalvapantallas = nullptr;
    int SegundosInactivo = 0;
    QPoint PosicionReposo;
    QPoint PosicionActual;
    QPoint PosicionComprobacion;
    // Where the pointer is, in screen coordinates (QCursor::pos unless a
    // test puts its own).
    std::function<QPoint()> PosicionPuntero;

    // --- The tariff timer's own steps (same file). The sales screen or an
    // operator screen is the screen in use.
    bool PantallaVentasUOperador() const;
    // With NUEVOSDATOS "SI", the eleventh tick asks (answering yes by itself
    // after 10 seconds) whether the till may restart; yes writes
    // "TURBOAUTO", closes everything, starts the restart launcher
    // "sleeplanzadera.bat" when it and "Sleep.exe" are in the program folder,
    // and ends the program (true); no asks again eleven ticks later.
    bool PreguntaNuevosDatos();
    // Once a day this computer is entered again in the network terminals
    // table (not on the offline database).
    void RegistroDiarioEquipo();

    // --- Automatic button test run (same file), on a till started with
    // "test.dat" in its program folder: the frame "Test" with "Arranca"
    // (fpBtn3: a run at 1 s, counters from 0) and "Parar" (fpBtn4). Each
    // tick of UnTimer presses the next key of the cycle (table plan,
    // operator, nine family and article presses, quick cash) or answers
    // the picker in front; the cash movements or the exit dialog in front
    // and 300 ticks stop the run. Errors of a step are logged.
    void ArrancaPruebaAutomatica();
    void fpBtn3_Click();
    void fpBtn4_Click();
    void UnTimer_Timer();
    QWidget *FrameTest = nullptr;
    ui::TouchButton *fpBtn3 = nullptr;
    ui::TouchButton *fpBtn4 = nullptr;
    platform::ClsTimer *UnTimer = nullptr;
    short PasoPrueba = 0;
    short TicksPrueba = 0;
    // A uniform number in [0, 1) for the family pressed (tests put their own).
    std::function<double()> AzarPrueba;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Closed from outside (a window manager's close key) it asks as "Salir"
    // does; only a way out granted, or the program's own end, closes it.
    void closeEvent(QCloseEvent *event) override;

private:
    // Makes this the screen the sales services work for, and leaves it.
    void instalaAcciones();
    void instalaReservas();
    void quitaAcciones();
    void creaControles();
    void creaBarraComandos();
    // The parts of Form_Load, in order.
    void cargaPanelesYAjustes();
    void aplicaModoTienda();
    void reiniciaEstadoVenta();
    void arrancaLectoresYSesion();
    void primeraMesaYMonitores();
    // The order grid's heading bar (keeps its measured size, see the grid's file).
    void ponCabeceraGrid();
    // The order grid (see the grid's file).
    static QTableWidget *nuevoGrid(QWidget *padre);
    ui::TouchButton *boton(const QString &nombre, int x, int y, int w, int h);
    QLabel *etiqueta(const QString &nombre, int x, int y, int w, int h, int puntos = 12);
    // Runs one step of the load; a failure is logged with the step's name.
    template<class Paso>
    void paso(const char *lugar, Paso &&p);
    void pasoConBarra();      // the button-bar rules of the middle of the load
    void botonesPedidosYModos();
    void comprobacionFecha();
    void operadorCarga();
    void comprobacionHotel();
    void primeraMesa();
    void abreMesa(const QString &mesa, bool sinPedirOperador);
    // What the screen does once a pay key has ended.
    void trasCobro(FinCierre fin, bool aMesaDefecto = false);  // `aMesaDefecto`: whatever the mode
    void rotulaOperadorTrasCobro();
    void textosYDibujos();
    // The table chooser the settings ask for (by number, graphic or list).
    std::unique_ptr<FrmPlaning> creaSelectorMesa();

    App &m_app;
    // The pre-ticket key's blink: its phase, and the key's resting x from
    // its first blink on.
    bool m_faseParpadeo = false;
    bool m_conXParpadeo = false;
    int m_xParpadeo = 0;
    // The scale last applied to FrameCentrado (0: none yet).
    double m_escalaX = 0.0;
    double m_escalaY = 0.0;
    bool m_cargada = false;
    bool m_salidaConcedida = false;  // the exit dialog granted leaving the program
    bool m_sincronizando = false;  // an online-order synchronisation is running
    bool m_cargando = false;
};

// The sales screen loaded, if any, that the sales layer's services
// (AccionesPantallaVentas, BotonOperador) work for.
struct PantallaVentasCargada {
    FrmVentasTactilSuper *Pantalla = nullptr;
};

// Registers the sales layer's services (core/servicios.h).
void RegistraServiciosVentas(App &app);

} // namespace tpv
