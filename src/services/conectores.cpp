#include "services/conectores.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/base_principal.h"
#include "core/fechas.h"
#include "core/registro_diario.h"
#include "core/rutas_ficheros.h"
#include "core/sistema.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"
#include "services/control_procesos.h"
#include "state/ajustes_conexion.h"
#include "state/interruptores_inicio.h"
#include "state/parametros_cocina.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <optional>

namespace tpv {

namespace {

inline const Ajuste<QString> kAjusteDadivaToken{"Conectores", "DadivaToken"};
inline const Ajuste<QString> kAjusteTiendaPass{"Conectores", "TiendaPass"};

// The program of the program folder, with or without ".exe", any case.
QString programaConector(App &app, const QString &ruta)
{
    for (const QString &r : {ruta, ruta + QStringLiteral(".exe")}) {
        const QString encontrado = BuscaRuta(app.folder().file(r));
        if (!encontrado.isEmpty() && QFileInfo(encontrado).isFile())
            return encontrado;
    }
    return {};
}

std::optional<QString> valorParametroConector(App &app, const QString &codigo)
{
    const db::Recordset rs =
        SesionPrincipal(app).query(TPV_SQL("SELECT valor FROM parametros WHERE codigo = ?"), {codigo});
    if (rs.isEmpty())
        return std::nullopt;
    return rs.isNull(QStringLiteral("valor")) ? QString() : rs.text(QStringLiteral("valor"));
}

// The row's value; a missing row is added empty.
QString parametroOAnade(App &app, const QString &codigo, const QString &descripcion)
{
    if (const auto v = valorParametroConector(app, codigo))
        return v->trimmed();
    SesionPrincipal(app).execute(TPV_SQL("INSERT INTO parametros (codigo, descripcion, valor) VALUES (?, ?, '')"),
                                 {codigo, descripcion});
    return {};
}

// A secret of the machine settings; one still in the shared table moves here.
QString secretoConector(App &app, const Ajuste<QString> &ajuste, const QString &codigo, const QString &enMemoria = {})
{
    QString antiguo = enMemoria;
    try {
        if (const auto v = valorParametroConector(app, codigo); v && !v->isEmpty())
            antiguo = *v;
        if (!antiguo.isEmpty() && ajuste.lee(app).isEmpty() && ajuste.guarda(app, antiguo.trimmed())) {
            SesionPrincipal(app).execute(TPV_SQL("UPDATE parametros SET valor = '' WHERE codigo = ?"), {codigo});
            EscribeLog(app, QStringLiteral("La clave ") + codigo + QStringLiteral(" pasa a los ajustes de la máquina"));
        }
    } catch (const db::DbError &) {
    }
    return ajuste.lee(app).trimmed();
}

void mueveFicheros(const QString &desde, const QString &hasta)
{
    const QDir d(desde);
    for (const QString &n : d.entryList(QDir::Files)) {
        const QString destino = QDir(hasta).filePath(n);
        QFile::remove(destino);
        if (QFile::copy(d.filePath(n), destino))
            QFile::remove(d.filePath(n));
    }
}

// What the operator is told when a connector found in the program folder
// does not start: what stops working, and which program.
AvisoFalloCompanero avisoConexion(const QString &titulo, const QString &ruta)
{
    return {titulo, QStringLiteral("No se ha podido arrancar la conexión ") + QDir::toNativeSeparators(ruta)};
}

} // namespace

void ArrancaConectorCoverManager(App &app)
{
    if (EstaEnEjecucion(app, QStringLiteral("palvo.covermanager.exe")))
        return;
    const QString ruta = programaConector(app, QStringLiteral("CoverManager/palvo.coverManager"));
    if (ruta.isEmpty())
        return;
    const auto &c = app.state<AjustesConexion>();
    ArrancaCompanero(app, ruta, {c.ServidorSql, c.NombreBase}, {}, true,
                     avisoConexion(QStringLiteral("Las reservas online pueden no funcionar"), ruta));
    Espera(1000);
}

void VaciaCarpetasDadiva(App &app)
{
    const QString base = app.folder().file(QStringLiteral("ConectorDadiva"));
    const QString desechados = base + QStringLiteral("/Desechados");
    for (const char *sub : {"input", "Output", "Desechados"})
        if (BuscaRuta(base + u'/' + QLatin1String(sub)).isEmpty() && !QDir().mkpath(base + u'/' + QLatin1String(sub))) {
            EscribeLog(app, QStringLiteral("Error borrando dadiva. No se puede crear ") + QLatin1String(sub));
            return;
        }
    const QString destino = BuscaRuta(desechados);
    for (const char *sub : {"input", "output"}) {
        const QString carpeta = BuscaRuta(base + u'/' + QLatin1String(sub));
        if (!carpeta.isEmpty())
            mueveFicheros(carpeta, destino);
    }
}

void ArrancaConectorDadiva(App &app)
{
    if (EstaEnEjecucion(app, QStringLiteral("ConectorDadiva.exe")))
        return;
    const QString ruta = programaConector(app, QStringLiteral("ConectorDadiva/ConectorDadiva"));
    if (ruta.isEmpty()) {
        EscribeLog(app, QStringLiteral("No se ha podido arrancar el control de pedidos online."));
        app.state<InterruptoresInicio>().ConRepartoOnline = false;
        return;
    }
    VaciaCarpetasDadiva(app);
    auto &cocina = app.state<ParametrosCocina>();
    const QString local = cocina.DadivaLocal.trimmed();
    const QString token = secretoConector(app, kAjusteDadivaToken, QStringLiteral("DADIVA_TOKEN"), cocina.DadivaToken);
    cocina.DadivaToken.clear();
    QStringList argumentos;
    const auto &c = app.state<AjustesConexion>();
    if (!local.isEmpty() && !token.isEmpty())
        argumentos = {local, c.ServidorSql, c.NombreBase};
    app.state<InterruptoresInicio>().ConRepartoOnline = true;
    qputenv("TPV_DADIVA_TOKEN", token.toUtf8());
    // Not watched: a restart by the clock would not hand it its token.
    const qint64 pid = ArrancaCompanero(app, ruta, argumentos, {}, false,
                                        avisoConexion(QStringLiteral("Los pedidos online no funcionaran"), ruta));
    qunsetenv("TPV_DADIVA_TOKEN");
    if (pid == 0)
        app.state<InterruptoresInicio>().ConRepartoOnline = false;
    Espera(1000);
}

bool ExisteConectorWooCommerce(App &app)
{
    return !programaConector(app, QStringLiteral("ConectorWooCommerce/ConectorWooCommerce")).isEmpty();
}

void ArrancaConectorWooCommerce(App &app)
{
    try {
        if (!ExisteConectorWooCommerce(app))
            return;
        const QString ftp = parametroOAnade(app, QStringLiteral("TIENDA_FTP"), QStringLiteral("Ftp de la tienda virtual"));
        const QString usuario = parametroOAnade(app, QStringLiteral("TIENDA_USER"), QStringLiteral("Usuario del ftp "));
        parametroOAnade(app, QStringLiteral("TIENDA_PASS"), QStringLiteral("Password ftp tienda"));
        const QString clave = secretoConector(app, kAjusteTiendaPass, QStringLiteral("TIENDA_PASS"));
        if (ftp.isEmpty() || usuario.isEmpty() || clave.isEmpty())
            return;
        if (EstaEnEjecucion(app, QStringLiteral("ConectorWooCommerce.exe")))
            return;
        app.state<InterruptoresInicio>().ConRepartoOnline = true;
        qputenv("TPV_TIENDA_PASS", clave.toUtf8());
        // The web shop is no till's work: a connector that does not start is
        // left to the day log.
        AvisoFalloCompanero callado;
        callado.callado = true;
        ArrancaCompanero(app, programaConector(app, QStringLiteral("ConectorWooCommerce/ConectorWooCommerce")),
                         {app.state<AjustesConexion>().ServidorSql, ftp, usuario}, {}, false, callado);
        qunsetenv("TPV_TIENDA_PASS");
        Espera(1000);
    } catch (const db::DbError &) {
    }
}

void BorraPedidosOnlineAntiguos(App &app)
{
    db::Connection &c = SesionPrincipal(app);
    const QDateTime corte = app.clock().now().addDays(-7);
    db::Recordset rs = c.query(TPV_SQL("SELECT IDEXTERNO, Total, FechaCreacion, Nombre, Apellidos, Telefono, "
                                       "nombremarket, CodigoMarket FROM pedidoonline WHERE fechacreacion < ?"),
                               {corte});
    if (rs.isEmpty())
        return;
    EscribeLog(app, QStringLiteral("Borrando pedidos antiguos"));
    for (; !rs.eof(); rs.moveNext())
        EscribeLog(app, rs.text(QStringLiteral("IDEXTERNO")) + u' ' + rs.text(QStringLiteral("Total")) + QStringLiteral("€ ")
                            + rs.text(QStringLiteral("FechaCreacion")) + u' ' + rs.text(QStringLiteral("Nombre")) + u' '
                            + rs.text(QStringLiteral("Apellidos")) + u' ' + rs.text(QStringLiteral("Telefono")) + u' '
                            + rs.text(QStringLiteral("nombremarket")) + u' ' + rs.text(QStringLiteral("CodigoMarket")));
    c.execute(TPV_SQL("DELETE FROM pedidoonline WHERE fechacreacion < ?"), {app.clock().now().addDays(-7)});
}

} // namespace tpv
