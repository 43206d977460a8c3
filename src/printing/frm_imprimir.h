#pragma once

#include "state/linea_ticket.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <QWidget>

namespace tpv {

class SuperficiePagina;

// One page of the preview, drawn with the page-drawing routine of the
// printed pages (DibujaPaginaListado).
class HojaImprimir : public QWidget
{
    Q_OBJECT

public:
    HojaImprimir(App &app, int pagina, QWidget *parent);
    int pagina() const { return m_pagina; }
    // Draws the page on any surface (the screen's paint, a test page).
    void Dibuja(SuperficiePagina &superficie) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    App &m_app;
    int m_pagina;
};

// The paged print preview: the listing PeticionImprimir::LineasListado shown
// 25 entries a page, much as it prints, with its print key. What it shows is
// chosen at load by the caller's requests (PeticionImprimir): the caller's
// order list, document lines, the open tables with their pending lines, a
// prepared listing, or else the open table's lines in the remembered detail
// state ("DetallesIMP").
class FrmImprimir : public QDialog
{
    Q_OBJECT

public:
    explicit FrmImprimir(App &app, QWidget *parent = nullptr);

    int PaginaActual = 1;
    int TotalPaginas = 1;
    int PrimeraPagina = 1;
    bool VerTodoPendiente = false;

    QFrame *FrameCentrado;
    QList<HojaImprimir *> Hoja;   // one page each
    QLabel *Label1;
    ui::TouchButton *cmdSalir, *Command2, *Command1, *Command3, *Command5, *OptRecibo, *command4;

    // Pages the listing anew from page 1.
    void PaginaListado();
    void Siguiente();
    void Anterior();
    void Imprimir();
    void CambiaDetalle();
    void TodoPendiente();
    void PendienteOperador();
    void Salir();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void done(int r) override;

private:
    void etiqueta();
    void muestraDetalle();
    App &m_app;
};

// Shows the preview modally with what the caller left in PeticionImprimir.
void MuestraImprimir(App &app, QWidget *parent = nullptr);

// Shows a listing the caller built (its first line first) in the preview,
// as it is, without the receipt option.
void MuestraListadoPreparado(App &app, const QStringList &lineas, QWidget *parent = nullptr);

// Shows document lines (index 0 unused) in the preview's document-lines
// mode: laid out as a table's listing, without a table title, their total
// and then `anadido` when it is not empty. The lines being printed are put
// back afterwards.
void MuestraLineasDocumento(App &app, const QList<LineaTicket> &lineas, const QString &anadido, QWidget *parent = nullptr);

} // namespace tpv
