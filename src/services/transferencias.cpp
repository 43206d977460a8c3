#include "services/transferencias.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/fechas.h"
#include "ui/frm_mensaje_tiempo.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "platform/database_backup.h"
#include "platform/vb_format.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cierre.h"
#include "core/rutas_ficheros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace tpv {

namespace {

const db::CommandDef kComandosTransferencias[] = {
    {"CambiaHoraTrasferencia", 5, "UPDATE parametros SET valor = ? WHERE codigo = ?", nullptr, false},
    {"ParametrosTransferencias", 5, "SELECT Codigo, Valor FROM parametros", nullptr, true},
};
TPV_REGISTER_COMMANDS(kComandosTransferencias);

QString programaTransferencias(App &app)
{
    QString ruta = BuscaRuta(app.folder().file(QStringLiteral("transferencias")));
    if (ruta.isEmpty())
        ruta = BuscaRuta(app.folder().file(QStringLiteral("transferencias.exe")));
    return ruta;
}

// Opens the list of databases afresh on connection 5 for `trabajo` and closes
// it again; offline, or with no list, nothing is done, and a failure is only
// logged.
template <class Trabajo>
void conListaBases(App &app, Trabajo &&trabajo)
{
    if (app.state<AjustesConexion>().ModoOffline)
        return;
    const QString lista = BuscaRuta(app.folder().file(QStringLiteral("listabases.mdb")));
    if (lista.isEmpty())
        return;
    auto &c5 = app.state<DataEnvironment>().Connection5();
    try {
        if (c5.isOpen())
            c5.close();
        c5.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"%1\"").arg(lista));
        c5.open();
        trabajo();
        c5.close();
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Fallo a la hora de conectarLista bases") + TextoErrorRegistro(e));
        if (c5.isOpen())
            c5.close();
    }
}

} // namespace

void ArrancaTransferencias(App &app)
{
    try {
        // Started by this till or by anyone else.
        const std::optional<bool> enMarcha = BuscaEnEjecucion(app, QStringLiteral("transferencias.exe"));
        if (!enMarcha)
            throw std::runtime_error("tabla de procesos no disponible");
        if (*enMarcha)
            return;
        const QString programa = programaTransferencias(app);
        if (programa.isEmpty()) {
            EscribeLog(app, QStringLiteral("No existe trasferencias o se cambiaron de nombre"));
            return;
        }
        if (IniciaProceso(app, programa, {}, app.folder().path()) != 0)
            Espera(3000);
    } catch (const std::exception &) {
        EscribeLog(app, QStringLiteral("problema al buscar el proceso trasferencias"));
    }
}

void LeeParametrosTransferencias(App &app)
{
    conListaBases(app, [&] {
        auto &st = app.state<EstadoTransferencias>();
        st.HorasApagadoTransferencia = QStringLiteral("20:00-5:00");
        LeeHorasApagado(app, st.HorasApagadoTransferencia);
        bool &rapido = app.state<ParametrosCierre>().ApagadoRapido;
        auto &de = app.state<DataEnvironment>();
        de.run(QStringLiteral("ParametrosTransferencias"));
        for (db::Recordset &rs = de.rs(QStringLiteral("ParametrosTransferencias")); !rs.eof(); rs.moveNext()) {
            const QString codigo = rs.text(QStringLiteral("Codigo"));
            const bool nulo = rs.isNull(QStringLiteral("Valor"));
            const QString valor = rs.text(QStringLiteral("Valor"));
            if (codigo == u"TRASF_APAGADO_HORAS") {
                if (!nulo) {
                    st.HorasApagadoTransferencia = valor;
                    LeeHorasApagado(app, valor);
                }
            } else if (codigo == u"TRASF_AUTOAPAGADO") {
                if (valor == u"S")
                    rapido = true;
            } else if (codigo == u"TRASF_CIERRE_CAJA") {
                st.TrasfCierreCaja = valor == u"S" || rapido;
            } else if (codigo == u"TRASF_AUTO") {
                st.TransferenciaAutomatica = valor == u"S";
            } else if (codigo == u"TRASF_DIA_EMITIR") {
                st.DiasTransferencia = valor;
                if (valor.isEmpty())
                    st.TransferenciaAutomatica = false;
            }
        }
    });
}

