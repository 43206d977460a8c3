/*
 * Runs the actions of the line dialog against a real table of lines and checks what they leave in
 * the database, the dialog state and the kitchen output. A test stores lines, which also points
 * the dialog state at the newest one, then scripts the answers of the dialogs in the order they
 * will open, calls the action, and reads the rows back. The scripts have to be queued before the
 * call, because the action opens its dialogs while it runs. The menu tests build on the same
 * fixture and add a head line with its dishes. The suites at the end run once per database engine.
 */
#include "sales/acciones_linea.h"
#include "catalogue/frm_menus.h"

#include "core/matriz_lineas.h"
#include "customers/frm_nuevo_cliente.h"
#include "sales/cambio_menu_linea.h"
#include "catalogue/frm_muestra_menus.h"
#include "state/despacho_cocina.h"
#include "state/estado_curso_actual.h"

#include "access/frm_apertura_sesion.h"
#include "rights/claves_operadores.h"
#include "rights/frm_clave.h"
#include "rights/operadores_huella.h"
#include "core/articulos.h"
#include "core/lineas_mesa.h"
#include "core/data_environment.h"
#include "state/ajustes_conexion.h"
#include "core/mensajes.h"
#include "platform/machine_settings.h"
#include "platform/schema.h"
#include "state/estado_frm_modificar_linea.h"
#include "kitchen/impresoras_cocina.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_restricciones.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/eventos_camaras_prueba.h"
#include "support/imprime_qstring.h"
#include "mesa_con_linea.h"
#include "support/lineas_prueba.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QDialog>
#include <QLineEdit>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace tpv;
using db::Recordset;
using platform::ScriptedDialogs;

// ---------------------------------------------------------------- the stored forms

TEST(DescuentoLinea, MarksAndUndoesTheDiscountOnTheLine)
{
    // The percentage is text because it is copied as typed, decimal comma included, into the
    // marker before the description. The discounted unit price keeps its decimals, while the
    // amount of the line is in whole cents.
    struct Caso {
        const char *descripcion;
        double cantidad, punitario;
        const char *porcentaje;
        const char *marcada;
        double unitarioConDto;
        Centimos precioConDto;
    };
    const Caso casos[] = {
        {"Cafe", 2, 1.5, "10", ".DTO.10% Cafe", 1.35, 270},
        {"Cafe con leche", 1, 2, "12,5", ".DTO.12,5% Cafe con leche", 1.75, 175},
        {"Tostada", 3, 1, "00", ".DTO.00% Tostada", 1, 300},
        // The amount in whole cents, as the totals take it: 1,235 is 1,24.
        {"Pincho", 1, 1.3, "5", ".DTO.5% Pincho", 1.235, 124},
        {"Zumo", 3, 0.99, "12,5", ".DTO.12,5% Zumo", 0.86625, 260},
        // The marked description keeps 50 characters.
        {"Una descripcion de cuarenta y ocho caracteres xx", 1, 4, "50",
         ".DTO.50% Una descripcion de cuarenta y ocho caract", 2, 200},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descripcion);
        // For Zumo, 0.99 less 12,5 % is 0.86625 a unit; three of them make 2.59875, stored as 260
        // cents. Rounding the unit price first would give 0.87 and 261.
        const LineaConDescuento con =
            AplicaDescuento(QString::fromUtf8(c.descripcion), c.cantidad, c.punitario, QString::fromUtf8(c.porcentaje));
        EXPECT_EQ(con.Descripcion, QString::fromUtf8(c.marcada));
        EXPECT_NEAR(con.Punitario, c.unitarioConDto, 1e-9);
        EXPECT_EQ(con.Precio, c.precioConDto);
        // The way back has only the marked description and the discounted figures to work with. It
        // reads the percentage from the marker and divides by what was left: 1.35 / 0.90 = 1.5.
        const LineaConDescuento sin = QuitaDescuento(con.Descripcion, c.cantidad, con.Punitario, con.Precio);
        EXPECT_EQ(sin.Precio, ACentimos(c.cantidad * c.punitario));
        EXPECT_DOUBLE_EQ(sin.Punitario, c.punitario);
        // What the 50 character limit cut off does not come back. ".DTO.50% " takes 9 characters,
        // so 41 of the 48 in the long description survive, and the undone line keeps that
        // shortened text.
        EXPECT_EQ(sin.Descripcion, QString::fromUtf8(c.marcada).mid(QString::fromUtf8(c.marcada).indexOf(u'%') + 1).trimmed());
    }
    // A marker without a percentage: price kept, description whole.
    const LineaConDescuento raro = QuitaDescuento(QStringLiteral(".DTO. Caña"), 2, 1.5, 300);
    // With no "%" there is no rate to divide by, so all three values come back as they went in,
    // marker included.
    EXPECT_EQ(raro.Descripcion, QStringLiteral(".DTO. Caña"));
    EXPECT_EQ(raro.Precio, 300);
    EXPECT_DOUBLE_EQ(raro.Punitario, 1.5);
}

