/*
 * Keeps the postcode listing and the postcode given for each sales document. CargaCodigosPostales
 * creates the tables and may start the import, where LeeListadoCodigosPostales passes each line
 * through LeeLineaCodigoPostal before it touches the database. PideCodigoPostalDocumentos asks
 * once and hands the answer to GrabaCodigoPostalDocumento for each document. Both writers delete
 * and insert inside one transaction, so a failure leaves the earlier rows in place. The last
 * postcode given lives in the application's state between calls.
 */
#include "customers/codigos_postales.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/errores.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "ui/frm_cambia_cantidad.h"
#include "platform/db_error.h"
#include "platform/schema.h"
#include "platform/statement_registry.h"

#include <QFile>
#include <QStringList>

#include <exception>

namespace tpv {

namespace {

const QString kFichero = QStringLiteral("ListadoCodigosPostales.csv");

} // namespace

std::optional<LineaCodigoPostal> LeeLineaCodigoPostal(const QString &linea)
{
    // The separator is chosen line by line. With ";" present, a comma inside a field survives the
    // split and is blanked later: "Sevilla";"Palmar, El";"41719" gives the town Palmar  El with
    // two blanks.
    const QChar separador = linea.contains(u';') ? u';' : u',';
    QStringList campos = linea.split(separador);
    if (campos.size() < 3)
        return std::nullopt;
    for (QString &c : campos)
        c.remove(u'"');
    const auto limpia = [](QString c) {
        c.remove(u'?');
        c.replace(u',', u' ');
        c.replace(u'\'', u' ');
        return c;
    };
    LineaCodigoPostal l{limpia(campos.at(0)), limpia(campos.at(1)), campos.at(2)};
    // Measured after the quotes are gone, so a quoted five-digit postcode, seven characters in the
    // file, is accepted.
    if (l.CodigoPostal.size() > 6)
        return std::nullopt;
    return l;
}

bool LeeListadoCodigosPostales(App &app, const QString &ruta)
{
    const PunteroEsperaMientras espera;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // A single-byte file: each byte is its character.
    const QStringList lineas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\n"));
    f.close();
    // All lines are parsed before the transaction opens, so a bad line ends the import while the
    // stored listing is still untouched.
    QList<LineaCodigoPostal> filas;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        QString texto = lineas.at(i);
        if (texto.endsWith(u'\r'))
            texto.chop(1);
        // The file's last line end leaves nothing behind it.
        if (texto.isEmpty() && i == lineas.size() - 1)
            break;
        const std::optional<LineaCodigoPostal> l = LeeLineaCodigoPostal(texto);
        // An empty line in the middle of the file has a single field, so it refuses the whole file
        // as well.
        if (!l)
            return false;
        filas << *l;
    }
    db::Connection &c = BasePrincipal(app).session();
    db::Transaction t(c);
    c.execute(TPV_SQL("DELETE FROM CodigoPostal"));
    for (const LineaCodigoPostal &l : filas)
        c.execute(TPV_SQL("INSERT INTO CodigoPostal (provincia, Poblacion, CodigoPostal) VALUES (?, ?, ?)"),
                  {l.provincia, l.Poblacion, l.CodigoPostal});
    t.commit();
    // The file goes after the commit: if the database fails, the listing is still there to be
    // imported again.
    QFile::remove(ruta);
    return true;
}

void CargaCodigosPostales(App &app, const std::function<bool()> &pregunta)
{
    db::Connection &c = BasePrincipal(app).session();
    const std::vector<db::SchemaTable> esquema = db::currentSchema();
    for (const QString &tabla : {QStringLiteral("CodigoPostal"), QStringLiteral("CodigoPostalVentas")}) {
        if (c.tableExists(tabla))
            continue;
        // Names are compared without regard to case; a table that the schema does not list is left
        // uncreated, with no error.
        for (const db::SchemaTable &t : esquema)
            if (t.name.compare(tabla, Qt::CaseInsensitive) == 0)
                c.execute(db::createTableSql(t, c.engine()));
    }
    const QString ruta = app.folder().file(kFichero);
    // The question is put only when the file exists, and an empty `pregunta` means no import. A
    // refused file stays in the folder, so the next call asks again.
    if (QFile::exists(ruta) && pregunta && pregunta())
        LeeListadoCodigosPostales(app, ruta);
}

void GrabaCodigoPostalDocumento(App &app, const QString &codigoPostal, const QString &documento)
{
    db::Connection &c = BasePrincipal(app).session();
    db::Transaction t(c);
    // Deleting first keeps one row per document when a postcode is given again.
    c.execute(TPV_SQL("DELETE FROM CodigoPostalVentas WHERE Doc = ?"), {documento});
    c.execute(TPV_SQL("INSERT INTO CodigoPostalVentas (CodigoPostal, Doc, Z) VALUES (?, ?, 0)"),
              {codigoPostal.trimmed().toInt(), documento});
    t.commit();
}

void PideCodigoPostalDocumentos(App &app, const QStringList &documentos, bool parcial)
{
    auto &estado = app.state<EstadoCodigoPostal>();
    const auto r = FrmCambiaCantidad2::pide(app, nullptr, QStringLiteral("Codigo Postal"),
                                            parcial ? estado.UltimoDado : QString(), QStringLiteral("NONEGATIVOS"));
    const QString cp = r.Cancelado ? QString() : r.Valor.trimmed();
    if (cp.isEmpty())
        return;
    // Remembered before anything is stored, so a failed save does not lose it; a cancelled keypad
    // leaves the earlier value.
    estado.UltimoDado = cp;
    for (const QString &documento : documentos) {
        // The try stands inside the loop so that a failure on one document does not keep the rest
        // from getting their postcode.
        try {
            GrabaCodigoPostalDocumento(app, cp, documento);
        } catch (const std::exception &e) {
            EscribeLog(app, QStringLiteral("Codigo postal no guardado ") + documento + u' ' + TextoErrorRegistro(e));
        }
    }
}

} // namespace tpv
