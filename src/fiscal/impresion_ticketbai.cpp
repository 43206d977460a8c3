/*
 * Prepares the TicketBAI part of a printed document: its print settings, its identifier cut into
 * lines, and the QR picture of its verification address. LeeHuellaTicketBai takes the stored
 * "address#identifier" text and puts both halves into the shared EstadoFacturacionCertificada.
 * generaDAtosFicheroQrTBAI calls it first, then reads the address back from that state and passes
 * it through a data file to the encoder, which leaves a bitmap at a fixed path. The two
 * PartirHuella functions keep no state; they differ in measuring by font width or by character
 * count.
 */
#include "fiscal/impresion_ticketbai.h"

#include "core/fuente_impresion.h"
#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "fiscal/programa_firma.h"
#include "platform/fichero_entero.h"
#include "platform/statement_registry.h"
#include "state/estado_facturacion_certificada.h"
#include "ui/imagen_qr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>

namespace tpv {

namespace {

bool esNumeroImpresionTicketbai(const QString &t)
{
    bool ok = false;
    t.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

void LeerParametrosFCertificada(App &app)
{
    auto &fc = app.state<EstadoFacturacionCertificada>();
    // The defaults go in before the query, so a failed read or an empty table still leaves two
    // usable entries.
    fc.DimensionQrTicketBai = {QStringLiteral("0"), QStringLiteral("3")};
    const auto r = AtrapaPaso([&] {
        const db::Recordset rs = BasePrincipal(app).session().query(
            TPV_SQL("SELECT DimensionQr, ClaveRegimenIvaOpTrascendencia FROM FCertificada ORDER BY id"));
        if (rs.isEmpty())
            return;
        const QString dimension = rs.text(QStringLiteral("DimensionQr"));
        if (!rs.isNull(QStringLiteral("DimensionQr")) && dimension.contains(u'#')) {
            // The "#" found above guarantees at least two parts, so at(1) exists. "5#x" gives "5"
            // and "3"; parts after a second "#" are ignored.
            const QStringList partes = dimension.split(u'#');
            fc.DimensionQrTicketBai[0] = esNumeroImpresionTicketbai(partes.at(0)) ? partes.at(0) : QStringLiteral("0");
            fc.DimensionQrTicketBai[1] = esNumeroImpresionTicketbai(partes.at(1)) ? partes.at(1) : QStringLiteral("3");
        }
        fc.ClaveRegimenTicketBai = rs.isNull(QStringLiteral("ClaveRegimenIvaOpTrascendencia"))
                                       ? QStringLiteral("01")
                                       : rs.text(QStringLiteral("ClaveRegimenIvaOpTrascendencia"));
    });
    Q_UNUSED(r);
}

int PartirHuellaTbaiImpresora(QString &linea1, QString &linea2, QString &huella, double anchoTwips,
                              const QString &fuente, double tamano, bool negrita, double posicionTwips)
{
    linea1.clear();
    linea2.clear();
    huella = huella.trimmed();
    // One point is 20 twips: a font of 20 pixels per point measures in twips.
    QFont f(FamiliaImpresion(fuente));
    // A size of 8 points becomes 160 pixels. The lower bound of 1 is there because setPixelSize
    // needs a size above zero.
    f.setPixelSize(qMax(1, qRound(tamano * 20)));
    f.setBold(negrita);
    const double ancho = QFontMetricsF(f).horizontalAdvance(huella);
    // The text starts at posicionTwips, so that much is lost from the width. With 4000 available
    // and a start at 500, a text 3500 wide still fits and one of 3501 is cut.
    if (anchoTwips - posicionTwips - ancho >= 0) {
        linea1 = huella;
        return 1;
    }
    const qsizetype primero = huella.indexOf(u'-');
    const qsizetype segundo = primero < 0 ? -1 : huella.indexOf(u'-', primero + 1);
    // For "AB-CD-EF" the dashes are at 2 and 5, so the cut is 6: "AB-CD-" and "EF". With a single
    // dash the cut comes after it; with none it is 0, which leaves linea1 empty and puts the whole
    // text in linea2.
    const qsizetype corte = segundo < 0 ? primero + 1 : segundo + 1;
    linea1 = huella.left(corte);
    linea2 = huella.mid(corte);
    return 2;
}

int PartirHuellaTbaiTexto(QString &linea1, QString &linea2, const QString &huella, int maximo)
{
    linea1.clear();
    linea2.clear();
    const QStringList piezas = huella.split(u'-');
    // Splitting empty text gives one empty piece, which the loop would count as a line; hence the
    // separate test.
    if (huella.isEmpty())
        return 0;
    int resultado = 0;
    for (qsizetype i = 0; i < piezas.size(); ++i) {
        const QString &pieza = piezas.at(i);
        // The dash is counted even before the first piece. With maximo 10, "ABCD-EFGH-IJ" measures
        // 5, then 9, then 12: linea1 is "ABCD-EFGH" and linea2 "-IJ". If the first piece already
        // fails, linea1 stays empty and everything goes to linea2.
        if ((linea1 + u'-' + pieza).size() < maximo) {
            linea1 = linea1.isEmpty() ? pieza : linea1 + u'-' + pieza;
            resultado = 1;
            continue;
        }
        for (qsizetype j = i; j < piezas.size(); ++j)
            linea2 += u'-' + piezas.at(j);
        return 2;
    }
    return resultado;
}

bool LeeHuellaTicketBai(App &app, const QString &documento)
{
    auto &fc = app.state<EstadoFacturacionCertificada>();
    // Cleared before the lookup, so a document without identifier cannot show the values of the
    // one before it.
    fc.TicketBaiId.clear();
    fc.TicketBaiQr.clear();
    const QString texto = DameUrlHuellaDocumento(app, documento);
    const qsizetype corte = texto.indexOf(u'#');
    // DameUrlHuellaDocumento returns the address without "#" when no identifier is stored, so a
    // missing "#" means there is nothing to print yet.
    if (corte < 0 || texto.mid(corte + 1).trimmed().isEmpty())
        return false;
    fc.TicketBaiQr = texto.left(corte);
    fc.TicketBaiId = texto.mid(corte + 1).section(u'#', 0, 0);
    return true;
}

namespace {

// The QR generator of the watched folder: the text after the first "#" of
// the data file's line drawn as the picture, written under another name
// and then renamed, so that no reader takes half a picture.
bool generaImagenQrTbai(const QString &datos, const QString &imagen)
{
    QFile f(datos);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString linea = QString::fromLatin1(f.readLine()).trimmed();
    const qsizetype almohadilla = linea.indexOf(u'#');
    if (almohadilla < 0)
        return false;
    const QImage qr = ImagenQr(linea.mid(almohadilla + 1));
    const QString parcial = imagen + QStringLiteral(".tmp");
    QFile::remove(parcial);
    if (qr.isNull() || !qr.save(parcial, "BMP"))
        return false;
    // QFile::rename does not replace an existing file, so the old picture has to go first.
    QFile::remove(imagen);
    return QFile::rename(parcial, imagen);
}

} // namespace

bool EscribeFicheroQrTbai(App &app, const QString &ruta, const QString &texto)
{
    QFile f(ruta);
    const QByteArray linea = (texto + QStringLiteral("\r\n")).toLatin1();
    // Writes are buffered, so a full disk may show up only at the flush; its result counts as
    // well.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(linea) == linea.size() && f.flush())
        return true;
    EscribeLog(app, QStringLiteral("Fallo al genera fichero QR"));
    EscribeLog(app, f.errorString());
    return false;
}

QString generaDAtosFicheroQrTBAI(App &app, const QString &documento)
{
    if (!LeeHuellaTicketBai(app, documento)) {
        EscribeLog(app, QStringLiteral("Generar datos Fichero qr tbai ") + QStringLiteral("El doc ") + documento
                            + QStringLiteral(" no tiene huella"));
        return {};
    }
    const auto &fc = app.state<EstadoFacturacionCertificada>();
    EscribeLog(app, QStringLiteral("Entramos generaDAtosFicheroQr TBAI"));
    EscribeLog(app, QStringLiteral("HUELLA ") + fc.TicketBaiId);
    EscribeLog(app, QStringLiteral("URL    ") + fc.TicketBaiQr);
    const QDir tbai(app.folder().file(QStringLiteral("qr/tbai")));
    const QString vigilada = tbai.filePath(QStringLiteral("qr"));
    const QString imagen = tbai.filePath(QStringLiteral("qr/qr.bmp"));
    const QString previo = tbai.filePath(QStringLiteral("doc.qr"));
    const QString datos = tbai.filePath(QStringLiteral("qr/doc.qr"));
    auto falla = [&](const QString &texto) {
        EscribeLog(app, QStringLiteral("Generar datos Fichero qr tbai ") + texto);
        return QString();
    };
    // Parents come before children. Checking the innermost folder afterwards is enough, since it
    // cannot exist without the others.
    for (const QString &carpeta : {app.folder().file(QStringLiteral("qr")), tbai.path(), vigilada})
        CreaCarpetaSiNoExiste(carpeta);
    if (!QFileInfo(vigilada).isDir())
        return falla(QStringLiteral("No se puede crear ") + vigilada);
    // The picture has the same path for every document. One left behind would satisfy the wait
    // below and be printed for the wrong document.
    if (QFileInfo::exists(imagen) && !QFile::remove(imagen))
        return falla(QStringLiteral("No se puede borrar ") + imagen);
    QFile::remove(previo);
    // A data file not written whole is never handed to the encoder.
    if (!EscribeFicheroQrTbai(app, previo, QStringLiteral("12345#") + fc.TicketBaiQr)) {
        QFile::remove(previo);
        return falla(QStringLiteral("No se puede escribir ") + previo);
    }
    QFile::remove(datos);
    if (!QFile::rename(previo, datos)) {
        QFile::remove(previo);
        return falla(QStringLiteral("No se puede mover ") + previo);
    }
    if (!generaImagenQrTbai(datos, imagen))
        return falla(QStringLiteral("No se puede codificar ") + datos);
    // Taken once it is written whole.
    const auto r = platform::waitForWholeFile(imagen, fc.EsperaQrTbaiMs);
    if (r != platform::WaitResult::Done)
        return {};
    EscribeLog(app, QStringLiteral("Salimos y generamos el QR tbai"));
    // The next call removes this file, so the caller must have used the picture by then.
    return imagen;
}

} // namespace tpv
