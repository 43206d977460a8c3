/*
 * Shows one article's card for editing and writes it back. The first showEvent loads the card into
 * the boxes and into RutaFoto, ColorFondo and ColorTexto, and keeps the card as read in m_leida;
 * Graba later builds a new card from the screen and passes both to GrabaFichaArticulo. Edits stay
 * on the screen until then, except that a chosen picture is copied to disk straight away. The
 * on-screen keys write into m_destino, the box that eventFilter last saw focused or pressed.
 * Saving and leaving both end in cierra, where Check1 decides the dialog's result.
 */
#include "backoffice/frm_mostrar_ficha_articulo.h"

#include "backoffice/frm_inventario_almacen.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "platform/vb_format.h"
#include "state/parametros_moneda.h"
#include "ui/colocados.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/teclado_letras.h"
#include "ui/mensajes_pantalla.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

namespace tpv {

namespace {

// A colour reference as the card stores it: red in the low byte.
QColor colorDeReferencia(const QString &texto, const QString &defecto)
{
    bool ok = false;
    // A blank text takes the default. The number is then split byte by byte: 255 is pure red and
    // 16711680 (255 << 16) is pure blue.
    const qlonglong v = (texto.trimmed().isEmpty() ? defecto : texto).toLongLong(&ok);
    // A text that is no number gives an invalid QColor.
    return ok ? QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)) : QColor();
}

// The inverse of colorDeReferencia: red 255, green 128, blue 0 gives 255 + 32768 = 33023. Each
// part is 0 to 255, so the bytes never overlap; transparency is not kept.
QString referenciaDeColor(const QColor &c) { return QString::number(c.red() + (c.green() << 8) + (c.blue() << 16)); }

} // namespace

// The keys of the card.
void FrmMostrarFichaArticulo::conecta()
{
    // Connects members by pointer, so the constructor calls this last, when the buttons exist. The
    // letter, digit and editing keys are connected where they are created.
    connect(CmdCobrar, &QAbstractButton::clicked, this, &FrmMostrarFichaArticulo::Graba);
    connect(cmdSalir, &QAbstractButton::clicked, this, &FrmMostrarFichaArticulo::Sale);
    // Works as a Tab key. When the focus lands on a box watched by eventFilter, that box also
    // becomes the target of the on-screen keys.
    connect(Command3, &QAbstractButton::clicked, this, [this] { focusNextChild(); });
    connect(SonicClickUltra1, &QAbstractButton::clicked, this, [this] {
        QColorDialog d(colorDeReferencia(ColorFondo, QString::fromLatin1(kColorFondoFicha)), this);
        if (m_app.dialogs().show(d) == QDialog::Accepted)
            EligeColor(true, d.selectedColor());
    });
    connect(SonicClickUltra3, &QAbstractButton::clicked, this, [this] {
        QColorDialog d(colorDeReferencia(ColorTexto, QStringLiteral("0")), this);
        if (m_app.dialogs().show(d) == QDialog::Accepted)
            EligeColor(false, d.selectedColor());
    });
    connect(SonicClickUltra4, &QAbstractButton::clicked, this, [this] {
        QFileDialog d(this, QString(), DameRutaPrograma(m_app) + QStringLiteral("/articulos"),
                      QStringLiteral("Archivos Imagenes (*.Bmp *.bmp *.jpg *.gif *.png)"));
        // A single existing file can be picked, so the first selected file is the choice.
        d.setFileMode(QFileDialog::ExistingFile);
        if (m_app.dialogs().show(d) == QDialog::Accepted && !d.selectedFiles().isEmpty())
            EligeFoto(d.selectedFiles().first());
    });
    connect(SonicClickUltra5, &QAbstractButton::clicked, this, [this] {
        // SINFOTO is the mark for "no picture": Graba stores it as the photo and
        // MuestraFotoArticulo shows nothing for it. The image file stays on disk.
        RutaFoto = QStringLiteral("SINFOTO");
        Image1->clear();
    });
    connect(cmdInventario, &QAbstractButton::clicked, this, [this] {
        FrmInventarioAlmacen inventario(m_app, this);
        // The inventory screen cuts this text at its first "#". The description is taken from the
        // box, so an edit not yet saved is what it shows.
        inventario.BuscarArticuloAlmacen = Text3->text() + u'#' + Text1->text();
        m_app.dialogs().show(inventario);
    });
}

