/*
 * Cleans and checks customers' Spanish tax numbers. RevisaNifClientes runs NormalizaNif over the
 * customer table once per database, stores the cleaned numbers, reports those it cannot make
 * valid, and leaves a mark that makes later calls return at once. The last two functions are thin
 * helpers over the rules in fiscal/reglas_ticketbai.h.
 */
#include "fiscal/nif_clientes.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "fiscal/reglas_ticketbai.h"
#include "platform/statement_registry.h"
#include "ui/mensajes_pantalla.h"

namespace tpv {

QString NormalizaNif(QString &nif)
{
    QString t = nif.trimmed();
    for (const QChar c : {u'.', u' ', u'-', u'_', u'/', u'\\', u':', u','})
        t.remove(c);
    // The caller's text is replaced even when the check then fails: " b-12.3 " becomes "B123"
    // whatever the result. Pass a copy if the original is still needed.
    nif = t.toUpper();
    return CompruebaPatronNif(nif) ? nif : QString();
}

namespace {

// The revision's mark lives in the shared settings, a table every database
// holds; the generic customer that carried it before may be missing.
const QString kMarcaRevision = QStringLiteral("NIF_CLIENTES_REVISADOS");

} // namespace

void RevisaNifClientes(App &app)
{
    db::Connection &c = SesionPrincipal(app);
    // Either mark is enough: the row in Parametros, or the older one on customer "0".
    const auto marcado = AtrapaPaso([&] {
        if (!c.query(TPV_SQL("SELECT Valor FROM Parametros WHERE Codigo = ?"), {kMarcaRevision}).isEmpty())
            return true;
        const db::Recordset rs = c.query(TPV_SQL("SELECT Observaciones FROM Clientes WHERE CodInterno = '0'"));
        return !rs.isEmpty() && rs.text(QStringLiteral("Observaciones")) == u"Certificados";
    });
    // A failed look-up is not taken as a mark: it is logged and the revision runs.
    if (!marcado)
        EscribeLog(app, QStringLiteral("RevisaNifClientes ") + marcado.registro());
    else if (marcado.valor())
        return;
    // The whole loop is one step, so an exception at one customer ends the pass for those after
    // it, while numbers already updated are not undone here.
    const auto revisa = AtrapaPaso([&] {
        db::Recordset rs = c.query(
            TPV_SQL("SELECT CodInterno, Nombre, Dni, exportacioncero FROM Clientes WHERE CodInterno <> '0' ORDER BY CodInterno"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            if (!rs.isNull(QStringLiteral("exportacioncero")) && rs.yes(QStringLiteral("exportacioncero")))
                continue;
            const QString codigo = rs.text(QStringLiteral("CodInterno"));
            const QString nombre = rs.text(QStringLiteral("Nombre"));
            const QString dni = rs.text(QStringLiteral("Dni"));
            // NormalizaNif changes its argument; the copy keeps the stored number for the messages
            // and for the comparison below.
            QString revisado = dni;
            // A customer with an empty Dni also ends here, because both outcomes of NormalizaNif
            // are then empty.
            if (NormalizaNif(revisado).isEmpty()) {
                EscribeLog(app, QStringLiteral("Revisa el cliente con codigo interno ") + codigo);
                EscribeLog(app, nombre);
                EscribeLog(app, dni);
                CajaSistema(app, QMessageBox::Critical, QStringLiteral("Error importante en clientes"),
                            QStringLiteral("Revisa el cliente con codigo interno ") + codigo + u' ' + nombre
                                + QStringLiteral(" nif/dni ") + dni);
                continue;
            }
            // Numbers already in clean form cause no write.
            if (revisado != dni)
                c.execute(TPV_SQL("UPDATE Clientes SET Dni = ? WHERE CodInterno = ?"), {revisado, codigo});
        }
    });
    if (!revisa)
        EscribeLog(app, QStringLiteral("RevisaNifClientes ") + revisa.registro());
    // One statement: two tills revising together leave one mark.
    const auto marca = AtrapaPaso([&] {
        // Each engine has its own wording for skipping a row that already exists.
        c.execute(c.engine() == db::Engine::PostgreSQL
                      ? TPV_SQL_SERVIDOR("INSERT INTO Parametros (Codigo, Valor, Descripcion) "
                                         "VALUES (?, 'Certificados', 'NIF de clientes revisados') ON CONFLICT DO NOTHING")
                      : TPV_SQL_ESCRITORIO("INSERT OR IGNORE INTO Parametros (Codigo, Valor, Descripcion) "
                                           "VALUES (?, 'Certificados', 'NIF de clientes revisados')"),
                  {kMarcaRevision});
        // Without customer "0" this updates no row and is no error; the mark in Parametros still
        // stands.
        c.execute(TPV_SQL("UPDATE Clientes SET Observaciones = 'Certificados' WHERE CodInterno = '0'"));
    });
    if (!marca)
        EscribeLog(app, QStringLiteral("RevisaNifClientes ") + marca.registro());
}

QString CalculaLetraDni(App &app, const QString &numero)
{
    // Only the length is tested here; whether the characters are digits is left to DameLetraDni.
    if (numero.size() < 7 || numero.size() > 8) {
        CajaSistema(app, QMessageBox::NoIcon, QString(), QStringLiteral("ERROR : el DNI debe de tener 7 o 8 números"));
        return QString();
    }
    return DameLetraDni(numero);
}

QString RellenaCerosIzquierda(const QString &texto, int largo)
{
    return CompletaConCeros(texto, largo);
}

} // namespace tpv
