#include "sales/frm_modificaciones.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

using tpv::test::TestApp;

TEST(FrmModificaciones, ModifiersFormIsShownModally)
{
    TestApp t;
    t.dialogs().expect("FrmModificaciones", tpv::platform::ScriptedDialogs::clickButton("fpAceptar"));
    tpv::MuestraModificadores(t.app());
    EXPECT_EQ(t.dialogs().shown(), QStringList{"FrmModificaciones"});
}
