/*
 * Edits one instalment on a copy and hands it back through m_resultado. showEvent loads the
 * caller's public fields into the boxes and into cents, so they must be set before the dialog is
 * shown. Changes to the amount, whether typed, from the keypad or from "Resto", reach
 * cambiaImporte through the textChanged signal, and it keeps m_importe and the confirmation line
 * in step. Accepting reads m_importe, not the text in the box.
 */
#include "payment/frm_modifica_pago.h"

#include "core/app.h"
#include "core/ajustes_maquina.h"
#include "customers/frm_nuevo_cliente.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/totales_documento.h"
#include "platform/vb_format.h"
#include "state/parametros_moneda.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/campo_fecha.h"
#include "ui/colocados.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QDateEdit>
#include <QLabel>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace tpv {

FrmModificaPago::FrmModificaPago(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaVentana(*this, QStringLiteral("FrmModificaPago"), QStringLiteral("Importe y Fechas de vencimientos"),
                       QSize(620, 470));
    ui::EtiquetaEn(this, QString(), QStringLiteral("Introducción de importe y fechas para los vencimientos"),
                   {20, 10, 580, 25}, 12);
    ui::EtiquetaEn(this, QString(), QStringLiteral("Seleccione una fecha"), {20, 45, 280, 25}, 12);
    MaskEdBox1 = ui::Nombrado<QDateEdit>(this, QStringLiteral("MaskEdBox1"));
    MaskEdBox1->setDisplayFormat(QStringLiteral("dd/MM/yy"));
    MaskEdBox1->setCalendarPopup(true);
    MaskEdBox1->setGeometry(20, 72, 200, 40);
    LblFechaLarga = ui::EtiquetaEn(this, QString(), QString(), {20, 115, 400, 25}, 12);
    Text5 = new QLineEdit(QStringLiteral("0"), this);
    Text5->setObjectName(QStringLiteral("Text5"));
    Text5->setFont(ui::dialogFont(14, true));
    Text5->setGeometry(20, 150, 200, 45);
    Command3 = ui::TeclaEn(this, QStringLiteral("Command3"), QStringLiteral("Resto"), {240, 145, 120, 55});
    // A provisional text; showEvent replaces it with the plan's total.
    LblTotal = ui::EtiquetaEn(this, QString(), QStringLiteral("Importe a pagar 300 "), {20, 205, 580, 25}, 12);
    LblConfirma =
        ui::EtiquetaEn(this, QString(), QStringLiteral("Se procede a pagar 0,00 Euros"), {20, 235, 580, 25}, 12);
    ui::EtiquetaEn(this, QString(), QStringLiteral("Observaciones"), {20, 270, 280, 25}, 12);
    Text1 = ui::Nombrado<QLineEdit>(this, QStringLiteral("Text1"));
    Text1->setMaxLength(255);
    Text1->setGeometry(20, 297, 580, 40);
    CmdCobrar = ui::TeclaEn(this, QStringLiteral("CmdCobrar"), QStringLiteral("Aceptar"), {240, 370, 170, 80});
    cmdSalir = ui::TeclaEn(this, QStringLiteral("cmdSalir"), QStringLiteral("Cancelar"), {430, 370, 170, 80});

    connect(MaskEdBox1, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        LblFechaLarga->setText(d.isValid() ? fmt::formatDateTime(QDateTime(d, QTime(0, 0)), QStringLiteral("dddd , dd  mmmm yyyy"))
                                           : QString());
    });
    connect(Text5, &QLineEdit::textEdited, this, [this](const QString &texto) {
        // A typed point is the decimal comma.
        if (texto.contains(u'.')) {
            // setText sends the cursor to the end, so its place is kept and put back. The
            // replacement is one character for one, so the position stays right: in "1.5" with the
            // cursor at 2, it is still after the comma in "1,5".
            const int cursor = Text5->cursorPosition();
            Text5->setText(QString(texto).replace(u'.', u','));
            Text5->setCursorPosition(cursor);
        }
    });
    // textChanged, unlike textEdited, also fires when the program sets the text, which is how the
    // keypad and "Resto" update m_importe.
    connect(Text5, &QLineEdit::textChanged, this, &FrmModificaPago::cambiaImporte);
    Text5->installEventFilter(this);
    Text1->installEventFilter(this);
    // Adds to the amount the instalment had on opening, not to what is in the box, so pressing
    // twice gives the same figure. With 100,00 at the start and 50,00 left over, 10000 + 5000
    // gives 15000 cents. The remainder is money, so percentage mode is switched off first.
    connect(Command3, &QAbstractButton::clicked, this, [this] {
        if (ModoPorcentaje) {
            ModoPorcentaje = false;
            Text5->setFocus();
        }
        Text5->setText(TextoNumero(DeCentimos(ACentimos(m_inicial) + m_resto)));
    });
    // The mode is stored on acceptance alone; cancelling leaves the setting as it was. An
    // observation of nothing but spaces becomes an empty string, while other text keeps its
    // spaces.
    connect(CmdCobrar, &QAbstractButton::clicked, this, [this] {
        GuardaAjuste(m_app, "ValoresDefecto", QStringLiteral("LetrasPorcentaje"),
                     ModoPorcentaje ? QStringLiteral("Si") : QStringLiteral("No"));
        m_resultado = VencimientoEditado{ui::FechaEscrita(*MaskEdBox1), m_importe,
                                         Text1->text().trimmed().isEmpty() ? QString() : Text1->text()};
        accept();
    });
    connect(cmdSalir, &QAbstractButton::clicked, this, [this] {
        m_resultado.reset();
        reject();
    });
}

