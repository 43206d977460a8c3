#pragma once

#include <QRect>

namespace tpv::ui {

// The screens' designs were measured in twips; 15 twips make one pixel.
inline constexpr int kTwipsPerPixel = 15;

// Twips to pixels, to the nearest pixel (halves away from zero).
constexpr int twips(int value)
{
    return (value >= 0 ? value + kTwipsPerPixel / 2 : value - kTwipsPerPixel / 2) / kTwipsPerPixel;
}

// A rectangle given as left, top, width and height in twips.
inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

} // namespace tpv::ui
