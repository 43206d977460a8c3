#include "startup/rapidos_festivos.h"

#include "core/base_principal.h"
#include "state/catalogo_listas.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "core/dialecto_sql.h"
#include "platform/vb_format.h"
#include "platform/statement_registry.h"

namespace tpv {

using db::DbError;
using db::Recordset;

namespace {

// Hours and minutes of a stored time of day, through the dialect's time
// text, so both engines drop the seconds alike.
QTime horaMinutos(App &app, const QVariant &valor)
{
    const QString texto = FormateaHoraSql(app, valor, QStringLiteral("HH:MM"));
    const QVariant leida = fmt::parseDateTime(texto);
    QTime t;
    if (leida.typeId() == QMetaType::QTime)
        t = leida.toTime();
    else if (leida.typeId() == QMetaType::QDateTime)
        t = leida.toDateTime().time();
    if (!t.isValid())
        throw DbError(db::ErrorKind::Other, QStringLiteral("La hora %1 no es válida").arg(valor.toString()));
    return QTime(t.hour(), t.minute());
}

// A holiday as the tariff logic asks for it: "dd/mm/yyyy". The databases
// keep dates as date values (ISO text on the desktop file); text in any
// other form is taken as it is.
QString textoFestivo(const QVariant &valor)
{
    if (valor.isNull())
        throw DbError(db::ErrorKind::Other, QStringLiteral("Valor nulo en el campo Fecha de festivos"));
    QVariant fecha = valor;
    if (valor.typeId() == QMetaType::QString)
        fecha = fmt::parseIsoDateTime(valor.toString().trimmed());
    if (fecha.typeId() == QMetaType::QDate)
        return fecha.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (fecha.typeId() == QMetaType::QDateTime)
        return fecha.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    return valor.toString();
}

} // namespace

void CargaRapidosHorario(App &app)
{
    auto &lista = app.state<CatalogoInicio>().ListaRapidosHorario;
    Recordset rs = BasePrincipal(app).execute(TPV_SQL("select * from rapidoshorario"));
    const int n = rs.recordCount();
    if (n == 0) {
        lista = {FranjaRapidos{}, FranjaRapidos{QTime(0, 0), QTime(23, 59), QStringLiteral("T")}};
        return;
    }
    lista = QList<FranjaRapidos>(n + 1);
    rs.moveFirst();
    for (int i = 1; i <= n; ++i, rs.moveNext()) {
        if (rs.isNull(QStringLiteral("Codigo")))
            continue;
        FranjaRapidos &f = lista[i];
        f.Codigo = rs.text(QStringLiteral("Codigo"));
        const QVariant ini = rs.value(QStringLiteral("HoraIni"));
        f.HoraIni = ini.isNull() ? QTime(0, 0) : horaMinutos(app, ini);
        const QVariant fin = rs.value(QStringLiteral("HoraFin"));
        f.HoraFin = fin.isNull() ? QTime(23, 59) : horaMinutos(app, fin);
    }
}

void CargaFestivos(App &app)
{
    auto &lista = app.state<CatalogoInicio>().ListaFestivos;
    try {
        Recordset rs = BasePrincipal(app).execute(TPV_SQL("select * from festivos "));
        const int n = rs.recordCount();
        if (n == 0) {
            // A placeholder no asked date equals.
            lista = {QString(), QStringLiteral("1/1/1973")};
            return;
        }
        QStringList fechas{QString()};
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            fechas << textoFestivo(rs.value(QStringLiteral("Fecha")));
        lista = fechas;
    } catch (const std::exception &) {
        lista = {QString(), QString()};
    }
}

} // namespace tpv
