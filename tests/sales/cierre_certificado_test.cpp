// Certified tickets at the pay keys: the chain of a series follows its
// numbering whichever till signs first, a failure of the chain leaves the
// stored ticket pending and told for the next signing, and a customer whose
// tax number cannot go into the record is refused before anything is stored.
#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "fiscal/cadena_ticketbai.h"
#include "fiscal/encriptado.h"
#include "fiscal/programa_firma.h"
#include "fiscal/reglas_ticketbai.h"
#include "fiscal/ticketbai.h"
#include "payment/frm_cobrar.h"
#include "platform/device_ports.h"
#include "sales/cierre_venta.h"
#include "sales/panel_articulos.h"
#include "startup/formas_pago_iva.h"
#include "startup/parametros_globales.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_facturacion_certificada.h"
#include "core/venta_abierta.h"
#include "support/caja_certificada.h"
#include "support/firma_falsa.h"
#include "support/till_test.h"
#include "ui/touch_button.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace tpv {
namespace {

class CierreCertificadoTest : public test::CertifiedTillTest
{
protected:
    void dosLineas()
    {
        screen->panelArticulos->BtArticulo[0]->click();
        screen->panelArticulos->BtArticulo[1]->click();
        ASSERT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 3);
    }

    QStringList documentos(db::Connection &c)
    {
        db::Recordset rs = c.query(QStringLiteral("SELECT Documento FROM VentasSinZeta ORDER BY Documento"));
        QStringList codigos;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            codigos << rs.text(QStringLiteral("Documento"));
        return codigos;
    }

    // The documents of the chain in the order they entered it.
    QStringList cadena()
    {
        db::Recordset rs = conexion().query(QStringLiteral("SELECT Documento FROM FCertificadaConcatena ORDER BY Id"));
        QStringList codigos;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            codigos << rs.text(QStringLiteral("Documento"));
        return codigos;
    }

    QStringList pendientes()
    {
        db::Recordset rs = conexion().query(QStringLiteral(
            "SELECT Documento FROM FCertificadaConcatena WHERE SignatureValue IS NULL OR SignatureValue = '' ORDER BY Id"));
        QStringList codigos;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            codigos << rs.text(QStringLiteral("Documento"));
        return codigos;
    }

    QByteArray impreso()
    {
        QFile f(impresora);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // The notices the till shows next, answered and kept.
    void esperaAvisos(int n)
    {
        for (int i = 0; i < n; ++i)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
                avisos << t->state<EstadoDialogos>().TextoMensaje;
                d.accept();
            });
    }

    QStringList avisos;
};

// Till A stores ticket 1 but has to wait for the series (another holder
// has it); meanwhile till B stores ticket 2 and signs. The chain still
// holds 1 before 2: B signs A's ticket first and chains its own to it, and
// A, finding its ticket signed, prints it.
TEST_P(CierreCertificadoTest, TwoTillsChainTheirTicketsInNumberingOrder)
{
    if (!isServer())
        GTEST_SKIP() << "two tills on one database: the server";
    test::FirmaTicketBaiFalsa firmaA(t.app(), conexion());
    firmaA.arranca();

    test::TestApp otra(connectionString());
    auto &aj = otra->state<AjustesCaja>();
    aj.CajaDefecto = QStringLiteral("2");
    aj.MesaDefecto = QStringLiteral("2");
    aj.OperadorDefecto = QStringLiteral("1");
    aj.SerieTerminal = QStringLiteral("A");
    LeerparametrosGlobales(otra.app());
    CargaFormasCobro(otra.app());
    CargaTiposIva(otra.app());
    test::ActivaFacturacionCertificada(otra);
    db::Connection &conexionB = otra->state<DataEnvironment>().Connection1().session();
    test::FirmaTicketBaiFalsa firmaB(otra.app(), conexionB);
    firmaB.arranca();
    otra->state<EstadoVenta>().PonMesaActual(QStringLiteral("2"));
    otra->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
    test::LineaDePruebaEnMesa(otra, QStringLiteral("2"), QStringLiteral("2"));

    // B sells as soon as A's ticket is committed (seen from B's session),
    // inside A's wait for the series; the other holder lets go while B waits.
    std::optional<FinCierre> ventaB;
    std::function<void()> vendeB = [&] {
        if (documentos(conexionB).isEmpty()) {
            QTimer::singleShot(1, vendeB);
            return;
        }
        QTimer::singleShot(30, [&] {
            conexionB.execute(QStringLiteral("UPDATE FCertificadaBloqueo SET Bloqueado = 0, QuienBloquea = '' "
                                             "WHERE QuienBloquea = 'otra caja'"));
        });
        ventaB = CobraContado(otra.app());
    };
    dosLineas();
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        ASSERT_TRUE(TomaBloqueoConcatena(t.app(), QStringLiteral("A"), QStringLiteral("otra caja")));
        QTimer::singleShot(0, vendeB);
        auto &cobrar = static_cast<FrmCobrar &>(d);
        cobrar.PulsaBillete(1);
        cobrar.CmdCobrar->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();

    ASSERT_TRUE(ventaB.has_value());
    ASSERT_EQ(*ventaB, FinCierre::Cobrada);
    const QString uno = QStringLiteral("TA0000000000001");
    const QString dos = QStringLiteral("TA0000000000002");
    EXPECT_EQ(documentos(conexion()), QStringList({uno, dos}));
    EXPECT_EQ(cadena(), QStringList({uno, dos}));
    EXPECT_TRUE(pendientes().isEmpty());
    QMap<QString, QByteArray> registros = firmaA.registros;
    registros.insert(firmaB.registros);
    ASSERT_EQ(registros.keys(), QStringList({uno, dos}));
    EXPECT_EQ(test::AnteriorDe(registros.value(uno)), QString());
    EXPECT_EQ(test::AnteriorDe(registros.value(dos)), QStringLiteral("1"));
    // Each ticket was signed once, and A printed its own signed.
    EXPECT_EQ(firmaA.registros.size() + firmaB.registros.size(), 2);
    EXPECT_TRUE(impreso().contains(test::FirmaTicketBaiFalsa::huella(uno).toLatin1()));
    EXPECT_EQ(TitularBloqueoConcatena(t.app(), QStringLiteral("A")), QString());
}

