#include "core/registro_diario.h"

#include "core/app.h"
#include "core/puntero_raton.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tpv {

struct EstadoRegistro::FicheroAbierto {
    int fd = -1;
    QString ruta;
    QByteArray nombre;  // the path as the system takes it
    dev_t dispositivo = 0;  // the file opened, to tell it from another at the path
    ino_t nodo = 0;
    ~FicheroAbierto()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

namespace {

QString rutaLocal(const QString &ruta)
{
    QString out = ruta;
    return out.replace(u'\\', u'/');
}

// Writes all of `linea` at the end of the open file; false on a failed write.
bool escribeEntera(int fd, const QByteArray &linea)
{
    const char *p = linea.constData();
    qsizetype resto = linea.size();
    while (resto > 0) {
        const ssize_t n = ::write(fd, p, size_t(resto));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        resto -= n;
    }
    return true;
}

int abreParaAnadir(const QString &ruta)
{
    const QByteArray nombre = QFile::encodeName(rutaLocal(ruta));
    return ::open(nombre.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
}

// Opens (creating when missing), writes one line and closes; false on
// any failure, with the file closed. The pointer goes back to the arrow in
// every case. Plain system calls: the day log takes several lines a sale.
bool anadeLinea(const QString &ruta, const QString &texto)
{
    bool ok = false;
    if (!ruta.isEmpty()) {
        const int fd = abreParaAnadir(ruta);
        if (fd >= 0) {
            const bool escrita = escribeEntera(fd, texto.toUtf8() + '\n');
            ok = ::close(fd) == 0 && escrita;
        }
    }
    PonPunteroNormal();
    return ok;
}

// As anadeLinea for whole lines (each ending with LF), on the file kept open
// in st.FicheroLog while it is still the one at the path: a file removed,
// replaced or moved away since is opened (made) again. Within a LoteLog the
// path is looked up once a second at most.
bool anadeLineaAbierta(EstadoRegistro &st, const QString &ruta, const QByteArray &lineas)
{
    std::shared_ptr<EstadoRegistro::FicheroAbierto> &abierto = st.FicheroLog;
    const auto ahora = std::chrono::steady_clock::now();
    const bool comprobado = st.Lote > 0 && st.LoteComprobado && ahora - st.ComprobadoLote < std::chrono::seconds(1);
    if (abierto && abierto->ruta != ruta)
        abierto.reset();
    if (abierto && !comprobado) {
        // Still the file at the path: not removed, replaced or moved away.
        struct stat enRuta;
        if (::stat(abierto->nombre.constData(), &enRuta) != 0 || enRuta.st_ino != abierto->nodo
            || enRuta.st_dev != abierto->dispositivo)
            abierto.reset();
    }
    if (!abierto && !ruta.isEmpty()) {
        const int fd = abreParaAnadir(ruta);
        struct stat abiertoYa;
        if (fd >= 0) {
            abierto = std::make_shared<EstadoRegistro::FicheroAbierto>();
            abierto->fd = fd;
            abierto->ruta = ruta;
            abierto->nombre = QFile::encodeName(rutaLocal(ruta));
            if (::fstat(fd, &abiertoYa) == 0) {
                abierto->dispositivo = abiertoYa.st_dev;
                abierto->nodo = abiertoYa.st_ino;
            } else {
                abierto->nombre.clear();  // not told apart: opened again for the next line
            }
        }
    }
    bool ok = false;
    if (abierto) {
        ok = escribeEntera(abierto->fd, lineas);
        if (!ok)
            abierto.reset();
    }
    if (st.Lote > 0 && !comprobado) {
        // A file told apart from others at the path counts as looked up now.
        st.LoteComprobado = ok && !abierto->nombre.isEmpty();
        st.ComprobadoLote = ahora;
    }
    PonPunteroNormal();
    return ok;
}

// Copies the n characters from c to p, one byte each; false when one of
// them is beyond ASCII (the bytes written are then of no use).
bool copiaAscii(char *p, const char16_t *c, qsizetype n)
{
    qsizetype k = 0;
    bool ascii = true;
#if defined(__SSE2__)
    __m128i todos = _mm_setzero_si128();
    for (; k + 8 <= n; k += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(c + k));
        todos = _mm_or_si128(todos, v);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(p + k), _mm_packus_epi16(v, v));
    }
    const __m128i altos = _mm_and_si128(todos, _mm_set1_epi16(short(0xFF80)));
    ascii = _mm_movemask_epi8(_mm_cmpeq_epi16(altos, _mm_setzero_si128())) == 0xFFFF;
#endif
    char16_t resto = 0;
    for (; k < n; ++k) {
        resto |= c[k];
        p[k] = char(c[k]);
    }
    return ascii && resto < 0x80;
}

bool esP(char16_t letra) { return (letra | 0x20) == u'p'; }  // 'p' or 'P' only

// Of the eight characters from c, those that are a 'p' or a 'P': bit k for
// the character k.
unsigned marcasP(const char16_t *c)
{
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(c));
    const __m128i iguales = _mm_cmpeq_epi16(_mm_or_si128(v, _mm_set1_epi16(0x20)), _mm_set1_epi16(short(u'p')));
    // Each character's all-ones or zero made one byte, its top bit taken.
    return unsigned(_mm_movemask_epi8(_mm_packs_epi16(iguales, _mm_setzero_si128())));
#else
    unsigned marcas = 0;
    for (int k = 0; k < 8; ++k)
        if (esP(c[k]))
            marcas |= 1u << k;
    return marcas;
#endif
}

