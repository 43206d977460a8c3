/*
 * Edits the dishes of a set menu with the grid itself as the working copy. Choosing a row in the
 * menu list sets CodigoMenuActual and fills the grid, whose hidden columns carry the codes that a
 * save needs. NuevaLinea or ModificaLinea open the line editor and fix FilaEdicion; GrabaLinea
 * writes that row, platosRejilla reads the grid back, grabaMenu stores it and CargaComponentesMenu
 * loads it afresh. The last grid row is kept blank as the place for a new line, so the row checks
 * and the read-back stop at rowCount() - 1. Failed loads and saves are logged and shown, and the
 * dialog stays open.
 */
#include "catalogue/frm_configura_menu.h"

#include "ui/mensajes_pantalla.h"
#include "core/ajustes_maquina.h"
#include "catalogue/acciones_menus.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "core/servicios.h"
#include "platform/db_error.h"
#include "platform/vb_format.h"
#include "ui/pulsaciones.h"
#include "ui/rejilla.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QMessageBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tpv {

namespace {

// CargaImpresorasMenu reads this setting and the handler of Cmbimpresoras writes it, so both must
// go through the same key.
const Ajuste<QString> kAjusteImpresoraMenu{kSeccionValoresDefecto, "IMPRESORA_MENU"};

// The order is shared with the column titles given to CreaRejilla and the texts array in ponFila;
// a new column has to be added in all three. The last name is not a column but their number, 6,
// which sizes that array and ends the column loops.
enum ColumnaComposicion { CcCurso, CcDescripcion, CcFamilia, CcCodigo, CcCodigoCurso, CcColor, NumeroColumnasComposicion };

// The colour is one number with red in the low byte, green in the next and blue in the third: 255
// gives pure red, 65280 pure green, 16711680 pure blue. A text that yields no number falls back to
// 16777215, which is white.
QColor colorCursoComposicion(const QString &numero)
{
    const qint64 n = qint64(fmt::parseNumber(numero).value_or(16777215));
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

// The blank last row has no items until ponFila sets them, so item() can return null there; that
// reads as an empty text.
QString textoCelda(const QTableWidget *t, int fila, int col)
{
    const QTableWidgetItem *i = t->item(fila, col);
    return i ? i->text() : QString();
}

} // namespace

FrmConfiguraMenu::FrmConfiguraMenu(App &app, QWidget *parent)
    : QDialog(parent)
    , Label4(new QLabel(QStringLiteral("Seleccione un menú a configurar"), this))
    , LslMenus(new QListWidget(this))
    , MSHComponentes(ui::CreaRejilla(this, QStringLiteral("MSHComponentes"),
                                     {QStringLiteral("Nº de Orden"), QStringLiteral("Descripción"), QStringLiteral("Familia"),
                                      QStringLiteral("Codigo"), QStringLiteral("CodigoPlato"), QString()}))
    , FrameLinea(new QFrame(this))
    , Text1(new QLineEdit(FrameLinea))
    , Combo1(new QComboBox(FrameLinea))
    , Command3(new ui::TouchButton(QStringLiteral("Artículos"), FrameLinea))
    , Command1(new ui::TouchButton(QStringLiteral("Grabar"), FrameLinea))
    , Command5(new ui::TouchButton(QStringLiteral("Salir"), FrameLinea))
    , SonicClickUltra1(new ui::TouchButton(QStringLiteral("Ocultar"), FrameLinea))
    , Command7(new ui::TouchButton(QStringLiteral("Nueva línea"), this))
    , command4(new ui::TouchButton(QStringLiteral("Modifica"), this))
    , Command2(new ui::TouchButton(QStringLiteral("Borra Línea"), this))
    , Command9(new ui::TouchButton(QStringLiteral("Imprimir"), this))
    , Command6(new ui::TouchButton(QStringLiteral("Salir"), this))
    , Cmbimpresoras(new QComboBox(this))
    , m_app(app)
{
    setObjectName(QStringLiteral("FrmConfiguraMenu"));
    setWindowTitle(QStringLiteral("Configura Menús"));
    LslMenus->setObjectName(QStringLiteral("LslMenus"));
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Cmbimpresoras->setObjectName(QStringLiteral("Cmbimpresoras"));
    Cmbimpresoras->setPlaceholderText(QStringLiteral("Seleccione una Impresora"));
    ui::NombraObjetos({{Command3, "Command3"}, {Command1, "Command1"}, {Command5, "Command5"},
                       {SonicClickUltra1, "SonicClickUltra1"}, {Command7, "Command7"}, {command4, "command4"},
                       {Command2, "Command2"}, {Command9, "Command9"}, {Command6, "Command6"}});
    // The tag says what the next press does: "1" hides the article, "0" shows it again.
    // CambiaVisibilidadLinea decides by it and ModificaLinea sets it from the article's state.
    SonicClickUltra1->setProperty("tag", QStringLiteral("1"));
    Command1->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(6));
    Command2->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(10));
    command4->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(3));
    Command5->setPicture(ui::FrmDibujosMesas::ImageList128(1));
    Command6->setPicture(ui::FrmDibujosMesas::ImageList128(1));
    Command3->setPicture(ui::FrmDibujosMesas::ImageList128(6));
    Command7->setPicture(ui::FrmDibujosMesas::ImageList128(33));
    Command9->setPicture(ui::FrmDibujosMesas::ImageList128(10));
    SonicClickUltra1->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(2));

    // Integer division: the two visible columns get 193 and 333 pixels.
    MSHComponentes->setColumnWidth(CcCurso, 2900 / 15);
    MSHComponentes->setColumnWidth(CcDescripcion, 5000 / 15);
    // Hidden, yet filled: platosRejilla takes the family, the article code, the course code and
    // the colour from these cells when the menu is saved.
    for (int c = CcFamilia; c < NumeroColumnasComposicion; ++c)
        MSHComponentes->setColumnHidden(c, true);

    auto *editor = new QHBoxLayout(FrameLinea);
    editor->addWidget(Combo1);
    editor->addWidget(Text1, 1);
    for (ui::TouchButton *b : {Command3, SonicClickUltra1, Command1, Command5})
        editor->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label4);
    auto *centro = new QHBoxLayout;
    centro->addWidget(LslMenus, 1);
    centro->addWidget(MSHComponentes, 3);
    layout->addLayout(centro, 1);
    layout->addWidget(FrameLinea);
    auto *botones = new QHBoxLayout;
    for (ui::TouchButton *b : {Command7, command4, Command2, Command9})
        botones->addWidget(b);
    botones->addWidget(Cmbimpresoras);
    botones->addStretch();
    botones->addWidget(Command6);
    layout->addLayout(botones);

    LslMenus->installEventFilter(this);
    // Connected before the first load, which relies on it to fill the grid. Clearing the list
    // reports row -1; the check drops it and CodigoMenuActual keeps its value. The row is also the
    // index into List1, so both must be filled in the same order.
    connect(LslMenus, &QListWidget::currentRowChanged, this, [this](int fila) {
        if (fila < 0 || fila >= List1.size())
            return;
        CodigoMenuActual = List1.at(fila);
        CargaComponentesMenu();
    });
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0 && i < List2.size())
            CursoElegido = List2.at(i);
    });
    // The dialog's own "Salir" accepts without a question, since added, changed and deleted lines
    // are stored as they are made.
    ui::ConectaPulsaciones(this, {{Command7, &FrmConfiguraMenu::NuevaLinea},
                                  {command4, &FrmConfiguraMenu::ModificaLinea},
                                  {Command3, &FrmConfiguraMenu::EligeArticulo},
                                  {Command1, &FrmConfiguraMenu::GrabaLinea},
                                  {Command5, &FrmConfiguraMenu::SalirLinea},
                                  {Command2, &FrmConfiguraMenu::BorraLinea},
                                  {SonicClickUltra1, &FrmConfiguraMenu::CambiaVisibilidadLinea},
                                  {Command6, &QDialog::accept}});
    // What is printed is the grid as it stands, not a new read of the menu, so it needs a current
    // menu as well as a printer.
    connect(Command9, &QAbstractButton::clicked, this, [this] {
        if (CodigoMenuActual.isEmpty()) {
            Aviso(m_app, QStringLiteral("Seleccione un menú a configurar"));
            return;
        }
        if (Cmbimpresoras->currentIndex() < 0) {
            Aviso(m_app, QStringLiteral("Seleccione una Impresora"));
            return;
        }
        Servicio<AccionesMenus>(m_app).ImprimeMenu(m_app, CodigoMenuActual, platosRejilla(), Cmbimpresoras->currentText());
    });
    // The index goes to -1 when nothing is selected, and that is not stored. A setting that can't
    // be written is only logged: the choice still serves for printing from this dialog.
    connect(Cmbimpresoras, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0 && !kAjusteImpresoraMenu.guarda(m_app, Cmbimpresoras->currentText()))
            EscribeLog(m_app, QStringLiteral("FrmConfiguraMenu: no se guarda IMPRESORA_MENU"));
    });

    try {
        for (const TipoPlato &t : CargaTiposPlatos(m_app)) {
            // The code goes in before its item: the first item added to an empty combo box becomes
            // current and fires the handler above, which then already finds List2.at(0).
            List2 << t.Codigo;
            Combo1->addItem(t.Descripcion);
        }
    } catch (const db::DbError &e) {
        EscribeLog(m_app, QStringLiteral("FrmConfiguraMenu ") + e.message());
        Aviso(m_app, QStringLiteral("No se pueden leer los tipos de platos: ") + TextoError(e));
    }
    ModoEdicionLinea(false);
    // Last, because it selects the first menu and so runs the handler that fills the grid; the
    // connections and the course list have to be in place by then.
    CargaMenus();
}

