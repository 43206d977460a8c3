/*
 * Builds the control screen for the web menu and the tablets, and carries out its restarts, saves,
 * QR codes and printing. The constructor creates the widgets, fills them from the stored data and
 * only then calls conecta to wire the keys. From there on the widgets are the working copy:
 * ajustes gathers them for saving and printing, and the QR keys read them too, so a code shows
 * what is on screen even when it was not saved. The printer profile travels apart, through
 * CodigosPerfiles and PerfilElegido, from cargaPerfiles to GrabaPerfil.
 */
#include "sales/frm_tablets_web.h"

#include "rights/clave_operacion.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "orders/cls_qr_code.h"
#include "orders/copia_imagenes.h"
#include "orders/frm_codigo_qr.h"
#include "orders/camara_web.h"
#include "orders/frm_web_cam.h"
#include "orders/hojas_qr.h"
#include "orders/qr_carta.h"
#include "orders/frm_plano_grafico.h"
#include "orders/selector_mesa.h"
#include "state/parametros_pantalla_ventas.h"
#include "kitchen/envio_cocina.h"
#include "startup/impresoras_remotas.h"
#include "services/carta_web.h"
#include "services/peticiones_servidor.h"
#include "services/programa_servidor.h"
#include "core/datos_operador_mesa.h"
#include "core/venta_abierta.h"
#include "state/parametros_filas_creadas.h"
#include "sales/cobro_prepago_ventas.h"
#include "customers/frm_nuevo_cliente.h"
#include "ui/touch_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tpv {

// The keys of the screen.
void FrmTabletsWeb::conecta()
{
    // The list position is looked up in CodigosPerfiles, which runs parallel to the entries; a
    // position outside it reads as an empty text and gives 0, the code of "Automatico". The
    // activated signal comes only from the user's choice, not from setCurrentIndex, so
    // cargaPerfiles has to set PerfilElegido itself.
    connect(Combo1, &QComboBox::activated, this, [this](int i) { PerfilElegido = CodigosPerfiles.value(i).toInt(); });
    connect(SonicClickUltra11, &QAbstractButton::clicked, this, &FrmTabletsWeb::GrabaPerfil);
    connect(SonicClickUltra5, &QAbstractButton::clicked, this, &FrmTabletsWeb::GrabaWifi);
    // Both programs are started before either result is looked at, so a failure of the first does
    // not keep the second from being tried.
    connect(SonicClickUltra1, &QAbstractButton::clicked, this, [this] {
        EscribeLog(m_app, QStringLiteral("Reiniciando carta web"));
        // The folders under the program folder, as the start-up names them.
        const bool web = ArrancaProgramaServidor(m_app, QStringLiteral("cartaweb/web"), QStringLiteral("nginx_carta.exe"),
                                                 QString(), true);
        const bool servidor = ArrancaProgramaServidor(m_app, QStringLiteral("cartaweb/servidor"),
                                                      QStringLiteral("PalvoCartaServer.exe"), QString(), true);
        // Only a restart that started both programs is told as done.
        Aviso(m_app, web && servidor ? QStringLiteral("Reiniciado completado")
                                     : QStringLiteral("No se ha podido reiniciar la carta web"));
    });
    connect(Command1, &QAbstractButton::clicked, this,
            [this] { reinicia(QStringLiteral("Reiniciando servidor web"), false); });
    connect(SonicClickUltra10, &QAbstractButton::clicked, this,
            [this] { reinicia(QStringLiteral("Reiniciando impresoras web"), true); });
    // An address not found leaves the box as it was.
    const auto ponIp = [this](QLineEdit *caja) {
        if (const QString ip = ipLocal(); !ip.isEmpty())
            caja->setText(ip);
    };
    // The helper is captured by copy: it is a local of conecta and is gone by the time the key is
    // pressed. The box is read through the member for the same reason.
    connect(SonicClickUltra6, &QAbstractButton::clicked, this, [ponIp, this] { ponIp(Text2); });
    connect(SonicClickUltra8, &QAbstractButton::clicked, this, [ponIp, this] { ponIp(Text5); });
    // The boxes are read at the press, so edits not yet saved with "Grabar" are in the code.
    connect(SonicClickUltra2, &QAbstractButton::clicked, this,
            [this] { MuestraQr(QStringLiteral("Datos wifi"), TextoQrWifi(ajustes().Wifi)); });
    connect(SonicClickUltra3, &QAbstractButton::clicked, this, [this] {
        const bool iphone = Check3->isChecked();
        MuestraQr(iphone ? QStringLiteral("Datos tablet modelo iphone") : QStringLiteral("Datos tablet"),
                  EnlaceTablet(Text2->text(), Text3->text(), iphone));
    });
    connect(SonicClickUltra4, &QAbstractButton::clicked, this, [this] {
        // Busy until the plan, opening, gives the default arrow back; the
        // arrow again however the choice ends.
        QString mesa;
        {
            const PunteroEsperaMientras ocupado;
            mesa = eligeMesa();
        }
        // An empty link covers two cases with one notice: no table was chosen, or the chosen table
        // has no link.
        const QString enlace = DameUrlMesa(mesa);
        if (enlace.isEmpty()) {
            Aviso(m_app, QStringLiteral("Seleccione una mesa"));
            return;
        }
        MuestraQr(QStringLiteral("Datos mesa"), enlace);
    });
    connect(SonicClickUltra7, &QAbstractButton::clicked, this, [this] {
        // The camera's frame is read in the QR dialog's reading mode.
        FrmWebCam camara(m_app, this);
        // The reading dialog needs both an accepted camera form and a picture in it; otherwise the
        // key ends silently.
        if (m_app.dialogs().show(camara) == QDialog::Accepted && !camara.Capturada.isNull()) {
            FrmCodigoQr qr(m_app, QString(), QStringLiteral("DECODIFICA"), this, camara.Capturada);
            m_app.dialogs().show(qr);
        }
    });
    connect(SonicClickUltra9, &QAbstractButton::clicked, this, &FrmTabletsWeb::Imprimir);
    connect(Command3, &QAbstractButton::clicked, this, &QDialog::accept);
    // The tie works one way: ticking Check4 ticks Check5, but clearing Check4 leaves Check5 as it
    // is, so printing on paper then starts with all tables selected.
    connect(Check4, &QAbstractButton::toggled, this, [this](bool marcado) {
        if (marcado)
            Check5->setChecked(true);
    });
    // Stores the printer by name, not by position, so the setting still holds when the list of
    // installed printers changes order. Filling the list from code does not emit activated and so
    // stores nothing here.
    connect(Cmbimpresoras, &QComboBox::activated, this, [this](int i) {
        m_app.machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                            QStringLiteral("ImpresoraParaQr"), Cmbimpresoras->itemText(i));
    });
}

