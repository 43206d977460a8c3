/*
 * Checks the Visual Basic style formatting and parsing functions with Spanish conventions: decimal
 * comma, dot for thousands, day before month. Nearly every test walks a table of inputs and
 * expected results, tracing the current case so that a failure names it. Rounding comes first,
 * then number and date patterns, then the entry point that chooses between them by value, then
 * parsing and day serials. The last test repeats a sample of the number cases under a
 * comma-decimal locale. One table of number cases serves two tests, the second of which calls the
 * formatter in varied orders to exercise its kept patterns.
 */
#include "platform/vb_format.h"
#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace tpv::fmt;

namespace {

// Gives UTF-8 bytes, which compare directly with the accented and euro literals in the tables and
// print legibly when a check fails.
std::string strVbFormat(const QString &s) { return s.toStdString(); }

// "QDate:2024-03-05" etc., so a wrong type shows as plainly as a wrong value.
std::string describeVbFormat(const QVariant &v)
{
    // A default QVariant, written {} in the tables, stands for text that was refused; it gets its
    // own word so that it can't match an empty value.
    if (!v.isValid())
        return "invalid";
    switch (v.typeId()) {
    case QMetaType::QDate: return "QDate:" + strVbFormat(v.toDate().toString(Qt::ISODate));
    case QMetaType::QTime: return "QTime:" + strVbFormat(v.toTime().toString(Qt::ISODateWithMs));
    case QMetaType::QDateTime: return "QDateTime:" + strVbFormat(v.toDateTime().toString(Qt::ISODateWithMs));
    // An unexpected type still yields its name and text, so the failure message shows what came
    // back.
    default: return std::string(v.typeName()) + ":" + strVbFormat(v.toString());
    }
}

// A negative count of decimals rounds to the left of the point.
struct RoundCase {
    double value;
    int decimals;
    double expected;
};

TEST(VbFormatRounding, HalfAwayFromZeroOnTheDecimalForm)
{
    // A tie is judged on the decimal digits, not the binary value: 1.005 * 100 is
    // 100.49999999999999 in binary, which plain rounding would turn into 1.00 instead of 1.01.
    // With -2 decimals the unit is a hundred, so 1250 is 12.5 units and goes to 13, that is 1300.
    const std::vector<RoundCase> cases = {
        {2.675, 2, 2.68},        // binary 2.67499999... still rounds up
        {1.005, 2, 1.01},
        {-2.675, 2, -2.68},
        {2.5, 0, 3},
        {-2.5, 0, -3},
        {0.125, 2, 0.13},
        {0.005, 2, 0.01},
        {0.004999, 2, 0},
        {1e-20, 2, 0},
        {0.1 + 0.2, 2, 0.3},
        {123456789.125, 2, 123456789.13},
        {1234.5678, -2, 1200},
        {1250, -2, 1300},
        {19.99 * 3, 2, 59.97},
        {7, 2, 7},
        {1.23456789012345678, 20, 1.23456789012346},  // beyond 15 digits: the 15-digit form
    };
    for (const RoundCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
        // The comparison allows a few units in the last place, far less than a wrongly rounded
        // digit.
        EXPECT_DOUBLE_EQ(roundHalfAway(c.value, c.decimals), c.expected);
    }
    EXPECT_TRUE(std::isnan(roundHalfAway(std::nan(""), 2)));
    // -0.0 compares equal to 0.0, so a value check would miss a leftover sign; the sign bit shows
    // it.
    EXPECT_FALSE(std::signbit(roundHalfAway(-0.001, 2)));  // no "-0"
}

struct NumberCase {
    double value;
    const char *pattern;
    const char *expected;
};

// Built on the first call and shared by reference, so both number tests check the same
// expectations.
const std::vector<NumberCase> &numberCases()
{
    // Up to three sections split by ';' serve positive, negative and zero values. A negative
    // section writes its own sign: -5 with "0.00;(0.00)" gives "(5,00)" with no minus. Scaling
    // comes before rounding: with "#,##0," 1234567 becomes 1234.567, then 1235, then "1.235".
    // Rounding comes before grouping, so 999.999 gains a digit and a separator as "1.000,00".
    static const std::vector<NumberCase> cases = {
        {1234.5, "##,##0.00", "1.234,50"},
        {0.5, "0.00", "0,50"},
        {7, "00", "07"},
        {-3.14159, "0.000", "-3,142"},
        {2.675, "0.00", "2,68"},
        {1.005, "0.00", "1,01"},
        {-2.5, "0", "-3"},
        {1234567.891, "#,##0.00", "1.234.567,89"},
        {-1234.5, "#,##0.00", "-1.234,50"},
        {0, "#,##0.00", "0,00"},
        {999.999, "#,##0.00", "1.000,00"},
        {7, "000", "007"},
        {1234, "0", "1234"},
        {0, "#", ""},
        {5, "#.##", "5,"},  // VB keeps the decimal point
        {5.1, "#.##", "5,1"},
        {0.5, "#.00", ",50"},
        {12.3, "0.0 \"€\"", "12,3 €"},
        {5, "\\#0", "#5"},
        {0.256, "0.0%", "25,6%"},
        {1234567, "#,##0,", "1.235"},  // trailing comma scales by a thousand
        {-0.001, "0.00", "0,00"},      // rounds to zero: no minus sign
        {1.5, "0.0000000000000000000000000000000000000000", "1,5000000000000000000000000000000000000000"},
        {-5, "0.00;(0.00)", "(5,00)"},
        {5, "0.00;(0.00)", "5,00"},
        {0, "0;-0;\"cero\"", "cero"},
        {-5, "0.0;;\"cero\"", "-5,0"},  // empty negative section uses the first
        {1234.5, "", "1234,5"},
        {0.1 + 0.2, "", "0,3"},
        {1e20, "", "1E+20"},
        {1234.5, "General Number", "1234,5"},
        {1234.5, "Fixed", "1234,50"},
        {1234.5, "Standard", "1.234,50"},
        {1234.5, "Currency", "1.234,50 €"},
        {0.125, "Percent", "12,50%"},
        {-1, "Yes/No", "Sí"},
        {0, "True/False", "Falso"},
    };
    return cases;
}

TEST(VbFormatNumber, SpanishSeparatorsAndPlaceholders)
{
    for (const NumberCase &c : numberCases()) {
        SCOPED_TRACE(testing::Message() << c.value << " with '" << c.pattern << "'");
        EXPECT_EQ(strVbFormat(formatNumber(c.value, QString::fromUtf8(c.pattern))), c.expected);
    }
}

// A pattern is read once and kept for the next call: each text is the same
// whatever pattern came before, the same one twice or another.
TEST(VbFormatNumber, TheSameTextWhateverPatternCameBefore)
{
    // Walking the table backwards gives most patterns a different predecessor from the one they
    // have in the forward test.
    const auto &cases = numberCases();
    for (auto it = cases.rbegin(); it != cases.rend(); ++it) {
        SCOPED_TRACE(testing::Message() << it->value << " with '" << it->pattern << "'");
        // The second pass asks for the pattern just used, so it must give the same text when the
        // kept form is reused.
        for (int vez = 0; vez < 2; ++vez)
            EXPECT_EQ(strVbFormat(formatNumber(it->value, QString::fromUtf8(it->pattern))), it->expected);
    }
    for (const NumberCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " with '" << c.pattern << "' after 0,00");
        // The result is dropped; the call only makes "0.00" the latest pattern before the one
        // under test.
        formatNumber(1, QStringLiteral("0.00"));
        EXPECT_EQ(strVbFormat(formatNumber(c.value, QString::fromUtf8(c.pattern))), c.expected);
    }
    // Several patterns kept at once: a few taking turns, then more patterns
    // than are kept, each pass pushing out the ones read before.
    for (int vuelta = 0; vuelta < 3; ++vuelta)
        for (size_t i = 0; i < cases.size(); ++i) {
            // Turn 0 cycles through the first five cases. Later turns step by 7 from an offset:
            // turn 1 visits 1, 8, 15 and so on. With 37 cases that step reaches each one once per
            // turn; a table size that is a multiple of 7 would leave most of them unvisited.
            const NumberCase &c = cases[vuelta == 0 ? i % 5 : (i * 7 + size_t(vuelta)) % cases.size()];
            SCOPED_TRACE(testing::Message() << c.value << " with '" << c.pattern << "' in turn " << vuelta);
            EXPECT_EQ(strVbFormat(formatNumber(c.value, QString::fromUtf8(c.pattern))), c.expected);
        }
}

