#include "core/data_environment.h"
#include "state/ajustes_terminal.h"
#include "startup/parametros_globales.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using tpv::ParametrosGlobales;
using tpv::test::TestApp;

class ParametrosGlobalesTest : public tpv::test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        t.connectMain(connectionString());
        t->state<tpv::AjustesTerminal>().CajaDefecto = QStringLiteral("1");
    }

    void fila(const QString &codigo, const QVariant &valor)
    {
        db().execute(QStringLiteral("INSERT INTO Parametros (Codigo, Descripcion, Valor) VALUES (?, 'prueba', ?)"),
                     {codigo, valor});
    }

    int filas(const QString &codigo = {})
    {
        return codigo.isEmpty()
                   ? db().query(QStringLiteral("SELECT COUNT(*) FROM Parametros")).value(0).toInt()
                   : db().query(QStringLiteral("SELECT COUNT(*) FROM Parametros WHERE Codigo = ?"), {codigo}).value(0).toInt();
    }

    QVariant valorGuardado(const QString &codigo)
    {
        return db().query(QStringLiteral("SELECT Valor FROM Parametros WHERE Codigo = ?"), {codigo}).value(0);
    }

    QString diario() { return QString::fromUtf8(t.folder().read(QStringLiteral("log_050324.dat")).value_or(QByteArray())); }

    ParametrosGlobales &pg() { return t->state<ParametrosGlobales>(); }

    TestApp t;
};

struct Caso {
    const char *clave;
    QVariant valor;  // null QVariant: a Null Valor
    std::function<QVariant(ParametrosGlobales &)> lee;
    QVariant esperado;
};

const QVariant kNulo;

