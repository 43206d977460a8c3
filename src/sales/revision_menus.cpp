/*
 * Supplies the set-menu review with two callbacks that open dialogs and hand the choice back
 * through their reference arguments. Both capture the App by reference, so it must outlive the
 * returned object.
 */
#include "sales/revision_menus.h"

#include "core/app.h"
#include "core/mensajes.h"
#include "sales/frm_cambio_platos.h"
#include "state/estado_frm_modificar_linea.h"
#include "sales/frm_modificadores2.h"
#include "state/estado_curso_actual.h"
#include "state/estado_pantalla_ventas.h"

namespace tpv {

PreguntasRevisionMenus PreguntasRevisionPlatos(App &app)
{
    PreguntasRevisionMenus p;
    p.EligeCurso = [&app](const QString &plato, const QString &curso, TipoPlato &elegido) {
        auto &d = app.state<EstadoDialogos>();
        auto &actual = app.state<CursoActual>();
        // The picker answers through the shared CursoActual, so a copy is kept to put back
        // afterwards.
        const CursoActual antes = actual;
        d.TextoMensaje = plato;
        int resultado = QDialog::Rejected;
        {
            FRmCambioPlatos f(app, curso);
            resultado = app.dialogs().show(f);
        }
        // Read before the restore below, which would overwrite the choice. It is filled on cancel
        // too; only the returned bool tells acceptance.
        elegido = TipoPlato{actual.GrupoPlatoActual, actual.DescripcionPlatoActual, actual.ColorPlatoActual};
        actual = antes;
        return resultado == QDialog::Accepted;
    };
    p.EligeCalificadores = [&app](std::array<short, 5> &calificadores) {
        const ResultadoModificadores2 r =
            MuestraModificadores2(app, calificadores, app.state<EstadoFrmModificarLinea>().Codigo);
        // An unchanged set counts as no choice, and the caller's array stays untouched.
        if (!r.Aceptado || !r.HayEleccion || r.Calificadores == calificadores)
            return false;
        calificadores = r.Calificadores;
        return true;
    };
    return p;
}

} // namespace tpv
