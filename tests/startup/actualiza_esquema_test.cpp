// The start-up upgrade on a database in an older layout: each named step
// adds what is missing and fills it, a second pass changes nothing, a failed
// step leaves the others running, and two tills upgrading together on the
// server do the work once.
#include "startup/actualiza_esquema.h"
#include "startup/tareas_arranque_pendientes.h"

#include "core/ajustes_maquina.h"
#include "core/articulos.h"
#include "core/data_environment.h"
#include "core/documentos_venta.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "platform/schema.h"
#include "core/venta_abierta.h"
#include "state/interruptores_inicio.h"
#include "state/parametros_cierre.h"
#include "state/parametros_pantalla_ventas.h"

#include "support/imprime_qstring.h"
#include "support/test_app.h"
#include "support/espera_bloqueo.h"
#include "support/filas_texto.h"
#include "support/test_database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSet>
#include <QThread>

#include <thread>

#include <gtest/gtest.h>

namespace tpv {
namespace {

// What the older layout lacks: whole tables, and columns of the others.
const QSet<QString> kTablasNuevas{
    "ivastotales", "mesasborradas", "lotes", "articulosproveedor", "autolotes", "lotes_historico", "lotehistorico",
    "loteshistorico", "calificadorgrupo", "impresorasremotasdefecto", "idioma", "articuloidioma",
    "calificadoresidioma", "categoriatiendaonlineidioma", "familiaidioma", "avisoweb", "avisococina", "controlpresencia",
    "familiacarta", "familiacartafamilia", "carta", "cartafamiliacarta", "pedidoonline", "modificaarticulosweb"};
// Keys and column names are written in lower case because EsquemaAntiguo() looks them up with
// lowered names; a capital here would leave the column in the older layout. The first test also
// walks this map to check that each column listed is back after the upgrade.
const QMap<QString, QStringList> kColumnasNuevas{
    {"aparcados", {"responsable", "referencialinea", "nlinea_mesa", "grupo"}},
    {"aparcadospedidos",
     {"referencialinea", "nlinea_mesa", "tratado", "empresareparto", "pagado", "formapago", "comentario", "pedidoonline",
      "idtemporal"}},
    {"mesas", {"referencialinea", "idtemporal", "cantidadpedida", "sesion"}},
    {"defmesas", {"cantidadenviococina", "maxpax", "minpax", "avisocartaonline", "avisofechahora", "operadorbloqueo"}},
    {"maestroarticulos",
     {"codigobarras2", "codigobarras3", "codigobarras4", "codigobarras5", "codigobarras6", "diascaduca",
      "unidadespeso", "tienelotes", "calificadorobligatorio", "calificadordefecto", "vercartavirtual",
      "textoimpresoraremota", "erp", "descripcionlarga", "online", "pvponline", "alergenos", "recargoequivalencia",
      "ingredientes_idioma", "descripcion_idioma", "descripcion_larga_idioma"}},
    {"maestrofamilia", {"padre", "erp", "descripcion_idioma"}},
    {"calificadores", {"grupo_id", "autoborrado", "orden", "descripcion_idioma"}},
    {"almacenproductos", {"fechahora", "remoto"}},
    {"ventas", {"estoyanulado", "rectificacion"}},
    {"ventassinzeta", {"estoyanulado", "rectificacion"}},
    {"reservas", {"nreserva", "duracionmin", "duracion", "fechacontinuacion", "lugar", "reserva_cover"}},
    {"lugaresservicios", {"reservasolopalvo"}},
    {"formaspago", {"visiblestablets", "solopagos"}},
    {"clientes", {"erp", "recargoequivalencia"}},
    {"zetas", {"sincronizado"}},
    {"operadores",
     {"huella1", "huella2", "huella4", "huella8", "huella16", "huella32", "huella64", "huella128", "huella256",
      "huella512"}},
    {"lineasventas", {"observaciones", "recargoimporte", "recargo"}},
    {"lineasventassinzeta", {"observaciones", "recargoimporte", "recargo"}},
    {"cobros", {"idcobroprevision"}},
    {"previsiondepagos", {"formaspago", "idcobroprevision"}},
    {"tiposiva", {"codigorecargo"}},
    {"prepagosreserva", {"z"}},
    {"ordenesimpresion",
     {"operador", "formapago", "descuento", "formapago1", "importe1", "formapago2", "importe2", "tipodocumento",
      "lineas", "clientes", "cliente", "modificadorimpresion", "modificadorimpresioncantidad", "bote", "comensales"}},
};

// Builds the older layout by taking things away from the current schema. A table or column added
// to the current schema is therefore already present in the "old" database unless it's also listed
// in the two constants above, and its upgrade step would then find nothing to do.
std::vector<db::SchemaTable> EsquemaAntiguo()
{
    std::vector<db::SchemaTable> antiguo;
    // Taken by value: the copy is cut down here and then moved into the result, and the current
    // schema stays untouched.
    for (db::SchemaTable t : db::currentSchema()) {
        const QString nombre = t.name.toLower();
        if (kTablasNuevas.contains(nombre))
            continue;
        const QStringList quitar = kColumnasNuevas.value(nombre);
        std::erase_if(t.columns, [&](const db::SchemaColumn &c) { return quitar.contains(c.name.toLower()); });
        // An index that names a removed column has to go with it, since it could not be created on
        // a table lacking that column. One match among its columns is enough.
        std::erase_if(t.indexes, [&](const db::SchemaIndex &i) {
            for (const QString &c : i.columns)
                if (quitar.contains(c.toLower()))
                    return true;
            return false;
        });
        // The customers' fax was 50 characters wide.
        if (nombre == u"clientes")
            for (db::SchemaColumn &c : t.columns)
                if (c.name.compare(QStringLiteral("fax"), Qt::CaseInsensitive) == 0)
                    c.length = 50;
        // The modifiers' description was 30 characters wide.
        if (nombre == u"calificadores")
            for (db::SchemaColumn &c : t.columns)
                if (c.name.compare(QStringLiteral("Descripcion"), Qt::CaseInsensitive) == 0)
                    c.length = 30;
        // The family's modifier kind used to be a whole number with 0 as its default. Tests store
        // values such as 3 here and expect the upgrade to hand them to the family's articles.
        if (nombre == u"maestrofamilia")
            for (db::SchemaColumn &c : t.columns)
                if (c.name.compare(QStringLiteral("TipoCalifica"), Qt::CaseInsensitive) == 0) {
                    c.type = db::ColumnType::Int;
                    c.defaultValue = QStringLiteral("0");
                }
        antiguo.push_back(std::move(t));
    }
    return antiguo;
}

// Runs each test on both engines, PostgreSQL and a desktop SQLite file, with isServer() telling
// them apart. db() is the test's own connection for preparing and checking rows; the upgrade works
// through the connection of the application t, which points at the same database.
class ActualizaEsquemaTest : public test::EngineTest
{
protected:
    // The engine starts with no tables, so that SetUp() can lay down the older ones itself.
    test::Schema schema() const override { return test::Schema::Empty; }

    void SetUp() override
    {
        EngineTest::SetUp();
        db::applySchema(db(), EsquemaAntiguo());
        // Column types that only an older server had: the covers as smallint and the open table's
        // number as text. SQLite has no ALTER COLUMN TYPE, so a desktop file keeps the types
        // applySchema gave it.
        if (isServer())
            db().executeScript(QStringLiteral("ALTER TABLE VentasSinZeta ALTER COLUMN nComensales TYPE smallint; "
                                              "ALTER TABLE Ventas ALTER COLUMN nComensales TYPE smallint; "
                                              "ALTER TABLE mesas ALTER COLUMN nmesa TYPE citext"));
        // Version 30 is put in two places. The row is what a finished upgrade overwrites, while
        // VersionBaseDatos in the state decides whether steps run: a test that raises only the
        // state gets no steps although the row still says 30.
        db().execute(QStringLiteral("INSERT INTO Parametros (Codigo, Valor) VALUES ('VERSION_ACTUALIZA', '30')"));
        t.connectMain(connectionString());
        t->state<ParametrosCierre>().VersionBaseDatos = 30;
    }

    // The till's local settings file made in `dir` by `script` (an older
    // form of its tables), open as Connection2.
    DataConnection &localesAntiguos(const QTemporaryDir &dir, const QString &script)
    {
        auto cadena = db::ConnectionString::desktop(dir.filePath(QStringLiteral("ParametrosLocales.mdb")), QString());
        cadena.setValue(QStringLiteral("Create"), QStringLiteral("True"));
        // The connection that runs the script is a temporary, separate from Connection2, which is
        // then pointed at the finished file and opened.
        db::openConnection(cadena)->executeScript(script);
        DataConnection &c2 = t->state<DataEnvironment>().Connection2();
        c2.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1").arg(cadena.path()));
        c2.open();
        return c2;
    }

    // Case is ignored because PostgreSQL folds unquoted names to lower case while SQLite keeps
    // them as written.
    bool tieneColumna(const QString &tabla, const QString &columna)
    {
        return db().columnNames(tabla).contains(columna, Qt::CaseInsensitive);
    }
    QVariant valor(const QString &sql) { return db().query(sql).value(0); }
    // Also used to read a single stored number, not just a COUNT. A null reads as 0, so where null
    // and 0 must be told apart a test has to ask in another way.
    int cuenta(const QString &sql) { return valor(sql).toInt(); }
    // The rows of a query as text, for comparison on both engines.
    static std::vector<QStringList> filas(db::Connection &conn, const QString &sql) { return test::FilasTexto(conn, sql); }
    std::vector<QStringList> filas(const QString &sql) { return filas(db(), sql); }
    // The first column of each row, in the order the query gives, which is why most callers sort
    // explicitly.
    QStringList columna(const QString &sql)
    {
        QStringList out;
        for (const QStringList &f : filas(sql))
            out << f.at(0);
        return out;
    }

    // Runs the two halves of the upgrade in their start-up order. The result of the first is
    // dropped here; tests that use this look at the tables, the stored version and the day log
    // instead.
    void pasada()
    {
        ActualizaEsquemaArranque(t.app());
        ActualizaEsquemaTardio(t.app());
    }

