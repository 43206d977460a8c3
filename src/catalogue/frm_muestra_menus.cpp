/*
 * Shows the dishes chosen for a set menu as grid rows and edits them directly in the caller's
 * MatrizLineas. CargaRejillaPlatos() writes the array position of a dish into two hidden cells of
 * its row, and registro() turns the current row back into that position for the actions. The
 * course and comment actions change the array first and then the row on screen. Delete shifts the
 * lines, which outdates the stored positions, and closes the screen. All three hand their change
 * to anotaCambio().
 */
#include "catalogue/frm_muestra_menus.h"

#include "catalogue/acciones_menus.h"
#include "core/app.h"
#include "core/descripcion_calificador.h"
#include "core/errores.h"
#include "core/matriz_lineas.h"
#include "core/registro_diario.h"
#include "core/servicios.h"
#include "platform/vb_format.h"
#include "state/estado_curso_actual.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/pulsaciones.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tpv {

namespace {

// The order is shared with the arrays of headings, widths and cell texts in CargaRejillaPlatos(),
// which are indexed by it, so a new column has to be added in all of them. ColFil and ColCol hold
// the course and slot of the dish in the array; they are hidden, but registro() depends on them.
enum ColumnaRevision { ColMarca, ColCurso, ColDescripcion, ColCodigo, ColCantidad, ColFil, ColCol, ColComentario, NumeroColumnasRevision };

// The colour is a decimal number with red in the lowest byte, then green, then blue. 8454143 gives
// 255, 255 and 128. A text that is no number counts as 0, which is black.
QColor colorCurso(const QString &numero)
{
    const qint64 n = qint64(fmt::parseNumber(numero).value_or(0));
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

// Description and colour of a course; light yellow for an unknown one.
TipoPlato datosCurso(App &app, const QString &codigo)
{
    // The search starts at 1, so entry 0 is not looked at; an empty list simply falls through to
    // the default below.
    const auto &lista = app.state<CursoActual>().ListaTiposPlatos;
    for (qsizetype i = 1; i < lista.size(); ++i)
        if (lista.at(i).Codigo == codigo)
            return lista.at(i);
    return TipoPlato{codigo, QString(), QStringLiteral("8454143")};  // red 255, green 255, blue 128
}

void vaciaLinea(LineaTicket &l)
{
    l = LineaTicket();
}

} // namespace

// The dialog works on the caller's own lines, so elegidos must outlive it. An edit takes effect at
// once, and leaving the screen does not undo it.
FrmMuestraMenus::FrmMuestraMenus(App &app, MatrizLineas &elegidos, QWidget *parent)
    : QDialog(parent)
    , Label1(new QLabel(QStringLiteral("Pulsar producto y boton Cometarios para cambiar los comentarios"), this))
    , Label2(new QLabel(this))
    , MshBasico(new QTableWidget(this))
    , cmdArriba(new ui::TouchButton(QStringLiteral("▲"), this))
    , cmdabajo(new ui::TouchButton(QStringLiteral("▼"), this))
    , Command1(new ui::TouchButton(QStringLiteral("Comentarios"), this))
    , Command2(new ui::TouchButton(QStringLiteral("Aceptar"), this))
    , Command3(new ui::TouchButton(QStringLiteral("Orden Platos"), this))
    , command4(new ui::TouchButton(QStringLiteral("Borrar Plato"), this))
    , m_app(app)
    , m_elegidos(elegidos)
{
    setObjectName(QStringLiteral("FrmMuestraMenus"));
    setWindowTitle(QStringLiteral(" "));
    ui::NombraObjetos({{MshBasico, "MshBasico"}, {Command1, "Command1"}, {Command2, "Command2"},
                       {Command3, "Command3"}, {command4, "command4"}});
    cmdArriba->setPicture(ui::FrmDibujosMesas::ImageList48(24));
    cmdabajo->setPicture(ui::FrmDibujosMesas::ImageList48(25));
    Command1->setPicture(ui::FrmDibujosMesas::ImageList128(8));
    Command2->setPicture(ui::FrmDibujosMesas::ImageList48(45));
    Command3->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(18));
    command4->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(2));
    MshBasico->verticalHeader()->hide();
    MshBasico->horizontalHeader()->hide();
    MshBasico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With selection off, the dish worked on is the table's current cell; marcaFila() makes it
    // visible with ">>>" in the first column.
    MshBasico->setSelectionMode(QAbstractItemView::NoSelection);
    Label2->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    auto *centro = new QHBoxLayout;
    centro->addWidget(MshBasico, 1);
    auto *lado = new QVBoxLayout;
    lado->addWidget(cmdArriba);
    lado->addWidget(Label2, 1);
    lado->addWidget(cmdabajo);
    centro->addLayout(lado);
    layout->addLayout(centro, 1);
    auto *botones = new QHBoxLayout;
    for (ui::TouchButton *b : {Command3, Command1, command4})
        botones->addWidget(b);
    botones->addStretch();
    botones->addWidget(Command2);
    layout->addLayout(botones);

    ui::ConectaPulsaciones(this, {{Command2, &QDialog::accept}, {Command1, &FrmMuestraMenus::CambiaComentarios},
                                  {Command3, &FrmMuestraMenus::CambiaCurso}, {command4, &FrmMuestraMenus::BorraPlato}});
    connect(MshBasico, &QTableWidget::cellClicked, this, [this](int fila, int) { pulsaFila(fila); });
    connect(MshBasico, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) {
        MshBasico->setCurrentCell(fila, ColDescripcion);
        CambiaComentarios();
    });
    // The two arrow keys move the view alone. The current row, on which the dish keys act, stays
    // where it was.
    connect(cmdabajo, &QAbstractButton::clicked, this,
            [this] { MshBasico->verticalScrollBar()->setValue(MshBasico->verticalScrollBar()->value() + 1); });
    connect(cmdArriba, &QAbstractButton::clicked, this, [this] {
        if (MshBasico->currentRow() > 1)
            MshBasico->verticalScrollBar()->setValue(MshBasico->verticalScrollBar()->value() - 1);
    });
    CargaRejillaPlatos();
}

