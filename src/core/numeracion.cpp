#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/errores.h"
#include "core/numeracion.h"
#include "core/sondas_columnas.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/sub_transaction.h"

#include "core/numeracion_documentos.h"
#include "platform/command_catalog.h"
#include "platform/wait.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_documentos.h"
#include "platform/statement_registry.h"

#include <QElapsedTimer>

#include <algorithm>

namespace tpv {

namespace {

const db::CommandDef kComandosNumeracion[] = {
    {"ActualizaCodigo", 1, "UPDATE ContadorDocumentos SET Numero = ? WHERE Codigo = ?", nullptr, false},
    {"ActualizaBloqueo", 1, "UPDATE ContadorDocumentos SET Numero = ? WHERE Codigo = 'BL'", nullptr, false},
    {"SiguienteCodigo", 1, "SELECT * FROM ContadorDocumentos WHERE Codigo = ?", nullptr, true},
    // Creations that another till may make at the same moment: no error then.
    {"CreaBloqueo", 1, "INSERT OR IGNORE INTO ContadorDocumentos (Codigo, Numero) VALUES ('BL', 0)",
     "INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('BL', 0) ON CONFLICT (Codigo) DO NOTHING", false},
    {"CreaContadorSiFalta", 1, "INSERT OR IGNORE INTO ContadorDocumentos (Codigo, Numero) VALUES (?, 0)",
     "INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES (?, 0) ON CONFLICT (Codigo) DO NOTHING", false},
    {"CreaCajaSiFalta", 1, "INSERT OR IGNORE INTO Cajas (ncaja, DescripcionCaja) VALUES (?, ?)",
     "INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES (?, ?) ON CONFLICT (ncaja) DO NOTHING", false},
    // A stored number only ever raises a counter: a till that stores late
    // must not bring back a number another till has taken since. The same
    // statement frees the lock when this till holds it.
    {"GrabaContadorYLibera", 1,
     "UPDATE ContadorDocumentos SET Numero = CASE WHEN Codigo = 'BL' THEN 0 ELSE ? END "
     "WHERE (Codigo = ? AND Codigo <> 'BL' AND (Numero IS NULL OR Numero < ?)) OR (Codigo = 'BL' AND Numero = ?)",
     nullptr, false},
    {"GrabaContadorEmergencias", 7,
     "UPDATE ContadorDocumentos SET Numero = ? WHERE Codigo = ? AND (Numero IS NULL OR Numero < ?)", nullptr, false},
};
TPV_REGISTER_COMMANDS(kComandosNumeracion);

DataEnvironment &entornoNumeracion(App &app) { return app.state<DataEnvironment>(); }

bool esDigito(QChar c) { return c >= u'0' && c <= u'9'; }

// A counter value given as a number or as its text.
qlonglong numeroContador(const QVariant &numero)
{
    bool ok = false;
    const qlonglong n = numero.typeId() == QMetaType::QString ? numero.toString().trimmed().toLongLong(&ok)
                                                              : numero.toLongLong(&ok);
    if (!ok)
        throw db::DbError(db::ErrorKind::Other,
                          QStringLiteral("Número de contador no válido: ") + numero.toString());
    return n;
}

// Runs a statement whose failure its caller traps: inside an open
// transaction under a savepoint, so that a failure does not spoil the
// caller's transaction on PostgreSQL; outside one as it is (a single
// statement is atomic by itself).
template<class F>
auto aislado(db::Connection &c, F &&f)
{
    if (!c.inTransaction())
        return f();
    SubTransaction sub(c);
    auto r = f();
    sub.commit();
    return r;
}

qlonglong titularBloqueo(db::Connection &c)
{
    const db::Recordset rs = c.query(TPV_SQL("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'BL'"));
    return rs.isEmpty() || rs.isNull(QStringLiteral("Numero")) ? 0 : rs.integer(QStringLiteral("Numero"));
}

// The turn to take the lock on the server: a session lock of the database,
// whose waiters queue in the order they came. It is held only while its
// holder waits for the lock row, never past TomaBloqueoNumeracion, so a
// till that stops while it holds the lock row holds up no queue.
class TurnoNumeracion
{
public:
    explicit TurnoNumeracion(db::Connection &c) : m_c(c) {}
    ~TurnoNumeracion()
    {
        if (!m_tomado)
            return;
        try {
            aislado(m_c, [&] { return m_c.query(TPV_SQL_SERVIDOR_PLANTILLA("SELECT pg_advisory_unlock(%1)", "7470764").arg(kClave)); });
        } catch (const db::DbError &) {
            // The session ended: the server has let the turn go with it.
        }
    }

