/*
 * Checks, numbers, reads and saves the customer records in the Clientes table, finds them for a
 * search list and packs the hairdressing notes kept with them. A new record starts from a proposed
 * code, one above the greatest short numeric one, and the insert moves on from there while the
 * code is taken. An edited record can be compared with the copy its screen read before anything is
 * written. Both saves run in one transaction and share the helpers that write the flags and the
 * trade name, which find the row by its internal code, so that code must be final before they run.
 */
#include "customers/datos_clientes.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/formato.h"
#include "core/sub_transaction.h"
#include "fiscal/nif_clientes.h"
#include "fiscal/reglas_ticketbai.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"

#include <QRegularExpression>

#include <cmath>
#include <optional>
#include <tuple>

namespace tpv {

namespace {

// False for an empty text, and for a sign, a blank or a separator anywhere in it.
bool soloDigitos(const QString &t)
{
    static const QRegularExpression re(QStringLiteral("^\\d+$"));
    return re.match(t).hasMatch();
}

QString textoDia(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// A code one above the given one; a code that is not a number cannot move.
QString siguienteCodigo(const QString &codigo)
{
    // The code passes through a number, so leading zeros are lost: "0041" gives "42".
    const QString t = codigo.trimmed();
    if (!soloDigitos(t))
        return QString();
    return QString::number(t.toLongLong() + 1);
}

// Retries on a taken internal code before the save gives up.
constexpr int kIntentosCodigoCliente = 1000;

void grabaMarcas(db::Connection &c, const FichaCliente &f, const QDate &hoy)
{
    // yesValue() gives the engine's own form of yes, which is why the flags are bound as
    // parameters and not written into the SQL.
    c.execute(TPV_SQL("UPDATE Clientes SET fechaalta = ?, RecargoEquivalencia = ?, exportacioncero = ? WHERE CodInterno = ?"),
              {textoDia(hoy), f.RecargoEquivalencia ? c.yesValue() : 0, f.ClienteInternacional ? c.yesValue() : 0,
               f.CodInterno});
}

void grabaNombreComercial(db::Connection &c, const FichaCliente &f, const QDate &hoy)
{
    // A blank trade name falls back to the customer's name, so the column gets a usable text
    // either way.
    const QString nombre = f.NombreComercial.trimmed().isEmpty() ? f.Nombre : f.NombreComercial;
    // The stored text is one blank plus the name, cut to 50 characters in all, so at most 49 of
    // the name remain. Trimming first keeps a name read back with its blank from gaining a second
    // one at each save.
    c.execute(TPV_SQL("UPDATE Clientes SET fechaalta = ?, NombreComercial = ? WHERE CodInterno = ?"),
              {textoDia(hoy), (u' ' + nombre.trimmed()).left(50), f.CodInterno});
}

// The greatest numeric account number plus one; nothing stored when no
// account is a number.
void asignaCuentaContable(db::Connection &c, const QString &codigo)
{
    // Two tills adding customers at once wait for each other here until
    // the end of their transaction, so the second one reads the first's
    // number and never gives the same one.
    if (c.engine() == db::Engine::PostgreSQL)
        c.query(TPV_SQL_SERVIDOR("SELECT pg_advisory_xact_lock(hashtext('Clientes|CuentaContable'))"));
    db::Recordset rs = c.query(TPV_SQL("SELECT DISTINCT CuentaContable FROM Clientes WHERE CuentaContable IS NOT NULL"));
    // Stays empty until a numeric account appears, which tells "no account is a number" apart from
    // an account 0.
    std::optional<qlonglong> mayor;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString v = rs.text(QStringLiteral("CuentaContable")).trimmed();
        // Seventeen digits fit a qlonglong with room for the plus one; longer accounts are passed
        // over. With "430001", "430007" and "X1" the new account is "430008".
        if (!soloDigitos(v) || v.size() > 17)
            continue;
        const qlonglong n = v.toLongLong();
        if (!mayor || n > *mayor)
            mayor = n;
    }
    if (!mayor)
        return;
    c.execute(TPV_SQL("UPDATE Clientes SET CuentaContable = ? WHERE CodInterno = ?"),
              {QString::number(*mayor + 1), codigo});
}

// A null column reads as an empty string, so records with gaps load like complete ones.
QString texto(db::Recordset &rs, const char *campo)
{
    return rs.isNull(QString::fromLatin1(campo)) ? QString() : rs.text(QString::fromLatin1(campo));
}

} // namespace

// Returns whether the number is accepted, with the text to keep: a national or foreign resident's
// number is rebuilt with its control letter, anything else comes back as typed. "1234567" becomes
// "01234567" plus the letter computed for it.
ComprobacionFiscal CompruebaDatosFiscales(const QString &entrada, bool clienteInternacional, App *app)
{
    const auto letra = [app](const QString &numero) { return app ? CalculaLetraDni(*app, numero) : DameLetraDni(numero); };
    // An international customer's number follows no national pattern, so it is accepted untouched,
    // even when empty.
    if (clienteInternacional)
        return {true, entrada};
    QString t = entrada.trimmed();
    for (const QChar c : {u'.', u' ', u'-', u'_', u'/', u'\\'})
        t.remove(c);
    if (t.isEmpty())
        return {false, entrada};
    const QChar primero = t.front();
    const QChar ultimo = t.back();
    if (primero.isDigit()) {
        // A final letter typed by the user is dropped, not compared: the letter computed below
        // takes its place.
        QString numero = ultimo.isDigit() ? t : t.chopped(1);
        if (!soloDigitos(numero))
            return {false, entrada};
        numero = CompletaConCeros(numero, 8);
        const QString control = letra(numero);
        if (numero.isEmpty())
            return {false, entrada};
        return {true, numero + control};
    }
    if (primero == u'X' || primero == u'Y' || primero == u'Z') {
        QString cuerpo = t.mid(1);
        if (!ultimo.isDigit())
            cuerpo.chop(1);
        if (!soloDigitos(cuerpo))
            return {false, entrada};
        cuerpo = CompletaConCeros(cuerpo, 7);
        // The control letter is computed over eight digits, with X, Y and Z standing for 0, 1 and
        // 2: "Y1234567" is worked out as "11234567". The result keeps the original first letter.
        const QString prefijo = primero == u'X' ? QStringLiteral("0") : primero == u'Y' ? QStringLiteral("1") : QStringLiteral("2");
        const QString control = letra(prefijo + cuerpo);
        if (cuerpo.isEmpty())
            return {false, entrada};
        return {true, primero + cuerpo + control};
    }
    // A company's number (or any other): nine characters once cleaned, kept
    // as typed. The certified records read it cleaned and in capitals and
    // check its pattern there (NormalizaNif).
    return {t.size() == 9, entrada};
}

// Gives "0" for what is no number and for 100 or more. The finite test is needed because a NaN
// would pass the comparison with 100.
QString DescuentoValido(const QString &texto)
{
    const std::optional<double> n = fmt::parseNumber(texto);
    if (!n || !std::isfinite(*n) || *n >= 100)
        return QStringLiteral("0");
    return TextoNumero(*n);
}

QString DameMaximoCliente(App &app)
{
    // Only codes under seven characters count, so a long code such as "9999-999" does not push the
    // numbering up.
    db::Recordset rs = BasePrincipal(app).session().query(
        TPV_SQL("SELECT CodInterno FROM Clientes WHERE LENGTH(TRIM(CodInterno)) < 7"));
    std::optional<qlonglong> mayor;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString v = rs.text(QStringLiteral("CodInterno")).trimmed();
        if (!soloDigitos(v))
            continue;
        // Compared as numbers, since as text "99" would come after "100".
        if (!mayor || v.toLongLong() > *mayor)
            mayor = v.toLongLong();
    }
    return mayor ? QString::number(*mayor) : QStringLiteral("1");
}

