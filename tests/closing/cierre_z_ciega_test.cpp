// The blind Z closing on both engines: every document of two tills moved
// once with every line, the stored figures against sums recomputed in SQL,
// a failed closing that leaves everything as it was, the printed summary
// byte for byte, and the screen reached from the closing menu.
#include "closing/cierre_z_ciega.h"
#include "closing/cierre_ciego_columnas.h"

#include "rights/frm_clave.h"
#include "cierres_fixture.h"
#include "closing/frm_cuadre_caja.h"
#include "closing/frm_mov_caja.h"
#include "closing/frm_zeta_ciega.h"
#include "closing/informe_cierre_ciego.h"
#include "closing/impresion_x.h"
#include "closing/pagina_z_ciega.h"
#include "core/ajustes_maquina.h"
#include "core/estado_sesion.h"
#include "core/mensajes.h"
#include "core/numero_coma.h"
#include "payment/maquina_falsa.h"
#include "printing/fichero_opos.h"
#include "printing/superficie_pagina.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "core/totales_documento.h"
#include "state/textos_pantallas_email.h"
#include "startup/dispositivos_inicio.h"
#include "startup/secuencia_arranque.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/estado_cajon.h"
#include "state/parametros_cierre.h"
#include "state/parametros_documentos.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_moneda.h"
#include "fiscal/facturacion_peru.h"
#include "support/eventos_camaras_prueba.h"
#include "support/golden.h"
#include "support/sesion_cortada.h"
#include "support/sesion_que_falla.h"
#include "support/teclea_clave.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QFile>
#include <QProgressBar>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

class ZetaCiegaTest : public test::CierresTest
{
protected:
    void SetUp() override
    {
        CierresTest::SetUp();
        ticketEnFichero();
        dineroEnUnImporte();
        t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(22, 15, 30)));
    }

    // The sales and cash sales of a till's open period, recomputed in SQL:
    // whole payments and both parts of split ones, delivery notes and
    // methods counted nowhere left out.
    std::pair<double, double> ventasSql(const QString &caja)
    {
        double ventas = 0, contado = 0;
        for (const char *campo : {"Importe", "Importe1", "Importe2"}) {
            const QString forma = QString::fromLatin1(campo) == QLatin1String("Importe")
                                      ? QStringLiteral("v.FormaPago")
                                      : QStringLiteral("v.FormaPago") + QString::fromLatin1(campo).right(1);
            const QString filtro = QString::fromLatin1(campo) == QLatin1String("Importe")
                                       ? QStringLiteral("v.FormaPago <> 'XXX'")
                                       : QStringLiteral("v.FormaPago = 'XXX'");
            ventas += suma(QStringLiteral("SELECT SUM(v.%1) AS s FROM VentasSinZeta v, FormasPago f WHERE %2 = f.Codigo "
                                          "AND f.TipoImpresion <> 'N' AND v.Tipo <> 'A' AND v.Caja = ? AND %3")
                               .arg(QString::fromLatin1(campo), forma, filtro),
                           {caja});
            contado += suma(QStringLiteral("SELECT SUM(v.%1) AS s FROM VentasSinZeta v WHERE %2 = 'CON' "
                                           "AND v.Tipo <> 'A' AND v.Caja = ? AND %3")
                                .arg(QString::fromLatin1(campo), forma, filtro),
                            {caja});
        }
        return {ventas, contado};
    }

    QStringList volcado()
    {
        QStringList filas;
        for (const char *sql :
             {"SELECT Documento, Z FROM VentasSinZeta ORDER BY Documento",
              "SELECT Documento, Linea, Z FROM LineasVentasSinZeta ORDER BY Documento, Linea",
              "SELECT Documento, Z FROM Ventas ORDER BY Documento", "SELECT Documento, Linea FROM LineasVentas ORDER BY Documento, Linea",
              "SELECT NCaja, Z, TMOVIMI, Importe FROM MovCaja ORDER BY Codigo", "SELECT nCaja, Z FROM Zetas ORDER BY nCaja, Z",
              "SELECT NCaja, Z FROM CuadresCaja ORDER BY Codigo", "SELECT Codigo, Numero FROM ContadorDocumentos ORDER BY Codigo",
              "SELECT Ncaja, Estado, UltimaApertura FROM EstadoSesion ORDER BY Ncaja",
              "SELECT CodigoProducto, Stock FROM AlmacenProductos ORDER BY CodigoProducto, CodigoAlmacen"}) {
            db::Recordset rs = de().Connection1().session().query(QString::fromUtf8(sql));
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                QStringList valores;
                for (int i = 0; i < rs.fieldCount(); ++i)
                    valores << rs.value(i).toString();
                filas << valores.join(u'|');
            }
        }
        return filas;
    }

    void sesiones()
    {
        exec("DELETE FROM EstadoSesion");  // the demo till's own row gives way to these
        for (const char *caja : {"1", "2"})
            GrabaEstadoSesion(t.app(), true, FechaCierreSinCierre(), QDateTime(QDate(2024, 3, 5), QTime(8, 0)),
                              QString::fromLatin1(caja), QStringLiteral("0000"));
    }

    // The blind closing of a golden case's input: the company and print
    // settings, the screen's figures and count, and what the closing gave.
    DatosCierreCiego datosDeEntrada(const test::EntradaGolden &e, ResultadoCierreCiego &r)
    {
        auto &pg = t->state<ParametrosDocumentos>();
        const std::pair<const char *, QString *> empresa[] = {
            {"EmpresaNombre", &pg.EmpresaNombre}, {"EmpresaNif", &pg.EmpresaNif},
            {"EmpresaCodigoPostal", &pg.EmpresaCodigoPostal}, {"EmpresaPoblacion", &pg.EmpresaPoblacion},
            {"EmpresaProvincia", &pg.EmpresaProvincia}};
        for (const auto &[clave, campo] : empresa)
            if (e.tiene(clave))
                *campo = e.texto(clave);
        if (e.tiene("LineasFinTicket"))
            t->state<AjustesImpresion>().LineasFinTicket = int(e.numero("LineasFinTicket"));
        t->state<AjustesImpresion>().ZCiegaDescuadre = e.siNo("ZCiegaDescuadre");
        t->state<AjustesPantallaVentas>().MostrarCajaZCiega = e.siNo("MostrarCajaZCiega");
        DatosCierreCiego d = datosCierreCiego(e.texto("Caja"), e.siNo("TodasCajas"));
        d.Contado = e.texto("Contado");
        d.Retirado = e.texto("Retirado");
        d.DineroContado = e.texto("DineroContado");
        if (e.tiene("Conteo")) {
            // The count screen fills every record; the input names those with pieces.
            conteoVacio(d.Conteo);
            for (const QString &pieza : e.texto("Conteo").split(u' ', Qt::SkipEmptyParts)) {
                const QStringList partes = pieza.split(u':');
                const auto m = std::find_if(d.Conteo.begin(), d.Conteo.end(),
                                            [&](const MonedaConteo &c) { return c.Texto == partes.value(0); });
                EXPECT_NE(m, d.Conteo.end()) << pieza.toStdString();
                if (m != d.Conteo.end())
                    m->Cantidad = partes.value(1).toInt();
            }
        }
        r = ResultadoCierreCiego{};
        r.TotalEntradas = ACentimos(e.numero("TotalEntradas"));
        if (e.tiene("TotalSalidas"))
            r.TotalSalidas = ACentimos(e.numero("TotalSalidas"));
        return d;
    }

    // A count as the count screen leaves it, with no pieces yet.
    static void conteoVacio(ConteoDinero &conteo)
    {
        const char *textos[] = {"500", "200", "100", "50", "20", "10", "5", "2", "1", "0,50", "0,20", "0,10", "0,05", "0,02", "0,01"};
        for (int i = 0; i < 15; ++i)
            conteo[i] = {0, QString::fromLatin1(textos[i]), ValoresMonedas()[i]};
    }

    QByteArray impreso()
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_P(ZetaCiegaTest, BothTillsCloseMovingEveryDocumentAndLineOnceWithTheFiguresOfSql)
{
    periodo();
    sesiones();
    const auto esperado1 = ventasSql(QStringLiteral("1"));
    const auto esperado2 = ventasSql(QStringLiteral("2"));
    const double importes = suma(QStringLiteral("SELECT SUM(Importe) AS s FROM VentasSinZeta"));
    const double lineas = suma(QStringLiteral("SELECT SUM(Numerico) AS s FROM LineasVentasSinZeta"));
    const double stock = suma(QStringLiteral("SELECT SUM(Cantidad) AS s FROM LineasVentasSinZeta"));
    // Flags never set reach the history as not set; a set mark stays set.
    exec("UPDATE VentasSinZeta SET Marcado = NULL, Procesado = NULL");
    db::Recordset primero =
        de().Connection1().session().query(QStringLiteral("SELECT MIN(Documento) AS d FROM VentasSinZeta"));
    const QString marcado = primero.text(QStringLiteral("d"));
    de().Connection1().session().execute(QStringLiteral("UPDATE VentasSinZeta SET Marcado = ? WHERE Documento = ?"),
                                         {true, marcado});

    const ResultadoCierreCiego r1 = RealizaCierreCiego(t.app(), datosCierreCiego(QStringLiteral("1"), true));
    const ResultadoCierreCiego r2 = RealizaCierreCiego(t.app(), datosCierreCiego(QStringLiteral("2"), true));
    EXPECT_EQ(r1.NumeroZeta, 1);
    EXPECT_EQ(r2.NumeroZeta, 1);
    EXPECT_EQ(r1.Documentos + r2.Documentos, 7);
    EXPECT_EQ(r1.Lineas + r2.Lineas, 14);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM LineasVentasSinZeta")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(DISTINCT Documento) AS n FROM Ventas WHERE Z = 1")), 7);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Ventas")), 7);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM LineasVentas WHERE Z = 1")), 14);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Ventas WHERE Marcado IS NULL OR Procesado IS NULL")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Ventas WHERE Marcado <> ?"), {false}), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Ventas WHERE Documento = ? AND Marcado <> ?"),
                     {marcado, false}),
              1);
    // Nothing issued is lowered on the way.
    EXPECT_DOUBLE_EQ(suma(QStringLiteral("SELECT SUM(Importe) AS s FROM Ventas")), importes);
    EXPECT_DOUBLE_EQ(suma(QStringLiteral("SELECT SUM(Numerico) AS s FROM LineasVentas")), lineas);
    // Each summary row holds its till's figures and what the operator entered.
    for (const auto &[caja, esperado] : {std::pair{QStringLiteral("1"), esperado1}, std::pair{QStringLiteral("2"), esperado2}}) {
        db::Recordset z = de().Connection1().session().query(
            QStringLiteral("SELECT TotalVentas, TotalVentasContado, ZetaCiegaContado, ZetaCiegaRetirado FROM Zetas "
                           "WHERE nCaja = ? AND Z = 1"),
            {caja});
        ASSERT_EQ(z.recordCount(), 1) << caja.toStdString();
        EXPECT_DOUBLE_EQ(z.number(QStringLiteral("TotalVentas")), esperado.first) << caja.toStdString();
        EXPECT_DOUBLE_EQ(z.number(QStringLiteral("TotalVentasContado")), esperado.second) << caja.toStdString();
        EXPECT_DOUBLE_EQ(z.number(QStringLiteral("ZetaCiegaContado")), 80);
        EXPECT_DOUBLE_EQ(z.number(QStringLiteral("ZetaCiegaRetirado")), 60);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM CuadresCaja WHERE NCaja = ? AND Z = 1 AND EsZeta <> 0 "
                                        "AND TotalContado = 80"),
                         {caja}),
                  1);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM MovCaja WHERE NCaja = ? AND Z = 0"), {caja}), 1);
        EXPECT_FALSE(LeeEstadoSesion(t.app(), caja).Estado);
    }
    // The cash left is the only movement of each till's new period.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM MovCaja WHERE Z = 0 AND TMOVIMI = 'INICIACAJA' "
                                    "AND Responsable = 'Arrastrado cierre anterior C.Ciega' AND Importe = 20")),
              2);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM MovCaja WHERE TMOVIMI = 'ZETA_MOV'")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Cobros WHERE Z = 0")), 0);
    // The stock lost what was sold.
    EXPECT_DOUBLE_EQ(suma(QStringLiteral("SELECT SUM(Stock) AS s FROM AlmacenProductos WHERE CodigoProducto = '0101'")),
                     -stock);
}

