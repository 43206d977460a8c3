// A bar's database made by the previous release (tests/startup/version_anterior,
// one SQL file per engine) started by this one: the upgrade brings every
// table, column and index of the current schema, converts the prepayment
// typed on a reservation into a taking, keeps the open table, the parked
// ticket and the budget, and a second start changes nothing. Its sales
// (cash, card, split, a refund, one Z and sales after it) are counted once
// by this release's X and Z, numbered on from where that release stopped.
#include "backoffice/reservas.h"
#include "closing/cierre_z.h"
#include "closing/informe_x.h"
#include "core/operadores.h"
#include "core/totales_documento.h"
#include "core/venta_abierta.h"
#include "documents/anulacion_documento.h"
#include "orders/cargar_mesa.h"
#include "sales/cierre_venta.h"
#include "startup/catalogo_inicio.h"
#include "startup/dispositivos_inicio.h"
#include "startup/formas_pago_iva.h"
#include "startup/mesas_lugares_zonas.h"
#include "startup/parametros_globales.h"
#include "state/ajustes_impresion.h"
#include "state/estado_cierre_venta.h"
#include "state/estado_tarjeta.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/documento_presupuesto.h"
#include "core/lineas_mesa.h"
#include "orders/aparcados.h"
#include "platform/schema.h"
#include "startup/base_offline.h"
#include "startup/tareas_arranque_pendientes.h"
#include "state/ajustes_caja.h"
#include "state/estado_venta.h"
#include "state/interruptores_inicio.h"
#include "state/parametros_cierre.h"
#include "support/filas_texto.h"
#include "support/imprime_qstring.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tpv {
namespace {

class VersionAnteriorTest : public test::EngineTest
{
protected:
    test::Schema schema() const override { return test::Schema::Empty; }

