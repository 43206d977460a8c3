// What each kind of local key sets in the terminal settings.
#include "core/conexiones.h"
#include "core/error_programa.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/ajustes_cocina.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/interruptores_inicio.h"
#include "state/parametros_documentos.h"
#include "state/parametros_pantalla_ventas.h"
#include "startup/avisos_inicio.h"
#include "startup/parametros_globales.h"
#include "startup/parametros_locales.h"
#include "startup/servicios_arranque.h"
#include "support/test_app.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QSysInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

using tpv::AjustesCaja;
using tpv::AjustesCajonAutomatico;
using tpv::AjustesCocina;
using tpv::AjustesConexion;
using tpv::AjustesDispositivos;
using tpv::AjustesImpresion;
using tpv::AjustesImpresoras;
using tpv::AjustesPantallaVentas;
using tpv::InterruptoresInicio;
using tpv::App;
using tpv::TrataParametroLocal;

// Stands for a key without a value, which is not the same as an empty text: CAJON_AUTO_ON gives
// "S" for a null and "" for an empty one.
QVariant nulo() { return QVariant(); }

// A setting read back as text, whatever its type.
using Lector = std::function<QString(App &)>;

// Builds the reader of one setting from a pointer to member. S is deduced from that pointer and
// picks the state object, so a table row names just the field. The read happens when the reader is
// called, not here, so one reader made before the app exists serves any app. A list is joined with
// "|", which keeps empty items and inner spaces visible: "COCINA||BARRA" has three items, the
// middle one empty.
template<typename S, typename T>
Lector de(T S::*m)
{
    return [m](App &app) {
        const T &v = app.state<S>().*m;
        // The branches have to be chosen at compile time: in a plain if every branch must compile
        // for every T, and a QString has no join while QString::number takes no list.
        if constexpr (std::is_same_v<T, QString>)
            return v;
        else if constexpr (std::is_same_v<T, QStringList>)
            return v.join(u'|');
        else if constexpr (std::is_same_v<T, bool>)
            return v ? QStringLiteral("true") : QStringLiteral("false");
        else
            return QString::number(v);
    };
}

// One row of the big table: the key, the value its row carries, the setting to read afterwards and
// the text expected from the reader. A key that writes two settings, such as VISOR or
// PUERTO_PULSERA_OPER, has a row for each.
struct Caso {
    // UTF-8 bytes, decoded with fromUtf8 before use, since keys such as TAMAÑOLETRAARTICULO go
    // beyond ASCII.
    const char *clave;
    QVariant valor;
    Lector lee;
    // In the reader's form: "true" or "false" for a flag, decimal digits for a number, items
    // joined with "|" for a list.
    QString esperado;
};

QString caso(const Caso &c)
{
    // Null goes without quotes, so a failure on a null value can be told from one on the text
    // "Null" or on an empty text.
    return QStringLiteral("%1 = %2").arg(QString::fromUtf8(c.clave),
                                          c.valor.isNull() ? QStringLiteral("Null") : u'"' + c.valor.toString() + u'"');
}

