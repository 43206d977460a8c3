// The reservation book on screen: the day grid of a place, the editor's
// checks, capacity and collision questions, the confirmation, the search's
// hand-over and termination with a reason.
#include "backoffice/frm_buscar_reserva.h"
#include "backoffice/frm_mostrar_reservas.h"
#include "backoffice/frm_reserva.h"
#include "backoffice/reservas.h"

#include "core/ajustes_maquina.h"
#include "core/mensajes.h"
#include "startup/mesas_lugares_zonas.h"
#include "state/acciones_reservas.h"
#include "state/parametros_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimeEdit>

#include <QHeaderView>
#include <QTest>

#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

using namespace tpv;

// Place SAL "Salón" with tables 12 (2 to 6 persons) and 14, place TER
// "Terraza"; the clock at 5 March 2024 10:00.
class FrmReservaScreen : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('SAL', 'Salón')"));
        db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('TER', 'Terraza')"));
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Descripcion, MinPax, MaxPax) VALUES "
                                    "('12', 'SAL', 'Mesa 12', 2, 6)"));
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Descripcion, MinPax, MaxPax) VALUES "
                                    "('14', 'SAL', 'Mesa 14', 1, 4)"));
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Telefono, email) VALUES "
                                    "('1001', 'Marta Gil', '600999888', 'marta@correo.es')"));
        CargaMesas(t.app());
        auto &a = tpv::test::Ganchos<AccionesReservas>(t.app());
        a.EligeMesa = [this](App &, QWidget *, const QDate &, const QTime &) { return mesaElegida; };
        a.EligeCliente = [](App &app, QWidget *) {
            app.state<EstadoVenta>().PonClienteActual(QStringLiteral("1001"));
            return true;
        };
        a.PideTexto = [this](App &, QWidget *, const QString &titulo, QString &texto) {
            pedidos << titulo;
            if (respuestas.isEmpty())
                return false;
            texto = respuestas.takeFirst();
            return true;
        };
        a.EnviaEmail = [this](App &, const QString &asunto, const QStringList &lineas, const QString &direcciones) {
            correos << asunto + u'#' + direcciones;
            ultimoCorreo = lineas;
            return true;
        };
    }

    void responde(const QString &texto, bool si = true)
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto, si](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, texto);
            si ? d.accept() : d.reject();
        });
    }
    void temporal() { t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), platform::ScriptedDialogs::accept()); }

    // A reservation of table `mesa` on the fixture's day, `minutos` long.
    static Reserva reserva(const QString &mesa, QTime hora, int minutos, const QString &nombre)
    {
        Reserva r;
        r.Fecha = QDate(2024, 3, 5);
        r.Hora = hora;
        r.DuracionMin = minutos;
        r.NombreCliente = nombre;
        r.Mesa = mesa;
        return r;
    }
    qint64 guarda(const char *mesa, QTime hora, int minutos, bool avisado = false, const char *nombre = "Ana")
    {
        Reserva r = reserva(QString::fromLatin1(mesa), hora, minutos, QString::fromLatin1(nombre));
        r.Lugar = DameCodigoLugarMesa(t.app(), r.Mesa);
        r.Avisado = avisado;
        r.Telefono = QStringLiteral("600");
        EXPECT_EQ(GrabaReserva(t.app(), r, true), ResultadoGrabaReserva::Grabada);
        return r.nReserva;
    }

    // The rows of a column that hold text, as "label=text".
    static QStringList columna(const frmReserva &f, int c)
    {
        QStringList l;
        for (int r = 1; r < f.MesasHorarios->rowCount(); ++r)
            if (const auto *i = f.MesasHorarios->item(r, c); i && !i->text().isEmpty())
                l << f.etiquetaFila(r) + u'=' + i->text();
        return l;
    }
    static int filaDe(const frmReserva &f, const QString &etiqueta)
    {
        for (int r = 1; r < f.MesasHorarios->rowCount(); ++r)
            if (f.etiquetaFila(r) == etiqueta)
                return r;
        return -1;
    }

    QString mesaElegida = QStringLiteral("12");
    QStringList pedidos, respuestas, correos, ultimoCorreo;
};

TEST_P(FrmReservaScreen, TheKeysCarryTheirPictures)
{
    frmReserva r(t.app());
    namespace D = ui::FrmDibujosMesas;
    const std::pair<ui::TouchButton *, QPixmap> dibujos[] = {
        {r.command4, D::ImageList48(24)},          {r.Command3, D::ImageList48(25)},
        {r.cmdSalir, D::ImageList128(1)},           {r.btnCancelar, D::ImageList48(46)},
        {r.btnGrabar, D::NuevosimagenBotones48(6)}, {r.btnModificar, D::NuevosimagenBotones48(3)},
        {r.SonicClickUltra1, D::NuevosimagenBotones128(2)}, {r.SonicClickUltra2, D::NuevosimagenBotones128(2)},
        {r.SonicClickUltra4, D::NuevosimagenBotones128(2)}, {r.btnNuevo, D::ImageList128(33)},
        {r.btnBuscarReserva, D::ImageList128(6)},   {r.btnBuscarMesa, D::ImageList128(6)},
        {r.btnBuscarCliente, D::ImageList128(6)}};
    for (const auto &[b, dibujo] : dibujos) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->picture().toImage(), dibujo.toImage()) << b->objectName().toStdString();
    }
}

