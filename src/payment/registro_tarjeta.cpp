/*
 * Keeps the record of card payments in TARJETA_VENTAS: it creates the table when a probe query
 * fails, inserts one row per card operation and reads back the card that paid a document. The
 * gateway's answer and the request arrive as positional string lists, so the fixed indexes tie
 * this code to their field order. Card number, verification mode and amount are converted before
 * the row is built, and the masked number goes to both the row and the log. Creating and inserting
 * log their failures, while the lookup lets them out to its caller.
 */
#include "payment/registro_tarjeta.h"

#include "core/base_principal.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/registro_diario.h"
#include "platform/schema.h"
#include "platform/statement_registry.h"

namespace tpv {

namespace {

QString enRegistroTarjeta(const QStringList &lista, int i)
{
    // An answer shorter than expected yields a null string here instead of an out-of-range access,
    // so its absent fields behave as empty ones.
    return i < lista.size() ? lista.at(i) : QString();
}

// The answer's amount is in cents, digits with an optional sign.
std::optional<double> importeCentimos(const QString &texto)
{
    bool ok = false;
    // The whole text must be an integer: "1234" gives 12.34 and "-500" gives -5.0, while "12,34"
    // or an empty field gives nothing.
    const qlonglong centimos = texto.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return double(centimos) / 100.0;
}

} // namespace

void EsistePagoTarjeta(App &app)
{
    try {
        db::Connection &c = SesionPrincipal(app);
        try {
            // The condition matches no row, so the query only tests that the table can be read. If
            // it throws, the code below creates it.
            c.query(TPV_SQL("SELECT nlinea FROM TARJETA_VENTAS WHERE 1 = 0"));
            return;
        } catch (const std::exception &) {
        }
        // The schema is narrowed to this one table so that applySchema is handed no other.
        std::vector<db::SchemaTable> tablas;
        for (db::SchemaTable &t : db::currentSchema())
            if (t.name.compare(QLatin1String("TARJETA_VENTAS"), Qt::CaseInsensitive) == 0)
                tablas.push_back(std::move(t));
        db::applySchema(c, tablas);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("EsistePagoTarjeta ") + TextoErrorRegistro(e));
    }
}

QString EnmascaraTarjeta(const QString &numero)
{
    int digitos = 0;
    for (QChar c : numero)
        if (c.isDigit())
            ++digitos;
    // Six leading and four trailing digits already cover ten, so there is nothing to hide.
    if (digitos <= 10)
        return numero;
    QString r = numero;
    int visto = 0;
    for (QChar &c : r) {
        if (!c.isDigit())
            continue;
        ++visto;
        // Only digits advance the position, so separators don't shift the mask: with 16 digits the
        // 7th to the 12th are replaced, and "1234 5678 9012 3456" becomes "1234 56** **** 3456".
        if (visto > 6 && visto <= digitos - 4)
            c = u'*';
    }
    return r;
}

std::optional<int> CodigoVerificacionTarjeta(const QString &modo)
{
    const QString m = modo.trimmed();
    if (m == u"P")
        return 0;
    if (m == u"F")
        return 1;
    // A mode field absent from a short answer also arrives empty and so counts as 2, not as an
    // invalid mode.
    if (m.isEmpty() || m == u"*")
        return 2;
    bool ok = false;
    const int n = m.toInt(&ok);
    if (ok)
        return n;
    return std::nullopt;
}

