// Two tills at one table, pressing keys on the same lines at nearly the
// same moment (PostgreSQL, two program instances): one key wins, the other
// changes nothing and its till is told in Spanish, and the records add up
// whoever won: each sale's header is the sum of its lines, every unit that
// was on the table is sold, cancelled, parked or still there, never two of
// those, the day stock moved by what left the table, a voucher is freed
// only with its line cancelled, and each till's X is its own records.
#include "closing/informe_x.h"
#include "support/test_app.h"
#include "state/parametros_filas_creadas.h"
#include "state/estado_envio_cocina.h"
#include "state/despacho_cocina.h"
#include "kitchen/envio_cocina.h"
#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "orders/aparcados.h"
#include "orders/aparcados_pedidos.h"
#include "orders/cargar_mesa.h"
#include "payment/frm_cobrar.h"
#include "payment/frm_cobro_parcial.h"
#include "sales/acciones_linea.h"
#include "sales/cierre_venta.h"
#include "sales/mete_linea.h"
#include "sales/pagos_zapper.h"
#include "sales/servicios_programa.h"
#include "state/estado_frm_modificar_linea.h"
#include "state/estado_pantalla_ventas.h"
#include "state/parametros_cocina.h"
#include "state/parametros_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "sales/borrado_linea.h"
#include "sales/cambio_menu_linea.h"
#include "core/matriz_lineas.h"
#include "support/lineas_prueba.h"
#include "rights/operadores_huella.h"
#include "support/till_test.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableWidget>

#include <array>
#include <chrono>
#include <functional>
#include <latch>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

const QString kMesa = QStringLiteral("1");
constexpr double kStockInicial = 100;

// The lines each round starts from: 5 coffees of 1,30, a beer of 2,50 and,
// where asked, a refund voucher of 2,00 (line 0097 of kind K).
struct LineaInicial {
    const char *codigo, *descripcion, *tipo;
    double cantidad, punitario;
};
constexpr LineaInicial kLineas[] = {{"0201", "Cafe", "N", 5, 1.3}, {"0202", "Cerveza", "N", 1, 2.5}};
constexpr LineaInicial kVale = {"0097", "Vale devolucion (T1123)", "K", 1, -2};
const QString kDocumentoVale = QStringLiteral("T10000000000123");

class DosCajasMesaTest : public test::TillTest
{
protected:
    struct Caja {
        std::unique_ptr<test::TestApp> till;
        QStringList avisos;  // every message it showed
        App &app() { return till->app(); }
    };

