/*
 * Lets the user tick up to five qualifiers for an order line, then hands the choice to the sales
 * state and, for a line of the table, has it written. MuestraModificadores is the way in: it runs
 * either the grid dialog defined here or the picker of group buttons, and rewrites the line if
 * something changed. Inside the dialog the choice lives in m_seleccion, apart from the cells, so
 * cargaGrid can rebuild the grid for another group and restore the ticks from it.
 * CalificadoresPendientes is read on opening and stays untouched until accept copies the choice
 * back.
 */
#include "sales/frm_modificaciones.h"
#include "state/ajustes_pantalla_ventas.h"
#include "sales/frm_modificadores2.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/error_programa.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "customers/frm_nuevo_cliente.h"
#include "platform/db_error.h"
#include "sales/caja_codigo.h"
#include "catalogue/calificadores_linea.h"
#include "catalogue/grupos_modificadores.h"
#include "state/estado_frm_modificar_linea.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/rejilla.h"
#include "ui/touch_button.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include <cmath>

namespace tpv {

namespace {

// Twips per pixel. As an integer it makes the size divisions truncate: 1300 / 15 gives 86, not 87.
constexpr int kTwipModificaciones = 15;
const QString kCarpetaModificadores = QStringLiteral("ZeltRestaurantes");
const QString kSeccionModificadores = QStringLiteral("ValoresDefecto");
const QString kClaveModificadores = QStringLiteral("Modificadores");
// Item data role holding the tick as a bool. Marcada reads this and not the icon, so the two have
// to be changed together.
constexpr int kRolMarcada = Qt::UserRole + 1;

} // namespace

// Builds the widgets first and picks the group last: EligeGrupo colours the three group buttons
// and fills the grid, so it can't run before they exist.
FrmModificaciones::FrmModificaciones(App &app, bool soloPendientes, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
    , m_soloPendientes(soloPendientes)
{
    setObjectName(QStringLiteral("FrmModificaciones"));
    setWindowTitle(QStringLiteral("Modificaciones"));
    setFixedSize(11000 / kTwipModificaciones, 9000 / kTwipModificaciones);

    Label22 = new QLabel(this);
    Label22->setObjectName(QStringLiteral("Label22"));
    Label22->setGeometry(10, 5, 560, 30);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(600, 5, 120, 30);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    CmdCalifica1 = ui::TeclaEn(this, "CmdCalifica1", QString(), QRect(10, 40, 150, 60));
    CmdCalifica2 = ui::TeclaEn(this, "CmdCalifica2", QString(), QRect(170, 40, 150, 60));
    CmdCalifica3 = ui::TeclaEn(this, "CmdCalifica3", QString(), QRect(330, 40, 150, 60));
    connect(CmdCalifica1, &QAbstractButton::clicked, this, [this] { EligeGrupo(QStringLiteral("1")); });
    connect(CmdCalifica2, &QAbstractButton::clicked, this, [this] { EligeGrupo(QStringLiteral("2")); });
    connect(CmdCalifica3, &QAbstractButton::clicked, this, [this] { EligeGrupo(QStringLiteral("3")); });

    Modificadores = new QTableWidget(this);
    Modificadores->setObjectName(QStringLiteral("Modificadores"));
    Modificadores->setGeometry(10, 110, 10400 / kTwipModificaciones + 4, 420);
    Modificadores->horizontalHeader()->hide();
    Modificadores->verticalHeader()->hide();
    Modificadores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Modificadores->setWordWrap(true);
    connect(Modificadores, &QTableWidget::cellClicked, this, [this](int f, int c) { PulsaCelda(f, c); });

    cmdArriba = ui::TeclaEn(this, "cmdArriba", QString(), QRect(10, 540, 80, 60));
    cmdabajo = ui::TeclaEn(this, "cmdabajo", QString(), QRect(100, 540, 80, 60));
    Command2 = ui::TeclaEn(this, "Command2", QStringLiteral("Nuevo"), QRect(300, 540, 120, 60));
    Command3 = ui::TeclaEn(this, "Command3", QStringLiteral("Borrar"), QRect(430, 540, 120, 60));
    Command1 = ui::TeclaEn(this, "Command1", QStringLiteral("Aceptar"), QRect(600, 540, 120, 60));
    ui::ConectaDesplazamientoFilas(*Modificadores, *cmdArriba, *cmdabajo);
    connect(Command1, &QAbstractButton::clicked, this, &FrmModificaciones::accept);
    connect(Command2, &QAbstractButton::clicked, this, [this] { nuevoCalificador(); });
    connect(Command3, &QAbstractButton::clicked, this, [this] { modoBorrar(); });

    cmdArriba->setPicture(ui::FrmDibujosMesas::ImageList48(24));
    cmdabajo->setPicture(ui::FrmDibujosMesas::ImageList48(25));
    Command1->setPicture(ui::FrmDibujosMesas::ImageList48(45));
    Command2->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(1));
    Command3->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(10));
    for (ui::TouchButton *b : {CmdCalifica1, CmdCalifica2, CmdCalifica3})
        b->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(2));

    // Opening.
    const auto &pendientes = m_app.state<EstadoPantallaVentas>().CalificadoresPendientes;
    // Places in CalificadoresPendientes count from 1, so place 0 is skipped. Zeros and repeats are
    // dropped: 12, 0, 12, 55 in places 1 to 4 leave "12", "55" in m_seleccion. The size test
    // covers a list with fewer than five places, or none.
    for (int i = 1; i <= NumeroCalificadores && i < pendientes.size(); ++i)
        if (pendientes[i] != 0 && !m_seleccion.contains(QString::number(pendientes[i])))
            m_seleccion << QString::number(pendientes[i]);
    muestraCuenta();
    const auto &linea = m_app.state<EstadoFrmModificarLinea>();
    Label22->setText(m_soloPendientes ? QStringLiteral("Notas") : QStringLiteral("Notas para ") + linea.Producto);
    // With no article in the line editor, the code typed on the sales screen decides which group
    // opens.
    const QString articulo =
        linea.Codigo.isEmpty() ? m_app.state<EstadoPantallaVentas>().TxtCodigo : linea.Codigo;
    std::optional<QString> tipo;
    try {
        // A failed lookup is logged and leaves tipo empty, so the dialog opens as it does for an
        // article without a group of its own.
        tipo = ModificadorFamilia(m_app, articulo);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("ModificadorFamilia ") + TextoErrorRegistro(e));
    }
    if (tipo) {
        for (ui::TouchButton *b : {CmdCalifica1, CmdCalifica2, CmdCalifica3})
            b->hide();
        // A type of 1 to 3 ties the dialog to that group: the buttons stay hidden, and returning
        // here leaves the remembered group and the captions unread. Another value falls through,
        // and the buttons are shown again below.
        if (*tipo == u"1" || *tipo == u"2" || *tipo == u"3") {
            EligeGrupo(*tipo);
            return;
        }
    }
    for (ui::TouchButton *b : {CmdCalifica1, CmdCalifica2, CmdCalifica3})
        b->show();
    const QString guardado = m_app.machineSettings().getSetting(kCarpetaModificadores, kSeccionModificadores, kClaveModificadores, QStringLiteral("1"));
    bool numero = false;
    const int g = guardado.trimmed().toInt(&numero);
    // A remembered number outside 1 to 3 opens group 1: "3" opens group 3, "7" opens group 1.
    if (numero)
        EligeGrupo(g >= 1 && g <= 3 ? QString::number(g) : QStringLiteral("1"));
    const auto &pg = m_app.state<ParametrosPantallaVentas>();
    const QString textos[3] = {pg.FamiliaCalificador1, pg.FamiliaCalificador2, pg.FamiliaCalificador3};
    ui::TouchButton *botones[3] = {CmdCalifica1, CmdCalifica2, CmdCalifica3};
    for (int i = 0; i < 3; ++i) {
        botones[i]->setCaption(textos[i]);
        // A group whose family text is empty gets no button.
        botones[i]->setVisible(!textos[i].isEmpty());
    }
}

