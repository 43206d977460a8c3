// The card-terminal result monitor against result files as the pinpad
// program writes them, on both engines.
#include "state/estado_facturacion_certificada.h"
#include "state/estado_cierre_venta.h"
#include "core/datos_operador_mesa.h"
#include "core/documento.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "payment/intercambio_tarjeta.h"
#include "payment/tarjetas_tratadas.h"
#include "sales/frm_control_tarjeta_auto.h"
#include "sales/pagos_cajon.h"
#include "sales/pagos_zapper.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresoras.h"
#include "core/operadores.h"
#include "startup/formas_pago_iva.h"
#include "startup/mesas_lugares_zonas.h"
#include "support/caja_certificada.h"
#include "state/acciones_pantalla_ventas.h"
#include "support/servicios_prueba.h"
#include "support/responde_mensaje.h"
#include "support/till_test.h"
#include "ui/frm_mensaje.h"
#include "pasarela_falsa.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

namespace tpv {
namespace {

class ControlTarjetaAutoTest : public test::TillPrintsOnCom1Test
{
protected:
    void SetUp() override
    {
        TillPrintsOnCom1Test::SetUp();
        if (HasFatalFailure())
            return;
        t->state<AjustesDispositivos>().TarjetaRuta = t.folder().file(QStringLiteral("tarjetas"));
        t->state<AjustesDispositivos>().TarjetaRutaResult = t.folder().file(QStringLiteral("tarjetas/result"));
        monitor = std::make_unique<Frm_ControlTarjetaAuto>(t.app());
        monitor->Timer1->stop();
    }

    // A stored ticket of 25.60 paid by card.
    QString documento(const QString &cliente = QStringLiteral("0"))
    {
        Documento d;
        d.cliente = cliente;
        d.serie = QStringLiteral("A");
        d.caja = QStringLiteral("1");
        d.fecha = t->clock().now();
        d.operador = QStringLiteral("1");
        d.mesa = QStringLiteral("1");
        LineaDocumento l;
        l.codigo = QStringLiteral("1");
        l.descripcion = QStringLiteral("Menu");
        l.cantidad = 1;
        l.importe = 2560;
        l.tipoIva = 10;
        d.lineas << l;
        d.pagos << PagoDocumento{QStringLiteral("TAR"), 2560};
        return GrabaDocumento(t.app(), d).codigo;
    }

    // The result file: the terminal's answer and the request it answers.
    QString resultado(const QString &codigo, const char *final, char letra = 'A')
    {
        QStringList peticion(10, QString());
        peticion[2] = QStringLiteral("V");
        peticion[4] = QStringLiteral("2560");
        peticion[5] = codigo;
        peticion[6] = QStringLiteral("QRT47");
        const QString nombre = u'V' + codigo + u'.' + QLatin1String(final);
        QDir().mkpath(t.folder().file(QStringLiteral("tarjetas/result")));
        QFile f(t.folder().file(QStringLiteral("tarjetas/result/") + nombre));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(CortaRespuestaTarjeta(test::respuestaPasarela(letra, letra == 'A' ? "APROBADA" : "DENEGADA"))
                    .join(u'#').toLatin1()
                + "\r\n" + peticion.join(u'#').toLatin1() + "\r\n");
        return nombre;
    }
    void revisa() { monitor->RevisaCarpetaTarjetas(t.folder().file(QStringLiteral("tarjetas/result"))); }
    bool enResultados(const QString &n) { return QFile::exists(t.folder().file(QStringLiteral("tarjetas/result/") + n)); }
    bool archivado(const QString &n) { return QFile::exists(t.folder().file(QStringLiteral("seg_tarjetas/") + n)); }
    int filas(const char *sql) { return int(db().query(QLatin1String(sql)).recordCount()); }
    // The notice of lines given back: shown at once and closing by itself
    // after 5 seconds, with no "Aceptar" pressed; its text into *texto.
    void esperaAvisoQueSeCierra(QString *texto = nullptr)
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto](QDialog &d) {
            auto &m = static_cast<FrmMensaje &>(d);
            if (texto)
                *texto = t->state<EstadoDialogos>().TextoMensaje;
            EXPECT_TRUE(m.Timer3->isActive());
            EXPECT_EQ(m.Timer3->interval(), 5000);
            m.Timer3_Timer();
            EXPECT_FALSE(m.isVisible());
        });
    }

    std::unique_ptr<Frm_ControlTarjetaAuto> monitor;
};

