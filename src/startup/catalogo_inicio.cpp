#include "startup/catalogo_inicio.h"

#include "core/base_principal.h"
#include "startup/avisos_inicio.h"
#include "startup/frm_inicio.h"
#include "startup/secuencia_arranque.h"
#include "startup/servicios_arranque.h"

#include "core/app.h"
#include "core/articulos.h"
#include "core/avisos.h"
#include "core/consultas_articulos.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "platform/filas_consulta.h"
#include "platform/vb_format.h"
#include "platform/statement_registry.h"

#include <QProgressBar>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <utility>

namespace tpv {

using db::DbError;
using db::Recordset;

namespace {

// Runs one step of the family load: a failure is shown and the load goes on.
// Ending the program is not a failure of the step, and a link that drops
// under it is the start-up load's to retry and tell once.
template<class Paso>
void pasoCarga(App &app, Paso &&paso)
{
    try {
        std::forward<Paso>(paso)();
    } catch (const FinPrograma &) {
        throw;
    } catch (const std::exception &e) {
        if (EnlaceCaidoEnPaso(app, e))
            throw;
        Aviso(app, QStringLiteral("Error en cargar articulos. ") + TextoError(e));
    }
}

// A column of a result found by name once. One the result lacks is read
// by its name, which reports it as a read by name always did.
struct Columna {
    Columna(const Recordset &rs, QString nombreColumna)
        : nombre(std::move(nombreColumna)), i(rs.columnIndex(nombre))
    {
    }
    QVariant valor(const Recordset &rs) const { return i >= 0 ? rs.value(i) : rs.value(nombre); }
    QString texto(const Recordset &rs) const { return i >= 0 ? rs.text(i) : rs.text(nombre); }
    bool si(const Recordset &rs) const { return i >= 0 ? rs.yes(i) : rs.yes(nombre); }
    bool nulo(const Recordset &rs) const { return i >= 0 ? rs.isNull(i) : rs.isNull(nombre); }

    QString nombre;
    int i;
};

QVariant noNulo(const Recordset &rs, const Columna &columna, const char *tabla)
{
    QVariant v = columna.valor(rs);
    if (v.isNull())
        throw DbError(db::ErrorKind::Other,
                      QStringLiteral("Valor nulo en el campo %1 de %2").arg(columna.nombre, QLatin1String(tabla)));
    return v;
}

QString textoNoNulo(const Recordset &rs, const Columna &columna, const char *tabla)
{
    return noNulo(rs, columna, tabla).toString();
}

// A whole number that fits 16 bits, as the family buttons keep their numbers.
qint16 entero16(const QVariant &v, const QString &columna)
{
    std::optional<double> numero;
    if (v.typeId() == QMetaType::QString)
        numero = fmt::parseNumber(v.toString());
    else if (v.canConvert<double>())
        numero = v.toDouble();
    if (numero) {
        const double redondeado = std::nearbyint(*numero);
        if (redondeado >= std::numeric_limits<qint16>::min() && redondeado <= std::numeric_limits<qint16>::max())
            return qint16(redondeado);
    }
    throw DbError(db::ErrorKind::Other,
                  QStringLiteral("El valor %1 del campo %2 no es válido").arg(v.toString(), columna));
}

constexpr char kTabla[] = "MaestroFamilia";

// The columns of the till's family buttons, found in the first row read.
struct ColumnasBoton {
    enum {
        kCodigo, kDescripcion, kDTactil, kDibujo, kColor, kColorTexto, kNorden, kNCaja, kTipoCalifica, kPadre,
        kVerEnBarra, kInvent, kColumnas
    };
    static inline const QString kNombres[kColumnas] = {
        QStringLiteral("Codigo"), QStringLiteral("DESCRIPCION"), QStringLiteral("DTACTIL"),
        QStringLiteral("Dibujo"), QStringLiteral("Color"), QStringLiteral("ColorTexto"),
        QStringLiteral("norden"), QStringLiteral("ncaja"), QStringLiteral("TipoCalifica"),
        QStringLiteral("Padre"), QStringLiteral("VerENBarra"), QStringLiteral("invent")};

