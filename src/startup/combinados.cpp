#include "startup/combinados.h"

#include "startup/avisos_inicio.h"
#include "state/catalogo_listas.h"

#include "core/app.h"
#include "core/consultas_articulos.h"
#include "core/data_environment.h"
#include "core/errores.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <optional>

namespace tpv {

using db::DbError;
using db::Recordset;

namespace {

constexpr char kSinFoto[] = "SINFOTO";
constexpr char kColorDefecto[] = "5237992";
constexpr char kColorTextoDefecto[] = "0";

// Levels 1 to 5 and 7 to 10 are tested; level 6 alone does not make an
// article priced.
constexpr char kSqlBebidasCombinadas[] =
    "select * from maestroarticulos where (tipoarticulo='F' )or ( tipoarticulo='C' and (pvp1 <>0 or pvp2 <> 0 "
    "or pvp3 <> 0 or pvp4 <> 0 or pvp5 <> 0 or pvp7 <> 0 or pvp8 <> 0 or pvp9 <> 0 or pvp10 <> 0)) order by CODIGO";
constexpr char kSqlArticulosBase[] =
    "select * from maestroarticulos where (TIPOARTICULO <> 'R' AND TIPOARTICULO <> 'X' AND tipoarticulo <> 'O' "
    "AND TIPOARTICULO <>'C' ) and (pvp1 <>0 or pvp2 <> 0 or pvp3 <> 0 or pvp4 <> 0 or pvp5 <> 0 or pvp7 <> 0 "
    "or pvp8 <> 0 or pvp9 <> 0 or pvp10 <> 0) order by CODIGO";

struct Componente {
    QString Foto;
    QString Color;
    QString ColorTexto;
};

QVariant noNulo(const Recordset &rs, const QString &columna)
{
    QVariant v = rs.value(columna);
    if (v.isNull())
        throw DbError(db::ErrorKind::Other,
                      QStringLiteral("Valor nulo en el campo %1 de MaestroArticulos").arg(columna));
    return v;
}

QString textoNoNulo(const Recordset &rs, const QString &columna)
{
    return noNulo(rs, columna).toString();
}

// No picture of its own: a null fOTO or "SINFOTO".
bool sinFoto(const Recordset &rs)
{
    const QVariant v = rs.value(QStringLiteral("fOTO"));
    return v.isNull() || v.toString() == QLatin1String(kSinFoto);
}

// The article's picture path when the file is there, else none.
QString fotoExistente(const Recordset &rs)
{
    const QString ruta = rs.text(QStringLiteral("fOTO"));
    return QFileInfo(ruta).isFile() ? ruta : QString();
}

bool terminaEn(const QString &codigo, const QString &componente)
{
    return codigo.endsWith(componente);
}

std::optional<Componente> buscaComponente(const CatalogoInicio &c, const QString &codigo)
{
    // The last auxiliary slot is never tried; the search stops at the first empty slot.
    for (qsizetype i = 0; i + 1 < c.ListaCombinados.size(); ++i) {
        const BotonCombinado &b = c.ListaCombinados.at(i);
        if (b.Codigo.isEmpty())
            break;
        if (terminaEn(codigo, b.Codigo))
            return Componente{b.Foto, b.Color, b.ColorTexto};
    }
    for (const BotonCombinado &b : c.ListaRefrescos) {
        if (!b.Codigo.isEmpty() && terminaEn(codigo, b.Codigo))
            return Componente{b.Foto, b.Color, b.ColorTexto};
    }
    return std::nullopt;
}

Componente componenteDe(App &app, const QString &codigo)
{
    return buscaComponente(app.state<CatalogoInicio>(), codigo)
        .value_or(Componente{QString(), QLatin1String(kColorDefecto), QLatin1String(kColorTextoDefecto)});
}

BotonCombinado auxiliar(const Recordset &rs, const QString &codigo)
{
    BotonCombinado b;
    b.Codigo = codigo;
    b.DescripcionTactil = textoNoNulo(rs, QStringLiteral("DescripcionTactil"));
    if (sinFoto(rs))
        b.Descripcion = b.DescripcionTactil;
    b.Color = textoNoNulo(rs, QStringLiteral("Color"));
    b.ColorTexto = textoNoNulo(rs, QStringLiteral("ColorTexto"));
    return b;
}

BotonCombinado refresco(const Recordset &rs)
{
    BotonCombinado b;
    b.Codigo = textoNoNulo(rs, QStringLiteral("Codigo"));
    b.DescripcionTactil = textoNoNulo(rs, QStringLiteral("DescripcionTactil"));
    if (!sinFoto(rs))
        b.Foto = fotoExistente(rs);
    b.Color = textoNoNulo(rs, QStringLiteral("Color"));
    b.ColorTexto = textoNoNulo(rs, QStringLiteral("ColorTexto"));
    return b;
}

// A combined drink or a base article: the component's colours always, and
// its picture when the article has none of its own.
BotonCombinado conPrecios(App &app, const Recordset &rs)
{
    BotonCombinado b;
    b.Codigo = textoNoNulo(rs, QStringLiteral("Codigo"));
    b.DescripcionTactil = textoNoNulo(rs, QStringLiteral("DescripcionTactil"));
    const Componente componente = componenteDe(app, b.Codigo);
    b.Foto = sinFoto(rs) ? componente.Foto : fotoExistente(rs);
    b.Color = componente.Color;
    b.ColorTexto = componente.ColorTexto;
    double *precios[] = {&b.Pvp1, &b.Pvp2, &b.Pvp3, &b.Pvp4, &b.Pvp5, &b.Pvp6, &b.Pvp7, &b.Pvp8, &b.Pvp9, &b.Pvp10};
    for (int i = 0; i < 10; ++i)
        *precios[i] = noNulo(rs, QStringLiteral("Pvp%1").arg(i + 1)).toDouble();
    return b;
}

bool esTipo(const QString &tipo, const char *letra)
{
    return tipo.compare(QLatin1String(letra), Qt::CaseInsensitive) == 0;
}

// The auxiliary slot of a fixed code; a slot the list does not have fails
// the load (fewer auxiliaries than fixed slots).
BotonCombinado &ranuraFija(QList<BotonCombinado> &lista, int i)
{
    if (i >= lista.size())
        throw DbError(db::ErrorKind::Other, QStringLiteral("Subíndice fuera del intervalo"));
    return lista[i];
}

void cargaAuxiliares(App &app, CatalogoInicio &c)
{
    auto &de = app.state<DataEnvironment>();
    const QString comando = QStringLiteral("ArticuloSegunTipo");
    if (de.rs(comando).isOpen())
        de.rs(comando).close();
    de.run(comando, {QStringLiteral("X")});
    Recordset &rs = de.rs(comando);
    c.ListaCombinados = QList<BotonCombinado>(rs.recordCount() + 1);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString codigo = textoNoNulo(rs, QStringLiteral("Codigo"));
        if (codigo == u"0003") {
            ranuraFija(c.ListaCombinados, 0) = auxiliar(rs, codigo);
        } else if (codigo == u"0001") {
            ranuraFija(c.ListaCombinados, 1) = auxiliar(rs, codigo);
        } else if (codigo == u"0006") {
            ranuraFija(c.ListaCombinados, 2) = auxiliar(rs, codigo);
            BotonCombinado libre;
            libre.Codigo = QStringLiteral("X");
            ranuraFija(c.ListaCombinados, 3) = libre;
        }
    }
    rs.close();
}

void cargaRefrescos(App &app, CatalogoInicio &c)
{
    Recordset rs = DameArticulosTipo(app, QStringLiteral("R"));
    c.ListaRefrescos = QList<BotonCombinado>(rs.recordCount() + 1);
    int j = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++j)
        c.ListaRefrescos[j] = refresco(rs);
}

