#pragma once

#include "platform/recordset.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class QLockFile;

namespace tpv {

class App;
class FrmInicio;

// The values the start-up sequence sets for the rest of the run, and the
// start form it works on. Reached through app.state<EstadoSecuenciaArranque>().
struct EstadoSecuenciaArranque {
    EstadoSecuenciaArranque();
    ~EstadoSecuenciaArranque();

    // The sequence has run (set after the login step returned); a new run
    // then does nothing.
    bool ArranqueHecho = false;
    // The start form has been painted; the login dialogs wait for it.
    bool InicioPintado = false;
    // "test.dat" was in the program folder: the sales screen starts its
    // automatic test run.
    bool ModoPruebaAutomatica = false;
    // Ticks of the sales screen's tariff timer before it asks to restart
    // for new central data; 10 makes the first check ask at once.
    short ContadorAvisoDatosCentral = 0;
    // Most modifiers one sale line may take (the modifier screens count against it).
    short MaxModificadoresLinea = 5;
    // VAT regime key of the certified-invoice record.
    QString ClaveRegimenIvaTicketBai = QStringLiteral("01");
    // This site's public IP address, until the daily lookup replaces it.
    QString IpPublica = QStringLiteral("127.0.0.1");

    // --- Set by the load sequence.
    // Kitchen printers of the sales screen; element 0 only until it opens.
    QStringList ListaImpresorasRemotas{QString()};
    // Access level of the operator logged in (the login sets it).
    quint8 NivelAccesoActual = 0;
    // "DD/MM/YY" of this computer's last registration in EquiposRed; the
    // sales screen registers again once the date has changed.
    QString FechaRegistroEquipo;

    // --- The start form and the program's single-instance lock.
    QPointer<FrmInicio> Formulario;
    // Held from the first instance test to the end of the run.
    std::unique_ptr<QLockFile> BloqueoInstancia;
    // Exit code of the process when the start-up ends the program.
    int CodigoSalida = 1;
    // Every status text shown by the start-up, in order.
    QStringList EstadosMostrados;
};

// The lock file that keeps a second copy of the program from starting.
inline constexpr const char *kFicheroBloqueo = "tpv.lock";

// True when another copy of the program holds the program folder's lock.
// The first call that finds the lock free takes it for the rest of the run.
bool HayOtraCopiaEnMarcha(App &app);

// The start-up sequence of the start form, run once per process from its
// one-shot timer: refuses a second copy, checks the local settings file,
// runs the load sequence, brings the schema up to date, runs the daily
// tasks and the optional devices, prepares the form for the operator's code
// and hands over to the login. A failing step is skipped silently. Throws
// FinPrograma where the program ends (a second copy, no local settings
// file, no database, no families); EstadoSecuenciaArranque::CodigoSalida says how.
void SecuenciaArranque(App &app, FrmInicio &form);

// The connection line of the start form for the open database.
QString TextoConexionInicio(App &app);

// The start form, while it exists (null in runs without one).
FrmInicio *FormularioInicio(App &app);
// Sets the start form's progress bar.
void PonProgresoArranque(App &app, int valor);

} // namespace tpv