TEST_P(FrmReservaScreen, TheDayGridDrawsEachPlacesReservationsBySlot)
{
    const qint64 a = guarda("12", QTime(20, 10), 60);
    const qint64 b = guarda("12", QTime(20, 45), 30);               // overlaps a
    const qint64 c = guarda("14", QTime(23, 0), 120, true);         // notified, past midnight
    guarda("-1", QTime(13, 0), 60, false, "Sin mesa");
    // A place remembered from the last time: the book still opens on the
    // bookings without a table.
    GuardaAjuste(t.app(), kSeccionValoresDefecto, QStringLiteral("LugarServicioReser"), QStringLiteral("TER"));
    frmReserva f(t.app());
    f.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.MesasHorarios->rowCount(), 97);
    EXPECT_EQ(f.etiquetaFila(1), QStringLiteral("0:00"));
    EXPECT_EQ(f.etiquetaFila(38), QStringLiteral("9:15"));
    EXPECT_EQ(f.etiquetaFila(96), QStringLiteral("23:45"));
    // The strip: "Sin Asignar" first, the places by name; it opens there.
    ASSERT_EQ(f.LugarServicio->columnCount(), 3);
    EXPECT_TRUE(f.LugarServicio->item(0, 0)->text().startsWith(QStringLiteral("Sin asignar")));
    EXPECT_EQ(f.LugarServicio->currentColumn(), 0);
    EXPECT_EQ(f.lblLugarServicio->text(), QStringLiteral("Sin Asignar"));
    // Those not notified yet count.
    EXPECT_EQ(f.LugarServicio->item(0, 1)->text(), QStringLiteral("Salón (2)"));
    ASSERT_EQ(f.MesasHorarios->columnCount(), 2);
    EXPECT_EQ(f.MesasHorarios->item(0, 1)->text(), QStringLiteral("Sin mesa 600"));
    EXPECT_EQ(f.Label15->text(), QStringLiteral("Reservas hoy 3"));

    f.LugarServicio_Click(1);
    ASSERT_EQ(f.MesasHorarios->columnCount(), 3);
    EXPECT_EQ(f.MesasHorarios->item(0, 1)->text(), QStringLiteral("Mesa 12"));
    // The headings stay above the hours however far the day scrolls.
    EXPECT_TRUE(f.MesasHorarios->horizontalHeader()->isVisible());
    EXPECT_EQ(f.MesasHorarios->horizontalHeaderItem(0)->text(), QStringLiteral("Hora"));
    EXPECT_EQ(f.MesasHorarios->horizontalHeaderItem(1)->text(), QStringLiteral("Mesa 12"));
    EXPECT_EQ(f.MesasHorarios->horizontalHeaderItem(2)->text(), QStringLiteral("Mesa 14"));
    const QString sa = QString::number(a), sb = QString::number(b), sc = QString::number(c);
    EXPECT_EQ(columna(f, 1), (QStringList{QStringLiteral("20:00=") + sa, QStringLiteral("20:15=") + sa,
                                          QStringLiteral("20:30=") + sa, QStringLiteral("20:45=") + sa + QStringLiteral(" - ") + sb,
                                          QStringLiteral("21:00=") + sa + QStringLiteral(" - ") + sb,
                                          QStringLiteral("21:15=") + sb}));
    EXPECT_EQ(columna(f, 2), (QStringList{QStringLiteral("23:00=") + sc, QStringLiteral("23:15=") + sc,
                                          QStringLiteral("23:30=") + sc, QStringLiteral("23:45=") + sc}));
    const auto fondo = [&](const char *hora, int col) {
        return f.MesasHorarios->item(filaDe(f, QString::fromLatin1(hora)), col)->background().color();
    };
    EXPECT_EQ(fondo("20:45", 1), QColor(255, 0, 0));
    EXPECT_EQ(fondo("20:00", 1), QColor(0, 192, 0));
    EXPECT_EQ(fondo("23:00", 2), QColor(255, 0, 255));  // notified
    EXPECT_EQ(fondo("10:00", 1), QColor(255, 255, 255));
    // A block says whose booking it is and at which table, under its number
    // (the cell's text the touch reads stays the number); a shared cell its
    // numbers only.
    const auto rotulo = [&](const char *hora, int col) {
        return f.MesasHorarios->item(filaDe(f, QString::fromLatin1(hora)), col)->data(Qt::UserRole + 1).toString();
    };
    EXPECT_EQ(rotulo("20:00", 1), QStringLiteral("Ana\nMesa 12"));
    EXPECT_TRUE(rotulo("20:45", 1).isEmpty());

    // The next day: the part after midnight from the first slot.
    f.dtpFechaGlobal->setDate(QDate(2024, 3, 6));
    ASSERT_EQ(f.MesasHorarios->columnCount(), 2);
    EXPECT_EQ(columna(f, 1).first(), QStringLiteral("0:00=") + sc);
    EXPECT_EQ(columna(f, 1).last(), QStringLiteral("1:00=") + sc);
    f.dtpFechaGlobal->setDate(QDate(2024, 3, 5));

    // A touch on a shared cell tells of the collision; on one, it loads it.
    responde(QStringLiteral("Existe una colision en las reservas. Pulse el botón 'Buscar Reserva' y escriba el "
                            "código de Reserva para ver la información correspondiente"));
    f.MesasHorarios_Click(filaDe(f, QStringLiteral("21:00")), 1);
    EXPECT_FALSE(f.btnModificar->isVisibleTo(&f));
    f.MesasHorarios_Click(filaDe(f, QStringLiteral("20:15")), 1);
    EXPECT_EQ(f.numeroReserva, a);
    EXPECT_EQ(f.txtHoraFin->text(), QStringLiteral("21:10"));
    EXPECT_EQ(f.Label7->text(), QStringLiteral("Mesa 12"));
    EXPECT_EQ(f.Label8->text(), QStringLiteral("Salón"));
    EXPECT_TRUE(f.btnModificar->isVisibleTo(&f));

    // A hairdresser's chairs are tables too: the bookings of one share its
    // column.
    t->state<ParametrosPantallaVentas>().EsPeluqueria = true;
    f.LugarServicio_Click(1);
    ASSERT_EQ(f.MesasHorarios->columnCount(), 3);
    EXPECT_EQ(columna(f, 1).size(), 6);

    // A grid without slots draws nothing and says so in the system's box,
    // an "OK" key alone.
    f.MesasHorarios->setRowCount(1);
    t.dialogs().expect(QStringLiteral("QMessageBox"), [](QDialog &d) {
        auto &caja = static_cast<QMessageBox &>(d);
        EXPECT_EQ(caja.text(), QStringLiteral("Agarra el teléfono y llama anda... que esto es muuuuuuuu raro..."));
        EXPECT_EQ(caja.standardButtons(), QMessageBox::Ok);
        d.accept();
    });
    f.MostrarReserva(1, QTime(20, 0), QTime(21, 0), a, false);
    t.dialogs().verifyAllShown();
}

