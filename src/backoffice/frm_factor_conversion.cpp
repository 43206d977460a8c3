/*
 * Reads the conversion factors once, while the dialog is being built, and lays them out in a table
 * whose row 0 carries the titles, so factor i sits in row i + 1. A touched row goes to Elige,
 * which copies its texts into the shared ResultadosBusqueda state and closes with accept. The
 * "Salir" key goes straight to reject and touches neither that state nor m_elegido.
 */
#include "backoffice/frm_factor_conversion.h"

#include "backoffice/compras.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "state/resultados_busqueda.h"
#include "ui/colocados.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tpv {

FrmFactorConversion::FrmFactorConversion(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmFactorConversion"));
    setWindowTitle(QStringLiteral("Factores de conversión"));
    resize(320, 420);
    Imprimir = ui::Nombrado<QTableWidget>(this, QStringLiteral("Imprimir"));
    Imprimir->setColumnCount(3);
    Imprimir->horizontalHeader()->hide();
    Imprimir->verticalHeader()->hide();
    Imprimir->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Imprimir->setSelectionBehavior(QAbstractItemView::SelectRows);
    FpSalir = new ui::TouchButton(QStringLiteral("Salir"), this);
    FpSalir->setObjectName(QStringLiteral("FpSalir"));
    FpSalir->setPicture(ui::FrmDibujosMesas::ImageList128(1));
    FpSalir->setMinimumHeight(60);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Imprimir, 1);
    layout->addWidget(FpSalir);

    const auto leido = AtrapaPaso([&] { return CargaFactoresConversion(m_app); });
    // The notice comes up before the dialog is shown. The list then stays empty and the table
    // holds just its title row, which Elige refuses.
    if (!leido)
        Aviso(m_app, QStringLiteral("No se pueden leer los factores de conversión: ") + leido.error());
    const QList<FactorConversion> factores = leido ? leido.valor() : QList<FactorConversion>{};
    Imprimir->setRowCount(int(factores.size()) + 1);
    const QStringList titulos{QStringLiteral("Codigo"), QStringLiteral("Descripcion"), QStringLiteral("Unidades")};
    for (int c = 0; c < 3; ++c)
        Imprimir->setItem(0, c, new QTableWidgetItem(titulos[c]));
    for (int i = 0; i < factores.size(); ++i) {
        const FactorConversion &f = factores[i];
        Imprimir->setItem(i + 1, 0, new QTableWidgetItem(f.codfactor));
        Imprimir->setItem(i + 1, 1, new QTableWidgetItem(f.Descripcion));
        Imprimir->setItem(i + 1, 2, new QTableWidgetItem(TextoNumero(f.Unidades)));
    }
    Imprimir->setColumnWidth(0, 0);
    // Hidden columns keep their items, so Elige can still read the code from column 0.
    Imprimir->setColumnHidden(0, true);
    Imprimir->setColumnWidth(1, 200);
    Imprimir->setColumnWidth(2, 80);
    connect(Imprimir, &QTableWidget::cellClicked, this, [this](int r, int) { Elige(r); });
    connect(FpSalir, &QAbstractButton::clicked, this, &QDialog::reject);
}

void FrmFactorConversion::Elige(int r)
{
    // With three factors rowCount() is 4 and r may be 1 to 3; a touch on the titles does nothing
    // and the dialog stays open.
    if (r < 1 || r >= Imprimir->rowCount())
        return;
    auto &res = m_app.state<ResultadosBusqueda>();
    res.CodigoBuscado = Imprimir->item(r, 0)->text();
    res.DescripcionBuscada = Imprimir->item(r, 1)->text();
    res.DatoBuscado = Imprimir->item(r, 2)->text();
    // Set before accept(), so the caller finds the code in Resultado() once the dialog has closed.
    m_elegido = res.CodigoBuscado;
    accept();
}

} // namespace tpv
