/*
 * Checks how ActualizaGrupoTablas fills GrupoTablas with one row per group and key, and adds the
 * default keys that claves lacks. Each test starts from two groups and one stored key, calls the
 * service on the test application and reads the tables back through small query helpers. A second
 * call in some tests shows what is left alone and what is completed. The list of keys held in the
 * application state is watched too, since it must be reloaded when keys are added and left as it
 * is otherwise.
 */
#include "rights/claves_operadores.h"
#include "support/imprime_qstring.h"
#include "rights/grupo_tablas.h"
#include "platform/recordset.h"
#include "platform/schema.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>


namespace tpv {
namespace {

constexpr int kBase = 5;       // keys made with the table
constexpr int kDefecto = 31;   // default keys, two of them among the base ones
// Every key: the base and default ones (DESCUENTO, stored before, is one of them).
constexpr int kClaves = kBase + kDefecto - 2;

class GrupoTablasTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO Grupos (Descripcion) VALUES ('ADMINISTRADORES')"));
        db().execute(QStringLiteral("INSERT INTO Grupos (Descripcion) VALUES ('CAMAREROS')"));
        // This key has its own value, which must survive and be copied to the group rows. Its
        // description here is in capitals, while the group rows are expected to hold "Descuentos
        // varios", so the description is not taken from this row.
        db().execute(QStringLiteral("INSERT INTO claves (codigo, valor, descripcion) VALUES ('DESCUENTO', '99', 'DESCUENTOS VARIOS')"));
    }

    // Tables a test dropped come back for the next test (the server
    // database is shared by the tests of the program).
    void TearDown() override
    {
        // This also runs after tests that dropped nothing, so applying the schema over existing
        // tables has to work.
        db::applySchema(db());
        EngineTest::TearDown();
    }

    // Takes the first column of the first row, so the statement must return a row; a COUNT does so
    // even on an empty table.
    int cuenta(const QString &sql) { return db().query(sql).value(0).toInt(); }
    int filas() { return cuenta(QStringLiteral("SELECT COUNT(*) FROM GrupoTablas")); }
    int claves() { return cuenta(QStringLiteral("SELECT COUNT(*) FROM claves")); }

    struct Fila {
        QString clave, descripcion;
        bool permitido = false, obliga = false;
    };
    // Groups are found by their description, not by a number. A missing or duplicate row is
    // reported as a failure here; when it is missing the caller gets an empty Fila, with both
    // flags false, and goes on checking.
    Fila fila(const char *grupo, const char *codigo)
    {
        db::Recordset rs = db().query(QStringLiteral("SELECT Clave, Descripcion, Permitido, OBligaMeterClave FROM GrupoTablas "
                                                     "WHERE IdGrupo = ? AND IdClaves = ?"),
                                      {QString::fromUtf8(grupo), QString::fromUtf8(codigo)});
        EXPECT_EQ(rs.recordCount(), 1) << grupo << " " << codigo;
        if (rs.eof())
            return {};
        return {rs.text(QStringLiteral("Clave")), rs.text(QStringLiteral("Descripcion")), rs.yes(QStringLiteral("Permitido")),
                rs.yes(QStringLiteral("OBligaMeterClave"))};
    }

