/*
 * Checks how print layouts and ticket texts go from the database into the app's state. Each test
 * inserts rows, sets the layout numbers or display settings, runs CargaFormatoFactura,
 * CargaDefinicionTicket or both, and then reads the state and sometimes the tables again. Layouts
 * and lines shared by the tills are reached through Connection1, and a till's own lines through
 * Connection2, which needs the local database created and opened first. When both loaders run, the
 * texts go first, because the layouts print them in their header fields.
 */
#include "printing/carga_formatos.h"
#include "printing/definicion_ticket.h"
#include "state/formato_factura.h"

#include "core/data_environment.h"
#include "core/mensajes.h"
#include "startup/parametros_locales.h"
#include "state/diseno_actual.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresoras.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace tpv {
namespace {

// The app `t` comes from the base class. The helpers write to the shared database, so rows for the
// till's own table are inserted through Connection2 in the tests themselves.
class FormatosImpresionTest : public test::AppTest
{
protected:
    void sql(const QString &texto, const QVariantList &p = {})
    {
        t->state<DataEnvironment>().Connection1().execute(texto, p);
    }

    // Adds one field to a layout section. The table name is put into the statement because a
    // placeholder cannot stand for it; the values are bound. Font and size are fixed, which is
    // where the expected Tamano of 10 comes from.
    void campo(const char *tabla, int n, double fila, double columna, const char *tipo, const char *texto = "x")
    {
        sql(QStringLiteral("INSERT INTO %1 (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano) "
                           "VALUES (?, ?, ?, ?, ?, 'Arial', 10)")
                .arg(QLatin1String(tabla)),
            {n, fila, columna, QString::fromLatin1(tipo), QString::fromLatin1(texto)});
    }

    // Sets the layout numbers for invoice, e-mail, ticket and Z, in that order. The invoice number
    // is kept in a quint8, so it must stay within 0 to 255.
    void formatos(int factura, int email, int ticket, int zeta)
    {
        auto &aj = t->state<AjustesImpresoras>();
        aj.NumeroFormatoFactura = quint8(factura);
        aj.NumeroFormatoEmail = short(email);
        aj.NumeroFormatoTicket = short(ticket);
        aj.NumeroFormatoZeta = short(zeta);
    }

    // The notice's text is kept in `aviso` when it is shown.
    void recogeAviso()
    {
        // Must be registered before the load, since the notice opens in the middle of it;
        // accepting it lets the remaining layouts load.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
            aviso = t->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        });
    }

    // Counts the rows returned, so the query must select rows and not a COUNT, which would always
    // give 1.
    int filas(const QString &texto)
    {
        return t->state<DataEnvironment>().Connection1().execute(texto).recordCount();
    }

    QString aviso;
};

