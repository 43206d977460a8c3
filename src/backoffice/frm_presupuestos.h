#pragma once

#include "backoffice/acciones_presupuestos.h"
#include "backoffice/presupuestos.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <array>
#include <functional>

class QScrollArea;

namespace tpv {

// Grid columns of the budget lines (MshEntrada).
enum ColumnaLineaPresupuesto {
    kColMarca = 0, kColDescripcion = 1, kColObservacion = 2, kColCantidad = 3, kColPunitario = 4,
    kColDescuento = 5, kColImporte = 6, kColCodigo = 7, kColFactor = 8, kColIva = 9, kColTipo = 10,
    kColAceptada = 11, kColIvaAplicado = 12, kColIvaTotal = 13, kColLibre = 14, kColumnasLinea = 15,
};

// The budget screen "Presupuestos": in browse mode the list of every budget
// with a search box and the keys that act on the listed one; in edit mode
// one budget with its header, lines, VAT breakdown and totals, the weekday
// repeat boxes and the price tariff. Opened for one budget (EditaDocumento)
// it starts in edit mode on it and closes once it is saved.
class FrmPresupuestos : public QDialog
{
    Q_OBJECT

public:
    explicit FrmPresupuestos(App &app, QWidget *parent = nullptr);
    ~FrmPresupuestos() override;

    // The budget to open for editing; "" a plain opening.
    QString EditaDocumento;

    // The printers offered in Cmbimpresoras.
    QStringList Impresoras;

    QFrame *Frame1 = nullptr;            // browse panel
    QTableWidget *TDBGrid1 = nullptr;    // every budget
    QLineEdit *TxtBusca = nullptr;
    // "Busqueda ", or "Busqueda por " and the heading the list is sorted by.
    QLabel *Label15 = nullptr;
    // A press on the heading NPre, Fecha, NombreCliente or Telefono sorts the
    // whole list by it (any search dropped); the other headings change nothing.
    void OrdenaListaPresupuestos(int columna);
    // The search text typed on the keyboard prompt "busqueda".
    void TxtBusca_Click();
    QFrame *FrameEdicion = nullptr;
    // The editor scrolls inside the display: its least height never grows
    // the window past it.
    QScrollArea *DesplazaEdicion = nullptr;
    QLineEdit *TxtREf = nullptr;
    QLineEdit *TxtNombrecliente = nullptr;
    QLineEdit *Text1 = nullptr;          // phone
    QDateEdit *Text2 = nullptr;          // delivery day
    QLineEdit *Text3 = nullptr;          // delivery time "HH:MM"
    QLineEdit *Text5 = nullptr;          // operator
    QLineEdit *TxtDocumento = nullptr;
    QLineEdit *Text4 = nullptr;          // observations
    QLineEdit *Text6 = nullptr;          // the current line's remark
    QComboBox *Combo1 = nullptr;         // tariff 1..10
    QLineEdit *Text7 = nullptr;          // customer discount
    QFrame *Frame3 = nullptr;
    QCheckBox *Check1 = nullptr;         // "Impreso": shown only, the list says it
    QCheckBox *Check2 = nullptr;         // "Iva Incluido"
    QCheckBox *Check3 = nullptr;         // "Documento cerrado"
    QCheckBox *Check4 = nullptr;         // "Seleccionar facturación automatica."
    QFrame *Frame2 = nullptr;            // "Repetir"
    std::array<QCheckBox *, 7> LblDia{};
    QComboBox *Cmbimpresoras = nullptr;
    QTableWidget *MshEntrada = nullptr;
    QTableWidget *MshSubTotales = nullptr;
    QTableWidget *MshTotales = nullptr;     // base, VAT and total of the whole budget
    QLabel *Label9 = nullptr;
    QLabel *Label12 = nullptr;           // VAT
    QLabel *Label13 = nullptr;           // base
    QLabel *Label14 = nullptr;           // total
    // "Email", "Nuevo", "Modificar", "Grabar", "Imprimir", "Borrar", "Salir"
    ui::TouchButton *fpBtnEmail = nullptr, *fpBtnNuevo = nullptr, *fpBtnModificar = nullptr,
                    *fpBtnGrabar = nullptr, *fpBtnImprimir = nullptr, *fpBtnBorrar = nullptr, *fpBtnSalir = nullptr;
    ui::TouchButton *Command1 = nullptr;  // "Cliente"
    ui::TouchButton *Command2 = nullptr;  // deletes the line at the cursor

