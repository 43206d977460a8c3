/*
 * Turns numbers, dates and plain texts into display text by picture patterns, and reads typed text
 * back into values, with fixed Spanish names and separators. formatVb sorts a QVariant into a
 * number or a date and time, and isDatePattern then decides between formatNumber and
 * formatDateTime; toDaySerial and fromDaySerial bridge the two when value and pattern are of
 * different kinds. A number pattern is split into sections, then into tokens, and formatSection
 * lays the rounded digits over them. Both date parsers share parseDateTimeText and differ in how
 * strict it is. The state kept between calls is formatNumber's small cache of parsed patterns, one
 * per thread.
 */
#include "platform/vb_format.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace tpv::fmt {

namespace {

constexpr QChar kDecimalPoint = u',';
constexpr QChar kThousands = u'.';

// Day 0 of the day serials. It also marks a value as a bare time: formatVb puts a QTime on this
// date, and generalDate leaves the date out when it finds it.
const QDate kSerialBase(1899, 12, 30);

// Monday comes first because QDate::dayOfWeek() counts from 1 for Monday; lookups subtract one.
const std::array<const char16_t *, 7> kWeekdays = {u"lunes", u"martes", u"miércoles", u"jueves",
                                                   u"viernes", u"sábado", u"domingo"};
const std::array<const char16_t *, 7> kWeekdaysShort = {u"lun", u"mar", u"mié", u"jue",
                                                        u"vie", u"sáb", u"dom"};
const std::array<const char16_t *, 12> kMonths = {u"enero", u"febrero", u"marzo", u"abril",
                                                  u"mayo", u"junio", u"julio", u"agosto",
                                                  u"septiembre", u"octubre", u"noviembre",
                                                  u"diciembre"};
const std::array<const char16_t *, 12> kMonthsShort = {u"ene", u"feb", u"mar", u"abr", u"may", u"jun",
                                                       u"jul", u"ago", u"sep", u"oct", u"nov", u"dic"};

// Accepts ASCII digits only, unlike QChar::isDigit(). parseNumber narrows accepted characters to
// char, which would garble digits of other scripts.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Numbers go to and from text through <charconv> only: printf and strtod
// follow the C library's LC_NUMERIC, and under a comma-decimal locale they
// write "2,5" and stop reading "2.5" at the point.
template<size_t N>
QString cText(char (&buf)[N], double value, std::chars_format format, int precision)
{
    const auto [end, ec] = std::to_chars(buf, buf + N, value, format, precision);
    // to_chars writes no terminating zero, so the length has to come from the end pointer.
    return ec == std::errc() ? QString::fromLatin1(buf, int(end - buf)) : QString();
}

// Reads a whole "[-]digits[.digits][e[+-]digits]" text; out of range gives
// an infinity or zero with its sign, as strtod did.
double cNumber(std::string_view text)
{
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars leaves the value untouched on a range error, so the result is worked out from the
    // text: a negative exponent means too small, anything else too large. "1e-400" gives 0 and
    // "-1e400" gives minus infinity.
    if (ec == std::errc::result_out_of_range) {
        const bool negative = !text.empty() && text.front() == '-';
        const size_t e = text.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
        const double magnitude = tiny ? 0.0 : HUGE_VAL;
        return negative ? -magnitude : magnitude;
    }
    // A text that is no number would come back as 0, so callers check the form first. They also
    // drop a leading '+', which from_chars does not take.
    return value;
}

QString twoDigits(int v) { return QString::number(v).rightJustified(2, u'0'); }

// ---------------------------------------------------------------- numbers

QString generalNumber(double value)
{
    // Catches negative zero too, which would otherwise be written "-0".
    if (value == 0)
        return QStringLiteral("0");
    char buf[40];
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as "0,3". From 1e15 upwards
    // the general format turns to an exponent, so that value shows as "1E+15".
    QString s = cText(buf, value, std::chars_format::general, 15);
    s.replace(u'.', kDecimalPoint);
    s.replace(u'e', u'E');
    return s;
}

// One element of a number pattern. The text is filled for Literal and Percent; the other kinds
// carry their meaning in the kind alone.
struct NumberToken {
    enum Kind { Zero, Hash, Point, Comma, Percent, Literal } kind;
    QString text;
};

// Splits a pattern on ';' outside quotes and escapes.
QStringList splitSections(const QString &pattern)
{
    QStringList out;
    QString current;
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // Quotes stay in the section text, because tokenizeNumber needs them to tell literals from
        // placeholders. A quote left open protects every later ';' as well.
        if (c == u'"')
            quoted = !quoted;
        else if (c == u'\\' && !quoted && i + 1 < pattern.size()) {
            // The backslash is kept with the character it escapes for the same reason, and taking
            // both at once stops an escaped quote from opening a quoted part.
            current += c;
            current += pattern.at(++i);
            continue;
        } else if (c == u';' && !quoted) {
            out << current;
            current.clear();
            continue;
        }
        current += c;
    }
    // The last section is added even when it is empty, so the list has at least one entry and
    // formatNumber can take the first without asking. "0;" gives "0" and an empty section.
    out << current;
    return out;
}

