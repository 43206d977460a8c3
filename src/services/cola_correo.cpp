/*
 * Keeps outgoing mail on disk, one JSON file per message, and tries to deliver each message on its
 * own. EnviaCorreo queues a message and tries it at once; EnviaColaCorreo later takes the waiting
 * entries through the same EnviaCorreoEnCola, which reads the entry back from disk, so the files
 * carry the state from one try to the next. EnviaMensajeCorreo chooses between the SMTP server and
 * the outbox folder. The flags enviado and permanente of its result then decide whether the entry
 * is deleted, moved to the refused folder, or rewritten with a later retry time.
 */
#include "services/cola_correo.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/correo_disponible.h"
#include "core/fichero_privado.h"
#include "core/registro_diario.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"
#include "services/buzon_email.h"
#include "state/ajustes_caja.h"
#include "state/destino_email.h"
#include "state/estado_dispositivos_inicio.h"
#include "state/parametros_filas_creadas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <algorithm>
#include <atomic>

#include <optional>

namespace tpv {

namespace {

inline const Ajuste<QString> kAjusteClaveCorreo{"Correo", "Clave"};
inline const Ajuste<QString> kAjusteSeguridadCorreo{"Correo", "Seguridad", QStringLiteral("STARTTLS")};
inline const Ajuste<QString> kAjusteFicheroCaCorreo{"Correo", "FicheroCa"};
inline const Ajuste<QString> kAjusteSegundosCorreo{"Correo", "Segundos", QStringLiteral("60")};
inline const Ajuste<QString> kAjusteRemitenteCorreo{"Correo", "Remitente"};

// Both paths are built from the id as it comes, so an id from a caller has to pass idValido first;
// ids made by EncolaCorreo already fit.
QString rutaEntrada(App &app, const QString &id) { return CarpetaColaCorreo(app) + u'/' + id + QStringLiteral(".json"); }
QString carpetaAdjuntos(App &app, const QString &id) { return CarpetaColaCorreo(app) + u'/' + id + QStringLiteral(".adj"); }

// An id names a file of the queue folder and nothing else.
bool idValido(const QString &id)
{
    // Dots and slashes are refused, so an id cannot lead to another folder. The ids made here are
    // 30 characters long (17 of time, a dash, 12 random), well under the limit.
    if (id.isEmpty() || id.size() > 80)
        return false;
    for (const QChar c : id)
        if (!(c.isLetterOrNumber() || c == u'-' || c == u'_'))
            return false;
    return true;
}

QJsonObject aJson(const EntradaColaCorreo &e)
{
    // The id is not stored because the file name already holds it. Attachments are stored as bare
    // file names, and leeEntrada puts the folder back from the id.
    QJsonObject o;
    o.insert(QStringLiteral("asunto"), e.mensaje.asunto);
    o.insert(QStringLiteral("cuerpo"), e.mensaje.cuerpo);
    o.insert(QStringLiteral("destinatarios"), QJsonArray::fromStringList(e.mensaje.destinatarios));
    QStringList adjuntos;
    for (const QString &a : e.mensaje.adjuntos)
        adjuntos << QFileInfo(a).fileName();
    o.insert(QStringLiteral("adjuntos"), QJsonArray::fromStringList(adjuntos));
    o.insert(QStringLiteral("creada"), e.creada.toString(Qt::ISODate));
    o.insert(QStringLiteral("intentos"), e.intentos);
    o.insert(QStringLiteral("ultimoError"), e.ultimoError);
    // Left out when unset: a missing value reads back as an invalid date, which EnviaColaCorreo
    // takes as due at once.
    if (e.siguiente.isValid())
        o.insert(QStringLiteral("siguiente"), e.siguiente.toString(Qt::ISODate));
    return o;
}

QStringList textos(const QJsonValue &v)
{
    // A value that is missing or no array gives an empty list, since toArray then returns an empty
    // array.
    QStringList out;
    for (const QJsonValue &x : v.toArray())
        out << x.toString();
    return out;
}

std::optional<EntradaColaCorreo> leeEntrada(App &app, const QString &id)
{
    // An entry that cannot be opened, is not valid JSON or is not an object counts as absent.
    // Single missing fields do not reject it: they read as empty text or 0.
    QFile f(rutaEntrada(app, id));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    EntradaColaCorreo e;
    e.id = id;
    e.mensaje.asunto = o.value(QStringLiteral("asunto")).toString();
    e.mensaje.cuerpo = o.value(QStringLiteral("cuerpo")).toString();
    e.mensaje.destinatarios = textos(o.value(QStringLiteral("destinatarios")));
    // Names that could point outside the entry's own attachment folder are dropped, while the rest
    // of the entry still loads.
    for (const QString &a : textos(o.value(QStringLiteral("adjuntos"))))
        if (!a.isEmpty() && !a.contains(u'/') && a != u"." && a != u"..")
            e.mensaje.adjuntos << carpetaAdjuntos(app, id) + u'/' + a;
    // Qt::ISODate keeps whole seconds, so the milliseconds of the queuing time survive only in the
    // id, which is what the queue is sorted by.
    e.creada = QDateTime::fromString(o.value(QStringLiteral("creada")).toString(), Qt::ISODate);
    e.intentos = o.value(QStringLiteral("intentos")).toInt();
    e.ultimoError = o.value(QStringLiteral("ultimoError")).toString();
    e.siguiente = QDateTime::fromString(o.value(QStringLiteral("siguiente")).toString(), Qt::ISODate);
    return e;
}

bool grabaEntrada(App &app, const EntradaColaCorreo &e)
{
    // The whole entry is written again even when only the try count or the next time has changed.
    return EscribeFicheroPrivado(rutaEntrada(app, e.id), QJsonDocument(aJson(e)).toJson(QJsonDocument::Indented));
}

void quitaEntrada(App &app, const QString &id)
{
    // Removing a folder or file that does not exist does no harm, so this also clears up an entry
    // that EncolaCorreo could only write in part.
    QDir(carpetaAdjuntos(app, id)).removeRecursively();
    QFile::remove(rutaEntrada(app, id));
}

// An entry that will not be sent leaves the queue whole, into the folder
// of refused mail; it is removed only when it could not be kept there.
void apartaEntrada(App &app, const QString &id)
{
    const QString destino = CarpetaCorreoRechazado(app);
    QDir().mkpath(destino);
    QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString json = destino + u'/' + id + QStringLiteral(".json");
    const QString adj = destino + u'/' + id + QStringLiteral(".adj");
    // Checked before the moves because an entry without attachments has no folder, and renaming a
    // missing folder would count as a failure.
    const bool conAdjuntos = QFileInfo(carpetaAdjuntos(app, id)).isDir();
    // QFile::rename does not overwrite, so an entry of the same name already in the refused folder
    // also counts as a failed move.
    if (QFile::rename(rutaEntrada(app, id), json) && (!conAdjuntos || QDir().rename(carpetaAdjuntos(app, id), adj)))
        return;
    EscribeLog(app, QStringLiteral("No se puede apartar el correo ") + id);
    quitaEntrada(app, id);
}

std::optional<QString> valorParametroCorreo(App &app, const QString &codigo)
{
    // Three outcomes: no value when the row is missing, empty text when the row holds NULL,
    // otherwise the stored text. mueveClaveAntigua relies on this to leave the table alone when
    // there is nothing to move.
    const db::Recordset rs =
        SesionPrincipal(app).query(TPV_SQL("SELECT valor FROM parametros WHERE codigo = ?"), {codigo});
    if (rs.isEmpty())
        return std::nullopt;
    return rs.isNull(QStringLiteral("valor")) ? QString() : rs.text(QStringLiteral("valor"));
}

QString parametroTexto(App &app, const QString &codigo)
{
    // A database error reads the same as an unset parameter, so CuentaSmtp goes on with an empty
    // field instead of throwing.
    try {
        return valorParametroCorreo(app, codigo).value_or(QString()).trimmed();
    } catch (const db::DbError &) {
        return {};
    }
}

// A password kept in the clear in the shared table moves to this machine's
// owner-only settings and the table keeps none. The table's value carries
// two characters in front of the password; three characters or fewer hold
// no password.
void mueveClaveAntigua(App &app)
{
    try {
        const auto antigua = valorParametroCorreo(app, QStringLiteral("MAIL_CLAVE"));
        if (!antigua || antigua->isEmpty())
            return;
        // With "xyabc" the size is 5 and mid(2) gives "abc"; with "xya" the size is 3 and there is
        // no password to move, but the table is still emptied below.
        const QString clave = antigua->size() > 3 ? antigua->mid(2) : QString();
        // The save comes before the UPDATE, and a failed save returns with the table untouched, so
        // the password is not lost between the two places. A password already in the machine
        // settings wins over the old one.
        if (kAjusteClaveCorreo.lee(app).isEmpty() && !clave.isEmpty() && !kAjusteClaveCorreo.guarda(app, clave))
            return;
        SesionPrincipal(app).execute(TPV_SQL("UPDATE parametros SET valor = '' WHERE codigo = 'MAIL_CLAVE'"));
        EscribeLog(app, QStringLiteral("La clave del correo pasa a los ajustes de la máquina"));
    } catch (const db::DbError &) {
    }
}

// The outside mailer's way: the body as the outbox text file of the
// message's own address, its attachments named for the same addresses.
ResultadoSmtp dejaEnBuzon(App &app, const MensajeCorreo &m)
{
    ResultadoSmtp r;
    QString carpeta = app.state<AjustesCaja>().CarpetaEmail;
    // The setting may hold a Windows path, while Qt works with forward slashes.
    carpeta.replace(u'\\', u'/');
    const QString direcciones = m.destinatarios.join(u';');
    // Before NombreSeguroBuzon the name is the recipients joined by ";", then "#" and the subject,
    // as in "uno;dos#Cierre". Without recipients it is the subject alone.
    const QString nombre =
        NombreSeguroBuzon((direcciones.isEmpty() ? QString() : direcciones + u'#') + m.asunto) + QStringLiteral(".txt");
    QString cuerpo = m.cuerpo;
    // Line ends are first brought down to "\n", so that adding "\r\n" to each line below does not
    // double the "\r" of a body that already had it. The installation code goes out as the first
    // line.
    cuerpo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QByteArray bytes = CodigoInstalacion(app).toLatin1() + "\r\n";
    if (!cuerpo.isEmpty())
        for (const QString &l : cuerpo.split(u'\n'))
            bytes += l.toLatin1() + "\r\n";
    // The conditions run in order and stop at the first that fails: a blank folder, one that
    // cannot be made, or a name that resolves to another folder means that no text is written.
    bool ok = !carpeta.trimmed().isEmpty() && QDir().mkpath(carpeta)
              && QFileInfo(QDir(carpeta).filePath(nombre)).absolutePath() == QDir(carpeta).absolutePath()
              && AnadeFicheroPrivado(QDir(carpeta).filePath(nombre), bytes);
    // Attachments follow only once the text is in place, and the first one that fails stops the
    // rest.
    for (const QString &a : m.adjuntos)
        if (ok)
            ok = !DejaAdjuntoBuzon(app, direcciones, a, QFileInfo(a).fileName()).isEmpty();
    r.enviado = ok;
    if (!ok)
        r.error = QStringLiteral("No se puede enviar a la carpeta email");
    return r;
}

} // namespace

QString CarpetaColaCorreo(App &app)
{
    return DameRutaPrograma(app) + QStringLiteral("/correo/cola");
}

QString CarpetaCorreoRechazado(App &app)
{
    return DameRutaPrograma(app) + QStringLiteral("/correo/rechazados");
}

int MinutosEsperaCorreo(int intentos)
{
    // Gives 1, 2, 4, 8, 16 and 32 minutes for one to six failed tries. The seventh would be 64 and
    // is held at 60; taking 7 and above apart also keeps the shift small for large counts.
    if (intentos <= 1)
        return 1;
    return intentos >= 7 ? 60 : qMin(60, 1 << (intentos - 1));
}

int CorreosPendientes(App &app)
{
    // Counts by file name without opening anything, so an entry with unreadable content is counted
    // here although CorreosEnCola leaves it out.
    int n = 0;
    for (const QString &nombre :
         QDir(CarpetaColaCorreo(app)).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::NoSort))
        if (idValido(nombre.chopped(5)))
            ++n;
    return n;
}

