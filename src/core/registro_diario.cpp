#include "core/registro_diario.h"

#include "core/app.h"
#include "core/puntero_raton.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace tpv {

namespace {

QString rutaLocal(const QString &ruta)
{
    QString out = ruta;
    return out.replace(u'\\', u'/');
}

// Opens (creating when missing), writes one line and closes; false on
// any failure, with the file closed. The pointer goes back to the arrow in
// every case.
bool anadeLinea(const QString &ruta, const QString &texto)
{
    bool ok = false;
    if (!ruta.isEmpty()) {
        QFile f(rutaLocal(ruta));
        if (f.open(QIODevice::WriteOnly | QIODevice::Append)) {
            const QByteArray linea = texto.toUtf8() + '\n';
            ok = f.write(linea) == linea.size() && f.flush();
            f.close();
            ok = ok && f.error() == QFileDevice::NoError;
        }
    }
    PonPunteroNormal();
    return ok;
}

void agregaLinea(QStringList &buffer, const QString &texto)
{
    if (buffer.isEmpty())
        buffer.append(QString());
    buffer.append(texto);
}

} // namespace

QString DameRutaPrograma(App &app)
{
    QString ruta = app.folder().path();
    if (ruta.endsWith(u'/') || ruta.endsWith(u'\\'))
        ruta.chop(1);
    return ruta;
}

QString DameRutaLogDiario(App &app, const QDate &fecha)
{
    return DameRutaPrograma(app) + QStringLiteral("/log_") + fecha.toString(QStringLiteral("ddMMyy"))
           + QStringLiteral(".dat");
}

QString OcultaClaves(const QString &texto)
{
    if (!texto.contains(QStringLiteral("pwd"), Qt::CaseInsensitive)
        && !texto.contains(QStringLiteral("password"), Qt::CaseInsensitive))
        return texto;
    const QRegularExpression clave(QStringLiteral(R"((password|pwd)(\s*=\s*)("[^"]*"|[^;\r\n]*))"),
                                   QRegularExpression::CaseInsensitiveOption);
    QString out = texto;
    return out.replace(clave, QStringLiteral("\\1\\2****"));
}

bool EscribeLog(App &app, const QString &texto)
{
    auto &st = app.state<EstadoRegistro>();
    if (texto == st.UltimoTextoLog) {
        PonPunteroNormal();
        return false;
    }
    // Remembered before writing, so a text whose write fails is not retried at once.
    st.UltimoTextoLog = texto;
    const QDateTime ahora = app.clock().now();
    return anadeLinea(DameRutaLogDiario(app, ahora.date()),
                      ahora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + u' ' + OcultaClaves(texto));
}

bool EscribeLogFichero(App &app, const QString &ruta, const QString &texto)
{
    app.state<EstadoRegistro>().UltimoTextoLog = texto;
    return anadeLinea(ruta, texto);
}

bool EscribeLineaFichero(const QString &texto, const QString &ruta) { return anadeLinea(ruta, texto); }

void AgregaLineaInforme(App &app, const QString &texto)
{
    agregaLinea(app.state<EstadoRegistro>().LineasInforme, texto);
}

void AgregaLineaCamaras(App &app, const QString &texto)
{
    agregaLinea(app.state<EstadoRegistro>().LineasCamaras, texto);
}

void CreaCarpetaSiNoExiste(const QString &ruta)
{
    const QString local = rutaLocal(ruta);
    if (local.isEmpty() || QFileInfo(local).isDir())
        return;
    QDir().mkdir(local);
}

QString DevuelveRuta(const QString &ruta) { return ruta; }

} // namespace tpv
