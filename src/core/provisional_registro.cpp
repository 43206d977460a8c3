// Minimal day log and number helpers, until the full ones replace them.
#include "app.h"
#include "formato.h"
#include "registro_diario.h"

#include "platform/vb_format.h"

#include <QDateTime>
#include <QFile>
#include <QTextStream>

namespace tpv {

bool EscribeLineaFichero(const QString &texto, const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return false;
    QTextStream out(&f);
    out << texto << '\n';
    return out.status() == QTextStream::Ok;
}

QString DameRutaPrograma(App &app) { return app.folder().path(); }

bool EscribeLog(App &app, const QString &texto)
{
    auto &st = app.state<EstadoRegistro>();
    if (texto == st.UltimoTextoLog)
        return false;
    st.UltimoTextoLog = texto;
    const QDateTime now = app.clock().now();
    const QString file = app.folder().file(QStringLiteral("log_") + now.toString(QStringLiteral("ddMMyy")) + QStringLiteral(".dat"));
    return EscribeLineaFichero(now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + u' ' + texto, file);
}

bool EscribeLogFichero(App &app, const QString &ruta, const QString &texto)
{
    app.state<EstadoRegistro>().UltimoTextoLog = texto;
    return EscribeLineaFichero(texto, ruta);
}

QString RellenaCeros(const QString &texto) { return (QStringLiteral("0000000000000") + texto).right(13); }

double RedondeaDosDecimales(double valor) { return fmt::roundHalfAway(valor, 2); }

} // namespace tpv