// Runs each row on an app of its own and compares one setting. Many rows expect the start value to
// survive, so they also pin the defaults of the settings they read.
TEST(ClavesLocales, EachKindOfKeySetsItsSettingAsTheRuleSays)
{
    // These are the reader's words for a flag, not the key's. In a row, "S" in the second column
    // is the value given to the key, while S in the last column means that the flag reads true.
    const QString S = QStringLiteral("true"), N = QStringLiteral("false");
    // A key is repeated where its rule has several branches. PAUSA_IMP takes 300 as it is, but 0
    // and -5 give 2500. TAMAÑOLETRAARTICULO takes 12, sends 1, 4 and 15 to 9, and turns 0 into 8.
    // DESACTIVACOBAR works in reverse, "s" making CobrarActivo false. Look-alike keys can differ:
    // "s" sets TICKET_DEF_WINDOWS but not COCINA_WINDOWS, which wants a capital, and
    // SIGUIENTESPLATOS drops the space in "COCINA, BARRA" where PUERTOOFFICE keeps it.
    const std::vector<Caso> casos = {
        // Flag: upper-cased "S"; exact flag: "S" alone.
        {"TICKET_DEF_WINDOWS", "s", de(&AjustesImpresoras::TicketDefWindows), S},
        {"IMPRIMIR_ATENDIDO", nulo(), de(&AjustesImpresion::ImprimirAtendido), N},
        {"COCINA_WINDOWS", "s", de(&AjustesCocina::CocinaWindows), N},
        {"COCINA_COD_BARRAS", "S", de(&AjustesCocina::CocinaCodBarras), S},
        {"SIGUI_PLATOSOFFICE", " S ", de(&AjustesCocina::SiguiPlatosOffice), S},
        {"DESACTIVACOBAR", "s", de(&AjustesPantallaVentas::CobrarActivo), N},
        {"DESACTIVA_COBRAR", nulo(), de(&AjustesPantallaVentas::CobrarActivo), S},
        {"MOSTRAR_TOD_FAM", nulo(), de(&AjustesPantallaVentas::MostrarTodasFamilias), S},
        {"MOSTRAR_TOD_FAM", "n", de(&AjustesPantallaVentas::MostrarTodasFamilias), N},
        {"PERMITE_COMPACTAR", "S", de(&AjustesConexion::PermiteCompactar), N},
        {"CON_TELEGRAM", "s", de(&AjustesCaja::ConTelegram), S},
        {"CON_TELEGRAM", nulo(), de(&AjustesCaja::ConTelegram), N},
        {"CON_CONTROL_PRESENCIA", "s", de(&InterruptoresInicio::ConControlPresencia), S},
        {"CON_CONTROL_PRESENCIA", nulo(), de(&InterruptoresInicio::ConControlPresencia), N},
        {"CON_IMPRIME_QR", "s", de(&InterruptoresInicio::ConImprimeQr), S},
        {"CON_IMPRIME_QR", "N", de(&InterruptoresInicio::ConImprimeQr), N},
        {"CON_HOTEL", "s", de(&AjustesConexion::ConHotel), S},
        {"CON_HOTEL", nulo(), de(&AjustesConexion::ConHotel), N},
        // Texts: port text, upper text, trimmed text with its Null fallback.
        {"PUERTOTICKET", " com2 ", de(&AjustesImpresoras::PuertoTicket), "COM2"},
        {"RUTA_SERVIDOR", "local", de(&AjustesConexion::RutaServidorDatos), "LOCAL"},
        {"RUTASECUNDARIA", "\\\\srv\\datos\\", de(&AjustesConexion::RutaSecundaria), "\\\\SRV\\DATOS\\"},
        {"SERIE", "b", de(&AjustesCaja::SerieTerminal), "b"},
        {"PUERTOCAJON", nulo(), de(&AjustesDispositivos::PuertoCajon), ""},
        {"Z_CIEGA_AUTO_HORARIO", nulo(), de(&AjustesPantallaVentas::ZCiegaAutoHorario), "sin horario"},
        {"VISOR_TIPO", nulo(), de(&AjustesDispositivos::TipoVisor), "0"},
        {"VISOR_TIPO", " 5 ", de(&AjustesDispositivos::TipoVisor), "5"},
        {"VISOR_TIPO", "EPSON", de(&AjustesDispositivos::TipoVisor), "0"},
        {"VISOR_TIPO", "", de(&AjustesDispositivos::TipoVisor), "0"},
        {"TICKET_NOMBRE_WIN2", nulo(), de(&AjustesImpresoras::NombreTicketWin2), ""},
        {"TICKET_NOMBRE_WIN2", " star ", de(&AjustesImpresoras::NombreTicketWin2), "star"},
        {"IMPRESORAFACTURAAUX", " ", de(&AjustesImpresoras::ImpresoraFacturaAux), "SINIMPRESORA"},
        {"IMPRESORAFACTURAAUX", "hp", de(&AjustesImpresoras::ImpresoraFacturaAux), "HP"},
        {"FAMILIA_DEFECTO", "  ", de(&AjustesCaja::FamiliaDefecto), ""},
        // Not-blank rule: a blank value leaves the start value.
        {"IMPRESORATICKET", " ", de(&AjustesImpresoras::ModeloImpresora), "EPSON"},
        {"IMPRESORATICKET", "star", de(&AjustesImpresoras::ModeloImpresora), "STAR"},
        {"PUERTOBALANZA", " com3", de(&AjustesDispositivos::PuertoBalanza), "COM3"},
        {"BALANZA_TIPO", " ", de(&AjustesDispositivos::BalanzaTipo), ""},
        {"BALANZA_CONF", nulo(), de(&AjustesDispositivos::ConfiguracionBalanza), "9600,8,N,1"},
        {"PUERTO_OFFICE_EXCLU", "cocina", de(&AjustesCocina::PuertoOfficeExcluidos), "COCINA"},
        {"PAGINACODIGOEURO", " ", de(&AjustesImpresion::PaginaCodigoEuro), "1"},
        {"PAGINACODIGOEURO", "abc", de(&AjustesImpresion::PaginaCodigoEuro), "0"},
        {"PAGINACODIGOEURO", "850", de(&AjustesImpresion::PaginaCodigoEuro), "850"},
        {"CAJA_FAMILIAS", "x", de(&AjustesCaja::CajaFamilias), ""},
        {"CAJA_FAMILIAS", "3 ", de(&AjustesCaja::CajaFamilias), "3 "},
        {"CAJON_AUTO_ON", nulo(), de(&AjustesCajonAutomatico::CajonAutoOn), "S"},
        {"CAJON_AUTO_ON", "", de(&AjustesCajonAutomatico::CajonAutoOn), ""},
        {"CAJON_ENVIO_ESTADO", "x", de(&AjustesCajonAutomatico::CajonEnvioEstado), "0"},
        // Widths, counts, integers and the long.
        {"PUERTOTICKET_W", "48", de(&AjustesImpresoras::AnchoTicket), "48"},
        {"IMPRESORAFACTURA_W", "ancho", de(&AjustesImpresoras::AnchoFactura), "42"},
        {"LINEASFINTICKET", nulo(), de(&AjustesImpresion::LineasFinTicket), "4"},
        {"LINEASFINTICKET", "6", de(&AjustesImpresion::LineasFinTicket), "6"},
        {"LOGOALBARAN", "x", de(&AjustesImpresion::LogoAlbaran), "1"},
        {"NTICKET_EMITIR", "0", de(&AjustesImpresion::NTicketEmitir), "1"},
        {"NFACTURAS_EMITIR", "3", de(&AjustesImpresion::NFacturasEmitir), "3"},
        {"NFACTURAS_EMITIRF1", "-2", de(&AjustesImpresion::NFacturasEmitirF1), "1"},
        {"FACTURASNUMERO", nulo(), de(&AjustesImpresoras::NumeroFormatoFactura), "1"},
        {"TICKETNUMERO", "x", de(&AjustesImpresoras::NumeroFormatoTicket), "2"},
        {"FACTURASNUMERO_Z", "-1", de(&AjustesImpresoras::NumeroFormatoZeta), "-1"},
        {"VISOR_PUBLI", nulo(), de(&AjustesDispositivos::VisorPubli), "0"},
        {"PAUSA_IMP", "0", de(&AjustesImpresion::PausaImpresion), "2500"},
        {"PAUSA_IMP", "-5", de(&AjustesImpresion::PausaImpresion), "2500"},
        {"PAUSA_IMP", "300", de(&AjustesImpresion::PausaImpresion), "300"},
        {"OFFICE_GRANDE", "s", de(&AjustesCocina::OfficeGrande), "2"},
        {"OFFICE_GRANDE", "3", de(&AjustesCocina::OfficeGrande), "3"},
        {"OFFICE_GRANDE", "grande", de(&AjustesCocina::OfficeGrande), "0"},
        {"TAMAÑOLETRAARTICULO", "1", de(&AjustesPantallaVentas::TamanoLetraArticulo), "9"},
        {"TAMAÑOLETRAARTICULO", "12", de(&AjustesPantallaVentas::TamanoLetraArticulo), "12"},
        {"TAMAÑOLETRAARTICULO", "15", de(&AjustesPantallaVentas::TamanoLetraArticulo), "9"},
        {"TAMAÑOLETRAARTICULO", "4", de(&AjustesPantallaVentas::TamanoLetraArticulo), "9"},
        {"tamañoletraarticulo", "0", de(&AjustesPantallaVentas::TamanoLetraArticulo), "8"},
        {"TAMAÑOLETRAFAMILIA", "14", de(&AjustesPantallaVentas::TamanoLetraFamilia), "7"},
        {"TAMAÑOLETRAFAMILIA", "13", de(&AjustesPantallaVentas::TamanoLetraFamilia), "13"},
        {"TAMAÑOLETRAFAMILIA", nulo(), de(&AjustesPantallaVentas::TamanoLetraFamilia), "7"},
        // Printer lists.
        {"SIGUIENTESPLATOS", " COCINA ", de(&AjustesCocina::ImpresorasSiguientesPlatos), "COCINA"},
        {"SIGUIENTESPLATOS", "COCINA,,BAR RA", de(&AjustesCocina::ImpresorasSiguientesPlatos), "COCINA||BARRA"},
        {"SIGUIENTESPLATOS", "COCINA, BARRA", de(&AjustesCocina::ImpresorasSiguientesPlatos), "COCINA|BARRA"},
        {"PUERTOOFFICE", "COCINA, BARRA", de(&AjustesCocina::ImpresorasOffice), "COCINA| BARRA"},
        // Wristband reader and customer display.
        {"PUERTO_PULSERA_OPER", "com2", de(&AjustesDispositivos::PuertoPulseraOper), "COM2"},
        {"PUERTO_PULSERA_OPER", "com2", de(&AjustesDispositivos::ConfigPuertoPulsera), "9600,n,8,1"},
        {"PUERTO_PULSERA_OPER", "COM3:19200,N,8,1", de(&AjustesDispositivos::ConfigPuertoPulsera), "19200,N,8,1"},
        {"VISOR", " ", de(&AjustesDispositivos::VisorActivo), N},
        {"VISOR", "COM4", de(&AjustesDispositivos::PuertoVisor), "COM4"},
        {"VISOR", "COM4", de(&AjustesDispositivos::VisorActivo), S},
        // Hidden exit code: four letters, trimmed; anything else keeps it.
        {"CODIGO_SALIDA", " zxcv ", de(&AjustesPantallaVentas::CodigoSalidaOculta), "zxcv"},
        {"CODIGO_SALIDA", "ab", de(&AjustesPantallaVentas::CodigoSalidaOculta), "qhtb"},
        {"CODIGO_SALIDA", "ab12", de(&AjustesPantallaVentas::CodigoSalidaOculta), "qhtb"},
        {"CODIGO_SALIDA", " ", de(&AjustesPantallaVentas::CodigoSalidaOculta), "qhtb"},
        {"CODIGO_SALIDA", nulo(), de(&AjustesPantallaVentas::CodigoSalidaOculta), "qhtb"},
        // Key matching: any case, but no trimming.
        {"cajon_tipo", " 3 ", de(&AjustesCajonAutomatico::CajonTipoLocal), "3"},
        {" CAJON_TIPO", "3", de(&AjustesCajonAutomatico::CajonTipoLocal), ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(caso(c).toStdString());
        // A new app for each row, or a row that expects a start value would see what the row
        // before it left: PAGINACODIGOEURO with a blank expects "1", and the next row leaves 0.
        tpv::test::TestApp t;
        TrataParametroLocal(t.app(), QString::fromUtf8(c.clave), c.valor);
        EXPECT_EQ(c.lee(t.app()), c.esperado);
    }
}

// The exit code the terminal keeps is the one the typed keys are tested for.
TEST(ClavesLocales, TheTerminalsExitCodeIsTheOneTheTypedKeysClose)
{
    tpv::test::TestApp t;
    // Stored in mixed case and typed in lower case below, so the match has to ignore letter case.
    TrataParametroLocal(t.app(), QStringLiteral("CODIGO_SALIDA"), QStringLiteral("ZxCv"));
    // A named variable because EsSecuenciaSalida changes its argument. The digits around the code
    // show that it may stand anywhere in the typed text.
    QString tecleado = QStringLiteral("12zxcv3");
    EXPECT_TRUE(tpv::EsSecuenciaSalida(t.app(), tecleado));
    // The caller's text comes back in upper case, so code that uses it after the call sees the
    // changed text.
    EXPECT_EQ(tecleado, "12ZXCV3");
    // The code a terminal starts with, as the CODIGO_SALIDA rows above show; once another is set
    // it no longer closes the program.
    QString antiguo = QStringLiteral("qhtb");
    EXPECT_FALSE(tpv::EsSecuenciaSalida(t.app(), antiguo));
}

// A blank outbox folder is an unset one: the program folder's "envio", never
// a folder named " " in the working directory.
TEST(ClavesLocales, ABlankMailFolderIsTheProgramFoldersOutbox)
{
    // The three forms of an unset folder: a blank, a variant holding a null string and a null
    // variant. All must end in the same place.
    for (const QVariant &valor : {QVariant(QStringLiteral(" ")), QVariant(QString()), nulo()}) {
        tpv::test::TestApp t;
        // A folder set beforehand, so the check fails if the key merely leaves the old value, as
        // the keys under the not-blank rule do.
        t->state<AjustesCaja>().CarpetaEmail = QStringLiteral("/antes");
        TrataParametroLocal(t.app(), QStringLiteral("CARPETA_EMAIL"), valor);
        EXPECT_EQ(t->state<AjustesCaja>().CarpetaEmail, tpv::DameRutaPrograma(t.app()) + QStringLiteral("/envio"));
    }
    tpv::test::TestApp t;
    TrataParametroLocal(t.app(), QStringLiteral("CARPETA_EMAIL"), QStringLiteral("/srv/envio"));
    EXPECT_EQ(t->state<AjustesCaja>().CarpetaEmail, QStringLiteral("/srv/envio"));
}

// CAMARERO and OPERADOR write the same setting and neither has priority: after 3, 5 and 3 again
// the operator is "3". The result of a start therefore depends on the order in which the rows are
// read.
TEST(ClavesLocales, TheRowReadLastWins)
{
    tpv::test::TestApp t;
    TrataParametroLocal(t.app(), QStringLiteral("CAMARERO"), QStringLiteral("3"));
    TrataParametroLocal(t.app(), QStringLiteral("OPERADOR"), QStringLiteral("5"));
    EXPECT_EQ(t->state<AjustesCaja>().OperadorDefecto, "5");
    TrataParametroLocal(t.app(), QStringLiteral("CAMARERO"), QStringLiteral("3"));
    EXPECT_EQ(t->state<AjustesCaja>().OperadorDefecto, "3");

    // The answer folder takes the exchange folder as it stands when its row comes.
    TrataParametroLocal(t.app(), QStringLiteral("CAJON_RUTA_RESULT"), QStringLiteral(" "));
    TrataParametroLocal(t.app(), QStringLiteral("CAJON_RUTA"), QStringLiteral("/srv/cash"));
    // The blank answer folder copied the exchange folder while that was still "c:\cash". The
    // CAJON_RUTA row that came later does not carry over to it, so swapping the two calls would
    // change the result.
    EXPECT_EQ(t->state<AjustesCajonAutomatico>().CajonRutaResult, "c:\\cash");
    // Folder settings keep their case: Linux paths are case-sensitive.
    EXPECT_EQ(t->state<AjustesCajonAutomatico>().CajonRuta, "/srv/cash");
}

// One local key reaches into two global states, and not evenly: "s" turns both flags on, "N" turns
// off EsTienda alone.
TEST(ClavesLocales, ShopModeSetsTheGlobalFlags)
{
    tpv::test::TestApp t;
    auto &gPantallaVentas = t->state<tpv::ParametrosPantallaVentas>();
    auto &documentos = t->state<tpv::ParametrosDocumentos>();
    TrataParametroLocal(t.app(), QStringLiteral("ES_TIENDA"), QStringLiteral("s"));
    EXPECT_TRUE(gPantallaVentas.EsTienda);
    EXPECT_TRUE(documentos.DesgloseAlbaranes);
    TrataParametroLocal(t.app(), QStringLiteral("ES_TIENDA"), QStringLiteral("N"));
    EXPECT_FALSE(gPantallaVentas.EsTienda);
    // Still true from the first call. Code that needs the breakdown off cannot get it by ending
    // shop mode.
    EXPECT_TRUE(documentos.DesgloseAlbaranes);
}

// Pins how the server name is put together: trimmed and upper-cased, then completed with the
// instance for a name or with the port for a numeric address. The last part covers a blank value.
TEST(ClavesLocales, ServerNameTakesTheInstanceOrThePort)
{
    struct CasoServidor {
        const char *valor;
        // Whether qld.dat lies in the app's folder. With it, a numeric address takes the instance
        // in place of the port.
        bool qld;
        QString esperado;
    };
    const std::vector<CasoServidor> casos = {
        {"local", false, QSysInfo::machineHostName() + "\\SQLEXPRESS"},
        {"127.0.0.1", false, QSysInfo::machineHostName() + "\\SQLEXPRESS"},
        {" 10.0.0.5 ", false, "10.0.0.5,5432"},
        {"10.0.0.5", true, "10.0.0.5\\SQLEXPRESS"},
        {"servidor", false, "SERVIDOR\\SQLEXPRESS"},
    };
    for (const CasoServidor &c : casos) {
        SCOPED_TRACE(c.valor);
        tpv::test::TestApp t;
        auto &conexiones = t->state<tpv::EstadoConexiones>();
        // The instance carries its own backslash and is appended as it stands, while the port is
        // bare and the comma is added when the name is built. Both must be set before the key is
        // treated.
        conexiones.InstanciaSql = QStringLiteral("\\SQLEXPRESS");
        conexiones.PuertoSql = QStringLiteral("5432");
        if (c.qld) {
            // Fatal on failure: without the file the row would get the port form and the mismatch
            // would point at the wrong cause.
            ASSERT_TRUE(t.folder().write(QStringLiteral("qld.dat"), "1"));
        }
        TrataParametroLocal(t.app(), QStringLiteral("RUTA_SERVIDOR_SQL"), QString::fromUtf8(c.valor));
        EXPECT_EQ(t->state<AjustesConexion>().ServidorSql, c.esperado);
    }

    tpv::test::TestApp t;
    auto &a = t->state<AjustesConexion>();
    // Both fields start with values the blank must treat differently: the flag is cleared, the
    // name is kept.
    a.EsSqlServer = true;
    a.ServidorSql = QStringLiteral("ANTES");
    TrataParametroLocal(t.app(), QStringLiteral("RUTA_SERVIDOR_SQL"), QStringLiteral("  "));
    EXPECT_FALSE(a.EsSqlServer);
    EXPECT_EQ(a.ServidorSql, "ANTES");
}

// These keys also store their value in the machine settings, at times under another name or in
// another form. The table checks what is stored; the rest checks that an unchanged value causes no
// write, and how two of the keys look in the state.
TEST(ClavesLocales, CashMachineAndCardKeysAreMirroredInTheRegistry)
{
    struct CasoRegistro {
        const char *clave;
        QVariant valor;
        // The name the value is stored under, which can differ from the key: PANTALLA2_CAJON is
        // kept as SEGUNDAPANTALLA_CAJON.
        const char *registro;
        QString esperado;  // null: not written
    };
    // CAJON_BACKGROUND is stored reversed: "s" gives "N", while "X" and a null give "S". A blank
    // TARJETA_RUTA and a null PANTALLA2_CAJON store nothing. PANTALLA2_CAJON_X accepts a word that
    // is no number and stores 15360 for it.
    const std::vector<CasoRegistro> casos = {
        {"CAJON_BACKGROUND", "s", "CAJON_BACKGROUND", "N"},
        {"CAJON_BACKGROUND", "X", "CAJON_BACKGROUND", "S"},
        {"CAJON_BACKGROUND", nulo(), "CAJON_BACKGROUND", "S"},
        {"TARJETA_RUTA", "/srv/tpv/Tarjetas", "TARJETA_RUTA", "/srv/tpv/Tarjetas"},  // a path keeps its letter case
        {"TARJETA_RUTA", " ", "TARJETA_RUTA", QString()},
        {"CAJON_RUTA_RESULT", "c:\\r", "CAJON_RUTA_RESULT", "c:\\r"},
        {"PANTALLA2_CAJON", "s", "SEGUNDAPANTALLA_CAJON", "S"},
        {"PANTALLA2_CAJON", nulo(), "SEGUNDAPANTALLA_CAJON", QString()},
        {"PANTALLA2_CAJON_X", "izquierda", "SEGUNDAPANTALLA_CAJON_X", "15360"},
        {"PANTALLA2_CAJON_Y", "768", "SEGUNDAPANTALLA_CAJON_Y", "768"},
    };
    for (const CasoRegistro &c : casos) {
        SCOPED_TRACE(c.clave);
        tpv::test::TestApp t;
        TrataParametroLocal(t.app(), QString::fromUtf8(c.clave), c.valor);
        const QString guardado = t->machineSettings().getSetting(
            QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"), QString::fromUtf8(c.registro));
        EXPECT_EQ(guardado, c.esperado);
        // Needed besides the comparison above, because Qt holds a null and an empty QString to be
        // equal: without it, an empty text written to the settings would pass for nothing written.
        EXPECT_EQ(guardado.isNull(), c.esperado.isNull());
    }
    tpv::test::TestApp t;
    // A value already stored as it stands leaves the file untouched; a new
    // one is written.
    const QString fichero = t->machineSettings().filePath(QStringLiteral("ZeltRestaurantes"));
    const auto leeRuta = [&t] {
        return t->machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                               QStringLiteral("CAJON_RUTA_RESULT"));
    };
    TrataParametroLocal(t.app(), QStringLiteral("CAJON_RUTA_RESULT"), QStringLiteral("c:\\r"));
    // A time far in the past, so any rewrite of the file, however quick, shows as a newer one.
    const QDateTime antiguo(QDate(2020, 1, 1), QTime(0, 0));
    {
        // QFile sets a file's time only while it is open. ReadWrite does not truncate, so the
        // stored value survives, and the enclosing block closes the file before the key is treated
        // again.
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(antiguo, QFileDevice::FileModificationTime));
    }
    TrataParametroLocal(t.app(), QStringLiteral("CAJON_RUTA_RESULT"), QStringLiteral("c:\\r"));
    // The second "c:\r" equals the stored value, so the old time must still be there.
    EXPECT_EQ(QFileInfo(fichero).lastModified(), antiguo);
    TrataParametroLocal(t.app(), QStringLiteral("CAJON_RUTA_RESULT"), QStringLiteral("c:\\s"));
    // Shows that the comparison with the stored value does not block a real change.
    EXPECT_EQ(leeRuta(), "c:\\s");
    TrataParametroLocal(t.app(), QStringLiteral("CAJON_BACKGROUND"), QStringLiteral("S"));
    // The state's side of the reversal: "S" leaves "0" here, while the table above has "N" in the
    // settings for the same answer.
    EXPECT_EQ(t->state<AjustesCajonAutomatico>().CajonBackground, "0");
    TrataParametroLocal(t.app(), QStringLiteral("TARJETA_RUTA"), QStringLiteral(" "));
    EXPECT_EQ(t->state<AjustesDispositivos>().TarjetaRuta, "");
}

