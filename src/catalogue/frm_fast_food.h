#pragma once

#include "catalogue/dialogo_constructor.h"

namespace tpv {

// The fast-food builder: the extras and options of a fast-food article.
// The caller sets the tariff, the quantity and base price texts and the
// article's code; the chosen options are left in
// ResultadosConstructores::LineasFastFood, (1, j) from j = 1, ended by an
// empty code. When shown it empties that list. "Salir" leaves
// DialogoCancelado true.
//
// The builder offers its frame only, without option buttons.
class FrmFastFood : public DialogoConstructor
{
    Q_OBJECT

public:
    explicit FrmFastFood(App &app, QWidget *parent = nullptr);

    QString PvpAplicar = QStringLiteral("1");
    QString CantidadAplicar;
    QString PvpBasico;
    QString CodigoArticuloEscandallar;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace tpv
