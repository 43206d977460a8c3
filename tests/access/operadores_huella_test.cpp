/*
 * Checks how operators, their cards, rights and prints are loaded from the database, and how the
 * lookups and permission checks answer from them. A test first calls one of the load functions,
 * which fills the list in EstadoOperadoresHuella, and then queries that shared state. The expected
 * values come from the rows PermisosTest inserts, so changing the fixture changes the results
 * here. Some checks also go past the list to GrupoTablas or to the users' groups.
 */
#include "rights/operadores_huella.h"
#include "support/imprime_qstring.h"
#include "core/error_programa.h"
#include "rights/grupos_usuarios.h"
#include "permisos_fixture.h"
#include "platform/recordset.h"

#include <QDialog>


namespace tpv {
namespace {

class OperadoresHuellaTest : public test::PermisosTest
{
protected:
    // Returns a reference into the loaded list, so it should not be kept across another load. A
    // missing code records a failure and yields an empty static entry, which lets the test go on
    // with a valid reference.
    const OperadorHuella &entrada(short codigo)
    {
        for (const OperadorHuella &op : t->state<EstadoOperadoresHuella>().ListaOperadoresHuella)
            if (op.Codigo == codigo)
                return op;
        static const OperadorHuella ninguno;
        ADD_FAILURE() << "operator " << codigo << " not loaded";
        return ninguno;
    }
};

TEST_P(OperadoresHuellaTest, CargaTarjetasGrupoYDerechosDelGrupo)
{
    // The asterisk separates the two cards: "*5678" gives an empty first card and 5678 as the
    // second, while "222*223" fills both. With no asterisk the second card is "0", and a null or
    // empty text gives "0" for both.
    operador("5", "SARA", "*5678", "OPERADORES");
    operador("6", "RAUL", "", "CAMAREROS");  // a group without rights
    CargaOperadoresPermisos(app());

    // Four operators from the fixture plus the two added above.
    ASSERT_EQ(t->state<EstadoOperadoresHuella>().ListaOperadoresHuella.size(), 6);
    struct Caso {
        short codigo;
        const char *nombre, *tarjeta1, *tarjeta2, *grupo;
        int derechos;
    };
    // LUIS has no group in the database and is loaded as OPERADORES. `derechos` counts the group's
    // rows, granted or not: his 3 include C_ANULA, which is refused.
    const Caso casos[] = {
        {1, "ANA", "0", "0", "ADMINISTRADORES", 2},
        {2, "LUIS", "222", "223", "OPERADORES", 3},
        {3, "EVA", "333", "0", "AVANZADOS", 1},
        {5, "SARA", "", "5678", "OPERADORES", 3},
        {6, "RAUL", "0", "0", "CAMAREROS", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        const OperadorHuella &op = entrada(c.codigo);
        EXPECT_EQ(op.Nombre, QString::fromUtf8(c.nombre));
        EXPECT_EQ(op.Tarjeta1, QString::fromUtf8(c.tarjeta1));
        EXPECT_EQ(op.Tarjeta2, QString::fromUtf8(c.tarjeta2));
        EXPECT_EQ(op.Grupo, QString::fromUtf8(c.grupo));
        EXPECT_EQ(op.Permisos.size(), c.derechos);
        EXPECT_EQ(op.Huellas[1], nullptr);
    }
    // The password is the one in the group's row, 4321, and not the system-wide 5555.
    const PermisoGrupo &p = entrada(2).Permisos[0];
    EXPECT_EQ(p.IdClaves, QStringLiteral("C_CAJON"));
    EXPECT_EQ(p.Clave, QStringLiteral("4321"));
    EXPECT_TRUE(p.Permitido);
    EXPECT_TRUE(p.OBligaMeterClave);

    // A right the group lacks is refused and noted by its code only.
    EXPECT_FALSE(TienePermiso(app(), QStringLiteral("6"), QStringLiteral("C_CAJON")));
    EXPECT_TRUE(registro().contains(QStringLiteral("Clave no encontrada C_CAJON")));
    // Operator codes are compared as numbers, so "002" is operator 2, and the case of the right
    // does not matter. A code that is no number throws instead of being refused.
    EXPECT_TRUE(TienePermiso(app(), QStringLiteral("002"), QStringLiteral("c_cajon")));
    EXPECT_FALSE(TienePermiso(app(), QStringLiteral("2"), QStringLiteral("C_ANULA")));
    EXPECT_THROW(TienePermiso(app(), QStringLiteral("dos"), QStringLiteral("C_ANULA")), ErrorPrograma);
}

TEST_P(OperadoresHuellaTest, SinTablaDeOperadoresLaListaQuedaVacia)
{
    CargaOperadoresPermisos(app());
    // The list must hold something before the table goes, or finding it empty afterwards would
    // prove nothing. A failed load drops the old operators and sets CargaFallida.
    ASSERT_FALSE(t->state<EstadoOperadoresHuella>().ListaOperadoresHuella.isEmpty());
    borra("Operadores");
    EXPECT_NO_THROW(CargaOperadoresPermisos(app()));
    EXPECT_TRUE(t->state<EstadoOperadoresHuella>().ListaOperadoresHuella.isEmpty());
    EXPECT_TRUE(t->state<EstadoOperadoresHuella>().CargaFallida);
}

TEST_P(OperadoresHuellaTest, HuellasPasanPorElFicheroDeRecuperacion)
{
    // The reader has to be attached before the load, because the stored bytes are restored through
    // it.
    conLector();
    // The size is given because the print holds a null byte: 11 characters, the null and 0xff make
    // 13. Huella512 is slot 10.
    db().execute(QStringLiteral("UPDATE Operadores SET Huella1 = ?, Huella512 = ? WHERE Codigo = '3'"),
                 {QByteArray("dedo-eva-1"), QByteArray("dedo-eva-10\0\xff", 13)});
    // Huella4 is slot 3, the one checked as empty below. The fake reader throws on bytes starting
    // with "MALA", which brings up the message expected next.
    db().execute(QStringLiteral("UPDATE Operadores SET Huella4 = ? WHERE Codigo = '1'"), {QByteArray("MALA")});
    esperaMensaje(QStringLiteral("Plantilla de huella no válida"));
    // The load shows its own message through this same field, so a text set beforehand shows
    // whether the caller's one is put back.
    t->state<EstadoDialogos>().TextoMensaje = QStringLiteral("Contraseña del llamador");

    CargaOperadoresHuellas(app());

    const OperadorHuella &eva = entrada(3);
    ASSERT_NE(eva.Huellas[1], nullptr);
    ASSERT_NE(eva.Huellas[10], nullptr);
    EXPECT_EQ(eva.Huellas[10]->Datos, QByteArray("dedo-eva-10\0\xff", 13));
    EXPECT_EQ(entrada(1).Huellas[3], nullptr);
    EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Contraseña del llamador"));
    // The file stays in the program folder with the last template loaded.
    QFile fichero(t.folder().file(QStringLiteral("huella_recupera.fpt")));
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));

