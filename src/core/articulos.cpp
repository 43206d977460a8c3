#include "core/articulos.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/puntero_raton.h"
#include "core/totales_documento.h"
#include "state/parametros_cocina.h"
#include "state/parametros_pantalla_ventas.h"
#include "platform/connection.h"
#include "platform/filas_consulta.h"
#include "platform/statement_registry.h"

#include <QFileInfo>
#include <QSet>
#include <QtEndian>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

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
    const CacheArticulos &c = Catalogo(app).RsArticulos;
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
    const QString &foto = a.foto();
    f.ConStockMaximo = !a.esNulo(Fila::cStockMax) && a.StockMax != 0;
    obligatorio(a, Fila::cTieneLotes, QStringLiteral("TieneLotes"));
    f.TieneLotes = a.TieneLotes;
    f.RecargoEquivalencia = a.RecargoEquivalencia;
    f.Foto = foto.isEmpty() ? QString::fromLatin1(kSinFoto) : ValidaRutaFoto(foto);
    f.CalificadorObligatorio =
        textoODefecto(a, Fila::cCalificadorObligatorio, a.calificadorObligatorio(), QStringLiteral("0"));
    f.CalificadorDefecto = textoODefecto(a, Fila::cCalificadorDefecto, a.calificadorDefecto(), QStringLiteral("0"));
    f.Stock = DameStockActualArticulo(app, codigo);
    return f;
}

} // namespace

const QString &ArticuloEnMemoria::codigoBarras(int n) const
{
    if (n < 2 || n > 6)
        return CodigoBarras;
    const Raros &r = raros();
    const QString *barras[] = {&r.CodigoBarras2, &r.CodigoBarras3, &r.CodigoBarras4, &r.CodigoBarras5, &r.CodigoBarras6};
    return *barras[n - 2];
}

const ArticuloEnMemoria::Raros &ArticuloEnMemoria::raros() const
{
    static const Raros kNinguno;
    return ConRaros ? *ConRaros : kNinguno;
}

// The texts of the columns with few distinct values (families, types,
// pictures ...), each held once and found by its UTF-8 bytes, so that a
// text seen before is neither converted nor kept again.
class TextosComunesCache
{
public:
    TextosComunesCache() : m_tabla(64) {}

    // The string of that (not empty) text; valid until the next call.
    const QString &texto(QByteArrayView utf8)
    {
        if (m_usadas * 2 >= m_tabla.size())
            crece();
        const size_t h = dispersion(utf8);
        const size_t mascara = m_tabla.size() - 1;
        for (size_t i = h & mascara;; i = (i + 1) & mascara) {
            Entrada &e = m_tabla[i];
            if (!e.ocupada) {
                e = {h, db::textFromUtf8(utf8), true};
                ++m_usadas;
                return e.texto;
            }
            if (e.dispersion == h && db::sameText(e.texto, utf8))
                return e.texto;
        }
    }

private:
    struct Entrada {
        size_t dispersion = 0;
        QString texto;
        bool ocupada = false;
    };

    static size_t dispersion(QByteArrayView utf8)
    {
        quint64 h = 14695981039346656037ull;
        for (const char c : utf8) {
            h ^= uchar(c);
            h *= 1099511628211ull;
        }
        return size_t(h ^ (h >> 29));
    }

    void crece()
    {
        std::vector<Entrada> vieja(m_tabla.size() * 2);
        vieja.swap(m_tabla);
        const size_t mascara = m_tabla.size() - 1;
        for (Entrada &e : vieja) {
            if (!e.ocupada)
                continue;
            size_t i = e.dispersion & mascara;
            while (m_tabla[i].ocupada)
                i = (i + 1) & mascara;
            m_tabla[i] = std::move(e);
        }
    }

    std::vector<Entrada> m_tabla;
    size_t m_usadas = 0;
};

// Fills a cache from rows handed one at a time: column positions resolved
// once, texts with few distinct values shared. With `porTactil`, the sort
// keys of the text ordena(*porTactil) orders by are made too, each while
// its row is at hand.
class CacheArticulos::Llenado
{
public:
    explicit Llenado(CacheArticulos &cache, std::optional<bool> porTactil = std::nullopt);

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
        auto &filas = m_cache.m_filas;
        Fila &f = filas.emplace_back();
        llena(f, filas.size() > 1 ? &filas[filas.size() - 2] : nullptr, r);
        if (m_claves)
            anadeClave(m_porTactil ? f.DescripcionTactil : f.Descripcion, int(filas.size() - 1));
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
        m_cache.m_claves = std::move(m_claves);
        m_cache.m_clavesPorTactil = m_porTactil;
    }

