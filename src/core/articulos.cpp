#include "core/articulos.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/puntero_raton.h"
#include "state/parametros_cocina.h"
#include "state/parametros_pantalla_ventas.h"
#include "platform/filas_consulta.h"
#include "platform/statement_registry.h"

#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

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

using Fila = ArticuloEnMemoria;

// The columns the cache keeps, with the bit that marks each one null.
struct ColumnaCache {
    const char *nombre;
    quint32 bit;
};
const ColumnaCache kColumnasCache[] = {
    {"Codigo", Fila::cCodigo},
    {"Descripcion", Fila::cDescripcion},
    {"DescripcionTactil", Fila::cDescripcionTactil},
    {"CodigoFamilia", Fila::cCodigoFamilia},
    {"TipoArticulo", Fila::cTipoArticulo},
    {"PVP1", Fila::cPVP1},
    {"PVP2", Fila::cPVP1 << 1},
    {"PVP3", Fila::cPVP1 << 2},
    {"PVP4", Fila::cPVP1 << 3},
    {"PVP5", Fila::cPVP1 << 4},
    {"PVP6", Fila::cPVP1 << 5},
    {"PVP7", Fila::cPVP1 << 6},
    {"PVP8", Fila::cPVP1 << 7},
    {"PVP9", Fila::cPVP1 << 8},
    {"PVP10", Fila::cPVP1 << 9},
    {"IVAarticulo", Fila::cIVAarticulo},
    {"Puntos", Fila::cPuntos},
    {"PararCantidad", Fila::cPararCantidad},
    {"EsCompra", Fila::cEsCompra},
    {"CodigoBarras", Fila::cCodigoBarras},
    {"CodigoBarras2", Fila::cCodigoBarras << 1},
    {"CodigoBarras3", Fila::cCodigoBarras << 2},
    {"CodigoBarras4", Fila::cCodigoBarras << 3},
    {"CodigoBarras5", Fila::cCodigoBarras << 4},
    {"CodigoBarras6", Fila::cCodigoBarras << 5},
    {"StockMax", Fila::cStockMax},
    {"TieneLotes", Fila::cTieneLotes},
    {"RecargoEquivalencia", Fila::cRecargoEquivalencia},
    {"Foto", Fila::cFoto},
    {"CalificadorObligatorio", Fila::cCalificadorObligatorio},
    {"CalificadorDefecto", Fila::cCalificadorDefecto},
};
constexpr int kNumColumnasCache = int(std::size(kColumnasCache));

QString listaColumnasCache()
{
    QStringList nombres;
    for (const ColumnaCache &c : kColumnasCache)
        nombres << QLatin1String(c.nombre);
    return nombres.join(QStringLiteral(", "));
}

// A yes/no value as Recordset::yes reads it.
bool siDe(const QVariant &v)
{
    // The cells the engines give for flags, read without a conversion.
    switch (v.typeId()) {
    case QMetaType::LongLong: return *static_cast<const qlonglong *>(v.constData()) != 0;
    case QMetaType::Int: return *static_cast<const int *>(v.constData()) != 0;
    case QMetaType::Double: return *static_cast<const double *>(v.constData()) != 0.0;
    case QMetaType::Bool: return *static_cast<const bool *>(v.constData());
    default: break;
    }
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        return !(s.isEmpty() || s == QLatin1String("0") || s == QLatin1String("false") || s == QLatin1String("f")
                 || s == QLatin1String("no"));
    }
    return v.toDouble() != 0.0;
}

