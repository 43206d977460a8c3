/*
 * Fills a voucher table from ListaBonos and hands back the card code of the row chosen. The first
 * showing and each change of sort run ejecuta(true), which queries and sorts; each change in the
 * search box runs ejecuta(false), which keeps the order the query gave. ejecuta passes a non-empty
 * list to carga, which rewrites the table and has marca select its first row. Table row 0 holds
 * the headings and is hidden, so vouchers start at row 1 and row n shows entry n - 1 of m_lista.
 * The letter and digit keys only edit the search box, whose change signal does the searching.
 */
#include "customers/frm_busca_bono.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/descripcion_familia.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace tpv {

namespace {

const QColor kVerdeBono(128, 255, 128);
const QColor kAmarilloBono(255, 255, 128);

} // namespace

// Builds the controls before connecting the signals whose handlers use them. No query runs here:
// the first one waits for showEvent. The controls are children of the dialog, which deletes them.
FrmBuscaBono::FrmBuscaBono(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaVentana(*this, QStringLiteral("FrmBuscaBono"), QStringLiteral("Busca Bono"), {850, 600});
    Label2 = new QLabel(QStringLiteral("Busca ..."), this);
    Label2->setGeometry(10, 5, 400, 25);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(10, 30, 410, 35);
    Text1->setFont(QFont(QStringLiteral("Arial"), 12));
    auto *l1 = new QLabel(QStringLiteral("Ordenar"), this);
    l1->setGeometry(560, 5, 200, 25);
    CmbOrdenar = new QComboBox(this);
    CmbOrdenar->setObjectName(QStringLiteral("CmbOrdenar"));
    CmbOrdenar->setGeometry(560, 30, 200, 35);
    CmbOrdenar->setFont(QFont(QStringLiteral("Arial"), 12));
    Buscar = new QTableWidget(this);
    Buscar->setObjectName(QStringLiteral("Buscar"));
    Buscar->setGeometry(10, 75, 730, 330);
    Buscar->setColumnCount(12);
    Buscar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Buscar->verticalHeader()->hide();
    // The headings stay in view over the list: the header shows them, and
    // row 0 keeps them for the grid's own numbering, hidden.
    Buscar->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Buscar->horizontalHeader()->setHighlightSections(false);
    Buscar->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Widths are divided by 15 in whole numbers: 3500 becomes 233 and 10 becomes 0. Only an entry
    // of exactly 0 hides its column, which keeps columns 8 to 11 out of view although carga fills
    // them.
    const int anchos[12] = {10, 800, 1500, 3500, 1700, 1100, 1000, 1000, 0, 0, 0, 0};
    for (int c = 0; c < 12; ++c) {
        Buscar->setColumnWidth(c, anchos[c] / 15);
        Buscar->setColumnHidden(c, anchos[c] == 0);
    }
    Buscar->installEventFilter(this);
    cmdArriba = ui::TeclaEn(this, QStringLiteral("cmdArriba"), QString(), {750, 75, 90, 80});
    CmdAbajo = ui::TeclaEn(this, QStringLiteral("CmdAbajo"), QString(), {750, 160, 90, 80});
    Command1 = ui::TeclaEn(this, QStringLiteral("Command1"), QString(), {750, 300, 90, 100});
    cmdArriba->setPicture(ui::FrmDibujosMesas::ImageList48(24));
    CmdAbajo->setPicture(ui::FrmDibujosMesas::ImageList48(25));
    Command1->setPicture(ui::FrmDibujosMesas::ImageList128(1));
    const char *letras = "QWERTYUIOPASDFGHJKLÑZXCVBNM";
    // Decoded before it is cut into keys because Ñ takes two bytes in UTF-8: indexing the char
    // array would split it and shift the seven letters after it.
    const QString todas = QString::fromUtf8(letras);
    for (int i = 0; i < 27; ++i) {
        // The rows hold 10, 10 and 7 keys, each starting 20 further right than the one above. Ñ is
        // i = 19, so fila 1 and col 9, which gives x = 10 + 20 + 468 = 498 and y = 460.
        const int fila = i < 10 ? 0 : i < 20 ? 1 : 2;
        const int col = i < 10 ? i : i < 20 ? i - 10 : i - 20;
        FbTeclado[size_t(i)] = ui::TeclaEn(this, QStringLiteral("FbTeclado%1").arg(i), todas.mid(i, 1),
                                     {10 + fila * 20 + col * 52, 415 + fila * 45, 50, 43});
        // setText fires textChanged, so each key pressed here runs a search just as physical
        // typing does.
        connect(FbTeclado[size_t(i)], &QAbstractButton::clicked, this, [this, i] {
            Text1->setText(Text1->text() + FbTeclado[size_t(i)]->caption());
            Text1->setCursorPosition(int(Text1->text().size()));
        });
    }
    FpEspacio = ui::TeclaEn(this, QStringLiteral("FpEspacio"), QString(), {110, 550, 300, 43});
    connect(FpEspacio, &QAbstractButton::clicked, this, [this] { Text1->setText(Text1->text() + u' '); });
    fpBtn3 = ui::TeclaEn(this, QStringLiteral("fpBtn3"), QStringLiteral("<--"), {420, 505, 90, 43});
    connect(fpBtn3, &QAbstractButton::clicked, this, [this] {
        if (!Text1->text().isEmpty()) {
            Text1->setText(Text1->text().chopped(1));
            Text1->setCursorPosition(int(Text1->text().size()));
        }
    });
    Command3 = ui::TeclaEn(this, QStringLiteral("Command3"), QStringLiteral("Enter"), {580, 415, 60, 133});
    // Column and row of each digit, indexed by the digit: 7, 8 and 9 on top, 0 alone at the
    // bottom. The 0 key is 184 wide to span the three columns (3 * 60 plus two gaps of 2).
    const int pos[10][2] = {{0, 3}, {0, 2}, {1, 2}, {2, 2}, {0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}, {2, 0}};
    for (int i = 0; i < 10; ++i) {
        FpNumeros[size_t(i)] = ui::TeclaEn(this, QStringLiteral("FpNumeros%1").arg(i), QString::number(i),
                                     {650 + pos[i][0] * 62, 415 + pos[i][1] * 45, i == 0 ? 184 : 60, 43});
        connect(FpNumeros[size_t(i)], &QAbstractButton::clicked, this, [this, i] {
            Text1->setText(Text1->text() + QString::number(i));
            Text1->setCursorPosition(int(Text1->text().size()));
        });
    }
    connect(Command3, &QAbstractButton::clicked, this, &FrmBuscaBono::Elige);
    // The current cell always sits in the name column, light green; a cell
    // it leaves stays light yellow.
    connect(Buscar, &QTableWidget::currentCellChanged, this, [this](int fila, int columna, int filaAntes, int columnaAntes) {
        if (filaAntes >= 1 && columnaAntes >= 0)
            if (QTableWidgetItem *antes = Buscar->item(filaAntes, columnaAntes))
                antes->setBackground(kAmarilloBono);
        if (fila < 1)
            return;
        // Moving to column 2 fires this handler again with the cell just left as the old one,
        // which turns it yellow. That nested call paints the green, so this one stops here; it
        // cannot recurse further because the column is then 2.
        if (columna != 2) {
            Buscar->setCurrentCell(fila, 2);
            return;
        }
        if (QTableWidgetItem *item = Buscar->item(fila, 2))
            item->setBackground(kVerdeBono);
    });
    // One touch both selects and chooses. marca goes first because Elige reads the current row.
    connect(Buscar, &QTableWidget::cellClicked, this, [this](int fila, int) {
        marca(fila);
        Elige();
    });
    connect(cmdArriba, &QAbstractButton::clicked, this, [this] { Mueve(-1); });
    connect(CmdAbajo, &QAbstractButton::clicked, this, [this] { Mueve(1); });
    // An unset result means nothing was chosen, which differs from the empty code Elige gives when
    // there is no row.
    connect(Command1, &QAbstractButton::clicked, this, [this] {
        m_resultado.reset();
        reject();
    });
    // From the first change on, m_texto holds a value. Erasing the box leaves an empty string
    // there, not an unset optional, so ListaBonos is then called differently from the opening
    // query.
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString &texto) {
        m_texto = texto;
        ejecuta(false);
    });
    // The position picked is cast straight to OrdenBonos, so these entries must keep the order of
    // its values.
    CmbOrdenar->addItems({QStringLiteral("Codigo"), QStringLiteral("Descripcion"), QStringLiteral("Cliente"),
                          QStringLiteral("Fecha Expedicion")});
    // Agrees with the initial value of m_orden. activated fires only for a choice made by the
    // user, so this starts no query.
    CmbOrdenar->setCurrentIndex(1);
    connect(CmbOrdenar, &QComboBox::activated, this, [this](int i) {
        m_orden = OrdenBonos(i);
        ejecuta(true);
        Buscar->setFocus();
    });
}