    // codigoDefecto is the password expected on keys that had no value of their own before the
    // call.
    void compruebaTablasLlenas(const QString &codigoDefecto)
    {
        // 5 + 31 - 2 gives 34 keys, and with two groups 68 rows.
        EXPECT_EQ(claves(), kClaves);
        EXPECT_EQ(filas(), 2 * claves());
        struct Valores {
            bool permitido, obliga;
        };
        struct Caso {
            // A null clave stands for the default code passed in.
            const char *codigo, *clave, *descripcion;
            Valores administradores, camareros;
        };
        // The administrators hold what the others hold, without a password;
        // the waiters are asked for one on the guarded keys.
        const Caso casos[] = {
            {"DESCUENTO", "99", "Descuentos varios", {true, false}, {true, true}},  // found before: its own value
            {"BACKOFFICE", nullptr, "Acceso backoffice", {true, false}, {true, false}},
            {"ENTRADA_$", nullptr, "Clave entrada dinero", {true, false}, {true, true}},  // the base description
            {"SALIDA_$", nullptr, "Clave salida dinero", {true, false}, {true, true}},
            {"CLAVE_OFF", nullptr, "Desactivar identificacion", {true, false}, {true, true}},
            {"C_CAJON", nullptr, "Cajon nivel 1", {true, false}, {true, true}},
            {"C_CAJON_2", nullptr, "Cajon nivel 2", {true, false}, {true, true}},
            {"C_CAJON_3", nullptr, "Cajon nivel 3", {true, false}, {true, true}},
            {"C_MINIMIZA", nullptr, "Minimiza aplicacion", {false, false}, {false, false}},
            {"PAGOS_CLI", nullptr, "Acceso a pagos clientes", {true, false}, {true, false}},
            {"C_CAJON_M", nullptr, "Cajon manual", {true, false}, {true, true}},
            {"TRAER_DTS", nullptr, "Traer datos", {true, false}, {true, false}},
            {"C_B_LINEA", nullptr, "Borrar lineas", {true, false}, {true, true}},
            {"C_M_CANT", nullptr, "Modificar cantidad", {true, false}, {true, true}},
            {"SESION", nullptr, "Abrir sesion", {true, false}, {true, true}},
            {"C_CORRIGE", nullptr, "Corregir documentos emitidos", {true, false}, {true, true}},
        };
        for (const Caso &c : casos)
            for (const char *grupo : {"ADMINISTRADORES", "CAMAREROS"}) {
                SCOPED_TRACE(std::string(grupo) + " " + c.codigo);
                const Fila f = fila(grupo, c.codigo);
                // The comparison goes through std::string because == on two const char pointers
                // would compare addresses, not text.
                const Valores v = std::string(grupo) == "ADMINISTRADORES" ? c.administradores : c.camareros;
                EXPECT_EQ(f.clave, c.clave ? QString::fromUtf8(c.clave) : codigoDefecto);
                EXPECT_EQ(f.descripcion, QString::fromUtf8(c.descripcion));
                EXPECT_EQ(f.permitido, v.permitido);
                EXPECT_EQ(f.obliga, v.obliga);
            }
        // The default code must be stored in claves as well, not just in the group rows.
        EXPECT_EQ(db().query(QStringLiteral("SELECT valor FROM claves WHERE codigo = 'C_CAJON'")).value(0).toString(),
                  codigoDefecto);
    }
};

TEST_P(GrupoTablasTest, TablaNuevaOVaciaSeLlenaConTodasLasClaves)
{
    for (const bool existe : {false, true}) {
        SCOPED_TRACE(existe ? "empty table" : "no table");
        // Does nothing in the first round, where DESCUENTO is the sole key. In the second it
        // removes the 33 keys the first round added, so both rounds start from the same keys.
        db().execute(QStringLiteral("DELETE FROM claves WHERE codigo <> 'DESCUENTO'"));
        db().execute(existe ? QStringLiteral("DELETE FROM GrupoTablas") : QStringLiteral("DROP TABLE GrupoTablas"));

        ActualizaGrupoTablas(t.app());
        compruebaTablasLlenas(QStringLiteral("1234"));
        // The keys added are loaded at once.
        EXPECT_EQ(t->state<EstadoClavesOperadores>().ListaClaves.size(), 1 + claves());  // entry 0 is empty
    }
}

TEST_P(GrupoTablasTest, ElCodigoDeAccesoSaleDeLaInstalacion)
{
    // The setting must be stored before the call, which then uses 8642 where the other tests get
    // 1234.
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"),
                                     QStringLiteral("ClaveAccesoDefecto"), QStringLiteral("8642"));
    ActualizaGrupoTablas(t.app());
    EXPECT_EQ(fila("CAMAREROS", "SALIR_WIN2").clave, QStringLiteral("8642"));
    EXPECT_EQ(fila("CAMAREROS", "C_CAJON").clave, QStringLiteral("8642"));
}