// Fills `f` (a fresh row) from one result row, each cell read in its
// column's type; `indices` gives each kept column's position in the result,
// -1 when the result lacks it.
void llenaFila(Fila &f, const db::RowReader &r, const int (&indices)[kNumColumnasCache])
{
    int k = 0;
    // The result's position of the kept column, or -1 (marked null) when
    // the result lacks it or the cell is null.
    const auto posicion = [&](int columna) {
        const int i = indices[columna];
        if (i < 0 || r.isNull(i)) {
            f.Nulos |= kColumnasCache[columna].bit;
            return -1;
        }
        return i;
    };
    // A null cell, or a column the result lacks, marks the kept column null.
    const auto texto = [&](QString &destino) {
        const int i = indices[k];
        if (i < 0 || !r.textIfSet(i, destino))
            f.Nulos |= kColumnasCache[k].bit;
        ++k;
    };
    const auto numero = [&](double &destino) {
        const int i = indices[k];
        if (i < 0 || !r.numberIfSet(i, destino))
            f.Nulos |= kColumnasCache[k].bit;
        ++k;
    };
    const auto si = [&](bool &destino) {
        // A whole number, as the desktop engine holds flags, is read as is.
        if (qint64 n = 0; indices[k] >= 0 && r.integerCell(indices[k], n))
            destino = n != 0;
        else if (const int i = posicion(k); i >= 0)
            destino = siDe(r.value(i));
        ++k;
    };
    texto(f.Codigo);
    texto(f.Descripcion);
    texto(f.DescripcionTactil);
    texto(f.CodigoFamilia);
    texto(f.TipoArticulo);
    for (double *p : {&f.PVP1, &f.PVP2, &f.PVP3, &f.PVP4, &f.PVP5, &f.PVP6, &f.PVP7, &f.PVP8, &f.PVP9, &f.PVP10})
        numero(*p);
    numero(f.IVAarticulo);
    numero(f.Puntos);
    si(f.PararCantidad);
    si(f.EsCompra);
    for (QString *p : {&f.CodigoBarras, &f.CodigoBarras2, &f.CodigoBarras3, &f.CodigoBarras4, &f.CodigoBarras5,
                       &f.CodigoBarras6})
        texto(*p);
    numero(f.StockMax);
    si(f.TieneLotes);
    numero(f.RecargoEquivalencia);
    texto(f.Foto);
    texto(f.CalificadorObligatorio);
    texto(f.CalificadorDefecto);
}

// A column the record cannot do without: a null makes the whole read fail.
void obligatorio(const Fila &f, quint32 columna, const QString &nombre, const char *tabla = "MaestroArticulos")
{
    if (f.esNulo(columna))
        throw DbError(ErrorKind::Other,
                      QStringLiteral("Valor nulo en el campo %1 de %2").arg(nombre, QLatin1String(tabla)));
}

QVariant obligatorio(const Recordset &rs, const QString &columna, const char *tabla)
{
    QVariant v = rs.value(columna);
    if (v.isNull())
        throw DbError(ErrorKind::Other,
                      QStringLiteral("Valor nulo en el campo %1 de %2").arg(columna, QLatin1String(tabla)));
    return v;
}

QString textoObligatorio(const Recordset &rs, const QString &columna, const char *tabla)
{
    return obligatorio(rs, columna, tabla).toString();
}

QString textoODefecto(const Recordset &rs, const QString &columna, const QString &defecto)
{
    return rs.isNull(columna) ? defecto : rs.text(columna);
}

QString textoODefecto(const Fila &f, quint32 columna, const QString &valor, const QString &defecto)
{
    return f.esNulo(columna) ? defecto : valor;
}

const CacheArticulos &cache(App &app)
{
    const CacheArticulos &c = app.state<CatalogoArticulos>().RsArticulos;
    if (!c.isOpen())
        throw DbError(ErrorKind::Other, QStringLiteral("Los artículos no están cargados en memoria"));
    return c;
}