TEST_P(ParametrosGlobalesTest, EachValueKindReadsItsRow)
{
    const Caso casos[] = {
        // S-flag: Null false, other values leave it.
        {"TICK_VER_OPERA", "S", [](auto &p) { return p.TickVerOpera; }, true},
        {"TICK_VER_OPERA", kNulo, [](auto &p) { return p.TickVerOpera; }, false},
        // S-flag strict, upper-cased or not.
        {"ANULACION_OPCIONES", "s", [](auto &p) { return p.AnulacionOpciones; }, true},
        {"ANULACION_OPCIONES", kNulo, [](auto &p) { return p.AnulacionOpciones; }, false},
        {"ARTICULO_NUEVO_AUTO", "s", [](auto &p) { return p.ArticuloNuevoAuto; }, false},
        {"IMPRIME_FIRMA_ALB", "x", [](auto &p) { return p.ImprimeFirmaAlb; }, false},
        // S-flag, Null true.
        {"DEVOL_EFECT", kNulo, [](auto &p) { return p.DevolEfect; }, true},
        {"DEVOL_EFECT", "n", [](auto &p) { return p.DevolEfect; }, false},
        // N-flag.
        {"LOGS_GRABAR", "n", [](auto &p) { return p.LogsGrabar; }, false},
        {"LOGS_GRABAR", kNulo, [](auto &p) { return p.LogsGrabar; }, true},
        {"LOGS_GRABAR", "x", [](auto &p) { return p.LogsGrabar; }, true},
        // Text: trimmed, upper-cased, Null fallback or unchanged.
        {"TEXTO_DOC_A", " Nota ", [](auto &p) { return p.TextoDocA; }, "Nota"},
        {"TEXTO_DOC_A", kNulo, [](auto &p) { return p.TextoDocA; }, "Albaran"},
        {"TEXTO_NOMB_IMPUESTO", kNulo, [](auto &p) { return p.TextoNombImpuesto; }, "IVA"},
        {"MODIFICA_T", "a", [](auto &p) { return p.ModificaT; }, "A"},
        {"_CODIGO_DISTRIB", kNulo, [](auto &p) { return p.CodigoDistribuidor; }, "0"},
        {"_CAB_LISTADO4", "   ", [](auto &p) { return p.CabListado4; }, ""},
        {"_CAB_LISTADO4", " a b ", [](auto &p) { return p.CabListado4; }, " a b "},
        // Numbers: halves to even, fallbacks, not numeric.
        {"DEVOLUCIONES_DIAS", " 30 ", [](auto &p) { return p.DiasDevolucion; }, 30},
        {"DEVOLUCIONES_DIAS", "abc", [](auto &p) { return p.DiasDevolucion; }, 15},
        {"BOTELLAS_VIP", "2,5", [](auto &p) { return p.BotellasVip; }, 2},
        {"BOTELLAS_VIP", "3,5", [](auto &p) { return p.BotellasVip; }, 4},
        {"IVA_VENTA", "10,5", [](auto &p) { return p.IvaVenta; }, 10.5},
        {"CODIGO_QR_DIMENSION", kNulo, [](auto &p) { return p.CodigoQrDimension; }, 175},
        {"MARGEN_TICKET", " 2 ", [](auto &p) { return p.MargenTicket; }, "2"},
        {"MARGEN_TICKET", "x", [](auto &p) { return p.MargenTicket; }, "0"},
        {"COCINA_PERFIL", "abc", [](auto &p) { return p.CocinaPerfil; }, 1},
        // Keys are upper-cased, not trimmed.
        {"iva_venta", "21", [](auto &p) { return p.IvaVenta; }, 21.0},
        {"IVA_VENTA ", "21", [](auto &p) { return p.IvaVenta; }, 8.0},
        // Rules told in words.
        {"TIPO_MONEDA", " sol ", [](auto &p) { return QStringList{p.TipoMoneda, p.SimboloMoneda, p.TextoNifCif, p.ComaDecimal ? "coma" : "punto"}; },
         QStringList{"SOL", " S/", "RUC", "punto"}},
        {"TIPO_MONEDA", "eus", [](auto &p) { return QStringList{p.SimboloMoneda, p.TextoNif, p.TextoCif}; }, QStringList{" €", "IFZ", "IFK"}},
        {"TEXTO_MENU", "", [](auto &p) { return QStringList{p.TextoMenu, p.TextoMenuSinMen ? "sin" : "con"}; }, QStringList{" ", "sin"}},
        {"TEXTO_MENU", "Carta del menu", [](auto &p) { return p.TextoMenuSinMen; }, false},
        {"PEDIDOS", "S", [](auto &p) { return p.BotonCocina; }, true},
        {"BOTELLAS_VIP", "2", [](auto &p) { return p.UsoBonos; }, true},
        {"TIPO_MESAS", "0", [](auto &p) { return p.TipoMesas; }, 2},
        // Payment, vouchers and services.
        {"BOTON_TARJETAS_SEG", "abc", [](auto &p) { return p.BotonTarjetasSeg; }, 10},
        {"BOTON_TARJETAS_SEG", "7.6", [](auto &p) { return p.BotonTarjetasSeg; }, 8},
        {"BOTON_TARJETAS_SEG", "7,6", [](auto &p) { return p.BotonTarjetasSeg; }, 7},
        {"BOTON_TARJETAS_SEG", "40000", [](auto &p) { return p.BotonTarjetasSeg; }, -1},
        {"COMBI_VENDEBOTELLA", kNulo, [](auto &p) { return p.CombiVendeBotella; }, true},
        {"HUELLA_ACTIVO", "s", [](auto &p) { return p.HuellaActivo; }, true},
        {"BOTELLAS_FAM", " 12 ", [](auto &p) { return p.BotellasFam; }, " 12 "},
        {"BOTELLAS_FAM", "ab", [](auto &p) { return p.BotellasFam; }, "0"},
        {"BOTELLAS_VIP", "300", [](auto &p) { return p.BotellasVip; }, 0},
        {"BONO_BOT_MAX", "", [](auto &p) { return p.BonoBotMax; }, 99.0},
        {"DTO_GAS_DESCRIP", "   ", [](auto &p) { return p.DtoGasDescrip; }, "Descuento"},
        {"CAJON_TIPO", " 3 ", [](auto &p) { return p.CajonTipo; }, "3"},
        {"HOTEL_TRANSPASO3", kNulo, [](auto &p) { return p.HotelTraspaso[3].Codigo; }, ""},
        {"HOTEL_TRANSPASO2", "SRV", [](auto &p) { return p.HotelTraspaso[2].Codigo; }, "SRV"},
        // Sales screen, modes, tables and articles.
        {"MULTI_N_TARIFA", kNulo, [](auto &p) { return p.NumeroTarifas; }, 10},
        {"MULTI_N_TARIFA", "12", [](auto &p) { return p.NumeroTarifas; }, 10},
        {"MULTI_N_TARIFA", "abc", [](auto &p) { return p.NumeroTarifas; }, 10},
        {"MULTI_N_TARIFA", "3", [](auto &p) { return p.NumeroTarifas; }, 3},
        {"MULTI_N_TARIFA", "0", [](auto &p) { return p.NumeroTarifas; }, 0},
        {"MULTI3_TEXTO", kNulo, [](auto &p) { return p.NombresTarifa[3]; }, "Tarifa 3"},
        {"MULTI10_TEXTO", "Terraza&255", [](auto &p) { return p.NombresTarifa[10]; }, "Terraza&255"},
        {"MOSTRAR_MULTIPLICAD", "s", [](auto &p) { return p.OcultarMultiplicador; }, false},
        {"MOSTRAR_MULTIPLICAD", "N", [](auto &p) { return p.OcultarMultiplicador; }, true},
        {"TEXTO_BOTON", "s", [](auto &p) { return p.TextoBoton; }, false},
        {"ES_TIENDA", "s", [](auto &p) { return p.EsTienda; }, true},
        {"FAMILIA_CALIFICADOR1", kNulo, [](auto &p) { return p.FamiliaCalificador1; }, "Comidas"},
        {"FAMILIA_CALIFICADOR2", kNulo, [](auto &p) { return p.FamiliaCalificador2; }, ""},
        {"ORDERNA_OPERADORES", kNulo, [](auto &p) { return p.OrdenaOperadoresPorNombre; }, true},
        {"ORDERNA_OPERADORES", "x", [](auto &p) { return p.OrdenaOperadoresPorNombre; }, false},
        {"CANTIDAD_0006", kNulo, [](auto &p) { return p.Cantidad0006; }, 0.0},
        {"CANTIDAD_0006", "2,5", [](auto &p) { return p.Cantidad0006; }, 2.5},
        // Kitchen, parked tickets and orders.
        {"COCINA_SONIDO", "", [](auto &p) { return p.CocinaSonido; }, false},
        {"COCINA_SONIDO", kNulo, [](auto &p) { return p.CocinaSonido; }, true},
        {"COCINA_AUTO", kNulo, [](auto &p) { return p.CocinaAuto && p.CocinaAutoActual; }, true},
        {"PARKING_MOSTRAR", "n", [](auto &p) { return p.ParkingMostrar; }, false},
        {"PARKING_MOSTRAR", "X", [](auto &p) { return p.ParkingMostrar; }, true},
        {"PARKING_OPERADOR", "S", [](auto &p) { return p.ParkingOperador; }, true},
        {"PEDIDOS_SIN_REPARTO", " S ", [](auto &p) { return p.BotonesPedidos; }, false},
        {"PEDIDOS_SIN_REPARTO", "s", [](auto &p) { return p.BotonesPedidos; }, true},
        {"TAMAÑOCOCINA", "3", [](auto &p) { return p.TamanoCocina; }, 3},
        {"COCINA_AVISADOR_TIPO", kNulo, [](auto &p) { return p.CocinaAvisadorTipo; }, "0"},
        {"CODIGO_CUBIERTO", "ABC", [](auto &p) { return p.CodigoCubierto; }, ""},
        {"CODIGO_REPARTO", "NOHAY", [](auto &p) { return p.CodigoReparto; }, ""},
        {"REPARTO_EMPRESA", " mia ", [](auto &p) { return p.RepartoEmpresa; }, "MIA"},
        {"MENU_LINEA_PVP10", "  s ", [](auto &p) { return p.MenuLineaPvp10; }, "S"},
        {"FASTFOOD_MITADMAYORVALOR", "s", [](auto &p) { return p.FastFoodMitadMayor; }, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.clave) + " = " + c.valor.toString().toStdString());
        db().execute(QStringLiteral("DELETE FROM Parametros"));
        fila(QString::fromUtf8(c.clave), c.valor);
        pg() = ParametrosGlobales{};
        tpv::LeerparametrosGlobales(t.app());
        EXPECT_EQ(c.lee(pg()), c.esperado);
    }
}

