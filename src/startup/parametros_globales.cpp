/*
 * Reads the rows of the table Parametros into the program's settings at start and adds the rows
 * that are absent. LeerparametrosGlobales drives it: defaults are restored, the rows come in code
 * order, and aplica() turns a value into its setting by the rule found for the key, while failures
 * are logged row by row. The keys met are kept as seen marks in LecturaParametrosGlobales; the
 * creation steps test those marks, or a setting still at its start value, to decide what to
 * insert. The sequence after the rows matters, since later steps correct settings that earlier
 * ones stored.
 */
#include "startup/parametros_globales.h"
#include "startup/mesas_lugares_zonas.h"

#include "core/base_principal.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_impresion.h"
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
#include "startup/servicios_arranque.h"
#include "core/sondas_base.h"
#include "startup/actualiza_esquema.h"
#include "startup/filas_referencia.h"

#include "core/app.h"
#include "rights/grupo_tablas.h"
#include "access/puerto_pulsera.h"
#include "payment/arranque_cajon.h"
#include "startup/tareas_arranque_pendientes.h"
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
#include "platform/filas_consulta.h"
#include "services/conector_pedidos_online.h"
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
     // Tills starting together on a new database add the same rows: the
     // one that comes second waits for the first and adds nothing.
     "INSERT INTO Parametros (Codigo, Descripcion, Valor) SELECT n.c, n.d, n.v FROM "
     "(SELECT CAST(? AS citext) AS c, CAST(? AS text) AS d, CAST(? AS text) AS v) n "
     "WHERE NOT EXISTS (SELECT 1 FROM Parametros p WHERE p.Codigo = n.c) ON CONFLICT DO NOTHING",
     false},
};
// Registers both statements under their names. The reader runs "ParametrosGenerales" through the
// DataEnvironment, while AnadeParametroGlobal fetches the text of "AñadeParametroGlobal" and runs
// it itself, so a renamed entry must be renamed there too.
TPV_REGISTER_COMMANDS(kComandosParametrosGlobales);

// A settings member M, reached in the struct that holds it.
template<typename T>
struct MiembroParametrosGlobales;
// Splits a member pointer's type in two: for a `bool ParametrosCierre::*`, Ajuste is
// ParametrosCierre and Tipo is bool. This lets campoParametro and inicialDe be told just the
// member and find the struct by themselves.
template<typename S, typename T>
struct MiembroParametrosGlobales<T S::*> {
    using Ajuste = S;
    using Tipo = T;
};

// There is one such function per member, so its address can stand in the constant rule table
// before an App exists. The state is looked up at the call, and the pointer reaches the live
// setting, not a copy.
template<auto M>
typename MiembroParametrosGlobales<decltype(M)>::Tipo *campoParametro(App &app)
{
    return &(app.state<typename MiembroParametrosGlobales<decltype(M)>::Ajuste>().*M);
}

// Builds a fresh settings struct and copies the member out, so the default of a rule is the
// initialiser written in the struct itself. Changing it there changes what defectos() restores
// before a read.
template<auto M>
typename MiembroParametrosGlobales<decltype(M)>::Tipo inicialDe()
{
    return typename MiembroParametrosGlobales<decltype(M)>::Ajuste{}.*M;
}

// The setting a rule writes, and its initialiser for the settings that
// take their default before each read.
template<typename T>
struct CampoParametrosGlobales {
    // Gives the address of the live setting in the App passed in; writing through it is how the
    // assign functions store a value.
    T *(*en)(App &);
    // Called just by defectos(), for the rules marked ConDefecto.
    T (*inicial)();
};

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

// The values are bits and are combined with |. Mayus and Recorta act in textoDe(), so they change
// nothing in an Especial rule, whose function reads the raw value; ConDefecto and Secreto still
// count there.
enum Opcion : unsigned {
    Mayus = 1,          // Valor upper-cased first
    Recorta = 2,        // Valor trimmed first
    FallbackAntes = 4,  // the fallback is assigned before Valor is read
    ConDefecto = 8,     // the setting takes its default before each read
    Secreto = 16,       // the value is never shown
};

using Destino = std::variant<std::monostate, CampoParametrosGlobales<bool>, CampoParametrosGlobales<QString>, CampoParametrosGlobales<short>, CampoParametrosGlobales<qint32>,
                             CampoParametrosGlobales<quint8>, CampoParametrosGlobales<double>>;

// Picks the variant alternative from the member's own type, so a rule cannot name a destination of
// the wrong type. A member whose type is none of Destino's alternatives does not compile.
template<auto M>
Destino en()
{
    using T = typename MiembroParametrosGlobales<decltype(M)>::Tipo;
    return CampoParametrosGlobales<T>{&campoParametro<M>, &inicialDe<M>};
}

struct LecturaParametrosGlobales;
using Extra = void (*)(LecturaParametrosGlobales &, const QVariant &);

// One row of the reading table. The reader upper-cases the stored code and looks it up exactly, so
// `clave` must be written in upper case to be found. It should stand in one rule, as the index
// keeps a single rule per key.
struct ReglaParametrosGlobales {
    const char *clave;
    Clase clase;
    // std::monostate fits rules that store nothing or whose function chooses the target. An
    // Especial rule may still name a destination: it is what ConDefecto resets, and a bool one is
    // listed by InterruptoresParametrosGlobales.
    Destino destino;
    unsigned opciones = 0;
    // nullptr and "" differ: without a fallback the setting keeps what it had, while "" stores an
    // empty text. For a number setting the text is parsed by asignaTexto().
    const char *fallback = nullptr;
    Extra extra = nullptr;  // Especial: the whole rule; otherwise run after it
    const char *grupo = nullptr;  // seen mark shared by a group of keys
};

// What one read carries along. LeerparametrosGlobales creates it and hands it by reference to the
// row functions and the creation steps, so marks set while reading decide what is created
// afterwards.
struct LecturaParametrosGlobales {
    App &app;
    // Holds upper-cased codes, with or without a rule, plus the group names "CODIGO_BARR_",
    // "CLAVE_MOV_CAJA" and "BOTON_". The marks of the creation steps are compared with it exactly.
    QSet<QString> vistos;  // seen marks: keys and groups read
    // Opens the shared write, if there is one, before a step that writes;
    // a start that writes nothing takes no write lock.
    std::function<void()> abreEscritura = [] {};
};

// Does not return. The reader's catch around each row logs the error and goes on with the next
// one, and the setting keeps the value it had when the error was raised.
[[noreturn]] void errorNulo()
{
    throw ErrorPrograma(94, QStringLiteral("Uso no válido de Null"));
}

// Applies the rule's text options. With Recorta | Mayus a stored " s " becomes "S"; with Mayus
// alone it becomes " S ", which fails the comparison with "S". A null value would give an empty
// text, so callers that treat null apart test for it first.
QString textoDe(const ReglaParametrosGlobales &r, const QVariant &valor)
{
    QString t = valor.toString();
    if (r.opciones & Recorta)
        t = t.trimmed();
    if (r.opciones & Mayus)
        t = t.toUpper();
    return t;
}

// Brings a number into an integer setting of type T, rounding instead of cutting: 2.5 gives 2 and
// 3.5 gives 4.
template<typename T>
T convierteEntero(double n)
{
    const double r = std::nearbyint(n);  // halves to the even neighbour
    // The range is tested after rounding: for a short, 32767.4 becomes 32767 and fits, while
    // 32767.5 goes to the even 32768 and is refused. The throw comes before the assignment, so the
    // setting is left as it was.
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        throw ErrorPrograma(ErrorPrograma::kDesbordamiento, QStringLiteral("Desbordamiento"));
    return T(r);
}

// Stores a number (or its text) into the setting.
void asignaNumero(App &app, const Destino &d, double n, const QString &texto)
{
    // The alternative held by the destination tells the target type. A text setting gets the text,
    // not the number, so a stored "007" stays "007". A bool or empty destination matches no branch
    // and nothing is stored.
    if (auto m = std::get_if<CampoParametrosGlobales<short>>(&d))
        *m->en(app) = convierteEntero<short>(n);
    else if (auto m = std::get_if<CampoParametrosGlobales<qint32>>(&d))
        *m->en(app) = convierteEntero<qint32>(n);
    else if (auto m = std::get_if<CampoParametrosGlobales<quint8>>(&d))
        *m->en(app) = convierteEntero<quint8>(n);
    else if (auto m = std::get_if<CampoParametrosGlobales<double>>(&d))
        *m->en(app) = n;
    else if (auto m = std::get_if<CampoParametrosGlobales<QString>>(&d))
        *m->en(app) = texto;
}

// Also serves number settings, since fallbacks are written as text in the rule table: "175"
// reaches a number setting as 175.
void asignaTexto(App &app, const Destino &d, const QString &t)
{
    if (auto m = std::get_if<CampoParametrosGlobales<QString>>(&d)) {
        *m->en(app) = t;
        return;
    }
    // A fallback for a number setting.
    const auto n = fmt::parseNumber(t);
    // A text that is no number gives 0 here, whereas a Numero row with such a text takes its
    // fallback or leaves the setting alone.
    asignaNumero(app, d, n.value_or(0), t);
}

// A destination of another type is passed over in silence, so a flag rule has an effect just when
// its member is a bool.
void asignaBool(App &app, const Destino &d, bool b)
{
    if (auto m = std::get_if<CampoParametrosGlobales<bool>>(&d))
        *m->en(app) = b;
}

// Takes one row through its rule in a fixed order: the early fallback, the class, then the extra
// function. A throw at one stage skips the rest, and what the earlier stages stored remains.
void aplica(LecturaParametrosGlobales &l, const ReglaParametrosGlobales &r, const QVariant &valor)
{
    App &app = l.app;
    const bool nulo = valor.isNull();
    // Stored before Valor is looked at, so that a value that then throws still leaves the
    // fallback: a COCINA_PERFIL too large for its type ends as 1, not as the value defectos()
    // restored.
    if ((r.opciones & FallbackAntes) && r.fallback)
        asignaTexto(app, r.destino, QString::fromUtf8(r.fallback));
    switch (r.clase) {
    // Three-way: for a text other than "S", "N" included, neither branch runs and the setting
    // keeps the value it had before the row.
    case Clase::SFlag:
        if (nulo)
            asignaBool(app, r.destino, false);
        else if (textoDe(r, valor) == u"S")
            asignaBool(app, r.destino, true);
        break;
    case Clase::SFlagEstricto:
        asignaBool(app, r.destino, !nulo && textoDe(r, valor) == u"S");
        break;
    // An unfilled row means yes here: null gives true, but an empty text gives false.
    case Clase::SFlagNuloVerdad:
        asignaBool(app, r.destino, nulo || textoDe(r, valor) == u"S");
        break;
    // Just "N" switches off. With Mayus an "n" does too; an empty text leaves the setting on.
    case Clase::NFlag:
        asignaBool(app, r.destino, nulo || textoDe(r, valor) != u"N");
        break;
    // An empty text that is not null is stored as it is and does not bring in the fallback. Some
    // creation steps later test for such an empty setting.
    case Clase::Texto:
        if (!nulo)
            asignaTexto(app, r.destino, textoDe(r, valor));
        else if (r.fallback)
            asignaTexto(app, r.destino, QString::fromUtf8(r.fallback));
        break;
    // Here null is an error and an empty text is not: the first is logged and leaves the setting
    // as it was, the second empties it.
    case Clase::TextoNuloError:
        if (nulo)
            errorNulo();
        asignaTexto(app, r.destino, textoDe(r, valor));
        break;
    // The number is parsed from the trimmed text whatever the options say; the options shape just
    // the text passed on for a text setting. A CODIGO_QR_DIMENSION of "abc" ends as 175, while an
    // IVA_VENTA of "abc", with no fallback, keeps its default.
    case Clase::Numero: {
        const auto n = nulo ? std::nullopt : fmt::parseNumber(valor.toString().trimmed());
        if (n)
            asignaNumero(app, r.destino, *n, textoDe(r, valor));
        else if (r.fallback)
            asignaTexto(app, r.destino, QString::fromUtf8(r.fallback));
        break;
    }
    // Nothing to store: the reader set the seen mark before this call, and an Especial rule does
    // its work in the extra call below.
    case Clase::Presencia:
    case Clase::Especial:
        break;
    }
    // Comes last because an extra may depend on what the class has just stored, as leeEsTienda
    // does. It gets the raw value, without trimming or upper-casing.
    if (r.extra)
        r.extra(l, valor);
}

// --- Rules told in words.

void leeTipoMoneda(LecturaParametrosGlobales &l, const QVariant &valor)
{
    auto &moneda = l.app.state<ParametrosMoneda>();
    // A null row leaves TipoMoneda as defectos() cleared it. The last branch then gives the euro
    // texts, and the empty code later makes the creation step of TIPO_MONEDA run.
    if (!valor.isNull())
        moneda.TipoMoneda = valor.toString().trimmed().toUpper();
    // The three branches write the same five fields, so a second read with another code leaves no
    // label of the former currency behind.
    if (moneda.TipoMoneda == u"EUS") {
        moneda.SimboloMoneda = QStringLiteral(" €");
        moneda.TextoNif = QStringLiteral("IFZ");
        moneda.TextoCif = QStringLiteral("IFK");
        moneda.TextoNifCif = QStringLiteral("IFZ / IFZ");
        moneda.ComaDecimal = true;
    } else if (moneda.TipoMoneda == u"SOL") {
        moneda.SimboloMoneda = QStringLiteral(" S/");
        moneda.TextoNif = moneda.TextoCif = moneda.TextoNifCif = QStringLiteral("RUC");
        moneda.ComaDecimal = false;
    } else {
        // Other codes land here, "EURO" and an empty one included.
        moneda.SimboloMoneda = QStringLiteral("€");
        moneda.TextoNif = QStringLiteral("NIF");
        moneda.TextoCif = QStringLiteral("CIF");
        moneda.TextoNifCif = QStringLiteral("NIF / CIF");
        moneda.ComaDecimal = true;
    }
}

