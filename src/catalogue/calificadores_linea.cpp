/*
 * Looks up, creates and deletes the qualifiers of Calificadores and writes their codes into the
 * lines of a table. The lookups and deletions run directly on the main database, while both line
 * writers fill a CambiosLineaMesa and leave the storing to ModificaLineaMesa. Extra text for a
 * line takes two steps: CreaCalificadorTemporal stores the text and returns its code, then
 * GrabaCalificador5Linea puts that code into the line. The first step relies on
 * SiguienteCodigoCalificador and DameGrupoTemporal, called inside its own transaction.
 */
#include "catalogue/calificadores_linea.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/grupos_calificadores.h"
#include "core/modifica_linea_mesa.h"
#include "core/sub_transaction.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"

#include <QRegularExpression>

#include <algorithm>

namespace tpv {

namespace {

// The leading number of a qualifier's code.
short codigoCalificador(const QString &texto)
{
    // At most four digits are taken, so the result fits a short; " 12 B" gives 12, and a text that
    // does not start with a number gives 0.
    static const QRegularExpression kNumero(QStringLiteral("^\\s*(\\d{1,4})"));
    const auto m = kNumero.match(texto);
    return m.hasMatch() ? short(m.captured(1).toInt()) : short(0);
}

struct CalificadorLeido {
    // Wider than the short a line carries, so a code above 32767 still counts towards the highest
    // one.
    int codigo;
    QString descripcion;
};

// Every qualifier whose code is a whole number.
QList<CalificadorLeido> todosCalificadores(App &app)
{
    QList<CalificadorLeido> out;
    db::Recordset rs = SesionPrincipal(app).query(TPV_SQL("SELECT Codigo, Descripcion FROM Calificadores"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        bool ok = false;
        const int codigo = rs.text(QStringLiteral("Codigo")).trimmed().toInt(&ok);
        if (ok)
            out << CalificadorLeido{codigo, rs.text(QStringLiteral("Descripcion"))};
    }
    return out;
}

} // namespace

BandaCalificadores BandaDeGrupo(const QString &grupo)
{
    if (grupo == u"2")
        return {50, 99};
    if (grupo == u"3")
        return {100, 999};
    return {1, 49};
}

QList<Calificador> DameCalificadoresEntre(App &app, int desde, int hasta)
{
    QList<Calificador> out;
    // Passing the bounds as text picks the overload that returns a recordset; with numbers this
    // function would call itself.
    for (db::Recordset rs = DameCalificadoresEntre(app, QString::number(desde), QString::number(hasta)); !rs.eof();
         rs.moveNext())
        out << Calificador{codigoCalificador(rs.text(QStringLiteral("Codigo"))), rs.text(QStringLiteral("Descripcion"))};
    return out;
}

std::optional<QString> ModificadorFamilia(App &app, const QString &articulo)
{
    const db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT MaestroFamilia.TipoCalifica FROM MaestroArticulos, MaestroFamilia "
                "WHERE MaestroArticulos.CodigoFamilia = MaestroFamilia.Codigo AND MaestroArticulos.Codigo = ?"),
        {articulo});
    if (rs.isEmpty())
        return std::nullopt;
    // A family with an empty TipoCalifica still yields a value, an empty text, which callers can
    // tell from nullopt.
    return rs.text(QStringLiteral("TipoCalifica")).trimmed();
}

void BorraCalificador(App &app, short codigo)
{
    SesionPrincipal(app).execute(TPV_SQL("DELETE FROM Calificadores WHERE Codigo = ?"), {QString::number(codigo)});
}

void GrabaCalificadoresLinea(App &app, const QString &mesa, const QString &linea, const short (&codigos)[5])
{
    CambiosLineaMesa cambios;
    // All five entries are filled, zeros included, so the whole set is handed over and not just
    // the codes in use.
    for (int i = 0; i < 5; ++i)
        cambios.Calificador[i] = codigos[i];
    ModificaLineaMesa(app, mesa, linea, cambios);
}

QString SiguienteCodigoCalificador(App &app)
{
    int mayor = 0;
    // Gaps are not reused: codes 3, 7 and 12 give "13".
    for (const CalificadorLeido &l : todosCalificadores(app))
        mayor = std::max(mayor, l.codigo);
    return QString::number(mayor + 1);
}

short DameGrupoTemporal(App &app)
{
    auto &s = SesionPrincipal(app);
    const auto busca = [&] {
        return s.query(TPV_SQL("SELECT id FROM CalificadorGrupo WHERE orden = 99 ORDER BY id"));
    };
    db::Recordset rs = busca();
    if (rs.isEmpty()) {
        s.execute(TPV_SQL("INSERT INTO CalificadorGrupo (descripcion, obligado, orden, vertodos) VALUES (?, ?, 99, ?)"),
                  {QStringLiteral("Temporal"), false, false});
        // The insert does not hand back the new id, so the same query is run again to read it.
        rs = busca();
    }
    return short(rs.integer(QStringLiteral("id")));
}

std::optional<short> CreaCalificadorTemporal(App &app, const QString &texto)
{
    SubTransaction t(SesionPrincipal(app));
    const int codigo = SiguienteCodigoCalificador(app).toInt();
    // The code must fit the short of a line. The test comes before DameGrupoTemporal, so running
    // out of codes does not create the group either.
    if (codigo > 32767)
        return std::nullopt;
    const short grupo = DameGrupoTemporal(app);
    SesionPrincipal(app).execute(
        TPV_SQL("INSERT INTO Calificadores (Codigo, Descripcion, grupo_id, Autoborrado, orden) VALUES (?, ?, ?, ?, 99)"),
        {QString::number(codigo), texto.left(kLargoCalificadorTemporal), grupo, true});
    t.commit();
    return short(codigo);
}

void GrabaCalificador5Linea(App &app, const QString &mesa, short codigo, const QString &linea)
{
    CambiosLineaMesa cambios;
    cambios.Calificador[4] = codigo;
    ModificaLineaMesa(app, mesa, linea, cambios);
}

} // namespace tpv
