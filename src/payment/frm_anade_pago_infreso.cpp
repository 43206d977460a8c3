#include "payment/frm_anade_pago_infreso.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/totales_documento.h"
#include "payment/cobro_debidos.h"
#include "payment/frm_modifica_pago.h"
#include "platform/vb_format.h"
#include "ui/campo_fecha.h"
#include "ui/colocados.h"
#include "ui/mensajes_pantalla.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

namespace tpv {

namespace {

QString celda(const QTableWidget *t, int fila, int columna)
{
    const QTableWidgetItem *i = t->item(fila, columna);
    return i ? i->text() : QString();
}

void ponCelda(QTableWidget *t, int fila, int columna, const QString &texto)
{
    t->setItem(fila, columna, new QTableWidgetItem(texto));
}

QString textoFechaPlan(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

FrmAnadePagoInfreso::FrmAnadePagoInfreso(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaVentana(*this, QStringLiteral("FrmAñadePagoInfreso"), QStringLiteral("Añade Gasto o Ingreso"),
                       QSize(820, 620));
    const auto caja = [this](const char *nombre, const QRect &r) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setGeometry(r);
        e->setFont(ui::dialogFont(12, true));
        e->installEventFilter(this);
        return e;
    };
    ui::EtiquetaEn(this, QString(), QStringLiteral("Descripción del Ingreso"), {20, 10, 380, 22}, 11);
    Text1 = caja("Text1", {20, 34, 380, 36});
    ui::EtiquetaEn(this, QString(), QStringLiteral("Importe Total"), {420, 10, 180, 22}, 11);
    Text2 = caja("Text2", {420, 34, 180, 36});
    ui::EtiquetaEn(this, QString(), QStringLiteral("Nombre de la entidad que realiza el Ingreso"), {20, 78, 580, 22},
                   11);
    Text3 = caja("Text3", {20, 102, 580, 36});
    Text3->setEnabled(false);
    ui::EtiquetaEn(this, QString(), QStringLiteral("Fecha Base"), {620, 10, 180, 22}, 11);
    DtFechaInicio = ui::Nombrado<QDateEdit>(this, QStringLiteral("DtFechaInicio"));
    DtFechaInicio->setDisplayFormat(QStringLiteral("dd/MM/yy"));
    DtFechaInicio->setCalendarPopup(true);
    DtFechaInicio->setGeometry(620, 34, 180, 36);

    FrameFechas = new QGroupBox(QStringLiteral("Fechas"), this);
    FrameFechas->setObjectName(QStringLiteral("FrameFechas"));
    FrameFechas->setGeometry(20, 146, 780, 60);
    const QString esquemas[] = {QStringLiteral("30-60"), QStringLiteral("30-60-90"), QStringLiteral("30-60-90-120"),
                                QStringLiteral("Nº Pagos")};
    for (int k = 0; k < 4; ++k) {
        auto *r = new QRadioButton(esquemas[k], FrameFechas);
        r->setObjectName(QStringLiteral("ChPagos%1").arg(k));
        r->setGeometry(10 + k * 160, 22, 150, 30);
        ChPagos[size_t(k)] = r;
        connect(r, &QRadioButton::clicked, this, [this, k] { EligeEsquema(k); });
    }
    Text4 = ui::Nombrado<QLineEdit>(FrameFechas, QStringLiteral("Text4"));
    Text4->setGeometry(650, 20, 110, 32);
    Text4->setEnabled(false);
    Text4->installEventFilter(this);

    ui::EtiquetaEn(this, QString(), QStringLiteral("Ingresos"), {20, 212, 300, 22}, 11);
    MSHFlexGrid1 = new QTableWidget(0, 5, this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setGeometry(20, 236, 780, 250);
    MSHFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHFlexGrid1->verticalHeader()->hide();
    MSHFlexGrid1->installEventFilter(this);
    cabecera(0);
    Label5 = ui::EtiquetaEn(this, QString(), QString(), {20, 492, 500, 22}, 11);
    ui::EtiquetaEn(this, QString(), QStringLiteral("* Click en campo para ediccion"), {20, 516, 500, 22}, 11);
    CmdCobrar = ui::TeclaEn(this, QStringLiteral("CmdCobrar"), QStringLiteral("Aceptar"), {440, 530, 170, 80});
    cmdSalir = ui::TeclaEn(this, QStringLiteral("cmdSalir"), QStringLiteral("Cancelar"), {630, 530, 170, 80});

    connect(Text2, &QLineEdit::textChanged, this,
            [this](const QString &t) { FrameFechas->setEnabled(fmt::parseNumber(t).has_value()); });
    connect(Text2, &QLineEdit::editingFinished, this, [this] {
        if (fmt::parseNumber(Text2->text()))
            Text2->setText(FormateaTextoDosDecimales(m_app, Text2->text()));
    });
    connect(DtFechaInicio, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        for (auto *r : ChPagos)
            r->setEnabled(d.isValid());
    });
    connect(Text4, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!t.trimmed().isEmpty())
            filasPorNumero(t);
    });
    connect(MSHFlexGrid1, &QTableWidget::cellClicked, this, [this](int fila, int columna) {
        if (columna == 1 || columna == 2)
            EditaApunte(fila, false);
    });
    connect(MSHFlexGrid1, &QTableWidget::currentCellChanged, this, [this](int, int columna) {
        Label5->setText(columna == 1 || columna == 2 ? QStringLiteral("Pulse Intro o F2 para Editar Fecha e importe") : QString());
    });
    connect(CmdCobrar, &QAbstractButton::clicked, this, &FrmAnadePagoInfreso::Aceptar);
    connect(cmdSalir, &QAbstractButton::clicked, this, &QDialog::reject);
}

