/*
 * Turns text into the command bytes of a receipt printer and reads such bytes back into lines.
 * Builder gathers a job in m_data and keeps in m_page the table its text is encoded for, so
 * commands and text must be added in printing order. printedLines() walks a finished job, follows
 * its table changes and hands the runs of text to decode(). encode() and decode() share the tables
 * below, so a changed entry alters printing and reading alike. ansi() is a separate path, for
 * lines built as text that already carry command bytes as characters.
 */
#include "printing/esc_pos.h"

#include "printing/texto_impresora.h"

#include <algorithm>

namespace tpv::escpos {

namespace {

// Bytes of U+00A0..U+00FF in each table; 0 where the table lacks the sign.
constexpr unsigned char kPc437[96] = {
    0xFF, 0xAD, 0x9B, 0x9C, 0x00, 0x9D, 0x00, 0x00, 0x00, 0x00, 0xA6, 0xAE, 0xAA, 0x00, 0x00, 0x00,
    0xF8, 0xF1, 0xFD, 0x00, 0x00, 0xE6, 0x00, 0xFA, 0x00, 0x00, 0xA7, 0xAF, 0xAC, 0xAB, 0x00, 0xA8,
    0x00, 0x00, 0x00, 0x00, 0x8E, 0x8F, 0x92, 0x80, 0x00, 0x90, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0xA5, 0x00, 0x00, 0x00, 0x00, 0x99, 0x00, 0x00, 0x00, 0x00, 0x00, 0x9A, 0x00, 0x00, 0xE1,
    0x85, 0xA0, 0x83, 0x00, 0x84, 0x86, 0x91, 0x87, 0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B,
    0x00, 0xA4, 0x95, 0xA2, 0x93, 0x00, 0x94, 0xF6, 0x00, 0x97, 0xA3, 0x96, 0x81, 0x00, 0x00, 0x98,
};

// Serves PC858 too; its euro byte is handled apart in encodeChar() and decode(). No entry is 0, so
// every sign from U+00A0 to U+00FF finds a byte here.
constexpr unsigned char kPc850[96] = {
    0xFF, 0xAD, 0xBD, 0x9C, 0xCF, 0xBE, 0xDD, 0xF5, 0xF9, 0xB8, 0xA6, 0xAE, 0xAA, 0xF0, 0xA9, 0xEE,
    0xF8, 0xF1, 0xFD, 0xFC, 0xEF, 0xE6, 0xF4, 0xFA, 0xF7, 0xFB, 0xA7, 0xAF, 0xAC, 0xAB, 0xF3, 0xA8,
    0xB7, 0xB5, 0xB6, 0xC7, 0x8E, 0x8F, 0x92, 0x80, 0xD4, 0x90, 0xD2, 0xD3, 0xDE, 0xD6, 0xD7, 0xD8,
    0xD1, 0xA5, 0xE3, 0xE0, 0xE2, 0xE5, 0x99, 0x9E, 0x9D, 0xEB, 0xE9, 0xEA, 0x9A, 0xED, 0xE8, 0xE1,
    0x85, 0xA0, 0x83, 0xC6, 0x84, 0x86, 0x91, 0x87, 0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B,
    0xD0, 0xA4, 0x95, 0xA2, 0x93, 0xE4, 0x94, 0xF6, 0x9B, 0x97, 0xA3, 0x96, 0x81, 0xEC, 0xE7, 0x98,
};

// No entry of kPc850 has this value, so the euro sign takes no byte from another sign.
constexpr unsigned char kEuroPc858 = 0xD5;

// Windows-1252 bytes 0x80..0x9F and the signs they stand for (0: unused byte).
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// Goes from the exact byte to the plain letter to "?", returning at the first that fits. For é in
// PC437, 0xE9 - 0xA0 is 73 and kPc437[73] is 0x82.
char encodeChar(QChar c, CodePage page)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return char(u);
    if (page == CodePage::WPC1252) {
        if (u >= 0xA0 && u <= 0xFF)
            return char(u);
        // The 0 entries can't match, because u is at least 0x80 here. The position found gives the
        // byte: the euro sign is entry 0, so 0x80.
        const auto *hit = std::find(std::begin(kWindows1252High), std::end(kWindows1252High), u);
        if (hit != std::end(kWindows1252High))
            return char(0x80 + (hit - std::begin(kWindows1252High)));
    }
    if (u >= 0xA0 && u <= 0xFF) {
        // WPC1252 has already returned for this range, so kPc850 is left for PC850 and PC858.
        const unsigned char b = (page == CodePage::PC437 ? kPc437 : kPc850)[u - 0xA0];
        if (b)
            return char(b);
    }
    if (u == 0x20AC && page == CodePage::PC858)
        return char(kEuroPc858);
    // A letter the table lacks: its plain letter, if that is ASCII.
    const QString base = c.decomposition();
    // Á in PC437 decomposes to A and an accent, and prints as A. The letter test keeps digits out:
    // ³ decomposes to 3 and ends as "?".
    if (!base.isEmpty() && base.at(0).unicode() < 0x80 && base.at(0).isLetter())
        return char(base.at(0).unicode());
    return '?';
}

} // namespace

