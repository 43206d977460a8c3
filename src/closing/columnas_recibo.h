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

// The company lines a closing report on the receipt printer starts with:
// name, tax id, "Cp: " and post code, town and province, each aligned right
// in 20 characters.
QStringList CabeceraEmpresaRecibo(App &app);

} // namespace tpv
