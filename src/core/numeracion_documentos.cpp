#include "core/numeracion_documentos.h"

#include "core/base_principal.h"
#include "state/estado_facturacion_certificada.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/numeracion.h"
#include "core/registro_diario.h"
#include "platform/wait.h"
#include "state/parametros_documentos.h"

namespace tpv {

namespace {

// Attempts before a failure to number reaches the caller: the user has seen
// the error each time, and an endless retry would hang the till.
constexpr int kIntentosNumero = 3;
constexpr int kIntentosConexion = 3;

// Opens Connection1 again on its own connection string; false when it
// cannot be reached.
bool reabrePrincipal(App &app)
{
    DataConnection &c = BasePrincipal(app);
    try {
        if (c.isOpen())
            c.close();
    } catch (const db::DbError &) {
    }
    try {
        c.open();
        return true;
    } catch (const db::DbError &) {
        return false;
    }
}

} // namespace

QString LetraTipoDocumento(const QString &tipo)
{
    const QString t = tipo.trimmed().toUpper();
    if (t == u"0" || t == u"F")
        return QStringLiteral("F");
    if (t == u"1" || t == u"T")
        return QStringLiteral("T");
    if (t == u"2" || t == u"A")
        return QStringLiteral("A");
    if (t == u"3" || t == u"4" || t == u"P")
        return QStringLiteral("P");
    if (t == u"5" || t == u"X")
        return QStringLiteral("X");
    if (t == u"6" || t == u"N")
        return QStringLiteral("N");
    return QStringLiteral("T");
}

QString DameNumeroContador(App &app, const QString &serie, const QString &tipo)
{
    const QString codigo = LetraTipoDocumento(tipo) + serie;
    const bool enCadena = app.state<EstadoFacturacionCertificada>().FacturacionCertificada;
    for (int intento = 1;; ++intento) {
        try {
            if (enCadena)
                TomaBloqueoNumeracion(app);
            return QString::number(AvanzaContadorDocumentos(app, codigo));
        } catch (const NumeracionBloqueada &) {
            throw;
        } catch (const db::DbError &e) {
            // Inside the caller's transaction nothing is reopened or shown:
            // the whole transaction rolls back and its owner decides.
            if (BasePrincipal(app).inTransaction()) {
                EscribeLog(app, QStringLiteral("error obtener documento ") + e.message());
                throw;
            }
            if (e.kind() == db::ErrorKind::ConnectionLost && intento < kIntentosConexion) {
                EscribeLog(app, QStringLiteral("error obtener documento"));
                EscribeLog(app, e.message());
                if (reabrePrincipal(app))
                    continue;
            }
            auto &d = app.state<EstadoDialogos>();
            d.TipoMensaje = 1;
            d.TextoMensaje = QStringLiteral("Error al asignar nº de ") + app.state<ParametrosDocumentos>().TextoDocF
                           + QStringLiteral(" ") + QChar(13) + TextoError(e);
            EscribeLog(app, QStringLiteral("Error al asignar nº de ") + app.state<ParametrosDocumentos>().TextoDocF + u' '
                                + TextoErrorRegistro(e));
            MuestraMensaje(app);
            return {};
        }
    }
}

QString DameSiguienteNumeroDocumento(App &app, const QString &serie, const QString &tipo)
{
    QString numero;
    for (int intento = 1; numero.isEmpty(); ++intento) {
        numero = DameNumeroContador(app, serie, tipo);
        if (!numero.isEmpty())
            break;
        if (intento >= kIntentosNumero)
            throw db::DbError(db::ErrorKind::Other,
                              QStringLiteral("No se ha podido asignar número de documento a la serie ") + serie);
        platform::sleepKeepingAlive(10);
        if (!BasePrincipal(app).isOpen())
            reabrePrincipal(app);
    }
    if (app.state<EstadoFacturacionCertificada>().FacturacionCertificada) {
        const QString letra = LetraTipoDocumento(tipo);
        // Each skip advances the shared counter too, so the skipped number
        // is not offered to another till either.
        while (ExisteDocumentoSinZeta(app, numero, serie, letra)) {
            numero = QString::number(AvanzaContadorDocumentos(app, letra + serie));
            EscribeLog(app, QStringLiteral("Colision temporal ") + letra + serie + numero);
        }
    }
    return numero;
}

} // namespace tpv
