// A sale another till commits while a Z closing runs belongs wholly to that
// Z or wholly to the next: the report, the Z summary's totals and the move to
// the history take the same documents. On the server, where sales commit
// while the closing's transaction is open; the desktop engine's transaction
// holds the write lock from its start, so no sale can commit meanwhile.
#include "closing/cierre_z.h"
#include "closing/cierre_z_ciega.h"

#include "backoffice/listados.h"
#include "cierres_fixture.h"
#include "core/bloqueo_cierre.h"
#include "core/errores.h"
#include "core/formato.h"
#include "startup/dispositivos_inicio.h"
#include "support/sesion_cortada.h"

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace tpv {
namespace {

class CierreZConcurrente : public test::CierresTest
{
protected:
    // A sale of till 1 stored and committed by another till's session.
    void ventaDeOtraCaja(int numero, double importe)
    {
        auto otra = database().openAnother();
        db::Transaction tx(*otra);
        const QString documento = QStringLiteral("TA%1").arg(numero, 13, 10, QChar(u'0'));
        otra->execute(QStringLiteral("INSERT INTO VentasSinZeta (Anio, Documento, Numero, Serie, Tipo, Caja, Operador, "
                                     "Mesa, FormaPago, Importe, Base, IVA, Z, Fecha) "
                                     "VALUES ('24', ?, ?, 'A', 'T', '1', '1', '1', 'CON', ?, ?, 0, 0, ?)"),
                      {documento, QString::number(numero), importe, importe, QDate(2024, 3, 5)});
        for (int linea = 1; linea <= 2; ++linea)
            otra->execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, Cantidad, CodigoArticulo, "
                                         "Descripcion, Numerico, PUnitario, IvaArticulo, Operador, Caja, Z) "
                                         "VALUES (?, ?, 1, '0101', 'CAFE', ?, ?, 10, '1', '1', 0)"),
                          {documento, linea, importe / 2, importe / 2});
        tx.commit();
    }

    double sumaZ(const char *sql, int z) { return suma(QString::fromUtf8(sql), {z}); }

    // Runs `cierre` with another till's sale committed before its statement
    // number `paso` (0: a count of its statements, no sale), and checks that
    // the closing's report and totals hold exactly the documents it moved.
    // Answers the statements of the closing's transaction.
    QStringList cierraConVentaEn(int paso, const std::function<QStringList()> &cierre)
    {
        static int siguiente = 100;
        const int numero = ++siguiente;
        const double tarde = 8.75 + numero;  // an amount no other sum gives
        documento(QString::number(numero * 10 + 1), "1", "1", "1", "CON", 12.5);
        documento(QString::number(numero * 10 + 2), "1", "2", "2", "TAR", 20);
        auto &sesion = test::SesionCortada::envuelve(de().Connection1());
        if (paso > 0)
            sesion.antesDePaso = [&](int n) {
                if (n == paso)
                    ventaDeOtraCaja(numero, tarde);
            };
        const int zAntes = int(cuenta(QStringLiteral("SELECT COALESCE(MAX(Z), 0) AS n FROM Zetas WHERE nCaja = '1'")));
        QStringList informe;
        for (const QString &linea : cierre())
            informe << TextoVisibleLinea(linea).simplified();
        const int z = zAntes + 1;
        sesion.antesDePaso = nullptr;

        const double movidas = sumaZ("SELECT SUM(Importe) AS s FROM Ventas WHERE Z = ? AND Caja = '1' AND Tipo <> 'A'", z);
        const double contado = sumaZ("SELECT SUM(Importe) AS s FROM Ventas WHERE Z = ? AND Caja = '1' AND FormaPago = 'CON'", z);
        EXPECT_NEAR(sumaZ("SELECT TotalVentas AS s FROM Zetas WHERE nCaja = '1' AND Z = ?", z), movidas, 0.001);
        EXPECT_NEAR(sumaZ("SELECT TotalVentasContado AS s FROM Zetas WHERE nCaja = '1' AND Z = ?", z), contado, 0.001);
        // The Z report gives the total on the till's line, the blind report
        // on the line after it.
        const qsizetype total = informe.indexOf(QStringLiteral("Total ventas caja TPV1"));
        EXPECT_TRUE(informe.contains(QStringLiteral("Total ventas caja TPV1 ") + FormateaDosDecimales(movidas))
                    || (total >= 0 && informe.value(total + 1) == FormateaDosDecimales(movidas)))
            << informe.join(u'\n').toStdString();
        // Every line goes with its document.
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM LineasVentas WHERE Z = ? AND Documento NOT IN "
                                        "(SELECT Documento FROM Ventas WHERE Z = ?)"),
                         {z, z}),
                  0);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM LineasVentasSinZeta WHERE Documento IN "
                                        "(SELECT Documento FROM Ventas)")),
                  0);
        if (paso > 0) {
            const QString documento = QStringLiteral("TA%1").arg(numero, 13, 10, QChar(u'0'));
            const bool enEsta = cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Ventas WHERE Documento = ? AND Z = ?"),
                                       {documento, z})
                                == 1;
            const bool abierta =
                cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Documento = ? AND Z = 0"), {documento})
                == 1;
            EXPECT_NE(enEsta, abierta);
            EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE Documento = ? AND Z = ?")
                                 .arg(enEsta ? QStringLiteral("LineasVentas") : QStringLiteral("LineasVentasSinZeta")),
                             {documento, enEsta ? z : 0}),
                      2);
        }
        return sesion.enTransaccion;
    }

    // A sale committed before the closing's first statement, before its
    // first and its last read of the open documents, and before each
    // statement that moves or stamps them or writes the summary: every point
    // where a picture taken anew would differ.
    void cadaPaso(const std::function<QStringList()> &cierre)
    {
        const QStringList sentencias = cierraConVentaEn(0, cierre);
        ASSERT_GT(sentencias.size(), 10);
        QList<int> pasos{1}, lecturas;
        for (int i = 0; i < sentencias.size(); ++i) {
            const QString &sql = sentencias[i];
            if (!sql.contains(QLatin1String("VentasSinZeta"), Qt::CaseInsensitive)
                && !sql.contains(QLatin1String("Zetas"), Qt::CaseInsensitive))
                continue;
            if (sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
                lecturas << i + 1;
            else
                pasos << i + 1;
        }
        ASSERT_FALSE(lecturas.isEmpty());
        pasos << lecturas.first() << lecturas.last();
        for (int paso : pasos) {
            if (HasFailure())
                break;
            SCOPED_TRACE(paso);
            cierraConVentaEn(paso, cierre);
        }
    }
};

