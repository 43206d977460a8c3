#include "access/accesos_fallidos.h"
#include "access/login_camarero.h"

#include "core/app.h"
#include "core/mensajes.h"
#include "core/operadores.h"
#include "ui/touch_button.h"

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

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

// The operator whose code or one of whose card codes is `texto`.
const DatosOperador *buscaOperador(App &app, const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return nullptr;
    for (const DatosOperador &o : app.state<EstadoOperadores>().ListaOperadoresLeidos) {
        if (o.Codigo.isEmpty())
            continue;
        if (o.Codigo.compare(t, Qt::CaseInsensitive) == 0
            || (o.Tarjeta1 != QStringLiteral("0") && o.Tarjeta1.compare(t, Qt::CaseInsensitive) == 0)
            || (!o.Tarjeta2.isEmpty() && o.Tarjeta2.compare(t, Qt::CaseInsensitive) == 0))
            return &o;
    }
    return nullptr;
}

} // namespace

FrmLoginCamarero::FrmLoginCamarero(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmLoginCamarero"));
    setWindowTitle(QStringLiteral("Identificación del operador"));
    auto *capa = new QVBoxLayout(this);
    txtCodigo = new QLineEdit(this);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    txtCodigo->setEchoMode(QLineEdit::Password);
    capa->addWidget(txtCodigo);
    Aceptar = botonDialogo(this, QStringLiteral("Aceptar"), QStringLiteral("Aceptar"));
    Cancelar = botonDialogo(this, QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    capa->addWidget(Aceptar);
    capa->addWidget(Cancelar);
    connect(Aceptar, &QAbstractButton::clicked, this, &FrmLoginCamarero::accept);
    connect(Cancelar, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(txtCodigo, &QLineEdit::returnPressed, this, &FrmLoginCamarero::accept);
}

void FrmLoginCamarero::accept()
{
    if (const DatosOperador *o = buscaOperador(m_app, txtCodigo->text())) {
        auto &id = m_app.state<EstadoIdentificacionOperador>();
        m_app.state<EstadoDialogos>().ValorDevuelto = o->Codigo;
        id.CodigoOperadorIdentificado = o->Codigo;
        id.NombreOperadorIdentificado = o->Nombre;
        id.FotoOperadorIdentificado = o->Foto;
        QDialog::accept();
        return;
    }
    // Nobody with that code: type again.
    if (!txtCodigo->text().trimmed().isEmpty())
        RegistraAccesoFallido(m_app, QStringLiteral("código o tarjeta"), QStringLiteral("la identificación de operador"));
    txtCodigo->selectAll();
}

FrmCamareroGrafico::FrmCamareroGrafico(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmCamareroGrafico"));
    setWindowTitle(QStringLiteral("Operadores"));
    auto *capa = new QVBoxLayout(this);
    Lista = new QListWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    for (const DatosOperador &o : app.state<EstadoOperadores>().ListaOperadoresLeidos) {
        if (o.Codigo.isEmpty() || !o.Activo)
            continue;
        auto *item = new QListWidgetItem(o.Nombre, Lista);
        item->setData(Qt::UserRole, o.Codigo);
    }
    capa->addWidget(Lista);
    Aceptar = botonDialogo(this, QStringLiteral("Aceptar"), QStringLiteral("Aceptar"));
    Cancelar = botonDialogo(this, QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    capa->addWidget(Aceptar);
    capa->addWidget(Cancelar);
    connect(Aceptar, &QAbstractButton::clicked, this, &FrmCamareroGrafico::accept);
    connect(Cancelar, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(Lista, &QListWidget::itemClicked, this, &FrmCamareroGrafico::accept);
}

void FrmCamareroGrafico::seleccionaOperador(const QString &codigo)
{
    for (int i = 0; i < Lista->count(); ++i) {
        if (Lista->item(i)->data(Qt::UserRole).toString() == codigo) {
            Lista->setCurrentRow(i);
            return;
        }
    }
}

void FrmCamareroGrafico::accept()
{
    m_app.state<EstadoIdentificacionOperador>().TicksInactividad = 0;
    if (QListWidgetItem *item = Lista->currentItem())
        m_app.state<EstadoDialogos>().ValorDevuelto = item->data(Qt::UserRole).toString();
    QDialog::accept();
}

void MuestraLoginCamarero(App &app)
{
    FrmLoginCamarero dialogo(app);
    app.dialogs().show(dialogo);
    app.state<EstadoIdentificacionOperador>().TicksInactividad = 0;
}

void MuestraCamareroGrafico(App &app)
{
    FrmCamareroGrafico dialogo(app);
    app.dialogs().show(dialogo);
    app.state<EstadoIdentificacionOperador>().TicksInactividad = 0;
}

} // namespace tpv
