#pragma once

#include "catalogue/dialogo_constructor.h"
#include "state/catalogo_listas.h"
#include "ui/declaraciones_pantalla.h"

#include <array>
#include <functional>

namespace tpv {

// The combination picker. Before it is shown the caller sets TipoCombinado
// (ResultadosConstructores), and here Pregunta() (the article's
// description, its code, the prefix of its combinations, and how many
// units), PrecioTarifa and ModoMultiOperador. One full article code per
// unit comes back in CodigosElegidos, entries 1 on; "Salir" closes it
// rejected with the units already chosen.
//
// By the kind letter: "Z" fixed grid buttons for the components "0020" to
// "0052" (not "0026"); "L" the combinations on the grid and the serving
// forms with the spirit itself ("X") on the option row, where choosing the
// spirit may go on to a VIP bottle's mixers; "V" and "T" every combination
// and the base article on the option row, one press ends; "A" the articles
// of type "S" on the grid and "Automatico" (the base article).
class FrmCombinado : public DialogoConstructor
{
    Q_OBJECT

public:
    explicit FrmCombinado(App &app, QWidget *parent = nullptr);

    static constexpr int kBotones = 32;
    static constexpr int kOpciones = 6;

    // The price, as a number written as text, of the ten prices under the
    // tariff in force; "0" when none is set.
    std::function<QString(const BotonCombinado &)> PrecioTarifa;
    // The multi-operator order mode: one grid press ends the choice.
    bool ModoMultiOperador = false;

    QString CodigoBase;
    int UnidadActual = 1;
    int PaginaActual = 1;
    int NumeroPaginas = 0;
    bool ModoRefrescos = false;
    int UnidadInicioRefrescos = 0;
    QList<BotonCombinado> ArticulosCombinacion;
    QList<BotonCombinado> ArticulosBotones;
    QList<BotonCombinado> ArticulosOpciones;
    QStringList CodigosOpciones;

    QLabel *Etiqueta;
    QLabel *Etiqueta2;
    QFrame *Frame1;  // the grid
    QFrame *Frame2;  // the option row
    std::array<ui::TouchButton *, kBotones> FpCombina{};
    std::array<QLabel *, kBotones> lbltexto{};
    std::array<QLabel *, kBotones> LblPrecio{};
    std::array<ui::TouchButton *, kOpciones> FpCombinaB{};
    std::array<QLabel *, kOpciones> LblPreciob{};
    ui::TouchButton *cmdArriba;
    ui::TouchButton *cmdabajo;
    ui::TouchButton *cmdSalir;

    // The article's description, its code and how many units (a number as
    // typed; anything else is one) for the next showing.
    void Pregunta(const QString &descripcion, const QString &codigo, const QString &unidades);

    // The serving form codes of the start-up list.
    bool EsCodigoCombinado(const QString &codigo) const;
    void MuestraPaginaBotones();
    void pulsaBoton(int k);
    void pulsaOpcion(int i);
    // As a press on the first option.
    void test();

    // Closing, by a choice or "Salir", leaves the default mouse pointer.
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QString m_descripcion;
    QString m_unidades;
    // What the progress line shows after the unit number: the article, or
    // the mixers' prompt once a VIP bottle's mixers are asked for.
    QString m_progreso;
    void prepara();
    QString textoPrecio(const BotonCombinado &b) const;
    void CargaBotonesFijos(const QString &prefijo);
    void CargaBotonesMezcla();
    void CargaArticulosAutomatico();
    void CargaFilaOpciones(bool centrar, bool soloFormas);
    void DisponeBotonesOpcion(int n, bool centrar);
    void AsignaBotonCombinado(const QString &codigo, int boton, const QString &parte, const QString &quitar);
    bool CompruebaBotellaVip(const QString &opcion);
    void CargaRefrescos();
    void DimensionaCodigosOpciones(int n);
    void pintaOpcion(int i, const BotonCombinado &b);
    // An option's price in the top right-hand corner of its button.
    void colocaPrecioOpcion(int i);
    // Grid button n's text label along its bottom edge, a little in from
    // both sides, and its price label in its top right corner.
    void colocaRotulosBoton(int n);
    void anotaCodigo(const QString &codigo);
    int cantidad() const;
    void siguienteUnidad();
    void pagina(int paso);

    bool m_preparado = false;
    int m_cantidad = 1;
};

} // namespace tpv