bool GrabaPagoTarjeta(App &app, const QString &referencia, const QString &documento, const QStringList &respuesta,
                      const QStringList &peticion)
{
    const std::optional<int> firma = CodigoVerificacionTarjeta(enRegistroTarjeta(respuesta, 17));
    const std::optional<double> importe = importeCentimos(enRegistroTarjeta(respuesta, 10));
    const QString tarjeta = EnmascaraTarjeta(enRegistroTarjeta(respuesta, 11));
    // The order must follow the INSERT's columns from doc to TipoTarjeta, one value per
    // placeholder; the six columns after them get constants in the SQL. The list is built outside
    // the step because the failure log needs it too.
    const QVariantList valores{
        documento, enRegistroTarjeta(respuesta, 4), enRegistroTarjeta(respuesta, 5), enRegistroTarjeta(respuesta, 1), enRegistroTarjeta(peticion, 7), enRegistroTarjeta(peticion, 8),
        firma ? QVariant(*firma) : QVariant(), enRegistroTarjeta(respuesta, 2), enRegistroTarjeta(respuesta, 15), enRegistroTarjeta(respuesta, 18),
        enRegistroTarjeta(respuesta, 19), enRegistroTarjeta(respuesta, 20), enRegistroTarjeta(respuesta, 8), enRegistroTarjeta(respuesta, 9),
        importe ? QVariant(*importe) : QVariant(), tarjeta, enRegistroTarjeta(respuesta, 21),
    };
    // The checks throw inside the step so that an invalid field ends in the same logged failure as
    // a database error, before anything is inserted.
    const auto r = AtrapaPaso([&] {
        if (!firma)
            throw std::runtime_error("Modo de verificación no válido: " + enRegistroTarjeta(respuesta, 17).toStdString());
        if (!importe)
            throw std::runtime_error("Importe no válido: " + enRegistroTarjeta(respuesta, 10).toStdString());
        SesionPrincipal(app).execute(
            TPV_SQL("INSERT INTO TARJETA_VENTAS (doc, Fecha, Hora, Tipo, NombreComercio, PoblacionComercio, Firma, FUC, "
                    "ARC, HCP, IdAplicacion, NombreAplicacion, Nautorizacion, NoperacionPAYTEF, importe, NTarjeta, "
                    "TipoTarjeta, numeroCopias, MasDatos, MasDatos2, MasDatos3, DCC, DCC2) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ' ', ' ', ' ', ' ', ' ')"),
            valores);
    });
    if (!r) {
        EscribeLog(app, QStringLiteral("Error al añadir mo tarjeta"));
        QStringList textos;
        for (const QVariant &v : valores)
            textos << v.toString();
        EscribeLog(app, textos.join(QStringLiteral(", ")) + QStringLiteral(": ") + r.registro());
        return false;
    }
    QString linea = QStringLiteral("Pago Tarjeta ") + referencia + u',' + enRegistroTarjeta(respuesta, 4) + QStringLiteral(", ")
                  + enRegistroTarjeta(respuesta, 5) + QStringLiteral(", ") + enRegistroTarjeta(respuesta, 1) + QStringLiteral(", ") + enRegistroTarjeta(peticion, 7)
                  + QStringLiteral(", ") + enRegistroTarjeta(peticion, 8) + QStringLiteral(", ");
    // Field 10 is logged as received, in cents, whereas the row holds the amount in euros.
    for (int i : {2, 15, 18, 19, 20, 8, 9, 10})
        linea += enRegistroTarjeta(respuesta, i) + QStringLiteral(", ");
    // Dereferencing firma relies on the step above, which fails when it is empty.
    linea += tarjeta + QStringLiteral(", ") + enRegistroTarjeta(respuesta, 21) + QStringLiteral(", 0, ") + QString::number(*firma);
    EscribeLog(app, linea);
    return true;
}

QString NormalizaDocumentoTarjeta(const QString &documento)
{
    // GrabaPagoTarjeta stores the document as it is given, so its caller must pass this same form
    // for DameTarjetaDocumento to find the row.
    return documento.left(2) + RellenaCeros(documento.mid(2));
}

QString DameTarjetaDocumento(App &app, const QString &documento)
{
    const db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT NTarjeta, NombreAplicacion FROM TARJETA_VENTAS WHERE doc = ? ORDER BY nlinea"),
        {NormalizaDocumentoTarjeta(documento)});
    if (rs.isEmpty())
        return QStringLiteral(" Tarjeta mal registrada");
    return rs.text(QStringLiteral("NTarjeta")).trimmed() + u' ' + rs.text(QStringLiteral("NombreAplicacion")).trimmed();
}

} // namespace tpv
