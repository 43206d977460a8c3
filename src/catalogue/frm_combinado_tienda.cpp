/*
 * Shows an article's sizes and colours as a table and lets the operator tap one cell per unit
 * until the quantity is reached. The first showing loads the two groups and the matrix of
 * variants, and paints the table from it. Each tap adds a unit to its cell in MatrizTallaColor and
 * to UnidadesElegidas, and those two counts must stay in step. On reaching CantidadArticulo the
 * matrix is turned into a list of article codes in CodigosElegidos and the dialog accepts.
 */
#include "catalogue/frm_combinado_tienda.h"
#include "core/formato.h"
#include "core/puntero_raton.h"

#include "catalogue/resultados_constructores.h"
#include "core/app.h"
#include "core/errores.h"
#include "platform/vb_format.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/mensajes_pantalla.h"
#include "ui/touch_button.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace tpv {

namespace {

QString numero(double n) { return fmt::formatNumber(n, QString()); }

} // namespace

FrmCombinadoTienda::FrmCombinadoTienda(App &app, QWidget *parent)
    : DialogoConstructor(app, QStringLiteral("FrmCombinadoTienda"), QStringLiteral("Tallas y colores"), parent)
    , MshTallaColor(new QTableWidget(Area))
    , MSHFlexGrid1(new QLabel(Area))
    , Label1(lblTitulo)
    , Label2(new QLabel(Area))
    , SonicClickUltra1(fpAceptar)
    , SonicClickUltra2(fpSalir)
    , Timer1(new QTimer(this))
{
    MshTallaColor->setObjectName(QStringLiteral("MshTallaColor"));
    MshTallaColor->horizontalHeader()->hide();
    MshTallaColor->verticalHeader()->hide();
    MshTallaColor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MshTallaColor->setSelectionMode(QAbstractItemView::NoSelection);
    // In a table the mouse events over the cells go to the viewport, so a filter on the table
    // itself would not see them.
    MshTallaColor->viewport()->installEventFilter(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    // This label floats over the table outside the layout, so it needs a filled background to be
    // readable.
    MSHFlexGrid1->setAutoFillBackground(true);
    MSHFlexGrid1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MSHFlexGrid1->hide();
    Label2->setObjectName(QStringLiteral("Label2"));
    auto *l = new QVBoxLayout(Area);
    l->addWidget(Label2);
    l->addWidget(MshTallaColor, 1);
    SonicClickUltra1->setText(QStringLiteral("Borrar"));
    SonicClickUltra1->setObjectName(QStringLiteral("SonicClickUltra1"));
    SonicClickUltra2->setObjectName(QStringLiteral("SonicClickUltra2"));
    SonicClickUltra1->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(10));
    SonicClickUltra2->setPicture(ui::FrmDibujosMesas::ImageList128(1));
    // The clear key takes the frame's accept key: it never closes.
    disconnect(SonicClickUltra1, &QAbstractButton::clicked, this, nullptr);
    connect(SonicClickUltra1, &QAbstractButton::clicked, this, &FrmCombinadoTienda::BorraSeleccionTallasColores);
    connect(MshTallaColor, &QTableWidget::cellClicked, this, &FrmCombinadoTienda::pulsaCelda);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { reject(); });
}

QString FrmCombinadoTienda::titulo() const
{
    return QStringLiteral(" Tallas & colores de ") + DescripcionArticuloMaster;
}

void FrmCombinadoTienda::showEvent(QShowEvent *event)
{
    DialogoConstructor::showEvent(event);
    // Loads once, so that showing the dialog again keeps the units already picked.
    if (!m_cargado) {
        m_cargado = true;
        carga();
    }
}

