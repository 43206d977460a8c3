#pragma once

#include "platform/connection.h"
#include "platform/recordset.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace tpv::test {

// What the tax office must be able to follow in the chain of certified
// records (FCertificadaConcatena), checked on the stored sales rows (open
// and closed periods): for each type and series, the tickets and invoices
// are numbered 1…n with no gap, each number has exactly one row, an issue
// record (TipoRegistro 0), and the rows follow the numbering. The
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
        const int tipo = cadena.isNull(QStringLiteral("TipoRegistro")) ? 0 : int(cadena.number(QStringLiteral("TipoRegistro")));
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

} // namespace tpv::test