    bool tomado() const { return m_tomado; }

    // Waits in the queue for up to a second; false when that ran out.
    bool espera()
    {
        const QString sql = TPV_SQL_SERVIDOR_PLANTILLA("SELECT set_config('lock_timeout', '1000', true) AS espera, "
                                                       "pg_advisory_lock(%1) AS turno",
                                                       "7470764")
                                .arg(kClave);
        if (!m_c.inTransaction()) {
            // The time limit ends with the statement's own transaction.
            intenta(sql);
            return m_tomado;
        }
        // Inside the caller's transaction: under a savepoint that is always
        // rolled back, so that the time limit ends with this wait (the
        // session lock is not undone by it).
        m_c.execute(QStringLiteral("SAVEPOINT tpv_turno"));
        try {
            intenta(sql);
        } catch (...) {
            deshaceSavepoint();
            throw;
        }
        deshaceSavepoint();
        return m_tomado;
    }

    TurnoNumeracion(const TurnoNumeracion &) = delete;
    TurnoNumeracion &operator=(const TurnoNumeracion &) = delete;

private:
    void intenta(const QString &sql)
    {
        try {
            m_c.query(sql);
            m_tomado = true;
        } catch (const db::DbError &e) {
            if (e.kind() != db::ErrorKind::Conflict)
                throw;
        }
    }

    void deshaceSavepoint()
    {
        m_c.execute(QStringLiteral("ROLLBACK TO SAVEPOINT tpv_turno"));
        m_c.execute(QStringLiteral("RELEASE SAVEPOINT tpv_turno"));
    }

