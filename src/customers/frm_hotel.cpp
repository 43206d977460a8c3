/*
 * Looks up the stay in a hotel room and builds the charge for it. The constructor fills the
 * service list and passes BuscaReservaHabitacion() to the base class as a callback; that lookup
 * checks the room, then the stay, and on success fills m_cargo and notes the time in
 * m_horaBusqueda. CmdCobrar_Click() accepts that stored charge, after another room check if the
 * lookup is too old. Hotel reads go through AtrapaPaso, so a failed read becomes a message on the
 * screen or a log entry and does not end the program.
 */
#include "customers/frm_hotel.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/totales_documento.h"
#include "customers/base_hotel.h"
#include "core/venta_abierta.h"
#include "state/parametros_cobro.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"
#include "ui/touch_style.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

namespace tpv {

namespace {

// The services' list drops down as it gets the focus (not when the focus
// comes back from the list itself), once the event that gave it is over.
class ListaDesplegable : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    void focusInEvent(QFocusEvent *evento) override
    {
        QComboBox::focusInEvent(evento);
        // Qt gives this reason when a popup closes and the focus returns; without the early
        // return, closing the list would open it again at once.
        if (evento->reason() == Qt::PopupFocusReason)
            return;
        QTimer::singleShot(0, this, [this] {
            // The conditions are tested when the timer fires, not when it is set: by then the
            // focus may have moved on, the box may be hidden or the list may already be open. An
            // empty list is not opened.
            if (hasFocus() && isVisible() && count() > 0 && !view()->isVisible())
                showPopup();
        });
    }
};

} // namespace