TEST_P(FrmReservaScreen, EachKeyTakesItsPictureFromTheSharedStore)
{
    frmReserva f(t.app());
    namespace D = ui::FrmDibujosMesas;
    const struct {
        ui::TouchButton *tecla;
        QPixmap dibujo;
    } casos[] = {
        {f.command4, D::ImageList48(24)},          {f.Command3, D::ImageList48(25)},
        {f.cmdSalir, D::ImageList128(1)},          {f.btnCancelar, D::ImageList48(46)},
        {f.btnGrabar, D::NuevosimagenBotones48(6)}, {f.btnModificar, D::NuevosimagenBotones48(3)},
        {f.SonicClickUltra1, D::NuevosimagenBotones128(2)}, {f.SonicClickUltra2, D::NuevosimagenBotones128(2)},
        {f.SonicClickUltra4, D::NuevosimagenBotones128(2)}, {f.btnNuevo, D::ImageList128(33)},
        {f.btnBuscarReserva, D::ImageList128(6)},  {f.btnBuscarMesa, D::ImageList128(6)},
        {f.btnBuscarCliente, D::ImageList128(6)},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.tecla->picture().toImage(), c.dibujo.toImage()) << c.tecla->objectName().toStdString();
    // Keys of different pictures do not share one.
    EXPECT_NE(f.btnGrabar->picture().toImage(), f.btnModificar->picture().toImage());
    EXPECT_FALSE(f.btnGrabar->picture().isNull());
}

TEST_P(FrmReservaScreen, ANewReservationIsCheckedAskedAndConfirmedByEmail)
{
    guarda("12", QTime(21, 0), 120);
    frmReserva f(t.app());
    f.forzarhora = QStringLiteral("21:40");
    f.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.ComboHoras->currentText(), QStringLiteral("21"));
    EXPECT_EQ(f.ComboMinutos->currentText(), QStringLiteral("45"));
    f.btnNuevo->click();
    EXPECT_TRUE(f.frmDatos->isVisibleTo(&f));
    EXPECT_EQ(f.mskHoraInicio->time(), QTime(21, 45));
    EXPECT_EQ(f.txtHoraFin->text(), QStringLiteral("22:45"));  // one hour by default

    // The customer picker fills name, number and phone, and proposes its address.
    f.btnBuscarCliente->click();
    EXPECT_EQ(f.txtNombre->text(), QStringLiteral("Marta Gil"));
    EXPECT_EQ(f.txtNumeroCliente->text(), QStringLiteral("1001"));
    EXPECT_EQ(f.Text1->text(), QStringLiteral("600999888"));
    EXPECT_TRUE(f.Check2->isChecked());
    // A touch on the phone opens the keypad on it under "telefono".
    t.dialogs().expect(QStringLiteral("FrmCambiaCantidad2"), [](QDialog &d) {
        auto &k = static_cast<FrmCambiaCantidad &>(d);
        EXPECT_EQ(k.lblTitulo->text(), QStringLiteral("telefono"));
        EXPECT_EQ(k.txtCantidad->text(), QStringLiteral("600999888"));
        k.txtCantidad->setText(QStringLiteral("600111222"));
        d.accept();
    });
    QTest::mouseClick(f.Text1, Qt::LeftButton);
    EXPECT_EQ(f.Text1->text(), QStringLiteral("600111222"));

    // Eight persons at a table for 2 to 6: asked, then the keypad keeps to
    // the limits accepted.
    f.txtNumeroComensales->setText(QStringLiteral("8"));
    responde(QStringLiteral("La mesa seleccionada tiene un maximos de 6 ocupantes. ¿Quiere continuar con la reserva?"));
    f.btnBuscarMesa->click();
    EXPECT_EQ(f.TagComensales, QStringLiteral("8#2"));
    EXPECT_EQ(f.txtMesa->text(), QStringLiteral("12"));
    t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &d) {
        static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QStringLiteral("10"));
        d.accept();
    });
    responde(QStringLiteral("En la mesa seleccionada tiene como minimo 2 y como maximo 8 ocupantes"));
    f.PideComensales();
    EXPECT_EQ(f.txtNumeroComensales->text(), QStringLiteral("8"));

    f.txtNumeroCliente->setText(QStringLiteral("abc"));
    responde(QStringLiteral("El número de Cliente ha de ser un valor numérico"));
    f.btnGrabar->click();
    f.txtNumeroCliente->setText(QStringLiteral("1001"));
    f.Text5->setText(QStringLiteral("25,50"));
    // Table 12 is taken then: a no writes nothing, a yes saves it.
    responde(QStringLiteral("Se producira una colisión, ¿desea continuar?"), false);
    f.btnGrabar->click();
    EXPECT_EQ(BuscaReservas(t.app(), {1, QString(), QDate(2024, 3, 5), true}).size(), 1);
    responde(QStringLiteral("Se producira una colisión, ¿desea continuar?"));
    // The prepayment is taken in cash as it is saved, and said so.
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("Reserva grabada con éxito. Prepago cobrado en efectivo: 25,50"));
        d.accept();
    });
    // The e-mail: the customer's address proposed, confirmed, no more.
    respuestas = {QStringLiteral("marta@correo.es")};
    responde(QStringLiteral("¿Es correcto marta@correo.es ?"));
    responde(QStringLiteral("¿Enviar email a mas direcciónes?"), false);
    f.btnGrabar->click();
    EXPECT_FALSE(f.frmDatos->isVisibleTo(&f));
    const QList<Reserva> hoy = BuscaReservas(t.app(), {1, QStringLiteral("Marta"), QDate(2024, 3, 5), true});
    ASSERT_EQ(hoy.size(), 1);
    EXPECT_EQ(hoy[0].Prepago, 2550);
    EXPECT_EQ(hoy[0].Personas, 8);
    EXPECT_EQ(hoy[0].DniCliente, QStringLiteral("1001"));
    EXPECT_EQ(correos, QStringList{QStringLiteral("Reserva#marta@correo.es")});
    ASSERT_GE(ultimoCorreo.size(), 8);
    EXPECT_EQ(ultimoCorreo[0], QString());
    EXPECT_EQ(ultimoCorreo[1], QString(40, u'-'));
    EXPECT_EQ(ultimoCorreo[2], QStringLiteral("Reserva n  ") + QString::number(hoy[0].nReserva));
    EXPECT_EQ(ultimoCorreo[3], QStringLiteral("martes 05 marzo 2024"));
    EXPECT_TRUE(ultimoCorreo.contains(QStringLiteral("Comensales 8")));
    EXPECT_TRUE(ultimoCorreo.contains(QStringLiteral("Mesa reservada:")));
    f.cmdSalir->click();
    EXPECT_TRUE(f.Resultado());
    // Closed otherwise, the book hands nothing back.
    frmReserva otra(t.app());
    otra.reject();
    EXPECT_FALSE(otra.Resultado());
}

