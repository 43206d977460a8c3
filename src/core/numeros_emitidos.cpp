#include "core/numeros_emitidos.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/formato.h"
#include "core/registro_diario.h"

#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "state/ajustes_conexion.h"
#include "state/rutas_programa_firma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <algorithm>

namespace tpv {

namespace {

const QString kFichero = QStringLiteral("numeros_emitidos.dat");
const QChar kSeparador(u'\t');

// The file is made whole again, smaller, once it passes this many lines.
constexpr int kLineasMaximas = 4000;
constexpr int kLineasConservadas = 1500;
// Day logs older than this are not read.
constexpr int kDiasLogs = 45;
// Lines the notice shows; the day log holds them all.
constexpr int kLineasAviso = 15;

QString rutaFichero(App &app) { return app.folder().file(kFichero); }

QString limpia(QString texto)
{
    for (QChar &c : texto)
        if (c.unicode() < 32)
            c = u' ';
    return texto.trimmed();
}

QString lineaDe(const DocumentoEmitido &d)
{
    return d.documento + kSeparador + limpia(d.mesa) + kSeparador
           + (d.importe ? QString::number(*d.importe) : QString()) + kSeparador
           + d.cuando.toString(Qt::ISODate) + kSeparador + (d.enReserva ? u'R' : u'P');
}

std::optional<DocumentoEmitido> documentoDeLinea(const QString &linea)
{
    const QStringList campos = linea.split(kSeparador);
    if (campos.size() < 5 || !ContadorDeDocumento(campos.at(0)))
        return std::nullopt;
    DocumentoEmitido d;
    d.documento = campos.at(0);
    d.mesa = campos.at(1);
    bool ok = false;
    const Centimos importe = campos.at(2).toLongLong(&ok);
    if (ok)
        d.importe = importe;
    d.cuando = QDateTime::fromString(campos.at(3), Qt::ISODate);
    d.enReserva = campos.at(4) == u"R";
    d.delFichero = true;
    return d;
}

QStringList leeLineasFichero(App &app)
{
    QFile f(rutaFichero(app));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Keeps the highest line of every counter and the latest ones.
void compactaFichero(App &app, const QStringList &lineas)
{
    QHash<QString, std::pair<qlonglong, QString>> mayor;
    for (const QString &l : lineas)
        if (const auto d = documentoDeLinea(l))
            if (const auto c = ContadorDeDocumento(d->documento);
                !mayor.contains(c->first) || mayor.value(c->first).first < c->second)
                mayor.insert(c->first, {c->second, l});
    const QStringList ultimas = lineas.mid(lineas.size() - kLineasConservadas);
    QStringList nuevas;
    for (const auto &[numero, linea] : std::as_const(mayor))
        if (!ultimas.contains(linea))
            nuevas << linea;
    nuevas << ultimas;
    QSaveFile f(rutaFichero(app));
    if (!f.open(QIODevice::WriteOnly) || f.write((nuevas.join(u'\n') + u'\n').toUtf8()) < 0 || !f.commit())
        EscribeLog(app, QStringLiteral("No se pudo reducir ") + kFichero + u' ' + f.errorString());
}

// "Guardando documento TA0000000000008" lines of the day logs; with `hasta`
// only the logs of the days up to its own.
void leeLogs(App &app, const QDateTime &hasta, QList<DocumentoEmitido> &documentos)
{
    static const QRegularExpression guardando(QStringLiteral("Guardando documento ([A-Z][A-Za-z][0-9]{13})\\b"));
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
                if (!linea.contains("Guardando documento "))
                    continue;
                const QRegularExpressionMatch m = guardando.match(QString::fromUtf8(linea));
                if (!m.hasMatch())
                    continue;
                DocumentoEmitido d;
                d.documento = m.captured(1);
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
            documentos << d;
        }
    }
}

// Which of the documents the database holds, open period or closed.
QSet<QString> presentes(db::Connection &c, const QStringList &documentos)
{
    QSet<QString> hay;
    for (const QString &documento : documentos)
        if (!c.query(TPV_SQL("SELECT 1 FROM VentasSinZeta WHERE Documento = ? "
                             "UNION ALL SELECT 1 FROM Ventas WHERE Documento = ?"),
                     {documento, documento})
                 .isEmpty())
            hay.insert(documento);
    return hay;
}

QString lineaAviso(const DocumentoEmitido &d)
{
    QString texto = NumeroDocumentoLegible(d.documento);
    if (!d.mesa.trimmed().isEmpty() && d.mesa.trimmed() != u"0")
        texto += QStringLiteral(", mesa ") + d.mesa.trimmed();
    texto += d.importe ? QStringLiteral(", ") + FormateaDosDecimales(*d.importe) : QStringLiteral(", importe no conocido");
    if (d.cuando.isValid())
        texto += QStringLiteral(", ") + d.cuando.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    return texto;
}

} // namespace