QString TextoCorreosPendientes(App &app)
{
    const int n = CorreosPendientes(app);
    if (n == 0)
        return {};
    return n == 1 ? QStringLiteral("1 email pendiente") : QString::number(n) + QStringLiteral(" emails pendientes");
}

QString EncolaCorreo(App &app, const QString &asunto, const QString &cuerpo, const QStringList &adjuntos,
                     const QStringList &destinatarios)
{
    EntradaColaCorreo e;
    // Ids sort in the order the mails were queued, also for two queued in
    // the same millisecond: each takes a later millisecond than the last.
    static std::atomic<qint64> ultimo{0};
    const qint64 ahora = QDateTime::currentMSecsSinceEpoch();
    qint64 antes = ultimo.load();
    qint64 ms = 0;
    // When another thread got in first, compare_exchange_weak puts the newer value in antes and
    // the loop computes again. With 1000 as the last value and the clock also at 1000, the mail
    // gets 1001. The counter starts at 0 with each run of the program.
    do
        ms = std::max(ahora, antes + 1);
    while (!ultimo.compare_exchange_weak(antes, ms));
    e.creada = QDateTime::fromMSecsSinceEpoch(ms);
    // The random part makes a clash unlikely between ids of the same millisecond made by different
    // runs, which do not share the counter.
    e.id = e.creada.toString(QStringLiteral("yyyyMMddHHmmsszzz")) + u'-'
           + QUuid::createUuid().toString(QUuid::Id128).left(12);
    e.mensaje.asunto = asunto;
    e.mensaje.cuerpo = cuerpo;
    // One given text may hold several addresses: "uno; ;dos" becomes two recipients, trimmed, and
    // the blank piece is dropped.
    for (const QString &d : destinatarios)
        for (const QString &una : d.split(u';', Qt::SkipEmptyParts))
            if (!una.trimmed().isEmpty())
                e.mensaje.destinatarios << una.trimmed();
    // Checked after the cleaning above, so a list made only of blanks also falls back to the
    // default address.
    if (e.mensaje.destinatarios.isEmpty()) {
        const QString defecto = app.state<DestinoEmail>().EmailDestinatario.trimmed();
        if (!defecto.isEmpty())
            e.mensaje.destinatarios << defecto;
    }
    const QString carpeta = CarpetaColaCorreo(app);
    bool ok = QDir().mkpath(carpeta);
    QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The attachments are copied before the JSON is written. The queue is listed by its JSON
    // files, so an entry shows up only when its copies are complete.
    if (ok && !adjuntos.isEmpty()) {
        const QString destino = carpetaAdjuntos(app, e.id);
        ok = QDir().mkpath(destino);
        for (const QString &a : adjuntos) {
            if (!ok)
                break;
            QFile origen(a);
            ok = origen.open(QIODevice::ReadOnly);
            const QString copia = destino + u'/' + NombreSeguroBuzon(QFileInfo(a).fileName());
            // A path without a file name, such as one ending in a slash, fails the whole message,
            // just like a file that cannot be opened: no mail is queued with an attachment
            // missing.
            ok = ok && !QFileInfo(a).fileName().isEmpty() && EscribeFicheroPrivado(copia, origen.readAll());
            if (ok)
                e.mensaje.adjuntos << copia;
        }
    }
    if (ok)
        ok = grabaEntrada(app, e);
    if (!ok) {
        quitaEntrada(app, e.id);
        EscribeLog(app, QStringLiteral("No se puede guardar el correo ") + asunto);
        return {};
    }
    return e.id;
}

