#pragma once

#include "orders/qr_carta.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

namespace tpv {

class App;
class SuperficiePagina;

// The printed sheets of the web menu's QR codes: rows of square QR
// pictures, each captioned below. Positions are in twips: a margin m of
// 226.8 (4 mm); a picture side S = (W - 4m - C m) / C for C columns on a
// page W wide, to the nearest whole number (halves to even); column k at
// (m + S)(k - 1); the caption at S + m below the picture's top; rows
// S + 6m apart.

inline constexpr double kMargenHojaQr = 226.8;

// One picture of a sheet: the text encoded and its caption.
struct CeldaQr {
    QString Texto;
    QString Pie;
};

// The side S; 0 when `columnas` is not from 1 to 10 or the page is too narrow.
int LadoQr(double anchoPagina, int columnas);

// Draws the cells from the top of the page, `columnas` a row, left to
// right; a row whose top y has y + S + 6m past the page's height starts a
// new page instead. A text
// that cannot be encoded leaves its cell empty, without caption (the day
// log says which). False when the device refused a new page.
bool DibujaCeldasQr(App &app, SuperficiePagina &sup, const QList<CeldaQr> &celdas, int columnas);

// One row of the Wi-Fi code, captioned "WIFI".
QList<CeldaQr> CeldasQrWifi(const DatosWifi &wifi, int columnas);
// One row of one table's link (the same four digits in every copy),
// captioned with the table's description. Empty for a table number the
// link cannot hold.
QList<CeldaQr> CeldasQrMesa(const DireccionWeb &carta, const QString &mesa, const QString &descripcion, int columnas,
                            const std::array<int, 4> &digitos);

// The tables of every service place but "000", places by name: per place
// its name and its tables (number, description) as the database returns
// them. Throws db::DbError.
struct MesasLugarQr {
    QString Nombre;
    QList<std::pair<QString, QString>> Mesas;
};
QList<MesasLugarQr> DameMesasLugaresQr(App &app);

// The sheets of all tables: one job per place, each table's link drawn with
// digits of its own (`digitos`), captioned with its description and the
// place's name in capitals. A place without tables gives no job.
QList<QList<CeldaQr>> CeldasQrTodasMesas(const DireccionWeb &carta, const QList<MesasLugarQr> &lugares,
                                         const std::function<std::array<int, 4>()> &digitos);

// Prints each list as one job on the first installed printer whose name is
// `impresora` ignoring letter case, else on the current printer. The first failure
// stops the jobs and is told ("No se han podido imprimir los códigos QR: "
// and the reason). True when every job printed.
bool ImprimeHojasQr(App &app, const QString &impresora, const QList<QList<CeldaQr>> &trabajos, int columnas);

} // namespace tpv