TEST_P(ZetaCiegaTest, OneTillTakesOutTheCashCarriesTheRestAndMarksItsSession)
{
    periodo();
    sesiones();
    DatosCierreCiego d = datosCierreCiego(QStringLiteral("1"), false);
    d.MarcaSesion = true;
    t->state<DispositivosInicio>().EnvioEmailCarpeta = true;  // the full report is built for the outbox
    exec("INSERT INTO Zapper (Z, Caja, Id) VALUES (0, '1', 'Q1')");
    exec("INSERT INTO Zapper (Z, Caja, Id) VALUES (0, '2', 'Q2')");
    const ResultadoCierreCiego r = RealizaCierreCiego(t.app(), d);
    // The till's QR payments take the Z; the other till's stay open.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zapper WHERE Caja = '1' AND Z = 1")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zapper WHERE Caja = '2' AND Z = 0")), 1);
    EXPECT_EQ(r.Documentos, 6);
    EXPECT_EQ(r.Lineas, 12);
    // Taken out and carried over within the closed period, carried over
    // again into the new one.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM MovCaja WHERE NCaja = '1' AND Z = 1 AND TMOVIMI = 'ZETA_MOV' "
                                    "AND Importe = 60 AND Responsable = 'Retirado al cierre caja'")),
              1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM MovCaja WHERE NCaja = '1' AND TMOVIMI = 'INICIACAJA' "
                                    "AND Responsable = 'Arrastrado dia anterior C.Ciega'")),
              2);
    const FilaEstadoSesion s = LeeEstadoSesion(t.app(), QStringLiteral("1"));
    EXPECT_FALSE(s.Estado);
    EXPECT_EQ(s.UltimaApertura, QStringLiteral("AUTO"));
    // The other till's period is untouched.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Caja = '2' AND Z = 0")), 1);
    EXPECT_TRUE(LeeEstadoSesion(t.app(), QStringLiteral("2")).Estado);
    EXPECT_TRUE(r.Informe.join(u'\n').contains(QStringLiteral("Cierre Caja Numero 1")));
}

TEST_P(ZetaCiegaTest, OneTillWithItsSessionClosedOnlyCarriesTheCashIntoTheNextPeriod)
{
    periodo();
    sesiones();
    exec("UPDATE EstadoSesion SET Estado = ? WHERE ncaja = '1'", {false});
    DatosCierreCiego d = datosCierreCiego(QStringLiteral("1"), false);
    d.CajaSesionCerrada.clear();
    d.MarcaSesion = true;
    RealizaCierreCiego(t.app(), d);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM MovCaja WHERE TMOVIMI = 'ZETA_MOV'")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM MovCaja WHERE NCaja = '1' AND TMOVIMI = 'INICIACAJA' "
                                    "AND Responsable = 'Arrastrado dia anterior C.Ciega'")),
              1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM MovCaja WHERE NCaja = '1' AND Z = 0 AND TMOVIMI = 'INICIACAJA' "
                                    "AND Importe = 20")),
              1);
    EXPECT_EQ(LeeEstadoSesion(t.app(), QStringLiteral("1")).UltimaApertura, QStringLiteral("AUTO"));
}

TEST_P(ZetaCiegaTest, AFailedClosingLeavesTheDatabaseAndTheSessionAsTheyWere)
{
    periodo();
    sesiones();
    // A document already in the history under the number this closing
    // takes: the copy breaks the history's key and everything rolls back.
    exec("INSERT INTO Ventas (Documento, Caja, Z, Importe) VALUES ('TA0000000000001', '1', 1, 12.5)");
    const QStringList antes = volcado();
    DatosCierreCiego d = datosCierreCiego(QStringLiteral("1"), false);
    d.MarcaSesion = true;
    EXPECT_ANY_THROW(RealizaCierreCiego(t.app(), d));
    EXPECT_EQ(volcado(), antes);
    // A counted cell that is no amount stops the closing before it writes.
    d = datosCierreCiego(QStringLiteral("2"), false);
    d.Contado = QStringLiteral("ochenta");
    EXPECT_ANY_THROW(RealizaCierreCiego(t.app(), d));
    EXPECT_EQ(volcado(), antes);
}

// Where the currency is the sol, the blind closing that ends the till's
// session exports the period's electronic invoices; a closing that fails
// leaves no workbook behind.
TEST_P(ZetaCiegaTest, WithTheSolTheClosingExportsTheInvoicesAndAFailureLeavesNoWorkbook)
{
    t->state<ParametrosMoneda>().TipoMoneda = QStringLiteral("SOL");
    exec("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni) VALUES ('0', '0', 'Varios', '00000000')");
    periodo();
    sesiones();
    const QDir carpeta(t.folder().file(QStringLiteral("FE/RECIBIDOS")));
    const auto libros = [&] { return carpeta.entryList({QStringLiteral("*.xlsx")}, QDir::Files); };
    exec("INSERT INTO Ventas (Documento, Caja, Z, Importe) VALUES ('TA0000000000001', '1', 1, 12.5)");
    DatosCierreCiego d = datosCierreCiego(QStringLiteral("1"), false);
    d.CajaSesionCerrada = QStringLiteral("1");
    EXPECT_ANY_THROW(RealizaCierreCiego(t.app(), d));
    EXPECT_TRUE(libros().isEmpty()) << libros().join(u' ').toStdString();
    exec("DELETE FROM Ventas WHERE Documento = 'TA0000000000001'");
    RealizaCierreCiego(t.app(), d);
    ASSERT_EQ(libros().size(), 1);
    EXPECT_EQ(QFileInfo(t->state<EstadoFacturacionPeru>().RutaFicheroFacturacionPeru).fileName(), libros().value(0));
}

