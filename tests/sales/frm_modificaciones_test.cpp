#include "sales/frm_modificaciones.h"

#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "customers/frm_nuevo_cliente.h"
#include "platform/machine_settings.h"
#include "catalogue/calificadores_linea.h"
#include "state/estado_frm_modificar_linea.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "support/imprime_qstring.h"
#include "support/lineas_prueba.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/touch_button.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

// Qualifiers 1 to 15 ("Nota 01" ...), 50 "Con hielo" and 100 "Para llevar";
// article FILETE of family CARNE (qualifier type given), a line of table 3.
class FrmModificacionesTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        for (int i = 1; i <= 15; ++i)
            db().execute(QStringLiteral("INSERT INTO Calificadores (Codigo, Descripcion) VALUES (?, ?)"),
                         {QString::number(i), QStringLiteral("Nota %1").arg(i, 2, 10, QLatin1Char('0'))});
        db().execute(QStringLiteral("INSERT INTO Calificadores (Codigo, Descripcion) VALUES ('50', 'Con hielo')"));
        db().execute(QStringLiteral("INSERT INTO Calificadores (Codigo, Descripcion) VALUES ('100', 'Para llevar')"));
        db().execute(QStringLiteral("INSERT INTO MaestroFamilia (Codigo, Descripcion, TipoCalifica) VALUES ('CA', 'Carne', '0')"));
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion) VALUES ('FILETE', 'CA', 'Filete')"));
        LineaMesaNueva l = test::LineaDeMesa(QStringLiteral("3"), QStringLiteral("FILETE"), QStringLiteral("Filete"), 1, 0);
        l.Fecha = QStringLiteral("05/03/24");
        l.Hora = QStringLiteral("10:00:00");
        l.Calificador2 = 12;
        nlinea = QString::number(InsertaLineaMesa(t.app(), l));
        t->state<EstadoVenta>().PonMesaActual(QStringLiteral("3"));
        auto &d = t->state<EstadoFrmModificarLinea>();
        d.Codigo = QStringLiteral("FILETE");
        d.Producto = QStringLiteral("Filete");
        d.ModificadoAlgo = false;
        pendientes({0, 12, 0, 0, 0});
    }
    void pendientes(std::initializer_list<short> c)
    {
        auto &p = t->state<EstadoPantallaVentas>().CalificadoresPendientes;
        p = QList<short>(6, 0);
        int i = 1;
        for (short v : c)
            p[i++] = v;
    }
    // The cell showing the description.
    QPoint celda(FrmModificaciones &f, const QString &texto)
    {
        for (int r = 0; r < f.Modificadores->rowCount(); ++r)
            for (int c = 0; c < f.Modificadores->columnCount(); ++c)
                if (f.Modificadores->item(r, c) && f.Modificadores->item(r, c)->text() == texto)
                    return {c, r};
        ADD_FAILURE() << "no cell " << texto.toStdString();
        return {0, 0};
    }
    void pulsa(FrmModificaciones &f, const QString &texto)
    {
        const QPoint p = celda(f, texto);
        f.PulsaCelda(p.y(), p.x());
    }
    bool marcada(FrmModificaciones &f, const QString &texto)
    {
        const QPoint p = celda(f, texto);
        return f.Marcada(p.y(), p.x());
    }
    QList<short> enLinea()
    {
        const db::Recordset rs = DameLineaMesa(t.app(), QStringLiteral("3"), nlinea);
        QList<short> out;
        for (int i = 1; i <= 5; ++i)
            out << short(rs.integer(QStringLiteral("Calificador%1").arg(i)));
        return out;
    }
    // Opens the dialog in the mode given and runs `dentro` on it.
    void abre(const QString &modo, const std::function<void(FrmModificaciones &)> &dentro)
    {
        t.dialogs().expect(QStringLiteral("FrmModificaciones"),
                           [&](QDialog &d) { dentro(static_cast<FrmModificaciones &>(d)); });
        MuestraModificadores(t.app(), modo);
        t.dialogs().verifyAllShown();
    }

    QString nlinea;
};

