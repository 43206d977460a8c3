#include "core/articulos.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "core/puntero_raton.h"
#include "state/parametros_globales.h"
#include "platform/statement_registry.h"

#include <QFileInfo>

namespace tpv {

using db::DbError;
using db::ErrorKind;
using db::Recordset;

namespace {

const db::CommandDef kComandosArticulos[] = {
    {"StockSinCierre", 1, "SELECT SUM(Cantidad) AS cant FROM LineasVentasSinZeta WHERE codigoarticulo=?", nullptr, true},
};
TPV_REGISTER_COMMANDS(kComandosArticulos);

const char kSinFoto[] = "SINFOTO";

// A column the record cannot do without: a null makes the whole read fail.
QVariant obligatorio(const Recordset &rs, const QString &columna, const char *tabla)
{
    QVariant v = rs.value(columna);
    if (v.isNull())
        throw DbError(ErrorKind::Other,
                      QStringLiteral("Valor nulo en el campo %1 de %2").arg(columna, QLatin1String(tabla)));
    return v;
}

QString textoObligatorio(const Recordset &rs, const QString &columna, const char *tabla = "MaestroArticulos")
{
    return obligatorio(rs, columna, tabla).toString();
}

double numeroObligatorio(const Recordset &rs, const QString &columna)
{
    obligatorio(rs, columna, "MaestroArticulos");
    return rs.number(columna);
}

bool siObligatorio(const Recordset &rs, const QString &columna)
{
    obligatorio(rs, columna, "MaestroArticulos");
    return rs.yes(columna);
}

QString textoODefecto(const Recordset &rs, const QString &columna, const QString &defecto)
{
    return rs.isNull(columna) ? defecto : rs.text(columna);
}

// Moves to the first row whose Codigo equals the code exactly; false (and
// past the last row) when none does.
bool buscaCodigo(Recordset &rs, const QString &codigo)
{
    const int n = rs.recordCount();
    rs.moveFirst();
    for (int i = 0; i < n; ++i) {
        const QVariant v = rs.value(QStringLiteral("Codigo"));
        if (!v.isNull() && v.toString() == codigo)
            return true;
        rs.moveNext();
    }
    return false;
}

Recordset &cache(App &app)
{
    Recordset &rs = app.state<CatalogoArticulos>().RsArticulos;
    if (!rs.isOpen())
        throw DbError(ErrorKind::Other, QStringLiteral("Los artículos no están cargados en memoria"));
    return rs;
}

FichaArticulo fichaDeFila(App &app, const Recordset &rs, const QString &codigo)
{
    FichaArticulo f;
    f.PararCantidad = siObligatorio(rs, QStringLiteral("PararCantidad"));
    f.Puntos = numeroObligatorio(rs, QStringLiteral("Puntos"));
    f.Codigo = textoObligatorio(rs, QStringLiteral("Codigo"));
    f.Descripcion = textoObligatorio(rs, QStringLiteral("Descripcion"));
    f.DescripcionTactil = textoODefecto(rs, QStringLiteral("DescripcionTactil"), QString());
    f.CodigoFamilia = textoObligatorio(rs, QStringLiteral("CodigoFamilia"));
    f.TipoArticulo = textoODefecto(rs, QStringLiteral("TipoArticulo"), QStringLiteral("O"));
    double *precios[] = {&f.Pvp1, &f.Pvp2, &f.Pvp3, &f.Pvp4, &f.Pvp5, &f.Pvp6, &f.Pvp7, &f.Pvp8, &f.Pvp9, &f.Pvp10};
    for (int i = 0; i < 10; ++i)
        *precios[i] = numeroObligatorio(rs, QStringLiteral("Pvp%1").arg(i + 1));
    f.IvaArticulo = numeroObligatorio(rs, QStringLiteral("IvaArticulo"));
    f.EsCompra = rs.yes(QStringLiteral("EsCompra"));
    f.CodigoBarras = textoObligatorio(rs, QStringLiteral("codigoBarras"));
    QString *barras[] = {&f.CodigoBarras2, &f.CodigoBarras3, &f.CodigoBarras4, &f.CodigoBarras5, &f.CodigoBarras6};
    for (int i = 0; i < 5; ++i)
        *barras[i] = textoODefecto(rs, QStringLiteral("Codigobarras%1").arg(i + 2), QStringLiteral("0"));
    f.ConStockMaximo = !rs.isNull(QStringLiteral("stockmax")) && rs.number(QStringLiteral("stockmax")) != 0;
    f.TieneLotes = siObligatorio(rs, QStringLiteral("TieneLotes"));
    f.RecargoEquivalencia = rs.number(QStringLiteral("RecargoEquivalencia"));
    const QString foto = rs.text(QStringLiteral("fOTO"));
    f.Foto = foto.isEmpty() ? QString::fromLatin1(kSinFoto) : ValidaRutaFoto(foto);
    f.CalificadorObligatorio = textoODefecto(rs, QStringLiteral("CalificadorObligatorio"), QStringLiteral("0"));
    f.CalificadorDefecto = textoODefecto(rs, QStringLiteral("CalificadorDefecto"), QStringLiteral("0"));
    f.Stock = DameStockActualArticulo(app, codigo);
    return f;
}

} // namespace

double FichaArticulo::pvp(int tarifa) const
{
    const double precios[] = {Pvp1, Pvp2, Pvp3, Pvp4, Pvp5, Pvp6, Pvp7, Pvp8, Pvp9, Pvp10};
    return tarifa >= 1 && tarifa <= 10 ? precios[tarifa - 1] : 0;
}

QString SqlCacheArticulos(App &app)
{
    return app.state<ParametrosGlobales>().OrdenacionDtactil
               ? TPV_SQL("sELECT * FROM maestroarticulos order by codigofamilia, descripciontactil")
               : TPV_SQL("sELECT * FROM maestroarticulos order by codigofamilia, descripcion");
}

FichaArticulo DameFichaArticulo(App &app, const QString &codigo)
{
    Recordset &rs = cache(app);
    if (!buscaCodigo(rs, codigo))
        return {};
    return fichaDeFila(app, rs, codigo);
}

FichaArticulo DameFichaArticuloDesdeBase(App &app, const QString &codigo)
{
    // The database compares without regard to case; the scan keeps only an exact match.
    Recordset rs = app.state<DataEnvironment>().Connection1().execute(
        TPV_SQL("SELECT * FROM maestroarticulos WHERE codigo = ?"), {codigo});
    if (!buscaCodigo(rs, codigo))
        return {};
    return fichaDeFila(app, rs, codigo);
}

double DameStockActualArticulo(App &app, const QString &codigo)
{
    try {
        Recordset rs = app.state<DataEnvironment>().Connection1().execute(
            TPV_SQL("SELECT Codigo, Stock FROM maestroarticulos WHERE codigo = ?"), {codigo});
        if (rs.isEmpty() || rs.isNull(QStringLiteral("Stock")))
            return 0;
        return rs.number(QStringLiteral("Stock")) - DameCantidadVendidaSinZeta(app, rs.text(QStringLiteral("Codigo")));
    } catch (const std::exception &) {
        return 0;
    }
}

double DameCantidadVendidaSinZeta(App &app, const QString &codigo)
{
    auto &de = app.state<DataEnvironment>();
    const QString comando = QStringLiteral("StockSinCierre");
    if (de.rs(comando).isOpen())
        de.rs(comando).close();
    de.run(comando, {codigo});
    Recordset &rs = de.rs(comando);
    const double cantidad = rs.isEmpty() ? 0 : rs.number(QStringLiteral("cant"));
    rs.close();
    return cantidad;
}

QString ValidaRutaFoto(const QString &ruta)
{
    if (ruta.trimmed().isEmpty())
        return QString::fromLatin1(kSinFoto);
    return QFileInfo(ruta).isFile() ? ruta : QString::fromLatin1(kSinFoto);
}

bool EsArticuloDeTipo(App &app, const QString &codigo, const QString &tipo)
{
    Recordset &rs = cache(app);
    if (!buscaCodigo(rs, codigo))
        return false;
    const QVariant v = rs.value(QStringLiteral("TipoArticulo"));
    return !v.isNull() && v.toString() == tipo;
}

void RecargaArticulos(App &app)
{
    try {
        Recordset rs = app.state<DataEnvironment>().Connection1().execute(SqlCacheArticulos(app));
        app.state<CatalogoArticulos>().RsArticulos = rs;
    } catch (const std::exception &) {
        // the cache in place stays usable
    }
}

QList<DatosFamilia> LeeFamiliasArticulos(App &app)
{
    Recordset rs = app.state<DataEnvironment>().Connection1().execute(TPV_SQL("sELECT * FROM maestrofamilia "));
    QList<DatosFamilia> familias{DatosFamilia{}};
    familias.reserve(rs.recordCount() + 1);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        DatosFamilia f;
        f.Codigo = textoObligatorio(rs, QStringLiteral("Codigo"), "MaestroFamilia");
        f.Descripcion = textoObligatorio(rs, QStringLiteral("Descripcion"), "MaestroFamilia");
        f.DTactil = textoObligatorio(rs, QStringLiteral("DTactil"), "MaestroFamilia");
        f.TipoCalifica = textoODefecto(rs, QStringLiteral("TipoCalifica"), QStringLiteral("0"));
        familias.append(f);
    }
    return familias;
}

