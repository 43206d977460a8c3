/*
 * Builds the dialogs' windows, frames and texts; the sized and the frameless set-ups both end in
 * the four-argument PreparaVentana, so the look is applied in one place.
 */
#include "ui/ventana_dialogo.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPalette>

namespace tpv::ui {

void PreparaVentana(QWidget &ventana, const QString &nombre, const QString &titulo, const QColor &fondo)
{
    ventana.setObjectName(nombre);
    ventana.setWindowTitle(titulo);
    applyDialogStyle(ventana, fondo);
}

void PreparaVentana(QWidget &ventana, const QString &nombre, const QString &titulo, const QSize &tamano,
                    const QColor &fondo)
{
    PreparaVentana(ventana, nombre, titulo, fondo);
    ventana.resize(tamano);
}

void PreparaDialogoSinMarco(QDialog &dialogo, const QString &nombre, const QString &titulo, const QColor &fondo)
{
    // setWindowFlags replaces the earlier flags and hides a window already shown, so this belongs
    // before the dialog opens.
    dialogo.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dialogo.setModal(true);
    PreparaVentana(dialogo, nombre, titulo, fondo);
}

QFrame *MarcoCentrado(QWidget &padre, const QSize &tamano)
{
    auto *marco = new QFrame(&padre);
    marco->setObjectName(QStringLiteral("FrameCentrado"));
    marco->setFixedSize(tamano);
    return marco;
}

QLabel *TextoDialogo(QWidget &padre, const QString &nombre, const QString &texto, const QRect &donde)
{
    auto *l = new QLabel(texto, &padre);
    l->setObjectName(nombre);
    l->setWordWrap(true);
    l->setGeometry(donde);
    // Starting from the label's own palette keeps its other colours; it fills no background, so
    // the parent's shows through.
    QPalette letra = l->palette();
    letra.setColor(QPalette::WindowText, kDialogText);
    l->setPalette(letra);
    return l;
}

} // namespace tpv::ui