QList<EntradaColaCorreo> CorreosEnCola(App &app)
{
    QList<EntradaColaCorreo> out;
    // Sorting by name gives the oldest first because every id made here starts with its time, from
    // year down to millisecond.
    const QStringList nombres =
        QDir(CarpetaColaCorreo(app)).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString &n : nombres) {
        const QString id = n.chopped(5);
        if (!idValido(id))
            continue;
        // An unreadable entry is passed over and stays on disk.
        if (auto e = leeEntrada(app, id))
            out << *e;
    }
    return out;
}

void QuitaCorreoEnCola(App &app, const QString &id)
{
    if (idValido(id))
        quitaEntrada(app, id);
}

AjustesSmtp CuentaSmtp(App &app)
{
    // Has to run before the password is read below, so that one just moved out of the table is
    // already used by this send.
    mueveClaveAntigua(app);
    AjustesSmtp c;
    PartesServidorSmtp(parametroTexto(app, QStringLiteral("MAIL_SERVI")), c.servidor, c.puerto);
    c.usuario = parametroTexto(app, QStringLiteral("MAIL_USER"));
    // The sender is the user name when that is an address.
    c.remitente = kAjusteRemitenteCorreo.lee(app).trimmed();
    if (c.remitente.isEmpty())
        c.remitente = c.usuario;
    // The value in the program state goes first; the table is asked only when that is empty.
    QString tipo = app.state<ParametrosFilasCreadas>().MailTipoAuto;
    if (tipo.isEmpty())
        tipo = parametroTexto(app, QStringLiteral("MAIL_TIPO_AUTO"));
    c.autenticacion = AutenticacionDeTipo(tipo);
    c.clave = kAjusteClaveCorreo.lee(app);
    c.seguridad = SeguridadDeTexto(kAjusteSeguridadCorreo.lee(app));
    c.ficheroCa = kAjusteFicheroCaCorreo.lee(app).trimmed();
    bool ok = false;
    const int segundos = kAjusteSegundosCorreo.lee(app).toInt(&ok);
    // Text that is no number, or a value outside 1 to 600, leaves segundosTotal as AjustesSmtp
    // sets it.
    if (ok && segundos > 0 && segundos <= 600)
        c.segundosTotal = segundos;
    // Connecting may take 15 seconds at most and never more than the whole send: a total of 60
    // gives 15, a total of 10 gives 10.
    c.segundosConexion = qMin(c.segundosTotal, 15);
    return c;
}

