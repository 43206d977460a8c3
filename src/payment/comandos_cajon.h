#pragma once

#include "core/totales_documento.h"

#include <QString>

namespace tpv {

class App;

// The cash machine's commands besides the sale payment, each one command
// file of the exchange frame (marco_cajon.h) named by a letter and the
// caller's key. Results: -1 (or false) for a refused command (".KO"), an
// operator who gave up waiting, or an error; 0 and above are values.
// Every wait keeps the screen alive; the waits that have no limit of their
// own in the machine's protocol ask the operator after a while whether to
// go on waiting. Giving up withdraws a command the machine has not taken.
// Once taken, only its answer settles it, within TiemposCajon::LimiteComando;
// a command that moves money (all but I, G and M) whose outcome stays
// unknown is kept as a pending operation and told to the operator, and
// gives -1 (false). Answers that carry a value are read only once complete.

// Keys made from the till's clock.
QString ClaveCortaCajon(App &app);     // DDMM + last three digits of the year + "_HHMMSS"
QString ClaveLargaCajon(App &app);     // DDMMYYYY_HHMMSS
QString ClaveNivelesCajon(App &app);   // DDMM + first three digits of the year + "_HHMMSS"
QString ClaveSelloCajon(App &app);     // "_" + DDMMYY + day of the year + "_HHMMSS"
// A key no other operation shares: "T" + till number, "_" + this till's
// sequence (from 1 each run), "_" + YYYYMMDDHHMMSS. Payments and payouts
// use it, so two operations of one till in one second, or of two tills,
// never meet in the exchange folder.
QString ClaveOperacionCajon(App &app);

// I: the total held, in euros (in cents in ImporteCajon); -1 on failure.
double ConsultaNivelesCajon(App &app, const QString &clave);
// G (flag on) or I: the cash available for paying out, in euros.
double PideNivelesCirculanteCajon(App &app, const QString &clave, bool comandoG);
double ConsultaCirculanteCajon(App &app);
// Type "9" counts as holding 9999 and is not asked; "5" and "7" get G.
double ConsultaCirculanteCajonSegunTipo(App &app);
// L: the amount loaded, in whole cents; -1 on failure. An answer that is not
// whole cents is kept pending as a protocol error.
Centimos IngresaFondosCajon(App &app, const QString &clave);
// P: pays the amount (cents, as text); 1 done, -1 refused or error.
int DispensaImporteCajon(App &app, const QString &clave, const QString &centimos);
// P for the absolute value of an amount in euros; true when nothing was to
// be paid or the machine paid. Giving up, a refusal or an unknown outcome
// give false, so no annulment goes on without its money paid back. The
// annulments key it by the document's short code; an answer an earlier pay
// back of that key left is moved to seg_CAJON first.
bool DevuelveImporteCajon(App &app, const QString &importe, const QString &clave);
// C without waiting (nothing for type "3"); 0, -1 on error.
int SolicitaCambioCajon(App &app, const QString &clave);
// Z: collects the cash down to the float and books what the machine reports.
void RecaudaFondoCajaCajon(App &app);
int EnviaRecaudacionCajon(App &app, const QString &clave);

// J, N, Y, H, U, Q and M. The withdrawals that wait give the amount taken
// out, in cents; the others 1 when done; all -1 on failure.
int EnviaMonedasStaker(App &app, const QString &clave);
int EnviaBilletesCassette(App &app, const QString &clave, const QString &linea);
Centimos RetiraStakerMonedas(App &app, const QString &clave, bool desdeZ);
int RetiraStakerMonedasSinEspera(App &app, const QString &clave);
Centimos RetiraHopperMixto(App &app, const QString &clave);
void AbreTapaBilletes(App &app, const QString &clave);
Centimos RetiraCassette(App &app, const QString &clave, bool desdeZ);
int RetiraCassetteSinEspera(App &app, const QString &clave);
void ReiniciaCajon(App &app, const QString &clave);
// M; types "2" and "4" to "9" wait and book the funds the menu reports.
void AbreMenuCajon(App &app, const QString &clave);

} // namespace tpv