TEST_P(GrupoTablasTest, ConTodoEnSuSitioNoSeEscribeNada)
{
    ActualizaGrupoTablas(t.app());
    // Changes made by hand are kept, and a group made later gets no rows.
    db().execute(QStringLiteral("UPDATE GrupoTablas SET Permitido = ? WHERE IdClaves = 'VER_DOC'"), {false});
    // TRAS_MESA stays in claves and keeps its administrators' row. Only the waiters' row goes,
    // which leaves 67 of the 68, and the second call must not put it back.
    db().execute(QStringLiteral("DELETE FROM GrupoTablas WHERE IdClaves = 'TRAS_MESA' AND IdGrupo = 'CAMAREROS'"));
    db().execute(QStringLiteral("INSERT INTO Grupos (Descripcion) VALUES ('ENCARGADOS')"));
    const int antes = filas();
    // The emptied list works as a marker: if the call reloaded the keys, it would no longer be
    // empty.
    t->state<EstadoClavesOperadores>().ListaClaves.clear();

    ActualizaGrupoTablas(t.app());

    EXPECT_EQ(filas(), antes);
    EXPECT_EQ(claves(), kClaves);
    EXPECT_FALSE(fila("ADMINISTRADORES", "VER_DOC").permitido);
    EXPECT_TRUE(t->state<EstadoClavesOperadores>().ListaClaves.isEmpty());  // not reloaded
}

TEST_P(GrupoTablasTest, UnaClavePorDefectoQueFaltaSeAgregaParaCadaGrupo)
{
    ActualizaGrupoTablas(t.app());
    // The key has to go from both tables to count as missing altogether. That takes away two rows,
    // so antes is 66.
    db().execute(QStringLiteral("DELETE FROM claves WHERE codigo = 'C_CAJON_2'"));
    db().execute(QStringLiteral("DELETE FROM GrupoTablas WHERE IdClaves = 'C_CAJON_2'"));
    db().execute(QStringLiteral("INSERT INTO Grupos (Descripcion) VALUES ('ENCARGADOS')"));
    const int antes = filas();

    ActualizaGrupoTablas(t.app());

    // One row for each of the three groups, 69 in all. The new group gets just the missing key,
    // not the other 33.
    EXPECT_EQ(filas(), antes + 3);
    // A group other than the administrators gets the same rights as the waiters: allowed, but
    // asked for the password.
    EXPECT_TRUE(fila("ENCARGADOS", "C_CAJON_2").permitido);
    EXPECT_TRUE(fila("ENCARGADOS", "C_CAJON_2").obliga);
    EXPECT_FALSE(fila("ADMINISTRADORES", "C_CAJON_2").obliga);
    const auto &lista = t->state<EstadoClavesOperadores>().ListaClaves;
    EXPECT_TRUE(std::any_of(lista.begin(), lista.end(), [](const DatosClave &c) { return c.Codigo == u"C_CAJON_2"; }));
}

TEST_P(GrupoTablasTest, SinTablaDeClavesNoFalla)
{
    db().execute(QStringLiteral("DROP TABLE GrupoTablas"));
    db().execute(QStringLiteral("DROP TABLE claves"));
    EXPECT_NO_THROW(ActualizaGrupoTablas(t.app()));
    // The count can be read only if GrupoTablas was created again; it stays empty because there
    // are no keys to fill it from.
    EXPECT_EQ(filas(), 0);
}

TEST_P(GrupoTablasTest, SinConexionElFalloLlegaAlLlamador)
{
    // Unlike a missing table, which the service copes with, a closed connection must reach the
    // caller as an exception.
    t->state<DataEnvironment>().Connection1().close();
    EXPECT_ANY_THROW(ActualizaGrupoTablas(t.app()));
}

TPV_ENGINE_TEST_SUITE(GrupoTablasTest);

} // namespace
} // namespace tpv
