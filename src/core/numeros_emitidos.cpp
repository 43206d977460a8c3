#include "core/numeros_emitidos.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/formato.h"
#include "core/registro_diario.h"
#include "core/sistema.h"

#include "platform/recordset.h"
#include "platform/schema.h"
#include "platform/statement_registry.h"
#include "state/ajustes_conexion.h"
#include "state/rutas_programa_firma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include <sys/stat.h>

namespace tpv {

namespace {

const QString kFichero = QStringLiteral("numeros_emitidos.dat");
constexpr char kSeparador = '\t';

// The file is made whole again, smaller, once it passes this size (about
// 10,000 lines); it then keeps the latest lines and the highest of every
// series. Reading it costs a few milliseconds at most.
constexpr qint64 kBytesMaximos = 512 * 1024;
constexpr int kLineasConservadas = 6000;
// Day logs older than this are not read.
constexpr int kDiasLogs = 45;
// Lines the notice shows; the day log holds them all.
constexpr int kLineasAviso = 15;

QString rutaFichero(App &app) { return app.folder().file(kFichero); }

// The file kept open for the run: one write a document, no open and close.
struct EstadoNumerosEmitidos {
    QFile fichero;
};

// The tables that documents lost by a restore charged, as the start found
// them (DocumentosPerdidos not yet charged again).
struct EstadoDocumentosPerdidos {
    QSet<QString> mesas;
};

QString limpia(QString texto)
{
    for (QChar &c : texto)
        if (c.unicode() < 32)
            c = u' ';
    return texto.trimmed();
}

// "TA0000000000008": a class letter, a series letter, thirteen digits, a
// number above zero.
bool esDocumento(const char *p, qsizetype n, qlonglong *numero = nullptr)
{
    if (n != 15 || !std::strchr("TFAXN", p[0]) || p[0] == 0)
        return false;
    const char s = p[1];
    if (!((s >= 'A' && s <= 'Z') || (s >= 'a' && s <= 'z')))
        return false;
    qlonglong v = 0;
    for (int i = 2; i < 15; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return false;
        v = v * 10 + (p[i] - '0');
    }
    if (v <= 0)
        return false;
    if (numero)
        *numero = v;
    return true;
}

bool mismoFichero(const QFile &abierto, const QString &ruta)
{
    struct stat a {};
    struct stat b {};
    return ::fstat(abierto.handle(), &a) == 0 && ::stat(QFile::encodeName(ruta).constData(), &b) == 0
           && a.st_ino == b.st_ino && a.st_dev == b.st_dev;
}

QByteArray horaIso(const QDateTime &t)
{
    const QDate f = t.date();
    const QTime h = t.time();
    char texto[32];
    const int n = std::snprintf(texto, sizeof texto, "%04d-%02d-%02dT%02d:%02d:%02d", f.year(), f.month(), f.day(),
                                h.hour(), h.minute(), h.second());
    return QByteArray(texto, n);
}

QDateTime deHoraIso(const QByteArray &t)
{
    if (t.size() < 19)
        return {};
    const auto num = [&](int desde, int cifras) {
        int v = 0;
        for (int i = desde; i < desde + cifras; ++i) {
            if (t.at(i) < '0' || t.at(i) > '9')
                return -1;
            v = v * 10 + (t.at(i) - '0');
        }
        return v;
    };
    const QDate f(num(0, 4), num(5, 2), num(8, 2));
    const QTime h(num(11, 2), num(14, 2), num(17, 2));
    if (!f.isValid() || !h.isValid())
        return {};
    return QDateTime(f, h);
}

QByteArray lineaDe(const QString &documento, const QString &mesa, Centimos importe, const QDateTime &cuando, bool reserva)
{
    QByteArray l = documento.toLatin1();
    l.reserve(64);
    l += kSeparador;
    l += limpia(mesa).toUtf8();
    l += kSeparador;
    l += QByteArray::number(importe);
    l += kSeparador;
    l += horaIso(cuando);
    l += kSeparador;
    l += reserva ? 'R' : 'P';
    l += '\n';
    return l;
}

// One line of the file: document, table, amount, time, R or P. The time
// is kept as written (compared as text, read only when told).
struct LineaFichero {
    const char *inicio = nullptr;
    qsizetype largo = 0;  // with no end of line
};

std::optional<DocumentoEmitido> documentoDeLinea(const char *p, qsizetype n)
{
    const char *campos[5] = {};
    qsizetype largos[5] = {};
    int k = 0;
    qsizetype desde = 0;
    for (qsizetype i = 0; i <= n && k < 5; ++i)
        if (i == n || p[i] == kSeparador) {
            campos[k] = p + desde;
            largos[k] = i - desde;
            ++k;
            desde = i + 1;
        }
    if (k < 5 || !esDocumento(campos[0], largos[0]))
        return std::nullopt;
    DocumentoEmitido d;
    d.documento = QString::fromLatin1(campos[0], 15);
    if (largos[1] > 0)
        d.mesa = QString::fromUtf8(campos[1], largos[1]);
    bool ok = false;
    const Centimos importe = QByteArray::fromRawData(campos[2], largos[2]).toLongLong(&ok);
    if (ok)
        d.importe = importe;
    d.horaFichero = QByteArray(campos[3], largos[3]);
    d.enReserva = largos[4] >= 1 && campos[4][0] == 'R';
    d.delFichero = true;
    return d;
}

QList<LineaFichero> lineasDe(const QByteArray &datos)
{
    QList<LineaFichero> lineas;
    lineas.reserve(datos.size() / 40 + 1);
    const char *p = datos.constData();
    const qsizetype n = datos.size();
    qsizetype desde = 0;
    while (desde < n) {
        const void *fin = std::memchr(p + desde, '\n', size_t(n - desde));
        const qsizetype hasta = fin ? static_cast<const char *>(fin) - p : n;
        qsizetype largo = hasta - desde;
        if (largo > 0 && p[desde + largo - 1] == '\r')
            --largo;
        if (largo > 0)
            lineas.push_back({p + desde, largo});
        desde = hasta + 1;
    }
    return lineas;
}

// Keeps the highest line of every counter and the latest ones, written
// whole in place of the file.
bool compactaFichero(App &app, const QByteArray &datos)
{
    const QList<LineaFichero> lineas = lineasDe(datos);
    std::map<QByteArray, std::pair<qlonglong, qsizetype>> mayor;
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        qlonglong numero = 0;
        if (lineas.at(i).largo < 15 || !esDocumento(lineas.at(i).inicio, 15, &numero))
            continue;
        const QByteArray codigo(lineas.at(i).inicio, 2);
        auto it = mayor.find(codigo);
        if (it == mayor.end() || it->second.first < numero)
            mayor[codigo] = {numero, i};
    }
    const qsizetype primeraConservada = std::max<qsizetype>(0, lineas.size() - kLineasConservadas);
    QByteArray nuevo;
    nuevo.reserve(datos.size() / 2);
    for (const auto &[codigo, mayorDe] : mayor)
        if (mayorDe.second < primeraConservada)
            nuevo.append(lineas.at(mayorDe.second).inicio, lineas.at(mayorDe.second).largo).append('\n');
    for (qsizetype i = primeraConservada; i < lineas.size(); ++i)
        nuevo.append(lineas.at(i).inicio, lineas.at(i).largo).append('\n');
    QSaveFile f(rutaFichero(app));
    if (!f.open(QIODevice::WriteOnly) || f.write(nuevo) < 0 || !f.commit()) {
        EscribeLog(app, QStringLiteral("No se pudo reducir ") + kFichero + u' ' + f.errorString());
        return false;
    }
    QFile::setPermissions(rutaFichero(app), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

// "Guardando documento TA0000000000008" lines of the day logs (a partial
// payment's "Guardando C.Parcial documento TA0000000000008", a dated
// close's "Guardando Datos Fecha documento AA0000000000008", a split
// bill's part's "Guardando Division documento TA0000000000008 CON"); with
// `hasta` only the logs of the days up to its own.
void leeLogs(App &app, const QDateTime &hasta, QList<DocumentoEmitido> &documentos)
{
    static const QByteArray marcas[] = {QByteArrayLiteral("Guardando documento "),
                                        QByteArrayLiteral("Guardando C.Parcial documento "),
                                        QByteArrayLiteral("Guardando Datos Fecha documento "),
                                        QByteArrayLiteral("Guardando Division documento ")};
    const QString programa = app.folder().path();
    const QDateTime desde = app.clock().now().addDays(-kDiasLogs);
    for (const QString &carpeta : {programa, programa + QStringLiteral("/logs")}) {
        const QFileInfoList logs = QDir(carpeta).entryInfoList({QStringLiteral("log_*.dat")}, QDir::Files, QDir::Time | QDir::Reversed);
        for (const QFileInfo &log : logs) {
            if (log.lastModified() < desde || (hasta.isValid() && log.lastModified().date() > hasta.date()))
                continue;
            QFile f(log.filePath());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            while (!f.atEnd()) {
                const QByteArray linea = f.readLine();
                qsizetype en = -1;
                QByteArrayView marca;
                for (const QByteArray &m : marcas)
                    if ((en = linea.indexOf(m)) >= 0) {
                        marca = m;
                        break;
                    }
                if (en < 0 || linea.size() < en + marca.size() + 15)
                    continue;
                const char *doc = linea.constData() + en + marca.size();
                const qsizetype tras = en + marca.size() + 15;
                if (!esDocumento(doc, 15) || (tras < linea.size() && QChar::isLetterOrNumber(uchar(linea.at(tras)))))
                    continue;
                DocumentoEmitido d;
                d.documento = QString::fromLatin1(doc, 15);
                d.cuando = QDateTime::fromString(QString::fromUtf8(linea.left(19)), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
                documentos << d;
            }
        }
    }
}

// The records of the signing program's folders, one "<document>.xml" each.
void leeRegistrosCertificados(App &app, QList<DocumentoEmitido> &documentos)
{
    const auto &r = app.state<RutasProgramaFirma>();
    QStringList carpetas{r.RutaEntradaFirma, r.RutaSalidaFirma};
    if (r.RutaEntradaFirma.isEmpty())
        carpetas = {app.folder().file(QStringLiteral("fcertificada/input")),
                    app.folder().file(QStringLiteral("fcertificada/output"))};
    for (const QString &carpeta : std::as_const(carpetas)) {
        if (carpeta.isEmpty())
            continue;
        for (const QFileInfo &f : QDir(carpeta).entryInfoList({QStringLiteral("*.xml")}, QDir::Files)) {
            if (!ContadorDeDocumento(f.completeBaseName()))
                continue;
            DocumentoEmitido d;
            d.documento = f.completeBaseName();
            d.cuando = f.lastModified();
            d.delFichero = true;  // a signed record is a stored document
            documentos << d;
        }
    }
}

QDateTime momento(const DocumentoEmitido &d)
{
    return d.cuando.isValid() ? d.cuando : deHoraIso(d.horaFichero);
}

// The documents of one counter code between two numbers that the
// database holds, open period or closed, with their amounts in cents.
QHash<QString, Centimos> presentes(db::Connection &c, const QString &codigo, qlonglong desde, qlonglong hasta)
{
    const auto texto = [&](qlonglong n) -> QString { return codigo + QStringLiteral("%1").arg(n, 13, 10, QLatin1Char('0')); };
    QHash<QString, Centimos> hay;
    const db::Recordset rs = c.query(TPV_SQL("SELECT Documento, Importe FROM VentasSinZeta WHERE Documento >= ? AND Documento <= ? "
                                             "UNION ALL SELECT Documento, Importe FROM Ventas WHERE Documento >= ? AND Documento <= ?"),
                                     {texto(desde), texto(hasta), texto(desde), texto(hasta)});
    for (int i = 0; i < rs.recordCount(); ++i)
        hay.insert(rs.row(i).at(0).toString().trimmed().toUpper(), std::llround(rs.row(i).at(1).toDouble() * 100));
    return hay;
}

QString lineaAviso(const QString &documento, const QString &equipo, const QString &mesa, std::optional<Centimos> importe,
                   const QDateTime &cuando, bool repetido)
{
    QString texto = NumeroDocumentoLegible(documento);
    if (!equipo.isEmpty())
        texto += QStringLiteral(", caja ") + equipo;
    if (!mesa.trimmed().isEmpty() && mesa.trimmed() != u"0")
        texto += QStringLiteral(", mesa ") + mesa.trimmed();
    texto += importe ? QStringLiteral(", ") + FormateaDosDecimales(*importe) : QStringLiteral(", importe no conocido");
    if (cuando.isValid())
        texto += QStringLiteral(", ") + cuando.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    if (repetido)
        texto += QStringLiteral(" (la base tiene otro documento con ese número)");
    return texto;
}

// The two tables of lost documents, on a database made before them.
void aseguraTablasPerdidos(db::Connection &c)
{
    static const std::vector<db::SchemaTable> tablas = [] {
        std::vector<db::SchemaTable> t;
        for (const db::SchemaTable &s : db::currentSchema())
            if (s.name == u"DocumentosPerdidos" || s.name == u"AvisosDocumentosPerdidos")
                t.push_back(s);
        return t;
    }();
    if (!c.tableExists(QStringLiteral("DocumentosPerdidos")) || !c.tableExists(QStringLiteral("AvisosDocumentosPerdidos")))
        db::applySchema(c, tablas);
}

// Moves the counter to `ultimo` unless it is there already; the code is
// added when missing. Another till may move it meanwhile: it only goes
// forward.
void adelanta(db::Connection &c, const QString &codigo, qlonglong ultimo, bool existe)
{
    if (!existe) {
        try {
            c.execute(TPV_SQL("INSERT INTO ContadorDocumentos (Codigo, Numero) SELECT CAST(? AS text), CAST(0 AS bigint) "
                              "WHERE NOT EXISTS (SELECT 1 FROM ContadorDocumentos WHERE Codigo = ?)"),
                      {codigo, codigo});
        } catch (const db::DbError &e) {
            if (e.kind() != db::ErrorKind::Constraint)  // another till added it just now
                throw;
        }
    }
    c.execute(TPV_SQL("UPDATE ContadorDocumentos SET Numero = CAST(? AS bigint) "
                      "WHERE Codigo = ? AND (Numero IS NULL OR Numero < CAST(? AS bigint))"),
              {ultimo, codigo, ultimo});
}

// Whether the database holds any sale, open period or closed.
bool conVentas(db::Connection &c)
{
    return !c.query(TPV_SQL("SELECT 1 FROM ContadorDocumentos WHERE Numero > 0 AND "
                            "(Codigo LIKE 'T%' OR Codigo LIKE 'F%' OR Codigo LIKE 'A%')"))
                .isEmpty();
}

const QString kMarcaSinRegistro = QStringLiteral(".sin_registro_avisado");

} // namespace

std::optional<std::pair<QString, qlonglong>> ContadorDeDocumento(const QString &documento)
{
    if (documento.size() != 15)
        return std::nullopt;
    char texto[15];
    for (int i = 0; i < 15; ++i) {
        const char16_t u = documento.at(i).unicode();
        if (u > 127)
            return std::nullopt;
        texto[i] = char(u);
    }
    qlonglong numero = 0;
    if (!esDocumento(texto, 15, &numero))
        return std::nullopt;
    return std::pair<QString, qlonglong>{documento.left(2), numero};
}

void AnotaDocumentoEmitido(App &app, const QString &documento, const QString &mesa, Centimos importe)
{
    if (!ContadorDeDocumento(documento))
        return;
    const QByteArray linea =
        lineaDe(documento, mesa, importe, app.clock().now(), app.state<AjustesConexion>().ModoOffline);
    QFile &f = app.state<EstadoNumerosEmitidos>().fichero;
    const QString ruta = rutaFichero(app);
    // Reopened when another folder took over, or the file went away or was
    // put back (another file under the name).
    if (f.isOpen() && (f.fileName() != ruta || !mismoFichero(f, ruta)))
        f.close();
    if (!f.isOpen()) {
        f.setFileName(ruta);
        const bool nuevo = !f.exists();
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
            EscribeLog(app, QStringLiteral("No se pudo anotar el documento emitido ") + documento + u' ' + f.errorString());
            return;
        }
        if (nuevo)
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (f.write(linea) != linea.size()) {
        EscribeLog(app, QStringLiteral("No se pudo anotar el documento emitido ") + documento + u' ' + f.errorString());
        f.close();
        return;
    }
    if (f.pos() > kBytesMaximos) {
        f.close();
        QFile lee(ruta);
        if (lee.open(QIODevice::ReadOnly))
            compactaFichero(app, lee.readAll());
    }
}

bool CopiaNumerosEmitidos(App &app, const QString &destino)
{
    QFile origen(rutaFichero(app));
    if (!origen.exists())
        return true;
    QSaveFile f(destino);
    if (!origen.open(QIODevice::ReadOnly) || !f.open(QIODevice::WriteOnly) || f.write(origen.readAll()) < 0 || !f.commit()) {
        EscribeLog(app, QStringLiteral("No se pudo copiar ") + kFichero + QStringLiteral(" a ") + destino + u' '
                            + (origen.error() != QFileDevice::NoError ? origen.errorString() : f.errorString()));
        return false;
    }
    QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

NumerosEmitidos LeeNumerosEmitidos(App &app)
{
    NumerosEmitidos r;
    QByteArray datos;
    {
        QFile f(rutaFichero(app));
        if (f.open(QIODevice::ReadOnly))
            datos = f.readAll();
    }
    const QList<LineaFichero> lineas = lineasDe(datos);
    r.documentos.reserve(lineas.size());
    QSet<QString> enFichero;
    enFichero.reserve(lineas.size());
    QByteArray comienzo;  // the earliest time, compared as text
    for (const LineaFichero &l : lineas)
        if (auto d = documentoDeLinea(l.inicio, l.largo)) {
            if (!d->horaFichero.isEmpty() && (comienzo.isEmpty() || d->horaFichero < comienzo))
                comienzo = d->horaFichero;
            enFichero.insert(d->documento);
            r.documentos << std::move(*d);
        }
    // The logs and records count for the time before the file began (or
    // when it is gone), where the file says nothing.
    const bool sinFichero = r.documentos.isEmpty();
    const QDateTime desdeFichero = deHoraIso(comienzo);
    QList<DocumentoEmitido> otros;
    leeLogs(app, sinFichero ? QDateTime() : desdeFichero, otros);
    leeRegistrosCertificados(app, otros);
    // The highest number each series is known to have reached: any line,
    // even a log line whose sale may have rolled back, proves that the
    // numbers below it were stored (its counter had passed them).
    QHash<QString, qlonglong> alcanzado;
    for (const QList<DocumentoEmitido> *lista : {&r.documentos, &otros})
        for (const DocumentoEmitido &d : *lista) {
            const auto c = ContadorDeDocumento(d.documento);
            qlonglong &n = alcanzado[c->first];
            n = std::max(n, c->second);
        }
    QSet<QString> registrados;
    for (const DocumentoEmitido &d : std::as_const(otros))
        if (d.delFichero)
            registrados.insert(d.documento);
    for (const DocumentoEmitido &d : std::as_const(otros)) {
        if (enFichero.contains(d.documento) || (!sinFichero && !(d.cuando.isValid() && d.cuando < desdeFichero)))
            continue;
        const auto c = ContadorDeDocumento(d.documento);
        if (!registrados.contains(d.documento) && c->second >= alcanzado.value(c->first))
            continue;  // logged before storing, and nothing shows it was stored
        enFichero.insert(d.documento);
        DocumentoEmitido copia = d;
        copia.delFichero = false;
        r.documentos << copia;
    }
    for (const DocumentoEmitido &d : std::as_const(r.documentos)) {
        const auto c = ContadorDeDocumento(d.documento);
        qlonglong &ultimo = r.ultimo[c->first];
        ultimo = std::max(ultimo, c->second);
    }
    if (datos.size() > kBytesMaximos) {
        app.state<EstadoNumerosEmitidos>().fichero.close();
        compactaFichero(app, datos);
    }
    return r;
}

bool SinRegistroDeEmitidos(const NumerosEmitidos &emitidos) { return emitidos.documentos.isEmpty(); }

void AjustaNumeracionEmitida(App &app)
{
    DataConnection &c1 = BasePrincipal(app);
    if (!c1.isOpen())
        return;
    const NumerosEmitidos emitidos = LeeNumerosEmitidos(app);
    auto &caja = app.state<EmitidosCaja>();
    caja.leidos = true;
    caja.sinRegistro = SinRegistroDeEmitidos(emitidos);
    caja.series.clear();
    for (auto it = emitidos.ultimo.cbegin(); it != emitidos.ultimo.cend(); ++it)
        caja.series.insert(it.key().at(1).toUpper());
    db::Connection &c = c1.session();
    const bool reserva = app.state<AjustesConexion>().ModoOffline;
    // The counters as found, in any letter case (the column compares so).
    QHash<QString, qlonglong> antes;
    const db::Recordset rs = c.query(TPV_SQL("SELECT Codigo, Numero FROM ContadorDocumentos"));
    for (int i = 0; i < rs.recordCount(); ++i)
        antes.insert(rs.row(i).at(0).toString().trimmed().toUpper(), rs.row(i).at(1).toLongLong());

    QStringList adelantados;
    const auto sube = [&](const QString &codigo, qlonglong ultimo) {
        if (antes.contains(codigo) && antes.value(codigo) >= ultimo)
            return;
        adelanta(c, codigo, ultimo, antes.contains(codigo));
        adelantados << QStringLiteral("%1 de %2 a %3").arg(codigo).arg(antes.value(codigo)).arg(ultimo);
        antes.insert(codigo, ultimo);
    };
    for (auto it = emitidos.ultimo.cbegin(); it != emitidos.ultimo.cend(); ++it)
        sube(it.key().toUpper(), it.value());
    if (!adelantados.isEmpty()) {
        EscribeLog(app, (reserva ? QStringLiteral("Contadores de la base de emergencia adelantados a lo ya emitido: ")
                                 : QStringLiteral("Contadores adelantados a lo ya emitido por esta caja: "))
                            + adelantados.join(QStringLiteral(", ")));
        adelantados.clear();
    }
    // The emergency or offline database lacks the main one's documents by
    // its nature: only its counters matter.
    if (reserva)
        return;

    aseguraTablasPerdidos(c);
    const QString equipo = DameNombreEquipo(app).trimmed();
    const QDateTime ahora = app.clock().now();

    // Every document of this till's records on the main database, whatever
    // the counter says (another path may have moved it past them first),
    // looked up one range a series. Zapper documents go back to a parked
    // table and leave the sales, so they are not looked for.
    QHash<QString, std::pair<qlonglong, qlonglong>> rangos;
    for (const DocumentoEmitido &d : emitidos.documentos) {
        if (d.enReserva || d.documento.startsWith(u'X'))
            continue;
        const auto cn = ContadorDeDocumento(d.documento);
        auto it = rangos.find(cn->first);
        if (it == rangos.end())
            rangos.insert(cn->first, {cn->second, cn->second});
        else
            *it = {std::min(it->first, cn->second), std::max(it->second, cn->second)};
    }
    int nuevos = 0;
    QSet<QString> repetidos;  // own numbers the database holds for another document
    if (!rangos.isEmpty()) {
        QHash<QString, Centimos> hay;
        for (auto it = rangos.cbegin(); it != rangos.cend(); ++it)
            hay.insert(presentes(c, it.key(), it->first, it->second));
        // Already written (by this till's earlier start): not again. Each
        // row stands alone, so that another till writing the same row at
        // once costs nothing.
        QSet<QString> escritos;
        for (db::Recordset rs = c.query(TPV_SQL("SELECT Documento FROM DocumentosPerdidos")); !rs.eof(); rs.moveNext())
            escritos.insert(rs.text(QStringLiteral("Documento")).trimmed().toUpper());
        for (const DocumentoEmitido &d : emitidos.documentos) {
            if (d.enReserva || d.documento.startsWith(u'X'))
                continue;
            const auto h = hay.constFind(d.documento.toUpper());
            if (h != hay.constEnd() && (!d.importe || *d.importe == *h))
                continue;
            if (h != hay.constEnd())
                repetidos.insert(d.documento);
            if (escritos.contains(d.documento.toUpper()))
                continue;
            try {
                c.execute(TPV_SQL("INSERT INTO DocumentosPerdidos (Documento, Equipo, Mesa, Importe, Fecha, Avisado, TablaCobrada) "
                                  "VALUES (?, ?, ?, ?, ?, ?, 0)"),
                          {d.documento, equipo, limpia(d.mesa), d.importe ? QVariant(qlonglong(*d.importe)) : QVariant(),
                           momento(d), ahora});
                ++nuevos;
            } catch (const db::DbError &e) {
                if (e.kind() != db::ErrorKind::Constraint)
                    throw;
            }
            escritos.insert(d.documento.toUpper());
        }
    }
    if (nuevos > 0)
        EscribeLog(app, QStringLiteral("Documentos de esta caja que faltan en la base anotados en DocumentosPerdidos: %1").arg(nuevos));

    // The tables those documents charged, asked about at their charge.
    auto &perdidas = app.state<EstadoDocumentosPerdidos>();
    perdidas.mesas.clear();
    for (db::Recordset rs = c.query(TPV_SQL("SELECT Mesa FROM DocumentosPerdidos WHERE TablaCobrada = 0")); !rs.eof();
         rs.moveNext())
        if (const QString m = rs.text(QStringLiteral("Mesa")).trimmed(); !m.isEmpty() && m != u"0")
            perdidas.mesas.insert(m);

    // What this till has not shown yet: its own and the other tills'.
    const db::Recordset pendientes = c.query(
        TPV_SQL("SELECT d.Documento, d.Equipo, d.Mesa, d.Importe, d.Fecha FROM DocumentosPerdidos d "
                "WHERE NOT EXISTS (SELECT 1 FROM AvisosDocumentosPerdidos a WHERE a.Documento = d.Documento AND a.Equipo = ?) "
                "ORDER BY d.Documento"),
        {equipo});
    QStringList faltan;
    for (int i = 0; i < pendientes.recordCount(); ++i) {
        const auto &f = pendientes.row(i);
        const QString documento = f.at(0).toString().trimmed();
        const QString de = f.at(1).toString().trimmed();
        if (const auto cn = ContadorDeDocumento(documento))
            sube(cn->first.toUpper(), cn->second);
        const std::optional<Centimos> importe = f.at(3).isNull() ? std::nullopt : std::optional<Centimos>(f.at(3).toLongLong());
        faltan << lineaAviso(documento, de, f.at(2).toString(), importe, f.at(4).toDateTime(), repetidos.contains(documento));
    }
    if (!adelantados.isEmpty())
        EscribeLog(app, QStringLiteral("Contadores adelantados a lo que otras cajas emitieron: ") + adelantados.join(QStringLiteral(", ")));

    if (faltan.isEmpty()) {
        // A till that knows nothing of what it printed, on a database with
        // sales: it cannot tell whether the database was restored.
        const QString marca = app.folder().file(kMarcaSinRegistro);
        if (SinRegistroDeEmitidos(emitidos) && !QFile::exists(marca) && conVentas(c)) {
            const QString texto = QStringLiteral(
                "Esta caja no tiene registro de los números que emitió (es una caja nueva, o se ha perdido su carpeta).\r\r"
                "Si la base de datos se acaba de restaurar de una copia, no venda todavía: arranque primero las cajas "
                "que vendían, lea su aviso y vuelva a arrancar esta; si se perdió la carpeta de esta caja, ponga en ella la copia de "
                "numeros_emitidos.dat guardada con las copias de seguridad antes de volver a arrancarla.");
            EscribeLog(app, QString(texto).replace(u'\r', u' '));
            AvisoImportante(app, texto);
            QFile f(marca);
            if (!f.open(QIODevice::WriteOnly))
                EscribeLog(app, QStringLiteral("No se pudo escribir ") + marca + u' ' + f.errorString());
        }
        return;
    }

    const QString cabecera =
        QStringLiteral("La base de datos está atrasada: no tiene %1 que las cajas emitieron después de ella "
                       "(se ha restaurado o copiado una base más antigua).")
            .arg(faltan.size() == 1 ? QStringLiteral("1 documento") : QStringLiteral("%1 documentos").arg(faltan.size()));
    const QString pie = QStringLiteral(
        "Esos tickets ya se cobraron: no vuelva a cobrar sus mesas (la caja lo advierte al cobrarlas). La numeración "
        "sigue después del último número emitido. Antes de vender, arranque cada una de las demás cajas y lea su "
        "aviso: cada caja sabe lo que emitió ella.");
    EscribeLog(app, cabecera);
    for (const QString &l : std::as_const(faltan))
        EscribeLog(app, QStringLiteral("Documento emitido que falta en la base: ") + l);
    EscribeLog(app, pie);
    QStringList mostradas = faltan.mid(0, kLineasAviso);
    if (faltan.size() > kLineasAviso)
        mostradas << QStringLiteral("y %1 más (en el registro del día)").arg(faltan.size() - kLineasAviso);
    AvisoImportante(app, cabecera + u'\r' + u'\r' + mostradas.join(u'\r') + u'\r' + u'\r' + pie);
    // Shown: not told again on this till.
    for (int i = 0; i < pendientes.recordCount(); ++i) {
        try {
            c.execute(TPV_SQL("INSERT INTO AvisosDocumentosPerdidos (Documento, Equipo) VALUES (?, ?)"),
                      {pendientes.row(i).at(0).toString().trimmed(), equipo});
        } catch (const db::DbError &e) {
            if (e.kind() != db::ErrorKind::Constraint)  // shown by a start of this till just now
                throw;
        }
    }
}

std::optional<DocumentoPerdidoMesa> DocumentoPerdidoDeMesa(App &app, const QString &mesa)
{
    const QString m = mesa.trimmed();
    if (m.isEmpty() || m == u"0" || app.state<AjustesConexion>().ModoOffline)
        return std::nullopt;
    // Only a table the start found charged by a lost document is looked up
    // again (another till may have charged it since); any other charge
    // costs no statement.
    auto &visto = app.state<EstadoDocumentosPerdidos>();
    if (!visto.mesas.contains(m))
        return std::nullopt;
    db::Connection &c = BasePrincipal(app).session();
    const db::Recordset rs = c.query(TPV_SQL("SELECT Documento, Equipo, Importe, Fecha FROM DocumentosPerdidos "
                                             "WHERE Mesa = ? AND TablaCobrada = 0 ORDER BY Documento DESC"),
                                     {m});
    if (rs.isEmpty()) {
        visto.mesas.remove(m);
        return std::nullopt;
    }
    const auto &f = rs.row(0);
    return DocumentoPerdidoMesa{f.at(0).toString().trimmed(), f.at(1).toString().trimmed(),
                                f.at(2).isNull() ? std::nullopt : std::optional<Centimos>(f.at(2).toLongLong()),
                                f.at(3).toDateTime()};
}

bool ConfirmaCobroMesaPerdida(App &app, const QString &mesa)
{
    const std::optional<DocumentoPerdidoMesa> perdido = DocumentoPerdidoDeMesa(app, mesa);
    if (!perdido)
        return true;
    const QString texto =
        QStringLiteral("La mesa %1 ya se cobró en el %2 (caja %3, %4%5), que la base de datos restaurada no tiene.\r\r"
                       "¿Cobrarla otra vez?")
            .arg(mesa.trimmed(), NumeroDocumentoLegible(perdido->documento), perdido->equipo,
                 perdido->importe ? FormateaDosDecimales(*perdido->importe) : QStringLiteral("importe no conocido"),
                 perdido->fecha.isValid() ? QStringLiteral(", ") + perdido->fecha.toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                                          : QString());
    if (!Pregunta(app, texto, true)) {
        EscribeLog(app, QStringLiteral("No se cobra la mesa %1: ya cobrada en %2").arg(mesa.trimmed(), perdido->documento));
        return false;
    }
    EscribeLog(app, QStringLiteral("Se cobra otra vez la mesa %1, ya cobrada en %2").arg(mesa.trimmed(), perdido->documento));
    BasePrincipal(app).session().execute(
        TPV_SQL("UPDATE DocumentosPerdidos SET TablaCobrada = ? WHERE Mesa = ? AND TablaCobrada = 0"),
        {BasePrincipal(app).session().yesValue(), mesa.trimmed()});
    app.state<EstadoDocumentosPerdidos>().mesas.remove(mesa.trimmed());
    return true;
}

} // namespace tpv
