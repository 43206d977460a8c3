/*
 * Lets the user pick several delivery operators from a paged grid of keys. The constructor builds
 * a fixed set of cells and copies the eligible operators into m_ofrecidos; PintaPagina() then
 * fills the cells from the slice for PaginaActual. EligeOperador() maps a touched cell back to its
 * entry and toggles it, so choices survive a change of page. acepta() gathers the chosen entries
 * into m_elegidos, while cancela() empties it.
 */
#include "ui/frm_camarero_grafico_multi.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/mensajes.h"
#include "core/operadores.h"
#include "core/puntero_raton.h"
#include "state/estado_pedido_cliente.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>

namespace tpv {

namespace {

// Red marks a chosen operator. Unchosen, a key without a photo is orange and the name strip under
// a photo is black.
const QColor kNaranja(255, 128, 0);
const QColor kRojo(255, 0, 0);
const QColor kNegro(0, 0, 0);

} // namespace

FrmCamareroGraficoMulti::FrmCamareroGraficoMulti(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmCamareroGraficoMulti"));
    setWindowTitle(QStringLiteral("Operadores"));
    auto *capa = new QVBoxLayout(this);
    auto *rejilla = new QGridLayout;
    for (int b = 0; b < kPorPagina; ++b) {
        auto *celda = new QVBoxLayout;
        celda->setSpacing(0);
        nombres[b] = new ui::TouchButton(this);
        nombres[b]->setObjectName(QStringLiteral("nombres_%1").arg(b));
        nombres[b]->setMinimumSize(137, 121);
        fOTO[b] = new ui::TouchButton(this);
        fOTO[b]->setObjectName(QStringLiteral("fOTO_%1").arg(b));
        fOTO[b]->setMinimumSize(137, 25);
        fOTO[b]->setForeColor(QColor(255, 255, 255));
        celda->addWidget(nombres[b], 1);
        celda->addWidget(fOTO[b]);
        // Five cells to a row: cell 7 goes to row 1, column 2, counting from 0.
        rejilla->addLayout(celda, b / 5, b % 5);
        // Both keys of a cell choose the same operator, so a touch on the photo or on the name
        // does the same.
        connect(nombres[b], &QAbstractButton::clicked, this, [this, b] { EligeOperador(b); });
        connect(fOTO[b], &QAbstractButton::clicked, this, [this, b] { EligeOperador(b); });
    }
    capa->addLayout(rejilla, 1);
    auto *botones = new QHBoxLayout;
    const auto boton = [&](const char *nombre, const QString &texto) {
        return ui::TeclaEnFila(*botones, this, QString::fromLatin1(nombre), texto, {120, 60});
    };
    Command1 = boton("Command1", QString());
    Command2 = boton("Command2", QString());
    Command1->setPicture(ImageList1(1));
    Command2->setPicture(ImageList1(2));
    botones->addStretch(1);
    Command3 = boton("Command3", QStringLiteral("Aceptar"));
    command4 = boton("command4", QStringLiteral("Cancelar"));
    capa->addLayout(botones);
    Command1->hide();
    Command2->hide();
    Command3->hide();
    connect(Command1, &QAbstractButton::clicked, this, [this] {
        // Going back always leaves a page ahead, so the forward key is shown. Moving from page 1
        // to page 0 hides the back key.
        Command2->show();
        PaginaActual = std::max(0, PaginaActual - 1);
        Command1->setVisible(PaginaActual > 0);
        PintaPagina();
    });
    connect(Command2, &QAbstractButton::clicked, this, [this] {
        Command1->show();
        PaginaActual = std::min(UltimaPagina, PaginaActual + 1);
        // The forward key goes away on the last page; the limit above keeps PaginaActual within
        // UltimaPagina.
        Command2->setVisible(PaginaActual < UltimaPagina);
        PintaPagina();
    });
    connect(Command3, &QAbstractButton::clicked, this, &FrmCamareroGraficoMulti::acepta);
    connect(command4, &QAbstractButton::clicked, this, &FrmCamareroGraficoMulti::cancela);
    // However the window closes (a key, Escape), the single-operator picker
    // offers every operator again: a stale "delivery only" would hide the
    // floor staff from the next login.
    connect(this, &QDialog::finished, this, [this] { m_app.state<EstadoPedidoCliente>().SoloRepartidores = false; });

    // The busy pointer while the list is read and the photos load.
    PonPunteroEspera();
    m_app.state<EstadoPedidoCliente>().SoloRepartidores = true;
    const auto &operadores = m_app.state<EstadoOperadores>().ListaOperadores;
    // Entry 0 of the list is skipped, so a list of one entry offers nobody.
    for (qsizetype i = 1; i < operadores.size(); ++i) {
        const DatosOperador &o = operadores.at(i);
        // An operator without a code is left out even when marked for delivery, as the code is
        // part of what acepta() returns.
        if (!o.Reparto || o.Codigo.isEmpty())
            continue;
        m_ofrecidos.append({o.Nombre, o.Codigo, o.Foto, false});
    }
    // With nobody to offer, the cells are blanked before the notice opens. Command3 stays hidden,
    // so there is nothing to accept.
    if (m_ofrecidos.isEmpty()) {
        PintaPagina();
        Aviso(m_app, QStringLiteral("No se han definido Operadores multiples") + u'\r'
                         + QStringLiteral("Active el campo operador multiple en Ficheros Maestos->operadores"));
        return;
    }
    // Rounds the page count up, then makes it a 0-based index: exactly kPorPagina operators give
    // 0, one more gives 1.
    UltimaPagina = int((m_ofrecidos.size() + kPorPagina - 1) / kPorPagina) - 1;
    Command2->setVisible(UltimaPagina > 0);
    PintaPagina();
}

QPixmap FrmCamareroGraficoMulti::ImageList1(int indice)
{
    // The store's left and right page keys.
    if (indice == 1)
        return ui::FrmDibujosMesas::ImageList48(22);
    if (indice == 2)
        return ui::FrmDibujosMesas::ImageList48(23);
    return {};
}

void FrmCamareroGraficoMulti::PintaPagina()
{
    const PunteroEsperaMientras espera;
    for (int b = 0; b < kPorPagina; ++b) {
        // The cells are reused by every page, so each is hidden and reset first. Otherwise a short
        // last page would keep operators from the page before.
        nombres[b]->hide();
        fOTO[b]->hide();
        nombres[b]->setBackColor(kNaranja);
        nombres[b]->setCaption(QString());
        nombres[b]->setPicture(QPixmap());
        fOTO[b]->setBackColor(kNegro);
        fOTO[b]->setCaption(QString());
        // Position in m_ofrecidos of cell b on this page; cells past the end stay hidden.
        const qsizetype k = qsizetype(PaginaActual) * kPorPagina + b;
        if (k >= m_ofrecidos.size())
            continue;
        const Ofrecido &o = m_ofrecidos.at(k);
        // The two-key form needs a photo path that names an existing file. An operator without one
        // gets a single key with the name on it.
        if (o.Foto != u"SINFOTO" && !o.Foto.isEmpty() && QFileInfo(o.Foto).isFile()) {
            nombres[b]->setPicture(QPixmap(o.Foto));
            fOTO[b]->setCaption(o.Nombre);
            fOTO[b]->setBackColor(o.Elegido ? kRojo : kNegro);
            nombres[b]->show();
            fOTO[b]->show();
        } else {
            nombres[b]->setCaption(o.Nombre);
            nombres[b]->setBackColor(o.Elegido ? kRojo : kNaranja);
            nombres[b]->show();
        }
    }
}

void FrmCamareroGraficoMulti::EligeOperador(int b)
{
    // Cleared on the first touch, even if the cell turns out to hold no operator.
    m_app.state<EstadoPedidoCliente>().SoloRepartidores = false;
    const qsizetype k = qsizetype(PaginaActual) * kPorPagina + b;
    if (b < 0 || b >= kPorPagina || k >= m_ofrecidos.size())
        return;
    // A reference, so that the toggle changes the stored entry and is still there when its page is
    // painted again.
    Ofrecido &o = m_ofrecidos[k];
    o.Elegido = !o.Elegido;
    // Keeps the count equal to the number of entries with Elegido set, across all pages.
    ElegidosCount += o.Elegido ? 1 : -1;
    // A visible name strip means PintaPagina() gave this cell a photo, so the strip takes the
    // colour; otherwise the name key does.
    if (fOTO[b]->isVisibleTo(this))
        fOTO[b]->setBackColor(o.Elegido ? kRojo : kNegro);
    else
        nombres[b]->setBackColor(o.Elegido ? kRojo : kNaranja);
    // Taking back the last choice hides the accept key again.
    Command3->setVisible(ElegidosCount >= 1);
}

void FrmCamareroGraficoMulti::acepta()
{
    QList<OperadorElegido> elegidos;
    // Goes through all pages, so the result follows the order of the list and not the order of the
    // touches.
    for (const Ofrecido &o : m_ofrecidos)
        if (o.Elegido)
            elegidos.append({o.Codigo, o.Nombre});
    m_elegidos = std::move(elegidos);
    accept();
}

void FrmCamareroGraficoMulti::cancela()
{
    m_app.state<EstadoPedidoCliente>().SoloRepartidores = false;
    // Left without a value, which is different from holding a list of chosen operators.
    m_elegidos.reset();
    reject();
}

} // namespace tpv
