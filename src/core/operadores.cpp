#include "core/operadores.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/error_programa.h"
#include "core/sondas_columnas.h"

#include "platform/recordset.h"
#include "platform/vb_format.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_documentos.h"
#include "state/parametros_pantalla_ventas.h"
#include "platform/statement_registry.h"

#include <cmath>

namespace tpv {

db::Recordset DameOperadores(App &app, bool porCodigo)
{
    const bool servidor = app.state<AjustesConexion>().EsSqlServer;
    // Operators without a name come first on both engines.
    const QString &sql =
        !porCodigo
            ? (servidor ? TPV_SQL_SERVIDOR("SELECT Codigo, Nombre, Foto, Activo, CodigoBarras, Reparto, Comision "
                                           "FROM Operadores ORDER BY Nombre NULLS FIRST")
                        : TPV_SQL_ESCRITORIO("SELECT Codigo, Nombre, Foto, Activo, CodigoBarras, Reparto, Comision "
                                             "FROM Operadores ORDER BY Nombre"))
            : (servidor ? TPV_SQL_SERVIDOR("SELECT Codigo, Nombre, Foto, Activo, CodigoBarras, Reparto, Comision "
                                           "FROM Operadores ORDER BY CAST(Codigo AS integer)")
                        : TPV_SQL_ESCRITORIO("SELECT Codigo, Nombre, Foto, Activo, CodigoBarras, Reparto, Comision "
                                             "FROM Operadores ORDER BY val(Codigo)"));
    return BasePrincipal(app).execute(sql);
}

void CargaOperadores(App &app)
{
    auto &documentos = app.state<ParametrosDocumentos>();
    auto &pantalla = app.state<ParametrosPantallaVentas>();
    documentos.ImprimeComisiones = false;
    ActualizaEstructuraOperadores(app);

    db::Recordset rs = DameOperadores(app, !pantalla.OrdenaOperadoresPorNombre);

    QVector<DatosOperador> leidos(1);
    leidos.reserve(rs.recordCount() + 1);
    QVector<int> codigos(1);
    int mayor = 0;
    short longitud = 0;
    bool comisiones = false;
    for (; !rs.eof(); rs.moveNext()) {
        DatosOperador op;
        op.Codigo = rs.text(QStringLiteral("Codigo"));
        const std::optional<double> numero = fmt::parseNumber(op.Codigo);
        if (!numero || *numero != std::floor(*numero) || *numero < 0 || *numero > 32767)
            throw ErrorPrograma(ErrorPrograma::kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
        if (rs.isNull(QStringLiteral("Activo")) || rs.isNull(QStringLiteral("Reparto")))
            throw ErrorPrograma(94, QStringLiteral("Uso no válido de Null"));
        op.Nombre = rs.isNull(QStringLiteral("Nombre")) ? QStringLiteral("Sin Nombre") : rs.text(QStringLiteral("Nombre"));
        op.Activo = rs.yes(QStringLiteral("Activo"));
        if (rs.isNull(QStringLiteral("CodigoBarras"))) {
            op.CodigoBarras = QStringLiteral("0");
            op.CodigoBarras2 = QStringLiteral("0");
        } else {
            const QString tarjetas = rs.text(QStringLiteral("CodigoBarras"));
            const qsizetype estrella = tarjetas.indexOf(u'*');
            op.CodigoBarras = estrella < 0 ? tarjetas : tarjetas.left(estrella);
            const QString segunda = estrella < 0 ? QString() : tarjetas.mid(estrella + 1);
            op.CodigoBarras2 = segunda == QLatin1String("0") ? QString() : segunda;
        }
        longitud = std::max<short>(longitud, static_cast<short>(op.CodigoBarras.size()));
        op.Foto = rs.isNull(QStringLiteral("Foto")) ? QStringLiteral("SINFOTO") : rs.text(QStringLiteral("Foto"));
        op.Reparto = rs.yes(QStringLiteral("Reparto"));
        const int codigo = static_cast<int>(*numero);
        mayor = std::max(mayor, codigo);
        if (rs.number(QStringLiteral("Comision")) > 0)
            comisiones = true;
        leidos.append(op);
        codigos.append(codigo);
    }

    DatosOperador libre;
    libre.Nombre = QStringLiteral("...");
    libre.Foto = QStringLiteral("NOFOTO");
    QVector<DatosOperador> porCodigo(mayor + 1, libre);
    if (leidos.size() == 1)
        porCodigo[0] = DatosOperador();
    for (int i = 1; i < leidos.size(); ++i)
        porCodigo[codigos[i]] = leidos[i];

    auto &estado = app.state<EstadoOperadores>();
    estado.ListaOperadoresOrden = std::move(leidos);
    estado.ListaOperadores = std::move(porCodigo);
    estado.LongitudCodigoBarrasOperador = longitud;
    documentos.ImprimeComisiones = comisiones;
}

} // namespace tpv
