#pragma once

#include "catalogue/dialogo_constructor.h"
#include "catalogue/grupos_modificadores.h"
#include "customers/datos_clientes.h"
#include "ui/declaraciones_pantalla.h"

#include <QMap>
#include <QStringList>

#include <array>
#include <optional>

namespace tpv {

// What FrmNuevoCliente shows; the numbers are the modes' stored meaning.
enum class ModoCliente : short {
    Nuevo = 0,                  // the record panel, a new customer
    Edicion = 2,                // the record panel, the sale's customer
    Calificador = 3,            // a new line modifier of GrupoCalificador
    Observaciones = 4,          // the prompt, titled "Observaciones"
    Nombre = 5,                 // the prompt, titled "Nombre Cliente"
    Busqueda = 6,               // the prompt, a customer search text
    Teclado = 10,               // the plain prompt asking TextoMensaje
    ModificadorImpresion = 99,  // the prompt, a new print modifier
};

// The customer form and the program's one-line text prompt, by the mode it
// is built with:
// - 0 new customer: the record panel proposes MiMaximoCliente plus one as the
//   internal code; "Grabar" checks and stores the customer and makes it the
//   customer of the sale (EstadoVenta ClienteActual, DescuentoActual;
//   EstadoClienteVenta);
// - 2 edit the customer EstadoVenta ClienteActual; "Grabar" stores it;
// - 3 new line modifier (see GrupoCalificador);
// - 6 search text: the stored search condition comes back in
//   CondicionBusqueda() ("NOMBRE", ...) and the text in Resultado();
// - any other mode: TextoMensaje is the question; accepting hands the typed
//   text back in Resultado().
// Leaving rejects the screen and changes nothing else. Touching a line of
// the live search list (typing three characters in the tax id, name or
// phone box) makes that customer the customer of the sale and closes. In
// modes 0 and 2 Resultado() is the internal code of the customer stored or
// picked from the list.
class FrmNuevoCliente : public DialogoConstructor
{
    Q_OBJECT

public:
    explicit FrmNuevoCliente(App &app, QWidget *parent = nullptr, ModoCliente modo = ModoCliente::Teclado);

    // The prompt's field takes 50 characters unless its caller asks for
    // another limit; kSinLargoMaximo: as many as the box holds.
    static constexpr int kLargoTexto = 50;
    static constexpr int kSinLargoMaximo = 32767;

    // Shows the text prompt asking `titulo` in mode `modo` (the plain
    // prompt, observations, customer name, search text or new print
    // modifier), starting at `inicial` (cut to `largo`) where the mode shows
    // it, taking at most `largo` characters, and returns the text accepted;
    // nothing when it was left.
    static std::optional<QString> pide(App &app, QWidget *parent, const QString &titulo,
                                       const QString &inicial = QString(), int largo = kLargoTexto,
                                       ModoCliente modo = ModoCliente::Teclado);
    // The text the prompt accepted at its last showing (modes 0 and 2: the
    // customer's internal code); nothing when it was left or has not closed.
    const std::optional<QString> &Resultado() const { return m_resultado; }
    // Mode 6: the search condition the accepted text is for ("NOMBRE",
    // "TARJETA", "DIRECCION", "TELEFONO" or "DNI").
    const QString &CondicionBusqueda() const { return m_condicion; }

    // The most characters the prompt's answer may have (a new line
    // modifier always takes kLargoTexto).
    int LargoMaximo = kLargoTexto;
    // The text the prompt starts with (every mode but 3).
    QString Inicial;
    // Highest customer number so far, for mode 0 ("0" none).
    QString MiMaximoCliente = QStringLiteral("0");
    // Off: a customer stored in mode 0 or picked from the live list is only
    // handed back in Resultado(), the sale's customer left as it is (a
    // picker for something else than the sale, such as a budget).
    bool AsignaVenta = true;
    // A phone number to start with in orders mode.
    QString Eltelefono;
    // Mode 3, a new line modifier: its group (set by the caller before the
    // screen is shown) and the modifier groups the caller holds; "Grabar" stores
    // the text as a modifier of the group and closes, says "El calificador
    // seleccionado ya existe" and stays, or closes cancelled when all 999
    // codes are taken.
    QString GrupoCalificador;
    QList<GrupoModificadores> GruposCalificadores;

    QLineEdit *txtTexto;  // the prompt's field