// A character that could end or rewrite a log line: the C0 controls (CR,
// LF, ESC, NUL...), DEL, the C1 controls and the Unicode line separators.
bool esControlLog(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// The text with each such character made a space: one event, one line,
// whatever a customer's name or a peer's answer holds.
QString sinControles(const QString &texto)
{
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n && !esControlLog(texto[i].unicode()))
        ++i;
    if (i == n)
        return texto;
    QString limpio = texto;
    for (; i < n; ++i)
        if (esControlLog(limpio[i].unicode()))
            limpio[i] = u' ';
    return limpio;
}

// Appends a day-log line as the file takes it to `destino`: the date text,
// "HH:mm:ss" of a valid time, a space, the text in UTF-8 and LF. Plain
// ASCII text is copied as it stands, in the one pass that finds it is.
void anadeLineaLog(QByteArray &destino, const QByteArray &fecha, const QTime &t, const QString &texto)
{
    const qsizetype desde = destino.size();
    const qsizetype cabeza = fecha.size() + 9;
    const qsizetype n = texto.size();
    destino.resize(desde + cabeza + n + 1);
    char *p = destino.data() + desde;
    std::memcpy(p, fecha.constData(), size_t(fecha.size()));
    p += fecha.size();
    const int segundos = t.msecsSinceStartOfDay() / 1000;
    const int partes[3] = {segundos / 3600, segundos / 60 % 60, segundos % 60};
    for (int i = 0; i < 3; ++i) {
        *p++ = char('0' + partes[i] / 10);
        *p++ = char('0' + partes[i] % 10);
        *p++ = i < 2 ? ':' : ' ';
    }
    if (copiaAscii(p, reinterpret_cast<const char16_t *>(texto.constData()), n)) {
        for (qsizetype k = 0; k < n; ++k)
            if (static_cast<unsigned char>(p[k]) < 0x20 || p[k] == 0x7F)
                p[k] = ' ';
        p[n] = '\n';
        return;
    }
    destino.resize(desde + cabeza);
    destino += sinControles(texto).toUtf8();
    destino += '\n';
}

// Whether the text may hold "pwd" or "password" in any letter case, the only
// texts the masking can change: ASCII letters fold here, and a letter beyond
// ASCII (one that may fold to theirs) leaves the question to the pattern.
bool puedeTenerClave(const QString &texto)
{
    const char16_t *c = reinterpret_cast<const char16_t *>(texto.constData());
    const qsizetype n = texto.size();
    const auto igual = [&](qsizetype i, QLatin1StringView palabra) {
        if (i + palabra.size() > n)
            return false;
        for (qsizetype k = 0; k < palabra.size(); ++k) {
            const char16_t letra = c[i + k];
            if (letra >= 128)
                return true;
            if ((letra >= u'A' && letra <= u'Z' ? char16_t(letra + 32) : letra) != char16_t(palabra[k].unicode()))
                return false;
        }
        return true;
    };
    const auto empieza = [&](qsizetype i) {
        return igual(i, QLatin1StringView("pwd")) || igual(i, QLatin1StringView("password"));
    };
    const qsizetype hasta = n - 2;  // a match needs three characters
    qsizetype i = 0;
    // Eight characters a step, only their 'p's looked at.
    for (; i + 8 <= hasta; i += 8)
        for (unsigned m = marcasP(c + i); m != 0; m &= m - 1)
            if (empieza(i + std::countr_zero(m)))
                return true;
    for (; i < hasta; ++i)
        if (esP(c[i]) && empieza(i))
            return true;
    return false;
}

void agregaLinea(QStringList &buffer, const QString &texto)
{
    if (buffer.isEmpty())
        buffer.append(QString());
    buffer.append(texto);
}

// The day-log lines held so far, in one write.
void escribeRetenidas(EstadoRegistro &st)
{
    if (st.Retenidas.isEmpty())
        return;
    anadeLineaAbierta(st, st.RutaRetenida, st.Retenidas);
    // The buffer is kept for the next held lines, unless a long batch grew it.
    if (st.Retenidas.capacity() > 64 * 1024)
        st.Retenidas.clear();
    else
        st.Retenidas.resize(0);
}

} // namespace