bool CorreoSmtpConfigurado(App &app)
{
    return ServidorCorreoConfigurado(app);
}

ResultadoSmtp EnviaCorreoEnCola(App &app, const QString &id)
{
    ResultadoSmtp r;
    if (!idValido(id)) {
        r.error = QStringLiteral("El correo no está en la cola");
        return r;
    }
    // Read from disk at this moment, so the try count and next time are those left by the last
    // try.
    auto e = leeEntrada(app, id);
    if (!e) {
        r.error = QStringLiteral("El correo no está en la cola");
        return r;
    }
    r = EnviaMensajeCorreo(app, e->mensaje);
    if (r.enviado) {
        quitaEntrada(app, id);
        return r;
    }
    // Without a way to send, the entry waits untouched: no try is counted.
    if (!HayFormaEnvioCorreo(app))
        return r;
    // From here on the failure is a real try and counts towards kIntentosCorreo.
    ++e->intentos;
    e->ultimoError = r.error;
    // The tenth temporary failure is turned into a permanent one in the returned result as well,
    // so callers tell the user that the mail has left the queue. The last reason stays in brackets
    // inside the new text.
    if (!r.permanente && e->intentos >= kIntentosCorreo) {
        r.permanente = true;
        r.error = QStringLiteral("no se ha podido enviar tras ") + QString::number(e->intentos)
                  + QStringLiteral(" intentos (") + r.error + u')';
    }
    if (r.permanente) {
        // Saved before it is moved, so the copy in the refused folder carries the final count and
        // reason.
        grabaEntrada(app, *e);
        apartaEntrada(app, id);
        EscribeLog(app, QStringLiteral("Email ") + e->mensaje.asunto + QStringLiteral(" rechazado ") + r.error);
        return r;
    }
    // After the third failure, for instance, the entry waits 4 minutes. Only EnviaColaCorreo with
    // soloVencidos looks at this time; a direct call sends regardless.
    e->siguiente = app.clock().now().addSecs(60LL * MinutosEsperaCorreo(e->intentos));
    grabaEntrada(app, *e);
    EscribeLog(app, QStringLiteral("Email ") + e->mensaje.asunto + QStringLiteral(" Fallo ") + r.error);
    return r;
}

