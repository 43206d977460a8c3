// The printed QR sheets of the web menu, the QR codes read back from
// pictures and the restart requests to the tills' server program.
#include "core/mensajes.h"
#include "core/sistema.h"
#include "orders/frm_codigo_qr.h"
#include "sales/frm_tablets_web.h"
#include "orders/hojas_qr.h"
#include "orders/lectura_qr.h"
#include "orders/qr_carta.h"
#include "printing/impresoras_sistema.h"
#include "printing/pagina_prueba.h"
#include "services/peticiones_servidor.h"
#include "support/golden.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "orders/selector_mesa.h"
#include "ui/touch_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

// The expected sides fit (width - (columns + 4) * m) / columns, cut to whole twips. For three
// columns that is (11900 - 7 * 226.8) / 3 = 3437.47, so 3437; for one it is 11900 - 1134 = 10766.
// Outside 1 to 10 columns the side is 0.
TEST(HojasQr, ThePictureSideFollowsTheColumns)
{
    // A4 at 144 dots per inch is 11900 twips wide; m = 226.8.
    const struct {
        int columnas;
        int lado;
    } casos[] = {{1, 10766}, {3, 3437}, {10, 872}, {0, 0}, {11, 0}};
    for (const auto &c : casos)
        EXPECT_EQ(LadoQr(11900, c.columnas), c.lado) << c.columnas;
    // Ten columns need 14 * 226.8 = 3175.2 twips for margins alone, more than the 1000 there are,
    // so the side is 0 and not negative.
    EXPECT_EQ(LadoQr(1000, 10), 0);  // no room
}

// Ten cells in three columns take four rows, with one page break expected among them. The fifth
// cell cannot be encoded, yet the call still returns true: the failure goes to the day's log.
TEST(HojasQr, TheCellsGoInRowsAndARowThatDoesNotFitStartsAPage)
{
    test::TestApp t;
    QList<CeldaQr> celdas;
    for (int i = 1; i <= 10; ++i)
        celdas.append({QStringLiteral("http://192.0.2.11:82/?table=12%1034").arg(i * 7), QStringLiteral("MESA %1 SALA").arg(i)});
    // A text too long for a QR code leaves its cell empty, without caption.
    celdas[4].Texto = QString(4000, u'x');
    test::PaginaPrueba pagina;
    ASSERT_TRUE(DibujaCeldasQr(t.app(), pagina.sup(), celdas, 3));
    // One line of text for each element drawn: page, left and top, then the size of a picture or
    // the text of a caption. Positions are rounded to whole twips, so small fractions do not make
    // the golden file differ.
    QByteArray dibujado;
    for (const auto &e : pagina.elementos())
        dibujado += QByteArray::number(e.pagina) + ' ' + (e.tipo == SuperficiePagina::Elemento::Imagen ? "QR " : "")
                    + QByteArray::number(qRound(e.twips.left())) + ' ' + QByteArray::number(qRound(e.twips.top()))
                    + (e.tipo == SuperficiePagina::Elemento::Imagen
                           ? ' ' + QByteArray::number(qRound(e.twips.width())) + 'x' + QByteArray::number(qRound(e.twips.height()))
                           : '|' + e.texto.toUtf8())
                    + '\n';
    EXPECT_TRUE(test::matchesGolden(dibujado, QStringLiteral("hojas_qr/pagina.txt")));
    EXPECT_EQ(pagina.saltos, 1);
    EXPECT_FALSE(dibujado.contains("MESA 5 SALA"));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("El texto no cabe en un código QR (4000 caracteres)")));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Error al codificar ") + QString(4000, u'x') + QStringLiteral(" en ")));
}

