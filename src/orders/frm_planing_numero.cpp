/*
 * Lets the operator choose a table by typing its number inside a place. The row picked in the list
 * sets CodigoElegido, the keypad edits txtCantidad, and Aceptar_Click looks up both together: a
 * match closes the window with that table, a miss is told through the shared dialog state and the
 * window stays open for another try. CodigosLista runs parallel to the rows of the list, so both
 * have to be filled together. Closing goes through done, which stores the chosen entry whatever
 * the result.
 */
#include "orders/frm_planing_numero.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/datos_operador_mesa.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "orders/plano_grafico_datos.h"
#include "state/catalogo_mesas.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"
#include "ui/touch_style.h"

#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QTableWidget>

namespace tpv {

namespace {

constexpr int kTeclaPlaningNumero = 84;
constexpr int kHuecoPlaningNumero = 6;
constexpr int kArribaTeclasPlaningNumero = 150;
constexpr int kIzquierdaTeclasPlaningNumero = 180;

// Keys are 84 pixels wide with a gap of 6, so cells repeat every 90: row 2, column 3 starts at x =
// 180 + 270 = 450 and y = 150 + 180 = 330. A key of two rows also covers the gap between them: 2 *
// 84 + 6 = 174 high.
QRect celdaPlaningNumero(int fila, int columna, int filas = 1)
{
    return QRect(kIzquierdaTeclasPlaningNumero + columna * (kTeclaPlaningNumero + kHuecoPlaningNumero), kArribaTeclasPlaningNumero + fila * (kTeclaPlaningNumero + kHuecoPlaningNumero), kTeclaPlaningNumero,
                 filas * kTeclaPlaningNumero + (filas - 1) * kHuecoPlaningNumero);
}

// Text that is not a whole number, or is 0, falls back to 33023, which splits into red 255, green
// 128 and blue 0.
QColor colorEntradaPlaningNumero(const QString &color)
{
    bool ok = false;
    const qlonglong n = color.toLongLong(&ok);
    // Windows colour numbers hold blue, green, red from the high byte down.
    const qlonglong valor = ok && n != 0 ? n : 33023;
    return QColor(int(valor & 0xFF), int((valor >> 8) & 0xFF), int((valor >> 16) & 0xFF));
}

} // namespace

FrmPlaningNumero::FrmPlaningNumero(App &app, QWidget *parent) : FrmPlaning(app, parent, true)
{
    setObjectName(QStringLiteral("FrmPlaningNumero"));
    setWindowTitle(QStringLiteral("Mesa por número"));
    Aceptar->hide();
    Cancelar->hide();
    // Comes to 550 by 520. The size is fixed before the children are made because the labels take
    // their width from width() and the list its height from height().
    setFixedSize(kIzquierdaTeclasPlaningNumero + 4 * (kTeclaPlaningNumero + kHuecoPlaningNumero) + 10, kArribaTeclasPlaningNumero + 4 * (kTeclaPlaningNumero + kHuecoPlaningNumero) + 10);
    ui::applyDialogStyle(*this, QColor(28, 28, 28));

    const auto etiqueta = [this](const char *nombre, const QString &texto, int y) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nombre));
        l->setGeometry(10, y, width() - 20, 30);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(ui::dialogFont(12, true));
        l->setStyleSheet(QStringLiteral("color: white;"));
        return l;
    };
    Label1X = etiqueta("Label1X", QStringLiteral("Selecciones numero de mesa para la zona"), 6);
    Label1 = etiqueta("Label1", QStringLiteral("XXX"), 38);
    txtCantidad = new ui::TouchEdit(this);
    txtCantidad->setObjectName(QStringLiteral("txtCantidad"));
    txtCantidad->setGeometry(kIzquierdaTeclasPlaningNumero, 76, 4 * kTeclaPlaningNumero + 3 * kHuecoPlaningNumero, 60);
    txtCantidad->setAlignment(Qt::AlignCenter);
    txtCantidad->setFont(ui::dialogFont(24, true));

    LugarServicioNumero = new QTableWidget(0, 1, this);
    LugarServicioNumero->setObjectName(QStringLiteral("LugarServicio"));
    LugarServicioNumero->setGeometry(10, 76, kIzquierdaTeclasPlaningNumero - 20, height() - 86);
    LugarServicioNumero->horizontalHeader()->hide();
    LugarServicioNumero->verticalHeader()->hide();
    LugarServicioNumero->horizontalHeader()->setStretchLastSection(true);
    LugarServicioNumero->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LugarServicioNumero->setSelectionMode(QAbstractItemView::SingleSelection);

    const auto tecla = [this](const QString &base, int indice, const QRect &donde) {
        auto *b = new ui::TouchButton(this);
        b->setObjectName(ui::indexedName(base, indice));
        b->setGeometry(donde);
        return b;
    };
    Numeros[0] = tecla(QStringLiteral("Numeros"), 0, celdaPlaningNumero(3, 0));
    // Digits run upwards as on a numeric keypad, 7 8 9 at the top and 1 2 3 in row 2. For d = 5
    // the row is 2 - 4 / 3 = 1 and the column 4 % 3 = 1.
    for (int d = 1; d <= 9; ++d)
        Numeros[size_t(d)] = tecla(QStringLiteral("Numeros"), d, celdaPlaningNumero(2 - (d - 1) / 3, (d - 1) % 3));
    Aceptarr[3] = tecla(QStringLiteral("Aceptarr"), 3, celdaPlaningNumero(0, 3));
    Aceptarr[1] = tecla(QStringLiteral("Aceptarr"), 1, celdaPlaningNumero(1, 3));
    Aceptarr[0] = tecla(QStringLiteral("Aceptarr"), 0, celdaPlaningNumero(2, 3, 2));
    ui::CargaImagenesTeclado(*this);
    // Set after the common keypad pictures are loaded, so this picture is the last one given to
    // the close key.
    Aceptarr[3]->setPicture(ui::FrmDibujosMesas::numeros(13));

    for (int d = 0; d <= 9; ++d)
        connect(Numeros[size_t(d)], &QAbstractButton::clicked, this, [this, d] { pulsaNumero(d); });
    connect(Aceptarr[0], &QAbstractButton::clicked, this, &FrmPlaningNumero::Aceptar_Click);
    connect(Aceptarr[1], &QAbstractButton::clicked, this, [this] {
        const QString texto = txtCantidad->text();
        if (!texto.isEmpty())
            txtCantidad->setText(texto.left(texto.size() - 1));
    });
    connect(Aceptarr[3], &QAbstractButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(LugarServicioNumero, &QTableWidget::cellClicked, this, [this](int fila, int) { LugarServicio_Click(fila); });

    // The entry remembered, else the first row.
    const QString recordado = kAjusteLugarServicio.lee(m_app);
    llenaLista();
    const qsizetype fila = CodigosLista.indexOf(recordado);
    if (!CodigosLista.isEmpty())
        LugarServicioNumero->setCurrentCell(fila < 0 ? 0 : int(fila), 0);
    // setCurrentCell does not emit cellClicked, so highlighting a row chooses nothing by itself.
    // With no entry remembered, or "X", the first row is chosen through the click handler, which
    // sets code and caption together.
    if (recordado.isEmpty() || recordado == u"X") {
        if (!CodigosLista.isEmpty())
            LugarServicio_Click(0);
    } else {
        CodigoElegido = recordado;
        Label1->setText(DameNombreLugar(m_app, CodigoElegido));
    }
    txtCantidad->clear();
}

