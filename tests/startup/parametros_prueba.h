#pragma once

#include "state/ajustes_caja.h"
#include "support/test_app.h"

#include <QString>
#include <QVariant>

namespace tpv::test {

// The global parameters' fixture: till 1, and rows of Parametros written
// as the back office leaves them.
class ParametrosPrueba : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        t->state<AjustesCaja>().CajaDefecto = QStringLiteral("1");
    }

    void fila(const QString &codigo, const QVariant &valor)
    {
        db().execute(QStringLiteral("INSERT INTO Parametros (Codigo, Descripcion, Valor) VALUES (?, 'prueba', ?)"),
                     {codigo, valor});
    }
};

} // namespace tpv::test