std::optional<std::pair<QString, qlonglong>> ContadorDeDocumento(const QString &documento)
{
    static const QRegularExpression forma(QStringLiteral("^[TFAXN][A-Za-z][0-9]{13}$"));
    if (!forma.match(documento).hasMatch())
        return std::nullopt;
    const qlonglong numero = documento.mid(2).toLongLong();
    if (numero <= 0)
        return std::nullopt;
    return std::pair<QString, qlonglong>{documento.left(2), numero};
}

void AnotaDocumentoEmitido(App &app, const QString &documento, const QString &mesa, Centimos importe)
{
    if (!ContadorDeDocumento(documento))
        return;
    DocumentoEmitido d;
    d.documento = documento;
    d.mesa = mesa;
    d.importe = importe;
    d.cuando = app.clock().now();
    d.enReserva = app.state<AjustesConexion>().ModoOffline;
    QFile f(rutaFichero(app));
    const bool nuevo = !f.exists();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write((lineaDe(d) + u'\n').toUtf8()) < 0 || !f.flush()) {
        EscribeLog(app, QStringLiteral("No se pudo anotar el documento emitido ") + documento + u' ' + f.errorString());
        return;
    }
    if (nuevo)
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

NumerosEmitidos LeeNumerosEmitidos(App &app)
{
    NumerosEmitidos r;
    const QStringList lineas = leeLineasFichero(app);
    QSet<QString> enFichero;
    for (const QString &l : lineas)
        if (auto d = documentoDeLinea(l)) {
            enFichero.insert(d->documento);
            r.documentos << *d;
        }
    // A log line is written before its document is stored, which may still
    // roll back: the logs and records count for the time before the file
    // began (or when it is gone), where the file says nothing.
    QDateTime comienzo;
    for (const DocumentoEmitido &d : std::as_const(r.documentos))
        if (d.cuando.isValid() && (!comienzo.isValid() || d.cuando < comienzo))
            comienzo = d.cuando;
    const bool sinFichero = r.documentos.isEmpty();
    QList<DocumentoEmitido> otros;
    leeLogs(app, sinFichero ? QDateTime() : comienzo, otros);
    leeRegistrosCertificados(app, otros);
    for (const DocumentoEmitido &d : std::as_const(otros))
        if (!enFichero.contains(d.documento) && (sinFichero || (d.cuando.isValid() && d.cuando < comienzo))) {
            enFichero.insert(d.documento);
            r.documentos << d;
        }
    for (const DocumentoEmitido &d : std::as_const(r.documentos)) {
        const auto c = ContadorDeDocumento(d.documento);
        qlonglong &ultimo = r.ultimo[c->first];
        ultimo = std::max(ultimo, c->second);
    }
    if (lineas.size() > kLineasMaximas)
        compactaFichero(app, lineas);
    return r;
}

