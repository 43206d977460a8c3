// Finding and using vouchers, on both engines: the search lists the live
// vouchers with their holders and any voucher a typed text finds; the code
// screen shows a voucher and its uses pay table lines while uses remain,
// each line rewritten with the use in one transaction.
#include "customers/bonos_fixture.h"
#include "customers/busca_bonos.h"
#include "customers/frm_busca_bono.h"
#include "customers/frm_busca_codigo_bono.h"

#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "core/venta_abierta.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "support/lineas_prueba.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace tpv {
namespace {

class BuscaBonosTest : public test::BonosAppTest
{
protected:
    void SetUp() override
    {
        BonosAppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Dni, Telefono) VALUES "
                                    "('1', 'Ana Bono', '111A', '944000000'), ('2', 'Luis Gastado', '222B', ' 0 '), "
                                    "('3', 'Zoe Retirada', '333C', '')"));
    }

    qint64 bono(const QString &tarjeta, const QString &nombre, const QString &cliente, double numero, double max,
                QDate emitido, bool familia = true, QDate caduca = QDate())
    {
        Bono b;
        b.CodigoTarjeta = tarjeta;
        b.Nombre = nombre;
        b.ArticuloBono = familia ? QStringLiteral("Cafés") : QStringLiteral("Tostada");
        b.CodArticuloBono = familia ? QStringLiteral("F1") : QStringLiteral("T1");
        b.BonoFamilia = familia;
        b.CodigoCliente = cliente;
        return grabaBono(b, numero, max, emitido, caduca);
    }
    // A, B (used up), C (retired) and D (its holder gone).
    void cuatroBonos()
    {
        bono(QStringLiteral("A100"), QStringLiteral("Zumos"), QStringLiteral("1"), 3, 5, QDate(2024, 2, 1));
        bono(QStringLiteral("B200"), QStringLiteral("Cafés"), QStringLiteral("2"), 5, 5, QDate(2024, 1, 1));
        bono(QStringLiteral("*C300"), QStringLiteral("Antiguo"), QStringLiteral("3"), 0, 5, QDate(2023, 1, 1));
        bono(QStringLiteral("D400"), QStringLiteral("Huérfano"), QStringLiteral("9"), 0, 5, QDate(2024, 3, 1));
    }
    static QStringList codigos(const QList<FilaBono> &l)
    {
        QStringList r;
        for (const FilaBono &f : l)
            r << f.CodigoTarjeta;
        return r;
    }
    double numero(const QString &tarjeta)
    {
        return db().query(QStringLiteral("SELECT Numero FROM Bonos WHERE CodigoTarjeta = ?"), {tarjeta}).number(QStringLiteral("Numero"));
    }
    qlonglong historico() { return db().query(QStringLiteral("SELECT COUNT(*) AS n FROM HistoricoBonos")).integer(QStringLiteral("n")); }
    // A line of table 5, also in the sale's lines.
    QString linea(const QString &codigo, const QString &descripcion, double cantidad)
    {
        LineaMesaNueva l = test::LineaMesaDe(QStringLiteral("5"), codigo, descripcion, cantidad, 1.2, cantidad * 1.2);
        l.Caja = QStringLiteral("1");
        l.CodigoFamilia = codigo == u"T1" ? QStringLiteral("F2") : QStringLiteral("F1");
        l.Fecha = QStringLiteral("05/03/24");
        l.Hora = QStringLiteral("10:00:00");
        l.Grupo = QStringLiteral("1");
        l.Operador = QStringLiteral("7");
        const QString n = QString::number(InsertaLineaMesa(t.app(), l));
        auto &venta = t->state<EstadoVenta>();
        LineaTicket lt;
        lt.Nlinea = n;
        lt.Codigo = codigo;
        lt.Descripcion = descripcion;
        lt.Cantidad = cantidad;
        lt.Punitario = 1.2;
        venta.AnadeAlFinal(lt);
        return n;
    }
    QStringList lineasMesa()
    {
        QStringList r;
        db::Recordset rs = DameLineasMesa(t.app(), QStringLiteral("5"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            r << rs.text(QStringLiteral("Descripcion")) + u'|' + QString::number(rs.number(QStringLiteral("Precio")));
        return r;
    }
    void aviso(const QString &texto)
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, texto);
            platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(m);
        });
    }
};

