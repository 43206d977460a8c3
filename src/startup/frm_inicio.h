#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QElapsedTimer>
#include <QWidget>
#include <array>

namespace tpv {

// The start form frmInicio, the program's first window. Its one-shot Timer2
// runs the start-up sequence (SecuenciaArranque) once, as soon as the form
// has been painted for the first time (100 ms after it is built at the
// latest); the controls below are what the sequence and the load sequence
// show and hide meanwhile. The form registers itself as the start form of
// the run (EstadoSecuenciaArranque::Formulario).
class FrmInicio : public QWidget
{
    Q_OBJECT

public:
    explicit FrmInicio(App &app, QWidget *parent = nullptr);
    ~FrmInicio() override;

    // Shows `texto` on the status line and paints it at once (the start-up
    // keeps the event loop busy), at most once a frame: a text within a
    // frame of the last one painted is painted with the form's next paint.
    void MuestraEstado(const QString &texto);
    // Sets the progress bar to `valor`, painted at once under the same
    // once-a-frame rule as the status line.
    void MuestraProgreso(int valor);
    // Whether a control of the form may paint at once now: true when nothing
    // did within the last frame, and the frame then starts. The status line
    // and the progress bar share it, so a loop paints at the screen's pace.
    bool PintaAlInstante();
    // The form's last work when it goes (closed, or destroyed at the end of
    // the run), done once: the schema version of this program is stored in
    // the main database and the wristband reader's port, when the till has
    // one, is closed. Failures are ignored.
    void Form_Unload();
    // The way out of a cancelled start: closes the form, unloading it.
    void CierraInicioCancelado();

    QFrame *FrameCentrado;       // central content, kept in the middle of the form
    QLabel *ImagenResta;         // picture of the premises
    QLabel *Label4;
    QLabel *Label1;              // status line
    QProgressBar *Barra;
    QProgressBar *BarraEmer1;    // tables copied into the offline database; hidden otherwise
    QProgressBar *BarraEmer2;    // rows of the table being copied; hidden otherwise
    QLabel *Label3;              // connection line
    QLabel *lblVersion;
    QLabel *LblMd5;              // "MD5 " and the digest of the running program
    QLabel *LblAvisoLegal;       // legal notice; hidden while it has no text
    QLabel *ImagenCertificado;   // certified-invoicing mark
    QFrame *Frame1;              // the keypad for the operator's code
    ui::TouchEdit *txtCantidad;
    std::array<ui::TouchButton *, 10> Numeros;
    std::array<ui::TouchButton *, 4> Aceptarr;
    ui::TouchButton *Command3;   // attendance
    ui::TouchButton *fpEmer;     // emergency and remote support
    ui::TouchButton *fpBtn1;     // restart of the cash machine's connector program
    QTimer *Timer1;
    QTimer *Timer2;

signals:
    // The start-up sequence returned (the login has been handed over).
    void arranqueTerminado();
    // The start-up ended the program; the process ends with the code.
    void finPrograma(int codigo);

public slots:
    void Timer1_Timer();
    // Stops Timer2 and runs the start-up sequence.
    void Timer2_Timer();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Resize();
    // Sizes the frame, its keys and its letters to `escala` times the design.
    void Escala(double escala);

    App &m_app;
    double m_escala = 1.0;
    bool m_descargado = false;  // Form_Unload has run
    bool m_pintado = false;  // painted once: the start-up's tick has been brought forward
    QElapsedTimer m_pintadoAlInstante;  // since a control last painted at once
};

} // namespace tpv