void FrmPlaningNumero::llenaLista()
{
    // The zones when there are any, else every service place but the
    // orders place; a list that cannot be read is told and left empty.
    const auto leidas = IntentaPaso(m_app, QStringLiteral("FrmPlaningNumero "), [&] { return EntradasPlaningNumero(m_app); });
    if (!leidas) {
        Aviso(m_app, QStringLiteral("No se pueden leer los lugares de servicio: ") + leidas.error());
        return;
    }
    for (const LugarPlano &l : leidas.valor()) {
        const int fila = LugarServicioNumero->rowCount();
        LugarServicioNumero->insertRow(fila);
        LugarServicioNumero->setRowHeight(fila, 47);
        auto *item = new QTableWidgetItem(l.Descripcion);
        item->setTextAlignment(Qt::AlignCenter);
        item->setBackground(colorEntradaPlaningNumero(l.Color));
        // "SINFOTO", in any case, means no picture. A file that cannot be loaded gives a null
        // pixmap and the row simply goes without an icon.
        if (!l.Foto.isEmpty() && l.Foto.compare(QLatin1String("SINFOTO"), Qt::CaseInsensitive) != 0) {
            const QPixmap foto(l.Foto);
            if (!foto.isNull())
                item->setIcon(foto);
        }
        LugarServicioNumero->setItem(fila, 0, item);
        // Added once per inserted row: LugarServicio_Click uses the row number as the index here,
        // so skipping either step would pair names with the wrong codes.
        CodigosLista << l.Codigo;
    }
}

