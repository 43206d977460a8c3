#include "ui/rejilla.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

namespace tpv::ui {

QTableWidget *CreaRejilla(QWidget *padre, const QString &nombre, const QStringList &titulos)
{
    auto *t = new QTableWidget(padre);
    t->setObjectName(nombre);
    t->setColumnCount(int(titulos.size()));
    t->setHorizontalHeaderLabels(titulos);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    return t;
}

void LlenaRejilla(QTableWidget &rejilla, const QList<QStringList> &filas)
{
    rejilla.clearContents();
    rejilla.setRowCount(int(filas.size()));
    const int columnas = rejilla.columnCount();
    for (int f = 0; f < filas.size(); ++f)
        for (int c = 0; c < columnas; ++c)
            rejilla.setItem(f, c, new QTableWidgetItem(filas.at(f).value(c)));
}

void LlenaFilaMarcable(QTableWidget &rejilla, int fila, const QStringList &celdas, int alto)
{
    for (int c = 0; c < celdas.size(); ++c) {
        auto *item = new QTableWidgetItem(celdas.at(c));
        if (c == 0)
            item->setTextAlignment(Qt::AlignCenter);
        rejilla.setItem(fila, c, item);
    }
    rejilla.setRowHeight(fila, alto);
}

void ConectaDesplazamientoFilas(QTableWidget &rejilla, QAbstractButton &arriba, QAbstractButton &abajo, int paso)
{
    const auto desplaza = [&rejilla](int paso) {
        const int fila = rejilla.rowAt(0) + paso;
        if (fila >= 0 && fila < rejilla.rowCount())
            rejilla.scrollToItem(rejilla.item(fila, 0), QAbstractItemView::PositionAtTop);
    };
    QObject::connect(&arriba, &QAbstractButton::clicked, &rejilla, [desplaza, paso] { desplaza(-paso); });
    QObject::connect(&abajo, &QAbstractButton::clicked, &rejilla, [desplaza, paso] { desplaza(paso); });
}

void ColumnaFlechas(QBoxLayout &fila, QTableWidget &rejilla, QAbstractButton &arriba, QAbstractButton &abajo)
{
    arriba.setObjectName(QStringLiteral("cmdArriba"));
    abajo.setObjectName(QStringLiteral("cmdabajo"));
    auto *flechas = new QVBoxLayout;
    flechas->addWidget(&arriba);
    flechas->addStretch();
    flechas->addWidget(&abajo);
    fila.addLayout(flechas);
    const auto pagina = [&rejilla](int paso) {
        QScrollBar *b = rejilla.verticalScrollBar();
        b->setValue(b->value() + paso);
    };
    QObject::connect(&arriba, &QAbstractButton::clicked, &rejilla, [pagina] { pagina(-2); });
    QObject::connect(&abajo, &QAbstractButton::clicked, &rejilla, [pagina] { pagina(2); });
}

} // namespace tpv::ui