TEST(ValeDeLinea, DocumentCodeOfARefundVoucherLine)
{
    // The code comes from the parentheses: the first two characters stay in front and the digits
    // after them are padded with zeros on the left, so T1123 splits into T1 and 123. No
    // parentheses, nothing after the first two characters, or a character that is no digit gives
    // an empty code.
    const struct {
        const char *descripcion, *codigo;
    } casos[] = {
        {"Vale devolucion (T1123)", "T10000000000123"},
        {"Vale. (A27)", "A20000000000007"},
        {"Vale devolucion", ""},
        {"Vale devolucion (T1)", ""},
        {"Vale (T1x2)", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CodigoValeDeLinea(QString::fromUtf8(c.descripcion)), QString::fromUtf8(c.codigo)) << c.descripcion;
}

// ---------------------------------------------------------------- the actions on the database

// The table of MesaConLineaTest, open in the "Salon", order 7, with the
// dialog on a line Caña of 2 x 1,50.
class AccionesLineaTest : public test::MesaConLineaTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the inserts below need its application and database.
        MesaConLineaTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('SAL', 'Salon')"));
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Descripcion, MesaAbierta, Norden, NPedido) "
                                    "VALUES ('5', 'SAL', 'Mesa 5', ?, '0', 7)"),
                     {true});
        t->state<EstadoVenta>().PonNombreOperadorActual(QStringLiteral("ANA"));
        // Starts with all the line rights granted without a password, so a test has to name just
        // the right it wants to restrict.
        derechos({});
    }

    // A line of table 5; the dialog is put on it.
    QString linea(const QString &descripcion = QStringLiteral("Caña"), double cantidad = 2, double punitario = 1.5,
                  bool impreso = false, bool cocina = false, const char *tipo = "N",
                  const QString &codigo = QStringLiteral("CA"), std::optional<double> precio = std::nullopt)
    {
        LineaMesaNueva l = filaMesa(codigo, descripcion, tipo, cantidad, punitario);
        // Lets a line hold an amount other than quantity times unit price, such as 0 for an
        // invited line or -3 for a returned one. An amount of 0 differs from none given, which is
        // why the parameter is optional.
        if (precio)
            l.Precio = *precio;
        // The yes/no columns are filled with the texts "-1" for yes and "0" for no.
        l.Impreso = impreso ? QStringLiteral("-1") : QStringLiteral("0");
        l.Cocina = cocina ? QStringLiteral("-1") : QStringLiteral("0");
        // COCINA is also the name under which the kitchen printer is registered below, which is
        // how a sent line finds its device; "0" stands for no place.
        l.LugarPreparacion = cocina ? QStringLiteral("COCINA") : QStringLiteral("0");
        const QString n = QString::number(InsertaLineaMesa(t.app(), l));
        // Copies the stored row into the dialog state as the screen would hold it, numbers as text
        // with a decimal comma. Each call moves the dialog to the new line, so after two calls the
        // actions work on the second unless CodigoInterno and the other fields are set again.
        auto &d = t->state<EstadoFrmModificarLinea>();
        d.Mesa = QStringLiteral("5");
        d.CodigoInterno = n;
        d.Codigo = codigo;
        d.Producto = descripcion;
        d.Cantidad = TextoNumeroEs(cantidad);
        d.Punitario = TextoNumeroEs(punitario);
        d.PVP = TextoNumeroEs(l.Precio.toDouble());
        d.AuxCocina = l.LugarPreparacion.toString();
        return n;
    }
    static QString TextoNumeroEs(double x) { return QString::number(x, 'f', 2).replace(u'.', u','); }

    // Operator 1 holds every right of the line keys without a password,
    // except those given.
    void derechos(std::initializer_list<PermisoGrupo> cambiados)
    {
        OperadorHuella op;
        op.Codigo = 1;
        op.Nombre = QStringLiteral("ANA");
        op.Grupo = QStringLiteral("OPERADORES");
        for (const char *clave : {"C_M_CANT", "NUEVO_PVP", "DESCUENTO", "C_INVITA", "C_B_LINEA", "B_LINEA_I", "B_LINEA_C"}) {
            // The last flag is what makes a right ask: false lets the operator through silently,
            // while the tests that pass true get the FrmClave password dialog.
            PermisoGrupo p{QString::fromUtf8(clave), QStringLiteral("1234"), true, false};
            for (const PermisoGrupo &c : cambiados)
                if (c.IdClaves == p.IdClaves)
                    p = c;
            op.Permisos.append(p);
        }
        // Replaces the whole operator list, so nothing of an earlier call remains and derechos({})
        // gives back every right in the middle of a test.
        t->state<EstadoOperadoresHuella>().ListaOperadoresHuella = {op};
    }

    // Description | quantity | unit price | amount of the line.
    QString guardada(const QString &n)
    {
        // Reads the row again from the database, so the check sees what was stored and not what
        // the dialog state says. Numbers print without trailing zeros: 4.50 shows as 4.5.
        const Recordset rs = DameLineaMesa(t.app(), QStringLiteral("5"), n);
        if (rs.isEmpty())
            return QStringLiteral("(borrada)");
        return QStringLiteral("%1|%2|%3|%4")
            .arg(rs.text(QStringLiteral("Descripcion")))
            .arg(rs.number(QStringLiteral("Cantidad")))
            .arg(rs.number(QStringLiteral("Punitario")))
            .arg(rs.number(QStringLiteral("Precio")));
    }
    QStringList registros()
    {
        QStringList out;
        // Sorted by description, so expected lists are in alphabetical order and not in the order
        // in which the rows were written.
        for (Recordset rs = db().query(QStringLiteral("SELECT * FROM Anulaciones ORDER BY Descripcion")); !rs.eof();
             rs.moveNext())
            out << rs.text(QStringLiteral("Descripcion"));
        return out;
    }
    // The keypad answers: typed value (and a unit price typed with its key), or cancelled.
    void teclea(const QString &valor, const QString &precio = QString(), const char *titulo = nullptr)
    {
        // The handler runs later, when the action opens the keypad, so it keeps copies of the
        // arguments; references to them would be dangling by then.
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [=, this](QDialog &d) {
            auto &f = static_cast<FrmCambiaCantidad &>(d);
            if (titulo) {
                EXPECT_EQ(f.Titulo(), QString::fromUtf8(titulo));
            }
            // A null text means that the operator cancels. An empty text that is not null would be
            // typed and accepted, so the callers pass QString() to cancel.
            if (valor.isNull()) {
                d.reject();
                return;
            }
            f.txtCantidad->setText(valor);
            if (!precio.isEmpty()) {
                // The key has to be pressed between the two texts: it takes the first as the
                // quantity and leaves the same field ready for the unit price. Without it the
                // price would simply overwrite the quantity.
                f.Command3->click();
                f.txtCantidad->setText(precio);
            }
            d.accept();
        });
    }
    void responde(const char *pantalla, bool si, const char *texto = nullptr)
    {
        t.dialogs().expect(QString::fromUtf8(pantalla), [=, this](QDialog &d) {
            // The message is compared while the dialog is open, as it lives in shared state that
            // the next dialog overwrites. Callers that leave the text out check just the kind of
            // dialog and its place in the order.
            if (texto) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QString::fromUtf8(texto));
            }
            si ? d.accept() : d.reject();
        });
    }
    // Kitchen printer COCINA on LPT1, a file of the program folder.
    QString impresoraCocina()
    {
        const QString fichero = t.folder().file(QStringLiteral("cocina.prn"));
        // The port name is looked up in the machine settings, so pointing LPT1 at a file makes the
        // slip readable afterwards.
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                         QStringLiteral("LPT1"), fichero);
        // Empties the file on each call, so a test that loops reads the output of its current pass
        // alone. The temporary QFile closes at the end of the statement, before the printing code
        // opens the same path.
        QFile(fichero).open(QIODevice::WriteOnly | QIODevice::Truncate);
        t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {
            ImpresoraRemota{QStringLiteral("COCINA"), QStringLiteral("LPT1")}};
        return fichero;
    }
    QByteArray leido(const QString &fichero)
    {
        QFile f(fichero);
        // A file that can't be opened reads as empty, the same as a slip that was never printed.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_P(AccionesLineaTest, QuantityChangeWritesLineRecordAndStockTogether)
{
    struct Caso {
        const char *nombre;
        double precioInicial;  // stored amount of the 2 x 1,50 line
        const char *cantidad, *precioUnidad;
        const char *linea, *registro;
        double stock;
        bool impreso = false;
    };
    const Caso casos[] = {
        {"mas", 3, "3", "", "Caña|3|1.5|4.5", "*** CAMBIO Caña 2,00x1,50->3,00x1,50", 7},
        {"conPrecioUnidad", 3, "3", "2", "Caña|3|2|6", "*** CAMBIO Caña 2,00x1,50->3,00x2,00", 7},
        {"menos", 3, "1", "", "Caña|1|1.5|1.5", "*** CAMBIO Caña 2,00x1,50->1,00x1,50", 9},
        {"invitada", 0, "4", "", "Caña|4|1.5|0", "*** CAMBIO Caña 2,00x1,50->4,00x1,50", 6},
        {"devolucion", -3, "-1", "", "Caña|-1|1.5|-1.5", "*** CAMBIO Caña 2,00x1,50->-1,00x1,50", 11},
        // Printed on the pre-ticket: a returned line keeps its amount too.
        {"devolucionImpresa", -3, "-2", "", "Caña|-2|1.5|-3", "*** CAMBIO Caña 2,00x1,50->-2,00x1,50", 12, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        db().execute(QStringLiteral("DELETE FROM Anulaciones"));
        // Each case starts from 8 and the stock moves by the difference between old and new
        // quantity: 2 to 3 leaves 7, 2 to 1 gives one back and leaves 9, and 2 to -1 gives back
        // three and leaves 11. Storing the line itself does not touch the stock.
        db().execute(QStringLiteral("UPDATE MaestroArticulos SET StockActualDia = 8"));
        const QString n = linea(QStringLiteral("Caña"), 2, 1.5, c.impreso, false, "N", QStringLiteral("CA"), c.precioInicial);
        teclea(QString::fromUtf8(c.cantidad), QString::fromUtf8(c.precioUnidad), "Introduzca la nueva cantidad");
        EXPECT_EQ(CambiaCantidadLinea(t.app()), FinAccionLinea::Cierra);
        t.dialogs().verifyAllShown();
        // The amount follows the new quantity, 3 x 1.5 = 4.5, or the newly typed unit price, 3 x 2
        // = 6. A line whose stored amount was 0 stays at 0 whatever the quantity.
        EXPECT_EQ(guardada(n), QString::fromUtf8(c.linea));
        EXPECT_EQ(registros(), QStringList{QString::fromUtf8(c.registro)});
        EXPECT_EQ(stock(), c.stock);
    }
}

TEST_P(AccionesLineaTest, QuantityChangeCancelledOrRefusedChangesNothing)
{
    const QString n = linea();
    teclea(QString());
    // Cancelling the keypad closes the line dialog, whereas a refused right further down leaves it
    // open. Callers tell the two apart by the returned value, not by whether something was
    // written.
    EXPECT_EQ(CambiaCantidadLinea(t.app()), FinAccionLinea::Cierra);
    // A printed line whose right is refused: told, and the dialog stays.
    const QString impresa = linea(QStringLiteral("Caña"), 2, 1.5, true);
    derechos({PermisoGrupo{QStringLiteral("B_LINEA_I"), QStringLiteral("1234"), true, true}});
    responde("FrmClave", false);
    responde("FrmMensaje", true, "Esta linea esta impresa, no se puede modificar");
    EXPECT_EQ(CambiaCantidadLinea(t.app()), FinAccionLinea::Queda);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(guardada(n), QStringLiteral("Caña|2|1.5|3"));
    EXPECT_EQ(guardada(impresa), QStringLiteral("Caña|2|1.5|3"));
    EXPECT_TRUE(registros().isEmpty());
    EXPECT_EQ(stock(), 8);
}

TEST_P(AccionesLineaTest, QuantityChangeOfASentLineTellsTheKitchenAndSaysSoOnlyWhenItWentOut)
{
    for (const bool falla : {false, true}) {
        SCOPED_TRACE(falla);
        const QString fichero = impresoraCocina();
        // The failure comes from a path inside a folder that does not exist, so the port can't be
        // opened. The setting has to be changed after impresoraCocina, which would otherwise point
        // the port back at a good file.
        if (falla)
            t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                             QStringLiteral("LPT1"), t.folder().file(QStringLiteral("no/hay/lpt1")));
        linea(QStringLiteral("Caña"), 2, 1.5, false, true);
        teclea(QStringLiteral("5"));
        QStringList avisos;
        // Both passes open with the timed notice that the change is being sent. Success ends with
        // a second timed notice; a failure brings two messages that wait for an answer instead.
        QStringList pantallas{QStringLiteral("FrmMensajeTiempo"), QStringLiteral("FrmMensajeTiempo")};
        if (falla)  // the device's own notice, then the closing one
            pantallas = {QStringLiteral("FrmMensajeTiempo"), QStringLiteral("FrmMensaje"), QStringLiteral("FrmMensaje")};
        for (const QString &pantalla : pantallas)
            t.dialogs().expect(pantalla, [&](QDialog &d) {
                avisos << t->state<EstadoDialogos>().TextoMensaje;
                d.accept();
            });
        CambiaCantidadLinea(t.app());
        t.dialogs().verifyAllShown();
        ASSERT_EQ(avisos.size(), pantallas.size());
        EXPECT_EQ(avisos[0], QStringLiteral("Se envia el producto MODIFICADO al lugar de preparación "));
        if (falla) {
            EXPECT_TRUE(avisos.last().contains(QStringLiteral("no ha llegado a cocina"))) << avisos.last().toStdString();
        } else {
            EXPECT_EQ(avisos[1], QStringLiteral("Producto Modificado en cocina . Correctamente"));
            const QByteArray slip = leido(fichero);
            // The new quantity, then the line as it was.
            const qsizetype nueva = slip.indexOf("\r\n5 Ca");
            const qsizetype original = slip.indexOf("Articulo Original");
            EXPECT_GE(nueva, 0) << slip.toStdString();
            EXPECT_GT(original, nueva) << slip.toStdString();
            // The search for the old quantity starts at the "Articulo Original" heading, so a "2
            // Ca" printed earlier on the slip can't satisfy it.
            EXPECT_GT(slip.indexOf("\r\n2 Ca", original), original) << slip.toStdString();
        }
    }
}

TEST_P(AccionesLineaTest, QuantityChangeGivesTheKitchenScreenTheNewQuantity)
{
    if (!isServer())
        GTEST_SKIP() << "the kitchen screen works on the server only";
    // A place whose port is PANTALLA gets its orders as rows of avisococina instead of a printed
    // slip.
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {
        ImpresoraRemota{QStringLiteral("COCINA"), QStringLiteral("PANTALLA")}};
    t->state<EstadoPantallaVentas>().GrupoActual = QStringLiteral("1");
    t->state<EstadoPantallaVentas>().CalificadoresPendientes = QList<short>(6, 0);
    linea(QStringLiteral("Caña"), 2, 1.5, false, true);
    // The row the send wrote.
    db().execute(QStringLiteral("INSERT INTO avisococina (Nlinea, NumeroPedido, codigo, Grupo, Cantidad, Calificador1, "
                                "Calificador2, Calificador3, Calificador4, Calificador5, TipoArticulo, Estado, impreso, "
                                "TipoOrden) VALUES (1, 7, 'CA', '1', 2, '', '', '', '', '', 'N', 0, 0, 0)"));
    teclea(QStringLiteral("5"));
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Producto Modificado en cocina . Correctamente"));
        d.accept();
    });
    CambiaCantidadLinea(t.app());
    t.dialogs().verifyAllShown();
    Recordset rs = db().query(QStringLiteral("SELECT * FROM avisococina ORDER BY id"));
    // The row of the first order stays and a second one is added. That one is marked with
    // TipoOrden 1 and carries the whole new quantity, 5, not the difference of 3.
    ASSERT_EQ(rs.recordCount(), 2);
    rs.moveNext();
    EXPECT_EQ(rs.integer(QStringLiteral("TipoOrden")), 1);
    EXPECT_EQ(rs.value(QStringLiteral("Cantidad")).toDouble(), 5.0);
}

