#pragma once

#include <QString>

namespace tpv {

class App;
class SuperficiePagina;

// The cancellation slips that tell a preparation place (kitchen layout) or
// the office (office layout) that a line already sent to it was cancelled.
//
// Arguments: the place text (the line's preparation place in upper case;
// the office layout ignores it), the course code (an empty one is set to
// "0" in the caller's variable), the quantity text (printed back as a
// number, so trailing decimal zeros go), the description and, for the text
// slips, the destination: printer name, remote computer and virtual port.
// The operator name, table and service place are the line editor's
// (EstadoFrmModificarLinea); the qualifiers are CalificadoresPendientes.
//
// A quantity that is not a number throws ErrorPrograma 13 before anything
// is printed. Every other failure is reported where it happens (a notice
// with the reason and a day-log line) and the routine answers false; true
// when the slip went out or had nothing to print.

// What a slip tells and in which layout.
//
// Cancellation slips tell a preparation place (kitchen layout) or the office
// (office layout) that a line already sent to it was cancelled.
//
// Change slips tell it that a line already sent to it was changed: the line
// as it is now under "Modificación del siguiente Producto" (the course
// argument, the quantity argument, the qualifiers CalificadoresPendientes)
// and, under "Articulo Original", the line as the line editor found it
// (EstadoFrmModificarLinea::LineaAviso).
enum class AvisoLinea { AnulacionCocina, AnulacionOffice, ModificacionCocina, ModificacionOffice };

// Where a slip goes.
//
// Puerto: text to a port (LPTn, COMn or a device path): the virtual port
// when it begins with "LPT", else the printer name. Day log on failure:
// "err imprimircodinaAnulacion puerto" (kitchen cancellation), "Imprimir
// Office anulacion " (office cancellation) and the reason.
//
// Impresora: raw text through the spooler to the named printer. A printer
// that cannot be opened gives "La impresora <name> no esta reconocida O
// DISPONIBLE". A kitchen cancellation prints nothing, and says nothing,
// unless some line of LineasTicket has exactly this place and all its table
// lines are sent (EstaEnCocina).
//
// Pagina: drawn on the current printer object; a kitchen cancellation draws
// nothing for a place containing "OFFICE". The printer name, remote
// computer and virtual port are not used.
enum class SalidaAviso { Puerto, Impresora, Pagina };

// One slip to one destination. The remote computer is not used.
bool ImprimeAvisoLinea(App &app, AvisoLinea aviso, SalidaAviso salida, const QString &lugar, QString &grupo,
                       const QString &cantidad, const QString &producto, const QString &impresora = {},
                       const QString &ordenadorRemoto = {}, const QString &puertoVirtual = {});

// Each slip by its own name: the kind and destination fixed, the rest as
// ImprimeAvisoLinea. A text slip takes its destination; a drawn one none.
template <AvisoLinea Aviso, SalidaAviso Salida>
struct AvisoLineaTexto {
    bool operator()(App &app, const QString &lugar, QString &grupo, const QString &cantidad, const QString &producto,
                    const QString &impresora, const QString &ordenadorRemoto, const QString &puertoVirtual) const
    {
        return ImprimeAvisoLinea(app, Aviso, Salida, lugar, grupo, cantidad, producto, impresora, ordenadorRemoto,
                                 puertoVirtual);
    }
};
template <AvisoLinea Aviso>
struct AvisoLineaDibujado {
    bool operator()(App &app, const QString &lugar, QString &grupo, const QString &cantidad, const QString &producto) const
    {
        return ImprimeAvisoLinea(app, Aviso, SalidaAviso::Pagina, lugar, grupo, cantidad, producto);
    }
};

inline constexpr AvisoLineaTexto<AvisoLinea::AnulacionCocina, SalidaAviso::Puerto> ImprimeAnulacionCocinaPuerto{};
inline constexpr AvisoLineaTexto<AvisoLinea::AnulacionCocina, SalidaAviso::Impresora> ImprimeAnulacionCocinaImpresora{};
inline constexpr AvisoLineaDibujado<AvisoLinea::AnulacionCocina> ImprimeAnulacionCocinaWindows{};
inline constexpr AvisoLineaTexto<AvisoLinea::AnulacionOffice, SalidaAviso::Puerto> ImprimeAnulacionOfficePuerto{};
inline constexpr AvisoLineaTexto<AvisoLinea::AnulacionOffice, SalidaAviso::Impresora> ImprimeAnulacionOfficeImpresora{};
inline constexpr AvisoLineaDibujado<AvisoLinea::AnulacionOffice> ImprimeAnulacionOfficeWindows{};
inline constexpr AvisoLineaTexto<AvisoLinea::ModificacionCocina, SalidaAviso::Puerto> ImprimeModificacionCocinaPuerto{};
inline constexpr AvisoLineaTexto<AvisoLinea::ModificacionCocina, SalidaAviso::Impresora>
    ImprimeModificacionCocinaImpresora{};
inline constexpr AvisoLineaDibujado<AvisoLinea::ModificacionCocina> ImprimeModificacionCocinaWindows{};
inline constexpr AvisoLineaTexto<AvisoLinea::ModificacionOffice, SalidaAviso::Puerto> ImprimeModificacionOfficePuerto{};
inline constexpr AvisoLineaTexto<AvisoLinea::ModificacionOffice, SalidaAviso::Impresora>
    ImprimeModificacionOfficeImpresora{};
inline constexpr AvisoLineaDibujado<AvisoLinea::ModificacionOffice> ImprimeModificacionOfficeWindows{};

// The drawn change slip on a page the caller has begun and ends. A quantity
// that is not a number throws ErrorPrograma 13 before anything is drawn.
void DibujaModificacion(App &app, SuperficiePagina &pagina, bool office, const QString &lugar, QString &grupo,
                        const QString &cantidad, const QString &producto);

} // namespace tpv
