/*
 * Gathers the choices on the screen into one OpcionesInventario, hands it to InventarioAlmacen and
 * writes the returned lines as text into List2. The article lives in two places: Text1 shows its
 * description while m_articulo holds the code used for the query, and the handlers keep the two in
 * step. A caller may preset an article through BuscarArticuloAlmacen, which showEvent takes up, so
 * it has to be set before the dialog is shown. Warehouses are matched by position between
 * Cmbalmacen and CodigosAlmacen.
 */
#include "backoffice/frm_inventario_almacen.h"

#include "backoffice/compras.h"
#include "backoffice/frm_busca_familia.h"
#include "backoffice/frm_buscar.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "state/resultados_busqueda.h"
#include "ui/colocados.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tpv {

FrmInventarioAlmacen::FrmInventarioAlmacen(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmInventarioAlmacen"));
    setWindowTitle(QStringLiteral("Inventario"));
    resize(760, 600);
    Text1 = ui::Nombrado<ui::TouchEdit>(this, QStringLiteral("Text1"));
    Text3 = ui::Nombrado<ui::TouchEdit>(this, QStringLiteral("Text3"));
    btnBuscar = ui::Tecla(this, QStringLiteral("btnBuscar"), QStringLiteral("Buscar"));
    btnBuscarFamilia = ui::Tecla(this, QStringLiteral("btnBuscarFamilia"), QStringLiteral("Buscar"));
    Cmbalmacen = ui::Nombrado<QComboBox>(this, QStringLiteral("Cmbalmacen"));
    List2 = ui::Nombrado<QListWidget>(this, QStringLiteral("List2"));
    const auto casilla = [this](const QString &nombre, const QString &texto) {
        auto *c = new QCheckBox(texto, this);
        c->setObjectName(nombre);
        return c;
    };
    Check2 = casilla(QStringLiteral("Check2"), QStringLiteral("Incluir las ventas sin cierre"));
    Check1 = casilla(QStringLiteral("Check1"), QStringLiteral("Valorado"));
    Check3 = casilla(QStringLiteral("Check3"), QStringLiteral("Mostrar solo el stock  lotes"));
    Check7 = casilla(QStringLiteral("Check7"), QStringLiteral("Separado por almacenes"));
    Check4 = casilla(QStringLiteral("Check4"), QStringLiteral("Solo mostrar articulos con stock positivo"));
    Barra1 = ui::Nombrado<QProgressBar>(this, QStringLiteral("Barra1"));
    Barra1->hide();
    Command1 = ui::Tecla(this, QStringLiteral("Command1"), QStringLiteral("Inventario"));
    Command1->setPicture(ui::FrmDibujosMesas::ImageList48(33));
    cmdSalir = ui::Tecla(this, QStringLiteral("cmdSalir"), QStringLiteral("Salir"));
    cmdSalir->setPicture(ui::FrmDibujosMesas::ImageList128(1));
    for (ui::TouchButton *b : {Command1, cmdSalir, btnBuscar, btnBuscarFamilia})
        b->setMinimumHeight(56);

    const auto rotulo = [this](const QString &nombre, const QString &texto) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(nombre);
        return l;
    };
    auto *g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Label1"), QStringLiteral("Articulo")), 0, 0);
    g->addWidget(Text1, 0, 1);
    g->addWidget(btnBuscar, 0, 2);
    g->addWidget(rotulo(QStringLiteral("Label5"), QStringLiteral("Familia")), 1, 0);
    g->addWidget(Text3, 1, 1);
    g->addWidget(btnBuscarFamilia, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Label4"), QStringLiteral("Seleccione el Almacen donde sacar el Inventario")), 2, 0, 1,
                 2);
    g->addWidget(Cmbalmacen, 3, 0, 1, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(g);
    // The valuation note goes under "Valorado", the option it explains.
    for (QWidget *w : std::initializer_list<QWidget *>{
             Check2, Check1, rotulo(QStringLiteral("Label2"), QStringLiteral("(Valoracion sin incluir impuestos)")), Check3,
             Check7, Check4})
        layout->addWidget(w);
    layout->addWidget(List2, 1);
    layout->addWidget(Barra1);
    ui::FilaDe(*layout, {Command1, cmdSalir});

    Cmbalmacen->addItem(QStringLiteral("Todos los almacenes"));
    CodigosAlmacen.append(QString());
    // When the warehouses cannot be read, the general entry is the one choice left.
    if (const auto almacenes = AtrapaPaso([&] { return ListaAlmacenes(m_app); }))
        for (const Almacen &a : almacenes.valor()) {
            Cmbalmacen->addItem(a.Nombre);
            CodigosAlmacen.append(a.Codigo);
        }
    connect(Command1, &QAbstractButton::clicked, this, &FrmInventarioAlmacen::Inventario);
    connect(cmdSalir, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(btnBuscar, &QAbstractButton::clicked, this, [this] {
        // The lambda sets the search to articles before it is shown. The results are read just
        // when the search returns true, so a cancelled one keeps the article chosen earlier.
        if (MuestraBuscar(m_app, this, [](FrmBuscar &b) { b.EstamosBuscarArticulos = true; })) {
            m_articulo = m_app.state<ResultadosBusqueda>().CodigoBuscado;
            Text1->setText(m_app.state<ResultadosBusqueda>().DescripcionBuscada);
        }
    });
    // Typing over the description breaks its link with the code, so the code is dropped.
    // textEdited is not emitted by setText, which is why the search above and showEvent can fill
    // the box without losing the code they have just set.
    connect(Text1, &QLineEdit::textEdited, this, [this] { m_articulo.clear(); });
    // The family counted: its code goes into the family box.
    connect(btnBuscarFamilia, &QAbstractButton::clicked, this, [this] {
        FrmBuscaFamilia familias(m_app, this);
        familias.TxtBuscar->setText(Text3->text().trimmed());
        // The picker starts from the text in the family box; if that leaves its list empty, the
        // search text is cleared before the picker is shown.
        if (familias.Lista->count() == 0)
            familias.TxtBuscar->clear();
        m_app.dialogs().show(familias);
        // Without a choice the family box keeps what it had.
        if (familias.Resultado())
            Text3->setText(*familias.Resultado());
    });
    connect(Check3, &QCheckBox::clicked, this, [this](bool marcada) {
        if (marcada) {
            // Unticked again at once, so the option never stays on. setChecked does not emit
            // clicked, so this handler is not entered a second time.
            Check3->setChecked(false);
            Aviso(m_app, QStringLiteral("Opción no disponible"));
        }
    });
}

void FrmInventarioAlmacen::showEvent(QShowEvent *ev)
{
    QDialog::showEvent(ev);
    // Runs at every showing, but an article already chosen on this screen wins over the preset
    // one.
    if (!BuscarArticuloAlmacen.isEmpty() && m_articulo.isEmpty()) {
        // The cut is at the first "#" and later ones stay in the description: "A12#Tornillo #8"
        // gives the code "A12" and the text "Tornillo #8".
        m_articulo = BuscarArticuloAlmacen.section(u'#', 0, 0);
        Text1->setText(BuscarArticuloAlmacen.section(u'#', 1));
    }
}

void FrmInventarioAlmacen::Inventario()
{
    OpcionesInventario o;
    o.Almacen = CodigosAlmacen.value(Cmbalmacen->currentIndex());
    // A blank box means no article, even if m_articulo still holds a code.
    o.Articulo = Text1->text().trimmed().isEmpty() ? QString() : m_articulo;
    o.Familia = Text3->text().trimmed();
    o.VentasSinCierre = Check2->isChecked();
    o.SeparadoPorAlmacenes = Check7->isChecked();
    o.SoloPositivo = Check4->isChecked();
    const auto r = AtrapaPaso([&] { return InventarioAlmacen(m_app, o); });
    // Emptied before the result is checked, so after a failed query the previous inventory is not
    // left on show as if it were the new one.
    List2->clear();
    if (!r) {
        Aviso(m_app, QStringLiteral("No se puede sacar el inventario: ") + r.error());
        return;
    }
    Centimos total = 0;
    for (const LineaInventario &l : r.valor()) {
        // The warehouse leads the line just when the stock is separated by warehouse. The stock is
        // shown with a decimal comma, so 2.5 reads "2,5".
        QString t = (o.SeparadoPorAlmacenes ? l.Almacen + QStringLiteral("  ") : QString()) + l.Codigo + QStringLiteral("  ")
                    + l.Descripcion + QStringLiteral("  ") + TextoNumero(l.Stock).replace(u'.', u',');
        if (Check1->isChecked())
            t += QStringLiteral("  ") + FormateaDosDecimales(l.Valor);
        // Added up whether or not "Valorado" is ticked; the tick decides what is shown.
        total += l.Valor;
        List2->addItem(t);
    }
    // The total closes the list even when no line came back, and then it is zero.
    if (Check1->isChecked())
        List2->addItem(QStringLiteral("Total valorado  ") + FormateaDosDecimales(total));
}

} // namespace tpv
