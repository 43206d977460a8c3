/*
 * Lists the stored budgets and edits one of them, in a single dialog whose two panels
 * PonModoEdicion swaps. CargaPresupuesto fills the editor and keeps the record in m_cargado;
 * PresupuestoEnPantalla lays the widgets over a copy of it, and both the running totals and the
 * save use that result. While editing, the lines live as text in the cells of MshEntrada, with
 * hidden columns for code, tax rate, type and accepted mark. Its last row is normally a blank
 * entry row that becomes a line when an article lands on it. Searches, prompts and printing are
 * handed to other dialogs and services.
 */
#include "backoffice/frm_presupuestos.h"
#include "core/descripciones_codigos.h"

#include "backoffice/constructores_presupuesto.h"
#include "backoffice/frm_buscar.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/articulos.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/nombre_foto_operador.h"
#include "core/servicios.h"
#include "platform/vb_format.h"
#include "state/parametros_documentos.h"
#include "state/parametros_moneda.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/resultados_busqueda.h"
#include "ui/campo_fecha.h"
#include "ui/mensajes_pantalla.h"
#include "ui/colocados.h"
#include "ui/redondea_formulario.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/pantalla_completa.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

#include <algorithm>

namespace tpv {

namespace {

// The tariff last used in this dialog, kept as text. showEvent reads it on the first showing and
// the destructor writes it back.
inline const Ajuste<QString> kAjusteTarifaPresupuesto{kSeccionValoresDefecto, "TarifaPresupuesto", QStringLiteral("1")};

ui::TouchButton *botonPresupuestos(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *b = new ui::TouchButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumHeight(56);
    return b;
}

// A number as the grid cells hold it: shortest text, decimal comma.
QString textoCeldaPresupuesto(double x) { return QString::number(x, 'g', 15).replace(u'.', u','); }
// A unit price as an amount, with its two decimals ("8,00", never "8"),
// without thousands points so that it reads back as the number it shows.
QString textoPrecioPresupuesto(double x) { return FormateaCentimos(ACentimos(x)).remove(u'.'); }

bool esNumeroPresupuesto(const QString &t) { return fmt::parseNumber(t.trimmed()).has_value(); }
// An empty or unreadable cell counts as 0, so a half-typed line can still be computed. Code that
// must tell a typed 0 from no number asks esNumeroPresupuesto first.
double numeroCeldaPresupuesto(const QString &t) { return fmt::parseNumber(t.trimmed()).value_or(0.0); }

// The position of a heading is its column, so this order has to follow the kCol constants. Two
// columns are headed "Aceptar": the first shows the tick, and the later hidden one holds the "1"
// or "0" behind it.
const char *const kCabecerasLineaPresupuesto[kColumnasLinea] = {
    "Aceptar", "Descripción", "Observacion", "Cantid.", "PvP.Unid.", "Dto.", "PvP", "CodigoArticulo", "CodigoFactor",
    "IvaDescripcion", "CantidadProporcional", "Aceptar", "IvaAplicado", "IvaTotal", ""};
// Widths of the visible columns, divided by 15 when applied: 3500 gives 233 pixels and 850 gives
// 56. The columns after these seven are hidden.
const int kAnchosLineaPresupuesto[7] = {850, 3500, 1500, 500, 1000, 500, 1000};

QString textoSiPresupuesto(bool si) { return si ? QStringLiteral("Sí") : QStringLiteral("No"); }

} // namespace

// The edit panel: the budget's header fields, repeat days, lines and totals.
void FrmPresupuestos::creaEdicion()
{
    // Edit panel.
    FrameEdicion = new QFrame(this);
    auto *edicion = new QVBoxLayout(FrameEdicion);
    auto *cab = new QGridLayout;
    // Each field takes two grid columns, its label at col * 2 and its box just after. Field column
    // 2 therefore sits in grid columns 4 and 5, which is where Command1 is placed below, spanning
    // both.
    const auto campo = [&](int fila, int col, const QString &etiqueta, QWidget *w) {
        cab->addWidget(new QLabel(etiqueta, FrameEdicion), fila, col * 2);
        cab->addWidget(w, fila, col * 2 + 1);
    };
    TxtREf = new QLineEdit(FrameEdicion);
    TxtREf->setReadOnly(true);
    TxtNombrecliente = new QLineEdit(FrameEdicion);
    Text1 = new QLineEdit(FrameEdicion);
    Text2 = new QDateEdit(FrameEdicion);
    Text2->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    Text2->setCalendarPopup(true);
    Text3 = new QLineEdit(FrameEdicion);
    Text5 = new QLineEdit(FrameEdicion);
    TxtDocumento = new QLineEdit(FrameEdicion);
    Text4 = new QLineEdit(FrameEdicion);
    // The entry at index 0 is tariff 1, so the code adds one to currentIndex() to get the tariff.
    // An index of -1 means that no tariff is chosen.
    Combo1 = new QComboBox(FrameEdicion);
    for (int i = 1; i <= 10; ++i)
        Combo1->addItem(QString::number(i));
    Text7 = new QLineEdit(FrameEdicion);
    Cmbimpresoras = new QComboBox(FrameEdicion);
    campo(0, 0, QStringLiteral("Ref. Presupuesto"), TxtREf);
    campo(0, 1, QStringLiteral("Nombre Cliente"), TxtNombrecliente);
    campo(0, 2, QStringLiteral("Telefono"), Text1);
    campo(1, 0, QStringLiteral("Fecha Entrega"), Text2);
    campo(1, 1, QStringLiteral("Hora Entrega"), Text3);
    campo(1, 2, QStringLiteral("Encargado Presupuesto"), Text5);
    campo(2, 0, QStringLiteral("NºDocumento Asociado"), TxtDocumento);
    campo(2, 1, QStringLiteral("Observaciones"), Text4);
    campo(2, 2, QStringLiteral("N Pvp Presupuesto"), Combo1);
    campo(3, 0, QStringLiteral("Dto"), Text7);
    campo(3, 1, QStringLiteral("Seleccione una Impresora"), Cmbimpresoras);
    Command1 = botonPresupuestos(FrameEdicion, "Command1", QStringLiteral("Cliente"));
    cab->addWidget(Command1, 3, 4, 1, 2);
    edicion->addLayout(cab);

    Frame2 = new QFrame(FrameEdicion);
    auto *dias = new QHBoxLayout(Frame2);
    dias->addWidget(new QLabel(QStringLiteral("Repetir"), Frame2));
    // One letter per day from Monday to Sunday. LblDia keeps this order, and so do the flags
    // exchanged with MarcaDiasRepite and DameDiasRepite.
    const QString letras = QStringLiteral("LMXJVSD");
    for (int k = 0; k < 7; ++k) {
        LblDia[k] = new QCheckBox(letras.mid(k, 1), Frame2);
        dias->addWidget(LblDia[k]);
    }
    edicion->addWidget(Frame2);

    Label9 = new QLabel(FrameEdicion);
    Label9->hide();
    edicion->addWidget(Label9);
    MshEntrada = ui::Nombrado<QTableWidget>(FrameEdicion, QStringLiteral("MshEntrada"));
    // The grid opens no cell editor of its own. Cells change through the key handler, the click
    // prompts and the remark box, which is where permissions are checked and amounts computed
    // again.
    MshEntrada->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The filter sees the keys before the table does, which lets teclaLinea replace the table's
    // own keyboard handling.
    MshEntrada->installEventFilter(this);
    edicion->addWidget(MshEntrada, 1);
    auto *obs = new QHBoxLayout;
    obs->addWidget(new QLabel(QStringLiteral("Observacion"), FrameEdicion));
    Text6 = new QLineEdit(FrameEdicion);
    obs->addWidget(Text6);
    Command2 = botonPresupuestos(FrameEdicion, "Command2", QStringLiteral("Borrar línea"));
    obs->addWidget(Command2);
    edicion->addLayout(obs);

    auto *pie = new QHBoxLayout;
    // The breakdown by rate, and beside it the budget's totals in one row:
    // side by side they take no more height than the breakdown alone.
    MshSubTotales = new QTableWidget(FrameEdicion);
    MshSubTotales->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pie->addWidget(MshSubTotales, 4);
    MshTotales = new QTableWidget(FrameEdicion);
    MshTotales->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MshTotales->verticalHeader()->hide();
    MshTotales->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MshTotales->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MshTotales->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    pie->addWidget(MshTotales, 3);
    Frame3 = new QFrame(FrameEdicion);
    auto *marcas = new QVBoxLayout(Frame3);
    Check1 = new QCheckBox(QStringLiteral("Impreso"), Frame3);
    Check2 = new QCheckBox(QStringLiteral("Iva Incluido"), Frame3);
    Check3 = new QCheckBox(QStringLiteral("Documento cerrado"), Frame3);
    Check4 = new QCheckBox(QStringLiteral("Seleccionar facturación automatica."), Frame3);
    // Stays hidden unless showEvent finds the automatic mode.
    Check4->hide();
    Label13 = new QLabel(Frame3);
    Label12 = new QLabel(Frame3);
    Label14 = new QLabel(Frame3);
    for (QWidget *w : std::initializer_list<QWidget *>{Check1, Check2, Check3, Check4, Label13, Label12, Label14})
        marcas->addWidget(w);
    pie->addWidget(Frame3);
    edicion->addLayout(pie);
}

void FrmPresupuestos::conecta()
{
    connect(fpBtnEmail, &QAbstractButton::clicked, this, &FrmPresupuestos::EnviaEmail);
    connect(fpBtnNuevo, &QAbstractButton::clicked, this, &FrmPresupuestos::Nuevo);
    connect(fpBtnModificar, &QAbstractButton::clicked, this, &FrmPresupuestos::AbrePresupuestoLista);
    // When the dialog was opened for one given document, a successful save also closes it as
    // accepted. Otherwise the save itself goes back to the list, and a refused save stays in the
    // editor.
    connect(fpBtnGrabar, &QAbstractButton::clicked, this, [this] {
        if (GrabaPresupuestoPantalla() && !EditaDocumento.isEmpty())
            accept();
    });
    connect(fpBtnImprimir, &QAbstractButton::clicked, this, &FrmPresupuestos::ImprimePresupuestoLista);
    connect(fpBtnBorrar, &QAbstractButton::clicked, this, &FrmPresupuestos::BorraPresupuestoLista);
    connect(fpBtnSalir, &QAbstractButton::clicked, this, &FrmPresupuestos::SalirPresupuestos);
    connect(Command1, &QAbstractButton::clicked, this, &FrmPresupuestos::EligeClientePresupuesto);
    // The button needs a row with a description, so it does not remove the blank entry row; the
    // Delete key has no such test.
    connect(Command2, &QAbstractButton::clicked, this, [this] {
        const int fila = MshEntrada->currentRow();
        if (fila >= 0 && !texto(fila, kColDescripcion).isEmpty())
            BorraLinea(fila);
    });
    // A search lists by number again.
    connect(TxtBusca, &QLineEdit::textChanged, this, [this] {
        // This also runs when PonModoEdicion empties a box that held text, so going back to the
        // list then reads it again in number order. An emptied box still counts as a search, with
        // an empty text.
        m_orden = 0;
        m_buscando = true;
        RefrescaLista();
    });
    connect(TDBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &FrmPresupuestos::OrdenaListaPresupuestos);
    connect(TDBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { AbrePresupuestoLista(); });
    connect(MshEntrada, &QTableWidget::cellClicked, this, &FrmPresupuestos::MshEntrada_Click);
    // A row below 0 arrives when the grid loses its current cell, as when it is emptied. For the
    // amount column and those after it the cursor is sent back to the description. That call
    // raises this signal again, and the nested run sets the hint and the remark, hence the return.
    connect(MshEntrada, &QTableWidget::currentCellChanged, this, [this](int fila, int columna) {
        if (fila < 0)
            return;
        if (columna >= kColImporte) {
            MshEntrada->setCurrentCell(fila, kColDescripcion);
            return;
        }
        muestraHint(columna);
        const QSignalBlocker bloqueo(Text6);
        Text6->setText(texto(fila, kColObservacion));
    });
    // textEdited fires for typing and not for setText, so showing another row's remark in the box
    // does not write it back to the grid.
    connect(Text6, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int fila = MshEntrada->currentRow();
        if (fila >= 0 && !texto(fila, kColDescripcion).isEmpty())
            ponTexto(fila, kColObservacion, t);
    });
    // Base and tax captions make sense when prices exclude tax, so they hide otherwise. Accepted
    // lines are computed again because their tax cell depends on this box. The final RecalculaIvas
    // covers a grid in which no line was computed.
    connect(Check2, &QCheckBox::toggled, this, [this](bool incluido) {
        Label12->setVisible(!incluido);
        Label13->setVisible(!incluido);
        for (int f = 0; f < MshEntrada->rowCount(); ++f)
            if (texto(f, kColAceptada) == u"1")
                CalculaLineaPresupuesto(f);
        RecalculaIvas();
    });
    // An emptied box is accepted here; GrabaPresupuestoPantalla later fills it with the current
    // time.
    connect(Text3, &QLineEdit::editingFinished, this, [this] {
        const QString t = Text3->text().trimmed();
        if (t.isEmpty())
            return;
        // A typed time that is none goes back to the stored one.
        if (!formatearHoraInicio(t))
            Text3->setText(m_cargado.Hora);
    });
    // A click on one of these boxes opens its prompt through eventFilter. The search box and the
    // line grid had the filter installed when they were created.
    for (QLineEdit *campo : {Text1, Text3, Text4, Text5, TxtNombrecliente})
        campo->installEventFilter(this);
}

