/*
 * One grid lists a customer's sales, a second one the lines of the chosen sale, and seven labels
 * the totals. The first showing loads everything into m_consumos, and row i of the sales grid is
 * then entry i of m_consumos.Ventas. Key presses, arrows and clicks all end in eligeFila, which
 * refills the lines and leaves the short code in Label1. The transfer key turns that label back
 * into the stored code and accepts the dialog, while an empty history rejects it. DniTratar must
 * be set before the dialog is shown.
 */
#include "customers/frm_consumos.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "platform/vb_format.h"
#include "core/venta_abierta.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/geometry.h"
#include "ui/rejilla.h"
#include "ui/touch_button.h"
#include "ui/colocados.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QLabel>
#include <QTableWidget>
#include <QTimer>

namespace tpv {

namespace {

QTableWidget *rejillaConsumos(QWidget *padre, const QString &nombre, const QRect &r, const QStringList &titulos)
{
    auto *t = ui::CreaRejilla(padre, nombre, titulos);
    t->setGeometry(r);
    t->setFont(ui::dialogFont(11));
    return t;
}

QLabel *etiquetaConsumos(QWidget *padre, const QString &nombre, const QString &texto, const QRect &r, bool derecha = false)
{
    QLabel *l = ui::EtiquetaEn(padre, nombre, texto, r, 11);
    if (derecha)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The formatter works on a date with a time, so midnight is added; the pattern prints only the
// date parts.
QString fechaConsumo(const QDate &fecha) { return fmt::formatDateTime(QDateTime(fecha, QTime(0, 0)), QStringLiteral("ddd, dd mmm yyyy")); }

} // namespace

FrmConsumos::FrmConsumos(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaVentana(*this, QStringLiteral("FrmConsumos"), QStringLiteral("Consumos"), {ui::twips(12600), ui::twips(9000)});
    Label3 = etiquetaConsumos(this, QStringLiteral("Label3"), QString(), {ui::twips(120), ui::twips(60), ui::twips(12000), ui::twips(300)});
    Label1 = etiquetaConsumos(this, QStringLiteral("Label1"), QString(), {ui::twips(360), ui::twips(360), ui::twips(4000), ui::twips(240)});
    Label2 = etiquetaConsumos(this, QStringLiteral("Label2"), QString(), {ui::twips(360), ui::twips(600), ui::twips(4000), ui::twips(240)});
    MshConsumos = rejillaConsumos(this, QStringLiteral("MshConsumos"), {ui::twips(120), ui::twips(960), ui::twips(9000), ui::twips(4000)},
                                  {QStringLiteral("Cantid."), QStringLiteral("Descripción"), QStringLiteral("Operador"), QStringLiteral("Importe")});
    for (const auto &[c, w] : {std::pair{0, 900}, {1, 4000}, {2, 3000}, {3, 1000}})
        MshConsumos->setColumnWidth(c, ui::twips(w));
    MshTotales = rejillaConsumos(this, QStringLiteral("MshTotales"), {ui::twips(120), ui::twips(5160), ui::twips(7400), ui::twips(3600)},
                                 {QStringLiteral("Doc."), QStringLiteral("Importe"), QStringLiteral("Fecha"), QStringLiteral("Hora"),
                                  QStringLiteral("Pax.")});
    for (const auto &[c, w] : {std::pair{0, 1000}, {1, 1200}, {2, 2500}, {3, 1000}, {4, 800}})
        MshTotales->setColumnWidth(c, ui::twips(w));
    // Column 4 holds the covers; its cells are still filled in a shop, only hidden, so the column
    // numbers stay the same for both kinds of business.
    if (m_app.state<ParametrosPantallaVentas>().EsTienda)
        MshTotales->setColumnHidden(4, true);

    const QStringList titulos = {QStringLiteral("Ultimo Consumo"),    QStringLiteral("Ventas Mes"),    QStringLiteral("Ventas Totales"),
                                 QStringLiteral("Nº Ventas Totales"), QStringLiteral("Nº Ventas mes"), QStringLiteral("Importe Medio Mes"),
                                 QStringLiteral("Importe Medio Año")};
    // These two arrays and the titles run in parallel: index 1 puts "Ventas Mes" beside the label
    // stored in Label18. A new figure needs the same position in all three and a higher count in
    // the loop.
    QLabel **valores[] = {&Label19, &Label18, &Label16, &Label15, &Label14, &Label13, &Label6};
    const char *nombres[] = {"Label19", "Label18", "Label16", "Label15", "Label14", "Label13", "Label6"};
    for (int i = 0; i < 7; ++i) {
        // Rows are 480 twips apart: index 6 starts at 5280 + 6 * 480 = 8160 and ends at 8520,
        // inside the window's 9000.
        const int y = 5280 + i * 480;
        etiquetaConsumos(this, QStringLiteral("Titulo%1").arg(i), titulos.at(i), {ui::twips(7700), ui::twips(y), ui::twips(2900), ui::twips(360)});
        *valores[i] = etiquetaConsumos(this, QString::fromLatin1(nombres[i]), QString(),
                                       {ui::twips(10680), ui::twips(y), ui::twips(1700), ui::twips(360)}, true);
    }

    const auto tecla = [this](const QString &nombre, const QString &texto, int x, int y) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(nombre);
        b->setGeometry(ui::twips(x), ui::twips(y), ui::twips(1400), ui::twips(900));
        return b;
    };
    cmdArriba = tecla(QStringLiteral("cmdArriba"), QStringLiteral("▲"), 9300, 960);
    cmdAbajo = tecla(QStringLiteral("cmdAbajo"), QStringLiteral("▼"), 9300, 2000);
    CmdTranspaso = tecla(QStringLiteral("CmdTranspaso"), QStringLiteral("Traspasar"), 10800, 960);
    CmdSalir = tecla(QStringLiteral("CmdSalir"), QStringLiteral("Salir"), 10800, 3700);
    cmdArriba->setPicture(ui::FrmDibujosMesas::ImageList48(24));
    cmdAbajo->setPicture(ui::FrmDibujosMesas::ImageList48(25));
    CmdTranspaso->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(11));
    CmdSalir->setPicture(ui::FrmDibujosMesas::ImageList128(1));

