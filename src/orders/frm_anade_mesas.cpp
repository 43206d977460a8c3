/*
 * Shows the house's tables in a grid where a click or Enter flips a tick, and writes the ticked
 * ones as visible when the window is accepted. The grid itself holds the state: hidden column 4
 * carries the table code and hidden column 6 the mark "S", while column 0 just draws the tick.
 * Loading fills those cells, MarcaMesaVisible changes them and GrabaMesasVisibles reads them back.
 * Row numbers passed between the methods start at 1, those of the grid at 0.
 */
#include "orders/frm_anade_mesas.h"

#include "core/app.h"
#include "core/errores.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/rejilla.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tpv {

namespace {

// Widths in twips, 15 to a pixel, for the four columns shown: 26, 266, 200 and 66 pixels after
// whole division, 558 together.
constexpr int kAnchosMesasVisibles[] = {400, 4000, 3000, 1000};

// The tick of column 0, centred in its narrow cell and brought down to fit
// it whole, instead of the picture's left edge cut off at the cell's side.
class TickCentrado : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *pintor, const QStyleOptionViewItem &opcion, const QModelIndex &indice) const override
    {
        // The style first draws a copy of the cell without its icon, which gives the background,
        // selection and text; the icon is then painted on top at its own place and size.
        QStyleOptionViewItem celda(opcion);
        initStyleOption(&celda, indice);
        const QIcon tick = celda.icon;
        QSize tamano = celda.decorationSize;
        celda.icon = QIcon();
        celda.features &= ~QStyleOptionViewItem::HasDecoration;
        const QWidget *vista = celda.widget;
        QStyle *estilo = vista ? vista->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &celda, pintor, vista);
        if (tick.isNull())
            return;
        const QSize cabe = celda.rect.size() - QSize(4, 4);
        // A cell under 4 pixels in either direction leaves a negative size, and nothing is painted
        // in it.
        if (!cabe.isValid())
            return;
        // Shrinks but does not enlarge. A 48 by 48 picture in a cell of 26 by 36 has 22 by 32 to
        // fit in and comes out as 22 by 22.
        if (tamano.width() > cabe.width() || tamano.height() > cabe.height())
            tamano = tamano.scaled(cabe, Qt::KeepAspectRatio);
        tick.paint(pintor, QStyle::alignedRect(celda.direction, Qt::AlignCenter, tamano, celda.rect));
    }
};

} // namespace