TEST_P(BuscaBonosTest, TheLiveVouchersAreListedAndATypedTextFindsAnyWithAHolder)
{
    cuatroBonos();
    QList<FilaBono> vivos = ListaBonos(t.app(), std::nullopt);
    EXPECT_EQ(codigos(vivos), QStringList{QStringLiteral("A100")});
    EXPECT_EQ(NombreClienteListado(vivos.first()), QStringLiteral("Ana Bono(944000000)"));
    // The holder's name, in any case, finds a used-up voucher; the empty
    // text lists every voucher whose holder exists.
    EXPECT_EQ(codigos(ListaBonos(t.app(), QStringLiteral("gastado"))), QStringList{QStringLiteral("B200")});
    EXPECT_EQ(codigos(ListaBonos(t.app(), QStringLiteral("222"))), QStringList{QStringLiteral("B200")});
    EXPECT_TRUE(ListaBonos(t.app(), QStringLiteral("nadie")).isEmpty());
    QList<FilaBono> todos = ListaBonos(t.app(), QString());
    OrdenaBonos(todos, OrdenBonos::FechaExpedicion);
    EXPECT_EQ(codigos(todos), (QStringList{QStringLiteral("*C300"), QStringLiteral("B200"), QStringLiteral("A100")}));
    OrdenaBonos(todos, OrdenBonos::Cliente);
    EXPECT_EQ(codigos(todos), (QStringList{QStringLiteral("A100"), QStringLiteral("B200"), QStringLiteral("*C300")}));
    OrdenaBonos(todos, OrdenBonos::Descripcion);
    EXPECT_EQ(codigos(todos), (QStringList{QStringLiteral("*C300"), QStringLiteral("B200"), QStringLiteral("A100")}));
    // A phone of blanks or "0" shows the name alone.
    EXPECT_EQ(NombreClienteListado(todos.at(1)), QStringLiteral("Luis Gastado"));
}