struct DateCase {
    const char *pattern;
    const char *expected;
};

TEST(VbFormatDate, PatternsAndNamedFormats)
{
    // One fixed moment serves the whole table. Its hour is past noon, so 24-hour and AM/PM forms
    // differ, and its day and month have one digit, so padded and unpadded forms differ.
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 30, 15));  // a Tuesday
    // The counted fields for 5 March 2024: "q" is 1 as March is in the first quarter, "w" is 3 as
    // Sunday counts as 1, and "y" is 65, from 31 + 29 + 5 in a leap year. An empty pattern gives
    // the same text as "General Date".
    const std::vector<DateCase> cases = {
        {"dd/mm/yyyy", "05/03/2024"},
        {"d/m/yy", "5/3/24"},
        {"hh:mm", "14:30"},  // mm after hh is minutes
        {"hh:mm:ss", "14:30:15"},
        {"h:nn", "14:30"},
        {"DD/MM/YYYY HH:MM", "05/03/2024 14:30"},
        {"mm/yyyy", "03/2024"},
        {"hh \"h\" mm", "14 h 30"},
        {"yyyymmdd", "20240305"},
        {"ddd", "mar"},
        {"dddd", "martes"},
        {"mmm", "mar"},
        {"mmmm", "marzo"},
        {"ddd dd/mm", "mar 05/03"},
        {"hh:mm AM/PM", "02:30 PM"},
        {"h:mm a/p", "2:30 p"},
        {"q", "1"},
        {"w", "3"},
        {"ww", "10"},
        {"y", "65"},
        {"\\d\\d dd", "dd 05"},
        {"ddddd", "05/03/2024"},
        {"ttttt", "14:30:15"},
        {"Short Date", "05/03/2024"},
        {"Short Time", "14:30"},
        {"Long Time", "14:30:15"},
        {"Long Date", "martes, 5 de marzo de 2024"},
        {"Medium Date", "05-mar-24"},
        {"General Date", "05/03/2024 14:30:15"},
        {"", "05/03/2024 14:30:15"},
    };
    for (const DateCase &c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(strVbFormat(formatDateTime(when, QString::fromUtf8(c.pattern))), c.expected);
    }
}

