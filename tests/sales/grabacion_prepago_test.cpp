// A prepaid top-up stored as a sale, on both engines: the delivery note of
// its one line, its collection and the payment receipt on the receipt
// printer; a note that cannot be stored is told in the critical box and
// leaves nothing behind.
#include "sales/grabacion_prepago.h"

#include "core/data_environment.h"
#include "core/puntero_raton.h"
#include "startup/formas_pago_iva.h"
#include "state/estado_cierre_venta.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "support/caja_certificada.h"
#include "support/comma_locale.h"

#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace tpv {
namespace {

class GrabacionPrepagoTest : public test::TillPrintsOnCom1Test
{
protected:
    void SetUp() override
    {
        TillPrintsOnCom1Test::SetUp();
        c().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden, SoloPagos, VisiblesTablets) "
                                   "VALUES ('PUN', 'CANJE DE PUNTOS', 'F', 9, ?, ?)"),
                    {false, false});
        c().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, SaldoActual) "
                                   "VALUES ('C7', 'TJ7', 'Pepa Recarga', 62.5)"));
        CargaFormasCobro(t.app());
    }

    db::Connection &c() { return t->state<DataEnvironment>().Connection1().session(); }

    void pendiente(const QString &cantidad, const QString &precio)
    {
        auto &p = t->state<EstadoPantallaVentas>();
        p.TxtCodigo = QStringLiteral("RECARGA");
        p.TxtDescripcion = QStringLiteral("Recarga");
        p.txtCantidad = cantidad;
        p.txtPrecio = precio;
        p.IvaLinea = 21;
    }

    QString impreso()
    {
        QFile f(impresora);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

// The note holds the price box as its amount with no VAT in its header, its
// line the quantity box beside the description when the two boxes differ;
// the collection names the customer; the receipt names the payment method
// and the customer as the customer look-up does, a code it cannot find as
// "Cliente Borrado". The busy pointer is gone once the note is stored.
TEST_P(GrabacionPrepagoTest, TheNoteItsCollectionAndItsReceiptHoldTheTopUp)
{
    test::CommaDecimalLocale locale;
    TPV_REQUIRE_COMMA_LOCALE(locale);
    const struct {
        const char *cliente, *cantidad, *descripcion, *nombre;
    } casos[] = {
        {"C7", "55", "Recarga (55 )", "Pepa Recarga"},
        {"C7", "50", "Recarga", "Pepa Recarga"},
        {"C40", "55", "Recarga (55 )", "Cliente Borrado"},
    };
    int n = 0;
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.descripcion) + " " + caso.cliente);
        ++n;
        QFile(impresora).open(QIODevice::WriteOnly | QIODevice::Truncate);
        const QString cliente = QString::fromLatin1(caso.cliente);
        t->state<EstadoVenta>().PonClienteActual(cliente);
        pendiente(QString::fromLatin1(caso.cantidad), QStringLiteral("50"));
        PonPunteroEspera();

        const QString codigo = GrabarImprimirPrepago(t.app(), QStringLiteral("7"), QStringLiteral("PUN"), 5);

        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        ASSERT_EQ(codigo, QStringLiteral("AA000000000000") + QString::number(n));
        EXPECT_EQ(t->state<EstadoCierreVenta>().CodigoDocumento, codigo);
        EXPECT_EQ(t->state<EstadoCierreVenta>().NumeroDocumentoMesa, QString::number(n));
        const db::Recordset nota = c().query(
            QStringLiteral("SELECT Tipo, Numero, Importe, Base, IVA, FormaPago, Cliente FROM VentasSinZeta WHERE Documento = ?"),
            {codigo});
        ASSERT_EQ(nota.recordCount(), 1);
        EXPECT_EQ(nota.text(QStringLiteral("Tipo")), QStringLiteral("A"));
        EXPECT_EQ(nota.text(QStringLiteral("Numero")), QString::number(n));
        EXPECT_DOUBLE_EQ(nota.number(QStringLiteral("Importe")), 50);
        EXPECT_DOUBLE_EQ(nota.number(QStringLiteral("Base")), 50);
        EXPECT_DOUBLE_EQ(nota.number(QStringLiteral("IVA")), 0);
        EXPECT_EQ(nota.text(QStringLiteral("FormaPago")), QStringLiteral("PUN"));
        EXPECT_EQ(nota.text(QStringLiteral("Cliente")), cliente);
        const db::Recordset linea = c().query(
            QStringLiteral("SELECT Linea, Cantidad, Descripcion, Numerico, PUnitario, IvaArticulo, TipoArticulo, CodigoFamilia "
                           "FROM LineasVentasSinZeta WHERE Documento = ?"),
            {codigo});
        ASSERT_EQ(linea.recordCount(), 1);
        EXPECT_EQ(linea.number(QStringLiteral("Linea")), 1);
        EXPECT_DOUBLE_EQ(linea.number(QStringLiteral("Cantidad")), 1);
        EXPECT_EQ(linea.text(QStringLiteral("Descripcion")), QString::fromLatin1(caso.descripcion));
        EXPECT_DOUBLE_EQ(linea.number(QStringLiteral("Numerico")), 50);
        EXPECT_DOUBLE_EQ(linea.number(QStringLiteral("PUnitario")), 50);
        EXPECT_DOUBLE_EQ(linea.number(QStringLiteral("IvaArticulo")), 21);
        EXPECT_EQ(linea.text(QStringLiteral("TipoArticulo")), QStringLiteral("E"));
        EXPECT_EQ(linea.text(QStringLiteral("CodigoFamilia")), QStringLiteral("7"));
        const db::Recordset cobro = c().query(
            QStringLiteral("SELECT FormaCobro, ImporteCobrado, ImporteDebido, Observaciones, Z, IdCobroPrevision "
                           "FROM Cobros WHERE NDocumento = ?"),
            {codigo});
        ASSERT_EQ(cobro.recordCount(), 1);
        EXPECT_EQ(cobro.text(QStringLiteral("FormaCobro")), QStringLiteral("PUN"));
        EXPECT_DOUBLE_EQ(cobro.number(QStringLiteral("ImporteCobrado")), 50);
        EXPECT_DOUBLE_EQ(cobro.number(QStringLiteral("ImporteDebido")), 0);
        EXPECT_EQ(cobro.text(QStringLiteral("Observaciones")), QStringLiteral("Recarga para cliente ") + cliente);
        EXPECT_EQ(cobro.number(QStringLiteral("Z")), 0);
        EXPECT_TRUE(cobro.text(QStringLiteral("IdCobroPrevision")).isEmpty());  // "0", none, is stored empty
        const QString recibo = impreso();
        for (const QString &texto : {QStringLiteral(" RECIBO TRANSACCION "), QStringLiteral("Numero Documento  ") + codigo,
                                     QStringLiteral("Total pagado 50,00"), QStringLiteral("CANJE DE PUNTOS"),
                                     QString::fromLatin1(caso.nombre)})
            EXPECT_TRUE(recibo.contains(texto)) << texto.toStdString() << "\n" << recibo.toStdString();
    }
}

