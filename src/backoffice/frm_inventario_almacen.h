#pragma once

#include "backoffice/compras.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

namespace tpv {

// The warehouse inventory: the operator picks the warehouse (and an
// article or a family), the options, and "Inventario" lists the stock,
// valued at cost when "Valorado" is ticked.
class FrmInventarioAlmacen : public QDialog
{
    Q_OBJECT

public:
    explicit FrmInventarioAlmacen(App &app, QWidget *parent = nullptr);

    // The article's reference and description from the card, "#" between.
    QString BuscarArticuloAlmacen;

    QLineEdit *Text1 = nullptr;   // article
    QLineEdit *Text3 = nullptr;   // family
    ui::TouchButton *btnBuscar = nullptr;
    ui::TouchButton *btnBuscarFamilia = nullptr;
    QComboBox *Cmbalmacen = nullptr;
    QStringList CodigosAlmacen;   // by position of Cmbalmacen; "" all
    QListWidget *List2 = nullptr;
    QCheckBox *Check2 = nullptr;  // "Incluir las ventas sin cierre"
    QCheckBox *Check1 = nullptr;  // "Valorado"
    QCheckBox *Check3 = nullptr;  // "Mostrar solo el stock  lotes"
    QCheckBox *Check7 = nullptr;  // "Separado por almacenes"
    QCheckBox *Check4 = nullptr;  // "Solo mostrar articulos con stock positivo"
    QProgressBar *Barra1 = nullptr;
    ui::TouchButton *Command1 = nullptr;  // "Inventario"
    ui::TouchButton *cmdSalir = nullptr;

    void Inventario();

protected:
    void showEvent(QShowEvent *ev) override;

private:
    App &m_app;
    QString m_articulo;
};

} // namespace tpv
