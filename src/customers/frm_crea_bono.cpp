/*
 * Creates a prepaid voucher tied to a card code and, when that code already holds one, decides
 * what becomes of the old voucher. Text changes drive the screen: a new card code or name looks up
 * stored vouchers and fills the other boxes, and those fills can set off further handlers, so the
 * order of the writes matters. The descriptions shown and the codes to be stored are kept apart,
 * in widgets and in members, and have to change together. Saving runs in a fixed order: check the
 * code for an existing voucher, validate the fields with any units carried over, store, then print
 * the receipt. The field checks and the holder picker are free functions, so they work without
 * this dialog.
 */
#include "customers/frm_crea_bono.h"

#include "backoffice/frm_buscar.h"
#include "catalogue/composicion_menu.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/descripcion_familia.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "customers/frm_clientes2.h"
#include "platform/vb_format.h"
#include "state/estado_cliente_venta.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "ui/caja_tarjeta.h"
#include "ui/campo_fecha.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/pulsaciones.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

namespace tpv {

namespace {

// Built once, on the first call. Positions count from 0, so code that turns a position into a
// calendar month adds 1, and code that selects a month subtracts 1.
const QStringList &meses()
{
    static const QStringList m{QStringLiteral("Enero"),      QStringLiteral("Febrero"), QStringLiteral("Marzo"),
                               QStringLiteral("Abril"),      QStringLiteral("Mayo"),    QStringLiteral("Junio"),
                               QStringLiteral("Julio"),      QStringLiteral("Agosto"),  QStringLiteral("Septiembre"),
                               QStringLiteral("Octubre"),    QStringLiteral("Noviembre"), QStringLiteral("Diciembre")};
    return m;
}

QLabel *etiquetaCreaBono(QWidget *padre, const QString &texto, const QRect &r)
{
    return ui::EtiquetaEn(padre, texto, r, ui::dialogFont(11, true));
}

} // namespace

FrmCreaBono::FrmCreaBono(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaVentana(*this, QStringLiteral("FrmCreaBono"), QStringLiteral("Crear bono"), {900, 640});
    for (int i = 0; i < 8; ++i) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("TxtCodigo%1").arg(i));
        e->setFont(ui::dialogFont(12, true));
        // The filter tells the dialog which box has the focus, and CampoActual then routes the
        // on-screen keys to it.
        e->installEventFilter(this);
        TxtCodigo[size_t(i)] = e;
    }
    TxtCodigo[0]->setMaxLength(50);
    // The card reader writes the card it reads here.
    ui::MarcaCajaTarjeta(TxtCodigo[0], 50);
    TxtCodigo[3]->setMaxLength(255);
    TxtCodigo[3]->setReadOnly(true);
    etiquetaCreaBono(this, QStringLiteral("Código Tarjeta"), {20, 10, 300, 22});
    TxtCodigo[0]->setGeometry(20, 34, 300, 36);
    etiquetaCreaBono(this, QStringLiteral("Nombre Bono"), {340, 10, 300, 22});
    TxtCodigo[1]->setGeometry(340, 34, 300, 36);
    LblMaximo = etiquetaCreaBono(this, QStringLiteral("Maximo inicial"), {660, 10, 110, 22});
    TxtCodigo[2]->setGeometry(660, 34, 110, 36);
    TxtCodigo[2]->setText(QStringLiteral("0"));
    LblRestante = etiquetaCreaBono(this, QStringLiteral("Restante"), {780, 10, 100, 22});
    TxtCodigo[7]->setGeometry(780, 34, 100, 36);
    TxtCodigo[7]->setReadOnly(true);
    LblRestante->hide();
    TxtCodigo[7]->hide();

    etiquetaCreaBono(this, QStringLiteral("Busca el Articulo del bono"), {20, 80, 400, 22});
    TxtArticuloBono = new QLineEdit(this);
    TxtArticuloBono->setObjectName(QStringLiteral("TxtArticuloBono"));
    TxtArticuloBono->setReadOnly(true);
    TxtArticuloBono->setGeometry(20, 104, 400, 36);
    Command2 = ui::TeclaEn(this, QStringLiteral("Command2"), QStringLiteral("Buscar"), {430, 96, 100, 50});
    Label6 = etiquetaCreaBono(this, QStringLiteral("Pertenece a la Familia :"), {20, 144, 510, 22});
    Label6->setObjectName(QStringLiteral("Label6"));

    etiquetaCreaBono(this, QStringLiteral("Busca Cliente pertenece Bono (opcional)"), {20, 170, 400, 22});
    Text4 = new QLineEdit(this);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setReadOnly(true);
    Text4->setGeometry(20, 194, 400, 36);
    Command3 = ui::TeclaEn(this, QStringLiteral("Command3"), QStringLiteral("Buscar"), {430, 186, 100, 50});

    Check2 = new QCheckBox(QStringLiteral("Tiene Caducidad"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setGeometry(550, 90, 200, 30);
    DTPicker1 = new QDateEdit(this);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTPicker1->setGeometry(550, 124, 200, 36);
    DTPicker1->hide();
    Check3 = new QCheckBox(QStringLiteral("Bono aplicable a familia"), this);
    Check3->setObjectName(QStringLiteral("Check3"));
    Check3->setGeometry(550, 170, 300, 30);
    etiquetaCreaBono(this, QStringLiteral("Observaciones"), {550, 200, 300, 22});
    TxtCodigo[3]->setGeometry(550, 224, 330, 36);

    // The date group stays hidden; its boxes still take the keys.
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems(meses());
    Combo1->hide();
    for (int i : {4, 5, 6})
        TxtCodigo[size_t(i)]->hide();

    // On-screen keyboard.
    const QString filas[] = {QStringLiteral("QWERTYUIOP"), QStringLiteral("ASDFGHJKLÑ"), QStringLiteral("ZXCVBNM")};
    // n runs on across the three rows, so the object names form one sequence. Each row starts 20
    // px further right than the one above: "A" is f = 1, c = 0, which gives n = 10 and the
    // position x = 40, y = 342.
    int n = 0;
    for (int f = 0; f < 3; ++f)
        for (int c = 0; c < filas[f].size(); ++c, ++n) {
            const QString letra = filas[f].mid(c, 1);
            auto *b = ui::TeclaEn(this, QStringLiteral("FbTeclado%1").arg(n), letra, {20 + c * 62 + f * 20, 280 + f * 62, 58, 58});
            // The letter is captured by value because the loop variable is gone by the time the
            // key is pressed.
            connect(b, &QAbstractButton::clicked, this, [this, letra] { Tecla(letra); });
        }
    for (int d = 0; d < 10; ++d) {
        const QString digito = QString::number(d);
        // Lays the digits out as 1-2-3 from the top, with 0 below the 7. Digit 5 gets pos 4,
        // column 1, row 1, so x = 722, y = 342; digit 0 gets pos 9, column 0, row 3, so x = 660, y
        // = 466.
        const int pos = d == 0 ? 9 : d - 1;
        auto *b = ui::TeclaEn(this, QStringLiteral("FpNumeros%1").arg(d), digito, {660 + (pos % 3) * 62, 280 + (pos / 3) * 62, 58, 58});
        connect(b, &QAbstractButton::clicked, this, [this, digito] { Tecla(digito); });
    }
    auto *borra = ui::TeclaEn(this, QStringLiteral("fpBtn3"), QStringLiteral("<--"), {722, 466, 120, 58});
    connect(borra, &QAbstractButton::clicked, this, [this] { Tecla(QStringLiteral("<--")); });
    auto *enter = ui::TeclaEn(this, QStringLiteral("FpEnter"), QStringLiteral("Enter"), {500, 466, 140, 58});
    connect(enter, &QAbstractButton::clicked, this, [this] { Tecla(QStringLiteral("Enter")); });
    ui::TeclaEn(this, QStringLiteral("FpComa"), QStringLiteral(","), {262, 466, 58, 58});
    ui::TeclaEn(this, QStringLiteral("fpPunto"), QStringLiteral("."), {324, 466, 58, 58});
    ui::TeclaEn(this, QStringLiteral("FpEspacio"), QString(), {40, 466, 218, 58});

    Command1 = ui::TeclaEn(this, QStringLiteral("Command1"), QStringLiteral("Grabar"), {500, 560, 180, 70});
    cmdSalir = ui::TeclaEn(this, QStringLiteral("cmdSalir"), QStringLiteral("Salir"), {700, 560, 180, 70});
    Command1->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(6));
    cmdSalir->setPicture(ui::FrmDibujosMesas::ImageList128(1));
    Command2->setPicture(ui::FrmDibujosMesas::ImageList128(6));
    Command3->setPicture(ui::FrmDibujosMesas::ImageList128(6));

    Timer2 = new QTimer(this);
    // Every change of the card code starts this timer again, so a card reader or a quick typist
    // causes one lookup after the last character and not one per character.
    Timer2->setSingleShot(true);
    Timer2->setInterval(250);
    connect(Timer2, &QTimer::timeout, this, &FrmCreaBono::CargaBonoTarjeta);
    connect(TxtCodigo[0], &QLineEdit::textChanged, this, [this] { Timer2->start(); });
    // Unlike the card code, the name is looked up at once on each change, including changes made
    // by setText from this class.
    connect(TxtCodigo[1], &QLineEdit::textChanged, this, &FrmCreaBono::CargaBonoNombre);
    connect(TxtCodigo[6], &QLineEdit::textChanged, this, &FrmCreaBono::diasCaducidad);
    connect(Check3, &QCheckBox::toggled, this, &FrmCreaBono::familiaTocada);
    // Ticking the box puts today in the picker, so code that loads a stored expiry date must tick
    // first and set the date afterwards. m_caduca follows the tick and is the value Grabar stores.
    connect(Check2, &QCheckBox::toggled, this, [this](bool marcada) {
        DTPicker1->setVisible(marcada);
        if (marcada)
            DTPicker1->setDate(m_app.clock().today());
        m_caduca = marcada;
    });
    ui::ConectaPulsaciones(this, {{Command2, &FrmCreaBono::BuscaArticulo}, {Command3, &FrmCreaBono::BuscaCliente},
                                  {Command1, &FrmCreaBono::Grabar}, {cmdSalir, &QDialog::reject}});
}

