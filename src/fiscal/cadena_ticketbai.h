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
// and nobody else takes it over. Waiting is first come, first served: a
// till that finds the lock held joins the series' queue
// (FCertificadaColaBloqueo), and a free lock goes to the first of the
// queue that is looking for it, so the till that frees it cannot take it
// again before a till that was waiting; the wait before the payment takes
// its place in the same queue. A waiter that has not looked for
// three pauses, two seconds at least (a question open), holds nobody back until it looks again. A wait is bounded (EsperaMaximaBloqueoMs): it ends with a
// message and the document stays pending for the next signing.
// A ticket or invoice enters the chain as a pending row in the transaction
// that stores it, so the rows of a series follow its numbering. A record is
// composed only while every earlier row of its series is signed: the
// earlier pending documents are signed first, one after the other, each
// waited for, and when one of them gets no signature nothing later is
// composed. So no two records ever name the same predecessor, whatever the
// signing program's speed.
// Reached through app.state<EstadoCadenaTicketBai>().
struct EstadoCadenaTicketBai {
    // Pause between two looks at a held lock, and looks before the
    // operator is asked whether to keep waiting (about twelve seconds). The
    // pause is short so a freed lock is taken within a fraction of a second,
    // and long enough that a waiting till costs the server little.
    int PausaBloqueoMs = 100;
    int PausasBloqueo = 120;
    // The longest a document waits for its series' lock, questions
    // included.
    int EsperaMaximaBloqueoMs = 60000;
    // A transaction begun by IniciaTransaccion is pending.
    bool TransaccionAbierta = false;
    // Prints a chained document once its signature has been waited for
    // (signed: the signed result arrived), and an earlier pending document
    // once it has been signed (signed true). Set by the printing; empty:
    // nothing is printed here.
    std::function<void(App &, const QString &documento, bool firmado)> ImprimeDocumentoCertificado;
};

// Who holds a lock: computer name, program folder, program file name and the
// flow's caller text ("" the sales screen, annulment and invoicing; "Cash"
// and "TARJ" the payment supervisors), joined by "-".
QString IdentidadBloqueo(App &app, const QString &llamador);

// Takes the chain lock of the series for the identity; true when taken (or
// already held by it). One attempt, no wait: a failed attempt leaves the
// identity in the series' queue (its place is kept while it keeps looking
// at least once a minute), a successful one takes it out.
bool TomaBloqueoConcatena(App &app, const QString &serie, const QString &identidad);
// The identity holding the series' lock; empty when free.
QString TitularBloqueoConcatena(App &app, const QString &serie);

// One look of the wait before the payment: true when the identity may pass
// (the lock free and nobody queued before it looking, or held by it), and
// it leaves the queue; otherwise it keeps its place in the series' queue,
// so a till that frees the lock and comes back for its next sale waits
// behind it. Takes nothing.
bool PuedePasarBloqueoPrevio(App &app, const QString &serie, const QString &identidad);

// Before the payment screen: waits (PuedePasarBloqueoPrevio, first come,
// first served with the waits for the lock) while another identity holds
// the lock of SerieTerminal or a till queued before waits for it, asking
// the operator after each PausasBloqueo looks whether to keep waiting;
// takes nothing.
void InsertaDocumentoConcatenaBloqueoPrevio(App &app, const QString &llamador);
// Inside the transaction that stores a ticket or invoice under certified
// invoicing: its pending chain row, unless it has one (true when written).
// Nothing for other documents or with certified invoicing off. Throws
// db::DbError, so the document is stored with its row or not at all.
bool EntraDocumentoEnCadena(App &app, const QString &documento);
// A ticket or invoice takes the lock of its series (waiting for it as the
// prior wait does) and has its pending chain row (written when missing):
// true with the lock taken; when the operator stops waiting the document is
// still pending and the answer is false. Other documents: false, nothing
// written. Database errors: false, logged.
bool InsertaDocumentoConcatena(App &app, const QString &documento, const QString &llamador);
// Frees the series' lock when this identity holds it.
void DesbloqueaConcatena(App &app, const QString &serie, const QString &llamador);

// The transaction of an issuing flow on Connection1 ("Transaccion Ini",
// "Transaccion ok", "Transaccion ko" in the day log).
void IniciaTransaccion(App &app);
void ConfirmaTransaccion(App &app);
void CancelaTransaccion(App &app);

// The signing sequence of the documents a flow issued and committed, in the
// order issued. Each ticket or invoice takes the lock of its series;
// signed results that arrived after their wait had ended are archived and
// printed as signed; the earlier pending documents of the series get their records again, oldest
// first, each waited for, archived and printed once signed
// (ImprimeDocumentoCertificado); then its own record goes to the signing
// program, unless another till signed it already, and the signed result is
// waited for. An earlier document left unsigned stops the series there: the
// document stays pending, unprinted, for the next signing. One whose record
// cannot be made from its own data is skipped and the operator told. Any
// failure leaves the document pending and is told to the operator. The
// document is printed (ImprimeDocumentoCertificado), the lock freed.
// Nothing while certified invoicing is off. Returns the documents signed.
QStringList FirmaDocumentosCertificados(App &app, const QStringList &documentos, const QString &llamador = {});

} // namespace tpv