FrmMostrarFichaArticulo::FrmMostrarFichaArticulo(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmMostrarFichaArticulo"));
    setWindowTitle(QStringLiteral("Ficha del artículo"));
    resize(1000, 720);
    const auto caja = [this](const QString &nombre, bool destino, bool bloqueada = false) {
        auto *e = new ui::TouchEdit(this);
        e->setObjectName(nombre);
        e->setReadOnly(bloqueada);
        // Just the boxes made with destino true report to eventFilter. The extra barcodes, the
        // order and the locked boxes are made without it, so the on-screen keys never write into
        // them.
        if (destino)
            e->installEventFilter(this);
        return e;
    };
    const auto boton = [this](const QString &nombre, const QString &texto) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(nombre);
        b->setMinimumSize(52, 46);
        return b;
    };
    Text3 = caja(QStringLiteral("Text3"), false, true);
    Text4 = caja(QStringLiteral("Text4"), true);
    Text1 = caja(QStringLiteral("Text1"), true);
    Text2 = caja(QStringLiteral("Text2"), true);
    // The ten price boxes are named Text5 to Text14; the extra barcodes further down take Text17
    // to Text21.
    for (int i = 0; i < 10; ++i)
        Precios.append(caja(QStringLiteral("Text") + QString::number(5 + i), true));
    Text15 = caja(QStringLiteral("Text15"), false, true);
    Text16 = caja(QStringLiteral("Text16"), false, true);
    Text15->setAlignment(Qt::AlignRight);
    Text16->setAlignment(Qt::AlignRight);
    Text15->setText(QStringLiteral("0"));
    Text16->setText(QStringLiteral("0"));
    for (int i = 0; i < 5; ++i)
        Barras.append(caja(QStringLiteral("Text") + QString::number(17 + i), false));
    txtOrden = caja(QStringLiteral("txtOrden"), false);
    txtOrden->setAlignment(Qt::AlignRight);
    txtOrden->setText(QStringLiteral("0"));
    Check1 = new QCheckBox(QStringLiteral("Añadir articulo al Documento"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(QStringLiteral("Visible"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    BotonMuestra = boton(QStringLiteral("BotonMuestra"), QStringLiteral("TEXTO PRUEBAS"));
    SonicClickUltra1 = boton(QStringLiteral("SonicClickUltra1"), QStringLiteral("..."));
    SonicClickUltra3 = boton(QStringLiteral("SonicClickUltra3"), QStringLiteral("..."));
    SonicClickUltra4 = boton(QStringLiteral("SonicClickUltra4"), QStringLiteral("..."));
    SonicClickUltra5 = boton(QStringLiteral("SonicClickUltra5"), QStringLiteral("Borrar"));
    Image1 = ui::Nombrado<QLabel>(this, QStringLiteral("Image1"));
    Image1->setFixedSize(120, 120);
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::Box);
    CmdCobrar = boton(QStringLiteral("CmdCobrar"), QStringLiteral("Grabar"));
    cmdSalir = boton(QStringLiteral("cmdSalir"), QStringLiteral("Salir"));
    Command3 = boton(QStringLiteral("Command3"), QStringLiteral("Enter"));
    cmdInventario = boton(QStringLiteral("cmdInventario"), QStringLiteral("Inventario"));
    auto *teclado = new QGridLayout;
    FbTeclado = ui::TeclasLetras(*teclado, 0, boton);
    for (ui::TouchButton *b : FbTeclado)
        connect(b, &QAbstractButton::clicked, this, [this, b] { tecla(b->caption()); });
    for (int d = 0; d < 10; ++d) {
        auto *b = boton(ui::indexedName(QStringLiteral("FpNumeros"), d), QString::number(d));
        FpNumeros.append(b);
        teclado->addWidget(b, 3, d);
        connect(b, &QAbstractButton::clicked, this, [this, d] { tecla(QString::number(d)); });
    }
    fpBtn1 = boton(QStringLiteral("fpBtn1"), QStringLiteral(","));
    FpEspacio = boton(QStringLiteral("FpEspacio"), QString());
    fpBtn3 = boton(QStringLiteral("fpBtn3"), QStringLiteral("<--"));
    teclado->addWidget(fpBtn1, 2, 7);
    teclado->addWidget(FpEspacio, 4, 0, 1, 7);
    teclado->addWidget(fpBtn3, 4, 7, 1, 3);
    // The face of the key always shows a comma, but what it types follows ComaDecimal, read at
    // each press.
    connect(fpBtn1, &QAbstractButton::clicked, this,
            [this] { tecla(m_app.state<ParametrosMoneda>().ComaDecimal ? QStringLiteral(",") : QStringLiteral(".")); });
    connect(FpEspacio, &QAbstractButton::clicked, this, [this] {
        if (m_destino)
            m_destino->setText(m_destino->text() + u' ');
    });
    connect(fpBtn3, &QAbstractButton::clicked, this, [this] {
        if (m_destino && !m_destino->text().isEmpty()) {
            // Removes the last character wherever the cursor stands, to match tecla, which adds at
            // the end. With no target or an empty box the key does nothing.
            m_destino->setText(m_destino->text().chopped(1));
            m_destino->setCursorPosition(int(m_destino->text().size()));
        }
    });
    CmdCobrar->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(6));
    cmdSalir->setPicture(ui::FrmDibujosMesas::ImageList128(1));

    auto *campos = new QGridLayout;
    // One logical column takes two grid columns, the label and its box: c = 1 puts them in columns
    // 2 and 3.
    const auto fila = [this, campos](int f, int c, const QString &etiqueta, QWidget *w) {
        campos->addWidget(new QLabel(etiqueta, this), f, c * 2);
        campos->addWidget(w, f, c * 2 + 1);
    };
    fila(0, 0, QStringLiteral("Referencia"), Text3);
    fila(0, 1, QStringLiteral("Codigo Barras"), Text4);
    fila(1, 0, QStringLiteral("Descripcion"), Text1);
    fila(1, 1, QStringLiteral("Descripcion tactil"), Text2);
    // Two prices to a row from row 2: i = 3 is PVP4, in row 2 + 3 / 2 = 3 and the right-hand
    // column.
    for (int i = 0; i < 10; ++i)
        fila(2 + i / 2, i % 2, QStringLiteral("PVP") + QString::number(i + 1), Precios[i]);
    fila(7, 0, QStringLiteral("Stock"), Text15);
    fila(7, 1, QStringLiteral("Coste"), Text16);
    // The numbering starts at 2 because Text4 holds the first barcode. The last one, i = 4, falls
    // in row 10 on the left, which leaves the right side of that row for "Orden".
    for (int i = 0; i < 5; ++i)
        fila(8 + i / 2, i % 2, QStringLiteral("Codigo Barras ") + QString::number(i + 2), Barras[i]);
    fila(10, 1, QStringLiteral("Orden"), txtOrden);
    auto *aspecto = new QHBoxLayout;
    aspecto->addWidget(Check2);
    aspecto->addWidget(new QLabel(QStringLiteral("Color FONDO"), this));
    aspecto->addWidget(SonicClickUltra1);
    aspecto->addWidget(new QLabel(QStringLiteral(" TEXTO"), this));
    aspecto->addWidget(SonicClickUltra3);
    aspecto->addWidget(BotonMuestra);
    aspecto->addWidget(new QLabel(QStringLiteral("Foto"), this));
    aspecto->addWidget(Image1);
    aspecto->addWidget(SonicClickUltra4);
    aspecto->addWidget(SonicClickUltra5);
    auto *botones = new QHBoxLayout;
    botones->addWidget(Check1);
    for (ui::TouchButton *b : {cmdInventario, Command3, CmdCobrar, cmdSalir})
        botones->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(aspecto);
    layout->addLayout(teclado);
    layout->addLayout(botones);

    conecta();
}

void FrmMostrarFichaArticulo::showEvent(QShowEvent *ev)
{
    QDialog::showEvent(ev);
    // Loaded once: a screen shown over the card (the inventory) leaves the
    // edits not yet saved as they were.
    if (!m_cargada) {
        // Set before loading, so a card that fails to load is not tried again at a later showing.
        m_cargada = true;
        CargaFichaArticulo();
    }
}

void FrmMostrarFichaArticulo::CargaFichaArticulo()
{
    Check1->setChecked(false);
    // The tpv:: prefix reaches the free function, which this method's own name would otherwise
    // hide.
    const auto leida = AtrapaPaso([&] { return tpv::CargaFichaArticulo(m_app, CodigoDelArticuloaModificar); });
    // Two different failures: no result means the read itself failed and has an error text; a
    // result with nothing in it means that the code has no article.
    if (!leida || !leida.valor()) {
        Aviso(m_app, leida ? QStringLiteral("No existe el artículo ") + CodigoDelArticuloaModificar
                           : QStringLiteral("No se puede leer el artículo: ") + leida.error());
        // Called from showEvent, so closing waits for the event loop; a direct reject would hide
        // the dialog while it is still being shown.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    const FichaEdicion &f = *leida.valor();
    Text3->setText(f.Codigo);
    Text4->setText(f.CodigoBarras);
    Text1->setText(f.Descripcion);
    Text2->setText(f.DescripcionTactil);
    Text16->setText(FormateaDosDecimales(f.Costo));
    // A price never given leaves its box as it was (empty): the save stores 0.
    for (int i = 0; i < 10; ++i)
        if (!f.PvpNulo[std::size_t(i)])
            Precios[i]->setText(TextoPrecioCaja(f.Pvp[std::size_t(i)], m_app.state<ParametrosMoneda>().ComaDecimal));
    // An article without an order keeps the "0" set by the constructor.
    if (f.Orden)
        txtOrden->setText(QString::number(*f.Orden));
    // Kept unchanged while the boxes are edited, so that Graba can pass the card as it was read
    // next to the new one.
    m_leida = f;
    Text15->setText(TextoNumero(f.Stock));
    for (int i = 0; i < 5; ++i)
        Barras[i]->setText(f.CodigosBarrasExtra[std::size_t(i)]);
    Check2->setChecked(f.Vendible);
    RutaFoto = f.Foto;
    // Cleared first because MuestraFotoArticulo sets a picture just when one loads; otherwise the
    // previous image would remain.
    Image1->clear();
    MuestraFotoArticulo(f.Foto);
    ColorFondo = f.Color;
    ColorTexto = f.ColorTexto;
    // The defaults serve the sample button alone. ColorFondo and ColorTexto stay as read, so an
    // article with no colour of its own is saved back without one.
    BotonMuestra->setBackColor(colorDeReferencia(ColorFondo, QString::fromLatin1(kColorFondoFicha)));
    BotonMuestra->setForeColor(colorDeReferencia(ColorTexto, QStringLiteral("0")));
    // The focus goes to a box without the event filter, so the on-screen keys do nothing until the
    // user enters one of the watched boxes.
    m_destino = nullptr;
    Barras.last()->setFocus();
}

void FrmMostrarFichaArticulo::MuestraFotoArticulo(const QString &ruta)
{
    if (ruta == QStringLiteral("SINFOTO"))
        return;
    QPixmap p;
    // A picture that cannot be loaded leaves the image blank, but RutaFoto keeps its path, so
    // saving does not lose it.
    if (p.load(ruta))
        Image1->setPixmap(p);
}

void FrmMostrarFichaArticulo::EligeColor(bool fondo, const QColor &color)
{
    // An invalid colour changes neither the stored value nor the sample.
    if (!color.isValid())
        return;
    // Value and sample button change together; the article itself gets the colour when Graba runs.
    if (fondo) {
        ColorFondo = referenciaDeColor(color);
        BotonMuestra->setBackColor(color);
    } else {
        ColorTexto = referenciaDeColor(color);
        BotonMuestra->setForeColor(color);
    }
}

void FrmMostrarFichaArticulo::EligeFoto(const QString &ruta)
{
    QPixmap p;
    // Tried before anything changes: a file that is not a readable image leaves the picture and
    // RutaFoto as they were.
    if (!p.load(ruta))
        return;
    Image1->setPixmap(p);
    // A picture already in the image folder is used where it is. Copying it would start by
    // removing the destination, which is then the chosen file itself.
    if (ruta.contains(QStringLiteral("imagenes_palvo"))) {
        RutaFoto = ruta;
        return;
    }
    // Copied under its own name into the program's image folder (and the
    // web menu's, where there is one).
    const QString nombre = QFileInfo(ruta).fileName();
    const auto copia = [&](const QString &carpeta) {
        QDir().mkpath(carpeta);
        const QString destino = QDir(carpeta).filePath(nombre);
        // QFile::copy refuses to overwrite, so an older file of the same name has to go first.
        QFile::remove(destino);
        if (!QFile::copy(ruta, destino)) {
            CajaSistema(m_app, QMessageBox::NoIcon, QString(),
                        QStringLiteral("Fallo al copiar la imagen ") + nombre + QStringLiteral(" en ") + destino, this);
            // The empty path tells the caller that the copy failed; the user has already seen the
            // message.
            return QString();
        }
        return destino;
    };
    const QString raiz = copia(DameRutaPrograma(m_app) + QStringLiteral("/imagenes_palvo"));
    // Without the main copy the article is left with no picture, both on the screen and in what
    // Graba will store.
    if (raiz.isEmpty()) {
        Image1->clear();
        RutaFoto = QStringLiteral("SINFOTO");
        return;
    }
    RutaFoto = raiz;
    const QString web = DameRutaPrograma(m_app) + QStringLiteral("/web/html/imagenes_palvo");
    // The web copy is extra: if it fails the user is told, but RutaFoto still points to the main
    // copy. The folder must already exist, since copia would otherwise create it.
    if (QFileInfo(web).isDir())
        copia(web);
}

void FrmMostrarFichaArticulo::tecla(const QString &texto)
{
    if (!m_destino)
        return;
    // The text goes at the end, not at the cursor, and the cursor follows it. With "12" in the
    // box, the 5 key gives "125".
    m_destino->setText(m_destino->text() + texto);
    m_destino->setCursorPosition(int(m_destino->text().size()));
}

bool FrmMostrarFichaArticulo::eventFilter(QObject *obj, QEvent *ev)
{
    // The press is watched as well as the focus, because a box that already has the focus gets no
    // new FocusIn when it is touched. The event is passed on, so the box still reacts to it.
    if (ev->type() == QEvent::FocusIn || ev->type() == QEvent::MouseButtonPress)
        if (auto *e = qobject_cast<QLineEdit *>(obj))
            m_destino = e;
    return QDialog::eventFilter(obj, ev);
}

void FrmMostrarFichaArticulo::Graba()
{
    // Starts from an empty card and takes just what can be edited, plus the code. Stock and cost
    // are shown locked and are not copied; the card as read travels separately in m_leida.
    FichaEdicion f;
    f.Codigo = Text3->text();
    f.CodigoBarras = Text4->text();
    f.Descripcion = Text1->text();
    f.DescripcionTactil = Text2->text();
    for (int i = 0; i < 10; ++i) {
        // The text is normalised first and then read with the same decimal sign. An empty or
        // unreadable price becomes 0.0, and the normalised text stays in the box even if the save
        // fails.
        Precios[i]->setText(NormalizaDecimalTexto(m_app, Precios[i]->text()));
        f.Pvp[std::size_t(i)] = NumeroDeCaja(Precios[i]->text(), m_app.state<ParametrosMoneda>().ComaDecimal).value_or(0.0);
    }
    for (int i = 0; i < 5; ++i) {
        // An empty extra barcode is stored as "0", and the box shows it too.
        if (Barras[i]->text().trimmed().isEmpty())
            Barras[i]->setText(QStringLiteral("0"));
        f.CodigosBarrasExtra[std::size_t(i)] = Barras[i]->text();
    }
    bool ok = false;
    // "12" gives 12; an empty text or "1a" leaves ok false and f.Orden unset.
    const int orden = txtOrden->text().trimmed().toInt(&ok);
    // An order that is no number leaves the stored one as it is.
    if (ok)
        f.Orden = orden;
    f.Vendible = Check2->isChecked();
    f.Color = ColorFondo;
    f.ColorTexto = ColorTexto;
    f.Foto = RutaFoto;
    try {
        // An exception ends in the message and return, so the card stays open with its edits and
        // the user can try again. cierra is reached after a save that did not throw.
        GrabaFichaArticulo(m_app, f, m_leida);
    } catch (const std::exception &e) {
        CajaSistema(m_app, QMessageBox::Critical, QStringLiteral("Ficha del artículo"),
                    QStringLiteral("No se ha grabado el artículo: ") + TextoError(e), this);
        return;
    }
    cierra();
}

// Leaves without writing the card; a picture already copied by EligeFoto stays on disk.
void FrmMostrarFichaArticulo::Sale() { cierra(); }

void FrmMostrarFichaArticulo::cierra()
{
    // The result says whether the article is to be added to the document, not whether it was
    // saved: with Check1 ticked the dialog is accepted from either key, and without it rejected
    // even after a save.
    m_entrega = Check1->isChecked();
    if (m_entrega)
        accept();
    else
        reject();
}

} // namespace tpv
