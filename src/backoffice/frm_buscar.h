#pragma once

#include "backoffice/busqueda_articulos.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace tpv {

class App;
namespace ui { class TouchButton; }

// The article search: the operator types part of a code, description or
// family, or a whole barcode, and picks one of the articles listed
// (BuscaArticulos). Shown modally. Aceptar (or a double touch on a row)
// with an article chosen writes its code into the sales screen's code box
// (EstadoPantallaVentas::TxtCodigo), fills ResultadosBusqueda (code,
// description, family or first price, VAT rates, prices, type) and leaves
// DialogoCancelado false;
// Salir, or Aceptar with nothing chosen, leaves DialogoCancelado true and
// the code box as it was. A search that cannot be read says so
// ("No se pueden buscar los artículos: " and the error) and lists nothing.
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

    QLineEdit *TxtBuscar = nullptr;
    QListWidget *Lista = nullptr;  // items carry the article code as data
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

    // "Editar": the card of the chosen article; when the card hands the
    // article over ("Añadir articulo al Documento"), it is chosen as the
    // row showed it, and the dialog stays open.
    void Editar();

    // Lists the articles for the text in TxtBuscar, the first one chosen.
    void Busca();
    // Chooses the row of that code, when listed.
    void seleccionaArticulo(const QString &codigo);

    void accept() override;
    // Fills ResultadosBusqueda from the listed article of that code.
    void rellenaResultados(const QString &codigo);
    void reject() override;

private:
    App &m_app;
    QList<ArticuloBuscado> m_listados;
    QString m_familia;
};

} // namespace tpv
