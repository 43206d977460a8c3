#include "services/eventos_camaras.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/datos_operador_mesa.h"
#include "core/descripcion_caja.h"
#include "core/error_programa.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/registro_diario.h"
#include "platform/vb_format.h"
#include "services/enlace_camaras.h"
#include "state/ajustes_dispositivos.h"
#include "state/estado_camaras.h"
#include "state/parametros_cobro.h"
#include "state/parametros_moneda.h"
#include "ui/mensajes_pantalla.h"

namespace tpv {

namespace {

constexpr QChar kBarra = u'|';

// "TA" + "0000000000123" -> "TA123"; a rest that is no number counts 0.
QString numeroCompacto(const QString &documento)
{
    if (documento.size() < 3)
        return documento;
    bool ok = false;
    const qlonglong resto = documento.mid(2).trimmed().toLongLong(&ok);
    return documento.left(2) + QString::number(ok ? resto : 0);
}

// A field of a structured record, quoted when it could be read as more
// than one field.
QString campo(const QString &valor)
{
    static const QString especiales = QStringLiteral(",{}\"");
    for (QChar c : valor)
        if (especiales.contains(c))
            return u'"' + QString(valor).replace(u'"', QStringLiteral("\"\"")) + u'"';
    return valor;
}

struct ValoresEvento {
    QString N, R, C, O, D, A, A2, Q, P, X, T, TD, MD, LG, M, Regla, descripcion;
    bool cantidadUno = false;
    bool cantidadNumero = false;

