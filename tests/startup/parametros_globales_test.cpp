/*
 * Exercises the read of the Parametros table from its rows through to the settings they end in.
 * Tests store rows, put the state structs in a known condition, call LeerparametrosGlobales and
 * compare the structs, the rows created on the way and the log. One large table covers how single
 * values are converted; the other tests cover defaults, creation of missing rows, errors, secrets,
 * and the order of precedence between a row and the till's own key. State and rows outlive a read,
 * so a loop that reads repeatedly has to clear both itself. Several tests read twice, because the
 * first start creates rows that the second finds stored.
 */
#include "access/puerto_pulsera.h"
#include "core/data_environment.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/ajustes_restricciones.h"
#include "state/parametros_cierre.h"
#include "state/parametros_cobro.h"
#include "state/parametros_cocina.h"
#include "state/destino_email.h"
#include "state/parametros_documentos.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/parametros_puntos.h"
#include "startup/conexion_principal.h"
#include "startup/parametros_locales.h"
#include "startup/parametros_globales.h"
#include "parametros_prueba.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include "core/fechas.h"

#include <QFile>

#include <algorithm>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

namespace {

using tpv::ParametrosCierre;
using tpv::ParametrosCobro;
using tpv::ParametrosCocina;
using tpv::ParametrosDocumentos;
using tpv::ParametrosFilasCreadas;
using tpv::ParametrosMoneda;
using tpv::ParametrosPantallaVentas;
using tpv::ParametrosPuntos;
using tpv::test::TestApp;

// Adds row counting, a look at stored values and a reset of the state to the shared base. The
// helpers query through db(), so they see the table itself and not what the reader holds in
// memory.
class ParametrosGlobalesTest : public tpv::test::ParametrosPrueba
{
protected:
    // Without a code it counts the whole table; with one it counts the rows of that key, so 0
    // means not created and 1 means neither missing nor doubled.
    int filas(const QString &codigo = {})
    {
        return codigo.isEmpty()
                   ? db().query(QStringLiteral("SELECT COUNT(*) FROM Parametros")).value(0).toInt()
                   : db().query(QStringLiteral("SELECT COUNT(*) FROM Parametros WHERE Codigo = ?"), {codigo}).value(0).toInt();
    }

    // Gives what is stored, which can differ from the setting in memory: after a first read the
    // row TEXTO_MENU holds "Menú" while TextoMenu holds "Menú " with a space.
    QVariant valorGuardado(const QString &codigo)
    {
        return db().query(QStringLiteral("SELECT Valor FROM Parametros WHERE Codigo = ?"), {codigo}).value(0);
    }

    // Falls back to empty text when there is no log, so tests that expect a line to be absent are
    // best paired with one that expects a line to be there.
    QString diario() { return QString::fromUtf8(t.folder().read(QStringLiteral("log_050324.dat")).value_or(QByteArray())); }

