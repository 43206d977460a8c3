#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tpv {

class App;

// The Peruvian electronic-invoice export of a till's open period, made at
// the start of its Z closing where the currency is the sol: one workbook
// "FE/RECIBIDOS/DDMMYYYYHHMMSS.xlsx" under the program folder, a header row
// of the 34 columns and one row per line of every sale of the till (delivery
// notes excluded), in document order. Credit notes (a document that takes
// back another) are written with type "07", the document they take back and
// positive figures.

// The 34 column headers, in order.
const QStringList &CabecerasFacturacionPeru();

// The rows of the till's open period, 34 values each. A credit note without
// its ImporteTexto row names the document its DocumentoAnula names; a
// customer without a row is written as the walk-in customer. Throws
// db::DbError.
QList<QStringList> RegistrosFacturacionPeru(App &app, const QString &caja);

// The folders "FE" and "FE/RECIBIDOS" of the program folder, made when
// missing, and a workbook already named for this second removed; failures
// are ignored.
void PreparaCarpetaFacturacionPeru(App &app);

// Writes the workbook of the rows (the columns of codes and dates as text,
// the figures as numbers) and gives its path; empty when it could not be
// written (logged).
QString GeneraExcelFacturacionPeru(App &app, const QList<QStringList> &registros);

// The whole export of the till: nothing (empty path) where the currency is
// not the sol or the till has no document; else the workbook's path, kept
// in RutaFicheroFacturacionPeru until the next export. Throws db::DbError
// from the gathering, so the closing that asked for it fails.
QString ExportaFacturacionPeru(App &app, const QString &caja);

// The path of the current closing's workbook ("" none). Reached through
// app.state<EstadoFacturacionPeru>().
struct EstadoFacturacionPeru {
    QString RutaFicheroFacturacionPeru;
};

} // namespace tpv
