#pragma once

#include "customers/busca_bonos.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>

#include <array>
#include <optional>

namespace tpv {

// The voucher picker ("Busca Bono"): lists the live vouchers with their
// holders, sorted by name; a typed text (on its own keyboard or the
// physical one) searches every voucher by the holder's DNI, phone or name
// or by its article; the sort box sorts the list. Choosing a row answers its
// card code in Resultado(); leaving answers nothing. It writes nothing.
class FrmBuscaBono : public QDialog
{
    Q_OBJECT

public:
    explicit FrmBuscaBono(App &app, QWidget *parent = nullptr);

    QLabel *Label2 = nullptr;
    QLineEdit *Text1 = nullptr;
    QComboBox *CmbOrdenar = nullptr;
    QTableWidget *Buscar = nullptr;
    ui::TouchButton *cmdArriba = nullptr;
    ui::TouchButton *CmdAbajo = nullptr;
    ui::TouchButton *Command1 = nullptr;  // leave without choosing
    ui::TouchButton *Command3 = nullptr;  // "Enter": choose
    std::array<ui::TouchButton *, 27> FbTeclado{};
    std::array<ui::TouchButton *, 10> FpNumeros{};
    ui::TouchButton *FpEspacio = nullptr;
    ui::TouchButton *fpBtn3 = nullptr;    // "<--"

    const QList<FilaBono> &Lista() const { return m_lista; }
    const std::optional<QString> &Resultado() const { return m_resultado; }
    void Elige();
    void Mueve(int paso);
    // The next (or the previous) row below (above) the current one whose
    // description begins with the search text, any case; none found is
    // told with "No hay mas articulos con esos datos".
    void BuscaSiguienteBono();
    void BuscaAnteriorBono();
    // The name of a family by its code (command NombreFamilia); empty when
    // there is no such family.
    QString DameNombreFamilia(const QString &codigo) const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void ejecuta(bool ordena);
    void carga(const QList<FilaBono> &lista);
    void marca(int fila);
    void buscaBono(int paso);

    App &m_app;
    bool m_abierta = false;
    std::optional<QString> m_texto;  // the search in force; none: the live vouchers
    OrdenBonos m_orden = OrdenBonos::Descripcion;
    QList<FilaBono> m_lista;
    std::optional<QString> m_resultado;
};

} // namespace tpv