TEST_P(ControlTarjetaAutoTest, OnlyAnApprovalRecordsTheCardSaleAndOnlyOnce)
{
    QString codigo = documento();
    const QString ajeno = resultado(codigo, "OK");
    // Not handed to the terminal by this till: it stays.
    revisa();
    EXPECT_TRUE(enResultados(ajeno));
    EXPECT_EQ(filas("SELECT * FROM TARJETA_VENTAS"), 0);

    AnotaTarjetaTratada(t.app(), codigo);
    revisa();
    EXPECT_FALSE(enResultados(ajeno));
    EXPECT_TRUE(archivado(ajeno));
    EXPECT_EQ(filas("SELECT * FROM TARJETA_VENTAS"), 1);
    const db::Recordset cobro = db().query(QStringLiteral("SELECT * FROM ControlTicketsCajonCobrosManuales"));
    ASSERT_EQ(cobro.recordCount(), 1);
    EXPECT_DOUBLE_EQ(cobro.number(QStringLiteral("cobrado")), 25.60);
    EXPECT_TRUE(cobro.value(QStringLiteral("Tarjetas")).toBool());
    EXPECT_FALSE(EsTarjetaTratada(t.app(), codigo));
    // The document is re-issued on the receipt printer.
    EXPECT_TRUE(QFile(impresora).size() > 0);

    // The same result seen again: the document is no longer waiting.
    resultado(codigo, "OK");
    revisa();
    EXPECT_EQ(filas("SELECT * FROM TARJETA_VENTAS"), 1);
    EXPECT_EQ(filas("SELECT * FROM ControlTicketsCajonCobrosManuales"), 1);
}

// The payment's print choice travels with the document the closing hands
// over, though the closing puts it back to its default at once: an approval
// of a payment started with "Imprimir - NO" records the card collection and
// prints nothing.
TEST_P(ControlTarjetaAutoTest, AnApprovalPrintsTheDocumentOnlyWhenItsPaymentWasToPrint)
{
    auto &imp = t->state<AjustesImpresion>();
    imp.ImprimeTicketFijo = true;
    int cobros = 0;
    for (const bool imprime : {false, true}) {
        SCOPED_TRACE(imprime ? "Imprimir - SI" : "Imprimir - NO");
        QFile(impresora).resize(0);
        QString codigo = documento();
        DatosDocumento d;
        d.CodigoDocumento = codigo;
        d.OperacionCajon = QStringLiteral("V1");
        IniciaPagosCajon(t.app());
        AñadePagoCajon(t.app(), d, {});
        imp.ImprimeTicket = imprime;
        AnotaPagoCajon(t.app(), 1);
        imp.ImprimeTicket = imp.ImprimeTicketFijo;
        ASSERT_TRUE(EsTarjetaTratada(t.app(), codigo));
        resultado(codigo, "OK");
        revisa();
        EXPECT_EQ(filas("SELECT * FROM ControlTicketsCajonCobrosManuales"), ++cobros);
        EXPECT_FALSE(EsTarjetaTratada(t.app(), codigo));
        EXPECT_EQ(QFile(impresora).size() > 0, imprime);
    }
}

TEST_P(ControlTarjetaAutoTest, AnApprovalSendsTheElectronicReceiptOfACustomerWithItsCode)
{
    QDir().mkpath(t.folder().file(QStringLiteral("ConectorRecever")));
    const QString cliente =
        db().query(QStringLiteral("SELECT CodInterno FROM Clientes ORDER BY CodInterno")).text(QStringLiteral("CodInterno"));
    ASSERT_FALSE(cliente.isEmpty());
    db().execute(QStringLiteral("UPDATE Clientes SET ReceverQr = 'QR5' WHERE CodInterno = ?"), {cliente});
    QString codigo = documento(cliente);
    AnotaTarjetaTratada(t.app(), codigo);
    resultado(codigo, "OK");
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &d) { d.accept(); });
    revisa();
    const QDir entrada(t.folder().file(QStringLiteral("ConectorRecever/INPUT")));
    ASSERT_EQ(entrada.entryList(QDir::Files).size(), 1);
    QFile recibo(entrada.filePath(entrada.entryList(QDir::Files).first()));
    ASSERT_TRUE(recibo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(recibo.readAll().contains("\"qr\":\"QR5\""));
}

