// The status report of every till's open period on both engines: the
// figures of each till with sales, the total of all tills, the sales still
// open, and the sending at its interval within its hours.
#include "closing/estado_cajas.h"
#include "closing/ventas_cajas.h"
#include "printing/superficie_pagina.h"
#include "printing/texto_impresora.h"

#include "cierres_fixture.h"
#include "core/ajustes_maquina.h"
#include "startup/dispositivos_inicio.h"
#include "state/ajustes_caja.h"
#include "state/parametros_documentos.h"
#include "state/parametros_filas_creadas.h"
#include "state/textos_pantallas_email.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace tpv {
namespace {

// Runs the reports at a fixed moment, 5 March 2024 at 22:15:30, because the status report prints
// the time and its sending measures the interval from it.
class EstadoCajasTest : public test::CierresTest
{
protected:
    void SetUp() override
    {
        CierresTest::SetUp();
        t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(22, 15, 30)));
    }
};

TEST_P(EstadoCajasTest, EachTillWithSalesThenAllTillsThenWhatIsStillOpen)
{
    periodo();
    // Prices include VAT here, so table 6 counts as 10,00 + 5,00 = 15,00 with nothing added.
    mesaAbierta(true);
    movimiento("3", 40, true);  // a till without sales is left out, movements and all
    // Till 3 is registered, so its absence from the report comes from having no sales and not from
    // being unknown.
    exec("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES ('3', 'VACIA')");
    const QStringList l = InformeEstadoCajas(t.app());
    // Cash of till 1 is 12,50 + 6 + 3 = 21,50 and card 20 + 4 = 24,00; the split document adds to
    // both. The delivery note of 7 and the INV document of 5 are left out. With the 100,00 of till
    // 2 the tills make 145,50, and table 6 plus the parked ticket add 15,00 + 5,00 = 20,00, giving
    // 165,50. Blanks count in the comparison, so a change of column width shows here.
    const QStringList esperado{
        QString(),
        QStringLiteral("martes 05 marzo 2024 22:15:30"),
        QStringLiteral("---------------------------------------------------"),
        QStringLiteral("     ** Caja TPV1 **     "),
        QStringLiteral("EFECTIVO                 21,50"),
        QStringLiteral("TARJETA                  24,00"),
        QStringLiteral("-------------------------------"),
        QStringLiteral(" TOTAL VENTAS            45,50"),
        QStringLiteral("   ENTRADAS                             "),
        QStringLiteral(" -VARIOS                 50,00 09:00:00 ANA"),
        QStringLiteral(" -Cobros pendientes         30"),
        QStringLiteral("   SALIDAS                             "),
        QStringLiteral(" -VARIOS                 20,00 09:00:00 ANA"),
        QStringLiteral("---------------------------------------------------"),
        QStringLiteral("     ** Caja BARRA **     "),
        QStringLiteral("EFECTIVO                100,00"),
        QStringLiteral("-------------------------------"),
        QStringLiteral(" TOTAL VENTAS           100,00"),
        QStringLiteral("   ENTRADAS                             "),
        QStringLiteral(" -VARIOS                  9,00 09:00:00 ANA"),
        QString(),
        QStringLiteral(" TOTAL ventas todas cajas      145,50"),
        QStringLiteral(" Mesas abiertas "),
        QStringLiteral("--------------- "),
        QStringLiteral(" *Mesa 6         09:15    15,00"),
        QStringLiteral(" *Parking                  5,00"),
        QStringLiteral("------------------------"),
        QStringLiteral("Total cerrado + ventas pendientes 145,50 + 20,00 = 165,50"),
        QStringLiteral("------------------------")};
    EXPECT_EQ(l, esperado) << l.join(u'\n').toStdString();
}

TEST_P(EstadoCajasTest, OneTillAndNothingOpenEndAfterItsBlock)
{
    documento("1", "1", "1", "1", "CON", 12.5);
    documento("2", "1", "1", "2", "CON", 4, "A");  // delivery notes count nowhere
    const QStringList l = InformeEstadoCajas(t.app());
    // With the note counted this would be 16,50. Being the last line, it also proves that no
    // movements, open sales or grand total follow.
    EXPECT_EQ(l.last(), QStringLiteral(" TOTAL VENTAS            12,50")) << l.join(u'\n').toStdString();
    EXPECT_FALSE(l.join(u'\n').contains(QStringLiteral("todas cajas")));
}

