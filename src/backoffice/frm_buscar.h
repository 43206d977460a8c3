#pragma once

#include <QDialog>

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
// (EstadoPantallaVentas::TxtCodigo) and leaves DialogoCancelado false;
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

    QLineEdit *TxtBuscar = nullptr;
    QListWidget *Lista = nullptr;  // items carry the article code as data
    QLabel *LblAviso = nullptr;
    ui::TouchButton *fpAceptar = nullptr;
    ui::TouchButton *fpSalir = nullptr;

    // Lists the articles for the text in TxtBuscar, the first one chosen.
    void Busca();
    // Chooses the row of that code, when listed.
    void seleccionaArticulo(const QString &codigo);

    void accept() override;
    void reject() override;

private:
    App &m_app;
};

} // namespace tpv
