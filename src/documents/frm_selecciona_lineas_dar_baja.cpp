/*
 * Lists the lines of an issued document in a grid and gathers how many units of each are to be
 * given back. The constructor turns the document's lines into rows (m_filas) and keeps the chosen
 * quantity of each row in m_cantidades, under the same index as the grid row. A touch or Enter
 * goes through SeleccionaLineaDarBaja, which either switches the row with MarcaFila or asks for a
 * number and stores it with PonCantidad. "Aceptar" then spreads the row quantities over the
 * document's own lines and leaves the result in Elegidas.
 */
#include "documents/frm_selecciona_lineas_dar_baja.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "platform/vb_format.h"
#include "state/ajustes_impresion.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/rejilla.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QColor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>

#include <algorithm>

namespace tpv {

namespace {

// Quantities show as the stored number, without a pattern ("2", "1,5").
QString cantidadTexto(double v) { return fmt::formatNumber(v, QString()); }

// Quantity is not compared, because a joined row adds up the quantities of its lines. The price
// must match exactly, without any tolerance.
bool mismaLinea(const LineaVenta &a, const LineaVenta &b)
{
    return a.CodigoArticulo == b.CodigoArticulo && a.Descripcion == b.Descripcion && a.PUnitario == b.PUnitario
           && a.Observaciones == b.Observaciones;
}

} // namespace

// The entries of devolvibles go by position in doc.lineas: entry k is what can still be given back
// of line k.
FrmSeleccionaLineasDarBaja::FrmSeleccionaLineasDarBaja(App &app, const DocumentoEmitido &doc,
                                                       const QList<double> &devolvibles, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
    , m_devolvibles(devolvibles)
{
    // A busy pointer left by the document's load does not stay over the choice.
    PonPunteroNormal();
    ui::PreparaDialogoSinMarco(*this, QStringLiteral("FrmSeleccionaLineasDarBaja"),
                               QStringLiteral("Líneas a devolver"));
    resize(ui::twips(9600), ui::twips(9000));

    LblNombre = new QLabel(QStringLiteral("Selecciona lineas a anular"), this);
    LblNombre->setObjectName(QStringLiteral("LblNombre"));
    LblNombre->setGeometry(ui::twipsRect(150, 100, 9300, 600));
    LblNombre->setFont(ui::dialogFont(13, true));
    LblNombre->setStyleSheet(QStringLiteral("color: white;"));

    // Equal lines (article, description, price and notes) make one row when
    // the tickets print them grouped; components are never grouped.
    const bool agrupa = app.state<AjustesImpresion>().ImprimirAgrupar && !doc.tieneLinea0098();
    // Marks the lines already joined to an earlier row, so each document line ends in exactly one
    // row. With grouping on, the lines A, B, A give two rows with the indices {0, 2} and {1}.
    QList<bool> absorbida(doc.lineas.size(), false);
    for (int i = 0; i < doc.lineas.size(); ++i) {
        if (absorbida.at(i))
            continue;
        const LineaVenta &l = doc.lineas.at(i);
        Fila f;
        f.indices << i;
        f.tipo = l.TipoArticulo;
        if (agrupa && l.TipoArticulo != u"W" && l.TipoArticulo != u"F")
            for (int j = i + 1; j < doc.lineas.size(); ++j)
                if (!absorbida.at(j) && mismaLinea(l, doc.lineas.at(j))) {
                    absorbida[j] = true;
                    f.indices << j;
                }
        // A position beyond the end of the list counts as 0, which leaves that line with nothing
        // to give back.
        for (int k : f.indices)
            f.quedan += m_devolvibles.value(k);
        m_filas << f;
    }
    // Sized once the rows are complete and never resized, since the rest of the class indexes it
    // with the row number.
    m_cantidades = QList<double>(m_filas.size(), 0.0);

    const double dto = doc.cabecera.Descuento;
    Lineas = new QTableWidget(int(m_filas.size()), 6, this);
    Lineas->setObjectName(QStringLiteral("Lineas"));
    Lineas->setGeometry(ui::twipsRect(150, 800, 8300, 6300));
    // The check picture, the line number (hidden), the line, what is left
    // of it, its amount and the quantity chosen.
    Lineas->setHorizontalHeaderLabels({QString(), QString(), QStringLiteral("Descripción"), QStringLiteral("Cant."),
                                       QStringLiteral("PVP"), QStringLiteral("Cant.->")});
    Lineas->verticalHeader()->hide();
    Lineas->setColumnWidth(0, ui::twips(500));
    Lineas->setColumnHidden(1, true);
    Lineas->setColumnWidth(3, ui::twips(900));
    Lineas->setColumnWidth(4, ui::twips(900));
    Lineas->setColumnWidth(5, ui::twips(1000));
    Lineas->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    Lineas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lineas->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lineas->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int i = 0; i < m_filas.size(); ++i) {
        const Fila &f = m_filas.at(i);
        const LineaVenta &l = doc.lineas.at(f.indices.first());
        QString descripcion = l.Descripcion;
        double unitario = l.PUnitario;
        // The document's discount, shown on every line it lowers.
        if (dto > 0) {
            // The unit price is rounded before it is multiplied: 1.99 with a 10 % discount becomes
            // 1.79, so ten units show 17.90 and not 17.91.
            unitario = RedondeaDosDecimales(unitario - dto / 100 * unitario);
            descripcion += QStringLiteral(" Dto ") + QString::number(dto).replace(u'.', u',') + u'%';
        }
        // This is the quantity on the document, not what is left, so the amount covers the whole
        // row even when some units were given back before.
        double cantidad = 0;
        for (int k : f.indices)
            cantidad += doc.lineas.at(k).Cantidad;
        // A grouped or discounted list numbers its rows by position.
        const QString numero = agrupa || dto > 0 ? QString::number(i + 1) : QString::number(l.Linea);
        // Every cell gets an item, even the empty one for the picture, because the colouring below
        // and pinta use item() without a null check.
        Lineas->setItem(i, 0, new QTableWidgetItem(QString()));
        Lineas->setItem(i, 1, new QTableWidgetItem(numero));
        auto *texto = new QTableWidgetItem(descripcion);
        texto->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Lineas->setItem(i, 2, texto);
        Lineas->setItem(i, 3, new QTableWidgetItem(cantidadTexto(f.quedan)));
        Lineas->setItem(i, 4, new QTableWidgetItem(FormateaDosDecimales(RedondeaDosDecimales(cantidad * unitario))));
        Lineas->setItem(i, 5, new QTableWidgetItem(QStringLiteral("0")));
        // Nothing left to take back: shown in red, the chosen quantity's
        // cell in black.
        if (f.quedan <= 0) {
            for (int c = 2; c < 5; ++c)
                Lineas->item(i, c)->setBackground(QColor(255, 0, 0));
            Lineas->item(i, 5)->setBackground(QColor(0, 0, 0));
        }
    }
    connect(Lineas, &QTableWidget::cellClicked, this, [this](int fila, int) { SeleccionaLineaDarBaja(fila); });
    Lineas->installEventFilter(this);

    auto boton = [this](const char *nombre, const QString &texto, int left) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        b->setGeometry(ui::twipsRect(left, 7300, 2150, 1400));
        return b;
    };
    CmdCantidad = boton("CmdCantidad", QStringLiteral("Cantidad"), 150);
    Command2 = boton("Command2", QStringLiteral("Todo"), 2500);
    CmdAceptar = boton("CmdAceptar", QStringLiteral("Aceptar"), 4850);
    cmdCancelar = boton("cmdCancelar", QStringLiteral("Cancelar"), 7200);
    cmdArriba = new ui::TouchButton(QString(), this);
    cmdArriba->setObjectName(QStringLiteral("cmdArriba"));
    cmdArriba->setGeometry(ui::twipsRect(8550, 800, 900, 3050));
    cmdabajo = new ui::TouchButton(QString(), this);
    cmdabajo->setObjectName(QStringLiteral("cmdabajo"));
    cmdabajo->setGeometry(ui::twipsRect(8550, 4050, 900, 3050));
    // The arrows page the grid two rows at a time.
    ui::ConectaDesplazamientoFilas(*Lineas, *cmdArriba, *cmdabajo, 2);
    // The pictures of the table transfer picker this one is built like.
    namespace D = ui::FrmDibujosMesas;
    CmdAceptar->setPicture(D::ImageList48(45));
    cmdArriba->setPicture(D::ImageList48(24));
    cmdabajo->setPicture(D::ImageList48(25));
    cmdCancelar->setPicture(D::ImageList48(46));
    Command2->setPicture(D::NuevosimagenBotones128(2));
    // The description stays the current column, from the first line on.
    connect(Lineas, &QTableWidget::currentCellChanged, this, [this](int fila, int columna) {
        // Setting the cell fires this signal again, now with column 2, and the test on the column
        // ends the recursion. It also brings back to the description the column 0 that MarcaFila
        // and SeleccionaLineaDarBaja set.
        if (fila >= 0 && columna != 2)
            Lineas->setCurrentCell(fila, 2);
    });
    if (Lineas->rowCount() > 0)
        Lineas->setCurrentCell(0, 2);
    connect(Command2, &QAbstractButton::clicked, this, &FrmSeleccionaLineasDarBaja::MarcaTodo);