    void SetUp() override
    {
        TillTest::SetUp();
        if (!isServer())
            GTEST_SKIP() << "one till alone writes the desktop database";
        loadSaleState();
        CargaMesas(t.app());
        // The operators' keys need no password here.
        c().execute(QStringLiteral("UPDATE GrupoTablas SET OBligaMeterClave = ?"), {false});
        c().execute(QStringLiteral("UPDATE MaestroArticulos SET CantidadRestarDia = 1 WHERE Codigo IN ('0201', '0202')"));
        // The QR payments' form, as the start of the QR program adds it.
        if (c().query(QStringLiteral("SELECT Codigo FROM FormasPago WHERE Codigo = 'ZAP'")).isEmpty())
            c().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, Orden, TipoImpresion) "
                                       "VALUES ('ZAP', 'ZAPPER', 99, 'T')"));
        for (int i = 0; i < 2; ++i) {
            Caja &caja = cajas[i];
            caja.till = std::make_unique<test::TestApp>(connectionString());
            App &a = caja.app();
            RegistraServiciosPrograma(a);
            LeerparametrosGlobales(a);
            CargaHorariosTarifa(a);
            CargaFamiliasArticulos(a);
            CargaFormasCobro(a);
            CargaTiposIva(a);
            CargaMesas(a);
            CargaOperadores(a);
            // ANA's keys on the lines need no password here.
            OperadorHuella op;
            op.Codigo = 1;
            op.Nombre = QStringLiteral("ANA");
            op.Grupo = QStringLiteral("OPERADORES");
            for (const char *clave : {"C_M_CANT", "NUEVO_PVP", "C_B_LINEA", "B_LINEA_I", "B_LINEA_C", "DESCUENTO"})
                op.Permisos.append(PermisoGrupo{QString::fromUtf8(clave), QStringLiteral("1234"), true, false});
            a.state<EstadoOperadoresHuella>().ListaOperadoresHuella = {op};
            auto &aj = a.state<AjustesCaja>();
            aj.CajaDefecto = QString::number(i + 1);
            aj.MesaDefecto = kMesa;
            aj.OperadorDefecto = QStringLiteral("1");
            auto &imp = a.state<AjustesImpresion>();
            imp.ImprimeTicket = imp.ImprimeTicketFijo = imp.ImprimeContado = false;
            a.state<ParametrosPantallaVentas>().ControlStockDia = true;
            a.state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
            auto &d = a.state<EstadoFrmModificarLinea>();
            d.Mesa = kMesa;
            d.CamareroActualNombre = QStringLiteral("ANA");
            d.AuxDefinicionMesaActual = QStringLiteral("Mesa 1");
            d.AuxLugarServicio = QStringLiteral("Salon");
            // Messages are noted and answered yes, on either thread.
            auto &p = a.state<PresentacionMensajes>();
            p.Mensaje = [&caja](App &app) {
                caja.avisos << app.state<EstadoDialogos>().TextoMensaje;
                return RespuestaMensaje{true, false};
            };
            p.MensajeTiempo = [&caja](App &app) { caja.avisos << app.state<EstadoDialogos>().TextoMensaje; };
            // A payment that opens again with a new total is left by its operator.
            caja.till->dialogs().setStandingAnswer(ScriptedDialogs::reject());
        }
    }

    db::Connection &c() { return t->state<DataEnvironment>().Connection1().session(); }

    Centimos centimos(const QString &sql, const QVariantList &valores = {})
    {
        return ACentimos(c().query(sql, valores).number(QStringLiteral("s")));
    }
    double numero(const QString &sql, const QVariantList &valores = {})
    {
        return c().query(sql, valores).number(QStringLiteral("s"));
    }

    // A fresh table with the starting lines, as both tills show it; the day
    // stock as the lines' entry left it.
    void preparaRonda(bool conVale)
    {
        VaciaMesa(t.app(), kMesa);
        c().execute(QStringLiteral("DELETE FROM Aparcados"));
        c().execute(QStringLiteral("DELETE FROM AparcadosPedidos"));
        c().execute(QStringLiteral("DELETE FROM Anulaciones"));
        c().execute(QStringLiteral("UPDATE DefMesas SET MesaAbierta = ?, Norden = '0', Impreso = ? WHERE nMesa = ?"),
                    {true, false, kMesa});
        c().execute(QStringLiteral("DELETE FROM VentasSinZeta WHERE Documento = ?"), {kDocumentoVale});
        c().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Procesado) VALUES (?, ?)"),
                    {kDocumentoVale, true});
        QList<LineaInicial> lineas(std::begin(kLineas), std::end(kLineas));
        if (conVale)
            lineas << kVale;
        for (const LineaInicial &l : lineas) {
            LineaMesaNueva n = test::LineaDeCajaUno(kMesa, QString::fromLatin1(l.codigo),
                                                    QString::fromLatin1(l.descripcion), l.cantidad, l.punitario);
            n.TipoArticulo = QString::fromLatin1(l.tipo);
            n.CodigoFamilia = QStringLiteral("02");
            n.IvaArticulo = 10;
            InsertaLineaMesa(t.app(), n);
        }
        for (const LineaInicial &l : kLineas)
            c().execute(QStringLiteral("UPDATE MaestroArticulos SET StockActualDia = ? WHERE Codigo = ?"),
                        {kStockInicial - l.cantidad, QString::fromLatin1(l.codigo)});
        for (Caja &caja : cajas) {
            caja.avisos.clear();
            caja.till->dialogs().clearExpectations();
            caja.app().state<EstadoVenta>().PonMesaActual(kMesa);
            CargarMesa(caja.app(), kMesa);
        }
    }

    // The dialog of the line `descripcion`, as the sales screen opens it.
    void abreLinea(Caja &caja, const char *descripcion)
    {
        const db::Recordset rs = c().query(
            QStringLiteral("SELECT nlinea, Codigo, Cantidad, Punitario, Precio FROM mesas WHERE nmesa = ? AND Descripcion = ?"),
            {kMesa, QString::fromLatin1(descripcion)});
        ASSERT_FALSE(rs.isEmpty());
        auto &d = caja.app().state<EstadoFrmModificarLinea>();
        d.CodigoInterno = rs.text(QStringLiteral("nlinea"));
        d.Codigo = rs.text(QStringLiteral("Codigo"));
        d.Producto = QString::fromLatin1(descripcion);
        d.Cantidad = QString::number(rs.number(QStringLiteral("Cantidad"))).replace(u'.', u',');
        d.Punitario = QString::number(rs.number(QStringLiteral("Punitario"))).replace(u'.', u',');
        d.PVP = QString::number(rs.number(QStringLiteral("Precio"))).replace(u'.', u',');
    }

    // What the records say after a round that started with the sales
    // `desde` (every document stored before it; a QR closing's document
    // takes the code of its reference, outside the tills' series).
    using Ventas = QSet<QString>;
    struct Cuentas {
        Centimos vendido = 0, mesa = 0, aparcado = 0, anulado = 0;
        int ventas = 0;
    };
    Cuentas cuentas(const Ventas &desde)
    {
        Cuentas r;
        db::Recordset v = c().query(
            QStringLiteral("SELECT Documento, Importe FROM VentasSinZeta WHERE Documento <> ? ORDER BY Documento"),
            {kDocumentoVale});
        for (v.moveFirst(); !v.eof(); v.moveNext()) {
            const QString documento = v.text(QStringLiteral("Documento"));
            if (desde.contains(documento))
                continue;
            const Centimos importe = ACentimos(v.number(QStringLiteral("Importe")));
            // Each header is the sum of its lines.
            EXPECT_EQ(importe, centimos(QStringLiteral("SELECT COALESCE(SUM(Numerico), 0) AS s FROM LineasVentasSinZeta "
                                                       "WHERE Documento = ?"),
                                        {documento}))
                << documento.toStdString();
            r.vendido += importe;
            ++r.ventas;
        }
        r.mesa = centimos(QStringLiteral("SELECT COALESCE(SUM(Precio), 0) AS s FROM mesas WHERE nmesa = ?"), {kMesa});
        r.aparcado = centimos(QStringLiteral("SELECT COALESCE(SUM(Precio), 0) AS s FROM Aparcados"))
                     + centimos(QStringLiteral("SELECT COALESCE(SUM(Precio), 0) AS s FROM AparcadosPedidos"));
        r.anulado = centimos(QStringLiteral("SELECT COALESCE(SUM(Pvp), 0) AS s FROM Anulaciones"));
        return r;
    }

    // Units of `codigo` sold since `desde`, on the table and parked.
    double unidadesFuera(const char *codigo, const Ventas &desde)
    {
        const QVariantList v{QString::fromLatin1(codigo)};
        double vendidas = 0;
        db::Recordset rs = c().query(QStringLiteral("SELECT Documento, Cantidad FROM LineasVentasSinZeta WHERE CodigoArticulo = ?"), v);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (!desde.contains(rs.text(QStringLiteral("Documento"))))
                vendidas += rs.number(QStringLiteral("Cantidad"));
        return vendidas + numero(QStringLiteral("SELECT COALESCE(SUM(Cantidad), 0) AS s FROM mesas WHERE Codigo = ?"), v)
               + numero(QStringLiteral("SELECT COALESCE(SUM(Cantidad), 0) AS s FROM Aparcados WHERE Codigo = ?"), v)
               + numero(QStringLiteral("SELECT COALESCE(SUM(Cantidad), 0) AS s FROM AparcadosPedidos WHERE Codigo = ?"), v);
    }

    Ventas ventasHechas()
    {
        Ventas r;
        db::Recordset rs = c().query(QStringLiteral("SELECT Documento FROM VentasSinZeta"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            r.insert(rs.text(QStringLiteral("Documento")));
        return r;
    }

    // Each till's X is its own sales, all of them cash but the QR closings'.
    void compruebaX()
    {
        for (const char *caja : {"1", "2"}) {
            const ModeloX x = CalculaModeloX(t.app(), QString::fromLatin1(caja));
            const QVariantList v{QString::fromLatin1(caja), QStringLiteral("TQ%")};
            const Centimos vendido =
                centimos(QStringLiteral("SELECT COALESCE(SUM(Importe), 0) AS s FROM VentasSinZeta WHERE Caja = ?"), {v[0]});
            const Centimos qr = centimos(
                QStringLiteral("SELECT COALESCE(SUM(Importe), 0) AS s FROM VentasSinZeta WHERE Caja = ? AND Documento LIKE ?"), v);
            EXPECT_EQ(x.TotalVentas, vendido) << caja;
            EXPECT_EQ(x.VentasContado, vendido - qr) << caja;
        }
    }

    // The table's pre-ticket printed under a new QR reference, and its QR
    // payment of the whole table recorded, as the intake records a result
    // file; answers the reference.
    QString pagoQr(Centimos importe)
    {
        const QString ref = QStringLiteral("TQ%1").arg(++rondaQr, 13, 10, QLatin1Char('0'));
        c().execute(QStringLiteral("UPDATE DefMesas SET Norden = ?, Impreso = ? WHERE nMesa = ?"), {ref, true, kMesa});
        c().execute(QStringLiteral("INSERT INTO Zapper (Z, Caja, Tratado, MerchantOrderId, InvoicedAmount, PaidAmount, ZapperId) "
                                   "VALUES (0, '1', 0, ?, ?, ?, ?)"),
                    {ref, DeCentimos(importe), DeCentimos(importe), QStringLiteral("z") + ref});
        return ref;
    }
    int rondaQr = 0;

    // No message is the server's own text.
    static void sinTextoCrudo(const Caja &caja, const std::string &que)
    {
        for (const QString &aviso : caja.avisos)
            EXPECT_FALSE(aviso.contains(QLatin1String("current transaction")) || aviso.contains(QLatin1String("ERROR"))
                         || aviso.contains(QLatin1String("deadlock")))
                << que << " " << aviso.toStdString();
    }

    std::array<Caja, 2> cajas;
};

// ---------------------------------------------------------------- the keys

// What each key did, for the checks after the round.
enum class Clave { Cobra, BorraTodo, Aparca, AparcaPedido, CierraQr, Anade };

// Pay, delete all, park or add meet on one table: every pair, the second
// till 0 to 80 ms later. Whoever wins, the table's money is all accounted
// for once.
TEST_P(DosCajasMesaTest, PayDeleteAllParkAndAddOnOneTableAddUpWhoeverWins)
{
    struct Caso {
        const char *nombre;
        Clave primera, segunda;
        bool conVale;
    };
    const Caso casos[] = {
        {"pay / delete all", Clave::Cobra, Clave::BorraTodo, true},
        {"delete all / pay", Clave::BorraTodo, Clave::Cobra, true},
        {"pay / park", Clave::Cobra, Clave::Aparca, false},
        {"park / pay", Clave::Aparca, Clave::Cobra, false},
        {"park / add", Clave::Aparca, Clave::Anade, false},
        {"pay / add", Clave::Cobra, Clave::Anade, false},
        {"pay / park order", Clave::Cobra, Clave::AparcaPedido, false},
        {"park order / pay", Clave::AparcaPedido, Clave::Cobra, false},
        {"park order / add", Clave::AparcaPedido, Clave::Anade, false},
        {"delete all / park order", Clave::BorraTodo, Clave::AparcaPedido, false},
        {"QR / add", Clave::CierraQr, Clave::Anade, false},
        {"add / QR", Clave::Anade, Clave::CierraQr, false},
        {"QR / delete all", Clave::CierraQr, Clave::BorraTodo, false},
    };
    QString referencia;
    std::array<bool, 2> vaciada{false, false};
    const auto pulsa = [this, &vaciada, &referencia](Clave clave, int i) -> bool {
        Caja &caja = cajas[i];
        App &a = caja.app();
        switch (clave) {
        case Clave::Cobra: {
            const FinCierre fin = CobraContado(a);
            // Found settled by the other till: the screen shows it empty.
            vaciada[i] = fin == FinCierre::MesaVaciada;
            return fin == FinCierre::Cobrada;
        }
        case Clave::BorraTodo: {
            const qsizetype antes = caja.avisos.size();
            BorraTodo(a);
            return caja.avisos.size() == antes + 1;  // only its question
        }
        case Clave::Aparca: {
            TicketAAparcar ticket;
            ticket.mesa = kMesa;
            ticket.caja = a.state<AjustesCaja>().CajaDefecto;
            ticket.responsable = QStringLiteral("1");
            ticket.operadorMesa = QStringLiteral("1");
            try {
                AparcaTicketMesa(a, ticket);
                return true;
            } catch (const std::exception &e) {
                caja.avisos << TextoFalloAparcado(e, QStringLiteral("Error al Aparcar . "));
                return false;
            }
        }
        case Clave::AparcaPedido:
            // The sales screen's park of the order it shows.
            return AparcarPedido(a);
        case Clave::CierraQr: {
            // The intake's closing of what the QR payment pays.
            const qsizetype antes = caja.avisos.size();
            AsignaPagoZapper(a, referencia, QStringLiteral("9.00"));
            return caja.avisos.size() == antes;
        }
        case Clave::Anade: {
            auto &p = a.state<EstadoPantallaVentas>();
            p.TxtCodigo = QStringLiteral("0202");
            p.TxtDescripcion = QStringLiteral("Cerveza");
            p.txtCantidad = QStringLiteral("1");
            p.txtPrecio = QStringLiteral("2,50");
            p.TipoArticuloLinea = QStringLiteral("N");
            p.FamiliaLinea = QStringLiteral("02");
            p.IvaLinea = 10;
            p.LugarPreparacionLinea = QStringLiteral("0");
            return MeteLineaEnMesa(a);
        }
        }
        return false;
    };
    const Centimos inicial = ACentimos(5 * 1.3 + 2.5);
    for (const Caso &caso : casos) {
        for (int retraso = 0; retraso <= 80; retraso += 10) {
            const std::string que = std::string(caso.nombre) + " +" + std::to_string(retraso) + "ms";
            ASSERT_NO_FATAL_FAILURE(preparaRonda(caso.conVale)) << que;
            const Ventas desde = ventasHechas();
            const Centimos alInicio = inicial + (caso.conVale ? -200 : 0);
            if (caso.primera == Clave::CierraQr || caso.segunda == Clave::CierraQr)
                referencia = pagoQr(inicial);
            std::array<bool, 2> hecha{false, false};
            vaciada = {false, false};
            std::latch salida(2);
            std::thread otra([&] {
                salida.arrive_and_wait();
                std::this_thread::sleep_for(std::chrono::milliseconds(retraso));
                hecha[1] = pulsa(caso.segunda, 1);
            });
            salida.arrive_and_wait();
            hecha[0] = pulsa(caso.primera, 0);
            otra.join();

            const std::array<Clave, 2> claves{caso.primera, caso.segunda};
            const Cuentas r = cuentas(desde);
            const bool anadida = (claves[0] == Clave::Anade && hecha[0]) || (claves[1] == Clave::Anade && hecha[1]);
            // Every cent that was on the table, or was added, is in one place.
            EXPECT_EQ(r.vendido + r.mesa + r.aparcado + r.anulado, alInicio + (anadida ? 250 : 0))
                << que << " sold " << r.vendido << " table " << r.mesa << " parked " << r.aparcado << " cancelled "
                << r.anulado;
            EXPECT_LE(r.ventas, 1) << que;
            // Pay, delete all and park take the whole table: one of them
            // only; a line is always added (a payment that met it opens
            // again with the new total, and is left here).
            int vacian = 0;
            for (int i = 0; i < 2; ++i) {
                vacian += hecha[i] && claves[i] != Clave::Anade;
                if (claves[i] == Clave::Anade) {
                    EXPECT_TRUE(hecha[i]) << que;
                }
            }
            if (anadida) {
                EXPECT_LE(vacian, 1) << que;
            } else {
                EXPECT_EQ(vacian, 1) << que;
            }
            const auto hizo = [&](Clave k) { return (claves[0] == k && hecha[0]) || (claves[1] == k && hecha[1]); };
            EXPECT_EQ(r.ventas > 0, hizo(Clave::Cobra) || hizo(Clave::CierraQr)) << que;
            // A QR payment is handled only with its sale stored.
            if (!referencia.isEmpty()) {
                EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) AS s FROM Zapper WHERE MerchantOrderId = ? AND Tratado = 0"),
                                 {referencia}),
                          hizo(Clave::CierraQr) ? 0 : 1)
                    << que;
                referencia.clear();
            }
            EXPECT_EQ(r.anulado != 0, (claves[0] == Clave::BorraTodo && hecha[0]) || (claves[1] == Clave::BorraTodo && hecha[1]))
                << que;
            // The voucher is free again only with its line cancelled.
            if (caso.conVale) {
                EXPECT_EQ(c().query(QStringLiteral("SELECT Procesado FROM VentasSinZeta WHERE Documento = ?"),
                                    {kDocumentoVale})
                              .yes(QStringLiteral("Procesado")),
                          r.anulado == 0)
                    << que;
            }
            // The day stock moved by what left the table.
            for (const LineaInicial &l : kLineas) {
                const double stock = numero(QStringLiteral("SELECT StockActualDia AS s FROM MaestroArticulos WHERE Codigo = ?"),
                                            {QString::fromLatin1(l.codigo)});
                EXPECT_NEAR(stock + unidadesFuera(l.codigo, desde), kStockInicial, 1e-6) << que << " " << l.codigo;
            }
            // The till that lost was told, or (a payment) found the table
            // settled and shows it empty; none saw the server's own text.
            for (int i = 0; i < 2; ++i) {
                sinTextoCrudo(cajas[i], que);
                if (!hecha[i] && !vaciada[i]) {
                    EXPECT_FALSE(cajas[i].avisos.isEmpty()) << que << " till " << i + 1;
                }
            }
        }
    }
    compruebaX();
}

