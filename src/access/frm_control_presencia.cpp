#include "access/frm_control_presencia.h"

#include "customers/frm_nuevo_cliente.h"

#include "access/frm_apagar.h"
#include "rights/frm_clave_huella.h"
#include "rights/lector_huellas.h"
#include "rights/operadores_huella.h"
#include "access/presencia.h"
#include "access/presencia_externa.h"
#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/descripcion_caja.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/operadores.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "platform/dialog_service.h"
#include "state/ajustes_caja.h"
#include "ui/colocados.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tpv {

namespace {

using ui::FrmDibujosMesas::ImageList128;
using ui::FrmDibujosMesas::ImageList48;
using ui::FrmDibujosMesas::NuevosimagenBotones128;

inline const Ajuste<QString> kReciboPresencia{"ValoresDefecto", "ReciboPresencia", QStringLiteral("SI")};

const char *const kTag = "tag";

} // namespace

FrmControlPresencia::FrmControlPresencia(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaVentana(*this, QStringLiteral("FrmControlPresencia"), QStringLiteral("Control presencia"));
    auto *rejilla = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("Código de Operador:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(ui::dialogFont(14, true));
    Text1 = ui::Nombrado<QLineEdit>(this, QStringLiteral("Text1"));
    Text1->setEchoMode(QLineEdit::Password);
    Text1->setFont(ui::dialogFont(18, true));
    LblNombre = new QLabel(QStringLiteral("Nombre Operador"), this);
    LblNombre->setObjectName(QStringLiteral("LblNombre"));
    LblNombre->setFont(ui::dialogFont(14, true));
    LblNombre->setProperty(kTag, QStringLiteral("0"));
    rejilla->addWidget(Label1, 0, 0, 1, 4);
    rejilla->addWidget(Text1, 1, 0, 1, 4);
    rejilla->addWidget(LblNombre, 2, 0, 1, 4);

    auto tecla = [this](const QString &nombre, const QString &texto) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(nombre);
        b->setMinimumSize(72, 64);
        return b;
    };
    // 7-8-9, 4-5-6, 1-2-3 and 0 under the 1.
    for (int i = 0; i < 10; ++i) {
        Numeros[size_t(i)] = tecla(QStringLiteral("Numeros%1").arg(i), QString::number(i));
        const int fila = i == 0 ? 6 : 3 + (9 - i) / 3;
        const int columna = i == 0 ? 0 : (i - 1) % 3;
        rejilla->addWidget(Numeros[size_t(i)], fila, columna);
        connect(Numeros[size_t(i)], &QAbstractButton::clicked, this, [this, i] { Numeros_Click(i); });
    }
    Aceptarr[1] = tecla(QStringLiteral("Aceptarr1"), QStringLiteral("Borrar"));
    Aceptarr[0] = tecla(QStringLiteral("Aceptarr0"), QStringLiteral("Aceptar"));
    rejilla->addWidget(Aceptarr[1], 3, 3);
    rejilla->addWidget(Aceptarr[0], 4, 3, 2, 1);
    for (int i = 0; i < 2; ++i)
        connect(Aceptarr[size_t(i)], &QAbstractButton::clicked, this, [this, i] { Aceptarr_Click(i); });
    connect(Text1, &QLineEdit::returnPressed, this, [this] { Aceptarr_Click(0); });
    ui::CargaImagenesTeclado(*this);

    Frame1 = ui::Nombrado<QFrame>(this, QStringLiteral("Frame1"));
    auto *panel = new QVBoxLayout(Frame1);
    Label2 = ui::Nombrado<QLabel>(Frame1, QStringLiteral("Label2"));
    Label2->setFont(ui::dialogFont(16, true));
    Combo1 = ui::Nombrado<QComboBox>(Frame1, QStringLiteral("Combo1"));
    Check1 = new QCheckBox(QStringLiteral("Incidencias"), Frame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    Label5 = new QLabel(QStringLiteral("Observaciones"), Frame1);
    Label5->setObjectName(QStringLiteral("Label5"));
    TxtObserva = ui::Nombrado<QLineEdit>(Frame1, QStringLiteral("TxtObserva"));
    TxtObserva->setMaxLength(50);
    CmdTeclado = new ui::TouchButton(QStringLiteral("Teclado"), Frame1);
    CmdTeclado->setObjectName(QStringLiteral("CmdTeclado"));
    CmdTeclado->setPicture(ImageList128(19));
    for (QWidget *w : {static_cast<QWidget *>(Label2), static_cast<QWidget *>(Combo1),
                       static_cast<QWidget *>(Check1), static_cast<QWidget *>(Label5),
                       static_cast<QWidget *>(TxtObserva), static_cast<QWidget *>(CmdTeclado)})
        panel->addWidget(w);
    rejilla->addWidget(Frame1, 3, 4, 4, 2);
    for (QWidget *w : {static_cast<QWidget *>(Label5), static_cast<QWidget *>(TxtObserva),
                       static_cast<QWidget *>(CmdTeclado)})
        w->hide();
    connect(Check1, &QCheckBox::toggled, this, [this](bool marcado) {
        Label5->setVisible(marcado);
        TxtObserva->setVisible(marcado);
        CmdTeclado->setVisible(marcado);
        if (m_app.state<EstadoPresenciaExterna>().PresenciaExternaCargada)
            CargaIncidencias(marcado);
    });
    // The observations typed on the text prompt, starting from what they
    // hold; a prompt left changes nothing.
    connect(CmdTeclado, &QAbstractButton::clicked, this, [this] {
        const auto texto = FrmNuevoCliente::pide(m_app, this, QStringLiteral("Observaciones"), TxtObserva->text(),
                                                 TxtObserva->maxLength(), ModoCliente::Observaciones);
        if (!texto)
            return;
        TxtObserva->setText(*texto);
        TxtObserva->setFocus();
    });

    Command1 = tecla(QStringLiteral("Command1"), QStringLiteral("Acpetar"));
    Command1->setPicture(ImageList48(45));
    Command2 = tecla(QStringLiteral("Command2"), QStringLiteral("Cancelar"));
    Command2->setPicture(ImageList48(46));
    Command3 = tecla(QStringLiteral("Command3"), QStringLiteral("Reconectar con base datos web"));
    Command3->setPicture(NuevosimagenBotones128(2));
    rejilla->addWidget(Command1, 7, 0, 1, 2);
    rejilla->addWidget(Command2, 7, 2, 1, 2);
    rejilla->addWidget(Command3, 7, 4, 1, 2);
    // The reconnect key hides once an outside attendance system is loaded;
    // with none configured it stays, and tells why it cannot connect.
    const auto &externa = m_app.state<EstadoPresenciaExterna>();
    Command3->setVisible(externa.RutaPresenciaExterna.isEmpty() || !externa.PresenciaExternaCargada);
    connect(Command3, &QAbstractButton::clicked, this, [this] {
        auto &st = m_app.state<EstadoPresenciaExterna>();
        if (CargaPresenciaExterna(m_app, st.RutaPresenciaExterna))
            Command3->hide();
    });
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int fila) {
        IdIncidenciaElegida = fila >= 0 && fila < m_idsIncidencias.size() ? m_idsIncidencias.at(fila) : QString();
    });
    connect(Command1, &QAbstractButton::clicked, this, &FrmControlPresencia::Command1_Click);
    connect(Command2, &QAbstractButton::clicked, this, [this] {
        m_fichado = false;
        reject();
    });

    PonPunteroNormal();
    Combo1->addItems(TiposMovimientoPresencia());
    sinOperador();
    Text1->setFocus();
}

