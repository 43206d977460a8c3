// The raw counterpart of the whole program start, as a process of its
// own: started as the bench starts the program, it reads a recording made
// by traza_sqlite.cpp and opens, in the order the program first used them,
// each desktop file the program read rows from (keyed with the same key,
// so paying the same key derivation) and each PostgreSQL session it opened
// (with the same libpq keywords and values, client encoding and session
// settings), runs on each every statement the program read rows with,
// reading every cell, and exits. No Qt, no program library: the sqlite3 C
// API and libpq alone.
//
// On a session a statement run more than once is prepared once and run
// prepared; one run once goes as one unnamed parse, bind and execute
// (PQexecParams), its values bound as the program bound them.
//
// The desktop files are each opened and read on a thread of their own, all
// started at once, while the server sessions run in order on the main
// thread: the program opens its keyed files ahead on threads of their own,
// so its key derivations run side by side, and the raw side takes the same
// freedom. It takes no more: the server's address and name are rows of the
// local settings file, so the sessions open only once that file has been
// opened (its key derived) and its settings row read, as no process that
// keeps them there could open a session before. Right after the last read of them all, before closing any file
// or session, it writes "lecturas terminadas" on its output: the point the
// bench times it to, as it times the program to its "arranque terminado".
//
// Built twice: bench_lectura_cruda for a start on desktop files (the
// sqlite3 C API alone, as a program that never speaks to a server loads
// nothing more) and bench_lectura_cruda_pg, with libpq, for one on the
// server (TPV_CRUDO_SERVIDOR).
//
//   bench_lectura_cruda RECORDING
//   bench_lectura_cruda_pg RECORDING
#include "../lee_celdas.h"
#ifdef TPV_CRUDO_SERVIDOR
#include "../lee_celdas_pg.h"
#endif

#include <sqlcipher/sqlite3.h>
#ifdef TPV_CRUDO_SERVIDOR
#include <libpq-fe.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Fichero {
    std::string clave;
    std::vector<std::string> consultas;
};

struct Valor {
    char tipo = 'N';  // N null, T text, B binary
    std::string bytes;
};

struct ConsultaServidor {
    std::string texto;
    std::vector<Valor> valores;
};

struct Sesion {
    std::vector<std::string> claves, valores;
    std::string codificacion;
    std::vector<std::string> ajustes;
    std::vector<ConsultaServidor> consultas;
};

bool leeRegistro(FILE *f, char &etiqueta, std::string &datos)
{
    size_t largo = 0;
    // The header's own end read apart: a "\n" in the format would also
    // take the blanks a record's bytes begin with.
    if (std::fscanf(f, "%c %zu", &etiqueta, &largo) != 2 || std::fgetc(f) != '\n')
        return false;
    datos.resize(largo);
    return std::fread(datos.data(), 1, largo, f) == largo && std::fgetc(f) == '\n';
}

// "<id>\n<rest>" of a server record.
int separaSesion(const std::string &datos, std::string &resto)
{
    const size_t salto = datos.find('\n');
    if (salto == std::string::npos)
        return 0;
    resto = datos.substr(salto + 1);
    return std::atoi(datos.substr(0, salto).c_str());
}

// Said on the output right after the last read.
void marcaLecturasTerminadas()
{
    std::fputs("lecturas terminadas\n", stdout);
    std::fflush(stdout);
}

// Opens and reads one desktop file; the file stays open in `db` (closed
// by the caller once every read is done). `leido(i)` is called once the
// i-th statement has been read, or with the count of them on a failure.
bool leeFichero(const std::string &ruta, const Fichero &fichero, double &suma, sqlite3 *&db,
                const std::function<void(size_t)> &leido)
{
    struct AlSalir {
        const std::function<void(size_t)> &leido;
        size_t n;
        ~AlSalir() { leido(n); }
    } alSalir{leido, fichero.consultas.size()};
    if (sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", ruta.c_str(), sqlite3_errmsg(db));
        return false;
    }
    if (!fichero.clave.empty())
        sqlite3_key(db, fichero.clave.data(), int(fichero.clave.size()));
    std::map<std::string, sqlite3_stmt *> preparadas;
    bool ok = true;
    for (size_t i = 0; i < fichero.consultas.size(); ++i) {
        const std::string &sql = fichero.consultas[i];
        sqlite3_stmt *&st = preparadas[sql];
        if ((!st && sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &st, nullptr) != SQLITE_OK)
            || bench::leeCeldas(st, suma) != SQLITE_DONE) {
            std::fprintf(stderr, "%s: %s\n", sqlite3_errmsg(db), sql.c_str());
            ok = false;
            break;
        }
        leido(i);
    }
    for (auto &[sql, st] : preparadas)
        sqlite3_finalize(st);
    return ok;
}

