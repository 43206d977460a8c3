/*
 * Chooses the caption and visibility of the restart button for a cash machine type, and tells
 * whether this till runs the machine's control program. Types are compared as exact text for the
 * button but as a number for the program.
 */
#include "payment/arranque_cajon.h"

#include "core/app.h"
#include "platform/vb_format.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/estado_cajon.h"
#include "state/parametros_cobro.h"

namespace tpv {

namespace {

struct SufijoCajon {
    const char *tipo, *sufijo;
};
constexpr SufijoCajon kSufijos[] = {
    {"2", " CL"}, {"3", " CG"}, {"4", " GL"}, {"5", " VNE"}, {"6", " GN"}, {"7", " CK"}, {"8", " AT"},
};

} // namespace

QString TextoBotonCajon(const QString &cajonTipo)
{
    const QString base = QStringLiteral("Cajón tipo ") + cajonTipo;
    if (cajonTipo == u"9")
        return QStringLiteral("CC Cajón tipo 9");
    // Type "5" gives "Cajón tipo 5 VNE"; a type outside the table keeps the plain text.
    for (const auto &s : kSufijos)
        if (cajonTipo == QLatin1String(s.tipo))
            return base + QLatin1String(s.sufijo);
    return base;
}

void MuestraBotonCajon(App &app, const QString &cajonTipo)
{
    auto &a = app.state<ArranqueCajon>();
    a.fpBtn1Caption = TextoBotonCajon(cajonTipo);
    a.fpBtn1Visible = cajonTipo != u"1";
}

bool ServimosCajonConPrograma(App &app)
{
    // A CajonTipo that is not a number gives no value, and the answer is then false.
    const auto n = fmt::parseNumber(app.state<ParametrosCobro>().CajonTipo);
    return n && *n >= 2 && app.state<EstadoCajon>().ConCajonAuto && app.state<AjustesCajonAutomatico>().CajonServidor;
}

} // namespace tpv