bool HayFormaEnvioCorreo(App &app)
{
    return CorreoSmtpConfigurado(app)
           || (app.state<DispositivosInicio>().EnvioEmailCarpeta
               && !app.state<AjustesCaja>().CarpetaEmail.trimmed().isEmpty());
}

ResultadoSmtp EnviaMensajeCorreo(App &app, const MensajeCorreo &mensaje)
{
    ResultadoSmtp r;
    // A configured server takes all the mail: when its send fails, the outbox folder is not used
    // instead.
    if (CorreoSmtpConfigurado(app))
        r = EnviaCorreoSmtp(CuentaSmtp(app), mensaje);
    else if (HayFormaEnvioCorreo(app))
        r = dejaEnBuzon(app, mensaje);
    else
        r.error = QStringLiteral("No hay forma de envío de correo");
    if (r.enviado)
        EscribeLog(app, QStringLiteral("Email ") + mensaje.asunto + QStringLiteral(" enviado"));
    return r;
}

int EnviaColaCorreo(App &app, bool soloVencidos)
{
    int enviados = 0;
    // The time and the list are both taken once, so each entry is tried at most once per pass, and
    // one that fails is not picked up again by the same loop.
    const QDateTime ahora = app.clock().now();
    for (const EntradaColaCorreo &e : CorreosEnCola(app)) {
        if (soloVencidos && e.siguiente.isValid() && e.siguiente > ahora)
            continue;
        const ResultadoSmtp r = EnviaCorreoEnCola(app, e.id);
        if (r.enviado)
            ++enviados;
        else if (r.permanente)
            AvisaEnvioCorreo(app, e.mensaje.asunto, r, QString());
    }
    return enviados;
}