    test::TestApp t;
};

// Follows one database through two passes. The rows stored first are picked so that each filling
// step meets an ordinary value and its edge cases; between the passes some filled values are
// changed by hand to show that the second pass fills nothing again.
TEST_P(ActualizaEsquemaTest, ThePassBringsAnOldDatabaseForwardFillsWhatItAddsAndASecondPassChangesNothing)
{
    // Pictures 9, A, 28 and null cover a known number, a text, a picture without seats and a
    // missing one. Customer 1 has an empty trade name and customer 2 a null one, which the server
    // treats differently. Modifier X1 has no numeric code and must still survive the regrouping.
    db().executeScript(QStringLiteral(
        "INSERT INTO Aparcados (Aparcado, Operador) VALUES (1, 'ANA');"
        "INSERT INTO Aparcados (Aparcado, Operador) VALUES (2, 'LUIS');"
        "INSERT INTO DefMesas (nMesa, Codigo, Foto) VALUES ('1', 1, '9');"
        "INSERT INTO DefMesas (nMesa, Codigo, Foto) VALUES ('2', 2, 'A');"
        "INSERT INTO DefMesas (nMesa, Codigo, Foto) VALUES ('3', 3, '28');"
        "INSERT INTO DefMesas (nMesa, Codigo, Foto) VALUES ('4', 4, NULL);"
        "INSERT INTO MaestroFamilia (Codigo, Descripcion, TipoCalifica) VALUES ('01', 'Carnes', 3);"
        "INSERT INTO MaestroFamilia (Codigo, Descripcion, TipoCalifica) VALUES ('02', 'Vinos', 0);"
        "INSERT INTO MaestroArticulos (Codigo, Descripcion, CodigoFamilia) VALUES ('A1', 'Filete', '01');"
        "INSERT INTO MaestroArticulos (Codigo, Descripcion, CodigoFamilia) VALUES ('A2', 'Tinto', '02');"
        "INSERT INTO Calificadores (Codigo, Descripcion) VALUES ('5', 'Poco hecho');"
        "INSERT INTO Calificadores (Codigo, Descripcion) VALUES ('7', 'A la plancha');"
        "INSERT INTO Calificadores (Codigo, Descripcion) VALUES ('60', 'Con hielo');"
        "INSERT INTO Calificadores (Codigo, Descripcion) VALUES ('150', 'Pa''llevar');"
        "INSERT INTO Calificadores (Codigo, Descripcion) VALUES ('X1', 'Sin código numérico');"
        "INSERT INTO Clientes (CodInterno, Nombre, Direccion, NombreComercial) VALUES ('1', 'Ana', 'Mayor 1', '');"
        "INSERT INTO Clientes (CodInterno, Nombre, Direccion) VALUES ('2', 'Luis', 'Sol 2');"
        "INSERT INTO Parametros (Codigo, Valor, Descripcion) VALUES ('CAJON_TIPO', '3', 'vieja');"
        "INSERT INTO AlmacenProductos (CodigoAlmacen, CodigoProducto, Stock) VALUES ('1', 'A1', 4);"
        "INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('SAL', 'Salón');"
        "INSERT INTO Reservas (nombre, mesa) VALUES ('Ana', '1');"
        "INSERT INTO Reservas (nombre, mesa) VALUES ('Luis', '2');"
        "INSERT INTO OrdenesImpresion (nmesa, tipo, caja) VALUES ('4', 0, '1')"));
    // The regrouping of the modifiers shows one notice, which has to be accepted for the pass to
    // go on.
    t.dialogs().expect("FrmMensaje", [](QDialog &d) { d.accept(); });

    pasada();

    // A server database brought up to date is marked so on this machine.
    EXPECT_EQ(LeeAjuste(t.app(), "ValoresDefecto", QStringLiteral("ENVIO_PALVO_CLOUD"), QString()),
              isServer() ? QStringLiteral("S") : QString());

    // A print order already queued gets no operator and carries no sale.
    EXPECT_EQ(filas(QStringLiteral("SELECT nmesa, operador FROM OrdenesImpresion")), (std::vector<QStringList>{{"4", ""}}));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM OrdenesImpresion WHERE FormaPago IS NULL AND Importe1 IS NULL "
                                    "AND Lineas IS NULL AND Comensales IS NULL")),
              1);
    EXPECT_TRUE(db().tableExists(QStringLiteral("ModificaArticulosWeb")));

    // Stored reservations keep their number; they come from no outside
    // service; an existing place takes reservations.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Reservas WHERE nReserva = id AND reserva_cover = '0'")), 2);
    // The flag is bound as a value instead of being written into the SQL, because the two engines
    // store yes differently.
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) FROM LugaresServicios WHERE reservasolopalvo = ?"), {true})
                  .value(0)
                  .toInt(),
              1);

    // Each parked ticket takes its own operator as the person responsible.
    EXPECT_EQ(columna(QStringLiteral("SELECT Responsable FROM Aparcados ORDER BY Aparcado")),
              (QStringList{"ANA", "LUIS"}));
    for (const auto &[tabla, columnas] : kColumnasNuevas.asKeyValueRange())
        for (const QString &c : columnas)
            EXPECT_TRUE(tieneColumna(tabla, c)) << tabla.toStdString() << "." << c.toStdString();
    for (const char *tabla : {"IVASTOTALES", "MesasBorradas", "Lotes", "ArticulosProveedor", "AutoLotes",
                              "LotesHistorico", "CalificadorGrupo", "ImpresorasRemotasDefecto"})
        EXPECT_TRUE(db().tableExists(QString::fromLatin1(tabla))) << tabla;
    // CreaTablasIdiomas by itself makes this table on the server only. It is expected on both
    // engines here because the pass ends by applying the full current schema.
    EXPECT_EQ(db().tableExists(QStringLiteral("ArticuloIdioma")), true);  // the whole schema follows the steps

    // Capacities from the table's picture.
    EXPECT_EQ(filas(QStringLiteral("SELECT MaxPax, MinPax FROM DefMesas ORDER BY nMesa")),
              (std::vector<QStringList>{{"4", "2"}, {"4", "2"}, {"0", "0"}, {"4", "2"}}));
    // The new counter starts at 0 in the four tables, including the one without a picture.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM DefMesas WHERE CantidadEnvioCocina = 0")), 4);

    // Qualifiers in their groups, the first group ordered by description;
    // nothing lost, the apostrophe kept.
    EXPECT_EQ(columna(QStringLiteral("SELECT Descripcion FROM CalificadorGrupo ORDER BY orden")),
              (QStringList{"Comidas", "Bebidas", "Otros", "Temporales"}));
    // The join drops a modifier whose grupo_id matches no group, so such a modifier would come
    // back as an empty name and fail the comparison.
    const auto grupo = [&](const char *codigo) {
        return valor(QStringLiteral("SELECT g.Descripcion FROM Calificadores c JOIN CalificadorGrupo g ON g.Id = c.grupo_id "
                                    "WHERE c.Codigo = '%1'").arg(QLatin1String(codigo)))
            .toString();
    };
    EXPECT_EQ(grupo("5"), QStringLiteral("Comidas"));
    EXPECT_EQ(grupo("60"), QStringLiteral("Bebidas"));
    EXPECT_EQ(grupo("150"), QStringLiteral("Otros"));
    // Order within the group goes by description and not by code: "A la plancha" (7) comes before
    // "Poco hecho" (5), so they get 1 and 2.
    EXPECT_EQ(filas(QStringLiteral("SELECT Codigo, orden FROM Calificadores WHERE Codigo IN ('5', '7') ORDER BY orden")),
              (std::vector<QStringList>{{"7", "1"}, {"5", "2"}}));
    EXPECT_EQ(valor(QStringLiteral("SELECT Descripcion FROM Calificadores WHERE Codigo = '150'")), QVariant("Pa'llevar"));
    // The five stored modifiers are still there, the one with code X1 included.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Calificadores")), 5);

    // The family's former qualifier kind moved to its articles.
    EXPECT_EQ(columna(QStringLiteral("SELECT CalificadorDefecto FROM MaestroArticulos WHERE Codigo IN ('A1', 'A2') ORDER BY Codigo")),
              (QStringList{"3", "0"}));
    // Moving the kind leaves 0 in the family. Family 01 held 3, now found in article A1, so from
    // here on the article's column is the only copy of that value.
    EXPECT_EQ(columna(QStringLiteral("SELECT TipoCalifica FROM MaestroFamilia ORDER BY Codigo")),
              (QStringList{"0", "0"}));
    // A family that had no parent column gets "XX" as its parent.
    EXPECT_EQ(valor(QStringLiteral("SELECT Padre FROM MaestroFamilia WHERE Codigo = '01'")), QVariant("XX"));

    // Customers: on the server only nulls take a value; a desktop file keeps
    // them empty.
    const std::vector<QStringList> clientes =
        isServer() ? std::vector<QStringList>{{"", "Mayor 1", "Mayor 1", "Sin Email", "-", "01/01/2010", "1"},
                                              {"Luis", "Sol 2", "Sol 2", "Sin Email", "-", "01/01/2010", "1"}}
                   : std::vector<QStringList>{{"", "", "", "", "-", "", "1"}, {"Luis", "", "", "", "-", "", "1"}};
    // In the server's rows customer 1 keeps the empty trade name, since it was not null, while
    // customer 2's null one takes the name "Luis". A desktop file fills that name, the "-" and the
    // tariff but leaves the other columns without a value.
    EXPECT_EQ(filas(QStringLiteral("SELECT NombreComercial, DireccionPedido, PoblacionPedido, email, CCC, FechaAlta, "
                                        "TarifaPresupuesto FROM Clientes ORDER BY CodInterno")),
              clientes);
    if (!isServer()) {
        // filas() shows null and empty text alike, so the nulls of the desktop file are checked
        // with a query of their own.
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Clientes WHERE email IS NULL AND FechaAlta IS NULL")), 2);
    }
    // The older description "vieja" is replaced while the parameter itself is kept.
    EXPECT_EQ(valor(QStringLiteral("SELECT Descripcion FROM Parametros WHERE Codigo = 'CAJON_TIPO'")),
              QVariant("1 CashDro 2 CashLogic 3 CG 4 Glory 5 VNE 6 Gunnebo 7 Cashkeeper"));
    EXPECT_EQ(valor(QStringLiteral("SELECT Descripcion FROM MaestroArticulos WHERE Codigo = '0099'")), QVariant("Prepago"));
    EXPECT_EQ(columna(QStringLiteral("SELECT Descripcion FROM ImpresorasRemotasDefecto ORDER BY id")).size(), 0u)
        << "the remote printers step belongs to the load sequence";
    // The existing stock row gets a time stamp and is marked as not remote.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM AlmacenProductos WHERE FechaHora IS NOT NULL AND Remoto = 0")), 1);
    if (isServer()) {
        // SetUp() made this column smallint, so "integer" shows that it was widened. The names are
        // in lower case because that is how information_schema holds unquoted ones.
        EXPECT_EQ(valor(QStringLiteral("SELECT data_type FROM information_schema.columns WHERE table_name = 'ventassinzeta' "
                                       "AND column_name = 'ncomensales'")),
                  QVariant("integer"));
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT Valor FROM Parametros WHERE Codigo = 'VERSION_ACTUALIZA'")), QVariant(QString::number(db::CurrentSchemaVersion)));
    // A failed step doesn't stop the pass, so the log has to be looked at to know that none
    // failed.
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("Error al actualizar"))) << t.dayLog().toStdString();

    // A second pass (a till that stopped before storing the version) finds
    // everything done: no notice, no new rows, hand-made values kept.
    db().execute(QStringLiteral("UPDATE DefMesas SET MaxPax = 12 WHERE nMesa = '1'"));
    db().execute(QStringLiteral("UPDATE Aparcados SET Responsable = 'OTRO'"));
    db().execute(QStringLiteral("UPDATE Reservas SET nReserva = 77 WHERE nombre = 'Ana'"));
    // The first pass stored the new version. Setting the state back to 30 makes the steps run
    // again, now on tables that already have their columns.
    t->state<ParametrosCierre>().VersionBaseDatos = 30;
    pasada();
    // Ana's reservation was renumbered by hand. A step that filled nReserva again from id would
    // lose the 77.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT nReserva FROM Reservas WHERE nombre = 'Ana'")), 77);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM CalificadorGrupo")), 4);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MaestroArticulos WHERE Codigo = '0099'")), 1);
    // Picture 9 gives 4 seats, so a repeated filling would turn the 12 back into 4.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT MaxPax FROM DefMesas WHERE nMesa = '1'")), 12);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Aparcados WHERE Responsable = 'OTRO'")), 2);
    // The family's kind is 0 by now. Copying it a second time would overwrite the article's 3,
    // which is why the move may happen only in the run that adds the column.
    EXPECT_EQ(db().query(QStringLiteral("SELECT CalificadorDefecto FROM MaestroArticulos WHERE Codigo = 'A1'")).value(0), QVariant(3));
}