// How the counted cash is entered may be changed by the operator's access
// levels 1 and 2 only.
TEST_P(ZetaCiegaTest, TheWayOfCountingFollowsTheOperatorsAccessLevel)
{
    periodo();
    for (const auto &[nivel, activo] : {std::pair<quint8, bool>{0, false}, {1, true}, {2, true}, {3, false}, {10, false}}) {
        SCOPED_TRACE(int(nivel));
        t->state<EstadoSecuenciaArranque>().NivelAccesoActual = nivel;
        FrmZetaCiega z(t.app());
        z.show();
        EXPECT_EQ(z.OptRecibo->isEnabled(), activo);
    }
}

// A cash machine that keeps the cash: the closing that ends the session
// carries what the machine holds into the next period.
TEST_P(ZetaCiegaTest, TheCashMachinesContentIsCarriedToTheNextPeriod)
{
    periodo();
    sesiones();
    exec("DELETE FROM Aparcados");
    test::ConCajonAutomatico(t.app());
    test::MaquinaFalsa maquina(t.folder().file(QStringLiteral("cash")), t.folder().file(QStringLiteral("cash/result")));
    maquina.responde(u'I', QStringLiteral(".OK"), "7550");
    FrmZetaCiega z(t.app());
    z.show();
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command1")));  // close the open session
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command1")));  // closed
    z.Command1->click();
    ASSERT_TRUE(z.Cerrado);
    EXPECT_EQ(z.DineroADejar, 7550);
    // Once in the closed period, once opening the next.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM MovCaja WHERE NCaja = '1' AND TMOVIMI = 'INICIACAJA' "
                                    "AND Importe = 75.5 AND Responsable = 'Arrastrado dia anterior C.Ciega'")),
              2);
}

TEST_P(ZetaCiegaTest, TheSummaryOnAPortPrinter)
{
    periodo();
    ResultadoCierreCiego r;
    // Expected 21,50 + 80,00 - 6,50 = 95,00.
    const DatosCierreCiego d = datosDeEntrada(test::EntradaGolden(QStringLiteral("z_ciega")), r);
    QString error;
    ASSERT_TRUE(ImprimeLineasPuerto(t.app(), LineasZetaCiegaPuerto(t.app(), d, r), error)) << error.toStdString();
    const QByteArray bytes = impreso();
    EXPECT_TRUE(test::matchesGolden(bytes, QStringLiteral("z_ciega/puerto.prn")));
    EXPECT_TRUE(bytes.contains("Total Saldo en caja               70,00"));
    EXPECT_TRUE(bytes.contains("TOTAL TEORICO                     95,00"));
    EXPECT_TRUE(bytes.contains("Descuadre                          5,00"));
    EXPECT_TRUE(bytes.contains("50        1\r\n20        2\r\n5         2\r\n"));
    EXPECT_EQ(TextoDescuadreCiego(d, r), QStringLiteral("Descuadre 95"));

    // The same summary heads the outbox report, the difference against the
    // expected cash as on paper.
    t->state<TextosFrmEmail>().AsuntoEmail = QStringLiteral("Cierre de caja completo");
    const QStringList l = GeneraResumenCierreCiego(t.app(), d, r);
    // It leaves the mail screen's subject naming the blind closing.
    EXPECT_EQ(t->state<TextosFrmEmail>().AsuntoEmail, QStringLiteral("Cierre de caja ciega 05/03/2024"));
    EXPECT_EQ(l.mid(5, 2), (QStringList{QStringLiteral("Cierre Caja Numero 1"), QStringLiteral("TPV1")}));
    EXPECT_TRUE(l.contains(QStringLiteral("Descuadre                          5,00")));
    EXPECT_EQ(l.last(), QStringLiteral("*********"));

    // Without the settings, no expected figure reaches the paper; with a
    // cash machine, no figure at all.
    t->state<AjustesImpresion>().ZCiegaDescuadre = false;
    t->state<AjustesPantallaVentas>().MostrarCajaZCiega = false;
    const QString sinCifras = LineasZetaCiegaPuerto(t.app(), d, r).join(u'\n');
    EXPECT_FALSE(sinCifras.contains(QStringLiteral("95,00")));
    EXPECT_FALSE(sinCifras.contains(QStringLiteral("Descuadre")));
    t->state<EstadoCajon>().ConCajonAuto = true;
    EXPECT_FALSE(LineasZetaCiegaPuerto(t.app(), d, r).join(u'\n').contains(QStringLiteral("TOTAL")));
}

TEST_P(ZetaCiegaTest, TheSummaryOnARawPrinterKnownByNameAndAsAPrintJob)
{
    const test::EntradaGolden entrada(QStringLiteral("z_ciega_todas"));
    ResultadoCierreCiego r;
    // Expected 21,50 + 90,00 = 111,50.
    const DatosCierreCiego d = datosDeEntrada(entrada, r);

    const QString impresora = t.folder().file(QStringLiteral("TICKET.prn"));
    QFile(impresora).open(QIODevice::WriteOnly);
    t->state<AjustesImpresoras>().PuertoTicket = impresora;
    t->state<AjustesImpresoras>().AnchoTicket = entrada.texto("AnchoTicket");
    QString error;
    ASSERT_TRUE(ImprimeLineasSpool(t.app(), LineasZetaCiegaSpool(t.app(), d, r), error)) << error.toStdString();
    QFile f(impresora);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray spool = f.readAll();
    EXPECT_TRUE(test::matchesGolden(spool, QStringLiteral("z_ciega_todas/spool.prn")));
    // The raw job never prints the expected cash, only the difference.
    EXPECT_FALSE(spool.contains("111,50"));
    EXPECT_TRUE(spool.contains("-11,50"));

    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("TICKET OPOS");
    EstableceRutasOpos(t.app());
    const QString carpeta = t->state<RutasOpos>().RutaOposTicket;
    QDir().mkpath(carpeta);
    ASSERT_TRUE(ImprimeElementosOpos(t.app(), ElementosZetaCiegaOpos(t.app(), d, r), error)) << error.toStdString();
    const QStringList trabajos = QDir(carpeta).entryList({QStringLiteral("Ticket_opos_*.txt")});
    ASSERT_EQ(trabajos.size(), 1);
    QFile j(QDir(carpeta).filePath(trabajos[0]));
    ASSERT_TRUE(j.open(QIODevice::ReadOnly));
    const QByteArray trabajo = j.readAll();
    EXPECT_TRUE(test::matchesGolden(trabajo, QStringLiteral("z_ciega_todas/opos.txt")));
    EXPECT_TRUE(trabajo.contains("1#1#izquierda#Cuadre del Dinero de Todas las Cajas\r\n"));
    EXPECT_TRUE(trabajo.endsWith("99#1#centrado#CORTE\r\n"));
}

TEST_P(ZetaCiegaTest, TheSummaryDrawnAsAPage)
{
    ResultadoCierreCiego r;
    const DatosCierreCiego d = datosDeEntrada(test::EntradaGolden(QStringLiteral("z_ciega_pagina")), r);
    QImage lienzo(850, 1100, QImage::Format_RGB32);
    QPainter painter(&lienzo);
    SuperficiePagina pagina(painter);
    DibujaZetaCiegaPagina(t.app(), pagina, d, r);
    // Each text with its top and left in twips and its size.
    QByteArray dibujado;
    for (const auto &e : pagina.elementos())
        if (e.tipo == SuperficiePagina::Elemento::Texto)
            dibujado += QByteArray::number(qRound(e.twips.top())) + ' ' + QByteArray::number(qRound(e.twips.left())) + ' '
                        + QByteArray::number(e.fuente.pointSizeF()) + (e.fuente.bold() ? " b" : "") + '|'
                        + e.texto.toUtf8() + '\n';
    EXPECT_TRUE(test::matchesGolden(dibujado, QStringLiteral("z_ciega_pagina/pagina.txt")));
    // A blank step between the expected cash and the difference.
    EXPECT_TRUE(dibujado.contains("|TOTAL TEORICO                     95,00\n"));
    EXPECT_TRUE(dibujado.contains("|Descuadre                          5,00\n"));
}

