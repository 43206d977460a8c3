/*
 * Lets SQLite run desktop-style SQL in two halves. One scanner walks the statement text once,
 * copying quoted runs, comments and numbers as they are and changing date literals, boolean words
 * and left/right calls as its rule set directs. The other half is a table of callbacks that SQLite
 * calls while a statement runs, which read their arguments and set their results through shared
 * helpers. The halves meet in the tpv_ prefix: the scanner writes it and the table registers it,
 * so a connection needs the functions before it prepares rewritten SQL that calls them.
 */
#include "platform/desktop_dialect.h"

#include "platform/db_error.h"
#include "platform/vb_format.h"

#include <sqlcipher/sqlite3.h>

#include <QVariant>

#include <charconv>
#include <cmath>
#include <limits>

namespace tpv::db::desktop {

namespace {

// ---------------------------------------------------------------- rewrite

struct RewriteRules {
    // By default dates and left/right calls stay as written. The boolean words are replaced under
    // any rule set; trueValue only picks the number for true.
    bool dates = false;
    bool joinWordCalls = false;
    int trueValue = -1;
};

// '$' is left out here but allowed inside a word: $tag$ is tried as a block, while the '$' in a$b
// stays part of the word.
bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// End (one past) of a quoted run starting at i whose quote doubles to escape.
int quotedEnd(const QString &sql, int i, QChar close)
{
    int j = i + 1;
    while (j < sql.size()) {
        if (sql.at(j) == close) {
            // A doubled quote stays inside the run, so 'it''s' is one literal. A ']' has no such
            // escape and the first one closes the name.
            if (close != u']' && j + 1 < sql.size() && sql.at(j + 1) == close) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    // A quote that is never closed takes the rest of the text, so nothing after it is rewritten.
    return sql.size();
}

// PostgreSQL E'...' strings take backslash escapes: E'it\'s'.
bool isEscapeStringStart(const QString &sql, int i)
{
    // The scanner has already passed the E as a word, hence the look back. The E must stand alone:
    // in LIKE'a' it ends a longer word and the literal is an ordinary one.
    return i > 0 && (sql.at(i - 1) == u'E' || sql.at(i - 1) == u'e') && (i < 2 || !isWordChar(sql.at(i - 2)));
}

int escapeStringEnd(const QString &sql, int i)
{
    int j = i + 1;
    while (j < sql.size()) {
        if (sql.at(j) == u'\\') {
            // Skips the backslash and whatever it escapes. This may step past the end of the text,
            // which ends the loop and returns the size.
            j += 2;
            continue;
        }
        if (sql.at(j) == u'\'') {
            if (j + 1 < sql.size() && sql.at(j + 1) == u'\'') {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return sql.size();
}

// End of a PostgreSQL $tag$ ... $tag$ block starting at i, or -1 when there is none.
int dollarQuotedEnd(const QString &sql, int i)
{
    // The tag may be empty, as in $$. A parameter such as $1 fails the test for the second '$'
    // below and gives -1.
    int k = i + 1;
    if (k < sql.size() && isWordStart(sql.at(k)) && sql.at(k) != u'$') {
        while (k < sql.size() && (sql.at(k).isLetterOrNumber() || sql.at(k) == u'_'))
            ++k;
    }
    if (k >= sql.size() || sql.at(k) != u'$')
        return -1;
    // The tag keeps both dollar signs, so a $$ inside a $fn$ block does not close it.
    const QString tag = sql.mid(i, k - i + 1);
    const int close = sql.indexOf(tag, k + 1);
    return close < 0 ? -1 : close + tag.size();
}

// The ISO text for the content of a #...# literal, or empty when it is not a date or time.
QString dateLiteral(const QString &content)
{
    return fmt::isoText(fmt::parseDateTime(content));
}

// A single pass in which i is the first unread character. Each branch appends to out and moves i
// past what it handled, so replaced text is never scanned again.
QString rewrite(const QString &sql, const RewriteRules &rules)
{
    QString out;
    out.reserve(sql.size() + 16);
    const int n = sql.size();
    int i = 0;
    auto copyTo = [&](int end) {
        out += QStringView(sql).mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        // Must come before the plain quote branch, which would end E'it\'s' at the escaped quote
        // and read the rest as SQL.
        if (c == u'\'' && isEscapeStringStart(sql, i)) {
            copyTo(escapeStringEnd(sql, i));
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            copyTo(quotedEnd(sql, i, c));
        } else if (c == u'[') {
            copyTo(quotedEnd(sql, i, u']'));
        } else if (c == u'-' && next == u'-') {
            const int eol = sql.indexOf(u'\n', i);
            // The line break is not part of the copied run; the next turn copies it as an ordinary
            // character.
            copyTo(eol < 0 ? n : eol);
        } else if (c == u'/' && next == u'*') {
            const int close = sql.indexOf(QLatin1String("*/"), i + 2);
            copyTo(close < 0 ? n : close + 2);
        } else if (c == u'$' && dollarQuotedEnd(sql, i) > 0) {
            // Without a closing tag the '$' falls through to the last branch, and the digits of $1
            // are then copied as a number.
            copyTo(dollarQuotedEnd(sql, i));
        } else if (c == u'#' && rules.dates) {
            // A date literal closes on the same line, within a short run.
            int j = i + 1;
            // Allows up to 40 characters between the marks. Stopping at a quote keeps a stray #
            // from swallowing the start of a string literal.
            while (j < n && j - i <= 40 && sql.at(j) != u'#' && sql.at(j) != u'\n' && sql.at(j) != u'\'')
                ++j;
            const QString iso = j < n && sql.at(j) == u'#' ? dateLiteral(sql.mid(i + 1, j - i - 1)) : QString();
            if (iso.isEmpty()) {
                // Only the # itself is copied. Scanning goes on right after it, so words and
                // literals that follow are still handled.
                out += c;
                ++i;
            } else {
                out += u'\'' + iso + u'\'';
                i = j + 1;
            }
        } else if (c.isDigit()) {
            // A number (or a word glued to it) is never a keyword.
            int j = i + 1;
            // Takes 1.5, 0x1F or 12abc whole, so letters that follow a digit are not looked up as
            // words.
            while (j < n && (isWordChar(sql.at(j)) || sql.at(j) == u'.'))
                ++j;
            copyTo(j);
        } else if (isWordStart(c)) {
            int j = i + 1;
            while (j < n && isWordChar(sql.at(j)))
                ++j;
            const QString word = sql.mid(i, j - i);
            const bool qualified = i > 0 && sql.at(i - 1) == u'.';  // t.true is a column
            if (!qualified && word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
                if (rules.trueValue < 0 && out.endsWith(u'-'))
                    out += u' ';  // "- -1", never a comment
                out += QString::number(rules.trueValue);
            } else if (!qualified && word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
                out += u'0';
            } else if (rules.joinWordCalls && !qualified
                       && (word.compare(QLatin1String("left"), Qt::CaseInsensitive) == 0
                           || word.compare(QLatin1String("right"), Qt::CaseInsensitive) == 0)) {
                // Looks past blanks for the parenthesis without consuming them: "left (a, 2)"
                // becomes "tpv_left (a, 2)", while "LEFT JOIN" stays. The word keeps its letter
                // case, which SQLite ignores in function names.
                int k = j;
                while (k < n && sql.at(k).isSpace())
                    ++k;
                if (k < n && sql.at(k) == u'(')
                    out += QLatin1String("tpv_");
                out += word;
            } else {
                out += word;
            }
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// ---------------------------------------------------------------- functions

QString argText(sqlite3_value *v)
{
    // The text call must come before the byte count, because it may convert the value and the
    // count then refers to the converted UTF-8. SQL null gives a null QString.
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

bool isNull(sqlite3_value *v) { return sqlite3_value_type(v) == SQLITE_NULL; }

bool anyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i]))
            return true;
    return false;
}

void resultText(sqlite3_context *ctx, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy; utf8 is destroyed when this function
    // returns.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Makes the running statement fail with this text. Callbacks report bad input this way because a
// C++ exception must not cross SQLite's C code.
void resultError(sqlite3_context *ctx, const QString &message)
{
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

// An integral value as INTEGER, anything else as REAL.
void resultNumber(sqlite3_context *ctx, double value)
{
    // The bound lies just under the 64-bit limit, so the cast cannot overflow. 3.0 becomes INTEGER
    // 3; 2.5, infinities and huge values stay REAL.
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 9.2e18)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(value));
    else
        sqlite3_result_double(ctx, value);
}

QVariant argValue(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT: return QVariant(argText(v));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    default: return {};
    }
}

// A numeric argument: numbers as they are, text read as a number.
std::optional<double> argNumber(sqlite3_value *v)
{
    // Null and blobs give no number, as does text that does not parse, so callers that want null
    // passed through must test for it first.
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_TEXT: return fmt::parseNumber(argText(v));
    default: return std::nullopt;
    }
}

// A date argument: ISO or day-first text, or a day serial.
std::optional<QDateTime> argDate(sqlite3_value *v)
{
    // Numbers must be caught before the text path, which would try to parse their digits as a
    // written date.
    if (sqlite3_value_type(v) == SQLITE_INTEGER || sqlite3_value_type(v) == SQLITE_FLOAT)
        return fmt::fromDaySerial(sqlite3_value_double(v));
    const QVariant parsed = fmt::parseDateTime(argText(v));
    switch (parsed.typeId()) {
    case QMetaType::QDate: return QDateTime(parsed.toDate(), QTime(0, 0));
    // A bare time is placed on 30 December 1899, so year('14:30:00') gives 1899 and hour gives 14.
    case QMetaType::QTime: return QDateTime(QDate(1899, 12, 30), parsed.toTime());
    case QMetaType::QDateTime: return parsed.toDateTime();
    default: return std::nullopt;
    }
}

// VB's Val: blanks anywhere are ignored, then an optional sign, digits, a
// '.' decimal part and an exponent (E or D); reading stops at anything else.
double vbVal(const QString &text)
{
    QByteArray s;
    // Dropping blanks makes "1 2 3" read as 123. A character beyond ASCII becomes \x01, which
    // stops the reading; cutting it to one byte could turn it into a digit.
    for (const QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            s += c.unicode() < 128 ? char(c.unicode()) : '\x01';
    int i = 0;
    QByteArray num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        num += s[i++];
    int digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        num += s[i++], ++digits;
    if (i < s.size() && s[i] == '.') {
        num += s[i++];
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            num += s[i++], ++digits;
    }
    // Covers empty text, "abc" and a lone sign or point, so from_chars below always has a digit to
    // read.
    if (digits == 0)
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        int k = i + 1;
        // The marker is written as 'e' even when the text has D, since from_chars does not know D:
        // "1.5D3" becomes "1.5e3", 1500.
        QByteArray exp = "e";
        if (k < s.size() && (s[k] == '+' || s[k] == '-'))
            exp += s[k++];
        // An exponent counts only if it has digits; "12e" and "12e+" read as 12.
        if (k < s.size() && s[k] >= '0' && s[k] <= '9') {
            while (k < s.size() && s[k] >= '0' && s[k] <= '9')
                exp += s[k++];
            num += exp;
        }
    }
    // from_chars, not strtod: the decimal point is '.' whatever LC_NUMERIC says.
    double value = 0;
    // from_chars accepts a leading minus but not a plus.
    const char *first = num.constData();
    if (*first == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, num.constData() + num.size(), value);
    // value is left unchanged when the number is too large and also when it is too small, so the
    // exponent's sign decides: "1e999" gives infinity and "1e-999" gives 0, with the number's own
    // sign put back.
    if (ec == std::errc::result_out_of_range) {
        const qsizetype e = num.indexOf('e');
        const bool tiny = e >= 0 && e + 1 < num.size() && num[e + 1] == '-';
        value = tiny ? 0.0 : HUGE_VAL;
        return num.startsWith('-') ? -value : value;
    }
    return value;
}

void fnVal(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER:
    // Numbers keep their value and type. Other non-null values go through text, so '12abc' gives
    // INTEGER 12.
    case SQLITE_FLOAT: sqlite3_result_value(ctx, argv[0]); return;
    default: resultNumber(ctx, vbVal(argText(argv[0])));
    }
}

void fnMid(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // Null has to be tested first: SQLite reads it as 0 in an integer argument, and a null start
    // would raise the error below.
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QString s = argText(argv[0]);
    const sqlite3_int64 start = sqlite3_value_int64(argv[1]);
    // Without a third argument the full length is asked for and QString::mid clips it to what
    // remains.
    const sqlite3_int64 length = argc > 2 ? sqlite3_value_int64(argv[2]) : s.size();
    if (start < 1 || length < 0)
        return resultError(ctx, QStringLiteral("mid: argumento no válido"));
    // Besides giving empty text past the end, this keeps start within the string's size before it
    // is narrowed to int.
    if (start > s.size())
        return resultText(ctx, QString());
    // mid('abcdef', 3, 2) takes 2 characters from index 2, 'cd'. The length is clamped before the
    // cast so a huge one cannot wrap.
    resultText(ctx, s.mid(int(start - 1), int(std::min<sqlite3_int64>(length, s.size()))));
}

void fnLeft(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const sqlite3_int64 n = sqlite3_value_int64(argv[1]);
    // Checked here because QString::left would return the whole string for a negative count.
    if (n < 0)
        return resultError(ctx, QStringLiteral("left: argumento no válido"));
    const QString s = argText(argv[0]);
    resultText(ctx, s.left(int(std::min<sqlite3_int64>(n, s.size()))));
}

void fnRight(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const sqlite3_int64 n = sqlite3_value_int64(argv[1]);
    if (n < 0)
        return resultError(ctx, QStringLiteral("right: argumento no válido"));
    const QString s = argText(argv[0]);
    // Clamping before the cast keeps a count beyond the int range from wrapping; the result is
    // then the whole string.
    resultText(ctx, s.right(int(std::min<sqlite3_int64>(n, s.size()))));
}

void fnLen(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    // Numbers are measured by their text, so len(12345) is 5. The count is in UTF-16 units: 'ñ' is
    // 1, a character outside the basic plane 2.
    sqlite3_result_int64(ctx, argText(argv[0]).size());
}

// instr([start,] s1, s2): 1-based, 0 when missing, without regard to case.
void fnInstr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    // The optional start comes first, so the two texts are taken from the end of the argument
    // list.
    const sqlite3_int64 start = argc == 3 ? sqlite3_value_int64(argv[0]) : 1;
    const QString s1 = argText(argv[argc - 2]);
    const QString s2 = argText(argv[argc - 1]);
    if (start < 1)
        return resultError(ctx, QStringLiteral("instr: argumento no válido"));
    if (s1.isEmpty() || start > s1.size())
        return sqlite3_result_int(ctx, 0);
    // Empty search text is found at the starting position itself.
    if (s2.isEmpty())
        return sqlite3_result_int64(ctx, start);
    // instr(3, 'banana', 'AN') searches from index 2, finds index 3 and returns 4. A miss is -1,
    // which the added 1 turns into 0.
    sqlite3_result_int64(ctx, s1.indexOf(s2, int(start - 1), Qt::CaseInsensitive) + 1);
}

void fnUcase(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    // Works on Unicode letters, so 'ñ' becomes 'Ñ'; SQLite's own upper() changes only ASCII by
    // default.
    resultText(ctx, argText(argv[0]).toUpper());
}

void fnLcase(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).toLower());
}

// Null and zero are false; text counts by its number or as the word true.
void fnIif(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Null and blobs leave this false and select the third argument. SQLite has evaluated both
    // results before the call, so an error in the one not chosen still fails the statement.
    bool yes = false;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: yes = sqlite3_value_double(argv[0]) != 0; break;
    case SQLITE_TEXT: {
        const QString t = argText(argv[0]).trimmed();
        // The number reading goes first: '0' is false and '2' true. Text that is neither a number
        // nor one of the two words is false.
        if (const auto n = fmt::parseNumber(t))
            yes = *n != 0;
        else
            yes = t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                  || t.compare(QLatin1String("verdadero"), Qt::CaseInsensitive) == 0;
        break;
    }
    default: break;
    }
    sqlite3_result_value(ctx, argv[yes ? 1 : 2]);
}

