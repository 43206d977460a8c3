/*
 * Offers the courses a dish can be moved to, and a way to cancel its group, as rows of two grids.
 * Both hold code, description and colour in that column order, and one handler copies the pressed
 * row into CursoActual and accepts the dialog. EstadoDialogos::TextoMensaje has to be set before
 * construction, because the label is composed there.
 */
#include "sales/frm_cambio_platos.h"

#include "core/app.h"
#include "core/mensajes.h"
#include "orders/curso_actual.h"
#include "state/estado_frm_modificar_linea.h"
#include "sales/frm_platos.h"
#include "ui/geometry.h"

#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tpv {

FRmCambioPlatos::FRmCambioPlatos(App &app, const QString &curso, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("FRmCambioPlatos"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto *layout = new QVBoxLayout(this);
    Label2 = new QLabel(QStringLiteral("Cambio de Orden De plato para "), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    MsAnulacion = new QTableWidget(this);
    MsAnulacion->setObjectName(QStringLiteral("MsAnulacion"));
    MSHPlatos = new QTableWidget(this);
    MSHPlatos->setObjectName(QStringLiteral("MSHPlatos"));
    for (QWidget *w : {static_cast<QWidget *>(Label2), static_cast<QWidget *>(Label1), static_cast<QWidget *>(MsAnulacion),
                       static_cast<QWidget *>(MSHPlatos)})
        layout->addWidget(w);

    const auto &d = app.state<EstadoDialogos>();
    // Cancelling is an ordinary row with code "0", so pressing it takes the same path as choosing
    // a course.
    LlenaGridPlatos(MsAnulacion, {QStringList{QStringLiteral("0"), QStringLiteral("Anular Grupo"),
                                              QString::fromLatin1(kColorPlatoDesconocido)}});
    QList<QStringList> filas;
    QString actual;
    const auto &tipos = app.state<CursoActual>().ListaTiposPlatos;
    // The list is read from index 1; the entry at index 0 is not offered.
    for (qsizetype i = 1; i < tipos.size(); ++i) {
        filas << QStringList{tipos[i].Codigo, tipos[i].Descripcion, tipos[i].Color};
        if (tipos[i].Codigo == curso)
            actual = tipos[i].Descripcion;
    }
    LlenaGridPlatos(MSHPlatos, filas);
    // With the message "Sopa" and a current course described as "Primeros" this reads "Sopa que
    // esta en los Primeros"; a course code not in the list leaves the end blank.
    Label1->setText(d.TextoMensaje + QStringLiteral(" que esta en los ") + actual);

    connect(MsAnulacion, &QTableWidget::cellClicked, this, [this](int fila, int) { pulsaFila(MsAnulacion, fila); });
    connect(MSHPlatos, &QTableWidget::cellClicked, this, [this](int fila, int) { pulsaFila(MSHPlatos, fila); });
}

void FRmCambioPlatos::pulsaFila(QTableWidget *grid, int fila)
{
    if (fila < 0 || fila >= grid->rowCount())
        return;
    // Set on a press even if the row is the current course; closing the dialog without a press
    // leaves this flag and CursoActual as they were.
    m_app.state<EstadoFrmModificarLinea>().ModificadoAlgo = true;
    auto &c = m_app.state<CursoActual>();
    c.GrupoPlatoActual = grid->item(fila, 0)->text();
    c.DescripcionPlatoActual = grid->item(fila, 1)->text();
    c.ColorPlatoActual = grid->item(fila, 2)->text();
    accept();
}

} // namespace tpv
