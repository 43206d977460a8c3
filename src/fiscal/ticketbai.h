#pragma once

#include "fiscal/correccion_ticketbai.h"
#include "fiscal/ticketbai_xml.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace tpv {

class App;

// A TicketBAI record that cannot be written (no lines, no header, a code
// that is no document code).
class ErrorTicketBai : public std::runtime_error
{
public:
    explicit ErrorTicketBai(const QString &texto) : std::runtime_error(texto.toStdString()) {}
};

// The software identity written into every record, configuration of the
// installation (section TicketBai of the machine settings): the licence
// identifiers the tax authorities issue for Bizkaia (test and production),
// Araba and Gipuzkoa (test and production), the developer's tax number and
// the registered software name; the developer's legal name is shown beside
// its tax number on the software information screen.
struct ConfiguracionSoftwareTicketBai {
    QString LicenciaBizkaiaPruebas, LicenciaBizkaia, LicenciaAraba, LicenciaGipuzkoaPruebas, LicenciaGipuzkoa;
    QString NifDesarrollador, NombreSoftware, RazonSocialDesarrollador;
};
const ConfiguracionSoftwareTicketBai &DameConfiguracionSoftwareTicketBai(App &app);
// The licence of the territory ("BIZKAIA", "ALAVA", any other: Gipuzkoa, in
// any case), in test mode or not, with the developer and software name.
SoftwareTicketBai DameSoftwareTicketBai(App &app);

// TerritorioCertificado from the first row of FCertificada; empty without one.
void CargaTerritorioCertificado(App &app);

// The stored document as its record reads it: header from VentasSinZeta
// (else Ventas, with the closed period's lines), customer, lines, the
// catalogue's VAT rates, the issuer (unscrambled) and the last signed record
// of its series. Throws ErrorTicketBai or db::DbError.
DocumentoTicketBai LeeDocumentoTicketBai(App &app, const QString &documento);

// A document that takes back another (its DocumentoAnula names a stored
// document): the corrected document and the kind of operation as its stored
// rows tell it (OperacionDeAnulacionGuardada). None for any other document.
// Throws ErrorTicketBai when the named document is not stored.
std::optional<CorreccionTicketBai> LeeCorreccionTicketBai(App &app, const QString &documento);

// Writes the TicketBAI record of a ticket or invoice as "<code>.xml" into
// the signing program's input folder (replacing an earlier one): its
// invoice record; for a document that takes back another, the record
// DecideRegistroCorreccion gives: a rectifying invoice naming the corrected
// one, or the cancellation record of it (its chain row is marked as one,
// TipoRegistro 2, and no later invoice chains to it). An invoice record
// declares the document's SerieDeclarada ("TA", "FA"; its row marked
// EmisionSerieDocumento) and names the documents it corrects or replaces,
// and the record it chains to, as their own records declared them
// (SerieDeclaradaRegistro). Nothing for
// a delivery note or when certified invoicing is off (false). A document
// without lines is refused, never given an invented line. The file appears
// whole or not at all. Throws ErrorTicketBai or db::DbError.
bool GeneraXmlTicketBai(App &app, const QString &documento);

// The other documents of the code's series still awaiting their signature,
// oldest first, joined by "#"; empty when none. Once the document has its
// own chain row, only the rows inserted before it: a later one is signed
// after it, in its own turn.
QString DameDocumentosSinFirmar(App &app, const QString &documento);
// The document is stored (VentasSinZeta or Ventas); otherwise its pending
// chain rows are removed and the answer is false. Signed rows stay.
bool ExisteDocumentoAFirmar(App &app, const QString &documento);

} // namespace tpv
