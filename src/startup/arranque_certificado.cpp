#include "startup/arranque_certificado.h"

#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "core/error_programa.h"
#include "core/errores.h"
#include "core/fechas.h"
#include "core/registro_diario.h"
#include "fiscal/impresion_ticketbai.h"
#include "fiscal/nif_clientes.h"
#include "fiscal/programa_firma.h"
#include "fiscal/ticketbai.h"
#include "platform/statement_registry.h"
#include "startup/avisos_inicio.h"
#include "state/documento_impreso.h"
#include "state/ajustes_conexion.h"
#include "state/estado_facturacion_certificada.h"
#include "state/parametros_filas_creadas.h"
#include "ui/mensajes_pantalla.h"

#include <QFileInfo>

namespace tpv {

namespace {

// An important notice, then the program ends.
[[noreturn]] void terminaArranqueCertificado(App &app, const QString &texto)
{
    AvisoImportante(app, texto);
    throw FinPrograma();
}

bool hayActivoCertificado(App &app)
{
    return !SesionPrincipal(app).query(TPV_SQL("SELECT fecha FROM ActivoCertificado")).isEmpty();
}

// Certified invoicing on for this start: the offline emergency database is
// not used and pre-tickets carry no document number.
void enciendeFacturacionCertificada(App &app)
{
    auto &fc = app.state<EstadoFacturacionCertificada>();
    fc.ConFacturacionCertificada = true;
    fc.FacturacionCertificada = true;
    auto &doc = app.state<DocumentoImpreso>();
    doc.PreticketSinNumero = true;
    doc.PreticketSinNumeroDefecto = true;
    app.state<AjustesConexion>().ConBaseOffline = false;
}

// The three tax authorities, inactive, written once on a server database
// that has none yet. Tills starting together take turns, so the second finds
// the first one's rows.
void SiembraOrganismosCertificacion(App &app)
{
    db::Connection &c = SesionPrincipal(app);
    db::Transaction t(c);
    c.query(TPV_SQL_SERVIDOR("SELECT pg_advisory_xact_lock(hashtext('OrganismoCertificacion|alta'))"));
    if (!c.query(TPV_SQL("SELECT id FROM OrganismoCertificacion")).isEmpty())
        return;
    static const struct {
        const char *territorio, *facturas, *anulaciones, *verificacion;
    } organismos[] = {
        {"Alava", "https://ticketbai.araba.eus/TicketBAI/v1/facturas",
         "https://ticketbai.araba.eus/TicketBAI/v1/anulaciones", "https://ticketbai.araba.eus/TBAI/QRTBAI"},
        {"Bizkaia", "https://sarrerak.bizkaia.eus/N3B4000M/aurkezpena",
         "https://sarrerak.bizkaia.eus/N3B4000M/aurkezpena", "https://batuz.eus/QRTBAI/"},
        {"Gipuzkoa", "https://tbai-z.egoitza.gipuzkoa.eus/sarrerak/alta",
         "https://tbai-z.egoitza.gipuzkoa.eus/sarrerak/baja", "https://tbai.egoitza.gipuzkoa.eus/qr/"},
    };
    for (const auto &o : organismos)
        c.execute(TPV_SQL("INSERT INTO OrganismoCertificacion (TipoCertificado, Territorio, Activo, UrlFacturas, "
                          "UrlAnulaciones, UrlVerificacion) VALUES ('TBAI', ?, ?, ?, ?, ?)"),
                  {QString::fromLatin1(o.territorio), false, QString::fromLatin1(o.facturas),
                   QString::fromLatin1(o.anulaciones), QString::fromLatin1(o.verificacion)});
    t.commit();
}

} // namespace

void CompruebaModoPruebasTbai(App &app)
{
    app.state<EstadoFacturacionCertificada>().ModoPruebasTicketBai =
        QFileInfo::exists(app.folder().file(QStringLiteral("tbai_pruebas.dat")));
}

void CreaActivoCertificado(App &app)
{
    SesionPrincipal(app).execute(TPV_SQL("INSERT INTO ActivoCertificado (fecha) VALUES (?)"),
                                              {app.clock().today()});
}

void CompruebaCaducidadCertificado(App &app)
{
    const db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT FechaCaducaCertificado FROM FCertificada ORDER BY id"));
    if (rs.isEmpty())
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("FCertificada sin filas"));
    const QDate caduca = rs.value(QStringLiteral("FechaCaducaCertificado")).toDate();
    if (rs.isNull(QStringLiteral("FechaCaducaCertificado")) || !caduca.isValid()) {
        AvisoImportante(app, QStringLiteral("El certificado no tiene caducidad correcta"));
        return;
    }
    const QDate hoy = app.clock().today();
    if (hoy > caduca)
        terminaArranqueCertificado(app, QStringLiteral("El certificado esta caducado. No se puede iniciar el tpv"));
    const qint64 dias = hoy.daysTo(caduca);
    if (dias < 30)
        AvisoImportante(app,
                        QStringLiteral("El certificado caduca en ") + QString::number(dias)
                            + QStringLiteral(" días. Solicite un nuevo certificado"));
}

