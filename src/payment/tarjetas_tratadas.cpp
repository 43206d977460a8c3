#include "payment/tarjetas_tratadas.h"

#include "core/app.h"
#include "core/formato.h"
#include "core/registro_diario.h"
#include "platform/vb_format.h"
#include "state/estado_cajon.h"

#include <QFile>

namespace tpv {

namespace {

QStringList &lista(App &app) { return app.state<TarjetasTratadas>().Documentos; }

// Lines of the day file end with CR LF (the appender adds the LF).
bool anadeLineaTratadas(const QString &codigo, const QString &ruta)
{
    return EscribeLineaFichero(codigo + u'\r', ruta);
}

// The code as compared: two characters and the numeric value of the rest.
QString comparable(const QString &codigo)
{
    const QString resto = codigo.mid(2);
    const auto n = fmt::parseNumber(resto);
    if (!n)
        return codigo.left(2) + resto;
    return codigo.left(2) + fmt::formatNumber(*n, QString());
}

} // namespace

QString NormalizaCodigoDocumento(const QString &codigo)
{
    return codigo.left(2) + RellenaCeros(codigo.mid(2));
}

QString CodigoDocumentoCorto(const QString &codigo)
{
    return comparable(codigo);
}

QString RutaTarjetasTratadas(App &app)
{
    return DameRutaPrograma(app) + QStringLiteral("/log_tarjetas_tratadas_")
           + app.clock().now().date().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".dat");
}

int DamePosicionLibreTratadas(App &app)
{
    return int(lista(app).size());
}

void AnotaTarjetaTratada(App &app, QString &codigo, bool imprime)
{
    if (codigo.isEmpty())
        return;
    codigo = NormalizaCodigoDocumento(codigo);
    lista(app).append(codigo);
    auto &sinImprimir = app.state<TarjetasTratadas>().SinImprimir;
    sinImprimir.removeAll(codigo);
    if (!imprime)
        sinImprimir.append(codigo);
    if (!anadeLineaTratadas(codigo, RutaTarjetasTratadas(app)))
        EscribeLog(app, QStringLiteral("No se pudo anotar la tarjeta tratada ") + codigo);
}

bool EsTarjetaTratada(App &app, QString &codigo)
{
    codigo = NormalizaCodigoDocumento(codigo);
    const QString buscado = comparable(codigo);
    for (const QString &e : lista(app))
        if (!e.isEmpty() && comparable(e) == buscado)
            return true;
    return false;
}

bool ImprimeTarjetaTratada(App &app, QString &codigo)
{
    codigo = NormalizaCodigoDocumento(codigo);
    const QString buscado = comparable(codigo);
    for (const QString &e : app.state<TarjetasTratadas>().SinImprimir)
        if (comparable(e) == buscado)
            return false;
    return true;
}

void QuitaTarjetaTratada(App &app, QString &codigo)
{
    codigo = NormalizaCodigoDocumento(codigo);
    app.state<TarjetasTratadas>().SinImprimir.removeAll(codigo);
    QStringList quedan;
    for (const QString &e : lista(app))
        if (!e.isEmpty() && e != codigo)
            quedan.append(e);
    lista(app) = quedan;
    const QString ruta = RutaTarjetasTratadas(app);
    QFile::remove(ruta);
    // The file keeps its closing empty line.
    for (const QString &e : quedan + QStringList{QString()})
        anadeLineaTratadas(e, ruta);
}

void CargaTarjetasTratadas(App &app)
{
    const QString ruta = RutaTarjetasTratadas(app);
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QStringList codigos;
    while (!f.atEnd()) {
        QString linea = QString::fromLatin1(f.readLine());
        while (linea.endsWith(u'\n') || linea.endsWith(u'\r'))
            linea.chop(1);
        // A '#' inside a line would split it when the list was joined.
        codigos += linea.split(u'#');
    }
    f.close();
    QFile::remove(ruta);
    for (QString c : codigos)
        AnotaTarjetaTratada(app, c);
}

} // namespace tpv