TEST_P(FormatosImpresionTest, LosCuatroFormatosCarganSusCamposEnOrden)
{
    auto &aj = t->state<AjustesImpresoras>();
    aj.NumeroFormatoFactura = 1;
    aj.NumeroFormatoEmail = 2;
    aj.NumeroFormatoTicket = 1;  // two layouts may share a number
    aj.NumeroFormatoZeta = 3;
    sql(QStringLiteral("INSERT INTO DimensionFactura (NFactura, AnchoPapel, CabeceraAlto, CuerpoAlto, PieAlto, CargaCentral) "
                       "VALUES (1, 21, 8, 12.5, 6, 0)"));
    sql(QStringLiteral("INSERT INTO DimensionFactura (NFactura, AnchoPapel, CabeceraAlto, CuerpoAlto, PieAlto, CargaCentral) "
                       "VALUES (3, 8, 4, 20, 3, 0)"));
    // These three go in against their printing order, so the result shows a sort by row and then
    // by column: (1, 2), (1, 9), (2, 5).
    campo("FacturaCabecera", 1, 2, 5, "FECHA");
    campo("FacturaCabecera", 1, 1, 9, "NOMBRE");
    campo("FacturaCabecera", 1, 1, 2, "TEXTO");
    campo("FacturaCuerpo", 1, 0, 1, "CANTIDAD");
    campo("FacturaPie", 1, 20, 1, "TOTAL");
    campo("FacturaCabecera", 3, 3.5, 1, "FECHA");
    // Placed above the date on purpose: a plain minimum over the header rows would give 1.5
    // instead of the expected 3.5.
    campo("FacturaCabecera", 3, 1.5, 1, "LOGO");
    campo("FacturaCuerpo", 3, 0, 2.5, "DESCRIPCION");
    campo("FacturaCuerpo", 3, 0, 1.2, "IMPORTE");
    // a field with nulls where the loader allows them
    sql(QStringLiteral("INSERT INTO FacturaPie (NFactura, Fila, Columna, TipoDato, Fuente, Tamano, Texto, Color, Alto) "
                       "VALUES (1, 21, 1, 'TEXTO', 'Arial', 9, NULL, NULL, NULL)"));

    CargaFormatoFactura(t.app());

    const auto &ff = t->state<FormatoFactura>();
    EXPECT_EQ(ff.Factura.AltoCabecera, 8);
    EXPECT_EQ(ff.Factura.AltoCuerpo, 12.5);
    EXPECT_EQ(ff.Factura.AnchoPapel, 21);
    // The invoice's footer height is also published outside the layout itself, and both readers
    // need the same value.
    EXPECT_EQ(ff.PieAltoFactura, 6);
    ASSERT_EQ(ff.Factura.Cabecera.size(), 3);
    EXPECT_EQ(ff.Factura.Cabecera[0].TipoDato, QStringLiteral("TEXTO"));   // row 1, column 2
    EXPECT_EQ(ff.Factura.Cabecera[1].TipoDato, QStringLiteral("NOMBRE"));  // row 1, column 9
    EXPECT_EQ(ff.Factura.Cabecera[2].TipoDato, QStringLiteral("FECHA"));
    EXPECT_EQ(ff.Factura.Cabecera[2].Tamano, 10);
    ASSERT_EQ(ff.Factura.Pie.size(), 2);
    // A null colour is read as the text "0", a null text as empty and a null height as 0; none of
    // them stops the load.
    EXPECT_EQ(ff.Factura.Pie[1].Color, QStringLiteral("0"));
    EXPECT_EQ(ff.Factura.Pie[1].Texto, QString());
    EXPECT_EQ(ff.Factura.Pie[1].Alto, 0);
    // the ticket layout has its own copy of layout 1
    EXPECT_EQ(ff.Ticket.Cabecera.size(), 3);
    // layout 2 had no dimension row: one is added, complete, and it loads empty
    EXPECT_EQ(filas(QStringLiteral("SELECT NFactura FROM DimensionFactura WHERE NFactura = 2 AND CargaCentral IS NOT NULL")), 1);
    EXPECT_TRUE(ff.Email.Cabecera.isEmpty());
    EXPECT_EQ(ff.Email.AnchoPapel, 0);
    // the Z layout and its helpers
    EXPECT_EQ(t->state<DisenoActual>().CuerpoAlto, 20);
    EXPECT_EQ(DamePrimeraFilaCabecera(t.app()), 3.5);  // LOGO is not a data field
    // The expected column is that of DESCRIPCION, although IMPORTE at 1.2 lies further left and
    // sorts first.
    EXPECT_EQ(DamePrimeraColumnaLineas(t.app()), 2.5);
}

// The layouts load one by one, and a failure in the invoice's must not keep the others from
// loading.
TEST_P(FormatosImpresionTest, UnFormatoQueNoSeLeeSeAvisaYLosDemasCargan)
{
    // E-mail and ticket share layout 2, so its single field must turn up in both; layout 4 is left
    // without any rows.
    formatos(1, 2, 2, 4);
    sql(QStringLiteral("INSERT INTO DimensionFactura (NFactura, AnchoPapel, CabeceraAlto, CuerpoAlto, PieAlto, CargaCentral) "
                       "VALUES (1, 21, 8, 12.5, 4, 0)"));
    // Unlike text, colour and height, the row of a field has no default, so a null here is an
    // error.
    sql(QStringLiteral("INSERT INTO FacturaCabecera (NFactura, Fila, Columna, TipoDato, Fuente, Tamano) "
                       "VALUES (1, NULL, 1, 'TEXTO', 'Arial', 9)"));
    campo("FacturaCabecera", 2, 1, 1, "NOMBRE");
    recogeAviso();

    CargaFormatoFactura(t.app());

    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Error al Inicializar el Formato factura.\r"))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("Uso no válido de Null (Fila)"))) << aviso.toStdString();
    // the heights read before the failing field stay, for every reader
    EXPECT_EQ(t->state<FormatoFactura>().Factura.AltoPie, 4);
    EXPECT_EQ(t->state<FormatoFactura>().PieAltoFactura, 4);
    EXPECT_EQ(t->state<FormatoFactura>().Email.Cabecera.size(), 1);
    EXPECT_EQ(t->state<FormatoFactura>().Ticket.Cabecera.size(), 1);
    // a Z layout without a dimension row: no row is added, no fields
    EXPECT_EQ(filas(QStringLiteral("SELECT NFactura FROM DimensionFactura WHERE NFactura = 4")), 0);
    // With no header fields the first row is reported as 999, and with no line fields the first
    // column as 1; callers get these values instead of an error.
    EXPECT_EQ(DamePrimeraFilaCabecera(t.app()), 999);
    EXPECT_EQ(DamePrimeraColumnaLineas(t.app()), 1);
}

