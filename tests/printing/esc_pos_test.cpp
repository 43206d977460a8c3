/*
 * Checks the bytes sent to a receipt printer and the way back from bytes to readable lines. Two
 * parameterised suites compare builder commands and text encodings with hand-written byte lists.
 * The plain tests then cover Windows text, a whole job split into printed lines, and encoding
 * followed by decoding. The expected values are literal byte values, so an error shared by the
 * encoder and decoder cannot hide in the round trip alone.
 */
#include "printing/esc_pos.h"

#include <functional>
#include <gtest/gtest.h>

namespace tpv::escpos {
namespace {

// Takes ints so that values above 127, such as 0xA4, need no cast in the lists. A 0 is appended as
// an ordinary byte, which commands such as ESC E 0 rely on.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out += char(v);
    return out;
}

// One builder call chain and the bytes it must give. The name becomes part of the test's name, so
// it must be unique in the suite and hold only letters and digits.
struct CommandCase {
    const char *name;
    std::function<void(Builder &)> build;
    QByteArray expected;
};

class BuilderCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(BuilderCommand, GivesItsBytes)
{
    Builder b;
    GetParam().build(b);
    // Compared as spaced hex so that a failure shows readable values instead of control bytes.
    EXPECT_EQ(b.data().toHex(' '), GetParam().expected.toHex(' '));
}

// The size byte holds width minus one in its high half and height minus one in its low half:
// size(2, 1) gives 0x10, and size(9, 0) is held to width 8 and height 1, giving 0x70. In the
// control-byte case ESC, GS, 0x01 and DEL vanish, while CR, LF and tab become one space each, so
// "2\r\n3" prints with two spaces. After init the euro gives '?', because the builder must follow
// the printer back to its default table.
INSTANTIATE_TEST_SUITE_P(
    EscPos, BuilderCommand,
    ::testing::Values(
        CommandCase{"Init", [](Builder &b) { b.init(); }, bytes({27, 64})},
        CommandCase{"BoldOnOff", [](Builder &b) { b.bold(true).text("X").bold(false); }, bytes({27, 69, 1, 'X', 27, 69, 0})},
        CommandCase{"DoubleSize", [](Builder &b) { b.size(2, 2); }, bytes({29, 33, 0x11})},
        CommandCase{"DoubleWidthOnly", [](Builder &b) { b.size(2, 1); }, bytes({29, 33, 0x10})},
        CommandCase{"SizeKeptInRange", [](Builder &b) { b.size(9, 0); }, bytes({29, 33, 0x70})},
        CommandCase{"AlignCenter", [](Builder &b) { b.align(Align::Center); }, bytes({27, 97, 1})},
        CommandCase{"Feed", [](Builder &b) { b.feed(3); }, bytes({27, 100, 3})},
        CommandCase{"PrintMode", [](Builder &b) { b.printMode(17); }, bytes({27, 33, 17})},
        CommandCase{"SlipPaper", [](Builder &b) { b.paper(4); }, bytes({27, 99, 48, 4})},
        CommandCase{"Cut", [](Builder &b) { b.cut(); }, bytes({29, 86, 0})},
        CommandCase{"PartialCut", [](Builder &b) { b.partialCut(); }, bytes({29, 86, 1})},
        CommandCase{"DrawerPulse", [](Builder &b) { b.pulse(0, 60, 240); }, bytes({27, 112, 0, 60, 240})},
        CommandCase{"StoredLogo", [](Builder &b) { b.storedLogo(1); }, bytes({28, 112, 1, 0})},
        CommandCase{"SpanishLineInPc437", [](Builder &b) { b.line("Año ¿Té?"); },
                    bytes({'A', 0xA4, 'o', ' ', 0xA8, 'T', 0x82, '?', 13, 10})},
        // A description holding ESC @ (reset) or GS V (cut) prints as text only.
        CommandCase{"TextLeavesControlBytesOut", [](Builder &b) { b.line("Ca\x1b@ña\x1dV\x01 2\r\n3\t4\x7f"); },
                    bytes({'C', 'a', '@', 0xA4, 'a', 'V', ' ', '2', ' ', ' ', '3', ' ', '4', 13, 10})},
        CommandCase{"EuroAfterSelectingPc858", [](Builder &b) { b.codePage(CodePage::PC858).text("12,40€"); },
                    bytes({27, 116, 19, '1', '2', ',', '4', '0', 0xD5})},
        CommandCase{"InitGoesBackToPc437", [](Builder &b) { b.codePage(CodePage::PC858).init().text("€"); },
                    bytes({27, 116, 19, 27, 64, '?'})}),
    [](const auto &info) { return std::string(info.param.name); });

// The table is part of the case because one letter has different bytes in each: Á is 0xB5 in PC850
// but falls back to a plain A in PC437.
struct EncodeCase {
    const char *name;
    QString text;
    CodePage page;
    QByteArray expected;
};

class CodePageText : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(CodePageText, Encodes)
{
    EXPECT_EQ(encode(GetParam().text, GetParam().page).toHex(' '), GetParam().expected.toHex(' '));
}

// É keeps its accent in PC437 (0x90), unlike the other four capitals. Control bytes pass through
// encode unchanged; leaving them out is the work of the builder's text and line, so a caller of
// encode must not expect it.
INSTANTIATE_TEST_SUITE_P(
    EscPos, CodePageText,
    ::testing::Values(
        EncodeCase{"SpanishLettersPc437", "áéíóúñÑüÜ¿¡ºª", CodePage::PC437,
                   bytes({0xA0, 0x82, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0x81, 0x9A, 0xA8, 0xAD, 0xA7, 0xA6})},
        EncodeCase{"CapitalsPc437LackFallToPlainLetters", "ÁÉÍÓÚ", CodePage::PC437, bytes({'A', 0x90, 'I', 'O', 'U'})},
        EncodeCase{"CapitalsPc850", "ÁÉÍÓÚ", CodePage::PC850, bytes({0xB5, 0x90, 0xD6, 0xE0, 0xE9})},
        EncodeCase{"CatalanPc850", "Ç·àò", CodePage::PC850, bytes({0x80, 0xFA, 0x85, 0x95})},
        EncodeCase{"EuroOnlyInPc858", "€€€", CodePage::PC858, bytes({0xD5, 0xD5, 0xD5})},
        EncodeCase{"EuroMissingInPc850", "€", CodePage::PC850, bytes({'?'})},
        EncodeCase{"EuroAt128InWindowsTable", "€ñÑ¿", CodePage::WPC1252, bytes({0x80, 0xF1, 0xD1, 0xBF})},
        EncodeCase{"OtherSignsAsQuestionMark", "→", CodePage::PC437, bytes({'?'})},
        EncodeCase{"ControlBytesPass", "\x1b\r\n", CodePage::PC437, bytes({27, 13, 10})}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EscPosAnsi, WritesWindows1252AndByteCharacters)
{
    // What ConvierteAcentos makes (byte values as characters) passes as is;
    // the euro sign and typographic signs take their Windows byte.
    const QString text = QStringLiteral("Café ") + QChar(130) + QChar(164) + QStringLiteral("€…ā");
    // The ā has no Windows-1252 byte and becomes '?'.
    EXPECT_EQ(ansi(text).toHex(' '), bytes({'C', 'a', 'f', 0xE9, ' ', 0x82, 0xA4, 0x80, 0x85, '?'}).toHex(' '));
}

// A job read back line by line, as the receipt printer prints it: the text
// between commands joined in its line, decoded in the table in force, the
// line in the mode set before its first letter; barcodes and pulses passed
// over, and nothing after the cut.
TEST(EscPosPrintedLines, EachLineKeepsItsTextTableAndMode)
{
    // Puts the mode before a bar so that one string compares both mode and text: "NAH|TOTAL" is
    // bold, double width and double height.
    const auto linea = [](const PrintedLine &l) {
        return QStringLiteral("%1%2%3|").arg(l.bold ? "N" : "", l.doubleWidth ? "A" : "", l.doubleHeight ? "H" : "")
               + l.text;
    };
    // Mode 0x38 is bold (0x08), double height (0x10) and double width (0x20); clearing it after
    // TOTAL does not change that line. The barcode's data runs up to its zero byte and the pulse
    // takes three parameters, so a, b and c join as "abc". Text without a final line feed still
    // counts as a line.
    const struct {
        const char *caso;
        QByteArray job;
        QStringList esperado;
    } casos[] = {
        {"text cut by commands inside a line stays one line",
         "Ca" + bytes({ESC, 'E', 1}) + "\xa4" + bytes({ESC, 'E', 0}) + "a 1,80\r\nsin fin",
         {"|Ca\u00f1a 1,80", "|sin fin"}},
        {"the mode before the first letter is the line's",
         bytes({ESC, '!', 0x38}) + "TOTAL" + bytes({ESC, '!', 0}) + "\r\n" + bytes({GS, '!', 0x11}) + "X\n",
         {"NAH|TOTAL", "AH|X"}},
        {"each table decodes its own bytes",
         bytes({ESC, 't', 19}) + "\xd5 \xb5\r\n" + bytes({ESC, 't', 0}) + "\xd5\xa0\r\n" + bytes({ESC, '@'}) + "\x82\n",
         {"|\u20ac \u00c1", "|?\u00e1", "|\u00e9"}},
        {"a barcode and a pulse are passed over, the cut ends the receipt",
         "a" + bytes({GS, 'k', 2}) + "8412345678905" + bytes({0}) + "b" + bytes({ESC, 'p', 0, 25, 250}) + "c\r\n"
             + bytes({GS, 'V', 0}) + "tras el corte\r\n",
         {"|abc"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QStringList leidas;
        for (const PrintedLine &l : printedLines(c.job))
            leidas << linea(l);
        EXPECT_EQ(leidas, c.esperado);
    }
}

// What encode writes in a table reads back as the same letters; ansi's
// bytes go after those already held.
TEST(EscPosPrintedLines, DecodeUndoesEncodeAndAnsiAppends)
{
    // Holds only characters present in all four tables. Á or the euro would come back as A or '?'
    // from PC437, so the euro is checked apart.
    const QString letras = QStringLiteral("Caña áéíóú ÑÜ ¿¡ ºª 1,80");
    for (const CodePage page : {CodePage::PC437, CodePage::PC850, CodePage::PC858, CodePage::WPC1252})
        EXPECT_EQ(decode(encode(letras, page), page), letras) << int(page);
    EXPECT_EQ(decode(encode(QStringLiteral("12,40€"), CodePage::WPC1252), CodePage::WPC1252), QStringLiteral("12,40€"));
    EXPECT_EQ(decode(QByteArray(), CodePage::PC850), QString());
    // Starts with a command already in the job, to show that appending keeps it.
    QByteArray trabajo = "\x1b@";
    appendAnsi(trabajo, u"Caf\u00e9 \u20ac");
    EXPECT_EQ(trabajo.toHex(' '), bytes({ESC, '@', 'C', 'a', 'f', 0xE9, ' ', 0x80}).toHex(' '));
    EXPECT_EQ(ansi(QString()), QByteArray());
}

} // namespace
} // namespace tpv::escpos
