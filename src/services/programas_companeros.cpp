/*
 * Starts and stops the helper programs that run beside the till, and prepares the database for QR
 * payments. ArrancaProcesoQr launches the QR program through ArrancaProgramaQr, then adds the
 * payment method and the table, each step catching its own errors. ProgramaQrInstalado answers
 * from disk or from a process lookup kept in EstadoProgramaQr. Starting and stopping clear that
 * stored answer, so a new path that changes whether the program runs must clear it too.
 */
#include "services/programas_companeros.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "core/rutas_ficheros.h"
#include "core/sistema.h"
#include "platform/schema.h"
#include "platform/statement_registry.h"
#include "services/control_procesos.h"

#include <QFile>
#include <QFileInfo>

namespace tpv {

namespace {

const QString kProgramaQr = QStringLiteral("qr.exe");

QString rutaProgramaQr(App &app)
{
    return app.folder().file(QStringLiteral("qr/qr.exe"));
}

} // namespace

bool ProgramaQrInstalado(App &app)
{
    // The file is tested on each call and never cached, so a program installed during the session
    // is noticed at once.
    if (QFileInfo(rutaProgramaQr(app)).isFile())
        return true;
    // Every certified print asks: the process list is read once.
    auto &visto = app.state<EstadoProgramaQr>().EnEjecucion;
    // `visto` refers to the shared state, so the assignment is what keeps the answer. An empty
    // optional means not asked yet, while a stored false also spares the next lookup.
    if (!visto)
        visto = EstaEnEjecucion(app, kProgramaQr);
    return *visto;
}

void ArrancaProgramaQr(App &app)
{
    const QString programa = kProgramaQr;
    const QString ruta = rutaProgramaQr(app);
    // Cleared before the attempt, so the next question looks again whether the start works, fails
    // or is skipped.
    app.state<EstadoProgramaQr>().EnEjecucion.reset();
    try {
        if (!EstaEnEjecucion(app, programa) && QFileInfo(ruta).isFile()) {
            const QString marca = app.folder().file(QStringLiteral("qr/qr/muere.qr"));
            // The marker asks the program to stop, so it has to go before the launch. If it cannot
            // be removed, that is logged and the start goes ahead.
            if (QFileInfo::exists(marca) && !QFile::remove(marca))
                EscribeLog(app, QStringLiteral("ArrancaProcesoQr no se puede borrar ") + marca);
            ArrancaCompanero(app, ruta, {}, QFileInfo(ruta).absolutePath(), true);
        }
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("ArrancaProcesoQr ") + TextoErrorRegistro(e));
    }
}

void ArrancaProcesoQr(App &app)
{
    ArrancaProgramaQr(app);
    // A try of its own, so a failure here still lets the table below be created.
    try {
        db::Connection &base = SesionPrincipal(app);
        if (base.query(TPV_SQL("SELECT Codigo FROM FormasPago WHERE Codigo = 'ZAP'")).isEmpty())
            base.execute(TPV_SQL("INSERT INTO FormasPago (Codigo, Descripcion, Orden, TipoImpresion) "
                                 "VALUES ('ZAP', 'ZAPPER', 99, 'T')"));
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("ArrancaProcesoQr forma de pago ") + TextoErrorRegistro(e));
    }
    try {
        db::Connection &conn = SesionPrincipal(app);
        if (!conn.tableExists(QStringLiteral("Zapper"))) {
            std::vector<db::SchemaTable> tablas;
            // The schema is cut down to this one table before it is applied, so the other tables
            // are not handed to applySchema.
            for (const db::SchemaTable &t : db::currentSchema())
                if (t.name.compare(QLatin1String("Zapper"), Qt::CaseInsensitive) == 0)
                    tablas.push_back(t);
            db::applySchema(conn, tablas);
        }
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("ArrancaProcesoQr tabla ") + TextoErrorRegistro(e));
    }
}

void ArrancaEnvioEmail(App &app)
{
    const QString programa = QStringLiteral("envioemail.exe");
    const QFileInfo fi(app.folder().file(programa));
    try {
        if (!fi.isFile() || EstaEnEjecucion(app, programa))
            return;
        // A start that fails by returning 0 is logged here; one that throws is logged in the
        // catch.
        if (IniciaProceso(app, fi.absoluteFilePath(), {}, fi.absolutePath()) == 0)
            EscribeLog(app, QStringLiteral("No se puede arrancar ") + programa);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("ArrancaEnvioEmail ") + TextoErrorRegistro(e));
    }
}

void ParaProcesoQr(App &app)
{
    // Cleared even when the folder turns out to be missing and no marker is written.
    app.state<EstadoProgramaQr>().EnEjecucion.reset();
    const QString carpeta = BuscaRuta(app.folder().file(QStringLiteral("qr")));
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir())
        return;
    // Each request is one line holding a blank; one already there stays.
    for (const char *marca : {"muere.qr", "muere.te"}) {
        QFile f(carpeta + u'/' + QLatin1String(marca));
        if (f.exists())
            continue;
        // The 3 bytes are the blank, CR and LF. A failure with the first marker is logged and the
        // second is still tried.
        if (!f.open(QIODevice::WriteOnly) || f.write(" \r\n") != 3)
            EscribeLog(app, QStringLiteral("No se puede parar el proceso QR"));
    }
}

void BorraPuertosRed(App &)
{
}

} // namespace tpv
