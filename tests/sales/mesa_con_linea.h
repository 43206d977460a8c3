#pragma once

#include "core/lineas_mesa.h"
#include "state/estado_frm_modificar_linea.h"
#include "state/ajustes_caja.h"
#include "core/venta_abierta.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/lineas_prueba.h"
#include "support/test_app.h"
#include "support/test_database.h"

namespace tpv::test {

// Table 5 ("Mesa 5" in the "Salon") at till 1 for operator 1, ANA, with the
// line dialog on that table, and article CA "Caña" of family 01 "Bebidas"
// under daily stock control: 8 units, each unit of a line counts 1.
class MesaConLineaTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        t->state<AjustesCaja>().CajaDefecto = QStringLiteral("1");
        t->state<AjustesCaja>().MesaDefecto = QStringLiteral("1");
        t->state<ParametrosPantallaVentas>().ControlStockDia = true;
        db().execute(QStringLiteral("INSERT INTO MaestroFamilia (Codigo, Descripcion) VALUES ('01', 'Bebidas')"));
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, "
                                    "CantidadRestarDia, StockActualDia) VALUES ('CA', '01', 'Caña', 1, 8)"));
        t->state<EstadoVenta>().PonMesaActual(QStringLiteral("5"));
        t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
        auto &d = t->state<EstadoFrmModificarLinea>();
        d.Mesa = QStringLiteral("5");
        d.CamareroActualNombre = QStringLiteral("ANA");
        d.AuxDefinicionMesaActual = QStringLiteral("Mesa 5");
        d.AuxLugarServicio = QStringLiteral("Salon");
    }

    // A line of table 5 at till 1 by operator 1, family 01, course 1, not
    // printed nor sent, dated 05/03/24 10:00: `cantidad` of `codigo` at
    // `punitario` each. The caller changes what else it needs and stores it.
    static LineaMesaNueva filaMesa(const QString &codigo, const QString &descripcion, const char *tipo, double cantidad,
                                   double punitario)
    {
        LineaMesaNueva l = LineaDeCajaUno(QStringLiteral("5"), codigo, descripcion, cantidad, punitario);
        l.CodigoFamilia = QStringLiteral("01");
        l.Grupo = QStringLiteral("1");
        l.TipoArticulo = QString::fromUtf8(tipo);
        return l;
    }

    // The daily stock of article CA.
    double stock()
    {
        return db().query(QStringLiteral("SELECT StockActualDia FROM MaestroArticulos WHERE Codigo = 'CA'"))
            .number(QStringLiteral("StockActualDia"));
    }
};

} // namespace tpv::test
