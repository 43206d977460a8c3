#pragma once

#include <QList>
#include <QString>
#include <array>

namespace tpv {

class App;
struct FormatoDocumento;

// One printable text line of a receipt.
struct DefinicionTicket {
    QString CodigoLugar;  // selection code of a shared line; empty in the till's own
    QString Texto;
    bool Negrita = false;
    bool Expandido = false;  // wins over Negrita
    bool Mostrar = false;    // the till's own lines only: print it at all
};

// The receipt text lines loaded at start-up (CargaDefinicionTicket).
// Reached through app.state<TextosTicket>().
struct TextosTicket {
    // The till's own lines (table DefTi of its local settings file, by cod):
    // 0 to 5 header, 6 to 10 footer.
    std::array<DefinicionTicket, 11> DefinicionesTicket{};
    // Lines shared by the tills (DeftiGlobal), by CodigoLugar: header and
    // footer lines of a service place, lines for documents with a customer,
    // pre-ticket lines and the customer display's texts.
    QList<DefinicionTicket> LineasCabeceraLugar;
    QList<DefinicionTicket> LineasPieLugar;
    QList<DefinicionTicket> LineasCliente;
    QList<DefinicionTicket> LineasPreticket;
    QList<DefinicionTicket> LineasVisor;
    bool HayLineasCabeceraLugar = false;
    bool HayLineasPieLugar = false;
    bool HayLineasCliente = false;
    bool HayLineasPreticket = false;
    // DefTi was read whole: its lines replace the header and footer text
    // fields of the layouts as they load.
    bool DefinicionesCargadas = false;
};

// Loads the till's lines and the shared groups. Each till keeps its own
// header and footer texts: the shared layout rows are never rewritten with
// them (another till's start would overwrite them); the layouts take them in
// memory as they load (PonTextosTicketEnFormato). Missing "CABECERAn" and
// "PIEn" fields are still added to the layout tables so that every layout can
// print them. No "VISOR" line switches the display rotation off
// (VisorPubli 0). A failure writes "Error en la def n de ticket " + the row
// + CR + the reason to the day log and ends the load; start-up goes on.
void CargaDefinicionTicket(App &app);

// Adds the header fields "CABECERA1".."CABECERA6" of layouts 1 to 10 and the
// footer fields "PIE1".."PIE5" of layouts 1 to 5 that the layout tables lack.
// Throws db::DbError.
void ActualizaCabecerasFactura(App &app);

// In a layout just loaded (number `numero`), the texts of this till's lines:
// "CABECERAn" (layouts 1 to 10) takes line n-1, "PIEn" (layouts 1 to 5)
// line n+5, trimmed when shown (Mostrar), else empty. Nothing when DefTi was
// not loaded.
void PonTextosTicketEnFormato(App &app, int numero, FormatoDocumento &formato);

// The place footer lines of the service place `lugar`: those whose
// CodigoLugar holds it, in their order; none while the group has no lines.
QList<DefinicionTicket> LineasPieDelLugar(const TextosTicket &tt, const QString &lugar);

// Pre-ticket lines apply: there are some, and either this is a numberless
// pre-ticket that printed no customer, or the till is a shop.
bool UsaLineasPreticket(App &app, bool preticketSinNumero, bool esPreticket, bool clienteImpreso);

} // namespace tpv