short FrmModificaciones::CodigoCelda(int fila, int columna) const
{
    // The key is the cell's position counted along the rows: row 2, column 3 is 2 * 7 + 3 = 17.
    // Cells past the last qualifier have no entry and give 0, which callers take as empty.
    return m_celdas.value(fila * kColumnas + columna, 0);
}

bool FrmModificaciones::Marcada(int fila, int columna) const
{
    // Empty cells have no item at all, so the pointer is tested before its data is read.
    const QTableWidgetItem *item = Modificadores->item(fila, columna);
    return item && item->data(kRolMarcada).toBool();
}

void FrmModificaciones::EligeGrupo(const QString &grupo)
{
    // m_grupo has to change before cargaGrid, which takes its code band from it. The choice is
    // left alone, so qualifiers from several groups can be ticked together and count towards the
    // same five.
    m_grupo = grupo;
    ui::TouchButton *botones[3] = {CmdCalifica1, CmdCalifica2, CmdCalifica3};
    for (int i = 0; i < 3; ++i)
        botones[i]->setBackColor(QString::number(i + 1) == grupo ? QColor(255, 0, 0) : QColor(0x40, 0x40, 0x40));
    cargaGrid();
}

QStringList FrmModificaciones::elegidos() const
{
    // Drops the blanks that unticking leaves in m_seleccion and keeps the order of choice: "12",
    // "", "55" gives "12", "55". Use this for counting, since the raw list can be longer than the
    // real choice.
    QStringList out;
    for (const QString &c : m_seleccion)
        if (!c.isEmpty())
            out << c;
    return out;
}

