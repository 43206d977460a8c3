// A stored budget loaded into the print data and written as the wide text
// layout of a ticket printer.
#include "backoffice/presupuestos.h"
#include "printing/presupuesto_impreso.h"
#include "printing/texto_impresora.h"

#include "state/ajustes_impresion.h"
#include "state/catalogo_cobros.h"
#include "state/documento_impreso.h"
#include "state/lineas_impresion.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace {

using namespace tpv;

class PresupuestoImpresoTest : public test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        t.connectMain(connectionString());
        GrupoIva diez, veintiuno;
        diez.CodigoIva = 10;
        veintiuno.CodigoIva = 21;
        t->state<CatalogoCobros>().ListaTiposIva = {GrupoIva{}, diez, veintiuno};
    }
    test::TestApp t;
};

TEST_P(PresupuestoImpresoTest, TheWideTextLayoutOfABudget)
{
    Presupuesto p;
    p.NombreCliente = QStringLiteral("Eva");
    p.Telefono = QStringLiteral("944");
    p.Fecha = QDate(2024, 3, 7);
    p.Operador = QStringLiteral("Ana");
    p.Observaciones = ComponeObservacionesPresupuesto(p.Fecha, QString(), QStringLiteral("Sin gluten"));
    p.IvaIncluido = true;
    LineaPresupuesto a;
    a.linea = 1;
    a.Codigo = QStringLiteral("0101");
    a.Producto = QStringLiteral("Caña");
    a.cantidad = 10;
    a.Punitario = 180;
    a.Precio = 1800;
    a.IvaProducto = 10;
    LineaPresupuesto b = a;
    b.linea = 2;
    b.Producto = QStringLiteral("Tinto de verano");
    b.cantidad = 5;
    b.Punitario = 250;
    b.DescuentoLinea = 10;
    b.Precio = 1125;
    b.Observacion = QStringLiteral("Con hielo");
    p.lineas = {a, b};
    AplicaTotalesPresupuesto(p);
    ASSERT_EQ(GrabaPresupuesto(t.app(), p), GrabacionPresupuesto::Grabado);

    EXPECT_FALSE(CargaPresupuestoImprimir(t.app(), 999));
    ASSERT_TRUE(CargaPresupuestoImprimir(t.app(), p.npre));
    EXPECT_EQ(t->state<DocumentoImpreso>().TipoDocumentoImpreso, QStringLiteral("P"));
    EXPECT_EQ(t->state<EstadoLineasImpresion>().LineasImprimir[2].Descripcion,
              QStringLiteral(".Dto. 10% Tinto de verano"));
    const QString esc = QString(QChar(27)) + QChar(33);
    const QStringList l = ImprimePresupuestoSpool(t.app());
    const QStringList esperado{
        esc + QChar(8) + QStringLiteral("Eva 944") + esc + QChar(0),
        QString(42, u'_'),
        QString(),
        QStringLiteral("Sin gluten"),
        QString(),
        QStringLiteral(" Presupuesto     1       07/03/2024"),
        QStringLiteral(" Atendido por Ana"),
        esc + QChar(140) + QStringLiteral("Cant   Articulo                       PVP ") + esc + QChar(0),
        QStringLiteral(" 10 ") + ConvierteAcentos(QStringLiteral("Caña")) + QString(29, u' ') + QStringLiteral("18,00"),
        QStringLiteral("  5 .Dto. 10% Tinto de verano        11,25"),
        QStringLiteral("   -Con hielo"),
        QString(42, u'_'),
        QStringLiteral("                      Base           26,59"),
        QStringLiteral("                     IVA 10 %         2,66"),
        QString(32, u' ') + QString(10, u'_'),
        QStringLiteral("                      Total    ") + esc + QChar(24) + QStringLiteral("      29,25") + esc + QChar(0),
    };
    ASSERT_GE(l.size(), esperado.size());
    for (qsizetype i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(l[i], esperado[i]) << i;
    // The blank feed of the till follows.
    EXPECT_EQ(l.size(), esperado.size() + 1 + t->state<AjustesImpresion>().LineasFinTicket);
}

TPV_ENGINE_TEST_SUITE(PresupuestoImpresoTest);

} // namespace
