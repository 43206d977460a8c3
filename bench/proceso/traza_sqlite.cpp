// Loaded into the program with LD_PRELOAD for one recorded start: writes
// to the file named by TPV_BENCH_TRAZA every statement the program's
// desktop files run, with the file it ran on and the key that file was
// opened with, for the raw process counterpart to read the same rows. The
// key is the bench's own throwaway one, in the bench's temporary folder.
//
// Records, each "<tag> <bytes>\n<bytes>\n": F the file, K its key (when
// keyed), Q a statement that reads rows (SQL with its values written in).
#include <sqlcipher/sqlite3.h>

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

bool leeFilas(sqlite3_stmt *st, const char *texto)
{
    if (!sqlite3_stmt_readonly(st))
        return false;
    while (*texto == ' ' || *texto == '\n' || *texto == '\t' || *texto == '(')
        ++texto;
    return strncasecmp(texto, "SELECT", 6) == 0 || strncasecmp(texto, "WITH", 4) == 0
           || strncasecmp(texto, "VALUES", 6) == 0;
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
            escribe('K', k->second.data(), k->second.size());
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

} // namespace

// Stands in for SQLCipher's own, to note the key before handing it on.
extern "C" int sqlite3_key(sqlite3 *db, const void *clave, int largo)
{
    using Key = int (*)(sqlite3 *, const void *, int);
    static const Key siguiente = reinterpret_cast<Key>(dlsym(RTLD_NEXT, "sqlite3_key"));
    if (salida && clave && largo > 0) {
        std::lock_guard<std::mutex> guarda(cerrojo);
        claves[db] = std::string(static_cast<const char *>(clave), size_t(largo));
    }
    return siguiente(db, clave, largo);
}
