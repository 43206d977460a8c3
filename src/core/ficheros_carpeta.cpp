/*
 * Answers whether a folder holds files, copies a tree of folders, and puts the open database's
 * name into configuration files. The name goes in either as a replacement for one line of text or
 * by an edit of the XML document. That edit runs in a fixed order: leeXml builds a tree of
 * NodoXml, one attribute is changed in memory, and escribeNodo writes the tree back through a file
 * that replaces the old one only on commit. The copy reports trouble by its result and an optional
 * text, while the XML edit reports it only in the log.
 */
#include "core/ficheros_carpeta.h"

#include "core/app.h"
#include "core/registro_diario.h"
#include "state/ajustes_conexion.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>
#include <stdexcept>
#include <vector>

namespace tpv {

namespace {

// No count is kept: the result is only whether the loop saw an entry. Without events the first
// file settles it; with them the whole folder is walked, so the time taken grows with its length.
bool cuentaFicheros(const QString &carpeta, bool dejaEventos)
{
    // Subfolders are not entered because the iterator is not given the Subdirectories flag. A
    // folder that is missing yields no entries, so `hay` stays false without a separate test.
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden | QDir::System);
    bool hay = false;
    while (it.hasNext()) {
        it.next();
        hay = true;
        if (!dejaEventos)
            break;
        // Handlers may run here, before the caller has its answer, so a caller must allow for its
        // own state changing during the call.
        QCoreApplication::processEvents();
    }
    return hay;
}

} // namespace

bool HayFicherosEnCarpeta(const QString &carpeta) { return cuentaFicheros(carpeta, false); }

bool CarpetaTieneFicheros(const QString &carpeta) { return cuentaFicheros(carpeta, true); }

bool CopiaCarpetaImagenes(const QString &origen, const QString &destino, QString *error)
{
    // Holds the first failure only; later ones still make the result false but do not replace this
    // text. An empty value means that nothing has failed yet.
    QString primero;
    const auto falla = [&primero](const QString &texto) {
        // Returning false lets the same call serve as the value of an early return and as the new
        // value of `bien`.
        if (primero.isEmpty())
            primero = texto;
        return false;
    };
    // The work sits in a lambda called on the spot so that each early return still passes through
    // the assignment to `error` at the end.
    const bool todo = [&] {
        // Neither end may be a link: the copy reads and writes only the
        // folders it names.
        if (QFileInfo(origen).isSymLink() || QFileInfo(destino).isSymLink())
            return falla(QStringLiteral("enlace simbólico ") + (QFileInfo(origen).isSymLink() ? origen : destino));
        const QDir fuente(origen);
        if (!fuente.exists())
            return falla(QStringLiteral("no existe ") + origen);
        // mkpath also succeeds when the folder is already there, so copying into an existing
        // destination is no failure.
        if (!QDir().mkpath(destino))
            return falla(QStringLiteral("no se puede crear ") + destino);
        // Taken after mkpath because canonicalFilePath gives an empty text for a path that does
        // not exist. It is the resolved root against which each file's folder is checked below.
        const QString destinoReal = QFileInfo(destino).canonicalFilePath();
        // From here on a failure is noted and the loop goes on, so one bad file does not keep the
        // others from being copied.
        bool bien = true;
        // Links inside the source are passed over, never followed.
        QDirIterator it(origen, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString ruta = it.next();
            // The path below the source is kept: with origen "/a" and destino "/b", "/a/x/1.png"
            // goes to "/b/x/1.png".
            const QString destinoRuta = destino + u'/' + fuente.relativeFilePath(ruta);
            // A link at the destination is taken away, not written through.
            if (QFileInfo(destinoRuta).isSymLink())
                QFile::remove(destinoRuta);
            // Folders are made as entries of their own, so one without files is reproduced too.
            if (it.fileInfo().isDir()) {
                if (!QDir().mkpath(destinoRuta))
                    bien = falla(QStringLiteral("no se puede crear ") + destinoRuta);
                continue;
            }
            // Resolves the links in the folder part, so a linked folder on the way that leads
            // elsewhere shows its real place. A folder that does not exist resolves to an empty
            // text and is refused by the next test.
            const QString carpeta = QFileInfo(QFileInfo(destinoRuta).absolutePath()).canonicalFilePath();
            // The added slash keeps a neighbour with the same beginning out: "/img2" starts with
            // "/img" but not with "/img/".
            if (carpeta != destinoReal && !carpeta.startsWith(destinoReal + u'/')) {
                bien = falla(QStringLiteral("fuera del destino ") + destinoRuta);
                continue;
            }
            // QFile::copy refuses to overwrite, so the earlier file has to go first.
            if (QFileInfo::exists(destinoRuta))
                QFile::remove(destinoRuta);
            QFile f(ruta);
            if (!f.copy(destinoRuta))
                bien = falla(f.errorString() + u' ' + destinoRuta);
        }
        return bien;
    }();
    // Written on success as well, when it clears whatever text the caller's variable held.
    if (error)
        *error = primero;
    return todo;
}

