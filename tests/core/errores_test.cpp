/*
 * Covers how errors become text, how a guarded step traps and logs them, and how messages reach
 * the user. The dialog tests script the answer first and then make the call, since the handler has
 * to be in place when the dialog opens. Values that exist only while a dialog is showing are
 * captured inside the handler and checked afterwards.
 */
#include "core/avisos.h"
#include "core/error_programa.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "platform/db_error.h"
#include "support/test_app.h"
#include "ui/frm_mensaje.h"
#include "ui/touch_button.h"

#include <QDialog>
#include <QLabel>

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

using tpv::ErrorPrograma;
using tpv::test::TestApp;
using tpv::platform::ScriptedDialogs;

TEST(TextoError, EachKindOfErrorGivesTheTextTheTrapsLog)
{
    const tpv::db::DbError db(tpv::db::ErrorKind::Constraint, QStringLiteral("clave duplicada"), QStringLiteral("23505"),
                              QStringLiteral("INSERT INTO Ventas VALUES (1)"));
    const ErrorPrograma programa(-1234, QStringLiteral("Cancelacion doc"));
    const std::runtime_error otro("fallo de lectura ñ");
    // The database error without its code and statement, the program error
    // without its number, any other by its what(), read as UTF-8.
    EXPECT_EQ(tpv::TextoError(db), QStringLiteral("clave duplicada"));
    EXPECT_EQ(tpv::TextoError(programa), QStringLiteral("Cancelacion doc"));
    EXPECT_EQ(tpv::TextoError(otro), QStringLiteral("fallo de lectura ñ"));
}

TEST(TextoError, CurrentExceptionOfAnyKind)
{
    // TextoErrorActual is called inside the handler, where the exception is still current. The
    // closing text is returned only if nothing was thrown, so such a case cannot pass for the
    // empty text expected of an unknown type.
    const auto textoDe = [](auto &&lanza) {
        try {
            lanza();
        } catch (...) {
            return tpv::TextoErrorActual();
        }
        return QStringLiteral("nada lanzado");
    };
    EXPECT_EQ(textoDe([] { throw ErrorPrograma(13, QStringLiteral("No coinciden los tipos")); }),
              QStringLiteral("No coinciden los tipos"));
    EXPECT_EQ(textoDe([] { throw tpv::db::DbError(tpv::db::ErrorKind::Other, QStringLiteral("sin tabla")); }),
              QStringLiteral("sin tabla"));
    // An int carries no message, so the text is empty, the same result as with no exception at
    // all.
    EXPECT_EQ(textoDe([] { throw 42; }), QString());
    // Outside a handler there is nothing to describe.
    EXPECT_EQ(tpv::TextoErrorActual(), QString());
}

TEST(IntentaPaso, FailureIsLoggedWithItsPrefixAndReturnedAsText)
{
    TestApp t;
    // The return type is written out because a body that only throws would be deduced as void, and
    // valorO(-1) below needs a value type to fall back from.
    const auto r = tpv::IntentaPaso(t.app(), QStringLiteral("CargaMesas "), []() -> int {
        throw tpv::db::DbError(tpv::db::ErrorKind::Other, QStringLiteral("no existe la tabla mesas"));
    });
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error(), QStringLiteral("no existe la tabla mesas"));
    EXPECT_EQ(r.valorO(-1), -1);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral(" CargaMesas no existe la tabla mesas\n"))) << t.dayLog().toStdString();
}

TEST(IntentaPaso, ValuePassesThroughAndNothingIsLogged)
{
    TestApp t;
    const auto r = tpv::IntentaPaso(t.app(), QStringLiteral("Lee "), [] { return QStringLiteral("valor"); });
    ASSERT_TRUE(r);
    EXPECT_EQ(r.valor(), QStringLiteral("valor"));
    EXPECT_TRUE(r.error().isEmpty());

    // The step returns nothing, yet its result must still report success; the counter shows that
    // it ran exactly once.
    int veces = 0;
    const auto v = tpv::IntentaPaso(t.app(), QStringLiteral("Cuenta "), [&] { ++veces; });
    EXPECT_TRUE(v);
    EXPECT_EQ(veces, 1);
    EXPECT_TRUE(t.dayLog().isEmpty()) << t.dayLog().toStdString();
}

