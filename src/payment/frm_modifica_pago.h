#pragma once

#include "core/totales_documento.h"
#include "ui/declaraciones_pantalla.h"

#include <QDate>
#include <QDialog>

#include <optional>

namespace tpv {

// An instalment as the editor leaves it: the date chosen, the amount in
// cents and the observation typed (empty: the one it had stays).
struct VencimientoEditado {
    QDate Fecha;
    Centimos Importe = 0;
    QString Observacion;
};

// The instalment editor ("Importe y Fechas de vencimientos"): the due date,
// the amount and the observation of one instalment of a debt's plan. In:
// FechaVencimiento, ImporteVencimiento (its amount, "0" when none),
// ImporteAuxiliar (the plan's total), RestoVencimientos (the part of the
// total not yet given to any instalment), ObservacionVencimiento. "Resto"
// gives the instalment that part on top of its own amount. Accepted,
// Resultado() holds the instalment (the observation only when it is not
// blank); left, it is empty. A touch on the amount opens
// the keypad ("Importe", or "Porcentaje" in the percentage mode kept in
// the machine settings, LetrasPorcentaje; the number is money either way),
// a touch on the observation the on-screen keyboard. Writes nothing but
// that setting.
class FrmModificaPago : public QDialog
{
    Q_OBJECT

public:
    explicit FrmModificaPago(App &app, QWidget *parent = nullptr);

    QDate FechaVencimiento;
    QString ImporteVencimiento = QStringLiteral("0");
    QString ImporteAuxiliar;
    QString RestoVencimientos = QStringLiteral("0");
    QString ObservacionVencimiento;

    const std::optional<VencimientoEditado> &Resultado() const { return m_resultado; }

    QDateEdit *MaskEdBox1 = nullptr;
    QLabel *LblFechaLarga = nullptr;
    QLineEdit *Text5 = nullptr;     // amount
    QLabel *LblTotal = nullptr;
    QLabel *LblConfirma = nullptr;
    QLineEdit *Text1 = nullptr;     // observation
    ui::TouchButton *Command3 = nullptr;  // "Resto"
    ui::TouchButton *CmdCobrar = nullptr;
    ui::TouchButton *cmdSalir = nullptr;

    // The amount typed, in cents (hundredths of a percent in ModoPorcentaje).
    Centimos ImporteARegistrar() const { return m_importe; }
    bool ModoPorcentaje = false;

    // The keypad on the amount, the on-screen keyboard on the observation.
    void TecleaImporte();
    void TecleaObservacion();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void cambiaImporte(const QString &texto);

    App &m_app;
    Centimos m_importe = 0;
    Centimos m_resto = 0;
    QString m_inicial;
    std::optional<VencimientoEditado> m_resultado;
};

} // namespace tpv