private:
    // Adds the row's sort key (made beside the sort).
    void anadeClave(const QString &texto, int fila);

    // Fills `f` (a fresh row) from one result row, each cell read in its
    // column's type; `anterior` is the row read before it, if any. A null
    // cell, or a column the result lacks, marks the kept column null.
    void llena(Fila &f, const Fila *anterior, const db::RowReader &r)
    {
        int k = 0;
        int comunes = 0;
        // The result's position of the kept column, or -1 (marked null) when
        // the result lacks it or the cell is null.
        const auto posicion = [&](int columna) {
            const int i = m_indices[columna];
            if (i < 0 || r.isNull(i)) {
                f.Nulos |= kColumnasCache[columna].bit;
                return -1;
            }
            return i;
        };
        // The row's texts of its own (code and descriptions), decoded as
        // they are into one block that their strings share.
        const auto propios = [&](std::initializer_list<QString Fila::*> campos) {
            QByteArrayView utf8[3];
            QString *destinos[3];
            int enBloque = 0;
            for (QString Fila::*campo : campos) {
                const int i = m_indices[k];
                if (i >= 0 && enBloque < 3 && r.utf8Cell(i, utf8[enBloque]))
                    destinos[enBloque++] = &(f.*campo);
                else if (i < 0 || !r.textIfSet(i, f.*campo))
                    f.Nulos |= kColumnasCache[k].bit;
                ++k;
            }
            db::textsFromUtf8(utf8, destinos, enBloque);
        };
        // A text often equal to the one above it (a barcode or its "0"),
        // which then shares that row's string (`encima`: the same column
        // of the row above, or none when it is null there); one of few
        // distinct values (comun) is also held once among all the rows.
        const auto texto = [&](QString &destino, const QString *encima, bool comun = false) {
            const int i = m_indices[k];
            const quint32 bit = kColumnasCache[k].bit;
            if (anterior && anterior->esNulo(bit))
                encima = nullptr;
            QByteArrayView utf8;
            if (i >= 0 && r.utf8Cell(i, utf8)) {
                if (utf8.isEmpty())
                    destino = db::textFromUtf8(utf8);  // holds nothing to share
                else if (encima && db::sameText(*encima, utf8))
                    destino = QString(*encima);
                else if (comun)
                    destino = QString(m_textos.texto(utf8));
                else
                    destino = db::textFromUtf8(utf8);
            } else if (i < 0 || !r.textIfSet(i, destino)) {
                f.Nulos |= bit;
            } else if (comun) {
                comparte(destino, m_leidos[comunes], m_ultimos[comunes]);
            }
            comunes += comun ? 1 : 0;
            ++k;
        };
        const auto numero = [&](double &destino) {
            const int i = m_indices[k];
            if (i < 0 || !r.numberIfSet(i, destino))
                f.Nulos |= kColumnasCache[k].bit;
            ++k;
        };
        const auto si = [&](bool &destino) {
            // A whole number or the server's yes/no is read as is.
            if (bool valor = false; m_indices[k] >= 0 && r.flagCell(m_indices[k], valor))
                destino = valor;
            else if (const int i = posicion(k); i >= 0)
                destino = siDe(r.value(i));
            ++k;
        };
        const auto arriba = [&](QString Fila::*campo) { return anterior ? &(anterior->*campo) : nullptr; };
        const Fila::Raros *rarosArriba = anterior ? &anterior->raros() : nullptr;
        const auto rarosEncima = [&](QString Fila::Raros::*campo) {
            return rarosArriba ? &(rarosArriba->*campo) : nullptr;
        };
        propios({&Fila::Codigo, &Fila::Descripcion, &Fila::DescripcionTactil});
        texto(f.CodigoFamilia, arriba(&Fila::CodigoFamilia), true);
        texto(f.TipoArticulo, arriba(&Fila::TipoArticulo), true);
        for (double *p : {&f.PVP1, &f.PVP2, &f.PVP3, &f.PVP4, &f.PVP5, &f.PVP6, &f.PVP7, &f.PVP8, &f.PVP9, &f.PVP10})
            numero(*p);
        numero(f.IVAarticulo);
        numero(f.Puntos);
        si(f.PararCantidad);
        si(f.EsCompra);
        texto(f.CodigoBarras, arriba(&Fila::CodigoBarras));
        Fila::Raros &raros = m_raros;
        for (QString Fila::Raros::*p : {&Fila::Raros::CodigoBarras2, &Fila::Raros::CodigoBarras3,
                                        &Fila::Raros::CodigoBarras4, &Fila::Raros::CodigoBarras5,
                                        &Fila::Raros::CodigoBarras6}) {
            raros.*p = QString();
            texto(raros.*p, rarosEncima(p), true);
        }
        numero(f.StockMax);
        si(f.TieneLotes);
        numero(f.RecargoEquivalencia);
        for (QString Fila::Raros::*p : {&Fila::Raros::Foto, &Fila::Raros::CalificadorObligatorio,
                                        &Fila::Raros::CalificadorDefecto}) {
            raros.*p = QString();
            texto(raros.*p, rarosEncima(p), true);
        }
        f.ConRaros = rarosCompartidos(anterior);
    }

    // The shared set equal to m_raros: the row above's, or one kept
    // before, or a new one; none when every text is empty.
    QExplicitlySharedDataPointer<const Fila::Raros> rarosCompartidos(const Fila *anterior)
    {
        const Fila::Raros &r = m_raros;
        if (r.CodigoBarras2.isEmpty() && r.CodigoBarras3.isEmpty() && r.CodigoBarras4.isEmpty()
            && r.CodigoBarras5.isEmpty() && r.CodigoBarras6.isEmpty() && r.Foto.isEmpty()
            && r.CalificadorObligatorio.isEmpty() && r.CalificadorDefecto.isEmpty())
            return {};
        if (anterior && anterior->ConRaros && *anterior->ConRaros == r)
            return anterior->ConRaros;
        const size_t h = qHashMulti(0, r.CodigoBarras2, r.CodigoBarras3, r.CodigoBarras4, r.CodigoBarras5,
                                    r.CodigoBarras6, r.Foto, r.CalificadorObligatorio, r.CalificadorDefecto);
        for (auto [it, fin] = m_rarosVistos.equal_range(h); it != fin; ++it)
            if (*it->second == r)
                return it->second;
        QExplicitlySharedDataPointer<const Fila::Raros> nuevo(new Fila::Raros(r));
        m_rarosVistos.emplace(h, nuevo);
        return nuevo;
    }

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
    std::shared_ptr<CacheArticulos::Claves> m_claves;
    bool m_porTactil = false;
    int m_indices[kNumColumnasCache] = {};
    bool m_resueltas = false;
    TextosComunesCache m_textos;  // the cells read as UTF-8
    QSet<QString> m_comunes;  // and those read otherwise
    QString m_leidos[10];   // the shared fields as the reader last handed them
    QString m_ultimos[10];  // and as they were kept then
    Fila::Raros m_raros;    // the row's shared columns as they are read
    // The sets of shared columns kept so far, by their hash.
    std::unordered_multimap<size_t, QExplicitlySharedDataPointer<const Fila::Raros>> m_rarosVistos;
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

