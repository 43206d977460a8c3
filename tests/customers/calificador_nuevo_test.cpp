// A new line modifier typed on the customer prompt: the free code over all
// groups, a stale row of that code, the duplicate in the group, the limit.
#include "customers/calificador_nuevo.h"
#include "customers/frm_nuevo_cliente.h"
#include "ui/touch_button.h"

#include "core/mensajes.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QLineEdit>

#include <QMessageBox>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

class CalificadorNuevoTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        for (const char *c : {"1", "2", "4"})
            db().execute(QStringLiteral("INSERT INTO Calificadores (Codigo, Descripcion, grupo_id, orden) VALUES (?, ?, 7, ?)"),
                         {QString::fromLatin1(c), QStringLiteral("Con hielo ") + QString::fromLatin1(c), QString::fromLatin1(c).toInt()});
        db().execute(QStringLiteral("INSERT INTO Calificadores (Codigo, Descripcion, grupo_id, orden) VALUES ('3', 'Viejo', 8, 3)"));
    }
    // The prompt in mode 3 for group 7, with the codes the caller holds.
    void crea(const QString &texto, const QStringList &codigos = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")})
    {
        auto &d = t->state<EstadoDialogos>();
        d.TextoMensaje = QStringLiteral("Crear nuevo calificador en la familia Bebidas");
        FrmNuevoCliente f(t.app(), nullptr, ModoCliente::Calificador);
        f.GrupoCalificador = QStringLiteral("7");
        // The codes held, spread over two groups: all of them count.
        f.GruposCalificadores = QList<GrupoModificadores>(2);
        for (qsizetype i = 0; i < codigos.size(); ++i)
            f.GruposCalificadores[i % 2].Calificadores.append(CalificadorDeGrupo{codigos.at(i), QStringLiteral("X")});
        f.show();
        f.txtTexto->setText(texto);
        EXPECT_EQ(f.FpGrabar->caption(), QStringLiteral("Grabar"));
        f.FpGrabar->click();
        cerrado = !f.isVisible();
        resultado = f.result();
    }
    QString descripcion(const char *codigo)
    {
        return db().query(QStringLiteral("SELECT Descripcion FROM Calificadores WHERE Codigo = ?"), {QString::fromLatin1(codigo)})
            .text(QStringLiteral("Descripcion"));
    }

    bool cerrado = false;
    int resultado = -1;  // the prompt's result once it has closed
};

TEST_P(CalificadorNuevoTest, TheFirstFreeCodeOfAllGroupsTakesTheTextOnce)
{
    // Code 3 is free in memory: the stored row memory did not know goes.
    crea(QStringLiteral("  Sin azúcar y con leche templada  "));
    EXPECT_TRUE(cerrado);
    EXPECT_EQ(resultado, QDialog::Accepted);
    EXPECT_EQ(descripcion("3"), QStringLiteral("Sin azúcar y con lec"));
    EXPECT_EQ(db().query(QStringLiteral("SELECT grupo_id, orden FROM Calificadores WHERE Codigo = '3'")).integer(QStringLiteral("orden")), 3);

    // The same text in another case in the group: told, the prompt stays.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("El calificador seleccionado ya existe"));
        m.accept();
    });
    crea(QStringLiteral("CON HIELO 2"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    EXPECT_FALSE(cerrado);
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM Calificadores")).integer(QStringLiteral("n")), 4);

    // All 999 codes taken: closed as cancelled, nothing stored.
    QStringList todos;
    for (int n = 1; n <= 999; ++n)
        todos << QString::number(n);
    t.dialogs().expect(QStringLiteral("QMessageBox"), [&](QDialog &m) {
        auto &caja = static_cast<QMessageBox &>(m);
        EXPECT_EQ(caja.windowTitle(), QStringLiteral("Descriptores llenos"));
        EXPECT_EQ(caja.text(), QStringLiteral("No se puede crear un descriptor a llegado al maximo"));
        EXPECT_EQ(caja.icon(), QMessageBox::Critical);
        m.accept();
    });
    crea(QStringLiteral("Otro"), todos);
    EXPECT_TRUE(cerrado);
    EXPECT_EQ(resultado, QDialog::Rejected);
}

TPV_ENGINE_TEST_SUITE(CalificadorNuevoTest);

} // namespace
