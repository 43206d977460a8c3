#pragma once

#include "core/sistema.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tpv {

class App;

// Process control of the companion programs. A program is started with an
// argument list (never a shell line) and tracked by its process id; the
// stopping operations only ever stop programs this till started (a program
// of the same name started by someone else is left alone, whatever its
// name begins with or holds). Names compare without regard to case and
// without a Windows ".exe" ending.

// What the operator is told when a companion program does not start.
// `callado`: the operator is told nothing; the day log gets `registro`
// when set, else the usual line.
struct AvisoFalloCompanero {
    QString titulo;
    QString texto;
    bool callado = false;
    QString registro = {};
};

// The companion programs the till keeps running: started by
// ArrancaCompanero with `vigilar`, started again by VigilaCompaneros when
// they stop. Reached through app.state<CompanerosVigilados>().
struct CompanerosVigilados {
    struct Companero {
        QString ruta;
        QStringList argumentos;
        QString carpeta;
        qint64 pid = 0;
        AvisoFalloCompanero avisoFallo;  // told when it cannot be started again
    };
    QList<Companero> lista;
    // Programs already told missing or failing: told once, then only the
    // day log knows.
    QSet<QString> avisados;
};

// Starts the companion program at `ruta` with its arguments, in `carpeta`
// (its own folder when empty). A program that is missing or does not start
// is told and logged once ("No se puede arrancar <name>"), until it starts
// again; the till goes on. With `vigilar` the program is started again when it stops. Gives the
// process id, 0 when it did not start. Never throws. `avisoFallo`, when
// it has a title, is what the operator is told instead (the system's
// critical box), that text still going to the day log; with `callado`
// nothing is shown and only the day log is written.
qint64 ArrancaCompanero(App &app, const QString &ruta, const QStringList &argumentos = {},
                        const QString &carpeta = {}, bool vigilar = true, const AvisoFalloCompanero &avisoFallo = {});

// Starts again every watched companion program that has stopped, logging
// "Se vuelve a arrancar <name>"; the number started again.
int VigilaCompaneros(App &app);

// Stop the programs this till started whose file name equals, begins with
// or holds the text, and stop watching them. Each writes to the day log
// before each stop ("Terminado el proceso <name>", "Terminando el proceso
// 2 <name>", "Terminando el proceso 3 <name>"). An empty text stops
// nothing. The print server ("dozudarizir.exe", given whole) is left
// running while "autoarranqueserver.bat" stands in the program folder.
void TerminaProcesoExacto(App &app, const QString &nombre);
void TerminaProcesoQueEmpieza(App &app, const QString &prefijo);
void TerminaProcesoQueContiene(App &app, const QString &texto);

// Writes the names of the programs running on this machine to the day log
// between "*** procesos en ejecucion" and "*** **********************";
// only "*** ERROR ***" when the process table cannot be read.
void RegistraProcesosEnEjecucion(App &app);

} // namespace tpv
