#pragma once

#include "platform/connection.h"
#include "platform/recordset.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace tpv::test {

// What the tax office must be able to follow in the chain of certified
// records (FCertificadaConcatena), checked on the stored sales rows (open
// and closed periods): for each type and series, the tickets and invoices
// are numbered 1…n with no gap, each number has exactly one row, an issue
// record (TipoRegistro 0 pending, 1 once composed), and the rows follow the
// numbering. The
// counter-entries of documents cancelled as issued by mistake ("N", their
// own counter) carry the cancellation records (2), numbered 1…n too.
inline ::testing::AssertionResult SeriesCompletasEnCadena(db::Connection &c)
{
    QMap<QString, QList<qlonglong>> numeros;  // type + series -> numbers as issued
    QMap<QString, int> registro;               // the record each document must have
    for (const char *tabla : {"VentasSinZeta", "Ventas"}) {
        db::Recordset rs = c.query(
            QStringLiteral("SELECT Documento, Tipo FROM %1 WHERE Tipo IN ('T', 'F', 'N')").arg(QLatin1String(tabla)));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString d = rs.text(QStringLiteral("Documento"));
            numeros[d.left(2)] << d.mid(2).toLongLong();
            registro[d] = rs.text(QStringLiteral("Tipo")).trimmed() == u"N" ? 2 : 0;
        }
    }
    for (auto it = numeros.begin(); it != numeros.end(); ++it) {
        QList<qlonglong> n = it.value();
        std::sort(n.begin(), n.end());
        for (qsizetype i = 0; i < n.size(); ++i)
            if (n.at(i) != i + 1)
                return ::testing::AssertionFailure() << it.key().toStdString() << ": number " << i + 1 << " missing";
    }
    QMap<QString, qlonglong> ultimo;
    QMap<QString, int> filas;
    db::Recordset cadena = c.query(QStringLiteral("SELECT Documento, TipoRegistro FROM FCertificadaConcatena ORDER BY Id"));
    for (cadena.moveFirst(); !cadena.eof(); cadena.moveNext()) {
        const QString d = cadena.text(QStringLiteral("Documento"));
        int tipo = cadena.isNull(QStringLiteral("TipoRegistro")) ? 0 : int(cadena.number(QStringLiteral("TipoRegistro")));
        if (tipo == 1)
            tipo = 0;
        if (tipo != registro.value(d, -1))
            return ::testing::AssertionFailure() << d.toStdString() << " has the record kind " << tipo;
        if (++filas[d] > 1)
            return ::testing::AssertionFailure() << d.toStdString() << " has two rows";
        const qlonglong numero = d.mid(2).toLongLong();
        if (numero <= ultimo.value(d.left(2), 0))
            return ::testing::AssertionFailure() << d.toStdString() << " chained out of its numbering order";
        ultimo[d.left(2)] = numero;
    }
    for (auto it = numeros.cbegin(); it != numeros.cend(); ++it)
        for (qlonglong n : it.value()) {
            const QString d = it.key() + QString::number(n).rightJustified(13, u'0');
            if (filas.value(d) != 1)
                return ::testing::AssertionFailure() << d.toStdString() << " has no record";
        }
    return ::testing::AssertionSuccess();
}

// The amounts of an invoice record add up to the stored document's total
// `importe` (cents): its ImporteTotalFactura, its lines' ImporteTotal, and
// its breakdown (exempt bases, each rate's base, VAT and surcharge).
inline ::testing::AssertionResult TotalesDelRegistro(const QByteArray &xml, qint64 importe)
{
    const QString texto = QString::fromUtf8(xml);
    const auto suma = [&](const QString &patron) {
        qint64 s = 0;
        QRegularExpressionMatchIterator it = QRegularExpression(patron).globalMatch(texto);
        while (it.hasNext())
            s += std::llround(it.next().captured(1).toDouble() * 100);
        return s;
    };
    const qint64 total = suma(QStringLiteral("<ImporteTotalFactura>([-0-9.]+)<"));
    const qint64 lineas = suma(QStringLiteral("<ImporteTotal>([-0-9.]+)<"));
    const qint64 desglose = suma(QStringLiteral("<BaseImponible>([-0-9.]+)<")) + suma(QStringLiteral("<CuotaImpuesto>([-0-9.]+)<"))
                            + suma(QStringLiteral("<CuotaRecargoEquivalencia>([-0-9.]+)<"));
    if (total != importe || lineas != importe || desglose != importe)
        return ::testing::AssertionFailure() << "stored " << importe << ", record total " << total << ", lines " << lineas
                                             << ", breakdown " << desglose << "\n" << xml.toStdString();
    return ::testing::AssertionSuccess();
}