void fnNz(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (!isNull(argv[0]))
        return sqlite3_result_value(ctx, argv[0]);
    if (argc > 1)
        return sqlite3_result_value(ctx, argv[1]);
    // With one argument null becomes empty text, not 0. The literal outlives the call, so SQLite
    // need not copy it.
    sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

void fnCdate(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    // argDate returns a full date and time for any input, so the kind of argument is remembered to
    // choose the form of the result.
    const bool serial = sqlite3_value_type(argv[0]) == SQLITE_INTEGER || sqlite3_value_type(argv[0]) == SQLITE_FLOAT;
    const auto when = argDate(argv[0]);
    if (!when)
        return resultError(ctx, QStringLiteral("cdate: no es una fecha: %1").arg(argText(argv[0])));
    // A serial that falls on midnight gives the date alone; any other gives date and time.
    if (serial)
        return resultText(ctx, fmt::isoText(when->time() == QTime(0, 0) ? QVariant(when->date()) : QVariant(*when)));
    // Text is parsed again instead of using when, so that '14:30' stays a time and does not gain
    // the 1899 date.
    resultText(ctx, fmt::isoText(fmt::parseDateTime(argText(argv[0]))));
}

void fnFormat(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    // A null pattern reads as a null string, the same as leaving the argument out.
    const QString pattern = argc > 1 ? argText(argv[1]) : QString();
    resultText(ctx, fmt::formatVb(argValue(argv[0]), pattern));
}

// The part is a template argument because the function table holds plain function pointers. The
// numbers 0 to 6 there must match the cases below.
template<int Part>
void fnDatePart(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const auto when = argDate(argv[0]);
    if (!when)
        return resultError(ctx, QStringLiteral("no es una fecha: %1").arg(argText(argv[0])));
    int v = 0;
    switch (Part) {
    case 0: v = when->date().year(); break;
    case 1: v = when->date().month(); break;
    case 2: v = when->date().day(); break;
    case 3: v = when->time().hour(); break;
    case 4: v = when->time().minute(); break;
    case 5: v = when->time().second(); break;
    // Qt counts Monday as 1 and Sunday as 7: 7 % 7 + 1 is 1, and Saturday's 6 gives 7.
    case 6: v = when->date().dayOfWeek() % 7 + 1; break;  // Sunday is 1
    }
    sqlite3_result_int(ctx, v);
}

enum class Conversion { Int, Fix, CInt, CLng, CDbl };

template<Conversion Kind>
void fnConvert(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const auto n = argNumber(argv[0]);
    // Null has already returned, so this means a blob or text that is not a number.
    if (!n)
        return resultError(ctx, QStringLiteral("no es un número: %1").arg(argText(argv[0])));
    double v = *n;
    switch (Kind) {
    // Floor and truncation differ below zero: int(-2.5) is -3, fix(-2.5) is -2.
    case Conversion::Int: return resultNumber(ctx, std::floor(v));
    case Conversion::Fix: return resultNumber(ctx, std::trunc(v));
    // Stays REAL even for whole values, unlike resultNumber, so cdbl(7) / 2 is 3.5 and not an
    // integer division.
    case Conversion::CDbl: return sqlite3_result_double(ctx, v);
    case Conversion::CInt:
    case Conversion::CLng: {
        // VB rounds halves to even here.
        v = std::nearbyint(v);
        // The range is tested after rounding: cint(32767.4) gives 32767, while 32767.5 rounds to
        // 32768 and is refused. The lower limit is one further out, -32768.
        const double limit = Kind == Conversion::CInt ? 32767.0 : 2147483647.0;
        if (v > limit || v < -limit - 1)
            return resultError(ctx, QStringLiteral("desbordamiento: %1").arg(*n));
        return sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(v));
    }
    }
}

