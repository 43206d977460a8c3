/*
 * Answers what an operator or a table is called, and where a table stands, from two lists kept in
 * the application state; no SQL is run here. Most functions turn the code into a list index
 * through slot and treat an entry whose own code is empty as absent. The two that start from a
 * place scan the table list instead. With a list still empty, every look-up ends in its fallback
 * text or value, so the lists have to be filled first.
 */
#include "core/datos_operador_mesa.h"

#include "core/app.h"
#include "core/documento_servido.h"
#include "core/operadores.h"
#include "state/catalogo_mesas.h"
#include "state/parametros_documentos.h"

namespace tpv {

namespace {

// Slot of a code in a list indexed by number; -1 when it is no number in range.
qsizetype slot(const QString &codigo, qsizetype tamano)
{
    // toInt also gives 0 for text that is no number, so ok is what tells "abc" from "0". In a list
    // of 5, " 04 " gives 4, while "5" and "-1" give -1.
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    return ok && n >= 0 && n < tamano ? n : -1;
}

// The pointer leads into the shared list itself, so it must not be kept beyond a change to that
// list.
const DatosOperador *operadorEnCache(App &app, const QString &operador)
{
    const auto &lista = app.state<EstadoOperadores>().ListaOperadores;
    const qsizetype i = slot(operador, lista.size());
    if (i < 0 || lista[i].Codigo.isEmpty())
        return nullptr;
    return &lista[i];
}

// A table the plan does not list: a budget's own table is named by its
// budget, as its row is ("Presupuesto 1"); any other is a deleted table.
QString mesaNoListada(const QString &mesa)
{
    // A result of 0 means the table belongs to no budget; 12 gives "Presupuesto 12".
    if (const qint64 npre = PresupuestoDeMesa(mesa); npre != 0)
        return QStringLiteral("Presupuesto ") + QString::number(npre);
    return QStringLiteral("Mesa Borrada");
}

} // namespace

bool EsOperadorReparto(App &app, const QString &operador)
{
    const DatosOperador *o = operadorEnCache(app, operador);
    return o == nullptr || o->Reparto;
}

QString DameDescripcionMesa(App &app, const QString &mesa)
{
    const auto &lista = app.state<CatalogoMesas>().ListaMesas;
    const qsizetype i = slot(mesa, lista.size());
    if (i < 0 || lista[i].NMesa.isEmpty())
        return mesaNoListada(mesa);
    // A copy, so that appending the place leaves the cached description as it was.
    QString texto = lista[i].Descripcion;
    if (app.state<ParametrosDocumentos>().ImprimeLugar)
        texto += QStringLiteral(" en ") + lista[i].Nombre;
    return texto;
}

QString DameDescripcionMesaConLugar(App &app, const QString &mesa)
{
    const auto &lista = app.state<CatalogoMesas>().ListaMesas;
    const qsizetype i = slot(mesa, lista.size());
    if (i < 0 || lista[i].NMesa.isEmpty())
        return mesaNoListada(mesa);
    return lista[i].Descripcion + QStringLiteral(" en ") + lista[i].Nombre;
}

QString DameNombreLugar(App &app, const QString &lugar)
{
    const auto &lista = app.state<CatalogoMesas>().ListaMesas;
    // Entry 0 is skipped, and entries without a number are passed over so that a gap cannot name
    // the place.
    for (qsizetype i = 1; i < lista.size(); ++i)
        if (!lista[i].NMesa.isEmpty() && lista[i].Lugar == lugar)
            return lista[i].Nombre;
    return QStringLiteral("XXX");
}

QString DameNumeroMesa(App &app, const QString &tecleado, const QString &lugar)
{
    const auto &lista = app.state<CatalogoMesas>().ListaMesas;
    // The typed number counts only together with the place, and both are compared as text.
    for (qsizetype i = 1; i < lista.size(); ++i)
        if (!lista[i].NMesa.isEmpty() && lista[i].Lugar == lugar && lista[i].NumeroEnLugar == tecleado)
            return lista[i].NMesa;
    return QStringLiteral("X");
}

QString DameDescripcionMesaSinLugar(App &app, const QString &mesa)
{
    const auto &lista = app.state<CatalogoMesas>().ListaMesas;
    const qsizetype i = slot(mesa, lista.size());
    return i < 0 || lista[i].NMesa.isEmpty() ? mesaNoListada(mesa) : lista[i].Descripcion;
}

QString DameLugarMesa(App &app, const QString &mesa)
{
    const auto &lista = app.state<CatalogoMesas>().ListaMesas;
    const qsizetype i = slot(mesa, lista.size());
    // A budget's own table gets no special text here, unlike in the description functions.
    if (i < 0 || lista[i].NMesa.isEmpty())
        return QStringLiteral("Lugar Borrado");
    return lista[i].Nombre;
}

QString CodigoLugarMesa(App &app, const QString &mesa)
{
    const auto &lista = app.state<CatalogoMesas>().ListaMesas;
    const qsizetype i = slot(mesa, lista.size());
    return i < 0 || lista[i].NMesa.isEmpty() ? QString() : lista[i].Lugar;
}

QString DameMesaReserva(App &app, const QString &mesa)
{
    const auto &lista = app.state<CatalogoMesas>().ListaMesas;
    const qsizetype i = slot(mesa, lista.size());
    // The range test comes first because it guards the indexing below, and the two cases have
    // different texts: in a list of 10, "10" gives "Sin asignar ", an empty entry 3 "Sin asignar
    // mesa".
    if (i < 0)
        return QStringLiteral("Sin asignar ");
    return lista[i].NMesa.isEmpty() ? QStringLiteral("Sin asignar mesa") : lista[i].Descripcion;
}

} // namespace tpv
