/*
 * Gathers what the till shows about certified invoicing: a notice of rejected documents, the
 * stored settings and the state of the signing. The two database readers run their queries inside
 * AtrapaPaso and turn a failure into a log line plus empty or partly filled results. The signing
 * state comes from the checks in fiscal/programa_firma.h.
 */
#include "fiscal/informacion_certificada.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "fiscal/encriptado.h"
#include "fiscal/programa_firma.h"
#include "platform/statement_registry.h"

namespace tpv {

QString DameAvisoDocumentosRechazados(App &app, bool conContacto)
{
    // A row whose EstadoRespuesta is null does not pass the "<>" test, so a document still without
    // an answer is not counted as rejected. A null Tipo counts as 0, an ordinary document.
    const auto n = AtrapaPaso([&] {
        return SesionPrincipal(app)
            .query(TPV_SQL("SELECT Doc FROM FCertificadaDocumento WHERE Serie <> '' AND EstadoRespuesta <> '00' "
                           "AND COALESCE(Tipo, 0) <> 2 AND Doc NOT IN (SELECT Doc FROM FCertificadaDocumento "
                           "WHERE Tipo = 2 AND EstadoRespuesta = '00' AND Serie = '')"))
            .recordCount();
    });
    // Kept apart from a count of zero: a failed query must not end in the message that everything
    // was sent.
    if (!n) {
        EscribeLog(app, QStringLiteral("Error en Documentos sin enviar.") + n.registro());
        return {};
    }
    QString texto;
    if (n.valor() > 0)
        texto = QStringLiteral("Hay ") + QString::number(n.valor()) + QStringLiteral(" documentos rechazados");
    else if (!conContacto)
        texto = QStringLiteral("Todos los documentos enviados correctamente");
    if (conContacto && !texto.isEmpty())
        return QStringLiteral("Envio de datos :") + texto + QChar(13) + QStringLiteral(" Contacte con su proveedor");
    return texto;
}

DatosCertificacion CargaDatosCertificacion(App &app)
{
    // Filled field by field, so if a later step fails the values already read are still returned.
    DatosCertificacion d;
    const auto r = AtrapaPaso([&] {
        const db::Recordset rs = SesionPrincipal(app).query(
            TPV_SQL("SELECT Activo, TipoCertificado, Territorio, FechaAlta, UrlFacturas, UrlAnulaciones, UrlVerificacion, "
                    "UrlVerifica, FechaCaducaCertificado, NombreComercial, Cif, Apellido1, Apellido2, Nombre "
                    "FROM FCertificada ORDER BY id"));
        if (rs.isEmpty())
            return;
        d.hay = true;
        d.activo = !rs.isNull(QStringLiteral("Activo")) && rs.yes(QStringLiteral("Activo"));
        d.tipoCertificado = rs.text(QStringLiteral("TipoCertificado"));
        d.territorio = rs.text(QStringLiteral("Territorio"));
        d.fechaAlta = rs.value(QStringLiteral("FechaAlta")).toDate();
        d.caducaCertificado = rs.value(QStringLiteral("FechaCaducaCertificado")).toDate();
        d.urlFacturas = rs.text(QStringLiteral("UrlFacturas"));
        d.urlAnulaciones = rs.text(QStringLiteral("UrlAnulaciones"));
        d.urlVerificacion = rs.text(QStringLiteral("UrlVerificacion"));
        d.urlVerifica = rs.text(QStringLiteral("UrlVerifica"));
        d.apellido1 = rs.text(QStringLiteral("Apellido1"));
        d.apellido2 = rs.text(QStringLiteral("Apellido2"));
        d.nombre = rs.text(QStringLiteral("Nombre"));
        // One key serves both scrambled fields. If getting it fails, the outer step ends and only
        // these two stay empty.
        const QString clave = DameClavesEncriptado(app).ClaveDatosCertificado;
        // A value that does not unscramble is shown empty.
        if (const auto n = AtrapaPaso([&] { return DesencriptaTexto(rs.text(QStringLiteral("NombreComercial")), clave); }))
            d.nombreComercial = n.valor();
        // Unscrambled in its own step, so a bad trade name does not cost the tax number, nor the
        // other way round.
        if (const auto c = AtrapaPaso([&] { return DesencriptaTexto(rs.text(QStringLiteral("Cif")), clave); }))
            d.cif = c.valor();
    });
    if (!r)
        EscribeLog(app, QStringLiteral("CargaDatosCertificacion ") + r.registro());
    return d;
}

// A snapshot of the moment of the call; a screen that stays open has to call it again to see the
// signing program start or stop.
EstadoFirmas ActualizaEstadoFirmas(App &app)
{
    EstadoFirmas e;
    e.programaFirma = ExisteProgramaFirma(app);
    e.generadorQr = ExisteProgramaQrTbai(app);
    e.firmaCorriendo = EstaArrancadoProgramaFirma(app);
    e.envioDatos = EsEquipoEnvioDatos(app);
    return e;
}

} // namespace tpv
