/*
 * Starts, finds and stops processes, and holds helpers for the machine name, "{number} text"
 * entries, splitting text to a width and the print layout. Processes the till starts are kept in
 * ProcesosPropios, which owns their QProcess objects; searches look there first and then in the
 * system's process table, while stopping works on the till's own children alone. The text helpers
 * keep no state, and the two row splitters share CorteTextoAncho.
 */
#include "core/fuente_impresion.h"
#include "core/avisos.h"
#include "core/sistema.h"

#include "core/app.h"
#include "core/error_programa.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"

#include "platform/vb_format.h"
#include "state/diseno_actual.h"
#include "state/cobro_parcial.h"
#include "core/venta_abierta.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresoras.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_pantalla_ventas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QSysInfo>

#include <algorithm>
#include <functional>

namespace tpv {

// Defined here, where QProcess is a complete type, as destroying the owned objects requires.
ProcesosPropios::ProcesosPropios() = default;
ProcesosPropios::~ProcesosPropios() = default;

namespace {

// Process names compare without case and without a Windows ".exe" ending,
// so "dozudarizir.exe" finds the program started as "dozudarizir".
QString nombreComparable(const QString &nombre)
{
    QString n = nombre.trimmed().toLower();
    if (n.endsWith(QStringLiteral(".exe")))
        n.chop(4);
    return n;
}

// A process that is still starting counts as running too.
bool enMarcha(const ProcesosPropios::Proceso &p) { return p.proceso && p.proceso->state() != QProcess::NotRunning; }

// Forgets children that have ended.
void limpia(ProcesosPropios &st)
{
    // Destroying a QProcess kills its child, so only entries that are no longer running may be
    // erased.
    st.lista.erase(std::remove_if(st.lista.begin(), st.lista.end(),
                                  [](const ProcesosPropios::Proceso &p) { return !enMarcha(p); }),
                   st.lista.end());
}

// Asks first and kills after a second without an answer. The caller is blocked meanwhile, for up
// to about two seconds per process.
void detiene(QProcess &proceso)
{
    proceso.terminate();
    if (!proceso.waitForFinished(1000)) {
        proceso.kill();
        proceso.waitForFinished(1000);
    }
}

// The text between the braces when the entry has a "}"; nothing otherwise.
std::optional<QString> textoEntreLlaves(const QString &entrada)
{
    // Being 1-based, `o` is also the 0-based index of the character after the "{". "{12} Pan"
    // gives c = 4 and o = 1, so two characters are taken from index 1: "12". Without a "{" the
    // text runs from the start, and "12}" gives "12" as well.
    const int c = int(entrada.indexOf(u'}')) + 1;  // 1-based, 0 when absent
    const int o = int(entrada.indexOf(u'{')) + 1;
    if (c == 0)
        return std::nullopt;
    // Reached when the first "}" comes before the first "{": "}{" gives 1 - 2 - 1 = -2.
    if (c - o - 1 < 0)
        throw ErrorPrograma(ErrorPrograma::kArgumentoNoValido,
                            QStringLiteral("Llamada a procedimiento o argumento no válido"));
    return entrada.mid(o, c - o - 1);
}

} // namespace

// ---------------------------------------------------------------- processes

qint64 IniciaProceso(App &app, const QString &programa, const QStringList &argumentos, const QString &carpeta)
{
    auto proceso = std::make_unique<QProcess>();
    proceso->setProgram(programa);
    proceso->setArguments(argumentos);
    if (!carpeta.isEmpty())
        proceso->setWorkingDirectory(carpeta);
    // The child writes to the till's own output, so nothing it prints has to be read here.
    proceso->setProcessChannelMode(QProcess::ForwardedChannels);
    proceso->start();
    // Waits up to five seconds. A result of 0 means it did not start, and the object is destroyed
    // on return.
    if (!proceso->waitForStarted(5000)) {
        EscribeLog(app, QStringLiteral("No se pudo arrancar ") + programa + QStringLiteral(": ") + proceso->errorString());
        return 0;
    }
    // Read before the object is moved into the list below.
    const qint64 pid = proceso->processId();
    auto &st = app.state<ProcesosPropios>();
    limpia(st);
    // The list must keep the object for as long as the child is to run, since its destructor would
    // kill it. Only the file name is stored, because the searches compare that.
    st.lista.push_back({QFileInfo(programa).fileName(), std::move(proceso)});
    return pid;
}

QList<ProcesoEnMarcha> ProcesosEnMarcha(App &app)
{
    auto &st = app.state<ProcesosPropios>();
    // Done before the pids are read, so that the result holds running children only.
    limpia(st);
    QList<ProcesoEnMarcha> out;
    for (const auto &p : st.lista)
        out.append({p.proceso->processId(), p.nombre});
    return out;
}

bool EstaProcesoEnMarcha(App &app, const QString &nombre)
{
    const QString buscado = nombreComparable(nombre);
    for (const auto &p : ProcesosEnMarcha(app))
        if (nombreComparable(p.nombre) == buscado)
            return true;
    return false;
}

namespace {

// Each process of the machine with the file name it runs: from its command
// line (the comm field is cut to 15 characters), the comm field when that
// is empty. None when the table cannot be listed: it always holds the till.
std::optional<QList<ProcesoEnMarcha>> procesosProc(App &app)
{
    QList<ProcesoEnMarcha> out;
    const QDir proc(app.state<TablaProcesos>().raiz);
    const QStringList ids = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (ids.isEmpty())
        return std::nullopt;
    for (const QString &pid : ids) {
        bool numero = false;
        const qint64 id = pid.toLongLong(&numero);
        // The table has other folders besides the processes; those are the ones with a numeric
        // name.
        if (!numero)
            continue;
        QFile cmd(proc.filePath(pid + QStringLiteral("/cmdline")));
        QString nombre;
        if (cmd.open(QIODevice::ReadOnly)) {
            const QByteArray linea = cmd.readAll();
            // The arguments are separated by zero bytes, so the first piece is the program:
            // "/usr/bin/python3", a zero and "x.py" give "python3".
            nombre = QFileInfo(QString::fromLocal8Bit(linea.left(linea.indexOf('\0')))).fileName();
        }
        if (nombre.isEmpty()) {
            QFile comm(proc.filePath(pid + QStringLiteral("/comm")));
            if (comm.open(QIODevice::ReadOnly))
                nombre = QString::fromLocal8Bit(comm.readAll()).trimmed();
        }
        // A process that ended after the listing leaves no name and is skipped.
        if (!nombre.isEmpty())
            out.append({id, nombre});
    }
    return out;
}

// Reduces a path and a bare name to the same form: "/opt/tpv/Visor.EXE" and "visor" both give
// "visor".
QString nombreFichero(const QString &n) { return nombreComparable(QFileInfo(n.trimmed()).fileName()); }

} // namespace

std::optional<QStringList> ProgramasEnEjecucion(App &app)
{
    // An unreadable table stays apart from an empty list, so the caller can tell "unknown" from
    // "none".
    const auto procesos = procesosProc(app);
    if (!procesos)
        return std::nullopt;
    QStringList out;
    for (const ProcesoEnMarcha &p : *procesos)
        out << p.nombre;
    return out;
}

QList<ProcesoEnMarcha> ProcesosMaquina(App &app)
{
    QHash<qint64, QString> propios;
    for (const ProcesoEnMarcha &p : ProcesosEnMarcha(app))
        propios.insert(p.pid, p.nombre);
    // The result is built from the system's table, so when that cannot be listed it is empty even
    // if the till has children running.
    QList<ProcesoEnMarcha> out = procesosProc(app).value_or(QList<ProcesoEnMarcha>());
    // A child of this till goes by the program it was started as, also
    // when an interpreter runs it.
    for (ProcesoEnMarcha &p : out)
        p.nombre = propios.value(p.pid, p.nombre);
    return out;
}

std::optional<bool> BuscaEnEjecucion(App &app, const QString &nombre)
{
    const QString buscado = nombreFichero(nombre);
    if (buscado.isEmpty())
        return false;
    // The till's own children come first: they are known by the name they were started with, which
    // the system's table may show as that of an interpreter.
    if (EstaProcesoEnMarcha(app, nombre))
        return true;
    const auto procesos = procesosProc(app);
    // No value means that the search could not be made, which is not the same as not running.
    if (!procesos)
        return std::nullopt;
    for (const ProcesoEnMarcha &p : *procesos)
        if (nombreFichero(p.nombre) == buscado)
            return true;
    return false;
}

bool EstaEnEjecucion(App &app, const QString &nombre)
{
    const std::optional<bool> enMarcha = BuscaEnEjecucion(app, nombre);
    // For callers that need a plain answer, a search that failed counts as not running and leaves
    // a line in the log.
    if (!enMarcha) {
        EscribeLog(app, QStringLiteral("problema al buscar el proceso camaras"));
        return false;
    }
    return *enMarcha;
}

bool DetieneProceso(App &app, qint64 pid)
{
    auto &st = app.state<ProcesosPropios>();
    // Without this, the pid of a child that has ended could still match. A pid the till did not
    // start is never touched and gives false.
    limpia(st);
    for (auto &p : st.lista) {
        if (p.proceso->processId() == pid) {
            detiene(*p.proceso);
            // This may erase the entry `p` refers to, so the function returns at once.
            limpia(st);
            return true;
        }
    }
    return false;
}

void TerminaProceso(App &app, const QString &nombre)
{
    // The first six letters and the '~' are compared, not the digit after it: "palvogxx.exe" gives
    // "palvog~", which matches both PALVOG~1.EXE and PALVOG~2.EXE.
    const QString corto = nombre.left(6).toLower() + u'~';
    // While that batch file is in the program folder, this program is left running and nothing is
    // logged.
    if (nombreComparable(nombre) == u"dozudarizir"
        && QFileInfo::exists(DameRutaPrograma(app) + QStringLiteral("/autoarranqueserver.bat")))
        return;
    const QString buscado = nombreComparable(nombre);
    auto &st = app.state<ProcesosPropios>();
    limpia(st);
    for (auto &p : st.lista) {
        bool parar = false;
        if (nombreComparable(p.nombre) == buscado) {
            EscribeLog(app, QStringLiteral("Terminado el proceso ") + nombre);
            parar = true;
        }
        // A program started by its 8.3 short name (PALVOG~1.EXE).
        if (p.nombre.contains(u'~') && p.nombre.left(6).toLower() + u'~' == corto) {
            EscribeLog(app, QStringLiteral("Terminando el proceso ") + p.nombre + QStringLiteral(" buscando ") + nombre);
            parar = true;
        }
        // The entry stays in the list while the loop runs over it; limpia removes the stopped ones
        // together at the end.
        if (parar)
            detiene(*p.proceso);
    }
    limpia(st);
}

// ------------------------------------------------------------ machine, exit

QString DameNombreEquipo(App &app)
{
    auto &st = app.state<EstadoSistema>();
    if (!st.NombreEquipoGuardado.isEmpty())
        return st.NombreEquipoGuardado;
    // Only a name that was found is kept. "FalloNombre" is not stored, so the next call asks the
    // system again.
    const QString nombre = QSysInfo::machineHostName().left(255);
    if (nombre.isEmpty()) {
        EscribeLog(app, QStringLiteral("Fallo al devolver nombre equipo"));
        return QStringLiteral("FalloNombre");
    }
    st.NombreEquipoGuardado = nombre;
    return nombre;
}

bool EsSecuenciaSalida(App &app, QString &secuencia)
{
    // The caller's text is changed to upper case as well, whatever the answer.
    secuencia = secuencia.toUpper();
    const QString codigo = app.state<AjustesPantallaVentas>().CodigoSalidaOculta.toUpper();
    // Every text contains the empty one, so without the first test an unset code would match any
    // sequence.
    return !codigo.isEmpty() && secuencia.contains(codigo);
}

void CancelaCierreDocumento(App &app)
{
    // The notice comes first because the exception leaves the function; control never returns
    // normally to the caller.
    Aviso(app, QStringLiteral("Error al cerrar el documento. Intentelo otra vez"));
    throw ErrorPrograma(-1234, QStringLiteral("Cancelacion doc"));
}

bool PreguntaParaLlevar(App &app)
{
    // On the table set in PedidosMesa the answer is yes whatever ActivarLlevarAll says.
    if (app.state<EstadoVenta>().MesaActual == app.state<AjustesCaja>().PedidosMesa)
        return true;
    return app.state<ParametrosPantallaVentas>().ActivarLlevarAll;
}

void NoHaceNada() {}

// ---------------------------------------------------------- brace entries

double NumeroTextoOError(const QString &texto)
{
    const auto n = fmt::parseNumber(texto);
    if (!n)
        throw ErrorPrograma(ErrorPrograma::kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    return *n;
}

double DameNumeroEntreLlaves(const QString &entrada)
{
    const auto numero = textoEntreLlaves(entrada);
    // An entry without a "}" gives 0, but one whose braces hold something that is not a number
    // throws.
    return numero ? NumeroTextoOError(*numero) : 0;
}

double DameNumeroEntreLlavesODefecto(const QString &entrada, const QString &valor)
{
    const auto numero = textoEntreLlaves(entrada);
    // `valor` is read only when the entry has no "}", so a malformed default goes unnoticed
    // otherwise.
    return NumeroTextoOError(numero ? *numero : valor);
}

double RestaNumeroEntreLlaves(const QString &entrada, const QString &valor)
{
    const auto numero = textoEntreLlaves(entrada);
    // "{3} Pan" with `valor` "10" gives 7, and plain "Pan" gives 10.
    return numero ? NumeroTextoOError(valor) - NumeroTextoOError(*numero) : NumeroTextoOError(valor);
}

QString DameTextoTrasLlave(const QString &entrada)
{
    const auto c = entrada.indexOf(u'}');
    // "{12} Pan" gives "Pan". An entry without a "}" comes back as it is, untrimmed.
    return c < 0 ? entrada : entrada.mid(c + 1).trimmed();
}

QString ComponeTextoConNumero(const QString &texto, const QString &numero)
{
    // The limit covers the whole entry, so a long text loses its end and the number survives:
    // "{12} " takes 5 characters and leaves 45.
    return (u'{' + numero + QStringLiteral("} ") + texto).left(50);
}

// ---------------------------------------------------------- text splitting

void PartePorAsteriscos(const QString &texto, QStringList &piezas)
{
    constexpr int kUltima = 31;
    // The list always has 32 places: 0 is blank, pieces start at 1 and unused places hold "0".
    // "a**b" gives "a", "" and "b" in places 1 to 3, and the rest stay "0".
    piezas = QStringList(kUltima + 1, QStringLiteral("0"));
    piezas[0].clear();
    int siguiente = 1;
    QString pieza;
    for (const QChar c : texto) {
        if (c == u'*') {
            // Pieces past place 31 are dropped.
            if (siguiente <= kUltima)
                piezas[siguiente++] = pieza;
            pieza.clear();
        } else {
            pieza += c;
        }
    }
    // Text after the last asterisk counts only if there is some: "a*" leaves place 2 at "0".
    if (!pieza.isEmpty() && siguiente <= kUltima)
        piezas[siguiente] = pieza;
}

QString DameTextoAntesAlmohadilla(const QString &texto)
{
    const auto a = texto.indexOf(u'#');
    return a < 0 ? texto : texto.left(a);
}

namespace {

// How many characters of `texto` stay on a row that begins with `prefijo` and
// is `ancho` wide; all of them when the whole text fits. A blank ends the row
// when it lies beyond the first third of the text, counted on its first 75
// characters so a long text still breaks between words.
qsizetype CorteTextoAncho(const QString &prefijo, const QString &texto, double ancho,
                          const std::function<double(const QString &)> &mide)
{
    const qsizetype largo = texto.size();
    if (ancho - mide(prefijo + texto) >= 0)
        return largo;
    qsizetype ultimoBlanco = 0;
    for (qsizetype d = 1; d <= largo; ++d) {
        if (texto.at(d - 1) == u' ')
            ultimoBlanco = d;
        if (ancho - mide(prefijo + texto.left(d)) <= 0)
            return ultimoBlanco > std::min<qsizetype>(largo, 75) / 3.0 ? ultimoBlanco : d;
    }
    return largo;
}

} // namespace

QStringList FilasTextoAncho(const QString &texto, const QString &sangria, double ancho,
                            const std::function<double(const QString &)> &mide)
{
    QStringList filas;
    QString queda = texto;
    QString prefijo;
    do {
        // At least one character goes on each row, so the loop ends even when the indent alone
        // fills the width. An empty text still gives one row.
        const qsizetype corte = std::max<qsizetype>(1, CorteTextoAncho(prefijo, queda, ancho, mide));
        filas << prefijo + queda.left(corte);
        queda = queda.mid(corte).trimmed();
        // Rows after the first carry the indent, whose width is measured together with their text.
        prefijo = sangria;
    } while (!queda.isEmpty());
    return filas;
}

int ParteTextoAncho(QString &primera, QString &segunda, QString &texto, double &limite, double /*sinUso*/,
                    const QString &fuente, const QString &tamano, bool negrita, double posicionX)
{
    // `texto` is an output too: the caller gets it back cut to 75 characters and trimmed.
    texto = texto.left(75).trimmed();
    primera = texto;
    segunda.clear();
    const auto puntos = fmt::parseNumber(tamano);
    // Fonts can be measured only with a QGuiApplication. Without one, or without a positive size,
    // the text stays on one row and `limite` is left as it came.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) || !puntos || *puntos <= 0)
        return 1;

    // Measured in twips, as on the printer: one pixel of a 1440 dpi device is a twip.
    QFont letra(FamiliaImpresion(fuente));
    letra.setPointSizeF(*puntos);
    letra.setBold(negrita);
    QImage dispositivo(1, 1, QImage::Format_Mono);
    // 1440 dots per inch divided by 0.0254 m is 56693 dots per metre.
    dispositivo.setDotsPerMeterX(56693);
    dispositivo.setDotsPerMeterY(56693);
    const QFontMetricsF medida(letra, &dispositivo);
    constexpr double kTwipsPorCm = 567;

    // `limite` comes in as a position in twips and goes out as the width in centimetres to the
    // right of `posicionX`: 6804 and 1134 leave 5670, which is 10. The caller must set it again
    // before another call.
    limite = (limite - posicionX) / kTwipsPorCm;
    const auto mide = [&](const QString &t) { return medida.horizontalAdvance(t) / kTwipsPorCm; };
    const qsizetype corte = CorteTextoAncho(QString(), texto, limite, mide);
    if (corte >= texto.size())
        return 1;
    primera = texto.left(corte);
    // The rest goes whole into `segunda`, without being measured, so the two pieces joined give
    // `texto` again.
    segunda = texto.mid(corte);
    return 2;
}

// ------------------------------------------------------- print layout

double DameAltoPagina(App &app)
{
    const auto &d = app.state<DisenoActual>();
    const double alto = d.CabeceraAlto + d.CuerpoAlto + d.PieAlto;
    // A design whose three heights add up to 0 is taken to be 28 high.
    return alto == 0 ? 28 : alto;
}

double DameAltoLineaImpresa(double alto) { return RedondeaDosDecimales(alto / 206 / 2); }

bool EsImpresoraFormatoTicket(App &app, const QString &impresora)
{
    // The configured name may be any part of the printer's name, in either case.
    return impresora.toUpper().contains(app.state<AjustesImpresoras>().NombreTicketWin2.toUpper());
}

void CopiaLineasCobroParcial(App &app)
{
    const auto &lineas = app.state<EstadoVenta>().LineasTicket;
    auto &parcial = app.state<EstadoCobroParcial>().LineasCobroParcial;
    const qsizetype ultima = std::max<qsizetype>(lineas.size() - 1, 0);
    parcial = QList<LineaTicket>(ultima + 1);
    // The copy is stamped with today's date and the time to the minute.
    const QDateTime ahora = app.clock().now();
    // 14:37:52 becomes 14:37:00. The stamp is taken once, so all the lines share it.
    const QDateTime sello(ahora.date(), QTime(ahora.time().hour(), ahora.time().minute()));
    for (qsizetype i = 1; i <= ultima; ++i) {
        const LineaTicket &origen = lineas.at(i);
        // The copy goes field by field, so whatever is not assigned below keeps its default value;
        // a new field of LineaTicket needs its own line here to be carried over.
        LineaTicket &copia = parcial[i];
        copia.Descripcion = origen.Descripcion;
        copia.Codigo = origen.Codigo;
        copia.Cantidad = origen.Cantidad;
        copia.Punitario = origen.Punitario;
        copia.Precio = origen.Precio;
        copia.ImporteParcial = origen.Precio;  // all of the line until the screen says otherwise
        copia.TipoArticulo = origen.TipoArticulo;
        copia.IvaArticulo = origen.IvaArticulo;
        copia.Nlinea = origen.Nlinea;
        copia.CodigoFamilia = origen.CodigoFamilia;
        copia.TextoParcial = origen.CodigoFamilia;  // the family the partial saving writes
        copia.CantidadTexto = fmt::formatNumber(origen.Cantidad, QString());
        copia.FechaLinea = sello;
    }
}

} // namespace tpv
