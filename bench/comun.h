#pragma once

// Shared pieces of the benchmark programs: the encrypted desktop file, the
// recording of the statements the program runs, the raw counterparts (the
// same statements through the sqlite3 C API or libpq, every cell read) and
// the figures file that scripts/bench turns into one table. Include it in
// one source file per program: it stands in for five libpq functions.

#include "core/app.h"
#include "core/data_environment.h"
#include "platform/connection.h"
#include "platform/dialog_service.h"
#include "platform/desktop_dialect.h"
#include "startup/catalogo_inicio.h"
#include "startup/dispositivos_inicio.h"
#include "startup/formas_pago_iva.h"
#include "startup/parametros_globales.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QVariant>

#include "lee_celdas.h"
#include "lee_celdas_pg.h"
#include "support/test_database.h"

#include <sqlcipher/sqlite3.h>
#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <malloc.h>
#include <sys/resource.h>

namespace bench {

// Every server database a benchmark makes commits as production does:
// each commit waits for the server's disk (the tests' light commits are
// not what a till pays).
inline const bool commitsDeProduccion = (tpv::test::productionCommits(), true);

// A till's application object for a benchmark: its own program and
// settings folders, dialogs that only report an unexpected screen, the
// clock at 5 March 2024 10:00, and Connection1 open on `cadena`.
inline std::unique_ptr<tpv::App> abreCaja(const QString &carpeta, const QString &registro, const QString &cadena)
{
    auto dialogos = std::make_unique<tpv::platform::ScriptedDialogs>();
    dialogos->setFailureHandler(
        [](const QString &m) { std::fprintf(stderr, "diálogo inesperado: %s\n", qPrintable(m)); });
    tpv::App::Options options;
    options.programFolder = carpeta;
    options.machineSettingsFolder = registro;
    options.dialogs = std::move(dialogos);
    auto app = std::make_unique<tpv::App>(std::move(options));
    app->clock().set(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    auto &c1 = app->state<tpv::DataEnvironment>().Connection1();
    c1.setConnectionString(cadena);
    c1.open();
    return app;
}


// Till `caja` ready to sell at `mesa` on the demo catalogue: the global
// settings, tariff schedules, catalogue, payment ways and VAT rates read,
// series "A", operator "1", and nothing printed.
inline void preparaVenta(tpv::App &app, const QString &caja, const QString &mesa)
{
    auto &ajCaja = app.state<tpv::AjustesCaja>();
    ajCaja.CajaDefecto = caja;
    ajCaja.MesaDefecto = mesa;
    ajCaja.OperadorDefecto = QStringLiteral("1");
    ajCaja.SerieTerminal = QStringLiteral("A");
    tpv::LeerparametrosGlobales(app);
    tpv::CargaHorariosTarifa(app);
    tpv::CargaFamiliasArticulos(app);
    tpv::CargaFormasCobro(app);
    tpv::CargaTiposIva(app);
    auto &imp = app.state<tpv::AjustesImpresion>();
    imp.ImprimeTicket = imp.ImprimeTicketFijo = imp.ImprimeContado = false;
    auto &venta = app.state<tpv::EstadoVenta>();
    venta.PonCodigoOperadorActual(QStringLiteral("1"));
    venta.PonMesaActual(mesa);
}

// The sales screen's pending line as typed: `cantidad` of `codigo` at
// `precio`, VAT 10 %, prepared at place "1".
inline void lineaPendiente(tpv::App &app, const QString &codigo, const QString &descripcion, const QString &cantidad,
                           const QString &precio, const QString &tipo, const QString &familia)
{
    auto &p = app.state<tpv::EstadoPantallaVentas>();
    p.TxtCodigo = codigo;
    p.TxtDescripcion = descripcion;
    p.txtCantidad = cantidad;
    p.txtPrecio = precio;
    p.TipoArticuloLinea = tipo;
    p.FamiliaLinea = familia;
    p.IvaLinea = 10;
    p.LugarPreparacionLinea = QStringLiteral("1");
}

// One draught beer of the demo bar at 1,80: the line the sales benches add.
inline void canaPendiente(tpv::App &app)
{
    lineaPendiente(app, QStringLiteral("0101"), QStringLiteral("Caña"), QStringLiteral("1"), QStringLiteral("1,8"),
                   QStringLiteral("N"), QStringLiteral("01"));
}

using Reloj = std::chrono::steady_clock;

inline double msDesde(Reloj::time_point desde)
{
    return std::chrono::duration<double, std::milli>(Reloj::now() - desde).count();
}

// Key of the benchmark's encrypted desktop files (a throwaway file).
inline const QString &claveBench()
{
    static const QString clave = QStringLiteral("clave-de-banco-de-pruebas");
    return clave;
}

// Copies a plain desktop file into a new encrypted one with claveBench(),
// as SQLCipher exports it; returns the connection string of the copy.
inline QString copiaCifrada(tpv::db::Connection &plano, const QString &destino)
{
    QFile::remove(destino);
    // ATTACH cannot make the file on a session opened without creation.
    tpv::db::openConnection(QStringLiteral("Provider=SQLite;Data Source=%1;Jet OLEDB:Database Password=%2;Create=True")
                                .arg(destino, claveBench()))
        ->close();
    QString ruta = destino;
    ruta.replace(u'\'', QLatin1String("''"));
    plano.executeScript(QStringLiteral("ATTACH DATABASE '%1' AS cifrada KEY '%2'").arg(ruta, claveBench()));
    plano.query(QStringLiteral("SELECT sqlcipher_export('cifrada')"));
    plano.executeScript(QStringLiteral("DETACH DATABASE cifrada"));
    return QStringLiteral("Provider=SQLite;Data Source=%1;Jet OLEDB:Database Password=%2").arg(destino, claveBench());
}

// Peak resident memory of the process so far, in MiB.
inline double picoMemoriaMiB()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

// Gives freed memory back and resets the process's peak resident size
// (Linux: /proc/self/clear_refs), so that a later peak counts one step.
inline void reiniciaPicoMemoria()
{
    malloc_trim(0);
    if (FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// Peak resident memory since reiniciaPicoMemoria (VmHWM), in MiB.
inline double picoMemoriaDesdeReinicioMiB()
{
    double kib = 0;
    if (FILE *f = std::fopen("/proc/self/status", "r")) {
        char linea[256];
        while (std::fgets(linea, sizeof linea, f))
            if (std::strncmp(linea, "VmHWM:", 6) == 0)
                kib = std::atof(linea + 6);
        std::fclose(f);
    }
    return kib / 1024.0;
}

// Figures for scripts/bench: "clave valor" lines appended to the file named
// by TPV_BENCH_CIFRAS (nothing when unset).
inline void cifra(const std::string &clave, double valor)
{
    const QByteArray ruta = qgetenv("TPV_BENCH_CIFRAS");
    if (ruta.isEmpty())
        return;
    if (FILE *f = std::fopen(ruta.constData(), "a")) {
        std::fprintf(f, "%s %.6g\n", clave.c_str(), valor);
        std::fclose(f);
    }
}

inline double percentil(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// A figure measured several times: its median as `clave`, its least and
// greatest as `clave.min` and `clave.max`.
inline void cifras(const std::string &clave, const std::vector<double> &veces)
{
    if (veces.empty())
        return;
    cifra(clave, percentil(veces, 0.5));
    cifra(clave + ".min", *std::min_element(veces.begin(), veces.end()));
    cifra(clave + ".max", *std::max_element(veces.begin(), veces.end()));
    cifra(clave + ".n", double(veces.size()));
}

// Runs `a` and `b` once a round for `rondas` rounds, who goes first
// alternating, so that both sides of a comparison see the same load of the
// machine and the same disk.
template<class A, class B>
void porTurnos(int rondas, A &&a, B &&b)
{
    for (int ronda = 0; ronda < rondas; ++ronda) {
        if (ronda % 2 == 0) {
            a();
            b();
        } else {
            b();
            a();
        }
    }
}

// A parameter value in the form the raw C programs bind.
struct ValorCrudo {
    enum Tipo { Nulo, Texto, Bytes } tipo = Nulo;
    QByteArray bytes;  // text (UTF-8) or blob
};

// A statement as the program handed it to the engine's C API: SQLite's text
// with the bound values written in (sqlite3_expanded_sql), PostgreSQL's
// numbered text with its values as libpq took them.
struct SentenciaCruda {
    QByteArray texto;
    std::vector<ValorCrudo> valores;
    bool consulta = false;  // reads rows (no transaction control, no PRAGMA)
};

// Statements the program runs while a recording is on, seen from below it:
// SQLite through a trace on every connection, libpq by standing in for
// PQexecParams, PQprepare, PQsendPrepare, PQexecPrepared and PQsendQueryPrepared
// in this program.
struct Grabacion {
    std::mutex cerrojo;
    std::atomic<bool> activa{false};
    std::vector<SentenciaCruda> sentencias;
    std::map<std::pair<const void *, std::string>, QByteArray> preparadas;  // (session, name) -> text
};

inline Grabacion &grabacion()
{
    static Grabacion g;
    return g;
}

inline bool esConsulta(const QByteArray &texto)
{
    const QByteArray t = texto.trimmed().left(8).toUpper();
    return t.startsWith("SELECT") || t.startsWith("WITH") || t.startsWith("VALUES") || t.startsWith("(")
           || esLecturaPorCursor(texto.constData());
}

inline void anota(SentenciaCruda s)
{
    Grabacion &g = grabacion();
    std::lock_guard<std::mutex> guarda(g.cerrojo);
    if (g.activa)
        g.sentencias.push_back(std::move(s));
}

inline int trazaSqlite(unsigned tipo, void *, void *p, void *x)
{
    const char *sinValores = static_cast<const char *>(x);
    if (tipo != SQLITE_TRACE_STMT || !grabacion().activa || (sinValores && std::strncmp(sinValores, "--", 2) == 0))
        return 0;  // a trigger's statements run inside their own
    auto *stmt = static_cast<sqlite3_stmt *>(p);
    char *texto = sqlite3_expanded_sql(stmt);
    if (!texto)
        return 0;
    SentenciaCruda s;
    s.texto = QByteArray(texto);
    s.consulta = sqlite3_stmt_readonly(stmt) && esConsulta(s.texto);
    sqlite3_free(texto);
    anota(std::move(s));
    return 0;
}

inline int instalaTrazaSqlite(sqlite3 *db, const char **, const void *)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, trazaSqlite, nullptr);
    return SQLITE_OK;
}

// Traces every desktop file opened from now on. Not before copiaCifrada:
// SQLCipher's export clears the trace function but not its mask.
inline void preparaGrabacion()
{
    sqlite3_auto_extension(reinterpret_cast<void (*)(void)>(&instalaTrazaSqlite));
}

inline void empiezaGrabacion()
{
    Grabacion &g = grabacion();
    std::lock_guard<std::mutex> guarda(g.cerrojo);
    g.sentencias.clear();
    g.activa = true;
}

inline std::vector<SentenciaCruda> terminaGrabacion()
{
    Grabacion &g = grabacion();
    std::lock_guard<std::mutex> guarda(g.cerrojo);
    g.activa = false;
    return std::move(g.sentencias);
}

inline std::vector<ValorCrudo> valoresPg(int n, const char *const *valores, const int *largos, const int *formatos)
{
    std::vector<ValorCrudo> out(size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        if (!valores || !valores[i])
            continue;
        const bool binario = formatos && formatos[i] == 1;
        out[size_t(i)].tipo = binario ? ValorCrudo::Bytes : ValorCrudo::Texto;
        out[size_t(i)].bytes = binario ? QByteArray(valores[i], largos[i]) : QByteArray(valores[i]);
    }
    return out;
}

// Calls into libpq this program stands in for, on this thread: one made
// from inside another (libpq calling its own functions) is not noted again.
inline thread_local int tLlamadasLibpq = 0;
struct DentroDeLibpq {
    DentroDeLibpq() { ++tLlamadasLibpq; }
    ~DentroDeLibpq() { --tLlamadasLibpq; }
    DentroDeLibpq(const DentroDeLibpq &) = delete;
    DentroDeLibpq &operator=(const DentroDeLibpq &) = delete;
    bool anidada() const { return tLlamadasLibpq > 1; }
};

// A run of the statement prepared under `nombre` on the session, noted
// while a recording is on.
inline void anotaPreparada(const void *conn, const char *nombre, int n, const char *const *valores, const int *largos,
                           const int *formatos)
{
    Grabacion &g = grabacion();
    if (!g.activa)
        return;
    SentenciaCruda s;
    {
        std::lock_guard<std::mutex> guarda(g.cerrojo);
        s.texto = g.preparadas[{conn, nombre ? nombre : ""}];
    }
    s.valores = valoresPg(n, valores, largos, formatos);
    s.consulta = esConsulta(s.texto);
    anota(std::move(s));
}

template<class F>
F siguiente(const char *nombre)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nombre));
}