// Only a proposal: nothing is reserved, and another till may take the code before the save. "41"
// gives "42"; an empty, zero or non-numeric maximum gives "1".
QString ProponeNumeroCliente(const QString &maximo)
{
    const QString t = maximo.trimmed();
    if (t.isEmpty() || t == u"0")
        return QStringLiteral("1");
    const QString siguiente = siguienteCodigo(t);
    return siguiente.isEmpty() ? QStringLiteral("1") : siguiente;
}

// Tries the insert with one code after another and returns the one that went in. `intentos` counts
// the retries, so up to `intentos` + 1 inserts are made.
QString InsertaConCodigoLibre(db::Connection &c, QString codigo, int intentos,
                              const std::function<QString(const QString &)> &siguiente,
                              const std::function<void(const QString &)> &inserta)
{
    for (int intento = 0;; ++intento) {
        // Each try has its own sub-transaction, because on PostgreSQL a failed statement would
        // otherwise leave the caller's whole transaction unusable.
        SubTransaction paso(c);
        try {
            inserta(codigo);
            paso.commit();
            return codigo;
        } catch (const db::DbError &e) {
            // Only a constraint error leads to another code; any other error, or the last retry
            // used up, goes to the caller.
            if (e.kind() != db::ErrorKind::Constraint || intento >= intentos)
                throw;
            const QString otro = siguiente(codigo);
            // No next code, as siguienteCodigo answers for a code with letters, ends the search
            // with the original constraint error.
            if (otro.isEmpty())
                throw;
            codigo = otro;
        }
    }
}