void FrmMuestraMenus::CargaRejillaPlatos()
{
    MshBasico->clear();
    MshBasico->setColumnCount(NumeroColumnasRevision);
    MshBasico->setRowCount(1);
    const char *cabeceras[] = {"", "Nº Orden", "Descripción", "", "", "Fil", "Col", "Comentario"};
    const int anchos[] = {900, 2000, 5000, 0, 0, 0, 0, 1400};
    for (int c = 0; c < NumeroColumnasRevision; ++c) {
        MshBasico->setItem(0, c, new QTableWidgetItem(QString::fromUtf8(cabeceras[c])));
        // The widths are divided by 15 to get pixels, so 5000 becomes 333. A width of 0 marks a
        // column that holds data but is not shown.
        MshBasico->setColumnWidth(c, anchos[c] / 15);
        MshBasico->setColumnHidden(c, anchos[c] == 0);
    }
    int fila = 0;
    for (int k = 1; k <= MatrizLineas::kLimite; ++k) {
        for (int s = 1; s <= MatrizLineas::kLimite; ++s) {
            const LineaTicket l = m_elegidos.entrada(k, s);
            // An empty code ends the course, so its dishes must fill the slots from 1 without
            // gaps. A line with a quantity of 0 or less is passed over but does not end the
            // course.
            if (l.Codigo.isEmpty())
                break;
            if (l.Cantidad <= 0)
                continue;
            ++fila;
            MshBasico->setRowCount(fila + 1);
            // Name and colour come from the line's Grupo, not from the array index k: after
            // CambiaCurso() the two can differ.
            const TipoPlato curso = datosCurso(m_app, l.Grupo);
            const QString textos[] = {QString(), curso.Descripcion, l.Descripcion, l.Codigo,
                                      fmt::formatNumber(l.Cantidad, QString()), QString::number(k), QString::number(s),
                                      l.Calificador1 != 0 ? QStringLiteral("SI") : QString()};
            for (int c = 0; c < NumeroColumnasRevision; ++c) {
                auto *item = new QTableWidgetItem(textos[c]);
                if (c == ColCurso || c == ColDescripcion)
                    item->setBackground(colorCurso(curso.Color));
                MshBasico->setItem(fila, c, item);
            }
        }
    }
    fusionaCursos();
    // The last dish becomes current. With no dishes this is row 0, the heading, and registro()
    // then refuses the actions.
    MshBasico->setCurrentCell(fila, ColDescripcion);
}

