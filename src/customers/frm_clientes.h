#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <optional>

namespace tpv {

// The customer list screen: like the customer picker, but it loads every
// customer when it opens and its search only moves the selection to the
// first row that starts with the typed text in the column of the sort.
// Choosing a row and accepting sets the sale's customer; Resultado() is then
// its internal code (also for a new customer entered here, or one whose past
// sale was taken over in its history); "Salir" answers nothing.
class frmClientes : public QDialog
{
    Q_OBJECT

public:
    explicit frmClientes(App &app, QWidget *parent = nullptr);
    ~frmClientes() override;

    static std::optional<QString> pide(App &app, QWidget *parent = nullptr);
    const std::optional<QString> &Resultado() const { return m_resultado; }

    ui::TouchEdit *TxtBuscar = nullptr;
    QLabel *Label5 = nullptr;       // the search countdown
    QComboBox *CmbOrdenar = nullptr;
    QTableWidget *Rejilla = nullptr;
    QPlainTextEdit *TxtObservaciones = nullptr;
    QFrame *Frame1 = nullptr;       // the loading panel
    QLabel *Label3 = nullptr;       // "Cargando clientes ..."
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *Label2 = nullptr;       // the number being loaded
    QLabel *Label4 = nullptr;       // "1" once a copy starts
    QLabel *Label1 = nullptr;       // the not-found marker
    QTimer *Timer2 = nullptr;       // the search countdown, 500 ms a step
    QTimer *Timer3 = nullptr;       // hides the not-found marker
    ui::TouchButton *CmdAceptar = nullptr;
    ui::TouchButton *cmdSalir = nullptr;
    ui::TouchButton *Command1 = nullptr;  // "Nuevo"
    ui::TouchButton *Command2 = nullptr;  // "Editar"
    ui::TouchButton *command4 = nullptr;  // "Refrescar"
    ui::TouchButton *SonicClickUltra1 = nullptr;  // "Aprobación"
    ui::TouchButton *Command3 = nullptr;  // "Mostrar"

    QString MaximoCliente = QStringLiteral("0");
    int FilaEncontrada = 0;  // grid row (from 1) of the last search, 0 none

    // Loads the whole list again in the current sort ("Refrescar").
    void Refrescar();
    // Runs the search of the search box at once (what the countdown ends in).
    void Buscar();
    // The first row (from 1) whose cell in that column starts with the
    // text, any letter case; in orders mode a text of more than 5
    // characters is then looked for in the notes. 0 when none.
    int BuscaFila(const QString &texto, int columna);
    // The first row (from 1) whose notes hold the text as typed; 0 none.
    int BuscaEnObservaciones(const QString &texto);
    // Enters a new customer, starting from `telefono` in orders mode, and
    // closes the screen.
    void AltaClienteDirecta(const QString &telefono = QString());
    void Nuevo();
    void Editar();
    void Mostrar();
    void CambiaOrden(int indice);
    // The grid column the search looks at for a sort entry.
    static int ColumnaBusqueda(int indice);
    // The number of customers listed.
    int Filas() const;

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The highest customer number for a new card; false, told, on a read error.
    bool leeMaximoCliente();
    void cargaLista();
    void marcaCelda(int fila, int columna, bool actual);
    void muestraFila(int fila);
    void guardaOrden();

    App &m_app;
    bool m_cargando = true;
    bool m_activada = false;
    int m_cuenta = 0;
    std::optional<QString> m_resultado;
};

} // namespace tpv
