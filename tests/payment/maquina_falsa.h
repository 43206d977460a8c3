#pragma once

#include "core/app.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/estado_cajon.h"
#include "state/parametros_cobro.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QString>
#include <QTimer>

namespace tpv::test {

// The till works with a cash machine of the file exchange kind (type 2)
// through the folders "cash" (commands) and "cash/result" (answers), asked
// every 5 ms.
inline void ConCajonAutomatico(App &app)
{
    auto &aj = app.state<AjustesCajonAutomatico>();
    aj.CajonRuta = QStringLiteral("cash");
    aj.CajonRutaResult = QStringLiteral("cash/result");
    aj.IntervaloCajon = 5;
    app.state<EstadoCajon>().ConCajonAuto = true;
    app.state<ParametrosCobro>().CajonTipo = QStringLiteral("2");
}

// A fake cash-machine control program: a timer on the UI thread that takes
// each command file of the exchange folder (removes it, as the control
// program does) and writes the answer the test gave for its letter into the
// answer folder. Runs while the till's waits let events through.
class MaquinaFalsa
{
public:
    struct Respuesta {
        QString final;     // ".OK", ".KO", or "" to take the command and stay silent
        QByteArray linea;  // content of the answer file
        int retardoMs = 0;        // the answer this long after the command is taken
        bool terminada = true;    // the line end after the content
    };

    MaquinaFalsa(const QString &envio, const QString &respuesta) : m_envio(envio), m_respuesta(respuesta)
    {
        QDir().mkpath(envio);
        QDir().mkpath(respuesta);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { mira(); });
        m_timer.start(5);
    }

    // The answer to every command of that letter.
    void responde(QChar letra, const QString &final, const QByteArray &linea = "OK", int retardoMs = 0,
                  bool terminada = true)
    {
        m_respuestas[letra] = {final, linea, retardoMs, terminada};
    }
    // The answers to the next commands of that letter, one each in order;
    // once they are used up, the answer `responde` gave.
    void respondeEnOrden(QChar letra, const QList<Respuesta> &respuestas) { m_siguientes[letra] = respuestas; }
    // Commands are left untaken (a machine that is switched off).
    void apaga() { m_timer.stop(); }

    // Names and contents of the commands taken, in order.
    QStringList tomados;
    QList<QByteArray> contenidos;

private:
    void mira()
    {
        for (const QString &nombre : QDir(m_envio).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
            const QChar letra = nombre.at(0);
            if (!m_respuestas.contains(letra) && m_siguientes.value(letra).isEmpty())
                continue;
            QFile f(QDir(m_envio).filePath(nombre));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            contenidos.append(f.readAll());
            f.close();
            f.remove();
            tomados.append(nombre);
            const Respuesta r = m_siguientes.value(letra).isEmpty() ? m_respuestas.value(letra)
                                                                    : m_siguientes[letra].takeFirst();
            if (r.final.isEmpty())
                continue;
            const QString ruta = QDir(m_respuesta).filePath(nombre.chopped(4) + r.final);
            const QByteArray datos = r.terminada ? r.linea + "\r\n" : r.linea;
            auto escribe = [ruta, datos] {
                QFile a(ruta);
                if (a.open(QIODevice::WriteOnly))
                    a.write(datos);
            };
            if (r.retardoMs > 0)
                QTimer::singleShot(r.retardoMs, escribe);
            else
                escribe();
        }
    }

    QString m_envio, m_respuesta;
    QHash<QChar, Respuesta> m_respuestas;
    QHash<QChar, QList<Respuesta>> m_siguientes;
    QTimer m_timer;
};

} // namespace tpv::test
