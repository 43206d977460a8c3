#include "closing/saldo_parcial.h"

#include "closing/impresion_x_otros.h"
#include "closing/listados_cierre.h"
#include "core/app.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/numero_coma.h"
#include "core/registro_diario.h"
#include "printing/ruta_impresion.h"
#include "services/buzon_email.h"
#include "services/enlace_camaras.h"
#include "services/eventos_camaras.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "core/venta_abierta.h"
#include "state/parametros_cierre.h"
#include "state/parametros_filas_creadas.h"

namespace tpv {

bool ImprimeSaldoParcial(App &app, const ResultadoX &x, QString &error)
{
    const auto &impresion = app.state<AjustesImpresion>();
    SalidasImpresion s;
    s.puerto = [&] {
        const QStringList lineas = x.Ciega                 ? LineasXCiegaPuerto(app, x.Modelo, x.Conteo)
                                   : impresion.TicketCorto ? LineasXPuertoCorto(app, x.Modelo, x.Conteo)
                                                           : LineasXPuerto(app, x.Modelo, x.Conteo);
        return ImprimeLineasPuerto(app, lineas, error);
    };
    s.opos = [&] { return ImprimeElementosOpos(app, ElementosXOpos(app, x.Modelo, x.Conteo, x.Ciega), error); };
    s.spool = [&] {
        EscribeLineasSpool(app, x.Ciega ? LineasXCiegaPuerto(app, x.Modelo, x.Conteo)
                                        : LineasXSpool(app, x.Modelo, x.Conteo));
    };
    s.aviso = AvisoImpresora::Ninguno;
    s.error = &error;
    s.pagina = [&] { return ImprimeXPagina(app, x.Modelo, x.Conteo, x.Ciega, error); };
    return ImprimeEnRuta(app, app.state<AjustesImpresoras>().PuertoTicket, s);
}

bool GrabaConteoSinConfirmar(App &app, const ResultadoX &x)
{
    switch (RutaDeImpresora(app.state<AjustesImpresoras>().PuertoTicket)) {
    case RutaImpresion::Puerto:
        return !x.Ciega && app.state<AjustesImpresion>().TicketCorto;
    case RutaImpresion::Opos:
    case RutaImpresion::Pagina:
        return true;
    case RutaImpresion::Spool:
        return false;
    }
    return false;
}

void GrabaSaldoParcial(App &app, const ResultadoX &x)
{
    GrabaX(app, x.Modelo, CuadreDeConteo(x.Modelo, x.Conteo, GrabaConteoSinConfirmar(app, x)));
}

void EnviaSaldoParcial(App &app, const ResultadoX &x)
{
    if (BuzonEmailActivo(app) && app.state<ParametrosCierre>().EmailX) {
        IntentaPaso(app, QStringLiteral("Saldo parcial email "), [&] {
            QStringList lineas{QString()};
            lineas << LineasXEmail(app, x.Modelo, x.Conteo);
            if (app.state<ParametrosFilasCreadas>().MailDetalleMov)
                lineas << ListadoMovimientosCaja(app, x.Caja);
            if (app.state<ParametrosCierre>().MailVentas)
                lineas << VentasFamiliasZeta(app, x.Caja);
            app.state<EstadoRegistro>().LineasInforme = lineas;
            QString asunto = x.Ciega ? QStringLiteral("Saldo parcial CIEGO ") : QStringLiteral("Saldo parcial Completo ");
            EnviaListadoEmail(app, true, asunto, app.state<AjustesCaja>().CarpetaEmail, QString(), lineas);
        });
    }
    if (app.state<EstadoCamaras>().ConCamaras) {
        const QString operador = app.state<EstadoVenta>().CodigoOperadorActual;
        // The figures as the screen shows them.
        const QStringList titulos{QStringLiteral("Entradas"), QStringLiteral("Salidas"),
                                  QStringLiteral("Ventas Contado"), QStringLiteral("Totales Contado")};
        const QStringList cifras{FormateaCentimos(x.Modelo.Entradas), FormateaCentimos(x.Modelo.Salidas),
                                 FormateaCentimos(x.Modelo.VentasContado),
                                 FormateaCentimos(x.Modelo.TotalesContado)};
        const QString total = cifras[3];
        EnviaEventoCamaras(app, 16,
                           {QString::number(x.NumeroX) + u'-' + x.Caja, total, QStringLiteral("1"), total,
                            QStringLiteral("X"), operador, QStringLiteral("0"), QStringLiteral("0"), x.Caja,
                            x.Ciega ? QStringLiteral("X ciega") : QStringLiteral("X completa")});
        const Centimos descuadre = x.Conteo.DineroEnCaja - ACentimos(total);
        QStringList textos;
        for (int c = 0; c < 4; ++c)
            textos << titulos[c] + QStringLiteral(" : ") + cifras[c];
        textos << QStringLiteral("DESCUADRE : ") + TextoNumeroComa(DeCentimos(descuadre));
        for (const QString &t : textos)
            EnviaEventoCamaras(app, 22,
                               {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), t,
                                operador, QStringLiteral("0"), QStringLiteral("0"), x.Caja,
                                QStringLiteral("X completa")});
    }
}

} // namespace tpv
