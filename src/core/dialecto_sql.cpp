#include "core/dialecto_sql.h"

#include "core/base_principal.h"
#include "core/app.h"
#include "core/error_programa.h"
#include "state/ajustes_conexion.h"

#include "platform/vb_format.h"

#include <cmath>
#include <functional>
#include <optional>

namespace tpv {

namespace {

bool esNumero(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// "1"/"0" for the Boolean-like values: true, -1, "-1", "true"; false, 0, "0",
// "false". Texts compare exactly (callers lower-case first when they need).
std::optional<QString> valorBooleano(const QVariant &v, const QString &texto)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (esNumero(v)) {
        const double d = v.toDouble();
        if (d == -1)
            return QStringLiteral("1");
        if (d == 0)
            return QStringLiteral("0");
        return std::nullopt;
    }
    if (texto == QLatin1String("-1") || texto == QLatin1String("true"))
        return QStringLiteral("1");
    if (texto == QLatin1String("0") || texto == QLatin1String("false"))
        return QStringLiteral("0");
    return std::nullopt;
}

// The value's own text on the desktop database; a Boolean as the desktop
// database stores it (-1/0), so it means the same pasted or bound.
QString textoDesktop(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    return v.toString();
}

// Every '#' outside quoted literals ('...' with '' inside) becomes '.
QString almohadillasAComillas(const QString &sql)
{
    QString out = sql;
    bool enLiteral = false;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (c == u'\'') {
            if (enLiteral && i + 1 < out.size() && out.at(i + 1) == u'\'')
                ++i;  // a doubled quote stays inside the literal
            else
                enLiteral = !enLiteral;
        } else if (c == u'#' && !enLiteral) {
            out[i] = u'\'';
        }
    }
    return out;
}

// Position of the ')' that closes the '(' at `abre`, skipping quoted
// literals; -1 when there is none.
qsizetype parentesisDeCierre(const QString &sql, qsizetype abre)
{
    int nivel = 0;
    bool enLiteral = false;
    for (qsizetype i = abre; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'') {
            enLiteral = !enLiteral;  // '' toggles twice: still inside
        } else if (!enLiteral) {
            if (c == u'(')
                ++nivel;
            else if (c == u')' && --nivel == 0)
                return i;
        }
    }
    return -1;
}

// The desktop val() on PostgreSQL: the leading number of the value's text
// (blanks before it allowed, a sign, a decimal part), 0 when the text starts
// with no number, null for null. The ' 0' appended gives the second branch
// its 0; the argument appears once, so a '?' mark in it stays one parameter.
QString valPostgres(const QString &argumento)
{
    return QStringLiteral("CAST(regexp_replace(CAST(") + argumento
           + QStringLiteral(" AS text) || ' 0', '^[[:space:]]*([-+]{0,1}[0-9]+([.][0-9]+){0,1}).*$|^.*(0)$', "
                            "'\\1\\3') AS numeric)");
}

// The Spanish short weekday in capitals, as the desktop's
// ucase(format(fecha,'ddd')) gives it; citext so that it still compares
// with the lower-cased literals of the search texts.
const QString kDiaSemanaPostgres = QStringLiteral(
    "CAST((ARRAY['DOM','LUN','MAR','MIÉ','JUE','VIE','SÁB'])"
    "[CAST(EXTRACT(DOW FROM ventas.fecha) AS integer) + 1] AS citext)");

// The hours and minutes of a time (or of a time kept as text): its first
// five characters, as the server's convert(varchar(5), hora) took them.
QString horaMinutosPostgres(const QString &columna)
{
    return QStringLiteral("substring(CAST(") + columna + QStringLiteral(" AS text),1,5)");
}