// A column the section's rows lack is named in the notice; a section
// without rows never asks for it.
TEST_P(FormatosImpresionTest, UnaColumnaQueFaltaSeNombraEnElAviso)
{
    // The invoice alone uses layout 1, the one with a body row; the other three use layout 2,
    // which has none.
    formatos(1, 2, 2, 2);
    sql(QStringLiteral("INSERT INTO DimensionFactura (NFactura, AnchoPapel, CabeceraAlto, CuerpoAlto, PieAlto, CargaCentral) "
                       "VALUES (2, 8, 4, 20, 3, 0)"));
    campo("FacturaCuerpo", 1, 1, 1, "CANTIDAD");
    // Replaces the stored query with one that leaves out Fuente. The load fails on the first body
    // row it reads, so layout 1 raises the notice while layout 2 never reaches the column.
    t->state<DataEnvironment>().commands().setText(
        QStringLiteral("DevuelveCuerpoFactura"),
        QStringLiteral("SELECT Alto, Columna, EsNumero, Fila, Negrita, Tamano, Texto, TipoDato, Color, FormatoDecimal "
                       "FROM FacturaCuerpo WHERE (NFactura = ?) ORDER BY Fila, Columna, Id"));
    recogeAviso();

    CargaFormatoFactura(t.app());

    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Error al Inicializar el Formato factura.\r"))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("No existe el campo Fuente"))) << aviso.toStdString();
    // The Z layout got its height even though the invoice had failed before.
    EXPECT_EQ(t->state<FormatoFactura>().Zeta.AltoCuerpo, 20);
    EXPECT_TRUE(t->state<FormatoFactura>().Email.Documento.isEmpty());
}

