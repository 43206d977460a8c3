#include "printing/documento_guardado.h"

#include "state/documento_impreso.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

// The stored collection's text as the re-issue reads it: what was handed
// over only when the text names an amount, the change 0 when it is missing.
TEST(CobroGuardado, LeeEntregadoYCambioDelTextoGuardado)
{
    const struct {
        const char *cobro;
        std::optional<Centimos> entregado;
        Centimos cambio;
    } casos[] = {
        {"20,00#4,50", 2000, 450},    {"1.234,56#0,44", 123456, 44}, {"1234,56#0,44", 123456, 44},
        {"0,00#0,00", 0, 0},          {"#", std::nullopt, 0},        {"", std::nullopt, 0},
        {"10,00#", 1000, 0},          {"veinte#1,00", std::nullopt, 100}, {"-5,00#0,00", -500, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cobro);
        DocumentoImpreso doc;
        doc.EntregadoDocumento = 999;
        doc.CambioDocumento = 999;
        AnotaCobroGuardado(doc, QString::fromUtf8(c.cobro));
        EXPECT_EQ(doc.EntregadoDocumento, c.entregado);
        EXPECT_EQ(doc.CambioDocumento, c.cambio);
    }
}

} // namespace
} // namespace tpv
