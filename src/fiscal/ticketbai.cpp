#include "fiscal/ticketbai.h"

#include "core/fichero_privado.h"

#include "core/ajustes_maquina.h"
#include "core/base_principal.h"
#include "core/cadena_certificada.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "core/registro_diario.h"
#include "fiscal/correccion_ticketbai.h"
#include "fiscal/encriptado.h"
#include "fiscal/reglas_ticketbai.h"
#include "state/rutas_programa_firma.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "state/estado_facturacion_certificada.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace tpv {

namespace {

QDate comoFecha(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QVariant leido = fmt::parseDateTime(v.toString());
    return leido.typeId() == QMetaType::QDateTime ? leido.toDateTime().date() : leido.toDate();
}

QString comoHora(const QVariant &v)
{
    QTime t;
    if (v.typeId() == QMetaType::QTime)
        t = v.toTime();
    else if (v.typeId() == QMetaType::QDateTime)
        t = v.toDateTime().time();
    else {
        const QVariant leido = fmt::parseDateTime(v.toString());
        t = leido.typeId() == QMetaType::QDateTime ? leido.toDateTime().time() : leido.toTime();
    }
    return (t.isValid() ? t : QTime(0, 0)).toString(QStringLiteral("HH:mm:ss"));
}

// A document code: type letter, series and digits; it names files too.
bool esCodigoDocumento(const QString &documento)
{
    static const QRegularExpression patron(QStringLiteral("^[A-Za-z][A-Za-z0-9]\\d{1,13}$"));
    return patron.match(documento).hasMatch();
}

void cargaEmisor(App &app)
{
    auto &fc = app.state<EstadoFacturacionCertificada>();
    if (!fc.CifCertificado.isEmpty() && !fc.NombreComercialCertificado.isEmpty())
        return;
    const db::Recordset rs =
        SesionPrincipal(app).query(TPV_SQL("SELECT Cif, NombreComercial FROM FCertificada ORDER BY id"));
    if (rs.isEmpty())
        throw ErrorTicketBai(QStringLiteral("No hay datos de facturación certificada (FCertificada)"));
    const QString clave = DameClavesEncriptado(app).ClaveDatosCertificado;
    fc.CifCertificado = DesencriptaTexto(rs.text(QStringLiteral("Cif")), clave);
    fc.NombreComercialCertificado = DesencriptaTexto(rs.text(QStringLiteral("NombreComercial")), clave);
}

// The document a correcting document takes back, as its sales row holds
// it; none when `anula` names none. A named document that is not stored is
// refused: its correction could not name it.
struct Corregido {
    QString codigo, serie, numero;
    QDate fecha;
};

std::optional<Corregido> leeCorregido(App &app, const QString &anula, const QString &documento)
{
    if (anula.isEmpty() || anula == u"0")
        return std::nullopt;
    db::Connection &c = SesionPrincipal(app);
    Corregido k;
    k.codigo = anula;
    db::Recordset rs = c.query(TPV_SQL("SELECT Serie, Numero, Fecha FROM VentasSinZeta WHERE Documento = ?"), {anula});
    if (rs.isEmpty())
        rs = c.query(TPV_SQL("SELECT Serie, Numero, Fecha FROM Ventas WHERE Documento = ? ORDER BY Z DESC"), {anula});
    if (rs.isEmpty())
        throw ErrorTicketBai(QStringLiteral("No existe el documento ") + anula + QStringLiteral(" que corrige el ") + documento);
    // Named as its own record declared it.
    k.serie = SerieDeclaradaRegistro(app, anula, rs.text(QStringLiteral("Serie")));
    k.numero = rs.text(QStringLiteral("Numero"));
    k.fecha = comoFecha(rs.value(QStringLiteral("Fecha")));
    return k;
}

QString ajuste(App &app, const char *clave, const char *defecto)
{
    return LeeAjuste(app, kSeccionTicketBai, QLatin1String(clave), QLatin1String(defecto));
}

} // namespace

const ConfiguracionSoftwareTicketBai &DameConfiguracionSoftwareTicketBai(App &app)
{
    auto &c = app.state<ConfiguracionSoftwareTicketBai>();
    if (c.NombreSoftware.isEmpty()) {
        c.LicenciaBizkaiaPruebas = ajuste(app, "LicenciaBizkaiaPruebas", "");
        c.LicenciaBizkaia = ajuste(app, "LicenciaBizkaia", "");
        c.LicenciaAraba = ajuste(app, "LicenciaAraba", "");
        c.LicenciaGipuzkoaPruebas = ajuste(app, "LicenciaGipuzkoaPruebas", "");
        c.LicenciaGipuzkoa = ajuste(app, "LicenciaGipuzkoa", "");
        c.NifDesarrollador = ajuste(app, "NifDesarrollador", "");
        c.NombreSoftware = ajuste(app, "NombreSoftware", "tpv");
        c.RazonSocialDesarrollador = ajuste(app, "RazonSocialDesarrollador", "");
    }
    return c;
}

