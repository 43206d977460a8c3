#include "startup/parametros_globales.h"

#include "state/ajustes_terminal.h"
#include "startup/servicios_arranque.h"
#include "startup/sondas_base.h"
#include "startup/filas_referencia.h"

#include "core/app.h"
#include "access/grupo_tablas.h"
#include "payment/arranque_cajon.h"
#include "state/estado_cajon.h"
#include "startup/puntos_valor.h"
#include "services/tabla_pincode.h"
#include "core/data_environment.h"
#include "core/error_programa.h"
#include "core/errores.h"
#include "core/numeracion.h"
#include "core/registro_diario.h"
#include "core/sondas_columnas.h"
#include "platform/command_catalog.h"
#include "services/pedidos_online.h"
#include "platform/vb_format.h"
#include "platform/statement_registry.h"

#include <QRegularExpression>
#include <QHash>
#include <QSet>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <variant>

namespace tpv {

namespace {

// The insert never adds a second row for a stored key, on either engine.
const db::CommandDef kComandosParametrosGlobales[] = {
    {"ParametrosGenerales", 1, "SELECT Codigo, Descripcion, Valor FROM Parametros ORDER BY codigo", nullptr, true},
    {"AñadeParametroGlobal", 1,
     "INSERT INTO Parametros (Codigo, Descripcion, Valor) SELECT n.c, n.d, n.v FROM "
     "(SELECT ? AS c, ? AS d, ? AS v) n WHERE NOT EXISTS (SELECT 1 FROM Parametros p WHERE p.Codigo = n.c)",
     "INSERT INTO Parametros (Codigo, Descripcion, Valor) SELECT n.c, n.d, n.v FROM "
     "(SELECT CAST(? AS citext) AS c, CAST(? AS text) AS d, CAST(? AS text) AS v) n "
     "WHERE NOT EXISTS (SELECT 1 FROM Parametros p WHERE p.Codigo = n.c)",
     false},
};
TPV_REGISTER_COMMANDS(kComandosParametrosGlobales);

using PG = ParametrosGlobales;

// How a row's Valor becomes its setting.
enum class Clase {
    SFlag,            // "S" true, Null false, anything else unchanged
    SFlagEstricto,    // "S" true, anything else and Null false
    SFlagNuloVerdad,  // "S" or Null true, anything else false
    NFlag,            // "N" false, anything else and Null true
    Texto,            // as stored; Null gives the fallback or leaves it
    TextoNuloError,   // as stored; Null is a row error
    Numero,           // numeric: converted; else the fallback or unchanged
    Presencia,        // only the row's presence counts
    Especial,         // told by the rule's own function
};

enum Opcion : unsigned {
    Mayus = 1,          // Valor upper-cased first
    Recorta = 2,        // Valor trimmed first
    FallbackAntes = 4,  // the fallback is assigned before Valor is read
    ConDefecto = 8,     // the setting takes its default before each read
    Secreto = 16,       // the value is never shown
};

using Destino = std::variant<std::monostate, bool PG::*, QString PG::*, short PG::*, qint32 PG::*, quint8 PG::*,
                             double PG::*>;

struct Lectura;
using Extra = void (*)(Lectura &, const QVariant &);

struct Regla {
    const char *clave;
    Clase clase;
    Destino destino;
    unsigned opciones = 0;
    const char *fallback = nullptr;
    Extra extra = nullptr;  // Especial: the whole rule; otherwise run after it
    const char *grupo = nullptr;  // seen mark shared by a group of keys
};

struct Lectura {
    App &app;
    PG &pg;
    QSet<QString> vistos;  // seen marks: keys and groups read
};

[[noreturn]] void errorNulo()
{
    throw ErrorPrograma(94, QStringLiteral("Uso no válido de Null"));
}

QString textoDe(const Regla &r, const QVariant &valor)
{
    QString t = valor.toString();
    if (r.opciones & Recorta)
        t = t.trimmed();
    if (r.opciones & Mayus)
        t = t.toUpper();
    return t;
}

template<typename T>
T convierteEntero(double n)
{
    const double r = std::nearbyint(n);  // halves to the even neighbour
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        throw ErrorPrograma(ErrorPrograma::kDesbordamiento, QStringLiteral("Desbordamiento"));
    return T(r);
}

// Stores a number (or its text) into the setting.
void asignaNumero(PG &pg, const Destino &d, double n, const QString &texto)
{
    if (auto m = std::get_if<short PG::*>(&d))
        pg.**m = convierteEntero<short>(n);
    else if (auto m = std::get_if<qint32 PG::*>(&d))
        pg.**m = convierteEntero<qint32>(n);
    else if (auto m = std::get_if<quint8 PG::*>(&d))
        pg.**m = convierteEntero<quint8>(n);
    else if (auto m = std::get_if<double PG::*>(&d))
        pg.**m = n;
    else if (auto m = std::get_if<QString PG::*>(&d))
        pg.**m = texto;
}

void asignaTexto(PG &pg, const Destino &d, const QString &t)
{
    if (auto m = std::get_if<QString PG::*>(&d)) {
        pg.**m = t;
        return;
    }
    // A fallback for a number setting.
    const auto n = fmt::parseNumber(t);
    asignaNumero(pg, d, n.value_or(0), t);
}

void asignaBool(PG &pg, const Destino &d, bool b)
{
    if (auto m = std::get_if<bool PG::*>(&d))
        pg.**m = b;
}

void aplica(Lectura &l, const Regla &r, const QVariant &valor)
{
    PG &pg = l.pg;
    const bool nulo = valor.isNull();
    if ((r.opciones & FallbackAntes) && r.fallback)
        asignaTexto(pg, r.destino, QString::fromUtf8(r.fallback));
    switch (r.clase) {
    case Clase::SFlag:
        if (nulo)
            asignaBool(pg, r.destino, false);
        else if (textoDe(r, valor) == u"S")
            asignaBool(pg, r.destino, true);
        break;
    case Clase::SFlagEstricto:
        asignaBool(pg, r.destino, !nulo && textoDe(r, valor) == u"S");
        break;
    case Clase::SFlagNuloVerdad:
        asignaBool(pg, r.destino, nulo || textoDe(r, valor) == u"S");
        break;
    case Clase::NFlag:
        asignaBool(pg, r.destino, nulo || textoDe(r, valor) != u"N");
        break;
    case Clase::Texto:
        if (!nulo)
            asignaTexto(pg, r.destino, textoDe(r, valor));
        else if (r.fallback)
            asignaTexto(pg, r.destino, QString::fromUtf8(r.fallback));
        break;
    case Clase::TextoNuloError:
        if (nulo)
            errorNulo();
        asignaTexto(pg, r.destino, textoDe(r, valor));
        break;
    case Clase::Numero: {
        const auto n = nulo ? std::nullopt : fmt::parseNumber(valor.toString().trimmed());
        if (n)
            asignaNumero(pg, r.destino, *n, textoDe(r, valor));
        else if (r.fallback)
            asignaTexto(pg, r.destino, QString::fromUtf8(r.fallback));
        break;
    }
    case Clase::Presencia:
    case Clase::Especial:
        break;
    }
    if (r.extra)
        r.extra(l, valor);
}

// --- Rules told in words.

void leeTipoMoneda(Lectura &l, const QVariant &valor)
{
    PG &pg = l.pg;
    if (!valor.isNull())
        pg.TipoMoneda = valor.toString().trimmed().toUpper();
    if (pg.TipoMoneda == u"EUS") {
        pg.SimboloMoneda = QStringLiteral(" €");
        pg.TextoNif = QStringLiteral("IFZ");
        pg.TextoCif = QStringLiteral("IFK");
        pg.TextoNifCif = QStringLiteral("IFZ / IFZ");
        pg.ComaDecimal = true;
    } else if (pg.TipoMoneda == u"SOL") {
        pg.SimboloMoneda = QStringLiteral(" S/");
        pg.TextoNif = pg.TextoCif = pg.TextoNifCif = QStringLiteral("RUC");
        pg.ComaDecimal = false;
    } else {
        pg.SimboloMoneda = QStringLiteral("€");
        pg.TextoNif = QStringLiteral("NIF");
        pg.TextoCif = QStringLiteral("CIF");
        pg.TextoNifCif = QStringLiteral("NIF / CIF");
        pg.ComaDecimal = true;
    }
}

void leeTextoMenu(Lectura &l, const QVariant &valor)
{
    PG &pg = l.pg;
    pg.TextoMenu = valor.isNull() ? QString() : valor.toString();
    if (pg.TextoMenu.isEmpty())
        pg.TextoMenu = QStringLiteral(" ");
    pg.TextoMenuSinMen = !pg.TextoMenu.toUpper().contains(QLatin1String("MEN"));
}

void leeSeriePorLugares(Lectura &l, const QVariant &valor)
{
    // Series by place is switched off: the series of a document is never
    // taken from the place.
    if (!valor.isNull() && valor.toString() == u"S")
        EscribeLog(l.app, QStringLiteral("La serie por lugares se desactiva"));
    l.pg.SeriePorLugares = false;
}

template<QString PG::*M>
void leeCabecera(Lectura &l, const QVariant &valor)
{
    const QString t = valor.isNull() ? QString() : valor.toString();
    l.pg.*M = t.trimmed().isEmpty() ? QString() : t;
}

void leeImprimeEntradas(Lectura &l, const QVariant &valor)
{
    if (!valor.isNull() && valor.toString().toUpper() == u"S")
        l.app.state<AjustesTerminal>().ImprimeEntradas = true;
}

void leeImprimeComensales(Lectura &l, const QVariant &valor)
{
    l.app.state<AjustesTerminal>().ImprimirComensales = !valor.isNull() && valor.toString().toUpper() == u"S";
}

void leeEsTienda(Lectura &l, const QVariant &)
{
    if (l.pg.EsTienda)
        l.pg.DesgloseAlbaranes = true;
}

void leeCombiVerPvp(Lectura &l, const QVariant &valor)
{
    l.pg.CombiVerPvp = !valor.isNull() && valor.toString().toUpper() == u"S" ? QStringLiteral("S")
                                                                              : QStringLiteral("N");
}

void leeParkingDesdeMesas(Lectura &l, const QVariant &valor)
{
    if (!valor.isNull() && valor.toString().toUpper() == u"S")
        l.pg.ParkingDesdeMesas = true;
}

void leeRepartoEmpresa(Lectura &l, const QVariant &valor)
{
    l.pg.RepartoEmpresa = valor.isNull() ? QString() : valor.toString().trimmed().toUpper();
}

void leeBotonesPedidos(Lectura &l, const QVariant &valor)
{
    l.pg.BotonesPedidos = valor.isNull() || valor.toString().trimmed() != u"S";
}

void leeTipoMesas(Lectura &l, const QVariant &valor)
{
    if (valor.isNull()) {
        l.pg.TipoMesas = 2;
        return;
    }
    const auto n = fmt::parseNumber(valor.toString().trimmed());
    if (!n)
        throw ErrorPrograma(ErrorPrograma::kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    l.pg.TipoMesas = convierteEntero<short>(*n);
}

void leeActualizaOnline(Lectura &l, const QVariant &valor)
{
    l.pg.ActualizaOnline = valor.isNull() ? QString() : valor.toString().toUpper();
}

// The number a text begins with ("." as the decimal point, blanks
// skipped); 0 when it does not begin with one.
double numeroInicial(const QString &texto)
{
    QString t = texto;
    t.remove(u' ');
    const QRegularExpression inicio(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const auto m = inicio.match(t);
    return m.hasMatch() ? m.captured(0).toDouble() : 0;
}

void leeBotonTarjetasSeg(Lectura &l, const QVariant &valor)
{
    if (valor.isNull() || !fmt::parseNumber(valor.toString().trimmed())) {
        l.pg.BotonTarjetasSeg = 10;
        return;
    }
    l.pg.BotonTarjetasSeg = convierteEntero<short>(numeroInicial(valor.toString()));
}

void leePincodeActualiza(Lectura &l, const QVariant &valor)
{
    const auto n = valor.isNull() ? std::nullopt : fmt::parseNumber(valor.toString().trimmed());
    if (!n)
        throw ErrorPrograma(ErrorPrograma::kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    l.pg.PincodeActualiza = convierteEntero<short>(*n);
}

void leeCajonTipo(Lectura &l, const QVariant &valor)
{
    l.pg.CajonTipo = valor.isNull() ? QStringLiteral("1") : valor.toString().trimmed();
    // The till's own setting wins.
    const QString local = l.app.state<AjustesTerminal>().CajonTipoLocal.trimmed();
    if (!local.isEmpty())
        l.pg.CajonTipo = local;
    auto &cajon = l.app.state<EstadoCajon>();
    const auto n = fmt::parseNumber(l.pg.CajonTipo);
    if (n && *n >= 2 && cajon.ConCajonAuto && l.app.state<AjustesTerminal>().CajonServidor)
        ArrancaSistemaCajon(l.app);
    if (!cajon.ConCajonAuto)
        return;
    MuestraBotonCajon(l.app, l.pg.CajonTipo);
}

template<QString PG::*M>
void textoOCero(Lectura &l, const QVariant &valor)
{
    const QString t = valor.isNull() ? QString() : valor.toString().trimmed();
    l.pg.*M = t.isEmpty() ? QStringLiteral("0") : t;
}

void leeDtoGasDescrip(Lectura &l, const QVariant &valor)
{
    const QString t = valor.isNull() ? QString() : valor.toString().trimmed();
    l.pg.DtoGasDescrip = t.isEmpty() ? QStringLiteral("Descuento") : t;
}

bool esS(const QVariant &valor)
{
    return !valor.isNull() && valor.toString().toUpper() == u"S";
}

void leeClaveAbrirMesa(Lectura &l, const QVariant &valor)
{
    auto &a = l.app.state<AjustesTerminal>();
    if (!a.ClaveAbrirMesa)
        a.ClaveAbrirMesa = esS(valor);
}

void leeClaveAnulaciones(Lectura &l, const QVariant &valor)
{
    if (esS(valor))
        l.app.state<AjustesTerminal>().ClaveAnulaciones = true;
}

void leeClaveNuevoPrecio(Lectura &l, const QVariant &valor)
{
    if (esS(valor))
        l.app.state<AjustesTerminal>().ClaveNuevoPrecio = true;
}

void leePermiteBorrado(Lectura &l, const QVariant &valor)
{
    l.app.state<AjustesTerminal>().PermiteBorrado = esS(valor);
}

void leeTarjetaPuntos(Lectura &l, const QVariant &valor)
{
    auto &a = l.app.state<AjustesTerminal>();
    a.TarjetaPuntos = a.TarjetaPuntos && esS(valor);
}

template<int N>
void leeHotelTraspaso(Lectura &l, const QVariant &valor)
{
    l.pg.HotelTraspaso[N].Codigo = valor.isNull() ? QString() : valor.toString();
}

void leeNumeroTarifas(Lectura &l, const QVariant &valor)
{
    const auto n = valor.isNull() ? std::nullopt : fmt::parseNumber(valor.toString().trimmed());
    l.pg.NumeroTarifas = !n || *n > 10 ? short(10) : convierteEntero<short>(*n);
}

template<int N>
void leeNombreTarifa(Lectura &l, const QVariant &valor)
{
    l.pg.NombresTarifa[N] = valor.isNull() ? QStringLiteral("Tarifa %1").arg(N) : valor.toString();
}

void leeCantidad0006(Lectura &l, const QVariant &valor)
{
    const auto n = valor.isNull() ? std::nullopt : fmt::parseNumber(valor.toString().trimmed());
    if (!n)
        throw ErrorPrograma(ErrorPrograma::kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    l.pg.Cantidad0006 = *n;
}

void leeFamiliaDefecto(Lectura &l, const QVariant &valor)
{
    if (!valor.isNull() && !valor.toString().trimmed().isEmpty())
        l.app.state<AjustesTerminal>().FamiliaDefecto = valor.toString();
}

void leeCobrarPlaning(Lectura &l, const QVariant &valor)
{
    if (esS(valor))
        l.app.state<AjustesTerminal>().CobrarPlaning = true;
}

void leeMostrarMultiplicador(Lectura &l, const QVariant &valor)
{
    if (!valor.isNull())
        l.pg.OcultarMultiplicador = valor.toString().toUpper() != u"S";
}

void leeOrdenaOperadores(Lectura &l, const QVariant &valor)
{
    if (!valor.isNull())
        l.pg.OrdenaOperadoresPorNombre = valor.toString().toUpper() == u"S";
}

void leePedidosModo(Lectura &l, const QVariant &valor)
{
    l.pg.ModoPedidos = esS(valor);
    if (l.pg.ModoPedidos) {
        CompruebaLugarPedidos(l.app);
        l.pg.BotonCocina = true;
    }
}

void leeCocinaAuto(Lectura &l, const QVariant &valor)
{
    l.pg.CocinaAuto = l.pg.CocinaAutoActual = valor.isNull() || valor.toString().toUpper() == u"S";
}

void leeParkingMostrar(Lectura &l, const QVariant &valor)
{
    if (!valor.isNull() && valor.toString().toUpper() == u"N")
        l.pg.ParkingMostrar = false;
}

void leeActivarParaLlevar(Lectura &l, const QVariant &valor)
{
    auto &a = l.app.state<AjustesTerminal>();
    if (!a.ActivarParaLlevar)
        a.ActivarParaLlevar = esS(valor);
}

void leeMailClave(Lectura &l, const QVariant &valor)
{
    l.pg.MailClave = valor.isNull() ? QString() : valor.toString();
}

// clang-format off
const Regla kReglas[] = {
    // Documents, printing and company.
    {"TICK_VER_OPERA", Clase::SFlag, &PG::TickVerOpera},
    {"TEXTO_PRETICKET", Clase::Texto, &PG::TextoPreticket, FallbackAntes | ConDefecto, "COMPROBANTE"},
    {"DESGLOSE_ALBA_IMP", Clase::SFlagEstricto, &PG::DesgloseAlbaImp, Mayus},
    {"PRETI_DEFECTO", Clase::Texto, &PG::PretiDefecto, Recorta | ConDefecto, "N"},
    {"PRETI_OFF", Clase::Texto, &PG::PretiOff, Recorta | ConDefecto, "N"},
    {"PRETI_PARK", Clase::Texto, &PG::PretiPark, Recorta | ConDefecto, "N"},
    {"MARGEN_TICKET", Clase::Numero, &PG::MargenTicket, Recorta | ConDefecto, "0"},
    {"TEXTO_MENU", Clase::Especial, {}, 0, nullptr, leeTextoMenu},
    {"RECARGO_EQUIVALENCIA", Clase::Presencia, {}},
    {"TIPO_MONEDA", Clase::Especial, {}, 0, nullptr, leeTipoMoneda},
    {"CODIGO_BARR_ALBA", Clase::Texto, &PG::CodigoBarrAlba, Recorta, "26", nullptr, "CODIGO_BARR_"},
    {"CODIGO_BARR_ARTI", Clase::Texto, &PG::CodigoBarrArti, Recorta, "24", nullptr, "CODIGO_BARR_"},
    {"CODIGO_BARR_DEPT", Clase::Texto, &PG::CodigoBarrDept, Recorta, "20", nullptr, "CODIGO_BARR_"},
    {"CODIGO_QR_DIMENSION", Clase::Numero, &PG::CodigoQrDimension, 0, "175"},
    {"CODIGO_QR_LOCAL", Clase::Texto, &PG::CodigoQrLocal, Recorta, "6591"},
    {"SERIE_POR_LUGARES", Clase::Especial, &PG::SeriePorLugares, ConDefecto, nullptr, leeSeriePorLugares},
    {"TEXTO_DOC_T", Clase::Texto, &PG::TextoDocT, Recorta | ConDefecto},
    {"TEXTO_DOC_F", Clase::Texto, &PG::TextoDocF, Recorta | ConDefecto},
    {"TEXTO_DOC_A", Clase::Texto, &PG::TextoDocA, Recorta | ConDefecto},
    {"TEXTO_NOMB_IMPUESTO", Clase::Texto, &PG::TextoNombImpuesto, Recorta | ConDefecto, "IVA"},
    {"TEXTO_IMPUESTOS", Clase::Texto, &PG::TextoImpuestos, Recorta | ConDefecto, "IVA incluido"},
    {"ANULACION_OPCIONES", Clase::SFlagEstricto, &PG::AnulacionOpciones, Mayus | ConDefecto},
    {"DEVOLUCIONES_DIAS", Clase::Numero, &PG::DiasDevolucion, Recorta | ConDefecto},
    {"IMPRIME_ENTRADAS_COD", Clase::SFlagEstricto, &PG::ImprimeEntradasCod, Mayus | ConDefecto},
    {"IMPRIME_ENTRADAS", Clase::Especial, {}, 0, nullptr, leeImprimeEntradas},
    {"IMPRIME_OBSERVA", Clase::SFlagEstricto, &PG::ImprimeObserva, Mayus},
    {"IMPRIMIR_GRUPO", Clase::SFlagEstricto, &PG::ImprimirGrupo, Mayus},
    {"IMPRIMIR_GRUPO_1", Clase::TextoNuloError, &PG::ImprimirGrupo1},
    {"IMPRIMIR_GRUPO_2", Clase::TextoNuloError, &PG::ImprimirGrupo2},
    {"IMPRIMIR_GRUPO_3", Clase::TextoNuloError, &PG::ImprimirGrupo3},
    {"IMPRIMIR_GRUPO_4", Clase::TextoNuloError, &PG::ImprimirGrupo4},
    {"IMPRIMIR_GRUPO_5", Clase::TextoNuloError, &PG::ImprimirGrupo5},
    {"IVA_VENTA", Clase::Numero, &PG::IvaVenta, ConDefecto},
    {"IVATIENDA", Clase::Numero, &PG::IvaTienda},
    {"_CAB_LISTADO1", Clase::Especial, {}, 0, nullptr, leeCabecera<&PG::CabListado1>},
    {"_CAB_LISTADO2", Clase::Especial, {}, 0, nullptr, leeCabecera<&PG::CabListado2>},
    {"_CAB_LISTADO3", Clase::Especial, {}, 0, nullptr, leeCabecera<&PG::CabListado3>},
    {"_CAB_LISTADO4", Clase::Especial, {}, 0, nullptr, leeCabecera<&PG::CabListado4>},
    {"_CAB_LISTADO5", Clase::Especial, {}, 0, nullptr, leeCabecera<&PG::CabListado5>},
    {"_CAB_LISTADO6", Clase::Especial, {}, 0, nullptr, leeCabecera<&PG::CabListado6>},
    {"_CAB_LISTADO7", Clase::Especial, {}, 0, nullptr, leeCabecera<&PG::CabListado7>},
    {"MOSTRAR_REP_ULTIMO", Clase::SFlagEstricto, &PG::MostrarRepUltimo, Mayus},
    {"ALBARAN_PAGO_CONTADO", Clase::SFlagEstricto, &PG::AlbaranPagoContado, Mayus},
    {"IMPRIMIR_PLATOS_MENU", Clase::SFlagEstricto, &PG::ImprimirPlatosMenu, Mayus | ConDefecto},
    {"DESGLOSE_ALB_PANAD", Clase::SFlagEstricto, &PG::DesgloseAlbPanad, Mayus},
    {"DESGLOSE_ALBARANES", Clase::SFlagEstricto, &PG::DesgloseAlbaranes, Mayus | ConDefecto},
    {"_CODIGO_DISTRIB", Clase::Texto, &PG::CodigoDistribuidor, ConDefecto, "0"},
    {"MODIFICA_T", Clase::Texto, &PG::ModificaT, Mayus | ConDefecto, "N"},
    {"MODIFICA_F", Clase::Texto, &PG::ModificaF, Mayus | ConDefecto, "N"},
    {"IMPRIME_FIRMA_ALB", Clase::SFlagEstricto, &PG::ImprimeFirmaAlb, Mayus | ConDefecto},
    {"IMPRIME_HORA_APER", Clase::SFlagEstricto, &PG::ImprimeHoraApertura, Mayus | ConDefecto},
    {"T_INVITACION", Clase::Texto, &PG::TextoInvitacion, ConDefecto},
    {"CONCEPTO_TIEMPO", Clase::Texto, &PG::ConceptoTiempo, ConDefecto, ""},
    {"IMPRIME_LUGAR", Clase::SFlagEstricto, &PG::ImprimeLugar, Mayus | ConDefecto},
    {"IMPRIME_HORA", Clase::SFlagEstricto, &PG::ImprimeHora, Mayus},
    {"IMPRIME_COMENSALES", Clase::Especial, {}, 0, nullptr, leeImprimeComensales},
    {"ACTIVARALBARANFACT", Clase::SFlagEstricto, &PG::ActivarAlbaranFact, Mayus | ConDefecto},
    {"_CODIGOPOSTAL", Clase::TextoNuloError, &PG::EmpresaCodigoPostal},
    {"_NIF", Clase::TextoNuloError, &PG::EmpresaNif},
    {"_NOMBRE", Clase::TextoNuloError, &PG::EmpresaNombre},
    {"_POBLACION", Clase::TextoNuloError, &PG::EmpresaPoblacion},
    {"_PROVINCIA", Clase::TextoNuloError, &PG::EmpresaProvincia},

    // Modes and start-up switches.
    {"ES_TIENDA", Clase::SFlagEstricto, &PG::EsTienda, Mayus, nullptr, leeEsTienda},
    {"BOTONCOCINA", Clase::SFlagEstricto, &PG::BotonCocina, Mayus | ConDefecto},
    {"PEDIDOS", Clase::Especial, &PG::ModoPedidos, ConDefecto, nullptr, leePedidosModo},
    {"CAMARA_SEGUR_TIPO", Clase::Numero, &PG::CamaraSegurTipo, 0, "0"},
    {"CAMARA_BORRA_LINEA", Clase::SFlagEstricto, &PG::CamaraBorraLinea, Mayus | ConDefecto},
    {"USO_BONOS", Clase::SFlagEstricto, &PG::UsoBonos, Mayus | ConDefecto},
    {"CONTROL_STOCK_DIA", Clase::SFlagEstricto, &PG::ControlStockDia, Mayus | ConDefecto},
    {"BOTELLAS_VIP", Clase::Numero, &PG::BotellasVip, ConDefecto, "0"},
    {"RESPONSABLE_LUGAR", Clase::SFlagEstricto, &PG::ResponsableLugar, Mayus | ConDefecto},
    {"CONTROL_MESAS", Clase::SFlagNuloVerdad, &PG::ControlMesas, Mayus},
    {"VERSION_ACTUALIZA", Clase::Numero, &PG::VersionBaseDatos, ConDefecto, "0"},
    {"HORARIO_CIERRE", Clase::Texto, &PG::HorarioCierre, 0, "5:59"},
    {"IMPRIME_COMISIONES", Clase::SFlagEstricto, &PG::ImprimeComisiones, Mayus},
    {"ORDENACION_DTACTIL", Clase::SFlagEstricto, &PG::OrdenacionDtactil, Mayus | ConDefecto},
    {"TIENDA_OPER_MESA", Clase::SFlagEstricto, &PG::TiendaOperMesa},
    {"ACTIVAR_LLEVAR_ALL", Clase::SFlagNuloVerdad, &PG::ActivarLlevarAll, Mayus | ConDefecto},

    // Settings whose rows are created when missing.
    {"Z_IMP_DESCUADRE", Clase::SFlagEstricto, &PG::ZImpDescuadre, Recorta},
    {"PARKING_D_MESAS", Clase::Especial, {}, 0, nullptr, leeParkingDesdeMesas},
    {"BOTON_TARJETAS_SEG", Clase::Especial, &PG::BotonTarjetasSeg, ConDefecto, nullptr, leeBotonTarjetasSeg},
    {"TRASPASO_MESA_PVP", Clase::Texto, &PG::TraspasoMesaPvp, 0, "S"},
    {"CAJA_LUGAR", Clase::SFlagEstricto, &PG::CajaLugar, Mayus | ConDefecto},
    {"COCINA_IMP_TODO", Clase::SFlagEstricto, &PG::CocinaImpTodo, Mayus},
    {"FASTFOOD_MODEXTRA", Clase::TextoNuloError, &PG::FastFoodModExtra},
    {"FASTFOOD_MITADMAYORVALOR", Clase::SFlagEstricto, &PG::FastFoodMitadMayor},
    {"ORDERMAN_ART_BLOQUE", Clase::Texto, &PG::OrdermanArtBloque, Recorta | Mayus, "N"},
    {"MENU_LINEA_PVP10", Clase::Texto, &PG::MenuLineaPvp10, Recorta | Mayus | ConDefecto, "N"},
    {"ENVIO_HORARIO_CAJAS", Clase::Texto, &PG::EnvioHorarioCajas, ConDefecto, ""},
    {"ENVIO_TIEMPO_CAJAS", Clase::Numero, &PG::EnvioTiempoCajas, ConDefecto, ""},
    {"COMBI_VER_PVP", Clase::Especial, {}, 0, nullptr, leeCombiVerPvp},
    {"Z_IMP_DTALL_MOV", Clase::SFlagEstricto, &PG::ZImpDetalleMov, Mayus},
    {"MAIL_DTALL_MOV", Clase::SFlagEstricto, &PG::MailDetalleMov, Mayus},
    {"COCINA_PERFIL", Clase::Numero, &PG::CocinaPerfil, FallbackAntes | ConDefecto, "1"},
    {"CLAVE_ENTRADA$", Clase::SFlagEstricto, &PG::ClaveEntrada, Mayus, nullptr, nullptr, "CLAVE_MOV_CAJA"},
    {"CLAVE_SALIDA$", Clase::SFlagEstricto, &PG::ClaveSalida, Mayus, nullptr, nullptr, "CLAVE_MOV_CAJA"},
    {"EPR_CLIENTESVARIOS", Clase::Presencia, {}},
    {"REPARTO_EMPRESA", Clase::Especial, &PG::RepartoEmpresa, ConDefecto, nullptr, leeRepartoEmpresa},
    {"COPIASDESEGURIDAD", Clase::SFlagEstricto, &PG::CopiasDeSeguridad, Mayus},
    {"LOGS_GRABAR", Clase::NFlag, &PG::LogsGrabar, Mayus},
    {"DEVOL_EFECT", Clase::SFlagNuloVerdad, &PG::DevolEfect, Mayus},
    {"ARTICULO_NUEVO_AUTO", Clase::SFlagEstricto, &PG::ArticuloNuevoAuto},
    {"ARTICULO_NUEVO_FAM", Clase::SFlagEstricto, &PG::ArticuloNuevoFam},
    {"ACTUALIZA_ONLINE", Clase::Especial, {}, 0, nullptr, leeActualizaOnline},
    {"CODIGO_REPARTO", Clase::Numero, &PG::CodigoReparto, ConDefecto, ""},
    {"PARKING_CAJON_KO", Clase::SFlagNuloVerdad, &PG::ParkingCajonKo, Mayus | ConDefecto},
    {"MAIL_TIPO_AUTO", Clase::Texto, &PG::MailTipoAuto, ConDefecto, "3"},
    {"ARTICULO_EDICION", Clase::Presencia, {}},
    {"TIPO_MESAS", Clase::Especial, {}, 0, nullptr, leeTipoMesas},
    {"CAJON_IMP_COBRO", Clase::SFlagNuloVerdad, &PG::CajonImpCobro, ConDefecto},
    {"PEDIDOS_SIN_REPARTO", Clase::Especial, &PG::BotonesPedidos, ConDefecto, nullptr, leeBotonesPedidos},
    {"AFORO_MAXIMO", Clase::Numero, &PG::AforoMaximo, ConDefecto, "0"},
    {"Z_IMP_DOCUM", Clase::SFlagNuloVerdad, &PG::ZImpDocum, Recorta | ConDefecto},
    // Payment, vouchers, access keys and services.
    {"CONTROL_PRESENCIA_ON", Clase::SFlagNuloVerdad, &PG::ControlPresenciaOn, Mayus},
    {"HUELLA_ACTIVO", Clase::SFlagNuloVerdad, &PG::HuellaActivo, Mayus},
    {"BOTON_TARJETAS", Clase::SFlagEstricto, &PG::BotonTarjetas, Mayus},
    {"UNION_CHUPITO", Clase::Texto, &PG::UnionChupito, 0, ""},
    {"UNION_COPALICOR", Clase::Texto, &PG::UnionCopaLicor, 0, ""},
    {"UNION_AUXLICOR", Clase::Texto, &PG::UnionAuxLicor, 0, ""},
    {"UNION_COMBINADO", Clase::Texto, &PG::UnionCombinado, 0, ""},
    {"PINCODE_ACTUALIZA", Clase::Especial, {}, 0, nullptr, leePincodeActualiza},
    {"CAJON_TIPO", Clase::Especial, {}, 0, nullptr, leeCajonTipo},
    {"DTO_GAS_DESCRIP", Clase::Especial, {}, 0, nullptr, leeDtoGasDescrip},
    {"DTO_LIMITE_01", Clase::Numero, &PG::DtoLimite01, 0, "0"},
    {"DTO_GAS_01", Clase::Numero, &PG::DtoGas01, 0, "0"},
    {"DTO_LIMITE_02", Clase::Numero, &PG::DtoLimite02, 0, "0"},
    {"DTO_GAS_02", Clase::Numero, &PG::DtoGas02, 0, "0"},
    {"BOTELLAS_VIP_TIPO", Clase::Especial, &PG::BotellasVipTipo, ConDefecto, nullptr, textoOCero<&PG::BotellasVipTipo>},
    {"BONO_BOT_MAX", Clase::Numero, &PG::BonoBotMax, ConDefecto, "99"},
    {"COBRAR_CALCULADORA", Clase::SFlagEstricto, &PG::CobrarCalculadora, Mayus},
    {"COMBI_VENDEBOTELLA", Clase::SFlagNuloVerdad, &PG::CombiVendeBotella, Mayus | ConDefecto},
    {"BOTELLAS_FAM", Clase::Numero, &PG::BotellasFam, ConDefecto, "0"},
    {"CLAVE_ABRIR_MESA", Clase::Especial, {}, 0, nullptr, leeClaveAbrirMesa},
    {"PERMITE_BORRADO", Clase::Especial, {}, 0, nullptr, leePermiteBorrado},
    {"CLAVEANULACIONES", Clase::Especial, {}, 0, nullptr, leeClaveAnulaciones},
    {"CLAVENUEVOPRECIO", Clase::Especial, {}, 0, nullptr, leeClaveNuevoPrecio},
    {"TARJETA_PUNTOS", Clase::Especial, {}, 0, nullptr, leeTarjetaPuntos},
    {"HOTEL_TRANSPASO", Clase::Especial, {}, 0, nullptr, leeHotelTraspaso<1>},
    {"HOTEL_TRANSPASO2", Clase::Especial, {}, 0, nullptr, leeHotelTraspaso<2>},
    {"HOTEL_TRANSPASO3", Clase::Especial, {}, 0, nullptr, leeHotelTraspaso<3>},
    {"HOTEL_TRANSPASO4", Clase::Especial, {}, 0, nullptr, leeHotelTraspaso<4>},
    {"HOTEL_TRANSPASO5", Clase::Especial, {}, 0, nullptr, leeHotelTraspaso<5>},
    {"HOTEL_TIPO", Clase::Texto, &PG::HotelTipo, ConDefecto, "0"},
    // Sales screen, modes, tables and articles.
    {"ES_PELUQUERIA", Clase::SFlagEstricto, &PG::EsPeluqueria, Mayus | ConDefecto},
    {"ES_HOSPITAL", Clase::SFlagEstricto, &PG::EsHospital, Mayus | ConDefecto},
    {"SISTEMA_RED", Clase::SFlagEstricto, &PG::SistemaRed, Mayus},
    {"CAMBIA_OPER_ABRE", Clase::SFlagEstricto, &PG::CambiaOperAbre, Mayus},
    {"PLANING_NUMERO", Clase::SFlagEstricto, &PG::PlaningNumero, Mayus},
    {"PLANING_GRAFICO", Clase::SFlagEstricto, &PG::PlaningGrafico, Mayus},
    {"COBRAR_PLANING", Clase::Especial, {}, 0, nullptr, leeCobrarPlaning},
    {"TIEMPOAPERTURAMESA", Clase::SFlagEstricto, &PG::TiempoAperturaMesa, Mayus | ConDefecto},
    {"CIERRE_MESAS_ABIERTA", Clase::SFlagEstricto, &PG::CierreMesasAbierta, Mayus},
    {"MULTI_TARIFA", Clase::SFlagEstricto, &PG::MultiTarifa, Mayus | ConDefecto},
    {"MULTITARIFA_PERSIS", Clase::SFlagEstricto, &PG::MultiTarifaPersistente, Mayus | ConDefecto},
    {"MULTI_N_TARIFA", Clase::Especial, &PG::NumeroTarifas, ConDefecto, nullptr, leeNumeroTarifas},
    {"MULTI1_TEXTO", Clase::Especial, {}, 0, nullptr, leeNombreTarifa<1>},
    {"MULTI2_TEXTO", Clase::Especial, {}, 0, nullptr, leeNombreTarifa<2>},
    {"MULTI3_TEXTO", Clase::Especial, {}, 0, nullptr, leeNombreTarifa<3>},
    {"MULTI4_TEXTO", Clase::Especial, {}, 0, nullptr, leeNombreTarifa<4>},
    {"MULTI5_TEXTO", Clase::Especial, {}, 0, nullptr, leeNombreTarifa<5>},
    {"MULTI6_TEXTO", Clase::Especial, {}, 0, nullptr, leeNombreTarifa<6>},
    {"MULTI7_TEXTO", Clase::Especial, {}, 0, nullptr, leeNombreTarifa<7>},
    {"MULTI8_TEXTO", Clase::Especial, {}, 0, nullptr, leeNombreTarifa<8>},
    {"MULTI9_TEXTO", Clase::Especial, {}, 0, nullptr, leeNombreTarifa<9>},
    {"MULTI10_TEXTO", Clase::Especial, {}, 0, nullptr, leeNombreTarifa<10>},
    {"USAR_OFERTAS", Clase::SFlagEstricto, &PG::UsarOfertas, Mayus | ConDefecto},
    {"OFERTAS_PRECIO_0", Clase::SFlagEstricto, &PG::OfertasPrecio0, Mayus | ConDefecto},
    {"FAMILIA_DEFECTO", Clase::Especial, {}, 0, nullptr, leeFamiliaDefecto},
    {"ORDENA_FAMILIAS", Clase::SFlagEstricto, &PG::OrdenaFamilias, Mayus},
    {"ORDERNA_OPERADORES", Clase::Especial, &PG::OrdenaOperadoresPorNombre, ConDefecto, nullptr, leeOrdenaOperadores},
    {"TEXTO_BOTON", Clase::SFlagEstricto, &PG::TextoBoton, ConDefecto},
    {"MOSTRAR_MULTIPLICAD", Clase::Especial, &PG::OcultarMultiplicador, ConDefecto, nullptr, leeMostrarMultiplicador},
    {"SALVAPANTALLAS", Clase::Numero, &PG::Salvapantallas, 0, "0"},
    {"USA_MULTI_OPER", Clase::SFlagEstricto, &PG::UsaMultiOperador, Mayus | ConDefecto},
    {"DESCUENTOLINEA", Clase::SFlagNuloVerdad, &PG::DescuentoLinea, Mayus | ConDefecto},
    {"FAMILIA_CALIFICADOR1", Clase::Texto, &PG::FamiliaCalificador1, ConDefecto},
    {"FAMILIA_CALIFICADOR2", Clase::Texto, &PG::FamiliaCalificador2, ConDefecto, ""},
    {"FAMILIA_CALIFICADOR3", Clase::Texto, &PG::FamiliaCalificador3, ConDefecto, ""},
    {"MOSTRAR_NUEVO_ARTICU", Clase::SFlagNuloVerdad, &PG::MostrarNuevoArticulo, Mayus | ConDefecto},
    {"MOSTRAR_PRESUPUESTO", Clase::SFlagNuloVerdad, &PG::MostrarPresupuesto, Mayus | ConDefecto},
    {"MOSTRAR_CONFIG_MENUS", Clase::SFlagNuloVerdad, &PG::MostrarConfigMenus, Mayus | ConDefecto},
    {"MOSTRARDESACTIVAIVA", Clase::SFlagEstricto, &PG::MostrarDesactivaIva, Mayus | ConDefecto},
    {"ARTICULOS_TEMPORAL", Clase::SFlagEstricto, &PG::ArticulosTemporal, Mayus | ConDefecto},
    {"CANTIDAD_0006", Clase::Especial, &PG::Cantidad0006, ConDefecto, nullptr, leeCantidad0006},
    // Kitchen, parked tickets and orders.
    {"COCINA_AGRUPACION", Clase::SFlagEstricto, &PG::CocinaAgrupacion, Mayus},
    {"COCINA_AUTO", Clase::Especial, &PG::CocinaAutoActual, ConDefecto, nullptr, leeCocinaAuto},
    {"COCINA_AUTO_BARRA", Clase::SFlagNuloVerdad, &PG::CocinaAutoBarra, Mayus},
    {"COCINA_AVISADOR_TIPO", Clase::Texto, &PG::CocinaAvisadorTipo, Recorta, "0"},
    {"COCINA_DESDE", Clase::SFlagNuloVerdad, &PG::CocinaDesde, Mayus | ConDefecto},
    {"COCINA_LLEVAR", Clase::Texto, &PG::CocinaLlevar, ConDefecto},
    {"COCINA_LUGAR", Clase::SFlagNuloVerdad, &PG::CocinaLugar, Mayus | ConDefecto},
    {"COCINA_MULT_DOC", Clase::SFlagEstricto, &PG::CocinaMultDoc, Mayus},
    {"COCINA_NOMBRE", Clase::SFlagNuloVerdad, &PG::CocinaNombre, Mayus | ConDefecto},
    {"COCINA_RESPONSABLE", Clase::SFlagNuloVerdad, &PG::CocinaResponsable, Mayus | ConDefecto},
    {"COCINA_SALA", Clase::Texto, &PG::CocinaSala, ConDefecto},
    {"COCINA_SONIDO", Clase::SFlagNuloVerdad, &PG::CocinaSonido, Mayus | ConDefecto},
    {"CON_FAST", Clase::Texto, &PG::TextoConFast, ConDefecto},
    {"IMPRIME_LOGO_COCINA", Clase::SFlagEstricto, &PG::ImprimeLogoCocina, Mayus | ConDefecto},
    {"IMPRIME_MODIF_OFFICE", Clase::SFlagEstricto, &PG::ImprimeModifOffice, Mayus},
    {"SIN_FAST", Clase::Texto, &PG::TextoSinFast, ConDefecto},
    {"TAMAÑOCOCINA", Clase::Numero, &PG::TamanoCocina, ConDefecto, "0"},
    {"PARKING_AUTO", Clase::SFlagEstricto, &PG::ParkingAuto, Mayus},
    {"PARKING_MOSTRAR", Clase::Especial, &PG::ParkingMostrar, ConDefecto, nullptr, leeParkingMostrar},
    {"PARKING_OPERADOR", Clase::SFlag, &PG::ParkingOperador},
    {"PARKING_SEPARA2_CAJA", Clase::SFlagEstricto, &PG::ParkingPorCaja, Mayus | ConDefecto},
    {"ACTIVAR_PARA_LLEVAR", Clase::Especial, {}, 0, nullptr, leeActivarParaLlevar},
    {"CODIGOPOSTAL_PEDIR", Clase::SFlagNuloVerdad, &PG::CodigoPostalPedir, Mayus},
    {"DADIVA_LOCAL", Clase::Texto, &PG::DadivaLocal, 0, ""},
    {"MENU_MULTI_SEL", Clase::SFlagEstricto, &PG::MenuMultiSel, Mayus | ConDefecto},
    {"CODIGO_CUBIERTO", Clase::Numero, &PG::CodigoCubierto, ConDefecto, ""},
    {"SONIDO_AVISO", Clase::Texto, &PG::SonidoAviso, ConDefecto},
    {"MAIL_CLAVE", Clase::Especial, {}, Secreto, nullptr, leeMailClave},
    {"DADIVA_TOKEN", Clase::Texto, &PG::DadivaToken, Secreto | ConDefecto, ""},
    {"RECEVER_LICENCIA", Clase::Presencia, {}, Secreto},
    {"GRABA_SHADOW", Clase::SFlagEstricto, &PG::GrabaShadow, 0},
    {"Z_APAGADO_RAPIDO", Clase::SFlagEstricto, &PG::ApagadoRapido, Mayus},
};
// clang-format on

const Regla *buscaRegla(const QString &clave)
{
    for (const Regla &r : kReglas)
        if (clave == QString::fromUtf8(r.clave))
            return &r;
    return nullptr;
}

// The rules by key, built for one read.
QHash<QString, const Regla *> indiceReglas()
{
    QHash<QString, const Regla *> indice;
    for (const Regla &r : kReglas)
        indice.insert(QString::fromUtf8(r.clave), &r);
    return indice;
}

// --- Creation of missing rows.

struct Fila {
    const char *codigo;
    const char *valor;  // nullptr: the value comes from `valorDe`
    const char *descripcion;
};

struct Creacion {
    const char *marca;                   // created when this seen mark is not set
    bool (*cuando)(Lectura &) = nullptr; // or when this holds (with `marca` null)
    std::array<Fila, 3> filas{};
    void (*despues)(Lectura &, bool fallo) = nullptr;
    bool paraEnFallo = false;            // a failed insert skips the remaining ones
    void (*antes)(Lectura &) = nullptr;
    QString (*valorDe)(Lectura &) = nullptr;
};

bool soloServidor(Lectura &l)
{
    return !l.vistos.contains(QStringLiteral("CONTROL_MESAS")) && l.app.state<AjustesTerminal>().EsSqlServer;
}

// clang-format off
const Creacion kCreaciones[] = {
    {"CODIGOPOSTAL_PEDIR", nullptr, {{{"CODIGOPOSTAL_PEDIR", "N", "Pedir cp al cerrar documentos"}}}},
    {"TICK_VER_OPERA", nullptr, {{{"TICK_VER_OPERA", "N", "Añade 3caract Operador"}}}, [](Lectura &l, bool) { l.pg.TickVerOpera = false; }},
    {"Z_IMP_DESCUADRE", nullptr, {{{"Z_IMP_DESCUADRE", "N", "Imprimir descuadre en Z"}}}, [](Lectura &l, bool) { l.pg.ZImpDescuadre = false; }},
    {"PARKING_D_MESAS", nullptr, {{{"PARKING_D_MESAS", "N", "Parking desde mesas"}}}, [](Lectura &l, bool) { l.pg.ParkingDesdeMesas = false; }},
    {"EMAIL_Z", nullptr, {{{"EMAIL_X", "S", "EMAIL X"}, {"EMAIL_Z", "S", "EMAIL Z"}, {"EMAIL_MOV", "S", "EMAIL MOV CAJA"}}}, nullptr, true},
    {nullptr, soloServidor, {{{"CONTROL_MESAS", "N", "acceso a mesa bloqueada por operador"}}}},
    {"BOTON_TARJETAS", nullptr, {{{"BOTON_TARJETAS", "N", "Boton pago tarjetas visible "}}}},
    {nullptr, [](Lectura &l) { return l.pg.BotonTarjetasSeg == -1; }, {{{"BOTON_TARJETAS_SEG", "10", "Segundos salir boton tarjetas "}}}, [](Lectura &l, bool f) { if (!f) l.pg.BotonTarjetasSeg = 10; }},
    {nullptr, [](Lectura &l) { return l.pg.TraspasoMesaPvp.isEmpty(); }, {{{"TRASPASO_MESA_PVP", "S", "Modifica Precio al traspasar"}}}, [](Lectura &l, bool f) { l.pg.TraspasoMesaPvp = f ? QStringLiteral("N") : QStringLiteral("S"); }},
    {"CAJA_LUGAR", nullptr, {{{"CAJA_LUGAR", "N", "Mostrar las familias como si fuese otra caja"}}}, [](Lectura &l, bool f) { if (!f) l.pg.CajaLugar = false; }},
    {"RECARGO_EQUIVALENCIA", nullptr, {{{"RECARGO_EQUIVALENCIA", "S", "sE PUEDE USAR EL REGARGO EQUIVALENCIA"}}}},
    {nullptr, [](Lectura &l) { return l.pg.VersionBaseDatos == -1; }, {{{"VERSION_ACTUALIZA", "0", "Control para saber actualizar la base de datos "}}}, [](Lectura &l, bool) { l.pg.VersionBaseDatos = 0; }},
    {"ES_PELUQUERIA", nullptr, {{{"ES_PELUQUERIA", "N", " "}}}},
    {"COCINA_IMP_TODO", nullptr, {{{"COCINA_IMP_TODO", "S", "Borrar todo no preguntar imprimir cocina"}}}, [](Lectura &l, bool) { l.pg.CocinaImpTodo = true; }},
    {nullptr, [](Lectura &l) { return l.pg.FastFoodModExtra.isEmpty(); }, {{{"FASTFOOD_MODEXTRA", "N", "Modificar cantidad de los Extras de Fast Food"}}}, [](Lectura &l, bool) { l.pg.FastFoodModExtra = QStringLiteral("N"); }},
    {nullptr, [](Lectura &l) { return l.pg.MenuLineaPvp10.isEmpty(); }, {{{"ORDERMAN_ART_BLOQUE", "N", "Art.en bloques no lista"}, {"MENU_LINEA_PVP10", "N", "Pvp para platos del menu con incremento"}}}, [](Lectura &l, bool f) { l.pg.MenuLineaPvp10 = QStringLiteral("N"); if (f) l.pg.OrdermanArtBloque = QStringLiteral("N"); }, true},
    {nullptr, [](Lectura &l) { return l.pg.EnvioHorarioCajas == u"-"; }, {{{"ENVIO_HORARIO_CAJAS", "07:00-01:00", "Horario envio cajas.Ej 07:00-01:00"}, {"ENVIO_TIEMPO_CAJAS", "3", "Cada cuantas horas e envia mail."}}}, [](Lectura &l, bool) { l.pg.EnvioHorarioCajas = QStringLiteral("07:00-01:00"); l.pg.EnvioTiempoCajas = QStringLiteral("3"); }, true},
    {nullptr, [](Lectura &l) { return l.pg.CombiVerPvp.isEmpty(); }, {{{"COMBI_VER_PVP", "N", "Activar para solo ver combi con pvp"}}}, [](Lectura &l, bool f) { if (!f) l.pg.CombiVerPvp = QStringLiteral("N"); }},
    {nullptr, [](Lectura &l) { return l.pg.TipoMoneda.isEmpty(); }, {{{"TIPO_MONEDA", "EURO", "tipo moneda a poner"}}}, [](Lectura &l, bool) { l.pg.TipoMoneda = QStringLiteral("EURO"); }, false, [](Lectura &l) { l.pg.TipoMoneda = QStringLiteral("EURO"); }},
    {"Z_IMP_DTALL_MOV", nullptr, {{{"Z_IMP_DTALL_MOV", "N", "En zeta listar detalles movimientos"}, {"MAIL_DTALL_MOV", "N", "En mail listar detalles movimientos"}}}, [](Lectura &l, bool f) { if (!f) { l.pg.ZImpDetalleMov = false; l.pg.MailDetalleMov = false; } }, true},
    {nullptr, [](Lectura &l) { return l.pg.CocinaPerfil == -1; }, {{{"COCINA_PERFIL", "1", "Perfil de impresora remota. 0 Automatico. 1-2-3 .... mantiene fijo el perfil"}}}, nullptr, false, [](Lectura &l) { l.pg.CocinaPerfil = 1; }},
    {"CLAVE_MOV_CAJA", nullptr, {{{"CLAVE_ENTRADA$", "N", "en movimientos de caja pedir clave"}, {"CLAVE_SALIDA$", "S", "en movimientos de caja pedir clave"}}}, [](Lectura &l, bool) { l.pg.ClaveEntrada = false; l.pg.ClaveSalida = true; }},
    {"EPR_CLIENTESVARIOS", nullptr, {{{"EPR_CLIENTESVARIOS", "0", "OPCION*Codigo cliente varios enlace ERP"}}}},
    {nullptr, [](Lectura &l) { return l.pg.RepartoEmpresa == u"-1"; }, {{{"REPARTO_EMPRESA", "VAZORAVEDE", "Nombre reparto propio syncro"}}}, [](Lectura &l, bool) { l.pg.RepartoEmpresa = QStringLiteral("VAZORAVEDE"); }},
    {nullptr, [](Lectura &l) { return l.pg.PretiOff == u" "; }, {{{"PRETI_OFF", "N", "OPCION*Preticket no visible"}, {"PRETI_PARK", "N", "OPCION*Preticket en mesa defecto-> parking"}, {"INICIO_SIN", "N", "OPCION*iNICIO VENTAS SIN CLAVE.Valores S N o Seg"}}}},
    {"COPIASDESEGURIDAD", nullptr, {{{"COPIASDESEGURIDAD", "S", "Crear shadow o BAK"}}}, [](Lectura &l, bool) { l.pg.CopiasDeSeguridad = true; }},
    {"LOGS_GRABAR", nullptr, {{{"LOGS_GRABAR", "S", "Guarda anulaciones y modificaciones"}}}, [](Lectura &l, bool) { l.pg.LogsGrabar = true; }},
    // The fast-food halves row is created under the key that is read, so
    // that it is created once and its value is used from the next start.
    {"FASTFOOD_MITADMAYORVALOR", nullptr, {{{"FASTFOOD_MITADMAYORVALOR", "S", "En las mitades Añade el Fastfood mayor"}}}},
    {nullptr, [](Lectura &l) { return l.pg.PretiDefecto == u" "; }, {{{"PRETI_DEFECTO", "S", "OPCION*Preticket visible en mesa defecto"}}}, [](Lectura &l, bool) { l.pg.PretiDefecto = QStringLiteral("S"); }},
    {"DESGLOSE_ALBA_IMP", nullptr, {{{"DESGLOSE_ALBA_IMP", "N", "Imprimir desglose facturas albaranes"}}}, [](Lectura &l, bool) { l.pg.DesgloseAlbaImp = false; }},
    {"DEVOL_EFECT", nullptr, {{{"DEVOL_EFECT", "S", "Devolver en $ el sobrante de otras formas pago"}}}, [](Lectura &l, bool) { l.pg.DevolEfect = true; }},
    {nullptr, [](Lectura &l) { return l.pg.MargenTicket == u" "; }, {{{"MARGEN_TICKET", "0", "OPCION*Margen al imprimir en ticket"}}}, [](Lectura &l, bool) { l.pg.MargenTicket = QStringLiteral("0"); }},
    {"Z_INICIA_APAGADO", nullptr, {{{"Z_INICIA_APAGADO", "", "Hora inicia apagado. En Blanco o N desactivar"}}}},
    // Not when the till's own setting already gave the closing hours.
    {nullptr, [](Lectura &l) { return !l.vistos.contains(QStringLiteral("Z_CIEGA_AUTO_HORARIO")) && l.app.state<AjustesTerminal>().ZCiegaAutoHorario.isEmpty(); }, {{{"Z_CIEGA_AUTO_HORARIO", "20:00-05:00", "OPCION*Cuando cerrar zeta si apagamos equipo"}, {"Z_CIEGA_AUTO", "N", "OPCION*Cuando salimos del equipo hacer zeta "}}}},
    {"PLANING_NUMERO", nullptr, {{{"PLANING_NUMERO", "N", "OPCION*planing por numero"}}}},
    {"ARTICULO_NUEVO_AUTO", nullptr, {{{"ARTICULO_NUEVO_AUTO", "N", "Si no existe un codigo barras->nuevo articulo"}}}, nullptr, false, [](Lectura &l) { l.pg.ArticuloNuevoAuto = false; }},
    {"ACTUALIZA_ONLINE", nullptr, {{{"ACTUALIZA_ONLINE", "N", "Actualiza articulos a web"}}}},
    {"ARTICULO_NUEVO_FAM", nullptr, {{{"ARTICULO_NUEVO_FAM", "N", "el ultimo articulo de la familia es nuevo articulo"}}}, nullptr, false, [](Lectura &l) { l.pg.ArticuloNuevoFam = false; }},
    {"BOTON_", nullptr, {{{"BOTON_TIPO", "0", "0-20"}, {"BOTON_COLOR", "4210752", "Color Fondo"}, {"BOTON_TXT_COLOR", "16777215", "Color texto"}}}},
    {"CODIGO_QR_LOCAL", nullptr, {{{"CODIGO_QR_LOCAL", "6591", "Codigo QR codificar"}}}},
    {"CODIGO_QR_DIMENSION", nullptr, {{{"CODIGO_QR_DIMENSION", "175", "DIMENSIONES "}}}, [](Lectura &l, bool) { l.pg.CodigoQrDimension = 175; }},
    {"GRABA_SHADOW", nullptr, {{{"GRABA_SHADOW", "S", "intenta realizar copia"}}}},
    {"MOSTRAR_ANULA_ZETA", nullptr, {{{"MOSTRAR_ANULA_ZETA", "S", "Mostrar anulaciones borrados"}}}},
    {"PINCODE_ACTUALIZA", nullptr, {{{"PINCODE_ACTUALIZA", "5", "tiempo en minutos para solicitar mas "}}}},
    {"TEXTO_PRETICKET", nullptr, {{{"TEXTO_PRETICKET", nullptr, "Texto a poner preticket"}}}, nullptr, false, nullptr, [](Lectura &l) { return l.pg.TextoPreticket; }},
    {"PARKING_OPERADOR", nullptr, {{{"PARKING_OPERADOR", "N", "Parking por operador"}}}},
    {"RECEVER_LICENCIA", nullptr, {{{"RECEVER_LICENCIA", nullptr, "uso recever"}}}, nullptr, false, nullptr, [](Lectura &l) { return l.app.state<AjustesTerminal>().ReceverLicencia; }},
    {"ACTIVAR_LLEVAR_ALL", nullptr, {{{"ACTIVAR_LLEVAR_ALL", "N", "Pregunta para llevar en todos lugares"}}}, [](Lectura &l, bool) { l.pg.ActivarLlevarAll = false; }},
    {"CONTROL_PRESENCIA_ON", nullptr, {{{"CONTROL_PRESENCIA_ON", "S", "Desactiva control presencia"}, {"HUELLA_ACTIVO", "N", "Control huella activa"}}}},
    {nullptr, [](Lectura &l) { return l.pg.TextoMenu.isEmpty(); }, {{{"TEXTO_MENU", "Menú", "Texto que aparece delante de platos de menu"}}}, [](Lectura &l, bool) { l.pg.TextoMenu = QStringLiteral("Menú "); }},
    {"DESGLOSE_ALB_PANAD", nullptr, {{{"DESGLOSE_ALB_PANAD", "N", "Desglose tipo 6 -> descrip hijo"}}}, [](Lectura &l, bool) { l.pg.DesgloseAlbPanad = false; }},
    {nullptr, [](Lectura &l) { return l.pg.CodigoReparto == u"NOHAY"; }, {{{"CODIGO_REPARTO", "", "Codigo art. para reparto llevar"}}}, [](Lectura &l, bool) { l.pg.CodigoReparto.clear(); }},
    {"PARKING_CAJON_KO", nullptr, {{{"PARKING_CAJON_KO", "S", "Cancelacion cajon lo enviar a parking."}}}, [](Lectura &l, bool) { l.pg.ParkingCajonKo = true; }},
    {"CAJON_TIPO", nullptr, {{{"CAJON_TIPO", "1", "1CASHDRO 2CASHLOGIC 3CG 4Glory 5VNE 6Gunnebo 7ck"}}}},
    {"TIENDA_OPER_MESA", nullptr, {{{"TIENDA_OPER_MESA", "N", "operador en tienda funciona como una mesa"}}}, nullptr, false, [](Lectura &l) { l.pg.TiendaOperMesa = false; }},
    {"MOSTRAR_MULTIPLICAD", nullptr, {{{"MOSTRAR_MULTIPLICAD", "S", "OPCION*Ver los num suman cantidades ventas"}}}},
    {nullptr, [](Lectura &l) { return l.pg.MailTipoAuto.isEmpty(); }, {{{"MAIL_TIPO_AUTO", "3", "MAIL*1-2-3-4-5"}}}, [](Lectura &l, bool) { l.pg.MailTipoAuto = QStringLiteral("3"); }},
    {"ARTICULO_EDICION", nullptr, {{{"ARTICULO_EDICION", "N", "Permite editar art pulsando"}}}},
    {nullptr, [](Lectura &l) { return l.pg.TipoMesas == 0; }, {{{"TIPO_MESAS", "2", "Modifica el estilo de las mesas"}}}, [](Lectura &l, bool) { l.pg.TipoMesas = 2; }},
    {"SERIE_POR_LUGARES", nullptr, {{{"SERIE_POR_LUGARES", "N", "La serie la marca el lugar"}}}},
    {"CAJON_IMP_COBRO", nullptr, {{{"CAJON_IMP_COBRO", "S", "OPCION*Imprime ticket cuando confirma cobro"}}}, [](Lectura &l, bool) { l.pg.CajonImpCobro = true; }},
    {"PEDIDOS_SIN_REPARTO", nullptr, {{{"PEDIDOS_SIN_REPARTO", "N", "Actualizacion pedidos sin botones"}}}, [](Lectura &l, bool) { l.pg.BotonesPedidos = true; }},
    {"CODIGO_BARR_", nullptr, {{{"CODIGO_BARR_ALBA", "26", "OPCION*N 2 primeros digitos del codigo barras"}, {"CODIGO_BARR_ARTI", "24", "OPCION*N 2 primeros digitos del codigo barras"}, {"CODIGO_BARR_DEPT", "20", "OPCION*N 2 primeros digitos del codigo barras"}}}, [](Lectura &l, bool) { l.pg.CodigoBarrAlba = QStringLiteral("26"); l.pg.CodigoBarrArti = QStringLiteral("24"); l.pg.CodigoBarrDept = QStringLiteral("20"); }},
    {"Z_IMP_DOCUM", nullptr, {{{"Z_IMP_DOCUM", "N", "OPCION*Listar documentos emitidos"}}}, [](Lectura &l, bool) { l.pg.ZImpDocum = false; }},
    {nullptr, [](Lectura &l) { return l.pg.AforoMaximo == -1; }, {{{"AFORO_MAXIMO", "0", "Aforo maximo"}}}, [](Lectura &l, bool) { l.pg.AforoMaximo = 0; }},
};
// clang-format on

// Tables outside the orders place; 1 when they cannot be counted.
short CuentaMesas(App &app)
{
    try {
        const db::Recordset rs = app.state<DataEnvironment>().Connection1().execute(
            TPV_SQL("SELECT COUNT(*) AS n FROM defmesas WHERE lugar<>'000'"));
        return short(qMin(rs.value(QStringLiteral("n")).toInt(), 32767));
    } catch (const std::exception &) {
        return 1;
    }
}

// Writes the reader's two error lines.
void registraError(Lectura &l)
{
    EscribeLog(l.app, QStringLiteral("Error parametros globales"));
    EscribeLog(l.app, l.app.state<EstadoParametrosGlobales>().TextoErrorParametro);
}

void ejecutaCreacion(Lectura &l, const Creacion &c)
{
    const bool toca = c.marca ? !l.vistos.contains(QString::fromLatin1(c.marca)) : c.cuando(l);
    if (!toca)
        return;
    if (c.antes)
        c.antes(l);
    bool fallo = false;
    for (const Fila &f : c.filas) {
        if (!f.codigo)
            break;
        // A row already stored counts as a refused insert, as a unique key would.
        bool anadida = false;
        try {
            const QString valor = f.valor ? QString::fromUtf8(f.valor) : c.valorDe(l);
            anadida = AnadeParametroGlobal(l.app, QString::fromUtf8(f.codigo), QString::fromUtf8(f.descripcion), valor);
        } catch (const std::exception &) {
            registraError(l);
        }
        if (!anadida) {
            fallo = true;
            if (c.paraEnFallo)
                break;
        }
    }
    if (c.despues)
        c.despues(l, fallo);
}

// Runs the creation steps from the one whose first key is `desde` up to the
// one whose first key is `hasta`, in table order.
void creaParametros(Lectura &l, const char *desde, const char *hasta)
{
    bool dentro = false;
    for (const Creacion &c : kCreaciones) {
        const QLatin1String primera(c.filas[0].codigo);
        if (!dentro && primera == QLatin1String(desde))
            dentro = true;
        if (dentro)
            ejecutaCreacion(l, c);
        if (dentro && primera == QLatin1String(hasta))
            return;
    }
}

// Runs one post-read step; a failure is logged and the sequence goes on.
template<typename F>
void paso(Lectura &l, F &&f)
{
    if (!AtrapaPaso(std::forward<F>(f)))
        registraError(l);
}

void renuevaDescripcionCajonTipo(App &app)
{
    DataConnection &c1 = app.state<DataEnvironment>().Connection1();
    try {
        c1.execute(TPV_SQL("update parametros set descripcion=? where codigo='CAJON_TIPO'"),
                   {QStringLiteral("1CashDro 2CashLogic 3CGuard 4Glory 5VNE 6Gnbo 7ck 8ATC 9CCompact")});
    } catch (const db::DbError &) {
        // A column too narrow for the description: widen both; the next start renews it.
        AmpliaTextosParametros(app);
    }
}

void defectos(App &app, PG &pg)
{
    const PG inicial;
    for (const Regla &r : kReglas) {
        if (!(r.opciones & ConDefecto))
            continue;
        std::visit(
            [&](auto m) {
                if constexpr (!std::is_same_v<decltype(m), std::monostate>)
                    pg.*m = inicial.*m;
            },
            r.destino);
    }
    pg.TipoMoneda.clear();  // empty until read: the missing row is then created
    pg.SimboloMoneda = inicial.SimboloMoneda;
    pg.TextoNif = inicial.TextoNif;
    pg.TextoCif = inicial.TextoCif;
    pg.TextoNifCif = inicial.TextoNifCif;
    pg.ComaDecimal = inicial.ComaDecimal;
    pg.TextoMenu.clear();
    pg.TextoTicketRegalo = QStringLiteral("Ticket Regalo");
    for (double &v : pg.ValorPuntos)
        v = 0;
    app.state<AjustesTerminal>().ImprimirComensales = false;
    auto &estado = app.state<EstadoParametrosGlobales>();
    estado.TextoErrorParametro.clear();
    estado.LineasEstado.clear();
}

} // namespace

bool AnadeParametroGlobal(App &app, const QString &codigo, const QString &descripcion, const QString &valor)
{
    auto &de = app.state<DataEnvironment>();
    DataConnection &c1 = de.Connection1();
    const auto &orden = de.commands().get(QStringLiteral("AñadeParametroGlobal"));
    const bool servidor = c1.engine() == db::Engine::PostgreSQL;
    const QString sql = servidor && !orden.sqlServer.isEmpty() ? orden.sqlServer : orden.sql;
    return c1.session().execute(sql, {codigo, descripcion, valor}) > 0;
}

void LeerparametrosGlobales(App &app)
{
    Lectura l{app, app.state<PG>(), {}};
    const auto reglas = indiceReglas();
    auto &estado = app.state<EstadoParametrosGlobales>();
    const auto &ajustes = app.state<AjustesTerminal>();
    defectos(app, l.pg);

    db::Recordset filas;
    bool leidas = false;
    try {
        auto &de = app.state<DataEnvironment>();
        db::Recordset &rs = de.rs(QStringLiteral("ParametrosGenerales"));
        if (rs.isOpen())
            rs.close();
        de.run(QStringLiteral("ParametrosGenerales"));
        filas = de.rs(QStringLiteral("ParametrosGenerales"));
        de.rs(QStringLiteral("ParametrosGenerales")).close();
        leidas = true;
    } catch (const std::exception &) {
        registraError(l);
    }
    // Without the rows nothing is created: a table that cannot be read
    // would otherwise get every default row again.
    if (!leidas)
        return;

    EscribeLog(app, QStringLiteral("Empezamos a leer parametros globales ..."));
    for (filas.moveFirst(); !filas.eof(); filas.moveNext()) {
        const QVariant codigo = filas.value(QStringLiteral("Codigo"));
        const QVariant valor = filas.value(QStringLiteral("Valor"));
        const QString clave = codigo.isNull() ? QString() : codigo.toString().toUpper();
        const QString linea = EsParametroSecreto(clave) ? codigo.toString()
                                                        : codigo.toString() + QStringLiteral(" = ") + valor.toString();
        estado.LineasEstado << linea;
        estado.TextoErrorParametro = QStringLiteral("Posible error en Parametros Globales en ") + codigo.toString();
        try {
            MuestraEstadoArranque(app, linea);
            if (codigo.isNull())
                continue;
            // Every stored key counts as seen, with or without a rule.
            l.vistos.insert(clave);
            const Regla *r = reglas.value(clave);
            if (!r)
                continue;
            if (r->grupo)
                l.vistos.insert(QString::fromLatin1(r->grupo));
            aplica(l, *r, valor);
        } catch (const std::exception &) {
            registraError(l);
        }
    }
    // Group marks of keys that have no reading rule of their own.
    for (const char *k : {"BOTON_TIPO", "BOTON_COLOR", "BOTON_TXT_COLOR"})
        if (l.vistos.contains(QLatin1String(k)))
            l.vistos.insert(QStringLiteral("BOTON_"));

    estado.TextoErrorParametro.clear();
    EscribeLog(app, QStringLiteral("Terminado leer Parametros globales ..."));

    // The two tables are made before the shared write below opens: a
    // refused creation inside it would undo every row added with it.
    if (!ExisteTabla(app, QStringLiteral("GrupoTablas")))
        paso(l, [&] { ActualizaGrupoTablas(app); });
    if (!ExisteTabla(app, QStringLiteral("PinCode")))
        paso(l, [&] { CreaTablaPinCode(app); });

    // On the desktop file the inserts share one write (a failed statement
    // there does not spoil the others); on the server each stands alone.
    std::optional<db::Transaction> escritura;
    if (!ajustes.EsSqlServer)
        paso(l, [&] { escritura.emplace(app.state<DataEnvironment>().Connection1().session()); });

    if (l.pg.EsTienda)
        l.pg.NumeroMesasTienda = CuentaMesas(app);
    creaParametros(l, "CODIGOPOSTAL_PEDIR", "PARKING_D_MESAS");
    creaParametros(l, "EMAIL_X", "BOTON_TARJETAS_SEG");
    if (l.pg.ControlMesas) {
        if (ajustes.EsSqlServer) {
            l.pg.CambiaOperAbre = false;
            l.pg.ResponsableLugar = false;
        } else {
            l.pg.ControlMesas = false;
        }
    }
    creaParametros(l, "TRASPASO_MESA_PVP", "TRASPASO_MESA_PVP");
    if (l.pg.BotellasVip > 0)
        l.pg.UsoBonos = true;
    creaParametros(l, "CAJA_LUGAR", "ACTIVAR_LLEVAR_ALL");
    creaParametros(l, "CONTROL_PRESENCIA_ON", "TEXTO_MENU");
    if (l.pg.CajonTipo == u"1" && ajustes.CajonAutoOn != u"S")
        app.state<EstadoCajon>().ConCajonAuto = false;
    creaParametros(l, "DESGLOSE_ALB_PANAD", "CAJON_TIPO");
    paso(l, [&] { renuevaDescripcionCajonTipo(app); });
    creaParametros(l, "TIENDA_OPER_MESA", "PEDIDOS_SIN_REPARTO");
    if (ajustes.ImprimeEntradas)
        l.pg.OrdenacionDtactil = false;
    if (ajustes.TarjetaPuntos)
        paso(l, [&] { LeerPuntosValor(app); });
    if (l.pg.EsTienda)
        l.pg.DesgloseAlbaranes = true;
    if (l.pg.IvaTienda == 0)
        l.pg.IvaTienda = l.pg.IvaVenta;
    creaParametros(l, "CODIGO_BARR_ALBA", "Z_IMP_DOCUM");
    if (l.pg.ActualizaOnline == u"S") {
        paso(l, [&] { EnviaEstadoPedidoOnline(app, QStringLiteral("0"), 0, QStringLiteral("Actualizamos carta"), QString()); });
        paso(l, [&] {
            app.state<DataEnvironment>().Connection1().execute(
                TPV_SQL("update parametros set valor='N' where codigo='ACTUALIZA_ONLINE'"));
        });
    }
    creaParametros(l, "AFORO_MAXIMO", "AFORO_MAXIMO");
    if (escritura)
        paso(l, [&] { escritura->commit(); });
    paso(l, [&] { CreaContadoresSeriesLugares(app); });
}

bool EsParametroSecreto(const QString &clave)
{
    const QString k = clave.toUpper();
    if (const Regla *r = buscaRegla(k); r && (r->opciones & Secreto))
        return true;
    // Keys of outside services' passwords and tokens added later stay hidden too.
    for (const char *parte : {"PASS", "TOKEN", "_CLAVE", "LICENCIA", "PWD", "SECRET"})
        if (k.contains(QLatin1String(parte)))
            return true;
    return false;
}

} // namespace tpv
