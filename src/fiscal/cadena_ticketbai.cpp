#include "fiscal/cadena_ticketbai.h"

#include "core/base_principal.h"
#include "core/cadena_certificada.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "fiscal/programa_firma.h"
#include "fiscal/ticketbai.h"
#include "platform/command_catalog.h"
#include "platform/statement_registry.h"
#include "platform/wait.h"
#include "state/ajustes_caja.h"
#include "state/estado_facturacion_certificada.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QRegularExpression>
#include <QFileInfo>

#include <algorithm>

namespace tpv {

namespace {

const db::CommandDef kComandosCadena[] = {
    {"CreaBloqueoConcatena", 1,
     "INSERT OR IGNORE INTO FCertificadaBloqueo (Serie, QuienBloquea, Bloqueado) VALUES (?, '', 0)",
     "INSERT INTO FCertificadaBloqueo (Serie, QuienBloquea, Bloqueado) VALUES (?, '', 0) ON CONFLICT (Serie) DO NOTHING",
     false},
    // The queue of the tills waiting for a series' lock: each look renews
    // its row's beat (the database's clock, the same for every till); a
    // row not renewed for a minute belongs to a till that stopped waiting
    // and no longer holds the others back.
    {"LatidoColaConcatena", 1,
     "UPDATE FCertificadaColaBloqueo SET Latido = datetime('now') WHERE Serie = ? AND Identidad = ?",
     "UPDATE FCertificadaColaBloqueo SET Latido = LOCALTIMESTAMP(0) WHERE Serie = ? AND Identidad = ?", false},
    {"EntraColaConcatena", 1,
     "INSERT INTO FCertificadaColaBloqueo (Serie, Identidad, Latido) VALUES (?, ?, datetime('now'))",
     "INSERT INTO FCertificadaColaBloqueo (Serie, Identidad, Latido) VALUES (?, ?, LOCALTIMESTAMP(0))", false},
    {"PurgaColaConcatena", 1,
     "DELETE FROM FCertificadaColaBloqueo WHERE Serie = ? AND Latido < datetime('now', '-60 seconds')",
     "DELETE FROM FCertificadaColaBloqueo WHERE Serie = ? AND Latido < LOCALTIMESTAMP(0) - INTERVAL '60 seconds'",
     false},
    // The waiters queued before this identity that are looking now (their
    // beat renewed within the given seconds): a waiter kept from looking
    // (a question open, a flow of its own program running in between)
    // holds nobody back until it looks again.
    {"AnterioresColaConcatena", 1,
     "SELECT COUNT(*) AS n FROM FCertificadaColaBloqueo q WHERE q.Serie = ? AND q.Id < "
     "(SELECT MIN(Id) FROM FCertificadaColaBloqueo WHERE Serie = ? AND Identidad = ?) "
     "AND q.Latido >= datetime('now', '-' || ? || ' seconds')",
     "SELECT COUNT(*) AS n FROM FCertificadaColaBloqueo q WHERE q.Serie = ? AND q.Id < "
     "(SELECT MIN(Id) FROM FCertificadaColaBloqueo WHERE Serie = ? AND Identidad = ?) "
     "AND q.Latido >= LOCALTIMESTAMP(0) - CAST(? AS integer) * INTERVAL '1 second'",
     true},
};
TPV_REGISTER_COMMANDS(kComandosCadena);

// Leaves the queue of the series.
void saleDeCola(App &app, const QString &serie, const QString &identidad)
{
    SesionPrincipal(app).execute(TPV_SQL("DELETE FROM FCertificadaColaBloqueo WHERE Serie = ? AND Identidad = ?"),
                                 {serie, identidad});
}

// Who keeps the identity waiting, for the day log: the lock's holder; when
// the lock is free, the waiter ahead of it in the queue (a free lock goes
// to it first); "(libre)" when it was freed between two looks.
QString quienHaceEsperar(App &app, const QString &serie, const QString &identidad)
{
    const QString titular = TitularBloqueoConcatena(app, serie);
    if (!titular.isEmpty())
        return titular;
    const db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT Identidad FROM FCertificadaColaBloqueo WHERE Serie = ? AND Identidad <> ? ORDER BY Id"),
        {serie, identidad});
    return rs.isEmpty() ? QStringLiteral("(libre)") : rs.text(QStringLiteral("Identidad")) + QStringLiteral(" (en cola)");
}

// Waits for the lock of the series while another identity holds it. With
// `toma`, takes it as soon as it is free; without, only waits. False when
// the operator stopped waiting.
bool esperaBloqueo(App &app, const QString &serie, const QString &identidad, bool toma)
{
    const auto &st = app.state<EstadoCadenaTicketBai>();
    QElapsedTimer esperando;
    esperando.start();
    // The longest wait is over: told, the place in the queue given up.
    const auto agotada = [&] {
        const QString titular = TitularBloqueoConcatena(app, serie);
        saleDeCola(app, serie, identidad);
        EscribeLog(app, QStringLiteral("Espera de bloqueo agotada ") + titular);
        Aviso(app, QStringLiteral("La serie ") + serie + QStringLiteral(" sigue ocupada por ") + titular
                       + QStringLiteral(" (espera máxima: ") + QString::number((st.EsperaMaximaBloqueoMs + 999) / 1000)
                       + QStringLiteral(" s).") + QChar(13)
                       + QStringLiteral("El documento queda guardado y pendiente de firma: se firmará con el siguiente."));
        return false;
    };
    // The day log names who keeps it waiting when that changes, not at
    // every look.
    QString ultimoQueEspera;
    for (;;) {
        for (int pausa = 0; pausa <= st.PausasBloqueo; ++pausa) {
            if (toma) {
                if (TomaBloqueoConcatena(app, serie, identidad))
                    return true;
            } else if (PuedePasarBloqueoPrevio(app, serie, identidad)) {
                const bool mio = TitularBloqueoConcatena(app, serie).compare(identidad, Qt::CaseInsensitive) == 0;
                EscribeLog(app, mio ? QStringLiteral("Fcertificada bloqueada por mi. Puedo pasar")
                                    : QStringLiteral("Fcertificada sin bloqueo puedo pasar"));
                return true;
            }
            if (esperando.elapsed() >= st.EsperaMaximaBloqueoMs)
                return agotada();
            if (const QString quien = quienHaceEsperar(app, serie, identidad); quien != ultimoQueEspera) {
                EscribeLog(app, QStringLiteral("Fcertifica bloqueado por ") + quien);
                ultimoQueEspera = quien;
            }
            if (pausa < st.PausasBloqueo)
                platform::sleepKeepingAlive(st.PausaBloqueoMs);
        }
        const QString titular = TitularBloqueoConcatena(app, serie);
        if (titular.isEmpty())
            continue;
        EscribeLog(app, QStringLiteral("Sigue bloqueado por ") + titular);
        if (!Pregunta(app, QStringLiteral("Esperando que termine ") + titular + QStringLiteral("...") + QChar(13)
                               + QStringLiteral("¿Seguir esperando?"))) {
            saleDeCola(app, serie, identidad);
            return false;
        }
        if (esperando.elapsed() >= st.EsperaMaximaBloqueoMs)
            return agotada();
    }
}

bool certificable(App &app, const QString &documento)
{
    return RegistroEnCadena(app, documento).has_value();
}

// Waits for the lock of the document's series and makes sure the document
// has its chain row; false when the operator stopped waiting. Throws.
bool entraEnCadena(App &app, const QString &documento, const QString &llamador)
{
    const QString identidad = IdentidadBloqueo(app, llamador);
    const bool tomado = esperaBloqueo(app, documento.mid(1, 1), identidad, true);
    EntraEnCadenaCertificada(app, documento, tomado ? identidad : QString());
    if (!tomado)
        EscribeLog(app, QStringLiteral("Documento pendiente de firma sin bloqueo ") + documento);
    return tomado;
}

// The chain row of the document holds its signature.
bool filaFirmada(App &app, const QString &documento)
{
    return !SesionPrincipal(app)
                .query(TPV_SQL("SELECT Id FROM FCertificadaConcatena WHERE Documento = ? "
                               "AND SignatureValue IS NOT NULL AND TRIM(SignatureValue) <> ''"),
                       {documento})
                .isEmpty();
}

// The pending rows of the series inserted before the document's own row,
// oldest first.
QStringList pendientesAnteriores(App &app, const QString &documento)
{
    return DameDocumentosSinFirmar(app, documento).split(u'#', Qt::SkipEmptyParts);
}

// The record goes to the signing program; true once the signed result has
// arrived (and is archived) and the signature is in the chain row.
bool firmaRegistro(App &app, const QString &documento)
{
    GeneraXmlTicketBai(app, documento);
    if (!EsperaResultadoFirma(app, documento))
        return false;
    const auto &espera = app.state<EsperaFirma>();
    for (int pasada = 0; pasada <= espera.PasadasFirma; ++pasada) {
        if (filaFirmada(app, documento))
            return true;
        if (pasada < espera.PasadasFirma)
            platform::sleepKeepingAlive(espera.PausaFirmaMs);
    }
    EscribeLog(app, QStringLiteral("Firma sin guardar en la cadena ") + documento);
    return false;
}

// Results the signing program left after their wait had ended (a record
// left in its input folder and signed later): archived, and printed as
// signed now, oldest first.
void recogeFirmasTardias(App &app, const QString &documento)
{
    const auto &st = app.state<EstadoCadenaTicketBai>();
    static const QRegularExpression codigo(QStringLiteral("^[TFN][A-Za-z0-9]\\d{13}$"));
    const QDir salida(app.state<RutasProgramaFirma>().RutaSalidaFirma);
    for (const QFileInfo &f : salida.entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        const QString firmado = f.completeBaseName();
        if (firmado == documento || !codigo.match(firmado).hasMatch() || !filaFirmada(app, firmado))
            continue;
        EscribeLog(app, QStringLiteral("Firma recibida tarde ") + firmado);
        ArchivaResultadoFirma(app, firmado);
        if (st.ImprimeDocumentoCertificado)
            st.ImprimeDocumentoCertificado(app, firmado, true);
    }
}

// With the series' lock held: the earlier pending documents, then the
// document itself. True when the document is signed. Records that cannot be
// made from their own data are named in `omitidos`.
bool firmaHasta(App &app, const QString &documento, QStringList &omitidos)
{
    const auto &st = app.state<EstadoCadenaTicketBai>();
    recogeFirmasTardias(app, documento);
    for (const QString &pendiente : pendientesAnteriores(app, documento)) {
        EscribeLog(app, QStringLiteral("Hay un Doc sin firmar, lo intento firmar ") + pendiente);
        if (!ExisteDocumentoAFirmar(app, pendiente))
            continue;
        try {
            if (!firmaRegistro(app, pendiente)) {
                EscribeLog(app, QStringLiteral("Sigue sin firmar ") + pendiente + QStringLiteral(", queda pendiente ")
                                    + documento);
                return false;
            }
        } catch (const ErrorTicketBai &e) {
            EscribeLog(app, QStringLiteral("No se puede firmar ") + pendiente + u' ' + TextoErrorRegistro(e));
            omitidos << pendiente + QStringLiteral(": ") + TextoError(e);
            continue;
        }
        if (st.ImprimeDocumentoCertificado)
            st.ImprimeDocumentoCertificado(app, pendiente, true);
    }
    if (filaFirmada(app, documento))
        return true;
    return firmaRegistro(app, documento);
}

} // namespace

