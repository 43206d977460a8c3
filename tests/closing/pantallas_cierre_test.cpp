// The closing menu, the X report screen and the Z closing screen, driven
// through their keys on the offscreen platform.
#include "support/imprime_qstring.h"
#include "rights/frm_clave.h"
#include "rights/operadores_huella.h"
#include "backoffice/listados.h"
#include "closing/controles_cierre.h"
#include "closing/frm_cuadre_caja.h"
#include "closing/frm_mov_caja.h"
#include "closing/frm_x.h"
#include "closing/frm_zeta.h"
#include "closing/frm_zeta_ciega.h"
#include "core/articulos.h"
#include "core/estado_sesion.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "ui/frm_cambia_cantidad.h"
#include "core/ajustes_maquina.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include "cierres_fixture.h"
#include "payment/maquina_falsa.h"
#include "state/estado_facturacion_certificada.h"
#include "state/ajustes_cajon_automatico.h"
#include "printing/cajon_dinero.h"
#include "state/ajustes_dispositivos.h"
#include "state/estado_cajon.h"
#include "state/apertura_sesion.h"
#include "state/parametros_cobro.h"
#include "printing/impresoras_sistema.h"
#include "state/estado_camaras.h"
#include "support/eventos_camaras_prueba.h"
#include "support/sesion_cortada.h"
#include "support/teclea_clave.h"
#include "startup/dispositivos_inicio.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "startup/secuencia_arranque.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "core/venta_abierta.h"
#include "state/parametros_cierre.h"
#include "state/parametros_filas_creadas.h"
#include "ui/touch_button.h"
#include "state/peticion_imprimir.h"

#include <QApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QListWidget>
#include <QCursor>
#include <QGuiApplication>
#include <QProgressBar>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

class CierresScreen : public test::CierresTest
{
protected:
    void SetUp() override
    {
        CierresTest::SetUp();
        ticketEnFichero();
        dineroEnUnImporte();
    }

    void clave(const QString &texto)
    {
        test::TecleaClave(t, texto);
    }

    // The listing the key sends to the print preview, without its first line.
    QStringList listadoAlPulsar(QAbstractButton &tecla)
    {
        QStringList listado;
        t.dialogs().expect(QStringLiteral("FrmImprimir"), [&](QDialog &d) {
            listado << t->state<PeticionImprimir>().LineasListado.mid(1);
            d.accept();
        });
        tecla.click();
        return listado;
    }

    void mensaje(QString *texto)
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto](QDialog &d) {
            *texto = t->state<EstadoDialogos>().TextoMensaje;
            ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
        });
    }

    // The question about this terminal's open session, answered yes or no.
    void sesionAbierta(bool cerrar = true)
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, cerrar](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                      QStringLiteral("La sesión esta abierta. Para Calcular el cierre del día, tiene que cerrar la sesión "
                                     "¿Desea Cerrar la Sesión?"));
            ScriptedDialogs::clickButton(cerrar ? QStringLiteral("Command1") : QStringLiteral("Command2"))(d);
        });
    }

    void teclado(const QString &importe)
    {
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [importe](QDialog &d) {
            static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(importe);
            d.accept();
        });
    }

    QByteArray impreso()
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_P(CierresScreen, ThePasswordOfTheXOpensTheFullReportWhichPrintsAndRecordsIt)
{
    periodo();
    clave(QStringLiteral("1234"));
    t.dialogs().expect(QStringLiteral("FrmX"), [&](QDialog &d) {
        auto &x = static_cast<FrmX &>(d);
        EXPECT_FALSE(x.Xciega);
        EXPECT_EQ(x.LblNX->text(), QStringLiteral("X nº 1"));
        EXPECT_EQ(x.Cajas->currentText(), QStringLiteral("TPV1"));
        EXPECT_TRUE(x.TotalVentas->isVisible());
        const int totales = x.TotalVentas->rowCount() - 1;
        EXPECT_EQ(x.TotalVentas->item(totales, 2)->text(), QStringLiteral("45,50"));
        EXPECT_EQ(x.MshTotales->item(1, 3)->text(), QStringLiteral("81,50"));
        // The count typed as one amount.
        teclado(QStringLiteral("70"));
        x.MSHCuadre_Click();
        EXPECT_EQ(x.MSHCuadre->item(0, 1)->text(), QStringLiteral("70,00"));
        x.Command1->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    FrmMovCaja menu(t.app());
    menu.show();
    menu.CmdX->click();
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(impreso().contains("Contado en Caja     70,00"));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM CuadresCaja WHERE NCaja = '1' AND Z = 1 "
                                    "AND TotalContado = 70 AND TotalCaja = 81.5")),
              1);
    EXPECT_EQ(LeeContadorX(t.app(), QStringLiteral("1")), 1);
    EXPECT_EQ(t->machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                              QStringLiteral("Dinero")),
              QStringLiteral("NO"));
}

// The X screen as it opens on this terminal's till: the operators' header
// row dark in white letters (the cash grids' headers grey), the sales and
// totals cells in large type, the progress bars (its own and the closing
// menu's) full and hidden once every operator's figures are in, and the
// detail panel's closing key with its picture.
TEST_P(CierresScreen, TheXScreenShowsItsHeadersProgressAndPanelKeyAsLaidOut)
{
    periodo();
    exec("UPDATE Operadores SET Comision = 2.5");
    FrmMovCaja menu(t.app());
    FrmX x(t.app(), &menu);
    x.show();
    ASSERT_EQ(x.CajaElegida, QStringLiteral("1"));
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(x.TotalVentas->item(0, c)->background().color(), QColor(0x1C, 0x1C, 0x1C)) << c;
        EXPECT_EQ(x.TotalVentas->item(0, c)->foreground().color(), QColor(Qt::white)) << c;
        EXPECT_EQ(x.MshTotales->item(0, c)->background().color(), QColor(0xC0, 0xC0, 0xC0)) << c;
    }
    EXPECT_EQ(x.MSHCuadre->item(0, 0)->background().color(), QColor(0xC0, 0xC0, 0xC0));
    const int totales = x.TotalVentas->rowCount() - 1;
    ASSERT_GE(totales, 2);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(x.TotalVentas->item(totales, c)->font().pointSize(), 20) << c;
    EXPECT_EQ(x.TotalVentas->item(1, 2)->font().pointSize(), 20);
    EXPECT_NE(x.TotalVentas->item(1, 1)->font().pointSize(), 20);
    EXPECT_EQ(x.TotalVentas->item(1, 5)->text(), QStringLiteral("2,5"));
    ASSERT_NE(x.Bar1, nullptr);
    EXPECT_FALSE(x.Bar1->isVisible());
    EXPECT_EQ(x.Bar1->geometry(), ui::twipsRect(7680, 120, 3255, 615));
    EXPECT_EQ(x.Bar1->maximum(), totales - 1 + 10);
    EXPECT_EQ(x.Bar1->value(), x.Bar1->maximum());
    EXPECT_FALSE(menu.Bar1->isVisible());
    EXPECT_EQ(menu.Bar1->maximum(), totales - 1 + 10);
    EXPECT_EQ(menu.Bar1->value(), menu.Bar1->maximum());
    EXPECT_EQ(x.Command3->text(), QStringLiteral("Cerrar"));
    EXPECT_EQ(x.Command3->picture().toImage(), ui::FrmDibujosMesas::ImageList48(46).toImage());
}