TEST(IntentaPaso, NamedTypesReachTheCallerUnlogged)
{
    TestApp t;
    // The template argument names the type that is let through, so it must arrive as bad_alloc and
    // leave no log entry.
    EXPECT_THROW(tpv::IntentaPaso<std::bad_alloc>(t.app(), QStringLiteral("Memoria "), [] { throw std::bad_alloc(); }),
                 std::bad_alloc);
    // A type not named is trapped as any other error.
    EXPECT_FALSE(tpv::AtrapaPaso<std::bad_alloc>([] { throw std::logic_error("roto"); }));
    EXPECT_TRUE(t.dayLog().isEmpty()) << t.dayLog().toStdString();
}

TEST(MensajesApi, PreguntaReturnsTheScriptedAnswer)
{
    for (const bool si : {true, false}) {
        SCOPED_TRACE(si);
        TestApp t;
        // The cast relies on the name given to expect, which has to be that of the FrmMensaje
        // form.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            auto &mensaje = static_cast<tpv::FrmMensaje &>(d);
            EXPECT_EQ(mensaje.LblMensaje->text(), QStringLiteral("¿Desea bloquear el equipo?"));
            // isVisibleTo asks whether the button would show together with its form, so the answer
            // does not depend on the window being on screen.
            EXPECT_TRUE(mensaje.Command2->isVisibleTo(&mensaje));
            // clickButton returns a handler, which is applied to the dialog at once: Command1 must
            // make Pregunta return true and Command2 false.
            ScriptedDialogs::clickButton(si ? QStringLiteral("Command1") : QStringLiteral("Command2"))(d);
        });
        EXPECT_EQ(tpv::Pregunta(t.app(), QStringLiteral("¿Desea bloquear el equipo?")), si);
    }
}

TEST(MensajesApi, AvisoIsANoticeAndItsSecondsLastOneShowing)
{
    TestApp t;
    auto &dialogos = t->state<tpv::EstadoDialogos>();
    auto &frm = t->state<tpv::EstadoFrmMensaje>();
    // The start value of -1 cannot be confused with the 1 second given or with the 0 left
    // afterwards, so a handler that did not run is noticed.
    short segundosVistos = -1;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        auto &mensaje = static_cast<tpv::FrmMensaje &>(d);
        EXPECT_EQ(mensaje.LblMensaje->text(), QStringLiteral("Producto Anulado en cocina . Correctamente"));
        // A notice offers no "no".
        EXPECT_FALSE(mensaje.Command2->isVisibleTo(&mensaje));
        // The seconds are read while the notice is open because they are back at 0 once Aviso
        // returns.
        segundosVistos = frm.miTiempo;
        d.accept();
    });
    tpv::Aviso(t.app(), QStringLiteral("Producto Anulado en cocina . Correctamente"), 1);
    EXPECT_EQ(segundosVistos, 1);
    EXPECT_EQ(frm.miTiempo, 0);
    EXPECT_EQ(dialogos.TipoMensaje, 2);
}

TEST(MensajesApi, AvisoTemporalShowsTheTimedNotice)
{
    TestApp t;
    bool masTiempo = false;
    QString texto;
    // The handler copies the shared text and flag at the moment the form opens, then accepts it so
    // that the call can return.
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
        texto = t->state<tpv::EstadoDialogos>().TextoMensaje;
        masTiempo = t->state<tpv::EstadoFrmMensajeTiempo>().MasTiempo;
        d.accept();
    });
    tpv::AvisoTemporal(t.app(), QStringLiteral("Espere por favor ..."), true);
    EXPECT_EQ(texto, QStringLiteral("Espere por favor ..."));
    EXPECT_TRUE(masTiempo);
}

} // namespace
