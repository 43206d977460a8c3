#pragma once

#include "documents/documentos_emitidos.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>

#include <optional>

namespace tpv {

// One stored document (header, payment, totals and lines), read only,
// ending with "¿Es correcto el documento seleccionado?", answered in
// Resultado(): true once "Aceptar" closed it. Opened to confirm an annulment
// (`seTrataAnulacion`), a QR-paid document is refused and only "Cancelar"
// stays; an invoiced delivery note is stamped "FACTURADO" and "Aceptar"
// then refuses to close. A code no stored document has opens the window
// without document data (std::nullopt): its fields keep their empty
// captions, and both keys work as usual.
class FrmVerDocumento : public QDialog
{
    Q_OBJECT

public:
    FrmVerDocumento(App &app, const DocumentoEmitido &doc, QWidget *parent = nullptr, bool seTrataAnulacion = true);
    FrmVerDocumento(App &app, std::nullopt_t, QWidget *parent = nullptr, bool seTrataAnulacion = true);

    const bool SeTrataAnulacion;
    QLabel *LblCabecera;
    QLabel *TxtCliente, *LblNombreCliente, *Label3, *Label2, *LblComensales, *LblCaja, *LblHora, *Text2, *Text4,
        *Label4, *CmdFormaPago1, *LblPvp1, *CmdFormaPago2, *LblPvp2, *Label24, *LblBase, *LblIva, *LblTotal, *Label10,
        *Label25, *Label26;
    QCheckBox *Check2;
    QTableWidget *Lineas;
    ui::TouchButton *CmdAceptar, *cmdCancelar;

    // The document was confirmed ("Aceptar").
    bool Resultado() const { return m_confirmado; }

private:
    FrmVerDocumento(App &app, const DocumentoEmitido *doc, QWidget *parent, bool seTrataAnulacion);

    App &m_app;
    bool m_confirmado = false;
};

// The window over a stored document to view, or without document data when
// no document has the code looked up (doc empty); how it is left is not
// asked.
void MuestraDocumentoEmitido(App &app, const std::optional<DocumentoEmitido> &doc, QWidget *parent = nullptr);

// The QR payments of the open period (FrmAvisosZapper); a touch on one shows
// its issued document.
void MuestraAvisosZapper(App &app, QWidget *padre);

// Registers the viewer of issued documents (VisorDocumentos).
void RegistraVisorDocumentos(App &app);

} // namespace tpv