TEST_P(AccionesLineaTest, PriceChangeSetsTheAmountAndDerivesTheUnitPrice)
{
    struct Caso {
        double cantidad;
        const char *precio, *linea, *registro;
    };
    // The typed price is the amount of the whole line: 5 for two units gives a unit price of 2.5.
    // With quantity 0 the amount is stored and the unit price becomes 0, as there is nothing to
    // divide by.
    const Caso casos[] = {
        {2, "5", "Caña|2|2.5|5", "*** CAMBIO Caña 1,5->2,5"},
        {0, "4", "Caña|0|0|4", "*** CAMBIO Caña 1,5->0"},
        {3, "0", "Caña|3|0|0", "*** CAMBIO Caña 1,5->0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.precio);
        db().execute(QStringLiteral("DELETE FROM Anulaciones"));
        const QString n = linea(QStringLiteral("Caña"), c.cantidad, 1.5);
        teclea(QString::fromUtf8(c.precio), QString(), "Introduzca el nuevo precio");
        EXPECT_EQ(CambiaPrecioLinea(t.app()), FinAccionLinea::Cierra);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(guardada(n), QString::fromUtf8(c.linea));
        EXPECT_EQ(registros(), QStringList{QString::fromUtf8(c.registro)});
    }
    // The quantities did not change, so after three price changes the stock is still at its
    // starting value.
    EXPECT_EQ(stock(), 8);
}

TEST_P(AccionesLineaTest, PriceChangeNeedsItsRight)
{
    const QString n = linea();
    derechos({PermisoGrupo{QStringLiteral("NUEVO_PVP"), QStringLiteral("1234"), true, true}});
    // No keypad is scripted here: a refused password has to end the action before any price is
    // asked for.
    responde("FrmClave", false, "Permisos Modificar Pvp");
    EXPECT_EQ(CambiaPrecioLinea(t.app()), FinAccionLinea::Queda);
    t.dialogs().verifyAllShown();
    // With the password the keypad follows.
    t.dialogs().expect(QStringLiteral("FrmClave"), [](QDialog &d) {
        // The typed text matches the password held in the right set above. The keypad then gives 4
        // for the two units, so the unit price becomes 2.
        static_cast<FrmClave &>(d).txtCantidad->setText(QStringLiteral("1234"));
        d.accept();
    });
    teclea(QStringLiteral("4"));
    EXPECT_EQ(CambiaPrecioLinea(t.app()), FinAccionLinea::Cierra);
    EXPECT_EQ(guardada(n), QStringLiteral("Caña|2|2|4"));
}

TEST_P(AccionesLineaTest, DiscountIsAppliedAndTakenOffOnTheLine)
{
    const QString n = linea(QStringLiteral("Cafe"), 2, 1.5);
    teclea(QStringLiteral("10"), QString(), "Introduzca el descuento");
    EXPECT_EQ(AplicaDescuentoLinea(t.app()), FinAccionLinea::Cierra);
    const Recordset rs = DameLineaMesa(t.app(), QStringLiteral("5"), n);
    EXPECT_EQ(rs.text(QStringLiteral("Descripcion")), QStringLiteral(".DTO.10% Cafe"));
    // Prices taken down by a percentage have no exact binary form, so these are compared with a
    // tolerance instead of through the text of guardada.
    EXPECT_NEAR(rs.number(QStringLiteral("Punitario")), 1.35, 1e-9);
    EXPECT_NEAR(rs.number(QStringLiteral("Precio")), 2.7, 1e-9);
    // Once discounted, the key only offers the removal.
    responde("FrmMensaje", false, "Descuento ya aplicado. ¿Eliminar el descuento?");
    // The "no" to the question has to leave the line discounted. The same key pressed again with a
    // "yes" takes the discount off, so a discount never lands on top of another here.
    AplicaDescuentoLinea(t.app());
    EXPECT_EQ(DameLineaMesa(t.app(), QStringLiteral("5"), n).text(QStringLiteral("Descripcion")),
              QStringLiteral(".DTO.10% Cafe"));
    responde("FrmMensaje", true);
    AplicaDescuentoLinea(t.app());
    t.dialogs().verifyAllShown();
    EXPECT_EQ(guardada(n), QStringLiteral("Cafe|2|1.5|3"));
    // Neither applying nor removing a discount writes to Anulaciones, unlike a change of quantity
    // or price.
    EXPECT_TRUE(registros().isEmpty());
}

TEST_P(AccionesLineaTest, DiscountEntriesThatChangeNothing)
{
    const QString n = linea(QStringLiteral("Cafe"), 2, 1.5);
    // Percentages above 100, zero and negative ones are dropped without a message, and the dialog
    // still closes as after a valid entry.
    for (const char *valor : {"101", "0", "-5"}) {
        SCOPED_TRACE(valor);
        teclea(QString::fromUtf8(valor));
        EXPECT_EQ(AplicaDescuentoLinea(t.app()), FinAccionLinea::Cierra);
        EXPECT_EQ(guardada(n), QStringLiteral("Cafe|2|1.5|3"));
    }
    teclea(QString());
    AplicaDescuentoLinea(t.app());
    EXPECT_EQ(guardada(n), QStringLiteral("Cafe|2|1.5|3"));
    // 100 per cent is taken, and cannot be undone from the line: refused with a notice.
    teclea(QStringLiteral("100"));
    AplicaDescuentoLinea(t.app());
    EXPECT_EQ(guardada(n), QStringLiteral(".DTO.100% Cafe|2|0|0"));
    // Two messages follow each other: the usual question, answered with yes, and then the notice
    // that the discount can't be removed.
    responde("FrmMensaje", true);
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("No se puede eliminar")));
        d.accept();
    });
    AplicaDescuentoLinea(t.app());
    t.dialogs().verifyAllShown();
    EXPECT_EQ(guardada(n), QStringLiteral(".DTO.100% Cafe|2|0|0"));
}

