#pragma once

#include "core/totales_documento.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QStringList>


namespace tpv {

// The document codes of a list of delivery notes as shown, joined by ","
// (",AA123,AA124" -> AA0000000000123, AA0000000000124); empty items skipped.
QStringList DocumentosSerieAlbaranes(const QString &serie);

// Collects in one payment, wholly or in part, what a customer owes on a
// series of delivery notes. The caller sets UnaSerieAlbaranes and
// IMporteSerieAlbaranes (the debt) and shows it. The amount typed is
// collected on the notes in order (each note's debt first), never more than
// the debt; a cash collection goes through the automatic cash machine when
// the till works with one, before anything is written; then the receipt.
class FrmCobroDebidos2 : public QDialog
{
    Q_OBJECT

public:
    explicit FrmCobroDebidos2(App &app, QWidget *parent = nullptr);

    QString UnaSerieAlbaranes;
    Centimos IMporteSerieAlbaranes = 0;

    QLabel *Label10 = nullptr;             // "DEBIDO"
    QLabel *Label9 = nullptr;              // the debt
    ui::TouchButton *Text1 = nullptr;      // amount to collect; pressed for the keypad
    QComboBox *CmdFCobro = nullptr;        // payment method
    QStringList List1;                     // codes beside CmdFCobro
    ui::TouchButton *CmdCobrar = nullptr;  // "Cobrar"
    ui::TouchButton *cmdSalir = nullptr;   // "Salir"

    // The screen's steps, also run by tests.
    void Carga();
    void PonImporte(const QString &texto);
    void Text1_Click();
    void CmdCobrar_Click();
    QString FormaPagoCobro() const;
    // What the last collection took, in cents; 0 when none was stored.
    Centimos Cobrado() const { return m_cobrado; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool cobra(Centimos importe, bool conMovimiento);

    App &m_app;
    bool m_cargada = false;
    Centimos m_cobrado = 0;
};

} // namespace tpv
