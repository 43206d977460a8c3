#include "orders/selector_mesa.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "core/puntero_raton.h"
#include "orders/frm_anade_mesas.h"
#include "orders/mesas_selector.h"
#include "core/datos_operador_mesa.h"
#include "orders/plano_grafico_datos.h"
#include "services/avisos_web.h"
#include "state/ajustes_dispositivos.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/secuencia_teclado.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace tpv {

namespace {

constexpr int kLado = 72;  // a cell of the window's grids, in pixels
const QColor kNaranja(255, 128, 0);

QTableWidget *rejilla(QWidget *padre, const char *nombre)
{
    auto *t = new QTableWidget(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setColumnCount(10);
    t->setRowCount(1);
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setWordWrap(true);
    return t;
}

// The table list window gives a grid of ten n / 10 + 1 rows for n
// entries, rounded to the nearest whole number, halves to even (5 entries
// get two rows), or more when they need more.
void ponFilasDeDiez(QTableWidget &rejilla, qsizetype n, int lado)
{
    const int filas = int(std::nearbyint(double(n) / 10 + 1));
    for (int f = rejilla.rowCount(); f < filas; ++f) {
        rejilla.setRowCount(f + 1);
        rejilla.setRowHeight(f, lado);
    }
}

} // namespace

void LlenaRejillaMesas(QTableWidget &rejilla, const QList<CeldaMesa> &celdas, bool filaPorLugar, int lado)
{
    rejilla.clearContents();
    rejilla.setRowCount(1);
    for (int c = 0; c < rejilla.columnCount(); ++c)
        rejilla.setColumnWidth(c, lado);
    rejilla.setRowHeight(0, lado);
    int fila = 0, columna = 0;
    QString lugar = celdas.isEmpty() ? QString() : celdas.first().Lugar;
    const auto nuevaFila = [&] {
        ++fila;
        columna = 0;
        rejilla.setRowCount(fila + 1);
        rejilla.setRowHeight(fila, lado);
    };
    for (const CeldaMesa &c : celdas) {
        // A new place starts a row of its own, so a place that filled its
        // last row is followed by that row left empty.
        if (filaPorLugar && c.Lugar != lugar) {
            lugar = c.Lugar;
            nuevaFila();
        }
        auto *item = new QTableWidgetItem(c.Texto);
        item->setTextAlignment(Qt::AlignCenter);
        item->setBackground(c.Fondo);
        item->setForeground(c.Tinta);
        item->setIcon(c.Marca);
        item->setData(Qt::UserRole, c.Clave);
        if (c.Extra.isValid())
            item->setData(Qt::UserRole + 1, c.Extra);
        rejilla.setItem(fila, columna, item);
        if (columna == rejilla.columnCount() - 1)
            nuevaFila();
        else
            ++columna;
    }
}

void DesplazaFilas(QAbstractItemView &vista, int filas)
{
    QScrollBar *b = vista.verticalScrollBar();
    b->setValue(std::clamp(b->value() + filas * (vista.verticalScrollMode() == QAbstractItemView::ScrollPerItem
                                                     ? 1
                                                     : std::max(1, b->singleStep())),
                           b->minimum(), b->maximum()));
}

FrmPlaning::FrmPlaning(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    construye(false);
}

FrmPlaning::FrmPlaning(App &app, QWidget *parent, bool soloBase) : QDialog(parent), m_app(app)
{
    construye(soloBase);
}

void FrmPlaning::ponTitulo(const QString &titulo)
{
    setWindowTitle(titulo);
    if (!LblTitulo) {
        LblTitulo = new QLabel(this);
        LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
        LblTitulo->setAlignment(Qt::AlignCenter);
        ui::AgrandaLetra(*LblTitulo, 16, true);
        if (auto *caja = qobject_cast<QBoxLayout *>(layout()))
            caja->insertWidget(0, LblTitulo);
    }
    LblTitulo->setText(titulo);
}

void FrmPlaning::construye(bool soloBase)
{
    m_lista = !soloBase;
    setObjectName(QStringLiteral("FrmPlaning"));
    setWindowTitle(QStringLiteral("Mesas"));
    auto *layout = new QVBoxLayout(this);
    auto *botones = new QHBoxLayout;
    Aceptar = new ui::TouchButton(QStringLiteral("Aceptar"), this);
    Cancelar = new ui::TouchButton(QStringLiteral("Cancelar"), this);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Aceptar->setMinimumHeight(60);
    Cancelar->setMinimumHeight(60);
    connect(Aceptar, &QAbstractButton::clicked, this, [this] {
        const QTableWidgetItem *item = Mesas ? Mesas->currentItem() : nullptr;
        const QString mesa = item ? item->data(Qt::UserRole).toString() : QString();
        if (mesa.isEmpty()) {
            reject();
            return;
        }
        cierraCon(ResultadoMesa::mesa(mesa));
    });
    connect(Cancelar, &QAbstractButton::clicked, this, &QDialog::reject);
    if (!m_lista) {
        botones->addWidget(Aceptar);
        botones->addWidget(Cancelar);
        layout->addLayout(botones);
        return;
    }

    resize(10 * kLado + 140, 640);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(p);
    namespace D = ui::FrmDibujosMesas;
    const auto flecha = [this](const char *nombre, bool arriba) {
        auto *b = new ui::TouchButton(QString(), this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setPicture(arriba ? D::ImageList48(24) : D::ImageList48(25));
        b->setFixedSize(60, 60);
        return b;
    };
    const auto fila = [&](QTableWidget *t, ui::TouchButton *arriba, ui::TouchButton *abajo) {
        auto *h = new QHBoxLayout;
        auto *v = new QVBoxLayout;
        v->addWidget(arriba);
        v->addStretch(1);
        v->addWidget(abajo);
        h->addWidget(t, 1);
        h->addLayout(v);
        return h;
    };
    LugarServicio = rejilla(this, "LugarServicio");
    LugarServicio->setFixedHeight(kLado + 4);
    QFont f = LugarServicio->font();
    f.setPointSize(11);
    LugarServicio->setFont(f);
    Command1 = flecha("Command1", true);
    Command2 = flecha("Command2", false);
    layout->addLayout(fila(LugarServicio, Command1, Command2));
    Mesas = rejilla(this, "Mesas");
    f.setPointSize(13);
    Mesas->setFont(f);
    command4 = flecha("command4", true);
    Command3 = flecha("Command3", false);
    layout->addLayout(fila(Mesas, command4, Command3), 1);

    fpBtn1 = new ui::TouchButton(QStringLiteral("Buscar"), this);
    fpBtn1->setObjectName(QStringLiteral("fpBtn1"));
    fpBtn1->setPicture(D::NuevosimagenBotones48(13));
    Command5 = new ui::TouchButton(QStringLiteral("Añade mesa"), this);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command6 = new ui::TouchButton(QStringLiteral("Quita mesa"), this);
    Command6->setObjectName(QStringLiteral("Command6"));
    Command5->setPicture(D::Menosusado(21));
    Command6->setPicture(D::Menosusado(22));
    for (ui::TouchButton *b : {fpBtn1, Command5, Command6}) {
        b->setMinimumHeight(60);
        botones->addWidget(b);
    }
    botones->addWidget(Aceptar);
    botones->addWidget(Cancelar);
    layout->addLayout(botones);

    connect(Mesas, &QTableWidget::cellClicked, this, &FrmPlaning::Mesas_Click);
    connect(LugarServicio, &QTableWidget::cellClicked, this, &FrmPlaning::LugarServicio_Click);
    connect(fpBtn1, &QAbstractButton::clicked, this, &FrmPlaning::fpBtn1_Click);
    connect(Command5, &QAbstractButton::clicked, this, [this] {
        if (AnadeMesa())
            MuestraMesas();
    });
    connect(Command6, &QAbstractButton::clicked, this, [this] {
        if (PideBajaMesa())
            ModoBajaMesa = true;
    });
    connect(Command1, &QAbstractButton::clicked, this, [this] { DesplazaFilas(*LugarServicio, -1); });
    connect(Command2, &QAbstractButton::clicked, this, [this] { DesplazaFilas(*LugarServicio, 1); });
    connect(command4, &QAbstractButton::clicked, this, [this] { DesplazaFilas(*Mesas, -1); });
    connect(Command3, &QAbstractButton::clicked, this, [this] { DesplazaFilas(*Mesas, 1); });
    const bool tienda = m_app.state<ParametrosPantallaVentas>().EsTienda;
    Command5->setVisible(!tienda);
    Command6->setVisible(!tienda);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(30000);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(250);
    connect(Timer1, &QTimer::timeout, this, &FrmPlaning::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &FrmPlaning::Timer2_Timer);

    // The busy pointer of the screen that opens the window gives way.
    PonPunteroNormal();
    const QString guardado = kAjusteLugarServicio.lee(m_app);
    LugarSeleccionado = guardado.isEmpty() ? QStringLiteral("X") : guardado;
    MuestraLugares();
    MuestraMesas();
    Timer1->start();
    Timer2->start();
}

void FrmPlaning::cierraCon(const ResultadoMesa &resultado)
{
    m_resultado = resultado;
    accept();
}

void FrmPlaning::done(int r)
{
    // Any close but a choice answers nothing.
    if (r != QDialog::Accepted)
        m_resultado = {};
    if (m_lista) {
        Timer1->stop();
        Timer2->stop();
        kAjusteLugarServicio.guarda(m_app, LugarSeleccionado);
    }
    QDialog::done(r);
}

void FrmPlaning::MuestraLugares()
{
    QList<CeldaMesa> celdas{{QStringLiteral("Todas Zonas"), QStringLiteral("X"), {}, kNaranja}};
    // Places that cannot be read are told; the window stays usable.
    const auto leidos = AtrapaPaso([&] { return LugaresSelector(m_app); });
    if (leidos) {
        for (const auto &[codigo, nombre] : leidos.valor())
            celdas.append({nombre, codigo, {}, kNaranja});
    } else {
        Aviso(m_app, QStringLiteral("Error en Planing. Descripcion ") + leidos.error());
    }
    LlenaRejillaMesas(*LugarServicio, celdas, false, kLado);
    ponFilasDeDiez(*LugarServicio, celdas.size() - 1, kLado);
    LugarServicio->setCurrentCell(0, 0);
}

void FrmPlaning::MuestraMesas()
{
    QList<CeldaMesa> celdas;
    IntentaPaso(m_app, QStringLiteral("FrmPlaning "), [&] {
        for (const MesaSelector &m : MesasSelectorLugar(m_app, LugarSeleccionado)) {
            // The state colours of the table choosers: bill printed red,
            // open yellow, any other green.
            celdas.append({m.Descripcion, m.nMesa, m.Lugar,
                           m.Impreso ? QColor(255, 0, 0) : m.Abierta ? QColor(255, 255, 0) : QColor(0, 192, 0),
                           m.Impreso ? QColor(255, 255, 255) : QColor(0, 0, 0)});
        }
    });
    LlenaRejillaMesas(*Mesas, celdas, LugarSeleccionado == u"X", kLado);
    if (LugarSeleccionado != u"X")
        ponFilasDeDiez(*Mesas, celdas.size(), kLado);
    Mesas->setCurrentCell(0, 0);
}

QString FrmPlaning::ClaveCelda(int fila, int columna) const
{
    const QTableWidgetItem *item = Mesas ? Mesas->item(fila, columna) : nullptr;
    return item ? item->data(Qt::UserRole).toString() : QString();
}

QString FrmPlaning::nombreLugar(const QString &clave) const
{
    for (int f = 0; f < LugarServicio->rowCount(); ++f)
        for (int c = 0; c < LugarServicio->columnCount(); ++c)
            if (const QTableWidgetItem *i = LugarServicio->item(f, c); i && i->data(Qt::UserRole) == clave)
                return i->text();
    return clave;
}

void FrmPlaning::eligeLugar(const QString &clave)
{
    if (clave.isEmpty())
        return;
    LugarSeleccionado = clave;
    MuestraMesas();
}

void FrmPlaning::LugarServicio_Click(int fila, int columna)
{
    const QTableWidgetItem *item = LugarServicio->item(fila, columna);
    eligeLugar(item ? item->data(Qt::UserRole).toString() : QString());
}

void FrmPlaning::seleccionaMesa(const QString &mesa)
{
    // The choosers built on the bare base have no tables grid.
    if (!Mesas)
        return;
    const auto busca = [&] {
        for (int f = 0; f < Mesas->rowCount(); ++f)
            for (int c = 0; c < Mesas->columnCount(); ++c)
                if (ClaveCelda(f, c) == mesa) {
                    Mesas->setCurrentCell(f, c);
                    return true;
                }
        return false;
    };
    if (!busca() && m_lista && LugarSeleccionado != u"X") {
        LugarSeleccionado = QStringLiteral("X");
        MuestraMesas();
        busca();
    }
}

void FrmPlaning::Mesas_Click(int fila, int columna)
{
    const QString mesa = ClaveCelda(fila, columna);
    // A touch ends the removal whatever it hits: an empty cell writes nothing.
    const bool baja = std::exchange(ModoBajaMesa, false);
    if (mesa.isEmpty()) {
        Mesas->setCurrentCell(0, 0);
        return;
    }
    if (baja) {
        IntentaPaso(m_app, QStringLiteral("ActualizMesaVisible "), [&] { ActualizMesaVisible(m_app, false, mesa); });
        Timer1_Timer();
        return;
    }
    cierraCon(ResultadoMesa::mesa(mesa));
}

void FrmPlaning::Timer1_Timer()
{
    RevisaAvisosWeb(m_app);
    if (!LugarSeleccionado.isEmpty())
        MuestraMesas();
}

void FrmPlaning::Timer2_Timer()
{
    // Only while this window is the one in use: not under a message or the
    // keypad, nor with the program in the background.
    if (QApplication::activeWindow() != this)
        return;
    // Red from 255 down to 105 and back in steps of 15, then one still tick.
    if (PasoParpadeo > 20) {
        PasoParpadeo = 0;
    } else {
        QPalette p = palette();
        int rojo = p.color(QPalette::Window).red();
        rojo = PasoParpadeo == 0 ? 255 : PasoParpadeo <= 10 ? rojo - 15 : rojo + 15;
        p.setColor(QPalette::Window, QColor(std::clamp(rojo, 0, 255), 0, 0));
        setPalette(p);
    }
    ++PasoParpadeo;
}

bool FrmPlaning::SalidaOculta()
{
    if (!m_app.state<AjustesDispositivos>().LlaveDallas)
        return false;
    QString &secuencia = m_app.state<SecuenciaTeclado>().SecuenciaTeclas;
    if (!EsSecuenciaSalida(m_app, secuencia))
        return false;
    secuencia = QStringLiteral("salida por patas");
    // Closed without a choice.
    done(QDialog::Rejected);
    return true;
}

QString FrmPlaning::PideMesaPorNumero(const QString &lugar, const QString &nombreLugar)
{
    const auto r = FrmCambiaCantidad::pide(m_app, this, QStringLiteral("Nombre mesa de ") + nombreLugar, QString(),
                                           QStringLiteral("NONEGATIVOS"));
    if (r.Cancelado)
        return {};
    const QString mesa = DameNumeroMesa(m_app, r.Valor.trimmed(), lugar);
    if (mesa == u"X") {
        Aviso(m_app, QStringLiteral("Ese numero de mesa no existe en ") + nombreLugar);
        return {};
    }
    return mesa;
}

bool FrmPlaning::AnadeMesa()
{
    if (SalidaOculta() || !Pregunta(m_app, QStringLiteral("Añade una mesa")))
        return false;
    FrmAnadeMesas ventana(m_app, this);
    m_app.dialogs().show(ventana);
    return true;
}

bool FrmPlaning::PideBajaMesa()
{
    return !SalidaOculta() && Pregunta(m_app, QStringLiteral("Selecciona una mesa para darlo de baja"));
}

void FrmPlaning::fpBtn1_Click()
{
    if (LugarSeleccionado == u"X") {
        AvisoTemporal(m_app, QStringLiteral("Tiene que seleccionar un lugar para poder hacer la busqueda"));
        return;
    }
    const QString mesa = PideMesaPorNumero(LugarSeleccionado, nombreLugar(LugarSeleccionado));
    if (mesa.isEmpty())
        return;
    cierraCon(ResultadoMesa::mesa(mesa));
}

} // namespace tpv
