#include "startup/servicios_arranque.h"

#include "state/ajustes_cajon_automatico.h"
#include "state/estado_inicio.h"
#include "startup/frm_inicio.h"
#include "startup/secuencia_arranque.h"

#include "core/app.h"
#include "platform/vb_format.h"

#include <QFile>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <cmath>

namespace tpv {

void MuestraEstadoArranque(App &app, const QString &texto)
{
    app.state<EstadoInicio>().EstadoArranque = texto;
    app.state<EstadoSecuenciaArranque>().EstadosMostrados.append(texto);
    if (FrmInicio *form = FormularioInicio(app)) {
        // repainted at once: the start-up keeps the event loop busy
        form->Label1->setText(texto);
        form->Label1->repaint();
    }
}

void MuestraProgresoEmergencias(App &app, int hechas, int total)
{
    FrmInicio *form = FormularioInicio(app);
    if (!form)
        return;
    form->BarraEmer1->setRange(0, std::max(total, 1));
    form->BarraEmer1->setValue(std::clamp(hechas, 0, std::max(total, 1)));
    form->BarraEmer1->setVisible(hechas < total);
    // The copy keeps the event loop busy: the bar is repainted here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void LeeIntervaloCajon(App &app)
{
    QFile fichero(app.folder().file(QStringLiteral("intervalocajon.dat")));
    if (!fichero.open(QIODevice::ReadOnly))
        return;
    const auto valor = fmt::parseNumber(QString::fromUtf8(fichero.readAll()));
    if (valor && *valor > 0 && *valor < 500)
        app.state<AjustesCajonAutomatico>().IntervaloCajon = int(std::nearbyint(*valor));
}

} // namespace tpv