// Finds runs of rows with the same course text and joins each run of two or more. With courses A,
// A, B in rows 1 to 3, row 3 closes a run of two, which is spanned, and the end of the table
// closes a run of one, which is not. Old spans are cleared first, since a course change can split
// or join runs.
void FrmMuestraMenus::fusionaCursos()
{
    MshBasico->clearSpans();
    const int filas = MshBasico->rowCount();
    const auto curso = [this](int f) { return MshBasico->item(f, ColCurso)->text(); };
    int inicio = 1;
    for (int f = 2; f <= filas; ++f)
        if (f == filas || curso(f) != curso(inicio)) {
            if (f - inicio > 1)
                MshBasico->setSpan(inicio, ColCurso, f - inicio, 1);
            inicio = f;
        }
}

// On false the two outputs are left untouched. The range check keeps a wrong cell text from
// becoming an array index.
bool FrmMuestraMenus::registro(int &curso, int &slot) const
{
    const int fila = MshBasico->currentRow();
    if (fila < 1 || fila >= MshBasico->rowCount())
        return false;
    const int c = MshBasico->item(fila, ColFil)->text().toInt();
    const int s = MshBasico->item(fila, ColCol)->text().toInt();
    if (c < 1 || c > MatrizLineas::kLimite || s < 1 || s > MatrizLineas::kLimite)
        return false;
    curso = c;
    slot = s;
    return true;
}

// The row given must already be the current one: the marks follow fila, but the position of the
// dish is taken from the current row through registro().
void FrmMuestraMenus::marcaFila(int fila)
{
    for (int f = 1; f < MshBasico->rowCount(); ++f)
        MshBasico->item(f, ColMarca)->setText(f == fila ? QStringLiteral(">>>") : QString());
    int c = 0, s = 0;
    if (!registro(c, s) || MshBasico->item(fila, ColComentario)->text() != u"SI") {
        Label2->clear();
        Label2->hide();
        return;
    }
    const LineaTicket l = m_elegidos.entrada(c, s);
    QStringList lineas;
    for (const short codigo : {l.Calificador1, l.Calificador2, l.Calificador3, l.Calificador4, l.Calificador5}) {
        QString texto;
        if (codigo != 0) {
            // A qualifier that cannot be read is listed without its text.
            try {
                texto = DameDescripcionCalificador(m_app, codigo);
            } catch (const std::exception &e) {
                EscribeLog(m_app, QStringLiteral("FrmMuestraMenus ") + TextoErrorRegistro(e));
            }
        }
        // A qualifier code of 0 still gets its line, with the dash alone, so the label lists five
        // lines whenever it is shown.
        lineas << QStringLiteral(" - ") + texto;
    }
    Label2->setText(lineas.join(QChar(13)));
    Label2->show();
}

void FrmMuestraMenus::anotaCambio(bool anulado, const LineaTicket &original, const LineaTicket &modificado)
{
    // The test uses the line as it was before the edit, so callers copy it before they write to
    // the array.
    if (original.Cocina)
        m_app.state<CambiosRevisionMenus>().Cambios << CambioPlatoEnviado{anulado, original, modificado};
}

void FrmMuestraMenus::pulsaFila(int fila)
{
    if (MshBasico->rowCount() <= 1 || fila < 1)
        return;
    MshBasico->setCurrentCell(fila, ColDescripcion);
    command4->setEnabled(true);
    marcaFila(fila);
}