// Resets the entry state each time the dialog is shown, and not just once in the constructor. The
// family flag is cleared before the name is written, because writing the name runs
// CargaBonoNombre, which may set that flag again.
void FrmCreaBono::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QDate hoy = m_app.clock().today();
    TxtCodigo[5]->setText(QString::number(hoy.year()));
    // Padded to two digits: day 7 is written as "07".
    TxtCodigo[4]->setText(QStringLiteral("%1").arg(hoy.day(), 2, 10, QLatin1Char('0')));
    Combo1->setCurrentIndex(hoy.month() - 1);
    CampoActual = 0;
    m_caduca = false;
    m_familia = false;
    Text4->setText(QStringLiteral("Sin Cliente"));
    // "0" together with "Sin Cliente" stands for a voucher without a holder; Grabar falls back to
    // the same pair when either one is empty.
    m_codCliente = QStringLiteral("0");
    TxtCodigo[0]->clear();
    TxtCodigo[1]->setText(NombreBono);
    TxtCodigo[0]->setFocus();
}

bool FrmCreaBono::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn)
        for (int i = 0; i < 8; ++i)
            if (objeto == TxtCodigo[size_t(i)]) {
                CampoActual = i;
                // Selecting is put off until the event loop runs again, because the mouse press
                // that gave the focus would otherwise place the cursor and drop the selection.
                QTimer::singleShot(0, TxtCodigo[size_t(i)], &QLineEdit::selectAll);
            }
    // The event is passed on, not swallowed, so the box still handles its own focus change.
    return QDialog::eventFilter(objeto, evento);
}

