/*
 * Steps back through the family history and finds a family's touch caption in the loaded
 * catalogue.
 */
#include "core/familias_navegacion.h"

#include "core/app.h"
#include "core/lifo_stack.h"
#include "state/catalogo_listas.h"

namespace tpv {

QString DameFamiliaAnterior(LIFOStack &historial)
{
    if (historial.Count() == 0)
        return QString();
    QString anterior = historial.Pop();
    // With A and then B pushed, the first pop drops B and this one gives A; with B alone, B itself
    // comes back.
    if (historial.Count() > 0)
        anterior = historial.Pop();
    return anterior.isEmpty() ? QStringLiteral("XX") : anterior;
}

QString BuscaNombreFamilia(App &app, const QString &codigo)
{
    const auto &lista = app.state<CatalogoInicio>().ListaFamilias;
    for (qsizetype i = 1; i < lista.size(); ++i) {
        if (lista[i].Codigo == codigo)
            return lista[i].DTactil;
    }
    return QString();
}

} // namespace tpv
