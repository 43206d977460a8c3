#pragma once

#include "customers/cuentas_clientes.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;
class QTableWidget;

namespace tpv {

class App;

namespace ui {
class TouchButton;
}

// "Control de Pagos de Clientes": the customers (grid Clientes), the pending
// delivery notes of the chosen one (grid MshAlbaran, dated between Label2
// and label4, under the filter Option1), their marks, their invoicing into
// one invoice ("Grabar") and the cash collection of the marked unpaid ones
// ("Cobrar albaranes"). ImprimeDocumento, when set, prints a stored
// document by its shown code ("FA42") after the operator asks for it.
class FrmControlClientes : public QDialog
{
    Q_OBJECT

public:
    explicit FrmControlClientes(App &app, QWidget *parent = nullptr);

    std::function<void(const QString &)> ImprimeDocumento;

    QTableWidget *Clientes = nullptr;
    QTableWidget *MshAlbaran = nullptr;
    QDateEdit *Label2 = nullptr;  // from
    QDateEdit *label4 = nullptr;  // to
    QLabel *Label6 = nullptr;     // amount of the listed notes
    std::array<QRadioButton *, 4> Option1{};
    QComboBox *CmdFormaPago1 = nullptr;
    QStringList List1;            // payment method codes beside CmdFormaPago1
    ui::TouchButton *Command2 = nullptr;          // "Grabar"
    ui::TouchButton *Command3 = nullptr;          // "Buscar"
    ui::TouchButton *command4 = nullptr;          // marks every note
    ui::TouchButton *SonicClickUltra1 = nullptr;  // "Cobrar albaranes"
    ui::TouchButton *Command1 = nullptr;          // "Salir"

    // Grid columns of MshAlbaran.
    static constexpr int kColNumero = 1, kColFecha = 2, kColImporte = 6, kColMarca = 7, kColPagado = 10;

    QString ClienteCodigo;  // internal code of the chosen customer
    QString FormaPagoFactura;

    // Chooses the customer of grid row `fila` and lists its notes.
    void EligeCliente(int fila);
    // Marks or unmarks the note of grid row `fila`.
    void MarcaAlbaran(int fila);
    void CargaAlbaranesPendientes();
    // Whether at least one note is marked.
    bool HayAlbaranesMarcados() const;
    void Grabar();
    void CobrarAlbaranes();
    void Buscar();

private:
    void cargaClientes(const QString &nombre = QString());
    QStringList marcados(bool soloPorCobrar) const;

    App &m_app;
    QList<ClienteCuenta> m_clientes;
    QList<AlbaranPendiente> m_albaranes;
};

} // namespace tpv