    // Every shared setting back at its initialiser.
    void reiniciaParametros()
    {
        // Assigning an empty brace puts back the initialisers. The structs listed here are the
        // ones reset; the till's own settings, such as AjustesPantallaVentas and AjustesCaja, are
        // left as they are, and tests that depend on them set them by hand.
        t->state<ParametrosDocumentos>() = {};
        t->state<ParametrosMoneda>() = {};
        t->state<ParametrosFilasCreadas>() = {};
        t->state<ParametrosCobro>() = {};
        t->state<ParametrosPantallaVentas>() = {};
        t->state<ParametrosCocina>() = {};
        t->state<ParametrosPuntos>() = {};
        t->state<ParametrosCierre>() = {};
        t->state<tpv::DestinoEmail>() = {};
    }
};

// One stored row and the setting it has to produce. A case holds a single row, so a result that
// needs two rows together gets a test of its own.
struct CasoParametrosGlobales {
    const char *clave;
    QVariant valor;  // null QVariant: a Null Valor
    // Returns a QVariant so that flags, numbers, texts and lists of texts fit in one table. It
    // receives the app at the time of the check, after the read, and so sees the new state.
    std::function<QVariant(tpv::App &)> lee;
    // Also used for rows that must have no effect: there it is the default, as with the key
    // "IVA_VENTA " whose trailing space makes it another key and leaves 8.0.
    QVariant esperado;
};

// A default-built QVariant, stored as a Null Valor. Null is not the same as blank text:
// COCINA_SONIDO reads true for Null and false for "".
const QVariant kNulo;

TEST_P(ParametrosGlobalesTest, EachValueKindReadsItsRow)
{
    // Numbers are not all converted alike. BOTELLAS_VIP takes the comma as decimal sign and rounds
    // halves to even, so "2,5" gives 2 and "3,5" gives 4. BOTON_TARJETAS_SEG takes the point, so
    // "7.6" gives 8, while "7,6" is cut at the comma and gives 7. A number too large is not
    // clamped to a maximum: 40000 gives -1 there and 300 gives 0 for BOTELLAS_VIP. Flags differ as
    // well: a lower-case "s" turns GRABA_SHADOW on but not Z_IMP_CAJON, so a changed comparison
    // shows up in one of these rows.
    const CasoParametrosGlobales casos[] = {
        // S-flag: Null false, other values leave it.
        {"TICK_VER_OPERA", "S", [](tpv::App &p) { return p.state<ParametrosDocumentos>().TickVerOpera; }, true},
        {"TICK_VER_OPERA", kNulo, [](tpv::App &p) { return p.state<ParametrosDocumentos>().TickVerOpera; }, false},
        // S-flag strict, upper-cased or not.
        {"ANULACION_OPCIONES", "s", [](tpv::App &p) { return p.state<ParametrosDocumentos>().AnulacionOpciones; }, true},
        {"ANULACION_OPCIONES", kNulo, [](tpv::App &p) { return p.state<ParametrosDocumentos>().AnulacionOpciones; }, false},
        {"ARTICULO_NUEVO_AUTO", "s", [](tpv::App &p) { return p.state<ParametrosFilasCreadas>().ArticuloNuevoAuto; }, false},
        {"GRABA_SHADOW", "s", [](tpv::App &p) { return p.state<ParametrosCierre>().GrabaShadow; }, true},
        {"GRABA_SHADOW", "N", [](tpv::App &p) { return p.state<ParametrosCierre>().GrabaShadow; }, false},
        {"IMPRIME_FIRMA_ALB", "x", [](tpv::App &p) { return p.state<ParametrosDocumentos>().ImprimeFirmaAlb; }, false},
        {"Z_IMP_CAJON", "s", [](tpv::App &p) { return p.state<ParametrosCierre>().ZImpCajon; }, false},
        {"Z_IMP_CAJON", kNulo, [](tpv::App &p) { return p.state<ParametrosCierre>().ZImpCajon; }, false},
        // S-flag, Null true.
        {"DEVOL_EFECT", kNulo, [](tpv::App &p) { return p.state<ParametrosFilasCreadas>().DevolEfect; }, true},
        {"DEVOL_EFECT", "n", [](tpv::App &p) { return p.state<ParametrosFilasCreadas>().DevolEfect; }, false},
        {"MAIL_VENTAS", kNulo, [](tpv::App &p) { return p.state<ParametrosCierre>().MailVentas; }, true},
        {"MAIL_VENTAS", "s", [](tpv::App &p) { return p.state<ParametrosCierre>().MailVentas; }, true},
        {"EMAIL_X", " S", [](tpv::App &p) { return p.state<ParametrosCierre>().EmailX; }, false},
        {"EMAIL_Z", "s", [](tpv::App &p) { return p.state<ParametrosCierre>().EmailZ; }, true},
        // N-flag.
        {"LOGS_GRABAR", "n", [](tpv::App &p) { return p.state<ParametrosFilasCreadas>().LogsGrabar; }, false},
        {"LOGS_GRABAR", kNulo, [](tpv::App &p) { return p.state<ParametrosFilasCreadas>().LogsGrabar; }, true},
        {"LOGS_GRABAR", "x", [](tpv::App &p) { return p.state<ParametrosFilasCreadas>().LogsGrabar; }, true},
        // Text: trimmed, upper-cased, Null fallback or unchanged.
        {"TEXTO_DOC_A", " Nota ", [](tpv::App &p) { return p.state<ParametrosDocumentos>().TextoDocA; }, "Nota"},
        {"TEXTO_DOC_A", kNulo, [](tpv::App &p) { return p.state<ParametrosDocumentos>().TextoDocA; }, "Albaran"},
        {"TEXTO_NOMB_IMPUESTO", kNulo, [](tpv::App &p) { return p.state<ParametrosDocumentos>().TextoNombImpuesto; }, "IVA"},
        {"MODIFICA_T", "a", [](tpv::App &p) { return p.state<ParametrosDocumentos>().ModificaT; }, "A"},
        {"_CODIGO_DISTRIB", kNulo, [](tpv::App &p) { return p.state<ParametrosDocumentos>().CodigoDistribuidor; }, "0"},
        {"_CAB_LISTADO4", "   ", [](tpv::App &p) { return p.state<ParametrosDocumentos>().CabListado4; }, ""},
        {"_CAB_LISTADO4", " a b ", [](tpv::App &p) { return p.state<ParametrosDocumentos>().CabListado4; }, " a b "},
        {"MAIL_DESTINATARIO", " jefe@bar.es ", [](tpv::App &p) { return p.state<tpv::DestinoEmail>().EmailDestinatario; }, "jefe@bar.es"},
        {"MAIL_DESTINATARIO", kNulo, [](tpv::App &p) { return p.state<tpv::DestinoEmail>().EmailDestinatario; }, ""},
        {"MAIL_POP3", " pop.bar.es", [](tpv::App &p) { return p.state<tpv::DestinoEmail>().MailPop3; }, " pop.bar.es"},
        {"CAMARA_LINEAS_TXT", "12", [](tpv::App &p) { return p.state<ParametrosCobro>().CamaraLineasTexto; }, 12},
        {"CAMARA_LINEAS_TXT", "x", [](tpv::App &p) { return p.state<ParametrosCobro>().CamaraLineasTexto; }, 27},
        // The blind Z's question: a literal "?" in the key, nothing else matches.
        {"ZCIEGA_?_RETIRADINER", "s", [](tpv::App &p) { return p.state<ParametrosCierre>().ZCiegaRetiraDinero; }, true},
        {"ZCIEGA_X_RETIRADINER", "S", [](tpv::App &p) { return p.state<ParametrosCierre>().ZCiegaRetiraDinero; }, false},
        {"ZCIEGA_?_RETIRADINER", kNulo, [](tpv::App &p) { return p.state<ParametrosCierre>().ZCiegaRetiraDinero; }, false},
        // The blind Z's difference line: the row of every till.
        {"ZCIEGA_DESCUADRE", "s", [](tpv::App &p) { return p.state<tpv::AjustesImpresion>().ZCiegaDescuadre; }, true},
        {"ZCIEGA_DESCUADRE", "N", [](tpv::App &p) { return p.state<tpv::AjustesImpresion>().ZCiegaDescuadre; }, false},
        // The end of the business night also bounds the night that counts as the day before.
        // The last working date: a date as stored, anything else today.
        {"ULTIMAFECHA", "15/02/05", [](tpv::App &p) { return p.state<ParametrosFilasCreadas>().UltimaFecha; }, "15/02/05"},
        {"ULTIMAFECHA", "ayer", [](tpv::App &p) { return p.state<ParametrosFilasCreadas>().UltimaFecha == p.clock().today().toString(QStringLiteral("dd/MM/yy")); }, true},
        {"ULTIMAFECHA", kNulo, [](tpv::App &p) { return p.state<ParametrosFilasCreadas>().UltimaFecha == p.clock().today().toString(QStringLiteral("dd/MM/yy")); }, true},
        {"HORARIO_CIERRE", "7:00", [](tpv::App &p) { return tpv::EsHoraDiaAnterior(p, QTime(6, 30)); }, true},
        {"HORARIO_CIERRE", kNulo, [](tpv::App &p) { return tpv::EsHoraDiaAnterior(p, QTime(6, 30)); }, false},
        {"HORARIO_CIERRE", "tarde", [](tpv::App &p) { return tpv::EsHoraDiaAnterior(p, QTime(5, 30)); }, true},
        {"Z_IMP_NTICK", kNulo, [](tpv::App &p) { return p.state<ParametrosCierre>().ZImpNTick; }, true},
        {"Z_IMP_NTICK", "n", [](tpv::App &p) { return p.state<ParametrosCierre>().ZImpNTick; }, false},
        // The readers' wait: above 100 ms, else 750.
        {"TIEMPO_RESP_SCANER", " 300 ", [](tpv::App &p) { return p.state<tpv::PuertoPulsera>().TiempoRespScaner; }, 300},
        {"TIEMPO_RESP_SCANER", "100", [](tpv::App &p) { return p.state<tpv::PuertoPulsera>().TiempoRespScaner; }, 750},
        {"TIEMPO_RESP_SCANER", kNulo, [](tpv::App &p) { return p.state<tpv::PuertoPulsera>().TiempoRespScaner; }, 750},
        {"TIEMPO_RESP_SCANER", "250,5", [](tpv::App &p) { return p.state<tpv::PuertoPulsera>().TiempoRespScaner; }, 250},
        // The music fade-out: above 4 seconds, else 10.
        {"SALTOMUSICA", "5,5", [](tpv::App &p) { return p.state<ParametrosPantallaVentas>().SegundosSaltoMusica; }, 6},
        {"SALTOMUSICA", "4", [](tpv::App &p) { return p.state<ParametrosPantallaVentas>().SegundosSaltoMusica; }, 10},
        {"SALTOMUSICA", "x", [](tpv::App &p) { return p.state<ParametrosPantallaVentas>().SegundosSaltoMusica; }, 10},
        // Numbers: halves to even, fallbacks, not numeric.
        {"DEVOLUCIONES_DIAS", " 30 ", [](tpv::App &p) { return p.state<ParametrosDocumentos>().DiasDevolucion; }, 30},
        {"DEVOLUCIONES_DIAS", "abc", [](tpv::App &p) { return p.state<ParametrosDocumentos>().DiasDevolucion; }, 15},
        {"BOTELLAS_VIP", "2,5", [](tpv::App &p) { return p.state<ParametrosFilasCreadas>().BotellasVip; }, 2},
        {"BOTELLAS_VIP", "3,5", [](tpv::App &p) { return p.state<ParametrosFilasCreadas>().BotellasVip; }, 4},
        {"IVA_VENTA", "10,5", [](tpv::App &p) { return p.state<ParametrosDocumentos>().IvaVenta; }, 10.5},
        {"CODIGO_QR_DIMENSION", kNulo, [](tpv::App &p) { return p.state<ParametrosDocumentos>().CodigoQrDimension; }, 175},
        {"MARGEN_TICKET", " 2 ", [](tpv::App &p) { return p.state<ParametrosDocumentos>().MargenTicket; }, "2"},
        {"MARGEN_TICKET", "x", [](tpv::App &p) { return p.state<ParametrosDocumentos>().MargenTicket; }, "0"},
        {"COCINA_PERFIL", "abc", [](tpv::App &p) { return p.state<ParametrosFilasCreadas>().CocinaPerfil; }, 1},
        // Keys are upper-cased, not trimmed.
        {"iva_venta", "21", [](tpv::App &p) { return p.state<ParametrosDocumentos>().IvaVenta; }, 21.0},
        {"IVA_VENTA ", "21", [](tpv::App &p) { return p.state<ParametrosDocumentos>().IvaVenta; }, 8.0},
        // Rules told in words.
        {"TIPO_MONEDA", " sol ", [](tpv::App &p) { return QStringList{p.state<ParametrosMoneda>().TipoMoneda, p.state<ParametrosMoneda>().SimboloMoneda, p.state<ParametrosMoneda>().TextoNifCif, p.state<ParametrosMoneda>().ComaDecimal ? "coma" : "punto"}; },
         QStringList{"SOL", " S/", "RUC", "punto"}},
        {"TIPO_MONEDA", "eus", [](tpv::App &p) { return QStringList{p.state<ParametrosMoneda>().SimboloMoneda, p.state<ParametrosMoneda>().TextoNif, p.state<ParametrosMoneda>().TextoCif}; }, QStringList{" €", "IFZ", "IFK"}},
        {"TEXTO_MENU", "", [](tpv::App &p) { return QStringList{p.state<ParametrosDocumentos>().TextoMenu, p.state<ParametrosDocumentos>().TextoMenuSinMen ? "sin" : "con"}; }, QStringList{" ", "sin"}},
        {"TEXTO_MENU", "Carta del menu", [](tpv::App &p) { return p.state<ParametrosDocumentos>().TextoMenuSinMen; }, false},
        {"PEDIDOS", "S", [](tpv::App &p) { return p.state<ParametrosCocina>().BotonCocina; }, true},
        {"BOTELLAS_VIP", "2", [](tpv::App &p) { return p.state<ParametrosCobro>().UsoBonos; }, true},
        {"TIPO_MESAS", "0", [](tpv::App &p) { return p.state<ParametrosFilasCreadas>().TipoMesas; }, 2},
        // Payment, vouchers and services.
        {"BOTON_TARJETAS_SEG", "abc", [](tpv::App &p) { return p.state<ParametrosFilasCreadas>().BotonTarjetasSeg; }, 10},
        {"BOTON_TARJETAS_SEG", "7.6", [](tpv::App &p) { return p.state<ParametrosFilasCreadas>().BotonTarjetasSeg; }, 8},
        {"BOTON_TARJETAS_SEG", "7,6", [](tpv::App &p) { return p.state<ParametrosFilasCreadas>().BotonTarjetasSeg; }, 7},
        {"BOTON_TARJETAS_SEG", "40000", [](tpv::App &p) { return p.state<ParametrosFilasCreadas>().BotonTarjetasSeg; }, -1},
        {"COMBI_VENDEBOTELLA", kNulo, [](tpv::App &p) { return p.state<ParametrosCobro>().CombiVendeBotella; }, true},
        {"HUELLA_ACTIVO", "s", [](tpv::App &p) { return p.state<ParametrosCobro>().HuellaActivo; }, true},
        {"BOTELLAS_FAM", " 12 ", [](tpv::App &p) { return p.state<ParametrosCobro>().BotellasFam; }, " 12 "},
        {"BOTELLAS_FAM", "ab", [](tpv::App &p) { return p.state<ParametrosCobro>().BotellasFam; }, "0"},
        {"BOTELLAS_VIP", "300", [](tpv::App &p) { return p.state<ParametrosFilasCreadas>().BotellasVip; }, 0},
        {"BONO_BOT_MAX", "", [](tpv::App &p) { return p.state<ParametrosCobro>().BonoBotMax; }, 99.0},
        {"DTO_GAS_DESCRIP", "   ", [](tpv::App &p) { return p.state<ParametrosCobro>().DtoGasDescrip; }, "Descuento"},
        {"CAJON_TIPO", " 3 ", [](tpv::App &p) { return p.state<ParametrosCobro>().CajonTipo; }, "3"},
        {"HOTEL_TRANSPASO3", kNulo, [](tpv::App &p) { return p.state<ParametrosCobro>().HotelTraspaso[3].Codigo; }, ""},
        {"HOTEL_TRANSPASO2", "SRV", [](tpv::App &p) { return p.state<ParametrosCobro>().HotelTraspaso[2].Codigo; }, "SRV"},
        // Sales screen, modes, tables and articles.
        {"MULTI_N_TARIFA", kNulo, [](tpv::App &p) { return p.state<ParametrosPantallaVentas>().NumeroTarifas; }, 10},
        {"MULTI_N_TARIFA", "12", [](tpv::App &p) { return p.state<ParametrosPantallaVentas>().NumeroTarifas; }, 10},
        {"MULTI_N_TARIFA", "abc", [](tpv::App &p) { return p.state<ParametrosPantallaVentas>().NumeroTarifas; }, 10},
        {"MULTI_N_TARIFA", "3", [](tpv::App &p) { return p.state<ParametrosPantallaVentas>().NumeroTarifas; }, 3},
        {"MULTI_N_TARIFA", "0", [](tpv::App &p) { return p.state<ParametrosPantallaVentas>().NumeroTarifas; }, 0},
        {"MULTI3_TEXTO", kNulo, [](tpv::App &p) { return p.state<ParametrosPantallaVentas>().NombresTarifa[3]; }, "Tarifa 3"},
        {"MULTI10_TEXTO", "Terraza&255", [](tpv::App &p) { return p.state<ParametrosPantallaVentas>().NombresTarifa[10]; }, "Terraza&255"},
        {"MOSTRAR_MULTIPLICAD", "s", [](tpv::App &p) { return p.state<ParametrosPantallaVentas>().OcultarMultiplicador; }, false},
        {"MOSTRAR_MULTIPLICAD", "N", [](tpv::App &p) { return p.state<ParametrosPantallaVentas>().OcultarMultiplicador; }, true},
        {"TEXTO_BOTON", "s", [](tpv::App &p) { return p.state<ParametrosPantallaVentas>().TextoBoton; }, false},
        {"ES_TIENDA", "s", [](tpv::App &p) { return p.state<ParametrosPantallaVentas>().EsTienda; }, true},
        {"FAMILIA_CALIFICADOR1", kNulo, [](tpv::App &p) { return p.state<ParametrosPantallaVentas>().FamiliaCalificador1; }, "Comidas"},
        {"FAMILIA_CALIFICADOR2", kNulo, [](tpv::App &p) { return p.state<ParametrosPantallaVentas>().FamiliaCalificador2; }, ""},
        {"ORDERNA_OPERADORES", kNulo, [](tpv::App &p) { return p.state<ParametrosPantallaVentas>().OrdenaOperadoresPorNombre; }, true},
        {"ORDERNA_OPERADORES", "x", [](tpv::App &p) { return p.state<ParametrosPantallaVentas>().OrdenaOperadoresPorNombre; }, false},
        {"CANTIDAD_0006", kNulo, [](tpv::App &p) { return p.state<ParametrosPantallaVentas>().Cantidad0006; }, 0.0},
        {"CANTIDAD_0006", "2,5", [](tpv::App &p) { return p.state<ParametrosPantallaVentas>().Cantidad0006; }, 2.5},
        // Kitchen, parked tickets and orders.
        {"COCINA_SONIDO", "", [](tpv::App &p) { return p.state<ParametrosCocina>().CocinaSonido; }, false},
        {"COCINA_SONIDO", kNulo, [](tpv::App &p) { return p.state<ParametrosCocina>().CocinaSonido; }, true},
        {"COCINA_AUTO", kNulo, [](tpv::App &p) { return p.state<ParametrosCocina>().CocinaAuto && p.state<ParametrosCocina>().CocinaAutoActual; }, true},
        {"PARKING_MOSTRAR", "n", [](tpv::App &p) { return p.state<ParametrosCocina>().ParkingMostrar; }, false},
        {"PARKING_MOSTRAR", "X", [](tpv::App &p) { return p.state<ParametrosCocina>().ParkingMostrar; }, true},
        {"PARKING_OPERADOR", "S", [](tpv::App &p) { return p.state<ParametrosCocina>().ParkingOperador; }, true},
        {"CODIGOPOSTAL_PEDIR", kNulo, [](tpv::App &p) { return p.state<ParametrosCocina>().CodigoPostalPedir; }, true},
        {"CODIGOPOSTAL_PEDIR", "s", [](tpv::App &p) { return p.state<ParametrosCocina>().CodigoPostalPedir; }, true},
        {"CODIGOPOSTAL_PEDIR", "N", [](tpv::App &p) { return p.state<ParametrosCocina>().CodigoPostalPedir; }, false},
        {"CODIGOPOSTAL_PEDIR", "Si", [](tpv::App &p) { return p.state<ParametrosCocina>().CodigoPostalPedir; }, false},
        {"PEDIDOS_SIN_REPARTO", " S ", [](tpv::App &p) { return p.state<ParametrosFilasCreadas>().BotonesPedidos; }, false},
        {"PEDIDOS_SIN_REPARTO", "s", [](tpv::App &p) { return p.state<ParametrosFilasCreadas>().BotonesPedidos; }, true},
        {"TAMAÑOCOCINA", "3", [](tpv::App &p) { return p.state<ParametrosCocina>().TamanoCocina; }, 3},
        {"COCINA_AVISADOR_TIPO", kNulo, [](tpv::App &p) { return p.state<ParametrosCocina>().CocinaAvisadorTipo; }, "0"},
        {"CODIGO_CUBIERTO", "ABC", [](tpv::App &p) { return p.state<ParametrosCocina>().CodigoCubierto; }, ""},
        {"CODIGO_REPARTO", "NOHAY", [](tpv::App &p) { return p.state<ParametrosFilasCreadas>().CodigoReparto; }, ""},
        {"REPARTO_EMPRESA", " mia ", [](tpv::App &p) { return p.state<ParametrosFilasCreadas>().RepartoEmpresa; }, "MIA"},
        {"MENU_LINEA_PVP10", "  s ", [](tpv::App &p) { return p.state<ParametrosFilasCreadas>().MenuLineaPvp10; }, "S"},
        {"FASTFOOD_MITADMAYORVALOR", "s", [](tpv::App &p) { return p.state<ParametrosFilasCreadas>().FastFoodMitadMayor; }, false},
    };
    for (const CasoParametrosGlobales &c : casos) {
        // Names the failing case. A Null value prints as nothing, so it looks the same as a blank
        // text in this trace.
        SCOPED_TRACE(std::string(c.clave) + " = " + c.valor.toString().toStdString());
        // The read before has created many rows, possibly this case's key among them, and several
        // keys come up repeatedly in the table. Without the clearing, the new row would meet an
        // older one.
        db().execute(QStringLiteral("DELETE FROM Parametros"));
        // Decoded as UTF-8 because one of the keys, TAMAÑOCOCINA, is not plain ASCII.
        fila(QString::fromUtf8(c.clave), c.valor);
        // Needed as well as the clearing of the table: the read does not put every setting back,
        // and a flag left true by the case before could pass for a result of this one.
        reiniciaParametros();
        tpv::LeerparametrosGlobales(t.app());
        EXPECT_EQ(c.lee(t.app()), c.esperado);
    }
}

TEST_P(ParametrosGlobalesTest, SFlagLeavesTheSettingForOtherValuesAndDefaultsAreResetEachRead)
{
    // "x" is neither S nor Null, so the row has no say and the true set below has to survive the
    // read.
    fila("TICK_VER_OPERA", "x");
    fila("DESGLOSE_ALBARANES", "N");
    t->state<ParametrosDocumentos>().TickVerOpera = true;
    t->state<ParametrosPantallaVentas>().EsTienda = true;  // set earlier from the till's own key
    // There is no row for this setting, so the 99 has to give way to the default of 15. Together
    // with TickVerOpera it shows both sides: some settings are reset by the read, others are kept.
    t->state<ParametrosDocumentos>().DiasDevolucion = 99;
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Descripcion) VALUES ('1', '001', 'Mesa 1')"));
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Descripcion) VALUES ('2', '001', 'Mesa 2')"));
    // The table in place 000 belongs to orders and is left out, so three tables give a shop count
    // of 2.
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Descripcion) VALUES ('900', '000', 'Pedido')"));
    tpv::LeerparametrosGlobales(t.app());
    // The shop counts its tables outside the orders place.
    EXPECT_EQ(t->state<ParametrosPantallaVentas>().NumeroMesasTienda, 2);
    EXPECT_TRUE(t->state<ParametrosDocumentos>().TickVerOpera);
    EXPECT_EQ(t->state<ParametrosDocumentos>().DiasDevolucion, 15);
    // No row gives either rate. IvaVenta stands at its default of 8 and the shop's rate follows
    // it.
    EXPECT_EQ(t->state<ParametrosDocumentos>().IvaTienda, 8.0);  // takes IvaVenta when 0
    // The row says N, yet shop mode overrules it; the mode comes from the state set above and not
    // from a row.
    EXPECT_TRUE(t->state<ParametrosDocumentos>().DesgloseAlbaranes);  // always in shop mode
}