// Covers the steps for the web menu, online orders, surcharge and customers, with the hairdresser
// mode on. The first pass fills the new columns; the values are then changed by hand and a second
// pass has to leave them as they are.
TEST_P(ActualizaEsquemaTest, WebMenuOrdersSurchargeAndCustomerStepsFillOnlyInTheRunThatAddsTheirColumns)
{
    // Articles B1 to B4 pair four tax rates with four kinds of touch caption: its own text, empty,
    // null, and one equal to the description. The customers cover null and empty bank accounts,
    // and an apostrophe that must get through the packing.
    db().executeScript(QStringLiteral(
        "INSERT INTO DefMesas (nMesa, Codigo, Foto) VALUES ('1', 1, '9');"
        "INSERT INTO FormasPago (Codigo, Descripcion) VALUES ('CON', 'Contado');"
        "INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, IVAarticulo) VALUES ('B1', 'Cerveza', 'Caña', 21);"
        "INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, IVAarticulo) VALUES ('B2', 'Agua', '', 10);"
        "INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, IVAarticulo) VALUES ('B3', 'Pan', NULL, 7);"
        "INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, IVAarticulo) VALUES ('B4', 'Leche', 'Leche', 4);"
        "INSERT INTO TiposIva (CodigoIva, Descripcion) VALUES (21, 'General');"
        "INSERT INTO TiposIva (CodigoIva, Descripcion) VALUES (10, 'Reducido');"
        "INSERT INTO TiposIva (CodigoIva, Descripcion) VALUES (7, 'Antiguo');"
        "INSERT INTO TiposIva (CodigoIva, Descripcion) VALUES (4, 'Superreducido');"
        "INSERT INTO Clientes (CodInterno, Nombre, NombreComercial, fax) VALUES ('1', 'Ana', 'Peluquería O''Neill', '912');"
        "INSERT INTO Clientes (CodInterno, Nombre, CCC, banco) VALUES ('2', 'Luis', '', 'BBVA');"
        "INSERT INTO LineasVentas (Documento, Linea, Cantidad) VALUES ('T1', 1, 1)"));
    // An older server kept the open table's number as text.
    for (const char *mesa : {"12", "B3", " 7x"})
        db().execute(QStringLiteral("INSERT INTO mesas (nmesa, descripcion) VALUES (?, 'x')"),
                     {isServer() ? QVariant(QString::fromLatin1(mesa)) : QVariant(QString::fromLatin1(mesa).trimmed().toInt())});
    // The fax is widened first (a desktop file rebuilds its customers'
    // table), so a packed text longer than its old 50 characters fits.
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, NombreComercial, CCC, banco, fax) VALUES "
                                "('3', 'Eva', 'Estética y Peluquería Eva Martín', 'ES9121000418450200051332', "
                                "'Banco de Castilla', '913 456 789')"));
    // The customers' data is packed into the fax only in this mode.
    t->state<ParametrosPantallaVentas>().EsPeluqueria = true;
    t.dialogs().expect("FrmMensaje", [](QDialog &d) { d.accept(); });

    // Flags read back as 1/0 on both engines (a desktop file stores yes as -1).
    const auto filasB = [&](const char *sql) {
        // The replacement goes over each cell of the result and not just the flags, so a number
        // that is really -1 would also read as 1. It suits queries whose numeric columns cannot
        // hold -1.
        std::vector<QStringList> out = filas(QString::fromUtf8(sql));
        for (QStringList &f : out)
            for (QString &v : f)
                v = v == u"true" || v == u"-1" ? QStringLiteral("1") : v == u"false" ? QStringLiteral("0") : v;
        return out;
    };

    pasada();
    // Some trouble is logged with the word "Fallo" and not with the upgrade's own error text, so
    // both are looked for.
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("Fallo"))) << t.dayLog().toStdString();
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("Error al actualizar"))) << t.dayLog().toStdString();

    if (isServer()) {
        // "12" becomes 12, "B3" doesn't begin with a digit and becomes 0, and " 7x" keeps its
        // leading number, 7.
        EXPECT_EQ(columna(QStringLiteral("SELECT nmesa FROM mesas ORDER BY nlinea")), (QStringList{"12", "0", "7"}));
    }
    // The web menu's marks start as eight zeros, and nobody holds the table: the holder reads as
    // empty.
    EXPECT_EQ(filas(QStringLiteral("SELECT AvisoCartaOnline, OperadorBloqueo FROM DefMesas")),
              (std::vector<QStringList>{{"00000000", ""}}));
    // The tables already stored take today's date for their notices.
    EXPECT_EQ(valor(QStringLiteral("SELECT AvisoFechaHora FROM DefMesas")).toDateTime(),
              QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    // The online orders' step widens the modifiers' description to 50.
    db().execute(QStringLiteral("INSERT INTO Calificadores (Codigo, Descripcion) VALUES ('L1', ?)"),
                 {QStringLiteral("Sin gluten, sin lactosa y con la salsa aparte")});
    // The text is 45 characters long, too long for the former 30 and within the new 50.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Calificadores WHERE Codigo = 'L1'")), 1);
    // A payment form stored before the upgrade stays visible on the tablets and isn't limited to
    // payments.
    EXPECT_EQ(filasB(("SELECT VisiblesTablets, SoloPagos FROM FormasPago")),
              (std::vector<QStringList>{{"1", "0"}}));
    // The remote printer's text is the touch caption. An empty one falls back on the description,
    // so B2 gets "Agua", while the null of B3 stays null. The surcharge follows the article's tax:
    // 21 gives 5.2, 10 gives 1.4, 4 gives 0.5, and 7 has none and gets 0.
    EXPECT_EQ(filasB(("SELECT Codigo, TextoImpresoraRemota, VerCartaVirtual, Online, PvpOnline, Alergenos, "
                                   "RecargoEquivalencia FROM MaestroArticulos WHERE Codigo LIKE 'B%' ORDER BY Codigo")),
              (std::vector<QStringList>{{"B1", "Caña", "1", "1", "1", "00000000000000", "5.2"},
                                         {"B2", "Agua", "1", "1", "1", "00000000000000", "1.4"},
                                         {"B3", "", "1", "1", "1", "00000000000000", "0"},
                                         {"B4", "Leche", "1", "1", "1", "00000000000000", "0.5"}}));
    EXPECT_TRUE(valor(QStringLiteral("SELECT TextoImpresoraRemota FROM MaestroArticulos WHERE Codigo = 'B3'")).isNull())
        << "a missing caption is no empty caption";
    // The tax types take the same surcharges as the articles, again with 0 for the rate of 7.
    EXPECT_EQ(filas(QStringLiteral("SELECT CodigoIva, CodigoRecargo FROM TiposIva ORDER BY CodigoIva")),
              (std::vector<QStringList>{{"4", "0.5"}, {"7", "0"}, {"10", "1.4"}, {"21", "5.2"}}));
    // Sales lines already stored get an empty remark and no surcharge, so their amounts mean the
    // same as before.
    EXPECT_EQ(filas(QStringLiteral("SELECT Observaciones, RecargoImporte, Recargo FROM LineasVentas")),
              (std::vector<QStringList>{{"", "0", "0"}}));
    // Hairdresser mode: bank account, bank, trade name and fax packed into
    // the fax, a missing value as "-", an empty one kept empty.
    std::vector<QStringList> clientes{{"-", "-", "Peluquería O'Neill", "-#-#Peluquería O'Neill#912"},
                                      {"", "BBVA", "Luis", "#BBVA#Luis#-"}};
    // Bank account, bank, trade name and fax joined by "#" make 87 characters here. The former
    // width of 50 could not hold them, so the column has to be widened before the packing.
    const QString empaquetado =
        QStringLiteral("ES9121000418450200051332#Banco de Castilla#Estética y Peluquería Eva Martín#913 456 789");
    clientes.push_back({QStringLiteral("ES9121000418450200051332"), QStringLiteral("Banco de Castilla"),
                        QStringLiteral("Estética y Peluquería Eva Martín"), empaquetado});
    // Customer 1 has neither account nor bank, hence "-#-#" before the name and 912. Customer 2
    // has an empty account, which leaves nothing before the first "#", a trade name taken from
    // "Luis", and "-" for the missing fax.
    EXPECT_EQ(filas(QStringLiteral("SELECT CCC, banco, NombreComercial, fax FROM Clientes ORDER BY CodInterno")), clientes);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM CalificadorGrupo WHERE orden = 99 AND descripcion = 'Temporales'")), 1);
    for (const char *tabla : {"AvisoWEB", "AvisoCocina", "ControlPresencia", "FamiliaCarta", "FamiliaCartaFamilia", "Carta",
                              "CartaFamiliaCarta", "PedidoOnline"})
        EXPECT_TRUE(db().tableExists(QString::fromLatin1(tabla))) << tabla;

    // Stored by hand afterwards: a later pass keeps it all, packs nothing
    // twice and adds no second group.
    db().executeScript(QStringLiteral("UPDATE TiposIva SET CodigoRecargo = 6 WHERE CodigoIva = 21;"
                                      "UPDATE MaestroArticulos SET RecargoEquivalencia = 1, Online = 0 WHERE Codigo = 'B1';"
                                      "UPDATE DefMesas SET AvisoCartaOnline = '10000000';"
                                      "INSERT INTO MaestroArticulos (Codigo, Descripcion) VALUES ('B5', 'Nuevo')"));
    // As in the test above, the state goes back to 30 so that the steps run on the hand-made
    // values.
    t->state<ParametrosCierre>().VersionBaseDatos = 30;
    pasada();
    EXPECT_EQ(valor(QStringLiteral("SELECT CodigoRecargo FROM TiposIva WHERE CodigoIva = 21")).toDouble(), 6.0);
    // B5 was added after the columns existed, so it has their default of 0 in both. A second
    // filling would have put Online at 1 in B1 and B5 alike.
    EXPECT_EQ(filasB(("SELECT RecargoEquivalencia, Online FROM MaestroArticulos WHERE Codigo IN ('B1', 'B5') "
                                   "ORDER BY Codigo")),
              (std::vector<QStringList>{{"1", "0"}, {"0", "0"}}));
    EXPECT_EQ(valor(QStringLiteral("SELECT AvisoCartaOnline FROM DefMesas")), QVariant("10000000"));
    // Packing a fax that is already packed would nest the whole text inside itself; the three
    // texts have to be equal to those of the first pass.
    QStringList faxes{"-#-#Peluquería O'Neill#912", "#BBVA#Luis#-"};
    faxes << empaquetado;
    EXPECT_EQ(columna(QStringLiteral("SELECT fax FROM Clientes ORDER BY CodInterno")), faxes);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM CalificadorGrupo WHERE orden = 99")), 1);
    if (isServer()) {
        EXPECT_EQ(columna(QStringLiteral("SELECT nmesa FROM mesas ORDER BY nlinea")), (QStringList{"12", "0", "7"}));
    }
}

// Every document stores what it takes back: the column is added at any
// start that finds it missing, whatever the database's version, once.
TEST_P(ActualizaEsquemaTest, TheCreditNoteKindIsAddedAtAnyStartThatLacksIt)
{
    // With the version already current the numbered steps would be skipped, so the column can only
    // come from this step's own look at the tables.
    t->state<ParametrosCierre>().VersionBaseDatos = tpv::db::CurrentSchemaVersion;
    // Makes sure that the older layout really lacks the column; otherwise the checks below would
    // pass without the step doing anything.
    ASSERT_FALSE(tieneColumna(QStringLiteral("VentasSinZeta"), QStringLiteral("Rectificacion")));
    EXPECT_TRUE(CreaCampoRectificacion(t.app()));
    EXPECT_TRUE(tieneColumna(QStringLiteral("VentasSinZeta"), QStringLiteral("Rectificacion")));
    EXPECT_TRUE(tieneColumna(QStringLiteral("Ventas"), QStringLiteral("Rectificacion")));
    // With the column in place the step has nothing to add, and that counts as success.
    EXPECT_TRUE(CreaCampoRectificacion(t.app()));
}

