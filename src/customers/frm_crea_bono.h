#pragma once

#include "customers/bonos.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>

#include <array>
#include <optional>

namespace tpv {

// The fields the voucher and VIP voucher screens check before storing.
struct CamposBono {
    QLineEdit *Codigo = nullptr;
    QLineEdit *Nombre = nullptr;
    QLineEdit *Articulo = nullptr;
    QLineEdit *Maximo = nullptr;
    QCheckBox *Caduca = nullptr;
    QLineEdit *Dia = nullptr;
    QComboBox *Mes = nullptr;
    QLineEdit *Ano = nullptr;
    double Anadido = 0;  // units carried over into the maximum
};
enum class CampoBono { Ninguno, Codigo, Nombre, Articulo, Maximo, Fecha };
// The first field that fails, its message told (a timed notice) and a bad
// maximum or day emptied: card code, name and article not blank, a maximum
// (with the units carried over) above 0, and, when the voucher expires, a valid expiry date.
CampoBono CompruebaCamposBono(App &app, const CamposBono &campos);

// A voucher's holder chosen on the customer picker: his internal code and
// name, or nothing when the picker was left. The sale keeps its own
// customer.
struct TitularBono {
    QString Codigo;
    QString Nombre;
};
std::optional<TitularBono> EligeTitularBono(App &app, QWidget *parent);

// The voucher creation screen. Set before it is shown: NombreBono (the
// proposed name) and CodigoBono (the article being sold). A card code,
// typed, keyed or read, shows the voucher stored under it 250 ms later; a
// name proposes the units and the article of the latest voucher of that
// name. "Grabar" stores the voucher (a blank code becomes today's
// "DDMMYYHHmmss"), after retiring an expired voucher of the same code, or
// with the operator's consent carrying an active one's remaining units over
// or annulling it; the retirement and the new voucher are one transaction,
// refused when the stored voucher was used meanwhile. The receipt of the
// new voucher is printed after it is stored.
class FrmCreaBono : public QDialog
{
    Q_OBJECT

public:
    explicit FrmCreaBono(App &app, QWidget *parent = nullptr);

    QString NombreBono;
    QString CodigoBono;

    // 0 card code, 1 name, 2 maximum, 3 observations (read only), 4 day,
    // 5 year, 6 days until expiry (4 to 6 hidden), 7 units left.
    std::array<QLineEdit *, 8> TxtCodigo{};
    QLabel *LblMaximo = nullptr;    // "Maximo inicial" / "Añadir" / "Maximo"
    QLabel *LblRestante = nullptr;  // "Restante"
    QLineEdit *TxtArticuloBono = nullptr;
    QLabel *Label6 = nullptr;       // "Pertenece a la familia ..."
    QLineEdit *Text4 = nullptr;     // customer
    QCheckBox *Check2 = nullptr;    // "Tiene Caducidad"
    QCheckBox *Check3 = nullptr;    // "Bono aplicable a familia"
    QDateEdit *DTPicker1 = nullptr;
    QComboBox *Combo1 = nullptr;    // month of the hidden date group
    ui::TouchButton *Command1 = nullptr;  // "Grabar"
    ui::TouchButton *cmdSalir = nullptr;
    ui::TouchButton *Command2 = nullptr;  // article "Buscar"
    ui::TouchButton *Command3 = nullptr;  // customer "Buscar"
    QTimer *Timer2 = nullptr;

    int CampoActual = 0;

    // The codes kept beside the article box, Label6 and the customer box.
    QString CodigoArticuloBono() const { return m_codArticulo; }
    QString CodigoLabel6() const { return m_codLabel6; }
    QString CodigoCliente() const { return m_codCliente; }
    bool FamiliaActiva() const { return m_familia; }

    void CargaBonoTarjeta();
    void BuscaArticulo();
    void BuscaCliente();
    // An on-screen key: a letter or digit, "<--" or "Enter".
    void Tecla(const QString &tecla);
    void Grabar();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // What "Grabar" does with a voucher already stored under the code.
    struct Comprobacion {
        bool tomado = false;
        std::optional<RetiradaBono> retirada;
        double anadir = 0;   // units carried over
    };
    void CargaBonoNombre(const QString &nombre);
    Comprobacion CompruebaBonoExistente(const QString &codigo);
    bool ValidaDatosBono(double anadido);
    void familiaTocada(bool marcada);
    void diasCaducidad(const QString &texto);
    void aviso(const QString &texto);
    void foco(int campo);
    bool caducadoAlCrear(const Bono &b) const;
    QString ahoraTexto() const;

    App &m_app;
    QString m_codArticulo;
    QString m_codLabel6;
    QString m_codCliente = QStringLiteral("0");
    bool m_familia = false;
    bool m_caduca = false;
    bool m_bloqueoFamilia = false;
    bool m_cargando = false;
};

} // namespace tpv