std::vector<NumberToken> tokenizeNumber(const QString &section)
{
    std::vector<NumberToken> out;
    bool havePoint = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == u'"') {
            const int end = section.indexOf(u'"', i + 1);
            // Without a closing quote the literal runs to the end of the section.
            const int stop = end < 0 ? section.size() : end;
            out.push_back({NumberToken::Literal, section.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == u'\\') {
            // A backslash at the very end has nothing to escape and yields no token.
            if (i + 1 < section.size())
                out.push_back({NumberToken::Literal, QString(section.at(++i))});
        } else if (c == u'0') {
            out.push_back({NumberToken::Zero, {}});
        } else if (c == u'#') {
            out.push_back({NumberToken::Hash, {}});
        } else if (c == u'.' && !havePoint) {
            // Only the first point separates the decimals; a later one falls through to the last
            // branch and is printed as it stands.
            havePoint = true;
            out.push_back({NumberToken::Point, {}});
        } else if (c == u',') {
            // Whether a comma groups or scales depends on the placeholders around it, so
            // formatSection decides that. The comma itself is not printed.
            out.push_back({NumberToken::Comma, {}});
        } else if (c == u'%') {
            out.push_back({NumberToken::Percent, QStringLiteral("%")});
        } else {
            out.push_back({NumberToken::Literal, QString(c)});
        }
    }
    return out;
}

bool isPlaceholder(const NumberToken &t) { return t.kind == NumberToken::Zero || t.kind == NumberToken::Hash; }

// Formats the magnitude of value with one section; the caller adds the sign.
// Returns the text and whether the shown value is zero.
QString formatSection(double magnitude, const std::vector<NumberToken> &tokens, bool *shownZero)
{
    // Without a point this stays one past the last token: the whole section is then integer part
    // and the loops over the fraction do nothing.
    size_t pointAt = tokens.size();
    for (size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == NumberToken::Point) {
            pointAt = i;
            break;
        }

    // Integer part: grouping commas sit between placeholders; commas with no
    // placeholder after them scale by a thousand each.
    bool grouping = false;
    int scaleCommas = 0;
    int firstPlaceholder = -1;
    int minDigits = 0;
    bool seenPlaceholder = false;
    for (size_t i = 0; i < pointAt; ++i) {
        if (isPlaceholder(tokens[i])) {
            if (firstPlaceholder < 0)
                firstPlaceholder = int(i);
            seenPlaceholder = true;
            // After the first '0' a '#' counts as well, since a digit to the right of a forced one
            // must be shown too: "##0" needs one digit, "0##" three.
            if (tokens[i].kind == NumberToken::Zero && minDigits == 0)
                minDigits = 1;  // counted from the first '0' to the point below
            else if (minDigits > 0)
                ++minDigits;
        } else if (tokens[i].kind == NumberToken::Comma && seenPlaceholder) {
            // In "#,##0" the comma has placeholders after it and turns on grouping. In "0,,"
            // neither has, so the value is divided by a thousand twice and 1234567 shows as "1".
            // "#,##0," does both.
            bool placeholderAfter = false;
            for (size_t j = i + 1; j < pointAt; ++j)
                placeholderAfter = placeholderAfter || isPlaceholder(tokens[j]);
            if (placeholderAfter)
                grouping = true;
            else
                ++scaleCommas;
        }
    }
    int decimals = 0;
    for (size_t i = pointAt; i < tokens.size(); ++i)
        if (isPlaceholder(tokens[i]))
            ++decimals;
    bool percent = false;
    for (const NumberToken &t : tokens)
        percent = percent || t.kind == NumberToken::Percent;

    // Percent and scaling come before the rounding, so the decimals of the pattern apply to the
    // number as shown: 0.125 with "0.0%" gives "12,5%". Several percent signs still multiply once.
    double v = magnitude;
    if (percent)
        v *= 100;
    for (int i = 0; i < scaleCommas; ++i)
        v /= 1000;
    const int shownDecimals = std::min(decimals, 30);  // a double holds no more; the rest shows zeros
    // Rounding happens here and not in to_chars, which would round the exact binary value: 2.675
    // is stored slightly below its text and would print as 2.67, while this gives 2.68.
    const double rounded = roundHalfAway(v, shownDecimals);
    // Lets formatNumber leave out the minus of a value that rounds away, such as -0.001 with
    // "0.00".
    if (shownZero)
        *shownZero = rounded == 0;

    // The digits read in place: the fraction padded with zeros to the
    // placeholders, the integer part without a lone zero and padded to the
    // '0' placeholders.
    char buf[400];
    // The buffer holds the longest finite double: 309 integer digits, the point and 30 decimals.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, shownDecimals);
    const std::string_view digits = ec == std::errc() ? std::string_view(buf, size_t(end - buf)) : std::string_view();
    std::string_view intDigits = digits, fracDigits;
    if (const size_t dot = digits.find('.'); dot != std::string_view::npos) {
        intDigits = digits.substr(0, dot);
        fracDigits = digits.substr(dot + 1);
    }
    // Positions past the digits written read as zero, which serves patterns with more than 30
    // decimals.
    const auto fracDigit = [&](int k) { return size_t(k) < fracDigits.size() ? QChar(fracDigits[size_t(k)]) : QChar(u'0'); };
    // With the lone zero removed, "#.##" shows 0.5 as ",5"; under "0.##" minDigits is 1 and the
    // padding puts the zero back.
    if (intDigits == "0")
        intDigits = {};
    const int intLength = std::max(int(intDigits.size()), minDigits);
    const int padding = intLength - int(intDigits.size());
    const auto intDigit = [&](int k) { return k < padding ? QChar(u'0') : QChar(intDigits[size_t(k - padding)]); };

    // Integer part, right to left (written backwards, turned at the end);
    // digits beyond the placeholders go at the leftmost one.
    QString out;
    out.reserve(intLength + intLength / 3 + int(tokens.size()) + 8);
    // The integer part is built backwards, so a literal is appended from its last character to its
    // first and the final reverse sets it upright.
    const auto prependText = [&](const QString &text) {
        for (qsizetype j = text.size() - 1; j >= 0; --j)
            out.append(text.at(j));
    };
    int next = intLength - 1;
    int emitted = 0;
    auto emitDigit = [&](QChar c) {
        // Counting from the right, a separator goes before the fourth digit, the seventh and so
        // on. Padding zeros count too: 5 with "0,000" gives "0.005".
        if (grouping && emitted > 0 && emitted % 3 == 0)
            out.append(kThousands);
        out.append(c);
        ++emitted;
    };
    auto emitRest = [&] {
        while (next >= 0)
            emitDigit(intDigit(next--));
    };
    // A pattern such as ".00" has no integer placeholder, yet the integer digits must not be lost:
    // 12.5 gives "12,50". They are written first so that they stand next to the point, with any
    // literals to their left.
    if (firstPlaceholder < 0)
        emitRest();
    for (int i = int(pointAt) - 1; i >= 0; --i) {
        const NumberToken &t = tokens[size_t(i)];
        if (isPlaceholder(t)) {
            if (next >= 0)
                emitDigit(intDigit(next--));
            // The leftmost placeholder takes all digits still left. 12345 with "00-00" places 5
            // and 4, the dash, then 3 and 2, and the remaining 1 here, giving "123-45".
            if (i == firstPlaceholder)
                emitRest();
        } else if (t.kind == NumberToken::Literal || t.kind == NumberToken::Percent) {
            prependText(t.text);
        }
    }
    std::reverse(out.begin(), out.end());

    // Fraction: '#' placeholders drop trailing zeros.
    int keep = decimals;
    // Goes from the right and stops at the first '0' placeholder or non-zero digit. With "0.0##",
    // 2.5 keeps one decimal and gives "2,5", and 2 gives "2,0".
    for (size_t i = tokens.size(); i-- > pointAt && keep > 0;) {
        if (!isPlaceholder(tokens[i]))
            continue;
        if (tokens[i].kind != NumberToken::Hash || fracDigit(keep - 1) != u'0')
            break;
        --keep;
    }
    int fi = 0;
    for (size_t i = pointAt; i < tokens.size(); ++i) {
        const NumberToken &t = tokens[i];
        // The point is written even when no decimal is kept: 3 with "0.##" gives "3,".
        if (t.kind == NumberToken::Point)
            out += kDecimalPoint;
        else if (isPlaceholder(t)) {
            if (fi < keep)
                out += fracDigit(fi);
            // Counts dropped placeholders too, so the index stays tied to the position in the
            // pattern while later literals are still printed.
            ++fi;
        } else if (t.kind == NumberToken::Literal || t.kind == NumberToken::Percent) {
            out += t.text;
        }
    }
    return out;
}