void FrmConfiguraMenu::CargaImpresorasMenu()
{
    const QString guardada = kAjusteImpresoraMenu.lee(m_app);
    const QStringList impresoras = Servicio<AccionesMenus>(m_app).ImpresorasInstaladas(m_app);
    // Stays at 0, the first printer, when the stored name matches none. With "Barra" and "Cocina"
    // installed and "COCINA" stored, the loop sets it to 1.
    int elegida = 0;
    for (int i = 0; i < impresoras.size(); ++i)
        if (impresoras.at(i).compare(guardada, Qt::CaseInsensitive) == 0)
            elegida = i;
    {
        // Refilling the combo box must not reach the handler that stores the selection, or the
        // remembered printer could be overwritten halfway. The blocker ends with this block.
        const QSignalBlocker quieto(Cmbimpresoras);
        Cmbimpresoras->clear();
        Cmbimpresoras->addItems(impresoras);
        // Leaves nothing selected, so that the selection made after the block is a real change and
        // fires the handler, even for index 0.
        Cmbimpresoras->setCurrentIndex(-1);
    }
    // This selection is remembered too, as every one is.
    if (!impresoras.isEmpty())
        Cmbimpresoras->setCurrentIndex(elegida);
}

// Sees the keys of the menu list before the list does. Both the main Enter key and the one of the
// keypad count; returning true ends the key here, so neither the list nor the dialog acts on it as
// well.
bool FrmConfiguraMenu::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == LslMenus && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            MSHComponentes->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(obj, e);
}