void FrmModificaciones::cargaGrid()
{
    const BandaCalificadores banda = BandaDeGrupo(m_grupo);
    QList<Calificador> lista;
    try {
        // The list is read before the grid is cleared. If the read throws, lista stays empty and
        // the code below still leaves a valid grid of one blank row.
        lista = DameCalificadoresEntre(m_app, banda.Desde, banda.Hasta);
    } catch (const std::exception &e) {
        // The grid stays empty; the day log says why.
        EscribeLog(m_app, QStringLiteral("CargaGridModificadores ") + TextoErrorRegistro(e));
    }
    Modificadores->clear();
    m_celdas.clear();
    Modificadores->setColumnCount(kColumnas);
    // Rounds up to whole rows: 15 qualifiers give (15 + 6) / 7 = 3 rows, 14 give 2. The size must
    // be set before the items go in, because QTableWidget ignores an item placed outside it.
    Modificadores->setRowCount(lista.isEmpty() ? 1 : int((lista.size() + kColumnas - 1) / kColumnas));
    for (int c = 0; c < kColumnas; ++c)
        Modificadores->setColumnWidth(c, 1300 / kTwipModificaciones + 2);
    const QStringList marcados = elegidos();
    for (qsizetype k = 0; k < lista.size(); ++k) {
        const int fila = int(k / kColumnas);
        const int columna = int(k % kColumnas);
        const Calificador &cal = lista[k];
        auto *item = new QTableWidgetItem(cal.Descripcion);
        item->setTextAlignment(Qt::AlignCenter);
        item->setBackground(QColor(0xFF, 0xFF, 0xC0));
        // Ticked by the choice as it stands: a qualifier taken off stays off.
        const bool marcada = marcados.contains(QString::number(cal.Codigo));
        item->setData(kRolMarcada, marcada);
        if (marcada)
            item->setIcon(ui::FrmDibujosMesas::ImageList48(29));
        Modificadores->setItem(fila, columna, item);
        Modificadores->setRowHeight(fila, 1000 / kTwipModificaciones);
        // Same key as in CodigoCelda; both must change together if the layout does.
        m_celdas.insert(fila * kColumnas + columna, cal.Codigo);
    }
    Modificadores->setCurrentCell(0, 0);
    // The old position may lie beyond the new grid, so the cell to return to starts again at the
    // first one.
    m_ultima = QPoint(0, 0);
}

void FrmModificaciones::muestraCuenta()
{
    Label1->setText(QString::number(elegidos().size()) + QStringLiteral(" de ") + QString::number(NumeroCalificadores));
}

