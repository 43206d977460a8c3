#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace tpv {

class FrmInicio;

// The rank of the person who logged in through the login dialog.
// Reached through app.state<RangoAcceso>().
struct RangoAcceso {
    bool EsAdministrador = false;  // ADMINISTRADORES, SUPERUSUARIO or FRANQUICIADO
    bool EsAvanzado = false;       // AVANZADOS
};

// The rank word a group gives, setting the rank flags on the way:
// "ADMINISTRADORES", "AVANZADOS" or "OPERADORES". FRANQUICIADO leaves
// EsAvanzado as it was. Group names compare exactly.
QString AsignaRango(App &app, const QString &grupo);

// A typed code that reads as a number (digits, an optional sign and
// decimal part; blanks around allowed). Empty is not a number.
bool EsCodigoNumerico(const QString &texto);

// Makes the login dialog's first paint ready ahead, while the start-up
// waits for something else: the faces of its keys at this pixel ratio and
// its fonts, left in the shared caches. Nothing is built or shown; each
// small step runs only while `esperando()` holds, so it never delays the
// start once the wait is over.
void PreparaPintadoAcceso(qreal pixelRatio, const std::function<bool()> &esperando);

// The login dialog with the keypad. It takes a code (an operator's card
// code, or a user code of RsUsuariosGrupos), judges it and hands the rank
// word back as its Resultado(), closing itself one second later (Timer3).
// Around the keypad: the automatic entry countdown (INICIO_SIN, or a
// self-made restart marked "TURBOAUTO" in NUEVOSDATOS), the attendance
// screen, the cash machine's restart, remote support or the switch to the
// offline database, and the exit key that hands over to the start form's
// exit flow. The fifth numeric code that matches nobody ends the program.
//
// EntradaAceptada() tells the caller whether somebody was accepted; a
// dialog closed any other way hands nothing back. The start form is
// optional (tests): without it nothing is copied and the exit key does
// nothing. The dialog loads when first shown (Form_Load).
class VerificationDialog2Sinhuella : public QDialog
{
    Q_OBJECT

public:
    explicit VerificationDialog2Sinhuella(App &app, FrmInicio *inicio = nullptr, QWidget *parent = nullptr);
    ~VerificationDialog2Sinhuella() override;

    QFrame *FrameCentrado;
    ui::TouchEdit *txtCantidad;
    // txtCantidad's Tag: an operator code that replaces the typed text.
    QString TagCantidad;
    std::array<ui::TouchButton *, 10> Numeros;
    std::array<ui::TouchButton *, 4> Aceptarr;  // 0 accept, 1 delete, 2 exit, 3 "-"
    QLabel *LblTiempoEntrada;
    ui::TouchButton *fpEmer;    // "Soporte"
    ui::TouchButton *fpBtn1;    // cash machine restart
    ui::TouchButton *Command3;  // "Control presencia"
    QLabel *Label1;
    QLabel *Label2;             // "OFFLINE"
    QLabel *Label3;
    QLabel *lblVersion;
    QLabel *LblMd5;
    QLabel *LblAvisoLegal;
    QLabel *LBLemergencias;
    QLabel *ImagenResta;
    QTimer *tIMEReNTRADA;       // countdown, 1000 ms
    QTimer *Timer3;             // close after an accepted entry, 1000 ms
    QTimer *Timer4;             // validation of long codes, 500 ms

    short SegundosEntrada = 0;
    short IntentosFallidos = 0;
    bool HayHuellaActiva = false;

    bool EntradaAceptada() const { return m_aceptada; }
    // The rank word of the code it accepted; empty before any.
    const std::optional<QString> &Resultado() const { return m_rango; }

    // The opening steps; run once, when first shown.
    void Form_Load();
    // Validates the code in txtCantidad, as the accept key.
    Q_INVOKABLE void AceptarClick();
    // Closes the dialog without a result.
    void AceptadaHuellaApagate();

    void Numeros_Click(int Index);
    void Aceptarr_Click(int Index);
    void LblTiempoEntrada_Click();
    void tIMEReNTRADA_Timer();
    void Timer3_Timer();
    void Timer4_Timer();
    void fpEmer_Click();
    void fpBtn1_Click();
    void Command3_Click();

    void ValidaCodigoEntrada();
    void AceptaEntrada(const QString &rango);
    void PasaABaseOffline();

protected:
    VerificationDialog2Sinhuella(App &app, FrmInicio *inicio, const QString &nombre, QWidget *parent);

    // Differences of the fingerprint form.
    virtual bool validaCodigosLargos() const { return true; }
    virtual QString lineaReinicioCajon() const;
    virtual bool repintaAlPasarOffline() const { return true; }
    virtual void antesEntradaAutomatica() {}

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    App &m_app;
    QPointer<FrmInicio> m_inicio;

private:
    void construye();
    void copiaDeInicio();
    void cambiaTexto();
    void seleccionaTodo();
    void terminaPrograma();

    bool m_cargado = false;
    bool m_aceptada = false;
    std::optional<QString> m_rango;
};

} // namespace tpv
