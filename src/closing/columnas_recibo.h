#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

class App;

// The columns of a closing report printed on the receipt printer: the left
// margin (MargenTicket) and the width after it (AnchoTicket less the
// margin). A margin that is no number counts as 0; a width that is no number,
// or no wider than the margin, as 40. A bad setting never stops a closing.
struct ColumnasRecibo {
    int margen = 0;
    int ancho = 40;
};

ColumnasRecibo LeeColumnasRecibo(App &app);

// The till's shown receipt header lines (bar, company, tax id, address), as
// its tickets print them, trimmed; none when it shows none.
QStringList LineasCabeceraTicket(App &app);

// The company lines a closing report on the receipt printer starts with,
// each aligned right in 20 characters and in the printer's code page: the
// till's receipt header lines (LineasCabeceraTicket), or, when it shows
// none, the company's name, tax id, "Cp: " and post code, town and province,
// those that are given. A page takes the letters as they are written
// (`codigoImpresora` false).
QStringList CabeceraEmpresaRecibo(App &app, bool codigoImpresora = true);

// A document as the staff read it on its receipt: "A/12" for the stored code
// "TA0000000000012" (kind letter, series letter, number); any other code as
// it is.
QString SerieNumeroDocumento(const QString &codigo);

} // namespace tpv
