#pragma once

#include "orders/traspaso_mesa.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>

namespace tpv {

// "Traspaso de mesas": the operator marks which lines of the origin table
// move to the destination and how much of each. The caller sets Origen,
// Destino, CajaOrigen, EstaImpresoOrigen, EstaImpresoDestino (and
// CambiarPvpTraspaso, TipoDia) and shows it; afterwards Resultado() is
// true when the lines moved, false when the operator cancelled or the
// window was closed otherwise.
//
// A set menu line ("M") is followed by its dishes ("P"), a combination
// ("F") by its parts ("W"); such a run is chosen and released with its
// header line.
class FrmTraspasoMesa : public QDialog
{
    Q_OBJECT

public:
    explicit FrmTraspasoMesa(App &app, QWidget *parent = nullptr);

    // Whether the lines moved, read after the window closed.
    bool Resultado() const { return m_traspasado; }

    QString Origen;
    QString Destino;
    QString CajaOrigen;
    bool EstaImpresoDestino = false;
    bool EstaImpresoOrigen = false;
    bool CambiarPvpTraspaso = false;
    QString TipoDia = QStringLiteral("Normal");

    QTableWidget *Traspaso = nullptr;
    ui::TouchButton *Command1 = nullptr;  // "Aceptar"
    ui::TouchButton *Command2 = nullptr;  // moves every line
    ui::TouchButton *Command3 = nullptr;  // "Cancelar"
    ui::TouchButton *cmdArriba = nullptr;
    ui::TouchButton *cmdabajo = nullptr;
    QLabel *LblNombre = nullptr;
    QLabel *Label1 = nullptr;

    QList<LineaTraspaso> LineasTraspaso;
    bool EligiendoPlatosMenu = false;

    // Chooses or releases the line of grid row `fila` (from 1), as a click;
    // `clic` false stands for the Enter key (the accept key is not updated).
    void eligeFila(int fila, bool clic = true);
    // Whether the row shows the check picture.
    bool filaMarcada(int fila) const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    void Form_Load();
    void cargaLineas();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void marca(int fila, bool si);
    // Asks the quantity of the line (none asked for a quantity of 1); empty
    // when cancelled or refused as too large.
    std::optional<QString> pideCantidad(const LineaTraspaso &l);
    // The rows of the run below a header of kind M or F.
    QList<int> corrida(int fila) const;

    App &m_app;
    bool m_cargada = false;
    bool m_traspasado = false;
};

} // namespace tpv
