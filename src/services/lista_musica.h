#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

// The playlist files of the music screen (".mac" in the program folder): a
// header line "Lista de Reproduccion de Mp3", then one line per entry with
// its display text (position number included) and the music file's full
// path, each in double quotes, separated by a comma; lines end in CR LF,
// text in the Windows-1252 code page. A double quote inside a field is
// written doubled and read back as one.
inline constexpr const char *kCabeceraListaMusica = "Lista de Reproduccion de Mp3";
inline constexpr const char *kListaMusicaDefecto = "listaMp3.mac";
inline constexpr const char *kListaMusicaUltima = "listaUltima.mac";

struct EntradaListaMusica {
    QString texto;  // display text as shown
    QString ruta;   // full path of the music file
};

// Writes the entries, replacing the file. False when it cannot be written.
bool EscribeListaMusica(const QString &fichero, const QList<EntradaListaMusica> &entradas);

enum class LecturaListaMusica { Leida, Incorrecta, Fallida };
// Reads the entries of a playlist file into `entradas` (appended, their
// display text as stored). Incorrecta: the header is not the playlist's.
// A file that ends inside an entry keeps the entries before it.
LecturaListaMusica LeeListaMusica(const QString &fichero, QList<EntradaListaMusica> &entradas);

// Renumbering of a display text: the part before the first "." becomes
// `numero` ("7. Tema" at position 2 -> "3. Tema").
QString RenumeraTextoMusica(const QString &texto, int numero);

// The display text of a music file for entry `numero`: the ID3 version 1
// tag's artist " - " title when the file's last 128 bytes begin with
// "TAG", else the file name.
QString TextoEntradaMusica(const QString &ruta, int numero);

// The part after the last "-", trimmed; the whole text trimmed without one.
QString DameTituloCancion(const QString &texto);

} // namespace tpv
