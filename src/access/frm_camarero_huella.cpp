#include "access/frm_camarero_huella.h"

#include "rights/clave_operacion.h"
#include "rights/frm_clave_huella.h"
#include "rights/grupos_usuarios.h"
#include "rights/lector_huellas.h"
#include "rights/operadores_huella.h"
#include "access/puerto_pulsera.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/operadores.h"
#include "core/puntero_raton.h"
#include "platform/vb_format.h"
#include "printing/definicion_ticket.h"
#include "printing/visor_cliente.h"
#include "state/estado_cierre_venta.h"
#include "services/avisos_web.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/estado_pantalla_ventas.h"
#include "state/totales_pantalla_ventas.h"
#include "state/identificacion_operador.h"
#include "state/lineas_publicidad.h"
#include "ui/colocados.h"
#include "ui/pantalla_completa.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTime>
#include <QTimer>

namespace tpv {

namespace {

ui::TouchButton *tecla(QWidget *padre, const QString &nombre, const QString &texto)
{
    auto *b = new ui::TouchButton(padre);
    b->setObjectName(nombre);
    b->setCaption(texto);
    b->setMinimumSize(80, 60);
    return b;
}

} // namespace

FrmCamareroHuella::FrmCamareroHuella(App &app, QWidget *parent) : FrmCamareroHuella(app, parent, true) {}

FrmCamareroHuella::FrmCamareroHuella(App &app, QWidget *parent, bool conLector)
    : FrmLoginCamarero(app, parent), m_conLector(conLector)
{
    setObjectName(QStringLiteral("FrmCamareroHuella"));
    setWindowTitle(QStringLiteral("Código de Operador:"));
    Text1 = txtCodigo;
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFont(QFont(QStringLiteral("Comic Sans MS"), 18, QFont::Bold));
    // One "*" per character, on a light grey ground (a reader's colour
    // replaces it).
    Text1->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    {
        QPalette gris = Text1->palette();
        gris.setColor(QPalette::Base, QColor(224, 224, 224));
        Text1->setPalette(gris);
    }
    Text1->installEventFilter(this);
    Cancelar->hide();
    Aceptar->hide();

    auto *capa = static_cast<QBoxLayout *>(layout());
    Label1 = new QLabel(QStringLiteral("Código de Operador:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    capa->insertWidget(capa->indexOf(Text1), Label1);
    auto *rejilla = new QGridLayout;
    static constexpr int kFila[10] = {3, 2, 2, 2, 1, 1, 1, 0, 0, 0};
    static constexpr int kColumna[10] = {0, 0, 1, 2, 0, 1, 2, 0, 1, 2};
    for (int i = 0; i < 10; ++i) {
        // The digit is the key's picture (CargaImagenesTeclado below).
        Numeros[size_t(i)] = tecla(this, ui::indexedName(QStringLiteral("Numeros"), i), QString());
        rejilla->addWidget(Numeros[size_t(i)], kFila[i], kColumna[i]);
        connect(Numeros[size_t(i)], &QAbstractButton::clicked, this, [this, i] { pulsaDigito(i); });
    }
    Aceptarr[0] = tecla(this, ui::indexedName(QStringLiteral("Aceptarr"), 0), QStringLiteral("Aceptar"));
    Aceptarr[1] = tecla(this, ui::indexedName(QStringLiteral("Aceptarr"), 1), QStringLiteral("Borrar"));
    rejilla->addWidget(Aceptarr[1], 1, 3);
    rejilla->addWidget(Aceptarr[0], 2, 3, 2, 1);
    connect(Aceptarr[0], &QAbstractButton::clicked, this, &FrmCamareroHuella::MarcaOperadorTarjetas);
    connect(Aceptarr[1], &QAbstractButton::clicked, Text1, &QLineEdit::clear);
    fpBtn1 = tecla(this, QStringLiteral("fpBtn1"), QStringLiteral("Ventas pendientes operador"));
    fpBtn2 = tecla(this, QStringLiteral("fpBtn2"), QStringLiteral("Desactivar pulseras operador"));
    command4 = tecla(this, QStringLiteral("command4"), QString());
    // The column on the right: the two listing keys, "Fichar" and the
    // reload; the enrolment key under them.
    capa->removeWidget(Command3);
    rejilla->addWidget(fpBtn1, 0, 4);
    rejilla->addWidget(fpBtn2, 1, 4);
    rejilla->addWidget(Command3, 2, 4);
    rejilla->addWidget(command4, 3, 4);
    fpRegistra = tecla(this, QStringLiteral("fpRegistra"), QStringLiteral("Registrar huella"));
    rejilla->addWidget(fpRegistra, 4, 4);
    fpRegistra->setVisible(m_conLector);
    connect(fpRegistra, &QAbstractButton::clicked, this, &FrmCamareroHuella::RegistraHuella);
    capa->addLayout(rejilla);
    ui::CargaImagenesTeclado(*this);
    command4->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(9));
    Command3->setPicture(ui::FrmDibujosMesas::Menosusado(14));
    connect(fpBtn1, &QAbstractButton::clicked, this, &FrmCamareroHuella::fpBtn1_Click);
    connect(fpBtn2, &QAbstractButton::clicked, this, &FrmCamareroHuella::fpBtn2_Click);
    connect(command4, &QAbstractButton::clicked, this, &FrmCamareroHuella::RecargaOperadoresPresencia);
    // "Fichar" of the base screen: the fingerprint attendance dialog here,
    // the plain one on the screen without the reader.
    m_presenciaConHuella = conLector;
    connect(Command3, &QAbstractButton::pressed, this, [this] { m_enDialogo = true; });
    connect(Command3, &QAbstractButton::clicked, this, [this] { m_enDialogo = false; });

    IMAGE1 = ui::Nombrado<QLabel>(this, QStringLiteral("IMAGE1"));
    IMAGE1->setFixedSize(56, 56);
    IMAGE1->setScaledContents(true);
    LblUltimaVenta = ui::Nombrado<QLabel>(this, QStringLiteral("LblUltimaVenta"));
    lblHora = new QLabel(QStringLiteral("00:00"), this);
    lblHora->setObjectName(QStringLiteral("lblHora"));
    Label2 = ui::Nombrado<QLabel>(this, QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label3 = new QLabel(QStringLiteral("Pulseras desactivadas"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->hide();
    FpbTotal = ui::Nombrado<QLabel>(this, QStringLiteral("FpbTotal"));
    FpbTotal->setFont(ui::dialogFont(27, true));
    FpbTotal->hide();
    FpPedidosOnline = new QLabel(QStringLiteral("HAY PEDIDOS ONLINE !!"), this);
    FpPedidosOnline->setObjectName(QStringLiteral("FpPedidosOnline"));
    FpPedidosOnline->hide();
    FpPedidosMesas = new QLabel(QStringLiteral("HAY AVISOS  !!"), this);
    FpPedidosMesas->setObjectName(QStringLiteral("FpPedidosMesas"));
    FpPedidosMesas->hide();
    capa->insertWidget(0, IMAGE1);
    capa->insertWidget(0, lblHora);
    capa->insertWidget(0, LblUltimaVenta);
    capa->addWidget(FpbTotal);
    capa->addWidget(Label2);
    capa->addWidget(FpPedidosOnline);
    capa->addWidget(FpPedidosMesas);
    capa->addWidget(Label3);
    // The content in the frame FrmCentrado, centred on the screen, and the
    // clock outside it in the top right corner.
    {
        auto *centrado = new QFrame(this);
        centrado->setObjectName(QStringLiteral("FrmCentrado"));
        auto *interior = new QVBoxLayout(centrado);
        interior->setContentsMargins(0, 0, 0, 0);
        while (QLayoutItem *item = capa->takeAt(0)) {
            if (QWidget *w = item->widget()) {
                delete item;
                if (w != lblHora)
                    interior->addWidget(w);
            } else if (QLayout *l = item->layout()) {
                l->setParent(nullptr);
                interior->addLayout(l);
            } else {
                interior->addItem(item);
            }
        }
        delete capa;
        auto *pantalla = new QGridLayout(this);
        pantalla->addWidget(centrado, 0, 0, Qt::AlignCenter);
        pantalla->addWidget(lblHora, 0, 0, Qt::AlignTop | Qt::AlignRight);
    }

    Timer1 = TemporizadorOperador(this, "Timer1", 8000);
    Timer3 = TemporizadorOperador(this, "Timer3", 1000);
    Timer4 = TemporizadorOperador(this, "Timer4", 20000);
    Timer2 = TemporizadorOperador(this, "Timer2", 5000);
    Timer2->setSingleShot(true);
    TmrPedido = TemporizadorOperador(this, "TmrPedido", 30000);
    TmrHuella = TemporizadorOperador(this, "TmrHuella", 1000);
    TmrHuella->setSingleShot(true);
    TmrSalida = TemporizadorOperador(this, "TmrSalida", 200);
    TmrSalida->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] {
        SiguienteLineaPubli();
        IntentaPaso(m_app, QStringLiteral("RevisaAvisosWeb "), [&] { RevisaAvisosWeb(m_app); });
        LblUltimaVenta->setText(m_app.state<EstadoCierreVenta>().LblUltimaVenta);
    });
    connect(Timer2, &QTimer::timeout, this, &FrmCamareroHuella::QuitaTotal);
    connect(TmrPedido, &QTimer::timeout, this, &FrmCamareroHuella::RevisaPedidos);
    connect(Timer3, &QTimer::timeout, this, &FrmCamareroHuella::SiguienteLineaVisor);
    connect(Timer4, &QTimer::timeout, this, [this] { lblHora->setText(QTime::currentTime().toString(QStringLiteral("HH:mm"))); });
    connect(TmrHuella, &QTimer::timeout, this, [this] {
        LblNombre->clear();
        IMAGE1->setPixmap(FrmClaveHuella::ImageList1(1));
    });
    connect(TmrSalida, &QTimer::timeout, this, [this] { QDialog::accept(); });

    IMAGE1->setVisible(m_conLector);
    if (const auto &lector = m_app.state<EstadoLectorHuellas>().Lector; lector && m_conLector)
        connect(lector.get(), &LectorHuellas::capturaCompleta, this, &FrmCamareroHuella::HuellaCapturada);

    // Opening: the whole screen.
    ui::LlenaPantalla(*this);
    PidiendoDesactivar = false;
    // A busy pointer left by the screen that opened it gives way to the
    // arrow: the operator is to touch the keypad now.
    PonPunteroNormal();
    LblUltimaVenta->setText(m_app.state<EstadoCierreVenta>().LblUltimaVenta);
    const QString ahora = QTime::currentTime().toString(QStringLiteral("HH:mm"));
    if (TocaRecargarOperadores(m_app))
        RecargaOperadoresPresencia();
    Label3->setVisible(m_app.state<PuertoPulsera>().FalloPuertoPulsera);
    const auto &totales = m_app.state<TotalesPantallaVentas>();
    if (totales.FpbTotalVisible) {
        FpbTotal->setText(totales.FpbTotal);
        FpbTotal->show();
        Timer2->start();
    } else if (m_app.state<AjustesDispositivos>().VisorPubli > 0) {
        ArrancaAnunciosVisor(m_app, IndiceLineaVisor, Timer3);
    }
    lblHora->setText(ahora);
    // The support texts go on from the line the last opening showed.
    IndiceLineaPubli = m_app.state<LineasPublicidad>().IndiceLineaPubliIdentificacion;
    SiguienteLineaPubli();
    Timer1->start();
    Timer4->start();
    TmrPedido->start();
}

void FrmCamareroHuella::RevisaPedidos() { MuestraAvisosEspera(m_app, FpPedidosOnline, FpPedidosMesas); }

void FrmCamareroHuella::QuitaTotal()
{
    if (!FpbTotal->isHidden() && m_app.state<AjustesDispositivos>().VisorPubli > 0) {
        ArrancaAnunciosVisor(m_app, IndiceLineaVisor, Timer3);
    }
    FpbTotal->hide();
}

FrmCamareroHuella::~FrmCamareroHuella() = default;

void FrmCamareroHuella::pulsaDigito(int digito)
{
    if (Text1->hasSelectedText())
        Text1->setText(QString::number(digito));
    else
        Text1->setText(Text1->text() + QString::number(digito));
    Text1->end(false);
    LblNombre->clear();
}

void FrmCamareroHuella::SiguienteLineaPubli()
{
    const QStringList &lineas = m_app.state<LineasPublicidad>().LineasPubli;
    if (lineas.size() < 2) {
        Label2->clear();
        return;
    }
    IndiceLineaPubli = IndiceLineaPubli + 1 >= lineas.size() ? 1 : IndiceLineaPubli + 1;
    m_app.state<LineasPublicidad>().IndiceLineaPubliIdentificacion = IndiceLineaPubli;
    const QString &linea = lineas.at(IndiceLineaPubli);
    Label2->setFont(ui::dialogFont(linea.size() < 26 ? 36 : 27, true));
    Label2->setText(linea);
}

// The wristband screen sends each line without its outer blanks.
void FrmCamareroHuella::SiguienteLineaVisor() { SiguienteAnuncioVisor(m_app, IndiceLineaVisor, !m_conLector); }

void FrmCamareroHuella::RecargaOperadoresPresencia()
{
    GuardaHoraRecargaOperadores(m_app);
    IntentaPaso(m_app, QStringLiteral("CargaOperadores "), [&] { CargaOperadores(m_app); });
}

void FrmCamareroHuella::accept() { MarcaOperadorTarjetas(); }

bool FrmCamareroHuella::eventFilter(QObject *objeto, QEvent *evento)
{
    // The code box takes the focus with its whole text selected, so that
    // the next key replaces it; selected once the box's own handling is done.
    if (objeto == Text1 && evento->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(Text1, &QLineEdit::selectAll, Qt::QueuedConnection);
    return FrmLoginCamarero::eventFilter(objeto, evento);
}

void FrmCamareroHuella::MarcaOperadorTarjetas()
{
    // The readers and the keypad do not reach the screen under its notices;
    // without the fingerprint reader the switch-off notice waits for a
    // card or wristband.
    if (m_enDialogo || (PidiendoDesactivar && m_conLector) || TmrSalida->isActive())
        return;
    IdentificaOperador();
}

void FrmCamareroHuella::RegistraHuella()
{
    const std::shared_ptr<LectorHuellas> lector = m_app.state<EstadoLectorHuellas>().Lector;
    if (!lector) {
        Aviso(m_app, QStringLiteral("Lector de huellas no disponible"));
        return;
    }
    const QString texto = Text1->text().trimmed();
    const QString codigo = fmt::parseNumber(texto) ? DameCodigoOperadorLista(m_app, texto, true) : QString();
    if (codigo.isEmpty()) {
        Aviso(m_app, QStringLiteral("Teclee el código del operador cuya huella se registra"));
        return;
    }
    m_enDialogo = true;
    const bool permitido =
        PideClaveGrupo(m_app, QStringLiteral("Clave de administrador para registrar la huella"),
                       QStringLiteral("ADMINISTRADORES#"));
    if (!permitido) {
        m_enDialogo = false;
        return;
    }
    TmrHuella->stop();
    LblNombre->setText(QStringLiteral("Ponga el dedo en el lector %1 veces").arg(lector->etapasRegistro()));
    QPointer<FrmCamareroHuella> pantalla(this);
    lector->registra([this, pantalla, codigo](const QByteArray &datos, const QString &error) {
        if (!pantalla)
            return;
        m_enDialogo = false;
        LblNombre->clear();
        if (datos.isEmpty()) {
            Aviso(m_app, QStringLiteral("No se ha registrado la huella: ") + error);
            return;
        }
        try {
            if (GuardaHuellaOperador(m_app, codigo, datos) == 0) {
                Aviso(m_app, QStringLiteral("El operador ya tiene diez huellas registradas"));
                return;
            }
            CargaOperadoresHuellas(m_app);
        } catch (const std::exception &e) {
            Aviso(m_app, QStringLiteral("No se ha guardado la huella: ") + TextoError(e));
            return;
        }
        LblNombre->setText(QStringLiteral("Huella registrada"));
        IMAGE1->setPixmap(FrmClaveHuella::ImageList1(3));
        TmrHuella->start();
    });
}

void FrmCamareroHuella::HuellaCapturada(const QByteArray &muestra, int *estado)
{
    if ((m_enDialogo && !PidiendoDesactivar) || TmrSalida->isActive())
        return;
    // The operator identified last is forgotten at each reading and is the
    // one whose finger it was on a match.
    auto &operadores = m_app.state<EstadoOperadoresHuella>();
    OperadorHuella &identificado = EmpiezaLecturaHuella(m_app);
    int rechazo = 0;
    const HuellaReconocida huella = ReconoceHuella(m_app, muestra, &rechazo);
    if (estado && rechazo)
        *estado = rechazo;
    TmrHuella->start();
    if (!huella) {
        LblNombre->setText(QStringLiteral("No hay huellas registradas"));
        IMAGE1->setPixmap(FrmClaveHuella::ImageList1(2));
        return;
    }
    const OperadorHuella &op = operadores.ListaOperadoresHuella[huella.Indice];
    identificado = op;
    LblNombre->setText(op.Nombre);
    IMAGE1->setPixmap(FrmClaveHuella::ImageList1(3));
    m_huella = QString::number(op.Codigo);
    IdentificaOperador();
    m_huella.clear();
}

void FrmCamareroHuella::IdentificaOperador()
{
    auto &id = m_app.state<EstadoIdentificacionOperador>();
    id.TicksInactividad = 0;
    try {
        if (Text1->text() == u"0")
            Text1->clear();
        const QString codigo = Text1->text();
        if (codigo.isEmpty() && m_huella.isEmpty()) {
            LblNombre->setText(QStringLiteral("Código de Operador incorrecto"));
            Text1->clear();
            Text1->setFocus();
            return;
        }
        auto &lista = m_app.state<EstadoOperadores>().ListaOperadores;
        const DatosOperador *elegido = nullptr;
        for (qsizetype i = 1; i < lista.size() && !elegido; ++i) {
            DatosOperador &o = lista[i];
            for (QString *campo : {&o.Codigo, &o.CodigoBarras, &o.CodigoBarras2})
                if (campo->isEmpty())
                    *campo = QStringLiteral("0");
            const bool porTarjeta = !codigo.isEmpty() && !o.Nombre.isEmpty()
                                    && (codigo.compare(o.CodigoBarras, Qt::CaseInsensitive) == 0
                                        || codigo.compare(o.CodigoBarras2, Qt::CaseInsensitive) == 0);
            if (porTarjeta || (!m_huella.isEmpty() && m_huella == o.Codigo))
                elegido = &o;
        }
        if (!elegido && PidiendoDesactivar && !m_conLector && !codigo.isEmpty()) {
            // Without the reader a user of the permission groups may
            // answer the switch-off notice: the first operator of his group
            // switches it off.
            const QString grupo = DameGrupoOperador(m_app, codigo);
            const QString delGrupo = grupo.isEmpty() ? QString() : BuscaOperadorEnListaHuellas(m_app, grupo);
            if (!delGrupo.isEmpty()) {
                m_desactivaPor = delGrupo;
                if (auto *aviso = qobject_cast<QDialog *>(QApplication::activeModalWidget()); aviso && aviso != this)
                    aviso->accept();
                return;
            }
        }
        if (!elegido) {
            LblNombre->setText(QStringLiteral("Código de Operador incorrecto"));
            // The wristband screen tells the cameras what was typed; the
            // fingerprint screen does not.
            EventoCamarasOperador(m_app, QStringLiteral("*** Error codigo ") + (m_conLector ? QString() : codigo));
            Text1->selectAll();
            Text1->setFocus();
            return;
        }
        const DatosOperador o = *elegido;
        LblNombre->setText(o.Nombre);
        id.CodigoOperadorIdentificado = o.Codigo;
        id.NombreOperadorIdentificado = o.Nombre;
        id.FotoOperadorIdentificado = o.Foto;
        DameRegistroOperador(m_app, o.Codigo);
        if (!o.Activo) {
            LblNombre->setText(QStringLiteral("Operador no activo"));
            Text1->clear();
            RecargaOperadoresPresencia();
            return;
        }
        EventoCamarasOperador(m_app, QStringLiteral("Soy ") + o.Nombre);
        // Listing his consumption or answering the switch-off notice, the
        // operator is not the screen's answer.
        if (VerConsumosPendientes) {
            VerConsumosPendientes = false;
            m_enDialogo = true;
            MuestraConsumosPendientes(m_app, this, o.Codigo);
            m_enDialogo = false;
            Text1->clear();
            return;
        }
        id.TicksInactividad = 0;
        if (PidiendoDesactivar) {
            // The notice asking for him closes; the switch-off follows.
            m_desactivaPor = o.Codigo;
            if (auto *aviso = qobject_cast<QDialog *>(QApplication::activeModalWidget()); aviso && aviso != this)
                aviso->accept();
            return;
        }
        m_operador = o.Codigo;
        TmrSalida->start();
    } catch (const std::exception &e) {
        Aviso(m_app, TextoError(e));
    }
}

void FrmCamareroHuella::fpBtn1_Click()
{
    m_enDialogo = true;
    VerConsumosPendientes = Pregunta(m_app, QStringLiteral("Selecciona el Operador para ver consumos pendientes"));
    m_enDialogo = false;
}

void FrmCamareroHuella::fpBtn2_Click()
{
    m_desactivaPor.clear();
    PidiendoDesactivar = true;
    Aviso(m_app, QStringLiteral("Identifique el operador para desactivar la identificación por pulseras"));
    PidiendoDesactivar = false;
    const QString codigo = m_desactivaPor;
    m_desactivaPor.clear();
    if (!codigo.isEmpty())
        DesactivaPulseras(codigo);
}

void FrmCamareroHuella::DesactivaPulseras(const QString &codigo)
{
    if (DebePedirClave(m_app, codigo, QStringLiteral("CLAVE_OFF"))
        && !PideClaveOperacion(m_app, codigo, QStringLiteral("CLAVE_OFF"), QStringLiteral("Permisos desactivar identificación")))
        return;
    m_app.state<EstadoIdentificacionOperador>().IdentificacionDesactivada = true;
    m_app.state<AjustesPantallaVentas>().OperadorGrafico = true;
    auto &operadores = m_app.state<EstadoOperadores>();
    for (auto *lista : {&operadores.ListaOperadores, &operadores.ListaOperadoresOrden})
        for (DatosOperador &o : *lista)
            o.CodigoBarras = QStringLiteral("0");
    // The picture picker takes the screen's place; what it hands back is
    // the screen's answer.
    hide();
    m_enDialogo = true;
    {
        FrmCamareroGrafico grafico(m_app, this);
        m_app.dialogs().show(grafico);
        m_operador = grafico.Resultado();
    }
    m_enDialogo = false;
    QDialog::accept();
}

void FrmCamareroHuella::done(int resultado)
{
    Timer1->stop();
    Timer2->stop();
    Timer3->stop();
    TmrPedido->stop();
    ApagaAnunciosVisor(m_app);
    FrmLoginCamarero::done(resultado);
}

} // namespace tpv