FrmHotel::FrmHotel(App &app, QWidget *parent) : PantallaHotel(app, parent, 12)
{
    setObjectName(QStringLiteral("FrmHotel"));
    setWindowTitle(QStringLiteral("Traspaso al Hotel"));
    resize(800, 580);
    creaHabitacion({180, 110, 140, 36}, 160, [this] { return BuscaReservaHabitacion(); });
    Combo1 = new ListaDesplegable(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(330, 60, 300, 40);
    Combo1->setPlaceholderText(QStringLiteral("Concepto"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    // Never shown: it only holds the service codes, row for row beside the descriptions in Combo1.
    List1->hide();
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setGeometry(330, 120, 450, 200);
    etiqueta(Frame1, QStringLiteral("Titulo"), QStringLiteral("Datos Habitación"), {10, 5, 300, 25});
    Label8 = etiqueta(Frame1, QStringLiteral("Label8"), QStringLiteral("Cliente"), {10, 40, 130, 30});
    Label4 = etiqueta(Frame1, QStringLiteral("Label4"), QString(), {150, 40, 290, 30});
    Label9 = etiqueta(Frame1, QStringLiteral("Label9"), QStringLiteral("Fecha Reserva"), {10, 90, 130, 30});
    Label5 = etiqueta(Frame1, QStringLiteral("Label5"), QString(), {150, 90, 290, 30});
    Label10 = etiqueta(Frame1, QStringLiteral("Label10"), QStringLiteral("Tratamiento"), {10, 140, 130, 30});
    Label11 = etiqueta(Frame1, QStringLiteral("Label11"), QString(), {150, 140, 290, 30});
    Label6 = etiqueta(this, QStringLiteral("Label6"), QString(), {330, 330, 450, 60});
    Label6->setWordWrap(true);
    CmdCobrar = tecla(QStringLiteral("CmdCobrar"), QStringLiteral("Cobrar"), {480, 480, 140, 80});
    connect(CmdCobrar, &QAbstractButton::clicked, this, &FrmHotel::CmdCobrar_Click);
    // The charge key starts hidden, since there is no charge to accept before a lookup has
    // succeeded.
    CmdCobrar->hide();
    cmdSalir = tecla(QStringLiteral("cmdSalir"), QStringLiteral("Salir"), {640, 480, 140, 80});
    connect(cmdSalir, &QAbstractButton::clicked, this, &FrmHotel::cmdSalir_Click);
    CmdCobrar->setPicture(ui::FrmDibujosMesas::ImageList48(45));
    cmdSalir->setPicture(ui::FrmDibujosMesas::ImageList128(1));

    // The services whose description the hotel gave.
    const auto &servicios = m_app.state<ParametrosCobro>().HotelTraspaso;
    // Slots are numbered from 1 to 5. Both lists grow together, so a row in Combo1 is the same row
    // in List1: with only slots 1 and 3 described, they become rows 0 and 1 in each.
    for (int i = 1; i <= 5; ++i) {
        if (servicios[i].Descripcion.trimmed().isEmpty())
            continue;
        Combo1->addItem(servicios[i].Descripcion);
        List1->addItem(servicios[i].Codigo);
    }
    // With no service described the index stays at -1, which the lookup turns into an empty
    // department and code.
    if (Combo1->count() > 0)
        Combo1->setCurrentIndex(0);
}

bool FrmHotel::BuscaReservaHabitacion()
{
    // Returns true only for an existing room with exactly one stay today that has not left; each
    // refusal puts its reason in Label6. The charge is filled only after the last check.
    const QString habitacion = Text1->text();
    bool numero = false;
    // Only the flag matters here, not the number: an empty box or "12a" leaves it false, and the
    // text itself is used for the queries.
    habitacion.toLongLong(&numero);
    const auto limpia = [this] {
        Label4->clear();
        Label11->clear();
        Label5->clear();
    };
    // The && keeps text that is not a number away from the database; it gives the same answer as a
    // room that does not exist. A read that fails is told apart from a plain "no" by the two tests
    // below.
    const auto existe = AtrapaPaso([&] { return numero && ExisteHabitacionHotel(m_app, habitacion); });
    if (!existe) {
        limpia();
        Label6->setText(QStringLiteral("No se puede leer la base de datos del hotel: ") + existe.error());
        return false;
    }
    if (!existe.valor()) {
        limpia();
        Label6->setText(QStringLiteral("No Existe la Habitacion ") + habitacion + QStringLiteral(" en el Hotel"));
        return false;
    }
    // The previous guest is wiped before the stay is read, so the refusals below cannot leave
    // another room's guest on the screen.
    limpia();
    Label6->clear();
    const auto estancias = AtrapaPaso([&] { return EstanciasHabitacion(m_app, habitacion, m_app.clock().now().date()); });
    if (!estancias) {
        Label6->setText(QStringLiteral("No se puede leer la base de datos del hotel: ") + estancias.error());
        return false;
    }
    if (estancias.valor().isEmpty()) {
        Label6->setText(QStringLiteral("No Existe reserva en el Hotel"));
        return false;
    }
    // With several stays there is no way to tell here which guest pays, so none is chosen and the
    // operator is sent to reception.
    if (estancias.valor().size() > 1) {
        Label6->setText(QStringLiteral("Hay multiples reservas para esta habitacion y fecha. Consulte con recepción"));
        return false;
    }
    const EstanciaHotel &e = estancias.valor().first();
    if (e.Salida) {
        Label6->setText(QStringLiteral("La reserva ya ha salido del Hotel"));
        return false;
    }
    Label4->setText(e.Nombre + u' ' + e.Apellidos);
    Label5->setText(e.FechaEntrada + QStringLiteral(" - ") + e.FechaSalida);
    // The board type is only shown and does not enter the charge, so failing to read it, or an
    // empty answer, does not stop the lookup.
    const auto regimen = AtrapaPaso([&] { return DescripcionRegimenHotel(m_app, e.Regimen); });
    if (!regimen || regimen.valor().isEmpty()) {
        Label11->clear();
        Label10->clear();
    } else {
        Label11->setText(regimen.valor());
    }
    Label6->clear();

    // The charge is replaced as a whole and then completed with the guest, so the values of an
    // earlier lookup are not mixed with this one.
    m_cargo = cargoDelImporte();
    m_cargo.DniClienteHotel = e.Dni;
    // A stay without a number is handed over as "0", not as an empty text.
    m_cargo.NumeroEntradaHotel = e.Numero.isEmpty() ? QStringLiteral("0") : e.Numero;
    m_cargo.ClienteHotel = e.Nombre;
    m_cargo.ApellidosClienteHotel = e.Apellidos;
    m_cargo.GrupoHotel = e.Grupo;
    // The service is taken as it stands at the moment of the lookup. The row picks the description
    // from Combo1 and its code from List1; List1->item() returns null for a row it does not have,
    // which gives an empty code.
    const int elegido = Combo1->currentIndex();
    m_cargo.DepartamentoHotel = elegido >= 0 ? Combo1->itemText(elegido) : QString();
    m_cargo.TipoServicioHotel = elegido >= 0 && List1->item(elegido) ? List1->item(elegido)->text() : QString();
    // Starts the minute that CmdCobrar_Click() measures.
    m_horaBusqueda = m_app.clock().now();
    return true;
}

void FrmHotel::CmdCobrar_Click()
{
    // A charge without a room means that no lookup has succeeded yet.
    if (m_cargo.HabitacionHotel.isEmpty())
        return;
    // A lookup more than a minute old: the room charged is checked again,
    // whatever the room box holds now.
    if (m_horaBusqueda.addSecs(60) < m_app.clock().now()) {
        const auto existe = AtrapaPaso([&] { return ExisteHabitacionHotel(m_app, m_cargo.HabitacionHotel); });
        if (!existe)
            EscribeLog(m_app, QStringLiteral("SigueExistiendoReserva"));
        if (!existe || !existe.valor()) {
            // The full lookup works on the room box and shows its own message. Even when it
            // succeeds this press accepts nothing: the key stays visible and has to be pressed
            // again for the fresh charge.
            CmdCobrar->setVisible(BuscaReservaHabitacion());
            return;
        }
    }
    // Set before accept(), so the flag is already right when the dialog finishes.
    m_aceptado = true;
    accept();
}

} // namespace tpv
