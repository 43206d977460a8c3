#pragma once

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

} // namespace tpv