// printedLines() turns these numbers back into tables, so a table added here needs its number
// there too.
int tableNumber(CodePage page)
{
    switch (page) {
    case CodePage::PC437: return 0;
    case CodePage::PC850: return 2;
    case CodePage::PC858: return 19;
    case CodePage::WPC1252: return 16;
    }
    return 0;
}

QByteArray jobStart()
{
    // init() must come first, since ESC @ would undo a table chosen before it.
    return Builder().init().codePage(kBodyPage).data();
}

// fromLatin1 makes each byte the character of the same value, which ansi() writes back as that
// byte. Builder::text() would drop the ESC, so such a line must not go through it.
QString printModeText(int mode)
{
    return QString::fromLatin1(Builder().bytes({ESC, '!', mode}).data());
}

QString storedLogoText(int number)
{
    return QString::fromLatin1(Builder().storedLogo(number).data());
}

QString ean13Text(const QString &code)
{
    return QString::fromLatin1(Builder().bytes({GS, 'k', 2}).data()) + code + QChar(0);
}

QByteArray encode(const QString &text, CodePage page)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text)
        out += encodeChar(c, page);
    return out;
}

QString decode(const QByteArray &bytes, CodePage page)
{
    return decode(QByteArrayView(bytes), page);
}

// Each byte gives exactly one unit, so the string is sized at once and the pointer ends at its
// end. Every branch of the loop must write one unit, or uninitialised characters remain.
QString decode(QByteArrayView bytes, CodePage page)
{
    // One unit a byte, written in place.
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *u = reinterpret_cast<char16_t *>(out.data());
    const unsigned char *tabla = page == CodePage::PC437 ? kPc437 : kPc850;
    for (const char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            *u++ = b;
            continue;
        }
        // Must come before the table search, which has no 0xD5 and would give "?".
        if (page == CodePage::PC858 && b == kEuroPc858) {
            *u++ = 0x20AC;
            continue;
        }
        if (page == CodePage::WPC1252) {
            const char16_t w = b >= 0xA0 ? char16_t(b) : kWindows1252High[b - 0x80];
            *u++ = w ? w : u'?';
            continue;
        }
        // The 0 entries of kPc437 can't match, as b is at least 0x80. 0x82 is found at 73, which
        // gives back U+00E9.
        const unsigned char *hit = std::find(tabla, tabla + 96, b);
        *u++ = hit != tabla + 96 ? char16_t(0xA0 + (hit - tabla)) : u'?';
    }
    return out;
}

