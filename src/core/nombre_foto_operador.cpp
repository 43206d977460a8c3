#include "core/nombre_foto_operador.h"

#include "core/app.h"
#include "core/operadores.h"

namespace tpv {

NombreFotoOperador DameNombreFotoOperador(App &app, const QString &codigo)
{
    NombreFotoOperador r{QStringLiteral("..."), QStringLiteral("SINFOTO")};
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    const auto &lista = app.state<EstadoOperadores>().ListaOperadores;
    if (!ok || n < 0 || n >= lista.size() || lista[n].Codigo.isEmpty())
        return r;
    r.Nombre = lista[n].Nombre;
    if (!lista[n].Foto.isEmpty() && lista[n].Foto != QLatin1String("NOFOTO"))
        r.Foto = lista[n].Foto;
    return r;
}

} // namespace tpv
