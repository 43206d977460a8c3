#include "rights/operadores_huella.h"
#include "core/articulos.h"
#include "core/data_environment.h"
#include "core/formato.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "core/matriz_lineas.h"
#include "core/totales_documento.h"
#include "platform/machine_settings.h"
#include "platform/schema.h"
#include "kitchen/anulacion_cocina.h"
#include "sales/borrado_linea.h"
#include "state/acciones_venta_cocina.h"
#include "state/estado_frm_modificar_linea.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_cocina.h"
#include "state/ajustes_restricciones.h"
#include "state/parametros_cocina.h"
#include "state/parametros_pantalla_ventas.h"
#include "kitchen/impresoras_cocina.h"
#include "startup/parametros_globales.h"
#include "mesa_con_linea.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "sales/servicios_programa.h"

#include <QDialog>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace tpv;
using db::Recordset;

// The table of MesaConLineaTest with the dialog on a line Caña of 2 x 1,50.
class BorraLineaTest : public test::MesaConLineaTest
{
protected:
    void SetUp() override
    {
        MesaConLineaTest::SetUp();
        // The kitchen's cancellations remove lines through the sale, as the
        // program's wiring has it.
        RegistraAccionesVentaCocina(t.app());
        auto &d = t->state<EstadoFrmModificarLinea>();
        d.Producto = QStringLiteral("Caña");
        d.Cantidad = QStringLiteral("2");
        d.PVP = QStringLiteral("3,00");
        d.AuxCocina = QStringLiteral("0");
        d.ElTipoArticulo = QStringLiteral("N");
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
        LineaMesaNueva l = filaMesa(QStringLiteral("CA"), QStringLiteral("Caña"), tipo, cantidad, 1.5);
        l.Grupo = QStringLiteral("0");
        l.Impreso = impreso ? QStringLiteral("-1") : QStringLiteral("0");
        l.Cocina = cocina ? QStringLiteral("-1") : QStringLiteral("0");
        const QString n = QString::number(InsertaLineaMesa(t.app(), l));
        t->state<EstadoFrmModificarLinea>().CodigoInterno = n;
        return n;
    }

    int lineas() { return DameLineasMesa(t.app(), QStringLiteral("5")).recordCount(); }
    Recordset anulaciones() { return db().query(QStringLiteral("SELECT * FROM Anulaciones")); }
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

    // A line of table 5 with the article, text and flags given.
    QString fila(const QString &codigo, const QString &descripcion, const char *tipo, double cantidad, double precio,
                 bool cocina, const QString &lugar = QStringLiteral("0"), bool impreso = false)
    {
        LineaMesaNueva l = filaMesa(codigo, descripcion, tipo, cantidad, precio);
        l.Impreso = impreso ? QStringLiteral("-1") : QStringLiteral("0");
        l.Cocina = cocina ? QStringLiteral("-1") : QStringLiteral("0");
        l.LugarPreparacion = lugar;
        return QString::number(InsertaLineaMesa(t.app(), l));
    }