// Prepayment rows stored before the closings counted them are in no open
// period: the next X must not count them again; rows of later takings are.
TEST_P(ActualizaEsquemaTest, PrepaymentRowsAlreadyThereAreMarkedClosedWhenTheClosingMarkIsAdded)
{
    db().execute(QStringLiteral("INSERT INTO PrepagosReserva (NReserva, Tipo, Importe, FormaPago) VALUES (1, 'COBRO', 800, 'TAR')"));
    ASSERT_FALSE(tieneColumna(QStringLiteral("PrepagosReserva"), QStringLiteral("Z")));
    EXPECT_TRUE(CreaZetaPrepagos(t.app()));
    // The row stored before the column existed gets -1, which puts it outside the open period.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT Z FROM PrepagosReserva WHERE NReserva = 1")), -1);
    // Stored without a Z, so it takes the column's default of 0, the value of a row still waiting
    // for its closing.
    db().execute(QStringLiteral("INSERT INTO PrepagosReserva (NReserva, Tipo, Importe, FormaPago) VALUES (2, 'COBRO', 500, 'TAR')"));
    // The marking belongs to the run that adds the column. If this second run marked rows again,
    // the new taking would become -1 too and drop out of the next closing.
    EXPECT_TRUE(CreaZetaPrepagos(t.app()));
    EXPECT_EQ(columna(QStringLiteral("SELECT Z FROM PrepagosReserva ORDER BY NReserva")), (QStringList{"-1", "0"}));
}

// A bar upgrading one till at a time: the till still on the older program
// writes its version back at each of its starts. The upgraded till tells
// that once for each older version, converts what is left and never
// repeats the upgrade's notice.
TEST_P(ActualizaEsquemaTest, AnOlderTillsVersionWrittenBackIsToldOnceAndTheUpgradeIsNotRepeated)
{
    // One start of the upgraded till. The version it read is handed in apart from the one stored
    // in the table, so a test can also play a till that read the row before another till changed
    // it. The notice comes back through the out parameter.
    const auto arranque = [&](int versionLeida) {
        t->state<ParametrosCierre>().VersionBaseDatos = short(versionLeida);
        AvisoEsquema aviso;
        EXPECT_TRUE(ActualizaEsquemaArranque(t.app(), &aviso));
        return aviso;
    };
    // What the older till does at its start: it changes the stored row only, not this till's
    // state.
    const auto cajaAnterior = [&](int version) {
        db().execute(QStringLiteral("UPDATE Parametros SET Valor = ? WHERE Codigo = 'VERSION_ACTUALIZA'"), {QString::number(version)});
    };
    t->state<InterruptoresInicio>().VersionEsquemaPrograma = short(db::CurrentSchemaVersion);
    const QString hasta = QString::number(db::CurrentSchemaVersion);

    t.dialogs().expect("FrmMensaje", [](QDialog &d) { d.accept(); });  // the modifiers converted once
    const AvisoEsquema primera = arranque(30);
    // The full upgrade from 30 gives the ordinary notice, which does not stay on the screen.
    EXPECT_EQ(primera.texto, QStringLiteral("Base de datos actualizada a la versión ") + hasta);
    EXPECT_FALSE(primera.permanece);

    const int anterior = db::CurrentSchemaVersion - 1;
    cajaAnterior(anterior);
    // Only one version behind, and the layout is already the new one. The text therefore speaks of
    // another till with an older program and stays on the screen.
    const AvisoEsquema segunda = arranque(anterior);
    EXPECT_TRUE(segunda.permanece);
    EXPECT_TRUE(segunda.texto.startsWith(QStringLiteral("Una caja con una versión anterior del programa")))
        << segunda.texto.toStdString();
    EXPECT_TRUE(segunda.texto.contains(QStringLiteral("(versión %1; la de esta caja es la %2)").arg(anterior).arg(hasta)))
        << segunda.texto.toStdString();
    // The older till's number has been replaced by the current version again.
    EXPECT_EQ(valor(QStringLiteral("SELECT Valor FROM Parametros WHERE Codigo = 'VERSION_ACTUALIZA'")), QVariant(hasta));

    // The older till starts again, and so does this one: nothing to say.
    cajaAnterior(anterior);
    EXPECT_TRUE(arranque(anterior).texto.isEmpty());
    // A till that read the version before another's upgrade was stored.
    EXPECT_TRUE(arranque(30).texto.isEmpty());
    // Four starts so far have read an older version, yet only the first is logged as an upgrade.
    EXPECT_EQ(t.dayLog().count(QStringLiteral("Base de datos actualizada de la versión")), 1) << t.dayLog().toStdString();
    EXPECT_EQ(t.dayLog().count(QStringLiteral("Filas aún sin convertir")), 0) << t.dayLog().toStdString();

    // A till on a still older program is another one to tell.
    cajaAnterior(anterior - 1);
    // Having told about one older version does not silence a different one: this number is lower
    // still and gets its own notice.
    EXPECT_TRUE(arranque(anterior - 1).texto.contains(QStringLiteral("(versión %1;").arg(anterior - 1)));
}

// Only the state is raised to the current version. The tables are still those of the older layout,
// so a step that ran in spite of that would leave a visible trace.
TEST_P(ActualizaEsquemaTest, AnUpToDateDatabaseRunsNoStep)
{
    t->state<ParametrosCierre>().VersionBaseDatos = tpv::db::CurrentSchemaVersion;
    pasada();
    EXPECT_FALSE(tieneColumna(QStringLiteral("Aparcados"), QStringLiteral("Responsable")));
    // The mark on this machine is written by a finished upgrade and not by a start that had
    // nothing to do.
    EXPECT_EQ(LeeAjuste(t.app(), "ValoresDefecto", QStringLiteral("ENVIO_PALVO_CLOUD"), QString()), QString());
    EXPECT_FALSE(db().tableExists(QStringLiteral("CalificadorGrupo")));
}

// A database an older release made has the profiles table without the
// default profile: the upgrade to 48 adds it once, after the bar's own
// profiles, and never over a profile of code 1 the bar has.
TEST_P(ActualizaEsquemaTest, TheDefaultKitchenProfileIsAddedOnceWhereNoProfileHasItsCode)
{
    // The row the upgrade adds: code 1, the seven days, from 00:00 to 23:59, with the remaining
    // columns at 0 or empty.
    const std::vector<QStringList> defecto{{"1", "Defecto", "LMXJVSD", "00:00", "23:59", "0", "", "", ""}};
    // One database to upgrade: its version, the bar's own profiles as the literal text of a VALUES
    // list, where an empty text means none, and the rows expected afterwards.
    struct Caso {
        const char *nombre;
        int version;
        const char *perfiles;  // the bar's rows: Codigo, Descripcion, Dias, HoraInicio, HoraFin
        std::vector<QStringList> quedan;
    } casos[] = {
        {"no profile", 47, "", defecto},
        {"the bar's own code 1", 47, "(1, 'Noche', 'VS', '20:00', '02:00')",
         {{"1", "Noche", "VS", "20:00", "02:00", "0", "", "", ""}}},
        {"other profiles first", 46, "(2, 'Terraza', 'LMXJVSD', '12:00', '16:00')",
         {{"2", "Terraza", "LMXJVSD", "12:00", "16:00", "0", "", "", ""}, defecto.front()}},
        {"already at 48", 48, "", {}},
    };
    // Sorted by id, the order of insertion, so the result also shows that the default profile
    // comes after the bar's own.
    const QString consulta = QStringLiteral("SELECT Codigo, Descripcion, Dias, HoraInicio, HoraFin, Emergencias, "
                                            "COALESCE(Lugares, ''), TicketPda, FacturaPda FROM ImpresorasRemotasPerfiles ORDER BY id");
    t->state<InterruptoresInicio>().VersionEsquemaPrograma = short(db::CurrentSchemaVersion);
    t.dialogs().expect("FrmMensaje", [](QDialog &d) { d.accept(); });  // the modifiers converted once
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The cases share one database, and each begins with an empty profiles table.
        db().execute(QStringLiteral("DELETE FROM ImpresorasRemotasPerfiles"));
        if (*c.perfiles)
            db().execute(QStringLiteral("INSERT INTO ImpresorasRemotasPerfiles (Codigo, Descripcion, Dias, HoraInicio, HoraFin) "
                                        "VALUES ")
                         + QString::fromLatin1(c.perfiles));
        db().execute(QStringLiteral("UPDATE Parametros SET Valor = ? WHERE Codigo = 'VERSION_ACTUALIZA'"), {c.version});
        // The stored row and the state have to agree on the version of the case, as they would
        // after a real start.
        t->state<ParametrosCierre>().VersionBaseDatos = short(c.version);
        pasada();
        // With version 46 and profile 2 present, code 1 is free and is added behind it. A bar
        // whose code 1 is "Noche" keeps just that row. At 48 the step is already past, so an empty
        // table stays empty.
        EXPECT_EQ(filas(consulta), c.quedan);
        // The next start, at the new version, adds nothing.
        t->state<ParametrosCierre>().VersionBaseDatos = short(db::CurrentSchemaVersion);
        pasada();
        EXPECT_EQ(filas(consulta), c.quedan);
    }
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("Error al actualizar"))) << t.dayLog().toStdString();
}

// A profiles table that cannot be brought to its layout (a view of that
// name stands in its place) leaves the upgrade's own line in the day log
// and the step failed; the start goes on.
TEST_P(ActualizaEsquemaTest, AFailedKitchenProfilesUpgradeIsLogged)
{
    // A view cannot take the name while the table is there, so the table goes first.
    db().execute(QStringLiteral("DROP TABLE ImpresorasRemotasPerfiles"));
    db().execute(QStringLiteral("CREATE VIEW ImpresorasRemotasPerfiles AS SELECT 2 AS Codigo"));
    // One version below the step's own, so that the step has work to do and doesn't return at
    // once.
    t->state<ParametrosCierre>().VersionBaseDatos = short(kVersionPerfilCocinaDefecto - 1);
    EXPECT_FALSE(CreaPerfilCocinaDefecto(t.app()));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Error en ModificaEstrucuta de impresoras remotas ")))
        << t.dayLog().toStdString();
    db().execute(QStringLiteral("DROP VIEW ImpresorasRemotasPerfiles"));
}