void FrmMuestraMenus::CambiaCurso()
{
    try {
        int c = 0, s = 0;
        // Without a dish row the action ends in the handler below: the error is logged and no line
        // is changed.
        if (!registro(c, s))
            throw std::runtime_error("no hay plato señalado");
        LineaTicket &l = m_elegidos(c, s);
        TipoPlato elegido;
        if (!Servicio<AccionesMenus>(m_app).EligeCurso(m_app, l.Descripcion, l.Grupo, elegido))
            return;
        const LineaTicket original = l;
        // Only Grupo changes. The line stays at its place in the array, so the hidden position in
        // its row remains valid and the grid need not be loaded again.
        l.Grupo = elegido.Codigo;
        anotaCambio(false, original, l);
        const int fila = MshBasico->currentRow();
        MshBasico->item(fila, ColCurso)->setText(elegido.Descripcion);
        for (const int col : {int(ColCurso), int(ColDescripcion)})
            MshBasico->item(fila, col)->setBackground(colorCurso(elegido.Color));
        fusionaCursos();
        MshBasico->setCurrentCell(fila, ColDescripcion);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("FrmMuestraMenus Orden Platos ") + TextoErrorRegistro(e));
    }
}

void FrmMuestraMenus::CambiaComentarios()
{
    try {
        int c = 0, s = 0;
        if (!registro(c, s))
            throw std::runtime_error("no hay plato señalado");
        LineaTicket &l = m_elegidos(c, s);
        std::array<short, 5> codigos{l.Calificador1, l.Calificador2, l.Calificador3, l.Calificador4, l.Calificador5};
        if (!Servicio<AccionesMenus>(m_app).EligeCalificadores(m_app, codigos))
            return;
        // The copy is taken after the choice and before the first write; l is a reference into the
        // array, so later it would show the new qualifiers.
        const LineaTicket original = l;
        l.Calificador1 = codigos[0];
        l.Calificador2 = codigos[1];
        l.Calificador3 = codigos[2];
        l.Calificador4 = codigos[3];
        l.Calificador5 = codigos[4];
        anotaCambio(false, original, l);
        const int fila = MshBasico->currentRow();
        int suma = 0;
        for (const short codigo : codigos)
            suma += codigo;
        // Codes 7, 0, 3, 0, 0 add up to 10 and give "SI"; five zeros leave the cell empty. The
        // cell must be set before marcaFila(), which reads it to decide whether to list the
        // qualifiers.
        MshBasico->item(fila, ColComentario)->setText(suma < 1 ? QString() : QStringLiteral("SI"));
        marcaFila(fila);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("FrmMuestraMenus Comentarios ") + TextoErrorRegistro(e));
    }
}

void FrmMuestraMenus::BorraPlato()
{
    try {
        int c = 0, s = 0;
        if (!registro(c, s))
            throw std::runtime_error("no hay plato señalado");
        // A fast-food dish takes its option lines with it.
        int fin = s + 1;
        // fin ends as the first slot after the dish and its options. The limit is tested before
        // the slot is read, so a dish at the end of the course does not run past it.
        if (m_elegidos.entrada(c, s).TipoArticulo == u"F")
            while (fin <= MatrizLineas::kLimite && m_elegidos.entrada(c, fin).TipoArticulo == u"W"
                   && !m_elegidos.entrada(c, fin).Codigo.isEmpty())
                ++fin;
        // Noted before the shift below overwrites the dish's slot. The option lines get no note of
        // their own.
        anotaCambio(true, m_elegidos.entrada(c, s), LineaTicket());
        const int quitadas = fin - s;
        // The lines behind the removed ones move up to close the gap. A dish in slot 2 with
        // options in 3 and 4 gives fin 5 and quitadas 3, so slot 5 goes to 2, 6 to 3 and so on.
        // Going upwards, a slot is read before it is overwritten. The last quitadas slots have no
        // line to take over and are emptied if they hold anything.
        for (int k = s; k <= MatrizLineas::kLimite; ++k) {
            if (k + quitadas <= MatrizLineas::kLimite)
                m_elegidos(c, k) = m_elegidos.entrada(c, k + quitadas);
            else if (!m_elegidos.entrada(c, k).Codigo.isEmpty() || m_elegidos.entrada(c, k).Cantidad != 0)
                vaciaLinea(m_elegidos(c, k));
        }
        // The grid rows still carry the slots from before the shift, so no further action may run
        // on them.
        accept();
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("FrmMuestraMenus Borrar Plato ") + TextoErrorRegistro(e));
    }
}

} // namespace tpv