TEST_P(ParametrosGlobalesTest, SFlagLeavesTheSettingForOtherValuesAndDefaultsAreResetEachRead)
{
    fila("TICK_VER_OPERA", "x");
    fila("DESGLOSE_ALBARANES", "N");
    pg().TickVerOpera = true;
    pg().EsTienda = true;  // set earlier from the till's own key
    pg().DiasDevolucion = 99;
    tpv::LeerparametrosGlobales(t.app());
    EXPECT_TRUE(pg().TickVerOpera);
    EXPECT_EQ(pg().DiasDevolucion, 15);
    EXPECT_EQ(pg().IvaTienda, 8.0);  // takes IvaVenta when 0
    EXPECT_TRUE(pg().DesgloseAlbaranes);  // always in shop mode
}

TEST_P(ParametrosGlobalesTest, MissingRowsAreCreatedOnceWithTheirDefaults)
{
    db().execute(QStringLiteral("DELETE FROM Parametros"));
    tpv::LeerparametrosGlobales(t.app());
    const int creadas = filas();
    EXPECT_GT(creadas, 60);
    EXPECT_EQ(valorGuardado("TICK_VER_OPERA"), QVariant("N"));
    EXPECT_EQ(valorGuardado("TEXTO_MENU"), QVariant("Menú"));
    EXPECT_EQ(valorGuardado("CLAVE_SALIDA$"), QVariant("S"));
    EXPECT_EQ(valorGuardado("TEXTO_PRETICKET"), QVariant("COMPROBANTE"));
    EXPECT_EQ(db().query("SELECT Descripcion FROM Parametros WHERE Codigo = 'BOTON_TARJETAS'").value(0),
              QVariant("Boton pago tarjetas visible "));
    EXPECT_EQ(pg().TextoMenu, QStringLiteral("Menú "));
    EXPECT_EQ(pg().TipoMoneda, QStringLiteral("EURO"));
    EXPECT_EQ(pg().CodigoBarrArti, QStringLiteral("24"));
    EXPECT_EQ(pg().VersionBaseDatos, 0);
    EXPECT_EQ(valorGuardado("VERSION_ACTUALIZA"), QVariant("0"));
    EXPECT_EQ(filas("CONTROL_MESAS"), isServer() ? 1 : 0);

    // A second start inserts nothing and reads what the first one stored.
    tpv::LeerparametrosGlobales(t.app());
    EXPECT_EQ(filas(), creadas);
    EXPECT_EQ(pg().TextoMenu, QStringLiteral("Menú"));
    for (const char *codigo : {"TICK_VER_OPERA", "EMAIL_Z", "CODIGO_BARR_DEPT", "TIPO_MONEDA"})
        EXPECT_EQ(filas(codigo), 1) << codigo;
    EXPECT_EQ(db().query("SELECT Descripcion FROM Parametros WHERE Codigo = 'CAJON_TIPO'").value(0),
              QVariant("1CashDro 2CashLogic 3CGuard 4Glory 5VNE 6Gnbo 7ck 8ATC 9CCompact"));
}

