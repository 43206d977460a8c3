#include "startup/dialogo_acceso.h"

#include "access/accesos_fallidos.h"
#include "startup/acceso_inicio.h"
#include "startup/carga_datos_iniciales.h"
#include "access/frm_control_presencia.h"
#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/energia.h"
#include "core/fechas.h"
#include "rights/grupos_usuarios.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "rights/operadores_huella.h"
#include "startup/usuarios_arranque.h"
#include "payment/arranque_cajon.h"
#include "startup/tareas_arranque_pendientes.h"
#include "payment/programa_cajon.h"
#include "startup/avisos_inicio.h"
#include "core/venta_abierta.h"
#include "services/asistencia_remota.h"
#include "services/internet.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cierre.h"
#include "state/parametros_cobro.h"
#include "startup/emergencias.h"
#include "state/estado_inicio.h"
#include "startup/frm_inicio.h"
#include "core/rutas_ficheros.h"
#include "startup/secuencia_arranque.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/mensajes_pantalla.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"
#include "ui/touch_style.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

namespace tpv {

namespace {

// The keypad's keys (the two tall ones span two rows), the keys under it,
// and the letters of the code box and of the entry countdown.
constexpr QSize kTeclaAcceso(90, 64);
constexpr QSize kTeclaAccesoAlta(90, 134);
constexpr QSize kTeclaPieAcceso(130, 64);
constexpr double kPuntosCodigoAcceso = 36;
constexpr double kPuntosTiempoAcceso = 20;

const QString kGrupoAdmin = QStringLiteral("ADMINISTRADORES");

} // namespace

QString AsignaRango(App &app, const QString &grupo)
{
    auto &r = app.state<RangoAcceso>();
    if (grupo == QLatin1String("ADMINISTRADORES") || grupo == QLatin1String("SUPERUSUARIO")) {
        r.EsAdministrador = true;
        r.EsAvanzado = false;
    } else if (grupo == QLatin1String("AVANZADOS")) {
        r.EsAdministrador = false;
        r.EsAvanzado = true;
    } else if (grupo == QLatin1String("FRANQUICIADO")) {
        r.EsAdministrador = true;
    } else {
        r.EsAdministrador = false;
        r.EsAvanzado = false;
    }
    if (r.EsAdministrador)
        return kGrupoAdmin;
    return r.EsAvanzado ? QStringLiteral("AVANZADOS") : QStringLiteral("OPERADORES");
}

bool EsCodigoNumerico(const QString &texto)
{
    static const QRegularExpression numero(QStringLiteral("^\\s*[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)\\s*$"));
    return numero.match(texto).hasMatch();
}

VerificationDialog2Sinhuella::VerificationDialog2Sinhuella(App &app, FrmInicio *inicio, QWidget *parent)
    : VerificationDialog2Sinhuella(app, inicio, QStringLiteral("VerificationDialog2Sinhuella"), parent)
{
}

VerificationDialog2Sinhuella::VerificationDialog2Sinhuella(App &app, FrmInicio *inicio, const QString &nombre,
                                                           QWidget *parent)
    : QDialog(parent)
    , m_app(app)
    , m_inicio(inicio)
{
    setObjectName(nombre);
    setWindowTitle(QStringLiteral("Acceso"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    construye();
}

void PreparaPintadoAcceso(qreal pixelRatio, const std::function<bool()> &esperando)
{
    const auto cara = [pixelRatio](QSize tamano) {
        return [pixelRatio, tamano] { ui::TouchButton::prepareFace(tamano, pixelRatio, ui::kButtonFace); };
    };
    // The letters of the keys and of the two large lines: their font files
    // are found and opened once, then shared.
    const auto letra = [](const QFont &fuente) {
        return [fuente] { (void)QFontMetricsF(fuente).horizontalAdvance(QStringLiteral("Aa0")); };
    };
    const std::function<void()> pasos[] = {
        cara(kTeclaAcceso),
        cara(kTeclaAccesoAlta),
        cara(kTeclaPieAcceso),
        letra(ui::dialogFont(kPuntosCodigoAcceso, true)),
        letra(ui::dialogFont(kPuntosTiempoAcceso, true)),
        letra(ui::TouchButton::captionFont()),
    };
    for (const auto &paso : pasos) {
        if (!esperando())
            return;
        paso();
    }
}

VerificationDialog2Sinhuella::~VerificationDialog2Sinhuella() = default;

void VerificationDialog2Sinhuella::construye()
{
    ui::applyDialogStyle(*this, ui::kKeypadBackground);
    resize(700, 720);
    FrameCentrado = new QFrame(this);
    FrameCentrado->setObjectName(QStringLiteral("FrameCentrado"));
    FrameCentrado->setFixedSize(640, 700);
    auto *columna = new QVBoxLayout(FrameCentrado);

    auto etiqueta = [this](const char *nombre, double puntos, bool negrita = false) {
        auto *l = new QLabel(FrameCentrado);
        l->setObjectName(QLatin1String(nombre));
        l->setFont(ui::dialogFont(puntos, negrita));
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        return l;
    };
    ImagenResta = etiqueta("ImagenResta", 10);
    ImagenResta->setFixedHeight(110);
    Label1 = etiqueta("Label1", 11);
    Label3 = etiqueta("Label3", 13, true);
    LBLemergencias = etiqueta("LBLemergencias", 12, true);
    LBLemergencias->setVisible(false);
    Label2 = etiqueta("Label2", 16, true);
    Label2->setText(QStringLiteral("OFFLINE"));
    Label2->setVisible(false);
    LblTiempoEntrada = etiqueta("LblTiempoEntrada", kPuntosTiempoAcceso, true);
    LblTiempoEntrada->installEventFilter(this);

    auto *teclado = new QGridLayout;
    txtCantidad = new ui::TouchEdit(FrameCentrado);
    txtCantidad->setObjectName(QStringLiteral("txtCantidad"));
    txtCantidad->setEchoMode(QLineEdit::Password);  // a code is never shown
    ui::limitToColumns(txtCantidad, QStringLiteral("Operadores"), {QStringLiteral("Codigo"), QStringLiteral("CodigoBarras")});
    txtCantidad->setAlignment(Qt::AlignCenter);
    txtCantidad->setFont(ui::dialogFont(kPuntosCodigoAcceso, true));
    connect(txtCantidad, &QLineEdit::textChanged, this, &VerificationDialog2Sinhuella::cambiaTexto);
    teclado->addWidget(txtCantidad, 0, 0, 1, 4);
    for (int i = 0; i < 10; ++i) {
        Numeros[size_t(i)] = new ui::TouchButton(FrameCentrado);
        Numeros[size_t(i)]->setObjectName(ui::indexedName(QStringLiteral("Numeros"), i));
        Numeros[size_t(i)]->setFixedSize(kTeclaAcceso);
        connect(Numeros[size_t(i)], &ui::TouchButton::clicked, this, [this, i] { Numeros_Click(i); });
    }
    for (int i = 0; i < 4; ++i) {
        Aceptarr[size_t(i)] = new ui::TouchButton(FrameCentrado);
        Aceptarr[size_t(i)]->setObjectName(ui::indexedName(QStringLiteral("Aceptarr"), i));
        Aceptarr[size_t(i)]->setFixedSize(kTeclaAcceso);
        connect(Aceptarr[size_t(i)], &ui::TouchButton::clicked, this, [this, i] { Aceptarr_Click(i); });
    }
    for (int i = 1; i <= 9; ++i)
        teclado->addWidget(Numeros[size_t(i)], 1 + (9 - i) / 3, (i - 1) % 3);
    teclado->addWidget(Aceptarr[3], 4, 0);
    teclado->addWidget(Numeros[0], 4, 1);
    teclado->addWidget(Aceptarr[1], 4, 2);
    teclado->addWidget(Aceptarr[0], 1, 3, 2, 1);
    teclado->addWidget(Aceptarr[2], 3, 3, 2, 1);
    Aceptarr[0]->setFixedSize(kTeclaAccesoAlta);
    Aceptarr[2]->setFixedSize(kTeclaAccesoAlta);

    auto *pie = new QHBoxLayout;
    Command3 = new ui::TouchButton(QStringLiteral("Control presencia"), FrameCentrado);
    Command3->setObjectName(QStringLiteral("Command3"));
    fpEmer = new ui::TouchButton(QStringLiteral("Soporte"), FrameCentrado);
    fpEmer->setObjectName(QStringLiteral("fpEmer"));
    fpBtn1 = new ui::TouchButton(FrameCentrado);
    fpBtn1->setObjectName(QStringLiteral("fpBtn1"));
    fpBtn1->setVisible(false);
    for (ui::TouchButton *b : {Command3, fpEmer, fpBtn1})
        b->setFixedSize(kTeclaPieAcceso);
    connect(Command3, &ui::TouchButton::clicked, this, &VerificationDialog2Sinhuella::Command3_Click);
    connect(fpEmer, &ui::TouchButton::clicked, this, &VerificationDialog2Sinhuella::fpEmer_Click);
    connect(fpBtn1, &ui::TouchButton::clicked, this, &VerificationDialog2Sinhuella::fpBtn1_Click);
    lblVersion = etiqueta("lblVersion", 8);
    LblMd5 = etiqueta("LblMd5", 8);
    LblAvisoLegal = etiqueta("LblAvisoLegal", 8);
    LblAvisoLegal->setVisible(false);
    pie->addWidget(Command3);
    pie->addWidget(fpEmer);
    pie->addWidget(fpBtn1);
    pie->addStretch();
    auto *versiones = new QVBoxLayout;
    versiones->addWidget(lblVersion);
    versiones->addWidget(LblMd5);
    versiones->addWidget(LblAvisoLegal);
    pie->addLayout(versiones);

    columna->addWidget(ImagenResta);
    columna->addWidget(Label1);
    columna->addWidget(Label3);
    columna->addWidget(LBLemergencias);
    columna->addWidget(Label2);
    columna->addWidget(LblTiempoEntrada);
    columna->addLayout(teclado);
    columna->addLayout(pie);

    tIMEReNTRADA = new QTimer(this);
    tIMEReNTRADA->setObjectName(QStringLiteral("tIMEReNTRADA"));
    connect(tIMEReNTRADA, &QTimer::timeout, this, &VerificationDialog2Sinhuella::tIMEReNTRADA_Timer);
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    connect(Timer3, &QTimer::timeout, this, &VerificationDialog2Sinhuella::Timer3_Timer);
    Timer4 = new QTimer(this);
    Timer4->setObjectName(QStringLiteral("Timer4"));
    connect(Timer4, &QTimer::timeout, this, &VerificationDialog2Sinhuella::Timer4_Timer);
}

void VerificationDialog2Sinhuella::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Load();
}

void VerificationDialog2Sinhuella::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FrameCentrado->move((width() - FrameCentrado->width()) / 2, (height() - FrameCentrado->height()) / 2);
}

bool VerificationDialog2Sinhuella::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LblTiempoEntrada && event->type() == QEvent::MouseButtonPress) {
        LblTiempoEntrada_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void VerificationDialog2Sinhuella::copiaDeInicio()
{
    FrmInicio *inicio = m_inicio.data();
    if (!inicio)
        return;
    fpEmer->setPicture(inicio->fpEmer->picture());
    fpBtn1->setVisible(!inicio->fpBtn1->isHidden());
    fpBtn1->setCaption(inicio->fpBtn1->caption());
    Command3->setVisible(!inicio->Command3->isHidden());
    if (!inicio->Command3->picture().isNull())
        Command3->setPicture(inicio->Command3->picture());
    inicio->fpEmer->setVisible(false);
    inicio->fpBtn1->setVisible(false);

    // What to type, where the start form shows the database it opens: a
    // path means nothing to the staff.
    Label3->setText(QStringLiteral("Teclee su código de operador y pulse la tecla verde"));
    lblVersion->setText(inicio->lblVersion->text());
    MuestraDigestoPrograma(m_app, LblMd5);
    LblAvisoLegal->setText(inicio->LblAvisoLegal->text());
    LblAvisoLegal->setVisible(!LblAvisoLegal->text().isEmpty());
    Label1->setText(inicio->Label1->text());
    const QString emergencias = m_app.state<EstadoInicio>().LBLemergencias;
    LBLemergencias->setText(emergencias);
    LBLemergencias->setVisible(!emergencias.isEmpty());
    ImagenResta->setPixmap(inicio->ImagenResta->pixmap());
}

void VerificationDialog2Sinhuella::Form_Load()
{
    if (m_cargado)
        return;
    m_cargado = true;
    fpEmer->setVisible(true);
    copiaDeInicio();
    HayHuellaActiva = false;
    // Centred on the start form, which fills the screen.
    if (m_inicio) {
        QRect sitio(QPoint(0, 0), size());
        sitio.moveCenter(m_inicio->mapToGlobal(m_inicio->rect().center()));
        move(sitio.topLeft());
    }
    Aceptarr[3]->setPicture(ui::FrmDibujosMesas::numeros(12));
    Aceptarr[2]->setPicture(ui::FrmDibujosMesas::numeros(13));
    ui::CargaImagenesTeclado(*this);

    auto &aj = m_app.state<AjustesConexion>();
    if (aj.ModoOffline)
        Label2->setVisible(true);

    antesEntradaAutomatica();
    // A restart the program made by itself enters on its own, once.
    auto &pg = m_app.state<ParametrosCierre>();
    if (kAjusteNuevosDatos.lee(m_app) == QLatin1String("TURBOAUTO")) {
        kAjusteNuevosDatos.guarda(m_app, QStringLiteral("NO"));
        pg.InicioSinClave = QStringLiteral("1");
    }
    const QString inicioSin = pg.InicioSinClave;
    if (inicioSin == QLatin1String("S")) {
        SegundosEntrada = 10;
        tIMEReNTRADA->start(1000);
    } else if (EsCodigoNumerico(inicioSin)) {
        const double segundos = QString(inicioSin).replace(u',', u'.').trimmed().toDouble();
        SegundosEntrada = short(std::clamp(std::nearbyint(segundos), -32768.0, 32767.0));
        tIMEReNTRADA->start(1000);
    }
}

void VerificationDialog2Sinhuella::cambiaTexto()
{
    if (!validaCodigosLargos())
        return;
    Timer4->stop();
    // A card or wristband code written at once, or a long code typed
    // quickly, is judged half a second after its last character.
    if (txtCantidad->text().size() > 5)
        Timer4->start(500);
}

void VerificationDialog2Sinhuella::Timer4_Timer()
{
    Timer4->stop();
    ValidaCodigoEntrada();
}

void VerificationDialog2Sinhuella::Numeros_Click(int Index)
{
    const QString digito = QString::number(Index);
    if (txtCantidad->hasSelectedText())
        txtCantidad->setText(digito);
    else
        txtCantidad->setText(txtCantidad->text() + digito);
}

void VerificationDialog2Sinhuella::Aceptarr_Click(int Index)
{
    switch (Index) {
    case 0:
        ValidaCodigoEntrada();
        break;
    case 1: {
        const QString t = txtCantidad->text();
        if (!t.isEmpty())
            txtCantidad->setText(t.left(t.size() - 1));
        break;
    }
    case 2:
        if (m_inicio)
            tpv::Aceptarr_Click(m_app, *m_inicio, 2);
        break;
    case 3:
        txtCantidad->setText(txtCantidad->text() + u'-');
        break;
    default:
        break;
    }
}

void VerificationDialog2Sinhuella::AceptarClick()
{
    ValidaCodigoEntrada();
}

void VerificationDialog2Sinhuella::AceptadaHuellaApagate()
{
    m_aceptada = false;
    done(QDialog::Rejected);
}

void VerificationDialog2Sinhuella::seleccionaTodo()
{
    txtCantidad->setSelection(0, int(txtCantidad->text().size()));
    txtCantidad->setFocus();
}

void VerificationDialog2Sinhuella::terminaPrograma()
{
    ServicioEnergia(m_app).quit();
    m_aceptada = false;
    done(QDialog::Rejected);
}

void VerificationDialog2Sinhuella::ValidaCodigoEntrada()
{
    // The code now judged is the one a pending long-code check would judge:
    // judged twice, one wrong read would count as two failed attempts.
    Timer4->stop();
    const QString texto = txtCantidad->text();
    // "0" is the card code of operators without a card.
    if (texto == QLatin1String("0")) {
        txtCantidad->clear();
        return;
    }
    const bool porCodigo = !TagCantidad.isEmpty();
    const QString clave = porCodigo ? TagCantidad : texto;
    const QString respuesta = DamePermisoOperador(m_app, clave, QStringLiteral("SESION"), porCodigo);
    auto &rango = m_app.state<RangoAcceso>();
    if (respuesta != QLatin1String("-99")) {
        const QString permiso = respuesta.section(u'#', 0, 0);
        if (permiso == QLatin1String("1")) {
            // The operator who logs in is the one the sales screen opens with.
            m_app.state<EstadoVenta>().PonCodigoOperadorActual(DameCodigoOperadorLista(m_app, clave, porCodigo));
            AceptaEntrada(AsignaRango(m_app, respuesta.section(u'#', 1)));
            return;
        }
        RegistraAccesoFallido(m_app, porCodigo ? QStringLiteral("huella") : QStringLiteral("código"),
                              QStringLiteral("el acceso"),
                              QStringLiteral("grupo ") + respuesta.section(u'#', 1) + QStringLiteral(" sin permiso SESION"));
        CajaSistema(m_app, QMessageBox::Information, QStringLiteral("No puede Acceder al Backoffice"),
                    QStringLiteral("No tiene privilegios para entrar en este modulo"));
        seleccionaTodo();
        return;
    }

    rango.EsAdministrador = false;
    if (!EsCodigoNumerico(texto)) {
        seleccionaTodo();
        return;
    }
    const QString usuario = texto.trimmed();
    if (const std::optional<QString> grupo = GrupoUsuarioArranque(m_app, usuario)) {
        m_app.state<EstadoVenta>().PonCodigoOperadorActual(usuario);
        AceptaEntrada(AsignaRango(m_app, *grupo));
        return;
    }
    ++IntentosFallidos;
    RegistraAccesoFallido(m_app, QStringLiteral("código"), QStringLiteral("el acceso"),
                          QStringLiteral("intento ") + QString::number(IntentosFallidos));
    if (IntentosFallidos > 4) {
        CajaSistema(m_app, QMessageBox::Critical, QStringLiteral("Error de Acceso"),
                    QStringLiteral("El equipo se va a apagar. Ha superado en número maximo de intentos de acceder al sistema"));
        terminaPrograma();
        return;
    }
    CajaSistema(m_app, QMessageBox::Critical, QStringLiteral("Error de Acceso"),
                QStringLiteral("Clave no valida, Intentelo de nuevo"));
    seleccionaTodo();
}

void VerificationDialog2Sinhuella::AceptaEntrada(const QString &rango)
{
    m_rango = rango;
    m_aceptada = true;
    Timer3->start(1000);
}

void VerificationDialog2Sinhuella::Timer3_Timer()
{
    Timer3->stop();
    tIMEReNTRADA->stop();
    done(QDialog::Accepted);
}

void VerificationDialog2Sinhuella::tIMEReNTRADA_Timer()
{
    LblTiempoEntrada->setText(QString::number(SegundosEntrada));
    if (SegundosEntrada > 0) {
        --SegundosEntrada;
        return;
    }
    tIMEReNTRADA->stop();
    // A code accepted in the last second keeps the rank it was given.
    if (!m_aceptada)
        AceptaEntrada(kGrupoAdmin);
}

void VerificationDialog2Sinhuella::LblTiempoEntrada_Click()
{
    LblTiempoEntrada->setVisible(false);
    tIMEReNTRADA->stop();
}

void VerificationDialog2Sinhuella::Command3_Click()
{
    LblTiempoEntrada_Click();
    FrmControlPresenciaHuella presencia(m_app, this);
    m_app.dialogs().show(presencia);
}

void VerificationDialog2Sinhuella::fpEmer_Click()
{
    LblTiempoEntrada_Click();
    const QString programa = QStringLiteral("SoportePalvo2.exe");
    const bool hayPrograma =
        QFileInfo::exists(RaizUnidad(m_app) + programa) || QFileInfo::exists(m_app.folder().file(programa));
    if (hayPrograma && Pregunta(m_app, QStringLiteral("¿Desea solicitar ayuda online?"), true)) {
        if (CompruebaInternet(m_app)
            || Pregunta(m_app,
                        QStringLiteral("No se ha detectado acceso a internet.") + kSaltoLinea
                            + QStringLiteral("¿Desea intentar conectarse con soporte?"),
                        true))
            MuestraAsistenciaRemota(m_app);
        return;
    }
    if (!Pregunta(m_app, QStringLiteral("¿Seguro que desea conectarse a la base de datos de OFFLINE?"), true))
        return;
    if (!Pregunta(m_app, QStringLiteral("Arrancando la base de datos OFFLINE") + kSaltoLinea
                             + QStringLiteral(" ¿Desea continuar?")))
        return;
    EscribeLog(m_app, QStringLiteral("Conectamos Bd emergencia por peticion de usuario"));
    PasaABaseOffline();
}

void VerificationDialog2Sinhuella::PasaABaseOffline()
{
    if (!m_app.state<AjustesConexion>().ConBaseOffline) {
        AvisoImportante(m_app, QStringLiteral("No tiene actalización para base OFFLINE."));
        return;
    }
    // The counters are carried over first, so no number is issued twice.
    ConectaOfflinePorPeticion(m_app);
    Label2->setText(QStringLiteral("OFFLINE"));
    Label2->setVisible(true);
    if (repintaAlPasarOffline())
        repaint();
    RecargaUsuariosArranque(m_app);
}

QString VerificationDialog2Sinhuella::lineaReinicioCajon() const
{
    return QStringLiteral("Reiniciando sistema de canjon desde botoon inicio ...");
}

void VerificationDialog2Sinhuella::fpBtn1_Click()
{
    LblTiempoEntrada_Click();
    // The start form's restart, every machine type of it, under this
    // form's own day-log line.
    ReiniciaCajonInicio(m_app, lineaReinicioCajon());
}

} // namespace tpv