void leeTextoMenu(LecturaParametrosGlobales &l, const QVariant &valor)
{
    auto &documentos = l.app.state<ParametrosDocumentos>();
    documentos.TextoMenu = valor.isNull() ? QString() : valor.toString();
    // An empty row becomes one blank, because an empty TextoMenu after the read means that there
    // was no row and starts the creation of TEXTO_MENU.
    if (documentos.TextoMenu.isEmpty())
        documentos.TextoMenu = QStringLiteral(" ");
    // Tested in upper case: "Menú" contains "MEN" and gives false, "Plato" gives true.
    documentos.TextoMenuSinMen = !documentos.TextoMenu.toUpper().contains(QLatin1String("MEN"));
}

void leeSeriePorLugares(LecturaParametrosGlobales &l, const QVariant &valor)
{
    // Series by place is switched off: the series of a document is never
    // taken from the place.
    if (!valor.isNull() && valor.toString() == u"S")
        EscribeLog(l.app, QStringLiteral("La serie por lugares se desactiva"));
    l.app.state<ParametrosDocumentos>().SeriePorLugares = false;
}

template<auto M>
void leeCabecera(LecturaParametrosGlobales &l, const QVariant &valor)
{
    // A header made of blanks counts as none. One with text keeps its blanks, since the trim
    // serves the test alone: "  Bar " is stored with the blanks around it.
    const QString t = valor.isNull() ? QString() : valor.toString();
    *campoParametro<M>(l.app) = t.trimmed().isEmpty() ? QString() : t;
}

void leeImprimeEntradas(LecturaParametrosGlobales &l, const QVariant &valor)
{
    // "S" switches the setting on; other values leave what it already held, so the row cannot
    // switch it off.
    if (!valor.isNull() && valor.toString().toUpper() == u"S")
        l.app.state<AjustesImpresion>().ImprimeEntradas = true;
}

void leeImprimeComensales(LecturaParametrosGlobales &l, const QVariant &valor)
{
    // The row decides both ways here, unlike in leeImprimeEntradas: null or a value other than "S"
    // switches it off.
    l.app.state<AjustesImpresion>().ImprimirComensales = !valor.isNull() && valor.toString().toUpper() == u"S";
}

// The value is not needed, as aplica() has stored EsTienda before this runs. With it on,
// DesgloseAlbaranes is switched on even if its own row, earlier in code order, said no.
void leeEsTienda(LecturaParametrosGlobales &l, const QVariant &)
{
    if (l.app.state<ParametrosPantallaVentas>().EsTienda)
        l.app.state<ParametrosDocumentos>().DesgloseAlbaranes = true;
}

void leeCombiVerPvp(LecturaParametrosGlobales &l, const QVariant &valor)
{
    // "N" is written out rather than left empty, because an empty CombiVerPvp is what makes the
    // creation step of COMBI_VER_PVP run.
    l.app.state<ParametrosFilasCreadas>().CombiVerPvp = !valor.isNull() && valor.toString().toUpper() == u"S" ? QStringLiteral("S")
                                                                              : QStringLiteral("N");
}

void leeParkingDesdeMesas(LecturaParametrosGlobales &l, const QVariant &valor)
{
    // A row with "N" changes nothing here. When there is no row at all, the creation step of
    // PARKING_D_MESAS sets the setting to false.
    if (!valor.isNull() && valor.toString().toUpper() == u"S")
        l.app.state<ParametrosFilasCreadas>().ParkingDesdeMesas = true;
}

void leeRepartoEmpresa(LecturaParametrosGlobales &l, const QVariant &valor)
{
    // Null becomes an empty text, which is not the "-1" that the creation step of REPARTO_EMPRESA
    // tests for, so a null row does not start that step.
    l.app.state<ParametrosFilasCreadas>().RepartoEmpresa = valor.isNull() ? QString() : valor.toString().trimmed().toUpper();
}

void leeBotonesPedidos(LecturaParametrosGlobales &l, const QVariant &valor)
{
    // The sense is turned round: "S" in the row gives false, null and the rest give true. The
    // value is trimmed but not upper-cased, so "s" gives true.
    l.app.state<ParametrosFilasCreadas>().BotonesPedidos = valor.isNull() || valor.toString().trimmed() != u"S";
}

