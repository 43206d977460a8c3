#include "services/tabla_pincode.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "platform/schema.h"
#include "core/registro_diario.h"
#include "platform/statement_registry.h"
#include "state/ajustes_dispositivos.h"

#include "platform/dialog_service.h"
#include "services/frm_codigo_pin.h"

#include <QDeadlineTimer>
#include <QUrl>

#include <algorithm>

namespace tpv {

void CreaTablaPinCode(App &app)
{
    std::vector<db::SchemaTable> tablas;
    for (db::SchemaTable &t : db::currentSchema())
        if (t.name.compare(QLatin1String("PinCode"), Qt::CaseInsensitive) == 0)
            tablas.push_back(std::move(t));
    db::applySchema(BasePrincipal(app).session(), tablas);
}

namespace {

// The print text of the oldest stored code, which leaves the store; empty
// when the store holds none.
QString tomaPinCodeGuardado(App &app)
{
    db::Connection &c = BasePrincipal(app).session();
    const auto texto = [](const QString &codigo) {
        return QStringLiteral("Usuario:") + codigo.left(5) + QStringLiteral(" Contraseña:") + codigo.mid(5);
    };
    // The tills sharing the server take the oldest code and remove it in
    // one statement, so two tills never print the same code; when another
    // till took that row at the same instant nothing comes back and the
    // next oldest is tried. A desktop file serves one till alone.
    for (int intento = 0; intento < 10; ++intento) {
        if (c.engine() == db::Engine::PostgreSQL) {
            if (c.query(TPV_SQL_SERVIDOR("SELECT Id FROM PinCode LIMIT 1")).isEmpty())
                return {};
            const db::Recordset rs = c.query(TPV_SQL_SERVIDOR(
                "DELETE FROM PinCode WHERE Id = (SELECT MIN(Id) FROM PinCode) RETURNING Codigo"));
            if (!rs.isEmpty())
                return texto(rs.text(QStringLiteral("Codigo")));
            continue;
        }
        const db::Recordset rs = c.query(TPV_SQL_ESCRITORIO("SELECT Id, Codigo FROM PinCode ORDER BY Id"));
        if (rs.isEmpty())
            return {};
        if (c.execute(TPV_SQL_ESCRITORIO("DELETE FROM PinCode WHERE Id = ?"), {rs.value(QStringLiteral("Id"))}) == 1)
            return texto(rs.text(QStringLiteral("Codigo")));
    }
    return {};
}

// Tops the store up towards `objetivo` codes within `segundos`; with
// `alMenosUna`, one request is made even when the store is full enough.
int rellena(App &app, int objetivo, int segundos, bool alMenosUna)
{
    const QUrl direccion(app.state<AjustesDispositivos>().PincodeDireccion.trimmed());
    if (direccion.isEmpty() || !direccion.isValid()
        || (direccion.scheme() != u"http" && direccion.scheme() != u"https"))
        return 0;
    BorraPinCodesCaducados(app);
    const int faltan = std::max(objetivo - CuentaPinCodes(app), alMenosUna ? 1 : 0);
    const QDeadlineTimer plazo(qint64(segundos) * 1000);
    int guardados = 0;
    for (int peticion = 0; peticion < faltan && (peticion == 0 || !plazo.hasExpired()); ++peticion) {
        FRmCodigoPin ventana(app);
        ventana.PlazoMs = int(qMax<qint64>(1, plazo.remainingTime()));
        app.dialogs().show(ventana);
        if (!ventana.Fallo().isEmpty())
            EscribeLog(app, QStringLiteral("FtmCodigopin ") + ventana.Fallo());
        const int antes = CuentaPinCodes(app);
        GuardaPinCode(app, ventana.Respuesta());
        guardados += CuentaPinCodes(app) - antes;
    }
    return guardados;
}

} // namespace

QString SacaPinCode(App &app)
{
    const QString texto = tomaPinCodeGuardado(app);
    if (!texto.isEmpty())
        return texto;
    RellenaPinCodesUrgente(app);
    return tomaPinCodeGuardado(app);
}

void GuardaPinCode(App &app, const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c.isEmpty() || c.size() > 50)
        return;
    for (const QChar ch : c)
        if (!ch.isDigit())
            return;
    const QDateTime ahora = app.clock().now();
    BasePrincipal(app).session().execute(
        TPV_SQL("INSERT INTO PinCode (Codigo, HoraIngreso, DiaIngreso) VALUES (?, ?, ?)"),
        {c, QTime(ahora.time().hour(), ahora.time().minute()), ahora.date()});
}

int CuentaPinCodes(App &app)
{
    const db::Recordset rs = BasePrincipal(app).session().query(TPV_SQL("SELECT COUNT(*) AS n FROM PinCode"));
    return rs.isEmpty() ? 0 : rs.value(QStringLiteral("n")).toInt();
}

void BorraPinCodesCaducados(App &app)
{
    db::Connection &c = BasePrincipal(app).session();
    const QDateTime limite = app.clock().now().addSecs(-6 * 3600);
    db::Recordset rs = c.query(TPV_SQL("SELECT Id, HoraIngreso, DiaIngreso FROM PinCode"));
    QVariantList caducados;
    for (; !rs.eof(); rs.moveNext()) {
        const QDate dia = rs.value(QStringLiteral("DiaIngreso")).toDate();
        const QVariant v = rs.value(QStringLiteral("HoraIngreso"));
        QTime hora = v.toTime();
        if (!hora.isValid())
            hora = QTime::fromString(v.toString().left(5), QStringLiteral("HH:mm"));
        // A code of unknown age is no longer trusted either.
        if (!dia.isValid() || !hora.isValid() || limite > QDateTime(dia, hora))
            caducados << rs.value(QStringLiteral("Id"));
    }
    for (const QVariant &id : caducados)
        c.execute(TPV_SQL("DELETE FROM PinCode WHERE Id = ?"), {id});
}

int RellenaPinCodes(App &app, int objetivo, int segundos)
{
    return rellena(app, objetivo, segundos, false);
}

int RellenaPinCodesUrgente(App &app)
{
    return rellena(app, 10, 30, true);
}

} // namespace tpv
