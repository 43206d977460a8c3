#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QList>
#include <QPoint>
#include <array>

namespace tpv {

struct EstadoFrmModificarLinea;

// What the line editor answers for one showing.
struct ResultadoModificarLinea {
    // The modifiers key was pressed: the line's qualifiers are to be opened.
    bool Calificadores = false;
};

// "Modificaciones en la linea": the modal dialog through which one line of
// the open table is changed. Its public members are
// app.state<EstadoFrmModificarLinea>() (the opener sets them, the actions
// read them); the kind word of the line comes in EstadoDialogos::TextoMensaje,
// its qualifiers in EstadoPantallaVentas::CalificadoresPendientes and its
// course in EstadoPantallaVentas::GrupoActual. Every showing prepares the
// keys afresh (PreparaBotones). An action writes its change to the database
// and hides the dialog; the opener then reloads the table.
class FrmModificarLinea : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kNumeroBotones = 14;

    explicit FrmModificarLinea(App &app, QWidget *parent = nullptr);

    EstadoFrmModificarLinea &datos();

    // Read after the dialog has closed; every showing starts it afresh.
    const ResultadoModificarLinea &Resultado() const { return m_resultado; }

    // Where the dialog opens (top-left, global), beside the sales screen's
    // modify-line key; a null point leaves the dialog centred.
    QPoint PosicionApertura;

    // The opening rules: which keys show, enabled, with which caption.
    void PreparaBotones();
    // Stops Timer1 and hides the dialog.
    void CierraDialogo();
    void AnadeBotonVisible(ui::TouchButton *boton);
    // The visible keys in two columns, row by row, the close key last.
    void ColocaBotones();
    // The dispatcher of the fourteen action keys.
    void botonmodifica_Click(int indice);
    void Command2_Click();

    // --- Controls.
    std::array<ui::TouchButton *, kNumeroBotones> botonmodifica{};
    ui::TouchButton *Command2 = nullptr;  // close
    QLabel *Label2 = nullptr;             // the line
    QLabel *Label3 = nullptr;             // extra data (shop mode)
    QWidget *FrameCentrado = nullptr;
    QTimer *Timer1 = nullptr;
    // The keys shown, in layout order (rebuilt by ColocaBotones).
    QList<ui::TouchButton *> BotonesVisibles;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Load steps: captions, pictures, shop-mode captions, currency, points.
    void Form_Load();
    // The rights check: true when the operation may go on.
    bool permiso(const QString &clave, const QString &texto);
    // A key whose action this till does not offer yet.
    void noDisponible();

    // The line actions.
    void BorraLinea();
    void CambiaPrecioLinea();
    void CambiaCantidadLinea();
    void BorraTodo();
    void InvitaLinea();
    // The voucher code screen pays the line (or the whole table) with a voucher.
    void UsaBonoLinea();
    void InvitaTodo();
    void AplicaDescuentoLinea();
    void ModificaMenuLinea();
    void CambiaOrdenPlatos();
    void AnadeDatosLinea();
    void QuitaDatosLinea();
    void AvisoCambioLinea();

    App &m_app;
    ResultadoModificarLinea m_resultado;
};

} // namespace tpv