// The discount behind the extra password: a wrong one leaves the dialog
// open and writes nothing; the right one goes on to the keypad, and the
// CCTV link is told the percentage and the line. A printed line asks for
// its right first and takes the "new discount" prompt; a line only sent to
// its preparation place is not asked.
TEST_P(AccionesLineaTest, DiscountBehindTheExtraPasswordAndThePrintedLineRight)
{
    t->state<AjustesRestricciones>().ClaveNuevoPrecio = true;
    // The list counts from 1, hence the empty first entry. The stored text holds two values
    // separated by a comma, and typing the second of them is accepted below.
    t->state<EstadoClavesOperadores>().ListaClaves = {{}, {QStringLiteral("DESCUENTO"), QStringLiteral("55,66")}};
    test::ConCamarasEnCola(t.app());
    const auto clave = [this](const char *tecleado) {
        t.dialogs().expect(QStringLiteral("FrmAperturaSesion"), [this, tecleado](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                      QStringLiteral("Introduzca la clave para poder aplicar descuento"));
            auto &s = static_cast<FrmAperturaSesion &>(d);
            EXPECT_TRUE(s.OcultaSalir);
            s.txtCantidad->setText(QString::fromLatin1(tecleado));
            // Calls the dialog's own accept routine instead of d.accept(), so that the typed
            // password goes through its check. Closing the dialog directly would skip what is
            // being tested.
            s.AceptarAperturaSesion();
        });
    };
    const QString n = linea(QStringLiteral("Cafe"), 2, 1.5);
    clave("12");
    EXPECT_EQ(AplicaDescuentoLinea(t.app()), FinAccionLinea::Queda);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(guardada(n), QStringLiteral("Cafe|2|1.5|3"));
    EXPECT_TRUE(test::TomaEventosCamaras(t.app()).isEmpty());

    clave("66");
    teclea(QStringLiteral("12,5"), QString(), "Introduzca el descuento");
    EXPECT_EQ(AplicaDescuentoLinea(t.app()), FinAccionLinea::Cierra);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(DameLineaMesa(t.app(), QStringLiteral("5"), n).text(QStringLiteral("Descripcion")),
              QStringLiteral(".DTO.12,5% Cafe"));
    // The link gets two texts, the percentage as it was typed and the description without the
    // discount marker.
    EXPECT_EQ(test::TomaEventosCamaras(t.app()), (QStringList{"*** DESCUENTO 12,5%", "Cafe"}));

    // Switches the extra password off, so that the dialogs from here on come from the rights
    // alone.
    t->state<AjustesRestricciones>().ClaveNuevoPrecio = false;
    const QString impresa = linea(QStringLiteral("Te"), 1, 2, true);
    derechos({PermisoGrupo{QStringLiteral("B_LINEA_I"), QStringLiteral("1234"), true, true}});
    responde("FrmClave", false, "Permisos modificar/borrar linea impresa");
    responde("FrmMensaje", true, "Esta linea esta impresa, no se puede modificar");
    EXPECT_EQ(AplicaDescuentoLinea(t.app()), FinAccionLinea::Queda) << "no percentage asked, the dialog stays";
    t.dialogs().verifyAllShown();
    EXPECT_EQ(guardada(impresa), QStringLiteral("Te|1|2|2"));
    derechos({});
    teclea(QStringLiteral("50"), QString(), "Introduzca el nuevo descuento");
    EXPECT_EQ(AplicaDescuentoLinea(t.app()), FinAccionLinea::Cierra);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(guardada(impresa), QStringLiteral(".DTO.50% Te|1|1|1"));

    const QString enviada = linea(QStringLiteral("Sopa"), 1, 4, false, true);
    // The right for sent lines now asks for a password, yet no FrmClave is scripted, so the
    // discount must go straight to the keypad: 4 less 25 % is 3.
    derechos({PermisoGrupo{QStringLiteral("B_LINEA_C"), QStringLiteral("1234"), true, true}});
    teclea(QStringLiteral("25"), QString(), "Introduzca el descuento");
    EXPECT_EQ(AplicaDescuentoLinea(t.app()), FinAccionLinea::Cierra);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(guardada(enviada), QStringLiteral(".DTO.25% Sopa|1|3|3"));
}

