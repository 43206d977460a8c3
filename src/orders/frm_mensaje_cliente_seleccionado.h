#pragma once

#include "orders/pedido_cliente.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QString>

#include <array>

namespace tpv {

// The dialog that confirms the customer just chosen for an order and shows
// its data (the sale's customer values; remarks and card balance from the
// customer's row). TextoMensaje is the question, TipoMensaje 1 hides
// "Cancelar". "Editar nombre" unlocks the name, address, phone, discount,
// card code and remarks; "Aceptar" then stores them on the customer's row
// and in the sale's customer values (a field left empty keeps its value).
// Resultado() answers whether it closed on "Aceptar". The toggles: the order receipt
// (ImprimirReciboCliente, kept in the settings), "Imprimir" (a delivery-note
// number for this order, off at each showing), the preparation time asked
// when the order is finished (EnvioHoraPedir, kept); "Hora pedido" sets the
// order's time (EstadoVenta::HoraPreparacionPedido, emptied at each showing).
class FrmMensajeClienteSeleccionado : public QDialog
{
    Q_OBJECT

public:
    explicit FrmMensajeClienteSeleccionado(App &app, QWidget *parent = nullptr);

    // Whether the customer was confirmed, read after the dialog closed.
    bool Resultado() const { return m_aceptado; }

    bool EsImportante = false;
    QString Texto2;

    // 0 name, 1 address, 2 phone, 3 discount, 4 card code, 5 points,
    // 6 remarks, 7 card balance.
    std::array<QLineEdit *, 8> lblCliente{};
    std::array<QLabel *, 8> Label3{};
    QLabel *LblMensaje = nullptr;
    QLabel *Label1 = nullptr;   // "¡¡ AVISO IMPORTANTE !!"
    QLabel *Label2 = nullptr;   // Texto2
    QLabel *Label11 = nullptr;  // currency sign
    QLabel *Label13 = nullptr;  // the order's time
    ui::TouchButton *Command1 = nullptr;          // "Aceptar"
    ui::TouchButton *Command2 = nullptr;          // "Cancelar"
    ui::TouchButton *Command3 = nullptr;          // "Editar nombre"
    ui::TouchButton *SonicClickUltra1 = nullptr;  // "Hora pedido"
    ui::TouchButton *Check1 = nullptr;            // "En pedidos imprimir resguardo"
    ui::TouchButton *Check2 = nullptr;            // "Imprimir"
    QCheckBox *Check3 = nullptr;                  // "Pedir hora al finalizar pedido"

    bool EditandoCliente = false;

    void AceptarCliente_Click();
    void CancelarCliente_Click();
    void EditarCliente_Click();
    void HoraPedido_Click();
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void CampoCliente_Click(int indice);

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    App &m_app;
    bool m_aceptado = false;
    FichaClientePedido m_leida;  // the customer as the dialog read it
};

// Asks the order's time on the keypad, hour then minutes, from `inicial`
// ("HH:MM"); each part is asked again while out of range. "HH:MM", or empty
// when a part typed was not a number.
QString PideHoraPedido(App &app, const QString &inicial);

} // namespace tpv
