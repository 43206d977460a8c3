#pragma once

#include "customers/consumos_cliente.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>

#include <optional>

namespace tpv {

// A customer's consumption history: the sales of the closed periods, newest
// first, with the last sale's amount, the month's and the overall totals,
// counts and averages, and the lines of the chosen sale. Set DniTratar (the
// customer's internal code) and myCLIENTE (the heading) before showing it.
// "Traspasar" closes it answering the chosen sale's stored code in
// Resultado(), for the caller to bring its lines into the sale; "Salir", or
// a customer without sales (the screen closes at once), answers nothing.
// It writes nothing.
class FrmConsumos : public QDialog
{
    Q_OBJECT

public:
    explicit FrmConsumos(App &app, QWidget *parent = nullptr);

    QString DniTratar;
    QString myCLIENTE;

    QLabel *Label3;                    // heading
    QLabel *Label1;                    // short code of the chosen sale
    QLabel *Label2;                    // its date
    QTableWidget *MshConsumos;         // lines of the chosen sale
    QTableWidget *MshTotales;          // the customer's sales
    ui::TouchButton *cmdArriba, *cmdAbajo, *CmdTranspaso, *CmdSalir;
    QLabel *Label19, *Label18, *Label16, *Label15, *Label14, *Label13, *Label6;

    void CargaConsumosCliente();
    void MuestraLineasDocumento(const QString &corto);
    void ponerColorines();
    void CmdTranspaso_Click();
    const ConsumosCliente &Consumos() const { return m_consumos; }
    // The stored code of the sale taken over with "Traspasar".
    const std::optional<QString> &Resultado() const { return m_resultado; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void eligeFila(int fila);
    App &m_app;
    ConsumosCliente m_consumos;
    bool m_cargado = false;
    std::optional<QString> m_resultado;
};

} // namespace tpv