void FrmModificaciones::PulsaCelda(int fila, int columna)
{
    const short codigo = CodigoCelda(fila, columna);
    // In delete mode a press removes the qualifier itself instead of ticking it. An empty cell
    // does nothing.
    if (m_borrando) {
        if (codigo == 0)
            return;
        try {
            BorraCalificador(m_app, codigo);
        } catch (const db::DbError &e) {
            // When the deletion fails, the choice and the grid stay as they were.
            Aviso(m_app, TextoError(e));
            return;
        }
        // A deleted code must leave the choice too, or it would still be counted and handed on. It
        // is blanked in place, which elegidos skips.
        for (QString &c : m_seleccion)
            if (c == QString::number(codigo))
                c.clear();
        cargaGrid();
        muestraCuenta();
        return;
    }
    // Set before the cell is examined, so a press on an empty cell or one refused by the limit
    // also counts as a change, and accept then writes the choice out.
    m_cambiado = true;
    if (codigo == 0) {
        // Puts the cursor back on the last cell ticked or unticked. m_ultima holds the column in x
        // and the row in y, while setCurrentCell takes the row first.
        Modificadores->setCurrentCell(m_ultima.y(), m_ultima.x());
        return;
    }
    QTableWidgetItem *item = Modificadores->item(fila, columna);
    const QString texto = QString::number(codigo);
    // Unticking comes before the limit test, so a qualifier can be taken off when five are chosen.
    if (Marcada(fila, columna)) {
        item->setData(kRolMarcada, false);
        item->setIcon(QIcon());
        for (QString &c : m_seleccion)
            if (c == texto)
                c.clear();
    } else if (elegidos().size() < NumeroCalificadores) {
        item->setData(kRolMarcada, true);
        item->setIcon(ui::FrmDibujosMesas::ImageList48(29));
        // Ticking again after unticking appends at the end: "12", "", "55" plus 12 becomes "12",
        // "", "55", "12", so 12 now comes second.
        if (!m_seleccion.contains(texto))
            m_seleccion << texto;
    } else {
        AvisoTemporal(m_app, QStringLiteral("No se pueden seleccionar mas de ") + QString::number(NumeroCalificadores)
                                 + QStringLiteral(" calificadores"));
        return;
    }
    m_ultima = QPoint(columna, fila);
    muestraCuenta();
}

void FrmModificaciones::modoBorrar()
{
    // Deletes nothing yet: the answer is kept in m_borrando and PulsaCelda acts on it at the next
    // press.
    m_borrando = Pregunta(m_app, QStringLiteral("Selecciona un descriptor para darlo de baja"));
}

void FrmModificaciones::nuevoCalificador()
{
    const ui::TouchButton *botones[3] = {CmdCalifica1, CmdCalifica2, CmdCalifica3};
    // Turns the group key into a button index: "2" gives 1, "3" gives 2 and anything else 0.
    const int indice = m_grupo == u"2" ? 1 : m_grupo == u"3" ? 2 : 0;
    // The free code is looked for among the qualifiers stored now; without
    // them the prompt could take a code in use.
    QList<GrupoModificadores> grupos;
    // A failed read shows its error and ends here, before the prompt opens.
    if (const auto r = AtrapaPaso([&] { grupos = CargaGruposModificadores(m_app); }); !r) {
        Aviso(m_app, r.error());
        return;
    }
    m_app.state<EstadoDialogos>().TextoMensaje =
        QStringLiteral("Crear nuevo calificador en la familia ") + botones[indice]->caption();
    {
        FrmNuevoCliente prompt(m_app, this, ModoCliente::Calificador);
        prompt.GrupoCalificador = m_grupo;
        prompt.GruposCalificadores = grupos;
        m_app.dialogs().show(prompt);
    }
    // Read again however the prompt ended; ticks come back from m_seleccion.
    cargaGrid();
}