QString FrmControlPresencia::operadorIdentificado() const
{
    return LblNombre->property(kTag).toString();
}

void FrmControlPresencia::sinOperador()
{
    LblNombre->setProperty(kTag, QStringLiteral("0"));
    Text1->clear();
    LblNombre->clear();
    Command1->hide();
    Frame1->hide();
}

void FrmControlPresencia::Numeros_Click(int indice)
{
    if (Text1->hasSelectedText())
        Text1->setText(QString::number(indice));
    else
        Text1->setText(Text1->text() + QString::number(indice));
    Text1->end(false);
    LblNombre->clear();
}

void FrmControlPresencia::Aceptarr_Click(int indice)
{
    if (Text1->text().trimmed().isEmpty()) {
        sinOperador();
        return;
    }
    if (indice == 0) {
        IdentificaOperador();
    } else {
        Text1->clear();
        if (m_vacioSinOperador)
            sinOperador();
    }
}

void FrmControlPresencia::MarcaOperadorTarjetas()
{
    IdentificaOperador();
}

void FrmControlPresencia::IdentificaOperador()
{
    const QString huella = m_huella;
    if (!huella.isEmpty())
        Text1->setText(huella);
    const QString codigo = Text1->text().trimmed();
    if (codigo.isEmpty())
        return;
    const DatosOperador *elegido = nullptr;
    const auto &lista = m_app.state<EstadoOperadores>().ListaOperadores;
    // The code "0" is no card: operators without one carry it. A finger
    // names its operator by code.
    for (int i = 1; i < lista.size() && !elegido; ++i) {
        const DatosOperador &o = lista.at(i);
        if (o.Codigo.isEmpty())
            continue;
        if (!huella.isEmpty() && o.Codigo == huella)
            elegido = &o;
        else if (codigo != u"0"
                 && (o.CodigoBarras.compare(codigo, Qt::CaseInsensitive) == 0
                     || (!o.CodigoBarras2.isEmpty() && o.CodigoBarras2.compare(codigo, Qt::CaseInsensitive) == 0)))
            elegido = &o;
    }
    if (!elegido) {
        LblNombre->setProperty(kTag, QStringLiteral("0"));
        LblNombre->setText(QStringLiteral(" E R R O R"));
        Text1->clear();
        Command1->hide();
        Frame1->hide();
        return;
    }
    Frame1->show();
    Command1->show();
    LblNombre->setProperty(kTag, elegido->Codigo);
    LblNombre->setText(elegido->Nombre);
    UltimoFichaje ultimo;
    try {
        ultimo = DameUltimoFichaje(m_app, elegido->Codigo, elegido->Nombre);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("DameUltimoFichaje ") + TextoErrorRegistro(e));
    }
    const int fila = ultimo.TipoMovimiento.isEmpty() ? 0 : Combo1->findText(ultimo.TipoMovimiento);
    if (fila >= 0)
        Combo1->setCurrentIndex(fila);
    else
        Combo1->setCurrentText(ultimo.TipoMovimiento);
    EsEntrada = ultimo.Estado != u"DENTRO";
    Label2->setText(EsEntrada ? QStringLiteral("ENTRADA") : QStringLiteral("SALIDA"));
    if (m_app.state<EstadoPresenciaExterna>().PresenciaExternaCargada)
        CargaIncidencias(false);
    Label1->show();
}