    // Slots are tried in order; a later slot still recognises the finger.
    int estado = 0;
    // EVA's slot 1 holds "dedo-eva-1", a mere prefix of this sample; the fake reader compares all
    // the bytes, so only slot 10 matches. `Indice` is a position in the list, not an operator
    // code.
    const HuellaReconocida h = ReconoceHuella(app(), QByteArray("dedo-eva-10\0\xff", 13), &estado);
    ASSERT_TRUE(h);
    EXPECT_EQ(t->state<EstadoOperadoresHuella>().ListaOperadoresHuella[h.Indice].Codigo, 3);
    EXPECT_EQ(h.Hueco, 10);
    EXPECT_EQ(estado, 1);
    EXPECT_FALSE(ReconoceHuella(app(), QByteArray("otro dedo")));
}

TEST_P(OperadoresHuellaTest, RegistroOperadorYGrupos)
{
    CargaOperadoresPermisos(app());
    // The order of these calls matters: a successful lookup stores OperadorIdentificado, and an
    // unknown code then returns that operator. The same "9" therefore gives an empty name first
    // and EVA after "03" was found.
    EXPECT_EQ(DameRegistroOperador(app(), QStringLiteral("9")).Nombre, QString());  // nobody identified yet
    EXPECT_EQ(DameRegistroOperador(app(), QStringLiteral("03")).Nombre, QStringLiteral("EVA"));
    EXPECT_EQ(DameRegistroOperador(app(), QStringLiteral("9")).Nombre, QStringLiteral("EVA"));  // unknown: the last one
    EXPECT_EQ(t->state<EstadoOperadoresHuella>().OperadorIdentificado.Codigo, 3);

    // The last argument says whether the text is an operator code (true) or a card (false). "4" is
    // PEPE's code but nobody's card, hence "-99".
    EXPECT_EQ(DameGrupoOperadorLista(app(), QStringLiteral("223"), false), QStringLiteral("OPERADORES"));
    EXPECT_EQ(DameGrupoOperadorLista(app(), QStringLiteral("4"), true), QStringLiteral("ADMINISTRADORES"));
    EXPECT_EQ(DameGrupoOperadorLista(app(), QStringLiteral("4"), false), QStringLiteral("-99"));
    // "0" stands for no card: it is nobody's card code.
    EXPECT_EQ(DameGrupoOperadorLista(app(), QStringLiteral("0"), false), QStringLiteral("-99"));

    // The answer is "1" when the right needs no password, then "#" and the group. OPERADORES must
    // give a password for C_CAJON, so nothing precedes the "#".
    EXPECT_EQ(DamePermisoOperador(app(), QStringLiteral("111"), QStringLiteral("C_CAJON"), false),
              QStringLiteral("1#ADMINISTRADORES"));
    EXPECT_EQ(DamePermisoOperador(app(), QStringLiteral("2"), QStringLiteral("C_CAJON"), true), QStringLiteral("#OPERADORES"));
    EXPECT_EQ(DamePermisoOperador(app(), QStringLiteral("77"), QStringLiteral("C_CAJON"), true), QStringLiteral("-99"));

    CargaGruposUsuarios(app(), db::Recordset({QStringLiteral("Usuario"), QStringLiteral("Grupo")},
                                             {{QStringLiteral("0"), QStringLiteral("AVANZADOS")},
                                              {QStringLiteral("50"), QStringLiteral("SUPERUSUARIO")},
                                              {QStringLiteral("60"), QStringLiteral("CAMAREROS")}}));
    // 333 is not among the users loaded above, so EVA's card decides. User codes are trimmed,
    // SUPERUSUARIO counts as ADMINISTRADORES, and an unknown credential gives an empty text rather
    // than "-99".
    EXPECT_EQ(DameGrupoCredenciales(app(), QStringLiteral("333")), QStringLiteral("AVANZADOS"));
    EXPECT_EQ(DameGrupoCredenciales(app(), QStringLiteral(" 50 ")), QStringLiteral("ADMINISTRADORES"));
    EXPECT_EQ(DameGrupoCredenciales(app(), QStringLiteral("60")), QStringLiteral("CAMAREROS"));
    EXPECT_EQ(DameGrupoCredenciales(app(), QStringLiteral("0")), QStringLiteral("AVANZADOS"));  // the user, not a card
    EXPECT_EQ(DameGrupoCredenciales(app(), QStringLiteral("12")), QString());
}

TEST_P(OperadoresHuellaTest, CompruebaPermisoDecideConLosDerechosDelGrupo)
{
    CargaOperadoresPermisos(app());
    struct Caso {
        const char *credencial, *derecho, *operador, *respuesta;
    };
    // An answer of "1" grants and an empty one refuses. 4321 is accepted only for C_CAJON with
    // operator 2 at work; without an operator it is compared with the first C_CAJON row, whose
    // password is 9999, and fails.
    const Caso casos[] = {
        {"ADMINISTRADORES", "c_cajon", "", "1"},  // a group holding it without password
        {"OPERADORES", "C_CAJON", "", ""},        // ... with a password: the group name is no password
        {"111", "C_CAJON", "", "1"},              // card of an administrator
        {"222", "C_CAJON", "", ""},
        {"4321", "C_CAJON", "2", "1"},            // the group's password, for the operator at work
        {"7777", "C_CAJON", "2", ""},             // another group's password
        {"4321", "C_ANULA", "2", ""},             // not granted to the group
        {"4321", "TRAS_MESA", "2", ""},           // a right the group lacks
        {"0", "C_CAJON", "", ""},                 // "0" is no card: ANA without card opens nothing
        // No loaded operator fits: GrupoTablas decides.
        {"CAMAREROS", "C_CAJON", "", ""},
        {"9999", "C_CAJON", "", "1"},             // the first C_CAJON row is the administrators'
        {"4321", "C_CAJON", "", ""},
        {"4321", "C_CAJON", "x", ""},             // an operator code that is no number matches nobody
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.credencial) + " " + c.derecho + " " + c.operador);
        EXPECT_EQ(CompruebaPermiso(app(), QString::fromUtf8(c.credencial), QString::fromUtf8(c.derecho),
                                   QString::fromUtf8(c.operador)),
                  QString::fromUtf8(c.respuesta));
    }
    // A group the operators do not belong to is judged from its rows.
    derecho("CAMAREROS", "C_CAJON", "1", true, true);
    // The operators are not reloaded after the new row, so this answer comes from the table
    // itself; the same question was refused in the cases above.
    EXPECT_EQ(CompruebaPermiso(app(), QStringLiteral("CAMAREROS"), QStringLiteral("C_CAJON"), QString()), QStringLiteral("1"));
    borra("GrupoTablas");
    // 9999 was accepted while the table existed. Without it the check refuses and does not throw.
    EXPECT_EQ(CompruebaPermiso(app(), QStringLiteral("9999"), QStringLiteral("C_CAJON"), QString()), QString());
}

TPV_ENGINE_TEST_SUITE(OperadoresHuellaTest);

} // namespace
} // namespace tpv
