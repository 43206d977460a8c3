// Loaded into the program with LD_PRELOAD for one recorded start: writes
// to the file named by TPV_BENCH_TRAZA every statement the program's
// desktop files run, with the file it ran on and the key that file was
// opened with, and every PostgreSQL session the program opens through
// libpq, with the statements that read rows on it, for the raw process
// counterpart to open the same files and sessions and read the same rows.
// The key is the bench's own throwaway one, in the bench's temporary
// folder; a server password comes from the environment, never from here.
//
// Records, each "<tag> <bytes>\n<bytes>\n":
//   F the file, K its key (when keyed), Q a statement that reads rows (SQL
//     with its values written in);
//   C a server session opened: "<id>\n" then each keyword and value of
//     PQconnectdbParams, each ended by a NUL;
//   U the client encoding set on a session: "<id>\n<encoding>";
//   S a session setting run on it as plain text: "<id>\n<SET ...>";
//   G a statement that reads rows on a session: "<id>\n<numbered SQL>",
//     followed by one record per parameter: N null, T text, B binary.
#include <sqlcipher/sqlite3.h>
#include <libpq-fe.h>

#include "../lee_celdas_pg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <map>
#include <mutex>
#include <string>

#include <dlfcn.h>

namespace {

std::mutex cerrojo;
std::map<sqlite3 *, std::string> claves;
FILE *salida = nullptr;

void escribe(char etiqueta, const char *datos, size_t largo)
{
    std::fprintf(salida, "%c %zu\n", etiqueta, largo);
    std::fwrite(datos, 1, largo, salida);
    std::fputc('\n', salida);
}

void escribe(char etiqueta, const std::string &datos)
{
    escribe(etiqueta, datos.data(), datos.size());
}

const char *saltaBlancos(const char *texto)
{
    while (*texto == ' ' || *texto == '\n' || *texto == '\t' || *texto == '\r' || *texto == '(')
        ++texto;
    return texto;
}

bool empiezaLectura(const char *texto)
{
    texto = saltaBlancos(texto);
    return strncasecmp(texto, "SELECT", 6) == 0 || strncasecmp(texto, "WITH", 4) == 0
           || strncasecmp(texto, "VALUES", 6) == 0 || bench::esLecturaPorCursor(texto);
}

bool leeFilas(sqlite3_stmt *st, const char *texto)
{
    return sqlite3_stmt_readonly(st) && empiezaLectura(texto);
}

int traza(unsigned tipo, void *, void *p, void *x)
{
    const char *sinValores = static_cast<const char *>(x);
    if (tipo != SQLITE_TRACE_STMT || (sinValores && std::strncmp(sinValores, "--", 2) == 0))
        return 0;  // a trigger's statements run inside their own
    auto *st = static_cast<sqlite3_stmt *>(p);
    char *texto = sqlite3_expanded_sql(st);
    if (!texto)
        return 0;
    if (leeFilas(st, texto)) {
        sqlite3 *db = sqlite3_db_handle(st);
        const char *fichero = sqlite3_db_filename(db, "main");
        std::lock_guard<std::mutex> guarda(cerrojo);
        escribe('F', fichero ? fichero : "", fichero ? std::strlen(fichero) : 0);
        const auto k = claves.find(db);
        if (k != claves.end())
            escribe('K', k->second);
        escribe('Q', texto, std::strlen(texto));
        std::fflush(salida);
    }
    sqlite3_free(texto);
    return 0;
}

int instala(sqlite3 *db, const char **, const void *)
{
    {
        std::lock_guard<std::mutex> guarda(cerrojo);
        claves.erase(db);  // a handle freed and handed out again
    }
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, traza, nullptr);
    return SQLITE_OK;
}

__attribute__((constructor)) void empieza()
{
    const char *ruta = std::getenv("TPV_BENCH_TRAZA");
    if (!ruta || !(salida = std::fopen(ruta, "w")))
        return;
    sqlite3_auto_extension(reinterpret_cast<void (*)(void)>(&instala));
}

// ------------------------------------------------------------ libpq

std::map<const PGconn *, int> sesiones;                        // open session -> its id
std::map<std::pair<const PGconn *, std::string>, std::string> preparadas;  // (session, name) -> text
int ultimaSesion = 0;
thread_local int dentro = 0;  // inside a traced libpq call: its own inner calls are its own