QString DameRutaPrograma(App &app)
{
    QString ruta = app.folder().path();
    if (ruta.endsWith(u'/') || ruta.endsWith(u'\\'))
        ruta.chop(1);
    return ruta;
}

QString DameRutaLogDiario(App &app, const QDate &fecha)
{
    return DameRutaPrograma(app) + QStringLiteral("/log_") + fecha.toString(QStringLiteral("ddMMyy"))
           + QStringLiteral(".dat");
}

QString OcultaClaves(const QString &texto)
{
    if (!puedeTenerClave(texto))
        return texto;
    const QRegularExpression clave(QStringLiteral(R"((password|pwd)(\s*=\s*)("[^"]*"|[^;\r\n]*))"),
                                   QRegularExpression::CaseInsensitiveOption);
    QString out = texto;
    return out.replace(clave, QStringLiteral("\\1\\2****"));
}

namespace {

// The text as the day log takes it: itself when nothing in it can be a
// password, else its masked copy in `copia`.
const QString &sinClaves(const QString &texto, QString &copia)
{
    if (!puedeTenerClave(texto))
        return texto;
    copia = OcultaClaves(texto);
    return copia;
}

} // namespace

bool EscribeLog(App &app, const QString &texto)
{
    auto &st = app.state<EstadoRegistro>();
    if (texto == st.UltimoTextoLog) {
        PonPunteroNormal();
        return false;
    }
    // Remembered before writing, so a text whose write fails is not retried at once.
    st.UltimoTextoLog = texto;
    const QDateTime ahora = app.clock().now();
    if (!ahora.isValid())
        return anadeLinea(DameRutaLogDiario(app, ahora.date()),
                          ahora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + u' ' + sinControles(OcultaClaves(texto)));
    // The file and the date text change once a day: kept with the folder they were made for.
    const QDate dia = ahora.date();
    const QString carpeta = app.folder().path();
    if (dia != st.DiaLog || carpeta != st.CarpetaLog) {
        st.DiaLog = dia;
        st.CarpetaLog = carpeta;
        st.RutaLog = DameRutaLogDiario(app, dia);
        st.FechaLog = dia.toString(QStringLiteral("dd/MM/yyyy")).toUtf8() + ' ';
    }
    QString limpio;
    if (st.Retencion > 0) {
        // Held lines go to one file: a new day's path takes the earlier ones out first.
        if (st.RutaRetenida != st.RutaLog)
            escribeRetenidas(st);
        st.RutaRetenida = st.RutaLog;
        anadeLineaLog(st.Retenidas, st.FechaLog, ahora.time(), sinClaves(texto, limpio));
        PonPunteroNormal();
        return true;
    }
    // The line is built in a buffer kept for the next one.
    st.Linea.resize(0);
    anadeLineaLog(st.Linea, st.FechaLog, ahora.time(), sinClaves(texto, limpio));
    const bool ok = anadeLineaAbierta(st, st.RutaLog, st.Linea);
    if (st.Linea.capacity() > 64 * 1024)
        st.Linea.clear();
    return ok;
}

RetieneLog::RetieneLog(App &app) : m_estado(app.state<EstadoRegistro>()) { ++m_estado.Retencion; }

RetieneLog::~RetieneLog()
{
    if (--m_estado.Retencion == 0)
        escribeRetenidas(m_estado);
}

LoteLog::LoteLog(App &app) : m_estado(app.state<EstadoRegistro>())
{
    if (m_estado.Lote++ == 0)
        m_estado.LoteComprobado = false;
}

LoteLog::~LoteLog()
{
    if (--m_estado.Lote == 0)
        m_estado.LoteComprobado = false;
}

bool EscribeLogFichero(App &app, const QString &ruta, const QString &texto)
{
    app.state<EstadoRegistro>().UltimoTextoLog = texto;
    return anadeLinea(ruta, sinControles(texto));
}

bool EscribeLineaFichero(const QString &texto, const QString &ruta) { return anadeLinea(ruta, texto); }

void AgregaLineaInforme(App &app, const QString &texto)
{
    agregaLinea(app.state<EstadoRegistro>().LineasInforme, texto);
}

void AgregaLineaCamaras(App &app, const QString &texto)
{
    agregaLinea(app.state<EstadoRegistro>().LineasCamaras, texto);
}

void CreaCarpetaSiNoExiste(const QString &ruta)
{
    const QString local = rutaLocal(ruta);
    if (local.isEmpty() || QFileInfo(local).isDir())
        return;
    QDir().mkdir(local);
}

QString DevuelveRuta(const QString &ruta) { return ruta; }

} // namespace tpv