// The notice takes no text argument: it has to be in the shared dialog state before the call.
void FrmCreaBono::aviso(const QString &texto)
{
    m_app.state<EstadoDialogos>().TextoMensaje = texto;
    frmmensajetiemposhow(m_app);
}

// Points the on-screen keys at a box even when it is hidden; the keyboard focus moves just for a
// visible one.
void FrmCreaBono::foco(int campo)
{
    CampoActual = campo;
    QLineEdit *e = TxtCodigo[size_t(campo)];
    if (e->isVisible())
        e->setFocus();
}

QString FrmCreaBono::ahoraTexto() const
{
    // In this format "nn" is the minutes and "mm" the month, as in Visual Basic.
    return fmt::formatDateTime(m_app.clock().now(), QStringLiteral("dd/mm/yyyy hh:nn:ss"));
}

// A voucher is spent on its expiry day itself, not the day after, or once its used units reach the
// maximum, such as 10 of 10. One marked as expiring but without a valid date is judged by its
// units alone.
bool FrmCreaBono::caducadoAlCrear(const Bono &b) const
{
    return (b.Caduca && b.FechaCaduca.isValid() && b.FechaCaduca <= m_app.clock().today()) || b.Numero >= b.MaxBono;
}

// Shows the first voucher found under the card code, or puts the screen back into creation mode
// when there is none. A failed read is logged and leaves the boxes as they were.
void FrmCreaBono::CargaBonoTarjeta()
{
    // Needed for direct calls: a lookup still pending would otherwise run a second time.
    Timer2->stop();
    QList<Bono> bonos;
    try {
        bonos = ExisteBono(m_app, TxtCodigo[0]->text());
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("CargaBonoTarjeta ") + TextoErrorRegistro(e));
        return;
    }
    if (bonos.isEmpty()) {
        LblMaximo->setText(QStringLiteral("Maximo"));
        LblRestante->hide();
        TxtCodigo[7]->hide();
        TxtArticuloBono->clear();
        Text4->clear();
        TxtCodigo[3]->clear();
        // Undoes the hiding done below for an earlier code that did have a voucher.
        Command2->show();
        Command3->show();
        Check3->show();
        return;
    }
    const Bono &b = bonos.first();
    TxtCodigo[7]->setText(TextoNumero(b.Restante()));
    TxtCodigo[7]->show();
    LblRestante->show();
    LblMaximo->setText(QStringLiteral("Añadir"));
    if (TxtCodigo[1]->text() != b.Nombre)
        TxtCodigo[1]->setText(b.Nombre);
    if (b.BonoFamilia) {
        // The tick can run familiaTocada, which swaps the article and family codes. The
        // assignments to the article box and m_codArticulo below settle the final values.
        Check3->setChecked(true);
        m_familia = true;
    }
    TxtArticuloBono->setText(b.ArticuloBono);
    m_codArticulo = b.CodArticuloBono;
    Text4->setText(b.NombreCliente);
    m_codCliente = b.CodigoCliente;
    if (b.Caduca) {
        Check2->setChecked(true);
        m_caduca = true;
        // Comes after the tick, whose handler sets the picker to today; in the reverse order the
        // stored date would be lost.
        DTPicker1->setDate(b.FechaCaduca);
    }
    TxtCodigo[3]->setText(b.Observaciones);
    // Article, holder and family mode belong to the stored voucher, so the controls that change
    // them are withdrawn while its code is in the box.
    Command2->hide();
    Command3->hide();
    Check3->hide();
}

