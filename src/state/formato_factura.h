#pragma once

#include <QList>
#include <QString>

namespace tpv {

// One field of a print layout: what it prints (TipoDato, an upper-case
// keyword compared exactly), where (Fila, Columna: cm from the top left
// corner of the page) and how. Tamano is the font size in points, or the
// height in cm of a box or picture; Alto the width in characters of a
// right-aligned number, the most characters of a text, the width in cm of a
// box or picture, or the end column of a line (0 = none). Color is a 24-bit
// RGB value (red in the low byte) written as a decimal number.
struct CampoFormato {
    QString TipoDato;
    QString Texto;
    double Columna = 0;
    double Fila = 0;
    QString Fuente{};
    double Tamano = 0;
    bool Negrita = false;
    bool EsNumero = false;
    double Alto = 0;
    QString Color = QStringLiteral("0");
    bool FormatoDecimal = false;
};

// A section of a layout: its fields in the order the block printers draw
// them (by Fila, then Columna).
using DisenoFormato = QList<CampoFormato>;

// One loaded layout: its three sections and the measures of its dimension
// row (cm).
struct FormatoDocumento {
    DisenoFormato Cabecera;
    DisenoFormato Documento;  // the body: one row per document line
    DisenoFormato Pie;        // the totals
    double AltoCabecera = 0;
    double AltoCuerpo = 0;
    double AltoPie = 0;
    double AnchoPapel = 0;
    bool CargaCentral = false;
};

// The print layouts loaded at start-up (CargaFormatoFactura, from
// DimensionFactura and FacturaCabecera/Cuerpo/Pie) and kept for the run.
// Reached through app.state<FormatoFactura>().
struct FormatoFactura {
    FormatoDocumento Factura;  // invoice format (FACTURASNUMERO)
    FormatoDocumento Email;    // the PDF invoice sent by e-mail
    FormatoDocumento Ticket;   // ticket size, for receipts drawn on a ticket printer
    FormatoDocumento Zeta;     // the Z report (no paper width)
    // Footer height of the invoice layout: kitchen and office slips feed that
    // many blank lines (rounded) before their final feed.
    double PieAltoFactura = 0;
};

} // namespace tpv
