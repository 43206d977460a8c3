#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QTimer;

namespace tpv {

class App;
class FrmMensajeTiempo;

// The timed notice's members that outlive one showing.
// Reached through app.state<EstadoFrmMensajeTiempo>().
struct EstadoFrmMensajeTiempo {
    bool MasTiempo = false;  // stay 50 times longer (50 s instead of 1)
    QPointer<FrmMensajeTiempo> Abierto;  // the timed notice on screen, if any
};

// The self-closing notice: TextoMensaje for 1 second (50 with MasTiempo,
// 0.1 for the two kitchen notices, which add "Espere por favor ..."). No
// buttons, no keys: it always closes itself. See frmmensajetiemposhow.
// accept() closes it as its timer does.
class FrmMensajeTiempo : public QDialog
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
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void load();

    App &m_app;
    bool m_loaded = false;
};

} // namespace tpv