// Steps through the job by command length, so a wrong length here would make parameter bytes read
// as text or commands. The mode flags outlive a line end, as they do on the printer.
QList<PrintedLine> printedLines(const QByteArray &job)
{
    QList<PrintedLine> lines;
    CodePage page = CodePage::PC437;
    PrintedLine mode;
    // Each run of text read in the table in force when it came.
    QString text;
    bool bold = false, wide = false, high = false;
    // The next line starts with the mode now in force, even when it was set in the middle of this
    // one. With bold switched on between "A" and "B", the line "AB" is not bold but the following
    // one is.
    auto endLine = [&] {
        mode.text = std::move(text);
        lines.append(std::move(mode));
        text.clear();
        mode = PrintedLine{};
        mode.bold = bold;
        mode.doubleWidth = wide;
        mode.doubleHeight = high;
    };
    auto setMode = [&](bool b, bool w, bool h) {
        bold = b;
        wide = w;
        high = h;
        // A mode set before any text of the line is the line's mode.
        if (text.isEmpty()) {
            mode.bold = b;
            mode.doubleWidth = w;
            mode.doubleHeight = h;
        }
    };
    // Reads 0 past the end, so a command cut short at the end of the job needs no checks of its
    // own.
    const auto at = [&](qsizetype i) { return i < job.size() ? static_cast<unsigned char>(job.at(i)) : 0; };
    qsizetype i = 0;
    while (i < job.size()) {
        const unsigned char b = at(i);
        if (b == '\r') {
            ++i;
        } else if (b == '\n') {
            endLine();
            ++i;
        } else if (b == static_cast<unsigned char>(ESC)) {
            const unsigned char c = at(i + 1);
            switch (c) {
            case '@': page = CodePage::PC437; setMode(false, false, false); i += 2; break;
            case 't': {
                const int n = at(i + 2);
                // The reverse of tableNumber(); any other number counts as PC437.
                page = n == 19 ? CodePage::PC858 : n == 16 ? CodePage::WPC1252 : n == 2 ? CodePage::PC850 : CodePage::PC437;
                i += 3;
                break;
            }
            case '!': {
                const int n = at(i + 2);
                // ESC ! replaces all three settings at once: 0x38 turns on bold, height and width.
                // ESC E and GS ! keep the settings they don't carry.
                setMode(n & 0x08, n & 0x20, n & 0x10);
                i += 3;
                break;
            }
            case 'E': setMode(at(i + 2) & 1, wide, high); i += 3; break;
            case 'i': case 'm': i = job.size(); break;  // the cut ends the receipt
            case 'p': i += 5; break;
            case 'd': case 'a': i += 3; break;
            default: i += 3; break;
            }
        } else if (b == static_cast<unsigned char>(GS)) {
            const unsigned char c = at(i + 1);
            if (c == 'V' || c == 'i') {
                i = job.size();
            } else if (c == '!') {
                const int n = at(i + 2);
                // The high half of n is the width less one and the low half the height less one,
                // so 0x10 is double width at normal height.
                setMode(bold, (n >> 4) > 0, (n & 0x0F) > 0);
                i += 3;
            } else if (c == 'k') {
                // The barcode's digits run up to a NUL; skipping them keeps them out of the line's
                // text.
                i += 3;
                while (i < job.size() && at(i) != 0)
                    ++i;
                ++i;
            } else if (c == '(') {
                // Five bytes of header, then the length held low byte first. This passes over QR
                // data whatever bytes it holds, line feeds included.
                i += 5 + (at(i + 3) | (at(i + 4) << 8));
            } else {
                i += 3;
            }
        } else if (b == static_cast<unsigned char>(FS) || b == static_cast<unsigned char>(US)) {
            i += 4;
        } else if (b < 0x20) {
            ++i;
        } else {
            // The text up to the next command or line end, at once.
            qsizetype fin = i + 1;
            while (fin < job.size() && static_cast<unsigned char>(job.at(fin)) >= 0x20)
                ++fin;
            text += decode(QByteArrayView(job.constData() + i, fin - i), page);
            i = fin;
        }
    }
    // Keeps a last line that has no line feed, also when a cut ended the loop.
    if (!text.isEmpty())
        endLine();
    return lines;
}

QByteArray ansi(const QString &text)
{
    QByteArray out;
    appendAnsi(out, text);
    return out;
}

void appendAnsi(QByteArray &out, QStringView text)
{
    // One byte a unit, written in place after what `out` holds.
    const qsizetype desde = out.size();
    out.resize(desde + text.size());
    // Taken after resize(), which may move the buffer.
    char *b = out.data() + desde;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u <= 0xFF) {
            *b++ = char(u);
            continue;
        }
        // A table byte held in text goes back to its value: U+F7D5 becomes 0xD5.
        if (u >= kByteInText + 0x80 && u <= kByteInText + 0xFF) {
            *b++ = char(u - kByteInText);
            continue;
        }
        const auto *hit = std::find(std::begin(kWindows1252High), std::end(kWindows1252High), u);
        *b++ = hit != std::end(kWindows1252High) ? char(0x80 + (hit - std::begin(kWindows1252High))) : '?';
    }
}