QString IdentidadBloqueo(App &app, const QString &llamador)
{
    const QString programa = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return DameNombreEquipo(app) + u'-' + app.folder().path() + u'-' + programa + u'-' + llamador;
}

namespace {

// The identity takes (or keeps) its place in the series' queue and looks:
// true when nobody queued before it is looking.
bool primeroEnCola(App &app, const QString &serie, const QString &identidad)
{
    auto &de = app.state<DataEnvironment>();
    db::Connection &c = SesionPrincipal(app);
    const bool enCola = !c.query(TPV_SQL("SELECT Id FROM FCertificadaColaBloqueo WHERE Serie = ? AND Identidad = ?"),
                                 {serie, identidad})
                             .isEmpty();
    de.run(enCola ? QStringLiteral("LatidoColaConcatena") : QStringLiteral("EntraColaConcatena"), {serie, identidad});
    de.run(QStringLiteral("PurgaColaConcatena"), {serie});
    // Nobody queued before this identity is looking: a waiter looks at
    // least every PausaBloqueoMs, so three pauses (two seconds at least)
    // without a look mean it is not there to take the lock.
    const int segundos = std::max(2, (3 * app.state<EstadoCadenaTicketBai>().PausaBloqueoMs + 999) / 1000);
    de.run(QStringLiteral("AnterioresColaConcatena"), {serie, serie, identidad, segundos});
    db::Recordset &antes = de.rs(QStringLiteral("AnterioresColaConcatena"));
    const bool esperanOtros = !antes.isEmpty() && antes.number(QStringLiteral("n")) > 0;
    antes.close();
    return !esperanOtros;
}

} // namespace

