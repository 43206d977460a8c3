#pragma once

#include "backoffice/ficha_articulo_edicion.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QList>

namespace tpv {

// The article card: one article shown and corrected on the spot
// (descriptions, six barcodes, ten prices, order, button colours and
// picture, "Visible"), its stock and cost read-only. The opener sets
// CodigoDelArticuloaModificar (a code, or a barcode) and shows it modally.
// "Grabar" stores the card in one transaction and closes it (a barcode that
// another article carries is refused, the card stays); "Salir" closes it
// without writing. Both hand the article over (Resultado() true) when
// "Añadir articulo al Documento" is ticked. An article not found is told
// and the card closes.
class FrmMostrarFichaArticulo : public QDialog
{
    Q_OBJECT

public:
    explicit FrmMostrarFichaArticulo(App &app, QWidget *parent = nullptr);

    QString CodigoDelArticuloaModificar;
    QString DameMiStock;  // the opener's stock text; the card shows its own

    // True when the card closed handing its article over to the opener.
    bool Resultado() const { return m_entrega; }

    QLineEdit *Text1 = nullptr;   // Descripcion
    QLineEdit *Text2 = nullptr;   // Descripcion tactil
    QLineEdit *Text3 = nullptr;   // Referencia (locked)
    QLineEdit *Text4 = nullptr;   // Codigo Barras
    QList<QLineEdit *> Precios;   // Text5 to Text14: PVP1 to PVP10
    QLineEdit *Text15 = nullptr;  // Stock (locked)
    QLineEdit *Text16 = nullptr;  // Coste (locked)
    QList<QLineEdit *> Barras;    // Text17 to Text21: Codigo Barras 2 to 6
    QLineEdit *txtOrden = nullptr;
    QCheckBox *Check1 = nullptr;  // "Añadir articulo al Documento"
    QCheckBox *Check2 = nullptr;  // "Visible"
    ui::TouchButton *BotonMuestra = nullptr;
    ui::TouchButton *SonicClickUltra1 = nullptr;  // background colour
    ui::TouchButton *SonicClickUltra3 = nullptr;  // text colour
    ui::TouchButton *SonicClickUltra4 = nullptr;  // picture
    ui::TouchButton *SonicClickUltra5 = nullptr;  // "Borrar" the picture
    QLabel *Image1 = nullptr;
    ui::TouchButton *CmdCobrar = nullptr;  // "Grabar"
    ui::TouchButton *cmdSalir = nullptr;
    ui::TouchButton *Command3 = nullptr;   // "Enter"
    ui::TouchButton *cmdInventario = nullptr;
    QList<ui::TouchButton *> FbTeclado;
    QList<ui::TouchButton *> FpNumeros;
    ui::TouchButton *fpBtn1 = nullptr;    // ","
    ui::TouchButton *FpEspacio = nullptr;
    ui::TouchButton *fpBtn3 = nullptr;    // "<--"

    // The card's colours and picture as chosen since the load.
    QString ColorFondo;
    QString ColorTexto;
    QString RutaFoto;

    void CargaFichaArticulo();
    void Graba();
    void Sale();
    // The choices of the colour and picture buttons, as the dialogs give them.
    void EligeColor(bool fondo, const QColor &color);
    void EligeFoto(const QString &ruta);
    void MuestraFotoArticulo(const QString &ruta);

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void showEvent(QShowEvent *ev) override;

private:
    void conecta();
    void tecla(const QString &texto);
    void cierra();

    App &m_app;
    QLineEdit *m_destino = nullptr;
    bool m_cargada = false;
    FichaEdicion m_leida;  // the article as the card read it
    bool m_entrega = false;
};

} // namespace tpv