void cargaBebidasCombinadas(App &app, CatalogoInicio &c)
{
    Recordset rs = app.state<DataEnvironment>().Connection1().execute(QLatin1String(kSqlBebidasCombinadas));
    c.ListaBebidasCombinadas = QList<BotonCombinado>(rs.recordCount() + 1);
    int j = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++j) {
        const QString tipo = rs.text(QStringLiteral("TipoArticulo"));
        // A type "F" article is a combined drink only with a code of 8 or more characters.
        const bool tomada =
            esTipo(tipo, "C") || (esTipo(tipo, "F") && textoNoNulo(rs, QStringLiteral("Codigo")).size() >= 8);
        if (tomada)
            c.ListaBebidasCombinadas[j] = conPrecios(app, rs);
    }
}

void cargaArticulosBase(App &app, CatalogoInicio &c)
{
    Recordset rs = app.state<DataEnvironment>().Connection1().execute(QLatin1String(kSqlArticulosBase));
    c.ListaArticulosBase = QList<BotonCombinado>(rs.recordCount() + 1);
    int j = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++j)
        c.ListaArticulosBase[j] = conPrecios(app, rs);
}

} // namespace

void CargaCombinados(App &app)
{
    auto &c = app.state<CatalogoInicio>();
    try {
        cargaAuxiliares(app, c);
        cargaRefrescos(app, c);
        cargaBebidasCombinadas(app, c);
        cargaArticulosBase(app, c);
    } catch (const std::exception &e) {
        QMessageBox caja(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                         QStringLiteral("Fallo en Refrescos o Faltan auxiliares") + kSaltoLinea
                             + QStringLiteral("Se recomienda actualizar mediante la opcion del backoffice")
                             + kSaltoLinea + TextoError(e),
                         QMessageBox::Ok);
        app.dialogs().show(caja);
    }
}

QString DameFotoColoresComponente(App &app, const QString &codigo)
{
    const Componente c = componenteDe(app, codigo);
    return c.Foto + u'#' + c.Color + u'#' + c.ColorTexto;
}

} // namespace tpv
