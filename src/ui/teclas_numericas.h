#pragma once

#include <functional>

class QKeyEvent;

namespace tpv::ui {

// What an entry of digits and the decimal comma does with a key press.
enum class TeclaNumerica {
    Acepta,  // Enter or Return: the dialog accepts
    Pasa,    // the entry takes the key: a digit, the comma or an editing key
    Traga,   // anything else, including the point, the minus sign and pastes
};

// Sorts a key press for such an entry. Backspace always edits; with
// `teclasEdicion` Delete, the arrows left and right, Home and End do too.
TeclaNumerica ClasificaTeclaNumerica(const QKeyEvent &tecla, bool teclasEdicion);

// An event filter's answer for such an entry: true when the key is kept
// from it, after running `acepta` on Enter.
bool FiltraTeclaNumerica(const QKeyEvent &tecla, bool teclasEdicion, const std::function<void()> &acepta);

} // namespace tpv::ui