TEST_P(BuscaBonosTest, TheSearchScreenHandsBackTheChosenCodeOrNothing)
{
    cuatroBonos();
    bono(QStringLiteral("E500"), QStringLiteral("Bocadillos"), QStringLiteral("1"), 0, 2, QDate(2024, 4, 1));
    t.dialogs().expect(QStringLiteral("FrmBuscaBono"), [&](QDialog &dlg) {
        auto &f = static_cast<FrmBuscaBono &>(dlg);
        // Sorted by name at opening.
        EXPECT_EQ(codigos(f.Lista()), (QStringList{QStringLiteral("E500"), QStringLiteral("A100")}));
        EXPECT_EQ(f.Buscar->item(1, 4)->text(), QStringLiteral("Ana Bono(944000000)"));
        // The issue date in the till's own form, whatever the machine's
        // locale.
        EXPECT_EQ(f.Buscar->item(1, 5)->text(), QStringLiteral("01/04/2024"));
        // The fill visits every row: each one left light yellow, the first
        // row current and light green.
        EXPECT_EQ(f.Buscar->currentRow(), 1);
        EXPECT_EQ(f.Buscar->currentColumn(), 2);
        EXPECT_EQ(f.Buscar->item(1, 2)->background().color(), QColor(128, 255, 128));
        for (const auto &[fila, columna] : {std::pair{1, 7}, std::pair{2, 7}, std::pair{2, 2}})
            EXPECT_EQ(f.Buscar->item(fila, columna)->background().color(), QColor(255, 255, 128)) << fila << ',' << columna;
        // The keys carry their pictures.
        const std::pair<ui::TouchButton *, QPixmap> dibujos[] = {{f.cmdArriba, ui::FrmDibujosMesas::ImageList48(24)},
                                                                 {f.CmdAbajo, ui::FrmDibujosMesas::ImageList48(25)},
                                                                 {f.Command1, ui::FrmDibujosMesas::ImageList128(1)}};
        for (const auto &[b, dibujo] : dibujos)
            EXPECT_EQ(b->picture().toImage(), dibujo.toImage()) << b->objectName().toStdString();
        // A move to another column comes back to the name column, light
        // green; the cell left stays light yellow.
        f.Buscar->setCurrentCell(2, 4);
        EXPECT_EQ(f.Buscar->currentColumn(), 2);
        EXPECT_EQ(f.Buscar->item(2, 2)->background().color(), QColor(128, 255, 128));
        EXPECT_EQ(f.Buscar->item(1, 2)->background().color(), QColor(255, 255, 128));
        f.Buscar->setCurrentCell(1, 2);
        // The screen's own keys search: "L" finds Luis's used-up voucher;
        // a text that finds nothing leaves the list as it was.
        f.FbTeclado[18]->click();
        EXPECT_EQ(f.Text1->text(), QStringLiteral("L"));
        EXPECT_EQ(codigos(f.Lista()), QStringList{QStringLiteral("B200")});
        f.FpNumeros[7]->click();
        EXPECT_EQ(codigos(f.Lista()), QStringList{QStringLiteral("B200")});
        f.fpBtn3->click();
        f.fpBtn3->click();
        EXPECT_EQ(codigos(f.Lista()).size(), 4);
        // The row-by-row search: the empty text matches the next row down,
        // then the one above; above the first row there is none.
        f.BuscaSiguienteBono();
        EXPECT_EQ(f.Buscar->currentRow(), 2);
        f.BuscaAnteriorBono();
        EXPECT_EQ(f.Buscar->currentRow(), 1);
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("No hay mas articulos con esos datos"));
            m.accept();
        });
        f.BuscaAnteriorBono();
        EXPECT_EQ(f.Buscar->currentRow(), 1);
        // A family's name by its code; none for a code without family.
        db().execute(QStringLiteral("INSERT INTO MaestroFamilia (Codigo, Descripcion) VALUES ('F1', 'Cafés')"));
        EXPECT_EQ(f.DameNombreFamilia(QStringLiteral("F1")), QStringLiteral("Cafés"));
        EXPECT_EQ(f.DameNombreFamilia(QStringLiteral("F9")), QString());
        // Down and Up typed into the search box stay the box's; on the
        // screen itself they move the row, and Enter chooses it.
        const auto tecla = [](QWidget &w, int k) {
            QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
            QApplication::sendEvent(&w, &e);
        };
        tecla(*f.Text1, Qt::Key_Down);
        EXPECT_EQ(f.Buscar->currentRow(), 1);
        // A key the screen itself gets: no control holds the focus.
        const auto enPantalla = [&](int k) {
            if (QWidget *foco = f.focusWidget())
                foco->clearFocus();
            tecla(f, k);
        };
        enPantalla(Qt::Key_Down);
        EXPECT_EQ(f.Buscar->currentRow(), 2);
        enPantalla(Qt::Key_Up);
        EXPECT_EQ(f.Buscar->currentRow(), 1);
        enPantalla(Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
    });
    {
        FrmBuscaBono f(t.app());
        t->dialogs().show(f);
        ASSERT_TRUE(f.Resultado());
        EXPECT_FALSE(f.Resultado()->isEmpty());
    }

    // Left without a choice it answers nothing.
    t.dialogs().expect(QStringLiteral("FrmBuscaBono"), [](QDialog &dlg) { static_cast<FrmBuscaBono &>(dlg).Command1->click(); });
    {
        FrmBuscaBono f(t.app());
        t->dialogs().show(f);
        EXPECT_EQ(f.Resultado(), std::nullopt);
    }
    t.dialogs().verifyAllShown();
}

// A list longer than the grid: the headings stay in view, and each scroll
// key moves the list's top row by one with the current row.
TEST_P(BuscaBonosTest, TheHeadingsStayAndTheScrollKeysShiftTheTopRowByOne)
{
    for (int i = 0; i < 25; ++i)
        bono(QStringLiteral("V%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Bono %1").arg(i, 2, 10, QLatin1Char('0')),
             QStringLiteral("1"), 0, 5, QDate(2024, 2, 1));
    FrmBuscaBono f(t.app());
    f.show();
    QCoreApplication::processEvents();
    QTableWidget &g = *f.Buscar;
    ASSERT_EQ(g.rowCount(), 26);
    ASSERT_EQ(g.rowAt(0), 1);
    ASSERT_GT(g.rowAt(g.viewport()->height() - 1), 0) << "the list fills the grid";
    ASSERT_LT(g.rowAt(g.viewport()->height() - 1), 25) << "and runs on below it";
    const auto cabeceraVisible = [&] {
        EXPECT_TRUE(g.horizontalHeader()->isVisibleTo(&f));
        ASSERT_NE(g.horizontalHeaderItem(1), nullptr);
        EXPECT_EQ(g.horizontalHeaderItem(1)->text(), QStringLiteral("Codigo"));
        EXPECT_EQ(g.horizontalHeaderItem(7)->text(), QStringLiteral("Bono Ini"));
    };
    cabeceraVisible();
    for (int paso = 1; paso <= 3; ++paso) {
        f.CmdAbajo->click();
        EXPECT_EQ(g.rowAt(0), 1 + paso);
        EXPECT_EQ(g.currentRow(), 1 + paso);
    }
    cabeceraVisible();
    f.cmdArriba->click();
    EXPECT_EQ(g.rowAt(0), 3);
    EXPECT_EQ(g.currentRow(), 3);
    // On the first row there is nothing above: both stay.
    f.cmdArriba->click();
    f.cmdArriba->click();
    f.cmdArriba->click();
    EXPECT_EQ(g.rowAt(0), 1);
    EXPECT_EQ(g.currentRow(), 1);
}

