#pragma once

#include <QString>

namespace tpv {

class App;

// The change notice of the line edit dialog's line (EstadoFrmModificarLinea):
// when the line was already sent to the kitchen, each kitchen printer entry
// its place belongs to gets a change slip (port, spooler or drawn) or a new
// kitchen-screen row, and the office printers a copy (ImprimeModifOffice).
// Each slip that fails is reported where it fails and the other places are
// still served; at the end the operator reads "Producto Modificado en cocina
// . Correctamente", or, when some slip failed, kModificacionNoImpresa. True
// when the line had not been sent or every slip went out.
inline const QString kModificacionImpresa = QStringLiteral("Producto Modificado en cocina . Correctamente");
inline const QString kModificacionNoImpresa =
    QStringLiteral("El producto se ha modificado, pero el aviso no ha llegado a cocina. Avise a cocina.");
bool EnviaModificacionLinea(App &app);

// The change notice of the quantity key, for a line already sent: says
// "Se envia el producto MODIFICADO al lugar de preparación ", then each
// kitchen printer entry of the line's place (AuxCocina) gets a change slip
// with the new quantity (a port printer only when its code is the place of
// a printed line, or occurs in the place of a line not printed; the walk
// ends at it) or a kitchen-screen row, and the office printers a copy; the
// slips head with the place of a printed line, else the entry's code. Ends
// with kModificacionImpresa, or kModificacionNoImpresa when a slip failed.
// True when every slip went out.
bool EnviaModificacionCantidad(App &app, bool impresa, const QString &grupo, const QString &cantidadNueva);

// The kitchen-screen row of a change: a new row of avisococina (TipoOrden 1)
// that refers to the row the line produced when it was sent, found by the
// order number, the article and the course and qualifiers the line had then
// (LineaAviso); the new row carries the course and quantity given and the
// qualifiers now (CalificadoresPendientes). Desktop database: the notice
// "Opción solo habilitada por SqlServer". No row: "Articulo no encontrado en
// cocina" in the day log. A database failure shows "No se pudo enviar datos
// a pantalla cocina". False when the screen could not be told.
bool ModificaEnPantallaCocina(App &app, const QString &lugar, qint64 nlinea, const QString &grupo,
                              const QString &cantidad, const QString &descripcion);

} // namespace tpv
