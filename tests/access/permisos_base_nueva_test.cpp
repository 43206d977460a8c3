// The rights of a database fresh from `tpv --crear-base`: the default
// groups get a row for every right the program checks, waiters are asked
// for a password by every guarded key, and rights that cannot be read
// open nothing.
#include "rights/clave_operacion.h"
#include "rights/frm_clave.h"
#include "rights/grupo_tablas.h"
#include "rights/operadores_huella.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "platform/schema.h"
#include "support/imprime_qstring.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/touch_edit.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

class PermisosBaseNuevaTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // No group yet: the operators come before the upkeep gives the groups.
        operador("1", "ANA", "1001", "ADMINISTRADORES");
        operador("2", "LUIS", "1002", QVariant());  // no group: OPERADORES
        CargaOperadoresHuellas(t.app());
    }

    void TearDown() override
    {
        if (borrada) {
            db().execute(QStringLiteral("DROP TABLE IF EXISTS GrupoTablasAparte"));
            db::applySchema(db());
        }
        EngineTest::TearDown();
    }

    void operador(const char *codigo, const char *nombre, const char *tarjeta, const QVariant &grupo)
    {
        db().execute(QStringLiteral("INSERT INTO Operadores (Codigo, Nombre, CodigoBarras, IdGrupo) VALUES (?, ?, ?, ?)"),
                     {QString::fromUtf8(codigo), QString::fromUtf8(nombre), QString::fromUtf8(tarjeta), grupo});
    }

    // The password keypad answers `texto`, or is left (nullopt).
    void responde(std::optional<QString> texto, const QString &pregunta)
    {
        t.dialogs().expect(QStringLiteral("FrmClave"), [this, texto, pregunta](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, pregunta);
            if (!texto) {
                d.reject();
                return;
            }
            static_cast<FrmClave &>(d).txtCantidad->setText(*texto);
            d.accept();
        });
    }
    void esperaMensaje(const QString &texto)
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, texto);
            d.accept();
        });
    }

    bool borrada = false;
};

struct TeclaGuardada {
    const char *tecla, *derecho, *pregunta;
};

// Every guarded key of the till, with the right and the prompt it asks with.
const TeclaGuardada kTeclas[] = {
    {"borrar línea", "C_B_LINEA", "Permisos borrar linea"},
    {"cantidad", "C_M_CANT", "Permisos modificar cantidad"},
    {"descuento", "DESCUENTO", "Permisos DTO linea"},
    {"precio", "NUEVO_PVP", "Permisos Modificar Pvp"},
    {"invitación", "C_INVITA", "Permisos invitación linea"},
    {"línea impresa", "B_LINEA_I", "Permisos borrar linea impresa"},
    {"línea enviada", "B_LINEA_C", "Permisos borrar linea enviada a lugar preparación"},
    {"cajón nivel 1", "C_CAJON", "Clave para recaudar"},
    {"cajón nivel 2", "C_CAJON_2", "Clave para ajustar cajas"},
    {"cajón nivel 3", "C_CAJON_3", "Clave para ajustar cajas"},
    {"cajón manual", "C_CAJON_M", "Clave apertura cajón"},
    {"apagar cajón", "CAJON_OFF", "Permisos para desactivar cajón"},
    {"entrada de dinero", "ENTRADA_$", "Permisos para entrada dinero"},
    {"salida de dinero", "SALIDA_$", "Permisos para salida dinero"},
    {"abrir sesión", "SESION", "Permisos desactivar abrir sesión"},
    {"anular", "C_ANULA", "Permisos anular"},
    {"corregir documentos", "C_CORRIGE", "Permisos para corregir documentos"},
    {"desactivar identificación", "CLAVE_OFF", "Permisos desactivar identificación"},
};

