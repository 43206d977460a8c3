#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <initializer_list>

namespace tpv::escpos {

// Control bytes of the ESC/POS command set.
inline constexpr char ESC = 27;
inline constexpr char GS = 29;
inline constexpr char FS = 28;
inline constexpr char US = 31;

// Character tables of the receipt printers (ESC t n selects one).
enum class CodePage {
    PC437,  // table 0, the printers' default
    PC850,  // table 2, Western Europe
    PC858,  // table 19, PC850 with the euro sign at 213
    WPC1252,  // table 16, Windows-1252: the euro sign at 128
};

// The n of ESC t n for the table.
int tableNumber(CodePage page);

// The table every raw job prints its body in: it holds every letter of the
// Spanish alphabet, capitals with their accents, "º", "ª" and the euro sign.
inline constexpr CodePage kBodyPage = CodePage::PC858;

// The first bytes of every raw job on a receipt printer: the printer
// initialised (ESC @, whatever an earlier job left set) and the body's
// table selected (ESC t n), so that the printed text never depends on the
// table the printer powers on with.
QByteArray jobStart();

// Commands as text of a printed line, one character per byte, for the
// renderers that build their lines as text: ESC ! n (the print mode of
// the text that follows), FS p n 0 (a logo kept in the printer) and
// GS k 2 ... NUL (an EAN-13 barcode the printer draws of `code`).
QString printModeText(int mode);
QString storedLogoText(int number);
QString ean13Text(const QString &code);

// Text in the printer's table. ASCII passes as it is; the Latin letters and
// signs a Spanish (or Catalan, Basque, Galician) till prints take their byte
// in the table; a letter the table lacks prints as its plain letter (Á as A
// in PC437); anything else as "?".
QByteArray encode(const QString &text, CodePage page);

// A byte of a printer's table held in text (what ConvierteAcentos makes):
// U+F780..U+F7FF for the bytes 0x80..0xFF, apart from every letter a text
// holds, so that a converted text converted again stays as it is. ansi()
// writes it as its byte.
inline constexpr char16_t kByteInText = 0xF700;
inline QChar byteInText(unsigned char b) { return b < 0x80 ? QChar(b) : QChar(char16_t(kByteInText + b)); }

// Text as the Windows till wrote it to a printer or a print-job file: the
// Windows-1252 code page. Characters U+0000 to U+00FF are single bytes
// already (also those made from a byte value, such as ConvierteAcentos
// gives) and pass as that byte, as the bytes held in text (byteInText) do;
// the other Windows-1252 signs (the euro sign is 128) take their byte;
// anything else becomes "?".
QByteArray ansi(const QString &text);
// The same bytes put after those `out` holds.
void appendAnsi(QByteArray &out, QStringView text);

// Bytes of a table read back as text: the inverse of encode() (a byte the
// table has no sign for in encode's range reads as "?").
QString decode(const QByteArray &bytes, CodePage page);
QString decode(QByteArrayView bytes, CodePage page);

// One line of a raw job as the printer prints it: its text and the print
// mode in force when the line began (ESC ! n, ESC E n, GS ! n).
struct PrintedLine {
    QString text;
    bool bold = false;
    bool doubleWidth = false;
    bool doubleHeight = false;
};

// A raw job read as a receipt printer reads it: commands are carried out
// for the table (ESC @, ESC t n) and the print mode, or passed over (cuts,
// feeds, pulses, logos, barcodes, QR codes), and the text between line
// ends is decoded in the table in force. A cut ends the receipt: what
// follows it is left out.
QList<PrintedLine> printedLines(const QByteArray &job);

enum class Align { Left = 0, Center = 1, Right = 2 };

// Builds the bytes of a raw ticket, command by command:
//
//   QByteArray b = Builder().init().bold(true).line("TOTAL").bold(false).cut().data();
//
// Text goes through encode() for the table selected last (PC437 at first and
// after init()). Text is printed text only: a control character in it (a
// description holding ESC or GS would otherwise be a printer command) is
// left out, and a line break or tab prints as a space. Commands go through
// the command members, bytes() or raw().
class Builder
{
public:
    explicit Builder(CodePage page = CodePage::PC437);

    Builder &init();                              // ESC @
    Builder &codePage(CodePage page);             // ESC t n
    Builder &text(const QString &text);           // the printable text, no line end
    Builder &line(const QString &text = {});      // the text, then CR LF
    Builder &bold(bool on);                       // ESC E n
    Builder &size(int width, int height);         // GS ! n, each 1 to 8 times
    Builder &align(Align align);                  // ESC a n
    Builder &feed(int lines);                     // ESC d n
    Builder &printMode(int mode);                 // ESC ! n: font, bold, double height and width in one byte
    Builder &paper(int stations);                 // ESC c 0 n: the paper printed on (2 receipt, 4 slip)
    Builder &cut();                               // GS V 0, full cut
    Builder &partialCut();                        // GS V 1
    Builder &pulse(int pin, int onTime, int offTime);  // ESC p m t1 t2 (times in 2 ms units)
    Builder &storedLogo(int number);              // FS p n 0, a logo kept in the printer
    // A QR code the printer makes of `data` (at most 7089 bytes; longer
    // data is cut): model 2, error correction M, modules of `module` dots
    // (1 to 16), the data stored and printed (GS ( k).
    Builder &qr(const QByteArray &data, int module);
    // An EAN-13 barcode the printer draws (GS k 2), with its digits printed
    // below it (GS H 2), 2 dots a module and 80 dots high. `code` is 12 or
    // 13 digits (the printer works out the check digit of 12); anything
    // else prints nothing.
    Builder &ean13(const QString &code);
    Builder &bytes(std::initializer_list<int> values);  // raw bytes 0 to 255
    Builder &raw(const QByteArray &bytes);

    const QByteArray &data() const { return m_data; }
    CodePage page() const { return m_page; }

private:
    QByteArray m_data;
    CodePage m_page;
};

} // namespace tpv::escpos
