#include "backoffice/frm_buscar.h"

#include "backoffice/busqueda_articulos.h"
#include "backoffice/frm_mostrar_ficha_articulo.h"
#include "ui/caja_tarjeta.h"
#include "ui/colocados.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/teclado_letras.h"
#include "core/app.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "platform/vb_format.h"
#include "core/articulos.h"
#include "core/avisos.h"
#include "core/descripcion_familia.h"
#include "core/formato.h"
#include "core/stock_articulos.h"
#include "state/acciones_busqueda_articulos.h"
#include "state/acciones_pantalla_ventas.h"
#include "state/catalogo_listas.h"
#include "state/estado_pantalla_ventas.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/resultados_busqueda.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"
#include "core/servicios.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QHash>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QGridLayout>
#include <QHBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tpv {

// The on-screen keyboard; it types at the end of the search box.
QGridLayout * FrmBuscar::creaTeclado()
{
    // The on-screen keyboard types at the end of the search box.
    auto *teclado = new QGridLayout;
    const auto tecla = [this, teclado](const QString &nombre, const QString &texto, int fila, int col, int ancho = 1) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(nombre);
        b->setMinimumHeight(44);
        teclado->addWidget(b, fila, col, 1, ancho);
        return b;
    };
    FbTeclado = ui::TeclasLetras(*teclado, 1, [this](const QString &nombre, const QString &letra) {
        auto *b = new ui::TouchButton(letra, this);
        b->setObjectName(nombre);
        b->setMinimumHeight(44);
        return b;
    });
    for (ui::TouchButton *b : FbTeclado)
        connect(b, &QAbstractButton::clicked, this, [this, b] { TxtBuscar->setText(TxtBuscar->text() + b->caption()); });
    for (int d = 0; d < 10; ++d) {
        auto *b = tecla(ui::indexedName(QStringLiteral("FpNumeros"), d), QString::number(d), 0, d == 0 ? 9 : d - 1);
        FpNumeros.append(b);
        connect(b, &QAbstractButton::clicked, this, [this, d] { TxtBuscar->setText(TxtBuscar->text() + QString::number(d)); });
    }
    FpEspacio = tecla(QStringLiteral("FpEspacio"), QString(), 4, 0, 7);
    fpBtn3 = tecla(QStringLiteral("fpBtn3"), QStringLiteral("<--"), 4, 7, 3);
    connect(FpEspacio, &QAbstractButton::clicked, this, [this] { TxtBuscar->setText(TxtBuscar->text() + u' '); });
    connect(fpBtn3, &QAbstractButton::clicked, this, [this] {
        if (!TxtBuscar->text().isEmpty())
            TxtBuscar->setText(TxtBuscar->text().chopped(1));
    });
    return teclado;
}

// Lays the controls out; answers the caption of the order box.
QLabel * FrmBuscar::colocaControles(QLabel *titulo, QGridLayout *teclado)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(Label2);
    auto *buscar = new QHBoxLayout;
    buscar->addWidget(TxtBuscar, 1);
    buscar->addWidget(Command7);
    layout->addLayout(buscar);
    auto *lista = new QHBoxLayout;
    lista->addWidget(Buscar, 1);
    // The arrows two by two and the keys below at one height: stacked, and
    // with their large pictures, they made the window taller than the display.
    auto *flechas = new QGridLayout;
    int n = 0;
    for (ui::TouchButton *b : {cmdArriba, CmdAbajo, Command6, Command5, Check1, Check2}) {
        b->setMinimumHeight(64);
        flechas->addWidget(b, n / 2, n % 2);
        ++n;
    }
    flechas->setRowStretch(3, 1);
    lista->addLayout(flechas);
    layout->addLayout(lista, 1);
    layout->addWidget(LblAviso);
    auto *orden = new QHBoxLayout;
    auto *label1 = new QLabel(QStringLiteral("Ordenar por...."), this);
    orden->addWidget(label1);
    orden->addWidget(CmbOrdenar, 1);
    layout->addLayout(orden);
    layout->addLayout(teclado);
    auto *abajo = new QHBoxLayout;
    for (ui::TouchButton *b : {Command4, SonicClickUltra2, SonicClickUltra3, SonicClickUltra1, Command9, Command2, Check3,
                               fpAceptar, fpSalir}) {
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        b->setFixedHeight(72);
        // Under a picture the caption has room for one line; alone, for two.
        int texto = b->fontMetrics().horizontalAdvance(b->text());
        if (b->picture().isNull()) {
            texto = 0;
            for (const QString &palabra : b->text().split(u' '))
                texto = std::max(texto, b->fontMetrics().horizontalAdvance(palabra));
        }
        b->setMinimumWidth(std::max(80, texto + 24));
        abajo->addWidget(b);
    }
    layout->addLayout(abajo);
    return label1;
}

