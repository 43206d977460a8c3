#pragma once

#include "core/totales_documento.h"

#include <QString>

#include <optional>

namespace tpv {

class App;

// How amounts, quantities and prices are formatted, rounded and shaped into
// fixed-width text everywhere in the till. Numbers always show the Spanish
// forms ("1.234,56"), whatever the machine's locale; rounding is half away
// from zero on the value's 15-significant-digit decimal form (2.675 -> 2,68).
//
// A text argument is read as a number the way the till reads typed amounts
// ("1.234,5", "3,5", "1234.5"); a text that is not a number comes back
// unchanged and an empty text empty, unless said otherwise.

// "##,##0.00": 1234567.891 -> "1.234.567,89"; an amount in cents the same
// way (123456789 -> "1.234.567,89"). The double form is for figures that
// are not yet held in cents.
QString FormateaDosDecimales(double x);
QString FormateaDosDecimales(Centimos c);
// A number as the system writes it without a pattern ("2.5", "3", "-0.25").
QString TextoNumero(double x);
// A number written as text in the system's form; 0 when it is none.
double NumeroDeTexto(const QString &texto);
// An article's unit price as its stored PVP column holds it (fractions of
// a cent for fuel, so no cents value), as an edit box shows it for
// correction: two decimals at least, every further decimal it holds (a
// fuel's 1,459), no thousands grouping (the save reads the box back), the
// decimal separator ',' with `coma` and '.' without: 1.5 -> "1,50",
// 1.459 -> "1,459", 1234.5 -> "1234,50".
QString TextoPrecioCaja(double pvp, bool coma);
// A number typed in an edit box, read as the currency mode writes it: with
// `coma` the system's reading (NumeroDeTexto); without it ',' and '.' are
// both the decimal point, never a grouping ("1.459" is 1.459). None when
// the text is no number.
std::optional<double> NumeroDeCaja(const QString &texto, bool coma);
// "##,##0.0000".
QString FormateaCuatroDecimales(double x);
QString FormateaTextoCuatroDecimales(const QString &texto);

// The value rounded to two, three or four decimals.
double RedondeaDosDecimales(double valor);
double RedondeaTresDecimales(double valor);
double RedondeaCuatroDecimales(double valor);

// "##,##0.00", then every ',' becomes '.' and every '.' is dropped
// ("1.234.567,891" -> "1234567.89"), for texts that want a decimal point.
QString FormateaImportePunto(const QString &texto);

// By the main database's dialect: without thousands grouping on the server
// ("####0.00"), with it on the desktop database ("##,##0.00").
QString FormateaDosDecimalesSegunBase(App &app, double x);
QString FormateaDosDecimalesSegunBase(App &app, Centimos c);
QString FormateaTresDecimalesSegunBase(App &app, double x);   // line quantities
QString FormateaTresDecimalesSegunBase2(App &app, double x);  // computed quantities
QString FormateaCuatroDecimalesSegunBase(App &app, double x);
// As above for a text; an empty text gives "0,00" ("0,000" for three decimals).
QString FormateaTextoDosDecimales(App &app, const QString &texto);
QString FormateaTextoTresDecimales(App &app, const QString &texto);
QString FormateaTextoPeso(App &app, const QString &texto);  // scale weights

// x rounded down (toward minus infinity) to n decimals. Throws ErrorPrograma
// (overflow) for n outside 0..9.
double TruncaDecimales(double x, int n);
// The price before a percentage discount, in whole cents. Throws
// ErrorPrograma (division by zero) for a discount of 100.
Centimos DamePrecioSinDescuento(double descuento, double precio);
// A typed amount with the decimal separator of the currency mode (ComaDecimal),
// or "0" when it is not a number.
QString NormalizaDecimalTexto(App &app, const QString &texto);
// The digits of the text in order, or "-1" when it has none.
QString DameSoloDigitos(const QString &texto);

// Document numbers: left-padded with zeros to 13 characters (a longer text
// keeps its last 13).
QString RellenaCeros(const QString &texto);
// A stored document code read once: the letters that lead it (kind, then
// series) and its number without the zeros that fill it
// ("TA0000000000012" -> letras "TA", numero "12"; all zeros -> "0").
// Nothing for a code that is not letters followed by digits only.
struct PartesCodigoDocumento {
    QString letras;
    QString numero;
};
std::optional<PartesCodigoDocumento> LeeCodigoDocumento(const QString &codigo);
// A document's code as the staff read it on a screen: its letters and its
// number ("TA0000000000012" -> "TA12"); any other code as it is.
QString NumeroDocumentoLegible(const QString &codigo);
// The text padded with blanks to the width; a longer text comes back unchanged.
QString AlineaIzquierda(const QString &texto, int ancho);
QString AlineaDerecha(const QString &texto, int ancho);

// One cell of a ticket line: the caller's text is trimmed and cut to the
// width (the variable keeps that), aligned (0 left, 1 centre, 2 right, other
// values give blanks), padded to the width, and wrapped in the printer's
// ESC ! n mode command for size "1" (emphasised), "2" (double height) or
// "3" (underlined), closed by ESC ! 0. The command bytes are the characters
// U+001B, U+0021 and U+0000..U+00FF. Throws ErrorPrograma for a negative width.
QString FormateaColumna(QString &texto, int alineacion, int ancho, const QString &tamano);

// The receipt's left margin in blanks, from the shared margin setting
// (MargenTicket): its number rounded to a whole one, a half to the even
// neighbour, never below 0. A setting that is no number is set to "0" in
// place, and so stays for the run.
int MargenTicketEntero(QString &margen);

// Every "'" doubled, for SQL literals (never for values: those are bound).
QString DuplicaComillas(const QString &texto);
// n copies of the text joined; empty for n <= 0.
QString RepiteTexto(const QString &texto, int n);
QString RepiteCadena(const QString &texto, int n);
// As many blanks as the text has characters.
QString DameBlancosLongitud(const QString &texto);
// The text without its '.', 'A', 'M' and 'P' characters, in either case.
QString QuitaAmPm(const QString &texto);

} // namespace tpv