template<class F>
F siguiente(const char *nombre)
{
    static_assert(sizeof(F) == sizeof(void *));
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nombre));
}

struct Dentro {
    Dentro() { ++dentro; }
    ~Dentro() { --dentro; }
};

// The id of a session opened while recording; 0 for any other.
int sesionDe(const PGconn *conn)
{
    const auto s = sesiones.find(conn);
    return s == sesiones.end() ? 0 : s->second;
}

// A statement that reads rows on a recorded session, with its values.
void anotaLectura(const PGconn *conn, const char *texto, int n, const char *const *valores, const int *largos,
                  const int *formatos)
{
    if (!salida || dentro > 1 || !texto || !empiezaLectura(texto))
        return;
    std::lock_guard<std::mutex> guarda(cerrojo);
    const int id = sesionDe(conn);
    if (!id)
        return;
    escribe('G', std::to_string(id) + '\n' + texto);
    for (int i = 0; i < n; ++i) {
        if (!valores || !valores[i])
            escribe('N', "", 0);
        else if (formatos && formatos[i] == 1)
            escribe('B', valores[i], size_t(largos[i]));
        else
            escribe('T', valores[i], std::strlen(valores[i]));
    }
    std::fflush(salida);
}

// A run of the statement prepared under `nombre` on the session, noted as
// a read when its text is one.
void anotaPreparada(const PGconn *conn, const char *nombre, int n, const char *const *valores, const int *largos,
                    const int *formatos)
{
    if (!salida)
        return;
    std::string texto;
    {
        std::lock_guard<std::mutex> guarda(cerrojo);
        const auto p = preparadas.find({conn, nombre ? nombre : ""});
        if (p != preparadas.end())
            texto = p->second;
    }
    if (!texto.empty())
        anotaLectura(conn, texto.c_str(), n, valores, largos, formatos);
}

} // namespace

// Stands in for SQLCipher's own, to note the key before handing it on.
extern "C" int sqlite3_key(sqlite3 *db, const void *clave, int largo)
{
    using Key = int (*)(sqlite3 *, const void *, int);
    static const Key siguienteKey = siguiente<Key>("sqlite3_key");
    if (salida && clave && largo > 0) {
        std::lock_guard<std::mutex> guarda(cerrojo);
        claves[db] = std::string(static_cast<const char *>(clave), size_t(largo));
    }
    return siguienteKey(db, clave, largo);
}

