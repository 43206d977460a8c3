#pragma once

#include "core/totales_documento.h"

#include <QString>

namespace tpv {

class App;

// The small rules every value of a TicketBAI record passes through, and the
// tax-number check that keeps unusable tax numbers off certified documents.

// The tax number may go on a certified document: with an empty customer
// code, CompruebaPatronNif; a customer that does not exist, or one marked
// exportacioncero (a foreign customer), passes; any other customer needs
// CompruebaPatronNif. A database failure gives false.
bool CompruebaNifCliente(App &app, const QString &nif, const QString &codigoCliente);

// What the operator is told when a customer's tax number cannot go on a
// certified document.
QString TextoNifNoValido();
// The customer of a ticket or invoice about to be stored under certified
// invoicing may be its recipient: true with certified invoicing off, for
// other documents, without customer ("0" or empty), for a customer that
// does not exist, one marked exportacioncero (its number goes out as a
// foreign identifier) or one without tax number (no recipient); otherwise
// CompruebaPatronNif of its Dni. Throws db::DbError.
bool NifClienteCertificable(App &app, const QString &tipo, const QString &codigoCliente);

// The whole text has the shape of a tax number as the TicketBAI record
// takes it: a letter, 7 digits and a letter; 8 digits and a letter; or a
// letter and 8 digits. No check character is worked out. "0", the generic
// customer, passes.
bool CompruebaPatronNif(const QString &nif);

// The control letter of a Spanish identity number of 7 or 8 digits (the
// number modulo 23 indexes TRWAGMYFPDXBNJZSQVHLCKE); empty for any other
// text.
QString DameLetraDni(const QString &numero);
// The digits left-padded with zeros to `largo`; empty when the text is
// longer than that.
QString CompletaConCeros(const QString &texto, int largo);

// The last 8 characters of 14 zeros followed by the text, then "X".
QString FormateaNifX(const QString &texto);

// "&" -> "&amp;", '"' -> "&quot;", "'" -> "&apos;"; '<', '>', control
// characters and anything else XML does not allow (a lone half of a
// surrogate pair, U+FFFE, U+FFFF) are removed. Apply once: the record
// writer applies it to every value it writes.
QString EscapaTextoXml(const QString &texto);

// price / (1 + rate / 100) when `quitar`, else the price; no rounding.
double QuitaIvaPrecio(double precio, bool quitar, double iva);
// amount + amount * rate / 100, rounded to the cent.
Centimos SumaIvaImporte(Centimos importe, double iva);
// The base of an amount that includes VAT at `iva` percent, in whole
// cents worked out in integers (halves away from zero): 1210 at 21 -> 1000.
Centimos QuitaIvaImporte(Centimos importe, double iva);

// "##,##0.00" and "##,##0.00000000", halves away from zero.
QString FormateaDosDecimalesTbai(double valor);
QString FormateaOchoDecimalesTbai(double valor);
// The number text as an XML decimal: the thousands points go and the
// decimal comma becomes a point ("1.234,56" -> "1234.56"), on either
// database.
QString FormateaNumeroXml(const QString &texto);
// An amount as an XML decimal with two decimals, written from its cents
// (123450 -> "1234.50", -5 -> "-0.05"), whatever the locale.
QString ImporteXmlTbai(Centimos importe);

} // namespace tpv
