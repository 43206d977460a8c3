#pragma once

#include "ui/declaraciones_pantalla.h"
#include "ui/dialogo_tactil.h"

#include <QPointer>
#include <QRect>
#include <QString>

#include <array>
#include <optional>

namespace tpv {

class FrmCambiaCantidad;

// The numeric keypad's members that outlive one showing.
// Reached through app.state<EstadoFrmCambiaCantidad>().
struct EstadoFrmCambiaCantidad {
    bool NoNegativos = false;  // hide the sign key for the next showing only
    bool Nofoco = false;       // next showing: focus on the back key, not the entry
    QPointer<FrmCambiaCantidad> Abierto;  // the keypad on screen, if any
};

// Makes a numeric keypad's keys on `parent`, named as the keypad names them
// ("Numeros(i)", "Aceptarr(i)"): the digits 1 to 9 in three rows above 0,
// accept two rows high in the fourth column under the back key, cancel at
// its top, the sign and the decimal separator beside 0. `celda(fila,
// columna, filas)` gives the rectangle of a key.
void CreaTecladoNumerico(QWidget &parent, std::array<ui::TouchButton *, 10> &numeros,
                         std::array<ui::TouchButton *, 5> &aceptarr, QRect (*celda)(int fila, int columna, int filas));

// The largest amount or quantity the keypad accepts, either sign.
inline constexpr double kMayorCantidadTeclado = 99999999.99;
// A finite number no larger than kMayorCantidadTeclado in absolute value.
bool CantidadAdmitida(double valor);

// The keypad's mode for a telephone number: digits only, kept as typed
// (a leading 0 too), empty allowed, of any length.
inline const QString kModoTelefono = QStringLiteral("TELEFONO");

// What the keypad answered. Neither flag set: it was closed without an
// answer, and Valor is the starting value.
struct ResultadoCambiaCantidad {
    bool Aceptado = false;   // the accept key closed it
    bool Cancelado = false;  // the cancel key closed it; Valor is the starting value
    QString Valor;           // the accepted number as typed (the quantity after the unit-price key)
    QString PrecioUnitario;  // the unit price typed after the unit-price key, else ""
};

// The numeric keypad on which every number is typed. Pregunta() sets its
// title, its starting value ("" for 0) and its mode ("NONEGATIVOS",
// "NONEGATIVOSNOCANCELAR", "cantidad", kModoTelefono or "") and the unit price offered
// after the unit-price key ("" for none); where wanted the caller also sets
// NoNegativos and Nofoco. After it closes, Resultado()
// holds its answer: the accepted number as typed (a larger one than
// kMayorCantidadTeclado is refused with a notice and the keypad stays), or
// cancelled with the starting value. After the unit-price key the answer is
// the quantity, with the unit price beside it.
//
// accept() and reject() run the accept and cancel keys' steps, so a script
// may type into txtCantidad and accept().
//
// pide() does all of that in one call: it sets the prompt, shows the keypad
// and returns its answer.
class FrmCambiaCantidad : public ui::DialogoTactil
{
    Q_OBJECT

public:
    explicit FrmCambiaCantidad(App &app, QWidget *parent = nullptr);
    ~FrmCambiaCantidad() override;

    // Shows the keypad titled `titulo`, starting at `inicial` ("" for 0),
    // in mode `modo`, offering `precioUnidad` after the unit-price key, and
    // returns what it answered.
    static ResultadoCambiaCantidad pide(App &app, QWidget *parent, const QString &titulo, const QString &inicial,
                                        const QString &modo = QString(), const QString &precioUnidad = QString());
    // The title, starting value, mode and offered unit price of the next showing.
    void Pregunta(const QString &titulo, const QString &inicial, const QString &modo = QString(),
                  const QString &precioUnidad = QString());
    // The title it was asked with.
    const QString &Titulo() const { return m_titulo; }
    // The answer of the last showing.
    const ResultadoCambiaCantidad &Resultado() const { return m_resultado; }

    // The members of the one keypad of the run (EstadoFrmCambiaCantidad's).
    bool &NoNegativos;
    bool &Nofoco;

    QLabel *lblTitulo;
    ui::TouchButton *Label7;       // weight display; pressing it accepts the weight
    ui::TouchEdit *txtCantidad;
    ui::TouchButton *Command1;     // "Retrocede IVA": removes the tax from a price
    ui::TouchButton *Command2;     // "Recupera PESO"
    ui::TouchButton *Command3;     // "Precio unitario"
    std::array<ui::TouchButton *, 10> Numeros;  // index = digit
    // 0 accept, 1 back, 2 sign, 3 cancel, 4 decimal separator
    std::array<ui::TouchButton *, 5> Aceptarr;

    void accept() override;
    void reject() override;

protected:
    // `sencillo`: the plain keypad of FrmCambiaCantidad2.
    FrmCambiaCantidad(App &app, QWidget *parent, bool sencillo);
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load();
    void loadSencillo();
    // The keypad's pictures, and the sign key hidden where negatives are barred.
    void cargaTeclas();
    // The keys the mode leaves out, and the starting quantity, selected.
    void muestraEntrada();
    void pulsaNumero(int digito);
    void pulsaSigno();
    void pulsaRetroceso();
    void pulsaSeparador();
    void pasoAceptar();
    void pasoCancelar();
    void quitaImpuesto();
    void recuperaPeso();
    void precioUnitario();
    void pulsaPeso();
    void cambiaPeso(const QString &texto);
    void ponEntrada(const QString &texto);

    // Numbers as typed on this till: with a decimal point (ComaDecimal off)
    // the point is the decimal separator and the comma groups thousands.
    std::optional<double> leeNumero(const QString &texto) const;
    QString escribeNumero(double valor) const;

    App &m_app;
    bool m_loaded = false;
    QString CantidadGuardada;
    QString m_titulo;
    QString m_inicial;
    QString m_modo;
    QString m_precioUnidad;
    bool m_sencillo = false;
    ResultadoCambiaCantidad m_resultado;
};

// The plain keypad for whole numbers and codes (a document number, a
// postcode, a scanned code): the same keys, entry and hand-over as
// FrmCambiaCantidad, without the weight display, the context keys, the
// unit-price step and the title words; its mode words are
// "NONEGATIVOS" and "NONEGATIVOSNOCANCELAR". A number of any size is
// accepted, so a scanner that types a long code and Enter closes it with
// the code.
class FrmCambiaCantidad2 : public FrmCambiaCantidad
{
    Q_OBJECT

public:
    explicit FrmCambiaCantidad2(App &app, QWidget *parent = nullptr);

    // As FrmCambiaCantidad::pide, on the plain keypad.
    static ResultadoCambiaCantidad pide(App &app, QWidget *parent, const QString &titulo, const QString &inicial,
                                        const QString &modo = QString());
};

// The keypad when it is the screen in use (no other dialog above it), for
// the scale readers that write the weight into its Label7.
FrmCambiaCantidad *FrmCambiaCantidadActiva(App &app);

// The scale's way to the keypad in use (EstadoBalanza::MuestraPeso): shows
// the weight in its Label7 and, when `estable` holds a value, enables or
// disables it.
void MuestraPesoEnTeclado(App &app, const QString &peso, std::optional<bool> estable);
// Registers MuestraPesoEnTeclado as the scale's way to the keypad (PesoEnTeclado).
void RegistraPesoEnTeclado(App &app);

// Asks the preparation time of the order, hour then minute, on the keypad
// and returns it as "HH:MM"; nothing when an answer was no number.
std::optional<QString> PideHoraPreparacion(App &app);

} // namespace tpv