    // A fixed key of this program's own.
    static constexpr qlonglong kClave = 7470764;
    db::Connection &m_c;
    bool m_tomado = false;
};

// One round of waiting for a lock held by `titular`. The first round waits
// quietly, looking again after 1 ms, then at growing pauses, and ends as soon
// as the lock changes hands or after a second; every later round shows the
// timed notice.
void esperaBloqueo(App &app, db::Connection &c, int ronda, qlonglong titular)
{
    auto &st = app.state<EstadoNumeracion>();
    if (st.EsperaBloqueo) {
        st.EsperaBloqueo(app);
        return;
    }
    if (ronda > 0) {
        AvisoTemporal(app, QStringLiteral("Espere por favor ..."));
        platform::sleepKeepingAlive(st.EsperaBloqueoMs);
        return;
    }
    QElapsedTimer reloj;
    reloj.start();
    int pausa = 1;
    while (reloj.elapsed() < 1000) {
        platform::sleepKeepingAlive(pausa);
        if (titularBloqueo(c) != titular)
            return;
        pausa = qMin(pausa * 2, qMax(1, st.EsperaBloqueoMs));
    }
}

} // namespace

QString ComponeNumeroDocumento(const QString &tipo, const QString &serie, const QString &numero)
{
    return tipo + serie + RellenaCeros(numero);
}

QString CodigoTipoDocumento(const QString &tipo)
{
    const QString t = tipo.trimmed().toUpper();
    if (t == u"F")
        return QStringLiteral("0");
    if (t == u"T")
        return QStringLiteral("1");
    if (t == u"A")
        return QStringLiteral("2");
    if (t == u"X")
        return QStringLiteral("5");
    if (t == u"N")
        return QStringLiteral("6");
    return {};
}

int NumeroCajaBloqueo(App &app)
{
    bool ok = false;
    const int caja = app.state<AjustesCaja>().CajaDefecto.trimmed().toInt(&ok);
    return ok && caja > 0 ? caja : -1;
}

bool EsSerieDocumentoValida(const QString &serie)
{
    return serie.size() == 1 && serie.at(0).isLetter();
}

void TomaBloqueoNumeracion(App &app)
{
    db::Connection &c = SesionPrincipal(app);
    const int caja = NumeroCajaBloqueo(app);
    const bool servidor = c.engine() == db::Engine::PostgreSQL;
    TurnoNumeracion turno(c);
    bool visto = false;
    qlonglong titularVisto = 0;
    int rondas = 0;
    for (;;) {
        if (servidor && !turno.tomado() && !turno.espera()) {
            // A second in the queue: the wait shows, and the till queues again.
            esperaBloqueo(app, c, 1, 0);
            continue;
        }
        // Taken only when the row said free, or this till's own, at the
        // moment of writing.
        if (c.execute(TPV_SQL("UPDATE ContadorDocumentos SET Numero = ? "
                                     "WHERE Codigo = 'BL' AND (Numero = 0 OR Numero IS NULL OR Numero = ?)"),
                      {caja, caja})
            == 1)
            return;
        const db::Recordset rs = c.query(TPV_SQL("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'BL'"));
        if (rs.isEmpty()) {
            entornoNumeracion(app).run(QStringLiteral("CreaBloqueo"));
            continue;
        }
        const qlonglong titular = rs.integer(QStringLiteral("Numero"));
        if (titular == 0)
            continue;  // freed between the two statements
        if (!visto || titular != titularVisto) {
            visto = true;
            titularVisto = titular;
            rondas = 0;
            continue;
        }
        if (rondas >= kLecturasBloqueoAtascado) {
            // Two tills must never number at once: a holder that does not let
            // go is waited for as long as the operator wants, never overruled.
            const auto &st = app.state<EstadoNumeracion>();
            const bool sigue = st.SigueEsperandoBloqueo
                                   ? st.SigueEsperandoBloqueo(app, titular)
                                   : Pregunta(app, QStringLiteral("La numeración de documentos está bloqueada por la caja %1.")
                                                           .arg(titular)
                                                       + QChar(13) + QStringLiteral("¿Seguir esperando?"));
            if (!sigue)
                throw NumeracionBloqueada(titular);
            rondas = 0;
            continue;
        }
        esperaBloqueo(app, c, rondas, titular);
        ++rondas;
    }
}

bool LiberaBloqueoNumeracion(App &app)
{
    return SesionPrincipal(app).execute(
               TPV_SQL("UPDATE ContadorDocumentos SET Numero = 0 WHERE Codigo = 'BL' AND Numero = ?"),
               {NumeroCajaBloqueo(app)})
        == 1;
}

// On the server the tills that take a number of the same counter at once
// queue for it in the order they came: the statement first waits for the
// counter's turn, a lock of the transaction that the server hands to the
// next waiter when the holder ends. Waiting on the counter's row alone lets
// a till that has just let the row go take it again before the longest
// waiter has woken, so the same tills would number again and again.
qlonglong AvanzaContadorDocumentos(App &app, const QString &codigo)
{
    db::Connection &c = SesionPrincipal(app);
    if (c.engine() == db::Engine::PostgreSQL) {
        for (int intento = 0; intento < 2; ++intento) {
            const db::Recordset rs = c.query(TPV_SQL_SERVIDOR("UPDATE ContadorDocumentos SET Numero = COALESCE(Numero, 0) + 1 "
                                                            "WHERE Codigo = ? AND (SELECT true FROM pg_advisory_xact_lock("
                                                            "7470799, hashtext(lower(?)))) RETURNING Numero"),
                                             {codigo, codigo});
            if (!rs.isEmpty())
                return rs.integer(QStringLiteral("Numero"));
            entornoNumeracion(app).run(QStringLiteral("CreaContadorSiFalta"), {codigo});
        }
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("No se pudo crear el contador ") + codigo);
    }
    // The desktop engine's transactions take the write lock at once, so the
    // read below sees this till's own increment.
    db::Transaction t(c);
    if (c.execute(TPV_SQL("UPDATE ContadorDocumentos SET Numero = COALESCE(Numero, 0) + 1 WHERE Codigo = ?"),
                  {codigo})
        == 0)
        c.execute(TPV_SQL("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES (?, 1)"), {codigo});
    const db::Recordset rs = c.query(TPV_SQL("SELECT Numero FROM ContadorDocumentos WHERE Codigo = ?"), {codigo});
    const qlonglong numero = rs.integer(QStringLiteral("Numero"));
    t.commit();
    return numero;
}

