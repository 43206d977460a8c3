/*
 * Shows one stored reservation as lines of text, read again each time the dialog appears, and lets
 * the user seat it or hand it back to the opener. showEvent finds it by LaReserva, remembers the
 * status and table it displayed, and uses BuscaReserva to decide which action button may appear.
 * Seating passes the remembered status and table to SientaReserva, whose outcome picks the message
 * to tell. Apart from the access button, the ways out run through reject(), which clears
 * BuscaReserva and the access result, so the opener sets LaReserva and BuscaReserva before each
 * showing.
 */
#include "backoffice/frm_mostrar_reservas.h"

#include "backoffice/reservas.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "ui/colocados.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace tpv {

namespace {

// "T10000000000123" shows as "T1123": its two letters and the number.
QString documentoCorto(const QString &documento)
{
    // A remainder that is not a number, or is too long for 64 bits, leaves ok false and is shown
    // unchanged after the two letters.
    bool ok = false;
    const qlonglong n = documento.mid(2).toLongLong(&ok);
    return documento.left(2) + (ok ? QString::number(n) : documento.mid(2));
}

} // namespace

FrmMostrarReservas::FrmMostrarReservas(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmMostrarReservas"));
    setWindowTitle(QStringLiteral("Datos reserva"));
    resize(640, 480);
    auto *layout = new QVBoxLayout(this);
    List1 = ui::Nombrado<QListWidget>(this, QStringLiteral("List1"));
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSize(13);
    List1->setFont(f);
    layout->addWidget(List1, 1);
    auto *botones = new QHBoxLayout;
    const auto boton = [&](const char *nombre, const QString &texto) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setMinimumHeight(68);
        botones->addWidget(b);
        return b;
    };
    SonicClickUltra1 = boton("SonicClickUltra1", QStringLiteral("Sentar la reserva"));
    SonicClickUltra2 = boton("SonicClickUltra2", QStringLiteral("Aceder a la reserva"));
    Command3 = boton("Command3", QStringLiteral("Salir"));
    SonicClickUltra1->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(2));
    SonicClickUltra2->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(2));
    Command3->setPicture(ui::FrmDibujosMesas::ImageList128(1));
    // Both action buttons start hidden; showEvent reveals one of them once the reservation has
    // been read.
    SonicClickUltra1->hide();
    SonicClickUltra2->hide();
    layout->addLayout(botones);
    connect(SonicClickUltra1, &QAbstractButton::clicked, this, &FrmMostrarReservas::SonicClickUltra1_Click);
    connect(SonicClickUltra2, &QAbstractButton::clicked, this, &FrmMostrarReservas::SonicClickUltra2_Click);
    connect(Command3, &QAbstractButton::clicked, this, &FrmMostrarReservas::reject);
}

void FrmMostrarReservas::reject()
{
    // Reached from "Salir", from Esc and at the end of a seating. Sentada is left alone, so the
    // opener can still read it after the dialog has closed.
    m_accede = false;
    BuscaReserva = false;
    QDialog::reject();
}

