#pragma once

#include "state/linea_ticket.h"

#include <QList>
#include <QString>
#include <QStringList>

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

// How the listing viewer prints and mails. A service (core/servicios.h)
// the printing layer implements, registered at start-up.
class ImpresionListados
{
public:
    virtual ~ImpresionListados() = default;
    // True when the listing got through to the printer named.
    virtual bool Imprime(App &, const ListadoVisor &, const QString &impresora) = 0;
    // The e-mail key: asks the address and sends the listing's lines.
    virtual void Envia(App &, const ListadoVisor &) = 0;
    // Asks the addresses and puts the file into the e-mail outbox as the
    // attachment named; true when it went there.
    virtual bool EnviaFichero(App &, const QString &fichero, const QString &adjunto) = 0;
    // Asks a text on the keyboard prompt with the question, offering the
    // proposal; nothing when cancelled.
    virtual std::optional<QString> PideTexto(App &, const QString &pregunta, const QString &propuesta) = 0;
    // Shows a listing built by its caller (first line first) in the paged
    // print preview, for the layers below printing.
    virtual void MuestraPreparado(App &, const QStringList &lineas, QWidget *parent) = 0;
    // Shows document lines (index 0 unused) in the preview's document-lines
    // mode, their total followed by `anadido` when it is not empty.
    virtual void MuestraLineas(App &, const QList<LineaTicket> &lineas, const QString &anadido, QWidget *parent) = 0;
};

} // namespace tpv
