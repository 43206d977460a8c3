#include "payment/arranque_cajon.h"

#include "core/app.h"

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

} // namespace tpv
