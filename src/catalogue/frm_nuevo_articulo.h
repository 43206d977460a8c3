#pragma once

#include "catalogue/dialogo_constructor.h"

class QLineEdit;

namespace tpv {

// Quick creation of an article: code, family, description and price. With
// AnadeArticuloNuevo set it opens with the code field holding
// CodigoArticuloNuevo, locked (left open to typing when that is empty), and
// the family FamiliaActual, locked.
//
// Aceptar stores the article (CreaArticuloRapido: the price for every
// tariff, the VAT rate of new sales) and closes with DialogoCancelado
// false; nothing is stored before. A missing code or description or a
// price that is no number is told ("Falta el código del artículo", "Falta
// la descripción del artículo", "El precio no es correcto") and the form
// stays open; so does a failed store ("No se ha podido crear el artículo: "
// and the error). Salir stores nothing and leaves DialogoCancelado true.
class FrmNuevoArticulo : public DialogoConstructor
{
    Q_OBJECT

public:
    explicit FrmNuevoArticulo(App &app, QWidget *parent = nullptr);

    bool AnadeArticuloNuevo = false;
    QString CodigoArticuloNuevo;
    QString FamiliaActual;

    QLineEdit *TxtCodigo;
    QLineEdit *TxtFamilia;
    QLineEdit *TxtDescripcion;
    QLineEdit *TxtPrecio;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace tpv