// Runs on each edit of the name, so a half-typed name normally finds nothing and empties the
// proposal until the text matches a stored one.
void FrmCreaBono::CargaBonoNombre(const QString &nombre)
{
    try {
        const std::optional<Bono> b = UltimoBonoNombre(m_app, nombre);
        if (!b) {
            // The lock has to go before the untick below, or familiaTocada would put the tick
            // back. The article box is emptied first too, so that handler stops before it swaps
            // any codes.
            m_bloqueoFamilia = false;
            TxtCodigo[2]->clear();
            TxtArticuloBono->clear();
            Check3->setChecked(false);
            return;
        }
        TxtCodigo[2]->setText(TextoNumero(b->MaxBono));
        TxtArticuloBono->setText(b->ArticuloBono);
        m_codArticulo = b->CodArticuloBono;
        if (b->BonoFamilia) {
            m_bloqueoFamilia = true;
            {
                // With the lock already on and m_familia not yet set, familiaTocada would take
                // this tick straight off again. Blocking its signal also means that Label6 has to
                // be hidden by hand.
                const QSignalBlocker bloqueo(Check3);
                Check3->setChecked(true);
            }
            Label6->hide();
            m_familia = true;
        }
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("CargaBonoNombre ") + TextoErrorRegistro(e));
        Aviso(m_app, QStringLiteral("Error en calculo fechas"));
    }
}