TEST_P(CierreZConcurrente, ASaleCommittedDuringTheClosingIsWhollyInItOrWhollyInTheNext)
{
    cadaPaso([&] {
        DatosCierreZ d;
        d.CajaZeta = QStringLiteral("1");
        d.NombreCajaZeta = QStringLiteral("TPV1");
        d.FechaInicioSesion = QDateTime(QDate(2024, 3, 5), QTime(8, 0));
        return RealizaCierreCaja(t.app(), d).Informe;
    });
}

TEST_P(CierreZConcurrente, ASaleCommittedDuringTheBlindClosingIsWhollyInItOrWhollyInTheNext)
{
    t->state<DispositivosInicio>().EnvioEmailCarpeta = true;  // the full report is built for the outbox
    cadaPaso([&] {
        DatosCierreCiego d;
        d.Caja = QStringLiteral("1");
        d.NombreEntrada = QStringLiteral("TPV1");
        d.Contado = d.Retirado = QStringLiteral("0");
        d.FechaInicioSesion = QDateTime(QDate(2024, 3, 5), QTime(8, 0));
        return RealizaCierreCiego(t.app(), d).Informe;
    });
}

// Closing every till: each till's withdrawn cash is what the closing's own
// picture of the period says it should hold.
TEST_P(CierreZConcurrente, EveryTillWithdrawsTheCashOfItsOwnClosing)
{
    documento(QStringLiteral("1"), "1", "1", "1", "CON", 12.5);
    auto &sesion = test::SesionCortada::envuelve(de().Connection1());
    sesion.antesDePaso = [&](int n) {
        if (n == 1)
            ventaDeOtraCaja(90, 7.25);
    };
    DatosCierreZ d;
    d.CajaZeta = QStringLiteral("1");
    d.NombreCajaZeta = QStringLiteral("TPV1");
    d.FechaInicioSesion = QDateTime(QDate(2024, 3, 5), QTime(8, 0));
    d.TodasCajas = true;
    d.DineroRetirar = d.DineroContado = 1250;  // as worked out before the closing began
    RealizaCierreCaja(t.app(), d);
    sesion.antesDePaso = nullptr;
    const double contado = suma(QStringLiteral("SELECT SUM(Importe) AS s FROM Ventas WHERE Z = 1 AND FormaPago = 'CON'"));
    EXPECT_NEAR(suma(QStringLiteral("SELECT TotalRetirado AS s FROM Zetas WHERE nCaja = '1' AND Z = 1")), contado, 0.001);
    EXPECT_NEAR(suma(QStringLiteral("SELECT TotalVentasContado AS s FROM Zetas WHERE nCaja = '1' AND Z = 1")), contado, 0.001);
}