CacheArticulos CacheArticulos::lee(db::Connection &conexion, const QString &sql, qsizetype filas,
                                   std::optional<bool> ordenPorTactil)
{
    CacheArticulos cache;
    cache.m_filas.reserve(size_t(std::max<qsizetype>(filas, 0)));
    Llenado llenado(cache, ordenPorTactil);
    const auto lee = [&](const QString &orden) {
        int leidas = 0;
        db::forEachTypedRow(conexion, orden, {}, [&](const QStringList &columnas, const db::RowReader &fila) {
            llenado.fila(columnas, fila);
            ++leidas;
        });
        return leidas;
    };
    // The server's reader holds a whole result's text while its rows are
    // read: a large catalogue comes through a cursor in batches, in the
    // statement's own order, so that only one batch is held beside the
    // rows already kept; the next batch is asked for before this one's
    // rows are kept, so that the server reads and sends it meanwhile.
    constexpr int kFilasPorTanda = 25000;
    if (conexion.engine() == db::Engine::PostgreSQL && filas > kFilasPorTanda) {
        db::Transaction transaccion(conexion);
        conexion.execute(TPV_SQL_SERVIDOR_PLANTILLA("DECLARE cache_articulos NO SCROLL CURSOR FOR %1",
                                                    "SELECT Codigo, Descripcion FROM maestroarticulos")
                             .arg(sql));
        db::forEachTypedRowRepeated(conexion, TPV_SQL_SERVIDOR("FETCH 25000 FROM cache_articulos"), kFilasPorTanda,
                                    [&](const QStringList &columnas, const db::RowReader &fila) {
                                        llenado.fila(columnas, fila);
                                    });
        conexion.execute(TPV_SQL_SERVIDOR("CLOSE cache_articulos"));
        transaccion.commit();
    } else {
        lee(sql);
    }
    llenado.termina();
    return cache;
}