QString CambiaLineaNombreBase(App &app, const QString &linea)
{
    // The match is case-sensitive and may be anywhere in the line. The whole line is then
    // replaced, its indentation and any other content included.
    if (!linea.contains(QLatin1String("db_name")))
        return linea;
    return QStringLiteral("<add key=\"db_name\" value=\"") + app.state<AjustesConexion>().NombreBase.toHtmlEscaped()
           + QStringLiteral("\" />");
}

namespace {

// The nodes of a configuration file as the settings edit needs them: in
// document order, whitespace-only text left out, attributes in the order the
// file gives them.
struct NodoXml {
    // The root that stands for the document keeps NoToken, and escribeNodo writes nothing for that
    // type, so callers write the root's children instead.
    QXmlStreamReader::TokenType tipo = QXmlStreamReader::NoToken;
    QString nombre; // element name, or processing-instruction target
    QString texto;  // text, comment, CDATA, processing-instruction data or DTD
    QXmlStreamAttributes atributos;
    QXmlStreamNamespaceDeclarations espacios;
    // Each node is allocated separately, so the plain pointers in `padre` and in the reading loop
    // stay valid when this vector grows.
    std::vector<std::unique_ptr<NodoXml>> hijos;
    // Not owning; null only in the document root.
    NodoXml *padre = nullptr;
};

NodoXml *anadeHijo(NodoXml &padre, QXmlStreamReader::TokenType tipo)
{
    auto nodo = std::make_unique<NodoXml>();
    nodo->tipo = tipo;
    nodo->padre = &padre;
    padre.hijos.push_back(std::move(nodo));
    return padre.hijos.back().get();
}

// Reads the whole document; the declaration, when there is one, is the
// document's first node, as a processing instruction "xml".
void leeXml(const QByteArray &datos, NodoXml &documento)
{
    QXmlStreamReader r(datos);
    // The element now open: a start tag moves it down to the new node and an end tag moves it back
    // to the parent.
    NodoXml *actual = &documento;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartDocument:
            // The version is empty when the file has no declaration. No node is added then, and
            // the positions of the nodes after it are one lower.
            if (!r.documentVersion().isEmpty()) {
                NodoXml *d = anadeHijo(documento, QXmlStreamReader::ProcessingInstruction);
                d->nombre = QStringLiteral("xml");
                d->texto = QStringLiteral("version=\"%1\"").arg(r.documentVersion().toString());
                if (!r.documentEncoding().isEmpty())
                    d->texto += QStringLiteral(" encoding=\"%1\"").arg(r.documentEncoding().toString());
                if (r.isStandaloneDocument())
                    d->texto += QStringLiteral(" standalone=\"yes\"");
            }
            break;
        case QXmlStreamReader::StartElement: {
            NodoXml *e = anadeHijo(*actual, QXmlStreamReader::StartElement);
            e->nombre = r.qualifiedName().toString();
            e->atributos = r.attributes();
            e->espacios = r.namespaceDeclarations();
            actual = e;
            break;
        }
        case QXmlStreamReader::EndElement:
            // Never null here, since the reader reports an end tag only for an element that it has
            // opened.
            actual = actual->padre;
            break;
        case QXmlStreamReader::Characters:
            // Indentation must not become a node, because EscribeNombreBaseEnXml finds the
            // settings by position among the children.
            if (r.isWhitespace())
                break;
        {
            NodoXml *t = anadeHijo(*actual, QXmlStreamReader::Characters);
            t->texto = r.text().toString();
            // The mark is what makes escribeNodo write the section back as CDATA instead of as
            // escaped text.
            if (r.isCDATA())
                t->nombre = QStringLiteral("#cdata");
            break;
        }
        case QXmlStreamReader::Comment:
            anadeHijo(*actual, QXmlStreamReader::Comment)->texto = r.text().toString();
            break;
        case QXmlStreamReader::ProcessingInstruction: {
            NodoXml *pi = anadeHijo(*actual, QXmlStreamReader::ProcessingInstruction);
            pi->nombre = r.processingInstructionTarget().toString();
            pi->texto = r.processingInstructionData().toString();
            break;
        }
        case QXmlStreamReader::DTD:
            anadeHijo(*actual, QXmlStreamReader::DTD)->texto = r.text().toString();
            break;
        default:
            break;
        }
    }
    // A parse error ends the loop through atEnd, so it is raised here and the partly built tree is
    // never used.
    if (r.hasError())
        throw std::runtime_error(r.errorString().toStdString());
}