    // The record panel (modes 0 and 2): the fields by their index
    // (0 tax id, 1 name, 2 address, 3 town, 4 postcode, 5 province,
    // 6 discount, 7 card, 9 phone, 11 fax, 12 delivery address, 13 delivery
    // town, 14 e-mail, 15 date, 21 trade name) and the notes field.
    QWidget *FrameCentrado = nullptr;
    QMap<int, QLineEdit *> txtNombre;
    QPlainTextEdit *txtObservaciones = nullptr;
    QCheckBox *Check2 = nullptr;  // "Recargo equivalencia"
    QCheckBox *Check3 = nullptr;  // "Cliente Internacional"
    QLabel *Label1 = nullptr;     // caption of the tax id
    QLabel *Label10 = nullptr;    // the internal code on screen
    QLabel *Label12 = nullptr;    // caption of the notes field
    QLabel *Label14 = nullptr;    // caption of field 11 (fax, or the document kind)
    QLabel *Label21 = nullptr;    // caption of the trade name, field 21
    // With the currency "SOL" the kind of the identity document ("RUC",
    // "DNI", "OTROS") stands where field 11 is and is stored in fax.
    QComboBox *Combo1 = nullptr;
    // The notes editor over the record panel: touching or entering the
    // notes field opens it with their text (field 25, any length, a line
    // per ENTER) and hides "Grabar" and "Salir"; "Aceptar" (fpBtn7) puts
    // the text back into the notes and shows them again.
    QWidget *Frame11 = nullptr;
    QPlainTextEdit *txtNotas = nullptr;   // field 25
    ui::TouchButton *fpBtn7 = nullptr;    // "Aceptar"
    void AbreObservaciones();
    void AceptaObservaciones();
    QListWidget *List1 = nullptr; // live search
    QStringList List2;            // the internal code of each line of List1
    ui::TouchButton *fpBtn9 = nullptr;  // closes the live search list
    ui::TouchButton *FpGrabar = nullptr;
    ui::TouchButton *FpSalir = nullptr;

    // Hairdresser mode (EsPeluqueria): the last colour treatment, fields 16
    // (date) to 20 (product, oxidation, mixture, stylist), on the panel
    // Frame1 that "+ Datos" (Command1) opens and closes; stored packed in
    // fax with the customer, and added to the notes when Check1 is ticked.
    QWidget *Frame1 = nullptr;
    QCheckBox *Check1 = nullptr;  // "Añadir como observaciones al cliente"
    ui::TouchButton *Command1 = nullptr;  // "+ Datos" / "Atras"
    void MasDatos();

    // The on-screen keyboard along the bottom: letter keys (FbTeclado 0-26
    // and "*" 27) append to the current field; the other keys type at the
    // caret of the focused field.
    QWidget *Teclado = nullptr;
    std::array<ui::TouchButton *, 28> FbTeclado{};
    std::array<ui::TouchButton *, 10> FpNumeros{};
    ui::TouchButton *fpBtn1 = nullptr;  // "Bloq. Mayus." / "Bloq. Minus."
    ui::TouchButton *fpBtn2 = nullptr;  // "<--"
    ui::TouchButton *fpBtn3 = nullptr;  // "\"
    ui::TouchButton *fpBtn4 = nullptr;  // "º"
    ui::TouchButton *fpBtn5 = nullptr;  // "@"
    ui::TouchButton *fpBtn6 = nullptr;  // "/"
    ui::TouchButton *fpBtn8 = nullptr;  // "-"
    ui::TouchButton *fpPunto = nullptr;
    ui::TouchButton *FpComa = nullptr;
    ui::TouchButton *FpEspacio = nullptr;
    ui::TouchButton *FpEnter = nullptr;

    ModoCliente Modo() const { return m_modo; }
    // The ENTER key: the next field of the record panel, else "Grabar".
    void PulsaEnter();
    // Picks line `fila` of the live search list.
    void EligeDeLista(int fila);

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool esFicha() const { return m_modo == ModoCliente::Nuevo || m_modo == ModoCliente::Edicion; }
    void construyeFicha();
    void construyePeluqueria();
    bool esPeluqueria() const;
    bool esSol() const;
    void muestraDatosPeluqueria(const QString &fechaAlta, const QString &fax);
    void construyeTeclado();
    QLineEdit *campo(int indice) const;
    void tecleaEnFoco(const QString &texto, int tecla = 0);
    // Sets the lock key and the letter keys to capitals or small letters.
    void ponMayusculas(bool mayusculas);
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void campoCambiado(int indice);
    // Places the live search list under box `indice`, its right edge on
    // the name box's, and its close key at its top-right corner.
    void colocaLista(int indice);
    void colocaCierreLista();
    void saleDeCampo(int indice);
    void CargaCliente(const QString &codigo);
    void AsignaClienteVenta(const QString &codigo);
    bool ValidaDatosCliente();
    bool grabaFicha();

    ModoCliente m_modo = ModoCliente::Teclado;
    int CampoActual = 0;
    bool CargandoCliente = false;
    QString NumeroClienteNuevo;
    bool m_mostrado = false;
    // The values the check collected, for the save and the hand-back.
    struct Recogidos {
        QString dni, nombre, descuento;
    } m_recogidos;
    std::optional<FichaCliente> m_leida;  // the record as CargaCliente read it
    std::optional<QString> m_resultado;
    QString m_condicion;
};

} // namespace tpv
