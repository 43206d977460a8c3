#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QImage>

#include <functional>

class QPushButton;

namespace tpv {

// The EAN check digit (modulo 10) of a 7- or 12-digit text; 0 for any other
// length. A character that is not a digit counts 0.
int CalculaDigitoControl(const QString &texto);
// The digits followed by their check digit.
QString CompletaCodigoEAN(const QString &digitos);

// The code an entry stands for: 7 or 12 digits get their check digit, 8 or
// 13 (or 9-11 and 14-20 characters, of which the first 8 or 13 count) must
// carry the right one. Empty, with `error` set to the message, otherwise.
QString CodigoEANValido(const QString &entrada, QString *error);

// The EAN-13 or EAN-8 symbol of a complete code, drawn by libzint on a
// white picture of 4095 by 945 twips (at 15 twips a pixel, scaled by
// `escala`), bars and the human-readable digits; an EAN-8 keeps its quiet
// zones, marked "<" and ">". A null image when the library refuses the code,
// with `error` set to the library's error number, a blank and its
// description.
QImage DibujaCodigoEAN(const QString &codigo, double escala = 1.0, QString *error = nullptr);

// The barcode form's messages: the system's box with the exclamation icon
// and the application's title.
void MuestraAviso(App &app, const QString &texto);

// The barcode form: turns a string of digits into an EAN-13 or EAN-8
// symbol in its picture `imgEAN`. Used by a document's totals block on a
// drawn page: the caller sets ElCodigoBarras and Posiciony (twips), and
// `Pagina` (what paints the picture on the page being composed), then
// shows the form; 100 ms later it generates, paints and closes itself.
// By hand: a code typed in txtCodigoBarras and "Generar EAN" (or Enter)
// draws it, a click on the picture prints it. A code with a wrong check
// digit is refused with "El dígito de control no es correcto." instead of
// being printed as another code.
class FrmImprimeCodigoBarras : public QDialog
{
    Q_OBJECT

public:
    explicit FrmImprimeCodigoBarras(App &app, QWidget *parent = nullptr);

    QString ElCodigoBarras;
    double Posicionx = 0;
    double Posiciony = 0;
    // Paints the picture at (x, y) twips on the page being composed.
    std::function<bool(const QImage &imagen, double x, double y)> Pagina;

    // Draws the code of txtCodigoBarras; false (and a message) when refused.
    bool Generar();
    // Hands the picture to Pagina.
    void ImprimeCodigoEAN();
    // The automatic run: ElCodigoBarras generated, painted, the form closed.
    void EjecutaAutomatico();

    QString CodigoEAN;
    int TipoEAN = 0;

    QLineEdit *txtCodigoBarras;
    QLineEdit *txtAlto;
    QPushButton *bGenerar;
    QLabel *imgEAN;
    QTimer *Timer1;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    App &m_app;
    QImage m_imagen;
};

// The automatic run without showing the form: the code's symbol painted at
// (x, y) twips through `pagina`; false when refused or not painted.
bool ImprimeCodigoBarrasEnPagina(App &app, const QString &codigo, double x, double y,
                                 const std::function<bool(const QImage &, double, double)> &pagina);

} // namespace tpv