void FrmCombinadoTienda::carga()
{
    // The caller shows the busy pointer up to here: the operator chooses
    // with the arrow.
    PonPunteroNormal();
    Label1->setText(titulo() + QStringLiteral(" Seleccionar ") + numero(CantidadArticulo));
    const auto grupos = AtrapaPaso([&] { return DameGruposTallaColor(m_app, CodigoArticulo); });
    // The list starts with one empty entry per unit plus the unused entry 0: a quantity of 3 gives
    // four. This is what the caller finds if the picker is left without finishing.
    const int n = int(qBound(0.0, std::nearbyint(CantidadArticulo), 999.0));
    m_app.state<ResultadosConstructores>().CodigosElegidos = QStringList(n + 1);
    // Without its groups the picker stays empty; "Salir" leaves it.
    if (!grupos || !grupos.valor())
        return;
    CodTalla1 = grupos.valor()->first;
    CodTalla2 = grupos.valor()->second;
    CargaTallasColores();
}

// Loads the members of both groups, then the matrix, and stops at the first step that fails, which
// leaves the table empty.
void FrmCombinadoTienda::CargaTallasColores()
{
    const auto a = AtrapaPaso([&] { return DameMiembrosGrupoTalla(m_app, CodTalla1); });
    const auto b = AtrapaPaso([&] { return DameMiembrosGrupoTalla(m_app, CodTalla2); });
    if (!a || !b)
        return;
    if (a.valor().isEmpty() || b.valor().isEmpty()) {
        CajaSistema(m_app, QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                    QStringLiteral("Falta definicion de tallas colores"), this);
        // The dialog closes 100 ms later from the event loop, not from within the show event that
        // led here.
        Timer1->start(100);
        return;
    }
    const auto m = AtrapaPaso([&] { return CargaMatrizTallas(m_app, CodigoArticulo, TarifaAplicar, a.valor(), b.valor()); });
    if (!m)
        return;
    MatrizTallaColor = m.valor();
    CargaGridTallaColor();
    // Comes after the matrix is in place, since it zeroes the counts in its cells as well as the
    // total.
    BorraSeleccionTallasColores();
}

// Row 0 and column 0 of the matrix hold the headings and are painted as ordinary cells. The column
// count is taken from row 0, so the rows must be equally long.
void FrmCombinadoTienda::CargaGridTallaColor()
{
    const int filas = int(MatrizTallaColor.size());
    const int columnas = filas > 0 ? int(MatrizTallaColor.at(0).size()) : 0;
    MshTallaColor->setRowCount(filas);
    MshTallaColor->setColumnCount(columnas);
    const QColor cabecera = palette().color(QPalette::Button);
    for (int r = 0; r < filas; ++r) {
        for (int c = 0; c < columnas; ++c) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            // Heading texts are read from the first row and column of variants: heading (0, 3)
            // comes from cell (1, 3) and heading (2, 0) from cell (2, 1).
            if (r == 0 && c > 0)
                item->setText(MatrizTallaColor.at(1).at(c).DescripcionColumna);
            else if (c == 0 && r > 0)
                item->setText(MatrizTallaColor.at(r).at(1).DescripcionFila);
            if (r == 0 || c == 0) {
                item->setBackground(cabecera);
            } else {
                const CeldaTallaColor &v = MatrizTallaColor.at(r).at(c);
                // A combination that doesn't exist stays blank but keeps its row's colour, and
                // pulsaCelda() ignores taps on it.
                if (v.ExisteVariante)
                    item->setText(FormateaDosDecimales(v.PrecioVariante) + QStringLiteral("€\nStock: ") + numero(v.StockVariante));
                item->setBackground(r % 2 ? QColor(255, 255, 128) : QColor(255, 255, 192));
            }
            // The table takes ownership of the item and deletes the one it replaces.
            MshTallaColor->setItem(r, c, item);
        }
    }
    MshTallaColor->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    MshTallaColor->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void FrmCombinadoTienda::pulsaCelda(int fila, int columna)
{
    // Turns away taps on the headings and on cells outside the matrix.
    if (fila <= 0 || columna <= 0 || fila >= MatrizTallaColor.size() || columna >= MatrizTallaColor.at(fila).size())
        return;
    // Taken by reference, so the unit is counted in the matrix itself, where AceptaTallasColores()
    // reads it.
    CeldaTallaColor &c = MatrizTallaColor[fila][columna];
    if (!c.ExisteVariante)
        return;
    c.UnidadesVariante += 1;
    UnidadesElegidas += 1;
    Label1->setText(titulo() + u' ' + c.DescripcionColumna + u' ' + c.DescripcionFila);
    MuestraContadorTallasColores();
    // Closes as soon as the quantity is reached or passed: for 2.5 the third tap ends the choice,
    // and for 0 the first one does.
    if (UnidadesElegidas >= CantidadArticulo)
        AceptaTallasColores();
}