// The figures of a till are computed and shown under the busy pointer, at
// load and on a change of till, and the default arrow is back after.
TEST_P(CierresScreen, TheXComputesEachTillsFiguresUnderTheBusyPointer)
{
    periodo();
    FrmMovCaja menu(t.app());
    FrmX x(t.app(), &menu);
    int pasos = 0;
    int ocupados = 0;
    QObject::connect(x.Bar1, &QProgressBar::valueChanged, &x, [&] {
        ++pasos;
        const QCursor *puntero = QGuiApplication::overrideCursor();
        if (puntero && puntero->shape() == Qt::WaitCursor)
            ++ocupados;
    });
    x.show();
    ASSERT_EQ(x.CajaElegida, QStringLiteral("1"));
    ASSERT_GT(pasos, 0);
    EXPECT_EQ(ocupados, pasos) << "at load";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    pasos = ocupados = 0;
    x.Cajas->setCurrentIndex(int(x.ListaCajas.indexOf(QStringLiteral("2"))));
    ASSERT_EQ(x.CajaElegida, QStringLiteral("2"));
    ASSERT_GT(pasos, 0);
    EXPECT_EQ(ocupados, pasos) << "on a change of till";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A terminal whose till is not in the list selects none: the grids keep
// their headers and the number shown is the X without a till's.
TEST_P(CierresScreen, WithoutThisTerminalsTillTheXSelectsNoneAndShowsTheNumberOfTheXWithoutATill)
{
    periodo();
    exec("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('X', 6)");
    t->state<AjustesCaja>().CajaDefecto = QStringLiteral("9");
    FrmX x(t.app());
    x.show();
    EXPECT_EQ(x.Cajas->currentIndex(), -1);
    EXPECT_TRUE(x.CajaElegida.isEmpty());
    EXPECT_EQ(x.LblNX->text(), QStringLiteral("X nº 7"));
    EXPECT_EQ(x.TotalVentas->item(0, 0)->text(), QStringLiteral("Operadores"));
    EXPECT_EQ(x.TotalVentas->item(1, 0), nullptr);
}

// A supplier payout whose cash left the till without its booking is booked
// before the X reads its figures, without a question.
TEST_P(CierresScreen, ASupplierPayoutLeftUnbookedIsBookedBeforeTheX)
{
    periodo();
    db().execute(QStringLiteral("INSERT INTO PagosProveedorCaja (ClaveFactura, CifProveedor, NFactura, Proveedor, "
                                "Importe, Caja, Operador, Momento, Estado) VALUES ('A1*77', 'A1', '77', 'PROV1', 1000, "
                                "'1', 'ANA', '2024-03-05 09:30:00', 'PAGADO')"));
    clave(QStringLiteral("1234"));
    qlonglong salidasEnLaX = -1;
    t.dialogs().expect(QStringLiteral("FrmX"), [&](QDialog &d) {
        salidasEnLaX = cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM MovCaja WHERE TMOVIMI = 'PROVEEDOR' AND Importe = 10"));
        d.reject();
    });
    FrmMovCaja menu(t.app());
    menu.show();
    menu.CmdX->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(salidasEnLaX, 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM PagosProveedorCaja WHERE Estado = 'ANOTADO'")), 1);
}

// The day log tells how the partial balance was opened: by the closing's
// password or the blind one, and apart when the fingerprint branch (reader
// on the server database) read the credential.
TEST_P(CierresScreen, TheDayLogTellsHowThePartialBalanceWasOpened)
{
    periodo();
    // The blind key as a right (4321, in the rights table) and as an
    // operation password alone (5678).
    db().execute(QStringLiteral("DELETE FROM claves WHERE codigo = 'ZCIEGA'"));
    db().execute(QStringLiteral("INSERT INTO claves (codigo, Valor) VALUES ('ZCIEGA', '5678')"));
    // No operator whose own rights would open it: the typed code decides.
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("999"));
    const bool servidor = t->state<AjustesConexion>().EsSqlServer;
    struct Caso {
        bool huella;
        const char *clave;
        bool ciega;
        const char *linea;
    };
    const Caso casos[] = {
        {false, "1234", false, "X OK"},
        {false, "4321", true, "X ciega Ok"},
        {false, "5678", true, "x ciega Ok"},
        {true, "1234", false, servidor ? "X completa" : "X OK"},
        {true, "5678", true, servidor ? "X parcial" : "x ciega Ok"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.clave) + (c.huella ? " huella" : ""));
        t->state<ParametrosCobro>().HuellaActivo = c.huella;
        // The fingerprint branch asks on its own prompt, where a code can be typed too.
        const QString pantalla = c.huella && servidor ? QStringLiteral("FrmClaveHuella") : QStringLiteral("FrmClave");
        t.dialogs().expect(pantalla, [&c](QDialog &d) {
            static_cast<FrmClave &>(d).txtCantidad->setText(QString::fromLatin1(c.clave));
            d.accept();
        });
        bool ciega = !c.ciega;
        t.dialogs().expect(QStringLiteral("FrmX"), [&](QDialog &d) {
            ciega = static_cast<FrmX &>(d).Xciega;
            d.reject();
        });
        const qsizetype antes = t.dayLog().size();
        FrmMovCaja menu(t.app());
        menu.show();
        menu.CmdX->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(ciega, c.ciega);
        QStringList textos;
        for (const QString &l : t.dayLog().mid(antes).split(u'\n', Qt::SkipEmptyParts))
            textos << l.section(u' ', 2).trimmed();
        EXPECT_TRUE(textos.contains(QString::fromLatin1(c.linea))) << textos.join(u'|').toStdString();
    }
}

// "Contar" on the X follows the operator's access level; the families key
// of the X stays highlighted from one showing to the next, the Z's flips
// within its screen.
TEST_P(CierresScreen, TheCountAndFamiliesKeysOfTheXAndTheZ)
{
    periodo();
    for (const auto &[nivel, activo] : {std::pair{0, false}, std::pair{1, true}, std::pair{2, true}}) {
        t->state<EstadoSecuenciaArranque>().NivelAccesoActual = quint8(nivel);
        FrmX x(t.app());
        x.show();
        EXPECT_EQ(x.OptRecibo->isEnabled(), activo) << nivel;
    }
    // The "Contar" picture: by the stored choice at load, then by each press.
    const auto dibujo = [](const ui::TouchButton &b) { return b.picture().toImage(); };
    for (const auto &[guardado, alCargar, alPulsar] :
         {std::tuple{QStringLiteral("SI"), ui::FrmDibujosMesas::ImageList128(12), ui::FrmDibujosMesas::Menosusado(9)},
          std::tuple{QStringLiteral("NO"), ui::FrmDibujosMesas::Menosusado(9), ui::FrmDibujosMesas::ImageList48(39)}}) {
        t->state<EstadoSecuenciaArranque>().NivelAccesoActual = 2;
        kAjusteDinero.guarda(t.app(), guardado);
        FrmX x(t.app());
        x.show();
        EXPECT_EQ(dibujo(*x.OptRecibo), alCargar.toImage()) << guardado.toStdString();
        x.OptRecibo->click();
        EXPECT_EQ(dibujo(*x.OptRecibo), alPulsar.toImage()) << guardado.toStdString();
    }
    const QColor rojo(255, 0, 0), gris(0x1C, 0x1C, 0x1C);
    {
        FrmX x(t.app());
        x.show();
        listadoAlPulsar(*x.command4);
        EXPECT_EQ(x.command4->foreColor(), rojo);
    }
    {
        FrmX x(t.app());
        x.show();
        listadoAlPulsar(*x.command4);
        EXPECT_EQ(x.command4->foreColor(), gris);
    }
    // The Z's counting key: "Contar" or "Escribir" with its picture, by the
    // stored choice at load, then flipped by a press.
    for (const auto &[guardado, texto, alCargar, alPulsar] :
         {std::tuple{QStringLiteral("SI"), QStringLiteral("Contar"), ui::FrmDibujosMesas::ImageList128(12),
                     ui::FrmDibujosMesas::ImageList128(19)},
          std::tuple{QStringLiteral("NO"), QStringLiteral("Escribir"), ui::FrmDibujosMesas::ImageList128(19),
                     ui::FrmDibujosMesas::ImageList128(12)}}) {
        kAjusteDinero.guarda(t.app(), guardado);
        FrmZeta z(t.app());
        z.show();
        EXPECT_EQ(z.OptRecibo->caption(), texto) << guardado.toStdString();
        EXPECT_EQ(dibujo(*z.OptRecibo), alCargar.toImage()) << guardado.toStdString();
        z.OptRecibo->click();
        EXPECT_EQ(dibujo(*z.OptRecibo), alPulsar.toImage()) << guardado.toStdString();
    }
    FrmZeta z(t.app());
    z.show();
    listadoAlPulsar(*z.command4);
    EXPECT_EQ(z.command4->foreColor(), rojo);
    listadoAlPulsar(*z.command4);
    EXPECT_EQ(z.command4->foreColor(), gris);
    t.dialogs().verifyAllShown();
}

TEST_P(CierresScreen, AWrongPasswordOpensNothing)
{
    clave(QStringLiteral("999"));
    QString aviso;
    mensaje(&aviso);
    FrmMovCaja menu(t.app());
    menu.show();
    menu.CmdZeta->click();
    EXPECT_EQ(aviso, QStringLiteral("Clave No VALIDA"));
    EXPECT_TRUE(menu.isVisible());  // a refused Z leaves the menu open
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("999")));
}

TEST_P(CierresScreen, RightsThatCannotBeReadOpenNeitherTheXNorTheZ)
{
    // The closing's own key (1234) would open both: it is not even asked.
    // The rights table is put back for the tests after this one.
    struct Devuelve {
        db::Connection &c;
        ~Devuelve() { c.execute(QStringLiteral("ALTER TABLE GrupoTablasAparte RENAME TO GrupoTablas")); }
    };
    db().execute(QStringLiteral("ALTER TABLE GrupoTablas RENAME TO GrupoTablasAparte"));
    Devuelve devuelve{db()};
    CargaOperadoresPermisos(t.app());
    FrmMovCaja menu(t.app());
    menu.show();
    for (ui::TouchButton *tecla : {menu.CmdX, menu.CmdZeta}) {
        QString aviso;
        mensaje(&aviso);
        tecla->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(aviso, QStringLiteral("No se han podido leer los permisos de los operadores. Inténtelo de nuevo."));
    }
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(LeeContadorX(t.app(), QStringLiteral("1")), 0);
}