// Two tills add the same component of a set menu at once: the count line
// counts both, up to the units the menu includes, and taking one off
// counts from the stored count too.
TEST_P(DosCajasMesaTest, TwoTillsAddingTheSameSetMenuComponentCountBoth)
{
    for (int retraso = 0; retraso <= 80; retraso += 10) {
        const std::string que = "+" + std::to_string(retraso) + "ms";
        VaciaMesa(t.app(), kMesa);
        LineaMesaNueva k = test::LineaDeCajaUno(kMesa, QStringLiteral("0203"), QStringLiteral("{3} Refrescos"), 0, 1.1);
        k.TipoArticulo = QStringLiteral("K");
        k.Precio = 0;
        InsertaLineaMesa(t.app(), k);
        for (Caja &caja : cajas) {
            caja.app().state<EstadoVenta>().PonMesaActual(kMesa);
            CargarMesa(caja.app(), kMesa);
            ASSERT_EQ(caja.app().state<EstadoVenta>().LineasTicket.size(), 2) << que;
        }
        std::latch salida(2);
        std::thread otra([&] {
            salida.arrive_and_wait();
            std::this_thread::sleep_for(std::chrono::milliseconds(retraso));
            ModificaSiEsNecesario(cajas[1].app(), kMesa);
        });
        salida.arrive_and_wait();
        ModificaSiEsNecesario(cajas[0].app(), kMesa);
        otra.join();
        const db::Recordset rs = DameLineasMesa(t.app(), kMesa);
        ASSERT_EQ(rs.recordCount(), 1) << que;
        EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Cantidad")), 2) << que;
        EXPECT_EQ(ACentimos(rs.number(QStringLiteral("Precio"))), 220) << que;
        // Each till's memory follows the row it wrote.
        for (Caja &caja : cajas)
            EXPECT_GE(caja.app().state<EstadoVenta>().LineasTicket.at(1).Cantidad, 1) << que;
    }
    // Full at 3: a fourth is not counted; one off is counted from the row.
    ModificaSiEsNecesario(cajas[0].app(), kMesa);
    ModificaSiEsNecesario(cajas[1].app(), kMesa);
    EXPECT_DOUBLE_EQ(DameLineasMesa(t.app(), kMesa).number(QStringLiteral("Cantidad")), 3);
    CargarMesa(cajas[1].app(), kMesa);
    QuitaUnidadLineaK(cajas[0].app(), kMesa, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(DameLineasMesa(t.app(), kMesa).number(QStringLiteral("Cantidad")), 2);
    EXPECT_DOUBLE_EQ(cajas[0].app().state<EstadoVenta>().LineasTicket.at(1).Cantidad, 2);
}

// A change of a line's quantity or price and a payment of part of that
// line cross: the other till's whole key runs between this till's read
// and its write, either way round. The second writer finds the line is
// not what it read, writes nothing and is told; every unit is charged once
// at the price it had when charged.
TEST_P(DosCajasMesaTest, AnEditAndAPartialPaymentOfTheSameLineNeverChargeAUnitTwice)
{
    enum class Edicion { Cantidad, Precio, Descuento };
    struct Caso {
        const char *nombre;
        Edicion edicion;
        bool editaPrimero;  // the editor reads first (the payment runs inside its keypad)
    };
    const Caso casos[] = {
        {"quantity, payment inside", Edicion::Cantidad, true},
        {"price, payment inside", Edicion::Precio, true},
        {"payment, quantity inside", Edicion::Cantidad, false},
        {"payment, price inside", Edicion::Precio, false},
        {"discount, payment inside", Edicion::Descuento, true},
        {"payment, discount inside", Edicion::Descuento, false},
    };
    // What the coffees are after the edit alone: units and amount.
    const auto trasEditar = [](Edicion e) -> std::pair<double, Centimos> {
        switch (e) {
        case Edicion::Cantidad:
            return {6, 780};
        case Edicion::Precio:
            return {5, 500};
        case Edicion::Descuento:
            return {5, 325};
        }
        return {};
    };
    for (const Caso &caso : casos) {
        const std::string que = caso.nombre;
        ASSERT_NO_FATAL_FAILURE(preparaRonda(false)) << que;
        const Ventas desde = ventasHechas();
        Caja &editor = caso.editaPrimero ? cajas[0] : cajas[1];
        Caja &pagador = caso.editaPrimero ? cajas[1] : cajas[0];
        ASSERT_NO_FATAL_FAILURE(abreLinea(editor, "Cafe"));
        // The payment: 2 of the 5 coffees, in cash.
        std::function<void()> alPagar;
        const auto pagaDos = [&] {
            pagador.till->dialogs().expect(QStringLiteral("FrmCobroParcial"), [&](QDialog &d) {
                auto &p = static_cast<FrmCobroParcial &>(d);
                int fila = 0;
                while (fila < p.Traspaso->rowCount() && p.Traspaso->item(fila, 2)->text() != u"Cafe")
                    ++fila;
                ASSERT_LT(fila, p.Traspaso->rowCount());
                pagador.till->dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
                    static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("2"));
                    k.accept();
                });
                p.MarcaLineaParcial(fila);
                pagador.till->dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &cobrar) {
                    if (alPagar)
                        alPagar();
                    static_cast<FrmCobrar &>(cobrar).CmdCobrar->click();
                });
                p.Command1->click();
            });
            return CobraParcial(pagador.app()) == FinCierre::Cobrada;
        };
        // The edit: 6 coffees, or a coffee at 1,00.
        std::function<void()> alTeclear;
        const auto edita = [&] {
            editor.till->dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &k) {
                if (alTeclear)
                    alTeclear();
                static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(
                    caso.edicion == Edicion::Cantidad ? QStringLiteral("6")
                    : caso.edicion == Edicion::Precio ? QStringLiteral("5")
                                                      : QStringLiteral("50"));
                k.accept();
            });
            const qsizetype antes = editor.avisos.size();
            if (caso.edicion == Edicion::Cantidad)
                CambiaCantidadLinea(editor.app());
            else if (caso.edicion == Edicion::Precio)
                CambiaPrecioLinea(editor.app());
            else
                AplicaDescuentoLinea(editor.app());
            return editor.avisos.size() == antes;
        };
        bool pagado = false, editado = false;
        if (caso.editaPrimero) {
            alTeclear = [&] { pagado = pagaDos(); };
            editado = edita();
        } else {
            alPagar = [&] { editado = edita(); };
            pagado = pagaDos();
        }
        for (Caja &caja : cajas)
            caja.till->dialogs().verifyAllShown();
        // The one that read first wrote last: it lost, changed nothing and was told.
        EXPECT_EQ(pagado, caso.editaPrimero) << que;
        EXPECT_EQ(editado, !caso.editaPrimero) << que;
        Caja &perdedor = caso.editaPrimero ? editor : pagador;
        EXPECT_FALSE(perdedor.avisos.isEmpty()) << que;
        for (const QString &aviso : perdedor.avisos)
            EXPECT_TRUE(aviso.contains(QLatin1String("otro terminal"), Qt::CaseInsensitive)) << que << " " << aviso.toStdString();
        sinTextoCrudo(editor, que);
        sinTextoCrudo(pagador, que);
        const Cuentas r = cuentas(desde);
        const db::Recordset cafe = c().query(QStringLiteral("SELECT Cantidad, Precio FROM mesas WHERE nmesa = ? AND Codigo = '0201'"),
                                             {kMesa});
        if (pagado) {
            // 2 coffees sold at 1,30; 3 left at 1,30.
            EXPECT_EQ(r.vendido, 260) << que;
            EXPECT_DOUBLE_EQ(cafe.number(QStringLiteral("Cantidad")), 3) << que;
            EXPECT_EQ(ACentimos(cafe.number(QStringLiteral("Precio"))), 390) << que;
        } else {
            EXPECT_EQ(r.vendido, 0) << que;
            EXPECT_DOUBLE_EQ(cafe.number(QStringLiteral("Cantidad")), trasEditar(caso.edicion).first) << que;
            EXPECT_EQ(ACentimos(cafe.number(QStringLiteral("Precio"))), trasEditar(caso.edicion).second) << que;
        }
        const double stock = numero(QStringLiteral("SELECT StockActualDia AS s FROM MaestroArticulos WHERE Codigo = '0201'"));
        EXPECT_NEAR(stock + unidadesFuera("0201", desde), kStockInicial, 1e-6) << que;
    }
    compruebaX();
}

