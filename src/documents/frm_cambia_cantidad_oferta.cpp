/*
 * Works out a promotion amount from three edit boxes and hands it back, with the code of the
 * document it rests on, once the accept key closes the dialog. Keypad presses, typed keys and a
 * picked document all lead to CalculaImporteOferta, which rewrites Label4; AceptaOferta then reads
 * the answer from that label. The event filter on the boxes keeps CampoActivo on the box the
 * keypad serves. Command3_Click goes through the kind chooser, and for a ticket or invoice through
 * pideNumero, to CargaImporteDocumento, the one place that gives m_documento a code.
 */
#include "documents/frm_cambia_cantidad_oferta.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "core/totales_documento.h"
#include "documents/documentos_emitidos.h"
#include "documents/frm_tipo.h"
#include "platform/vb_format.h"
#include "state/ajustes_caja.h"
#include "state/parametros_documentos.h"
#include "state/parametros_moneda.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"
#include "ui/touch_style.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>

namespace tpv {

namespace {

// Positions in Aceptarr, so the values must follow the order in which CreaTecladoNumerico fills
// that array.
enum Funcion { Aceptar = 0, Retroceso = 1, Signo = 2, Cancelar = 3, Separador = 4 };

// Key side, gap and top left corner of the keypad, in pixels. The window size is derived from them
// too: 330 + 4 * 80 + 3 * 8 + 12 = 686 wide and 40 + 320 + 24 + 12 = 396 high.
constexpr int kTeclaOferta = 80;
constexpr int kHuecoOferta = 8;
constexpr int kTecladoOfertaX = 330;
constexpr int kTecladoOfertaY = 40;

// Rows and columns count from 0. Row 1, column 2 starts at x = 330 + 2 * 88 = 506 and y = 40 + 88
// = 128. A key two rows high also covers the gap between them: 2 * 80 + 8 = 168.
QRect celdaOferta(int fila, int columna, int filas = 1)
{
    return QRect(kTecladoOfertaX + columna * (kTeclaOferta + kHuecoOferta), kTecladoOfertaY + fila * (kTeclaOferta + kHuecoOferta),
                 kTeclaOferta, filas * kTeclaOferta + (filas - 1) * kHuecoOferta);
}

std::optional<double> numeroDe(const QString &texto) { return fmt::parseNumber(texto); }

} // namespace

FrmCambiaCantidadOferta::FrmCambiaCantidadOferta(App &app, const QString &ultimoDocumento, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
    , m_ultimoDocumento(ultimoDocumento)
{
    setObjectName(QStringLiteral("FrmCambiaCantidadOferta"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    ui::applyDialogStyle(*this, ui::kKeypadBackground);
    setFixedSize(kTecladoOfertaX + 4 * kTeclaOferta + 3 * kHuecoOferta + 12, kTecladoOfertaY + 4 * kTeclaOferta + 3 * kHuecoOferta + 12);

    Frame1 = new QGroupBox(QStringLiteral("Resultado sorteo o promoción"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(6, 4, width() - 12, height() - 10);
    Frame1->setFont(ui::dialogFont(13, true));
    // The frame is a sibling of the fields, not their parent, so it has to stay at the bottom of
    // the stack or it would cover them.
    Frame1->lower();

    auto rotulo = [this](const char *nombre, const QString &texto, int y) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(QLatin1String(nombre));
        l->setGeometry(16, y, 300, 26);
        l->setFont(ui::dialogFont(12, true));
        return l;
    };
    auto caja = [this](int indice, int y) {
        auto *e = new ui::TouchEdit(this);
        e->setObjectName(ui::indexedName(QStringLiteral("txtCantidad"), indice));
        e->setGeometry(16, y, 300, 48);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setFont(ui::dialogFont(20, true));
        e->installEventFilter(this);
        return e;
    };
    LblTitulo = rotulo("LblTitulo", QStringLiteral("Importe documento"), 40);
    txtCantidad[0] = caja(0, 68);
    Label1 = rotulo("Label1", QStringLiteral("Seleccione %"), 122);
    txtCantidad[1] = caja(1, 150);
    Label3 = rotulo("Label3", QStringLiteral("Seleccione importe"), 204);
    txtCantidad[2] = caja(2, 232);
    Label2 = rotulo("Label2", QStringLiteral("Importe oferta "), 292);
    Label2->setGeometry(16, 292, 150, 30);
    Label4 = new QLabel(QStringLiteral("0,00"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(166, 292, 150, 30);
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label4->setFont(ui::dialogFont(16, true));

    Command3 = new ui::TouchButton(QStringLiteral("Documento"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setGeometry(16, 330, 300, 66);
    Command3->setFont(ui::dialogFont(12, true));

    CreaTecladoNumerico(*this, Numeros, Aceptarr, celdaOferta);
    // The keys leave the focus in the box they write into.
    for (ui::TouchButton *b : Numeros)
        b->setFocusPolicy(Qt::NoFocus);
    for (ui::TouchButton *b : Aceptarr)
        b->setFocusPolicy(Qt::NoFocus);

    ui::CargaImagenesTeclado(*this);
    // Set after the general keypad pictures, so that these are the ones that remain on the three
    // keys.
    Aceptarr[Cancelar]->setPicture(ui::FrmDibujosMesas::numeros(13));
    Aceptarr[Signo]->setPicture(ui::FrmDibujosMesas::numeros(12));
    Aceptarr[Separador]->setPicture(ui::FrmDibujosMesas::numeros(11));
    Command3->setPicture(ui::FrmDibujosMesas::ImageList128(6));
    // With the sign key hidden, and the minus key swallowed by the event filter, neither keypad
    // nor keyboard can enter a negative number.
    Aceptarr[Signo]->hide();

    for (int digito = 0; digito <= 9; ++digito)
        connect(Numeros[size_t(digito)], &ui::TouchButton::clicked, this, [this, digito] { escribe(QString::number(digito)); });
    connect(Aceptarr[Aceptar], &ui::TouchButton::clicked, this, &FrmCambiaCantidadOferta::AceptaOferta);
    connect(Aceptarr[Cancelar], &ui::TouchButton::clicked, this, &FrmCambiaCantidadOferta::CancelaOferta);
    connect(Aceptarr[Retroceso], &ui::TouchButton::clicked, this, [this] {
        ui::TouchEdit *e = txtCantidad[size_t(CampoActivo)];
        // chopped(1) needs at least one character, so an empty box is left alone. The key removes
        // the last character wherever the cursor stands.
        if (e->text().isEmpty())
            return;
        e->setText(e->text().chopped(1));
        CalculaImporteOferta();
    });
    // The separator is looked up at the moment of the press, not when the dialog is built.
    connect(Aceptarr[Separador], &ui::TouchButton::clicked, this, [this] {
        escribe(m_app.state<ParametrosMoneda>().ComaDecimal ? QStringLiteral(",") : QStringLiteral("."));
    });
    connect(Command3, &ui::TouchButton::clicked, this, &FrmCambiaCantidadOferta::Command3_Click);
    // textEdited reports typing by the user but not setText or clear. CalculaImporteOferta can
    // therefore empty a box without calling itself again, and code that sets a text must ask for
    // the calculation itself.
    for (ui::TouchEdit *e : txtCantidad)
        connect(e, &QLineEdit::textEdited, this, [this] { CalculaImporteOferta(); });

    // The window opens empty.
    auto &d = app.state<EstadoDialogos>();
    d.TextoMensaje.clear();
    PonPunteroNormal();
}

// Writes at the end of the active box, not at the cursor. If any part of the text is selected, the
// new character replaces the whole content; this is how the first digit after a refused accept
// starts a new document amount.
void FrmCambiaCantidadOferta::escribe(const QString &texto)
{
    ui::TouchEdit *e = txtCantidad[size_t(CampoActivo)];
    if (e->hasSelectedText()) {
        e->setText(texto);
        e->deselect();
    } else {
        e->setText(e->text() + texto);
    }
    CalculaImporteOferta();
}

// A percentage that parses decides, even 0, and the amount box is then not looked at. On a
// document of 80,00, 15 % gives 12,00, and an amount of 5 entered beside it changes nothing. A
// percentage above 100, or an amount above the document's, is cleared with a warning and leaves
// the offer at 0.
void FrmCambiaCantidadOferta::CalculaImporteOferta()
{
    // The former result goes first, so that it does not stand beside a warning.
    Label4->setText(QStringLiteral("0,00"));
    Centimos importe = 0;
    const auto documento = numeroDe(txtCantidad[0]->text());
    if (const auto porcentaje = numeroDe(txtCantidad[1]->text())) {
        if (*porcentaje > 100) {
            AvisoTemporal(m_app, QStringLiteral("No puede ser mayor del 100%"));
            txtCantidad[1]->clear();
        } else {
            // Without a readable document amount the percentage applies to 0, and the offer is 0.
            importe = ACentimos(documento.value_or(0) * *porcentaje / 100.0);
        }
    } else if (const auto cantidad = numeroDe(txtCantidad[2]->text())) {
        // Both sides are compared in whole cents, so tiny differences between doubles cannot
        // refuse an amount equal to the document's. With no document amount there is no upper
        // limit here.
        if (documento && ACentimos(*cantidad) > ACentimos(*documento)) {
            AvisoTemporal(m_app, QStringLiteral("No puede ser mayor del valor del documento"));
            txtCantidad[2]->clear();
        } else {
            importe = ACentimos(*cantidad);
        }
    }
    Label4->setText(FormateaCentimos(importe));
}

// Keeps the dialog open, with the first box selected, until the document amount is a number. That
// amount may also be typed by hand, in which case the answer carries an empty document code.
void FrmCambiaCantidadOferta::AceptaOferta()
{
    if (!numeroDe(txtCantidad[0]->text())) {
        txtCantidad[0]->selectAll();
        return;
    }
    CalculaImporteOferta();
    // The amount is read back from the label's text, so what is returned is what the user saw. The
    // label's format must stay one that ACentimos can read.
    m_resultado = ResultadoOferta{ACentimos(Label4->text()), m_documento};
    // The base class is named on purpose: accept() is overridden to call this method, and a plain
    // call would recurse without end.
    QDialog::accept();
}

void FrmCambiaCantidadOferta::CancelaOferta()
{
    m_resultado.reset();
    QDialog::reject();
}

void FrmCambiaCantidadOferta::Command3_Click()
{
    m_app.state<EstadoDialogos>().TextoMensaje = QStringLiteral("¿Qué Tipo de documento ?");
    // Cleared before the chooser opens, so cancelling it leaves no code, while the amount already
    // in the first box stays.
    m_documento.clear();
    QString eleccion;
    {
        FrmTipo tipo(m_app, false, m_ultimoDocumento, this);
        // Only the kind is asked: the keys of a copy (printer, prices,
        // receipt, e-mail) have nothing to do here.
        for (QWidget *tecla : {static_cast<QWidget *>(tipo.CmdPuerto), static_cast<QWidget *>(tipo.cmdImpresora),
                               static_cast<QWidget *>(tipo.Check2), static_cast<QWidget *>(tipo.SonicClickUltra1),
                               static_cast<QWidget *>(tipo.SonicClickUltra2), static_cast<QWidget *>(tipo.BtnEmail)})
            tecla->hide();
        m_app.dialogs().show(tipo);
        if (!tipo.Resultado())
            return;
        // Copied out because the chooser, and the result it holds, is destroyed at the end of this
        // block, before another dialog opens.
        eleccion = *tipo.Resultado();
    }
    // The last document splits into kind, series and number, and the conversion drops the leading
    // zeros: "TA0000000000123" becomes "T", "A" and "123". Its place is given directly, without a
    // search.
    if (eleccion == u"U" && !m_ultimoDocumento.isEmpty()) {
        CargaImporteDocumento(QStringLiteral("SINZETA"), m_ultimoDocumento.left(1), m_ultimoDocumento.mid(1, 1),
                              QString::number(m_ultimoDocumento.mid(2).toLongLong()));
    } else if (eleccion == u"T") {
        pideNumero(QStringLiteral("T"), QStringLiteral("Ticket"), QStringLiteral("No existe el Ticket, en el resumen de Ventas"));
    } else if (eleccion == u"F") {
        pideNumero(QStringLiteral("F"), QStringLiteral("Factura"), QStringLiteral("No existe la Factura, en el resumen de Ventas"));
    } else if (eleccion == u"A") {
        Aviso(m_app, QStringLiteral("No se pueden usar ") + m_app.state<ParametrosDocumentos>().TextoDocA
                         + QStringLiteral(" para esta oferta promociòn"));
    }
}

void FrmCambiaCantidadOferta::pideNumero(const QString &tipo, const QString &nombre, const QString &noExiste)
{
    const QString serie = m_app.state<AjustesCaja>().SerieTerminal;
    // If the last number cannot be read, the dialog still opens and proposes 0.
    const auto ultimo = IntentaPaso(m_app, QStringLiteral("UltimoDocumento "), [&] { return UltimoNumeroDocumento(m_app, tipo, serie); });
    const auto r = FrmCambiaCantidad2::pide(m_app, this, QStringLiteral("¿Qué nº de ") + nombre + QStringLiteral(" desea Repetir?"),
                                            QString::number(ultimo.valorO(0)), QStringLiteral("NONEGATIVOS"));
    m_documento.clear();
    if (!r.Aceptado)
        return;
    const QString numero = r.Valor.trimmed();
    bool esNumero = false;
    const qlonglong n = numero.toLongLong(&esNumero);
    const QString codigo = CodigoDocumentoEmitido(tipo, serie, numero);
    const auto donde = IntentaPaso(m_app, QStringLiteral("DondeEstaDocumento "), [&] { return DondeEstaDocumento(m_app, codigo); });
    // A failed search is told apart from a document that was not found. This test must come first,
    // because donde holds a value only when the search succeeded.
    if (!donde) {
        Aviso(m_app, QStringLiteral("No se puede buscar el documento: ") + donde.error());
        return;
    }
    // "12a", "0" and "-4" are refused here with the same notice as a number that does not exist.
    if (!esNumero || n <= 0 || donde.valor() == u"NO") {
        Aviso(m_app, noExiste);
        return;
    }
    // The code handed back keeps the number as it was typed.
    CargaImporteDocumento(donde.valor(), tipo, serie, numero);
}

void FrmCambiaCantidadOferta::CargaImporteDocumento(const QString &donde, const QString &tipo, const QString &serie,
                                                     const QString &numero)
{
    const auto importe = IntentaPaso(m_app, QStringLiteral("CargaImporteDocumento "), [&] {
        return ImporteDocumentoEmitido(m_app, donde, CodigoDocumentoEmitido(tipo, serie, numero));
    });
    if (!importe) {
        Aviso(m_app, QStringLiteral("No se puede leer el importe del documento: ") + importe.error());
        return;
    }
    // The code is stored only after the amount has been read, so a failed read leaves m_documento
    // empty, as both callers cleared it. Kind "T", series "A" and number "123" give "TA123".
    m_documento = tipo + serie + numero;
    txtCantidad[0]->setText(importe.valor() ? FormateaDosDecimales(*importe.valor()) : QStringLiteral("0"));
    CalculaImporteOferta();
}

bool FrmCambiaCantidadOferta::eventFilter(QObject *watched, QEvent *event)
{
    for (int i = 0; i < 3; ++i) {
        if (watched != txtCantidad[size_t(i)])
            continue;
        if (event->type() == QEvent::FocusIn) {
            CampoActivo = i;
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            // A double click empties the percentage or the amount but never the document amount.
            // The event ends here, so the box does not select a word as it normally would.
            if (i > 0)
                txtCantidad[size_t(i)]->clear();
            CalculaImporteOferta();
            return true;
        } else if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                AceptaOferta();
                return true;
            }
            // Digits, comma, Backspace and the movement keys pass; the rest is swallowed,
            // including Esc and the paste shortcut while a box has the focus. The size test comes
            // before at(0), since keys such as Shift carry no text.
            const QString t = k->text();
            const bool admitido = k->key() == Qt::Key_Backspace || (t.size() == 1 && ((t.at(0) >= u'0' && t.at(0) <= u'9') || t == u","));
            const bool movimiento = k->key() == Qt::Key_Left || k->key() == Qt::Key_Right || k->key() == Qt::Key_Home
                                    || k->key() == Qt::Key_End || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Delete;
            if (!admitido && !movimiento)
                return true;
        }
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tpv
