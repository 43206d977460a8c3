/*
 * Gives the raw kitchen and office slips their common texts and sends their rows to a port or
 * spooler job that is already open. SalidaTicketCocina uses the port when it was given one, and
 * m_ok carries the first failure through the later calls, so a caller can write a whole slip and
 * ask ok() once at the end. It neither opens nor closes its target.
 */
#include "kitchen/salida_ticket_cocina.h"

#include "core/app.h"
#include "core/descripcion_calificador.h"
#include "platform/vb_format.h"
#include "printing/esc_pos.h"
#include "printing/puerto_impresora.h"
#include "printing/spool_impresora.h"
#include "printing/texto_impresora.h"
#include "state/estado_pantalla_ventas.h"
#include "state/linea_ticket.h"
#include "state/parametros_cocina.h"

namespace tpv {

QString ModoTicketCocina(int n) { return escpos::printModeText(n); }

QString CantidadTicketCocina(double valor) { return fmt::formatNumber(valor, QString()); }

QStringList CalificadoresTicketCocina(App &app, const LineaTicket &l, QString (*convierte)(const QString &))
{
    QStringList textos;
    for (const short codigo : {l.Calificador1, l.Calificador2, l.Calificador3, l.Calificador4, l.Calificador5})
        if (codigo != 0)
            textos << convierte(DameDescripcionCalificador(app, codigo));
    return textos;
}

std::optional<QString> EtiquetaLlevarTicketCocina(App &app, bool aplica)
{
    if (!aplica)
        return std::nullopt;
    const auto &k = app.state<ParametrosCocina>();
    if (app.state<EstadoPantallaVentas>().EstePedidoParaLlevar)
        return k.CocinaLlevar;
    if (k.CocinaSala.trimmed().isEmpty())
        return std::nullopt;
    return k.CocinaSala;
}

void SalidaTicketCocina::linea(const QString &texto)
{
    if (!m_ok)
        return;
    if (m_puerto) {
        m_ok = m_puerto->escribeLinea(texto);
    } else {
        EscribeLineaSpool(m_app, texto);
        // The outcome of a spooler row is read from the shared EstadoSpool: a job that is no
        // longer open counts as a failed write.
        m_ok = m_app.state<EstadoSpool>().ImpresoraAbierta;
    }
}

void SalidaTicketCocina::codigo(const QString &texto)
{
    if (m_ok)
        m_ok = m_puerto ? m_puerto->escribe(texto) : WritePrinter(m_app, escpos::ansi(texto));
}

} // namespace tpv
