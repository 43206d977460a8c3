#include "fiscal/cadena_ticketbai.h"

#include "core/base_principal.h"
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
#include <QFileInfo>

namespace tpv {

namespace {

const db::CommandDef kComandosCadena[] = {
    {"CreaBloqueoConcatena", 1,
     "INSERT OR IGNORE INTO FCertificadaBloqueo (Serie, QuienBloquea, Bloqueado) VALUES (?, '', 0)",
     "INSERT INTO FCertificadaBloqueo (Serie, QuienBloquea, Bloqueado) VALUES (?, '', 0) ON CONFLICT (Serie) DO NOTHING",
     false},
};
TPV_REGISTER_COMMANDS(kComandosCadena);

// Waits for the lock of the series while another identity holds it. With
// `toma`, takes it as soon as it is free; without, only waits. False when
// the operator stopped waiting.
bool esperaBloqueo(App &app, const QString &serie, const QString &identidad, bool toma)
{
    const auto &st = app.state<EstadoCadenaTicketBai>();
    for (;;) {
        for (int pausa = 0; pausa <= st.PausasBloqueo; ++pausa) {
            if (toma) {
                if (TomaBloqueoConcatena(app, serie, identidad))
                    return true;
            } else {
                const QString titular = TitularBloqueoConcatena(app, serie);
                if (titular.isEmpty()) {
                    EscribeLog(app, QStringLiteral("Fcertificada sin bloqueo puedo pasar"));
                    return true;
                }
                if (titular.compare(identidad, Qt::CaseInsensitive) == 0) {
                    EscribeLog(app, QStringLiteral("Fcertificada bloqueada por mi. Puedo pasar"));
                    return true;
                }
            }
            const QString titular = TitularBloqueoConcatena(app, serie);
            EscribeLog(app, QStringLiteral("Fcertifica bloqueado por ") + titular);
            if (pausa < st.PausasBloqueo)
                platform::sleepKeepingAlive(st.PausaBloqueoMs);
        }
        const QString titular = TitularBloqueoConcatena(app, serie);
        if (titular.isEmpty())
            continue;
        EscribeLog(app, QStringLiteral("Sigue bloqueado por ") + titular);
        if (!Pregunta(app, QStringLiteral("Esperando que termine ") + titular + QStringLiteral("...") + QChar(13)
                               + QStringLiteral("¿Seguir esperando?")))
            return false;
    }
}

void insertaPendiente(App &app, const QString &documento, const QString &identidad, bool bloqueado)
{
    SesionPrincipal(app).execute(
        TPV_SQL("INSERT INTO FCertificadaConcatena (Caja, Documento, Serie, Fecha, SignatureValue, Bloqueado, QuienBloquea) "
                "VALUES (?, ?, ?, ?, '', ?, ?)"),
        {app.state<AjustesCaja>().CajaDefecto.left(2), documento, documento.mid(1, 1),
         app.clock().today().toString(QStringLiteral("dd-MM-yyyy")), bloqueado ? 1 : 0,
         bloqueado ? identidad : QString()});
}

} // namespace

QString IdentidadBloqueo(App &app, const QString &llamador)
{
    const QString programa = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return DameNombreEquipo(app) + u'-' + app.folder().path() + u'-' + programa + u'-' + llamador;
}

bool TomaBloqueoConcatena(App &app, const QString &serie, const QString &identidad)
{
    app.state<DataEnvironment>().run(QStringLiteral("CreaBloqueoConcatena"), {serie});
    return SesionPrincipal(app).execute(TPV_SQL("UPDATE FCertificadaBloqueo SET Bloqueado = 1, QuienBloquea = ? "
                                          "WHERE Serie = ? AND (Bloqueado = 0 OR QuienBloquea = ?)"),
                                  {identidad, serie, identidad})
        == 1;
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

bool InsertaDocumentoConcatena(App &app, const QString &documento, const QString &llamador)
{
    if (!documento.startsWith(u'T') && !documento.startsWith(u'F'))
        return false;
    const auto r = IntentaPaso(app, QStringLiteral("Error en InsertaDocumentoConcatena "), [&] {
        const QString identidad = IdentidadBloqueo(app, llamador);
        const bool tomado = esperaBloqueo(app, documento.mid(1, 1), identidad, true);
        insertaPendiente(app, documento, identidad, tomado);
        if (!tomado)
            EscribeLog(app, QStringLiteral("Documento pendiente de firma sin bloqueo ") + documento);
        return tomado;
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
    app.state<DataEnvironment>().Connection1().beginTrans();
    EscribeLog(app, QStringLiteral("Transaccion Ini"));
}

void ConfirmaTransaccion(App &app)
{
    auto &st = app.state<EstadoCadenaTicketBai>();
    if (!st.TransaccionAbierta)
        return;
    st.TransaccionAbierta = false;
    if (auto r = AtrapaPaso([&] { app.state<DataEnvironment>().Connection1().commitTrans(); }); !r) {
        EscribeLog(app, QStringLiteral("Transaccion ok. Pero :") + r.error());
        return;
    }
    EscribeLog(app, QStringLiteral("Transaccion ok"));
}

void CancelaTransaccion(App &app)
{
    app.state<EstadoCadenaTicketBai>().TransaccionAbierta = false;
    if (auto r = AtrapaPaso([&] { app.state<DataEnvironment>().Connection1().rollbackTrans(); }); !r) {
        EscribeLog(app, QStringLiteral("Transaccion ko. Pero :") + r.error());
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
    for (const QString &documento : documentos) {
        if (documento.isEmpty())
            continue;
        if (!InsertaDocumentoConcatena(app, documento, llamador))
            continue;
        const QString serie = documento.mid(1, 1);
        bool firmado = false;
        const auto r = IntentaPaso(app, QStringLiteral("Error al firmar ") + documento + u' ', [&] {
            const QString pendientes = DameDocumentosSinFirmar(app, documento);
            for (const QString &pendiente : pendientes.split(u'#', Qt::SkipEmptyParts)) {
                EscribeLog(app, QStringLiteral("Hay un Doc sin firmar, lo intento firmar ") + pendiente);
                // A pending record that cannot be written stays pending; the
                // new document is signed all the same.
                IntentaPaso(app, QStringLiteral("Error al firmar ") + pendiente + u' ', [&] {
                    if (ExisteDocumentoAFirmar(app, pendiente))
                        GeneraXmlTicketBai(app, pendiente);
                });
                platform::sleepKeepingAlive(st.PausaPendientesMs);
            }
            GeneraXmlTicketBai(app, documento);
            firmado = EsperaResultadoFirma(app, documento);
        });
        if (firmado)
            firmados << documento;
        if (st.ImprimeDocumentoCertificado)
            st.ImprimeDocumentoCertificado(app, documento, r && firmado);
        DesbloqueaConcatena(app, serie, llamador);
    }
    return firmados;
}

} // namespace tpv
