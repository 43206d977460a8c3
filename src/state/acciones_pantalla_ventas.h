#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace tpv {

class App;

// What the procedures that work for the sales screen FrmVentasTactilSuper
// need the screen itself to do. A service (core/servicios.h): the sales
// layer registers it at start-up, and while no sales screen is loaded the
// screen's own steps do nothing.
class AccionesPantallaVentas
{
public:
    virtual ~AccionesPantallaVentas() = default;
    // The sales screen is loaded.
    virtual bool Abierta(App &) = 0;
    // Shows again what EstadoPantallaVentas holds: the tariff label and
    // button, the code, quantity and price boxes, the description label and
    // the code box's selection. Run after those values change and before a
    // modal screen is shown over the sales screen.
    virtual void Refresca(App &) = 0;
    // Puts the keyboard focus on the code box TxtCodigo.
    virtual void PonerFocoCodigo(App &) = 0;
    // Presses family button `indice` again (redraws that family's page).
    virtual void BtFamilia_Click(App &, int indice) = 0;
    // Presses the pre-ticket button CmdF1.
    virtual void CmdF1_Click(App &) = 0;
    // Presses article button `indice` of the page shown.
    virtual void BtArticulo_Click(App &, int indice) = 0;
    // The debt collection screen for one credit document (empty: it asks
    // for the document), for the screens below the payment layer.
    virtual void AbreCobroDebidos(App &, const QString &documento) = 0;
    // Presses the article-search button fpBtn1.
    virtual void fpBtn1_Click(App &) = 0;
    // The order grid: full refill from LineasTicket, the row of the line
    // just appended (LineasTicket's last line) and the row marker.
    virtual void Cargagrid(App &) = 0;
    virtual void CargaLineaEnGrid(App &) = 0;
    virtual void Colocacursor(App &) = 0;
    // The row marker leaves grid row `fila` (column 0 emptied), as a line is
    // added after it.
    virtual void QuitaMarcaLinea(App &, int fila) = 0;
    // The lean refill of the order grid and both total labels, run by the
    // recomputation of time-charged lines (RecalculaMesa).
    virtual void cargagrid2(App &) = 0;
    // ActivaModificacion(on): the pre-ticket key starts (or stops) blinking.
    virtual void ActivaModificacion(App &, bool) = 0;
    // Shows what the opening of a table left in EstadoMesaAbierta::Pantalla
    // (captions, operator photo, covers and card keys, family panel).
    virtual void MuestraMesaAbierta(App &) = 0;
    // Refreshes the parked-orders count Label3 and the orders key.
    virtual void ContarAparcadosPedidos(App &) = 0;
    // Refreshes the parked-tickets count Label4.
    virtual void ContarAparcados(App &) = 0;
    // The table `mesa`, when it is the one open, has changed from elsewhere:
    // the graphic plan comes up on the sales screen a moment later, or a
    // plan already in front is refreshed.
    virtual void RefrescaVistaMesa(App &, const QString &mesa) = 0;
    // Opens the scale's port again (the operator picker does it after a long
    // wait); nothing happens where the till names no scale port.
    virtual void ReabrePuertoBalanza(App &) = 0;
    // The quick article creation screen, opened over `parent`.
    virtual void AbreNuevoArticulo(App &, QWidget *parent) = 0;
    // Books in the hotel database the reversal of the room charge of a
    // delivery note, under the reference its charge was posted with.
    virtual void ExisteAnulacionHotel(App &, const QString &referencia) = 0;
    // A sales document that the cash machine collected after its payment
    // was handed over without waiting: printed as the collected document
    // with the amount handed over and the change (texts).
    virtual void DocumentoCobradoCajon(App &, const QString &documento, const QString &pagado,
                                       const QString &devolucion) = 0;
    // Stops the automatic button test run ("Parar"), as the sale procedures
    // do when they meet an error; nothing without a run.
    virtual void fpBtn4_Click(App &) = 0;
    // Redraws the family panel from its first page with the bar families
    // (true) or the others (false), as the table switch does.
    virtual void RefrescaFamilias(App &, bool barra) = 0;
    // Shows which database the screen works on, once the connection is back
    // (on the main or the offline database).
    virtual void MuestraEstadoLinea(App &) = 0;
    // The sales screen's power-off question, asked when the operator leaves
    // the closed-session screen by its exit key: true when the program is
    // ending, false when the operator stays; nothing without the screen.
    virtual std::optional<bool> PreguntaApagarOSalir(App &) = 0;
    // Asks who works at the till and shows him, the open table untouched
    // (the idle ticks start again); nothing without the screen.
    virtual void SolicitaOperador(App &) = 0;
    // The big total button FpbTotal, while shown, takes again the caption
    // TotalesPantallaVentas::FpbTotal holds; nothing while it is hidden.
    virtual void MuestraCaptionTotal(App &) = 0;
};

// An error of a sale procedure stops the automatic button test run.
inline void ParaPruebaAutomatica(App &app, AccionesPantallaVentas &a) { a.fpBtn4_Click(app); }

} // namespace tpv
