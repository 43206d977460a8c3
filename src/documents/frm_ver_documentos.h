#pragma once

#include "documents/documentos_sin_cierre.h"
#include "ui/declaraciones_pantalla.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QList>
#include <QStringList>
#include <QTableView>

#include <vector>

namespace tpv {

// The rows of the documents browser over the lines read: row 0 holds the
// column titles (the grid hides it), then each document's lines followed by
// its total row. Cells are formatted when they are shown; only the marks
// change after a load.
class ModeloVerDocumentos : public QAbstractTableModel
{
public:
    ModeloVerDocumentos(App &app, QObject *parent);

    // Replaces every row with those of `lineas` (in the order read).
    void carga(QList<FilaDocumentoSinCierre> lineas);
    // Only the title row.
    void vacia();

    QString texto(int fila, int columna) const;
    // A run of `filas` cells one under another from (fila, columna) that
    // show one text.
    struct CeldasUnidas {
        int fila;
        int columna;
        int filas;
    };
    // The runs of equal, non-empty texts in the columns of a document's
    // code, date, time, operator and table, never across two documents.
    // Equal stored values show equal texts, so only where they differ are
    // the texts formatted; each name is looked up once per code (a month's
    // grid has hundreds of thousands of rows and a handful of names).
    std::vector<CeldasUnidas> celdasIguales() const;
    // The mark of a line row and whether it was changed here.
    void ponMarca(int fila, const QString &marca, bool cambiada);

    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &indice, int rol) const override;

private:
    struct Fila {
        int linea;       // into m_lineas; -1 on the title row
        bool total;      // the total row of m_lineas[linea]'s document
        char cambiada;   // ColMarcaCambiada: '0', '1', or 0 on a total row
        QString marca;   // ColMarca
    };
    App &m_app;
    QList<FilaDocumentoSinCierre> m_lineas;
    std::vector<Fila> m_filas;
};

// The browser's grid: a view over ModeloVerDocumentos with the cell calls
// the browser and its tests use.
class RejillaVerDocumentos : public QTableView
{
    Q_OBJECT

public:
    RejillaVerDocumentos(App &app, QWidget *parent);

    ModeloVerDocumentos &modelo() { return *m_modelo; }
    int rowCount() const;
    QString texto(int fila, int columna) const;
    int currentRow() const;
    int currentColumn() const;
    void setCurrentCell(int fila, int columna);
    QRect visualCellRect(int fila, int columna) const;
    void scrollToCell(int fila, int columna);
    // A document's code, date, time, operator and table stand once beside
    // its lines: equal cells one under another in those columns are joined,
    // never across two documents.
    void uneCeldasIguales();

signals:
    void cellClicked(int fila, int columna);
    void currentCellChanged();

private:
    ModeloVerDocumentos *m_modelo;
};

// What the documents browser was closed for; the options menu acts on it
// once the browser is gone.
enum class SalidaVerDocumentos {
    Salir,
    Anulacion,   // the document handed back by its short code
    Repeticion,  // by its document code
    TraerDatos,  // by its document code
};

// The browser's answer: Salir, with no document, unless a document was
// handed back.
struct ResultadoVerDocumentos {
    SalidaVerDocumentos Salida = SalidaVerDocumentos::Salir;
    QString Documento;
};

// The documents browser: the open-period documents of one till (or of all)
// with their lines, one row per line and a total row per document; it shows
// one document, corrects its payment method, print modifier, operator,
// customer and opening time, toggles the marks of cash documents, and hands
// a document back to annul, repeat or bring back.
class FrmVerDocumentos : public QDialog
{
    Q_OBJECT

public:
    explicit FrmVerDocumentos(App &app, QWidget *parent = nullptr);

    // Columns of the list grid.
    enum Columna {
        ColDocumento = 0, ColUnidades, ColDescripcion, ColPvp, ColFecha, ColHora, ColOperador, ColMesa,
        ColImporte, ColMarca, ColMarcaCambiada, ColFormaPago, ColOperadorDocumento, NumColumnas
    };

    const ResultadoVerDocumentos &Resultado() const { return m_resultado; }

    QString CajaElegida;
    QString FormaPagoElegida;
    QString ModificadorElegido;
    QString CantidadModificador;
    QString OperadorElegido;
    QString NombreOperadorElegido;
    bool MarcasCambiadas = false;
    bool EligeReparto = false;  // the last pick was of a delivery operator

    QFrame *FrameCentrado;
    QComboBox *Cajas;
    QStringList List2;  // till numbers, parallel to Cajas
    QFrame *Frame1;
    ui::TouchButton *CmdOperador, *FpPedidos;
    QLabel *Label4, *Label3;
    QFrame *Frame2;
    QComboBox *CmdFCobro;
    QStringList List1;  // payment method codes, parallel to CmdFCobro
    QComboBox *Combo1;
    ui::TouchButton *Text1;
    QLabel *Label1, *Label2;
    ui::TouchButton *Command1, *Command3;
    QTableWidget *MSHFlexGrid1;
    RejillaVerDocumentos *MshVerDatos;
    QLabel *Label6;
    ui::TouchButton *fpBtn1, *fpBtn2, *fpBtn3, *Command2, *fpRepite, *fpBtn4, *SonicClickUltra2, *Command4,
        *SonicClickUltra1;

    void CargaDocumentos();
    void PreparaRejillas();
    void CargaFormasPago();
    void CargaListaModificadores();

    // The handlers, public so that a test drives them as a touch does.
    void EligeCaja(int indice);
    void CambiaFiltroTipo();
    void ClickRejilla(int fila, int columna);
    void CambiaCeldaActual();
    void EligeFormaPago(int indice);
    void PideCantidadModificador();
    void EligeOperador(bool reparto);
    // Corrections of an issued document need their own right.
    bool PermisoCorreccion();
    void Grabar();
    void CambiaCliente();
    void CambiaFechaHora();
    void CambiaMarca();
    void Anula();
    void Repite();
    void TraeDatos();
    void Salir();

    // The document code of the current row ("" on a total row).
    QString DocumentoActual() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void cierra(SalidaVerDocumentos salida, const QString &documento);
    QString celda(int fila, int columna) const;
    void conecta();
    void ponColumnas();
    App &m_app;
    ResultadoVerDocumentos m_resultado;
};

} // namespace tpv
