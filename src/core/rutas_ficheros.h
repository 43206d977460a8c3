#pragma once

#include <QString>

namespace tpv {

class App;

// Paths of the settings are written as the Windows till wrote them
// ("\\SERVIDOR\datos\", "emergencias\fecha.txt"); these helpers turn them
// into local paths and find files the way Windows did, without regard to
// letter case.

// The text with every '\' turned into '/'.
QString RutaLocal(const QString &ruta);

// The existing file or folder at the path, found without regard to letter
// case in any of its parts; empty when there is none.
QString BuscaRuta(const QString &ruta);
inline bool ExisteRuta(const QString &ruta) { return !BuscaRuta(ruta).isEmpty(); }
// The path as found (BuscaRuta), or the local form of the given one.
QString RutaReal(const QString &ruta);

// The folder that stands for the root of the program's drive (the Windows
// till used "C:\" for the emergency copies, the hotel folder "kopra\" and the
// support program): the program folder + "/raiz/", with its final '/'.
QString RaizUnidad(App &app);

// A path inside the program folder found without regard to letter case
// (each part of `relativa`, '/' or '\' separated); the plain joined path
// when some part does not exist.
QString RutaEnCarpetaPrograma(App &app, const QString &relativa);

// Program folder + "/ParametrosLocales.mdb".
QString RutaParametrosLocales(App &app);

} // namespace tpv