// A touch on the chosen table's name or place lets the table go: the
// reservation is saved without place or table.
TEST_P(FrmReservaScreen, ATouchOnTheTablesNameLetsTheTableGo)
{
    for (const bool enLugar : {false, true}) {
        SCOPED_TRACE(enLugar);
        frmReserva f(t.app());
        f.show();
        QCoreApplication::processEvents();
        f.btnNuevo->click();
        f.txtNombre->setText(enLugar ? QStringLiteral("Luis") : QStringLiteral("Eva"));
        f.txtNumeroComensales->setText(QStringLiteral("3"));
        mesaElegida = QStringLiteral("14");
        f.btnBuscarMesa->click();
        ASSERT_EQ(f.Label7->text(), QStringLiteral("Mesa 14"));
        QTest::mouseClick(enLugar ? f.Label8 : f.Label7, Qt::LeftButton);
        EXPECT_EQ(f.TagLugar, QStringLiteral("Sin"));
        EXPECT_TRUE(f.Label7->text().isEmpty());
        EXPECT_TRUE(f.Label8->text().isEmpty());
        EXPECT_TRUE(f.lblLugarServicio->text().isEmpty());
        temporal();
        f.btnGrabar->click();
        t.dialogs().verifyAllShown();
        const QList<Reserva> hoy = BuscaReservas(t.app(), {1, f.txtNombre->text(), QDate(2024, 3, 5), true});
        const QString nombre = enLugar ? QStringLiteral("Luis") : QStringLiteral("Eva");
        const auto r = std::find_if(hoy.begin(), hoy.end(), [&](const Reserva &x) { return x.NombreCliente == nombre; });
        ASSERT_NE(r, hoy.end());
        EXPECT_EQ(r->Lugar, QStringLiteral("Sin"));
        EXPECT_EQ(r->Mesa, QStringLiteral("-1"));
    }
}

// A new reservation the store refuses: the notice gives the error's text
// right after its own, and the form keeps what was typed.
TEST_P(FrmReservaScreen, ARefusedSaveTellsTheErrorAndKeepsTheForm)
{
    frmReserva f(t.app());
    f.show();
    QCoreApplication::processEvents();
    f.btnNuevo->click();
    f.txtNombre->setText(QStringLiteral("Luis"));
    db().execute(QStringLiteral("ALTER TABLE Reservas RENAME TO ReservasFuera"));
    const QString aviso = QStringLiteral("Error al grabar la reserva, por favor intentelo de nuevo más tarde.");
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        const QString texto = t->state<EstadoDialogos>().TextoMensaje;
        EXPECT_TRUE(texto.startsWith(aviso)) << texto.toStdString();
        ASSERT_GT(texto.size(), aviso.size());
        EXPECT_NE(texto.at(aviso.size()), u' ') << texto.toStdString();
        d.accept();
    });
    f.btnGrabar->click();
    t.dialogs().verifyAllShown();
    db().execute(QStringLiteral("ALTER TABLE ReservasFuera RENAME TO Reservas"));
    EXPECT_TRUE(f.frmDatos->isVisibleTo(&f));
    EXPECT_EQ(f.txtNombre->text(), QStringLiteral("Luis"));
}