// Switches the voucher between one article and its whole family. m_codArticulo holds the code that
// will be stored and m_codLabel6 its counterpart, so a switch is a swap: article "12" of family
// "3" becomes "3" with "12" kept aside, and unticking brings "12" back.
void FrmCreaBono::familiaTocada(bool marcada)
{
    if (m_bloqueoFamilia) {
        // The name's latest voucher fixed the family mode.
        const QSignalBlocker bloqueo(Check3);
        Check3->setChecked(m_familia);
        return;
    }
    Label6->setVisible(!marcada);
    // Without an article there is nothing to swap; BuscaArticulo reads the tick itself when one is
    // chosen later.
    if (TxtArticuloBono->text().isEmpty())
        return;
    const QString otro = m_codLabel6;
    m_codLabel6 = m_codArticulo;
    m_codArticulo = otro;
    try {
        if (marcada) {
            TxtArticuloBono->setText(DameDescripcionFamilia(m_app, m_codArticulo));
            m_familia = true;
        } else {
            TxtArticuloBono->setText(DescripcionArticulo(m_app, m_codArticulo));
            Label6->setText(QStringLiteral("Pertenece a la familia ") + DameDescripcionFamilia(m_app, m_codLabel6));
            m_familia = false;
        }
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("Check3 ") + TextoErrorRegistro(e));
    }
}

