#include "startup/usuarios_arranque.h"

#include "core/carga_grupos_usuarios.h"
#include "core/data_environment.h"
#include "rights/grupos_usuarios.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

class UsuariosArranqueTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        test::AppTest::SetUp();
        for (const char *grupo : {"ADMINISTRADORES", "AVANZADOS"})
            db().execute(QStringLiteral("INSERT INTO Grupos (Descripcion) VALUES (?)"), {QString::fromLatin1(grupo)});
        usuario("1111", "ADMINISTRADORES");
        // What the start read from the database it opened first.
        RecargaUsuariosArranque(t.app());
    }

    void usuario(const char *codigo, const char *grupo)
    {
        db().execute(QStringLiteral("INSERT INTO Usuarios (Descripcion, Grupo) VALUES (?, ?)"),
                     {QString::fromLatin1(codigo), QString::fromLatin1(grupo)});
    }
};

// Reading the users again (the switch of the login dialog to the offline
// database) gives the login's rank, its access level and the group
// questions the users of the database now open, and only those.
TEST_P(UsuariosArranqueTest, TheUsersReadAgainAnswerEveryQuestionAlike)
{
    ASSERT_EQ(DameNivelAcceso(t.app(), QStringLiteral("1111")), 2);
    db().execute(QStringLiteral("DELETE FROM Usuarios"));
    usuario("2222", "AVANZADOS");
    RecargaUsuariosArranque(t.app());

    const struct {
        const char *codigo;
        std::optional<QString> rango;
        quint8 nivel;
        bool privilegiado;
    } casos[] = {
        {"2222", QStringLiteral("AVANZADOS"), 1, true},
        {"1111", std::nullopt, 10, false},  // no longer a user there
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        const QString codigo = QString::fromLatin1(c.codigo);
        EXPECT_EQ(GrupoUsuarioArranque(t.app(), codigo), c.rango);
        EXPECT_EQ(DameNivelAcceso(t.app(), codigo), c.nivel);
        EXPECT_EQ(EsUsuarioPrivilegiado(t.app(), codigo), c.privilegiado);
    }
}

// A database that cannot be read leaves nobody to be found, in the rows
// and in the groups alike.
TEST_P(UsuariosArranqueTest, AFailedReadLeavesNobodyAnywhere)
{
    ASSERT_EQ(DameNivelAcceso(t.app(), QStringLiteral("1111")), 2);
    t->state<DataEnvironment>().Connection1().close();
    RecargaUsuariosArranque(t.app());
    EXPECT_EQ(GrupoUsuarioArranque(t.app(), QStringLiteral("1111")), std::nullopt);
    EXPECT_EQ(DameNivelAcceso(t.app(), QStringLiteral("1111")), 10);
    EXPECT_FALSE(EsUsuarioAdministrador(t.app(), QStringLiteral("1111")));
}

TPV_ENGINE_TEST_SUITE(UsuariosArranqueTest);

} // namespace
} // namespace tpv