void FrmBuscar::conecta()
{
    connect(TxtBuscar, &QLineEdit::textChanged, this, [this](const QString &texto) {
        Timer1->stop();
        if (texto.isEmpty())
            return;
        Timer1->start(texto.size() < 3 ? 5000 : 1000);
        Command7->setForeColor(QColor(255, 0, 0));
    });
    connect(Timer1, &QTimer::timeout, this, &FrmBuscar::Timer1_Timer);
    connect(Command7, &QAbstractButton::clicked, this, &FrmBuscar::Timer1_Timer);
    // Enter in the search box searches at once; the operator then chooses
    // in the list (Enter there, a double touch or "Enter").
    connect(TxtBuscar, &QLineEdit::returnPressed, this, [this] {
        Timer1_Timer();
        TxtBuscar->setFocus();
    });
    connect(Command5, &QAbstractButton::clicked, this, &FrmBuscar::BuscaHaciaAbajo);
    connect(Command6, &QAbstractButton::clicked, this, &FrmBuscar::BuscaHaciaArriba);
    connect(Check1, &QAbstractButton::clicked, this, [this] {
        const bool contiene = Check1->property("tag").toString() != u"1";
        Check1->setProperty("tag", contiene ? QStringLiteral("1") : QStringLiteral("0"));
        Check1->setForeColor(contiene ? QColor(28, 28, 28) : QColor(255, 0, 0));
    });
    connect(Check3, &QAbstractButton::clicked, this, [this] {
        BuscarPorNombre = !BuscarPorNombre;
        Check3->setForeColor(BuscarPorNombre ? QColor(255, 0, 0) : QColor(28, 28, 28));
        // The text already typed is searched again the new way.
        if (!TxtBuscar->text().isEmpty())
            CargaGridTiendaFiltro2(TxtBuscar->text());
        TxtBuscar->setFocus();
    });
    connect(CmdAbajo, &QAbstractButton::clicked, this, [this] {
        if (Buscar->currentRow() + 1 < Buscar->rowCount())
            ponFila(Buscar->currentRow() + 1);
    });
    connect(cmdArriba, &QAbstractButton::clicked, this, [this] {
        if (Buscar->currentRow() >= 1)
            ponFila(Buscar->currentRow() - 1);
    });
    connect(Buscar, &QTableWidget::cellDoubleClicked, this, &FrmBuscar::accept);
    connect(Buscar, &QTableWidget::currentCellChanged, this, [this](int fila, int columna) {
        if (fila >= 0 && columna != ColDescripcion)
            Buscar->setCurrentCell(fila, ColDescripcion);
    });
    connect(fpAceptar, &QAbstractButton::clicked, this, &FrmBuscar::accept);
    connect(fpSalir, &QAbstractButton::clicked, this, &FrmBuscar::reject);
    connect(Command9, &QAbstractButton::clicked, this, &FrmBuscar::Editar);
    connect(CmbOrdenar, &QComboBox::currentIndexChanged, this, [this] { Busca(m_lista); });
    connect(Command4, &QAbstractButton::clicked, this, [this] {
        m_familia.clear();
        Label2->setText(QStringLiteral("Listar todos los productos"));
        Busca();
        TxtBuscar->setFocus();
    });
    // Quick article creation, where the sales screen offers it; the list is not reloaded.
    connect(SonicClickUltra2, &QAbstractButton::clicked, this, [this] {
        Servicio<AccionesPantallaVentas>(m_app).AbreNuevoArticulo(m_app, this);
    });
    connect(SonicClickUltra3, &QAbstractButton::clicked, this, [this] { RecargaArticulos(m_app); });
    connect(SonicClickUltra1, &QAbstractButton::clicked, this, [this] {
        TxtBuscar->clear();
        TxtBuscar->setFocus();
    });
    connect(Command2, &QAbstractButton::clicked, this, [this] {
        EstamosCompras = !EstamosCompras;
        Command2->setForeColor(EstamosCompras ? QColor(255, 0, 0) : QColor(28, 28, 28));
        Busca(Lista::SoloCompras);
    });
}

