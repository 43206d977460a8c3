#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include "state/catalogo_mesas.h"
#include "state/centimos.h"

namespace tpv {

class App;

// What the graphic table plan and the table lists read of the tables.

// One table as the plan draws it.
struct MesaPlano {
    QString nMesa;
    QString Lugar;
    QString Descripcion;
    int PosX = 0, PosY = 0;      // top left corner, twips of the reference plan
    int Ancho = 900, Largo = 900;
    QString Foto = QStringLiteral("SINFOTO");
    bool Impreso = false;        // its bill has been printed
    bool MesaAbierta = false;
    bool Modificado = false;     // changed after its bill was printed
    int Comensales = 0;
    QString EnvioCocina;         // kitchen sends as shown (TextoEnvioCocina), empty none
    // The look of its place (LugaresServicios), read with the tables of one
    // place: a Windows colour number as text, and the background picture.
    QString ColorFondo;
    QString FotoFondo = QStringLiteral("SINFOTO");
};

// The text with every blank replaced by a carriage return, so that each
// word stands on a line of its own (two blanks give an empty line).
QString CambiaEspaciosPorSaltos(const QString &texto);

// A decoration of a place.
struct AdornoPlano {
    QString nAdorno;
    int PosX = 0, PosY = 0, Ancho = 900, Largo = 900;
    QString Foto;
};

// The reference plan the positions are given in.
inline constexpr double kAnchoPlano = 13560;
inline constexpr double kAltoPlano = 11520;

// Table state colours (red printed, yellow open, green free).
enum class EstadoMesaPlano { Libre, Abierta, Impresa };
EstadoMesaPlano EstadoDeMesa(const MesaPlano &m);

// The visible tables of one service place by code and number, none when the
// place is not stored in LugaresServicios; only the open ones with
// `soloAbiertas`. Throws db::DbError.
QList<MesaPlano> MesasDeLugar(App &app, const QString &lugar, bool soloAbiertas);
// The places of a zone (LineasZonas), in the order stored.
QStringList LugaresDeZona(App &app, const QString &zona);
// The decorations of a place.
QList<AdornoPlano> AdornosDeLugar(App &app, const QString &lugar);
// A zone's own colour (a Windows colour number as text, empty when not set)
// and background picture ("SINFOTO" when not set), read at each drawing;
// std::nullopt for a zone not stored.
struct AspectoZona {
    QString Color;
    QString Foto = QStringLiteral("SINFOTO");
};
std::optional<AspectoZona> DevuelveColorZona(App &app, const QString &zona);
// The table list of all places: the visible tables outside place "000" by
// place and code; when there is none, every table (open ones with
// `soloAbiertas`) by code.
QList<MesaPlano> ListaMesasLugares(App &app, bool soloAbiertas);

// The running amount of every table with open lines (server database only:
// empty on the desktop database, as the plan shows no amounts there).
QHash<QString, Centimos> CargaImportesMesas(App &app);
// The amount as the plan shows it: "12,50€", or "12,50 S/" with currency
// SOL; empty for a table without an amount.
QString DameImporteMesa(App &app, const QHash<QString, Centimos> &importes, const QString &mesa);

// Covers of the open tables outside place "000", and their number; the
// counter table counts only with more than one cover. Throws db::DbError.
struct OcupacionPlano {
    int Comensales = 0;
    int Mesas = 0;
};
OcupacionPlano CuentaOcupacionPlano(App &app);

// The occupancy label: covers (their percentage of `aforo` when above 0,
// halves to even), " P", a line break, tables, " M"; empty with 0 covers.
// Green, yellow from 50 %, red from 80 % of the capacity.
struct IndicadorOcupacion {
    QString Texto;
    QColor Color;
};
IndicadorOcupacion TextoOcupacion(const OcupacionPlano &o, int aforo);

// The table has web-menu notices: the sales screen shows them and its
// notices list ("#table#place" each) holds that table. A place of the same
// code does not count.
bool TieneAvisoCarta(App &app, const QString &mesa);
// Some table of the place has web-menu notices: the notices list holds that
// place beside one of its tables. A table of the same number does not count.
bool TieneAvisoCartaLugar(App &app, const QString &lugar);

// Gives a table back to the plan (true) or takes it off (false).
void ActualizMesaVisible(App &app, bool visible, const QString &mesa);

// A table of the house as the visible tables window lists it.
struct MesaVisible {
    QString NombreLugar;
    QString Descripcion;
    bool Visible = false;
    QString nMesa;
};
// Every table whose place exists, by place name and number.
QList<MesaVisible> ListaTodasMesas(App &app);

// The entries of the table chooser by number: the zones when any are
// defined (coded "_" + zone, as the plans remember them), else every
// service place but the orders place "000", by name, also those the plan
// does not show. A missing colour is empty, a missing picture "SINFOTO".
QList<LugarPlano> EntradasPlaningNumero(App &app);

} // namespace tpv
