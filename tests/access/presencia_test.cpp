#include "access/fichaje_salida.h"
#include "access/frm_control_presencia.h"
#include "access/presencia.h"
#include "core/ajustes_maquina.h"
#include "core/operadores.h"
#include "permisos_fixture.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "ui/touch_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace tpv {
namespace {

// Till 1 ("Barra"); the receipt printer LPT1 is a file. Operators of the
// permissions fixture: 1 ANA (no card), 2 LUIS (cards 222 and 223), 3 EVA
// (333), 4 PEPE (111), all active.
class PresenciaTest : public test::PermisosTest
{
protected:
    void SetUp() override
    {
        PermisosTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES ('1', 'Barra')"));
        CargaOperadores(app());
        t->state<AjustesCaja>().CajaDefecto = QStringLiteral("1");
        t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("LPT1");
        t->state<AjustesImpresion>().LineasFinTicket = 0;
        QFile(recibo).open(QIODevice::WriteOnly | QIODevice::Truncate);
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                         QStringLiteral("LPT1"), recibo);
    }

    // Types the code on the keypad and accepts it.
    static void teclea(FrmControlPresencia &f, const QString &codigo)
    {
        for (const QChar c : codigo)
            f.Numeros[size_t(c.digitValue())]->click();
        f.Aceptarr[0]->click();
    }

    QStringList filas()
    {
        QStringList r;
        db::Recordset rs = db().query(QStringLiteral("SELECT * FROM ControlPresencia ORDER BY nlinea"));
        for (; !rs.eof(); rs.moveNext())
            r << QStringList{rs.text(QStringLiteral("Operador")), rs.text(QStringLiteral("NombreOperador")),
                             rs.text(QStringLiteral("Caja")), rs.text(QStringLiteral("DescripcionCaja")),
                             rs.text(QStringLiteral("TipoMovimiento")),
                             rs.yes(QStringLiteral("Entrada")) ? QStringLiteral("entra") : QStringLiteral("sale"),
                             rs.text(QStringLiteral("Motivo"))}
                     .join(u'|');
        return r;
    }

    bool activo(const char *codigo)
    {
        return db().query(QStringLiteral("SELECT Activo FROM Operadores WHERE Codigo = ?"), {QString::fromUtf8(codigo)})
            .yes(QStringLiteral("Activo"));
    }