// Turns a number of days from today into the day, month and year of the hidden date group. A
// fraction is cut off, so 2.9 counts as 2 days.
void FrmCreaBono::diasCaducidad(const QString &texto)
{
    const auto dias = fmt::parseNumber(texto);
    if (!dias) {
        // clear() calls this handler again with an empty text; the test ends that second call
        // without another clear.
        if (!texto.isEmpty())
            TxtCodigo[6]->clear();
        return;
    }
    const QDate d = m_app.clock().today().addDays(qint64(*dias));
    if (!d.isValid()) {
        Aviso(m_app, QStringLiteral("Error en calculo fechas"));
        return;
    }
    TxtCodigo[4]->setText(QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')));
    TxtCodigo[5]->setText(QString::number(d.year()));
    Combo1->setCurrentIndex(d.month() - 1);
}

// Picks the article through the search dialog; leaving it without a choice changes nothing. The
// reads come before the codes are changed, so a failed read keeps the previous article and its
// code together.
void FrmCreaBono::BuscaArticulo()
{
    const QString codigo =
        MuestraBuscar(m_app, this, [](FrmBuscar &b) { b.EstamosBuscarArticulos = true; }).value_or(QString());
    if (codigo.isEmpty())
        return;
    try {
        const QString familia = FamiliaArticulo(m_app, codigo);
        const QString descFamilia = DameDescripcionFamilia(m_app, familia);
        if (Check3->isChecked()) {
            TxtArticuloBono->setText(descFamilia);
            m_codArticulo = familia;
            Label6->setText(QStringLiteral("Pertenece a la familia ") + descFamilia);
            // The article is kept aside even though the family is what gets stored, so that
            // unticking the family box can return to it.
            m_codLabel6 = codigo;
            m_familia = true;
        } else {
            TxtArticuloBono->setText(DescripcionArticulo(m_app, codigo));
            m_codArticulo = codigo;
            Label6->setText(QStringLiteral("Pertenece a la familia ") + descFamilia);
            m_codLabel6 = familia;
            m_familia = false;
        }
    } catch (const std::exception &e) {
        Aviso(m_app, QStringLiteral("No se puede leer el articulo: ") + TextoError(e));
    }
}

std::optional<TitularBono> EligeTitularBono(App &app, QWidget *parent)
{
    // The picker sets the sale's customer; the voucher's holder is not the
    // sale's customer, so the sale keeps its own.
    auto &venta = app.state<EstadoVenta>();
    // Both snapshots are copies, since the picker writes into the same state objects. They have to
    // be taken before it opens.
    const DatosVenta ventaAntes = venta.Datos();
    const EstadoClienteVenta clienteAntes = app.state<EstadoClienteVenta>();
    std::optional<TitularBono> titular;
    // The chosen code and name are read here because the restore below replaces them with the
    // sale's own customer.
    if (FrmClientes2::pide(app, parent).Elegido)
        titular = TitularBono{venta.ClienteActual, app.state<EstadoClienteVenta>().NombreClienteVenta};
    // Runs whether a customer was chosen or not, as this function cannot tell what the picker
    // changed before it was left.
    venta.PonCliente(ventaAntes.ClienteActual, ventaAntes.CodInternoCliente, ventaAntes.DescuentoActual);
    app.state<EstadoClienteVenta>() = clienteAntes;
    return titular;
}

void FrmCreaBono::BuscaCliente()
{
    if (const auto titular = EligeTitularBono(m_app, this)) {
        m_codCliente = titular->Codigo;
        Text4->setText(titular->Nombre);
    }
}

// Keys go to the box in CampoActual and are added at the end of its text, even when that text is
// selected. The change goes through setText, so it starts the same lookups as typing.
void FrmCreaBono::Tecla(const QString &tecla)
{
    if (tecla == u"Enter") {
        // Enter steps to the next box and skips the read-only observations: from the maximum (2),
        // c becomes 3 and then 4. With the expiry ticked it goes on through 5 and 6 and back to 0;
        // without it, Enter on 4 gives 5, which is over 3, and returns to 0.
        int c = CampoActual + 1;
        if (Check2->isChecked() ? c > 6 : c > 3)
            c = 0;
        if (c == 3)
            c = 4;
        foco(c);
        return;
    }
    QLineEdit *e = TxtCodigo[size_t(CampoActual)];
    if (e->isReadOnly())
        return;
    if (tecla == u"<--")
        e->setText(e->text().chopped(e->text().isEmpty() ? 0 : 1));
    else
        e->setText(e->text() + tecla);
}

// Decides and asks, but stores nothing: the retirement is returned for Grabar to carry out along
// with the new voucher. An empty result means that the code is free. Of several vouchers under the
// code the first is judged, and their number travels with the retirement.
FrmCreaBono::Comprobacion FrmCreaBono::CompruebaBonoExistente(const QString &codigo)
{
    Comprobacion r;
    const QList<Bono> bonos = ExisteBono(m_app, codigo);
    if (bonos.isEmpty())
        return r;
    const Bono &b = bonos.first();
    const QString cr = QStringLiteral("\r");
    // Tested before the articles are compared, so a spent voucher is retired without a question
    // and carries nothing over.
    if (caducadoAlCrear(b)) {
        r.retirada = RetiradaBono{b, u'*', QStringLiteral("Caducado"), int(bonos.size())};
        return r;
    }
    if (b.CodArticuloBono == m_codArticulo) {
        if (!Pregunta(m_app, QStringLiteral("Este bono ya existe y esta activo") + cr + QStringLiteral("¿Desea crear el bono nuevo?"))) {
            r.tomado = true;
            return r;
        }
        // Same article or family code: the unused units pass to the new voucher. With 3 left and
        // 10 typed, the new maximum is 13.
        r.anadir = b.Restante();
        r.retirada = RetiradaBono{b, u'+',
                                  (Check3->isChecked() ? QStringLiteral("Se reutiliza el ") : QStringLiteral("Reutilizamos bono el "))
                                      + ahoraTexto(),
                                  int(bonos.size())};
        return r;
    }
    const QString motivo = b.BonoFamilia
                               ? QStringLiteral("No se puede reutilizar el bono existente porque usa bono por familia distintos")
                           : Check3->isChecked()
                               ? QStringLiteral("No se puede reutilizar el bono existente porque usa Bono por articulo distintos")
                               : QStringLiteral("No se puede reutilizar el bono existente porque usa bono por articulo distintos");
    if (!Pregunta(m_app, motivo + cr + QStringLiteral(" datos bono anterior ") + cr + QStringLiteral(" valido :") + b.ArticuloBono + cr
                  + QStringLiteral("Disponibles ") + TextoNumero(b.Restante()) + cr
                  + QStringLiteral("¿Desea anular el bono existente?"))) {
        r.tomado = true;
        return r;
    }
    // Annulled with the operator's consent. anadir stays 0, so the units left on the old voucher,
    // shown in the question, are lost.
    r.retirada = RetiradaBono{b, u'*', QStringLiteral("Se borra bono el ") + ahoraTexto(), int(bonos.size())};
    return r;
}

// Stops at the first failure, so the operator gets one notice at a time. Moving to the failing box
// is left to the caller, which knows its own screen.
CampoBono CompruebaCamposBono(App &app, const CamposBono &c)
{
    const auto aviso = [&app](const QString &texto) {
        app.state<EstadoDialogos>().TextoMensaje = texto;
        frmmensajetiemposhow(app);
    };
    if (c.Codigo->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("El campo codigo tarjeta no puede estar en blanco"));
        return CampoBono::Codigo;
    }
    if (c.Nombre->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("El campo nombre bono no puede estar en blanco"));
        return CampoBono::Nombre;
    }
    if (c.Articulo->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("El campo Articulo bono no puede estar en blanco"));
        return CampoBono::Articulo;
    }
    const auto maximo = fmt::parseNumber(c.Maximo->text());
    // The sum is tested, not the typed number: "0" passes with 3 units carried over and fails with
    // none. An empty or non-numeric box fails even when there are units to carry.
    if (!maximo || !(*maximo + c.Anadido > 0)) {
        aviso(maximo ? QStringLiteral("El campo numerico tiene que ser mayor que 0")
                     : QStringLiteral("El campo maximo tiene que ser un valor numerico"));
        c.Maximo->clear();
        return CampoBono::Maximo;
    }
    if (!c.Caduca->isChecked())
        return CampoBono::Ninguno;
    // toInt() gives 0 for a bad text, so the flags tell a bad entry from a real number. QDate then
    // rejects impossible days: day 31 with month index 1 is 31 February. An index of -1 gives
    // month 0, which is refused as well.
    bool dia = false, ano = false;
    const int d = c.Dia->text().toInt(&dia);
    const int a = c.Ano->text().toInt(&ano);
    if (!dia || !ano || !QDate(a, c.Mes->currentIndex() + 1, d).isValid()) {
        aviso(QStringLiteral("El campo Fecha caduca tiene que ser una de fecha valida   "));
        c.Dia->clear();
        return CampoBono::Fecha;
    }
    return CampoBono::Ninguno;
}