TEST_P(BuscaBonosTest, TheConsultKeyTakesTheCodeChosenInTheSearchOrCloses)
{
    cuatroBonos();
    for (const bool elige : {true, false}) {
        SCOPED_TRACE(elige);
        QString elegido;
        t.dialogs().expect(QStringLiteral("FrmBuscaCodigoBono"), [&](QDialog &dlg) {
            auto &f = static_cast<FrmBuscaCodigoBono &>(dlg);
            t.dialogs().expect(QStringLiteral("FrmBuscaBono"), [&](QDialog &b) {
                auto &busca = static_cast<FrmBuscaBono &>(b);
                if (!elige) {
                    busca.Command1->click();
                    return;
                }
                elegido = busca.Buscar->item(1, 1)->text();
                busca.Buscar->cellClicked(1, 2);
            });
            f.Command2->click();
            EXPECT_EQ(f.isVisible(), elige);
            if (elige) {
                EXPECT_FALSE(elegido.isEmpty());
                EXPECT_EQ(f.Text1->text(), elegido);
                f.Command1->click();
            }
        });
        FrmBuscaCodigoBono f(t.app());
        f.SoloConsulta = true;
        t->dialogs().show(f);
        t.dialogs().verifyAllShown();
    }
}

TEST_P(BuscaBonosTest, TheWholeTableIsPaidLineByLineWhileUsesRemain)
{
    bono(QStringLiteral("CAFE"), QStringLiteral("10 cafés"), QStringLiteral("1"), 7, 10, QDate(2024, 1, 1));
    linea(QStringLiteral("C1"), QStringLiteral("Cortado"), 1);
    linea(QStringLiteral("T1"), QStringLiteral("Tostada"), 1);
    linea(QStringLiteral("C2"), QStringLiteral("Solo"), 5);
    linea(QStringLiteral("C2"), QStringLiteral("Solo"), 1);
    linea(QStringLiteral("C1"), QStringLiteral(".BONO. Cortado"), 1);
    // A line a card read at the till already paid with a voucher.
    linea(QStringLiteral("C1"), QStringLiteral(".Bono Cortado"), 1);
    db().execute(QStringLiteral("UPDATE Bonos SET Numero = 7"));
    t.dialogs().expect(QStringLiteral("FrmBuscaCodigoBono"), [&](QDialog &dlg) {
        auto &f = static_cast<FrmBuscaCodigoBono &>(dlg);
        EXPECT_TRUE(f.Check1->isChecked());
        f.Text1->setText(QStringLiteral("CAFE"));
        EXPECT_EQ(f.Label1->text(), QStringLiteral("3"));
        EXPECT_EQ(f.Label8->text(), QStringLiteral("Aplicable a familia"));
        EXPECT_EQ(f.Label11->text(), QStringLiteral("Ana Bono"));
        EXPECT_EQ(f.Label6->text(), QStringLiteral("Sin caducidad"));
        // A touch back on the code box takes the whole code, for a new one.
        f.Check1->setFocus();
        QTest::mouseClick(f.Text1, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.Text1->selectedText(), QStringLiteral("CAFE"));
        // The delayed check leaves the key showing the last unpaid line's check.
        f.RevisaDiferido();
        EXPECT_TRUE(f.SonicClickUltra1->isVisibleTo(&f));
        EXPECT_EQ(f.SonicClickUltra1->picture().toImage(), ui::FrmDibujosMesas::NuevosimagenBotones128(2).toImage());
        f.SonicClickUltra1->click();
    });
    {
        FrmBuscaCodigoBono f(t.app());
        f.Mesa = QStringLiteral("5");
        t->dialogs().show(f);
    }
    t.dialogs().verifyAllShown();
    // The 1 and the later 1 fit the 3 uses left; the 5 does not; the
    // toast is of another family and the paid line is not paid again.
    EXPECT_EQ(lineasMesa(), (QStringList{QStringLiteral(".BONO. Cortado|0"), QStringLiteral("Tostada|1.2"),
                                         QStringLiteral("Solo|6"), QStringLiteral(".BONO. Solo|0"),
                                         QStringLiteral(".BONO. Cortado|1.2"), QStringLiteral(".Bono Cortado|1.2")}));
    EXPECT_EQ(numero(QStringLiteral("CAFE")), 9);
    EXPECT_EQ(historico(), 2);
    // The history names no document for a use paying a table line.
    db::Recordset h = db().query(QStringLiteral("SELECT Documento FROM HistoricoBonos"));
    for (h.moveFirst(); !h.eof(); h.moveNext())
        EXPECT_EQ(h.text(QStringLiteral("Documento")), QString());
}