// Maps a named format to an explicit pattern and calls formatNumber again, or picks one of two
// words, where any non-zero value counts as true. The names must match the list in
// isNamedNumberFormat: formatNumber comes here on the strength of that list and does not look at
// handled, so a name listed there without a branch here would give an empty text.
QString namedNumberPattern(const QString &name, double value, bool *handled)
{
    *handled = true;
    const QString n = name.trimmed().toLower();
    if (n == u"general number")
        return generalNumber(value);
    if (n == u"fixed")
        return formatNumber(value, QStringLiteral("0.00"));
    if (n == u"standard")
        return formatNumber(value, QStringLiteral("#,##0.00"));
    if (n == u"currency")
        return formatNumber(value, QStringLiteral("#,##0.00 \"€\""));
    if (n == u"percent")
        return formatNumber(value, QStringLiteral("0.00%"));
    if (n == u"yes/no")
        return value != 0 ? QStringLiteral("Sí") : QStringLiteral("No");
    if (n == u"true/false")
        return value != 0 ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    if (n == u"on/off")
        return value != 0 ? QStringLiteral("Activado") : QStringLiteral("Desactivado");
    *handled = false;
    return {};
}

// ---------------------------------------------------------------- dates

bool isNamedNumberFormat(const QString &lower)
{
    // The caller passes the name trimmed and in lower case; the comparison is exact.
    static const QStringList names = {"general number", "fixed", "standard", "currency",
                                      "percent", "yes/no", "true/false", "on/off"};
    return names.contains(lower);
}

// Gives the explicit pattern of a named date format, or a null string for any other text. The
// results must not be names themselves, because formatDateTime calls itself with them. "general
// date" is absent since its shape depends on the value; generalDate handles it.
QString namedDatePattern(const QString &lower)
{
    if (lower == u"short date")
        return QStringLiteral("dd/mm/yyyy");
    // The word "de" is quoted because its 'd' would otherwise be read as the day.
    if (lower == u"long date")
        return QStringLiteral("dddd, d \"de\" mmmm \"de\" yyyy");
    if (lower == u"medium date")
        return QStringLiteral("dd-mmm-yy");
    if (lower == u"short time")
        return QStringLiteral("hh:mm");
    if (lower == u"medium time")
        return QStringLiteral("hh:mm AM/PM");
    if (lower == u"long time")
        return QStringLiteral("hh:mm:ss");
    return {};
}

// Shows the parts that carry something: the date alone at midnight, the time alone on the base
// date, otherwise both. The base date at midnight has neither, and shows as "30/12/1899" rather
// than as an empty text. The patterns passed on are explicit, so formatDateTime does not come back
// here.
QString generalDate(const QDateTime &dt)
{
    const bool hasDate = dt.date() != kSerialBase;
    const bool hasTime = dt.time() != QTime(0, 0);
    QString out;
    if (hasDate || !hasTime)
        out = formatDateTime(dt, QStringLiteral("dd/mm/yyyy"));
    if (hasTime) {
        if (!out.isEmpty())
            out += u' ';
        out += formatDateTime(dt, QStringLiteral("hh:mm:ss"));
    }
    return out;
}

// Length of the run of one letter starting at i, ignoring case, so "Dd" counts as two. The index
// must lie inside the text.
int runLength(const QString &s, int i)
{
    const QChar c = s.at(i).toLower();
    int n = 1;
    while (i + n < s.size() && s.at(i + n).toLower() == c)
        ++n;
    return n;
}

