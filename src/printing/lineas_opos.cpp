/*
 * Turns report lines into print-job elements and hands them to the receipt printer's job folder as
 * one job. ImprimeLineasOpos first looks for an error left earlier, then gathers logo, header,
 * lines, footer and cut in paper order, and ImprimeElementosOpos writes and delivers them. Nothing
 * is written until the whole list is built.
 */
#include "printing/lineas_opos.h"

#include "core/app.h"
#include "printing/definicion_ticket.h"
#include "printing/fichero_opos.h"
#include "printing/lineas_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/texto_impresora.h"
#include "state/ajustes_impresion.h"
#include "state/rutas_opos.h"

#include <QList>

namespace tpv {

namespace {

constexpr int kCentradoOpos = 1;

// A header or footer text as the job prints it: double size when enlarged,
// size 2 when bold, else plain.
ElementoOpos textoDefinidoOpos(const DefinicionTicket &d, bool recortado)
{
    // Expandido is tested first, so a text both enlarged and bold gets 4, not 2.
    const int tamano = d.Expandido ? 4 : d.Negrita ? 2 : 1;
    return ElementoOpos{1, tamano, kCentradoOpos, ConvierteAcentos(recortado ? d.Texto.trimmed() : d.Texto)};
}

} // namespace

bool ImprimeLineasOpos(App &app, const QString &impresora, const QStringList &lineas, bool conCabecera, bool conPie)
{
    if (CompruebaErrorImpresora(app, app.state<RutasOpos>().RutaOposResultado, impresora))
        return false;
    const auto &tt = app.state<TextosTicket>();
    QList<ElementoOpos> elementos;
    if (app.state<AjustesImpresion>().ImprimeLogo)
        elementos << ElementoOpos{8, 1, kCentradoOpos, QStringLiteral("-")};
    // Header texts are trimmed at both ends; the footer ones below keep their blanks.
    if (conCabecera)
        for (int i = 0; i <= 5; ++i)
            if (tt.DefinicionesTicket[size_t(i)].Mostrar)
                elementos << textoDefinidoOpos(tt.DefinicionesTicket[size_t(i)], true);
    for (const QString &linea : lineas)
        elementos << ElementoOpos{1, 3, kCentradoOpos, linea};
    if (conPie)
        for (int i = 6; i <= 10; ++i)
            if (tt.DefinicionesTicket[size_t(i)].Mostrar)
                elementos << textoDefinidoOpos(tt.DefinicionesTicket[size_t(i)], false);
    // The cut must stay last, after the optional footer.
    elementos << ElementoOpos{99, 4, kCentradoOpos, QString()};
    QString error;
    if (!ImprimeElementosOpos(app, elementos, error)) {
        InformaFalloImpresora(app, TextoFalloImpresion(error), AvisoImpresora::LogYAviso);
        return false;
    }
    return true;
}

} // namespace tpv
