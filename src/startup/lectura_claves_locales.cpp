// What each local key sets in the program, and the keys added after the
// reading of the local settings file.
#include "core/ajustes_maquina.h"
#include "state/ajustes_caja.h"
#include "state/interruptores_inicio.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/ajustes_cocina.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/ajustes_restricciones.h"
#include "state/parametros_documentos.h"
#include "state/parametros_pantalla_ventas.h"
#include "startup/parametros_locales.h"
#include "startup/servicios_arranque.h"

#include "startup/avisos_inicio.h"

#include "access/puerto_pulsera.h"
#include "core/app.h"
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "core/error_programa.h"
#include "core/numeracion.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "platform/filas_consulta.h"
#include "platform/vb_format.h"
#include "services/parametros_locales_servicios.h"
#include "ui/mensajes_pantalla.h"

#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <algorithm>
#include <cmath>
#include <optional>

namespace tpv {

namespace {



// --- Values as the reading takes them ----------------------------------------

[[noreturn]] void usoNoValidoDeNull()
{
    throw ErrorPrograma(94, QStringLiteral("Uso no válido de Null"));
}

[[noreturn]] void desbordamientoLecturaClavesLocales()
{
    throw ErrorPrograma(ErrorPrograma::kDesbordamiento, QStringLiteral("Desbordamiento"));
}

// The value of a key that takes no Null.
QString exige(const QVariant &v)
{
    if (v.isNull())
        usoNoValidoDeNull();
    return v.toString();
}

bool esBlanco(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

bool esS(const QVariant &v)
{
    return !v.isNull() && v.toString().toUpper() == u"S";
}

std::optional<double> numeroLecturaClavesLocales(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return fmt::parseNumber(v.toString());
}

// Whole-number conversions round half to even and refuse what does not fit.
template<typename T>
T enteroLecturaClavesLocales(double x, double menor, double mayor)
{
    const double r = std::nearbyint(x);
    if (!(r >= menor && r <= mayor))
        desbordamientoLecturaClavesLocales();
    return T(r);
}

quint8 aByte(double x) { return enteroLecturaClavesLocales<quint8>(x, 0, 255); }
short aEntero(double x) { return enteroLecturaClavesLocales<short>(x, -32768, 32767); }
qint32 aLargo(double x) { return enteroLecturaClavesLocales<qint32>(x, -2147483648.0, 2147483647.0); }

// A number the key needs: not numeric text is a type mismatch.
double exigeNumero(const QVariant &v)
{
    const auto n = numeroLecturaClavesLocales(v);
    if (!n)
        throw ErrorPrograma(ErrorPrograma::kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    return *n;
}

void guardaRegistro(App &app, const QString &clave, const QString &valor)
{
    // Every start reads the same keys: a value already stored as it stands
    // is not written again (a missing key reads back as a text unlike it).
    const QString siFalta = valor.isEmpty() ? QStringLiteral("-") : QString();
    if (LeeAjuste(app, kSeccionValoresDefecto, clave, siFalta) == valor)
        return;
    if (!GuardaAjuste(app, kSeccionValoresDefecto, clave, valor))
        throw ErrorPrograma(75, QStringLiteral("No se puede guardar el valor %1 del registro").arg(clave));
}

// The setting a member pointer names, in the settings struct that holds it.
template<typename T>
struct Miembro;
template<typename S, typename T>
struct Miembro<T S::*> {
    using Ajuste = S;
};

template<auto M>
auto &campo(App &app)
{
    return app.state<typename Miembro<decltype(M)>::Ajuste>().*M;
}

// --- Reading rules ------------------------------------------------------------

using Lectura = void (*)(App &, const QVariant &);

// Flag: true when the upper-cased value is "S".
template<auto M>
void flag(App &app, const QVariant &v) { campo<M>(app) = esS(v); }

// Exact flag: true only for "S" itself.
template<auto M>
void flagExacto(App &app, const QVariant &v) { campo<M>(app) = !v.isNull() && v.toString() == u"S"; }

// Text as stored; a Null stops the reading.
template<auto M>
void textoLecturaClavesLocales(App &app, const QVariant &v) { campo<M>(app) = exige(v); }

// Upper text; a Null stops the reading.
template<auto M>
void textoMayusculas(App &app, const QVariant &v) { campo<M>(app) = exige(v).toUpper(); }

// Port text (trimmed and upper-cased); a Null stops the reading.
template<auto M>
void textoPuerto(App &app, const QVariant &v) { campo<M>(app) = exige(v).trimmed().toUpper(); }

// Text as stored; Null gives empty.
template<auto M>
void textoONada(App &app, const QVariant &v) { campo<M>(app) = v.isNull() ? QString() : v.toString(); }

// Text as stored; Null leaves the setting.
template<auto M>
void textoSiNoNulo(App &app, const QVariant &v)
{
    if (!v.isNull())
        campo<M>(app) = v.toString();
}

// Trimmed text; Null leaves the setting.
template<auto M>
void recortadoSiNoNulo(App &app, const QVariant &v)
{
    if (!v.isNull())
        campo<M>(app) = v.toString().trimmed();
}

// Trimmed text; Null gives empty.
template<auto M>
void recortado(App &app, const QVariant &v) { campo<M>(app) = v.isNull() ? QString() : v.toString().trimmed(); }

// Upper text under the not-blank rule: a Null or blank value leaves the setting.
template<auto M>
void mayusculasNoBlanco(App &app, const QVariant &v)
{
    if (!esBlanco(v))
        campo<M>(app) = v.toString().toUpper();
}

// Port text under the not-blank rule.
template<auto M>
void puertoNoBlanco(App &app, const QVariant &v)
{
    if (!esBlanco(v))
        campo<M>(app) = v.toString().trimmed().toUpper();
}

// Emptied first, then upper text under the not-blank rule.
template<auto M>
void vaciaYMayusculas(App &app, const QVariant &v)
{
    campo<M>(app) = QString();
    mayusculasNoBlanco<M>(app, v);
}

// Upper text; Null or blank gives empty.
template<auto M>
void mayusculasOVacio(App &app, const QVariant &v) { campo<M>(app) = esBlanco(v) ? QString() : v.toString().toUpper(); }

// Width rule: a number is taken as stored, anything else gives "42".
template<auto M>
void ancho(App &app, const QVariant &v) { campo<M>(app) = numeroLecturaClavesLocales(v) ? v.toString() : QStringLiteral("42"); }

// Count rule: a number as a small number, anything else the fallback.
template<auto M, quint8 Defecto>
void cuenta(App &app, const QVariant &v)
{
    const auto n = numeroLecturaClavesLocales(v);
    campo<M>(app) = n ? aByte(*n) : Defecto;
}

// Copies: the count rule where 0 also gives one copy.
template<auto M>
void copias(App &app, const QVariant &v)
{
    cuenta<M, 1>(app, v);
    if (campo<M>(app) == 0)
        campo<M>(app) = 1;
}

// Integer when numeric, the fallback otherwise.
template<auto M, short Defecto>
void enteroONada(App &app, const QVariant &v)
{
    const auto n = numeroLecturaClavesLocales(v);
    campo<M>(app) = n ? aEntero(*n) : Defecto;
}

// Splits a printer list at its commas; SIGUIENTESPLATOS drops the blanks.
QStringList listaImpresoras(const QString &valor, bool sinBlancos)
{
    if (!valor.contains(u','))
        return {sinBlancos ? valor.trimmed() : valor};
    QStringList lista = valor.split(u',');
    if (sinBlancos)
        for (QString &entrada : lista)
            entrada = entrada.remove(u' ').trimmed();
    return lista;
}

// Font size of the buttons: 0, 1 and 2 are the old size steps.
quint8 tamanoLetra(const QVariant &v, double tope, quint8 defecto)
{
    if (v.isNull())
        return defecto;
    const double n = exigeNumero(v);
    if (n == 0)
        return 8;
    if (n == 1)
        return 9;
    if (n == 2)
        return 10;
    if (n > 5 && n < tope)
        return aByte(n);
    return defecto;
}

void servidorSql(App &app, const QVariant &v)
{
    auto &a = app.state<AjustesConexion>();
    if (esBlanco(v)) {
        a.EsSqlServer = false;
        return;
    }
    const QString nombre = v.toString().trimmed().toUpper();
    const auto &conexiones = app.state<EstadoConexiones>();
    if (nombre.contains(u'.')) {
        if (nombre == u"127.0.0.1")
            a.ServidorSql = DameNombreEquipo(app) + conexiones.InstanciaSql;
        else if (QFileInfo::exists(app.folder().file(QStringLiteral("queleden.dat")))
                 || QFileInfo::exists(app.folder().file(QStringLiteral("qld.dat"))))
            a.ServidorSql = nombre + conexiones.InstanciaSql;
        else
            a.ServidorSql = nombre + u',' + conexiones.PuertoSql;
    } else if (nombre == u"LOCAL") {
        a.ServidorSql = DameNombreEquipo(app) + conexiones.InstanciaSql;
    } else {
        a.ServidorSql = nombre + conexiones.InstanciaSql;
    }
}

void cajaDefecto(App &app, const QVariant &v)
{
    const QString caja = exige(v).trimmed();
    if (caja.size() < 3) {
        app.state<AjustesCaja>().CajaDefecto = caja;
        return;
    }
    CajaSistema(app, QMessageBox::Information, QStringLiteral("Error en la caja"),
                QStringLiteral("La caja no puede ser mas de 2 digitos 1..99, modifique los parametros "
                               "locales. Se cambia a la caja 1"));
    app.state<AjustesCaja>().CajaDefecto = QStringLiteral("1");
}

// Every document of the till carries its series: a till whose series is
// not one letter could make no valid document number, so it does not start.
void serieTerminal(App &app, const QVariant &v)
{
    const QString serie = exige(v).trimmed();
    if (EsSerieDocumentoValida(serie)) {
        app.state<AjustesCaja>().SerieTerminal = serie;
        return;
    }
    CajaSistema(app, QMessageBox::Critical, QStringLiteral("Error en la serie"),
                QStringLiteral("La serie del terminal «%1» no es válida: debe ser una sola letra, por ejemplo A. "
                               "Corrija el parámetro local SERIE y vuelva a arrancar la aplicación.")
                    .arg(serie));
    throw FinPrograma();
}

void fotoLocal(App &app, const QVariant &v)
{
    if (v.isNull() || v.toString() == u"SINFOTO")
        return;
    // A Windows drive path names nothing here; a relative one lies in the
    // program folder.
    const QString local = QString(v.toString()).replace(u'\\', u'/');
    const std::optional<QString> ruta =
        QDir::isAbsolutePath(local) ? std::optional<QString>(local) : app.folder().inside(local);
    if (!ruta || !QFileInfo(*ruta).isFile())
        return;
    QImage imagen;
    if (!imagen.load(*ruta))
        throw ErrorPrograma(481, QStringLiteral("Imagen no válida"));
    app.state<PantallaInicio>().ImagenResta = imagen;
}

void pulsera(App &app, const QVariant &v)
{
    if (esBlanco(v))
        return;
    auto &a = app.state<AjustesDispositivos>();
    const QString valor = v.toString().toUpper();
    const qsizetype dosPuntos = valor.indexOf(u':');
    if (dosPuntos >= 0) {
        a.PuertoPulseraOper = valor.left(dosPuntos);
        a.ConfigPuertoPulsera = valor.mid(dosPuntos + 1).trimmed();
    } else {
        a.PuertoPulseraOper = valor;
        a.ConfigPuertoPulsera = QStringLiteral("9600,n,8,1");
    }
}

// Second screen of the cash machine: a Null leaves it; the result is also
// written to the registry value of the cash machine's program.
void segundaPantalla(App &app, const QVariant &v, QString AjustesCajonAutomatico::*m, const QString &registro,
                     const QString &siNoNumero)
{
    if (v.isNull())
        return;
    app.state<AjustesCajonAutomatico>().*m = numeroLecturaClavesLocales(v) ? v.toString() : siNoNumero;
    guardaRegistro(app, registro, app.state<AjustesCajonAutomatico>().*m);
}

// The four letters that, typed with Dallas keys, leave a table chooser
// without a table and ask for the operator again: a value that is not four
// letters leaves the code as it was, so a stray letter or a blank never
// turns every key press into the exit.
void codigoSalidaOculta(App &app, const QVariant &v)
{
    if (v.isNull())
        return;
    const QString codigo = v.toString().trimmed();
    if (codigo.size() == 4 && std::all_of(codigo.begin(), codigo.end(), [](QChar c) { return c.isLetter(); }))
        app.state<AjustesPantallaVentas>().CodigoSalidaOculta = codigo;
    else
        EscribeLog(app, QStringLiteral("CODIGO_SALIDA no es de cuatro letras: se mantiene ")
                            + app.state<AjustesPantallaVentas>().CodigoSalidaOculta);
}

struct Regla {
    const char *clave;
    Lectura lee;  // nullptr: a known key without effect
};

const Regla kReglas[] = {
    // Printers, widths and layout numbers.
    {"PUERTOTICKET", textoPuerto<&AjustesImpresoras::PuertoTicket>},
    {"IMPRESORATICKET", mayusculasNoBlanco<&AjustesImpresoras::ModeloImpresora>},
    {"TICKET_DEF_WINDOWS", flag<&AjustesImpresoras::TicketDefWindows>},
    {"TICKET_NOMBRE_WIN2", recortadoSiNoNulo<&AjustesImpresoras::NombreTicketWin2>},
    {"TICKETNUMERO", enteroONada<&AjustesImpresoras::NumeroFormatoTicket, 2>},
    {"PUERTOTICKET_W", ancho<&AjustesImpresoras::AnchoTicket>},
    {"IMPRESORAFACTURA", textoPuerto<&AjustesImpresoras::ImpresoraFactura>},
    {"IMPRESORAFACTURA_W", ancho<&AjustesImpresoras::AnchoFactura>},
    {"IMPRESORAFACTURA_PDF", textoPuerto<&AjustesImpresoras::ImpresoraFacturaPdf>},
    {"IMPRESORAFACTURAAUX",
     [](App &app, const QVariant &v) {
         app.state<AjustesImpresoras>().ImpresoraFacturaAux = esBlanco(v) ? QStringLiteral("SINIMPRESORA") : v.toString().toUpper();
     }},
    {"IMPRESORAALBARANES", textoPuerto<&AjustesImpresoras::ImpresoraAlbaranes>},
    {"IMPRESORAALBARANES_W", ancho<&AjustesImpresoras::AnchoAlbaran>},
    {"IMPRESORAPEDIDOS", mayusculasOVacio<&AjustesImpresoras::ImpresoraPedidos>},
    {"PUERTOANULACION", textoMayusculas<&AjustesImpresoras::PuertoAnulacion>},
    {"INIC_IMP_REMOT", mayusculasOVacio<&AjustesImpresoras::ImpresorasRemotasInicio>},
    {"FACTURASNUMERO",
     [](App &app, const QVariant &v) { app.state<AjustesImpresoras>().NumeroFormatoFactura = v.isNull() ? 1 : aByte(exigeNumero(v)); }},
    {"FACTURASNUMERO_EMAIL", enteroONada<&AjustesImpresoras::NumeroFormatoEmail, 2>},
    {"FACTURASNUMERO_Z", enteroONada<&AjustesImpresoras::NumeroFormatoZeta, 2>},
    {"FACTURASSLIP", flag<&AjustesImpresoras::FacturasSlip>},

    // Print content and copies.
    {"PAUSA_IMP",
     [](App &app, const QVariant &v) {
         const auto n = numeroLecturaClavesLocales(v);
         const qint32 pausa = n ? aLargo(*n) : 0;
         app.state<AjustesImpresion>().PausaImpresion = pausa > 0 ? pausa : 2500;
     }},
    {"LINEASFINTICKET", cuenta<&AjustesImpresion::LineasFinTicket, 4>},
    {"LOGOTICKET", cuenta<&AjustesImpresion::LogoTicket, 1>},
    {"LOGOFACTURAS", cuenta<&AjustesImpresion::LogoFacturas, 1>},
    {"LOGOALBARAN", cuenta<&AjustesImpresion::LogoAlbaran, 1>},
    {"NTICKET_EMITIR", copias<&AjustesImpresion::NTicketEmitir>},
    {"NFACTURAS_EMITIR", copias<&AjustesImpresion::NFacturasEmitir>},
    {"NFACTURAS_EMITIRF1",
     [](App &app, const QVariant &v) {
         const auto n = numeroLecturaClavesLocales(v);
         app.state<AjustesImpresion>().NFacturasEmitirF1 = n && *n > 0 ? aByte(*n) : 1;
     }},
    {"PAGINACODIGOEURO",
     [](App &app, const QVariant &v) {
         if (!esBlanco(v))
             app.state<AjustesImpresion>().PaginaCodigoEuro = numeroLecturaClavesLocales(v) ? v.toString().toUpper() : QStringLiteral("0");
     }},
    {"IMPRIME_TICKET",
     [](App &app, const QVariant &v) {
         app.state<AjustesImpresion>().ImprimeTicket = esS(v);
         app.state<AjustesImpresion>().ImprimeTicketFijo = esS(v);
     }},
    {"TICKETCORTO", flag<&AjustesImpresion::TicketCorto>},
    {"ZCIEGA_DESCUADRE", flag<&AjustesImpresion::ZCiegaDescuadre>},
    {"IMPRIME_LOGO", flag<&AjustesImpresion::ImprimeLogo>},
    {"P_UNITARIO", flag<&AjustesImpresion::ImprimePUnitario>},
    {"IMPRIMIR_AGRUPAR", flag<&AjustesImpresion::ImprimirAgrupar>},
    {"IMPRIMIR_FCOBRO", flag<&AjustesImpresion::ImprimirFcobro>},
    {"IMPRIMIR_COMENSALES", flag<&AjustesImpresion::ImprimirComensales>},
    {"IMPRIMIR_ATENDIDO", flag<&AjustesImpresion::ImprimirAtendido>},
    {"IMPRIME_CONTADO", flag<&AjustesImpresion::ImprimeContado>},
    {"BOTON_IMPRIMIR", flag<&AjustesImpresion::BotonImprimir>},
    {"IMPRIME_ENTRADAS", flag<&AjustesImpresion::ImprimeEntradas>},
    {"IMPRIME_ENTRADA_NVAL", flag<&AjustesImpresion::ImprimeEntradaNVal>},

    // Kitchen.
    {"COCINA_WINDOWS", flagExacto<&AjustesCocina::CocinaWindows>},
    {"COCINA_COD_BARRAS", flagExacto<&AjustesCocina::CocinaCodBarras>},
    {"PUERTOOFFICE", [](App &app, const QVariant &v) { app.state<AjustesCocina>().ImpresorasOffice = listaImpresoras(exige(v), false); }},
    {"SIGUIENTESPLATOS",
     [](App &app, const QVariant &v) { app.state<AjustesCocina>().ImpresorasSiguientesPlatos = listaImpresoras(exige(v), true); }},
    {"SIGUI_PLATOSOFFICE",
     [](App &app, const QVariant &v) { app.state<AjustesCocina>().SiguiPlatosOffice = !v.isNull() && v.toString().trimmed() == u"S"; }},
    {"PUERTO_OFFICE_EXCLU", vaciaYMayusculas<&AjustesCocina::PuertoOfficeExcluidos>},
    {"OFFICE_GRANDE",
     [](App &app, const QVariant &v) {
         if (v.isNull())
             app.state<AjustesCocina>().OfficeGrande = 0;
         else if (const auto n = numeroLecturaClavesLocales(v))
             app.state<AjustesCocina>().OfficeGrande = aByte(*n);
         else
             app.state<AjustesCocina>().OfficeGrande = esS(v) ? 2 : 0;
     }},
    {"IMPRIMEOFFICE", flag<&AjustesCocina::ImprimeOffice>},

    // Devices and ports.
    {"PUERTOCAJON", recortado<&AjustesDispositivos::PuertoCajon>},
    {"CAJON_CONTROL", flagExacto<&AjustesDispositivos::CajonControl>},
    {"PUERTOSCANER", puertoNoBlanco<&AjustesDispositivos::PuertoScaner>},
    {"PUERTOBALANZA", puertoNoBlanco<&AjustesDispositivos::PuertoBalanza>},
    {"BALANZA_TIPO", vaciaYMayusculas<&AjustesDispositivos::BalanzaTipo>},
    {"BALANZA_CONF",
     [](App &app, const QVariant &v) {
         app.state<AjustesDispositivos>().ConfiguracionBalanza = QStringLiteral("9600,8,N,1");
         mayusculasNoBlanco<&AjustesDispositivos::ConfiguracionBalanza>(app, v);
     }},
    {"VISOR",
     [](App &app, const QVariant &v) {
         auto &a = app.state<AjustesDispositivos>();
         if (v.isNull() || v.toString() == u" ") {
             a.VisorActivo = false;
             a.PuertoVisor.clear();
             if (v.isNull())
                 EscribeLog(app, QStringLiteral("Visor "));
             return;
         }
         a.PuertoVisor = v.toString();
         a.VisorActivo = true;
     }},
    // A kind that is not a number ("EPSON") is the display of kind "0".
    {"VISOR_TIPO",
     [](App &app, const QVariant &v) {
         app.state<AjustesDispositivos>().TipoVisor = numeroLecturaClavesLocales(v) ? v.toString().trimmed() : QStringLiteral("0");
     }},
    {"VISOR_PUBLI", enteroONada<&AjustesDispositivos::VisorPubli, 0>},
    {"PUERTO_PULSERA_OPER", pulsera},
    {"CAMARAS_IP", mayusculasNoBlanco<&AjustesDispositivos::CamarasIp>},
    {"CAMARAS_PUERTO", mayusculasNoBlanco<&AjustesDispositivos::CamarasPuerto>},
    {"CON_CAMARAS", flag<&AjustesDispositivos::UsaCamaras>},
    {"PINCODE_DIRECCION", recortado<&AjustesDispositivos::PincodeDireccion>},
    {"TARJETA_RUTA",
     [](App &app, const QVariant &v) {
         app.state<AjustesDispositivos>().TarjetaRuta.clear();
         if (!esBlanco(v)) {
             // A folder path as written: the file system tells letter cases apart.
             app.state<AjustesDispositivos>().TarjetaRuta = v.toString();
             guardaRegistro(app, QStringLiteral("TARJETA_RUTA"), app.state<AjustesDispositivos>().TarjetaRuta);
         }
     }},
    {"TARJETA_RUTA_RESULT",
     [](App &app, const QVariant &v) {
         if (!esBlanco(v)) {
             app.state<AjustesDispositivos>().TarjetaRutaResult = v.toString();
             guardaRegistro(app, QStringLiteral("TARJETA_RUTA_RESULT"), app.state<AjustesDispositivos>().TarjetaRutaResult);
         }
     }},
    {"LLAVE_DALLAS", flag<&AjustesDispositivos::LlaveDallas>},

    // Cash machine.
    {"CAJON_TIPO", recortado<&AjustesCajonAutomatico::CajonTipoLocal>},
    {"CAJON_AUTO_ON",
     [](App &app, const QVariant &v) { app.state<AjustesCajonAutomatico>().CajonAutoOn = v.isNull() ? QStringLiteral("S") : v.toString(); }},
    {"CAJON_SERVIDOR", flag<&AjustesCajonAutomatico::CajonServidor>},
    {"CAJON_BACKGROUND",
     [](App &app, const QVariant &v) {
         // The stored "S" (messages in the background) is the program's window mode "0".
         app.state<AjustesCajonAutomatico>().CajonBackground = esS(v) ? QStringLiteral("0") : QStringLiteral("1");
         guardaRegistro(app, QStringLiteral("CAJON_BACKGROUND"),
                        app.state<AjustesCajonAutomatico>().CajonBackground == u"1" ? QStringLiteral("S") : QStringLiteral("N"));
     }},
    {"CAJON_RUTA",
     [](App &app, const QVariant &v) {
         if (!esBlanco(v)) {
             app.state<AjustesCajonAutomatico>().CajonRuta = v.toString();
             guardaRegistro(app, QStringLiteral("CAJON_RUTA"), app.state<AjustesCajonAutomatico>().CajonRuta);
         }
     }},
    {"CAJON_RUTA_RESULT",
     [](App &app, const QVariant &v) {
         app.state<AjustesCajonAutomatico>().CajonRutaResult = app.state<AjustesCajonAutomatico>().CajonRuta;
         if (!esBlanco(v)) {
             app.state<AjustesCajonAutomatico>().CajonRutaResult = v.toString();
             guardaRegistro(app, QStringLiteral("CAJON_RUTA_RESULT"), app.state<AjustesCajonAutomatico>().CajonRutaResult);
         }
     }},
    {"CAJON_ENVIO_ESTADO",
     [](App &app, const QVariant &v) { app.state<AjustesCajonAutomatico>().CajonEnvioEstado = numeroLecturaClavesLocales(v) ? v.toString() : QStringLiteral("0"); }},
    {"PANTALLA2_CAJON",
     [](App &app, const QVariant &v) {
         if (v.isNull())
             return;
         app.state<AjustesCajonAutomatico>().Pantalla2Cajon = esS(v) ? QStringLiteral("S") : QStringLiteral("N");
         guardaRegistro(app, QStringLiteral("SEGUNDAPANTALLA_CAJON"), app.state<AjustesCajonAutomatico>().Pantalla2Cajon);
     }},
    {"PANTALLA2_CAJON_X",
     [](App &app, const QVariant &v) {
         segundaPantalla(app, v, &AjustesCajonAutomatico::Pantalla2CajonX, QStringLiteral("SEGUNDAPANTALLA_CAJON_X"),
                         QStringLiteral("15360"));
     }},
    {"PANTALLA2_CAJON_Y",
     [](App &app, const QVariant &v) {
         segundaPantalla(app, v, &AjustesCajonAutomatico::Pantalla2CajonY, QStringLiteral("SEGUNDAPANTALLA_CAJON_Y"),
                         QStringLiteral("0"));
     }},
    {"RUTA_BACKOFFICE", textoSiNoNulo<&AjustesCajonAutomatico::RutaBackoffice>},

    // Till identity and defaults.
    {"CAJA_DEFECTO", cajaDefecto},
    {"SERIE", serieTerminal},
    {"SERIE_OFFLINE",
     [](App &app, const QVariant &v) { app.state<AjustesCaja>().SerieOffline = esBlanco(v) ? QString() : v.toString().trimmed(); }},
    {"MESA_DEFECTO", textoLecturaClavesLocales<&AjustesCaja::MesaDefecto>},
    {"CAMARERO", textoLecturaClavesLocales<&AjustesCaja::OperadorDefecto>},
    {"OPERADOR", textoLecturaClavesLocales<&AjustesCaja::OperadorDefecto>},
    {"CAJA_FAMILIAS",
     [](App &app, const QVariant &v) {
         if (esBlanco(v))
             app.state<AjustesCaja>().CajaFamilias.clear();
         else if (fmt::parseNumber(v.toString().trimmed()))
             app.state<AjustesCaja>().CajaFamilias = v.toString();
     }},
    {"FAMILIA_DEFECTO",
     [](App &app, const QVariant &v) {
         if (!v.isNull())
             app.state<AjustesCaja>().FamiliaDefecto = esBlanco(v) ? QString() : v.toString();
     }},
    {"ALMACENDEFECTO", textoMayusculas<&AjustesCaja::AlmacenDefecto>},
    {"PEDIDOS_MESA",
     [](App &app, const QVariant &v) {
         const bool numerico = numeroLecturaClavesLocales(v).has_value();
         app.state<EstadoParametrosLocales>().PedidosMesaNumerico = numerico;
         if (numerico)
             app.state<AjustesCaja>().PedidosMesa = v.toString();
     }},
    // A blank folder is an unset one: the outbox stays in the program folder.
    {"CARPETA_EMAIL",
     [](App &app, const QVariant &v) {
         app.state<AjustesCaja>().CarpetaEmail =
             esBlanco(v) ? DameRutaPrograma(app) + QStringLiteral("/envio") : v.toString();
     }},
    // "S": the outbox reports are also copied for the Telegram sender.
    {"CON_TELEGRAM", flag<&AjustesCaja::ConTelegram>},
    {"CON_CARTA_VIRTUAL", flag<&InterruptoresInicio::ConCartaVirtual>},
    {"CON_CARTA_VIRTUAL_COMPLETA", flag<&InterruptoresInicio::ConCartaVirtualCompleta>},
    {"CON_CONTROL_PRESENCIA", flag<&InterruptoresInicio::ConControlPresencia>},
    {"CON_IMPRIME_QR", flag<&InterruptoresInicio::ConImprimeQr>},
    {"MESA_DEFECTO_BARRA", flag<&AjustesCaja::MesaDefectoBarra>},
    {"TARJETA_PUNTOS", flag<&AjustesCaja::TarjetaPuntos>},
    {"ES_TIENDA",
     [](App &app, const QVariant &v) {
         auto &globalesPantallaVentas = app.state<ParametrosPantallaVentas>();
         auto &documentos = app.state<ParametrosDocumentos>();
         globalesPantallaVentas.EsTienda = esS(v);
         if (globalesPantallaVentas.EsTienda)
             documentos.DesgloseAlbaranes = true;
     }},

    // Databases and paths.
    {"RUTA_SERVIDOR", textoPuerto<&AjustesConexion::RutaServidorDatos>},
    {"RUTASECUNDARIA", textoMayusculas<&AjustesConexion::RutaSecundaria>},
    {"NOMBRE_BASE", textoLecturaClavesLocales<&AjustesConexion::NombreBase>},
    {"RUTA_SERVIDOR_SQL", servidorSql},
    // "S": this till charges sales to the rooms of the hotel program's
    // database named by the three keys below; the start-up turns it off
    // again when that database cannot be found.
    {"CON_HOTEL", flag<&AjustesConexion::ConHotel>},
    {"RUTA_HOTEL", textoONada<&AjustesConexion::RutaHotel>},
    {"RUTASECUNDARIAHOT", textoONada<&AjustesConexion::RutaSecundariaHotel>},
    {"NOMBRE_HOTEL", textoONada<&AjustesConexion::NombreBaseHotel>},
    {"PERMITE_COMPACTAR", [](App &app, const QVariant &) { app.state<AjustesConexion>().PermiteCompactar = false; }},
    {"COPIASDESEGURIDAD", flag<&AjustesConexion::CopiasSeguridadLocal>},

    // Sales screen and behaviour.
    {"TAMAÑOLETRAARTICULO", [](App &app, const QVariant &v) { app.state<AjustesPantallaVentas>().TamanoLetraArticulo = tamanoLetra(v, 15, 9); }},
    {"TAMAÑOLETRAFAMILIA", [](App &app, const QVariant &v) { app.state<AjustesPantallaVentas>().TamanoLetraFamilia = tamanoLetra(v, 14, 7); }},
    {"FOTO_LOCAL", fotoLocal},
    {"Z_CIEGA_AUTO_HORARIO",
     [](App &app, const QVariant &v) {
         app.state<AjustesPantallaVentas>().ZCiegaAutoHorario = v.isNull() ? QStringLiteral("sin horario") : v.toString().trimmed();
     }},
    {"Z_INICIA_APAGADO",
     [](App &app, const QVariant &v) {
         const QString texto = v.isNull() ? QString() : v.toString().trimmed();
         app.state<AjustesPantallaVentas>().ZIniciaApagado = texto.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0 ? QString() : texto;
     }},
    {"MOSTRAR_TOD_FAM",
     [](App &app, const QVariant &v) { app.state<AjustesPantallaVentas>().MostrarTodasFamilias = v.isNull() || v.toString().toUpper() != u"N"; }},
    {"DESACTIVACOBAR", [](App &app, const QVariant &v) { app.state<AjustesPantallaVentas>().CobrarActivo = !esS(v); }},
    {"DESACTIVA_COBRAR", [](App &app, const QVariant &v) { app.state<AjustesPantallaVentas>().CobrarActivo = !esS(v); }},
    {"OPERADOR_GRAFICO", flag<&AjustesPantallaVentas::OperadorGrafico>},
    {"PEDIR_CAMARERO", flag<&AjustesPantallaVentas::PedirCamarero>},
    {"PEDIR_OPERADOR_CAJA", flag<&AjustesPantallaVentas::PedirOperadorCaja>},
    {"NEGRITALETRAARTICULO", flag<&AjustesPantallaVentas::NegritaLetraArticulo>},
    {"NEGRITALETRAFAMILIA", flag<&AjustesPantallaVentas::NegritaLetraFamilia>},
    {"COBRAR_PLANING", flag<&AjustesPantallaVentas::CobrarPlaning>},
    {"MOSTRAR_CAJA_ZCIEGA", flag<&AjustesPantallaVentas::MostrarCajaZCiega>},
    {"ACTIVAR_PARA_LLEVAR", flag<&AjustesPantallaVentas::ActivarParaLlevar>},
    {"VENTAS_OPERA_CIERRE", flag<&AjustesPantallaVentas::VentasOperaCierre>},
    {"BOTON_CONTADO", flag<&AjustesPantallaVentas::BotonContado>},
    {"NO_OPCIONES", flag<&AjustesPantallaVentas::NoOpciones>},
    {"CALIFICADORES_GRUPOS", flag<&AjustesPantallaVentas::CalificadoresGrupos>},
    {"CODIGO_SALIDA", codigoSalidaOculta},

    // Restrictions and passwords per operation.
    {"NO_MODIFCANT", flag<&AjustesRestricciones::NoModifCant>},
    {"NO_BORRALINEA", flag<&AjustesRestricciones::NoBorraLinea>},
    {"NO_MODIFICAPVP", flag<&AjustesRestricciones::NoModificaPvp>},
    {"NO_INVITA", flag<&AjustesRestricciones::NoInvita>},
    {"NO_NEGATIVOS_CANT", flag<&AjustesRestricciones::NoNegativosCant>},
    {"PERMITE_BORRADO", flag<&AjustesRestricciones::PermiteBorrado>},
    {"CLAVE_ABRIR_MESA", flag<&AjustesRestricciones::ClaveAbrirMesa>},
    {"CLAVENUEVOPRECIO", flag<&AjustesRestricciones::ClaveNuevoPrecio>},
    {"CLAVEANULACIONES", flag<&AjustesRestricciones::ClaveAnulaciones>},
    {"CLAVECAJON", flag<&AjustesRestricciones::ClaveCajon>},
    {"CLAVEDESCUENTO", flag<&AjustesRestricciones::ClaveDescuento>},
    {"CLAVEMODIFICACANT", flag<&AjustesRestricciones::ClaveModificaCant>},
    {"CLAVEBORRALINEA", flag<&AjustesRestricciones::ClaveBorraLinea>},

    // Known keys that nothing acts on.
    {"TACTIL", nullptr},
    {"EXTRALINEAS", nullptr},
    {"ESTILOBOTONART", nullptr},
    {"ESTILOBOTONFAN", nullptr},
    {"EFECTOFAMILIAS", nullptr},
    {"EFECTOARTICULOS", nullptr},
    {"EFECTOTODOSBOTONES", nullptr},
    {"BOTONES_DERECHA", nullptr},
    {"ACTIVAR_NOCTURNA", nullptr},
    {"SALIR_MODO_TABLET", nullptr},
    {"TIEMPO_COMPACTA", nullptr},
    {"CAMARERO_GRAFICO", nullptr},
};

const Regla *buscaRegla(const QString &clave)
{
    // Compared with each key's UTF-8 text in place: no string made per key.
    for (const Regla &regla : kReglas)
        if (db::sameText(clave, QByteArrayView(regla.clave)))
            return &regla;
    return nullptr;
}

// --- Keys added after the reading ---------------------------------------------

struct FilaNueva {
    const char *clave;
    const char *descripcion;
    QString valor;
};

bool leida(App &app, const char *clave)
{
    return ClaveLocalLeida(app, QString::fromUtf8(clave));
}

// True when the file holds a row of the key, in any letter case.
bool existeClave(App &app, const QString &clave)
{
    auto &de = app.state<DataEnvironment>();
    de.run(QStringLiteral("ParametroLocal"), {clave});
    db::Recordset &rs = de.rs(QStringLiteral("ParametroLocal"));
    const bool hay = rs.recordCount() > 0;
    rs.close();
    return hay;
}

// Adds the row unless the key has one already: the file keeps one row per
// key, whatever a stored value that stands for "missing" says.
void anadeLecturaClavesLocales(App &app, const FilaNueva &fila)
{
    const QString clave = QString::fromUtf8(fila.clave);
    if (existeClave(app, clave))
        return;
    app.state<DataEnvironment>().run(QStringLiteral("AñadeParametro"),
                                      {clave, QString::fromUtf8(fila.descripcion), fila.valor});
}

// Rows added by a routine of their own: a failure skips the rest silently.
void anadeEnSilencio(App &app, std::initializer_list<FilaNueva> filas)
{
    try {
        for (const FilaNueva &fila : filas)
            anadeLecturaClavesLocales(app, fila);
    } catch (const std::exception &) {
    }
}

// Width of a printer: the answer is kept when it is a number above 10.
QString preguntaAncho(App &app, const QString &impresora)
{
    QInputDialog caja;
    caja.setInputMode(QInputDialog::TextInput);
    caja.setWindowTitle(QStringLiteral("¿Cantidad caracteres de la Impresora %1?").arg(impresora));
    caja.setLabelText(QStringLiteral("Introduzca el número máximo de caracteres. Por defecto 42"));
    caja.setTextValue(QStringLiteral("42"));
    const QString respuesta = app.dialogs().show(caja) == QDialog::Accepted ? caja.textValue() : QString();
    const auto n = fmt::parseNumber(respuesta);
    return n && *n > 10 ? respuesta : QStringLiteral("42");
}

struct Ancho {
    const char *clave;
    const char *impresora;
    const char *descripcion;
    QString AjustesImpresoras::*ajuste;
};

const Ancho kAnchos[] = {
    {"PUERTOTICKET_W", "Tickets", "Disposi tivos*Ancho caracteres tickets", &AjustesImpresoras::AnchoTicket},
    {"IMPRESORAFACTURA_W", "Facturas", "Disposi tivos*Ancho caracteres Facturas", &AjustesImpresoras::AnchoFactura},
    {"IMPRESORAALBARANES_W", "Albaranes", "Disposi tivos*Ancho caracteres Albaranes", &AjustesImpresoras::AnchoAlbaran},
};

void preguntaAnchos(App &app)
{
    for (const Ancho &a : kAnchos) {
        // A width the file holds already stays as it was read.
        if (existeClave(app, QString::fromUtf8(a.clave)))
            continue;
        const QString respuesta = preguntaAncho(app, QString::fromUtf8(a.impresora));
        anadeLecturaClavesLocales(app, {a.clave, a.descripcion, respuesta});
        app.state<AjustesImpresoras>().*a.ajuste = respuesta;
    }
}

// Card folders, from the program folder unless its path is too long for the
// settings file.
void anadeRutasTarjetas(App &app)
{
    const QString programa = DameRutaPrograma(app);
    QString envio = programa + QStringLiteral("/Tarjetas/t_envio");
    QString recepcion = programa + QStringLiteral("/Tarjetas/t_recep");
    if (envio.size() > 200) {
        envio = QStringLiteral("c:\\palvo\\Tarjetas\\t_envio");
        recepcion = QStringLiteral("c:\\palvo\\Tarjetas\\t_recep");
    }
    try {
        anadeLecturaClavesLocales(app, {"TARJETA_RUTA", "Ruta mensajes Tarjetas", envio});
        anadeLecturaClavesLocales(app, {"TARJETA_RUTA_RESULT", "Ruta respuestas Tarjetas", recepcion});
    } catch (const std::exception &) {
        envio = QStringLiteral("c:\\palvo\\Tarjetas\\t_envio");
        recepcion = QStringLiteral("c:\\palvo\\Tarjetas\\t_recep");
    }
    app.state<AjustesDispositivos>().TarjetaRuta = envio;
    app.state<AjustesDispositivos>().TarjetaRutaResult = recepcion;
}

} // namespace

bool ClaveLocalLeida(App &app, const QString &clave)
{
    return app.state<EstadoParametrosLocales>().ClavesLeidas.contains(clave);
}

void TrataParametroLocal(App &app, const QVariant &codigo, const QVariant &valor)
{
    if (codigo.isNull())
        return;
    const QString clave = codigo.toString().toUpper();
    const Regla *regla = buscaRegla(clave);
    if (!regla)
        return;
    app.state<EstadoParametrosLocales>().ClavesLeidas.insert(clave);
    if (regla->lee)
        regla->lee(app, valor);
}

void AnadeParametrosLocalesFaltantes(App &app)
{
    auto &impresoras = app.state<AjustesImpresoras>();
    auto &cajonAuto = app.state<AjustesCajonAutomatico>();
    auto &dispositivos = app.state<AjustesDispositivos>();
    auto &cocinaLocal = app.state<AjustesCocina>();
    auto &aCaja = app.state<AjustesCaja>();
    auto &conexion = app.state<AjustesConexion>();
    const QString vacio = QStringLiteral("");

    if (!leida(app, "TICKET_DEF_WINDOWS")) {
        anadeLecturaClavesLocales(app, {"TICKET_DEF_WINDOWS", "Disposi tivos*TICKET definible", QStringLiteral("N")});
        impresoras.TicketDefWindows = false;
    }
    if (impresoras.NombreTicketWin2 == u"xxx")
        anadeLecturaClavesLocales(app, {"TICKET_NOMBRE_WIN2", "Impresora q va actuar como ticketera", vacio});
    if (!leida(app, "PUERTO_PULSERA_OPER"))
        anadeEnSilencio(app, {{"PUERTO_PULSERA_OPER", "Puerto identifica pulsera", vacio}});
    if (!leida(app, "SERIE_OFFLINE"))
        anadeEnSilencio(app, {{"SERIE_OFFLINE", "Serie propia de este terminal en OFFLINE", vacio}});
    if (!leida(app, "COCINA_WINDOWS") && !leida(app, "COCINA_COD_BARRAS")) {
        anadeLecturaClavesLocales(app, {"COCINA_WINDOWS", "IMPRESION COCINA WINDOWS", QStringLiteral("S")});
        anadeLecturaClavesLocales(app, {"COCINA_COD_BARRAS", "IMPRIME CODIGO PEDIDO", QStringLiteral("N")});
    }
    if (!leida(app, "CAJON_TIPO"))
        anadeLecturaClavesLocales(app, {"CAJON_TIPO", "en Blanco->Parametros Globales", vacio});
    if (impresoras.AnchoTicket == u" ")
        preguntaAnchos(app);
    if (!leida(app, "Z_CIEGA_AUTO_HORARIO"))
        anadeEnSilencio(app, {{"Z_CIEGA_AUTO_HORARIO", "No cierra caja automatico. N para desactivar",
                               QStringLiteral("sin horario")}});
    if (!leida(app, "RUTA_BACKOFFICE"))
        CreaParametroRutaBackoffice(app);
    if (!leida(app, "CARPETA_EMAIL"))
        anadeEnSilencio(app, {{"CARPETA_EMAIL", "CARPETA COMUNICA EMAIL", DameRutaPrograma(app) + QStringLiteral("/envio")}});
    if (!leida(app, "IMPRIME_ENTRADAS"))
        anadeEnSilencio(app, {{"IMPRIME_ENTRADAS", "Imprim. en tick usb fecha y Dtactil", QStringLiteral("N")}});
    if (!leida(app, "IMPRIME_ENTRADA_NVAL"))
        anadeEnSilencio(app, {{"IMPRIME_ENTRADA_NVAL", "No valida contra el cod barras", QStringLiteral("N")}});
    if (!leida(app, "PANTALLA2_CAJON"))
        anadeEnSilencio(app, {{"PANTALLA2_CAJON", "Activar 2 pantalla cashlogic", QStringLiteral("N")},
                              {"PANTALLA2_CAJON_X", "Posicion x segunda pantalla", QStringLiteral("15360")},
                              {"PANTALLA2_CAJON_Y", "Posicion Y segunda pantalla", QStringLiteral("0")}});
    if (!leida(app, "ES_TIENDA"))
        anadeEnSilencio(app, {{"ES_TIENDA", "Para activar local tienda,mirar P.global", QStringLiteral("N")}});
    if (cajonAuto.CajonAutoOn.isEmpty()) {
        anadeEnSilencio(app, {{"CAJON_AUTO_ON", "Esta activo el cajon", QStringLiteral("S")}});
        cajonAuto.CajonAutoOn = QStringLiteral("S");
    }
    if (!leida(app, "CAJON_SERVIDOR") && !leida(app, "CAJON_BACKGROUND") && !leida(app, "CAJON_RUTA"))
        anadeEnSilencio(app, {{"CAJON_SERVIDOR", "Equipo server control cajon", QStringLiteral("S")},
                              {"CAJON_BACKGROUND", "mensajes cajon background", QStringLiteral("N")},
                              {"CAJON_RUTA", "Ruta intercambio ", QStringLiteral("c:\\cash")}});
    if (dispositivos.TarjetaRuta == u"-99")
        anadeRutasTarjetas(app);
    if (cajonAuto.CajonRutaResult.isEmpty()) {
        anadeEnSilencio(app, {{"CAJON_RUTA_RESULT", "Ruta intercambio RESULTADO", QStringLiteral("c:\\cash")}});
        cajonAuto.CajonRutaResult = cajonAuto.CajonRuta;
    }
    if (!leida(app, "CAMARAS_IP") && !leida(app, "CAMARAS_PUERTO")) {
        anadeEnSilencio(app, {{"CAMARAS_IP", "Ip servidor", QStringLiteral("192.168.0.222")},
                              {"CAMARAS_PUERTO", "Puerto Camara", QStringLiteral("6045")}});
        dispositivos.CamarasIp = QStringLiteral("192.168.0.222");
        dispositivos.CamarasPuerto = QStringLiteral("6045");
    }
    if (dispositivos.TipoVisor == u"NOTENGONADADENADA") {
        anadeEnSilencio(app, {{"VISOR_TIPO", "Disposi tivos*0 EPSON 1 TOSHIBA", QStringLiteral("0")},
                              {"VISOR_PUBLI", "Disposi tivos*0 desactiva >0 segundos ", QStringLiteral("0")}});
        dispositivos.TipoVisor = QStringLiteral("0");
        dispositivos.VisorPubli = 0;
    }
    if (dispositivos.BalanzaTipo == u"NOTENGONADADENADA") {
        anadeEnSilencio(app, {{"BALANZA_TIPO", "0 SOLO PESO 1 OHAUSS 2 EPELSA 5 TISA", QStringLiteral("0")}});
        dispositivos.BalanzaTipo = QStringLiteral("0");
    }
    if (dispositivos.ConfiguracionBalanza == u"NOTENGONADADENADA") {
        anadeLecturaClavesLocales(app, {"BALANZA_CONF", "9600,N,8,1", QStringLiteral("9600,N,8,1")});
        dispositivos.ConfiguracionBalanza = QStringLiteral("9600,N,8,1");
    }
    const QString formatoFactura = QString::number(impresoras.NumeroFormatoFactura);
    if (impresoras.NumeroFormatoZeta < 0) {
        anadeLecturaClavesLocales(app, {"FACTURASNUMERO_Z", "N formato para imprimir Z", formatoFactura});
        impresoras.NumeroFormatoZeta = impresoras.NumeroFormatoFactura;
    }
    if (impresoras.NumeroFormatoEmail < 0) {
        anadeLecturaClavesLocales(app, {"FACTURASNUMERO_EMAIL", "N formato para imprimir pdf email", formatoFactura});
        anadeLecturaClavesLocales(app, {"IMPRESORAFACTURA_PDF", "Nombre impresora pdf - email", QStringLiteral(" ")});
        impresoras.NumeroFormatoEmail = impresoras.NumeroFormatoFactura;
        impresoras.ImpresoraFacturaPdf.clear();
    }
    if (impresoras.NumeroFormatoTicket < 0) {
        anadeLecturaClavesLocales(app, {"TICKETNUMERO", "N formato para imprimir tickets windows", formatoFactura});
        impresoras.NumeroFormatoTicket = impresoras.NumeroFormatoFactura;
    }
    if (cocinaLocal.PuertoOfficeExcluidos == u"NoExiste") {
        // The row added holds no place: none is left off the office copies.
        anadeEnSilencio(app, {{"PUERTO_OFFICE_EXCLU", "impresora office no imprimir", vacio}});
        cocinaLocal.PuertoOfficeExcluidos.clear();
    }
    if (!dispositivos.PuertoPulseraOper.isEmpty()) {
        if (auto &puerto = app.state<PuertoPulsera>().MSPulseraOperador; puerto && puerto->isOpen())
            puerto->clear(QSerialPort::Input);
        AbrePuertoPulsera(app);
    }
    if (!leida(app, "SALIR_MODO_TABLET"))
        anadeEnSilencio(app, {{"SALIR_MODO_TABLET", "Al pulsar salir , se cierra sesion", QStringLiteral("N")}});
    if (!leida(app, "CAJON_ENVIO_ESTADO"))
        anadeEnSilencio(app, {{"CAJON_ENVIO_ESTADO", "Envio estado cajon.0,1,2--horas", QStringLiteral("0")}});
    if (!leida(app, "CAJON_CONTROL")) {
        anadeEnSilencio(app, {{"CAJON_CONTROL", "Disposi tivos*Controla apertura cajon , solo OPOS", QStringLiteral("N")}});
        dispositivos.CajonControl = false;
    }
    if (!leida(app, "PINCODE_DIRECCION"))
        CreaParametroPincodeDireccion(app);
    if (!leida(app, "RUTA_SERVIDOR_SQL"))
        MeteMysql(app);
    if (!leida(app, "CAJA_FAMILIAS")) {
        anadeEnSilencio(app, {{"CAJA_FAMILIAS", "Mostrar las familias como si fuese otra caja", QStringLiteral("1")}});
        aCaja.CajaFamilias = aCaja.CajaDefecto;
    }
    if (!leida(app, "PERMITE_COMPACTAR"))
        anadeLecturaClavesLocales(app, {"PERMITE_COMPACTAR", "Permite hacer compactacion emergencias",
                    conexion.RutaServidorDatos == u"LOCAL" ? QStringLiteral("S") : QStringLiteral("N")});

    // Derived settings.
    if (aCaja.CajaFamilias.isEmpty())
        aCaja.CajaFamilias = aCaja.CajaDefecto;
    if (!app.state<EstadoParametrosLocales>().PedidosMesaNumerico)
        aCaja.PedidosMesa = QStringLiteral("999");
    impresoras.HayImpresoraFacturaAux = impresoras.ImpresoraFacturaAux != u"SINIMPRESORA";
}

void MeteMysql(App &app)
{
    auto &de = app.state<DataEnvironment>();
    try {
        anadeLecturaClavesLocales(app, {"RUTA_SERVIDOR_SQL", "Nombre Servidor Sql Server\\SqlExpress", QStringLiteral("127.0.0.1")});
    } catch (const std::exception &) {
    }
    for (const char *obsoleta : {"RUTA_SERVIDOR_MYSQL", "NOMBRE_DRIVER_MYSQL", "NOMBRE_BASE_MYSQL"}) {
        try {
            de.run(QStringLiteral("BorraParametro"), {QString::fromLatin1(obsoleta)});
        } catch (const std::exception &) {
        }
    }
}

} // namespace tpv
