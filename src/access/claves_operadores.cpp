/*
 * Each loader reads its whole table into a local list and moves it into EstadoClavesOperadores as
 * the last step, so a read that throws leaves the earlier cache as it was.
 */
#include "claves_operadores.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "platform/recordset.h"

namespace tpv {

void CargaClaves(App &app)
{
    db::Recordset rs = app.state<DataEnvironment>().Connection1().execute(QStringLiteral("select * from claves"));
    // One default element fills slot 0, so the first row lands at index 1.
    QVector<DatosClave> lista(1);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        DatosClave clave;
        clave.Codigo = rs.text(QStringLiteral("codigo"));
        const QString valor = rs.text(QStringLiteral("valor")).trimmed();
        // The value is already trimmed, so " 0 " also leaves Valor empty, while "00" is kept as a
        // value.
        if (valor != QLatin1String("0"))
            clave.Valor = valor;
        lista.append(clave);
    }
    app.state<EstadoClavesOperadores>().ListaClaves = std::move(lista);
}

void CargaOperadoresPermisos(App &app)
{
    db::Recordset rs = app.state<DataEnvironment>().Connection1().execute(QStringLiteral("select * from operadores"));
    QVector<DatosOperadorPermisos> lista(1);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        DatosOperadorPermisos op;
        // Text that is not a number becomes 0, the result toInt gives on failure.
        op.Codigo = static_cast<short>(rs.text(QStringLiteral("Codigo")).trimmed().toInt());
        if (rs.isNull(QStringLiteral("codigoBarras"))) {
            op.CodigoBarras = QStringLiteral("0");
            op.CodigoBarras2 = QStringLiteral("0");
        } else {
            const QString codigos = rs.text(QStringLiteral("codigoBarras"));
            // Only the first star splits: "1*2*3" gives "1" and "2*3".
            const int estrella = codigos.indexOf(u'*');
            op.CodigoBarras = estrella < 0 ? codigos : codigos.left(estrella);
            op.CodigoBarras2 = estrella < 0 ? QStringLiteral("0") : codigos.mid(estrella + 1);
        }
        op.Grupo = rs.isNull(QStringLiteral("IdGrupo")) ? QStringLiteral("OPERADORES") : rs.text(QStringLiteral("IdGrupo"));
        lista.append(op);
    }
    app.state<EstadoClavesOperadores>().ListaOperadoresPermisos = std::move(lista);
}

} // namespace tpv
