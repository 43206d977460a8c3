#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class QWidget;

namespace tpv {

class App;
struct PlatoComposicion;
struct TipoPlato;

// What the set-menu screens need of the sales subsystem above them: for the
// composition screen the article search, the menu card print and the
// installed printers; for the dishes review a course and the qualifiers of
// a dish. A service (core/servicios.h) registered at start-up.
class AccionesMenus
{
public:
    virtual ~AccionesMenus() = default;
    // The article picker ("Artículos"): code and description out, false
    // when nothing was chosen.
    virtual bool BuscaArticulo(App &, QWidget *parent, QString &codigo, QString &descripcion) = 0;
    // The menu card print ("Imprimir") of the menu's dishes on that printer.
    virtual void ImprimeMenu(App &, const QString &menu, const QList<PlatoComposicion> &platos,
                             const QString &impresora) = 0;
    // The names of the installed printers, in the system's order.
    virtual QStringList ImpresorasInstaladas(App &) = 0;
    // The dish's text and its course code in; the chosen course out; false
    // when nothing was chosen.
    virtual bool EligeCurso(App &, const QString &plato, const QString &curso, TipoPlato &elegido) = 0;
    // The dish's five qualifier codes in and, when changed, out; false when
    // nothing was changed.
    virtual bool EligeCalificadores(App &, std::array<short, 5> &calificadores) = 0;
};

} // namespace tpv