TEST_P(CierresScreen, TheBlindXHidesTheFiguresUntilTheCashIsCounted)
{
    periodo();
    FrmX x(t.app());
    x.Xciega = true;
    x.show();
    EXPECT_FALSE(x.TotalVentas->isVisible());
    EXPECT_FALSE(x.MshTotales->isVisible());
    EXPECT_FALSE(x.Command1->isVisible());
    EXPECT_EQ(x.MSHCuadre->item(0, 1)->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(x.Cajas->isEnabled());
    teclado(QStringLiteral("0"));
    x.MSHCuadre_Click();
    EXPECT_FALSE(x.Command1->isVisible());
    teclado(QStringLiteral("75"));
    x.MSHCuadre_Click();
    EXPECT_TRUE(x.Command1->isVisible());
    x.Command1->click();
    EXPECT_TRUE(impreso().contains("Contado en Caja     75,00"));
    EXPECT_FALSE(impreso().contains("78,50"));
}

// Counted by denomination, the X's count is headed as a count whatever
// title an earlier screen left; a cancelled count keeps the amount the cell
// started from.
TEST_P(CierresScreen, TheBlindXCountedByPiecesTakesTheCountsAnswer)
{
    periodo();
    FrmX x(t.app());
    x.Xciega = true;
    x.show();
    x.ContarPorMonedas = true;
    t->state<EstadoDialogos>().TextoMensaje = QStringLiteral("Dinero para iniciar la sesión en TPV1");
    const struct {
        bool acepta;
        const char *celda;
        bool imprime;  // the X's key is offered
    } casos[] = {{true, "40,00", true}, {false, "0,00", false}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.celda);
        QString titulo;
        t.dialogs().expect(QStringLiteral("FrmCuadreCaja"), [&](QDialog &d) {
            auto &c = static_cast<FrmCuadreCaja &>(d);
            titulo = c.Label2->text();
            c.PonCantidad(4, caso.acepta ? QStringLiteral("2") : QStringLiteral("5"));  // notes of 20
            caso.acepta ? c.Command1_Click() : c.Command2_Click();
        });
        x.MSHCuadre_Click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(titulo, QStringLiteral("Cuadre de caja"));
        EXPECT_EQ(x.MSHCuadre->item(0, 1)->text(), QString::fromLatin1(caso.celda));
        EXPECT_EQ(x.Command1->isVisible(), caso.imprime);
    }
}

// A full X counted by denomination prints and stores its count, in place
// of an earlier count of the same X (a Z's count of that number stays); the
// count screen left without an answer is no count: neither heading nor row,
// the X still printed and numbered. The short layout heads it and stores a
// row of no denominations with the cash cell as counted.
TEST_P(CierresScreen, AnXCountByPiecesLeftUnansweredIsNeitherPrintedNorStored)
{
    periodo();
    for (const bool zeta : {false, true})
        exec("INSERT INTO CuadresCaja (EsZeta, NCaja, TotalContado, Z) VALUES (?, '1', 99, 1)", {zeta});
    const struct {
        bool acepta;
        bool corto;
        bool cuadre;  // the count heading printed and a count row stored
        const char *contado;
    } casos[] = {{true, false, true, "Contado en Caja     40,00"}, {false, false, false, nullptr}, {false, true, true, nullptr}};
    int numero = 0;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.acepta);
        SCOPED_TRACE(caso.corto);
        ++numero;
        t->state<AjustesImpresion>().TicketCorto = caso.corto;
        QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
        FrmX x(t.app());
        x.show();
        x.ContarPorMonedas = true;
        t.dialogs().expect(QStringLiteral("FrmCuadreCaja"), [&](QDialog &d) {
            auto &c = static_cast<FrmCuadreCaja &>(d);
            c.PonCantidad(4, QStringLiteral("2"));  // notes of 20
            caso.acepta ? c.Command1_Click() : c.Command2_Click();
        });
        x.MSHCuadre_Click();
        x.Command1->click();
        t.dialogs().verifyAllShown();
        const QByteArray papel = impreso();
        EXPECT_TRUE(papel.contains("X numero " + QByteArray::number(numero) + " de la caja TPV1"));
        EXPECT_EQ(papel.contains("Cuadre de Caja TPV1"), caso.cuadre);
        EXPECT_EQ(papel.contains("Contado en Caja"), caso.contado != nullptr);
        if (caso.contado) {
            EXPECT_TRUE(papel.contains(caso.contado));
        }
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM CuadresCaja WHERE NCaja = '1' AND Z = ? AND EsZeta = ?"),
                         {numero, false}),
                  caso.cuadre ? 1 : 0);
        if (caso.corto) {
            EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM CuadresCaja WHERE NCaja = '1' AND Z = ? AND C20 = 0 "
                                            "AND TotalContado = TotalCaja AND TotalCaja = 81.5"),
                             {numero}),
                      1);
        }
        EXPECT_EQ(LeeContadorX(t.app(), QStringLiteral("1")), numero);
    }
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM CuadresCaja WHERE NCaja = '1' AND Z = 1 AND TotalContado = 40")),
              1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM CuadresCaja WHERE NCaja = '1' AND Z = 1 AND EsZeta = ?"), {true}),
              1);
}

TEST_P(CierresScreen, AnXThatCannotBePrintedIsRecordedOnlyWhenTheOperatorSaysSo)
{
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("IMPRESORA");
    t->state<ImpresorasSistema>().Comienza = [](platform::PageOutput &, const QString &) {
        return platform::PrintResult::failed(QStringLiteral("no hay impresora"));
    };
    FrmX x(t.app());
    x.show();
    QString pregunta;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        pregunta = t->state<EstadoDialogos>().TextoMensaje;
        ScriptedDialogs::clickButton(QStringLiteral("Command2"))(d);
    });
    x.Command1->click();
    EXPECT_TRUE(pregunta.contains(QStringLiteral("¿Desea grabarlo sin imprimir?"))) << pregunta.toStdString();
    EXPECT_TRUE(x.isVisible());
    EXPECT_EQ(LeeContadorX(t.app(), QStringLiteral("1")), 0);
}

TEST_P(CierresScreen, AnXOnThePagePrinterIsRecordedThenMailedAndSentToTheCameras)
{
    periodo();
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("HP LaserJet");
    const QString pdf = t.folder().file(QStringLiteral("x.pdf"));
    t->state<ImpresorasSistema>().Comienza = [&](platform::PageOutput &salida, const QString &) {
        return salida.beginPdf(pdf, QStringLiteral("TICKET"));
    };
    const QString carpeta = t.folder().file(QStringLiteral("envio"));
    t->state<DispositivosInicio>().EnvioEmailCarpeta = true;
    t->state<AjustesCaja>().CarpetaEmail = carpeta;
    test::ConCamarasEnCola(t.app());
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("7"));
    t->state<ParametrosCierre>().MailVentas = true;
    FrmX x(t.app());
    x.show();
    teclado(QStringLiteral("70"));
    x.MSHCuadre_Click();
    x.Command1->click();
    EXPECT_FALSE(x.isVisible());
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_EQ(LeeContadorX(t.app(), QStringLiteral("1")), 1);
    QFile correo(carpeta + QStringLiteral("/Saldo parcial Completo .txt"));
    ASSERT_TRUE(correo.open(QIODevice::ReadOnly));
    const QByteArray texto = correo.readAll();
    // The installation code opens the block, for the mailing companion.
    EXPECT_TRUE(texto.startsWith(CodigoInstalacion(t.app()).toLatin1() + "\r\nX n\xba 1\r\nTPV1\r\n")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Descuadre           -11,50\r\n"));
    // MAIL_VENTAS: the sales by family as the block of a report, with no
    // title of their own.
    EXPECT_TRUE(texto.contains("     - Bebidas")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Listado Ventas por familias"));
    const QStringList lineas = test::TomaEventosCamaras(t.app());
    ASSERT_EQ(lineas.size(), 6);
    EXPECT_EQ(lineas[0], QStringLiteral("X completa n1-1 81,50"));
    EXPECT_EQ(lineas[1], QStringLiteral("Entradas : 80,00"));
    EXPECT_EQ(lineas[5], QStringLiteral("DESCUADRE : -11,5"));
}

TEST_P(CierresScreen, AnXIsNotMailedWhenEmailXIsOff)
{
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
    const QString carpeta = t.folder().file(QStringLiteral("envio"));
    t->state<DispositivosInicio>().EnvioEmailCarpeta = true;
    t->state<AjustesCaja>().CarpetaEmail = carpeta;
    t->state<ParametrosCierre>().EmailX = false;
    FrmX x(t.app());
    x.Xciega = true;
    x.show();
    teclado(QStringLiteral("5"));
    x.MSHCuadre_Click();
    x.Command1->click();
    EXPECT_EQ(LeeContadorX(t.app(), QStringLiteral("1")), 1);
    EXPECT_FALSE(QDir(carpeta).exists());
}

TEST_P(CierresScreen, TheBlindXTakesTheCashTheMachineHolds)
{
    periodo();
    test::ConCajonAutomatico(t.app());
    test::MaquinaFalsa maquina(t.folder().file(QStringLiteral("cash")), t.folder().file(QStringLiteral("cash/result")));
    maquina.responde(u'I', QStringLiteral(".OK"), "7550");
    {
        FrmX x(t.app());
        x.Xciega = true;
        x.show();
        EXPECT_EQ(x.MSHCuadre->item(0, 1)->text(), QStringLiteral("75,5"));
        EXPECT_FALSE(x.MSHCuadre->isVisible());
        EXPECT_TRUE(x.Command1->isVisible());
        EXPECT_FALSE(x.Cajas->isEnabled());
        x.Command1->click();
    }
    EXPECT_TRUE(impreso().contains("Contado en Caja     75,50"));
    // A machine that fails: the notice, and the blind X cannot be printed.
    maquina.responde(u'I', QStringLiteral(".KO"));
    QString aviso;
    mensaje(&aviso);
    FrmX x(t.app());
    x.Xciega = true;
    x.show();
    EXPECT_EQ(aviso, QStringLiteral("Problema en consulta niveles del cajon"));
    EXPECT_FALSE(x.Command1->isVisible());
}

// With a cash machine, each count asks it first what it holds and starts
// from its answer; when it fails, told, the count starts from the cell.
TEST_P(CierresScreen, TheCountAsksTheCashMachineFirst)
{
    periodo();
    test::ConCajonAutomatico(t.app());
    test::MaquinaFalsa maquina(t.folder().file(QStringLiteral("cash")), t.folder().file(QStringLiteral("cash/result")));
    maquina.responde(u'I', QStringLiteral(".OK"), "7550");
    FrmX x(t.app());
    x.show();
    EXPECT_EQ(x.MSHCuadre->item(0, 1)->text(), QStringLiteral("75,5"));
    EXPECT_FALSE(x.ConteoIntroducido);
    x.ContarPorMonedas = false;
    t->clock().set(QDateTime(QDate(2025, 6, 15), QTime(14, 30, 0)));
    maquina.tomados.clear();

    const struct {
        const char *final, *linea;
        const char *aviso;      // the notice shown, "" none
        const char *inicial;    // what the keypad starts from
        const char *tecleado;   // "" cancels the keypad
        const char *celda;
    } casos[] = {
        {".OK", "8000", "", "80", "79", "79,00"},
        {".KO", "", "Problema en consulta niveles del cajon", "79,00", "", "79,00"},
        {".OK", "12345", "", "123,45", "", "123,45"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.linea);
        maquina.responde(u'I', QString::fromLatin1(caso.final), caso.linea);
        QString aviso;
        if (*caso.aviso)
            mensaje(&aviso);
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &d) {
            auto &k = static_cast<FrmCambiaCantidad &>(d);
            EXPECT_EQ(k.Titulo(), QStringLiteral("Total Dinero"));
            EXPECT_EQ(k.txtCantidad->text(), QString::fromLatin1(caso.inicial));
            if (*caso.tecleado) {
                k.txtCantidad->setText(QString::fromLatin1(caso.tecleado));
                d.accept();
            } else {
                d.reject();
            }
        });
        x.MSHCuadre_Click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(aviso, QString::fromUtf8(caso.aviso));
        EXPECT_EQ(x.MSHCuadre->item(0, 1)->text(), QString::fromLatin1(caso.celda));
        EXPECT_TRUE(x.ConteoIntroducido);
        t->clock().advance(1000);
    }
    // The request is named by the day, the month, the year from its second
    // digit on and the time.
    ASSERT_EQ(maquina.tomados.size(), 3);
    EXPECT_EQ(maquina.tomados[0], QStringLiteral("I1506025_143000.txt"));
}