void FrmPlaningNumero::LugarServicio_Click(int fila)
{
    if (fila < 0 || fila >= CodigosLista.size())
        return;
    CodigoElegido = CodigosLista[fila];
    Label1->setText(DameNombreLugar(m_app, CodigoElegido));
}

void FrmPlaningNumero::pulsaNumero(int digito)
{
    const QString tecla = QString::number(digito);
    // Any selection makes the digit replace the whole text: with "12" selected, 5 gives "5"; with
    // nothing selected it gives "125".
    if (txtCantidad->hasSelectedText())
        txtCantidad->setText(tecla);
    else
        txtCantidad->setText(txtCantidad->text() + tecla);
}

void FrmPlaningNumero::Aceptar_Click()
{
    const QString numero = txtCantidad->text();
    const QString mesa = DameNumeroMesa(m_app, numero, CodigoElegido);
    if (mesa != u"X") {
        cierraCon(ResultadoMesa::mesa(mesa));
        return;
    }
    auto &d = m_app.state<EstadoDialogos>();
    // Type and text go into the shared state first, since MuestraMensaje receives nothing but the
    // application.
    d.TipoMensaje = 1;
    d.TextoMensaje = QStringLiteral("La mesa ") + numero + QStringLiteral(" no existe en ")
                     + DameNombreLugar(m_app, CodigoElegido);
    txtCantidad->clear();
    MuestraMensaje(m_app);
}

void FrmPlaningNumero::ponTitulo(const QString &titulo)
{
    setWindowTitle(titulo);
    // The room is made on the first call; later calls find the label and change just the text,
    // otherwise the keypad would slide down 36 pixels each time. Direct children alone are moved,
    // because deeper ones travel with their parent, and the label is created after the loop so
    // that it stays at the top.
    if (!LblTitulo) {
        constexpr int alto = 36;
        for (QWidget *w : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            w->move(w->x(), w->y() + alto);
        setFixedSize(width(), height() + alto);
        LblTitulo = new QLabel(this);
        LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
        LblTitulo->setGeometry(10, 6, width() - 20, 30);
        LblTitulo->setAlignment(Qt::AlignCenter);
        LblTitulo->setFont(ui::dialogFont(12, true));
        LblTitulo->setStyleSheet(QStringLiteral("color: white;"));
        LblTitulo->show();
    }
    LblTitulo->setText(titulo);
}

void FrmPlaningNumero::done(int r)
{
    // Stored before the base class closes, for a rejected window as well as an accepted one.
    kAjusteLugarServicio.guarda(m_app, CodigoElegido);
    FrmPlaning::done(r);
}

QString FrmPlaningNumero::DameNumeroMesa(App &app, const QString &numero, const QString &lugar)
{
    // The qualifier picks the free function of the same name; without it the member would call
    // itself without end.
    return tpv::DameNumeroMesa(app, numero, lugar);
}

QString FrmPlaningNumero::DameNombreLugar(App &app, const QString &lugar)
{
    return tpv::DameNombreLugar(app, lugar);
}

} // namespace tpv
