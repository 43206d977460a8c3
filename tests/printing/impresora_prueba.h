#pragma once

#include "core/app.h"
#include "printing/esc_pos.h"
#include "printing/puerto_impresora.h"
#include "printing/spool_impresora.h"
#include "support/test_app.h"

#include <QByteArray>
#include <QFile>
#include <functional>
#include <initializer_list>

namespace tpv::test {

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out += char(v);
    return out;
}

// A till whose printer is a plain file standing in for the device, read
// back after each job.
class ImpresoraPrueba
{
public:
    ImpresoraPrueba() { vacia(); }

    App &app() { return t.app(); }
    const QString &ruta() const { return m_ruta; }

    void vacia()
    {
        QFile f(m_ruta);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }

    QByteArray leida() const
    {
        QFile f(m_ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin fichero>");
    }

    // What a job wrote after the start every document makes with its first
    // bytes (the printer initialised in the body's table); "<sin inicio>"
    // before the rest when a job that wrote something did not begin with it.
    static QByteArray trasInicio(const QByteArray &trabajo)
    {
        const QByteArray inicio = escpos::jobStart();
        if (trabajo.isEmpty())
            return trabajo;  // a job that wrote nothing has no start either
        return trabajo.startsWith(inicio) ? trabajo.mid(inicio.size()) : "<sin inicio>" + trabajo;
    }

    // One whole raw spooler job on the printer; what the printer got after
    // the job's start.
    QByteArray trabajoSpool(const std::function<void(App &)> &escribe)
    {
        vacia();
        if (!OpenPrinter(app(), m_ruta))
            return "<no se abre>";
        StartDocPrinter(app());
        StartPagePrinter(app());
        escribe(app());
        ClosePrinter(app());
        return trasInicio(leida());
    }

    // The printer opened as a port; what it got after the start.
    QByteArray trabajoPuerto(const std::function<void(App &, PuertoImpresora &)> &escribe)
    {
        vacia();
        PuertoImpresora puerto;
        if (!puerto.abre(app(), m_ruta))
            return "<no se abre>";
        escribe(app(), puerto);
        puerto.cierra();
        return trasInicio(leida());
    }

    TestApp t;

private:
    QString m_ruta = t.folder().file(QStringLiteral("impresora.prn"));
};

} // namespace tpv::test