// Values that end in a numbered ErrorPrograma instead of a default. In these rows 94 goes with a
// null, 13 with a text that is no number and 6 with a number out of range.
TEST(ClavesLocales, ValuesTheKeyCannotTakeStopTheReading)
{
    struct CasoError {
        const char *clave;
        QVariant valor;
        long numero;
    };
    // Each key has its own limits, so a default for one bad value does not cover the others.
    // TICKETNUMERO falls back to 2 on "x" in the table above but fails on 40000, and
    // TAMAÑOLETRAFAMILIA takes 7 for a null or 14 but fails on "grande". NTICKET_EMITIR turns 0
    // into 1 and refuses -1.
    const std::vector<CasoError> casos = {
        {"PUERTOTICKET", nulo(), 94},
        {"CAJA_DEFECTO", nulo(), 94},
        {"SIGUIENTESPLATOS", nulo(), 94},
        {"FACTURASNUMERO", "uno", 13},
        {"FACTURASNUMERO", "256", 6},
        {"LINEASFINTICKET", "300", 6},
        {"NTICKET_EMITIR", "-1", 6},
        {"TICKETNUMERO", "40000", 6},
        {"PAUSA_IMP", "3000000000", 6},
        {"TAMAÑOLETRAFAMILIA", "grande", 13},
    };
    for (const CasoError &c : casos) {
        SCOPED_TRACE(c.clave);
        tpv::test::TestApp t;
        try {
            TrataParametroLocal(t.app(), QString::fromUtf8(c.clave), c.valor);
            // Reached when nothing was thrown; without it, a key that quietly took the value would
            // pass.
            ADD_FAILURE() << "no error";
        } catch (const tpv::ErrorPrograma &e) {
            EXPECT_EQ(e.numero(), c.numero);
        }
    }
}

