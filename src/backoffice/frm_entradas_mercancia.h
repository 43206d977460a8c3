#pragma once

#include "backoffice/compras.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QList>
#include <QStringList>

namespace tpv {

// The goods-receipt screen: the manager picks the supplier and the
// warehouse, types the supplier's document number and the header fields
// (on-screen keyboard and keypad), and enters the lines in the grid
// MshEntrada (article search, conversion factors, quantity, unit price,
// discount); every change recomputes the line and the totals by VAT rate.
// "Grabar" stores the receipt (an invoice also its invoice row, paid from
// the till when "Pago caja" is on) and closes the screen; a refused save
// says why and keeps the screen and its lines. A stored document number
// shows its receipt for viewing only. With EsPedido the same screen is the
// supplier-order screen FrmEntra_Pedidos ("Pedidos" on the receipt screen),
// its number proposed, saved as a supplier order.
class FrmEntradasMercancia : public QDialog
{
    Q_OBJECT

public:
    FrmEntradasMercancia(App &app, QWidget *parent = nullptr, bool esPedido = false);

    // Grid columns.
    enum Columna {
        ColAceptar, ColDescripcion, ColFactor, ColCantidad, ColPrecio, ColDto, ColPvp, ColCodigo, ColCodigoFactor,
        ColIva, ColProporcional, ColAceptada, ColIvaAplicado, ColIvaTotal, NumColumnas
    };

    QComboBox *CmbProveedor = nullptr;
    QComboBox *Cmbalmacen = nullptr;
    QStringList List1;  // the CIF of each supplier of CmbProveedor, by position
    QStringList List2;  // the code of each warehouse of Cmbalmacen
    QLineEdit *TxtDocumento = nullptr;
    QLineEdit *TxtPedido = nullptr;  // not on the order screen
    QLineEdit *TxtREf = nullptr;
    QLineEdit *TxtCanal = nullptr;
    QLineEdit *TxtDto = nullptr;
    QLineEdit *txtDtoPP = nullptr;
    QLineEdit *TxtPortes = nullptr;
    QCheckBox *Check1 = nullptr;  // an invoice
    QTableWidget *MshEntrada = nullptr;
    QTableWidget *MshSubTotales = nullptr;
    QTableWidget *MshTotales = nullptr;
    QLabel *Label9 = nullptr;
    QProgressBar *PrgStock = nullptr;
    QList<ui::TouchButton *> FbTeclado;  // Q W E ... M
    QList<ui::TouchButton *> FpNumeros;  // 0 to 9
    ui::TouchButton *FpComa = nullptr;
    ui::TouchButton *fpPunto = nullptr;
    ui::TouchButton *fpBtn3 = nullptr;   // "<--"
    ui::TouchButton *FpEnter = nullptr;
    ui::TouchButton *fpBtn1 = nullptr;   // price with VAT included
    ui::TouchButton *FpFacturar = nullptr;
    ui::TouchButton *FpGrabar = nullptr;
    ui::TouchButton *FpSalir = nullptr;
    ui::TouchButton *FpBuscar = nullptr;
    // The receipt screen's way to the supplier-order screen (none on that screen).
    ui::TouchButton *FpPedidos = nullptr;

    // Form state.
    bool EsPedido = false;
    QString CifProveedor;
    QString CodigoAlmacen;
    int CampoTeclado = 3;  // 0 TxtPedido, 1 TxtCanal, 2 TxtREf, 3 TxtDocumento, 4 the grid
    bool SinProveedores = false;
    bool SinIvaCanal = false;
    bool PagoPorCaja = false;
    bool EntradaExistente = false;
    bool EntradaNueva = false;
    bool EntradaGrabada = false;  // a save was confirmed
    int UltimaLinea = 1;
    TotalesEntrada Totales;
    // Set after a completed save.
    bool Grabada = false;
    struct EntradaGrabada Resultado;

    void CargaProveedores();
    void CargaAlmacenes();
    void PreparaRejillas();
    void AceptaLinea(int fila);
    void CmbProveedor_Click();
    void FbTeclado_Click(int indice);
    void FpNumeros_Click(int digito);
    void FpComa_Click();
    void fpBtn3_Click();
    void FpEnter_Click();
    void fpBtn1_Click();
    void FpFacturar_Click();
    void FpGrabar_Click();
    void FpSalir_Click();
    void FpBuscar_Click();
    // Windows key codes: 8, 13, 32, 46, 48-57, 96-105, 110, 188, 190, 113.
    void MshEntrada_KeyDown(int tecla);
    void MshEntrada_GotFocus();
    void RecalculaLinea();
    void MarcaLineaAceptada();
    void BorraLinea(int fila);
    void RecalculaTotales();
    // Confirming the document number: the stored receipt or a new one.
    void ConfirmaDocumento();
    void CargaEntrada(const QString &documento, const QString &cif);
    void SituaLineaEntrada();
    // Saves unless a stored receipt is shown; true when stored.
    bool GrabaEntradaSiNueva();
    void CierraEntrada();
    // The supplier-order screen's names of the same steps.
    void CargaAlbaranEntrada(const QString &documento, const QString &cif) { CargaEntrada(documento, cif); }
    void PosicionaLineas() { SituaLineaEntrada(); }
    bool GrabaSiSePermite() { return GrabaEntradaSiNueva(); }
    void CierraPantalla() { CierraEntrada(); }

    // The grid row as a line (texts read as numbers; empty factor units 1).
    LineaEntrada LineaDeFila(int fila) const;
    // The receipt the screen shows, as it would be saved.
    EntradaMercancia Entrada() const;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void showEvent(QShowEvent *ev) override;

private:
    void conecta();
    QString celda(int fila, int col) const;
    void ponCelda(int fila, int col, const QString &texto);
    // The accepted line's tick in column 0 (the screen's picture), or none.
    void ponMarca(int fila, bool aceptada);
    void ponFila(int fila, const LineaEntrada &l);
    // "Pago caja" as on or off (by default as PagoPorCaja holds).
    void aspectoFacturar() { aspectoFacturar(PagoPorCaja); }
    void aspectoFacturar(bool encendido);
    void buscaArticuloEnFila(bool soloCompras);
    QLineEdit *campoTeclado() const;
    // The status and hint line, shown with its text.
    void ponLabel9(const QString &texto);

    App &m_app;
};

} // namespace tpv