void FrmModificaciones::accept()
{
    // Without a press on the grid, neither CalificadoresPendientes nor Resultado is touched, and
    // just the group is remembered.
    if (m_cambiado) {
        Resultado.Cambiado = true;
        const QStringList lista = elegidos();
        auto &pendientes = m_app.state<EstadoPantallaVentas>().CalificadoresPendientes;
        // Five places counted from 1 need six elements. Clearing them first removes codes left
        // from a longer choice: with "12", "55" chosen, places 1 to 5 become 12, 55, 0, 0, 0, and
        // Resultado gets the same values from index 0.
        if (pendientes.size() <= NumeroCalificadores)
            pendientes.resize(NumeroCalificadores + 1);
        for (int i = 1; i <= NumeroCalificadores; ++i)
            pendientes[i] = 0;
        for (int i = 0; i < lista.size() && i < NumeroCalificadores; ++i) {
            pendientes[i + 1] = short(lista[i].toInt());
            Resultado.Calificadores[i] = pendientes[i + 1];
        }
        // Every place filled closes at once: the group used is not remembered.
        if (lista.size() >= NumeroCalificadores) {
            QDialog::accept();
            return;
        }
    }
    m_app.machineSettings().saveSetting(kCarpetaModificadores, kSeccionModificadores, kClaveModificadores, m_grupo);
    QDialog::accept();
}

void FrmModificaciones::reject()
{
    // The touch screen leaves only by accepting; a close of the window counts as that.
    accept();
}

namespace {

// The picker of group buttons in place of the three-band screen: it starts
// from the pending qualifiers as that screen does and leaves its choice in
// them the same way; a cancel changes nothing.
ResultadoModificaciones eligeEnGrupos(App &app, bool pendiente)
{
    auto &pendientes = app.state<EstadoPantallaVentas>().CalificadoresPendientes;
    std::array<short, 5> actuales{};
    // Moves the codes from places 1 to 5 to indexes 0 to 4, the form the picker takes; places not
    // present stay 0.
    for (int i = 1; i <= NumeroCalificadores && i < pendientes.size(); ++i)
        actuales[size_t(i - 1)] = pendientes[i];
    // A pending choice passes an empty line code, which makes the picker use the sales screen's
    // article and lets it open in mandatory mode.
    const ResultadoModificadores2 r =
        MuestraModificadores2(app, actuales, pendiente ? QString() : app.state<EstadoFrmModificarLinea>().Codigo);
    ResultadoModificaciones resultado;
    // Accepting without having touched the grid counts as no change, so Cambiado stays false and
    // the line isn't rewritten.
    if (!r.Aceptado || !r.HayEleccion)
        return resultado;
    resultado.Cambiado = true;
    if (pendientes.size() <= NumeroCalificadores)
        pendientes.resize(NumeroCalificadores + 1);
    for (int i = 1; i <= NumeroCalificadores; ++i) {
        pendientes[i] = r.Calificadores[size_t(i - 1)];
        resultado.Calificadores[i - 1] = pendientes[i];
    }
    return resultado;
}

} // namespace

void MuestraModificadores(App &app, const QString &modo)
{
    // Any text other than the mode word is taken as a line number and passed on as such when the
    // qualifiers are written.
    const bool pendiente = modo == QStringView(kModificadoresSinGrabar);
    ResultadoModificaciones resultado;
    if (app.state<AjustesPantallaVentas>().CalificadoresGrupos) {
        resultado = eligeEnGrupos(app, pendiente);
    } else {
        FrmModificaciones form(app, pendiente);
        if (!pendiente)
            form.LineaMesa = modo;
        app.dialogs().show(form);
        // Copied out because the form is destroyed at the end of this block.
        resultado = form.Resultado;
    }
    // For a pending choice the work is done: the dialog has already left it in
    // CalificadoresPendientes.
    if (pendiente || !resultado.Cambiado)
        return;
    app.state<EstadoFrmModificarLinea>().ModificadoAlgo = true;
    try {
        // Both kinds of failure end in a message to the user and don't reach the caller; a
        // database error is logged as well.
        GrabaCalificadoresLinea(app, app.state<EstadoVenta>().MesaActual, modo, resultado.Calificadores);
    } catch (const db::DbError &e) {
        EscribeLog(app, QStringLiteral("MuestraModificadores ") + e.message());
        Aviso(app, TextoError(e));
    } catch (const ErrorPrograma &e) {
        Aviso(app, e.descripcion());
    }
}

} // namespace tpv
