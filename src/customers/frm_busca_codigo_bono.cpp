/*
 * Looks up a voucher by its code, shows its balance, holder and expiry, and pays ticket lines with
 * it. A change in the code box runs TrataCodigoBono at once and again through Timer1; with aplica
 * false it only fills the labels and decides whether the apply button shows, with aplica true it
 * uses the voucher. Both modes work on the line held in Codigo, CodigoInterno, Producto, Cantidad
 * and Punitario, which porLineas refills for each ticket line when Check1 is ticked. Consulta gets
 * a code from FrmBuscaBono and puts it in the same box, so a picked code follows the path of a
 * typed one.
 */
#include "customers/frm_busca_codigo_bono.h"
#include "customers/bonos.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "customers/busca_bonos.h"
#include "customers/frm_busca_bono.h"
#include "platform/vb_format.h"
#include "core/venta_abierta.h"
#include "ui/caja_tarjeta.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/pulsaciones.h"
#include "ui/touch_button.h"
#include "ui/colocados.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

namespace tpv {

// Check1 starts ticked, so the whole ticket is the default scope. The apply button starts hidden
// and appears only once CompruebaBono accepts a voucher.
FrmBuscaCodigoBono::FrmBuscaCodigoBono(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaVentana(*this, QStringLiteral("FrmBuscaCodigoBono"), QStringLiteral("FrmCodigoBono"), {640, 500});
    ui::EtiquetaEn(this, QStringLiteral("Label2"), QStringLiteral("Introduzca codigo bono"), {20, 10, 400, 25}, 12);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    ui::MarcaCajaTarjeta(Text1, 50);
    Text1->setGeometry(20, 40, 420, 45);
    Text1->setFont(ui::dialogFont(14, true));
    Text1->installEventFilter(this);
    Command2 = ui::TeclaEn(this, "Command2", QStringLiteral("Consulta"), {460, 25, 160, 70});
    Check1 = new QCheckBox(QStringLiteral("Aplicar bono a todo el documento"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(20, 100, 500, 30);
    Check1->setChecked(true);
    Label8 = ui::EtiquetaEn(this, QStringLiteral("Label8"), QStringLiteral("Articulo o familia "), {20, 140, 280, 25}, 12);
    Label9 = ui::EtiquetaEn(this, QStringLiteral("Label9"), QString(), {20, 165, 600, 30}, 12);
    ui::EtiquetaEn(this, QStringLiteral("Label4"), QStringLiteral("Saldo"), {20, 200, 280, 25}, 12);
    Label1 = ui::EtiquetaEn(this, QStringLiteral("Label1"), QString(), {20, 225, 280, 30}, 12);
    ui::EtiquetaEn(this, QStringLiteral("Label5"), QStringLiteral("Observaciones"), {320, 200, 280, 25}, 12);
    Label3 = ui::EtiquetaEn(this, QStringLiteral("Label3"), QString(), {320, 225, 300, 30}, 12);
    ui::EtiquetaEn(this, QStringLiteral("Label7"), QStringLiteral("Fecha Caducidad"), {20, 265, 280, 25}, 12);
    Label6 = ui::EtiquetaEn(this, QStringLiteral("Label6"), QString(), {20, 290, 290, 30}, 12);
    ui::EtiquetaEn(this, QStringLiteral("Label10"), QStringLiteral("Cliente"), {320, 265, 280, 25}, 12);
    Label11 = ui::EtiquetaEn(this, QStringLiteral("Label11"), QString(), {320, 290, 300, 30}, 12);
    SonicClickUltra1 = ui::TeclaEn(this, "SonicClickUltra1", QStringLiteral("Aplicar bono"), {150, 390, 200, 90});
    Command1 = ui::TeclaEn(this, "Command1", QStringLiteral("Salir"), {370, 390, 200, 90});
    SonicClickUltra1->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(2));
    Command2->setPicture(ui::FrmDibujosMesas::ImageList128(6));
    Command1->setPicture(ui::FrmDibujosMesas::ImageList128(1));
    SonicClickUltra1->hide();
    Timer1 = new QTimer(this);
    // Single shot, and every start() begins the 250 ms again: characters arriving at 0, 20 and 40
    // ms lead to one deferred check at about 290 ms, not three.
    Timer1->setSingleShot(true);
    Timer1->setInterval(250);
    connect(Timer1, &QTimer::timeout, this, &FrmBuscaCodigoBono::RevisaDiferido);
    // The immediate check covers only the line now in the fields; going through the whole ticket
    // is left to the deferred one.
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString &texto) {
        Timer1->start();
        TrataCodigoBono(texto, false);
    });
    ui::ConectaPulsaciones(this, {{Command2, &FrmBuscaCodigoBono::Consulta},
                                  {SonicClickUltra1, &FrmBuscaCodigoBono::Aplicar}, {Command1, &QDialog::reject}});
}

