/*
 * Lets a test replace single steps of the program's services while the other steps keep their
 * earlier behaviour. A call on a service reaches the override in its Doble, which passes the
 * matching function of g to paso; paso runs that function, or the implementation kept in resto, or
 * returns an empty value. Some overrides put a default of their own in front of that last case.
 * Ganchos<S>(app) puts the double in the registry of the App and hands out its g, and
 * RegistraDobles does so for the whole set. The functions live in the double, so whatever they
 * capture by reference must outlive the calls made through that App.
 */
#pragma once

#include "backoffice/acciones_presupuestos.h"
#include "backoffice/constructores_presupuesto.h"
#include "catalogue/acciones_menus.h"
#include "catalogue/aviso_servidor_articulos.h"
#include "core/servicios.h"
#include "customers/acciones_cuentas_clientes.h"
#include "documents/acciones_opciones.h"
#include "orders/cobro_cajon_pedidos.h"
#include "payment/eleccion_tipo_documento.h"
#include "payment/visor_documentos.h"
#include "state/apertura_pantalla_ventas.h"
#include "state/intake_pagos_qr.h"
#include "state/accion_boton_operador.h"
#include "state/acciones_busqueda_articulos.h"
#include "state/acciones_compras.h"
#include "state/acciones_reservas.h"
#include "state/acciones_venta_cocina.h"
#include "state/estado_balanza.h"
#include "state/estado_envio_cocina.h"
#include "state/impresion_bonos.h"
#include "state/listado_visor.h"
#include "core/fechas.h"
#include "ui/frm_cambia_cantidad.h"
#include "state/acciones_pantalla_ventas.h"
#include "state/acciones_tablets_web.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

class QWidget;

namespace tpv::test {

// The test's stand-in of a service: each step runs the test's own function
// when it set one (Ganchos<S>(app).Paso = ...), otherwise the implementation
// registered before the stand-in, and without one does nothing and answers
// an empty value.
template<class S>
struct Doble;

// Deriving from S lets the double be registered and called as the service itself. If S gains a
// pure virtual step, its Doble can't be instantiated until it overrides that step too.
template<class S>
struct ConResto : S {
    // Shared ownership keeps the earlier implementation alive once the double has taken its place
    // in the registry. Null means there was none, so code that uses it directly has to check
    // first.
    std::shared_ptr<S> resto;

