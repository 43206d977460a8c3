#pragma once

#include "access/frm_apertura_sesion.h"

#include <QByteArray>

class QTimer;

namespace tpv {

// Those of the fingerprint lock screen: app.state<EstadoFrmAperturaSesionHuella>().
struct EstadoFrmAperturaSesionHuella : BanderasAperturaSesion {};

// The lock screen with the fingerprint reader (the reader attached in
// EstadoLectorHuellas). It answers with a permission group, never with the
// credential: a typed or read entry gives the group of that credential
// (DameGrupoCredenciales) and is refused with a notice when it has none; a
// recognised finger gives its operator's group and makes that operator
// OperadorIdentificado. It closes 200 ms after an accept, an exit or a
// shutdown hand-over from a key (TmrSalida); the countdown's hand-over
// closes it at once.
class FrmAperturaSesionHuella : public FrmAperturaSesion
{
    Q_OBJECT

public:
    explicit FrmAperturaSesionHuella(App &app, QWidget *parent = nullptr);
    ~FrmAperturaSesionHuella() override;

    QLabel *LblNombre;  // the recognised operator, or the fingerprint message
    QLabel *IMAGE1;     // the fingerprint result picture
    QTimer *TmrSalida;  // the delayed close

    void AceptarAperturaSesion() override;
    // A completed capture of the reader: the stored templates of the
    // operators are tried in list order, slots 1 to 10; *estado becomes 1
    // for each one that does not match. A match accepts.
    void capturaCompleta(const QByteArray &muestra, int *estado);
    void TmrSalida_Timer();

protected:
    void cierra(int resultado, bool enseguida) override;

private:
    QString m_resultadoHuella;  // the matched operator's group, pending
    int m_resultadoCierre = 0;
};

} // namespace tpv