    connect(CmdCantidad, &QAbstractButton::clicked, this, [this] {
        const int fila = Lineas->currentRow();
        // This key only corrects a quantity already chosen; a row still at 0 has to be touched
        // first.
        if (fila < 0 || m_cantidades.value(fila) <= 0) {
            Aviso(m_app, QStringLiteral("Seleccione primero una línea"));
            return;
        }
        const auto r = FrmCambiaCantidad::pide(m_app, this, QStringLiteral("¿Cuántas unidades desea devolver?"),
                                               cantidadTexto(m_cantidades.at(fila)), QStringLiteral("NONEGATIVOS"));
        if (!r.Aceptado)
            return;
        const auto cantidad = fmt::parseNumber(r.Valor);
        // PonCantidad refuses zero as well as too much, so a 0 typed here brings the notice and
        // the earlier quantity stays.
        if (!cantidad || !PonCantidad(fila, *cantidad))
            Aviso(m_app, QStringLiteral("Cantidad no válida: como mucho ") + cantidadTexto(m_filas.at(fila).quedan));
    });
    connect(CmdAceptar, &QAbstractButton::clicked, this, [this] {
        Elegidas.clear();
        // A row's quantity goes to its lines in order, each up to what is
        // left of it.
        for (int i = 0; i < m_filas.size(); ++i) {
            double resto = m_cantidades.at(i);
            for (int k : m_filas.at(i).indices) {
                // The small tolerance keeps a rounding remainder of the subtractions from becoming
                // a line of its own.
                if (resto <= 1e-9)
                    break;
                // With 2 and 3 units left in the two lines of a row and 4 chosen, the first line
                // gives 2 and the second the other 2.
                const double parte = std::min(resto, m_devolvibles.value(k));
                // The k stored here is the position in doc.lineas, neither the grid row nor the
                // line number shown.
                if (parte > 0)
                    Elegidas << LineaADevolver{k, parte};
                resto -= parte;
            }
        }
        // Accepting with nothing chosen ends as a cancel, so an accepted dialog has at least one
        // entry in Elegidas.
        if (Elegidas.isEmpty()) {
            reject();
            return;
        }
        accept();
    });
    connect(cmdCancelar, &QAbstractButton::clicked, this, [this] {
        Elegidas.clear();
        reject();
    });
}