void DejaCatalogoAlSalir(App &app)
{
    // The rows are plain memory (texts, numbers, shared sets), which the
    // system takes back whole with the process; freeing 200,000 of them a
    // block at a time took a tenth of a second. Held from a static, they
    // stay reachable, which leak checkers do not report.
    static auto *const alSalir = new std::vector<CacheArticulos>;
    CatalogoArticulos &catalogo = app.state<CatalogoArticulos>();
    // A read apart no one took in is waited for and its rows left too; no
    // one reads the catalogue any more, so the lists made from it are not.
    catalogo.LecturaPendiente = nullptr;
    if (const auto aparte = std::exchange(catalogo.LecturaAparte, nullptr); aparte && aparte->valid()) {
        try {
            alSalir->push_back(aparte->get());
        } catch (const std::exception &) {
        }
    }
    CacheArticulos &cache = catalogo.RsArticulos;
    if (!cache.isOpen())
        return;
    alSalir->push_back(std::move(cache));
    cache = CacheArticulos();
}

namespace {

// The cache's statements, made on the application's thread.
struct LecturaCache {
    QString cuenta;
    QString filas;
    bool porTactil = false;
};

LecturaCache lecturaCache(App &app)
{
    return {TPV_SQL("SELECT COUNT(*) AS n FROM maestroarticulos"), SqlCacheArticulos(app),
            app.state<ParametrosPantallaVentas>().OrdenacionDtactil};
}

CacheArticulos leeCache(db::Connection &c, const LecturaCache &l)
{
    // The count only sizes the block: a row added meanwhile is still read.
    const db::Recordset n = c.query(l.cuenta);
    CacheArticulos cache = CacheArticulos::lee(c, l.filas, n.isEmpty() ? 0 : n.integer(QStringLiteral("n")), l.porTactil);
    cache.ordena(l.porTactil);
    return cache;
}

} // namespace

CacheArticulos LeeCacheArticulos(App &app)
{
    return leeCache(SesionPrincipal(app), lecturaCache(app));
}

void AbreAntesLecturaCatalogo(App &app, const QString &cadena)
{
    CatalogoArticulos &catalogo = app.state<CatalogoArticulos>();
    catalogo.CadenaPorDelante = cadena;
    catalogo.ConexionPorDelante = std::make_shared<std::future<std::unique_ptr<db::Connection>>>(
        std::async(std::launch::async, [cadena] { return db::openConnection(cadena); }));
}

std::future<CacheArticulos> LeeCacheArticulosAparte(App &app)
{
    CatalogoArticulos &catalogo = app.state<CatalogoArticulos>();
    const auto abierta = std::exchange(catalogo.ConexionPorDelante, nullptr);
    const QString cadena = std::exchange(catalogo.CadenaPorDelante, QString());
    DataConnection &base = BasePrincipal(app);
    if (!abierta || !base.isOpen() || base.inTransaction() || base.connectionString() != cadena)
        return {};
    return std::async(std::launch::async, [abierta, lectura = lecturaCache(app)] {
        const std::unique_ptr<db::Connection> c = abierta->get();
        return leeCache(*c, lectura);
    });
}

bool LecturaAparteCabe(App &app)
{
    CatalogoArticulos &catalogo = app.state<CatalogoArticulos>();
    if (!catalogo.ConexionPorDelante)
        return false;
    DataConnection &base = BasePrincipal(app);
    if (base.isOpen() && base.connectionString() == catalogo.CadenaPorDelante)
        return true;
    catalogo.ConexionPorDelante = nullptr;
    catalogo.CadenaPorDelante.clear();
    return false;
}

void EmpiezaLecturaCatalogoAparte(App &app)
{
    CatalogoArticulos &catalogo = app.state<CatalogoArticulos>();
    if (!catalogo.LecturaPendiente || catalogo.LecturaAparte || !catalogo.ConexionPorDelante)
        return;
    if (std::future<CacheArticulos> aparte = LeeCacheArticulosAparte(app); aparte.valid())
        catalogo.LecturaAparte = std::make_shared<std::future<CacheArticulos>>(std::move(aparte));
}

CatalogoArticulos &Catalogo(App &app)
{
    CatalogoArticulos &catalogo = app.state<CatalogoArticulos>();
    if (catalogo.LecturaPendiente)
        std::exchange(catalogo.LecturaPendiente, nullptr)();
    return catalogo;
}

