#pragma once

#include "backoffice/reservas.h"
#include "ui/declaraciones_pantalla.h"

#include <QHash>
#include <QDialog>
#include <QStringList>

class QFormLayout;

namespace tpv {

class CobroPrepago;

// The reservation book: the strip of service places (LugarServicio, headed
// by "Sin Asignar"), the day grid of tables by time slot (MesasHorarios,
// row 0 the headers, rows 1.. the slots from 0:00, column 0 their labels)
// and the editor panel frmDatos of one reservation. A touch on a cell loads
// its reservation; Nuevo and Modificar open the panel; Grabar checks the
// fields, asks when the table is taken at that time and stores the
// reservation, then prints or e-mails its confirmation. Resultado() is true
// when it was left by Salir after a reservation was saved.
class frmReserva : public QDialog
{
    Q_OBJECT

public:
    // `cobro`: how a prepayment is taken by the till's payment methods;
    // none takes it in cash.
    explicit frmReserva(App &app, QWidget *parent = nullptr, const CobroPrepago *cobro = nullptr);
    ~frmReserva() override;

    bool Resultado() const { return result() == QDialog::Accepted; }

    // "HH:MM" handed in by the table plan: the editor opens on that time.
    QString forzarhora;
    qint64 numeroReserva = -1;  // the reservation loaded in the editor

    // Day grid and places strip.
    QTableWidget *LugarServicio = nullptr;
    QTableWidget *MesasHorarios = nullptr;
    QDateEdit *dtpFechaGlobal = nullptr;
    QLabel *Label15 = nullptr;  // the day's summary
    QString LugarActual;        // the place shown; "Sin" those without one
    QString HoraSeleccionada;   // the slot of the last touched row
    QStringList CodigosLugarServicio, NombresLugarServicio;

    // Editor panel.
    QWidget *frmDatos = nullptr;
    QWidget *frmHoras = nullptr;
    QDateEdit *dtPicker = nullptr;
    QTimeEdit *mskHoraInicio = nullptr;
    QComboBox *ComboHoras = nullptr;
    QComboBox *ComboMinutos = nullptr;
    QComboBox *cmbDuracionHoras = nullptr;
    QComboBox *cmdDuracionMinutos = nullptr;
    QLineEdit *txtHoraFin = nullptr;
    QLineEdit *txtNombre = nullptr;
    QLineEdit *txtNumeroCliente = nullptr;
    QLineEdit *txtNumeroComensales = nullptr;
    QLineEdit *Text1 = nullptr;            // phone
    QLineEdit *TxtObservaciones = nullptr;
    QLineEdit *txtLugarServicio = nullptr;
    QLineEdit *txtMesa = nullptr;
    QLineEdit *Text5 = nullptr;            // prepaid amount
    QLineEdit *Text6 = nullptr;            // attached article
    QLineEdit *Text7 = nullptr;            // linked budget
    QLabel *lblLugarServicio = nullptr;
    QLabel *Label7 = nullptr;              // the chosen table
    QLabel *Label8 = nullptr;              // its place
    QLabel *Label14 = nullptr;             // title of the loaded reservation
    QLabel *lblcover = nullptr;            // the outside service's key
    QLabel *Text4 = nullptr, *Text2 = nullptr, *Text3 = nullptr;  // summary
    QCheckBox *chkAvisado = nullptr;
    QCheckBox *Check1 = nullptr;           // "Imprimir"
    QCheckBox *Check2 = nullptr;           // "Email"
    // The tags the touch entries leave: the accepted table and its place,
    // the table's capacity "upper#lower", the customer's e-mail address and
    // the attached article's code.
    QString TagMesa, TagLugar = QStringLiteral("Sin"), TagComensales, TagEmail, TagArticulo;

    ui::TouchButton *btnNuevo = nullptr;
    ui::TouchButton *btnModificar = nullptr;
    ui::TouchButton *btnGrabar = nullptr;
    ui::TouchButton *btnCancelar = nullptr;
    ui::TouchButton *btnBuscarMesa = nullptr;
    ui::TouchButton *btnBuscarCliente = nullptr;
    ui::TouchButton *btnBuscarReserva = nullptr;
    ui::TouchButton *SonicClickUltra1 = nullptr;  // "Terminar la reserva"
    ui::TouchButton *SonicClickUltra2 = nullptr;  // "Cancelar la reserva"
    ui::TouchButton *SonicClickUltra4 = nullptr;  // "Sentar reserva"
    ui::TouchButton *Command7 = nullptr;          // "Cambiar el lugar de la reserva"
    ui::TouchButton *Command3 = nullptr, *command4 = nullptr;  // the grid one row on, one back
    ui::TouchButton *cmdSalir = nullptr;
    QTimer *TmrReservas = nullptr;

    // Day grid.
    void cargarhoras();
    void CargaPlaning();
    // One reservation of the shown day drawn into a table column.
    void MostrarReserva(int columna, const QTime &inicio, const QTime &fin, qint64 numero, bool avisado);
    void MesasHorarios_Click(int fila, int columna);
    void irPrimeraReserva(const QString &numero);
    // The table plan shown over the book with the hourglass pointer.
    void Prueba();
    void SituaHoraActual();
    // The text of a slot row ("9:15"), and the slot read back as a time.
    QString etiquetaFila(int fila) const;
    // Places strip, summary and time lists.
    void CargaLugaresServicio();
    void LugarServicio_Click(int columna);
    void ActualizaResumenReservas(const QDate &dia);
    void PreseleccionaHora();
    void PoneDuracionMinutos(int minutos);
    // Editor.
    void limpiarFormulario();
    void habilitarControles();
    bool verificarDatos();
    void CargaReserva(qint64 numero);
    void CalculaHoraFin();
    void btnNuevo_Click();
    void btnModificar_Click();
    void btnGrabar_Click();
    void btnCancelar_Click();
    void Termina(bool cancelar);
    void SonicClickUltra4_Click();
    void Command7_Click();
    // Touch entries.
    void btnBuscarMesa_Click();
    void btnBuscarCliente_Click();
    void btnBuscarReserva_Click();
    // The chosen table let go (a touch on its name or place).
    void QuitaMesa();
    void PideTelefono();
    void PideComensales();
    void PidePrepago();
    void PideHoraFin();
    void PideTexto(QLineEdit *campo, const QString &titulo);
    void PideArticulo();
    void PidePresupuesto();
    // The search's choice, loaded into the editor by btnBuscarReserva.
    void asignarReserva(const Reserva &r);
    void TmrReservas_Timer();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QFormLayout * creaCampos(bool tienda);
    void creaHoras(bool tienda);
    void conecta();
    QTime Duracion() const;
    bool numerico(const QString &texto) const;
    void ImprimeEnviaReserva(const QString &numero);
    void escribeCelda(int fila, int columna, qint64 numero, bool avisado);
    void ponerColorines();
    Reserva reservaDeCampos() const;

    App &m_app;
    const CobroPrepago *m_cobro = nullptr;
    bool ReservaCargada = false;
    bool CambiandoLugar = false;
    bool m_grabada = false;
    bool m_mantieneStatusPalvo = false;
    std::optional<Reserva> ReservaBuscada;
    Reserva m_cargada;
    QList<QList<bool>> m_magenta;  // the cells the drawing marked notified
    QHash<qint64, QString> m_rotulos;  // what a booking's block says besides its number
};

} // namespace tpv
