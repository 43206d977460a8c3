#pragma once

#include "sales/catalogo_panel.h"
#include "ui/declaraciones_pantalla.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <array>

namespace tpv {

// A colour stored as the decimal text of a colour number (red in the low
// byte, green in the next, blue in the third). Throws ErrorPrograma 13 for a
// text that is not a number.
QColor ColorDesdeNumero(const QString &numero);
QColor ColorDesdeNumero(qint64 numero);

// The article panel of the sales screen: 30 touch buttons in 6 rows of 5
// (index = row x 5 + column) with a text strip and a price box each, and the
// two page buttons. It draws one page of its in-memory catalogue; a page is
// drawn without any query. The sales screen owns it and places it.
class PanelArticulos : public QWidget
{
    Q_OBJECT

public:
    explicit PanelArticulos(App &app, QWidget *parent = nullptr);

    // The grid, its page and page buttons' state.
    CatalogoArticulosPanel &catalogo() { return m_catalogo; }
    const CatalogoArticulosPanel &catalogo() const { return m_catalogo; }

    // Loads a family's articles (page 0) or the quick articles; the caller
    // draws with MueveArticulos.
    void DimensionaArticulos(const QString &familia);
    void DimensionaArticulosRapidos();

    // Draws page PaginaArticulos into the 30 buttons.
    void MueveArticulos();
    // Next and previous page buttons.
    void command4_Click();
    void Command6_Click();

    // Press of article button `indice`: sells it (articuloPulsado), opens the
    // new-article creation (nuevoArticuloPulsado) or, after a secondary
    // press, the article card (fichaArticuloPedida).
    void BtArticulo_Click(int indice);
    // Mouse-button event of an article button: 2 = secondary button.
    void BtArticulo_MouseDown(int indice, int boton);

    // The record of the article pressed last (handed to the touch lookups).
    const ArticuloBoton &entradaPulsada() const { return m_entradaPulsada; }
    // What the touch lookup changed on the pressed record (its first price
    // after a fuel price change, its quantity stop after a weighing) stays
    // with its button until the page is loaded again; nothing when that
    // slot of the page now shows another article.
    void GuardaEntradaPulsada(const ArticuloBoton &articulo);

    // Controls, named as the screen names them.
    QFrame *Frame4 = nullptr;
    std::array<ui::TouchButton *, 30> BtArticulo{};
    std::array<QLabel *, 30> LblTextoArti{};
    std::array<QLabel *, 30> LblPrecio{};
    ui::TouchButton *command4 = nullptr;   // next page
    ui::TouchButton *Command6 = nullptr;   // previous page

signals:
    // An article to sell: the code is already in the code box; the screen
    // runs the touch lookup (VerificaCodigoTactil, or VerificaCodigoTactilMulti
    // when EstadoPaneles::PedidoMultiOperador) with entradaPulsada().
    void articuloPulsado(const QString &codigo);
    // The new-article entry: the screen runs the code box's Enter handling;
    // EstadoPantallaVentas::PulsadoArticuloNuevo is set while it runs.
    void nuevoArticuloPulsado(const QString &codigo);
    // A secondary press: the screen shows the article card for the code
    // modally; the panel then presses the last family again.
    void fichaArticuloPedida(const QString &codigo);
    // Any press of a panel button: the screen restarts its screen-saver
    // count (ReiniciaSalvapantallas).
    void actividad();
    // An article press starts: the screen hides its big total button
    // (MuestraBotonTotal false).
    void inicioPulsacionArticulo();
    // An article press ended (whichever branch ran): the quantity box is
    // back at "1"; the screen paints its weight label Label7 black.
    void finPulsacionArticulo();

private:
    void colocaControles();
    void pintaBoton(int indice);

    App &m_app;
    CatalogoArticulosPanel m_catalogo;
    ArticuloBoton m_entradaPulsada;
    int m_indicePulsado = -1;
    int m_paginaPulsada = -1;
};

} // namespace tpv
