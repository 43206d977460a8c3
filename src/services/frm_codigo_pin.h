#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QNetworkAccessManager;

namespace tpv {

// The code download window: "Sacando PIncode ..." while it makes one GET
// of the code service (PincodeDireccion), 100 ms after it shows, and closes
// itself when the answer came or the request failed. With no address it
// closes at once. It stores nothing: its caller keeps the answer.
class FRmCodigoPin : public QDialog
{
    Q_OBJECT

public:
    explicit FRmCodigoPin(App &app, QWidget *parent = nullptr);

    // Input: the most the request may take, in milliseconds.
    int PlazoMs = 30000;

    QLineEdit *TxtUrl;
    QLabel *Label3;
    QLineEdit *Text2;  // trace of the request
    QLineEdit *Text1;  // the answer
    QListWidget *List1;
    QTimer *Timer1;
    QNetworkAccessManager *Inet1;

    // Results: the answer received, trimmed (at most 4096 characters), and
    // why the request failed; both empty when no request was made.
    const QString &Respuesta() const { return m_respuesta; }
    const QString &Fallo() const { return m_fallo; }

    void Timer1_Timer();

protected:
    void showEvent(QShowEvent *event) override;

private:
    App &m_app;
    QString m_respuesta;
    QString m_fallo;
};

} // namespace tpv