FichaArticulo fichaDeFila(App &app, const Fila &a, const QString &codigo)
{
    FichaArticulo f;
    obligatorio(a, Fila::cPararCantidad, QStringLiteral("PararCantidad"));
    f.PararCantidad = a.PararCantidad;
    obligatorio(a, Fila::cPuntos, QStringLiteral("Puntos"));
    f.Puntos = a.Puntos;
    obligatorio(a, Fila::cCodigo, QStringLiteral("Codigo"));
    f.Codigo = a.Codigo;
    obligatorio(a, Fila::cDescripcion, QStringLiteral("Descripcion"));
    f.Descripcion = a.Descripcion;
    f.DescripcionTactil = a.DescripcionTactil;
    obligatorio(a, Fila::cCodigoFamilia, QStringLiteral("CodigoFamilia"));
    f.CodigoFamilia = a.CodigoFamilia;
    f.TipoArticulo = textoODefecto(a, Fila::cTipoArticulo, a.TipoArticulo, QStringLiteral("O"));
    double *precios[] = {&f.Pvp1, &f.Pvp2, &f.Pvp3, &f.Pvp4, &f.Pvp5, &f.Pvp6, &f.Pvp7, &f.Pvp8, &f.Pvp9, &f.Pvp10};
    for (int i = 1; i <= 10; ++i) {
        if (a.pvpNulo(i))
            obligatorio(a, Fila::cPVP1 << (i - 1), QStringLiteral("Pvp%1").arg(i));
        *precios[i - 1] = a.pvp(i);
    }
    obligatorio(a, Fila::cIVAarticulo, QStringLiteral("IvaArticulo"));
    f.IvaArticulo = a.IVAarticulo;
    f.EsCompra = a.EsCompra;
    obligatorio(a, Fila::cCodigoBarras, QStringLiteral("codigoBarras"));
    f.CodigoBarras = a.CodigoBarras;
    QString *barras[] = {&f.CodigoBarras2, &f.CodigoBarras3, &f.CodigoBarras4, &f.CodigoBarras5, &f.CodigoBarras6};
    for (int n = 2; n <= 6; ++n)
        *barras[n - 2] = textoODefecto(a, Fila::cCodigoBarras << (n - 1), a.codigoBarras(n), QStringLiteral("0"));
    f.ConStockMaximo = !a.esNulo(Fila::cStockMax) && a.StockMax != 0;
    obligatorio(a, Fila::cTieneLotes, QStringLiteral("TieneLotes"));
    f.TieneLotes = a.TieneLotes;
    f.RecargoEquivalencia = a.RecargoEquivalencia;
    f.Foto = a.Foto.isEmpty() ? QString::fromLatin1(kSinFoto) : ValidaRutaFoto(a.Foto);
    f.CalificadorObligatorio = textoODefecto(a, Fila::cCalificadorObligatorio, a.CalificadorObligatorio, QStringLiteral("0"));
    f.CalificadorDefecto = textoODefecto(a, Fila::cCalificadorDefecto, a.CalificadorDefecto, QStringLiteral("0"));
    f.Stock = DameStockActualArticulo(app, codigo);
    return f;
}

} // namespace

double ArticuloEnMemoria::pvp(int tarifa) const
{
    // The one price asked for, not a copy of all ten.
    static constexpr double ArticuloEnMemoria::*kPrecios[] = {
        &ArticuloEnMemoria::PVP1, &ArticuloEnMemoria::PVP2, &ArticuloEnMemoria::PVP3, &ArticuloEnMemoria::PVP4,
        &ArticuloEnMemoria::PVP5, &ArticuloEnMemoria::PVP6, &ArticuloEnMemoria::PVP7, &ArticuloEnMemoria::PVP8,
        &ArticuloEnMemoria::PVP9, &ArticuloEnMemoria::PVP10};
    return tarifa >= 1 && tarifa <= 10 ? this->*kPrecios[tarifa - 1] : 0;
}

bool ArticuloEnMemoria::pvpNulo(int tarifa) const
{
    return tarifa >= 1 && tarifa <= 10 && esNulo(cPVP1 << (tarifa - 1));
}

const QString &ArticuloEnMemoria::codigoBarras(int n) const
{
    const QString *barras[] = {&CodigoBarras, &CodigoBarras2, &CodigoBarras3, &CodigoBarras4, &CodigoBarras5, &CodigoBarras6};
    return *barras[n >= 1 && n <= 6 ? n - 1 : 0];
}

// Fills a cache from rows handed one at a time: column positions resolved
// once, texts with few distinct values shared.
class CacheArticulos::Llenado
{
public:
    explicit Llenado(CacheArticulos &cache) : m_cache(cache) { m_cache.m_abierta = true; }