// The program's libpq calls come here first, are noted, and go on to libpq.
extern "C" {

PGconn *PQconnectdbParams(const char *const *claves, const char *const *valores, int expandeNombre)
{
    using Fn = PGconn *(*)(const char *const *, const char *const *, int);
    static const Fn real = siguiente<Fn>("PQconnectdbParams");
    const Dentro d;
    PGconn *conn = real(claves, valores, expandeNombre);
    if (!salida || dentro > 1 || !conn || PQstatus(conn) != CONNECTION_OK)
        return conn;
    std::lock_guard<std::mutex> guarda(cerrojo);
    const int id = ++ultimaSesion;
    sesiones[conn] = id;
    std::string datos = std::to_string(id) + '\n';
    for (int i = 0; claves[i]; ++i) {
        if (!valores[i] || !*valores[i])
            continue;  // as libpq takes it: not given
        datos.append(claves[i]).push_back('\0');
        datos.append(valores[i]).push_back('\0');
    }
    escribe('C', datos);
    std::fflush(salida);
    return conn;
}

void PQfinish(PGconn *conn)
{
    using Fn = void (*)(PGconn *);
    static const Fn real = siguiente<Fn>("PQfinish");
    {
        std::lock_guard<std::mutex> guarda(cerrojo);
        sesiones.erase(conn);  // a handle freed and handed out again
        for (auto p = preparadas.begin(); p != preparadas.end();)
            p = p->first.first == conn ? preparadas.erase(p) : std::next(p);
    }
    real(conn);
}

int PQsetClientEncoding(PGconn *conn, const char *codificacion)
{
    using Fn = int (*)(PGconn *, const char *);
    static const Fn real = siguiente<Fn>("PQsetClientEncoding");
    const Dentro d;
    const int rc = real(conn, codificacion);
    if (salida && dentro == 1 && rc == 0 && codificacion) {
        std::lock_guard<std::mutex> guarda(cerrojo);
        if (const int id = sesionDe(conn)) {
            escribe('U', std::to_string(id) + '\n' + codificacion);
            std::fflush(salida);
        }
    }
    return rc;
}

PGresult *PQexec(PGconn *conn, const char *texto)
{
    using Fn = PGresult *(*)(PGconn *, const char *);
    static const Fn real = siguiente<Fn>("PQexec");
    const Dentro d;
    if (salida && dentro == 1 && texto) {
        if (strncasecmp(saltaBlancos(texto), "SET ", 4) == 0) {
            std::lock_guard<std::mutex> guarda(cerrojo);
            if (const int id = sesionDe(conn)) {
                escribe('S', std::to_string(id) + '\n' + texto);
                std::fflush(salida);
            }
        } else {
            anotaLectura(conn, texto, 0, nullptr, nullptr, nullptr);
        }
    }
    return real(conn, texto);
}

PGresult *PQexecParams(PGconn *conn, const char *texto, int n, const Oid *tipos, const char *const *valores,
                       const int *largos, const int *formatos, int formatoResultado)
{
    using Fn = PGresult *(*)(PGconn *, const char *, int, const Oid *, const char *const *, const int *,
                             const int *, int);
    static const Fn real = siguiente<Fn>("PQexecParams");
    const Dentro d;
    anotaLectura(conn, texto, n, valores, largos, formatos);
    return real(conn, texto, n, tipos, valores, largos, formatos, formatoResultado);
}

int PQsendQueryParams(PGconn *conn, const char *texto, int n, const Oid *tipos, const char *const *valores,
                      const int *largos, const int *formatos, int formatoResultado)
{
    using Fn = int (*)(PGconn *, const char *, int, const Oid *, const char *const *, const int *, const int *,
                       int);
    static const Fn real = siguiente<Fn>("PQsendQueryParams");
    const Dentro d;
    anotaLectura(conn, texto, n, valores, largos, formatos);
    return real(conn, texto, n, tipos, valores, largos, formatos, formatoResultado);
}

PGresult *PQprepare(PGconn *conn, const char *nombre, const char *texto, int n, const Oid *tipos)
{
    using Fn = PGresult *(*)(PGconn *, const char *, const char *, int, const Oid *);
    static const Fn real = siguiente<Fn>("PQprepare");
    const Dentro d;
    if (salida && texto) {
        std::lock_guard<std::mutex> guarda(cerrojo);
        preparadas[{conn, nombre ? nombre : ""}] = texto;
    }
    return real(conn, nombre, texto, n, tipos);
}

// A statement prepared with its parameters' types asked in the same
// exchange: its text noted as PQprepare notes it.
int PQsendPrepare(PGconn *conn, const char *nombre, const char *texto, int n, const Oid *tipos)
{
    using Fn = int (*)(PGconn *, const char *, const char *, int, const Oid *);
    static const Fn real = siguiente<Fn>("PQsendPrepare");
    const Dentro d;
    if (salida && texto) {
        std::lock_guard<std::mutex> guarda(cerrojo);
        preparadas[{conn, nombre ? nombre : ""}] = texto;
    }
    return real(conn, nombre, texto, n, tipos);
}

PGresult *PQexecPrepared(PGconn *conn, const char *nombre, int n, const char *const *valores, const int *largos,
                         const int *formatos, int formatoResultado)
{
    using Fn = PGresult *(*)(PGconn *, const char *, int, const char *const *, const int *, const int *, int);
    static const Fn real = siguiente<Fn>("PQexecPrepared");
    const Dentro d;
    anotaPreparada(conn, nombre, n, valores, largos, formatos);
    return real(conn, nombre, n, valores, largos, formatos, formatoResultado);
}

// A prepared statement sent among others in one exchange (pipelined
// reads): noted as PQexecPrepared notes it.
int PQsendQueryPrepared(PGconn *conn, const char *nombre, int n, const char *const *valores, const int *largos,
                        const int *formatos, int formatoResultado)
{
    using Fn = int (*)(PGconn *, const char *, int, const char *const *, const int *, const int *, int);
    static const Fn real = siguiente<Fn>("PQsendQueryPrepared");
    const Dentro d;
    anotaPreparada(conn, nombre, n, valores, largos, formatos);
    return real(conn, nombre, n, valores, largos, formatos, formatoResultado);
}

} // extern "C"
