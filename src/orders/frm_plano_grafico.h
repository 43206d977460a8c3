#pragma once

#include "orders/plano_grafico_datos.h"
#include "orders/reservas_plano.h"
#include "orders/selector_mesa.h"
#include "ui/declaraciones_pantalla.h"

#include <QDateTime>
#include <QHash>
#include <QPixmap>
#include <QPointer>

namespace tpv {

// The graphic table plan: the service places (or zones) on the right, and
// on the left the tables of the chosen one drawn at their stored places,
// scaled from the reference plan to the window, each drawn by its shape in
// the colours of its state (free, open, bill printed), with its name and small labels
// for its amount (LblTotal_n, below), kitchen sends (LBLImpresoveces_n, top
// right), the reservation at the chosen moment (LBlReserva_n, bottom) and a
// web-menu notice (LBlAvisos_n, "*" top left); the entry "X" shows every
// table as a list of cells instead. Touching a table closes with it as
// Resultado(): a table to open, a reservation seated at it, or its notices.
// The drawing of a table: the shape numbered by `foto` (its leading digits;
// "SINFOTO", empty or a number no list holds draw shape 1) in the list of
// its state, flat when the drawing style `tipoMesas` is 2.
QPixmap DibujoMesaPlano(EstadoMesaPlano estado, const QString &foto, int tipoMesas);
// The picture of a decoration: the number `foto` of the decorations list
// (one above the list shows its first picture); "SINFOTO", a text that is
// not a number or a number below 1 the plain decoration.
QPixmap DibujoAdorno(const QString &foto);
// A decoration's picture number below the list's first: no picture of the
// list is it, and the plan tells so.
bool NumeroAdornoFueraDeLista(const QString &foto);

class CobroPrepago;

class frmPlanoGrafico : public FrmPlaning
{
    Q_OBJECT

public:
    // `cobroPrepago`: handed to the reservation editor the plan opens (how
    // it takes a prepayment by the till's payment methods).
    explicit frmPlanoGrafico(App &app, QWidget *parent = nullptr, const CobroPrepago *cobroPrepago = nullptr);

    const CobroPrepago *CobroPrepagoReserva = nullptr;
    bool voydeReservas = false;  // opened by the reservation editor
    QString ReservaHora;         // "HH:MM", with voydeReservas
    QString ReservaDia;          // "dd/mm/yyyy", with voydeReservas

    QWidget *Plano = nullptr;              // the drawn plan; Mesas lists every table for "X"
    QListWidget *LugarServicio = nullptr;  // places or zones; item data: the key
    QCheckBox *ChkAbiertas = nullptr;      // "Solo abiertas"
    ui::TouchButton *FpBarra = nullptr;    // "BARRA"
    ui::TouchButton *fpBtn2 = nullptr;     // the table list one row up
    ui::TouchButton *fpBtn3 = nullptr;     // the table list one row down
    ui::TouchButton *Command1 = nullptr;   // the hidden exit only
    ui::TouchButton *Command2 = nullptr;   // add a table
    ui::TouchButton *Command5 = nullptr;   // remove a table
    ui::TouchButton *Command3 = nullptr;   // places list down
    ui::TouchButton *Command4 = nullptr;   // places list up
    ui::TouchButton *FpbTotal = nullptr;   // online-order alert
    QWidget *FrameReserva = nullptr;       // the reservation moment
    QCheckBox *Check1 = nullptr;           // "Ver reservas"
    QDateEdit *DtReservas = nullptr;
    QTimeEdit *DTPicker1 = nullptr;
    ui::TouchButton *SonicClickUltra1 = nullptr;  // "Reservas"
    QGroupBox *Frame3 = nullptr;           // "Ocupación", shown when covers are printed
    QLabel *LblOcupacion = nullptr;
    QTimer *Timer1 = nullptr;              // periodic refresh, 30 s
    QTimer *Timer2 = nullptr;              // hides FpbTotal, 5 s
    QTimer *Timer3 = nullptr;              // blinks the web-menu notice marks, 1 s
    QTimer *Timer4 = nullptr;              // refresh 500 ms after the moment changed
    QTimer *TmrPedido = nullptr;           // online-order alert, 30 s

    bool AmpliaMenu = true;  // the menu-enlarge flag, kept in the machine setting
    double EscalaX = 1, EscalaY = 1;
    QList<ReservaPlano> ReservasPlano;  // around the chosen moment

    // The drawn table of that number, when on the plan.
    ui::TouchButton *pieza(const QString &mesa) const;
    // The drawing under a drawn table.
    QLabel *dibujo(const QString &mesa) const;
    // A small label of a drawn table ("LblTotal", "LBLImpresoveces",
    // "LBlReserva", "LBlAvisos"), when on the plan.
    QLabel *etiqueta(const QString &nombre, const QString &mesa) const;
    // The drawn tables, in drawing order.
    const QList<ui::TouchButton *> &piezas() const { return m_piezas; }
    // The moment whose reservations are marked.
    QDateTime MomentoReservas() const;
    // Chooses the entry of the places list with that key and draws it.
    void eligeLugar(const QString &clave);
    // Brings the time-charged lines up to the clock and redraws the
    // current entry.
    void Refresca();
    // The periodic refresh: also polls the web notices, counts the covers,
    // and closes with the counter table when online orders are waiting.
    void ArrancaTimer1();
    // Closes as the counter key does.
    void test();
    // A touch on a drawn table or a cell of the list.
    void Mesitas_Click(const QString &mesa);
    void Mesas_Click(int fila, int columna);
    // "Reservas": the reservation editor on the plan's time; after a save
    // the plan closes asking to be opened again.
    void SonicClickUltra1_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void done(int r) override;

private:
    void conecta();
    void PreparaPlano();
    void LlenaLugares();
    void AjustaEntradasLugares();
    void MarcaLugaresConAvisos();
    void DibujaPlano();
    void ListaMesasLugares();
    void LimpiaPlano();
    void CargaReservas();
    void ReiniciaFechaReserva();
    void ActivaVistaReservas(bool activa);
    void MuestraOcupacion();
    void ponPieza(const MesaPlano &m);
    // Choosing a table for a booking: closes with the table where it can be
    // booked, else says it cannot; false where no booking is being chosen.
    bool eligeParaReserva(const QString &mesa);
    bool preguntaReserva(const QString &mesa, const QString &claveReserva, bool enPieza);
    void fpBtn1_Click();
    void FpBarra_Click();
    void momentoCambiado();
    // The window's key handling: with Dallas keys, Enter runs the hidden
    // exit (true when it closed the window) and any other key's character
    // is added to the typed sequence.
    bool TeclaVentana(const QKeyEvent &tecla);

    QList<ui::TouchButton *> m_piezas;
    QList<QLabel *> m_dibujos;
    QList<QWidget *> m_etiquetas;
    bool m_avisoOscuro = false;  // the notice marks' colour of the blink
    QList<QWidget *> m_adornos;
    // The background picture of the plan ("Image1"): a drawing that stops
    // before its background, or fails to read the picture, leaves it as
    // it was; none while the plan shows no picture.
    QPointer<QLabel> m_fondo;
    QHash<QString, Centimos> m_importes;
    bool m_preparado = false;
    QObject *m_teclas = nullptr;  // the typed keys' watch, installed while shown
};

} // namespace tpv
