#pragma once

#include "closing/cierre_z.h"
#include "closing/cierre_z_todas.h"
#include "printing/lineas_impresora.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tpv {

class App;
class SuperficiePagina;

// The Z report of one till in every form it is printed, drawn, queued or
// mailed in. Each form renders the figures its closing's transaction
// worked out (FigurasZeta): none reads the period again, and none makes
// closing writes of its own. The runs below close the till through the
// one closing (CierraCajaZ) and then print its figures on their route.

// One line of the report as every form lays it out: a heading, a line of
// cells (a label, then amounts or counts aligned right), a separator or an
// empty line, a wait (PausaImpresion) where the form's printer needs one, or
// the receipt port closed and opened again (what went before goes to the
// printer first).
struct LineaInformeZeta {
    // Modo: the receipt port's print mode from there on (Textos[0] its
    // number), written with no line end; the other forms print nothing.
    // Grande: the short page draws the lines under it, up to the next
    // heading, in its headings' size and not bold; the others ignore it.
    // Negrita: the short page's bold from there on, on or off as Destacada
    // says, over headings and sections alike; the others ignore it.
    enum Tipo { Titulo, Celdas, Separador, Vacia, Pausa, ReabrePuerto, Modo, Grande, Negrita };
    Tipo Clase = Celdas;
    QStringList Textos;
    bool Destacada = false;  // printed bold or in double width
    // The column printout's alignments of the cells ("1#2"), where the line
    // does not take the label on the left and the figures on the right.
    QString Alineaciones;
    // Its sizes ("1"), where the line does not print every cell in bold.
    QString Tamanos;
    // The pages' advance of the line, in centimetres, as its form's layout
    // gives it: after a heading, or the gap of a rule (which the pages do
    // not draw; negative: none); 0 where the page keeps its own.
    double Paso = 0;
    // A heading the short page prints on the line its last advance
    // reached, taking no advance of its own; the others ignore it.
    bool EnLinea = false;
};

// The forms the report takes; each has its own labels and reads its own
// section switches (Z_IMP_LUG, Z_IMP_OPER, Z_IMP_FORM, Z_IMP_CAJON,
// Z_IMP_DOCUM): the receipt port, the page printer with full or short
// labels, the "#" columns of the raw ticket printer, the OPOS print job and
// the complete report for the e-mail outbox; the listing the closing shows
// (and its viewer prints, mails and exports), and the blind closing's
// report for the outbox.
enum class RutaZeta { Puerto, Impresora, ImpresoraBreve, Columnas, Opos, Correo, Listado, Ciega };

// The report's sections in print order after its header: sales total, tax
// breakdown, sales by place, by operator and by payment method, cash
// movements, cash totals, documents by type and by payment method, covers,
// pending collections, drawer openings, cancellations and annulments,
// invitations, documents issued, tips, cash count and commissions, as the
// form `ruta` lays them out. `progreso` gets 20, 30, 40 and 50 as the
// sections pass.
QList<LineaInformeZeta> SeccionesZeta(App &app, const FigurasZeta &f, RutaZeta ruta,
                                      const std::function<void(int)> &progreso = {});

// The listing the closing shows, as Unicode text in the columns of the
// receipt's width: the issuer, the closing's number and session, every
// section as its switches ask, then the movement detail (Z_IMP_DTALL_MOV)
// and the selected families' sales (Z_IMP_VENTAS).
QStringList LineasZetaListado(App &app, const FigurasZeta &f);

// The sections of the blind closing's report for the outbox, in its plain
// 40-character layout (its heading and closing listings are its own).
QStringList LineasZetaCiega(App &app, const FigurasZeta &f, const std::function<void(int)> &progreso = {});

// The report on the receipt port: 32 characters a line, the print modes as
// ESC ! n inside the line they affect, the logo first when ImprimeLogo is
// on, LineasFinTicket empty lines at the end.
QStringList LineasZetaPuerto(App &app, const FigurasZeta &f, const std::function<void(int)> &progreso = {});

// The report drawn on the page printer in "Courier New" 8 points, headings
// in 10: full labels, or the short ones (`breve`).
void DibujaZetaPagina(App &app, SuperficiePagina &pagina, const FigurasZeta &f, bool breve,
                      const std::function<void(int)> &progreso = {});

// The report in the "#" column layout of the raw ticket printer, over the
// receipt width (AnchoTicket less MargenTicket).
QStringList LineasZetaColumnas(App &app, const FigurasZeta &f, const std::function<void(int)> &progreso = {});

// The report as print-job elements for the OPOS receipt printer, ending
// with the cut.
QList<ElementoOpos> ElementosZetaOpos(App &app, const FigurasZeta &f, const std::function<void(int)> &progreso = {});

// The complete closing report for the e-mail outbox, built from the
// closing's figures in its own plain-text layout: what the closing's listing
// holds before its report (the summary of all tills), its subject line, the
// company, title and dates, every section (places, operators and methods
// whatever the switches), then the family sales the closing read.
QString AsuntoCierreCajaCompleto(App &app);
QStringList LineasCierreCajaCompleto(App &app, const FigurasZeta &f);
// Queues the complete report in the outbox as "Cierre_Caja_Completo" when
// the outbox is in use. False when it is in use and the file could not be
// written.
bool GeneraCierreCajaCompleto(App &app, const FigurasZeta &f);
// Whether a run on the form hands its complete report to the outbox: the
// receipt port, the full page and the print job when EMAIL_Z asks for it
// (whichever outbox is in use); the short page when the outbox folder or
// the till's own mail server is in use, whatever EMAIL_Z says; the column
// printout whenever an outbox is in use.
bool CierreCompletoPorCorreo(App &app, RutaZeta ruta);

// The nine camera events of a closing on the form, each as its kind
// followed by its ten texts; EventosCamarasZeta sends them while the
// camera link is on.
QList<QStringList> TextosCamarasZeta(App &app, const FigurasZeta &f, RutaZeta ruta);
void EventosCamarasZeta(App &app, const FigurasZeta &f, RutaZeta ruta);

// How a run of the Z on one route ended: the closing (done or not, and
// why), then the printing of its report.
struct ZetaImpresa {
    CierreCajaZHecho Cierre;
    bool Impreso = false;
    QString Error;  // why the closing or the printing failed
};

// The runs: each closes the till as the closing screen does and prints the
// report of that closing on its route; a test closing prints and keeps
// nothing. The complete report goes to the outbox after the closing, a
// test closing's under its TEST banner, as CierreCompletoPorCorreo gives
// for the form. A printout or
// hand-over that fails is told in the result.
ZetaImpresa ImprimeZetaPuerto(App &app, const DatosCierreZ &datos);
ZetaImpresa ImprimeZetaImpresora(App &app, const DatosCierreZ &datos);
ZetaImpresa ImprimeZetaImpresoraBreve(App &app, const DatosCierreZ &datos);
ZetaImpresa ImprimeCierreCajaColumnas(App &app, const DatosCierreZ &datos);
ZetaImpresa ImprimeCierreCajaOpos(App &app, const DatosCierreZ &datos);

// Draws the report on the receipt printer PuertoTicket when it is an
// installed printer, else on the current one. False, with the reason, when
// the document could not be started or ended.
bool ImprimeZetaPagina(App &app, const FigurasZeta &f, bool breve, QString &error,
                       const std::function<void(int)> &progreso = {});

} // namespace tpv
