#pragma once

#include "ui/declaraciones_pantalla.h"
#include "ui/dialogo_tactil.h"

#include <QPointer>

namespace tpv {

class FrmMensajeTiempo;

// The timed notice on screen, if any.
// Reached through app.state<FrmMensajeTiempoAbierto>().
struct FrmMensajeTiempoAbierto {
    QPointer<FrmMensajeTiempo> Abierto;
};

// The self-closing notice: TextoMensaje for 1 second (50 with MasTiempo,
// 0.1 for the two kitchen notices, which add "Espere por favor ..."). No
// buttons, no keys: it always closes itself. See frmmensajetiemposhow.
// accept() closes it as its timer does.
class FrmMensajeTiempo : public ui::DialogoTactil
{
    Q_OBJECT

public:
    explicit FrmMensajeTiempo(App &app, QWidget *parent = nullptr);
    ~FrmMensajeTiempo() override;

    bool &MasTiempo;  // EstadoFrmMensajeTiempo's

    QLabel *LblMensaje;
    QLabel *Label1;  // "Espere por favor ..."
    QTimer *Timer1;  // closes the window

    void accept() override;
    void reject() override;

public slots:
    // What the timer does when it ticks (tests drive it directly).
    void Timer1_Timer();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void load();

    App &m_app;
    bool m_loaded = false;
};

} // namespace tpv
