#pragma once

#include "catalogue/dialogo_constructor.h"

namespace tpv {

// The variant picker of shop articles (sizes and colours). The caller sets
// the article's description, code and quantity, and the tariff to price
// the variants at; the picker adds the lines of the chosen variants to the
// open table itself.
//
// The picker offers its frame only, without the variant grid.
class FrmCombinadoTienda : public DialogoConstructor
{
    Q_OBJECT

public:
    explicit FrmCombinadoTienda(App &app, QWidget *parent = nullptr);

    QString DescripcionArticuloMaster;
    QString CodigoArticulo;
    double CantidadArticulo = 0;
    QString TarifaAplicar;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace tpv
