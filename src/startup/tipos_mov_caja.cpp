#include "startup/tipos_mov_caja.h"
#include "core/sistema.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "state/estado_cajon.h"
#include "platform/statement_registry.h"

namespace tpv {

void CArgaComboMovCAjaBrulo(App &app)
{
    auto &lista = app.state<TiposMovimientoCaja>().ListaTiposMovCaja;
    lista = QList<TipoMovCaja>{TipoMovCaja{}};
    db::Recordset rs;
    try {
        rs = BasePrincipal(app).execute(TPV_SQL("SELECT Codigo, Descripcion FROM TiposMovCaja"));
    } catch (const std::exception &) {
        return;
    }
    static const QStringList kReservados = {
        QStringLiteral("MENU_CAJON"), QStringLiteral("MENU_CASHLOGIC"), QStringLiteral("MENU_CG"),
        QStringLiteral("RETIRADA_CASSETTE"), QStringLiteral("ZETA_CASHLOGIC"), QStringLiteral("ZETA_CG"),
        QStringLiteral("DEVOLUCION"), QStringLiteral("DESCUADRE_CAJON"), QStringLiteral("ZETA_MOV")};
    const bool cajonAuto = app.state<EstadoCajon>().ConCajonAuto;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        TipoMovCaja tipo;
        const QString codigo = rs.text(QStringLiteral("Codigo"));
        const bool omitido = (codigo == QLatin1String("INICIACAJA") && cajonAuto) || kReservados.contains(codigo);
        if (!omitido) {
            const QString descripcion = rs.text(QStringLiteral("Descripcion"));
            tipo.Codigo = codigo;
            tipo.Descripcion = DameTextoAntesAlmohadilla(descripcion);
            if (!descripcion.contains(u'#')) {
                tipo.Sentido = QStringLiteral("ENTRADAYSALIDA");
            } else {
                if (descripcion.contains(QLatin1String("#S")))
                    tipo.Sentido = QStringLiteral("SALIDA");
                if (descripcion.contains(QLatin1String("#E")))
                    tipo.Sentido = QStringLiteral("ENTRADA");
            }
        }
        lista.append(tipo);
    }
}

} // namespace tpv