TEST_P(CierresScreen, TheFiguresOpenTheirDetailPanel)
{
    periodo();
    FrmX x(t.app());
    x.show();
    EXPECT_FALSE(x.Frame1->isVisible());
    x.MshTotales_Click(0);
    ASSERT_TRUE(x.Frame1->isVisible());
    EXPECT_EQ(x.List2->count(), 1);  // no movement type rows in the demo: the collections only
    EXPECT_EQ(x.List2->item(0)->text(), QStringLiteral(" -Cobros pendientes      30,00"));
    x.Command3->click();
    EXPECT_FALSE(x.Frame1->isVisible());
    // The money taken out, with the commissions when the till pays them.
    t->state<ParametrosCierre>().ComisionesACaja = true;
    x.MshTotales_Click(1);
    ASSERT_EQ(x.List2->count(), 1);
    EXPECT_EQ(x.List2->item(0)->text(), QStringLiteral("LUIS                  1,87"));
    x.MshTotales_Click(3);
    EXPECT_EQ(x.List2->item(0)->text(), QStringLiteral("          TPV1"));
    // The Total column of an operator's row: that operator's listing.
    x.TotalVentas_Click(1, 2);
    EXPECT_TRUE(x.List2->item(0)->text().contains(QStringLiteral(" por operador ")));
    x.TotalVentas_Click(1, 1);  // another column does nothing
    EXPECT_TRUE(x.List2->item(0)->text().contains(QStringLiteral(" por operador ")));
    // "Por familias" shows the listing in the print preview.
    const QStringList listado = listadoAlPulsar(*x.command4);
    ASSERT_FALSE(listado.isEmpty());
    EXPECT_EQ(listado[0].trimmed(), QStringLiteral("Listado Ventas por familias"));
}

// Both Z screens ask again on opening whether some article is kept by lots:
// one put under lots after the start has its lots consumed by this closing.
TEST_P(CierresScreen, TheZScreensLearnOfArticlesKeptByLotsWhenTheyOpen)
{
    periodo();
    auto &lotes = t->state<CatalogoArticulos>().HayArticulosConLotes;
    lotes = false;
    exec("INSERT INTO MaestroArticulos (Codigo, Descripcion, TieneLotes) VALUES ('QUESO', 'QUESO', ?)", {true});
    {
        FrmZeta z(t.app());
        z.show();
        EXPECT_TRUE(lotes);
    }
    exec("UPDATE MaestroArticulos SET TieneLotes = ? WHERE Codigo = 'QUESO'", {false});
    {
        FrmZetaCiega z(t.app());
        z.show();
        EXPECT_FALSE(lotes);
    }
}

// A day with sales, cash in and cash out: the rows that carry a sign add up
// to the theoretical cash; the row of every sale stands apart from that sum.
TEST_P(CierresScreen, TheZScreenSignedRowsAddUpToTheTheoreticalCash)
{
    periodo();
    FrmZeta z(t.app());
    z.show();
    const auto cifra = [&](int fila) { return qRound64(NumeroDeTexto(z.TotalVentas->item(fila, 1)->text()) * 100); };
    EXPECT_EQ(z.TotalVentas->item(4, 0)->text(), QStringLiteral("+ Total salidas"));
    EXPECT_EQ(z.TotalVentas->item(4, 1)->text(), QStringLiteral("-20,00"));
    EXPECT_GT(cifra(3), 0);
    EXPECT_EQ(cifra(1) + cifra(3) + cifra(4), cifra(5));
    EXPECT_EQ(z.TotalVentas->item(5, 1)->text(), QStringLiteral("81,50"));
    // Every sale is shown, greyed, outside the sum.
    EXPECT_EQ(z.TotalVentas->item(2, 1)->text(), QStringLiteral("45,50"));
    EXPECT_NE(z.TotalVentas->item(2, 1)->foreground().color(), z.TotalVentas->item(3, 1)->foreground().color());
    // The difference: its label white on the dark ground, the amount blue
    // while nothing is missing.
    EXPECT_EQ(z.MSHDescuadre->item(0, 0)->text(), QStringLiteral("Descuadre de Caja"));
    EXPECT_EQ(z.MSHDescuadre->item(0, 0)->foreground().color(), QColor(255, 255, 255));
    EXPECT_NE(z.MSHDescuadre->item(0, 0)->background().color(), QColor(255, 255, 255));
    EXPECT_EQ(z.MSHDescuadre->item(0, 1)->foreground().color(), QColor(0, 0, 255));
}

TEST_P(CierresScreen, TheZScreenClosesTheTillAndShowsTheReport)
{
    periodo();
    FrmZeta z(t.app());
    z.show();
    EXPECT_EQ(z.LblNZeta->text(), QStringLiteral("Cierre Caja Numero 1"));
    EXPECT_EQ(z.TotalVentas->item(2, 1)->text(), QStringLiteral("45,50"));
    EXPECT_EQ(z.TotalVentas->item(5, 1)->text(), QStringLiteral("81,50"));
    ASSERT_EQ(z.List1.size(), 3);  // two tills and all tills
    // Counted 80,00: 1,50 short, all of it withdrawn.
    teclado(QStringLiteral("80"));
    z.MSHCuadre_Click();
    EXPECT_EQ(z.MSHDescuadre->item(0, 1)->text(), QStringLiteral("-1,50"));
    EXPECT_EQ(z.DineroRetirar, 8000);

    // Parked tickets: the closing asks only where that is allowed.
    exec("DELETE FROM Aparcados");
    sesionAbierta();
    QStringList vistos;
    t.dialogs().expect(QStringLiteral("FrmVisualizarListado"), [&](QDialog &d) {
        // The heading names the issuer that is given, never an empty "Cp:".
        const QStringList textos = static_cast<FrmVisualizarListado &>(d).TextosVisor();
        for (const QString &l : textos) {
            EXPECT_NE(l.trimmed(), QStringLiteral("Cp:"));
            if (l.contains(QStringLiteral("Cierre Caja Numero")))
                vistos << l.trimmed();
        }
        d.accept();
    });
    QString aviso;
    mensaje(&aviso);
    // A stored closing runs the weekly exchange of loyalty points when due.
    GuardaAjuste(t.app(), "ValoresDefecto", QStringLiteral("FechaCambioPuntosEuros"), QStringLiteral("01/02/2024"));
    // The closing's stages show on its bar, under the busy pointer.
    QList<int> etapas;
    QList<bool> visible, ocupado;
    QObject::connect(z.ProgressBar1, &QProgressBar::valueChanged, [&](int v) {
        etapas << v;
        visible << z.ProgressBar1->isVisible();
        ocupado << (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
    });
    z.Command1->click();
    EXPECT_EQ(etapas, (QList<int>{5, 50, 63, 64, 65, 80, 90, 100}));
    EXPECT_EQ(visible, QList<bool>(8, true));
    EXPECT_EQ(ocupado, QList<bool>(8, true));
    EXPECT_FALSE(QApplication::overrideCursor());
    EXPECT_TRUE(z.ProgressBar1->isHidden());
    EXPECT_EQ(vistos, QStringList{QStringLiteral("Cierre Caja Numero 1")});
    EXPECT_EQ(aviso, QStringLiteral("El cierre nº1\r¡Se ha realizado correctamente!"));
    // The next lock screen is told it follows a Z closing.
    EXPECT_TRUE(t->state<EstadoFrmAperturaSesion>().ESTOYENZETA);
    EXPECT_FALSE(z.isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Caja = '1'")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Ventas WHERE Z = 1")), 6);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM MovCaja WHERE TMOVIMI = 'ZETA_MOV' AND Importe = 80")), 1);
    EXPECT_EQ(LeeAjuste(t.app(), "ValoresDefecto", QStringLiteral("FechaCambioPuntosEuros")),
              t->clock().today().toString(QStringLiteral("dd/MM/yyyy")));
}

