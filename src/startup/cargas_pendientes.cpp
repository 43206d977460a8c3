#include "startup/cargas_pendientes.h"

#include "core/base_principal.h"
#include "platform/statement_registry.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "core/error_programa.h"
#include "platform/vb_format.h"
#include "core/franja_horaria.h"
#include "core/lectura_ofertas.h"
#include "state/estado_cajon.h"
#include "state/parametros_cobro.h"

#include <algorithm>

namespace tpv {

namespace {

// Fills the working lists from the offers read and returns them whole.
QList<Oferta> cargaLista(App &app, const QList<Oferta> &leidas, bool saltaSoloClientes)
{
    auto &o = app.state<OfertasCargadas>();
    o.ListaOfertas = QList<Oferta>{Oferta{}} + leidas;
    o.OfertasAplicadas = {Oferta{}};
    for (const Oferta &oferta : leidas)
        if (!(saltaSoloClientes && oferta.SoloClientes) && OfertaEnVigor(app, oferta))
            o.OfertasAplicadas.append(oferta);
    return o.ListaOfertas;
}

} // namespace

void CargaOfertas(App &app)
{
    QList<Oferta> leidas;
    for (db::Recordset rs = BasePrincipal(app).execute(
             TPV_SQL("SELECT * FROM ofertas WHERE Tipo <> 'PESO TARIF'"));
         !rs.eof(); rs.moveNext())
        leidas.append(LeeOferta(rs));
    app.state<OfertasCargadas>().OfertasCopia = cargaLista(app, leidas, true);
}

void CargaOfertasPeso(App &app)
{
    QList<Oferta> leidas;
    for (db::Recordset rs = BasePrincipal(app).execute(
             TPV_SQL("SELECT * FROM ofertas WHERE Tipo = 'PESO TARIF'"));
         !rs.eof(); rs.moveNext()) {
        Oferta o = LeeOferta(rs);
        const auto umbral = fmt::parseNumber(rs.text(QStringLiteral("artregalo")).replace(u'.', u','));
        if (!umbral)
            throw ErrorPrograma(ErrorPrograma::kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
        o.artregalo = *umbral;
        leidas.append(o);
    }
    std::stable_sort(leidas.begin(), leidas.end(), [](const Oferta &a, const Oferta &b) { return a.artregalo < b.artregalo; });
    app.state<OfertasCargadas>().OfertasPeso = cargaLista(app, leidas, false);
}

void CreaTiposMovCaja(App &app)
{
    // The types the program books itself; the cash machine's only where one
    // is in use. An existing row keeps the user's description.
    QList<std::pair<const char *, const char *>> tipos = {
        {"INICIACAJA", "INICIO DIA"},
        {"BOTE", "BOTE"},
        {"COMISION", "COMISIONES"},
        {"ZETA_MOV", "Movimiento al cierre"},
    };
    if (app.state<EstadoCajon>().ConCajonAuto) {
        // Every type the machine's bookings use is created whatever its kind:
        // the movements listings and the X detail join on this table, so a
        // movement whose type row is missing would drop out of them.
        tipos << std::pair("RETIRADA_CASSETTE", "Retirada Cassette") << std::pair("MENU_CAJON", "Menu cajon ")
              << std::pair("MENU_CASHLOGIC", "Menu cajon#E") << std::pair("DESCUADRE_CAJON", "Cobros manuales")
              << std::pair("ZETA_CASHLOGIC", "Cierre / Fondo Caja");
    }
    // Two tills starting together on the server may both find a type
    // missing: the second insert is passed over, never an error (the
    // desktop file has one writer at a time).
    auto &c = BasePrincipal(app);
    const bool servidor = SesionPrincipal(app).engine() == db::Engine::PostgreSQL;
    for (const auto &[codigo, descripcion] : tipos) {
        const QVariantList fila{QLatin1String(codigo), QString::fromUtf8(descripcion)};
        if (servidor)
            SesionPrincipal(app).execute(
                TPV_SQL_SERVIDOR("INSERT INTO TiposMovCaja (Codigo, Descripcion) VALUES (?, ?) ON CONFLICT (Codigo) DO NOTHING"),
                fila);
        else if (c.execute(TPV_SQL("SELECT Codigo FROM TiposMovCaja WHERE Codigo = ?"), {fila.at(0)}).isEmpty())
            c.execute(TPV_SQL("INSERT INTO TiposMovCaja (Codigo, Descripcion) VALUES (?, ?)"), fila);
    }
}

} // namespace tpv
