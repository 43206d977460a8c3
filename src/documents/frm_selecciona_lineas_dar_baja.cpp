#include "documents/frm_selecciona_lineas_dar_baja.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "platform/vb_format.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace tpv {

FrmSeleccionaLineasDarBaja::FrmSeleccionaLineasDarBaja(App &app, const DocumentoEmitido &doc,
                                                       const QList<double> &devolvibles, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
    , m_devolvibles(devolvibles)
    , m_cantidades(devolvibles.size(), 0.0)
{
    ui::PreparaDialogoSinMarco(*this, QStringLiteral("FrmSeleccionaLineasDarBaja"),
                               QStringLiteral("Líneas a devolver"));
    resize(ui::twips(9600), ui::twips(9000));

    Label1 = new QLabel(QStringLiteral("Seleccione las líneas a devolver"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(ui::twipsRect(150, 100, 9300, 600));
    Label1->setFont(ui::dialogFont(13, true));
    Label1->setStyleSheet(QStringLiteral("color: white;"));

    Lineas = new QTableWidget(int(doc.lineas.size()), 4, this);
    Lineas->setObjectName(QStringLiteral("Lineas"));
    Lineas->setGeometry(ui::twipsRect(150, 800, 9300, 6300));
    Lineas->setHorizontalHeaderLabels({QStringLiteral("Descripción"), QStringLiteral("Cant."),
                                       QStringLiteral("Precio"), QStringLiteral("Devolver")});
    Lineas->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Lineas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lineas->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lineas->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int i = 0; i < doc.lineas.size(); ++i) {
        const LineaVenta &l = doc.lineas.at(i);
        Lineas->setItem(i, 0, new QTableWidgetItem(l.Descripcion));
        Lineas->setItem(i, 1, new QTableWidgetItem(FormateaTresDecimalesSegunBase(app, m_devolvibles.at(i))));
        Lineas->setItem(i, 2, new QTableWidgetItem(FormateaDosDecimales(l.PUnitario)));
        Lineas->setItem(i, 3, new QTableWidgetItem(QString()));
    }
    connect(Lineas, &QTableWidget::cellClicked, this, [this](int fila, int) { MarcaFila(fila); });

    auto boton = [this](const char *nombre, const QString &texto, int left) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        b->setGeometry(ui::twipsRect(left, 7300, 2400, 1400));
        return b;
    };
    CmdCantidad = boton("CmdCantidad", QStringLiteral("Cantidad"), 150);
    CmdAceptar = boton("CmdAceptar", QStringLiteral("Aceptar"), 3600);
    cmdCancelar = boton("cmdCancelar", QStringLiteral("Salir"), 7050);

    connect(CmdCantidad, &QAbstractButton::clicked, this, [this] {
        const int fila = Lineas->currentRow();
        if (fila < 0 || m_cantidades.value(fila) <= 0) {
            Aviso(m_app, QStringLiteral("Seleccione primero una línea"));
            return;
        }
        const auto r = FrmCambiaCantidad::pide(m_app, this, QStringLiteral("¿Cuántas unidades desea devolver?"),
                                               TextoNumero(m_cantidades.at(fila)), QStringLiteral("NONEGATIVOS"));
        if (!r.Aceptado)
            return;
        const auto cantidad = fmt::parseNumber(r.Valor);
        if (!cantidad || !PonCantidad(fila, *cantidad))
            Aviso(m_app, QStringLiteral("Cantidad no válida: como mucho ")
                             + FormateaTresDecimalesSegunBase(m_app, m_devolvibles.at(fila)));
    });
    connect(CmdAceptar, &QAbstractButton::clicked, this, [this] {
        Elegidas.clear();
        for (int i = 0; i < m_cantidades.size(); ++i)
            if (m_cantidades.at(i) > 0)
                Elegidas << LineaADevolver{i, m_cantidades.at(i)};
        if (Elegidas.isEmpty()) {
            reject();
            return;
        }
        accept();
    });
    connect(cmdCancelar, &QAbstractButton::clicked, this, [this] {
        Elegidas.clear();
        reject();
    });
}

void FrmSeleccionaLineasDarBaja::MarcaFila(int fila)
{
    if (fila < 0 || fila >= m_cantidades.size())
        return;
    Lineas->setCurrentCell(fila, 0);
    if (m_cantidades.at(fila) > 0)
        m_cantidades[fila] = 0;
    else if (m_devolvibles.at(fila) > 0)
        m_cantidades[fila] = m_devolvibles.at(fila);
    else
        Aviso(m_app, QStringLiteral("La línea ya está devuelta"));
    pinta(fila);
}

bool FrmSeleccionaLineasDarBaja::PonCantidad(int fila, double cantidad)
{
    if (fila < 0 || fila >= m_cantidades.size() || !(cantidad > 0) || cantidad > m_devolvibles.at(fila) + 1e-9)
        return false;
    m_cantidades[fila] = cantidad;
    pinta(fila);
    return true;
}

void FrmSeleccionaLineasDarBaja::pinta(int fila)
{
    const double c = m_cantidades.at(fila);
    Lineas->item(fila, 3)->setText(c > 0 ? FormateaTresDecimalesSegunBase(m_app, c) : QString());
}

} // namespace tpv
