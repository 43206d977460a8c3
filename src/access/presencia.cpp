#include "access/presencia.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/errores.h"
#include "core/operadores.h"
#include "core/registro_diario.h"
#include "core/sub_transaction.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "printing/impresora_pdf.h"
#include "printing/cola_impresion.h"
#include "printing/lineas_impresora.h"
#include "printing/pagina_recibo.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "printing/texto_impresora.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"

namespace tpv {

UltimoFichaje DameUltimoFichaje(App &app, const QString &codigo, const QString &nombre)
{
    const db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT TipoMovimiento, Hora, Fecha, Entrada FROM ControlPresencia WHERE Operador = ? "
                "AND NombreOperador = ? ORDER BY nlinea DESC"),
        {codigo, nombre});
    UltimoFichaje u;
    if (rs.isEmpty())
        return u;
    u.TipoMovimiento = rs.text(QStringLiteral("TipoMovimiento"));
    u.FechaHora = rs.text(QStringLiteral("Fecha")) + QStringLiteral(" , ") + rs.text(QStringLiteral("Hora"));
    const bool dentro = !rs.isNull(QStringLiteral("Entrada")) && rs.yes(QStringLiteral("Entrada"));
    u.Estado = dentro ? QStringLiteral("DENTRO") : QStringLiteral("FUERA");
    return u;
}

FichajeGrabado GrabaFichaje(App &app, const Fichaje &f)
{
    bool yaFichado = false;
    try {
        auto &c1 = BasePrincipal(app);
        SubTransaction sub(SesionPrincipal(app));
        // Never in twice, nor out twice, as the last movement says (an
        // operator with none may be clocked out, as the closing does):
        // the same operator clocking at two tills at once is taken one
        // till at a time, and the second finds the movement made.
        if (SesionPrincipal(app).engine() == db::Engine::PostgreSQL)
            c1.execute(TPV_SQL_SERVIDOR("SELECT pg_advisory_xact_lock(hashtext(?))"),
                       {QStringLiteral("ControlPresencia|") + f.Operador});
        const QString estado = DameUltimoFichaje(app, f.Operador, f.NombreOperador).Estado;
        yaFichado = f.Entrada ? estado == u"DENTRO" : estado == u"FUERA";
        if (!yaFichado) {
            c1.execute(TPV_SQL("INSERT INTO ControlPresencia (Caja, DescripcionCaja, Entrada, Fecha, Hora, Motivo, "
                               "NombreOperador, Operador, TipoMovimiento) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {f.Caja.left(2), f.DescripcionCaja.left(20), f.Entrada,
                        f.Momento.date().toString(QStringLiteral("dd/MM/yyyy")),
                        f.Momento.time().toString(QStringLiteral("HH:mm:ss")), f.Motivo.left(200),
                        f.NombreOperador.left(30), f.Operador.left(10), f.TipoMovimiento.left(50)});
            c1.execute(TPV_SQL("UPDATE Operadores SET Activo = ? WHERE Codigo = ?"), {f.Entrada, f.Operador});
            sub.commit();
        }
    } catch (const db::DbError &e) {
        EscribeLog(app, QStringLiteral("GrabaFichaje ") + e.message());
        Aviso(app, TextoError(e));
        return {};
    }
    if (yaFichado) {
        Aviso(app, QStringLiteral("El operador ya ha fichado la ")
                       + (f.Entrada ? QStringLiteral("entrada") : QStringLiteral("salida"))
                       + QStringLiteral(" en otro terminal. No se ha anotado nada."));
        return {false, true};
    }
    bool ok = false;
    const int slot = f.Operador.trimmed().toInt(&ok);
    auto &lista = app.state<EstadoOperadores>().ListaOperadores;
    if (ok && slot > 0 && slot < lista.size())
        lista[slot].Activo = f.Entrada;
    for (DatosOperador &o : app.state<EstadoOperadores>().ListaOperadoresOrden)
        if (!o.Codigo.isEmpty() && o.Codigo == f.Operador)
            o.Activo = f.Entrada;
    return {true, false};
}

void DesactivaOperadoresSinFichaje(App &app)
{
    auto &c1 = BasePrincipal(app);
    bool cambiado = false;
    const QVector<DatosOperador> lista = app.state<EstadoOperadores>().ListaOperadores;
    for (int i = 1; i < lista.size(); ++i) {
        const DatosOperador &o = lista.at(i);
        if (o.Codigo.isEmpty() || !o.Activo)
            continue;
        const db::Recordset rs =
            c1.execute(TPV_SQL("SELECT COUNT(*) AS n FROM ControlPresencia WHERE Operador = ?"), {o.Codigo});
        if (!rs.isEmpty() && rs.integer(QStringLiteral("n")) > 0)
            continue;
        c1.execute(TPV_SQL("UPDATE Operadores SET Activo = ? WHERE Codigo = ?"), {false, o.Codigo});
        app.state<EstadoOperadores>().ListaOperadores[i].Activo = false;
        cambiado = true;
    }
    if (cambiado)
        CargaOperadores(app);
}

