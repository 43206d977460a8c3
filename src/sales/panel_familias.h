#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QFrame>
#include <functional>
#include <QLabel>
#include <QList>
#include <QString>
#include <array>

namespace tpv {

class PanelArticulos;

// One family button cell.
struct FamiliaBoton {
    QString Codigo;        // "PATRAS" for the back entry
    QString Descripcion;   // empty: an empty cell; "Anterior" for the back entry
    QString DTactil;
    qint32 Color = 0;
    qint32 ColorTexto = 0;
    QString Dibujo;        // picture path, "SINFOTO" or "PATRAS"
    QString Padre;         // "XX" at the top
};

// Code of the top of the family tree and of the back entry.
inline constexpr const char *kFamiliaRaiz = "XX";
inline constexpr const char *kFamiliaAtras = "PATRAS";

// The open table is the default table working as bar (counter) sale.
bool EnMesaBarra(App &app);

// True when a family of group `grupo` in ListaFamiliasCaja has `codigo` as
// its parent. An empty group becomes CajaDefecto (the caller's variable
// takes it). Any failure (a group that is not a number) gives false.
bool TieneSubfamilias(App &app, const QString &codigo, QString &grupo);

// The family panel of the sales screen: 30 touch buttons in 6 rows of 5 with
// a text strip each, the two page buttons, the caption above it, and the
// navigation through the family tree of the till's group. A pressed family
// opens its subfamilies here or its articles on the article panel.
class PanelFamilias : public QWidget
{
    Q_OBJECT

public:
    PanelFamilias(App &app, PanelArticulos &articulos, QWidget *parent = nullptr);

    // The grid FamiliasBotones[row 0..5][5 x page + column] and its state.
    const QList<QList<FamiliaBoton>> &FamiliasBotones() const { return m_familias; }
    const FamiliaBoton &entrada(int indice) const;  // cell of button `indice` on the page shown
    qint16 PaginaFamilias = 0;
    qint16 TotalPaginasFamilias = 0;
    bool EnSubfamilia = false;

    // Top level of the group shown (CajaFamilias), history reset to "XX".
    void RefrescaFamilias(bool barra);
    // Children of the family, history + 1.
    void AbreSubfamilias(const QString &codigo);
    // One level up (the back entry).
    void VuelveFamiliaAnterior();
    // Every family of any till group, flat (options menu).
    void MuestraTodasFamilias();
    // Fills the grid for one level of a group.
    void CargaBotonesFamilias(bool barra, qint16 grupo, const QString &padre);
    // Draws page PaginaFamilias.
    void MueveFamilias(bool mantenerPagina);
    void IMAGE1_Click();   // previous page
    void IMAGE2_Click();   // next page

    // Press of family button `indice`.
    void BtFamilia_Click(int indice);
    // Opens FamiliaDefecto (or the quick articles for "R") after a table opens.
    void pasaaabrirfamiliapordefecto();
    // The quick panel: caption "Articulos Rápidos", the quick articles of
    // the current time slots and place, first page. A failure is logged as
    // "Error Rapidos".
    void AbreArticulosRapidos();
    // The quick-articles button: no family is current any more; under the
    // Dallas-key guard's hidden sequence the operator button runs instead;
    // otherwise the quick panel is loaded (CargandoRapidos meanwhile) and
    // the focus goes back to the code box.
    void CmdRapidos_Click();
    // The quick panel is on show (the tariff clock reloads it each minute).
    bool MuestraRapidos() const;

    // Controls, named as the screen names them.
    QFrame *Frame2 = nullptr;
    std::array<ui::TouchButton *, 30> BtFamilia{};
    std::array<QLabel *, 30> lbltexto{};
    ui::TouchButton *IMAGE1 = nullptr;    // previous page
    ui::TouchButton *IMAGE2 = nullptr;    // next page
    // The caption of the level in view; the screen places it above the panel.
    QLabel *FpbFamilias = nullptr;

signals:
    // Any press of a panel button: the screen restarts its screen-saver
    // count (ReiniciaSalvapantallas).
    void actividad();

private:
    void colocaControles();
    void llenaRejilla(const QList<FamiliaBoton> &entradas);
    void paso(const char *lugar, const std::function<void()> &accion);

    App &m_app;
    PanelArticulos &m_articulos;
    QList<QList<FamiliaBoton>> m_familias;
    FamiliaBoton m_vacia;
};

} // namespace tpv
