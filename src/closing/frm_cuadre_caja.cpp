#include "closing/frm_cuadre_caja.h"

#include "backoffice/listados.h"
#include "core/app.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/numero_coma.h"
#include "platform/vb_format.h"
#include "printing/frm_imprimir.h"
#include "ui/colocados.h"
#include "ui/frm_cambia_cantidad.h"
#include "state/parametros_moneda.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QHeaderView>
#include <QLabel>
#include <QKeyEvent>
#include <QTableWidget>

#include <algorithm>
#include <climits>
#include <cmath>

namespace tpv {

namespace {

namespace D = ui::FrmDibujosMesas;

struct DenominacionCuadre {
    const char *valor;    // the face value as the grid holds it
    const char *etiqueta; // its label, spaced to line up in the listing
    QPixmap (*lista)(int);  // its picture: this list of the store, this number
    int dibujo;
};

// Highest first; the notes, then the coins.
const DenominacionCuadre kBilletesEuro[] = {
    {"500", "500 Euros ", D::mone2, 15}, {"200", "200 Euros ", D::mone2, 14}, {"100", "100 Euros ", D::mone2, 13},
    {"50", " 50 Euros ", D::mone2, 12},  {"20", " 20 Euros ", D::mone2, 11},  {"10", " 10 Euros ", D::mone2, 10},
    {"5", "  5 Euros ", D::mone2, 9}};
const DenominacionCuadre kMonedasEuro[] = {
    {"2", "  2 Euros ", D::mone2, 8},     {"1", "  1 Euros ", D::mone2, 7},     {"0,5", " 50 Cent  ", D::mone2, 6},
    {"0,2", " 20 Cent  ", D::mone2, 5},   {"0,1", " 10 Cent  ", D::mone2, 4},   {"0,05", "  5 Cent  ", D::mone2, 3},
    {"0,02", "  2 Cent  ", D::mone2, 2},  {"0,01", "  1 Cent  ", D::mone2, 1}};
const DenominacionCuadre kBilletesSol[] = {
    {"200", "200 Soles ", D::bille_peru, 1}, {"100", "100 Soles ", D::bille_peru, 2},
    {"50", " 50 Soles ", D::bille_peru, 3},  {"20", " 20 Soles ", D::bille_peru, 4},
    {"10", " 10 Soles ", D::bille_peru, 5}};
const DenominacionCuadre kMonedasSol[] = {
    {"5", "  5 Soles ", D::Mone_peru, 1},   {"2", "  2 Soles ", D::Mone_peru, 2},   {"1", "  1 Sol   ", D::Mone_peru, 3},
    {"0,5", " 50 Cent  ", D::Mone_peru, 4}, {"0,2", " 20 Cent  ", D::Mone_peru, 5}, {"0,1", " 10 Cent  ", D::Mone_peru, 6},
    {"0,05", "  5 Cent  ", D::Mone_peru, 7}};

// The grid of one kind of piece. With the euro each row's picture is drawn
// centred in its first cell; with the sol it goes on a picture key of
// `botones` laid over that cell (the keys do nothing of their own).
template <size_t N>
QTableWidget *creaRejillaCuadre(QWidget *padre, const char *nombre, const DenominacionCuadre (&filas)[N], int x,
                                const QString &botones = QString())
{
    auto *r = new QTableWidget(int(N), 4, padre);
    r->setObjectName(QLatin1String(nombre));
    r->setGeometry(x, 60, 300, 36 * int(N) + 4);
    r->horizontalHeader()->hide();
    r->verticalHeader()->hide();
    r->setEditTriggers(QAbstractItemView::NoEditTriggers);
    r->setSelectionMode(QAbstractItemView::SingleSelection);
    r->setColumnWidth(0, 160);
    r->setColumnWidth(1, 133);
    r->setColumnHidden(2, true);
    r->setColumnHidden(3, true);
    r->setFont(ui::dialogFont(12, true));
    for (int f = 0; f < int(N); ++f) {
        r->setRowHeight(f, 36);
        r->setItem(f, 0, new QTableWidgetItem);
        auto *piezas = new QTableWidgetItem(QStringLiteral("0"));
        piezas->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        r->setItem(f, 1, piezas);
        r->setItem(f, 2, new QTableWidgetItem(QString::fromLatin1(filas[f].valor)));
        r->setItem(f, 3, new QTableWidgetItem(QString::fromUtf8(filas[f].etiqueta)));
        const QPixmap dibujo = filas[f].lista(filas[f].dibujo);
        if (botones.isEmpty()) {
            auto *celda = new QLabel;
            celda->setObjectName(QStringLiteral("Dibujo"));
            celda->setAlignment(Qt::AlignCenter);
            celda->setPixmap(dibujo);
            // A tap on the picture is a tap on its row.
            celda->setAttribute(Qt::WA_TransparentForMouseEvents);
            r->setCellWidget(f, 0, celda);
        } else {
            auto *b = new ui::TouchButton(QString(), padre);
            b->setObjectName(ui::indexedName(botones, f));
            b->setPicture(dibujo);
            const QRect celda = r->visualRect(r->model()->index(f, 0));
            const int borde = r->frameWidth();
            b->setGeometry(celda.translated(r->pos() + QPoint(borde, borde)));
            b->show();
        }
    }
    return r;
}

// Round half to even, as the pieces are stored.
int piezasCuadre(const QString &texto)
{
    const double v = std::nearbyint(NumeroDeTexto(texto));
    return int(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}

} // namespace

void BorraConteoCaja(App &app)
{
    app.state<EstadoConteoCaja>().ConteoCaja = ConteoDinero{};
}

FrmCuadreCaja::FrmCuadreCaja(App &app, Centimos inicial, const QString &titulo, QWidget *parent, TipoCuadre tipo)
    : QDialog(parent)
    , m_app(app)
    , m_tipo(tipo)
    , ImporteInicial(inicial)
{
    m_resultado.Importe = inicial;
    setObjectName(QStringLiteral("FrmCuadreCaja"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    ui::applyDialogStyle(*this);
    resize(640, 470);

    const bool sol = app.state<ParametrosMoneda>().TipoMoneda == QLatin1String("SOL");

    Label2 = ui::Nombrado<QLabel>(this, QStringLiteral("Label2"));
    Label2->setGeometry(10, 5, 620, 48);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setFont(ui::dialogFont(16, true));
    if (tipo != TipoCuadre::Caja || titulo.startsWith(QLatin1String("Dinero para")))
        Label2->setText(titulo);
    else
        Label2->setText(QStringLiteral("Cuadre de caja"));

    MshBilletes = sol ? creaRejillaCuadre(this, "MshBilletes", kBilletesSol, 10, QStringLiteral("fpBilletes"))
                      : creaRejillaCuadre(this, "MshBilletes", kBilletesEuro, 10);
    MshMonedas = sol ? creaRejillaCuadre(this, "MshMonedas", kMonedasSol, 330, QStringLiteral("fpMonedas"))
                     : creaRejillaCuadre(this, "MshMonedas", kMonedasEuro, 330);

    // The pieces last counted: the till count, or the screen's own count
    // unless a till count is present.
    const auto &estado = app.state<EstadoConteoCaja>();
    const ConteoDinero *origen = &estado.ConteoCaja;
    if (!sol && tipo != TipoCuadre::Caja && estado.ConteoCaja[0].Texto.isEmpty())
        origen = tipo == TipoCuadre::Retirado ? &estado.ConteoCajaRetirado : &estado.ConteoDejaCaja;
    for (int i = 0; i < Filas(); ++i)
        PonCantidad(i, QString::number((*origen)[size_t(i)].Cantidad));

    Label1 = new QLabel(app.state<ParametrosMoneda>().SimboloMoneda, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(230, 400, 40, 48);
    Label1->setFont(ui::dialogFont(18, true));
    LblTotal = new QLabel(QStringLiteral("0,00"), this);
    LblTotal->setObjectName(QStringLiteral("LblTotal"));
    LblTotal->setGeometry(10, 400, 215, 48);
    LblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblTotal->setFont(ui::dialogFont(18, true));

    auto boton = [this](const char *nombre, const QString &texto, int x, const QPixmap &dibujo) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        b->setGeometry(x, 358, 85, 106);  // below the eight rows of coins
        b->setFont(ui::dialogFont(10, true));
        b->setPicture(dibujo);
        return b;
    };
    command4 = boton("command4", QStringLiteral("Borrar todo"), 280, D::NuevosimagenBotones128(2));
    fpBtn1 = boton("fpBtn1", QStringLiteral("Imprimir"), 370, D::ImageList128(10));
    Command1 = boton("Command1", QStringLiteral("Aceptar"), 460, D::ImageList48(45));
    Command2 = boton("Command2", tipo == TipoCuadre::DejaCaja ? QStringLiteral("cancelar") : QStringLiteral("Cancelar"),
                     550, D::ImageList48(46));

    for (QTableWidget *r : {MshBilletes, MshMonedas}) {
        connect(r, &QTableWidget::cellClicked, this, [this, r](int fila, int) { Rejilla_Click(r, fila); });
        connect(r, &QTableWidget::cellDoubleClicked, this, [this, r](int fila, int) { Rejilla_DblClick(r, fila); });
    }
    MshBilletes->installEventFilter(this);
    connect(Command1, &ui::TouchButton::clicked, this, &FrmCuadreCaja::Command1_Click);
    connect(Command2, &ui::TouchButton::clicked, this, &FrmCuadreCaja::Command2_Click);
    connect(command4, &ui::TouchButton::clicked, this, &FrmCuadreCaja::command4_Click);
    connect(fpBtn1, &ui::TouchButton::clicked, this, &FrmCuadreCaja::fpBtn1_Click);
    ActualizaTotal();
}

int FrmCuadreCaja::Filas() const { return MshBilletes->rowCount() + MshMonedas->rowCount(); }

ConteoDinero &FrmCuadreCaja::conteoPropio()
{
    auto &e = m_app.state<EstadoConteoCaja>();
    switch (m_tipo) {
    case TipoCuadre::Retirado:
        return e.ConteoCajaRetirado;
    case TipoCuadre::DejaCaja:
        return e.ConteoDejaCaja;
    case TipoCuadre::Caja:
        break;
    }
    return e.ConteoCaja;
}

QTableWidget *FrmCuadreCaja::rejilla(int fila, int &filaRejilla) const
{
    if (fila < MshBilletes->rowCount()) {
        filaRejilla = fila;
        return MshBilletes;
    }
    filaRejilla = fila - MshBilletes->rowCount();
    return MshMonedas;
}

void FrmCuadreCaja::PonCantidad(int fila, const QString &piezas)
{
    int f = 0;
    rejilla(fila, f)->item(f, 1)->setText(piezas);
    if (LblTotal)
        ActualizaTotal();
}

Centimos FrmCuadreCaja::Total() const
{
    // Pieces times the face value in cents, summed unrounded (a count typed
    // with decimals gives fractions of a cent) and rounded once.
    double suma = 0;
    for (const QTableWidget *r : {MshBilletes, MshMonedas})
        for (int f = 0; f < r->rowCount(); ++f)
            suma += NumeroDeTexto(r->item(f, 1)->text()) * double(ACentimos(r->item(f, 2)->text()));
    if (!std::isfinite(suma))
        return 0;
    return Centimos(std::llround(std::clamp(suma, double(LLONG_MIN / 2), double(LLONG_MAX / 2))));
}

void FrmCuadreCaja::ActualizaTotal()
{
    SumaConteo = Total();
    LblTotal->setText(FormateaCentimos(SumaConteo));
}

void FrmCuadreCaja::Rejilla_Click(QTableWidget *r, int fila)
{
    if (fila < 0 || fila >= r->rowCount())
        return;
    const auto tecleado = FrmCambiaCantidad::pide(m_app, this, QStringLiteral("Nº de ") + r->item(fila, 2)->text(),
                                                  QStringLiteral("0"));
    // A cancelled keypad leaves the "0" it started from.
    r->item(fila, 1)->setText(tecleado.Valor);
    ActualizaTotal();
}

bool FrmCuadreCaja::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == MshBilletes && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Rejilla_Click(MshBilletes, MshBilletes->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmCuadreCaja::Rejilla_DblClick(QTableWidget *r, int fila)
{
    const bool borra = (m_tipo == TipoCuadre::Retirado && r == MshBilletes) || m_tipo == TipoCuadre::DejaCaja;
    if (!borra || fila < 0 || fila >= r->rowCount())
        return;
    r->item(fila, 1)->setText(QStringLiteral("0"));
    ActualizaTotal();
}

void FrmCuadreCaja::command4_Click()
{
    for (QTableWidget *r : {MshBilletes, MshMonedas})
        for (int f = 0; f < r->rowCount(); ++f)
            r->item(f, 1)->setText(QStringLiteral("0"));
    ConteoDinero &propio = conteoPropio();
    for (int i = 0; i < Filas(); ++i)
        propio[size_t(i)].Cantidad = 0;
    SumaConteo = 0;
    LblTotal->setText(QStringLiteral("0,00"));
    m_resultado.Importe = 0;
}

void FrmCuadreCaja::Command1_Click()
{
    ConteoDinero &propio = conteoPropio();
    size_t k = 0;
    for (const QTableWidget *r : {MshBilletes, MshMonedas})
        for (int f = 0; f < r->rowCount(); ++f, ++k) {
            MonedaConteo &m = propio[k];
            m.Texto = r->item(f, 2)->text();
            m.Cantidad = piezasCuadre(r->item(f, 1)->text());
            m.Valor = ACentimos(m.Texto);
        }
    m_resultado = ResultadoCuadre{true, false, SumaConteo};
    accept();
}

void FrmCuadreCaja::Command2_Click()
{
    conteoPropio()[0].Texto.clear();
    m_resultado = ResultadoCuadre{false, true, ImporteInicial};
    reject();
}

QStringList FrmCuadreCaja::LineasCuadre() const
{
    const QDateTime ahora = m_app.clock().now();
    QStringList l(25);
    l[1] = QStringLiteral("Cuadre de caja ");
    l[2] = fmt::formatDateTime(ahora, QStringLiteral("hh:mm:ss")) + u' ' +
           fmt::formatDateTime(ahora, QStringLiteral("dddd, d mmm yyyy"));
    int n = 4;
    const QString cabeceras[] = {QStringLiteral("BILLETES"), QStringLiteral("MONEDAS")};
    const QTableWidget *rejillas[] = {MshBilletes, MshMonedas};
    for (int g = 0; g < 2; ++g) {
        if (g == 1)
            ++n;  // an empty line between the notes and the coins
        l[n++] = cabeceras[g];
        const QTableWidget *r = rejillas[g];
        for (int f = 0; f < r->rowCount(); ++f) {
            const QString piezas = r->item(f, 1)->text();
            l[n++] = r->item(f, 3)->text() + u' ' + piezas + QStringLiteral(" = ") +
                     FormateaDosDecimales(NumeroDeTexto(piezas) * NumeroDeTexto(r->item(f, 2)->text()));
        }
    }
    l[n] = QStringLiteral("TOTAL = ") + LblTotal->text() + u' ' + m_app.state<ParametrosMoneda>().SimboloMoneda;
    return l;
}

void FrmCuadreCaja::fpBtn1_Click()
{
    // Only the till count prints its listing.
    if (m_tipo != TipoCuadre::Caja)
        return;
    // The preview shows from the listing's line 1; line 0 stays unprinted.
    MuestraListadoPreparado(m_app, LineasCuadre().mid(1), this);
}

ResultadoCuadre FrmCuadreCaja::pide(App &app, QWidget *parent, TipoCuadre tipo, Centimos inicial,
                                    const QString &titulo)
{
    switch (tipo) {
    case TipoCuadre::Retirado: {
        FrmCuadreCajaRetirado pantalla(app, inicial, titulo, parent);
        app.dialogs().show(pantalla);
        return pantalla.Resultado();
    }
    case TipoCuadre::DejaCaja: {
        FrmCuadreDejaCaja pantalla(app, inicial, titulo, parent);
        app.dialogs().show(pantalla);
        return pantalla.Resultado();
    }
    case TipoCuadre::Caja:
        break;
    }
    FrmCuadreCaja pantalla(app, inicial, titulo, parent);
    app.dialogs().show(pantalla);
    return pantalla.Resultado();
}

FrmCuadreCajaRetirado::FrmCuadreCajaRetirado(App &app, Centimos inicial, const QString &titulo, QWidget *parent)
    : FrmCuadreCaja(app, inicial, titulo, parent, TipoCuadre::Retirado)
{
    setObjectName(QStringLiteral("FrmCuadreCajaRetirado"));
}

FrmCuadreDejaCaja::FrmCuadreDejaCaja(App &app, Centimos inicial, const QString &titulo, QWidget *parent)
    : FrmCuadreCaja(app, inicial, titulo, parent, TipoCuadre::DejaCaja)
{
    setObjectName(QStringLiteral("FrmCuadreDejaCaja"));
}

} // namespace tpv
