/*
 * Builds the grids and the detail panel used by the closing screens, and asks the automatic cash
 * machine for its level. Widgets are created under the parent passed in, which by Qt's rules
 * deletes them. The panel is built once, hidden, and can then be filled and shown again as often
 * as needed.
 */
#include "closing/controles_cierre.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/totales_documento.h"
#include "payment/comandos_cajon.h"
#include "state/estado_cajon.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QHeaderView>
#include <QListWidget>
#include <QTableWidget>

namespace tpv {

QTableWidget *RejillaCierre(QWidget *padre, const char *nombre, int filas, int columnas, const QRect &donde, int puntos)
{
    auto *r = new QTableWidget(filas, columnas, padre);
    r->setObjectName(QLatin1String(nombre));
    r->setGeometry(donde);
    r->horizontalHeader()->hide();
    r->verticalHeader()->hide();
    r->setEditTriggers(QAbstractItemView::NoEditTriggers);
    r->setSelectionMode(QAbstractItemView::NoSelection);
    r->setFont(ui::dialogFont(puntos, true));
    r->setStyleSheet(QStringLiteral("QTableWidget { background: #E0E0E0; color: #1C1C1C; }"));
    return r;
}

void CeldaCierre(QTableWidget *r, int fila, int columna, const QString &texto, Qt::Alignment alineacion)
{
    // The table takes ownership of the item and deletes the one it replaces, so a cell can be
    // written again without freeing anything.
    auto *item = new QTableWidgetItem(texto);
    item->setTextAlignment(alineacion);
    r->setItem(fila, columna, item);
}

void CeldaNombreCifra(QTableWidget *r, int fila, int columna, const QString &texto)
{
    CeldaCierre(r, fila, columna, texto,
                columna == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
}

std::optional<Centimos> NivelCajonAutomatico(App &app)
{
    auto &estado = app.state<EstadoCajon>();
    // The key is stored before the query because the query is sent with it.
    estado.ClaveComandoCajon = ClaveCortaCajon(app);
    const double nivel = ConsultaNivelesCajon(app, estado.ClaveComandoCajon);
    // -1 marks a failed query; returning here leaves ImporteCajon at its earlier value.
    if (nivel == -1) {
        Aviso(app, QStringLiteral("Problema en consulta niveles del cajon"));
        return std::nullopt;
    }
    estado.ImporteCajon = ACentimos(nivel);
    return estado.ImporteCajon;
}

PanelDetalleCierre::PanelDetalleCierre(QWidget *padre, const QRect &donde)
    : QFrame(padre)
{
    // The style sheet below selects by this name, which keeps the background off the child list,
    // itself a QFrame.
    setObjectName(QStringLiteral("Frame1"));
    setGeometry(donde);
    setStyleSheet(QStringLiteral("QFrame#Frame1 { background: #E0E0E0; }"));
    List2 = new QListWidget(this);
    List2->setObjectName(QStringLiteral("List2"));
    QFont fija(QStringLiteral("Courier"));
    fija.setPointSizeF(9.75);
    fija.setBold(true);
    // If Courier is not installed, the hint asks for another typewriter font, so that the columns
    // still line up.
    fija.setStyleHint(QFont::TypeWriter);
    List2->setFont(fija);
    Command3 = new ui::TouchButton(QStringLiteral("Cerrar"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setFont(ui::dialogFont(11, true));
    connect(Command3, &ui::TouchButton::clicked, this, &QWidget::hide);
    hide();
}

void PanelDetalleCierre::muestra(const QStringList &lineas, int arriba)
{
    List2->clear();
    List2->addItems(lineas);
    // With a parent 768 pixels high and arriba at 200 the panel is 568 high. The minimum below
    // keeps room for the key when little space is left.
    const int alto = parentWidget() ? parentWidget()->height() - arriba : height();
    setGeometry(x(), arriba, width(), qMax(alto, ui::twips(1500)));
    const int boton = ui::twips(900);
    List2->setGeometry(0, 0, width(), height() - boton);
    Command3->setGeometry(width() - ui::twips(1545), height() - boton + ui::twips(30), ui::twips(1425), ui::twips(840));
    show();
    raise();
}

} // namespace tpv
