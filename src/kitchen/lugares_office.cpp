#include "kitchen/lugares_office.h"

#include "core/app.h"
#include "printing/ruta_impresion.h"
#include "state/ajustes_cocina.h"

namespace tpv {

bool EstaEnListaLugares(App &app, const QString &lugar)
{
    const QString &excluidos = app.state<AjustesCocina>().PuertoOfficeExcluidos;
    if (excluidos.isEmpty() || lugar == u"0")
        return false;
    return excluidos.contains(lugar.toUpper());
}

QStringList PuertosOffice(App &app)
{
    QStringList lista = app.state<AjustesCocina>().ImpresorasOffice;
    for (QString &entrada : lista)
        if (RutaDeImpresora(entrada.toUpper()) == RutaImpresion::Puerto)
            entrada = entrada.toUpper();
    return lista;
}

} // namespace tpv
