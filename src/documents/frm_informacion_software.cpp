/*
 * Shows what software is installed and how the signing of documents stands, and lets that signing
 * be restarted or its sending switched. The constructor reads the data once and stacks the blocks
 * from top to bottom; the certified settings are built only when CargaDatosCertificacion finds
 * some, so their widgets may stay null. The four state boxes are the part that changes later: both
 * signing keys end in ActualizaEstadoFirmas, which reads the state again. cambiaEnvio in turn
 * takes its direction from Check4, so that box must be up to date before the key is used.
 */
#include "documents/frm_informacion_software.h"

#include "access/clave_administrador.h"
#include "platform/db_error.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "fiscal/informacion_certificada.h"
#include "fiscal/programa_firma.h"
#include "fiscal/ticketbai.h"
#include "fiscal/ticketbai_xml.h"
#include "ui/colocados.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace tpv {

FrmInformacionSoftware::FrmInformacionSoftware(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaVentana(*this, QStringLiteral("FrmInformacionSoftware"), QStringLiteral("Información del software"),
                       QColor(28, 28, 28));
    setModal(true);
    const InformacionSoftware i = DameInformacionSoftware(app);
    // The label shows rich text, so name and value are escaped; otherwise a "<" or "&" in a path
    // would be read as markup. Passing both strings to one arg call also keeps a "%1" or "%2"
    // inside a value from being replaced.
    const auto fila = [](const QString &nombre, const QString &valor) {
        return QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(nombre.toHtmlEscaped(), valor.toHtmlEscaped());
    };
    LblDatos = ui::Nombrado<QLabel>(this, QStringLiteral("LblDatos"));
    LblDatos->setStyleSheet(QStringLiteral("color: white;"));
    LblDatos->setTextFormat(Qt::RichText);
    LblDatos->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LblDatos->setText(QStringLiteral("<table cellspacing=6>") + fila(QStringLiteral("Versión"), i.Version)
                      + fila(QStringLiteral("Compilación"), i.Compilacion)
                      + fila(QStringLiteral("Base de datos"),
                             i.VersionMotor.isEmpty() ? i.Motor : i.Motor + QStringLiteral(" (") + i.VersionMotor + u')')
                      + fila(QStringLiteral("Datos"), i.Datos) + fila(QStringLiteral("Caja"), i.Caja)
                      + QStringLiteral("</table>"));
    LblDatos->setFont(ui::dialogFont(11, false));
    CmdAceptar = ui::Tecla(this, QStringLiteral("CmdAceptar"), QStringLiteral("Aceptar"));
    CmdAceptar->setFont(ui::dialogFont(11, true));
    CmdAceptar->setMinimumHeight(60);
    CmdAceptar->setPicture(ui::FrmDibujosMesas::ImageList48(45));
    // The order of the calls on this layout is the order on the screen, which is why LblDatos is
    // created earlier but added after the identity and the digest.
    auto *capa = new QVBoxLayout(this);
    capa->addLayout(identidadSoftware());
    LblMd5 = ui::Nombrado<QLabel>(this, QStringLiteral("LblMd5"));
    LblMd5->setStyleSheet(QStringLiteral("color: white;"));
    LblMd5->setFont(ui::dialogFont(11, false));
    LblMd5->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LblMd5->setText(QStringLiteral("MD5 ") + i.Md5);
    capa->addWidget(LblMd5);
    capa->addWidget(LblDatos);
    const DatosCertificacion datos = CargaDatosCertificacion(app);
    // Without certified settings Frame1, Text2 and the fields inside the frame stay null, and code
    // that uses them from outside has to check for that.
    if (datos.hay) {
        Frame1 = new QGroupBox(QStringLiteral("Datos cliente certificado"), this);
        Frame1->setObjectName(QStringLiteral("Frame1"));
        Frame1->setStyleSheet(QStringLiteral("color: white;"));
        Text2 = ui::Nombrado<QLabel>(Frame1, QStringLiteral("Text2"));
        Text2->setWordWrap(true);
        Text2->setFont(ui::dialogFont(10, true));
        auto *c1 = new QVBoxLayout(Frame1);
        // Frame1 must exist by now, because the fields and captions made in this call take it as
        // their parent.
        c1->addLayout(cargaDatosCertificacion(datos));
        c1->addWidget(Text2);
        capa->addWidget(Frame1);
        Text2->setText(DameAvisoDocumentosRechazados(app, false));
    }
    // The signing state and its two keys whatever the certified settings
    // hold: a till without them still shows what is present and running.
    {
        Frame2 = ui::Nombrado<QGroupBox>(this, QStringLiteral("Frame2"));
        Frame2->setStyleSheet(QStringLiteral("color: white;"));
        auto *c2 = new QVBoxLayout(Frame2);
        const auto caja = [&](const char *nombre, const char *texto) {
            auto *c = new QCheckBox(QString::fromUtf8(texto), Frame2);
            c->setObjectName(QLatin1String(nombre));
            // The boxes only report a state. Being disabled, they cannot be ticked by the user,
            // and cambiaEnvio can rely on Check4 holding what was last read.
            c->setEnabled(false);
            c2->addWidget(c);
            return c;
        };
        Check5 = caja("Check5", "Generador Qr presente");
        Check2 = caja("Check2", "Programa de firmas presente");
        Check3 = caja("Check3", "Programa de firmas corriendo");
        Check4 = caja("Check4", "Tpv envia firmas");
        capa->addWidget(Frame2);

        SonicClickUltra1 =
            ui::Tecla(this, QStringLiteral("SonicClickUltra1"), QStringLiteral("Reiniciar el programa de firmas"));
        Command3 =
            ui::Tecla(this, QStringLiteral("Command3"), QStringLiteral("Activar o desactivar envío desde este equipo"));
        auto *botones = new QHBoxLayout;
        for (ui::TouchButton *b : {SonicClickUltra1, Command3}) {
            b->setFont(ui::dialogFont(10, true));
            b->setMinimumHeight(60);
            b->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(3));
            botones->addWidget(b);
        }
        capa->addLayout(botones);
        connect(SonicClickUltra1, &QAbstractButton::clicked, this, [this] { reiniciaFirmas(); });
        connect(Command3, &QAbstractButton::clicked, this, [this] { cambiaEnvio(); });

        // Comes after the four boxes are created, since it writes to each of them.
        ActualizaEstadoFirmas();
    }
    capa->addWidget(CmdAceptar);
    connect(CmdAceptar, &QAbstractButton::clicked, this, &QDialog::accept);
}