// Accepts the message box shown next, checking its icon; its title and
// text are kept in `titulo` and `texto`.
void aceptaCaja(tpv::test::TestApp &t, QMessageBox::Icon icono, QString &titulo, QString &texto)
{
    // Call this before the code that shows the box, as it only queues the answer. The two texts
    // are held by reference and filled when the box appears, so they must outlive that moment. The
    // cast is unchecked and relies on the class name given here.
    t.dialogs().expect(QStringLiteral("QMessageBox"), [&titulo, &texto, icono](QDialog &d) {
        auto &caja = static_cast<QMessageBox &>(d);
        texto = caja.text();
        titulo = caja.windowTitle();
        EXPECT_EQ(caja.icon(), icono);
        d.accept();
    });
}

// The rule goes by length, not by numeric value: "100" and "ABC" are both replaced, after one
// information box.
TEST(ClavesLocales, TillNumberOfThreeCharactersBecomesOneWithAMessage)
{
    for (const char *valor : {"100", "ABC"}) {
        SCOPED_TRACE(valor);
        tpv::test::TestApp t;
        QString texto, titulo;
        aceptaCaja(t, QMessageBox::Information, titulo, texto);
        TrataParametroLocal(t.app(), QStringLiteral("CAJA_DEFECTO"), QString::fromUtf8(valor));
        EXPECT_EQ(t->state<AjustesCaja>().CajaDefecto, "1");
        EXPECT_EQ(titulo, "Error en la caja");
        EXPECT_EQ(texto, "La caja no puede ser mas de 2 digitos 1..99, modifique los parametros locales. "
                         "Se cambia a la caja 1");
    }
    // " 12 " has four characters and is accepted, so the length is taken after trimming. "AB"
    // passes too, although the message speaks of digits. No box is expected for these values.
    for (const auto &[valor, caja] : {std::pair{"7", "7"}, {" 12 ", "12"}, {"AB", "AB"}}) {
        tpv::test::TestApp t;
        TrataParametroLocal(t.app(), QStringLiteral("CAJA_DEFECTO"), QString::fromUtf8(valor));
        EXPECT_EQ(t->state<AjustesCaja>().CajaDefecto, caja);
    }
}