// A version-49 database kept the kitchen-screen rows' table number as a
// number and their article code at 20 characters: the upgrade keeps each
// stored number as its text, takes a text table number and the wider code,
// and a second run changes nothing.
TEST_P(ActualizaEsquemaTest, KitchenScreenRowsKeepTheirTableNumberAsTextAfterTheUpgrade)
{
    // Starts as the first table of the schema just to have a value, and is replaced when the name
    // matches. The assertion after the loop stops the test if no table did.
    db::SchemaTable v49 = db::currentSchema().front();
    for (const db::SchemaTable &tabla : db::currentSchema())
        if (tabla.name.compare(QStringLiteral("avisococina"), Qt::CaseInsensitive) == 0)
            v49 = tabla;
    ASSERT_EQ(v49.name.toLower(), QStringLiteral("avisococina"));
    for (db::SchemaColumn &c : v49.columns) {
        // The whole column description is replaced by a nullable-or-not, length and default set
        // for a plain number, keeping only its name.
        if (c.name.compare(QStringLiteral("NMESA"), Qt::CaseInsensitive) == 0)
            c = {c.name, db::ColumnType::Int, 0, false, QString()};
        if (c.name.compare(QStringLiteral("Codigo"), Qt::CaseInsensitive) == 0)
            c.length = 20;
    }
    // SetUp() left this table out, as it is one of the new ones, so this call creates it in its
    // version-49 form.
    db::applySchema(db(), {v49});
    const QString fila = QStringLiteral("INSERT INTO avisococina (Nlinea, NMESA, Descripcion, NumeroPedido, Codigo) "
                                        "VALUES (1, ?, 'Sopa', 9, ?)");
    // The code fills the former 20 characters completely, to show that nothing is cut when the
    // column is widened.
    db().execute(fila, {12, QString(20, u'C')});
    db().execute(fila, {QVariant(), QStringLiteral("A1")});
    db().execute(QStringLiteral("UPDATE Parametros SET Valor = '49' WHERE Codigo = 'VERSION_ACTUALIZA'"));
    t->state<ParametrosCierre>().VersionBaseDatos = 49;
    t->state<InterruptoresInicio>().VersionEsquemaPrograma = short(db::CurrentSchemaVersion);
    t.dialogs().expect("FrmMensaje", [](QDialog &d) { d.accept(); });  // the modifiers converted once
    pasada();

    const QString consulta = QStringLiteral("SELECT id, NMESA, Descripcion, NumeroPedido, Codigo FROM avisococina ORDER BY id");
    // The number 12 reads as "12" both before and after the change, and the missing table number
    // shows as an empty text.
    const std::vector<QStringList> guardadas{{"1", "12", "Sopa", "9", QString(20, u'C')}, {"2", "", "Sopa", "9", "A1"}};
    EXPECT_EQ(filas(consulta), guardadas);
    // filas() turns each value into text, which would hide a column still holding numbers. The
    // value is therefore compared as the engine returns it.
    EXPECT_EQ(db().query(QStringLiteral("SELECT NMESA FROM avisococina WHERE id = 1")).value(0), QVariant(QStringLiteral("12")));
    // A row without a table number has to keep null and not become an empty text.
    EXPECT_TRUE(db().query(QStringLiteral("SELECT NMESA FROM avisococina WHERE id = 2")).isNull(QStringLiteral("NMESA")));
    // A statement of its own: the server keeps the parameter types a
    // statement was first prepared with.
    const QString nueva = QStringLiteral("INSERT INTO avisococina (NMESA, Codigo, Nlinea) VALUES (?, ?, 2)");
    // None of these survives as a number: two hold letters, and "012" would lose its leading zero.
    // The code of 50 characters is the longest the new column takes.
    for (const char *mesa : {"T3", "Barra 2", "012"})
        db().execute(nueva, {QString::fromLatin1(mesa), QString(50, u'D')});
    EXPECT_EQ(columna(QStringLiteral("SELECT NMESA FROM avisococina WHERE id > 2 ORDER BY id")),
              (QStringList{QStringLiteral("T3"), QStringLiteral("Barra 2"), QStringLiteral("012")}));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM avisococina WHERE NMESA = '12' AND NumeroPedido = 9")), 1);
    // One character beyond the new width is refused, so the column was widened to 50 and not left
    // without a limit.
    EXPECT_ANY_THROW(db().execute(nueva, {QStringLiteral("T4"), QString(51, u'D')}));

    // Called directly, apart from the version check, on a table that is already converted.
    EXPECT_TRUE(ConvierteMesaAvisoCocina(t.app()));
    // Two older rows and three new ones; the refused insert left nothing behind.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM avisococina")), 5);
    EXPECT_EQ(filas(consulta).front(), guardadas.front());
    const QString log = t.dayLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Base de datos actualizada de la versión 49 a la versión %1")
                                 .arg(db::CurrentSchemaVersion)))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Error al actualizar"))) << log.toStdString();
}

// A version-50 database held the customers' address columns to 100 and 50
// characters: after the upgrade they take texts of any length, and the
// customers stored keep their rows.
TEST_P(ActualizaEsquemaTest, TheCustomersAddressColumnsTakeAnyLengthAfterTheUpgrade)
{
    // The five columns that lose their limit. Other columns of the same table keep theirs, as the
    // check on the telephone shows.
    const QStringList columnas{QStringLiteral("Direccion"), QStringLiteral("poblacion"), QStringLiteral("NombreComercial"),
                               QStringLiteral("DireccionPedido"), QStringLiteral("PoblacionPedido")};
    db::SchemaTable v50 = db::currentSchema().front();
    for (const db::SchemaTable &tabla : db::currentSchema())
        if (tabla.name.compare(QStringLiteral("Clientes"), Qt::CaseInsensitive) == 0)
            v50 = tabla;
    ASSERT_EQ(v50.name, QStringLiteral("Clientes"));
    for (db::SchemaColumn &c : v50.columns)
        if (columnas.contains(c.name)) {
            c.type = db::ColumnType::Text;
            // The address had 100 characters and the other four had 50.
            c.length = c.name == u"Direccion" ? 100 : 50;
        }
    // SetUp() has already made the customers in the still older layout, so that table is dropped
    // and built anew in its version-50 form.
    db().execute(QStringLiteral("DROP TABLE Clientes"));
    db::applySchema(db(), {v50});
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Direccion) VALUES ('1', 'Ana', 'Mayor 1')"));
    // Shows that the limit is in force before the upgrade; without this, the long texts below
    // would prove nothing.
    EXPECT_ANY_THROW(db().execute(QStringLiteral("UPDATE Clientes SET poblacion = ? WHERE CodInterno = '1'"),
                                  {QString(51, u'p')}));
    db().execute(QStringLiteral("UPDATE Parametros SET Valor = '50' WHERE Codigo = 'VERSION_ACTUALIZA'"));
    t->state<ParametrosCierre>().VersionBaseDatos = 50;
    t->state<InterruptoresInicio>().VersionEsquemaPrograma = short(db::CurrentSchemaVersion);
    t.dialogs().expect("FrmMensaje", [](QDialog &d) { d.accept(); });  // the modifiers converted once
    pasada();

    const QString larga(300, u'x');
    for (const QString &c : columnas) {
        SCOPED_TRACE(c.toStdString());
        // A column's name cannot be a bound parameter, so it is put into the SQL from the fixed
        // list above, while the text itself is bound.
        db().execute(QStringLiteral("UPDATE Clientes SET %1 = ? WHERE CodInterno = '1'").arg(c), {larga});
        EXPECT_EQ(db().query(QStringLiteral("SELECT %1 FROM Clientes WHERE CodInterno = '1'").arg(c)).value(0).toString(),
                  larga);
    }
    // Still the one customer stored before the upgrade: changing the columns neither lost nor
    // doubled the row.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Clientes")), 1);
    EXPECT_EQ(db().query(QStringLiteral("SELECT Nombre FROM Clientes")).value(0).toString(), QStringLiteral("Ana"));
    // A column outside the list goes on refusing a text that is too long.
    EXPECT_ANY_THROW(db().execute(QStringLiteral("UPDATE Clientes SET Telefono = ? WHERE CodInterno = '1'"),
                                  {QString(31, u't')}));
    const QString log = t.dayLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Base de datos actualizada de la versión 50 a la versión %1")
                                 .arg(db::CurrentSchemaVersion)))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Error al actualizar"))) << log.toStdString();
}

// The repair looks for lines whose unit price equals the quantity while the amount says otherwise.
// Only the price may change; quantity, amount and the document's totals are read back to prove it.
TEST_P(ActualizaEsquemaTest, UnitPricesHoldingTheQuantityAreRepairedWithoutTouchingAnyAmount)
{
    struct Caso {
        const char *documento;
        double cantidad, unitario, importe;
        double esperado;
    };
    // In T2 the price 3 equals the quantity 3, but 3 x 3 is 9 and the line's amount is 7.5, so the
    // price becomes 7.5 / 3 = 2.5. In T5 the product 9 and the amount 9.005 agree to two decimals.
    // T6 doesn't add up either, but its price isn't the quantity, so it is left.
    const Caso casos[] = {
        {"T1", 2, 2, 4, 2},        // the amount confirms the price
        {"T2", 3, 3, 7.5, 2.5},    // repaired
        {"T3", 0, 0, 5, 0},        // no quantity: expected price 0
        {"T4", 4, 4, 0, 4},        // no amount: never changed
        {"T5", 3, 3, 9.005, 3},    // differs only beyond the second decimal
        {"T6", 2, 5, 7, 5},        // price is not the quantity
    };
    for (const char *tabla : {"LineasVentas", "LineasVentasSinZeta"})
        for (const Caso &c : casos)
            db().execute(QStringLiteral("INSERT INTO %1 (Documento, Linea, Cantidad, PUnitario, Numerico) VALUES (?, 1, ?, ?, ?)")
                             .arg(QLatin1String(tabla)),
                         {QString::fromLatin1(c.documento), c.cantidad, c.unitario, c.importe});
    // The document of the repaired line, to show that its stored totals are not worked out again.
    db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Importe, Base, IVA) VALUES ('T2', 7.5, 6.82, 0.68)"));

    // One repaired line in each of the two tables, closed and open period: T2 twice.
    EXPECT_EQ(CorrigePrecioUnitarioLineas(t.app()), 2);
    for (const char *tabla : {"LineasVentas", "LineasVentasSinZeta"})
        for (const Caso &c : casos) {
            const auto fila = db().query(QStringLiteral("SELECT Cantidad, PUnitario, Numerico FROM %1 WHERE Documento = ?")
                                             .arg(QLatin1String(tabla)),
                                         {QString::fromLatin1(c.documento)});
            EXPECT_DOUBLE_EQ(fila.value("PUnitario").toDouble(), c.esperado) << tabla << " " << c.documento;
            EXPECT_DOUBLE_EQ(fila.value("Numerico").toDouble(), c.importe) << tabla << " " << c.documento;
            EXPECT_DOUBLE_EQ(fila.value("Cantidad").toDouble(), c.cantidad) << tabla << " " << c.documento;
        }
    EXPECT_EQ(filas(QStringLiteral("SELECT Importe, Base, IVA FROM VentasSinZeta")),
              (std::vector<QStringList>{{"7.5", "6.82", "0.68"}}));
    // The repaired price no longer equals the quantity, so a second run finds nothing to change.
    EXPECT_EQ(CorrigePrecioUnitarioLineas(t.app()), 0);
}

// The line-reference step walks every table of the floor plan under the
// busy pointer, and leaves the default arrow however it went.
TEST_P(ActualizaEsquemaTest, TheLineReferenceStepEndsOnTheDefaultArrow)
{
    // The busy pointer is set beforehand, so the check is not met merely because nobody had
    // changed the pointer.
    PonPunteroEspera();
    CreaCamposReferenciaLinea(t.app());
    EXPECT_FALSE(QGuiApplication::overrideCursor()) << "the default arrow is back";
}