SoftwareTicketBai DameSoftwareTicketBai(App &app)
{
    const auto &c = DameConfiguracionSoftwareTicketBai(app);
    const auto &fc = app.state<EstadoFacturacionCertificada>();
    const QString territorio = fc.TerritorioCertificado.trimmed().toUpper();
    SoftwareTicketBai s;
    if (territorio == u"BIZKAIA")
        s.licencia = fc.ModoPruebasTicketBai ? c.LicenciaBizkaiaPruebas : c.LicenciaBizkaia;
    else if (territorio == u"ALAVA")
        s.licencia = c.LicenciaAraba;
    else
        s.licencia = fc.ModoPruebasTicketBai ? c.LicenciaGipuzkoaPruebas : c.LicenciaGipuzkoa;
    s.nifDesarrollador = c.NifDesarrollador;
    s.nombre = c.NombreSoftware;
    return s;
}

void CargaTerritorioCertificado(App &app)
{
    const db::Recordset rs = SesionPrincipal(app).query(TPV_SQL("SELECT Territorio FROM FCertificada ORDER BY id"));
    app.state<EstadoFacturacionCertificada>().TerritorioCertificado =
        rs.isEmpty() ? QString() : rs.text(QStringLiteral("Territorio"));
}

DocumentoTicketBai LeeDocumentoTicketBai(App &app, const QString &documento)
{
    if (!esCodigoDocumento(documento))
        throw ErrorTicketBai(QStringLiteral("Código de documento no válido: ") + documento);
    auto &fc = app.state<EstadoFacturacionCertificada>();
    db::Connection &c = SesionPrincipal(app);
    cargaEmisor(app);

    DocumentoTicketBai doc;
    doc.nifEmisor = fc.CifCertificado;
    doc.nombreEmisor = fc.NombreComercialCertificado;
    doc.claveRegimen = fc.ClaveRegimenTicketBai.isEmpty() ? QStringLiteral("01") : fc.ClaveRegimenTicketBai;

    bool abierto = true;
    db::Recordset cab = c.query(TPV_SQL("SELECT Documento, Serie, Numero, Fecha, Hora, Tipo, Cliente, Importe, IVA, "
                                        "DocumentoAnula, Rectificacion FROM VentasSinZeta WHERE Documento = ?"),
                                {documento});
    if (cab.isEmpty()) {
        abierto = false;
        cab = c.query(TPV_SQL("SELECT Documento, Serie, Numero, Fecha, Hora, Tipo, Cliente, Importe, IVA, "
                              "DocumentoAnula, Rectificacion FROM Ventas WHERE Documento = ? ORDER BY Z DESC"),
                      {documento});
    }
    if (cab.isEmpty())
        throw ErrorTicketBai(QStringLiteral("No existe el documento ") + documento);
    doc.documento = cab.text(QStringLiteral("Documento"));
    doc.serie = SerieDeclarada(doc.documento);
    doc.numero = cab.text(QStringLiteral("Numero"));
    doc.fecha = comoFecha(cab.value(QStringLiteral("Fecha")));
    doc.hora = comoHora(cab.value(QStringLiteral("Hora")));
    doc.tipo = cab.text(QStringLiteral("Tipo"));
    doc.importe = ACentimos(cab.number(QStringLiteral("Importe")));
    doc.ivaIncluido = cab.number(QStringLiteral("IVA")) == 0;
    if (const auto corregido = leeCorregido(app, cab.text(QStringLiteral("DocumentoAnula")).trimmed(), documento)) {
        doc.rectificada = RectificadaTicketBai{corregido->serie, corregido->numero, corregido->fecha};
        doc.codigoRectificativa = CodigoRectificativaTicketBai(corregido->codigo);
    }
    // An invoice in place of tickets names each of them.
    if (!cab.isNull(QStringLiteral("Rectificacion")) && cab.text(QStringLiteral("Rectificacion")).trimmed() == u"S") {
        db::Recordset ts =
            c.query(TPV_SQL("SELECT Ticket FROM TicketsSustituidos WHERE Factura = ? ORDER BY Ticket"), {documento});
        for (ts.moveFirst(); !ts.eof(); ts.moveNext())
            if (const auto t = leeCorregido(app, ts.text(QStringLiteral("Ticket")).trimmed(), documento))
                doc.sustituidas << RectificadaTicketBai{t->serie, t->numero, t->fecha};
        if (doc.sustituidas.isEmpty())
            throw ErrorTicketBai(QStringLiteral("La factura ") + documento + QStringLiteral(" no nombra los tickets que sustituye"));
    }

    const QString cliente = cab.text(QStringLiteral("Cliente")).trimmed();
    if (!cliente.isEmpty() && cliente != u"0") {
        const db::Recordset cl =
            c.query(TPV_SQL("SELECT Dni, Nombre, CodigoPostal, Direccion, exportacioncero FROM Clientes WHERE CodInterno = ?"),
                    {cliente});
        if (cl.isEmpty())
            throw ErrorTicketBai(QStringLiteral("No existe el cliente ") + cliente + QStringLiteral(" del documento ") + documento);
        DestinatarioTicketBai d;
        d.nif = cl.text(QStringLiteral("Dni")).trimmed();
        d.nombre = cl.text(QStringLiteral("Nombre"));
        d.codigoPostal = cl.text(QStringLiteral("CodigoPostal"));
        d.direccion = cl.text(QStringLiteral("Direccion"));
        d.exportacionCero = !cl.isNull(QStringLiteral("exportacioncero")) && cl.yes(QStringLiteral("exportacioncero"));
        // A Spanish tax number is checked before anything is composed.
        if (!d.nif.isEmpty() && !d.exportacionCero && !CompruebaPatronNif(d.nif))
            throw ErrorTicketBai(QStringLiteral("El CIF/NIF \"") + d.nif + QStringLiteral("\" del cliente ") + d.nombre.trimmed()
                                 + QStringLiteral(" no es válido. Modifique el CIF/NIF en la ficha"));
        if (!d.nif.isEmpty())
            doc.destinatario = d;
    }

    const db::Recordset lin =
        abierto ? c.query(TPV_SQL("SELECT Descripcion, Cantidad, Numerico, IvaArticulo, Recargo, RecargoImporte "
                                  "FROM LineasVentasSinZeta WHERE Documento = ? ORDER BY Linea"),
                          {documento})
                : c.query(TPV_SQL("SELECT Descripcion, Cantidad, Numerico, IvaArticulo, Recargo, RecargoImporte "
                                  "FROM LineasVentas WHERE Documento = ? ORDER BY Linea"),
                          {documento});
    if (lin.isEmpty()) {
        EscribeLog(app, abierto ? QStringLiteral("Ocurrio el error de lineas 0 en SINZ")
                                : QStringLiteral("Ocurrio el error de lineas 0 en Z"));
        throw ErrorTicketBai(QStringLiteral("El documento ") + documento + QStringLiteral(" no tiene líneas"));
    }
    db::Recordset l = lin;
    for (l.moveFirst(); !l.eof(); l.moveNext()) {
        LineaTicketBai x;
        x.descripcion = l.text(QStringLiteral("Descripcion"));
        x.cantidad = l.number(QStringLiteral("Cantidad"));
        x.numerico = ACentimos(l.number(QStringLiteral("Numerico")));
        x.tipoIva = l.number(QStringLiteral("IvaArticulo"));
        x.tipoRecargo = l.number(QStringLiteral("Recargo"));
        x.recargoImporte = ACentimos(l.number(QStringLiteral("RecargoImporte")));
        doc.lineas << x;
    }

    db::Recordset tipos = c.query(TPV_SQL("SELECT CodigoIva FROM TiposIva ORDER BY CodigoIva"));
    for (tipos.moveFirst(); !tipos.eof(); tipos.moveNext())
        doc.tiposCatalogo << tipos.number(QStringLiteral("CodigoIva"));

    db::Recordset ant = c.query(TPV_SQL("SELECT Serie, Documento, Fecha, SignatureValue, TipoRegistro FROM FCertificadaConcatena "
                                        "WHERE Serie = ? AND Documento <> ? AND SignatureValue IS NOT NULL "
                                        "AND TRIM(SignatureValue) <> '' AND COALESCE(TipoRegistro, 0) <> 2 "
                                        "ORDER BY Id DESC"),
                                {documento.mid(1, 1), documento});
    if (!ant.isEmpty()) {
        AnteriorTicketBai a;
        // The previous record as it declared itself: the header's series
        // when an earlier version composed it.
        a.documento = ant.text(QStringLiteral("Documento"));
        const bool serieCabecera = ant.isNull(QStringLiteral("TipoRegistro"))
                                   || int(ant.number(QStringLiteral("TipoRegistro"))) == int(RegistroCadena::Emision);
        a.serie = serieCabecera ? ant.text(QStringLiteral("Serie")) : SerieDeclarada(a.documento);
        a.fecha = QDate::fromString(ant.text(QStringLiteral("Fecha")), QStringLiteral("dd-MM-yyyy"));
        a.signatureValue = ant.text(QStringLiteral("SignatureValue"));
        doc.anterior = a;
    }
    return doc;
}