// A till whose series is not one letter could issue no valid document: the
// start-up stops with a message that says what to mend.
TEST(ClavesLocales, ASeriesThatIsNotOneLetterStopsTheStartWithAMessage)
{
    // The ways to fail the rule: nothing, a blank, a digit, two characters and a sign. A null is
    // not among them.
    for (const char *valor : {"", " ", "1", "AB", "A1", "-"}) {
        SCOPED_TRACE(valor);
        tpv::test::TestApp t;
        QString texto, titulo;
        aceptaCaja(t, QMessageBox::Critical, titulo, texto);
        // FinPrograma is what ends the start-up here, not the ErrorPrograma of the values above,
        // so a handler for that one should not be counted on. The box has been answered by the
        // time it is thrown.
        EXPECT_THROW(TrataParametroLocal(t.app(), QStringLiteral("SERIE"), QString::fromUtf8(valor)), tpv::FinPrograma);
        EXPECT_EQ(titulo, "Error en la serie");
        // The value is quoted trimmed, so "" and " " give the same message, with nothing between
        // the marks.
        EXPECT_EQ(texto, QStringLiteral("La serie del terminal «%1» no es válida: debe ser una sola letra, por ejemplo A. "
                                         "Corrija el parámetro local SERIE y vuelva a arrancar la aplicación.")
                             .arg(QString::fromUtf8(valor).trimmed()));
        EXPECT_EQ(t->state<AjustesCaja>().SerieTerminal, "A");  // the bad value is not taken
    }
    // The letter keeps the case it was typed in: "c" stays "c". Spaces around it are dropped.
    for (const auto &[valor, serie] : {std::pair{"B", "B"}, {"c", "c"}, {" D ", "D"}}) {
        tpv::test::TestApp t;
        TrataParametroLocal(t.app(), QStringLiteral("SERIE"), QString::fromUtf8(valor));
        EXPECT_EQ(t->state<AjustesCaja>().SerieTerminal, serie);
    }
}

