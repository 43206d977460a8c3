#include "access/fichaje_salida.h"

#include "access/presencia.h"
#include "access/presencia_externa.h"
#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/operadores.h"
#include "platform/statement_registry.h"
#include "state/ajustes_caja.h"

namespace tpv {

void FichaSalidaCierreCaja(App &app)
{
    auto &c1 = BasePrincipal(app);
    const bool abrir = !c1.isOpen();
    if (abrir)
        c1.open();
    auto cierra = [&] {
        if (abrir && c1.isOpen())
            c1.close();
    };
    try {
        const db::Recordset abiertos = c1.execute(TPV_SQL("SELECT Documento FROM VentasSinZeta"));
        if (abiertos.isEmpty()) {
            const QString caja = app.state<AjustesCaja>().CajaDefecto;
            const QVector<DatosOperador> lista = app.state<EstadoOperadores>().ListaOperadores;
            for (int i = 1; i < lista.size(); ++i) {
                const DatosOperador &o = lista.at(i);
                if (o.Codigo.isEmpty() || !o.Activo)
                    continue;
                Fichaje f;
                f.Operador = o.Codigo;
                f.NombreOperador = o.Nombre;
                f.Caja = caja;
                f.DescripcionCaja = caja;
                f.Momento = app.clock().now();
                f.TipoMovimiento = DameUltimoFichaje(app, o.Codigo, o.Nombre).TipoMovimiento;
                f.Entrada = false;
                f.Motivo = QStringLiteral("Salida al cerrar caja");
                // An exit another till made already went out from there.
                if (GrabaFichaje(app, f).YaHecho)
                    continue;
                if (app.state<EstadoPresenciaExterna>().PresenciaExternaCargada)
                    EnviaFichajeExterno(app, f.Operador, f.TipoMovimiento);
            }
            for (DatosOperador &o : app.state<EstadoOperadores>().ListaOperadoresOrden)
                o.Activo = false;
        }
    } catch (...) {
        cierra();
        throw;
    }
    cierra();
}

} // namespace tpv