// ------------------------------------------------------------ raw SQLite

class SqliteCrudo
{
public:
    // Opens and keys the file as a small C program would, with the desktop
    // functions the program's SQL calls.
    SqliteCrudo(const QString &ruta, const QString &clave)
    {
        // One thread per connection, as the program opens its own.
        if (sqlite3_open_v2(ruta.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
            != SQLITE_OK)
            throw std::runtime_error("sqlite3_open_v2");
        const QByteArray k = clave.toUtf8();
        if (!k.isEmpty())
            sqlite3_key(m_db, k.constData(), int(k.size()));
        sqlite3_busy_timeout(m_db, 5000);
        tpv::db::desktop::registerDesktopFunctions(m_db);
    }
    ~SqliteCrudo()
    {
        for (auto &[texto, st] : m_preparadas)
            sqlite3_finalize(st);
        sqlite3_close_v2(m_db);
    }
    SqliteCrudo(const SqliteCrudo &) = delete;
    SqliteCrudo &operator=(const SqliteCrudo &) = delete;

    // Binds and steps reading every cell, the statement compiled once per
    // text and kept, as the program keeps its own. Returns a sum of what was
    // read, so nothing is optimised away.
    double ejecuta(const SentenciaCruda &s)
    {
        sqlite3_stmt *&st = m_preparadas[s.texto];
        if (!st && sqlite3_prepare_v2(m_db, s.texto.constData(), int(s.texto.size()), &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("sqlite3_prepare_v2: ") + sqlite3_errmsg(m_db));
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        for (size_t i = 0; i < s.valores.size(); ++i) {
            const ValorCrudo &v = s.valores[i];
            const int at = int(i + 1);
            switch (v.tipo) {
            case ValorCrudo::Nulo: sqlite3_bind_null(st, at); break;
            case ValorCrudo::Texto:
                sqlite3_bind_text(st, at, v.bytes.constData(), int(v.bytes.size()), SQLITE_STATIC);
                break;
            case ValorCrudo::Bytes:
                sqlite3_bind_blob(st, at, v.bytes.constData(), int(v.bytes.size()), SQLITE_STATIC);
                break;
            }
        }
        double suma = 0;
        const int rc = leeCeldas(st, suma);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(std::string("sqlite3_step: ") + sqlite3_errmsg(m_db));
        return suma;
    }

    void ejecutaTexto(const char *sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3 *m_db = nullptr;
    std::map<QByteArray, sqlite3_stmt *> m_preparadas;
};

// ------------------------------------------------------------ raw PostgreSQL

class PgCrudo
{
public:
    explicit PgCrudo(const QString &cadenaConexion)
    {
        const auto params = tpv::db::ConnectionString::parse(cadenaConexion).libpqParams();
        std::vector<QByteArray> guarda;
        std::vector<const char *> claves, valores;
        for (auto it = params.cbegin(); it != params.cend(); ++it) {
            guarda.push_back(it.key().toUtf8());
            guarda.push_back(it.value().toUtf8());
        }
        for (size_t i = 0; i < guarda.size(); i += 2) {
            claves.push_back(guarda[i].constData());
            valores.push_back(guarda[i + 1].constData());
        }
        claves.push_back(nullptr);
        valores.push_back(nullptr);
        m_conn = PQconnectdbParams(claves.data(), valores.data(), 0);
        if (PQstatus(m_conn) != CONNECTION_OK)
            throw std::runtime_error(std::string("PQconnectdbParams: ") + PQerrorMessage(m_conn));
        PQclear(PQexec(m_conn, "SET DateStyle = 'ISO, DMY'"));
    }
    ~PgCrudo() { PQfinish(m_conn); }
    PgCrudo(const PgCrudo &) = delete;
    PgCrudo &operator=(const PgCrudo &) = delete;

    PGconn *conn() { return m_conn; }

    // One PQexecPrepared with the values as text (the statement prepared
    // once per text and kept, as the program keeps its own); every cell of
    // the result read.
    double ejecuta(const SentenciaCruda &s)
    {
        if (esLecturaPorCursor(s.texto.constData())) {
            PGresult *r = ejecutaPorCursor(m_conn, s.texto.constData());
            const ExecStatusType estado = PQresultStatus(r);
            double suma = 0;
            if (estado == PGRES_TUPLES_OK)
                leeCeldasPg(r, suma);
            const std::string error = PQresultErrorMessage(r);
            PQclear(r);
            if (estado != PGRES_TUPLES_OK && estado != PGRES_COMMAND_OK)
                throw std::runtime_error("PQexec: " + error);
            return suma;
        }
        auto it = m_preparadas.find(s.texto);
        if (it == m_preparadas.end()) {
            const std::string nombre = "crudo" + std::to_string(m_preparadas.size());
            PGresult *p = PQprepare(m_conn, nombre.c_str(), s.texto.constData(), int(s.valores.size()), nullptr);
            const bool ok = PQresultStatus(p) == PGRES_COMMAND_OK;
            const std::string error = ok ? std::string() : PQresultErrorMessage(p);
            PQclear(p);
            if (!ok)
                throw std::runtime_error("PQprepare: " + error);
            it = m_preparadas.emplace(s.texto, nombre).first;
        }
        std::vector<QByteArray> textos(s.valores.size());
        std::vector<const char *> valores(s.valores.size(), nullptr);
        std::vector<int> largos(s.valores.size(), 0), formatos(s.valores.size(), 0);
        for (size_t i = 0; i < s.valores.size(); ++i) {
            const ValorCrudo &v = s.valores[i];
            switch (v.tipo) {
            case ValorCrudo::Nulo: continue;
            case ValorCrudo::Texto: textos[i] = v.bytes; break;
            case ValorCrudo::Bytes: textos[i] = v.bytes; formatos[i] = 1; break;
            }
            valores[i] = textos[i].constData();
            largos[i] = int(textos[i].size());
        }
        PGresult *r = PQexecPrepared(m_conn, it->second.c_str(), int(valores.size()), valores.data(), largos.data(),
                                     formatos.data(), 0);
        const ExecStatusType estado = PQresultStatus(r);
        if (estado != PGRES_TUPLES_OK && estado != PGRES_COMMAND_OK) {
            const std::string error = PQresultErrorMessage(r);
            PQclear(r);
            throw std::runtime_error("PQexecPrepared: " + error);
        }
        double suma = 0;
        leeCeldasPg(r, suma);
        PQclear(r);
        return suma;
    }

private:
    PGconn *m_conn = nullptr;
    std::map<QByteArray, std::string> m_preparadas;
};

} // namespace bench

// The program's libpq calls come here first (this program's own definitions
// win over the shared library's), are noted while a recording is on, and go
// on to libpq.
extern "C" {

PGresult *PQexecParams(PGconn *conn, const char *command, int nParams, const Oid *paramTypes,
                       const char *const *paramValues, const int *paramLengths, const int *paramFormats,
                       int resultFormat)
{
    using Fn = PGresult *(*)(PGconn *, const char *, int, const Oid *, const char *const *, const int *,
                             const int *, int);
    static const Fn real = bench::siguiente<Fn>("PQexecParams");
    // libpq's own PQexecParams sends through PQsendQueryParams: noted here, not there.
    const bench::DentroDeLibpq dentro;
    if (bench::grabacion().activa) {
        bench::SentenciaCruda s;
        s.texto = QByteArray(command);
        s.valores = bench::valoresPg(nParams, paramValues, paramLengths, paramFormats);
        s.consulta = bench::esConsulta(s.texto);
        bench::anota(std::move(s));
    }
    return real(conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat);
}

PGresult *PQprepare(PGconn *conn, const char *stmtName, const char *query, int nParams, const Oid *paramTypes)
{
    using Fn = PGresult *(*)(PGconn *, const char *, const char *, int, const Oid *);
    static const Fn real = bench::siguiente<Fn>("PQprepare");
    {
        bench::Grabacion &g = bench::grabacion();
        std::lock_guard<std::mutex> guarda(g.cerrojo);
        g.preparadas[{conn, stmtName ? stmtName : ""}] = QByteArray(query);
    }
    return real(conn, stmtName, query, nParams, paramTypes);
}

// The program prepares a statement and asks its parameters' types in one
// exchange: the text is noted here as PQprepare notes it.
int PQsendPrepare(PGconn *conn, const char *stmtName, const char *query, int nParams, const Oid *paramTypes)
{
    using Fn = int (*)(PGconn *, const char *, const char *, int, const Oid *);
    static const Fn real = bench::siguiente<Fn>("PQsendPrepare");
    {
        bench::Grabacion &g = bench::grabacion();
        std::lock_guard<std::mutex> guarda(g.cerrojo);
        g.preparadas[{conn, stmtName ? stmtName : ""}] = QByteArray(query);
    }
    return real(conn, stmtName, query, nParams, paramTypes);
}

PGresult *PQexecPrepared(PGconn *conn, const char *stmtName, int nParams, const char *const *paramValues,
                         const int *paramLengths, const int *paramFormats, int resultFormat)
{
    using Fn = PGresult *(*)(PGconn *, const char *, int, const char *const *, const int *, const int *, int);
    static const Fn real = bench::siguiente<Fn>("PQexecPrepared");
    const bench::DentroDeLibpq dentro;
    bench::anotaPreparada(conn, stmtName, nParams, paramValues, paramLengths, paramFormats);
    return real(conn, stmtName, nParams, paramValues, paramLengths, paramFormats, resultFormat);
}

// A prepared statement sent among others in one exchange (pipelined
// reads): noted as PQexecPrepared notes it.
int PQsendQueryPrepared(PGconn *conn, const char *stmtName, int nParams, const char *const *paramValues,
                        const int *paramLengths, const int *paramFormats, int resultFormat)
{
    using Fn = int (*)(PGconn *, const char *, int, const char *const *, const int *, const int *, int);
    static const Fn real = bench::siguiente<Fn>("PQsendQueryPrepared");
    // libpq's own PQexecPrepared sends through here: noted there, not again.
    const bench::DentroDeLibpq dentro;
    if (!dentro.anidada())
        bench::anotaPreparada(conn, stmtName, nParams, paramValues, paramLengths, paramFormats);
    return real(conn, stmtName, nParams, paramValues, paramLengths, paramFormats, resultFormat);
}

} // extern "C"