TEST_P(PermisosBaseNuevaTest, AWaiterIsAskedForAPasswordByEveryGuardedKey)
{
    for (const TeclaGuardada &c : kTeclas) {
        SCOPED_TRACE(c.tecla);
        const QString derecho = QString::fromUtf8(c.derecho);
        const QString pregunta = QString::fromUtf8(c.pregunta);
        EXPECT_TRUE(DebePedirClave(t.app(), QStringLiteral("2"), derecho));
        // Left without an answer: refused; the default password: granted.
        responde(std::nullopt, pregunta);
        EXPECT_FALSE(PideClaveOperacion(t.app(), QStringLiteral("2"), derecho, pregunta));
        responde(QStringLiteral("1234"), pregunta);
        EXPECT_TRUE(PideClaveOperacion(t.app(), QStringLiteral("2"), derecho, pregunta));
        // The administrator goes on without one.
        EXPECT_FALSE(DebePedirClave(t.app(), QStringLiteral("1"), derecho));
        t.dialogs().verifyAllShown();
    }
    // Each default group holds a row for every right the program checks.
    for (const char *grupo : {"ADMINISTRADORES", "AVANZADOS", "OPERADORES"})
        for (const QString &derecho : DerechosComprobados())
            EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) FROM GrupoTablas WHERE IdGrupo = ? AND IdClaves = ?"),
                                 {QString::fromUtf8(grupo), derecho})
                          .value(0)
                          .toInt(),
                      1)
                << grupo << " " << derecho.toStdString();
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("Permisos sin fila")));
}

TEST_P(PermisosBaseNuevaTest, ARowAnInstallerDeletedStaysDeletedAndAsks)
{
    db().execute(QStringLiteral("DELETE FROM GrupoTablas WHERE IdGrupo = 'OPERADORES' AND IdClaves = 'DESCUENTO'"));
    CargaOperadoresHuellas(t.app());
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) FROM GrupoTablas WHERE IdGrupo = 'OPERADORES' "
                                        "AND IdClaves = 'DESCUENTO'"))
                  .value(0)
                  .toInt(),
              0);
    // The start-up log names the right without a row.
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Permisos sin fila en GrupoTablas (se pedirá clave): OPERADORES: DESCUENTO")))
        << t.dayLog().toStdString();
    EXPECT_TRUE(DebePedirClave(t.app(), QStringLiteral("2"), QStringLiteral("DESCUENTO")));
    // Nobody at work asks too.
    EXPECT_TRUE(DebePedirClave(t.app(), QString(), QStringLiteral("DESCUENTO")));
    // A member of a group that holds the right opens it with a card; a
    // wrong answer does not.
    responde(QStringLiteral("1001"), QStringLiteral("Dto"));
    EXPECT_TRUE(PideClaveOperacion(t.app(), QStringLiteral("2"), QStringLiteral("DESCUENTO"), QStringLiteral("Dto")));
    responde(QStringLiteral("1002"), QStringLiteral("Dto"));
    esperaMensaje(QStringLiteral("Clave No VALIDA"));
    EXPECT_FALSE(PideClaveOperacion(t.app(), QStringLiteral("2"), QStringLiteral("DESCUENTO"), QStringLiteral("Dto")));
    t.dialogs().verifyAllShown();
}

TEST_P(PermisosBaseNuevaTest, RightsThatCannotBeReadRefuseUntilAReadSucceeds)
{
    borrada = true;
    db().execute(QStringLiteral("ALTER TABLE GrupoTablas RENAME TO GrupoTablasAparte"));
    CargaOperadoresPermisos(t.app());
    EXPECT_TRUE(t->state<EstadoOperadoresHuella>().CargaFallida);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("No se han podido leer los operadores y sus permisos")));

    // Even the administrator is asked, and the prompt refuses without asking.
    EXPECT_TRUE(DebePedirClave(t.app(), QStringLiteral("1"), QStringLiteral("C_CAJON")));
    esperaMensaje(QStringLiteral("No se han podido leer los permisos de los operadores. Inténtelo de nuevo."));
    EXPECT_FALSE(PideClaveOperacion(t.app(), QStringLiteral("1"), QStringLiteral("C_CAJON"), QStringLiteral("Cajón")));
    t.dialogs().verifyAllShown();

    // Once the table is back, the next check reads the rights again.
    db().execute(QStringLiteral("ALTER TABLE GrupoTablasAparte RENAME TO GrupoTablas"));
    borrada = false;
    EXPECT_FALSE(DebePedirClave(t.app(), QStringLiteral("1"), QStringLiteral("C_CAJON")));
    EXPECT_FALSE(t->state<EstadoOperadoresHuella>().CargaFallida);
    EXPECT_TRUE(DebePedirClave(t.app(), QStringLiteral("2"), QStringLiteral("C_CAJON")));
}

TPV_ENGINE_TEST_SUITE(PermisosBaseNuevaTest);

} // namespace
} // namespace tpv
