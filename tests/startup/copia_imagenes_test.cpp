#include "startup/secuencia_arranque.h"
#include "startup/servicios_arranque.h"
#include "state/estado_inicio.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

// The picture copy shows itself on the start-up status line and clears it
// however it ends; a failure is logged with its reason, then the source.
TEST(CopiaImagenesInicio, TheCopyShowsItsStatusAndLogsWhatFailed)
{
    const struct {
        const char *caso;
        const char *origen;
        const char *estorbo;  // a file where the copy needs a folder, or none
        const char *motivo;   // the reason logged before the source, or none
        bool copiado;
    } casos[] = {
        {"copia", "img", nullptr, nullptr, true},
        {"sin origen", "falta", nullptr, nullptr, false},
        {"destino ocupado", "img", "copia/a", "no se puede crear ", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        test::TestApp t;
        t.folder().write(QStringLiteral("img/a/b.png"), "png");
        if (c.estorbo)
            t.folder().write(QString::fromLatin1(c.estorbo), "x");
        const QString origen = t.folder().file(QString::fromLatin1(c.origen));
        EXPECT_TRUE(CopiaImagenes(t.app(), origen, t.folder().file(QStringLiteral("copia"))).isEmpty());
        EXPECT_EQ(t->state<EstadoSecuenciaArranque>().EstadosMostrados,
                  (QStringList{QStringLiteral("copiando imagenes"), QString()}));
        EXPECT_TRUE(t->state<EstadoInicio>().EstadoArranque.isEmpty());
        EXPECT_EQ(t.folder().read(QStringLiteral("copia/a/b.png")).has_value(), c.copiado);
        const QString log = t.dayLog();
        const qsizetype fuente = log.indexOf(QStringLiteral("no se puede copiar ") + origen);
        EXPECT_EQ(fuente >= 0, !c.copiado) << log.toStdString();
        if (c.motivo) {
            const qsizetype motivo = log.indexOf(QString::fromLatin1(c.motivo));
            EXPECT_GE(motivo, 0) << log.toStdString();
            EXPECT_LT(motivo, fuente) << log.toStdString();
        }
    }
}

} // namespace
} // namespace tpv
