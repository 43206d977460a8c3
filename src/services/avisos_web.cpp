#include "services/avisos_web.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "platform/connection.h"
#include "platform/statement_registry.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/estado_avisos_web.h"

#include <QDateTime>
#include <QFile>

#include <stdexcept>

namespace tpv {

namespace {

constexpr int kMaxErrores = 10;
// The width of AvisoWEB.DescripcionCaja.
constexpr int kAnchoDescripcionCaja = 20;

// "Not yet" in the confirmation and reading dates.
const QDateTime kSinFecha(QDate(2001, 1, 1), QTime(0, 0));

void cuentaError(App &app)
{
    if (++app.state<EstadoAvisosWeb>().ErroresAvisosWeb > kMaxErrores - 1)
        EscribeLog(app, QStringLiteral(" desactivamos avisos por mas de 10 errores"));
}

} // namespace

void RevisaAvisosWeb(App &app)
{
    if (app.state<EstadoAvisosWeb>().ErroresAvisosWeb >= kMaxErrores || !EsServidorSql(app))
        return;
    if (app.state<AjustesCajonAutomatico>().CajonServidor)
        PublicaDatosCajonWeb(app);
    MuestraAvisoWebPendiente(app);
}

void CuentaTickAvisosWeb(App &app, bool revisa)
{
    auto &e = app.state<EstadoAvisosWeb>();
    if (revisa && e.ContadorAvisosWeb > 10)
        RevisaAvisosWeb(app);
    if (e.ContadorAvisosWeb < 30000)
        ++e.ContadorAvisosWeb;
}

bool GrabaMensajeWeb(App &app, const QString &texto)
{
    try {
        // Only a server database is shared with the central office: a
        // till alone keeps no notices anyone would read.
        if (!EsServidorSql(app))
            throw std::runtime_error("la base de datos de esta caja no comparte avisos con la central");
        SesionPrincipal(app).execute(
            TPV_SQL("INSERT INTO AvisoWEB (TIPO, Aviso, DescripcionCaja, NCAJA, Ver_TPV, Ver_Central, FechaEnvio, "
                    "LEIDO, FechaConfirmacion, FechaLectura) VALUES ('3', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {texto.left(200), (u' ' + DameNombreEquipo(app) + u' ').left(kAnchoDescripcionCaja), app.state<AjustesCaja>().CajaDefecto,
             false, true, app.clock().now(), false, kSinFecha, kSinFecha});
        return true;
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Error en Mensajes Pendientes ") + QString::fromUtf8(e.what()));
        cuentaError(app);
        return false;
    }
}

void MuestraAvisoWebPendiente(App &app)
{
    if (EstaFormularioCargado(app, QStringLiteral("FrmMensaje")))
        return;
    qint64 id = 0;
    QString aviso;
    try {
        db::Recordset rs = SesionPrincipal(app).query(
            TPV_SQL("SELECT id, Aviso FROM AvisoWEB WHERE Ver_Central = 0 AND LEIDO = 0 AND TIPO = '3' "
                    "ORDER BY FechaEnvio, id"));
        rs.moveFirst();
        if (rs.eof())
            return;
        id = rs.integer(QStringLiteral("id"));
        aviso = rs.text(QStringLiteral("Aviso"));
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Error en Mensajes Pendientes ") + QString::fromUtf8(e.what()));
        cuentaError(app);
        return;
    }
    auto &d = app.state<EstadoDialogos>();
    app.state<EstadoFrmMensaje>().EsImportante = true;
    d.TextoMensaje = aviso;
    d.TipoMensaje = 2;
    if (MuestraMensaje(app))
        MarcaAvisoWebLeido(app, id);
}

void MarcaAvisoWebLeido(App &app, qint64 id)
{
    try {
        SesionPrincipal(app).execute(TPV_SQL("UPDATE AvisoWEB SET LEIDO = ? WHERE id = ?"), {true, id});
    } catch (const std::exception &) {
        cuentaError(app);
    }
}

void PublicaDatosCajonWeb(App &app)
{
    QFile fichero(app.folder().file(QStringLiteral("DatosCajonBase.txt")));
    if (!fichero.exists())
        return;
    try {
        if (!fichero.open(QIODevice::ReadOnly | QIODevice::Text))
            throw std::runtime_error("no se puede abrir DatosCajonBase.txt");
        // The name as its column holds it (20 characters): a longer host
        // name would fail every insert, and the file would never go.
        const QString equipo = DameNombreEquipo(app).left(kAnchoDescripcionCaja);
        db::Connection &c = SesionPrincipal(app);
        c.execute(TPV_SQL("DELETE FROM AvisoWEB WHERE TIPO = '2' AND DescripcionCaja = ?"), {equipo});
        while (!fichero.atEnd()) {
            QString linea = QString::fromUtf8(fichero.readLine());
            while (linea.endsWith(u'\n') || linea.endsWith(u'\r'))
                linea.chop(1);
            // The euro sign's bytes read in the wrong code page.
            linea.replace(QStringLiteral("â‚¬"), QStringLiteral("€"));
            if (linea.isEmpty())
                continue;
            c.execute(TPV_SQL("INSERT INTO AvisoWEB (TIPO, Aviso, DescripcionCaja, NCAJA, Ver_TPV, Ver_Central, "
                              "FechaEnvio, LEIDO, FechaConfirmacion, FechaLectura) "
                              "VALUES ('2', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {linea, equipo, app.state<AjustesCaja>().CajaDefecto, false, true, app.clock().now(), false,
                       kSinFecha, kSinFecha});
        }
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral(" Error al escribir datos avisosweb"));
        EscribeLog(app, QString::fromUtf8(e.what()));
        return;
    }
    fichero.close();
    QFile::remove(fichero.fileName());
}

} // namespace tpv