bool TomaBloqueoConcatena(App &app, const QString &serie, const QString &identidad)
{
    auto &de = app.state<DataEnvironment>();
    db::Connection &c = SesionPrincipal(app);
    de.run(QStringLiteral("CreaBloqueoConcatena"), {serie});
    if (c.execute(TPV_SQL("UPDATE FCertificadaBloqueo SET Bloqueado = 1 WHERE Serie = ? AND Bloqueado = 1 AND QuienBloquea = ?"),
                  {serie, identidad})
        == 1)
        return true;
    if (!primeroEnCola(app, serie, identidad))
        return false;
    // Free: one conditional statement, so two tills can never both take it.
    const bool tomado = c.execute(TPV_SQL("UPDATE FCertificadaBloqueo SET Bloqueado = 1, QuienBloquea = ? "
                                          "WHERE Serie = ? AND Bloqueado = 0"),
                                  {identidad, serie})
                        == 1;
    if (tomado)
        saleDeCola(app, serie, identidad);
    return tomado;
}

bool PuedePasarBloqueoPrevio(App &app, const QString &serie, const QString &identidad)
{
    const QString titular = TitularBloqueoConcatena(app, serie);
    if (titular.compare(identidad, Qt::CaseInsensitive) == 0) {
        saleDeCola(app, serie, identidad);
        return true;
    }
    // Held by another till, or free but kept for a till queued before.
    if (!primeroEnCola(app, serie, identidad) || !titular.isEmpty())
        return false;
    saleDeCola(app, serie, identidad);
    return true;
}

