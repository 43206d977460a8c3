/*
 * Shows start-up progress on the start form and carries out two small start-up jobs, the picture
 * copy and the reading of the drawer interval. The functions that draw look the form up on each
 * call and do without it when there is none. The two progress bars run the event loop themselves,
 * with user input held back, because the copy they report on does not return to it.
 */
#include "startup/servicios_arranque.h"

#include "state/ajustes_cajon_automatico.h"
#include "state/estado_inicio.h"
#include "startup/frm_inicio.h"
#include "startup/secuencia_arranque.h"

#include "core/app.h"
#include "core/ficheros_carpeta.h"
#include "core/registro_diario.h"
#include "platform/vb_format.h"

#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <cmath>

namespace tpv {

void MuestraEstadoArranque(App &app, const QString &texto)
{
    // Both records are made before the form is looked up, so the text is kept even with no form to
    // show it.
    app.state<EstadoInicio>().EstadoArranque = texto;
    app.state<EstadoSecuenciaArranque>().EstadosMostrados.append(texto);
    if (FrmInicio *form = FormularioInicio(app))
        form->MuestraEstado(texto);
}

QString CopiaImagenes(App &app, const QString &origen, const QString &destino)
{
    MuestraEstadoArranque(app, QStringLiteral("copiando imagenes"));
    QString error;
    if (!QFileInfo(origen).isDir()) {
        EscribeLog(app, QStringLiteral("no se puede copiar ") + origen);
    } else if (!CopiaCarpetaImagenes(origen, destino, &error)) {
        EscribeLog(app, error);
        EscribeLog(app, QStringLiteral("no se puede copiar ") + origen);
    }
    // Cleared on a failure too: the status line never stays on a copy that ended.
    MuestraEstadoArranque(app, QString());
    return QString();
}

void MuestraProgresoEmergencias(App &app, int hechas, int total)
{
    FrmInicio *form = FormularioInicio(app);
    if (!form)
        return;
    // The maximum is at least 1 because QProgressBar turns into a busy indicator when its range is
    // 0 to 0.
    form->BarraEmer1->setRange(0, std::max(total, 1));
    form->BarraEmer1->setValue(std::clamp(hechas, 0, std::max(total, 1)));
    form->BarraEmer1->setVisible(hechas < total);
    // The copy keeps the event loop busy: the bar is repainted here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MuestraFilasEmergencias(App &app, const QString &tabla, int fila, int filas)
{
    FrmInicio *form = FormularioInicio(app);
    if (!form)
        return;
    QProgressBar *barra = form->BarraEmer2;
    const int maximo = std::max(filas, 0) + 1;
    // Taken before setValue overwrites it; -1 stands for a hidden bar and forces the first
    // repaint.
    const int antes = barra->isVisible() ? barra->value() : -1;
    barra->setRange(0, maximo);
    barra->setValue(std::clamp(fila, 0, maximo));
    barra->setVisible(fila <= filas);
    if (fila <= filas)
        form->Label1->setText(fila == 0 ? tabla : tabla + u' ' + QString::number(fila) + u'/' + QString::number(filas));
    // A step of the bar is a hundredth of it: the first and last rows and
    // every hundredth in between repaint the form.
    const int paso = std::max(1, maximo / 100);
    // With 999 rows maximo is 1000 and paso 10: going from row 18 to 19 stays in step 1 and paints
    // nothing, 19 to 20 enters step 2 and repaints.
    if (antes < 0 || fila == 0 || fila >= filas || fila / paso != antes / paso)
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