TEST_P(FrmReservaScreen, TheSearchHandsOverTheStoredReservationAndTerminationKeepsTheNotes)
{
    Reserva conPrepago = reserva(QStringLiteral("14"), QTime(21, 0), 90, QStringLiteral("O'Brien"));
    conPrepago.Lugar = QStringLiteral("SAL");
    conPrepago.Prepago = 1000;
    conPrepago.CodigoArticulo = QStringLiteral("0201");
    conPrepago.DescripcionArticulo = QStringLiteral("Tarta");
    conPrepago.Observaciones = QStringLiteral("Ventana");
    ASSERT_EQ(GrabaReserva(t.app(), conPrepago), ResultadoGrabaReserva::Grabada);
    const qint64 otra = guarda("12", QTime(13, 0), 60);
    frmReserva f(t.app());
    f.show();
    QCoreApplication::processEvents();
    // Another reservation loaded first: its values must not follow.
    f.LugarServicio_Click(1);
    ASSERT_EQ(f.MesasHorarios->item(0, 2)->text(), QStringLiteral("Mesa 12"));
    f.MesasHorarios_Click(filaDe(f, QStringLiteral("13:00")), 2);
    ASSERT_EQ(f.numeroReserva, otra);
    f.Text5->setText(QStringLiteral("99,00"));

    t.dialogs().expect(QStringLiteral("frmReservaBuscarReserva"), [&](QDialog &d) {
        auto &b = static_cast<frmReservaBuscarReserva &>(d);
        ASSERT_EQ(b.MesasHorarios->rowCount(), 3);  // today's pending ones
        b.txtDatosCliente->setText(QStringLiteral("O'Bri"));
        b.cmdBuscarCliente_Click();
        ASSERT_EQ(b.MesasHorarios->rowCount(), 2);
        EXPECT_EQ(b.listado().at(2), QStringLiteral("Reserva n ") + QString::number(conPrepago.nReserva));
        t.dialogs().expect(QStringLiteral("FrmMostrarReservas"), [&](QDialog &m) {
            auto &detalle = static_cast<FrmMostrarReservas &>(m);
            EXPECT_TRUE(detalle.SonicClickUltra2->isVisibleTo(&detalle));
            EXPECT_FALSE(detalle.SonicClickUltra1->isVisibleTo(&detalle));
            // In the program's words, line by line: the outside key's part
            // also for the till's own reservation (stored key empty), the
            // labels padded to one width.
            const QString numero = QString::number(conPrepago.nReserva);
            const QStringList esperadas = {
                QStringLiteral("Reserva n     ") + numero + QStringLiteral(" Reserva CoverManager "),
                QStringLiteral("Desde         ") + conPrepago.Inicio().toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                QStringLiteral("Hasta         ") + conPrepago.Fin().toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                QStringLiteral("Nombre        O'Brien"),
                QStringLiteral("Telefono      ") + conPrepago.Telefono,
                QStringLiteral("Personas      ") + QString::number(conPrepago.Personas),
                QStringLiteral("Observaciones Ventana"),
                QStringLiteral("$Prepago      10,00"),
            };
            ASSERT_GE(detalle.List1->count(), esperadas.size() + 1);
            for (int i = 0; i < esperadas.size(); ++i)
                EXPECT_EQ(detalle.List1->item(i)->text().toStdString(), esperadas[i].toStdString());
            EXPECT_TRUE(detalle.List1->item(esperadas.size())->text().startsWith(QStringLiteral("Fecha de creación reserva ")));
            responde(QStringLiteral("¿Quiere acceder a esta reserva?"));
            detalle.SonicClickUltra2->click();
        });
        b.MesasHorarios_Click(1);
    });
    f.btnBuscarReserva->click();
    EXPECT_EQ(f.numeroReserva, conPrepago.nReserva);
    EXPECT_EQ(ACentimos(f.Text5->text()), 1000);
    EXPECT_EQ(f.Text6->text(), QStringLiteral("Tarta"));
    EXPECT_EQ(f.TagArticulo, QStringLiteral("0201"));
    EXPECT_TRUE(f.frmDatos->isVisibleTo(&f));

    // Terminated with a reason: the notes stay the notes.
    responde(QStringLiteral("¿Desea dar por terminada la reserva?"));
    respuestas = {QStringLiteral("Se marcharon")};
    temporal();
    f.SonicClickUltra1->click();
    EXPECT_EQ(pedidos.last(), QStringLiteral("Motivo de la cancelación"));
    const Reserva r = *LeeReserva(t.app(), conPrepago.nReserva);
    EXPECT_EQ(r.Status, kReservaCancelada);
    EXPECT_EQ(r.Observaciones, QStringLiteral("Ventana"));
    EXPECT_EQ(r.ObservacionesLocal, QStringLiteral("Se marcharon"));
    EXPECT_EQ(r.Prepago, 1000);

    // Searched again among the cancelled ones it shows its reason.
    frmReservaBuscarReserva b(t.app(), f);
    b.ChrOpciones[2]->click();
    ASSERT_EQ(b.MesasHorarios->rowCount(), 2);
    EXPECT_EQ(b.MesasHorarios->item(1, 10)->text(), QStringLiteral("Ventana[Cancelado:Se marcharon]"));
    EXPECT_TRUE(b.MesasHorarios->item(1, 8)->font().strikeOut());
}