TEST_P(ParametrosGlobalesTest, AGroupIsCreatedOnlyWhenNoneOfItsKeysIsStored)
{
    fila("CODIGO_BARR_DEPT", "21");
    fila("MENU_LINEA_PVP10", "S");
    fila("tipo_mesas", "x");  // not a number: created again, refused as a second row
    fila("BOTON_COLOR", "255");
    fila("PRETI_OFF", "N");
    tpv::LeerparametrosGlobales(t.app());
    EXPECT_EQ(filas("BOTON_TIPO") + filas("BOTON_TXT_COLOR"), 0);
    EXPECT_EQ(filas("PRETI_PARK"), 0);
    EXPECT_EQ(filas("CODIGO_BARR_ALBA"), 0);
    EXPECT_EQ(filas("ORDERMAN_ART_BLOQUE"), 0);
    EXPECT_EQ(filas("TIPO_MESAS"), 1);
    EXPECT_EQ(pg().CodigoBarrDept, QStringLiteral("21"));
    EXPECT_TRUE(pg().CodigoBarrAlba.isEmpty());
    EXPECT_EQ(pg().TipoMesas, 2);
}

TEST_P(ParametrosGlobalesTest, ARowErrorIsLoggedAndTheReadingGoesOn)
{
    fila("DEVOLUCIONES_DIAS", "70000");
    fila("IMPRIMIR_GRUPO_2", kNulo);
    fila("TEXTO_DOC_A", "Nota");
    pg().ImprimirGrupo2 = QStringLiteral("antes");
    tpv::LeerparametrosGlobales(t.app());
    EXPECT_EQ(pg().DiasDevolucion, 15);
    EXPECT_EQ(pg().ImprimirGrupo2, QStringLiteral("antes"));
    EXPECT_EQ(pg().TextoDocA, QStringLiteral("Nota"));
    const QString log = diario();
    EXPECT_TRUE(log.contains("Error parametros globales\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("Posible error en Parametros Globales en DEVOLUCIONES_DIAS\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("Posible error en Parametros Globales en IMPRIMIR_GRUPO_2\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("Terminado leer Parametros globales ...")) << log.toStdString();
}

TEST_P(ParametrosGlobalesTest, SecretsAreNeverShownNorLogged)
{
    fila("MAIL_CLAVE", "clave-correo");
    fila("DADIVA_TOKEN", "token-dadiva");
    fila("RECEVER_LICENCIA", "licencia-recever");
    fila("TIENDA_PASS", "clave-tienda");
    fila("IMPRIMIR_GRUPO_1", kNulo);  // an error line while the reader runs
    tpv::LeerparametrosGlobales(t.app());
    EXPECT_EQ(pg().MailClave, QStringLiteral("clave-correo"));
    EXPECT_EQ(pg().DadivaToken, QStringLiteral("token-dadiva"));
    const QStringList lineas = t->state<tpv::EstadoParametrosGlobales>().LineasEstado;
    EXPECT_TRUE(lineas.contains("MAIL_CLAVE"));
    EXPECT_TRUE(lineas.contains("IMPRIMIR_GRUPO_1 = "));
    const QString todo = lineas.join('\n') + diario();
    for (const char *secreto : {"clave-correo", "token-dadiva", "licencia-recever", "clave-tienda"})
        EXPECT_FALSE(todo.contains(secreto)) << secreto;
}

TEST_P(ParametrosGlobalesTest, TableModesAndTheOnlineRequestFollowTheEngine)
{
    fila("CONTROL_MESAS", "S");
    fila("ACTUALIZA_ONLINE", "s");
    tpv::LeerparametrosGlobales(t.app());
    EXPECT_EQ(pg().ControlMesas, isServer());
    EXPECT_EQ(pg().ActualizaOnline, QStringLiteral("S"));
    EXPECT_EQ(valorGuardado("ACTUALIZA_ONLINE"), QVariant("N"));
    EXPECT_EQ(t.folder().read("ConectorDadiva/input/update").value_or(QByteArray()).trimmed(), QByteArray("Actualizamos carta"));
}

TEST_P(ParametrosGlobalesTest, AnUnreadableTableKeepsEveryDefaultAndCreatesNothing)
{
    const int antes = filas();
    t->state<tpv::DataEnvironment>().Connection1().close();
    pg().DiasDevolucion = 3;
    tpv::LeerparametrosGlobales(t.app());
    EXPECT_EQ(pg().DiasDevolucion, 15);
    EXPECT_TRUE(diario().contains("Error parametros globales"));
    EXPECT_EQ(filas(), antes);
}

TEST_P(ParametrosGlobalesTest, OrdersModeShowsTheKitchenButtonAndMakesItsPlace)
{
    fila("BOTONCOCINA", "N");
    fila("PEDIDOS", "s");
    tpv::LeerparametrosGlobales(t.app());
    EXPECT_TRUE(pg().ModoPedidos);
    EXPECT_TRUE(pg().BotonCocina);
    EXPECT_EQ(db().query("SELECT COUNT(*) FROM LugaresServicios WHERE Codigo = '000'").value(0).toInt(), 1);
}

TEST_P(ParametrosGlobalesTest, TheTillsOwnKeysComeFirst)
{
    auto &a = t->state<tpv::AjustesTerminal>();
    a.ClaveAbrirMesa = true;
    a.ClaveAnulaciones = false;
    a.ClaveNuevoPrecio = true;
    a.TarjetaPuntos = true;
    a.PermiteBorrado = true;
    a.CajonTipoLocal = QStringLiteral("5");
    a.FamiliaDefecto = QStringLiteral("03");
    a.CobrarPlaning = true;
    fila("FAMILIA_DEFECTO", "   ");
    fila("COBRAR_PLANING", "N");
    a.ActivarParaLlevar = true;
    fila("ACTIVAR_PARA_LLEVAR", "N");
    fila("CLAVE_ABRIR_MESA", "N");
    fila("CLAVEANULACIONES", kNulo);
    fila("CLAVENUEVOPRECIO", "N");
    fila("TARJETA_PUNTOS", "s");
    fila("PERMITE_BORRADO", "N");
    fila("CAJON_TIPO", "3");
    tpv::LeerparametrosGlobales(t.app());
    EXPECT_TRUE(a.ClaveAbrirMesa);
    EXPECT_FALSE(a.ClaveAnulaciones);
    EXPECT_TRUE(a.ClaveNuevoPrecio);
    EXPECT_TRUE(a.TarjetaPuntos);
    EXPECT_FALSE(a.PermiteBorrado);
    EXPECT_EQ(pg().CajonTipo, QStringLiteral("5"));
    EXPECT_EQ(a.FamiliaDefecto, QStringLiteral("03"));
    EXPECT_TRUE(a.CobrarPlaning);
    EXPECT_TRUE(a.ActivarParaLlevar);
}

TPV_ENGINE_TEST_SUITE(ParametrosGlobalesTest);

} // namespace
