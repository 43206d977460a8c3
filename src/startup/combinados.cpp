#include "startup/combinados.h"

#include "core/base_principal.h"
#include "core/articulos.h"
#include "platform/statement_registry.h"

#include "startup/avisos_inicio.h"
#include "state/catalogo_listas.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/totales_documento.h"
#include "ui/mensajes_pantalla.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace tpv {

using db::DbError;
using db::Recordset;

namespace {

constexpr char kSinFoto[] = "SINFOTO";
constexpr char kColorDefecto[] = "5237992";
constexpr char kColorTextoDefecto[] = "0";

// The auxiliaries (every type "X" article) and the sellable mixers (type
// "R") in one read, each in panel order; the flag tells them apart.
#define TPV_AUXILIARES_REFRESCOS(filtro)                                                                       \
    "SELECT Codigo, DescripcionTactil, Foto, Color, ColorTexto, "                                          \
    "CASE WHEN TipoArticulo = 'X' THEN 1 ELSE 0 END AS esauxiliar FROM MaestroArticulos WHERE " filtro \
    "(TipoArticulo = 'X' OR (TipoArticulo = 'R' AND Vendible <> 0)) ORDER BY Orden, Descripcion"
constexpr char kSqlAuxiliaresRefrescos[] = TPV_AUXILIARES_REFRESCOS("");
// The same rows looked up by code among the candidates the in-memory
// catalogue names, so the table is not scanned again; the database still
// orders them by its own rules.
constexpr char kSqlAuxiliaresRefrescosPorCodigo[] = TPV_AUXILIARES_REFRESCOS("Codigo IN (%1) AND ");
#undef TPV_AUXILIARES_REFRESCOS
// More candidates than this are read with the plain statement.
constexpr int kMaxCandidatosPorCodigo = 500;
struct Componente {
    QString Foto;
    QString Color;
    QString ColorTexto;
};

// The columns of a result, found by name once instead of at every field.
class Columnas
{
public:
    explicit Columnas(const Recordset &rs) : m_nombres(rs.columns()) {}
    explicit Columnas(const QStringList &nombres) : m_nombres(nombres) {}
    int operator()(const char *nombre) const
    {
        for (int i = 0; i < m_nombres.size(); ++i)
            if (m_nombres.at(i).compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0) {
                // Messages name the column as the program asks for it.
                m_nombres[i] = QLatin1String(nombre);
                return i;
            }
        throw DbError(db::ErrorKind::Other, QStringLiteral("No existe el campo %1").arg(QLatin1String(nombre)));
    }
    const QString &nombre(int i) const { return m_nombres.at(i); }

private:
    mutable QStringList m_nombres;
};

// One row of a read with its columns by position.
struct FilaCombinados {
    const Recordset::Row &r;
    const Columnas &columnas;

    const QVariant &valor(int i) const { return r[size_t(i)]; }
    const QVariant &noNulo(int i) const
    {
        const QVariant &v = r[size_t(i)];
        if (v.isNull())
            throw DbError(db::ErrorKind::Other,
                          QStringLiteral("Valor nulo en el campo %1 de MaestroArticulos").arg(columnas.nombre(i)));
        return v;
    }
    QString textoNoNulo(int i) const { return noNulo(i).toString(); }
    QString texto(int i) const { return valor(i).isNull() ? QString() : valor(i).toString(); }
    bool marca(int i) const { return !valor(i).isNull() && valor(i).toDouble() != 0; }
};

// The positions of the columns both reads share.
struct Posiciones {
    int codigo, tactil, foto, color, colorTexto;
    explicit Posiciones(const Columnas &c)
        : codigo(c("Codigo")), tactil(c("DescripcionTactil")), foto(c("Foto")), color(c("Color")),
          colorTexto(c("ColorTexto"))
    {
    }
};

// No picture of its own: a null Foto or "SINFOTO".
bool sinFoto(const FilaCombinados &f, const Posiciones &p)
{
    const QVariant &v = f.valor(p.foto);
    return v.isNull() || v.toString() == QLatin1String(kSinFoto);
}

// Whether a picture file is there, asked once per distinct path in a load.
class FotosExistentes
{
public:
    // The article's picture path when the file is there, else none.
    QString de(const FilaCombinados &f, const Posiciones &p) { return de(f.texto(p.foto)); }
    QString de(const QString &ruta)
    {
        auto it = m_existe.constFind(ruta);
        if (it == m_existe.cend())
            it = m_existe.insert(ruta, QFileInfo(ruta).isFile());
        return *it ? ruta : QString();
    }

private:
    QHash<QString, bool> m_existe;
};

std::optional<Componente> buscaComponente(const CatalogoInicio &c, const QString &codigo)
{
    if (const BotonCombinado *b = ComponenteCombinado(c, codigo))
        return Componente{b->Foto, b->Color, b->ColorTexto};
    return std::nullopt;
}

Componente componenteDe(App &app, const QString &codigo)
{
    return buscaComponente(ListasCombinados(app), codigo)
        .value_or(Componente{QString(), QLatin1String(kColorDefecto), QLatin1String(kColorTextoDefecto)});
}

// The components as buscaComponente tries them, indexed by code: an
// article's component is the first one in that order whose code ends its
// code, found by looking up its endings of each component length.
class IndiceComponentes
{
public:
    explicit IndiceComponentes(const CatalogoInicio &c)
    {
        for (qsizetype i = 0; i + 1 < c.ListaCombinados.size(); ++i) {
            if (c.ListaCombinados.at(i).Codigo.isEmpty())
                break;
            anade(c.ListaCombinados.at(i));
        }
        for (const BotonCombinado &b : c.ListaRefrescos)
            if (!b.Codigo.isEmpty())
                anade(b);
    }

