#include "access/operadores_huella.h"
#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "platform/schema.h"
#include "sales/borrado_linea.h"
#include "sales/estado_frm_modificar_linea.h"
#include "state/estado_pantalla_ventas.h"
#include "state/estado_venta.h"
#include "state/ajustes_terminal.h"
#include "state/parametros_globales.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {

using namespace tpv;
using db::Recordset;

// An open table 5 with one article line (Caña, 2 x 1,50, family 01) and
// daily stock control on: the article has 10 units and each unit counts 1.
class BorraLineaTest : public test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        t.connectMain(connectionString());
        t->state<AjustesTerminal>().CajaDefecto = QStringLiteral("1");
        t->state<AjustesTerminal>().MesaDefecto = QStringLiteral("1");
        t->state<ParametrosGlobales>().ControlStockDia = true;
        db().execute(QStringLiteral("INSERT INTO MaestroFamilia (Codigo, Descripcion) VALUES ('01', 'Bebidas')"));
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, "
                                    "CantidadRestarDia, StockActualDia) VALUES ('CA', '01', 'Caña', 1, 8)"));
        auto &d = t->state<EstadoFrmModificarLinea>();
        d.Mesa = QStringLiteral("5");
        d.Producto = QStringLiteral("Caña");
        d.Cantidad = QStringLiteral("2");
        d.PVP = QStringLiteral("3,00");
        d.AuxCocina = QStringLiteral("0");
        d.ElTipoArticulo = QStringLiteral("N");
        d.CamareroActualNombre = QStringLiteral("ANA");
        d.AuxDefinicionMesaActual = QStringLiteral("Mesa 5");
        d.AuxLugarServicio = QStringLiteral("Salon");
        t->state<EstadoVenta>().MesaActual = QStringLiteral("5");
        t->state<EstadoVenta>().CodigoOperadorActual = QStringLiteral("1");
    }

    void TearDown() override
    {
        if (tablasBorradas)
            db::applySchema(db());
        EngineTest::TearDown();
    }

    // Adds a line to table 5 and makes it the dialog's line.
    QString linea(bool impreso, bool cocina, const char *tipo = "N", double cantidad = 2)
    {
        LineaMesaNueva l;
        l.Caja = QStringLiteral("1");
        l.Cantidad = cantidad;
        l.Codigo = QStringLiteral("CA");
        l.CodigoFamilia = QStringLiteral("01");
        l.Descripcion = QStringLiteral("Caña");
        l.Fecha = QStringLiteral("05/03/24");
        l.Hora = QStringLiteral("10:00:00");
        l.Grupo = QStringLiteral("0");
        l.NMESA = QStringLiteral("5");
        l.Operador = QStringLiteral("1");
        l.Precio = 1.5 * cantidad;
        l.Punitario = 1.5;
        l.TipoArticulo = QString::fromUtf8(tipo);
        l.Impreso = impreso ? QStringLiteral("-1") : QStringLiteral("0");
        l.Cocina = cocina ? QStringLiteral("-1") : QStringLiteral("0");
        const QString n = QString::number(InsertaLineaMesa(t.app(), l));
        t->state<EstadoFrmModificarLinea>().CodigoInterno = n;
        return n;
    }

    int lineas() { return DameLineasMesa(t.app(), QStringLiteral("5")).recordCount(); }
    Recordset anulaciones() { return db().query(QStringLiteral("SELECT * FROM Anulaciones")); }
    double stock()
    {
        return db().query(QStringLiteral("SELECT StockActualDia FROM MaestroArticulos WHERE Codigo = 'CA'"))
            .number(QStringLiteral("StockActualDia"));
    }
    void esperaAviso(const QString &texto)
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto](QDialog &d) {
            EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(texto))
                << t->state<EstadoDialogos>().TextoMensaje.toStdString();
            d.accept();
        });
    }
    void borra(const char *tabla)
    {
        tablasBorradas = true;
        db().execute(QStringLiteral("DROP TABLE ") + QString::fromUtf8(tabla));
    }
    // Operator 1 with the rights given (right code, granted, asks password).
    void derechos(std::initializer_list<PermisoGrupo> permisos)
    {
        OperadorHuella op;
        op.Codigo = 1;
        op.Nombre = QStringLiteral("ANA");
        op.Grupo = QStringLiteral("OPERADORES");
        op.Permisos = QVector<PermisoGrupo>(permisos);
        t->state<EstadoOperadoresHuella>().ListaOperadoresHuella = {op};
    }

    bool tablasBorradas = false;
    test::TestApp t;
};

TEST_P(BorraLineaTest, UnsentLineIsRecordedDeletedAndItsStockGivenBack)
{
    linea(false, false);
    linea(false, false);  // a second line keeps the table in use
    BorraLinea(t.app());

    EXPECT_EQ(lineas(), 1);
    Recordset rs = anulaciones();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Descripcion")), QStringLiteral("Caña"));
    EXPECT_EQ(rs.text(QStringLiteral("LugarServicio")), QStringLiteral("NO"));
    EXPECT_EQ(rs.text(QStringLiteral("Familia")), QStringLiteral("Bebidas"));
    EXPECT_EQ(rs.number(QStringLiteral("Pvp")), 3.0);
    EXPECT_FALSE(rs.yes(QStringLiteral("Impreso")));
    EXPECT_EQ(stock(), 10);
    EXPECT_TRUE(t->state<EstadoPantallaVentas>().ModificadaTrasPreticket);
}

