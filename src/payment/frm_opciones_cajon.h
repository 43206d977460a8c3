#pragma once

#include "core/totales_documento.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>

#include <optional>
#include <QList>

namespace tpv {

// The operator's menu of the automatic cash machine: the machine's own
// menu, stacker and cassette moves and withdrawals, the mixed hopper, the
// notes cover, the float collection, the reset, the balancing against the
// till, the relaunch of the control program and switching the link off.
// The keys shown depend on the machine type (CajonTipo); every key that
// acts on the machine checks the operator's right first. Shown modally;
// most operations close it.
class FrmOpcionesCajon : public QDialog
{
    Q_OBJECT

public:
    explicit FrmOpcionesCajon(App &app, QWidget *parent = nullptr);

    QFrame *FrameCentrado;
    QLabel *Label1;
    ui::TouchButton *Command1;
    ui::TouchButton *CmdRepetir;
    ui::TouchButton *Command5;
    ui::TouchButton *SonicClickUltra1;
    ui::TouchButton *Command2;
    ui::TouchButton *Command4;
    ui::TouchButton *SonicClickUltra3;
    ui::TouchButton *SonicClickUltra6;
    ui::TouchButton *SonicClickUltra5;
    ui::TouchButton *SonicClickUltra4;
    ui::TouchButton *Command3;
    ui::TouchButton *SonicClickUltra2;

    // The visible keys in layout order, as placed at the last activation.
    QList<ui::TouchButton *> BotonesVisibles;

    // The total the machine holds; kSinSaldoCajon when the levels query failed.
    Centimos DameSaldoCajon();
    void ColocaBotones();
    void OcultaOpciones();

public slots:
    void Command1_Click();
    void CmdRepetir_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void SonicClickUltra1_Click();
    void SonicClickUltra2_Click();
    void SonicClickUltra3_Click();
    void SonicClickUltra4_Click();
    void SonicClickUltra5_Click();
    void SonicClickUltra6_Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    bool permitido(const QString &permiso, const QString &texto);
    void log(const QString &texto);
    void ocultaSiempre(ui::TouchButton *boton);

    App &m_app;
};

// The CashGuard back office was opened from the menu; the relaunch then
// checks the machine's total against SaldoAntesCajon.
// Reached through app.state<VisitaBackofficeCajon>().
struct VisitaBackofficeCajon {
    bool Visitado = false;
};

// The menu's load, done once per run: arms the relaunch for every machine
// type but "1".
void CargaOpcionesCajon(App &app);
// Shows the menu modally.
void MuestraOpcionesCajon(App &app, QWidget *parent);
// The closing menu's cash machine key: the options menu for types "1" to
// "9", else the machine's own menu.
void MenuCajonAutomatico(App &app, QWidget *parent);
// Hides the menu if it is open.
void OcultaOpciones(App &app);
// The relaunch key's caption, on the open menu and on every later showing.
void RotulaRelanzarCajon(App &app, const QString &rotulo);
// The total the machine holds (levels query with the levels key), in
// cents; kSinSaldoCajon after the notice "Problema en consulta niveles del
// cajon".
constexpr Centimos kSinSaldoCajon = -999900;
Centimos DameSaldoCajon(App &app);
// Starts the on-screen keyboard of the program folder ("teclado.exe").
void LanzaTecladoPantalla(App &app);

// The banknote-moves picker of machine type "6": "1" all notes, "2" to the
// base level, "3" to the working level, "4" to a quantity, handed back in
// Resultado(); "Cancelar", or closing it, leaves Resultado() empty.
class FrmOpcionesCajonStaker : public QDialog
{
    Q_OBJECT

public:
    explicit FrmOpcionesCajonStaker(App &app, QWidget *parent = nullptr);

    const std::optional<QString> &Resultado() const { return m_opcion; }

    QLabel *Label1;
    QFrame *FrameCentrado;
    ui::TouchButton *CmdRepetir;
    ui::TouchButton *SonicClickUltra1;
    ui::TouchButton *SonicClickUltra2;
    ui::TouchButton *SonicClickUltra4;
    ui::TouchButton *SonicClickUltra3;

private:
    std::optional<QString> m_opcion;
};

} // namespace tpv