    const Componente &de(const QString &codigo) const
    {
        int mejor = -1;
        for (const qsizetype largo : m_largos) {
            if (largo > codigo.size())
                continue;
            // The ending seen in place, without a copy of it.
            const auto it = m_orden.constFind(QString::fromRawData(codigo.constData() + codigo.size() - largo, largo));
            if (it != m_orden.cend() && (mejor < 0 || *it < mejor))
                mejor = *it;
        }
        return mejor < 0 ? m_ninguno : m_componentes.at(size_t(mejor));
    }

private:
    void anade(const BotonCombinado &b)
    {
        const int orden = int(m_componentes.size());
        m_componentes.push_back(Componente{b.Foto, b.Color, b.ColorTexto});
        if (!m_orden.contains(b.Codigo))
            m_orden.insert(b.Codigo, orden);
        if (!m_largos.contains(b.Codigo.size()))
            m_largos.append(b.Codigo.size());
    }

    // Shared by every article without a component: copies share the texts.
    const Componente m_ninguno{QString(), QLatin1String(kColorDefecto), QLatin1String(kColorTextoDefecto)};
    std::vector<Componente> m_componentes;
    QHash<QString, int> m_orden;  // code -> first place in the search order
    QList<qsizetype> m_largos;    // the distinct code lengths
};

BotonCombinado auxiliar(const FilaCombinados &f, const Posiciones &p, const QString &codigo)
{
    BotonCombinado b;
    b.Codigo = codigo;
    b.DescripcionTactil = f.textoNoNulo(p.tactil);
    if (sinFoto(f, p))
        b.Descripcion = b.DescripcionTactil;
    b.Color = f.textoNoNulo(p.color);
    b.ColorTexto = f.textoNoNulo(p.colorTexto);
    return b;
}

BotonCombinado refresco(const FilaCombinados &f, const Posiciones &p, FotosExistentes &fotos)
{
    BotonCombinado b;
    b.Codigo = f.textoNoNulo(p.codigo);
    b.DescripcionTactil = f.textoNoNulo(p.tactil);
    if (!sinFoto(f, p))
        b.Foto = fotos.de(f, p);
    b.Color = f.textoNoNulo(p.color);
    b.ColorTexto = f.textoNoNulo(p.colorTexto);
    return b;
}

bool esTipo(const QString &tipo, const char *letra)
{
    // A one-letter ASCII type against an ASCII letter, as the full
    // comparison finds it; any other text is compared in full.
    if (tipo.size() == 1 && tipo.at(0).unicode() < 0x80 && letra[0] != 0 && letra[1] == 0) {
        const auto baja = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
        return baja(tipo.at(0).unicode()) == baja(char16_t(uchar(letra[0])));
    }
    return tipo.compare(QLatin1String(letra), Qt::CaseInsensitive) == 0;
}

// The drinks and bases come from the in-memory catalogue, whose rows mark
// their null columns; the tests are the database's own: a null type or
// price passes none of them, and the type letters compare without regard
// to letter case, as the type column does.
using Articulo = ArticuloEnMemoria;

const QString &noNulo(const Articulo &a, quint32 columna, const QString &valor, const char *nombre)
{
    if (a.esNulo(columna))
        throw DbError(db::ErrorKind::Other,
                      QStringLiteral("Valor nulo en el campo %1 de MaestroArticulos").arg(QLatin1String(nombre)));
    return valor;
}

// Some price on levels 1 to 5 or 7 to 10; level 6 alone does not make an
// article priced.
bool conPrecio(const Articulo &a)
{
    for (int i = 0; i < 10; ++i)
        if (i != 5 && !a.pvpNulo(i + 1) && a.pvp(i + 1) != 0)
            return true;
    return false;
}

// The article's type as the one letter of those the lists tell apart
// ('c', 'f', 'o', 'r', 'x'), '?' for any other type and 0 for a null one:
// a type is equal to at most one of those letters, letter case aside.
char tipoDe(const Articulo &a)
{
    if (a.esNulo(Articulo::cTipoArticulo))
        return 0;
    const QString &t = a.TipoArticulo;
    if (t.size() == 1 && t.at(0).unicode() < 0x80) {
        char16_t c = t.at(0).unicode();
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
        return c == u'c' || c == u'f' || c == u'o' || c == u'r' || c == u'x' ? char(c) : '?';
    }
    for (const char *letra : {"c", "f", "o", "r", "x"})
        if (esTipo(a.TipoArticulo, letra))
            return letra[0];
    return '?';
}

bool esBebida(const Articulo &a, char tipo)
{
    return tipo == 'f' || (tipo == 'c' && conPrecio(a));
}

bool esBase(const Articulo &a, char tipo)
{
    return tipo != 0 && tipo != 'r' && tipo != 'x' && tipo != 'o' && tipo != 'c' && conPrecio(a);
}

// The name of the first of a row's columns in `nulos` that a button
// refuses null, in the order the button reads them.
[[noreturn]] void faltaValor(quint32 nulos)
{
    static const char *const kNombres[] = {"Codigo", "DescripcionTactil", "PVP1", "PVP2", "PVP3", "PVP4",
                                           "PVP5",   "PVP6",              "PVP7", "PVP8", "PVP9", "PVP10"};
    const quint32 columnas[] = {Articulo::cCodigo, Articulo::cDescripcionTactil};
    const char *nombre = nullptr;
    for (int i = 0; i < 2 && !nombre; ++i)
        if (nulos & columnas[i])
            nombre = kNombres[i];
    for (int i = 0; i < 10 && !nombre; ++i)
        if (nulos & (Articulo::cPVP1 << i))
            nombre = kNombres[2 + i];
    throw DbError(db::ErrorKind::Other,
                  QStringLiteral("Valor nulo en el campo %1 de MaestroArticulos").arg(QLatin1String(nombre)));
}

bool esSinFoto(const QString &foto)
{
    static constexpr char16_t kUnidades[] = u"SINFOTO";
    constexpr qsizetype n = std::size(kUnidades) - 1;
    static_assert(n == sizeof(kSinFoto) - 1);
    return foto.size() == n && std::memcmp(foto.constData(), kUnidades, sizeof(char16_t) * n) == 0;
}

// A combined drink or a base article: the component's colours always, and
// its picture when the article has none of its own. The button is made in
// place at the end of `lista`, sharing the row's texts.
void anadeConPrecios(QList<BotonCombinado> &lista, const Articulo &a, const IndiceComponentes &componentes,
                     FotosExistentes &fotos)
{
    constexpr quint32 kRehusaNulo = Articulo::cCodigo | Articulo::cDescripcionTactil | (0x3FFu * Articulo::cPVP1);
    if (a.Nulos & kRehusaNulo)
        faltaValor(a.Nulos & kRehusaNulo);
    const Componente &componente = componentes.de(a.Codigo);
    const bool sinFotoPropia = a.esNulo(Articulo::cFoto) || esSinFoto(a.foto());
    lista.emplaceBack(a.Codigo, QString(), a.DescripcionTactil, sinFotoPropia ? componente.Foto : fotos.de(a.foto()),
                      qint16(0), componente.Color, componente.ColorTexto, ACentimos(a.PVP1), ACentimos(a.PVP2),
                      ACentimos(a.PVP3), ACentimos(a.PVP4), ACentimos(a.PVP5), ACentimos(a.PVP6), ACentimos(a.PVP7),
                      ACentimos(a.PVP8), ACentimos(a.PVP9), ACentimos(a.PVP10));
}

// A row picked for a list, with the quick key of its code.
struct Elegido {
    const Articulo *articulo;
    bool tomado;  // a drink that is not taken keeps a blank slot
};

// The places of `elegidos` (in the catalogue's order) ordered by code,
// letter case aside as the database compares codes; equal codes keep the
// catalogue's order.
std::vector<quint32> ordenPorCodigo(const std::vector<Elegido> &elegidos)
{
    struct Clave {
        quint64 prefijo;
        quint32 i;
        bool ascii;
    };
    const size_t n = elegidos.size();
    std::vector<Clave> claves(n);
    bool todasAscii = true;
    for (size_t i = 0; i < n; ++i) {
        claves[i].i = quint32(i);
        claves[i].prefijo = PrefijoSinMayusculas(elegidos[i].articulo->Codigo, claves[i].ascii);
        todasAscii = todasAscii && claves[i].ascii;
    }
    const auto codigo = [&](const Clave &k) -> const QString & { return elegidos[k.i].articulo->Codigo; };
    const auto completa = [&](const Clave &x, const Clave &y) {
        const int c = ComparaSinMayusculas(codigo(x), codigo(y));
        return c < 0 || (c == 0 && x.i < y.i);
    };
    if (!todasAscii) {
        std::sort(claves.begin(), claves.end(), [&](const Clave &x, const Clave &y) {
            if (x.ascii && y.ascii && x.prefijo != y.prefijo)
                return x.prefijo < y.prefijo;
            return completa(x, y);
        });
    } else {
        // Every code ASCII: their prefixes in a stable radix sort (a byte
        // that every key shares is passed over), then each run of equal
        // prefixes by the full codes.
        quint64 alguna = 0, todas = ~quint64(0);
        for (const Clave &k : claves) {
            alguna |= k.prefijo;
            todas &= k.prefijo;
        }
        const quint64 varia = alguna ^ todas;  // the bits that differ between some keys
        std::vector<Clave> otra(n);
        for (int b = 0; b < 8; ++b) {
            if (((varia >> (8 * b)) & 0xFF) == 0)
                continue;
            std::array<quint32, 256> cuenta{};
            for (const Clave &k : claves)
                ++cuenta[(k.prefijo >> (8 * b)) & 0xFF];
            quint32 desde = 0;
            for (quint32 &c : cuenta)
                desde += std::exchange(c, desde);
            for (const Clave &k : claves)
                otra[cuenta[(k.prefijo >> (8 * b)) & 0xFF]++] = k;
            claves.swap(otra);
        }
        for (size_t i = 0; i < n;) {
            size_t j = i + 1;
            while (j < n && claves[j].prefijo == claves[i].prefijo)
                ++j;
            if (j - i > 1)
                std::sort(claves.begin() + qsizetype(i), claves.begin() + qsizetype(j), completa);
            i = j;
        }
    }
    std::vector<quint32> orden(n);
    for (size_t i = 0; i < n; ++i)
        orden[i] = claves[i].i;
    return orden;
}

// The auxiliary slot of a fixed code; a slot the list does not have fails
// the load (fewer auxiliaries than fixed slots).
BotonCombinado &ranuraFija(QList<BotonCombinado> &lista, int i)
{
    if (i >= lista.size())
        throw DbError(db::ErrorKind::Other, QStringLiteral("Subíndice fuera del intervalo"));
    return lista[i];
}

// Rows of a read that carry the flag (or lack it), in the read's order.
std::vector<int> filasCon(const Recordset &rs, int marca, bool valor)
{
    std::vector<int> out;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QVariant &v = rs.row(i)[size_t(marca)];
        if ((!v.isNull() && v.toDouble() != 0) == valor)
            out.push_back(i);
    }
    return out;
}