bool FrmPresupuestos::formatearHoraInicio(const QString &hora)
{
    // A text that begins with an underscore passes unchecked, and the box is left as it is.
    if (hora.startsWith(u'_'))
        return true;
    QStringList partes = hora.split(u':');
    // Each part is padded to two digits, so "9:5" becomes "09:05". A lone "9" becomes "09" and is
    // refused for want of minutes, and "25:10" is refused as no time of day.
    for (QString &p : partes)
        if (p.size() < 2)
            p.prepend(u'0');
    const QString texto = partes.join(u':');
    if (!QTime::fromString(texto, QStringLiteral("HH:mm")).isValid()) {
        Aviso(m_app, QStringLiteral("Debe introducir una hora válida"));
        Text3->setFocus();
        Text3->selectAll();
        return false;
    }
    // The padded form goes back into the box because Text3_Click cuts the hours and minutes out by
    // position.
    Text3->setText(texto);
    return true;
}

void FrmPresupuestos::Text3_Click()
{
    Text3->selectAll();
    // A cancelled prompt gives back the part it started with. From "18:30", cancelling the hours
    // and entering 45 for the minutes gives "18:45".
    const auto pide = [this](const QString &titulo, const QString &inicio) {
        const auto r = FrmCambiaCantidad::pide(m_app, this, titulo, inicio);
        return r.Cancelado ? inicio : r.Valor.trimmed();
    };
    const QString actual = Text3->text();
    const QString horas = pide(QStringLiteral("Hora entrega"), actual.mid(0, 2));
    const QString minutos = pide(QStringLiteral("Minutos"), actual.mid(3, 2));
    formatearHoraInicio(horas + u':' + minutos);
}

void FrmPresupuestos::Text1_Click()
{
    if (const auto t = Servicio<AccionesPresupuestos>(m_app).PideTexto(m_app, this, QStringLiteral("Telefono"), Text1->text()))
        Text1->setText(*t);
}

void FrmPresupuestos::Text4_Click()
{
    if (const auto t = Servicio<AccionesPresupuestos>(m_app).PideTexto(m_app, this, QStringLiteral("Observaciones"), Text4->text()))
        Text4->setText(*t);
}

void FrmPresupuestos::TxtNombrecliente_Click()
{
    // The box is read-only in automatic mode, but its clicks still reach the event filter, so the
    // refusal has to be made here too.
    if (ModoPresupuestosAuto) {
        AvisoTemporal(m_app, QStringLiteral("No puede cambiar el nombre del cliente. No tiene permisos"));
        return;
    }
    const auto t = Servicio<AccionesPresupuestos>(m_app).PideTexto(m_app, this, QStringLiteral("Nombre Cliente"),
                                                                   TxtNombrecliente->text());
    // A cancelled prompt or an unchanged name stops here, which keeps the customer code held in
    // the tag.
    if (!t || *t == TxtNombrecliente->text())
        return;
    TxtNombrecliente->setText(*t);
    // The tag holds the customer's code, which PresupuestoEnPantalla saves as DniCliente. A name
    // typed by hand no longer belongs to the customer picked earlier, so the code goes back to
    // "0".
    TxtNombrecliente->setProperty("tag", QStringLiteral("0"));
}

void FrmPresupuestos::Text5_Click()
{
    const std::optional<QString> codigo = Servicio<AccionesPresupuestos>(m_app).EligeOperador(m_app, this);
    if (!codigo || codigo->isEmpty())
        return;
    // The tag keeps the operator's code while the box shows the name; it is the text of the box
    // that is saved as the operator.
    Text5->setProperty("tag", *codigo);
    Text5->setText(DameNombreFotoOperador(m_app, *codigo).Nombre);
}

