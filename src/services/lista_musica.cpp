#include "services/lista_musica.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace tpv {

namespace {

QByteArray aCodigo(const QString &texto)
{
    QStringEncoder cp1252("windows-1252");
    return cp1252.isValid() ? QByteArray(cp1252.encode(texto)) : texto.toLatin1();
}

QString deCodigo(const QByteArray &bytes)
{
    QStringDecoder cp1252("windows-1252");
    return cp1252.isValid() ? QString(cp1252.decode(bytes)) : QString::fromLatin1(bytes);
}

QString entreComillas(const QString &valor)
{
    return u'"' + QString(valor).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Reads the fields of the delimited text one after another.
class LectorCampos
{
public:
    explicit LectorCampos(QString texto) : m_texto(std::move(texto)) {}

    bool fin()
    {
        saltaSeparadores();
        return m_pos >= m_texto.size();
    }

    // The next field; false at the end of the text.
    bool siguiente(QString &valor)
    {
        if (fin())
            return false;
        valor.clear();
        if (m_texto.at(m_pos) == u'"') {
            ++m_pos;
            while (m_pos < m_texto.size()) {
                const QChar c = m_texto.at(m_pos++);
                if (c != u'"') {
                    valor += c;
                    continue;
                }
                if (m_pos < m_texto.size() && m_texto.at(m_pos) == u'"') {
                    valor += u'"';
                    ++m_pos;
                    continue;
                }
                break;
            }
        } else {
            while (m_pos < m_texto.size() && m_texto.at(m_pos) != u',' && m_texto.at(m_pos) != u'\r'
                   && m_texto.at(m_pos) != u'\n')
                valor += m_texto.at(m_pos++);
        }
        // What follows the field up to its comma or line end.
        while (m_pos < m_texto.size() && m_texto.at(m_pos) == u' ')
            ++m_pos;
        if (m_pos < m_texto.size() && m_texto.at(m_pos) == u',')
            ++m_pos;
        return true;
    }

private:
    void saltaSeparadores()
    {
        while (m_pos < m_texto.size() && (m_texto.at(m_pos) == u' ' || m_texto.at(m_pos) == u'\r' || m_texto.at(m_pos) == u'\n'))
            ++m_pos;
    }

    QString m_texto;
    qsizetype m_pos = 0;
};

} // namespace

bool EscribeListaMusica(const QString &fichero, const QList<EntradaListaMusica> &entradas)
{
    QSaveFile f(fichero);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QString texto = entreComillas(QString::fromLatin1(kCabeceraListaMusica)) + QStringLiteral("\r\n");
    for (const EntradaListaMusica &e : entradas)
        texto += entreComillas(e.texto) + u',' + entreComillas(e.ruta) + QStringLiteral("\r\n");
    const QByteArray bytes = aCodigo(texto);
    return f.write(bytes) == bytes.size() && f.commit();
}

LecturaListaMusica LeeListaMusica(const QString &fichero, QList<EntradaListaMusica> &entradas)
{
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        return LecturaListaMusica::Fallida;
    LectorCampos lector(deCodigo(f.readAll()));
    QString cabecera;
    if (!lector.siguiente(cabecera))
        return LecturaListaMusica::Fallida;
    if (cabecera != QLatin1String(kCabeceraListaMusica))
        return LecturaListaMusica::Incorrecta;
    QString texto, ruta;
    while (lector.siguiente(texto)) {
        // An entry cut before its path is dropped, so both lists stay in step.
        if (!lector.siguiente(ruta))
            return LecturaListaMusica::Fallida;
        entradas.append({texto, ruta});
    }
    return LecturaListaMusica::Leida;
}

QString RenumeraTextoMusica(const QString &texto, int numero)
{
    const qsizetype punto = texto.indexOf(u'.');
    if (punto < 0)
        return QString::number(numero);
    return QString::number(numero) + texto.mid(punto);
}

QString TextoEntradaMusica(const QString &ruta, int numero)
{
    const QString prefijo = QString::number(numero) + QStringLiteral(". ");
    QFile f(ruta);
    if (f.open(QIODevice::ReadOnly) && f.size() >= 128 && f.seek(f.size() - 128)) {
        const QByteArray tag = f.read(128);
        if (tag.size() == 128 && tag.startsWith("TAG")) {
            auto campo = [&](int desde) {
                QByteArray b = tag.mid(desde, 30);
                const qsizetype cero = b.indexOf('\0');
                if (cero >= 0)
                    b.truncate(cero);
                return deCodigo(b).trimmed();
            };
            return prefijo + campo(33) + QStringLiteral(" - ") + campo(3);
        }
    }
    return prefijo + QFileInfo(ruta).fileName();
}

QString DameTituloCancion(const QString &texto)
{
    const qsizetype guion = texto.lastIndexOf(u'-');
    return (guion < 0 ? texto : texto.mid(guion + 1)).trimmed();
}

} // namespace tpv
