#pragma once

#include <QString>

namespace tpv {

class App;

// An operator's name and picture, as the documents and screens show them.
struct NombreFotoOperador {
    QString Nombre;
    QString Foto;
};

// From the operators cache (EstadoOperadores::ListaOperadores, slot = code):
// name "..." and picture "SINFOTO" when no operator has that code.
NombreFotoOperador DameNombreFotoOperador(App &app, const QString &codigo);

} // namespace tpv
