#include "payment/frm_avisos_zapper.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/registro_diario.h"
#include "core/servicios.h"
#include "payment/avisos_zapper.h"
#include "payment/visor_documentos.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/rejilla.h"
#include "ui/touch_button.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tpv {

FrmAvisosZapper::FrmAvisosZapper(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmAvisosZapper"));
    setWindowTitle(QStringLiteral("AVISOS"));
    resize(800, 520);
    auto *capa = new QVBoxLayout(this);
    auto *cabecera = new QHBoxLayout;
    auto *titulo = new QLabel(QStringLiteral("AVISOS"), this);
    titulo->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(m_app.clock().time().toString(QStringLiteral("HH:mm")), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    cabecera->addWidget(titulo);
    cabecera->addStretch(1);
    cabecera->addWidget(Label2);
    capa->addLayout(cabecera);
    Traspaso = new QTableWidget(0, 8, this);
    Traspaso->setObjectName(QStringLiteral("Traspaso"));
    Traspaso->setHorizontalHeaderLabels({QStringLiteral("Documento"), QStringLiteral("Mesa\nNombre Cliente"),
                                         QStringLiteral("Operador"), QStringLiteral("Fecha Hora"),
                                         QStringLiteral("Importe\ndocumento"), QStringLiteral("Pagado"),
                                         QStringLiteral("Diferencia\nREAL"), QString()});
    // The columns in their design widths; the order's own code stays hidden.
    int columna = 0;
    for (int ancho : {1200, 2300, 1600, 1500, 1200, 1000, 1500})
        Traspaso->setColumnWidth(columna++, ui::twips(ancho));
    Traspaso->horizontalHeader()->setMinimumHeight(ui::twips(1000));
    Traspaso->setColumnHidden(7, true);
    Traspaso->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Traspaso->setSelectionBehavior(QAbstractItemView::SelectRows);
    Traspaso->verticalHeader()->hide();
    capa->addWidget(Traspaso, 1);
    auto *botones = new QHBoxLayout;
    namespace D = ui::FrmDibujosMesas;
    const auto boton = [&](const char *nombre, const QString &texto, const QPixmap &dibujo) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setPicture(dibujo);
        b->setMinimumSize(100, 60);
        botones->addWidget(b);
        return b;
    };
    cmdArriba = boton("cmdArriba", QString(), D::ImageList48(24));
    cmdabajo = boton("cmdabajo", QString(), D::ImageList48(25));
    botones->addStretch(1);
    Command1 = boton("Command1", QStringLiteral("Salir"), D::ImageList128(1));
    capa->addLayout(botones);

    try {
        const QList<AvisoZapper> avisos = CargaAvisosZapper(m_app);
        Traspaso->setRowCount(int(avisos.size()));
        for (int r = 0; r < avisos.size(); ++r) {
            const AvisoZapper &a = avisos.at(r);
            const QStringList celdas = {a.Documento, a.MesaCliente, a.Operador, a.FechaHora, FormateaDosDecimales(a.Importe),
                                        FormateaDosDecimales(a.Pagado),
                                        a.Diferencia != 0 ? FormateaDosDecimales(a.Diferencia) : QString(), a.MerchantOrderId};
            for (int c = 0; c < celdas.size(); ++c) {
                auto *item = new QTableWidgetItem(celdas.at(c));
                if (c > 0 && c < 4)
                    item->setTextAlignment(Qt::AlignCenter);
                if (c == 6 && a.Diferencia != 0)
                    item->setForeground(a.Diferencia > 0 ? QColor(255, 0, 0) : QColor(0, 0, 255));
                Traspaso->setItem(r, c, item);
            }
        }
        Traspaso->resizeRowsToContents();
    } catch (const std::exception &e) {
        // An empty list would read as no QR payment at all.
        EscribeLog(m_app, QStringLiteral("CargaAvisosZapper ") + TextoErrorRegistro(e));
        Traspaso->setRowCount(0);
        Aviso(m_app, QStringLiteral("No se pueden leer los pagos QR: ") + TextoError(e));
    }
    ui::ConectaDesplazamientoFilas(*Traspaso, *cmdArriba, *cmdabajo);
    connect(Traspaso, &QTableWidget::cellClicked, this, [this](int fila, int) {
        const QTableWidgetItem *item = Traspaso->item(fila, 7);
        if (item && !item->text().isEmpty())
            Servicio<VisorDocumentos>(m_app).MuestraDocumento(m_app, this, item->text());
    });
    connect(Command1, &QAbstractButton::clicked, this, [this] {
        kAlgoZapper.guarda(m_app, QStringLiteral("NO"));
        accept();
    });
}

} // namespace tpv