// Moves the clock through four calls, so that the interval and the hours are each seen to hold a
// report back.
TEST_P(EstadoCajasTest, TheReportGoesOutAtItsIntervalWithinItsHours)
{
    documento("1", "1", "1", "1", "CON", 12.5);
    const QString carpeta = t.folder().file(QStringLiteral("envio"));
    QDir().mkpath(carpeta);
    t->state<AjustesCaja>().CarpetaEmail = carpeta;
    // Has the report left as a text file in the folder, where the test can count it without a mail
    // server.
    t->state<DispositivosInicio>().EnvioEmailCarpeta = true;
    // A reference to the shared settings: changes made below reach the next call, and what the
    // call writes back can be read here.
    auto &pf = t->state<ParametrosFilasCreadas>();
    pf.EnvioHorarioCajas = QStringLiteral("07:00-23:00");
    pf.EnvioTiempoCajas = QStringLiteral("3");
    const auto enviados = [&] {
        return QDir(carpeta).entryList({QStringLiteral("Estado caja*.txt")}, QDir::Files).size();
    };
    t->state<ParametrosDocumentos>().EmpresaNombre = QStringLiteral("BAR SOL");
    // Never sent before: due at once; the mail screen's subject names it.
    EnviaEstadoCajas(t.app());
    EXPECT_EQ(enviados(), 1);
    EXPECT_EQ(t->state<TextosFrmEmail>().AsuntoEmail, QStringLiteral("Estado  BAR SOL 05/03/2024 22:15:30"));
    // The time of the last sending is stored as a machine setting; the later calls are measured
    // against it.
    EXPECT_EQ(LeeAjuste(t.app(), kSeccionValoresDefecto, QStringLiteral("ULTIMO_ENVIO_CAJAS")),
              QStringLiteral("05/03/2024 22:15:30"));
    // Within the hours, but under 35 minutes after the last sending, so the interval alone holds
    // it back.
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(22, 50)));
    EnviaEstadoCajas(t.app());
    EXPECT_EQ(enviados(), 1);  // not due yet
    // More than three hours have passed, so now it is the hours from 07:00 to 23:00 that hold it
    // back.
    t->clock().set(QDateTime(QDate(2024, 3, 6), QTime(1, 30)));
    EnviaEstadoCajas(t.app());
    EXPECT_EQ(enviados(), 1);  // due, outside the hours
    // Both conditions are met: over ten hours since the last sending, and inside the hours.
    t->clock().set(QDateTime(QDate(2024, 3, 6), QTime(9, 0)));
    pf.EnvioTiempoCajas = QStringLiteral("0");  // no interval: every 3 hours
    EnviaEstadoCajas(t.app());
    EXPECT_EQ(enviados(), 2);
    // The zero is replaced in the settings themselves, not just treated as 3 during the call.
    EXPECT_EQ(pf.EnvioTiempoCajas, QStringLiteral("3"));
}

// The sales-by-till listing of the closing screen: a till name and a
// company with an accent read as typed on the page and in the port's code
// page on the receipt.
TEST_P(EstadoCajasTest, TheSalesByTillListingWritesTheTillNameForItsMedium)
{
    t->state<ParametrosDocumentos>().EmpresaNombre = QStringLiteral("Café Peña");
    const QString empresa = AlineaDerecha(QStringLiteral("Café Peña"), 20);
    exec("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES ('7', 'Peña')");
    documento("1", "7", "1", "1", "CON", 12.5);
    const QList<VentasDeCaja> cajas = CalculaVentasCajas(t.app());
    const QDateTime cuando(QDate(2024, 3, 5), QTime(22, 15));
    // The name with its dash takes 5 characters, then 15 blanks and 5 for the amount, 25 in all.
    // Accented letters count as one column each.
    const QString linea = QStringLiteral("-Peña") + QString(15, u' ') + QStringLiteral("12,50");
    // The page is drawn on an image, so no printer is needed. The image is declared before the
    // painter because a QPainter must be destroyed before the device it paints on.
    QImage lienzo(850, 1100, QImage::Format_RGB32);
    QPainter painter(&lienzo);
    SuperficiePagina p(painter);
    DibujaVentasCajas(t.app(), p, cajas, cuando);
    QStringList pagina;
    // The surface records what is drawn on it; texts are picked out so that they can be compared
    // as strings.
    for (const auto &e : p.elementos())
        if (e.tipo == SuperficiePagina::Elemento::Texto)
            pagina << e.texto;
    EXPECT_TRUE(pagina.contains(linea)) << pagina.join(u'\n').toStdString();
    EXPECT_TRUE(pagina.contains(empresa)) << pagina.join(u'\n').toStdString();
    const QStringList puerto = LineasVentasCajasPuerto(t.app(), cajas, cuando);
    // The expected line goes through the same conversion as the receipt, whereas the page above is
    // compared with the text as typed.
    EXPECT_TRUE(puerto.contains(ConvierteAcentos(linea)));
    // On the receipt the company ends the first line after other text, hence endsWith() and not a
    // search for a line of its own.
    EXPECT_TRUE(puerto.first().endsWith(ConvierteAcentos(empresa))) << puerto.first().toStdString();
}

TPV_ENGINE_TEST_SUITE(EstadoCajasTest);

} // namespace
} // namespace tpv