std::optional<FichaCliente> LeeCliente(App &app, const QString &codInterno)
{
    db::Recordset rs = BasePrincipal(app).session().query(TPV_SQL("SELECT * FROM Clientes WHERE CodInterno = ?"),
                                                                {codInterno});
    if (rs.isEmpty())
        return std::nullopt;
    FichaCliente f;
    f.CodInterno = rs.text(QStringLiteral("CodInterno"));
    f.Codigo = texto(rs, "Codigo");
    f.Nombre = texto(rs, "Nombre");
    f.NombreComercial = texto(rs, "NombreComercial");
    f.Dni = texto(rs, "Dni");
    f.Direccion = texto(rs, "Direccion");
    f.Poblacion = texto(rs, "Poblacion");
    f.CodigoPostal = texto(rs, "CodigoPostal");
    f.Provincia = texto(rs, "Provincia");
    f.Telefono = texto(rs, "Telefono");
    // A null discount stays empty here, while the saves store an empty one as 0.
    f.Descuento = rs.isNull(QStringLiteral("Descuento")) ? QString() : TextoNumero(rs.number(QStringLiteral("Descuento")));
    f.Observaciones = texto(rs, "Observaciones");
    f.fax = texto(rs, "fax");
    f.DireccionPedido = texto(rs, "DireccionPedido");
    f.PoblacionPedido = texto(rs, "PoblacionPedido");
    f.Email = texto(rs, "email");
    f.FechaAlta = texto(rs, "FechaAlta");
    f.RecargoEquivalencia = !rs.isNull(QStringLiteral("RecargoEquivalencia")) && rs.yes(QStringLiteral("RecargoEquivalencia"));
    f.ClienteInternacional = !rs.isNull(QStringLiteral("exportacioncero")) && rs.yes(QStringLiteral("exportacioncero"));
    f.SaldoActual = rs.isNull(QStringLiteral("SaldoActual")) ? 0 : ACentimos(rs.number(QStringLiteral("SaldoActual")));
    f.Puntos = rs.isNull(QStringLiteral("Puntos")) ? 0 : rs.number(QStringLiteral("Puntos"));
    return f;
}

