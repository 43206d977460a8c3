#include "access/frm_apagar.h"
#include "access/frm_apertura_sesion.h"
#include "core/mensajes.h"
#include "support/test_app.h"
#include "ui/touch_edit.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace tpv {
namespace {

class FrmAperturaSesionScreen : public ::testing::Test
{
protected:
    // Shows the keypad with a stale answer left by an earlier screen.
    // Screens it opens itself are expected by `despues`.
    int muestra(std::function<void(FrmAperturaSesion &)> pasos, std::function<void()> despues = {})
    {
        auto &dialogos = t->state<EstadoDialogos>();
        dialogos.TextoMensaje = QStringLiteral("Clave");
        dialogos.ValorDevuelto = QStringLiteral("1111");
        t.dialogs().expect(QStringLiteral("FrmAperturaSesion"), [&](QDialog &d) {
            auto &teclado = static_cast<FrmAperturaSesion &>(d);
            EXPECT_TRUE(t->state<EstadoDialogos>().ValorDevuelto.isEmpty());
            pasos(teclado);
        });
        if (despues)
            despues();
        FrmAperturaSesion teclado(t.app());
        return t->dialogs().show(teclado);
    }
    void preguntaApagar(bool si)
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, si](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Desea apagar el equipo?"));
            si ? d.accept() : d.reject();
        });
    }
    test::TestApp t;
};

TEST_F(FrmAperturaSesionScreen, SoloUnCodigoNumericoCierraLaPantalla)
{
    const int r = muestra([](FrmAperturaSesion &f) {
        f.txtCodigo->setText(QStringLiteral("12a"));
        f.accept();
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.txtCodigo->text().isEmpty());
        f.txtCodigo->setText(QStringLiteral("0042"));
        f.accept();
    });
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(t->state<EstadoDialogos>().ValorDevuelto, QStringLiteral("0042"));
}

TEST_F(FrmAperturaSesionScreen, SalirSinApagarDevuelveSalir)
{
    const int r = muestra([](FrmAperturaSesion &f) { f.salir(); }, [this] { preguntaApagar(false); });
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_EQ(t->state<EstadoDialogos>().ValorDevuelto, QStringLiteral("SALIR"));
    EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Clave"));
}

TEST_F(FrmAperturaSesionScreen, SalirApagandoMuestraElApagado)
{
    const int r = muestra([](FrmAperturaSesion &f) { f.salir(); }, [this] {
        preguntaApagar(true);
        t.dialogs().expect(QStringLiteral("FrmApagar"), platform::ScriptedDialogs::accept());
    });
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_EQ(t->state<EstadoDialogos>().ValorDevuelto, QStringLiteral("SALIR"));
}

} // namespace
} // namespace tpv