// Returns true when saving may go on. Otherwise it takes the operator to the failing field, and
// Grabar has to be pressed again.
bool FrmCreaBono::ValidaDatosBono(double anadido)
{
    switch (CompruebaCamposBono(m_app, {TxtCodigo[0], TxtCodigo[1], TxtArticuloBono, TxtCodigo[2], Check2, TxtCodigo[4], Combo1,
                                        TxtCodigo[5], anadido})) {
    case CampoBono::Ninguno:
        return true;
    case CampoBono::Codigo:
        foco(0);
        break;
    case CampoBono::Nombre:
        foco(1);
        break;
    case CampoBono::Articulo:
        // The article box is read-only, so the search is opened in place of giving it the focus. A
        // choice made there does not resume the save.
        BuscaArticulo();
        break;
    case CampoBono::Maximo:
        foco(2);
        break;
    case CampoBono::Fecha:
        // The day box is hidden on this screen, so the on-screen keys are pointed at it without
        // asking for the focus.
        CampoActual = 4;
        break;
    }
    return false;
}

void FrmCreaBono::Grabar()
{
    // A blank code is built from the clock: day, month, two-digit year, hours, minutes ("nn") and
    // seconds. It is written to the box so that the field check below finds it filled.
    if (TxtCodigo[0]->text().trimmed().isEmpty())
        TxtCodigo[0]->setText(fmt::formatDateTime(m_app.clock().now(), QStringLiteral("ddmmyyhhnnss")));
    const QString codigo = TxtCodigo[0]->text().trimmed();
    const QString maximoTexto = TxtCodigo[2]->text();
    Comprobacion c;
    try {
        c = CompruebaBonoExistente(codigo);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("CompruebaBonoExistente ") + TextoErrorRegistro(e));
        // A failed lookup counts as a taken code: without knowing what is stored under it, nothing
        // may be saved over it.
        c.tomado = true;
    }
    if (c.tomado) {
        aviso(QStringLiteral("El codigo de tarjeta ya existe"));
        TxtCodigo[0]->clear();
        foco(0);
        return;
    }
    // The units carried over count towards the maximum: "0" to add still
    // re-issues the card with what it had left.
    if (!ValidaDatosBono(c.anadir))
        return;
    Bono b;
    b.ArticuloBono = TxtArticuloBono->text();
    b.Caduca = m_caduca;
    // The fixed date just fills the field when there is no expiry; caducadoAlCrear tests Caduca
    // first and does not look at the date then.
    b.FechaCaduca = m_caduca ? ui::FechaEscrita(*DTPicker1) : QDate(1990, 1, 1);
    b.CodArticuloBono = m_codArticulo;
    b.CodigoCliente = m_codCliente.isEmpty() ? QStringLiteral("0") : m_codCliente;
    b.CodigoTarjeta = codigo;
    b.FechaExpedicion = m_app.clock().today();
    // The field check has already parsed this number. With 3 units carried over, "10" gives 13 and
    // "0" gives 3.
    b.MaxBono = fmt::parseNumber(maximoTexto).value_or(0) + c.anadir;
    b.Nombre = TxtCodigo[1]->text();
    b.NombreCliente = Text4->text().isEmpty() ? QStringLiteral("Sin Cliente") : Text4->text();
    b.BonoFamilia = m_familia;
    try {
        // A false result means that another till got in first. The dialog stays open with its
        // fields filled, and pressing Grabar again reads the stored voucher afresh.
        if (!GrabaBonoRetirando(m_app, b, c.retirada)) {
            Aviso(m_app, c.retirada ? QStringLiteral("El bono existente ha cambiado en otra caja; vuelva a grabar")
                                    : QStringLiteral("Otra caja acaba de crear un bono con ese codigo de tarjeta; vuelva a grabar"));
            return;
        }
    } catch (const std::exception &e) {
        // Nothing was stored: a receipt now would print the voucher still
        // under the code, or none, as if the new one existed.
        Aviso(m_app, QStringLiteral("Error al crear el bono") + u'\r' + TextoError(e));
        reject();
        return;
    }
    aviso(QStringLiteral("Datos grabados correctamente"));
    // The receipt gets the maximum as typed, without the units carried over.
    ImprimeReciboBono(m_app, codigo, false, maximoTexto);
    // A successful save also closes with reject(), as leaving does, so the dialog's result does
    // not tell a caller whether a voucher was stored.
    reject();
}

} // namespace tpv