// The search's columns grow with its screen: each in its share of the
// design's width, the hidden ones hidden at every width.
TEST_P(FrmReservaScreen, TheSearchsColumnsGrowWithItsScreen)
{
    guarda("12", QTime(13, 0), 60);
    frmReserva f(t.app());
    frmReservaBuscarReserva b(t.app(), f);
    b.show();
    const struct {
        int columna, diseno;
    } columnas[] = {{0, 600}, {2, 700}, {3, 800}, {4, 500}, {5, 2500}, {7, 100}, {8, 2900}, {9, 1200}, {10, 4000}};
    for (const int ancho : {1017, 2034}) {
        SCOPED_TRACE(ancho);
        b.resize(ancho, 700);
        for (const auto &c : columnas) {
            EXPECT_FALSE(b.MesasHorarios->isColumnHidden(c.columna)) << c.columna;
            EXPECT_NEAR(b.MesasHorarios->columnWidth(c.columna), c.diseno * ancho / 15255.0, 1) << c.columna;
        }
        for (const int oculta : {6, 11, 12, 13})
            EXPECT_TRUE(b.MesasHorarios->isColumnHidden(oculta)) << oculta;
    }
}

// A resize builds the places strip again for the new width, shares it out
// among the places and tells today's summary, whatever day the grid shows.
TEST_P(FrmReservaScreen, AResizeRebuildsThePlacesStripAndTellsTodaysSummary)
{
    guarda("12", QTime(20, 10), 60);
    guarda("14", QTime(21, 0), 60);
    frmReserva f(t.app());
    f.show();
    QCoreApplication::processEvents();
    f.dtpFechaGlobal->setDate(QDate(2024, 3, 6));
    ASSERT_EQ(f.Label15->text(), QStringLiteral("Sin reservas"));
    ASSERT_EQ(f.LugarServicio->columnCount(), 3);
    for (const int ancho : {1000, 1600}) {
        SCOPED_TRACE(ancho);
        f.resize(ancho, 760);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.Label15->text(), QStringLiteral("Reservas hoy 2"));
        EXPECT_EQ(f.LugarServicio->item(0, 1)->text(), QStringLiteral("Salón (2)"));
        EXPECT_EQ(f.dtpFechaGlobal->date(), QDate(2024, 3, 6));
        const int viewport = f.LugarServicio->viewport()->width();
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(f.LugarServicio->columnWidth(c), viewport / 3.0 - 20 / 15.0, 1) << c;
    }
    EXPECT_GT(f.LugarServicio->columnWidth(1), 1600 / 3 - 120);
}

TEST_P(FrmReservaScreen, ReservationsNotYetDueOfferNoSeatingFromThePlan)
{
    const qint64 pronto = guarda("12", QTime(10, 30), 60);  // 30 minutes on
    const qint64 tarde = guarda("14", QTime(10, 31), 60);   // 31 minutes on
    // Where it is not offered, the list says from when it will be.
    const QString cuando = QStringLiteral("Se puede sentar a partir de las 10:01, 30 minutos antes de su hora");
    const auto ofrece = [&](qint64 n) {
        FrmMostrarReservas m(t.app());
        m.LaReserva = QString::number(n);
        m.show();
        QCoreApplication::processEvents();
        const bool dice = !m.List1->findItems(cuando, Qt::MatchExactly).isEmpty();
        EXPECT_NE(dice, m.SonicClickUltra1->isVisibleTo(&m)) << n;
        EXPECT_EQ(m.SonicClickUltra1->picture().toImage(), ui::FrmDibujosMesas::NuevosimagenBotones128(2).toImage());
        return m.SonicClickUltra1->isVisibleTo(&m);
    };
    EXPECT_TRUE(ofrece(pronto));
    EXPECT_FALSE(ofrece(tarde));
}

