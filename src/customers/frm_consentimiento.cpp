/*
 * A list of text lines is loaded from a file, rebuilt from five typed values, written back or
 * handed to the listing preview. The list widget holds the working text while the window is open,
 * and saving and printing both take it through Items(). The path is worked out once, in the
 * constructor, so loading and saving use the same file. Lines rebuilt from the boxes stay on the
 * screen only until the save key is pressed.
 */
#include "customers/frm_consentimiento.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/puntero_raton.h"
#include "customers/consentimiento.h"
#include "state/ajustes_impresoras.h"
#include "state/listado_visor.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/pulsaciones.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"
#include "core/servicios.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace tpv {

FrmConsentimiento::FrmConsentimiento(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaVentana(*this, QStringLiteral("FrmConsentimiento"), QStringLiteral("Política de privacidad"), {900, 650});
    auto *rejilla = new QGridLayout(this);
    // Adds one captioned row; the object name follows the row number, so row 0 gives Text1 and row
    // 4 gives Text5.
    const auto caja = [&](const QString &titulo, int fila) {
        rejilla->addWidget(new QLabel(titulo, this), fila, 0);
        auto *t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("Text%1").arg(fila + 1));
        rejilla->addWidget(t, fila, 1, 1, 3);
        return t;
    };
    Text1 = caja(QStringLiteral("Responsable"), 0);
    Text2 = caja(QStringLiteral("Cif"), 1);
    Text3 = caja(QStringLiteral("Dirección"), 2);
    Text4 = caja(QStringLiteral("Email"), 3);
    Text5 = caja(QStringLiteral("Telefono"), 4);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setWordWrap(true);
    rejilla->addWidget(List1, 5, 0, 1, 4);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    rejilla->addWidget(Label1, 6, 0, 1, 4);
    const auto boton = [&](const char *nombre, const QString &texto, const QPixmap &dibujo, int columna) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setPicture(dibujo);
        b->setMinimumHeight(60);
        rejilla->addWidget(b, 7, columna);
        return b;
    };
    SonicClickUltra1 = boton("SonicClickUltra1", QStringLiteral("Documento"), ui::FrmDibujosMesas::ImageList128(33), 0);
    SonicClickUltra3 = boton("SonicClickUltra3", QStringLiteral("Grabar"), ui::FrmDibujosMesas::NuevosimagenBotones48(6), 1);
    SonicClickUltra2 = boton("SonicClickUltra2", QStringLiteral("Imprimir"), ui::FrmDibujosMesas::ImageList128(10), 2);
    Command1 = boton("Command1", QStringLiteral("Salir"), ui::FrmDibujosMesas::ImageList128(1), 3);
    ui::ConectaPulsaciones(this, {{SonicClickUltra1, &FrmConsentimiento::Documento},
                                  {SonicClickUltra3, &FrmConsentimiento::Grabar},
                                  {SonicClickUltra2, &FrmConsentimiento::Imprimir}, {Command1, &QDialog::reject}});

    m_ruta = RutaDocumentoConsentimiento(m_app);
    Label1->setText(m_ruta);
    // A missing file is no error: the list starts empty and the text can be made from the five
    // boxes. The wait pointer lasts until this block ends.
    if (QFile::exists(m_ruta)) {
        const PunteroEsperaMientras espera;
        List1->addItems(CargaDocumentoConsentimiento(m_ruta));
    }
}

QStringList FrmConsentimiento::Items() const
{
    QStringList items;
    for (int i = 0; i < List1->count(); ++i)
        items << List1->item(i)->text();
    return items;
}

void FrmConsentimiento::Documento()
{
    // addItems appends, so without this the new text would follow the old one.
    List1->clear();
    List1->addItems(DocumentoConsentimientoPorDefecto(
        {Text1->text(), Text2->text(), Text3->text(), Text4->text(), Text5->text()}));
}

void FrmConsentimiento::Grabar()
{
    // A failed save leaves the list as it was, so the operator can press the key again.
    if (!GrabaDocumentoConsentimiento(m_ruta, Items())) {
        Aviso(m_app, QStringLiteral("No se pudo grabar el documento ") + m_ruta);
        return;
    }
    AvisoTemporal(m_app, QStringLiteral("Documento grabado"));
}

void FrmConsentimiento::Imprimir()
{
    // toInt gives 0 for blank or non-numeric text, and 0 or less falls back to 40: "48 " prints at
    // 48, "abc" at 40.
    const int ancho = m_app.state<AjustesImpresoras>().AnchoTicket.trimmed().toInt();
    Servicio<ImpresionListados>(m_app).MuestraPreparado(m_app, LineasImpresionConsentimiento(Items(), ancho > 0 ? ancho : 40), this);
}

} // namespace tpv