// A database failure while the stored ticket goes to the signing (the lock
// cannot be taken; the issuer cannot be read): the ticket stays stored and
// pending, the operator is told, the series is left free, and the next sale
// signs it first.
TEST_P(CierreCertificadoTest, AChainFailureLeavesTheStoredTicketPendingAndTold)
{
    const char *tablas[] = {"FCertificadaBloqueo", "FCertificada"};
    QStringList guardados;
    for (const char *tabla : tablas) {
        SCOPED_TRACE(tabla);
        const QString nombre = QLatin1String(tabla);
        conexion().execute(QStringLiteral("ALTER TABLE %1 RENAME TO Fuera%1").arg(nombre));
        avisos.clear();
        dosLineas();
        esperaAvisos(1);
        screen->FpContado->click();
        t.dialogs().verifyAllShown();
        conexion().execute(QStringLiteral("ALTER TABLE Fuera%1 RENAME TO %1").arg(nombre));
        const QStringList docs = documentos(conexion());
        ASSERT_EQ(docs.size(), guardados.size() + 1);
        guardados << docs.last();
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("El documento ") + guardados.last()
                                         + QStringLiteral(" está guardado y queda pendiente de firma")))
            << avisos[0].toStdString();
        EXPECT_EQ(pendientes(), guardados);
        EXPECT_EQ(TitularBloqueoConcatena(t.app(), QStringLiteral("A")), QString());
        EXPECT_FALSE(impreso().contains(" Ticket:"));
    }

    test::FirmaTicketBaiFalsa firma(t.app(), conexion());
    firma.arranca();
    dosLineas();
    screen->FpContado->click();
    t.dialogs().verifyAllShown();
    guardados = documentos(conexion());
    ASSERT_EQ(guardados.size(), 3);
    EXPECT_EQ(cadena(), guardados);
    EXPECT_TRUE(pendientes().isEmpty());
    const QByteArray recibos = impreso();
    for (const QString &doc : guardados) {
        EXPECT_TRUE(recibos.contains(test::FirmaTicketBaiFalsa::huella(doc).toLatin1())) << doc.toStdString();
        // The receipt names it by the series and number of its record.
        EXPECT_TRUE(recibos.contains(" Ticket:TA/" + QByteArray::number(doc.mid(2).toLongLong()) + ' '))
            << doc.toStdString() << recibos.constData();
        EXPECT_TRUE(firma.registros.value(doc).contains("<SerieFactura>TA</SerieFactura><NumFactura>"
                                                        + QByteArray::number(doc.mid(2).toLongLong()) + "</NumFactura>"));
    }
    EXPECT_EQ(test::AnteriorDe(firma.registros.value(guardados[1])), QStringLiteral("1"));
    EXPECT_EQ(test::AnteriorDe(firma.registros.value(guardados[2])), QStringLiteral("2"));
}

// A customer whose tax number is no valid one cannot receive a certified
// ticket: nothing is charged or stored and the table keeps its lines; with
// the number corrected the sale goes through and the record names it.
TEST_P(CierreCertificadoTest, ACustomerWithABadTaxNumberIsRefusedBeforeTheSale)
{
    conexion().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni) VALUES ('7', '7', 'Ostatu', '1234567Z')"));
    dosLineas();
    t->state<EstadoVenta>().PonClienteActual(QStringLiteral("7"));
    esperaAvisos(1);
    screen->FpContado->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(avisos, QStringList{TextoNifNoValido()});
    EXPECT_TRUE(documentos(conexion()).isEmpty());
    EXPECT_TRUE(cadena().isEmpty());
    EXPECT_FALSE(DameLineasMesa(t.app(), mesa).isEmpty());

    conexion().execute(QStringLiteral("UPDATE Clientes SET Dni = '12345678Z' WHERE CodInterno = '7'"));
    test::FirmaTicketBaiFalsa firma(t.app(), conexion());
    firma.arranca();
    t->state<EstadoVenta>().PonClienteActual(QStringLiteral("7"));
    screen->FpContado->click();
    t.dialogs().verifyAllShown();
    ASSERT_EQ(documentos(conexion()).size(), 1);
    EXPECT_TRUE(firma.registros.value(documentos(conexion()).first()).contains("<NIF>12345678Z</NIF>"));
}

TPV_ENGINE_TEST_SUITE(CierreCertificadoTest);

} // namespace
} // namespace tpv