// The count by denomination on the page: only the values with pieces, the
// value in 7 and the pieces in 4, in regular type; with a cash machine the
// page ends there, and without a count the figures follow "Cuadre Caja".
TEST_P(ZetaCiegaTest, TheCountLinesOfThePageAndTheCashMachinesShortPage)
{
    struct Caso {
        const char *nombre;
        bool conteo, cajon;
        QStringList tras;  // what is drawn after "Cuadre Caja"
    };
    const Caso casos[] = {
        {"count, no machine", true, false,
         {QStringLiteral("50        3 9"), QStringLiteral("TOTAL                            100,00 9")}},
        {"count, machine", true, true, {QStringLiteral("50        3 9")}},
        {"no count, machine", false, true, {}},
        {"no count, no machine", false, false,
         {QStringLiteral("TOTAL                            100,00 9"), QStringLiteral("Total Dinero en caja             100,00 9")}},
    };
    for (const Caso &c : casos) {
        ResultadoCierreCiego r;
        DatosCierreCiego d = datosDeEntrada(test::EntradaGolden(QStringLiteral("z_ciega_pagina")), r);
        if (c.conteo) {
            conteoVacio(d.Conteo);
            d.Conteo[3].Cantidad = 3;  // three notes of 50, none of 20
        }
        t->state<EstadoCajon>().ConCajonAuto = c.cajon;
        QImage lienzo(850, 1100, QImage::Format_RGB32);
        QPainter painter(&lienzo);
        SuperficiePagina pagina(painter);
        DibujaZetaCiegaPagina(t.app(), pagina, d, r);
        QStringList tras;
        bool visto = false;
        for (const auto &e : pagina.elementos()) {
            if (e.tipo != SuperficiePagina::Elemento::Texto)
                continue;
            if (visto && tras.size() < 2)
                tras << e.texto + u' ' + QString::number(e.fuente.pointSizeF()) + (e.fuente.bold() ? QStringLiteral(" b") : QString());
            visto = visto || e.texto.startsWith(QStringLiteral("Cuadre Caja"));
        }
        EXPECT_TRUE(visto) << c.nombre;
        EXPECT_EQ(tras, c.tras) << c.nombre;
    }
    t->state<EstadoCajon>().ConCajonAuto = false;
}

TEST_P(ZetaCiegaTest, TheClosingMenuOpensTheBlindScreenWhichClosesTheTill)
{
    periodo();
    sesiones();
    exec("DELETE FROM Aparcados");
    exec("DELETE FROM claves WHERE codigo = 'ZCIEGA'");
    exec("INSERT INTO claves (codigo, Valor) VALUES ('ZCIEGA', '4321')");
    test::TecleaClave(t, QStringLiteral("4321"));
    QStringList avisos;
    const auto mensaje = [&] {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            avisos << t->state<EstadoDialogos>().TextoMensaje;
            ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
        });
    };
    t.dialogs().expect(QStringLiteral("FrmZetaCiega"), [&](QDialog &d) {
        auto &z = static_cast<FrmZetaCiega &>(d);
        z.show();
        EXPECT_EQ(z.LblNZeta->text(), QStringLiteral("Cierre Caja Numero 1"));
        // Blind: the expected cash is nowhere on the screen.
        EXPECT_EQ(FrmZetaCiega::Celda(z.Cuenta), QStringLiteral("0,00"));
        EXPECT_TRUE(z.Label2->text().isEmpty());
        EXPECT_TRUE(z.Command1->isVisible());
        // Nothing counted: refused.
        mensaje();
        z.Command1->click();
        EXPECT_EQ(avisos.value(0),
                  QStringLiteral("Tiene que indicar el dinero que hay en caja\rPulse sobre el el texto 'Dinero en Caja'"));
        EXPECT_EQ(z.result(), QDialog::Rejected);
    });
    FrmMovCaja menu(t.app());
    menu.CmdZeta_Click();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Caja = '1'")), 6);

    // Counted 80 by keypad, 30 left: closed, the summary printed.
    FrmZetaCiega z(t.app());
    z.show();
    t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &d) {
        static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QStringLiteral("80"));
        d.accept();
    });
    z.Cuenta_Click();
    EXPECT_EQ(FrmZetaCiega::Celda(z.Total), QStringLiteral("80,00"));
    // The money left counted: a note of 20 and two of 5.
    t.dialogs().expect(QStringLiteral("FrmCuadreDejaCaja"), [](QDialog &d) {
        auto &f = static_cast<FrmCuadreDejaCaja &>(d);
        f.PonCantidad(4, QStringLiteral("1"));
        f.PonCantidad(6, QStringLiteral("2"));
        f.Command1_Click();
    });
    z.MshTotalCaja_Click();
    EXPECT_EQ(FrmZetaCiega::Celda(z.Total), QStringLiteral("50,00"));
    EXPECT_EQ(z.DineroADejar, 3000);
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command1")));  // close the open session
    avisos.clear();
    mensaje();
    // The progress bar shows each stage while the till closes, and goes
    // when the closing is over.
    QList<int> etapas;
    QObject::connect(z.ProgressBar1, &QProgressBar::valueChanged, [&](int v) {
        if (z.ProgressBar1->isVisible())
            etapas << v;
    });
    z.Command1->click();
    EXPECT_GE(etapas.size(), 5);
    EXPECT_TRUE(etapas.contains(10) && etapas.contains(90)) << etapas.size();
    EXPECT_EQ(etapas.value(etapas.size() - 1), 100);
    EXPECT_TRUE(std::is_sorted(etapas.begin(), etapas.end()));
    EXPECT_FALSE(z.ProgressBar1->isVisible());
    EXPECT_EQ(avisos.value(0), QStringLiteral("El cierre nº1\r¡Se ha realizado correctamente!"));
    EXPECT_TRUE(z.Cerrado);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Ventas WHERE Z = 1 AND Caja = '1'")), 6);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas WHERE nCaja = '1' AND ZetaCiegaContado = 80 "
                                    "AND ZetaCiegaRetirado = 50")),
              1);
    EXPECT_TRUE(impreso().contains("Total Dinero Retirado             50,00")) << impreso().toStdString();
}

// The database provider's own failure in the middle of a blind closing asks
// for a compaction and a restart, is remembered in the settings file, and
// leaves the till's session open again, marked as a failed closing.
TEST_P(ZetaCiegaTest, ABlindZThatLosesTheDatabaseAsksForACompaction)
{
    periodo();
    sesiones();
    exec("DELETE FROM Aparcados");
    FrmZetaCiega z(t.app());
    z.show();
    t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &d) {
        static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QStringLiteral("80"));
        d.accept();
    });
    z.Cuenta_Click();
    auto &sesion = test::SesionCortada::envuelve(de().Connection1());
    sesion.antesDePaso = [&](int) {
        if (sesion.enTransaccion.last().contains(QStringLiteral("INSERT INTO Ventas (")))
            throw db::DbError(db::ErrorKind::ConnectionLost, QStringLiteral("disk I/O error"));
    };
    QStringList avisos;
    t.dialogs().setStandingAnswer([&](QDialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("FrmMensaje"));
        avisos << t->state<EstadoDialogos>().TextoMensaje;
        if (avisos.size() == 1)
            ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);  // yes to closing the session
        else
            d.accept();
    });
    EXPECT_TRUE(kAjusteUltimaCompactacion.lee(t.app()).isEmpty());
    z.Command1->click();
    t.dialogs().setStandingAnswer({});
    sesion.antesDePaso = {};
    ASSERT_EQ(avisos.size(), 2) << avisos.join(u'|').toStdString();
    EXPECT_TRUE(avisos[1].startsWith(
        QStringLiteral("Se necesita compactar la base de datos\rEs necesario que reinicie el equipo\r")))
        << avisos[1].toStdString();
    EXPECT_FALSE(avisos[1].contains(QStringLiteral("Transación Cancelada")));
    EXPECT_EQ(kAjusteUltimaCompactacion.lee(t.app()), QStringLiteral("YA"));
    EXPECT_TRUE(z.Command2->isVisible());
    EXPECT_FALSE(z.Cerrado);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas")), 0);
    const FilaEstadoSesion s = LeeEstadoSesion(t.app(), QStringLiteral("1"));
    EXPECT_TRUE(s.Estado);
    EXPECT_EQ(s.UltimaApertura, QStringLiteral("FALLO"));
    EXPECT_EQ(s.FechaInicio, QDateTime(QDate(2024, 3, 5), QTime(8, 0)));
}

