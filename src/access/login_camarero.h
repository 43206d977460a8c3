#pragma once

#include "state/identificacion_operador.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QIcon>
#include <QSize>
#include <QString>

#include <optional>

namespace tpv {

struct DatosOperador;

// The operator identification by card, wristband or code: the operator
// whose code or card code is typed in txtCodigo. Aceptar with a known
// operator who is clocked in makes its code the screen's Resultado() and
// leaves its name and photo in the ...Identificado values; one not clocked
// in is refused with "Operador no activo" (the operators are read again),
// an unknown code with "Código de Operador incorrecto"; these leave
// Resultado() as it was.
class FrmLoginCamarero : public QDialog
{
    Q_OBJECT

public:
    explicit FrmLoginCamarero(App &app, QWidget *parent = nullptr);

    QLineEdit *txtCodigo = nullptr;
    QLabel *LblNombre = nullptr;                // why a code was refused
    ui::TouchButton *Aceptar = nullptr;
    ui::TouchButton *Cancelar = nullptr;
    ui::TouchButton *Command3 = nullptr;        // "Fichar": the attendance dialog

    void accept() override;

    // The identified operator's code; empty while nobody identified.
    const std::optional<QString> &Resultado() const { return m_operador; }

protected:
    App &m_app;
    std::optional<QString> m_operador;
};

// An operator's picture in the picker: his photo file when it loads, else
// his initials drawn on the picker's dark ground; null without a name.
QIcon FotoOperadorLista(const DatosOperador &operador, QSize tamano);

// The operator picture grid: the active operators; Aceptar (or a press on
// one) with one chosen asks an operator with a card code for it ("Clave
// para " + his name on the password keypad) and, once given, makes his
// code the screen's Resultado() (none when none is chosen) and resets
// TicksInactividad; a code refused leaves the grid open.
class FrmCamareroGrafico : public QDialog
{
    Q_OBJECT

public:
    explicit FrmCamareroGrafico(App &app, QWidget *parent = nullptr);

    QListWidget *Lista = nullptr;  // items carry the operator code as data
    ui::TouchButton *Aceptar = nullptr;
    ui::TouchButton *Cancelar = nullptr;
    ui::TouchButton *Command3 = nullptr;  // "Fichar": the attendance dialog
    // "Añade un nuevo Operador": on yes the activation grid, then the list
    // again with whoever was made active.
    ui::TouchButton *AnadeCamar = nullptr;

    // Selects the row of that operator, when listed.
    void seleccionaOperador(const QString &codigo);
    void accept() override;

    // The chosen operator's code; empty while none was chosen.
    const std::optional<QString> &Resultado() const { return m_operador; }

private:
    void cargaLista();
    // Whether the operator `codigo` is taken: at once without a card code
    // (or while identification is switched off), else when the keypad's
    // "Clave para " + his name is answered with either of his card codes.
    bool claveAceptada(const QString &codigo);
    App &m_app;
    std::optional<QString> m_operador;
};

// Shows the identification screen modally (FrmCamareroHuella in fingerprint
// mode, else FrmCamareroPulsera) and resets TicksInactividad to 0; returns
// the identified operator's code, empty when nobody identified.
std::optional<QString> MuestraLoginCamarero(App &app);

// Shows FrmCamareroGrafico modally; returns as MuestraLoginCamarero does.
std::optional<QString> MuestraCamareroGrafico(App &app);

} // namespace tpv