TEST_P(BuscaBonosTest, OneLineIsRefusedWithItsReasonAndAConsultationAppliesNothing)
{
    bono(QStringLiteral("CAFE"), QStringLiteral("10 cafés"), QStringLiteral("1"), 8, 10, QDate(2024, 1, 1));
    bono(QStringLiteral("VIEJO"), QStringLiteral("Caducado"), QStringLiteral("1"), 0, 10, QDate(2023, 1, 1), true,
         QDate(2024, 3, 4));
    const QString n = linea(QStringLiteral("C1"), QStringLiteral("Cortado"), 3);
    struct Caso {
        const char *codigo;
        double cantidad;
        const char *aviso;
    };
    const Caso casos[] = {
        {"CAFE", 3, "La tarjeta Nº CAFE solo tiene 2 bonos sin usar"},
        {"VIEJO", 1, nullptr},  // the expiry notice, at every look-up
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        t.dialogs().expect(QStringLiteral("FrmBuscaCodigoBono"), [&](QDialog &dlg) {
            auto &f = static_cast<FrmBuscaCodigoBono &>(dlg);
            f.Check1->setChecked(false);
            if (c.aviso) {
                aviso(QString::fromUtf8(c.aviso));
            } else {
                t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
                    EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("La tarjeta caduco el ")));
                    platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(m);
                });
            }
            f.Text1->setText(QString::fromUtf8(c.codigo));
            EXPECT_FALSE(f.SonicClickUltra1->isVisibleTo(&f));
            f.Command1->click();
        });
        FrmBuscaCodigoBono f(t.app());
        f.Mesa = QStringLiteral("5");
        f.Codigo = QStringLiteral("C1");
        f.CodigoInterno = n;
        f.Producto = QStringLiteral("Cortado");
        f.Cantidad = c.cantidad;
        f.Punitario = QStringLiteral("1,2");
        t->dialogs().show(f);
    }
    // Consultation: the voucher shows, nothing can be applied.
    t.dialogs().expect(QStringLiteral("FrmBuscaCodigoBono"), [&](QDialog &dlg) {
        auto &f = static_cast<FrmBuscaCodigoBono &>(dlg);
        f.Text1->setText(QStringLiteral("CAFE"));
        EXPECT_EQ(f.Label1->text(), QStringLiteral("2"));
        EXPECT_FALSE(f.SonicClickUltra1->isVisibleTo(&f));
        f.Aplicar();
    });
    {
        FrmBuscaCodigoBono f(t.app());
        f.SoloConsulta = true;
        t->dialogs().show(f);
    }
    t.dialogs().verifyAllShown();
    EXPECT_EQ(numero(QStringLiteral("CAFE")), 8);
    EXPECT_EQ(historico(), 0);
    EXPECT_EQ(lineasMesa(), QStringList{QStringLiteral("Cortado|3.6")});
}

TPV_ENGINE_TEST_SUITE(BuscaBonosTest);

} // namespace
} // namespace tpv