TEST_P(AccionesLineaTest, InvitationTogglesTheLineAndItsRightIsChecked)
{
    const QString n = linea(QStringLiteral("Cafe"), 2, 1.5);
    InvitaLinea(t.app());
    EXPECT_EQ(guardada(n), QStringLiteral("Invita.Cafe|2|1.5|0"));
    // The dialog state has to follow the stored amount. The second press would otherwise compare
    // the line with figures that are out of date and take its own change for that of another till.
    EXPECT_EQ(t->state<EstadoFrmModificarLinea>().PVP, QStringLiteral("0"));
    InvitaLinea(t.app());
    EXPECT_EQ(guardada(n), QStringLiteral("Cafe|2|1.5|3"));
    // Another till charges one unit while the dialog shows two: the
    // invitation writes nothing and says so.
    const auto cambiaEnOtra = [&](double cantidad, double precio) {
        // SQL Server keeps the lines in the common table mesas, while the other engine has a table
        // of lines for each restaurant table, so the name depends on the connection.
        const QString tabla = t->state<AjustesConexion>().EsSqlServer ? QStringLiteral("mesas")
                                                                       : NombreTablaLineasMesa(QStringLiteral("5"));
        // Writes straight to the database and leaves the dialog state alone, which gives the
        // mismatch that a second till would cause.
        t->state<DataEnvironment>().Connection1().session().execute(
            QStringLiteral("UPDATE %1 SET Cantidad = ?, Precio = ? WHERE nlinea = ?").arg(tabla), {cantidad, precio, n.toLongLong()});
    };
    cambiaEnOtra(1, 1.5);
    responde("FrmMensaje", true,
             "Otro terminal ha cobrado o cambiado esta línea mientras se modificaba: no se ha cambiado nada.");
    InvitaLinea(t.app());
    t.dialogs().verifyAllShown();
    EXPECT_EQ(guardada(n), QStringLiteral("Cafe|1|1.5|1.5"));
    // Puts back the two units and the amount of 3 that the dialog shows. The refusal that follows
    // is then due to the missing right and not to a line that differs.
    cambiaEnOtra(2, 3);
    derechos({PermisoGrupo{QStringLiteral("C_INVITA"), QStringLiteral("1234"), true, true}});
    responde("FrmClave", false, "Permisos invitación linea");
    InvitaLinea(t.app());
    t.dialogs().verifyAllShown();
    EXPECT_EQ(guardada(n), QStringLiteral("Cafe|2|1.5|3"));
    // A printed line is checked even when the right was refused, and told.
    const QString impresa = linea(QStringLiteral("Te"), 1, 2, true);
    derechos({PermisoGrupo{QStringLiteral("C_INVITA"), QStringLiteral("1234"), true, true},
              PermisoGrupo{QStringLiteral("B_LINEA_I"), QStringLiteral("1234"), true, true}});
    // Both passwords are asked for in this order: refusing the invitation right does not skip the
    // check of the printed line, and the closing message is about the latter.
    responde("FrmClave", false, "Permisos invitación linea");
    responde("FrmClave", false, "Permisos modificar/borrar linea impresa");
    responde("FrmMensaje", true, "Esta linea esta impresa, no se puede modificar");
    InvitaLinea(t.app());
    t.dialogs().verifyAllShown();
    EXPECT_EQ(guardada(impresa), QStringLiteral("Te|1|2|2"));
}

TEST_P(AccionesLineaTest, InviteAllTogglesEachLineAfterTheQuestion)
{
    const QString cafe = linea(QStringLiteral("Cafe"), 2, 1.5);
    // This line is already invited, with amount 0. Each line is switched on its own, so the same
    // pass that invites the coffee makes this one charged again: 1 x 2 = 2.
    const QString invitada = linea(QStringLiteral("Invita.Caña"), 1, 2, false, false, "N", QStringLiteral("CA"), 0);
    responde("FrmMensaje", false, "¿Desea Invitar a todo el documento?");
    InvitaTodo(t.app());
    EXPECT_EQ(guardada(cafe), QStringLiteral("Cafe|2|1.5|3"));
    responde("FrmMensaje", true);
    InvitaTodo(t.app());
    t.dialogs().verifyAllShown();
    EXPECT_EQ(guardada(cafe), QStringLiteral("Invita.Cafe|2|1.5|0"));
    EXPECT_EQ(guardada(invitada), QStringLiteral("Caña|1|2|2"));
}

TEST_P(AccionesLineaTest, DeleteAllRecordsEveryLineKeepsTopUpsAndFreesVouchers)
{
    // The voucher starts as used. Its document code is the long form of the T1123 written in the
    // description of the voucher line below, and deleting that line has to set Procesado back to
    // false.
    db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Procesado) VALUES ('T10000000000123', ?)"), {true});
    const QString normal = linea();
    const QString impresa = linea(QStringLiteral("Tapa"), 1, 3, true, false, "N", QStringLiteral("TA"));
    const QString recarga = linea(QStringLiteral("Recarga"), 1, 10, false, false, "E", QStringLiteral("RE"));
    const QString vale = linea(QStringLiteral("Vale devolucion (T1123)"), 1, -2, false, false, "K", QStringLiteral("0097"));
    responde("FrmMensaje", false, "¿Desea borrar todo?");
    EXPECT_EQ(BorraTodo(t.app()), FinAccionLinea::Queda);
    EXPECT_EQ(guardada(normal), QStringLiteral("Caña|2|1.5|3"));
    responde("FrmMensaje", true, "¿Desea borrar todo?");
    EXPECT_EQ(BorraTodo(t.app()), FinAccionLinea::Cierra);
    t.dialogs().verifyAllShown();
    for (const QString &n : {normal, impresa, vale})
        EXPECT_EQ(guardada(n), QStringLiteral("(borrada)"));
    // The line of type E is neither deleted nor recorded, although the other three go.
    EXPECT_EQ(guardada(recarga), QStringLiteral("Recarga|1|10|10"));
    EXPECT_EQ(registros(), (QStringList{QStringLiteral("Caña"), QStringLiteral("Tapa"),
                                        QStringLiteral("Vale devolucion (T1123)")}));
    EXPECT_FALSE(db().query(QStringLiteral("SELECT Procesado FROM VentasSinZeta")).yes(QStringLiteral("Procesado")));
    // The two Cañas go back into stock, 8 + 2 = 10.
    EXPECT_EQ(stock(), 10);
    const Recordset mesa = db().query(QStringLiteral("SELECT MesaAbierta, Norden FROM DefMesas WHERE nMesa = '5'"));
    // The table is marked as closed even though the type E line is still stored for it.
    EXPECT_FALSE(mesa.yes(QStringLiteral("MesaAbierta")));
    EXPECT_EQ(mesa.text(QStringLiteral("Norden")), QStringLiteral("0"));
}

TEST_P(AccionesLineaTest, DeleteAllOfAPrintedTableIsDecidedByTheRight)
{
    // The printed state is set on the table through Norden, while the line below is not printed
    // itself. Deleting everything therefore has to look at the table and not just at its lines.
    db().execute(QStringLiteral("UPDATE DefMesas SET Norden = 'TA0' WHERE nMesa = '5'"));
    const QString n = linea();
    derechos({PermisoGrupo{QStringLiteral("B_LINEA_I"), QStringLiteral("1234"), true, true}});
    responde("FrmMensaje", true, "¿Desea borrar todo?");
    // No password dialog comes up in this case: a right that would need one is taken as a refusal,
    // and the operator just gets the message.
    responde("FrmMensaje", true, "No se puede Borrar Todo, Mesa ya impresa.");
    BorraTodo(t.app());
    t.dialogs().verifyAllShown();
    EXPECT_EQ(guardada(n), QStringLiteral("Caña|2|1.5|3"));
    EXPECT_TRUE(registros().isEmpty());
    derechos({});
    responde("FrmMensaje", true, "¿Desea borrar todo?");
    BorraTodo(t.app());
    EXPECT_EQ(guardada(n), QStringLiteral("(borrada)"));
}