TEST_P(ParametrosGlobalesTest, MissingRowsAreCreatedOnceWithTheirDefaults)
{
    db().execute(QStringLiteral("DELETE FROM Parametros"));
    tpv::LeerparametrosGlobales(t.app());
    // Taken after the first read as the base for the second: equal counts later mean that nothing
    // was added.
    const int creadas = filas();
    // A loose lower bound, so that a new default row does not break the test.
    EXPECT_GT(creadas, 60);
    EXPECT_EQ(valorGuardado("TICK_VER_OPERA"), QVariant("N"));
    EXPECT_EQ(valorGuardado("TEXTO_MENU"), QVariant("Menú"));
    EXPECT_EQ(valorGuardado("CLAVE_SALIDA$"), QVariant("S"));
    EXPECT_EQ(valorGuardado("TEXTO_PRETICKET"), QVariant("COMPROBANTE"));
    EXPECT_EQ(db().query("SELECT Descripcion FROM Parametros WHERE Codigo = 'BOTON_TARJETAS'").value(0),
              QVariant("Boton pago tarjetas visible "));
    // On the start that creates the row, the text in memory ends in a space that the stored value
    // lacks. The second read takes the stored text, so the same check below expects it without the
    // space.
    EXPECT_EQ(t->state<ParametrosDocumentos>().TextoMenu, QStringLiteral("Menú "));
    EXPECT_EQ(t->state<ParametrosMoneda>().TipoMoneda, QStringLiteral("EURO"));
    EXPECT_EQ(t->state<ParametrosDocumentos>().CodigoBarrArti, QStringLiteral("24"));
    // The version row has just been created with "0", and the setting shows that value instead of
    // the -1 that stands for unread.
    EXPECT_EQ(t->state<ParametrosCierre>().VersionBaseDatos, 0);
    EXPECT_EQ(valorGuardado("VERSION_ACTUALIZA"), QVariant("0"));
    // This row is made on the server engine alone; on the desktop file the key stays absent.
    EXPECT_EQ(filas("CONTROL_MESAS"), isServer() ? 1 : 0);

    // A second start inserts nothing and reads what the first one stored.
    tpv::LeerparametrosGlobales(t.app());
    EXPECT_EQ(filas(), creadas);
    EXPECT_EQ(t->state<ParametrosDocumentos>().TextoMenu, QStringLiteral("Menú"));
    for (const char *codigo : {"TICK_VER_OPERA", "EMAIL_Z", "CODIGO_BARR_DEPT", "TIPO_MONEDA"})
        EXPECT_EQ(filas(codigo), 1) << codigo;
    // The description is compared as well because it is the list of machine types shown for the
    // row, and the second read must leave it in place.
    EXPECT_EQ(db().query("SELECT Descripcion FROM Parametros WHERE Codigo = 'CAJON_TIPO'").value(0),
              QVariant("1CashDro 2CashLogic 3CGuard 4Glory 5VNE 6Gnbo 7ck 8ATC 9CCompact"));
}