// Rewrites every call that begins with `inicio` (which ends with its '(')
// into nueva(argumentos); the arguments end at the matching ')' and have
// their own such calls rewritten first. A call with no matching ')' is left
// as it is, for the server to report, or is an error when `exigeCierre`.
QString reescribeLlamadas(const QString &sql, QLatin1String inicio, Qt::CaseSensitivity cs,
                          const std::function<QString(const QString &)> &nueva, bool exigeCierre = false)
{
    QString t = sql;
    qsizetype desde = 0;
    qsizetype pos;
    while ((pos = t.indexOf(inicio, desde, cs)) >= 0) {
        const qsizetype abre = pos + inicio.size() - 1;
        const qsizetype cierre = parentesisDeCierre(t, abre);
        if (cierre < 0) {
            if (exigeCierre)
                throw ErrorPrograma(ErrorPrograma::kArgumentoNoValido,
                                    QStringLiteral("Falta el paréntesis de cierre de %1 en la consulta")
                                        .arg(QString(inicio).trimmed()));
            desde = abre + 1;
            continue;
        }
        const QString argumentos
            = reescribeLlamadas(t.mid(abre + 1, cierre - abre - 1), inicio, cs, nueva, exigeCierre);
        const QString llamada = nueva(argumentos);
        t = t.left(pos) + llamada + t.mid(cierre + 1);
        desde = pos + llamada.size();
    }
    return t;
}

// The desktop mid(text, start[, length]) is PostgreSQL's substring with the
// same arguments. Its result is citext: the search texts come lower-cased,
// and the server they were written for compared text without regard to case.
QString subcadenaPostgres(const QString &argumentos)
{
    return QStringLiteral("CAST(substring(") + argumentos + QStringLiteral(") AS citext)");
}

} // namespace

QString TraduceBooleanosSql(bool EsSqlServer, const QString &sql)
{
    if (!EsSqlServer)
        return sql;
    QString t = sql;
    t.replace(QLatin1String(" = true"), QLatin1String(" = 1"));
    t.replace(QLatin1String(" = false"), QLatin1String(" = 0"));
    return t;
}

QString TraduceTrimSql(bool EsSqlServer, const QString &sql)
{
    if (!EsSqlServer || !sql.toLower().contains(QLatin1String(" trim")))
        return sql;
    // Only calls are rewritten: a name that merely begins with "trim"
    // (trimestre) is only lowered. The result is citext: the literals have
    // just been lower-cased, and the server this was written for compared
    // text without regard to case.
    return reescribeLlamadas(sql.toLower(), QLatin1String(" trim("), Qt::CaseSensitive,
                             [](const QString &argumento) {
                                 return QStringLiteral(" CAST(Ltrim(rtrim(") + argumento
                                        + QStringLiteral(")) AS citext) ");
                             },
                             true);
}

QString TraduceValSql(bool EsSqlServer, const QString &sql)
{
    if (!EsSqlServer)
        return sql;
    // Any letter case: the trim step may have lower-cased the text, and a
    // lower-case val( would fail on the server anyway.
    return reescribeLlamadas(sql, QLatin1String(" val("), Qt::CaseInsensitive,
                             [](const QString &argumento) { return u' ' + valPostgres(argumento); });
}

QString TraduceSql(bool EsSqlServer, const QVariant &valor)
{
    if (!EsSqlServer)
        return textoDesktop(valor);
    QString t = valor.toString();
    if (auto b = valorBooleano(valor, t))
        return *b;
    t.replace(QLatin1String(" = true"), QLatin1String(" = 1"));
    t.replace(QLatin1String(" = false"), QLatin1String(" = 0"));
    t.replace(QLatin1String("=true"), QLatin1String("= 1"));
    t.replace(QLatin1String("=false"), QLatin1String("= 0"));
    t = almohadillasAComillas(t);
    t = TraduceTrimSql(true, t);
    return TraduceValSql(true, t);
}