// A set-menu change meets a key that takes the whole table: while this
// till's menu screen is open the other till pays, parks or deletes the
// table. The menu is not written back over lines that left the table: the
// change writes nothing and its till is told; the table's money is in one
// place only.
TEST_P(DosCajasMesaTest, AMenuChangeOverATableTakenMeanwhileWritesNothing)
{
    for (const char *fila : {"('MENU', '02', 'Menu del dia', 'M', 0)", "('SOPA', '02', 'Sopa', 'N', 0)",
                             "('FLAN', '02', 'Flan', 'N', 0)"})
        c().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, TipoArticulo, StockMax) "
                                   "VALUES %1")
                        .arg(QLatin1String(fila)));
    const Clave claves[] = {Clave::Cobra, Clave::Aparca, Clave::BorraTodo};
    const char *nombres[] = {"pay", "park", "delete all"};
    for (int k = 0; k < 3; ++k) {
        const std::string que = std::string(nombres[k]) + " inside the menu screen";
        ASSERT_NO_FATAL_FAILURE(preparaRonda(false)) << que;
        const Ventas desde = ventasHechas();
        // The menu of 10,00 with its soup, as the line editor opens it.
        LineaMesaNueva m = test::LineaDeCajaUno(kMesa, QStringLiteral("MENU"), QStringLiteral("Menu del dia"), 1, 10);
        m.TipoArticulo = QStringLiteral("M");
        m.CodigoFamilia = QStringLiteral("02");
        m.IvaArticulo = 10;
        const QString cabeza = QString::number(InsertaLineaMesa(t.app(), m));
        LineaMesaNueva p = test::LineaDeCajaUno(kMesa, QStringLiteral("SOPA"), QStringLiteral("Sopa"), 1, 0);
        p.TipoArticulo = QStringLiteral("P");
        p.CodigoFamilia = QStringLiteral("02");
        p.IvaArticulo = 10;
        const QString sopa = QString::number(InsertaLineaMesa(t.app(), p));
        for (Caja &caja : cajas)
            CargarMesa(caja.app(), kMesa);
        App &a = cajas[0].app();
        auto &d = a.state<EstadoFrmModificarLinea>();
        d.CodigoInterno = cabeza;
        d.Codigo = QStringLiteral("MENU");
        d.Producto = QStringLiteral("Menu del dia");
        d.Cantidad = QStringLiteral("1");
        d.EsMenu = true;
        LineaTicket plato;
        plato.Nlinea = sopa;
        plato.Codigo = QStringLiteral("SOPA");
        plato.Descripcion = QStringLiteral("Sopa");
        plato.Grupo = QStringLiteral("1");
        plato.Cantidad = 1;
        plato.TipoArticulo = QStringLiteral("P");
        auto &e = a.state<ComponentesMenu>().PlatosMenuElegidos;
        e = MatrizLineas();
        e(1, 1) = plato;

        bool otraHecha = false;
        cajas[0].till->dialogs().expect(QStringLiteral("FrmMenus"), [&](QDialog &menus) {
            App &b = cajas[1].app();
            const qsizetype antes = cajas[1].avisos.size();
            switch (claves[k]) {
            case Clave::Cobra:
                otraHecha = CobraContado(b) == FinCierre::Cobrada;
                break;
            case Clave::Aparca: {
                TicketAAparcar ticket;
                ticket.mesa = kMesa;
                ticket.caja = b.state<AjustesCaja>().CajaDefecto;
                ticket.responsable = QStringLiteral("1");
                ticket.operadorMesa = QStringLiteral("1");
                otraHecha = AparcaTicketMesa(b, ticket) > 0;
                break;
            }
            default:
                BorraTodo(b);
                otraHecha = cajas[1].avisos.size() == antes + 1;  // only its question
                break;
            }
            // The soup makes way for a flan.
            LineaTicket flan = plato;
            flan.Nlinea.clear();
            flan.Codigo = QStringLiteral("FLAN");
            flan.Descripcion = QStringLiteral("Flan");
            a.state<ComponentesMenu>().PlatosMenuElegidos(1, 1) = flan;
            menus.accept();
        });
        const qsizetype antes = cajas[0].avisos.size();
        EXPECT_FALSE(ModificaMenuLinea(a)) << que;
        cajas[0].till->dialogs().verifyAllShown();
        EXPECT_TRUE(otraHecha) << que;
        ASSERT_EQ(cajas[0].avisos.size(), antes + 1) << que;
        EXPECT_TRUE(cajas[0].avisos.last().startsWith(QStringLiteral("Otro terminal ha cobrado o cambiado este menú")))
            << que << " " << cajas[0].avisos.last().toStdString();
        sinTextoCrudo(cajas[0], que);
        // Nothing of the change is stored: no flan anywhere, the menu in one place.
        const Cuentas r = cuentas(desde);
        EXPECT_EQ(r.vendido + r.mesa + r.aparcado + r.anulado, ACentimos(5 * 1.3 + 2.5) + 1000) << que;
        EXPECT_EQ(r.mesa, 0) << que;
        for (const char *tabla : {"mesas", "Aparcados"})
            EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) AS s FROM %1 WHERE Codigo = 'FLAN'").arg(QLatin1String(tabla))), 0)
                << que << " " << tabla;
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) AS s FROM Anulaciones WHERE Descripcion LIKE '%Flan%'")), 0) << que;
    }
}

