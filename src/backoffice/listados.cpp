#include "backoffice/listados.h"

#include "core/app.h"
#include "core/formato.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QFont>
#include <QListWidget>

#include <cmath>

namespace tpv {

QString ComponeLineaColumnas(const QString &textos, const QString &alineaciones, int ancho, const QString &tamanos,
                             int margen)
{
    QString linea(qMax(margen, 0), u' ');
    if (textos.isEmpty())
        return linea;
    const QStringList celdas = textos.split(u'#');
    QStringList alin = alineaciones.split(u'#');
    QStringList tam = tamanos.split(u'#');
    while (alin.size() < celdas.size())
        alin << QString();
    while (tam.size() < celdas.size())
        tam << QString();
    const qsizetype n = celdas.size();
    const int columna = int(std::nearbyint(double(ancho) / double(n)));
    int posicion = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (celdas[i].isEmpty())
            continue;
        int columnas = 1;
        while (i + columnas < n && celdas[i + columnas].isEmpty())
            ++columnas;
        const bool ultima = i + columnas >= n;
        const int anchoCelda = ultima ? qMax(ancho - posicion, 0) : columnas * columna;
        QString texto = celdas[i];
        const int a = alin[i].isEmpty() ? 1 : alin[i].toInt();
        linea += FormateaColumna(texto, a, anchoCelda, tam[i]);
        posicion += columnas * columna;
    }
    return linea;
}

QString TextoVisibleLinea(const QString &linea)
{
    QString t;
    for (qsizetype i = 0; i < linea.size(); ++i) {
        if (linea[i] == QChar(27) && i + 2 < linea.size() && linea[i + 1] == QChar(33)) {
            i += 2;
            continue;
        }
        if (linea[i].unicode() >= 32)
            t += linea[i];
    }
    return t;
}

FrmImprimir::FrmImprimir(App &app, const QStringList &lineas, QWidget *parent)
    : QDialog(parent)
{
    (void)app;
    setObjectName(QStringLiteral("FrmImprimir"));
    setWindowTitle(QStringLiteral("Listado"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    ui::applyDialogStyle(*this);
    resize(640, 700);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(10, 10, 620, 580);
    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::Monospace);
    courier.setPointSize(10);
    courier.setBold(true);
    List1->setFont(courier);
    for (const QString &l : lineas)
        List1->addItem(TextoVisibleLinea(l));
    CmdSalir = new ui::TouchButton(QStringLiteral("Salir"), this);
    CmdSalir->setObjectName(QStringLiteral("CmdSalir"));
    CmdSalir->setGeometry(500, 600, 130, 90);
    connect(CmdSalir, &ui::TouchButton::clicked, this, &QDialog::accept);
}

void MuestraListado(App &app, const QStringList &lineas, QWidget *parent)
{
    FrmImprimir visor(app, lineas, parent);
    app.dialogs().show(visor);
}

} // namespace tpv