// Covers both sources of ticket text: the till's own lines and the shared lines grouped by code.
// Loading may add missing fields to the shared layouts, but must not write one till's texts into
// them, as the other tills print from the same rows.
TEST_P(FormatosImpresionTest, LosTextosDelTicketSonDeCadaCajaYNoSeEscribenEnLasFilasCompartidas)
{
    // Creating and opening the local database has to come before any use of Connection2.
    CreaParametrosLocales(t.app());
    AbreConexionLocal(t.app());
    auto &local = t->state<DataEnvironment>().Connection2();
    // Lines take consecutive places in reading order, not by code: the row with code 7 is the
    // fourth and ends at index 3. The hidden row still uses up a place.
    const struct {
        int cod;
        const char *linea;
        bool mostrar, negrita, expandido;
    } defti[] = {{1, "BAR PEPE", true, true, false}, {2, "  C/ Mayor 1  ", true, false, false},
                 {3, "oculta", false, false, false}, {7, "Gracias", true, false, true}};
    for (const auto &d : defti)
        local.execute(QStringLiteral("INSERT INTO DefTi (cod, Linea, Mostrar, Negrita, Expandido) VALUES (?, ?, ?, ?, ?)"),
                      {d.cod, QString::fromLatin1(d.linea), d.mostrar ? -1 : 0, d.negrita ? -1 : 0, d.expandido ? -1 : 0});
    // True is stored as 1 on a server engine and as -1 on the other, while the local table above
    // uses -1 in both cases.
    const int si = isServer() ? 1 : -1;
    // A numeric code names a place, and `cabecera` sends its line to the header or the footer
    // group. The other groups go by prefix, so "cliente1" is taken and "clientX" is not. Text
    // order puts "10" before "2".
    const struct {
        const char *codigo;
        bool cabecera;
    } globales[] = {{"2", true}, {"10", true}, {"1", false}, {"cliente1", true}, {"clientX", false},
                    {"PRETICKET1", false}, {"VISOR1", false}};
    for (const auto &g : globales)
        sql(QStringLiteral("INSERT INTO DeftiGlobal (CodigoLugar, linea, cabecera, Negrita, Expandido) VALUES (?, ?, ?, 0, 0)"),
            {QString::fromLatin1(g.codigo), QStringLiteral("L") + QString::fromLatin1(g.codigo), g.cabecera ? si : 0});
    campo("FacturaCabecera", 1, 1, 1, "CABECERA2", "otra caja");
    // The rotation setting survives the load here because a VISOR line exists.
    t->state<AjustesDispositivos>().VisorPubli = 5;
    t->state<AjustesImpresoras>().NumeroFormatoFactura = 1;

    // This order matters: the layouts take their header texts from the definitions loaded just
    // before.
    CargaDefinicionTicket(t.app());
    CargaFormatoFactura(t.app());

    const auto &tt = t->state<TextosTicket>();
    EXPECT_EQ(tt.DefinicionesTicket[0].Texto, QStringLiteral("BAR PEPE"));
    EXPECT_TRUE(tt.DefinicionesTicket[0].Negrita);
    EXPECT_EQ(tt.DefinicionesTicket[3].Texto, QStringLiteral("Gracias"));
    EXPECT_TRUE(tt.DefinicionesTicket[3].Expandido);
    EXPECT_EQ(tt.DefinicionesTicket[4].Texto, QString());
    // groups in text order of the code; "clientX" belongs to none
    ASSERT_EQ(tt.LineasCabeceraLugar.size(), 2);
    EXPECT_EQ(tt.LineasCabeceraLugar[0].CodigoLugar, QStringLiteral("10"));
    EXPECT_EQ(tt.LineasPieLugar.size(), 1);
    EXPECT_EQ(tt.LineasCliente.size(), 1);
    EXPECT_TRUE(tt.HayLineasPreticket);
    EXPECT_EQ(tt.LineasVisor.size(), 1);
    EXPECT_EQ(t->state<AjustesDispositivos>().VisorPubli, 5);
    // the missing text-line fields were added; the shared rows keep their text
    EXPECT_EQ(filas(QStringLiteral("SELECT NFactura FROM FacturaCabecera WHERE TipoDato LIKE 'CABECERA%'")), 60);
    EXPECT_EQ(filas(QStringLiteral("SELECT NFactura FROM FacturaPie WHERE TipoDato LIKE 'PIE%'")), 25);
    EXPECT_EQ(filas(QStringLiteral("SELECT NFactura FROM FacturaCabecera WHERE TipoDato = 'CABECERA2' AND Texto = 'otra caja'")), 1);
    // ... while this till's loaded layout prints its own lines
    QStringList cabecera;
    for (const CampoFormato &c : t->state<FormatoFactura>().Factura.Cabecera)
        if (c.TipoDato.startsWith(QLatin1String("CABECERA")))
            cabecera << c.Texto;
    // The line was stored with blanks on both sides and reaches the layout trimmed.
    EXPECT_TRUE(cabecera.contains(QStringLiteral("C/ Mayor 1")));
    EXPECT_TRUE(cabecera.contains(QStringLiteral("BAR PEPE")));
    EXPECT_FALSE(cabecera.contains(QStringLiteral("oculta")));
    // The shared text is replaced in the loaded copy only; the count above still finds it in the
    // table.
    EXPECT_FALSE(cabecera.contains(QStringLiteral("otra caja")));
}

// Nothing set up: the till's lines and every group stay empty, a layout's
// stored header line prints nothing, and with no display texts the display
// rotation is switched off.
TEST_P(FormatosImpresionTest, SinLineasDefinidasNadaSeImprimeYElVisorNoRota)
{
    CreaParametrosLocales(t.app());
    AbreConexionLocal(t.app());
    campo("FacturaCabecera", 1, 1, 1, "CABECERA1", "otra caja");
    t->state<AjustesDispositivos>().VisorPubli = 5;
    t->state<AjustesImpresoras>().NumeroFormatoFactura = 1;

    CargaDefinicionTicket(t.app());
    CargaFormatoFactura(t.app());

    const auto &tt = t->state<TextosTicket>();
    // Goes through every place, because unused ones must also be blank and switched off.
    for (const DefinicionTicket &d : tt.DefinicionesTicket) {
        EXPECT_TRUE(d.Texto.isEmpty());
        EXPECT_FALSE(d.Mostrar || d.Negrita || d.Expandido);
    }
    EXPECT_FALSE(tt.HayLineasCabeceraLugar || tt.HayLineasPieLugar || tt.HayLineasCliente || tt.HayLineasPreticket);
    EXPECT_TRUE(tt.LineasVisor.isEmpty());
    EXPECT_EQ(t->state<AjustesDispositivos>().VisorPubli, 0);
    // The stored "otra caja" must not serve as a fallback when the till has no line of its own.
    for (const CampoFormato &c : t->state<FormatoFactura>().Factura.Cabecera)
        if (c.TipoDato.startsWith(QLatin1String("CABECERA"))) {
            EXPECT_TRUE(c.Texto.isEmpty()) << c.TipoDato.toStdString();
        }
}

