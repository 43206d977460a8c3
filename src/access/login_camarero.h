#pragma once

#include "core/operadores.h"
#include "state/identificacion_operador.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>
#include <QTimer>

#include <optional>

namespace tpv {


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
    // The attendance form "Fichar" opens: the fingerprint one (true), the
    // plain one (false), or by the fingerprint login setting (none).
    std::optional<bool> m_presenciaConHuella;
};

// An operator's picture in the picker, at `tamano`: his photo file when it
// loads, else the stock picture of an operator without a photo.
QIcon FotoOperadorLista(const DatosOperador &operador, QSize tamano);

// The operator picture grid: the active room staff (the delivery staff
// while SoloRepartidores asks for them and any is active), fifteen to a
// page. Aceptar (or a press on one) with one chosen asks an operator with a
// card code for it ("Clave para " + his name on the password keypad) and,
// once given, makes his code the screen's Resultado() (none when none is
// chosen), tells the camera link "Soy " + his name and resets
// TicksInactividad; a code refused leaves the grid open.
class FrmCamareroGrafico : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kPorPagina = 15;

    explicit FrmCamareroGrafico(App &app, QWidget *parent = nullptr);
    // The automatic test run's press: the first operator of the page.
    void test();

    QListWidget *Lista = nullptr;  // the page's operators; items carry the code as data
    ui::TouchButton *Aceptar = nullptr;
    ui::TouchButton *Cancelar = nullptr;  // hidden: the picker is left only by a choice
    ui::TouchButton *Command3 = nullptr;  // "Fichar": the attendance dialog
    // "Añade un nuevo Operador": on yes the activation grid, then the list
    // again with whoever was made active.
    ui::TouchButton *AnadeCamar = nullptr;
    ui::TouchButton *Command1 = nullptr;   // previous page
    ui::TouchButton *Command2 = nullptr;   // next page
    // "Ventas pendientes operador": on yes the next press lists that
    // operator's pending consumption instead of choosing him.
    ui::TouchButton *fpBtn1 = nullptr;
    ui::TouchButton *fpBtn2 = nullptr;     // "Todas las ventas pendientes"
    ui::TouchButton *command4 = nullptr;   // "Refrescar": the operators read again
    // "Pedidos", in orders mode: switches between room and delivery staff.
    ui::TouchButton *FpPedidos = nullptr;

    QLabel *lblHora = nullptr;          // the time, "HH:MM"
    QLabel *LblUltimaVenta = nullptr;   // the sales screen's last sale
    QLabel *Label1 = nullptr;           // the product's and dealer's lines in turn
    QLabel *FpPedidosOnline = nullptr;  // "HAY PEDIDOS ONLINE !!"
    QLabel *FpPedidosMesas = nullptr;   // "HAY AVISOS  !!"
    // 8 s: the next line of Label1, the idle count, the web notices and
    // the last sale; 20 s: the time; 10 s: the notice strips.
    QTimer *Timer1 = nullptr;
    // The sales screen's total (pressing it does nothing) gives way to the
    // customer display's adverts after 5 s; 3: the adverts' turn.
    ui::TouchButton *FpbTotal = nullptr;
    QTimer *Timer2 = nullptr;
    QTimer *Timer3 = nullptr;
    QTimer *Timer4 = nullptr;
    QTimer *TmrPedido = nullptr;

    int PaginaActual = 0;
    int TicksAbierto = 0;  // Timer1 ticks while waiting, up to 100
    int IndiceLineaVisor = 0;
    bool VerConsumosPendientes = false;
    bool MuestraCamarerosSala = false;  // FpPedidos shows the room staff

    // The last page; -1 while nobody is listed.
    int UltimaPagina() const;
    // Shows the page of that operator with his row selected, when listed.
    void seleccionaOperador(const QString &codigo);
    void accept() override;
    // The picker closes only once an operator is chosen: reject() keeps it.
    void reject() override;
    // "Refrescar": the operators read again and the grid from its first page.
    void RecargaOperadoresPresencia();
    // The picture list as high as the whole rows of pictures the display
    // leaves room for (at most three) and as wide as a page needs.
    void ajustaLista();
    void Timer1_Timer();
    void TmrPedido_Timer();
    void Timer2_Timer();
    void done(int resultado) override;

    // The chosen operator's code; empty while none was chosen.
    const std::optional<QString> &Resultado() const { return m_operador; }

private:
    void cargaLista();
    void dibujaPagina();
    // Whether the operator `codigo` is taken: at once without a card code
    // (or while identification is switched off), else when the keypad's
    // "Clave para " + his name is answered with either of his card codes.
    bool claveAceptada(const QString &codigo);
    App &m_app;
    QList<DatosOperador> m_camareros;  // everyone listed, all pages
    std::optional<QString> m_operador;
};

// The hour after which an operator screen reads the operators again
// (OperPresenciaHora): true when it has passed, a value that is no time of
// day counting as now. GuardaHoraRecargaOperadores sets it five minutes
// ahead; past midnight it holds the date too, and passes once that day's
// hour has.
bool TocaRecargarOperadores(App &app);
void GuardaHoraRecargaOperadores(App &app);

// The listing of pending consumption: the operator `codigo`'s (shown as
// the current operator while it is open), or everyone's without one.
void MuestraConsumosPendientes(App &app, QWidget *padre, const std::optional<QString> &codigo);

// The customer display's adverts while an operator screen waits: from
// the second advert line on, one every VisorPubli seconds on `timer`; an
// empty line blanks the display, the others go as stored (`recortada`:
// without their outer blanks). ArrancaAnunciosVisor sends the first as
// stored (an empty one writes nothing) and starts the timer; ApagaAnunciosVisor blanks the display when adverts
// are set.
void ArrancaAnunciosVisor(App &app, int &indice, QTimer *timer);
void SiguienteAnuncioVisor(App &app, int &indice, bool recortada = false);
void ApagaAnunciosVisor(App &app);

// The sales screen's big total as the picker shows it: of three lines or
// more, the first and the third joined by two blanks.
QString FormateaTotal(const QString &total);

// A timer of the operator screens, named and with its interval, stopped.
QTimer *TemporizadorOperador(QObject *padre, const char *nombre, int ms);

// The notice strips of the operator screens: each is shown once the sales
// screen has notices of its kind, and stays while the screen is open.
void MuestraAvisosEspera(App &app, QLabel *pedidosOnline, QLabel *avisosMesas);

// The camera link's free-text event (kind 22) with `texto` as description.
void EventoCamarasOperador(App &app, const QString &texto);

// Shows the identification screen modally (FrmCamareroHuella in fingerprint
// mode, else FrmCamareroPulsera) and resets TicksInactividad to 0; returns
// the identified operator's code, empty when nobody identified.
std::optional<QString> MuestraLoginCamarero(App &app);

// Shows FrmCamareroGrafico modally; returns as MuestraLoginCamarero does.
std::optional<QString> MuestraCamareroGrafico(App &app);

} // namespace tpv