TEST_P(FrmModificacionesTest, OpensOnTheLinesQualifiersInBandsOfSevenPerRow)
{
    abre(nlinea, [&](FrmModificaciones &f) {
        EXPECT_EQ(f.Label1->text(), QStringLiteral("1 de 5"));
        EXPECT_EQ(f.Label22->text(), QStringLiteral("Notas para Filete"));
        EXPECT_EQ(f.GrupoActual(), QStringLiteral("1"));
        EXPECT_EQ(f.Modificadores->rowCount(), 3);  // 15 qualifiers: 7 + 7 + 1
        EXPECT_EQ(f.Modificadores->columnCount(), 7);
        EXPECT_EQ(f.CodigoCelda(0, 0), 1);
        EXPECT_EQ(f.CodigoCelda(2, 0), 15);
        EXPECT_EQ(f.CodigoCelda(2, 1), 0);
        EXPECT_TRUE(marcada(f, QStringLiteral("Nota 12")));
        EXPECT_FALSE(marcada(f, QStringLiteral("Nota 11")));
        EXPECT_TRUE(f.CmdCalifica1->isVisibleTo(&f));
        EXPECT_EQ(f.CmdCalifica2->caption(), QStringLiteral("Bebidas"));
        f.CmdCalifica2->click();
        EXPECT_EQ(f.CodigoCelda(0, 0), 50);
        EXPECT_EQ(f.Modificadores->rowCount(), 1);
        f.Command1->click();
    });
    // Nothing pressed: the line and the pending qualifiers stay.
    EXPECT_EQ(enLinea(), (QList<short>{0, 12, 0, 0, 0}));
    EXPECT_FALSE(t->state<EstadoFrmModificarLinea>().ModificadoAlgo);
    EXPECT_EQ(t->machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                              QStringLiteral("Modificadores")),
              QStringLiteral("2"));
}

TEST_P(FrmModificacionesTest, TheFamilysQualifierTypeChoosesTheBandAndHidesTheGroups)
{
    db().execute(QStringLiteral("UPDATE MaestroFamilia SET TipoCalifica = '3'"));
    abre(nlinea, [&](FrmModificaciones &f) {
        EXPECT_EQ(f.GrupoActual(), QStringLiteral("3"));
        EXPECT_FALSE(f.CmdCalifica1->isVisibleTo(&f));
        EXPECT_EQ(f.CodigoCelda(0, 0), 100);
        f.Command1->click();
    });
}

TEST_P(FrmModificacionesTest, TheChoiceIsWrittenToTheLineInChoiceOrderAndAtMostFive)
{
    abre(nlinea, [&](FrmModificaciones &f) {
        for (const char *n : {"Nota 03", "Nota 01", "Nota 07", "Nota 05"})
            pulsa(f, QString::fromUtf8(n));
        EXPECT_EQ(f.Label1->text(), QStringLiteral("5 de 5"));
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                      QStringLiteral("No se pueden seleccionar mas de 5 calificadores"));
            m.accept();
        });
        pulsa(f, QStringLiteral("Nota 09"));
        EXPECT_FALSE(marcada(f, QStringLiteral("Nota 09")));
        // Taken off, it stays off when the band is shown again.
        pulsa(f, QStringLiteral("Nota 12"));
        f.CmdCalifica2->click();
        f.CmdCalifica1->click();
        EXPECT_FALSE(marcada(f, QStringLiteral("Nota 12")));
        EXPECT_EQ(f.Label1->text(), QStringLiteral("4 de 5"));
        f.Command1->click();
    });
    EXPECT_EQ(enLinea(), (QList<short>{3, 1, 7, 5, 0}));
    EXPECT_TRUE(t->state<EstadoFrmModificarLinea>().ModificadoAlgo);
}

