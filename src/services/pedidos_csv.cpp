/*
 * Keeps the list of orders for the kitchen display and signals each addition through a second
 * file. EscribePedidoCsv takes the folder from CarpetaPedidosCsv, asks ExistePedidoCsv whether the
 * order is already listed, appends its line and then rewrites the signal file. The list is written
 * before the signal, so a reader woken by the signal finds the new line in place.
 */
#include "services/pedidos_csv.h"

#include "core/app.h"
#include "core/registro_diario.h"
#include "state/ajustes_conexion.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace tpv {

QString CarpetaPedidosCsv(App &app)
{
    QString ruta = app.state<AjustesConexion>().RutaServidorDatos.trimmed();
    if (ruta.isEmpty() || ruta.compare(QStringLiteral("LOCAL"), Qt::CaseInsensitive) == 0)
        return DameRutaPrograma(app);
    // A share such as \\caja1\datos becomes //caja1/datos, the form QDir joins with file names.
    ruta.replace(u'\\', u'/');
    return ruta;
}

bool ExistePedidoCsv(const QString &fichero, const QString &pedido)
{
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString buscado = pedido.trimmed();
    bool hay = false;
    while (!f.atEnd()) {
        const QString linea = QString::fromLatin1(f.readLine());
        if (!linea.contains(u';'))
            continue;
        // The whole first field is compared, so order 12 does not match a line that begins "123;".
        if (linea.section(u';', 0, 0).trimmed() == buscado)
            hay = true;
    }
    return hay;
}

void EscribePedidoCsv(App &app, const QString &pedido, bool paraLlevar)
{
    const QDir carpeta(CarpetaPedidosCsv(app));
    const QString pedidos = carpeta.filePath(QStringLiteral("pedidos.csv"));
    if (ExistePedidoCsv(pedidos, pedido))
        return;
    const QByteArray ahora = app.clock().now().toString(QStringLiteral("dd/MM/yy HH:mm:ss")).toLatin1();
    QFile f(pedidos);
    // Order " 15 " to take away gives "15;03/02/25 13:05:00;LLEVAR" and CR LF; the trimmed number
    // is what ExistePedidoCsv later looks for.
    const QByteArray linea = pedido.trimmed().toLatin1() + ';' + ahora + ';' + (paraLlevar ? "LLEVAR" : "LOCAL") + "\r\n";
    bool ok = f.open(QIODevice::WriteOnly | QIODevice::Append) && f.write(linea) == linea.size();
    f.close();
    if (ok) {
        QSaveFile nuevo(carpeta.filePath(QStringLiteral("ALGONUEVO.csv")));
        // The 2 counts the CR LF. QSaveFile swaps the file in on commit, so a reader sees the old
        // time or the new one, not a partial line.
        ok = nuevo.open(QIODevice::WriteOnly) && nuevo.write(ahora + "\r\n") == ahora.size() + 2 && nuevo.commit();
    }
    if (!ok)
        EscribeLog(app, QStringLiteral("No se puede escribir pedido"));
}

} // namespace tpv
