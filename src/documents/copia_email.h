#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QString>

namespace tpv {

// The e-mail key of the copy chooser: the customer's address is proposed
// ("Direccion email" on the on-screen keyboard), each typed address is
// confirmed ("¿Es correcto ... ?") and more are asked for ("¿Enviar email a
// mas direcciónes?"). The accepted addresses joined by "#"; empty, after
// "Direcciones de email no validas", when none was accepted or one lacks
// "@" or ".".
QString PideDireccionesEmail(App &app, QWidget *parent);

// How the hand-over of a document's PDF to the outbox ended.
enum class EnvioPdfEmail { Enviado, SinPdf, SinBuzon };

// The document prepared for printing (PreparaDocumentoGuardado) drawn as
// the e-mail PDF (ImprimirFacturaPdf) and its file moved into the outbox
// for the addresses (joined by "#") under the name `codigo`.pdf. Each
// failure is in the day log; the file of a failed hand-over stays in the
// PDF printer's folder, never in the outbox. Never throws.
EnvioPdfEmail EnviaDocumentoPdfEmail(App &app, const QString &codigo, const QString &direcciones, bool ivaIncluido);

// E-mails a copy of the stored document through the outbox: the document
// drawn on the PDF printer, its file left in the outbox for the addresses
// (joined by "#"). False, with a notice, when the document is not stored
// or the copy could not be made or left there.
bool EnviaCopiaEmail(App &app, const QString &codigo, const QString &direcciones);

} // namespace tpv