QString TraduceSqlFunciones(bool EsSqlServer, const QVariant &valor)
{
    if (!EsSqlServer)
        return textoDesktop(valor);
    QString t = valor.toString().toLower();
    if (auto b = valorBooleano(valor, t))
        return *b;
    t.replace(QLatin1String(" = true "), QLatin1String(" = 1 "));
    t.replace(QLatin1String(" = false "), QLatin1String(" = 0 "));
    t = almohadillasAComillas(t);
    t.replace(QLatin1String("cdate(format(ventas.hora,'hh:mm'))"), horaMinutosPostgres(QStringLiteral("ventas.hora")));
    t.replace(QLatin1String("cdate(format(ventassinzeta.hora,'hh:mm'))"),
              horaMinutosPostgres(QStringLiteral("ventassinzeta.hora")));
    t.replace(QLatin1String("cdate(format(hora,'hh:mm'))"), horaMinutosPostgres(QStringLiteral("hora")));
    t.replace(QLatin1String("ucase(format(fecha,'ddd'))"), kDiaSemanaPostgres);
    t.replace(QLatin1String("format(ventas.fecha,'mm')"), QLatin1String("to_char(ventas.fecha,'MM')"));
    t.replace(QLatin1String("cdate(fecha)"), QLatin1String("CAST(fecha AS date)"));
    t.replace(QLatin1String("cdate(iniciosesion)"), QLatin1String("CAST(iniciosesion AS date)"));
    t = reescribeLlamadas(t, QLatin1String("mid("), Qt::CaseSensitive, subcadenaPostgres);
    t.replace(QLatin1String("val(pedidos.npedido)"), valPostgres(QStringLiteral("pedidos.npedido")));
    t.replace(QLatin1String("val(codigobarras)"), valPostgres(QStringLiteral("codigobarras")));
    t.replace(QLatin1String("val(maestroarticulos.codigobarras)"),
              valPostgres(QStringLiteral("maestroarticulos.codigobarras")));
    return t;
}

QString FormateaNumeroSql(bool EsSqlServer, const QVariant &valor)
{
    std::optional<double> numero;
    if (valor.typeId() == QMetaType::Bool)
        numero = valor.toBool() ? -1.0 : 0.0;
    else if (esNumero(valor))
        numero = valor.toDouble();
    else if (valor.typeId() == QMetaType::QString || valor.typeId() == QMetaType::QByteArray)
        numero = fmt::parseNumber(valor.toString());
    if (!numero || !std::isfinite(*numero))
        return QStringLiteral("0");
    if (EsSqlServer) {
        const double d = *numero == 0 ? 0.0 : *numero;  // no "-0"
        return QString::number(d, 'g', 15);
    }
    if (valor.typeId() == QMetaType::QString)
        return valor.toString();
    return fmt::formatNumber(*numero, QString());
}

QString FormateaFechaSql(bool EsSqlServer, const QVariant &fecha, const QString &formatoDesktop)
{
    return fmt::formatVb(fecha, EsSqlServer ? QStringLiteral("dd/mm/yyyy") : formatoDesktop);
}

QString FormateaHoraSql(bool EsSqlServer, const QVariant &hora, const QString &formatoDesktop)
{
    if (!EsSqlServer)
        return fmt::formatVb(hora, formatoDesktop);
    return fmt::formatVb(hora, QStringLiteral("hh:mm:ss")).left(5);
}

QString TraduceSql(App &app, const QVariant &valor) { return TraduceSql(EsServidorSql(app), valor); }
QString TraduceSqlFunciones(App &app, const QVariant &valor) { return TraduceSqlFunciones(EsServidorSql(app), valor); }
QString TraduceBooleanosSql(App &app, const QString &sql) { return TraduceBooleanosSql(EsServidorSql(app), sql); }
QString FormateaNumeroSql(App &app, const QVariant &valor) { return FormateaNumeroSql(EsServidorSql(app), valor); }
QString FormateaFechaSql(App &app, const QVariant &fecha, const QString &formatoDesktop)
{
    return FormateaFechaSql(EsServidorSql(app), fecha, formatoDesktop);
}
QString FormateaHoraSql(App &app, const QVariant &hora, const QString &formatoDesktop)
{
    return FormateaHoraSql(EsServidorSql(app), hora, formatoDesktop);
}
QString TraduceTrimSql(App &app, const QString &sql) { return TraduceTrimSql(EsServidorSql(app), sql); }
QString TraduceValSql(App &app, const QString &sql) { return TraduceValSql(EsServidorSql(app), sql); }

} // namespace tpv
