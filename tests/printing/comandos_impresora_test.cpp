/*
 * Checks the bytes sent to receipt printers for cuts, stored logos, the euro sign and accented
 * text. Printer commands run inside trabajoSpool or trabajoPuerto, which give back what the job
 * wrote; the spool routines find their job in the app's state, while the port ones are handed a
 * PuertoImpresora. Text functions return a QString whose characters stand for printer bytes, and
 * escpos::ansi turns it into those bytes. Most comparisons are made in hex so that a failure can
 * be read. The last test decodes whole jobs again to show that Spanish text survives the trip.
 */
#include "printing/comandos_impresora.h"

#include "impresora_prueba.h"
#include "printing/esc_pos.h"
#include "printing/texto_impresora.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/parametros_moneda.h"

#include <gtest/gtest.h>

#include <iconv.h>

namespace tpv {
namespace {

using test::bytes;

// ------------------------------------------------------------ model sequences

enum class Rutina { CorteSpool, CortePuerto, CorteParcialPuerto, LogoSpool, LogoPuerto };

struct CasoModelo {
    const char *nombre;
    const char *modelo;
    Rutina rutina;
    // Read only by the logo routines; the rows for cuts leave it empty.
    const char *tipoDocumento;
    // Empty means that the routine must send nothing at all.
    QByteArray esperado;
};

class SecuenciaModelo : public ::testing::TestWithParam<CasoModelo> {};

TEST_P(SecuenciaModelo, EscribeSusBytes)
{
    const CasoModelo &c = GetParam();
    test::ImpresoraPrueba impresora;
    auto &impresoras = impresora.app().state<AjustesImpresoras>();
    auto &impresion = impresora.app().state<AjustesImpresion>();
    impresoras.ModeloImpresora = QString::fromLatin1(c.modelo);
    // Three different numbers, so the logo byte tells which setting was read: "T" gives 3, "F"
    // gives 4 and another kind, such as "P" or "A", gives 5.
    impresion.LogoTicket = 3;
    impresion.LogoFacturas = 4;
    impresion.LogoAlbaran = 5;
    const QString tipo = QString::fromLatin1(c.tipoDocumento);
    QByteArray salida;
    // A new Rutina needs its own case here. Without one salida stays empty, and a row that expects
    // no bytes would pass without running anything.
    switch (c.rutina) {
    case Rutina::CorteSpool: salida = impresora.trabajoSpool([](App &a) { CortaPapelSpool(a); }); break;
    case Rutina::LogoSpool: salida = impresora.trabajoSpool([&](App &a) { ImprimeLogoSpool(a, tipo); }); break;
    case Rutina::CortePuerto: salida = impresora.trabajoPuerto([](App &a, PuertoImpresora &p) { CortaPapelPuerto(a, p); }); break;
    case Rutina::CorteParcialPuerto: salida = impresora.trabajoPuerto([](App &a, PuertoImpresora &p) { CortaParcialPuerto(a, p); }); break;
    case Rutina::LogoPuerto: salida = impresora.trabajoPuerto([&](App &a, PuertoImpresora &p) { ImprimeLogoPuerto(a, p, tipo); }); break;
    }
    EXPECT_EQ(salida.toHex(' '), c.esperado.toHex(' '));
}

// In these rows the spool routines end their command with 13, 10 and the port ones do not. The
// generic logo is FS p (28, 112) with the logo number, but CUSTON, TMT70 and TMT20 send fixed
// bytes that ignore the setting. In 29, 40, 76, 6, 0 the 6, 0 is the length, low byte first, of
// what follows: 48, 69, 32, 32, 1, 1 are six bytes. Changing that part means changing the length,
// or the printer takes text as command data.
INSTANTIATE_TEST_SUITE_P(
    ComandosImpresora, SecuenciaModelo,
    ::testing::Values(
        // Cuts.
        CasoModelo{"SinCorteNadaEnSpool", "SINCORTE", Rutina::CorteSpool, "", {}},
        CasoModelo{"SinCorteNadaEnPuerto", "SINCORTE", Rutina::CortePuerto, "", {}},
        CasoModelo{"SinCorteNadaParcial", "SINCORTE", Rutina::CorteParcialPuerto, "", {}},
        CasoModelo{"SinParcialSpoolGs", "SINCORTEPARCIAL", Rutina::CorteSpool, "", bytes({29, 105, 13, 10})},
        CasoModelo{"SinParcialPuertoEsc", "SINCORTEPARCIAL", Rutina::CortePuerto, "", bytes({27, 105})},
        CasoModelo{"SinParcialParcialEsCorteTotal", "SINCORTEPARCIAL", Rutina::CorteParcialPuerto, "", bytes({27, 105})},
        CasoModelo{"Tmt70Spool", "TMT70", Rutina::CorteSpool, "", bytes({29, 86, 0, 13, 10})},
        CasoModelo{"Tmt70ParcialEsTotal", "TMT70", Rutina::CorteParcialPuerto, "", bytes({29, 86, 0})},
        CasoModelo{"SeikoPuerto", "SEIKO", Rutina::CortePuerto, "", bytes({29, 86, 0})},
        CasoModelo{"GenericoSpool", "EPSON", Rutina::CorteSpool, "", bytes({27, 105, 13, 10})},
        CasoModelo{"GenericoPuerto", "STAR", Rutina::CortePuerto, "", bytes({27, 105})},
        CasoModelo{"GenericoParcial", "EPSON", Rutina::CorteParcialPuerto, "", bytes({27, 109})},
        // Stored logos, numbered by document kind.
        CasoModelo{"LogoTicket", "EPSON", Rutina::LogoSpool, "T", bytes({28, 112, 3, 0, 13, 10})},
        CasoModelo{"LogoFactura", "EPSON", Rutina::LogoPuerto, "F", bytes({28, 112, 4, 0})},
        CasoModelo{"LogoOtroEsAlbaran", "EPSON", Rutina::LogoSpool, "P", bytes({28, 112, 5, 0, 13, 10})},
        CasoModelo{"CustonSpool", "CUSTON", Rutina::LogoSpool, "F", bytes({27, 250, 1, 1, 1, 0, 250, 13, 10})},
        CasoModelo{"CustonPuerto", "CUSTON", Rutina::LogoPuerto, "T", bytes({27, 250, 1, 1, 1, 0, 250})},
        CasoModelo{"ToshibaSpool", "TOSHIBA", Rutina::LogoSpool, "T", bytes({31, 48, 3, 1, 13, 10})},
        CasoModelo{"ToshibaPuertoGenerico", "TOSHIBA", Rutina::LogoPuerto, "T", bytes({28, 112, 3, 0})},
        CasoModelo{"Tmt88vSpoolLogoGuardado", "TMT88V", Rutina::LogoSpool, "T", bytes({28, 112, 3, 0, 13, 10})},
        CasoModelo{"Tmt88vPuertoGenerico", "TMT88V", Rutina::LogoPuerto, "A", bytes({28, 112, 5, 0})},
        CasoModelo{"Tmt70Logo", "TMT70", Rutina::LogoSpool, "T", bytes({29, 40, 76, 6, 0, 48, 69, 32, 32, 1, 1, 13, 10})},
        CasoModelo{"Tmt70LogoPuerto", "TMT70", Rutina::LogoPuerto, "T", bytes({29, 40, 76, 6, 0, 48, 69, 32, 32, 1, 1})},
        CasoModelo{"Tmt20Spool", "TMT20", Rutina::LogoSpool, "T", bytes({29, 40, 76, 6, 0, 48, 69, 40, 32, 1, 1, 13, 10})},
        CasoModelo{"Tmt20Puerto", "TMT20", Rutina::LogoPuerto, "T", bytes({29, 40, 76, 6, 0, 48, 73, 48, 48, 1, 1})}),
    [](const auto &info) { return std::string(info.param.nombre); });

// For a model without a cutter the routine must return before it touches the spool state, not just
// send an empty text.
TEST(ComandosImpresora, SinCorteNoTocaElResultadoDelSpool)
{
    test::ImpresoraPrueba impresora;
    impresora.app().state<AjustesImpresoras>().ModeloImpresora = QStringLiteral("SINCORTE");
    auto &s = impresora.app().state<EstadoSpool>();
    ASSERT_TRUE(OpenPrinter(impresora.app(), impresora.ruta()));
    // Set after the printer is opened, so that what the opening does to the state cannot disturb
    // the mark.
    s.TextoImpresora = "anterior";
    CortaPapelSpool(impresora.app());
    EXPECT_EQ(s.TextoImpresora, "anterior");
    EXPECT_TRUE(ClosePrinter(impresora.app()));
}

// ---------------------------------------------------------------- euro sign

struct CasoEuro {
    const char *nombre;
    const char *moneda;
    // Holds "0", "1" or "9" for a built-in way of printing the euro, or else a list of byte values
    // to send as they are.
    const char *pagina;
    // The value 9 asks for the form used in a job file, which is the same for pages "0" and "9".
    int selector;
    QByteArray esperado;
};

class CodigoEuro : public ::testing::TestWithParam<CasoEuro> {};

TEST_P(CodigoEuro, SegunMonedaYPagina)
{
    const CasoEuro &c = GetParam();
    test::TestApp t;
    t->state<ParametrosMoneda>().TipoMoneda = QString::fromLatin1(c.moneda);
    t->state<AjustesImpresion>().PaginaCodigoEuro = QString::fromLatin1(c.pagina);
    EXPECT_EQ(escpos::ansi(DameCodigoEuro(t.app(), c.selector)).toHex(' '), c.esperado.toHex(' '));
}

// ESC t (27, 116) selects a character table, and in table 19 the euro is byte 213. SOL is decided
// first and gives a blank even with selector 9. With selector 9 the text ends in 27, 116 without a
// table number, so the printer takes the next byte of the job as that number. "850" is read as a
// list of one value, which does not fit in a byte, and gives nothing.
INSTANTIATE_TEST_SUITE_P(
    ComandosImpresora, CodigoEuro,
    ::testing::Values(
        CasoEuro{"SolUnBlanco", "SOL", "1", 9, bytes({' '})},
        CasoEuro{"FicheroDeTrabajo", "EURO", "0", 9, bytes({' ', 27, 116, 19, 213, 27, 116})},
        CasoEuro{"Pagina1", "EURO", "1", 1, bytes({27, 116, 19, 213, 27, 116, 19})},
        CasoEuro{"Pagina0SinEuro", "EURO", "0", 1, {}},
        // Byte 128 is the euro only in the Windows table (16): selected
        // around it, the body's table (19) again after.
        CasoEuro{"Pagina9ElSimboloEnLaTablaWindows", "EURO", "9", 1, bytes({27, 116, 16, 128, 27, 116, 19})},
        CasoEuro{"Pagina9ConSelectorDeTrabajo", "EURO", "9", 9, bytes({' ', 27, 116, 19, 213, 27, 116})},
        CasoEuro{"ListaDeBytes", "EURO", "27,116,19,213", 1, bytes({27, 116, 19, 213})},
        CasoEuro{"UnByte", "EURO", "128", 3, bytes({128})},
        CasoEuro{"ValorMalFormadoSinEuro", "EURO", "850", 1, {}}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST(ComandosImpresora, ConvierteListaBytes)
{
    // The list is all or nothing: one bad item empties the whole result, so "12,,13" does not give
    // 12 and 13. Items are plain digits from 0 to 255, and a blank before one already makes it
    // invalid.
    const struct {
        const char *lista;
        QByteArray esperado;
    } casos[] = {
        {"128", bytes({128})},
        {"27,116,0", bytes({27, 116, 0})},
        {"255", bytes({255})},
        {"256", {}},
        {"12,,13", {}},
        {"12,", {}},
        {"1a", {}},
        {" 12", {}},
        {"", {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(escpos::ansi(ConvierteListaBytes(QString::fromLatin1(c.lista))).toHex(' '), c.esperado.toHex(' ')) << c.lista;
}

// ------------------------------------------------------- descriptions in rows

// A description in rows never drops its end: what tells "1ª" from "2ª".
TEST(ComandosImpresora, PartesTextoKeepsTheWholeDescription)
{
    // The first row has its own room and the later ones share another. "CROQUETAS CASERAS DE JAMÓN
    // 1ª" has 29 characters, so it stays whole in a room of 29. In a room of 18 it is cut at the
    // blank after the 17 characters of "CROQUETAS CASERAS", and the 11 left fit in the second row.
    const struct {
        const char *texto;
        int primero, resto;
        QStringList esperado;
    } casos[] = {
        {"CAÑA", 20, 38, {"CAÑA"}},
        {"", 20, 38, {""}},
        {"CROQUETAS CASERAS DE JAMÓN 1ª", 18, 38, {"CROQUETAS CASERAS", "DE JAMÓN 1ª"}},
        {"CROQUETAS CASERAS DE JAMÓN 1ª", 29, 38, {"CROQUETAS CASERAS DE JAMÓN 1ª"}},
        {"ENSALADA MIXTA DE LA CASA CON ATÚN 2ª", 10, 12, {"ENSALADA", "MIXTA DE LA", "CASA CON", "ATÚN 2ª"}},
        // No blank past the first third: cut where the room ends.
        {"SUPERCALIFRAGILISTICO 1ª", 10, 30, {"SUPERCALIF", "RAGILISTICO 1ª"}},
        {"  PAN  ", 10, 10, {"PAN"}},
    };
    for (const auto &c : casos) {
        // Read as UTF-8 so that "Ó" and "ª" count as one character each; the rooms are measured in
        // characters, not bytes.
        const QStringList partes = PartesTexto(QString::fromUtf8(c.texto), c.primero, c.resto);
        EXPECT_EQ(partes, c.esperado) << c.texto;
        // Compares the letters with the blanks taken out, since cuts and trimming may drop blanks
        // but must not lose or reorder anything else.
        EXPECT_EQ(partes.join(u' ').remove(u' '), QString::fromUtf8(c.texto).remove(u' ')) << c.texto;
        for (qsizetype i = 0; i < partes.size(); ++i)
            EXPECT_LE(partes.at(i).size(), i == 0 ? c.primero : c.resto) << c.texto;
    }
}

// ------------------------------------------------------- accented letters

TEST(ComandosImpresora, ConvierteAcentos)
{
    // Accented letters become their byte in the printer's table, such as 164 for "ñ". Tabs and
    // line ends turn into a blank, which keeps words apart, while ESC, GS and DEL vanish. So
    // "\x1b@" in a name prints as "@" and cannot reset the printer.
    const struct {
        QString texto;
        QByteArray esperado;
    } casos[] = {
        {"", {}},
        {"   ", "   "},
        {QString(40, u'*'), QByteArray(40, '*')},
        {"Año", bytes({'A', 164, 'o'})},
        {"ÁÉÍÓÚáéíóú", bytes({0xB5, 0x90, 0xD6, 0xE0, 0xE9, 160, 130, 161, 162, 163})},
        {"Ñº", bytes({165, 0xA7})},
        {"¿Pingüino? ªÇçÜ", bytes({168, 'P', 'i', 'n', 'g', 129, 'i', 'n', 'o', '?', ' ', 166, 128, 135, 154})},
        {"¡Hola! 5€", bytes({161, 'H', 'o', 'l', 'a', '!', ' ', '5', 0xD5})},  // ¡ as its Windows byte
        // Control characters never reach a printer or display.
        {QStringLiteral("Ca\x1b@ña\x1dV\r\nx"), bytes({'C', 'a', '@', 164, 'a', 'V', ' ', ' ', 'x'})},
        {QStringLiteral("\x1b\x1d"), {}},
        // Plain text comes back as it is; a control character alone still goes.
        {"TOTAL   12,50 Mesa 3", "TOTAL   12,50 Mesa 3"},
        {QStringLiteral("Mesa\t3\x7f"), "Mesa 3"},
        {"  -> ", "  -> "},
    };
    for (const auto &c : casos) {
        const QString una = ConvierteAcentos(c.texto);
        EXPECT_EQ(escpos::ansi(una).toHex(' '), c.esperado.toHex(' ')) << c.texto.toStdString();
        // Text may pass through the conversion more than once. "í" becomes character 161, which is
        // also the code of "¡", so "¡" has to stay 161: if it were changed, a second pass would
        // spoil every "í".
        EXPECT_EQ(ConvierteAcentos(una), una) << "converted twice: " << c.texto.toStdString();
    }
}

// The bytes of a job decoded as a receipt printer in table 19 reads them.
QString comoPc858(const QByteArray &bytes)
{
    // iconv_open takes the target first and the source second. If the system does not know CP858,
    // the marker text returned makes the comparison fail with its reason in view.
    iconv_t conversor = iconv_open("UTF-8", "CP858");
    if (conversor == iconv_t(-1))
        return QStringLiteral("<sin CP858>");
    // A copy, because iconv wants a pointer to non-const input.
    QByteArray entrada = bytes;
    // One CP858 byte needs at most three bytes in UTF-8, so four for each is enough, and the extra
    // 4 keeps the buffer from being empty.
    QByteArray salida(bytes.size() * 4 + 4, '\0');
    char *de = entrada.data();
    char *a = salida.data();
    size_t quedan = size_t(entrada.size());
    size_t sitio = size_t(salida.size());
    // Moves both pointers forward and lowers both counts, so afterwards sitio holds the room left
    // over. For the single byte 213 the buffer has 8 bytes, the euro takes 3, sitio ends at 5 and
    // 8 - 5 = 3 bytes are read back.
    const size_t r = iconv(conversor, &de, &quedan, &a, &sitio);
    iconv_close(conversor);
    if (r == size_t(-1))
        return QStringLiteral("<bytes no validos>");
    return QString::fromUtf8(salida.constData(), qsizetype(salida.size() - qsizetype(sitio)));
}

// Every raw job starts on an initialised printer in table 19, and every
// letter of the Spanish alphabet, capitals with their accents, "º", "ª"
// and the euro sign come back as written, on the spooler and on a port.
TEST(ComandosImpresora, SpanishTextRoundTripsThroughTheBodyTable)
{
    const QString textos[] = {
        QStringLiteral("ABCDEFGHIJKLMNÑOPQRSTUVWXYZ abcdefghijklmnñopqrstuvwxyz"),
        QStringLiteral("ÁÉÍÓÚÜ áéíóúü Çç ¿Qué? 1º 2ª 3,50 €"),
        QStringLiteral("Salón, Camión Nº 4"),
    };
    for (const QString &texto : textos) {
        SCOPED_TRACE(texto.toStdString());
        test::ImpresoraPrueba impresora;
        const QByteArray spool =
            impresora.trabajoSpool([&](App &a) { EscribeLineaSpool(a, ConvierteAcentos(texto)); });
        // The line end comes from EscribeLineaSpool, as it does from escribeLinea on the port, and
        // not from the text.
        EXPECT_EQ(comoPc858(spool), texto + QStringLiteral("\r\n"));
        const QByteArray puerto = impresora.trabajoPuerto(
            [&](App &, PuertoImpresora &p) { p.escribeLinea(ConvierteAcentos(texto)); });
        EXPECT_EQ(comoPc858(puerto), texto + QStringLiteral("\r\n"));
    }
    // The start sequence is ESC @, which initialises the printer, and ESC t 19. It is checked
    // apart because the job bytes compared above do not include it.
    EXPECT_EQ(escpos::jobStart().toHex(' '), bytes({27, '@', 27, 't', 19}).toHex(' '));
}

} // namespace
} // namespace tpv