QString TitularBloqueoConcatena(App &app, const QString &serie)
{
    const db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT QuienBloquea FROM FCertificadaBloqueo WHERE Serie = ? AND Bloqueado = 1"), {serie});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("QuienBloquea"));
}

void InsertaDocumentoConcatenaBloqueoPrevio(App &app, const QString &llamador)
{
    const auto r = IntentaPaso(app, QStringLiteral("Error en InsertaDocumentoConcatenaBloqueoPrevio "), [&] {
        esperaBloqueo(app, app.state<AjustesCaja>().SerieTerminal, IdentidadBloqueo(app, llamador), false);
    });
    Q_UNUSED(r);
}

bool EntraDocumentoEnCadena(App &app, const QString &documento)
{
    return app.state<EstadoFacturacionCertificada>().FacturacionCertificada && EntraEnCadenaCertificada(app, documento);
}

bool InsertaDocumentoConcatena(App &app, const QString &documento, const QString &llamador)
{
    const auto r = IntentaPaso(app, QStringLiteral("Error en InsertaDocumentoConcatena "), [&] {
        return certificable(app, documento) && entraEnCadena(app, documento, llamador);
    });
    return r && r.valor();
}

void DesbloqueaConcatena(App &app, const QString &serie, const QString &llamador)
{
    const QString identidad = IdentidadBloqueo(app, llamador);
    const auto r = AtrapaPaso([&] {
        db::Connection &c = SesionPrincipal(app);
        c.execute(TPV_SQL("UPDATE FCertificadaConcatena SET Bloqueado = 0, QuienBloquea = '' "
                          "WHERE Serie = ? AND QuienBloquea = ?"),
                  {serie, identidad});
        c.execute(TPV_SQL("UPDATE FCertificadaBloqueo SET Bloqueado = 0, QuienBloquea = '' "
                          "WHERE Serie = ? AND QuienBloquea = ?"),
                  {serie, identidad});
    });
    Q_UNUSED(r);
}

