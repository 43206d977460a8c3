/*
 * Shows the operator grid in two modes that share one layout and differ in what the accept key
 * does with it. The constructor fills the rows once; after that touches and Enter change only the
 * marks, through alternaMarca, which writes a visible picture and a hidden "S" in the same row. On
 * accept, activation collects the codes of the rows holding the hidden "S", while pick takes the
 * code of the current row and ignores the marks. The two free functions at the end show the dialog
 * modally and do what has to follow once it closes.
 */
#include "access/frm_selecciona_camar.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/operadores.h"
#include "core/operadores_seleccion.h"
#include "ui/colocados.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tpv {

namespace {

// Column widths in pixels (400, 4000 and 1000 twips).
constexpr int kAnchoMarca = 27;
// At 15 twips to the pixel, 4000 twips come to 266.67 and are rounded up to 267; the other two
// widths round the same way.
constexpr int kAnchoNombre = 267;
constexpr int kAnchoActivo = 67;

// The flags leave out ItemIsEditable, so a cell can be selected but not typed into. The table
// takes ownership of the item when it is set.
QTableWidgetItem *celda(const QString &texto)
{
    auto *item = new QTableWidgetItem(texto);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

FrmSeleccionaCamar::FrmSeleccionaCamar(App &app, bool soloActivos, QWidget *parent)
    : QDialog(parent), SoloActivos(soloActivos), m_app(app)
{
    setObjectName(QStringLiteral("FrmSeleccionaCamar"));
    setWindowTitle(QStringLiteral("Operadores"));
    auto *capa = new QVBoxLayout(this);
    FrameCentrado = ui::Nombrado<QFrame>(this, QStringLiteral("FrameCentrado"));
    capa->addWidget(FrameCentrado);
    auto *dentro = new QVBoxLayout(FrameCentrado);
    LblNombre = new QLabel(QStringLiteral("Activar Operadores"), FrameCentrado);
    LblNombre->setObjectName(QStringLiteral("LblNombre"));
    dentro->addWidget(LblNombre);
    Calificadores = new QTableWidget(0, 5, FrameCentrado);
    Calificadores->setObjectName(QStringLiteral("Calificadores"));
    Calificadores->setHorizontalHeaderLabels({QString(), QStringLiteral("Nombre"), QStringLiteral("Activo"), QString(), QString()});
    Calificadores->verticalHeader()->hide();
    Calificadores->setSelectionBehavior(QAbstractItemView::SelectRows);
    Calificadores->setSelectionMode(QAbstractItemView::SingleSelection);
    Calificadores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Calificadores->setIconSize(QSize(20, 20));
    // The filter sees Enter before the table does, which is what lets eventFilter turn it into a
    // mark.
    Calificadores->installEventFilter(this);
    dentro->addWidget(Calificadores);
    Command1 = new ui::TouchButton(FrameCentrado);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setPicture(ui::FrmDibujosMesas::ImageList48(45));
    Command1->setMinimumHeight(60);
    dentro->addWidget(Command1);

    CargaRejillaOperadores();
    Calificadores->setColumnWidth(ColMarca, kAnchoMarca);
    Calificadores->setColumnWidth(ColNombre, kAnchoNombre);
    Calificadores->setColumnWidth(ColActivo, kAnchoActivo);
    // The hidden columns still hold their items: the code is read back on accept, and the "S"
    // tells which rows to activate.
    Calificadores->setColumnHidden(ColCodigo, true);
    Calificadores->setColumnHidden(ColMarcaTexto, true);
    if (SoloActivos) {
        Calificadores->setColumnHidden(ColActivo, true);
        LblNombre->setText(QStringLiteral("Selecciona operador cambio"));
    }
    // Making the first row current gives pick mode a code even when accept is pressed without
    // touching a row. In an empty grid the current row stays -1, which acepta turns into an empty
    // result.
    if (Calificadores->rowCount() > 0)
        Calificadores->setCurrentCell(0, ColNombre);

    connect(Calificadores, &QTableWidget::cellClicked, this, [this](int fila, int) { PulsaFila(fila); });
    connect(Command1, &QAbstractButton::clicked, this, &FrmSeleccionaCamar::acepta);
}

void FrmSeleccionaCamar::CargaRejillaOperadores()
{
    QVector<FilaOperadorSeleccion> filas;
    try {
        filas = LeeOperadoresSeleccion(m_app, SoloActivos);
    } catch (const std::exception &e) {
        // After a failed read filas is still empty, so the screen opens with no rows instead of
        // not opening.
        Aviso(m_app, QStringLiteral("No se han podido leer los operadores. ") + TextoError(e));
    }
    Calificadores->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i) {
        const FilaOperadorSeleccion &f = filas.at(i);
        // Each column gets an item, even where the text is empty, because the marking and
        // accepting code uses item() on these columns without testing for null.
        auto *marca = celda(QString());
        marca->setTextAlignment(Qt::AlignCenter);
        Calificadores->setItem(i, ColMarca, marca);
        Calificadores->setItem(i, ColNombre, celda(f.Nombre));
        Calificadores->setItem(i, ColActivo, celda(f.Activo ? QStringLiteral("Sí") : QStringLiteral("No")));
        Calificadores->setItem(i, ColCodigo, celda(f.Codigo));
        Calificadores->setItem(i, ColMarcaTexto, celda(QString()));
    }
}

// The picture decides, not the hidden "S". The two can differ in pick mode, where PulsaFila clears
// pictures and leaves the texts.
bool FrmSeleccionaCamar::FilaMarcada(int fila) const
{
    const QTableWidgetItem *marca = Calificadores->item(fila, ColMarca);
    return marca && !marca->icon().isNull();
}

void FrmSeleccionaCamar::alternaMarca(int fila)
{
    // Enter in an empty grid arrives here with row -1.
    if (fila < 0 || fila >= Calificadores->rowCount())
        return;
    if (FilaMarcada(fila)) {
        Calificadores->item(fila, ColMarca)->setIcon(QIcon());
        Calificadores->item(fila, ColMarcaTexto)->setText(QString());
    } else {
        Calificadores->item(fila, ColMarca)->setIcon(QIcon(ui::FrmDibujosMesas::ImageList48(29)));
        Calificadores->item(fila, ColMarcaTexto)->setText(QStringLiteral("S"));
    }
}

void FrmSeleccionaCamar::PulsaFila(int fila)
{
    if (fila < 0 || fila >= Calificadores->rowCount())
        return;
    // The touched row becomes current because that is the row acepta reads in pick mode.
    Calificadores->setCurrentCell(fila, ColNombre);
    // Choosing shows one picture at a time, on the row touched last; the
    // hidden marks stay.
    if (SoloActivos) {
        for (int i = 0; i < Calificadores->rowCount(); ++i)
            Calificadores->item(i, ColMarca)->setIcon(QIcon());
    }
    // In pick mode the pictures have just been cleared, so this sets the mark even on a row that
    // was already marked: touching row 2 twice leaves it marked. In activation the second touch
    // takes the mark off.
    alternaMarca(fila);
}

void FrmSeleccionaCamar::MarcaFilaActual()
{
    alternaMarca(Calificadores->currentRow());
}

bool FrmSeleccionaCamar::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Calificadores && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            MarcaFilaActual();
            // Returning true ends the key press here, so neither the table nor the dialog acts on
            // the same Enter.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmSeleccionaCamar::ActivaOperadoresMarcados()
{
    QStringList codigos;
    for (int i = 0; i < Calificadores->rowCount(); ++i) {
        if (Calificadores->item(i, ColMarcaTexto)->text() == u"S")
            codigos << Calificadores->item(i, ColCodigo)->text();
    }
    try {
        // The call is made with an empty list too when no row is marked. A failure is told to the
        // user, and acepta closes the dialog all the same.
        ActivaOperadores(m_app, codigos);
    } catch (const std::exception &e) {
        Aviso(m_app, QStringLiteral("No se han podido activar los operadores. ") + TextoError(e));
    }
}

void FrmSeleccionaCamar::acepta()
{
    if (SoloActivos) {
        const int fila = Calificadores->currentRow();
        const QTableWidgetItem *codigo = fila >= 0 ? Calificadores->item(fila, ColCodigo) : nullptr;
        m_elegido = codigo ? codigo->text() : QString();
    } else {
        ActivaOperadoresMarcados();
    }
    // Reset after the branch above has read it, since the mode decides what accept does.
    SoloActivos = false;
    QDialog::accept();
}

// QDialog brings both Escape and the window's close button here, so the empty body keeps the
// dialog open. The accept key goes through QDialog::accept and is not affected.
void FrmSeleccionaCamar::reject()
{
    // No way out but the accept key.
}

void MuestraActivaOperadores(App &app)
{
    FrmSeleccionaCamar dialogo(app, false);
    app.dialogs().show(dialogo);
    // Runs once the dialog has closed, when the activation has already been tried, so the lists in
    // memory pick up the new state.
    IntentaPaso(app, QStringLiteral("CargaOperadores "), [&] { CargaOperadores(app); });
}

QString EligeOperadorActivo(App &app)
{
    FrmSeleccionaCamar dialogo(app, true);
    app.dialogs().show(dialogo);
    return dialogo.Resultado().trimmed();
}

} // namespace tpv