// The Z that leaves the period empty starts the order numbers again and
// removes the temporary qualifiers, as the blind Z does.
TEST_P(CierresScreen, TheZThatEmptiesThePeriodResetsTheOrderNumbersAndTheTemporaryData)
{
    periodo();
    exec("DELETE FROM LineasVentasSinZeta WHERE Documento IN (SELECT Documento FROM VentasSinZeta WHERE Caja = '2')");
    exec("DELETE FROM VentasSinZeta WHERE Caja = '2'");
    exec("DELETE FROM ContadorDocumentos WHERE Codigo = 'PD'");
    exec("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('PD', 7)");
    // The numbering lock, left held by a till that stopped.
    exec("DELETE FROM ContadorDocumentos WHERE Codigo = 'BL'");
    exec("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('BL', 5)");
    exec("DELETE FROM CalificadorGrupo WHERE orden = 99");
    exec("INSERT INTO CalificadorGrupo (descripcion, orden) VALUES ('Temporal', 99)");
    exec("INSERT INTO Calificadores (Codigo, Descripcion, grupo_id, Autoborrado) "
         "SELECT '900', 'SIN SAL', id, ? FROM CalificadorGrupo WHERE orden = 99",
         {true});
    exec("DELETE FROM Aparcados");
    FrmZeta z(t.app());
    z.show();
    sesionAbierta();
    t.dialogs().expect(QStringLiteral("FrmVisualizarListado"), [](QDialog &d) { d.accept(); });
    QString aviso;
    mensaje(&aviso);
    z.Command1->click();
    EXPECT_EQ(aviso, QStringLiteral("El cierre nº1\r¡Se ha realizado correctamente!"));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT Numero AS n FROM ContadorDocumentos WHERE Codigo = 'PD'")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT Numero AS n FROM ContadorDocumentos WHERE Codigo = 'BL'")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Calificadores WHERE Codigo = '900'")), 0);
}

// Another till chosen on the screen is the one closed, while the session
// asked about and the run named in the day log are this terminal's.
TEST_P(CierresScreen, AnotherTillChosenIsClosedUnderThisTerminalsRun)
{
    periodo();
    exec("DELETE FROM Aparcados");
    FrmZeta z(t.app());
    z.show();
    z.Cajas->setCurrentIndex(int(z.List1.indexOf(QStringLiteral("2"))));
    ASSERT_EQ(z.CajaZeta, QStringLiteral("2"));
    sesionAbierta();
    t.dialogs().expect(QStringLiteral("FrmVisualizarListado"), [](QDialog &d) { d.accept(); });
    QString aviso;
    mensaje(&aviso);
    const qsizetype antes = t.dayLog().size();
    z.Command1->click();
    EXPECT_EQ(aviso, QStringLiteral("El cierre nº1\r¡Se ha realizado correctamente!"));
    const QString registro = t.dayLog().mid(antes);
    QStringList iniciadas;
    for (const QString &l : registro.split(u'\n', Qt::SkipEmptyParts))
        if (l.contains(QStringLiteral("Transaccion iniciada zeta")))
            iniciadas << l.trimmed().section(QStringLiteral("Transaccion iniciada zeta "), 1);
    EXPECT_EQ(iniciadas, QStringList{QStringLiteral("1")}) << registro.toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas WHERE nCaja = '2'")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Caja = '2'")), 0);
    EXPECT_GT(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Caja = '1'")), 0);
}

// A closing that fails tells what to do next: a recipe that cannot be
// walked is mended and the closing tried again; any other failure asks for
// a restart. Nothing is closed either way.
TEST_P(CierresScreen, AFailedZTellsWhatToDoNext)
{
    periodo();
    exec("DELETE FROM Aparcados");
    exec("INSERT INTO Escandallos (Codigo, Descripcion) VALUES ('0101', 'PLATO')");
    exec("INSERT INTO Escandallos (Codigo, Descripcion) VALUES ('R2', 'SALSA')");
    exec("INSERT INTO LineasEscandallos (CodigoEscandallo, Codigo, Cantidad) VALUES ('0101', 'R2', 1)");
    exec("INSERT INTO LineasEscandallos (CodigoEscandallo, Codigo, Cantidad) VALUES ('R2', '0101', 1)");
    const auto cierra = [&] {
        FrmZeta z(t.app());
        z.show();
        teclado(QStringLiteral("80"));
        z.MSHCuadre_Click();
        sesionAbierta();
        QStringList avisos;
        t.dialogs().setStandingAnswer([&](QDialog &d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("FrmMensaje"));
            avisos << t->state<EstadoDialogos>().TextoMensaje;
            // An important notice hides its key for a countdown.
            d.accept();
        });
        z.Command1->click();
        t.dialogs().setStandingAnswer({});
        t.dialogs().verifyAllShown();
        return avisos;
    };
    t->state<EstadoFrmAperturaSesion>().ESTOYENZETA = true;
    // The weekly exchange of loyalty points is due, but waits for a
    // closing that is stored.
    const QString semana = QStringLiteral("01/02/2024");
    GuardaAjuste(t.app(), "ValoresDefecto", QStringLiteral("FechaCambioPuntosEuros"), semana);
    const QStringList escandallo = cierra();
    EXPECT_EQ(LeeAjuste(t.app(), "ValoresDefecto", QStringLiteral("FechaCambioPuntosEuros")), semana);
    EXPECT_FALSE(t->state<EstadoFrmAperturaSesion>().ESTOYENZETA);
    ASSERT_EQ(escandallo.size(), 1) << escandallo.join(u'|').toStdString();
    // The first stock pass runs at the closing's first stage.
    EXPECT_TRUE(escandallo[0].startsWith(QStringLiteral(
        "*5*No se ha realizado el cierre de caja\rREVISE LOS ESCANDALLOS\ry vuelva a intentar realizar el cierre\r")))
        << escandallo[0].toStdString();

    // The recipe mended, the documents' archive missing: a restart asked for.
    exec("DELETE FROM LineasEscandallos WHERE CodigoEscandallo = 'R2'");
    struct Devuelve {
        db::Connection &c;
        ~Devuelve() { c.execute(QStringLiteral("ALTER TABLE LineasVentasAparte RENAME TO LineasVentas")); }
    };
    db().execute(QStringLiteral("ALTER TABLE LineasVentas RENAME TO LineasVentasAparte"));
    Devuelve devuelve{db()};
    test::ConCamarasEnCola(t.app());
    const QStringList otro = cierra();
    ASSERT_EQ(otro.size(), 2) << otro.join(u'|').toStdString();
    // The documents move to the history at stage 80.
    // The stage, then the failure's number (0: a general failure).
    EXPECT_TRUE(otro[0].startsWith(QStringLiteral("*80*0 "))) << otro[0].toStdString();
    EXPECT_FALSE(otro[0].startsWith(QStringLiteral("*80*No se ha realizado"))) << otro[0].toStdString();
    EXPECT_TRUE(otro[0].endsWith(QStringLiteral("\rTransación Cancelada.\rNo se ha Realizado el Cierre de Caja")))
        << otro[0].toStdString();
    EXPECT_EQ(otro[1], QStringLiteral("Reinicie el equipo y proceda a cerrar caja\rSi el error persiste, contacte con su "
                                      "distribuidor"));
    // The CCTV link is told of the failure and of the balance on screen.
    const QStringList eventos = test::TomaEventosCamaras(t.app());
    ASSERT_EQ(eventos.size(), 9) << eventos.join(u'|').toStdString();
    EXPECT_EQ(eventos[0], QStringLiteral("*** Error  en Z"));
    EXPECT_EQ(eventos[2], QStringLiteral(" Total ventas : 45,50"));
    EXPECT_EQ(eventos[6], QStringLiteral("Descuadre  : -1,50"));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Caja = '1'")), 6);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas")), 0);
    EXPECT_EQ(LeeAjuste(t.app(), "ValoresDefecto", QStringLiteral("FechaCambioPuntosEuros")), semana);
}

