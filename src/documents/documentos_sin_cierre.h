#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include "core/totales_documento.h"

#include <optional>

namespace tpv {

class App;

// The documents of the open period as the documents browser reads and
// corrects them. Only VentasSinZeta and its lines are read or written: a
// document of a closed period is never listed nor corrected.

// One line of a listed document, with its header's fields.
struct FilaDocumentoSinCierre {
    QString Documento;
    QDate Fecha;
    QTime Hora;
    QString FormaPago;
    Centimos Importe = 0;     // the document's total
    QString Descripcion;
    double Cantidad = 0;
    Centimos Numerico = 0;    // the line's amount
    QString Operador;
    QString Mesa;
    QString DocumentoAnula;
    bool Marcado = false;
    QString Caja;
    QString Tipo;
    QString OperLinea;
};

} // namespace tpv

// Its fields move as bytes: a month's list grows without moving each line.
Q_DECLARE_TYPEINFO(tpv::FilaDocumentoSinCierre, Q_RELOCATABLE_TYPE);

namespace tpv {

// The lines of the open-period documents, in date, time, document and line
// order; a header without lines is not listed. `caja` "TODAS" lists every
// till (type X included); a till number lists that till without type X.
// `tipo` empty lists every type.
QList<FilaDocumentoSinCierre> LeeDocumentosSinCierre(App &app, const QString &caja, const QString &tipo);

struct CajaLista {
    QString ncaja;
    QString DescripcionCaja;
};
QList<CajaLista> LeeCajas(App &app);

struct FormaPagoCorreccion {
    QString Codigo;
    QString Descripcion;
};
// The payment methods a correction may set, in their order: never "ZAP",
// and not "CON" while the automatic cash machine is on.
QList<FormaPagoCorreccion> FormasPagoCorreccion(App &app, bool conCajonAuto);

// "Sin Modificador" and then the print modifiers' descriptions.
QStringList ListaModificadoresImpresion(App &app);

// The payment method's description from the catalogue: "Multi." for "XXX",
// the code itself when it is not in the catalogue.
QString DescripcionFormaPago(App &app, const QString &codigo);

// The fields a correction may change; the others stay unset. Numbers, lines
// and amounts are never part of it.
struct CorreccionDocumento {
    std::optional<QString> FormaPago;      // also sets Devido: for "CRE" the amount less what was collected, else 0
    std::optional<QString> CodImpresion;   // with NumImpresion
    std::optional<QString> NumImpresion;
    std::optional<QString> Operador;
    std::optional<QString> Cliente;
    std::optional<QTime> HoraInicio;
    std::optional<QDate> DiaInicio;
};

enum class ResultadoCorreccion {
    Hecha,
    NoExiste,     // no such open-period document
    Certificada,  // certified invoicing allows only the opening date and time
    ConCobros,    // collections were taken on it: its method can only become credit
};

// Writes the correction and one audit row per field whose value changes
// (CorreccionesDocumento: document, field, old and new value, `operador`,
// date, time, till) in one transaction. Throws db::DbError; nothing is
// written on failure.
ResultadoCorreccion CorrigeDocumento(App &app, const QString &codigo, const CorreccionDocumento &cambio,
                                     const QString &operador);

// One audit row as stored.
struct CorreccionAnotada {
    QString Campo;
    QString ValorAnterior;
    QString ValorNuevo;
    QString Operador;
};
QList<CorreccionAnotada> CorreccionesDelDocumento(App &app, const QString &codigo);

// Writes the marks toggled in the browser, in one transaction; only cash
// documents that annul nothing carry a mark.
void GrabaMarcasDocumentos(App &app, const QList<std::pair<QString, bool>> &marcas);

// The document has collections of the open period (Cobros, z = 0).
bool TieneCobrosAbiertos(App &app, const QString &codigo);

// The short code: type and series, then the number without leading zeros;
// "0" for an empty code.
QString CodigoCorto(const QString &codigo);

// The new opening time and date typed as parts; std::nullopt when the parts
// make no valid time or date.
std::optional<QTime> HoraDesdePartes(const QString &hora, const QString &minutos);
std::optional<QDate> FechaDesdePartes(const QString &dia, const QString &mes, const QString &anio);

// The name of the customer of a document ("Cliente Borrado" when the code
// is no longer a customer).
QString NombreClienteDocumento(App &app, const QString &cliente);

// The invoice into which the delivery note of that code was invoiced: its
// type, series and number as stored ("" when none), found by the invoice
// line "0098" whose description begins with the delivery note's code, in
// the open period first.
QString DameFacturaQueContengaEsteAlbaran(App &app, const QString &codigo, const QString &cliente);

} // namespace tpv
