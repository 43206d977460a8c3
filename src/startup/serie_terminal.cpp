#include "startup/serie_terminal.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/equipos_red.h"
#include "core/error_programa.h"
#include "core/numeracion.h"
#include "core/numeros_emitidos.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "platform/statement_registry.h"
#include "state/ajustes_caja.h"
#include "ui/mensajes_pantalla.h"

#include <QMessageBox>
#include <QStringList>

namespace tpv {

namespace {

// CambiaParametro (value, key) lives with the other local-settings commands.
const QString kTituloProblema = QStringLiteral("Problema con la serie de facturación");

QString textoSerieUsada(const QString &inicio, const QString &serie)
{
    return inicio + serie + QStringLiteral(" esta siendo usada por otro terminal.") + QChar(13)
           + QStringLiteral("Cada equipo tiene que tener una serie diferente.")
           + QStringLiteral("Puede compactar la base para reiniciar este contador");
}

// Writes the series on the machine's online row; false when there is no
// such row (its registration did not get written).
bool ponSerieEnFila(App &app, const QString &nombre, const QString &serie)
{
    // A row that holds the series already is left alone: no write lock.
    const db::Recordset fila = BasePrincipal(app).session().query(
        TPV_SQL("SELECT SERIE FROM EquiposRedOnline WHERE NombreEquipo = ?"), {nombre});
    if (fila.isEmpty())
        return false;
    if (!fila.isNull(QStringLiteral("SERIE")) && fila.text(QStringLiteral("SERIE")) == serie)
        return true;
    return BasePrincipal(app).session().execute(TPV_SQL("UPDATE EquiposRedOnline SET SERIE = ? WHERE NombreEquipo = ?"),
                                                {serie, nombre})
           > 0;
}

} // namespace

QString ListaSeriesOfrecidas()
{
    return QStringLiteral("A,C,D,E,F,G,H,R,T,I,O,S,G,J,K,L,Z,C,V,N,M");
}

bool SerieEnUso(App &app, const QString &serie)
{
    return !BasePrincipal(app)
                .execute(TPV_SQL("SELECT NombreEquipo FROM EquiposRedOnline WHERE SERIE = ?"), {serie})
                .eof()
           || SerieConDocumentos(app, serie);
}

bool SerieConDocumentos(App &app, const QString &serie)
{
    const QString s = serie.trimmed().toUpper();
    if (s.size() != 1)
        return false;
    db::Connection &c = BasePrincipal(app).session();
    if (!c.query(TPV_SQL("SELECT 1 FROM ContadorDocumentos WHERE Numero > 0 AND UPPER(Codigo) IN (?, ?, ?)"),
                 {QString(QStringLiteral("T") + s), QString(QStringLiteral("F") + s), QString(QStringLiteral("A") + s)})
             .isEmpty())
        return true;
    return c.tableExists(QStringLiteral("DocumentosPerdidos"))
           && !c.query(TPV_SQL("SELECT 1 FROM DocumentosPerdidos WHERE UPPER(Documento) LIKE ? OR UPPER(Documento) LIKE ? "
                               "OR UPPER(Documento) LIKE ?"),
                       {QString(QStringLiteral("T") + s + u'%'), QString(QStringLiteral("F") + s + u'%'), QString(QStringLiteral("A") + s + u'%')})
                   .isEmpty();
}

QString DameSerieLibre(App &app)
{
    for (const QString &letra : ListaSeriesOfrecidas().split(u','))
        if (!SerieEnUso(app, letra))
            return letra;
    return {};
}

void CompruebaSerieTerminal(App &app, const QString &nombre, QString &serie)
{
    if (serie == u"X") {
        EscribeLog(app, QStringLiteral("La serie X no esta permitida"));
        serie = QStringLiteral("A");
    }
    bool usada =
        !BasePrincipal(app)
             .execute(TPV_SQL("SELECT NombreEquipo FROM EquiposRedOnline WHERE NombreEquipo <> ? AND SERIE = ?"),
                      {nombre, serie})
             .eof();
    // A till with no record of what it issued (new, or its folder lost)
    // does not continue a series the database shows used: after a restore
    // the till that used it may not be registered, and this one cannot
    // tell which numbers were printed.
    const auto &propios = app.state<EmitidosCaja>();
    const QString letra = serie.trimmed().toUpper();
    if (!usada && propios.leidos && propios.sinRegistro && letra.size() == 1 && !propios.series.contains(letra.at(0))
        && SerieConDocumentos(app, serie)) {
        EscribeLog(app, QStringLiteral("La serie ") + serie
                            + QStringLiteral(" tiene documentos en la base y esta caja no tiene registro de haberlos emitido"));
        usada = true;
    }
    if (!usada)
        return;
    CajaSistema(app, QMessageBox::Critical, kTituloProblema,
                textoSerieUsada(QStringLiteral("La serie de facturacion "), serie));
    const QString libre = DameSerieLibre(app);
    if (libre.isEmpty()) {
        CajaSistema(app, QMessageBox::Critical, QStringLiteral("Error critico"),
                    QStringLiteral("No se puede seguir , no hay ninguna serie de facturacion disponible"));
        throw FinPrograma();
    }
    CajaSistema(app, QMessageBox::Information, QStringLiteral("Cambio de serie"),
                QStringLiteral("La serie ") + serie + QStringLiteral(" se cambia por la serie ") + libre);
    app.state<DataEnvironment>().run(QStringLiteral("CambiaParametro"), {libre, QStringLiteral("SERIE")});
    serie = libre;
    app.state<AjustesCaja>().SerieTerminal = libre;
    CreaContadoresSerie(app, libre);
}

namespace {

// After `antes`, checks this machine's series and writes it on the
// machine's row; a failure there, or a row that is missing, is told as a
// problem with the series.
template <class Antes>
void compruebaSerieTras(App &app, const QString &nombre, Antes &&antes)
{
    auto &caja = app.state<AjustesCaja>();
    try {
        antes();
        CompruebaSerieTerminal(app, nombre, caja.SerieTerminal);
        if (!ponSerieEnFila(app, nombre, caja.SerieTerminal))
            CajaSistema(app, QMessageBox::Critical, kTituloProblema,
                        textoSerieUsada(QStringLiteral("Revise la serie de facturacion "), caja.SerieTerminal));
    } catch (const FinPrograma &) {
        // A till that ends for want of a series claims none: its row, left
        // until the purge, would otherwise tell the till that does hold the
        // letter that another one has it.
        try {
            ponSerieEnFila(app, nombre, QStringLiteral(""));
        } catch (const std::exception &) {
            // the program ends all the same
        }
        throw;
    } catch (const std::exception &e) {
        // A lost link says nothing of the series: the load retries it.
        if (EnlaceCaidoEnPaso(app, e))
            throw;
        CajaSistema(app, QMessageBox::Critical, kTituloProblema,
                    textoSerieUsada(QStringLiteral("Revise la serie de facturacion "), caja.SerieTerminal));
    }
}

} // namespace

void GrabaEquipoRedOnline(App &app, const QDate &dia, const QString &hora, const QString &nombre,
                          const QString &unidad)
{
    compruebaSerieTras(app, nombre, [&] {
        app.state<DataEnvironment>().run(QStringLiteral("AgregaEquipoOnline"), {dia, hora, nombre, unidad});
    });
}

void RegistraEquipoRedOnline(App &app)
{
    const QString nombre = DameNombreEquipo(app).trimmed();
    try {
        BorraEquipoOnline(app);
    } catch (const std::exception &e) {
        if (EnlaceCaidoEnPaso(app, e))
            throw;
        // The row is written all the same: a second row of this computer
        // is better than a till missing from the others' check.
        EscribeLog(app, QStringLiteral("Fallo borrar o agregar nombre equipo Online"));
    }
    const QDateTime ahora = app.clock().now();
    GrabaEquipoRedOnline(app, ahora.date(), ahora.time().toString(QStringLiteral("HH:mm")), nombre,
                         DameRutaPrograma(app).left(1));
}

} // namespace tpv
