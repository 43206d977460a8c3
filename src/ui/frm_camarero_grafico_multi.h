#pragma once

#include "state/operador_elegido.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QPixmap>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace tpv {

// The picker of several operators for one order: the delivery operators
// (reparto set), fifteen to a page, each a key with the operator's photo
// and the name on a strip under it, or the name alone when there is no
// photo file. A press chooses or unchooses an operator (red when chosen);
// "Aceptar" shows while one at least is chosen. Nothing is written to the
// database.
// Its Resultado(): the chosen operators in ascending code order after
// "Aceptar"; empty when it was left otherwise.
class FrmCamareroGraficoMulti : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kPorPagina = 15;

    explicit FrmCamareroGraficoMulti(App &app, QWidget *parent = nullptr);

    std::array<ui::TouchButton *, kPorPagina> nombres{};
    std::array<ui::TouchButton *, kPorPagina> fOTO{};  // name strips under photos
    ui::TouchButton *Command1 = nullptr;  // previous page
    ui::TouchButton *Command2 = nullptr;  // next page
    ui::TouchButton *Command3 = nullptr;  // "Aceptar"
    ui::TouchButton *command4 = nullptr;  // "Cancelar"

    // ImageList1: 1 the previous-page picture, 2 the next-page one.
    static QPixmap ImageList1(int indice);

    int PaginaActual = 0;
    int UltimaPagina = 0;
    int ElegidosCount = 0;

    // Chooses or unchooses the operator of key `b` on the current page.
    void EligeOperador(int b);
    void PintaPagina();

    const std::optional<QList<OperadorElegido>> &Resultado() const { return m_elegidos; }

private:
    struct Ofrecido {
        QString Nombre, Codigo, Foto;
        bool Elegido = false;
    };
    void acepta();
    void cancela();
    QList<Ofrecido> m_ofrecidos;
    std::optional<QList<OperadorElegido>> m_elegidos;
    App &m_app;
};

} // namespace tpv
