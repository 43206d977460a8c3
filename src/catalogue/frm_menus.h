#pragma once

#include "catalogue/frm_muestra_menus.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>

#include <array>
#include <memory>

namespace tpv {

class EleccionMenu;

// The set-menu choice screen: one column per course in the heading grid and
// up to 12 dish buttons per page for the selected course. The caller sets
// TarifaActual (the tariff handed to the fast-food builder), PlatosPendientes
// (false for a new menu, whose chosen dishes start empty; true when an
// existing menu line is changed, its dishes already in PlatosMenuElegidos),
// MuestraContadorMenus, CodigoMenu (the menu's code), DescripcionMenu (its
// description, in the heading) and the shared value TextoMensaje (how many
// menus).
// The chosen dishes are left in ComponentesMenu::PlatosMenuElegidos by
// course code, slots from 1, one line of quantity 1 per unit. Resultado()
// is false only after the cancel key (or a close, which cancels); the done
// key, and a menu with no dish, which closes by itself after 200 ms, leave
// it true.
class FrmMenus : public QDialog
{
    Q_OBJECT

public:
    explicit FrmMenus(App &app, QWidget *parent = nullptr);
    ~FrmMenus() override;

    // The code of the menu whose dishes are chosen.
    QString CodigoMenu;
    // The menu's description, shown in the heading.
    QString DescripcionMenu;

    QString TarifaActual = QStringLiteral("1");
    bool PlatosPendientes = false;
    QString MuestraContadorMenus;

    QLabel *Label1;
    QLabel *LblContadorMEnus;
    QTableWidget *MSHTiposPlatos;
    std::array<ui::TouchButton *, 12> Plato{};
    std::array<QLabel *, 12> LblPlato{};
    std::array<QLabel *, 12> lblCantidad{};
    ui::TouchButton *cmdArriba;
    ui::TouchButton *cmdabajo;
    ui::TouchButton *Command1;          // done
    ui::TouchButton *SonicClickUltra1;  // cancel
    ui::TouchButton *Command2;          // review
    QTimer *Timer2;

    int ColumnaActual = 0;
    int PaginaPlatos = 0;
    int NumeroPaginasPlatos = 0;

    // The choice in progress; null before the screen is shown.
    EleccionMenu *eleccion() const { return m_eleccion.get(); }

    void pulsaPlato(int indice);
    void seleccionaCurso(int columna);
    void MuestraPlatosTipo(int columna);
    // The dishes review; the selected course is shown again afterwards.
    void Revisa();

    void accept() override;
    void reject() override;
    bool Resultado() const { return !m_cancelado; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    // The second layout (FrmMenus2).
    bool m_segunda = false;

private:
    bool m_cancelado = false;
    void carga();
    void platoEnviado(int c, int p);
    // Asks the quantity keypad; -1 when cancelled.
    int tecladoCantidad(const QString &titulo, const QString &inicial);
    void fastFood(int c, int p);

    App &m_app;
    std::unique_ptr<EleccionMenu> m_eleccion;
};

// The second set-menu choice screen: as FrmMenus, but a dish button shows
// its button text (its description when that is "---"), red with its count
// once chosen; a touch on a dish's label presses the dish; in supplement
// mode the dishes with a supplement carry "*" at the end of their
// description; the keypads always speak of dishes. Chosen by the machine
// setting ValoresDefecto/PantallaMenus = "2".
class FrmMenus2 : public FrmMenus
{
    Q_OBJECT

public:
    explicit FrmMenus2(App &app, QWidget *parent = nullptr);
};

// The set-menu choice screen this till uses.
std::unique_ptr<FrmMenus> CreaPantallaMenus(App &app, QWidget *parent = nullptr);

} // namespace tpv