    void SetUp() override
    {
        EngineTest::SetUp();
        QFile f(qEnvironmentVariable("TPV_TEST_SOURCE_DIR") + QStringLiteral("/tests/startup/version_anterior/")
                + (isServer() ? QStringLiteral("postgresql.sql") : QStringLiteral("sqlite.sql")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        QString script = QString::fromUtf8(f.readAll());
        // The dump's own transaction and settings stay out of the test's session.
        static const QRegularExpression fueraDeSesion(
            QStringLiteral("^(PRAGMA foreign_keys=OFF;|BEGIN TRANSACTION;|COMMIT;)$"), QRegularExpression::MultilineOption);
        script.remove(fueraDeSesion);
        db().executeScript(script);
        t.connectMain(connectionString());
        t->state<AjustesCaja>().CajaDefecto = QStringLiteral("1");
        t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
        t->clock().set(QDateTime(QDate(2026, 12, 31), QTime(21, 5, 0)));
    }

    // One start's upgrade, from the version the database holds.
    bool arranque()
    {
        t->state<ParametrosCierre>().VersionBaseDatos = short(version().toInt());
        t->state<InterruptoresInicio>().VersionEsquemaPrograma = short(db::CurrentSchemaVersion);
        const bool actualizada = ActualizaEsquemaArranque(t.app());
        ActualizaEsquemaTardio(t.app());
        return actualizada;
    }

    QString version()
    {
        return db().query(QStringLiteral("SELECT Valor FROM Parametros WHERE Codigo = 'VERSION_ACTUALIZA'")).value(0).toString();
    }

    std::vector<QStringList> filas(const QString &sql) { return test::FilasTexto(db(), sql); }

    QSet<QString> indices()
    {
        QSet<QString> out;
        const QString sql = isServer() ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = 'public'")
                                       : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'");
        for (const QStringList &f : filas(sql))
            out.insert(f.at(0).toLower());
        return out;
    }

    // Every row of every declared table, as text: what a start may not change.
    std::vector<QStringList> contenido()
    {
        std::vector<QStringList> out;
        for (const QString &tabla : db::schemaTables()) {
            if (!db().tableExists(tabla))
                continue;
            std::vector<QStringList> f = filas(QStringLiteral("SELECT * FROM %1").arg(tabla));
            std::sort(f.begin(), f.end());
            out.push_back({tabla, QString::number(f.size())});
            out.insert(out.end(), f.begin(), f.end());
        }
        return out;
    }

    // The till 1's open period by payment method (a document paid two ways
    // by its two parts), delivery notes left out, from the stored rows.
    QMap<QString, Centimos> periodoAbierto()
    {
        QMap<QString, Centimos> out;
        for (const QStringList &f : filas(QStringLiteral(
                 "SELECT FormaPago, Importe, FormaPago1, Importe1, FormaPago2, Importe2 FROM VentasSinZeta "
                 "WHERE Caja = '1' AND Z = 0 AND Documento NOT LIKE 'A%'"))) {
            if (f.at(0) == u"XXX") {
                out[f.at(2)] += ACentimos(f.at(3).toDouble());
                out[f.at(4)] += ACentimos(f.at(5).toDouble());
            } else {
                out[f.at(0)] += ACentimos(f.at(1).toDouble());
            }
        }
        return out;
    }

    static QMap<QString, Centimos> porForma(const QList<VentasFormaPago> &formas)
    {
        QMap<QString, Centimos> out;
        for (const VentasFormaPago &f : formas)
            if (f.Ventas != 0)
                out[f.Codigo] += f.Ventas;
        return out;
    }

    static Centimos total(const QMap<QString, Centimos> &m)
    {
        Centimos t = 0;
        for (const Centimos c : m)
            t += c;
        return t;
    }

    // What the start-up loads before a sale is closed, on a till that prints
    // nothing and charges cards on a terminal of its own.
    void cargaVenta()
    {
        LeerparametrosGlobales(t.app());
        CargaHorariosTarifa(t.app());
        CargaFamiliasArticulos(t.app());
        CargaFormasCobro(t.app());
        CargaTiposIva(t.app());
        CargaMesas(t.app());
        CargaOperadores(t.app());
        t->state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
        auto &imp = t->state<AjustesImpresion>();
        imp.ImprimeTicket = imp.ImprimeTicketFijo = imp.ImprimeContado = false;
        t->state<EstadoTarjeta>().ConPagoTarjetas = false;
    }

    test::TestApp t;
};

TEST_P(VersionAnteriorTest, TheUpgradeBringsTheSchemaConvertsThePrepaymentAndKeepsTheBarsWork)
{
    ASSERT_EQ(version(), QStringLiteral("44"));
    ASSERT_FALSE(db().tableExists(QStringLiteral("PrepagosReserva")));

    EXPECT_TRUE(arranque());

    // The whole current schema is there.
    const QSet<QString> hay = indices();
    for (const db::SchemaTable &tabla : db::currentSchema()) {
        ASSERT_TRUE(db().tableExists(tabla.name)) << tabla.name.toStdString();
        const QStringList columnas = db().columnNames(tabla.name);
        for (const db::SchemaColumn &c : tabla.columns)
            EXPECT_TRUE(columnas.contains(c.name, Qt::CaseInsensitive)) << tabla.name.toStdString() << "." << c.name.toStdString();
        for (const db::SchemaIndex &i : tabla.indexes)
            EXPECT_TRUE(hay.contains(i.name.toLower())) << i.name.toStdString();
    }
    EXPECT_EQ(version(), QString::number(db::CurrentSchemaVersion));
    const QString log = t.dayLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Base de datos actualizada de la versión 44 a la versión %1. Tablas nuevas: "
                                            "AvisosDocumentosPerdidos, DocumentosPerdidos, ModificaArticulosWeb, PagosProveedorCaja, PrepagosReserva, "
                                            "TicketsSustituidos. Columnas nuevas: ordenesimpresion.Bote, ordenesimpresion.Cliente, "
                                            "ordenesimpresion.Clientes, ordenesimpresion.Comensales, ordenesimpresion.FormaPago, "
                                            "ordenesimpresion.FormaPago1, ordenesimpresion.FormaPago2, ordenesimpresion.Importe1, "
                                            "ordenesimpresion.Importe2, ordenesimpresion.Lineas, ordenesimpresion.ModificadorImpresion, "
                                            "ordenesimpresion.ModificadorImpresionCantidad, ordenesimpresion.TipoDocumento, "
                                            "ordenesimpresion.descuento, ordenesimpresion.operador. Prepagos de reservas convertidos en "
                                            "cobros: 1")
                                 .arg(db::CurrentSchemaVersion)))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Error al actualizar"))) << log.toStdString();

