#pragma once

#include "customers/bonos.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>

#include <functional>
#include <optional>

namespace tpv {

// The voucher code screen: a code typed, read or picked in the voucher
// search ("Consulta") shows its voucher (article or family, uses left,
// observations, expiry, holder). In use mode "Aplicar bono" pays the line
// handed over, or with "Aplicar bono a todo el documento" every unpaid line
// of the table it covers, while uses remain: each use counts within the
// voucher's uses with its history row and rewrites the line at price 0
// marked ".BONO. ", in one transaction. In consultation mode (SoloConsulta)
// nothing can be applied.
class FrmBuscaCodigoBono : public QDialog
{
    Q_OBJECT

public:
    explicit FrmBuscaCodigoBono(App &app, QWidget *parent = nullptr);

    // The line to pay, set by the opener.
    QString Codigo;
    QString CodigoInterno;  // nlinea
    QString Producto;
    double Cantidad = 0;
    QString Punitario;
    QString Mesa;
    bool SoloConsulta = false;

    QLineEdit *Text1 = nullptr;
    ui::TouchButton *Command2 = nullptr;  // "Consulta"
    QCheckBox *Check1 = nullptr;          // the whole document
    QLabel *Label8 = nullptr;             // "Aplicable a familia" / "Aplicable a articulo"
    QLabel *Label9 = nullptr;             // article or family
    QLabel *Label1 = nullptr;             // uses left
    QLabel *Label3 = nullptr;             // observations
    QLabel *Label6 = nullptr;             // expiry
    QLabel *Label11 = nullptr;            // holder
    ui::TouchButton *SonicClickUltra1 = nullptr;  // "Aplicar bono"
    ui::TouchButton *Command1 = nullptr;          // "Salir"
    QTimer *Timer1 = nullptr;

    // Looks the code up and shows its voucher; with `aplica`, takes one use
    // for the line held in the members.
    void TrataCodigoBono(const QString &codigo, bool aplica);
    void Aplicar();
    void Consulta();
    void RevisaDiferido();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool CompruebaBono(const Bono &b);
    bool CompruebaArticuloBono(const QString &articulo, const QString &codigoBono, bool familia);
    QString DameNombreClienteBono(const QString &codInterno, const QString &nombre);
    QString textoNoValido(const Bono &b) const;
    QString textoCaducado(const Bono &b) const;
    // Runs `paso` with the members set from every unpaid line of the sale.
    void porLineas(const std::function<void()> &paso);

    App &m_app;
};

} // namespace tpv
