/*
 * Builds, stores and lays out the privacy text as a list of items, one paragraph or empty line
 * each. The default text supplies a first list, the load and save functions carry a list between
 * memory and the file, and LineasImpresionConsentimiento turns it into lines of a given width.
 * Load and save have to agree on Latin-1 and on one line per item, or a saved document would come
 * back different.
 */
#include "customers/consentimiento.h"

#include "core/fichero_privado.h"

#include "core/app.h"

#include <QFile>

namespace tpv {

QString RutaDocumentoConsentimiento(App &app)
{
    return app.folder().file(QStringLiteral("consentiemiento.txt"));
}

QStringList DocumentoConsentimientoPorDefecto(const ResponsableDatos &r)
{
    // The empty items shape the stored document only. The printed form skips them and adds its own
    // empty lines, so the five after "Firma Cliente:" do not set the space on paper.
    return {
        QStringLiteral("Tu privacidad es importante para nosotros. En esta declaración de privacidad se explica qué datos "
                       "personales recopilamos de nuestros clientes y cómo los utilizamos."),
        QString(),
        QStringLiteral("Responsable: Identidad:") + r.Responsable + QStringLiteral(" - CIF:") + r.Cif
            + QStringLiteral("  Dir. postal:") + r.Direccion + QStringLiteral(", Teléfono:") + r.Telefono
            + QStringLiteral(" - Correo elect:") + r.Email,
        QString(),
        QStringLiteral("En nombre de la empresa tratamos la información que nos facilita con el fin de prestarle el "
                       "servicio solicitado y realizar su facturación.")
            + QStringLiteral(" Los datos proporcionados se conservarán mientras se mantenga la relación comercial o "
                             "durante los años necesarios para cumplir con las obligaciones legales, y no se cederán a "
                             "terceros salvo en los casos en que exista una obligación legal.")
            + QStringLiteral(" Sus datos personales no se utilizarán nunca para una finalidad distinta de la indicada en "
                             "esta política de privacidad.")
            + QStringLiteral(" Usted tiene derecho a obtener confirmación sobre si en ") + r.Responsable
            + QStringLiteral(" estamos tratando sus datos personales, por tanto tiene derecho a acceder a sus datos "
                             "personales, rectificar los datos inexactos o solicitar su supresión cuando los datos ya "
                             "no sean necesarios.")
            + QStringLiteral(" Asimismo solicito su autorización para ofrecerle productos y servicios relacionados con "
                             "los solicitados y fidelizarle como cliente."),
        QString(),
        QStringLiteral("[ ] Si"),
        QStringLiteral("[ ] No"),
        QString(),
        QStringLiteral("Firma Cliente:"),
        QString(), QString(), QString(), QString(), QString(),
    };
}

QStringList CargaDocumentoConsentimiento(const QString &ruta)
{
    QStringList items;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return items;
    while (!f.atEnd()) {
        QByteArray linea = f.readLine();
        // The line feed must go first, since the carriage return stands before it. Files whose
        // lines end in a line feed alone are read the same way, and an empty line stays as an
        // empty item.
        if (linea.endsWith('\n'))
            linea.chop(1);
        if (linea.endsWith('\r'))
            linea.chop(1);
        items << QString::fromLatin1(linea);
    }
    return items;
}

bool GrabaDocumentoConsentimiento(const QString &ruta, const QStringList &items)
{
    // An empty list is stored as no file, which loading gives back as an empty list. The result is
    // true whether or not there was a file to remove.
    if (items.isEmpty()) {
        QFile::remove(ruta);
        return true;
    }
    QByteArray bytes;
    for (const QString &item : items)
        bytes += item.toLatin1() + "\r\n";
    // The customer's consent: owner-only, and written whole.
    return EscribeFicheroPrivado(ruta, bytes);
}

QStringList LineasImpresionConsentimiento(const QStringList &items, int ancho)
{
    QStringList texto;
    for (const QString &item : items) {
        if (item.isEmpty())
            continue;
        // Starting empty is what puts a blank before the first word. With a width of 10, "uno dos
        // tres" grows to " uno" and " uno dos" (8 characters); adding "tres" would make 13, so
        // that line is closed and "tres" begins the next without a blank.
        QString actual;
        for (const QString &palabra : item.split(u' ')) {
            if (actual.size() + 1 + palabra.size() <= ancho) {
                actual += u' ' + palabra;
            } else {
                texto << actual;
                actual = palabra;
            }
        }
        // The loop stores a line only when the next word does not fit, so the last line of each
        // item is still pending here.
        if (!actual.isEmpty())
            texto << actual;
    }
    // This empty line and the five added at the end make six below the text.
    texto << QString();
    QStringList lineas{QStringLiteral("POLITICA DE PRIVACIDAD"), QString(), QString(), QString(), QString()};
    lineas << texto;
    for (int i = 0; i < 5; ++i)
        lineas << QString();
    return lineas;
}

} // namespace tpv