TEST(HojasQr, TheCellsOfEachSheet)
{
    DatosWifi wifi{QStringLiteral("Bar"), QStringLiteral("clave"), false, 1};
    const QList<CeldaQr> redes = CeldasQrWifi(wifi, 2);
    ASSERT_EQ(redes.size(), 2);
    EXPECT_EQ(redes.at(1).Texto, QStringLiteral("WIFI:T:WPA;S:Bar;P:clave;H:;"));
    EXPECT_EQ(redes.at(1).Pie, QStringLiteral("WIFI"));

    const DireccionWeb carta{QStringLiteral("192.0.2.11"), QStringLiteral("82")};
    const QList<CeldaQr> mesa = CeldasQrMesa(carta, QStringLiteral("5"), QStringLiteral("Terraza 5"), 3, {1, 2, 3, 4});
    ASSERT_EQ(mesa.size(), 3);
    // The table number goes in multiplied by 7, between the first two and the last two of the
    // digits given: table 5 gives 35, so 12, 35 and 34 make 123534.
    EXPECT_EQ(mesa.at(2).Texto, QStringLiteral("http://192.0.2.11:82/?table=123534"));
    EXPECT_EQ(mesa.at(2).Pie, QStringLiteral("Terraza 5"));
    // A table whose name is not a number has nothing to multiply, so it gets no cells.
    EXPECT_TRUE(CeldasQrMesa(carta, QStringLiteral("barra"), QStringLiteral("Barra"), 3, {1, 2, 3, 4}).isEmpty());

    // Each call of the digit source counts one draw and puts the count in the first digit, so the
    // address of a cell tells which draw it used.
    int sorteos = 0;
    const auto trabajos = CeldasQrTodasMesas(
        carta,
        {{QStringLiteral("Sala"), {{QStringLiteral("1"), QStringLiteral("Mesa 1")}, {QStringLiteral("2"), QStringLiteral("Mesa 2")}}},
         {QStringLiteral("Vacía"), {}},
         {QStringLiteral("Terraza"), {{QStringLiteral("3"), QStringLiteral("Mesa 3")}}}},
        [&] { return std::array<int, 4>{++sorteos % 10, 0, 0, 0}; });
    ASSERT_EQ(trabajos.size(), 2);  // a place without tables prints nothing
    EXPECT_EQ(trabajos.at(0).at(1).Pie, QStringLiteral("MESA 2 SALA"));
    // This is the second draw, with digits 2, 0, 0, 0: table 2 gives 14, so 20, 14 and 00 make
    // 201400.
    EXPECT_EQ(trabajos.at(0).at(1).Texto, QStringLiteral("http://192.0.2.11:82/?table=201400"));
    EXPECT_EQ(trabajos.at(1).at(0).Pie, QStringLiteral("MESA 3 TERRAZA"));
    EXPECT_EQ(sorteos, 3);  // fresh digits for every table
}

TEST(LecturaQr, ACodeIsReadBackFromItsPicture)
{
    // The second text has letters outside ASCII, which come back intact only if writing and
    // reading agree on the encoding.
    for (const QString &texto : {QStringLiteral("http://192.0.2.11:82/?table=123534"),
                                 QStringLiteral("WIFI:T:WPA;S:Bar Ñandú;P:contraseña;H:;")}) {
        EXPECT_EQ(LeeQr(ImagenQr(texto)), texto);
        EXPECT_EQ(LeeQr(ImagenQr(texto, 3).scaled(500, 500)), texto) << "scaled";
    }
    QImage blanca(200, 200, QImage::Format_RGB32);
    blanca.fill(Qt::white);
    // A picture without a code gives nullopt and not an empty text, and so does a null picture.
    EXPECT_EQ(LeeQr(blanca), std::nullopt);
    EXPECT_EQ(LeeQr(QImage()), std::nullopt);
}

TEST(LecturaQr, TheDialogReadsItsPictureAndAPictureFile)
{
    test::TestApp t;
    FrmCodigoQr qr(t.app(), QStringLiteral("http://192.0.2.10:80/ventas/"), QStringLiteral("Datos tablet"));
    qr.CmdDecodificar->click();
    EXPECT_EQ(qr.Text4->text(), QStringLiteral("http://192.0.2.10:80/ventas/"));

    QTemporaryDir dir;
    const QString fichero = dir.filePath(QStringLiteral("mesa.png"));
    ASSERT_TRUE(ImagenQr(QStringLiteral("MESA 7")).save(fichero));
    QImage blanca(100, 100, QImage::Format_RGB32);
    blanca.fill(Qt::white);
    ASSERT_TRUE(blanca.save(dir.filePath(QStringLiteral("blanca.png"))));
    const struct {
        QString fichero;
        QString aviso;
    } casos[] = {{fichero, QStringLiteral("MESA 7")},
                 {dir.filePath(QStringLiteral("blanca.png")), QStringLiteral("Error!")},
                 {dir.filePath(QStringLiteral("falta.png")), QStringLiteral("Error!")}};
    // Each file ends in one notice, with the text read or with Error!, so one answer is queued
    // before each click. The outer aviso is captured by reference and lives for one round only, so
    // the notice has to be shown within it.
    for (const auto &c : casos) {
        QString aviso;
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            aviso = t->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        });
        qr.TxtFile->setText(c.fichero);
        qr.CmdFile->click();
        EXPECT_EQ(aviso, c.aviso) << c.fichero.toStdString();
    }
    // The picture of the file became the working picture.
    qr.CmdDecodificar->click();
    // The address the dialog was built with is no longer read: the last two files gave no code, so
    // this read fails.
    EXPECT_EQ(qr.Text4->text(), QStringLiteral("Error! al leer codigo QR"));
}

