#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tpv {

class App;

// One line of a listing as the listing viewer holds it.
struct LineaVisor {
    bool Negrita = false;   // shown and printed in bold
    QString TextoCodigos;   // the line as built, printer codes included (text printers)
    QString Texto;          // the line without the codes (screen, page printers, files)
};

// A finished listing: its title and lines, and the left position of each
// column in centimetres ("1": one column of whole lines, 1 cm in).
struct ListadoVisor {
    QString TituloListado;
    bool IvaRepercutido = false;
    QList<LineaVisor> Lineas;
    QStringList ColumnasVisor{QStringLiteral("1")};
};

// How the listing viewer prints: the printing layer installs it at
// start-up. True when the listing got through to the printer named.
// Reached through app.state<ImpresionListados>().
struct ImpresionListados {
    std::function<bool(App &, const ListadoVisor &, const QString &impresora)> Imprime;
};

} // namespace tpv
