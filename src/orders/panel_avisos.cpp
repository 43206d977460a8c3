/*
 * Dresses a dialog handed in by the caller as a full-screen notice window and returns pointers to
 * its widgets. Only the scroll keys are wired here; the rows, the clock text and the action of
 * `Command1` are left to the caller.
 */
#include "orders/panel_avisos.h"

#include "orders/selector_mesa.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/pantalla_completa.h"
#include "ui/touch_button.h"

#include <QDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tpv {

// The pointers returned are not owned by the struct: Qt deletes the widgets together with
// `ventana`, so they must not be used after it.
PanelAvisos MontaPanelAvisos(QDialog &ventana, int columnas, const char *nombreAbajo)
{
    PanelAvisos p;
    ventana.setWindowTitle(QStringLiteral("AVISOS"));
    ventana.setStyleSheet(QStringLiteral("QDialog { background: rgb(28, 28, 28); }"));
    // The notices take the whole display, as the sales screen does.
    ui::LlenaPantalla(ventana);
    auto *layout = new QGridLayout(&ventana);
    auto *titulo = new QLabel(QStringLiteral("AVISOS"), &ventana);
    titulo->setStyleSheet(QStringLiteral("color: white; font: bold 18pt;"));
    layout->addWidget(titulo, 0, 0);
    p.Traspaso = new QTableWidget(0, columnas, &ventana);
    p.Traspaso->setObjectName(QStringLiteral("Traspaso"));
    p.Traspaso->horizontalHeader()->hide();
    p.Traspaso->verticalHeader()->hide();
    p.Traspaso->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(p.Traspaso, 1, 0);
    auto *panel = new QVBoxLayout;
    p.Label2 = new QLabel(&ventana);
    p.Label2->setObjectName(QStringLiteral("Label2"));
    p.Label2->setStyleSheet(QStringLiteral("color: white; font: bold 18pt;"));
    panel->addWidget(p.Label2);
    namespace D = ui::FrmDibujosMesas;
    // Each call adds its key at the end of the side panel, so the calls below set the order from
    // top to bottom.
    const auto boton = [&](const char *nombre, const QString &texto, const QPixmap &dibujo) {
        auto *b = new ui::TouchButton(&ventana);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setCaption(texto);
        b->setPicture(dibujo);
        b->setMinimumSize(90, 64);
        panel->addWidget(b);
        return b;
    };
    p.cmdArriba = boton("cmdArriba", QString(), D::ImageList48(24));
    p.cmdAbajo = boton(nombreAbajo, QString(), D::ImageList48(25));
    p.Command1 = boton("Command1", QStringLiteral("Salir"), D::ImageList128(1));
    panel->addStretch(1);
    // Spans rows 0 and 1, beside both title and grid.
    layout->addLayout(panel, 0, 1, 2, 1);
    QTableWidget *grid = p.Traspaso;
    // The lambda copies the grid's pointer, because `p` is a local. The grid is also the context,
    // so the connection ends with it.
    QObject::connect(p.cmdArriba, &QAbstractButton::clicked, grid, [grid] { DesplazaFilas(*grid, -1); });
    QObject::connect(p.cmdAbajo, &QAbstractButton::clicked, grid, [grid] { DesplazaFilas(*grid, 1); });
    return p;
}

} // namespace tpv