// Both tills press a pay key on a table showing a dish not yet sent, the
// second 0 to 80 ms later: each key sends the new dish to its kitchen
// printer (claiming it under the table's lock), then closes the table. One
// sale is stored and the dish is printed once: the till that lost either
// found the table settled at its send, printed nothing and was told, or
// found the dish claimed by the other till's send (nothing printed) and the
// table emptied at its closing, and stored nothing.
TEST_P(DosCajasMesaTest, APayKeyOverATableTheOtherTillSettlesSendsAndStoresNothing)
{
    const QString aviso = QStringLiteral("Otro terminal ya ha cobrado o vaciado la mesa %1: no se ha enviado nada a "
                                         "cocina ni se ha cobrado nada.")
                              .arg(kMesa);
    enum class Fin { Cobrada, VaciadaAntes, VaciadaAlCerrar, Otra };
    const auto pulsa = [this](int i) {
        App &a = cajas[i].app();
        EnvioAutococina(a);
        if (MesaVaciadaAlEnviar(a))
            return Fin::VaciadaAntes;
        switch (CobraContado(a)) {
        case FinCierre::Cobrada:
            return Fin::Cobrada;
        case FinCierre::MesaVaciada:
            return Fin::VaciadaAlCerrar;
        default:
            return Fin::Otra;
        }
    };
    // Each till's kitchen printer is a port of its own (a file).
    std::array<QString, 2> cocina;
    for (int i = 0; i < 2; ++i) {
        App &a = cajas[i].app();
        cocina[i] = cajas[i].till->folder().file(QStringLiteral("cocina.prn"));
        a.machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                        QStringLiteral("LPT1"), cocina[i]);
        ImpresoraRemota p;
        p.Codigo = QStringLiteral("COCINA");
        p.impresora = QStringLiteral("LPT1");
        a.state<EstadoDespachoCocina>().ListaImpresorasRemotas = {p};
        a.state<ParametrosFilasCreadas>().CocinaPerfil = 1;
        test::Ganchos<EsperaEnvioCocina>(a).Espera = [](int) {};
    }
    for (int retraso = 0; retraso <= 80; retraso += 10) {
        const std::string que = "+" + std::to_string(retraso) + "ms";
        ASSERT_NO_FATAL_FAILURE(preparaRonda(false)) << que;
        const Ventas desde = ventasHechas();
        for (int i = 0; i < 2; ++i) {
            Caja &caja = cajas[i];
            QFile(cocina[i]).open(QIODevice::WriteOnly | QIODevice::Truncate);
            // The send is due: the coffees go to the kitchen.
            auto &ajustes = caja.app().state<ParametrosCocina>();
            ajustes.CocinaAuto = ajustes.CocinaAutoBarra = true;
            caja.app().state<EstadoVenta>().CambiaLinea(1, [](LineaTicket &l) {
                l.Lugarpreparacion = QStringLiteral("COCINA");
                l.Cocina = false;
            });
        }
        std::array<Fin, 2> fin{Fin::Otra, Fin::Otra};
        std::latch salida(2);
        std::thread otra([&] {
            salida.arrive_and_wait();
            std::this_thread::sleep_for(std::chrono::milliseconds(retraso));
            fin[1] = pulsa(1);
        });
        salida.arrive_and_wait();
        fin[0] = pulsa(0);
        otra.join();

        const Cuentas r = cuentas(desde);
        EXPECT_EQ(r.ventas, 1) << que;
        EXPECT_EQ(r.vendido, ACentimos(5 * 1.3 + 2.5)) << que;
        EXPECT_EQ(r.mesa, 0) << que;
        const int ganadora = fin[0] == Fin::Cobrada ? 0 : 1;
        const int perdedora = 1 - ganadora;
        EXPECT_EQ(fin[ganadora], Fin::Cobrada) << que;
        EXPECT_TRUE(fin[perdedora] == Fin::VaciadaAntes || fin[perdedora] == Fin::VaciadaAlCerrar) << que;
        // The coffees reached the kitchen once, from one till or the other.
        std::array<bool, 2> impreso{};
        for (int i = 0; i < 2; ++i)
            impreso[i] = QFileInfo(cocina[i]).size() > 0;
        EXPECT_NE(impreso[0], impreso[1]) << que;
        if (fin[perdedora] == Fin::VaciadaAntes) {
            EXPECT_FALSE(impreso[perdedora]) << que;
            EXPECT_TRUE(cajas[perdedora].avisos.contains(aviso)) << que;
            EXPECT_EQ(cajas[perdedora].app().state<EstadoVenta>().LineasTicket.size(), 1) << que;
        }
        for (const Caja &caja : cajas)
            sinTextoCrudo(caja, que);
    }
}

TPV_ENGINE_TEST_SUITE(DosCajasMesaTest);

} // namespace
} // namespace tpv