TEST_P(ParametrosGlobalesTest, AGroupIsCreatedOnlyWhenNoneOfItsKeysIsStored)
{
    // One key from each of several groups is stored. That is enough for the reader to treat the
    // group as present and leave its other keys out, even though they have no value.
    fila("CODIGO_BARR_DEPT", "21");
    fila("MENU_LINEA_PVP10", "S");
    fila("tipo_mesas", "x");  // not a number: created again, refused as a second row
    fila("BOTON_COLOR", "255");
    fila("PRETI_OFF", "N");
    tpv::LeerparametrosGlobales(t.app());
    // Counts cannot be negative, so a sum of 0 means that neither row exists.
    EXPECT_EQ(filas("BOTON_TIPO") + filas("BOTON_TXT_COLOR"), 0);
    EXPECT_EQ(filas("PRETI_PARK"), 0);
    EXPECT_EQ(filas("CODIGO_BARR_ALBA"), 0);
    EXPECT_EQ(filas("ORDERMAN_ART_BLOQUE"), 0);
    EXPECT_EQ(filas("TIPO_MESAS"), 1);
    EXPECT_EQ(t->state<ParametrosDocumentos>().CodigoBarrDept, QStringLiteral("21"));
    // The sibling key is not given a default in memory either: it stays empty, while the stored
    // one is read as usual.
    EXPECT_TRUE(t->state<ParametrosDocumentos>().CodigoBarrAlba.isEmpty());
    // The refused row changes nothing in the outcome: the stored "x" is no number, and the setting
    // takes 2, as it does for a stored "0".
    EXPECT_EQ(t->state<ParametrosFilasCreadas>().TipoMesas, 2);
}

