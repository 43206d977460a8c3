#pragma once

#include "cierres_fixture.h"
#include "closing/impresion_x.h"
#include "closing/informe_x.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/parametros_documentos.h"
#include "support/golden.h"

#include <algorithm>

namespace tpv::test {

// The closing fixture that sets an X report up from a golden case's input.
class EntradaXTest : public CierresTest
{
protected:
    // The report of the input: the fixture's period and its open table
    // (prices without VAT) when named, the print settings it gives, and the
    // screen's count. "DineroEnCaja = esperado" leaves the expected cash in
    // the cash cell, as the screen does before a count.
    ModeloX modeloX(const EntradaGolden &e, ConteoPantallaX &c)
    {
        if (e.siNo("Periodo"))
            periodo();
        if (e.siNo("MesaAbierta"))
            mesaAbierta(false);
        if (e.tiene("ImprimirComensales"))
            t->state<AjustesImpresion>().ImprimirComensales = e.siNo("ImprimirComensales");
        if (e.tiene("ImprimeComisiones"))
            t->state<ParametrosDocumentos>().ImprimeComisiones = e.siNo("ImprimeComisiones");
        if (e.tiene("AnchoTicket"))
            t->state<AjustesImpresoras>().AnchoTicket = e.texto("AnchoTicket");
        const ModeloX m = CalculaModeloX(t.app(), e.texto("Caja"));
        c = ConteoPantallaX{};
        c.Introducido = e.siNo("Contado");
        if (e.tiene("Conteo")) {
            // Each piece is "face value as shown:pieces"; the other records stay empty.
            c.PorMonedas = true;
            for (const QString &pieza : e.texto("Conteo").split(u' ', Qt::SkipEmptyParts)) {
                const QStringList partes = pieza.split(u':');
                const auto &valores = ValoresMonedas();
                const Centimos valor = ACentimos(partes.value(0));
                const auto v = std::find(valores.begin(), valores.end(), valor);
                EXPECT_NE(v, valores.end()) << pieza.toStdString();
                if (v != valores.end())
                    c.Conteo[std::size_t(v - valores.begin())] = {partes.value(1).toInt(), partes.value(0), *v};
            }
        }
        c.DineroEnCaja = e.texto("DineroEnCaja") == QLatin1String("esperado") ? m.TotalesContado
                                                                                : ACentimos(e.numero("DineroEnCaja"));
        return m;
    }
};

} // namespace tpv::test