    void fila(const QStringList &columnas, const db::RowReader &r)
    {
        if (!m_resueltas) {
            for (int k = 0; k < kNumColumnasCache; ++k) {
                m_indices[k] = -1;
                for (int i = 0; i < columnas.size(); ++i) {
                    if (columnas.at(i).compare(QLatin1String(kColumnasCache[k].nombre), Qt::CaseInsensitive) == 0) {
                        m_indices[k] = i;
                        break;
                    }
                }
            }
            m_resueltas = true;
        }
        // Built in place: a row is never moved on its way into the cache.
        Fila &f = m_cache.m_filas.emplace_back();
        llenaFila(f, r, m_indices);
        QString *const compartidos[] = {&f.CodigoFamilia, &f.TipoArticulo, &f.CodigoBarras2, &f.CodigoBarras3,
                                        &f.CodigoBarras4, &f.CodigoBarras5, &f.CodigoBarras6, &f.Foto,
                                        &f.CalificadorObligatorio, &f.CalificadorDefecto};
        for (size_t i = 0; i < std::size(compartidos); ++i)
            comparte(*compartidos[i], m_leidos[i], m_ultimos[i]);
    }

    void termina()
    {
        auto &filas = m_cache.m_filas;
        filas.shrink_to_fit();
        const int n = int(filas.size());
        m_cache.m_porCodigo.reserve(n);
        // Filled from the last row up, so that the first row of a repeated code wins.
        int conCodigo = 0;
        for (int i = n - 1; i >= 0; --i)
            if (!filas[size_t(i)].esNulo(Fila::cCodigo)) {
                m_cache.m_porCodigo.insert(filas[size_t(i)].Codigo, i);
                ++conCodigo;
            }
        m_cache.m_codigosUnicos = m_cache.m_porCodigo.size() == conCodigo;
        m_cache.m_posicion = 0;
    }

private:
    // Makes `texto` share the string of an equal text kept before. An empty
    // text holds nothing. The reader hands a cell equal to the one above it
    // as the same string: one that the field read in the row before (`leido`)
    // takes what that one became (`ultimo`) with no look-up, even when an
    // equal text of another field was kept first.
    void comparte(QString &texto, QString &leido, QString &ultimo)
    {
        if (texto.isEmpty() || texto.isSharedWith(ultimo))
            return;
        if (texto.isSharedWith(leido)) {
            texto = ultimo;
            return;
        }
        leido = texto;
        const auto it = m_comunes.constFind(texto);
        if (it != m_comunes.cend())
            texto = *it;
        else
            m_comunes.insert(texto);
        ultimo = texto;
    }

    CacheArticulos &m_cache;
    int m_indices[kNumColumnasCache] = {};
    bool m_resueltas = false;
    QSet<QString> m_comunes;
    QString m_leidos[10];   // the shared fields as the reader last handed them
    QString m_ultimos[10];  // and as they were kept then
};

CacheArticulos::CacheArticulos(const db::Recordset &rs)
{
    if (!rs.isOpen())
        return;
    Llenado llenado(*this);
    const QStringList columnas = rs.columns();
    m_filas.reserve(size_t(rs.recordCount()));
    for (int i = 0; i < rs.recordCount(); ++i)
        llenado.fila(columnas, db::ValuesRowReader(rs.row(i)));
    llenado.termina();
}

CacheArticulos CacheArticulos::lee(db::Connection &conexion, const QString &sql, qsizetype filas)
{
    CacheArticulos cache;
    cache.m_filas.reserve(size_t(std::max<qsizetype>(filas, 0)));
    Llenado llenado(cache);
    db::forEachTypedRow(conexion, sql, {},
                        [&](const QStringList &columnas, const db::RowReader &fila) { llenado.fila(columnas, fila); });
    llenado.termina();
    return cache;
}

CacheArticulos LeeCacheArticulos(App &app)
{
    // The count only sizes the block: a row added meanwhile is still read.
    db::Connection &c = SesionPrincipal(app);
    const db::Recordset n = c.query(TPV_SQL("SELECT COUNT(*) AS n FROM maestroarticulos"));
    CacheArticulos cache = CacheArticulos::lee(c, SqlCacheArticulos(app), n.isEmpty() ? 0 : n.integer(QStringLiteral("n")));
    cache.ordena(app.state<ParametrosPantallaVentas>().OrdenacionDtactil);
    return cache;
}