// Any other failure of a one-till closing that ends the session marks the
// session open again as a failed closing; inside the till's transaction the
// rollback takes the mark back, ahead of it (the invoices' export) it stays.
TEST_P(ZetaCiegaTest, AFailureAheadOfTheTransactionLeavesTheSessionMarkedAsFailed)
{
    t->state<ParametrosMoneda>().TipoMoneda = QStringLiteral("SOL");
    exec("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni) VALUES ('0', '0', 'Varios', '00000000')");
    periodo();
    exec("DELETE FROM Aparcados");
    const struct {
        const char *caso;
        bool exportacion;  // the export fails; else the copy to the history
        const char *marca;
    } casos[] = {{"export", true, "FALLO"}, {"history", false, "0000"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        sesiones();
        exec("DELETE FROM Ventas WHERE Documento = 'TA0000000000001'");
        if (!c.exportacion)
            exec("INSERT INTO Ventas (Documento, Caja, Z, Importe) VALUES ('TA0000000000001', '1', 1, 12.5)");
        FrmZetaCiega z(t.app());
        z.show();
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &d) {
            static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QStringLiteral("80"));
            d.accept();
        });
        z.Cuenta_Click();
        auto &sesion = test::SesionQueFalla::envuelve(de().Connection1());
        if (c.exportacion)
            sesion.falla = [](const QString &sql) {
                return sql.contains(QLatin1String("VentasSinZeta")) && sql.contains(QLatin1String("Tipo <> 'A'"));
            };
        QStringList avisos;
        t.dialogs().setStandingAnswer([&](QDialog &d) {
            avisos << t->state<EstadoDialogos>().TextoMensaje;
            if (avisos.size() == 1)
                ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);  // yes to closing the session
            else
                d.accept();
        });
        z.Command1->click();
        t.dialogs().setStandingAnswer({});
        sesion.falla = nullptr;
        ASSERT_EQ(avisos.size(), 2) << avisos.join(u'|').toStdString();
        EXPECT_TRUE(avisos[1].endsWith(QStringLiteral("\rTransación Cancelada.\rNo se ha Realizado el Cierre de Caja")))
            << avisos[1].toStdString();
        EXPECT_FALSE(z.Cerrado);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas")), 0);
        const FilaEstadoSesion s = LeeEstadoSesion(t.app(), QStringLiteral("1"));
        EXPECT_TRUE(s.Estado);
        EXPECT_EQ(s.UltimaApertura, QString::fromLatin1(c.marca));
        EXPECT_EQ(s.FechaInicio, QDateTime(QDate(2024, 3, 5), QTime(8, 0)));
    }
}

// Web-menu orders still open on the server refuse the blind closing: told,
// nothing closed, and the menu closes as after any blind-closing choice.
TEST_P(ZetaCiegaTest, OpenWebMenuOrdersRefuseTheBlindClosingAndCloseTheMenu)
{
    if (!t->state<AjustesConexion>().EsSqlServer)
        GTEST_SKIP() << "web-menu orders are only read on the server database";
    periodo();
    exec("DELETE FROM claves WHERE codigo = 'ZCIEGA'");
    exec("INSERT INTO claves (codigo, Valor) VALUES ('ZCIEGA', '4321')");
    exec("INSERT INTO mesas (nmesa, codigo, cantidad, precio, operador) VALUES (5, 'A4', 1, 1, 'C')");
    test::TecleaClave(t, QStringLiteral("4321"));
    const qlonglong zetas = cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas"));
    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
    });
    FrmMovCaja menu(t.app());
    menu.show();
    menu.CmdZeta->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(aviso, QStringLiteral("Hay avisos abiertos de las carta virtual. Termine los pedidos para realizar el cierre "
                                    "de caja"));
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas")), zetas);
}

// The power-off's own closing: nothing asked, nothing counted; the summary
// goes to a port printer; the screen leaves by itself and tells whether it
// closed.
TEST_P(ZetaCiegaTest, UnattendedTheScreenClosesTheTillByItselfAndPrintsOnThePort)
{
    periodo();
    sesiones();
    // Parked tickets ask nothing of an unattended closing.
    ASSERT_GT(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Aparcados")), 0);
    auto &cierre = t->state<ParametrosCierre>();
    cierre.ZetaCiegaAutomatica = true;
    // The power-off clears it before it opens the screen.
    cierre.ZetaCiegaHecha = false;
    QString esperado;
    {
        FrmZetaCiega z(t.app());
        z.show();
        // The expected cash stands as counted and all of it is taken out,
        // though the till does not show it.
        esperado = FormateaCentimos(z.Totales.EfectivoTeorico());
        EXPECT_NE(esperado, QStringLiteral("0,00"));
        EXPECT_EQ(FrmZetaCiega::Celda(z.Cuenta), esperado);
        EXPECT_EQ(FrmZetaCiega::Celda(z.Total), esperado);
        EXPECT_EQ(FrmZetaCiega::Celda(z.MshTotalCaja), QStringLiteral("0,00"));
        EXPECT_FALSE(z.Frame1->isVisible());
        EXPECT_FALSE(z.Command2->isVisible());
        // Only the notice shows while the closing runs.
        EXPECT_TRUE(z.fpBtn1->isVisible());
        for (QWidget *w : std::initializer_list<QWidget *>{z.Cajas, z.LblNZeta, z.Label1, z.LblFecha})
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&z] { return !z.isVisible(); }, 5000));
        EXPECT_EQ(z.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(cierre.ZetaCiegaHecha);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Caja = '1'")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas WHERE nCaja = '1' AND Z = 1")), 1);
    EXPECT_EQ(FormateaDosDecimales(suma(QStringLiteral("SELECT ZetaCiegaContado AS s FROM Zetas WHERE nCaja = '1' AND Z = 1"))),
              esperado);
    EXPECT_EQ(FormateaDosDecimales(suma(QStringLiteral("SELECT ZetaCiegaRetirado AS s FROM Zetas WHERE nCaja = '1' AND Z = 1"))),
              esperado);
    // The port printer takes the summary all the same, the cash standing as
    // counted its counted total.
    EXPECT_TRUE(impreso().contains("Cuadre de la Caja")) << impreso().toStdString();
    EXPECT_TRUE(impreso().contains((QStringLiteral("TOTAL").leftJustified(29) + esperado.rightJustified(10)).toLatin1()))
        << impreso().toStdString();

    // Nothing left to close: the screen leaves without a closing.
    FrmZetaCiega otra(t.app());
    otra.show();
    ASSERT_TRUE(QTest::qWaitFor([&otra] { return !otra.isVisible(); }, 5000));
    EXPECT_EQ(otra.result(), QDialog::Rejected);
    EXPECT_FALSE(cierre.ZetaCiegaHecha);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas WHERE nCaja = '1'")), 1);
}

// The screen tells its opener whether the closing was made: on from the
// closing key's press, off when the checks refuse, when the session
// question is answered no or when the screen is left; the offline
// server's refusal keeps it on while the screen stays open.
TEST_P(ZetaCiegaTest, TheScreenTellsItsOpenerWhetherTheClosingWasMade)
{
    periodo();
    sesiones();
    exec("DELETE FROM Aparcados");
    const qlonglong zetas = cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas"));
    auto &cierre = t->state<ParametrosCierre>();
    auto &conexion = t->state<AjustesConexion>();
    const AjustesConexion antes = conexion;
    enum class Caso { NadaContado, SesionNo, Offline };
    for (const Caso caso : {Caso::NadaContado, Caso::SesionNo, Caso::Offline}) {
        SCOPED_TRACE(int(caso));
        cierre.ZetaCiegaHecha = caso != Caso::Offline;
        FrmZetaCiega z(t.app());
        z.show();
        if (caso != Caso::NadaContado) {
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &d) {
                static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QStringLiteral("80"));
                d.accept();
            });
            z.Cuenta_Click();
        }
        QString aviso;
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            aviso = t->state<EstadoDialogos>().TextoMensaje;
            ScriptedDialogs::clickButton(caso == Caso::SesionNo ? QStringLiteral("Command2") : QStringLiteral("Command1"))(d);
        });
        if (caso == Caso::Offline) {
            conexion.EsSqlServer = true;
            conexion.ModoOffline = true;
        }
        z.Command1->click();
        conexion = antes;
        t.dialogs().verifyAllShown();
        if (caso == Caso::Offline) {
            EXPECT_EQ(aviso, QStringLiteral("En OFFLINE no se puede realizar cierre de caja"));
            EXPECT_TRUE(z.isVisible());
            EXPECT_FALSE(z.Command1->isVisible());
            EXPECT_TRUE(cierre.ZetaCiegaHecha);
            z.Command2->click();
        }
        EXPECT_FALSE(z.isVisible());
        EXPECT_EQ(z.result(), QDialog::Rejected);
        EXPECT_FALSE(cierre.ZetaCiegaHecha);
    }
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas")), zetas);
}

// On the offline server database the screen says at once that no closing
// can be made, before the operator counts anything; online it says nothing.
TEST_P(ZetaCiegaTest, OfflineTheScreenSaysSoAsSoonAsItIsUp)
{
    periodo();
    auto &conexion = t->state<AjustesConexion>();
    const AjustesConexion antes = conexion;
    for (const bool offline : {false, true}) {
        SCOPED_TRACE(offline);
        conexion.EsSqlServer = offline;
        conexion.ModoOffline = offline;
        QStringList avisos;
        if (offline)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                avisos << t->state<EstadoDialogos>().TextoMensaje;
                d.accept();
            });
        FrmZetaCiega z(t.app());
        z.show();
        QCoreApplication::processEvents();
        conexion = antes;
        t.dialogs().verifyAllShown();
        EXPECT_EQ(avisos, offline ? QStringList{QStringLiteral("En OFFLINE no se puede realizar cierre de caja")}
                                  : QStringList{});
        EXPECT_TRUE(z.isVisible());
        z.Command2->click();
    }
}