TEST(VbFormatDate, SpanishWeekdayAbbreviations)
{
    // The order starts on Monday to match the start date below, so the index is also the number of
    // days added.
    const char *expected[] = {"lun", "mar", "mié", "jue", "vie", "sáb", "dom"};
    for (int i = 0; i < 7; ++i) {
        const QDateTime day(QDate(2024, 3, 4).addDays(i), QTime(0, 0));  // 4 March 2024 is a Monday
        EXPECT_EQ(strVbFormat(formatDateTime(day, QStringLiteral("ddd"))), expected[i]);
    }
    // Hour 0 shows as 12 on the twelve-hour clock, not as 00.
    EXPECT_EQ(strVbFormat(formatDateTime(QDateTime(QDate(2024, 3, 5), QTime(0, 5)), QStringLiteral("hh:mm AM/PM"))),
              "12:05 AM");
    // At exactly midnight "General Date" leaves the time out; with a time of day it shows both
    // parts.
    EXPECT_EQ(strVbFormat(formatDateTime(QDateTime(QDate(2024, 3, 5), QTime(0, 0)), QStringLiteral("General Date"))),
              "05/03/2024");
}

// The name labels the case in a failure, since the value may be of several types.
struct AnyCase {
    const char *name;
    QVariant value;
    const char *pattern;
    const char *expected;
};

