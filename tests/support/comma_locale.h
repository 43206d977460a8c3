#pragma once

#include <clocale>
#include <string>

namespace tpv::test {

// Switches the C library to a comma-decimal locale for one test, as a
// Spanish till runs, and puts the previous locale back afterwards. active()
// is false when the machine lacks the locale (scripts/setup generates it).
class CommaDecimalLocale
{
public:
    CommaDecimalLocale()
    {
        if (const char *current = std::setlocale(LC_ALL, nullptr))
            m_previous = current;
        for (const char *name : {"es_ES.UTF-8", "es_ES.utf8"}) {
            if (std::setlocale(LC_ALL, name)) {
                m_active = std::localeconv()->decimal_point == std::string(",");
                break;
            }
        }
    }
    ~CommaDecimalLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }

    CommaDecimalLocale(const CommaDecimalLocale &) = delete;
    CommaDecimalLocale &operator=(const CommaDecimalLocale &) = delete;

    bool active() const { return m_active; }

private:
    std::string m_previous = "C";
    bool m_active = false;
};

} // namespace tpv::test

// Skips the test, saying why, when the comma-decimal locale is missing.
#define TPV_REQUIRE_COMMA_LOCALE(locale)                                                                    \
    if (!(locale).active())                                                                                 \
    GTEST_SKIP() << "locale es_ES.UTF-8 is not installed (scripts/setup generates it)"
