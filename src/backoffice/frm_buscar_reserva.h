#pragma once

#include "backoffice/reservas.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QStringList>

#include <array>

namespace tpv {

class frmReserva;

// The reservation search: the stored reservations of a day (or from it on),
// by state and by a piece of the name or the start of the phone, in a
// coloured grid of 14 columns; a touch on a row shows its detail, and
// accessing a pending one hands it to the editor and closes. The two
// "Reserva" keys e-mail and print the listing of the last search.
class frmReservaBuscarReserva : public QDialog
{
    Q_OBJECT

public:
    frmReservaBuscarReserva(App &app, frmReserva &editor, QWidget *parent = nullptr);

    QDateEdit *dtpFechaGlobal = nullptr;
    QLineEdit *txtDatosCliente = nullptr;
    std::array<QRadioButton *, 5> ChrOpciones{};
    QCheckBox *Check3 = nullptr;  // "Buscar reservas solo esta fecha"
    QTableWidget *MesasHorarios = nullptr;
    ui::TouchButton *cmdBuscarCliente = nullptr;
    ui::TouchButton *SonicClickUltra1 = nullptr;  // e-mails the listing
    ui::TouchButton *SonicClickUltra2 = nullptr;  // prints the listing
    ui::TouchButton *Command1 = nullptr;          // "Salir"
    std::array<ui::TouchButton *, 27> FbTeclado{};
    std::array<ui::TouchButton *, 10> FpNumeros{};
    ui::TouchButton *fpBtn1 = nullptr;  // case switch
    ui::TouchButton *fpBtn2 = nullptr;  // "<--"
    ui::TouchButton *FpEspacio = nullptr;
    ui::TouchButton *FpEnter = nullptr;
    QTimer *Timer1 = nullptr;

    // The listing of the last search, its first element empty.
    const QStringList &listado() const { return m_listado; }
    const QList<Reserva> &reservas() const { return m_reservas; }

    void cmdBuscarCliente_Click();
    void MesasHorarios_Click(int fila);
    void ponerColorines();
    void EnviaEmailReservas();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    // The columns' widths in step with the screen's width.
    void AnchosColumnas();
    void CargaGridReservas();
    void PreparaTextoReservas();
    void teclea(const QString &texto);

    App &m_app;
    frmReserva &m_editor;
    QList<Reserva> m_reservas;
    QStringList m_listado;
};

} // namespace tpv
