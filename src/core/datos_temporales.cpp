#include "core/datos_temporales.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/estado_mesas.h"
#include "core/lineas_mesa.h"
#include "platform/statement_registry.h"

#include <QSet>

namespace tpv {

namespace {

const char *const kColumnasCalificador[] = {"Calificador1", "Calificador2", "Calificador3", "Calificador4",
                                            "Calificador5"};

// Closes the connection at the end when this procedure opened it.
struct AbreSiCerrada {
    explicit AbreSiCerrada(DataConnection &c) : conexion(c)
    {
        if (!conexion.isOpen()) {
            conexion.open();
            abierta = true;
        }
    }
    ~AbreSiCerrada()
    {
        if (abierta && conexion.isOpen())
            conexion.close();
    }
    DataConnection &conexion;
    bool abierta = false;
};

// The qualifier codes still carried by a line of an open table or of a
// parked ticket or order: such a line reads its qualifier's text again when
// it is charged or printed.
QSet<qlonglong> CalificadoresEnUso(App &app, DataConnection &c)
{
    QSet<qlonglong> enUso;
    const auto anota = [&](db::Recordset rs) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            for (const char *columna : kColumnasCalificador) {
                const QString nombre = QString::fromLatin1(columna);
                if (rs.hasField(nombre) && !rs.isNull(nombre))
                    enUso.insert(rs.integer(nombre));
            }
    };
    for (const QString &mesa : NumerosMesasAbiertas(app))
        anota(DameLineasMesa(app, mesa));
    anota(c.execute(TPV_SQL("SELECT Calificador1, Calificador2, Calificador3, Calificador4, Calificador5 FROM Aparcados")));
    anota(c.execute(
        TPV_SQL("SELECT Calificador1, Calificador2, Calificador3, Calificador4, Calificador5 FROM AparcadosPedidos")));
    return enUso;
}

void BorraCalificadoresTemporales(App &app, DataConnection &c)
{
    try {
        // The qualifiers made for one line's free text: self-deleting, in the
        // group of orden 99, whatever id the database gave that group. Those
        // a line still carries stay, so that no line loses its text or takes
        // another's when the code is given again.
        const QSet<qlonglong> enUso = CalificadoresEnUso(app, c);
        db::Recordset temporales =
            c.execute(TPV_SQL("SELECT Codigo FROM Calificadores WHERE Autoborrado = ? AND grupo_id IN "
                              "(SELECT id FROM CalificadorGrupo WHERE orden = 99)"),
                      {true});
        for (temporales.moveFirst(); !temporales.eof(); temporales.moveNext()) {
            const QString codigo = temporales.text(QStringLiteral("Codigo"));
            bool esNumero = false;
            const qlonglong numero = codigo.trimmed().toLongLong(&esNumero);
            if (esNumero && enUso.contains(numero))
                continue;
            c.execute(TPV_SQL("DELETE FROM Calificadores WHERE Codigo = ? AND Autoborrado = ? AND grupo_id IN "
                              "(SELECT id FROM CalificadorGrupo WHERE orden = 99)"),
                      {codigo, true});
        }
    } catch (const std::exception &) {
        // A database without temporary qualifiers has nothing to delete; a
        // failure before the deletes leaves them all.
    }
}

} // namespace

void BorraDatosTemporales(App &app)
{
    AbreSiCerrada c1(BasePrincipal(app));
    const db::Recordset abiertos = c1.conexion.execute(TPV_SQL("SELECT Documento FROM VentasSinZeta"));
    if (abiertos.isEmpty())
        BorraCalificadoresTemporales(app, c1.conexion);
}

} // namespace tpv
