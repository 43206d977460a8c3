#pragma once

#include "closing/datos_caja.h"
#include "ui/declaraciones_pantalla.h"

#include <QColor>
#include <QDialog>
#include <QStringList>

namespace tpv {

// The skeleton the X, Z and blind Z screens share: a frameless modal dialog
// on the closing background with its controls in a centred frame, the till
// choice (Cajas) filled from the tills of the database, labels and touch keys
// built alike, and Form_Load run once, on the first showing. A change of the
// till choice after loading runs Cajas_Click.
class PantallaCierre : public QDialog
{
    Q_OBJECT

public:
    QFrame *FrameCentrado;
    QComboBox *Cajas = nullptr;
    // How many mails wait to be sent ("N emails pendientes"), hidden when none.
    QLabel *LblCorreosPendientes;

    // Reads the mail queue again into LblCorreosPendientes.
    void MuestraCorreosPendientes();

    virtual void Form_Load() = 0;
    virtual void Cajas_Click() = 0;

protected:
    // `tamano` is the dialog's size in pixels, `marco` the centred frame's
    // geometry in pixels.
    PantallaCierre(App &app, QWidget *parent, const QString &nombre, const QString &titulo, const QSize &tamano,
                   const QRect &marco);

    // A white bold label on `padre` (the centred frame when null).
    QLabel *Etiqueta(const char *nombre, const QString &texto, const QRect &donde, int puntos,
                     QWidget *padre = nullptr);
    // A touch key on the centred frame with its picture.
    ui::TouchButton *Boton(const char *nombre, const QString &texto, const QRect &donde, const QPixmap &dibujo);
    // The till choice on the centred frame.
    QComboBox *CreaCajas(const QRect &donde);

    // How the till choice is filled.
    struct EleccionCajas {
        QString Preferida;         // the till chosen when listed (the last row with its number)
        int PorDefecto = 0;        // the entry chosen otherwise; -1 none
        bool ConTodas = false;     // "Todas Cajas" ("T") after the tills when there are several
        bool TodasPreferida = false;  // and it is the one chosen
        QString Paso;              // the log prefix of a failed read
    };
    // Fills Cajas and `codigos` (the till number of each entry, "T" for all
    // tills) without running Cajas_Click; a failed read is told to the
    // operator and leaves what was read.
    void CargaCajas(QStringList &codigos, const EleccionCajas &eleccion);

    // Whether Form_Load has run.
    bool Cargado() const { return m_cargado; }
    void MarcaCargado(bool cargado) { m_cargado = cargado; }

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    App &m_app;

private:
    bool m_cargado = false;
};

// The background of the closing screens.
inline const QColor kFondoCierre{0x1C, 0x1C, 0x1C};
// The entry of the till choice that stands for every till.
inline const QString kTodasCajas = QStringLiteral("T");

} // namespace tpv
