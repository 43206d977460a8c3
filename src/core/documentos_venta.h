#pragma once

#include "core/totales_documento.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariantList>

namespace tpv {

class App;

namespace db {
class Recordset;
}

// Writers of the sales document rows: headers (VentasSinZeta for the open
// period, Ventas once a Z has closed it), their lines, payments and debts
// (Cobros) and the amount in words (importetexto).
//
// Each writer runs one statement on Connection1 and takes part in whatever
// transaction the caller has open there: the caller begins it, writes the
// header, its lines and its payments, and commits, so a document is stored
// whole or not at all. A failed statement throws db::DbError to the caller
// (except GrabaImporteTexto, which traps its own failures).

// One document header, its amounts in cents. Documento is the type letter, the series and the
// number padded to 13 digits (ComponeNumeroDocumento, core/numeracion.h);
// it joins the header to its lines, its Cobros rows and importetexto.
struct CabeceraVenta {
    QString Anio;                          // year, two digits ("24"); the Año column of old databases
    Centimos Base = 0;                     // taxable base
    QString Cliente = QStringLiteral("0");  // "0": no customer
    QString Documento;
    QDate Fecha;
    QString FormaPago;                     // "CON", "TAR", ...; "XXX" for two methods
    QTime Hora;
    Centimos Importe = 0;                  // document total
    Centimos IVA = 0;                      // tax amount; 0: the prices include VAT
    QString Mesa;
    int nComensales = 0;
    QString Numero;                        // number part of Documento
    QString Operador;
    QString Serie;
    QString Tipo;                          // "T" ticket, "F" invoice, "A" delivery note, "X"
    int Z = 0;                             // 0 in the open period
    QString Caja;
    QString CodImpresion = QStringLiteral("0");    // print modifier, "0" none
    QString NumImpresion = QStringLiteral("0");    // its copies, "0" none
    double Descuento = 0;                  // sale discount, percent
    Centimos ImporteDescuento = 0;         // amount taken off before payment
    QString DocumentoAnula = QStringLiteral("0");  // the document this one annuls; "0" none
    QString Rectificacion;                 // what it does to it: "D" refund, "A" annulment, "" none
    QString FormaPago1;                    // two-method payment
    QString FormaPago2;
    Centimos Importe1 = 0;
    Centimos Importe2 = 0;
    QTime HoraInicio;                      // when the sale was begun
    QDate DiaInicio;
    Centimos Devido = 0;                   // amount left owing
    bool Marcado = false;
    bool Procesado = false;                // written to Ventas only

    // The current row of a VentasSinZeta or Ventas recordset.
    static CabeceraVenta desdeRegistro(const db::Recordset &rs);
    bool operator==(const CabeceraVenta &) const = default;
};

// One document line.
struct LineaVenta {
    double Cantidad = 0;
    QString CodigoArticulo;
    QString CodigoFamilia;
    QString Descripcion;                   // invited lines begin with "Invita."
    QString Documento;
    int Linea = 0;                         // line number within the document
    Centimos Numerico = 0;                 // line amount
    QString Operador;
    double PUnitario = 0;
    QString TipoArticulo;
    double IvaArticulo = 0;                // tax rate, percent
    QString Caja;
    double Recargo = 0;                    // surcharge rate
    Centimos RecargoImporte = 0;           // surcharge amount
    QString Observaciones;                 // at most 200 characters
    int Z = 0;                             // written to LineasVentas only