int ComparaSinMayusculas(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const QChar *x = a.constData();
    const QChar *y = b.constData();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t p = x[i].unicode();
        char16_t q = y[i].unicode();
        if (p >= 0x80 || q >= 0x80)
            return a.compare(b, Qt::CaseInsensitive);  // the same prefix: Qt's folding decides the rest
        if (p >= u'A' && p <= u'Z')
            p = char16_t(p + 32);
        if (q >= u'A' && q <= u'Z')
            q = char16_t(q + 32);
        if (p != q)
            return p < q ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

namespace {

// A unit's simple case folding, as Qt's case-insensitive order compares
// units outside surrogate pairs; 0 for a surrogate or a folding outside
// the basic plane.
char16_t plegado(char16_t u)
{
    if (u < 0x80)
        return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
    if (QChar::isSurrogate(u))
        return 0;
    const char32_t p = QChar::toCaseFolded(char32_t(u));
    return p > 0xFFFF ? 0 : char16_t(p);
}

} // namespace

quint64 PrefijoSinMayusculas(const QString &texto, bool &ascii)
{
    const qsizetype n = texto.size();
    const char16_t *u = reinterpret_cast<const char16_t *>(texto.constData());
    quint64 prefijo = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (u[i] >= 0x80) {
            ascii = false;
            return 0;
        }
        if (i < 8)
            prefijo |= quint64(plegado(u[i])) << (8 * (7 - i));
    }
    ascii = true;
    return prefijo;
}

TextoSinMayusculas::TextoSinMayusculas(const QString &texto) : m_texto(&texto)
{
    const qsizetype n = texto.size();
    const char16_t *u = reinterpret_cast<const char16_t *>(texto.constData());
    qsizetype i = 0;
    while (i < n && u[i] < 0x80)
        ++i;
    if (i == n) {
        m_forma = Forma::Ascii;  // compared in place, letter case aside
        return;
    }
    // Some unit beyond ASCII: the key holds every unit's folding, written
    // straight into a string of its own.
    QString clave(n, Qt::Uninitialized);
    auto *k = reinterpret_cast<char16_t *>(clave.data());
    for (qsizetype j = 0; j < i; ++j)
        k[j] = plegado(u[j]);
    for (; i < n; ++i) {
        const char16_t p = plegado(u[i]);
        if (p == 0 && u[i] != 0)
            return;  // no key: compared as it is
        k[i] = p;
    }
    m_clave = std::move(clave);
    m_forma = Forma::Clave;
}

int TextoSinMayusculas::compara(const TextoSinMayusculas &otro) const
{
    if (m_forma == Forma::Ascii && otro.m_forma == Forma::Ascii)
        return ComparaSinMayusculas(*m_texto, *otro.m_texto);  // its own ASCII path
    if (m_forma != Forma::Texto && otro.m_forma != Forma::Texto) {
        // Both keyed (an ASCII text is its own key once its capitals are folded).
        const QString &a = m_forma == Forma::Clave ? m_clave : *m_texto;
        const QString &b = otro.m_forma == Forma::Clave ? otro.m_clave : *otro.m_texto;
        const bool plegarA = m_forma == Forma::Ascii;
        const bool plegarB = otro.m_forma == Forma::Ascii;
        const qsizetype n = std::min(a.size(), b.size());
        const char16_t *x = reinterpret_cast<const char16_t *>(a.constData());
        const char16_t *y = reinterpret_cast<const char16_t *>(b.constData());
        if (!plegarA && !plegarB) {
            // Two keys: their units as they stand.
            const int c = std::u16string_view(x, size_t(a.size())).compare(std::u16string_view(y, size_t(b.size())));
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t p = plegarA ? plegado(x[i]) : x[i];
            const char16_t q = plegarB ? plegado(y[i]) : y[i];
            if (p != q)
                return p < q ? -1 : 1;
        }
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    }
    return ComparaSinMayusculas(*m_texto, *otro.m_texto);
}