FrmAnadeMesas::FrmAnadeMesas(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmAñadeMesas"));
    setWindowTitle(QStringLiteral("Mesas Visibles"));
    resize(720, 560);
    auto *layout = new QVBoxLayout(this);
    LblNombre = new QLabel(QStringLiteral("Mesas Visibles"), this);
    LblNombre->setObjectName(QStringLiteral("LblNombre"));
    ui::AgrandaLetra(*LblNombre, 16, true);
    layout->addWidget(LblNombre);
    auto *centro = new QHBoxLayout;
    Calificadores = new QTableWidget(this);
    Calificadores->setObjectName(QStringLiteral("Calificadores"));
    Calificadores->setColumnCount(7);
    Calificadores->setHorizontalHeaderLabels({QString(), QStringLiteral("Nombre"), QStringLiteral("Lugar Servicio"),
                                              QStringLiteral("Visible"), QString(), QString(), QString()});
    int anchoRejilla = 0;
    for (int c = 0; c < 4; ++c) {
        Calificadores->setColumnWidth(c, kAnchosMesasVisibles[c] / 15);
        anchoRejilla += kAnchosMesasVisibles[c] / 15;
    }
    // The hidden columns hold data for the code: 4 the table code, 6 the mark. Column 5 stays
    // empty.
    for (int c = 4; c < 7; ++c)
        Calificadores->setColumnHidden(c, true);
    Calificadores->verticalHeader()->hide();
    Calificadores->setItemDelegateForColumn(0, new TickCentrado(Calificadores));
    // The fixed columns whole, with room for the scroll bar of a long list.
    Calificadores->setMinimumWidth(anchoRejilla + 2 * Calificadores->frameWidth()
                                   + Calificadores->verticalScrollBar()->sizeHint().width());
    Calificadores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Calificadores->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Both filters are needed: key presses arrive at the table, mouse events at its viewport.
    Calificadores->installEventFilter(this);
    Calificadores->viewport()->installEventFilter(this);
    centro->addWidget(Calificadores, 1);
    cmdArriba = new ui::TouchButton(QStringLiteral("▲"), this);
    cmdabajo = new ui::TouchButton(QStringLiteral("▼"), this);
    ui::ColumnaFlechas(*centro, *Calificadores, *cmdArriba, *cmdabajo);
    layout->addLayout(centro, 1);
    Command1 = new ui::TouchButton(QStringLiteral("Aceptar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setMinimumHeight(60);
    layout->addWidget(Command1);
    namespace D = ui::FrmDibujosMesas;
    cmdArriba->setPicture(D::ImageList128(24));
    cmdabajo->setPicture(D::ImageList128(25));
    Command1->setPicture(D::ImageList48(45));

    // The ticks are saved before the window closes. A table that fails to save does not keep it
    // open.
    connect(Command1, &QAbstractButton::clicked, this, [this] {
        GrabaMesasVisibles();
        accept();
    });
    CargaMesasVisibles();
}

bool FrmAnadeMesas::eventFilter(QObject *obj, QEvent *event)
{
    // The row under the pointer, not the top of a merged place or flag cell.
    if (obj == Calificadores->viewport() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const int fila = Calificadores->rowAt(static_cast<QMouseEvent *>(event)->position().toPoint().y());
        if (fila >= 0) {
            Calificadores->setCurrentCell(fila, 1);
            MarcaMesaVisible(fila + 1);
        }
        // The release is passed on, so the table still does its own handling of the click.
        return false;
    }
    if (obj == Calificadores && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && Calificadores->currentRow() >= 0) {
            MarcaMesaVisible(Calificadores->currentRow() + 1);
            // Enter stops here once it has ticked the row, and does not travel on to the table or
            // the dialog.
            return true;
        }
    }
    return QDialog::eventFilter(obj, event);
}

void FrmAnadeMesas::CargaMesasVisibles()
{
    QList<MesaVisible> mesas;
    // If the read fails the list stays empty, and the window opens with a grid without rows.
    IntentaPaso(m_app, QStringLiteral("CargaMesasVisibles "), [&] { mesas = ListaTodasMesas(m_app); });
    Calificadores->setRowCount(int(mesas.size()));
    for (int r = 0; r < mesas.size(); ++r) {
        const MesaVisible &m = mesas.at(r);
        ui::LlenaFilaMarcable(*Calificadores, r,
                              {QString(), m.Descripcion, m.NombreLugar,
                               m.Visible ? QStringLiteral("Sí") : QStringLiteral("No"), m.nMesa, QString(), QString()},
                              36);
    }
    // Neighbouring rows of the same place, or of the same flag, show as one cell.
    Calificadores->clearSpans();
    for (const int c : {2, 3})
        for (int r = 0; r < mesas.size();) {
            // Finds the end of a run of equal texts. Flags Sí, Sí, No give one cell over rows 0
            // and 1, and row 2 stays single. The hidden cells are not merged, so each row keeps
            // its own code and mark.
            int fin = r + 1;
            while (fin < mesas.size() && Calificadores->item(fin, c)->text() == Calificadores->item(r, c)->text())
                ++fin;
            if (fin - r > 1)
                Calificadores->setSpan(r, c, fin - r, 1);
            r = fin;
        }
    if (!mesas.isEmpty())
        Calificadores->setCurrentCell(0, 1);
}

bool FrmAnadeMesas::filaMarcada(int fila) const
{
    // A row outside the grid has no item and counts as not ticked.
    const QTableWidgetItem *item = Calificadores->item(fila - 1, 6);
    return item && item->text() == u"S";
}

void FrmAnadeMesas::MarcaMesaVisible(int fila)
{
    QTableWidgetItem *tick = Calificadores->item(fila - 1, 0);
    QTableWidgetItem *marca = Calificadores->item(fila - 1, 6);
    if (!tick || !marca)
        return;
    // The new state is worked out before the mark is overwritten, because filaMarcada reads that
    // same cell.
    const bool ahora = !filaMarcada(fila);
    marca->setText(ahora ? QStringLiteral("S") : QString());
    const QPixmap dibujo = ahora ? ui::FrmDibujosMesas::ImageList48(29) : QPixmap();
    // An empty QVariant removes the picture when the row is unticked. If the picture cannot be
    // had, the text tick below takes its place, so a ticked row can still be told from the others.
    tick->setData(Qt::DecorationRole, dibujo.isNull() ? QVariant() : QVariant(dibujo));
    tick->setText(ahora && dibujo.isNull() ? QStringLiteral("✔") : QString());
}

void FrmAnadeMesas::GrabaMesasVisibles()
{
    // Each ticked row is saved in its own step, so one failure does not stop those after it. Rows
    // without a tick are skipped and keep their stored flag, whatever it was.
    for (int r = 1; r <= Calificadores->rowCount(); ++r)
        if (filaMarcada(r)) {
            const QString mesa = Calificadores->item(r - 1, 4)->text();
            IntentaPaso(m_app, QStringLiteral("GrabaMesasVisibles "), [&] { ActualizMesaVisible(m_app, true, mesa); });
        }
}

} // namespace tpv
