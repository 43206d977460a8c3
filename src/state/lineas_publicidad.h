#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

// The support texts the operator identification screens show one after
// another (LineasPubli): entries from index 1, index 0 unused. Filled once
// per start by LeerPubli. Reached through app.state<LineasPublicidad>().
struct LineasPublicidad {
    QStringList LineasPubli{QString()};
    // The line the waiter identification screen showed last: the next
    // opening goes on from it.
    int IndiceLineaPubliIdentificacion = 0;
};

} // namespace tpv