bool FrmBuscaCodigoBono::eventFilter(QObject *objeto, QEvent *evento)
{
    // The code box takes a new code over the old one whenever it gets the
    // focus: after the click that gave it, too.
    if (objeto == Text1 && evento->type() == QEvent::FocusIn)
        QTimer::singleShot(0, Text1, &QLineEdit::selectAll);
    // The focus event still goes on to the box, which needs it to show its cursor.
    return QDialog::eventFilter(objeto, evento);
}

// Runs at each showing, so a code already in the box is selected and the next one typed replaces
// it.
void FrmBuscaCodigoBono::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Text1->setFocus();
    Text1->selectAll();
}

QString FrmBuscaCodigoBono::textoCaducado(const Bono &b) const
{
    return QStringLiteral("La tarjeta caduco el ") + QLocale().toString(b.FechaCaduca, QLocale::ShortFormat);
}

QString FrmBuscaCodigoBono::textoNoValido(const Bono &b) const
{
    return QStringLiteral("La tarjeta Nº ") + Text1->text()
           + (b.BonoFamilia ? QStringLiteral(" solo tiene validez para la familia ")
                            : QStringLiteral(" solo tiene validez para el articulo "))
           + b.ArticuloBono;
}

// Prefers the name found by the customer's code and falls back on the one kept with the voucher,
// shown blank when it is "Sin Cliente". A failed lookup gives a blank too, not the fallback.
QString FrmBuscaCodigoBono::DameNombreClienteBono(const QString &codInterno, const QString &nombre)
{
    try {
        if (const auto n = NombreClienteCodigo(m_app, codInterno))
            return *n;
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("DameNombreClienteBono ") + TextoErrorRegistro(e));
        return QString();
    }
    return nombre == u"Sin Cliente" ? QString() : nombre;
}

// Consultation mode answers false before any query, which keeps the apply button hidden and stops
// TrataCodigoBono before it uses the voucher. A failed query also counts as not valid, so an error
// never lets a line be paid.
bool FrmBuscaCodigoBono::CompruebaArticuloBono(const QString &articulo, const QString &codigoBono, bool familia)
{
    if (SoloConsulta)
        return false;
    try {
        return BonoValeParaLinea(m_app, articulo, codigoBono, familia);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("CompruebaArticuloBono ") + TextoErrorRegistro(e));
        return false;
    }
}

// Tests expiry, then article or family, then remaining uses, and stops at the first failure, so
// one call gives at most one notice. TrataCodigoBono repeats the same order when applying; a
// change to the rules belongs in both.
bool FrmBuscaCodigoBono::CompruebaBono(const Bono &b)
{
    if (b.Caducado(m_app.clock().today())) {
        Aviso(m_app, textoCaducado(b));
        return false;
    }
    if (!CompruebaArticuloBono(Codigo, b.CodArticuloBono, b.BonoFamilia)) {
        // With the whole ticket in scope, lines the voucher does not cover are to be expected, so
        // they are passed over without a notice.
        if (!Check1->isChecked())
            Aviso(m_app, textoNoValido(b));
        return false;
    }
    if (!b.CabeCantidad(Cantidad)) {
        if (!Check1->isChecked())
            Aviso(m_app, QStringLiteral("La tarjeta Nº ") + Text1->text() + QStringLiteral(" solo tiene ")
                             + TextoNumero(b.Restante()) + QStringLiteral(" bonos sin usar"));
        return false;
    }
    return true;
}