// Only the first showing loads the list; hiding the dialog and showing it again keeps the rows and
// the search.
void FrmBuscaBono::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_abierta)
        return;
    m_abierta = true;
    Label2->setText(QStringLiteral("Listar todos los productos"));
    ejecuta(true);
    Text1->setFocus();
}

// Queries again even for a mere change of order, so the rows can differ from those shown before.
// When the query fails, the error is logged and told, and the table, m_lista and the selection
// stay as they were. Sorting comes before carga so that Lista() and the table rows agree by
// position.
void FrmBuscaBono::ejecuta(bool ordena)
{
    QList<FilaBono> lista;
    try {
        lista = ListaBonos(m_app, m_texto);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("FrmBuscaBono ") + TextoErrorRegistro(e));
        Aviso(m_app, QStringLiteral("Error al buscar los bonos ") + TextoError(e));
        return;
    }
    if (ordena)
        OrdenaBonos(lista, m_orden);
    // A search that finds nothing leaves the list as it was.
    if (!lista.isEmpty())
        carga(lista);
}

void FrmBuscaBono::carga(const QList<FilaBono> &lista)
{
    m_lista = lista;
    // The extra row is for the hidden headings: 3 vouchers give 4 rows, with the vouchers in rows
    // 1 to 3.
    Buscar->setRowCount(int(lista.size()) + 1);
    const QStringList cabeceras{QString(), QStringLiteral("Codigo"), QStringLiteral("Descripción"), QStringLiteral("Bono para ..."),
                                QStringLiteral("Nombre Cliente"), QStringLiteral("Fecha exp."), QStringLiteral("Gastado"),
                                QStringLiteral("Bono Ini"), QStringLiteral("codarticulobono"), QStringLiteral("bonofamilia"),
                                QStringLiteral("observaciones"), QStringLiteral("Telefono")};
    for (int c = 0; c < 12; ++c)
        Buscar->setItem(0, c, new QTableWidgetItem(cabeceras.at(c)));
    Buscar->setHorizontalHeaderLabels(cabeceras);
    Buscar->setRowHidden(0, true);
    for (int i = 0; i < lista.size(); ++i) {
        const FilaBono &f = lista.at(i);
        // Same twelve positions as cabeceras. Elige reads the card code from position 1, and
        // buscaBono and the selection code rely on the name in position 2, so moving either one
        // means changing those methods too.
        const QStringList celdas{QString(),
                                 f.CodigoTarjeta,
                                 f.Nombre,
                                 f.ArticuloBono,
                                 NombreClienteListado(f),
                                 f.FechaExpedicion.toString(QStringLiteral("dd/MM/yyyy")),
                                 TextoNumero(f.Numero),
                                 TextoNumero(f.MaxBono),
                                 f.CodArticuloBono,
                                 f.BonoFamilia ? QStringLiteral("Verdadero") : QStringLiteral("Falso"),
                                 f.Observaciones,
                                 f.Telefono};
        for (int c = 0; c < 12; ++c)
            Buscar->setItem(i + 1, c, new QTableWidgetItem(celdas.at(c)));
        // Each row written is visited through its "Bono Ini" cell, so the
        // cell rules mark it as seen before the first row is chosen.
        Buscar->setCurrentCell(i + 1, 7);
    }
    // The loop ends with the last row current and green; this turns that cell yellow and starts
    // the user on row 1.
    marca(1);
}

