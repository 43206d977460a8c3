/*
 * Checks who a typed code belongs to, which group and access level it has, and whether it opens a
 * guarded operation. The lookups work on lists held in the application state, so a load has to
 * come before any question. One fixture fills those lists by hand and needs no database rows; the
 * other stores rows, runs the loading services and answers the administrator keypad through
 * scripted dialogs. Codes may be single or comma lists, and much of the checking is about where a
 * list is split and where it is compared whole.
 */
#include "rights/claves_operadores.h"
#include "support/imprime_qstring.h"
#include "access/frm_apertura_sesion.h"
#include "core/data_environment.h"
#include "rights/grupos_usuarios.h"
#include "access/clave_administrador.h"
#include "core/mensajes.h"
#include "platform/db_error.h"
#include "platform/recordset.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/touch_edit.h"

#include <QDialog>
#include <gtest/gtest.h>


namespace tpv {
namespace {

// Rows as the users-and-groups query returns them.
db::Recordset filas(std::initializer_list<std::pair<const char *, const char *>> usuarios)
{
    std::vector<db::Recordset::Row> rows;
    for (const auto &[usuario, grupo] : usuarios)
        rows.push_back({QString::fromUtf8(usuario), QString::fromUtf8(grupo)});
    // The column names must keep the order in which each row was built: user first, then group.
    return db::Recordset({QStringLiteral("Usuario"), QStringLiteral("Grupo")}, std::move(rows));
}

// Items are compared whole, never as part of a longer text: "12" is not found in "1,2,3". Two
// empty texts match, and that is why a key without a value opens for an empty code further down.
TEST(EstaEnLista, ComparaElTextoEnteroOLosElementosDeLaLista)
{
    struct Caso {
        const char *usuario;
        const char *codigo;
        bool esta;
    };
    const Caso casos[] = {
        {"1234", "1234", true},
        {"1234", " 1234", false},  // no trimming
        {"abc", "ABC", false},     // letter case counts
        {"1234", "123", false},
        {"1,2,3,", "1", true},     // closing comma: every code compared
        {"1,2,3,", "3", true},
        {"1,2,3,", "", false},     // the empty text after the closing comma is no code
        {"1,2,3", "3", true},      // the last item without a closing comma counts too
        {"1,2,3", "2", true},
        {"1,2,3", "12", false},
        {"", "", true},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(EstaEnLista(QString::fromUtf8(c.usuario), QString::fromUtf8(c.codigo)), c.esta)
            << c.usuario << " / " << c.codigo;
}

class GruposUsuariosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // "20,21," is one user with two codes, so 21 must be found as well as 20. Code 10 appears
        // in two groups and has to count as an administrator, not as an operator.
        CargaGruposUsuarios(t.app(), filas({{"10", "ADMINISTRADORES"},
                                            {"20,21,", "AVANZADOS"},
                                            {"30", "FRANQUICIADOS"},
                                            {"40", "OPERADORES"},
                                            {"50", "SUPERUSUARIO"},
                                            {"60", "CAMAREROS"},
                                            {"10", "OPERADORES"},  // same code again: the lower slot wins
                                            {"0", "ADMINISTRADORES"}}));
        // A card of "0" means that the operator has none, which is also what the loader stores
        // when there is no bar code.
        auto operador = [](short codigo, const char *tarjeta1, const char *tarjeta2, const char *grupo) {
            OperadorHuella op;
            op.Codigo = codigo;
            op.Tarjeta1 = QString::fromUtf8(tarjeta1);
            op.Tarjeta2 = QString::fromUtf8(tarjeta2);
            op.Grupo = QString::fromUtf8(grupo);
            return op;
        };
        t->state<EstadoOperadoresHuella>().ListaOperadoresHuella = {operador(7, "777", "0", "OPERADORES"),
                                                                     operador(8, "888", "889", "AVANZADOS"),
                                                                     operador(9, "999", "0", "AVANZADOS")};
        auto &co = t->state<EstadoClavesOperadores>();
        // Entry 0 is an empty filler, as in the list the loader builds, so the real keys start at
        // 1. C_ANULA is loaded but has no value.
        co.ListaClaves = {{}, {QStringLiteral("DESCUENTO"), QStringLiteral("55,66,")}, {QStringLiteral("C_ANULA"), QString()}};
    }

