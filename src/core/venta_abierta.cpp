/*
 * Changes the open sale's data in one place, `m_d`, and tells observers through `cambiada` which
 * part changed. Operations that touch several fields write them first and emit afterwards, so a
 * directly connected slot reads the finished state; the setters at the end go through `pon`, one
 * field and one signal each. Lines live in a list whose index 0 is a placeholder, and
 * `SiguienteLinea` is the index where `ColocaLineaNueva` puts the next one. Loading lines
 * recomputes that index, while substituting or appending them leaves it alone.
 */
#include "core/venta_abierta.h"

#include "core/documento_servido.h"

#include <algorithm>

namespace tpv {

double DescuentoClienteEnVenta(const ClienteVenta &cliente, const QString &mesa)
{
    // A nonzero budget for the table wins over the customer's own percentage, which would
    // otherwise be taken off twice.
    return PresupuestoDeMesa(mesa) != 0 ? 0 : cliente.Descuento;
}

void VentaAbierta::Restaura(const DatosVenta &datos)
{
    m_d = datos;
    // Index 0 must exist even for a snapshot with no lines: `CargaLineas` and `CambiaLineas` start
    // counting at 1.
    if (m_d.LineasTicket.isEmpty())
        m_d.LineasTicket.append(LineaTicket{});
    emit cambiada(Parte::Todo);
}

void swap(VentaAbierta &venta, DatosVenta &datos)
{
    using std::swap;
    // Exchanges the contents whole, without copying the lines and without adding the index 0
    // placeholder as `Restaura` does. The public references stay valid because they are bound to
    // the members of `m_d`, which stays where it is.
    swap(venta.m_d, datos);
    emit venta.cambiada(VentaAbierta::Parte::Todo);
}

void VentaAbierta::Reinicia()
{
    Restaura(DatosVenta{});
}

void VentaAbierta::EmpiezaMesaVacia()
{
    m_d.HoraPreparacionPedido.clear();
    m_d.ComensalesActual = QStringLiteral("0");
    m_d.ClienteActual = QStringLiteral("0");
    m_d.DescuentoActual = 0;
    m_d.MesaImpresa = false;
    m_d.NumeroTicketMesa.clear();
    m_d.HayLineasEscandallo = false;
    m_d.SiguienteLinea = 1;
    m_d.OperadorVenta = m_d.CodigoOperadorActual;
    emit cambiada(Parte::Todo);
}

void VentaAbierta::TrasGuardarDocumento(const QString &mesa)
{
    m_d.LineasTicket = QList<LineaTicket>{LineaTicket{}};
    m_d.SiguienteLinea = 1;
    m_d.ClienteActual = QStringLiteral("0");
    m_d.MesaImpresa = false;
    m_d.NumeroTicketMesa.clear();
    m_d.DescuentoActual = 0;
    // The inversion is dropped only when the flags held belong to the table just closed; those of
    // another table stay as they are.
    if (m_d.MesaFlagsIva == mesa)
        m_d.DesactivaIvaMesa = false;
    emit cambiada(Parte::Todo);
}

void VentaAbierta::CargaLineas(QList<LineaTicket> lineas)
{
    if (lineas.isEmpty())
        lineas.append(LineaTicket{});
    m_d.LineasTicket = std::move(lineas);
    // The size counts the placeholder, so it is already the next free index: three lines plus
    // index 0 give size 4, and the next line goes in at 4.
    m_d.SiguienteLinea = qint32(m_d.LineasTicket.size());
    // Starts after the placeholder; `cbegin() + 1` is valid because the list has at least one
    // element by now.
    m_d.HayLineasEscandallo = std::any_of(m_d.LineasTicket.cbegin() + 1, m_d.LineasTicket.cend(),
                                          [](const LineaTicket &l) { return l.TipoArticulo == u"K"; });
    emit cambiada(Parte::Lineas);
}

void VentaAbierta::PonIvaMesa(const QString &mesa, bool ivaIncluido, bool desactivaIva)
{
    m_d.MesaFlagsIva = mesa;
    m_d.IvaIncluidoLugarMesa = ivaIncluido;
    m_d.DesactivaIvaMesa = desactivaIva;
    emit cambiada(Parte::Mesa);
}

void VentaAbierta::QuitaIvaMesa()
{
    // Only the table's name is cleared; the two flags keep their last values, so they mean
    // something only while `MesaFlagsIva` names a table.
    pon(m_d.MesaFlagsIva, QString(), Parte::Mesa);
}

void VentaAbierta::PonMesaAbierta(const QString &mesa, const QString &lugar, bool impreso)
{
    m_d.MesaActual = mesa;
    m_d.LugarMesaActual = lugar;
    m_d.MesaImpresa = impreso;
    emit cambiada(Parte::Mesa);
}

void VentaAbierta::PonEstadoImpreso(bool impreso, const QString &numeroTicket)
{
    m_d.MesaImpresa = impreso;
    m_d.NumeroTicketMesa = numeroTicket;
    emit cambiada(Parte::Mesa);
}

void VentaAbierta::SustituyeLineas(QList<LineaTicket> lineas)
{
    if (lineas.isEmpty())
        lineas.append(LineaTicket{});
    // `SiguienteLinea` and `HayLineasEscandallo` are not recomputed here; a list with a different
    // number of lines needs `CargaLineas` or their setters.
    m_d.LineasTicket = std::move(lineas);
    emit cambiada(Parte::Lineas);
}

void VentaAbierta::VaciaLineas()
{
    // An empty list leaves just the placeholder, `SiguienteLinea` at 1 and `HayLineasEscandallo`
    // false.
    CargaLineas({});
}

void VentaAbierta::MarcaEnCocina(qsizetype indice)
{
    CambiaLinea(indice, [](LineaTicket &l) { l.Cocina = true; });
}

void VentaAbierta::PonLinea(qsizetype indice, const LineaTicket &linea)
{
    CambiaLinea(indice, [&linea](LineaTicket &l) { l = linea; });
}

qsizetype VentaAbierta::ColocaLineaNueva(const LineaTicket &linea)
{
    // A `SiguienteLinea` of 0 or less is raised to 1, which keeps the placeholder from being
    // overwritten.
    const qsizetype indice = qMax<qsizetype>(1, m_d.SiguienteLinea);
    // Grows the list just enough, filling any gap with default lines: with size 1 and index 3 it
    // becomes 4 long, 1 and 2 blank. An index already inside the list has its line replaced, so
    // placing again before `ConfirmaLineaNueva` overwrites the same line.
    if (m_d.LineasTicket.size() <= indice)
        m_d.LineasTicket.resize(indice + 1);
    m_d.LineasTicket[indice] = linea;
    m_d.SiguienteLinea = qint32(indice);
    emit cambiada(Parte::Lineas);
    return indice;
}

void VentaAbierta::ConfirmaLineaNueva(qsizetype indice)
{
    m_d.SiguienteLinea = qint32(indice + 1);
    emit cambiada(Parte::Lineas);
}

void VentaAbierta::AnadeAlFinal(const LineaTicket &linea)
{
    m_d.LineasTicket.append(linea);
    emit cambiada(Parte::Lineas);
}

void VentaAbierta::AnadeAlFinal(const QList<LineaTicket> &lineas)
{
    m_d.LineasTicket << lineas;
    emit cambiada(Parte::Lineas);
}

void VentaAbierta::QuitaUltimaLinea()
{
    // The placeholder is never removed; with no lines left the signal is still emitted.
    // `SiguienteLinea` does not move back.
    if (m_d.LineasTicket.size() > 1)
        m_d.LineasTicket.removeLast();
    emit cambiada(Parte::Lineas);
}

void VentaAbierta::PonCliente(const QString &cliente, const QString &codInterno, double descuento)
{
    m_d.ClienteActual = cliente;
    m_d.CodInternoCliente = codInterno;
    m_d.DescuentoActual = descuento;
    emit cambiada(Parte::Cliente);
}

void VentaAbierta::PonCliente(const ClienteVenta &cliente)
{
    m_d.ClienteActual = cliente.CodInterno;
    m_d.CodInternoCliente = cliente.Tarjeta.isEmpty() ? QStringLiteral("0") : cliente.Tarjeta;
    // Depends on `MesaActual`, so the table has to be set before the customer; changing it later
    // does not work the discount out again.
    m_d.DescuentoActual = DescuentoClienteEnVenta(cliente, m_d.MesaActual);
    m_d.AplicaRecargoEquivalencia = cliente.RecargoEquivalencia;
    emit cambiada(Parte::Cliente);
}

void VentaAbierta::QuitaCliente()
{
    // Cleared before `PonCliente`, whose three-argument form leaves this flag alone and emits the
    // signal for both changes.
    m_d.AplicaRecargoEquivalencia = false;
    PonCliente(QStringLiteral("0"), QStringLiteral("0"), 0);
}

void VentaAbierta::PonMesaActual(const QString &valor)
{
    pon(m_d.MesaActual, valor, Parte::Mesa);
}

void VentaAbierta::PonCodigoOperadorActual(const QString &valor)
{
    pon(m_d.CodigoOperadorActual, valor, Parte::Operador);
}

void VentaAbierta::PonNombreOperadorActual(const QString &valor)
{
    pon(m_d.NombreOperadorActual, valor, Parte::Operador);
}

void VentaAbierta::PonTipoDocumentoVenta(const QString &valor)
{
    pon(m_d.TipoDocumentoVenta, valor, Parte::Documento);
}

void VentaAbierta::PonLugarMesaActual(const QString &valor)
{
    pon(m_d.LugarMesaActual, valor, Parte::Mesa);
}

void VentaAbierta::PonIvaDefecto(double valor)
{
    pon(m_d.IvaDefecto, valor, Parte::Documento);
}

void VentaAbierta::PonDescuentoActual(double valor)
{
    pon(m_d.DescuentoActual, valor, Parte::Cliente);
}

void VentaAbierta::PonAplicaRecargoEquivalencia(bool valor)
{
    pon(m_d.AplicaRecargoEquivalencia, valor, Parte::Cliente);
}

void VentaAbierta::PonPrecioUnitarioActual(const QString &valor)
{
    pon(m_d.PrecioUnitarioActual, valor, Parte::Documento);
}

void VentaAbierta::PonSiguienteLinea(qint32 valor)
{
    // Stored unchecked; `ColocaLineaNueva` corrects values below 1 when it uses them.
    pon(m_d.SiguienteLinea, valor, Parte::Lineas);
}

void VentaAbierta::PonMesaImpresa(bool valor)
{
    pon(m_d.MesaImpresa, valor, Parte::Mesa);
}

void VentaAbierta::PonNumeroTicketMesa(const QString &valor)
{
    pon(m_d.NumeroTicketMesa, valor, Parte::Mesa);
}

void VentaAbierta::PonHayLineasEscandallo(bool valor)
{
    pon(m_d.HayLineasEscandallo, valor, Parte::Lineas);
}

void VentaAbierta::PonOperadorVenta(const QString &valor)
{
    pon(m_d.OperadorVenta, valor, Parte::Operador);
}

void VentaAbierta::PonComensalesActual(const QString &valor)
{
    pon(m_d.ComensalesActual, valor, Parte::Mesa);
}

void VentaAbierta::PonDesactivaIvaMesa(bool valor)
{
    pon(m_d.DesactivaIvaMesa, valor, Parte::Mesa);
}

void VentaAbierta::PonClienteActual(const QString &valor)
{
    // Changes the code alone: card code, discount and surcharge flag stay those of the previous
    // customer, unlike with `PonCliente`.
    pon(m_d.ClienteActual, valor, Parte::Cliente);
}

void VentaAbierta::PonHoraPreparacionPedido(const QString &valor)
{
    pon(m_d.HoraPreparacionPedido, valor, Parte::Mesa);
}

} // namespace tpv
