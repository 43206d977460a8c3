#pragma once

// The data the voucher screens and the company card top-up screen read
// and write.

#include "core/totales_documento.h"
#include "customers/bonos.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tpv {

class App;

// One voucher as the voucher search lists it, with its holder.
struct FilaBono {
    QString CodigoTarjeta;
    QString Nombre;
    QString ArticuloBono;
    QString NombreCliente;  // the holder's name
    QString Telefono;       // the holder's phone as stored
    QDate FechaExpedicion;
    double Numero = 0;
    double MaxBono = 0;
    QString CodArticuloBono;
    bool BonoFamilia = false;
    QString Observaciones;
};

enum class OrdenBonos { Codigo, Descripcion, Cliente, FechaExpedicion };

// Vouchers whose holder exists. Without a text: the live ones only (a use
// left, a card code beginning with neither "*" nor "+"). With a text (an
// empty one too): every voucher whose holder's DNI, phone or name, or
// whose article, holds the text, in any case. Throws db::DbError.
QList<FilaBono> ListaBonos(App &app, const std::optional<QString> &texto);

// Sorts the list as the sort box says (stable).
void OrdenaBonos(QList<FilaBono> &lista, OrdenBonos orden);

// The name the list shows for the holder: the name, then the trimmed
// phone in brackets when it is neither empty nor "0".
QString NombreClienteListado(const FilaBono &f);

// One use of the voucher pays one line of an open table, in one
// transaction: the voucher's count rises within MaxBono with its history
// row, and the line is rewritten at price 0 with ".BONO. " before its
// description, counted as in the kitchen. False (nothing written) when the
// voucher has no room left or the line is gone. Throws db::DbError.
struct LineaPagadaBono {
    QString Mesa;
    QString Linea;       // nlinea
    QString Codigo;      // article code
    QString Producto;    // description
    double Cantidad = 0;
    Centimos Punitario = 0;
};
bool UsaBonoEnLinea(App &app, const Bono &bono, const QString &codigoTarjeta, const LineaPagadaBono &linea);

// The name of the customer of that internal code; nothing when there is
// none. Throws db::DbError.
std::optional<QString> NombreClienteCodigo(App &app, const QString &codInterno);

// The second price (PVP2) of an article; nothing when the article is gone.
// Throws db::DbError.
std::optional<Centimos> SegundoPrecioArticulo(App &app, const QString &codigo);

} // namespace tpv