// The mail rows are created when the Z one is missing, each on its own: one
// already stored is refused and the others still come.
TEST_P(ParametrosGlobalesTest, TheMailRowsAreEachTriedWhenOneIsAlreadyStored)
{
    // Stored as N, against the S that a created mail row gets, so the check below can tell a kept
    // row from one written over.
    fila("EMAIL_X", "N");
    tpv::LeerparametrosGlobales(t.app());
    for (const char *codigo : {"EMAIL_X", "EMAIL_Z", "EMAIL_MOV"})
        EXPECT_EQ(filas(codigo), 1) << codigo;
    EXPECT_EQ(valorGuardado("EMAIL_X"), QVariant("N"));
    // EMAIL_MOV comes after the refused EMAIL_X in the check and still has its row, so one refusal
    // does not end the series.
    EXPECT_EQ(valorGuardado("EMAIL_MOV"), QVariant("S"));
    EXPECT_EQ(db().query("SELECT Descripcion FROM Parametros WHERE Codigo = 'EMAIL_MOV'").value(0),
              QVariant("EMAIL MOV CAJA"));
}

TEST_P(ParametrosGlobalesTest, ARowErrorIsLoggedAndTheReadingGoesOn)
{
    // 70000 is more than the setting accepts. The row counts as an error and the default of 15
    // stands, with no cut-down number in its place.
    fila("DEVOLUCIONES_DIAS", "70000");
    // Null is an error for this key, unlike for TEXTO_DOC_A, which has a fallback text of its own.
    fila("IMPRIMIR_GRUPO_2", kNulo);
    fila("TEXTO_DOC_A", "Nota");
    // A marker value: finding it after the read shows that the failed row left the setting
    // untouched and did not blank it.
    t->state<ParametrosDocumentos>().ImprimirGrupo2 = QStringLiteral("antes");
    tpv::LeerparametrosGlobales(t.app());
    EXPECT_EQ(t->state<ParametrosDocumentos>().DiasDevolucion, 15);
    EXPECT_EQ(t->state<ParametrosDocumentos>().ImprimirGrupo2, QStringLiteral("antes"));
    // A good row stored beside two bad ones is still read, which is the point of handling errors
    // row by row.
    EXPECT_EQ(t->state<ParametrosDocumentos>().TextoDocA, QStringLiteral("Nota"));
    const QString log = diario();
    EXPECT_TRUE(log.contains("Error parametros globales\n")) << log.toStdString();
    // The line break belongs to the check: the log line ends with the key, and nothing of the
    // row's value follows it.
    EXPECT_TRUE(log.contains("Posible error en Parametros Globales en DEVOLUCIONES_DIAS\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("Posible error en Parametros Globales en IMPRIMIR_GRUPO_2\n")) << log.toStdString();
    // The closing line is written at the end of the read, so its presence shows that neither error
    // cut it short.
    EXPECT_TRUE(log.contains("Terminado leer Parametros globales ...")) << log.toStdString();
}

TEST_P(ParametrosGlobalesTest, SecretsAreNeverShownNorLogged)
{
    // The setting receives the text from the third character on: "xxclave-correo" becomes
    // "clave-correo".
    fila("MAIL_CLAVE", "xxclave-correo");  // two characters stand before the password
    fila("DADIVA_TOKEN", "token-dadiva");
    fila("RECEVER_LICENCIA", "licencia-recever");
    fila("TIENDA_PASS", "clave-tienda");
    // Null in this row forces the error path, so the log examined below holds error text as well
    // as the ordinary lines.
    fila("IMPRIMIR_GRUPO_1", kNulo);  // an error line while the reader runs
    tpv::LeerparametrosGlobales(t.app());
    EXPECT_EQ(t->state<ParametrosCocina>().MailClave, QStringLiteral("clave-correo"));
    EXPECT_EQ(t->state<ParametrosCocina>().DadivaToken, QStringLiteral("token-dadiva"));
    const QStringList lineas = t->state<tpv::EstadoParametrosGlobales>().LineasEstado;
    // contains() on a string list compares whole lines, so this passes only when a line is the
    // bare key, with no equals sign or value after it.
    EXPECT_TRUE(lineas.contains("MAIL_CLAVE"));
    // An ordinary key is shown with its value after the equals sign; here the value is Null, so
    // nothing follows.
    EXPECT_TRUE(lineas.contains("IMPRIMIR_GRUPO_1 = "));
    // The status lines and the log are searched as one text, because a secret could come out
    // through either of them.
    const QString todo = lineas.join('\n') + diario();
    // The search is for part of a line, so "clave-correo" would also be found inside the stored
    // form with its two leading characters.
    for (const char *secreto : {"clave-correo", "token-dadiva", "licencia-recever", "clave-tienda"})
        EXPECT_FALSE(todo.contains(secreto)) << secreto;
}

TEST_P(ParametrosGlobalesTest, TableModesAndTheOnlineRequestFollowTheEngine)
{
    fila("CONTROL_MESAS", "S");
    fila("ACTUALIZA_ONLINE", "s");
    tpv::LeerparametrosGlobales(t.app());
    // The same row gives true on the server and false on the desktop file: the engine decides
    // whether the table mode can be used.
    EXPECT_EQ(t->state<ParametrosPantallaVentas>().ControlMesas, isServer());
    // The setting keeps the request in upper case for the rest of this run, while the row is
    // already back at N. A later read therefore finds no request and does not repeat it.
    EXPECT_EQ(t->state<ParametrosFilasCreadas>().ActualizaOnline, QStringLiteral("S"));
    EXPECT_EQ(valorGuardado("ACTUALIZA_ONLINE"), QVariant("N"));
    // The request is handed on as a file in the app's folder. Its ends are trimmed, so a closing
    // line break does not matter.
    EXPECT_EQ(t.folder().read("ConectorDadiva/input/update").value_or(QByteArray()).trimmed(), QByteArray("Actualizamos carta"));
}

// The version row is created at "0" so that this start runs the schema
// upgrade; when the database refuses the row, the version stays unread (-1).
TEST_P(ParametrosGlobalesTest, TheVersionRowCreatedSetsVersionZeroAndARefusedOneKeepsItUnread)
{
    for (const bool rechazada : {false, true}) {
        SCOPED_TRACE(rechazada ? "refused" : "created");
        // The accepted case leaves version 0 in memory. Without this reset the refused case could
        // not show that the version stays at -1.
        reiniciaParametros();
        // The accepted case has also left its row in the table; it has to go, or the second read
        // would have nothing to create.
        db().execute(QStringLiteral("DELETE FROM Parametros WHERE Codigo = 'VERSION_ACTUALIZA'"));
        // Both the rule and the trigger drop the insert without raising an error. The reader
        // therefore gets no failed statement to react to, and the version must still not be taken
        // as 0.
        if (rechazada)
            db().execute(isServer()
                             ? QStringLiteral("CREATE RULE sin_version AS ON INSERT TO parametros "
                                              "WHERE NEW.codigo = 'VERSION_ACTUALIZA' DO INSTEAD NOTHING")
                             : QStringLiteral("CREATE TRIGGER sin_version BEFORE INSERT ON Parametros "
                                              "WHEN NEW.Codigo = 'VERSION_ACTUALIZA' BEGIN SELECT RAISE(IGNORE); END"));
        tpv::LeerparametrosGlobales(t.app());
        // The refusal outlives the test's rows on a shared server database.
        if (rechazada)
            db().execute(isServer() ? QStringLiteral("DROP RULE sin_version ON parametros")
                                    : QStringLiteral("DROP TRIGGER sin_version"));
        // The two values mean different things to the start: 0 is a database whose upgrade has to
        // run, -1 is one whose version is not known.
        EXPECT_EQ(t->state<ParametrosCierre>().VersionBaseDatos, rechazada ? -1 : 0);
        EXPECT_EQ(filas("VERSION_ACTUALIZA"), rechazada ? 0 : 1);
        if (!rechazada) {
            EXPECT_EQ(valorGuardado("VERSION_ACTUALIZA"), QVariant("0"));
            EXPECT_EQ(db().query("SELECT Descripcion FROM Parametros WHERE Codigo = 'VERSION_ACTUALIZA'").value(0),
                      QVariant("Control para saber actualizar la base de datos "));
        }
    }
}

TEST_P(ParametrosGlobalesTest, AnUnreadableTableKeepsEveryDefaultAndCreatesNothing)
{
    // Counted before the connection is closed and again at the end through db(), which goes on
    // working after Connection1 is shut.
    const int antes = filas();
    t->state<tpv::DataEnvironment>().Connection1().close();
    // A value that is not the default, so the 15 below shows that defaults are put in place even
    // when no row can be read.
    t->state<ParametrosDocumentos>().DiasDevolucion = 3;
    tpv::LeerparametrosGlobales(t.app());
    EXPECT_EQ(t->state<ParametrosDocumentos>().DiasDevolucion, 15);
    EXPECT_TRUE(diario().contains("Error parametros globales"));
    EXPECT_EQ(filas(), antes);
}

// docs/ajustes.md states what each on/off setting holds when the table has no
// row of its own ("Sin fila: activo." / "Sin fila: apagado."), or the row the
// reading creates (its Defecto column): the till's second start on an empty
// table must agree with it.
TEST_P(ParametrosGlobalesTest, TheSettingsReferenceStatesEachSwitchAsTheReadingLeavesIt)
{
    // The source folder comes from the environment. If the variable is not set, the path does not
    // lead to the document and the next line stops the test.
    QFile fichero(qEnvironmentVariable("TPV_TEST_SOURCE_DIR") + QStringLiteral("/docs/ajustes.md"));
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(fichero.readAll());
    const qsizetype inicio = texto.indexOf(QStringLiteral("## Parámetros globales"));
    ASSERT_GE(inicio, 0);
    // The text is cut at the next second-level heading, so a key of the same name listed in
    // another section cannot answer for this one.
    const QStringList filasReferencia = texto.mid(inicio, texto.indexOf(QStringLiteral("\n## "), inicio + 1) - inicio)
                                            .split(QLatin1Char('\n'));

    db().execute(QStringLiteral("DELETE FROM Parametros"));
    reiniciaParametros();
    // The first read creates the rows and the second reads them back. The reference describes the
    // state after that, so a single read would not be the right thing to compare.
    tpv::LeerparametrosGlobales(t.app());
    tpv::LeerparametrosGlobales(t.app());
    const auto interruptores = tpv::InterruptoresParametrosGlobales(t.app());
    // Guards the loop below: with an empty or very short list it would pass without having
    // compared much.
    ASSERT_GT(interruptores.size(), 100);
    for (const auto &[clave, activo] : interruptores) {
        // The closing backtick and bar are part of the search, so PEDIDOS does not match the line
        // of PEDIDOS_SIN_REPARTO.
        const QString cabeza = QStringLiteral("| `%1` |").arg(clave);
        const auto fila = std::find_if(filasReferencia.begin(), filasReferencia.end(),
                                       [&](const QString &l) { return l.startsWith(cabeza); });
        // Has to stop the test, because the iterator is dereferenced just below and would point
        // past the end when the key has no line.
        ASSERT_NE(fila, filasReferencia.end()) << qPrintable(clave);
        const bool diceActivo = fila->contains(QStringLiteral("Sin fila: activo."));
        const bool diceApagado = fila->contains(QStringLiteral("Sin fila: apagado."));
        if (!diceActivo && !diceApagado) {
            // Only a row the reading creates may go without the phrase: its value is stated.
            EXPECT_FALSE(fila->startsWith(cabeza + QStringLiteral(" — |"))) << qPrintable(clave) << " no dice su valor";
            continue;
        }
        // At least one of the two phrases is present by now, so a line without "activo" says
        // "apagado", and comparing the one flag is enough.
        EXPECT_EQ(diceActivo, activo) << qPrintable(clave) << (activo ? " queda activo" : " queda apagado");
    }
}

// The automatic blind Z: the global window replaces the till's own unless
// that one is "N"; "sin horario" keeps it off; without a window, or with a
// blank one, nothing runs.
TEST_P(ParametrosGlobalesTest, TheAutomaticBlindZTakesItsWindowFromBothKinds)
{
    // The window and the on state are separate results. In the second case the till's "n" keeps
    // the global window out, leaving "sin horario". In the third the till's "sin horario" is
    // replaced by 20:00-05:00, and the closing stays off all the same.
    const struct {
        const char *local;  // the till's own key as read before; nullptr: no row
        QVariant activa;
        QVariant horario;   // invalid: no row
        bool esperada;
        // The window the till holds after the read. It can be a real one while the closing is off,
        // as in the fourth case, where the till's own 21:00-04:00 is kept but no global row
        // exists.
        const char *ventana;
        int filas;          // Z_CIEGA_AUTO_HORARIO rows afterwards
    } casos[] = {
        {nullptr, "S", "20:00-05:00", true, "20:00-05:00", 1},
        {"n", "S", "20:00-05:00", false, "sin horario", 1},
        {"sin horario", "S", "20:00-05:00", false, "20:00-05:00", 1},
        {"21:00-04:00", "s", QVariant(), false, "21:00-04:00", 0},
        {nullptr, kNulo, QVariant(), false, "sin horario", 0},
        // A blank window is no window: the closing stays off, the row kept.
        {nullptr, "S", "  ", false, "sin horario", 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.local ? c.local : "-") + " / " + c.activa.toString().toStdString());
        db().execute(QStringLiteral("DELETE FROM Parametros"));
        fila(QStringLiteral("Z_CIEGA_AUTO"), c.activa);
        // Tells a missing row from a blank one: an invalid QVariant writes nothing, while the two
        // spaces of the last case are stored as they are.
        if (c.horario.isValid())
            fila(QStringLiteral("Z_CIEGA_AUTO_HORARIO"), c.horario);
        reiniciaParametros();
        // Set by hand since reiniciaParametros does not touch this struct, and the read before may
        // have replaced the window. A null pointer becomes an empty string, as for a till without
        // the key.
        t->state<tpv::AjustesPantallaVentas>().ZCiegaAutoHorario = c.local ? QString::fromUtf8(c.local) : QString();
        tpv::LeerparametrosGlobales(t.app());
        EXPECT_EQ(t->state<ParametrosCierre>().ZetaCiegaAuto, c.esperada);
        EXPECT_EQ(t->state<tpv::AjustesPantallaVentas>().ZCiegaAutoHorario, QString::fromUtf8(c.ventana));
        // The read does not create this row: a case that starts without one ends with 0.
        EXPECT_EQ(filas(QStringLiteral("Z_CIEGA_AUTO_HORARIO")), c.filas);
    }
}

// The power-off hour: a time in the row is every till's; a blank row, "N"
// or a word leave the till's own; a missing row is created blank.
TEST_P(ParametrosGlobalesTest, ThePowerOffHourOfTheRowActsOnEveryTill)
{
    // The till's own hour and the row vary together. " 22:30 " is trimmed and replaces both an
    // empty hour and 21:00, while "N" leaves 21:00 and "tarde" leaves the empty one.
    const struct {
        const char *local;  // what the till's own key gave
        bool conFila;
        // Ignored when conFila is false, so the kNulo of the last case is not a stored Null but a
        // filler.
        QVariant fila;      // kNulo: a Null Valor
        const char *hora;
    } casos[] = {
        {"", true, " 22:30 ", "22:30"}, {"21:00", true, "22:30", "22:30"}, {"21:00", true, "N", "21:00"},
        {"", true, "tarde", ""},        {"", true, kNulo, ""},             {"21:00", false, kNulo, "21:00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.local) + " / " + c.fila.toString().toStdString());
        db().execute(QStringLiteral("DELETE FROM Parametros"));
        if (c.conFila)
            fila(QStringLiteral("Z_INICIA_APAGADO"), c.fila);
        reiniciaParametros();
        // Has to be set again in each round, because the case before may have left the row's hour
        // here.
        t->state<tpv::AjustesPantallaVentas>().ZIniciaApagado = QString::fromUtf8(c.local);
        tpv::LeerparametrosGlobales(t.app());
        EXPECT_EQ(t->state<tpv::AjustesPantallaVentas>().ZIniciaApagado, QString::fromUtf8(c.hora));
        // Holds for the case without a row too, since the read then creates it, and in the other
        // cases it shows that no second row was made.
        EXPECT_EQ(filas(QStringLiteral("Z_INICIA_APAGADO")), 1);
    }
}

// In shop mode the reading counts the tables outside the orders place.
TEST_P(ParametrosGlobalesTest, ShopModeCountsTheTablesOutsideTheOrdersPlace)
{
    for (const auto &[mesa, lugar] : {std::pair{"9001", "X001"}, {"9002", "X001"}, {"9003", "000"}})
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion, Lugar) VALUES (?, 'M', ?)"),
                     {QString::fromLatin1(mesa), QString::fromLatin1(lugar)});
    // The expected number is asked of the database, so tables that were there beforehand do not
    // upset the check.
    const qint64 fuera = db().query(QStringLiteral("SELECT COUNT(*) AS n FROM DefMesas WHERE Lugar <> '000'"))
                             .value(0)
                             .toLongLong();
    fila("ES_TIENDA", "S");
    tpv::LeerparametrosGlobales(t.app());
    EXPECT_EQ(t->state<ParametrosPantallaVentas>().NumeroMesasTienda, fuera);
    // Without this the comparison above could hold at 0 on both sides. The two tables in X001
    // count and 9003 in place 000 does not.
    EXPECT_GE(fuera, 2);
}

