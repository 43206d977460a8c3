#pragma once

#include "catalogue/articulo_rapido.h"
#include "catalogue/dialogo_constructor.h"
#include "ui/declaraciones_pantalla.h"

#include <array>
#include <optional>

class QListWidgetItem;

namespace tpv {

// The quick article screen: an article created at the till (family,
// internal code, texts, ten prices, taxes, six barcodes, preparation
// places, order, weight mark) or, with EsExtra, a new extra that also joins
// the extras group CodigoExtra. An internal code that exists loads that
// article and the save updates it ("MODIFICADO" in the tag of FpGrabar).
//
// Opened for a code not found (AnadeArticuloNuevo), the main barcode holds
// CodigoArticuloNuevo, locked unless empty, the family FamiliaActual is
// chosen and the internal code, locked, is the family's first free code.
//
// The on-screen keyboard writes into the field that last had the focus
// (CampoActivo) or, while the family list has it, picks a family by letter.
// Typing a description lists the articles of similar name; touching one
// loads it. A main barcode that some article carries is refused.
//
// "Grabar" checks the code, description, family and numbers ("Falta ...",
// "... no es correcto", the form stays), stores everything in one step,
// reloads the articles and closes accepted; a failed store says "Error al
// grabar nuevo articulo ." and the cause and keeps the form. "Salir"
// stores nothing and closes rejected.
class FrmNuevoArticulo : public DialogoConstructor
{
    Q_OBJECT

public:
    explicit FrmNuevoArticulo(App &app, QWidget *parent = nullptr);

    // Set by the opener.
    bool EsExtra = false;
    QString CodigoExtra;
    bool AnadeArticuloNuevo = false;
    QString CodigoArticuloNuevo;
    QString FamiliaActual;

    // Screen state.
    QString FamiliaElegida;
    QString LugaresElegidos;
    int CampoActivo = 1;
    bool CargandoArticulo = false;
    bool TecladoEnFamilias = false;

    static constexpr int kCampos = 20;
    static constexpr const char *kModificado = "MODIFICADO";

    ui::TouchButton *FpGrabar;  // the frame's accept key
    ui::TouchButton *FpSalir;
    QLabel *Label5;  // title
    QComboBox *CMDFamilias;
    QStringList List1;  // family codes, in the order of CMDFamilias
    QLineEdit *lblcodigo;
    std::array<QLineEdit *, kCampos> txtNombre{};
    QLabel *Label4Venta;   // the tax name and " venta"
    QLabel *Label4Compra;  // the tax name and " compra"
    QComboBox *txtIva;
    QCheckBox *Check1;  // "Articulo de PESO"
    QLabel *LabelGrupo;
    QComboBox *GExtras;
    QCheckBox *pvpcero;
    QListWidget *ListLugares;
    ui::TouchButton *Command17;
    QLineEdit *cmdlugar;
    QFrame *Frame2;  // barcodes 2 to 6
    ui::TouchButton *fpBtn4;
    ui::TouchButton *fpBtn3;
    QGroupBox *Frame1;
    QListWidget *List5;
    QListWidget *List7;
    QStringList List6;  // the codes of List5's articles
    ui::TouchButton *SonicClickUltra1;
    std::array<ui::TouchButton *, 27> FbTeclado{};
    std::array<ui::TouchButton *, 10> FpNumeros{};
    ui::TouchButton *FpEspacio;
    ui::TouchButton *FpComa;
    ui::TouchButton *fpPunto;
    ui::TouchButton *fpBtn2;  // back-space
    ui::TouchButton *fpBtn1;  // "Bloq. Mayus." / "Bloq. Minus."
    ui::TouchButton *FpEnter;

    QString marcaEdicion() const;
    void CargaArticuloExistente(const QString &codigo);
    void BuscaFamiliaPorLetra(const QString &letra);
    void eligeFamilia(int indice);
    void eligeParecido(int fila);

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The article as the look-up read it; the save changes it only while
    // the stored row still holds that.
    std::optional<ArticuloRapido> m_leido;
    void preparar();
    void escribe(const QString &texto);
    void borraUltimo();
    void cambiaMayusculas();
    void siguienteCampo();
    void ComponeLugaresElegidos();
    void MarcaLugar(const QString &nombre);
    void DesmarcaLugares();
    void BuscaNombresParecidos(const QString &nombre);
    void saleDescripcion();
    void saleCodigoBarras();
    void ponMarca(const QString &marca);
    bool grabar();

    bool m_preparado = false;
};

} // namespace tpv
