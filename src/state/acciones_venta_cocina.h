#pragma once

#include <QList>
#include <QString>

namespace tpv {

class App;

// One item taken off an open table: its Anulaciones row, its line and,
// with daily stock control, its stock.
struct RetiradaLinea {
    QString descripcion;
    QString lugar;
    bool impreso = false;
    bool enviado = false;
    // Printed when the removal was decided, though recorded as not printed
    // (a set menu): another till printing it meanwhile does not stop it.
    bool impresoVisto = false;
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
// for. A service (core/servicios.h) the sales layer registers at start-up.
class AccionesVentaCocina
{
public:
    virtual ~AccionesVentaCocina() = default;
    // Removes items of an open table in one transaction (RetiraLineas).
    virtual ResultadoRetirada RetiraLineas(App &, const QString &mesa, const QList<RetiradaLinea> &items) = 0;
    // The open table's bill, without sending anything to the kitchen, on
    // `impresora` when one is named (ImprimirPreticket).
    virtual void ImprimePreticket(App &, const QString &impresora) = 0;
    // Leaves the open table for `mesa` (cambiomesa).
    virtual void CambiaMesa(App &, const QString &mesa) = 0;
    // Closes `mesa`, a table without lines the kitchen key was pressed on,
    // and leaves it for the default table: the tariff timer runs again and
    // the screen's clock ticks once for the table taken.
    virtual void CierraMesaVacia(App &, const QString &mesa) = 0;
    // Puts the keyboard focus on the code box (PonerFocoCodigo).
    virtual void PonerFocoCodigo(App &) = 0;
    // The table-plan key of the sales screen (CmdPlaning_Click).
    virtual void AbrePlanoMesas(App &) = 0;
};

} // namespace tpv
