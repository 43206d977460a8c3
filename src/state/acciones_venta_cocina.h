#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace tpv {

class App;

// One item taken off an open table: its Anulaciones row, its line and,
// with daily stock control, its stock.
struct RetiradaLinea {
    QString descripcion;
    QString lugar;
    bool impreso = false;
    bool enviado = false;
    QString pvp;
    QString familia;
    QString nlinea;          // line to delete; empty: record only
    bool debeExistir = true; // the line must still be there (else another till took it)
    QString codigo;          // article of the stock give-back; empty: none
    double cantidad = 0;     // quantity given back
};

enum class ResultadoRetirada {
    Hecha,      // committed
    YaBorrada,  // the line was gone: "Este producto ya ha sido borrado por otro usuario" shown
    Fallo,      // rolled back; the reason shown
};

// What the kitchen's dispatch and cancellations ask of the sale they work
// for. The sales layer installs its own procedures when the program loads;
// without it (a program or test that does not link the sales layer) a
// removal does nothing and answers Fallo, and the rest do nothing.
struct AccionesVentaCocina {
    // Removes items of an open table in one transaction (RetiraLineas).
    std::function<ResultadoRetirada(App &, const QString &mesa, const QList<RetiradaLinea> &items)> RetiraLineas =
        [](App &, const QString &, const QList<RetiradaLinea> &) { return ResultadoRetirada::Fallo; };
    // The open table's bill, without sending anything to the kitchen, on
    // `impresora` when one is named (ImprimirPreticket).
    std::function<void(App &, const QString &impresora)> ImprimePreticket = [](App &, const QString &) {};
    // Leaves the open table for `mesa` (cambiomesa).
    std::function<void(App &, const QString &mesa)> CambiaMesa = [](App &, const QString &) {};
    // Puts the keyboard focus on the code box (PonerFocoCodigo).
    std::function<void(App &)> PonerFocoCodigo = [](App &) {};
};

// The procedures installed; the safe defaults until the sales layer loads.
inline AccionesVentaCocina &AccionesDeVentaCocina()
{
    static AccionesVentaCocina acciones;
    return acciones;
}

} // namespace tpv