void AvisaEnvioCorreo(App &app, const QString &asunto, const ResultadoSmtp &r, const QString &hecho)
{
    if (r.enviado) {
        if (!hecho.isEmpty())
            AvisoTemporal(app, hecho);
    } else if (r.permanente) {
        // SMTP codes from 500 up are refusals by the server itself. Other permanent results, such
        // as the last allowed try ending in a temporary error, get the general wording.
        const QString motivo = r.codigo >= 500 ? QStringLiteral("El servidor de correo rechaza el email ") + asunto
                                               : QStringLiteral("El email ") + asunto + QStringLiteral(" no se puede enviar");
        Aviso(app, motivo + QStringLiteral(": ") + r.error + QStringLiteral(". Se quita de la cola de envío."), 15);
    } else {
        AvisoTemporal(app, QStringLiteral("El email ") + asunto + QStringLiteral(" queda pendiente de envío: ") + r.error);
    }
}

ResultadoSmtp EnviaCorreo(App &app, const QString &asunto, const QString &cuerpo, const QStringList &adjuntos,
                          const QStringList &destinatarios, const QString &hecho)
{
    // The message is on disk before the first try, so a failed send, or a program that stops
    // halfway, leaves it waiting in the queue.
    const QString id = EncolaCorreo(app, asunto, cuerpo, adjuntos, destinatarios);
    if (id.isEmpty()) {
        ResultadoSmtp r;
        r.error = QStringLiteral("No se ha podido guardar el email ") + asunto;
        Aviso(app, r.error);
        return r;
    }
    const ResultadoSmtp r = EnviaCorreoEnCola(app, id);
    AvisaEnvioCorreo(app, asunto, r, hecho);
    return r;
}

} // namespace tpv
