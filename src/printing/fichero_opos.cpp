/*
 * Writes receipts as text files of "#"-separated elements and passes them to a job folder, for
 * printers set up with an OPOS port. EstableceRutasOpos() must run first, as it fills the
 * RutasOpos state that DameNombreFicheroOpos() reads. A job then takes a name, grows by one
 * EscribeLineaOpos() call per element and leaves through EnviaFicheroOpos().
 * CompruebaErrorImpresora() looks for the error file in the result folder.
 */
#include "printing/fichero_opos.h"

#include "printing/esc_pos.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "platform/print_output.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresoras.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cmath>

namespace tpv {

namespace {

const QString kMarcador = QStringLiteral("Espera.txt");
const QString kFicheroError = QStringLiteral("error.txt");

QString tamanoOpos(int tamano)
{
    return tamano >= 1 && tamano <= 4 ? QString::number(tamano) : QString();
}

QString alineacionOpos(int alineacion)
{
    // The order is the code: alignment 1 is the first word, so a new word belongs at the end, with
    // the limit below raised.
    static constexpr const char *kPalabras[] = {"centrado", "izquierda", "derecha", "venta", "venta_punit", "completo"};
    return alineacion >= 1 && alineacion <= 6 ? QString::fromLatin1(kPalabras[alineacion - 1]) : QString();
}

} // namespace

namespace {

// A name without a separator is a folder of the program folder; a relative
// path is taken from the program folder too.
QString carpetaOpos(App &app, const QString &puerto)
{
    QString base = puerto;
    base.replace(u'\\', u'/');
    if (!base.contains(u'/'))
        return app.folder().file(base);
    // filePath() leaves an absolute path as it is, so "C:\OPOS\caja" becomes "C:/OPOS/caja", while
    // "red\OPOS" lands under the program folder.
    return QDir::cleanPath(QDir(app.folder().path()).filePath(base));
}

} // namespace

void EstableceRutasOpos(App &app)
{
    auto &rutas = app.state<RutasOpos>();
    // Cleared first, so paths of an earlier setting don't survive a change of port.
    rutas = {};
    const QString puerto = app.state<AjustesImpresoras>().PuertoTicket;
    if (puerto.toUpper().contains(QLatin1String("OPOS"))) {
        const QString base = carpetaOpos(app, puerto);
        rutas.RutaOposTicket = base + QStringLiteral("/opos_ticket");
        rutas.RutaOposResultado = base + QStringLiteral("/result");
    }
    const QString cajon = app.state<AjustesDispositivos>().PuertoCajon;
    // Being equal to the ticket port, the drawer's port holds "OPOS" only if that one does, so the
    // ticket folders are set whenever OposCajon is.
    if (cajon.toUpper().contains(QLatin1String("OPOS")) && cajon.compare(puerto, Qt::CaseInsensitive) == 0) {
        rutas.OposCajon = true;
        rutas.RutaOposCajon = carpetaOpos(app, cajon) + QStringLiteral("/CAJON");
    }
}

// Kind 1, size 2, alignment 1 and "TOTAL" give "1#2#centrado#TOTAL". The separators are written
// even around empty fields, so the text is always the fourth field.
QString LineaOpos(int tipo, int tamano, int alineacion, const QString &texto)
{
    const QString alin = alineacionOpos(alineacion);
    QString campos[4];
    switch (tipo) {
    case 4: campos[0] = QStringLiteral("5"); break;
    case 5: campos[0] = QStringLiteral("BARRAS_13"); break;
    case 6: campos[0] = QStringLiteral("BARRAS_QR"); break;
    case 8: campos[0] = QStringLiteral("LOGO"); break;
    case 9: campos[0] = QStringLiteral("LINEA"); break;
    default: campos[0] = QString::number(tipo);
    }
    const bool tamanoFijo = tipo == 5 || tipo == 6 || tipo == 8 || tipo == 99;
    campos[1] = tamanoFijo ? QStringLiteral("1") : tamanoOpos(tamano);
    campos[2] = alin;
    campos[3] = tipo == 99 ? QStringLiteral("CORTE") : texto;
    return campos[0] + u'#' + campos[1] + u'#' + campos[2] + u'#' + campos[3];
}

// Swaps character for character, so the length stays the same: "A#1" becomes "A 1".
QString CampoOpos(const QString &texto)
{
    QString campo = texto;
    for (QChar &c : campo)
        if (c == u'#' || c == u'\r' || c == u'\n')
            c = u' ';
    return campo;
}

bool EscribeLineaOpos(App &app, const QString &fichero, int tipo, int tamano, int alineacion, const QString &texto)
{
    const QString ruta = app.folder().file(fichero);
    QFile f(ruta);
    const QByteArray linea = escpos::ansi(LineaOpos(tipo, tamano, alineacion, CampoOpos(texto))) + "\r\n";
    // The order matters: a failed open stops the chain, a short write counts as failure, and
    // flush() brings out errors that buffering would hide.
    const bool ok = f.open(QIODevice::WriteOnly | QIODevice::Append) && f.write(linea) == linea.size() && f.flush();
    // Read before close(), which may clear it.
    const QString error = f.errorString();
    f.close();
    PonPunteroNormal();
    if (!ok)
        EscribeLog(app, QStringLiteral("Fallo al escribir el fichero de impresion ") + fichero + QStringLiteral(": ") + error);
    return ok;
}

// A draw of 0 gives 100, and 0.5 gives 50.5, rounded to 50. As r stays below 1, the result doesn't
// fall under 1.
int NumeroAleatorioDeSorteo(double r)
{
    // nearbyint rounds a half to the even number in the default mode.
    return int(std::nearbyint(100.0 - 99.0 * r));
}

int DameNumeroAleatorio()
{
    return NumeroAleatorioDeSorteo(QRandomGenerator::global()->generateDouble());
}

QString DameNombreFicheroOpos(App &app)
{
    // The time is read once, so all the names tried share the same second.
    const QString inicio = QStringLiteral("Ticket_opos_") + DameNombreEquipo(app) + u'_'
                           + app.clock().time().toString(QStringLiteral("HHmmss"));
    const QString carpeta = app.state<RutasOpos>().RutaOposTicket;
    // The job folder counts too, because a sent file is gone from the program folder but may still
    // wait there. With no job folder set, that half is skipped.
    auto libre = [&](const QString &nombre) {
        return !QFileInfo::exists(app.folder().file(nombre))
               && (carpeta.isEmpty() || !QFileInfo::exists(QDir(carpeta).filePath(nombre)));
    };
    // From a drawn number, the next free one (wrapping at 100); past 100 only
    // when every number of the second is taken.
    const int primero = DameNumeroAleatorio();
    // Starting from 98 it tries 98, 99, 100, 1, 2 and so on, each number once.
    for (int i = 0; i < 100; ++i) {
        const QString nombre = inicio + QString::number((primero - 1 + i) % 100 + 1) + QStringLiteral(".txt");
        if (libre(nombre))
            return nombre;
    }
    for (int n = 101;; ++n) {
        const QString nombre = inicio + QString::number(n) + QStringLiteral(".txt");
        if (libre(nombre))
            return nombre;
    }
}

bool EnviaFicheroOpos(App &app, const QString &fichero, const QString &carpeta)
{
    const QString local = app.folder().file(fichero);
    const platform::PrintResult r = platform::handOverJobFile(local, carpeta, kMarcador);
    if (!r) {
        EscribeLog(app, QStringLiteral("Generar copia opos") + r.error);
        return false;
    }
    // The job is already delivered, so a failed delete is logged and the result stays true; false
    // would report a sent receipt as unsent.
    if (QFileInfo::exists(local) && !QFile::remove(local))
        EscribeLog(app, QStringLiteral("Generar copia opos") + QStringLiteral("No se puede borrar ") + local);
    return true;
}

bool CompruebaErrorImpresora(App &app, const QString &carpetaResultado, const QString &impresora)
{
    // The empty check comes first because QDir takes an empty path as the current folder. The
    // error file is left in place, so the notice returns on the next call while it exists.
    if (carpetaResultado.isEmpty() || !QFileInfo::exists(QDir(carpetaResultado).filePath(kFicheroError)))
        return false;
    Aviso(app, QStringLiteral("Hay un error en la impresora. ") + impresora);
    return true;
}

} // namespace tpv