void CompruebaCertificadoInicio(App &app)
{
    LeerParametrosFCertificada(app);
    CompruebaCaducidadCertificado(app);
}

void ArrancaFacturacionCertificada(App &app)
{
    const auto r = AtrapaPaso<FinPrograma>([&] {
        CompruebaModoPruebasTbai(app);
        if (hayActivoCertificado(app)) {
            enciendeFacturacionCertificada(app);
            CompruebaCertificadoInicio(app);
            return;
        }
        const db::Recordset rs = SesionPrincipal(app).query(
            TPV_SQL("SELECT Activo, FechaAlta FROM FCertificada ORDER BY id"));
        if (rs.isEmpty() || !rs.yes(QStringLiteral("Activo")))
            return;
        const QDate alta = rs.value(QStringLiteral("FechaAlta")).toDate();
        if (!alta.isValid())
            return;
        if (alta > app.clock().today()) {
            EscribeLog(app, QStringLiteral("Arranque de certificado en ") + alta.toString(QStringLiteral("dd/MM/yyyy")));
            return;
        }
        CajaSistema(app, QMessageBox::Warning, QString(), QStringLiteral("Se inicia la facturacion certificada"));
        CreaActivoCertificado(app);
        enciendeFacturacionCertificada(app);
        CompruebaCertificadoInicio(app);
    });
    Q_UNUSED(r);
}

void ActualizaTablasTicketBai(App &app)
{
    // The desktop database file never works with certified invoicing: its
    // tables and columns come with the schema, and that is all.
    if (!app.state<AjustesConexion>().EsSqlServer)
        return;
    auto &fc = app.state<EstadoFacturacionCertificada>();
    // A till that loses the race or finds the table unusable goes on.
    const auto siembra = AtrapaPaso([&] { SiembraOrganismosCertificacion(app); });
    Q_UNUSED(siembra);
    const auto r = AtrapaPaso([&] {
        if (hayActivoCertificado(app) && !fc.ConFacturacionCertificada) {
            EscribeLog(app, QStringLiteral("Base de datos con facturacion certificada, pero sin actualización"));
            enciendeFacturacionCertificada(app);
        }
    });
    Q_UNUSED(r);
    ArrancaFacturacionCertificada(app);
    if (!fc.FacturacionCertificada)
        return;
    RevisaNifClientes(app);
    const auto territorio = AtrapaPaso([&] { CargaTerritorioCertificado(app); });
    Q_UNUSED(territorio);
    LeerRutaFCertificada(app);
    // What other tills signed for this till's documents joins its archive.
    if (const auto archivo = AtrapaPaso([&] { RecogeArchivoFirmasOtrasCajas(app); }); !archivo)
        EscribeLog(app, QStringLiteral("No se pudo recoger el archivo de firmas: ") + archivo.registro());
    const QString programa = app.state<RutasProgramaFirma>().RutaProgramaFirma;
    if (!ExisteProgramaFirma(app)) {
        EscribeLog(app, QStringLiteral("No hay programa de firmas"));
        terminaArranqueCertificado(app, QStringLiteral("No existe el programa de firmas en ") + programa + kSaltoLinea
                                            + QStringLiteral("No se puede continuar"));
    }
    EscribeLog(app, QStringLiteral("Arrancando fcertifica"));
    ReiniciaProgramaFirma(app);
    Espera(500);
    if (!EstaArrancadoProgramaFirma(app)) {
        EscribeLog(app, QStringLiteral("No arranca es programa de firmas"));
        terminaArranqueCertificado(app, QStringLiteral("El programa de firmas no puede arrancar") + kSaltoLinea
                                            + QStringLiteral("No se puede continuar"));
    }
    EscribeLog(app, QStringLiteral("Fcertifica corriendo"));
    auto &filas = app.state<ParametrosFilasCreadas>();
    filas.ParkingCajonKo = true;
    filas.CajonImpCobro = true;
}

} // namespace tpv
