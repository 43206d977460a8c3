#pragma once


#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace tpv {

// The state of one reading of table Parametros. Reached through
// app.state<EstadoParametrosGlobales>().
struct EstadoParametrosGlobales {
    // "Posible error en Parametros Globales en <key>" while a row is read.
    QString TextoErrorParametro;
    // Every status line shown while the rows were read ("KEY = value", or
    // the key alone for a secret), in order.
    QStringList LineasEstado;
};

class App;

// Reads the rows of table Parametros of the main database into the shared
// settings structs (ParametrosDocumentos, ParametrosCobro, ...), once per
// start, after the main database is open: every setting takes its reading
// default, each row's key (upper-cased) picks its rule, then the rows this
// version needs and the table lacks are added with their default value and
// description (once: never a second row for a stored key). A row or step that
// fails writes "Error parametros globales" and the current TextoErrorParametro
// to the day log, and the reading goes on. Never throws.
void LeerparametrosGlobales(App &app);

// Adds the row when no row of that key exists (one conditional statement);
// true when a row was added. Throws db::DbError.
bool AnadeParametroGlobal(App &app, const QString &codigo, const QString &descripcion, const QString &valor);

// Every on/off setting a row of Parametros fills, by key, with the value it
// holds now: after a reading with no row of its own, the value the settings
// reference gives it.
QList<QPair<QString, bool>> InterruptoresParametrosGlobales(App &app);

// Keys whose value is a secret: shown on the start screen as the key alone.
bool EsParametroSecreto(const QString &clave);

} // namespace tpv