    App &app() { return t.app(); }
    test::TestApp t;
};

TEST_F(GruposUsuariosTest, PreguntasDeGrupoYNivelDeAcceso)
{
    struct Caso {
        const char *codigo;
        const char *grupo;
        bool administrador, avanzado, privilegiado, deGrupo;
        int nivel;
    };
    // The level is not a rising scale: 0 is any ordinary group, even one like CAMAREROS that
    // EsUsuarioDeGrupo does not recognise, and 10 means that the code belongs to no user.
    // SUPERUSUARIO shares level 2 with the administrators, yet the four yes/no questions all
    // answer false for it. Privileged covers administrators, advanced users and franchisees.
    const Caso casos[] = {
        {"10", "ADMINISTRADORES", true, false, true, true, 2},
        {"21", "AVANZADOS", false, true, true, true, 1},
        {"30", "FRANQUICIADOS", false, false, true, true, 3},
        {"40", "OPERADORES", false, false, false, true, 0},
        {"50", "SUPERUSUARIO", false, false, false, false, 2},
        {"60", "CAMAREROS", false, false, false, false, 0},
        {"99", "", false, false, false, false, 10},
        {"", "", false, false, false, false, 10},
    };
    for (const Caso &c : casos) {
        const QString codigo = QString::fromUtf8(c.codigo);
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(DameGrupoOperador(app(), codigo), QString::fromUtf8(c.grupo));
        EXPECT_EQ(EsUsuarioAdministrador(app(), codigo), c.administrador);
        EXPECT_EQ(EsUsuarioAvanzado(app(), codigo), c.avanzado);
        EXPECT_EQ(EsUsuarioPrivilegiado(app(), codigo), c.privilegiado);
        EXPECT_EQ(EsUsuarioDeGrupo(app(), codigo), c.deGrupo);
        EXPECT_EQ(DameNivelAcceso(app(), codigo), c.nivel);
    }
}

TEST_F(GruposUsuariosTest, GrupoDeOperadorPorTarjeta)
{
    // Operators 7 and 9 have "0" as their second card, so without this rule the code would give
    // the group of an operator who simply has no card.
    EXPECT_EQ(DameGrupoOperador(app(), QStringLiteral("0")), QString());  // even though a user "0" exists
    // 777 is not in the user list, so the group comes from the operator's card.
    EXPECT_EQ(DameGrupoOperador(app(), QStringLiteral("777")), QStringLiteral("OPERADORES"));
    EXPECT_EQ(DameGrupoOperador(app(), QStringLiteral("889")), QStringLiteral("AVANZADOS"));  // second card only
    EXPECT_EQ(DameGrupoOperador(app(), QStringLiteral("12345")), QString());
    // a card code is no user: no access level of its own
    EXPECT_EQ(DameNivelAcceso(app(), QStringLiteral("889")), 10);

    // Operators 8 and 9 are both in the group; the first in the list is returned, with its code as
    // text.
    EXPECT_EQ(BuscaOperadorEnListaHuellas(app(), QStringLiteral("AVANZADOS")), QStringLiteral("8"));
    // The group has users but no operator in this list, so the result is empty.
    EXPECT_EQ(BuscaOperadorEnListaHuellas(app(), QStringLiteral("ADMINISTRADORES")), QString());
}

TEST_F(GruposUsuariosTest, ClavesDeOperacion)
{
    // The value is "55,66,", so 66 matches as its second item. An empty code must not match what
    // follows the closing comma.
    EXPECT_TRUE(EsClaveCorrecta(app(), QStringLiteral("DESCUENTO"), QStringLiteral("66")));
    EXPECT_FALSE(EsClaveCorrecta(app(), QStringLiteral("DESCUENTO"), QStringLiteral("77")));
    EXPECT_FALSE(EsClaveCorrecta(app(), QStringLiteral("DESCUENTO"), QString()));
    EXPECT_FALSE(EsClaveCorrecta(app(), QStringLiteral("descuento"), QStringLiteral("66")));  // key codes exact
    // a key without value, or not loaded, opens only for an empty code
    EXPECT_TRUE(EsClaveCorrecta(app(), QStringLiteral("C_ANULA"), QString()));
    EXPECT_FALSE(EsClaveCorrecta(app(), QStringLiteral("C_ANULA"), QStringLiteral("0")));
    EXPECT_TRUE(EsClaveCorrecta(app(), QStringLiteral("NOEXISTE"), QString()));
    EXPECT_FALSE(EsClaveCorrecta(app(), QStringLiteral("NOEXISTE"), QStringLiteral("1")));
    // An unknown key gives an empty value instead of an error, which explains why it opens for an
    // empty code just above.
    EXPECT_EQ(DameValorClave(app(), QStringLiteral("NOEXISTE")), QString());
}

TEST_F(GruposUsuariosTest, CadaCargaSustituyeLaLista)
{
    // Code 40 was an operator in SetUp and is now an administrator, while 10 is gone: nothing of
    // the earlier load may remain.
    CargaGruposUsuarios(app(), filas({{"40", "ADMINISTRADORES"}}));
    EXPECT_TRUE(EsUsuarioAdministrador(app(), QStringLiteral("40")));
    EXPECT_EQ(DameNivelAcceso(app(), QStringLiteral("10")), 10);
    // A result without rows must clear the list too, not leave the last one in place.
    CargaGruposUsuarios(app(), filas({}));
    EXPECT_EQ(DameNivelAcceso(app(), QStringLiteral("40")), 10);
}

// The services that read the database.
class GruposUsuariosBdTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        test::AppTest::SetUp();
        // SIN GRUPO, used by user 6666 below, is not among these groups, so that user must be left
        // out when loading.
        for (const char *grupo : {"ADMINISTRADORES", "AVANZADOS", "OPERADORES"})
            db().execute(QStringLiteral("INSERT INTO Grupos (Descripcion) VALUES (?)"), {QString::fromLatin1(grupo)});
        const std::pair<const char *, const char *> usuarios[] = {
            {"1111", "ADMINISTRADORES"}, {"2222", "AVANZADOS"}, {"3333", "OPERADORES"},
            {"4444,5555,", "ADMINISTRADORES"}, {"6666", "SIN GRUPO"}};
        for (const auto &[usuario, grupo] : usuarios)
            db().execute(QStringLiteral("INSERT INTO Usuarios (Descripcion, Grupo) VALUES (?, ?)"),
                         {QString::fromLatin1(usuario), QString::fromLatin1(grupo)});
    }

    App &app() { return t.app(); }

    // The keypad answered with the text typed, or closed by its exit key.
    void teclea(const QString &codigo)
    {
        // Only registers the answer, so it must be called before the code that opens the keypad.
        // The handler runs later, when teclea has already returned, and for that reason holds its
        // own copy of codigo.
        t.dialogs().expect(QStringLiteral("FrmAperturaSesion"), [this, codigo](QDialog &d) {
            prompts << t->state<EstadoDialogos>().TextoMensaje;
            auto &teclado = static_cast<FrmAperturaSesion &>(d);
            EXPECT_EQ(teclado.txtCodigo->echoMode(), QLineEdit::Password);
            teclado.txtCodigo->setText(codigo);
            teclado.accept();
            // accept() leaves the keypad open when it refuses the text. Without the exit key the
            // dialog would stay open and the call under test would not return.
            if (d.isVisible())  // refused: leave by the exit key
                teclado.salir();
        });
    }
    // Answers the question that follows the exit key, so it is registered after teclea, in the
    // order the dialogs appear. Rejecting it keeps the program running.
    void saleSinApagar()
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
            // An installation that leaves the machine on closes the program.
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Desea cerrar el programa?"));
            d.reject();
        });
    }

    // One entry for each keypad opened, in order.
    QStringList prompts;
};

