/*
 * Identifies the operator at the till, either by a typed code or card (FrmLoginCamarero) or from a
 * paged grid of pictures (FrmCamareroGrafico), and hands the chosen code back through the two
 * Muestra functions at the end. Both dialogs work from ListaOperadoresOrden in EstadoOperadores,
 * which CargaOperadores refreshes. The picker copies the operators it may list into m_camareros
 * with cargaLista, and dibujaPagina draws one page of that copy. While it waits, its timers turn
 * the adverts, refresh the notices and the clock, and notice a long wait. Accepting goes through
 * claveAceptada before the dialog closes, and done then stops the adverts.
 */
#include "access/accesos_fallidos.h"
#include "access/login_camarero.h"

#include "access/frm_camarero_huella.h"
#include "access/frm_camarero_pulsera.h"
#include "access/frm_control_presencia.h"
#include "access/frm_selecciona_camar.h"
#include "printing/frm_imprimir.h"
#include "rights/frm_clave.h"
#include "rights/lector_huellas.h"
#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/venta_abierta.h"
#include "services/eventos_camaras.h"
#include "core/servicios.h"
#include "state/acciones_pantalla_ventas.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/operadores.h"
#include "services/peticiones_servidor.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cobro.h"
#include "printing/definicion_ticket.h"
#include "printing/visor_cliente.h"
#include "services/avisos_web.h"
#include "state/ajustes_dispositivos.h"
#include "state/totales_pantalla_ventas.h"
#include "state/estado_camaras.h"
#include "state/estado_cierre_venta.h"
#include "state/estado_pantalla_ventas.h"
#include "state/lineas_publicidad.h"
#include "state/parametros_documentos.h"
#include "state/estado_pedido_cliente.h"
#include "state/parametros_cocina.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/peticion_imprimir.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QFileInfo>
#include <QDateTime>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScreen>
#include <QIcon>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTime>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tpv {

