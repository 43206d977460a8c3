#include "startup/cargas_pendientes.h"

#include "core/base_principal.h"
#include "platform/statement_registry.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "core/error_programa.h"
#include "platform/vb_format.h"
#include "core/franja_horaria.h"
#include "core/lectura_ofertas.h"

#include <algorithm>

namespace tpv {

namespace {

bool enVigor(App &app, const Oferta &o)
{
    if (o.DiasFijos != u"NO" && EstaEnFechasHorario(app, o.DiasFijos, o.HoraInicio, o.HoraFin))
        return true;
    return EstaEnDiasHorario(app, o.Dias, o.HoraInicio, o.HoraFin);
}

// Fills the working lists from the offers read and returns them whole.
QList<Oferta> cargaLista(App &app, const QList<Oferta> &leidas, bool saltaSoloClientes)
{
    auto &o = app.state<OfertasCargadas>();
    o.ListaOfertas = QList<Oferta>{Oferta{}} + leidas;
    o.OfertasAplicadas = {Oferta{}};
    for (const Oferta &oferta : leidas)
        if (!(saltaSoloClientes && oferta.SoloClientes) && enVigor(app, oferta))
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
    // The movement types the cash machine books; a movement whose type is
    // not listed stays out of the till's expected cash.
    static const char *const kTipos[][2] = {
        {"RETIRADA_CASSETTE", "Retirada cassette#S"}, {"MENU_CAJON", "Menu cajon"},
        {"MENU_CASHLOGIC", "Menu cajon#E"},           {"ZETA_CASHLOGIC", "Cierre fondo caja"},
        {"DESCUADRE_CAJON", "Descuadre cajon"},       {"INICIACAJA", "Inicio caja"},
    };
    // Two tills starting together on the server may both find a type
    // missing: the second insert is passed over, never an error (the
    // desktop file has one writer at a time).
    auto &c = BasePrincipal(app);
    const bool servidor = SesionPrincipal(app).engine() == db::Engine::PostgreSQL;
    for (const auto &t : kTipos) {
        const QVariantList fila{QLatin1String(t[0]), QLatin1String(t[1])};
        if (servidor)
            SesionPrincipal(app).execute(
                TPV_SQL_SERVIDOR("INSERT INTO TiposMovCaja (Codigo, Descripcion) VALUES (?, ?) ON CONFLICT (Codigo) DO NOTHING"),
                fila);
        else if (c.execute(TPV_SQL("SELECT Codigo FROM TiposMovCaja WHERE Codigo = ?"), {fila.at(0)}).isEmpty())
            c.execute(TPV_SQL("INSERT INTO TiposMovCaja (Codigo, Descripcion) VALUES (?, ?)"), fila);
    }
}

} // namespace tpv