TEST_P(GruposUsuariosBdTest, CargaUsuariosConGrupoExistente)
{
    CargaGruposUsuarios(app(), db().query(QString::fromLatin1(kSqlUsuariosGrupos)));
    EXPECT_EQ(DameNivelAcceso(app(), QStringLiteral("1111")), 2);
    // 5555 is the second item of "4444,5555,": the loaded list is split at the commas, unlike the
    // administrator check in the next test.
    EXPECT_EQ(DameNivelAcceso(app(), QStringLiteral("5555")), 2);
    EXPECT_EQ(DameNivelAcceso(app(), QStringLiteral("3333")), 0);
    EXPECT_EQ(DameNivelAcceso(app(), QStringLiteral("6666")), 10);  // its group is not in Grupos
}

TEST_P(GruposUsuariosBdTest, PideClaveAdministradorSoloAceptaAvanzadosYAdministradores)
{
    struct Caso {
        const char *codigo;
        bool aceptado;
    };
    const Caso casos[] = {
        {"1111", true},
        {"2222", true},
        {"3333", false},  // an operator
        {"4444", false},  // a comma list is compared whole here
        {"9999", false},
    };
    for (const Caso &c : casos) {
        // Each call opens its own keypad, so each needs an answer registered beforehand.
        teclea(QString::fromLatin1(c.codigo));
        EXPECT_EQ(PideClaveAdministrador(app(), QStringLiteral("Clave de administrador")), c.aceptado) << c.codigo;
        // The recordset must be closed again whether the code was accepted or refused, since the
        // next call uses it too.
        EXPECT_FALSE(app().state<DataEnvironment>().rs(QStringLiteral("Usuarios")).isOpen());
    }
    // Five codes, five prompts: a refused code ends the call and the keypad is not offered again.
    EXPECT_EQ(prompts.size(), 5);
    EXPECT_EQ(prompts.value(0), QStringLiteral("Clave de administrador"));
}