namespace {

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
    // The three references are the calling dialog's own members, so its button pointers are valid
    // as soon as this returns and can be connected or moved afterwards.
    aceptar = botonDialogo(dialogo, QStringLiteral("Aceptar"), QStringLiteral("Aceptar"));
    cancelar = botonDialogo(dialogo, QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    fichar = botonDialogo(dialogo, QStringLiteral("Command3"), QStringLiteral("Fichar"));
    capa->addWidget(aceptar);
    capa->addWidget(cancelar);
    capa->addWidget(fichar);
    // accept and reject are virtual, so these connections reach the overrides of the dialog passed
    // in, although they name QDialog's members.
    QObject::connect(aceptar, &QAbstractButton::clicked, dialogo, &QDialog::accept);
    QObject::connect(cancelar, &QAbstractButton::clicked, dialogo, &QDialog::reject);
}

// The operator whose code or one of whose card codes is `texto`.
const DatosOperador *buscaOperador(App &app, const QString &texto)
{
    // The result points into ListaOperadoresOrden itself, so it must not be used after
    // CargaOperadores has read the operators again; accept returns right after such a reload.
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return nullptr;
    for (const DatosOperador &o : app.state<EstadoOperadores>().ListaOperadoresOrden) {
        if (o.Codigo.isEmpty())
            continue;
        // A CodigoBarras of "0" stands for no card, so typing 0 does not match everyone without
        // one. An empty CodigoBarras needs no test because the text searched for is not empty.
        // Letter case is ignored, and the first match in list order wins.
        if (o.Codigo.compare(t, Qt::CaseInsensitive) == 0
            || (o.CodigoBarras != QStringLiteral("0") && o.CodigoBarras.compare(t, Qt::CaseInsensitive) == 0)
            || (!o.CodigoBarras2.isEmpty() && o.CodigoBarras2.compare(t, Qt::CaseInsensitive) == 0))
            return &o;
    }
    return nullptr;
}

// The attendance dialog of the operator prompts; true when a movement was
// stored: the server program is asked to restart (it follows who is at
// work) and the operators are read again so the prompt follows who is in.
// `conHuella` names the form; without it the fingerprint login setting on
// a server database gives the fingerprint form.
bool fichar(App &app, QWidget *padre, std::optional<bool> conHuella = std::nullopt)
{
    // A form named by the caller wins over the settings; the picker names none and so follows
    // them.
    const bool huella =
        conHuella.value_or(app.state<ParametrosCobro>().HuellaActivo && app.state<AjustesConexion>().EsSqlServer);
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

// Hours are compared as "HH:mm" text, which sorts like time because both parts have two digits.
// The stored minute itself does not count as passed: with "10:05" stored, 10:05 gives false and
// 10:06 gives true. With nothing stored the default is the present minute, which also gives false.
bool TocaRecargarOperadores(App &app)
{
    const QDateTime momento = app.clock().now();
    const QString ahora = momento.toString(QStringLiteral("HH:mm"));
    QString recarga = LeeAjuste(app, kSeccionValoresDefecto, QStringLiteral("OperPresenciaHora"), ahora);
    // Set past midnight, the hour carries its day and is waited for.
    if (const QDateTime dia = QDateTime::fromString(recarga, QStringLiteral("dd/MM/yyyy HH:mm")); dia.isValid())
        return momento.toString(QStringLiteral("yyyyMMddHHmm")) > dia.toString(QStringLiteral("yyyyMMddHHmm"));
    // A value that reads neither as a day with hour nor as an hour is replaced by the present
    // minute, so the comparison below is false.
    if (!QTime::fromString(recarga, QStringLiteral("HH:mm")).isValid())
        recarga = ahora;
    return ahora > recarga;
}

// The next reload is put 300 seconds ahead. At 10:00 this stores "10:05"; at 23:57 it stores the
// next day together with 00:02, because a bare "00:02" would look long passed at 23:58 and cause a
// reload at once.
void GuardaHoraRecargaOperadores(App &app)
{
    const QDateTime ahora = app.clock().now();
    const QDateTime luego = ahora.addSecs(300);
    GuardaAjuste(app, kSeccionValoresDefecto, QStringLiteral("OperPresenciaHora"),
                 luego.date() == ahora.date() ? luego.toString(QStringLiteral("HH:mm"))
                                              : luego.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
}

// The listing takes its request from shared state, so the fields are set before FrmImprimir is
// built. With a code, that operator also stands in as the current one while the listing is open,
// and the previous one is put back afterwards; without a code the listing covers everyone and the
// current operator is not touched.
void MuestraConsumosPendientes(App &app, QWidget *padre, const std::optional<QString> &codigo)
{
    auto &peticion = app.state<PeticionImprimir>();
    peticion.DetalleOperador = true;
    peticion.DetalleTodo = !codigo;
    auto &venta = app.state<EstadoVenta>();
    const QString operador = venta.CodigoOperadorActual;
    if (codigo) {
        peticion.MiCamareroActual = *codigo;
        venta.PonCodigoOperadorActual(*codigo);
    }
    {
        // The inner block destroys the listing before the operator and the request are put back.
        FrmImprimir listado(app, padre);
        app.dialogs().show(listado);
    }
    if (codigo)
        venta.PonCodigoOperadorActual(operador);
    peticion.DetalleOperador = false;
}

namespace {

// Forty asterisks, sent both in place of an empty advert line and when the adverts end.
const QString kVisorEnBlanco(40, u'*');

// The advert lines of the customer display, with the empty element that
// follows the last one.
QStringList lineasVisorPubli(App &app)
{
    // The list is one longer than LineasVisor: three stored lines give indices 0 to 3, with the
    // empty element at 3. SiguienteAnuncioVisor relies on that extra element to find the end.
    QStringList lineas;
    for (const DefinicionTicket &l : app.state<TextosTicket>().LineasVisor)
        lineas << l.Texto;
    return lineas << QString();
}

// The advert line `indice`; with `blanquea` an empty one blanks the
// display, else it goes as stored (an empty text writes nothing); with
// `recortada` without its outer blanks.
void enviaAnuncioVisor(App &app, int indice, bool blanquea, bool recortada = false)
{
    const QStringList lineas = lineasVisorPubli(app);
    // An index outside the list writes nothing and leaves the display as it was; with no stored
    // lines this is already the case for index 1.
    if (indice < 0 || indice >= lineas.size())
        return;
    QString texto = recortada ? lineas.at(indice).trimmed() : lineas.at(indice);
    if (blanquea && texto.trimmed().isEmpty())
        texto = kVisorEnBlanco;
    EscribeVisor(app, texto);
}

} // namespace

void ArrancaAnunciosVisor(App &app, int &indice, QTimer *timer)
{
    // The rotation begins at 1; the element at index 0 is not shown by it.
    indice = 1;
    // The first line goes as stored: with a single advert line the empty
    // element after it leaves the display as it was.
    try {
        enviaAnuncioVisor(app, indice, false);
    } catch (const std::exception &) {
    }
    // VisorPubli is in seconds, so 5 gives 5000 ms. The callers here start the adverts only when
    // it is above 0; an interval of zero would fire on every turn of the event loop.
    timer->setInterval(app.state<AjustesDispositivos>().VisorPubli * 1000);
    timer->start();
}

void SiguienteAnuncioVisor(App &app, int &indice, bool recortada)
{
    const qsizetype ultimo = lineasVisorPubli(app).size() - 1;
    // With four stored lines the list has five elements and ultimo is 4, so the index goes 1, 2, 3
    // and back to 1 without stopping on the empty element.
    indice = ultimo == indice + 1 ? 1 : indice + 1;
    // A failed write is dropped. The index has already moved on, so the next tick tries the
    // following line.
    try {
        enviaAnuncioVisor(app, indice, true, recortada);
    } catch (const std::exception &) {
    }
}

void ApagaAnunciosVisor(App &app)
{
    // Without adverts the display was not used by them, so whatever it shows is left alone.
    if (app.state<AjustesDispositivos>().VisorPubli <= 0)
        return;
    QString blanco = kVisorEnBlanco;
    EscribeVisor(app, blanco);
}

// Joins the first and third pieces of a text divided by carriage returns: pieces "TOTAL", "" and
// "12,50" become "TOTAL  12,50". With fewer than three pieces the text is returned unchanged.
QString FormateaTotal(const QString &total)
{
    const QStringList partes = total.split(u'\r');
    return partes.size() >= 3 ? partes.at(0) + QStringLiteral("  ") + partes.at(2) : total;
}

// The timer is returned stopped, and the parent owns it. Connecting and starting it are left to
// the caller.
QTimer *TemporizadorOperador(QObject *padre, const char *nombre, int ms)
{
    auto *t = new QTimer(padre);
    t->setObjectName(QLatin1String(nombre));
    t->setInterval(ms);
    return t;
}

// The notices are shown here but not hidden again: a flag that has gone back to false leaves its
// label as it is.
void MuestraAvisosEspera(App &app, QLabel *pedidosOnline, QLabel *avisosMesas)
{
    const auto &pantalla = app.state<EstadoPantallaVentas>();
    if (pantalla.VisibleAvisos)
        pedidosOnline->show();
    if (pantalla.VisibleAvisosMesas)
        avisosMesas->show();
}

void EventoCamarasOperador(App &app, const QString &texto)
{
    if (!app.state<EstadoCamaras>().ConCamaras)
        return;
    // The event carries ten texts, "0" in each except the one at index 4, which takes the message.
    QStringList textos(10, QStringLiteral("0"));
    textos[4] = texto;
    EnviaEventoCamaras(app, 22, textos);
}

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
    // The member is read when the key is pressed, not when this line runs, so a derived form can
    // still set it after this constructor.
    connect(Command3, &QAbstractButton::clicked, this, [this] { fichar(m_app, this, m_presenciaConHuella); });
    // Enter in the field and the Aceptar button lead to the same accept.
    connect(txtCodigo, &QLineEdit::returnPressed, this, &FrmLoginCamarero::accept);
}

void FrmLoginCamarero::accept()
{
    if (const DatosOperador *o = buscaOperador(m_app, txtCodigo->text())) {
        // Only an operator clocked in works; the operators are read again,
        // so one who clocked in at another till gets in at the next try.
        if (!o->Activo) {
            LblNombre->setText(QStringLiteral("Operador no activo"));
            // An inactive operator's code is known, so this path does not register a failed
            // access.
            txtCodigo->clear();
            IntentaPaso(m_app, QStringLiteral("CargaOperadores "), [&] { CargaOperadores(m_app); });
            return;
        }
        // The identity is put in shared state before the dialog closes, so it is there as soon as
        // the modal show returns.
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
    // Accepting with an empty field shows the message too, but is not registered as a failed
    // access.
    if (!txtCodigo->text().trimmed().isEmpty())
        RegistraAccesoFallido(m_app, QStringLiteral("código o tarjeta"), QStringLiteral("la identificación de operador"));
    // With the text selected, the next code typed replaces the wrong one.
    txtCodigo->selectAll();
}

// Uses the operator's own photo when the path is an existing file that loads as an image; the
// marker "SINFOTO", a lost file or an unreadable one fall back to the common picture. The photo
// goes in at its full size, while the common picture is scaled to `tamano`.
QIcon FotoOperadorLista(const DatosOperador &operador, QSize tamano)
{
    if (operador.Foto.compare(QStringLiteral("SINFOTO"), Qt::CaseInsensitive) != 0 && QFileInfo(operador.Foto).isFile()) {
        const QPixmap foto(operador.Foto);
        if (!foto.isNull())
            return QIcon(foto);
    }
    // Without a usable size the common picture cannot be scaled, so the caller gets a null icon.
    if (!tamano.isValid() || tamano.isEmpty())
        return QIcon();
    return QIcon(ui::FrmDibujosMesas::camarerobotones(1).scaled(tamano, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

FrmCamareroGrafico::FrmCamareroGrafico(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmCamareroGrafico"));
    setWindowTitle(QStringLiteral("Operadores"));
    auto *capa = new QVBoxLayout(this);
    Lista = new QListWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setIconSize(QSize(96, 96));
    // The pictures in a grid of whole rows (ajustaLista), the page keys
    // at its sides and the other keys in two rows below it.
    Lista->setViewMode(QListView::IconMode);
    Lista->setMovement(QListView::Static);
    Lista->setResizeMode(QListView::Adjust);
    Lista->setWrapping(true);
    Lista->setUniformItemSizes(true);
    // A cell is the icon plus room for one line of name: 104 wide, and 128 high if a line of text
    // takes 20. ajustaLista counts rows and columns with this size.
    Lista->setGridSize(QSize(Lista->iconSize().width() + 8, Lista->iconSize().height() + Lista->fontMetrics().lineSpacing() + 12));
    auto *paginas = new QHBoxLayout;
    Command1 = botonDialogo(this, QStringLiteral("Command1"), QStringLiteral("<"));
    Command2 = botonDialogo(this, QStringLiteral("Command2"), QStringLiteral(">"));
    for (ui::TouchButton *b : {Command1, Command2})
        b->setFixedWidth(60);
    paginas->addWidget(Command1);
    paginas->addWidget(Lista, 0, Qt::AlignCenter);
    paginas->addWidget(Command2);
    capa->addLayout(paginas);
    anadeBotones(this, capa, Aceptar, Cancelar, Command3);
    // The picker is left only by choosing an operator: no way out without
    // one, so an idle till cannot go on under the last operator unasked.
    disconnect(Cancelar, &QAbstractButton::clicked, this, &QDialog::reject);
    Cancelar->hide();
    AnadeCamar = botonDialogo(this, QStringLiteral("AñadeCamar"), QStringLiteral("Añadir operador"));
    fpBtn1 = botonDialogo(this, QStringLiteral("fpBtn1"), QStringLiteral("Ventas pendientes operador"));
    fpBtn2 = botonDialogo(this, QStringLiteral("fpBtn2"), QStringLiteral("Todas las ventas pendientes"));
    command4 = botonDialogo(this, QStringLiteral("command4"), QStringLiteral("Refrescar"));
    FpPedidos = botonDialogo(this, QStringLiteral("FpPedidos"), QStringLiteral("Pedidos"));
    auto *teclas = new QGridLayout;
    int tecla = 0;
    capa->removeWidget(Cancelar);
    for (ui::TouchButton *b : {Aceptar, Command3, AnadeCamar, fpBtn1, fpBtn2, command4, FpPedidos}) {
        // Aceptar and Command3 were put in the column by anadeBotones and must leave it before
        // joining the grid; for the others the call does nothing.
        capa->removeWidget(b);
        b->setMinimumWidth(150);
        // Four keys to a row: the first four fill row 0, and fpBtn2, with index 4, starts row 1.
        teclas->addWidget(b, tecla / 4, tecla % 4);
        ++tecla;
    }
    capa->addLayout(teclas);

    connect(AnadeCamar, &QAbstractButton::clicked, this, [this] {
        if (!Pregunta(m_app, QStringLiteral("Añade un nuevo Operador")))
            return;
        MuestraActivaOperadores(m_app);
        // MuestraActivaOperadores has read the operators again by now, so the rebuilt list can
        // include those just activated.
        cargaLista();
    });
    // Clocking in or out changes who is listed.
    connect(Command3, &QAbstractButton::clicked, this, [this] {
        if (fichar(m_app, this))
            cargaLista();
    });
    connect(Command1, &QAbstractButton::clicked, this, [this] {
        PaginaActual = std::max(0, PaginaActual - 1);
        dibujaPagina();
    });
    connect(Command2, &QAbstractButton::clicked, this, [this] {
        PaginaActual = std::min(UltimaPagina(), PaginaActual + 1);
        dibujaPagina();
    });
    connect(fpBtn1, &QAbstractButton::clicked, this, [this] {
        // This only arms the picker: the next operator chosen gets his listing in accept instead
        // of being taken. Answering no disarms it.
        VerConsumosPendientes = Pregunta(m_app, QStringLiteral("Selecciona el Operador para ver consumos pendientes"));
    });
    connect(fpBtn2, &QAbstractButton::clicked, this, [this] { MuestraConsumosPendientes(m_app, this, std::nullopt); });
    connect(command4, &QAbstractButton::clicked, this, &FrmCamareroGrafico::RecargaOperadoresPresencia);
    Command3->setPicture(ui::FrmDibujosMesas::Menosusado(14));
    fpBtn1->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(2));
    fpBtn2->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(2));
    command4->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(9));
    Command1->setPicture(ui::FrmDibujosMesas::ImageList48(24));
    Command2->setPicture(ui::FrmDibujosMesas::ImageList48(25));
    FpPedidos->setPicture(ui::FrmDibujosMesas::ImageList48(18));
    connect(FpPedidos, &QAbstractButton::clicked, this, [this] {
        MuestraCamarerosSala = !MuestraCamarerosSala;
        // The caption names the list the key leads to, not the one on screen.
        FpPedidos->setCaption(MuestraCamarerosSala ? QStringLiteral("Pedidos") : QStringLiteral("Sala"));
        // The room staff's picture, or the delivery staff's.
        FpPedidos->setPicture(MuestraCamarerosSala ? ui::FrmDibujosMesas::ImageList48(18)
                                                   : ui::FrmDibujosMesas::ImageList128(15));
        // cargaLista filters by this shared flag, so it has to be set before the rebuild.
        m_app.state<EstadoPedidoCliente>().SoloRepartidores = !MuestraCamarerosSala;
        cargaLista();
    });
    // A touch on a picture is enough to choose. The list makes the item current on the press,
    // before the click is sent, and accept reads the current item.
    connect(Lista, &QListWidget::itemClicked, this, &FrmCamareroGrafico::accept);

    // Each label goes in at the top, so they end up in the reverse order of their creation until
    // the block below moves four of them onto the status line.
    const auto etiqueta = [this, capa](const char *nombre, const QString &texto) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(QLatin1String(nombre));
        l->setWordWrap(true);
        capa->insertWidget(0, l);
        return l;
    };
    Label1 = etiqueta("Label1", QStringLiteral("Software PALVO"));
    LblUltimaVenta = etiqueta("LblUltimaVenta", QString());
    FpPedidosMesas = etiqueta("FpPedidosMesas", QStringLiteral("HAY AVISOS  !!"));
    FpPedidosOnline = etiqueta("FpPedidosOnline", QStringLiteral("HAY PEDIDOS ONLINE !!"));
    lblHora = etiqueta("lblHora", QString());
    // The time, the last sale and the two notices on one line, under the
    // product's lines.
    {
        auto *estado = new QHBoxLayout;
        auto *avisos = new QVBoxLayout;
        for (QLabel *l : {lblHora, LblUltimaVenta, FpPedidosMesas, FpPedidosOnline})
            capa->removeWidget(l);
        avisos->addWidget(FpPedidosMesas);
        avisos->addWidget(FpPedidosOnline);
        estado->addWidget(lblHora);
        estado->addWidget(LblUltimaVenta, 1);
        estado->addLayout(avisos);
        // The position is worked out after the four labels have left the column, because their
        // removal moves Label1 up.
        capa->insertLayout(capa->indexOf(Label1) + 1, estado);
    }
    FpPedidosMesas->hide();
    FpPedidosOnline->hide();
    // Lines that change by themselves keep the room of their largest text,
    // and keys and notices that come and go keep theirs: the keys below
    // stay where the finger goes.
    {
        const QFontMetrics grande(ui::dialogFont(36, true)), largo(ui::dialogFont(27, true));
        // Label1 changes between these two fonts, so it keeps the height of one line in the large
        // one or two in the small one, whichever is more.
        Label1->setFixedHeight(std::max(grande.lineSpacing(), 2 * largo.lineSpacing()));
        LblUltimaVenta->setFixedHeight(2 * LblUltimaVenta->fontMetrics().lineSpacing());
        for (QWidget *w : std::initializer_list<QWidget *>{FpPedidosMesas, FpPedidosOnline, Command1, Command2}) {
            QSizePolicy politica = w->sizePolicy();
            politica.setRetainSizeWhenHidden(true);
            w->setSizePolicy(politica);
        }
    }
    Timer1 = TemporizadorOperador(this, "Timer1", 8000);
    Timer2 = TemporizadorOperador(this, "Timer2", 5000);
    // Fires once, five seconds after opening, to take the total away.
    Timer2->setSingleShot(true);
    Timer3 = TemporizadorOperador(this, "Timer3", 1000);
    FpbTotal = new ui::TouchButton(this);
    FpbTotal->setObjectName(QStringLiteral("FpbTotal"));
    FpbTotal->hide();
    capa->insertWidget(0, FpbTotal);
    connect(Timer2, &QTimer::timeout, this, &FrmCamareroGrafico::Timer2_Timer);
    connect(Timer3, &QTimer::timeout, this, [this] { SiguienteAnuncioVisor(m_app, IndiceLineaVisor); });
    Timer4 = TemporizadorOperador(this, "Timer4", 20000);
    TmrPedido = TemporizadorOperador(this, "TmrPedido", 10000);
    connect(Timer1, &QTimer::timeout, this, &FrmCamareroGrafico::Timer1_Timer);
    // At 20 seconds a tick, the minute shown can lag that much behind the clock.
    connect(Timer4, &QTimer::timeout, this, [this] { lblHora->setText(QTime::currentTime().toString(QStringLiteral("HH:mm"))); });
    connect(TmrPedido, &QTimer::timeout, this, &FrmCamareroGrafico::TmrPedido_Timer);

    // Opening.
    lblHora->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
    if (m_app.state<ParametrosDocumentos>().CodigoDistribuidor == u"XXX")
        Label1->hide();
    if (m_app.state<ParametrosPantallaVentas>().EsTienda) {
        fpBtn1->hide();
        fpBtn2->hide();
    }
    // The next hour is stored before the reload, so even if the reload fails, reopening the picker
    // within those minutes does not repeat it.
    if (TocaRecargarOperadores(m_app)) {
        GuardaHoraRecargaOperadores(m_app);
        IntentaPaso(m_app, QStringLiteral("CargaOperadores "), [&] { CargaOperadores(m_app); });
    }
    cargaLista();
    // Worked out after cargaLista, which can turn SoloRepartidores off when no driver is at work.
    MuestraCamarerosSala = m_app.state<ParametrosCocina>().ModoPedidos && !m_app.state<EstadoPedidoCliente>().SoloRepartidores
                           && m_app.state<ParametrosFilasCreadas>().BotonesPedidos;
    FpPedidos->setVisible(MuestraCamarerosSala);
    const auto &totales = m_app.state<TotalesPantallaVentas>();
    if (totales.FpbTotalVisible) {
        FpbTotal->setCaption(FormateaTotal(totales.FpbTotal));
        FpbTotal->show();
        // Its room stays when Timer2 hides it.
        QSizePolicy politica = FpbTotal->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        FpbTotal->setSizePolicy(politica);
    }
    LblUltimaVenta->setText(m_app.state<EstadoCierreVenta>().LblUltimaVenta);
    // Measures the whole layout, so it comes after the texts are set and the keys are shown or
    // hidden.
    ajustaLista();
    Timer1->start();
    Timer4->start();
    TmrPedido->start();
    // Started with or without a total on show, because its handler also puts the quantity back to
    // "1".
    Timer2->start();
    // While a total is shown the adverts wait, and Timer2_Timer starts them when it goes.
    if (!totales.FpbTotalVisible && m_app.state<AjustesDispositivos>().VisorPubli > 0)
        ArrancaAnunciosVisor(m_app, IndiceLineaVisor, Timer3);
}

// Sizes the list to whole cells, so no picture is cut, and then fits the window around it. It
// first shrinks the list to its bare frame to learn how much height the other widgets need, and
// gives the list what is left of the screen.
void FrmCamareroGrafico::ajustaLista()
{
    // The parent's screen is preferred; without any screen a 1024 by 768 area is assumed.
    const QScreen *pantalla = parentWidget() ? parentWidget()->screen() : screen();
    const QRect area = pantalla ? pantalla->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize celda = Lista->gridSize();
    const int marco = 2 * Lista->frameWidth();
    // The rest of the window, measured with the list at no height.
    Lista->setFixedSize(marco, marco);
    // Without this the size hint could still include the list's former height.
    layout()->activate();
    const int resto = layout()->sizeHint().height() - marco;
    // Beside the list: the two page keys and the window's margins.
    const QMargins margenes = layout()->contentsMargins();
    // Each page key is fixed at 60 wide; with 12 beside it, the two take 144 before the margins.
    const int anchoResto = 2 * (Command1->minimumWidth() + 12) + margenes.left() + margenes.right();
    // With 768 of height, 400 taken by the rest, a frame of 2 and cells of 128, 366 remain, which
    // gives 2 rows. The clamp keeps at least one row, however small the screen.
    const int filas = std::clamp((area.height() - resto - marco) / celda.height(), 1, 3);
    // The division rounds up so that a full page fits: a page of 12 in 2 rows needs 6 columns, and
    // one of 13 would need 7. A narrow screen lowers that, down to one column.
    const int columnas = std::clamp(std::min(int(kPorPagina + filas - 1) / filas, (area.width() - anchoResto - marco) / celda.width()), 1,
                                    int(kPorPagina));
    Lista->setFixedSize(columnas * celda.width() + marco, filas * celda.height() + marco);
    layout()->activate();
    resize(layout()->sizeHint());
}

void FrmCamareroGrafico::Timer2_Timer()
{
    // Tested before the total is hidden: a total still on show means the constructor did not start
    // the adverts. isHidden looks at the label's own state, not at whether the window is visible.
    if (!FpbTotal->isHidden() && m_app.state<AjustesDispositivos>().VisorPubli > 0)
        ArrancaAnunciosVisor(m_app, IndiceLineaVisor, Timer3);
    FpbTotal->hide();
    m_app.state<EstadoPantallaVentas>().txtCantidad = QStringLiteral("1");
}

// QDialog::accept ends here too, so the clearing up is done when an operator has been chosen.
// Timer3 is stopped before the display is blanked so that no advert is written after it.
void FrmCamareroGrafico::done(int resultado)
{
    m_app.state<EstadoIdentificacionOperador>().TicksInactividad = 0;
    Timer1->stop();
    Timer3->stop();
    ApagaAnunciosVisor(m_app);
    QDialog::done(resultado);
}

void FrmCamareroGrafico::Timer1_Timer()
{
    const QStringList &lineas = m_app.state<LineasPublicidad>().LineasPubli;
    auto &id = m_app.state<EstadoIdentificacionOperador>();
    if (lineas.size() > 1) {
        // The index lives in shared state, so the next picker goes on from the line where this one
        // stopped.
        int &indice = id.IndiceLineaPubli;
        // Index 0 is left out: with four lines the order is 1, 2, 3, 1.
        indice = indice + 1 >= lineas.size() ? 1 : indice + 1;
        const QString &linea = lineas.at(indice);
        // A line under 28 characters gets the large font; a longer one gets the small font, and
        // the label has room for two lines of it.
        Label1->setFont(ui::dialogFont(linea.size() < 28 ? 36 : 27, true));
        Label1->setText(linea);
    }
    // The limit is passed on tick 101, which at 8 seconds a tick is 808 seconds, a little over 13
    // minutes. Once the flag is set the count stops; accept reads the flag to decide whether to
    // reopen the scale's port.
    if (!id.EsperaLarga && ++TicksAbierto > 100) {
        id.EsperaLarga = true;
        TicksAbierto = 0;
    }
    IntentaPaso(m_app, QStringLiteral("RevisaAvisosWeb "), [&] { RevisaAvisosWeb(m_app); });
    LblUltimaVenta->setText(m_app.state<EstadoCierreVenta>().LblUltimaVenta);
}

void FrmCamareroGrafico::TmrPedido_Timer() { MuestraAvisosEspera(m_app, FpPedidosOnline, FpPedidosMesas); }

int FrmCamareroGrafico::UltimaPagina() const
{
    // Rounds up and takes one off: with 12 to a page, 12 operators give page 0 and 13 give page 1.
    // An empty list gives -1, which makes dibujaPagina hide the forward key and is why cargaLista
    // limits the value to 0.
    return int((m_camareros.size() + kPorPagina - 1) / kPorPagina) - 1;
}

// Rebuilds the picker's own copy from the operators in memory without reading them again; callers
// that need fresh data run CargaOperadores first.
void FrmCamareroGrafico::cargaLista()
{
    m_camareros.clear();
    auto &eleccion = m_app.state<EstadoPedidoCliente>();
    const auto &leidos = m_app.state<EstadoOperadores>().ListaOperadoresOrden;
    // The delivery drivers are asked for only while any is at work.
    if (eleccion.SoloRepartidores
        && std::none_of(leidos.begin(), leidos.end(),
                        [](const DatosOperador &o) { return !o.Codigo.isEmpty() && o.Nombre != u"..." && o.Activo && o.Reparto; }))
        eleccion.SoloRepartidores = false;
    // Left out are entries without a code, those named "...", and whoever is not active. Drivers
    // and room staff are not mixed: Reparto must equal the flag, so drivers do not appear in the
    // ordinary list.
    for (const DatosOperador &o : leidos) {
        if (!o.Codigo.isEmpty() && o.Nombre != u"..." && o.Activo && o.Reparto == eleccion.SoloRepartidores)
            m_camareros.append(o);
    }
    // A rebuild keeps the page, unless the list no longer reaches it.
    PaginaActual = std::clamp(PaginaActual, 0, std::max(0, UltimaPagina()));
    dibujaPagina();
}

void FrmCamareroGrafico::dibujaPagina()
{
    // Clearing also drops the current item, so after a page change Aceptar has nobody to take
    // until a picture is chosen.
    Lista->clear();
    // With 12 to a page, page 1 starts at element 12 and ends before 24 or at the end of the list.
    const qsizetype desde = qsizetype(PaginaActual) * kPorPagina;
    for (qsizetype i = desde; i < std::min(m_camareros.size(), desde + kPorPagina); ++i) {
        const DatosOperador &o = m_camareros.at(i);
        auto *item = new QListWidgetItem(FotoOperadorLista(o, Lista->iconSize()), o.Nombre, Lista);
        // The code travels with the item, as accept needs it and the item otherwise shows just the
        // name.
        item->setData(Qt::UserRole, o.Codigo);
    }
    Command1->setVisible(PaginaActual > 0);
    Command2->setVisible(PaginaActual < UltimaPagina());
}

void FrmCamareroGrafico::RecargaOperadoresPresencia()
{
    // Refreshing by hand also moves the stored hour on, so the next opening does not reload
    // straight away.
    GuardaHoraRecargaOperadores(m_app);
    IntentaPaso(m_app, QStringLiteral("CargaOperadores "), [&] { CargaOperadores(m_app); });
    PaginaActual = 0;
    cargaLista();
}

// Brings up the page that holds the operator and makes him current without accepting. An unknown
// code changes nothing.
void FrmCamareroGrafico::seleccionaOperador(const QString &codigo)
{
    for (qsizetype i = 0; i < m_camareros.size(); ++i) {
        if (m_camareros.at(i).Codigo == codigo) {
            PaginaActual = int(i / kPorPagina);
            dibujaPagina();
            // Set after the page is drawn, since drawing clears the selection. With 12 to a page,
            // element 14 is row 2 of page 1.
            Lista->setCurrentRow(int(i % kPorPagina));
            return;
        }
    }
}

// Decides whether the chosen operator may be taken, asking for his card code when he has one. He
// is looked up in the operators in memory, not in the picker's copy, so one who is no longer there
// is refused.
bool FrmCamareroGrafico::claveAceptada(const QString &codigo)
{
    const auto &operadores = m_app.state<EstadoOperadores>();
    const auto o = std::find_if(operadores.ListaOperadoresOrden.cbegin(), operadores.ListaOperadoresOrden.cend(),
                                [&](const DatosOperador &d) { return d.Codigo == codigo; });
    if (o == operadores.ListaOperadoresOrden.cend())
        return false;
    const QString tarjeta = o->CodigoBarras.trimmed();
    // Nothing is asked when identification is switched off or the operator has no card, which an
    // empty CodigoBarras or "0" stands for.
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
    // Closing the key dialog without an answer, or giving an empty one, counts as a refusal.
    if (!entrada || entrada->isEmpty())
        return false;
    // The match is exact, letter case included, unlike the search by typed code in buscaOperador.
    if (*entrada == o->CodigoBarras)
        return true;
    bool numero = false;
    // The second card is looked up in ListaOperadores with the operator's code as the index: code
    // "7" reads element 7. A code that is not a number, or lies outside the list, has no second
    // card to match.
    const int slot = codigo.toInt(&numero);
    return numero && slot >= 0 && slot < operadores.ListaOperadores.size()
           && !operadores.ListaOperadores.at(slot).CodigoBarras2.isEmpty() && *entrada == operadores.ListaOperadores.at(slot).CodigoBarras2;
}

void FrmCamareroGrafico::reject()
{
    // Escape and the window's close leave the picker waiting for a choice.
}

void FrmCamareroGrafico::accept()
{
    m_app.state<EstadoIdentificacionOperador>().TicksInactividad = 0;
    QListWidgetItem *item = Lista->currentItem();
    // With nobody chosen, Aceptar leaves the picker open.
    if (!item)
        return;
    {
        const QString codigo = item->data(Qt::UserRole).toString();
        // Armed by fpBtn1, the press lists his consumption and the picker stays.
        if (VerConsumosPendientes) {
            MuestraConsumosPendientes(m_app, this, codigo);
            // The arming serves one listing; the next choice takes the operator again.
            VerConsumosPendientes = false;
            return;
        }
        // A code refused leaves the picker open, with no message.
        if (!claveAceptada(codigo))
            return;
        m_operador = codigo;
        const auto o = std::find_if(m_camareros.cbegin(), m_camareros.cend(),
                                    [&](const DatosOperador &d) { return d.Codigo == codigo; });
        if (o != m_camareros.cend())
            EventoCamarasOperador(m_app, QStringLiteral("Soy ") + o->Nombre);
        // After a long wait the scale may have dropped its port.
        const auto &id = m_app.state<EstadoIdentificacionOperador>();
        if (id.EsperaLarga)
            IntentaPaso(m_app, QStringLiteral("InicializaPuertoBalanza "),
                        [&] { Servicio<AccionesPantallaVentas>(m_app).ReabrePuertoBalanza(m_app); });
        // Put back so that the next picker opens on the room staff.
        m_app.state<EstadoPedidoCliente>().SoloRepartidores = false;
    }
    QDialog::accept();
}

std::optional<QString> MuestraLoginCamarero(App &app)
{
    // ModoHuella picks the form. Both branches must convert to one pointer type, so one of the two
    // forms has to derive from the other.
    std::unique_ptr<FrmLoginCamarero> dialogo =
        ModoHuella(app) ? std::make_unique<FrmCamareroHuella>(app) : std::make_unique<FrmCamareroPulsera>(app);
    app.dialogs().show(*dialogo);
    // Time spent in the dialog does not count as inactivity once it closes.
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

// Chooses the first picture and presses Aceptar, so it takes the same path as a user, with the
// card code asked where there is one. An empty page does nothing.
void FrmCamareroGrafico::test()
{
    if (Lista->count() == 0)
        return;
    Lista->setCurrentRow(0);
    Aceptar->click();
}

} // namespace tpv
