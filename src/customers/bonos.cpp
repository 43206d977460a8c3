#include "customers/bonos.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "platform/statement_registry.h"
#include "core/venta_abierta.h"
#include "state/impresion_bonos.h"
#include "state/linea_ticket.h"
#include "state/parametros_cobro.h"
#include "core/servicios.h"

#include <QSet>
#include <stdexcept>

namespace tpv {

namespace {

Bono leeBono(const db::Recordset &rs)
{
    Bono b;
    b.Id = rs.integer(QStringLiteral("Id"));
    b.CodigoTarjeta = rs.text(QStringLiteral("CodigoTarjeta"));
    b.Nombre = rs.text(QStringLiteral("Nombre"));
    b.ArticuloBono = rs.text(QStringLiteral("ArticuloBono"));
    b.CodArticuloBono = rs.text(QStringLiteral("CodArticuloBono"));
    b.BonoFamilia = rs.yes(QStringLiteral("BonoFamilia"));
    b.CodigoCliente = rs.text(QStringLiteral("CodigoCliente"));
    b.NombreCliente = rs.text(QStringLiteral("NombreCliente"));
    b.FechaExpedicion = rs.value(QStringLiteral("FechaExpedicion")).toDate();
    b.Caduca = rs.yes(QStringLiteral("Caduca"));
    b.FechaCaduca = rs.value(QStringLiteral("FechaCaduca")).toDate();
    b.Numero = rs.number(QStringLiteral("Numero"));
    b.MaxBono = rs.number(QStringLiteral("MaxBono"));
    b.Observaciones = rs.text(QStringLiteral("Observaciones"));
    return b;
}

} // namespace

QList<Bono> ExisteBono(App &app, const QString &codigoTarjeta)
{
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT Id, CodigoTarjeta, Nombre, ArticuloBono, CodArticuloBono, BonoFamilia, CodigoCliente, "
                "NombreCliente, FechaExpedicion, Caduca, FechaCaduca, Numero, MaxBono, Observaciones "
                "FROM Bonos WHERE CodigoTarjeta = ? ORDER BY FechaExpedicion, Id"),
        {codigoTarjeta.left(50)});
    QList<Bono> bonos;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        bonos << leeBono(rs);
    return bonos;
}

bool BonoValeParaLinea(App &app, const QString &codigoArticulo, const QString &codigoBono, bool familia)
{
    if (!familia)
        return codigoArticulo == codigoBono;
    const db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT CodigoFamilia FROM MaestroArticulos WHERE Codigo = ?"), {codigoArticulo});
    return !rs.isEmpty() && !rs.isNull(QStringLiteral("CodigoFamilia"))
           && rs.text(QStringLiteral("CodigoFamilia")) == codigoBono;
}

bool UsaBono(App &app, qint64 idBono, double cantidad, const UsoBono &uso)
{
    db::Connection &s = SesionPrincipal(app);
    const db::Recordset art = s.query(TPV_SQL("SELECT Codigo, Descripcion FROM MaestroArticulos WHERE Codigo = ?"),
                                      {uso.CodigoArticulo});
    const auto &venta = app.state<EstadoVenta>();
    const QDateTime ahora = app.clock().now();
    db::Transaction t(s);
    // A voucher retired meanwhile (its code took the prefix, its units
    // maybe carried into a newer voucher) takes no more uses.
    if (s.execute(TPV_SQL("UPDATE Bonos SET Numero = Numero + ? WHERE Id = ? AND Numero + ? <= MaxBono "
                          "AND CodigoTarjeta NOT LIKE '*%' AND CodigoTarjeta NOT LIKE '+%'"),
                  {cantidad, idBono, cantidad})
        != 1)
        return false;
    s.execute(TPV_SQL("INSERT INTO HistoricoBonos (ArticuloBono, Cantidad, CodArticuloBono, CodigoTarjeta, Documento, "
                      "Fecha, Hora, NombreOperador, Observaciones, Operador) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {art.isEmpty() ? QString() : art.text(QStringLiteral("Descripcion")), cantidad,
               art.isEmpty() ? uso.CodigoArticulo : art.text(QStringLiteral("Codigo")), uso.CodigoTarjeta, uso.Documento,
               ahora.date().toString(QStringLiteral("dd/MM/yy")), ahora.time().toString(QStringLiteral("HH:mm")),
               venta.NombreOperadorActual, QStringLiteral("Sin Observaciones"), venta.CodigoOperadorActual});
    t.commit();
    return true;
}