struct FunctionEntry {
    const char *name;
    // The exact number of arguments; an optional argument takes one entry per count.
    int args;
    void (*fn)(sqlite3_context *, int, sqlite3_value **);
};

// SQLite picks an entry by name and argument count, so a call with a count not listed here does
// not reach these callbacks. The tpv_ names must match the prefix that rewrite writes.
const FunctionEntry kFunctions[] = {
    {"val", 1, fnVal},
    {"mid", 2, fnMid},
    {"mid", 3, fnMid},
    {"tpv_left", 2, fnLeft},
    {"tpv_right", 2, fnRight},
    {"len", 1, fnLen},
    {"instr", 2, fnInstr},
    {"instr", 3, fnInstr},
    {"ucase", 1, fnUcase},
    {"lcase", 1, fnLcase},
    {"iif", 3, fnIif},
    {"nz", 1, fnNz},
    {"nz", 2, fnNz},
    {"cdate", 1, fnCdate},
    {"format", 1, fnFormat},
    {"format", 2, fnFormat},
    {"year", 1, fnDatePart<0>},
    {"month", 1, fnDatePart<1>},
    {"day", 1, fnDatePart<2>},
    {"hour", 1, fnDatePart<3>},
    {"minute", 1, fnDatePart<4>},
    {"second", 1, fnDatePart<5>},
    {"weekday", 1, fnDatePart<6>},
    {"int", 1, fnConvert<Conversion::Int>},
    {"fix", 1, fnConvert<Conversion::Fix>},
    {"cint", 1, fnConvert<Conversion::CInt>},
    {"clng", 1, fnConvert<Conversion::CLng>},
    {"cdbl", 1, fnConvert<Conversion::CDbl>},
};

} // namespace