TEST_P(BorraLineaTest, AFailingStepLeavesLineRecordAndStockAsTheyWere)
{
    struct Caso {
        const char *tabla;
        const char *aviso;
    };
    for (const Caso c : {Caso{"MaestroArticulos", ""}, Caso{"Anulaciones", "Fallo al guardar Anulaciones"}}) {
        SCOPED_TRACE(c.tabla);
        VaciaMesa(t.app(), QStringLiteral("5"));
        linea(false, false);
        borra(c.tabla);
        esperaAviso(QString::fromUtf8(c.aviso));
        BorraLinea(t.app());
        t.dialogs().verifyAllShown();
        EXPECT_EQ(lineas(), 1);
        db::applySchema(db());
        EXPECT_EQ(anulaciones().recordCount(), 0);
    }
}

TEST_P(BorraLineaTest, ALineAnotherTillDeletedIsReportedAndNothingRecorded)
{
    linea(false, false);
    t->state<EstadoFrmModificarLinea>().CodigoInterno = QStringLiteral("999");
    esperaAviso(QStringLiteral("Este producto ya ha sido borrado por otro usuario"));
    BorraLinea(t.app());
    EXPECT_EQ(lineas(), 1);
    EXPECT_EQ(anulaciones().recordCount(), 0);
}

TEST_P(BorraLineaTest, PrintedLineIsDecidedByItsRight)
{
    struct Caso {
        bool impreso, cocina, derechoI, derechoC, permitido;
    };
    const Caso casos[] = {
        {false, false, false, false, true},  // neither printed nor sent: no question
        {true, false, true, false, true},
        {true, false, false, false, false},
        {false, true, false, true, true},
        {false, true, true, false, false},
        {true, true, true, false, false},    // printed and sent: B_LINEA_C decides
        {true, true, false, true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(::testing::Message() << c.impreso << c.cocina << c.derechoI << c.derechoC);
        derechos({PermisoGrupo{QStringLiteral("B_LINEA_I"), QStringLiteral("1"), c.derechoI, false},
                  PermisoGrupo{QStringLiteral("B_LINEA_C"), QStringLiteral("1"), c.derechoC, false}});
        linea(c.impreso, c.cocina);
        // A right not granted is refused by the password prompt: "No tiene privilegios".
        const int negados = int(c.impreso && !c.derechoI) + int(c.cocina && !c.derechoC);
        for (int i = 0; i < negados; ++i)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [](QDialog &d) { d.accept(); });
        EXPECT_EQ(PermisoLineaImpresa(t.app()), c.permitido);
        t.dialogs().verifyAllShown();
    }
}

TEST_P(BorraLineaTest, LastPrintedLineOfANumberedTable)
{
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion, Norden, MesaAbierta, Impreso) VALUES ('5', 'Mesa 5', ?, ?, ?)"),
                 {QStringLiteral("A12"), true, true});
    derechos({PermisoGrupo{QStringLiteral("B_LINEA_I"), QStringLiteral("1"), true, false}});
    linea(true, false);
    esperaAviso(QStringLiteral("No se puede Borrar esta linea por ser la ultima impresa del documento."));
    BorraLinea(t.app());
    EXPECT_EQ(lineas(), 1);

    // A "TA0" table is reset and the line goes.
    db().execute(QStringLiteral("UPDATE DefMesas SET Norden = 'TA0'"));
    BorraLinea(t.app());
    EXPECT_EQ(lineas(), 0);
    Recordset m = db().query(QStringLiteral("SELECT * FROM DefMesas WHERE nMesa = '5'"));
    EXPECT_EQ(m.text(QStringLiteral("Norden")), QStringLiteral("0"));
    EXPECT_FALSE(m.yes(QStringLiteral("MesaAbierta")));
    EXPECT_FALSE(m.yes(QStringLiteral("Impreso")));
}

TEST_P(BorraLineaTest, DeletedUnitLineTakesItsUnitsOffTheKLine)
{
    // K line with 5 units in memory and stored; an R line of quantity 3.
    const QString k = linea(false, false, "K", 5);
    auto &venta = t->state<EstadoVenta>();
    LineaTicket lk;
    lk.Nlinea = k;
    lk.TipoArticulo = QStringLiteral("K");
    lk.Cantidad = 5;
    lk.Punitario = 1.5;
    venta.LineasTicket = {LineaTicket{}, lk};
    venta.HayLineasEscandallo = true;
    linea(false, false, "R", 3);
    auto &d = t->state<EstadoFrmModificarLinea>();
    d.ElTipoArticulo = QStringLiteral("R");
    d.Cantidad = QStringLiteral("3");
    BorraLinea(t.app());

    EXPECT_EQ(venta.LineasTicket.at(1).Cantidad, 2);
    Recordset rs = DameLineaMesa(t.app(), QStringLiteral("5"), k);
    EXPECT_EQ(rs.number(QStringLiteral("Cantidad")), 2);
    EXPECT_EQ(rs.number(QStringLiteral("Precio")), 3);
}

TPV_ENGINE_TEST_SUITE(BorraLineaTest);

} // namespace
