#include "printing/listado_impreso.h"

#include "backoffice/listados.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/fechas.h"
#include "platform/print_output.h"
#include "platform/vb_format.h"
#include "printing/comandos_impresora.h"
#include "printing/impresora_pdf.h"
#include "printing/impresoras_sistema.h"
#include "printing/puerto_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "printing/superficie_pagina.h"
#include "printing/texto_impresora.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"

namespace tpv {

namespace {

const QString kModo1 = QString(QChar(27)) + QChar(33) + QChar(1);
constexpr double kCm = 567.0;
constexpr int kLineasPagina = 48;

// The printer's code page for the text, the printer codes kept as they are.
QString paraImpresora(const QString &linea)
{
    QString out;
    QString tramo;
    for (qsizetype i = 0; i < linea.size(); ++i) {
        if (linea[i] == QChar(27) && i + 2 < linea.size()) {
            out += ConvierteAcentos(tramo) + linea.mid(i, 3);
            tramo.clear();
            i += 2;
        } else {
            tramo += linea[i];
        }
    }
    return out + ConvierteAcentos(tramo);
}

// One listing line for a text printer: as built, with its codes, else the
// composed columns; in the printer's code page.
QString lineaTexto(const ListadoVisor &listado, int i)
{
    const LineaVisor &l = listado.Lineas.at(i);
    return l.TextoCodigos.isEmpty() ? ConvierteAcentos(ComponeLineaVisor(listado, i)) : paraImpresora(l.TextoCodigos);
}

} // namespace

bool PausaTrasLineaVisor(int n, bool ticketCorto, bool spool)
{
    if (n <= 0)
        return false;
    if (ticketCorto)
        return n % 12 == 0;
    return spool && n % 50 == 0;
}

bool ImprimeVisorSpool(App &app, const ListadoVisor &listado, const QString &impresora)
{
    const auto &ai = app.state<AjustesImpresion>();
    const ResultadoSpool r = ImprimeTrabajoSpool(
        app, impresora,
        [&] {
            EscribeLineaSpool(app, kModo1);
            EscribeLineaSpool(app, ConvierteAcentos(listado.TituloListado));
            EscribeLineaSpool(app, QString());
            EscribeLineaSpool(app, QString());
            EscribeLineaSpool(app, kModo1);
            for (int i = 0; i < listado.Lineas.size(); ++i) {
                EscribeLineaSpool(app, lineaTexto(listado, i));
                if (PausaTrasLineaVisor(i + 1, ai.TicketCorto, true))
                    Espera(ai.PausaImpresion);
            }
            for (int i = 0; i < 4; ++i)
                EscribeLineaSpool(app, QString());
            EscribeLineaSpool(app, kModo1);
            CortaPapelSpool(app);
        },
        AvisoImpresora::Aviso, true);
    return r.ok;
}

bool ImprimeVisorPuerto(App &app, const ListadoVisor &listado, const QString &puerto)
{
    PuertoImpresora p;
    if (!p.abre(app, puerto.toUpper())) {
        Aviso(app, TextoImpresoraNoDisponible(puerto.toUpper()));
        return false;
    }
    p.escribe(kModo1);
    p.escribeLinea(ConvierteAcentos(listado.TituloListado));
    p.escribeLinea();
    p.escribeLinea();
    p.escribe(kModo1);
    const auto &ai = app.state<AjustesImpresion>();
    for (int i = 0; i < listado.Lineas.size(); ++i) {
        p.escribeLinea(lineaTexto(listado, i));
        if (PausaTrasLineaVisor(i + 1, ai.TicketCorto, false))
            Espera(ai.PausaImpresion);
    }
    for (int i = 0; i < 4; ++i)
        p.escribeLinea();
    p.escribe(kModo1);
    CortaPapelPuerto(app, p);
    if (!p.cierra()) {
        Aviso(app, TextoFalloImpresion(p.error()));
        return false;
    }
    return true;
}

void DibujaListadoVisor(App &app, SuperficiePagina &pagina, const ListadoVisor &listado)
{
    const bool izquierda = app.state<AjustesImpresoras>().TicketDefWindows;
    pagina.ponFuente(QStringLiteral("Courier New"), 9, false);
    pagina.escribe(0, 0, listado.TituloListado);
    int enPagina = 0;
    for (const LineaVisor &l : listado.Lineas) {
        if (enPagina == kLineasPagina) {
            pagina.saltoPagina();
            enPagina = 0;
        }
        const double y = 3 * kCm + enPagina * 0.5 * kCm;
        pagina.ponFuente(QStringLiteral("Courier New"), 8, l.Negrita);
        for (const QString &columna : listado.ColumnasVisor) {
            const double x = izquierda ? 0 : fmt::parseNumber(columna).value_or(0) * kCm;
            pagina.escribe(x, y, l.Texto);
        }
        ++enPagina;
    }
}

bool ImprimeListadoVisor(App &app, const ListadoVisor &listado, const QString &impresora)
{
    const QString prefijo = impresora.left(3).toUpper();
    if (prefijo == u"COM" || prefijo == u"LPT")
        return ImprimeVisorPuerto(app, listado, impresora);
    if (EsImpresoraTicket(impresora))
        return ImprimeVisorSpool(app, listado, impresora);
    auto &sistema = app.state<ImpresorasSistema>();
    if (sistema.EstaInstalada && sistema.EstaInstalada(impresora))
        sistema.ImpresoraActual = impresora;
    app.state<NombreImpresionPdf>().Nombre = QStringLiteral("Listado");
    platform::PageOutput salida;
    try {
        if (auto r = sistema.Comienza(salida, sistema.ImpresoraActual); !r) {
            Aviso(app, TextoImpresoraNoDisponible(sistema.ImpresoraActual));
            return false;
        }
        SuperficiePagina pagina(salida.painter(), [&salida] { return bool(salida.newPage()); });
        DibujaListadoVisor(app, pagina, listado);
    } catch (const std::exception &ex) {
        if (salida.isActive())
            salida.end();
        Aviso(app, TextoFalloImpresion(TextoError(ex)));
        return false;
    }
    if (auto r = salida.end(); !r) {
        Aviso(app, TextoFalloImpresion(r.error));
        return false;
    }
    return true;
}

void InstalaImpresionListados(App &app)
{
    app.state<ImpresionListados>().Imprime = ImprimeListadoVisor;
}

} // namespace tpv