bool hasAmPm(const QString &pattern)
{
    const QString lower = pattern.toLower();
    return lower.contains(u"am/pm") || lower.contains(u"a/p");
}

// Reads up to maxDigits digits at i; returns -1 when there are none.
int readNumberVbFormat(const QString &s, int &i, int maxDigits, int *count = nullptr)
{
    // Moves i past the digits it takes. The count tells "24" from "0024", which readDate needs to
    // find the year; callers ask for four digits at most, so the value cannot overflow.
    int value = 0, n = 0;
    while (i < s.size() && n < maxDigits && isDigit(s.at(i))) {
        value = value * 10 + s.at(i).digitValue();
        ++i;
        ++n;
    }
    if (count)
        *count = n;
    return n == 0 ? -1 : value;
}

// Reads year-month-day with dashes, and with dayFirst also day-month-year and the separators '/'
// and '.'. On failure out is untouched, but i may already have moved, so the caller has to reset
// it before trying another reading.
bool readDate(const QString &s, int &i, bool dayFirst, QDate &out)
{
    int na = 0, nb = 0, nc = 0;
    const int a = readNumberVbFormat(s, i, 4, &na);
    if (a < 0 || i >= s.size())
        return false;
    const QChar sep = s.at(i);
    if (sep != u'-' && (!dayFirst || (sep != u'/' && sep != u'.')))
        return false;
    ++i;
    const int b = readNumberVbFormat(s, i, 2, &nb);
    // Both separators must be the same: "5/3-2024" is refused.
    if (b < 0 || i >= s.size() || s.at(i) != sep)
        return false;
    ++i;
    const int c = readNumberVbFormat(s, i, 4, &nc);
    // A further digit means the number was longer than a year, as in "5/3/20245".
    if (c < 0 || (i < s.size() && isDigit(s.at(i))))
        return false;
    int y, m, d;
    // The number of digits typed, not the value, tells which end holds the year.
    if (na == 4) {
        if (nc > 2)
            return false;
        y = a, m = b, d = c;
    } else {
        if (!dayFirst || na > 2 || (nc != 2 && nc != 4))
            return false;
        d = a, m = b, y = c;
        // Two-digit years fall between 1930 and 2029: 29 becomes 2029 and 30 becomes 1930.
        if (nc == 2)
            y += y < 30 ? 2000 : 1900;
    }
    if (!QDate::isValid(y, m, d))
        return false;
    out = QDate(y, m, d);
    return true;
}

// Reads h:mm or h:mm:ss with an optional fraction. The hour may have one digit, but minutes and
// seconds need two, so "9:5" is refused. As in readDate, i is not put back on failure.
bool readTime(const QString &s, int &i, bool allowAmPm, QTime &out)
{
    int nh = 0, nm = 0, ns = 0;
    int h = readNumberVbFormat(s, i, 2, &nh);
    if (h < 0 || i >= s.size() || s.at(i) != u':')
        return false;
    ++i;
    const int m = readNumberVbFormat(s, i, 2, &nm);
    if (m < 0 || nm != 2)
        return false;
    int sec = 0, ms = 0;
    if (i < s.size() && s.at(i) == u':') {
        ++i;
        sec = readNumberVbFormat(s, i, 2, &ns);
        if (sec < 0 || ns != 2)
            return false;
        if (i + 1 < s.size() && (s.at(i) == u'.' || s.at(i) == u',') && isDigit(s.at(i + 1))) {
            ++i;
            int n = 0;
            ms = readNumberVbFormat(s, i, 3, &n);
            // Brings the fraction to milliseconds by the digits read: ".5" is read as 5 with one
            // digit, then becomes 50 and 500.
            for (; n < 3; ++n)
                ms *= 10;
            while (i < s.size() && isDigit(s.at(i)))
                ++i;  // finer than milliseconds is dropped
        }
    }
    if (allowAmPm) {
        // Spaces and points are dropped first, so "p. m.", "PM" and "p" are the same marker. The
        // whole rest of the text has to be the marker; anything else makes the reading fail.
        QString rest = s.mid(i);
        rest.remove(u' ');
        rest.remove(u'.');
        rest = rest.toLower();
        if (!rest.isEmpty()) {
            const bool pm = rest == u"pm" || rest == u"p";
            const bool am = rest == u"am" || rest == u"a";
            // A marker needs an hour from 1 to 12, so "13:00 pm" is refused. Below, 12 pm stays 12
            // and 12 am becomes 0.
            if ((!pm && !am) || h < 1 || h > 12)
                return false;
            if (pm && h < 12)
                h += 12;
            if (am && h == 12)
                h = 0;
            i = s.size();
        }
    }
    if (!QTime::isValid(h, m, sec, ms))
        return false;
    out = QTime(h, m, sec, ms);
    return true;
}

// The type of the result tells what was read: QDate, QTime or QDateTime, and an invalid QVariant
// when the text as a whole is none of them. dayFirst also lets readTime accept an AM/PM marker.
QVariant parseDateTimeText(const QString &text, bool dayFirst)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return {};
    int i = 0;
    QDate date;
    if (readDate(s, i, dayFirst, date)) {
        if (i == s.size())
            return date;
        if (s.at(i) == u'T' || s.at(i) == u' ') {
            while (i < s.size() && (s.at(i) == u' ' || s.at(i) == u'T'))
                ++i;
            QTime time;
            if (readTime(s, i, dayFirst, time) && i == s.size())
                return QDateTime(date, time);
        }
        // Once a date was read, a rest that is no time spoils the whole text; the date is not
        // returned alone.
        return {};
    }
    // readDate has moved i: for "12:30" it took the 12 before it met the colon.
    i = 0;
    QTime time;
    if (readTime(s, i, dayFirst, time) && i == s.size())
        return time;
    return {};
}

} // namespace