void leeTipoMesas(LecturaParametrosGlobales &l, const QVariant &valor)
{
    if (valor.isNull()) {
        // A TipoMesas of 0 is what starts the creation step of TIPO_MESAS, so null is given 2 at
        // once. A stored "0" does start it: the insert is refused because the row exists, and the
        // step then sets 2 all the same.
        l.app.state<ParametrosFilasCreadas>().TipoMesas = 2;
        return;
    }
    const auto n = fmt::parseNumber(valor.toString().trimmed());
    // A text that is no number is a row error and not a default: TipoMesas keeps its value and the
    // row is logged.
    if (!n)
        throw ErrorPrograma(ErrorPrograma::kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    l.app.state<ParametrosFilasCreadas>().TipoMesas = convierteEntero<short>(*n);
}

void leeActualizaOnline(LecturaParametrosGlobales &l, const QVariant &valor)
{
    // Upper-cased but not trimmed, so the "S" that LeerparametrosGlobales tests for may be stored
    // as "s" but not with blanks around it.
    l.app.state<ParametrosFilasCreadas>().ActualizaOnline = valor.isNull() ? QString() : valor.toString().toUpper();
}

// The number a text begins with ("." as the decimal point, blanks
// skipped); 0 when it does not begin with one.
double numeroInicialParametrosGlobales(const QString &texto)
{
    QString t = texto;
    t.remove(u' ');
    // Matches at the start alone: "12abc" gives 12, "10,5" gives 10 because the comma ends the
    // match, "1 5" gives 15 since the blanks were removed, and "abc" gives 0.
    const QRegularExpression inicio(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const auto m = inicio.match(t);
    return m.hasMatch() ? m.captured(0).toDouble() : 0;
}

void leeBotonTarjetasSeg(LecturaParametrosGlobales &l, const QVariant &valor)
{
    // Null or a text without a number gives 10, the same value that the creation step sets when it
    // finds the setting at -1.
    if (valor.isNull() || !fmt::parseNumber(valor.toString().trimmed())) {
        l.app.state<ParametrosFilasCreadas>().BotonTarjetasSeg = 10;
        return;
    }
    // parseNumber() above just decides whether the row counts. The value kept is the number the
    // raw text begins with, rounded into a short.
    l.app.state<ParametrosFilasCreadas>().BotonTarjetasSeg = convierteEntero<short>(numeroInicialParametrosGlobales(valor.toString()));
}

void leePincodeActualiza(LecturaParametrosGlobales &l, const QVariant &valor)
{
    const auto n = valor.isNull() ? std::nullopt : fmt::parseNumber(valor.toString().trimmed());
    // No default is offered: null or a text without a number throws, PincodeActualiza keeps what
    // it had and the row is logged.
    if (!n)
        throw ErrorPrograma(ErrorPrograma::kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    l.app.state<ParametrosCobro>().PincodeActualiza = convierteEntero<short>(*n);
}

// Besides storing the machine type, this may start the drawer system and show its button, so
// reading the row has effects outside the settings. LeerparametrosGlobales also calls it with a
// null value when the database has no CAJON_TIPO row.
void leeCajonTipo(LecturaParametrosGlobales &l, const QVariant &valor)
{
    l.app.state<ParametrosCobro>().CajonTipo = valor.isNull() ? QStringLiteral("1") : valor.toString().trimmed();
    // The till's own setting wins.
    const QString local = l.app.state<AjustesCajonAutomatico>().CajonTipoLocal.trimmed();
    // Settled before the steps below, so that they act on the type finally chosen: a local "4"
    // replaces a "1" from the row.
    if (!local.isEmpty())
        l.app.state<ParametrosCobro>().CajonTipo = local;
    auto &cajon = l.app.state<EstadoCajon>();
    if (ServimosCajonConPrograma(l.app))
        ArrancaSistemaCajon(l.app);
    // Tested after the start above, so the value that counts is the one ConCajonAuto holds once
    // the start has run.
    if (!cajon.ConCajonAuto)
        return;
    MuestraBotonCajon(l.app, l.app.state<ParametrosCobro>().CajonTipo);
}

template<auto M>
void textoOCero(LecturaParametrosGlobales &l, const QVariant &valor)
{
    // Null and blank both become "0", so the setting is not left empty.
    const QString t = valor.isNull() ? QString() : valor.toString().trimmed();
    *campoParametro<M>(l.app) = t.isEmpty() ? QStringLiteral("0") : t;
}

void leeDtoGasDescrip(LecturaParametrosGlobales &l, const QVariant &valor)
{
    const QString t = valor.isNull() ? QString() : valor.toString().trimmed();
    // "Descuento" stands in for null or blank; a real text is kept trimmed.
    l.app.state<ParametrosCobro>().DtoGasDescrip = t.isEmpty() ? QStringLiteral("Descuento") : t;
}

bool esSParametrosGlobales(const QVariant &valor)
{
    // Upper-cased but not trimmed: "s" counts as yes, "S " does not.
    return !valor.isNull() && valor.toString().toUpper() == u"S";
}

void leeClaveAbrirMesa(LecturaParametrosGlobales &l, const QVariant &valor)
{
    auto &a = l.app.state<AjustesRestricciones>();
    // A restriction already set stays set: the row is consulted just while the setting is off, so
    // it can add the restriction but not lift it.
    if (!a.ClaveAbrirMesa)
        a.ClaveAbrirMesa = esSParametrosGlobales(valor);
}

void leeClaveAnulaciones(LecturaParametrosGlobales &l, const QVariant &valor)
{
    // The same one-way rule, written from the other side: "S" switches on, the rest changes
    // nothing.
    if (esSParametrosGlobales(valor))
        l.app.state<AjustesRestricciones>().ClaveAnulaciones = true;
}

void leeClaveNuevoPrecio(LecturaParametrosGlobales &l, const QVariant &valor)
{
    // One-way as well: a row with "N" does not lift a restriction that is already set.
    if (esSParametrosGlobales(valor))
        l.app.state<AjustesRestricciones>().ClaveNuevoPrecio = true;
}

void leePermiteBorrado(LecturaParametrosGlobales &l, const QVariant &valor)
{
    // Two-way, unlike the neighbouring restrictions: null or a value other than "S" withdraws the
    // permission.
    l.app.state<AjustesRestricciones>().PermiteBorrado = esSParametrosGlobales(valor);
}

void leeTarjetaPuntos(LecturaParametrosGlobales &l, const QVariant &valor)
{
    auto &a = l.app.state<AjustesCaja>();
    // Both must agree: the row can switch the points card off but not on. With the setting false,
    // "S" still gives false; without a row the setting stands. LeerparametrosGlobales reads the
    // point values afterwards just when this is true.
    a.TarjetaPuntos = a.TarjetaPuntos && esSParametrosGlobales(valor);
}

template<int N>
void leeHotelTraspaso(LecturaParametrosGlobales &l, const QVariant &valor)
{
    // N is the slot, fixed at compile time by the rule. The table uses 1 to 5, so slot 0 is not
    // written from here. Null empties the code.
    l.app.state<ParametrosCobro>().HotelTraspaso[N].Codigo = valor.isNull() ? QString() : valor.toString();
}

void leeNumeroTarifas(LecturaParametrosGlobales &l, const QVariant &valor)
{
    const auto n = valor.isNull() ? std::nullopt : fmt::parseNumber(valor.toString().trimmed());
    // Null, text and numbers above 10 give 10, the number of names read by the MULTI1_TEXTO to
    // MULTI10_TEXTO rules; a stored "3" gives 3. The cap comes before the conversion, so a huge
    // number gives 10 instead of an overflow error.
    l.app.state<ParametrosPantallaVentas>().NumeroTarifas = !n || *n > 10 ? short(10) : convierteEntero<short>(*n);
}

// The minutes between two times of the reservation screen: 15 unless a
// whole number from 1 to 60.
void leeSaltoHorario(LecturaParametrosGlobales &l, const QVariant &valor)
{
    const auto n = valor.isNull() ? std::nullopt : fmt::parseNumber(valor.toString().trimmed());
    // Cut, not rounded: 30.9 counts as 30, and 0.9 counts as 0, which then falls outside 1 to 60
    // and gives 15.
    const int salto = n ? int(*n) : 0;
    l.app.state<ParametrosPantallaVentas>().SaltoHorario = salto >= 1 && salto <= 60 ? salto : 15;
}

template<int N>
void leeNombreTarifa(LecturaParametrosGlobales &l, const QVariant &valor)
{
    // A null row for N = 3 gives "Tarifa 3". An empty text is not null: it is kept and leaves that
    // tariff with an empty name. The rules use N from 1 to 10, so index 0 is not written here.
    l.app.state<ParametrosPantallaVentas>().NombresTarifa[N] = valor.isNull() ? QStringLiteral("Tarifa %1").arg(N) : valor.toString();
}

void leeCantidad0006(LecturaParametrosGlobales &l, const QVariant &valor)
{
    const auto n = valor.isNull() ? std::nullopt : fmt::parseNumber(valor.toString().trimmed());
    // Null or a text without a number throws, which leaves the default that defectos() restored
    // before the read.
    if (!n)
        throw ErrorPrograma(ErrorPrograma::kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    l.app.state<ParametrosPantallaVentas>().Cantidad0006 = *n;
}

void leeFamiliaDefecto(LecturaParametrosGlobales &l, const QVariant &valor)
{
    // A blank row is ignored and the former family stays. A filled one is stored untrimmed, as the
    // trim serves the test alone.
    if (!valor.isNull() && !valor.toString().trimmed().isEmpty())
        l.app.state<AjustesCaja>().FamiliaDefecto = valor.toString();
}

void leeCobrarPlaning(LecturaParametrosGlobales &l, const QVariant &valor)
{
    // Switches on but not off: with "N" or null the setting keeps what it had before the row.
    if (esSParametrosGlobales(valor))
        l.app.state<AjustesPantallaVentas>().CobrarPlaning = true;
}

void leeMostrarMultiplicador(LecturaParametrosGlobales &l, const QVariant &valor)
{
    // The sense is turned round: the row says whether to show, the setting whether to hide. "S"
    // gives false, "N" gives true, and null keeps the default restored before the read.
    if (!valor.isNull())
        l.app.state<ParametrosPantallaVentas>().OcultarMultiplicador = valor.toString().toUpper() != u"S";
}

void leeOrdenaOperadores(LecturaParametrosGlobales &l, const QVariant &valor)
{
    // Null keeps the default; a value that is not null decides both ways, so an empty text gives
    // false.
    if (!valor.isNull())
        l.app.state<ParametrosPantallaVentas>().OrdenaOperadoresPorNombre = valor.toString().toUpper() == u"S";
}

// A camera's name: taken as stored when it is not blank, else left as it was.
template<auto M>
void leeNombreCamara(LecturaParametrosGlobales &l, const QVariant &valor)
{
    if (!valor.isNull() && !valor.toString().trimmed().isEmpty())
        l.app.state<ParametrosCobro>().*M = valor.toString();
}

// The card and wristband readers' wait for the rest of a code: a number
// above 100 milliseconds, else 750.
void leeTiempoRespScaner(LecturaParametrosGlobales &l, const QVariant &valor)
{
    const auto ms = valor.isNull() ? std::nullopt : fmt::parseNumber(valor.toString().trimmed());
    // 100 itself gives 750 and 101 gives 101. A number that rounds above 32767 throws in
    // convierteEntero(), which leaves the default that defectos() restored.
    l.app.state<PuertoPulsera>().TiempoRespScaner = ms && *ms > 100 ? convierteEntero<short>(*ms) : 750;
}

// The music player's fade-out point: a number above 4, else 10.
void leeSaltoMusica(LecturaParametrosGlobales &l, const QVariant &valor)
{
    const auto segundos = valor.isNull() ? std::nullopt : fmt::parseNumber(valor.toString().trimmed());
    // 4 itself gives 10 and 5 gives 5. The upper end is the range of a short; beyond it the row is
    // an error and the setting stays as it was.
    l.app.state<ParametrosPantallaVentas>().SegundosSaltoMusica = segundos && *segundos > 4 ? convierteEntero<short>(*segundos) : 10;
}

void leePedidosModo(LecturaParametrosGlobales &l, const QVariant &valor)
{
    l.app.state<ParametrosCocina>().ModoPedidos = esSParametrosGlobales(valor);
    if (l.app.state<ParametrosCocina>().ModoPedidos) {
        // Runs with ModoPedidos already on. If it throws, that mode stays on and BotonCocina stays
        // as the BOTONCOCINA row, earlier in code order, left it; otherwise the next line
        // overrides an "N" from that row.
        CompruebaLugarPedidos(l.app);
        l.app.state<ParametrosCocina>().BotonCocina = true;
    }
}

void leeCocinaAuto(LecturaParametrosGlobales &l, const QVariant &valor)
{
    // Both settings get the same value, so they start out equal; null counts as yes. defectos()
    // resets just CocinaAutoActual, the one named in the rule.
    l.app.state<ParametrosCocina>().CocinaAuto = l.app.state<ParametrosCocina>().CocinaAutoActual = valor.isNull() || valor.toString().toUpper() == u"S";
}

void leeParkingMostrar(LecturaParametrosGlobales &l, const QVariant &valor)
{
    // Just "N" or "n" switches it off; null and other texts leave the default restored before the
    // read.
    if (!valor.isNull() && valor.toString().toUpper() == u"N")
        l.app.state<ParametrosCocina>().ParkingMostrar = false;
}

void leeActivarParaLlevar(LecturaParametrosGlobales &l, const QVariant &valor)
{
    auto &a = l.app.state<AjustesPantallaVentas>();
    // A setting that is already on stays on: the row is consulted just while it is off.
    if (!a.ActivarParaLlevar)
        a.ActivarParaLlevar = esSParametrosGlobales(valor);
}

// The automatic blind Z: its window ("sin horario" for none) may come from
// the till's own key, read before this reader; no window, no closing.
const QString kSinHorario = QStringLiteral("sin horario");

// Works on the window known so far, for Z_CIEGA_AUTO comes before Z_CIEGA_AUTO_HORARIO in code
// order. "S" with a window from the till's key, or with none read yet, leaves the closing on; the
// second row can still switch it off.
void leeZCiegaAuto(LecturaParametrosGlobales &l, const QVariant &valor)
{
    auto &horario = l.app.state<AjustesPantallaVentas>().ZCiegaAutoHorario;
    auto &activa = l.app.state<ParametrosCierre>().ZetaCiegaAuto;
    // Null marks the window as "sin horario", which the test below turns into no closing.
    if (valor.isNull())
        horario = kSinHorario;
    else
        activa = valor.toString() == u"S";
    if (horario == kSinHorario)
        activa = false;
}

// Can switch the closing off but not on, so Z_CIEGA_AUTO has to be read first. With "S" there and
// "20:00-05:00" here, the closing stays on with that window; with null here it goes off.
void leeZCiegaAutoHorario(LecturaParametrosGlobales &l, const QVariant &valor)
{
    auto &horario = l.app.state<AjustesPantallaVentas>().ZCiegaAutoHorario;
    auto &activa = l.app.state<ParametrosCierre>().ZetaCiegaAuto;
    // "N" on the till's own key keeps the closing off whatever this row holds.
    if (horario.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0) {
        activa = false;
        horario = kSinHorario;
        return;
    }
    // A blank row leaves an empty window, which is not "sin horario". The creation step of
    // Z_CIEGA_AUTO_HORARIO tests for that empty text and then switches the closing off.
    horario = valor.isNull() ? kSinHorario : valor.toString().trimmed();
    if (horario == kSinHorario)
        activa = false;
}

// The power-off hour of every till: a time (or a date) kept trimmed. An
// empty row, "N" or a word gives no hour, and the till keeps what its own
// key gave.
void leeZIniciaApagado(LecturaParametrosGlobales &l, const QVariant &valor)
{
    const QString texto = valor.isNull() ? QString() : valor.toString().trimmed();
    // The type held by the QVariant tells what the text was: a time, a date, both, or something
    // else. In the last case nothing is stored.
    const int tipo = fmt::parseDateTime(texto).typeId();
    if (tipo == QMetaType::QTime || tipo == QMetaType::QDate || tipo == QMetaType::QDateTime)
        l.app.state<AjustesPantallaVentas>().ZIniciaApagado = texto;
}

// The last working date: kept as stored when it reads as a date, else
// today's date written "dd/MM/yy".
void leeUltimaFecha(LecturaParametrosGlobales &l, const QVariant &valor)
{
    const QString texto = valor.isNull() ? QString() : valor.toString();
    const int tipo = fmt::parseDateTime(texto.trimmed()).typeId();
    // A time alone is not accepted, since it names no day. Just the setting changes here; the row
    // in the database keeps its text.
    l.app.state<ParametrosFilasCreadas>().UltimaFecha =
        tipo == QMetaType::QDate || tipo == QMetaType::QDateTime
            ? texto
            : l.app.clock().today().toString(QStringLiteral("dd/MM/yy"));
}

void leeMailClave(LecturaParametrosGlobales &l, const QVariant &valor)
{
    // The stored value carries two characters in front of the password.
    const QString texto = valor.isNull() ? QString() : valor.toString();
    // "12abcd" gives "abcd". A text of three characters or fewer gives an empty password.
    l.app.state<ParametrosCocina>().MailClave = texto.size() > 3 ? texto.mid(2) : QString();
}

// clang-format off
const ReglaParametrosGlobales kReglasParametrosGlobales[] = {
    // Documents, printing and company.
    {"TICK_VER_OPERA", Clase::SFlag, en<&ParametrosDocumentos::TickVerOpera>()},
    {"TEXTO_PRETICKET", Clase::Texto, en<&ParametrosDocumentos::TextoPreticket>(), FallbackAntes | ConDefecto, "COMPROBANTE"},
    {"DESGLOSE_ALBA_IMP", Clase::SFlagEstricto, en<&ParametrosDocumentos::DesgloseAlbaImp>(), Mayus},
    {"PRETI_DEFECTO", Clase::Texto, en<&ParametrosDocumentos::PretiDefecto>(), Recorta | ConDefecto, "N"},
    {"PRETI_OFF", Clase::Texto, en<&ParametrosDocumentos::PretiOff>(), Recorta | ConDefecto, "N"},
    {"PRETI_PARK", Clase::Texto, en<&ParametrosDocumentos::PretiPark>(), Recorta | ConDefecto, "N"},
    {"MARGEN_TICKET", Clase::Numero, en<&ParametrosDocumentos::MargenTicket>(), Recorta | ConDefecto, "0"},
    {"TEXTO_MENU", Clase::Especial, {}, 0, nullptr, leeTextoMenu},
    {"RECARGO_EQUIVALENCIA", Clase::Presencia, {}},
    {"TIPO_MONEDA", Clase::Especial, {}, 0, nullptr, leeTipoMoneda},
    {"CODIGO_BARR_ALBA", Clase::Texto, en<&ParametrosDocumentos::CodigoBarrAlba>(), Recorta, "26", nullptr, "CODIGO_BARR_"},
    {"CODIGO_BARR_ARTI", Clase::Texto, en<&ParametrosDocumentos::CodigoBarrArti>(), Recorta, "24", nullptr, "CODIGO_BARR_"},
    {"CODIGO_BARR_DEPT", Clase::Texto, en<&ParametrosDocumentos::CodigoBarrDept>(), Recorta, "20", nullptr, "CODIGO_BARR_"},
    {"CODIGO_QR_DIMENSION", Clase::Numero, en<&ParametrosDocumentos::CodigoQrDimension>(), 0, "175"},
    {"CODIGO_QR_LOCAL", Clase::Texto, en<&ParametrosDocumentos::CodigoQrLocal>(), Recorta, "6591"},
    {"SERIE_POR_LUGARES", Clase::Especial, en<&ParametrosDocumentos::SeriePorLugares>(), ConDefecto, nullptr, leeSeriePorLugares},
    {"TEXTO_DOC_T", Clase::Texto, en<&ParametrosDocumentos::TextoDocT>(), Recorta | ConDefecto},
    {"TEXTO_DOC_F", Clase::Texto, en<&ParametrosDocumentos::TextoDocF>(), Recorta | ConDefecto},
    {"TEXTO_DOC_A", Clase::Texto, en<&ParametrosDocumentos::TextoDocA>(), Recorta | ConDefecto},
    {"TEXTO_NOMB_IMPUESTO", Clase::Texto, en<&ParametrosDocumentos::TextoNombImpuesto>(), Recorta | ConDefecto, "IVA"},
    {"TEXTO_IMPUESTOS", Clase::Texto, en<&ParametrosDocumentos::TextoImpuestos>(), Recorta | ConDefecto, "IVA incluido"},
    {"ANULACION_OPCIONES", Clase::SFlagEstricto, en<&ParametrosDocumentos::AnulacionOpciones>(), Mayus | ConDefecto},
    {"DEVOLUCIONES_DIAS", Clase::Numero, en<&ParametrosDocumentos::DiasDevolucion>(), Recorta | ConDefecto},
    {"IMPRIME_ENTRADAS_COD", Clase::SFlagEstricto, en<&ParametrosDocumentos::ImprimeEntradasCod>(), Mayus | ConDefecto},
    {"IMPRIME_ENTRADAS", Clase::Especial, {}, 0, nullptr, leeImprimeEntradas},
    {"IMPRIME_OBSERVA", Clase::SFlagEstricto, en<&ParametrosDocumentos::ImprimeObserva>(), Mayus},
    {"IMPRIMIR_GRUPO", Clase::SFlagEstricto, en<&ParametrosDocumentos::ImprimirGrupo>(), Mayus},
    {"IMPRIMIR_GRUPO_1", Clase::TextoNuloError, en<&ParametrosDocumentos::ImprimirGrupo1>()},
    {"IMPRIMIR_GRUPO_2", Clase::TextoNuloError, en<&ParametrosDocumentos::ImprimirGrupo2>()},
    {"IMPRIMIR_GRUPO_3", Clase::TextoNuloError, en<&ParametrosDocumentos::ImprimirGrupo3>()},
    {"IMPRIMIR_GRUPO_4", Clase::TextoNuloError, en<&ParametrosDocumentos::ImprimirGrupo4>()},
    {"IMPRIMIR_GRUPO_5", Clase::TextoNuloError, en<&ParametrosDocumentos::ImprimirGrupo5>()},
    {"IVA_VENTA", Clase::Numero, en<&ParametrosDocumentos::IvaVenta>(), ConDefecto},
    {"IVATIENDA", Clase::Numero, en<&ParametrosDocumentos::IvaTienda>()},
    {"_CAB_LISTADO1", Clase::Especial, {}, 0, nullptr, leeCabecera<&ParametrosDocumentos::CabListado1>},
    {"_CAB_LISTADO2", Clase::Especial, {}, 0, nullptr, leeCabecera<&ParametrosDocumentos::CabListado2>},
    {"_CAB_LISTADO3", Clase::Especial, {}, 0, nullptr, leeCabecera<&ParametrosDocumentos::CabListado3>},
    {"_CAB_LISTADO4", Clase::Especial, {}, 0, nullptr, leeCabecera<&ParametrosDocumentos::CabListado4>},
    {"_CAB_LISTADO5", Clase::Especial, {}, 0, nullptr, leeCabecera<&ParametrosDocumentos::CabListado5>},
    {"_CAB_LISTADO6", Clase::Especial, {}, 0, nullptr, leeCabecera<&ParametrosDocumentos::CabListado6>},
    {"_CAB_LISTADO7", Clase::Especial, {}, 0, nullptr, leeCabecera<&ParametrosDocumentos::CabListado7>},
    {"MOSTRAR_REP_ULTIMO", Clase::SFlagEstricto, en<&ParametrosDocumentos::MostrarRepUltimo>(), Mayus},
    {"ALBARAN_PAGO_CONTADO", Clase::SFlagEstricto, en<&ParametrosDocumentos::AlbaranPagoContado>(), Mayus},
    {"IMPRIMIR_PLATOS_MENU", Clase::SFlagEstricto, en<&ParametrosDocumentos::ImprimirPlatosMenu>(), Mayus | ConDefecto},
    {"DESGLOSE_ALB_PANAD", Clase::SFlagEstricto, en<&ParametrosDocumentos::DesgloseAlbPanad>(), Mayus},
    {"DESGLOSE_ALBARANES", Clase::SFlagEstricto, en<&ParametrosDocumentos::DesgloseAlbaranes>(), Mayus | ConDefecto},
    {"_CODIGO_DISTRIB", Clase::Texto, en<&ParametrosDocumentos::CodigoDistribuidor>(), ConDefecto, "0"},
    {"MODIFICA_T", Clase::Texto, en<&ParametrosDocumentos::ModificaT>(), Mayus | ConDefecto, "N"},
    {"MODIFICA_F", Clase::Texto, en<&ParametrosDocumentos::ModificaF>(), Mayus | ConDefecto, "N"},
    {"IMPRIME_FIRMA_ALB", Clase::SFlagEstricto, en<&ParametrosDocumentos::ImprimeFirmaAlb>(), Mayus | ConDefecto},
    {"IMPRIME_HORA_APER", Clase::SFlagEstricto, en<&ParametrosDocumentos::ImprimeHoraApertura>(), Mayus | ConDefecto},
    {"T_INVITACION", Clase::Texto, en<&ParametrosDocumentos::TextoInvitacion>(), ConDefecto},
    {"CONCEPTO_TIEMPO", Clase::Texto, en<&ParametrosDocumentos::ConceptoTiempo>(), ConDefecto, ""},
    {"IMPRIME_LUGAR", Clase::SFlagEstricto, en<&ParametrosDocumentos::ImprimeLugar>(), Mayus | ConDefecto},
    {"IMPRIME_HORA", Clase::SFlagEstricto, en<&ParametrosDocumentos::ImprimeHora>(), Mayus},
    {"IMPRIME_COMENSALES", Clase::Especial, {}, 0, nullptr, leeImprimeComensales},
    {"ACTIVARALBARANFACT", Clase::SFlagEstricto, en<&ParametrosDocumentos::ActivarAlbaranFact>(), Mayus | ConDefecto},
    {"_CODIGOPOSTAL", Clase::TextoNuloError, en<&ParametrosDocumentos::EmpresaCodigoPostal>()},
    {"_NIF", Clase::TextoNuloError, en<&ParametrosDocumentos::EmpresaNif>()},
    {"_NOMBRE", Clase::TextoNuloError, en<&ParametrosDocumentos::EmpresaNombre>()},
    {"_POBLACION", Clase::TextoNuloError, en<&ParametrosDocumentos::EmpresaPoblacion>()},
    {"_PROVINCIA", Clase::TextoNuloError, en<&ParametrosDocumentos::EmpresaProvincia>()},

    // Modes and start-up switches.
    {"ES_TIENDA", Clase::SFlagEstricto, en<&ParametrosPantallaVentas::EsTienda>(), Mayus, nullptr, leeEsTienda},
    {"BOTONCOCINA", Clase::SFlagEstricto, en<&ParametrosCocina::BotonCocina>(), Mayus | ConDefecto},
    {"PEDIDOS", Clase::Especial, en<&ParametrosCocina::ModoPedidos>(), ConDefecto, nullptr, leePedidosModo},
    {"CAMARA_SEGUR_TIPO", Clase::Numero, en<&ParametrosCobro::CamaraSegurTipo>(), 0, "0"},
    {"CAMARA_BORRA_LINEA", Clase::SFlagEstricto, en<&ParametrosCobro::CamaraBorraLinea>(), Mayus | ConDefecto},
    {"CAMARA_ANCHO_TXT", Clase::Numero, en<&ParametrosCobro::CamaraAnchoTexto>()},
    {"CAMARA_LINEAS_TXT", Clase::Numero, en<&ParametrosCobro::CamaraLineasTexto>()},
    {"TIEMPO_RESP_SCANER", Clase::Especial, en<&PuertoPulsera::TiempoRespScaner>(), ConDefecto, nullptr, leeTiempoRespScaner},
    {"CAM_01_NOMBRE", Clase::Especial, en<&ParametrosCobro::Cam01Nombre>(), 0, nullptr, leeNombreCamara<&ParametrosCobro::Cam01Nombre>},
    {"CAM_02_NOMBRE", Clase::Especial, en<&ParametrosCobro::Cam02Nombre>(), 0, nullptr, leeNombreCamara<&ParametrosCobro::Cam02Nombre>},
    {"CAM_03_NOMBRE", Clase::Especial, en<&ParametrosCobro::Cam03Nombre>(), 0, nullptr, leeNombreCamara<&ParametrosCobro::Cam03Nombre>},
    {"CAM_04_NOMBRE", Clase::Especial, en<&ParametrosCobro::Cam04Nombre>(), 0, nullptr, leeNombreCamara<&ParametrosCobro::Cam04Nombre>},
    {"CAM_05_NOMBRE", Clase::Especial, en<&ParametrosCobro::Cam05Nombre>(), 0, nullptr, leeNombreCamara<&ParametrosCobro::Cam05Nombre>},
    {"CAM_06_NOMBRE", Clase::Especial, en<&ParametrosCobro::Cam06Nombre>(), 0, nullptr, leeNombreCamara<&ParametrosCobro::Cam06Nombre>},
    {"MUSICA", Clase::SFlagEstricto, en<&ParametrosPantallaVentas::MusicaActiva>(), Mayus},
    {"ULTIMAFECHA", Clase::Especial, {}, 0, nullptr, leeUltimaFecha},
    {"SALTOMUSICA", Clase::Especial, en<&ParametrosPantallaVentas::SegundosSaltoMusica>(), 0, nullptr, leeSaltoMusica},
    {"USO_BONOS", Clase::SFlagEstricto, en<&ParametrosCobro::UsoBonos>(), Mayus | ConDefecto},
    {"CONTROL_STOCK_DIA", Clase::SFlagEstricto, en<&ParametrosPantallaVentas::ControlStockDia>(), Mayus | ConDefecto},
    {"BOTELLAS_VIP", Clase::Numero, en<&ParametrosFilasCreadas::BotellasVip>(), ConDefecto, "0"},
    {"RESPONSABLE_LUGAR", Clase::SFlagEstricto, en<&ParametrosFilasCreadas::ResponsableLugar>(), Mayus | ConDefecto},
    {"CONTROL_MESAS", Clase::SFlagNuloVerdad, en<&ParametrosPantallaVentas::ControlMesas>(), Mayus},
    {"VERSION_ACTUALIZA", Clase::Numero, en<&ParametrosCierre::VersionBaseDatos>(), ConDefecto, "0"},
    {"HORARIO_CIERRE", Clase::Texto, en<&ParametrosFilasCreadas::HorarioCierre>(), 0, "5:59"},
    {"IMPRIME_COMISIONES", Clase::SFlagEstricto, en<&ParametrosDocumentos::ImprimeComisiones>(), Mayus},
    {"ORDENACION_DTACTIL", Clase::SFlagEstricto, en<&ParametrosPantallaVentas::OrdenacionDtactil>(), Mayus | ConDefecto},
    {"TIENDA_OPER_MESA", Clase::SFlagEstricto, en<&ParametrosPantallaVentas::TiendaOperMesa>()},
    {"ACTIVAR_LLEVAR_ALL", Clase::SFlagNuloVerdad, en<&ParametrosPantallaVentas::ActivarLlevarAll>(), Mayus | ConDefecto},

    // Settings whose rows are created when missing.
    {"Z_IMP_DESCUADRE", Clase::SFlagEstricto, en<&ParametrosFilasCreadas::ZImpDescuadre>(), Recorta},
    {"PARKING_D_MESAS", Clase::Especial, {}, 0, nullptr, leeParkingDesdeMesas},
    {"BOTON_TARJETAS_SEG", Clase::Especial, en<&ParametrosFilasCreadas::BotonTarjetasSeg>(), ConDefecto, nullptr, leeBotonTarjetasSeg},
    {"TRASPASO_MESA_PVP", Clase::Texto, en<&ParametrosFilasCreadas::TraspasoMesaPvp>(), 0, "S"},
    {"CAJA_LUGAR", Clase::SFlagEstricto, en<&ParametrosFilasCreadas::CajaLugar>(), Mayus | ConDefecto},
    {"COCINA_IMP_TODO", Clase::SFlagEstricto, en<&ParametrosFilasCreadas::CocinaImpTodo>(), Mayus},
    {"FASTFOOD_MODEXTRA", Clase::TextoNuloError, en<&ParametrosFilasCreadas::FastFoodModExtra>()},
    {"FASTFOOD_MITADMAYORVALOR", Clase::SFlagEstricto, en<&ParametrosFilasCreadas::FastFoodMitadMayor>()},
    {"ORDERMAN_ART_BLOQUE", Clase::Texto, en<&ParametrosFilasCreadas::OrdermanArtBloque>(), Recorta | Mayus, "N"},
    {"MENU_LINEA_PVP10", Clase::Texto, en<&ParametrosFilasCreadas::MenuLineaPvp10>(), Recorta | Mayus | ConDefecto, "N"},
    {"ENVIO_HORARIO_CAJAS", Clase::Texto, en<&ParametrosFilasCreadas::EnvioHorarioCajas>(), ConDefecto, ""},
    {"ENVIO_TIEMPO_CAJAS", Clase::Numero, en<&ParametrosFilasCreadas::EnvioTiempoCajas>(), ConDefecto, ""},
    {"COMBI_VER_PVP", Clase::Especial, {}, 0, nullptr, leeCombiVerPvp},
    {"Z_IMP_DTALL_MOV", Clase::SFlagEstricto, en<&ParametrosFilasCreadas::ZImpDetalleMov>(), Mayus},
    {"MAIL_DTALL_MOV", Clase::SFlagEstricto, en<&ParametrosFilasCreadas::MailDetalleMov>(), Mayus},
    {"COCINA_PERFIL", Clase::Numero, en<&ParametrosFilasCreadas::CocinaPerfil>(), FallbackAntes | ConDefecto, "1"},
    {"CLAVE_ENTRADA$", Clase::SFlagEstricto, en<&ParametrosFilasCreadas::ClaveEntrada>(), Mayus, nullptr, nullptr, "CLAVE_MOV_CAJA"},
    {"CLAVE_SALIDA$", Clase::SFlagEstricto, en<&ParametrosFilasCreadas::ClaveSalida>(), Mayus, nullptr, nullptr, "CLAVE_MOV_CAJA"},
    {"EPR_CLIENTESVARIOS", Clase::Presencia, {}},
    {"REPARTO_EMPRESA", Clase::Especial, en<&ParametrosFilasCreadas::RepartoEmpresa>(), ConDefecto, nullptr, leeRepartoEmpresa},
    {"COPIASDESEGURIDAD", Clase::SFlagEstricto, en<&ParametrosFilasCreadas::CopiasDeSeguridad>(), Mayus},
    {"LOGS_GRABAR", Clase::NFlag, en<&ParametrosFilasCreadas::LogsGrabar>(), Mayus},
    {"DEVOL_EFECT", Clase::SFlagNuloVerdad, en<&ParametrosFilasCreadas::DevolEfect>(), Mayus},
    {"ARTICULO_NUEVO_AUTO", Clase::SFlagEstricto, en<&ParametrosFilasCreadas::ArticuloNuevoAuto>()},
    {"ARTICULO_NUEVO_FAM", Clase::SFlagEstricto, en<&ParametrosFilasCreadas::ArticuloNuevoFam>()},
    {"ACTUALIZA_ONLINE", Clase::Especial, {}, 0, nullptr, leeActualizaOnline},
    {"CODIGO_REPARTO", Clase::Numero, en<&ParametrosFilasCreadas::CodigoReparto>(), ConDefecto, ""},
    {"PARKING_CAJON_KO", Clase::SFlagNuloVerdad, en<&ParametrosFilasCreadas::ParkingCajonKo>(), Mayus | ConDefecto},
    {"MAIL_TIPO_AUTO", Clase::Texto, en<&ParametrosFilasCreadas::MailTipoAuto>(), ConDefecto, "3"},
    {"ARTICULO_EDICION", Clase::Presencia, {}},
    {"TIPO_MESAS", Clase::Especial, {}, 0, nullptr, leeTipoMesas},
    {"CAJON_IMP_COBRO", Clase::SFlagNuloVerdad, en<&ParametrosFilasCreadas::CajonImpCobro>(), ConDefecto},
    {"PEDIDOS_SIN_REPARTO", Clase::Especial, en<&ParametrosFilasCreadas::BotonesPedidos>(), ConDefecto, nullptr, leeBotonesPedidos},
    {"AFORO_MAXIMO", Clase::Numero, en<&ParametrosFilasCreadas::AforoMaximo>(), ConDefecto, "0"},
    {"Z_IMP_DOCUM", Clase::SFlagNuloVerdad, en<&ParametrosFilasCreadas::ZImpDocum>(), Recorta | ConDefecto},
    {"EMAIL_X", Clase::SFlagNuloVerdad, en<&ParametrosCierre::EmailX>(), Mayus | ConDefecto},
    {"EMAIL_MOV", Clase::SFlagNuloVerdad, en<&ParametrosCierre::EmailMov>(), Mayus | ConDefecto},
    {"EMAIL_Z", Clase::SFlagNuloVerdad, en<&ParametrosCierre::EmailZ>(), Mayus | ConDefecto},
    {"MAIL_VENTAS", Clase::SFlagNuloVerdad, en<&ParametrosCierre::MailVentas>(), Mayus | ConDefecto},
    {"Z_IMP_LUG", Clase::SFlagNuloVerdad, en<&ParametrosCierre::ZImpLug>(), Mayus | ConDefecto},
    {"Z_IMP_OPER", Clase::SFlagNuloVerdad, en<&ParametrosCierre::ZImpOper>(), Mayus | ConDefecto},
    {"Z_IMP_FORM", Clase::SFlagNuloVerdad, en<&ParametrosCierre::ZImpForm>(), Mayus | ConDefecto},
    {"Z_IMP_CAJON", Clase::SFlagEstricto, en<&ParametrosCierre::ZImpCajon>(), ConDefecto},
    {"Z_IMP_VENTAS", Clase::SFlagEstricto, en<&ParametrosCierre::ZImpVentas>(), Mayus | ConDefecto},
    {"MOSTRAR_ANULA_ZETA", Clase::SFlagEstricto, en<&ParametrosCierre::MostrarAnulaZeta>(), Mayus | ConDefecto},
    {"COMISIONES_A_CAJA", Clase::SFlagEstricto, en<&ParametrosCierre::ComisionesACaja>(), Mayus | ConDefecto},
    {"Z_IMP_NTICK", Clase::SFlagNuloVerdad, en<&ParametrosCierre::ZImpNTick>(), Mayus | ConDefecto},
    {"ZCIEGA_?_RETIRADINER", Clase::SFlagEstricto, en<&ParametrosCierre::ZCiegaRetiraDinero>(), Mayus | ConDefecto},
    // The row of every till; the till's own key, read before, holds without one.
    {"ZCIEGA_DESCUADRE", Clase::SFlagEstricto, en<&AjustesImpresion::ZCiegaDescuadre>(), Mayus},
    // Payment, vouchers, access keys and services.
    {"CONTROL_PRESENCIA_ON", Clase::SFlagNuloVerdad, en<&ParametrosCobro::ControlPresenciaOn>(), Mayus},
    {"HUELLA_ACTIVO", Clase::SFlagNuloVerdad, en<&ParametrosCobro::HuellaActivo>(), Mayus},
    {"BOTON_TARJETAS", Clase::SFlagEstricto, en<&ParametrosCobro::BotonTarjetas>(), Mayus},
    {"UNION_CHUPITO", Clase::Texto, en<&ParametrosCobro::UnionChupito>(), 0, ""},
    {"UNION_COPALICOR", Clase::Texto, en<&ParametrosCobro::UnionCopaLicor>(), 0, ""},
    {"UNION_AUXLICOR", Clase::Texto, en<&ParametrosCobro::UnionAuxLicor>(), 0, ""},
    {"UNION_COMBINADO", Clase::Texto, en<&ParametrosCobro::UnionCombinado>(), 0, ""},
    {"PINCODE_ACTUALIZA", Clase::Especial, {}, 0, nullptr, leePincodeActualiza},
    {"CAJON_TIPO", Clase::Especial, {}, 0, nullptr, leeCajonTipo},
    {"DTO_GAS_DESCRIP", Clase::Especial, {}, 0, nullptr, leeDtoGasDescrip},
    {"DTO_LIMITE_01", Clase::Numero, en<&ParametrosCobro::DtoLimite01>(), 0, "0"},
    {"DTO_GAS_01", Clase::Numero, en<&ParametrosCobro::DtoGas01>(), 0, "0"},
    {"DTO_LIMITE_02", Clase::Numero, en<&ParametrosCobro::DtoLimite02>(), 0, "0"},
    {"DTO_GAS_02", Clase::Numero, en<&ParametrosCobro::DtoGas02>(), 0, "0"},
    {"BOTELLAS_VIP_TIPO", Clase::Especial, en<&ParametrosCobro::BotellasVipTipo>(), ConDefecto, nullptr, textoOCero<&ParametrosCobro::BotellasVipTipo>},
    {"BONO_BOT_MAX", Clase::Numero, en<&ParametrosCobro::BonoBotMax>(), ConDefecto, "99"},
    {"COBRAR_CALCULADORA", Clase::SFlagEstricto, en<&ParametrosCobro::CobrarCalculadora>(), Mayus},
    {"COMBI_VENDEBOTELLA", Clase::SFlagNuloVerdad, en<&ParametrosCobro::CombiVendeBotella>(), Mayus | ConDefecto},
    {"BOTELLAS_FAM", Clase::Numero, en<&ParametrosCobro::BotellasFam>(), ConDefecto, "0"},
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
    {"HOTEL_TIPO", Clase::Texto, en<&ParametrosCobro::HotelTipo>(), ConDefecto, "0"},
    // Sales screen, modes, tables and articles.
    {"ES_PELUQUERIA", Clase::SFlagEstricto, en<&ParametrosPantallaVentas::EsPeluqueria>(), Mayus | ConDefecto},
    {"ES_HOSPITAL", Clase::SFlagEstricto, en<&ParametrosPantallaVentas::EsHospital>(), Mayus | ConDefecto},
    {"SISTEMA_RED", Clase::SFlagEstricto, en<&ParametrosPantallaVentas::SistemaRed>(), Mayus},
    {"CAMBIA_OPER_ABRE", Clase::SFlagEstricto, en<&ParametrosFilasCreadas::CambiaOperAbre>(), Mayus},
    {"PLANING_NUMERO", Clase::SFlagEstricto, en<&ParametrosPantallaVentas::PlaningNumero>(), Mayus},
    {"PLANING_GRAFICO", Clase::SFlagEstricto, en<&ParametrosPantallaVentas::PlaningGrafico>(), Mayus},
    {"SALTO_HORARIO", Clase::Especial, {}, 0, nullptr, leeSaltoHorario},
    {"COBRAR_PLANING", Clase::Especial, {}, 0, nullptr, leeCobrarPlaning},
    {"TIEMPOAPERTURAMESA", Clase::SFlagEstricto, en<&ParametrosPantallaVentas::TiempoAperturaMesa>(), Mayus | ConDefecto},
    {"CIERRE_MESAS_ABIERTA", Clase::SFlagEstricto, en<&ParametrosPantallaVentas::CierreMesasAbierta>(), Mayus},
    {"MULTI_TARIFA", Clase::SFlagEstricto, en<&ParametrosPantallaVentas::MultiTarifa>(), Mayus | ConDefecto},
    {"MULTITARIFA_PERSIS", Clase::SFlagEstricto, en<&ParametrosPantallaVentas::MultiTarifaPersistente>(), Mayus | ConDefecto},
    {"MULTI_N_TARIFA", Clase::Especial, en<&ParametrosPantallaVentas::NumeroTarifas>(), ConDefecto, nullptr, leeNumeroTarifas},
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
    {"USAR_OFERTAS", Clase::SFlagEstricto, en<&ParametrosPantallaVentas::UsarOfertas>(), Mayus | ConDefecto},
    {"OFERTAS_PRECIO_0", Clase::SFlagEstricto, en<&ParametrosPantallaVentas::OfertasPrecio0>(), Mayus | ConDefecto},
    {"FAMILIA_DEFECTO", Clase::Especial, {}, 0, nullptr, leeFamiliaDefecto},
    {"ORDENA_FAMILIAS", Clase::SFlagEstricto, en<&ParametrosPantallaVentas::OrdenaFamilias>(), Mayus},
    {"ORDERNA_OPERADORES", Clase::Especial, en<&ParametrosPantallaVentas::OrdenaOperadoresPorNombre>(), ConDefecto, nullptr, leeOrdenaOperadores},
    {"TEXTO_BOTON", Clase::SFlagEstricto, en<&ParametrosPantallaVentas::TextoBoton>(), ConDefecto},
    {"MOSTRAR_MULTIPLICAD", Clase::Especial, en<&ParametrosPantallaVentas::OcultarMultiplicador>(), ConDefecto, nullptr, leeMostrarMultiplicador},
    {"SALVAPANTALLAS", Clase::Numero, en<&ParametrosPantallaVentas::Salvapantallas>(), 0, "0"},
    {"USA_MULTI_OPER", Clase::SFlagEstricto, en<&ParametrosPantallaVentas::UsaMultiOperador>(), Mayus | ConDefecto},
    {"DESCUENTOLINEA", Clase::SFlagNuloVerdad, en<&ParametrosPantallaVentas::DescuentoLinea>(), Mayus | ConDefecto},
    {"FAMILIA_CALIFICADOR1", Clase::Texto, en<&ParametrosPantallaVentas::FamiliaCalificador1>(), ConDefecto},
    {"FAMILIA_CALIFICADOR2", Clase::Texto, en<&ParametrosPantallaVentas::FamiliaCalificador2>(), ConDefecto, ""},
    {"FAMILIA_CALIFICADOR3", Clase::Texto, en<&ParametrosPantallaVentas::FamiliaCalificador3>(), ConDefecto, ""},
    {"MOSTRAR_NUEVO_ARTICU", Clase::SFlagNuloVerdad, en<&ParametrosPantallaVentas::MostrarNuevoArticulo>(), Mayus | ConDefecto},
    {"MOSTRAR_PRESUPUESTO", Clase::SFlagNuloVerdad, en<&ParametrosPantallaVentas::MostrarPresupuesto>(), Mayus | ConDefecto},
    {"MOSTRAR_CONFIG_MENUS", Clase::SFlagNuloVerdad, en<&ParametrosPantallaVentas::MostrarConfigMenus>(), Mayus | ConDefecto},
    {"MOSTRARDESACTIVAIVA", Clase::SFlagEstricto, en<&ParametrosPantallaVentas::MostrarDesactivaIva>(), Mayus | ConDefecto},
    {"ARTICULOS_TEMPORAL", Clase::SFlagEstricto, en<&ParametrosPantallaVentas::ArticulosTemporal>(), Mayus | ConDefecto},
    {"CANTIDAD_0006", Clase::Especial, en<&ParametrosPantallaVentas::Cantidad0006>(), ConDefecto, nullptr, leeCantidad0006},
    // Kitchen, parked tickets and orders.
    {"COCINA_AGRUPACION", Clase::SFlagEstricto, en<&ParametrosCocina::CocinaAgrupacion>(), Mayus},
    {"COCINA_AUTO", Clase::Especial, en<&ParametrosCocina::CocinaAutoActual>(), ConDefecto, nullptr, leeCocinaAuto},
    {"COCINA_AUTO_BARRA", Clase::SFlagNuloVerdad, en<&ParametrosCocina::CocinaAutoBarra>(), Mayus},
    {"COCINA_AVISADOR_TIPO", Clase::Texto, en<&ParametrosCocina::CocinaAvisadorTipo>(), Recorta, "0"},
    {"COCINA_DESDE", Clase::SFlagNuloVerdad, en<&ParametrosCocina::CocinaDesde>(), Mayus | ConDefecto},
    {"COCINA_LLEVAR", Clase::Texto, en<&ParametrosCocina::CocinaLlevar>(), ConDefecto},
    {"COCINA_LUGAR", Clase::SFlagNuloVerdad, en<&ParametrosCocina::CocinaLugar>(), Mayus | ConDefecto},
    {"COCINA_MULT_DOC", Clase::SFlagEstricto, en<&ParametrosCocina::CocinaMultDoc>(), Mayus},
    {"COCINA_NOMBRE", Clase::SFlagNuloVerdad, en<&ParametrosCocina::CocinaNombre>(), Mayus | ConDefecto},
    {"COCINA_RESPONSABLE", Clase::SFlagNuloVerdad, en<&ParametrosCocina::CocinaResponsable>(), Mayus | ConDefecto},
    {"COCINA_SALA", Clase::Texto, en<&ParametrosCocina::CocinaSala>(), ConDefecto},
    {"COCINA_SONIDO", Clase::SFlagNuloVerdad, en<&ParametrosCocina::CocinaSonido>(), Mayus | ConDefecto},
    {"CON_FAST", Clase::Texto, en<&ParametrosCocina::TextoConFast>(), ConDefecto},
    {"IMPRIME_LOGO_COCINA", Clase::SFlagEstricto, en<&ParametrosCocina::ImprimeLogoCocina>(), Mayus | ConDefecto},
    {"IMPRIME_MODIF_OFFICE", Clase::SFlagEstricto, en<&ParametrosCocina::ImprimeModifOffice>(), Mayus},
    {"SIN_FAST", Clase::Texto, en<&ParametrosCocina::TextoSinFast>(), ConDefecto},
    {"TAMAÑOCOCINA", Clase::Numero, en<&ParametrosCocina::TamanoCocina>(), ConDefecto, "0"},
    {"PARKING_AUTO", Clase::SFlagEstricto, en<&ParametrosCocina::ParkingAuto>(), Mayus},
    {"PARKING_MOSTRAR", Clase::Especial, en<&ParametrosCocina::ParkingMostrar>(), ConDefecto, nullptr, leeParkingMostrar},
    {"PARKING_OPERADOR", Clase::SFlag, en<&ParametrosCocina::ParkingOperador>()},
    {"PARKING_SEPARA2_CAJA", Clase::SFlagEstricto, en<&ParametrosCocina::ParkingPorCaja>(), Mayus | ConDefecto},
    {"ACTIVAR_PARA_LLEVAR", Clase::Especial, {}, 0, nullptr, leeActivarParaLlevar},
    {"CODIGOPOSTAL_PEDIR", Clase::SFlagNuloVerdad, en<&ParametrosCocina::CodigoPostalPedir>(), Mayus},
    {"DADIVA_LOCAL", Clase::Texto, en<&ParametrosCocina::DadivaLocal>(), 0, ""},
    {"MENU_MULTI_SEL", Clase::SFlagEstricto, en<&ParametrosCocina::MenuMultiSel>(), Mayus | ConDefecto},
    {"CODIGO_CUBIERTO", Clase::Numero, en<&ParametrosCocina::CodigoCubierto>(), ConDefecto, ""},
    {"SONIDO_AVISO", Clase::Texto, en<&ParametrosCocina::SonidoAviso>(), ConDefecto},
    {"MAIL_DESTINATARIO", Clase::Texto, en<&DestinoEmail::EmailDestinatario>(), Recorta},
    {"MAIL_POP3", Clase::Texto, en<&DestinoEmail::MailPop3>(), 0, ""},
    {"MAIL_CLAVE", Clase::Especial, {}, Secreto, nullptr, leeMailClave},
    {"DADIVA_TOKEN", Clase::Texto, en<&ParametrosCocina::DadivaToken>(), Secreto | ConDefecto, ""},
    {"RECEVER_LICENCIA", Clase::Presencia, {}, Secreto},
    {"GRABA_SHADOW", Clase::SFlagEstricto, en<&ParametrosCierre::GrabaShadow>(), Mayus},
    {"Z_APAGADO_RAPIDO", Clase::SFlagEstricto, en<&ParametrosCierre::ApagadoRapido>(), Mayus},
    {"Z_CIEGA_AUTO", Clase::Especial, en<&ParametrosCierre::ZetaCiegaAuto>(), ConDefecto, nullptr, leeZCiegaAuto},
    {"Z_CIEGA_AUTO_HORARIO", Clase::Especial, {}, 0, nullptr, leeZCiegaAutoHorario},
    {"Z_INICIA_APAGADO", Clase::Especial, {}, 0, nullptr, leeZIniciaApagado},
};
// clang-format on

const ReglaParametrosGlobales *buscaReglaParametrosGlobales(const QString &clave)
{
    // Compared with each key's UTF-8 text in place: no string made per key.
    for (const ReglaParametrosGlobales &r : kReglasParametrosGlobales)
        if (db::sameText(clave, QByteArrayView(r.clave)))
            return &r;
    // Stored keys may have no rule, so the caller has to test for nullptr.
    return nullptr;
}

// The rules by key, built for one read.
QHash<QString, const ReglaParametrosGlobales *> indiceReglas()
{
    // The pointers refer to the constant table, so they stay valid for the whole run. The lookup
    // in this index is exact; EsParametroSecreto, which has no index at hand, walks the table
    // through buscaReglaParametrosGlobales instead.
    QHash<QString, const ReglaParametrosGlobales *> indice;
    for (const ReglaParametrosGlobales &r : kReglasParametrosGlobales)
        indice.insert(QString::fromUtf8(r.clave), &r);
    return indice;
}

// --- Creation of missing rows.

struct FilaParametrosGlobales {
    // nullptr marks an unused slot: a step with fewer than three rows leaves the rest of its array
    // so, and the insert loop stops there.
    const char *codigo;
    const char *valor;  // nullptr: the value comes from `valorDe`
    const char *descripcion;
};

// One creation step: a test, up to three rows to insert, and functions that bring the settings in
// line with them. The steps stand in the order in which creaParametros() walks them, and the first
// row's code is the name by which its ranges find a step.
struct Creacion {
    // May be a key or a group mark. One stored key of a group is enough to hold back the whole
    // step: with CODIGO_BARR_ALBA present, CODIGO_BARR_ARTI and CODIGO_BARR_DEPT are not created.
    const char *marca;                   // created when this seen mark is not set
    bool (*cuando)(LecturaParametrosGlobales &) = nullptr; // or when this holds (with `marca` null)
    std::array<FilaParametrosGlobales, 3> filas{};
    // Gets true when at least one insert failed or was refused. Steps that ignore it set the
    // default in either case, so the program has a value even if the database took no row.
    void (*despues)(LecturaParametrosGlobales &, bool fallo) = nullptr;
    bool paraEnFallo = false;            // a failed insert skips the remaining ones
    // Runs before the first insert, and so before valorDe is asked for a value.
    void (*antes)(LecturaParametrosGlobales &) = nullptr;
    // Needed when a row's valor is nullptr. TEXTO_PRETICKET, for one, writes the text held in
    // memory at that moment instead of a fixed one.
    QString (*valorDe)(LecturaParametrosGlobales &) = nullptr;
};

bool soloServidor(LecturaParametrosGlobales &l)
{
    // Both must hold: the row is absent and the settings say the main database is on the server.
    // On the desktop engine the row is not created, and LeerparametrosGlobales switches
    // ControlMesas off there.
    return !l.vistos.contains(QStringLiteral("CONTROL_MESAS")) && l.app.state<AjustesConexion>().EsSqlServer;
}

// clang-format off
const Creacion kCreaciones[] = {
    {"CODIGOPOSTAL_PEDIR", nullptr, {{{"CODIGOPOSTAL_PEDIR", "N", "Pedir cp al cerrar documentos"}}}},
    {"TICK_VER_OPERA", nullptr, {{{"TICK_VER_OPERA", "N", "Añade 3caract Operador"}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosDocumentos>().TickVerOpera = false; }},
    {"Z_IMP_DESCUADRE", nullptr, {{{"Z_IMP_DESCUADRE", "N", "Imprimir descuadre en Z"}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosFilasCreadas>().ZImpDescuadre = false; }},
    {"PARKING_D_MESAS", nullptr, {{{"PARKING_D_MESAS", "N", "Parking desde mesas"}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosFilasCreadas>().ParkingDesdeMesas = false; }},
    {"EMAIL_Z", nullptr, {{{"EMAIL_X", "S", "EMAIL X"}, {"EMAIL_Z", "S", "EMAIL Z"}, {"EMAIL_MOV", "S", "EMAIL MOV CAJA"}}}},
    {nullptr, soloServidor, {{{"CONTROL_MESAS", "N", "acceso a mesa bloqueada por operador"}}}},
    {"BOTON_TARJETAS", nullptr, {{{"BOTON_TARJETAS", "N", "Boton pago tarjetas visible "}}}},
    {nullptr, [](LecturaParametrosGlobales &l) { return l.app.state<ParametrosFilasCreadas>().BotonTarjetasSeg == -1; }, {{{"BOTON_TARJETAS_SEG", "10", "Segundos salir boton tarjetas "}}}, [](LecturaParametrosGlobales &l, bool f) { if (!f) l.app.state<ParametrosFilasCreadas>().BotonTarjetasSeg = 10; }},
    {nullptr, [](LecturaParametrosGlobales &l) { return l.app.state<ParametrosFilasCreadas>().TraspasoMesaPvp.isEmpty(); }, {{{"TRASPASO_MESA_PVP", "S", "Modifica Precio al traspasar"}}}, [](LecturaParametrosGlobales &l, bool f) { l.app.state<ParametrosFilasCreadas>().TraspasoMesaPvp = f ? QStringLiteral("N") : QStringLiteral("S"); }},
    {"CAJA_LUGAR", nullptr, {{{"CAJA_LUGAR", "N", "Mostrar las familias como si fuese otra caja"}}}, [](LecturaParametrosGlobales &l, bool f) { if (!f) l.app.state<ParametrosFilasCreadas>().CajaLugar = false; }},
    {"RECARGO_EQUIVALENCIA", nullptr, {{{"RECARGO_EQUIVALENCIA", "S", "sE PUEDE USAR EL REGARGO EQUIVALENCIA"}}}, [](LecturaParametrosGlobales &l, bool) { CreaRecargoEquivalencia(l.app); }},
    {nullptr, [](LecturaParametrosGlobales &l) { return l.app.state<ParametrosCierre>().VersionBaseDatos == -1; }, {{{"VERSION_ACTUALIZA", "0", "Control para saber actualizar la base de datos "}}}, [](LecturaParametrosGlobales &l, bool f) { if (!f) l.app.state<ParametrosCierre>().VersionBaseDatos = 0; }},
    {"ES_PELUQUERIA", nullptr, {{{"ES_PELUQUERIA", "N", " "}}}},
    {"COCINA_IMP_TODO", nullptr, {{{"COCINA_IMP_TODO", "S", "Borrar todo no preguntar imprimir cocina"}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosFilasCreadas>().CocinaImpTodo = true; }},
    {nullptr, [](LecturaParametrosGlobales &l) { return l.app.state<ParametrosFilasCreadas>().FastFoodModExtra.isEmpty(); }, {{{"FASTFOOD_MODEXTRA", "N", "Modificar cantidad de los Extras de Fast Food"}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosFilasCreadas>().FastFoodModExtra = QStringLiteral("N"); }},
    {nullptr, [](LecturaParametrosGlobales &l) { return l.app.state<ParametrosFilasCreadas>().MenuLineaPvp10.isEmpty(); }, {{{"ORDERMAN_ART_BLOQUE", "N", "Art.en bloques no lista"}, {"MENU_LINEA_PVP10", "N", "Pvp para platos del menu con incremento"}}}, [](LecturaParametrosGlobales &l, bool f) { l.app.state<ParametrosFilasCreadas>().MenuLineaPvp10 = QStringLiteral("N"); if (f) l.app.state<ParametrosFilasCreadas>().OrdermanArtBloque = QStringLiteral("N"); }, true},
    {nullptr, [](LecturaParametrosGlobales &l) { return l.app.state<ParametrosFilasCreadas>().EnvioHorarioCajas == u"-"; }, {{{"ENVIO_HORARIO_CAJAS", "07:00-01:00", "Horario envio cajas.Ej 07:00-01:00"}, {"ENVIO_TIEMPO_CAJAS", "3", "Cada cuantas horas e envia mail."}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosFilasCreadas>().EnvioHorarioCajas = QStringLiteral("07:00-01:00"); l.app.state<ParametrosFilasCreadas>().EnvioTiempoCajas = QStringLiteral("3"); }, true},
    {nullptr, [](LecturaParametrosGlobales &l) { return l.app.state<ParametrosFilasCreadas>().CombiVerPvp.isEmpty(); }, {{{"COMBI_VER_PVP", "N", "Activar para solo ver combi con pvp"}}}, [](LecturaParametrosGlobales &l, bool f) { if (!f) l.app.state<ParametrosFilasCreadas>().CombiVerPvp = QStringLiteral("N"); }},
    {nullptr, [](LecturaParametrosGlobales &l) { return l.app.state<ParametrosMoneda>().TipoMoneda.isEmpty(); }, {{{"TIPO_MONEDA", "EURO", "tipo moneda a poner"}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosMoneda>().TipoMoneda = QStringLiteral("EURO"); }, false, [](LecturaParametrosGlobales &l) { l.app.state<ParametrosMoneda>().TipoMoneda = QStringLiteral("EURO"); }},
    {"Z_IMP_DTALL_MOV", nullptr, {{{"Z_IMP_DTALL_MOV", "N", "En zeta listar detalles movimientos"}, {"MAIL_DTALL_MOV", "N", "En mail listar detalles movimientos"}}}, [](LecturaParametrosGlobales &l, bool f) { if (!f) { l.app.state<ParametrosFilasCreadas>().ZImpDetalleMov = false; l.app.state<ParametrosFilasCreadas>().MailDetalleMov = false; } }, true},
    {nullptr, [](LecturaParametrosGlobales &l) { return l.app.state<ParametrosFilasCreadas>().CocinaPerfil == -1; }, {{{"COCINA_PERFIL", "1", "Perfil de impresora remota. 0 Automatico. 1-2-3 .... mantiene fijo el perfil"}}}, nullptr, false, [](LecturaParametrosGlobales &l) { l.app.state<ParametrosFilasCreadas>().CocinaPerfil = 1; }},
    {"CLAVE_MOV_CAJA", nullptr, {{{"CLAVE_ENTRADA$", "N", "en movimientos de caja pedir clave"}, {"CLAVE_SALIDA$", "S", "en movimientos de caja pedir clave"}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosFilasCreadas>().ClaveEntrada = false; l.app.state<ParametrosFilasCreadas>().ClaveSalida = true; }},
    {"EPR_CLIENTESVARIOS", nullptr, {{{"EPR_CLIENTESVARIOS", "0", "OPCION*Codigo cliente varios enlace ERP"}}}},
    {nullptr, [](LecturaParametrosGlobales &l) { return l.app.state<ParametrosFilasCreadas>().RepartoEmpresa == u"-1"; }, {{{"REPARTO_EMPRESA", "VAZORAVEDE", "Nombre reparto propio syncro"}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosFilasCreadas>().RepartoEmpresa = QStringLiteral("VAZORAVEDE"); }},
    {nullptr, [](LecturaParametrosGlobales &l) { return l.app.state<ParametrosDocumentos>().PretiOff == u" "; }, {{{"PRETI_OFF", "N", "OPCION*Preticket no visible"}, {"PRETI_PARK", "N", "OPCION*Preticket en mesa defecto-> parking"}, {"INICIO_SIN", "N", "OPCION*iNICIO VENTAS SIN CLAVE.Valores S N o Seg"}}}},
    {"COPIASDESEGURIDAD", nullptr, {{{"COPIASDESEGURIDAD", "S", "Crear shadow o BAK"}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosFilasCreadas>().CopiasDeSeguridad = true; }},
    {"LOGS_GRABAR", nullptr, {{{"LOGS_GRABAR", "S", "Guarda anulaciones y modificaciones"}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosFilasCreadas>().LogsGrabar = true; }},
    // The fast-food halves row is created under the key that is read, so
    // that it is created once and its value is used from the next start.
    {"FASTFOOD_MITADMAYORVALOR", nullptr, {{{"FASTFOOD_MITADMAYORVALOR", "S", "En las mitades Añade el Fastfood mayor"}}}},
    {nullptr, [](LecturaParametrosGlobales &l) { return l.app.state<ParametrosDocumentos>().PretiDefecto == u" "; }, {{{"PRETI_DEFECTO", "S", "OPCION*Preticket visible en mesa defecto"}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosDocumentos>().PretiDefecto = QStringLiteral("S"); }},
    {"DESGLOSE_ALBA_IMP", nullptr, {{{"DESGLOSE_ALBA_IMP", "N", "Imprimir desglose facturas albaranes"}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosDocumentos>().DesgloseAlbaImp = false; }},
    {"DEVOL_EFECT", nullptr, {{{"DEVOL_EFECT", "S", "Devolver en $ el sobrante de otras formas pago"}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosFilasCreadas>().DevolEfect = true; }},
    {nullptr, [](LecturaParametrosGlobales &l) { return l.app.state<ParametrosDocumentos>().MargenTicket == u" "; }, {{{"MARGEN_TICKET", "0", "OPCION*Margen al imprimir en ticket"}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosDocumentos>().MargenTicket = QStringLiteral("0"); }},
    {"Z_INICIA_APAGADO", nullptr, {{{"Z_INICIA_APAGADO", "", "Hora inicia apagado. En Blanco o N desactivar"}}}},
    // Not when the till's own setting already gave the closing hours. A
    // stored window that is blank gives none either: the rows already there
    // are kept, and the closing stays off instead of taking the default hours.
    {nullptr, [](LecturaParametrosGlobales &l) { return l.app.state<AjustesPantallaVentas>().ZCiegaAutoHorario.isEmpty(); }, {{{"Z_CIEGA_AUTO_HORARIO", "20:00-05:00", "OPCION*Cuando cerrar zeta si apagamos equipo"}, {"Z_CIEGA_AUTO", "N", "OPCION*Cuando salimos del equipo hacer zeta "}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<AjustesPantallaVentas>().ZCiegaAutoHorario = kSinHorario; l.app.state<ParametrosCierre>().ZetaCiegaAuto = false; }},
    {"PLANING_NUMERO", nullptr, {{{"PLANING_NUMERO", "N", "OPCION*planing por numero"}}}},
    {"ARTICULO_NUEVO_AUTO", nullptr, {{{"ARTICULO_NUEVO_AUTO", "N", "Si no existe un codigo barras->nuevo articulo"}}}, nullptr, false, [](LecturaParametrosGlobales &l) { l.app.state<ParametrosFilasCreadas>().ArticuloNuevoAuto = false; }},
    {"ACTUALIZA_ONLINE", nullptr, {{{"ACTUALIZA_ONLINE", "N", "Actualiza articulos a web"}}}},
    {"ARTICULO_NUEVO_FAM", nullptr, {{{"ARTICULO_NUEVO_FAM", "N", "el ultimo articulo de la familia es nuevo articulo"}}}, nullptr, false, [](LecturaParametrosGlobales &l) { l.app.state<ParametrosFilasCreadas>().ArticuloNuevoFam = false; }},
    {"BOTON_", nullptr, {{{"BOTON_TIPO", "0", "0-20"}, {"BOTON_COLOR", "4210752", "Color Fondo"}, {"BOTON_TXT_COLOR", "16777215", "Color texto"}}}},
    {"CODIGO_QR_LOCAL", nullptr, {{{"CODIGO_QR_LOCAL", "6591", "Codigo QR codificar"}}}},
    {"CODIGO_QR_DIMENSION", nullptr, {{{"CODIGO_QR_DIMENSION", "175", "DIMENSIONES "}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosDocumentos>().CodigoQrDimension = 175; }},
    {"GRABA_SHADOW", nullptr, {{{"GRABA_SHADOW", "S", "intenta realizar copia"}}}},
    {"MOSTRAR_ANULA_ZETA", nullptr, {{{"MOSTRAR_ANULA_ZETA", "S", "Mostrar anulaciones borrados"}}}},
    {"PINCODE_ACTUALIZA", nullptr, {{{"PINCODE_ACTUALIZA", "5", "tiempo en minutos para solicitar mas "}}}},
    {"TEXTO_PRETICKET", nullptr, {{{"TEXTO_PRETICKET", nullptr, "Texto a poner preticket"}}}, nullptr, false, nullptr, [](LecturaParametrosGlobales &l) { return l.app.state<ParametrosDocumentos>().TextoPreticket; }},
    {"PARKING_OPERADOR", nullptr, {{{"PARKING_OPERADOR", "N", "Parking por operador"}}}},
    {"RECEVER_LICENCIA", nullptr, {{{"RECEVER_LICENCIA", nullptr, "uso recever"}}}, nullptr, false, nullptr, [](LecturaParametrosGlobales &l) { return l.app.state<AjustesCaja>().ReceverLicencia; }},
    {"ACTIVAR_LLEVAR_ALL", nullptr, {{{"ACTIVAR_LLEVAR_ALL", "N", "Pregunta para llevar en todos lugares"}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosPantallaVentas>().ActivarLlevarAll = false; }},
    {"CONTROL_PRESENCIA_ON", nullptr, {{{"CONTROL_PRESENCIA_ON", "S", "Desactiva control presencia"}, {"HUELLA_ACTIVO", "N", "Control huella activa"}}}},
    {nullptr, [](LecturaParametrosGlobales &l) { return l.app.state<ParametrosDocumentos>().TextoMenu.isEmpty(); }, {{{"TEXTO_MENU", "Menú", "Texto que aparece delante de platos de menu"}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosDocumentos>().TextoMenu = QStringLiteral("Menú "); }},
    {"DESGLOSE_ALB_PANAD", nullptr, {{{"DESGLOSE_ALB_PANAD", "N", "Desglose tipo 6 -> descrip hijo"}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosDocumentos>().DesgloseAlbPanad = false; }},
    {nullptr, [](LecturaParametrosGlobales &l) { return l.app.state<ParametrosFilasCreadas>().CodigoReparto == u"NOHAY"; }, {{{"CODIGO_REPARTO", "", "Codigo art. para reparto llevar"}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosFilasCreadas>().CodigoReparto.clear(); }},
    {"PARKING_CAJON_KO", nullptr, {{{"PARKING_CAJON_KO", "S", "Cancelacion cajon lo enviar a parking."}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosFilasCreadas>().ParkingCajonKo = true; }},
    {"CAJON_TIPO", nullptr, {{{"CAJON_TIPO", "1", "1CASHDRO 2CASHLOGIC 3CG 4Glory 5VNE 6Gunnebo 7ck"}}}},
    {"TIENDA_OPER_MESA", nullptr, {{{"TIENDA_OPER_MESA", "N", "operador en tienda funciona como una mesa"}}}, nullptr, false, [](LecturaParametrosGlobales &l) { l.app.state<ParametrosPantallaVentas>().TiendaOperMesa = false; }},
    {"MOSTRAR_MULTIPLICAD", nullptr, {{{"MOSTRAR_MULTIPLICAD", "S", "OPCION*Ver los num suman cantidades ventas"}}}},
    {nullptr, [](LecturaParametrosGlobales &l) { return l.app.state<ParametrosFilasCreadas>().MailTipoAuto.isEmpty(); }, {{{"MAIL_TIPO_AUTO", "3", "MAIL*1-2-3-4-5"}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosFilasCreadas>().MailTipoAuto = QStringLiteral("3"); }},
    {"ARTICULO_EDICION", nullptr, {{{"ARTICULO_EDICION", "N", "Permite editar art pulsando"}}}},
    {nullptr, [](LecturaParametrosGlobales &l) { return l.app.state<ParametrosFilasCreadas>().TipoMesas == 0; }, {{{"TIPO_MESAS", "2", "Modifica el estilo de las mesas"}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosFilasCreadas>().TipoMesas = 2; }},
    {"SERIE_POR_LUGARES", nullptr, {{{"SERIE_POR_LUGARES", "N", "La serie la marca el lugar"}}}},
    {"CAJON_IMP_COBRO", nullptr, {{{"CAJON_IMP_COBRO", "S", "OPCION*Imprime ticket cuando confirma cobro"}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosFilasCreadas>().CajonImpCobro = true; }},
    {"PEDIDOS_SIN_REPARTO", nullptr, {{{"PEDIDOS_SIN_REPARTO", "N", "Actualizacion pedidos sin botones"}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosFilasCreadas>().BotonesPedidos = true; }},
    {"CODIGO_BARR_", nullptr, {{{"CODIGO_BARR_ALBA", "26", "OPCION*N 2 primeros digitos del codigo barras"}, {"CODIGO_BARR_ARTI", "24", "OPCION*N 2 primeros digitos del codigo barras"}, {"CODIGO_BARR_DEPT", "20", "OPCION*N 2 primeros digitos del codigo barras"}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosDocumentos>().CodigoBarrAlba = QStringLiteral("26"); l.app.state<ParametrosDocumentos>().CodigoBarrArti = QStringLiteral("24"); l.app.state<ParametrosDocumentos>().CodigoBarrDept = QStringLiteral("20"); }},
    {"Z_IMP_DOCUM", nullptr, {{{"Z_IMP_DOCUM", "N", "OPCION*Listar documentos emitidos"}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosFilasCreadas>().ZImpDocum = false; }},
    {nullptr, [](LecturaParametrosGlobales &l) { return l.app.state<ParametrosFilasCreadas>().AforoMaximo == -1; }, {{{"AFORO_MAXIMO", "0", "Aforo maximo"}}}, [](LecturaParametrosGlobales &l, bool) { l.app.state<ParametrosFilasCreadas>().AforoMaximo = 0; }},
};
// clang-format on

// Writes the reader's two error lines.
void registraError(LecturaParametrosGlobales &l)
{
    EscribeLog(l.app, QStringLiteral("Error parametros globales"));
    // The text is refilled for each row before its rule is applied, so during the read this second
    // line names the row that failed.
    EscribeLog(l.app, l.app.state<EstadoParametrosGlobales>().TextoErrorParametro);
}

// Runs one creation step if it is due. An insert that is refused or throws does not stop the
// start: both are turned into `fallo`, which the step's last function sees. A stored but empty
// TRASPASO_MESA_PVP shows the path: the setting is empty, the step is due, the insert is refused
// because the row exists, and the setting becomes "N". With no row and an empty setting the insert
// succeeds and it becomes "S".
void ejecutaCreacion(LecturaParametrosGlobales &l, const Creacion &c)
{
    // A step without a mark must have a test function, as `cuando` is called without a check.
    const bool toca = c.marca ? !l.vistos.contains(QString::fromLatin1(c.marca)) : c.cuando(l);
    if (!toca)
        return;
    // On the desktop engine this opens the shared write the first time and does nothing
    // afterwards; on the server it does nothing.
    l.abreEscritura();
    if (c.antes)
        c.antes(l);
    bool fallo = false;
    for (const FilaParametrosGlobales &f : c.filas) {
        if (!f.codigo)
            break;
        // A row already stored counts as a refused insert, as a unique key would.
        bool anadida = false;
        // The try stands inside the loop, so one failing row is logged and the next one is still
        // attempted, unless paraEnFallo is set.
        try {
            const QString valor = f.valor ? QString::fromUtf8(f.valor) : c.valorDe(l);
            anadida = AnadeParametroGlobal(l.app, QString::fromUtf8(f.codigo), QString::fromUtf8(f.descripcion), valor);
        } catch (const std::exception &) {
            registraError(l);
        }
        if (!anadida) {
            fallo = true;
            // For rows that go together: if ENVIO_HORARIO_CAJAS is refused, ENVIO_TIEMPO_CAJAS is
            // not inserted either.
            if (c.paraEnFallo)
                break;
        }
    }
    // Called after a failure as well, and after the inserts, because `fallo` is not known before
    // the loop has ended.
    if (c.despues)
        c.despues(l, fallo);
}

// Runs the creation steps from the one whose first key is `desde` up to the
// one whose first key is `hasta`, in table order.
void creaParametros(LecturaParametrosGlobales &l, const char *desde, const char *hasta)
{
    bool dentro = false;
    for (const Creacion &c : kCreaciones) {
        // The name is that of the first row, which may differ from the mark: the range from
        // "EMAIL_X" begins at the step whose mark is "EMAIL_Z".
        const QLatin1String primera(c.filas[0].codigo);
        if (!dentro && primera == QLatin1String(desde))
            dentro = true;
        // The step named by `desde` runs too, and with `desde` equal to `hasta` just that one
        // does.
        if (dentro)
            ejecutaCreacion(l, c);
        // If `hasta` does not come after `desde`, the walk goes on to the end of the table. If
        // `desde` is not found, nothing runs and nothing is reported, so a renamed first key must
        // be renamed in the calls as well.
        if (dentro && primera == QLatin1String(hasta))
            return;
    }
}

// Runs one post-read step; a failure is logged and the sequence goes on.
template<typename F>
void pasoParametrosGlobales(LecturaParametrosGlobales &l, F &&f)
{
    if (!AtrapaPaso(std::forward<F>(f)))
        registraError(l);
}

// Called right after the range that may have created the CAJON_TIPO row with another description,
// so a new row is renewed in the same start.
void renuevaDescripcionCajonTipo(LecturaParametrosGlobales &l)
{
    App &app = l.app;
    DataConnection &c1 = BasePrincipal(app);
    const QString descripcion = QStringLiteral("1CashDro 2CashLogic 3CGuard 4Glory 5VNE 6Gnbo 7ck 8ATC 9CCompact");
    // Looked at first: a row already renewed (or none) costs no write lock.
    const db::Recordset actual = c1.execute(TPV_SQL("select descripcion from parametros where codigo='CAJON_TIPO'"));
    if (actual.isEmpty()
        || (!actual.isNull(QStringLiteral("descripcion")) && actual.text(QStringLiteral("descripcion")) == descripcion))
        return;
    l.abreEscritura();
    // Just database errors are handled here; others pass to pasoParametrosGlobales, which logs
    // them.
    try {
        // Written only when it differs: an unchanged row costs no commit on disk.
        c1.execute(TPV_SQL("update parametros set descripcion=? where codigo='CAJON_TIPO' "
                           "and (descripcion is null or descripcion <> ?)"),
                   {descripcion, descripcion});
    } catch (const db::DbError &) {
        // A column too narrow for the description: widen both; the next start renews it.
        AmpliaTextosParametros(app);
    }
}

// Brings settings back to their start values before the rows are read, so that a second read does
// not keep the value of a row removed since. Rules without ConDefecto are left alone: their
// settings keep what they held before the read, which may come from the till's own keys, as with
// ZCIEGA_DESCUADRE.
void defectos(App &app)
{
    for (const ReglaParametrosGlobales &r : kReglasParametrosGlobales) {
        if (!(r.opciones & ConDefecto))
            continue;
        std::visit(
            [&](auto m) {
                // The alternative without a setting has neither `en` nor `inicial`, so the test
                // has to be made at compile time; a plain if would not build.
                if constexpr (!std::is_same_v<decltype(m), std::monostate>)
                    *m.en(app) = m.inicial();
            },
            r.destino);
    }
    auto &moneda = app.state<ParametrosMoneda>();
    const ParametrosMoneda inicial;
    // The whole group is reset. When TIPO_MONEDA has no row, leeTipoMoneda does not run, and the
    // symbol and the labels stay at these initial values.
    moneda = inicial;
    moneda.TipoMoneda.clear();  // empty until read: the missing row is then created
    auto &documentos = app.state<ParametrosDocumentos>();
    // Empty stands for no row read; leeTextoMenu turns an empty row into a blank to keep the two
    // apart.
    documentos.TextoMenu.clear();
    // No rule of the table writes this text; it is set here at each read.
    documentos.TextoTicketRegalo = QStringLiteral("Ticket Regalo");
    // LeerPuntosValor is called later just with TarjetaPuntos on, so values from a former read are
    // dropped here in case it is now off.
    for (double &v : app.state<ParametrosPuntos>().ValorPuntos)
        v = 0;
    // The rule of IMPRIME_COMENSALES names no destination, so the loop above cannot reset this
    // setting.
    app.state<AjustesImpresion>().ImprimirComensales = false;
    // The error text and the lines of a former read are dropped, so this state describes the
    // latest read alone.
    auto &estado = app.state<EstadoParametrosGlobales>();
    estado.TextoErrorParametro.clear();
    estado.LineasEstado.clear();
}

} // namespace

// Lists the rules whose destination is a bool, in table order, with the value of the setting and
// not of the row. The two can be opposite: "S" in PEDIDOS_SIN_REPARTO shows as false, and so does
// "S" in MOSTRAR_MULTIPLICAD. Flags handled by a function without a destination, such as
// CLAVEANULACIONES, are not listed.
QList<QPair<QString, bool>> InterruptoresParametrosGlobales(App &app)
{
    QList<QPair<QString, bool>> interruptores;
    for (const ReglaParametrosGlobales &r : kReglasParametrosGlobales)
        if (auto m = std::get_if<CampoParametrosGlobales<bool>>(&r.destino))
            interruptores.append({QString::fromUtf8(r.clave), *m->en(app)});
    return interruptores;
}

// Answers true when a row was added and false when the code was already stored; a database error
// is thrown to the caller. The check and the insert are one statement, and a value already stored
// is not overwritten.
bool AnadeParametroGlobal(App &app, const QString &codigo, const QString &descripcion, const QString &valor)
{
    auto &de = app.state<DataEnvironment>();
    DataConnection &c1 = BasePrincipal(app);
    const auto &orden = de.commands().get(QStringLiteral("AñadeParametroGlobal"));
    // Asks the connection itself for its engine, while the reader goes by AjustesConexion.
    const bool servidor = c1.engine() == db::Engine::PostgreSQL;
    // A command without a server text of its own runs the common one on both engines.
    const QString sql = servidor && !orden.sqlServer.isEmpty() ? orden.sqlServer : orden.sql;
    // The values fill the three ? in the order code, description, value, which both texts share.
    // The count of inserted rows is 0 or 1.
    return c1.session().execute(sql, {codigo, descripcion, valor}) > 0;
}

// Works in this order: defaults, rows, tables that must exist, creation steps mixed with
// corrections, commit, series counters. A failure in a row or in a guarded step is logged and the
// sequence goes on. Failing to read the table is different: the function then ends with the
// defaults in place and creates nothing.
void LeerparametrosGlobales(App &app)
{
    LecturaParametrosGlobales l{app, {}};
    const auto reglas = indiceReglas();
    auto &estado = app.state<EstadoParametrosGlobales>();
    const auto &conexion = app.state<AjustesConexion>();
    const auto &cajonAuto = app.state<AjustesCajonAutomatico>();
    // These are references, so the tests further down see what the rows have changed:
    // ImprimeEntradas and TarjetaPuntos are looked at after their rules have run.
    const auto &impresion = app.state<AjustesImpresion>();
    const auto &ajustesCaja = app.state<AjustesCaja>();
    // Comes before the query, so the defaults also hold if the table cannot be read.
    defectos(app);

    db::Recordset filas;
    bool leidas = false;
    try {
        auto &de = app.state<DataEnvironment>();
        db::Recordset &rs = de.rs(QStringLiteral("ParametrosGenerales"));
        // The recordset is reached by name in the shared DataEnvironment and may still be open
        // from an earlier read.
        if (rs.isOpen())
            rs.close();
        de.run(QStringLiteral("ParametrosGenerales"));
        // The rows are taken over before the shared recordset is closed, and the loop below works
        // on `filas` alone.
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
    // The order by code is relied on: Z_CIEGA_AUTO comes before Z_CIEGA_AUTO_HORARIO, BOTONCOCINA
    // before PEDIDOS and DESGLOSE_ALBARANES before ES_TIENDA, so the second of each pair can
    // correct what the first one set.
    for (filas.moveFirst(); !filas.eof(); filas.moveNext()) {
        const QVariant codigo = filas.value(QStringLiteral("Codigo"));
        const QVariant valor = filas.value(QStringLiteral("Valor"));
        // Upper-cased here for both the lookup and the marks, so "es_tienda" in the table finds
        // the rule of ES_TIENDA.
        const QString clave = codigo.isNull() ? QString() : codigo.toString().toUpper();
        // The line goes to the kept list and to the start screen; for a secret key it holds the
        // code without the value.
        const QString linea = EsParametroSecreto(clave) ? codigo.toString()
                                                        : codigo.toString() + QStringLiteral(" = ") + valor.toString();
        estado.LineasEstado << linea;
        // Set before the try, so whatever fails in it is logged with this row's code.
        estado.TextoErrorParametro = QStringLiteral("Posible error en Parametros Globales en ") + codigo.toString();
        try {
            MuestraEstadoArranque(app, linea);
            // A row without a code has been listed by now, but it sets nothing and marks nothing.
            if (codigo.isNull())
                continue;
            // Every stored key counts as seen, with or without a rule.
            l.vistos.insert(clave);
            // The mark above is set before the rule runs: a row whose value is an error still
            // counts as stored, and a step that goes by its mark does not try to create it again.
            const ReglaParametrosGlobales *r = reglas.value(clave);
            if (!r)
                continue;
            // One row marks its group: a stored CLAVE_ENTRADA$ keeps the step marked
            // CLAVE_MOV_CAJA from running, even if CLAVE_SALIDA$ is absent.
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

    // The rows are done, so the last code read must not appear in the log lines of the steps
    // below.
    estado.TextoErrorParametro.clear();
    // One end of the business night for the tariffs and for the validity
    // date printed on tickets sold in the night; a value that is no time
    // leaves the printing on the last good one.
    if (const QString &fin = app.state<ParametrosFilasCreadas>().HorarioCierre;
        fmt::parseDateTime(fin.trimmed()).typeId() == QMetaType::QTime)
        app.state<ParametrosCierre>().HoraFinNoche = fin;
    EscribeLog(app, QStringLiteral("Terminado leer Parametros globales ..."));

    // The two tables are made before the shared write below opens: a
    // refused creation inside it would undo every row added with it.
    if (!ExisteTabla(app, QStringLiteral("GrupoTablas")))
        pasoParametrosGlobales(l, [&] { ActualizaGrupoTablas(app); });
    if (!ExisteTabla(app, QStringLiteral("PinCode")))
        pasoParametrosGlobales(l, [&] { CreaTablaPinCode(app); });

    // On the desktop file the inserts share one write (a failed statement
    // there does not spoil the others); on the server each stands alone.
    std::optional<db::Transaction> escritura;
    bool abierta = false;
    // On the server abreEscritura keeps its empty body: in PostgreSQL a failed statement makes the
    // whole open transaction unusable until it is rolled back.
    if (!conexion.EsSqlServer)
        l.abreEscritura = [&] {
            if (abierta)
                return;
            // Marked before the attempt, so the opening is tried once. If it fails, that is
            // logged, the steps write without a shared transaction, and the commit further down
            // finds nothing to commit.
            abierta = true;
            pasoParametrosGlobales(l, [&] { escritura.emplace(BasePrincipal(app).session()); });
        };

    // 32767 is the top of a short: a count of 40000 is kept as 32767 instead of wrapping round.
    if (l.app.state<ParametrosPantallaVentas>().EsTienda)
        l.app.state<ParametrosPantallaVentas>().NumeroMesasTienda = short(qMin(CuentaMesas(app), 32767));
    // The calls from here to AFORO_MAXIMO cover the creation table once, in order and without
    // gaps, with corrections between them. A step added between the end of one range and the start
    // of the next would not run.
    creaParametros(l, "CODIGOPOSTAL_PEDIR", "PARKING_D_MESAS");
    creaParametros(l, "EMAIL_X", "BOTON_TARJETAS_SEG");
    // Comes after the range that may create CONTROL_MESAS. On the server ControlMesas excludes the
    // two settings below and switches them off; on the desktop engine it is itself switched off,
    // whatever its row said.
    if (l.app.state<ParametrosPantallaVentas>().ControlMesas) {
        if (conexion.EsSqlServer) {
            l.app.state<ParametrosFilasCreadas>().CambiaOperAbre = false;
            l.app.state<ParametrosFilasCreadas>().ResponsableLugar = false;
        } else {
            l.app.state<ParametrosPantallaVentas>().ControlMesas = false;
        }
    }
    creaParametros(l, "TRASPASO_MESA_PVP", "TRASPASO_MESA_PVP");
    // Overrides the USO_BONOS row: a BOTELLAS_VIP of 5 switches UsoBonos on even when that row
    // says "N".
    if (l.app.state<ParametrosFilasCreadas>().BotellasVip > 0)
        l.app.state<ParametrosCobro>().UsoBonos = true;
    creaParametros(l, "CAJA_LUGAR", "ACTIVAR_LLEVAR_ALL");
    creaParametros(l, "CONTROL_PRESENCIA_ON", "TEXTO_MENU");
    // A database without the row still takes the till's own machine type.
    if (!l.vistos.contains(QStringLiteral("CAJON_TIPO")))
        pasoParametrosGlobales(l, [&] { leeCajonTipo(l, QVariant()); });
    // "1" is also what a null or absent row gives, so on its own it does not tell that a machine
    // is in use; CajonAutoOn has to be "S" as well. The test stands after the call above, which
    // settles the type.
    if (l.app.state<ParametrosCobro>().CajonTipo == u"1" && cajonAuto.CajonAutoOn != u"S")
        app.state<EstadoCajon>().ConCajonAuto = false;
    creaParametros(l, "DESGLOSE_ALB_PANAD", "CAJON_TIPO");
    pasoParametrosGlobales(l, [&] { renuevaDescripcionCajonTipo(l); });
    creaParametros(l, "TIENDA_OPER_MESA", "PEDIDOS_SIN_REPARTO");
    // ImprimeEntradas wins over the ORDENACION_DTACTIL row, so the test waits until both have been
    // read.
    if (impresion.ImprimeEntradas)
        l.app.state<ParametrosPantallaVentas>().OrdenacionDtactil = false;
    if (ajustesCaja.TarjetaPuntos) {
        // Opened before the step, so that what it writes on the desktop file falls inside the
        // shared write.
        l.abreEscritura();
        pasoParametrosGlobales(l, [&] { LeerPuntosValor(app); });
    }
    // Repeats what leeEsTienda did, so the result does not depend on which of the two rows was
    // read last.
    if (l.app.state<ParametrosPantallaVentas>().EsTienda)
        l.app.state<ParametrosDocumentos>().DesgloseAlbaranes = true;
    // 0 stands for no rate of its own: with IVA_VENTA at 10 and IVATIENDA at 0, IvaTienda becomes
    // 10. It needs both rows, so it waits until the read is over.
    if (l.app.state<ParametrosDocumentos>().IvaTienda == 0)
        l.app.state<ParametrosDocumentos>().IvaTienda = l.app.state<ParametrosDocumentos>().IvaVenta;
    creaParametros(l, "CODIGO_BARR_ALBA", "Z_IMP_DOCUM");
    // "S" works as a one-time order: the notice is sent and the row goes back to "N", so that the
    // next start does not send it again. They are two separate steps, so the row is reset even if
    // the sending failed. ActualizaOnline itself stays "S" for this run.
    if (l.app.state<ParametrosFilasCreadas>().ActualizaOnline == u"S") {
        l.abreEscritura();
        pasoParametrosGlobales(l, [&] { EnviaEstadoPedidoOnline(app, QStringLiteral("0"), 0, QStringLiteral("Actualizamos carta"), QString()); });
        pasoParametrosGlobales(l, [&] {
            BasePrincipal(app).execute(
                TPV_SQL("update parametros set valor='N' where codigo='ACTUALIZA_ONLINE'"));
        });
    }
    creaParametros(l, "AFORO_MAXIMO", "AFORO_MAXIMO");
    // The former function refers to locals of this call. Emptied before the commit, it can no
    // longer open a write that nothing would commit.
    l.abreEscritura = [] {};
    // There is no transaction when nothing was due, on the server, or when the opening failed.
    // Otherwise the rows added on the desktop file become permanent together here.
    if (escritura)
        pasoParametrosGlobales(l, [&] { escritura->commit(); });
    // Runs after the commit, so its own writes do not belong to the shared write and its failure
    // does not undo the rows.
    pasoParametrosGlobales(l, [&] { CreaContadoresSeriesLugares(app); });
}

// Decides whether a row's value may be listed. The code may come in lower case. The rule table is
// asked first and the name fragments second, so a key without a rule is hidden too when its name
// matches, as "X_TOKEN" would be.
bool EsParametroSecreto(const QString &clave)
{
    const QString k = clave.toUpper();
    if (const ReglaParametrosGlobales *r = buscaReglaParametrosGlobales(k); r && (r->opciones & Secreto))
        return true;
    // Keys of outside services' passwords and tokens added later stay hidden too.
    for (const char *parte : {"PASS", "TOKEN", "_CLAVE", "LICENCIA", "PWD", "SECRET"})
        if (k.contains(QLatin1String(parte)))
            return true;
    // "_CLAVE" carries its underscore so that switches such as CLAVE_ENTRADA$ or CLAVEANULACIONES
    // reach this line and are listed with their value, while MAIL_CLAVE is caught above, both by
    // its rule and by its name.
    return false;
}

} // namespace tpv
