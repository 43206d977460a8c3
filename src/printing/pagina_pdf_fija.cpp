#include "printing/pagina_pdf_fija.h"

#include "printing/impresora_pdf.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include <zlib.h>

namespace tpv {

namespace {

// The objects every page file has before its fonts: catalogue, page tree,
// page, contents and information.
constexpr int kPrimerObjetoFuente = 6;

// The signs a receipt holds on most tills: printable ASCII, the Latin-1
// letters and signs, and the euro.
QSet<char32_t> signosIniciales()
{
    QSet<char32_t> s;
    for (char32_t c = 0x20; c < 0x7F; ++c)
        s.insert(c);
    for (char32_t c = 0xA0; c <= 0xFF; ++c)
        s.insert(c);
    s.insert(0x20AC);
    return s;
}

// The subset kept for the process: the font objects of a PDF the engine
// wrote, numbered from kPrimerObjetoFuente and written out whole, and the
// code of each sign in the regular [0] and bold [1] font.
struct SubconjuntoFuente {
    QString clave;
    QSet<char32_t> signos;
    QSet<char32_t> sinGlifo;                 // signs the subset leaves to the engine
    bool valido = false;
    QHash<char32_t, QByteArray> codigos[2];  // four hex digits each
    // The codes of the Latin-1 signs again, by sign, so that a page's
    // letters are looked up without hashing (`latin1[peso][c]`, four hex
    // digits, when `enLatin1[peso][c]`).
    char latin1[2][256][4] = {};
    bool enLatin1[2][256] = {};
    int fuente[2] = {0, 0};                  // the Type0 font objects
    QList<QByteArray> objetos;               // object kPrimerObjetoFuente + i, "N 0 obj ... endobj\n"
};

QString claveFuente(const QFont &f) { return f.family() + u'|' + QString::number(int(f.styleHint())); }

// The indirect objects of a PDF file the engine wrote, by number.
class LectorPdf
{
public:
    explicit LectorPdf(QByteArray datos) : m_datos(std::move(datos))
    {
        const qsizetype inicio = m_datos.lastIndexOf("startxref");
        if (inicio < 0)
            return;
        const qsizetype tabla = m_datos.mid(inicio + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong();
        if (tabla <= 0 || !m_datos.mid(tabla, 4).startsWith("xref"))
            return;
        qsizetype p = m_datos.indexOf('\n', tabla) + 1;
        const qsizetype finCabecera = m_datos.indexOf('\n', p);
        const QList<QByteArray> rango = m_datos.mid(p, finCabecera - p).trimmed().split(' ');
        if (rango.size() != 2)
            return;
        const int primero = rango[0].toInt();
        const int cuantos = rango[1].toInt();
        p = finCabecera + 1;
        for (int i = 0; i < cuantos; ++i) {
            const qsizetype fin = m_datos.indexOf('\n', p);
            if (fin < 0)
                return;
            const QByteArray entrada = m_datos.mid(p, fin - p).trimmed();
            if (entrada.endsWith('n'))
                m_posicion.insert(primero + i, entrada.left(10).toLongLong());
            p = fin + 1;
        }
    }

    // The object's dictionary (or value) and its stream's bytes, if it has one.
    bool lee(int numero, QByteArray &dic, QByteArray *flujo, bool *conFlujo) const
    {
        const auto it = m_posicion.constFind(numero);
        if (it == m_posicion.constEnd())
            return false;
        const qsizetype obj = m_datos.indexOf("obj", *it);
        if (obj < 0)
            return false;
        const qsizetype inicio = obj + 3;
        const qsizetype fin = m_datos.indexOf("endobj", inicio);
        const qsizetype marca = m_datos.indexOf("stream", inicio);
        if (fin < 0)
            return false;
        if (marca < 0 || marca > fin) {
            dic = m_datos.mid(inicio, fin - inicio).trimmed();
            if (conFlujo)
                *conFlujo = false;
            return true;
        }
        dic = m_datos.mid(inicio, marca - inicio).trimmed();
        qsizetype datos = marca + 6;
        if (m_datos.at(datos) == '\r')
            ++datos;
        if (m_datos.at(datos) == '\n')
            ++datos;
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("/Length\\s+(\\d+)(\\s+0\\s+R)?")).match(QString::fromLatin1(dic));
        if (!m.hasMatch())
            return false;
        qsizetype largo = m.captured(1).toLongLong();
        if (m.capturedLength(2) > 0) {
            QByteArray valor;
            if (!lee(int(largo), valor, nullptr, nullptr))
                return false;
            largo = valor.trimmed().toLongLong();
        }
        if (largo < 0 || datos + largo > m_datos.size())
            return false;
        if (flujo)
            *flujo = m_datos.mid(datos, largo);
        if (conFlujo)
            *conFlujo = true;
        return true;
    }