TEST_P(GruposUsuariosBdTest, TecladoCerradoNoAceptaNada)
{
    // A stored empty user in an administrators' group must not let a
    // closed keypad in.
    db().execute(QStringLiteral("INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('', 'ADMINISTRADORES')"));
    db().execute(QStringLiteral("INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('SALIR', 'ADMINISTRADORES')"));
    // Whatever text the closed keypad leaves behind, it must match neither the empty user nor
    // SALIR, though both are administrators.
    teclea(QStringLiteral("abc"));  // not a number: refused, then the exit key
    saleSinApagar();
    EXPECT_FALSE(PideClaveAdministrador(app(), QStringLiteral("Clave")));
}

TEST_P(GruposUsuariosBdTest, SinBaseDeDatosElFalloLlegaAlLlamador)
{
    t->state<DataEnvironment>().Connection1().close();
    teclea(QStringLiteral("1111"));
    // The failure must come out as a DbError; returning false would look like a wrong code.
    EXPECT_THROW(PideClaveAdministrador(app(), QStringLiteral("Clave")), db::DbError);
}

TEST_P(GruposUsuariosBdTest, CargaClavesYOperadores)
{
    db().execute(QStringLiteral("INSERT INTO claves (codigo, valor) VALUES ('DESCUENTO', ' 12,34, ')"));
    // A stored "0" is loaded as no value at all, so the key opens for an empty code and not for
    // "0". A value of blanks ends up empty as well.
    db().execute(QStringLiteral("INSERT INTO claves (codigo, valor) VALUES ('C_ANULA', '0')"));
    db().execute(QStringLiteral("INSERT INTO claves (codigo, valor) VALUES ('BLANCO', '   ')"));
    // The bar code holds two cards split at the asterisk: 111 and 222. The next operator has
    // neither bar code nor group, and must get "0" for both cards and OPERADORES as group.
    db().execute(QStringLiteral("INSERT INTO Operadores (Codigo, Nombre, CodigoBarras, IdGrupo) VALUES ('5', 'Ana', '111*222', 'AVANZADOS')"));
    db().execute(QStringLiteral("INSERT INTO Operadores (Codigo, Nombre) VALUES ('6', 'Luis')"));
    // The loaders copy the tables into the application state, so they have to run after the
    // inserts.
    CargaClaves(app());
    CargaOperadoresPermisos(app());

    EXPECT_TRUE(EsClaveCorrecta(app(), QStringLiteral("DESCUENTO"), QStringLiteral("34")));
    EXPECT_TRUE(EsClaveCorrecta(app(), QStringLiteral("C_ANULA"), QString()));
    EXPECT_FALSE(EsClaveCorrecta(app(), QStringLiteral("C_ANULA"), QStringLiteral("0")));
    EXPECT_EQ(DameValorClave(app(), QStringLiteral("BLANCO")), QString());

    const auto &ops = t->state<EstadoOperadoresHuella>().ListaOperadoresHuella;
    ASSERT_EQ(ops.size(), 2);
    // The loading order is not assumed. With exactly two operators, as asserted above, the other
    // one is at 1 - ana.
    int ana = ops[0].Codigo == 5 ? 0 : 1;
    int luis = 1 - ana;
    EXPECT_EQ(ops[ana].Tarjeta1, QStringLiteral("111"));
    EXPECT_EQ(ops[ana].Tarjeta2, QStringLiteral("222"));
    EXPECT_EQ(ops[ana].Grupo, QStringLiteral("AVANZADOS"));
    EXPECT_EQ(ops[luis].Tarjeta1, QStringLiteral("0"));
    EXPECT_EQ(ops[luis].Tarjeta2, QStringLiteral("0"));
    EXPECT_EQ(ops[luis].Grupo, QStringLiteral("OPERADORES"));
    // No users are loaded in this test, so the group can come only from the second card.
    EXPECT_EQ(DameGrupoOperador(app(), QStringLiteral("222")), QStringLiteral("AVANZADOS"));
    EXPECT_EQ(BuscaOperadorEnListaHuellas(app(), QStringLiteral("AVANZADOS")), QStringLiteral("5"));
}

// GoogleTest runs TEST_P cases only for an instantiated suite. The TEST and TEST_F cases above
// need no such line.
TPV_ENGINE_TEST_SUITE(GruposUsuariosBdTest);

} // namespace
} // namespace tpv