// Who made the software, its registered name and the version its records
// carry, each under its caption.
QGridLayout *FrmInformacionSoftware::identidadSoftware()
{
    const ConfiguracionSoftwareTicketBai &c = DameConfiguracionSoftwareTicketBai(m_app);
    // Each part is trimmed, and then the joined text again, so a missing name or tax number leaves
    // no stray space at either end.
    const QString desarrollador = (c.RazonSocialDesarrollador.trimmed() + u' ' + c.NifDesarrollador.trimmed()).trimmed();
    auto *rejilla = new QGridLayout;
    // Adds a bold caption and its value as one row of the grid. The value label comes back through
    // the pointer reference, which is how Label1, Label2 and Label3 get set.
    const auto par = [&](int fila, const char *rotulo, const char *nombreRotulo, QLabel *&valor, const char *nombreValor,
                         const QString &texto) {
        auto *r = ui::Nombrado<QLabel>(this, QLatin1String(nombreRotulo));
        r->setText(QString::fromUtf8(rotulo));
        valor = ui::Nombrado<QLabel>(this, QLatin1String(nombreValor));
        valor->setText(texto);
        for (QLabel *l : {r, valor}) {
            l->setStyleSheet(QStringLiteral("color: white;"));
            l->setFont(ui::dialogFont(11, l == r));
        }
        rejilla->addWidget(r, fila, 0);
        rejilla->addWidget(valor, fila, 1);
    };
    par(0, "Razon Social e Identificación fiscal:", "Label4", Label1, "Label1", desarrollador);
    par(1, "Nombre del software:", "Label5", Label2, "Label2", c.NombreSoftware);
    // This version is the default held by SoftwareTicketBai, not a value of the configuration read
    // above, so the screen follows a change made in that struct.
    par(2, "Versión del software:", "Label6", Label3, "Label3", SoftwareTicketBai{}.version);
    rejilla->setColumnStretch(1, 1);
    // The grid has no parent yet; it gets its owner when the constructor adds it to the window's
    // layout.
    return rejilla;
}

