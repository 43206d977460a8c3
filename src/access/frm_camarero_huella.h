#pragma once

#include "access/login_camarero.h"
#include "ui/declaraciones_pantalla.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace tpv {

// The waiter identification screen of a till with the fingerprint reader.
// An operator types his card code on the keypad (masked), presents his
// card or wristband (the readers fill the code box and run the
// identification), or puts a finger on the reader. A typed or read code is
// compared, without regard to case, with the operators' card codes only,
// never with their operator codes; a recognised finger hands its
// operator's code over instead. An operator not clocked in is refused with
// "Operador no activo" and the operators are read again. A successful
// identification makes the code the screen's Resultado() and closes the
// screen 200 ms later (TmrSalida), unless:
// - "Ventas pendientes operador" was answered yes: the identified
//   operator's pending consumption is listed, the screen stays open and
//   he is not its answer;
// - "Desactivar pulseras operador" is asking, on its notice, for the
//   operator: an operator recognised by finger with the right "CLAVE_OFF"
//   switches wristband identification off at this till (first card codes
//   blanked in memory, the picture picker from then on) and the picture
//   picker takes the screen's place, its choice the screen's answer.
// While it waits the screen shows the time, the last sale, the support
// texts (LineasPubli, one every 8 s) and, with VisorPubli, the customer
// display's advert lines.
class FrmCamareroHuella : public FrmLoginCamarero
{
    Q_OBJECT

public:
    explicit FrmCamareroHuella(App &app, QWidget *parent = nullptr);
    ~FrmCamareroHuella() override;

    QLabel *Label1 = nullptr;                    // "Código de Operador:"
    QLineEdit *Text1 = nullptr;                  // the code box (txtCodigo)
    std::array<ui::TouchButton *, 10> Numeros{};  // digit keys
    std::array<ui::TouchButton *, 2> Aceptarr{};  // 0 accepts, 1 empties the box
    ui::TouchButton *fpBtn1 = nullptr;            // "Ventas pendientes operador"
    ui::TouchButton *fpBtn2 = nullptr;            // "Desactivar pulseras operador"
    ui::TouchButton *command4 = nullptr;          // reloads the operators
    ui::TouchButton *fpRegistra = nullptr;        // "Registrar huella", with the reader
    QLabel *Label2 = nullptr;                     // the support text shown
    QLabel *Label3 = nullptr;                     // "Pulseras desactivadas"
    QLabel *FpbTotal = nullptr;                   // the sales screen's big total, while it shows
    QLabel *FpPedidosOnline = nullptr;            // "HAY PEDIDOS ONLINE !!"
    QLabel *FpPedidosMesas = nullptr;             // "HAY AVISOS  !!"
    QLabel *LblUltimaVenta = nullptr;
    QLabel *lblHora = nullptr;
    QLabel *IMAGE1 = nullptr;                     // the last fingerprint reading
    QTimer *Timer1 = nullptr;                     // support texts, every 8 s
    QTimer *Timer2 = nullptr;                     // once, 5 s after opening: the big total gives way
    QTimer *Timer3 = nullptr;                     // customer display adverts
    QTimer *Timer4 = nullptr;                     // clock, every 20 s
    QTimer *TmrHuella = nullptr;                  // a reading's result lasts 1 s
    QTimer *TmrPedido = nullptr;                  // notice strips, every 30 s
    QTimer *TmrSalida = nullptr;                  // closes after an identification

    bool VerConsumosPendientes = false;
    bool PidiendoDesactivar = false;
    int IndiceLineaPubli = 0;
    int IndiceLineaVisor = 0;

    // The identification on what the code box holds (readers call it).
    void MarcaOperadorTarjetas();
    void accept() override;
    // A completed fingerprint capture: compared with every stored template
    // (operators in order, slots 1 to 10); *estado becomes 1 for each
    // template it does not match.
    void HuellaCapturada(const QByteArray &muestra, int *estado);
    // The next support text into Label2 (Timer1).
    void SiguienteLineaPubli();
    // The next advert line to the customer display (Timer3).
    void SiguienteLineaVisor();
    // The pending-consumption key and the wristband switch-off key.
    void fpBtn1_Click();
    void fpBtn2_Click();
    // Enrols a finger for the operator whose code the box holds, once an
    // administrator has given his card (or finger), into his first empty
    // template slot.
    void RegistraHuella();
    // Reloads the operators (command4).
    void RecargaOperadoresPresencia();
    // The strips of waiting online orders and table notices (TmrPedido).
    void RevisaPedidos();
    // The big total gives way to the display adverts (Timer2).
    void QuitaTotal();

protected:
    // conLector false: the same screen without the fingerprint reader (no
    // reading picture, captures not followed).
    FrmCamareroHuella(App &app, QWidget *parent, bool conLector);
    void done(int resultado) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void IdentificaOperador();
    void DesactivaPulseras(const QString &codigo);
    void pulsaDigito(int digito);

    QString m_huella;        // the fingerprint hand-over: the recognised operator's code
    QString m_desactivaPor;  // the operator recognised on the switch-off notice
    bool m_enDialogo = false;  // a screen opened from here is in front
    bool m_conLector = true;
};

} // namespace tpv
