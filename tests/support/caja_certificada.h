#pragma once

#include "core/app.h"
#include "core/data_environment.h"
#include "platform/connection.h"
#include "fiscal/cadena_ticketbai.h"
#include "fiscal/encriptado.h"
#include "fiscal/programa_firma.h"
#include "fiscal/ticketbai.h"
#include "platform/device_ports.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_facturacion_certificada.h"
#include "core/venta_abierta.h"
#include "support/test_app.h"
#include "support/till_test.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <memory>

namespace tpv::test {

// The receipt printer of `till` is COM1, a file standing for the device;
// tickets of series "A" print once. With `conFacturasYAlbaranes` invoices and
// delivery notes go to it too, and cash sales print. Gives the file's path.
inline QString ImpresoraTicketEnCom1(TestApp &till, bool conFacturasYAlbaranes = true)
{
    const QString fichero = till.folder().file(QStringLiteral("com1.prn"));
    QFile f(fichero);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.close();
    till->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(platform::kPortsSection),
                                        QStringLiteral("COM1"), fichero);
    auto &imp = till->state<AjustesImpresoras>();
    imp.PuertoTicket = QStringLiteral("COM1");
    auto &impresion = till->state<AjustesImpresion>();
    impresion.ImprimeTicket = impresion.ImprimeTicketFijo = true;
    impresion.NTicketEmitir = 1;
    if (conFacturasYAlbaranes) {
        imp.ImpresoraFactura = imp.ImpresoraAlbaranes = QStringLiteral("COM1");
        impresion.ImprimeContado = true;
    }
    till->state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
    return fichero;
}

// A till with the sale state a printed document reads loaded (or what
// `cargaEstado` loads), whose receipts, invoices and delivery notes print on
// COM1; `impresora` is the file standing for the device.
class TillPrintsOnCom1Test : public TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        cargaEstado();
        impresora = ImpresoraTicketEnCom1(t);
        ASSERT_FALSE(impresora.isEmpty());
    }

    virtual void cargaEstado() { loadPrintedSaleState(); }

    QString impresora;
};

// The business registered for certified invoicing in Bizkaia: "Bar Uno",
// B12345674, stored encrypted as the till stores it. One row per database.
inline void RegistraNegocioCertificado(db::Connection &conexion)
{
    const QString clave = QStringLiteral("tulvek3618");
    conexion.execute(QStringLiteral("INSERT INTO FCertificada (Territorio, Cif, NombreComercial) VALUES ('Bizkaia', ?, ?)"),
                     {EncriptaTexto(QStringLiteral("B12345674"), clave), EncriptaTexto(QStringLiteral("Bar Uno"), clave)});
}

// Certified invoicing on for `till`: the software's licence, the signing
// folders under its program folder, and short waits for signing and for
// the chain's lock.
inline void ActivaFacturacionCertificada(TestApp &till)
{
    auto &sw = till->state<ConfiguracionSoftwareTicketBai>();
    sw.LicenciaBizkaia = QStringLiteral("TBAIBI00000000000001");
    sw.NifDesarrollador = QStringLiteral("A39200019");
    sw.NombreSoftware = QStringLiteral("tpv");
    till->state<EstadoFacturacionCertificada>().FacturacionCertificada = true;
    QDir().mkpath(till.folder().file(QStringLiteral("fcertificada")));
    LeerRutaFCertificada(till.app());
    auto &espera = till->state<EsperaFirma>();
    espera.PausaFirmaMs = 20;
    espera.PasadasFirma = 10;
    espera.PausaReinicioMs = 0;
    auto &cadena = till->state<EstadoCadenaTicketBai>();
    cadena.PausaBloqueoMs = 5;
    cadena.PausasBloqueo = 400;
}

// A till with the sale state loaded whose receipts, invoices and delivery
// notes print on COM1 (ImpresoraTicketEnCom1), its sales screen open on
// table `mesa`; `impresora` is the file standing for the device.
class TillCom1Test : public TillPrintsOnCom1Test
{
protected:
    void SetUp() override
    {
        TillPrintsOnCom1Test::SetUp();
        if (HasFatalFailure())
            return;
        preparaCaja();
        screen = openSalesScreen();
        mesa = t->state<EstadoVenta>().MesaActual;
    }

    void cargaEstado() override { loadSaleState(); }

    // What the fixture sets on the till before its sales screen opens.
    virtual void preparaCaja() {}

    std::unique_ptr<FrmVentasTactilSuper> screen;
    QString mesa;
};

// TillCom1Test on a till that invoices certified, for the business
// RegistraNegocioCertificado stores.
class CertifiedTillTest : public TillCom1Test
{
protected:
    void preparaCaja() override
    {
        RegistraNegocioCertificado(conexion());
        ActivaFacturacionCertificada(t);
    }

    db::Connection &conexion() { return t->state<DataEnvironment>().Connection1().session(); }
};

} // namespace tpv::test
