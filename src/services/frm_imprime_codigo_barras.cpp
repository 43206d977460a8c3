#include "services/frm_imprime_codigo_barras.h"

#include "core/app.h"
#include "core/avisos.h"
#include "ui/colocados.h"
#include "ui/geometry.h"
#include "ui/temporizador.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRegularExpressionValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <zint.h>

#include <memory>

namespace tpv {

namespace {

constexpr int kAnchoTwips = 4095;
constexpr int kAltoTwips = 945;

struct BorraSimbolo {
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

} // namespace

int CalculaDigitoControl(const QString &texto)
{
    if (texto.size() != 7 && texto.size() != 12)
        return 0;
    const QString relleno = QString(17 - texto.size(), u'0') + texto;
    int suma = 0;
    for (int i = 0; i < 17; ++i) {
        const QChar c = relleno.at(i);
        const int valor = c.isDigit() ? c.digitValue() : 0;
        suma += valor * (i % 2 == 0 ? 3 : 1);
    }
    return suma % 10 == 0 ? 0 : 10 - suma % 10;
}

QString CompletaCodigoEAN(const QString &digitos)
{
    return digitos + QString::number(CalculaDigitoControl(digitos));
}

QString CodigoEANValido(const QString &entrada, QString *error)
{
    const QString texto = entrada.trimmed();
    const qsizetype n = texto.size();
    auto falla = [&](const QString &mensaje) {
        if (error)
            *error = mensaje;
        return QString();
    };
    if (n <= 6 || n > 20)
        return falla(QStringLiteral("Introduzca 8 o 13 caracteres numéricos."));
    const int datos = n <= 11 ? 7 : 12;
    const QString usados = texto.left(datos + 1);
    for (QChar c : usados)
        if (!c.isDigit())
            return falla(QStringLiteral("Introduzca sólo números."));
    const QString completo = CompletaCodigoEAN(usados.left(datos));
    if (usados.size() == datos + 1 && usados != completo)
        return falla(QStringLiteral("El dígito de control no es correcto."));
    if (error)
        error->clear();
    return completo;
}

void MuestraAviso(App &app, const QString &texto)
{
    CajaAdvertencia(app, QGuiApplication::applicationDisplayName(), texto);
}

QImage DibujaCodigoEAN(const QString &codigo, double escala, QString *error)
{
    std::unique_ptr<zint_symbol, BorraSimbolo> simbolo(ZBarcode_Create());
    if (!simbolo) {
        if (error)
            *error = QString::number(ZINT_ERROR_MEMORY) + QStringLiteral(" Sin memoria para el símbolo");
        return {};
    }
    simbolo->symbology = BARCODE_EANX_CHK;
    // An EAN-8 keeps its quiet zones (11 modules a side), marked by "<" and ">".
    const bool ean8 = codigo.size() == 8;
    if (ean8) {
        simbolo->output_options |= BARCODE_QUIET_ZONES;
        simbolo->whitespace_width = 4;
    }
    const QByteArray datos = codigo.toLatin1();
    int numero = ZBarcode_Encode(simbolo.get(), reinterpret_cast<const unsigned char *>(datos.constData()), int(datos.size()));
    if (numero < ZINT_ERROR)
        numero = ZBarcode_Buffer_Vector(simbolo.get(), 0);
    if (numero >= ZINT_ERROR || !simbolo->vector) {
        // The library's number and its own description of the failure.
        if (error)
            *error = QString::number(numero) + u' ' + QString::fromUtf8(simbolo->errtxt);
        return {};
    }
    QImage imagen(int(ui::twips(kAnchoTwips) * escala), int(ui::twips(kAltoTwips) * escala), QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing, false);
    const zint_vector &v = *simbolo->vector;
    // The symbol fills the picture's height, kept in proportion.
    const double factor = std::min(imagen.width() / double(v.width), imagen.height() / double(v.height));
    p.scale(factor, factor);
    for (const zint_vector_rect *r = v.rectangles; r; r = r->next)
        p.fillRect(QRectF(r->x, r->y, r->width, r->height), Qt::black);
    p.setPen(Qt::black);
    double tamano = 0, base = 0;
    for (const zint_vector_string *s = v.strings; s; s = s->next) {
        QFont letra(QStringLiteral("DejaVu Sans"));
        letra.setPixelSize(std::max(1, int(s->fsize)));
        p.setFont(letra);
        const QString texto = QString::fromLatin1(reinterpret_cast<const char *>(s->text), s->length);
        const double ancho = p.fontMetrics().horizontalAdvance(texto);
        const double x = s->halign == 1 ? s->x : s->halign == 2 ? s->x - ancho : s->x - ancho / 2;
        p.drawText(QPointF(x, s->y), texto);
        tamano = s->fsize;
        base = s->y;
    }
    if (ean8 && v.rectangles && tamano > 0) {
        // The start guard's first bar is one module wide: "<" starts nine
        // modules before it, ">" eight after the end guard's first module.
        const zint_vector_rect *primera = v.rectangles, *ultima = v.rectangles;
        for (const zint_vector_rect *r = v.rectangles; r; r = r->next) {
            if (r->x < primera->x)
                primera = r;
            if (r->x + r->width > ultima->x + ultima->width)
                ultima = r;
        }
        const double modulo = primera->width;
        QFont letra(QStringLiteral("DejaVu Sans"));
        letra.setPixelSize(std::max(1, int(tamano)));
        p.setFont(letra);
        p.drawText(QPointF(primera->x - 9 * modulo, base), QStringLiteral("<"));
        p.drawText(QPointF(ultima->x + ultima->width + 5 * modulo, base), QStringLiteral(">"));
    }
    return imagen;
}

FrmImprimeCodigoBarras::FrmImprimeCodigoBarras(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("FrmImprimeCodigoBarras"));
    auto *caja = new QVBoxLayout(this);
    txtCodigoBarras = ui::Nombrado<QLineEdit>(this, QStringLiteral("txtCodigoBarras"));
    txtCodigoBarras->setMaxLength(13);
    txtCodigoBarras->setToolTip(QStringLiteral("Introduzca 8 ó 13 dígitos"));
    txtCodigoBarras->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    txtAlto = new QLineEdit(QStringLiteral("273"), this);
    txtAlto->setObjectName(QStringLiteral("txtAlto"));
    bGenerar = new QPushButton(QStringLiteral("&Generar EAN"), this);
    bGenerar->setObjectName(QStringLiteral("bGenerar"));
    bGenerar->setToolTip(QStringLiteral("Genera el código de barras según el número introducido"));
    imgEAN = ui::Nombrado<QLabel>(this, QStringLiteral("imgEAN"));
    imgEAN->setFixedSize(ui::twips(kAnchoTwips), ui::twips(kAltoTwips));
    imgEAN->installEventFilter(this);
    for (QWidget *w : {static_cast<QWidget *>(txtCodigoBarras), static_cast<QWidget *>(txtAlto),
                       static_cast<QWidget *>(bGenerar), static_cast<QWidget *>(imgEAN)})
        caja->addWidget(w);
    connect(bGenerar, &QPushButton::clicked, this, &FrmImprimeCodigoBarras::Generar);
    connect(txtCodigoBarras, &QLineEdit::returnPressed, this, &FrmImprimeCodigoBarras::Generar);
    connect(txtAlto, &QLineEdit::textEdited, this, [this](const QString &texto) {
        bool ok = false;
        const int alto = texto.toInt(&ok);
        if (!ok || alto <= 0) {
            txtAlto->setText(QStringLiteral("273"));
            return;
        }
        imgEAN->setFixedHeight(ui::twips(alto));
    });
    Timer1 = ui::Temporizador(this, QStringLiteral("Timer1"), &FrmImprimeCodigoBarras::EjecutaAutomatico);
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
}

void FrmImprimeCodigoBarras::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ElCodigoBarras.isEmpty())
        Timer1->start();
}