void FrmConfiguraMenu::CargaMenus()
{
    QList<MenuComponible> menus;
    try {
        // The namespace is needed: inside the class the plain name finds the member CargaMenus,
        // which hides the free function that reads the menus.
        menus = tpv::CargaMenus(m_app);
    } catch (const db::DbError &e) {
        EscribeLog(m_app, QStringLiteral("FrmConfiguraMenu ") + e.message());
        Aviso(m_app, QStringLiteral("No se pueden leer los menús: ") + TextoError(e));
    }
    // The widget is emptied before List1. The row change this may cause carries -1, which the
    // handler ignores.
    LslMenus->clear();
    List1.clear();
    for (const MenuComponible &m : menus) {
        List1 << m.Codigo;
        LslMenus->addItem(m.Texto);
    }
    if (menus.isEmpty()) {
        // Keeps the one blank row that the rest of the class counts on; platosRejilla then returns
        // an empty list.
        MSHComponentes->setRowCount(1);
        CajaSistema(m_app, QMessageBox::Warning, QStringLiteral("No hay menus definidos"),
                    QStringLiteral("No hay menus para definirlos.\rPrimero genere un nuevo articulo del tipo MENU"), this);
        return;
    }
    // Selecting the row fires currentRowChanged, which sets CodigoMenuActual and loads the dishes;
    // there is no direct call for it here.
    LslMenus->setCurrentRow(0);
}