TEST(ClavesLocales, CustomerDisplayWithoutValueIsLoggedAndOff)
{
    tpv::test::TestApp t;
    auto &a = t->state<AjustesDispositivos>();
    // The display starts as on, with a port, so the checks below prove that the key clears both
    // settings and does not just leave the defaults.
    a.VisorActivo = true;
    a.PuertoVisor = QStringLiteral("COM5");
    TrataParametroLocal(t.app(), QStringLiteral("VISOR"), QVariant());
    EXPECT_FALSE(a.VisorActivo);
    EXPECT_EQ(a.PuertoVisor, "");
    const auto log = t.folder().read(QStringLiteral("log_050324.dat"));
    // Fatal, because the next line reads through the optional.
    ASSERT_TRUE(log.has_value());
    EXPECT_TRUE(log->contains("Visor "));
}

TEST(ClavesLocales, StartPictureIsLoadedOnlyFromAnExistingPicture)
{
    tpv::test::TestApp t;
    auto &pantalla = t->state<tpv::PantallaInicio>();
    // Three values that load nothing and raise nothing: the word SINFOTO, this fixed path and a
    // name with no file behind it.
    TrataParametroLocal(t.app(), QStringLiteral("FOTO_LOCAL"), QStringLiteral("SINFOTO"));
    TrataParametroLocal(t.app(), QStringLiteral("FOTO_LOCAL"), QStringLiteral("C:\\FOTO.BMP"));
    TrataParametroLocal(t.app(), QStringLiteral("FOTO_LOCAL"), QStringLiteral("no_esta.png"));
    EXPECT_TRUE(pantalla.ImagenResta.isNull());

    // An uncommon size, so the check below recognises this very picture.
    QImage imagen(4, 3, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    ASSERT_TRUE(imagen.save(t.folder().file(QStringLiteral("foto.png"))));
    // Given as a bare name and found in the app's folder, where it was just saved.
    TrataParametroLocal(t.app(), QStringLiteral("FOTO_LOCAL"), QStringLiteral("foto.png"));
    EXPECT_EQ(pantalla.ImagenResta.size(), QSize(4, 3));

    // A file that exists but holds no picture is an error, unlike one that is missing.
    ASSERT_TRUE(t.folder().write(QStringLiteral("mala.png"), "no es una imagen"));
    EXPECT_THROW(TrataParametroLocal(t.app(), QStringLiteral("FOTO_LOCAL"), QStringLiteral("mala.png")),
                 tpv::ErrorPrograma);
}

TEST(ClavesLocales, CashDrawerIntervalComesFromItsFile)
{
    struct CasoIntervalo {
        const char *contenido;  // nullptr: no file
        int esperado;
    };
    // A value counts when it is above 0 and below 500; anything else leaves 250. The limit applies
    // before rounding: "500" is refused, but "499.6" passes and is then rounded to 500. A comma
    // works as the decimal sign too, and spaces or line ends around the number are ignored.
    for (const CasoIntervalo &c : {CasoIntervalo{nullptr, 250}, {"100", 100}, {"600", 250}, {"0", 250}, {"x", 250},
                                   {"500", 250}, {"1000", 250}, {"-5", 250}, {"499.6", 500}, {"499,6", 500},
                                   {"120\r\n", 120}, {"  80\n", 80}}) {
        SCOPED_TRACE(c.contenido ? c.contenido : "no file");
        tpv::test::TestApp t;
        if (c.contenido) {
            // Written before the read below, and left out for the nullptr case, which stands for a
            // folder without the file.
            ASSERT_TRUE(t.folder().write(QStringLiteral("intervalocajon.dat"), c.contenido));
        }
        tpv::LeeIntervaloCajon(t.app());
        EXPECT_EQ(t->state<AjustesCajonAutomatico>().IntervaloCajon, c.esperado);
    }
}

} // namespace