// The order matters: all widgets must exist before the stored values are put in, and the values go
// in before conecta, so that loading them sets off no handler.
FrmTabletsWeb::FrmTabletsWeb(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmTabletsWeb"));
    setWindowTitle(QStringLiteral("Tablets web, Carta web"));
    auto *capa = new QGridLayout(this);
    const auto boton = [&](const char *nombre, const QString &caption) {
        auto *b = new ui::TouchButton(caption, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setMinimumSize(120, 56);
        return b;
    };
    const auto caja = [&](const char *nombre) {
        auto *t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(nombre));
        return t;
    };
    // Current grid row; the last widget placed in a row carries the fila++ that moves to the next
    // one. A widget added after it lands one row lower.
    int fila = 0;
    capa->addWidget(new QLabel(QStringLiteral("Cambio Perfil de impresoras"), this), fila, 0);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    capa->addWidget(Combo1, fila, 1, 1, 2);
    SonicClickUltra11 = boton("SonicClickUltra11", QStringLiteral("Grabar perfil"));
    capa->addWidget(SonicClickUltra11, fila++, 3);
    SonicClickUltra1 = boton("SonicClickUltra1", QStringLiteral("Reiniciar carta web"));
    Command1 = boton("Command1", QStringLiteral("Reiniciar tablets web"));
    SonicClickUltra10 = boton("SonicClickUltra10", QStringLiteral("Reiniciar impresoras"));
    capa->addWidget(SonicClickUltra1, fila, 0);
    capa->addWidget(Command1, fila, 1);
    capa->addWidget(SonicClickUltra10, fila++, 2);
    capa->addWidget(new QLabel(QStringLiteral("IP LOCAL tables web"), this), fila, 0);
    Text2 = caja("Text2");
    capa->addWidget(Text2, fila, 1);
    Text3 = caja("Text3");
    // The caption and the port box share one grid cell, the caption held to its left edge and the
    // box to its right.
    capa->addWidget(new QLabel(QStringLiteral("Puerto"), this), fila, 2, Qt::AlignLeft);
    capa->addWidget(Text3, fila, 2, Qt::AlignRight);
    SonicClickUltra6 = boton("SonicClickUltra6", QStringLiteral("..."));
    capa->addWidget(SonicClickUltra6, fila++, 3);
    capa->addWidget(new QLabel(QStringLiteral("IP LOCAL carta virtual"), this), fila, 0);
    Text5 = caja("Text5");
    capa->addWidget(Text5, fila, 1);
    Text4 = caja("Text4");
    capa->addWidget(new QLabel(QStringLiteral("Puerto Carta virtual"), this), fila, 2, Qt::AlignLeft);
    capa->addWidget(Text4, fila, 2, Qt::AlignRight);
    SonicClickUltra8 = boton("SonicClickUltra8", QStringLiteral("..."));
    capa->addWidget(SonicClickUltra8, fila++, 3);
    Check3 = new QCheckBox(QStringLiteral("Conexión Iphone"), this);
    Check3->setObjectName(QStringLiteral("Check3"));
    capa->addWidget(Check3, fila++, 0);
    capa->addWidget(new QLabel(QStringLiteral("Datos WIFI"), this), fila++, 0);
    capa->addWidget(new QLabel(QStringLiteral("Nombre red"), this), fila, 0);
    txtNombreRed = caja("txtNombreRed");
    capa->addWidget(txtNombreRed, fila++, 1, 1, 2);
    capa->addWidget(new QLabel(QStringLiteral("Contraseña"), this), fila, 0);
    txtContrasena = caja("txtContrasena");
    txtContrasena->setEchoMode(QLineEdit::Password);
    capa->addWidget(txtContrasena, fila++, 1, 1, 2);
    Check1 = new QCheckBox(QStringLiteral("Oculto"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    capa->addWidget(Check1, fila, 0);
    auto *cifrado = new QHBoxLayout;
    cifrado->addWidget(new QLabel(QStringLiteral("Cifrado"), this));
    const char *const textos[3] = {"Ninguno", "WPA / WPA2", "WEP"};
    for (int i = 0; i < 3; ++i) {
        // The position in the array is the value of Wifi.Cifrado: 0 for "Ninguno", 1 for "WPA /
        // WPA2", 2 for "WEP". Reordering the texts would change the meaning of data already
        // stored. The three buttons have the same parent, so Qt lets only one be ticked.
        Option1[i] = new QRadioButton(QString::fromLatin1(textos[i]), this);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        cifrado->addWidget(Option1[i]);
    }
    capa->addLayout(cifrado, fila++, 1, 1, 3);
    SonicClickUltra5 = boton("SonicClickUltra5", QStringLiteral("Grabar"));
    capa->addWidget(SonicClickUltra5, fila++, 3);
    SonicClickUltra2 = boton("SonicClickUltra2", QStringLiteral("Generar QR wifi"));
    SonicClickUltra3 = boton("SonicClickUltra3", QStringLiteral("Generar QR tablet"));
    SonicClickUltra4 = boton("SonicClickUltra4", QStringLiteral("Generar QR mesa"));
    SonicClickUltra7 = boton("SonicClickUltra7", QStringLiteral("Verifica QR"));
    capa->addWidget(SonicClickUltra2, fila, 0);
    capa->addWidget(SonicClickUltra3, fila, 1);
    capa->addWidget(SonicClickUltra4, fila, 2);
    capa->addWidget(SonicClickUltra7, fila++, 3);
    capa->addWidget(new QLabel(QStringLiteral("Selecciona Impresoras"), this), fila, 0);
    Cmbimpresoras = new QComboBox(this);
    Cmbimpresoras->setObjectName(QStringLiteral("Cmbimpresoras"));
    Cmbimpresoras->setEditable(true);
    capa->addWidget(Cmbimpresoras, fila, 1);
    capa->addWidget(new QLabel(QStringLiteral("Columnas"), this), fila, 2);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    for (int i = 1; i <= 10; ++i)
        Combo2->addItem(QString::number(i));
    Combo2->setCurrentIndex(0);
    capa->addWidget(Combo2, fila++, 3);
    Check6 = new QCheckBox(QStringLiteral("imprimir qr wifi"), this);
    Check6->setObjectName(QStringLiteral("Check6"));
    capa->addWidget(Check6, fila, 0);
    Check5 = new QCheckBox(QStringLiteral("imprimir qr todas mesas"), this);
    Check5->setObjectName(QStringLiteral("Check5"));
    capa->addWidget(Check5, fila++, 1);
    Check4 = new QCheckBox(QStringLiteral("imprimir qr en ficheros"), this);
    Check4->setObjectName(QStringLiteral("Check4"));
    // Both boxes are ticked by hand here because the handler that ties them is not connected yet.
    Check4->setChecked(true);
    Check5->setChecked(true);
    capa->addWidget(Check4, fila, 0, 1, 2);
    Check2 = new QCheckBox(QStringLiteral("Creacioón Qr con API internet"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setEnabled(false);
    // Ticked only when this computer cannot make a code itself.
    Check2->setChecked(ClsQrCode().GetPictureQrCode(QStringLiteral("QR"), 64, 64).isNull());
    // Placed one row below Check4, while fila stays put so that "Imprimir" and "Salir" share the
    // row of Check4.
    capa->addWidget(Check2, fila + 1, 0, 1, 2);
    SonicClickUltra9 = boton("SonicClickUltra9", QStringLiteral("Imprimir"));
    capa->addWidget(SonicClickUltra9, fila, 2);
    Command3 = boton("Command3", QStringLiteral("Salir"));
    capa->addWidget(Command3, fila, 3);

    // Comes before cargaPerfiles, which preselects the entry by the CocinaPerfil held in the
    // state.
    IntentaPaso(m_app, QStringLiteral("FrmTabletsWeb "), [&] {
        PonPerfilCocina(m_app, short(DamePerfilCocina(m_app)));
    });
    IntentaPaso(m_app, QStringLiteral("CargaPerfilesImpresoras "), [&] { cargaPerfiles(); });
    SonicClickUltra1->setEnabled(TengoCartaWeb(m_app));
    Command1->setEnabled(ExisteCarpetaWeb(m_app, true));
    const AjustesCartaWeb a = LeeDatosWifi(m_app);
    txtNombreRed->setText(a.Wifi.Nombre);
    txtContrasena->setText(a.Wifi.Clave);
    Check1->setChecked(a.Wifi.Oculto);
    // A stored value outside 0 to 2 leaves all three buttons cleared, and ajustes then reports -1.
    // Without the range check it would index past the array.
    if (a.Wifi.Cifrado >= 0 && a.Wifi.Cifrado < 3)
        Option1[a.Wifi.Cifrado]->setChecked(true);
    Text2->setText(a.Tablets.Ip);
    Text3->setText(a.Tablets.Puerto);
    Text5->setText(a.Carta.Ip);
    Text4->setText(a.Carta.Puerto);

    conecta();
    // Only these four boxes open the on-screen keyboard when touched; the two port boxes are left
    // out and are typed into directly.
    for (QLineEdit *c : {Text2, Text5, txtNombreRed, txtContrasena})
        c->installEventFilter(this);
    IntentaPaso(m_app, QStringLiteral("CargaImpresorasQr "),
                [&] { CargaImpresorasQr(QPrinterInfo::availablePrinterNames()); });
}

// Reacts to the release, not the press, and passes the event on to the base class afterwards, so
// the box still gets it and ends its own mouse handling. The cast gives null for anything but a
// line edit, and the comparison limits it to the four boxes.
bool FrmTabletsWeb::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonRelease)
        if (auto *c = qobject_cast<QLineEdit *>(objeto);
            c && (c == Text2 || c == Text5 || c == txtNombreRed || c == txtContrasena))
            TecleaCaja(c);
    return QDialog::eventFilter(objeto, evento);
}

// The starting text depends on the box. Text2 offers the address found for this computer and falls
// back on its own text; Text5 and the network name offer what they hold; the password starts
// empty, so the old one is not shown on the keyboard.
void FrmTabletsWeb::TecleaCaja(QLineEdit *caja)
{
    QString pregunta = QStringLiteral("Indique la IP local");
    QString inicial = caja->text();
    if (caja == Text2) {
        const QString ip = ipLocal();
        if (!ip.isEmpty())
            inicial = ip;
    } else if (caja == txtNombreRed) {
        pregunta = QStringLiteral("Nombre Wifi");
    } else if (caja == txtContrasena) {
        pregunta = QStringLiteral("Contraseña Wifi");
        inicial.clear();
    }
    IntentaPaso(m_app, QStringLiteral("TecleaCaja "), [&] {
        const std::optional<QString> texto = FrmNuevoCliente::pide(m_app, this, pregunta, inicial);
        // No text or an empty one leaves the box alone, so opening the password entry and leaving
        // it blank does not wipe the password.
        if (texto && !texto->isEmpty())
            caja->setText(texto->trimmed());
    });
}

// Runs on the given names rather than asking the system itself, so a caller can supply its own
// list.
void FrmTabletsWeb::CargaImpresorasQr(const QStringList &impresoras)
{
    Cmbimpresoras->clear();
    Cmbimpresoras->addItems(impresoras);
    const QString guardada = m_app.machineSettings().getSetting(
        QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"), QStringLiteral("ImpresoraParaQr"));
    if (!guardada.isEmpty()) {
        // The stored name is shown as edit text even if that printer is not in the list, which
        // needs the combo to be editable. The selected index may then belong to another printer,
        // so readers must use currentText, as Imprimir does.
        Cmbimpresoras->setEditText(guardada);
        return;
    }
    // With nothing stored and no printer installed there is nothing to select, and first() must
    // not be called on an empty list.
    if (impresoras.isEmpty())
        return;
    Cmbimpresoras->setCurrentIndex(0);
    // Saved here explicitly because setCurrentIndex does not emit activated, the signal on which
    // conecta stores a choice.
    m_app.machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                        QStringLiteral("ImpresoraParaQr"), impresoras.first());
}

QString FrmTabletsWeb::ipLocal() const
{
    // An unset std::function tests false, and the real lookup is used then.
    return IpLocal ? IpLocal() : DameIpLocal();
}

QString FrmTabletsWeb::DameUrlMesa(const QString &mesa) const
{
    // Text5 is the address and Text4 the port, against the order of their numbers. All are plain
    // texts, so swapping them would compile and only give a wrong link.
    return EnlaceMesa(Text5->text(), Text4->text(), mesa, DigitosEnlaceMesa());
}

// Picks the plan form by the PlaningGrafico setting and handles both through the FrmPlaning base,
// so the result is read in one way.
QString FrmTabletsWeb::eligeMesa()
{
    std::unique_ptr<FrmPlaning> plano;
    if (m_app.state<ParametrosPantallaVentas>().PlaningGrafico)
        plano = std::make_unique<frmPlanoGrafico>(m_app, this, &kCobroPrepagoVentas);
    else
        plano = std::make_unique<FrmPlaning>(m_app, this);
    m_app.dialogs().show(*plano);
    // The result is a reference into the form, so the table is copied out as a new string before
    // the form is destroyed on return.
    const ResultadoMesa &r = plano->Resultado();
    return r.conMesa() ? r.Mesa.trimmed() : QString();
}

// Serves both restart keys. The text in registro is logged before the request and again in front
// of any error, so the two log entries can be matched.
void FrmTabletsWeb::reinicia(const QString &registro, bool impresoras)
{
    EscribeLog(m_app, registro);
    try {
        // The request is made first; its answer is kept until the pictures are done and decides
        // only which notice is shown.
        const PeticionServidor r = impresoras ? ReiniciaImpresorasWeb(m_app) : ReiniciaServidor(m_app);
        // The web-menu pictures are copied again with the tablets' restart.
        if (!impresoras)
            CopiaImagenesPalvo(m_app, true);
        switch (r) {
        case PeticionServidor::Enviada:
            Aviso(m_app, QStringLiteral("Reinicio pedido al servidor"));
            break;
        case PeticionServidor::YaPendiente:
            Aviso(m_app, QStringLiteral("El servidor tiene ya un reinicio pendiente"));
            break;
        case PeticionServidor::SinServidor:
            Aviso(m_app, QStringLiteral("Opción no disponible sin servidor de base de datos"));
            break;
        }
    } catch (const std::exception &e) {
        // The log and the screen get different renderings of the same error: TextoErrorRegistro
        // for the log, TextoError for the user.
        EscribeLog(m_app, registro + u' ' + TextoErrorRegistro(e));
        Aviso(m_app, QStringLiteral("No se ha podido pedir el reinicio: ") + TextoError(e));
    }
}

// Fills Combo1 and CodigosPerfiles in step, one code for each entry. With profiles 3 and 7 the
// codes are "0", "3", "7", and a CocinaPerfil of 7 selects position 2. An entry added to one list
// alone would shift each later choice to the wrong profile.
void FrmTabletsWeb::cargaPerfiles()
{
    Combo1->clear();
    CodigosPerfiles.clear();
    Combo1->addItem(QStringLiteral("Automatico"));
    CodigosPerfiles << QStringLiteral("0");
    for (const PerfilImpresoras &p : DamePerfilesImpresoras(m_app)) {
        Combo1->addItem(p.Descripcion);
        CodigosPerfiles << QString::number(p.Codigo);
    }
    const int enVigor = m_app.state<ParametrosFilasCreadas>().CocinaPerfil;
    // Adding the first entry to an empty combo selects it, so the selection is taken off again. A
    // profile in force that is not in the list then shows as blank instead of as "Automatico".
    Combo1->setCurrentIndex(-1);
    for (int i = 0; i < CodigosPerfiles.size(); ++i) {
        if (CodigosPerfiles.at(i).toInt() == enVigor) {
            Combo1->setCurrentIndex(i);
            // Without this, saving at once without touching the list would store 0 instead of the
            // profile shown.
            PerfilElegido = enVigor;
        }
    }
}

// Reads the widgets afresh on each call and keeps nothing, so the result is a snapshot that later
// edits do not alter.
AjustesCartaWeb FrmTabletsWeb::ajustes() const
{
    AjustesCartaWeb a;
    a.Wifi.Nombre = txtNombreRed->text();
    a.Wifi.Clave = txtContrasena->text();
    a.Wifi.Oculto = Check1->isChecked();
    // Stays -1 when no button is ticked, which the constructor accepts on the next load by leaving
    // all three cleared.
    a.Wifi.Cifrado = -1;
    for (int i = 0; i < 3; ++i)
        if (Option1[i]->isChecked())
            a.Wifi.Cifrado = i;
    a.Tablets = {Text2->text(), Text3->text()};
    a.Carta = {Text5->text(), Text4->text()};
    return a;
}

// Stores the profile after the permission check for "C_IMP_PRFL". The profile held in the state is
// not touched here, in keeping with the notice that the change works from the next restart.
void FrmTabletsWeb::GrabaPerfil()
{
    try {
        const QString operador = m_app.state<EstadoVenta>().CodigoOperadorActual;
        // The password is asked for only when DebePedirClave says so; the || skips the prompt for
        // an operator who does not need it.
        const bool permitido = !DebePedirClave(m_app, operador, QStringLiteral("C_IMP_PRFL"))
                               || PideClaveOperacion(m_app, operador, QStringLiteral("C_IMP_PRFL"),
                                                     QStringLiteral("Permisos para cambio de impresoras"));
        if (!permitido) {
            AvisoTemporal(m_app, QStringLiteral("Cambio no realizado"));
            return;
        }
        GrabaPerfilCocina(m_app, PerfilElegido);
        AvisoTemporal(m_app, QStringLiteral("Cambio realizado con exito."));
        Aviso(m_app, QStringLiteral("Este cambio empezara a funcionar en el proximos reinicio del sistema."));
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("GrabaPerfil ") + TextoErrorRegistro(e));
        AvisoTemporal(m_app, QStringLiteral("Error al grabar datos. intentelo mas tarde"));
    }
}

void FrmTabletsWeb::GrabaWifi()
{
    try {
        // Saves the network data together with both addresses and ports, since ajustes carries
        // them all. A false result means a forbidden character and is told apart from a failure,
        // which arrives as an exception; a successful save shows no notice.
        if (!GrabaDatosWifi(m_app, ajustes()))
            Aviso(m_app, QStringLiteral("Los datos no pueden contener el carácter #"));
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("GrabaDatosWifi ") + TextoErrorRegistro(e));
        Aviso(m_app, QStringLiteral("Error al grabar datos. intentelo mas tarde"));
    }
}