// The database provider's own failure in the middle of a closing asks for a
// compaction and a restart in one notice, and is remembered in the
// settings file; nothing is closed and the CCTV link hears nothing.
TEST_P(CierresScreen, AZThatLosesTheDatabaseAsksForACompaction)
{
    periodo();
    exec("DELETE FROM Aparcados");
    test::ConCamarasEnCola(t.app());
    FrmZeta z(t.app());
    z.show();
    teclado(QStringLiteral("80"));
    z.MSHCuadre_Click();
    sesionAbierta();
    auto &sesion = test::SesionCortada::envuelve(de().Connection1());
    sesion.antesDePaso = [&](int) {
        if (sesion.enTransaccion.last().contains(QStringLiteral("INSERT INTO Ventas (")))
            throw db::DbError(db::ErrorKind::ConnectionLost, QStringLiteral("disk I/O error"));
    };
    QStringList avisos;
    t.dialogs().setStandingAnswer([&](QDialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("FrmMensaje"));
        avisos << t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    EXPECT_TRUE(kAjusteUltimaCompactacion.lee(t.app()).isEmpty());
    z.Command1->click();
    t.dialogs().setStandingAnswer({});
    sesion.antesDePaso = {};
    ASSERT_EQ(avisos.size(), 1) << avisos.join(u'|').toStdString();
    EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("*80*No se ha realizado el cierre de caja\rSe necesita compactar la "
                                                    "base de datos\rEs necesario que reinicie el equipo\r")))
        << avisos[0].toStdString();
    EXPECT_EQ(kAjusteUltimaCompactacion.lee(t.app()), QStringLiteral("YA"));
    EXPECT_TRUE(test::TomaEventosCamaras(t.app()).isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Caja = '1'")), 6);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas")), 0);
}

// The closing key books the stacker withdrawals first and, when the day is
// left without open documents, starts the order numbers again and removes
// the temporary qualifiers.
TEST_P(CierresScreen, AZThatEmptiesTheDayStartsItsCountersAgain)
{
    documento("1", "1", "1", "1", "CON", 12.5);
    documento("2", "1", "1", "2", "TAR", 20);
    exec("DELETE FROM ContadorDocumentos WHERE Codigo = 'PD'");
    exec("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('PD', 41)");
    exec("INSERT INTO CalificadorGrupo (descripcion, orden) VALUES ('Temporal', 99)");
    const qlonglong grupo =
        cuenta(QStringLiteral("SELECT MAX(id) AS n FROM CalificadorGrupo WHERE orden = 99"));
    exec("INSERT INTO Calificadores (Codigo, Descripcion, grupo_id, Autoborrado, orden) VALUES ('T1', 'texto libre', ?, ?, 99)",
         {grupo, true});
    t->state<ParametrosCobro>().CajonTipo = QStringLiteral("6");
    t->state<AjustesCajonAutomatico>().CajonServidor = true;
    t.folder().write(QStringLiteral("valor_retirada_staker.dat"), "40\r\n");
    FrmZeta z(t.app());
    z.show();
    sesionAbierta();
    t.dialogs().expect(QStringLiteral("FrmVisualizarListado"), ScriptedDialogs::accept());
    QString aviso;
    mensaje(&aviso);
    z.Command1->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(aviso, QStringLiteral("El cierre nº1\r¡Se ha realizado correctamente!"));
    EXPECT_FALSE(t.folder().exists(QStringLiteral("valor_retirada_staker.dat")));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM MovCaja WHERE Responsable LIKE 'Retirada de staker%' "
                                    "AND Z = 1")),
              1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT Numero AS n FROM ContadorDocumentos WHERE Codigo = 'PD'")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Calificadores WHERE Codigo = 'T1'")), 0);
}

TEST_P(CierresScreen, TheMoneyLeftAndWithdrawnAreCountedApartFromTheTillCount)
{
    periodo();
    FrmZeta z(t.app());
    z.show();
    teclado(QStringLiteral("80"));
    z.MSHCuadre_Click();
    t.dialogs().expect(QStringLiteral("FrmCuadreDejaCaja"), [](QDialog &d) {
        auto &c = static_cast<FrmCuadreDejaCaja &>(d);
        EXPECT_EQ(c.Label2->text(), QStringLiteral("Dinero a dejar en caja"));
        c.PonCantidad(3, QStringLiteral("1"));  // one 50 note
        c.Command1_Click();
    });
    z.MshTotalCaja_Click();
    EXPECT_EQ(z.DineroDejarCaja, 5000);
    EXPECT_EQ(z.DineroRetirar, 3000);
    t.dialogs().expect(QStringLiteral("FrmCuadreCajaRetirado"), [](QDialog &d) {
        auto &c = static_cast<FrmCuadreCajaRetirado &>(d);
        EXPECT_EQ(c.Label2->text(), QStringLiteral("Total Dinero a retirar"));
        c.command4_Click();
        c.PonCantidad(4, QStringLiteral("1"));  // one 20 note
        c.Command1_Click();
    });
    z.Total_Click();
    EXPECT_EQ(z.DineroRetirar, 2000);
    EXPECT_EQ(z.DineroDejarCaja, 6000);
    // The till count the Z records stays the one typed (none by pieces).
    const auto &conteos = t->state<EstadoConteoCaja>();
    EXPECT_TRUE(conteos.ConteoCaja[0].Texto.isEmpty());
    EXPECT_EQ(conteos.ConteoDejaCaja[3].Cantidad, 1);
    EXPECT_EQ(conteos.ConteoCajaRetirado[4].Cantidad, 1);
}

// The split of the counted cash: a typed amount in the form of typed
// amounts (no grouping on the server), the other cell computed; each split
// grid explains itself while it has the focus; the commissions the till pays.
TEST_P(CierresScreen, TheSplitGridsShowTheirAmountsAndExplainThemselves)
{
    periodo();
    t->state<ParametrosCierre>().ComisionesACaja = true;
    FrmZeta z(t.app());
    z.show();
    EXPECT_TRUE(z.Label3->isVisible());
    EXPECT_EQ(z.Label3->text(), QStringLiteral("Comisiones 1,87"));
    const auto celda = [](QTableWidget *g) { return g->item(0, 1)->text(); };
    const bool servidor = isServer();
    teclado(QStringLiteral("1500"));
    z.MSHCuadre_Click();
    EXPECT_EQ(celda(z.MSHCuadre), servidor ? QStringLiteral("1500,00") : QStringLiteral("1.500,00"));
    t.dialogs().expect(QStringLiteral("FrmCuadreDejaCaja"), [](QDialog &d) {
        auto &c = static_cast<FrmCuadreDejaCaja &>(d);
        c.PonCantidad(0, QStringLiteral("2"));  // two 500 notes
        c.PonCantidad(1, QStringLiteral("1"));  // a 200 note
        c.PonCantidad(3, QStringLiteral("1"));  // a 50 note
        c.Command1_Click();
    });
    z.MshTotalCaja_Click();
    EXPECT_EQ(celda(z.MshTotalCaja), servidor ? QStringLiteral("1250,00") : QStringLiteral("1.250,00"));
    EXPECT_EQ(celda(z.Total), QStringLiteral("250,00"));
    EXPECT_EQ(z.DineroDejarCaja + z.DineroRetirar, 150000);
    t.dialogs().expect(QStringLiteral("FrmCuadreCajaRetirado"), [](QDialog &d) {
        auto &c = static_cast<FrmCuadreCajaRetirado &>(d);
        c.command4_Click();
        c.PonCantidad(0, QStringLiteral("2"));
        c.PonCantidad(1, QStringLiteral("1"));
        c.Command1_Click();
    });
    z.Total_Click();
    EXPECT_EQ(celda(z.Total), servidor ? QStringLiteral("1200,00") : QStringLiteral("1.200,00"));
    EXPECT_EQ(celda(z.MshTotalCaja), QStringLiteral("300,00"));
    EXPECT_EQ(z.DineroRetirar, 120000);
    EXPECT_EQ(z.DineroDejarCaja, 30000);

    const auto foco = [](QWidget *w, QEvent::Type tipo) {
        QFocusEvent e(tipo);
        QCoreApplication::sendEvent(w, &e);
    };
    z.Label4->hide();
    z.Label5->hide();
    foco(z.Total, QEvent::FocusIn);
    EXPECT_TRUE(z.Label5->isVisible());
    foco(z.Total, QEvent::FocusOut);
    EXPECT_FALSE(z.Label5->isVisible());
    foco(z.MshTotalCaja, QEvent::FocusIn);
    EXPECT_TRUE(z.Label4->isVisible());
    foco(z.MshTotalCaja, QEvent::FocusOut);
    EXPECT_FALSE(z.Label4->isVisible());
}