QString rewriteDesktopSql(const QString &sql)
{
    RewriteRules rules;
    rules.dates = true;
    rules.joinWordCalls = true;
    rules.trueValue = -1;
    return rewrite(sql, rules);
}

// Dates and left/right stay off, so PostgreSQL's # operator and its own left() pass through
// unchanged.
QString rewriteBooleanWords(const QString &sql, int trueValue)
{
    RewriteRules rules;
    rules.trueValue = trueValue;
    return rewrite(sql, rules);
}

void registerDesktopFunctions(sqlite3 *db)
{
    for (const FunctionEntry &f : kFunctions) {
        // SQLITE_DETERMINISTIC promises the same result for the same arguments, which lets SQLite
        // evaluate a constant call once. A function that reads the clock or other changing state
        // must not be registered with it.
        const int rc = sqlite3_create_function_v2(db, f.name, f.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                                  nullptr, f.fn, nullptr, nullptr, nullptr);
        // Stops at the first refusal; the functions registered before it remain on the connection.
        if (rc != SQLITE_OK)
            throw DbError(ErrorKind::Other,
                          QStringLiteral("No se pudo registrar la función %1: %2")
                              .arg(QLatin1String(f.name), QString::fromUtf8(sqlite3_errmsg(db))),
                          QString::number(rc));
    }
}

} // namespace tpv::db::desktop