void cargaAuxiliares(CatalogoInicio &c, const Recordset &rs, const std::vector<int> &filas)
{
    const Columnas columnas(rs);
    const Posiciones p(columnas);
    c.ListaCombinados = QList<BotonCombinado>(qsizetype(filas.size()) + 1);
    for (const int i : filas) {
        const FilaCombinados f{rs.row(i), columnas};
        const QString codigo = f.textoNoNulo(p.codigo);
        if (codigo == u"0003") {
            ranuraFija(c.ListaCombinados, 0) = auxiliar(f, p, codigo);
        } else if (codigo == u"0001") {
            ranuraFija(c.ListaCombinados, 1) = auxiliar(f, p, codigo);
        } else if (codigo == u"0006") {
            ranuraFija(c.ListaCombinados, 2) = auxiliar(f, p, codigo);
            BotonCombinado libre;
            libre.Codigo = QStringLiteral("X");
            ranuraFija(c.ListaCombinados, 3) = libre;
        }
    }
}

void cargaRefrescos(CatalogoInicio &c, const Recordset &rs, const std::vector<int> &filas, FotosExistentes &fotos)
{
    const Columnas columnas(rs);
    const Posiciones p(columnas);
    c.ListaRefrescos = QList<BotonCombinado>(qsizetype(filas.size()) + 1);
    int j = 0;
    for (const int i : filas)
        c.ListaRefrescos[j++] = refresco(FilaCombinados{rs.row(i), columnas}, p, fotos);
}

