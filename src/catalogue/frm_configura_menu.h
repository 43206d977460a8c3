#pragma once

#include "catalogue/composicion_menu.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>

namespace tpv {

// The back office's set-menu composition: the menu articles in a list, the
// dishes of the chosen one in a grid by course (a hidden dish struck
// through), and a line editor to add a dish ("Nueva línea") or change one
// ("Modifica") with its course and article, saved at once ("Grabar"), as
// is a deletion ("Borra Línea"). The editor's show/hide key takes the
// article out of sale or puts it back. Each save replaces the menu's
// composition in one transaction and reloads the grid. Enter in the menu
// list moves on to the grid.
class FrmConfiguraMenu : public QDialog
{
    Q_OBJECT

public:
    explicit FrmConfiguraMenu(App &app, QWidget *parent = nullptr);

    QLabel *Label4;
    QListWidget *LslMenus;
    QTableWidget *MSHComponentes;
    QFrame *FrameLinea;
    QLineEdit *Text1;
    QComboBox *Combo1;
    ui::TouchButton *Command3;          // "Artículos"
    ui::TouchButton *Command1;          // "Grabar"
    ui::TouchButton *Command5;          // "Salir" of the editor
    ui::TouchButton *SonicClickUltra1;  // show/hide
    ui::TouchButton *Command7;          // "Nueva línea"
    ui::TouchButton *command4;          // "Modifica"
    ui::TouchButton *Command2;          // "Borra Línea"
    ui::TouchButton *Command9;          // "Imprimir"
    ui::TouchButton *Command6;          // "Salir"
    QComboBox *Cmbimpresoras;           // the printer of the menu card

    QStringList List1;  // menu codes, by list index
    QStringList List2;  // course codes, by chooser index
    QString CodigoMenuActual;
    QString CodigoArticuloLinea;  // the article of the line in the editor
    int FilaEdicion = -1;
    QString CursoElegido;
    bool LineaNueva = false;

    void CargaMenus();
    void CargaComponentesMenu();
    void ModoEdicionLinea(bool on);
    void NuevaLinea();
    void ModificaLinea();
    void EligeArticulo();
    void GrabaLinea();
    void SalirLinea();
    void BorraLinea();
    void CambiaVisibilidadLinea();

    // Held by the screen though no key starts them.
    // The dish grid of the current menu by course code alone, its cells
    // aligned left and centred in height.
    void CargaComponentesMenuPorCurso();
    // Leaving with changes asks "Confirma grabar cambios": yes saves the
    // composition and stays, no closes; without changes it closes at once.
    void ConfirmaGrabarCambios();
    // "Duplicar Menus": yes keeps the chosen menu as the copy target and asks
    // for the menu to copy from; no clears the copy.
    void DuplicarMenus();
    bool CambiosRealizados = false;
    bool CopiaMenus = false;
    QString CodigoMenuCopia;
    // Fills Cmbimpresoras and selects the printer last chosen on this
    // machine (IMPRESORA_MENU, matched without regard to case), else the
    // first. Every selection is remembered there.
    void CargaImpresorasMenu();

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    QList<PlatoComposicion> platosRejilla() const;
    void ponFila(int fila, const PlatoComposicion &p);
    void ponRejilla(const QList<PlatoComposicion> &platos);
    bool grabaMenu(const QList<PlatoComposicion> &platos);

    App &m_app;
};

} // namespace tpv