void FrmControlPresencia::CargaIncidencias(bool incidencias)
{
    Combo1->clear();
    m_idsIncidencias.clear();
    QStringList nombres;
    for (const IncidenciaPresencia &i : m_app.state<EstadoPresenciaExterna>().IncidenciasPresencia) {
        if ((i.Numero != u"0") != incidencias)
            continue;
        if (i.id_fichajes_tipo != (EsEntrada ? u"1" : u"2"))
            continue;
        nombres << i.Nombre;
        m_idsIncidencias << i.ID_INCIDENCIAS;
    }
    Combo1->addItems(nombres);
    if (!nombres.isEmpty())
        Combo1->setCurrentIndex(0);
    IdIncidenciaElegida = m_idsIncidencias.value(Combo1->currentIndex());
}

void FrmControlPresencia::EnviaFichajeWeb()
{
    const QString id = DameIdEmpleadoPresencia(m_app, operadorIdentificado());
    if (id.isEmpty()) {
        const QString texto = QStringLiteral("El operador no esta registrado correctamente en la web");
        Aviso(m_app, texto);
        EscribeLog(m_app, texto + u' ' + LblNombre->text());
        return;
    }
    MeteFichajeExterno(m_app, id, IdIncidenciaElegida);
}

void FrmControlPresencia::Command1_Click()
{
    auto &d = m_app.state<EstadoDialogos>();
    const auto paso = [this](char n) {
        if (m_registraPasos)
            EscribeLog(m_app, QStringLiteral("Control presencia ") + QLatin1Char(n));
    };
    const QString codigo = operadorIdentificado();
    paso('1');
    Fichaje f;
    f.Operador = codigo;
    f.NombreOperador = LblNombre->text();
    f.Caja = m_app.state<AjustesCaja>().CajaDefecto;
    IntentaPaso(m_app, QStringLiteral("Control presencia "),
                [&] { f.DescripcionCaja = DameDescripcionCaja(m_app, f.Caja); });
    f.Momento = m_app.clock().now();
    f.TipoMovimiento = Combo1->currentText();
    f.Entrada = EsEntrada;
    f.Motivo = TxtObserva->text();
    // A movement that could not be stored (told already) gets no slip.
    const FichajeGrabado guardado = GrabaFichaje(m_app, f);
    paso('3');
    const bool externa = m_app.state<EstadoPresenciaExterna>().PresenciaExternaCargada;
    const QString recibo = kReciboPresencia.lee(m_app);
    paso('4');
    if (guardado.Grabado && !externa && recibo == u"SI")
        ImprimeReciboPresencia(m_app, Label2->text(), LblNombre->text(), Combo1->currentText(), TxtObserva->text());
    kReciboPresencia.guarda(m_app, recibo == u"SI" ? QStringLiteral("SI") : QStringLiteral("NO"));
    // A movement another till made already went out from there.
    if (externa && !guardado.YaHecho)
        EnviaFichajeWeb();
    bool alguno = true;
    IntentaPaso(m_app, QStringLiteral("Control presencia "), [&] { alguno = HayOperadorActivo(m_app); });
    if (!alguno) {
        d.TipoMensaje = 2;
        d.TextoMensaje = QStringLiteral("¿Desea apagar el equipo?");
        if (MuestraMensaje(m_app)) {
            FrmApagar apagar(m_app, this);
            m_app.dialogs().show(apagar);
        }
    }
    m_fichado = true;
    paso('7');
    accept();
}

