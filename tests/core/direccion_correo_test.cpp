// The one address check: what may never reach a mail header or an SMTP
// command is refused where it is typed, whatever else looks like an address.
#include "core/direccion_correo.h"

#include <gtest/gtest.h>

namespace {

using namespace tpv;

TEST(DireccionCorreo, OnlyAPlainAddressPasses)
{
    const struct {
        const char *texto;
        bool valida;
    } casos[] = {
        {"ana@bar.es", true},
        {"  ana.lopez+caja@mail.bar.es ", true},
        {"ana@bar.es\r\nRCPT TO:<otro@c.es>", false},
        {"ana@bar.es\n", false},
        {"ana@bar.es, luis@bar.es", false},
        {"ana@bar.es,luis@bar.es", false},
        {"<ana@bar.es>", false},
        {"ana lopez@bar.es", false},
        {"ana@bar.es;luis@bar.es", false},
        {"ana@bar", false},
        {"@bar.es", false},
        {"ana@@bar.es", false},
        {"ana@bar..es", false},
        {"ana@.bar.es", false},
        {"ana@bar.es.", false},
        {"", false},
    };
    for (const auto &c : casos) {
        const QString motivo = ErrorDireccionCorreo(QString::fromUtf8(c.texto));
        // An empty reason means the address was accepted, so one comparison serves both kinds of
        // case.
        EXPECT_EQ(motivo.isEmpty(), c.valida) << c.texto;
        if (!c.valida) {
            // A refused text such as the one ending in a line break must not carry that break into
            // the message.
            EXPECT_FALSE(motivo.contains(u'\n')) << c.texto;
        }
    }
    EXPECT_TRUE(ErrorDireccionCorreo(QStringLiteral("a@b.es,c@d.es")).startsWith(QStringLiteral("La dirección email no es válida")));
}

TEST(DireccionCorreo, ATypedListIsReadWholeOrRefused)
{
    QString error;
    // The blanks round each entry go, and the closing semicolon adds no empty third entry.
    EXPECT_EQ(LeeDireccionesCorreo(QStringLiteral(" ana@bar.es ; luis@bar.es;"), &error),
              (QStringList{QStringLiteral("ana@bar.es"), QStringLiteral("luis@bar.es")}));
    EXPECT_TRUE(error.isEmpty());
    // Blank and refused input both give an empty list; error tells them apart, empty here and
    // filled below.
    EXPECT_TRUE(LeeDireccionesCorreo(QStringLiteral("  "), &error).isEmpty());
    EXPECT_TRUE(error.isEmpty());
    // The first address is good, yet one bad entry discards the whole list.
    EXPECT_TRUE(LeeDireccionesCorreo(QStringLiteral("ana@bar.es;luis@bar.es\r\nBcc: x@y.es"), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    // The outer blanks go but the line break stays, so that the check can still refuse it;
    // QString::trimmed() would drop it unseen.
    EXPECT_EQ(SinBlancosCorreo(QStringLiteral(" a@b.es\r\n ")), QStringLiteral("a@b.es\r\n"));
}

} // namespace
