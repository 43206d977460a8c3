#pragma once

#include "customers/bonos.h"
#include "core/venta_abierta.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDate>
#include <QString>

namespace tpv::test {

// Vouchers on an empty database of each engine: articles "C1" and "C2" of
// family "F1" and "T1" of family "F2", operator "7" (ANA) at the till.
class BonosAppTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion) VALUES "
                                    "('C1', 'F1', 'Cortado'), ('C2', 'F1', 'Solo'), ('T1', 'F2', 'Tostada')"));
        t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("7"));
        t->state<EstadoVenta>().PonNombreOperadorActual(QStringLiteral("ANA"));
    }

    // `b` with at most `max` uses, issued on `emitido` and expiring on
    // `caduca` (none when null), stored as GrabaBono stores it and then
    // given `numero` uses. Gives its Id.
    qint64 grabaBono(Bono b, double numero, double max, QDate emitido, QDate caduca)
    {
        b.MaxBono = max;
        b.FechaExpedicion = emitido;
        b.Caduca = caduca.isValid();
        b.FechaCaduca = caduca;
        GrabaBono(t.app(), b);
        db().execute(QStringLiteral("UPDATE Bonos SET Numero = ? WHERE Observaciones = ?"), {numero, b.Observaciones});
        return db().query(QStringLiteral("SELECT Id FROM Bonos WHERE Observaciones = ?"), {b.Observaciones}).integer(QStringLiteral("Id"));
    }
};

} // namespace tpv::test