TEST_P(CierresScreen, AClosingGoesToTheOutboxOnlyOnceCommittedAndToTheCamerasAlways)
{
    periodo();
    exec("DELETE FROM Aparcados");
    const QString carpeta = t.folder().file(QStringLiteral("envio"));
    t->state<DispositivosInicio>().EnvioEmailCarpeta = true;
    t->state<AjustesCaja>().CarpetaEmail = carpeta;
    test::ConCamarasEnCola(t.app());
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("7"));
    const QString correo = carpeta + QStringLiteral("/Cierre_Caja_Completo.txt");
    // The drawer is one the till reaches through its hook.
    int aperturas = 0;
    t->state<AjustesDispositivos>().PuertoCajon = QStringLiteral("OPOS");
    t->state<DispositivosCajon>().AbreCajonOpos = [&](App &) { return ++aperturas > 0; };
    // A test closing hands nothing to the outbox, but opens the drawer and
    // tells the cameras its figures: every till in turn, then one till
    // (which the screen opens on next).
    for (const bool todas : {true, false}) {
        SCOPED_TRACE(todas ? "every till" : "one till");
        FrmZeta z(t.app());
        z.show();
        z.Cajas->setCurrentIndex(todas ? 2 : 0);
        z.btntest->click();
        QString aviso;
        for (int caja = 0; caja < (todas ? 2 : 1); ++caja) {
            mensaje(&aviso);
            t.dialogs().expect(QStringLiteral("FrmVisualizarListado"), ScriptedDialogs::accept());
        }
        if (todas)
            mensaje(&aviso);
        z.Command1->click();
        EXPECT_EQ(aviso, QStringLiteral("Cierre en test concluido"));
        EXPECT_FALSE(QFile::exists(correo));
        const QStringList eventos = test::TomaEventosCamaras(t.app());
        ASSERT_EQ(eventos.size(), todas ? 18 : 9) << eventos.join(u'|').toStdString();
        EXPECT_EQ(eventos[0], QStringLiteral("Z 1 TPV1"));
        if (todas) {
            EXPECT_TRUE(eventos[9].startsWith(QStringLiteral("Z 1 "))) << eventos[9].toStdString();
        }
        EXPECT_EQ(aperturas, todas ? 1 : 2);
    }
    // MAIL_DTALL_MOV and MAIL_VENTAS: the e-mailed report ends with the
    // cash movements and then the sales by family, read before the
    // closing moves the period away.
    t->state<ParametrosCierre>().MailVentas = true;
    t->state<ParametrosFilasCreadas>().MailDetalleMov = true;
    FrmZeta z(t.app());
    z.show();
    sesionAbierta();
    t.dialogs().expect(QStringLiteral("FrmVisualizarListado"), ScriptedDialogs::accept());
    QString aviso;
    mensaje(&aviso);
    z.Command1->click();
    EXPECT_EQ(aperturas, 3);
    QFile f(correo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray enviado = f.readAll();
    EXPECT_TRUE(enviado.contains("Cierre Caja Numero 1"));
    EXPECT_TRUE(enviado.contains("     - Bebidas")) << enviado.toStdString();
    const qsizetype movimientos = enviado.indexOf("Listado movimientos de Caja");
    EXPECT_GT(movimientos, enviado.indexOf("Cierre Caja Numero 1")) << enviado.toStdString();
    EXPECT_LT(movimientos, enviado.indexOf("     - Bebidas"));
    const QStringList lineas = test::TomaEventosCamaras(t.app());
    ASSERT_EQ(lineas.size(), 9);
    EXPECT_EQ(lineas[0], QStringLiteral("Z 1 TPV1"));
    EXPECT_EQ(lineas[2], QStringLiteral(" Total ventas : 45,50"));
}

TEST_P(CierresScreen, TheZTakesTheCountedCashFromTheMachine)
{
    periodo();
    test::ConCajonAutomatico(t.app());
    test::MaquinaFalsa maquina(t.folder().file(QStringLiteral("cash")), t.folder().file(QStringLiteral("cash/result")));
    maquina.responde(u'I', QStringLiteral(".OK"), "8000");
    maquina.responde(u'M', QStringLiteral(".KO"));
    FrmZeta z(t.app());
    z.show();
    // Opening, the screen asks the machine what it holds.
    ASSERT_EQ(maquina.tomados.size(), 1);
    EXPECT_TRUE(maquina.tomados[0].startsWith(u'I')) << maquina.tomados[0].toStdString();
    EXPECT_EQ(z.MSHCuadre->item(0, 1)->text(), QStringLiteral("80"));
    EXPECT_EQ(z.MSHDescuadre->item(0, 1)->text(), QStringLiteral("-1,50"));
    EXPECT_TRUE(z.fpBtn1->isVisible());
    EXPECT_FALSE(z.Total->isVisible());
    z.fpBtn1->click();
    ASSERT_GE(maquina.tomados.size(), 3);
    EXPECT_TRUE(maquina.tomados[1].startsWith(QStringLiteral("MCIERRE#"))) << maquina.tomados[1].toStdString();
    EXPECT_EQ(z.MSHCuadre->item(0, 1)->text(), QStringLiteral("80"));
    EXPECT_EQ(z.MSHDescuadre->item(0, 1)->text(), QStringLiteral("-1,50"));
    // A machine that does not answer leaves the figures as they were.
    maquina.responde(u'I', QStringLiteral(".KO"));
    QString aviso;
    mensaje(&aviso);
    z.MSHCuadre_Click();
    EXPECT_EQ(aviso, QStringLiteral("Problema en consulta niveles del cajon"));
    EXPECT_EQ(z.MSHCuadre->item(0, 1)->text(), QStringLiteral("80"));
}

TEST_P(CierresScreen, TheBalanceOpensItsDetailList)
{
    periodo();
    // A tip taken with a method that counts in no sales figure.
    exec("INSERT INTO bote (NCaja, Z, FormaPago, Importe, Responsable) VALUES ('1', 0, 'INV', 1, 'LUIS')");
    FrmZeta z(t.app());
    z.show();
    EXPECT_FALSE(z.Frame1->isVisible());
    z.TotalVentas_Click(2);
    ASSERT_TRUE(z.Frame1->isVisible());
    EXPECT_EQ(z.List2->item(0)->text(), QStringLiteral("          TPV1"));
    // Its columns line up in the fixed-pitch bold 9.75-point Courier.
    EXPECT_EQ(z.List2->font().family(), QStringLiteral("Courier"));
    EXPECT_TRUE(z.List2->font().bold());
    EXPECT_DOUBLE_EQ(z.List2->font().pointSizeF(), 9.75);
    // Every method is listed: that one with no sales and its tip, which
    // the total line counts.
    QStringList detalle;
    for (int i = 0; i < z.List2->count(); ++i)
        detalle << z.List2->item(i)->text();
    EXPECT_TRUE(detalle.contains(QStringLiteral("INVITACION               0,00     1,00"))) << detalle.join(u'|').toStdString();
    EXPECT_TRUE(detalle.last().startsWith(QStringLiteral("TOTAL"))) << detalle.join(u'|').toStdString();
    EXPECT_TRUE(detalle.last().endsWith(QStringLiteral("     4,50"))) << detalle.join(u'|').toStdString();
    z.Command3->click();
    EXPECT_FALSE(z.Frame1->isVisible());
    z.TotalVentas_Click(3);
    EXPECT_TRUE(z.Frame1->isVisible());
    EXPECT_EQ(z.Frame1->y(), ui::twips(3120));
    EXPECT_EQ(z.List2->item(z.List2->count() - 1)->text(), QStringLiteral(" -Cobros pendientes      30,00"));
    // The money out opens lower, under its own row.
    z.Command3->click();
    movimiento(QStringLiteral("1"), 20, false);
    z.Cajas_Click();
    z.TotalVentas_Click(4);
    EXPECT_TRUE(z.Frame1->isVisible());
    EXPECT_EQ(z.Frame1->y(), ui::twips(3720));
    // "Ventas": the sales by family in the print preview.
    const QStringList listado = listadoAlPulsar(*z.command4);
    ASSERT_FALSE(listado.isEmpty());
    EXPECT_EQ(listado[0].trimmed(), QStringLiteral("Listado Ventas por familias"));
}

TEST_P(CierresScreen, ATestClosingOnTheScreenKeepsEverything)
{
    periodo();
    exec("DELETE FROM Aparcados");
    FrmZeta z(t.app());
    z.show();
    z.btntest->click();
    EXPECT_TRUE(z.ModoTest());
    QString aviso;
    mensaje(&aviso);
    t.dialogs().expect(QStringLiteral("FrmVisualizarListado"), ScriptedDialogs::accept());
    z.Command1->click();
    EXPECT_EQ(aviso, QStringLiteral("Cierre en test concluido"));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Caja = '1'")), 6);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas")), 0);
}

// The all-tills entry exists with several tills unless commissions are
// paid from each till's cash; a remembered all-tills choice then opens
// this terminal's till.
TEST_P(CierresScreen, TheAllTillsEntryIsOfferedOnlyWithoutCommissionsFromTheTill)
{
    periodo();
    for (const bool comisiones : {false, true}) {
        SCOPED_TRACE(comisiones ? "commissions from the till" : "no commissions from the till");
        t->state<ParametrosCierre>().ComisionesACaja = comisiones;
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                         QStringLiteral("CajasZeta"), QStringLiteral("T"));
        FrmZeta z(t.app());
        z.show();
        EXPECT_EQ(z.Cajas->count(), comisiones ? 2 : 3);
        EXPECT_EQ(z.LblNZeta->text(), comisiones ? QStringLiteral("Cierre Caja Numero 1") : QStringLiteral("Cierre de todas las cajas"));
        EXPECT_EQ(z.CajaElegidaZeta, comisiones ? QStringLiteral("1") : QStringLiteral("T"));
    }
}