FrmPresupuestos::FrmPresupuestos(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmPresupuestos"));
    setWindowTitle(QStringLiteral("Presupuestos"));
    auto *raiz = new QVBoxLayout(this);

    // Browse panel.
    Frame1 = new QFrame(this);
    auto *lista = new QVBoxLayout(Frame1);
    auto *busca = new QHBoxLayout;
    Label15 = new QLabel(QStringLiteral("Busqueda "), Frame1);
    Label15->setObjectName(QStringLiteral("Label15"));
    busca->addWidget(Label15);
    TxtBusca = new QLineEdit(Frame1);
    TxtBusca->installEventFilter(this);
    busca->addWidget(TxtBusca);
    lista->addLayout(busca);
    TDBGrid1 = new QTableWidget(Frame1);
    TDBGrid1->setColumnCount(15);
    // Headings a person reads, not the table's column names.
    TDBGrid1->setHorizontalHeaderLabels({"Nº", "Fecha", "Hora", "NIF/DNI", "Cliente", "Observaciones", "Teléfono",
                                         "Documento", "Operador", "Cerrado", "Impreso", "Total", "IVA", "Base",
                                         "Impuesto incluido"});
    TDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    TDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->addWidget(TDBGrid1);
    raiz->addWidget(Frame1);
    RedondeaForm(*Frame1, false);

    // Has to run before the rest of the constructor: the scroll area takes FrameEdicion, and the
    // pictures, minimum heights and connections below use widgets created there.
    creaEdicion();
    DesplazaEdicion = new QScrollArea(this);
    DesplazaEdicion->setObjectName(QStringLiteral("DesplazaEdicion"));
    DesplazaEdicion->setFrameShape(QFrame::NoFrame);
    DesplazaEdicion->setWidgetResizable(true);
    // The scroll area becomes the parent of FrameEdicion, so the editor is shown and hidden
    // through DesplazaEdicion from here on.
    DesplazaEdicion->setWidget(FrameEdicion);
    DesplazaEdicion->verticalScrollBar()->setMinimumWidth(ui::kTamanoTactil);
    DesplazaEdicion->horizontalScrollBar()->setMinimumHeight(ui::kTamanoTactil);
    raiz->addWidget(DesplazaEdicion, 1);

    fpBtnEmail = botonPresupuestos(this, "fpBtn1(0)", QStringLiteral("Email"));
    fpBtnNuevo = botonPresupuestos(this, "fpBtn1(1)", QStringLiteral("Nuevo"));
    fpBtnModificar = botonPresupuestos(this, "fpBtn1(2)", QStringLiteral("Modificar"));
    fpBtnGrabar = botonPresupuestos(this, "fpBtn1(3)", QStringLiteral("Grabar"));
    fpBtnImprimir = botonPresupuestos(this, "fpBtn1(4)", QStringLiteral("Imprimir"));
    fpBtnBorrar = botonPresupuestos(this, "fpBtn1(5)", QStringLiteral("Borrar"));
    fpBtnSalir = botonPresupuestos(this, "fpBtn1(10)", QStringLiteral("Salir"));
    ui::FilaDe(*raiz, {fpBtnEmail, fpBtnNuevo, fpBtnModificar, fpBtnGrabar, fpBtnImprimir, fpBtnBorrar, fpBtnSalir});
    fpBtnEmail->setPicture(ui::FrmDibujosMesas::ImageList2(1));
    fpBtnNuevo->setPicture(ui::FrmDibujosMesas::ImageList128(33));
    fpBtnModificar->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(3));
    fpBtnGrabar->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(6));
    fpBtnImprimir->setPicture(ui::FrmDibujosMesas::ImageList128(10));
    fpBtnBorrar->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(10));
    fpBtnSalir->setPicture(ui::FrmDibujosMesas::ImageList128(1));
    Command1->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(23));

    // The book and its editor fill the display, whose keys along the bottom
    // then stay on it at any size; their grids scroll.
    // Only one of the list and the editor shows at a time: the window's
    // least height is the taller one's, which fits a 768-line display.
    for (QTableWidget *g : {TDBGrid1, MshEntrada, MshSubTotales})
        g->setMinimumHeight(100);
    DesplazaEdicion->hide();
    ui::LlenaPantalla(*this);

    // Comes last because the signals need their widgets to exist, and so that building the screen
    // does not run the handlers.
    conecta();
}

FrmPresupuestos::~FrmPresupuestos()
{
    // The child widgets still exist in the destructor's body, so the combo can be read. With no
    // tariff chosen the index is -1 and "0" is stored, which showEvent reads as out of range and
    // turns into tariff 1.
    kAjusteTarifaPresupuesto.guarda(m_app, QString::number(Combo1->currentIndex() + 1));
}