void escribeNodo(QXmlStreamWriter &w, const NodoXml &n)
{
    switch (n.tipo) {
    case QXmlStreamReader::StartElement:
        w.writeStartElement(n.nombre);
        // Names are written as the file gives them, prefixes included.
        for (const auto &e : n.espacios) {
            // Namespace declarations are written apart because the reader does not list them among
            // the attributes. Like the attributes, they must come before any child, since the
            // first content closes the start tag.
            if (e.prefix().isEmpty())
                w.writeDefaultNamespace(e.namespaceUri().toString());
            else
                w.writeNamespace(e.namespaceUri().toString(), e.prefix().toString());
        }
        for (const auto &a : n.atributos)
            w.writeAttribute(a.qualifiedName().toString(), a.value().toString());
        for (const auto &h : n.hijos)
            escribeNodo(w, *h);
        w.writeEndElement();
        break;
    case QXmlStreamReader::Characters:
        if (n.nombre == QLatin1String("#cdata"))
            w.writeCDATA(n.texto);
        else
            w.writeCharacters(n.texto);
        break;
    case QXmlStreamReader::Comment:
        w.writeComment(n.texto);
        break;
    case QXmlStreamReader::ProcessingInstruction:
        w.writeProcessingInstruction(n.nombre, n.texto);
        break;
    case QXmlStreamReader::DTD:
        w.writeDTD(n.texto);
        break;
    default:
        break;
    }
}

// The node's own XML with all its descendants, so a search in it sees element names, attributes,
// text and comments alike.
QByteArray textoXml(const NodoXml &n)
{
    QByteArray salida;
    QXmlStreamWriter w(&salida);
    escribeNodo(w, n);
    return salida;
}

} // namespace

// No std::exception leaves this method: each failure inside the try ends in the two log lines at
// the bottom, and the caller gets no result.
void EscribeNombreBaseEnXml(App &app, const QString &ruta)
{
    EscribeLog(app, QStringLiteral("Editando Xml"));
    try {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(f.errorString().toStdString());
        NodoXml documento;
        leeXml(f.readAll(), documento);
        // Closed before the save, which has to replace this same path.
        f.close();
        EscribeLog(app, QStringLiteral("load direccion  Xml ") + ruta);
        // Guards the fixed indexes used below. In a declaration followed by a root holding <a/>
        // and <b/>, hijos[1] is the root and its hijos[1] is <b/>. Comments are nodes too and
        // shift these positions.
        if (documento.hijos.size() < 2 || documento.hijos[1]->hijos.size() < 2)
            throw std::runtime_error("el documento no tiene el nodo de ajustes");
        NodoXml &ajustes = *documento.hijos[1]->hijos[1];
        for (auto &hijo : ajustes.hijos) {
            // The text may be anywhere in the child, so a comment that mentions it also matches
            // and then fails the attribute test.
            if (!textoXml(*hijo).contains("db_name"))
                continue;
            EscribeLog(app, QStringLiteral("Encontrado db_name"));
            if (hijo->atributos.size() < 2)
                throw std::runtime_error("el nodo db_name no tiene segundo atributo");
            const QString nombre = app.state<AjustesConexion>().NombreBase;
            // In <add key="db_name" value="x"/> index 1 is `value`; the attribute's name is kept
            // and only its value changes. The name goes in unescaped because the writer escapes it
            // on output.
            hijo->atributos[1] = QXmlStreamAttribute(hijo->atributos[1].qualifiedName().toString(), nombre);
            EscribeLog(app, QStringLiteral("Modificado db_name ") + nombre);
            break;
        }
        // Writes go to a temporary file, and an exception before commit discards it, leaving the
        // original in place.
        QSaveFile salida(ruta);
        if (!salida.open(QIODevice::WriteOnly))
            throw std::runtime_error(salida.errorString().toStdString());
        // The declaration goes first to the byte (the writer would start a
        // processing instruction on a new line); the writer then starts
        // each node on a line of its own.
        std::size_t primero = 0;
        // Index 0 exists because of the size test above. When the declaration is written by hand,
        // the loop starts at 1 so that it does not appear twice.
        if (documento.hijos[0]->tipo == QXmlStreamReader::ProcessingInstruction
            && documento.hijos[0]->nombre == QLatin1String("xml")) {
            salida.write("<?xml " + documento.hijos[0]->texto.toUtf8() + "?>");
            primero = 1;
        }
        QXmlStreamWriter w(&salida);
        w.setAutoFormatting(true);
        for (std::size_t i = primero; i < documento.hijos.size(); ++i)
            escribeNodo(w, *documento.hijos[i]);
        w.writeEndDocument();
        // The writer is asked first: if it failed, commit is not called and the old file stays.
        if (w.hasError() || !salida.commit())
            throw std::runtime_error(salida.errorString().toStdString());
        EscribeLog(app, QStringLiteral("Xml Salvado"));
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Error al editar el xml ") + ruta);
        EscribeLog(app, QString::fromStdString(e.what()));
    }
}

} // namespace tpv