// Takes the record by value because its code may change on the way, and returns the code really
// stored. Callers must go on with that one, not with the one they proposed.
QString GrabaClienteNuevo(App &app, FichaCliente f, const QDate &hoy)
{
    db::Connection &c = BasePrincipal(app).session();
    db::Transaction t(c);
    // Another till taking the code moves the row on to the next one.
    const auto inserta = [&](const QString &codigo) {
        // Uses the code it is handed, not f.CodInterno, which still holds the proposal while the
        // tries run. A discount that does not parse is stored as 0.
        c.execute(TPV_SQL("INSERT INTO Clientes (CodigoPostal, Descuento, Direccion, Dni, Nombre, Poblacion, Provincia, "
                          "CodInterno, Telefono, Puntos, Codigo, Observaciones, CodigoEmpresa, fax, DireccionPedido, "
                          "PoblacionPedido, email, FechaAlta, TarifaPresupuesto) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, '0', ?, ?, ?, ?, ?, '1')"),
                  {f.CodigoPostal, fmt::parseNumber(f.Descuento).value_or(0), f.Direccion, f.Dni.trimmed(), f.Nombre,
                   f.Poblacion, f.Provincia, codigo, f.Telefono, f.Codigo, f.Observaciones, f.fax, f.DireccionPedido,
                   f.PoblacionPedido, f.Email, f.FechaAlta});
    };
    // The final code must be in the record before the next steps, which update the row by it.
    f.CodInterno = InsertaConCodigoLibre(c, f.CodInterno, kIntentosCodigoCliente, siguienteCodigo, inserta);
    grabaMarcas(c, f, hoy);
    asignaCuentaContable(c, f.CodInterno);
    grabaNombreComercial(c, f, hoy);
    t.commit();
    return f.CodInterno;
}

namespace {

// What the record panel writes of a customer, as LeeCliente reads it.
auto editables(const FichaCliente &f)
{
    // These are references into the record, so it must outlive the comparison. SaldoActual and
    // Puntos are left out: a change in balance or points does not block an edit. A new field on
    // the panel must be added here, or another till's change to it would go unnoticed.
    return std::tie(f.Codigo, f.Nombre, f.NombreComercial, f.Dni, f.Direccion, f.Poblacion, f.CodigoPostal, f.Provincia,
                    f.Telefono, f.Descuento, f.Observaciones, f.fax, f.DireccionPedido, f.PoblacionPedido, f.Email,
                    f.FechaAlta, f.RecargoEquivalencia, f.ClienteInternacional);
}

} // namespace

// Returns false, with nothing written, when the customer is gone or differs from `leida`. A null
// `leida` skips that check and writes over whatever is there.
bool GrabaClienteModificado(App &app, const FichaCliente &f, const QDate &hoy, const FichaCliente *leida,
                            bool nombreComercial)
{
    db::Connection &c = BasePrincipal(app).session();
    db::Transaction t(c);
    // Only over the record the screen read: the row is held, then compared.
    if (leida) {
        if (c.engine() == db::Engine::PostgreSQL)
            c.query(TPV_SQL_SERVIDOR("SELECT CodInterno FROM Clientes WHERE CodInterno = ? FOR UPDATE"), {f.CodInterno});
        // Read after the row lock: read before it, the record could still change between the
        // comparison and the update.
        const std::optional<FichaCliente> ahora = LeeCliente(app, f.CodInterno);
        if (!ahora || editables(*ahora) != editables(*leida))
            return false;
    }
    c.execute(TPV_SQL("UPDATE Clientes SET CodigoPostal = ?, Descuento = ?, Direccion = ?, Dni = ?, Nombre = ?, "
                      "Poblacion = ?, Provincia = ?, Telefono = ?, Codigo = ?, Observaciones = ?, fax = ?, "
                      "DireccionPedido = ?, PoblacionPedido = ?, email = ?, FechaAlta = ? WHERE CodInterno = ?"),
              {f.CodigoPostal, fmt::parseNumber(f.Descuento).value_or(0), f.Direccion, f.Dni, f.Nombre, f.Poblacion,
               f.Provincia, f.Telefono, f.Codigo, f.Observaciones, f.fax, f.DireccionPedido, f.PoblacionPedido, f.Email,
               f.FechaAlta, f.CodInterno});
    grabaMarcas(c, f, hoy);
    // Without `nombreComercial` the stored trade name is left alone, whatever the record holds.
    if (nombreComercial)
        grabaNombreComercial(c, f, hoy);
    t.commit();
    return true;
}

