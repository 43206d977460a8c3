#pragma once

#include "backoffice/busqueda_articulos.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QHash>
#include <QProgressBar>

#include <functional>
#include <optional>

namespace tpv {

struct ArticuloEnMemoria;

// The article search: the lists of its buttons (BuscaArticulos), and the
// search of what the operator types, part of a description or a whole code
// or barcode (ArticulosTecleados), from which the operator picks one. Shown modally. Aceptar (or a double touch on a row)
// with an article chosen writes its code into the sales screen's code box
// (EstadoPantallaVentas::TxtCodigo), fills ResultadosBusqueda (code,
// description, family or first price, VAT rates, prices, type) and makes
// the chosen code its Resultado() (a row without a code chooses nothing
// and the dialog stays open);
// Salir, or Aceptar with nothing chosen, hands nothing back, leaves the
// code box as it was and empties the search box. A search that cannot be read says so
// ("No se pueden buscar los artículos: " and the error) and lists nothing.
//
// Typing does not search on every key: Timer1 searches 1 s after the last
// change (5 s while the text is shorter than 3 characters), "Buscar" and
// the key Enter search at once, and a choice made while a search is
// pending takes the row of that search. An emptied box searches nothing.
// The previous and next match keys go to the row above or below whose
// description starts with the text ("Contiene...": contains it); a press
// on the list shows the article's stock until it is released.
class FrmBuscar : public QDialog
{
    Q_OBJECT

public:
    explicit FrmBuscar(App &app, QWidget *parent = nullptr);

    // Set by the sales screen's search paths before the form is shown
    // (false: articles are searched for the sale, not for another purpose).
    bool EstamosBuscarArticulos = false;
    // Only articles bought from suppliers are listed; set before showing
    // (then Busca again) or toggled by "Solo Compras".
    bool EstamosCompras = false;
    // A sales-price search: DatoBuscado carries the first price.
    bool EstamosBuscandoVentas = false;
    // The tariff (1 to 10) whose price a chosen fast-food article takes.
    short QuePvpMeEstasPasando = 0;

    QLineEdit *TxtBuscar = nullptr;
    // The articles listed, one row each from row 0, in 13 columns; the
    // current column is always the description.
    enum Columna {
        ColCodigo = 1,
        ColDescripcion = 2,
        ColFamilia = 3,          // the family's description
        ColPvp1 = 4,
        ColPvp2 = 5,             // hidden
        ColPvp3 = 6,             // hidden
        ColStock = 7,
        ColCodigoFamilia = 8,    // hidden from here on
        ColIvaCompra = 9,
        ColIva = 10,
        ColPrecios = 11,         // the ten prices joined by "|"
        ColTipo = 12,
        NumColumnas = 13,
    };
    QTableWidget *Buscar = nullptr;
    // The article code of a row ("" past the end).
    QString CodigoFila(int fila) const;
    QLabel *LblAviso = nullptr;
    QLabel *Label2 = nullptr;  // which list is shown
    ui::TouchButton *Command4 = nullptr;  // "Todas las familias", while a family filter applies
    // The sales screen's code box named a family when the dialog opened:
    // the list holds that family only until "Todas las familias".
    bool FiltraPorFamilia = false;
    ui::TouchButton *fpAceptar = nullptr;
    ui::TouchButton *fpSalir = nullptr;
    ui::TouchButton *Command2 = nullptr;  // "Solo Compras"
    ui::TouchButton *Command9 = nullptr;  // "Editar": the article card of the row
    ui::TouchButton *SonicClickUltra1 = nullptr;  // "Eliminar": empties the search box
    ui::TouchButton *SonicClickUltra2 = nullptr;  // "Artículo": quick article creation
    ui::TouchButton *SonicClickUltra3 = nullptr;  // "Actualizar datos": reloads the article cache
    QComboBox *CmbOrdenar = nullptr;  // Codigo, Descripcion, Familias, Pvp1
    QList<ui::TouchButton *> FbTeclado;  // Q W E ... M
    QList<ui::TouchButton *> FpNumeros;  // 0 to 9
    ui::TouchButton *FpEspacio = nullptr;
    ui::TouchButton *fpBtn3 = nullptr;   // "<--"
    ui::TouchButton *Command7 = nullptr;  // "Buscar": red while a search is pending
    ui::TouchButton *Check1 = nullptr;    // "Contiene...": tag "1" on, "0" off
    // "Buscar por nombre": toggles BuscarPorNombre (red while on) and
    // searches the text already typed again.
    ui::TouchButton *Check2 = nullptr;    // "Con descripción": a switch nothing reads
    ui::TouchButton *Check3 = nullptr;
    ui::TouchButton *Command6 = nullptr;  // previous match
    ui::TouchButton *Command5 = nullptr;  // next match
    ui::TouchButton *cmdArriba = nullptr;
    ui::TouchButton *CmdAbajo = nullptr;
    QTimer *Timer1 = nullptr;
    // Over the list while a typed or in-memory search loads it, from 0 to
    // the rows to load and ten more; hidden once the list is loaded.
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *MSHFlexGrid1 = nullptr;       // the stock pop-up
    QString CodigoPulsado;                // the row under the pressed pointer
    bool RecargarStock = false;           // the next pop-up reloads the stock first

