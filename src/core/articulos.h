#pragma once

#include "platform/recordset.h"
#include "state/catalogo_listas.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSharedData>
#include <QString>
#include <QVariantList>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace tpv::db {
class Connection;
}

namespace tpv {

class App;

// One article as the sale and the back office see it. A record that no read
// filled is empty (texts empty, numbers 0, flags false): that is also what
// the reads give for a code they do not find, so an empty Codigo means
// "not found".
struct FichaArticulo {
    bool PararCantidad = false;
    double Puntos = 0;
    QString Codigo;
    QString Descripcion;
    QString DescripcionTactil;
    QString CodigoFamilia;
    QString TipoArticulo;
    double Pvp1 = 0;
    double Pvp2 = 0;
    double Pvp3 = 0;
    double Pvp4 = 0;
    double Pvp5 = 0;
    double Pvp6 = 0;
    double Pvp7 = 0;
    double Pvp8 = 0;
    double Pvp9 = 0;
    double Pvp10 = 0;
    double IvaCompra = 0;
    double IvaArticulo = 0;
    double Stock = 0;
    bool EsCompra = false;
    QString CodigoBarras;
    QString CodigoBarras2;
    QString CodigoBarras3;
    QString CodigoBarras4;
    QString CodigoBarras5;
    QString CodigoBarras6;
    bool ConStockMaximo = false;
    bool TieneLotes = false;
    double RecargoEquivalencia = 0;
    QString Foto;
    QString CalificadorObligatorio;
    QString CalificadorDefecto;

    // The price of tariff 1..10; 0 for any other number.
    double pvp(int tarifa) const;
};

// One article of the in-memory catalogue: only the columns of
// MaestroArticulos that the till reads from memory, typed. A null column
// reads as its neutral value (empty text, 0, false) and is marked in Nulos,
// so readers that refuse a null can still tell.
struct ArticuloEnMemoria {
    // The columns kept, as bits of Nulos.
    enum Columna : quint32 {
        cCodigo = 1u << 0, cDescripcion = 1u << 1, cDescripcionTactil = 1u << 2, cCodigoFamilia = 1u << 3,
        cTipoArticulo = 1u << 4, cPVP1 = 1u << 5, /* PVP2..PVP10 follow: cPVP1 << (n - 1) */
        cIVAarticulo = 1u << 15, cPuntos = 1u << 16, cPararCantidad = 1u << 17, cEsCompra = 1u << 18,
        cCodigoBarras = 1u << 19, /* CodigoBarras2..6 follow: cCodigoBarras << (n - 1) */
        cStockMax = 1u << 25, cTieneLotes = 1u << 26, cRecargoEquivalencia = 1u << 27, cFoto = 1u << 28,
        cCalificadorObligatorio = 1u << 29, cCalificadorDefecto = 1u << 30,
    };

    // The columns that most rows hold alike (the extra barcodes, the
    // picture and the qualifiers), kept once for all the rows that share
    // them: a row points at its set, or at none when every one of them is
    // null or empty.
    struct Raros : QSharedData {
        QString CodigoBarras2;
        QString CodigoBarras3;
        QString CodigoBarras4;
        QString CodigoBarras5;
        QString CodigoBarras6;
        QString Foto;
        QString CalificadorObligatorio;
        QString CalificadorDefecto;

        bool operator==(const Raros &o) const
        {
            return CodigoBarras2 == o.CodigoBarras2 && CodigoBarras3 == o.CodigoBarras3
                && CodigoBarras4 == o.CodigoBarras4 && CodigoBarras5 == o.CodigoBarras5
                && CodigoBarras6 == o.CodigoBarras6 && Foto == o.Foto
                && CalificadorObligatorio == o.CalificadorObligatorio && CalificadorDefecto == o.CalificadorDefecto;
        }
    };

