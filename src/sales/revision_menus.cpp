#include "sales/revision_menus.h"

#include "core/app.h"
#include "core/mensajes.h"
#include "sales/frm_cambio_platos.h"
#include "sales/frm_modificaciones.h"
#include "state/curso_actual.h"
#include "state/estado_pantalla_ventas.h"

namespace tpv {

PreguntasRevisionMenus PreguntasRevisionPlatos(App &app)
{
    PreguntasRevisionMenus p;
    p.EligeCurso = [&app](const QString &plato, const QString &curso, TipoPlato &elegido) {
        auto &d = app.state<EstadoDialogos>();
        auto &actual = app.state<CursoActual>();
        const CursoActual antes = actual;
        d.ValorDevuelto = QStringLiteral("DESDEMENUS");
        d.TextoMensaje = plato;
        d.ModoDialogo = curso;
        int resultado = QDialog::Rejected;
        {
            FRmCambioPlatos f(app);
            resultado = app.dialogs().show(f);
        }
        elegido = TipoPlato{actual.GrupoPlatoActual, actual.DescripcionPlatoActual, actual.ColorPlatoActual};
        actual = antes;
        return resultado == QDialog::Accepted;
    };
    p.EligeCalificadores = [&app](std::array<short, 5> &calificadores) {
        auto &pendientes = app.state<EstadoPantallaVentas>().CalificadoresPendientes;
        const QList<short> antes = pendientes;
        pendientes = QList<short>(6, 0);
        for (int i = 0; i < 5; ++i)
            pendientes[i + 1] = calificadores[size_t(i)];
        ResultadoModificaciones resultado;
        {
            FrmModificaciones form(app, true);
            app.dialogs().show(form);
            resultado = form.Resultado;
        }
        pendientes = antes;
        if (!resultado.Cambiado)
            return false;
        for (int i = 0; i < 5; ++i)
            calificadores[size_t(i)] = resultado.Calificadores[i];
        return true;
    };
    return p;
}

} // namespace tpv
