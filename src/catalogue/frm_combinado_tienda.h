#pragma once

#include "catalogue/dialogo_constructor.h"
#include "catalogue/tallas_colores.h"
#include "ui/declaraciones_pantalla.h"

namespace tpv {

// The variant picker of shop articles (sizes and colours). The caller sets
// the master article's description, code, the quantity and the tariff
// number ("1" to "10") the cells are priced at. The rows are the members of
// the master's first variant group, the columns those of its second; a cell
// shows the price and stock of the variant that exists there. Each touch on
// a variant counts one unit; when the units reach the quantity the picker
// closes and hands one variant code per unit back in CodigosElegidos
// (entries 1 on, row by row and column by column). "Borrar" clears the
// units; "Salir" rejects it. Without members in either
// group the system's message box says "Falta definicion de tallas colores"
// and the picker closes cancelled.
class FrmCombinadoTienda : public DialogoConstructor
{
    Q_OBJECT

public:
    explicit FrmCombinadoTienda(App &app, QWidget *parent = nullptr);

    QString DescripcionArticuloMaster;
    QString CodigoArticulo;
    double CantidadArticulo = 0;
    QString TarifaAplicar;

    QString CodTalla1;
    QString CodTalla2;
    MatrizTallas MatrizTallaColor;
    double UnidadesElegidas = 0;

    QTableWidget *MshTallaColor;
    QLabel *MSHFlexGrid1;  // the full text of a header pressed
    QLabel *Label1;
    QLabel *Label2;
    ui::TouchButton *SonicClickUltra1;  // clears the units
    ui::TouchButton *SonicClickUltra2;  // cancel
    QTimer *Timer1;

    // A touch on a cell: counts a unit of an existing variant.
    void pulsaCelda(int fila, int columna);
    void BorraSeleccionTallasColores();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void carga();
    void CargaTallasColores();
    void CargaGridTallaColor();
    void AceptaTallasColores();
    void MuestraContadorTallasColores();
    QString titulo() const;

    bool m_cargado = false;
};

} // namespace tpv
