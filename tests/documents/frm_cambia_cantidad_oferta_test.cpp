// The promotion amount screen on the offscreen platform, over the demo
// database: a percentage of the winning document's amount or an amount of
// at most it, the document picked by kind and number.
#include "core/mensajes.h"
#include "documents/documentos_fixture.h"
#include "documents/frm_cambia_cantidad_oferta.h"
#include "core/totales_documento.h"
#include "documents/frm_tipo.h"
#include "state/parametros_documentos.h"
#include "support/dialog_script.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QGroupBox>
#include <QLabel>

namespace tpv::test {

using platform::ScriptedDialogs;

// The helpers below answer windows that are not open yet: each queues one handler under the
// window's name and returns. Call them before the click that opens the windows, in the order the
// windows appear: the kind, then the number, then a refusal.
class FrmCambiaCantidadOfertaScreen : public DocumentosEmitidosTest
{
protected:
    void SetUp() override
    {
        DocumentosEmitidosTest::SetUp();
        loadStartupState();
    }

    // Types `texto` into box `caja` on the screen's keypad.
    static void teclea(FrmCambiaCantidadOferta &f, int caja, const QString &texto)
    {
        // The keypad writes into the active box, so the box is chosen first: 0 is the document's
        // amount, 1 the percentage, 2 the amount offered. An empty text presses nothing.
        f.CampoActivo = caja;
        for (const QChar ch : texto) {
            // The comma has its own key. Anything else must be a digit: digitValue() gives -1 for
            // a dot, which as a size_t would index far outside Numeros. "12,5" presses 1, 2, the
            // comma and 5.
            if (ch == u',')
                f.Aceptarr[4]->click();
            else
                f.Numeros[size_t(ch.digitValue())]->click();
        }
    }

    void avisoTemporal(const QString &texto)
    {
        // The handler runs after this helper has returned, so the expected text is captured by
        // value.
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this, texto](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, texto);
            d.accept();
        });
    }
    void aviso(const QString &texto)
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, texto);
            ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
        });
    }
    // The kind chooser answered with the button `boton`.
    void eligeTipo(const char *boton)
    {
        // Only the pointer `boton` is captured and it is read when the window opens, so it must
        // still be valid then; the tests pass string literals.
        t.dialogs().expect(QStringLiteral("FrmTipo"), [this, boton](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Qué Tipo de documento ?"));
            auto &tipo = static_cast<FrmTipo &>(d);
            EXPECT_TRUE(tipo.SonicClickUltra2->isHidden() && tipo.Check2->isHidden() && tipo.CmdPuerto->isHidden());
            EXPECT_FALSE(tipo.CmdTicket->isHidden());
            ScriptedDialogs::clickButton(QString::fromLatin1(boton))(d);
        });
    }
    void numero(const QString &propuesto, const QString &tecleado, const QString &pregunta)
    {
        // The static_cast is unchecked: the window scripted under this name must really be a
        // FrmCambiaCantidad. The proposed number is compared before it is overwritten.
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad2"), [this, propuesto, tecleado, pregunta](QDialog &d) {
            auto &k = static_cast<FrmCambiaCantidad &>(d);
            EXPECT_EQ(k.Titulo(), pregunta);
            EXPECT_EQ(k.txtCantidad->text(), propuesto);
            k.txtCantidad->setText(tecleado);
            k.accept();
        });
    }
};

TEST_P(FrmCambiaCantidadOfertaScreen, APercentageOrAnAmountOfAtMostTheDocument)
{
    // An empty percentage or amount is a box left alone, an empty notice means none is expected.
    // The limit is inclusive: 40 of 40,00 passes, while 50 is refused and leaves an offer of 0,00.
    const struct {
        const char *documento, *porcentaje, *importe, *oferta, *aviso;
    } casos[] = {
        {"40,00", "25", "", "10,00", ""},
        {"40,00", "12,5", "", "5,00", ""},
        {"33,33", "50", "", "16,67", ""},  // 16,665 rounds half away from zero
        {"1.234,56", "50", "", "617,28", ""},
        {"40,00", "150", "", "0,00", "No puede ser mayor del 100%"},
        {"40,00", "", "5", "5,00", ""},
        {"40,00", "", "40", "40,00", ""},
        {"40,00", "", "50", "0,00", "No puede ser mayor del valor del documento"},
        {"40,00", "10", "30", "4,00", ""},  // the percentage decides
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.documento) + " " + caso.porcentaje + "% " + caso.importe);
        FrmCambiaCantidadOferta f(t.app(), QString());
        f.show();
        EXPECT_EQ(f.Frame1->title(), QStringLiteral("Resultado sorteo o promoción"));
        // The Aceptarr keys go by index: 0 accepts, 1 deletes back, 3 cancels, 4 types the comma,
        // and 2 stays hidden here.
        EXPECT_FALSE(f.Aceptarr[2]->isVisible());
        EXPECT_EQ(f.Label4->text(), QStringLiteral("0,00"));
        // Set directly, because teclea cannot type the thousands dot of "1.234,56".
        f.txtCantidad[0]->setText(QString::fromLatin1(caso.documento));
        const QString aviso = QString::fromUtf8(caso.aviso);
        // Queued before typing, as the notice opens while the keys are pressed: 1 and 15 are valid
        // percentages, so "150" is refused at its third key.
        if (!aviso.isEmpty())
            avisoTemporal(aviso);
        teclea(f, 1, QString::fromLatin1(caso.porcentaje));
        teclea(f, 2, QString::fromLatin1(caso.importe));
        t.dialogs().verifyAllShown();
        EXPECT_EQ(f.Label4->text(), QString::fromLatin1(caso.oferta));
        if (!aviso.isEmpty()) {
            // Only the percentage notice contains a % sign, which tells the box that must have
            // been emptied.
            EXPECT_TRUE(f.txtCantidad[aviso.contains(u'%') ? 1 : 2]->text().isEmpty());
        }
        // Accepting also works after a refused value: the result then carries an offer of zero.
        f.Aceptarr[0]->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        ASSERT_TRUE(f.Resultado());
        EXPECT_EQ(FormateaCentimos(f.Resultado()->Importe), QString::fromLatin1(caso.oferta));
        EXPECT_EQ(f.Resultado()->Documento, QString());
    }
}