    // This signal covers the keyboard and the arrow keys of the screen; a click on the cell that
    // is already current changes nothing and is caught by cellClicked. A click on another row runs
    // eligeFila twice with the same outcome.
    connect(MshTotales, &QTableWidget::currentCellChanged, this, [this](int fila, int, int, int) { eligeFila(fila); });
    connect(MshTotales, &QTableWidget::cellClicked, this, [this](int fila, int) { eligeFila(fila); });
    connect(cmdArriba, &QAbstractButton::clicked, this, [this] {
        if (MshTotales->currentRow() > 0)
            MshTotales->setCurrentCell(MshTotales->currentRow() - 1, 0);
        MshTotales->setFocus();
    });
    connect(cmdAbajo, &QAbstractButton::clicked, this, [this] {
        // With no current row, currentRow() is -1, so the first press chooses row 0. On the last
        // row the key only gives the focus back to the grid.
        if (MshTotales->currentRow() + 1 < MshTotales->rowCount())
            MshTotales->setCurrentCell(MshTotales->currentRow() + 1, 0);
        MshTotales->setFocus();
    });
    connect(CmdTranspaso, &QAbstractButton::clicked, this, &FrmConsumos::CmdTranspaso_Click);
    connect(CmdSalir, &QAbstractButton::clicked, this, &QDialog::reject);
}

void FrmConsumos::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The customer is set after construction, so the load waits for the first showing. The flag
    // keeps a later show event from reading again and losing the chosen row.
    if (m_cargado)
        return;
    m_cargado = true;
    Label3->setText(myCLIENTE);
    CargaConsumosCliente();
}