CatalogoInicio &ListasCombinados(App &app)
{
    Catalogo(app);
    return app.state<CatalogoInicio>();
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
    const qsizetype enPrefijo = std::min<qsizetype>(n, 8);
    char16_t resto = 0;  // the units past the prefix or'ed: ASCII when below 0x80
    for (qsizetype i = enPrefijo; i < n; ++i)
        resto |= u[i];
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        // The eight units as two words of four 16-bit lanes, folded and
        // packed to bytes all at once.
        char16_t unidades[8] = {};
        std::memcpy(unidades, u, sizeof(char16_t) * size_t(enPrefijo));
        quint64 w[2];
        std::memcpy(w, unidades, sizeof w);
        constexpr quint64 kLanes = 0x0001000100010001ull;
        if (((w[0] | w[1]) & (0xFF80 * kLanes)) || resto >= 0x80) {
            ascii = false;
            return 0;
        }
        quint64 bytes = 0;
        for (int k = 0; k < 2; ++k) {
            quint64 v = w[k];
            // Bit 7 of a lane: at least 'A', and not past 'Z'.
            const quint64 capital = (v + 0x3F * kLanes) & ~(v + 0x25 * kLanes) & (0x80 * kLanes);
            v += capital >> 2;
            v = (v | (v >> 8)) & 0x0000FFFF0000FFFFull;
            v = (v | (v >> 16)) & 0xFFFFFFFFull;
            bytes |= v << (32 * k);
        }
        ascii = true;
        return __builtin_bswap64(bytes);  // the first unit in the highest byte
    }
    quint64 prefijo = 0;
    char16_t todas = resto;
    for (qsizetype i = 0; i < enPrefijo; ++i) {
        todas |= u[i];
        prefijo |= quint64(plegado(u[i]) & 0xFF) << (8 * (7 - i));
    }
    ascii = todas < 0x80;
    return ascii ? prefijo : 0;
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

// The sort keys of the rows' texts, all in one block: each text's units
// case-folded (plegado) and stored high byte first, so that two keys
// compare by memcmp as their units compare. A text with a unit that has
// no such folding has no key and is compared as it is.
class CacheArticulos::Claves
{
public:
    struct Clave {
        quint64 prefijo;  // the first four folded units, 0 past the end
        quint32 desde;    // where its units start in the block
        qint32 largo;     // its units; -1 for a text without a key
        int fila;
        const QString *texto;  // set only for the sort
    };

    // Room for `textos` texts of `unidades` units in all (more may come).
    Claves(size_t textos, size_t unidades)
        : m_unidades(new char16_t[std::max<size_t>(unidades, 1)]), m_capacidad(std::max<size_t>(unidades, 1))
    {
        m_claves.reserve(textos);
    }

    void anade(const QString &texto, int fila)
    {
        const qsizetype n = texto.size();
        const char16_t *u = reinterpret_cast<const char16_t *>(texto.constData());
        if (m_usadas + size_t(n) > m_capacidad)
            crece(size_t(n));
        char16_t *k = m_unidades.get() + m_usadas;
        quint64 prefijo = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = u[i];
            const char16_t p = c < 0x80 ? (c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c) : plegado(c);
            if (p == 0 && c != 0) {
                m_claves.push_back({0, 0, -1, fila, nullptr});
                return;
            }
            if (i < 4)
                prefijo |= quint64(p) << (16 * (3 - i));
            k[i] = qToBigEndian(p);
        }
        m_claves.push_back({prefijo, quint32(m_usadas), qint32(n), fila, nullptr});
        m_usadas += size_t(n);
    }

    // Orders keys of this block (texto set on those without a key) by text
    // as ComparaSinMayusculas does, equal texts by row.
    void ordena(std::vector<Clave>::iterator desde, std::vector<Clave>::iterator hasta) const
    {
        const char16_t *unidades = m_unidades.get();
        std::sort(desde, hasta, [unidades](const Clave &x, const Clave &y) {
            int c;
            if (x.largo >= 0 && y.largo >= 0) {
                if (x.prefijo != y.prefijo)
                    return x.prefijo < y.prefijo;
                const qint32 comun = std::min(x.largo, y.largo);
                c = comun > 4 ? std::memcmp(unidades + x.desde + 4, unidades + y.desde + 4, size_t(comun - 4) * 2) : 0;
                if (c == 0)
                    c = x.largo - y.largo;
            } else {
                c = ComparaSinMayusculas(*x.texto, *y.texto);
            }
            return c < 0 || (c == 0 && x.fila < y.fila);
        });
    }

    const std::vector<Clave> &claves() const { return m_claves; }
    // The keys handed over; the block of units stays for ordena().
    std::vector<Clave> tomaClaves() { return std::move(m_claves); }