// Rows outside 1 to rowCount() - 1 are ignored, so Mueve may step past either end: from row 1 a
// step of -1 asks for row 0 and nothing changes.
void FrmBuscaBono::marca(int fila)
{
    if (fila < 1 || fila >= Buscar->rowCount())
        return;
    if (QTableWidgetItem *antes = Buscar->item(Buscar->currentRow(), 2); antes && Buscar->currentRow() >= 1)
        antes->setBackground(kAmarilloBono);
    Buscar->setCurrentCell(fila, 2);
    // Needed although the currentCellChanged handler also paints: when fila is already current no
    // signal comes, and the cell would keep the yellow just given to it.
    if (QTableWidgetItem *item = Buscar->item(fila, 2))
        item->setBackground(kVerdeBono);
}

// With row 3 at the top and row 5 current, a step of 1 puts row 4 at the top and makes row 6
// current. Scroll and move are bounded separately, so one can stop at the end of the list while
// the other still happens.
void FrmBuscaBono::Mueve(int paso)
{
    // The list's top row moves by one first, then the current row.
    const int arriba = Buscar->rowAt(0);
    const int destino = arriba + paso;
    if (arriba >= 1 && destino >= 1 && destino < Buscar->rowCount())
        Buscar->scrollTo(Buscar->model()->index(destino, 2), QAbstractItemView::PositionAtTop);
    marca(Buscar->currentRow() + paso);
    Buscar->setFocus();
}