void AjustaNumeracionEmitida(App &app)
{
    DataConnection &c1 = BasePrincipal(app);
    if (!c1.isOpen())
        return;
    const NumerosEmitidos emitidos = LeeNumerosEmitidos(app);
    if (emitidos.ultimo.isEmpty())
        return;
    db::Connection &c = c1.session();
    // The counters as found, in any letter case (the column compares so).
    QHash<QString, qlonglong> antes;
    const db::Recordset rs = c.query(TPV_SQL("SELECT Codigo, Numero FROM ContadorDocumentos"));
    for (int i = 0; i < rs.recordCount(); ++i)
        antes.insert(rs.row(i).at(0).toString().trimmed().toUpper(), rs.row(i).at(1).toLongLong());

    QStringList adelantados;
    for (auto it = emitidos.ultimo.cbegin(); it != emitidos.ultimo.cend(); ++it) {
        const QString codigo = it.key().toUpper();
        const qlonglong ultimo = it.value();
        if (antes.contains(codigo) && antes.value(codigo) >= ultimo)
            continue;
        if (!antes.contains(codigo)) {
            try {
                c.execute(TPV_SQL("INSERT INTO ContadorDocumentos (Codigo, Numero) SELECT CAST(? AS text), CAST(0 AS bigint) "
                                  "WHERE NOT EXISTS (SELECT 1 FROM ContadorDocumentos WHERE Codigo = ?)"),
                          {codigo, codigo});
            } catch (const db::DbError &e) {
                if (e.kind() != db::ErrorKind::Constraint)  // another till added it just now
                    throw;
            }
        }
        // Another till may have moved it on meanwhile: it only goes forward.
        c.execute(TPV_SQL("UPDATE ContadorDocumentos SET Numero = CAST(? AS bigint) "
                          "WHERE Codigo = ? AND (Numero IS NULL OR Numero < CAST(? AS bigint))"),
                  {ultimo, codigo, ultimo});
        adelantados << QStringLiteral("%1 de %2 a %3").arg(codigo).arg(antes.value(codigo)).arg(ultimo);
    }
    if (adelantados.isEmpty())
        return;
    const bool reserva = app.state<AjustesConexion>().ModoOffline;
    EscribeLog(app, (reserva ? QStringLiteral("Contadores de la base de emergencia adelantados a lo ya emitido: ")
                             : QStringLiteral("Contadores adelantados a lo ya emitido por esta caja: "))
                        + adelantados.join(QStringLiteral(", ")));
    // The emergency or offline database lacks the main one's documents by
    // its nature: only its counters matter.
    if (reserva)
        return;

    QList<DocumentoEmitido> candidatos;
    for (const DocumentoEmitido &d : emitidos.documentos) {
        if (d.enReserva)
            continue;
        const auto cn = ContadorDeDocumento(d.documento);
        if (cn->second > antes.value(cn->first.toUpper()))
            candidatos << d;
    }
    QStringList codigos;
    for (const DocumentoEmitido &d : std::as_const(candidatos))
        codigos << d.documento;
    const QSet<QString> hay = presentes(c, codigos);
    QStringList faltan;
    for (const DocumentoEmitido &d : std::as_const(candidatos))
        if (!hay.contains(d.documento))
            faltan << lineaAviso(d);
    if (faltan.isEmpty())
        return;

    const QString cabecera =
        QStringLiteral("La base de datos está atrasada: no tiene %1 que esta caja emitió después de ella "
                       "(se ha restaurado o copiado una base más antigua).")
            .arg(faltan.size() == 1 ? QStringLiteral("1 documento") : QStringLiteral("%1 documentos").arg(faltan.size()));
    const QString pie = QStringLiteral("Esos tickets ya se cobraron: no vuelva a cobrar sus mesas. La numeración sigue "
                                       "después del último número emitido.");
    EscribeLog(app, cabecera);
    for (const QString &l : std::as_const(faltan))
        EscribeLog(app, QStringLiteral("Documento emitido que falta en la base: ") + l);
    EscribeLog(app, pie);
    QStringList mostradas = faltan.mid(0, kLineasAviso);
    if (faltan.size() > kLineasAviso)
        mostradas << QStringLiteral("y %1 más (en el registro del día)").arg(faltan.size() - kLineasAviso);
    AvisoImportante(app, cabecera + u'\r' + u'\r' + mostradas.join(u'\r') + u'\r' + u'\r' + pie);
}

} // namespace tpv