// How a day's records name documents, as the tax office reads them.
// `registros`: each document's last record; `previos`: documents whose
// records were issued before, with the series, number and date they
// declared ("A|1|05-03-2024"); `corrige`: each correcting document and the
// one it takes back; `cadena`: the documents with an issue record in chain
// order. Checked: every (series, number) of an issue record names one
// document; each correction names its original as the original's record
// declared it (a cancellation in its IDFactura, a rectifying invoice among
// the invoices it corrects); each issue record chains to the issue record
// before it (none for the first).
inline ::testing::AssertionResult IdentidadesDeLosRegistros(const QMap<QString, QByteArray> &registros,
                                                           const QMap<QString, QString> &previos,
                                                           const QMap<QString, QString> &corrige,
                                                           const QStringList &cadena)
{
    static const QRegularExpression cabecera(QStringLiteral(
        "<CabeceraFactura><SerieFactura>([^<]*)</SerieFactura><NumFactura>([^<]*)</NumFactura>"
        "<FechaExpedicionFactura>([^<]*)</FechaExpedicionFactura>"));
    static const QRegularExpression nombrada(QStringLiteral(
        "<IDFacturaRectificadaSustituida><SerieFactura>([^<]*)</SerieFactura><NumFactura>([^<]*)</NumFactura>"
        "<FechaExpedicionFactura>([^<]*)</FechaExpedicionFactura>"));
    static const QRegularExpression anterior(QStringLiteral(
        "<EncadenamientoFacturaAnterior><SerieFacturaAnterior>([^<]*)</SerieFacturaAnterior><NumFacturaAnterior>([^<]*)"
        "</NumFacturaAnterior><FechaExpedicionFacturaAnterior>([^<]*)</FechaExpedicionFacturaAnterior>"));
    const auto clave = [](const QRegularExpressionMatch &m) {
        return m.captured(1) + u'|' + m.captured(2) + u'|' + m.captured(3);
    };
    QMap<QString, QString> identidad = previos;  // document -> series|number|date
    for (auto it = registros.cbegin(); it != registros.cend(); ++it) {
        const QString texto = QString::fromUtf8(it.value());
        if (!texto.contains(QStringLiteral("<T:TicketBai ")))
            continue;
        const QRegularExpressionMatch m = cabecera.match(texto);
        if (!m.hasMatch())
            return ::testing::AssertionFailure() << it.key().toStdString() << ": no header";
        identidad[it.key()] = clave(m);
    }
    QMap<QString, QString> documentoDe;  // series|number -> document
    for (auto it = identidad.cbegin(); it != identidad.cend(); ++it) {
        const QString serieNumero = it.value().section(u'|', 0, 1);
        if (documentoDe.contains(serieNumero))
            return ::testing::AssertionFailure() << serieNumero.toStdString() << " names " << documentoDe.value(serieNumero).toStdString()
                                                 << " and " << it.key().toStdString();
        documentoDe[serieNumero] = it.key();
    }
    for (auto it = corrige.cbegin(); it != corrige.cend(); ++it) {
        const QString texto = QString::fromUtf8(registros.value(it.key()));
        const QString original = identidad.value(it.value());
        if (original.isEmpty())
            return ::testing::AssertionFailure() << it.value().toStdString() << " has no identity";
        QStringList nombres;
        if (texto.contains(QStringLiteral("<T:AnulaTicketBai "))) {
            nombres << clave(cabecera.match(texto));
        } else {
            QRegularExpressionMatchIterator n = nombrada.globalMatch(texto);
            while (n.hasNext())
                nombres << clave(n.next());
        }
        if (!nombres.contains(original))
            return ::testing::AssertionFailure() << it.key().toStdString() << " names " << nombres.join(u',').toStdString()
                                                 << ", not its original " << original.toStdString();
    }
    for (qsizetype i = 0; i < cadena.size(); ++i) {
        if (!registros.contains(cadena.at(i)))
            continue;
        const QRegularExpressionMatch m = anterior.match(QString::fromUtf8(registros.value(cadena.at(i))));
        const QString esperado = i == 0 ? QString() : identidad.value(cadena.at(i - 1));
        const QString nombrado = m.hasMatch() ? clave(m) : QString();
        if (nombrado != esperado)
            return ::testing::AssertionFailure() << cadena.at(i).toStdString() << " chains to " << nombrado.toStdString()
                                                 << ", not " << esperado.toStdString();
    }
    return ::testing::AssertionSuccess();
}

} // namespace tpv::test