bool AplicaBonoLinea(App &app, const QString &codigoTarjeta, LineaTicket &linea)
{
    LineaTicket l = linea;
    const std::optional<BonoElegido> e = EligeBonoLinea(app, codigoTarjeta, l, {});
    // The extra unit stays whether or not a voucher takes the line; a
    // voucher another till filled meanwhile takes nothing.
    if (!e || !UsaBono(app, e->Id, e->Cantidad, UsoBono{linea.Codigo, QStringLiteral("Tarjeta")})) {
        linea.Cantidad = l.Cantidad;
        return false;
    }
    linea = l;
    return true;
}

std::optional<BonoElegido> EligeBonoLinea(App &app, const QString &codigoTarjeta, LineaTicket &linea,
                                          const QList<BonoElegido> &elegidos)
{
    // A line worth that many points takes one unit more before any voucher.
    if (linea.Puntos >= app.state<ParametrosCobro>().BonoBotMax)
        linea.Cantidad += 1;
    const QDate hoy = app.clock().today();
    for (Bono b : ExisteBono(app, codigoTarjeta)) {
        for (const BonoElegido &e : elegidos)
            if (e.Id == b.Id)
                b.Numero += e.Cantidad;
        if (b.Caducado(hoy) || !BonoValeParaLinea(app, linea.Codigo, b.CodArticuloBono, b.BonoFamilia)
            || !b.CabeCantidad(linea.Cantidad))
            continue;
        linea.Descripcion = QStringLiteral(".Bono ") + linea.Descripcion;
        linea.Precio = 0;
        return BonoElegido{b.Id, linea.Cantidad, linea.Codigo, linea.Nlinea, linea.Descripcion};
    }
    return std::nullopt;
}

bool LineaPagadaConBono(const QString &descripcion)
{
    return descripcion.contains(u".BONO.") || descripcion.startsWith(u".Bono ");
}

QString SiguienteNumeroBono(App &app)
{
    db::Recordset rs = SesionPrincipal(app).query(TPV_SQL("SELECT Observaciones FROM Bonos"));
    QSet<int> tomados;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        bool ok = false;
        const int n = rs.text(QStringLiteral("Observaciones")).trimmed().toInt(&ok);
        if (ok)
            tomados.insert(n);
    }
    for (int n = 1; n <= 10000; ++n)
        if (!tomados.contains(n))
            return QString::number(n);
    return QString();
}

std::optional<Bono> UltimoBonoNombre(App &app, const QString &nombre)
{
    const db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT Id, CodigoTarjeta, Nombre, ArticuloBono, CodArticuloBono, BonoFamilia, CodigoCliente, "
                "NombreCliente, FechaExpedicion, Caduca, FechaCaduca, Numero, MaxBono, Observaciones "
                "FROM Bonos WHERE Nombre = ? ORDER BY FechaExpedicion DESC, Id DESC"),
        {nombre});
    if (rs.isEmpty())
        return std::nullopt;
    return leeBono(rs);
}

std::optional<ClienteTarjetaBono> BuscaClientePuntos(App &app, const QString &codigo)
{
    const db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT CodInterno, Nombre FROM Clientes WHERE Codigo = ? ORDER BY CodInterno"), {codigo});
    if (rs.isEmpty())
        return std::nullopt;
    return ClienteTarjetaBono{rs.text(QStringLiteral("CodInterno")), rs.text(QStringLiteral("Nombre"))};
}

QString FamiliaArticulo(App &app, const QString &codigo)
{
    const db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT CodigoFamilia FROM MaestroArticulos WHERE Codigo = ?"), {codigo});
    return rs.isEmpty() || rs.isNull(QStringLiteral("CodigoFamilia")) ? QString() : rs.text(QStringLiteral("CodigoFamilia"));
}