// Rebuilds the whole list from the counts, so the codes come out by row and column, not in the
// order tapped. Two units of row "01" and column "03" for article "A5" give "A50103" twice, after
// the blank entry 0.
void FrmCombinadoTienda::AceptaTallasColores()
{
    QStringList elegidos{QString()};
    for (qsizetype r = 1; r < MatrizTallaColor.size(); ++r)
        for (qsizetype c = 1; c < MatrizTallaColor.at(r).size(); ++c) {
            const CeldaTallaColor &v = MatrizTallaColor.at(r).at(c);
            for (int u = 0; u < int(v.UnidadesVariante); ++u)
                elegidos << CodigoArticulo + v.CodigoFila + v.CodigoColumna;
        }
    // Guarantees an entry 1, even if it is blank.
    if (elegidos.size() < 2)
        elegidos << QString();
    m_app.state<ResultadosConstructores>().CodigosElegidos = elegidos;
    accept();
}

// Serves both the clear key and the start after loading. It resets the counts and the labels and
// leaves CodigosElegidos alone.
void FrmCombinadoTienda::BorraSeleccionTallasColores()
{
    for (auto &fila : MatrizTallaColor)
        for (CeldaTallaColor &c : fila)
            c.UnidadesVariante = 0;
    UnidadesElegidas = 0;
    Label1->setText(titulo());
    MuestraContadorTallasColores();
}

void FrmCombinadoTienda::MuestraContadorTallasColores()
{
    Label2->setText(numero(UnidadesElegidas) + QStringLiteral(" de ") + numero(CantidadArticulo));
}

// While a heading cell is held down, its text is shown in a pop-up label, so that one cut off by a
// narrow cell can be read.
bool FrmCombinadoTienda::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == MshTallaColor->viewport()) {
        if (evento->type() == QEvent::MouseButtonPress) {
            const QPoint p = static_cast<QMouseEvent *>(evento)->position().toPoint();
            const int fila = MshTallaColor->rowAt(p.y());
            const int columna = MshTallaColor->columnAt(p.x());
            // rowAt() and columnAt() return -1 outside the cells, so a press on empty space falls
            // through to the branch that hides the pop-up.
            if ((fila == 0 || columna == 0) && fila >= 0 && columna >= 0) {
                const QTableWidgetItem *item = MshTallaColor->item(fila, columna);
                MSHFlexGrid1->setText(item ? item->text() : QString());
                MSHFlexGrid1->adjustSize();
                // The press point is the cells' own (the viewport's), the
                // pop-up 100 twips right of and below it.
                MSHFlexGrid1->move(MshTallaColor->viewport()->mapTo(Area, p) + QPoint(7, 7));
                MSHFlexGrid1->raise();
                MSHFlexGrid1->show();
            } else {
                MSHFlexGrid1->hide();
            }
        } else if (evento->type() == QEvent::MouseButtonRelease) {
            MSHFlexGrid1->hide();
        }
    }
    // The event is passed on after the pop-up is handled, so the table still gets the press and
    // release that make a click on a cell.
    return DialogoConstructor::eventFilter(objeto, evento);
}

} // namespace tpv
