#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>

#include <array>

namespace tpv {

// The privacy consent form: the document of the program folder (List1, its
// path in Label1), made anew from the business data of Text1 to Text5
// ("Documento"), saved ("Grabar") and shown for printing ("Imprimir").
// Writes nothing to the database.
class FrmConsentimiento : public QDialog
{
    Q_OBJECT

public:
    explicit FrmConsentimiento(App &app, QWidget *parent = nullptr);

    QListWidget *List1 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;  // "Responsable"
    QLineEdit *Text2 = nullptr;  // "Cif"
    QLineEdit *Text3 = nullptr;  // "Dirección"
    QLineEdit *Text4 = nullptr;  // "Email"
    QLineEdit *Text5 = nullptr;  // "Telefono"
    ui::TouchButton *SonicClickUltra1 = nullptr;  // "Documento"
    ui::TouchButton *SonicClickUltra3 = nullptr;  // "Grabar"
    ui::TouchButton *SonicClickUltra2 = nullptr;  // "Imprimir"
    ui::TouchButton *Command1 = nullptr;          // "Salir"

    void Documento();
    void Grabar();
    void Imprimir();
    QStringList Items() const;

private:
    App &m_app;
    QString m_ruta;
};

} // namespace tpv
