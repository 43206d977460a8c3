// The file of issued numbers: what the start pays to read it and what a
// sale pays to add its line, beside the previous form of both (kept here
// as it was: every line split, its time parsed as ISO text, a regular
// expression per document, the file opened and closed at each sale).
//   bench_numeros_emitidos            # prints one line per figure
// Needs no database.
#include "core/app.h"
#include "core/numeros_emitidos.h"
#include "platform/dialog_service.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Reloj = std::chrono::steady_clock;

double msDesde(Reloj::time_point desde) { return std::chrono::duration<double, std::milli>(Reloj::now() - desde).count(); }

// The previous release's reading and writing, for the side-by-side figure.
namespace anterior {

// Splits a document into its two-letter prefix and its number: "TA0000000000012" gives {"TA", 12}.
// Another shape, or a number of all zeros, gives nullopt.
std::optional<std::pair<QString, qlonglong>> contador(const QString &documento)
{
    // Static, so the pattern is compiled once and each later call pays for the match alone.
    static const QRegularExpression forma(QStringLiteral("^[TFAXN][A-Za-z][0-9]{13}$"));
    if (!forma.match(documento).hasMatch())
        return std::nullopt;
    // Thirteen digits always fit in a qlonglong, so the conversion needs no check of its own.
    const qlonglong numero = documento.mid(2).toLongLong();
    if (numero <= 0)
        return std::nullopt;
    return std::pair<QString, qlonglong>{documento.left(2), numero};
}

struct Doc {
    QString documento, mesa;
    // Empty when the field isn't a number, which keeps an unreadable amount apart from a zero one.
    std::optional<qint64> importe;
    QDateTime cuando;
    bool reserva = false;
};

// Returns how many lines were accepted, or 0 if the file can't be opened. The set and the hash
// don't reach the caller, but building them is part of the work being timed.
int lee(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QStringList lineas = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QSet<QString> enFichero;
    QList<Doc> documentos;
    for (const QString &l : lineas) {
        const QStringList campos = l.split(u'\t');
        // A line with too few fields or a malformed document is skipped; fields past the fifth are
        // ignored.
        if (campos.size() < 5 || !contador(campos.at(0)))
            continue;
        Doc d;
        d.documento = campos.at(0);
        d.mesa = campos.at(1);
        bool ok = false;
        const qint64 importe = campos.at(2).toLongLong(&ok);
        if (ok)
            d.importe = importe;
        // Text that doesn't parse leaves an invalid QDateTime, and the line is still kept.
        d.cuando = QDateTime::fromString(campos.at(3), Qt::ISODate);
        d.reserva = campos.at(4) == u"R";
        enFichero.insert(d.documento);
        documentos << d;
    }
    QHash<QString, qlonglong> ultimo;
    for (const Doc &d : std::as_const(documentos)) {
        // Dereferenced below without a check: only documents that already passed contador are in
        // the list.
        const auto c = contador(d.documento);
        // A prefix seen for the first time starts at 0, below any number contador returns.
        qlonglong &u = ultimo[c->first];
        u = std::max(u, c->second);
    }
    return int(documentos.size());
}

void anota(const QString &ruta, const QString &documento, const QString &mesa, qint64 importe, const QDateTime &cuando)
{
    if (!contador(documento))
        return;
    QFile f(ruta);
    // Asked before the open, which would itself create the file.
    const bool nuevo = !f.exists();
    const QString linea = documento + u'\t' + mesa + u'\t' + QString::number(importe) + u'\t'
                          + cuando.toString(Qt::ISODate) + u'\t' + u'P';
    // The flush hands QFile's buffer to the system here, so each call pays for its own write; the
    // file closes when f goes out of scope.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write((linea + u'\n').toUtf8()) < 0 || !f.flush())
        return;
    if (nuevo)
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace anterior

QByteArray fichero(int lineas)
{
    QByteArray texto;
    texto.reserve(lineas * 48);
    for (int i = 1; i <= lineas; ++i)
        texto += QStringLiteral("TA%1\t%2\t%3\t2024-03-05T09:00:00\tP\n")
                     .arg(i, 13, 10, QLatin1Char('0'))
                     .arg(i % 40)
                     .arg(150 + i % 900)
                     .toUtf8();
    return texto;
}

void escribe(const QString &ruta, const QByteArray &texto)
{
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(texto);
}

// The median of `veces` runs of `paso`, `antes` run untimed before each.
template <class Antes, class Paso>
double mediana(int veces, Antes &&antes, Paso &&paso)
{
    std::vector<double> ms;
    for (int i = 0; i < veces; ++i) {
        antes();
        const auto t0 = Reloj::now();
        paso();
        ms.push_back(msDesde(t0));
    }
    std::sort(ms.begin(), ms.end());
    // The middle element for an odd count: with 9 runs, index 4. An even count would give the
    // upper of the two middle ones.
    return ms.at(ms.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication qapp(argc, argv);
    // Both folders are declared before the application, so they are removed only after it is
    // destroyed.
    QTemporaryDir carpeta;
    QTemporaryDir registro;
    tpv::App::Options options;
    options.programFolder = carpeta.path();
    options.machineSettingsFolder = registro.path();
    options.dialogs = std::make_unique<tpv::platform::ScriptedDialogs>();
    tpv::App app(std::move(options));
    // A fixed time, on the same day as the generated lines, so the noted lines carry the same date
    // on every run.
    app.clock().set(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    const QString ruta = carpeta.filePath(QStringLiteral("numeros_emitidos.dat"));

    for (const int lineas : {1500, 10000, 100000}) {
        const QByteArray texto = fichero(lineas);
        // The file is written again before each run, off the clock, so that both readers always
        // start from the full text even if a read changes it.
        const double antes = mediana(
            lineas > 10000 ? 3 : 9, [&] { escribe(ruta, texto); }, [&] { anterior::lee(ruta); });
        const double ahora = mediana(
            lineas > 10000 ? 3 : 9, [&] { escribe(ruta, texto); }, [&] { tpv::LeeNumerosEmitidos(app); });
        // The ratio is present over previous: 20 ms down to 5 ms prints 0.25x.
        std::printf("lectura al arrancar, %6d líneas: anterior %8.2f ms, ahora %8.2f ms (%.2fx)\n", lineas, antes, ahora,
                    ahora / antes);
    }
    // The read after a start has bounded the file: every later start.
    {
        escribe(ruta, fichero(100000));
        tpv::LeeNumerosEmitidos(app);
        // Nothing is restored between these runs, so each one reads the file as the untimed read
        // above left it.
        const double ahora = mediana(9, [] {}, [&] { tpv::LeeNumerosEmitidos(app); });
        std::printf("lectura al arrancar tras acotarlo (%lld bytes): ahora %8.2f ms\n",
                    static_cast<long long>(QFile(ruta).size()), ahora);
    }

    constexpr int kVentas = 5000;
    const auto documento = [](int i) { return QStringLiteral("TA%1").arg(i, 13, 10, QLatin1Char('0')); };
    QFile::remove(ruta);
    auto t0 = Reloj::now();
    for (int i = 1; i <= kVentas; ++i)
        anterior::anota(ruta, documento(i), QStringLiteral("3"), 1350, app.clock().now());
    // Milliseconds for the whole loop turned into microseconds per document: 250 ms over 5000 is
    // 50 us.
    const double antes = msDesde(t0) * 1000 / kVentas;
    // Removed again so that the second loop also starts without a file.
    QFile::remove(ruta);
    t0 = Reloj::now();
    for (int i = 1; i <= kVentas; ++i)
        tpv::AnotaDocumentoEmitido(app, documento(i), QStringLiteral("3"), 1350);
    const double ahora = msDesde(t0) * 1000 / kVentas;
    std::printf("anotar un documento (media de %d): anterior %6.1f us, ahora %6.1f us (%.2fx)\n", kVentas, antes, ahora,
                ahora / antes);
    return 0;
}