// A document is annulled when another one names it in DocumentoAnula, and the two may lie in
// different tables: the closed period in Ventas, the open one in VentasSinZeta.
TEST_P(ActualizaEsquemaTest, AnnulledFlagsFollowTheAnnullingDocumentsInEitherPeriod)
{
    // F3, in the open period, annuls F1 of the closed one; F5 annuls F4 within the same table. F6
    // names a document that doesn't exist, and '0' means that nothing is annulled.
    db().executeScript(QStringLiteral(
        "INSERT INTO Ventas (Documento, DocumentoAnula) VALUES ('F1', '0');"
        "INSERT INTO Ventas (Documento, DocumentoAnula) VALUES ('F2', '0');"
        "INSERT INTO VentasSinZeta (Documento, DocumentoAnula) VALUES ('F3', 'F1');"
        "INSERT INTO VentasSinZeta (Documento, DocumentoAnula) VALUES ('F4', '0');"
        "INSERT INTO VentasSinZeta (Documento, DocumentoAnula) VALUES ('F5', 'F4');"
        "INSERT INTO VentasSinZeta (Documento, DocumentoAnula) VALUES ('F6', 'NO_EXISTE')"));
    // Reads both tables in one sorted list, so a flag set in the wrong one of them would still
    // show up.
    const auto anulados = [&] {
        return columna(QStringLiteral("SELECT Documento FROM Ventas WHERE EstoyAnulado <> 0 UNION "
                                      "SELECT Documento FROM VentasSinZeta WHERE EstoyAnulado <> 0 ORDER BY 1"));
    };
    PonPunteroEspera();
    EXPECT_TRUE(CreaEstoyAnulado(t.app()));
    EXPECT_FALSE(QGuiApplication::overrideCursor()) << "the default arrow is back";
    EXPECT_EQ(anulados(), (QStringList{"F1", "F4"}));
    // A flag without an annulling document is put right; a second run changes nothing else.
    db().execute(QStringLiteral("UPDATE Ventas SET EstoyAnulado = 1 WHERE Documento = 'F2'"));
    // F2 was flagged by hand and no document annuls it, so working the flags out again clears it.
    EXPECT_TRUE(CreaEstoyAnulado(t.app()));
    EXPECT_EQ(anulados(), (QStringList{"F1", "F4"}));
    // Sets the flag on one document by its number, without looking for an annulling document. F2
    // lies in the closed period and is found there.
    MarcaDocumentoAnulado(t.app(), QStringLiteral("F2"));
    EXPECT_EQ(anulados(), (QStringList{"F1", "F2", "F4"}));
    // The reference to a missing document created no row.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM VentasSinZeta")), 4);
}

// The id columns an older server database keeps on the sales tables go,
// with the line tables' keys that rest on them; a table without one is
// passed over, and the rows stay. The desktop file is left as it is.
TEST_P(ActualizaEsquemaTest, OlderIdColumnsOfTheSalesTablesAreDroppedOnTheServerOnly)
{
    // Three of the four sales tables get the older column. VentasSinZeta is left without it, as
    // the case to be passed over.
    db().execute(QStringLiteral("ALTER TABLE LineasVentas ADD COLUMN id INTEGER"));
    db().execute(QStringLiteral("ALTER TABLE LineasVentasSinZeta ADD COLUMN id INTEGER"));
    db().execute(QStringLiteral("ALTER TABLE Ventas ADD COLUMN id INTEGER"));
    if (isServer()) {
        // One unique key and one primary key, since both kinds rest on the column and have to go
        // with it. SQLite cannot add a constraint to an existing table, so this is done on the
        // server only.
        db().execute(QStringLiteral("ALTER TABLE LineasVentas ADD CONSTRAINT lineasventas_id_key UNIQUE (id)"));
        db().execute(QStringLiteral("ALTER TABLE LineasVentasSinZeta ADD CONSTRAINT pk_lineasventassinzeta PRIMARY KEY (id)"));
    }
    db().execute(QStringLiteral("INSERT INTO LineasVentas (Documento, Linea, id) VALUES ('F1', 1, 7)"));
    db().execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, id) VALUES ('F2', 1, 8)"));
    db().execute(QStringLiteral("INSERT INTO Ventas (Documento, id) VALUES ('F1', 7)"));

    EXPECT_TRUE(QuitaIdVentas(t.app()));
    // The second run meets tables without the column and still reports success.
    EXPECT_TRUE(QuitaIdVentas(t.app()));

    // On the server no table may keep the column. On a desktop file the three that were given it
    // still have it, and VentasSinZeta never did.
    for (const char *tabla : {"LineasVentas", "LineasVentasSinZeta", "Ventas", "VentasSinZeta"})
        EXPECT_EQ(db().columnNames(QString::fromLatin1(tabla)).contains(QStringLiteral("id"), Qt::CaseInsensitive),
                  !isServer() && QByteArray(tabla) != "VentasSinZeta")
            << tabla;
    // UNION ALL keeps repeated values, so F1 has to appear twice, once from the lines and once
    // from the sales.
    EXPECT_EQ(columna(QStringLiteral("SELECT Documento FROM LineasVentas UNION ALL "
                                     "SELECT Documento FROM LineasVentasSinZeta UNION ALL SELECT Documento FROM Ventas")),
              (QStringList{"F1", "F2", "F1"}));
    if (isServer()) {
        // In pg_constraint, 'p' is a primary key and 'u' a unique one. The name pattern covers the
        // keys of both line tables.
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM pg_constraint WHERE conname ILIKE '%lineasve%' "
                                        "AND contype IN ('p', 'u')")),
                  0);
    }
}

// The result is the largest and the smallest party joined by "#", so "8#4" means at most 8 and at
// least 4. It needs no database and runs once.
TEST(CapacidadSegunFoto, PictureNumbersGiveTheirCapacity)
{
    // An empty or non-numeric picture becomes "1" and gives 4#2. An unknown number such as 99999
    // stays as it is and gives 0#0.
    const struct {
        const char *foto;
        const char *capacidad;
        const char *fotoDespues;
    } casos[] = {{"9", "4#2", "9"},   {"0", "0#0", "0"},    {"28", "0#0", "28"}, {"A", "4#2", "1"},
                 {"", "4#2", "1"},    {"2", "8#4", "2"},    {"16", "10#5", "16"}, {"22", "2#1", "22"},
                 {"23", "6#3", "23"}, {"99999", "0#0", "99999"}};
    for (const auto &c : casos) {
        // The function may rewrite its argument, so each case gets a string of its own, which is
        // then compared with the expected picture.
        QString foto = QString::fromLatin1(c.foto);
        EXPECT_EQ(DameCapacidadSegunFoto(foto), QString::fromLatin1(c.capacidad)) << c.foto;
        EXPECT_EQ(foto, QString::fromLatin1(c.fotoDespues));
    }
}

// A database that has the tables' largest parties but not their smallest
// keeps the largest as stored: only the column it lacked is filled.
TEST_P(ActualizaEsquemaTest, AddingOnlyTheSmallestPartyKeepsTheLargestAsStored)
{
    // The older layout has neither column, so the largest party is added by hand to get a database
    // with only one of the two.
    db().execute(QStringLiteral("ALTER TABLE DefMesas ADD COLUMN MaxPax INTEGER DEFAULT 0"));
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Codigo, Foto, MaxPax) VALUES ('1', 1, '9', 10)"));
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Codigo, Foto, MaxPax) VALUES ('2', 2, '28', 0)"));

    EXPECT_TRUE(CreaCamposCapacidadMesas(t.app()));

    // Picture 9 stands for 4 and 2, yet the first table keeps its 10, and the added MinPax is 0 in
    // both rows.
    EXPECT_EQ(filas(QStringLiteral("SELECT MaxPax, MinPax FROM DefMesas ORDER BY nMesa")),
              (std::vector<QStringList>{{"10", "0"}, {"0", "0"}}));
}

// Takes one table away so that a single step must fail, then checks both sides: the failure is
// reported and logged, and the steps for other tables have done their work.
TEST_P(ActualizaEsquemaTest, AFailedStepChangesNothingAndTheOthersStillRun)
{
    // An older database without parked tickets at all.
    db().execute(QStringLiteral("DROP TABLE Aparcados"));
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Codigo, Foto) VALUES ('1', 1, '2')"));
    t.dialogs().expect("FrmMensaje", [](QDialog &d) { d.accept(); });

    EXPECT_FALSE(CreaCampoResponsableAparcados(t.app()));
    // The whole run reports failure because of the one step, although it went through the rest.
    EXPECT_FALSE(ActualizaEsquemaArranque(t.app()));

    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Error al actualizar la base de datos (Aparcados.Responsable)")));
    // Picture 2 gives 8 and 4, so the capacity step ran in spite of the failure.
    EXPECT_EQ(filas(QStringLiteral("SELECT MaxPax, MinPax FROM DefMesas")), (std::vector<QStringList>{{"8", "4"}}));
    EXPECT_TRUE(db().tableExists(QStringLiteral("IVASTOTALES")));
    // Not finished: the version stays, so the next start runs the steps again.
    EXPECT_EQ(valor(QStringLiteral("SELECT Valor FROM Parametros WHERE Codigo = 'VERSION_ACTUALIZA'")), QVariant("30"));
    // The flag stays off, so the rest of the program can tell that the layout is not up to date.
    EXPECT_FALSE(t->state<InterruptoresInicio>().EsquemaAlDia);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("no ha terminado: se repetirá en el próximo arranque")));
}

// The batch tables come with the articles' further barcodes: only the
// missing ones are made, and once the articles have the barcodes the step
// makes none.
TEST_P(ActualizaEsquemaTest, BatchTablesComeOnlyWithTheArticleBarcodesAndOnlyWhenMissing)
{
    // A batch table with only two columns, to tell a table that was left alone from one made anew.
    db().execute(QStringLiteral("CREATE TABLE Lotes (Id integer, nombreLote text)"));
    db().execute(QStringLiteral("INSERT INTO Lotes (Id, nombreLote) VALUES (1, 'L1')"));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [](QDialog &d) { d.accept(); });  // the modifiers regrouped

    ASSERT_TRUE(ActualizaEstructuraArticulosFamilias(t.app()));
    t.dialogs().verifyAllShown();
    for (const char *tabla : {"ArticulosProveedor", "AutoLotes", "LotesHistorico"})
        EXPECT_TRUE(db().tableExists(QString::fromLatin1(tabla))) << tabla;
    // The row and the table's own layout are still there: a table that exists is neither replaced
    // nor completed by this step.
    EXPECT_EQ(filas(QStringLiteral("SELECT Id, nombreLote FROM Lotes")), (std::vector<QStringList>{{"1", "L1"}}));
    EXPECT_FALSE(tieneColumna(QStringLiteral("Lotes"), QStringLiteral("StockLote")));  // its layout kept
    for (const char *c : {"codigobarras2", "codigobarras3", "codigobarras4", "codigobarras5", "codigobarras6",
                          "DiasCaduca", "UnidadesPeso", "TieneLotes"})
        EXPECT_TRUE(tieneColumna(QStringLiteral("MaestroArticulos"), QString::fromLatin1(c))) << c;
    EXPECT_TRUE(tieneColumna(QStringLiteral("MaestroFamilia"), QStringLiteral("Padre")));

    // The articles now have their further barcodes, and that is what decides. Even a missing batch
    // table is not made again by this step.
    db().execute(QStringLiteral("DROP TABLE Lotes"));
    ASSERT_TRUE(ActualizaEstructuraArticulosFamilias(t.app()));
    EXPECT_FALSE(db().tableExists(QStringLiteral("Lotes")));
}

