#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace tpv {

class App;

// One line of a listing as the listing viewer holds it.
struct LineaVisor {
    bool Negrita = false;   // shown and printed in bold
    QString TextoCodigos;   // the line as built, printer codes included (text printers)
    QString Texto;          // the line without the codes (screen, page printers, files)
};

// A finished listing: its title and lines, and the left position of each
// column in centimetres ("1": one column of whole lines, 1 cm in).
struct ListadoVisor {
    QString TituloListado;
    bool IvaRepercutido = false;
    QList<LineaVisor> Lineas;
    QStringList ColumnasVisor{QStringLiteral("1")};
};

// How the listing viewer prints and mails: the printing layer installs them
// at start-up. Reached through app.state<ImpresionListados>().
struct ImpresionListados {
    // True when the listing got through to the printer named.
    std::function<bool(App &, const ListadoVisor &, const QString &impresora)> Imprime;
    // The e-mail key: asks the address and sends the listing's lines.
    std::function<void(App &, const ListadoVisor &)> Envia;
    // Asks the addresses and puts the file into the e-mail outbox as the
    // attachment named; true when it went there.
    std::function<bool(App &, const QString &fichero, const QString &adjunto)> EnviaFichero;
    // Asks a text on the keyboard prompt with the question, offering the
    // proposal; nothing when cancelled.
    std::function<std::optional<QString>(App &, const QString &pregunta, const QString &propuesta)> PideTexto;
    // Shows a listing built by its caller (first line first) in the paged
    // print preview, for the layers below printing.
    std::function<void(App &, const QStringList &lineas, QWidget *parent)> MuestraPreparado;
};

} // namespace tpv