// Sets the encoding alone and adds no ESC t; codePage() is what also switches the printer.
Builder::Builder(CodePage page)
    : m_page(page)
{
}

Builder &Builder::init()
{
    // ESC @ returns the printer to its default table, so m_page must follow or later text would be
    // encoded for the wrong one.
    m_page = CodePage::PC437;
    return bytes({ESC, '@'});
}

Builder &Builder::codePage(CodePage page)
{
    m_page = page;
    return bytes({ESC, 't', tableNumber(page)});
}

Builder &Builder::text(const QString &text)
{
    m_data += encode(TextoImprimible(text), m_page);
    return *this;
}

Builder &Builder::line(const QString &text)
{
    // `this->` is needed because the parameter hides the member function.
    return this->text(text).bytes({'\r', '\n'});
}

Builder &Builder::bold(bool on)
{
    return bytes({ESC, 'E', on ? 1 : 0});
}

Builder &Builder::size(int width, int height)
{
    // The command counts from 0: width 2 and height 3 give 0x12.
    const int w = std::clamp(width, 1, 8) - 1;
    const int h = std::clamp(height, 1, 8) - 1;
    return bytes({GS, '!', (w << 4) | h});
}

Builder &Builder::align(Align align)
{
    return bytes({ESC, 'a', int(align)});
}

Builder &Builder::feed(int lines)
{
    return bytes({ESC, 'd', std::clamp(lines, 0, 255)});
}

Builder &Builder::printMode(int mode)
{
    // Clamped because bytes() would wrap: 300 becomes 255 here, not 44.
    return bytes({ESC, '!', std::clamp(mode, 0, 255)});
}

Builder &Builder::paper(int stations)
{
    return bytes({ESC, 'c', '0', std::clamp(stations, 0, 255)});
}

Builder &Builder::cut()
{
    return bytes({GS, 'V', 0});
}

Builder &Builder::partialCut()
{
    return bytes({GS, 'V', 1});
}

Builder &Builder::pulse(int pin, int onTime, int offTime)
{
    return bytes({ESC, 'p', pin, std::clamp(onTime, 0, 255), std::clamp(offTime, 0, 255)});
}

Builder &Builder::storedLogo(int number)
{
    return bytes({FS, 'p', std::clamp(number, 0, 255), 0});
}

Builder &Builder::qr(const QByteArray &data, int module)
{
    const QByteArray datos = data.left(7089);
    // The length counts the three bytes '1', 'P', '0' before the data. For 300 bytes it is 303,
    // sent as 47 and 1.
    const int largo = int(datos.size()) + 3;
    bytes({GS, '(', 'k', 4, 0, '1', 'A', '2', 0});                    // model 2
    bytes({GS, '(', 'k', 3, 0, '1', 'C', std::clamp(module, 1, 16)});  // module size
    bytes({GS, '(', 'k', 3, 0, '1', 'E', '1'});                        // error correction M
    bytes({GS, '(', 'k', largo & 0xFF, (largo >> 8) & 0xFF, '1', 'P', '0'});
    m_data += datos;
    return bytes({GS, '(', 'k', 3, 0, '1', 'Q', '0'});                 // print
}

Builder &Builder::ean13(const QString &code)
{
    if ((code.size() != 12 && code.size() != 13) || !std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return *this;
    bytes({GS, 'H', 2});    // the digits below the bars
    bytes({GS, 'w', 2});    // module width
    bytes({GS, 'h', 80});   // bar height
    bytes({GS, 'k', 2});
    m_data += code.toLatin1();
    // The NUL that ends the digits; without it the printer would take what follows as part of the
    // barcode.
    return bytes({0});
}

// Keeps the low eight bits of each value. A table change sent through here or raw() doesn't reach
// m_page; use codePage() for that.
Builder &Builder::bytes(std::initializer_list<int> values)
{
    for (const int v : values)
        m_data += char(v & 0xFF);
    return *this;
}

Builder &Builder::raw(const QByteArray &bytes)
{
    m_data += bytes;
    return *this;
}

} // namespace tpv::escpos
