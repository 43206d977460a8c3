#include "catalogue/frm_nuevo_articulo.h"

#include "catalogue/articulo_rapido.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "platform/vb_format.h"
#include "state/estado_venta.h"
#include "ui/touch_edit.h"
#include "state/parametros_documentos.h"

#include <QFormLayout>
#include <QLineEdit>
#include <cmath>

namespace tpv {

FrmNuevoArticulo::FrmNuevoArticulo(App &app, QWidget *parent)
    : DialogoConstructor(app, QStringLiteral("FrmNuevoArticulo"), QStringLiteral("Nuevo artículo"), parent)
    , TxtCodigo(new QLineEdit(Area))
    , TxtFamilia(new QLineEdit(Area))
    , TxtDescripcion(new ui::TouchEdit(Area))
    , TxtPrecio(new ui::TouchEdit(Area))
{
    TxtCodigo->setObjectName(QStringLiteral("TxtCodigo"));
    TxtFamilia->setObjectName(QStringLiteral("TxtFamilia"));
    TxtDescripcion->setObjectName(QStringLiteral("TxtDescripcion"));
    TxtPrecio->setObjectName(QStringLiteral("TxtPrecio"));
    ui::limitToColumns(TxtCodigo, QStringLiteral("MaestroArticulos"), {QStringLiteral("Codigo")});
    ui::limitToColumns(TxtFamilia, QStringLiteral("MaestroFamilia"), {QStringLiteral("Codigo")});
    ui::limitToColumns(TxtDescripcion, QStringLiteral("MaestroArticulos"), {QStringLiteral("Descripcion")});
    auto *campos = new QFormLayout(Area);
    campos->addRow(QStringLiteral("Código"), TxtCodigo);
    campos->addRow(QStringLiteral("Familia"), TxtFamilia);
    campos->addRow(QStringLiteral("Descripción"), TxtDescripcion);
    campos->addRow(QStringLiteral("Precio"), TxtPrecio);
}

void FrmNuevoArticulo::showEvent(QShowEvent *event)
{
    if (AnadeArticuloNuevo) {
        TxtCodigo->setText(CodigoArticuloNuevo);
        TxtCodigo->setReadOnly(!CodigoArticuloNuevo.isEmpty());
        TxtFamilia->setText(FamiliaActual);
        TxtFamilia->setReadOnly(true);
        (CodigoArticuloNuevo.isEmpty() ? TxtCodigo : TxtDescripcion)->setFocus();
    }
    DialogoConstructor::showEvent(event);
}

void FrmNuevoArticulo::accept()
{
    ArticuloRapido a;
    a.Codigo = TxtCodigo->text().trimmed();
    a.CodigoFamilia = TxtFamilia->text().trimmed();
    a.Descripcion = TxtDescripcion->text().trimmed();
    const std::optional<double> precio =
        TxtPrecio->text().trimmed().isEmpty() ? std::optional<double>(0) : fmt::parseNumber(TxtPrecio->text());
    if (a.Codigo.isEmpty()) {
        Aviso(m_app, QStringLiteral("Falta el código del artículo"));
        return;
    }
    if (a.Descripcion.isEmpty()) {
        Aviso(m_app, QStringLiteral("Falta la descripción del artículo"));
        return;
    }
    if (!precio || !std::isfinite(*precio) || *precio < 0) {
        Aviso(m_app, QStringLiteral("El precio no es correcto"));
        return;
    }
    a.Pvp = *precio;
    a.Iva = m_app.state<ParametrosDocumentos>().IvaVenta;
    if (const auto r = AtrapaPaso([&] { CreaArticuloRapido(m_app, a); }); !r) {
        Aviso(m_app, QStringLiteral("No se ha podido crear el artículo: ") + r.error());
        return;
    }
    DialogoConstructor::accept();
}

} // namespace tpv