    // The number of the first object whose dictionary matches.
    int busca(const QRegularExpression &patron) const
    {
        for (auto it = m_posicion.constBegin(); it != m_posicion.constEnd(); ++it) {
            QByteArray dic;
            if (lee(it.key(), dic, nullptr, nullptr) && patron.match(QString::fromLatin1(dic)).hasMatch())
                return it.key();
        }
        return 0;
    }

private:
    QByteArray m_datos;
    QMap<int, qsizetype> m_posicion;
};

// A zlib stream (a PDF stream's FlateDecode) inflated.
QByteArray inflaFlujo(const QByteArray &flujo)
{
    QByteArray conTamano(4, '\0');
    const quint32 previsto = quint32(std::max<qsizetype>(flujo.size() * 8, 1024));
    conTamano[0] = char(previsto >> 24);
    conTamano[1] = char(previsto >> 16);
    conTamano[2] = char(previsto >> 8);
    conTamano[3] = char(previsto);
    return qUncompress(conTamano + flujo);
}

// A PDF stream's bytes deflated for FlateDecode: a zlib stream (as qCompress
// makes, without the size it puts first), from one compressor kept for the
// thread and reset for every stream, so that a page does not pay for
// setting one up (a quarter of a megabyte mapped and cleared). The fastest
// level: a receipt's page is a few kilobytes of repeated operators, which it
// packs nearly as small in half the work, and any level inflates to the
// same bytes.
QByteArray desinflaFlujo(const QByteArray &datos)
{
    struct Compresor {
        z_stream z{};
        bool listo = deflateInit(&z, Z_BEST_SPEED) == Z_OK;
        ~Compresor()
        {
            if (listo)
                deflateEnd(&z);
        }
    };
    thread_local Compresor c;
    if (!c.listo || deflateReset(&c.z) != Z_OK)
        return qCompress(datos).mid(4);
    QByteArray salida(qsizetype(deflateBound(&c.z, uLong(datos.size()))), Qt::Uninitialized);
    c.z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(datos.constData()));
    c.z.avail_in = uInt(datos.size());
    c.z.next_out = reinterpret_cast<Bytef *>(salida.data());
    c.z.avail_out = uInt(salida.size());
    if (deflate(&c.z, Z_FINISH) != Z_STREAM_END)
        return qCompress(datos).mid(4);
    salida.resize(salida.size() - qsizetype(c.z.avail_out));
    return salida;
}

// The height, in device units, a sign of the subset's page is drawn at.
double alturaSigno(bool negrita, qsizetype i, qsizetype signos) { return 400 + 24.0 * double(i + (negrita ? signos : 0)); }

// The texts of the subset's page by height: their font and codes. A sign
// may come in two texts (a letter of another script than the 'M' before it).
struct TextoLeido {
    int fuente = 0;
    QString codigos;
};
using TextosPorAltura = QHash<int, QList<TextoLeido>>;

// The engine's PDF of every sign of `orden` in its own text after a letter,
// regular and then bold, each on a height of its own; empty when the engine
// fails.
QByteArray dibujaSignos(const QFont &fuente, const QList<char32_t> &orden)
{
    QBuffer salida;
    salida.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&salida);
        pdf.setResolution(1200);
        // Tall enough for a line per sign and weight.
        pdf.setPageSize(QPageSize(QSizeF(210, 25.4 * (400 + 24.0 * 2 * double(orden.size() + 1)) / 1200 + 20),
                                  QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        QPainter p;
        if (!p.begin(&pdf))
            return {};
        for (const bool negrita : {false, true}) {
            QFont f = fuente;
            f.setPointSizeF(12);
            f.setBold(negrita);
            p.setFont(f);
            // Each sign after a letter (so that a space is drawn too), on a
            // height of its own, by which its texts are found.
            for (qsizetype i = 0; i < orden.size(); ++i)
                p.drawText(QPointF(200, alturaSigno(negrita, i, orden.size())),
                           QLatin1Char('M') + QString::fromUcs4(&orden.at(i), 1));
        }
        if (!p.end())
            return {};
    }
    return salida.data();
}

// The page's texts by height, each with the number of its font object (-1
// for a text in more than one); false when the page cannot be read.
bool leeTextosPagina(const LectorPdf &lector, TextosPorAltura &porAltura)
{
    // The page's contents and font resources.
    QByteArray dicPagina;
    const int pagina = lector.busca(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b")));
    if (!pagina || !lector.lee(pagina, dicPagina, nullptr, nullptr))
        return false;
    const QString textoPagina = QString::fromLatin1(dicPagina);
    const int contenidos =
        QRegularExpression(QStringLiteral("/Contents\\s+(\\d+)\\s+0\\s+R")).match(textoPagina).captured(1).toInt();
    const int recursos =
        QRegularExpression(QStringLiteral("/Resources\\s+(\\d+)\\s+0\\s+R")).match(textoPagina).captured(1).toInt();
    QByteArray dicContenidos, flujo, dicRecursos;
    bool conFlujo = false;
    if (!lector.lee(contenidos, dicContenidos, &flujo, &conFlujo) || !conFlujo
        || !lector.lee(recursos, dicRecursos, nullptr, nullptr))
        return false;
    const QByteArray contenido = dicContenidos.contains("/FlateDecode") ? inflaFlujo(flujo) : flujo;
    QHash<QString, int> fuentes;
    const QRegularExpression nombreFuente(QStringLiteral("/(\\w+)\\s+(\\d+)\\s+0\\s+R"));
    const QString textoRecursos = QString::fromLatin1(dicRecursos);
    const qsizetype bloqueFuentes = textoRecursos.indexOf(QStringLiteral("/Font"));
    if (bloqueFuentes < 0)
        return false;
    const QString fuentesTexto = textoRecursos.mid(bloqueFuentes, textoRecursos.indexOf(u'>', bloqueFuentes) - bloqueFuentes);
    for (auto it = nombreFuente.globalMatch(fuentesTexto); it.hasNext();) {
        const auto m = it.next();
        fuentes.insert(m.captured(1), m.captured(2).toInt());
    }

    const QRegularExpression bloque(QStringLiteral("\\bBT\\b(.*?)\\bET\\b"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression tf(QStringLiteral("/(\\w+)\\s+[-0-9.]+\\s+Tf"));
    const QRegularExpression td(QStringLiteral("([-0-9.]+)\\s+([-0-9.]+)\\s+Td"));
    const QRegularExpression tj(QStringLiteral("<([0-9A-Fa-f]+)>\\s*Tj"));
    for (auto it = bloque.globalMatch(QString::fromLatin1(contenido)); it.hasNext();) {
        const QString texto = it.next().captured(1);
        const QRegularExpressionMatch posicion = td.match(texto);
        if (!posicion.hasMatch())
            return false;
        TextoLeido t;
        int tfs = 0;
        for (auto f = tf.globalMatch(texto); f.hasNext(); ++tfs)
            t.fuente = fuentes.value(f.next().captured(1));
        if (tfs != 1)
            t.fuente = -1;
        for (auto c = tj.globalMatch(texto); c.hasNext();)
            t.codigos += c.next().captured(1);
        porAltura[qRound(-posicion.captured(2).toDouble())] << t;
    }
    return true;
}

// Each sign's code in each weight from the texts of its height, and the
// font object of each weight (`fuenteDe`). A sign drawn as no glyph or as
// several (a soft hyphen), in another font, or in one weight only, is left
// to the engine.
void codigosDeSignos(SubconjuntoFuente &s, const QList<char32_t> &orden, const TextosPorAltura &porAltura,
                     int (&fuenteDe)[2])
{
    for (const bool negrita : {false, true}) {
        const int peso = negrita ? 1 : 0;
        for (qsizetype i = 0; i < orden.size(); ++i) {
            const QList<TextoLeido> textos = porAltura.value(qRound(alturaSigno(negrita, i, orden.size())));
            QString codigos;
            bool mismaFuente = !textos.isEmpty();
            // The pass's font is the one its first 'M' is drawn in.
            if (!fuenteDe[peso] && !textos.isEmpty())
                fuenteDe[peso] = textos.first().fuente;
            for (const TextoLeido &t : textos) {
                codigos += t.codigos;
                mismaFuente = mismaFuente && t.fuente == fuenteDe[peso];
            }
            const char32_t signo = orden.at(i);
            if (codigos.size() != 8 || !mismaFuente) {
                s.signos.remove(signo);
                s.sinGlifo.insert(signo);
                continue;
            }
            s.codigos[peso].insert(signo, codigos.mid(4).toUpper().toLatin1());
        }
    }
    if (fuenteDe[0] <= 0 || fuenteDe[1] <= 0 || fuenteDe[0] == fuenteDe[1])
        return;
    // A sign is kept when both weights have it.
    for (const char32_t c : orden)
        if (!s.codigos[0].contains(c) || !s.codigos[1].contains(c)) {
            s.codigos[0].remove(c);
            s.codigos[1].remove(c);
            s.signos.remove(c);
            s.sinGlifo.insert(c);
        }
}

// The two fonts and every object they refer to, numbered anew from
// kPrimerObjetoFuente into s.objetos; false when one cannot be read.
bool copiaObjetosFuente(SubconjuntoFuente &s, const LectorPdf &lector, const int (&fuenteDe)[2])
{
    QHash<int, int> nuevo;
    QList<int> cola{fuenteDe[0], fuenteDe[1]};
    const QRegularExpression referencia(QStringLiteral("(\\d+)\\s+0\\s+R"));
    const QRegularExpression largo(QStringLiteral("/Length\\s+\\d+(\\s+0\\s+R)?"));
    struct Leido {
        QString dic;
        QByteArray flujo;
        bool conFlujo = false;
    };
    QList<Leido> leidos;
    for (qsizetype i = 0; i < cola.size(); ++i) {
        const int viejo = cola.at(i);
        if (nuevo.contains(viejo))
            continue;
        Leido l;
        QByteArray dic;
        if (!lector.lee(viejo, dic, &l.flujo, &l.conFlujo))
            return false;
        l.dic = QString::fromLatin1(dic);
        if (l.conFlujo)
            l.dic.replace(largo, QStringLiteral("/Length ") + QString::number(l.flujo.size()));
        nuevo.insert(viejo, kPrimerObjetoFuente + int(leidos.size()));
        for (auto it = referencia.globalMatch(l.dic); it.hasNext();)
            cola << it.next().captured(1).toInt();
        leidos << l;
    }
    for (qsizetype i = 0; i < leidos.size(); ++i) {
        const Leido &l = leidos.at(i);
        QString dic;
        qsizetype desde = 0;
        for (auto it = referencia.globalMatch(l.dic); it.hasNext();) {
            const auto m = it.next();
            dic += l.dic.mid(desde, m.capturedStart() - desde) + QString::number(nuevo.value(m.captured(1).toInt()))
                   + QStringLiteral(" 0 R");
            desde = m.capturedEnd();
        }
        dic += l.dic.mid(desde);
        QByteArray objeto = QByteArray::number(kPrimerObjetoFuente + i) + " 0 obj\n" + dic.toLatin1() + '\n';
        if (l.conFlujo)
            objeto += "stream\n" + l.flujo + "\nendstream\n";
        objeto += "endobj\n";
        s.objetos << objeto;
    }
    s.fuente[0] = nuevo.value(fuenteDe[0]);
    s.fuente[1] = nuevo.value(fuenteDe[1]);
    return true;
}

// The engine writes every sign of `signos` in its own text after a letter,
// regular and then bold; the subset is read back from what it wrote: the
// codes from the page's texts in order, the fonts with every object they
// refer to.
SubconjuntoFuente haceSubconjunto(const QFont &fuente, const QSet<char32_t> &signos)
{
    SubconjuntoFuente s;
    s.clave = claveFuente(fuente);
    s.signos = signos;
    QList<char32_t> orden(signos.begin(), signos.end());
    std::sort(orden.begin(), orden.end());

    const QByteArray dibujado = dibujaSignos(fuente, orden);
    if (dibujado.isEmpty())
        return s;
    const LectorPdf lector(dibujado);
    TextosPorAltura porAltura;
    if (!leeTextosPagina(lector, porAltura))
        return s;
    int fuenteDe[2] = {0, 0};
    codigosDeSignos(s, orden, porAltura, fuenteDe);
    if (fuenteDe[0] <= 0 || fuenteDe[1] <= 0 || fuenteDe[0] == fuenteDe[1])
        return s;
    s.valido = copiaObjetosFuente(s, lector, fuenteDe);
    for (int peso = 0; peso < 2; ++peso)
        for (auto it = s.codigos[peso].constBegin(); it != s.codigos[peso].constEnd(); ++it)
            if (it.key() < 256 && it.value().size() == 4) {
                std::memcpy(s.latin1[peso][it.key()], it.value().constData(), 4);
                s.enLatin1[peso][it.key()] = true;
            }
    return s;
}

// The subset of the process for the font, made again with more signs when
// a page holds one it lacks; nothing when a sign is not in the font (the
// engine then draws it with another) or the subset cannot be made. One is
// kept per font, so that pages in two fonts taking turns (a ticket and a
// kitchen slip) do not make their subsets again each time.
const SubconjuntoFuente *subconjuntoPara(const QFont &fuente, const QSet<char32_t> &pedidos)
{
    static QHash<QString, SubconjuntoFuente> guardados;
    const QString clave = claveFuente(fuente);
    if (!guardados.contains(clave) && guardados.size() >= 8)
        guardados.clear();
    SubconjuntoFuente &guardado = guardados[clave];
    if (guardado.clave == clave && guardado.signos.contains(pedidos))
        return guardado.valido ? &guardado : nullptr;
    if (guardado.clave == clave && guardado.sinGlifo.intersects(pedidos))
        return nullptr;
    QFont negrita = fuente;
    negrita.setBold(true);
    const QFontMetricsF regular(fuente), gruesa(negrita);
    for (const char32_t c : pedidos)
        if (!regular.inFontUcs4(c) || !gruesa.inFontUcs4(c))
            return nullptr;
    const bool mismaFuente = guardado.clave == clave;
    QSet<char32_t> signos = mismaFuente ? guardado.signos : signosIniciales();
    for (const char32_t c : signosIniciales())
        if (!regular.inFontUcs4(c) || !gruesa.inFontUcs4(c))
            signos.remove(c);
    if (mismaFuente)
        signos.subtract(guardado.sinGlifo);
    signos.unite(pedidos);
    guardado = haceSubconjunto(fuente, signos);
    return guardado.valido ? &guardado : nullptr;
}

// Bytes appended in place to a buffer grown ahead of them: a page is
// written once, without a call and a check of its own for every piece.
class Escritor
{
public:
    explicit Escritor(qsizetype previsto) : m_bytes(qMax<qsizetype>(previsto, 64), Qt::Uninitialized)
    {
        m_p = m_bytes.data();
        m_fin = m_p + m_bytes.size();
    }

    // Room for n more bytes at the returned place; `avanza` says how many
    // of them were written.
    char *sitio(qsizetype n)
    {
        if (m_fin - m_p < n)
            crece(n);
        return m_p;
    }
    void avanza(char *hasta) { m_p = hasta; }

    void pon(const char *texto, qsizetype n)
    {
        std::memcpy(sitio(n), texto, size_t(n));
        m_p += n;
    }
    template <size_t N> void pon(const char (&texto)[N]) { pon(texto, qsizetype(N - 1)); }
    void pon(const QByteArray &b) { pon(b.constData(), b.size()); }
    void pon(char c)
    {
        *sitio(1) = c;
        ++m_p;
    }
    QByteArray toma()
    {
        m_bytes.resize(m_p - m_bytes.constData());
        return std::move(m_bytes);
    }

private:
    void crece(qsizetype n)
    {
        const qsizetype usado = m_p - m_bytes.constData();
        m_bytes.resize(qMax(2 * m_bytes.size(), usado + n));
        m_p = m_bytes.data() + usado;
        m_fin = m_bytes.data() + m_bytes.size();
    }

    QByteArray m_bytes;
    char *m_p = nullptr;
    char *m_fin = nullptr;
};

// Coordinates with six decimals, as printf's "%.6f" writes them (the exact
// value rounded, a half to even; a negative zero without its sign),
// without going through the locale machinery. A whole number is its
// digits and ".000000"; any other is converted once and kept by its bits:
// a receipt's heights and scales come again on every page (the same lines
// at the same places).
class Numeros
{
public:
    void escribe(Escritor &e, double v)
    {
        if (v == 0)
            v = 0;
        if (std::fabs(v) < 1e15 && v == std::trunc(v)) {
            char *p = e.sitio(32);
            p = std::to_chars(p, p + 24, static_cast<long long>(v)).ptr;
            std::memcpy(p, ".000000", 7);
            e.avanza(p + 7);
            return;
        }
        const auto bits = std::bit_cast<quint64>(v);
        Guardado &g = m_guardados[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kBitsGuardados)];
        if (g.largo && g.bits == bits) {
            e.pon(g.cifras, g.largo);
            return;
        }
        char cifras[64];
        const auto r = std::to_chars(cifras, cifras + sizeof cifras, v, std::chars_format::fixed, 6);
        if (r.ec != std::errc()) {
            e.pon(QByteArray::number(v, 'f', 6));
            return;
        }
        const qsizetype largo = r.ptr - cifras;
        e.pon(cifras, largo);
        if (largo <= qsizetype(sizeof g.cifras)) {
            g.bits = bits;
            g.largo = quint8(largo);
            std::memcpy(g.cifras, cifras, size_t(largo));
        }
    }

private:
    static constexpr int kBitsGuardados = 6;
    struct Guardado {
        quint64 bits = 0;
        quint8 largo = 0;  // 0: nothing kept here
        char cifras[31];
    };
    Guardado m_guardados[1 << kBitsGuardados];
};

// Each sign of a text, as QString::toUcs4 gives them (a surrogate without
// its pair as the replacement character), without making the list.
template <typename F>
void recorreSignos(const QString &texto, F &&f)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(texto.constData());
    const char16_t *const fin = p + texto.size();
    for (; p < fin; ++p) {
        const char16_t u = *p;
        if (!QChar::isSurrogate(u)) {
            f(char32_t(u));
        } else if (QChar::isHighSurrogate(u) && p + 1 < fin && QChar::isLowSurrogate(p[1])) {
            f(QChar::surrogateToUcs4(u, p[1]));
            ++p;
        } else {
            f(char32_t(QChar::ReplacementCharacter));
        }
    }
}

// A text string of the information dictionary (UTF-16, big-endian, in hex).
QByteArray textoPdf(const QString &texto)
{
    QByteArray hex = "<FEFF";
    for (const QChar c : texto)
        hex += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
    return hex + '>';
}

} // namespace

std::optional<platform::PrintResult> EscribePaginaPdfFija(const QString &ruta, const PaginaPdfFija &pagina,
                                                          const QString &parcial)
{
    // Every sign once (most are Latin-1: a table keeps the set from
    // hashing every letter), and the bytes the texts' operators take at
    // most: 4 for a sign's code and 24 for each number.
    QSet<char32_t> pedidos;
    bool vistos[256] = {};
    qsizetype previsto = 256;
    for (const auto &t : pagina.textos) {
        previsto += 256 + 4 * t.texto.size();
        recorreSignos(t.texto, [&](const char32_t c) {
            if (c < 256) {
                if (vistos[c])
                    return;
                vistos[c] = true;
            }
            pedidos.insert(c);
        });
    }
    // The kept subset is one for the process: a page written on another
    // thread waits for it (and for the numbers kept with it).
    static QMutex turno;
    static Numeros numeros;
    QMutexLocker enTurno(&turno);
    const SubconjuntoFuente *sub = subconjuntoPara(pagina.fuente, pedidos);
    if (!sub)
        return std::nullopt;

    const double escala = 72.0 / qMax(pagina.resolucion, 1);
    Escritor c(previsto);
    const auto numero = [&](double v) { numeros.escribe(c, v); };
    c.pon("0 g\n");
    numero(escala);
    c.pon(" 0 0 ");
    numero(-escala);
    c.pon(' ');
    numero(pagina.origenPuntos.x());
    c.pon(' ');
    numero(pagina.paginaPuntos.height() - pagina.origenPuntos.y());
    c.pon(" cm\n");
    for (const auto &t : pagina.textos) {
        if (t.texto.isEmpty())
            continue;
        const int peso = t.negrita ? 1 : 0;
        c.pon("q 1 0 0 1 0 ");
        numero(t.desplazamiento);
        c.pon(" cm ");
        numero(t.escalaX);
        c.pon(" 0 0 ");
        numero(t.escalaY);
        c.pon(" 0 0 cm\nBT /F");
        c.pon(char('1' + peso));
        c.pon(' ');
        numero(pagina.tamano);
        c.pon(" Tf 1 0 0 -1 ");
        numero(t.x);
        c.pon(' ');
        numero(t.y);
        c.pon(" Tm <");
        // Room for every code at once: at most one sign for each UTF-16 unit.
        char *p = c.sitio(4 * t.texto.size());
        bool sinCodigo = false;
        recorreSignos(t.texto, [&](const char32_t s) {
            if (s < 256 && sub->enLatin1[peso][s]) {
                std::memcpy(p, sub->latin1[peso][s], 4);
                p += 4;
                return;
            }
            const auto codigo = sub->codigos[peso].constFind(s);
            if (codigo == sub->codigos[peso].constEnd() || codigo->size() != 4) {
                sinCodigo = true;
                return;
            }
            std::memcpy(p, codigo->constData(), 4);
            p += 4;
        });
        if (sinCodigo)
            return std::nullopt;
        c.avanza(p);
        c.pon("> Tj ET Q\n");
    }
    const QByteArray flujo = desinflaFlujo(c.toma());

    QList<QByteArray> objetos{
        "<<\n/Type /Catalog\n/Pages 2 0 R\n>>",
        "<<\n/Type /Pages\n/Kids [3 0 R]\n/Count 1\n>>",
        "<<\n/Type /Page\n/Parent 2 0 R\n/MediaBox [0 0 " + QByteArray::number(pagina.paginaPuntos.width()) + ' '
            + QByteArray::number(pagina.paginaPuntos.height()) + "]\n/Resources << /Font << /F1 "
            + QByteArray::number(sub->fuente[0]) + " 0 R /F2 " + QByteArray::number(sub->fuente[1])
            + " 0 R >> >>\n/Contents 4 0 R\n>>",
        "<<\n/Length " + QByteArray::number(flujo.size()) + "\n/Filter /FlateDecode\n>>\nstream\n" + flujo + "\nendstream",
        "<<\n/Title " + textoPdf(pagina.titulo) + "\n>>",
    };
    QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    qsizetype largo = pdf.size() + 64 * (objetos.size() + sub->objetos.size()) + 256;
    for (const QByteArray &o : objetos)
        largo += o.size() + 32;
    for (const QByteArray &o : sub->objetos)
        largo += o.size();
    pdf.reserve(largo);
    QList<qsizetype> posiciones;
    posiciones.reserve(objetos.size() + sub->objetos.size());
    for (qsizetype i = 0; i < objetos.size(); ++i) {
        posiciones << pdf.size();
        pdf.append(QByteArray::number(i + 1)).append(" 0 obj\n").append(objetos.at(i)).append("\nendobj\n");
    }
    for (const QByteArray &o : sub->objetos) {
        posiciones << pdf.size();
        pdf.append(o);
    }
    const qsizetype tabla = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(posiciones.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype p : posiciones)
        pdf.append(QByteArray::number(p).rightJustified(10, '0')).append(" 00000 n \n");
    pdf += "trailer\n<<\n/Size " + QByteArray::number(posiciones.size() + 1) + "\n/Root 1 0 R\n/Info 5 0 R\n>>\nstartxref\n"
           + QByteArray::number(tabla) + "\n%%EOF\n";

    enTurno.unlock();
    return EscribeFicheroImpreso(ruta, pdf, parcial);
}

} // namespace tpv