void FrmMostrarReservas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    List1->clear();
    SonicClickUltra1->hide();
    SonicClickUltra2->hide();
    std::optional<Reserva> r;
    IntentaPaso(m_app, QStringLiteral("FrmMostrarReservas "), [&] { r = LeeReserva(m_app, LaReserva.toLongLong()); });
    // Emptied before the check below, so a reservation that cannot be read does not leave the
    // status and table of an earlier showing behind for SientaReserva.
    m_statusMostrado.reset();
    m_mesaMostrada.reset();
    if (!r)
        return;
    m_statusMostrado = r->Status;
    m_mesaMostrada = r->Mesa;
    const QDateTime inicio = r->Inicio(), fin = r->Fin();
    const QString formato = QStringLiteral("dd/MM/yyyy HH:mm");
    List1->addItems({QStringLiteral("Reserva n     ") + QString::number(r->nReserva) + QStringLiteral(" Reserva CoverManager ")
                         + r->ReservaCover,
                     QStringLiteral("Desde         ") + inicio.toString(formato),
                     QStringLiteral("Hasta         ") + fin.toString(formato),
                     QStringLiteral("Nombre        ") + r->NombreCliente,
                     QStringLiteral("Telefono      ") + r->Telefono,
                     QStringLiteral("Personas      ") + QString::number(r->Personas),
                     QStringLiteral("Observaciones ") + r->Observaciones,
                     QStringLiteral("$Prepago      ") + FormateaCentimos(r->Prepago),
                     QStringLiteral("Fecha de creación reserva ") +
                         r->FechaHoraReserva.toString(QStringLiteral("dd/MM/yyyy"))});
    const QDateTime ahora = m_app.clock().now();
    // The clock is cut to the whole minute. For a start at 21:00 and a time of 20:30:45 the result
    // is 30; with the seconds kept it would be 29. A start already past gives a negative number,
    // which also counts as on time.
    const qint64 minutos = (inicio.toSecsSinceEpoch() -
                            QDateTime(ahora.date(), QTime(ahora.time().hour(), ahora.time().minute())).toSecsSinceEpoch()) /
                           60;
    if (!BuscaReserva) {
        // Seated from half an hour before its time; the list says so when
        // the key is not offered yet.
        const bool aTiempo = minutos < 31;
        SonicClickUltra1->setVisible(aTiempo);
        if (!aTiempo)
            List1->addItem(QStringLiteral("Se puede sentar a partir de las ")
                           + inicio.addSecs(-30 * 60).toString(QStringLiteral("HH:mm"))
                           + QStringLiteral(", 30 minutos antes de su hora"));
        return;
    }
    // In search mode a pending reservation gets the access button and the other known states get a
    // line of text. An unknown status adds nothing, and "Salir" is then the way out.
    switch (r->Status) {
    case 1:
        SonicClickUltra2->show();
        break;
    case kReservaCancelada:
        List1->addItem(QStringLiteral("Reserva cancelada"));
        if (!r->ObservacionesLocal.isEmpty())
            List1->addItem(r->ObservacionesLocal);
        break;
    case kReservaSentada:
        List1->addItem(QStringLiteral("Reserva actualmente sentada"));
        break;
    case kReservaFinalizada:
        List1->addItem(QStringLiteral("Reserva terminada con exito"));
        if (!r->NumeroDocumento.isEmpty())
            List1->addItem(QStringLiteral("Documento asociado a la Reserva: ") + documentoCorto(r->NumeroDocumento));
        break;
    default:
        break;
    }
}

void FrmMostrarReservas::SonicClickUltra1_Click()
{
    if (!Pregunta(m_app, QStringLiteral("¿Quiere sentar esta reserva?")))
        return;
    // The starting value matches none of the messages below. After an exception the user therefore
    // gets the temporary notice alone, and Sentada ends up false.
    ResultadoSentar resultado = ResultadoSentar::NoExiste;
    try {
        resultado = SientaReserva(m_app, LaReserva.toLongLong(), m_statusMostrado, m_mesaMostrada);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("Sentar reserva ") + QString::fromUtf8(e.what()));
        AvisoTemporal(m_app, QStringLiteral("Error en la reservas"));
    }
    if (resultado == ResultadoSentar::SinMesa)
        Aviso(m_app, QStringLiteral("La reserva no tiene mesa asignada"));
    else if (resultado == ResultadoSentar::MesaAbierta)
        Aviso(m_app, QStringLiteral("La mesa asignada a la reserva esta abierta, cierrela o cambie de mesa"));
    else if (resultado == ResultadoSentar::NoPendiente) {
        // Read again so that the message speaks of the reservation as it stands now, not as the
        // list shows it. If this read fails, actual stays empty and is passed on like that.
        std::optional<Reserva> actual;
        IntentaPaso(m_app, QStringLiteral("FrmMostrarReservas "), [&] { actual = LeeReserva(m_app, LaReserva.toLongLong()); });
        Aviso(m_app, TextoReservaNoPendiente(actual));
    } else if (resultado == ResultadoSentar::MesaCambiada) {
        std::optional<Reserva> actual;
        IntentaPaso(m_app, QStringLiteral("FrmMostrarReservas "), [&] { actual = LeeReserva(m_app, LaReserva.toLongLong()); });
        Aviso(m_app, TextoReservaMesaCambiada(m_app, m_mesaMostrada.value_or(QString()), actual));
    }
    // Set before closing because reject() does not touch it. The dialog closes whatever the
    // outcome was; declining the question above is what keeps it open.
    Sentada = resultado == ResultadoSentar::Sentada;
    reject();
}

void FrmMostrarReservas::SonicClickUltra2_Click()
{
    if (!Pregunta(m_app, QStringLiteral("¿Quiere acceder a esta reserva?")))
        return;
    // accept() does not pass through reject(), so m_accede survives for Resultado(), and
    // BuscaReserva has to be cleared here by hand.
    m_accede = true;
    BuscaReserva = false;
    accept();
}

} // namespace tpv
