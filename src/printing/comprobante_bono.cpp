/*
 * Prints the receipt of a voucher on whichever kind of printer the ticket printer's name selects.
 * ImprimeBono reads the voucher, its family and the line width first, then gives ImprimeEnRuta one
 * callback for each output. The spooler, port and page callbacks get their rows from
 * LineasReciboBono and add the blank lines, rules, cut or page positions of their output. They
 * rely on the order of those rows: the first is the title, and the page callback walks through the
 * rest by index. Exceptions from any step are caught in ImprimeBono, which logs them and tells the
 * operator.
 */
#include "printing/comprobante_bono.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/descripcion_familia.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/registro_diario.h"
#include "customers/bonos.h"
#include "platform/vb_format.h"
#include "printing/comandos_impresora.h"
#include "printing/pagina_recibo.h"
#include "printing/puerto_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "printing/texto_impresora.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/impresion_bonos.h"
#include "state/parametros_documentos.h"
#include "core/servicios.h"


#include <cmath>
#include <stdexcept>

namespace tpv {

namespace {

// A setting of the receipt's width in characters: a whole number, or the
// default while it is not set. Any other text throws, naming the setting.
int enteroRecibo(const QString &texto, int defecto, const QString &nombre)
{
    if (texto.trimmed().isEmpty())
        return defecto;
    const auto n = fmt::parseNumber(texto);
    // A fraction such as 42.5 differs from its truncated value and is refused. The limit of 1000
    // also keeps the conversion to int within range.
    if (!n || *n != std::trunc(*n) || std::abs(*n) > 1000)
        throw std::runtime_error((nombre + QStringLiteral(" no es un número entero: ") + texto.trimmed()).toStdString());
    return int(*n);
}

// A ticket width of 40 with a margin of 4 leaves 36 characters; with neither set the result is 42.
// A margin larger than the width gives 0, not a negative width.
int anchoLineaBono(App &app)
{
    return qMax(0, enteroRecibo(app.state<AjustesImpresoras>().AnchoTicket, 42, QStringLiteral("El ancho del ticket"))
                       - enteroRecibo(app.state<ParametrosDocumentos>().MargenTicket, 0,
                                      QStringLiteral("El margen del ticket")));
}

QString textoFecha(const QDate &d) { return fmt::formatDateTime(QDateTime(d, QTime(0, 0)), QStringLiteral("dd/mm/yyyy")); }

} // namespace

// Gives 8 to 10 rows: the holder, after the card code, and the expiry, at the end, appear only
// when they apply. The page callback of ImprimeBono places rows by position, so a row added,
// removed or moved here needs the same change there.
QStringList LineasReciboBono(App &app, const Bono &bono, const QString &familia, bool recarga, const QString &importe,
                             FormaReciboBono forma)
{
    const int ancho = anchoLineaBono(app);
    const bool spool = forma == FormaReciboBono::Spool;
    const bool codigos = forma != FormaReciboBono::Pagina;
    // The page form replaces the size asked for with 0, so the callers below can name a size
    // without testing the form.
    const auto fila = [&](const QString &texto, int alineacion, int tamano) {
        QString t = texto;
        return FormateaColumna(t, alineacion, ancho, codigos ? QString::number(tamano) : QStringLiteral("0"));
    };
    // The clock is read once, so the date and the time belong to the same instant even when the
    // receipt is made around midnight.
    const QDateTime ahora = app.clock().now();
    QString fecha = fmt::formatDateTime(ahora, QStringLiteral("dddd dd mmmm yyyy"));
    if (forma != FormaReciboBono::Pagina)
        fecha = ConvierteAcentos(fecha);
    QStringList l;
    l << fila(QStringLiteral("Comprobante de Historial de Bonos"), spool ? 1 : 2, 2);
    l << fila(fecha + QStringLiteral(" a las ") + fmt::formatDateTime(ahora, QStringLiteral("hh:mm")), 1, 1);
    l << fila(QStringLiteral("Codigo Tarjeta"), 0, 0);
    l << fila(bono.CodigoTarjeta, 0, 2);
    if (!bono.NombreCliente.isEmpty() && bono.NombreCliente != u"Sin Cliente")
        l << fila(QStringLiteral("Cliente : ") + bono.NombreCliente, 0, 0);
    l << fila(bono.BonoFamilia ? QStringLiteral("Familia del Bono : ") + familia
                               : QStringLiteral("Articulo del Bono : ") + bono.ArticuloBono,
              0, 0);
    // A top-up prints `importe` as the caller wrote it, while a new voucher prints its stored
    // maximum; `importe` is not used then.
    if (recarga)
        l << fila(QStringLiteral("Cantidad Recargada :") + importe, 0, 0);
    else
        l << fila(QStringLiteral("Bono Inicial : ") + TextoNumero(bono.MaxBono), 0, 0);
    l << fila(QStringLiteral("Cantidad Usada : ") + TextoNumero(bono.Numero), 0, 0);
    // What is left is computed here from the stored counts: 10 granted and 3 used leave 7.
    l << fila(QStringLiteral("Total Restante : ") + TextoNumero(bono.MaxBono - bono.Numero), 0, 0);
    if (bono.Caduca)
        l << fila((spool ? QStringLiteral("Fecha Caducidad : ") : QStringLiteral("Fecha Caducidad :")) + textoFecha(bono.FechaCaduca),
                  0, 0);
    return l;
}

// Standard exceptions do not leave this function, so a voucher screen can go on after a failed
// print.
void ImprimeBono(App &app, const QString &codigoTarjeta, bool recarga, const QString &importe)
{
    const QString nombre = app.state<AjustesImpresoras>().PuertoTicket;
    const auto fallo = [&](const QString &porque) { EscribeLog(app, QStringLiteral("Error al imprimir el bono") + porque); };
    try {
        // The voucher and the width are read whatever the printer, so an
        // unknown card or a bad width is told also where nothing prints.
        const QList<Bono> bonos = ExisteBono(app, codigoTarjeta);
        if (bonos.isEmpty())
            throw std::runtime_error((QStringLiteral("No existe el bono ") + codigoTarjeta).toStdString());
        // When the card code has several vouchers the first one is printed. `b` refers into
        // `bonos`, which must therefore live until the callbacks have run.
        const Bono &b = bonos.first();
        const QString familia = b.BonoFamilia ? DameDescripcionFamilia(app, b.CodArticuloBono) : QString();
        const int ancho = anchoLineaBono(app);
        // A print-job printer takes no receipt; an empty name draws it on
        // the current page printer.
        if (EsImpresoraOpos(nombre))
            return;
        const int finales = app.state<AjustesImpresion>().LineasFinTicket;
        // The callbacks below capture local variables by reference, so they are valid only until
        // this function returns and must not be stored for a later print.
        SalidasImpresion s;
        s.aviso = AvisoImpresora::LogYAviso;
        s.opos = [] { return true; };
        s.spool = [&] {
            const QString regla = RepiteCadena(QStringLiteral("_"), ancho);
            EscribeLineaSpool(app, regla);
            const QStringList l = LineasReciboBono(app, b, familia, recarga, importe, FormaReciboBono::Spool);
            EscribeLineaSpool(app, QString());
            // The title stands between two blank lines, which is why it is taken apart from the
            // other rows, sent from index 1 on.
            EscribeLineaSpool(app, l.first());
            EscribeLineaSpool(app, QString());
            for (qsizetype i = 1; i < l.size(); ++i)
                EscribeLineaSpool(app, l.at(i));
            EscribeLineaSpool(app, QString());
            EscribeLineaSpool(app, regla);
            // These blank lines feed the paper before the cut, so they have to stay ahead of it.
            for (int i = 0; i < finales; ++i)
                EscribeLineaSpool(app, QString());
            CortaPapelSpool(app);
        };
        s.puerto = [&] {
            PuertoImpresora puerto;
            if (!puerto.abre(app, nombre))
                throw std::runtime_error(puerto.error().toStdString());
            // The port receipt has the rule at the top alone: rule, blank, title, blank, the
            // remaining rows, blank, then the final empty lines.
            QStringList filas{RepiteCadena(QStringLiteral("_"), ancho), QString()};
            const QStringList l = LineasReciboBono(app, b, familia, recarga, importe, FormaReciboBono::Puerto);
            filas << l.first() << QString() << l.mid(1) << QString();
            for (int i = 0; i < finales; ++i)
                filas << QString();
            // After the first line that fails, the short circuit sends nothing more, and the cut
            // is skipped as well.
            bool ok = true;
            for (const QString &f : filas)
                ok = ok && puerto.escribeLinea(f);
            if (ok)
                CortaPapelPuerto(app, puerto);
            const QString error = puerto.error();
            // cierra() stands first in the condition so that the port is closed even after a
            // failed write; the other way round the short circuit would skip it.
            ok = puerto.cierra() && ok;
            if (!ok)
                throw std::runtime_error(error.toStdString());
            return true;
        };
        // A raw printer's name takes the raw job even when it begins like a port.
        if (EsImpresoraTicket(nombre))
            s.puerto = nullptr;
        s.pagina = [&] {
            const QStringList l = LineasReciboBono(app, b, familia, recarga, importe, FormaReciboBono::Pagina);
            DibujaPaginaRecibo(app, nombre, [&](const EscribeEnTwips &en, double alto) {
                // The rows keep their places: title, date, code label, code
                // (the holder under it), article or family, the three
                // counts, expiry.
                qsizetype i = 0;
                // Positions are in twips, 567 to the centimetre: the title is at 1 cm, then come
                // 1.5, 2 and 2.5 cm, the article or family at 3.5 cm and the counts from 4 cm
                // down.
                en(567, 567, l.at(i++));
                en(1, 850.5, l.at(i++));
                en(1, 1134, l.at(i++));
                en(1, 1417.5, l.at(i++));
                // This must be the same test that LineasReciboBono uses for the holder's row. If
                // the two differed, the rows after it would land in the wrong places, and the
                // index could run past the end of the list.
                const bool cliente = !b.NombreCliente.isEmpty() && b.NombreCliente != u"Sin Cliente";
                if (cliente)
                    en(1, 1417.5 + alto, l.at(i++));
                en(1, 1984.5, l.at(i++));
                for (int k = 0; k < 3; ++k)
                    en(1, 2268 + k * alto, l.at(i++));
                // A row still left at this point is the expiry date, present only for a voucher
                // that expires; it goes one row height below the last count.
                if (i < l.size())
                    en(1, 2268 + 3 * alto, l.at(i));
            });
            return true;
        };
        // A false result is only logged here, while an exception is logged with its text and also
        // shown to the operator.
        if (!ImprimeEnRuta(app, nombre, s))
            fallo(QString());
    } catch (const std::exception &e) {
        // What was already sent stays printed; the operator is told the
        // receipt did not come out whole.
        fallo(TextoError(e));
        Aviso(app, QStringLiteral("Error al imprimir el bono"));
    }
}

namespace {

// Adapter that lets code knowing only the ImpresionBonos interface reach ImprimeBono. It keeps no
// state, as the App comes with each call, so one shared instance is enough.
class ImpresionBonosImpresora final : public ImpresionBonos
{
public:
    void Imprime(App &app, const QString &codigoTarjeta, bool recarga, const QString &importe) override
    {
        ImprimeBono(app, codigoTarjeta, recarga, importe);
    }
};

} // namespace

void InstalaImpresionBonos(App &app)
{
    RegistraServicio<ImpresionBonos>(app, std::make_shared<ImpresionBonosImpresora>());
}

} // namespace tpv