TEST(VbFormatAny, PicksDateOrNumberByValueAndPattern)
{
    // The same kind of value can go either way. The number 45356.5 under a date pattern is read as
    // a day serial, its half day giving 12:00, while a date under "0" becomes its serial, 45356.
    // Text is tried as a date or number where it reads as one; "abc" passes through unchanged
    // under "0.00". True counts as -1 under a number pattern, as in Visual Basic.
    const std::vector<AnyCase> cases = {
        {"date", QDate(2024, 3, 5), "Short Date", "05/03/2024"},
        {"date, no pattern", QDate(2024, 3, 5), "", "05/03/2024"},
        {"time", QTime(9, 5), "hh:mm", "09:05"},
        {"date-time", QDateTime(QDate(2024, 3, 5), QTime(9, 5)), "dd/mm/yyyy hh:nn", "05/03/2024 09:05"},
        {"ISO text date", QStringLiteral("2024-03-05"), "ddd dd", "mar 05"},
        {"ISO text date-time", QStringLiteral("2024-03-05 14:30:00"), "hh:mm", "14:30"},
        {"day-first text", QStringLiteral("05/03/2024"), "yyyy-mm-dd", "2024-03-05"},
        {"integer", qlonglong(1234), "#,##0", "1.234"},
        {"double", 1234.5, "#,##0.00", "1.234,50"},
        {"numeric text", QStringLiteral("1234,5"), "0.00", "1234,50"},
        {"other text", QStringLiteral("abc"), "0.00", "abc"},
        {"text to upper case", QStringLiteral("abc"), ">", "ABC"},
        {"day serial with a date pattern", 45356.5, "dd/mm/yyyy hh:nn", "05/03/2024 12:00"},
        {"date with a number pattern", QDate(2024, 3, 5), "0", "45356"},
        {"yes", true, "", "Verdadero"},
        {"yes as a number", true, "0", "-1"},
    };
    for (const AnyCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(strVbFormat(formatVb(c.value, QString::fromUtf8(c.pattern))), c.expected);
    }
    // An invalid value gives a null string, not merely an empty one, and isNull() tells the two
    // apart.
    EXPECT_TRUE(formatVb(QVariant(), QStringLiteral("0")).isNull());
}

// An empty optional means the text must be refused, which differs from reading as 0.
struct ParseCase {
    const char *text;
    std::optional<double> expected;
};

TEST(VbFormatParse, SpanishAndPlainNumbers)
{
    // When both separators occur, the last kind is the decimal one: "1.234,56" and "1,234.56" both
    // give 1234.56. A lone dot groups only if what precedes it could be a leading group: "1.234"
    // is 1234, but "1234.567" and "0.125" keep their decimals. Groups need three digits, so
    // "1.23.456" is refused. Outer spaces are dropped, inner ones are not accepted.
    const std::vector<ParseCase> cases = {
        {"1.234,56", 1234.56},
        {"3,5", 3.5},
        {"-2", -2},
        {"+4", 4},
        {"3.5", 3.5},
        {"1.234", 1234},  // a lone '.' before three digits groups thousands
        {"0.125", 0.125},
        {"1234.5", 1234.5},
        {"1234.567", 1234.567},
        {"1,234.56", 1234.56},
        {"1.234.567", 1234567},
        {"1.234.567,8", 1234567.8},
        {"  7 ", 7},
        {".5", 0.5},
        {"5,", 5},
        {"1e3", 1000},
        {"-2,5E-1", -0.25},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"-", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1.23.456", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1.234,5.6", std::nullopt},
        {"1e", std::nullopt},
        {"1.234e3", std::nullopt},
        {"1 234", std::nullopt},
    };
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = parseNumber(QString::fromUtf8(c.text));
        // Must be an assertion that stops the test: the comparison below reads the expected
        // optional, which would be undefined if only the parsed one held a value.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.expected);
        }
    }
}

// Holds both parsers' results for one text, so each row also shows where they differ.
struct DateTextCase {
    const char *text;
    QVariant dayFirst;  // parseDateTime
    QVariant iso;       // parseIsoDateTime
};

TEST(VbFormatParse, DatesAndTimes)
{
    const QDate d(2024, 3, 5);
    // The type follows what the text holds: a date, a time or both. Two-digit years up to 29 fall
    // in the 2000s and from 30 in the 1900s, so "1/1/29" is 2029 and "1/1/30" is 1930. Impossible
    // values such as 31 February are refused, not carried into the next month. Slashed dates and
    // AM/PM times are for the day-first parser alone, while ISO forms are read by both.
    const std::vector<DateTextCase> cases = {
        {"05/03/2024", d, {}},
        {"5/3/2024", d, {}},
        {"5-3-24", d, {}},
        {"5.3.95", QDate(1995, 3, 5), {}},
        {"1/1/29", QDate(2029, 1, 1), {}},
        {"1/1/30", QDate(1930, 1, 1), {}},
        {"05/03/2024 14:30", QDateTime(d, QTime(14, 30)), {}},
        {"05/03/2024 2:30:15 pm", QDateTime(d, QTime(14, 30, 15)), {}},
        {"12:00 AM", QTime(0, 0), {}},
        {"14:30", QTime(14, 30), QTime(14, 30)},
        {"2024-03-05", d, d},
        {"2024-03-05 14:30:15", QDateTime(d, QTime(14, 30, 15)), QDateTime(d, QTime(14, 30, 15))},
        {"2024-03-05T14:30:15.250", QDateTime(d, QTime(14, 30, 15, 250)), QDateTime(d, QTime(14, 30, 15, 250))},
        {"31/02/2024", {}, {}},
        {"14:61", {}, {}},
        {"25:00", {}, {}},
        {"13:00 PM", {}, {}},
        {"2024", {}, {}},
        {"5/3", {}, {}},
        {"05/03/2024 abc", {}, {}},
        {"abc", {}, {}},
    };
    for (const DateTextCase &c : cases) {
        SCOPED_TRACE(c.text);
        // Comparing descriptions checks the type too, so a date-time at midnight can't pass for a
        // plain date.
        EXPECT_EQ(describeVbFormat(parseDateTime(QString::fromUtf8(c.text))), describeVbFormat(c.dayFirst));
        EXPECT_EQ(describeVbFormat(parseIsoDateTime(QString::fromUtf8(c.text))), describeVbFormat(c.iso));
    }
}