// A raw ticket printer takes the summary as its own job, and the day log
// keeps the cash count it shows.
TEST_P(ZetaCiegaTest, OnARawPrinterTheDayLogKeepsTheCashCount)
{
    periodo();
    sesiones();
    exec("DELETE FROM Aparcados");
    const QString impresora = t.folder().file(QStringLiteral("TICKET.prn"));
    QFile(impresora).open(QIODevice::WriteOnly);
    t->state<AjustesImpresoras>().PuertoTicket = impresora;
    FrmZetaCiega z(t.app());
    z.show();
    t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &d) {
        static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QStringLiteral("100"));
        d.accept();
    });
    z.Cuenta_Click();
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command1")));  // close the open session
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command1")));  // closed
    z.Command1->click();
    ASSERT_TRUE(z.Cerrado);
    QFile f(impresora);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("Cuadre de la Caja"));
    const QString linea = QStringLiteral("Cuadre 1 ") + TextoNumeroComa(DeCentimos(z.Totales.EfectivoTeorico()))
                          + QStringLiteral(" 100,00 1 05/03/24 22:15");
    EXPECT_TRUE(t.dayLog().contains(linea)) << linea.toStdString() << "\n" << t.dayLog().toStdString();
}

// The day log tells a closing that ends the terminal's session from one
// whose session was closed already, and every till's run from both.
TEST_P(ZetaCiegaTest, TheDayLogTellsWhichClosingRan)
{
    const struct {
        bool sesionAbierta;
        const char *inicio, *fin;
    } casos[] = {
        {true, "Transaccion iniciada zCiega 1", "Transaccion fin zCiega command1"},
        {false, "Transaccion iniciada zCiega command1 ", "Transaccion Fin zCiega command1"},
    };
    periodo();
    exec("DELETE FROM Aparcados");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.inicio);
        exec("DELETE FROM EstadoSesion");
        GrabaEstadoSesion(t.app(), c.sesionAbierta, FechaCierreSinCierre(), QDateTime(QDate(2024, 3, 5), QTime(8, 0)),
                          QStringLiteral("1"), QStringLiteral("0000"));
        const qsizetype antes = t.dayLog().size();
        FrmZetaCiega z(t.app());
        z.show();
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &d) {
            static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QStringLiteral("10"));
            d.accept();
        });
        z.Cuenta_Click();
        if (c.sesionAbierta)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command1")));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command1")));  // closed
        z.Command1->click();
        t.dialogs().verifyAllShown();
        ASSERT_TRUE(z.Cerrado);
        const QString registro = t.dayLog().mid(antes);
        EXPECT_TRUE(registro.contains(QString::fromUtf8(c.inicio)) && registro.contains(QString::fromUtf8(c.fin)))
            << registro.toStdString();
    }
    // Every till: the loop's line, the closing's end line, no one-till line.
    sesiones();
    const qsizetype antes = t.dayLog().size();
    FrmZetaCiega z(t.app());
    z.show();
    z.Cajas->setCurrentIndex(int(z.List1.indexOf(QStringLiteral("T"))));
    t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &d) {
        static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QStringLiteral("10"));
        d.accept();
    });
    z.Cuenta_Click();
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command1")));
    z.Command1->click();
    ASSERT_TRUE(z.Cerrado);
    const QString registro = t.dayLog().mid(antes);
    EXPECT_TRUE(registro.contains(QStringLiteral("Transaccion iniciada z Ciega2"))) << registro.toStdString();
    EXPECT_TRUE(registro.contains(QStringLiteral("Transaccion Fin zCiega command1"))) << registro.toStdString();
    EXPECT_FALSE(registro.contains(QStringLiteral("Transaccion iniciada zCiega"))) << registro.toStdString();
}

// With the question switched on, the counted cash is either all taken out
// or all left for the next closing; switched off, nothing is asked.
TEST_P(ZetaCiegaTest, TheCountedCashCanStayInTheTillForTheNextClosing)
{
    const struct {
        bool pregunta;
        const char *respuesta;  // the question's key pressed, or none
        const char *retirado, *dejado;
        Centimos dineroADejar;
    } casos[] = {
        {true, "Command1", "0,00", "100,00", 10000},
        {true, "Command2", "100,00", "0,00", 0},
        {false, nullptr, "100,00", "0,00", 0},
    };
    periodo();
    sesiones();
    exec("DELETE FROM Aparcados");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.respuesta ? c.respuesta : "sin pregunta");
        t->state<ParametrosCierre>().ZCiegaRetiraDinero = c.pregunta;
        FrmZetaCiega z(t.app());
        z.show();
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &d) {
            static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QStringLiteral("100"));
            d.accept();
        });
        QString pregunta;
        if (c.respuesta)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                pregunta = t->state<EstadoDialogos>().TextoMensaje;
                ScriptedDialogs::clickButton(QString::fromLatin1(c.respuesta))(d);
            });
        z.Cuenta_Click();
        EXPECT_EQ(pregunta, c.respuesta ? QStringLiteral("¿Desea dejar los 100€ en la caja para el proximo cierre? ")
                                        : QString());
        EXPECT_EQ(FrmZetaCiega::Celda(z.Cuenta), QStringLiteral("100,00"));
        EXPECT_EQ(FrmZetaCiega::Celda(z.Total), QString::fromLatin1(c.retirado));
        EXPECT_EQ(FrmZetaCiega::Celda(z.MshTotalCaja), QString::fromLatin1(c.dejado));
        EXPECT_EQ(z.DineroADejar, c.dineroADejar);
    }
    // Left in the till: the closing withdraws nothing and carries the 100.
    t->state<ParametrosCierre>().ZCiegaRetiraDinero = true;
    FrmZetaCiega z(t.app());
    z.show();
    t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &d) {
        static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QStringLiteral("100"));
        d.accept();
    });
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command1")));
    z.Cuenta_Click();
    // Each split grid explains itself while it has the focus.
    const auto foco = [](QWidget *w, QEvent::Type tipo) {
        QFocusEvent e(tipo);
        QCoreApplication::sendEvent(w, &e);
    };
    foco(z.Total, QEvent::FocusIn);
    EXPECT_TRUE(z.Label5->isVisible());
    foco(z.Total, QEvent::FocusOut);
    foco(z.MshTotalCaja, QEvent::FocusIn);
    EXPECT_FALSE(z.Label5->isVisible());
    EXPECT_TRUE(z.Label4->isVisible());
    foco(z.MshTotalCaja, QEvent::FocusOut);
    EXPECT_FALSE(z.Label4->isVisible());
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command1")));  // close the open session
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command1")));  // closed
    z.Command1->click();
    ASSERT_TRUE(z.Cerrado);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas WHERE nCaja = '1' AND ZetaCiegaContado = 100 "
                                    "AND ZetaCiegaRetirado = 0")),
              1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM MovCaja WHERE NCaja = '1' AND Z = 0 AND TMOVIMI = 'INICIACAJA' "
                                    "AND Importe = 100")),
              1);
}