    // The typed 12,50 is a cash taking of the day it was typed, counted by no Z.
    EXPECT_EQ(filas(QStringLiteral("SELECT NReserva, Tipo, Importe, FormaPago, Caja, Momento, Mesa, Z FROM PrepagosReserva")),
              (std::vector<QStringList>{{"1", "COBRO", "1250", "CON", "1", "2026-12-30 00:00:00", "", "-1"}}));
    EXPECT_EQ(PrepagoRetenido(t.app(), 1), 1250);

    // The kitchen-screen row of table 12 keeps its table as the text "12",
    // and the column takes a table named by letters and the wider code.
    EXPECT_EQ(db().query(QStringLiteral("SELECT NMESA FROM avisococina WHERE id = 1")).value(0), QVariant(QStringLiteral("12")));
    EXPECT_EQ(filas(QStringLiteral("SELECT id, Nlinea, NMESA, Descripcion, Codigo, NumeroPedido, Comensales FROM avisococina")),
              (std::vector<QStringList>{{"1", "3", "12", "TORTILLA", "0102", "4", "2"}}));
    const QString aviso = QStringLiteral("INSERT INTO avisococina (Nlinea, NMESA, Descripcion, Codigo) VALUES (1, ?, 'Caña', ?)");
    db().execute(aviso, {QStringLiteral("T3"), QString(50, u'C')});
    EXPECT_EQ(filas(QStringLiteral("SELECT id, NMESA FROM avisococina WHERE Codigo <> '0102'")),
              (std::vector<QStringList>{{"2", "T3"}}));
    db().execute(QStringLiteral("DELETE FROM avisococina WHERE id = 2"));

