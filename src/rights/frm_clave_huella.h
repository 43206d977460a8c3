#pragma once

#include "rights/frm_clave.h"

#include <QByteArray>
#include <QPixmap>

class QTimer;

namespace tpv {

// The password keypad with the fingerprint reader: an operator may answer
// with a finger instead of typing. A recognised finger answers
// "<operator code>#<group>" in Respuesta() (a typed answer never holds
// '#'). It closes 200 ms after an accept or the exit key (TmrSalida).
// The reader is the one attached in EstadoLectorHuellas; its captures
// arrive in HuellaCapturada.
class FrmClaveHuella : public FrmClave
{
    Q_OBJECT

public:
    explicit FrmClaveHuella(App &app, QWidget *parent = nullptr);
    ~FrmClaveHuella() override;

    QLabel *LblNombre;  // the recognised operator, or the fingerprint message
    QLabel *IMAGE1;     // result picture
    QTimer *TmrSalida;  // delayed close

    // ImageList1: 2 a failed fingerprint, 3 a recognised one.
    static QPixmap ImageList1(int indice);

    // A completed capture: looks for the finger among the operators'
    // templates; *estado becomes 1 for each template it does not match.
    void HuellaCapturada(const QByteArray &muestra, int *estado);

protected:
    void pasoAceptar() override;
    void pasoSalir() override;
    void load() override;

private:
    void cierraTrasPausa(int resultado);

    QString HuellaPendiente;
    int m_resultado = 0;
};

} // namespace tpv