bool GeneraXmlTicketBai(App &app, const QString &documento)
{
    auto &fc = app.state<EstadoFacturacionCertificada>();
    if (!fc.FacturacionCertificada)
        return false;
    if (fc.TerritorioCertificado.isEmpty())
        CargaTerritorioCertificado(app);
    if (!RegistroEnCadena(app, documento))
        return false;
    const DocumentoTicketBai doc = LeeDocumentoTicketBai(app, documento);
    const std::optional<CorreccionTicketBai> correccion = LeeCorreccionTicketBai(app, documento);
    const bool anulacion =
        correccion && DecideRegistroCorreccion(*correccion) == RegistroCorreccion::AnulacionTicketBai;
    QByteArray xml;
    if (anulacion) {
        // The cancellation names the annulled invoice as its record named it.
        DocumentoTicketBai anulado = doc;
        anulado.serie = doc.rectificada->serie;
        anulado.numero = doc.rectificada->numero;
        anulado.fecha = doc.rectificada->fecha;
        xml = ComponeXmlAnulacionTicketBai(anulado, DameSoftwareTicketBai(app));
    } else {
        xml = ComponeXmlTicketBai(doc, DameSoftwareTicketBai(app));
    }
    // The chain's next invoice chains to the last signed invoice, never to a
    // cancellation.
    SesionPrincipal(app).execute(TPV_SQL("UPDATE FCertificadaConcatena SET TipoRegistro = ? WHERE Documento = ?"),
                                 {int(anulacion ? RegistroCadena::Anulacion : RegistroCadena::EmisionSerieDocumento),
                                  documento});
    const QString ruta = QDir(app.state<RutasProgramaFirma>().RutaEntradaFirma).filePath(documento + QStringLiteral(".xml"));
    if (QFile::exists(ruta))
        EscribeLog(app, QStringLiteral("Xml ya generado ") + documento + QStringLiteral(" lo vuelvo a generar"));
    // The record names the customer and its tax number: owner-only.
    QString error;
    if (!EscribeFicheroPrivado(ruta, xml, &error))
        throw ErrorTicketBai(QStringLiteral("No se pudo escribir ") + ruta + QStringLiteral(": ") + error);
    return true;
}

