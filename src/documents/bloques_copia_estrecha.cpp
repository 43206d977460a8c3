/*
 * Turns the prepared document and the till's settings into lines of a 40-column receipt, and sends
 * finished text to the raw print job. The block builders share no state of their own: they read
 * what the app holds and append to the caller's text, so the order of the calls is the order on
 * paper. DocumentoImpreso must therefore be filled before they run. The last function works on the
 * pieces cut from that text and doesn't care which layout they came from.
 */
#include "documents/bloques_copia_estrecha.h"

#include "documents/texto_puerto.h"

#include "core/totales_documento.h"
#include "core/app.h"
#include "core/fechas.h"
#include "core/formato.h"
#include "core/nombre_foto_operador.h"
#include "core/numero_coma.h"
#include "printing/cliente_impreso.h"
#include "printing/comandos_impresora.h"
#include "printing/definicion_ticket.h"
#include "printing/esc_pos.h"
#include "printing/spool_impresora.h"
#include "services/tabla_pincode.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresion.h"
#include "state/catalogo_cobros.h"
#include "state/documento_impreso.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"

namespace tpv {

void CabeceraCopiaEstrecha(App &app, TextoEnTrozos &r, const QString &lugar)
{
    const auto &tt = app.state<TextosTicket>();
    // Both ends are included: entries 0 to 5 belong to the heading and 6 to 10 to the foot, so the
    // array needs at least eleven entries.
    for (int i = 0; i <= 5; ++i)
        if (tt.DefinicionesTicket[size_t(i)].Mostrar)
            r.linea(EstiloLineaPequena(tt.DefinicionesTicket[size_t(i)], true));
    // Several entries may carry the same place code; those that match print in list order, under
    // the till's own lines.
    if (tt.HayLineasCabeceraLugar)
        for (const DefinicionTicket &d : tt.LineasCabeceraLugar)
            if (d.CodigoLugar == lugar)
                r.linea(EstiloLineaPequena(d, true));
}

void DatosClienteCopiaEstrecha(App &app, TextoEnTrozos &r, const DocumentoImpreso &doc, const ClienteImpreso &cliente)
{
    // The name switches to mode 9 and back to mode 1 within its own line. Without the switch back,
    // the lines below would keep the name's style.
    r.linea(QStringLiteral("   ") + ModoImpresion(9) + ConvierteAcentos(cliente.Nombre) + ModoImpresion(1));
    // Both conditions must hold: a document on the orders table still shows the tax id while order
    // mode is off.
    const bool pedidos = doc.MesaDocumento == app.state<AjustesCaja>().PedidosMesa && app.state<ParametrosCocina>().ModoPedidos;
    if (!pedidos)
        r.linea(ModoImpresion(9) + cliente.Dni + ModoImpresion(1));
    else if (!cliente.TelefonoNulo)
        r.linea(ModoImpresion(9) + QStringLiteral("Tlf: ") + cliente.Telefono + ModoImpresion(1));
    // A blank address adds no line, so the block closes up instead of leaving a gap.
    if (!cliente.Direccion.trimmed().isEmpty())
        r.linea(ConvierteAcentos(cliente.Direccion));
    // Null town or postcode picks the branch, and blank text is tested apart from that. With both
    // filled in, "Lugo" and "27001" print as "Lugo  27001" on one line.
    if (cliente.PoblacionNula) {
        if (!cliente.CodigoPostalNulo && !cliente.CodigoPostal.trimmed().isEmpty())
            r.linea(cliente.CodigoPostal);
    } else if (cliente.CodigoPostalNulo) {
        if (!cliente.Poblacion.trimmed().isEmpty())
            r.linea(cliente.Poblacion);
    } else if (!cliente.CodigoPostal.trimmed().isEmpty()) {
        r.linea(cliente.Poblacion + QStringLiteral("  ") + cliente.CodigoPostal);
    }
}

void MesaCamareroCopiaEstrecha(App &app, TextoEnTrozos &r, const QString &mesa)
{
    const auto &doc = app.state<DocumentoImpreso>();
    const auto &impresion = app.state<AjustesImpresion>();
    QString lineaMesa = AlineaIzquierda(mesa, 20);
    // A single cover isn't worth a mention: the count prints from 2 upwards, and only with its
    // setting on.
    if (NumeroDeTexto(doc.ComensalesDocumento) > 1 && impresion.ImprimirComensales)
        lineaMesa += QStringLiteral(" Comensales:") + doc.ComensalesDocumento;
    r.linea(lineaMesa);
    if (impresion.ImprimirAtendido) {
        // The name held by the document wins; the lookup by operator code runs only when that name
        // is empty.
        const QString camarero = doc.NombreOperadorDocumento.isEmpty()
                                     ? DameNombreFotoOperador(app, doc.OperadorDocumento).Nombre
                                     : doc.NombreOperadorDocumento;
        r.linea(QStringLiteral(" Atendido por ") + ConvierteAcentos(camarero));
    }
}

void PagosCopiaEstrecha(App &app, TextoEnTrozos &r, const QString &formaPago)
{
    const auto &doc = app.state<DocumentoImpreso>();
    // A split payment prints both parts whatever ImprimirFcobro says; the setting governs only the
    // single method's name.
    if (doc.DosFormasPago) {
        r.linea(AlineaIzquierda(doc.TextoPago1, 16) + AlineaDerecha(FormateaDosDecimales(doc.ImportePago1), 11));
        r.linea(AlineaIzquierda(doc.TextoPago2, 16) + AlineaDerecha(FormateaDosDecimales(doc.ImportePago2), 11));
    } else if (app.state<AjustesImpresion>().ImprimirFcobro) {
        r.linea(AlineaIzquierda(formaPago, 16));
    }
}

void DesgloseIvaCopiaEstrecha(App &app, TextoEnTrozos &r)
{
    const auto &pd = app.state<ParametrosDocumentos>();
    const auto &tipos = app.state<CatalogoCobros>().ListaTiposIva;
    // Starts at 1 because entry 0 is not a rate to print. Label and amount take 29 + 11 = 40
    // columns, the full width of the layout.
    for (qsizetype k = 1; k < tipos.size(); ++k)
        if (BaseEnDesglose(tipos[k].Base)) {
            r.linea(AlineaDerecha(QStringLiteral("Base     "), 29) + AlineaDerecha(FormateaCentimos(tipos[k].Base), 11));
            r.linea(AlineaDerecha(pd.TextoNombImpuesto + u' ' + TextoNumeroComa(tipos[k].CodigoIva) + QStringLiteral(" %  "), 29)
                    + AlineaDerecha(FormateaCentimos(tipos[k].Cuota), 11));
        }
}

void PieTicketCopiaEstrecha(App &app, TextoEnTrozos &r)
{
    const auto &tt = app.state<TextosTicket>();
    for (int i = 6; i <= 10; ++i)
        if (tt.DefinicionesTicket[size_t(i)].Mostrar)
            r.linea(EstiloLineaPequena(tt.DefinicionesTicket[size_t(i)], false));
}

void PieLugarClienteCopiaEstrecha(App &app, TextoEnTrozos &r, const QString &lugar)
{
    const auto &tt = app.state<TextosTicket>();
    for (const DefinicionTicket &d : LineasPieDelLugar(tt, lugar))
        r.linea(EstiloLineaPequena(d, false));
    // Customer lines use the normal style, not the small one of the place's lines above them.
    if (HayCliente(app.state<DocumentoImpreso>().ClienteDocumento) && tt.HayLineasCliente)
        for (const DefinicionTicket &d : tt.LineasCliente)
            r.linea(EstiloLineaNormal(d));
}

void ClaveWifiCopiaEstrecha(App &app, TextoEnTrozos &r)
{
    // Tested before SacaPinCode so that no code is taken where the address is not set up.
    if (app.state<AjustesDispositivos>().PincodeDireccion.trimmed().isEmpty())
        return;
    const QString clave = SacaPinCode(app);
    if (clave.isEmpty())
        return;
    r.linea();
    // This heading leaves the printer in mode 0, not 1. A caller adding narrow lines after this
    // block has to set mode 1 again.
    r.linea(ModoImpresion(8) + QStringLiteral(" Claves de acceso a la WIFI ") + ModoImpresion(0) + QStringLiteral("\r\n"));
    r.linea(u' ' + ConvierteAcentos(clave));
}

void EscribeTrozosSpool(App &app, const QStringList &trozos, bool logo)
{
    if (logo)
        ImprimeLogoSpool(app, app.state<DocumentoImpreso>().TipoDocumentoImpreso);
    const int pausa = app.state<AjustesImpresion>().PausaImpresion;
    // The wait comes before a piece and skips the first, so three pieces get two waits and a
    // single piece none. An empty list still prints the logo, if asked for, and cuts.
    for (qsizetype i = 0; i < trozos.size(); ++i) {
        if (i > 0 && pausa > 0)
            Espera(pausa);
        WritePrinter(app, escpos::ansi(trozos.at(i)));
    }
    CortaPapelSpool(app);
}

} // namespace tpv