// The count is split on the screen: what is withdrawn and what stays can
// each reach the whole count and never pass it; a refused amount leaves the
// cells as they were. The difference against the expected cash shows only
// where the till shows it, and "Todas Cajas" leaves the split to the
// computer. The way of counting changes its caption and picture per press.
TEST_P(ZetaCiegaTest, TheCountIsSplitWithinItselfAndComparedWithTheExpectedCash)
{
    periodo();
    t->state<ParametrosCierre>().ZCiegaRetiraDinero = false;
    t->state<AjustesPantallaVentas>().MostrarCajaZCiega = true;
    FrmZetaCiega z(t.app());
    z.show();
    EXPECT_EQ(z.OptRecibo->caption(), QStringLiteral("Escribir"));
    EXPECT_EQ(z.OptRecibo->picture().toImage(), ui::FrmDibujosMesas::ImageList128(19).toImage());
    z.OptRecibo_Click();
    EXPECT_EQ(z.OptRecibo->caption(), QStringLiteral("Contar"));
    EXPECT_EQ(z.OptRecibo->picture().toImage(), ui::FrmDibujosMesas::ImageList128(12).toImage());
    z.OptRecibo_Click();
    EXPECT_EQ(z.OptRecibo->caption(), QStringLiteral("Escribir"));
    EXPECT_EQ(z.OptRecibo->picture().toImage(), ui::FrmDibujosMesas::ImageList128(9).toImage());

    const Centimos teorico = CalculaTotalesCajaCiega(t.app(), QStringLiteral("1")).EfectivoTeorico();
    t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &d) {
        static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QStringLiteral("100"));
        d.accept();
    });
    z.Cuenta_Click();
    EXPECT_EQ(z.Label3->text(), QStringLiteral("Descuadre en caja ") + FormateaCentimos(10000 - teorico));

    const QString retirarDeMas = QStringLiteral("El total a retirar no puede ser mayor que el dinero en caja");
    const QString dejarDeMas = QStringLiteral("El dinero a dejar en caja no puede ser mayor que el dinero en caja");
    const struct {
        bool retira;      // the withdraw grid, else the grid of the cash left
        int billetes50;   // the count handed back: 50 notes ...
        int centimos;     // ... and one-cent coins
        const char *aviso;  // the refusal, or none
        const char *retirado, *dejado;
        Centimos dineroADejar;
    } casos[] = {
        {true, 2, 0, nullptr, "100,00", "0,00", 0},
        {false, 2, 1, "dejar", "100,00", "0,00", 0},
        {false, 2, 0, nullptr, "0,00", "100,00", 10000},
        {true, 2, 1, "retirar", "0,00", "100,00", 0},
        {false, 0, 3000, nullptr, "70,00", "30,00", 3000},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.retira ? "retira " : "deja ") + std::to_string(c.billetes50) + "x50 + "
                     + std::to_string(c.centimos) + "x0,01");
        t.dialogs().expect(c.retira ? QStringLiteral("FrmCuadreCajaRetirado") : QStringLiteral("FrmCuadreDejaCaja"),
                           [&](QDialog &d) {
                               auto &cuadre = static_cast<FrmCuadreCaja &>(d);
                               cuadre.command4_Click();
                               cuadre.PonCantidad(3, QString::number(c.billetes50));
                               cuadre.PonCantidad(14, QString::number(c.centimos));
                               cuadre.Command1_Click();
                           });
        QString aviso;
        if (c.aviso)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                aviso = t->state<EstadoDialogos>().TextoMensaje;
                d.accept();
            });
        if (c.retira)
            z.Total_Click();
        else
            z.MshTotalCaja_Click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(aviso, !c.aviso ? QString() : QString::fromLatin1(c.aviso) == u"retirar" ? retirarDeMas : dejarDeMas);
        EXPECT_EQ(FrmZetaCiega::Celda(z.Total), QString::fromLatin1(c.retirado));
        EXPECT_EQ(FrmZetaCiega::Celda(z.MshTotalCaja), QString::fromLatin1(c.dejado));
        EXPECT_EQ(z.DineroADejar, c.dineroADejar);
    }

    // With every till chosen the cash left is not asked.
    z.Cajas->setCurrentIndex(int(z.List1.indexOf(QStringLiteral("T"))));
    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    z.MshTotalCaja_Click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(aviso,
              QStringLiteral("Si Selecciona Todas las Cajas. La Retirada de dinero la realiza automaticamente el Ordenador"));
    EXPECT_EQ(z.DineroADejar, 0);
}

// A till whose balance cannot be read stops the blind all-tills balance:
// the operator is told, and the closing key stays away.
TEST_P(ZetaCiegaTest, AnAllTillsBalanceThatCannotBeReadIsToldAndNotClosed)
{
    periodo();
    sesiones();
    exec("DELETE FROM Aparcados");
    FrmZetaCiega z(t.app());
    z.show();
    ASSERT_TRUE(z.Command1->isVisible());
    exec("ALTER TABLE MovCaja RENAME TO MovCajaGuardado");
    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    z.Cajas->setCurrentIndex(int(z.List1.indexOf(QStringLiteral("T"))));
    t.dialogs().verifyAllShown();
    exec("ALTER TABLE MovCajaGuardado RENAME TO MovCaja");
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Error al calcular el cuadre de la caja 1: "))) << aviso.toStdString();
    EXPECT_EQ(z.LblNZeta->text(), QStringLiteral("Cierre de todas las cajas"));
    EXPECT_FALSE(z.Command1->isVisible());
    // Readable again: the closing key is back.
    z.Cajas->setCurrentIndex(0);
    z.Cajas->setCurrentIndex(int(z.List1.indexOf(QStringLiteral("T"))));
    EXPECT_TRUE(z.Command1->isVisible());
}

TEST_P(ZetaCiegaTest, AllTillsCloseInTurnFromTheScreen)
{
    periodo();
    sesiones();
    exec("DELETE FROM Aparcados");
    exec("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES ('3', 'TERRAZA')");  // no sales
    test::ConCamarasEnCola(t.app());
    FrmZetaCiega z(t.app());
    z.show();
    z.Cajas->setCurrentIndex(int(z.List1.indexOf(QStringLiteral("T"))));
    EXPECT_EQ(z.LblNZeta->text(), QStringLiteral("Cierre de todas las cajas"));
    t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &d) {
        static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QStringLiteral("120"));
        d.accept();
    });
    z.Cuenta_Click();
    z.DineroADejar = 3000;  // carried over in every till
    QString pregunta;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        pregunta = t->state<EstadoDialogos>().TextoMensaje;
        ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
    });
    z.Command1->click();
    EXPECT_EQ(pregunta, QStringLiteral("La sesión esta abierta. Para Calcular el cierre del día, tiene que cerrar la "
                                       "sesión ¿Desea Cerrar la Sesión?"));
    EXPECT_TRUE(z.Cerrado);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas WHERE Z = 1")), 2);
    EXPECT_EQ(impreso().count("Cuadre del Dinero de Todas las Cajas"), 2);
    // Each till's carried cash starts its next period with a receipt.
    EXPECT_EQ(impreso().count("INICIO DE CAJA"), 2) << impreso().toStdString();
    EXPECT_EQ(t->machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                              QStringLiteral("CajasZeta"), {}),
              QStringLiteral("T"));
    // Every till reaches the CCTV link, the one without sales too, with
    // the difference the last summary left.
    EXPECT_EQ(test::TomaEventosCamaras(t.app()),
              (QStringList{QStringLiteral("Z Ciega 1 1"), QStringLiteral("Descuadre 81,5"), QStringLiteral("Z Ciega 1 2"),
                           QStringLiteral("Descuadre 109"), QStringLiteral("Z Ciega 1 3"),
                           QStringLiteral("Descuadre 109")}));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas WHERE nCaja = '3'")), 0);
}

// The full report of the outbox: what the blind screen hides, figure by
// figure, from the period of the fixture.
TEST_P(ZetaCiegaTest, TheFullReportCarriesEveryFigureTheScreenHides)
{
    periodo();
    exec("INSERT INTO AperturaCajon (Caja, Z, Operador) VALUES ('1', 0, '2')");
    exec("INSERT INTO AperturaCajon (Caja, Z, Operador) VALUES ('1', 0, '2')");
    exec("INSERT INTO AperturaCajon (Caja, Z, Operador) VALUES ('2', 0, '1')");  // another till's drawer
    exec("INSERT INTO MovCaja (Z, TMOVIMI, NCaja, Importe, ENTRADA) VALUES (0, 'INICIACAJA', '1', 100, ?)", {true});
    PeticionCierreCiego p;
    p.CajaCierre = QStringLiteral("1");
    p.NombreCaja = QStringLiteral("TPV1");
    p.TituloCierre = QStringLiteral("Cierre Caja Numero 4");
    p.FechaInicioSesion = QDateTime(QDate(2024, 3, 5), QTime(8, 0));
    p.Fecha = QStringLiteral("05/03/24");
    QList<int> pasos;
    p.Progreso = [&pasos](int v) { pasos << v; };
    // The short receipt layout pauses once, after the sales by operator.
    t->state<AjustesImpresion>().TicketCorto = true;
    t->state<AjustesImpresion>().PausaImpresion = 200;
    QElapsedTimer reloj;
    reloj.start();
    FigurasCierreCiego f;
    const QStringList l = GeneraCierreCajaCiego(t.app(), p, f);
    EXPECT_GE(reloj.elapsed(), 200);
    EXPECT_EQ(pasos, (QList<int>{20, 30, 40, 50}));
    const QString texto = l.join(u'\n');
    // The report is built from the figures of the Z: the sales and their
    // VAT rows, the places (table 99 has no row), the operators with the
    // sales no operator row shows, so that they add up to the sales; the
    // invitation method apart from them; the cash before the closing's own
    // movements; each kind with the count of the documents its amount
    // sums, and every method's documents; each section in the report's
    // fixed columns, after a dash rule of its own length where it has one.
    for (const char *bloque :
         {"Cierre Caja Numero 4\nSesion Abierta el 05/03/2024 08:00:00 Fecha y hora del cierre de caja 05/03/24 22:15:30",
          "Total ventas caja TPV1\n     45,50\nTasa  Total IVA  Total Sin IVA\n10 %      5,05           50,50\n",
          "Ventas por Lugares\n -Salón                  37,50\n -Terraza                10,00\n -Lugar Borrado               3,00\n"
          "Ventas por Operador\n",
          "Ventas por Operador\n           Contado         Total\n- ANA\n            12,50          32,50\n"
          "- LUIS\n             6,00          10,00\n- Otras ventas\n             3,00           3,00\n"
          "---------------\n            21,50          45,50\n----------------\nVentas segun Forma Pago\n",
          "Ventas segun Forma Pago\n -EFECTIVO               21,50\n -TARJETA                24,00\n -INVITACION              5,00\n"
          "-------------------\nMovimientos de Caja\n",
          " Entradas dinero\n  -Inicio de caja       100,00\n  -VARIOS                50,00\n -Cobros pendientes      30,00\n Salidas de dinero\n  -VARIOS                20,00\n"
          "----------------------\n",
          "Total Ingresos Contado\n -Dinero Inicio Dia     100,00\n -Ingreso Contado        21,50\n -Entradas de Fondos     80,00\n -Salida de fondos       20,00\n     TOTAL Teorico      181,50\n",
          "Ticket     :      50,50\n", "Albaran   :       7,00\n",
          "Albaran   :       7,00\nN documentos segun forma pago\nEFECTIVO             : 4\nTARJETA              : 2\nINVITACION           : 1\n",
          "Comensales TPV1\n -Total Comensales 12\n",
          "------------------------------------\nCobros de Documentos pendientes\n -EFECTIVO               30,00\n",
          "---------------------------------------------\nAperturas de cajón sin cobrar \n -LUIS                    2\n",
          "---------------------------\nN Invitaciones por Operador\n -ANA                  2\n -LUIS                 2\n -MARTA                2\n"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(bloque))) << bloque << "\n---\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Documentos emitidos")));
    EXPECT_FALSE(texto.contains(QStringLiteral("N Documentos Anulados")));
    // The kinds go without their number ranges.
    EXPECT_FALSE(texto.contains(QStringLiteral("A/1 - ")));
    EXPECT_EQ(l.last(), QStringLiteral("*********"));
    EXPECT_EQ(f.ImporteEntradas, 15000);
    EXPECT_EQ(f.ImporteSalidas, 2000);
    EXPECT_EQ(f.NumeroTickets, QStringLiteral("5"));
    EXPECT_EQ(f.NumeroFacturas, QStringLiteral("0"));
    EXPECT_EQ(f.NumeroAlbaranes, QStringLiteral("1"));
}