    // The search of the text, now (the pending one, if any, is dropped).
    void Timer1_Timer();
    // Runs the pending search, if any; false when it found nothing.
    bool BuscaPendiente();
    // The next and previous row whose description matches the text; the
    // notice "No hay mas articulos con esos datos" when none.
    void BuscaHaciaAbajo();
    void BuscaHaciaArriba();
    // The pop-up of the row at that point of the list; hidden when the
    // pointer is released.
    void MuestraStock(const QPoint &punto);
    void OcultaStock();

    // "Editar": the card of the chosen article; when the card hands the
    // article over ("Añadir articulo al Documento"), it is chosen as the
    // row showed it, and the dialog stays open.
    void Editar();

    // Which list Busca builds (the typed search's ends with an empty row,
    // as the shop's in-memory lists do). With an empty search box the list of the
    // opening (and of "Todas las familias") holds the articles for sale
    // only, and so does "Solo Compras" while it is off; "Solo Compras" on
    // and the typed search list every article.
    enum class Lista { Apertura, SoloCompras, Tecleada };
    // Lists the articles for the text in TxtBuscar, the first one chosen;
    // false when none was found (the list then keeps what it showed). The
    // order box lists again the kind of list built last.
    bool Busca(Lista lista = Lista::Apertura);
    // The typed search (Timer1, "Buscar", Enter): Busca, and when the text
    // finds nothing the notice "No existe el articulos con esos datos" and
    // an emptied search box; the earlier list stays.
    void CargaGridTiendaFiltro2(const QString &filtro);
    // The in-memory search of the catalogue: with BuscarPorNombre the
    // database search (CargaGridTiendaFiltro2); else every article held in
    // memory but those of type X whose barcode is the text or whose
    // description contains it, letter case aside (every one for an empty
    // text), in the catalogue's order.
    void CargaGridTiendaFiltro(const QString &filtro);
    // On when the dialog opens. The database search of a restaurant then
    // matches the description only (codes and barcodes no longer), and the
    // in-memory search hands the text to the database search; a shop's
    // database search still matches codes and barcodes.
    bool BuscarPorNombre = false;
    // Shop mode: the whole in-memory catalogue, without a query: every
    // article but those of type X (type C included), in the catalogue's
    // order, its prices as they are held; the arguments change nothing.
    void CargaGridTienda(const QString &familia, bool compras, int orden);
    // Shop mode, as the till's settings say when the dialog is made: a
    // choice made for the sales screen is added to the sale at once, and
    // the dialog is only hidden, to be shown again as it was.
    bool EsTienda = false;
    // A later showing of the dialog kept hidden: only the activation steps.
    void Reactiva();
    // Chooses the row of that code, when listed.
    void seleccionaArticulo(const QString &codigo);

    void accept() override;
    // A back-office caller's choice of a special type completed through its
    // screen (AccionesBusquedaArticulos): a combination's or liquor's first
    // chosen component becomes the result, read from the article record;
    // a set menu or fast-food article keeps the row's results. Leaving that
    // screen hands nothing back; the search closes all the same.
    void ProcesaArticuloElegido();
    // The chosen article's code (ResultadosBusqueda holds the rest); empty
    // when the showing ended without a choice.
    const std::optional<QString> &Resultado() const { return m_elegido; }
    // Fills ResultadosBusqueda from the listed article of that code.
    void rellenaResultados(const QString &codigo);
    void reject() override;

    // Writes the articles into the grid in the order of the order index
    // (-1: as listed), the first three prices with two decimals or as they
    // are held; with `filaVacia` one empty row follows them. While
    // ProgressBar1 shows, it advances by one for each row written.
    void llenaRejilla(int orden, bool preciosDosDecimales = true, bool filaVacia = false);
    // The order the box's text names ("CODIGO" … "STOCK", any case); any
    // other text keeps the order named before.
    int ordenElegido();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // ProgressBar1 shown over the list, at 0 of `maximo` (0: busy, the
    // rows not known yet), painted at once.
    void empiezaProgreso(int maximo);
    void avanzaProgreso();
    // A choice was processed: the next stock pop-up reads the stock anew.
    void StockDeNuevo();
    ArticuloBuscado deMemoria(const ArticuloEnMemoria &a, const QHash<QString, double> &existencias) const;
    QHash<QString, double> existencias();
    QGridLayout * creaTeclado();
    QLabel * colocaControles(QLabel *titulo, QGridLayout *teclado);
    void conecta();
    bool m_nadaEncontrado = false;  // the last typed search found nothing
    // The row matches the text as "Contiene..." says.
    bool coincide(int fila) const;
    // That row becomes the current one and the first shown.
    void ponFila(int fila);
    // The next row that matches, `paso` rows at a time from the current one.
    void buscaDesdeActual(int paso);
    App &m_app;
    QList<ArticuloBuscado> m_listados;
    QString m_familia;
    int m_orden = 1;  // the order the box's text last named
    Lista m_lista = Lista::Apertura;  // the kind of list built last
    std::optional<QString> m_elegido;
};

// Shows the article search for a caller: `prepara` sets the caller's modes
// on the dialog before it is shown. In restaurant mode every showing is a
// new dialog that lists afresh; in shop mode the one dialog is kept hidden
// between uses, whoever opens it (it keeps its list, search text and
// modes), and is shown again as it was left. Returns the dialog's
// Resultado().
std::optional<QString> MuestraBuscar(App &app, QWidget *padre, const std::function<void(FrmBuscar &)> &prepara = {});

} // namespace tpv