// One read-only field a setting of the certified invoicing, under its name.
QLineEdit *FrmInformacionSoftware::campo(const char *nombre, const QString &valor)
{
    auto *e = new QLineEdit(valor, Frame1);
    e->setObjectName(QLatin1String(nombre));
    // Read only rather than disabled, so the text can still be selected and copied.
    e->setReadOnly(true);
    // Puts the start of the text in view, which matters for addresses longer than the field.
    e->setCursorPosition(0);
    e->setFont(ui::dialogFont(10, false));
    return e;
}

// The certified-invoicing settings in their fields. A natural person (a
// first surname) shows surnames and name beside the trade name and tax
// number, which then take half the width; a company's take it whole.
QGridLayout *FrmInformacionSoftware::cargaDatosCertificacion(const DatosCertificacion &datos)
{
    // Four columns of equal stretch. The addresses span all four, and a span of two is therefore
    // half the width.
    auto *g = new QGridLayout;
    const auto etiqueta = [&](const QString &texto, int fila, int columna) {
        auto *l = new QLabel(texto, Frame1);
        l->setFont(ui::dialogFont(10, true));
        g->addWidget(l, fila, columna);
    };
    Check1 = new QCheckBox(QStringLiteral("Activar"), Frame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(datos.activo);
    Check1->setEnabled(false);
    g->addWidget(Check1, 0, 0);
    Combo1 = campo("Combo1", datos.tipoCertificado);
    Combo2 = campo("Combo2", datos.territorio);
    // A date that is not valid leaves the field empty.
    DTPicker1 = campo("DTPicker1", datos.fechaAlta.isValid() ? datos.fechaAlta.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    g->addWidget(Combo1, 0, 1);
    g->addWidget(Combo2, 0, 2);
    g->addWidget(DTPicker1, 0, 3);
    txtUrlEnvio = campo("txtUrlEnvio", datos.urlFacturas);
    txtUrlAnula = campo("txtUrlAnula", datos.urlAnulaciones);
    Text1 = campo("Text1", datos.urlVerificacion);
    Text8 = campo("Text8", datos.urlVerifica);
    g->addWidget(txtUrlEnvio, 1, 0, 1, 4);
    g->addWidget(txtUrlAnula, 2, 0, 1, 4);
    g->addWidget(Text1, 3, 0, 1, 4);
    g->addWidget(Text8, 4, 0, 1, 4);
    // The locale is fixed so that weekday and month are written in Spanish whatever the language
    // of the system.
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    etiqueta(QStringLiteral("Fecha caducidad certificado"), 5, 0);
    Text7 = campo("Text7", datos.caducaCertificado.isValid()
                               ? es.toString(datos.caducaCertificado, QStringLiteral("dddd, dd MMMM yyyy"))
                               : QString());
    g->addWidget(Text7, 5, 1, 1, 3);
    etiqueta(QStringLiteral("Razon Social e Identificación fiscal:"), 6, 0);
    txtEmpresa = campo("txtEmpresa", datos.nombreComercial);
    txtCif = campo("txtCif", datos.cif);
    Text3 = campo("Text3", datos.apellido1);
    Text4 = campo("Text4", datos.apellido2);
    Text5 = campo("Text5", datos.nombre);
    // The first surname alone decides. A name or second surname without it stays hidden, and the
    // trade name keeps the full width.
    const bool persona = !datos.apellido1.isEmpty();
    // Half the width for a natural person, whole otherwise.
    g->addWidget(txtEmpresa, 7, 0, 1, persona ? 2 : 4);
    g->addWidget(txtCif, 8, 0, 1, persona ? 2 : 4);
    // These fields share columns 2 and 3 with the full-width company fields. That works because
    // they are hidden in that case, and a hidden widget takes no room in a layout.
    g->addWidget(Text3, 7, 2, 1, 2);
    g->addWidget(Text4, 8, 2, 1, 2);
    g->addWidget(Text5, 9, 2, 1, 2);
    for (QLineEdit *e : {Text3, Text4, Text5})
        e->setVisible(persona);
    for (int c = 0; c < 4; ++c)
        g->setColumnStretch(c, 1);
    return g;
}

void FrmInformacionSoftware::ActualizaEstadoFirmas()
{
    // The method is public, so it checks that the group exists before touching its boxes.
    if (!Frame2)
        return;
    // The tpv:: prefix is needed: inside the class the plain name finds this method, which takes
    // no arguments and hides the free function.
    const EstadoFirmas e = tpv::ActualizaEstadoFirmas(m_app);
    Check2->setChecked(e.programaFirma);
    Check5->setChecked(e.generadorQr);
    Check3->setChecked(e.firmaCorriendo);
    Check4->setChecked(e.envioDatos);
}

void FrmInformacionSoftware::reiniciaFirmas()
{
    if (!Pregunta(m_app, QStringLiteral("¿ Quieres reiniciar el sistema de firmas?")))
        return;
    ReiniciaProgramaFirma(m_app);
    // The boxes are read again after the restart instead of assuming that it worked.
    ActualizaEstadoFirmas();
}

void FrmInformacionSoftware::cambiaEnvio()
{
    // A user of the advanced or administrators' group, read from the
    // database; a key that opens no such user, or a database that cannot
    // answer, leaves the switch as it was.
    bool aceptada = false;
    try {
        // Only a database error is caught. It is logged and counts as a refusal, because aceptada
        // is still false.
        aceptada = PideClaveAdministrador(m_app, QStringLiteral("Clave administrador o avanzado"));
    } catch (const db::DbError &e) {
        EscribeLog(m_app, QStringLiteral("Error al comprobar la clave de administrador: ") + e.message());
    }
    if (!aceptada)
        return;
    // The direction comes from the box as last refreshed: ticked means the key will switch sending
    // off. The text shown and the value applied further down both use it, so the box must not be
    // refreshed between them.
    const QString accion = Check4->isChecked() ? QStringLiteral("DESACTIVAR") : QStringLiteral("ACTIVAR");
    const QString aviso = QStringLiteral("Se va a ") + accion + QStringLiteral(" el envio de datos desde este tpv") + QChar(13)
                          + QStringLiteral("Solo puede tener un equipo que envie los datos");
    // Logged before the question, so the entry records an announced change, even if the user then
    // answers no.
    EscribeLog(m_app, aviso);
    Aviso(m_app, aviso);
    if (!Pregunta(m_app, QStringLiteral("¿ ") + accion + QStringLiteral("  el envio de datos desde este equipo?") + QChar(13)
                             + QStringLiteral("¿Desea continuar?")))
        return;
    // The setting is changed before the restart, so the signing program comes up with the new
    // value. The refresh is last and prepares Check4 for the next press.
    ActivaEnvioDatos(m_app, !Check4->isChecked());
    ReiniciaProgramaFirma(m_app);
    ActualizaEstadoFirmas();
}

} // namespace tpv