// Writes one dish over a whole row. setItem hands the new item to the table, which deletes the one
// it replaces, so a row can be filled again without cleaning it first.
void FrmConfiguraMenu::ponFila(int fila, const PlatoComposicion &p)
{
    // In the order of ColumnaComposicion, since the index is used as the column number below.
    const QString textos[NumeroColumnasComposicion] = {p.DescripcionCurso, p.Descripcion, p.CodigoFamilia,
                                            p.CodigoArticulo,   p.Curso,       p.ColorCurso};
    for (int c = 0; c < NumeroColumnasComposicion; ++c) {
        auto *item = new QTableWidgetItem(textos[c]);
        if (c < CcColor)
            item->setBackground(colorCursoComposicion(p.ColorCurso));
        // Only the strike-through shows that a dish is hidden. No cell keeps the mark, so
        // platosRejilla does not bring it back; it comes anew with each load.
        if (c == CcDescripcion && p.Oculto) {
            QFont f = item->font();
            f.setStrikeOut(true);
            item->setFont(f);
        }
        MSHComponentes->setItem(fila, c, item);
    }
}

void FrmConfiguraMenu::CargaComponentesMenu()
{
    QList<PlatoComposicion> platos;
    try {
        // Qualified because the member of the same name hides the free function. If it throws, the
        // list stays empty and the grid is left with just its blank row.
        platos = tpv::CargaComponentesMenu(m_app, CodigoMenuActual);
    } catch (const db::DbError &e) {
        EscribeLog(m_app, QStringLiteral("FrmConfiguraMenu ") + e.message());
        Aviso(m_app, QStringLiteral("No se pueden leer los platos del menú: ") + TextoError(e));
    }
    ponRejilla(platos);
}