namespace {

void insertaBono(App &app, db::Connection &s, Bono &bono)
{
    // Tills storing vouchers at once take their row numbers one after the
    // other: a transaction lock on the server, the file's write lock taken
    // at the begin on the desktop.
    if (s.engine() == db::Engine::PostgreSQL)
        s.query(TPV_SQL_SERVIDOR("SELECT pg_advisory_xact_lock(7470767) AS turno"));
    bono.Observaciones = SiguienteNumeroBono(app);
    if (bono.Observaciones.isEmpty())
        throw std::runtime_error("No quedan números de bono libres");
    bono.Numero = 0;
    if (!bono.FechaExpedicion.isValid())
        bono.FechaExpedicion = app.clock().today();
    s.execute(TPV_SQL("INSERT INTO Bonos (ArticuloBono, Caduca, CodArticuloBono, CodigoCliente, CodigoTarjeta, FechaCaduca, "
                      "FechaExpedicion, MaxBono, Nombre, NombreCliente, Numero, BonoFamilia, Observaciones) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {bono.ArticuloBono, bono.Caduca, bono.CodArticuloBono, bono.CodigoCliente, bono.CodigoTarjeta.left(50),
               bono.FechaCaduca.isValid() ? bono.FechaCaduca : QDate(1990, 1, 1), bono.FechaExpedicion, bono.MaxBono, bono.Nombre,
               bono.NombreCliente, 0.0, bono.BonoFamilia, bono.Observaciones});
}

} // namespace

void GrabaBono(App &app, Bono &bono)
{
    db::Connection &s = SesionPrincipal(app);
    db::Transaction t(s);
    insertaBono(app, s, bono);
    t.commit();
}

bool GrabaBonoRetirando(App &app, Bono &bono, const std::optional<RetiradaBono> &retirada)
{
    db::Connection &s = SesionPrincipal(app);
    db::Transaction t(s);
    // Every till storing a voucher takes this turn first, so the vouchers
    // of the card code stay as counted here until the commit.
    if (s.engine() == db::Engine::PostgreSQL)
        s.query(TPV_SQL_SERVIDOR("SELECT pg_advisory_xact_lock(7470767) AS turno"));
    const QString codigo = (retirada ? retirada->Leido.CodigoTarjeta : bono.CodigoTarjeta).left(50);
    if (!retirada) {
        if (s.query(TPV_SQL("SELECT COUNT(*) AS n FROM Bonos WHERE CodigoTarjeta = ?"), {codigo}).integer(QStringLiteral("n")) != 0)
            return false;
    } else {
        const Bono &l = retirada->Leido;
        const QString nuevo = QString(retirada->Prefijo) + codigo;
        // The voucher read first, unused since; then the others the screen
        // counted, none added and none retired meanwhile.
        if (s.execute(TPV_SQL("UPDATE Bonos SET CodigoTarjeta = ?, Observaciones = ? "
                              "WHERE Id = ? AND CodigoTarjeta = ? AND Numero = ?"),
                      {nuevo, retirada->Motivo, l.Id, codigo, l.Numero})
            != 1)
            return false;
        if (s.execute(TPV_SQL("UPDATE Bonos SET CodigoTarjeta = ?, Observaciones = ? WHERE CodigoTarjeta = ?"),
                      {nuevo, retirada->Motivo, codigo})
            != retirada->Leidos - 1)
            return false;
    }
    insertaBono(app, s, bono);
    t.commit();
    return true;
}

void ImprimeReciboBono(App &app, const QString &codigoTarjeta, bool recarga, const QString &importe)
{
    try {
        Servicio<ImpresionBonos>(app).Imprime(app, codigoTarjeta, recarga, importe);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Error al imprimir el bono ") + TextoErrorRegistro(e));
    }
}

int RetiraBonos(App &app, const QString &codigoTarjeta, QChar prefijo, const QString &motivo)
{
    // Set-based: a use racing with it waits for the row and then finds the
    // voucher retired (UsaBono refuses prefixed codes).
    return SesionPrincipal(app).execute(
        TPV_SQL("UPDATE Bonos SET CodigoTarjeta = ?, Observaciones = ? WHERE CodigoTarjeta = ?"),
        {QString(prefijo) + codigoTarjeta.left(50), motivo, codigoTarjeta.left(50)});
}

} // namespace tpv