bool HayOperadorActivo(App &app)
{
    return !BasePrincipal(app).execute(TPV_SQL("SELECT Codigo FROM Operadores WHERE Activo <> 0")).isEmpty();
}

QStringList TiposMovimientoPresencia()
{
    return {QStringLiteral("HORARIO NORMAL"), QStringLiteral("PAUSA"), QStringLiteral("DESCANSO"),
            QStringLiteral("HORARIO EXTENDIDO")};
}

bool ImprimeReciboPresencia(App &app, const QString &sentido, const QString &nombre, const QString &tipo,
                            const QString &observaciones)
{
    const QDateTime ahora = app.clock().now();
    const QString fecha = fmt::formatDateTime(ahora, QStringLiteral("dddd dd mmmm yyyy"));
    const QString hora = ahora.toString(QStringLiteral("HH:mm"));
    const QString puerto = app.state<AjustesImpresoras>().PuertoTicket;
    QString error;
    const auto lineas = [&] {
        const QString raya(32, u'_');
        QStringList l = {raya,
                         QString(),
                         TextoImprimible(sentido),
                         TextoImprimible(nombre),
                         QString(),
                         ConvierteAcentos(fecha),
                         QStringLiteral(" a las ") + hora,
                         TextoImprimible(tipo),
                         QStringLiteral("Observaciones : ") + TextoImprimible(observaciones),
                         raya,
                         QString()};
        for (int i = 0; i < app.state<AjustesImpresion>().LineasFinTicket; ++i)
            l << QString();
        return l;
    };
    SalidasImpresion s;
    s.opos = [&] {
        const auto el = [](int tipo, int tamano, int alineacion, const QString &texto) {
            return ElementoOpos{tipo, tamano, alineacion, texto};
        };
        return ImprimeElementosOpos(app,
                                    {el(9, 4, 1, QStringLiteral("-")), el(1, 3, 1, QStringLiteral("Control de presencia")),
                                     el(1, 3, 2, {}), el(1, 1, 2, sentido), el(1, 1, 2, nombre), el(1, 3, 2, {}),
                                     el(1, 1, 2, fecha), el(1, 1, 2, QStringLiteral(" a las ") + hora),
                                     el(1, 1, 2, tipo),
                                     el(1, 4, 2, QStringLiteral("Observaciones : ") + observaciones),
                                     el(1, 3, 2, {}), el(99, 4, 1, {})},
                                    error);
    };
    s.puerto = [&] { return ImprimeLineasPuerto(app, lineas(), error); };
    s.spool = [&] { EscribeLineasSpool(app, lineas()); };
    // Any other name is a drawn page, the PDF printer among them.
    s.pagina = [&] {
        try {
            app.state<NombreImpresionPdf>().Nombre = QStringLiteral("Presencia");
            DibujaPaginaRecibo(app, puerto, [&](const EscribeEnTwips &en, double) {
                en(567, 567, sentido);
                en(1, 850.5, nombre);
                en(0, 1134, fecha + QStringLiteral(" a las ") + hora);
                en(0, 1417.5, tipo);
                en(0, 1701, QStringLiteral("Observaciones : ") + observaciones);
            });
            return true;
        } catch (const std::exception &e) {
            error = TextoFalloImpresion(QString::fromStdString(e.what()));
            return false;
        }
    };
    s.aviso = AvisoImpresora::Ninguno;
    s.error = &error;
    // The slip tests the print-job and the raw names before the port's: a
    // name starting "LPT" or "COM" that holds "OPOS" or "TICKET" takes
    // their road.
    bool ok = false;
    if (RutaDeImpresora(puerto) == RutaImpresion::Puerto && EsImpresoraTicket(puerto)) {
        VaciaColaImpresion(app);
        if (EsImpresoraOpos(puerto)) {
            ok = s.opos();
        } else {
            const ResultadoSpool r = ImprimeTrabajoSpool(app, puerto, s.spool, s.aviso);
            error = r.error;
            ok = r.ok;
        }
    } else {
        ok = ImprimeEnRuta(app, puerto, s);
    }
    if (!ok) {
        EscribeLog(app, QStringLiteral("ImprimeReciboPresencia ") + error);
        Aviso(app, error.isEmpty() ? TextoImpresoraNoDisponible(puerto) : error);
    }
    return ok;
}

} // namespace tpv