TEST_P(ParametrosGlobalesTest, OrdersModeShowsTheKitchenButtonAndMakesItsPlace)
{
    // Stored against the orders mode on purpose: by itself the N would hide the button, and the
    // mode has to win over it.
    fila("BOTONCOCINA", "N");
    fila("PEDIDOS", "s");
    tpv::LeerparametrosGlobales(t.app());
    EXPECT_TRUE(t->state<ParametrosCocina>().ModoPedidos);
    EXPECT_TRUE(t->state<ParametrosCocina>().BotonCocina);
    // Exactly one, so the place is neither missing nor entered twice.
    EXPECT_EQ(db().query("SELECT COUNT(*) FROM LugaresServicios WHERE Codigo = '000'").value(0).toInt(), 1);
}

// The automatic kitchen send stays configured, but under orders mode the
// start leaves none in force.
TEST_P(ParametrosGlobalesTest, OrdersModeStartsWithNoAutomaticKitchenSendInForce)
{
    // The configured flag and the one in force differ only in the first case, where orders mode
    // and the automatic send are both on. The other two show that each row alone does not cause
    // it.
    const struct {
        const char *pedidos;
        const char *cocinaAuto;
        bool configurada;
        bool enCurso;
    } casos[] = {
        {"S", "S", true, false},
        {"N", "S", true, true},
        {"S", "N", false, false},
    };
    // The till's own settings hold the key that would otherwise be added to them.
    t->state<tpv::EstadoParametrosLocales>().ClavesLeidas.insert(QStringLiteral("SIGUI_PLATOSOFFICE"));
    for (const auto &c : casos) {
        reiniciaParametros();
        // Removes just the two keys under test; rows that earlier rounds created may stay, as they
        // do not take part.
        db().execute(QStringLiteral("DELETE FROM Parametros WHERE Codigo IN ('PEDIDOS', 'COCINA_AUTO')"));
        fila("PEDIDOS", c.pedidos);
        fila("COCINA_AUTO", c.cocinaAuto);
        tpv::LeerparametrosGlobales(t.app());
        // Runs after the read because it works on the values that the read has just loaded; the
        // flags are checked once both have finished.
        tpv::AjustaParametrosDerivados(t.app());
        const auto &cocina = t->state<ParametrosCocina>();
        EXPECT_EQ(cocina.CocinaAuto, c.configurada) << c.pedidos << c.cocinaAuto;
        EXPECT_EQ(cocina.CocinaAutoActual, c.enCurso) << c.pedidos << c.cocinaAuto;
    }
}

