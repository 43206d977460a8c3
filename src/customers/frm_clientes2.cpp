#include "customers/frm_clientes2.h"
#include "customers/frm_consumos.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/sondas_columnas.h"
#include "customers/datos_clientes.h"
#include "customers/frm_consentimiento.h"
#include "customers/frm_nuevo_cliente.h"
#include "state/estado_cliente_venta.h"
#include "core/venta_abierta.h"
#include "ui/rejilla.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QHeaderView>
#include <QTableWidget>

namespace tpv {

FrmClientes2::FrmClientes2(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaVentana(*this, QStringLiteral("FrmClientes2"), QStringLiteral("Clientes"), {800, 680});

    TxtBuscar = new ui::TouchEdit(this);
    TxtBuscar->setObjectName(QStringLiteral("TxtBuscar"));
    TxtBuscar->setGeometry(10, 10, 560, 50);
    TxtBuscar->setFont(ui::dialogFont(16, false));
    CmdBuscar = new ui::TouchButton(QStringLiteral("Buscar"), this);
    CmdBuscar->setObjectName(QStringLiteral("CmdBuscar"));
    CmdBuscar->setGeometry(580, 10, 210, 50);
    connect(CmdBuscar, &QAbstractButton::clicked, this, [this] { Buscar(TxtBuscar->text()); });
    connect(TxtBuscar, &QLineEdit::returnPressed, this, [this] { Buscar(TxtBuscar->text()); });

    Rejilla = ui::CreaRejilla(this, QStringLiteral("Rejilla"),
                              {QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("NIF")});
    Rejilla->setGeometry(10, 70, 780, 440);
    Rejilla->setFont(ui::dialogFont(14, false));
    Rejilla->setColumnWidth(0, 140);
    Rejilla->setColumnWidth(1, 440);
    Rejilla->horizontalHeader()->setStretchLastSection(true);
    connect(Rejilla, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { EligeCliente(r); });

    CmdAceptar = new ui::TouchButton(QStringLiteral("Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdAceptar->setGeometry(580, 520, 210, 70);
    connect(CmdAceptar, &QAbstractButton::clicked, this, &FrmClientes2::accept);
    cmdSalir = new ui::TouchButton(QStringLiteral("Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    cmdSalir->setGeometry(360, 520, 210, 70);
    connect(cmdSalir, &QAbstractButton::clicked, this, &FrmClientes2::reject);
    CmdNuevo = new ui::TouchButton(QStringLiteral("Nuevo"), this);
    CmdNuevo->setObjectName(QStringLiteral("CmdNuevo"));
    CmdNuevo->setGeometry(10, 520, 165, 70);
    connect(CmdNuevo, &QAbstractButton::clicked, this, &FrmClientes2::Nuevo);
    CmdEditar = new ui::TouchButton(QStringLiteral("Editar"), this);
    CmdEditar->setObjectName(QStringLiteral("CmdEditar"));
    CmdEditar->setGeometry(185, 520, 165, 70);
    connect(CmdEditar, &QAbstractButton::clicked, this, &FrmClientes2::Editar);
    SonicClickUltra1 = new ui::TouchButton(QStringLiteral("Aprobación"), this);
    SonicClickUltra1->setObjectName(QStringLiteral("SonicClickUltra1"));
    SonicClickUltra1->setGeometry(10, 600, 165, 70);
    connect(SonicClickUltra1, &QAbstractButton::clicked, this, [this] {
        FrmConsentimiento consentimiento(m_app, this);
        m_app.dialogs().show(consentimiento);
    });

    Command3 = new ui::TouchButton(QStringLiteral("Mostrar"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setGeometry(185, 600, 165, 70);
    connect(Command3, &QAbstractButton::clicked, this, &FrmClientes2::Mostrar);

    ActualizaEstructuraClientes(m_app);

    Buscar(QString());
}

ResultadoClientes2 FrmClientes2::pide(App &app, QWidget *parent)
{
    FrmClientes2 f(app, parent);
    app.dialogs().show(f);
    return f.Resultado();
}

ResultadoClientes2 FrmClientes2::pideSinVenta(App &app, QWidget *parent)
{
    FrmClientes2 f(app, parent);
    f.ParaVenta = false;
    f.Command3->setEnabled(false);  // a past sale's lines go into a sale only
    app.dialogs().show(f);
    return f.Resultado();
}

void FrmClientes2::Buscar(const QString &texto)
{
    try {
        m_clientes = BuscaClientes(m_app, texto);
    } catch (const std::exception &e) {
        m_clientes.clear();
        Aviso(m_app, QStringLiteral("Error al buscar clientes ") + TextoError(e));
    }
    QList<QStringList> filas;
    for (const ClienteElegible &c : m_clientes)
        filas << QStringList{c.CodInterno, c.Nombre, c.Dni};
    ui::LlenaRejilla(*Rejilla, filas);
    if (!m_clientes.isEmpty())
        Rejilla->selectRow(0);
}

void FrmClientes2::Nuevo()
{
    QString maximo;
    try {
        maximo = DameMaximoCliente(m_app);
    } catch (const std::exception &e) {
        Aviso(m_app, QStringLiteral("Error al buscar clientes ") + TextoError(e));
        return;
    }
    QString codigo;
    {
        FrmNuevoCliente ficha(m_app, this, ModoCliente::Nuevo);
        ficha.MiMaximoCliente = maximo;
        ficha.AsignaVenta = ParaVenta;
        m_app.dialogs().show(ficha);
        if (!ficha.Resultado())
            return;
        codigo = *ficha.Resultado();
    }
    // For the sale, the new customer is already the customer of the sale.
    m_resultado = ResultadoClientes2{true, {}, codigo};
    QDialog::accept();
}

void FrmClientes2::Editar()
{
    const int fila = Rejilla->currentRow();
    if (fila < 0 || fila >= m_clientes.size()) {
        Aviso(m_app, QStringLiteral("Seleccione un cliente"));
        return;
    }
    auto &venta = m_app.state<EstadoVenta>();
    const QString clienteVenta = venta.ClienteActual;
    venta.PonClienteActual(m_clientes.at(fila).CodInterno);
    {
        FrmNuevoCliente ficha(m_app, this, ModoCliente::Edicion);
        m_app.dialogs().show(ficha);
    }
    venta.PonClienteActual(clienteVenta);
    Buscar(TxtBuscar->text());
}

void FrmClientes2::Mostrar()
{
    const int fila = Rejilla->currentRow();
    if (fila < 0 || fila >= m_clientes.size()) {
        Aviso(m_app, QStringLiteral("Seleccione un cliente"));
        return;
    }
    const ClienteElegible &c = m_clientes.at(fila);
    QString traido;
    {
        FrmConsumos consumos(m_app, this);
        consumos.DniTratar = c.CodInterno;
        consumos.myCLIENTE = c.Nombre + QStringLiteral(" Tlf: ") + c.Telefono;
        m_app.dialogs().show(consumos);
        traido = consumos.Resultado().value_or(QString());
    }
    if (traido.isEmpty())
        return;
    EligeCliente(fila);
    if (m_resultado.Elegido)
        m_resultado.DocumentoTraido = traido;
}

void FrmClientes2::EligeCliente(int fila)
{
    if (fila < 0 || fila >= m_clientes.size())
        return;
    Rejilla->selectRow(fila);
    accept();
}

void FrmClientes2::accept()
{
    const int fila = Rejilla->currentRow();
    if (fila < 0 || fila >= m_clientes.size()) {
        Aviso(m_app, QStringLiteral("Seleccione un cliente"));
        return;
    }
    const ClienteElegible &c = m_clientes.at(fila);
    m_resultado = ResultadoClientes2{true, {}, c.CodInterno};
    if (!ParaVenta) {
        QDialog::accept();
        return;
    }
    auto &venta = m_app.state<EstadoVenta>();
    auto &cliente = m_app.state<EstadoClienteVenta>();
    venta.PonCliente(ClienteVenta{c.CodInterno, c.Codigo, c.Descuento, false});
    cliente.CodigoClienteVenta = c.Dni.isEmpty() ? QStringLiteral("0") : c.Dni;
    cliente.NombreClienteVenta = c.Nombre;
    cliente.DescuentoCliente = c.Descuento;
    cliente.PuntosCliente = c.Puntos;
    cliente.SaldoCliente = c.SaldoActual;
    cliente.TelefonoCliente = c.Telefono;
    cliente.DireccionCliente = c.Direccion.isEmpty() ? QStringLiteral("-") : c.Direccion;
    QDialog::accept();
}

void FrmClientes2::reject()
{
    m_resultado = ResultadoClientes2{};
    QDialog::reject();
}

} // namespace tpv
