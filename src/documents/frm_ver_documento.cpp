#include "documents/frm_ver_documento.h"

#include "core/app.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace tpv {

FrmVerDocumento::FrmVerDocumento(App &app, const DocumentoEmitido &doc, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("FrmVerDocumento"));
    setWindowTitle(QStringLiteral("Documento"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    ui::applyDialogStyle(*this);
    resize(ui::twips(9000), ui::twips(9000));
    const CabeceraVenta &c = doc.cabecera;

    LblCabecera = new QLabel(this);
    LblCabecera->setObjectName(QStringLiteral("LblCabecera"));
    LblCabecera->setGeometry(ui::twipsRect(150, 100, 8700, 900));
    LblCabecera->setFont(ui::dialogFont(12, true));
    LblCabecera->setText(c.Documento + QStringLiteral("   ") + c.Fecha.toString(QStringLiteral("dd/MM/yyyy")) + u' '
                         + c.Hora.toString(QStringLiteral("HH:mm")) + QStringLiteral("\nTotal: ")
                         + FormateaDosDecimales(c.Importe));

    Lineas = new QTableWidget(int(doc.lineas.size()), 4, this);
    Lineas->setObjectName(QStringLiteral("Lineas"));
    Lineas->setGeometry(ui::twipsRect(150, 1100, 8700, 6000));
    Lineas->setHorizontalHeaderLabels({QStringLiteral("Cant."), QStringLiteral("Descripción"), QStringLiteral("Precio"),
                                       QStringLiteral("Importe")});
    Lineas->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    Lineas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < doc.lineas.size(); ++i) {
        const LineaVenta &l = doc.lineas.at(i);
        Lineas->setItem(i, 0, new QTableWidgetItem(FormateaTresDecimalesSegunBase(m_app, l.Cantidad)));
        Lineas->setItem(i, 1, new QTableWidgetItem(l.Descripcion));
        Lineas->setItem(i, 2, new QTableWidgetItem(FormateaDosDecimales(l.PUnitario)));
        Lineas->setItem(i, 3, new QTableWidgetItem(FormateaDosDecimales(l.Numerico)));
    }

    CmdAceptar = new ui::TouchButton(QStringLiteral("Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdAceptar->setGeometry(ui::twipsRect(150, 7300, 2400, 1400));
    cmdCancelar = new ui::TouchButton(QStringLiteral("Salir"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setGeometry(ui::twipsRect(6450, 7300, 2400, 1400));
    m_app.state<EstadoDialogos>().DialogoCancelado = true;
    connect(CmdAceptar, &QAbstractButton::clicked, this, [this] {
        m_app.state<EstadoDialogos>().DialogoCancelado = false;
        accept();
    });
    connect(cmdCancelar, &QAbstractButton::clicked, this, [this] {
        m_app.state<EstadoDialogos>().DialogoCancelado = true;
        reject();
    });
}

} // namespace tpv
