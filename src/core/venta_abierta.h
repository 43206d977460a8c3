#pragma once

#include "state/estado_venta.h"
#include "state/linea_ticket.h"

#include <QList>
#include <QObject>
#include <QString>

#include <utility>

namespace tpv {

// A customer as the sale takes it, from the customer's stored record.
struct ClienteVenta {
    QString CodInterno;                // internal code; "0" or empty none
    QString Tarjeta;                   // card code; empty none
    double Descuento = 0;              // the customer's discount in percent
    bool RecargoEquivalencia = false;  // pays the equivalence surcharge
};

// The discount the customer brings to the sale on `mesa`: none where the
// table's lines carry it already (a budget's lines, priced for its customer).
double DescuentoClienteEnVenta(const ClienteVenta &cliente, const QString &mesa);

// The open sale: the table or slot being sold on, its operator, customer,
// discount, surcharge and VAT flags, and its lines. It is the only writer of
// its fields; everyone else reads them under their names (read-only
// references) and changes them through the operations below, each of which
// keeps the sale's rules (index 0 of LineasTicket is never a line; a loaded
// table's SiguienteLinea is its number of lines + 1) and emits cambiada() with
// the part that changed, which the sales screen observes.
// Reached through app.state<EstadoVenta>().
class VentaAbierta : public QObject
{
    Q_OBJECT

    DatosVenta m_d;

public:
    // The part of the sale an operation changed.
    enum class Parte { Mesa, Operador, Cliente, Documento, Lineas, Todo };
    Q_ENUM(Parte)

    VentaAbierta() = default;
    VentaAbierta(const VentaAbierta &) = delete;
    VentaAbierta &operator=(const VentaAbierta &) = delete;

    const QString &MesaActual = m_d.MesaActual;
    const QString &CodigoOperadorActual = m_d.CodigoOperadorActual;
    const QString &NombreOperadorActual = m_d.NombreOperadorActual;
    const QString &TipoDocumentoVenta = m_d.TipoDocumentoVenta;
    const QList<LineaTicket> &LineasTicket = m_d.LineasTicket;
    const QString &LugarMesaActual = m_d.LugarMesaActual;
    const double &IvaDefecto = m_d.IvaDefecto;
    const double &DescuentoActual = m_d.DescuentoActual;
    const bool &AplicaRecargoEquivalencia = m_d.AplicaRecargoEquivalencia;
    const QString &PrecioUnitarioActual = m_d.PrecioUnitarioActual;
    const qint32 &SiguienteLinea = m_d.SiguienteLinea;
    const bool &MesaImpresa = m_d.MesaImpresa;
    const QString &NumeroTicketMesa = m_d.NumeroTicketMesa;
    const bool &HayLineasEscandallo = m_d.HayLineasEscandallo;
    const QString &OperadorVenta = m_d.OperadorVenta;
    const QString &ComensalesActual = m_d.ComensalesActual;
    const QString &MesaFlagsIva = m_d.MesaFlagsIva;
    const bool &IvaIncluidoLugarMesa = m_d.IvaIncluidoLugarMesa;
    const bool &DesactivaIvaMesa = m_d.DesactivaIvaMesa;
    const QString &ClienteActual = m_d.ClienteActual;
    const QString &CodInternoCliente = m_d.CodInternoCliente;
    const QString &HoraPreparacionPedido = m_d.HoraPreparacionPedido;

    // The sale's fields as a value: a snapshot that Restaura puts back.
    const DatosVenta &Datos() const { return m_d; }
    void Restaura(const DatosVenta &datos);
    // A deferred print exchanges the sale with the snapshot it took.
    friend void swap(VentaAbierta &venta, DatosVenta &datos);

    // The sale closed or abandoned: every field back to a sale not begun.
    void Reinicia();
    // A table opened empty at once (the bar's quick sale): no order time,
    // covers, customer, discount, pre-ticket or recipe lines, the next line
    // the first, the sale's operator the current one.
    void EmpiezaMesaVacia();
    // The sale's document stored through the store: its lines, customer,
    // discount and pre-ticket are gone; the table keeps its VAT flags except
    // the inversion the closing of `mesa` switched off.
    void TrasGuardarDocumento(const QString &mesa);

