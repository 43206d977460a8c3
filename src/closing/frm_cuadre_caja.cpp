#include "closing/frm_cuadre_caja.h"

#include "core/app.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace tpv {

namespace {

constexpr int kBilletes = 7;  // 500 to 5; the rest are coins

QString textoMoneda(double valor)
{
    return valor >= 1 ? QString::number(int(valor)) : FormateaDosDecimales(valor);
}

QTableWidget *creaRejilla(QWidget *padre, const char *nombre, int filas, int x)
{
    auto *r = new QTableWidget(filas, 3, padre);
    r->setObjectName(QLatin1String(nombre));
    r->setGeometry(x, 50, 260, 30 * filas + 4);
    r->horizontalHeader()->hide();
    r->verticalHeader()->hide();
    r->setColumnWidth(0, 70);
    r->setColumnWidth(1, 90);
    r->setColumnWidth(2, 90);
    for (int f = 0; f < filas; ++f)
        r->setRowHeight(f, 30);
    r->setFont(ui::dialogFont(12, true));
    return r;
}

} // namespace

void BorraConteoCaja(App &app)
{
    app.state<EstadoConteoCaja>().ConteoCaja = ConteoDinero{};
}

FrmCuadreCaja::FrmCuadreCaja(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("FrmCuadreCaja"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    ui::applyDialogStyle(*this);
    resize(580, 400);

    auto &d = app.state<EstadoDialogos>();
    m_inicial = FormateaDosDecimales(LeeImporte(d.ValorDevuelto));
    LblTitulo = new QLabel(d.TextoMensaje.startsWith(QLatin1String("Dinero para")) ? d.TextoMensaje
                                                                                  : QStringLiteral("Cuadre de caja"),
                           this);
    LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
    LblTitulo->setGeometry(10, 5, 560, 40);
    LblTitulo->setAlignment(Qt::AlignCenter);
    LblTitulo->setFont(ui::dialogFont(16, true));

    MshBilletes = creaRejilla(this, "MshBilletes", kBilletes, 10);
    MshMonedas = creaRejilla(this, "MshMonedas", 15 - kBilletes, 290);
    for (int i = 0; i < 15; ++i) {
        int f = 0;
        QTableWidget *r = rejilla(i, f);
        const double valor = ValoresMonedas()[size_t(i)];
        auto *cant = new QTableWidgetItem(QStringLiteral("0"));
        auto *texto = new QTableWidgetItem(textoMoneda(valor));
        texto->setFlags(texto->flags() & ~Qt::ItemIsEditable);
        auto *importe = new QTableWidgetItem(FormateaDosDecimales(0));
        importe->setFlags(importe->flags() & ~Qt::ItemIsEditable);
        r->setItem(f, 0, texto);
        r->setItem(f, 1, cant);
        r->setItem(f, 2, importe);
    }
    for (QTableWidget *r : {MshBilletes, MshMonedas})
        connect(r, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
            if (item->column() == 1)
                ActualizaTotal();
        });

    LblTotal = new QLabel(FormateaDosDecimales(0), this);
    LblTotal->setObjectName(QStringLiteral("LblTotal"));
    LblTotal->setGeometry(10, 300, 260, 40);
    LblTotal->setFont(ui::dialogFont(18, true));

    CmdAceptar = new ui::TouchButton(QStringLiteral("Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdAceptar->setGeometry(290, 300, 130, 80);
    CmdCancelar = new ui::TouchButton(QStringLiteral("Cancelar"), this);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    CmdCancelar->setGeometry(440, 300, 130, 80);
    connect(CmdAceptar, &ui::TouchButton::clicked, this, &FrmCuadreCaja::CmdAceptar_Click);
    connect(CmdCancelar, &ui::TouchButton::clicked, this, &FrmCuadreCaja::CmdCancelar_Click);
}

QTableWidget *FrmCuadreCaja::rejilla(int fila, int &filaRejilla) const
{
    if (fila < kBilletes) {
        filaRejilla = fila;
        return MshBilletes;
    }
    filaRejilla = fila - kBilletes;
    return MshMonedas;
}

void FrmCuadreCaja::PonCantidad(int fila, int cantidad)
{
    int f = 0;
    rejilla(fila, f)->item(f, 1)->setText(QString::number(cantidad));
}

double FrmCuadreCaja::Total() const
{
    double total = 0;
    for (int i = 0; i < 15; ++i) {
        int f = 0;
        const QTableWidget *r = rejilla(i, f);
        total += r->item(f, 1)->text().trimmed().toInt() * ValoresMonedas()[size_t(i)];
    }
    return RedondeaDosDecimales(total);
}

void FrmCuadreCaja::ActualizaTotal()
{
    for (int i = 0; i < 15; ++i) {
        int f = 0;
        QTableWidget *r = rejilla(i, f);
        QSignalBlocker bloqueo(r);
        const int cantidad = qMax(0, r->item(f, 1)->text().trimmed().toInt());
        r->item(f, 2)->setText(FormateaDosDecimales(cantidad * ValoresMonedas()[size_t(i)]));
    }
    LblTotal->setText(FormateaDosDecimales(Total()));
}

void FrmCuadreCaja::CmdAceptar_Click()
{
    auto &conteo = m_app.state<EstadoConteoCaja>().ConteoCaja;
    for (int i = 0; i < 15; ++i) {
        int f = 0;
        const QTableWidget *r = rejilla(i, f);
        MonedaConteo &m = conteo[size_t(i)];
        m.Cantidad = qMax(0, r->item(f, 1)->text().trimmed().toInt());
        m.Texto = r->item(f, 0)->text();
        m.Valor = ValoresMonedas()[size_t(i)];
    }
    auto &d = m_app.state<EstadoDialogos>();
    d.ValorDevuelto = FormateaDosDecimales(Total());
    d.DialogoCancelado = false;
    accept();
}

void FrmCuadreCaja::CmdCancelar_Click()
{
    m_app.state<EstadoConteoCaja>().ConteoCaja[0].Texto.clear();
    auto &d = m_app.state<EstadoDialogos>();
    d.ValorDevuelto = m_inicial;
    d.DialogoCancelado = true;
    reject();
}

} // namespace tpv