// Finds the rows that belong to a header: the unbroken run of "P" rows after an "M", or of "W"
// rows after an "F". For the types M, P, P, K, row 0 gives rows 1 and 2. Other types give an empty
// list. It relies on the rows keeping the document's order, and fila must be a valid row.
QList<int> FrmSeleccionaLineasDarBaja::grupo(int fila) const
{
    const QString cabecera = m_filas.at(fila).tipo;
    const QString parte = cabecera == u"M" ? QStringLiteral("P") : cabecera == u"F" ? QStringLiteral("W") : QString();
    QList<int> filas;
    if (parte.isEmpty())
        return filas;
    for (int f = fila + 1; f < m_filas.size() && m_filas.at(f).tipo == parte; ++f)
        filas << f;
    return filas;
}

void FrmSeleccionaLineasDarBaja::MarcaFila(int fila)
{
    if (fila < 0 || fila >= m_filas.size())
        return;
    // Done before the types are checked, so a row that cannot be switched still becomes the
    // current one.
    Lineas->setCurrentCell(fila, 0);
    const Fila &f = m_filas.at(fila);
    // Dishes and components go with their header; a voucher line only with
    // "Todo"; a line given back whole (shown in red) not at all.
    if (f.tipo == u"K" || f.tipo == u"P" || f.tipo == u"W" || f.quedan <= 0)
        return;
    // The header's own state decides for its whole group: if it has a quantity, all its rows go
    // back to 0, otherwise each takes everything it has left.
    const bool marca = m_cantidades.at(fila) <= 0;
    QList<int> filas{fila};
    filas << grupo(fila);
    for (int r : filas) {
        // Only the header was checked for units left, so its parts are held at 0 or above here. A
        // header with 1 left and parts with 1 and 0 left gives 1, 1 and 0.
        m_cantidades[r] = marca ? std::max(0.0, m_filas.at(r).quedan) : 0;
        pinta(r);
    }
}