    bool ModoPresupuestosAuto = false;

    // Browse mode: the budgets listed, in list order.
    const QList<Presupuesto> &lista() const { return m_lista; }
    // The budget at the list's current row; 0 none.
    qint64 ColumnaNumero() const;
    // Edit mode: the budget as the screen holds it now.
    Presupuesto PresupuestoEnPantalla() const;
    int FilaEntrada() const;

    void PonModoEdicion(bool edicion);
    void Nuevo();
    void AbrePresupuestoLista();
    // Saves the budget on screen; true when stored.
    bool GrabaPresupuestoPantalla();
    void ImprimePresupuestoLista();
    void BorraPresupuestoLista();
    void EnviaEmail();
    void SalirPresupuestos();
    void RefrescaLista();
    void EligeClientePresupuesto();
    void CargaTarifaCliente(const QString &tarifa);

    // The line grid (rows from 0; the last row is the entry row).
    void MshEntrada_Click(int fila, int columna);
    // The header fields pressed: the phone, the observations and the
    // customer's name on the keyboard prompt (the name refused at the
    // automatic station; a new name unlinks the customer record), the
    // delivery time on the keypad, hours then minutes, and the operator in
    // charge from the operator picker (his code in the tag, his name shown
    // and saved).
    void Text1_Click();
    void Text3_Click();
    void Text4_Click();
    void Text5_Click();
    void TxtNombrecliente_Click();
    // The typed time as "HH:MM" into Text3 (each part given a leading zero
    // when it has one digit): false, told "Debe introducir una hora válida"
    // with Text3 as it was, when it is no time; a text starting with "_"
    // is left alone.
    bool formatearHoraInicio(const QString &hora);
    void MarcaLineaPresupuesto(int fila);
    void CalculaLineaPresupuesto(int fila);
    void BorraLinea(int fila);
    // Puts an article (code, description, VAT rate, price of the tariff)
    // into the row; the entry row then gets a new entry row under it.
    void PonArticuloEnLinea(int fila, const QString &codigo);
    // The keyboard's article search for the current row: writes the
    // article's description, code, VAT rate and tariff price (and the
    // budget's discount for F2 and minus), asks nothing else; the entry row
    // then gets a new entry row under it. True when an article was chosen.
    enum class BusquedaTeclado { F2, Menos, Otras };
    bool BuscaArticuloLineaPresupuesto(BusquedaTeclado variante);
    void RecalculaIvas();
    // The component lines of a set-menu ("M") or fast-food ("F") article,
    // each written into the entry row, which moves down after each.
    void AnadeComponentesLinea(const QString &tipo, double cantidad, const MatrizLineas &componentes);

    void LimpiaDiasRepite();
    void MarcaDiasRepitePantalla(const QString &texto);
    QString DameDiasRepitePantalla() const;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void creaEdicion();
    void conecta();
    void PreparaGridsPresupuesto();
    void LimpiaPresupuesto();
    void CargaPresupuesto(qint64 npre);
    // Marks the row, puts the cursor on its mark and scrolls it to the top.
    void MarcaLinea(int fila);
    void AgregaFilaEntrada();
    // The article search for a line, listing sale articles priced at the
    // budget's tariff; the chosen code, or nothing when it was left.
    std::optional<QString> BuscaArticuloVenta();
    // The dish choice or the fast-food builder for the article in the row;
    // nothing when it was left without a choice.
    std::optional<MatrizLineas> EligeComponentes(int fila);
    // A key on the line grid; false for the cursor keys, which the grid
    // moves by itself.
    bool teclaLinea(QKeyEvent *tecla);
    bool cambioPermitido(int fila, int columna);
    // The automatic station's refusal of a price or discount change, told.
    bool cambioPermitidoEnAuto(int columna);
    QString pideNumero(const QString &titulo, const QString &inicio, bool &cancelado);
    void ponTexto(int fila, int columna, const QString &texto);
    QString texto(int fila, int columna) const;
    // The row is a line the save stores: in use, with description and amount.
    bool FilaSeGuarda(int fila) const;
    void muestraHint(int columna);

    App &m_app;
    QList<Presupuesto> m_lista;
    int m_orden = 0;  // the list's column order: 0 number, 1 date, 4 name, 6 phone
    // The list holds what the search box found since its last change, not
    // every budget (as at opening and after a heading press).
    bool m_buscando = false;
    Presupuesto m_cargado;  // the budget being edited as read (its number and revision)
    bool m_abierto = false;
};

} // namespace tpv