void FrmTabletsWeb::MuestraQr(const QString &titulo, const QString &texto)
{
    // The form takes the text first and the title second, the reverse of this method. Both are
    // QString, so a mix-up would compile and encode the title.
    FrmCodigoQr qr(m_app, texto, titulo, this);
    m_app.dialogs().show(qr);
}

// Each choice but the file one ends as a list of jobs, each a list of cells, handed to
// ImprimeHojasQr. Every early return gives a notice first, so the key never ends without an
// answer.
void FrmTabletsWeb::Imprimir()
{
    // Files come first and return before the column check, as neither the columns nor the printer
    // matter to them.
    if (Check4->isChecked()) {
        try {
            GeneraFicherosQr(m_app, ajustes());
            const QString carpeta = CarpetaGeneraQr(m_app);
            Aviso(m_app, QStringLiteral("Imagenes generadas en ") + carpeta);
            // The folder opens in the desktop's file browser; a session
            // without one leaves the notice alone.
            QDesktopServices::openUrl(QUrl::fromLocalFile(carpeta));
        } catch (const std::exception &e) {
            EscribeLog(m_app, QStringLiteral("GeneraFicherosQr ") + TextoErrorRegistro(e));
            Aviso(m_app, QStringLiteral("Error al generar las imagenes. ") + TextoError(e));
        }
        return;
    }
    // Combo2 is editable, so its text can be anything: " 4 " gives 4, while "12", "0" and "abc"
    // are refused.
    bool ok = false;
    const int columnas = Combo2->currentText().trimmed().toInt(&ok);
    if (!ok || columnas < 1 || columnas > 10) {
        Aviso(m_app, QStringLiteral("Indique de 1 a 10 columnas"));
        return;
    }
    // Taken once, before the table plan can open, so the whole print uses the same data.
    const AjustesCartaWeb a = ajustes();
    QList<QList<CeldaQr>> trabajos;
    try {
        // Check6 wins over Check5: with both ticked only the Wi-Fi sheet is printed, although
        // Check5 starts ticked.
        if (Check6->isChecked()) {
            trabajos.append(CeldasQrWifi(a.Wifi, columnas));
        } else if (Check5->isChecked()) {
            // The digit function itself is passed, not a value, so digits can be drawn for each
            // table as its cells are made.
            trabajos = CeldasQrTodasMesas(a.Carta, DameMesasLugaresQr(m_app), &DigitosEnlaceMesa);
        } else {
            // Here the digits are drawn once and passed as a value, so the repeated cells of the
            // one table share them.
            const auto digitos = DigitosEnlaceMesa();
            const QString mesa = eligeMesa();
            // Without a table the description is not looked up. A table that yields no cells ends
            // in the same notice as no table at all.
            const QList<CeldaQr> celdas =
                mesa.isEmpty() ? QList<CeldaQr>()
                               : CeldasQrMesa(a.Carta, mesa, DameDescripcionMesa(m_app, mesa), columnas, digitos);
            if (celdas.isEmpty()) {
                Aviso(m_app, QStringLiteral("Seleccione una mesa"));
                return;
            }
            trabajos.append(celdas);
        }
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("Imprimir QR ") + TextoErrorRegistro(e));
        Aviso(m_app, QStringLiteral("No se han podido leer las mesas: ") + TextoError(e));
        return;
    }
    // Only the all-tables choice can arrive here empty, as the other two have each added one job.
    if (trabajos.isEmpty()) {
        Aviso(m_app, QStringLiteral("No hay mesas que imprimir"));
        return;
    }
    ImprimeHojasQr(m_app, Cmbimpresoras->currentText(), trabajos, columnas);
}

} // namespace tpv