// Replaces the system's printers with functions of its own: QR is installed, ACTUAL is the current
// printer and ROTA fails to start. A job that gets past that check is noted in trabajos under its
// printer's name and written as a PDF in dir, so the tests need no real printer.
class HojasQrTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        auto &sistema = t->state<ImpresorasSistema>();
        sistema.ImpresoraActual = QStringLiteral("ACTUAL");
        // Compares exactly, letter case included, so "qr" is not found here and has to be matched
        // against the names in Instaladas.
        sistema.EstaInstalada = [](const QString &nombre) { return nombre == u"QR"; };
        sistema.Instaladas = [] { return QStringList{QStringLiteral("Cocina"), QStringLiteral("QR")}; };
        sistema.Comienza = [this](platform::PageOutput &salida, const QString &nombre) {
            // Fails before the job is noted, so a refused job leaves trabajos as it was.
            if (nombre == u"ROTA")
                return platform::PrintResult::failed(QStringLiteral("sin papel"));
            // Added before the file is named, so the numbers start at 1 and the first job is
            // 1.pdf.
            trabajos << nombre;
            return salida.beginPdf(dir.filePath(QStringLiteral("%1.pdf").arg(trabajos.size())), QStringLiteral("QR"));
        };
    }

    // The next `n` notices are answered and kept (dichos).
    void avisos(int n)
    {
        // Each handler holds its own copy of the pointer, so the list stays valid for it even when
        // a later call starts a new one. After that call dichos returns the new list, without the
        // earlier notices.
        auto lista = std::make_shared<QStringList>();
        for (int i = 0; i < n; ++i)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, lista](QDialog &d) {
                *lista << t->state<EstadoDialogos>().TextoMensaje;
                d.accept();
            });
        m_avisos = lista;
    }
    QStringList dichos() const { return m_avisos ? *m_avisos : QStringList(); }

    QTemporaryDir dir;
    QStringList trabajos;
    std::shared_ptr<QStringList> m_avisos;
};

// Sala comes back before Terraza though it was put in after it. Terraza has no tables and is still
// listed; it is CeldasQrTodasMesas that drops empty places. Place 000 is left out together with
// its table 9.
TEST_P(HojasQrTest, ThePlacesAndTablesOfTheSheetsLeaveThe000PlaceOut)
{
    db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('000', 'Oculto')"));
    db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('02', 'Terraza')"));
    db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('01', 'Sala')"));
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion, Lugar) VALUES ('3', 'Mesa 3', '01')"));
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion, Lugar) VALUES ('9', 'Mesa 9', '000')"));
    const QList<MesasLugarQr> lugares = DameMesasLugaresQr(t.app());
    ASSERT_EQ(lugares.size(), 2);
    EXPECT_EQ(lugares.at(0).Nombre, QStringLiteral("Sala"));
    ASSERT_EQ(lugares.at(0).Mesas.size(), 1);
    EXPECT_EQ(lugares.at(0).Mesas.at(0).second, QStringLiteral("Mesa 3"));
    EXPECT_TRUE(lugares.at(1).Mesas.isEmpty());
}

TEST_P(HojasQrTest, EachSheetIsOneJobOnTheChosenPrinterOrTheCurrentOne)
{
    const QList<QList<CeldaQr>> hojas{CeldasQrWifi({}, 2), CeldasQrWifi({}, 1)};
    // Two sheets give two jobs on QR. OTRA is not installed, so the next sheet goes to the current
    // printer, ACTUAL.
    EXPECT_TRUE(ImprimeHojasQr(t.app(), QStringLiteral("QR"), hojas, 2));
    EXPECT_TRUE(ImprimeHojasQr(t.app(), QStringLiteral("OTRA"), {hojas.at(0)}, 2));
    // The list's text finds the installed printer whatever its letter case.
    EXPECT_TRUE(ImprimeHojasQr(t.app(), QStringLiteral("qr"), {hojas.at(1)}, 2));
    EXPECT_EQ(trabajos, (QStringList{QStringLiteral("QR"), QStringLiteral("QR"), QStringLiteral("ACTUAL"),
                                     QStringLiteral("QR")}));
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("1.pdf"))).size(), 0);

    // An empty printer name means the current one, here ROTA, which fails to start. Two sheets are
    // asked for but one notice is expected, with the reason the printer gave.
    t->state<ImpresorasSistema>().ImpresoraActual = QStringLiteral("ROTA");
    avisos(1);
    EXPECT_FALSE(ImprimeHojasQr(t.app(), QString(), hojas, 2));
    EXPECT_EQ(dichos(), QStringList{QStringLiteral("No se han podido imprimir los códigos QR: sin papel")});
}

