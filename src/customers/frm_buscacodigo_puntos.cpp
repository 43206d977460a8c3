/*
 * Redeems loyalty points for one order line: a card code is turned into its holder and points,
 * compared with what the line costs in points, and booked through CanjeaPuntosLinea. The line
 * members must be filled before the window is shown, as showEvent works out the points needed from
 * them. Changes to Text1 reach BuscaTarjetaPuntos through Timer1; the lookup stores holder and
 * points and decides whether the redeem button appears. Consulta writes a picked customer's card
 * into the same box, so it ends in the same lookup.
 */
#include "customers/frm_buscacodigo_puntos.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "customers/canje_puntos.h"
#include "customers/frm_clientes2.h"
#include "state/estado_cliente_venta.h"
#include "core/venta_abierta.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/pulsaciones.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace tpv {

FrmBuscacodigoPuntos::FrmBuscacodigoPuntos(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaVentana(*this, QStringLiteral("FrmBuscacodigoPuntos"), QStringLiteral("Canje de puntos"));
    auto *rejilla = new QGridLayout(this);
    Label2 = new QLabel(QStringLiteral("Introduzca codigo"), this);
    rejilla->addWidget(Label2, 0, 0);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    rejilla->addWidget(Text1, 0, 1);
    Boton1 = new ui::TouchButton(QStringLiteral("..."), this);
    Boton1->setObjectName(QStringLiteral("Boton1"));
    rejilla->addWidget(Boton1, 0, 2);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    rejilla->addWidget(Label1, 1, 0, 1, 3);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    rejilla->addWidget(Label3, 2, 0, 1, 3);
    const auto boton = [&](const char *nombre, const QString &texto, const QPixmap &dibujo, int columna) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setPicture(dibujo);
        b->setMinimumHeight(60);
        rejilla->addWidget(b, 3, columna);
        return b;
    };
    SonicClickUltra1 = boton("SonicClickUltra1", QStringLiteral("Canjear puntos"), ui::FrmDibujosMesas::NuevosimagenBotones128(2), 0);
    Command2 = boton("Command2", QStringLiteral("Consulta"), ui::FrmDibujosMesas::ImageList128(6), 1);
    Command1 = boton("Command1", QStringLiteral("Salir"), ui::FrmDibujosMesas::ImageList128(1), 2);
    // Hidden until a lookup finds a card with enough points; BuscaTarjetaPuntos is the one place
    // that shows it.
    SonicClickUltra1->hide();
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, [this] { BuscaTarjetaPuntos(Text1->text()); });
    // Each change restarts the 300 ms, so a code arriving key by key is looked up once: changes at
    // 0, 200 and 400 ms give one lookup at 700 ms. textChanged also fires for setText, which
    // Consulta relies on.
    connect(Text1, &QLineEdit::textChanged, this, [this] { Timer1->start(); });
    Text1->installEventFilter(this);
    connect(Boton1, &QAbstractButton::clicked, this, [this] {
        // Drops the pending lookup, or the same code would be searched again when the timer runs
        // out.
        Timer1->stop();
        BuscaTarjetaPuntos(Text1->text());
    });
    ui::ConectaPulsaciones(this, {{SonicClickUltra1, &FrmBuscacodigoPuntos::Canjear},
                                  {Command2, &FrmBuscacodigoPuntos::Consulta}, {Command1, &QDialog::reject}});
}

void FrmBuscacodigoPuntos::showEvent(QShowEvent *event)
{
    // Computed here and not in the constructor, because the opener sets the members after
    // construction. The tpv:: prefix is needed: inside the class the plain name means the member
    // being assigned.
    PuntosNecesarios = tpv::PuntosNecesarios(ACentimos(Punitario), Cantidad, ImportePuntos);
    Label3->setText(QStringLiteral("Puntos necesarios ") + QString::number(PuntosNecesarios));
    QDialog::showEvent(event);
    Text1->setFocus();
    Text1->selectAll();
}

bool FrmBuscacodigoPuntos::eventFilter(QObject *watched, QEvent *event)
{
    // The code box selects its whole text whenever it gets the focus, so
    // that a card read or typed next replaces it; after the box's own
    // handling, which a click would otherwise end with a bare cursor.
    if (watched == Text1 && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, Text1, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void FrmBuscacodigoPuntos::BuscaTarjetaPuntos(const QString &codigo)
{
    // Hidden before the search, so an unknown card or a read error leaves no button to press. In
    // both cases the holder and points of the card found before stay in the members.
    SonicClickUltra1->hide();
    std::optional<TarjetaPuntos> t;
    try {
        // Without tpv:: the name would resolve to this method, not to the free function that reads
        // the card.
        t = tpv::BuscaTarjetaPuntos(m_app, codigo);
    } catch (const std::exception &e) {
        Aviso(m_app, TextoError(e));
    }
    if (t) {
        CodInternoEncontrado = t->CodInterno;
        PuntosDisponibles = t->Puntos;
        Label1->setText(QStringLiteral("Puntos disponibles ") + TextoNumero(t->Puntos));
        if (HayPuntosSuficientes())
            SonicClickUltra1->show();
    }
}

void FrmBuscacodigoPuntos::Consulta()
{
    Text1->clear();
    Label1->clear();
    // Emptied before the picker opens: Canjear does not redeem without a holder.
    CodInternoEncontrado.clear();
    if (!FrmClientes2::pide(m_app, this).Elegido)
        return;
    const QString tarjeta = m_app.state<EstadoVenta>().CodInternoCliente;
    // A changed text starts Timer1, and the lookup that follows fills PuntosDisponibles and may
    // show the redeem button; nothing below does either.
    Text1->setText(tarjeta);
    if (tarjeta.trimmed().isEmpty() || tarjeta == u"0") {
        m_app.state<EstadoDialogos>().TextoMensaje = QStringLiteral("No dispone de tarjeta");
        frmmensajetiemposhow(m_app);
        return;
    }
    Label1->setText(QString::number(m_app.state<EstadoClienteVenta>().PuntosCliente));
    CodInternoEncontrado = m_app.state<EstadoVenta>().ClienteActual;
}

bool FrmBuscacodigoPuntos::HayPuntosSuficientes() const
{
    // No card found yet counts as not enough, and the test comes before the optional is read. An
    // exact match is enough: 120 needed with 120 on the card passes, 119.5 does not.
    return PuntosDisponibles && double(PuntosNecesarios) <= *PuntosDisponibles;
}

void FrmBuscacodigoPuntos::Canjear()
{
    if (HayPuntosSuficientes() && !CodInternoEncontrado.isEmpty()) {
        CanjePuntosLinea k;
        k.Tarjeta = Text1->text();
        k.CodInterno = CodInternoEncontrado;
        k.Mesa = Mesa;
        k.Linea = CodigoInterno;
        k.Producto = Producto;
        k.Cantidad = Cantidad;
        // The same conversion to cents as in showEvent, so the redemption starts from the price
        // behind the points shown.
        k.Punitario = ACentimos(Punitario);
        k.ImportePuntos = ImportePuntos;
        try {
            // Another till may have spent the points, or taken the line,
            // since the lookup.
            if (QString motivo; !CanjeaPuntosLinea(m_app, k, &motivo)) {
                // A refusal or an exception returns before accept(), so the window stays open and
                // another card can be tried.
                Aviso(m_app, motivo);
                return;
            }
        } catch (const std::exception &e) {
            Aviso(m_app, QStringLiteral("No se pudo canjear los puntos ") + TextoError(e));
            return;
        }
    }
    accept();
}

} // namespace tpv