    // The customers' address columns take an address of any length.
    const QString calle(300, u'c');
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Direccion, poblacion, DireccionPedido, "
                                "PoblacionPedido, NombreComercial) VALUES ('9990', 'Ana', ?, ?, ?, ?, ?)"),
                 {calle, calle, calle, calle, calle});
    EXPECT_EQ(db().query(QStringLiteral("SELECT PoblacionPedido FROM Clientes WHERE CodInterno = '9990'")).value(0).toString(),
              calle);
    db().execute(QStringLiteral("DELETE FROM Clientes WHERE CodInterno = '9990'"));

    // A second start changes nothing and tells nothing.
    const std::vector<QStringList> antes = contenido();
    EXPECT_FALSE(arranque());
    EXPECT_EQ(contenido(), antes);
    EXPECT_EQ(t.dayLog().count(QStringLiteral("Base de datos actualizada")), 1);

    // The X works and counts the old taking in no period; the open table and
    // the parked ticket hold what their rows hold.
    EXPECT_TRUE(CalculaModeloX(t.app(), QStringLiteral("1")).Prepagos.isEmpty());
    EXPECT_EQ(DameSaldoMesa(t.app(), QStringLiteral("1"), QStringLiteral("1"), true), 610);
    EXPECT_EQ(DameImporteAparcado(t.app(), QStringLiteral("1")), 610);

    // Seated, the reservation puts no negative line on its table; the table's
    // sale of 1,50 takes it from the prepayment and the 11,00 left go back.
    ASSERT_EQ(SientaReserva(t.app(), 1), ResultadoSentar::Sentada);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM mesas WHERE Precio < 0")), (std::vector<QStringList>{{"0"}}));
    if (!isServer() && db().tableExists(QStringLiteral("\"3\""))) {
        EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM \"3\" WHERE Precio < 0")), (std::vector<QStringList>{{"0"}}));
    }
    EXPECT_EQ(PrepagoDisponibleMesa(t.app(), QStringLiteral("3")), 1250);
    EXPECT_EQ(AplicaPrepagoVenta(t.app(), QStringLiteral("3"), 150), std::optional<Centimos>(1100));
    EXPECT_EQ(PrepagoRetenido(t.app(), 1), 0);
    EXPECT_EQ(filas(QStringLiteral("SELECT Tipo, Importe, Z FROM PrepagosReserva ORDER BY Id")),
              (std::vector<QStringList>{{"COBRO", "1250", "-1"}, {"APLICADO", "150", "0"}, {"DEVOLUCION", "1100", "0"}}));

    // Only the 11,00 paid back leave the till in this period.
    const QList<PrepagosFormaPago> prepagos = CalculaModeloX(t.app(), QStringLiteral("1")).Prepagos;
    ASSERT_EQ(prepagos.size(), 1);
    EXPECT_EQ(prepagos.at(0).Codigo, QStringLiteral("CON"));
    EXPECT_EQ(prepagos.at(0).Cobrado, 0);
    EXPECT_EQ(prepagos.at(0).Devuelto, 1100);

    // The open table, the parked ticket and the budget are as the old release left them.
    EXPECT_EQ(filas(QStringLiteral("SELECT Comensales, Operador FROM DefMesas WHERE nMesa = '1'")),
              (std::vector<QStringList>{{"2", "1"}}));
    db::Recordset lineas = DameLineasMesa(t.app(), QStringLiteral("1"));
    QStringList mesa1;
    for (lineas.moveFirst(); !lineas.eof(); lineas.moveNext())
        mesa1 << lineas.text(QStringLiteral("codigo")) + u' ' + QString::number(lineas.number(QStringLiteral("Precio")));
    EXPECT_EQ(mesa1, (QStringList{"0101 3.6", "0105 2.5"}));
    EXPECT_EQ(filas(QStringLiteral("SELECT Codigo, Cantidad, NMESA FROM Aparcados WHERE Aparcado = 1 ORDER BY Codigo")),
              (std::vector<QStringList>{{"0101", "2", "2"}, {"0104", "1", "2"}}));
    // The parked ticket comes back onto a table whole.
    EXPECT_EQ(DevuelveAparcadoAMesa(t.app(), 1, QStringLiteral("4"), QStringLiteral("1"), 2, 0).Lineas, 2);
    EXPECT_EQ(DameLineasMesa(t.app(), QStringLiteral("4")).recordCount(), 2);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM Aparcados")), (std::vector<QStringList>{{"0"}}));
    const std::optional<Documento> presupuesto = LeePresupuestoGuardado(t.app(), 2);
    ASSERT_TRUE(presupuesto.has_value());
    EXPECT_EQ(presupuesto->lineas.size(), 2);
    EXPECT_EQ(presupuesto->Totales().total, 5000);
}

