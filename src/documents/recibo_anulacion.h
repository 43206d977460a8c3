#pragma once

#include <QString>

#include <optional>

namespace tpv {

class App;

// The electronic receipt of an annulment or refund, for the e-receipt
// connector: when the folder ConectorRecever exists in the program folder,
// one line of JSON text (CR LF, single-byte code page) is written to
// ConectorRecever/INPUT/ticket-<ddMMyyyyHHmmss>.json (appended when a file
// of that name is there): type, customer code, the new document's code,
// date and time, the electronic receipt it takes back, totals, VAT by rate,
// lines, the shown header texts, the thanks and, when signed, the TicketBAI
// identifier and QR text. Numbers have a decimal point on the server
// database and a decimal comma on the desktop one. True when a file was
// written (and the operator told).
bool GeneraFicheroReceverAnulacion(App &app, const QString &codigo, const QString &devolucion, const QString &cliente);

// The JSON text alone.
QString TextoReceverAnulacion(App &app, const QString &codigo, const QString &devolucion, const QString &cliente);

// The JSON text of the stored document `codigo` already in the print state
// (PreparaDocumentoGuardado and its payment fields), for the receipt code
// `cliente`; `devolucion` names the receipt an annulment takes back.
QString TextoReceverPreparado(App &app, const QString &codigo, const QString &cliente,
                              const std::optional<QString> &devolucion);

// The receipt file of the stored document `codigo`, already in the print
// state, for the receipt code `qr`, its lines grouped as the printed
// document groups them (ordenarparaimprimir1): a sale's or a copy's receipt
// (a taken name waits a second for the next time's). False, with nothing
// written, for a delivery note, a budget or a pro-forma (A, P, X), and when
// the connector's folder is not there. Throws db::DbError when it cannot write.
bool GeneraFicheroRecever(App &app, const QString &codigo, const QString &qr);

// The electronic-receipt code stored with the customer of internal code
// `codigo` (Clientes.ReceverQr, trimmed); empty when there is no such
// customer or it cannot be read.
QString DameReceverCliente(App &app, const QString &codigo);

// Writes one receipt text for the connector (see above); false when the
// connector's folder is not there. Throws db::DbError when it cannot write.
// With `otroNombreSiExiste` (a sale's receipt) a name already taken waits one
// second and takes the new time's name; a file still there under that name
// gets the text appended.
bool EscribeFicheroRecever(App &app, const QString &texto, bool otroNombreSiExiste = false);

} // namespace tpv