TEST_P(FrmModificacionesTest, PendingModeLeavesTheChoiceForTheCallerOnly)
{
    abre(QStringLiteral("NOGRABAR"), [&](FrmModificaciones &f) {
        EXPECT_EQ(f.Label22->text(), QStringLiteral("Notas"));
        // An empty cell counts as a change: the codes move up.
        f.PulsaCelda(2, 6);
        pulsa(f, QStringLiteral("Nota 02"));
        f.Command1->click();
    });
    EXPECT_EQ(t->state<EstadoPantallaVentas>().CalificadoresPendientes, (QList<short>{0, 12, 2, 0, 0, 0}));
    EXPECT_EQ(enLinea(), (QList<short>{0, 12, 0, 0, 0}));
}

// A new qualifier is typed on the customer prompt in its modifier mode: the
// lowest code no stored group holds, whatever group key is shown, so it may
// show under another key; the same text in the group is refused there.
TEST_P(FrmModificacionesTest, QualifiersAreCreatedAtTheFirstFreeCodeAndDeleted)
{
    // The notes are of group 1, "Con hielo" of group 2.
    for (const char *g : {"1", "2"})
        db().execute(QStringLiteral("INSERT INTO CalificadorGrupo (id, descripcion, orden) VALUES (?, ?, ?)"),
                     {QString::fromLatin1(g).toInt(), QStringLiteral("Grupo ") + QString::fromLatin1(g), QString::fromLatin1(g).toInt()});
    db().execute(QStringLiteral("UPDATE Calificadores SET grupo_id = 1"));
    db().execute(QStringLiteral("UPDATE Calificadores SET grupo_id = 2 WHERE Codigo = '50'"));
    abre(QStringLiteral("NOGRABAR"), [&](FrmModificaciones &f) {
        f.CmdCalifica2->click();
        const auto crea = [&](const char *texto, bool creado) {
            t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [&, texto, creado](QDialog &d) {
                auto &prompt = static_cast<FrmNuevoCliente &>(d);
                EXPECT_EQ(prompt.Modo(), ModoCliente::Calificador);
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                          QStringLiteral("Crear nuevo calificador en la familia ") + f.CmdCalifica2->caption());
                prompt.txtTexto->setText(QString::fromUtf8(texto));
                prompt.accept();
                if (!creado)
                    prompt.reject();
            });
        };
        crea("Sin hielo", true);
        f.Command2->click();
        // Codes 1 to 15 taken: 16, of group 2, shown in the first key's band.
        EXPECT_EQ(f.CodigoCelda(0, 1), 0);
        const db::Recordset nuevo =
            db().query(QStringLiteral("SELECT grupo_id, orden FROM Calificadores WHERE Descripcion = 'Sin hielo' AND Codigo = '16'"));
        ASSERT_FALSE(nuevo.isEmpty());
        EXPECT_EQ(nuevo.integer(QStringLiteral("grupo_id")), 2);
        EXPECT_EQ(nuevo.integer(QStringLiteral("orden")), 16);
        crea("con HIELO", false);
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("El calificador seleccionado ya existe"));
            m.accept();
        });
        f.Command2->click();
        // Delete mode: the pressed qualifier goes.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::accept());
        f.Command3->click();
        pulsa(f, QStringLiteral("Con hielo"));
        EXPECT_EQ(f.CodigoCelda(0, 0), 0);
        f.CmdCalifica1->click();
        EXPECT_EQ(f.CodigoCelda(2, 1), 16);  // after "Nota 01" ... "Nota 15"
        f.Command1->click();
    });
    t.dialogs().verifyAllShown();
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM Calificadores WHERE Codigo IN ('16', '50')"))
                  .number(QStringLiteral("n")),
              1);
}

TPV_ENGINE_TEST_SUITE(FrmModificacionesTest);

} // namespace
} // namespace tpv
