/*
 * Gives certified-invoicing tests a filled database and state, stores sales documents in it and
 * reads back the XML files named after them. SetUp puts in place the issuer, rates, licences and
 * folders before a test body runs. guarda then writes a document's lines and header and returns
 * its code, which the test hands to the code it exercises or to registro. guarda writes only
 * tables, so registro finds a file only once other code has produced it.
 */
#pragma once

#include "core/app.h"
#include "fiscal/encriptado.h"
#include "fiscal/programa_firma.h"
#include "fiscal/ticketbai.h"
#include "state/ajustes_caja.h"
#include "state/estado_facturacion_certificada.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>

namespace tpv::test {

// A till with certified invoicing on, on each engine: the issuer "Bar Iñaki &
// Cía" (B12345674) in Bizkaia, VAT rates 0, 10 and 21, the signing folders
// under the program folder, and helpers that store documents.
class CertificadaTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        auto &aj = t->state<AjustesCaja>();
        // Till 1 and series A are also literals in guarda's inserts; change them together, or
        // stored documents no longer belong to this till.
        aj.CajaDefecto = QStringLiteral("1");
        aj.SerieTerminal = QStringLiteral("A");
        const QString clave = QStringLiteral("tulvek3618");
        db().execute(QStringLiteral("INSERT INTO FCertificada (Territorio, Cif, NombreComercial, ClaveRegimenIvaOpTrascendencia) "
                                    "VALUES ('Bizkaia', ?, ?, '01')"),
                     {EncriptaTexto(QStringLiteral("B12345674"), clave),
                      EncriptaTexto(QStringLiteral("Bar Iñaki & Cía"), clave)});
        for (double tipo : {0.0, 10.0, 21.0})
            db().execute(QStringLiteral("INSERT INTO TiposIva (CodigoIva, Descripcion) VALUES (?, 'IVA')"), {tipo});
        t->state<EstadoFacturacionCertificada>().FacturacionCertificada = true;
        auto &sw = t->state<ConfiguracionSoftwareTicketBai>();
        sw.LicenciaBizkaia = QStringLiteral("TBAIBI00000000000001");
        sw.LicenciaBizkaiaPruebas = QStringLiteral("TBAIBI00000000000099");
        sw.LicenciaAraba = QStringLiteral("TBAIARA0000000000001");
        sw.LicenciaGipuzkoa = QStringLiteral("TBAIGI00000000000001");
        sw.NifDesarrollador = QStringLiteral("A39200019");
        sw.NombreSoftware = QStringLiteral("tpv");
        QDir().mkpath(t.folder().file(QStringLiteral("fcertificada")));
        LeerRutaFCertificada(t.app());
    }

    struct Linea {
        QString descripcion;
        double cantidad;
        double importe;
        double iva;
        double recargo = 0;
        double recargoImporte = 0;
    };

    // Stores a document of the open period: code type + "A" + number.
    QString guarda(const QString &tipo, int numero, const QList<Linea> &lineas, const QString &cliente = QStringLiteral("0"),
                   double ivaCabecera = 0, QDate fecha = QDate(2024, 3, 5))
    {
        // Padding to 13 digits makes codes of one type sort as text in number order: type T,
        // number 5 gives TA0000000000005.
        const QString numeroTexto = QString::number(numero).rightJustified(13, u'0');
        const QString documento = tipo + QStringLiteral("A") + numeroTexto;
        double total = 0;
        int n = 0;
        for (const Linea &l : lineas) {
            // importe is the amount of the whole line, so the unit price is derived: 11.8 for 2
            // units gives 5.9, and so does -11.8 for -2. A zero quantity stores a price of 0
            // instead of dividing by it.
            db().execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, Descripcion, Cantidad, Numerico, "
                                        "PUnitario, IvaArticulo, Recargo, RecargoImporte, Caja) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '1')"),
                         {documento, ++n, l.descripcion, l.cantidad, l.importe, l.cantidad ? l.importe / l.cantidad : 0,
                          l.iva, l.recargo, l.recargoImporte});
            // With ivaCabecera at 0 the line amounts already include VAT. Any other value only
            // switches on adding each line's own rate, so 100 at 21 adds 121; the surcharge never
            // enters the total.
            total += ivaCabecera == 0 ? l.importe : l.importe * (1 + l.iva / 100);
        }
        db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Serie, Numero, Fecha, Hora, Tipo, Cliente, Importe, "
                                    "IVA, Caja, Operador) VALUES (?, 'A', ?, ?, ?, ?, ?, ?, ?, '1', '1')"),
                     {documento, numeroTexto, fecha, QTime(13, 45, 10), tipo, cliente, total, ivaCabecera});
        return documento;
    }

    QByteArray registro(const QString &documento)
    {
        // A file that cannot be opened gives an empty array, so a missing record and an empty one
        // look alike to the test.
        QFile f(t->state<RutasProgramaFirma>().RutaEntradaFirma + u'/' + documento + QStringLiteral(".xml"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace tpv::test