// `caja` picks the field searched: 0 the tax number and 1 the name, both matching anywhere, 9 the
// phone, matching from its start.
QList<ClienteEnLista> BuscaClientesEnLista(App &app, int caja, const QString &entrada, bool modoPedidos)
{
    const QString t = entrada.trimmed();
    // An empty text would turn into a pattern that matches every customer, so it lists none, as
    // does an unknown `caja`.
    if (t.isEmpty() || (caja != 0 && caja != 1 && caja != 9))
        return {};
    db::Connection &c = BasePrincipal(app).session();
    db::Recordset rs =
        caja == 0   ? c.query(TPV_SQL("SELECT * FROM Clientes WHERE UPPER(TRIM(Dni)) LIKE UPPER(?) ORDER BY Nombre"), {u'%' + t + u'%'})
        : caja == 1 ? c.query(TPV_SQL("SELECT * FROM Clientes WHERE UPPER(TRIM(Nombre)) LIKE UPPER(?) ORDER BY Nombre"), {u'%' + t + u'%'})
                    : c.query(TPV_SQL("SELECT * FROM Clientes WHERE TRIM(Telefono) LIKE ? ORDER BY Nombre"), {t + u'%'});
    QList<ClienteEnLista> lista;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString nombre = texto(rs, "Nombre");
        QString linea;
        // The orders mode decides the line's form before `caja` does: address and phone, whichever
        // field was searched.
        if (modoPedidos)
            linea = nombre + QStringLiteral(" (") + texto(rs, "Direccion") + QStringLiteral(") Telf:") + texto(rs, "Telefono");
        else if (caja == 9)
            linea = nombre + QStringLiteral(" (") + texto(rs, "Dni") + QStringLiteral(") Telf:") + texto(rs, "Telefono");
        else
            linea = nombre + QStringLiteral(" (") + texto(rs, "Dni") + u')';
        lista << ClienteEnLista{linea, rs.text(QStringLiteral("CodInterno"))};
    }
    return lista;
}

// An empty part becomes "-": a record with product "Tinte", no oxidation, mix "1:2" and operator
// "Ana" gives "Tinte#-#1:2#Ana".
QString EmpaquetaDatosPeluqueria(const DatosPeluqueria &d)
{
    QStringList partes;
    for (const QString &p : {d.Producto, d.Oxidacion, d.Mezcla, d.Peluquero})
        partes << (p.isEmpty() ? QStringLiteral("-") : p);
    return partes.join(u'#');
}

// Missing parts come back empty, so a text without "#" lands whole in the product. A "-" stays "-"
// and is not turned back into an empty part.
DatosPeluqueria LeeDatosPeluqueria(const QString &fax)
{
    const QStringList partes = fax.split(u'#');
    return {partes.value(0), partes.value(1), partes.value(2), partes.value(3)};
}

QString AnadeObservacionPeluqueria(const QString &observaciones, const QString &fecha, const DatosPeluqueria &d)
{
    const QString linea = QStringLiteral("Fecha :") + fecha + QStringLiteral(" Producto ") + d.Producto
                          + QStringLiteral(" Oxidación ") + d.Oxidacion + QStringLiteral(" Mezcla ") + d.Mezcla
                          + QStringLiteral(" Operador ") + d.Peluquero;
    // The placeholder text is replaced by the first entry; later entries are added at the end,
    // each after a lone carriage return.
    return observaciones == u"Sin Observaciones" ? linea : observaciones + u'\r' + linea;
}

} // namespace tpv
