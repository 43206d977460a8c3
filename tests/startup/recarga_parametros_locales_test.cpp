// The reload of the local settings at run time: the listed keys are read
// again; the database the till works on is never re-pointed while it runs.
#include "startup/recarga_parametros_locales.h"

#include "core/data_environment.h"
#include "startup/parametros_locales.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresoras.h"
#include "support/test_app.h"

#include <QMessageBox>
#include <gtest/gtest.h>

namespace tpv {
namespace {

// Gives each test its own till with a local settings file already open. The tests add rows with
// fila, run the reload, and compare the settings held in memory with what the rows say.
class RecargaParametrosLocalesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The file has to exist before its connection is opened, and fila writes through that
        // connection.
        CreaParametrosLocales(t.app());
        AbreConexionLocal(t.app());
        auto &c = t->state<AjustesConexion>();
        // The database the till is taken to be working on; the reload's rows are judged as a
        // change or no change against these two values.
        c.RutaServidorDatos = QStringLiteral("LOCAL");
        c.NombreBase = QStringLiteral("Base2003.mdb");
    }

    void fila(const char *codigo, const QVariant &valor)
    {
        t->state<DataEnvironment>().Connection2().session().execute(
            QStringLiteral("INSERT INTO ParametrosLocales (Codigo, Valor, Descripcion) VALUES (?, ?, 'prueba')"),
            {QString::fromLatin1(codigo), valor});
    }

    test::TestApp t;
};

TEST_F(RecargaParametrosLocalesTest, TheListedKeysAreReadAgainAndTheOthersStay)
{
    // The list's type is deduced from the first entry, so that one must keep its explicit
    // std::pair.
    for (const auto &[codigo, valor] : {std::pair{"PUERTOTICKET_W", "48"}, {"IMPRESORAFACTURA_W", "ancho"},
                                        {"MESA_DEFECTO", "12"}, {"CAMARERO", "3"}, {"OPERADOR", "5"},
                                        {"CAJA_DEFECTO", "7"}, {"PUERTOCAJON", " COM2 "}, {"PUERTOTICKET", "lpt1"},
                                        {"IMPRESORAFACTURA", "Factura"}, {"RUTA_SERVIDOR", "local"},
                                        {"NOMBRE_BASE", "Base2003.mdb"}, {"CARPETA_EMAIL", "/otra"}})
        fila(codigo, QString::fromLatin1(valor));
    // Differs from the /otra in the row, so finding /envio afterwards shows that CARPETA_EMAIL was
    // not read again.
    t->state<AjustesCaja>().CarpetaEmail = QStringLiteral("/envio");
    RecargaParametrosLocales(t.app());
    const auto &imp = t->state<AjustesImpresoras>();
    EXPECT_EQ(imp.AnchoTicket, "48");
    // A width that is not a number, here "ancho", ends as 42.
    EXPECT_EQ(imp.AnchoFactura, "42");
    EXPECT_EQ(imp.PuertoTicket, "LPT1");
    EXPECT_EQ(imp.ImpresoraFactura, "FACTURA");
    EXPECT_EQ(t->state<AjustesDispositivos>().PuertoCajon, "COM2");
    const auto &caja = t->state<AjustesCaja>();
    EXPECT_EQ(caja.MesaDefecto, "12");
    // The value comes from OPERADOR; the 3 stored under CAMARERO does not reach it.
    EXPECT_EQ(caja.OperadorDefecto, "5");
    EXPECT_EQ(caja.CajaDefecto, "7");
    EXPECT_EQ(caja.CarpetaEmail, "/envio");
    // The row says "local" and memory says "LOCAL": a difference in case alone is not taken for a
    // change of database.
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("próximo arranque")));
}

TEST_F(RecargaParametrosLocalesTest, ADatabaseChangeWaitsForTheNextStart)
{
    fila("NOMBRE_BASE", QStringLiteral("Otra.mdb"));
    fila("CAJA_DEFECTO", QStringLiteral("123"));
    // Both answers must be registered before the reload, because the dialogs open while it runs.
    t.dialogs().expect(QStringLiteral("QMessageBox"), [](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), "Error en la caja");
        d.accept();
    });
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &d) { d.accept(); });
    RecargaParametrosLocales(t.app());
    // The 123 in the row is not taken, and the till number is 1 after the error box.
    EXPECT_EQ(t->state<AjustesCaja>().CajaDefecto, "1");
    // Memory keeps the old name although the row already holds Otra.mdb; the day log is where the
    // pending change is told.
    EXPECT_EQ(t->state<AjustesConexion>().NombreBase, "Base2003.mdb");
    EXPECT_TRUE(t.dayLog().contains(
        QStringLiteral("El cambio de base de datos de los parámetros locales se aplicará en el próximo arranque")));
}

} // namespace
} // namespace tpv
