/*
 * Shows the course types as a coloured list and makes the one pressed current for the sales
 * screen. CmdGrupos_Click raises AsignaGrupoPlatos in CursoActual, shows the form and then reads
 * the same flag to learn whether the cancel key cleared it. The form copies ListaTiposPlatos into
 * its grid when built, and pulsaFila reads the choice back from the cells, so the column order
 * code, name, colour binds both ends.
 */
#include "sales/frm_platos.h"

#include "access/llave_dallas.h"
#include "core/app.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "state/estado_curso_actual.h"
#include "sales/caja_codigo.h"
#include "sales/total_mesa.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tpv {

namespace {

// The pickers are laid out for at most 32 course types; more scroll.
constexpr int kFilasVisiblesPlatos = 32;

} // namespace

// Red is the lowest byte: 1842204 is 28 + 256 x 28 + 65536 x 28, so it gives (28, 28, 28). A
// negative number counts as no number, and bits above the third byte are dropped.
QColor ColorDesdeDecimal(const QString &decimal)
{
    bool ok = false;
    const qlonglong n = decimal.trimmed().toLongLong(&ok);
    if (!ok || n < 0)
        return QColor(255, 255, 255);
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

void LlenaGridPlatos(QTableWidget *grid, const QList<QStringList> &filas)
{
    grid->clear();
    grid->setColumnCount(3);
    grid->setRowCount(int(filas.size()));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setColumnWidth(0, 0);
    grid->setColumnWidth(1, ui::twips(3975));
    grid->setColumnWidth(2, 0);
    // Hidden columns keep their items, which is how pulsaFila can still read the code and the
    // colour.
    grid->setColumnHidden(0, true);
    grid->setColumnHidden(2, true);
    QFont letra = grid->font();
    letra.setPointSize(14);
    letra.setBold(true);
    for (int i = 0; i < filas.size(); ++i) {
        grid->setRowHeight(i, ui::twips(1000));
        for (int c = 0; c < 3; ++c) {
            // value() yields an empty text for a row shorter than three fields, and an empty
            // colour then paints white.
            auto *celda = new QTableWidgetItem(filas[i].value(c));
            if (c == 1) {
                celda->setBackground(ColorDesdeDecimal(filas[i].value(2)));
                celda->setFont(letra);
                celda->setTextAlignment(Qt::AlignCenter);
            }
            grid->setItem(i, c, celda);
        }
    }
    // Five rows get the height of five; forty get the height of 32 and scroll. The frame counts
    // twice, once for each edge.
    const int alto = ui::twips(1000) * int(qMin<qsizetype>(filas.size(), kFilasVisiblesPlatos)) + 2 * grid->frameWidth();
    grid->setFixedSize(ui::twips(3975) + 2 * grid->frameWidth(), alto);
}

FrmPlatos::FrmPlatos(App &app, QWidget *parent, bool desdeMenus)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("FrmPlatos"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    MSHPlatos = new QTableWidget(this);
    MSHPlatos->setObjectName(QStringLiteral("MSHPlatos"));
    Command1 = new ui::TouchButton(QStringLiteral("ANULAR ASIGNACIÓN"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    layout->addWidget(MSHPlatos);
    layout->addWidget(Command1);

    QList<QStringList> filas;
    const auto &tipos = app.state<CursoActual>().ListaTiposPlatos;
    // Entry 0 of the list is left out, so grid row 0 is entry 1; a list of one entry or none gives
    // an empty grid.
    for (qsizetype i = 1; i < tipos.size(); ++i)
        filas << QStringList{tipos[i].Codigo, tipos[i].Descripcion, tipos[i].Color};
    LlenaGridPlatos(MSHPlatos, filas);
    Command1->setFixedSize(MSHPlatos->width(), ui::twips(900));

    // Hidden before adjustSize, since the layout leaves hidden widgets out of the size that is
    // then fixed.
    if (desdeMenus)
        Command1->hide();
    adjustSize();
    setFixedSize(sizeHint());
    if (desdeMenus) {
        if (const QScreen *pantalla = QGuiApplication::primaryScreen())
            move(pantalla->geometry().center() - rect().center());
    } else {
        move(ui::twips(8640), ui::twips(2760));
    }

    connect(MSHPlatos, &QTableWidget::cellClicked, this, [this](int fila, int) { pulsaFila(fila); });
    connect(Command1, &QAbstractButton::clicked, this, [this] {
        // Cleared before the form closes, because CmdGrupos_Click looks at the flag once show
        // returns.
        m_app.state<CursoActual>().AsignaGrupoPlatos = false;
        reject();
    });
}

void FrmPlatos::pulsaFila(int fila)
{
    if (fila < 0 || fila >= MSHPlatos->rowCount())
        return;
    auto &c = m_app.state<CursoActual>();
    c.GrupoPlatoActual = MSHPlatos->item(fila, 0)->text();
    c.DescripcionPlatoActual = MSHPlatos->item(fila, 1)->text();
    c.ColorPlatoActual = MSHPlatos->item(fila, 2)->text();
    accept();
}

void CmdGrupos_Click(App &app, ui::TouchButton *tecla)
{
    auto paso = [&](auto &&f) {
        const auto r = AtrapaPaso(f);
        if (!r)
            EscribeLog(app, r.registro() + QStringLiteral("cmdgrupos_click"));
    };
    // Stays false if the key step fails, so the course picker still opens.
    bool salida = false;
    paso([&] { salida = GuardaLlaveDallas(app); });
    if (salida)
        return;
    paso([&] { MuestraBotonTotal(app, false); });
    // Must come before the form is shown: set afterwards, the flag would undo a cancel.
    paso([&] {
        app.state<CursoActual>().AsignaGrupoPlatos = true;
        tecla->setForeColor(QColor(255, 0, 0));
    });
    paso([&] {
        FrmPlatos form(app);
        app.dialogs().show(form);
    });
    paso([&] {
        if (!app.state<CursoActual>().AsignaGrupoPlatos)
            tecla->setForeColor(ColorDesdeDecimal(QStringLiteral("1842204")));
    });
    paso([&] { PonerFocoCodigo(app); });
}

} // namespace tpv
