#pragma once

#include "backoffice/presupuestos.h"
#include "ui/declaraciones_pantalla.h"

#include <optional>
#include <QDialog>
#include <functional>

namespace tpv {

class FrmPresupuestos;

// The budget search, the entry to budgets: the budgets of a day (with the
// repeating ones of its weekday), of a seven-day window or all of them,
// filtered by a text in name, operator or phone; the lines of the selected
// one; the editor for a new or a chosen budget; and the hand-over of one
// budget, or of several marked ones, to the sales screen ("Preparar").
// Only "Preparar" gives it a Resultado(): the budget's number, or "#" +
// number for each budget to issue as a delivery note.
class FrmBuscaPresupuesto : public QDialog
{
    Q_OBJECT

public:
    explicit FrmBuscaPresupuesto(App &app, QWidget *parent = nullptr);
    ~FrmBuscaPresupuesto() override;

    // The till runs as the automatic budget station.
    bool ArranqueAuto = false;

    // Set by the opener: the automatic station's "Salir" (the exit dialog
    // over this screen, which stays when that is left without a choice);
    // the printers to offer.
    std::function<void()> SalirAWindows;
    QStringList Impresoras;

    QDateEdit *dtpFechaGlobal = nullptr;
    QCheckBox *Check1 = nullptr;  // "Busqueda de 7 dias "
    QCheckBox *Check2 = nullptr;  // "Busqueda Todos"
    QCheckBox *Check3 = nullptr;  // multi-select
    QCheckBox *Check4 = nullptr;  // "Incluir presupuestos"
    QLineEdit *Text1 = nullptr;   // the search text
    ui::TouchButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *cmdArriba = nullptr,
                    *cmdabajo = nullptr, *cmdSalir = nullptr, *CmdTranspaso = nullptr, *command4 = nullptr,
                    *SonicClickUltra1 = nullptr, *SonicClickUltra2 = nullptr;
    QComboBox *Cmbimpresoras = nullptr;
    QTableWidget *MshConsumos = nullptr;  // the budgets
    QTableWidget *MshTotales = nullptr;   // the lines of the selected one
    QLabel *Label1 = nullptr;  // "Observaciones", over the budget's observations
    QLabel *Label2 = nullptr;  // "Observaciones", over the line's remark
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;

    const QList<PresupuestoListado> &listados() const { return m_lista; }
    const std::optional<QString> &Resultado() const { return m_entregado; }

    void Buscar();
    void CargaPresupuestosFecha();
    void CargaTodosPresupuestos();
    void CargaLineasPresupuesto(int fila);
    void MarcaFila(int fila);
    void AbreEditor(const QString &npre);
    void Preparar();
    void PedidoDia();
    void ListadoProduccion();
    void ActivaPresupuestosAuto();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void check1Pulsado();
    void check2Pulsado(bool todos);
    void vuelveABusquedaDelDia();
    void llenaLista();
    void aplicaModoAuto(bool activo);
    void repiteBusqueda();
    void muestraTodos();

    App &m_app;
    // The text the searches filter by: what "Buscar" was answered. The key
    // that lists every budget drops it while the box keeps showing it.
    QString m_textoBusqueda;
    QList<PresupuestoListado> m_lista;
    QList<bool> m_marcas;
    bool m_cargando = false;
    bool m_abierto = false;
    std::optional<QString> m_entregado;
};


// The production list: per article of the open budgets of a day, the
// quantity each customer's budgets ask for, articles grouped under their
// parent article (the first four characters of a code of type "C"), one
// group a page.
class FrmBuscaPresupuestoLista : public QDialog
{
    Q_OBJECT

public:
    FrmBuscaPresupuestoLista(App &app, const QDate &dia, QWidget *parent = nullptr);

    const QList<GrupoProduccion> &GruposPadre() const { return m_grupos; }

    QLabel *Label1 = nullptr;   // "n de N"
    QLabel *LblPadre = nullptr;
    QTableWidget *Documentos = nullptr;
    ui::TouchButton *SonicClickUltra1 = nullptr, *SonicClickUltra2 = nullptr, *Command1 = nullptr;
    int PaginaActual = 1;

    void MuestraGrupo(int n);
    // The customers' column two shares of the grid's width, each product
    // one share (columns + 1 shares in all); on every resize too.
    void AjustaColumnas();

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    App &m_app;
    QList<GrupoProduccion> m_grupos;
};

} // namespace tpv