void CacheArticulos::ordena(bool porTactil)
{
    // Family, then touch text or description, without regard to letter
    // case as the database compares them; equal keys keep their order.
    // The row numbers are sorted, then the rows moved into place along
    // the permutation's cycles: no second copy of the catalogue is made.
    const auto texto = [porTactil](const Fila &f) -> const QString & { return porTactil ? f.DescripcionTactil : f.Descripcion; };
    // The rows are grouped by family as written, the few distinct families
    // sorted, and each family's rows sorted by text: the order of one stable
    // sort by family and text, with far fewer comparisons. Families that
    // differ only in letter case are one family: their rows go back to
    // their first order before the text sort.
    QHash<QString, int> grupoDe;
    std::vector<const QString *> familias;
    std::vector<std::vector<int>> grupos;
    for (size_t i = 0; i < m_filas.size(); ++i) {
        const QString &familia = m_filas[i].CodigoFamilia;
        auto it = grupoDe.constFind(familia);
        if (it == grupoDe.cend()) {
            it = grupoDe.insert(familia, int(grupos.size()));
            familias.push_back(&familia);
            grupos.emplace_back();
        }
        grupos[size_t(*it)].push_back(int(i));
    }
    std::vector<int> ordenFamilias(familias.size());
    for (size_t i = 0; i < ordenFamilias.size(); ++i)
        ordenFamilias[i] = int(i);
    std::stable_sort(ordenFamilias.begin(), ordenFamilias.end(), [&](int x, int y) {
        return ComparaSinMayusculas(*familias[size_t(x)], *familias[size_t(y)]) < 0;
    });
    std::vector<int> orden;
    orden.reserve(m_filas.size());
    struct Clave {
        TextoSinMayusculas texto;
        int fila;
    };
    std::vector<Clave> claves;
    for (size_t k = 0; k < ordenFamilias.size();) {
        size_t fin = k + 1;
        while (fin < ordenFamilias.size()
               && ComparaSinMayusculas(*familias[size_t(ordenFamilias[k])], *familias[size_t(ordenFamilias[fin])]) == 0)
            ++fin;
        const auto desde = orden.end() - orden.begin();
        for (size_t j = k; j < fin; ++j) {
            const std::vector<int> &grupo = grupos[size_t(ordenFamilias[j])];
            orden.insert(orden.end(), grupo.begin(), grupo.end());
        }
        if (fin - k > 1)
            std::sort(orden.begin() + desde, orden.end());
        // Each row's text keyed once for the family's sort.
        claves.clear();
        for (auto it = orden.begin() + desde; it != orden.end(); ++it)
            claves.push_back({TextoSinMayusculas(texto(m_filas[size_t(*it)])), *it});
        std::stable_sort(claves.begin(), claves.end(), [](const Clave &x, const Clave &y) {
            return x.texto.compara(y.texto) < 0;
        });
        for (size_t j = 0; j < claves.size(); ++j)
            orden[size_t(desde) + j] = claves[j].fila;
        k = fin;
    }
    // Where each row goes, for an index whose codes are each on one row.
    std::vector<int> destino;
    if (m_codigosUnicos) {
        destino.resize(orden.size());
        for (size_t j = 0; j < orden.size(); ++j)
            destino[size_t(orden[j])] = int(j);
    }
    // Position j takes the row that was at orden[j]. A row is relocated by
    // its bytes, as Qt relocates its own lists: each of its members (texts,
    // numbers, flags) stays valid when moved in memory as it is, and one
    // copy of a row's bytes costs far less than moving its texts one by one.
    static_assert(QTypeInfo<QString>::isRelocatable);
    alignas(Fila) unsigned char guardada[sizeof(Fila)];
    unsigned char *const filas = reinterpret_cast<unsigned char *>(m_filas.data());
    const auto fila = [filas](size_t i) { return filas + i * sizeof(Fila); };
    for (size_t i = 0; i < orden.size(); ++i) {
        if (orden[i] < 0 || size_t(orden[i]) == i)
            continue;
        std::memcpy(guardada, fila(i), sizeof(Fila));
        size_t j = i;
        for (;;) {
            const size_t k = size_t(orden[j]);
            orden[j] = -1;
            if (k == i) {
                std::memcpy(fila(j), guardada, sizeof(Fila));
                break;
            }
            std::memcpy(fila(j), fila(k), sizeof(Fila));
            j = k;
        }
    }
    if (m_codigosUnicos) {
        // Each code keeps its one row, now at its new place.
        for (auto it = m_porCodigo.begin(); it != m_porCodigo.end(); ++it)
            *it = destino[size_t(*it)];
    } else {
        // The first row of a repeated code in the new order wins.
        m_porCodigo.clear();
        for (int i = int(m_filas.size()) - 1; i >= 0; --i)
            if (!m_filas[size_t(i)].esNulo(Fila::cCodigo))
                m_porCodigo.insert(m_filas[size_t(i)].Codigo, i);
    }
    m_posicion = 0;
}

