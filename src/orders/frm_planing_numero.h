#pragma once

#include "orders/selector_mesa.h"
#include "ui/declaraciones_pantalla.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tpv {

// The table chooser by number (PLANING_NUMERO): a list of the zones, or of
// the service places when there is no zone, a keypad and the number the
// table carries inside its place. Accepting a number that a table of the
// chosen entry carries closes with that table as Resultado(); any other
// number is told ("La mesa 7 no existe en Comedor") and leaves the window
// open. The close key answers nothing. The entry chosen is kept in the machine
// setting LugarServicio, which the table plans share.
class FrmPlaningNumero : public FrmPlaning
{
    Q_OBJECT

public:
    explicit FrmPlaningNumero(App &app, QWidget *parent = nullptr);

    QLabel *Label1X = nullptr;
    QLabel *Label1 = nullptr;         // the chosen place's name
    ui::TouchEdit *txtCantidad = nullptr;
    QTableWidget *LugarServicioNumero = nullptr;  // the zones or places, one a row
    std::array<ui::TouchButton *, 10> Numeros{};  // index = digit
    std::array<ui::TouchButton *, 4> Aceptarr{};  // 0 accept, 1 back, 3 close

    // The chosen entry's code and the codes of the list's rows.
    QString CodigoElegido;
    QStringList CodigosLista;

    // The title goes above the title line, the window growing to make room:
    // the keypad stays free to touch.
    void ponTitulo(const QString &titulo) override;

    void LugarServicio_Click(int fila);
    void Aceptar_Click();

    // The table of `lugar` whose number inside the place (the digits of its
    // description) is exactly `numero`, lowest table number first and
    // never table 0; "X" when none.
    static QString DameNumeroMesa(App &app, const QString &numero, const QString &lugar);
    // The place name of the first cached table of `lugar`; "XXX" when none.
    static QString DameNombreLugar(App &app, const QString &lugar);

protected:
    void done(int r) override;

private:
    void pulsaNumero(int digito);
    void llenaLista();
};

} // namespace tpv
