#pragma once

#include "platform/print_output.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>

#include <optional>

namespace tpv {

// A one-page PDF of texts in one font family (regular and bold), written
// straight to its file with the family's glyphs embedded from a subset kept
// for the process: the subset is made once, by the PDF engine itself, for
// every sign a receipt can hold, and each file then carries a copy of it,
// so a file costs its bytes and not a new embedding of the font. The page
// draws as the PDF engine draws the same texts: coordinates in device
// units of a `resolucion` dots-per-inch page, from the printable area's top
// left corner, y downwards.
struct PaginaPdfFija {
    // One text: its baseline's start (x, y) in the coordinates scaled by
    // (escalaX, escalaY) from the point (0, desplazamiento).
    struct Texto {
        QString texto;
        bool negrita = false;
        double desplazamiento = 0;
        double escalaX = 1;
        double escalaY = 1;
        double x = 0;
        double y = 0;
    };

    QFont fuente;             // the family; its size is `tamano`
    double tamano = 0;        // the font size in device units
    int resolucion = 1200;    // device units per inch
    QSize paginaPuntos;       // the page in points
    QPointF origenPuntos;     // the printable area's top left corner, in points from the page's top left
    QString titulo;
    QList<Texto> textos;
};

// Writes the page to `ruta`. Nothing (and no file) when a text holds a
// sign the kept subset cannot print or the subset could not be made: the
// caller draws that page through the PDF engine instead. Written under the
// temporary name `parcial` when given (EscribeFicheroImpreso).
std::optional<platform::PrintResult> EscribePaginaPdfFija(const QString &ruta, const PaginaPdfFija &pagina,
                                                          const QString &parcial = QString());

} // namespace tpv
