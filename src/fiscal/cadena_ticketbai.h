#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tpv {

class App;

// The chain of TicketBAI records and its per-series lock. The lock is one
// row of FCertificadaBloqueo per series, taken with one conditional
// statement (free, or already this identity's), held by one identity and
// freed only by it: a holder that stopped passes again when it comes back,
// and nobody else takes it over. A document that cannot enter the chain
// under the lock still enters it as pending, so it is signed with a later
// document and the chain is never broken.
// Reached through app.state<EstadoCadenaTicketBai>().
struct EstadoCadenaTicketBai {
    // Pause between two looks at a held lock, and looks before the
    // operator is asked whether to keep waiting.
    int PausaBloqueoMs = 1000;
    int PausasBloqueo = 12;
    // Pause after writing each pending document's record again.
    int PausaPendientesMs = 500;
    // A transaction begun by IniciaTransaccion is pending.
    bool TransaccionAbierta = false;
    // Prints a chained document once its signature has been waited for
    // (signed: the signed result arrived). Set by the printing; empty:
    // nothing is printed here.
    std::function<void(App &, const QString &documento, bool firmado)> ImprimeDocumentoCertificado;
};

// Who holds a lock: computer name, program folder, program file name and the
// flow's caller text ("" the sales screen, annulment and invoicing; "Cash"
// and "TARJ" the payment supervisors), joined by "-".
QString IdentidadBloqueo(App &app, const QString &llamador);

// Takes the chain lock of the series for the identity; true when taken (or
// already held by it). One attempt, no wait.
bool TomaBloqueoConcatena(App &app, const QString &serie, const QString &identidad);
// The identity holding the series' lock; empty when free.
QString TitularBloqueoConcatena(App &app, const QString &serie);

// Before the payment screen: waits while another identity holds the lock of
// SerieTerminal, asking the operator after each PausasBloqueo looks whether
// to keep waiting; takes nothing.
void InsertaDocumentoConcatenaBloqueoPrevio(App &app, const QString &llamador);
// A ticket or invoice enters the chain of its series as pending. With the
// lock taken (waiting for it as the prior wait does) the answer is true and
// the signing may go on; when the operator stops waiting, the document is
// still entered as pending and the answer is false. Other documents: false,
// nothing written. Database errors: false, logged.
bool InsertaDocumentoConcatena(App &app, const QString &documento, const QString &llamador);
// Frees the series' lock when this identity holds it.
void DesbloqueaConcatena(App &app, const QString &serie, const QString &llamador);

// The transaction of an issuing flow on Connection1 ("Transaccion Ini",
// "Transaccion ok", "Transaccion ko" in the day log).
void IniciaTransaccion(App &app);
void ConfirmaTransaccion(App &app);
void CancelaTransaccion(App &app);

// The signing sequence of the documents a flow issued and committed, in the
// order issued: each ticket or invoice enters the chain, the earlier
// documents of its series still awaiting their signature get their records
// again (oldest first), its own record goes to the signing program, the
// signed result is waited for and the document printed
// (ImprimeDocumentoCertificado), and the lock is freed. Nothing while
// certified invoicing is off. Returns the documents that were signed.
QStringList FirmaDocumentosCertificados(App &app, const QStringList &documentos, const QString &llamador = {});

} // namespace tpv