std::optional<NumeroContador> AvanzaContadorDocumentosLibre(App &app, const QString &codigo, const QString &prefijo)
{
    db::Connection &c = SesionPrincipal(app);
    if (c.engine() != db::Engine::PostgreSQL)
        return std::nullopt;
    // The document is composed as the column's own type, so that the look-up
    // goes through its key instead of reading the whole table.
    for (int intento = 0; intento < 2; ++intento) {
        const db::Recordset rs = c.query(
            TPV_SQL_SERVIDOR("UPDATE ContadorDocumentos SET Numero = COALESCE(Numero, 0) + 1 WHERE Codigo = ? "
                             "AND (SELECT true FROM pg_advisory_xact_lock(7470799, hashtext(lower(?)))) "
                             "RETURNING Numero, CASE WHEN EXISTS (SELECT 1 FROM VentasSinZeta WHERE Documento = "
                             "CAST(CAST(? AS TEXT) || RIGHT('0000000000000' || CAST(ContadorDocumentos.Numero AS TEXT), 13) "
                             "AS CITEXT)) THEN 1 ELSE 0 END AS Ocupado"),
            {codigo, codigo, prefijo});
        if (!rs.isEmpty())
            return NumeroContador{rs.integer(QStringLiteral("Numero")), rs.integer(QStringLiteral("Ocupado")) != 0};
        entornoNumeracion(app).run(QStringLiteral("CreaContadorSiFalta"), {codigo});
    }
    throw db::DbError(db::ErrorKind::Other, QStringLiteral("No se pudo crear el contador ") + codigo);
}

namespace {

// Whether the counter's row is there already, by a read: a start that finds
// every counter it needs takes no write lock for them.
bool hayContador(App &app, const QString &codigo)
{
    return !SesionPrincipal(app)
                .query(TPV_SQL("SELECT Codigo FROM ContadorDocumentos WHERE Codigo = ?"), {codigo})
                .isEmpty();
}

// A code longer than the key column of an older server database widens the
// key and is inserted again.
void creaContadorCaja(App &app, const QString &codigo)
{
    if (hayContador(app, codigo))
        return;
    try {
        entornoNumeracion(app).run(QStringLiteral("CreaContadorSiFalta"), {codigo});
    } catch (const db::DbError &e) {
        if (!e.textTooLong())
            throw;
        AmpliaCodigoContadores(app);
        entornoNumeracion(app).run(QStringLiteral("CreaContadorSiFalta"), {codigo});
    }
}

} // namespace

void CreaContadoresCaja(App &app)
{
    const auto &ajustes = app.state<AjustesCaja>();
    const QString codigos[] = {
        QStringLiteral("T") + ajustes.SerieTerminal, QStringLiteral("F") + ajustes.SerieTerminal,
        QStringLiteral("A") + ajustes.SerieTerminal, QStringLiteral("Z") + ajustes.CajaDefecto,
        QStringLiteral("X") + ajustes.CajaDefecto,
    };
    for (const QString &codigo : codigos) {
        try {
            creaContadorCaja(app, codigo);
        } catch (const db::DbError &e) {
            // A lost link is the start-up's to retry and tell once.
            if (EnlaceCaidoEnPaso(app, e))
                throw;
            AvisoImportante(app, QStringLiteral("Error importante al crear serie de contadores."));
        }
    }
    CreaCajaTerminal(app);
}