void FrmConfiguraMenu::CargaComponentesMenuPorCurso()
{
    QList<PlatoComposicion> platos;
    try {
        platos = tpv::CargaComponentesMenu(m_app, CodigoMenuActual, true);
    } catch (const db::DbError &e) {
        EscribeLog(m_app, QStringLiteral("FrmConfiguraMenu ") + e.message());
        Aviso(m_app, QStringLiteral("No se pueden leer los platos del menú: ") + TextoError(e));
    }
    ponRejilla(platos);
    // Runs over the dishes alone: the blank row after them has no items to align. ponRejilla has
    // created the items anew, so the alignment has to follow it.
    for (int f = 0; f < platos.size(); ++f)
        for (int c = 0; c < NumeroColumnasComposicion; ++c)
            if (QTableWidgetItem *i = MSHComponentes->item(f, c))
                i->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// The flag is tested first, so without changes no question appears. A save that fails leaves
// CambiosRealizados set, and the next attempt to leave asks again.
void FrmConfiguraMenu::ConfirmaGrabarCambios()
{
    if (CambiosRealizados
        && PreguntaSistema(m_app, QStringLiteral("Confirma grabar cambios"),
                           QStringLiteral("Se han realizado cambios en el menu seleccionado\r¿Desea guardar los cambios?"),
                           this, QMessageBox::No)) {
        if (grabaMenu(platosRejilla()))
            CambiosRealizados = false;
        return;
    }
    accept();
}

void FrmConfiguraMenu::DuplicarMenus()
{
    const QString elegido = LslMenus->currentItem() ? LslMenus->currentItem()->text() : QString();
    if (!PreguntaSistema(m_app, QStringLiteral("Duplicar Menus"),
                         QStringLiteral("¿Desea copiar en ") + elegido + QStringLiteral(" la configuraciòn de otro menu?"),
                         this)) {
        CopiaMenus = false;
        return;
    }
    // The target is noted before the user goes on to pick the source menu, because that choice
    // changes CodigoMenuActual. CopiaMenus is raised once the message has been shown.
    CodigoMenuCopia = CodigoMenuActual;
    CajaSistema(m_app, QMessageBox::Information, QStringLiteral("Copia de menus"),
                QStringLiteral("Seleccione el codigo del menu a copiar"), this);
    CopiaMenus = true;
}

// Replaces the contents of the grid and adds the blank row: three dishes give four rows, numbered
// 0 to 3, with row 3 blank. The current cell goes to that row, so "Modifica" and "Borra Línea" do
// nothing until a dish is picked.
void FrmConfiguraMenu::ponRejilla(const QList<PlatoComposicion> &platos)
{
    MSHComponentes->clearContents();
    MSHComponentes->setRowCount(int(platos.size()) + 1);
    for (int i = 0; i < platos.size(); ++i)
        ponFila(i, platos.at(i));
    MSHComponentes->setCurrentCell(int(platos.size()), CcCurso);
    MSHComponentes->scrollToItem(MSHComponentes->item(int(platos.size()), CcCurso));
}

// The reverse of ponFila, from the cells to the list that is saved or printed. The blank last row
// is left out, and a row without an article code is skipped, so it vanishes from the menu at the
// next save.
QList<PlatoComposicion> FrmConfiguraMenu::platosRejilla() const
{
    QList<PlatoComposicion> out;
    for (int f = 0; f < MSHComponentes->rowCount() - 1; ++f) {
        PlatoComposicion p;
        p.DescripcionCurso = textoCelda(MSHComponentes, f, CcCurso);
        p.Descripcion = textoCelda(MSHComponentes, f, CcDescripcion);
        p.CodigoFamilia = textoCelda(MSHComponentes, f, CcFamilia);
        p.CodigoArticulo = textoCelda(MSHComponentes, f, CcCodigo);
        p.Curso = textoCelda(MSHComponentes, f, CcCodigoCurso);
        p.ColorCurso = textoCelda(MSHComponentes, f, CcColor);
        if (!p.CodigoArticulo.isEmpty())
            out << p;
    }
    return out;
}

// Switches between the grid and the line editor. While the editor is open the grid and the menu
// list are disabled, so neither FilaEdicion nor CodigoMenuActual can change under the line being
// edited through them.
void FrmConfiguraMenu::ModoEdicionLinea(bool on)
{
    FrameLinea->setVisible(on);
    Text1->setEnabled(on);
    for (ui::TouchButton *b : {Command6, Command9, Command2, command4, Command7})
        b->setVisible(!on);
    MSHComponentes->setEnabled(!on);
    LslMenus->setEnabled(!on);
}

void FrmConfiguraMenu::NuevaLinea()
{
    if (CodigoMenuActual.isEmpty())
        return;
    if (List2.isEmpty()) {
        Aviso(m_app, QStringLiteral("No hay tipos de platos definidos"));
        return;
    }
    ModoEdicionLinea(true);
    Text1->clear();
    // With no article yet, GrabaLinea refuses to save until EligeArticulo has supplied one.
    CodigoArticuloLinea.clear();
    Combo1->setCurrentIndex(0);
    // Set by hand as well, because setCurrentIndex sends no signal when the combo box already
    // stands at 0, and the course of the previous line would remain.
    CursoElegido = List2.first();
    // The blank row becomes the row of the new line and another blank one goes below it. With
    // three dishes there are four rows: FilaEdicion is 3 and the grid grows to five, so
    // platosRejilla reads rows 0 to 3.
    FilaEdicion = MSHComponentes->rowCount() - 1;
    MSHComponentes->setRowCount(MSHComponentes->rowCount() + 1);
    LineaNueva = true;
}

void FrmConfiguraMenu::ModificaLinea()
{
    const int fila = MSHComponentes->currentRow();
    // Refuses when no cell is current, on the blank last row and on a row without a description.
    if (fila < 0 || fila >= MSHComponentes->rowCount() - 1 || textoCelda(MSHComponentes, fila, CcDescripcion).isEmpty())
        return;
    ModoEdicionLinea(true);
    FilaEdicion = fila;
    LineaNueva = false;
    // The hidden course code is looked up in List2, whose index is that of the combo box.
    // CursoElegido is assigned directly because an unchanged index sends no signal.
    const qsizetype i = List2.indexOf(textoCelda(MSHComponentes, fila, CcCodigoCurso));
    if (i >= 0) {
        Combo1->setCurrentIndex(int(i));
        CursoElegido = List2.at(i);
    }
    Text1->setText(textoCelda(MSHComponentes, fila, CcDescripcion));
    CodigoArticuloLinea = textoCelda(MSHComponentes, fila, CcCodigo);
    const bool oculto = EstaOculto(m_app, CodigoArticuloLinea);
    // For a hidden article the tag is "0", so the next press asks for it to be shown.
    SonicClickUltra1->setProperty("tag", oculto ? QStringLiteral("0") : QStringLiteral("1"));
    SonicClickUltra1->setCaption(oculto ? QStringLiteral("Pulsar para Mostrar") : QStringLiteral("Pulsar para ocultar"));
}

// Text and code change together and only after a successful search; on a cancelled or failed one
// the editor keeps the article it had.
void FrmConfiguraMenu::EligeArticulo()
{
    QString codigo, descripcion;
    try {
        if (!Servicio<AccionesMenus>(m_app).BuscaArticulo(m_app, this, codigo, descripcion))
            return;
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("FrmConfiguraMenu Artículos ") + TextoErrorRegistro(e));
        Aviso(m_app, TextoError(e));
        return;
    }
    Text1->setText(descripcion);
    CodigoArticuloLinea = codigo;
}