    // Every member is a QString, a number, a flag or a shared pointer: the
    // cache's sort relocates rows by their bytes, which a member holding a
    // pointer into itself (std::string) would not survive. A row read from
    // a query holds its code and descriptions in one block
    // (db::textsFromUtf8).
    QString Codigo;
    QString Descripcion;
    QString DescripcionTactil;
    QString CodigoFamilia;
    QString TipoArticulo;
    QString CodigoBarras;
    double PVP1 = 0;
    double PVP2 = 0;
    double PVP3 = 0;
    double PVP4 = 0;
    double PVP5 = 0;
    double PVP6 = 0;
    double PVP7 = 0;
    double PVP8 = 0;
    double PVP9 = 0;
    double PVP10 = 0;
    double IVAarticulo = 0;
    double Puntos = 0;
    double StockMax = 0;
    double RecargoEquivalencia = 0;
    QExplicitlySharedDataPointer<const Raros> ConRaros;
    bool PararCantidad = false;
    bool EsCompra = false;
    bool TieneLotes = false;
    quint32 Nulos = 0;

    bool esNulo(quint32 columna) const { return (Nulos & columna) != 0; }
    // Price of tariff 1..10 (0 for another number) and whether it is null.
    double pvp(int tarifa) const
    {
        // The one price asked for, not a copy of all ten.
        static constexpr double ArticuloEnMemoria::*kPrecios[] = {
            &ArticuloEnMemoria::PVP1, &ArticuloEnMemoria::PVP2, &ArticuloEnMemoria::PVP3, &ArticuloEnMemoria::PVP4,
            &ArticuloEnMemoria::PVP5, &ArticuloEnMemoria::PVP6, &ArticuloEnMemoria::PVP7, &ArticuloEnMemoria::PVP8,
            &ArticuloEnMemoria::PVP9, &ArticuloEnMemoria::PVP10};
        return tarifa >= 1 && tarifa <= 10 ? this->*kPrecios[tarifa - 1] : 0;
    }
    bool pvpNulo(int tarifa) const { return tarifa >= 1 && tarifa <= 10 && esNulo(cPVP1 << (tarifa - 1)); }
    // CodigoBarras (1) and CodigoBarras2..6 by number; another number is 1.
    const QString &codigoBarras(int n) const;
    const QString &foto() const { return raros().Foto; }
    const QString &calificadorObligatorio() const { return raros().CalificadorObligatorio; }
    const QString &calificadorDefecto() const { return raros().CalificadorDefecto; }
    // The row's set of shared columns, or an empty one.
    const Raros &raros() const;
};

// The in-memory article catalogue: the rows in the order the statement gave
// them, indexed by code. A code names the first row that has it exactly
// (letter case included), as a scan from the first row would find it.
class CacheArticulos
{
public:
    CacheArticulos() = default;  // not loaded
    // Takes the kept columns of every row; a column the result lacks reads
    // as null. Implicit so that a result can be put in the cache as is.
    CacheArticulos(const db::Recordset &rs);  // NOLINT(google-explicit-constructor)
    // The rows of a query read one at a time into the cache, never held
    // whole as generic values. Throws db::DbError.
    // `filas`, when known, is how many rows to make room for at once, so
    // the rows are not moved to a larger block as they arrive; on the
    // server, more than 25,000 are read through a cursor in batches, inside
    // a transaction of the session.
    // With `ordenPorTactil`, the sort keys of the text that ordena() with
    // that value orders by are worked out as each row arrives.
    static CacheArticulos lee(db::Connection &conexion, const QString &sql, qsizetype filas = 0,
                              std::optional<bool> ordenPorTactil = std::nullopt);
    // Orders the rows by family, then touch text (porTactil) or description,
    // letter case aside, and indexes them again.
    void ordena(bool porTactil);

    bool isOpen() const { return m_abierta; }
    int recordCount() const { return int(m_filas.size()); }
    const std::vector<ArticuloEnMemoria> &filas() const { return m_filas; }
    // The row with exactly that code, or null. Leaves position() on it
    // (recordCount() when none), as a scanning cursor would be left.
    const ArticuloEnMemoria *busca(const QString &codigo) const;
    int position() const { return m_posicion; }

private:
    class Llenado;
    class Claves;

