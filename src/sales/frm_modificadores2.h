#pragma once

#include "catalogue/grupos_modificadores.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace tpv {

// What the qualifiers picker leaves when it closes.
struct ResultadoModificadores2 {
    bool Aceptado = false;     // closed by accepting (or by the mandatory group's touch)
    bool HayEleccion = false;  // the grid was touched: Calificadores holds the new choice
    std::array<short, 5> Calificadores{};
};

// The line qualifiers picker: up to five qualifiers for one order line,
// chosen from the groups of qualifiers (a button each across the top) on a
// grid of seven cells a row. An article added from the sales screen whose
// mandatory group is on screen opens on that group alone, and the first
// touch on its grid accepts (or, with a default group, brings the other
// controls back on that group). Qualifiers are created in the group in
// view ("Calificador") and retired ("Borrar", then a touch). The screen
// holds no data access: its opener gives the groups and the services.
class FRmModificadores2 : public QDialog
{
    Q_OBJECT

public:
    static constexpr int MaximoCalificadores = 5;
    static constexpr int kColumnas = 7;

    explicit FRmModificadores2(App &app, QWidget *parent = nullptr);

    // Set before Inicia(): the line's qualifiers (0 an empty slot), the
    // line editor's article (empty when the sales screen adds the line),
    // the article whose line is qualified and what it names, the groups.
    std::array<short, MaximoCalificadores> CalificadoresLinea{};
    QString CodigoLinea;
    QString ArticuloActual;
    std::optional<CalificadoresDeArticulo> Articulo;
    QList<GrupoModificadores> ListaGruposModificadores;
    // Services: reload the groups; delete a qualifier by code; prompt for
    // and create a qualifier in a group (id, button caption).
    std::function<QList<GrupoModificadores>()> CargaCalificadores;
    std::function<void(const QString &)> BorraCalificador;
    std::function<void(const QString &, const QString &)> NuevoCalificador;

    // Loads the selection and the article, lays the screen out and presses
    // the start group.
    void Inicia();

    QList<ui::TouchButton *> CmdCalifica1;
    QTableWidget *Modificadores;
    QFrame *PanelLateral;
    QFrame *PanelInferior;
    ui::TouchButton *cmdArriba;
    ui::TouchButton *cmdabajo;
    ui::TouchButton *Command2;          // "Calificador"
    ui::TouchButton *Command3;          // "Borrar"
    ui::TouchButton *Command1;          // "Aceptar"
    ui::TouchButton *SonicClickUltra1;  // "Cancelar"
    QLabel *Label22;
    QLabel *Label1;

    QString NombreArticulo;
    QString GrupoObligatorio = QStringLiteral("0");
    QString GrupoDefecto = QStringLiteral("0");
    bool ObligadoPendiente = false;
    bool ObligadoActivo = false;
    QString GrupoActual = QStringLiteral("0");
    QStringList Seleccion;
    QList<QStringList> CeldasCalificador;
    int UltimaFilaTocada = 0;
    int UltimaColumnaTocada = 0;
    bool HayEleccion = false;
    bool ModoBaja = false;

    ResultadoModificadores2 Resultado;

    void CmdCalifica1_Click(int k);
    void RellenaGrupoCalificadores(int grupo);
    void Modificadores_Click(int fila, int columna);
    bool EstaCalificadorMarcado(const QString &codigo) const;
    void PulsaGrupoCalificadores(const QString &id);
    void MuestraControlesCalificadores(bool ver);
    int CuentaSeleccion() const;
    void Acepta();
    void Cancela();
    void CreaCalificador();
    void ArmaBaja();

private:
    void muestraCuenta();
    void marca(int fila, int columna, bool marcada);

    App &m_app;
};

// Shows the picker for one line: `calificadores` in, the editor's article
// (or the sales screen's code box when empty) names the article. The
// groups are read afresh, and again around a creation or a retirement.
ResultadoModificadores2 MuestraModificadores2(App &app, const std::array<short, 5> &calificadores,
                                              const QString &codigoLinea);

} // namespace tpv
