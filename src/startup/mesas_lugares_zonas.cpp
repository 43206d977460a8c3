/*
 * Loads the tables and the plan's places or zones into the shared CatalogoMesas, and counts the
 * tables. Both loaders gather their rows in local lists and move them into the catalogue as the
 * last step, so a throw on the way leaves the former lists in use. They also write to the
 * database: empty table times are filled in, and two columns are added to the places when absent.
 * Button colours and pictures get fixed defaults when their cell is blank.
 */
#include "startup/mesas_lugares_zonas.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/documento_servido.h"
#include "core/formato.h"
#include "core/sondas_columnas.h"
#include "platform/columnas_pedidas.h"
#include "platform/command_catalog.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"

#include <QVariant>

namespace tpv {

namespace {

// clang-format off
const db::CommandDef kComandosMesas[] = {
    {"DameTodaMesas", 1,
     "SELECT DefMesas.nMesa AS nMesa, DefMesas.Descripcion AS Descripcion, DefMesas.Hora AS Hora, "
     "DefMesas.Lugar AS Lugar, LugaresServicios.Nombre AS Nombre, LugaresServicios.IvaIncluido AS IvaIncluido "
     "FROM DefMesas, LugaresServicios WHERE DefMesas.Lugar = LugaresServicios.Codigo",
     nullptr, true},
    {"PonHoraCeroMesa", 1, "UPDATE Defmesas SET hora = '0:00' WHERE nmesa=?", nullptr, false},
};
// clang-format on
TPV_REGISTER_COMMANDS(kComandosMesas);

const QString kColorDefectoMesasLugaresZonas = QStringLiteral("33023");
const QString kSinFotoMesasLugaresZonas = QStringLiteral("SINFOTO");

// Null, blank and "0" all mean no colour of its own: " 255 " gives "255", while "0" gives the
// default.
QString colorBoton(const QVariant &v)
{
    const QString texto = v.isNull() ? QString() : v.toString().trimmed();
    return texto.isEmpty() || texto == u"0" ? kColorDefectoMesasLugaresZonas : texto;
}

// Unlike the colour, "0" is kept here; just null or blank gives the default.
QString fotoBoton(const QVariant &v)
{
    const QString texto = v.isNull() ? QString() : v.toString().trimmed();
    return texto.isEmpty() ? kSinFotoMesasLugaresZonas : texto;
}

} // namespace

void CargaMesas(App &app)
{
    auto &de = app.state<DataEnvironment>();
    db::Recordset &rs = de.rs(QStringLiteral("DameTodaMesas"));
    if (rs.isOpen())
        rs.close();

    QList<QPair<int, DatosMesa>> leidas;
    QStringList sinHora;
    // Starts at 0, so a read without tables still leaves a list with one filler entry.
    int maxima = 0;
    // The rows kept as they are read.
    enum { kNMesa, kDescripcion, kIvaIncluido, kNombre, kLugar, kHora, kColumnas };
    // Must keep the order of the enum above, whose values index this array.
    static const QString kNombres[kColumnas] = {QStringLiteral("nMesa"), QStringLiteral("Descripcion"),
                                                QStringLiteral("IvaIncluido"), QStringLiteral("Nombre"),
                                                QStringLiteral("Lugar"), QStringLiteral("Hora")};
    db::ColumnsOnDemand columna(kNombres);
    de.forEachRow(QStringLiteral("DameTodaMesas"), {}, [&](const QStringList &nombres, const db::RowReader &fila) {
        columna.see(nombres);
        DatosMesa m;
        const QString nMesa = fila.text(columna(kNMesa));
        m.NMesa = nMesa.trimmed();
        // A budget's own table is numbered above the list: it is off the
        // plan and read from the database where it is used.
        if (EsMesaPresupuesto(m.NMesa))
            return;
        // An empty or non-numeric code fails here too. The throw comes before the UPDATE below, so
        // nothing has been written by then.
        bool ok = false;
        const int numero = m.NMesa.toInt(&ok);
        if (!ok || numero < 0 || numero > 32767)
            throw db::DbError(db::ErrorKind::Other,
                              QStringLiteral("Número de mesa no válido: %1").arg(m.NMesa));
        m.Descripcion = fila.text(columna(kDescripcion));
        m.IvaIncluido = db::yesCell(fila, columna(kIvaIncluido));
        m.Nombre = fila.text(columna(kNombre));
        m.Lugar = fila.text(columna(kLugar));
        m.NumeroEnLugar = DameSoloDigitos(m.Descripcion);
        maxima = qMax(maxima, numero);
        const int hora = columna(kHora);
        // The code is kept untrimmed, so that the UPDATE's nmesa=? compares with the text as
        // stored.
        if (fila.isNull(hora) || fila.text(hora).trimmed().isEmpty())
            sinHora << nMesa;
        leidas.append({numero, m});
    });

    if (!sinHora.isEmpty()) {
        // One commit for all of them: a commit per table costs a disk flush each.
        db::Transaction tx(BasePrincipal(app).session());
        for (const QString &mesa : std::as_const(sinHora))
            de.run(QStringLiteral("PonHoraCeroMesa"), {mesa});
        tx.commit();
    }

    DatosMesa borrada;
    borrada.Descripcion = QStringLiteral("Mesa Borrada");
    borrada.Lugar = QStringLiteral("XXX");
    // The list is indexed by table number: tables 1, 2 and 5 give six entries, with "Mesa Borrada"
    // at 0, 3 and 4. A number read twice keeps its last row.
    QList<DatosMesa> lista(maxima + 1, borrada);
    for (const auto &[numero, m] : std::as_const(leidas))
        lista[numero] = m;
    app.state<CatalogoMesas>().ListaMesas = std::move(lista);
}

void CargaLugaresPlano(App &app)
{
    auto &c1 = BasePrincipal(app);
    // The two UPDATEs run just in the start that adds the columns, so values edited later are
    // kept.
    if (!ExisteCampoEnTabla(app, QStringLiteral("VerReservas"), QStringLiteral("lugaresservicios"))) {
        AnadeColumnaDelEsquema(app, QStringLiteral("LugaresServicios"), QStringLiteral("VerReservas"));
        AnadeColumnaDelEsquema(app, QStringLiteral("LugaresServicios"), QStringLiteral("VerPlaning"));
        c1.execute(TPV_SQL("UPDATE lugaresservicios SET verreservas = ?, verplaning = ? WHERE codigo <> '000'"),
                   {true, true});
        c1.execute(TPV_SQL("UPDATE lugaresservicios SET verreservas = ?, verplaning = ? WHERE codigo = '000'"),
                   {false, false});
    }

    db::Recordset lugares = c1.execute(
        TPV_SQL("SELECT * FROM LugaresServicios WHERE codigo <> '000' AND verplaning = ? ORDER BY Nombre"), {true});
    db::Recordset zonas =
        c1.execute(TPV_SQL("SELECT CodigoZona, Color, Foto, Descripcion FROM zonas ORDER BY Descripcion"));

    auto &catalogo = app.state<CatalogoMesas>();
    QList<LugarPlano> lista;
    // One zone is enough to leave the places out of the list, though both queries have run.
    const bool hayZonas = !zonas.isEmpty();
    LugarPlano todos;
    todos.Codigo = QStringLiteral("X");
    todos.Descripcion = hayZonas ? QStringLiteral("Todas Zonas") : QStringLiteral("Todas los Lugares");
    todos.Color = kColorDefectoMesasLugaresZonas;
    // The entry for the whole plan comes first, even with no zones and no places.
    lista.append(todos);
    if (hayZonas) {
        db::Recordset &z = zonas;
        for (z.moveFirst(); !z.eof(); z.moveNext()) {
            LugarPlano l;
            // Zone codes get a leading '_': zone "3" is listed as "_3", which tells it from a
            // place with code "3".
            l.Codigo = u'_' + z.text(QStringLiteral("CodigoZona"));
            l.Descripcion = z.text(QStringLiteral("Descripcion"));
            l.Color = colorBoton(z.value(QStringLiteral("Color")));
            l.Foto = fotoBoton(z.value(QStringLiteral("Foto")));
            lista.append(l);
        }
    } else {
        db::Recordset &p = lugares;
        for (p.moveFirst(); !p.eof(); p.moveNext()) {
            LugarPlano l;
            l.Codigo = p.text(QStringLiteral("Codigo"));
            l.Descripcion = p.text(QStringLiteral("Nombre"));
            l.Color = colorBoton(p.value(QStringLiteral("ColorFondo")));
            l.Foto = fotoBoton(p.value(QStringLiteral("FotoFondo")));
            lista.append(l);
        }
    }
    catalogo.HayZonas = hayZonas;
    catalogo.ListaLugaresPlano = std::move(lista);
}

int CuentaMesas(App &app)
{
    try {
        // COUNT gives one row even for an empty table. A table whose lugar is null fails the
        // comparison and is not counted.
        const db::Recordset rs = BasePrincipal(app).execute(
            TPV_SQL("SELECT COUNT(*) AS n FROM defmesas WHERE lugar <> '000'"));
        return int(rs.integer(QStringLiteral("n")));
    } catch (const std::exception &) {
        return 1;
    }
}

} // namespace tpv