    // A fast-food ("F") or set-menu ("M") head line of 8,00 with two
    // components: Caña for the bar and Patatas for the kitchen, one unit
    // each, both under daily stock control (Caña 8 units, Patatas 5). The
    // head is the dialog's line and the components its PlatosMenuLinea.
    void conComponentes(const char *tipo, bool cocina, bool impreso = false)
    {
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, "
                                    "CantidadRestarDia, StockActualDia) VALUES ('PA', '01', 'Patatas', 1, 5)"));
        RecargaArticulos(t.app());  // the server's insert reads the article kinds from memory
        fila(QStringLiteral("OT"), QStringLiteral("Otra mesa en uso"), "N", 1, 1, false);
        const QString cabeza = fila(QStringLiteral("FF"), QStringLiteral("Menú burger"), tipo, 1, 8, cocina,
                                    QStringLiteral("COCINA"), impreso);
        const char *tipoComponente = *tipo == 'F' ? "W" : "P";
        auto &m = t->state<ComponentesMenu>().PlatosMenuLinea;
        const struct {
            const char *codigo, *descripcion, *lugar;
        } platos[] = {{"CA", "Caña", "BARRA"}, {"PA", "Patatas", "COCINA"}};
        int j = 1;
        for (const auto &p : platos) {
            LineaTicket l;
            l.Codigo = QString::fromUtf8(p.codigo);
            l.Descripcion = QString::fromUtf8(p.descripcion);
            l.Lugarpreparacion = QString::fromUtf8(p.lugar);
            l.Cantidad = 1;
            l.Grupo = QStringLiteral("1");
            l.Nlinea = fila(l.Codigo, l.Descripcion, tipoComponente, 1, 0, cocina, l.Lugarpreparacion);
            m(1, j++) = l;
        }
        auto &d = t->state<EstadoFrmModificarLinea>();
        d.CodigoInterno = cabeza;
        d.Producto = QStringLiteral("Menú burger");
        d.Cantidad = QStringLiteral("1");
        d.PVP = QStringLiteral("8,00");
        d.AuxCocina = QStringLiteral("COCINA");
        d.ElTipoArticulo = QString::fromUtf8(tipo);
        d.EsFastFood = *tipo == 'F';
        d.EsMenu = *tipo == 'M';
    }

    // Back to before conComponentes: no annulment recorded, no Patatas,
    // Caña at 8 units, table 5 empty and no components held; with `mesas`
    // no table defined either (impresoras defines table 5).
    void quitaComponentes(bool mesas)
    {
        db().execute(QStringLiteral("DELETE FROM Anulaciones"));
        if (mesas)
            db().execute(QStringLiteral("DELETE FROM DefMesas"));
        db().execute(QStringLiteral("DELETE FROM MaestroArticulos WHERE Codigo = 'PA'"));
        db().execute(QStringLiteral("UPDATE MaestroArticulos SET StockActualDia = 8 WHERE Codigo = 'CA'"));
        VaciaMesa(t.app(), QStringLiteral("5"));
        t->state<ComponentesMenu>() = ComponentesMenu{};
    }

    // Kitchen printers: place COCINA on LPT1 and BARRA on LPT2, both files
    // in the program folder, empty; with `fallaCocina` LPT1 is a device that
    // cannot be opened. Table 5 belongs to order 7.
    void impresoras(bool fallaCocina = false)
    {
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion, NPedido) VALUES ('5', 'Mesa 5', 7)"));
        const QString seccion = QStringLiteral("Puertos");
        const QString cocina = fallaCocina ? t.folder().file(QStringLiteral("no/existe/cocina.prn"))
                                           : t.folder().file(QStringLiteral("cocina.prn"));
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), seccion, QStringLiteral("LPT1"), cocina);
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), seccion, QStringLiteral("LPT2"),
                                         t.folder().file(QStringLiteral("barra.prn")));
        for (const QString &dispositivo : {cocina, t.folder().file(QStringLiteral("barra.prn"))})
            if (!dispositivo.contains(QStringLiteral("no/existe")))
                QFile(dispositivo).open(QIODevice::WriteOnly | QIODevice::Truncate);  // the device is there, empty
        t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {
            ImpresoraRemota{QStringLiteral("COCINA"), QStringLiteral("LPT1")},
            ImpresoraRemota{QStringLiteral("BARRA"), QStringLiteral("LPT2")}};
    }
    QByteArray impreso(const char *fichero)
    {
        QFile f(t.folder().file(QString::fromUtf8(fichero)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Accepts the next `n` message screens, keeping their texts.
    void anotaAvisos(QStringList &avisos, int n, const char *pantalla = "FrmMensaje")
    {
        for (int i = 0; i < n; ++i)
            t.dialogs().expect(QString::fromUtf8(pantalla), [this, &avisos](QDialog &d) {
                avisos << t->state<EstadoDialogos>().TextoMensaje;
                d.accept();
            });
    }
    double stockDe(const char *codigo)
    {
        return db().query(QStringLiteral("SELECT StockActualDia FROM MaestroArticulos WHERE Codigo = ?"),
                          {QString::fromUtf8(codigo)})
            .number(QStringLiteral("StockActualDia"));
    }
    // Descripcion | LugarServicio | ImpresoLugar | Familia | Pvp of each Anulaciones row.
    QStringList registros()
    {
        QStringList out;
        for (Recordset rs = db().query(QStringLiteral("SELECT * FROM Anulaciones ORDER BY Pvp DESC, Descripcion"));
             !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(rs.text(QStringLiteral("Descripcion")), rs.text(QStringLiteral("LugarServicio")))
                       .arg(rs.yes(QStringLiteral("ImpresoLugar")) ? 1 : 0)
                       .arg(rs.text(QStringLiteral("Familia")))
                       .arg(rs.number(QStringLiteral("Pvp")));
        return out;
    }

    bool tablasBorradas = false;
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

TEST_P(BorraLineaTest, ALinePrintedOrSentSinceItsChecksIsNotDeleted)
{
    // Another till printed or sent the line after this one judged it: the
    // removal finds the flags in its own transaction and leaves the line.
    struct Caso {
        bool impreso, cocina;
    };
    for (const Caso c : {Caso{true, false}, Caso{false, true}}) {
        SCOPED_TRACE(::testing::Message() << c.impreso << c.cocina);
        VaciaMesa(t.app(), QStringLiteral("5"));
        const QString n = linea(c.impreso, c.cocina);
        RetiradaLinea r;
        r.descripcion = QStringLiteral("Caña");
        r.nlinea = n;
        r.codigo = QStringLiteral("CA");
        r.cantidad = 2;
        esperaAviso(QStringLiteral("Esta linea se ha impreso o enviado desde otro puesto mientras tanto"));
        EXPECT_EQ(RetiraLineas(t.app(), QStringLiteral("5"), {r}), ResultadoRetirada::Fallo);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(lineas(), 1);
        EXPECT_EQ(anulaciones().recordCount(), 0);
        EXPECT_EQ(stock(), 8);
        // Judged with the flags it has, it goes.
        r.impreso = c.impreso;
        r.enviado = c.cocina;
        EXPECT_EQ(RetiraLineas(t.app(), QStringLiteral("5"), {r}), ResultadoRetirada::Hecha);
        EXPECT_EQ(lineas(), 0);
        db().execute(QStringLiteral("DELETE FROM Anulaciones"));
        db().execute(QStringLiteral("UPDATE MaestroArticulos SET StockActualDia = 8"));
    }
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

// The only line of a table goes, printed or not, unless the table holds an
// order number other than "TA0" and the line was printed; a "TA0" table is
// reset before its only line goes, whether that line was printed or not.
TEST_P(BorraLineaTest, TheOnlyLineOfATA0TableResetsTheTablePrintedOrNot)
{
    derechos({PermisoGrupo{QStringLiteral("B_LINEA_I"), QStringLiteral("1"), true, false}});
    const struct {
        const char *norden;
        bool impreso;
        bool reinicia;
    } casos[] = {{"TA0", false, true}, {"TA0", true, true}, {"A12", false, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.norden) + (c.impreso ? " printed" : " not printed"));
        db().execute(QStringLiteral("DELETE FROM DefMesas"));
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion, Norden, MesaAbierta, Impreso, Modificado) "
                                    "VALUES ('5', 'Mesa 5', ?, ?, ?, ?)"),
                     {QString::fromLatin1(c.norden), true, true, true});
        linea(c.impreso, false);
        BorraLinea(t.app());
        EXPECT_EQ(lineas(), 0);
        Recordset m = db().query(QStringLiteral("SELECT * FROM DefMesas WHERE nMesa = '5'"));
        EXPECT_EQ(m.text(QStringLiteral("Norden")), c.reinicia ? QStringLiteral("0") : QString::fromLatin1(c.norden));
        EXPECT_EQ(m.yes(QStringLiteral("MesaAbierta")), !c.reinicia);
        EXPECT_EQ(m.yes(QStringLiteral("Impreso")), !c.reinicia);
        EXPECT_EQ(m.yes(QStringLiteral("Modificado")), !c.reinicia);
    }
}

TEST_P(BorraLineaTest, DeletedUnitLineTakesItsUnitsOffTheKLine)
{
    struct Caso {
        const char *nombre;
        double unidadesK, punitario, unidadesR, quedan;
        Centimos precio;  // the K line's amount left, stored and in memory
    };
    const Caso casos[] = {
        {"WholePrice", 5, 1.5, 3, 2, 300},
        // A bottle of 4,00 shared in three keeps its unit price's fractions;
        // the amount of the two units left is whole cents: 2,67, not 2,6666...
        {"FractionalUnitPrice", 3, 4.0 / 3, 1, 2, 267},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A K line in memory and stored; an R line of the units to take off.
        const QString k = linea(false, false, "K", c.unidadesK);
        auto &venta = t->state<EstadoVenta>();
        LineaTicket lk;
        lk.Nlinea = k;
        lk.TipoArticulo = QStringLiteral("K");
        lk.Cantidad = c.unidadesK;
        lk.Punitario = c.punitario;
        venta.SustituyeLineas({LineaTicket{}, lk});
        venta.PonHayLineasEscandallo(true);
        linea(false, false, "R", c.unidadesR);
        auto &d = t->state<EstadoFrmModificarLinea>();
        d.ElTipoArticulo = QStringLiteral("R");
        d.Cantidad = TextoNumero(c.unidadesR);
        BorraLinea(t.app());

        EXPECT_EQ(venta.LineasTicket.at(1).Cantidad, c.quedan);
        EXPECT_DOUBLE_EQ(venta.LineasTicket.at(1).Precio, DeCentimos(c.precio));
        Recordset rs = DameLineaMesa(t.app(), QStringLiteral("5"), k);
        EXPECT_EQ(rs.number(QStringLiteral("Cantidad")), c.quedan);
        EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Precio")), DeCentimos(c.precio));
    }
}

TEST_P(BorraLineaTest, UnsentFastFoodAndSetMenuGoWithTheirComponentsAndGiveTheirStockBack)
{
    for (const char *tipo : {"F", "M"}) {
        SCOPED_TRACE(tipo);
        quitaComponentes(false);
        conComponentes(tipo, false);

        BorraLinea(t.app());  // nothing sent: no question, no notice

        EXPECT_EQ(lineas(), 1);  // the other line only
        EXPECT_EQ(registros(), QStringList({QStringLiteral("Menú burger|NO|0|MENU|8"), QStringLiteral("Caña|NO|0|MENU|0"),
                                            QStringLiteral("Patatas|NO|0|MENU|0")}));
        EXPECT_EQ(stockDe("CA"), 9);
        EXPECT_EQ(stockDe("PA"), 6);
        EXPECT_TRUE(impreso("cocina.prn").isEmpty());
    }
}

// A printed set menu goes only while deleting is allowed; it is recorded
// as not printed, like every set menu.
TEST_P(BorraLineaTest, APrintedSetMenuGoesOnlyWhileDeletingIsAllowed)
{
    for (const bool permite : {false, true}) {
        SCOPED_TRACE(permite);
        quitaComponentes(false);
        conComponentes("M", false, true);
        t->state<AjustesRestricciones>().PermiteBorrado = permite;
        if (!permite)
            esperaAviso(QStringLiteral("No se puede Borrar esta linea ya ha sido impresa. Anule el documento"));

        BorraLinea(t.app());
        t.dialogs().verifyAllShown();

        if (permite) {
            EXPECT_EQ(lineas(), 1);
            EXPECT_EQ(registros(), QStringList({QStringLiteral("Menú burger|NO|0|MENU|8"),
                                                QStringLiteral("Caña|NO|0|MENU|0"),
                                                QStringLiteral("Patatas|NO|0|MENU|0")}));
        } else {
            EXPECT_EQ(lineas(), 4);
            EXPECT_TRUE(registros().isEmpty());
        }
        EXPECT_FALSE(t->state<AjustesRestricciones>().PermiteBorrado);
    }
}

TEST_P(BorraLineaTest, SentFastFoodTellsTheKitchenAndSaysSoOnlyWhenTheNoticePrinted)
{
    for (const bool falla : {false, true}) {
        SCOPED_TRACE(falla);
        conComponentes("F", true);
        impresoras(falla);
        QStringList avisos;
        anotaAvisos(avisos, falla ? 3 : 2);

        BorraLinea(t.app());
        t.dialogs().verifyAllShown();

        EXPECT_EQ(lineas(), 1);
        EXPECT_EQ(registros(), QStringList({QStringLiteral("Menú burger|COCINA|1|FASTFOOD|8"),
                                            QStringLiteral("Caña|BARRA|1|FASTFOOD|0"),
                                            QStringLiteral("Patatas|COCINA|1|FASTFOOD|0")}));
        EXPECT_EQ(stockDe("CA"), 9);
        ASSERT_FALSE(avisos.isEmpty());
        EXPECT_EQ(avisos.first(), QStringLiteral("Se procede a mandar este producto en negativo a la cocina."));
        if (falla) {
            ASSERT_EQ(avisos.size(), 3);
            EXPECT_TRUE(avisos.at(1).startsWith(QStringLiteral("No se puede abrir el dispositivo"))) << avisos.at(1).toStdString();
            EXPECT_FALSE(avisos.contains(kAnulacionImpresa));
            EXPECT_EQ(avisos.last(), kAnulacionNoImpresa);
            EXPECT_TRUE(t.dayLog().contains(kAnulacionNoImpresa));
        } else {
            EXPECT_EQ(avisos.last(), kAnulacionImpresa);
            EXPECT_TRUE(impreso("cocina.prn").contains("Men\xa3 burger"));
        }
        // Start again from an empty table and record.
        quitaComponentes(true);
    }
}

TEST_P(BorraLineaTest, SentSetMenuTellsEachDishPlaceAndReportsAFailedNotice)
{
    for (const bool falla : {false, true}) {
        SCOPED_TRACE(falla);
        conComponentes("M", true);
        impresoras(falla);
        QStringList avisos;
        anotaAvisos(avisos, 1, "FrmMensajeTiempo");  // "Se procede a mandar ..."
        if (falla)
            anotaAvisos(avisos, 3);  // the head's slip, the kitchen dish's slip, the closing notice

        BorraLinea(t.app());
        t.dialogs().verifyAllShown();

        EXPECT_EQ(lineas(), 1);
        EXPECT_EQ(registros(), QStringList({QStringLiteral("Menú burger|COCINA|1|MENU|8"),
                                            QStringLiteral("Caña|BARRA|1|MENU|0"),
                                            QStringLiteral("Patatas|COCINA|1|MENU|0")}));
        EXPECT_EQ(stockDe("CA"), 9);
        EXPECT_EQ(stockDe("PA"), 6);
        EXPECT_TRUE(impreso("barra.prn").contains("Ca\xa4" "a"));
        if (falla) {
            ASSERT_EQ(avisos.size(), 4);
            EXPECT_EQ(avisos.last(), kAnulacionNoImpresa);
        } else {
            EXPECT_TRUE(impreso("cocina.prn").contains("Patatas"));
        }
        quitaComponentes(true);
        QFile::remove(t.folder().file(QStringLiteral("barra.prn")));
    }
}

TEST_P(BorraLineaTest, ASentLineWhoseNoticeCannotPrintIsNotReportedAsDone)
{
    derechos({PermisoGrupo{QStringLiteral("B_LINEA_C"), QStringLiteral("1"), true, false}});
    impresoras(true);
    auto &d = t->state<EstadoFrmModificarLinea>();
    d.AuxCocina = QStringLiteral("COCINA");
    linea(false, false);
    linea(false, true);
    QStringList avisos;
    anotaAvisos(avisos, 3);

    BorraLinea(t.app());

    EXPECT_EQ(lineas(), 1);
    ASSERT_EQ(avisos.size(), 3);
    EXPECT_TRUE(avisos.at(1).startsWith(QStringLiteral("No se puede abrir el dispositivo"))) << avisos.at(1).toStdString();
    EXPECT_EQ(avisos.at(2), kAnulacionNoImpresa);
}

// The notice of a sent line goes down the kitchen printer list in order: a
// port entry takes it when its code is the whole place, and its slip ends
// the walk; the kitchen screen takes it when its code occurs in the place
// text, and marks the newest row of the line as cancelled (the desktop
// database cannot, and says so, and the notice is then not reported done).
TEST_P(BorraLineaTest, ASentLineReachesThePlacesOfItsTextInListOrder)
{
    derechos({PermisoGrupo{QStringLiteral("B_LINEA_C"), QStringLiteral("1"), true, false}});
    const ImpresoraRemota puerto{QStringLiteral("COCINA"), QStringLiteral("LPT1")};
    const ImpresoraRemota pantalla{QStringLiteral("COCINA"), QStringLiteral("PANTALLA")};
    const struct {
        const char *caso, *lugar;
        QList<ImpresoraRemota> lista;
        bool slip;      // the port slip printed
        bool pantalla;  // the kitchen screen reached
        const char *office = "";  // the office printer, office copies on when given
        bool copia = false;       // the office copy printed (on LPT2)
    } casos[] = {
        {"a port before the screen ends the walk", "COCINA", {puerto, pantalla}, true, false},
        {"the screen before the port, then the port", "COCINA", {pantalla, puerto}, true, true},
        {"a longer place is not the port's", "COCINA1", {puerto}, false, false},
        {"a place text holding the code reaches the screen", "BARRA COCINA", {pantalla}, false, true},
        {"no entry of the place", "BARRA", {puerto, pantalla}, false, false},
        {"the office copy on a port named in small letters", "COCINA", {puerto}, true, false, "lpt2", true},
        {"an office printer that is not installed gets nothing", "COCINA", {puerto}, true, false, "oficina", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        db().execute(QStringLiteral("DELETE FROM Anulaciones"));
        db().execute(QStringLiteral("DELETE FROM DefMesas"));
        db().execute(QStringLiteral("DELETE FROM avisococina"));
        impresoras();
        t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = c.lista;
        t->state<EstadoFrmModificarLinea>().AuxCocina = QString::fromUtf8(c.lugar);
        t->state<ParametrosCocina>().ImprimeModifOffice = *c.office != 0;
        t->state<AjustesCocina>().ImpresorasOffice =
            *c.office ? QStringList{QString::fromUtf8(c.office)} : QStringList{};
        linea(false, true);
        // Two rows of the line on the kitchen screen, the second the newer.
        for (int i = 0; i < 2; ++i)
            db().execute(QStringLiteral("INSERT INTO avisococina (Nlinea, NumeroPedido, codigo, Grupo, Cantidad, "
                                        "Calificador1, Calificador2, Calificador3, Calificador4, Calificador5, "
                                        "TipoArticulo, Estado, impreso, TipoOrden) "
                                        "VALUES (1, 7, 'CA', '0', 2, '', '', '', '', '', 'N', 0, ?, 0)"),
                         {true});
        const bool avisaEscritorio = c.pantalla && !isServer();
        QStringList avisos;
        anotaAvisos(avisos, avisaEscritorio ? 3 : 2);

        BorraLinea(t.app());

        t.dialogs().verifyAllShown();
        EXPECT_EQ(lineas(), 0);
        EXPECT_EQ(anulaciones().recordCount(), 1);
        EXPECT_EQ(impreso("cocina.prn").contains("Ca\xa4" "a"), c.slip);
        EXPECT_EQ(impreso("barra.prn").contains("Ca\xa4" "a"), c.copia);
        ASSERT_FALSE(avisos.isEmpty());
        EXPECT_EQ(avisos.contains(QStringLiteral("Opción solo habilitada por SqlServer")), avisaEscritorio);
        EXPECT_EQ(avisos.last(), avisaEscritorio ? kAnulacionNoImpresa : kAnulacionImpresa);
        QStringList estados;
        for (Recordset rs = db().query(QStringLiteral("SELECT Estado, impreso FROM avisococina ORDER BY id")); !rs.eof();
             rs.moveNext())
            estados << QStringLiteral("%1/%2").arg(rs.integer(QStringLiteral("Estado"))).arg(rs.yes(QStringLiteral("impreso")) ? 1 : 0);
        const bool marcada = c.pantalla && isServer();
        EXPECT_EQ(estados, QStringList({QStringLiteral("0/1"), marcada ? QStringLiteral("2/0") : QStringLiteral("0/1")}));
        VaciaMesa(t.app(), QStringLiteral("5"));
    }
}

// The cancellation of a sent line removes it through the procedures the
// sales layer registers for the kitchen; without them (a program without the
// sales layer) nothing is removed, recorded or sent.
TEST_P(BorraLineaTest, ASentLineIsRemovedOnlyThroughTheSaleProcedures)
{
    const struct {
        const char *caso;
        bool instaladas;
        int lineasQuedan, registros, avisos;
        bool hecho, impreso;
    } casos[] = {
        {"installed", true, 0, 1, 2, true, true},
        {"defaults", false, 1, 0, 0, false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        db().execute(QStringLiteral("DELETE FROM Anulaciones"));
        db().execute(QStringLiteral("DELETE FROM DefMesas"));
        impresoras();
        auto &d = t->state<EstadoFrmModificarLinea>();
        d.AuxCocina = QStringLiteral("COCINA");
        const QString n = linea(false, true);
        QStringList avisos;
        anotaAvisos(avisos, c.avisos);
        if (c.instaladas)
            RegistraAccionesVentaCocina(t.app());
        else
            RegistraServicio<AccionesVentaCocina>(t.app(), std::make_shared<tpv::test::Doble<AccionesVentaCocina>>());
        QString grupo;
        const bool hecho = EnviaAnulacionLinea(t.app(), grupo, QStringLiteral("01"), n.toLongLong());

        EXPECT_EQ(hecho, c.hecho);
        EXPECT_EQ(lineas(), c.lineasQuedan);
        EXPECT_EQ(anulaciones().recordCount(), c.registros);
        EXPECT_EQ(!impreso("cocina.prn").isEmpty(), c.impreso);
        EXPECT_EQ(avisos.size(), c.avisos);
        VaciaMesa(t.app(), QStringLiteral("5"));
    }
}

TPV_ENGINE_TEST_SUITE(BorraLineaTest);

} // namespace
