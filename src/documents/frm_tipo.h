#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QString>

#include <optional>

namespace tpv {

// The chooser of the kind of stored document an operation applies to:
// ticket, invoice, delivery note or (for a copy) the last document closed
// at this till. For a copy it also offers the destination (ticket or
// invoice printer) and a copy without prices; for an annulment those are
// hidden. The question is TextoMensaje; the answer is Resultado() ("T",
// "F", "A", "U", or a whole document code found by its receipt), nothing
// after "Salir" or any other close.
class FrmTipo : public QDialog
{
    Q_OBJECT

public:
    // `anulacion`: the annulment mode; `ultimoDocumento`: the last document
    // closed here, "" hides its button.
    FrmTipo(App &app, bool anulacion, const QString &ultimoDocumento, QWidget *parent = nullptr);

    // The kind chosen, once the screen has closed with one.
    const std::optional<QString> &Resultado() const { return m_resultado; }

    QString ImpresoraElegida;  // "" the printer of the document's kind
    bool CopiaSinValorar = false;
    // The copy prints as a gift ticket (shop mode only): one line, no prices.
    bool CopiaTicketRegalo = false;
    // The copy's totals with the VAT breakdown, as an invoice's ("Seleccionar
    // para desglose IVA" ticked; un-ticking leaves it so).
    bool CopiaDesgloseIva = false;

    QLabel *Label1;
    // The destination keys' heading and note.
    QLabel *Frame2, *Label2;
    QCheckBox *Check1;
    ui::TouchButton *CmdTicket, *CmdFactura, *cMDaLBARAN, *Command1, *cmdCancelar;
    ui::TouchButton *CmdPuerto, *cmdImpresora, *Check2, *SonicClickUltra1;
    // "Recever". For a copy it asks for the customer's electronic-receipt
    // identifier; the copy of a ticket or invoice then goes to it instead of
    // the printer. For an annulment it asks for the scanned receipt code
    // and, when a stored document has it, closes with that document's
    // whole code as the answer.
    ui::TouchButton *SonicClickUltra2;
    void PideIdentificadorRecever();
    void EscaneaDocumentoRecever();
    QString ReceverQrAnulacion;  // the code last scanned
    // "Email" (a copy, where a document can be mailed as a PDF): the
    // addresses the copy is also e-mailed to, joined by "#"; "" none.
    ui::TouchButton *BtnEmail;
    QString EmailCopia;

private:
    bool m_anulacion = false;
    std::optional<QString> m_resultado;
    void elige(const QString &tipo);
    App &m_app;
};

// Registers the kind chooser for the layers below (EleccionTipoDocumento):
// this screen in its short form, the ticket, invoice and delivery note keys
// and "Salir" alone.
void RegistraEleccionTipoDocumento(App &app);

} // namespace tpv
