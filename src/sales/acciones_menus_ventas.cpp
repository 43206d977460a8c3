/*
 * Serves the set-menu screens with the sales side's own dialogs, printing and state. Each step
 * shows a dialog or calls a sales function, then hands the answer back through its reference
 * parameters, with the bool telling whether there is one to use. RegistraAccionesMenus puts the
 * one object behind the AccionesMenus interface, so callers need only the interface.
 */
#include "sales/acciones_menus_ventas.h"

#include "backoffice/frm_buscar.h"
#include "catalogue/acciones_menus.h"
#include "catalogue/composicion_menu.h"
#include "core/app.h"
#include "core/mensajes.h"
#include "core/servicios.h"
#include "sales/carta_menu.h"
#include "sales/frm_cambio_platos.h"
#include "sales/frm_modificadores2.h"
#include "state/estado_curso_actual.h"
#include "state/estado_frm_modificar_linea.h"
#include "state/estado_pantalla_ventas.h"

#include <QPrinterInfo>

namespace tpv {

namespace {

class AccionesMenusVentas final : public AccionesMenus
{
public:
    bool BuscaArticulo(App &app, QWidget *parent, QString &codigo, QString &descripcion) override
    {
        const std::optional<QString> elegido =
            MuestraBuscar(app, parent, [](FrmBuscar &b) { b.EstamosBuscarArticulos = true; });
        // A closed search (no value) and an empty code both end here, before codigo or descripcion
        // is written, so the caller's values survive.
        if (!elegido || elegido->isEmpty())
            return false;
        codigo = *elegido;
        descripcion = DescripcionArticulo(app, codigo);
        return true;
    }

    void ImprimeMenu(App &app, const QString &menu, const QList<PlatoComposicion> &platos,
                     const QString &impresora) override
    {
        ImprimeCartaMenu(app, menu, platos, impresora);
    }

    QStringList ImpresorasInstaladas(App &) override { return QPrinterInfo::availablePrinterNames(); }

    bool EligeCurso(App &app, const QString &plato, const QString &curso, TipoPlato &elegido) override
    {
        auto &d = app.state<EstadoDialogos>();
        auto &actual = app.state<CursoActual>();
        // The picker leaves its choice in the shared CursoActual, which the sales screen also
        // uses. The copy taken here goes back only after elegido has been read; restoring it
        // earlier would return the old course.
        const CursoActual antes = actual;
        d.TextoMensaje = plato;
        int resultado = QDialog::Rejected;
        {
            FRmCambioPlatos f(app, curso);
            resultado = app.dialogs().show(f);
        }
        // Filled on a rejected dialog too, so elegido counts only when the method returns true.
        elegido = TipoPlato{actual.GrupoPlatoActual, actual.DescripcionPlatoActual, actual.ColorPlatoActual};
        actual = antes;
        return resultado == QDialog::Accepted;
    }

    bool EligeCalificadores(App &app, std::array<short, 5> &calificadores) override
    {
        const ResultadoModificadores2 r =
            MuestraModificadores2(app, calificadores, app.state<EstadoFrmModificarLinea>().Codigo);
        // An unchanged choice counts as no choice: {3, 0, 0, 0, 0} in and the same five back gives
        // false, and the array stays untouched.
        if (!r.Aceptado || !r.HayEleccion || r.Calificadores == calificadores)
            return false;
        calificadores = r.Calificadores;
        return true;
    }
};

} // namespace

void RegistraAccionesMenus(App &app)
{
    RegistraServicio<AccionesMenus>(app, std::make_shared<AccionesMenusVentas>());
}

} // namespace tpv
