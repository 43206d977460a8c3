#pragma once

#include "startup/acceso_inicio.h"
#include "startup/dialogo_acceso.h"
#include "access/frm_control_presencia.h"
#include "access/login_camarero.h"
#include "backoffice/listados.h"
#include "caja_demo.h"
#include "closing/frm_mov_caja.h"
#include "closing/frm_zeta.h"
#include "core/app.h"
#include "core/sistema.h"
#include "documents/frm_opciones.h"
#include "documents/frm_opciones_anulacion.h"
#include "documents/frm_selecciona_lineas_dar_baja.h"
#include "documents/frm_tipo.h"
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "core/operadores.h"
#include "core/venta_abierta.h"
#include "fiscal/encriptado.h"
#include "fiscal/programa_firma.h"
#include "fiscal/ticketbai.h"
#include "platform/connection.h"
#include "printing/cola_impresion.h"
#include "rights/frm_clave.h"
#include "sales/frm_ventas_tactil_super.h"
#include "state/estado_facturacion_certificada.h"
#include "support/test_database.h"
#include "startup/frm_inicio.h"
#include "support/dialog_script.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QTime>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QTableWidget>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace tpv::test {

// The operator picker is left only by a choice: the operator at work is
// chosen again (the first one listed when he is not), giving his card code
// when he has one. When nobody is at work (a closing clocked everyone out)
// he clocks in first with his card on the picker's "Fichar".
inline void EligeOperadorEnCurso(App &app, platform::ScriptedDialogs &dialogos, QDialog &d)
{
    auto &picker = static_cast<FrmCamareroGrafico &>(d);
    const auto tarjetaDe = [&app](const QString &codigo) {
        for (const DatosOperador &o : app.state<EstadoOperadores>().ListaOperadoresOrden)
            if (o.Codigo == codigo && !o.CodigoBarras.trimmed().isEmpty() && o.CodigoBarras.trimmed() != u"0")
                return o.CodigoBarras.trimmed();
        return QString();
    };
    const QString enCurso = app.state<EstadoVenta>().CodigoOperadorActual;
    if (picker.Lista->count() == 0 && !tarjetaDe(enCurso).isEmpty()) {
        dialogos.expect(QStringLiteral("FrmControlPresencia"), [tarjeta = tarjetaDe(enCurso)](QDialog &p) {
            auto &presencia = static_cast<FrmControlPresencia &>(p);
            presencia.Text1->setText(tarjeta);
            presencia.MarcaOperadorTarjetas();
            EXPECT_EQ(presencia.Label2->text(), QStringLiteral("ENTRADA"));
            presencia.Command1->click();
        });
        picker.Command3->click();
    }
    picker.seleccionaOperador(enCurso);
    if (!picker.Lista->currentItem())
        picker.Lista->setCurrentRow(0);
    ASSERT_TRUE(picker.Lista->currentItem()) << "nobody to choose";
    const QString tarjeta = tarjetaDe(picker.Lista->currentItem()->data(Qt::UserRole).toString());
    if (!tarjeta.isEmpty())
        dialogos.expect(QStringLiteral("FrmClave"), [tarjeta](QDialog &clave) {
            auto &f = static_cast<FrmClave &>(clave);
            f.txtCantidad->setText(tarjeta);
            f.accept();
        });
    picker.Aceptar->click();
}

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
        if (!HasFatalFailure() && motor == db::Engine::PostgreSQL)
            enServidor();
    }

    void TearDown() override
    {
        cierra();
        if (!baseServidor.isEmpty())
            borraBaseServidor();
    }

    // The demo database and local settings as `make run` makes them.
    void creaBase()
    {
        ASSERT_TRUE(carpeta.isValid() && registro.isValid());
        const QString error = CreaBaseDemo(carpeta.path(), registro.path());
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    // The till's application object on the demo's folders.
    void abreCaja() { app = AbreCajaDemo(carpeta.path(), registro.path(), dialogos, energia); }

    // A key of the till's local settings file set to `valor`.
    void claveLocal(const char *codigo, const QString &valor)
    {
        const QString clave = app->machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"),
                                                                QStringLiteral("ClaveBasesDatos"), QString());
        auto local = db::openConnection(CadenaConexionBaseDatos(carpeta.filePath(QStringLiteral("ParametrosLocales.mdb")), clave));
        local->execute(QStringLiteral("DELETE FROM ParametrosLocales WHERE Codigo = ?"), {QString::fromLatin1(codigo)});
        local->execute(QStringLiteral("INSERT INTO ParametrosLocales (Codigo, Valor, Descripcion) VALUES (?, ?, '')"),
                       {QString::fromLatin1(codigo), valor});
        local->close();
    }

    // The server's port in the file the till reads it from.
    void puertoServidor(const QByteArray &puerto)
    {
        QFile f(carpeta.filePath(QStringLiteral("SQL_PUERTO_ventas.DAT")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(puerto + "\r\n");
        f.close();
    }

    // The demo bar on the PostgreSQL server of the PG* environment, as the
    // installer leaves a till on a server: a database of the chapter's own
    // made with `tpv --crear-base --servidor --demo`, its host and name in
    // the local settings and its port in its file. The login and password
    // are the environment's. The program makes the demo database once a
    // test program, into a template that each chapter gets a copy of (the
    // step writes nothing but the database): making its tables is most of
    // a chapter's time on a server that syncs to disk.
    void enServidor()
    {
        const QString host = qEnvironmentVariable("PGHOST", QStringLiteral("localhost"));
        const QByteArray puerto = qgetenv("PGPORT").isEmpty() ? QByteArray("5432") : qgetenv("PGPORT");
        static int bases = 0;
        static QString plantilla;
        auto admin = db::openConnection(adminConnectionString());
        if (plantilla.isEmpty()) {
            // Made of digits and [a-z_] only.
            const QString nombre = QStringLiteral("tpv_recorrido_%1_plantilla%2").arg(QCoreApplication::applicationPid()).arg(++bases);
            admin->executeScript(QStringLiteral("CREATE DATABASE %1").arg(nombre));
            dropAtProgramEnd(nombre);
            const QString error = CreaBase(carpeta.path(), registro.path(),
                                           {QStringLiteral("--servidor"), QStringLiteral("Provider=PostgreSQL;Database=") + nombre,
                                            QStringLiteral("--demo")});
            ASSERT_TRUE(error.isEmpty()) << error.toStdString();
            plantilla = nombre;
        }
        const QString nombre = QStringLiteral("tpv_recorrido_%1_%2").arg(QCoreApplication::applicationPid()).arg(++bases);
        admin->executeScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(nombre, plantilla));
        baseServidor = nombre;
        lightCommits(*admin, nombre);
        // The demo bar's session opens as its database is made, as the
        // program's step leaves it.
        db::openConnection(QStringLiteral("Provider=PostgreSQL;Database=") + nombre)
            ->execute(QStringLiteral("UPDATE EstadoSesion SET FechaInicio = ? WHERE Ncaja = '1'"),
                      {QDateTime(QDate::currentDate(), QTime::currentTime())});
        claveLocal("RUTA_SERVIDOR_SQL", host);
        claveLocal("NOMBRE_BASE", nombre);
        puertoServidor(puerto);
    }

    // The chapter's server database dropped, its sessions closed first.
    void borraBaseServidor()
    {
        try {
            db::openConnection(adminConnectionString())
                ->executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(baseServidor));
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        baseServidor.clear();
    }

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
        EXPECT_EQ(base().engine(), motor) << "the till did not start on its chapter's engine";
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

    // The system's message box: its title, icon and text, answered with
    // `boton`; `texto` gets its text when asked.
    void esperaCaja(const QString &titulo, QMessageBox::Icon icono, QMessageBox::StandardButton boton,
                    QString *texto = nullptr)
    {
        dialogos->expect(QStringLiteral("QMessageBox"), [titulo, icono, boton, texto](QDialog &d) {
            auto &caja = static_cast<QMessageBox &>(d);
            EXPECT_EQ(caja.windowTitle(), titulo);
            EXPECT_EQ(caja.icon(), icono) << titulo.toStdString();
            if (texto)
                *texto = caja.text();
            ASSERT_TRUE(caja.button(boton)) << titulo.toStdString();
            caja.button(boton)->click();
        });
    }

    // The text prompt (FrmNuevoCliente) answered with `texto`, typed.
    void respondeTexto(const QString &texto)
    {
        espera(QStringLiteral("FrmNuevoCliente"), [texto](QDialog &p) {
            auto *campo = p.findChild<QLineEdit *>(QStringLiteral("txtTexto"));
            ASSERT_TRUE(campo);
            QTest::keyClicks(campo, texto);
            p.accept();
        });
    }

    // What the closing key opens next: the cash screen's `tecla`, then the
    // closing's password `clave`.
    void esperaClaveDeCierre(ui::TouchButton *FrmMovCaja::*tecla, const QString &clave = QStringLiteral("1234"))
    {
        espera(QStringLiteral("FrmMovCaja"), [tecla](QDialog &d) { (static_cast<FrmMovCaja &>(d).*tecla)->click(); });
        espera(QStringLiteral("FrmClave"), [clave](QDialog &d) {
            static_cast<FrmClave &>(d).txtCantidad->setText(clave);
            d.accept();
        });
    }

    // The closing key's Z closing run in test mode: each question before it
    // answered yes up to "Cierre en test concluido", whose listing
    // `enListado` handles on its viewer; then the Z screen is left.
    void zetaEnTest(const std::function<void(FrmVisualizarListado &)> &enListado)
    {
        std::function<void()> preguntas = [&] {
            dialogos->expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
                if (app->state<EstadoDialogos>().TextoMensaje != u"Cierre en test concluido")
                    preguntas();
                else
                    espera(QStringLiteral("FrmVisualizarListado"),
                           [&](QDialog &v) { enListado(static_cast<FrmVisualizarListado &>(v)); });
                platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(m);
            });
        };
        esperaClaveDeCierre(&FrmMovCaja::CmdZeta);
        espera(QStringLiteral("FrmZeta"), [&](QDialog &d) {
            auto &z = static_cast<FrmZeta &>(d);
            z.btntest->click();
            preguntas();
            z.Command1->click();
            z.Command2->click();
        });
        pulsa(ventas().CmdCierre);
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
        // A finger on the key's middle reaches that key, not one lying over
        // it (the open drawer's cover included).
        QWidget *ventana = tecla->window();
        QWidget *tocado = ventana->childAt(tecla->mapTo(ventana, tecla->rect().center()));
        if (tocado && tocado != tecla && !tecla->isAncestorOf(tocado))
            FAIL() << tecla->objectName().toStdString() << " lies under " << tocado->objectName().toStdString();
        QTest::mouseClick(tecla, Qt::LeftButton);
        VaciaColaImpresion(*app);
    }

    // Certified invoicing on in Bizkaia: the bar's tax number and trade
    // name stored encrypted, the software's licence, the signing program's
    // folder, and short waits for its signature.
    void facturacionCertificadaBizkaia()
    {
        const QString clave = QStringLiteral("tulvek3618");
        base().execute(QStringLiteral("INSERT INTO FCertificada (Territorio, Cif, NombreComercial) VALUES ('Bizkaia', ?, ?)"),
                       {EncriptaTexto(QStringLiteral("B12345674"), clave), EncriptaTexto(QStringLiteral("Bar Uno"), clave)});
        auto &sw = app->state<ConfiguracionSoftwareTicketBai>();
        sw.LicenciaBizkaia = QStringLiteral("TBAIBI00000000000001");
        sw.NifDesarrollador = QStringLiteral("A39200019");
        sw.NombreSoftware = QStringLiteral("tpv");
        app->state<EstadoFacturacionCertificada>().FacturacionCertificada = true;
        QDir().mkpath(carpeta.filePath(QStringLiteral("fcertificada")));
        LeerRutaFCertificada(*app);
        auto &esperaFirma = app->state<EsperaFirma>();
        esperaFirma.PausaFirmaMs = 20;
        esperaFirma.PasadasFirma = 50;
        esperaFirma.PausaReinicioMs = 0;
    }

    // The article `codigo` typed into the sales screen's code box and
    // entered; the bar's take-away question, when it asks one, answered
    // "No".
    void tecleaEnBarra(const QString &codigo)
    {
        auto &v = ventas();
        QTest::keyClicks(v.TxtCodigo, codigo);
        QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
        if (PreguntaParaLlevar(*app))
            dialogos->expect(QStringLiteral("FrmMensaje"),
                             platform::ScriptedDialogs::clickButton(QStringLiteral("Command2")));
    }

    // The options key's refund: of the whole ticket (`completa`) or of some
    // of its lines, the ticket chosen by its `numero` on the keypad.
    void eligeAbono(const QString &numero, bool completa)
    {
        eligeAbono(numero, completa ? &FrmOpcionesAnulacion::Command1 : &FrmOpcionesAnulacion::Command2);
    }
    // The same with the kind of taking back chosen by its key.
    void eligeAbono(const QString &numero, ui::TouchButton *FrmOpcionesAnulacion::*clase)
    {
        espera(QStringLiteral("frmopciones"), [this](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).CmdAbono); });
        espera(QStringLiteral("FrmOpcionesAnulacion"), [this, clase](QDialog &d) {
            pulsa(static_cast<FrmOpcionesAnulacion &>(d).*clase);
        });
        espera(QStringLiteral("FrmTipo"), [this](QDialog &d) { pulsa(static_cast<FrmTipo &>(d).CmdTicket); });
        espera(QStringLiteral("FrmCambiaCantidad2"), [numero](QDialog &d) {
            auto &teclado = static_cast<FrmCambiaCantidad &>(d);
            teclado.txtCantidad->setText(numero);
            teclado.accept();
        });
    }

    // A refund's choice of lines answered with line `fila` (of exactly
    // `filas` lines when given; `cantidad` of it when given), then its
    // question on giving the money back.
    void devuelveLinea(int fila, std::optional<int> filas = std::nullopt, std::optional<double> cantidad = std::nullopt)
    {
        espera(QStringLiteral("FrmSeleccionaLineasDarBaja"), [this, fila, filas, cantidad](QDialog &d) {
            auto &lineas = static_cast<FrmSeleccionaLineasDarBaja &>(d);
            if (filas) {
                ASSERT_EQ(lineas.Lineas->rowCount(), *filas);
            } else {
                ASSERT_GT(lineas.Lineas->rowCount(), fila);
            }
            lineas.MarcaFila(fila);
            if (cantidad) {
                ASSERT_TRUE(lineas.PonCantidad(fila, *cantidad));
            }
            pulsa(lineas.CmdAceptar);
        });
        esperaMensaje(QStringLiteral("¿Desea devolucion de dinero?"));
        // It ends saying so, with the amount paid back.
        dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
            const QString texto = app->state<EstadoDialogos>().TextoMensaje;
            EXPECT_TRUE(texto.startsWith(QStringLiteral("Devolución hecha en el documento "))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("\rImporte devuelto "))) << texto.toStdString();
            d.accept();
        });
    }

    // The stored lines of a table: code and quantity, in line order.
    QStringList lineasGuardadas(const QString &mesa)
    {
        QStringList lineas;
        db::Recordset rs = DameLineasMesa(*app, mesa);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            lineas << rs.text(QStringLiteral("Codigo")) + u'x' + QString::number(rs.value(QStringLiteral("Cantidad")).toDouble());
        return lineas;
    }

    db::Connection &base() { return app->state<DataEnvironment>().Connection1().session(); }

    static QByteArray leido(const QString &fichero)
    {
        QFile f(fichero);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The engine of the demo bar's database: the desktop file, or the
    // server for a chapter that runs on each engine (EnCadaMotor).
    db::Engine motor = db::Engine::SQLite;
    QString baseServidor;
    QTemporaryDir carpeta;
    QTemporaryDir registro;
    QString impresora;
    DialogScript *dialogos = nullptr;
    QStringList energia;
    std::unique_ptr<App> app;
    std::unique_ptr<FrmInicio> inicio;
    bool arrancado = false;
};

// The demo bar with its receipt printer on COM1, as most chapters want it.
class RecorridoConImpresora : public RecorridoDemo
{
protected:
    void SetUp() override
    {
        RecorridoDemo::SetUp();
        if (!HasFatalFailure())
            impresoraEnCom1();
    }
};

// A chapter's cases once on each engine: on the desktop file in the
// desktop run and on the server in the PostgreSQL run.
//   using RecorridoCobros = test::EnCadaMotor<RecorridoScreen>;
//   TEST_P(RecorridoCobros, Something) { ... }
//   TPV_ENGINE_TEST_SUITE(RecorridoCobros);
template<class Recorrido>
class EnCadaMotor : public Recorrido, public ::testing::WithParamInterface<db::Engine>
{
protected:
    EnCadaMotor() { this->motor = this->GetParam(); }
};

} // namespace tpv::test
