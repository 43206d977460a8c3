#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>

#include <optional>

namespace tpv {

// Pays one order line of an open table with the loyalty points of a
// customer card. Set before it is shown: the line (Mesa, CodigoInterno,
// Producto, Cantidad, Punitario as text) and the article's points per unit
// of currency (ImportePuntos). The card is typed or read into Text1 (looked
// up 300 ms after the last change), or picked ("Consulta"); "Canjear
// puntos" shows only while the card covers the points the line needs.
// Everything it does is in the database; it hands nothing back.
class FrmBuscacodigoPuntos : public QDialog
{
    Q_OBJECT

public:
    explicit FrmBuscacodigoPuntos(App &app, QWidget *parent = nullptr);

    QString Codigo;
    QString CodigoInterno;
    QString Producto;
    double Cantidad = 0;
    QString Documento;
    QString Punitario;
    QString Mesa;
    bool SoloConsulta = false;
    int ImportePuntos = 0;

    QLabel *Label2 = nullptr;  // "Introduzca codigo"
    QLineEdit *Text1 = nullptr;
    ui::TouchButton *Boton1 = nullptr;  // look up now
    QLabel *Label1 = nullptr;  // points on the card
    QLabel *Label3 = nullptr;  // points needed
    ui::TouchButton *SonicClickUltra1 = nullptr;  // "Canjear puntos"
    ui::TouchButton *Command2 = nullptr;          // "Consulta"
    ui::TouchButton *Command1 = nullptr;          // "Salir"
    QTimer *Timer1 = nullptr;

    long long PuntosNecesarios = 0;
    std::optional<double> PuntosDisponibles;  // of the card found last
    QString CodInternoEncontrado;

    void BuscaTarjetaPuntos(const QString &codigo);
    void Consulta();
    void Canjear();
    bool HayPuntosSuficientes() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    App &m_app;
};

} // namespace tpv