void FrmConsumos::CargaConsumosCliente()
{
    try {
        // The tpv:: is needed: inside the class the method of the same name hides the free
        // function.
        m_consumos = tpv::CargaConsumosCliente(m_app, DniTratar, m_app.clock().today());
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("CargaConsumosCliente ") + TextoErrorRegistro(e));
        Aviso(m_app, TextoError(e));
        // Emptying the data after a failed read sends it down the branch below, so the screen
        // closes as it does for a customer without sales.
        m_consumos = ConsumosCliente{};
    }
    if (m_consumos.Ventas.isEmpty()) {
        // Nothing to show: the screen closes, the opener sees it cancelled.
        MshConsumos->hide();
        MshTotales->hide();
        // This is reached from showEvent, while the dialog is still being shown; the zero timer
        // leaves the rejection to the event loop.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    MshTotales->show();
    MshTotales->setRowCount(int(m_consumos.Ventas.size()));
    for (int i = 0; i < m_consumos.Ventas.size(); ++i) {
        const VentaConsumo &v = m_consumos.Ventas.at(i);
        // The amounts as their stored text: no grouping on the server database.
        const QStringList celdas = {CodigoCortoConsumo(v.Documento), FormateaTextoDosDecimales(m_app, FormateaCentimos(v.Importe)),
                                    fechaConsumo(v.Fecha), v.Hora,
                                    QString::number(v.nComensales)};
        for (int c = 0; c < celdas.size(); ++c)
            MshTotales->setItem(i, c, new QTableWidgetItem(celdas.at(c)));
    }
    Label19->setText(FormateaCentimos(m_consumos.UltimaVenta));
    Label18->setText(FormateaCentimos(m_consumos.TotalMes));
    Label16->setText(FormateaCentimos(m_consumos.Total));
    Label15->setText(QString::number(m_consumos.NumeroVentas));
    Label14->setText(QString::number(m_consumos.NumeroVentasMes));
    Label13->setText(FormateaCentimos(m_consumos.MediaMes));
    Label6->setText(FormateaCentimos(m_consumos.Media));
    // Runs after the cells are filled, because the colours are chosen from their text.
    ponerColorines();
    // setCurrentCell signals only if the current cell changes, so eligeFila is also called
    // outright to be sure the first sale's lines are listed.
    MshTotales->setCurrentCell(0, 0);
    eligeFila(0);
}

void FrmConsumos::eligeFila(int fila)
{
    // The row is -1 when the grid has no current cell, and no sale stands behind it.
    if (fila < 0 || fila >= m_consumos.Ventas.size())
        return;
    MuestraLineasDocumento(MshTotales->item(fila, 0)->text());
    Label1->setText(MshTotales->item(fila, 0)->text());
    Label2->setText(MshTotales->item(fila, 2)->text());
}

void FrmConsumos::MuestraLineasDocumento(const QString &corto)
{
    QList<LineaConsumo> lineas;
    try {
        // A failed read is logged and leaves the list empty, so the grid is cleared and does not
        // keep another sale's lines under this code.
        lineas = LineasConsumo(m_app, DocumentoDeCodigoCorto(corto));
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("MuestraLineasDocumento ") + TextoErrorRegistro(e));
    }
    MshConsumos->setRowCount(int(lineas.size()));
    for (int i = 0; i < lineas.size(); ++i) {
        const LineaConsumo &l = lineas.at(i);
        const QStringList celdas = {fmt::formatNumber(l.Cantidad, QString()), l.Descripcion, l.Operador,
                                    FormateaTextoDosDecimales(m_app, FormateaCentimos(l.Importe))};
        for (int c = 0; c < celdas.size(); ++c)
            MshConsumos->setItem(i, c, new QTableWidgetItem(celdas.at(c)));
    }
}

void FrmConsumos::ponerColorines()
{
    for (int r = 0; r < MshTotales->rowCount(); ++r)
        for (int c = 0; c < MshTotales->columnCount(); ++c) {
            // The sign is tested first and cell by cell: in row 2 a cell "-5,00" turns red while
            // its neighbours are yellow. Odd rows keep the grid's own background.
            QTableWidgetItem *item = MshTotales->item(r, c);
            if (!item)
                continue;
            // A negative figure is red; every other sale row is yellow.
            if (item->text().contains(u'-'))
                item->setBackground(QColor(255, 0, 0));
            else if (r % 2 == 0)
                item->setBackground(QColor(255, 255, 0));
        }
}

void FrmConsumos::CmdTranspaso_Click()
{
    if (m_consumos.Ventas.isEmpty())
        return;
    // The answer is stored before accept(), so the caller finds it once the dialog has closed;
    // every other way out leaves it without a value.
    m_resultado = DocumentoDeCodigoCorto(Label1->text());
    accept();
}

} // namespace tpv
