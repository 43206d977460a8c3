#pragma once

#include <QLineEdit>
#include <QVariant>

namespace tpv::ui {

// Marks a screen's box as the one the card and barcode reader writes to
// while that screen is in front. `largo` is how many characters of a read
// the box takes (0: the whole read).
inline void MarcaCajaTarjeta(QLineEdit *caja, int largo = 0)
{
    caja->setProperty("cajaTarjeta", true);
    caja->setProperty("largoLecturaTarjeta", largo);
}

inline bool EsCajaTarjeta(const QLineEdit *caja) { return caja->property("cajaTarjeta").toBool(); }

// The part of a read the box takes.
inline QString LecturaParaCaja(const QLineEdit *caja, const QString &lectura)
{
    const int largo = caja->property("largoLecturaTarjeta").toInt();
    return largo > 0 ? lectura.left(largo) : lectura;
}

} // namespace tpv::ui