TEST_P(ParametrosGlobalesTest, TheTillsOwnKeysComeFirst)
{
    // References into the app's state, taken once. The read changes these same objects, so the
    // checks below see its result through them.
    auto &restricciones = t->state<tpv::AjustesRestricciones>();
    auto &caja = t->state<tpv::AjustesCaja>();
    auto &cajonAuto = t->state<tpv::AjustesCajonAutomatico>();
    auto &pantallaLocal = t->state<tpv::AjustesPantallaVentas>();
    restricciones.ClaveAbrirMesa = true;
    restricciones.ClaveAnulaciones = false;
    restricciones.ClaveNuevoPrecio = true;
    caja.TarjetaPuntos = true;
    restricciones.PermiteBorrado = true;
    cajonAuto.CajonTipoLocal = QStringLiteral("5");
    caja.FamiliaDefecto = QStringLiteral("03");
    pantallaLocal.CobrarPlaning = true;
    // A blank row gives no family, so the till's "03" has to stay.
    fila("FAMILIA_DEFECTO", "   ");
    fila("COBRAR_PLANING", "N");
    pantallaLocal.ActivarParaLlevar = true;
    fila("ACTIVAR_PARA_LLEVAR", "N");
    fila("CLAVE_ABRIR_MESA", "N");
    // Null against an own value of false: the row must not turn the key on.
    fila("CLAVEANULACIONES", kNulo);
    fila("CLAVENUEVOPRECIO", "N");
    fila("TARJETA_PUNTOS", "s");
    fila("PERMITE_BORRADO", "N");
    fila("CAJON_TIPO", "3");
    tpv::LeerparametrosGlobales(t.app());
    EXPECT_TRUE(restricciones.ClaveAbrirMesa);
    EXPECT_FALSE(restricciones.ClaveAnulaciones);
    EXPECT_TRUE(restricciones.ClaveNuevoPrecio);
    EXPECT_TRUE(caja.TarjetaPuntos);
    // The exception in this test: here the row's N wins over the till's own true.
    EXPECT_FALSE(restricciones.PermiteBorrado);
    // The till's 5 is used although the shared row says 3, so tills on one database can have
    // different machines.
    EXPECT_EQ(t->state<ParametrosCobro>().CajonTipo, QStringLiteral("5"));
    EXPECT_EQ(caja.FamiliaDefecto, QStringLiteral("03"));
    EXPECT_TRUE(pantallaLocal.CobrarPlaning);
    EXPECT_TRUE(pantallaLocal.ActivarParaLlevar);
}

