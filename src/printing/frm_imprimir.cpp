/*
 * Shows a print listing as a modal dialog of page widgets, with one page visible at a time. The
 * requests in the shared PeticionImprimir state are read once, while the dialog is built, so
 * callers set them before opening it. The constructor picks or generates the listing, and
 * PaginaListado then turns it into pages. The keys that change the listing regenerate it and call
 * PaginaListado again. A page keeps no text of its own but reads the shared listing when it
 * paints, so the listing and the pages have to change together.
 */
#include "printing/frm_imprimir.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/nombre_foto_operador.h"
#include "printing/imprime_listado.h"
#include "printing/listado_mesa.h"
#include "printing/superficie_pagina.h"
#include "core/venta_abierta.h"
#include "state/lineas_impresion.h"
#include "state/peticion_imprimir.h"
#include "ui/colocados.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>

#include <exception>

namespace tpv {

namespace {

constexpr int kAnchoImprimir = 15495;
constexpr int kAltoImprimir = 11535;
const QColor kFondoImprimir(28, 28, 28);
// The same setting name is read at load and written by Salir, so the two must stay equal.
const QString kDetallesImprimir = QStringLiteral("DetallesIMP");

// A step of the load that fails is skipped; the load goes on.
template <typename F>
void pasoImprimir(F &&f)
{
    // What a step changed before it threw stays changed, and nothing is told to the operator.
    // Exceptions not derived from std::exception still leave the constructor or the slot.
    try {
        f();
    } catch (const std::exception &) {
    }
}

} // namespace

HojaImprimir::HojaImprimir(App &app, int pagina, QWidget *parent)
    : QWidget(parent)
    , m_app(app)
    , m_pagina(pagina)
{
    setObjectName(QStringLiteral("Hoja"));
    // The position is relative to the centred frame, so the page moves with it.
    setGeometry(ui::twipsRect(120, 360, 12855, 9615));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(pal);
}

void HojaImprimir::Dibuja(SuperficiePagina &superficie) const
{
    // Reads the listing as it stands at the moment of drawing. If the listing is replaced without
    // PaginaListado, old page widgets would draw the new lines under old page numbers.
    DibujaPaginaListado(superficie, m_app.state<PeticionImprimir>().LineasListado, m_pagina);
}

void HojaImprimir::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    SuperficiePagina superficie(painter);
    Dibuja(superficie);
}

