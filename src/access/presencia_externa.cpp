/*
 * Exchanges employees, movement kinds and punches with the outside attendance file, which is
 * reached through Connection6 of DataEnvironment. Each step opens the file by building a
 * PresenciaAbierta, talks to it through externa() and closes it when that object goes. The
 * start-up step settles the path and fills the lists in EstadoPresenciaExterna. A punch then looks
 * up its employee and movement kind in those lists and is written through a second, separate
 * opening of the file. The path in that state must therefore be set before a punch can be sent.
 */
#include "access/presencia_externa.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/operadores.h"
#include "core/registro_diario.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"
#include "state/ajustes_conexion.h"

#include <QDir>
#include <QFileInfo>

namespace tpv {

namespace {

const QString kRelativa = QStringLiteral("huella/recursos/FichadorRemoto.mdb");

// To be used while a PresenciaAbierta lives: that object is what points Connection6 at the outside
// file and opens it.
db::Connection &externa(App &app)
{
    return app.state<DataEnvironment>().Connection6().session();
}

// The outside file, open for the length of one step.
class PresenciaAbierta
{
public:
    // Connection6 is shared, so one left open is closed first and the new path takes effect at the
    // open below. Two of these objects must not overlap: the inner one would close the connection
    // under the outer one.
    PresenciaAbierta(App &app, const QString &ruta) : m_app(app)
    {
        DataConnection &c6 = app.state<DataEnvironment>().Connection6();
        if (c6.isOpen())
            c6.close();
        // The outside system's own file: not keyed with this installation's
        // database password.
        c6.setConnectionString(CadenaConexionBaseDatos(ruta, QString()));
        c6.open();
    }
    // Runs on an exception too, so the catch blocks of the callers show their notice with the file
    // already closed.
    ~PresenciaAbierta()
    {
        DataConnection &c6 = m_app.state<DataEnvironment>().Connection6();
        if (c6.isOpen())
            c6.close();
    }

private:
    App &m_app;
};

// A code counts as existing when it is in the operators cache or among the deleted operators. The
// second half keeps the import from bringing back an operator deleted at the till. Codes are
// compared exactly, without trimming.
bool existeOperador(App &app, const QString &codigo)
{
    for (const DatosOperador &o : app.state<EstadoOperadores>().ListaOperadoresOrden)
        if (!o.Codigo.isEmpty() && o.Codigo == codigo)
            return true;
    return !BasePrincipal(app)
                .execute(TPV_SQL("SELECT codigo FROM operadoresborrados WHERE codigo = ?"), {codigo})
                .isEmpty();
}

// Works in both directions and needs the file open and EmpleadosPresencia freshly loaded, since
// that list tells which operators the outside system already has. Missing department data stops
// the proposals, but the import of outside employees still runs.
void exportaOperadores(App &app)
{
    auto &st = app.state<EstadoPresenciaExterna>();
    const db::Recordset dep = externa(app).query(QStringLiteral("SELECT * FROM Departamentos"));
    QString centro, departamento;
    bool exporta = true;
    const QString falta = QStringLiteral("Faltan por configurar lo datos en la nube VisualPresencia");
    if (dep.isEmpty()) {
        Aviso(app, falta);
        exporta = false;
    } else if (dep.isNull(QStringLiteral("centro")) || dep.isNull(QStringLiteral("Nombre"))) {
        Aviso(app, falta + QChar(13) + QStringLiteral("Datos departamento centro mal configurados"));
        exporta = false;
    } else {
        // The first Departamentos row supplies the centre and department of every proposal.
        centro = dep.text(QStringLiteral("centro"));
        departamento = dep.text(QStringLiteral("Nombre"));
    }
    int propuestos = 0;
    if (exporta) {
        db::Recordset ops = BasePrincipal(app).execute(TPV_SQL("SELECT Codigo, Nombre FROM Operadores ORDER BY Codigo"));
        for (; !ops.eof(); ops.moveNext()) {
            const QString codigo = ops.text(QStringLiteral("Codigo"));
            const QString nombre = ops.text(QStringLiteral("Nombre"));
            bool conocido = false;
            for (const EmpleadoPresencia &e : st.EmpleadosPresencia)
                conocido |= e.vehiculo2 == codigo;
            if (conocido)
                continue;
            // Starts as true so that a failed check counts as already proposed: the operator is
            // skipped this time instead of risking a second row.
            bool propuesto = true;
            try {
                propuesto = !externa(app)
                                 .query(QStringLiteral("SELECT VEHICULO2 FROM nuevos_empleados WHERE VEHICULO2 = ?"), {codigo})
                                 .isEmpty();
            } catch (const db::DbError &e) {
                Aviso(app, TextoError(e));
            }
            if (propuesto)
                continue;
            // The till code fills both DNI and VEHICULO2, and the name both APELLIDOS and NOMBRE:
            // operator "07", "ANA" gives ANA, 07, ANA, 07 and then the centre and department.
            // VEHICULO2 is the column the check above reads, so the next load finds this proposal.
            // A failing insert is not caught here and ends the whole load.
            externa(app).execute(QStringLiteral("INSERT INTO nuevos_empleados (APELLIDOS, DNI, NOMBRE, VEHICULO2, CENTRO, "
                                                "DEPARTAMENTO) VALUES (?, ?, ?, ?, ?, ?)"),
                                 {nombre, codigo, nombre, codigo, centro, departamento});
            ++propuestos;
        }
    }
    if (propuestos > 0) {
        app.state<EstadoDialogos>().TextoMensaje = QStringLiteral("Actualizando la web ...");
        frmmensajetiemposhow(app);
    }
    // Outside employees the till lacks become inactive operators.
    db::Recordset emp = externa(app).query(QStringLiteral("SELECT * FROM empleados"));
    for (; !emp.eof(); emp.moveNext()) {
        const QString codigo = emp.text(QStringLiteral("vehiculo2"));
        if (codigo.trimmed().isEmpty() || existeOperador(app, codigo))
            continue;
        BasePrincipal(app).execute(TPV_SQL("INSERT INTO Operadores (Activo, Codigo, CodigoBarras, Comision, Foto, Nombre, "
                                           "Reparto) VALUES (?, ?, '0', 0, 'SINFOTO', ?, ?)"),
                                   {false, codigo, emp.text(QStringLiteral("Nombre")), false});
        // Done inside the loop because existeOperador reads the cached list, which has to include
        // the operator just added when the next employee is checked.
        CargaOperadores(app);
    }
}

} // namespace

// A blank server setting counts as "LOCAL", which is matched in either case. With "D:/datos" the
// result is "D:/datos/huella/recursos/FichadorRemoto.mdb".
QString RutaFicheroPresenciaExterna(App &app)
{
    const QString servidor = app.state<AjustesConexion>().RutaServidorDatos;
    if (servidor.compare(QStringLiteral("LOCAL"), Qt::CaseInsensitive) == 0 || servidor.trimmed().isEmpty())
        return app.folder().file(kRelativa);
    return QDir(servidor).filePath(kRelativa);
}

void PreparaPresenciaExterna(App &app)
{
    auto &st = app.state<EstadoPresenciaExterna>();
    const QString ruta = RutaFicheroPresenciaExterna(app);
    // The path stays set even when the load after it fails, so a later employee lookup can try the
    // load again.
    st.RutaPresenciaExterna = QFileInfo::exists(ruta) ? ruta : QString();
    if (!st.RutaPresenciaExterna.isEmpty())
        CargaPresenciaExterna(app, st.RutaPresenciaExterna);
}

bool CargaPresenciaExterna(App &app, const QString &ruta)
{
    auto &st = app.state<EstadoPresenciaExterna>();
    // Lowered first and raised only after the operators have been exchanged, so a failure at any
    // step in between leaves it false, even if the lists were already filled.
    st.PresenciaExternaCargada = false;
    try {
        // Thrown inside the try so that an empty path or a missing file is logged and told like a
        // database error.
        if (ruta.trimmed().isEmpty() || !QFileInfo::exists(ruta))
            throw db::DbError(db::ErrorKind::Other, QStringLiteral("No se encuentra la base de datos de presencia ") + ruta);
        PresenciaAbierta abierta(app, ruta);
        QList<EmpleadoPresencia> empleados;
        db::Recordset rs = externa(app).query(QStringLiteral("SELECT * FROM empleados"));
        for (; !rs.eof(); rs.moveNext())
            empleados << EmpleadoPresencia{rs.text(QStringLiteral("ID")), rs.text(QStringLiteral("Nombre")),
                                           rs.text(QStringLiteral("vehiculo2"))};
        // Replaced only once every row has been read: an error halfway keeps the previous list.
        st.EmpleadosPresencia = empleados;
        QList<IncidenciaPresencia> incidencias;
        // The accented column gets a plain alias, the name by which it is read below.
        rs = externa(app).query(QStringLiteral("SELECT NÚMERO AS numero, ID_FICHAJES_TIPO, ID_INCIDENCIAS, "
                                               "ID_INCIDENCIAS_TIPO, Nombre FROM incidencias"));
        // The fields are filled by position, in the order of the struct and not in that of the
        // SELECT.
        for (; !rs.eof(); rs.moveNext())
            incidencias << IncidenciaPresencia{rs.text(QStringLiteral("ID_INCIDENCIAS")),
                                               rs.text(QStringLiteral("ID_INCIDENCIAS_TIPO")),
                                               rs.text(QStringLiteral("ID_FICHAJES_TIPO")),
                                               rs.text(QStringLiteral("numero")), rs.text(QStringLiteral("Nombre"))};
        st.IncidenciasPresencia = incidencias;
        exportaOperadores(app);
        st.PresenciaExternaCargada = true;
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("CargaPresenciaExterna ") + TextoErrorRegistro(e));
        Aviso(app, TextoError(e));
    }
    return st.PresenciaExternaCargada;
}