FrmBuscar::FrmBuscar(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    EsTienda = m_app.state<ParametrosPantallaVentas>().EsTienda;
    setObjectName(QStringLiteral("FrmBuscar"));
    setWindowTitle(QStringLiteral("Busca Producto"));
    resize(760, 560);
    auto *titulo = new QLabel(QStringLiteral("Código, descripción, familia o código de barras"), this);
    TxtBuscar = ui::Nombrado<ui::TouchEdit>(this, QStringLiteral("TxtBuscar"));
    ui::MarcaCajaTarjeta(TxtBuscar);
    QFont f = TxtBuscar->font();
    f.setPointSize(16);
    TxtBuscar->setFont(f);
    Buscar = new QTableWidget(0, NumColumnas, this);
    Buscar->setObjectName(QStringLiteral("Buscar"));
    Buscar->setFont(f);
    Buscar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Buscar->setSelectionBehavior(QAbstractItemView::SelectRows);
    Buscar->setSelectionMode(QAbstractItemView::SingleSelection);
    Buscar->verticalHeader()->hide();
    Buscar->setHorizontalHeaderLabels({QString(), QStringLiteral("Codigo"), QStringLiteral("Descripcion"),
                                       QStringLiteral("Familia"), QStringLiteral("PvP 1"), QStringLiteral("PvP 2"),
                                       QStringLiteral("PvP 3"), QStringLiteral("Stock")});
    // Widths as the touch screen shows them; the hidden columns carry what a
    // choice reads.
    const int anchos[NumColumnas] = {6, 90, 360, 90, 80, 0, 0, 60, 0, 0, 0, 0, 0};
    for (int c = 0; c < NumColumnas; ++c) {
        Buscar->setColumnWidth(c, anchos[c]);
        Buscar->setColumnHidden(c, anchos[c] == 0);
    }
    Buscar->horizontalHeader()->setStretchLastSection(false);
    LblAviso = ui::Nombrado<QLabel>(this, QStringLiteral("LblAviso"));
    LblAviso->setWordWrap(true);
    fpAceptar = ui::Tecla(this, QStringLiteral("fpAceptar"), QStringLiteral("Enter"));
    fpSalir = ui::Tecla(this, QStringLiteral("fpSalir"), QStringLiteral("Salir"));
    fpSalir->setPicture(ui::FrmDibujosMesas::ImageList128(1));
    Command2 = ui::Tecla(this, QStringLiteral("Command2"), QStringLiteral("Solo Compras"));
    Command2->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(2));
    Command9 = ui::Tecla(this, QStringLiteral("Command9"), QStringLiteral("Editar"));
    Command9->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(3));
    SonicClickUltra1 = ui::Tecla(this, QStringLiteral("SonicClickUltra1"), QStringLiteral("Eliminar"));
    SonicClickUltra1->setPicture(ui::FrmDibujosMesas::ImageList128(32));
    SonicClickUltra2 = ui::Tecla(this, QStringLiteral("SonicClickUltra2"), QStringLiteral("Artículo"));
    SonicClickUltra2->setPicture(ui::FrmDibujosMesas::ImageList128(33));
    SonicClickUltra3 = ui::Tecla(this, QStringLiteral("SonicClickUltra3"), QStringLiteral("Actualizar datos"));
    SonicClickUltra3->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(2));
    for (ui::TouchButton *b : {fpAceptar, fpSalir, Command2, Command9, SonicClickUltra1, SonicClickUltra2, SonicClickUltra3})
        b->setMinimumHeight(70);
    Label2 = new QLabel(QStringLiteral("Listar todos los productos"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Command4 = ui::Tecla(this, QStringLiteral("Command4"), QStringLiteral("Todas las familias"));
    Command4->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(2));
    Command4->setMinimumHeight(70);
    Command4->hide();
    {
        const QString codigo = m_app.state<EstadoPantallaVentas>().TxtCodigo.trimmed();
        if (!codigo.isEmpty())
            if (const auto d = AtrapaPaso([&] { return DameDescripcionFamilia(m_app, codigo); });
                d && d.valor() != QStringLiteral("Familia No Codificada")) {
                FiltraPorFamilia = true;
                m_familia = codigo;
                Label2->setText(QStringLiteral("Listar por la Familia ") + d.valor());
                Command4->show();
            }
    }
    CmbOrdenar = ui::Nombrado<QComboBox>(this, QStringLiteral("CmbOrdenar"));
    CmbOrdenar->addItems({QStringLiteral("Codigo"), QStringLiteral("Descripcion"), QStringLiteral("Familias"),
                          QStringLiteral("Pvp1")});
    CmbOrdenar->setCurrentIndex(1);
    // An editable box: a typed order name orders the next list too.
    CmbOrdenar->setEditable(true);
    CmbOrdenar->setInsertPolicy(QComboBox::NoInsert);
    QGridLayout *teclado = creaTeclado();

    const auto boton = [this](const QString &nombre, const QString &texto, const QPixmap &dibujo) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(nombre);
        if (!dibujo.isNull())
            b->setPicture(dibujo);
        b->setMinimumHeight(56);
        return b;
    };
    Command7 = boton(QStringLiteral("Command7"), QStringLiteral("Buscar"), ui::FrmDibujosMesas::ImageList128(6));
    Check1 = boton(QStringLiteral("Check1"), QStringLiteral("Contiene..."), ui::FrmDibujosMesas::NuevosimagenBotones128(2));
    Check1->setProperty("tag", QStringLiteral("0"));
    Check1->setForeColor(QColor(255, 0, 0));
    // "Con descripción" is a switch that the searches do not read: it
    // only shows whether it is pressed.
    Check2 = boton(QStringLiteral("Check2"), QStringLiteral("Con descripción"), ui::FrmDibujosMesas::NuevosimagenBotones128(2));
    Check2->setCheckable(true);
    Check3 = boton(QStringLiteral("Check3"), QStringLiteral("Buscar por nombre"), QPixmap());
    Check3->setForeColor(QColor(28, 28, 28));
    Command6 = boton(QStringLiteral("Command6"), QStringLiteral("Anterior"), ui::FrmDibujosMesas::ImageList48(22));
    Command5 = boton(QStringLiteral("Command5"), QStringLiteral("Siguiente"), ui::FrmDibujosMesas::ImageList48(23));
    cmdArriba = boton(QStringLiteral("cmdArriba"), QStringLiteral("Subir"), ui::FrmDibujosMesas::ImageList48(24));
    CmdAbajo = boton(QStringLiteral("CmdAbajo"), QStringLiteral("Bajar"), ui::FrmDibujosMesas::ImageList48(25));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    ProgressBar1 = ui::Nombrado<QProgressBar>(Buscar, QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    MSHFlexGrid1 = ui::Nombrado<QLabel>(Buscar, QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setFrameShape(QFrame::Box);
    MSHFlexGrid1->setAutoFillBackground(true);
    MSHFlexGrid1->hide();
    Buscar->viewport()->installEventFilter(this);
    Buscar->installEventFilter(this);

    QLabel *label1 = colocaControles(titulo, teclado);

    conecta();
    // The dialog opens searching by name: "Buscar por nombre" pressed once.
    BuscarPorNombre = false;
    Check3->click();
    if (EsTienda) {
        // The shop lists the catalogue held in memory; typing searches the
        // database as everywhere. Its keys for the family and the purchases
        // filters are hidden, so no filter applies: a family taken from the
        // code box could never be lifted again.
        for (QWidget *w : std::initializer_list<QWidget *>{Command2, Command4, CmbOrdenar, label1, Command6, Command5, Check1})
            w->hide();
        m_familia.clear();
        FiltraPorFamilia = false;
        EstamosCompras = false;
        Label2->setText(QStringLiteral("Listar todos los productos"));
        CargaGridTienda(m_familia, EstamosCompras, 0);
        return;
    }
    Busca();
}

void FrmBuscar::Reactiva()
{
    // Every showing starts without a choice.
    m_elegido.reset();
    TxtBuscar->setFocus();
}

QHash<QString, double> FrmBuscar::existencias()
{
    auto &stock = m_app.state<EstadoStockArticulos>();
    if (!stock.Cargado)
        (void)AtrapaPaso([&] { CargaStockArticulos(m_app); });
    QHash<QString, double> r;
    for (const FichaStock &f : stock.StockArticulos)
        r.insert(f.Codigo, f.Stock);
    return r;
}

ArticuloBuscado FrmBuscar::deMemoria(const ArticuloEnMemoria &a, const QHash<QString, double> &existencias) const
{
    ArticuloBuscado b;
    b.Codigo = a.Codigo;
    b.Descripcion = a.Descripcion;
    b.CodigoFamilia = a.CodigoFamilia;
    b.Familia = BuscaDescripcionFamilia(m_app, a.CodigoFamilia);
    b.IvaArticulo = a.IVAarticulo;
    for (int n = 1; n <= 10; ++n)
        b.Pvp[std::size_t(n - 1)] = a.pvp(n);
    b.PVP1 = b.Pvp[0];
    b.TipoArticulo = a.TipoArticulo;
    b.Stock = existencias.value(a.Codigo);
    b.IvaCompra = -1;  // not held in memory: read on choosing
    return b;
}

namespace {

bool esTipo(const ArticuloEnMemoria &a, char16_t letra)
{
    return a.TipoArticulo.trimmed().compare(QString(QChar(letra)), Qt::CaseInsensitive) == 0;
}

} // namespace

void FrmBuscar::CargaGridTienda(const QString &familia, bool compras, int orden)
{
    // The whole catalogue, whatever the caller's family, purchases or order.
    Q_UNUSED(familia);
    Q_UNUSED(compras);
    Q_UNUSED(orden);
    Timer1->stop();
    Command7->setForeColor(QColor(28, 28, 28));
    LblAviso->clear();
    m_listados.clear();
    const QHash<QString, double> stock = existencias();
    for (const ArticuloEnMemoria &a : Catalogo(m_app).RsArticulos.filas()) {
        if (esTipo(a, u'X'))
            continue;
        m_listados.append(deMemoria(a, stock));
    }
    // The catalogue's own order; the prices as they are held.
    llenaRejilla(-1, false, true);
}

void FrmBuscar::empiezaProgreso(int maximo)
{
    // Across the middle of the list, whatever its size.
    const int ancho = std::max(120, Buscar->width() / 2);
    ProgressBar1->setGeometry((Buscar->width() - ancho) / 2, std::max(0, Buscar->height() / 2 - 15), ancho, 30);
    ProgressBar1->setRange(0, maximo);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    ProgressBar1->raise();
    // Painted now: the load runs before the next event.
    ProgressBar1->repaint();
}

void FrmBuscar::avanzaProgreso()
{
    if (!ProgressBar1->isHidden() && ProgressBar1->value() < ProgressBar1->maximum())
        ProgressBar1->setValue(ProgressBar1->value() + 1);
}

void FrmBuscar::CargaGridTiendaFiltro(const QString &filtro)
{
    if (BuscarPorNombre) {
        CargaGridTiendaFiltro2(filtro);
        return;
    }
    Timer1->stop();
    Command7->setForeColor(QColor(28, 28, 28));
    LblAviso->clear();
    m_listados.clear();
    const QString texto = filtro.toUpper();
    const QHash<QString, double> stock = existencias();
    const auto &articulos = Catalogo(m_app).RsArticulos.filas();
    // Every article held is looked at: the bar counts them all.
    empiezaProgreso(int(articulos.size()) + 1 + 10);
    for (const ArticuloEnMemoria &a : articulos) {
        avanzaProgreso();
        if (esTipo(a, u'X'))
            continue;
        if (!texto.isEmpty() && a.CodigoBarras.toUpper() != texto && !a.Descripcion.toUpper().contains(texto))
            continue;
        m_listados.append(deMemoria(a, stock));
    }
    ProgressBar1->hide();
    // The catalogue's own order; the prices as they are held.
    llenaRejilla(-1, false, true);
}

bool FrmBuscar::Busca(Lista lista)
{
    Timer1->stop();
    Command7->setForeColor(QColor(28, 28, 28));
    LblAviso->clear();
    m_lista = lista;
    const bool vendibles = lista == Lista::Apertura || (lista == Lista::SoloCompras && !EstamosCompras);
    // The typed search looks for the text as typed, whatever list the
    // buttons chose; the lists of the buttons narrow by purchase and family.
    const auto leido = AtrapaPaso([&] {
        return lista == Lista::Tecleada
                   ? ArticulosTecleados(m_app, TxtBuscar->text(), EsTienda, BuscarPorNombre)
                   : ArticulosBuscados(m_app, TxtBuscar->text(), EstamosCompras, m_familia, BuscarPorNombre && !EsTienda,
                                       vendibles);
    });
    if (!leido) {
        LblAviso->setText(QStringLiteral("No se pueden buscar los artículos: ") + leido.error());
        return false;
    }
    // A search that finds nothing leaves the list as it was.
    if (leido.valor().isEmpty())
        return false;
    m_listados = leido.valor();
    const bool tecleada = lista == Lista::Tecleada;
    // The typed search's bar counts the rows found, the empty one and ten more.
    if (tecleada && !ProgressBar1->isHidden())
        empiezaProgreso(int(m_listados.size()) + 1 + 10);
    // The typed search shows the prices as they are stored, and an empty
    // row after them; the lists of the buttons with two decimals.
    llenaRejilla(ordenElegido(), !tecleada, tecleada);
    return true;
}

void FrmBuscar::CargaGridTiendaFiltro2(const QString &filtro)
{
    if (TxtBuscar->text() != filtro)
        TxtBuscar->setText(filtro);
    // Busy while the database is searched; the rows found set its end.
    empiezaProgreso(0);
    m_nadaEncontrado = !Busca(Lista::Tecleada) && !filtro.isEmpty() && LblAviso->text().isEmpty();
    ProgressBar1->hide();
    if (!m_nadaEncontrado)
        return;
    AvisoTemporal(m_app, QStringLiteral("No existe el articulos con esos datos"));
    // Emptied, the box arms no new search.
    TxtBuscar->clear();
    Timer1->stop();
    Command7->setForeColor(QColor(28, 28, 28));
}

int FrmBuscar::ordenElegido()
{
    static const QStringList nombres{QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION"), QStringLiteral("FAMILIAS"),
                                     QStringLiteral("PVP1"), QStringLiteral("PVP2"), QStringLiteral("STOCK")};
    if (CmbOrdenar)
        if (const qsizetype i = nombres.indexOf(CmbOrdenar->currentText().trimmed().toUpper()); i >= 0)
            m_orden = int(i);
    return m_orden;
}

void FrmBuscar::llenaRejilla(int orden, bool preciosDosDecimales, bool filaVacia)
{
    Buscar->clearContents();
    Buscar->setRowCount(0);
    // The order chosen; the statement's own is by description (-1: as listed).
    if (orden != 1 && orden >= 0)
        std::stable_sort(m_listados.begin(), m_listados.end(), [orden](const ArticuloBuscado &a, const ArticuloBuscado &b) {
            switch (orden) {
            case 0: return a.Codigo < b.Codigo;
            case 2: return a.Familia < b.Familia;
            case 4: return a.Pvp[1] < b.Pvp[1];
            case 5: return a.Stock < b.Stock;
            default: return a.PVP1 < b.PVP1;
            }
        });
    Buscar->setRowCount(int(m_listados.size()) + (filaVacia ? 1 : 0));
    for (int r = 0; r < m_listados.size(); ++r) {
        const ArticuloBuscado &a = m_listados[r];
        QStringList precios;
        for (double p : a.Pvp)
            precios << TextoNumero(p);
        const auto precio = [preciosDosDecimales](double p) { return preciosDosDecimales ? FormateaDosDecimales(p) : TextoNumero(p); };
        const QString celdas[NumColumnas] = {QString(), a.Codigo, a.Descripcion, a.Familia, precio(a.Pvp[0]),
                                             precio(a.Pvp[1]), precio(a.Pvp[2]),
                                             TextoNumero(a.Stock), a.CodigoFamilia,
                                             a.IvaCompra < 0 ? QString() : TextoNumero(a.IvaCompra),
                                             TextoNumero(a.IvaArticulo), precios.join(u'|'), a.TipoArticulo};
        for (int c = 0; c < NumColumnas; ++c)
            Buscar->setItem(r, c, new QTableWidgetItem(celdas[c]));
        for (int c : {int(ColPvp1), int(ColPvp2), int(ColPvp3), int(ColStock)})
            Buscar->item(r, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        avanzaProgreso();
    }
    if (Buscar->rowCount() > 0)
        Buscar->setCurrentCell(0, ColDescripcion);
}

void FrmBuscar::Timer1_Timer()
{
    CargaGridTiendaFiltro2(TxtBuscar->text());
    // Typing goes on in the search box, wherever the search was started.
    TxtBuscar->setFocus();
}

QString FrmBuscar::CodigoFila(int fila) const
{
    const QTableWidgetItem *item = fila >= 0 ? Buscar->item(fila, ColCodigo) : nullptr;
    return item ? item->text() : QString();
}

void FrmBuscar::ponFila(int fila)
{
    Buscar->setCurrentCell(fila, ColDescripcion);
    Buscar->scrollToItem(Buscar->item(fila, ColDescripcion), QAbstractItemView::PositionAtTop);
}

bool FrmBuscar::BuscaPendiente()
{
    if (!Timer1->isActive())
        return true;
    Timer1_Timer();
    return !m_nadaEncontrado;
}

bool FrmBuscar::coincide(int fila) const
{
    const QString texto = TxtBuscar->text().toUpper();
    const QTableWidgetItem *item = Buscar->item(fila, ColDescripcion);
    if (!item)
        return false;
    const QString descripcion = item->text().toUpper();
    return Check1->property("tag").toString() == u"1" ? descripcion.contains(texto) : descripcion.startsWith(texto);
}

void FrmBuscar::BuscaHaciaAbajo() { buscaDesdeActual(1); }

void FrmBuscar::BuscaHaciaArriba() { buscaDesdeActual(-1); }

void FrmBuscar::buscaDesdeActual(int paso)
{
    BuscaPendiente();
    // Walking down, the bar counts the rows passed over: the list's rows,
    // its heading and ten more make its end.
    const bool abajo = paso > 0;
    if (abajo)
        empiezaProgreso(Buscar->rowCount() + 1 + 10);
    int encontrada = -1;
    for (int i = Buscar->currentRow() + paso; i >= 0 && i < Buscar->rowCount(); i += paso) {
        if (coincide(i)) {
            encontrada = i;
            break;
        }
        if (abajo)
            avanzaProgreso();
    }
    ProgressBar1->hide();
    if (encontrada >= 0)
        ponFila(encontrada);
    else
        AvisoTemporal(m_app, QStringLiteral("No hay mas articulos con esos datos"));
    TxtBuscar->setFocus();
}

void FrmBuscar::MuestraStock(const QPoint &punto)
{
    const int fila = Buscar->rowAt(punto.y());
    CodigoPulsado = CodigoFila(fila);
    const QTableWidgetItem *item = fila >= 0 ? Buscar->item(fila, ColDescripcion) : nullptr;
    const QString descripcion = item ? item->text() : QString();
    const auto stock = AtrapaPaso([&] { return DameStockArticulo(m_app, CodigoPulsado, RecargarStock); });
    RecargarStock = false;
    MSHFlexGrid1->setText(QStringLiteral("Stock ") + descripcion + u'\n' + (stock ? stock.valor() : stock.error()));
    MSHFlexGrid1->adjustSize();
    MSHFlexGrid1->move(punto + QPoint(8, 8));
    MSHFlexGrid1->show();
    MSHFlexGrid1->raise();
}

void FrmBuscar::OcultaStock()
{
    MSHFlexGrid1->hide();
    CodigoPulsado.clear();
}

bool FrmBuscar::eventFilter(QObject *objeto, QEvent *evento)
{
    // "B" in the list goes to the order box; Enter there chooses the current
    // row, once a pending search has run.
    if (objeto == Buscar && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_B && !EsTienda) {
            CmbOrdenar->setFocus();
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    if (objeto == Buscar->viewport()) {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
            MuestraStock(static_cast<QMouseEvent *>(evento)->position().toPoint());
            break;
        case QEvent::MouseMove:
            if (MSHFlexGrid1->isVisible())
                MSHFlexGrid1->move(static_cast<QMouseEvent *>(evento)->position().toPoint() + QPoint(8, 8));
            break;
        case QEvent::MouseButtonRelease:
            OcultaStock();
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmBuscar::seleccionaArticulo(const QString &codigo)
{
    BuscaPendiente();
    for (int i = 0; i < Buscar->rowCount(); ++i)
        if (CodigoFila(i) == codigo) {
            ponFila(i);
            return;
        }
}

void FrmBuscar::accept()
{
    // A pending search that found nothing chooses nothing of the earlier list.
    if (!BuscaPendiente())
        return;
    if (Buscar->currentRow() < 0) {
        reject();
        return;
    }
    const QString codigo = CodigoFila(Buscar->currentRow());
    // A row without a code chooses nothing.
    if (codigo.isEmpty())
        return;
    if (QString entregado = codigo;
        EsTienda && !EstamosBuscarArticulos
        && Servicio<AccionesBusquedaArticulos>(m_app).PasameElcodigoARticulo(m_app, entregado)) {
        // Added to the sale here; no answer, so that the sales screen
        // empties its code box instead of looking the code up again.
        m_elegido.reset();
        QDialog::reject();
        return;
    }
    // The sales screen looks the code up from its code box when the search
    // returns; a back-office caller takes the results, and the box keeps
    // what the operator had typed there.
    if (!EstamosBuscarArticulos)
        m_app.state<EstadoPantallaVentas>().TxtCodigo = codigo;
    rellenaResultados(codigo);
    StockDeNuevo();
    m_elegido = codigo;
    if (EstamosBuscarArticulos)
        ProcesaArticuloElegido();
    QDialog::accept();
}

void FrmBuscar::ProcesaArticuloElegido()
{
    auto &r = m_app.state<ResultadosBusqueda>();
    auto &acciones = Servicio<AccionesBusquedaArticulos>(m_app);
    const QString tipo = r.TipoArticuloBuscado.trimmed().toUpper();
    if (r.CodigoBuscado.isEmpty())
        return;
    if (tipo == u"L" || tipo == u"Z" || tipo == u"V" || tipo == u"T") {
        const QString elegido = acciones.CompletaCombinado(m_app, this, r.CodigoBuscado, r.DescripcionBuscada, tipo);
        if (elegido.isEmpty()) {
            m_elegido.reset();
            return;
        }
        const auto ficha = AtrapaPaso([&] { return DameFichaArticuloDesdeBase(m_app, elegido); });
        if (!ficha) {
            Aviso(m_app, QStringLiteral("No se puede leer el artículo ") + elegido + QStringLiteral(": ") + ficha.error());
            m_elegido.reset();
            return;
        }
        const FichaArticulo &f = ficha.valor();
        r.CodigoBuscado = elegido;
        r.DescripcionBuscada = f.Descripcion;
        r.DatoBuscado = f.CodigoFamilia;
        r.TipoArticuloBuscado = f.TipoArticulo;
        r.PvpBuscado = {f.Pvp1, f.Pvp2, f.Pvp3, f.Pvp4, f.Pvp5, f.Pvp6, f.Pvp7, f.Pvp8, f.Pvp9, f.Pvp10};
        r.IvaBuscado = f.IvaArticulo;
        r.IvaCompraBuscado = 0;  // the article record carries no purchase rate
        m_elegido = elegido;
    } else if (tipo == u"M") {
        // No dish of an earlier menu or fast-food article stays chosen.
        acciones.BorrarGridMenusFastFood(m_app);
        if (!acciones.AbreMenu(m_app, this, r.CodigoBuscado))
            m_elegido.reset();
    } else if (tipo == u"F") {
        const short tarifa = QuePvpMeEstasPasando;
        const QString basico = tarifa >= 1 && tarifa <= 10 ? TextoNumero(r.PvpBuscado[std::size_t(tarifa - 1)]) : QString();
        if (!acciones.AbreFastFood(m_app, this, r.CodigoBuscado, tarifa, basico))
            m_elegido.reset();
    }
    StockDeNuevo();
}

void FrmBuscar::StockDeNuevo()
{
    // The stock in memory goes back to what was read, so that the next
    // pop-up takes the open period's sales off it once, not twice.
    RestauraStockCargado(m_app);
    RecargarStock = true;
}

namespace {

// The purchase VAT rate of an article listed from memory; 0 when it cannot
// be read.
double ivaCompraDeBase(App &app, const QString &codigo)
{
    const auto leido = AtrapaPaso([&] { return ArticulosBuscados(app, codigo); });
    if (leido)
        for (const ArticuloBuscado &a : leido.valor())
            if (a.Codigo == codigo)
                return a.IvaCompra;
    return 0;
}

} // namespace

void FrmBuscar::rellenaResultados(const QString &codigo)
{
    for (const ArticuloBuscado &a : m_listados)
        if (a.Codigo == codigo) {
            auto &r = m_app.state<ResultadosBusqueda>();
            r.CodigoBuscado = a.Codigo;
            r.DescripcionBuscada = a.Descripcion;
            r.DatoBuscado = EstamosBuscandoVentas ? FormateaDosDecimales(a.PVP1) : a.CodigoFamilia;
            r.IvaCompraBuscado = a.IvaCompra >= 0 ? a.IvaCompra : ivaCompraDeBase(m_app, a.Codigo);
            r.IvaBuscado = a.IvaArticulo;
            r.PvpBuscado = a.Pvp;
            r.TipoArticuloBuscado = a.TipoArticulo;
            return;
        }
}

void FrmBuscar::Editar()
{
    BuscaPendiente();
    const QString codigo = CodigoFila(Buscar->currentRow());
    if (codigo.isEmpty())
        return;
    {
        FrmMostrarFichaArticulo ficha(m_app, this);
        ficha.CodigoDelArticuloaModificar = codigo;
        // The row's stock as the pop-up tells it, reloaded first after a choice.
        const auto stock = AtrapaPaso([&] { return DameStockArticulo(m_app, codigo, RecargarStock); });
        RecargarStock = false;
        ficha.DameMiStock = stock ? stock.valor() : QString();
        m_app.dialogs().show(ficha);
        if (!ficha.Resultado())
            return;
    }
    if (EstamosBuscarArticulos)
        rellenaResultados(codigo);
    else
        m_app.state<EstadoPantallaVentas>().TxtCodigo = codigo;
}

void FrmBuscar::reject()
{
    m_elegido.reset();
    // Left without a choice: a shop's kept search comes back with an empty
    // box (emptied, it arms no search).
    TxtBuscar->clear();
    QDialog::reject();
}

namespace {

// The shop's one article search, kept hidden between uses; it belongs to
// no screen, so that the screen that last opened it may close.
struct BuscadorTienda {
    QPointer<FrmBuscar> Dialogo;
    BuscadorTienda() = default;
    BuscadorTienda(const BuscadorTienda &) = delete;
    BuscadorTienda &operator=(const BuscadorTienda &) = delete;
    ~BuscadorTienda() { delete Dialogo.data(); }
};

} // namespace

std::optional<QString> MuestraBuscar(App &app, QWidget *padre, const std::function<void(FrmBuscar &)> &prepara)
{
    if (!app.state<ParametrosPantallaVentas>().EsTienda) {
        FrmBuscar buscar(app, padre);
        if (prepara)
            prepara(buscar);
        app.dialogs().show(buscar);
        return buscar.Resultado();
    }
    QPointer<FrmBuscar> &buscar = app.state<BuscadorTienda>().Dialogo;
    if (!buscar)
        buscar = new FrmBuscar(app, padre);
    else {
        if (buscar->parentWidget() != padre)
            buscar->setParent(padre, buscar->windowFlags());
        buscar->Reactiva();
    }
    if (prepara)
        prepara(*buscar);
    app.dialogs().show(*buscar);
    if (!buscar)
        return std::nullopt;
    if (buscar->parentWidget())
        buscar->setParent(nullptr, buscar->windowFlags());
    return buscar->Resultado();
}

} // namespace tpv