void FrmModificaPago::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Clears the result of an earlier showing. As only "Aceptar" fills it, closing the dialog in
    // another way also leaves it empty.
    m_resultado.reset();
    m_resto = ACentimos(RestoVencimientos);
    MaskEdBox1->setDate(FechaVencimiento.isValid() ? FechaVencimiento : m_app.clock().today());
    m_inicial = ImporteVencimiento;
    m_importe = ACentimos(ImporteVencimiento);
    // Needs m_importe already computed: an instalment that has an amount opens in money mode,
    // whatever the stored setting says.
    ModoPorcentaje = LeeAjuste(m_app, "ValoresDefecto", QStringLiteral("LetrasPorcentaje"), QStringLiteral("No")) == u"Si"
                     && !(m_importe > 0);
    {
        // Blocks textChanged so that loading the text does not run cambiaImporte; the call below
        // does so once, and "0" skips it.
        const QSignalBlocker b(Text5);
        Text5->setText(ImporteVencimiento);
    }
    if (ImporteVencimiento != u"0")
        cambiaImporte(ImporteVencimiento);
    LblTotal->setText(QStringLiteral("Importe a total del recibo ") + ImporteAuxiliar);
    Text1->setText(ObservacionVencimiento);
    Text5->setFocus();
    Text5->selectAll();
}

// The selection waits for the event loop because a mouse press that gives the focus goes on to
// place the cursor, which would undo an immediate selectAll.
bool FrmModificaPago::eventFilter(QObject *objeto, QEvent *evento)
{
    // The amount is typed over whole each time its box takes the focus.
    if (objeto == Text5 && evento->type() == QEvent::FocusIn)
        QTimer::singleShot(0, Text5, &QLineEdit::selectAll);
    if (evento->type() == QEvent::MouseButtonRelease) {
        if (objeto == Text5)
            TecleaImporte();
        else if (objeto == Text1)
            TecleaObservacion();
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmModificaPago::TecleaImporte()
{
    const ResultadoCambiaCantidad tecleado = FrmCambiaCantidad::pide(
        m_app, this, ModoPorcentaje ? QStringLiteral("Porcentaje") : QStringLiteral("Importe"), Text5->text());
    // A keypad value that is not a number becomes "0", so cambiaImporte does not raise its message
    // for it.
    Text5->setText(fmt::parseNumber(tecleado.Valor) ? tecleado.Valor : QStringLiteral("0"));
}

// No answer or an empty one keeps the present text; to clear the observation, delete it in the box
// itself.
void FrmModificaPago::TecleaObservacion()
{
    const auto texto = FrmNuevoCliente::pide(m_app, this, QStringLiteral("Observaciones"), Text1->text());
    if (texto && !texto->isEmpty())
        Text1->setText(*texto);
}

// An empty box counts as zero without a message, since it is a normal step while retyping. Text
// that is not a number brings the message and leaves m_importe and LblConfirma at the last valid
// amount. Both modes convert alike: "12,5" gives 1250, cents or hundredths of a percent.
void FrmModificaPago::cambiaImporte(const QString &texto)
{
    const QString moneda = m_app.state<ParametrosMoneda>().SimboloMoneda;
    if (texto.trimmed().isEmpty()) {
        m_importe = 0;
        LblConfirma->setText(QStringLiteral("Se procede a Registrar 0,00 ") + moneda);
        return;
    }
    const auto n = fmt::parseNumber(texto);
    if (!n) {
        auto &d = m_app.state<EstadoDialogos>();
        d.TipoMensaje = 1;
        d.TextoMensaje = QStringLiteral("Solo admite valores numericos");
        MuestraMensaje(m_app);
        return;
    }
    m_importe = ACentimos(*n);
    LblConfirma->setText(QStringLiteral("Se procede a Registrar ") + texto + u' ' + moneda);
}

} // namespace tpv
