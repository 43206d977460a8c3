#pragma once

#include "customers/consultas_clientes.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>

#include <array>

namespace tpv {

// What the customer picker answered.
struct ResultadoClientes2 {
    // A customer was chosen (or entered new): it is the sale's customer now,
    // unless the picker was made not for the sale.
    bool Elegido = false;
    // The stored code of a past sale of the customer's taken over in its
    // consumption history, for its lines to go into the sale; "" none.
    QString DocumentoTraido;
    // The chosen customer's internal code; "" none.
    QString CodInterno;
};

// The customer picker of the payment screens. Choosing a row and accepting
// sets the sale's customer (EstadoVenta ClienteActual and CodInternoCliente,
// EstadoClienteVenta); the exit key changes nothing. Resultado() is read
// after it has closed; pide() shows it and returns that.
class FrmClientes2 : public QDialog
{
    Q_OBJECT

public:
    explicit FrmClientes2(App &app, QWidget *parent = nullptr);

    static ResultadoClientes2 pide(App &app, QWidget *parent = nullptr);
    // The picker for something else than the sale (a budget): the customer
    // chosen or entered new is only handed back, the sale's left as it is.
    static ResultadoClientes2 pideSinVenta(App &app, QWidget *parent = nullptr);
    // Off: choosing does not write the sale's customer (pideSinVenta).
    bool ParaVenta = true;
    const ResultadoClientes2 &Resultado() const { return m_resultado; }

    ui::TouchEdit *TxtBuscar = nullptr;  // the search text
    QLabel *Label5 = nullptr;            // the search countdown
    QTimer *Timer2 = nullptr;            // the search countdown's steps
    QComboBox *CmbOrdenar = nullptr;     // the sort, kept for the next opening
    ui::TouchButton *CmdBuscar = nullptr;  // searches at once
    QTableWidget *Rejilla = nullptr;
    QPlainTextEdit *TxtObservaciones = nullptr;  // notes of the highlighted row
    ui::TouchButton *CmdAceptar = nullptr;
    ui::TouchButton *cmdSalir = nullptr;
    ui::TouchButton *CmdNuevo = nullptr;   // a new customer, chosen at once
    ui::TouchButton *CmdEditar = nullptr;  // edits the highlighted customer
    ui::TouchButton *SonicClickUltra1 = nullptr;  // "Aprobación": the privacy consent form
    // "Mostrar": the highlighted customer's consumption history; a past
    // sale taken over there chooses the customer and closes the picker.
    // Enabled once a row has been touched.
    ui::TouchButton *Command3 = nullptr;
    ui::TouchButton *command4 = nullptr;           // "Refrescar"
    ui::TouchButton *SonicClickUltra2 = nullptr;   // "Mostrar todos clientes"
    ui::TouchButton *cmdArriba = nullptr;
    ui::TouchButton *cmdabajo = nullptr;
    // The on-screen keyboard of the search box: letters, digits 0 to 9,
    // comma, full stop, blank, at sign, the last character off, all off.
    std::array<ui::TouchButton *, 27> FbTeclado{};
    std::array<ui::TouchButton *, 10> FpNumeros{};
    ui::TouchButton *FpComa = nullptr;
    ui::TouchButton *fpPunto = nullptr;
    ui::TouchButton *FpEspacio = nullptr;
    ui::TouchButton *fpBtn2 = nullptr;
    ui::TouchButton *fpBtn3 = nullptr;
    ui::TouchButton *fpBtn1 = nullptr;
    ui::TouchButton *FpEnter = nullptr;  // chooses the highlighted row

    // Lists the customers that match the text at once, as when the search
    // countdown ends; an empty text leaves the list as it is.
    void Buscar(const QString &texto);
    // The countdown's end: the search of the search box.
    void BuscaClientes();
    // "Mostrar todos clientes" and "Refrescar": the search dropped, every
    // customer listed.
    void MostrarTodos();
    void CambiaOrden(int indice);
    const QList<ClienteElegible> &Clientes() const { return m_clientes; }
    // A touch on a listed customer's row (0 = first): highlighted, and
    // "Mostrar" enabled.
    void TocaFila(int fila);
    // Chooses a listed customer (0 = first) and closes the picker.
    void EligeCliente(int fila);
    void Arriba();
    void Abajo();

    void Nuevo();
    void Editar();
    void Mostrar();

    void accept() override;
    void reject() override;

protected:
    // Keys typed on the list or the sort box go to the search box.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void consulta();
    void cargaRejilla(int fila = 0);
    void marcaCelda(int fila, int columna, bool actual);
    void muestraFila(int fila);
    // Saves the sort; taking orders, keeps the list, search and sort for
    // the next showing.
    void guardaOrden();

    App &m_app;
    QList<QStringList> m_filas;
    QList<ClienteElegible> m_clientes;
    ResultadoClientes2 m_resultado;
    QString m_filtro;
    QString m_seleccion;  // the sort entry saved, as text
    int m_orden = -1;     // sort entry of the query; -1 the engine's order
    int m_columnaOrden = 2;
    int m_cuenta = 3;
    bool m_cargando = true;
};

} // namespace tpv