// Builds the keys first and the listing afterwards, because choosing the listing also decides
// which keys stay visible. It ends with PaginaListado, so the first page is ready before the
// dialog is shown.
FrmImprimir::FrmImprimir(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaDialogoSinMarco(*this, QStringLiteral("FrmImprimir"), QString(), kFondoImprimir);
    // FrameCentrado is not set yet, and resizeEvent uses it. The dialog is still hidden here, and
    // Qt holds the resize event of a hidden widget until it is shown.
    resize(ui::twips(kAnchoImprimir), ui::twips(kAltoImprimir));

    FrameCentrado = ui::MarcoCentrado(*this, QSize(ui::twips(kAnchoImprimir), ui::twips(kAltoImprimir)));
    Label1 = ui::Nombrado<QLabel>(FrameCentrado, QStringLiteral("Label1"));
    Label1->setGeometry(ui::twipsRect(9360, 0, 1575, 375));
    Label1->setStyleSheet(QStringLiteral("color: white; background: rgb(28,28,28);"));
    Label1->setFont(ui::dialogFont(10, true));

    // The keys are children of the frame, which places them relative to it and deletes them with
    // it.
    auto boton = [this](const char *nombre, const QString &texto, QRect r) {
        auto *b = new ui::TouchButton(texto, FrameCentrado);
        b->setObjectName(QLatin1String(nombre));
        b->setGeometry(r);
        b->setFont(ui::dialogFont(9, true));
        return b;
    };
    cmdSalir = boton("cmdSalir", QStringLiteral("Salir"), ui::twipsRect(13320, 240, 1425, 1080));
    Command2 = boton("Command2", QString(), ui::twipsRect(13680, 1440, 825, 825));
    Command1 = boton("Command1", QString(), ui::twipsRect(13680, 2280, 825, 825));
    Command3 = boton("Command3", QStringLiteral("Imprimir"), ui::twipsRect(13320, 3360, 1425, 1080));
    Command5 = boton("Command5", QStringLiteral("Pendiente Operador"), ui::twipsRect(13320, 4560, 1425, 1080));
    OptRecibo = boton("OptRecibo", QStringLiteral("Detalles"), ui::twipsRect(13320, 7680, 1425, 1080));
    command4 = boton("command4", QStringLiteral("Todo pendiente"), ui::twipsRect(13320, 9000, 1425, 1080));
    // Both paging keys start hidden; PaginaListado shows Command1 when there is a second page.
    Command2->hide();
    Command1->hide();

    connect(Command1, &QAbstractButton::clicked, this, &FrmImprimir::Siguiente);
    connect(Command2, &QAbstractButton::clicked, this, &FrmImprimir::Anterior);
    connect(Command3, &QAbstractButton::clicked, this, &FrmImprimir::Imprimir);
    connect(OptRecibo, &QAbstractButton::clicked, this, &FrmImprimir::CambiaDetalle);
    connect(command4, &QAbstractButton::clicked, this, &FrmImprimir::TodoPendiente);
    connect(Command5, &QAbstractButton::clicked, this, &FrmImprimir::PendienteOperador);
    connect(cmdSalir, &QAbstractButton::clicked, this, &FrmImprimir::Salir);

    // The load: pictures, the operator's key, the listing the caller asked for.
    VerTodoPendiente = false;
    // The pictures share one step: if one fails to load, those after it are left out but the keys
    // still work.
    pasoImprimir([this] {
        namespace D = ui::FrmDibujosMesas;
        Command2->setPicture(D::ImageList48(24));
        Command1->setPicture(D::ImageList48(25));
        cmdSalir->setPicture(D::ImageList128(1));
        Command3->setPicture(D::ImageList48(41));
        command4->setPicture(D::NuevosimagenBotones128(2));
        Command5->setPicture(D::NuevosimagenBotones128(2));
        OptRecibo->setPicture(D::ImageList128(6));
    });
    // A step of its own, so that a failed name lookup leaves the key with its first caption,
    // "Pendiente Operador".
    pasoImprimir([this] {
        Command5->setCaption(QStringLiteral("Pendiente ")
                             + DameNombreFotoOperador(m_app, m_app.state<EstadoVenta>().CodigoOperadorActual).Nombre);
    });
    auto &p = m_app.state<PeticionImprimir>();
    // The order of these tests is the priority of the requests. This branch generates nothing and
    // shows what LineasListado already holds; it also clears EnvioGridImpresion, so a
    // document-lines request left beside it is dropped.
    if (p.EnvioGridPedidos) {
        Command5->hide();
        command4->hide();
        OptRecibo->hide();
        p.EnvioGridPedidos = false;
        p.EnvioGridImpresion = false;
        p.TextoAnadirImpresion.clear();
    } else if (p.EnvioGridImpresion) {
        Command5->hide();
        command4->hide();
        OptRecibo->hide();
        pasoImprimir([this] { GeneraListadoMesa(m_app); });
        // The request serves one opening. Left set, it would make the next preview show document
        // lines again.
        p.EnvioGridImpresion = false;
        p.TextoAnadirImpresion.clear();
    } else if (p.DetalleOperador) {
        pasoImprimir([this, &p] { GeneraListadoPendiente(m_app, !p.DetalleTodo); });
        OptRecibo->hide();
    } else if (p.ListadoPreparado) {
        p.ListadoPreparado = false;
        OptRecibo->hide();
    } else {
        // A setting never stored reads as "NO". If the read throws, Detallado keeps the value it
        // had in the shared state.
        pasoImprimir([this, &p] { p.Detallado = LeeAjuste(m_app, kSeccionValoresDefecto, kDetallesImprimir, QStringLiteral("NO")) == u"SI"; });
        muestraDetalle();
        pasoImprimir([this] { RefrescaListadoMesa(m_app); });
    }
    PaginaListado();
}

void FrmImprimir::muestraDetalle()
{
    // The two pending keys are offered just while the detail is on. OptRecibo itself stays visible
    // and shows the state by its text colour, red for on.
    const bool d = m_app.state<PeticionImprimir>().Detallado;
    command4->setVisible(d);
    Command5->setVisible(d);
    OptRecibo->setForeColor(d ? QColor(255, 0, 0) : kFondoImprimir);
}

void FrmImprimir::etiqueta()
{
    Label1->setText(QStringLiteral("Página ") + QString::number(PaginaActual) + QStringLiteral(" de ")
                    + QString::number(TotalPaginas));
}

void FrmImprimir::PaginaListado()
{
    Command1->hide();
    Command2->hide();
    // Paging starts over because the new listing may have fewer pages than the one being viewed.
    PaginaActual = 1;
    PrimeraPagina = 1;
    TotalPaginas = TotalPaginasListado(m_app.state<PeticionImprimir>().LineasListado);
    etiqueta();
    // The old pages are deleted at once, not just hidden. The slots that lead here belong to the
    // keys, so no page is deleted from inside its own event.
    qDeleteAll(Hoja);
    Hoja.clear();
    for (int p = 1; p <= TotalPaginas; ++p) {
        auto *h = new HojaImprimir(m_app, p, FrameCentrado);
        // Set explicitly because Qt does not show a child that is added to a parent already on
        // screen.
        h->setVisible(p == 1);
        // Puts the page behind the label and keys, which were created before it and would
        // otherwise lie under it.
        h->lower();
        Hoja << h;
    }
    Command1->setVisible(TotalPaginas >= 2);
}

