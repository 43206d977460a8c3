/*
 * Charges a room from the hotel's occupied rows and lets the operator choose which guest pays.
 * BuscaHabitacion() reads the room through compruebaHabitacion(), fills Combo2 with the guests and
 * builds m_cargo for the first one; choosing another guest afterwards updates m_cargo directly.
 * CmdCobrar_Click() accepts that charge, and uses compruebaHabitacion() again when the lookup is
 * too old. Both therefore follow the same rule: exactly one occupied row, or no charge.
 */
#include "customers/frm_hotel2.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "core/totales_documento.h"
#include "customers/base_hotel.h"
#include "platform/vb_format.h"
#include "core/venta_abierta.h"
#include "state/parametros_cobro.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"
#include "ui/touch_style.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

namespace tpv {

FrmHotel2::FrmHotel2(App &app, QWidget *parent) : PantallaHotel(app, parent, 13)
{
    setObjectName(QStringLiteral("FrmHotel2"));
    setWindowTitle(QStringLiteral("Traspaso al Hotel"));
    resize(760, 560);
    creaHabitacion({180, 70, 150, 36}, 120, [this] { return BuscaHabitacion(); });
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(300, 120, 300, 40);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->hide();
    Label8 = etiqueta(this, QStringLiteral("Label8"), QStringLiteral("Cliente"), {300, 180, 300, 30});
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setGeometry(300, 215, 300, 40);
    Combo2->hide();
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Qt reports -1 when the list is emptied; there is no guest to copy then.
        if (i < 0)
            return;
        m_cargo.ClienteHotel = Combo2->itemText(i);
        // Positions count from 1: the guest in row 0 is handed over as "1", the one in row 2 as
        // "3".
        m_cargo.PosicionHotel = QString::number(i + 1);
    });
    Label6 = etiqueta(this, QStringLiteral("Label6"), QString(), {300, 270, 440, 60});
    Label6->setWordWrap(true);
    CmdCobrar = tecla(QStringLiteral("CmdCobrar"), QStringLiteral("Traspasar"), {440, 460, 140, 80});
    connect(CmdCobrar, &QAbstractButton::clicked, this, &FrmHotel2::CmdCobrar_Click);
    CmdCobrar->hide();
    cmdSalir = tecla(QStringLiteral("cmdSalir"), QStringLiteral("Salir"), {600, 460, 140, 80});
    connect(cmdSalir, &QAbstractButton::clicked, this, &FrmHotel2::cmdSalir_Click);
    CmdCobrar->setPicture(ui::FrmDibujosMesas::ImageList48(45));
    cmdSalir->setPicture(ui::FrmDibujosMesas::ImageList128(1));

    // The concepts whose code is set.
    const auto &servicios = m_app.state<ParametrosCobro>().HotelTraspaso;
    // Slots 1 to 5 are used by their trimmed code; here the code is also what the operator sees,
    // so the charge can take it straight from Combo1.
    for (int i = 1; i <= 5; ++i) {
        const QString codigo = servicios[i].Codigo.trimmed();
        if (codigo.isEmpty())
            continue;
        Combo1->addItem(codigo);
        List1->addItem(codigo);
    }
    if (Combo1->count() > 0)
        Combo1->setCurrentIndex(0);
}

std::optional<int> FrmHotel2::compruebaHabitacion(const QString &habitacion, QStringList *huespedes)
{
    const auto filas = AtrapaPaso([&] {
        // Lives only as long as the lambda, so it is gone before a failure opens the notice below.
        const PunteroEsperaMientras espera;
        return OcupacionesHabitacion(m_app, habitacion);
    });
    if (!filas) {
        Aviso(m_app, QStringLiteral("No se puede leer la base de datos del hotel: ") + filas.error());
        return std::nullopt;
    }
    // The guests are handed over only when the room has a single row; otherwise the caller's list
    // is left untouched. Callers that need just the count pass nullptr.
    if (huespedes && filas.valor().size() == 1)
        *huespedes = filas.valor().first().Huespedes;
    return int(filas.valor().size());
}

bool FrmHotel2::BuscaHabitacion()
{
    Label6->clear();
    // Only digits make a room number.
    bool numero = false;
    Text1->text().toLongLong(&numero);
    if (!numero) {
        Label6->setText(QStringLiteral("No Existe reserva o ya han salido del Hotel"));
        Combo2->hide();
        return false;
    }
    QStringList huespedes;
    const std::optional<int> filas = compruebaHabitacion(Text1->text(), &huespedes);
    // No message is set here because compruebaHabitacion() has already told the operator; an empty
    // result is a failed read, not a free room.
    if (!filas)
        return false;
    if (*filas == 0) {
        Label6->setText(QStringLiteral("No Existe reserva o ya han salido del Hotel"));
        Combo2->hide();
        return false;
    }
    if (*filas > 1) {
        Label6->setText(QStringLiteral("Hay multiples reservas para esta habitacion y fecha. Consulte con recepción"));
        return false;
    }
    {
        // Refilling the list would emit currentIndexChanged and write the new guests into the
        // charge of the previous lookup. With the signal blocked, m_cargo changes only when it is
        // replaced below.
        const QSignalBlocker bloqueo(Combo2);
        Combo2->clear();
        Combo2->addItems(huespedes);
        Combo2->setCurrentIndex(0);
    }
    Combo2->show();
    if (huespedes.size() > 1)
        Label8->setText(QStringLiteral("Seleccionar Cliente"));
    m_cargo = cargoDelImporte();
    // Set by hand because the blocked signal did not do it; it matches row 0, the one selected
    // above. value(0) gives an empty name if the row lists no guests.
    m_cargo.ClienteHotel = huespedes.value(0);
    m_cargo.PosicionHotel = QStringLiteral("1");
    // The concept is read at the moment of the lookup, and its code serves as both service and
    // department.
    m_cargo.TipoServicioHotel = Combo1->currentText();
    m_cargo.DepartamentoHotel = Combo1->currentText();
    m_horaBusqueda = m_app.clock().now();
    return true;
}

void FrmHotel2::CmdCobrar_Click()
{
    if (m_cargo.HabitacionHotel.isEmpty())
        return;
    // A lookup more than a minute old: the room charged is checked again,
    // whatever the room box holds now.
    if (m_horaBusqueda.addSecs(60) < m_app.clock().now()) {
        // Only the count is needed, so the guest already chosen in m_cargo is kept when the room
        // still has exactly one row.
        const std::optional<int> filas = compruebaHabitacion(m_cargo.HabitacionHotel, nullptr);
        if (!filas || *filas != 1) {
            // After a failed read the && skips a second query and the key is hidden. Otherwise the
            // room box is looked up anew, and the key stays only if that succeeds; accepting then
            // takes another press.
            CmdCobrar->setVisible(filas && BuscaHabitacion());
            return;
        }
    }
    m_aceptado = true;
    accept();
}

} // namespace tpv