// The covers lines go with the till's documents, also when they served no
// covers; a till with no documents has none.
TEST_P(ZetaCiegaTest, TheFullReportGivesTheCoversOfATillWithDocuments)
{
    PeticionCierreCiego p;
    p.CajaCierre = QStringLiteral("1");
    p.NombreCaja = QStringLiteral("TPV1");
    FigurasCierreCiego f;
    EXPECT_FALSE(GeneraCierreCajaCiego(t.app(), p, f).join(u'\n').contains(QStringLiteral("Comensales")));
    documento("1", "1", "1", "1", "CON", 12.5);
    exec("UPDATE VentasSinZeta SET nComensales = 0");
    const QString texto = GeneraCierreCajaCiego(t.app(), p, f).join(u'\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("Comensales TPV1\n -Total Comensales 0\n"))) << texto.toStdString();
}

// The documents list, when the settings ask it: one date line a day, one
// line a document with its own stored totals, the customer's tax id and the
// equivalence surcharge.
TEST_P(ZetaCiegaTest, TheDocumentsListGivesEachDocumentItsOwnTotals)
{
    documento("1", "1", "1", "1", "CON", 12.5);
    documento("2", "1", "1", "2", "CON", 9);
    // 10 % off 10,00 of lines without VAT, for a customer with the surcharge.
    exec("UPDATE VentasSinZeta SET Descuento = 10, Cliente = 'C1', Importe = 9.13 WHERE Documento = 'TA0000000000002'");
    exec("INSERT INTO Clientes (CodInterno, Nombre, Dni, RecargoEquivalencia) VALUES ('C1', 'BAR PACO', 'B1234', ?)",
         {true});
    documento("3", "1", "2", "3", "CON", 11, "T", {}, 0, {}, 0, 0);  // amounts with VAT
    exec("UPDATE VentasSinZeta SET Cliente = 'C9', Fecha = ?, DocumentoAnula = 'TA0000000000001' "
         "WHERE Documento = 'TA0000000000003'",
         {QDate(2024, 3, 6)});
    // A customer kept by tax id alone, with no name: still the document's customer.
    documento("4", "1", "1", "4", "CON", 5);
    exec("INSERT INTO Clientes (CodInterno, Nombre, Dni) VALUES ('C2', '', 'X77')");
    exec("UPDATE VentasSinZeta SET Cliente = 'C2', Fecha = ? WHERE Documento = 'TA0000000000004'", {QDate(2024, 3, 6)});
    t->state<ParametrosFilasCreadas>().ZImpDocum = true;
    t->state<ParametrosCierre>().MostrarAnulaZeta = true;
    PeticionCierreCiego p;
    p.CajaCierre = QStringLiteral("1");
    FigurasCierreCiego f;
    const QString texto = GeneraCierreCajaCiego(t.app(), p, f).join(u'\n');
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "Documentos emitidos\n#                 Total     Cliente\n     martes, 05 marzo 2024\n"
        "TA1      11,36   1,14    12,50\nTA2       8,18   0,82     9,13 (B1234) Recargo 0,13\n"
        "     miércoles, 06 marzo 2024\nTA3      10,00   1,00    11,00 (0)\nTA4       4,55   0,45     5,00 (X77)")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("N Documentos Anulados\nSe han anulado 1 documentos \nPor un importe de 11,00")))
        << texto.toStdString();

    // One document by its type, series, number and customer gives the text
    // its line of the list carries after the code; none for a document the
    // period does not hold. A customer code left empty names no customer.
    documento("5", "1", "1", "5", "CON", 3);
    exec("UPDATE VentasSinZeta SET Cliente = '' WHERE Documento = 'TA0000000000005'");
    const QString lista = GeneraCierreCajaCiego(t.app(), p, f).join(u'\n');
    const struct {
        const char *numero, *cliente, *linea;
    } casos[] = {
        {"1", "0", "TA1      11,36   1,14    12,50"},
        {"2", "C1", "TA2       8,18   0,82     9,13 (B1234) Recargo 0,13"},
        {"3", "C9", "TA3      10,00   1,00    11,00 (0)"},
        {"4", "C2", "TA4       4,55   0,45     5,00 (X77)"},
        {"5", "", "TA5       2,73   0,27     3,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.numero);
        const QString linea = QString::fromUtf8(c.linea);
        EXPECT_TRUE(lista.contains(linea + u'\n')) << lista.toStdString();
        EXPECT_EQ(DameResumenDocumento(t.app(), QStringLiteral("T"), QStringLiteral("A"), QString::fromUtf8(c.numero),
                                       QString::fromUtf8(c.cliente)),
                  linea.mid(8));
    }
    EXPECT_EQ(DameResumenDocumento(t.app(), QStringLiteral("F"), QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("0")),
              QString());
}

// The blind closing in columns: attended it prints its summary, the
// automatic closing prints none; either way the report goes to the outbox
// when the Z reports are mailed.
TEST_P(ZetaCiegaTest, TheColumnClosingMailsItsReportAndPrintsOnlyWhenAttended)
{
    const struct {
        bool automatica;
        bool emailZ;
    } casos[] = {{false, true}, {true, true}, {false, false}};
    const QString carpeta = t.folder().file(QStringLiteral("envio"));
    t->state<DispositivosInicio>().EnvioEmailCarpeta = true;
    t->state<AjustesCaja>().CarpetaEmail = carpeta;
    const QString impresora = t.folder().file(QStringLiteral("TICKET.prn"));
    t->state<AjustesImpresoras>().PuertoTicket = impresora;
    t->state<AjustesImpresoras>().AnchoTicket = QStringLiteral("42");
    const QString correo = carpeta + QStringLiteral("/Cierre_Caja_Ciego.txt");
    const auto lee = [](const QString &ruta) {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    };
    periodo();  // the first run closes it, the later ones an empty period
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << "automatica " << c.automatica << " emailZ " << c.emailZ);
        QFile(impresora).open(QIODevice::WriteOnly | QIODevice::Truncate);
        QFile::remove(correo);
        t->state<ParametrosCierre>().ZetaCiegaAutomatica = c.automatica;
        t->state<ParametrosCierre>().EmailZ = c.emailZ;
        DatosCierreCiego d = datosCierreCiego(QStringLiteral("1"), false);
        d.CajaSesionCerrada.clear();
        const CierreCiegoColumnas r = ImprimeCierreCiegoColumnas(t.app(), d);
        ASSERT_TRUE(r.Cierre.Hecho) << r.Error.toStdString();
        EXPECT_EQ(r.Impreso, !c.automatica) << r.Error.toStdString();
        EXPECT_EQ(lee(impresora).contains(QStringLiteral("Cuadre de la Caja")), !c.automatica);
        EXPECT_EQ(r.AlBuzon, c.emailZ);
        EXPECT_EQ(QFile::exists(correo), c.emailZ);
        if (c.emailZ) {
            EXPECT_TRUE(lee(correo).contains(QStringLiteral("Cierre Caja Numero"))) << lee(correo).toStdString();
        }
    }
}

TPV_ENGINE_TEST_SUITE(ZetaCiegaTest);

} // namespace
} // namespace tpv
