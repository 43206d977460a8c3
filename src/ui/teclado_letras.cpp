#include "ui/teclado_letras.h"

#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QGridLayout>

namespace tpv::ui {

QList<TouchButton *> TeclasLetras(QGridLayout &rejilla, int primeraFila,
                                  const std::function<TouchButton *(const QString &nombre, const QString &letra)> &crea)
{
    const QString letras = QStringLiteral("QWERTYUIOPASDFGHJKLÑZXCVBNM");
    QList<TouchButton *> teclas;
    for (int i = 0; i < letras.size(); ++i) {
        TouchButton *b = crea(indexedName(QStringLiteral("FbTeclado"), i), letras.mid(i, 1));
        rejilla.addWidget(b, primeraFila + i / 10, i % 10);
        teclas.append(b);
    }
    return teclas;
}

} // namespace tpv::ui
