/*
 * Lets the user pick one family from the catalogue already held in memory, without a database
 * query. Each change of the search text rebuilds the list through Busca, which stores the code and
 * description in the items themselves. Accepting reads them back from the current item, so the
 * choice does not depend on the filtered copy, which is gone by then.
 */
#include "backoffice/frm_busca_familia.h"

#include "core/app.h"
#include "state/catalogo_listas.h"
#include "ui/colocados.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tpv {

FrmBuscaFamilia::FrmBuscaFamilia(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmBuscaFamilia"));
    setWindowTitle(QStringLiteral("Buscar familias"));
    resize(560, 520);
    TxtBuscar = ui::Nombrado<ui::TouchEdit>(this, QStringLiteral("TxtBuscar"));
    Lista = ui::Nombrado<QListWidget>(this, QStringLiteral("Lista"));
    QFont f = Lista->font();
    f.setPointSize(14);
    Lista->setFont(f);
    TxtBuscar->setFont(f);
    fpAceptar = ui::Tecla(this, QStringLiteral("fpAceptar"), QStringLiteral("Aceptar"));
    fpSalir = ui::Tecla(this, QStringLiteral("fpSalir"), QStringLiteral("Salir"));
    fpSalir->setPicture(ui::FrmDibujosMesas::ImageList128(1));
    for (ui::TouchButton *b : {fpAceptar, fpSalir})
        b->setMinimumHeight(64);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Código o descripción de la familia"), this));
    layout->addWidget(TxtBuscar);
    layout->addWidget(Lista, 1);
    ui::FilaDe(*layout, {fpAceptar, fpSalir});

    connect(TxtBuscar, &QLineEdit::textChanged, this, &FrmBuscaFamilia::Busca);
    connect(TxtBuscar, &QLineEdit::returnPressed, this, &FrmBuscaFamilia::accept);
    connect(Lista, &QListWidget::itemDoubleClicked, this, &FrmBuscaFamilia::accept);
    connect(fpAceptar, &QAbstractButton::clicked, this, &FrmBuscaFamilia::accept);
    connect(fpSalir, &QAbstractButton::clicked, this, &FrmBuscaFamilia::reject);
    // Nothing has been typed yet, so this first call lists the families unfiltered.
    Busca();
}

void FrmBuscaFamilia::Busca()
{
    Lista->clear();
    const QString t = TxtBuscar->text().trimmed();
    QList<DatosFamilia> familias;
    const QList<DatosFamilia> &todas = m_app.state<CatalogoInicio>().ListaFamilias;
    // Counting starts at 1, so entry 0 of the catalogue list is not offered; an empty list simply
    // gives no turns.
    for (qsizetype i = 1; i < todas.size(); ++i) {
        const DatosFamilia &fam = todas[i];
        // The code must match whole while the description may match in part: "1" finds code 1, but
        // code 10 only if its description contains a 1.
        if (t.isEmpty() || fam.Codigo.compare(t, Qt::CaseInsensitive) == 0
            || fam.Descripcion.contains(t, Qt::CaseInsensitive))
            familias.append(fam);
    }
    // Families with equal descriptions keep their catalogue order.
    std::stable_sort(familias.begin(), familias.end(), [](const DatosFamilia &a, const DatosFamilia &b) {
        return a.Descripcion.compare(b.Descripcion, Qt::CaseInsensitive) < 0;
    });
    for (const DatosFamilia &fam : familias) {
        // Built with Lista as parent, the item joins the list, which owns it and deletes it on the
        // next clear().
        auto *item = new QListWidgetItem(fam.Codigo + QStringLiteral("  ") + fam.Descripcion, Lista);
        item->setData(Qt::UserRole, fam.Codigo);
        item->setData(Qt::UserRole + 1, fam.Descripcion);
    }
    if (Lista->count() > 0)
        Lista->setCurrentRow(0);
}

void FrmBuscaFamilia::accept()
{
    QListWidgetItem *item = Lista->currentItem();
    if (!item) {
        reject();
        return;
    }
    CodigoElegido = item->data(Qt::UserRole).toString();
    DescripcionElegida = item->data(Qt::UserRole + 1).toString();
    m_elegida = CodigoElegido;
    QDialog::accept();
}

// Clears the code handed back by Resultado().
void FrmBuscaFamilia::reject()
{
    m_elegida.reset();
    QDialog::reject();
}

} // namespace tpv
