#pragma once

#include <QString>

namespace tpv {

class App;

// Reads the print settings of certified invoicing from the first row of
// FCertificada: DimensionQrTicketBai from DimensionQr ("position#size", each
// part falling back to "0" and "3" when missing or not a number) and
// ClaveRegimenTicketBai ("01" when null). Without a row both QR values take
// their defaults and the key keeps its value.
void LeerParametrosFCertificada(App &app);

// Splits the TicketBAI identifier (trimmed in place) for a drawn page: one
// line when its width in the font fits the available width (both in twips),
// else cut after its second "-". Returns the number of lines, 1 or 2.
int PartirHuellaTbaiImpresora(QString &linea1, QString &linea2, QString &huella, double anchoTwips,
                              const QString &fuente, double tamano, bool negrita, double posicionTwips = 0);

// Splits the identifier for a text layout of at most `maximo` characters a
// line: its pieces (split at "-") fill the first line while it stays below
// the maximum; the first piece that does not fit and all after it go to the
// second line, each led by "-". Returns 0 (no pieces), 1 or 2.
int PartirHuellaTbaiTexto(QString &linea1, QString &linea2, const QString &huella, int maximo);

// The TicketBAI identifier and verification address that the signing
// program stored for a document, into TicketBaiId and TicketBaiQr of
// EstadoFacturacionCertificada; both empty (and false) while the document
// has no identifier.
bool LeeHuellaTicketBai(App &app, const QString &documento);

// Writes the text as the one line of a QR data file (Latin-1, ended by
// carriage return and line feed), creating or replacing it. A failure is
// logged ("Fallo al genera fichero QR", then the error) and gives false.
bool EscribeFicheroQrTbai(App &app, const QString &ruta, const QString &texto);

// LeeHuellaTicketBai, then the QR picture of the verification address:
// the last picture "qr/tbai/qr/qr.bmp" is removed, the data line "12345#" +
// address is written into "qr/tbai/doc.qr" and moved into the watched
// folder "qr/tbai/qr" (made when missing; the move means the generator
// never reads half a file); the till's own QR encoder reads it and writes
// the picture, which is taken once whole (EsperaQrTbaiMs). Returns the
// picture made for this document, or empty: no identifier, no picture in
// time, or a failure (logged with "Generar datos Fichero qr tbai").
QString generaDAtosFicheroQrTBAI(App &app, const QString &documento);

} // namespace tpv
