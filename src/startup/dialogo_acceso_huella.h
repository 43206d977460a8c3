#pragma once

#include "startup/dialogo_acceso.h"

#include <QByteArray>

namespace tpv {

// The login dialog with the fingerprint reader (the reader attached in
// EstadoLectorHuellas). A finger laid on the reader is compared with the
// templates of the loaded operators, in list order and slots 1 to 10; the
// first match becomes OperadorIdentificado and is judged by its operator
// code (TagCantidad) as a typed code would be. Long codes are judged only
// by the accept key. IMAGE1, LblNombre and lblmasdatos show the result and
// go back to waiting 1000 ms later (Timer2).
class VerificationDialog2 : public VerificationDialog2Sinhuella
{
    Q_OBJECT

public:
    explicit VerificationDialog2(App &app, FrmInicio *inicio = nullptr, QWidget *parent = nullptr);
    ~VerificationDialog2() override;

    QLabel *IMAGE1;
    QLabel *LblNombre;
    QLabel *lblmasdatos;
    QTimer *Timer2;

    // The reader's capture event; *estado becomes 1 for each stored
    // template the finger does not match.
    void capturaCompleta(const QByteArray &muestra, int *estado);
    void Timer2_Timer();

protected:
    bool validaCodigosLargos() const override { return false; }
    QString lineaReinicioCajon() const override;
    bool repintaAlPasarOffline() const override { return false; }
    void antesEntradaAutomatica() override;

private:
    void muestraEspera();
};

} // namespace tpv