TEST_P(ControlTarjetaAutoTest, ARefusalOrACancellationKeepsTheIssuedDocumentAndTellsTheOperator)
{
    for (const auto &[final, letra] : {std::pair{"OK", 'D'}, std::pair{"KO", 'A'}}) {
        QString codigo = documento();
        AnotaTarjetaTratada(t.app(), codigo);
        // The sale's document, which the repeat key would print again.
        t->state<EstadoCierreVenta>().CodigoDocumento = codigo;
        const QString nombre = resultado(codigo, final, letra);
        // A refusal prints the failure slip: COM1 is no page printer to draw it on.
        if (letra == 'D')
            test::AceptaFalloImpresion(t);
        revisa();
        EXPECT_TRUE(t->state<EstadoCierreVenta>().CodigoDocumento.isEmpty()) << final;
        EXPECT_FALSE(enResultados(nombre)) << final;
        EXPECT_EQ(filas("SELECT * FROM TARJETA_VENTAS"), 0) << final;
        EXPECT_TRUE(LeeDocumento(t.app(), codigo)) << final;
        EXPECT_FALSE(EsTarjetaTratada(t.app(), codigo));
        EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.contains(QStringLiteral("anúlelo desde Documentos")));
        EXPECT_TRUE(monitor->Timer2->isActive());
        t.dialogs().expect(QStringLiteral("FrmMensaje"), nullptr);
        monitor->Timer2_Timer();
    }
}

TEST_P(ControlTarjetaAutoTest, ACancelledProvisionalDocumentGoesBackWholeToParkingOrItsFreeTable)
{
    // Under certified invoicing the lines come back without the number and
    // the notice names no document.
    for (const bool certificada : {false, true}) {
        SCOPED_TRACE(certificada);
        t->state<EstadoFacturacionCertificada>().FacturacionCertificada = certificada;
        // The document is operator 5's; its lines were entered by operator 2.
        db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Mesa, Cliente, Fecha, Hora, "
                                    "Importe, Base, Z, Caja, FormaPago, Operador) "
                                    "VALUES ('XT0000000000004', 'X', 'T', 4, '3', '0', ?, '10:00', 5, 5, 0, '1', 'TAR', '5')"),
                     {QDate(2024, 3, 5)});
        for (int i = 1; i <= 2; ++i)
            db().execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, CodigoArticulo, Descripcion, "
                                        "Cantidad, Numerico, PUnitario, IvaArticulo, Operador, Caja) "
                                        "VALUES ('XT0000000000004', ?, '1', 'Cafe', 1, 2.5, 2.5, 10, '2', '1')"),
                         {i});
        QString codigo = QStringLiteral("XT4");
        AnotaTarjetaTratada(t.app(), codigo);
        const QString nombre = resultado(QStringLiteral("XT4"), "KO");
        QStringList refrescadas;
        test::Ganchos<AccionesPantallaVentas>(t.app()).RefrescaVistaMesa = [&](App &, const QString &m) { refrescadas << m; };
        QString aviso;
        esperaAvisoQueSeCierra(&aviso);
        revisa();

        // Told once, there and then: nothing is left for the deferred notice.
        EXPECT_FALSE(monitor->Timer2->isActive());
        EXPECT_EQ(t->state<EstadoFrmMensaje>().miTiempo, 0);
        EXPECT_FALSE(enResultados(nombre));
        EXPECT_EQ(filas("SELECT * FROM VentasSinZeta WHERE Documento = 'XT0000000000004'"), 0);
        EXPECT_EQ(filas("SELECT * FROM LineasVentasSinZeta WHERE Documento = 'XT0000000000004'"), 0);
        const db::Recordset ap = db().query(QStringLiteral("SELECT * FROM Aparcados"));
        if (t->state<AjustesConexion>().EsSqlServer) {
            // On the server its table, free, takes the lines back.
            EXPECT_EQ(ap.recordCount(), 0);
            EXPECT_EQ(DameLineasMesa(t.app(), QStringLiteral("3")).recordCount(), 2);
            EXPECT_EQ(aviso, (certificada ? QStringLiteral("Se ha cancelado el pago ")
                                          : QStringLiteral("Se ha cancelado el pago del Doc XT0000000000004"))
                                 + QChar(13) + QStringLiteral(" Este documento se mueve a ")
                                 + DameDescripcionMesa(t.app(), QStringLiteral("3")));
            EXPECT_EQ(db().query(QStringLiteral("SELECT Norden FROM DefMesas WHERE nMesa = '3'")).text(QStringLiteral("Norden")),
                      certificada ? QStringLiteral("TA0") : QStringLiteral("XT0000000000004"));
            // Reopened with the document's operator; each line keeps its own.
            EXPECT_EQ(db().query(QStringLiteral("SELECT Operador FROM DefMesas WHERE nMesa = '3'")).text(QStringLiteral("Operador")),
                      QStringLiteral("5"));
            EXPECT_EQ(DameLineasMesa(t.app(), QStringLiteral("3")).text(QStringLiteral("Operador")), QStringLiteral("2"));
            // The sales screen hears of its table.
            EXPECT_EQ(refrescadas, QStringList{QStringLiteral("3")});
            VaciaMesa(t.app(), QStringLiteral("3"));
            continue;
        }
        EXPECT_TRUE(aviso.startsWith(QStringLiteral("Se ha cancelado el pago del Doc XT0000000000004")));
        ASSERT_EQ(ap.recordCount(), 2);
        EXPECT_TRUE(refrescadas.isEmpty());
        EXPECT_EQ(ap.text(QStringLiteral("Norden")), certificada ? QStringLiteral("TA0") : QStringLiteral("XT0000000000004"));
        EXPECT_EQ(ap.text(QStringLiteral("observaciones")), QStringLiteral("Tarjetas"));
        // The parked ticket is the document's operator's; each line keeps its own.
        EXPECT_EQ(ap.text(QStringLiteral("responsable")), QStringLiteral("5"));
        EXPECT_EQ(ap.text(QStringLiteral("Operador")), QStringLiteral("2"));
        db().execute(QStringLiteral("DELETE FROM Aparcados"));
    }
}