void RecargaFamiliasArticulos(App &app)
{
    PunteroEsperaMientras espera;
    // Built aside and swapped in, so a failure leaves the previous list whole.
    QList<DatosFamilia> familias = LeeFamiliasArticulos(app);
    app.state<CatalogoInicio>().ListaFamilias = std::move(familias);
    RecargaArticulos(app);
}

namespace {

const DatosFamilia *buscaFamilia(App &app, const QString &codigo)
{
    const auto &familias = app.state<CatalogoInicio>().ListaFamilias;
    for (qsizetype i = 1; i < familias.size(); ++i)
        if (familias.at(i).Codigo == codigo)
            return &familias.at(i);
    return nullptr;
}

} // namespace

QString BuscaDescripcionFamilia(App &app, const QString &codigo)
{
    const DatosFamilia *f = buscaFamilia(app, codigo);
    return f ? f->Descripcion : QString();
}

QString DameTipoCalificaFamilia(App &app, const QString &codigo)
{
    if (!app.state<ParametrosGlobales>().BotonCocina)
        return QStringLiteral("0");
    const DatosFamilia *f = buscaFamilia(app, codigo);
    return f && !f->TipoCalifica.isEmpty() ? f->TipoCalifica : QStringLiteral("0");
}

} // namespace tpv
