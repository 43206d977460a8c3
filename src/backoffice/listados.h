#pragma once

#include <QDialog>
#include <QFont>
#include <QPointF>
#include <QWidget>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "core/celda_columna.h"
#include "state/listado_visor.h"
#include "ui/declaraciones_pantalla.h"

namespace tpv {

// One fixed-width report line from three lists with "#" between the entries:
// the cell texts, their alignments (0 left, 1 centred, 2 right; empty counts
// as 1) and their size codes ("1", "2", "3" as FormateaColumna gives them).
// The line starts with `margen` blanks; the width is split into one column
// per cell (rounded half to even); an empty cell adds nothing and widens the
// cell before it by one column; the last cell takes what is left.
// The line is the texts of CeldasLineaColumnas in a row, each cell in its
// printer text (TextoCeldaColumna).
QString ComponeLineaColumnas(const QString &textos, const QString &alineaciones, int ancho,
                             const QString &tamanos, int margen = 0);
// The same line as its cells: the margin's blanks first (no mode), then
// each cell in its own print mode.
QList<CeldaColumna> CeldasLineaColumnas(const QString &textos, const QString &alineaciones, int ancho,
                                        const QString &tamanos, int margen = 0);

// The listing viewer's page: a grey box on which one page of the listing
// is painted in Courier New 8, bold where the line is, the k-th line of the
// page 0.5 cm (283.5 twips) from the top, each column's text from the
// column's position in centimetres (567 twips each). A page is read, not
// touched: the viewer's keys turn it.
class HojaListado : public QWidget
{
public:
    // One line as the page paints it: its text, where its text starts (the
    // top left corner of its line, in pixels of the box) and its weight.
    struct Fila {
        QString texto;
        QPointF origen;
        bool negrita = false;
    };

    explicit HojaListado(QWidget *parent = nullptr);

    static constexpr double kTwipsPorCentimetro = 567;
    static constexpr double kTwipsEntreFilas = 283.5;
    static constexpr double kTwipsPorPixel = 15;

    // Shows lines `desde` to `hasta` - 1 of the listing (0-based).
    void MuestraLineas(const ListadoVisor &listado, int desde, int hasta);
    // The lines of the page shown, as they are painted.
    const QList<Fila> &Filas() const { return m_filas; }
    // The font of a line of the page.
    static QFont FuenteFila(bool negrita);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<Fila> m_filas;
};

// The listing viewer: a finished listing shown 25 lines a page in a
// fixed-pitch font, bold where the report asked for it, with page keys,
// the printer list and its print key, the e-mail key, and the CSV export of
// the listing.
class FrmVisualizarListado : public QDialog
{
    Q_OBJECT

public:
    FrmVisualizarListado(App &app, const ListadoVisor &listado, QWidget *parent = nullptr);

    static constexpr int LineasPorPagina = 25;
    const ListadoVisor &Listado() const { return m_listado; }
    // Every line of the listing as shown (all pages).
    QStringList TextosVisor() const;

    int PaginaActual = 1;
    int TotalPaginas = 1;
    int PrimeraPagina = 1;

    HojaListado *Hoja;  // the page
    ui::TouchButton *Command2, *Command1, *Command3, *command4, *Command7, *CmdExportar, *CmdExcel;
    QLabel *Label1;
    QComboBox *Cmbimpresoras;
    // "Crear CSV": hidden; ticked, it takes the print and e-mail keys away.
    QCheckBox *Check1;
    // The exports' progress: hidden until one starts.
    QProgressBar *Barra1;
    // Shows Barra1 at 1 out of `pasos` + 10; one step more; hides it.
    void IniciaBarraProgreso(int pasos);
    void AvanzaBarraProgreso();
    void OcultaBarraProgreso();