TEST_P(AccionesLineaTest, DeleteAllSendsTheCancellationsOfSentLinesWhenAnswered)
{
    for (const bool envia : {false, true}) {
        SCOPED_TRACE(envia);
        const QString fichero = impresoraCocina();
        // With this setting off, the operator is asked whether the cancellations should be sent;
        // the answer alone decides if the printer file gets anything.
        t->state<ParametrosFilasCreadas>().CocinaImpTodo = false;
        const QString n = linea(QStringLiteral("Caña"), 2, 1.5, false, true);
        responde("FrmMensaje", true, "¿Desea borrar todo?");
        responde("FrmMensaje", envia, "¿Enviar las anulaciones a su lugar de preparación?");
        BorraTodo(t.app());
        t.dialogs().verifyAllShown();
        EXPECT_EQ(guardada(n), QStringLiteral("(borrada)"));
        EXPECT_EQ(leido(fichero).isEmpty(), !envia);
    }
    // One record per pass: the cancelled line is written down whether or not the kitchen is told.
    EXPECT_EQ(registros().size(), 2);
}

// The record of cancelled items refusing its row: the operator is told which
// write failed, and nothing is taken off the table unrecorded.
TEST_P(AccionesLineaTest, DeleteAllWhoseRecordIsRefusedTellsItAndDeletesNothing)
{
    const QString n = linea();
    // Without its table the insert of the record fails, which stands for any refusal by the
    // database.
    db().execute(QStringLiteral("DROP TABLE Anulaciones"));
    responde("FrmMensaje", true, "¿Desea borrar todo?");
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        const QString &texto = t->state<EstadoDialogos>().TextoMensaje;
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Fallo al guardar Anulaciones\r"))) << texto.toStdString();
        EXPECT_GT(texto.size(), QStringLiteral("Fallo al guardar Anulaciones\r").size()) << "the reason follows";
        d.accept();
    });
    // The dialog closes even though nothing was deleted, so the returned value does not say
    // whether the deletion worked.
    EXPECT_EQ(BorraTodo(t.app()), FinAccionLinea::Cierra);
    t.dialogs().verifyAllShown();
    // Creates the dropped table again, so that whatever uses this database afterwards finds a full
    // schema.
    db::applySchema(db());
    EXPECT_EQ(guardada(n), QStringLiteral("Caña|2|1.5|3"));
    EXPECT_TRUE(db().query(QStringLiteral("SELECT MesaAbierta FROM DefMesas WHERE nMesa = '5'"))
                    .yes(QStringLiteral("MesaAbierta")));
}

TEST_P(AccionesLineaTest, CourseChangeOfAFastFoodArticleTakesItsComponents)
{
    const QString otra = linea(QStringLiteral("Caña"));
    const QString patatas = linea(QStringLiteral("Patatas"), 1, 0, false, false, "W");
    const QString cabeza = linea(QStringLiteral("Menú burger"), 1, 8, false, false, "F");
    auto &m = t->state<ComponentesMenu>().PlatosMenuLinea;
    // Starts from an empty matrix, so that the one component entered below is the only line that
    // may follow the head. The action finds components through the line number stored here.
    m = MatrizLineas();
    m(1, 1).Nlinea = patatas;
    auto &d = t->state<EstadoFrmModificarLinea>();
    d.CodigoInterno = cabeza;
    d.EsFastFood = true;
    // The returned number counts the lines changed, the head included: the burger and its chips.
    // The Caña on the same table is left out.
    EXPECT_EQ(CambiaCursoLinea(t.app(), QStringLiteral("3")), 2);
    const auto grupo = [&](const QString &n) {
        return DameLineaMesa(t.app(), QStringLiteral("5"), n).text(QStringLiteral("Grupo"));
    };
    EXPECT_EQ(grupo(cabeza), QStringLiteral("3"));
    EXPECT_EQ(grupo(patatas), QStringLiteral("3"));
    EXPECT_EQ(grupo(otra), QStringLiteral("1"));
}

// A set menu's or a combination's parts, linked to their head line, keep
// the head's course when it changes; other lines keep theirs.
TEST_P(AccionesLineaTest, CourseChangeOfASetMenuTakesItsLinkedParts)
{
    const QString otra = linea(QStringLiteral("Caña"));
    const QString sopa = linea(QStringLiteral("Sopa"), 1, 0);
    const QString filete = linea(QStringLiteral("Filete"), 1, 0);
    const QString cabeza = linea(QStringLiteral("Menú del día"), 1, 12);
    db::Connection &c = t->state<DataEnvironment>().Connection1().session();
    for (const QString &parte : {sopa, filete}) {
        // The link to the head line is written straight into the column referencialinea, in the
        // common table or in the table's own one depending on the engine.
        if (t->state<AjustesConexion>().EsSqlServer)
            c.execute(QStringLiteral("UPDATE mesas SET referencialinea = ? WHERE nlinea = ?"), {cabeza.toLongLong(), parte.toLongLong()});
        else
            c.execute(QStringLiteral("UPDATE %1 SET referencialinea = ? WHERE nlinea = ?").arg(NombreTablaLineasMesa(QStringLiteral("5"))),
                      {cabeza.toLongLong(), parte.toLongLong()});
    }
    auto &d = t->state<EstadoFrmModificarLinea>();
    d.CodigoInterno = cabeza;
    // Without this flag the parts are found through the link stored in the database and not
    // through the matrix of components, which this test does not fill.
    d.EsFastFood = false;
    // Three lines change: the head and the two dishes linked to it.
    EXPECT_EQ(CambiaCursoLinea(t.app(), QStringLiteral("2")), 3);
    const auto grupo = [&](const QString &n) {
        return DameLineaMesa(t.app(), QStringLiteral("5"), n).text(QStringLiteral("Grupo"));
    };
    for (const QString &n : {cabeza, sopa, filete})
        EXPECT_EQ(grupo(n), QStringLiteral("2")) << n.toStdString();
    EXPECT_EQ(grupo(otra), QStringLiteral("1"));
}

TEST_P(AccionesLineaTest, ShopExtraDataIsATemporaryQualifierInTheFifthPlace)
{
    const QString n = linea(QStringLiteral("Camisa"));
    t->state<EstadoVenta>().PonMesaActual(QStringLiteral("5"));
    const auto quinto = [&] {
        return DameLineaMesa(t.app(), QStringLiteral("5"), n).integer(QStringLiteral("Calificador5"));
    };
    const auto escribe = [&](const QString &texto) {
        // The handler runs when the prompt opens, after escribe has returned, so it takes its own
        // copy of the text. A null text stands for cancelling, as with the keypad.
        t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [this, texto](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Obserevaciones para Camisa"));
            // The keyboard stops where the stored text ends.
            EXPECT_EQ(static_cast<FrmNuevoCliente &>(d).txtTexto->maxLength(), 50);
            if (texto.isNull()) {
                d.reject();
                return;
            }
            static_cast<FrmNuevoCliente &>(d).txtTexto->setText(texto);
            d.accept();
        });
    };
    // The text has 24 + 40 = 64 characters, so 50 are kept. Its quotes have to reach the database
    // unchanged, which would fail if the text were pasted into the SQL.
    escribe(QStringLiteral("Talla 'L' arreglar bajo ") + QString(40, u'x'));
    AnadeDatosLinea(t.app());
    // The line stores the code of the qualifier and not the text, which sits in its own row of
    // Calificadores, marked there for automatic deletion.
    EXPECT_EQ(quinto(), 1);  // the first qualifier ever
    const Recordset cal = db().query(QStringLiteral("SELECT * FROM Calificadores WHERE Codigo = '1'"));
    EXPECT_EQ(cal.text(QStringLiteral("Descripcion")), (QStringLiteral("Talla 'L' arreglar bajo ") + QString(40, u'x')).left(50));
    EXPECT_TRUE(cal.yes(QStringLiteral("Autoborrado")));
    const Recordset grupo = db().query(QStringLiteral("SELECT * FROM CalificadorGrupo"));
    ASSERT_EQ(grupo.recordCount(), 1);
    EXPECT_EQ(grupo.text(QStringLiteral("descripcion")), QStringLiteral("Temporal"));
    EXPECT_EQ(cal.integer(QStringLiteral("grupo_id")), grupo.integer(QStringLiteral("id")));
    // A second text replaces it; a cancelled prompt keeps what is there.
    escribe(QStringLiteral("Envolver"));
    AnadeDatosLinea(t.app());
    // The new text gets a qualifier of its own, code 2, and the line is pointed at that one; the
    // first row is not rewritten.
    EXPECT_EQ(quinto(), 2);
    escribe(QString());
    AnadeDatosLinea(t.app());
    EXPECT_EQ(quinto(), 2);
    t.dialogs().verifyAllShown();
    QuitaDatosLinea(t.app());
    EXPECT_EQ(quinto(), 0);
    // The group "Temporal" was created with the first text and used again for the second.
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM CalificadorGrupo")).number(QStringLiteral("n")), 1);
}