TEST_P(HojasQrTest, TheControlScreenPrintsTheSheetItsTicksChoose)
{
    db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('01', 'Sala')"));
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion, Lugar) VALUES ('3', 'Mesa 3', '01')"));
    FrmTabletsWeb tablets(t.app());
    // No printer stored: the first one is chosen and stored; a stored one shows.
    tablets.CargaImpresorasQr({QStringLiteral("QR"), QStringLiteral("OTRA")});
    const auto guardada = [&] {
        return t->machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                               QStringLiteral("ImpresoraParaQr"));
    };
    EXPECT_EQ(guardada(), QStringLiteral("QR"));
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                     QStringLiteral("ImpresoraParaQr"), QStringLiteral("RETIRADA"));
    // RETIRADA is not among the printers offered, but the stored choice is still shown and not
    // replaced by the first of the list.
    tablets.CargaImpresorasQr({QStringLiteral("QR")});
    EXPECT_EQ(tablets.Cmbimpresoras->currentText(), QStringLiteral("RETIRADA"));
    tablets.Cmbimpresoras->setCurrentText(QStringLiteral("QR"));

    // The files tick wins and ticks "all tables" too.
    tablets.Check4->setChecked(false);
    tablets.Check5->setChecked(false);
    // Qt signals a tick only when its state really changes, so both ticks are cleared before this
    // one is set.
    tablets.Check4->setChecked(true);
    EXPECT_TRUE(tablets.Check5->isChecked());
    tablets.Check4->setChecked(false);
    tablets.Check6->setChecked(true);
    tablets.Combo2->setCurrentText(QStringLiteral("4"));
    tablets.SonicClickUltra9->click();
    tablets.Check6->setChecked(false);
    // Only one place has a table, so printing all tables adds a single job.
    tablets.SonicClickUltra9->click();
    EXPECT_EQ(trabajos, (QStringList{QStringLiteral("QR"), QStringLiteral("QR")}));

    // One table chosen on the plan; then no table, and columns that are no number.
    tablets.Check5->setChecked(false);
    t.dialogs().expect(QStringLiteral("FrmPlaning"), [](QDialog &d) {
        auto &lista = static_cast<FrmPlaning &>(d);
        lista.seleccionaMesa(QStringLiteral("3"));
        lista.Aceptar->click();
    });
    tablets.SonicClickUltra9->click();
    EXPECT_EQ(trabajos.size(), 3);
    t.dialogs().expect(QStringLiteral("FrmPlaning"), [](QDialog &d) { d.reject(); });
    avisos(2);
    tablets.SonicClickUltra9->click();
    tablets.Combo2->setCurrentText(QStringLiteral("x"));
    // No answer for the plan is queued for this click: the columns are checked before a table is
    // asked for.
    tablets.SonicClickUltra9->click();
    EXPECT_EQ(dichos(), (QStringList{QStringLiteral("Seleccione una mesa"), QStringLiteral("Indique de 1 a 10 columnas")}));
    EXPECT_EQ(trabajos.size(), 3);
    t.dialogs().verifyAllShown();
}