// Eleven lines fit, at indexes 0 to 10, and the twelfth stops the load with 11 in the message. The
// lines already read stay, but nothing later runs: the definitions are not marked as loaded and no
// layout fields are added.
TEST_P(FormatosImpresionTest, DoceLineasPropiasParanLaCargaConUnaLineaEnElDiario)
{
    CreaParametrosLocales(t.app());
    AbreConexionLocal(t.app());
    for (int cod = 1; cod <= 12; ++cod)
        t->state<DataEnvironment>().Connection2().execute(
            QStringLiteral("INSERT INTO DefTi (cod, Linea, Mostrar, Negrita, Expandido) VALUES (?, 'x', -1, 0, 0)"), {cod});
    t->state<AjustesDispositivos>().VisorPubli = 5;

    CargaDefinicionTicket(t.app());

    // The message's line break reaches the day log as a blank: one event, one line.
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Error en la def n de ticket 11 ")));
    EXPECT_EQ(t->state<TextosTicket>().DefinicionesTicket[10].Texto, QStringLiteral("x"));
    EXPECT_FALSE(t->state<TextosTicket>().DefinicionesCargadas);
    EXPECT_EQ(filas(QStringLiteral("SELECT NFactura FROM FacturaCabecera")), 0);
    // There are no display texts either, yet the rotation is not switched off, since the load
    // stopped before that step.
    EXPECT_EQ(t->state<AjustesDispositivos>().VisorPubli, 5);
}

// A null in a shared line ends the load there: the rows of that group read
// before it stay with its flag, the groups after it are not read and the
// display rotation keeps its setting.
TEST_P(FormatosImpresionTest, UnNuloEnUnaLineaCompartidaDejaLoLeidoYParaLaCarga)
{
    CreaParametrosLocales(t.app());
    AbreConexionLocal(t.app());
    sql(QStringLiteral("INSERT INTO DeftiGlobal (CodigoLugar, linea, cabecera, Negrita, Expandido) VALUES ('1', 'bien', 0, 0, 0)"));
    sql(QStringLiteral("INSERT INTO DeftiGlobal (CodigoLugar, linea, cabecera, Negrita, Expandido) VALUES ('2', NULL, 0, 0, 0)"));
    sql(QStringLiteral("INSERT INTO DeftiGlobal (CodigoLugar, linea, cabecera, Negrita, Expandido) VALUES ('cliente', 'c', 0, 0, 0)"));
    t->state<AjustesDispositivos>().VisorPubli = 5;

    CargaDefinicionTicket(t.app());

    const auto &tt = t->state<TextosTicket>();
    // The number is that of the lines read before the failure: one was good, and the second held
    // the null.
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Error en la def n de ticket 1")));
    ASSERT_EQ(tt.LineasPieLugar.size(), 1);
    EXPECT_EQ(tt.LineasPieLugar[0].Texto, QStringLiteral("bien"));
    EXPECT_TRUE(tt.HayLineasPieLugar);
    // The lines of one place can still be looked up by its code after the interrupted load.
    EXPECT_EQ(LineasPieDelLugar(tt, QStringLiteral("1")).size(), 1);
    EXPECT_TRUE(tt.LineasCliente.isEmpty());
    EXPECT_FALSE(tt.HayLineasCliente);
    EXPECT_EQ(t->state<AjustesDispositivos>().VisorPubli, 5);
}

// Parameterised tests do not run until the suite is instantiated, which this line does for the
// cases above.
TPV_ENGINE_TEST_SUITE(FormatosImpresionTest);

} // namespace
} // namespace tpv