// The grid opens on the slot of the time: the one that began, until half a
// slot has passed (8 of 15 minutes), then the next; the last slot of an
// hour keeps its rest. A booking is found by its number within a cell's
// text.
// Two tables of one description share a column; a notified booking is
// magenta and does not take a colour of the rotation from the next one; a
// touch on an empty cell or on the 0:00 row loads nothing; in shop mode
// each booking has its own column; the slot step sets the rows.
TEST_P(FrmReservaScreen, TheGridsColumnsColoursAndRowsFollowTheTablesAndSettings)
{
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Descripcion, MinPax, MaxPax) VALUES "
                                "('15', 'SAL', 'Mesa 12', 1, 4)"));
    CargaMesas(t.app());
    const qint64 a = guarda("12", QTime(12, 0), 30);
    const qint64 b = guarda("15", QTime(13, 0), 30);
    const qint64 c = guarda("14", QTime(12, 0), 30, true);
    const qint64 d = guarda("14", QTime(14, 0), 30);
    frmReserva f(t.app());
    f.show();
    QCoreApplication::processEvents();
    f.LugarServicio_Click(1);
    ASSERT_EQ(f.MesasHorarios->columnCount(), 3);
    EXPECT_EQ(f.MesasHorarios->item(0, 1)->text(), QStringLiteral("Mesa 12"));
    const QString sa = QString::number(a), sb = QString::number(b), sc = QString::number(c), sd = QString::number(d);
    EXPECT_EQ(columna(f, 1), (QStringList{QStringLiteral("12:00=") + sa, QStringLiteral("12:15=") + sa,
                                          QStringLiteral("12:30=") + sa, QStringLiteral("13:00=") + sb,
                                          QStringLiteral("13:15=") + sb, QStringLiteral("13:30=") + sb}));
    const auto fondo = [&](const char *hora, int col) {
        return f.MesasHorarios->item(filaDe(f, QString::fromLatin1(hora)), col)->background().color();
    };
    const struct {
        const char *hora;
        int columna;
        QColor color;
    } colores[] = {{"12:00", 1, QColor(0, 192, 0)},   {"13:00", 1, QColor(128, 128, 255)},
                   {"12:00", 2, QColor(255, 0, 255)}, {"14:00", 2, QColor(255, 0, 255)},
                   {"10:00", 2, QColor(255, 255, 255)}};
    for (const auto &k : colores)
        EXPECT_EQ(fondo(k.hora, k.columna), k.color) << k.hora << " " << k.columna;
    EXPECT_EQ(columna(f, 2).last(), QStringLiteral("14:30=") + sd) << sc.toStdString();

    // An empty cell: the slot remembered, nothing loaded.
    f.MesasHorarios_Click(filaDe(f, QStringLiteral("10:00")), 1);
    EXPECT_EQ(f.HoraSeleccionada, QStringLiteral("10:00"));
    EXPECT_EQ(f.numeroReserva, -1);
    EXPECT_FALSE(f.btnModificar->isVisibleTo(&f));
    // The 0:00 row goes to the time now, whatever its cell holds.
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(14, 20)));
    f.MesasHorarios->scrollToTop();
    f.MesasHorarios_Click(1, 2);
    EXPECT_EQ(f.numeroReserva, -1);
    EXPECT_EQ(f.etiquetaFila(f.MesasHorarios->rowAt(0)), QStringLiteral("14:15"));

    // A day without bookings: the slot column alone.
    f.dtpFechaGlobal->setDate(QDate(2024, 3, 10));
    EXPECT_EQ(f.MesasHorarios->columnCount(), 1);
    f.dtpFechaGlobal->setDate(QDate(2024, 3, 5));

    // In shop mode every booking its own column, named by its customer.
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    f.LugarServicio_Click(1);
    ASSERT_EQ(f.MesasHorarios->columnCount(), 5);
    EXPECT_EQ(f.MesasHorarios->item(0, 2)->text(), QStringLiteral("Ana 600"));
    EXPECT_EQ(columna(f, 2).first(), QStringLiteral("13:00=") + sb);

    // Half-hour slots: 49 rows, the last 23:30.
    t->state<ParametrosPantallaVentas>().SaltoHorario = 30;
    f.cargarhoras();
    EXPECT_EQ(f.MesasHorarios->rowCount(), 49);
    EXPECT_EQ(f.etiquetaFila(48), QStringLiteral("23:30"));
}

TEST_P(FrmReservaScreen, TheGridScrollsToTheTimeAndToABooking)
{
    frmReserva f(t.app());
    f.resize(1024, 700);
    f.show();
    QCoreApplication::processEvents();
    const auto arriba = [&] { return f.etiquetaFila(f.MesasHorarios->rowAt(0)); };
    const struct {
        int hora, minuto;
        const char *fila;
    } casos[] = {{14, 0, "14:00"},  {14, 7, "14:00"},  {14, 8, "14:15"}, {14, 20, "14:15"},
                 {14, 25, "14:30"}, {14, 50, "14:45"}, {14, 55, "14:45"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.fila);
        f.MesasHorarios->scrollToTop();
        t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(c.hora, c.minuto)));
        f.SituaHoraActual();
        EXPECT_EQ(arriba(), QString::fromLatin1(c.fila));
    }
    const qint64 n = guarda("12", QTime(12, 30), 30);
    f.LugarServicio_Click(1);
    f.MesasHorarios->scrollToTop();
    f.irPrimeraReserva(QString::number(n));
    EXPECT_EQ(arriba(), QStringLiteral("12:30"));
}

TPV_ENGINE_TEST_SUITE(FrmReservaScreen);

// Another till cancels the reservation while this one has it open: this
// till's cancel is refused plainly, never told it modified it.
TEST_P(FrmReservaScreen, ACancelThatAnotherTillMadeFirstIsNotReportedAsAModification)
{
    const qint64 n = guarda("12", QTime(13, 0), 60);
    frmReserva f(t.app());
    f.show();
    QCoreApplication::processEvents();
    f.LugarServicio_Click(1);
    int columna = 1;
    while (columna < f.MesasHorarios->columnCount() && f.MesasHorarios->item(0, columna)->text() != u"Mesa 12")
        ++columna;
    f.MesasHorarios_Click(filaDe(f, QStringLiteral("13:00")), columna);
    ASSERT_EQ(f.numeroReserva, n);

    bool hecha = false;
    CancelaReserva(t.app(), n, QStringLiteral("Llamó la otra caja"), true, nullptr, &hecha);
    ASSERT_TRUE(hecha);

    responde(QStringLiteral("¿Desea cancelar la reserva?"));
    respuestas = {QStringLiteral("no viene")};
    responde(QStringLiteral("La reserva ya no está pendiente: se ha cancelado o dado por terminada en otro terminal "
                            "(Llamó la otra caja). No se ha cambiado nada."));
    f.SonicClickUltra2->click();
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(t.dialogs().pending().isEmpty());
    const Reserva r = *LeeReserva(t.app(), n);
    EXPECT_EQ(r.Status, kReservaCancelada);
    EXPECT_EQ(r.ObservacionesLocal, QStringLiteral("Llamó la otra caja"));
}

// A length list brought into focus from the keyboard opens its choices at
// once; a touch opens them by the list's own press.
TEST_P(FrmReservaScreen, ALengthListOpensItsChoicesAsItTakesTheFocus)
{
    frmReserva f(t.app());
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.btnNuevo->click();
    for (QComboBox *lista : {f.cmbDuracionHoras, f.cmdDuracionMinutos}) {
        SCOPED_TRACE(lista->objectName().toStdString());
        f.btnNuevo->setFocus(Qt::OtherFocusReason);
        EXPECT_FALSE(lista->view()->isVisible());
        lista->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_TRUE(lista->view()->isVisible());
        lista->hidePopup();
    }
}

