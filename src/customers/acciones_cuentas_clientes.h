#pragma once

#include "core/totales_documento.h"

#include <QString>

namespace tpv {

class App;

// What the customers' accounts screens need of the layers above them: the
// automatic cash machine (the collection of delivery notes and the handing
// over of an invoice stored in cash), the card terminal (an invoice stored on
// card), the payment receipt and the printing
// of a stored document. A service (core/servicios.h) registered at start-up.
class AccionesCuentasClientes
{
public:
    virtual ~AccionesCuentasClientes() = default;
    // Takes the amount ("##,##0.00") through the automatic cash machine
    // under the reference; true when the machine took it.
    virtual bool CobraCajon(App &, const QString &importe, const QString &referencia) = 0;
    // Pays back through the machine the amount it took for a collection that
    // could not be stored.
    virtual void DevuelveCajon(App &, Centimos importe) = 0;
    // Hands an invoice stored in cash ("CON") to the machine without waiting
    // (amount "0,00", invoice code); false when the command could not be
    // written. The machine's answer is recorded, and the invoice printed,
    // when its answer folder is looked at.
    virtual bool EnviaCobroCajon(App &, const QString &importe, const QString &documento) = 0;
    // Hands the total of an invoice stored on card ("TAR") to the card
    // terminal (amount "##,##0.00", invoice reference); false when it could
    // not be handed over.
    virtual bool EnviaImportePinpad(App &, const QString &importe, const QString &documento) = 0;
    // The payment receipt: document, amount paid, payment method, name;
    // the drawn page shows `nombrePagina`.
    virtual void ImprimeComprobante(App &, const QString &documento, const QString &importe,
                                    const QString &formaPago, const QString &nombre, const QString &nombrePagina) = 0;
    // Prints a stored document by its stored code ("FA0000000000042") on
    // the invoice printer.
    virtual void ImprimeDocumento(App &, const QString &documento) = 0;
};

} // namespace tpv