TEST_P(FrmCambiaCantidadOfertaScreen, TheDocumentIsPickedByKindAndNumber)
{
    const QString ultimo = ticket(41);
    ticket(9);
    FrmCambiaCantidadOferta f(t.app(), ultimo);
    f.show();

    // A ticket by number, the newest proposed: its amount, its code.
    eligeTipo("CmdTicket");
    numero(QStringLiteral("41"), QStringLiteral("9"), QStringLiteral("¿Qué nº de Ticket desea Repetir?"));
    f.Command3->click();
    EXPECT_EQ(f.txtCantidad[0]->text(), QStringLiteral("5,50"));
    EXPECT_EQ(f.Documento(), QStringLiteral("TA9"));
    // Typed with zeros in front: the same ticket, its code as typed.
    f.txtCantidad[0]->clear();
    // The amount box was cleared first, so the 5,50 below proves a new read and is not left over
    // from the previous pick.
    eligeTipo("CmdTicket");
    numero(QStringLiteral("41"), QStringLiteral("009"), QStringLiteral("¿Qué nº de Ticket desea Repetir?"));
    f.Command3->click();
    EXPECT_EQ(f.txtCantidad[0]->text(), QStringLiteral("5,50"));
    EXPECT_EQ(f.Documento(), QStringLiteral("TA009"));

    // The last document of the till, without asking its number.
    eligeTipo("Command1");
    f.Command3->click();
    EXPECT_EQ(f.Documento(), QStringLiteral("TA41"));
    teclea(f, 1, QStringLiteral("20"));
    EXPECT_EQ(f.Label4->text(), QStringLiteral("1,10"));

    // Refused choices leave the amount and no document.
    eligeTipo("cMDaLBARAN");
    aviso(QStringLiteral("No se pueden usar ") + t->state<ParametrosDocumentos>().TextoDocA + QStringLiteral(" para esta oferta promociòn"));
    f.Command3->click();
    EXPECT_EQ(f.Documento(), QString());
    eligeTipo("CmdFactura");
    // No invoice was issued by this test, and the number proposed is 0.
    numero(QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("¿Qué nº de Factura desea Repetir?"));
    aviso(QStringLiteral("No existe la Factura, en el resumen de Ventas"));
    f.Command3->click();
    eligeTipo("cmdCancelar");
    f.Command3->click();
    EXPECT_EQ(f.txtCantidad[0]->text(), QStringLiteral("5,50"));
    EXPECT_EQ(f.Documento(), QString());
    EXPECT_TRUE(f.isVisible());

    eligeTipo("CmdTicket");
    numero(QStringLiteral("41"), QStringLiteral("41"), QStringLiteral("¿Qué nº de Ticket desea Repetir?"));
    f.Command3->click();
    f.Aceptarr[0]->click();
    ASSERT_TRUE(f.Resultado());
    // The 20 typed earlier still stands in the percentage box: 20% of 550 cents is 110.
    EXPECT_EQ(f.Resultado()->Importe, 110);
    EXPECT_EQ(f.Resultado()->Documento, QStringLiteral("TA41"));
}

TEST_P(FrmCambiaCantidadOfertaScreen, NoDocumentAmountNoAcceptAndCancelGivesNothing)
{
    FrmCambiaCantidadOferta f(t.app(), QString());
    f.show();
    // An amount typed without a document's amount is shown as the offer, but the accept key must
    // then leave the window open and no result.
    teclea(f, 2, QStringLiteral("5"));
    EXPECT_EQ(f.Label4->text(), QStringLiteral("5,00"));
    f.Aceptarr[0]->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.Resultado());
    // The back key, then the cancel key.
    f.Aceptarr[1]->click();
    EXPECT_EQ(f.txtCantidad[2]->text(), QString());
    f.Aceptarr[3]->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_FALSE(f.Resultado());
}

TPV_ENGINE_TEST_SUITE(FrmCambiaCantidadOfertaScreen);

} // namespace tpv::test