// On its free table (server) the lines are today's, by the till's clock,
// already in the kitchen, of kind "0" and with their articles' points, so
// the kitchen key sends none of them again; parked (desktop) they keep the
// document's day and time, their own kind and no points, not yet sent.
TEST_P(ControlTarjetaAutoTest, ACancelledDocumentBackOnItsTableHasTodaysLinesAlreadySent)
{
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, TipoArticulo, Puntos) "
                                "VALUES ('MENU', '01', 'Menu', 'M', 2)"));
    db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Mesa, Cliente, Fecha, Hora, "
                                "Importe, Base, Z, Caja, FormaPago, Operador) "
                                "VALUES ('XT0000000000004', 'X', 'T', 4, '3', '0', ?, '10:00', 5, 5, 0, '1', 'TAR', '5')"),
                 {QDate(2024, 3, 5)});
    for (int i = 1; i <= 2; ++i)
        db().execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, CodigoArticulo, Descripcion, "
                                    "Cantidad, Numerico, PUnitario, IvaArticulo, Operador, Caja, TipoArticulo) "
                                    "VALUES ('XT0000000000004', ?, 'MENU', 'Menu', 1, 2.5, 2.5, 10, '2', '1', 'M')"),
                     {i});
    t->clock().set(QDateTime(QDate(2024, 3, 6), QTime(12, 34, 56)));
    QString codigo = QStringLiteral("XT4");
    AnotaTarjetaTratada(t.app(), codigo);
    resultado(QStringLiteral("XT4"), "KO");
    esperaAvisoQueSeCierra();
    revisa();

    if (!t->state<AjustesConexion>().EsSqlServer) {
        db::Recordset ap = db().query(QStringLiteral("SELECT * FROM Aparcados ORDER BY Codigo"));
        ASSERT_EQ(ap.recordCount(), 2);
        for (ap.moveFirst(); !ap.eof(); ap.moveNext()) {
            EXPECT_EQ(ap.value(QStringLiteral("Fecha")).toDate(), QDate(2024, 3, 5));
            EXPECT_FALSE(ap.yes(QStringLiteral("Cocina")));
            EXPECT_EQ(ap.text(QStringLiteral("TipoArticulo")), QStringLiteral("M"));
            EXPECT_DOUBLE_EQ(ap.number(QStringLiteral("Puntos")), 0);
        }
        return;
    }
    db::Recordset lineas = DameLineasMesa(t.app(), QStringLiteral("3"));
    ASSERT_EQ(lineas.recordCount(), 2);
    for (lineas.moveFirst(); !lineas.eof(); lineas.moveNext()) {
        EXPECT_EQ(lineas.value(QStringLiteral("fecha")).toDate(), QDate(2024, 3, 6));
        EXPECT_EQ(lineas.value(QStringLiteral("hora")).toTime(), QTime(12, 34, 56));
        EXPECT_TRUE(lineas.yes(QStringLiteral("cocina")));
        EXPECT_TRUE(lineas.yes(QStringLiteral("impreso")));
        EXPECT_EQ(lineas.text(QStringLiteral("tipoarticulo")), QStringLiteral("0"));
        EXPECT_DOUBLE_EQ(lineas.number(QStringLiteral("puntos")), 5);
        EXPECT_EQ(lineas.text(QStringLiteral("operador")), QStringLiteral("2"));
    }
    const ReclamoCocina envio = ReclamaLineasCocina(t.app(), QStringLiteral("3"), 7, false);
    EXPECT_TRUE(envio.reclamadas.isEmpty());
    EXPECT_EQ(envio.enCocina.size(), 2);
}

