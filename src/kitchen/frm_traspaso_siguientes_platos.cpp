#include "kitchen/frm_traspaso_siguientes_platos.h"

#include "core/app.h"
#include "core/formato.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "platform/dialog_service.h"
#include "platform/vb_format.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/rejilla.h"
#include "ui/touch_button.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>

namespace tpv {

namespace {

using ui::FrmDibujosMesas::ImageList48;
using ui::FrmDibujosMesas::NuevosimagenBotones128;

const QString kSinEnviados = QStringLiteral("No hay articulos enviados a cocina");
const QString kSinPendientes = QStringLiteral("No hay articulos para reenviar a cocina");

std::optional<QString> pideCantidad(App &app, const LineaPlato &l)
{
    const auto r = FrmCambiaCantidad::pide(app, nullptr, QStringLiteral("Seleciona la cantidad a traspasar"),
                                           fmt::formatNumber(l.Cantidad, QString()));
    if (r.Cancelado)
        return std::nullopt;
    return r.Valor;
}

} // namespace

FrmTraspasoSiguientesPlatos::FrmTraspasoSiguientesPlatos(App &app, QWidget *parent, bool reclamacion)
    : QDialog(parent)
    , m_app(app)
    , m_reclamacion(reclamacion)
{
    setObjectName(reclamacion ? QStringLiteral("FrmReclamaSiguientesPlatos")
                              : QStringLiteral("FrmTraspasoSiguientesPlatos"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto *rejilla = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("Envia de los siguientes platos a su lugar de preparación"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    LblNombre = new QLabel(this);
    LblNombre->setObjectName(QStringLiteral("LblNombre"));
    Traspaso = ui::CreaRejilla(this, QStringLiteral("Traspaso"), {});
    Traspaso->setIconSize(QSize(32, 32));
    auto boton = [this](const QString &nombre, const QString &texto, const QPixmap &dibujo) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(nombre);
        b->setPicture(dibujo);
        b->setMinimumSize(ui::twips(1400), ui::twips(900));
        return b;
    };
    Command1 = boton(QStringLiteral("Command1"), QStringLiteral("Aceptar"), ImageList48(45));
    Command3 = boton(QStringLiteral("Command3"), QStringLiteral("Cancelar"), ImageList48(46));
    Command2 = boton(QStringLiteral("Command2"), QStringLiteral("Todo"), NuevosimagenBotones128(2));
    command4 = boton(QStringLiteral("command4"), QStringLiteral("Marcar como servicios"), NuevosimagenBotones128(2));
    cmdArriba = boton(QStringLiteral("cmdArriba"), QString(), ImageList48(24));
    cmdabajo = boton(QStringLiteral("cmdabajo"), QString(), ImageList48(25));
    rejilla->addWidget(Label1, 0, 0, 1, 3);
    rejilla->addWidget(LblNombre, 1, 0, 1, 3);
    rejilla->addWidget(Traspaso, 2, 0, 4, 2);
    rejilla->addWidget(cmdArriba, 2, 2);
    rejilla->addWidget(cmdabajo, 3, 2);
    rejilla->addWidget(Command2, 4, 2);
    rejilla->addWidget(command4, 5, 2);
    rejilla->addWidget(Command1, 6, 0);
    rejilla->addWidget(Command3, 6, 1);
    if (reclamacion)
        command4->hide();

    connect(Traspaso, &QTableWidget::cellClicked, this, [this](int fila, int) { MarcaLinea(fila); });
    Traspaso->installEventFilter(this);
    connect(Traspaso, &QTableWidget::currentCellChanged, this, [this](int fila, int columna) {
        if (fila >= 0 && columna != 2)
            Traspaso->setCurrentCell(fila, 2);
    });
    connect(cmdabajo, &QAbstractButton::clicked, this, [this] {
        auto *b = Traspaso->verticalScrollBar();
        b->setValue(qMin(b->maximum(), b->value() + 2));
    });
    connect(cmdArriba, &QAbstractButton::clicked, this, [this] {
        auto *b = Traspaso->verticalScrollBar();
        b->setValue(qMax(b->minimum(), b->value() - 2));
    });
    connect(Command2, &QAbstractButton::clicked, this, &FrmTraspasoSiguientesPlatos::Todo);
    connect(Command1, &QAbstractButton::clicked, this, [this] { acepta(true); });
    connect(command4, &QAbstractButton::clicked, this, [this] { acepta(false); });
    connect(Command3, &QAbstractButton::clicked, this, &QDialog::reject);

    PonPunteroNormal();
    FormateaRejilla();
    try {
        m_lineas = CargaLineasPlatos(m_app, m_reclamacion);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("FrmTraspasoSiguientesPlatos ") + TextoErrorRegistro(e));
    }
    CargaLineas();
}

bool FrmTraspasoSiguientesPlatos::eventFilter(QObject *obj, QEvent *e)
{
    // Enter on the grid presses its current row, as a click does.
    if (obj == Traspaso && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            MarcaLinea(Traspaso->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(obj, e);
}

QString FrmTraspasoSiguientesPlatos::motivoCierre() const
{
    if (!m_lineas.hayEnviados)
        return kSinEnviados;
    if (m_lineas.lineas.isEmpty())
        return kSinPendientes;
    return {};
}

void FrmTraspasoSiguientesPlatos::FormateaRejilla()
{
    Traspaso->setColumnCount(6);
    Traspaso->setHorizontalHeaderLabels({QString(), QString(), QStringLiteral("Descripción"), QStringLiteral("Cant."),
                                         QStringLiteral("PVP"), QStringLiteral("Cant.->")});
    const int anchos[6] = {500, 0, 3000, 900, 900, 1000};
    for (int c = 0; c < 6; ++c)
        Traspaso->setColumnWidth(c, ui::twips(anchos[c]));
    Traspaso->setColumnHidden(1, true);
}

void FrmTraspasoSiguientesPlatos::CargaLineas()
{
    Traspaso->setRowCount(int(m_lineas.lineas.size()));
    for (int k = 0; k < m_lineas.lineas.size(); ++k) {
        const LineaPlato &l = m_lineas.lineas.at(k);
        const QString textos[6] = {QString(), l.Nlinea, l.Descripcion, fmt::formatNumber(l.Cantidad, QString()),
                                   fmt::formatNumber(l.Precio, QString()), QStringLiteral("0")};
        for (int c = 0; c < 6; ++c)
            Traspaso->setItem(k, c, new QTableWidgetItem(textos[c]));
    }
    if (Traspaso->rowCount() > 0)
        Traspaso->setCurrentCell(0, 2);
}

void FrmTraspasoSiguientesPlatos::muestraFila(int fila)
{
    const LineaPlato &l = m_lineas.lineas.at(fila);
    QTableWidgetItem *tick = Traspaso->item(fila, 0);
    tick->setIcon(l.Marcada ? QIcon(ImageList48(29)) : QIcon());
    tick->setData(Qt::UserRole, l.Marcada);
    Traspaso->item(fila, 5)->setText(l.CantidadTexto);
}

void FrmTraspasoSiguientesPlatos::MarcaLinea(int fila)
{
    if (fila < 0 || fila >= m_lineas.lineas.size())
        return;
    const int cursor = tpv::MarcaLinea(m_app, m_lineas.lineas, fila,
                                       [this](const LineaPlato &l) { return pideCantidad(m_app, l); });
    // Rows taken along keep the chosen quantity they showed.
    for (int k = 0; k < m_lineas.lineas.size(); ++k) {
        const bool propia = k == fila;
        if (propia || m_lineas.lineas.at(k).Marcada != Traspaso->item(k, 0)->data(Qt::UserRole).toBool()) {
            QTableWidgetItem *tick = Traspaso->item(k, 0);
            tick->setIcon(m_lineas.lineas.at(k).Marcada ? QIcon(ImageList48(29)) : QIcon());
            tick->setData(Qt::UserRole, m_lineas.lineas.at(k).Marcada);
            if (propia)
                Traspaso->item(k, 5)->setText(m_lineas.lineas.at(k).CantidadTexto);
        }
    }
    Traspaso->setCurrentCell(cursor, 2);
}

void FrmTraspasoSiguientesPlatos::Todo()
{
    MarcaTodo(m_lineas.lineas);
    for (int k = 0; k < m_lineas.lineas.size(); ++k)
        muestraFila(k);
}

void FrmTraspasoSiguientesPlatos::acepta(bool enviar)
{
    try {
        if (!m_reclamacion)
            ActualizaContadorEnviados(m_app, m_lineas.lineas);
    } catch (const std::exception &e) {
        // Nothing was stored: the slips would announce courses not counted.
        EscribeLog(m_app, QStringLiteral("ActualizaContadorEnviados ") + TextoErrorRegistro(e));
        auto &d = m_app.state<EstadoDialogos>();
        d.TipoMensaje = 1;
        d.TextoMensaje = QStringLiteral("Error al mandar reenvio a cocina") + u'\r' + TextoError(e);
        MuestraMensaje(m_app);
        accept();
        return;
    }
    if (enviar) {
        if (m_reclamacion)
            EnviaReclamacion(m_app, m_lineas.lineas);
        else
            EnviaSiguientesPlatos(m_app, m_lineas.lineas);
    }
    accept();
}

FrmReclamaSiguientesPlatos::FrmReclamaSiguientesPlatos(App &app, QWidget *parent)
    : FrmTraspasoSiguientesPlatos(app, parent, true)
{
}

bool MuestraSiguientesPlatos(App &app, QWidget *parent, bool reclamacion)
{
    std::unique_ptr<FrmTraspasoSiguientesPlatos> form;
    if (reclamacion)
        form = std::make_unique<FrmReclamaSiguientesPlatos>(app, parent);
    else
        form = std::make_unique<FrmTraspasoSiguientesPlatos>(app, parent);
    if (const QString motivo = form->motivoCierre(); !motivo.isEmpty()) {
        auto &d = app.state<EstadoDialogos>();
        d.TextoMensaje = motivo;
        frmmensajetiemposhow(app);
        return false;
    }
    return app.dialogs().show(*form) == QDialog::Accepted;
}

} // namespace tpv