#ifdef TPV_CRUDO_SERVIDOR
bool resultadoLeido(PGresult *r, const std::string &que, double &suma)
{
    const ExecStatusType estado = PQresultStatus(r);
    if (estado != PGRES_TUPLES_OK && estado != PGRES_COMMAND_OK) {
        std::fprintf(stderr, "%s: %s\n", PQresultErrorMessage(r), que.c_str());
        PQclear(r);
        return false;
    }
    bench::leeCeldasPg(r, suma);
    PQclear(r);
    return true;
}

// Opens one server session and runs its reads; the session stays open in
// `conn` (finished by the caller once every read is done).
bool leeSesion(const Sesion &sesion, double &suma, PGconn *&conn)
{
    std::vector<const char *> claves, valores;
    for (size_t i = 0; i < sesion.claves.size(); ++i) {
        claves.push_back(sesion.claves[i].c_str());
        valores.push_back(sesion.valores[i].c_str());
    }
    claves.push_back(nullptr);
    valores.push_back(nullptr);
    conn = PQconnectdbParams(claves.data(), valores.data(), 0);
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "PQconnectdbParams: %s\n", PQerrorMessage(conn));
        return false;
    }
    bool ok = sesion.codificacion.empty() || PQsetClientEncoding(conn, sesion.codificacion.c_str()) == 0;
    for (size_t i = 0; ok && i < sesion.ajustes.size(); ++i)
        ok = resultadoLeido(PQexec(conn, sesion.ajustes[i].c_str()), sesion.ajustes[i], suma);

    std::map<std::string, int> veces;
    for (const ConsultaServidor &c : sesion.consultas)
        ++veces[c.texto];
    std::map<std::string, std::string> preparadas;
    for (const ConsultaServidor &c : sesion.consultas) {
        if (!ok)
            break;
        std::vector<const char *> datos(c.valores.size(), nullptr);
        std::vector<int> largos(c.valores.size(), 0), formatos(c.valores.size(), 0);
        for (size_t i = 0; i < c.valores.size(); ++i) {
            if (c.valores[i].tipo == 'N')
                continue;
            datos[i] = c.valores[i].bytes.c_str();
            largos[i] = int(c.valores[i].bytes.size());
            formatos[i] = c.valores[i].tipo == 'B' ? 1 : 0;
        }
        const int n = int(c.valores.size());
        if (bench::esLecturaPorCursor(c.texto.c_str())) {
            ok = resultadoLeido(bench::ejecutaPorCursor(conn, c.texto.c_str()), c.texto, suma);
            continue;
        }
        if (veces[c.texto] == 1) {
            ok = resultadoLeido(PQexecParams(conn, c.texto.c_str(), n, nullptr, datos.data(), largos.data(),
                                             formatos.data(), 0),
                                c.texto, suma);
            continue;
        }
        auto p = preparadas.find(c.texto);
        if (p == preparadas.end()) {
            const std::string nombre = "crudo" + std::to_string(preparadas.size());
            if (!(ok = resultadoLeido(PQprepare(conn, nombre.c_str(), c.texto.c_str(), n, nullptr), c.texto, suma)))
                break;
            p = preparadas.emplace(c.texto, nombre).first;
        }
        ok = resultadoLeido(
            PQexecPrepared(conn, p->second.c_str(), n, datos.data(), largos.data(), formatos.data(), 0), c.texto,
            suma);
    }
    return ok;
}
#else
struct PGconn;
void PQfinish(PGconn *) {}
bool leeSesion(const Sesion &, double &, PGconn *&)
{
    std::fprintf(stderr, "la grabación abre sesiones del servidor: use bench_lectura_cruda_pg\n");
    return false;
}
#endif

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    FILE *f = std::fopen(argv[1], "rb");
    if (!f)
        return 2;
    // Files by path and sessions by id, each in the order first used.
    std::vector<std::pair<char, std::string>> orden;
    std::map<std::string, Fichero> ficheros;
    std::map<int, Sesion> sesiones;
    std::string actual;
    ConsultaServidor *ultima = nullptr;
    char etiqueta = 0;
    std::string datos, resto;
    while (leeRegistro(f, etiqueta, datos)) {
        switch (etiqueta) {
        case 'F':
            actual = datos;
            if (ficheros.emplace(actual, Fichero{}).second)
                orden.emplace_back('F', actual);
            break;
        case 'K': ficheros[actual].clave = datos; break;
        case 'Q': ficheros[actual].consultas.push_back(datos); break;
        case 'C': {
            const int id = separaSesion(datos, resto);
            Sesion &s = sesiones[id];
            for (size_t i = 0; i < resto.size();) {
                const size_t fin = resto.find('\0', i);
                const size_t finValor = resto.find('\0', fin + 1);
                s.claves.push_back(resto.substr(i, fin - i));
                s.valores.push_back(resto.substr(fin + 1, finValor - fin - 1));
                i = finValor + 1;
            }
            orden.emplace_back('C', std::to_string(id));
            break;
        }
        case 'U': {
            const int id = separaSesion(datos, resto);
            sesiones[id].codificacion = resto;
            break;
        }
        case 'S': {
            const int id = separaSesion(datos, resto);
            sesiones[id].ajustes.push_back(resto);
            break;
        }
        case 'G': {
            const int id = separaSesion(datos, resto);
            sesiones[id].consultas.push_back({resto, {}});
            ultima = &sesiones[id].consultas.back();
            break;
        }
        case 'N':
        case 'T':
        case 'B':
            if (ultima)
                ultima->valores.push_back({etiqueta, datos});
            break;
        default: break;
        }
    }
    std::fclose(f);

    // The local settings file is the first desktop file the program opens;
    // the statement of it that reads the settings row, if it has one.
    size_t primero = orden.size();
    size_t ajustes = std::string::npos;
    for (size_t i = 0; i < orden.size() && primero == orden.size(); ++i)
        if (orden[i].first == 'F')
            primero = i;
    if (primero < orden.size()) {
        const std::vector<std::string> &consultas = ficheros.at(orden[primero].second).consultas;
        for (size_t k = 0; k < consultas.size() && ajustes == std::string::npos; ++k) {
            std::string bajo = consultas[k];
            std::transform(bajo.begin(), bajo.end(), bajo.begin(), [](unsigned char c) { return std::tolower(c); });
            if (bajo.find("parametroslocales") != std::string::npos)
                ajustes = k;
        }
    }
    std::promise<void> ajustesLeidos;
    std::shared_future<void> conAjustes = ajustesLeidos.get_future().share();
    if (ajustes == std::string::npos)
        ajustesLeidos.set_value();
    bool avisado = ajustes == std::string::npos;
    const auto nada = [](size_t) {};
    const std::function<void(size_t)> alLeerAjustes = [&](size_t k) {
        if (!avisado && k >= ajustes) {
            avisado = true;
            ajustesLeidos.set_value();
        }
    };

    // Every desktop file on a thread of its own, the sessions in order here
    // once the settings row is read.
    std::vector<double> sumas(orden.size(), 0);
    std::vector<sqlite3 *> abiertos(orden.size(), nullptr);
    std::vector<PGconn *> sesionesAbiertas(orden.size(), nullptr);
    std::vector<char> bien(orden.size(), 1);
    std::vector<std::thread> hilos;
    for (size_t i = 0; i < orden.size(); ++i)
        if (orden[i].first == 'F')
            hilos.emplace_back([&, i] {
                bien[i] = leeFichero(orden[i].second, ficheros.at(orden[i].second), sumas[i], abiertos[i],
                                     i == primero ? alLeerAjustes : std::function<void(size_t)>(nada));
            });
    conAjustes.wait();
    for (size_t i = 0; i < orden.size(); ++i)
        if (orden[i].first == 'C')
            bien[i] = leeSesion(sesiones[std::atoi(orden[i].second.c_str())], sumas[i], sesionesAbiertas[i]);
    for (std::thread &h : hilos)
        h.join();
    bool ok = true;
    double suma = 0;
    for (size_t i = 0; i < orden.size(); ++i) {
        ok = ok && bien[i];
        suma += sumas[i];
    }
    if (ok)
        marcaLecturasTerminadas();
    for (sqlite3 *db : abiertos)
        if (db)
            sqlite3_close_v2(db);
    for (PGconn *conn : sesionesAbiertas)
        if (conn)
            PQfinish(conn);
    return !ok || suma < 0 ? 1 : 0;
}