private:
    // Room for `mas` units more, at least twice the block.
    void crece(size_t mas)
    {
        const size_t capacidad = std::max(m_capacidad * 2, m_usadas + mas);
        std::unique_ptr<char16_t[]> mayor(new char16_t[capacidad]);
        std::memcpy(mayor.get(), m_unidades.get(), m_usadas * sizeof(char16_t));
        m_unidades = std::move(mayor);
        m_capacidad = capacidad;
    }

    std::unique_ptr<char16_t[]> m_unidades;
    size_t m_capacidad = 0;
    size_t m_usadas = 0;
    std::vector<Clave> m_claves;
};

void CacheArticulos::Llenado::anadeClave(const QString &texto, int fila)
{
    m_claves->anade(texto, fila);
}

CacheArticulos::Llenado::Llenado(CacheArticulos &cache, std::optional<bool> porTactil) : m_cache(cache)
{
    m_cache.m_abierta = true;
    if (porTactil) {
        const size_t filas = m_cache.m_filas.capacity();
        m_claves = std::make_shared<Claves>(filas, filas * 16);
        m_porTactil = *porTactil;
    }
}

namespace {

// The rank of each row's family in the order of families, those that differ
// only in letter case being one family; `rangos` gets the last rank.
template <class Filas>
std::vector<int> rangosFamilia(const Filas &filas, int &rangos)
{
    const size_t n = filas.size();
    // Each row's family as a number. A family text held by one string (as
    // the load shares repeated texts) is looked up once: a row whose family
    // is the very string of a family seen before takes its number at once.
    QHash<QString, int> grupoDe;
    std::vector<const QString *> familias;
    std::vector<int> grupoDeFila(n);
    struct Vista {
        const QChar *datos = nullptr;
        qsizetype largo = -1;
        int grupo = 0;
    };
    std::vector<Vista> vistas(256);
    for (size_t i = 0; i < n; ++i) {
        const QString &familia = filas[i].CodigoFamilia;
        Vista &v = vistas[(quintptr(familia.constData()) >> 4) & 255];
        if (v.datos != familia.constData() || v.largo != familia.size()) {
            auto it = grupoDe.constFind(familia);
            if (it == grupoDe.cend()) {
                it = grupoDe.insert(familia, int(familias.size()));
                familias.push_back(&familia);
            }
            v = {familia.constData(), familia.size(), *it};
        }
        grupoDeFila[i] = v.grupo;
    }
    // The families in order; those that differ only in letter case are one
    // family (one rank), whose rows keep their first order among equal texts.
    std::vector<int> ordenFamilias(familias.size());
    for (size_t i = 0; i < ordenFamilias.size(); ++i)
        ordenFamilias[i] = int(i);
    std::stable_sort(ordenFamilias.begin(), ordenFamilias.end(), [&](int x, int y) {
        return ComparaSinMayusculas(*familias[size_t(x)], *familias[size_t(y)]) < 0;
    });
    std::vector<int> rango(familias.size());
    for (size_t j = 0; j < ordenFamilias.size(); ++j) {
        if (j > 0
            && ComparaSinMayusculas(*familias[size_t(ordenFamilias[j - 1])], *familias[size_t(ordenFamilias[j])]) != 0)
            ++rangos;
        rango[size_t(ordenFamilias[j])] = rangos;
    }
    std::vector<int> rangoDeFila(n);
    for (size_t i = 0; i < n; ++i)
        rangoDeFila[i] = rango[size_t(grupoDeFila[i])];
    return rangoDeFila;
}

// Position j takes the row that was at orden[j] (each entry of `orden` is
// spent: -1 once moved).
template <class T>
void permutaEnSitio(T *datos, std::vector<int> &orden)
{
    // A row is relocated by its bytes, as Qt relocates its own lists: each
    // of its members (texts, numbers, flags) stays valid when moved in memory
    // as it is, and one copy of a row's bytes costs far less than moving its
    // texts one by one.
    static_assert(QTypeInfo<QString>::isRelocatable);
    alignas(T) unsigned char guardada[sizeof(T)];
    unsigned char *const filas = reinterpret_cast<unsigned char *>(datos);
    const auto fila = [filas](size_t i) { return filas + i * sizeof(T); };
    // The rows are read along each cycle, out of their order in memory: the
    // one a few steps ahead on the cycle is asked for before it is copied.
    constexpr int kAdelanto = 6;
    const auto pide = [&fila](size_t k) {
        const unsigned char *p = fila(k);
        for (size_t b = 0; b < sizeof(T); b += 64)
            __builtin_prefetch(p + b);
        __builtin_prefetch(p + sizeof(T) - 1);  // a row need not start a cache line
    };
    for (size_t i = 0; i < orden.size(); ++i) {
        if (orden[i] < 0 || size_t(orden[i]) == i)
            continue;
        std::memcpy(guardada, fila(i), sizeof(T));
        // The last row asked for ahead of the copy, until the cycle's end.
        size_t adelante = i;
        bool alFinal = false;
        const auto avanza = [&] {
            if (alFinal)
                return;
            const int x = orden[adelante];
            if (x < 0 || size_t(x) == i) {
                alFinal = true;
                return;
            }
            adelante = size_t(x);
            pide(adelante);
        };
        for (int paso = 0; paso < kAdelanto; ++paso)
            avanza();
        size_t j = i;
        for (;;) {
            avanza();
            const size_t k = size_t(orden[j]);
            orden[j] = -1;
            if (k == i) {
                std::memcpy(fila(j), guardada, sizeof(T));
                break;
            }
            std::memcpy(fila(j), fila(k), sizeof(T));
            j = k;
        }
    }
}

} // namespace

