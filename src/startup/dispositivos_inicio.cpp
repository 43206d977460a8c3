/*
 * Readies the till's peripherals during start-up and loads the tariff timetable, working on
 * settings held in the App's state objects. The printer, scanner and wristband steps start from
 * "COMn" names, and the two reader steps cut those names down, so each reader step must run only
 * once per load of the settings. The hotel step opens the database file as a trial and closes it
 * again, keeping the folder it settled on or clearing ConHotel; ManejaErrorHotel does the same job
 * when that opening throws. UltimosPasosInicio belongs at the end, because it clears the context
 * text that earlier steps set.
 */
#include "startup/dispositivos_inicio.h"

#include "core/avisos.h"
#include "startup/avisos_inicio.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresoras.h"
#include "state/parametros_cocina.h"
#include "state/estado_inicio.h"
#include "core/rutas_ficheros.h"
#include "startup/servicios_arranque.h"

#include "core/app.h"
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "core/error_programa.h"
#include "core/registro_diario.h"
#include "platform/command_catalog.h"
#include "platform/device_ports.h"
#include "platform/columnas_pedidas.h"
#include "platform/vb_format.h"
#include "printing/visor_cliente.h"
#include "state/horarios_tarifa.h"

#include <iterator>


namespace tpv {

namespace {

// The order by id is essential: CargaHorariosTarifa files each row by its position in the result,
// not by its Codigo or Dia.
const db::CommandDef kComandosDispositivosInicio[] = {
    {"ListadoHorarios", 1, "SELECT * FROM TablaHorarios ORDER BY id", nullptr, true},
};
TPV_REGISTER_COMMANDS(kComandosDispositivosInicio);

const QString kLocalDispositivosInicio = QStringLiteral("LOCAL");

// The number of "COMn" for n from 1 to `hasta`; 0 for any other name.
int NumeroPuertoCom(const QString &nombre, int hasta)
{
    // Whole names are compared: "COM3" gives 3, while "COM03" gives 0, and so does "COM10" when
    // `hasta` is 9.
    for (int n = 1; n <= hasta; ++n)
        if (nombre == QStringLiteral("COM%1").arg(n))
            return n;
    return 0;
}

// Opens and closes the start form's serial port with the printers' line
// settings; every failure is passed over.
void PreparaPuertoCom(App &app)
{
    // The port number comes from shared state, not from a parameter, so the caller stores
    // PuertoComNumero before calling.
    const int numero = app.state<DispositivosInicio>().PuertoComNumero;
    const QString dispositivo = platform::devicePathForPort(app.machineSettings(), QStringLiteral("COM%1").arg(numero));
    if (dispositivo.isEmpty())
        return;
    platform::SerialSettings linea;
    platform::parseSerialSettings(QStringLiteral("9600,N,8,1"), linea);
    // The final argument asks for XON/XOFF, which the settings text above does not carry.
    platform::configureSerialDevice(dispositivo, linea, true);
}

QString SaltosDispositivosInicio(int n)
{
    return QString(n, QChar(kSaltoLinea));
}

QString AvisoHotelDesactivado()
{
    return QStringLiteral("No se puede conectar con la ruta secundaria ") + SaltosDispositivosInicio(2)
           + QStringLiteral("Se desabilita las opciones del Hotel");
}

QString AvisoHotelPerdido(App &app)
{
    const auto &aj = app.state<AjustesConexion>();
    return QStringLiteral("Se ha perdido la unidad de red con el Hotel, Se tratara de conectar con la ruta secundaria ")
           + kSaltoLinea + aj.RutaSecundariaHotel + aj.NombreBaseHotel;
}

void DesactivaHotel(App &app)
{
    Aviso(app, AvisoHotelDesactivado());
    // With ConHotel cleared, a later CompruebaBaseHotel returns at once.
    app.state<AjustesConexion>().ConHotel = false;
}

// Common ending of CompruebaBaseHotel and ManejaErrorHotel, reached whether or not a file was
// opened.
void TerminaHotel(App &app)
{
    CierraBaseDatosMdb(app);
    app.state<EstadoInicio>().TextoContexto.clear();
    MuestraEstadoArranque(app, QString());
}

// A port that is one of the other devices' is dropped with its notice.
bool PuertoEnConflicto(App &app, const QString &puerto)
{
    // The comparison is between full names, so callers ask before cutting off "COM". They also
    // turn blank ports away first, since an empty name would match any device that has no port
    // set.
    const auto &impresoras = app.state<AjustesImpresoras>();
    const auto &dispositivos = app.state<AjustesDispositivos>();
    return puerto == impresoras.PuertoTicket || puerto == dispositivos.PuertoCajon || puerto == dispositivos.PuertoVisor
           || puerto == impresoras.ImpresoraFactura;
}

// Reduces a cell to a time of day, whether it arrives as a time, a date with time or text.
// Anything else, such as an empty cell or text that holds only a date, becomes 00:00, so the
// result is a valid time even for unreadable input.
QTime Hora(const QVariant &valor)
{
    if (valor.typeId() == QMetaType::QTime)
        return valor.toTime();
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().time();
    const QVariant leida = fmt::parseDateTime(valor.toString());
    if (leida.typeId() == QMetaType::QTime)
        return leida.toTime();
    if (leida.typeId() == QMetaType::QDateTime)
        return leida.toDateTime().time();
    return QTime(0, 0);
}

} // namespace

void PreparaPuertosImpresora(App &app)
{
    const auto &aj = app.state<AjustesImpresoras>();
    auto &d = app.state<DispositivosInicio>();
    // One try block covers both printers, so an exception on the receipt printer's port also skips
    // the invoice printer's.
    try {
        if (aj.PuertoTicket.left(3) == QLatin1String("COM")) {
            if (const int n = NumeroPuertoCom(aj.PuertoTicket, 11))
                d.PuertoComNumero = n;
            PreparaPuertoCom(app);
        }
        if (aj.ImpresoraFactura.left(3) == QLatin1String("COM")) {
            if (const int n = NumeroPuertoCom(aj.ImpresoraFactura, 9))
                d.PuertoComNumero = n;
            PreparaPuertoCom(app);
        }
    } catch (...) {
        // a missing or busy port is no concern of the start-up
    }
}

void CompruebaBaseHotel(App &app)
{
    auto &aj = app.state<AjustesConexion>();
    auto &ei = app.state<EstadoInicio>();
    if (!aj.ConHotel)
        return;
    ei.TextoContexto = QStringLiteral(" Abriendo el Hotel");
    ei.AbriendoHotel = true;
    MuestraEstadoArranque(app, QStringLiteral("Buscando hotel ..."));
    // "LOCAL" is a marker, not a folder: the file is looked for under this machine's own root, and
    // the secondary folder is not tried in this branch.
    if (aj.RutaHotel == kLocalDispositivosInicio) {
        const QString ruta = BuscaRuta(RaizUnidad(app) + QStringLiteral("kopra/") + aj.NombreBaseHotel);
        if (!ruta.isEmpty())
            AbreBaseDatosMdb(app, ruta);
        else
            DesactivaHotel(app);
    } else {
        // Folder and file name are joined as they stand, so RutaHotel has to end with its own
        // separator.
        const QString ruta = BuscaRuta(aj.RutaHotel + aj.NombreBaseHotel);
        if (!ruta.isEmpty()) {
            AbreBaseDatosMdb(app, ruta);
        } else {
            Aviso(app, AvisoHotelPerdido(app));
            const QString secundaria = BuscaRuta(aj.RutaSecundariaHotel + aj.NombreBaseHotel);
            if (!secundaria.isEmpty()) {
                // The secondary folder replaces RutaHotel for the rest of the session's state, so
                // later readers of that setting get the folder where the file was found.
                aj.RutaHotel = aj.RutaSecundariaHotel;
                AbreBaseDatosMdb(app, secundaria);
            } else {
                DesactivaHotel(app);
            }
        }
    }
    // Opening it only proved that the file can be used.
    TerminaHotel(app);
}

AccionError ManejaErrorHotel(App &app)
{
    auto &aj = app.state<AjustesConexion>();
    Aviso(app, AvisoHotelPerdido(app));
    const QString secundaria = BuscaRuta(aj.RutaSecundariaHotel + aj.NombreBaseHotel);
    // Stays false both when the secondary file is missing and when it fails to open, so the two
    // cases share the switch-off below.
    bool abierta = false;
    if (!secundaria.isEmpty()) {
        aj.RutaHotel = aj.RutaSecundariaHotel;
        // A second database failure is absorbed here, because this already runs as error handling;
        // it ends in the hotel being switched off. Exceptions of other types still go up to the
        // caller.
        try {
            AbreBaseDatosMdb(app, secundaria);
            abierta = true;
        } catch (const db::DbError &) {
        }
    }
    if (!abierta)
        DesactivaHotel(app);
    TerminaHotel(app);
    // The devices, counters and tariff schedule still follow: a lost hotel
    // folder must not leave the till without them.
    return AccionError::Reanudar;
}

void InicializaVisor(App &app)
{
    if (!app.state<AjustesDispositivos>().VisorActivo)
        return;
    EscribeLog(app, QStringLiteral("Inicializando visor"));
    // The blanks and the greeting are both 40 characters long, so a new greeting should keep that
    // length.
    QString blancos(40, u' ');
    EscribeVisor(app, blancos);
    QString saludo = QStringLiteral("*****   PALVÓ  ********** Software *****");
    EscribeVisor(app, saludo);
}

void CompruebaPuertoScaner(App &app)
{
    auto &aj = app.state<AjustesDispositivos>();
    if (aj.PuertoScaner.trimmed().isEmpty())
        return;
    if (PuertoEnConflicto(app, aj.PuertoScaner)) {
        aj.PuertoScaner.clear();
        Aviso(app, QStringLiteral("Revise la configuracion del puerto del scaner, esta en conflicto con dispositivo")
                       + kSaltoLinea + QStringLiteral("Scaner no activado"));
        return;
    }
    // "COM4" becomes "4". A name without the "COM" prefix becomes empty, which also happens to an
    // already shortened "4" if this runs again.
    aj.PuertoScaner = aj.PuertoScaner.left(3) == QLatin1String("COM") ? aj.PuertoScaner.mid(3, 1) : QString();
}

void CompruebaPuertoPulsera(App &app)
{
    auto &aj = app.state<AjustesDispositivos>();
    if (aj.PuertoPulseraOper.trimmed().isEmpty())
        return;
    if (PuertoEnConflicto(app, aj.PuertoPulseraOper)) {
        aj.PuertoPulseraOper.clear();
        Aviso(app, QStringLiteral("Revise la configuracion del puerto del Pulsera, esta en conflicto con dispositivo")
                       + kSaltoLinea + QStringLiteral("Pulsera Operador no activada"));
        return;
    }
    // All the digits are kept here: "COM12" becomes "12". As with the scanner, a name without the
    // prefix ends up empty.
    aj.PuertoPulseraOper = aj.PuertoPulseraOper.left(3) == QLatin1String("COM") ? aj.PuertoPulseraOper.mid(3) : QString();
}

void CargaHorariosTarifa(App &app)
{
    auto &ei = app.state<EstadoInicio>();
    auto &horarios = app.state<EstadoHorariosTarifa>();
    auto &de = app.state<DataEnvironment>();
    // If the load throws, this text remains in place; after a good load UltimosPasosInicio clears
    // it.
    ei.TextoContexto = QStringLiteral("Intentando cargar tabla horarios");
    horarios.reinicia();
    db::Recordset &rs = de.rs(QStringLiteral("ListadoHorarios"));
    if (rs.isOpen())
        rs.close();
    // Some 3,400 rows, each kept in its slot as it is read: no whole result
    // of values is held. Each column is found by its name once (a name the
    // rows lack fails as Recordset::value does).
    static const QString kNombres[] = {QStringLiteral("Codigo"), QStringLiteral("Dia"), QStringLiteral("HoraFin"),
                                       QStringLiteral("HoraIni"), QStringLiteral("Tarifa")};
    // Columns are asked for below by their index in kNombres, 0 for Codigo up to 4 for Tarifa, so
    // reordering that list means changing those indexes too.
    db::ColumnsOnDemand columna(kNombres);
    // This local kTramos is the total number of slots in all schedules, whereas
    // EstadoHorariosTarifa::kTramos is the number in one day.
    constexpr int kTramos = EstadoHorariosTarifa::kGrupos * EstadoHorariosTarifa::kDias * EstadoHorariosTarifa::kTramos;
    int leidas = 0;
    // Reads the cell directly as an integer when it can, otherwise converts its general value,
    // where text that is no number gives 0.
    const auto entero = [&](const db::RowReader &fila, int k) {
        const int i = columna(k);
        qint64 n = 0;
        return fila.integerCell(i, n) ? n : fila.value(i).toLongLong();
    };
    de.forEachRow(QStringLiteral("ListadoHorarios"), {}, [&](const QStringList &columnas, const db::RowReader &fila) {
        columna.see(columnas);
        // Surplus rows are ignored without error. The return leaves only this callback, and it
        // also keeps the indexes below within range.
        if (leidas >= kTramos)
            return;
        // Slots in order: schedule, then weekday, then slot of the day.
        const int grupo = leidas / (EstadoHorariosTarifa::kDias * EstadoHorariosTarifa::kTramos) + 1;
        // Schedule, day and slot count from 1, hence the added ones. With S slots a day, row 0
        // goes to (1, 1, 1), row S to (1, 2, 1), and row S times kDias to (2, 1, 1).
        const int dia = leidas / EstadoHorariosTarifa::kTramos % EstadoHorariosTarifa::kDias + 1;
        const int tramo = leidas % EstadoHorariosTarifa::kTramos + 1;
        TramoHorario &t = horarios.tramo(grupo, dia, tramo);
        t.Codigo = short(entero(fila, 0));
        t.Dia = short(entero(fila, 1));
        t.HoraFin = Hora(fila.value(columna(2)));
        t.HoraIni = Hora(fila.value(columna(3)));
        t.Tarifa = short(entero(fila, 4));
        ++leidas;
    });
    if (leidas < kTramos)
        throw ErrorPrograma(3021, QStringLiteral("No hay suficientes filas en TablaHorarios"));
}

void UltimosPasosInicio(App &app)
{
    // The support-contact texts of the start screen (LeerPubli) are read
    // with the global parameters, before the devices.
    auto &pg = app.state<ParametrosCocina>();
    app.state<DispositivosInicio>().EnvioEmailCarpeta = true;
    // The list holds one empty string rather than nothing, so its first entry exists from the
    // start.
    app.state<EstadoRegistro>().LineasInforme = QStringList{QString()};
    // The two modes exclude each other: orders mode turns EnvioAutococinaActivo off, and otherwise
    // the orders printer's name is emptied.
    if (pg.ModoPedidos)
        pg.EnvioAutococinaActivo = false;
    else
        app.state<AjustesImpresoras>().ImpresoraPedidos.clear();
    app.state<EstadoInicio>().TextoContexto.clear();
}

} // namespace tpv
