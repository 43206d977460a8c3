/*
 * Builds the texts behind the QR codes, keeps their settings in parametros and writes the pictures
 * to disk. LeeDatosWifi and GrabaDatosWifi split and join the same "#" fields, so a change of
 * field order has to be made in both. GeneraFicherosQr drives the rest: it empties the output
 * folder, then forms a link per table and passes it to CodificaQrEnFichero, which gets the picture
 * from CodificaQr. Encoding and writing failures go to the day log and come back as a null picture
 * or false, so one bad table does not stop the run.
 */
#include "orders/qr_carta.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "platform/statement_registry.h"
#include "startup/impresoras_remotas.h"
#include "startup/parametros_globales.h"
#include "state/parametros_filas_creadas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QPainter>
#include <QRandomGenerator>


#include <memory>
#include <optional>

namespace tpv {

namespace {

// The value of a row of parametros; nullopt without the row.
std::optional<QString> valorParametro(App &app, const QString &codigo)
{
    const db::Recordset rs =
        SesionPrincipal(app).query(TPV_SQL("SELECT valor FROM parametros WHERE codigo = ?"), {codigo});
    if (rs.isEmpty())
        return std::nullopt;
    // A row with a null value gives an empty string, so nullopt is left to mean that the row is
    // missing.
    return rs.isNull(QStringLiteral("valor")) ? QString() : rs.text(QStringLiteral("valor"));
}

void grabaParametro(App &app, const QString &codigo, const QString &descripcion, const QString &valor)
{
    // The UPDATE runs only when AnadeParametroGlobal answers false. It sets valor alone, so
    // descripcion has no effect on that path.
    if (!AnadeParametroGlobal(app, codigo, descripcion, valor))
        SesionPrincipal(app).execute(TPV_SQL("UPDATE parametros SET valor = ? WHERE codigo = ?"), {valor, codigo});
}

bool esNumero(const QString &texto)
{
    bool ok = false;
    texto.trimmed().toDouble(&ok);
    return ok;
}

// The text as the day log may show it: a Wi-Fi text without its password.
QString textoParaRegistro(const QString &texto)
{
    if (!texto.startsWith(u"WIFI:"))
        return texto;
    // Cuts what stands between ";P:" and the next ";H:". "WIFI:T:WPA;S:Bar;P:clave;H:;" is logged
    // as "WIFI:T:WPA;S:Bar;P:;H:;"; the 3 keeps the ";P:" mark itself.
    const qsizetype p = texto.indexOf(u";P:");
    const qsizetype h = texto.indexOf(u";H:", p);
    if (p < 0 || h < 0)
        return texto;
    return texto.left(p + 3) + texto.mid(h);
}

} // namespace

QString TipoCifradoWifi(int cifrado)
{
    return cifrado == 0 ? QStringLiteral("nopass") : cifrado == 1 ? QStringLiteral("WPA") : QStringLiteral("WEP");
}

// textoParaRegistro finds the password by the marks ";P:" and ";H:" in this order, so a change to
// the layout here needs the same change there.
QString TextoQrWifi(const DatosWifi &wifi)
{
    return QStringLiteral("WIFI:T:") + TipoCifradoWifi(wifi.Cifrado) + QStringLiteral(";S:") + wifi.Nombre
           + QStringLiteral(";P:") + wifi.Clave + QStringLiteral(";H:")
           + (wifi.Oculto ? QStringLiteral("true") : QString()) + u';';
}

QString EnlaceTablet(const QString &ip, const QString &puerto, bool iphone)
{
    return QStringLiteral("http://") + ip + u':' + puerto + QStringLiteral("/ventas/")
           + (iphone ? QStringLiteral("?apple") : QString());
}

QString EnlaceMesa(const QString &ip, const QString &puerto, const QString &mesa, const std::array<int, 4> &digitos)
{
    bool ok = false;
    const qlonglong numero = mesa.trimmed().toLongLong(&ok);
    // The largest number accepted is 4681, since 4681 * 7 is exactly 32767; 4682 gives an empty
    // link. Blanks around the number are ignored, while a name such as "12B" is no whole number
    // and gives no link.
    if (!ok || numero < 0 || numero * kFactorEnlaceMesa > 32767)
        return QString();
    // Table 12 with the digits 3, 1, 4, 5 gives 12 * 7 = 84 and so "/?table=318445". Exactly two
    // digits stand on each side, so the product is what remains between them.
    return QStringLiteral("http://") + ip + u':' + puerto + QStringLiteral("/?table=") + QString::number(digitos[0])
           + QString::number(digitos[1]) + QString::number(numero * kFactorEnlaceMesa) + QString::number(digitos[2])
           + QString::number(digitos[3]);
}

std::array<int, 4> DigitosEnlaceMesa()
{
    std::array<int, 4> d{};
    // The upper bound of bounded() is excluded, so 10 gives 0 to 9, one character per digit. A
    // second call for the same table gives a link that may look different but holds the same
    // product.
    for (int &x : d)
        x = int(QRandomGenerator::global()->bounded(10));
    return d;
}

AjustesCartaWeb LeeDatosWifi(App &app)
{
    AjustesCartaWeb a;
    IntentaPaso(app, QStringLiteral("LeeDatosWifi "), [&] {
        if (const auto wifi = valorParametro(app, QStringLiteral("WIFI"))) {
            // The fields are hidden flag, cipher, name and password: "#WPA#Bar#clave" is a visible
            // network, because any text in the first field means hidden. An unknown cipher word
            // becomes -1.
            const QStringList f = wifi->split(u'#');
            if (f.size() > 0)
                a.Wifi.Oculto = !f.at(0).isEmpty();
            if (f.size() > 1)
                a.Wifi.Cifrado = f.at(1) == u"nopass" ? 0 : f.at(1) == u"WPA" ? 1 : f.at(1) == u"WEP" ? 2 : -1;
            if (f.size() > 2)
                a.Wifi.Nombre = f.at(2);
            if (f.size() > 3)
                a.Wifi.Clave = f.at(3);
        }
    });
    IntentaPaso(app, QStringLiteral("LeeDatosWifi "), [&] {
        if (const auto ip = valorParametro(app, QStringLiteral("WIFI_IP"))) {
            const QStringList f = ip->split(u'#');
            a.Tablets.Ip = f.value(0);
            if (f.size() > 1)
                a.Tablets.Puerto = f.at(1);
        }
    });
    // This must stand after the read of WIFI_IP and before that of WIFI_IP_CARTA: the tablets'
    // address is only the default, and a stored web-menu row replaces it, even with an empty
    // address.
    a.Carta.Ip = a.Tablets.Ip;
    IntentaPaso(app, QStringLiteral("LeeDatosWifi "), [&] {
        if (const auto ip = valorParametro(app, QStringLiteral("WIFI_IP_CARTA"))) {
            const QStringList f = ip->split(u'#');
            a.Carta.Ip = f.value(0);
            if (f.size() > 1)
                a.Carta.Puerto = f.at(1);
        }
    });
    return a;
}

bool GrabaDatosWifi(App &app, const AjustesCartaWeb &a)
{
    const QStringList campos = {a.Wifi.Nombre, a.Wifi.Clave, a.Tablets.Ip, a.Tablets.Puerto, a.Carta.Ip, a.Carta.Puerto};
    // Checked for all fields before the first write, so a refusal leaves the rows untouched. A "#"
    // inside a name would shift the fields after it when LeeDatosWifi splits the value.
    for (const QString &c : campos)
        if (c.contains(u'#'))
            return false;
    grabaParametro(app, QStringLiteral("WIFI"), QStringLiteral("Qr wifi"),
                   (a.Wifi.Oculto ? QStringLiteral("true") : QString()) + u'#' + TipoCifradoWifi(a.Wifi.Cifrado) + u'#'
                       + a.Wifi.Nombre + u'#' + a.Wifi.Clave);
    // A port that is empty or not numeric leaves the stored row as it was, and the result is still
    // true.
    if (esNumero(a.Tablets.Puerto))
        grabaParametro(app, QStringLiteral("WIFI_IP"), QStringLiteral("Qr wifi"), a.Tablets.Ip + u'#' + a.Tablets.Puerto);
    if (esNumero(a.Carta.Puerto))
        grabaParametro(app, QStringLiteral("WIFI_IP_CARTA"), QStringLiteral("Qr wifi CARTA"),
                       a.Carta.Ip + u'#' + a.Carta.Puerto);
    return true;
}

void GrabaPerfilCocina(App &app, int perfil)
{
    // The row is written first: if the statement throws, the profile in force is not changed.
    SesionPrincipal(app).execute(TPV_SQL("UPDATE parametros SET valor = ? WHERE codigo = 'COCINA_PERFIL'"),
                                 {QString::number(perfil)});
    PonPerfilCocina(app, short(perfil));
}

QList<PerfilImpresoras> DamePerfilesImpresoras(App &app)
{
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT codigo, Descripcion FROM ImpresorasRemotasPerfiles ORDER BY codigo"));
    QList<PerfilImpresoras> lista;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        lista.append({int(rs.integer(QStringLiteral("codigo"))), rs.text(QStringLiteral("Descripcion"))});
    return lista;
}

QString DameIpLocal()
{
    for (const QHostAddress &a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    return QString();
}

bool BorraArc(const QString &ruta)
{
    return !QFileInfo::exists(ruta) || QFile::remove(ruta);
}

bool Dispon(const QString &ruta)
{
    const QString prueba = ruta + QStringLiteral(".chg");
    // QFile::rename does not overwrite an existing file, so a ".chg" file left under that name
    // would make the trial fail. It is deleted without asking.
    QFile::remove(prueba);
    if (!QFile::rename(ruta, prueba))
        return false;
    return QFile::rename(prueba, ruta);
}

namespace {

// Writes two log lines, the reason first and then the text with its destination, for failures of
// encoding, folder and file alike.
void registraFalloQr(App &app, const QString &motivo, const QString &texto, const QString &destino)
{
    EscribeLog(app, motivo);
    EscribeLog(app, QStringLiteral("Error al codificar ") + textoParaRegistro(texto) + QStringLiteral(" en ") + destino);
}

} // namespace

QImage CodificaQr(App &app, const QString &texto, const QString &destino)
{
    const QImage imagen = ImagenQr(texto);
    if (imagen.isNull())
        registraFalloQr(app,
                        QStringLiteral("El texto no cabe en un código QR (%1 caracteres)").arg(texto.size()),
                        texto, destino);
    return imagen;
}

bool CodificaQrEnFichero(App &app, const QString &texto, const QString &destino)
{
    // Encoding comes before the folder is made, so a text that does not fit leaves no empty folder
    // behind. CodificaQr has already logged that failure, hence the plain return.
    const QImage imagen = CodificaQr(app, texto, destino);
    if (imagen.isNull())
        return false;
    const QString carpeta = QFileInfo(destino).absolutePath();
    CreaCarpetaSiNoExiste(carpeta);
    // Success is judged by whether the folder is there now, which also covers one that existed
    // before.
    if (!QFileInfo(carpeta).isDir()) {
        registraFalloQr(app, QStringLiteral("No se puede crear la carpeta ") + carpeta, texto, destino);
        return false;
    }
    if (!imagen.save(destino, "BMP")) {
        registraFalloQr(app, QStringLiteral("No se puede escribir el fichero ") + destino, texto, destino);
        return false;
    }
    return true;
}

QString LimpiaNombreFichero(const QString &nombre)
{
    // "Terraza 1.2 " becomes "Terraza_1_2". Path separators are left in, which is why
    // GeneraFicherosQr compares the resulting folder.
    QString limpio = nombre.trimmed();
    limpio.replace(u' ', u'_').replace(u'.', u'_');
    return limpio;
}

QString CarpetaGeneraQr(App &app)
{
    return app.folder().file(QStringLiteral("GeneraQr"));
}

namespace {

// A stored name used as one level of a path: a separator or a "." or ".."
// level would place the pictures elsewhere than in their own folder.
bool NombreUnNivel(const QString &nombre)
{
    return !nombre.isEmpty() && nombre != u"." && nombre != u".." && !nombre.contains(u'/') && !nombre.contains(u'\\');
}

} // namespace

int GeneraFicherosQr(App &app, const AjustesCartaWeb &ajustes)
{
    const QString base = CarpetaGeneraQr(app);
    // Clears earlier pictures, so that renamed or deleted tables leave none behind. It happens
    // before the places are read: if that query throws, the old pictures are already gone.
    QDir(base).removeRecursively();
    for (const QString &carpeta : {base, base + QStringLiteral("/WIFI"), base + QStringLiteral("/Mesas")})
        CreaCarpetaSiNoExiste(carpeta);
    int hechos = 0;
    if (CodificaQrEnFichero(app, TextoQrWifi(ajustes.Wifi), base + QStringLiteral("/WIFI/Wifi.bmp")))
        ++hechos;
    db::Connection &c = SesionPrincipal(app);
    db::Recordset lugares =
        c.query(TPV_SQL("SELECT Codigo, Nombre FROM LugaresServicios WHERE Codigo <> '000' ORDER BY Nombre"));
    for (lugares.moveFirst(); !lugares.eof(); lugares.moveNext()) {
        const QString nombre = lugares.text(QStringLiteral("Nombre"));
        const QString carpeta = base + QStringLiteral("/Mesas/") + nombre;
        if (NombreUnNivel(nombre))
            CreaCarpetaSiNoExiste(carpeta);
        // The name has to be tested again, because a folder check alone would pass "..":
        // "Mesas/.." exists. Such a place is logged and skipped with all its tables.
        if (!NombreUnNivel(nombre) || !QFileInfo(carpeta).isDir()) {
            EscribeLog(app, QStringLiteral("No se puede crear ") + carpeta);
            continue;
        }
        // Visible is not part of the condition, so tables taken off the plan get a picture too.
        db::Recordset mesas = c.query(TPV_SQL("SELECT NMesa, Descripcion FROM DefMesas WHERE Lugar = ? ORDER BY NMesa"),
                                      {lugares.text(QStringLiteral("Codigo"))});
        for (mesas.moveFirst(); !mesas.eof(); mesas.moveNext()) {
            const QString enlace = EnlaceMesa(ajustes.Carta.Ip, ajustes.Carta.Puerto,
                                              mesas.text(QStringLiteral("NMesa")), DigitosEnlaceMesa());
            const QString fichero = carpeta + u'/' + LimpiaNombreFichero(mesas.text(QStringLiteral("Descripcion"))) + u'_'
                                    + LimpiaNombreFichero(nombre) + QStringLiteral(".bmp");
            // With the description "Sala/3" the file's folder would be "Sala" inside carpeta, so
            // the two paths differ and the table is skipped.
            if (QFileInfo(fichero).path() != carpeta) {  // a description holding a separator
                EscribeLog(app, QStringLiteral("Error al codificar ") + enlace + QStringLiteral(" en ") + fichero);
                continue;
            }
            // An empty link, from a table number EnlaceMesa does not accept, is passed over
            // without a log line and is not counted.
            if (!enlace.isEmpty() && CodificaQrEnFichero(app, enlace, fichero))
                ++hechos;
        }
    }
    return hechos;
}

} // namespace tpv
