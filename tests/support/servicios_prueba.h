#pragma once

#include "core/servicios.h"
#include "state/accion_boton_operador.h"
#include "state/acciones_pantalla_ventas.h"
#include "state/acciones_tablets_web.h"

#include <QString>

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

template<class S>
struct ConResto : S {
    std::shared_ptr<S> resto;

    template<class R, class... A, class M, class... B>
    R paso(const std::function<R(A...)> &f, M metodo, B &&...b)
    {
        if (f)
            return f(std::forward<B>(b)...);
        if (resto)
            return ((*resto).*metodo)(std::forward<B>(b)...);
        if constexpr (!std::is_void_v<R>)
            return R{};
    }
};

template<>
struct Doble<AccionesPantallaVentas> final : ConResto<AccionesPantallaVentas> {
    struct Ganchos {
        std::function<bool(App &)> Abierta;
        std::function<void(App &)> Refresca, PonerFocoCodigo, CmdF1_Click, fpBtn1_Click, Cargagrid, CargaLineaEnGrid,
            Colocacursor, cargagrid2, MuestraMesaAbierta, ContarAparcadosPedidos, ContarAparcados, fpBtn4_Click;
        std::function<void(App &, int)> BtFamilia_Click, BtArticulo_Click;
        std::function<void(App &, const QString &)> AbreCobroDebidos, ExisteAnulacionHotel;
        std::function<void(App &, bool)> ActivaModificacion;
        std::function<void(App &, QWidget *)> AbreNuevoArticulo;
        std::function<void(App &, const QString &, const QString &, const QString &)> DocumentoCobradoCajon;
        std::function<std::optional<bool>(App &)> PreguntaApagarOSalir;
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
    void cargagrid2(App &a) override { this->paso(g.cargagrid2, &AccionesPantallaVentas::cargagrid2, a); }
    void ActivaModificacion(App &a, bool v) override { this->paso(g.ActivaModificacion, &AccionesPantallaVentas::ActivaModificacion, a, v); }
    void MuestraMesaAbierta(App &a) override { this->paso(g.MuestraMesaAbierta, &AccionesPantallaVentas::MuestraMesaAbierta, a); }
    void ContarAparcadosPedidos(App &a) override { this->paso(g.ContarAparcadosPedidos, &AccionesPantallaVentas::ContarAparcadosPedidos, a); }
    void ContarAparcados(App &a) override { this->paso(g.ContarAparcados, &AccionesPantallaVentas::ContarAparcados, a); }
    void AbreNuevoArticulo(App &a, QWidget *p) override { this->paso(g.AbreNuevoArticulo, &AccionesPantallaVentas::AbreNuevoArticulo, a, p); }
    void ExisteAnulacionHotel(App &a, const QString &r) override { this->paso(g.ExisteAnulacionHotel, &AccionesPantallaVentas::ExisteAnulacionHotel, a, r); }
    void DocumentoCobradoCajon(App &a, const QString &d, const QString &p, const QString &v) override
    {
        this->paso(g.DocumentoCobradoCajon, &AccionesPantallaVentas::DocumentoCobradoCajon, a, d, p, v);
    }
    void fpBtn4_Click(App &a) override { this->paso(g.fpBtn4_Click, &AccionesPantallaVentas::fpBtn4_Click, a); }
    std::optional<bool> PreguntaApagarOSalir(App &a) override { return this->paso(g.PreguntaApagarOSalir, &AccionesPantallaVentas::PreguntaApagarOSalir, a); }
};

template<>
struct Doble<BotonOperador> final : ConResto<BotonOperador> {
    struct Ganchos {
        std::function<void(App &)> Accion;
    } g;
    void Accion(App &a) override { this->paso(g.Accion, &BotonOperador::Accion, a); }
};

template<>
struct Doble<AccionesTabletsWeb> final : ConResto<AccionesTabletsWeb> {
    struct Ganchos {
        std::function<void(App &, QWidget *)> AbreTabletsWeb;
    } g;
    void AbreTabletsWeb(App &a, QWidget *p) override { this->paso(g.AbreTabletsWeb, &AccionesTabletsWeb::AbreTabletsWeb, a, p); }
};

// The steps of the test's stand-in of S, registered in place of whatever
// implementation S had.
template<class S>
typename Doble<S>::Ganchos &Ganchos(App &app)
{
    auto d = std::make_shared<Doble<S>>();
    if (ServicioRegistrado<S>(app)) {
        if (auto *hay = dynamic_cast<Doble<S> *>(&Servicio<S>(app)))
            return hay->g;
        d->resto = std::static_pointer_cast<S>(app.state<RegistroServicios>().Servicios.at(std::type_index(typeid(S))));
    }
    auto &g = d->g;
    RegistraServicio<S>(app, std::move(d));
    return g;
}

// Every service of the program as a stand-in that does nothing: what each
// test starts from, until it sets a step or registers the program's own.
inline void RegistraDobles(App &app)
{
    Ganchos<AccionesPantallaVentas>(app);
    Ganchos<BotonOperador>(app);
    Ganchos<AccionesTabletsWeb>(app);
}

} // namespace tpv::test
