#pragma once

#include "printing/superficie_pagina.h"
#include "state/formato_factura.h"

#include <QImage>
#include <QPainter>
#include <memory>

namespace tpv::test {

// A layout field of kind `tipo` at `columna` and `fila` (cm), in Arial, of
// the text and size given (0: the layout's default size).
inline CampoFormato CampoPrueba(const char *tipo, double columna, double fila = 0, const char *texto = "",
                                double tamano = 0)
{
    CampoFormato c;
    c.TipoDato = QString::fromLatin1(tipo);
    c.Texto = QString::fromUtf8(texto);
    c.Columna = columna;
    c.Fila = fila;
    c.Fuente = QStringLiteral("Arial");
    c.Tamano = tamano;
    return c;
}

// An A4 page at 144 dots per inch (10 twips a dot) to draw on.
class PaginaPrueba
{
public:
    PaginaPrueba()
        : m_imagen(1190, 1684, QImage::Format_RGB32)
    {
        m_imagen.setDotsPerMeterX(qRound(144 / 0.0254));
        m_imagen.setDotsPerMeterY(qRound(144 / 0.0254));
        m_imagen.fill(Qt::white);
        m_painter = std::make_unique<QPainter>(&m_imagen);
        m_superficie = std::make_unique<SuperficiePagina>(*m_painter, [this] {
            ++saltos;
            return true;
        });
    }

    SuperficiePagina &sup() { return *m_superficie; }
    const QList<SuperficiePagina::Elemento> &elementos() const { return m_superficie->elementos(); }
    // The first text drawn that equals `texto`; nullptr when none.
    const SuperficiePagina::Elemento *texto(const QString &texto) const
    {
        for (const auto &e : elementos())
            if (e.tipo == SuperficiePagina::Elemento::Texto && e.texto == texto)
                return &e;
        return nullptr;
    }
    int saltos = 0;

private:
    QImage m_imagen;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<SuperficiePagina> m_superficie;
};

} // namespace tpv::test