bool ImprimeCodigoBarrasEnPagina(App &app, const QString &codigo, double x, double y,
                                 const std::function<bool(const QImage &, double, double)> &pagina)
{
    FrmImprimeCodigoBarras f(app);
    f.ElCodigoBarras = codigo;
    f.Posicionx = x;
    f.Posiciony = y;
    bool pintado = false;
    f.Pagina = [&](const QImage &imagen, double px, double py) { return pintado = pagina(imagen, px, py); };
    f.EjecutaAutomatico();
    return pintado;
}

bool FrmImprimeCodigoBarras::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == imgEAN && event->type() == QEvent::MouseButtonPress) {
        ImprimeCodigoEAN();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool FrmImprimeCodigoBarras::Generar()
{
    QString error;
    const QString codigo = CodigoEANValido(txtCodigoBarras->text(), &error);
    if (codigo.isEmpty()) {
        MuestraAviso(m_app, error);
        return false;
    }
    const QImage imagen = DibujaCodigoEAN(codigo, 1.0, &error);
    if (imagen.isNull()) {
        MuestraAviso(m_app, QStringLiteral("Se ha producido un error al intentar generar el código de barras: ") + error);
        return false;
    }
    CodigoEAN = codigo;
    TipoEAN = int(codigo.size());
    txtCodigoBarras->setText(codigo);
    m_imagen = imagen;
    imgEAN->setPixmap(QPixmap::fromImage(imagen));
    return true;
}

void FrmImprimeCodigoBarras::ImprimeCodigoEAN()
{
    if (m_imagen.isNull() || !Pagina)
        return;
    if (!Pagina(m_imagen, Posicionx, Posiciony))
        MuestraAviso(m_app,
                     QStringLiteral("Se ha producido un error al intetar imprimir el código de barras: la página no admite la imagen"));
}

void FrmImprimeCodigoBarras::EjecutaAutomatico()
{
    txtCodigoBarras->setText(ElCodigoBarras.left(13));
    // A refused code prints nothing: a wrong number must not reach the page.
    if (Generar())
        ImprimeCodigoEAN();
    accept();
}

} // namespace tpv
