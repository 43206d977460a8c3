#pragma once

#include "core/totales_documento.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tpv {

class App;
namespace db { class Connection; }

// One customer row of table Clientes as the entry screen reads and writes it.
struct FichaCliente {
    QString CodInterno;
    QString Codigo = QStringLiteral("0");  // card code; "0" no card
    QString Nombre;
    QString NombreComercial;
    QString Dni = QStringLiteral("0");
    QString Direccion = QStringLiteral("-");
    QString Poblacion = QStringLiteral("-");
    QString CodigoPostal = QStringLiteral("-");
    QString Provincia = QStringLiteral("-");
    QString Telefono = QStringLiteral(" ");
    QString Descuento = QStringLiteral("0");  // percentage as collected
    QString Observaciones = QStringLiteral("Sin Observaciones");
    QString fax = QStringLiteral("-");
    QString DireccionPedido = QStringLiteral("-");
    QString PoblacionPedido = QStringLiteral("-");
    QString Email = QStringLiteral("Sin Email");
    QString FechaAlta;  // "DD/MM/YYYY"
    bool RecargoEquivalencia = false;
    bool ClienteInternacional = false;  // column exportacioncero
    Centimos SaldoActual = 0;
    double Puntos = 0;
};

// The outcome of the tax-identifier check: whether it is accepted and the
// text the identifier box then holds (the typed text when unchanged).
struct ComprobacionFiscal {
    bool aceptado = false;
    QString texto;
};

// Checks a Spanish tax identifier typed on the entry screen. An
// international customer's identifier is accepted as typed. A national
// identity number (first character a digit) is padded to 8 digits and
// gets its control letter, whatever letter was typed; a foreigner's number
// (X, Y, Z) gets its 7 digits and its letter; any other identifier (a
// company's, or a lower-case x, y or z) is accepted as typed when it has
// exactly 9 characters once cleaned of ".", " ", "-", "_", "/" and "\", and
// refused otherwise. A number part that is empty, too long or not made of
// digits is refused.
// With `app`, the letter is asked of CalculaLetraDni, which tells the user
// of a number too long to have one before it is refused.
ComprobacionFiscal CompruebaDatosFiscales(const QString &texto, bool clienteInternacional, App *app = nullptr);

// The discount as the save stores it: the typed number when it is below
// 100 (negative values pass), written as plain number text; "0" otherwise.
QString DescuentoValido(const QString &texto);

// The highest internal code: the greatest numeric value of the codes made
// only of digits and shorter than 7 characters, as text without decimals;
// "1" when there is none. Throws db::DbError.
QString DameMaximoCliente(App &app);
// The code proposed for a new customer: "1" for "0", else the number plus one.
QString ProponeNumeroCliente(const QString &maximo);
// Runs `inserta(codigo)` inside a savepoint; when the row is refused
// because another till took that code, tries again under `siguiente(codigo)`,
// until `intentos` retries are spent or `siguiente` gives no code (then the
// refusal is thrown). Answers the code the row went in under.
QString InsertaConCodigoLibre(db::Connection &c, QString codigo, int intentos,
                              const std::function<QString(const QString &)> &siguiente,
                              const std::function<void(const QString &)> &inserta);

// The customer row of that internal code, or nothing. Throws db::DbError.
std::optional<FichaCliente> LeeCliente(App &app, const QString &codInterno);

// Stores a new customer in one transaction: the row (the code taken from
// ficha.CodInterno, moving to the next number while another till holds
// it), its surcharge and international flags, its accounting account (the
// greatest numeric account plus one) and its trade name (a blank followed
// by the name when none is given); fechaalta is the day `hoy`. Returns the
// code actually stored. Throws db::DbError, leaving nothing stored.
QString GrabaClienteNuevo(App &app, FichaCliente ficha, const QDate &hoy);
// Updates the customer of ficha.CodInterno (its account number and points
// stay) in one transaction. With `leida` (the record as the screen read
// it), only while the stored record is still that: false when another till
// changed or removed it meanwhile, nothing written. `nombreComercial` off
// (a hairdresser's edit that stores a colour treatment) leaves the trade
// name as stored. Throws db::DbError.
bool GrabaClienteModificado(App &app, const FichaCliente &ficha, const QDate &hoy, const FichaCliente *leida = nullptr,
                            bool nombreComercial = true);

// One line of the live search list.
struct ClienteEnLista {
    QString texto;
    QString CodInterno;
};

// The customers that match what is typed in the identifier box (0: the
// trimmed tax id contains it), the name box (1: the trimmed name contains
// it) or the phone box (9: the trimmed phone begins with it), by name.
// In orders mode the line shows address and phone. Throws db::DbError.
QList<ClienteEnLista> BuscaClientesEnLista(App &app, int caja, const QString &texto, bool modoPedidos);

// The last colour treatment of a hairdresser's customer, kept in column fax
// as "Producto#Oxidacion#Mezcla#Peluquero", "-" for an empty part.
struct DatosPeluqueria {
    QString Producto, Oxidacion, Mezcla, Peluquero;
};
QString EmpaquetaDatosPeluqueria(const DatosPeluqueria &d);
// The first four pieces of fax split at "#"; a missing piece is empty.
DatosPeluqueria LeeDatosPeluqueria(const QString &fax);
// The notes with the treatment of that date added: "Fecha :<date> Producto
// ... Oxidación ... Mezcla ... Operador ...", in place of "Sin
// Observaciones", else after a carriage return.
QString AnadeObservacionPeluqueria(const QString &observaciones, const QString &fecha, const DatosPeluqueria &d);

} // namespace tpv