void CacheArticulos::ordena(bool porTactil)
{
    // Family, then touch text or description, without regard to letter
    // case as the database compares them; equal keys keep their order.
    // The row numbers are sorted, then the rows moved into place along
    // the permutation's cycles: no second copy of the catalogue is made.
    const auto texto = [porTactil](const Fila &f) -> const QString & { return porTactil ? f.DescripcionTactil : f.Descripcion; };
    const size_t n = m_filas.size();
    int rangos = 0;
    const std::vector<int> rangoDeFila = rangosFamilia(m_filas, rangos);
    // The rows laid out by rank (in their first order within each), then
    // each rank's rows sorted by text.
    std::vector<size_t> inicio(size_t(rangos) + 2, 0);
    for (size_t i = 0; i < n; ++i)
        ++inicio[size_t(rangoDeFila[i]) + 1];
    for (size_t r = 1; r < inicio.size(); ++r)
        inicio[r] += inicio[r - 1];
    std::vector<int> porRango(n);
    {
        std::vector<size_t> siguiente(inicio.begin(), inicio.end() - 1);
        for (size_t i = 0; i < n; ++i)
            porRango[siguiente[size_t(rangoDeFila[i])]++] = int(i);
    }
    // The rows' keys in that layout: the ones made as the rows were read
    // when they are of this text, else made now.
    std::shared_ptr<const Claves> claves = std::move(m_claves);
    m_claves.reset();
    if (!claves || m_clavesPorTactil != porTactil || claves->claves().size() != n) {
        size_t unidades = 0;
        for (const Fila &f : m_filas)
            unidades += size_t(texto(f).size());
        auto nuevas = std::make_shared<Claves>(n, unidades);
        for (size_t i = 0; i < n; ++i)
            nuevas->anade(texto(m_filas[i]), int(i));
        claves = std::move(nuevas);
    }
    std::vector<Claves::Clave> todas;
    if (claves.use_count() == 1) {
        // Kept by no one else: its keys are laid out in place, with no
        // second copy of them.
        todas = std::const_pointer_cast<Claves>(claves)->tomaClaves();
        std::vector<int> disposicion = porRango;
        permutaEnSitio(todas.data(), disposicion);
    } else {
        todas.reserve(n);
        for (const int i : porRango)
            todas.push_back(claves->claves()[size_t(i)]);
    }
    for (size_t j = 0; j < n; ++j)
        todas[j].texto = &texto(m_filas[size_t(porRango[j])]);
    for (size_t r = 0; r + 1 < inicio.size(); ++r)
        if (inicio[r + 1] - inicio[r] > 1)
            claves->ordena(todas.begin() + qsizetype(inicio[r]), todas.begin() + qsizetype(inicio[r + 1]));
    std::vector<int> orden(n);
    for (size_t j = 0; j < n; ++j)
        orden[j] = todas[j].fila;
    // Where each row goes, for an index whose codes are each on one row.
    std::vector<int> destino;
    if (m_codigosUnicos) {
        destino.resize(orden.size());
        for (size_t j = 0; j < orden.size(); ++j)
            destino[size_t(orden[j])] = int(j);
    }
    permutaEnSitio(m_filas.data(), orden);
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

const BotonCombinado *ComponenteCombinado(const CatalogoInicio &c, const QString &codigo)
{
    for (qsizetype i = 0; i + 1 < c.ListaCombinados.size(); ++i) {
        const BotonCombinado &b = c.ListaCombinados.at(i);
        if (b.Codigo.isEmpty())
            break;
        if (codigo.endsWith(b.Codigo))
            return &b;
    }
    for (const BotonCombinado &b : c.ListaRefrescos)
        if (!b.Codigo.isEmpty() && codigo.endsWith(b.Codigo))
            return &b;
    return nullptr;
}

bool EsArticuloBase(const ArticuloEnMemoria &a)
{
    if (a.esNulo(Fila::cTipoArticulo))
        return false;
    for (const char *letra : {"R", "X", "O", "C"})
        if (a.TipoArticulo.compare(QLatin1String(letra), Qt::CaseInsensitive) == 0)
            return false;
    for (int i = 1; i <= 10; ++i)
        if (i != 6 && !a.pvpNulo(i) && a.pvp(i) != 0)
            return true;
    return false;
}

std::optional<BotonCombinado> DameArticuloBase(App &app, const QString &codigo)
{
    const CacheArticulos &catalogo = Catalogo(app).RsArticulos;
    const Fila *a = catalogo.isOpen() ? catalogo.busca(codigo) : nullptr;
    constexpr quint32 kRehusaNulo = Fila::cCodigo | Fila::cDescripcionTactil | (0x3FFu * Fila::cPVP1);
    if (!a || (a->Nulos & kRehusaNulo) || !EsArticuloBase(*a))
        return std::nullopt;
    const CatalogoInicio &listas = app.state<CatalogoInicio>();
    if (!listas.BasesCargadas
        || (!listas.BasesAntesDe.isEmpty() && ComparaSinMayusculas(a->Codigo, listas.BasesAntesDe) >= 0))
        return std::nullopt;
    BotonCombinado b;
    b.Codigo = a->Codigo;
    b.DescripcionTactil = a->DescripcionTactil;
    const BotonCombinado *componente = ComponenteCombinado(ListasCombinados(app), a->Codigo);
    if (componente) {
        b.Color = componente->Color;
        b.ColorTexto = componente->ColorTexto;
    } else {
        b.Color = QStringLiteral("5237992");
        b.ColorTexto = QStringLiteral("0");
    }
    const QString &foto = a->foto();
    if (a->esNulo(Fila::cFoto) || foto == QLatin1String(kSinFoto))
        b.Foto = componente ? componente->Foto : QString();
    else if (QFileInfo(foto).isFile())
        b.Foto = foto;
    Centimos *precios[] = {&b.Pvp1, &b.Pvp2, &b.Pvp3, &b.Pvp4, &b.Pvp5, &b.Pvp6, &b.Pvp7, &b.Pvp8, &b.Pvp9, &b.Pvp10};
    for (int i = 1; i <= 10; ++i)
        *precios[i - 1] = ACentimos(a->pvp(i));
    return b;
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

QVariantList ValoresArticuloPrepago(double iva, const QDate &hoy)
{
    const QString prepago = QStringLiteral("Prepago");
    return {QStringLiteral("0099"), QStringLiteral("00"), prepago, prepago, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("X"),
            false, QStringLiteral(" "), false, iva, hoy, hoy, 0, 7, QStringLiteral("NINGUNO"), QStringLiteral("SINFOTO"),
            QStringLiteral("0"), 0, 0, false, QStringLiteral("SINPROVEEDOR"), false, 0, 0, 0, 0, 0,
            QStringLiteral("5237992"), QStringLiteral("0"), 0, QStringLiteral("0")};
}

void CreaArticuloPrepagoSiFalta(App &app, double iva)
{
    // The one insert of the article, for the start-up's upgrade and for a
    // reservation's prepayment; a till adding it at the same moment makes
    // this one add nothing.
    SesionPrincipal(app).execute(
        TPV_SQL("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, PVP2, PVP3, "
                "PVP4, PVP5, Stock, StockMax, StockMin, TipoArticulo, Vendible, LugarPreparacion, PararCantidad, "
                "IVAarticulo, FechaCreacion, FechaCaducidad, Calificador, IvaCompra, Almacen, Foto, CodigoBarras, Puntos, "
                "Costo, EsCompra, CIFProveedor, Perecedero, PVP6, PVP7, PVP8, PVP9, PVP10, Color, ColorTexto, Orden, "
                "TipoCalifica) "
                "SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM MaestroArticulos WHERE Codigo = '0099')"),
        ValoresArticuloPrepago(iva, app.clock().today()));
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
    const auto cantidad =
        app.state<DataEnvironment>().firstValue(QStringLiteral("StockSinCierre"), {codigo}, QStringLiteral("cant"));
    return cantidad ? cantidad->toDouble() : 0;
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
        Catalogo(app).RsArticulos = std::move(nueva);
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