// The first start after the upgrade, before the till has its file of
// issued numbers: the previous release's day log writes "Guardando
// documento" before the document is stored, and TA9 rolled back there (a
// locked file). TA7 and TA8 are shown stored by the numbers logged after
// them; TA9 is not counted as issued: nothing is told, no counter moves,
// and the next sale is TA9, with no gap in the series.
TEST_P(VersionAnteriorTest, ASaleTheOldReleaseRolledBackIsNotCountedAsIssued)
{
    ASSERT_TRUE(t.folder().write(QStringLiteral("log_050324.dat"),
                                 "05/03/2024 09:00:00  Guardando documento TA0000000000007\n"
                                 "05/03/2024 09:00:00 Proceso terminado Guardando documento \n"
                                 "05/03/2024 09:10:00  Guardando documento TA0000000000008\n"
                                 "05/03/2024 09:10:00 Proceso terminado Guardando documento \n"
                                 "05/03/2024 09:20:00  Guardando documento TA0000000000009\n"
                                 "05/03/2024 09:20:00 Proceso terminado Guardando documento \n"
                                 "05/03/2024 09:20:01 Error al guardar la venta database is locked\n"));
    EXPECT_TRUE(arranque());
    ComprobarContadorDocumento(t.app());  // no notice expected
    EXPECT_EQ(filas(QStringLiteral("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TA'")),
              (std::vector<QStringList>{{"8"}}));
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("atrasada")));
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("Contadores adelantados")));

    cargaVenta();
    t->state<EstadoVenta>().PonMesaActual(QStringLiteral("6"));
    LineaMesaNueva l;
    l.Caja = QStringLiteral("1");
    l.NMESA = QStringLiteral("6");
    l.Operador = QStringLiteral("1");
    l.Codigo = QStringLiteral("0201");
    l.CodigoFamilia = QStringLiteral("02");
    l.Descripcion = QStringLiteral("Café solo");
    l.TipoArticulo = QStringLiteral("N");
    l.Cantidad = 1;
    l.Punitario = 1.3;
    l.Precio = 1.3;
    l.IvaArticulo = 10;
    InsertaLineaMesa(t.app(), l);
    CargarMesa(t.app(), QStringLiteral("6"));
    ASSERT_EQ(CobraContado(t.app()), FinCierre::Cobrada);
    EXPECT_EQ(t->state<EstadoCierreVenta>().CodigoDocumento, QStringLiteral("TA0000000000009"));
}

