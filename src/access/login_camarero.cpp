#include "access/accesos_fallidos.h"
#include "access/login_camarero.h"

#include "access/frm_camarero_huella.h"
#include "access/frm_camarero_pulsera.h"
#include "access/frm_control_presencia.h"
#include "access/frm_selecciona_camar.h"
#include "rights/frm_clave.h"
#include "rights/lector_huellas.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/operadores.h"
#include "services/peticiones_servidor.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cobro.h"
#include "state/estado_pedido_cliente.h"
#include "ui/touch_button.h"

#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tpv {

namespace {

// The initials of a name: the first letter of its first two words.
QString iniciales(const QString &nombre)
{
    QString r;
    for (const QString &palabra : nombre.split(u' ', Qt::SkipEmptyParts)) {
        r += palabra.at(0).toUpper();
        if (r.size() == 2)
            break;
    }
    return r;
}

ui::TouchButton *botonDialogo(QWidget *padre, const QString &nombre, const QString &texto)
{
    auto *b = new ui::TouchButton(padre);
    b->setObjectName(nombre);
    b->setCaption(texto);
    b->setMinimumHeight(60);
    return b;
}

// The three buttons both operator dialogs end with: Aceptar accepts,
// Cancelar rejects, and "Fichar" is left for the dialog to connect.
void anadeBotones(QDialog *dialogo, QVBoxLayout *capa, ui::TouchButton *&aceptar, ui::TouchButton *&cancelar,
                  ui::TouchButton *&fichar)
{
    aceptar = botonDialogo(dialogo, QStringLiteral("Aceptar"), QStringLiteral("Aceptar"));
    cancelar = botonDialogo(dialogo, QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    fichar = botonDialogo(dialogo, QStringLiteral("Command3"), QStringLiteral("Fichar"));
    capa->addWidget(aceptar);
    capa->addWidget(cancelar);
    capa->addWidget(fichar);
    QObject::connect(aceptar, &QAbstractButton::clicked, dialogo, &QDialog::accept);
    QObject::connect(cancelar, &QAbstractButton::clicked, dialogo, &QDialog::reject);
}

// The operator whose code or one of whose card codes is `texto`.
const DatosOperador *buscaOperador(App &app, const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return nullptr;
    for (const DatosOperador &o : app.state<EstadoOperadores>().ListaOperadoresLeidos) {
        if (o.Codigo.isEmpty())
            continue;
        if (o.Codigo.compare(t, Qt::CaseInsensitive) == 0
            || (o.Tarjeta1 != QStringLiteral("0") && o.Tarjeta1.compare(t, Qt::CaseInsensitive) == 0)
            || (!o.Tarjeta2.isEmpty() && o.Tarjeta2.compare(t, Qt::CaseInsensitive) == 0))
            return &o;
    }
    return nullptr;
}

// The attendance dialog of the operator prompts; true when a movement was
// stored: the server program is asked to restart (it follows who is at
// work) and the operators are read again so the prompt follows who is in.
bool fichar(App &app, QWidget *padre)
{
    const bool huella = app.state<ParametrosCobro>().HuellaActivo && app.state<AjustesConexion>().EsSqlServer;
    std::unique_ptr<FrmControlPresencia> presencia = huella ? std::make_unique<FrmControlPresenciaHuella>(app, padre)
                                                            : std::make_unique<FrmControlPresencia>(app, padre);
    app.dialogs().show(*presencia);
    if (!presencia->Resultado())
        return false;
    IntentaPaso(app, QStringLiteral("ReiniciaServidor "), [&] { ReiniciaServidor(app); });
    IntentaPaso(app, QStringLiteral("CargaOperadores "), [&] { CargaOperadores(app); });
    return true;
}

} // namespace

FrmLoginCamarero::FrmLoginCamarero(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmLoginCamarero"));
    setWindowTitle(QStringLiteral("Identificación del operador"));
    auto *capa = new QVBoxLayout(this);
    txtCodigo = new QLineEdit(this);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    txtCodigo->setEchoMode(QLineEdit::Password);
    capa->addWidget(txtCodigo);
    LblNombre = new QLabel(this);
    LblNombre->setObjectName(QStringLiteral("LblNombre"));
    capa->addWidget(LblNombre);
    anadeBotones(this, capa, Aceptar, Cancelar, Command3);
    connect(Command3, &QAbstractButton::clicked, this, [this] { fichar(m_app, this); });
    connect(txtCodigo, &QLineEdit::returnPressed, this, &FrmLoginCamarero::accept);
}

void FrmLoginCamarero::accept()
{
    if (const DatosOperador *o = buscaOperador(m_app, txtCodigo->text())) {
        // Only an operator clocked in works; the operators are read again,
        // so one who clocked in at another till gets in at the next try.
        if (!o->Activo) {
            LblNombre->setText(QStringLiteral("Operador no activo"));
            txtCodigo->clear();
            IntentaPaso(m_app, QStringLiteral("CargaOperadores "), [&] { CargaOperadores(m_app); });
            return;
        }
        auto &id = m_app.state<EstadoIdentificacionOperador>();
        m_operador = o->Codigo;
        id.CodigoOperadorIdentificado = o->Codigo;
        id.NombreOperadorIdentificado = o->Nombre;
        id.FotoOperadorIdentificado = o->Foto;
        QDialog::accept();
        return;
    }
    // Nobody with that code: type again.
    LblNombre->setText(QStringLiteral("Código de Operador incorrecto"));
    if (!txtCodigo->text().trimmed().isEmpty())
        RegistraAccesoFallido(m_app, QStringLiteral("código o tarjeta"), QStringLiteral("la identificación de operador"));
    txtCodigo->selectAll();
}

QIcon FotoOperadorLista(const DatosOperador &operador, QSize tamano)
{
    if (operador.Foto.compare(QStringLiteral("SINFOTO"), Qt::CaseInsensitive) != 0 && QFileInfo(operador.Foto).isFile()) {
        const QPixmap foto(operador.Foto);
        if (!foto.isNull())
            return QIcon(foto);
    }
    const QString letras = iniciales(operador.Nombre);
    if (letras.isEmpty() || !tamano.isValid() || tamano.isEmpty())
        return QIcon();
    QPixmap dibujo(tamano);
    dibujo.fill(QColor(0x1C, 0x1C, 0x1C));
    QPainter pintor(&dibujo);
    pintor.setPen(Qt::white);
    QFont letra = pintor.font();
    letra.setBold(true);
    letra.setPixelSize(std::max(8, tamano.height() / 2));
    pintor.setFont(letra);
    pintor.drawText(dibujo.rect(), Qt::AlignCenter, letras);
    pintor.end();
    return QIcon(dibujo);
}

FrmCamareroGrafico::FrmCamareroGrafico(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmCamareroGrafico"));
    setWindowTitle(QStringLiteral("Operadores"));
    auto *capa = new QVBoxLayout(this);
    Lista = new QListWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setIconSize(QSize(96, 96));
    cargaLista();
    capa->addWidget(Lista);
    anadeBotones(this, capa, Aceptar, Cancelar, Command3);
    AnadeCamar = botonDialogo(this, QStringLiteral("AñadeCamar"), QStringLiteral("Añadir operador"));
    capa->addWidget(AnadeCamar);
    connect(AnadeCamar, &QAbstractButton::clicked, this, [this] {
        if (!Pregunta(m_app, QStringLiteral("Añade un nuevo Operador")))
            return;
        MuestraActivaOperadores(m_app);
        cargaLista();
    });
    // Clocking in or out changes who is listed.
    connect(Command3, &QAbstractButton::clicked, this, [this] {
        if (fichar(m_app, this))
            cargaLista();
    });
    connect(Lista, &QListWidget::itemClicked, this, &FrmCamareroGrafico::accept);
}

void FrmCamareroGrafico::cargaLista()
{
    Lista->clear();
    const auto &leidos = m_app.state<EstadoOperadores>().ListaOperadoresLeidos;
    // Only the delivery drivers while a driver is chosen, when any is active.
    const bool repartidores = m_app.state<EstadoPedidoCliente>().SoloRepartidores
                              && std::any_of(leidos.begin(), leidos.end(), [](const DatosOperador &o) {
                                     return !o.Codigo.isEmpty() && o.Activo && o.Reparto;
                                 });
    for (const DatosOperador &o : leidos) {
        if (o.Codigo.isEmpty() || !o.Activo || (repartidores && !o.Reparto))
            continue;
        auto *item = new QListWidgetItem(FotoOperadorLista(o, Lista->iconSize()), o.Nombre, Lista);
        item->setData(Qt::UserRole, o.Codigo);
    }
}

void FrmCamareroGrafico::seleccionaOperador(const QString &codigo)
{
    for (int i = 0; i < Lista->count(); ++i) {
        if (Lista->item(i)->data(Qt::UserRole).toString() == codigo) {
            Lista->setCurrentRow(i);
            return;
        }
    }
}

bool FrmCamareroGrafico::claveAceptada(const QString &codigo)
{
    const auto &operadores = m_app.state<EstadoOperadores>();
    const auto o = std::find_if(operadores.ListaOperadoresLeidos.cbegin(), operadores.ListaOperadoresLeidos.cend(),
                                [&](const DatosOperador &d) { return d.Codigo == codigo; });
    if (o == operadores.ListaOperadoresLeidos.cend())
        return false;
    const QString tarjeta = o->Tarjeta1.trimmed();
    if (m_app.state<EstadoIdentificacionOperador>().IdentificacionDesactivada || tarjeta.isEmpty() || tarjeta == u"0")
        return true;
    // An operator with a card code gives it (typed or read) to be taken.
    m_app.state<EstadoDialogos>().TextoMensaje = QStringLiteral("Clave para ") + o->Nombre;
    std::optional<QString> entrada;
    {
        FrmClave clave(m_app, this);
        m_app.dialogs().show(clave);
        entrada = clave.Respuesta();
    }
    if (!entrada || entrada->isEmpty())
        return false;
    if (*entrada == o->Tarjeta1)
        return true;
    bool numero = false;
    const int slot = codigo.toInt(&numero);
    return numero && slot >= 0 && slot < operadores.ListaOperadores.size()
           && !operadores.ListaOperadores.at(slot).Tarjeta2.isEmpty() && *entrada == operadores.ListaOperadores.at(slot).Tarjeta2;
}

void FrmCamareroGrafico::accept()
{
    m_app.state<EstadoIdentificacionOperador>().TicksInactividad = 0;
    if (QListWidgetItem *item = Lista->currentItem()) {
        const QString codigo = item->data(Qt::UserRole).toString();
        // A code refused leaves the picker open, with no message.
        if (!claveAceptada(codigo))
            return;
        m_operador = codigo;
    }
    QDialog::accept();
}

std::optional<QString> MuestraLoginCamarero(App &app)
{
    std::unique_ptr<FrmLoginCamarero> dialogo =
        ModoHuella(app) ? std::make_unique<FrmCamareroHuella>(app) : std::make_unique<FrmCamareroPulsera>(app);
    app.dialogs().show(*dialogo);
    app.state<EstadoIdentificacionOperador>().TicksInactividad = 0;
    return dialogo->Resultado();
}

std::optional<QString> MuestraCamareroGrafico(App &app)
{
    FrmCamareroGrafico dialogo(app);
    app.dialogs().show(dialogo);
    app.state<EstadoIdentificacionOperador>().TicksInactividad = 0;
    return dialogo.Resultado();
}

} // namespace tpv