    // The table's lines: a loaded table (SiguienteLinea becomes the number of
    // lines + 1, HayLineasEscandallo whether one is a recipe line), the same lines changed as a whole (re-pricing, offers,
    // a partial payment's choice; SiguienteLinea as it was), none left.
    void CargaLineas(QList<LineaTicket> lineas);
    void SustituyeLineas(QList<LineaTicket> lineas);
    void VaciaLineas();
    // One line changed in place; a number outside the lines changes nothing.
    template<class Cambio>
    void CambiaLinea(qsizetype indice, Cambio &&cambio)
    {
        if (indice < 0 || indice >= m_d.LineasTicket.size())
            return;
        std::forward<Cambio>(cambio)(m_d.LineasTicket[indice]);
        emit cambiada(Parte::Lineas);
    }
    // The line, and the "W" lines an "F" carries, printed for the kitchen.
    void MarcaEnCocina(qsizetype indice);
    // One line put in place of another.
    void PonLinea(qsizetype indice, const LineaTicket &linea);
    // Every line changed in place by one pass.
    template<class Cambio>
    void CambiaLineas(Cambio &&cambio)
    {
        for (qsizetype i = 1; i < m_d.LineasTicket.size(); ++i)
            cambio(m_d.LineasTicket[i]);
        emit cambiada(Parte::Lineas);
    }
    // A new line goes in at SiguienteLinea (never index 0), which points at it
    // while the screen shows it; ConfirmaLineaNueva then moves past it.
    qsizetype ColocaLineaNueva(const LineaTicket &linea);
    void ConfirmaLineaNueva(qsizetype indice);
    // A line put after the last one, SiguienteLinea as it was (a list built
    // line by line before it is shown).
    void AnadeAlFinal(const LineaTicket &linea);
    void AnadeAlFinal(const QList<LineaTicket> &lineas);
    // The last line taken off (a line added by mistake in the same step).
    void QuitaUltimaLinea();

    // The customer of the sale with its card code, its discount (worked out
    // once, by DescuentoClienteEnVenta) and its surcharge flag; QuitaCliente
    // leaves the sale with no customer ("0"), card, discount or surcharge.
    void PonCliente(const ClienteVenta &cliente);
    void QuitaCliente();
    // The customer, card code and discount put back as they were (a snapshot
    // taken before a picker that only proposes a customer).
    void PonCliente(const QString &cliente, const QString &codInterno, double descuento);

    // The VAT flags of the table's place, read when the table is loaded
    // (MesaFlagsIva names the table they belong to); QuitaIvaMesa leaves them
    // to be read from the place's row at each use.
    void PonIvaMesa(const QString &mesa, bool ivaIncluido, bool desactivaIva);
    void QuitaIvaMesa();
    // The table opened from its row: the table, its place and whether its
    // pre-ticket is printed.
    void PonMesaAbierta(const QString &mesa, const QString &lugar, bool impreso);
    // The table's pre-ticket state: printed or not, and the number of the
    // pre-ticket printed (empty none).
    void PonEstadoImpreso(bool impreso, const QString &numeroTicket);

    // One field at a time, for the steps that set just one.
    void PonMesaActual(const QString &valor);
    void PonCodigoOperadorActual(const QString &valor);
    void PonNombreOperadorActual(const QString &valor);
    void PonTipoDocumentoVenta(const QString &valor);
    void PonLugarMesaActual(const QString &valor);
    void PonIvaDefecto(double valor);
    void PonDescuentoActual(double valor);
    void PonAplicaRecargoEquivalencia(bool valor);
    void PonPrecioUnitarioActual(const QString &valor);
    void PonSiguienteLinea(qint32 valor);
    void PonMesaImpresa(bool valor);
    void PonNumeroTicketMesa(const QString &valor);
    void PonHayLineasEscandallo(bool valor);
    void PonOperadorVenta(const QString &valor);
    void PonComensalesActual(const QString &valor);
    void PonDesactivaIvaMesa(bool valor);
    void PonClienteActual(const QString &valor);
    void PonHoraPreparacionPedido(const QString &valor);

signals:
    void cambiada(tpv::VentaAbierta::Parte parte);

private:
    // Emits even when the value is the same: an observer shows it again,
    // as the screens did by hand after each of these steps.
    template<class T, class V>
    void pon(T &campo, V &&valor, Parte parte)
    {
        campo = std::forward<V>(valor);
        emit cambiada(parte);
    }
};

// The name the program has always reached the open sale by.
using EstadoVenta = VentaAbierta;

} // namespace tpv
