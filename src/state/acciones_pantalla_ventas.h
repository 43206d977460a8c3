#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace tpv {

class App;

// What the procedures that work for the sales screen FrmVentasTactilSuper
// need the screen itself to do. The screen installs these when it loads;
// before that (and in tests that leave them empty) they do nothing.
// Reached through app.state<AccionesPantallaVentas>().
struct AccionesPantallaVentas {
    // Shows again what EstadoPantallaVentas holds: the tariff label and
    // button, the code, quantity and price boxes, the description label and
    // the code box's selection. Run after those values change and before a
    // modal screen is shown over the sales screen.
    std::function<void(App &)> Refresca;
    // Puts the keyboard focus on the code box TxtCodigo.
    std::function<void(App &)> PonerFocoCodigo;
    // Presses family button `indice` again (redraws that family's page).
    std::function<void(App &, int indice)> BtFamilia_Click;
    // Presses the pre-ticket button CmdF1.
    std::function<void(App &)> CmdF1_Click;
    // Presses article button `indice` of the page shown.
    std::function<void(App &, int indice)> BtArticulo_Click;
    // The debt collection screen for one credit document (empty: it asks
    // for the document), for the screens below the payment layer.
    std::function<void(App &, const QString &documento)> AbreCobroDebidos;
    // Presses the article-search button fpBtn1.
    std::function<void(App &)> fpBtn1_Click;
    // The order grid: full refill from LineasTicket, the row of the line
    // just appended (LineasTicket's last line) and the row marker.
    std::function<void(App &)> Cargagrid;
    std::function<void(App &)> CargaLineaEnGrid;
    std::function<void(App &)> Colocacursor;
    // The lean refill of the order grid and both total labels, run by the
    // recomputation of time-charged lines (RecalculaMesa).
    std::function<void(App &)> cargagrid2;
    // ActivaModificacion(on): the pre-ticket key starts (or stops) blinking.
    std::function<void(App &, bool)> ActivaModificacion;
    // Shows what the opening of a table left in EstadoMesaAbierta::Pantalla
    // (captions, operator photo, covers and card keys, family panel).
    std::function<void(App &)> MuestraMesaAbierta;
    // Refreshes the parked-orders count Label3 and the orders key.
    std::function<void(App &)> ContarAparcadosPedidos;
    // Refreshes the parked-tickets count Label4.
    std::function<void(App &)> ContarAparcados;
    // The quick article creation screen, opened over `parent`.
    std::function<void(App &, QWidget *parent)> AbreNuevoArticulo;
    // Books in the hotel database the reversal of the room charge of a
    // delivery note, under the reference its charge was posted with.
    std::function<void(App &, const QString &referencia)> ExisteAnulacionHotel;
    // A sales document that the cash machine collected after its payment
    // was handed over without waiting: printed as the collected document
    // with the amount handed over and the change (texts).
    std::function<void(App &, const QString &documento, const QString &pagado, const QString &devolucion)>
        DocumentoCobradoCajon;
    // Stops the automatic button test run ("Parar"), as the sale procedures
    // do when they meet an error; nothing without a run.
    std::function<void(App &)> fpBtn4_Click;
};

// An error of a sale procedure stops the automatic button test run.
inline void ParaPruebaAutomatica(App &app, const AccionesPantallaVentas &a)
{
    if (a.fpBtn4_Click)
        a.fpBtn4_Click(app);
}

} // namespace tpv