// A document another till changes after the closing took its picture (a
// cancellation marking it) cannot be moved as it was: the server refuses the
// closing's stamp, and the closing runs again whole on a new picture, which
// moves the document as changed.
TEST_P(CierreZConcurrente, ADocumentChangedMeanwhileClosesOnASecondRun)
{
    documento(QStringLiteral("1"), "1", "1", "1", "CON", 12.5);
    auto &sesion = test::SesionCortada::envuelve(de().Connection1());
    int cambios = 0;
    sesion.antesDePaso = [&](int n) {
        if (n == 3 && cambios++ == 0) {
            auto otra = database().openAnother();
            otra->execute(QStringLiteral("UPDATE VentasSinZeta SET EstoyAnulado = ? WHERE Documento = 'TA0000000000001'"),
                          {true});
        }
    };
    DatosCierreZ d;
    d.CajaZeta = QStringLiteral("1");
    d.NombreCajaZeta = QStringLiteral("TPV1");
    d.FechaInicioSesion = QDateTime(QDate(2024, 3, 5), QTime(8, 0));
    const ResultadoCierreZ r = RealizaCierreCaja(t.app(), d);
    sesion.antesDePaso = nullptr;
    EXPECT_EQ(cambios, 2);  // the second run found nothing more to change
    EXPECT_EQ(r.Documentos, 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Ventas WHERE Z = 1 AND EstoyAnulado <> 0")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas WHERE nCaja = '1'")), 1);
}

// While one till closes a till, a second asking to close the same till is
// refused at once and changes nothing; another till's closing goes on.
TEST_P(CierreZConcurrente, ATillClosedByAnotherIsRefusedUntilThatClosingEnds)
{
    documento(QStringLiteral("1"), "1", "1", "1", "CON", 12.5);
    const QString ocupada = QStringLiteral("Otro terminal está haciendo el cierre de la caja 1. Inténtelo cuando termine.");
    auto otra = database().openAnother();
    std::optional<db::Transaction> cierreAjeno(std::in_place, *otra);
    ASSERT_EQ(BloqueaCierre(*otra, QStringLiteral("1")), QString());
    DatosCierreZ d;
    d.CajaZeta = QStringLiteral("1");
    d.NombreCajaZeta = QStringLiteral("TPV1");
    d.FechaInicioSesion = QDateTime(QDate(2024, 3, 5), QTime(8, 0));
    DatosCierreCiego ciego;
    ciego.Caja = QStringLiteral("1");
    ciego.NombreEntrada = QStringLiteral("TPV1");
    ciego.Contado = ciego.Retirado = QStringLiteral("0");
    ciego.FechaInicioSesion = d.FechaInicioSesion;
    for (const auto &cierre : {std::function<void()>([&] { RealizaCierreCaja(t.app(), d); }),
                               std::function<void()>([&] { RealizaCierreCiego(t.app(), ciego); })}) {
        try {
            cierre();
            ADD_FAILURE() << "closed under another till's closing";
        } catch (const std::exception &e) {
            EXPECT_EQ(TextoError(e), ocupada);
        }
    }
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Z = 0")), 1);
    // Another till's lock is its own.
    DatosCierreZ dos = d;
    dos.CajaZeta = QStringLiteral("2");
    RealizaCierreCaja(t.app(), dos);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas WHERE nCaja = '2'")), 1);

    cierreAjeno.reset();  // the other closing ends
    EXPECT_EQ(RealizaCierreCaja(t.app(), d).Documentos, 1);
}

TPV_SERVER_TEST_SUITE(CierreZConcurrente);

} // namespace
} // namespace tpv
