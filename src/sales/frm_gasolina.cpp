#include "sales/frm_gasolina.h"

#include "core/app.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "platform/vb_format.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace tpv {

FrmGasolina::FrmGasolina(App &app, QWidget *parent)
    : DialogoConstructor(app, QStringLiteral("FrmGasolina"), QString(), parent)
{
    auto *form = new QFormLayout(Area);
    txtLitros = new QLineEdit(Area);
    txtLitros->setObjectName(QStringLiteral("txtLitros"));
    txtImporte = new QLineEdit(Area);
    txtImporte->setObjectName(QStringLiteral("txtImporte"));
    txtMatricula = new QLineEdit(Area);
    txtMatricula->setObjectName(QStringLiteral("txtMatricula"));
    chkDescuento = new QCheckBox(QStringLiteral("Aplicar descuento"), Area);
    chkDescuento->setObjectName(QStringLiteral("chkDescuento"));
    form->addRow(QStringLiteral("Litros"), txtLitros);
    form->addRow(QStringLiteral("Importe"), txtImporte);
    form->addRow(QStringLiteral("Matricula"), txtMatricula);
    form->addRow(chkDescuento);
}

void FrmGasolina::showEvent(QShowEvent *event)
{
    const auto &d = m_app.state<EstadoDialogos>();
    lblTitulo->setText(d.TextoMensaje);
    m_precioLitro = fmt::parseNumber(d.ValorDevuelto).value_or(0);
    DialogoConstructor::showEvent(event);
}

void FrmGasolina::accept()
{
    auto &d = m_app.state<EstadoDialogos>();
    const auto litrosTecleados = fmt::parseNumber(txtLitros->text());
    const auto importeTecleado = fmt::parseNumber(txtImporte->text());
    double litros = 0;
    if (litrosTecleados && *litrosTecleados > 0)
        litros = *litrosTecleados;
    else if (importeTecleado && *importeTecleado > 0 && m_precioLitro > 0)
        litros = *importeTecleado / m_precioLitro;
    if (litros <= 0) {
        txtLitros->setFocus();
        return;
    }
    litros = TruncaDecimales(litros, 2);
    const bool descuento = chkDescuento->isChecked();
    double importe = importeTecleado && *importeTecleado > 0 && !(litrosTecleados && *litrosTecleados > 0)
                         ? *importeTecleado
                         : RedondeaDosDecimales(litros * m_precioLitro);
    if (descuento)
        importe = litros * m_precioLitro;
    d.ValorDevuelto = fmt::formatNumber(litros, QString());
    d.TextoMensaje = fmt::formatNumber(importe, QString());
    d.ModoDialogo = txtMatricula->text().trimmed();
    d.PrecioUnitarioAuxiliar = descuento ? fmt::formatNumber(-DescuentoLitro, QString()) : QString();
    DialogoConstructor::accept();
}

void FrmGasolina::reject()
{
    m_app.state<EstadoDialogos>().ValorDevuelto.clear();
    DialogoConstructor::reject();
}

} // namespace tpv