// A database whose modifiers were already grouped but whose articles lack
// the default modifier: the modifiers stay as they are, no notice, and the
// articles take their family's former kind.
TEST_P(ActualizaEsquemaTest, GroupedModifiersAreLeftAloneWhileTheArticlesTakeTheirFamilysKind)
{
    // The group table is what marks the modifiers as already grouped. Its single group "Postres"
    // is not one of those the upgrade makes, so a regrouping would show.
    db().executeScript(QStringLiteral(
        "CREATE TABLE CalificadorGrupo (id integer, descripcion text, orden integer);"
        "INSERT INTO CalificadorGrupo (id, descripcion, orden) VALUES (7, 'Postres', 1);"
        "INSERT INTO Calificadores (Codigo, Descripcion) VALUES ('5', 'Poco hecho');"
        "INSERT INTO Calificadores (Codigo, Descripcion) VALUES ('60', 'Con hielo');"
        "INSERT INTO MaestroFamilia (Codigo, Descripcion, TipoCalifica) VALUES ('01', 'Carnes', 2);"
        "INSERT INTO MaestroFamilia (Codigo, Descripcion, TipoCalifica) VALUES ('02', 'Vinos', 0);"
        "INSERT INTO MaestroArticulos (Codigo, Descripcion, CodigoFamilia) VALUES ('A1', 'Filete', '01');"
        "INSERT INTO MaestroArticulos (Codigo, Descripcion, CodigoFamilia) VALUES ('A2', 'Tinto', '02')"));

    ASSERT_TRUE(ActualizaCalificadores(t.app()));
    // No dialog was announced in this test, as the notice belongs to the regrouping, which must
    // not happen.
    t.dialogs().verifyAllShown();

    // The column is missing and yet not added here: the two parts of the step are decided
    // separately, and only the articles' part has work to do.
    EXPECT_FALSE(tieneColumna(QStringLiteral("Calificadores"), QStringLiteral("grupo_id")));
    EXPECT_EQ(filas(QStringLiteral("SELECT id, descripcion FROM CalificadorGrupo")), (std::vector<QStringList>{{"7", "Postres"}}));
    EXPECT_EQ(filas(QStringLiteral("SELECT Codigo, Descripcion FROM Calificadores ORDER BY Codigo")),
              (std::vector<QStringList>{{"5", "Poco hecho"}, {"60", "Con hielo"}}));
    // A1 takes the 2 of its family Carnes and A2 the 0 of Vinos; no modifier becomes compulsory.
    EXPECT_EQ(filas(QStringLiteral("SELECT Codigo, CalificadorObligatorio, CalificadorDefecto FROM MaestroArticulos "
                                   "ORDER BY Codigo")),
              (std::vector<QStringList>{{"A1", "0", "2"}, {"A2", "0", "0"}}));
    EXPECT_EQ(columna(QStringLiteral("SELECT TipoCalifica FROM MaestroFamilia ORDER BY Codigo")), (QStringList{"0", "0"}));
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("Error al actualizar"))) << t.dayLog().toStdString();
}

// The catalogue's translation tables: on the server only the missing ones
// are made, one already there keeps its rows; a desktop file gets none.
TEST_P(ActualizaEsquemaTest, TranslationTablesAreMadeOnTheServerOnlyWhenMissing)
{
    // A language table with fewer columns than the current one, holding one row.
    db().execute(QStringLiteral("CREATE TABLE Idioma (Id integer, Codigo text)"));
    db().execute(QStringLiteral("INSERT INTO Idioma (Id, Codigo) VALUES (1, 'en')"));

    ASSERT_TRUE(CreaTablasIdiomas(t.app()));
    // Four tables are missing on both engines, and only the server gets them.
    for (const char *tabla : {"ArticuloIdioma", "CalificadoresIdioma", "CategoriaTiendaOnlineIdioma", "FamiliaIdioma"})
        EXPECT_EQ(db().tableExists(QString::fromLatin1(tabla)), isServer()) << tabla;
    EXPECT_EQ(filas(QStringLiteral("SELECT Id, Codigo FROM Idioma")), (std::vector<QStringList>{{"1", "en"}}));
    // The table that was there is not completed either; it keeps its two columns.
    EXPECT_FALSE(tieneColumna(QStringLiteral("Idioma"), QStringLiteral("Activo")));
}

// Only null counts as having no parent. An empty text is a stored value and stays, and so does the
// real parent '01'.
TEST_P(ActualizaEsquemaTest, FamiliesWithoutParentGetXXAndAnEmptyParentIsKept)
{
    // The older layout lacks the column, so it is added by hand to test the filling apart from the
    // step that creates it.
    db().execute(QStringLiteral("ALTER TABLE MaestroFamilia ADD COLUMN Padre text"));
    db().executeScript(QStringLiteral("INSERT INTO MaestroFamilia (Codigo, Padre) VALUES ('01', NULL);"
                                      "INSERT INTO MaestroFamilia (Codigo, Padre) VALUES ('02', '');"
                                      "INSERT INTO MaestroFamilia (Codigo, Padre) VALUES ('03', '01')"));
    EXPECT_TRUE(RellenaPadreFamilias(t.app()));
    EXPECT_EQ(columna(QStringLiteral("SELECT Padre FROM MaestroFamilia ORDER BY Codigo")),
              (QStringList{"XX", "", "01"}));
}

// Two paths can add article 0099: the upgrade at start-up and a reservation's prepayment. The
// whole row from the first is kept and compared with what the second writes, so a column changed
// in only one of them shows.
TEST_P(ActualizaEsquemaTest, ThePrepaymentArticleIsTheSameRowWhicheverPathAddsIt)
{
    const QString todo = QStringLiteral(
        "SELECT Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, PVP5, Stock, StockMin, TipoArticulo, "
        "Vendible, LugarPreparacion, PararCantidad, IVAarticulo, Calificador, IvaCompra, Almacen, Foto, CodigoBarras, "
        "Puntos, Costo, EsCompra, CIFProveedor, Perecedero, PVP6, PVP10, Color, ColorTexto, Orden, TipoCalifica "
        "FROM MaestroArticulos WHERE Codigo = '0099'");
    // The start-up path takes the tax rate from the sale's default, the other gets it as an
    // argument. Both must be 10 here or the rows would differ.
    t->state<EstadoVenta>().PonIvaDefecto(10);
    ASSERT_TRUE(CreaArticuloPrepago(t.app()));
    const std::vector<QStringList> arranque = filas(todo);
    ASSERT_EQ(arranque.size(), 1u);
    // Positions 14 to 17 of the query above are IvaCompra, Almacen, Foto and CodigoBarras. A
    // change in the order of its columns moves these indexes, and the 21 and 25 below as well.
    EXPECT_EQ(arranque.front().mid(14, 4), (QStringList{"7", "NINGUNO", "SINFOTO", "0"}));
    EXPECT_EQ(arranque.front().at(21), QStringLiteral("SINPROVEEDOR"));
    EXPECT_EQ(arranque.front().at(25), QStringLiteral("5237992"));

    // The reservation's prepayment on a database that lost the article adds
    // the same row, and a second call adds none.
    db().execute(QStringLiteral("DELETE FROM MaestroArticulos WHERE Codigo = '0099'"));
    CreaArticuloPrepagoSiFalta(t.app(), 10);
    CreaArticuloPrepagoSiFalta(t.app(), 10);
    // One row equal to the first also proves that the second call added nothing.
    EXPECT_EQ(filas(todo), arranque);
}

// The shared table of defaults is filled from the codes in the till's own local file. Two
// databases are involved: ImpresorasRemotasDefecto in the main one and ImpresorasCocina behind
// Connection2.
TEST_P(ActualizaEsquemaTest, RemotePrinterDefaultsComeFromTheTillsPrinterCodesOnce)
{
    QTemporaryDir dir;
    // An older local table: only its code and printer.
    DataConnection &c2 = localesAntiguos(dir, QStringLiteral("CREATE TABLE ImpresorasCocina (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                                             "Codigo text, Impresora text);"
                                                             "INSERT INTO ImpresorasCocina (Codigo, Impresora) VALUES ('COCINA', 'p1');"
                                                             "INSERT INTO ImpresorasCocina (Codigo, Impresora) VALUES ('COCINA', 'p2');"
                                                             "INSERT INTO ImpresorasCocina (Codigo, Impresora) VALUES ('BARRA', 'p3')"));

    ActualizaImpresorasRemotas(t.app(), false);
    // Three printers but two codes: COCINA appears twice in the local table and gives one default.
    // The codes come out in alphabetical order and not in the order they were stored.
    EXPECT_EQ(filas(QStringLiteral("SELECT Descripcion, ImpresoraDefecto FROM ImpresorasRemotasDefecto ORDER BY id")),
              (std::vector<QStringList>{{"BARRA", "BARRA"}, {"COCINA", "COCINA"}}));
    // DISTINCT leaves a single row only if the three printers got the same values in the columns
    // that were added.
    EXPECT_EQ(filas(c2.session(), QStringLiteral("SELECT DISTINCT EspacioCab, EspacioPie, ImpresionDirecta, OrdenadorRemoto, "
                                                "PuertoVirtual, Emergencias FROM ImpresorasCocina")),
              (std::vector<QStringList>{{"0", "0", "0", "-", "-", "0"}}));
    // Every printer of the older table joins profile 1, none lost.
    EXPECT_EQ(filas(c2.session(), QStringLiteral("SELECT Impresora, Grupo FROM ImpresorasCocina ORDER BY Id")),
              (std::vector<QStringList>{{"p1", "1"}, {"p2", "1"}, {"p3", "1"}}));

    // Present already: nothing added, even for a code it lacks.
    c2.session().execute(QStringLiteral("INSERT INTO ImpresorasCocina (Codigo) VALUES ('TERRAZA')"));
    // A computer's name set by hand, which a second run must not put back to "-".
    c2.session().execute(QStringLiteral("UPDATE ImpresorasCocina SET OrdenadorRemoto = 'PC2'"));
    ActualizaImpresorasRemotas(t.app(), false);
    // Still BARRA and COCINA: once defaults exist, the new code TERRAZA adds none.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ImpresorasRemotasDefecto")), 2);
    EXPECT_EQ(filas(c2.session(), QStringLiteral("SELECT DISTINCT OrdenadorRemoto FROM ImpresorasCocina")).at(0),
              (QStringList{"PC2"}));
}

// Adding a column doesn't fire the trigger, but the first UPDATE that fills it does. The failure
// thus comes after the table has begun to change, and the change must be undone as a whole.
TEST_P(ActualizaEsquemaTest, AFailedPrinterGroupUpgradeLeavesTheOlderTableWhole)
{
    QTemporaryDir dir;
    // An older table whose rows refuse every change.
    DataConnection &c2 = localesAntiguos(
        dir, QStringLiteral("CREATE TABLE ImpresorasCocina (Id INTEGER PRIMARY KEY AUTOINCREMENT, Codigo text, "
                            "Impresora text, OrdenadorRemoto text);"
                            "INSERT INTO ImpresorasCocina (Codigo, Impresora, OrdenadorRemoto) VALUES ('COCINA', 'p1', '');"
                            "CREATE TRIGGER bloquea BEFORE UPDATE ON ImpresorasCocina "
                            "BEGIN SELECT RAISE(ABORT, 'bloqueada'); END"));
    // Checks the text while the message is open; the operator is told that the printers have to be
    // done by hand.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("Error al actualizar las impresoras, el proceso tiene que realizarse manualmente"));
        d.accept();
    });
    ActualizaImpresorasRemotas(t.app(), false);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("error al actualizar las impresoras. El proceso tiene que realizarse manualmente")));
    // The column is gone again after the failure, so a later start sees the table as it was and
    // can try anew.
    EXPECT_FALSE(c2.session().columnNames(QStringLiteral("ImpresorasCocina")).contains(QStringLiteral("Grupo"), Qt::CaseInsensitive));
    EXPECT_EQ(filas(c2.session(), QStringLiteral("SELECT Codigo, Impresora, OrdenadorRemoto FROM ImpresorasCocina")),
              (std::vector<QStringList>{{"COCINA", "p1", ""}}));
}

// No local printers table is set up here, so there are no codes to take. The defaults are then two
// fixed ones, in this order.
TEST_P(ActualizaEsquemaTest, WithoutPrinterCodesTheDefaultsAreKitchenAndDrinks)
{
    ActualizaImpresorasRemotas(t.app(), true);
    EXPECT_EQ(columna(QStringLiteral("SELECT Descripcion FROM ImpresorasRemotasDefecto ORDER BY id")),
              (QStringList{"COCINA", "BEBIDAS"}));
}