// A set menu of 10,00 with a soup (sent to the kitchen) and a steak, as the
// line editor finds it; the dialog is on its head line.
class CambioMenuTest : public AccionesLineaTest
{
protected:
    void SetUp() override
    {
        AccionesLineaTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, TipoArticulo, "
                                    "StockMax) VALUES ('MENU', '01', 'Menú del día', 'M', 0)"));
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, PVP10, "
                                    "IVAarticulo) VALUES ('SOPA', '01', 'Sopa', 0, 10)"));
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, PVP10, "
                                    "IVAarticulo) VALUES ('FILETE', '01', 'Filete', 1.5, 10)"));
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, PVP10, "
                                    "IVAarticulo) VALUES ('FLAN', '01', 'Flan', 0, 10)"));
        // The articles were inserted straight into the table, so the loaded list has to be read
        // again before the actions can find them.
        RecargaArticulos(t.app());
        // The head goes in before its dishes, since the dishes of a menu are the lines that follow
        // its head. The expected lists below show the same order.
        cabeza = linea(QStringLiteral("Menú del día"), 1, 10, false, false, "M", QStringLiteral("MENU"));
        const QString sopa = plato("SOPA", "Sopa", "1", true);
        const QString filete = plato("FILETE", "Filete", "2", false);
        auto &e = t->state<ComponentesMenu>().PlatosMenuElegidos;
        // The first index is the course and the second the place within it: soup at (1, 1), steak
        // at (2, 1). Both entries carry the numbers of their stored lines, which is how an
        // unchanged dish is recognised later.
        e = MatrizLineas();
        e(1, 1) = dato(sopa, "SOPA", "Sopa", "1", true);
        e(2, 1) = dato(filete, "FILETE", "Filete", "2", false);
        auto &d = t->state<EstadoFrmModificarLinea>();
        d.CodigoInterno = cabeza;
        d.Codigo = QStringLiteral("MENU");
        d.Producto = QStringLiteral("Menú del día");
        d.Cantidad = QStringLiteral("1");
        // plato leaves the dialog state alone, so the dialog is still on the head line; these
        // fields complete it as a menu.
        d.EsMenu = true;
    }
    QString plato(const char *codigo, const char *texto, const char *grupo, bool cocina)
    {
        LineaMesaNueva l = test::LineaDeMesa(QStringLiteral("5"), QString::fromUtf8(codigo), QString::fromUtf8(texto), 1, 0);
        l.Caja = QStringLiteral("1");
        l.Fecha = QStringLiteral("05/03/24");
        l.Hora = QStringLiteral("10:00:00");
        l.Grupo = QString::fromUtf8(grupo);
        l.TipoArticulo = QStringLiteral("P");
        l.Cocina = cocina ? QStringLiteral("-1") : QStringLiteral("0");
        l.LugarPreparacion = QStringLiteral("COCINA");
        return QString::number(InsertaLineaMesa(t.app(), l));
    }
    static LineaTicket dato(const QString &n, const char *codigo, const char *texto, const char *grupo, bool cocina)
    {
        // Builds the dish as the menu screen holds it. An empty line number marks a dish that has
        // just been chosen and has no stored row yet.
        LineaTicket l;
        l.Nlinea = n;
        l.Codigo = QString::fromUtf8(codigo);
        l.Descripcion = QString::fromUtf8(texto);
        l.Grupo = QString::fromUtf8(grupo);
        l.Cantidad = 1;
        l.TipoArticulo = QStringLiteral("P");
        l.Cocina = cocina;
        l.Lugarpreparacion = QStringLiteral("COCINA");
        return l;
    }
    // Code | course | quantity | unit price | amount | sent, in line order.
    QStringList lineasMesa()
    {
        QStringList out;
        Recordset rs = DameLineasMesa(t.app(), QStringLiteral("5"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                       .arg(rs.text(QStringLiteral("Codigo")), rs.text(QStringLiteral("TipoArticulo")))
                       .arg(rs.number(QStringLiteral("Cantidad")))
                       .arg(rs.number(QStringLiteral("Punitario")))
                       .arg(rs.number(QStringLiteral("Precio")))
                       .arg(rs.yes(QStringLiteral("COCINA")) ? 1 : 0);
        return out;
    }
    QString cabeza;
};

TEST_P(CambioMenuTest, TheChosenDishesReplaceTheOldOnesAndASentDishTakenOffIsRecorded)
{
    // Keeps a copy, since the menu screen works with the same current course and the action has to
    // put the earlier one back.
    const CursoActual antes = t->state<CursoActual>();
    t.dialogs().expect(QStringLiteral("FrmMenus"), [this](QDialog &d) {
        EXPECT_EQ(static_cast<tpv::FrmMenus &>(d).CodigoMenu, QStringLiteral("MENU"));
        EXPECT_EQ(static_cast<tpv::FrmMenus &>(d).DescripcionMenu, QStringLiteral("Menú del día"));
        // The soup makes way for a flan; the steak stays.
        auto &e = t->state<ComponentesMenu>().PlatosMenuElegidos;
        // The flan takes over the place of the soup and has no line number, so it has to be stored
        // as a new line.
        e(1, 1) = dato(QString(), "FLAN", "Flan", "1", false);
        d.accept();
    });
    EXPECT_TRUE(ModificaMenuLinea(t.app()));
    t.dialogs().verifyAllShown();
    // The flan appears in the first course, ahead of the steak, and as not sent. The steak costs 0
    // although its article has a price of 1.5, because StockMax is 0 for this menu.
    EXPECT_EQ(lineasMesa(), (QStringList{QStringLiteral("MENU|M|1|10|10|0"), QStringLiteral("FLAN|P|1|0|0|0"),
                                         QStringLiteral("FILETE|P|1|0|0|0")}));
    // Only the soup had gone to the kitchen, so only its removal leaves a record.
    EXPECT_EQ(registros(), QStringList{QStringLiteral("Sopa")});
    EXPECT_EQ(t->state<CursoActual>().GrupoPlatoActual, antes.GrupoPlatoActual);
}

TEST_P(CambioMenuTest, SupplementsPriceTheDishesAndACancelChangesNothing)
{
    const QStringList antes = lineasMesa();
    t.dialogs().expect(QStringLiteral("FrmMenus"), ScriptedDialogs::reject());
    EXPECT_FALSE(ModificaMenuLinea(t.app()));
    EXPECT_EQ(lineasMesa(), antes);
    EXPECT_TRUE(registros().isEmpty());
    // A menu with supplements: the steak's Pvp10 prices it, twice over for two.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET StockMax = 1 WHERE Codigo = 'MENU'"));
    t.dialogs().expect(QStringLiteral("FrmMenus"), [this](QDialog &d) {
        t->state<ComponentesMenu>().PlatosMenuElegidos(2, 1).Cantidad = 2;
        d.accept();
    });
    ModificaMenuLinea(t.app());
    t.dialogs().verifyAllShown();
    EXPECT_EQ(lineasMesa(), (QStringList{QStringLiteral("MENU|M|1|10|10|0"), QStringLiteral("SOPA|P|1|0|0|1"),
                                         QStringLiteral("FILETE|P|2|1.5|3|0")}));
    EXPECT_TRUE(registros().isEmpty());
}

// A chosen dish that comes without type or place is stored as a dish of
// its menu ("P", which is how the menu's dishes are read back after its
// head line) with no preparation place ("0", which the kitchen send skips).
TEST_P(CambioMenuTest, ADishWithoutTypeOrPlaceIsStoredAsADishOfTheMenuWithNoPlace)
{
    t.dialogs().expect(QStringLiteral("FrmMenus"), [this](QDialog &d) {
        auto &e = t->state<ComponentesMenu>().PlatosMenuElegidos;
        // The dish is built with both values and then stripped of them, so just the type and the
        // place differ from a normal choice.
        e(1, 1) = dato(QString(), "FLAN", "Flan", "1", false);
        e(1, 1).TipoArticulo.clear();
        e(1, 1).Lugarpreparacion.clear();
        d.accept();
    });
    EXPECT_TRUE(ModificaMenuLinea(t.app()));
    t.dialogs().verifyAllShown();
    QStringList flan;
    Recordset rs = DameLineasMesa(t.app(), QStringLiteral("5"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (rs.text(QStringLiteral("Codigo")) == u"FLAN")
            flan << rs.text(QStringLiteral("TipoArticulo")) + u'|' + rs.text(QStringLiteral("LugarPreparacion"));
    EXPECT_EQ(flan, QStringList{QStringLiteral("P|0")});
}

// The review moves the sent soup to the second course: once the menu is
// stored, the kitchen gets its slip; a cancelled choice tells nothing.
TEST_P(CambioMenuTest, AReviewedSentDishReachesTheKitchenOnlyWhenTheChangeIsStored)
{
    const QString ruta = t.folder().file(QStringLiteral("cocina.prn"));
    QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                     QStringLiteral("LPT1"), ruta);
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {
        ImpresoraRemota{QStringLiteral("COCINA"), QStringLiteral("LPT1")}};
    const auto impreso = [&] {
        QFile f(ruta);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    const auto revisa = [this](QDialog &d, bool acepta) {
        auto &e = t->state<ComponentesMenu>().PlatosMenuElegidos;
        // The dish has to be copied before its course is changed; both states go into the list of
        // changes, and the slip prints the old and the new one.
        const LineaTicket antes = e.entrada(1, 1);
        e(1, 1).Grupo = QStringLiteral("2");
        t->state<CambiosRevisionMenus>().Cambios << CambioPlatoEnviado{false, antes, e.entrada(1, 1)};
        acepta ? d.accept() : d.reject();
    };
    t.dialogs().expect(QStringLiteral("FrmMenus"), [&](QDialog &d) { revisa(d, false); });
    ModificaMenuLinea(t.app());
    // The change was already on the list when the choice was cancelled, so the action itself has
    // to hold the slip back until the menu is stored.
    EXPECT_TRUE(impreso().isEmpty());
    QStringList vistos;
    t.dialogs().expect(QStringLiteral("FrmMenus"), [&](QDialog &d) { revisa(d, true); });
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
        vistos << t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    ModificaMenuLinea(t.app());
    t.dialogs().verifyAllShown();
    EXPECT_EQ(vistos, QStringList{QStringLiteral("Producto Modificado en cocina . Correctamente")});
    const QByteArray slip = impreso();
    // Exactly one notice: the change noted during the cancelled choice must not be left on the
    // list and printed along with the accepted one.
    EXPECT_EQ(slip.count("Se ha MODIFICADO el siguiente articulo"), 1) << slip.toStdString();
    EXPECT_TRUE(slip.contains("1 Sopa\r\n\r\nArticulo modificado\r\n\r\n1 Sopa")) << slip.toStdString();
    // The moved soup is kept, still sent, in its new course: nothing recorded.
    EXPECT_EQ(lineasMesa(), (QStringList{QStringLiteral("MENU|M|1|10|10|0"), QStringLiteral("SOPA|P|1|0|0|1"),
                                         QStringLiteral("FILETE|P|1|0|0|0")}));
    EXPECT_TRUE(registros().isEmpty());
    // The list is emptied once the slip is out, or the next change of a menu would send the same
    // notice again.
    EXPECT_TRUE(t->state<CambiosRevisionMenus>().Cambios.isEmpty());
}

// A sent dish taken off is recorded once, as one unit, at its table: the
// table's text cut to 20 characters, then its place in full.
TEST_P(CambioMenuTest, ASentDishTakenOffIsRecordedAsOneUnit)
{
    t->state<EstadoFrmModificarLinea>().AuxDefinicionMesaActual = QStringLiteral("Mesa del fondo junto a la ventana");
    t->state<EstadoFrmModificarLinea>().AuxLugarServicio = QStringLiteral("Terraza");
    t.dialogs().expect(QStringLiteral("FrmMenus"), [this](QDialog &d) {
        auto &e = t->state<ComponentesMenu>().PlatosMenuElegidos;
        // A blank entry in the matrix means that no dish is chosen in that place, so the soup is
        // taken off without a replacement.
        e(1, 1) = LineaTicket();
        d.accept();
    });
    // The dialog says two menus, yet the record below has to count the single dish that was
    // removed.
    t->state<EstadoFrmModificarLinea>().Cantidad = QStringLiteral("2");
    ModificaMenuLinea(t.app());
    t.dialogs().verifyAllShown();
    const Recordset rs = db().query(QStringLiteral("SELECT Cantidad, Familia, nMesa FROM Anulaciones"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.number(QStringLiteral("Cantidad")), 1);
    // Familia holds the code of the menu that the dish belonged to, not the family of the dish.
    EXPECT_EQ(rs.text(QStringLiteral("Familia")), QStringLiteral("MENU"));
    // "Mesa del fondo junto" is exactly 20 characters long; the rest of the description is dropped
    // and " de Terraza" is added after the cut.
    EXPECT_EQ(rs.text(QStringLiteral("nMesa")), QStringLiteral("Mesa del fondo junto de Terraza"));
}

// A sent dish taken off whose record the database refuses: told as the
// record's failure, and the menu stays as it was.
TEST_P(CambioMenuTest, ARefusedRecordOfATakenOffDishIsToldAndChangesNothing)
{
    const QStringList antes = lineasMesa();
    t.dialogs().expect(QStringLiteral("FrmMenus"), [this](QDialog &d) {
        t->state<ComponentesMenu>().PlatosMenuElegidos(1, 1) = LineaTicket();
        // The table is dropped while the menu screen is open, so everything up to the choice runs
        // normally and the failure strikes while the change is being stored.
        db().execute(QStringLiteral("DROP TABLE Anulaciones"));
        d.accept();
    });
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        const QString &texto = t->state<EstadoDialogos>().TextoMensaje;
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Fallo al guardar Anulaciones\r"))) << texto.toStdString();
        d.accept();
    });
    EXPECT_FALSE(ModificaMenuLinea(t.app()));
    t.dialogs().verifyAllShown();
    db::applySchema(db());
    // The lines are the same as before: the soup is still there and still marked as sent, so its
    // removal was not stored without its record.
    EXPECT_EQ(lineasMesa(), antes);
}

// Parameterised tests run only for suites that are instantiated by name. CambioMenuTest derives
// from AccionesLineaTest but is a suite of its own, so it needs its own line or its tests would
// not run.
TPV_ENGINE_TEST_SUITE(AccionesLineaTest);
TPV_ENGINE_TEST_SUITE(CambioMenuTest);

} // namespace