// The auxiliaries and mixers: by code among the catalogue's articles of
// those types (none when it has none), or, when a candidate has no code or
// there are very many, with the plain statement.
Recordset leeAuxiliaresYRefrescos(DataConnection &conexion, const CacheArticulos &catalogo,
                                   const std::vector<char> &tipos)
{
    QVariantList codigos;
    for (size_t i = 0; i < tipos.size(); ++i) {
        const Articulo &a = catalogo.filas()[i];
        if (const char tipo = tipos[i]; tipo != 'x' && tipo != 'r')
            continue;
        if (a.esNulo(Articulo::cCodigo) || codigos.size() >= kMaxCandidatosPorCodigo)
            return conexion.execute(TPV_SQL(kSqlAuxiliaresRefrescos));
        codigos << a.Codigo;
    }
    // None in the catalogue: a null code matches no row, and the empty
    // result still has its columns.
    if (codigos.isEmpty())
        codigos << QVariant();
    const QString marcas = QStringList(codigos.size(), QStringLiteral("?")).join(u',');
    return conexion.execute(TPV_SQL_PLANTILLA(kSqlAuxiliaresRefrescosPorCodigo, "?").arg(marcas), codigos);
}

} // namespace

namespace {

// The lists from the articles of `catalogo`, or, when it is null, from the
// articles read afresh.
void cargaCombinadosDe(App &app, const CacheArticulos *enMemoria)
{
    auto &c = app.state<CatalogoInicio>();
    DataConnection &conexion = BasePrincipal(app);
    FotosExistentes fotos;
    // The base that failed the load: the bases whose code comes before it
    // stay there to be looked up; a failure before the bases leaves none.
    std::optional<QString> baseFallida;
    try {
        CacheArticulos leido;
        if (!enMemoria)
            leido = LeeCacheArticulos(app);
        const CacheArticulos &catalogo = enMemoria ? *enMemoria : leido;
        // Each row's type letter, worked out once for both uses.
        std::vector<char> tipos;
        tipos.reserve(catalogo.filas().size());
        for (const Articulo &a : catalogo.filas())
            tipos.push_back(tipoDe(a));
        const Recordset auxiliaresYRefrescos = leeAuxiliaresYRefrescos(conexion, catalogo, tipos);
        const int esAuxiliar = Columnas(auxiliaresYRefrescos)("esauxiliar");
        cargaAuxiliares(c, auxiliaresYRefrescos, filasCon(auxiliaresYRefrescos, esAuxiliar, true));
        cargaRefrescos(c, auxiliaresYRefrescos, filasCon(auxiliaresYRefrescos, esAuxiliar, false), fotos);

        const IndiceComponentes componentes(c);
        // The rows are picked first and ordered by code; the buttons are
        // made in that order. Each list ends with one blank slot.
        std::vector<Elegido> bebidas;
        // The base articles are looked up in the catalogue when the screen
        // needs one (DameArticuloBase); the load still fails on one whose
        // button would have a null value, as on any drink.
        std::vector<Elegido> basesConNulos;
        constexpr quint32 kRehusaNulo = Articulo::cCodigo | Articulo::cDescripcionTactil | (0x3FFu * Articulo::cPVP1);
        for (size_t i = 0; i < catalogo.filas().size(); ++i) {
            const Articulo &a = catalogo.filas()[i];
            const char tipo = tipos[i];
            if (esBebida(a, tipo)) {
                // A type "F" article is a combined drink only with a code of 8 or more characters.
                const bool tomada =
                    tipo == 'c' || (tipo == 'f' && noNulo(a, Articulo::cCodigo, a.Codigo, "Codigo").size() >= 8);
                bebidas.push_back({&a, tomada});
            }
            if ((a.Nulos & kRehusaNulo) && esBase(a, tipo))
                basesConNulos.push_back({&a, true});
        }
        // The list keeps one slot for each row picked and a blank last one;
        // a row that fails the load leaves the slots from it on blank, and
        // the list as far as it got.
        const auto enLista = [&](const std::vector<Elegido> &elegidos, QList<BotonCombinado> &destino) {
            QList<BotonCombinado> lista;
            lista.reserve(qsizetype(elegidos.size()) + 1);
            const std::vector<quint32> orden = ordenPorCodigo(elegidos);
            try {
                for (size_t k = 0; k < orden.size(); ++k) {
                    // The rows are read out of their order in memory: the ones
                    // a few places ahead are asked for before they are needed,
                    // and their texts when the row is there.
                    constexpr size_t kFila = 16, kTextos = 8;
                    if (k + kFila < orden.size()) {
                        const Articulo *f = elegidos[orden[k + kFila]].articulo;
                        __builtin_prefetch(&f->Codigo);
                        __builtin_prefetch(&f->DescripcionTactil);
                        __builtin_prefetch(&f->PVP1);
                        __builtin_prefetch(&f->PVP9);
                        __builtin_prefetch(&f->ConRaros);
                        __builtin_prefetch(&f->Nulos);
                    }
                    if (k + kTextos < orden.size()) {
                        const Articulo *f = elegidos[orden[k + kTextos]].articulo;
                        __builtin_prefetch(f->Codigo.constData());
                        __builtin_prefetch(f->DescripcionTactil.constData());
                    }
                    const quint32 i = orden[k];
                    if (elegidos[i].tomado)
                        anadeConPrecios(lista, *elegidos[i].articulo, componentes, fotos);
                    else
                        lista.emplaceBack();
                }
            } catch (...) {
                lista.resize(qsizetype(elegidos.size()) + 1);
                destino = std::move(lista);
                throw;
            }
            lista.emplaceBack();
            destino = std::move(lista);
        };
        enLista(bebidas, c.ListaBebidasCombinadas);
        // The base articles come after the drinks: the first base by code
        // that has a null value fails the load with the drinks kept.
        if (!basesConNulos.empty()) {
            const Articulo &a = *basesConNulos[ordenPorCodigo(basesConNulos).front()].articulo;
            baseFallida = a.Codigo;
            faltaValor(a.Nulos & kRehusaNulo);
        }
        c.BasesCargadas = true;
        c.BasesAntesDe.clear();
    } catch (const std::exception &e) {
        // A link that dropped under the load is the start-up's to retry.
        if (EnlaceCaidoEnPaso(app, e))
            throw;
        c.BasesCargadas = baseFallida && !baseFallida->isEmpty();
        c.BasesAntesDe = baseFallida.value_or(QString());
        CajaSistema(app, QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                    QStringLiteral("Fallo en Refrescos o Faltan auxiliares") + kSaltoLinea
                        + QStringLiteral("Se recomienda actualizar mediante la opcion del backoffice") + kSaltoLinea
                        + TextoError(e));
    }
}

} // namespace

void CargaCombinados(App &app)
{
    // A start-up read of the catalogue still running makes these lists when
    // taken in: taken first, it cannot put older ones over these.
    Catalogo(app);
    cargaCombinadosDe(app, nullptr);
}

void CargaCombinadosDelCatalogo(App &app)
{
    const CacheArticulos &catalogo = Catalogo(app).RsArticulos;
    cargaCombinadosDe(app, catalogo.isOpen() ? &catalogo : nullptr);
}

QString DameFotoColoresComponente(App &app, const QString &codigo)
{
    const Componente c = componenteDe(app, codigo);
    return c.Foto + u'#' + c.Color + u'#' + c.ColorTexto;
}

} // namespace tpv