// Needs two connections and a thread: the main thread plays the first till with its change still
// uncommitted, while the second thread runs the real step on the application's connection.
TEST_P(ActualizaEsquemaTest, TheSecondTillWaitsForTheFirstOnesChangeAndAddsNothing)
{
    if (!isServer())
        GTEST_SKIP() << "one till alone works on a desktop file";
    db().execute(QStringLiteral("INSERT INTO Aparcados (Aparcado, Operador) VALUES (1, 'ANA')"));
    // The first till is adding the column and has not committed yet.
    auto otra = db::openConnection(connectionString());
    db::Transaction primera(*otra);
    // Taken inside the transaction, so the second till's step has to wait until the commit below.
    db::lockSchemaChanges(*otra);
    otra->execute(QStringLiteral("ALTER TABLE Aparcados ADD COLUMN Responsable citext"));
    // Ana is the ticket's operator, so "PRIMERA" is a value the step would never write itself. It
    // shows later whose filling remained.
    otra->execute(QStringLiteral("UPDATE Aparcados SET Responsable = 'PRIMERA'"));

    bool hecho = false;
    std::thread segunda([&] { hecho = CreaCampoResponsableAparcados(t.app()); });
    // Goes on only once a session is really blocked. Committing earlier could let the second till
    // arrive late and pass without ever having waited.
    test::EsperaSesionBloqueada(connectionString());
    primera.commit();
    // The thread writes hecho, so it is read only after the join.
    segunda.join();

    EXPECT_TRUE(hecho) << t.dayLog().toStdString();
    // After its wait the second till has to look again and find the column there. Had it filled it
    // too, the value would be "ANA".
    EXPECT_EQ(valor(QStringLiteral("SELECT Responsable FROM Aparcados")), QVariant("PRIMERA"));
}

// A till whose login does not own the tables' DefMesas: the server refuses
// the lock column, the till is told, and table locking stays off until the
// step succeeds at a later start.
TEST_P(ActualizaEsquemaTest, ALockColumnTheServerRefusesIsToldAndLockingStaysOff)
{
    if (!isServer())
        GTEST_SKIP() << "the desktop file takes no table locks";
    // DefMesas as it is now but for the holder's column, so only that step fails.
    db().execute(QStringLiteral("DROP TABLE DefMesas"));
    // Collects just DefMesas in its current form without OperadorBloqueo, so the other steps on
    // this table find their columns and don't fail for lack of ownership.
    std::vector<db::SchemaTable> mesas;
    for (db::SchemaTable tabla : db::currentSchema())
        if (tabla.name.compare(QStringLiteral("DefMesas"), Qt::CaseInsensitive) == 0) {
            std::erase_if(tabla.columns, [](const db::SchemaColumn &c) {
                return c.name.compare(QStringLiteral("OperadorBloqueo"), Qt::CaseInsensitive) == 0;
            });
            mesas.push_back(std::move(tabla));
        }
    db::applySchema(db(), mesas);
    // Roles belong to the whole PostgreSQL server and not to one database, so the process number
    // keeps test runs at the same time from meeting each other's role.
    const QString rol = QStringLiteral("tpv_caja_%1").arg(QCoreApplication::applicationPid());
    // PostgreSQL lets only a table's owner, or a superuser, alter it. The role becomes owner of
    // the public tables except defmesas; there it gets the rights to read and write, which do not
    // include adding a column.
    db().executeScript(QStringLiteral(
        "CREATE ROLE %1 LOGIN PASSWORD 'caja'; GRANT CREATE ON SCHEMA public TO %1; "
        "DO $$DECLARE t record; BEGIN FOR t IN SELECT tablename FROM pg_tables WHERE schemaname = 'public' "
        "AND tablename <> 'defmesas' LOOP EXECUTE format('ALTER TABLE %I OWNER TO %1', t.tablename); END LOOP; END$$; "
        "GRANT ALL ON DefMesas TO %1").arg(rol));
    // Removes the role when the test leaves this scope, also after a failed assertion that returns
    // early.
    struct QuitaRol {
        db::Connection &conn;
        QString rol;
        ~QuitaRol()
        {
            // The order matters: the tables first pass to the current user, or DROP OWNED would
            // delete them. DROP OWNED then takes away the rights granted, since a role that still
            // has rights cannot be dropped.
            conn.executeScript(QStringLiteral("REASSIGN OWNED BY %1 TO CURRENT_USER; DROP OWNED BY %1; DROP ROLE %1").arg(rol));
        }
    } quita{db(), rol};
    // The connection opened in SetUp() has the owner's rights, so it is closed and opened again
    // with the restricted role.
    t->state<DataEnvironment>().Connection1().close();
    t.connectMain(connectionString() + QStringLiteral(";User Id=%1;Password=caja").arg(rol));

    // Plays one start: table locking is switched on, as the settings would have it, and the
    // upgrade may then switch it off. The result is read afterwards from the same flag.
    const auto arranque = [&] {
        t->state<ParametrosPantallaVentas>().ControlMesas = true;
        try {
            ActualizaEsquemaArranque(t.app());
        } catch (const std::exception &) {
            // the start-up goes on after a failed upgrade
        }
    };
    int cajas = 0;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [](QDialog &d) { d.accept(); });
    t.dialogs().expect(QStringLiteral("QMessageBox"), [&](QDialog &d) {
        auto &caja = static_cast<QMessageBox &>(d);
        EXPECT_EQ(caja.windowTitle(), QStringLiteral("Error al modificar tablas defmesas"));
        EXPECT_EQ(caja.text(), QStringLiteral("Error al crear bloqueo mesas"));
        EXPECT_EQ(caja.icon(), QMessageBox::Information);
        ++cajas;
        d.accept();
    });
    arranque();
    // The refusal is told once in this start.
    EXPECT_EQ(cajas, 1);
    EXPECT_FALSE(t->state<ParametrosPantallaVentas>().ControlMesas);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Error al actualizar la base de datos (DefMesas.OperadorBloqueo)")));
    EXPECT_FALSE(tieneColumna(QStringLiteral("DefMesas"), QStringLiteral("OperadorBloqueo")));
    // The failed step keeps the stored version at 30, so the next start tries it again.
    EXPECT_EQ(valor(QStringLiteral("SELECT Valor FROM Parametros WHERE Codigo = 'VERSION_ACTUALIZA'")), QVariant("30"));

    // Once the till may change the table, the next start adds the column
    // quietly and locking keeps what was read.
    db().execute(QStringLiteral("ALTER TABLE DefMesas OWNER TO %1").arg(rol));
    arranque();
    // The count has not moved: the second start succeeded and had nothing to tell.
    EXPECT_EQ(cajas, 1);
    EXPECT_TRUE(t->state<ParametrosPantallaVentas>().ControlMesas);
    EXPECT_TRUE(tieneColumna(QStringLiteral("DefMesas"), QStringLiteral("OperadorBloqueo")));
    // The restricted role's session ends here, before the role itself is removed at the end of the
    // scope.
    t->state<DataEnvironment>().Connection1().close();
}

// A table whose row refuses its capacity keeps none; the tables after it
// still get theirs.
TEST_P(ActualizaEsquemaTest, ATableThatRefusesItsCapacityIsSkippedAndTheNextOnesGetTheirs)
{
    // The table that refuses stands between two that accept, so the test shows both that earlier
    // work is kept and that later tables are still reached.
    db().executeScript(QStringLiteral("INSERT INTO DefMesas (nMesa, Codigo, Foto) VALUES ('1', 1, '2');"
                                      "INSERT INTO DefMesas (nMesa, Codigo, Foto) VALUES ('2', 2, '5');"
                                      "INSERT INTO DefMesas (nMesa, Codigo, Foto) VALUES ('3', 3, '9')"));
    // Only a capacity other than 0 is refused for table 2, so adding the column with its default
    // goes through. On PostgreSQL an error spoils the rest of a transaction unless a savepoint is
    // rolled back, so one refused row could otherwise cost the others theirs.
    db().executeScript(isServer()
                           ? QStringLiteral("CREATE FUNCTION rechaza_mesa() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN "
                                            "IF NEW.nmesa = '2' AND NEW.maxpax <> 0 THEN RAISE EXCEPTION 'mesa bloqueada'; "
                                            "END IF; RETURN NEW; END$$; CREATE TRIGGER rechaza BEFORE UPDATE ON DefMesas "
                                            "FOR EACH ROW EXECUTE FUNCTION rechaza_mesa()")
                           : QStringLiteral("CREATE TRIGGER rechaza BEFORE UPDATE ON DefMesas WHEN NEW.nMesa = '2' "
                                            "AND NEW.MaxPax <> 0 BEGIN SELECT RAISE(ABORT, 'mesa bloqueada'); END"));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [](QDialog &d) { d.accept(); });
    ActualizaEsquemaArranque(t.app());
    // Picture 2 gives 8 and 4, and picture 9 gives 4 and 2. Table 2 keeps 0 in both columns, so
    // its smallest party isn't stored without the largest.
    EXPECT_EQ(filas(QStringLiteral("SELECT nMesa, MaxPax, MinPax FROM DefMesas ORDER BY nMesa")),
              (std::vector<QStringList>{{"1", "8", "4"}, {"2", "0", "0"}, {"3", "4", "2"}}));
    // One table refusing its values doesn't count as a failed step.
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("(DefMesas.MaxPax)")));
}

// An older budget table numbered by text and without a key: the numbers
// become a whole-number key with every row kept; repeated or non-numeric
// numbers leave the table as it was.
TEST_P(ActualizaEsquemaTest, BudgetNumbersBecomeAWholeNumberKeyWhereTheRowsAllowIt)
{
    // Three sets of numbers: one that converts, where " 3" with its space is still the number 3,
    // one with a repeated 7, and one with "A1", which is no number.
    const struct {
        QStringList numeros;
        bool convierte;
    } casos[] = {{{QStringLiteral("7"), QStringLiteral("12000"), QStringLiteral(" 3")}, true},
                 {{QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("8")}, false},
                 {{QStringLiteral("7"), QStringLiteral("A1"), QStringLiteral("8")}, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.numeros.join(u',').toStdString());
        db().execute(QStringLiteral("DROP TABLE presupuesto"));
        // Made anew for each case with the number as text and no key, and with only some of the
        // current columns.
        db().execute(QStringLiteral("CREATE TABLE presupuesto (npre varchar(10), NombreCliente varchar(100), Fecha date)"));
        for (const QString &n : c.numeros)
            db().execute(QStringLiteral("INSERT INTO presupuesto (npre, NombreCliente) VALUES (?, 'x')"), {n});
        EXPECT_EQ(ConvierteNumeroPresupuesto(t.app()), c.convierte);
        // Checked before the two outcomes part: converted or not, the three rows are there.
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM presupuesto")), 3);
        if (!c.convierte) {
            // No key was added: a repeated number still goes in.
            EXPECT_NO_THROW(db().execute(QStringLiteral("INSERT INTO presupuesto (npre, NombreCliente) VALUES ('7', 'y')")));
            // The checks below hold only for a converted table.
            continue;
        }
        // 12000 comes last because the order is now that of numbers; as text it would come before
        // 3 and 7.
        EXPECT_EQ(columna(QStringLiteral("SELECT npre FROM presupuesto ORDER BY npre")),
                  (QStringList{QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("12000")}));
        // The new key refuses a second budget 7.
        EXPECT_ANY_THROW(db().execute(QStringLiteral("INSERT INTO presupuesto (npre, NombreCliente) VALUES (7, 'y')")));
        // The declared columns are there, and a second run changes nothing.
        EXPECT_TRUE(tieneColumna(QStringLiteral("presupuesto"), QStringLiteral("SeRepite")) || isServer());
        EXPECT_TRUE(ConvierteNumeroPresupuesto(t.app()));
        // The refused insert added nothing, and the second run neither lost nor doubled a row.
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM presupuesto")), 3);
    }
}

// The tests written with TEST_P run only through this instantiation, which supplies the engines as
// their parameter.
TPV_ENGINE_TEST_SUITE(ActualizaEsquemaTest);

} // namespace
} // namespace tpv