void FrmImprimir::Siguiente()
{
    if (PaginaActual >= TotalPaginas)
        return;
    // Pages count from 1 and Hoja from 0. Going from page 2 to 3 of 3 hides entry 1, shows entry 2
    // and then hides Command1, as no page follows.
    Hoja.at(PaginaActual - 1)->hide();
    ++PaginaActual;
    Hoja.at(PaginaActual - 1)->show();
    Command2->show();
    Command1->setVisible(PaginaActual != TotalPaginas);
    etiqueta();
}

void FrmImprimir::Anterior()
{
    // Mirrors Siguiente: going back from page 2 to 1 shows entry 0, brings Command1 back and hides
    // Command2.
    if (PaginaActual <= PrimeraPagina)
        return;
    Hoja.at(PaginaActual - 1)->hide();
    --PaginaActual;
    Hoja.at(PaginaActual - 1)->show();
    Command1->show();
    Command2->setVisible(PaginaActual != PrimeraPagina);
    etiqueta();
}

void FrmImprimir::Imprimir()
{
    setCursor(Qt::WaitCursor);
    // Gets no page number, so what is printed does not depend on the page in view.
    ImprimeListadoImprimir(m_app);
    unsetCursor();
}

void FrmImprimir::CambiaDetalle()
{
    auto &p = m_app.state<PeticionImprimir>();
    // Changes the shared state only; the choice is stored when Salir runs.
    p.Detallado = !p.Detallado;
    muestraDetalle();
    pasoImprimir([this] { RefrescaListadoMesa(m_app); });
    PaginaListado();
}

void FrmImprimir::TodoPendiente()
{
    // Works as a switch: the first press lists what is pending, the second returns to the table's
    // own listing.
    VerTodoPendiente = !VerTodoPendiente;
    if (!VerTodoPendiente)
        pasoImprimir([this] { RefrescaListadoMesa(m_app); });
    else
        pasoImprimir([this] { GeneraListadoPendiente(m_app, false); });
    PaginaListado();
}

void FrmImprimir::PendienteOperador()
{
    pasoImprimir([this] { GeneraListadoPendiente(m_app, true); });
    PaginaListado();
}

void FrmImprimir::Salir()
{
    auto &p = m_app.state<PeticionImprimir>();
    p.listadomesa = false;
    // Stored here and not in done, so closing the dialog with Escape leaves the remembered detail
    // as it was.
    GuardaAjuste(m_app, kSeccionValoresDefecto, kDetallesImprimir, p.Detallado ? QStringLiteral("SI") : QStringLiteral("NO"));
    accept();
}

void FrmImprimir::done(int r)
{
    // QDialog passes through done on both accept and reject, so the operator request ends
    // whichever way the dialog closes.
    m_app.state<PeticionImprimir>().DetalleOperador = false;
    QDialog::done(r);
}

void FrmImprimir::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A frame 1000 wide in a window 1280 wide goes to x 140. In a smaller window the result is
    // negative and both sides are cut alike.
    FrameCentrado->move((width() - FrameCentrado->width()) / 2, (height() - FrameCentrado->height()) / 2);
}

void MuestraImprimir(App &app, QWidget *parent)
{
    FrmImprimir f(app, parent);
    app.dialogs().show(f);
}

void MuestraListadoPreparado(App &app, const QStringList &lineas, QWidget *parent)
{
    auto &p = app.state<PeticionImprimir>();
    // The empty entry takes index 0, so the caller's first line sits at index 1: A, B becomes
    // empty, A, B.
    p.LineasListado = QStringList{QString()} + lineas;
    p.ListadoPreparado = true;
    MuestraImprimir(app, parent);
}

void MuestraLineasDocumento(App &app, const QList<LineaTicket> &lineas, const QString &anadido, QWidget *parent)
{
    // The lines being printed come back however the preview ends.
    struct Restaura {
        // The old lines are copied when restaura is built, which has to come before LineasImprimir
        // is overwritten below. The destructor also clears the request, in case the preview failed
        // before taking it.
        App &app;
        QList<LineaTicket> anteriores;
        ~Restaura()
        {
            auto &p = app.state<PeticionImprimir>();
            p.EnvioGridImpresion = false;
            p.TextoAnadirImpresion.clear();
            app.state<EstadoLineasImpresion>().LineasImprimir = anteriores;
        }
    } const restaura{app, app.state<EstadoLineasImpresion>().LineasImprimir};
    app.state<EstadoLineasImpresion>().LineasImprimir = lineas;
    auto &p = app.state<PeticionImprimir>();
    // These go in before MuestraImprimir because the dialog's constructor reads them.
    p.listadomesa = false;
    p.EnvioGridImpresion = true;
    p.TextoAnadirImpresion = anadido;
    MuestraImprimir(app, parent);
}

} // namespace tpv