// What a row is decides, not the letter its code begins with: a stored
// ticket or a signed one whose code happens to begin with "X" stays whole.
TEST_P(ControlTarjetaAutoTest, AnIssuedDocumentIsNeverTakenOutByTheLetterOfItsCode)
{
    struct Caso {
        const char *nombre;
        const char *tipo;
        const char *huella;
    };
    const Caso casos[] = {{"a ticket", "T", ""}, {"a signed provisional", "X", "H0"}};
    int n = 4;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString doc = QStringLiteral("XT%1").arg(++n, 13, 10, QLatin1Char('0'));
        db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Mesa, Cliente, Fecha, "
                                    "Hora, Importe, Base, Z, Caja, FormaPago, huella) "
                                    "VALUES (?, ?, 'T', ?, '3', '0', ?, '10:00', 5, 5, 0, '1', 'TAR', ?)"),
                     {doc, QString::fromLatin1(c.tipo), n, QDate(2024, 3, 5), QString::fromLatin1(c.huella)});
        db().execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, CodigoArticulo, Descripcion, "
                                    "Cantidad, Numerico, PUnitario, IvaArticulo, Operador, Caja) "
                                    "VALUES (?, 1, '1', 'Cafe', 1, 5, 5, 10, '2', '1')"),
                     {doc});
        EXPECT_FALSE(EsDocumentoProvisional(t.app(), doc));
        EXPECT_EQ(AparcaDocumentoCerrado(t.app(), doc, doc, QStringLiteral("Tarjetas"), ResponsableAparcado::OperadorDocumento), 0);
        QString codigo = doc;
        RecuperaDocumentoCancelado(t.app(), codigo, QString());
        for (const char *tabla : {"VentasSinZeta", "LineasVentasSinZeta"})
            EXPECT_EQ(db().query(QStringLiteral("SELECT * FROM %1 WHERE Documento = ?").arg(QLatin1String(tabla)), {doc})
                          .recordCount(),
                      1)
                << tabla;
        EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.contains(QStringLiteral("anúlelo desde Documentos")));
    }
    EXPECT_EQ(filas("SELECT * FROM Aparcados"), 0);
}

TEST_P(ControlTarjetaAutoTest, ACancellationOfADocumentNoLongerStoredIsToldAsNotRecoverable)
{
    // Never stored, given unpadded as a file name may carry it.
    const QString codigo = QStringLiteral("XT777");
    QString anotado = codigo;
    AnotaTarjetaTratada(t.app(), anotado);
    const QString nombre = resultado(codigo, "KO");
    revisa();
    EXPECT_FALSE(enResultados(nombre));
    EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
              QStringLiteral(" El documento XT0000000000777 ha sido cancelado por el PINPAD , pero no se puede recuperar"));
    EXPECT_TRUE(monitor->Timer2->isActive());
    EXPECT_EQ(filas("SELECT * FROM Aparcados"), 0);
    t.dialogs().expect(QStringLiteral("FrmMensaje"), nullptr);
    monitor->Timer2_Timer();
}

TEST_P(ControlTarjetaAutoTest, ABlankResultIsLoggedAndDeleted)
{
    QString codigo = documento();
    AnotaTarjetaTratada(t.app(), codigo);
    QDir().mkpath(t.folder().file(QStringLiteral("tarjetas/result")));
    const QString nombre = u'V' + codigo + QStringLiteral(".OK");
    ASSERT_TRUE(t.folder().write(QStringLiteral("tarjetas/result/") + nombre, QByteArray("000#solo una linea\r\n")));
    revisa();
    EXPECT_FALSE(enResultados(nombre));
    EXPECT_FALSE(archivado(nombre));
    EXPECT_EQ(filas("SELECT * FROM TARJETA_VENTAS"), 0);
    EXPECT_TRUE(EsTarjetaTratada(t.app(), codigo));
}

TPV_ENGINE_TEST_SUITE(ControlTarjetaAutoTest);

} // namespace
} // namespace tpv