TEST(VbFormatParse, DaySerialRoundTrip)
{
    // Day 0 is 30 December 1899 and the fraction is the time of day. Before day 0 the fraction
    // still runs forward from midnight: -1.25 is one day back, 29 December, plus a quarter day,
    // 06:00, not 18:00 on the 28th.
    const struct {
        QDateTime when;
        double serial;
    } cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0},
        {QDateTime(QDate(2024, 3, 5), QTime(12, 0)), 45356.5},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.serial);
        // Both directions are checked on each row, so two errors that cancel out in a round trip
        // would still show.
        EXPECT_DOUBLE_EQ(toDaySerial(c.when), c.serial);
        EXPECT_EQ(fromDaySerial(c.serial), c.when);
    }
    // A serial a hair short of a whole second still shows that second.
    EXPECT_EQ(fromDaySerial(45356.6).time(), QTime(14, 24));
}

// A Spanish till runs with LC_NUMERIC set to a comma-decimal locale; the
// number forms must not follow it.
TEST(ComaDecimalLocale, NumbersReadAndShowAsUnderTheCLocale)
{
    // Comes before the parsing and formatting calls, since they are meant to run with the comma
    // locale in force.
    tpv::test::CommaDecimalLocale locale;
    TPV_REQUIRE_COMMA_LOCALE(locale);
    // Texts with a dot matter most here: a C library read such as strtod() under a comma locale
    // stops "2.5" at the dot and gives 2. The overflowing "1e400" must still count as a number and
    // come back as infinity, not be refused.
    const struct {
        const char *text;
        double value;
    } reads[] = {
        {"2,5", 2.5}, {"0,75", 0.75}, {"1.234,56", 1234.56}, {"2.5", 2.5}, {"-3,25", -3.25},
        {"1,234.5", 1234.5}, {"1e3", 1000}, {"1.5e-2", 0.015}, {"1e400", HUGE_VAL},
    };
    for (const auto &c : reads) {
        SCOPED_TRACE(c.text);
        const auto got = parseNumber(QString::fromUtf8(c.text));
        ASSERT_TRUE(got.has_value());
        EXPECT_DOUBLE_EQ(*got, c.value);
    }
    // Covers fixed decimals, grouping, the empty pattern, an exponent and a percentage, as each
    // could pick up the locale's decimal sign on its way to text.
    const struct {
        double value;
        const char *pattern;
        const char *expected;
    } shows[] = {
        {2.5, "0.00", "2,50"},
        {1234.56, "#,##0.00", "1.234,56"},
        {2.5, "", "2,5"},
        {-0.125, "0.000", "-0,125"},
        {1e20, "", "1E+20"},
        {0.5, "0%", "50%"},
    };
    for (const auto &c : shows)
        EXPECT_EQ(strVbFormat(formatNumber(c.value, QString::fromUtf8(c.pattern))), c.expected) << c.value << " " << c.pattern;
    // Rounding goes by decimal digits, so it is checked here as well: a misread decimal sign would
    // lose the fraction.
    EXPECT_DOUBLE_EQ(roundHalfAway(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(roundHalfAway(-1234.5678, 3), -1234.568);
    // Goes through both directions in one call: the text is read as 3.5, then written with a comma
    // again.
    EXPECT_EQ(strVbFormat(formatVb(QStringLiteral("3,5"), QStringLiteral("0.0"))), "3,5");
}

} // namespace
