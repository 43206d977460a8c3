#pragma once

#include "ui/imagen_qr.h"

#include <QImage>
#include <QList>
#include <QString>

#include <array>

namespace tpv {

class App;

// The QR codes that lead guests and tablets to the web menu and the Wi-Fi
// network, and the settings they are built from.

// The Wi-Fi data of the control screen. Cifrado: 0 none, 1 WPA/WPA2,
// 2 WEP, -1 none chosen.
struct DatosWifi {
    QString Nombre;
    QString Clave;
    bool Oculto = false;
    int Cifrado = -1;
};

// "nopass" for none, "WPA" for WPA/WPA2, "WEP" otherwise (also when none
// is chosen).
QString TipoCifradoWifi(int cifrado);

// "WIFI:T:" type ";S:" name ";P:" password ";H:" hidden ";", the hidden
// flag "true" or empty; the texts as typed.
QString TextoQrWifi(const DatosWifi &wifi);

// "http://" address ":" port "/ventas/", with "?apple" for an iPhone.
QString EnlaceTablet(const QString &ip, const QString &puerto, bool iphone);

// The factor by which a table's number is hidden in its link; the web-menu
// server reads the table back with the same factor.
inline constexpr int kFactorEnlaceMesa = 7;

// "http://" address ":" port "/?table=" two random digits, the table number
// times kFactorEnlaceMesa, two random digits. Empty for a table whose
// product does not fit in 16 bits (above 32767) or is not a whole number.
QString EnlaceMesa(const QString &ip, const QString &puerto, const QString &mesa, const std::array<int, 4> &digitos);
// Four random digits from 0 to 9.
std::array<int, 4> DigitosEnlaceMesa();

// The addresses of the tablets' web server and of the web-menu server.
struct DireccionWeb {
    QString Ip;
    QString Puerto;
};

// The settings WIFI, WIFI_IP and WIFI_IP_CARTA of parametros, "#"-joined.
struct AjustesCartaWeb {
    DatosWifi Wifi;
    DireccionWeb Tablets{QString(), QStringLiteral("80")};
    DireccionWeb Carta{QString(), QStringLiteral("82")};
};

// Reads the three settings; a missing row leaves its defaults (no Wi-Fi
// data, port 80 for the tablets, the tablets' address and port 82 for the
// web menu); a value with fewer fields fills only those it has. Each read
// that fails is logged and the next goes on.
AjustesCartaWeb LeeDatosWifi(App &app);

// Stores the three settings (created with "Qr wifi", "Qr wifi" and
// "Qr wifi CARTA" when missing), each value bound. An address whose port is
// not a number is not stored. A field holding "#" is refused: false, with
// nothing stored. Throws db::DbError.
bool GrabaDatosWifi(App &app, const AjustesCartaWeb &ajustes);

// Stores the kitchen printer profile in COCINA_PERFIL and in force, the
// till's kitchen printers loaded again for it.
// Throws db::DbError.
void GrabaPerfilCocina(App &app, int perfil);

// One kitchen printer profile of ImpresorasRemotasPerfiles, by code.
struct PerfilImpresoras {
    int Codigo = 0;
    QString Descripcion;
};
QList<PerfilImpresoras> DamePerfilesImpresoras(App &app);

// This computer's first IPv4 address outside the loopback; empty when it
// has none.
QString DameIpLocal();

// Deletes the file; true when it is gone (or never was).
bool BorraArc(const QString &ruta);
// The file exists and can be renamed away and back (nobody writes it).
bool Dispon(const QString &ruta);

// The QR picture of the text, for a printed sheet or a picture file. On a
// failure (a text too long for a QR code) the day log gets the reason, then
// "Error al codificar " with the text (a Wi-Fi text without its password)
// and " en " with `destino` (nothing for a sheet), and the picture is null.
QImage CodificaQr(App &app, const QString &texto, const QString &destino = QString());

// Writes the QR picture of the text (CodificaQr) as a bitmap file, its
// folder made when missing. On a failure the day log gets the reason and
// the line of CodificaQr, and the result is false.
bool CodificaQrEnFichero(App &app, const QString &texto, const QString &destino);

// A name for a file: blanks at both ends removed, every blank and "."
// inside made "_".
QString LimpiaNombreFichero(const QString &nombre);

// The folder of the picture files: the program folder's "GeneraQr".
QString CarpetaGeneraQr(App &app);

// The picture files of the web menu's QR codes, made anew: "WIFI/Wifi.bmp"
// and, for every service place but "000" by name, "Mesas/<place>/<table>_
// <place>.bmp" with each table's link. A place whose name is not one folder
// level (a separator, "." or "..") gets no folder, and a table whose name
// holds a separator no file: each is logged. Answers how many files were
// written.
// Throws db::DbError when the places or tables cannot be read.
int GeneraFicherosQr(App &app, const AjustesCartaWeb &ajustes);

} // namespace tpv
