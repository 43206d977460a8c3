#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QStringList>
#include <array>

namespace tpv {

// The staff attendance dialog: an operator identifies with a card or
// wristband code (keypad or reader), the dialog proposes the next movement
// (an entry when outside or never clocked, an exit when inside) with its
// type, and "Acpetar" stores it (GrabaFichaje), prints the slip when
// ReciboPresencia is "SI" and, when nobody is left clocked in, offers to
// power the station off. Resultado() is true after a movement, false after
// "Cancelar" or any other way out.
class FrmControlPresencia : public QDialog
{
    Q_OBJECT

public:
    explicit FrmControlPresencia(App &app, QWidget *parent = nullptr);

    QLineEdit *Text1 = nullptr;                   // the code, masked
    std::array<ui::TouchButton *, 10> Numeros{};  // digit keys
    std::array<ui::TouchButton *, 2> Aceptarr{};  // 0 accept, 1 clear
    QLabel *Label1 = nullptr;
    QLabel *LblNombre = nullptr;                  // the operator; its code in property "tag"
    QFrame *Frame1 = nullptr;                     // the movement panel
    QLabel *Label2 = nullptr;                     // "ENTRADA" or "SALIDA"
    QComboBox *Combo1 = nullptr;                  // movement types
    QCheckBox *Check1 = nullptr;                  // "Incidencias"
    QLabel *Label5 = nullptr;
    QLineEdit *TxtObserva = nullptr;              // observations, 50 characters
    ui::TouchButton *CmdTeclado = nullptr;
    ui::TouchButton *Command1 = nullptr;          // clock
    ui::TouchButton *Command2 = nullptr;          // cancel
    ui::TouchButton *Command3 = nullptr;          // reconnect to the outside system

    bool EsEntrada = false;
    // The outside movement kind chosen in Combo1 (outside system loaded).
    QString IdIncidenciaElegida;

    // Runs the identification on the code in Text1 (the readers put their
    // code there first).
    void MarcaOperadorTarjetas();
    // The operator identified ("0" none).
    QString operadorIdentificado() const;

    // True once the movement key has run (the movement stored or told).
    bool Resultado() const { return m_fichado; }

protected:
    void IdentificaOperador();

    App &m_app;
    // The operator code a recognised finger hands to the identification
    // it starts; empty otherwise.
    QString m_huella;
    // The code box left empty or blank, by the clear key or by typing, puts
    // the dialog back with no operator (the fingerprint form).
    bool m_vacioSinOperador = false;
    // The movement key marks its stages in the day log (the fingerprint
    // form).
    bool m_registraPasos = false;
    void sinOperador();

private:
    void CargaIncidencias(bool incidencias);
    void EnviaFichajeWeb();
    QStringList m_idsIncidencias;  // parallel to Combo1 (List1)
    bool m_fichado = false;
    void Numeros_Click(int indice);
    void Aceptarr_Click(int indice);
    void Command1_Click();
};

// The attendance dialog of the fingerprint logins: the same form, and a
// finger on the reader (EstadoLectorHuellas) identifies its operator, as
// his card would. A finger that matches no template shows "No hay huellas
// registradas".
class FrmControlPresenciaHuella : public FrmControlPresencia
{
    Q_OBJECT

public:
    explicit FrmControlPresenciaHuella(App &app, QWidget *parent = nullptr);

    QLabel *IMAGE1 = nullptr;  // the reading's result picture

    void HuellaCapturada(const QByteArray &muestra, int *estado);
};

} // namespace tpv