void FrmBuscaBono::BuscaSiguienteBono() { buscaBono(1); }

void FrmBuscaBono::BuscaAnteriorBono() { buscaBono(-1); }

// Walks from the row beside the current one in the direction of paso and stops at the first match,
// without wrapping round. An empty box matches any text, so it just moves one row. 0 can stand for
// "not found" because row 0 never holds a voucher.
void FrmBuscaBono::buscaBono(int paso)
{
    const QString buscado = Text1->text().toUpper();
    int encontrada = 0;
    for (int f = Buscar->currentRow() + paso; f >= 1 && f < Buscar->rowCount(); f += paso) {
        const QTableWidgetItem *item = Buscar->item(f, 2);
        if (item && item->text().toUpper().startsWith(buscado)) {
            encontrada = f;
            break;
        }
    }
    if (encontrada != 0) {
        marca(encontrada);
        Buscar->scrollToItem(Buscar->item(encontrada, 2), QAbstractItemView::PositionAtTop);
    } else {
        AvisoTemporal(m_app, QStringLiteral("No hay mas articulos con esos datos"));
    }
    Text1->setFocus();
}

QString FrmBuscaBono::DameNombreFamilia(const QString &codigo) const
{
    return NombreFamiliaCodigo(m_app, codigo);
}

// Accepts even when no voucher row is current; the result is then an empty string, still a set
// optional. Callers must tell that apart from an unset result.
void FrmBuscaBono::Elige()
{
    const int fila = Buscar->currentRow();
    const QTableWidgetItem *item = fila >= 1 ? Buscar->item(fila, 1) : nullptr;
    m_resultado = item ? item->text() : QString();
    accept();
}

// Returning true keeps the key from the table. B goes to the sort box this way instead of starting
// the table's own search by typed letter.
bool FrmBuscaBono::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Buscar && evento->type() == QEvent::KeyPress) {
        const int codigoTecla = static_cast<QKeyEvent *>(evento)->key();
        if (codigoTecla == Qt::Key_Return || codigoTecla == Qt::Key_Enter) {
            Elige();
            return true;
        }
        if (codigoTecla == Qt::Key_B) {
            CmbOrdenar->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Enter, Up and Down reaching the screen itself choose and move the row;
// keys typed into the search box, the sort box or the list stay theirs.
void FrmBuscaBono::keyPressEvent(QKeyEvent *evento)
{
    // The search box passes Enter on to the dialog, so without this focus test pressing Enter
    // after typing a search would choose a row.
    const QWidget *foco = focusWidget();
    if (foco != Text1 && foco != CmbOrdenar && foco != Buscar) {
        switch (evento->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: Elige(); return;
        case Qt::Key_Up: Mueve(-1); return;
        case Qt::Key_Down: Mueve(1); return;
        default: break;
        }
    }
    QDialog::keyPressEvent(evento);
}

} // namespace tpv