void FrmAnadePagoInfreso::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    DtFechaInicio->setDate(m_app.clock().today());
    Text3->setText(NombreClienteAFraccionar);
    Text1->setText(DocumentoAFraccionar);
    Text2->setText(fmt::formatNumber(DeCentimos(ImporteAFraccionar), QStringLiteral("##,##0.00")));
    cabecera(0);
}

void FrmAnadePagoInfreso::hideEvent(QHideEvent *event)
{
    IngresoPorFacturaCredito = false;
    QDialog::hideEvent(event);
}

bool FrmAnadePagoInfreso::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn)
        if (auto *e = qobject_cast<QLineEdit *>(objeto))
            QTimer::singleShot(0, e, &QLineEdit::selectAll);
    if (objeto == MSHFlexGrid1 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        const int columna = MSHFlexGrid1->currentColumn();
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_F2) && (columna == 1 || columna == 2)) {
            EditaApunte(MSHFlexGrid1->currentRow(), true);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmAnadePagoInfreso::notifica(const QString &texto)
{
    auto &d = m_app.state<EstadoDialogos>();
    d.TipoMensaje = 1;
    d.TextoMensaje = texto;
    MuestraMensaje(m_app);
}

void FrmAnadePagoInfreso::cabecera(int filas)
{
    MSHFlexGrid1->clearContents();
    MSHFlexGrid1->setRowCount(filas);
    MSHFlexGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Orden"), QStringLiteral("Fechas"), QStringLiteral("Importe"), QStringLiteral("Saldo Pendiente"),
         QStringLiteral("Observaciones")});
    MSHFlexGrid1->setColumnWidth(1, 100);
    MSHFlexGrid1->setColumnWidth(2, 133);
    MSHFlexGrid1->setColumnHidden(3, true);
    MSHFlexGrid1->setColumnWidth(4, 133);
}

void FrmAnadePagoInfreso::EligeEsquema(int k)
{
    if (!fmt::parseNumber(Text2->text())) {
        CajaSistema(m_app, QMessageBox::Information, QStringLiteral("Faltan por introduccior datos importantes"),
                    QStringLiteral("Falta importe"), this);
        Text2->setFocus();
        return;
    }
    Text4->setEnabled(k == 3);
    if (k == 3) {
        filasPorNumero(Text4->text());
        return;
    }
    const int n = k + 2;
    cabecera(n);
    for (int i = 0; i < n; ++i) {
        ponCelda(MSHFlexGrid1, i, 0, QString::number(i + 1));
        ponCelda(MSHFlexGrid1, i, 1, textoFechaPlan(ui::FechaEscrita(*DtFechaInicio).addMonths(i + 1)));
        ponCelda(MSHFlexGrid1, i, 2, QString());
        ponCelda(MSHFlexGrid1, i, 3, Text2->text());
        ponCelda(MSHFlexGrid1, i, 4, ObservacionAFraccionar);
    }
}

void FrmAnadePagoInfreso::filasPorNumero(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    // A count that is no whole number from 0 to 32767 makes no rows.
    if (!ok || n < 0 || n > 32767) {
        cabecera(0);
        return;
    }
    cabecera(n);
    for (int i = 0; i < n; ++i) {
        ponCelda(MSHFlexGrid1, i, 0, QString::number(i + 1));
        ponCelda(MSHFlexGrid1, i, 1, QString());
        ponCelda(MSHFlexGrid1, i, 2, QString());
        ponCelda(MSHFlexGrid1, i, 3, Text2->text());
        ponCelda(MSHFlexGrid1, i, 4, ObservacionAFraccionar);
    }
}

bool FrmAnadePagoInfreso::CompruebaDatosApunte()
{
    if (!fmt::parseNumber(Text2->text())) {
        notifica(QStringLiteral("No ha introducido el importe del apunte"));
        Text2->setFocus();
        return false;
    }
    if (!ui::FechaEscrita(*DtFechaInicio).isValid()) {
        DtFechaInicio->setFocus();
        return false;
    }
    if (Text1->text().trimmed().isEmpty()) {
        notifica(QStringLiteral("No ha introducido una descripción para el apunte"));
        Text1->setFocus();
        return false;
    }
    if (Text3->text().trimmed().isEmpty()) {
        notifica(QStringLiteral("No ha introducido el nombre del emisor"));
        Text3->setFocus();
        return false;
    }
    const int fila = MSHFlexGrid1->currentRow();
    if (fila < 0 || celda(MSHFlexGrid1, fila, 0).isEmpty()) {
        notifica(QStringLiteral("Falta indicar el numero de apuntes"));
        ChPagos[0]->setFocus();
        return false;
    }
    return true;
}