// Reads the voucher afresh on each call, so when several lines are paid in a row each one sees the
// uses already taken: with 3 left and two lines of 2, the first leaves 1 and the second no longer
// fits. With aplica false nothing is taken, and both lines are measured against the full 3.
void FrmBuscaCodigoBono::TrataCodigoBono(const QString &codigo, bool aplica)
{
    QList<Bono> bonos;
    try {
        bonos = ExisteBono(m_app, codigo.left(50));
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("TrataCodigoBono ") + TextoErrorRegistro(e));
    }
    // A failed lookup also ends here, since bonos stays empty: it is logged, but the user gets no
    // notice.
    if (bonos.isEmpty())
        return;
    const Bono &b = bonos.first();
    Label11->setText(DameNombreClienteBono(b.CodigoCliente, b.NombreCliente));
    Label1->setText(TextoNumero(b.Restante()));
    Label3->setText(b.Observaciones == u"Sin Observaciones" ? QString() : b.Observaciones);
    Label6->setText(b.Caduca ? fmt::formatDateTime(QDateTime(b.FechaCaduca, QTime(0, 0)), QStringLiteral("ddd dd mmmm yyyy"))
                             : QStringLiteral("Sin caducidad"));
    Label8->setText(b.BonoFamilia ? QStringLiteral("Aplicable a familia") : QStringLiteral("Aplicable a articulo"));
    Label9->setText(b.ArticuloBono);
    // Check mode ends here: CompruebaBono gives any notice itself, and its answer only shows or
    // hides the apply button.
    if (!aplica) {
        SonicClickUltra1->setVisible(CompruebaBono(b));
    } else if (b.Caducado(m_app.clock().today())) {
        Aviso(m_app, textoCaducado(b));
    } else if (!CompruebaArticuloBono(Codigo, b.CodArticuloBono, b.BonoFamilia)) {
        if (!Check1->isChecked())
            Aviso(m_app, textoNoValido(b));
    } else if (!b.CabeCantidad(Cantidad)) {
        if (!Check1->isChecked())
            Aviso(m_app, QStringLiteral("La tarjeta Nº ") + Text1->text() + QStringLiteral(" solo tiene ")
                             + TextoNumero(b.Restante()) + QStringLiteral(" bonos sin usar"));
    } else {
        // Punitario is text, so it is turned into cents here; the other values go in as the fields
        // hold them.
        LineaPagadaBono l{Mesa, CodigoInterno, Codigo, Producto, Cantidad, ACentimos(Punitario)};
        // The receipt is printed only once the use has been stored. A refused use is just logged,
        // while an exception is logged and told to the user; neither stops porLineas from going on
        // to the next line.
        try {
            // The count is checked by the update itself: a use another till
            // took meanwhile leaves this line unpaid.
            if (UsaBonoEnLinea(m_app, b, Text1->text(), l))
                ImprimeReciboBono(m_app, Text1->text(), false, TextoNumero(Cantidad));
            else
                EscribeLog(m_app, QStringLiteral("Bono sin usos o linea cambiada ") + Text1->text() + u' ' + CodigoInterno);
        } catch (const std::exception &e) {
            EscribeLog(m_app, QStringLiteral("GrabaUsoBono ") + TextoErrorRegistro(e));
            Aviso(m_app, QStringLiteral("Error al usar el bono ") + TextoError(e));
        }
    }
}

// Loads each ticket line into the fields TrataCodigoBono reads, overwriting what they held, and
// then calls paso. Lines already paid with a voucher are skipped, so applying twice does not
// charge them again.
void FrmBuscaCodigoBono::porLineas(const std::function<void()> &paso)
{
    // A copy, so the loop keeps its own list even if paso changes the ticket in the sale state.
    const QList<LineaTicket> lineas = m_app.state<EstadoVenta>().LineasTicket;
    // Begins at 1: entry 0 is never handed to paso, and a list with just that entry does nothing.
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const LineaTicket &l = lineas.at(i);
        Codigo = l.Codigo;
        CodigoInterno = l.Nlinea;
        Producto = l.Descripcion;
        Cantidad = l.Cantidad;
        Punitario = TextoNumero(l.Punitario);
        if (!LineaPagadaConBono(l.Descripcion))
            paso();
    }
}

// Stopping the timer matters when this is called directly: it cancels the run still pending, which
// would repeat the check.
void FrmBuscaCodigoBono::RevisaDiferido()
{
    Timer1->stop();
    if (Check1->isChecked())
        porLineas([this] { TrataCodigoBono(Text1->text(), false); });
    else
        TrataCodigoBono(Text1->text(), false);
}

void FrmBuscaCodigoBono::Aplicar()
{
    // Drops a pending check, which could otherwise fire while a notice is open and rewrite the
    // fields in the middle of the run.
    Timer1->stop();
    if (SoloConsulta) {
        reject();
        return;
    }
    if (Check1->isChecked())
        porLineas([this] { TrataCodigoBono(Text1->text(), true); });
    else
        TrataCodigoBono(Text1->text(), true);
    // Accepted whatever happened to the lines: it tells the caller the run is over, not that a
    // line was paid.
    accept();
}

void FrmBuscaCodigoBono::Consulta()
{
    std::optional<QString> codigo;
    {
        // The inner block destroys the picker before this screen goes on, so its answer is copied
        // out first.
        FrmBuscaBono busca(m_app, this);
        m_app.dialogs().show(busca);
        codigo = busca.Resultado();
    }
    // Leaving the picker without a choice closes this screen as well. An empty code is a set value
    // and does not count as leaving; it goes into the box below.
    if (!codigo) {
        reject();
        return;
    }
    // Setting the text fires textChanged, which runs the checks. If the box already held this code
    // there is no signal, and the labels stay as they are.
    Text1->setText(*codigo);
}

} // namespace tpv
