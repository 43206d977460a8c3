/*
 * Keeps the big total button and the customer display showing the running total. Texts for the
 * display are laid out by LineaVisorTotales and sent through EscribeVisor, while button captions
 * go into TotalesPantallaVentas and are then shown by the sales screen's service. While
 * FpbTotalVisible is set, ImprimeVisorTotales writes nothing, so the running total does not
 * replace what the display shows. EnvioTotales delays its caption with a timer kept in the
 * application state.
 */
#include "printing/visor_totales.h"

#include "core/app.h"
#include "core/servicios.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "printing/texto_impresora.h"
#include "printing/visor_cliente.h"
#include "state/acciones_pantalla_ventas.h"
#include "state/ajustes_dispositivos.h"

#include <exception>

namespace tpv {

namespace {

constexpr int kMitad = 20;
constexpr int kLinea = 40;

QString aLaDerecha(const QString &texto)
{
    return texto.size() >= kMitad ? texto : QString(kMitad - texto.size(), u' ') + texto;
}

// Runs one step; a failure is logged and the next step goes on.
template<class Paso>
void pasoVisorTotales(App &app, const QString &lugar, Paso &&p)
{
    IntentaPaso(app, lugar, std::forward<Paso>(p));
}

// A caption changed while the big total button is up shows on it at once.
void muestraCaption(App &app)
{
    // The service may not be registered; the caption then just stays stored in FpbTotal.
    if (ServicioRegistrado<AccionesPantallaVentas>(app))
        Servicio<AccionesPantallaVentas>(app).MuestraCaptionTotal(app);
}

} // namespace

QString LineaVisorTotales(const QString &primero, const QString &segundo)
{
    if (segundo.trimmed().isEmpty())
        return primero.size() >= kLinea ? primero : primero + QString(kLinea - primero.size(), u' ');
    // The second text is padded after its conversion, so the width counts the characters really
    // sent. "CAFE" with "12,50" gives 16 blanks, "CAFE", 15 blanks and "12,50", if the conversion
    // leaves "CAFE" as it is.
    return aLaDerecha(TextoVisor(segundo)) + aLaDerecha(primero);
}

void ImprimeVisorTotales(App &app, const QString &primero, const QString &segundo)
{
    if (app.state<TotalesPantallaVentas>().FpbTotalVisible || !app.state<AjustesDispositivos>().VisorActivo)
        return;
    const QString lugar = QStringLiteral("Imprime visor totales");
    QString linea;
    // Building, clearing and writing are separate steps, so an error in one does not stop the next
    // from being tried.
    pasoVisorTotales(app, lugar, [&] { linea = LineaVisorTotales(primero, segundo); });
    pasoVisorTotales(app, lugar, [&] {
        QString borrado(kLinea, u'*');
        EscribeVisor(app, borrado);
    });
    pasoVisorTotales(app, lugar, [&] { EscribeVisor(app, linea); });
}

void ImprimeMensajeTotales(App &app, const QString &caption, const QString &primero, const QString &segundo)
{
    pasoVisorTotales(app, QStringLiteral("ImprimeMensajeTotales"), [&] {
        app.state<TotalesPantallaVentas>().FpbTotal = caption;
        muestraCaption(app);
    });
    // The caption is already set by now, so the button changes even with no display in use.
    if (!app.state<AjustesDispositivos>().VisorActivo)
        return;
    pasoVisorTotales(app, QStringLiteral("ImprimeMensajeTotales"), [&] {
        QString linea = LineaVisorTotales(primero, segundo);
        EscribeVisor(app, linea);
    });
}

void BorraVisor(App &app)
{
    if (!app.state<AjustesDispositivos>().VisorActivo)
        return;
    pasoVisorTotales(app, QStringLiteral("BorraVisor"), [&] {
        QString borrado(kLinea, u'*');
        EscribeVisor(app, borrado);
    });
}

void EnvioTotales(App &app, const QString &primero, const QString &segundo)
{
    auto &envio = app.state<EnvioTotalesPendiente>();
    // The timer is made and connected once. Later calls replace Tag and restart the 200 ms wait,
    // and the handler reads Tag only when it fires.
    if (!envio.Timer8) {
        envio.Timer8 = std::make_unique<QTimer>();
        envio.Timer8->setSingleShot(true);
        QObject::connect(envio.Timer8.get(), &QTimer::timeout, [&app] {
            auto &e = app.state<EnvioTotalesPendiente>();
            // "A|B" becomes A, a carriage return and B. Just the first two pieces are used, so a
            // "|" inside a text shifts or cuts what is shown.
            const QStringList partes = e.Tag.split(u'|');
            app.state<TotalesPantallaVentas>().FpbTotal =
                partes.size() < 2 ? QString() : partes.at(0) + QChar(13) + partes.at(1);
            // Failures are caught here because Qt does not support exceptions leaving a slot into
            // the event loop.
            IntentaPaso(app, QStringLiteral("EnvioTotales"), [&] { muestraCaption(app); });
        });
    }
    envio.Tag = primero + u'|' + segundo;
    envio.Timer8->start(200);
}

void MuestraBotonTotal(App &app, bool mostrar)
{
    app.state<TotalesPantallaVentas>().FpbTotalVisible = mostrar;
    if (!mostrar) {
        // A shared copy of one blank line: nothing is made when the display
        // is off, which EscribeVisor finds out first.
        static const QString kBlancos(40, u' ');
        // EscribeVisor may change its argument, so it gets a copy and the static line stays blank.
        QString blancos = kBlancos;
        EscribeVisor(app, blancos);
    }
}

} // namespace tpv