void CreaCajaTerminal(App &app)
{
    const QString caja = app.state<AjustesCaja>().CajaDefecto;
    try {
        entornoNumeracion(app).run(QStringLiteral("CreaCajaSiFalta"), {caja, QStringLiteral("TPV") + caja});
    } catch (const db::DbError &e) {
        if (EnlaceCaidoEnPaso(app, e))
            throw;
        CajaInformacion(app, QStringLiteral("Error al crear caja"),
                        QStringLiteral("Error al crear la caja ") + caja + QStringLiteral(" . Intente crearla manualmente"));
    }
}

void CreaContadoresSerie(App &app, const QString &serie)
{
    // The insert stays one that another till may make at the same moment.
    for (const char *letra : {"T", "F", "A"})
        if (const QString codigo = QLatin1String(letra) + serie; !hayContador(app, codigo))
            entornoNumeracion(app).run(QStringLiteral("CreaContadorSiFalta"), {codigo});
}

void CreaContadoresSeriesLugares(App &app)
{
    QStringList series{app.state<AjustesCaja>().SerieTerminal};
    db::Recordset rs = SesionPrincipal(app).query(TPV_SQL("SELECT Serie FROM LugaresServicios"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (!rs.isNull(QStringLiteral("Serie")) && !series.contains(rs.text(QStringLiteral("Serie"))))
            series << rs.text(QStringLiteral("Serie"));
    for (const QString &serie : std::as_const(series))
        CreaContadoresSerie(app, serie);
}

void GrabaSiguienteCodigo(App &app, const QVariant &numero, const QString &codigo)
{
    try {
        const qlonglong n = numeroContador(numero);
        aislado(SesionPrincipal(app), [&] {
            entornoNumeracion(app).run(QStringLiteral("GrabaContadorYLibera"), {n, codigo, n, NumeroCajaBloqueo(app)});
            return 0;
        });
        GrabaCodigoEmergencias(app, n, codigo);
    } catch (const std::exception &e) {
        EscribeLog(app, TextoErrorRegistro(e) + QStringLiteral("GrabaSiguienteCodigo"));
    }
}

void GrabaCodigoEmergencias(App &app, const QVariant &numero, const QString &codigo)
{
    auto &ajustes = app.state<AjustesConexion>();
    if (!ajustes.ContadoresOfflineActivos)
        return;
    try {
        const qlonglong n = numeroContador(numero);
        entornoNumeracion(app).run(QStringLiteral("GrabaContadorEmergencias"), {n, codigo, n});
    } catch (const std::exception &) {
        EscribeLog(app, QStringLiteral("Error al grabar codigo en emergencias"));
        ajustes.ContadoresOfflineActivos = false;
    }
}

bool ExisteDocumentoSinZeta(App &app, const QString &numero, const QString &serie, const QString &tipo)
{
    return !SesionPrincipal(app)
                .query(TPV_SQL("SELECT Documento FROM VentasSinZeta WHERE Documento = ?"),
                       {ComponeNumeroDocumento(tipo, serie, numero)})
                .isEmpty();
}

bool EsNumeroDocumentoValido(const QString &documento)
{
    if (documento.size() <= 12 || esDigito(documento.at(0)) || esDigito(documento.at(1)))
        return false;
    // A number of plain digits, as the counter's codes are: valid unless all zeros.
    const QStringView numero = QStringView(documento).mid(2);
    if (std::all_of(numero.begin(), numero.end(), esDigito))
        return std::any_of(numero.begin(), numero.end(), [](QChar c) { return c != u'0'; });
    bool ok = false;
    const double valor = documento.mid(2).trimmed().toDouble(&ok);
    return ok && valor != 0;
}

QString CompruebaDocumentoLibre(App &app, const QString &numero, const QString &serie, const QString &tipo)
{
    QString candidato = !numero.isEmpty() && esDigito(numero.at(0)) ? ComponeNumeroDocumento(tipo, serie, numero) : numero;
    for (int colisiones = 0;; ++colisiones) {
        const bool usado = !SesionPrincipal(app)
                                .query(TPV_SQL("SELECT Documento FROM VentasSinZeta WHERE Documento = ?"),
                                       {candidato})
                                .isEmpty();
        if (!usado && EsNumeroDocumentoValido(candidato))
            return candidato;
        const QString codigoTipo = CodigoTipoDocumento(tipo);
        if (codigoTipo.isEmpty())
            throw db::DbError(db::ErrorKind::Other, QStringLiteral("Tipo de documento desconocido: ") + tipo);
        // No valid text can be made with such a series: every number taken
        // for it would be lost.
        if (!EsSerieDocumentoValida(serie))
            throw db::DbError(db::ErrorKind::Other,
                              QStringLiteral("La serie «%1» no es válida: debe ser una sola letra").arg(serie));
        if (colisiones >= kIntentosDocumentoLibre)
            throw db::DbError(db::ErrorKind::Other,
                              QStringLiteral("No se ha encontrado un número libre de %1%2 tras %3 intentos")
                                  .arg(tipo, serie)
                                  .arg(kIntentosDocumentoLibre));
        const QString siguiente = DameSiguienteNumeroDocumento(app, serie, codigoTipo);
        GrabaSiguienteCodigo(app, siguiente, tipo + serie);
        const QString nuevo = ComponeNumeroDocumento(tipo, serie, siguiente);
        EscribeLog(app, QStringLiteral("Colision ") + numero + QStringLiteral("->") + nuevo);
        candidato = nuevo;
    }
}

void ReiniciaContadorBloqueo(App &app)
{
    db::Connection &c = SesionPrincipal(app);
    c.execute(TPV_SQL("UPDATE ContadorDocumentos SET Numero = 1 WHERE Codigo = 'BL'"));
    c.execute(TPV_SQL("UPDATE ContadorDocumentos SET Numero = 0 WHERE Codigo = 'BL'"));
}

void ReiniciaContadorPedidos(App &app)
{
    try {
        SubTransaction sub(SesionPrincipal(app));
        entornoNumeracion(app).run(QStringLiteral("ActualizaCodigo"), {0, QStringLiteral("PD")});
        sub.commit();
    } catch (const std::exception &) {
    }
}

QString DameCodigoBarrasDocumento(App &app, const QString &tipo, const QString &serie, QString &numero)
{
    // The plain number: blanks and leading zeros go.
    const QString digitos = numero.trimmed();
    qsizetype fin = 0;
    while (fin < digitos.size() && esDigito(digitos.at(fin)))
        ++fin;
    QString plano = digitos.left(fin);
    while (plano.size() > 1 && plano.startsWith(u'0'))
        plano.remove(0, 1);
    numero = plano.isEmpty() ? QStringLiteral("0") : plano;

    QString digitoTipo;
    const QString t = tipo.trimmed().toUpper();
    if (t == u"T")
        digitoTipo = QStringLiteral("0");
    else if (t == u"F")
        digitoTipo = QStringLiteral("1");
    else if (t == u"A")
        digitoTipo = QStringLiteral("2");
    const QString serieLimpia = serie.trimmed();
    if (digitoTipo.isEmpty() || serieLimpia.isEmpty())
        return {};
    if (numero.size() > 9) {
        Aviso(app, QStringLiteral("No se pueden generar los codigo de barras") + QChar(13) + QStringLiteral("poner contadores de ")
                       + app.state<ParametrosDocumentos>().TextoDocT + QStringLiteral(" a 0"));
        return {};
    }
    const QString cuerpo = digitoTipo + QString::number(serieLimpia.at(0).unicode()) + numero.rightJustified(9, u'0');
    if (cuerpo.size() != 12)
        return {};
    int suma = 0;
    for (int i = 0; i < 12; ++i)
        suma += cuerpo.at(i).digitValue() * (i % 2 == 1 ? 3 : 1);
    return cuerpo + QString::number((10 - suma % 10) % 10);
}

} // namespace tpv