void FrmPresupuestos::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show event comes at each showing, while the set-up below is meant for the first one:
    // running it again would empty the grids and lose an edit in progress.
    if (m_abierto)
        return;
    m_abierto = true;
    IntentaPaso(m_app, QStringLiteral("AgregaCamposPresupuesto "), [&] { AgregaCamposPresupuesto(m_app); });
    fpBtnEmail->setVisible(Servicio<AccionesPresupuestos>(m_app).EnviaEmailDisponible(m_app));
    PreparaGridsPresupuesto();
    PonModoEdicion(false);
    bool ok = false;
    const int tarifa = kAjusteTarifaPresupuesto.lee(m_app).toInt(&ok);
    // A stored text that is no number, or lies outside 1 to 10, selects tariff 1. "4" selects
    // index 3.
    Combo1->setCurrentIndex(ok && tarifa >= 1 && tarifa <= 10 ? tarifa - 1 : 0);
    // The exact comparison keeps a printer name from being listed twice.
    for (const QString &i : Impresoras)
        if (Cmbimpresoras->findText(i, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            Cmbimpresoras->addItem(i);
    // The presence of this file is what counts; its contents are not read here. The mode locks
    // tariff, repeat days, customer and the line delete button, and the key and click handlers
    // consult the same flag before changing articles, prices or discounts.
    ModoPresupuestosAuto = QFileInfo::exists(m_app.folder().file(QStringLiteral("PresupuestosAuto.dat")));
    if (ModoPresupuestosAuto) {
        Check4->show();
        // Check4 sits in Frame3, which is hidden two steps below, so it is first moved into the
        // layout of the edit panel.
        Check4->setParent(FrameEdicion);
        FrameEdicion->layout()->addWidget(Check4);
        Frame3->hide();
        Combo1->setEnabled(false);
        Frame2->setEnabled(false);
        Command1->setEnabled(false);
        Command2->setEnabled(false);
        TxtNombrecliente->setReadOnly(true);
    }
    RefrescaLista();
    // Opened for one document, the dialog goes straight to the editor, and SalirPresupuestos then
    // closes it instead of going back to the list.
    if (!EditaDocumento.isEmpty()) {
        PonModoEdicion(true);
        CargaPresupuesto(EditaDocumento.toLongLong());
    }
}

void FrmPresupuestos::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F12) {
        // PonModoEdicion enables this button in the editor and disables it on the list, so its
        // state tells whether there is something to save. On the list F12 does nothing.
        if (fpBtnGrabar->isEnabled())
            GrabaPresupuestoPantalla();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool FrmPresupuestos::eventFilter(QObject *objeto, QEvent *evento)
{
    // The release on one of these boxes opens its prompt and is consumed. The table pairs each box
    // with its handler, so a new prompted box needs an entry here as well as the event filter
    // installed on it.
    if (evento->type() == QEvent::MouseButtonRelease) {
        const std::pair<QObject *, void (FrmPresupuestos::*)()> campos[] = {
            {TxtBusca, &FrmPresupuestos::TxtBusca_Click}, {Text1, &FrmPresupuestos::Text1_Click},
            {Text3, &FrmPresupuestos::Text3_Click}, {Text4, &FrmPresupuestos::Text4_Click},
            {Text5, &FrmPresupuestos::Text5_Click}, {TxtNombrecliente, &FrmPresupuestos::TxtNombrecliente_Click}};
        for (const auto &[campo, pulsado] : campos)
            if (objeto == campo) {
                (this->*pulsado)();
                return true;
            }
    }
    if (objeto == MshEntrada) {
        // teclaLinea returns false for the movement keys, which the table then handles itself; the
        // other keys end here.
        if (evento->type() == QEvent::KeyPress && teclaLinea(static_cast<QKeyEvent *>(evento)))
            return true;
        if (evento->type() == QEvent::FocusOut)
            Label9->hide();
        if (evento->type() == QEvent::FocusIn) {
            // Coming into the grid puts the cursor on the description of the current row, ready
            // for F2. After a load that row is the entry row.
            if (MshEntrada->currentRow() >= 0)
                MshEntrada->setCurrentCell(MshEntrada->currentRow(), kColDescripcion);
            // The hint shows on every entry, also with the cursor already on
            // the description.
            muestraHint(kColDescripcion);
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

qint64 FrmPresupuestos::ColumnaNumero() const
{
    const int fila = TDBGrid1->currentRow();
    // The list's row number is used as an index into m_lista, which holds as long as RefrescaLista
    // fills the grid in the order of that list. 0 means no row is selected, and the callers treat
    // it as nothing to do.
    return fila >= 0 && fila < m_lista.size() ? m_lista[fila].npre : 0;
}

bool FrmPresupuestos::FilaSeGuarda(int fila) const
{
    // A row becomes a stored line when it is ticked, has a description and has an amount. The
    // entry row is ticked but has no description, so it stays out. So does an article whose amount
    // has not been computed yet, and a line whose tick was removed.
    return texto(fila, kColAceptada) == u"1" && !texto(fila, kColDescripcion).isEmpty()
           && !texto(fila, kColImporte).isEmpty();
}

int FrmPresupuestos::FilaEntrada() const { return MshEntrada->rowCount(); }

QString FrmPresupuestos::texto(int fila, int columna) const
{
    const QTableWidgetItem *i = MshEntrada->item(fila, columna);
    // New rows are inserted without cells, so a cell not yet written reads as empty text.
    return i ? i->text() : QString();
}

void FrmPresupuestos::ponTexto(int fila, int columna, const QString &t)
{
    QTableWidgetItem *i = MshEntrada->item(fila, columna);
    // Cells are created on the first write; those from quantity to amount are aligned to the right
    // at that moment.
    if (!i) {
        i = new QTableWidgetItem;
        if (columna >= kColCantidad && columna <= kColImporte)
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        MshEntrada->setItem(fila, columna, i);
    }
    i->setText(t);
    // The hidden "1" or "0" is the value the code reads, and the tick is its picture in the first
    // column. Writing the value through this method keeps both in step.
    if (columna == kColAceptada) {
        QTableWidgetItem *marca = MshEntrada->item(fila, kColMarca);
        if (!marca) {
            marca = new QTableWidgetItem;
            MshEntrada->setItem(fila, kColMarca, marca);
        }
        marca->setIcon(t == u"1" ? QIcon(ui::FrmDibujosMesas::ImageList48(29)) : QIcon());
    }
}

void FrmPresupuestos::muestraHint(int columna)
{
    if (columna == kColDescripcion) {
        Label9->setText(QStringLiteral("F2 para buscar Articulos"));
        Label9->show();
    } else if (columna == kColObservacion) {
        Label9->setText(QStringLiteral("Click para editar observaciones"));
        Label9->show();
    } else {
        Label9->hide();
    }
}

// Switches between list and editor. The buttons are disabled as well as hidden, since the F12 key
// looks at whether the save button is enabled. Email and "Salir" are not touched here and serve
// both panels.
void FrmPresupuestos::PonModoEdicion(bool edicion)
{
    Check3->setVisible(edicion);
    fpBtnGrabar->setEnabled(edicion);
    fpBtnGrabar->setVisible(edicion);
    for (auto *b : {fpBtnNuevo, fpBtnModificar, fpBtnImprimir, fpBtnBorrar}) {
        b->setEnabled(!edicion);
        b->setVisible(!edicion);
    }
    Frame1->setVisible(!edicion);
    DesplazaEdicion->setVisible(edicion);
    // Back on the list or into the editor, the window keeps the display's size.
    ui::LlenaPantalla(*this);
    if (!edicion)
        TxtBusca->clear();
}

void FrmPresupuestos::PreparaGridsPresupuesto()
{
    // clear() also wipes the headings, so they are set again on each call, and the row count of 0
    // then drops the rows.
    MshEntrada->clear();
    MshEntrada->setRowCount(0);
    MshEntrada->setColumnCount(kColumnasLinea);
    QStringList cabeceras;
    for (const char *c : kCabecerasLineaPresupuesto)
        cabeceras << QString::fromUtf8(c);
    MshEntrada->setHorizontalHeaderLabels(cabeceras);
    for (int c = 0; c < kColumnasLinea; ++c) {
        if (c < 7)
            MshEntrada->setColumnWidth(c, kAnchosLineaPresupuesto[c] / 15);
        else
            MshEntrada->setColumnHidden(c, true);
    }
    MshSubTotales->clear();
    MshSubTotales->setColumnCount(4);
    MshSubTotales->setRowCount(0);
    MshSubTotales->setHorizontalHeaderLabels({QString(), QStringLiteral("BASE"),
                                              m_app.state<ParametrosDocumentos>().TextoNombImpuesto,
                                              QStringLiteral("SubTotal")});
    const QString impuesto = m_app.state<ParametrosDocumentos>().TextoNombImpuesto;
    MshTotales->clear();
    MshTotales->setColumnCount(3);
    MshTotales->setRowCount(0);
    MshTotales->setHorizontalHeaderLabels({QStringLiteral("Base Total"), impuesto + QStringLiteral(" Total"), QStringLiteral("Total")});
}

// Puts the editor back to a blank budget. The tariff in Combo1 is not reset, so the one in use
// carries over to the next budget. Ticking Check2 may fire its handler, which computes the lines
// again; CargaPresupuesto empties the grids first, so no old line takes part.
void FrmPresupuestos::LimpiaPresupuesto()
{
    TxtNombrecliente->clear();
    TxtNombrecliente->setProperty("tag", QStringLiteral("0"));
    for (QLineEdit *e : {Text1, Text3, Text4, Text5, TxtDocumento, Text6})
        e->clear();
    Text7->setText(QStringLiteral("0"));
    Text2->setDate(m_app.clock().today());
    Check2->setChecked(true);
    Check3->setChecked(false);
    Check4->setChecked(false);
    LimpiaDiasRepite();
    // Without this, fields that have no widget would pass from the budget loaded before into a new
    // one, because PresupuestoEnPantalla starts from this copy.
    m_cargado = Presupuesto{};
    Label14->setText(QStringLiteral("TOTAL 0,00"));
    Label12->setText(m_app.state<ParametrosDocumentos>().TextoNombImpuesto + QStringLiteral("   0,00"));
    Label13->setText(QStringLiteral("BASE  0,00"));
}

void FrmPresupuestos::AgregaFilaEntrada()
{
    const int fila = MshEntrada->rowCount();
    MshEntrada->insertRow(fila);
    // The entry row counts as accepted from the start, so an article put on it needs no separate
    // tick. Its missing description keeps it out of the save and the totals.
    ponTexto(fila, kColAceptada, QStringLiteral("1"));
    ponTexto(fila, kColFactor, QStringLiteral("0"));
}

void FrmPresupuestos::CargaPresupuesto(qint64 npre)
{
    PreparaGridsPresupuesto();
    LimpiaPresupuesto();
    TxtREf->setText(QString::number(npre));
    // Two things can go wrong: the read fails, or it finds no such budget. Both end in the branch
    // for a blank budget, which is also how Nuevo uses this method, passing 0.
    const auto leido = IntentaPaso(m_app, QStringLiteral("CargaPresupuesto "), [&] { return LeePresupuesto(m_app, npre); });
    if (leido && leido.valor()) {
        const Presupuesto &p = *leido.valor();
        m_cargado = p;
        TxtNombrecliente->setText(p.NombreCliente);
        TxtNombrecliente->setProperty("tag", p.DniCliente);
        // New lines take the customer's discount, as when he is picked.
        Text7->setText(p.DniCliente.isEmpty() ? QStringLiteral("0") : DameDescuentoCliente(m_app, p.DniCliente));
        Text1->setText(p.Telefono);
        if (p.Fecha.isValid())
            Text2->setDate(p.Fecha);
        Text3->setText(p.Hora);
        Text5->setText(p.Operador);
        TxtDocumento->setText(p.DocAsociado);
        Text4->setText(SeparaObservacionesPresupuesto(p.Observaciones).texto);
        Check3->setChecked(p.Cerrado);
        // The box shows the budget's own automatic-invoicing mark, so that a
        // save keeps it unless the operator changes it: the state left by
        // the budget edited before would otherwise decide it.
        Check4->setChecked(p.PreparadoFacturar == 1);
        MarcaDiasRepitePantalla(p.SeRepite);
        {
            // The signal is blocked because its handler would compute totals before the lines are
            // in. The two captions that the handler would have set are therefore set here.
            const QSignalBlocker bloqueo(Check2);
            Check2->setChecked(p.IvaIncluido);
            Label12->setVisible(!p.IvaIncluido);
            Label13->setVisible(!p.IvaIncluido);
        }
        for (const LineaPresupuesto &l : p.lineas) {
            const int f = MshEntrada->rowCount();
            MshEntrada->insertRow(f);
            // The article's current description, not the one stored with
            // the line ("Articulo Borrado" for an article gone).
            const auto descripcion = IntentaPaso(m_app, QStringLiteral("CargaPresupuesto "),
                                                 [&] { return DameDescripcionArticulo(m_app, l.Codigo); });
            ponTexto(f, kColDescripcion, descripcion ? descripcion.valor() : l.Producto);
            // A line without a remark is stored as "-"; the grid shows it empty, and
            // PresupuestoEnPantalla puts the "-" back.
            ponTexto(f, kColObservacion, l.Observacion == u"-" ? QString() : l.Observacion);
            ponTexto(f, kColCantidad, textoCeldaPresupuesto(l.cantidad));
            ponTexto(f, kColPunitario, textoPrecioPresupuesto(DeCentimos(l.Punitario)));
            ponTexto(f, kColDescuento, textoCeldaPresupuesto(l.DescuentoLinea));
            ponTexto(f, kColCodigo, l.Codigo);
            ponTexto(f, kColFactor, QStringLiteral("0"));
            ponTexto(f, kColIva, textoCeldaPresupuesto(l.IvaProducto));
            ponTexto(f, kColTipo, l.TipoArticulo.isEmpty() ? QStringLiteral("O") : l.TipoArticulo);
            ponTexto(f, kColAceptada, QStringLiteral("1"));
            // The amount is computed again from quantity, price and discount and not copied from
            // the stored line. Without an amount the row would fail FilaSeGuarda and drop out of
            // the totals and the next save.
            CalculaLineaPresupuesto(f);
        }
    } else {
        // Number 0 marks a budget that has not been stored yet; EnviaEmail sends nothing for it.
        m_cargado.npre = 0;
        Text5->setText(m_app.state<EstadoVenta>().NombreOperadorActual);
    }
    AgregaFilaEntrada();
    MarcaLinea(MshEntrada->rowCount() - 1);
    RecalculaIvas();
    MshEntrada->setCurrentCell(MshEntrada->rowCount() - 1, kColDescripcion);
}

void FrmPresupuestos::MarcaLinea(int fila)
{
    MshEntrada->setCurrentCell(fila, kColMarca);
    // Writing the accepted mark also creates the cell in the tick column, so the scroll at the end
    // has an item to go to.
    ponTexto(fila, kColAceptada, QStringLiteral("1"));
    // The grid lays its rows out before it scrolls: the row goes to the
    // top, or as near it as the grid scrolls.
    MshEntrada->doItemsLayout();
    MshEntrada->scrollToItem(MshEntrada->item(fila, kColMarca), QAbstractItemView::PositionAtTop);
}

void FrmPresupuestos::Nuevo()
{
    PonModoEdicion(true);
    // A counter that cannot be read leaves the reference blank, and the new budget can still be
    // written.
    const auto numero = IntentaPaso(m_app, QStringLiteral("PonNumeroNuevo "), [&] { return SiguienteNumeroPresupuesto(m_app); });
    CargaPresupuesto(0);
    // Date, time and reference come after CargaPresupuesto, which resets those boxes.
    Text2->setDate(m_app.clock().today());
    Text3->setText(m_app.clock().now().time().toString(QStringLiteral("HH:mm")));
    // The number shown is the one the counter would give; the save takes its own.
    TxtREf->setText(numero ? QString::number(numero.valor()) : QString());
}

void FrmPresupuestos::AbrePresupuestoLista()
{
    const qint64 n = ColumnaNumero();
    if (n <= 0)
        return;
    PonModoEdicion(true);
    CargaPresupuesto(n);
}

Presupuesto FrmPresupuestos::PresupuestoEnPantalla() const
{
    // Starting from the loaded record keeps the fields that the screen does not edit, the budget's
    // number among them. The method is const and shows no messages because RecalculaIvas calls it
    // at each change of a line.
    Presupuesto p = m_cargado;
    p.NombreCliente = TxtNombrecliente->text().trimmed();
    p.DniCliente = TxtNombrecliente->property("tag").toString();
    if (p.DniCliente.isEmpty())
        p.DniCliente = QStringLiteral("0");
    p.Telefono = Text1->text();
    p.Fecha = ui::FechaEscrita(*Text2);
    p.Hora = Text3->text().trimmed();
    p.Operador = Text5->text();
    // The time kept beside the date is the loaded budget's own.
    p.Observaciones = ComponeObservacionesPresupuesto(Text2->date(), m_cargado.Hora, Text4->text());
    p.IvaIncluido = Check2->isChecked();
    p.Cerrado = Check3->isChecked();
    p.SeRepite = DameDiasRepitePantalla();
    // What is saved has not been printed yet.
    p.impreso = false;
    p.lineas.clear();
    for (int f = 0; f < MshEntrada->rowCount(); ++f) {
        if (!FilaSeGuarda(f))
            continue;
        LineaPresupuesto l;
        // The line number is the row's place in the grid, counting skipped rows too: with the
        // second of three rows unticked, the stored lines are numbered 1 and 3.
        l.linea = f + 1;
        l.Codigo = texto(f, kColCodigo);
        l.Producto = texto(f, kColDescripcion);
        l.Observacion = texto(f, kColObservacion).isEmpty() ? QStringLiteral("-") : texto(f, kColObservacion);
        l.cantidad = numeroCeldaPresupuesto(texto(f, kColCantidad));
        // The cells hold decimal text and the record holds cents, so "8,50" is stored as 850.
        l.Punitario = ACentimos(numeroCeldaPresupuesto(texto(f, kColPunitario)));
        l.DescuentoLinea = numeroCeldaPresupuesto(texto(f, kColDescuento));
        l.Precio = ACentimos(numeroCeldaPresupuesto(texto(f, kColImporte)));
        l.IvaProducto = numeroCeldaPresupuesto(texto(f, kColIva));
        l.TipoArticulo = texto(f, kColTipo).isEmpty() ? QStringLiteral("N") : texto(f, kColTipo);
        p.lineas << l;
    }
    // Has to follow the loop, since the totals are worked out from the lines just gathered.
    AplicaTotalesPresupuesto(p);
    return p;
}

bool FrmPresupuestos::GrabaPresupuestoPantalla()
{
    // A refused save keeps the screen and its edits as they are.
    // Each missing datum is told in its box, the focus on where it is missing.
    const auto falta = [this](const QString &texto, QWidget *foco) {
        CajaSistema(m_app, QMessageBox::Information, QStringLiteral("Faltan datos"), texto, this);
        foco->setFocus();
        return false;
    };
    if (TxtNombrecliente->text().trimmed().isEmpty())
        return falta(QStringLiteral("El campo nombre cliente no puede estar en blanco"), TxtNombrecliente);
    // The last row of the grid is the entry row.
    if (MshEntrada->rowCount() < 2)
        return falta(QStringLiteral("No hay lineas en el presupuesto"), MshTotales);
    // A snapshot of the screen. The time and the invoicing mark are settled further down, so they
    // are written into p as well.
    Presupuesto p = PresupuestoEnPantalla();
    // Rows may exist and none of them qualify, for instance when they are unticked or have no
    // amount yet.
    if (p.lineas.isEmpty())
        return falta(QStringLiteral("No hay lineas en el presupuesto no tienen cantidad"), MshTotales);
    // The delivery time is stored as "HH:MM"; a box holding no time takes
    // the current one.
    QTime hora;
    // Looser than formatearHoraInicio: "9:5" is stored as "09:05" and "18:30:15" loses its seconds
    // to become "18:30".
    for (const char *forma : {"H:m", "H:m:s"}) {
        hora = QTime::fromString(Text3->text().trimmed(), QLatin1String(forma));
        if (hora.isValid())
            break;
    }
    if (!hora.isValid())
        hora = m_app.clock().now().time();
    Text3->setText(hora.toString(QStringLiteral("HH:mm")));
    p.Hora = Text3->text();
    // The rows stored show what is stored for their empty cells: no note
    // "-", no quantity or discount 0.
    for (int f = 0; f < MshEntrada->rowCount(); ++f) {
        if (!FilaSeGuarda(f))
            continue;
        // This changes the screen alone: p already carries "-" and 0 for these cells from
        // PresupuestoEnPantalla.
        for (const auto &[columna, vacio] : {std::pair{kColObservacion, "-"}, {kColDescuento, "0"}, {kColCantidad, "0"}})
            if (texto(f, columna).isEmpty())
                ponTexto(f, columna, QLatin1String(vacio));
    }
    // The automatic budgets mark is looked for at each save: with it the
    // budget follows its box, without it it is ready to invoice.
    p.PreparadoFacturar = QFileInfo::exists(m_app.folder().file(QStringLiteral("PresupuestosAuto.dat")))
                              ? (Check4->isChecked() ? 1 : 0)
                              : 1;
    const auto r = IntentaPaso(m_app, QStringLiteral("GrabaPresupuesto "), [&] { return GrabaPresupuesto(m_app, p); });
    if (!r) {
        CajaSistema(m_app, QMessageBox::Critical, QStringLiteral("Error al grabar presupuesto"), r.error(), this);
        return false;
    }
    // The editor stays open and m_cargado keeps the record as it was loaded, so another try meets
    // the same check until the budget is opened again.
    if (r.valor() == GrabacionPresupuesto::ModificadoEnOtraCaja) {
        Aviso(m_app, QStringLiteral("El presupuesto ") + QString::number(p.npre)
                         + QStringLiteral(" se ha modificado o borrado en otra caja. Vuelva a abrirlo antes de grabar."));
        return false;
    }
    // p is taken after the save, so the kept copy and the reference shown carry the number under
    // which the budget was stored.
    m_cargado = p;
    TxtREf->setText(QString::number(p.npre));
    AvisoTemporal(m_app, QStringLiteral("Presupuesto ") + QString::number(p.npre) + QStringLiteral(" grabado"));
    RefrescaLista();
    PonModoEdicion(false);
    return true;
}

void FrmPresupuestos::ImprimePresupuestoLista()
{
    const qint64 n = ColumnaNumero();
    if (n <= 0)
        return;
    // A failure is told in the print error box; the rest is skipped.
    if (!Servicio<AccionesPresupuestos>(m_app).ImprimePresupuesto(m_app, n, Cmbimpresoras->currentText()))
        return;
    // Marked as printed once the print has gone through. If marking fails the user is told,
    // although the budget has been printed by then.
    const auto marcado = IntentaPaso(m_app, QStringLiteral("GrabaComoImpreso "), [&] { GrabaComoImpreso(m_app, n); });
    if (!marcado) {
        CajaSistema(m_app, QMessageBox::Critical, QStringLiteral("Error al imprimir presupuesto"), marcado.error(), this);
        return;
    }
    RefrescaLista();
}

void FrmPresupuestos::BorraPresupuestoLista()
{
    const qint64 n = ColumnaNumero();
    if (n <= 0)
        return;
    // The question is given "No" as its button, so the answer that deletes nothing is the one
    // offered by default.
    if (!PreguntaSistema(m_app, QStringLiteral("Borrado de presupuesto"),
                         QStringLiteral("¿Desea Borrar el presupuesto seleccionado ?"), this, QMessageBox::No))
        return;
    const auto r = IntentaPaso(m_app, QStringLiteral("BorraPresupuesto "), [&] { return BorraPresupuesto(m_app, n); });
    if (!r)
        Aviso(m_app, QStringLiteral("No se ha podido borrar el presupuesto: ") + r.error());
    else if (r.valor() == BorradoPresupuesto::Servido)
        Aviso(m_app, QStringLiteral("El presupuesto ") + QString::number(n)
                         + QStringLiteral(" ya se ha servido y no se puede borrar. No se ha cambiado nada."));
    else if (r.valor() == BorradoPresupuesto::NoExiste)
        Aviso(m_app, QStringLiteral("El presupuesto ") + QString::number(n)
                         + QStringLiteral(" ya se ha borrado en otro terminal."));
    // Read again after any outcome, so a budget deleted at another till also leaves the list. A
    // plain deletion shows no message of its own.
    RefrescaLista();
}

void FrmPresupuestos::EnviaEmail()
{
    // The row selected in the list comes first; the budget in the editor counts when no row is
    // selected. A new budget not yet saved has number 0 and is not sent.
    const qint64 n = ColumnaNumero() > 0 ? ColumnaNumero() : m_cargado.npre;
    auto &acciones = Servicio<AccionesPresupuestos>(m_app);
    if (n <= 0 || !acciones.EnviaEmailDisponible(m_app))
        return;
    if (acciones.EnviaPresupuestoEmail(m_app, n, this)) {
        // A budget sent by email gets the same mark as a printed one.
        IntentaPaso(m_app, QStringLiteral("GrabaComoImpreso "), [&] { GrabaComoImpreso(m_app, n); });
        RefrescaLista();
    }
}

void FrmPresupuestos::SalirPresupuestos()
{
    // Closes from the list, or when the dialog was opened for one document. Otherwise it leaves
    // the editor for the list, and what was changed since the load is not written.
    if (!EditaDocumento.isEmpty() || !DesplazaEdicion->isVisible()) {
        reject();
        return;
    }
    PonModoEdicion(false);
}

void FrmPresupuestos::OrdenaListaPresupuestos(int columna)
{
    // Number, date, customer and telephone can be sorted by; a click on another heading does
    // nothing. The column index is kept in m_orden, so these numbers must match the cases in
    // RefrescaLista.
    if (columna != 0 && columna != 1 && columna != 4 && columna != 6)
        return;
    Label15->setText(QStringLiteral("Busqueda por ") + TDBGrid1->horizontalHeaderItem(columna)->text());
    Label15->setProperty("tag", columna);
    {
        // The sorted list is every budget: the search goes.
        const QSignalBlocker bloqueo(TxtBusca);
        TxtBusca->clear();
    }
    m_buscando = false;
    m_orden = columna;
    RefrescaLista();
}

void FrmPresupuestos::TxtBusca_Click()
{
    // The text written back triggers the search through textChanged, so nothing else needs
    // calling; a cancelled prompt leaves the list alone.
    const auto escrito = Servicio<AccionesPresupuestos>(m_app).PideTexto(m_app, this, QStringLiteral("busqueda"), TxtBusca->text());
    if (escrito)
        TxtBusca->setText(*escrito);
}

void FrmPresupuestos::RefrescaLista()
{
    // Noted before the list is replaced, so that the same budget can be selected again wherever
    // the new order puts it.
    const qint64 actual = ColumnaNumero();
    const auto leido = IntentaPaso(m_app, QStringLiteral("RefrescaLista "), [&] {
        return ListaPresupuestos(m_app, m_buscando ? std::optional<QString>(TxtBusca->text()) : std::nullopt);
    });
    // A list that cannot be read stays as it was.
    if (!leido)
        return;
    m_lista = leido.valor();
    // Ties keep the number order the list is read in.
    const auto clave = [this](const Presupuesto &p) -> QVariant {
        switch (m_orden) {
        case 1: return p.Fecha;
        case 4: return p.NombreCliente;
        case 6: return p.Telefono;
        default: return p.npre;
        }
    };
    if (m_orden != 0)
        std::stable_sort(m_lista.begin(), m_lista.end(), [&](const Presupuesto &a, const Presupuesto &b) {
            return QVariant::compare(clave(a), clave(b)) == QPartialOrdering::Less;
        });
    TDBGrid1->setRowCount(int(m_lista.size()));
    for (int f = 0; f < m_lista.size(); ++f) {
        const Presupuesto &p = m_lista[f];
        const QStringList celdas{QString::number(p.npre), p.Fecha.toString(QStringLiteral("dd/MM/yyyy")), p.Hora,
                                 p.NifCliente, p.NombreCliente, p.Observaciones, p.Telefono, p.DocAsociado,
                                 p.Operador, textoSiPresupuesto(p.Cerrado), textoSiPresupuesto(p.impreso), FormateaCentimos(p.total),
                                 FormateaCentimos(p.IVa), FormateaCentimos(p.base), textoSiPresupuesto(p.IvaIncluido)};
        // The table owns its items: setItem deletes the one it replaces, so refilling the list
        // leaves none behind.
        for (int c = 0; c < celdas.size(); ++c)
            TDBGrid1->setItem(f, c, new QTableWidgetItem(celdas[c]));
        if (p.npre == actual)
            TDBGrid1->setCurrentCell(f, 0);
    }
    // Selects the first budget when no row is current, so that the buttons working on the
    // selection have one to act on.
    if (TDBGrid1->currentRow() < 0 && !m_lista.isEmpty())
        TDBGrid1->setCurrentCell(0, 0);
}

void FrmPresupuestos::EligeClientePresupuesto()
{
    const auto elegido = Servicio<AccionesPresupuestos>(m_app).EligeCliente(m_app, this);
    if (!elegido)
        return;
    Text1->setText(elegido->telefono);
    // The code goes into the tag for the save. Discount and tariff apply to articles added from
    // now on; lines already in the grid keep their own price and discount.
    TxtNombrecliente->setProperty("tag", elegido->codigo);
    TxtNombrecliente->setText(elegido->nombre);
    Text7->setText(textoCeldaPresupuesto(elegido->descuento));
    CargaTarifaCliente(elegido->tarifa);
}

void FrmPresupuestos::CargaTarifaCliente(const QString &tarifa)
{
    const QString t = tarifa.trimmed();
    // An empty tariff means tariff 1 and "3" means index 2. "0" clears the choice, after which new
    // lines get no price from the tariff. "12" or a word changes nothing.
    if (t.isEmpty()) {
        Combo1->setCurrentIndex(0);
        return;
    }
    bool ok = false;
    const int n = t.toInt(&ok);
    if (ok && n >= 1 && n <= 10)
        Combo1->setCurrentIndex(n - 1);
    else if (ok && n == 0)
        Combo1->setCurrentIndex(-1);
    // any other value leaves the tariff as it was
}

QString FrmPresupuestos::pideNumero(const QString &titulo, const QString &inicio, bool &cancelado)
{
    const auto r = FrmCambiaCantidad::pide(m_app, this, titulo, inicio);
    cancelado = r.Cancelado;
    return r.Valor.trimmed();
}

void FrmPresupuestos::PonArticuloEnLinea(int fila, const QString &codigo)
{
    const auto ficha = IntentaPaso(m_app, QStringLiteral("DameFichaArticulo "), [&] { return DameFichaArticuloDesdeBase(m_app, codigo); });
    // A failed read and an unknown code are told alike, and the row keeps what it had.
    if (!ficha || ficha.valor().Codigo.isEmpty()) {
        Aviso(m_app, QStringLiteral("Ya No existe ese producto"));
        return;
    }
    const FichaArticulo &a = ficha.valor();
    ponTexto(fila, kColDescripcion, a.Descripcion);
    ponTexto(fila, kColCodigo, a.Codigo);
    ponTexto(fila, kColIva, textoCeldaPresupuesto(a.IvaArticulo));
    ponTexto(fila, kColTipo, a.TipoArticulo.isEmpty() ? QStringLiteral("N") : a.TipoArticulo);
    ponTexto(fila, kColDescuento, Text7->text().trimmed().isEmpty() ? QStringLiteral("0") : Text7->text().trimmed());
    // With no tariff chosen the price cell is left as it was. On a new line it is empty, which
    // makes MshEntrada_Click ask for the price.
    if (Combo1->currentIndex() >= 0)
        ponTexto(fila, kColPunitario, textoPrecioPresupuesto(a.pvp(Combo1->currentIndex() + 1)));
    // A line written on the entry row counts and goes to the top, the
    // cursor on its remark; a line written over keeps its mark.
    if (fila == MshEntrada->rowCount() - 1) {
        // The row test above comes before this call because afterwards fila is no longer the last
        // row.
        AgregaFilaEntrada();
        ponTexto(fila, kColAceptada, QStringLiteral("1"));
        MshEntrada->setCurrentCell(fila, kColObservacion);
        MshEntrada->scrollToItem(MshEntrada->item(fila, kColDescripcion), QAbstractItemView::PositionAtTop);
    }
}

std::optional<QString> FrmPresupuestos::BuscaArticuloVenta()
{
    // The search writes the sales screen's code box: the sale keeps its own.
    const QString codigoVenta = m_app.state<EstadoPantallaVentas>().TxtCodigo;
    // Cleared so that leaving the search without a choice cannot pass off the previous search's
    // article as the one picked; callers look for an empty CodigoBuscado.
    m_app.state<ResultadosBusqueda>() = ResultadosBusqueda{};
    // Becomes 0 when no tariff is chosen.
    const short tarifa = short(Combo1->currentIndex() + 1);
    // A shop's kept search may come back from the goods entry listing
    // purchases: a budget always lists what is sold.
    const std::optional<QString> elegido = MuestraBuscar(m_app, this, [tarifa](FrmBuscar &b) {
        b.EstamosBuscarArticulos = true;
        b.EstamosCompras = false;
        b.EstamosBuscandoVentas = true;
        b.QuePvpMeEstasPasando = tarifa;
    });
    m_app.state<EstadoPantallaVentas>().TxtCodigo = codigoVenta;
    return elegido;
}

// Searches for an article and writes it on the current row; true means that one was put there. The
// line's amount is not computed here but left to the key that asked, once quantity and price are
// known.
bool FrmPresupuestos::BuscaArticuloLineaPresupuesto(BusquedaTeclado variante)
{
    const int fila = MshEntrada->currentRow();
    const int columna = MshEntrada->currentColumn();
    if (fila < 0)
        return false;
    // The automatic station keeps the article of a priced line.
    if (ModoPresupuestosAuto && !texto(fila, kColDescripcion).isEmpty() && !texto(fila, kColPunitario).isEmpty()) {
        AvisoTemporal(m_app, QStringLiteral("No puede cambiar de articulo. No tiene permisos"));
        return false;
    }
    const int nivel = Combo1->currentIndex() + 1;
    const std::optional<QString> elegido = BuscaArticuloVenta();
    const ResultadosBusqueda r = m_app.state<ResultadosBusqueda>();
    const bool elige = elegido && !r.CodigoBuscado.isEmpty();
    if (elige) {
        ponTexto(fila, kColDescripcion, r.DescripcionBuscada);
        ponTexto(fila, kColCodigo, r.CodigoBuscado);
        ponTexto(fila, kColIva, textoCeldaPresupuesto(r.IvaBuscado));
        // For the Otras variant, used by digits, backspace and the decimal keys, the discount cell
        // is not written here. F2 and minus take the budget's discount from Text7.
        if (variante != BusquedaTeclado::Otras)
            ponTexto(fila, kColDescuento, Text7->text());
        if (nivel >= 1 && nivel <= 10)
            ponTexto(fila, kColPunitario, textoCeldaPresupuesto(r.PvpBuscado[std::size_t(nivel - 1)]));
        if (fila == MshEntrada->rowCount() - 1) {
            AgregaFilaEntrada();
            ponTexto(fila, kColAceptada, QStringLiteral("1"));
            MshEntrada->setCurrentCell(fila, kColObservacion);
            MshEntrada->scrollToItem(MshEntrada->item(fila, kColDescripcion), QAbstractItemView::PositionAtTop);
        }
    }
    // A typing key goes on in the column it was pressed in.
    if (variante != BusquedaTeclado::F2)
        MshEntrada->setCurrentCell(fila, columna);
    return elige;
}

void FrmPresupuestos::MshEntrada_Click(int fila, int columna)
{
    if (fila < 0)
        return;
    if (columna == kColMarca) {
        MarcaLineaPresupuesto(fila);
        return;
    }
    if (columna == kColDescripcion) {
        if (ModoPresupuestosAuto && !texto(fila, kColPunitario).isEmpty()) {
            AvisoTemporal(m_app, QStringLiteral("No puede cambiar de articulo. No tiene permisos"));
            return;
        }
        const std::optional<QString> elegido = BuscaArticuloVenta();
        const QString codigo = m_app.state<ResultadosBusqueda>().CodigoBuscado;
        if (!elegido || codigo.isEmpty())
            return;
        // The row as it was, for a builder left without a choice.
        QStringList antes;
        for (int c = 0; c < kColumnasLinea; ++c)
            antes << texto(fila, c);
        // Counted before PonArticuloEnLinea, which may add an entry row, so that undoing knows how
        // many rows to keep.
        const int filasAntes = MshEntrada->rowCount();
        PonArticuloEnLinea(fila, codigo);
        if (texto(fila, kColDescripcion).isEmpty())
            return;
        bool cancelado = false;
        // An article with no price in this tariff, or a price of 0, is asked for one. A cancelled
        // or unreadable answer leaves the cell as it is.
        if (numeroCeldaPresupuesto(texto(fila, kColPunitario)) == 0) {
            const QString pvp = pideNumero(QStringLiteral("PVP"), QString(), cancelado);
            if (!cancelado && esNumeroPresupuesto(pvp))
                ponTexto(fila, kColPunitario, textoPrecioPresupuesto(numeroCeldaPresupuesto(pvp)));
        }
        // Reaching this point always gives the line a quantity: a cancelled prompt or a text that
        // is no number counts as 1.
        const QString cantidad = pideNumero(QStringLiteral("Cantidad"), QStringLiteral("1"), cancelado);
        ponTexto(fila, kColCantidad, !cancelado && esNumeroPresupuesto(cantidad) ? textoCeldaPresupuesto(numeroCeldaPresupuesto(cantidad)) : QStringLiteral("1"));
        const QString tipo = texto(fila, kColTipo);
        if (tipo == u"M" || tipo == u"F") {
            const auto componentes = EligeComponentes(fila);
            // Leaving the builder undoes the whole click: the rows added at the bottom go and the
            // saved cells return. Restoring the accepted mark through ponTexto brings its tick
            // back too.
            if (!componentes) {
                while (MshEntrada->rowCount() > filasAntes)
                    MshEntrada->removeRow(MshEntrada->rowCount() - 1);
                for (int c = 0; c < kColumnasLinea; ++c)
                    ponTexto(fila, c, antes[c]);
                RecalculaIvas();
                return;
            }
            // Components are added at the bottom of the grid, so fila still points at the line
            // they belong to.
            AnadeComponentesLinea(tipo, numeroCeldaPresupuesto(texto(fila, kColCantidad)), *componentes);
        }
        CalculaLineaPresupuesto(fila);
        return;
    }
    // The amount is computed and the columns after it are hidden, so a click there asks nothing.
    if (columna > kColDescuento)
        return;
    // A click prompts on any row, the entry row too (its remark stays when
    // an article is then picked); the automatic station refuses the price
    // and discount prompts on every row.
    if (ModoPresupuestosAuto && !cambioPermitidoEnAuto(columna))
        return;
    if (columna == kColObservacion) {
        // The line's remark on the keyboard; a prompt left changes nothing.
        const auto escrito = Servicio<AccionesPresupuestos>(m_app).PideTexto(m_app, this, QStringLiteral("Observaciones Linea"),
                                                                              texto(fila, kColObservacion));
        if (escrito) {
            ponTexto(fila, kColObservacion, *escrito);
            const QSignalBlocker bloqueo(Text6);
            Text6->setText(*escrito);
        }
        return;
    }
    const struct {
        int columna;
        const char *titulo;
        const char *porDefecto;
    } prompts[] = {{kColCantidad, "Cantidad", "1"}, {kColPunitario, "Precio Unitario", ""}, {kColDescuento, "Descuento", "0"}};
    // A prompt starts from the number in the cell, or from "1" for quantity and "0" for discount
    // when it holds none. The price prompt starts from whatever its cell holds, even nothing.
    for (const auto &p : prompts) {
        if (p.columna != columna)
            continue;
        const QString actual = texto(fila, columna);
        bool cancelado = false;
        const QString valor = pideNumero(QString::fromUtf8(p.titulo),
                                         esNumeroPresupuesto(actual) || columna == kColPunitario ? actual : QString::fromLatin1(p.porDefecto),
                                         cancelado);
        if (!cancelado && esNumeroPresupuesto(valor)) {
            const double numero = numeroCeldaPresupuesto(valor);
            // A price is written with two decimals, "8,00", while quantity and discount use the
            // shortest text, "8".
            ponTexto(fila, columna, columna == kColPunitario ? textoPrecioPresupuesto(numero) : textoCeldaPresupuesto(numero));
            CalculaLineaPresupuesto(fila);
        }
    }
}

std::optional<MatrizLineas> FrmPresupuestos::EligeComponentes(int fila)
{
    auto &constructores = Servicio<ConstructoresPresupuesto>(m_app);
    // Called for types "M" and "F"; a type other than "M" goes to the fast food builder.
    const bool menu = texto(fila, kColTipo) == u"M";
    ArticuloPresupuesto a;
    a.codigo = texto(fila, kColCodigo);
    a.descripcion = texto(fila, kColDescripcion);
    a.cantidad = numeroCeldaPresupuesto(texto(fila, kColCantidad));
    a.precio = ACentimos(numeroCeldaPresupuesto(texto(fila, kColPunitario)));
    // The builders get tariff 1 when none is chosen.
    a.tarifa = Combo1->currentIndex() >= 0 ? Combo1->currentIndex() + 1 : 1;
    const auto elegido = IntentaPaso(m_app, menu ? QStringLiteral("FrmMenus ") : QStringLiteral("FrmFastFood "),
                                     [&] {
                                         return menu ? constructores.EligePlatosMenu(m_app, this, a)
                                                     : constructores.ConstruyeFastFood(m_app, this, a);
                                     });
    // A failure and a dialog left without a choice both give no value, so the caller undoes the
    // line in either case.
    return elegido ? elegido.valor() : std::nullopt;
}

void FrmPresupuestos::AnadeComponentesLinea(const QString &tipo, double cantidad, const MatrizLineas &componentes)
{
    const auto leidas = IntentaPaso(m_app, QStringLiteral("AnadeComponentesLinea "),
                                    [&] { return LineasComponentesPresupuesto(m_app, tipo, cantidad, componentes); });
    // If the components cannot be read none is added, and the line they belong to stays.
    if (!leidas)
        return;
    // Each component goes into the entry row, which then moves one down.
    for (const LineaPresupuesto &l : leidas.valor()) {
        // Looked up again on each pass because the entry row moves: with it at row 3, the first
        // component fills row 3 and the second fills row 4.
        const int f = MshEntrada->rowCount() - 1;
        ponTexto(f, kColDescripcion, l.Producto);
        ponTexto(f, kColCodigo, l.Codigo);
        ponTexto(f, kColIva, textoCeldaPresupuesto(l.IvaProducto));
        ponTexto(f, kColPunitario, textoPrecioPresupuesto(DeCentimos(l.Punitario)));
        ponTexto(f, kColTipo, l.TipoArticulo);
        ponTexto(f, kColAceptada, QStringLiteral("1"));
        ponTexto(f, kColDescuento, QStringLiteral("0"));
        ponTexto(f, kColFactor, QStringLiteral("0"));
        ponTexto(f, kColCantidad, textoCeldaPresupuesto(l.cantidad));
        CalculaLineaPresupuesto(f);
        AgregaFilaEntrada();
    }
}

bool FrmPresupuestos::cambioPermitido(int fila, int columna)
{
    // The automatic station keeps the price and discount of a priced line,
    // whichever way the cell is reached.
    if (!ModoPresupuestosAuto || texto(fila, kColDescripcion).isEmpty())
        return true;
    return cambioPermitidoEnAuto(columna);
}

// Besides answering, this shows the refusal to the user, so it is called where a change is really
// being tried and not as a silent query.
bool FrmPresupuestos::cambioPermitidoEnAuto(int columna)
{
    if (columna == kColPunitario) {
        AvisoTemporal(m_app, QStringLiteral("No puede cambiar de Precio unitario. No tiene permisos"));
        return false;
    }
    if (columna == kColDescuento) {
        AvisoTemporal(m_app, QStringLiteral("No puede cambiar el descuento . No tiene permisos"));
        return false;
    }
    return true;
}

bool FrmPresupuestos::teclaLinea(QKeyEvent *tecla)
{
    const int fila = MshEntrada->currentRow();
    const int columna = MshEntrada->currentColumn();
    if (fila < 0)
        return true;
    // Read before any search, so typing goes on from what the cell held when the key was pressed.
    // On an empty row a 5 in the price column opens the search, which may fill in 8; the cell then
    // becomes "5", not "85".
    const QString celda = texto(fila, columna);
    const bool numerica = columna >= kColCantidad && columna <= kColDescuento;
    const auto sinArticulo = [&] { return texto(fila, kColDescripcion).isEmpty(); };
    // A key typed on a row without an article first opens the search, so that what is typed ends
    // up on a real line.
    const auto buscaSiFalta = [&](BusquedaTeclado variante = BusquedaTeclado::Otras) {
        if (sinArticulo())
            BuscaArticuloLineaPresupuesto(variante);
    };
    const auto escribe = [&](const QString &t) {
        if (!esNumeroPresupuesto(t) || !cambioPermitido(fila, columna))
            return;
        ponTexto(fila, columna, t);
        CalculaLineaPresupuesto(fila);
    };
    switch (tecla->key()) {
    case Qt::Key_F2:
        // The amount is computed at once when price and quantity are both present, as when
        // replacing the article of a finished line. A new line has no quantity yet and stays out
        // of the save until one is entered.
        if (columna == kColDescripcion && BuscaArticuloLineaPresupuesto(BusquedaTeclado::F2)
            && !texto(fila, kColPunitario).isEmpty() && !texto(fila, kColCantidad).isEmpty())
            CalculaLineaPresupuesto(fila);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter moves one column to the right as far as the discount, then to the description of
        // the next row; on the last row it stays there.
        if (columna < kColDescuento)
            MshEntrada->setCurrentCell(fila, columna + 1);
        else
            MshEntrada->setCurrentCell(fila == MshEntrada->rowCount() - 1 ? fila : fila + 1, kColDescripcion);
        return true;
    case Qt::Key_Space:
        if (columna == kColMarca)
            MarcaLineaPresupuesto(fila);
        return true;
    case Qt::Key_Delete:
        BorraLinea(fila);
        return true;
    case Qt::Key_Backspace:
        if (!numerica)
            return true;
        buscaSiFalta();
        // What is left is written as it stands, an emptied cell too: it
        // counts as 0 until a digit is typed into it.
        if (!celda.isEmpty() && cambioPermitido(fila, columna)) {
            ponTexto(fila, columna, celda.chopped(1));
            CalculaLineaPresupuesto(fila);
        }
        return true;
    case Qt::Key_Minus:
        if (!numerica)
            return true;
        buscaSiFalta(BusquedaTeclado::Menos);
        // Turns the sign around: "5" becomes "-5", and pressing it again gives "5". An empty cell
        // has nothing to turn.
        if (!celda.isEmpty())
            escribe(textoCeldaPresupuesto(-numeroCeldaPresupuesto(celda)));
        return true;
    case Qt::Key_Comma:
    case Qt::Key_Period:
        if (!numerica)
            return true;
        buscaSiFalta();
        // Whichever key: the separator the till's setting names.
        if (cambioPermitido(fila, columna)) {
            // Written without the number test in escribe, because a text that ends in a separator
            // may not read as a number until the next digit arrives.
            ponTexto(fila, columna, celda + (m_app.state<ParametrosMoneda>().ComaDecimal ? u',' : u'.'));
            CalculaLineaPresupuesto(fila);
        }
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The grid's own movement; a cell past the discount sends the
        // cursor back to the description (currentCellChanged).
        return false;
    default:
        break;
    }
    const QString t = tecla->text();
    // Digits build up the number at the end of the cell. Other characters are swallowed, otherwise
    // the table would use them to search its rows and move the cursor.
    if (numerica && t.size() == 1 && t[0].isDigit()) {
        buscaSiFalta();
        escribe(celda + t);
    }
    return true;
}

void FrmPresupuestos::MarcaLineaPresupuesto(int fila)
{
    // An unticked line stays visible in the grid but leaves the totals, and it will not be stored
    // by the next save.
    ponTexto(fila, kColAceptada, texto(fila, kColAceptada) == u"1" ? QStringLiteral("0") : QStringLiteral("1"));
    CalculaLineaPresupuesto(fila);
}

void FrmPresupuestos::CalculaLineaPresupuesto(int fila)
{
    // A row without an article gets no amount, so the entry row cannot turn into a line by being
    // computed.
    if (texto(fila, kColDescripcion).isEmpty())
        return;
    // The qualified name reaches the free function in the namespace; unqualified, the method of
    // the same name would hide it.
    const Centimos importe = ::tpv::CalculaLineaPresupuesto(numeroCeldaPresupuesto(texto(fila, kColCantidad)),
                                                            ACentimos(numeroCeldaPresupuesto(texto(fila, kColPunitario))),
                                                            numeroCeldaPresupuesto(texto(fila, kColDescuento)));
    // The thousands points go, so "1.234,50" is kept as "1234,50", in line with the price cells,
    // and reads back as the same number.
    ponTexto(fila, kColImporte, FormateaCentimos(importe).remove(u'.'));
    // With tax included the line carries no tax of its own. Otherwise it is worked out on the
    // amount: 14,40 at 10 per cent gives 1,44.
    const Centimos iva = Check2->isChecked() ? 0 : ACentimos(DeCentimos(importe) * numeroCeldaPresupuesto(texto(fila, kColIva)) / 100.0);
    ponTexto(fila, kColIvaTotal, textoCeldaPresupuesto(DeCentimos(iva)));
    // Each computed line refreshes the totals, so callers that change a single line need not do it
    // themselves.
    RecalculaIvas();
}

void FrmPresupuestos::BorraLinea(int fila)
{
    if (fila < 0 || fila >= MshEntrada->rowCount())
        return;
    // The entry row may go too: the last line then takes its place. A grid
    // left with no row gets a new entry row, so an article can still come.
    MshEntrada->removeRow(fila);
    if (MshEntrada->rowCount() == 0)
        AgregaFilaEntrada();
    RecalculaIvas();
}

void FrmPresupuestos::RecalculaIvas()
{
    // The totals come from the same record that a save would store, so a row that FilaSeGuarda
    // rejects is missing from both.
    const Presupuesto p = PresupuestoEnPantalla();
    const TotalesDocumento t = TotalesPresupuesto(p);
    MshSubTotales->setRowCount(int(t.grupos.size()));
    int f = 0;
    // One row for each tax rate group, showing rate, base, tax and total.
    for (const GrupoTotales &g : t.grupos) {
        const QStringList celdas{textoCeldaPresupuesto(g.tipoIva) + QStringLiteral(" %"), FormateaCentimos(g.base),
                                 FormateaCentimos(g.cuota), FormateaCentimos(g.total)};
        for (int c = 0; c < 4; ++c)
            MshSubTotales->setItem(f, c, new QTableWidgetItem(celdas[c]));
        ++f;
    }
    const QStringList totales{FormateaCentimos(t.base), FormateaCentimos(t.cuota), FormateaCentimos(t.total)};
    MshTotales->setRowCount(1);
    for (int c = 0; c < 3; ++c)
        MshTotales->setItem(0, c, new QTableWidgetItem(totales[c]));
    Label13->setText(QStringLiteral("BASE  ") + FormateaCentimos(t.base));
    Label12->setText(m_app.state<ParametrosDocumentos>().TextoNombImpuesto + QStringLiteral("   ") + FormateaCentimos(t.cuota));
    Label14->setText(QStringLiteral("TOTAL ") + FormateaCentimos(t.total));
}

void FrmPresupuestos::LimpiaDiasRepite()
{
    for (QCheckBox *c : LblDia)
        c->setChecked(false);
}

void FrmPresupuestos::MarcaDiasRepitePantalla(const QString &texto)
{
    // The list is read by position for seven days, in the order of LblDia, so it has to hold at
    // least seven flags.
    const QList<bool> dias = MarcaDiasRepite(texto);
    for (int k = 0; k < 7; ++k)
        LblDia[k]->setChecked(dias[k]);
}

QString FrmPresupuestos::DameDiasRepitePantalla() const
{
    // Collected from Monday to Sunday, the order in which MarcaDiasRepitePantalla sets the boxes,
    // so a load followed by a save keeps each day in its place.
    QList<bool> dias;
    for (const QCheckBox *c : LblDia)
        dias << c->isChecked();
    return DameDiasRepite(dias);
}

} // namespace tpv
