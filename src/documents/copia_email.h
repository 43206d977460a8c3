#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QString>

namespace tpv {

// The e-mail key of the copy chooser: the customer's address is proposed
// ("Direccion email" on the on-screen keyboard), each typed address is
// confirmed ("¿Es correcto ... ?") and more are asked for ("¿Enviar email a
// mas direcciónes?"). The accepted addresses joined by "#"; empty, after
// "Direcciones de email no validas", when none was accepted or one is not
// an address as ErrorDireccionCorreo checks it.
// The address proposed is that of `cliente` ("0" none); without it, that
// of the open sale's customer.
QString PideDireccionesEmail(App &app, QWidget *parent);
QString PideDireccionesEmailCliente(App &app, QWidget *parent, const QString &cliente);

// How the hand-over of a document's PDF ended: the server took it
// (Enviado), it waits in the mail queue (Pendiente) or the server refused
// it for good (Rechazado), when the till sends its own mail; it lies in the
// outbox (EnBuzon) otherwise; or it could not be made or handed over.
enum class EnvioPdfEmail { Enviado, Pendiente, Rechazado, EnBuzon, SinPdf, SinBuzon };

// The document prepared for printing (PreparaDocumentoGuardado) drawn as
// the e-mail PDF (ImprimirFacturaPdf) and mailed to the addresses (joined
// by "#"): one message of the mail queue sent at once when the till sends
// its own mail, else its file moved into the outbox under the name
// `codigo`.pdf. The server's reason, when it did not take the message, in
// `motivo`. Each failure is in the day log; the file of a failed hand-over
// stays in the PDF printer's folder, never in the outbox. Never throws.
EnvioPdfEmail EnviaDocumentoPdfEmail(App &app, const QString &codigo, const QString &direcciones, bool ivaIncluido,
                                     QString *motivo = nullptr);

// E-mails a copy of the stored document (EnviaDocumentoPdfEmail) and tells
// what became of it: "Copia enviada por email a ..." only once the server
// took it; that it waits ("queda pendiente de envío"), that the server
// refused it, or that it lies in the outbox, otherwise. False, with a
// notice, when the document is not stored, the copy could not be made or
// handed over, or the server refused it.
bool EnviaCopiaEmail(App &app, const QString &codigo, const QString &direcciones);

} // namespace tpv
