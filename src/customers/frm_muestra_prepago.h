#pragma once

#include "customers/prepagos_factura.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>

#include <optional>

namespace tpv {

// The prepaid invoice the picker answered.
struct ResultadoMuestraPrepago {
    QString Cliente;    // the invoice's customer code
    QString Documento;  // its document number
};

// The prepaid invoice picker: every prepaid invoice with its limit and what
// the delivery notes charged to it consumed. The operator ticks one and
// accepts: Resultado() is that invoice. "Cancelar", or accepting with none
// ticked, answers nothing. It writes nothing.
class FrmMuestraPrepago : public QDialog
{
    Q_OBJECT

public:
    explicit FrmMuestraPrepago(App &app, QWidget *parent = nullptr);

    QTableWidget *MSHfacturas;    // column 0 the tick, then customer, name, date, document, limit, consumed
    ui::TouchButton *cmdArriba, *cmdAbajo, *Command1, *Command3;

    void CargaFacturasPrepago();
    // A touch on a row moves the tick to it.
    void MarcaFila(int fila);
    void Command1_Click();
    void Command3_Click();
    const QList<FacturaPrepago> &Facturas() const { return m_facturas; }
    const std::optional<ResultadoMuestraPrepago> &Resultado() const { return m_resultado; }

private:
    App &m_app;
    QList<FacturaPrepago> m_facturas;
    std::optional<ResultadoMuestraPrepago> m_resultado;
};

} // namespace tpv
