#include "ui/ventana_dialogo.h"

#include <QDialog>
#include <QFrame>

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

} // namespace tpv::ui