    static LineaVenta desdeRegistro(const db::Recordset &rs);
    bool operator==(const LineaVenta &) const = default;
};

// A document's rows as its store wrote them: the header and its lines.
struct FilasVenta {
    CabeceraVenta cabecera;
    QList<LineaVenta> lineas;
};

// The totals of a document's lines by the one totals calculation
// (CalculaTotales): each line's Numerico its amount without surcharge, at
// its VAT rate, and the equivalence surcharge at the lines' rates
// (Recargo) when a line has one. The lines are then made as they are
// stored: RecargoImporte each line's share of the surcharge, inside its
// Numerico when VAT is included; so they add up to the totals to the cent.
TotalesDocumento TotalesLineasVenta(QList<LineaVenta> &lineas, bool ivaIncluido);
// A stored line's amount without its surcharge share.
Centimos ImporteSinRecargo(const LineaVenta &l, bool ivaIncluido);

// One payment or debt of a document (table Cobros).
struct CobroDocumento {
    QString Anio;                          // two digits
    QString FormaCobro;
    Centimos ImporteCobrado = 0;
    Centimos ImporteDebido = 0;            // 0 for a plain payment
    QString NDocumento;
    QString Ncaja;
    QString Observaciones;
    QString Serie;
    int Z = 0;                             // 0 in the open period
    QString IdCobroPrevision;              // forecast entry settled; "0" is stored as empty
};

// One row in VentasSinZeta, Marcado included; EstoyAnulado starts at 0,
// Procesado at its default.
void GrabaCabeceraVentaSinZeta(App &app, const CabeceraVenta &c);
// One row in Ventas (the Z closing's copy), Marcado and Procesado included.
void GrabaCabeceraVentaZeta(App &app, const CabeceraVenta &c);
// One row in LineasVentasSinZeta (Z left at 0).
void GrabaLineaVentaSinZeta(App &app, const LineaVenta &l);
// The rows of one document in LineasVentasSinZeta, as GrabaLineaVentaSinZeta
// writes each, in few statements (one up to 50 lines), so a sale holds its
// series' counter for fewer round trips.
void GrabaLineasVentaSinZeta(App &app, const QList<LineaVenta> &lineas);
// Which rows of an open-period sales document a failed statement was
// writing, told by the statement's text: its header (VentasSinZeta), its
// lines (LineasVentasSinZeta) or neither.
enum class FilasVentaFallidas { Otras, Cabecera, Lineas };
FilasVentaFallidas FilasQueFallan(const QString &sql);
// One row in LineasVentas.
void GrabaLineaVentaZeta(App &app, const LineaVenta &l);
// One row in Cobros.
void GrabaCobroDocumento(App &app, const CobroDocumento &c);

// A sales document's collection, header and line rows bound to their
// statements' values before its number is known, so that a store holds
// its series' counter only for the writes: Graba fills in the code and
// number slots and writes them as GrabaCobroDocumento, GrabaCabeceraVentaSinZeta
// and GrabaLineasVentaSinZeta do, in that order. Inside a transaction on the
// server they are run ahead (db::Connection::executeAhead): they go with the
// transaction's next statement or its commit in one exchange, and their
// failure is thrown from there (a commit after a failed one throws).
class SentenciasDocumentoVenta
{
public:
    SentenciasDocumentoVenta(const CabeceraVenta &cabecera, const QList<LineaVenta> &lineas,
                             const QList<CobroDocumento> &cobros);
    void Graba(App &app, const QString &documento, const QString &numero);

private:
    struct Tanda {
        qsizetype filas = 0;
        QVariantList valores;
    };
    QList<QVariantList> m_cobros;
    QVariantList m_cabecera;
    QList<Tanda> m_lineas;
};

// Replaces the document's row of importetexto. Never throws: a failure is
// written to the day log and leaves the earlier row and the caller's
// transaction as they were.
void GrabaImporteTexto(App &app, const QString &documento, const QString &montoenletras, double impuesto,
                       const QString &tipoanulacion, const QString &numeroanulacion, const QString &serieanulacion);
// The value of the document's free lines and of its service lines on its
// importetexto row. Never throws, as GrabaImporteTexto.
void ActualizaImporteTexto(App &app, const QString &documento, Centimos opeGratuita, Centimos servicioImporte);

// Sets Marcado of that document of that till in VentasSinZeta.
void MarcaDocumentoVenta(App &app, bool marcado, const QString &documento, const QString &caja);
// The same in Ventas, for a document of a closed period.
void MarcaDocumentoZeta(App &app, bool marcado, const QString &documento, const QString &caja);
// Sets Procesado of the document in VentasSinZeta / Ventas (any till).
void MarcaDocumentoProcesadoSinZeta(App &app, const QString &documento);
void MarcaDocumentoProcesadoZeta(App &app, const QString &documento);
// Flags the document as annulled (EstoyAnulado) in whichever period table
// holds it, in the caller's transaction; returns the header rows flagged.
int MarcaDocumentoAnulado(App &app, const QString &documento);

// Kept for its callers: stored lines are sales records and are never
// deleted here.
void BorraLineasPerdidas(App &app, const QString &caja);

} // namespace tpv