    // Picks who carries out a step, afresh at each call: a function set after registration takes
    // effect at once, and assigning nullptr to it gives the step back to resto. R comes from the
    // type of the function, not from the method, so both must return compatible types. The
    // arguments have their own pack B because they are deduced from the call; forwarding them
    // keeps references, so a QString & that a step fills in is still the caller's variable.
    template<class R, class... A, class M, class... B>
    R paso(const std::function<R(A...)> &f, M metodo, B &&...b)
    {
        if (f)
            return f(std::forward<B>(b)...);
        // A call through a pointer to a virtual member is still dispatched at run time, so
        // &S::Paso reaches the override in the object behind resto, not the version in S.
        if (resto)
            return ((*resto).*metodo)(std::forward<B>(b)...);
        // The empty value is false for bool, nullptr for a pointer, no value for std::optional and
        // an empty string for QString. Reference arguments are left as they came. Steps that
        // return void skip this branch and just end.
        if constexpr (!std::is_void_v<R>)
            return R{};
    }
};

// The pattern the other doubles follow: a function in Ganchos bears the name of the method it
// replaces, and the override passes that function, the pointer to the same method of the service
// and its own arguments to paso. The three must name the same step; with many steps of equal
// signature, a mix-up such as g.Cargagrid beside &AccionesPantallaVentas::Colocacursor would still
// compile.
template<>
struct Doble<AccionesPantallaVentas> final : ConResto<AccionesPantallaVentas> {
    struct Ganchos {
        // Left unset with nothing in resto, this step answers false, so code that asks first sees
        // no open sales screen. A test of what happens with the screen open has to set it to
        // return true.
        std::function<bool(App &)> Abierta;
        std::function<void(App &)> Refresca, PonerFocoCodigo, CmdF1_Click, fpBtn1_Click, Cargagrid, CargaLineaEnGrid,
            Colocacursor, cargagrid2, MuestraMesaAbierta, ContarAparcadosPedidos, ContarAparcados, fpBtn4_Click,
            MuestraEstadoLinea;
        std::function<void(App &, int)> BtFamilia_Click, BtArticulo_Click, QuitaMarcaLinea;
        std::function<void(App &, const QString &)> AbreCobroDebidos, ExisteAnulacionHotel, RefrescaVistaMesa;
        std::function<void(App &)> ReabrePuertoBalanza;
        std::function<void(App &, bool)> ActivaModificacion, RefrescaFamilias;
        std::function<void(App &, QWidget *)> AbreNuevoArticulo;
        std::function<void(App &, const QString &, const QString &, const QString &)> DocumentoCobradoCajon;
        // Three outcomes are possible: true, false and no value. The empty default is no value,
        // which is not the same as an answer of false; a function that wants to answer false must
        // return it explicitly.
        std::function<std::optional<bool>(App &)> PreguntaApagarOSalir;
        std::function<void(App &)> SolicitaOperador, MuestraCaptionTotal;
    } g;
    bool Abierta(App &a) override { return this->paso(g.Abierta, &AccionesPantallaVentas::Abierta, a); }
    void Refresca(App &a) override { this->paso(g.Refresca, &AccionesPantallaVentas::Refresca, a); }
    void PonerFocoCodigo(App &a) override { this->paso(g.PonerFocoCodigo, &AccionesPantallaVentas::PonerFocoCodigo, a); }
    void BtFamilia_Click(App &a, int i) override { this->paso(g.BtFamilia_Click, &AccionesPantallaVentas::BtFamilia_Click, a, i); }
    void CmdF1_Click(App &a) override { this->paso(g.CmdF1_Click, &AccionesPantallaVentas::CmdF1_Click, a); }
    void BtArticulo_Click(App &a, int i) override { this->paso(g.BtArticulo_Click, &AccionesPantallaVentas::BtArticulo_Click, a, i); }
    void AbreCobroDebidos(App &a, const QString &d) override { this->paso(g.AbreCobroDebidos, &AccionesPantallaVentas::AbreCobroDebidos, a, d); }
    void fpBtn1_Click(App &a) override { this->paso(g.fpBtn1_Click, &AccionesPantallaVentas::fpBtn1_Click, a); }
    void Cargagrid(App &a) override { this->paso(g.Cargagrid, &AccionesPantallaVentas::Cargagrid, a); }
    void CargaLineaEnGrid(App &a) override { this->paso(g.CargaLineaEnGrid, &AccionesPantallaVentas::CargaLineaEnGrid, a); }
    void Colocacursor(App &a) override { this->paso(g.Colocacursor, &AccionesPantallaVentas::Colocacursor, a); }
    void QuitaMarcaLinea(App &a, int f) override { this->paso(g.QuitaMarcaLinea, &AccionesPantallaVentas::QuitaMarcaLinea, a, f); }
    void cargagrid2(App &a) override { this->paso(g.cargagrid2, &AccionesPantallaVentas::cargagrid2, a); }
    void ActivaModificacion(App &a, bool v) override { this->paso(g.ActivaModificacion, &AccionesPantallaVentas::ActivaModificacion, a, v); }
    void MuestraMesaAbierta(App &a) override { this->paso(g.MuestraMesaAbierta, &AccionesPantallaVentas::MuestraMesaAbierta, a); }
    void ContarAparcadosPedidos(App &a) override { this->paso(g.ContarAparcadosPedidos, &AccionesPantallaVentas::ContarAparcadosPedidos, a); }
    void ContarAparcados(App &a) override { this->paso(g.ContarAparcados, &AccionesPantallaVentas::ContarAparcados, a); }
    void RefrescaVistaMesa(App &a, const QString &m) override { this->paso(g.RefrescaVistaMesa, &AccionesPantallaVentas::RefrescaVistaMesa, a, m); }
    void ReabrePuertoBalanza(App &a) override { this->paso(g.ReabrePuertoBalanza, &AccionesPantallaVentas::ReabrePuertoBalanza, a); }
    // The widget pointer is handed on as it is, null included. The double neither keeps it nor
    // takes ownership of it.
    void AbreNuevoArticulo(App &a, QWidget *p) override { this->paso(g.AbreNuevoArticulo, &AccionesPantallaVentas::AbreNuevoArticulo, a, p); }
    void ExisteAnulacionHotel(App &a, const QString &r) override { this->paso(g.ExisteAnulacionHotel, &AccionesPantallaVentas::ExisteAnulacionHotel, a, r); }
    void DocumentoCobradoCajon(App &a, const QString &d, const QString &p, const QString &v) override
    {
        this->paso(g.DocumentoCobradoCajon, &AccionesPantallaVentas::DocumentoCobradoCajon, a, d, p, v);
    }
    void fpBtn4_Click(App &a) override { this->paso(g.fpBtn4_Click, &AccionesPantallaVentas::fpBtn4_Click, a); }
    void RefrescaFamilias(App &a, bool b) override { this->paso(g.RefrescaFamilias, &AccionesPantallaVentas::RefrescaFamilias, a, b); }
    void MuestraEstadoLinea(App &a) override { this->paso(g.MuestraEstadoLinea, &AccionesPantallaVentas::MuestraEstadoLinea, a); }
    std::optional<bool> PreguntaApagarOSalir(App &a) override { return this->paso(g.PreguntaApagarOSalir, &AccionesPantallaVentas::PreguntaApagarOSalir, a); }
    void SolicitaOperador(App &a) override { this->paso(g.SolicitaOperador, &AccionesPantallaVentas::SolicitaOperador, a); }
    void MuestraCaptionTotal(App &a) override { this->paso(g.MuestraCaptionTotal, &AccionesPantallaVentas::MuestraCaptionTotal, a); }
};

// These steps return nothing, so an unset one leaves no trace. To check that a step was reached, a
// test sets a function that records the call.
template<>
struct Doble<BotonOperador> final : ConResto<BotonOperador> {
    struct Ganchos {
        std::function<void(App &)> EnvioAutococina, Accion;
        std::function<void(App &, const QString &)> ParkingPorOperador;
    } g;
    void EnvioAutococina(App &a) override { this->paso(g.EnvioAutococina, &BotonOperador::EnvioAutococina, a); }
    void Accion(App &a) override { this->paso(g.Accion, &BotonOperador::Accion, a); }
    void ParkingPorOperador(App &a, const QString &anterior) override
    {
        this->paso(g.ParkingPorOperador, &BotonOperador::ParkingPorOperador, a, anterior);
    }
};

template<>
struct Doble<AccionesTabletsWeb> final : ConResto<AccionesTabletsWeb> {
    struct Ganchos {
        std::function<void(App &, QWidget *)> AbreTabletsWeb;
    } g;
    void AbreTabletsWeb(App &a, QWidget *p) override { this->paso(g.AbreTabletsWeb, &AccionesTabletsWeb::AbreTabletsWeb, a, p); }
};

// The steps that ask for something answer false or an empty string by default, so a test that
// needs a choice to be made must supply it.
template<>
struct Doble<AccionesReservas> final : ConResto<AccionesReservas> {
    struct Ganchos {
        std::function<QString(App &, QWidget *, const QDate &, const QTime &)> EligeMesa;
        std::function<void(App &, QWidget *)> MuestraPlano;
        std::function<bool(App &, QWidget *)> EligeCliente;
        // The last argument is an output: the function writes the text into it and returns true to
        // accept. For example, a function that assigns "12" and returns true leaves "12" in the
        // caller's variable. By default the answer is false and the variable keeps its old text.
        std::function<bool(App &, QWidget *, const QString &, QString &)> PideTexto;
        // The QString & works as in PideTexto: the function fills it in and its bool tells whether
        // something was chosen.
        std::function<bool(App &, QWidget *, QString &)> BuscaPresupuesto;
        std::function<void(App &, const QStringList &, bool)> ImprimeTicket;
        std::function<bool(App &, const QString &, const QStringList &, const QString &)> EnviaEmail;
    } g;
    // The empty default is an empty string, which the caller receives as the table chosen.
    QString EligeMesa(App &a, QWidget *p, const QDate &d, const QTime &h) override
    {
        return this->paso(g.EligeMesa, &AccionesReservas::EligeMesa, a, p, d, h);
    }
    void MuestraPlano(App &a, QWidget *p) override { this->paso(g.MuestraPlano, &AccionesReservas::MuestraPlano, a, p); }
    bool EligeCliente(App &a, QWidget *p) override { return this->paso(g.EligeCliente, &AccionesReservas::EligeCliente, a, p); }
    bool PideTexto(App &a, QWidget *p, const QString &t, QString &x) override
    {
        return this->paso(g.PideTexto, &AccionesReservas::PideTexto, a, p, t, x);
    }
    bool BuscaPresupuesto(App &a, QWidget *p, QString &n) override
    {
        return this->paso(g.BuscaPresupuesto, &AccionesReservas::BuscaPresupuesto, a, p, n);
    }
    void ImprimeTicket(App &a, const QStringList &l, bool c) override
    {
        this->paso(g.ImprimeTicket, &AccionesReservas::ImprimeTicket, a, l, c);
    }
    // False by default, so a test of a successful send has to set this step to return true.
    bool EnviaEmail(App &a, const QString &s, const QStringList &l, const QString &d) override
    {
        return this->paso(g.EnviaEmail, &AccionesReservas::EnviaEmail, a, s, l, d);
    }
};

// Without a step of its own a payout counts as made without a machine.
template<>
struct Doble<AccionesCompras> final : ConResto<AccionesCompras> {
    struct Ganchos {
        // The default outcome is DesenlacePago{} as built in paso, with no check in this double.
        // Changing what a value-initialised DesenlacePago stands for would therefore change the
        // payout that tests get without setting anything.
        std::function<DesenlacePago(App &, qint64)> DispensaImporte;
        std::function<void(App &, const QString &, const QString &)> ResuelveOperacionCajon;
        // Independent of DispensaImporte: setting a payout there doesn't make this step confirm
        // it. Unset and with nothing in resto, it answers false.
        std::function<bool(App &, const QString &)> CajonConfirmoPago;
        std::function<void(App &, const QString &, const QString &, const QString &, qint64)> ImprimeComprobantePago;
        std::function<void(App &, const QString &, const QStringList &)> EnviaEmail;
    } g;
    DesenlacePago DispensaImporte(App &a, qint64 c) override
    {
        return this->paso(g.DispensaImporte, &AccionesCompras::DispensaImporte, a, c);
    }
    void ResuelveOperacionCajon(App &a, const QString &c, const QString &r) override
    {
        this->paso(g.ResuelveOperacionCajon, &AccionesCompras::ResuelveOperacionCajon, a, c, r);
    }
    bool CajonConfirmoPago(App &a, const QString &c) override
    {
        return this->paso(g.CajonConfirmoPago, &AccionesCompras::CajonConfirmoPago, a, c);
    }
    void ImprimeComprobantePago(App &a, const QString &o, const QString &p, const QString &x, qint64 c) override
    {
        this->paso(g.ImprimeComprobantePago, &AccionesCompras::ImprimeComprobantePago, a, o, p, x, c);
    }
    void EnviaEmail(App &a, const QString &s, const QStringList &l) override
    {
        this->paso(g.EnviaEmail, &AccionesCompras::EnviaEmail, a, s, l);
    }
};

// Without a step of its own the article chosen comes back as it is, and a
// shop's choice is not added to a sale.
template<>
struct Doble<AccionesBusquedaArticulos> final : ConResto<AccionesBusquedaArticulos> {
    struct Ganchos {
        std::function<QString(App &, QWidget *, const QString &, const QString &, const QString &)> CompletaCombinado;
        std::function<bool(App &, QWidget *, const QString &)> AbreMenu;
        std::function<void(App &)> BorrarGridMenusFastFood;
        std::function<bool(App &, QWidget *, const QString &, short, const QString &)> AbreFastFood;
        // Returns nothing, unlike the method it replaces, because having a function here already
        // means the code was handled. The function may rewrite the code through the reference.
        std::function<void(App &, QString &)> PasameElcodigoARticulo;
    } g;
    QString CompletaCombinado(App &a, QWidget *p, const QString &c, const QString &d, const QString &t) override
    {
        // Both have to be missing before the default applies; otherwise the test's function or the
        // earlier implementation would be bypassed. With c = "A12" the caller gets "A12" back,
        // where paso would give an empty string.
        if (!g.CompletaCombinado && !resto)
            return c;
        return this->paso(g.CompletaCombinado, &AccionesBusquedaArticulos::CompletaCombinado, a, p, c, d, t);
    }
    bool AbreMenu(App &a, QWidget *p, const QString &c) override
    {
        // Needed because the empty value in paso would be false; with nobody to do the step, this
        // double answers true instead.
        if (!g.AbreMenu && !resto)
            return true;
        return this->paso(g.AbreMenu, &AccionesBusquedaArticulos::AbreMenu, a, p, c);
    }
    void BorrarGridMenusFastFood(App &a) override
    {
        this->paso(g.BorrarGridMenusFastFood, &AccionesBusquedaArticulos::BorrarGridMenusFastFood, a);
    }
    bool AbreFastFood(App &a, QWidget *p, const QString &c, short t, const QString &b) override
    {
        // The same default as AbreMenu: true when there is neither a function nor an earlier
        // implementation.
        if (!g.AbreFastFood && !resto)
            return true;
        return this->paso(g.AbreFastFood, &AccionesBusquedaArticulos::AbreFastFood, a, p, c, t, b);
    }
    // Can't go through paso, since the function returns void and the method has to return a bool.
    // The order is the same, though: the test's function first, then resto.
    bool PasameElcodigoARticulo(App &a, QString &c) override
    {
        if (g.PasameElcodigoARticulo) {
            g.PasameElcodigoARticulo(a, c);
            return true;
        }
        // The null check comes first and stops the evaluation, so a missing resto gives false and
        // leaves c untouched. Otherwise the answer is whatever the earlier implementation returns.
        return resto && resto->PasameElcodigoARticulo(a, c);
    }
};

// Without a step of its own a removal fails, as without a sale to work for.
template<>
struct Doble<AccionesVentaCocina> final : ConResto<AccionesVentaCocina> {
    struct Ganchos {
        std::function<ResultadoRetirada(App &, const QString &, const QList<RetiradaLinea> &)> RetiraLineas;
        std::function<void(App &, const QString &)> ImprimePreticket, CambiaMesa, CierraMesaVacia;
        // This PonerFocoCodigo belongs to AccionesVentaCocina. Setting it has no effect on the
        // step of the same name in the double of AccionesPantallaVentas, which has its own g.
        std::function<void(App &)> PonerFocoCodigo, AbrePlanoMesas;
    } g;
    ResultadoRetirada RetiraLineas(App &a, const QString &m, const QList<RetiradaLinea> &i) override
    {
        // The failure is named here rather than left to the empty value in paso, so it doesn't
        // depend on what ResultadoRetirada{} happens to be. A test of a successful removal must
        // set RetiraLineas.
        if (!g.RetiraLineas && !resto)
            return ResultadoRetirada::Fallo;
        return this->paso(g.RetiraLineas, &AccionesVentaCocina::RetiraLineas, a, m, i);
    }
    void ImprimePreticket(App &a, const QString &i) override
    {
        this->paso(g.ImprimePreticket, &AccionesVentaCocina::ImprimePreticket, a, i);
    }
    void CambiaMesa(App &a, const QString &m) override { this->paso(g.CambiaMesa, &AccionesVentaCocina::CambiaMesa, a, m); }
    void CierraMesaVacia(App &a, const QString &m) override
    {
        this->paso(g.CierraMesaVacia, &AccionesVentaCocina::CierraMesaVacia, a, m);
    }
    void PonerFocoCodigo(App &a) override { this->paso(g.PonerFocoCodigo, &AccionesVentaCocina::PonerFocoCodigo, a); }
    void AbrePlanoMesas(App &a) override { this->paso(g.AbrePlanoMesas, &AccionesVentaCocina::AbrePlanoMesas, a); }
};

// Without a step of its own the send waits as the program does.
template<>
struct Doble<EsperaEnvioCocina> final : ConResto<EsperaEnvioCocina> {
    struct Ganchos {
        std::function<void(int)> Espera;
    } g;
    // Written out instead of using paso, because the last resort is a real wait and not an empty
    // value. A test that wants no delay sets a function that returns at once, and can record ms to
    // check the waits asked for.
    void Espera(int ms) override
    {
        if (g.Espera)
            g.Espera(ms);
        else if (resto)
            resto->Espera(ms);
        else
            tpv::Espera(ms);
    }
};

// Without a step of its own a name asked for is the one proposed.
template<>
struct Doble<ImpresionListados> final : ConResto<ImpresionListados> {
    struct Ganchos {
        std::function<bool(App &, const ListadoVisor &, const QString &)> Imprime;
        std::function<void(App &, const ListadoVisor &)> Envia;
        std::function<bool(App &, const QString &, const QString &)> EnviaFichero;
        // An empty string and no value are different answers: the first is a text that happens to
        // be empty, the second is no text at all.
        std::function<std::optional<QString>(App &, const QString &, const QString &)> PideTexto;
        std::function<void(App &, const QStringList &, QWidget *)> MuestraPreparado;
        std::function<void(App &, const QList<LineaTicket> &, const QString &, QWidget *)> MuestraLineas;
    } g;
    bool Imprime(App &a, const ListadoVisor &l, const QString &i) override
    {
        return this->paso(g.Imprime, &ImpresionListados::Imprime, a, l, i);
    }
    void Envia(App &a, const ListadoVisor &l) override { this->paso(g.Envia, &ImpresionListados::Envia, a, l); }
    bool EnviaFichero(App &a, const QString &f, const QString &n) override
    {
        return this->paso(g.EnviaFichero, &ImpresionListados::EnviaFichero, a, f, n);
    }
    std::optional<QString> PideTexto(App &a, const QString &p, const QString &x) override
    {
        // The proposed text comes back as a present value, where paso would return no value. With
        // x = "informe" the result holds "informe", and an empty x gives a present but empty
        // string.
        if (!g.PideTexto && !resto)
            return x;
        return this->paso(g.PideTexto, &ImpresionListados::PideTexto, a, p, x);
    }
    void MuestraPreparado(App &a, const QStringList &l, QWidget *p) override
    {
        this->paso(g.MuestraPreparado, &ImpresionListados::MuestraPreparado, a, l, p);
    }
    void MuestraLineas(App &a, const QList<LineaTicket> &l, const QString &x, QWidget *p) override
    {
        this->paso(g.MuestraLineas, &ImpresionListados::MuestraLineas, a, l, x, p);
    }
};

// With nothing set and nothing in resto, the voucher call ends without effect. A function set here
// receives the code, the flag and the last text exactly as the caller passed them.
template<>
struct Doble<ImpresionBonos> final : ConResto<ImpresionBonos> {
    struct Ganchos {
        std::function<void(App &, const QString &, bool, const QString &)> Imprime;
    } g;
    void Imprime(App &a, const QString &c, bool r, const QString &i) override
    {
        this->paso(g.Imprime, &ImpresionBonos::Imprime, a, c, r, i);
    }
};

// Without a step of its own the weight goes to the keypad in use.
template<>
struct Doble<PesoEnTeclado> final : ConResto<PesoEnTeclado> {
    struct Ganchos {
        // The optional flag has three states, true, false and not given, and the function receives
        // them undistinguished by the double, so it must check for a value before reading it.
        std::function<void(App &, const QString &, std::optional<bool>)> MuestraPeso;
    } g;
    void MuestraPeso(App &a, const QString &p, std::optional<bool> e) override
    {
        // This default has an effect outside the double: it calls the program's own function. The
        // return ends the step there, so paso isn't reached. A test without a keypad that wants to
        // see the weight sets MuestraPeso, even to an empty lambda, to keep the call away from it.
        if (!g.MuestraPeso && !resto)
            return MuestraPesoEnTeclado(a, p, e);
        this->paso(g.MuestraPeso, &PesoEnTeclado::MuestraPeso, a, p, e);
    }
};

// Without a step of its own the login opens no sales screen.
template<>
struct Doble<AperturaPantallaVentas> final : ConResto<AperturaPantallaVentas> {
    struct Ganchos {
        std::function<QWidget *(App &)> CreaPantallaVentas;
    } g;
    // The default is a null pointer, which the caller must be ready for. A widget returned by a
    // test's function is passed on as a raw pointer; the double doesn't store or delete it.
    QWidget *CreaPantallaVentas(App &a) override
    {
        return this->paso(g.CreaPantallaVentas, &AperturaPantallaVentas::CreaPantallaVentas, a);
    }
};

// Without a step of its own the start-up loads no QR payment intake.
template<>
struct Doble<IntakePagosQr> final : ConResto<IntakePagosQr> {
    struct Ganchos {
        // A test that wants to know whether the start-up got this far sets a function that notes
        // the call; the default leaves no sign of it.
        std::function<void(App &)> Muestra;
    } g;
    void Muestra(App &a) override { this->paso(g.Muestra, &IntakePagosQr::Muestra, a); }
};

// Without a step of its own a menu or fast-food article goes into a budget
// as a plain line, as it does without the sales screen.
template<>
struct Doble<ConstructoresPresupuesto> final : ConResto<ConstructoresPresupuesto> {
    struct Ganchos {
        // One declaration makes two separate functions. Setting EligePlatosMenu leaves
        // ConstruyeFastFood on its default, and the other way round.
        std::function<std::optional<MatrizLineas>(App &, QWidget *, const ArticuloPresupuesto &)> EligePlatosMenu,
            ConstruyeFastFood;
    } g;
    std::optional<MatrizLineas> EligePlatosMenu(App &a, QWidget *p, const ArticuloPresupuesto &x) override
    {
        // Returns a present, default-built matrix, not an absent one. The difference matters to
        // whoever tests the optional: paso would give no value here, while this result passes
        // has_value().
        if (!g.EligePlatosMenu && !resto)
            return MatrizLineas();
        return this->paso(g.EligePlatosMenu, &ConstructoresPresupuesto::EligePlatosMenu, a, p, x);
    }
    std::optional<MatrizLineas> ConstruyeFastFood(App &a, QWidget *p, const ArticuloPresupuesto &x) override
    {
        // Same rule as for the menu: a present, default-built matrix when nobody else can do the
        // step.
        if (!g.ConstruyeFastFood && !resto)
            return MatrizLineas();
        return this->paso(g.ConstruyeFastFood, &ConstructoresPresupuesto::ConstruyeFastFood, a, p, x);
    }
};

// No override here has a default of its own, so the choices come back without a value and the
// yes-or-no steps answer false unless a test or an earlier implementation says otherwise.
template<>
struct Doble<AccionesPresupuestos> final : ConResto<AccionesPresupuestos> {
    struct Ganchos {
        std::function<std::optional<ClientePresupuesto>(App &, QWidget *)> EligeCliente;
        std::function<bool(App &, qint64, const QString &)> ImprimePresupuesto;
        // Separate from EnviaPresupuestoEmail. A test of the whole path by mail usually has to set
        // both, since each answers false by default whatever the other does.
        std::function<bool(App &)> EnviaEmailDisponible;
        std::function<bool(App &, qint64, QWidget *)> EnviaPresupuestoEmail;
        std::function<bool(App &, const QString &)> PideCredenciales;
        std::function<void(App &, QWidget *, const QDate &, bool)> ListadoPreparacion;
        std::function<std::optional<QString>(App &, QWidget *, const QString &, const QString &)> PideTexto;
        std::function<std::optional<QString>(App &, QWidget *)> EligeOperador;
    } g;
    // Unlike the step of the same name in ImpresionListados, this one doesn't fall back on a
    // proposed text: with nothing set and no resto the result has no value, whatever i holds.
    std::optional<QString> PideTexto(App &a, QWidget *p, const QString &t, const QString &i) override
    {
        return this->paso(g.PideTexto, &AccionesPresupuestos::PideTexto, a, p, t, i);
    }
    std::optional<ClientePresupuesto> EligeCliente(App &a, QWidget *p) override
    {
        return this->paso(g.EligeCliente, &AccionesPresupuestos::EligeCliente, a, p);
    }
    bool ImprimePresupuesto(App &a, qint64 n, const QString &i) override
    {
        return this->paso(g.ImprimePresupuesto, &AccionesPresupuestos::ImprimePresupuesto, a, n, i);
    }
    bool EnviaEmailDisponible(App &a) override { return this->paso(g.EnviaEmailDisponible, &AccionesPresupuestos::EnviaEmailDisponible, a); }
    bool EnviaPresupuestoEmail(App &a, qint64 n, QWidget *p) override
    {
        return this->paso(g.EnviaPresupuestoEmail, &AccionesPresupuestos::EnviaPresupuestoEmail, a, n, p);
    }
    bool PideCredenciales(App &a, const QString &t) override { return this->paso(g.PideCredenciales, &AccionesPresupuestos::PideCredenciales, a, t); }
    void ListadoPreparacion(App &a, QWidget *p, const QDate &d, bool c) override
    {
        this->paso(g.ListadoPreparacion, &AccionesPresupuestos::ListadoPreparacion, a, p, d, c);
    }
    std::optional<QString> EligeOperador(App &a, QWidget *p) override
    {
        return this->paso(g.EligeOperador, &AccionesPresupuestos::EligeOperador, a, p);
    }
};

// Several steps here return their result through reference arguments and use the bool to tell
// whether there is one. By default they answer false and leave those arguments alone, so a caller
// still sees the values it put in.
template<>
struct Doble<AccionesMenus> final : ConResto<AccionesMenus> {
    struct Ganchos {
        std::function<bool(App &, QWidget *, QString &, QString &)> BuscaArticulo;
        std::function<void(App &, const QString &, const QList<PlatoComposicion> &, const QString &)> ImprimeMenu;
        // An empty list by default, so a test that needs printers has to name them itself, and its
        // result doesn't hang on those of the machine it runs on.
        std::function<QStringList(App &)> ImpresorasInstaladas;
        std::function<bool(App &, const QString &, const QString &, TipoPlato &)> EligeCurso;
        // The array is the caller's own and has exactly five places, indexes 0 to 4. The function
        // changes it in place, and its changes remain even if it then returns false.
        std::function<bool(App &, std::array<short, 5> &)> EligeCalificadores;
    } g;
    bool BuscaArticulo(App &a, QWidget *p, QString &c, QString &d) override
    {
        return this->paso(g.BuscaArticulo, &AccionesMenus::BuscaArticulo, a, p, c, d);
    }
    void ImprimeMenu(App &a, const QString &m, const QList<PlatoComposicion> &p, const QString &i) override
    {
        this->paso(g.ImprimeMenu, &AccionesMenus::ImprimeMenu, a, m, p, i);
    }
    QStringList ImpresorasInstaladas(App &a) override { return this->paso(g.ImpresorasInstaladas, &AccionesMenus::ImpresorasInstaladas, a); }
    bool EligeCurso(App &a, const QString &p, const QString &c, TipoPlato &e) override
    {
        return this->paso(g.EligeCurso, &AccionesMenus::EligeCurso, a, p, c, e);
    }
    bool EligeCalificadores(App &a, std::array<short, 5> &c) override
    {
        return this->paso(g.EligeCalificadores, &AccionesMenus::EligeCalificadores, a, c);
    }
};

template<>
struct Doble<AvisoServidorArticulos> final : ConResto<AvisoServidorArticulos> {
    struct Ganchos {
        std::function<void(App &)> ArticuloGrabado;
    } g;
    void ArticuloGrabado(App &a) override { this->paso(g.ArticuloGrabado, &AvisoServidorArticulos::ArticuloGrabado, a); }
};

template<>
struct Doble<AccionesCuentasClientes> final : ConResto<AccionesCuentasClientes> {
    struct Ganchos {
        // Three independent functions of one type. Swapping two of them compiles, so the name has
        // to match the method under test.
        std::function<bool(App &, const QString &, const QString &)> CobraCajon, EnviaCobroCajon, EnviaImportePinpad;
        std::function<void(App &, Centimos)> DevuelveCajon;
        // Five strings in a row, told apart by position alone: the compiler won't notice two of
        // them swapped. The order is that of the override below: d, i, f, n, p.
        std::function<void(App &, const QString &, const QString &, const QString &, const QString &, const QString &)>
            ImprimeComprobante;
        std::function<void(App &, const QString &)> ImprimeDocumento;
    } g;
    bool CobraCajon(App &a, const QString &i, const QString &r) override { return this->paso(g.CobraCajon, &AccionesCuentasClientes::CobraCajon, a, i, r); }
    void DevuelveCajon(App &a, Centimos i) override { this->paso(g.DevuelveCajon, &AccionesCuentasClientes::DevuelveCajon, a, i); }
    bool EnviaCobroCajon(App &a, const QString &i, const QString &d) override
    {
        return this->paso(g.EnviaCobroCajon, &AccionesCuentasClientes::EnviaCobroCajon, a, i, d);
    }
    bool EnviaImportePinpad(App &a, const QString &i, const QString &d) override
    {
        return this->paso(g.EnviaImportePinpad, &AccionesCuentasClientes::EnviaImportePinpad, a, i, d);
    }
    void ImprimeComprobante(App &a, const QString &d, const QString &i, const QString &f, const QString &n,
                            const QString &p) override
    {
        this->paso(g.ImprimeComprobante, &AccionesCuentasClientes::ImprimeComprobante, a, d, i, f, n, p);
    }
    void ImprimeDocumento(App &a, const QString &d) override { this->paso(g.ImprimeDocumento, &AccionesCuentasClientes::ImprimeDocumento, a, d); }
};

template<>
struct Doble<CobroCajonPedidos> final : ConResto<CobroCajonPedidos> {
    struct Ganchos {
        // The double never calls the callback itself. A function that wants its effects must
        // invoke it, and by default it isn't run and the answer is false. It arrives by reference,
        // so a function that runs it after returning has to keep a copy.
        std::function<bool(App &, const QString &, const QString &, const std::function<void()> &)> CobraPedidos;
    } g;
    bool CobraPedidos(App &a, const QString &i, const QString &d, const std::function<void()> &e) override
    {
        return this->paso(g.CobraPedidos, &CobroCajonPedidos::CobraPedidos, a, i, d, e);
    }
};

template<>
struct Doble<VisorDocumentos> final : ConResto<VisorDocumentos> {
    struct Ganchos {
        std::function<void(App &, QWidget *, const QString &)> MuestraDocumento;
    } g;
    void MuestraDocumento(App &a, QWidget *p, const QString &c) override
    {
        this->paso(g.MuestraDocumento, &VisorDocumentos::MuestraDocumento, a, p, c);
    }
};

template<>
struct Doble<EleccionTipoDocumento> final : ConResto<EleccionTipoDocumento> {
    struct Ganchos {
        // No value is the default and means that no type was chosen; a present string, even an
        // empty one, counts as a choice.
        std::function<std::optional<QString>(App &, const QString &, QWidget *)> EligeTipo;
    } g;
    std::optional<QString> EligeTipo(App &a, const QString &q, QWidget *p) override
    {
        return this->paso(g.EligeTipo, &EleccionTipoDocumento::EligeTipo, a, q, p);
    }
};

// The default answer is false, so a flow that waits for this confirmation stops there in a test
// unless Confirma is set to return true.
template<>
struct Doble<ConfirmacionClienteVenta> final : ConResto<ConfirmacionClienteVenta> {
    struct Ganchos {
        std::function<bool(App &, QWidget *)> Confirma;
    } g;
    bool Confirma(App &a, QWidget *p) override { return this->paso(g.Confirma, &ConfirmacionClienteVenta::Confirma, a, p); }
};

// The steps of the test's stand-in of S, registered in place of whatever
// implementation S had.
template<class S>
typename Doble<S>::Ganchos &Ganchos(App &app)
{
    // Made before the lookup; if a double is already registered, this one is simply dropped on
    // return.
    auto d = std::make_shared<Doble<S>>();
    if (ServicioRegistrado<S>(app)) {
        // Recognises a double by its real type, which avoids wrapping one double in another.
        // Otherwise a second call would hand out an empty g, and clearing a step there would
        // uncover the function set in the first.
        if (auto *hay = dynamic_cast<Doble<S> *>(&Servicio<S>(app)))
            return hay->g;
        // Has to happen before RegistraServicio replaces the entry. The registry is read directly
        // because the double needs a shared_ptr to own the implementation, and Servicio<S> gives
        // access to the object alone. The cast isn't checked at run time: it relies on the entry
        // under typeid(S) having been stored as an S.
        d->resto = std::static_pointer_cast<S>(app.state<RegistroServicios>().Servicios.at(std::type_index(typeid(S))));
    }
    // Taken before the move, which leaves d null. The object itself stays where it is, so the
    // reference remains good after the registry takes over the pointer.
    auto &g = d->g;
    RegistraServicio<S>(app, std::move(d));
    return g;
}

// Every service of the program as a stand-in that does nothing: what each
// test starts from, until it sets a step or registers the program's own.
inline void RegistraDobles(App &app)
{
    // The returned reference is ignored on purpose: what counts here is the registration.
    Ganchos<AccionesPantallaVentas>(app);
    Ganchos<BotonOperador>(app);
    Ganchos<AccionesTabletsWeb>(app);
    Ganchos<AccionesReservas>(app);
    Ganchos<AccionesCompras>(app);
    Ganchos<AccionesBusquedaArticulos>(app);
    Ganchos<AccionesVentaCocina>(app);
    Ganchos<EsperaEnvioCocina>(app);
    Ganchos<ImpresionListados>(app);
    Ganchos<ImpresionBonos>(app);
    Ganchos<PesoEnTeclado>(app);
    Ganchos<AperturaPantallaVentas>(app);
    Ganchos<IntakePagosQr>(app);
    Ganchos<ConstructoresPresupuesto>(app);
    Ganchos<AccionesPresupuestos>(app);
    Ganchos<AccionesMenus>(app);
    Ganchos<AvisoServidorArticulos>(app);
    Ganchos<AccionesCuentasClientes>(app);
    Ganchos<CobroCajonPedidos>(app);
    Ganchos<VisorDocumentos>(app);
    Ganchos<EleccionTipoDocumento>(app);
    Ganchos<ConfirmacionClienteVenta>(app);
}

} // namespace tpv::test