// ---------------------------------------------------------------- public

double roundHalfAway(double value, int decimals)
{
    // NaN and the infinities have no digits to round and go back unchanged.
    if (!std::isfinite(value) || value == 0)
        return value;
    // Most amounts stand within a hair of a whole count of the units asked
    // for: their 15-digit form rounds to that count, and the count over the
    // power of ten is the double the count's text reads back as.
    if (decimals >= 0 && decimals <= 4 && std::fabs(value) < 1e9) {
        static constexpr double kPowers[] = {1, 10, 100, 1000, 10000};
        // Below 1e9 and with at most four decimals the count stays under 1e13, far inside the
        // whole numbers a double holds exactly, so floor and the division work on exact counts.
        const double units = std::fabs(value) * kPowers[decimals];
        const double whole = std::floor(units + 0.5);
        // Or its fraction stands well clear of a half: the 15-digit form
        // (within 5e-15 of the amount, relative) rounds to the same count.
        const double resto = units - std::floor(units);
        // 1.1 at two decimals gives about 110 units and leaves here as 110/100. 2.675 gives about
        // 267.5, too near a half for the product to be relied on, and goes on to the digits below.
        // The second tolerance grows with the count because the error of a double does.
        if (std::fabs(units - whole) <= 1e-6 || std::fabs(resto - 0.5) > 1e-6 + units * 1e-13) {
            // Returns a plain zero, so a small negative amount does not become minus zero.
            if (whole == 0)
                return 0.0;
            const double out = whole / kPowers[decimals];
            return value < 0 ? -out : out;
        }
    }
    // The 15 significant digits as text: d.dddddddddddddde±x
    char buf[40];
    // Precision 14 counts the digits after the first, which makes 15 in all. The sign is left out
    // here and put back at the end.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    if (ec != std::errc())
        return value;
    char digits[15];
    int n = 0;
    const char *p = buf;
    for (; p != end && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9' && n < 15)
            digits[n++] = *p;
    int exponent = 0;
    if (p != end) {
        const char *from = p + 1;
        // from_chars accepts a minus but no plus, while to_chars writes "e+05".
        if (from != end && *from == '+')
            ++from;
        std::from_chars(from, end, exponent);
    }
    // How many leading digits survive: those before the point, exponent + 1 of them, plus the
    // decimals. For 2.675 at two decimals that is 3: the mantissa is 267, the next digit 5 lifts
    // it to 268, and the scale of -2 gives 2.68. Negative decimals work as well: 1250 at -2 keeps
    // 12, becomes 13 and gives 1300.
    const int kept = std::min(exponent + 1 + decimals, 15);
    // Below zero the value is under a tenth of the last unit and rounds to nothing. Exactly zero
    // must go on, because the first digit can still round up: 0.006 at two decimals gives 0.01.
    if (kept < 0)
        return 0.0;
    long long mantissa = 0;
    for (int i = 0; i < kept; ++i)
        mantissa = mantissa * 10 + (digits[i] - '0');
    int scale = -decimals;
    if (kept < 15) {
        if (digits[kept] >= '5')
            ++mantissa;
    } else {
        // All 15 digits are kept, so there is no next digit to look at, and the last one stands
        // for 10^(exponent - 14) instead of the decimals asked for.
        scale = exponent - 14;
    }
    if (mantissa == 0)
        return 0.0;
    // mantissa x 10^scale rounded once, as reading its text would round it:
    // within 10^±22 both factors are exact doubles, so one multiplication
    // or division gives that very double.
    static constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double out;
    if (scale >= -22 && scale <= 22) {
        out = scale < 0 ? double(mantissa) / kPotencias[-scale] : double(mantissa) * kPotencias[scale];
    } else {
        // Beyond 10^22 the power itself is no longer exact, so the number is read from its text,
        // which rounds once.
        const QByteArray text = QByteArray::number(mantissa) + 'e' + QByteArray::number(scale);
        out = cNumber(std::string_view(text.constData(), size_t(text.size())));
    }
    return value < 0 ? -out : out;
}

// Picks the section for the value and adds the minus. A blank pattern gives the general form, and
// NaN is answered before any digits are asked for.
QString formatNumber(double value, const QString &pattern)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (pattern.trimmed().isEmpty())
        return generalNumber(value);
    // The last few patterns of this thread, each read once: whether it is a
    // named one, and its sections' tokens. A screen row mixes several
    // patterns, so one kept pattern would be read again at every call.
    struct Section {
        // Tells whether the section's text was empty, in which case formatNumber falls back to the
        // first section.
        bool empty = true;
        std::vector<NumberToken> tokens;
    };
    struct Parsed {
        QString pattern;
        bool named = false;
        std::vector<Section> sections;
    };
    constexpr size_t kKept = 8;
    // Being per thread, the cache needs no lock. Slots are replaced in turn, whether or not they
    // were used lately.
    thread_local std::array<Parsed, kKept> kept;
    thread_local size_t nextToReplace = 0;
    Parsed *found = nullptr;
    for (Parsed &p : kept)
        if (!p.pattern.isNull() && p.pattern == pattern) {
            found = &p;
            break;
        }
    if (!found) {
        found = &kept[nextToReplace];
        nextToReplace = (nextToReplace + 1) % kKept;
        found->named = isNamedNumberFormat(pattern.trimmed().toLower());
        found->sections.clear();
        for (const QString &section : splitSections(pattern))
            found->sections.push_back({section.isEmpty(), tokenizeNumber(section)});
        found->pattern = pattern;
    }
    const Parsed &parsed = *found;
    // The named format calls formatNumber again, which may overwrite the very slot that parsed
    // refers to, so nothing of it may be read after this call.
    if (parsed.named) {
        bool handled = false;
        return namedNumberPattern(pattern, value, &handled);
    }

    const auto &sections = parsed.sections;
    // Chosen by the value itself, not by how it shows: 0.001 with "0.00" as first section stays
    // there and gives "0,00".
    if (value == 0 && sections.size() >= 3 && !sections.at(2).empty)
        return formatSection(0, sections.at(2).tokens, nullptr);
    // A section for negatives brings its own sign, so none is added: -5 with "0;(0)" gives "(5)".
    // If that section is empty, the first one is used with a minus.
    if (value < 0 && sections.size() >= 2 && !sections.at(1).empty)
        return formatSection(-value, sections.at(1).tokens, nullptr);
    bool zero = false;
    const QString body = formatSection(std::fabs(value), sections.at(0).tokens, &zero);
    return value < 0 && !zero ? u'-' + body : body;
}