QString FrmAnadePagoInfreso::CalculaRestoVencimientos() const
{
    Centimos resto = ACentimos(fmt::parseNumber(Text2->text()).value_or(0));
    for (int i = 0; i < MSHFlexGrid1->rowCount(); ++i)
        if (const auto n = fmt::parseNumber(celda(MSHFlexGrid1, i, 2)))
            resto -= ACentimos(*n);
    return TextoNumero(DeCentimos(resto));
}

void FrmAnadePagoInfreso::EditaApunte(int fila, bool porTeclado)
{
    if (fila < 0 || fila >= MSHFlexGrid1->rowCount())
        return;
    MSHFlexGrid1->setCurrentCell(fila, MSHFlexGrid1->currentColumn() == 2 ? 2 : 1);
    if (!CompruebaDatosApunte())
        return;
    FrmModificaPago editor(m_app, this);
    const QString fecha = celda(MSHFlexGrid1, fila, 1);
    editor.FechaVencimiento = !fecha.isEmpty() ? QDate::fromString(fecha, QStringLiteral("dd/MM/yyyy"))
                           : porTeclado     ? m_app.clock().today()
                                            : ui::FechaEscrita(*DtFechaInicio);
    const QString importe = celda(MSHFlexGrid1, fila, 2);
    editor.ImporteVencimiento = importe.isEmpty() ? QStringLiteral("0") : importe;
    editor.ImporteAuxiliar = celda(MSHFlexGrid1, fila, 3);
    editor.RestoVencimientos = CalculaRestoVencimientos();
    editor.ObservacionVencimiento = celda(MSHFlexGrid1, fila, 4);
    m_app.dialogs().show(editor);
    const std::optional<VencimientoEditado> &r = editor.Resultado();
    if (!r)
        return;
    if (r->Fecha.isValid())
        ponCelda(MSHFlexGrid1, fila, 1, textoFechaPlan(r->Fecha));
    ponCelda(MSHFlexGrid1, fila, 2, fmt::formatNumber(DeCentimos(r->Importe), QStringLiteral("##,##0.0000")));
    if (!r->Observacion.isEmpty())
        ponCelda(MSHFlexGrid1, fila, 4, r->Observacion);
}

void FrmAnadePagoInfreso::Aceptar()
{
    const auto total = fmt::parseNumber(Text2->text());
    if (!total) {
        notifica(QStringLiteral("Falta importe"));
        Text2->setFocus();
        return;
    }
    // The instalments must add up to the total to the cent, as they are stored.
    Centimos suma = 0;
    for (int i = 0; i < MSHFlexGrid1->rowCount(); ++i)
        if (const auto n = fmt::parseNumber(celda(MSHFlexGrid1, i, 2)))
            suma += ACentimos(*n);
    const Centimos importeTotal = ACentimos(*total);
    if (suma != importeTotal) {
        notifica(QStringLiteral("Los importe de los apuntes no coincide con el Total ") + TextoNumero(DeCentimos(suma))
                 + QStringLiteral(" <> ") + TextoNumero(DeCentimos(importeTotal))
                 + QStringLiteral(" modifique el importe de algun apunte para que coincida la suma, con el importe Total"));
        return;
    }
    QList<PrevisionPago> apuntes;
    for (int i = 0; i < MSHFlexGrid1->rowCount(); ++i) {
        const auto importe = fmt::parseNumber(celda(MSHFlexGrid1, i, 2));
        const auto orden = fmt::parseNumber(celda(MSHFlexGrid1, i, 0));
        const QDate fecha = QDate::fromString(celda(MSHFlexGrid1, i, 1), QStringLiteral("dd/MM/yyyy"));
        if (!importe || !orden || !fecha.isValid())
            continue;
        PrevisionPago p;
        p.CodigoProveedor = ClienteAFraccionar;
        p.EsIngreso = true;
        p.Facturado = false;
        p.Fecha = QDateTime(fecha, QTime(0, 0));
        p.Importe = ACentimos(*importe);
        p.ImporteTotalFactura = ACentimos(fmt::parseNumber(celda(MSHFlexGrid1, i, 3)).value_or(0));
        p.NAlbaran = DocumentoAFraccionar;
        p.Observaciones = QStringLiteral("(%1) ").arg(apuntes.size() + 1) + celda(MSHFlexGrid1, i, 4);
        p.Proveedor = Text3->text();
        p.FormasPago = FormaPagoAFraccionar;
        p.IdCobroPrevision = IdCobroAFraccionar;
        apuntes << p;
    }
    try {
        GrabaVencimientosCobro(m_app, apuntes);
    } catch (const std::exception &e) {
        notifica(QStringLiteral("No se han podido grabar los apuntes: ") + TextoError(e));
        return;
    }
    if (!apuntes.isEmpty())
        notifica(QStringLiteral("Se han grabado %1 apuntes").arg(apuntes.size()));
    accept();
}

} // namespace tpv