TEST_P(CierresScreen, AllTillsCloseInTurnAfterTheirSummary)
{
    periodo();
    exec("DELETE FROM Aparcados");
    FrmZeta z(t.app());
    z.show();
    z.Cajas->setCurrentIndex(2);
    EXPECT_EQ(z.LblNZeta->text(), QStringLiteral("Cierre de todas las cajas"));
    EXPECT_EQ(z.TotalVentas->item(2, 1)->text(), QStringLiteral("145,50"));
    // The sum of every till under its own labels.
    EXPECT_EQ(z.TotalVentas->item(2, 0)->text(), QStringLiteral("+ Total ventas  "));
    EXPECT_EQ(z.TotalVentas->item(4, 0)->text(), QStringLiteral("+ Total salidas           "));
    EXPECT_EQ(z.Total->item(0, 0)->text(), QStringLiteral("Total Retirado"));
    EXPECT_EQ(z.MSHCuadre->item(0, 0)->text(), QStringLiteral("Cuadre de Caja"));
    EXPECT_EQ(z.MSHCuadre->item(0, 1)->text(), z.Total->item(0, 1)->text());
    sesionAbierta();
    QStringList primero;
    // Each till's transaction runs through its stages, and its report is
    // shown with the default arrow back.
    QList<int> etapas;
    QList<bool> espera;
    const auto visto = [&] {
        etapas << z.ProgressBar1->value();
        espera << (QGuiApplication::overrideCursor() != nullptr);
    };
    t.dialogs().expect(QStringLiteral("FrmVisualizarListado"), [&](QDialog &d) {
        visto();
        primero << static_cast<FrmVisualizarListado &>(d).TextosVisor();
        d.accept();
    });
    QString aviso1, aviso2;
    mensaje(&aviso1);
    t.dialogs().expect(QStringLiteral("FrmVisualizarListado"), [&](QDialog &d) {
        visto();
        d.accept();
    });
    mensaje(&aviso2);
    const QString contadoTodas = z.MSHCuadre->item(0, 1)->text();
    z.Command1->click();
    EXPECT_EQ(etapas, QList<int>({100, 100}));
    EXPECT_EQ(espera, QList<bool>({false, false}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(z.ProgressBar1->isVisible());
    ASSERT_FALSE(primero.isEmpty());
    EXPECT_EQ(primero[0].trimmed(), QStringLiteral("Agupacion de todas las cajas"));
    EXPECT_TRUE(primero.join(u'\n').contains(QStringLiteral("150,50")));  // every document but delivery notes
    // The till's cash balance shows the cash of all tills, as the screen had it.
    const QString informe = primero.join(u'\n');
    const qsizetype cuadre = informe.indexOf(QStringLiteral("Cuadre del Dinero de Todas las Cajas"));
    ASSERT_GE(cuadre, 0) << informe.toStdString();
    EXPECT_TRUE(informe.mid(cuadre, 160).contains(contadoTodas)) << informe.mid(cuadre, 160).toStdString();
    EXPECT_EQ(aviso2, QStringLiteral("El cierre nº1\r¡Se ha realizado correctamente!"));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas")), 2);
    EXPECT_EQ(t->machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                              QStringLiteral("CajasZeta")),
              QStringLiteral("T"));
}

// A till whose balance cannot be read stops the all-tills balance: the
// operator is told, and the tills cannot be closed on a sum that lacks it.
TEST_P(CierresScreen, AnAllTillsBalanceThatCannotBeReadIsToldAndNotClosed)
{
    periodo();
    exec("DELETE FROM Aparcados");
    FrmZeta z(t.app());
    z.show();
    ASSERT_TRUE(z.Command1->isVisible());
    exec("ALTER TABLE MovCaja RENAME TO MovCajaGuardado");
    QString aviso;
    mensaje(&aviso);
    z.Cajas->setCurrentIndex(2);
    t.dialogs().verifyAllShown();
    exec("ALTER TABLE MovCajaGuardado RENAME TO MovCaja");
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Error al calcular el cuadre de la caja 1: "))) << aviso.toStdString();
    EXPECT_EQ(z.LblNZeta->text(), QStringLiteral("Cierre de todas las cajas"));
    EXPECT_FALSE(z.Command1->isVisible());
    EXPECT_EQ(z.MSHCuadre->item(0, 1)->text(), QStringLiteral("0,00"));
    // Readable again: the sum of every till, and the closing key back.
    z.Cajas->setCurrentIndex(0);
    z.Cajas->setCurrentIndex(2);
    EXPECT_EQ(z.TotalVentas->item(2, 1)->text(), QStringLiteral("145,50"));
    EXPECT_TRUE(z.Command1->isVisible());
}

TEST_P(CierresScreen, OpenTablesRefuseTheClosingAndCloseTheScreen)
{
    periodo();
    mesaAbierta(true);
    FrmZeta z(t.app());
    z.show();
    QString aviso;
    mensaje(&aviso);
    z.Command1->click();
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Las siguientes mesas estan Abiertas")));
    EXPECT_FALSE(z.isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Caja = '1'")), 6);
}

// Web-menu orders still open are told as the Z screen opens, which then
// offers no start key; nothing is closed. Documents the tax authority
// rejected are told after them, last of the opening.
TEST_P(CierresScreen, OpenWebMenuOrdersAreToldAsTheZOpensAndHideItsStartKey)
{
    if (!t->state<AjustesConexion>().EsSqlServer)
        GTEST_SKIP() << "web-menu orders are only read on the server database";
    periodo();
    exec("INSERT INTO mesas (nmesa, codigo, cantidad, precio, operador) VALUES (5, 'A4', 1, 1, 'C')");
    exec("INSERT INTO FCertificadaDocumento (Doc, Serie, EstadoRespuesta) VALUES ('TA9', 'A', '01')");
    auto &fc = t->state<EstadoFacturacionCertificada>();
    fc.ConFacturacionCertificada = fc.FacturacionCertificada = true;
    QString aviso, rechazados;
    mensaje(&aviso);
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        rechazados = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    FrmZeta z(t.app());
    z.show();
    t.dialogs().verifyAllShown();
    fc.ConFacturacionCertificada = fc.FacturacionCertificada = false;
    EXPECT_EQ(aviso, QStringLiteral("Hay avisos abiertos de las carta virtual. Termine los pedidos para realizar el cierre "
                                    "de caja"));
    EXPECT_TRUE(rechazados.startsWith(QStringLiteral("Envio de datos :Hay 1 documentos rechazados"))) << rechazados.toStdString();
    EXPECT_FALSE(z.Command1->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas")), 0);
}

TEST_P(CierresScreen, TheZClosesThisTerminalsSessionAndPrintsTheTillStart)
{
    periodo();
    exec("DELETE FROM Aparcados");
    FrmZeta z(t.app());
    z.show();
    // 80 counted, 18,50 left in the till for the next period.
    teclado(QStringLiteral("80"));
    z.MSHCuadre_Click();
    t.dialogs().expect(QStringLiteral("FrmCuadreDejaCaja"), [](QDialog &d) {
        auto &cuenta = static_cast<FrmCuadreDejaCaja &>(d);
        cuenta.command4_Click();
        for (int fila : {5, 6, 7, 8, 9})  // 10 + 5 + 2 + 1 + 0,50
            cuenta.PonCantidad(fila, QStringLiteral("1"));
        cuenta.Command1_Click();
    });
    z.MshTotalCaja_Click();
    sesionAbierta();
    t.dialogs().expect(QStringLiteral("FrmVisualizarListado"), ScriptedDialogs::accept());
    QString aviso;
    mensaje(&aviso);
    z.Command1->click();
    const FilaEstadoSesion s = LeeEstadoSesion(t.app(), QStringLiteral("1"));
    EXPECT_FALSE(s.Estado);
    EXPECT_EQ(s.UltimaApertura, QStringLiteral("AUTO"));
    EXPECT_EQ(s.FechaCierre, QDate(2024, 3, 5));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas WHERE Z = 1 AND InicioSesion = ?"),
                     {QDateTime(QDate(2024, 1, 8), QTime(9, 0))}),
              1);
    const QByteArray recibo = impreso();
    EXPECT_TRUE(recibo.contains("INICIO DE CAJA")) << recibo.toStdString();
    EXPECT_TRUE(recibo.contains("18,50"));
    EXPECT_TRUE(recibo.contains("Inicio del Dia desde Cierre"));
}

TEST_P(CierresScreen, NoToTheSessionQuestionOrAClosedSessionClosesNothing)
{
    periodo();
    exec("DELETE FROM Aparcados");
    {
        FrmZeta z(t.app());
        z.show();
        sesionAbierta(false);
        z.Command1->click();
        EXPECT_FALSE(z.isVisible());
    }
    EXPECT_TRUE(LeeEstadoSesion(t.app(), QStringLiteral("1")).Estado);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas")), 0);

    CierreSesion(t.app(), false, QDate(2024, 3, 4), QStringLiteral("1"));
    FrmZeta z(t.app());
    z.show();
    z.Command1->click();
    EXPECT_TRUE(z.isVisible());
    EXPECT_TRUE(z.Command2->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Caja = '1'")), 6);
}

TPV_ENGINE_TEST_SUITE(CierresScreen);

} // namespace
} // namespace tpv
