#include "catalogo_inicio.h"

#include "core/app.h"
#include "core/articulos.h"
#include "core/data_environment.h"
#include "core/mensajes.h"
#include "platform/vb_format.h"

namespace tpv {

using db::DbError;
using db::Recordset;

namespace {

QString textoError(const std::exception &e)
{
    if (const auto *db = dynamic_cast<const DbError *>(&e))
        return db->message();
    return QString::fromUtf8(e.what());
}

void avisoErrorCarga(App &app, const QString &error)
{
    auto &d = app.state<EstadoDialogos>();
    d.TipoMensaje = 1;
    d.TextoMensaje = QStringLiteral("Error en cargar articulos. ") + error;
    MuestraMensaje(app);
}

// Hours and minutes of a stored time of day; seconds are dropped.
QTime horaMinutos(const QVariant &v)
{
    QVariant when = v;
    if (v.typeId() == QMetaType::QString)
        when = fmt::parseDateTime(v.toString());
    QTime t;
    if (when.typeId() == QMetaType::QTime)
        t = when.toTime();
    else if (when.typeId() == QMetaType::QDateTime)
        t = when.toDateTime().time();
    if (!t.isValid())
        throw DbError(db::ErrorKind::Other, QStringLiteral("La hora %1 no es válida").arg(v.toString()));
    return QTime(t.hour(), t.minute());
}

} // namespace

void CargaFamiliasArticulos(App &app)
{
    auto &catalogo = app.state<CatalogoArticulos>();
    DataConnection &conexion = app.state<DataEnvironment>().Connection1();

    // Each field is its own step: a null one is reported and left empty.
    try {
        Recordset rs = conexion.execute(QStringLiteral("sELECT * FROM maestrofamilia "));
        QList<FichaArticulo> familias{FichaArticulo{}};
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            FichaArticulo f;
            const auto campo = [&](const char *columna) {
                const QString nombre = QString::fromLatin1(columna);
                if (rs.isNull(nombre)) {
                    avisoErrorCarga(app, QStringLiteral("Valor nulo en el campo %1 de MaestroFamilia").arg(nombre));
                    return QString();
                }
                return rs.text(nombre);
            };
            f.Codigo = campo("Codigo");
            f.Descripcion = campo("Descripcion");
            f.DescripcionTactil = campo("DTactil");
            f.TipoCalifica = rs.isNull(QStringLiteral("TipoCalifica")) ? QStringLiteral("0")
                                                                         : rs.text(QStringLiteral("TipoCalifica"));
            familias.append(f);
        }
        catalogo.FamiliasArticulos = std::move(familias);
    } catch (const std::exception &e) {
        avisoErrorCarga(app, textoError(e));
    }

    try {
        catalogo.RsArticulos = conexion.execute(SqlCacheArticulos(app));
    } catch (const std::exception &e) {
        avisoErrorCarga(app, textoError(e));
    }
}

void CargaRapidosHorario(App &app)
{
    auto &franjas = app.state<CatalogoInicio>().FranjasRapidos;
    Recordset rs = app.state<DataEnvironment>().Connection1().execute(QStringLiteral("select * from rapidoshorario"));
    franjas = {FranjaRapidos{}};
    if (rs.isEmpty()) {
        franjas.append({QTime(0, 0), QTime(23, 59), QStringLiteral("T")});
        return;
    }
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        franjas.append({QTime(0, 0), QTime(0, 0), QString()});
        if (rs.isNull(QStringLiteral("Codigo")))
            continue;
        FranjaRapidos &f = franjas.last();
        f.Codigo = rs.text(QStringLiteral("Codigo"));
        const QVariant ini = rs.value(QStringLiteral("HoraIni"));
        f.HoraIni = ini.isNull() ? QTime(0, 0) : horaMinutos(ini);
        const QVariant fin = rs.value(QStringLiteral("HoraFin"));
        f.HoraFin = fin.isNull() ? QTime(23, 59) : horaMinutos(fin);
    }
}

} // namespace tpv
