#pragma once

#include "payment/cobro_debidos.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>

namespace tpv {

// The debt collection screen: collects, wholly or in part, what a sales
// document sold on credit still owes (a negative amount refunds what is
// owed to the customer). The caller sets DocumentoCobroDebido (empty: the
// screen asks for the document's type and number) and shows it. A cash
// collection goes through the automatic cash machine and a card one
// through the card terminal, before anything is written; the collection
// is then stored in one transaction (refunded through its peer when it
// cannot be), only while the document still owes what was shown.
class FrmCobroDebidos : public QDialog
{
    Q_OBJECT

public:
    explicit FrmCobroDebidos(App &app, QWidget *parent = nullptr);

    QString DocumentoCobroDebido;

    QLabel *Label1 = nullptr;   // customer
    QLabel *Label2 = nullptr;   // date
    QLabel *Label6 = nullptr;   // base
    QLabel *Label7 = nullptr;   // tax
    QLabel *Label8 = nullptr;   // total
    QLabel *Label9 = nullptr;   // owed
    ui::TouchButton *Text1 = nullptr;    // amount to collect; pressed for the keypad
    QComboBox *CmdFCobro = nullptr;      // payment methods
    ui::TouchButton *Text3 = nullptr;    // observations; pressed for the text prompt
    QCheckBox *Check1 = nullptr;         // "Fraccionar cobros"
    ui::TouchButton *CmdCobrar = nullptr;
    ui::TouchButton *cmdSalir = nullptr;

    // The screen's steps, also run by tests.
    void CargaDocumentoDebido(const QString &documento);
    void PonImporte(const QString &texto);
    void Text1_Click();
    void Text3_Click();
    void CmdCobrar_Click();
    // The document's payment plan at opening: a plan covering part of the
    // total proposes the rest and hides Check1; one covering it all closes
    // the screen. False when it closes.
    bool MuestraRestoPrevision();
    // At Cobrar: false (with its notice) while a plan covers the total; a
    // partial plan locks the amount.
    bool PermiteCobroPrevision();
    const DocumentoDebido &Documento() const { return m_doc; }
    const QList<FormaCobroDebido> &Formas() const { return m_formas; }
    // The method chosen; empty when none.
    QString FormaCobroElegida() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool preguntaDocumento();

    App &m_app;
    DocumentoDebido m_doc;
    QList<FormaCobroDebido> m_formas;
    bool m_abierta = false;
};

} // namespace tpv
