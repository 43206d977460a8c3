#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

// Locale-free number and date formatting and parsing in the Spanish forms the
// till has always shown ("1.234,56", "05/03/2024"), following the patterns of
// VB's Format. Pure functions: no locale, no clock.
namespace tpv::fmt {

// Rounds half away from zero on the value's 15-significant-digit decimal
// form, so 2.675 gives 2.68 as a decimal calculator would. Negative
// decimals round to tens, hundreds, ... NaN and infinities come back as they are.
double roundHalfAway(double value, int decimals);

// Formats a number with a VB number pattern: '0' digit or zero, '#' digit or
// nothing, '.' decimal point (shown as ','), ',' thousands grouping (shown as
// '.'), '%' (value times 100), literals in double quotes or after '\', and up
// to three ';' sections (positive;negative;zero). Named formats: "General
// Number", "Fixed", "Standard", "Currency", "Percent", "Yes/No", "True/False",
// "On/Off". An empty pattern gives the general form ("1234,5").
// A value that rounds to zero shows no minus sign.
QString formatNumber(double value, const QString &pattern);

// Formats a date and time with a VB date pattern: d dd ddd dddd ddddd dddddd,
// m mm mmm mmmm (m/mm right after h/hh means minutes), yy yyyy y, h hh, n nn,
// s ss, w ww q c ttttt, AM/PM am/pm A/P a/p; names are Spanish. Named formats:
// "General Date", "Long Date", "Medium Date", "Short Date" (dd/mm/yyyy),
// "Long Time" (hh:mm:ss), "Medium Time", "Short Time" (hh:mm).
QString formatDateTime(const QDateTime &value, const QString &pattern);

// Format(value, pattern) for any value: dates and times (and text that reads
// as a date or time) through formatDateTime, numbers (and numeric text)
// through formatNumber; a number with a date pattern is a day serial (days
// since 30/12/1899). Other text comes back as it is ('>' and '<' change its
// case). Null gives a null QString.
QString formatVb(const QVariant &value, const QString &pattern);

// True when the pattern formats dates rather than numbers.
bool isDatePattern(const QString &pattern);

// Reads a number typed or stored as text: "1.234,56", "3,5", "-2", "3.5",
// "1,234.56". Rules: blanks around are ignored; when both ',' and '.' appear
// the last one is the decimal separator; a lone ',' is the decimal
// separator; a lone '.' is the decimal separator unless exactly three digits
// follow it and one to three non-zero-led digits precede it, in which case
// it groups thousands as in Spanish ("1.234" is 1234, "0.125" and "1234.5"
// are decimals); several equal separators group thousands and each group
// after the first must have three digits. An exponent ("1e3") is accepted
// without grouping. Returns nullopt for anything else.
std::optional<double> parseNumber(const QString &text);

// Reads ISO 8601 text: "yyyy-MM-dd", "yyyy-MM-dd HH:mm[:ss[.zzz]]" (or with
// 'T'), "HH:mm[:ss]". Returns a QDate, QDateTime or QTime; an invalid
// QVariant when the text is not such a value.
QVariant parseIsoDateTime(const QString &text);

// Reads a date or time as the till writes it, day first: "5/3/2024",
// "05-03-24", "05/03/2024 14:30[:15]", "2:30 PM", "14:30", or ISO. Two-digit
// years 00-29 are 2000-2029, 30-99 are 1930-1999. Same results as
// parseIsoDateTime.
QVariant parseDateTime(const QString &text);

// The ISO text the databases store: "yyyy-MM-dd", "HH:mm:ss" or
// "yyyy-MM-dd HH:mm:ss". Empty for anything that is not a date or time.
QString isoText(const QVariant &dateOrTime);

// Day serial of the desktop dates (days since 30/12/1899, time as fraction)
// and back.
double toDaySerial(const QDateTime &value);
QDateTime fromDaySerial(double serial);

} // namespace tpv::fmt
