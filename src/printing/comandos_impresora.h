#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

namespace tpv {

class App;
class PuertoImpresora;

// The printer commands that differ between printer models, chosen here from
// ModeloImpresora (IMPRESORATICKET, upper case) so that no renderer knows
// printer models. The spooler forms write their whole sequence in one
// WritePrinter call into the job the caller has open (EstadoSpool); the port
// forms write to the port the caller has open, with no line end.

// What to print in place of the euro sign, in order: TipoMoneda "SOL" one
// blank; selector 9 (the print-job writer) a blank and ESC t 19, 213, ESC t;
// by PaginaCodigoEuro: "0" nothing, "1" ESC t 19, 213 and the body's table
// again (escpos::kBodyPage), "9" the currency sign SimboloMoneda between
// ESC t 16 (Windows-1252, the euro at 128) and the body's table again, any
// other value its list of byte values
// (ConvierteListaBytes). One character per byte.
QString DameCodigoEuro(App &app, int selector);

// "27,116,19" gives the three bytes 27, 116, 19, one character per byte;
// anything but digits and commas, an empty number or a value above 255
// gives the empty text.
QString ConvierteListaBytes(const QString &lista);

// Full cut: SINCORTE nothing; SINCORTEPARCIAL GS i (spooler) or ESC i
// (port); TMT70 and SEIKO GS V 0; any other model ESC i. The spooler form
// adds CR LF.
void CortaPapelSpool(App &app);
void CortaPapelPuerto(App &app, PuertoImpresora &puerto);
// A port printer that could not be opened: nothing reached it.
struct PuertoNoAbierto : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Opens the port, lets `escribe` write on it, cuts the paper (CortaPapelPuerto)
// and closes it. Throws PuertoNoAbierto with the port's reason when it
// cannot be opened, std::runtime_error when it cannot be closed.
void ImprimeEnPuerto(App &app, const QString &nombre, const std::function<void(PuertoImpresora &)> &escribe);
// Partial cut on a port: SINCORTE nothing; SINCORTEPARCIAL ESC i; TMT70 and
// SEIKO GS V 0; any other model ESC m.
void CortaParcialPuerto(App &app, PuertoImpresora &puerto);

// The logo stored in the printer, numbered by the document kind: "T"
// LogoTicket, "F" LogoFacturas, any other LogoAlbaran. The sequence depends
// on the model: CUSTON ESC 250 1 1 1 0 250; TOSHIBA US 48 3 1 on the spooler;
// TMT70 GS ( L with key 32 32; TMT20 GS ( L with key 40 32 on the spooler,
// function 73 and key 48 48 on a port; any other case FS p n 0 (the TMT88V
// too: it prints its stored logo with it on either output). The spooler
// form adds CR LF.
void ImprimeLogoSpool(App &app, const QString &tipoDocumento);
void ImprimeLogoPuerto(App &app, PuertoImpresora &puerto, const QString &tipoDocumento);

} // namespace tpv
