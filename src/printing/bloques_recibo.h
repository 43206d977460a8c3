#pragma once

namespace tpv {

// The blocks a printed receipt is made of, in print order. Each route
// renders every block in its own form (text for a port, a raw spooler job,
// the elements of a print-job file, the fields of a drawn page layout);
// ImprimeBloquesRecibo runs them in this one order, so the routes print the
// same receipt and a new document is one more set of blocks. A block with
// nothing to print on a route is empty.
class BloquesRecibo
{
public:
    virtual ~BloquesRecibo() = default;

    virtual void cabecera() = 0;   // drawer, logo, header texts, order heading
    virtual void cliente() = 0;    // the customer's name, address, points and notes
    virtual void titulo() = 0;     // number or title and date, table and waiter, annulment, vouchers
    virtual void lineas() = 0;     // column heading, the lines, print groups
    virtual void totales() = 0;    // totals and VAT breakdown (with the payment methods where they go first)
    virtual void pagos() = 0;      // amount paid and change, points, prepaid balance, signature
    virtual void pie() = 0;        // footer texts, entry tickets, barcodes, texts of the place and customer
    virtual void qr() = 0;         // the receipt QR or certified identifier, the feed and the cut
};

inline void ImprimeBloquesRecibo(BloquesRecibo &r)
{
    r.cabecera();
    r.cliente();
    r.titulo();
    r.lineas();
    r.totales();
    r.pagos();
    r.pie();
    r.qr();
}

} // namespace tpv