// The strip lists the places that take reservations by name, however many,
// after "Sin Asignar", every cell in the strip's sand colour; a place kept
// out of reservations has none.
TEST_P(FrmReservaScreen, TheStripListsEveryPlaceTakingReservationsInItsColour)
{
    db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre, VerReservas) VALUES ('OCU', 'Almacén', 0)"));
    for (int i = 1; i <= 9; ++i)
        db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('Z%1', 'Zona %1')").arg(i));
    frmReserva f(t.app());
    f.show();
    QCoreApplication::processEvents();
    QStringList textos;
    for (int c = 0; c < f.LugarServicio->columnCount(); ++c) {
        textos << f.LugarServicio->item(0, c)->text();
        EXPECT_EQ(f.LugarServicio->item(0, c)->background().color(), QColor(185, 160, 93)) << c;
    }
    QStringList esperados{QStringLiteral("Sin asignar"), QStringLiteral("Salón"), QStringLiteral("Terraza")};
    for (int i = 1; i <= 9; ++i)
        esperados << QStringLiteral("Zona %1").arg(i);
    EXPECT_EQ(textos, esperados);
    // The eleventh place is reached like the first.
    f.LugarServicio_Click(11);
    EXPECT_EQ(f.lblLugarServicio->text(), QStringLiteral("Zona 9"));
    EXPECT_EQ(f.LugarActual, QStringLiteral("Z9"));
}

// The editor's time lists: the start preset from the clock or the plan's
// time (the hour never moves on), the length minutes by the slot step, the
// length preset (a length the lists cannot hold gives one hour); the day's
// summary with the next hour; and a touch on a place while the place is
// being changed, which names the place and leaves the grid.
TEST_P(FrmReservaScreen, TheTimeListsSummaryAndPlaceChangeFollowTheClockAndTheStep)
{
    const struct {
        QTime ahora;
        const char *forzada, *hora, *minuto;
    } presets[] = {{QTime(14, 50), "", "14", "00"}, {QTime(14, 7), "", "14", "15"}, {QTime(14, 0), "", "14", "00"},
                   {QTime(14, 31), "", "14", "45"}, {QTime(9, 0), "21:40", "21", "45"}};
    for (const auto &c : presets) {
        SCOPED_TRACE(c.ahora.toString().toStdString());
        t->clock().set(QDateTime(QDate(2024, 3, 5), c.ahora));
        frmReserva f(t.app());
        f.forzarhora = QString::fromLatin1(c.forzada);
        f.PreseleccionaHora();
        EXPECT_EQ(f.ComboHoras->currentText(), QString::fromLatin1(c.hora));
        EXPECT_EQ(f.ComboMinutos->currentText(), QString::fromLatin1(c.minuto));
        EXPECT_EQ(f.mskHoraInicio->time().toString(QStringLiteral("HH:mm")),
                  QString::fromLatin1(c.hora) + u':' + QString::fromLatin1(c.minuto));
    }
    const struct {
        int salto;
        QStringList minutos;
    } saltos[] = {{15, {QStringLiteral("00"), QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("45")}},
                  {20, {QStringLiteral("00"), QStringLiteral("20"), QStringLiteral("40")}},
                  {60, {QStringLiteral("00")}}};
    for (const auto &c : saltos) {
        t->state<ParametrosPantallaVentas>().SaltoHorario = c.salto;
        frmReserva f(t.app());
        QStringList l;
        for (int i = 0; i < f.cmdDuracionMinutos->count(); ++i)
            l << f.cmdDuracionMinutos->itemText(i);
        EXPECT_EQ(l, c.minutos) << c.salto;
    }
    t->state<ParametrosPantallaVentas>().SaltoHorario = 15;
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    guarda("12", QTime(10, 30), 60);
    guarda("14", QTime(20, 0), 60);
    guarda("14", QTime(21, 0), 60, true);  // notified: not counted
    frmReserva f(t.app());
    f.show();
    QCoreApplication::processEvents();
    const struct {
        int minutos;
        const char *horas, *resto;
    } duraciones[] = {{60, "1", "00"}, {90, "1", "30"}, {135, "2", "15"}, {600, "1", "00"}};
    for (const auto &c : duraciones) {
        f.PoneDuracionMinutos(c.minutos);
        EXPECT_EQ(f.cmbDuracionHoras->currentText() + u'|' + f.cmdDuracionMinutos->currentText(),
                  QString::fromLatin1(c.horas) + u'|' + QString::fromLatin1(c.resto))
            << c.minutos;
    }
    EXPECT_EQ(f.Label15->text(), QStringLiteral("Reservas hoy 2 en 1 hora hay 1"));
    EXPECT_EQ(f.LugarServicio->item(0, 1)->text(), QStringLiteral("Salón (2)"));

    // Changing the place: the touch names the place, the grid stays.
    const int columnas = f.MesasHorarios->columnCount();
    temporal();
    f.Command7->click();
    t.dialogs().verifyAllShown();
    f.LugarServicio_Click(2);
    EXPECT_EQ(f.lblLugarServicio->text(), QStringLiteral("Terraza"));
    EXPECT_EQ(f.TagLugar, QStringLiteral("TER"));
    EXPECT_EQ(f.LugarActual, QStringLiteral("Sin"));
    EXPECT_EQ(f.MesasHorarios->columnCount(), columnas);
    // The mode lasts one touch: the next shows the place's grid.
    f.LugarServicio_Click(2);
    EXPECT_EQ(f.LugarActual, QStringLiteral("TER"));
}

} // namespace