QString formatDateTime(const QDateTime &value, const QString &pattern)
{
    if (!value.date().isValid())
        return {};
    const QString lower = pattern.trimmed().toLower();
    // generalDate calls back with explicit patterns, so the two functions do not loop.
    if (lower.isEmpty() || lower == u"general date")
        return generalDate(value);
    const QString named = namedDatePattern(lower);
    if (!named.isEmpty())
        return formatDateTime(value, named);

    const QDate date = value.date();
    const QTime time = value.time();
    // Looked up before the loop because the hour usually stands ahead of the marker that changes
    // how it is written.
    const bool twelveHour = hasAmPm(pattern);
    QString out;
    bool afterHour = false;  // m/mm right after h/hh are minutes
    // The loop header does not advance i; each branch has to move it on by what it has used.
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        const char16_t lc = c.toLower().unicode();
        if (c == u'"') {
            const int end = pattern.indexOf(u'"', i + 1);
            const int stop = end < 0 ? pattern.size() : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        // The escaped character is copied as it is; a backslash at the end prints nothing.
        if (c == u'\\') {
            if (i + 1 < pattern.size())
                out += pattern.at(i + 1);
            i += 2;
            continue;
        }
        // Handled before the runs, since the marker mixes letters. The case of its first letter
        // sets the case of the output: "AM/PM" gives "PM" and "am/pm" gives "pm". Any other 'a' is
        // copied.
        if (lc == u'a') {
            const QString ahead5 = pattern.mid(i, 5), ahead3 = pattern.mid(i, 3);
            if (ahead5.compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
                const bool upper = c.isUpper();
                const QString s = time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
                out += upper ? s.toUpper() : s;
                i += 5;
                continue;
            }
            if (ahead3.compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
                const bool upper = c.isUpper();
                const QString s = time.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p");
                out += upper ? s.toUpper() : s;
                i += 3;
                continue;
            }
            out += c;
            ++i;
            continue;
        }
        // From here on the length of the run of equal letters selects the form, and the whole run
        // is used up at once.
        const int n = runLength(pattern, i);
        switch (lc) {
        case u'd':
            if (n == 1)
                out += QString::number(date.day());
            else if (n == 2)
                out += twoDigits(date.day());
            else if (n == 3)
                out += QString::fromUtf16(kWeekdaysShort[size_t(date.dayOfWeek() - 1)]);
            else if (n == 4)
                out += QString::fromUtf16(kWeekdays[size_t(date.dayOfWeek() - 1)]);
            else if (n == 5)
                out += formatDateTime(value, QStringLiteral("dd/mm/yyyy"));
            else
                out += formatDateTime(value, QStringLiteral("Long Date"));
            afterHour = false;
            break;
        case u'm':
            // Separators, literals and AM/PM markers leave afterHour set, so "hh:mm" gives
            // minutes; the other date and time letters clear it. In "hh:mm dd/mm" the first mm is
            // minutes and the second the month. Without an hour before it, mm is the month; 'n'
            // means minutes anywhere.
            if (n <= 2 && afterHour)
                out += n == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            else if (n == 1)
                out += QString::number(date.month());
            else if (n == 2)
                out += twoDigits(date.month());
            else if (n == 3)
                out += QString::fromUtf16(kMonthsShort[size_t(date.month() - 1)]);
            else
                out += QString::fromUtf16(kMonths[size_t(date.month() - 1)]);
            afterHour = false;
            break;
        case u'y':
            // A single 'y' is the day of the year, two give the last two digits, three or more the
            // full year padded to four.
            if (n == 1)
                out += QString::number(date.dayOfYear());
            else if (n == 2)
                out += twoDigits(date.year() % 100);
            else
                out += QString::number(date.year()).rightJustified(4, u'0');
            afterHour = false;
            break;
        case u'h': {
            int h = time.hour();
            if (twelveHour) {
                // Hour 0 shows as 12 and hour 13 as 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += n == 1 ? QString::number(h) : twoDigits(h);
            afterHour = true;
            break;
        }
        case u'n':
            out += n == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            afterHour = false;
            break;
        case u's':
            out += n == 1 ? QString::number(time.second()) : twoDigits(time.second());
            afterHour = false;
            break;
        case u'w':
            if (n == 1) {
                out += QString::number(date.dayOfWeek() % 7 + 1);  // Sunday is 1
            } else {
                // Week 1 holds 1 January; weeks start on Sunday.
                const int jan1 = QDate(date.year(), 1, 1).dayOfWeek() % 7;
                // jan1 is the number of days of the first week that fall before 1 January. In 2024
                // that day was a Monday, so jan1 is 1: Saturday the 6th gives (5 + 1) / 7 + 1 = 1,
                // and Sunday the 7th gives 2.
                out += QString::number((date.dayOfYear() - 1 + jan1) / 7 + 1);
            }
            afterHour = false;
            break;
        case u'q':
            // Integer division: March gives 2 / 3 + 1 = 1 and April 3 / 3 + 1 = 2.
            out += QString::number((date.month() - 1) / 3 + 1);
            afterHour = false;
            break;
        case u'c':
            out += generalDate(value);
            afterHour = false;
            break;
        case u't':
            if (n >= 5) {
                out += formatDateTime(value, QStringLiteral("hh:mm:ss"));
                afterHour = false;
            } else {
                out += pattern.mid(i, n);
            }
            break;
        default:
            // Copies separators and unknown letters. afterHour must survive this, or the colon in
            // "hh:mm" would turn the minutes into the month.
            out += pattern.mid(i, n);
            break;
        }
        i += n;
    }
    return out;
}

// Decides for formatVb whether a pattern is read as a date or as a number. A '0' or '#' outside
// quotes and escapes settles it as a number, even after date letters; otherwise one date letter is
// enough. Names are tested first, since "fixed" and "percent" contain such letters.
bool isDatePattern(const QString &pattern)
{
    const QString lower = pattern.trimmed().toLower();
    if (lower.isEmpty() || isNamedNumberFormat(lower))
        return false;
    if (lower == u"general date" || !namedDatePattern(lower).isEmpty())
        return true;
    bool dateLetter = false;
    for (int i = 0; i < lower.size(); ++i) {
        const QChar c = lower.at(i);
        if (c == u'"') {
            const int end = lower.indexOf(u'"', i + 1);
            i = end < 0 ? lower.size() : end;
        } else if (c == u'\\') {
            ++i;
        } else if (c == u'0' || c == u'#') {
            return false;
        } else if (QStringView(u"dmyhnswqc").contains(c)) {
            dateLetter = true;
        }
    }
    return dateLetter;
}

// Null gives an empty text. Other values become either a number or a point in time, and the
// pattern then decides whether to convert between the two through the day serial.
QString formatVb(const QVariant &value, const QString &pattern)
{
    if (!value.isValid() || value.isNull())
        return {};
    QDateTime when;
    double number = 0;
    bool isNumber = false;
    switch (value.typeId()) {
    case QMetaType::QDate:
        when = QDateTime(value.toDate(), QTime(0, 0));
        break;
    case QMetaType::QTime:
        // On the base date the serial is just the fraction of the day, and the general date format
        // shows the time alone.
        when = QDateTime(kSerialBase, value.toTime());
        break;
    case QMetaType::QDateTime:
        when = value.toDateTime();
        break;
    case QMetaType::Bool:
        if (pattern.trimmed().isEmpty())
            return value.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
        // True counts as -1, as in Visual Basic, so the pattern "0" shows it as "-1".
        number = value.toBool() ? -1 : 0;
        isNumber = true;
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar: {
        const QString text = value.toString();
        // Text that reads as a date or a number is formatted as one. The second call gets a date
        // or time value and no text, so it does not come through here again.
        const QVariant asDate = parseDateTime(text);
        if (asDate.isValid())
            return formatVb(asDate, pattern);
        if (const auto parsed = parseNumber(text)) {
            number = *parsed;
            isNumber = true;
            break;
        }
        // Other text obeys just the two case patterns; with any other pattern it comes back
        // unchanged.
        const QString p = pattern.trimmed();
        if (p == u">")
            return text.toUpper();
        if (p == u"<")
            return text.toLower();
        return text;
    }
    default: {
        bool ok = false;
        number = value.toDouble(&ok);
        if (!ok)
            return value.toString();
        isNumber = true;
        break;
    }
    }
    if (isNumber) {
        // The number is taken as a day serial: 1.5 with "dd/mm/yyyy hh:mm" gives "31/12/1899
        // 12:00".
        if (isDatePattern(pattern))
            return formatDateTime(fromDaySerial(number), pattern);
        return formatNumber(number, pattern);
    }
    // The reverse case: the time 18:00 with "0.00" becomes 0.75 and shows as "0,75".
    if (!pattern.trimmed().isEmpty() && !isDatePattern(pattern))
        return formatNumber(toDaySerial(when), pattern);
    return formatDateTime(when, pattern);
}

std::optional<double> parseNumber(const QString &text)
{
    // The plain forms a box holds ("12", "-3", "1,5"): read in place into the
    // text the general reading below would hand to the C reader.
    if (const qsizetype n = text.size(); n > 0 && n <= 40) {
        // Room for the 40 characters let in, plus the zero written before a leading comma.
        char plain[48];
        int length = 0;
        qsizetype i = 0;
        if (text.at(0) == u'-' || text.at(0) == u'+') {
            if (text.at(0) == u'-')
                plain[length++] = '-';
            i = 1;
        }
        const qsizetype intStart = i;
        qsizetype comma = -1;
        int digitCount = 0;
        bool simple = i < n;
        // A point, space, exponent or second comma ends this reading, and the text starts afresh
        // in the general one.
        for (; simple && i < n; ++i) {
            const QChar c = text.at(i);
            if (isDigit(c))
                ++digitCount;
            else if (c == u',' && comma < 0)
                comma = i;
            else
                simple = false;
        }
        // A lone sign or comma has no digits and is left to the general reading, which refuses it.
        if (simple && digitCount > 0) {
            const qsizetype intEnd = comma < 0 ? n : comma;
            if (intEnd == intStart)
                plain[length++] = '0';
            for (qsizetype k = intStart; k < intEnd; ++k)
                plain[length++] = char(text.at(k).unicode());
            // A comma at the end is dropped, so "5," reads as 5.
            if (comma >= 0 && comma + 1 < n) {
                plain[length++] = '.';
                for (qsizetype k = comma + 1; k < n; ++k)
                    plain[length++] = char(text.at(k).unicode());
            }
            return cNumber(std::string_view(plain, size_t(length)));
        }
    }
    const QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    int start = 0;
    bool negative = false;
    if (s.at(0) == u'-' || s.at(0) == u'+') {
        negative = s.at(0) == u'-';
        start = 1;
    }
    QString mantissa = s.mid(start);
    QString exponent;
    // The exponent is cut off first, so that its sign and digits stay out of the checks on the
    // mantissa. An 'e' without digits after it refuses the text.
    const int e = mantissa.indexOf(u'e', 0, Qt::CaseInsensitive);
    if (e >= 0) {
        exponent = mantissa.mid(e + 1);
        mantissa.truncate(e);
        int i = (exponent.startsWith(u'-') || exponent.startsWith(u'+')) ? 1 : 0;
        if (i >= exponent.size())
            return std::nullopt;
        for (; i < exponent.size(); ++i)
            if (!isDigit(exponent.at(i)))
                return std::nullopt;
    }
    int dots = 0, commas = 0, digitCount = 0;
    for (const QChar c : mantissa) {
        if (c == u'.')
            ++dots;
        else if (c == u',')
            ++commas;
        else if (isDigit(c))
            ++digitCount;
        else
            return std::nullopt;
    }
    if (digitCount == 0)
        return std::nullopt;

    // Left null, each means that the text has no such separator.
    QChar decimal, group;
    if (dots > 0 && commas > 0) {
        // With both signs present the last one marks the decimals: "1.234,56" and "1,234.56" both
        // read as 1234.56. It may occur once only.
        decimal = mantissa.lastIndexOf(u'.') > mantissa.lastIndexOf(u',') ? u'.' : u',';
        group = decimal == u'.' ? u',' : u'.';
        if ((decimal == u'.' ? dots : commas) != 1)
            return std::nullopt;
    } else if (commas == 1) {
        // A single comma is the decimal sign whatever follows: "1,234" is a little over one.
        // Several commas can only be grouping.
        decimal = u',';
    } else if (commas > 1) {
        group = u',';
    } else if (dots == 1) {
        const int at = mantissa.indexOf(u'.');
        const int before = at, after = mantissa.size() - at - 1;
        // A single point is ambiguous. It groups when exactly three digits follow and one to three
        // stand before it, not starting with 0: "1.234" is 1234, while "1.5", "0.125" and
        // "1234.567" keep it as the decimal sign.
        const bool thousands = after == 3 && before >= 1 && before <= 3 && mantissa.at(0) != u'0';
        (thousands ? group : decimal) = u'.';
    } else if (dots > 1) {
        group = u'.';
    }
    // Grouping and an exponent do not go together: "1.234e5" is refused rather than guessed at.
    if (!group.isNull() && !exponent.isEmpty())
        return std::nullopt;

    QString intPart = mantissa, fracPart;
    if (!decimal.isNull()) {
        const int at = mantissa.indexOf(decimal);
        intPart = mantissa.left(at);
        fracPart = mantissa.mid(at + 1);
        if (fracPart.contains(u'.') || fracPart.contains(u','))
            return std::nullopt;
    }
    if (!group.isNull()) {
        const QStringList groups = intPart.split(group);
        // The first group has one to three digits and the others exactly three, so "12.345.678"
        // passes and "1.23.456" does not.
        if (groups.first().isEmpty() || groups.first().size() > 3)
            return std::nullopt;
        for (int i = 1; i < groups.size(); ++i)
            if (groups.at(i).size() != 3)
                return std::nullopt;
        intPart.remove(group);
    }
    // Rebuilds the number in the form cNumber reads: a minus or no sign, no grouping, a point for
    // the decimals.
    QString plain = (negative ? QStringLiteral("-") : QString()) + (intPart.isEmpty() ? QStringLiteral("0") : intPart);
    if (!fracPart.isEmpty())
        plain += u'.' + fracPart;
    if (!exponent.isEmpty())
        plain += u'e' + exponent;
    const QByteArray latin = plain.toLatin1();
    return cNumber(std::string_view(latin.constData(), size_t(latin.size())));
}

// Takes dates as year-month-day with dashes and times without AM/PM, so "05/03/2024" gives an
// invalid value here.
QVariant parseIsoDateTime(const QString &text) { return parseDateTimeText(text, false); }

// Takes the same forms and also the day-first ones with '/', '.' or '-', two-digit years and
// AM/PM.
QVariant parseDateTime(const QString &text) { return parseDateTimeText(text, true); }

// Writes forms that parseIsoDateTime reads back, down to whole seconds; milliseconds are lost. An
// invalid date or time, or a value of another type, gives a null string.
QString isoText(const QVariant &dateOrTime)
{
    switch (dateOrTime.typeId()) {
    case QMetaType::QDate: {
        const QDate d = dateOrTime.toDate();
        return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    }
    case QMetaType::QTime: {
        const QTime t = dateOrTime.toTime();
        return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString();
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = dateOrTime.toDateTime();
        return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
    }
    default:
        return {};
    }
}

double toDaySerial(const QDateTime &value)
{
    const double days = double(kSerialBase.daysTo(value.date()));
    const double fraction = value.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the base date the time still counts forward from midnight.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime fromDaySerial(double serial)
{
    // Cuts toward zero, so whole days and fraction come apart as toDaySerial joined them: -1.25
    // gives day -1 and 0.25 of a day, 06:00.
    const double days = std::trunc(serial);
    long long seconds = std::llround(std::fabs(serial - days) * 86400.0);
    qint64 dayCount = qint64(days);
    // Rounding to whole seconds can fill up the day: 0.9999999 gives 86400 seconds. QTime::addSecs
    // wraps at midnight and would lose that day, so it is carried into the day count.
    if (seconds >= 86400) {
        seconds -= 86400;
        dayCount += serial < 0 ? -1 : 1;
    }
    return QDateTime(kSerialBase.addDays(dayCount), QTime(0, 0).addSecs(int(seconds)));
}

} // namespace tpv::fmt