QString DameIdEmpleadoPresencia(App &app, const QString &codigo)
{
    auto &st = app.state<EstadoPresenciaExterna>();
    // Two passes at most: a miss in the first reloads the file, which also exchanges operators
    // again, and the second searches the new list. A failed reload ends the search at once.
    for (int intento = 0; intento < 2; ++intento) {
        for (const EmpleadoPresencia &e : st.EmpleadosPresencia)
            if (e.vehiculo2 == codigo)
                return e.ID;
        if (intento == 0 && !CargaPresenciaExterna(app, st.RutaPresenciaExterna))
            break;
    }
    return QString();
}

QString DameIdIncidencia(App &app, const QString &tipo)
{
    for (const IncidenciaPresencia &i : app.state<EstadoPresenciaExterna>().IncidenciasPresencia)
        if (i.Nombre == tipo)
            return i.ID_INCIDENCIAS;
    return QString();
}

bool MeteFichajeExterno(App &app, const QString &idEmpleado, const QString &incidencia)
{
    // Taken before the file is opened, so a slow opening does not shift the time of the punch.
    const QDateTime ahora = app.clock().now();
    const QString momento = ahora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    try {
        PresenciaAbierta abierta(app, app.state<EstadoPresenciaExterna>().RutaPresenciaExterna);
        externa(app).execute(QStringLiteral("INSERT INTO fichajes (FECHA, ID_EMPLEADOS, ID_INCIDENCIAS) VALUES (?, ?, ?)"),
                             {momento, idEmpleado, incidencia});
        return true;
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("MeteFichaje ") + TextoErrorRegistro(e));
        Aviso(app, TextoError(e));
    }
    return false;
}

void EnviaFichajeExterno(App &app, const QString &codigo, const QString &tipo)
{
    // This lookup may open and close the file for a reload, so it has to finish before
    // MeteFichajeExterno opens it again.
    const QString id = DameIdEmpleadoPresencia(app, codigo);
    if (id.isEmpty())
        return;
    MeteFichajeExterno(app, id, DameIdIncidencia(app, tipo));
}

} // namespace tpv