    explicit ColumnasBoton(const QStringList &nombres)
    {
        const db::ColumnsByName columnas(nombres);
        for (int k = 0; k < kColumnas; ++k)
            i[k] = columnas(kNombres[k]);
    }
    int i[kColumnas];
};

// The cell of a button's column that may not be null.
QVariant celdaNoNula(const db::RowReader &fila, const ColumnasBoton &c, int k, const char *tabla)
{
    QVariant v = fila.value(c.i[k]);
    if (v.isNull())
        throw DbError(db::ErrorKind::Other, QStringLiteral("Valor nulo en el campo %1 de %2")
                                                .arg(ColumnasBoton::kNombres[k], QLatin1String(tabla)));
    return v;
}

QString textoNoNulo(const db::RowReader &fila, const ColumnasBoton &c, int k)
{
    QString texto;
    if (!fila.textIfSet(c.i[k], texto))
        celdaNoNula(fila, c, k, kTabla);
    return texto;
}

BotonFamilia botonDeFila(const db::RowReader &fila, const ColumnasBoton &c)
{
    using C = ColumnasBoton;
    BotonFamilia b;
    b.Codigo = textoNoNulo(fila, c, C::kCodigo);
    b.Descripcion = textoNoNulo(fila, c, C::kDescripcion);
    b.DTactil = textoNoNulo(fila, c, C::kDTactil);
    b.Dibujo = ValidaRutaFoto(textoNoNulo(fila, c, C::kDibujo));
    b.Color = textoNoNulo(fila, c, C::kColor);
    b.ColorTexto = textoNoNulo(fila, c, C::kColorTexto);
    b.Norden = entero16(celdaNoNula(fila, c, C::kNorden, "familiacaja"), C::kNombres[C::kNorden]);
    b.NCaja = entero16(celdaNoNula(fila, c, C::kNCaja, "familiacaja"), C::kNombres[C::kNCaja]);
    const QVariant tipo = fila.value(c.i[C::kTipoCalifica]);
    b.TipoCalifica = tipo.isNull() ? qint16(0) : entero16(tipo, C::kNombres[C::kTipoCalifica]);
    if (!fila.textIfSet(c.i[C::kPadre], b.Padre))
        b.Padre = QStringLiteral("XX");
    b.VerEnBarra = Recordset::yesValue(celdaNoNula(fila, c, C::kVerEnBarra, kTabla));
    b.Invent = Recordset::yesValue(celdaNoNula(fila, c, C::kInvent, kTabla));
    return b;
}

// The start form's progress bar, when the form is there.
QProgressBar *barraInicio(App &app)
{
    FrmInicio *form = FormularioInicio(app);
    return form ? form->Barra : nullptr;
}

void ponMaximo(App &app, int maximo)
{
    if (QProgressBar *barra = barraInicio(app))
        barra->setMaximum(maximo);
}

void ponValor(App &app, int valor)
{
    if (QProgressBar *barra = barraInicio(app))
        barra->setValue(valor);
}

// Steps the start form's bar once per row of a loop. The bar paints itself
// at once on each visible step; a step within a frame of the form's last
// immediate paint waits for the next one (or for the event loop).
void avanzaBarra(App &app)
{
    FrmInicio *form = FormularioInicio(app);
    if (!form)
        return;
    QProgressBar *barra = form->Barra;
    const bool pinta = form->PintaAlInstante();
    if (!pinta)
        barra->setUpdatesEnabled(false);
    barra->setValue(barra->value() + 1);
    if (!pinta)
        barra->setUpdatesEnabled(true);
}

// Puts the bar back as the step found it, whatever happened in between.
class BarraGuardada
{
public:
    explicit BarraGuardada(App &app) : m_app(app)
    {
        if (QProgressBar *barra = barraInicio(app)) {
            m_valor = barra->value();
            m_maximo = barra->maximum();
        }
    }
    ~BarraGuardada()
    {
        if (QProgressBar *barra = barraInicio(m_app)) {
            barra->setMaximum(m_maximo);
            barra->setValue(m_valor);
        }
    }
    BarraGuardada(const BarraGuardada &) = delete;
    BarraGuardada &operator=(const BarraGuardada &) = delete;

private:
    App &m_app;
    int m_valor = 0;
    int m_maximo = 100;
};

} // namespace

void CargaFamiliasArticulos(App &app)
{
    const BarraGuardada barraPrevia(app);
    auto &lista = app.state<CatalogoInicio>().ListaFamilias;
    DataConnection &conexion = BasePrincipal(app);

    std::optional<Recordset> rs;
    pasoCarga(app, [&] { rs = conexion.execute(TPV_SQL("sELECT * FROM maestrofamilia ")); });
    // Without the families' rows the steps that read them have nothing to do;
    // the list stays as it was.
    const int n = rs ? rs->recordCount() : 0;
    if (rs)
        lista = QList<DatosFamilia>(n + 1);
    MuestraEstadoArranque(app, QStringLiteral("Cargando Familias"));
    if (rs) {
        ponMaximo(app, n + 2);
        ponValor(app, 0);
        rs->moveFirst();
        const Columna codigo(*rs, QStringLiteral("Codigo")), descripcion(*rs, QStringLiteral("Descripcion")),
            dTactil(*rs, QStringLiteral("DTactil")), tipoCalifica(*rs, QStringLiteral("TipoCalifica"));
        for (int i = 1; i <= n; ++i, rs->moveNext()) {
            DatosFamilia &f = lista[i];
            // Each field on its own: a null one is reported and left empty.
            pasoCarga(app, [&] { f.Codigo = textoNoNulo(*rs, codigo, kTabla); });
            pasoCarga(app, [&] { f.Descripcion = textoNoNulo(*rs, descripcion, kTabla); });
            pasoCarga(app, [&] { f.DTactil = textoNoNulo(*rs, dTactil, kTabla); });
            pasoCarga(app, [&] {
                f.TipoCalifica = tipoCalifica.nulo(*rs) ? QStringLiteral("0") : tipoCalifica.texto(*rs);
            });
            avanzaBarra(app);
        }
    }

    pasoCarga(app, [&] { CargaFamiliasCaja(app); });
    // An earlier read still running is taken in before this one starts.
    CatalogoArticulos &catalogo = Catalogo(app);
    // The login needs no article: on a desktop file whose second connection
    // was opened ahead, the rows are read on it while the login is shown
    // (EmpiezaLecturaCatalogoAparte), and the first reader of the catalogue
    // waits for them; one that comes before reads them here and then.
    if (LecturaAparteCabe(app)) {
        catalogo.LecturaPendiente = [&app] {
            auto &enMemoria = app.state<CatalogoArticulos>();
            const auto aparte = std::exchange(enMemoria.LecturaAparte, nullptr);
            enMemoria.ConexionPorDelante = nullptr;  // a reader came before the read started
            TomaCacheArticulos(app, aparte.get());
        };
    } else {
        TomaCacheArticulos(app, nullptr);
    }

    MuestraEstadoArranque(app, QStringLiteral("Cargando Articulos"));
    MuestraEstadoArranque(app, QStringLiteral(" "));
}

void TomaCacheArticulos(App &app, std::future<CacheArticulos> *aparte)
{
    CatalogoArticulos &catalogo = app.state<CatalogoArticulos>();
    // The cache is replaced only by a complete result; a failure keeps the one in place.
    bool leida = false;
    if (aparte && aparte->valid()) {
        try {
            catalogo.RsArticulos = aparte->get();
            leida = true;
        } catch (const std::exception &e) {
            EscribeLog(app, QStringLiteral("Lectura de articulos aparte: ") + TextoErrorRegistro(e)
                                + QStringLiteral("; se leen en la conexion principal"));
        }
    }
    if (!leida)
        pasoCarga(app, [&] {
            catalogo.RsArticulos = LeeCacheArticulos(app);
            leida = true;
        });
    // Whether the closings consume lots, from the rows just read; the table
    // is asked only when they could not be read.
    if (leida)
        ArticulosConLotesDeLaCache(app);
    else
        DameArticulosConLotes(app);
}

void CargaFamiliasCaja(App &app)
{
    auto &lista = app.state<CatalogoInicio>().ListaFamiliasCaja;
    try {
        // The buttons kept as the rows are read; a row that cannot be read
        // fails the load once every row is counted, as the bar shows them.
        QList<BotonFamilia> botones(1);
        std::optional<ColumnasBoton> columnas;
        std::exception_ptr fallo;
        int n = 0;
        db::forEachTypedRow(
            SesionPrincipal(app),
            TPV_SQL("SELECT maestrofamilia.invent, maestrofamilia.VerENBarra , familiacaja.ncaja, "
                           "familiacaja.norden , MaestroFamilia.Codigo, MaestroFamilia.Color, "
                           "MaestroFamilia.ColorTexto, MaestroFamilia.DESCRIPCION, MaestroFamilia.Dibujo, "
                           "MaestroFamilia.DTACTIL, maestrofamilia.Padre , maestrofamilia.TipoCalifica"
                           " From maestrofamilia, familiacaja Where maestrofamilia.Codigo = familiacaja.Codigo "
                           "ORDER BY familiacaja.ncaja, familiacaja.norden, maestrofamilia.DTactil"),
            {}, [&](const QStringList &nombres, const db::RowReader &fila) {
                ++n;
                if (fallo)
                    return;
                try {
                    if (!columnas)
                        columnas.emplace(nombres);
                    botones.append(botonDeFila(fila, *columnas));
                } catch (...) {
                    fallo = std::current_exception();
                }
            });
        MuestraEstadoArranque(app, QStringLiteral("Cargando Familias subfamilias"));
        ponMaximo(app, n + 2);
        if (n == 0) {
            AvisoImportante(app, QStringLiteral("No existen familias, el programa no puede arrancar."));
            throw FinPrograma();
        }
        ponValor(app, 0);
        if (fallo)
            std::rethrow_exception(fallo);
        lista = std::move(botones);
    } catch (const FinPrograma &) {
        throw;
    } catch (const std::exception &) {
        // The sales screen then shows no family buttons.
        lista = QList<BotonFamilia>{BotonFamilia{}};
    }
}

} // namespace tpv