// A database without the machine-type row (its first start) still takes
// the till's own type, as every later start does.
TEST_P(ParametrosGlobalesTest, TheTillsOwnMachineTypeHoldsOnTheFirstStart)
{
    db().execute(QStringLiteral("DELETE FROM Parametros WHERE Codigo = 'CAJON_TIPO'"));
    t->state<tpv::AjustesCajonAutomatico>().CajonTipoLocal = QStringLiteral("5");
    tpv::LeerparametrosGlobales(t.app());
    // The row created on this start does not push the till's own type aside.
    EXPECT_EQ(t->state<ParametrosCobro>().CajonTipo, QStringLiteral("5"));
    // The created row holds the general default of 1. The till's 5 stays out of the shared table,
    // where other tills would read it.
    EXPECT_EQ(db().query(QStringLiteral("SELECT Valor FROM Parametros WHERE Codigo = 'CAJON_TIPO'")).value(0).toString(),
              QStringLiteral("1"));
}

// A start on an older file makes the counter rows of the till's series and
// of each place's, keeps the numbers already there and renews the drawer's
// description; a second start finds everything in place and writes
// nothing: on the desktop file it reads through while another connection
// holds the write lock, and no step fails.
TEST_P(ParametrosGlobalesTest, AnOlderFileGetsItsCounterRowsAndASecondStartWritesNothing)
{
    // The till's series takes part alongside those of the places, and B is also the series of BAR,
    // so the same counters are asked for twice.
    t->state<tpv::AjustesCaja>().SerieTerminal = QStringLiteral("B");
    db().execute(QStringLiteral("DELETE FROM ContadorDocumentos"));
    // A counter in use: losing the 41 would make the till number its documents from the start
    // again.
    db().execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TB', 41)"));
    // C appears twice and PAT has no series, so the rows cover a repeated series and a Null one.
    db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre, Serie) VALUES "
                                "('TER', 'Terraza', 'C'), ('BAR', 'Barra', 'B'), ('SAL', 'Salon', 'C'), "
                                "('PAT', 'Patio', NULL)"));
    fila(QStringLiteral("CAJON_TIPO"), QStringLiteral("1"));
    // Ordered by code, so that two snapshots can be compared as plain lists.
    const auto contadores = [&] {
        QStringList filas;
        for (auto rs = db().query(QStringLiteral("SELECT Codigo, Numero FROM ContadorDocumentos ORDER BY Codigo"));
             !rs.eof(); rs.moveNext())
            filas << rs.text(QStringLiteral("Codigo")) + u'=' + rs.text(QStringLiteral("Numero"));
        return filas;
    };
    // Includes the description and the value, so a row that is rewritten without a change in the
    // row count is still noticed.
    const auto parametros = [&] {
        QStringList filas;
        for (auto rs = db().query(QStringLiteral("SELECT Codigo, Descripcion, Valor FROM Parametros ORDER BY Codigo"));
             !rs.eof(); rs.moveNext())
            filas << rs.text(QStringLiteral("Codigo")) + u'|' + rs.text(QStringLiteral("Descripcion")) + u'|'
                         + rs.text(QStringLiteral("Valor"));
        return filas;
    };

    tpv::LeerparametrosGlobales(t.app());
    const QStringList hechos = contadores();
    // Two distinct series, B and C, with the three prefixes A, F and T make six counters. The
    // repeated C adds nothing, the Null series adds nothing, TB keeps 41 and the new ones begin at
    // 0.
    EXPECT_EQ(hechos, QStringList({"AB=0", "AC=0", "FB=0", "FC=0", "TB=41", "TC=0"}));
    EXPECT_EQ(db().query("SELECT Descripcion FROM Parametros WHERE Codigo = 'CAJON_TIPO'").value(0),
              QVariant("1CashDro 2CashLogic 3CGuard 4Glory 5VNE 6Gnbo 7ck 8ATC 9CCompact"));
    const QStringList guardados = parametros();
    EXPECT_FALSE(diario().contains(QStringLiteral("Error parametros globales"))) << qPrintable(diario());

    // Optional because the lock is taken on the desktop file alone; on the server the second read
    // runs without it and is judged by the unchanged rows.
    std::optional<tpv::db::Transaction> cerrojo;
    if (!isServer()) {
        t->state<tpv::DataEnvironment>().Connection1().close();
        // The short wait makes a blocked write give up quickly instead of holding up the test. The
        // setting belongs to the connection string, hence the closing and reconnecting.
        t.connectMain(connectionString() + QStringLiteral(";Busy Timeout=50"));
        // The transaction is opened on the fixture's connection, not on the one the reader uses;
        // on a shared connection the lock would not stand in its way.
        cerrojo.emplace(db());
    }
    tpv::LeerparametrosGlobales(t.app());
    // The lock has to cover the whole read and ends here, before the tables are compared.
    cerrojo.reset();
    EXPECT_EQ(contadores(), hechos);
    EXPECT_EQ(parametros(), guardados);
    // A write refused because of the lock would leave this line in the log, so its absence shows
    // that the second read did not try one.
    EXPECT_FALSE(diario().contains(QStringLiteral("Error parametros globales"))) << qPrintable(diario());
}

// Makes the suite's cases run for the engines; a TEST_P body without an instantiation would not be
// executed.
TPV_ENGINE_TEST_SUITE(ParametrosGlobalesTest);

} // namespace
