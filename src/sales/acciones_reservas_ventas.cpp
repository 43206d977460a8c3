#include "sales/acciones_reservas_ventas.h"

#include "core/app.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/servicios.h"
#include "customers/frm_clientes2.h"
#include "customers/frm_nuevo_cliente.h"
#include "documents/presupuestos_opciones.h"
#include "orders/frm_plano_grafico.h"
#include "printing/comandos_impresora.h"
#include "printing/definicion_ticket.h"
#include "printing/esc_pos.h"
#include "printing/lineas_impresora.h"
#include "printing/lineas_opos.h"
#include "printing/ruta_impresion.h"
#include "printing/impresoras_sistema.h"
#include "printing/spool_impresora.h"
#include "printing/superficie_pagina.h"
#include "printing/texto_impresora.h"
#include "services/buzon_email.h"
#include "state/acciones_reservas.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/documento_impreso.h"
#include "state/estado_cobro.h"
#include "state/parametros_pantalla_ventas.h"

#include <memory>

namespace tpv {

namespace {

// The stored logo of the document kind being printed, when the till prints
// logos, then each shown ticket header line in its print mode.
void cabeceraTicketSpool(App &app)
{
    if (app.state<AjustesImpresion>().ImprimeLogo)
        ImprimeLogoSpool(app, app.state<DocumentoImpreso>().TipoDocumentoImpreso);
    const auto &defs = app.state<TextosTicket>().DefinicionesTicket;
    for (size_t i = 0; i <= 5 && i < defs.size(); ++i) {
        const DefinicionTicket &d = defs[i];
        if (!d.Mostrar)
            continue;
        const int modo = d.Expandido ? 32 : d.Negrita ? 8 : 0;
        WritePrinter(app, escpos::Builder()
                              .printMode(modo)
                              .raw(escpos::ansi(ConvierteAcentos(d.Texto)))
                              .printMode(0)
                              .raw(QByteArrayLiteral("\r\n"))
                              .data());
    }
}

// The ticket drawn on a page printer: the receipt printer when it is
// installed, else the printer chosen for the document, else the current
// one; ARIAL 12 bold, 1 cm from the left, the first line at 1,5 cm and
// each further one 0,5 cm lower.
bool imprimeTicketPagina(App &app, const QString &impresora, const QStringList &lineas, QString &error)
{
    auto &sistema = app.state<ImpresorasSistema>();
    const QString elegida = app.state<EstadoCobro>().ImpresoraElegida.toUpper();
    const QString propia = sistema.EstaInstalada(impresora)                       ? impresora
                           : !elegida.isEmpty() && sistema.EstaInstalada(elegida) ? elegida
                                                                                  : QString();
    platform::PageOutput salida;
    if (auto r = sistema.Comienza(salida, sistema.DestinoPagina(propia, ImpresorasSistema::SiFalta::Actual)); !r) {
        error = r.error;
        return false;
    }
    {
        SuperficiePagina pagina(salida.painter());
        pagina.ponFuente(QStringLiteral("ARIAL"), 12, true);
        constexpr double kCm = 567;
        double fila = 1;
        for (const QString &l : lineas) {
            fila += 0.5;
            pagina.escribe(kCm, fila * kCm, l);
        }
    }
    if (auto r = salida.end(); !r) {
        error = r.error;
        return false;
    }
    return true;
}

class AccionesReservasVentas final : public AccionesReservas
{
public:
    QString EligeMesa(App &app, QWidget *parent, const QDate &dia, const QTime &hora) override
    {
        // Without the graphic plan the table comes from the list plan, a
        // touch on a table closes it with that table.
        if (!app.state<ParametrosPantallaVentas>().PlaningGrafico) {
            FrmPlaning lista(app, parent);
            app.dialogs().show(lista);
            const ResultadoMesa &r = lista.Resultado();
            return r.Eleccion == ResultadoMesa::Tipo::Mesa ? r.Mesa : QString();
        }
        frmPlanoGrafico plano(app, parent);
        plano.voydeReservas = true;
        plano.ReservaDia = dia.toString(QStringLiteral("dd/MM/yyyy"));
        plano.ReservaHora = hora.toString(QStringLiteral("HH:mm"));
        app.dialogs().show(plano);
        // Only a table: the plan's other answers are no place to book.
        const ResultadoMesa &r = plano.Resultado();
        return r.Eleccion == ResultadoMesa::Tipo::Mesa ? r.Mesa : QString();
    }
    void MuestraPlano(App &app, QWidget *parent) override
    {
        std::unique_ptr<FrmPlaning> plano;
        if (app.state<ParametrosPantallaVentas>().PlaningGrafico)
            plano = std::make_unique<frmPlanoGrafico>(app, parent);
        else
            plano = std::make_unique<FrmPlaning>(app, parent);
        app.dialogs().show(*plano);
    }
    bool EligeCliente(App &app, QWidget *parent) override { return FrmClientes2::pide(app, parent).Elegido; }
    bool PideTexto(App &app, QWidget *parent, const QString &titulo, QString &texto) override
    {
        const auto tecleado = FrmNuevoCliente::pide(app, parent, titulo, texto);
        if (!tecleado)
            return false;
        texto = *tecleado;
        return true;
    }
    // The budget search of the options screen; "Preparar" on one budget
    // links it, several come back as "#" and each number.
    bool BuscaPresupuesto(App &app, QWidget *parent, QString &numero) override
    {
        const PresupuestosElegidos elegidos = AbrePresupuestos(app, parent);
        // The result word is the options screen's; the book keeps none.
        app.state<EstadoDialogos>().TextoMensaje.clear();
        if (!elegidos.Presupuesto.isEmpty()) {
            numero = elegidos.Presupuesto;
            return true;
        }
        if (elegidos.Albaranes.isEmpty())
            return false;
        numero.clear();
        for (const qint64 n : elegidos.Albaranes)
            numero += u'#' + QString::number(n);
        return true;
    }
    void ImprimeTicket(App &app, const QStringList &lineas, bool cabecera) override
    {
        // A print-job printer gets the ticket as one job, with the till's
        // header and footer texts around it.
        const QString impresora = app.state<AjustesImpresoras>().PuertoTicket;
        if (RutaDeImpresora(impresora) == RutaImpresion::Opos) {
            ImprimeLineasOpos(app, impresora, lineas, true, true);
            return;
        }
        // The paper is fed past the cutter before the cut; a port gets one
        // blank line more.
        const qsizetype finales = app.state<AjustesImpresion>().LineasFinTicket;
        QString error;
        bool ok = false;
        if (EsPuertoTicket(impresora)) {
            ok = ImprimeLineasPuerto(app, lineas + QStringList(finales + 1, QString()), error);
        } else if (RutaDeImpresora(impresora) == RutaImpresion::Pagina) {
            ok = imprimeTicketPagina(app, impresora, lineas, error);
        } else {
            // A printer that cannot be opened is told to the user.
            const QStringList todas = lineas + QStringList(finales, QString());
            const ResultadoSpool r = ImprimeTrabajoSpool(
                app, impresora,
                [&] {
                    if (cabecera)
                        cabeceraTicketSpool(app);
                    // The lines' writer ends with the paper cut.
                    EscribeLineasSpool(app, todas);
                },
                AvisoImpresora::Aviso);
            ok = r.ok;
            error = r.error;
        }
        if (!ok)
            EscribeLog(app, QStringLiteral("Ticket reserva ") + error);
    }
    bool EnviaEmail(App &app, const QString &asunto, const QStringList &lineas, const QString &direcciones) override
    {
        QString nombre = asunto;
        return EnviaListadoEmail(app, false, nombre, app.state<AjustesCaja>().CarpetaEmail, direcciones, lineas);
    }
};

} // namespace

void InstalaAccionesReservas(App &app)
{
    RegistraServicio<AccionesReservas>(app, std::make_shared<AccionesReservasVentas>());
}

} // namespace tpv
