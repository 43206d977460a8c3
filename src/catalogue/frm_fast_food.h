#pragma once

#include "catalogue/fast_food.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QGroupBox>

#include <array>

namespace tpv {

// The fast-food builder: the options of a fast-food article taken off and
// its extras added, for the whole article or for each half, with the
// running amounts beside the panel. The caller sets CodigoArticuloEscandallar
// (the article, also its recipe), PvpBasico (its price) and, for its own
// use, CantidadAplicar and PvpAplicar. Showing it empties
// ResultadosConstructores::LineasFastFood and its Resultado(); its
// "Aceptar" key writes the chosen rows there, (1, j) from j = 1, ended by an
// empty code, and makes Resultado() true. accept() alone only does the
// latter.
class FrmFastFood : public QDialog
{
    Q_OBJECT

public:
    explicit FrmFastFood(App &app, QWidget *parent = nullptr);

    static constexpr int kBotones = ConstructorFastFood::kBotones;

    QString PvpAplicar = QStringLiteral("1");
    QString CantidadAplicar;
    QString PvpBasico;
    QString CodigoArticuloEscandallar;

    ui::TouchButton *Command1;  // "Aceptar"
    ui::TouchButton *Command2;  // "Salir"
    ui::TouchButton *Command3;  // "Extra": a new extra in the article's group
    ui::TouchButton *LblMenos;  // "Eliminar selección"
    QLabel *Label1;
    QLabel *Label4;  // base price
    QLabel *Label6;  // amount of the choices
    QLabel *Label7;  // total
    std::array<ui::TouchButton *, 3> Option1{};  // lists: "Básicos", "Extras", "Extras 2"
    QGroupBox *Frame1 = nullptr;                 // "Porciones"
    std::array<ui::TouchButton *, 3> Option2{};  // portions: "Completa", "1 MITAD", "2 MITAD"
    std::array<ui::TouchButton *, kBotones> BtArticulo{};
    std::array<QLabel *, kBotones> LblTexto{};
    std::array<QLabel *, kBotones> LblCantidades{};
    std::array<QLabel *, kBotones> LblPrecio{};

    int PanelActual = 1;
    int PorcionActual = 0;
    int UltimoBoton = -1;
    ConstructorFastFood Eleccion;

    void pulsaArticulo(int k);
    void pulsaLista(int i);
    void pulsaPorcion(int i);
    // "Extra": a new extra of the article's group through the quick article screen.
    void nuevoExtra();
    // The panel and the totals drawn as the choices stand now.
    void MuestraPanelBotones();
    QTimer *Timer2 = nullptr;  // the drawing after a change

    void accept() override;
    void reject() override;
    bool Resultado() const { return m_aceptado; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The current list's tab pressed again: the panel is drawn 100 ms on.
    void RefrescaPanel();
    // The current list's tab in white, the others in the screen's grey.
    void MarcaPestanas();
    void aceptar();
    void ActualizaTotales();

    App &m_app;
    bool m_aceptado = false;
};

} // namespace tpv