void CompruebaTransferenciaAutomatica(App &app)
{
    if (app.state<AjustesConexion>().ModoOffline || programaTransferencias(app).isEmpty())
        return;
    bool numero = false;
    const int tipo = app.machineSettings()
                         .getSetting(QStringLiteral("transferencias"), QStringLiteral("ValoresDefecto"),
                                     QStringLiteral("TipoComunicacion"), QStringLiteral("1"))
                         .trimmed()
                         .toInt(&numero);
    if (!numero || tipo != 3)
        return;
    LeeParametrosTransferencias(app);
    if (HoyEnDias(app, app.state<EstadoTransferencias>().DiasTransferencia))
        ArrancaTransferencias(app);
}

void ProgramaTransferencia(App &app)
{
    conListaBases(app, [&] {
        const QTime ahora = app.clock().now().time();
        const QString hora = QTime(ahora.hour(), ahora.minute()).addSecs(60).toString(QStringLiteral("HH:mm:ss"));
        if (!app.state<ParametrosCierre>().ApagadoRapido)
            kAjusteNuevosDatos.guarda(app, QStringLiteral("TURBOAUTO"));
        app.state<EstadoFrmMensajeTiempo>().MasTiempo = true;
        app.state<EstadoDialogos>().TextoMensaje =
            QStringLiteral("En breve se iniciara la trasferencia\r** NO APAGUE EL EQUIPO **");
        frmmensajetiemposhow(app);
        app.state<DataEnvironment>().run(QStringLiteral("CambiaHoraTrasferencia"),
                                         {hora, QStringLiteral("TRASF_ENVIOHORA")});
        app.machineSettings().saveSetting(QStringLiteral("Transferencias"), QStringLiteral("ValoresDefecto"),
                                          QStringLiteral("DiaUltimoEnvio"), QStringLiteral("01/01/2000"));
    });
}

QString CopiaSeguridadBaseLocal(App &app)
{
    const auto &aj = app.state<AjustesConexion>();
    if (aj.RutaServidorDatos.compare(QLatin1String("LOCAL"), Qt::CaseInsensitive) != 0)
        return {};
    // The name is a setting: only a plain file name of the program folder.
    const QString nombre = aj.NombreBase.trimmed();
    if (nombre.isEmpty() || nombre.contains(u'/') || nombre.contains(u'\\') || nombre == QLatin1String("..")) {
        EscribeLog(app, QStringLiteral("No existe BASE DATOS"));
        return QStringLiteral("No existe BASE DATOS");
    }
    const QString base = BuscaRuta(app.folder().file(nombre));
    if (base.isEmpty() || !QFileInfo(base).isFile()) {
        EscribeLog(app, QStringLiteral("No existe BASE DATOS"));
        return QStringLiteral("No existe BASE DATOS");
    }
    try {
        const QString copia = app.folder().file(QStringLiteral("seg_") + nombre);
        const QString nueva = copia + QStringLiteral(".nueva");
        db::backupSqliteFile(base, aj.ClaveBasesDatos, nueva);
        BorraCopiasSeguridad(app);
        // rename() replaces a copy that could not be deleted.
        if (std::rename(QFile::encodeName(nueva).constData(), QFile::encodeName(copia).constData()) != 0) {
            const QString motivo = QString::fromLocal8Bit(std::strerror(errno));
            QFile::remove(nueva);
            throw std::runtime_error(motivo.toStdString());
        }
        return {};
    } catch (const std::exception &e) {
        const QString fallo = QStringLiteral("Error a la hora de copiar el fich seg. Ya esta Abierto")
                              + TextoError(e);
        EscribeLog(app, fallo);
        return fallo;
    }
}

void BorraCopiasSeguridad(App &app)
{
    const QString copia = app.folder().file(QStringLiteral("seg_") + app.state<AjustesConexion>().NombreBase.trimmed());
    for (const QString &ruta : {copia, copia + QStringLiteral(".zip")}) {
        QFile f(ruta);
        if (QFileInfo(ruta).exists() && !f.remove())
            EscribeLog(app, QStringLiteral("fallo Borrado temporales") + f.errorString());
    }
}

} // namespace tpv