    std::vector<ArticuloEnMemoria> m_filas;
    // The sort keys of the rows in their order, made while they were read,
    // and whether they are of the touch texts; none once sorted.
    std::shared_ptr<const Claves> m_claves;
    bool m_clavesPorTactil = false;
    QHash<QString, int> m_porCodigo;
    bool m_codigosUnicos = false;  // no code is on two rows: ordena moves the index along
    bool m_abierta = false;
    mutable int m_posicion = 0;
};

// The article catalogue held in memory by the data layer.
// Reached through Catalogo(app), which first takes in a read still running.
struct CatalogoArticulos {
    // Every row of MaestroArticulos in family order, then touch text or
    // description (OrdenacionDtactil). Opened by the start-up load, replaced
    // whole by the reloads.
    CacheArticulos RsArticulos;
    // Some article is managed by lots (DameArticulosConLotes).
    bool HayArticulosConLotes = false;
    // The start-up's read of the two above (and of the combined drinks'
    // lists made from them) while it runs on a connection of its own: waits
    // for it and puts its result in place. Run once, by Catalogo(), before
    // anything reads or replaces them.
    std::function<void()> LecturaPendiente;
    // The connection that read is to use, opened ahead on `CadenaPorDelante`
    // (AbreAntesLecturaCatalogo) while the start keys its other files, and
    // the read once started on it (EmpiezaLecturaCatalogoAparte).
    QString CadenaPorDelante;
    std::shared_ptr<std::future<std::unique_ptr<db::Connection>>> ConexionPorDelante;
    std::shared_ptr<std::future<CacheArticulos>> LecturaAparte;
};

// The article catalogue, complete: a read of it still running is waited for
// and taken in first. Every reader and writer of the catalogue goes through
// here.
CatalogoArticulos &Catalogo(App &app);
// The start-up lists with the combined drinks' lists complete (they are
// made from the catalogue once its read is taken in).
CatalogoInicio &ListasCombinados(App &app);
// Starts opening, on a thread of its own, a second connection to the main
// database on `cadena` (the desktop file, whose key is then derived beside
// the other files', or the server's database once the main session is
// connected), for the start-up's read of the catalogue apart
// (LeeCacheArticulosAparte).
void AbreAntesLecturaCatalogo(App &app, const QString &cadena);

// Compares two texts as Qt::CaseInsensitive does (the order the catalogue
// keeps in memory), quickly for plain ASCII ones.
int ComparaSinMayusculas(const QString &a, const QString &b);

// The first eight units of an ASCII text, capitals folded, as one number
// for a quick first comparison: when two texts' numbers differ, they order
// the texts as ComparaSinMayusculas does; equal ones say nothing. 0 with
// `ascii` false for a text beyond ASCII (compare it in full).
quint64 PrefijoSinMayusculas(const QString &texto, bool &ascii);

// A text with its key in that order, worked out once for a sort: two keys
// compare by their units as their texts compare in ComparaSinMayusculas.
// An ASCII text is its own key (its capitals folded as it is compared, with
// no copy); a text with a surrogate unit has no key and is compared as it is.
class TextoSinMayusculas
{
public:
    TextoSinMayusculas() = default;
    explicit TextoSinMayusculas(const QString &texto);
    // As ComparaSinMayusculas(texto, otro.texto), by its sign.
    int compara(const TextoSinMayusculas &otro) const;

private:
    enum class Forma : quint8 { Texto, Ascii, Clave };
    const QString *m_texto = nullptr;
    QString m_clave;  // each unit case-folded, for a text beyond ASCII
    Forma m_forma = Forma::Texto;
};

// The component of the combined-drinks screen a code ends with: the
// auxiliary slots of ListaCombinados first (up to the first empty one, the
// last slot never), then the mixers of ListaRefrescos; null when none does.
const BotonCombinado *ComponenteCombinado(const CatalogoInicio &c, const QString &codigo);
// Whether an article of the catalogue in memory can be the base of a
// combined drink: a type that is not null nor "R", "X", "O" or "C" (letter
// case aside) and some price on levels 1 to 5 or 7 to 10.
bool EsArticuloBase(const ArticuloEnMemoria &a);
// The base article with exactly that code as the combined-drinks screen
// shows it, from the catalogue in memory: its code, touch text and prices,
// the colours of its component (ComponenteCombinado) and its picture when
// the file is there, or the component's when it has none of its own. None
// when the catalogue is not loaded, no article has the code, it is not a
// base (EsArticuloBase) or its code, touch text or a price is null, and
// none the last load of the combined-drinks lists did not reach (it failed
// before the bases, or at a base whose code comes first).
std::optional<BotonCombinado> DameArticuloBase(App &app, const QString &codigo);

// The statement that fills RsArticulos (the kept columns, unsorted).
QString SqlCacheArticulos(App &app);
// The cache read row by row with SqlCacheArticulos and ordered in memory by
// OrdenacionDtactil. Throws db::DbError.
CacheArticulos LeeCacheArticulos(App &app);
// The same read made on a thread of its own, on the connection opened ahead
// by AbreAntesLecturaCatalogo, while the caller goes on; the future gives
// the cache or the read's (or the open's) error. None (not valid) when no
// connection was opened ahead on the main database's connection string, or
// when the main session holds a transaction whose rows another connection
// would not see. The connection opened ahead is spent either way.
std::future<CacheArticulos> LeeCacheArticulosAparte(App &app);
// Whether a connection opened ahead by AbreAntesLecturaCatalogo is on the
// open main database (its desktop file or its server database); one that
// is not is dropped.
bool LecturaAparteCabe(App &app);
// Starts that read for the catalogue the start-up left to be taken in
// (LecturaPendiente), when it has a connection opened ahead; nothing
// otherwise. The start-up calls it as the login is shown: its steps before
// write to the file, and a write waits for a read on another connection.
void EmpiezaLecturaCatalogoAparte(App &app);

// The record of the first cached article whose Codigo equals the code
// exactly (letter case included); an empty record when none does. Throws
// db::DbError when a column the record needs is null.
FichaArticulo DameFichaArticulo(App &app, const QString &codigo);
// The same record read from the table instead of the cache.
FichaArticulo DameFichaArticuloDesdeBase(App &app, const QString &codigo);
// The 38 values of the prepayment article "0099" (family "00", "Prepago",
// not for sale, the VAT rate given, created today) in the column order of
// the article insert NuevoArticuloPedido.
QVariantList ValoresArticuloPrepago(double iva, const QDate &hoy);
// The article "0099" a reservation's prepayment is taken off the table
// with, added with ValoresArticuloPrepago when the database has none: the
// start-up's upgrade adds it through here too.
// Throws db::DbError.
void CreaArticuloPrepagoSiFalta(App &app, double iva);
// Stored stock minus what the open period has sold; 0 on any failure.
double DameStockActualArticulo(App &app, const QString &codigo);
// Quantity of the article in the open period's sales lines; throws on failure.
double DameCantidadVendidaSinZeta(App &app, const QString &codigo);
// The path when it names an existing regular file, else "SINFOTO".
QString ValidaRutaFoto(const QString &ruta);
// The first cached article with that code has that type letter.
bool EsArticuloDeTipo(App &app, const QString &codigo, const QString &tipo);
// Reopens RsArticulos; on failure the previous cache stays.
void RecargaArticulos(App &app);
// For the process's end: hands RsArticulos, left unloaded, to a holder the
// process never frees, so that the catalogue is not freed row by row.
void DejaCatalogoAlSalir(App &app);
// Rebuilds CatalogoInicio::ListaFamilias (qualifier types included), then
// reopens RsArticulos. Throws db::DbError when the families cannot be read;
// the previous list then stays.
void RecargaFamiliasArticulos(App &app);

// Reads the families of "sELECT * FROM maestrofamilia " into a list shaped
// as ListaFamilias (slot 0 empty). Throws db::DbError on a failed
// statement or a null Codigo, Descripcion or DTactil.
QList<DatosFamilia> LeeFamiliasArticulos(App &app);

// Descripcion of the first family of ListaFamilias (slots 1 on) with that
// code, compared exactly; "" when none.
QString BuscaDescripcionFamilia(App &app, const QString &codigo);
// TipoCalifica of the first family of ListaFamilias with that code while
// BotonCocina is on; "0" when it is off, no family matches or the value is empty.
QString DameTipoCalificaFamilia(App &app, const QString &codigo);

} // namespace tpv
