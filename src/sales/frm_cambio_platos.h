#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>

namespace tpv {

// Changes the course of a dish of a set menu. In: TextoMensaje the dish's
// text, `curso` its course code. MsAnulacion offers the no-course entry
// ("0", "Anular Grupo", light yellow), MSHPlatos the course types; a row
// pressed makes it the current course (GrupoPlatoActual,
// DescripcionPlatoActual, ColorPlatoActual), sets the line editor's
// ModificadoAlgo and closes the form. Label1 reads "<dish> que esta en los <course name>".
class FRmCambioPlatos : public QDialog
{
    Q_OBJECT

public:
    FRmCambioPlatos(App &app, const QString &curso, QWidget *parent = nullptr);

    QLabel *Label2;  // the fixed heading
    QLabel *Label1;
    QTableWidget *MsAnulacion;
    QTableWidget *MSHPlatos;

    void pulsaFila(QTableWidget *grid, int fila);

private:
    App &m_app;
};

} // namespace tpv