// A note that cannot be stored is told in the critical box "Error grave"
// with its reason, under the default pointer, and logged; nothing of it is
// stored or printed.
TEST_P(GrabacionPrepagoTest, ANoteThatCannotBeStoredIsToldInTheCriticalBox)
{
    t->state<EstadoVenta>().PonClienteActual(QStringLiteral("C7"));
    pendiente(QStringLiteral("55"), QStringLiteral("50"));
    c().execute(QStringLiteral("DROP TABLE LineasVentasSinZeta"));
    PonPunteroEspera();
    bool espera = true;
    t.dialogs().expect(QStringLiteral("QMessageBox"), [&espera](QDialog &d) {
        auto &caja = static_cast<QMessageBox &>(d);
        espera = QGuiApplication::overrideCursor() != nullptr;
        EXPECT_EQ(caja.windowTitle(), QStringLiteral("Error grave"));
        EXPECT_EQ(caja.icon(), QMessageBox::Critical);
        EXPECT_TRUE(caja.text().startsWith(QStringLiteral("No se pudo guardar correctamente la factura\r")))
            << caja.text().toStdString();
        EXPECT_GT(caja.text().size(), qsizetype(44));  // and the reason
        d.accept();
    });

    EXPECT_TRUE(GrabarImprimirPrepago(t.app(), QStringLiteral("7"), QStringLiteral("PUN"), 5).isEmpty());

    t.dialogs().verifyAllShown();
    EXPECT_FALSE(espera);
    EXPECT_EQ(c().query(QStringLiteral("SELECT Documento FROM VentasSinZeta")).recordCount(), 0);
    EXPECT_EQ(c().query(QStringLiteral("SELECT NDocumento FROM Cobros")).recordCount(), 0);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("pASAMOSagRABARiMPRIMIRpREPAGO")));
    EXPECT_TRUE(impreso().isEmpty());
    EXPECT_TRUE(t->state<EstadoCierreVenta>().CodigoDocumento.isEmpty());
}

TPV_ENGINE_TEST_SUITE(GrabacionPrepagoTest);

} // namespace
} // namespace tpv
