#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tpv {

class App;
struct LineaTicket;

// One multi-use voucher (a row of Bonos).
struct Bono {
    qint64 Id = 0;
    QString CodigoTarjeta;
    QString Nombre;
    QString ArticuloBono;     // name of the article or family
    QString CodArticuloBono;  // its code
    bool BonoFamilia = false; // CodArticuloBono is a family code
    QString CodigoCliente = QStringLiteral("0");
    QString NombreCliente = QStringLiteral("Sin Cliente");
    QDate FechaExpedicion;
    bool Caduca = false;
    QDate FechaCaduca;
    double Numero = 0;        // units taken
    double MaxBono = 0;       // units granted
    QString Observaciones;

    double Restante() const { return MaxBono - Numero; }
    // Still valid on its expiry day.
    bool Caducado(const QDate &hoy) const { return Caduca && FechaCaduca.isValid() && FechaCaduca < hoy; }
    bool CabeCantidad(double cantidad) const { return Numero + cantidad <= MaxBono; }
};

// What one use of a voucher records in its history.
struct UsoBono {
    QString CodigoArticulo;   // the article paid
    QString CodigoTarjeta;    // as the history names the card
    QString Documento = QStringLiteral(" ");
};

// The vouchers of a card code, oldest issue first. Throws db::DbError.
QList<Bono> ExisteBono(App &app, const QString &codigoTarjeta);

// Whether the voucher's article or family code covers the article: a family
// voucher covers the articles of that family, an article voucher only the
// article of exactly that code.
bool BonoValeParaLinea(App &app, const QString &codigoArticulo, const QString &codigoBono, bool familia);

// Takes `cantidad` units of the voucher and writes its history row, in one
// transaction. The count only rises while it stays within MaxBono, checked
// by the update itself, so two tills cannot both spend the last units:
// false (nothing written) when the voucher no longer has room.
bool UsaBono(App &app, qint64 idBono, double cantidad, const UsoBono &uso);

// A card's vouchers offered one sale line at payment: the first voucher, in
// issue order, that is not expired, covers the line's article and has room
// for its whole quantity takes it; the line then reads ".Bono " before its
// description and costs 0. True when a voucher took the line.
bool AplicaBonoLinea(App &app, const QString &codigoTarjeta, LineaTicket &linea);

// A voucher the payment chose for one line of the table, spent with the
// sale (UsaBono in its transaction), when the line becomes free as well.
struct BonoElegido {
    qint64 Id = 0;
    double Cantidad = 0;
    QString CodigoArticulo;
    QString Nlinea;       // the table line it pays
    QString Descripcion;  // the line's description once paid (".Bono ...")
};
// The voucher AplicaBonoLinea would take for the line, writing nothing;
// `elegidos` holds the units this payment has chosen already. With one, the
// line reads ".Bono " before its description and costs 0. Throws
// db::DbError.
std::optional<BonoElegido> EligeBonoLinea(App &app, const QString &codigoTarjeta, LineaTicket &linea,
                                          const QList<BonoElegido> &elegidos);

// The lowest row number ("1" to "10000") no voucher holds in Observaciones;
// empty when all are taken.
QString SiguienteNumeroBono(App &app);

// Whether a line's description marks it paid with a voucher: ".BONO. " from
// the voucher screens, ".Bono " from a card read at the till.
bool LineaPagadaConBono(const QString &descripcion);

// Stores a new voucher with the next free row number (set into it) and
// Numero 0; tills storing at once take their numbers one after the other. Throws db::DbError, or std::runtime_error when no row number is
// free.
void GrabaBono(App &app, Bono &bono);

// The newest voucher of that name (latest issue first), or none.
std::optional<Bono> UltimoBonoNombre(App &app, const QString &nombre);

// The customer whose card code is exactly `codigo` (the first by internal
// code), as the voucher screens name it.
struct ClienteTarjetaBono {
    QString CodInterno;
    QString Nombre;
};
std::optional<ClienteTarjetaBono> BuscaClientePuntos(App &app, const QString &codigo);

// The family code of the article; empty when it has none or is unknown.
QString FamiliaArticulo(App &app, const QString &codigo);

// A stored voucher to take out of use together with the insert of a new
// one under the same card code: every voucher of that code takes the
// prefix and the reason, provided the voucher read still has the card code
// and the count it had when it was read.
struct RetiradaBono {
    Bono Leido;
    QChar Prefijo;
    QString Motivo;
    int Leidos = 1; // vouchers the screen found under the card code
};

// GrabaBono, first retiring `retirada` in the same transaction. False, with
// nothing written, when the voucher read was used or retired meanwhile (its
// remaining units, carried into the new voucher, would count twice), when
// the card code no longer holds `Leidos` vouchers, or, with no retirada,
// when another till stored a voucher under the code meanwhile.
// Throws as GrabaBono.
bool GrabaBonoRetirando(App &app, Bono &bono, const std::optional<RetiradaBono> &retirada);

// Prints the receipt of the voucher of the card code through the printing
// layer's service (ImpresionBonos): `recarga` for a top-up of
// `importe` units. Never throws.
void ImprimeReciboBono(App &app, const QString &codigoTarjeta, bool recarga, const QString &importe);

// Retires every voucher of the card code: the code takes the prefix ("*"
// taken out of use, "+" carried into a newer voucher) and Observaciones
// says why, which frees the card code and the row number. Gives how many
// it retired.
int RetiraBonos(App &app, const QString &codigoTarjeta, QChar prefijo, const QString &motivo);

} // namespace tpv
