#pragma once

#include "startup/acceso_inicio.h"
#include "startup/dialogo_acceso.h"
#include "caja_demo.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "core/mensajes.h"
#include "platform/connection.h"
#include "printing/cola_impresion.h"
#include "sales/frm_ventas_tactil_super.h"
#include "startup/frm_inicio.h"
#include "support/dialog_script.h"
#include "ui/touch_button.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace tpv::test {

// What every chapter of the end-to-end walk starts from, so that each runs
// alone on a fresh demo bar: the program creates the demo database and
// local settings in folders of the chapter's own, and the till's
// application object opens on them with its dialogs scripted. The chapter
// then logs in with entra() and walks its steps with recorre().
class RecorridoDemo : public ::testing::Test
{
protected:
    struct Paso {
        const char *nombre;
        std::function<void()> hacer;
    };

    void SetUp() override
    {
        creaBase();
        if (!HasFatalFailure())
            abreCaja();
    }

    void TearDown() override { cierra(); }

    // The demo database and local settings as `make run` makes them.
    void creaBase()
    {
        ASSERT_TRUE(carpeta.isValid() && registro.isValid());
        const QString error = CreaBaseDemo(carpeta.path(), registro.path());
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    // The till's application object on the demo's folders.
    void abreCaja() { app = AbreCajaDemo(carpeta.path(), registro.path(), dialogos, energia); }

    // An unexpected screen names the message it was showing in the failure.
    void describeMensajes()
    {
        dialogos->setDescriber([a = app.get()](QDialog &) { return a->state<EstadoDialogos>().TextoMensaje; });
    }

    // The receipt printer COM1 is a file standing for the device (`impresora`).
    void impresoraEnCom1()
    {
        impresora = carpeta.filePath(QStringLiteral("com1.prn"));
        QFile f(impresora);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        app->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                           QStringLiteral("COM1"), impresora);
        app->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                           QStringLiteral("FicherosComoPuertos"), QStringLiteral("S"));
    }

    // The program gone, as when the machine is switched off.
    void cierra()
    {
        if (inicio)
            inicio->Timer2->stop();
        inicio.reset();
        app.reset();
    }

    // The login keypad answered with `clave` (the demo's code by default)
    // and the start's question on the system date accepted: the start form
    // then runs up to the sales screen. `alTeclado` runs while the keypad
    // shows.
    void entra(const QString &clave = QStringLiteral("1"), std::function<void()> alTeclado = {})
    {
        espera(QStringLiteral("VerificationDialog2Sinhuella"), [clave, alTeclado](QDialog &d) {
            if (alTeclado)
                alTeclado();
            auto &acceso = static_cast<VerificationDialog2Sinhuella &>(d);
            for (const QChar c : clave)
                acceso.Numeros[size_t(c.digitValue())]->click();
            acceso.Aceptarr[0]->click();
        });
        dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
            EXPECT_TRUE(app->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("Verifique la fecha del sistema")));
            platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
        });
        arranca();
        dialogos->verifyAllShown();
    }

    // The start form shown, waited for up to the end of its start.
    void arranca(int esperaMs = 90000)
    {
        arrancado = false;
        inicio = std::make_unique<FrmInicio>(*app);
        QObject::connect(inicio.get(), &FrmInicio::arranqueTerminado, [this] { arrancado = true; });
        inicio->showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([this] { return arrancado; }, esperaMs));
    }

    // Runs the steps in order; a step that fails stops the walk there.
    void recorre(const std::vector<Paso> &pasos)
    {
        for (const Paso &paso : pasos) {
            SCOPED_TRACE(paso.nombre);
            paso.hacer();
            dialogos->verifyAllShown();
            if (HasFailure())
                FAIL() << "the walk stopped at: " << paso.nombre;
        }
    }

    // The next screen is answered by `respuesta`, which may leave it to
    // close by itself (a screen that closes on a timer is waited for).
    void espera(const QString &pantalla, std::function<void(QDialog &)> respuesta)
    {
        dialogos->expect(pantalla, [respuesta = std::move(respuesta)](QDialog &d) {
            respuesta(d);
            EXPECT_TRUE(QTest::qWaitFor([&d] { return !d.isVisible(); }, 5000)) << "the screen stayed open";
        });
    }

    // A message: its text is `texto`, and `tecla` ("Aceptar" or "Sí" by
    // default) is pressed.
    void esperaMensaje(const QString &texto, const QString &tecla = QStringLiteral("Command1"))
    {
        dialogos->expect(QStringLiteral("FrmMensaje"), [this, texto, tecla](QDialog &d) {
            EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, texto);
            platform::ScriptedDialogs::clickButton(tecla)(d);
        });
    }

    FrmVentasTactilSuper &ventas()
    {
        auto *pantalla = qobject_cast<FrmVentasTactilSuper *>(app->state<EstadoAccesoInicio>().PantallaVentas.data());
        if (!pantalla)
            throw std::runtime_error("the sales screen is not open");
        return *pantalla;
    }

    // The key pressed; what the press left to the print queue then comes
    // out, as the program's event loop runs it before the next touch.
    void pulsa(QAbstractButton *tecla)
    {
        ASSERT_TRUE(tecla->isVisible()) << tecla->objectName().toStdString();
        QTest::mouseClick(tecla, Qt::LeftButton);
        VaciaColaImpresion(*app);
    }

    db::Connection &base() { return app->state<DataEnvironment>().Connection1().session(); }

    static QByteArray leido(const QString &fichero)
    {
        QFile f(fichero);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir carpeta;
    QTemporaryDir registro;
    QString impresora;
    DialogScript *dialogos = nullptr;
    QStringList energia;
    std::unique_ptr<App> app;
    std::unique_ptr<FrmInicio> inicio;
    bool arrancado = false;
};

} // namespace tpv::test