bool FrmConfiguraMenu::grabaMenu(const QList<PlatoComposicion> &platos)
{
    try {
        // The free function GrabaMenu, which differs from this method in the first letter's case
        // alone. It gets the complete list of dishes, so a dish left out of it is dropped from the
        // menu.
        GrabaMenu(m_app, CodigoMenuActual, platos);
    } catch (const db::DbError &e) {
        EscribeLog(m_app, QStringLiteral("FrmConfiguraMenu GrabaMenu ") + e.message());
        Aviso(m_app, QStringLiteral("Error al grabar el menu. ") + TextoError(e));
        return false;
    }
    AvisoTemporal(m_app, QStringLiteral("Operación correcta"));
    return true;
}

// Without an article it returns with the editor still open. Otherwise the line goes into the grid
// first, because the save takes its dishes from there.
void FrmConfiguraMenu::GrabaLinea()
{
    if (CodigoArticuloLinea.isEmpty())
        return;
    ModoEdicionLinea(false);
    // Family and colour stay empty in this record; the load at the end fills their cells from the
    // stored data.
    PlatoComposicion p;
    p.Descripcion = Text1->text();
    p.CodigoArticulo = CodigoArticuloLinea;
    p.DescripcionCurso = Combo1->currentText();
    p.Curso = CursoElegido;
    ponFila(FilaEdicion, p);
    grabaMenu(platosRejilla());
    // Done whether or not the save succeeded: after a failure the grid goes back to the stored
    // dishes instead of showing a line that was not kept.
    CargaComponentesMenu();
}

void FrmConfiguraMenu::SalirLinea()
{
    ModoEdicionLinea(false);
    // Takes back the row that NuevaLinea added, so one blank row remains: five rows become four
    // again. For a changed line the grid was not touched and keeps its size.
    if (LineaNueva)
        MSHComponentes->setRowCount(MSHComponentes->rowCount() - 1);
    LineaNueva = false;
}

void FrmConfiguraMenu::BorraLinea()
{
    const int fila = MSHComponentes->currentRow();
    if (fila < 0 || fila >= MSHComponentes->rowCount() - 1)
        return;
    if (!Pregunta(m_app, QStringLiteral("¿Desea borrar la linea señalada del menu?")))
        return;
    CodigoArticuloLinea.clear();
    // The row has to leave the grid before the save, which stores what the grid holds. The load
    // after it brings the dish back if the save failed.
    MSHComponentes->removeRow(fila);
    grabaMenu(platosRejilla());
    CargaComponentesMenu();
}

// Acts on the article at once, apart from "Grabar": leaving the editor with "Salir" does not undo
// it.
void FrmConfiguraMenu::CambiaVisibilidadLinea()
{
    if (CodigoArticuloLinea.isEmpty())
        return;
    const bool ocultar = SonicClickUltra1->property("tag").toString() == u"1";
    try {
        CambiaVisibilidad(m_app, CodigoArticuloLinea, ocultar);
    } catch (const db::DbError &e) {
        EscribeLog(m_app, QStringLiteral("FrmConfiguraMenu CambiaVisibilidad ") + e.message());
        Aviso(m_app, TextoError(e));
        return;
    }
    // The tag turns over only after the change was stored, so on an error the key still offers the
    // same action. From "1" the article is hidden and the tag becomes "0".
    SonicClickUltra1->setProperty("tag", ocultar ? QStringLiteral("0") : QStringLiteral("1"));
    SonicClickUltra1->setCaption(ocultar ? QStringLiteral("OCULTO") : QStringLiteral("VISIBLE"));
    // Red while the dish is hidden, dark grey while it is on sale.
    SonicClickUltra1->setForeColor(ocultar ? QColor(255, 0, 0) : QColor(0x1C, 0x1C, 0x1C));
}

} // namespace tpv