void IniciaTransaccion(App &app)
{
    app.state<EstadoCadenaTicketBai>().TransaccionAbierta = true;
    BasePrincipal(app).beginTrans();
    EscribeLog(app, QStringLiteral("Transaccion Ini"));
}

void ConfirmaTransaccion(App &app)
{
    auto &st = app.state<EstadoCadenaTicketBai>();
    if (!st.TransaccionAbierta)
        return;
    st.TransaccionAbierta = false;
    if (auto r = AtrapaPaso([&] { BasePrincipal(app).commitTrans(); }); !r) {
        EscribeLog(app, QStringLiteral("Transaccion ok. Pero :") + r.registro());
        return;
    }
    EscribeLog(app, QStringLiteral("Transaccion ok"));
}

void CancelaTransaccion(App &app)
{
    app.state<EstadoCadenaTicketBai>().TransaccionAbierta = false;
    if (auto r = AtrapaPaso([&] { BasePrincipal(app).rollbackTrans(); }); !r) {
        EscribeLog(app, QStringLiteral("Transaccion ko. Pero :") + r.registro());
        return;
    }
    EscribeLog(app, QStringLiteral("Transaccion ko"));
}

QStringList FirmaDocumentosCertificados(App &app, const QStringList &documentos, const QString &llamador)
{
    QStringList firmados;
    if (!app.state<EstadoFacturacionCertificada>().FacturacionCertificada)
        return firmados;
    const auto &st = app.state<EstadoCadenaTicketBai>();
    // What other tills signed for this till's documents joins its archive.
    if (const auto r = AtrapaPaso([&] { RecogeArchivoFirmasOtrasCajas(app); }); !r)
        EscribeLog(app, QStringLiteral("No se pudo recoger el archivo de firmas: ") + r.registro());
    for (const QString &documento : documentos) {
        const auto registrado = AtrapaPaso([&] { return certificable(app, documento); });
        if (!registrado || !registrado.valor())
            continue;
        EscribeLog(app, QStringLiteral("inserta concatena ") + documento);
        bool firmado = false;
        QStringList omitidos;
        const auto r = IntentaPaso(app, QStringLiteral("Error al firmar ") + documento + u' ', [&] {
            if (entraEnCadena(app, documento, llamador))
                firmado = firmaHasta(app, documento, omitidos);
        });
        if (!omitidos.isEmpty())
            Aviso(app, QStringLiteral("No se pueden firmar estos documentos, quedan pendientes:") + QChar(13)
                           + omitidos.join(QChar(13)));
        if (!r)
            Aviso(app, QStringLiteral("El documento ") + documento
                           + QStringLiteral(" está guardado y queda pendiente de firma: ") + r.error());
        if (firmado)
            firmados << documento;
        if (st.ImprimeDocumentoCertificado)
            st.ImprimeDocumentoCertificado(app, documento, firmado);
        DesbloqueaConcatena(app, documento.mid(1, 1), llamador);
    }
    return firmados;
}

} // namespace tpv
