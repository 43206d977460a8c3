/*
 * Checks the till's general helpers: child processes, the computer name, the exit sequence, brace
 * and asterisk texts, line splitting for print, page heights and the copy for a partial payment.
 * Most tests build a TestApp, set the state object a helper reads, call the helper and compare its
 * result or the state it changed. The process tests start real programs, harmless links to sleep,
 * and read the day log for what was stopped. The text helpers need no application and are called
 * directly.
 */
#include "core/error_programa.h"
#include "core/mensajes.h"
#include "core/sistema.h"
#include "state/diseno_actual.h"
#include "state/cobro_parcial.h"
#include "core/venta_abierta.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresoras.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/test_app.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>

#include <gtest/gtest.h>

namespace {

using tpv::test::TestApp;

// A program of the given file name that just waits (a link to sleep).
QString programaQueEspera(TestApp &t, const QString &nombre)
{
    // The link gives the waiting program whatever file name a test needs, so stopping by name can
    // be tried without a real program of that name.
    const QString sleep = QStandardPaths::findExecutable("sleep");
    const QString ruta = t.folder().path() + '/' + nombre;
    QFile::link(sleep, ruta);
    return ruta;
}

QString logDelDia(TestApp &t) { return QString::fromUtf8(t.folder().read("log_050324.dat").value_or(QByteArray())); }

// A process qualifies for stopping by name when the till started it and its name matches, whatever
// the case, in full or in the short DOS form. "PALVOG~1.EXE" is that form of "PALVOGLORY.EXE": six
// letters, a tilde and a number.
TEST(ProcesosPropios, StopsOnlyItsOwnChildrenByNameAndShortName)
{
    TestApp t;
    const qint64 largo = tpv::IniciaProceso(t.app(), programaQueEspera(t, "PALVOGLORY.EXE"), {"30"});
    const qint64 corto = tpv::IniciaProceso(t.app(), programaQueEspera(t, "PALVOG~1.EXE"), {"30"});
    const qint64 otro = tpv::IniciaProceso(t.app(), programaQueEspera(t, "otro"), {"30"});
    ASSERT_NE(largo, 0);
    ASSERT_NE(corto, 0);
    ASSERT_NE(otro, 0);
    // Same name, but not started by the till: it must survive.
    QProcess ajeno;
    // Started through QProcess and not through IniciaProceso, so the till has no record of it even
    // though the program file is the very same.
    ajeno.start(t.folder().path() + "/PALVOGLORY.EXE", {"30"});
    ASSERT_TRUE(ajeno.waitForStarted());

    // The question may leave out the extension and use lower case and still find PALVOGLORY.EXE.
    EXPECT_TRUE(tpv::EstaProcesoEnMarcha(t.app(), "palvoglory"));
    tpv::TerminaProceso(t.app(), "palvoglory.exe");

    const auto quedan = tpv::ProcesosEnMarcha(t.app());
    // Both forms of the name are gone and just the unrelated child remains; reading the first
    // element is meaningless unless the size is right.
    ASSERT_EQ(quedan.size(), 1);
    EXPECT_EQ(quedan.first().pid, otro);
    EXPECT_EQ(ajeno.state(), QProcess::Running);
    const QString log = logDelDia(t);
    EXPECT_TRUE(log.contains("Terminado el proceso palvoglory.exe"));
    EXPECT_TRUE(log.contains("Terminando el proceso PALVOG~1.EXE buscando palvoglory.exe"));

    EXPECT_TRUE(tpv::DetieneProceso(t.app(), otro));
    // The process is no longer among the till's own after the first stop, so a second request for
    // it answers false.
    EXPECT_FALSE(tpv::DetieneProceso(t.app(), otro));
    EXPECT_TRUE(tpv::ProcesosEnMarcha(t.app()).isEmpty());
    // The test has to end this one itself: the till left it running, and a QProcess destroyed
    // while its program runs warns and kills it.
    ajeno.kill();
    ajeno.waitForFinished();
}

// While autoarranqueserver.bat lies in the program folder, the request to stop this program is
// ignored.
TEST(ProcesosPropios, PrintServerKeptByItsBatchFileIsNotStopped)
{
    TestApp t;
    ASSERT_NE(tpv::IniciaProceso(t.app(), programaQueEspera(t, "dozudarizir.exe"), {"30"}), 0);
    ASSERT_TRUE(t.folder().write("autoarranqueserver.bat", "@echo off\r\n"));
    tpv::TerminaProceso(t.app(), "DOZUDARIZIR.EXE");
    EXPECT_TRUE(tpv::EstaProcesoEnMarcha(t.app(), "dozudarizir.exe"));
    // Repeating the same call without the file shows that its presence decides, and that it is
    // looked up at each request, not remembered.
    QFile::remove(t.folder().path() + "/autoarranqueserver.bat");
    tpv::TerminaProceso(t.app(), "DOZUDARIZIR.EXE");
    EXPECT_FALSE(tpv::EstaProcesoEnMarcha(t.app(), "dozudarizir.exe"));
}

TEST(ProcesosPropios, AProgramThatCannotStartIsLogged)
{
    TestApp t;
    // Zero stands for a failed start, which is why the other tests check for a process number
    // other than 0 before they go on.
    EXPECT_EQ(tpv::IniciaProceso(t.app(), t.folder().path() + "/no_existe"), 0);
    EXPECT_TRUE(logDelDia(t).contains("No se pudo arrancar"));
    EXPECT_TRUE(tpv::ProcesosEnMarcha(t.app()).isEmpty());
}

TEST(Sistema, ComputerNameIsReadOnceAndKept)
{
    TestApp t;
    EXPECT_EQ(tpv::DameNombreEquipo(t.app()), QSysInfo::machineHostName());
    // A name planted in the state comes back in place of the host's, which proves that the second
    // call reads the stored value.
    t->state<tpv::EstadoSistema>().NombreEquipoGuardado = "CAJA2";
    EXPECT_EQ(tpv::DameNombreEquipo(t.app()), "CAJA2");
}

TEST(Sistema, HiddenExitSequence)
{
    TestApp t;
    QString secuencia = "12qHtB9";
    EXPECT_TRUE(tpv::EsSecuenciaSalida(t.app(), secuencia));
    // The caller's own string is turned into capitals as a side effect, so code that uses it
    // afterwards sees the changed text.
    EXPECT_EQ(secuencia, "12QHTB9");
    secuencia = "qht";
    EXPECT_FALSE(tpv::EsSecuenciaSalida(t.app(), secuencia));
    t->state<tpv::AjustesPantallaVentas>().CodigoSalidaOculta = "";
    secuencia = "anything";
    EXPECT_FALSE(tpv::EsSecuenciaSalida(t.app(), secuencia)) << "an empty code must not close the till";
}

// The exception is what stops the saving: nothing after the call runs in the caller. The message
// text is stored before the throw and can therefore still be read after the catch.
TEST(Sistema, CancelledDocumentClosingTellsTheUserAndStopsTheSaving)
{
    TestApp t;
    // The message screen may or may not be a real screen yet; only its text matters here.
    t.dialogs().setFailureHandler([](const QString &) {});
    try {
        tpv::CancelaCierreDocumento(t.app());
        FAIL() << "returned normally";
    } catch (const tpv::ErrorPrograma &e) {
        EXPECT_EQ(e.numero(), -1234);
        EXPECT_EQ(e.descripcion(), "Cancelacion doc");
    }
    EXPECT_EQ(t->state<tpv::EstadoDialogos>().TextoMensaje, "Error al cerrar el documento. Intentelo otra vez");
}

TEST(Sistema, TakeAwayQuestionAlwaysOnTheOrdersTable)
{
    TestApp t;
    auto &venta = t->state<tpv::EstadoVenta>();
    auto &param = t->state<tpv::ParametrosPantallaVentas>();
    param.ActivarLlevarAll = false;
    // The table comes from the settings, so the test holds whatever the orders table is called. On
    // this table the answer is yes with the option off; on table 12 it follows the option.
    venta.PonMesaActual(t->state<tpv::AjustesCaja>().PedidosMesa);
    EXPECT_TRUE(tpv::PreguntaParaLlevar(t.app()));
    venta.PonMesaActual("12");
    EXPECT_FALSE(tpv::PreguntaParaLlevar(t.app()));
    param.ActivarLlevarAll = true;
    EXPECT_TRUE(tpv::PreguntaParaLlevar(t.app()));
}

// The number is read up to the closing brace, with a comma as decimal sign, and the opening brace
// may be missing. No closing brace means no number: 0, the given default, or nothing to subtract.
// Something unreadable before the brace throws.
TEST(Sistema, BraceEntries)
{
    EXPECT_EQ(tpv::DameNumeroEntreLlaves("{12} Flan"), 12);
    EXPECT_EQ(tpv::DameNumeroEntreLlaves("{1,5} Flan"), 1.5);
    EXPECT_EQ(tpv::DameNumeroEntreLlaves("Flan"), 0);
    EXPECT_EQ(tpv::DameNumeroEntreLlaves("3} Flan"), 3);
    EXPECT_THROW(tpv::DameNumeroEntreLlaves("{x} Flan"), tpv::ErrorPrograma);
    EXPECT_EQ(tpv::DameNumeroEntreLlavesODefecto("{2} Flan", "7"), 2);
    EXPECT_EQ(tpv::DameNumeroEntreLlavesODefecto("Flan", "7"), 7);
    EXPECT_EQ(tpv::RestaNumeroEntreLlaves("{2} Flan", "5"), 3);
    EXPECT_EQ(tpv::RestaNumeroEntreLlaves("Flan", "5"), 5);
    // Text after a brace is trimmed at both ends, but text without a brace comes back untouched,
    // blanks included.
    EXPECT_EQ(tpv::DameTextoTrasLlave("{12}   Flan "), "Flan");
    EXPECT_EQ(tpv::DameTextoTrasLlave(" Flan "), " Flan ");
    EXPECT_EQ(tpv::ComponeTextoConNumero("Tarta de queso", "3"), "{3} Tarta de queso");
    // The result is cut to 50 characters: "{3} " takes four of them, which leaves room for 46 of
    // the 60 letters.
    const QString largo = tpv::ComponeTextoConNumero(QString(60, u'x'), "3");
    EXPECT_EQ(largo.size(), 50);
    EXPECT_TRUE(largo.startsWith("{3} x"));
}

TEST(Sistema, AsteriskPiecesFillElementsOneToThirtyOne)
{
    // Starts with old content to show that the list is rebuilt, not extended: 32 elements, with
    // the first one empty and the other 31 set to "0".
    QStringList piezas{"viejo"};
    tpv::PartePorAsteriscos("", piezas);
    ASSERT_EQ(piezas.size(), 32);
    EXPECT_EQ(piezas[0], "");
    EXPECT_EQ(piezas.mid(1), QStringList(31, "0"));

    // An empty piece between two asterisks is a piece and stays empty; "0" marks the elements that
    // got none.
    tpv::PartePorAsteriscos("a**b", piezas);
    EXPECT_EQ(piezas.mid(0, 5), QStringList({"", "a", "", "b", "0"}));
    // A closing asterisk does not open another piece: element 3 shows "0", not an empty text.
    tpv::PartePorAsteriscos("a*b*", piezas);
    EXPECT_EQ(piezas.mid(0, 4), QStringList({"", "a", "b", "0"}));

    QStringList muchas;
    for (int i = 1; i <= 40; ++i)
        muchas << QString::number(i);
    // Forty pieces go in and 31 come out; the list keeps its size, so callers can rely on index 31
    // and must not go past it.
    tpv::PartePorAsteriscos(muchas.join('*'), piezas);
    ASSERT_EQ(piezas.size(), 32);
    EXPECT_EQ(piezas[31], "31") << "pieces beyond the 31st are dropped";

    EXPECT_EQ(tpv::DameTextoAntesAlmohadilla("#abc"), "");
    EXPECT_EQ(tpv::DameTextoAntesAlmohadilla("abc"), "abc");
    EXPECT_EQ(tpv::DameTextoAntesAlmohadilla("Caja#1#2"), "Caja");
}

TEST(Sistema, KitchenLineSplitsAtTheLastBlankOrWhereItStopsFitting)
{
    // A fixed-pitch font so every character has the same width w (twips).
    const QString fuente = "DejaVu Sans Mono";
    QFont letra(fuente);
    letra.setPointSizeF(10);
    QImage dispositivo(1, 1, QImage::Format_Mono);
    // 56693 dots per metre are 1440 dots per inch, so one pixel of this device is one twip and the
    // measured widths can be used as limits directly.
    dispositivo.setDotsPerMeterX(56693);
    dispositivo.setDotsPerMeterY(56693);
    const double w = QFontMetricsF(letra, &dispositivo).horizontalAdvance("a");
    ASSERT_GT(w, 0);

    QString primera, segunda;
    QString texto = "aaaa bbbb cccc dddd";
    // The line starts at 1000, passed as the last argument, which leaves room for 12.5 characters.
    // The thirteenth does not fit, and the last blank before it is the tenth character, so the
    // split falls after "aaaa bbbb ".
    double limite = 1000 + w * 12.5;
    EXPECT_EQ(tpv::ParteTextoAncho(primera, segunda, texto, limite, 0, fuente, "10", false, 1000), 2);
    EXPECT_EQ(primera, "aaaa bbbb ");
    EXPECT_EQ(segunda, "cccc dddd");
    EXPECT_NEAR(limite, w * 12.5 / 567, 1e-9) << "the limit comes back in centimetres";

    texto = "abcdefghijklmnopqrst";
    // The limit has to be set again before each call because the previous one overwrote it with
    // centimetres. Here the start is left out and the room is 5.5 characters, so the sixth is the
    // one that ends the part.
    limite = w * 5.5;
    EXPECT_EQ(tpv::ParteTextoAncho(primera, segunda, texto, limite, 0, fuente, "10", false), 2);
    EXPECT_EQ(primera, "abcdef") << "the first character that does not fit ends the first part";
    EXPECT_EQ(segunda, "ghijklmnopqrst");

    texto = "ab cdefghijklmnopqrst";  // the only blank lies in the first third
    limite = w * 5.5;
    tpv::ParteTextoAncho(primera, segunda, texto, limite, 0, fuente, "10", false);
    EXPECT_EQ(primera, "ab cde");

    // Leading blanks go and the text is cut to 73 characters even though the limit would hold far
    // more. The caller's texto is changed too, and segunda is cleared.
    texto = "  " + QString(100, u'x');
    limite = w * 1000;
    EXPECT_EQ(tpv::ParteTextoAncho(primera, segunda, texto, limite, 0, fuente, "10", false), 1);
    EXPECT_EQ(texto, QString(73, u'x'));
    EXPECT_EQ(primera, texto);
    EXPECT_EQ(segunda, "");

    texto = "abc";
    limite = 1;
    // The font size is not a number, so the text comes back whole in one part although the limit
    // of 1 leaves no room for it.
    EXPECT_EQ(tpv::ParteTextoAncho(primera, segunda, texto, limite, 0, fuente, "tamaño", false), 1);
    EXPECT_EQ(primera, "abc");
}

// Rows of a slip item, measured one unit a character: the room ends at the
// first character that reaches it; rows break at a blank past a third.
TEST(Sistema, SlipRowsCarryTheWholeText)
{
    const auto mide = [](const QString &t) { return double(t.size()); };
    // The indent uses up room in the rows after the first. With a width of 5.5, row one takes six
    // letters, "abcdef", while later rows take three blanks and three letters, "   ghi", the sixth
    // character again being the one that reaches the limit.
    struct Caso {
        const char *texto;
        double ancho;
        QStringList filas;
    } casos[] = {
        {"2  PIZZA", 20, {"2  PIZZA"}},
        {"aaaa bbbb cccc dddd", 12.5, {"aaaa bbbb ", "   cccc dddd"}},
        {"abcdefghijklmnopqrst", 5.5, {"abcdef", "   ghi", "   jkl", "   mno", "   pqr", "   st"}},
        {"uno dos tres cuatro cinco seis siete ocho", 20, {"uno dos tres cuatro ", "   cinco seis siete ", "   ocho"}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(tpv::FilasTextoAncho(c.texto, "   ", c.ancho, mide), c.filas) << c.texto;

    // A text of 120 characters keeps all of them.
    const QString largo = QString(60, u'x') + u' ' + QString(59, u'y');
    QString junto;
    // Trimming removes the indent and the blank at which the rows break, so the rows joined must
    // give back the 119 letters in order.
    for (const QString &f : tpv::FilasTextoAncho(largo, "  ", 30.5, mide))
        junto += f.trimmed();
    EXPECT_EQ(junto, QString(60, u'x') + QString(59, u'y'));
    // A room too narrow even for the indent still advances a character a row.
    EXPECT_EQ(tpv::FilasTextoAncho("abc", "    ", 2, mide), (QStringList{"ab", "    c"}));
}

TEST(Sistema, PageHeightsAndTicketPrinters)
{
    TestApp t;
    // With no design heights set the page height falls back to 28; once they are set it is the sum
    // of header, body and foot, 2 + 20 + 3 = 25.
    EXPECT_EQ(tpv::DameAltoPagina(t.app()), 28);
    auto &diseno = t->state<tpv::DisenoActual>();
    diseno.CabeceraAlto = 2;
    diseno.CuerpoAlto = 20;
    diseno.PieAlto = 3;
    EXPECT_EQ(tpv::DameAltoPagina(t.app()), 25);
    EXPECT_EQ(tpv::DameAltoLineaImpresa(1000), 2.43);

    auto &ajustes = t->state<tpv::AjustesImpresoras>();
    // The stored name need be just a piece of the printer's name, in any case: "tick" is found in
    // "Ticket-80".
    ajustes.NombreTicketWin2 = "tick";
    EXPECT_TRUE(tpv::EsImpresoraFormatoTicket(t.app(), "Ticket-80"));
    EXPECT_FALSE(tpv::EsImpresoraFormatoTicket(t.app(), "Laser"));
    ajustes.NombreTicketWin2 = "";
    EXPECT_TRUE(tpv::EsImpresoraFormatoTicket(t.app(), "Laser"));
}

TEST(Sistema, PartialPaymentCopyTakesTheSaleLinesWithTodaysStamp)
{
    TestApp t;
    // The 45 seconds are there to be dropped: the copied lines are stamped 21:07 on the clock's
    // day.
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(21, 7, 45)));
    auto &venta = t->state<tpv::EstadoVenta>();
    tpv::LineaTicket l;
    l.Nlinea = "3";
    l.Codigo = "CAF";
    l.CodigoFamilia = "BEB";
    l.Descripcion = "Café";
    l.Cantidad = 1.5;
    l.Punitario = 1.2;
    l.Precio = 1.8;
    l.TipoArticulo = "N";
    l.IvaArticulo = 10;
    // Operador and Cocina are filled in the source so that finding them empty in the copy proves
    // that they are left out.
    l.Operador = "4";
    l.Cocina = true;
    venta.AnadeAlFinal(l);
    venta.AnadeAlFinal(tpv::LineaTicket{});
    auto &parcial = t->state<tpv::EstadoCobroParcial>().LineasCobroParcial;
    // Leftovers from an earlier payment. The copy must replace them: it ends with an empty element
    // 0 and one element for each of the two sale lines.
    parcial.append(l);
    parcial.append(l);
    parcial.append(l);

    tpv::CopiaLineasCobroParcial(t.app());
    ASSERT_EQ(parcial.size(), 3);
    const tpv::LineaTicket &c = parcial[1];
    EXPECT_EQ(c.Descripcion, "Café");
    EXPECT_EQ(c.Codigo, "CAF");
    EXPECT_EQ(c.Nlinea, "3");
    EXPECT_EQ(c.Cantidad, 1.5);
    EXPECT_EQ(c.Punitario, 1.2);
    EXPECT_EQ(c.Precio, 1.8);
    // Three fields come from others in the sale line: the partial amount from Precio, TextoParcial
    // from the family code, and the quantity as text with a decimal comma.
    EXPECT_EQ(c.ImporteParcial, 1.8);
    EXPECT_EQ(c.TipoArticulo, "N");
    EXPECT_EQ(c.IvaArticulo, 10);
    EXPECT_EQ(c.TextoParcial, "BEB");
    EXPECT_EQ(c.CantidadTexto, "1,5");
    EXPECT_EQ(c.FechaLinea, QDateTime(QDate(2024, 3, 5), QTime(21, 7)));
    EXPECT_EQ(c.Operador, "") << "other fields stay empty";
    EXPECT_FALSE(c.Cocina);
    EXPECT_TRUE(parcial[0].Descripcion.isEmpty());
}

} // namespace
