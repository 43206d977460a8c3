/*
 * Finds the tariff in force and prepares article prices as text for the price routines.
 * DameLaTarifaToca turns the tariff texts into a group number and asks DameTarifaHoraria for the
 * tariff. TextosPvp and PrecioTarifaCombinado both build ten price texts, with tariff n at index n
 * - 1.
 */
#include "sales/precio_tarifa.h"

#include "core/app.h"
#include "core/error_programa.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "core/totales_documento.h"
#include "platform/recordset.h"
#include "platform/vb_format.h"
#include "state/catalogo_listas.h"
#include "state/estado_pantalla_ventas.h"
#include "core/sistema.h"
#include "core/venta_abierta.h"
#include "pricing/tarifas.h"
#include "startup/conexion_principal.h"

#include <cmath>

namespace tpv {

namespace {

// The group of a tariff text: its number rounded down.
short grupoDe(const QString &texto)
{
    // "2,7" gives group 2; a text that is not a number throws.
    const double g = std::floor(NumeroTextoOError(texto));
    // Checked before the cast, since converting a double outside the range of short is undefined
    // in C++.
    if (std::fabs(g) > 32767)
        throw ErrorPrograma(ErrorPrograma::kDesbordamiento, QStringLiteral("Desbordamiento"));
    return short(g);
}

} // namespace

QString DameLaTarifaToca(App &app, const QString &ALblTarifa, const QString &ATarifa,
                         const QString &ATarifaFinsemana, const QString &ATarifaNocturna,
                         const QString &ATarifaFestivo)
{
    Q_UNUSED(ATarifaFinsemana);
    Q_UNUSED(ATarifaNocturna);
    const auto registra = [&app](const std::exception &e) {
        EscribeLog(app, QStringLiteral("damepreciotarifa") + TextoErrorRegistro(e));
    };
    const quint8 actual = app.state<EstadoPantallaVentas>().TarifaSeleccionada;
    // Stays 0 when the place's tariff cannot be read; a readable holiday tariff can still replace
    // it below.
    short grupo = 0;
    try {
        grupo = grupoDe(ATarifa);
    } catch (const std::exception &e) {
        registra(e);
    }
    if (ALblTarifa == u"Festivo") {
        try {
            // If grupoDe throws, nothing is assigned and the place's group remains.
            grupo = grupoDe(ATarifaFestivo);
        } catch (const std::exception &e) {
            registra(e);
        }
    }
    try {
        return QString::number(DameTarifaHoraria(app, grupo, actual));
    } catch (const std::exception &e) {
        registra(e);
    }
    return QString();
}

std::array<QString, 10> TextosPvp(const db::Recordset &rs)
{
    std::array<QString, 10> precios;
    for (int i = 1; i <= 10; ++i) {
        // Field Pvp1 goes to index 0 and Pvp10 to index 9.
        const QString campo = QStringLiteral("Pvp%1").arg(i);
        precios[size_t(i - 1)] = rs.isNull(campo) ? QStringLiteral("0") : fmt::formatNumber(rs.number(campo), QString());
    }
    return precios;
}

QString PrecioTarifaCombinado(App &app, const BotonCombinado &b)
{
    const auto &p = app.state<EstadoPantallaVentas>();
    // The order is the tariff number, and there have to be as many entries as in precios, because
    // the loop below indexes both.
    const Centimos pvp[] = {b.Pvp1, b.Pvp2, b.Pvp3, b.Pvp4, b.Pvp5, b.Pvp6, b.Pvp7, b.Pvp8, b.Pvp9, b.Pvp10};
    std::array<QString, 10> precios;
    for (size_t i = 0; i < precios.size(); ++i)
        precios[i] = fmt::formatNumber(DeCentimos(pvp[i]), QString());
    return damepreciotarifa(app, p.LblTarifa, p.Tarifa, p.TarifaFinsemana, p.TarifaNocturna, p.TarifaFestivo, precios);
}

} // namespace tpv