TEST_P(HojasQrTest, TheRestartsAreRequestsToTheServerOnce)
{
    // The requests are rows of ordenesimpresion and are written with PostgreSQL only. With any
    // other engine the calls answer SinServidor and add no row, and esperado turns each expected
    // answer into that one.
    const bool servidor = engine() == db::Engine::PostgreSQL;
    const auto esperado = [&](PeticionServidor p) { return servidor ? p : PeticionServidor::SinServidor; };
    EXPECT_FALSE(HayReinicioServidorPendiente(t.app()));
    EXPECT_EQ(ReiniciaServidor(t.app()), esperado(PeticionServidor::Enviada));
    EXPECT_EQ(HayReinicioServidorPendiente(t.app()), servidor);
    EXPECT_EQ(ReiniciaServidor(t.app()), esperado(PeticionServidor::YaPendiente));
    // The pending restart brings the web printers back too.
    EXPECT_EQ(ReiniciaImpresorasWeb(t.app()), esperado(PeticionServidor::YaPendiente));
    // The server program not installed: the start folder is not written.
    EXPECT_EQ(kRutaArranqueServidorPalvo.lee(t.app()), QString());
    // Marking the rows as printed plays the part of the server taking them up, so the restart is
    // no longer pending.
    db().execute(QStringLiteral("UPDATE ordenesimpresion SET impreso = ?"), {true});
    // A pending printers' request holds back no other request.
    ASSERT_TRUE(t.folder().write(QStringLiteral("servidor/dozudarizir.exe"), "#!/bin/sh\n"));
    // With the program now in its folder, the request also stores that folder as the start path,
    // written with the platform's own separators.
    EXPECT_EQ(ReiniciaImpresorasWeb(t.app()), esperado(PeticionServidor::Enviada));
    EXPECT_EQ(ReiniciaImpresorasWeb(t.app()), esperado(PeticionServidor::Enviada));
    EXPECT_EQ(kRutaArranqueServidorPalvo.lee(t.app()),
              servidor ? QDir::toNativeSeparators(t.folder().file(QStringLiteral("servidor"))) : QString());
    // Type 98 is the printers' restart. Neither of the two requests above has been taken up, so
    // both rows are still there.
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM ordenesimpresion WHERE tipo = 98 AND impreso = ?"),
                         {false}).integer(QStringLiteral("n")),
              servidor ? 2 : 0);
    db().execute(QStringLiteral("UPDATE ordenesimpresion SET impreso = ?"), {true});
    // The rows are marked as done first, so the only one left pending is this restart: table 99,
    // type 99, till 0.
    EXPECT_EQ(ReiniciaServidor(t.app()), esperado(PeticionServidor::Enviada));
    const db::Recordset rs =
        db().query(QStringLiteral("SELECT nmesa, tipo, caja FROM ordenesimpresion WHERE impreso = ? ORDER BY id"), {false});
    EXPECT_EQ(rs.recordCount(), servidor ? 1 : 0);
    if (servidor) {
        EXPECT_EQ(rs.text(QStringLiteral("nmesa")) + u'|' + rs.text(QStringLiteral("tipo")) + u'|' + rs.text(QStringLiteral("caja")),
                  QStringLiteral("99|99|0"));
    }

    // The web-menu folders without their programs: the restart is not told as done.
    for (const char *carpeta : {"cartaweb/web", "cartaweb/servidor"})
        QDir().mkpath(t.folder().file(QString::fromLatin1(carpeta)));
    // The folders are made before the screen is built, because its restart key is expected to be
    // enabled at once, even with no programs in them.
    FrmTabletsWeb tablets(t.app());
    ASSERT_TRUE(tablets.SonicClickUltra1->isEnabled());
    // One notice is for the web menu and two are for the printers. Both printer clicks get the
    // same answer, since neither changes the restart that is pending.
    avisos(3);
    tablets.SonicClickUltra1->click();
    tablets.SonicClickUltra10->click();
    tablets.SonicClickUltra10->click();
    // The server restart still waits: it holds the printers' request back.
    EXPECT_EQ(dichos(), (QStringList{QStringLiteral("No se ha podido reiniciar la carta web"),
                                     servidor ? QStringLiteral("El servidor tiene ya un reinicio pendiente")
                                              : QStringLiteral("Opción no disponible sin servidor de base de datos"),
                                     servidor ? QStringLiteral("El servidor tiene ya un reinicio pendiente")
                                              : QStringLiteral("Opción no disponible sin servidor de base de datos")}));

    // With its two programs in their folders the web menu restarts.
    for (const char *programa : {"cartaweb/web/nginx_carta.exe", "cartaweb/servidor/PalvoCartaServer.exe"}) {
        const QString ruta = t.folder().file(QString::fromLatin1(programa));
        // The programs are small scripts that stay alive for five seconds, so they can be found
        // running. With exec the sleep takes over the shell's process, so stopping that pid leaves
        // no child behind.
        ASSERT_TRUE(t.folder().write(QString::fromLatin1(programa), "#!/bin/sh\nexec sleep 5\n"));
        // On Unix a newly written file normally has no execute permission, and without it the
        // program could not be started.
        QFile::setPermissions(ruta, QFile::permissions(ruta) | QFileDevice::ExeOwner);
    }
    avisos(1);
    tablets.SonicClickUltra1->click();
    EXPECT_EQ(dichos(), QStringList{QStringLiteral("Reiniciado completado")});
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Reiniciando carta web")));
    // Stops what the restart left running, so that it does not outlive the test.
    for (const ProcesoEnMarcha &p : ProcesosEnMarcha(t.app()))
        DetieneProceso(t.app(), p.pid);
}

// TEST_P bodies run only once their suite is instantiated, which this line does for HojasQrTest.
// The HojasQr and LecturaQr tests are plain ones and do not depend on it.
TPV_ENGINE_TEST_SUITE(HojasQrTest);

} // namespace
