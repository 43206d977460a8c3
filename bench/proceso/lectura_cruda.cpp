// The raw counterpart of the whole program start, as a process of its
// own: started as the bench starts the program, it reads a recording made
// by traza_sqlite.cpp and, through the sqlite3 C API alone, opens each
// desktop file the program read once (in the order the program first read
// it, keyed with the same key, so paying the same key derivation), runs
// every statement the program read rows with on it, reading every cell,
// and exits. No Qt, no program library.
//
//   bench_lectura_cruda RECORDING
#include "../lee_celdas.h"

#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Fichero {
    std::string clave;
    std::vector<std::string> consultas;
};

bool leeRegistro(FILE *f, char &etiqueta, std::string &datos)
{
    size_t largo = 0;
    if (std::fscanf(f, "%c %zu\n", &etiqueta, &largo) != 2)
        return false;
    datos.resize(largo);
    return std::fread(datos.data(), 1, largo, f) == largo && std::fgetc(f) == '\n';
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    FILE *f = std::fopen(argv[1], "rb");
    if (!f)
        return 2;
    std::vector<std::string> orden;
    std::map<std::string, Fichero> ficheros;
    std::string actual;
    char etiqueta = 0;
    std::string datos;
    while (leeRegistro(f, etiqueta, datos)) {
        if (etiqueta == 'F') {
            actual = datos;
            if (ficheros.emplace(actual, Fichero{}).second)
                orden.push_back(actual);
        } else if (etiqueta == 'K') {
            ficheros[actual].clave = datos;
        } else if (etiqueta == 'Q') {
            ficheros[actual].consultas.push_back(datos);
        }
    }
    std::fclose(f);

    double suma = 0;
    for (const std::string &ruta : orden) {
        const Fichero &fichero = ficheros[ruta];
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", ruta.c_str(), sqlite3_errmsg(db));
            return 1;
        }
        if (!fichero.clave.empty())
            sqlite3_key(db, fichero.clave.data(), int(fichero.clave.size()));
        std::map<std::string, sqlite3_stmt *> preparadas;
        for (const std::string &sql : fichero.consultas) {
            sqlite3_stmt *&st = preparadas[sql];
            if (!st && sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
                std::fprintf(stderr, "%s: %s\n", sqlite3_errmsg(db), sql.c_str());
                return 1;
            }
            const int rc = bench::leeCeldas(st, suma);
            if (rc != SQLITE_DONE) {
                std::fprintf(stderr, "%s: %s\n", sqlite3_errmsg(db), sql.c_str());
                return 1;
            }
        }
        for (auto &[sql, st] : preparadas)
            sqlite3_finalize(st);
        sqlite3_close_v2(db);
    }
    return suma < 0 ? 1 : 0;
}