TEST_P(VersionAnteriorTest, TheOldSalesAreCountedOnceAndTheNumbersGoOn)
{
    // As the previous release left them: Z 1 took TA1 to TA5, TA6 to TA8 are open.
    ASSERT_EQ(filas(QStringLiteral("SELECT Documento, Z FROM Ventas ORDER BY Documento")),
              (std::vector<QStringList>{{"TA0000000000001", "1"},
                                        {"TA0000000000002", "1"},
                                        {"TA0000000000003", "1"},
                                        {"TA0000000000004", "1"},
                                        {"TA0000000000005", "1"}}));
    ASSERT_EQ(filas(QStringLiteral("SELECT Documento, Z FROM VentasSinZeta ORDER BY Documento")),
              (std::vector<QStringList>{{"TA0000000000006", "0"}, {"TA0000000000007", "0"}, {"TA0000000000008", "0"}}));
    EXPECT_TRUE(arranque());

    // The X of the period after the old Z is what its rows hold, per method
    // and in total; the old Z's documents are not in it.
    const QMap<QString, Centimos> abierto = periodoAbierto();
    EXPECT_EQ(abierto, (QMap<QString, Centimos>{{"CON", 580}, {"TAR", 1330}}));
    const ModeloX x = CalculaModeloX(t.app(), QStringLiteral("1"));
    EXPECT_EQ(porForma(x.FormasPago), abierto);
    EXPECT_EQ(VentasCaja(x).Total, total(abierto));
    EXPECT_EQ(VentasCaja(x).Contado, abierto.value(QStringLiteral("CON")));
    EXPECT_EQ(x.NumeroX, 1);

    // A new sale takes the number after the old ones.
    cargaVenta();
    t->state<EstadoVenta>().PonMesaActual(QStringLiteral("6"));
    LineaMesaNueva l;
    l.Caja = QStringLiteral("1");
    l.NMESA = QStringLiteral("6");
    l.Operador = QStringLiteral("1");
    l.Codigo = QStringLiteral("0201");
    l.CodigoFamilia = QStringLiteral("02");
    l.Descripcion = QStringLiteral("Café solo");
    l.TipoArticulo = QStringLiteral("N");
    l.Cantidad = 2;
    l.Punitario = 1.3;
    l.Precio = 2.6;
    l.IvaArticulo = 10;
    InsertaLineaMesa(t.app(), l);
    CargarMesa(t.app(), QStringLiteral("6"));
    ASSERT_EQ(CobraContado(t.app()), FinCierre::Cobrada);
    EXPECT_EQ(t->state<EstadoCierreVenta>().CodigoDocumento, QStringLiteral("TA0000000000009"));

    // A sale of the old Z taken back whole: a document of this period, the
    // old one kept as issued in its Z.
    ASSERT_TRUE(ProcesoAnulacionDocumentoCompleto(t.app(), QStringLiteral("TA0000000000004")));
    EXPECT_EQ(filas(QStringLiteral("SELECT Documento, Importe, FormaPago, DocumentoAnula, Z FROM VentasSinZeta "
                                   "WHERE DocumentoAnula <> '0'")),
              (std::vector<QStringList>{{"TA0000000000010", "-1.6", "CON", "TA0000000000004", "0"}}));
    EXPECT_EQ(filas(QStringLiteral("SELECT Importe, Z FROM Ventas WHERE Documento = 'TA0000000000004'")),
              (std::vector<QStringList>{{"1.6", "1"}}));
    // No number is held twice.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT Documento) FROM (SELECT Documento FROM Ventas "
                                   "UNION ALL SELECT Documento FROM VentasSinZeta) d")),
              (std::vector<QStringList>{{"10", "10"}}));

    // The Z is the second of the till and takes the open period only, as
    // its rows hold it.
    const QMap<QString, Centimos> antesZ = periodoAbierto();
    EXPECT_EQ(antesZ, (QMap<QString, Centimos>{{"CON", 580 + 260 - 160}, {"TAR", 1330}}));
    DatosCierreZ d;
    d.CajaZeta = QStringLiteral("1");
    d.NombreCajaZeta = QStringLiteral("TPV1");
    d.FechaInicioSesion = QDateTime(QDate(2026, 12, 30), QTime(9, 0));
    d.DineroContado = d.DineroRetirar = antesZ.value(QStringLiteral("CON"));
    const ResultadoCierreZ z = RealizaCierreCaja(t.app(), d);
    EXPECT_EQ(z.NumeroZeta, 2);
    EXPECT_EQ(z.Documentos, 5);
    EXPECT_EQ(porForma(z.Figuras.X.FormasPago), antesZ);
    EXPECT_EQ(z.Figuras.Descuadre(), 0);
    EXPECT_EQ(filas(QStringLiteral("SELECT Z, COUNT(*) FROM Ventas GROUP BY Z ORDER BY Z")),
              (std::vector<QStringList>{{"1", "5"}, {"2", "5"}}));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM VentasSinZeta")), (std::vector<QStringList>{{"0"}}));
    const std::vector<QStringList> zetas = filas(QStringLiteral("SELECT Z, TotalVentas FROM Zetas WHERE nCaja = '1' ORDER BY Z"));
    ASSERT_EQ(zetas.size(), 2u);
    EXPECT_EQ(zetas.at(0), (QStringList{"1", "21.9"}));
    EXPECT_EQ(zetas.at(1).at(0), QStringLiteral("2"));
    EXPECT_EQ(ACentimos(zetas.at(1).at(1).toDouble()), total(antesZ));

    // Opening it again changes nothing.
    const std::vector<QStringList> despues = contenido();
    EXPECT_FALSE(arranque());
    EXPECT_EQ(contenido(), despues);
}

TPV_ENGINE_TEST_SUITE(VersionAnteriorTest);

} // namespace
} // namespace tpv
