/*
 * Reads the print layouts from the database into the shared FormatoFactura state.
 * CargaFormatoFactura loads the invoice layout and then the other three, each by its own number
 * or, failing that, the invoice's. A load takes the dimension row and then the header, body and
 * footer fields, writing straight into the state, so a failure midway leaves what was read before
 * it. conAvisoFormato wraps each load and decides whether a failure is told or thrown on. The last
 * two functions search the Z report fields in memory, so CargaFormatoZeta must have run before
 * them.
 */
#include "printing/carga_formatos.h"

#include "printing/definicion_ticket.h"
#include "state/formato_factura.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "platform/command_catalog.h"
#include "platform/db_error.h"
#include "platform/columnas_pedidas.h"
#include "platform/recordset.h"
#include "state/diseno_actual.h"
#include "state/ajustes_impresoras.h"

namespace tpv {

namespace {

// The loaders below run these by name. Id ends the sort of the field queries to settle the order
// of two fields at the same row and column. The insert binds by position: paper width, three
// heights, then the layout number.
const db::CommandDef kComandosFormatos[] = {
    {"DevuelveDimensionesFactura", 1,
     "SELECT AnchoPapel, CabeceraAlto, CuerpoAlto, PieAlto, CargaCentral, Descripcion FROM DimensionFactura "
     "WHERE (NFactura = ?)",
     nullptr, true},
    // A complete row: the loader reads every column of it.
    {"AgregaDimensionesFactura", 1,
     "INSERT INTO DimensionFactura (AnchoPapel, CabeceraAlto, CuerpoAlto, PieAlto, NFactura, CargaCentral, "
     "Descripcion) VALUES (?, ?, ?, ?, ?, 0, '')",
     nullptr, false},
    {"DevuelveCabeceraFactura", 1,
     "SELECT Alto, Columna, EsNumero, Fila, Fuente, Negrita, Tamano, Texto, TipoDato, Color, FormatoDecimal "
     "FROM FacturaCabecera WHERE (NFactura = ?) ORDER BY Fila, Columna, Id",
     nullptr, true},
    {"DevuelveCuerpoFactura", 1,
     "SELECT Alto, Columna, EsNumero, Fila, Fuente, Negrita, Tamano, Texto, TipoDato, Color, FormatoDecimal "
     "FROM FacturaCuerpo WHERE (NFactura = ?) ORDER BY Fila, Columna, Id",
     nullptr, true},
    {"DevuelvePieFactura", 1,
     "SELECT Alto, Columna, EsNumero, Fila, Fuente, Negrita, Tamano, Texto, TipoDato, Color, FormatoDecimal "
     "FROM FacturaPie WHERE (NFactura = ?) ORDER BY Fila, Columna, Id",
     nullptr, true},
};
TPV_REGISTER_COMMANDS(kComandosFormatos);

[[noreturn]] void nuloFormato(const QString &columna)
{
    throw db::DbError(db::ErrorKind::Other, QStringLiteral("Uso no válido de Null (%1)").arg(columna));
}

double realFormato(const db::Recordset &rs, const QString &columna)
{
    if (rs.isNull(columna))
        nuloFormato(columna);
    return rs.number(columna);
}

// Returns the recordset DataEnvironment keeps for the command, not a copy, so a second run changes
// what the reference shows. One still open, as after a load that threw before its cierraFormato,
// is closed first.
db::Recordset &ejecutaFormato(App &app, const QString &comando, int numero)
{
    auto &de = app.state<DataEnvironment>();
    if (de.rs(comando).isOpen())
        de.rs(comando).close();
    de.run(comando, {QString::number(numero)});
    return de.rs(comando);
}

void cierraFormato(App &app, const QString &comando)
{
    auto &de = app.state<DataEnvironment>();
    if (de.rs(comando).isOpen())
        de.rs(comando).close();
}

// One section: the fields in the query's order, kept as the rows are read.
void leeSeccionFormato(App &app, const QString &comando, int numero, DisenoFormato &seccion)
{
    cierraFormato(app, comando);
    seccion.clear();
    // kNombres must keep the order of this enum, because each value is the index of its name; kN
    // gives the size and stays last.
    enum { kAlto, kColumna, kTamano, kFila, kFuente, kTipoDato, kColor, kTexto, kEsNumero, kNegrita, kFormatoDecimal, kN };
    static const QString kNombres[kN] = {
        QStringLiteral("Alto"),     QStringLiteral("Columna"),  QStringLiteral("Tamano"),
        QStringLiteral("Fila"),     QStringLiteral("Fuente"),   QStringLiteral("TipoDato"),
        QStringLiteral("Color"),    QStringLiteral("Texto"),    QStringLiteral("EsNumero"),
        QStringLiteral("Negrita"),  QStringLiteral("FormatoDecimal")};
    db::ColumnsOnDemand columna(kNombres);
    app.state<DataEnvironment>().forEachRow(comando, {QString::number(numero)},
                                            [&](const QStringList &nombres, const db::RowReader &fila) {
        columna.see(nombres);
        // Position, size, font and data type must be set: a null in one of them throws and ends
        // the section at that row.
        const auto real = [&](int k) {
            double n = 0;
            if (!fila.numberIfSet(columna(k), n))
                nuloFormato(kNombres[k]);
            return n;
        };
        const auto texto = [&](int k) {
            QString t;
            if (!fila.textIfSet(columna(k), t))
                nuloFormato(kNombres[k]);
            return t;
        };
        const auto si = [&](int k) { return db::yesCell(fila, columna(k)); };
        CampoFormato c;
        // A null Alto becomes 0, which puts no length limit on a text.
        if (!fila.numberIfSet(columna(kAlto), c.Alto))
            c.Alto = 0;
        c.Columna = real(kColumna);
        c.Tamano = real(kTamano);
        c.Fila = real(kFila);
        c.Fuente = texto(kFuente);
        c.TipoDato = texto(kTipoDato);
        // A null colour becomes "0", which still reads as a number, as DibujaLinea requires.
        if (!fila.textIfSet(columna(kColor), c.Color))
            c.Color = QStringLiteral("0");
        if (!fila.textIfSet(columna(kTexto), c.Texto))
            c.Texto = QString();
        c.EsNumero = si(kEsNumero);
        c.Negrita = si(kNegrita);
        c.FormatoDecimal = si(kFormatoDecimal);
        // Added once the whole row has been read, so a row that throws does not enter half filled;
        // the rows before it stay.
        seccion.append(c);
    });
}

// Fills the layout in place, with no rollback: when a step throws, f may hold new heights beside
// sections from an earlier load.
void cargaFormatoDocumento(App &app, int numero, FormatoDocumento &f)
{
    const QString dimensiones = QStringLiteral("DevuelveDimensionesFactura");
    db::Recordset *rs = &ejecutaFormato(app, dimensiones, numero);
    if (rs->isEmpty()) {
        // All four sizes go in as 0. The query then runs again so that the values below come from
        // the stored row.
        app.state<DataEnvironment>().run(QStringLiteral("AgregaDimensionesFactura"), {0.0, 0.0, 0.0, 0.0, numero});
        rs = &ejecutaFormato(app, dimensiones, numero);
    }
    f.AltoCabecera = realFormato(*rs, QStringLiteral("CabeceraAlto"));
    f.AltoCuerpo = realFormato(*rs, QStringLiteral("CuerpoAlto"));
    f.AltoPie = realFormato(*rs, QStringLiteral("PieAlto"));
    f.AnchoPapel = realFormato(*rs, QStringLiteral("AnchoPapel"));
    if (rs->isNull(QStringLiteral("CargaCentral")))
        nuloFormato(QStringLiteral("CargaCentral"));
    f.CargaCentral = rs->yes(QStringLiteral("CargaCentral"));
    cierraFormato(app, dimensiones);
    leeSeccionFormato(app, QStringLiteral("DevuelveCabeceraFactura"), numero, f.Cabecera);
    leeSeccionFormato(app, QStringLiteral("DevuelveCuerpoFactura"), numero, f.Documento);
    leeSeccionFormato(app, QStringLiteral("DevuelvePieFactura"), numero, f.Pie);
    // The header and footer text lines are this till's own (DefTi).
    PonTextosTicketEnFormato(app, numero, f);
}

// Runs one load and keeps its failure from stopping the next. A lost database link is thrown on
// instead, and then the loads that follow in CargaFormatoFactura do not run.
template<class Paso>
void conAvisoFormato(App &app, const char *mensaje, Paso &&paso)
{
    try {
        paso();
    } catch (const std::exception &e) {
        // A link that drops under the load is the caller's to retry and tell, once.
        if (EnlaceCaidoEnPaso(app, e))
            throw;
        Aviso(app, QString::fromUtf8(mensaje) + QChar(13) + TextoError(e));
    }
}

// A negative number means the layout has none of its own: -1 with a default of 3 gives 3, while 0
// is kept and looked up.
int numeroODefectoFormato(short numero, int defecto) { return numero < 0 ? defecto : numero; }

} // namespace

void CargaFormatoFactura(App &app)
{
    auto &ff = app.state<FormatoFactura>();
    const int numero = app.state<AjustesImpresoras>().NumeroFormatoFactura;
    conAvisoFormato(app, "Error al Inicializar el Formato factura.", [&] { cargaFormatoDocumento(app, numero, ff.Factura); });
    // The slips' footer feed is the layout's footer height as read, also
    // when a field after the dimension row failed to load.
    ff.PieAltoFactura = ff.Factura.AltoPie;
    // Each layout loads on its own: one that cannot be read leaves the
    // others usable.
    CargaFormatoZeta(app);
    CargaFormatoFacturaEmail(app);
    CargaFormatoTicket(app);
}

// Without a number of its own, this reads the invoice's rows again into Email, so the two layouts
// remain separate copies.
void CargaFormatoFacturaEmail(App &app)
{
    conAvisoFormato(app, "Error al Inicializar el Formato factura email", [&] {
        cargaFormatoDocumento(app, numeroODefectoFormato(app.state<AjustesImpresoras>().NumeroFormatoEmail, app.state<AjustesImpresoras>().NumeroFormatoFactura),
                     app.state<FormatoFactura>().Email);
    });
}

void CargaFormatoTicket(App &app)
{
    conAvisoFormato(app, "Error al Inicializar el Formato factura Ticket", [&] {
        cargaFormatoDocumento(app, numeroODefectoFormato(app.state<AjustesImpresoras>().NumeroFormatoTicket, app.state<AjustesImpresoras>().NumeroFormatoFactura),
                     app.state<FormatoFactura>().Ticket);
    });
}

// Unlike cargaFormatoDocumento, this adds no dimension row, does not read AnchoPapel or
// CargaCentral, and puts none of the till's text lines into the fields.
void CargaFormatoZeta(App &app)
{
    auto &z = app.state<FormatoFactura>().Zeta;
    auto &diseno = app.state<DisenoActual>();
    conAvisoFormato(app, "Error al Inicializar el Formato zeta.", [&] {
        const int numero = numeroODefectoFormato(app.state<AjustesImpresoras>().NumeroFormatoZeta, app.state<AjustesImpresoras>().NumeroFormatoFactura);
        const QString dimensiones = QStringLiteral("DevuelveDimensionesFactura");
        db::Recordset &rs = ejecutaFormato(app, dimensiones, numero);
        if (rs.isEmpty()) {
            // Without a dimension row both the layout and DisenoActual are reset, so nothing of an
            // earlier load remains. The return leaves only the lambda.
            z = {};
            diseno = {};
            cierraFormato(app, dimensiones);
            return;
        }
        z.AltoCabecera = realFormato(rs, QStringLiteral("CabeceraAlto"));
        z.AltoCuerpo = realFormato(rs, QStringLiteral("CuerpoAlto"));
        z.AltoPie = realFormato(rs, QStringLiteral("PieAlto"));
        // Copied before the fields are read, so DisenoActual has the new heights even when a
        // section then fails.
        diseno = {z.AltoCabecera, z.AltoCuerpo, z.AltoPie};
        cierraFormato(app, dimensiones);
        leeSeccionFormato(app, QStringLiteral("DevuelveCabeceraFactura"), numero, z.Cabecera);
        leeSeccionFormato(app, QStringLiteral("DevuelveCuerpoFactura"), numero, z.Documento);
        leeSeccionFormato(app, QStringLiteral("DevuelvePieFactura"), numero, z.Pie);
    });
}

// Keeps the smallest Fila among the listed data types: FECHA at 2.5 and NOMBRE at 1.2 give 1.2.
// Fields of other types are passed over even when they stand higher on the page.
double DamePrimeraFilaCabecera(App &app)
{
    static const QStringList kClaves = {
        QStringLiteral("TIPODOCUMENTO"), QStringLiteral("TEXTO"),     QStringLiteral("CODIGOPOSTAL"),
        QStringLiteral("COMENSALES"),    QStringLiteral("DESCUENTO"), QStringLiteral("OBSERVACIONES"),
        QStringLiteral("DIRECCION"),     QStringLiteral("DNI"),       QStringLiteral("FECHA"),
        QStringLiteral("NDOCUMENTO"),    QStringLiteral("NMESA"),     QStringLiteral("NOMBRE"),
        QStringLiteral("POBLACION"),     QStringLiteral("TELEFONO"),  QStringLiteral("OPERADOR")};
    double fila = 999;
    for (const CampoFormato &c : app.state<FormatoFactura>().Zeta.Cabecera)
        if (kClaves.contains(c.TipoDato) && c.Fila < fila)
            fila = c.Fila;
    return fila;
}

// The same search by column, where 999 marks that nothing was found: CANTIDAD at 1.5 and
// DESCRIPCION at 3 give 1.5.
double DamePrimeraColumnaLineas(App &app)
{
    double columna = 999;
    for (const CampoFormato &c : app.state<FormatoFactura>().Zeta.Documento)
        if ((c.TipoDato == QLatin1String("CANTIDAD") || c.TipoDato == QLatin1String("DESCRIPCION")) && c.Columna < columna)
            columna = c.Columna;
    return columna == 999 ? 1 : columna;
}

} // namespace tpv
