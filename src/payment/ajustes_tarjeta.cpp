/*
 * Reads and writes single entries of a profile file and, on top of that, loads the card terminal's
 * request list into EstadoTarjeta. Each read or write goes through the whole file again and
 * nothing is kept between calls. The load either finds the file and reads each key with its
 * default, or creates it key by key and fills the list from the table instead.
 */
#include "payment/ajustes_tarjeta.h"

#include "core/app.h"
#include "core/registro_diario.h"
#include "state/estado_tarjeta.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tpv {

namespace {

// One row per key; `entrada` is its index in DatosPeticionTarjeta and must stay below 10, the
// length the list is created with.
struct ClaveTarjeta {
    const char *clave;
    const char *defecto;
    // Used only by the run that creates the file, whereas `defecto` is what goes into the file and
    // what later reads fall back on.
    const char *valorPrimeraVez;
    int entrada;
};

const ClaveTarjeta kClaves[] = {
    {"IP", "127.0.0.1", "127.0.0.1", 0},
    {"PUERTO", "8888", "8888", 1},
    {"CODIGO_LECTOR", "58317690", "58317690", 3},
    {"TCOD", "", "QRT47", 6},
    {"NOMBRE_LOCAL", "PAYTEF", "PAYTEF", 7},
    {"POBLACION", "28223 MADRID", "28223 MADRID", 8},
};

constexpr int kLargoValorIni = 255;

QStringList leeLineas(const QString &ruta, bool *existe = nullptr)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        if (existe)
            *existe = false;
        return {};
    }
    if (existe)
        *existe = true;
    // Profile files are single-byte text.
    QString texto = QString::fromLatin1(f.readAll());
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return texto.split(u'\n');
}

// `nombre` is written only when the line is a header; "[ PAYMENTS ]" gives "PAYMENTS".
bool esSeccion(const QString &linea, QString *nombre)
{
    const QString t = linea.trimmed();
    if (!t.startsWith(u'[') || !t.endsWith(u']'))
        return false;
    *nombre = t.mid(1, t.size() - 2).trimmed();
    return true;
}

} // namespace

// The first match wins. A key that is present with nothing after "=" gives an empty text, not the
// default.
QString LeeValorIni(const QString &ruta, const QString &seccion, const QString &clave, const QString &defecto)
{
    bool enSeccion = false;
    for (const QString &linea : leeLineas(ruta)) {
        QString nombre;
        if (esSeccion(linea, &nombre)) {
            enSeccion = nombre.compare(seccion, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!enSeccion)
            continue;
        // Only the first "=" separates, so a value may contain more of them: "TCOD = A=B" gives
        // "A=B".
        const qsizetype igual = linea.indexOf(u'=');
        if (igual < 0 || linea.left(igual).trimmed().compare(clave, Qt::CaseInsensitive) != 0)
            continue;
        return linea.mid(igual + 1).trimmed().left(kLargoValorIni);
    }
    return defecto;
}

bool GrabaValorIni(const QString &ruta, const QString &seccion, const QString &clave, const QString &valor)
{
    QStringList lineas = leeLineas(ruta);
    // Reading a text that ends in a line break leaves an empty last element; without this the file
    // would grow by a blank line on each write.
    while (!lineas.isEmpty() && lineas.constLast().isEmpty())
        lineas.removeLast();
    const QString nueva = clave + u'=' + valor;
    qsizetype inicio = -1;
    // `fin` is one past the section's last line: the next header of whatever name, or the end of
    // the file.
    qsizetype fin = lineas.size();
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        QString nombre;
        if (!esSeccion(lineas.at(i), &nombre))
            continue;
        if (inicio >= 0) {
            fin = i;
            break;
        }
        if (nombre.compare(seccion, Qt::CaseInsensitive) == 0)
            inicio = i;
    }
    if (inicio < 0) {
        lineas << u'[' + seccion + u']' << nueva;
    } else {
        bool puesta = false;
        for (qsizetype i = inicio + 1; i < fin; ++i) {
            const qsizetype igual = lineas.at(i).indexOf(u'=');
            if (igual >= 0 && lineas.at(i).left(igual).trimmed().compare(clave, Qt::CaseInsensitive) == 0) {
                lineas[i] = nueva;
                puesta = true;
                break;
            }
        }
        if (!puesta) {
            // Steps back over blank lines so the key joins the section's entries. With the header
            // at 0, a key at 1, a blank at 2 and the next header at 3, `donde` goes from 3 to 2.
            qsizetype donde = fin;
            while (donde > inicio + 1 && lineas.at(donde - 1).trimmed().isEmpty())
                --donde;
            lineas.insert(donde, nueva);
        }
    }
    // QSaveFile replaces the old file only on commit, so a failed write leaves the previous
    // settings whole.
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write((lineas.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toLatin1());
    return f.commit();
}

void CargaAjustesTarjeta(App &app)
{
    auto &st = app.state<EstadoTarjeta>();
    st.DatosPeticionTarjeta = QStringList(10, QString());
    const QString ruta = app.folder().file(QStringLiteral("Spire.ini"));
    const QString seccion = QString::fromLatin1(kSeccionTarjeta);
    if (QFileInfo(ruta).isFile()) {
        for (const ClaveTarjeta &c : kClaves)
            st.DatosPeticionTarjeta[c.entrada] =
                LeeValorIni(ruta, seccion, QString::fromLatin1(c.clave), QString::fromLatin1(c.defecto));
        return;
    }
    bool escrito = true;
    // The call stands left of && so that each key is still tried after one has failed.
    for (const ClaveTarjeta &c : kClaves)
        escrito = GrabaValorIni(ruta, seccion, QString::fromLatin1(c.clave), QString::fromLatin1(c.defecto)) && escrito;
    if (!escrito)
        EscribeLog(app, QStringLiteral("No se pudo crear ") + ruta);
    // Filled even when the file could not be written, so the terminal has its settings for this
    // run.
    for (const ClaveTarjeta &c : kClaves)
        st.DatosPeticionTarjeta[c.entrada] = QString::fromLatin1(c.valorPrimeraVez);
}

} // namespace tpv