const ArticuloEnMemoria *CacheArticulos::busca(const QString &codigo) const
{
    const auto it = m_porCodigo.constFind(codigo);
    if (it == m_porCodigo.cend()) {
        m_posicion = recordCount();
        return nullptr;
    }
    m_posicion = *it;
    return &m_filas[size_t(*it)];
}

double FichaArticulo::pvp(int tarifa) const
{
    const double precios[] = {Pvp1, Pvp2, Pvp3, Pvp4, Pvp5, Pvp6, Pvp7, Pvp8, Pvp9, Pvp10};
    return tarifa >= 1 && tarifa <= 10 ? precios[tarifa - 1] : 0;
}

QString SqlCacheArticulos(App &app)
{
    Q_UNUSED(app);
    // Only the columns the cache keeps, unsorted: the till orders them in
    // memory (LeeCacheArticulos), so the server never sorts the catalogue
    // on case-insensitive text.
    return TPV_SQL_PLANTILLA("SELECT %1 FROM maestroarticulos", "Codigo, Descripcion").arg(listaColumnasCache());
}

FichaArticulo DameFichaArticulo(App &app, const QString &codigo)
{
    const ArticuloEnMemoria *a = cache(app).busca(codigo);
    if (!a)
        return {};
    return fichaDeFila(app, *a, codigo);
}

FichaArticulo DameFichaArticuloDesdeBase(App &app, const QString &codigo)
{
    // The database compares without regard to case; the look-up keeps only an exact match.
    const CacheArticulos filas(BasePrincipal(app).execute(
        TPV_SQL_PLANTILLA("SELECT %1 FROM maestroarticulos WHERE codigo = ?", "Codigo, Descripcion").arg(listaColumnasCache()), {codigo}));
    const ArticuloEnMemoria *a = filas.busca(codigo);
    if (!a)
        return {};
    return fichaDeFila(app, *a, codigo);
}

double DameStockActualArticulo(App &app, const QString &codigo)
{
    try {
        Recordset rs = BasePrincipal(app).execute(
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
    const ArticuloEnMemoria *a = cache(app).busca(codigo);
    return a && !a->esNulo(ArticuloEnMemoria::cTipoArticulo) && a->TipoArticulo == tipo;
}

void RecargaArticulos(App &app)
{
    try {
        CacheArticulos nueva = LeeCacheArticulos(app);
        app.state<CatalogoArticulos>().RsArticulos = std::move(nueva);
    } catch (const std::exception &) {
        // the cache in place stays usable
    }
}

QList<DatosFamilia> LeeFamiliasArticulos(App &app)
{
    Recordset rs = BasePrincipal(app).execute(TPV_SQL("sELECT * FROM maestrofamilia "));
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
    if (!app.state<ParametrosCocina>().BotonCocina)
        return QStringLiteral("0");
    const DatosFamilia *f = buscaFamilia(app, codigo);
    return f && !f->TipoCalifica.isEmpty() ? f->TipoCalifica : QStringLiteral("0");
}

} // namespace tpv