std::optional<CorreccionTicketBai> LeeCorreccionTicketBai(App &app, const QString &documento)
{
    const std::optional<RectificacionGuardada> r = LeeRectificacionGuardada(app, documento);
    if (!r)
        return std::nullopt;
    const auto corregido = leeCorregido(app, r->anula, documento);
    if (!corregido)
        return std::nullopt;
    return CorreccionTicketBai{corregido->codigo, OperacionDeRectificacionGuardada(documento, r->letra, corregido->codigo)};
}

QString DameDocumentosSinFirmar(App &app, const QString &documento)
{
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT Documento FROM FCertificadaConcatena WHERE Serie = ? AND Documento <> ? "
                "AND (SignatureValue IS NULL OR TRIM(SignatureValue) = '') "
                "AND (NOT EXISTS (SELECT 1 FROM FCertificadaConcatena p WHERE p.Documento = ?) "
                "OR Id < (SELECT MIN(p.Id) FROM FCertificadaConcatena p WHERE p.Documento = ?)) ORDER BY Id"),
        {documento.mid(1, 1), documento, documento, documento});
    QStringList lista;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        lista << rs.text(QStringLiteral("Documento"));
    return lista.join(u'#');
}

bool ExisteDocumentoAFirmar(App &app, const QString &documento)
{
    db::Connection &c = SesionPrincipal(app);
    if (!c.query(TPV_SQL("SELECT Documento FROM VentasSinZeta WHERE Documento = ?"), {documento}).isEmpty())
        return true;
    EscribeLog(app, QStringLiteral("No existe el documento que queremos firmar ") + documento);
    if (!c.query(TPV_SQL("SELECT Documento FROM Ventas WHERE Documento = ?"), {documento}).isEmpty())
        return true;
    c.execute(TPV_SQL("DELETE FROM FCertificadaConcatena WHERE Documento = ? "
                      "AND (SignatureValue IS NULL OR TRIM(SignatureValue) = '')"),
              {documento});
    return false;
}

} // namespace tpv