    void CargaImpresoras();
    bool ExisteImpresoraEnLista(const QString &texto) const;
    void DibujaPagina(int pagina);
    void Siguiente();
    void Anterior();
    void Imprimir();
    // The e-mail key: through what the printing layer installed.
    void Email();
    // The CSV export; the file may then go to the e-mail outbox.
    void Exportar();
    // The spreadsheet export: opened at once in the desktop's spreadsheet
    // program under the default name, or "Docs/<name>.xlsx", the name asked
    // on the keyboard prompt, "Palvo" when left empty (cancelled, nothing
    // is written), which may then go to the e-mail outbox.
    void ExportarExcel();

private:
    void etiqueta();
    // A file kept in Docs: named in a notice, its folder opened on the desktop.
    void FicheroGenerado(const QString &ruta);
    App &m_app;
    ListadoVisor m_listado;
};

// The lines of a report as the viewer holds them: bold where the line
// carried ESC ! 8 or ESC ! 20 together with ESC ! 0, and its visible text.
ListadoVisor PreparaListadoVisor(const QStringList &lineas, const QString &titulo = {});

// The text of line `i` (0-based) for text printers: with one column its
// text; with more, each column's text from its position (3 characters a
// centimetre), later columns over earlier ones, 56 characters at most.
QString ComponeLineaVisor(const ListadoVisor &listado, int i);

// One cell of a listing given as a list of rows: its text and whether it
// is bold.
struct CeldaListado {
    QString Texto;
    bool Negrita = false;
};
// One row of such a listing: its cells, first column first.
struct FilaListado {
    QList<CeldaListado> listado;
};
// The viewer's listing as rows: each line one row of one cell.
QList<FilaListado> FilasDeListado(const ListadoVisor &listado);

// One CSV row: ";" and the value of each cell; a cell that is a number is
// written plain, with the decimal separator of the numeric locale the
// environment names (the system's settings); a cell holding the separator,
// a double quote or a line break is quoted ("...", its quotes doubled), so
// that it stays one cell. Bold is not carried.
QString FilaCsv(const FilaListado &fila);
// The CSV row of a viewer's line, its one cell.
QString FilaCsvVisor(const LineaVisor &linea);

// The listing as a spreadsheet (Office Open XML, ".xlsx"), program folder
// "Docs/<nombre>.xlsx" (replaced when it exists): the title in A1, each
// line in column A from row 2, a line that is a number (blanks around it
// allowed, "12,50") as a number cell, the rest as text, in "Courier New",
// bold where the line is. `nombre` is a file name only: a folder part is
// dropped, and an empty name is "Palvo". Gives the path; empty, with the
// reason in `error`, when it could not be written. `avanza` is called once
// a line written.
QString ExportaVisorExcel(App &app, const ListadoVisor &listado, const QString &nombre, QString *error = nullptr,
                          const std::function<void()> &avanza = {});
// The same workbook in a new file of the system's temporary folder
// ("Palvo-*.xlsx"), for a listing opened in the spreadsheet program at once
// and not kept.
QString ExportaVisorExcelSinGuardar(const ListadoVisor &listado, QString *error = nullptr,
                                    const std::function<void()> &avanza = {});

// Appends the listing to the day's CSV file, program folder
// "Docs/ListadoDDMMYYYY.csv" (created with a UTF-8 mark, lines ending CR
// LF), and gives its path; empty when it could not be written. `avanza` is
// called once a line written.
QString ExportaVisorCsv(App &app, const ListadoVisor &listado, const std::function<void()> &avanza = {});

// The same two exports of a listing given as a list of rows, each of its
// cells in its own column: the workbook (the title in A1, row k of the
// list in row k + 1, cell c in column c, numbers as numbers, bold where the
// cell is) and the day's CSV file (one CSV row a row, FilaCsv).
QString ExportaFilasExcel(App &app, const QString &titulo, const QList<FilaListado> &filas, const QString &nombre,
                          QString *error = nullptr, const std::function<void()> &avanza = {});
QString ExportaFilasCsv(App &app, const QList<FilaListado> &filas, const std::function<void()> &avanza = {});

// The printable text of a report line: the printer's mode commands taken out.
QString TextoVisibleLinea(const QString &linea);

// Shows the lines in the listing viewer, modally.
void MuestraListado(App &app, const QStringList &lineas, QWidget *parent = nullptr);

} // namespace tpv