FrmControlPresenciaHuella::FrmControlPresenciaHuella(App &app, QWidget *parent)
    : FrmControlPresencia(app, parent)
{
    setObjectName(QStringLiteral("FrmControlPresenciaHuella"));
    IMAGE1 = ui::Nombrado<QLabel>(this, QStringLiteral("IMAGE1"));
    if (auto *rejilla = qobject_cast<QGridLayout *>(layout()))
        rejilla->addWidget(IMAGE1, 0, 4, 3, 2);
    if (const auto &lector = app.state<EstadoLectorHuellas>().Lector)
        connect(lector.get(), &LectorHuellas::capturaCompleta, this, &FrmControlPresenciaHuella::HuellaCapturada);
    m_vacioSinOperador = true;
    m_registraPasos = true;
    connect(Text1, &QLineEdit::textEdited, this, [this](const QString &texto) {
        if (texto.trimmed().isEmpty())
            sinOperador();
    });
}

void FrmControlPresenciaHuella::HuellaCapturada(const QByteArray &muestra, int *estado)
{
    // The till's fingerprint operator is forgotten at each reading and is
    // the one whose finger it was on a match.
    OperadorHuella &identificado = EmpiezaLecturaHuella(m_app);
    int rechazo = 0;
    HuellaReconocida huella;
    IntentaPaso(m_app, QStringLiteral("Control presencia huella "),
                [&] { huella = ReconoceHuella(m_app, muestra, &rechazo); });
    if (estado && rechazo)
        *estado = rechazo;
    if (!huella) {
        LblNombre->setText(QStringLiteral("No hay huellas registradas"));
        IMAGE1->setPixmap(FrmClaveHuella::ImageList1(2));
        return;
    }
    const OperadorHuella &op = m_app.state<EstadoOperadoresHuella>().ListaOperadoresHuella[huella.Indice];
    identificado = op;
    IMAGE1->setPixmap(FrmClaveHuella::ImageList1(3));
    LblNombre->setText(op.Nombre);
    // The finger serves only the identification it starts.
    m_huella = QString::number(op.Codigo);
    IdentificaOperador();
    m_huella.clear();
}

} // namespace tpv