    QByteArray impreso()
    {
        QFile f(recibo);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    QString ajusteRecibo()
    {
        return LeeAjuste(app(), "ValoresDefecto", QStringLiteral("ReciboPresencia"), QStringLiteral("(nada)"));
    }

    QString recibo = t.folder().file(QStringLiteral("recibo.prn"));
};

TEST_P(PresenciaTest, OnlyACardCodeIdentifies)
{
    const struct {
        const char *codigo;
        const char *nombre;  // nullptr: refused
    } casos[] = {
        {"222", "LUIS"}, {"223", "LUIS"}, {"111", "PEPE"}, {"0", nullptr}, {"2", nullptr}, {"999", nullptr},
    };
    for (const auto &c : casos) {
        FrmControlPresencia f(app());
        teclea(f, QString::fromLatin1(c.codigo));
        if (c.nombre) {
            EXPECT_EQ(f.LblNombre->text(), QString::fromLatin1(c.nombre)) << c.codigo;
            EXPECT_FALSE(f.Command1->isHidden()) << c.codigo;
            EXPECT_EQ(f.Label2->text(), QStringLiteral("ENTRADA"));
            EXPECT_EQ(f.Combo1->currentText(), QStringLiteral("HORARIO NORMAL"));
        } else {
            EXPECT_EQ(f.LblNombre->text(), QStringLiteral(" E R R O R")) << c.codigo;
            EXPECT_TRUE(f.Command1->isHidden());
            EXPECT_TRUE(f.Text1->text().isEmpty());
            EXPECT_EQ(f.operadorIdentificado(), QStringLiteral("0"));
        }
    }
}

TEST_P(PresenciaTest, ClockingInAndOutStoresTheMovementTheFlagAndTheSlip)
{
    {
        FrmControlPresencia f(app());
        teclea(f, QStringLiteral("222"));
        f.Combo1->setCurrentText(QStringLiteral("PAUSA"));
        f.Check1->setChecked(true);
        EXPECT_FALSE(f.TxtObserva->isHidden());
        f.TxtObserva->setText(QStringLiteral("médico"));
        f.Command1->click();
        EXPECT_FALSE(t->state<EstadoDialogos>().DialogoCancelado);
    }
    EXPECT_EQ(filas(), QStringList{QStringLiteral("2|LUIS|1|Barra|PAUSA|entra|médico")});
    EXPECT_TRUE(activo("2"));
    EXPECT_TRUE(impreso().startsWith(QByteArray(32, '_') + "\r\n\r\nENTRADA\r\nLUIS\r\n\r\n"))
        << impreso().toStdString();
    EXPECT_TRUE(impreso().contains("PAUSA\r\nObservaciones : m"));
    EXPECT_EQ(ajusteRecibo(), QStringLiteral("SI"));

    // The exit proposes the type of the entry; with "si" stored no slip.
    GuardaAjuste(app(), "ValoresDefecto", QStringLiteral("ReciboPresencia"), QStringLiteral("si"));
    QFile(recibo).open(QIODevice::WriteOnly | QIODevice::Truncate);
    {
        FrmControlPresencia f(app());
        teclea(f, QStringLiteral("223"));
        EXPECT_EQ(f.Label2->text(), QStringLiteral("SALIDA"));
        EXPECT_EQ(f.Combo1->currentText(), QStringLiteral("PAUSA"));
        f.Command1->click();
    }
    EXPECT_EQ(filas().size(), 2);
    EXPECT_TRUE(filas().last().startsWith(QStringLiteral("2|LUIS|1|Barra|PAUSA|sale")));
    EXPECT_FALSE(activo("2"));
    EXPECT_FALSE(t->state<EstadoOperadores>().ListaOperadores.at(2).Activo);
    EXPECT_TRUE(impreso().isEmpty());
    EXPECT_EQ(ajusteRecibo(), QStringLiteral("NO"));
    const UltimoFichaje u = DameUltimoFichaje(app(), QStringLiteral("2"), QStringLiteral("LUIS"));
    EXPECT_EQ(u.Estado, QStringLiteral("FUERA"));
    EXPECT_EQ(u.TipoMovimiento, QStringLiteral("PAUSA"));
    // Found by code and name together: under another name, never clocked.
    EXPECT_TRUE(DameUltimoFichaje(app(), QStringLiteral("2"), QStringLiteral("LUISA")).Estado.isEmpty());
}

TEST_P(PresenciaTest, TheLastOneOutIsOfferedThePowerOff)
{
    db().execute(QStringLiteral("UPDATE Operadores SET Activo = 0 WHERE Codigo <> '4'"));
    GuardaAjuste(app(), "ValoresDefecto", QStringLiteral("ReciboPresencia"), QStringLiteral("NO"));
    Fichaje entrada{QStringLiteral("4"), QStringLiteral("PEPE"), QStringLiteral("1"), QStringLiteral("Barra"),
                    t->clock().now(), QStringLiteral("HORARIO NORMAL"), true, QString()};
    ASSERT_TRUE(GrabaFichaje(app(), entrada));
    QStringList preguntas;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        preguntas << t->state<EstadoDialogos>().TextoMensaje;
        t->state<EstadoDialogos>().RespuestaDialogo = false;
        d.reject();
    });
    FrmControlPresencia f(app());
    teclea(f, QStringLiteral("111"));
    EXPECT_EQ(f.Label2->text(), QStringLiteral("SALIDA"));
    f.Command1->click();
    EXPECT_EQ(preguntas, QStringList{QStringLiteral("¿Desea apagar el equipo?")});
    EXPECT_FALSE(activo("4"));
}

TEST_P(PresenciaTest, AMovementNotStoredLeavesTheFlagAsItWas)
{
    borra("ControlPresencia");
    Fichaje salida{QStringLiteral("2"), QStringLiteral("LUIS"), QStringLiteral("1"), QStringLiteral("Barra"),
                   t->clock().now(), QStringLiteral("HORARIO NORMAL"), false, QString()};
    // The database's own reason is told.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [](QDialog &d) { d.accept(); });
    EXPECT_FALSE(GrabaFichaje(app(), salida));
    EXPECT_TRUE(activo("2"));
    EXPECT_TRUE(t->state<EstadoOperadores>().ListaOperadores.at(2).Activo);
}

TEST_P(PresenciaTest, ClosingTheTillClocksOutWhoIsIn)
{
    Fichaje entrada{QStringLiteral("3"), QStringLiteral("EVA"), QStringLiteral("1"), QStringLiteral("Barra"),
                    t->clock().now(), QStringLiteral("DESCANSO"), true, QString()};
    ASSERT_TRUE(GrabaFichaje(app(), entrada));
    db().execute(QStringLiteral("UPDATE Operadores SET Activo = 0 WHERE Codigo IN ('1', '4')"));
    CargaOperadores(app());
    // A document still open: nobody is clocked out.
    db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento) VALUES ('T1')"));
    FichaSalidaCierreCaja(app());
    EXPECT_EQ(filas().size(), 1);
    db().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
    FichaSalidaCierreCaja(app());
    EXPECT_EQ(filas(), (QStringList{QStringLiteral("3|EVA|1|Barra|DESCANSO|entra|"),
                                    QStringLiteral("2|LUIS|1|1||sale|Salida al cerrar caja"),
                                    QStringLiteral("3|EVA|1|1|DESCANSO|sale|Salida al cerrar caja")}));
    EXPECT_FALSE(activo("2"));
    EXPECT_FALSE(activo("3"));
}

TPV_ENGINE_TEST_SUITE(PresenciaTest);

} // namespace
} // namespace tpv