void FrmSeleccionaLineasDarBaja::SeleccionaLineaDarBaja(int fila)
{
    if (fila < 0 || fila >= m_filas.size())
        return;
    const Fila &f = m_filas.at(fila);
    // A plain line with more than one unit left asks how many; a chosen
    // line, a set menu or a line of components goes as MarcaFila takes it.
    const bool sencilla = f.tipo != u"K" && f.tipo != u"P" && f.tipo != u"W" && f.tipo != u"M" && f.tipo != u"F";
    // Touching a row that already has a quantity clears it through MarcaFila, without asking for a
    // number.
    if (!sencilla || f.quedan <= 0 || m_cantidades.at(fila) > 0) {
        MarcaFila(fila);
        return;
    }
    Lineas->setCurrentCell(fila, 0);
    double cantidad = 1;
    // Exactly one unit is taken without a question. A fraction such as 0.5 is asked for too, as
    // the preset 1 would be more than is left.
    if (f.quedan != 1) {
        const auto r = FrmCambiaCantidad::pide(m_app, this, QStringLiteral("Seleciona la cantidad a traspasar"),
                                               cantidadTexto(f.quedan), QStringLiteral("NONEGATIVOS"));
        if (!r.Aceptado)
            return;
        const auto n = fmt::parseNumber(r.Valor);
        if (!n)
            return;
        cantidad = *n;
    }
    // Checked here to give this notice, since PonCantidad would refuse the number without a word.
    // A typed 0 passes this test and is refused there, so the row stays unchosen.
    if (cantidad > f.quedan + 1e-9) {
        Aviso(m_app, QStringLiteral("La cantidad a traspasar es mayor que la cantidad real del producto"));
        return;
    }
    PonCantidad(fila, cantidad);
}

bool FrmSeleccionaLineasDarBaja::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter in the grid chooses as a touch does.
    if (objeto == Lineas && evento->type() == QEvent::KeyPress) {
        // The cast relies on the event type tested just above.
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            SeleccionaLineaDarBaja(Lineas->currentRow());
            // Reporting the key as handled keeps it from the grid's own processing. An empty grid
            // has current row -1, which SeleccionaLineaDarBaja ignores.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Sets every row with something left to its full quantity, including the "K" rows that a touch
// leaves alone, and overwrites partial quantities. It does not switch back: a second press changes
// nothing.
void FrmSeleccionaLineasDarBaja::MarcaTodo()
{
    for (int r = 0; r < m_filas.size(); ++r)
        if (m_filas.at(r).quedan > 0) {
            m_cantidades[r] = m_filas.at(r).quedan;
            pinta(r);
        }
}

bool FrmSeleccionaLineasDarBaja::PonCantidad(int fila, double cantidad)
{
    // Written as !(cantidad > 0) so that a value that is not a number is refused along with zero
    // and negatives. The tolerance lets through a quantity equal to what is left but for rounding;
    // "Aceptar" still caps each line at its own remainder.
    if (fila < 0 || fila >= m_filas.size() || !(cantidad > 0) || cantidad > m_filas.at(fila).quedan + 1e-9)
        return false;
    m_cantidades[fila] = cantidad;
    pinta(fila);
    return true;
}

// Copies a row's chosen quantity from m_cantidades to the grid, so it has to follow every change
// to that list. The grid text is never read back.
void FrmSeleccionaLineasDarBaja::pinta(int fila)
{
    const double c = m_cantidades.at(fila);
    Lineas->item(fila, 5)->setText(c > 0 ? cantidadTexto(c) : QStringLiteral("0"));
    const QPixmap marca = c > 0 ? ui::FrmDibujosMesas::ImageList48(29) : QPixmap();
    // An empty value removes the picture when the quantity returns to 0.
    Lineas->item(fila, 0)->setData(Qt::DecorationRole, marca.isNull() ? QVariant() : QVariant(marca));
}

} // namespace tpv