    // Whether the quantity is 1, for the texts that tell one unit apart; a
    // quantity that is no number is an error of the event.
    bool esUnidad() const
    {
        if (!cantidadNumero)
            throw ErrorPrograma(ErrorPrograma::kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
        return cantidadUno;
    }
};

// The values an event's texts are made of.
ValoresEvento valoresEvento(App &app, short sistema, short tipo, const QStringList &textos)
{
    auto arg = [&](int i) { return textos.value(i); };
    ValoresEvento v;
    const bool estructurado = sistema == 1;
    const int ancho = qMax<int>(0, app.state<ParametrosCobro>().CamaraAnchoTexto);
    v.descripcion = arg(4);
    v.N = numeroCompacto(arg(0));
    v.T = arg(8);
    v.R = v.N + u'*' + v.T;
    v.C = arg(0);
    v.O = arg(5).isEmpty() ? QStringLiteral("SinConfigurar") : arg(5);
    v.D = (sistema == 1 || sistema == 3) ? v.descripcion : v.descripcion.left(ancho);
    v.A = estructurado ? FormateaImportePunto(arg(1)) : arg(1);
    v.A2 = FormateaTextoDosDecimales(app, arg(1));
    v.Q = estructurado && arg(2).contains(u',') ? FormateaImportePunto(arg(2)) : arg(2);
    v.P = estructurado ? FormateaImportePunto(arg(3)) : arg(3);
    v.X = arg(9);
    // The till's description costs a query: only where a text carries it.
    if (estructurado || tipo == 7 || tipo == 10 || tipo == 11)
        v.TD = DameDescripcionCaja(app, v.T);
    if (estructurado) {
        v.MD = DameDescripcionMesa(app, arg(6));
        v.LG = DameLugarMesa(app, arg(7));
    }
    v.M = app.state<ParametrosMoneda>().SimboloMoneda;
    v.Regla = QString(91, u'-').left(ancho);
    const std::optional<double> cantidad = fmt::parseNumber(arg(2));
    v.cantidadNumero = cantidad.has_value();
    v.cantidadUno = cantidad && *cantidad == 1.0;
    return v;
}

// The events of the structured system: one "{type,{fields}}" text each.
void eventoEstructurado(short tipo, bool borraLinea, const ValoresEvento &v, QList<TextoCamaras> &salida)
{
    const auto envia = [&](const QString &texto) { salida.append({texto, v.TD}); };
    auto documento = [&] {
        envia(u'{' + QString::number(tipo) + QStringLiteral(",{") + campo(v.R) + u',' + campo(v.N) + u',' + campo(v.A) + u','
              + campo(v.O) + u',' + campo(v.LG) + u',' + campo(v.MD) + u',' + campo(v.T) + QStringLiteral(",}}"));
    };
    auto linea = [&](const QString &descripcion) {
        envia(u'{' + QString::number(tipo) + QStringLiteral(",{0,") + campo(v.Q) + u',' + campo(descripcion) + u','
              + campo(v.P) + u',' + campo(v.A) + u',' + campo(v.O) + u',' + campo(v.LG) + u',' + campo(v.MD) + u','
              + campo(v.T) + QStringLiteral(",}}"));
    };
    switch (tipo) {
    case 2: case 3: case 4: case 21:
        documento();
        break;
    case 5: case 6: case 7: case 8: case 9: case 11: case 12: case 13: case 14: case 15: case 16: case 17:
        linea(v.descripcion);
        break;
    case 10:
        linea(QStringLiteral("Entrada Sistema"));
        break;
    case 22:
        if (borraLinea)
            linea(v.descripcion);
        break;
    default:
        break;
    }
}

// The events of the text systems: lines of text, one request each where
// the system takes requests.
void eventoTexto(short tipo, bool peticion, const ValoresEvento &v, QList<TextoCamaras> &salida)
{
    const auto envia = [&](const QString &texto, const QString &tpv = QStringLiteral("1")) { salida.append({texto, tpv}); };
    switch (tipo) {
    case 2:
        if (v.D.startsWith(QLatin1String("PRE")))
            envia(v.D);
        else if (peticion)
            envia(QStringLiteral("TOTAL ") + v.A2 + v.D);
        else {
            envia(QStringLiteral("TOTAL ") + v.A2 + v.M + u' ' + v.D);
            envia(v.Regla);
        }
        break;
    case 3:
        envia(QStringLiteral("Anula ") + v.R + u' ' + v.A2);
        break;
    case 4:
        envia(QStringLiteral("Cerrardo ") + v.N + u' ' + v.A2);
        break;
    case 5:
        if (peticion)
            envia(v.esUnidad() ? v.D : v.Q + QStringLiteral(" x ") + v.D);
        else if (v.esUnidad())
            envia(v.D + u' ' + v.A);
        else {
            envia(v.Q + u'x' + v.P + u'=' + v.A);
            envia(v.D);
        }
        break;
    case 6:
        envia(u'-' + v.Q + u' ' + v.D);
        break;
    case 7:
        if (peticion)
            envia(QStringLiteral("Cambio ") + v.X + kBarra + QStringLiteral("de ") + v.Q + QStringLiteral(" a ") + v.A2 + u' ' + v.D, v.TD);
        else {
            envia(QStringLiteral("Cambio ") + v.X, v.TD);
            envia(QStringLiteral("de ") + v.Q + QStringLiteral(" a ") + v.A2 + u' ' + v.D);
        }
        break;
    case 8:
        envia(u'{' + QString::number(tipo) + QStringLiteral(",{0,") + v.Q + u',' + v.D + u',' + v.P + u',' + v.A + u',' + v.O
              + QStringLiteral(",,,") + v.T + QStringLiteral(",}}"));
        break;
    case 9:
        envia(QStringLiteral("Apertura cajon ") + v.O);
        break;
    case 10:
        envia(QStringLiteral("Entrada Sistema ") + v.TD);
        break;
    case 11:
        envia(QStringLiteral("Apagado equipo ") + v.TD);
        break;
    case 12: case 13:
        if (peticion)
            envia(QStringLiteral("Mov. caja ") + v.D + kBarra + v.A2 + kBarra + v.X);
        else {
            envia(QStringLiteral("Mov. caja ") + v.D);
            envia(v.A2);
            envia(v.X);
        }
        break;
    case 15: case 22: case 24:
        envia(v.D);
        break;
    case 16:
        envia(v.X + QStringLiteral(" n") + v.C + u' ' + v.A2);
        break;
    case 17:
        envia(v.C);
        break;
    case 21:
        envia(QStringLiteral("Repite ") + v.C + u' ' + v.A2);
        break;
    case 23:
        if (peticion)
            envia(v.esUnidad() ? v.Q + u'x' + v.P + kBarra + v.D : v.Q + u'x' + v.P + u'=' + v.A + kBarra + v.D);
        else {
            envia(v.esUnidad() ? v.Q + u'x' + v.P : v.Q + u'x' + v.P + u'=' + v.A);
            envia(v.D);
        }
        break;
    default:
        break;
    }
}

} // namespace

QList<TextoCamaras> TextosEventoCamaras(App &app, short tipo, const QStringList &textos)
{
    QList<TextoCamaras> salida;
    const auto &cobro = app.state<ParametrosCobro>();
    const short sistema = cobro.CamaraSegurTipo;
    if (sistema < 0 || sistema > 4)
        return salida;
    if (tipo < 1 || tipo > 24)
        return salida;
    const ValoresEvento v = valoresEvento(app, sistema, tipo, textos);
    if (sistema == 1)
        eventoEstructurado(tipo, cobro.CamaraBorraLinea, v, salida);
    else
        eventoTexto(tipo, sistema == 3, v, salida);
    return salida;
}

void EnviaEventoCamaras(App &app, short tipo, const QStringList &textos)
{
    if (!app.state<EstadoCamaras>().ConCamaras)
        return;
    const short sistema = app.state<ParametrosCobro>().CamaraSegurTipo;
    if (sistema < 0 || sistema > 4)
        return;
    if (tipo < 1 || tipo > 24) {
        CajaSistema(app, QMessageBox::NoIcon, QString(), QStringLiteral("que me tas enviando"));
        return;
    }
    try {
        const QString puertoAjuste = app.state<AjustesDispositivos>().CamarasPuerto;
        QString camara, puerto = puertoAjuste;
        if (sistema == 3) {
            const qsizetype dosPuntos = puertoAjuste.indexOf(u':');
            if (dosPuntos >= 0) {
                puerto = puertoAjuste.left(dosPuntos);
                camara = puertoAjuste.mid(dosPuntos + 1);
                if (camara.size() == 1)
                    camara.prepend(u'0');
            } else {
                camara = QStringLiteral("01");
            }
        }
        const QString ip = app.state<AjustesDispositivos>().CamarasIp;
        for (const TextoCamaras &t : TextosEventoCamaras(app, tipo, textos))
            GrabaEventoCamaras(app, QStringLiteral("-"), ip, QStringLiteral("-"), puerto, t.texto, t.TPV, camara);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("envie ") + TextoErrorRegistro(e));
    }
}

} // namespace tpv
