/*
 * Sorts a table of key presses for two kinds of entry, then tries three presses on the filter. A
 * key is accepted, passed on or swallowed, and the flag given to ClasificaTeclaNumerica picks the
 * column to compare with. FiltraTeclaNumerica acts on the key: it runs the callback for Enter and
 * returns true when the key must go no further.
 */
#include "ui/teclas_numericas.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace tpv::ui {
namespace {

struct CasoTecla {
    const char *nombre;
    int tecla;
    Qt::KeyboardModifiers modificadores;
    const char16_t *texto;
    TeclaNumerica sinEdicion;  // the password entry
    TeclaNumerica conEdicion;  // the quantity keypad
};

// The columns differ only for Delete, Left and End, which pass just where editing is allowed.
// Modifiers count too: a digit with Alt is swallowed, while one from the numeric keypad passes
// like any other.
const CasoTecla kCasos[] = {
    {"Intro", Qt::Key_Return, Qt::NoModifier, u"\r", TeclaNumerica::Acepta, TeclaNumerica::Acepta},
    {"IntroNumerico", Qt::Key_Enter, Qt::KeypadModifier, u"\r", TeclaNumerica::Acepta, TeclaNumerica::Acepta},
    {"Retroceso", Qt::Key_Backspace, Qt::NoModifier, u"\b", TeclaNumerica::Pasa, TeclaNumerica::Pasa},
    {"Suprimir", Qt::Key_Delete, Qt::NoModifier, u"", TeclaNumerica::Traga, TeclaNumerica::Pasa},
    {"FlechaIzquierda", Qt::Key_Left, Qt::NoModifier, u"", TeclaNumerica::Traga, TeclaNumerica::Pasa},
    {"Fin", Qt::Key_End, Qt::NoModifier, u"", TeclaNumerica::Traga, TeclaNumerica::Pasa},
    {"Cifra", Qt::Key_7, Qt::NoModifier, u"7", TeclaNumerica::Pasa, TeclaNumerica::Pasa},
    {"CifraDelTecladoNumerico", Qt::Key_0, Qt::KeypadModifier, u"0", TeclaNumerica::Pasa, TeclaNumerica::Pasa},
    {"Coma", Qt::Key_Comma, Qt::NoModifier, u",", TeclaNumerica::Pasa, TeclaNumerica::Pasa},
    {"Punto", Qt::Key_Period, Qt::NoModifier, u".", TeclaNumerica::Traga, TeclaNumerica::Traga},
    {"Menos", Qt::Key_Minus, Qt::NoModifier, u"-", TeclaNumerica::Traga, TeclaNumerica::Traga},
    {"Letra", Qt::Key_A, Qt::NoModifier, u"a", TeclaNumerica::Traga, TeclaNumerica::Traga},
    {"PegarConControl", Qt::Key_V, Qt::ControlModifier, u"\x16", TeclaNumerica::Traga, TeclaNumerica::Traga},
    {"CifraConAlt", Qt::Key_1, Qt::AltModifier, u"1", TeclaNumerica::Traga, TeclaNumerica::Traga},
};

class TeclasNumericas : public ::testing::TestWithParam<CasoTecla> {};

TEST_P(TeclasNumericas, SortsTheKeyForBothEntries)
{
    const CasoTecla &c = GetParam();
    // The event is built by hand, so neither a widget nor the focus is needed.
    const QKeyEvent tecla(QEvent::KeyPress, c.tecla, c.modificadores, QString::fromUtf16(c.texto));
    EXPECT_EQ(ClasificaTeclaNumerica(tecla, false), c.sinEdicion);
    EXPECT_EQ(ClasificaTeclaNumerica(tecla, true), c.conEdicion);
}

TEST(FiltraTeclaNumerica, AcceptsOnEnterAndKeepsOnlyWhatTheEntryTakes)
{
    int aceptadas = 0;
    const auto acepta = [&] { ++aceptadas; };
    const QKeyEvent intro(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    const QKeyEvent cifra(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    const QKeyEvent punto(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
    EXPECT_TRUE(FiltraTeclaNumerica(intro, false, acepta));
    EXPECT_EQ(aceptadas, 1);
    EXPECT_FALSE(FiltraTeclaNumerica(cifra, false, acepta));
    // True again, but the count stays at 1: the return value says the key was consumed, not that
    // the entry was accepted.
    EXPECT_TRUE(FiltraTeclaNumerica(punto, true, acepta));
    EXPECT_EQ(aceptadas, 1);
}

// nombre becomes part of the test's name, so it must be unique and hold only ASCII letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Casos, TeclasNumericas, ::testing::ValuesIn(kCasos),
                         [](const auto &info) { return std::string(info.param.nombre); });

} // namespace
} // namespace tpv::ui
