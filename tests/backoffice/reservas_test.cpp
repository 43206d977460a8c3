// The reservation book's store: end times and continuation days, the numbers
// of new reservations, the collision rule inside the save (also between two
// tills at once), modification, cancellation and termination, the search,
// seating with the prepaid line, and the outside service's completion.
#include "backoffice/reservas.h"
#include "core/reservas_dia.h"
#include "support/filas_texto.h"
#include "backoffice/ticket_reserva.h"

#include "core/lineas_mesa.h"
#include "startup/mesas_lugares_zonas.h"
#include "core/venta_abierta.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace {

using namespace tpv;

TEST(CalcularFinReserva, AddsTheLengthAndWrapsPastMidnight)
{
    const struct {
        QTime inicio, duracion, fin;
        QDate continuacion;
    } casos[] = {
        {QTime(23, 45), QTime(1, 30), QTime(1, 15), QDate(2024, 3, 6)},
        {QTime(23, 0), QTime(2, 0), QTime(1, 0), QDate(2024, 3, 6)},
        {QTime(22, 30), QTime(2, 0), QTime(0, 30), QDate(2024, 3, 6)},
        {QTime(10, 50), QTime(0, 20), QTime(11, 10), QDate(2000, 1, 1)},  // minutes carry into the hour
        {QTime(12, 0), QTime(0, 0), QTime(12, 0), QDate(2000, 1, 1)},
    };
    for (const auto &c : casos) {
        const QTime fin = CalcularFinReserva(c.inicio, c.duracion);
        EXPECT_EQ(fin, c.fin) << c.inicio.toString().toStdString();
        EXPECT_EQ(CalculaFechaContinuacion(QDate(2024, 3, 5), c.inicio, fin), c.continuacion)
            << c.inicio.toString().toStdString();
    }
    EXPECT_EQ(CalcularFinReserva(QTime(), QTime(1, 0)), QTime(0, 0));
}

TEST(DireccionesEmailValidas, EveryAddressIsCheckedOnItsOwn)
{
    const struct {
        QStringList direcciones;
        bool valida;
    } casos[] = {
        {{QStringLiteral("ana@bar.es")}, true},
        {{QStringLiteral("ana@bar.es"), QStringLiteral("luis@x.com")}, true},
        // The joined list would pass: one holds "@", the other ".".
        {{QStringLiteral("ana@bar"), QStringLiteral("luis.es")}, false},
        {{QStringLiteral("ana@bares")}, false},
        {{QStringLiteral("  ")}, false},
        {{}, false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(DireccionesEmailValidas(c.direcciones), c.valida) << c.direcciones.join(u',').toStdString();
}

// Place SAL with tables 12 and 14; the clock at 5 March 2024 10:00.
class ReservasTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('SAL', 'Salón')"));
        for (const char *m : {"12", "14"})
            db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Descripcion) VALUES (?, 'SAL', ?)"),
                         {QString::fromLatin1(m), QStringLiteral("Mesa ") + QString::fromLatin1(m)});
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, CodigoFamilia, TipoArticulo, "
                                    "IvaArticulo) VALUES ('0099', 'Prepago', '00', 'X', 10)"));
        CargaMesas(t.app());
        t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("7"));
    }

    Reserva nueva(const char *mesa, QTime hora, int minutos, QDate fecha = QDate(2024, 3, 5))
    {
        Reserva r;
        r.Fecha = fecha;
        r.Hora = hora;
        r.DuracionMin = minutos;
        r.Personas = 4;
        r.NombreCliente = QStringLiteral("Ana O'Neill");
        r.Mesa = QString::fromLatin1(mesa);
        r.Lugar = DameCodigoLugarMesa(t.app(), r.Mesa);
        return r;
    }
    qint64 guarda(Reserva r, bool acepta = false)
    {
        EXPECT_EQ(GrabaReserva(t.app(), r, acepta), ResultadoGrabaReserva::Grabada);
        return r.nReserva;
    }
    QStringList delDia(QDate dia)
    {
        QStringList l;
        for (const Reserva &r : ReservasDelDia(t.app(), dia))
            l << QString::number(r.nReserva) + u' ' + r.Hora.toString(QStringLiteral("HH:mm")) + u' ' + r.Mesa;
        return l;
    }
};

TEST_P(ReservasTest, ANewReservationGetsItsOwnNumberAndIsListedOnItsDays)
{
    const QDate hoy(2024, 3, 5);
    Reserva ra = nueva("12", QTime(21, 0), 90);
    ra.Prepago = 2550;
    ra.Telefono = QStringLiteral("600111222");
    const qint64 a = guarda(ra);
    const qint64 b = guarda(nueva("14", QTime(23, 30), 120));  // runs into the next day
    const qint64 c = guarda(nueva("-1", QTime(13, 0), 60));   // no table
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    const QString sa = QString::number(a), sb = QString::number(b), sc = QString::number(c);
    EXPECT_EQ(delDia(hoy), (QStringList{sc + QStringLiteral(" 13:00 -1"), sa + QStringLiteral(" 21:00 12"),
                                        sb + QStringLiteral(" 23:30 14")}));
    EXPECT_EQ(delDia(hoy.addDays(1)), QStringList{sb + QStringLiteral(" 23:30 14")});
    const std::optional<Reserva> leida = LeeReserva(t.app(), a);
    ASSERT_TRUE(leida);
    EXPECT_EQ(leida->NombreCliente, QStringLiteral("Ana O'Neill"));
    EXPECT_EQ(leida->Personas, 4);
    EXPECT_EQ(leida->Status, 1);
    EXPECT_EQ(leida->StatusPalvo, 5);
    EXPECT_EQ(leida->Lugar, QStringLiteral("SAL"));
    EXPECT_EQ(leida->Prepago, 2550);
    EXPECT_EQ(leida->DniCliente, QStringLiteral("-1"));
    EXPECT_EQ(leida->FechaHoraReserva, hoy);
    EXPECT_FALSE(leida->EsExterna());
    EXPECT_EQ(LeeReserva(t.app(), b)->FechaContinuacion, QDateTime(hoy.addDays(1), QTime(1, 30)));
    EXPECT_EQ(LeeReserva(t.app(), c)->Lugar, QStringLiteral("Sin"));

    // Cancelled: off the day, its row and reason kept.
    TerminaReserva(t.app(), *leida, true, QStringLiteral("Llamó: no viene"));
    EXPECT_EQ(delDia(hoy).size(), 2);
    EXPECT_EQ(LeeReserva(t.app(), a)->Status, kReservaCancelada);
    EXPECT_EQ(LeeReserva(t.app(), a)->ObservacionesLocal, QStringLiteral("Llamó: no viene"));
}

// A text longer than its column is refused with the reason, the row left
// unwritten; nothing is cut to fit.
TEST_P(ReservasTest, ATextLongerThanItsColumnIsRefusedNotCut)
{
    Reserva r = nueva("12", QTime(21, 0), 60);
    r.NombreCliente = QString(51, u'A');
    try {
        GrabaReserva(t.app(), r);
        ADD_FAILURE() << "stored";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("El texto es demasiado largo para nombre (máximo 50 caracteres)"));
    }
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM Reservas")).integer(QStringLiteral("n")), 0);
    r.NombreCliente = QString(50, u'A');
    guarda(r);
    EXPECT_EQ(db().query(QStringLiteral("SELECT nombre FROM Reservas")).text(QStringLiteral("nombre")), QString(50, u'A'));
}

TEST_P(ReservasTest, AnOverlapWithAnActiveReservationOfTheTableCollides)
{
    const QDate hoy(2024, 3, 5);
    const qint64 existente = guarda(nueva("12", QTime(20, 0), 90));  // 20:00 to 21:30
    guarda(nueva("14", QTime(13, 0), 60));
    CancelaReserva(t.app(), guarda(nueva("14", QTime(20, 0), 120)), QStringLiteral("no viene"));
    guarda(nueva("14", QTime(23, 30), 120, hoy.addDays(-1)));  // yesterday, until 1:30
    // Seated and finished parties hold their table; a cancelled reservation
    // of the outside service does not.
    const auto enEstado = [this](qint64 n, int status, int palvo) {
        db().execute(QStringLiteral("UPDATE Reservas SET status = ?, StatusPalvo = ? WHERE nReserva = ?"),
                     {status, palvo, n});
    };
    enEstado(guarda(nueva("14", QTime(15, 0), 60)), kReservaSentada, 1);
    enEstado(guarda(nueva("14", QTime(17, 0), 60)), kReservaFinalizada, 5);
    enEstado(guarda(nueva("14", QTime(18, 0), 60)), 1, 4);
    const struct {
        const char *mesa;
        QTime hora;
        int minutos;
        QDate fecha;
        bool colision;
    } casos[] = {
        {"12", QTime(20, 15), 45, hoy, true},             // within
        {"12", QTime(19, 30), 120, hoy, true},            // around it
        {"12", QTime(21, 15), 60, hoy, true},             // over its end, its minutes counted
        {"12", QTime(19, 0), 61, hoy, true},              // over its start
        {"12", QTime(21, 30), 60, hoy, false},            // from its end
        {"12", QTime(18, 0), 120, hoy, false},            // up to its start
        {"12", QTime(20, 0), 90, hoy.addDays(1), false},  // another day
        {"14", QTime(20, 30), 60, hoy, false},            // the cancelled one frees its table
        {"14", QTime(1, 0), 60, hoy, true},               // yesterday's one, past midnight
        {"14", QTime(15, 30), 60, hoy, true},             // a seated party
        {"14", QTime(17, 15), 30, hoy, true},             // a finished one
        {"14", QTime(18, 0), 60, hoy, false},             // cancelled at the outside service
        {"-1", QTime(20, 0), 90, hoy, false},             // no place: never tested
    };
    for (const auto &c : casos) {
        Reserva r = nueva(c.mesa, c.hora, c.minutos, c.fecha);
        EXPECT_EQ(ExisteColisionReserva(t.app(), r), c.colision) << c.mesa << " " << c.hora.toString().toStdString();
        // The save itself refuses a collision, and writes nothing then.
        EXPECT_EQ(GrabaReserva(t.app(), r), c.colision ? ResultadoGrabaReserva::Colision : ResultadoGrabaReserva::Grabada);
        if (!c.colision)
            CancelaReserva(t.app(), r.nReserva, QStringLiteral("prueba"));
    }
    // Accepted, it is saved; a reservation never collides with itself.
    Reserva misma = *LeeReserva(t.app(), existente);
    misma.Personas = 6;
    EXPECT_EQ(GrabaReserva(t.app(), misma), ResultadoGrabaReserva::Grabada);
    EXPECT_EQ(LeeReserva(t.app(), existente)->Personas, 6);
    Reserva encima = nueva("12", QTime(20, 15), 45);
    EXPECT_EQ(GrabaReserva(t.app(), encima, true), ResultadoGrabaReserva::Grabada);
}

TEST_P(ReservasTest, TwoTillsBookingOneTableAtOnceCannotBothHaveIt)
{
    if (!isServer())
        GTEST_SKIP() << "one till alone writes the desktop database";
    test::TestApp otra(connectionString());
    CargaMesas(otra.app());
    for (int vuelta = 0; vuelta < 8; ++vuelta) {
        Reserva a = nueva("12", QTime(14, 0), 90, QDate(2024, 4, 1 + vuelta));
        Reserva b = a;
        b.Hora = QTime(14, 30);
        b.NombreCliente = QStringLiteral("Luis");
        std::latch salida(2);
        ResultadoGrabaReserva ra{}, rb{};
        std::thread t1([&] {
            salida.arrive_and_wait();
            ra = GrabaReserva(t.app(), a);
        });
        std::thread t2([&] {
            salida.arrive_and_wait();
            rb = GrabaReserva(otra.app(), b);
        });
        t1.join();
        t2.join();
        EXPECT_NE(ra, rb) << "vuelta " << vuelta;
        EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM Reservas WHERE fecha = ?"), {a.Fecha})
                      .integer(QStringLiteral("n")),
                  1);
    }
}

TEST_P(ReservasTest, ModifyingKeepsTheRowAndTerminatingAnOutsideOneTellsTheService)
{
    Reserva r = nueva("12", QTime(21, 0), 60);
    r.Observaciones = QStringLiteral("Cumpleaños");
    const qint64 n = guarda(r);
    db().execute(QStringLiteral("UPDATE Reservas SET reserva_cover = 'CM-77', StatusPalvo = 0 WHERE nReserva = ?"), {n});
    Reserva externa = *LeeReserva(t.app(), n);
    EXPECT_TRUE(externa.EsExterna());
    TerminaReserva(t.app(), externa, false, QStringLiteral("Se fueron"));
    EXPECT_EQ(LeeReserva(t.app(), n)->StatusPalvo, 3);
    EXPECT_EQ(LeeReserva(t.app(), n)->Status, 1);
    // The save that follows keeps the code; the notes come back unchanged.
    externa.Personas = 2;
    EXPECT_EQ(GrabaReserva(t.app(), externa, false, false), ResultadoGrabaReserva::Grabada);
    const Reserva despues = *LeeReserva(t.app(), n);
    EXPECT_EQ(despues.StatusPalvo, 3);
    EXPECT_EQ(despues.Personas, 2);
    EXPECT_EQ(despues.Observaciones, QStringLiteral("Cumpleaños"));
    EXPECT_EQ(despues.ObservacionesLocal, QStringLiteral("Se fueron"));
    TerminaReserva(t.app(), despues, true, QStringLiteral("Anulada"));
    EXPECT_EQ(LeeReserva(t.app(), n)->StatusPalvo, 4);
}

TEST_P(ReservasTest, TheSearchFiltersByStateTextAndDayWithBoundText)
{
    const QDate hoy(2024, 3, 5);
    Reserva a = nueva("12", QTime(21, 0), 60);
    a.Telefono = QStringLiteral("600123");
    const qint64 na = guarda(a);
    Reserva b = nueva("14", QTime(13, 0), 60, hoy.addDays(2));
    b.NombreCliente = QStringLiteral("Luis 60");
    const qint64 nb = guarda(b);
    const qint64 nc = guarda(nueva("14", QTime(21, 0), 60));
    CancelaReserva(t.app(), nc, QStringLiteral("no"));
    const auto numeros = [&](int estado, const QString &texto, bool solo) {
        QList<qint64> l;
        for (const Reserva &r : BuscaReservas(t.app(), {estado, texto, hoy, solo}))
            l << r.nReserva;
        return l;
    };
    EXPECT_EQ(numeros(1, QString(), true), QList<qint64>{na});
    EXPECT_EQ(numeros(0, QString(), true), (QList<qint64>{na, nc}));
    EXPECT_EQ(numeros(2, QString(), true), QList<qint64>{nc});
    EXPECT_EQ(numeros(1, QString(), false), (QList<qint64>{na, nb}));
    EXPECT_EQ(numeros(1, QStringLiteral("60"), false), (QList<qint64>{na, nb}));  // phone start, name piece
    EXPECT_EQ(numeros(0, QStringLiteral("O'Neill"), true), (QList<qint64>{na, nc}));
    EXPECT_TRUE(numeros(0, QStringLiteral("x' OR '1'='1"), false).isEmpty());
}

// The capital-letter keyboard types "MUÑOZ": the search finds a name
// whatever its case and accents, as typed or without the accents.
TEST_P(ReservasTest, TheSearchFindsANameWhateverItsCaseAndAccents)
{
    const QDate hoy(2024, 3, 5);
    Reserva a = nueva("12", QTime(21, 0), 60);
    a.NombreCliente = QStringLiteral("Pilar Muñoz");
    const qint64 na = guarda(a);
    Reserva b = nueva("14", QTime(21, 0), 60);
    b.NombreCliente = QStringLiteral("JOSÉ ÁLVAREZ");
    const qint64 nb = guarda(b);
    const auto numeros = [&](const QString &texto) {
        QList<qint64> l;
        for (const Reserva &r : BuscaReservas(t.app(), {1, texto, hoy, true}))
            l << r.nReserva;
        return l;
    };
    for (const char *texto : {"MUÑOZ", "muñoz", "MUNOZ", "munoz", "pilar mu"})
        EXPECT_EQ(numeros(QString::fromUtf8(texto)), QList<qint64>{na}) << texto;
    for (const char *texto : {"josé", "JOSE", "alvarez", "Álvarez"})
        EXPECT_EQ(numeros(QString::fromUtf8(texto)), QList<qint64>{nb}) << texto;
    EXPECT_TRUE(numeros(QStringLiteral("MUÑOZA")).isEmpty());
}

TEST_P(ReservasTest, SeatingOpensTheClosedTableWithThePrepaidLineInOneStep)
{
    Reserva r = nueva("12", QTime(10, 15), 60);
    r.Prepago = 2550;
    const qint64 n = guarda(r);
    EXPECT_EQ(SientaReserva(t.app(), n), ResultadoSentar::Sentada);
    db::Recordset mesa = db().query(QStringLiteral("SELECT * FROM DefMesas WHERE nMesa = '12'"));
    EXPECT_TRUE(mesa.yes(QStringLiteral("MesaAbierta")));
    EXPECT_EQ(mesa.integer(QStringLiteral("Comensales")), 4);
    EXPECT_EQ(mesa.text(QStringLiteral("Cliente")), QStringLiteral("0"));
    EXPECT_EQ(mesa.text(QStringLiteral("Prepago")), QStringLiteral("0"));
    EXPECT_EQ(mesa.text(QStringLiteral("Reserva")), QString::number(n));
    EXPECT_EQ(mesa.text(QStringLiteral("Operador")), QStringLiteral("7"));
    // The prepayment the till took travels with the table, no line.
    EXPECT_TRUE(DameLineasMesa(t.app(), QStringLiteral("12")).isEmpty());
    EXPECT_EQ(PrepagoDisponibleMesa(t.app(), QStringLiteral("12")), 2550);
    EXPECT_EQ(LeeReserva(t.app(), n)->Status, kReservaSentada);
    EXPECT_EQ(LeeReserva(t.app(), n)->StatusPalvo, 1);

    // The table now open: a second reservation of it writes nothing.
    const qint64 otra = guarda(nueva("12", QTime(12, 0), 60), true);
    EXPECT_EQ(SientaReserva(t.app(), otra), ResultadoSentar::MesaAbierta);
    EXPECT_EQ(LeeReserva(t.app(), otra)->Status, 1);
    EXPECT_EQ(SientaReserva(t.app(), guarda(nueva("-1", QTime(12, 0), 60))), ResultadoSentar::SinMesa);
    // An amount an older release only typed on an own reservation (no till
    // record) becomes a cash taking no closing counts, never a negative line.
    const qint64 propia = guarda(nueva("14", QTime(12, 0), 60));
    db().execute(QStringLiteral("UPDATE Reservas SET Prepago = 100, FechaHoraReserva = ? WHERE nReserva = ?"),
                 {QDate(2024, 5, 1), propia});
    EXPECT_EQ(SientaReserva(t.app(), propia), ResultadoSentar::Sentada);
    EXPECT_TRUE(DameLineasMesa(t.app(), QStringLiteral("14")).isEmpty());
    EXPECT_EQ(PrepagoDisponibleMesa(t.app(), QStringLiteral("14")), 100);
    EXPECT_EQ(test::FilasTexto(db(), QStringLiteral("SELECT Tipo, Importe, FormaPago, Momento, Z FROM PrepagosReserva "
                                                    "WHERE NReserva = %1").arg(propia)),
              (std::vector<QStringList>{{"COBRO", "100", "CON", "2024-05-01 00:00:00", "-1"}}));
    db().execute(QStringLiteral("UPDATE DefMesas SET MesaAbierta = ?, Reserva = '' WHERE nMesa = '14'"), {false});
    // What the outside service took is a line taking it off; a database
    // without the prepayment article gets it at the first such seating.
    db().execute(QStringLiteral("DELETE FROM MaestroArticulos WHERE Codigo = '0099'"));
    const qint64 m = guarda(nueva("14", QTime(13, 30), 60), true);
    db().execute(QStringLiteral("UPDATE Reservas SET Prepago = 100, reserva_cover = 'C9' WHERE nReserva = ?"), {m});
    EXPECT_EQ(SientaReserva(t.app(), m), ResultadoSentar::Sentada);
    db::Recordset prepago = DameLineasMesa(t.app(), QStringLiteral("14"));
    ASSERT_EQ(prepago.recordCount(), 1);
    prepago.moveFirst();
    EXPECT_EQ(prepago.text(QStringLiteral("Codigo")), QStringLiteral("0099"));
    EXPECT_EQ(prepago.text(QStringLiteral("Descripcion")), QStringLiteral("Prepago"));
    EXPECT_EQ(ACentimos(prepago.number(QStringLiteral("Precio"))), -100);
}

// A table the older release seated carries its typed amount as a negative
// line: the conversion makes it a taking and takes only that line away.
TEST_P(ReservasTest, AnOlderSeatedTablesNegativeLineBecomesATakingOnce)
{
    const qint64 n = guarda(nueva("12", QTime(10, 15), 60));
    // Seated as the older release did: a line of minus the typed amount.
    db().execute(QStringLiteral("UPDATE Reservas SET Prepago = 1250, reserva_cover = 'C1' WHERE nReserva = ?"), {n});
    ASSERT_EQ(SientaReserva(t.app(), n), ResultadoSentar::Sentada);
    db().execute(QStringLiteral("UPDATE Reservas SET reserva_cover = '0' WHERE nReserva = ?"), {n});
    LineaMesaNueva l;
    l.Caja = QStringLiteral("1");
    l.Cantidad = 1;
    l.Codigo = QStringLiteral("0101");
    l.Descripcion = QStringLiteral("Caña");
    l.NMESA = QStringLiteral("12");
    l.Precio = 1.5;
    l.Punitario = 1.5;
    l.TipoArticulo = QStringLiteral("N");
    InsertaLineaMesa(t.app(), l);
    const auto lineas = [&] {
        QStringList out;
        db::Recordset rs = DameLineasMesa(t.app(), QStringLiteral("12"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.text(QStringLiteral("codigo")) + u' ' + QString::number(ACentimos(rs.number(QStringLiteral("Precio"))));
        std::sort(out.begin(), out.end());
        return out;
    };
    ASSERT_EQ(lineas(), (QStringList{"0099 -1250", "0101 150"}));

    EXPECT_EQ(ConviertePrepagosTecleados(t.app(), QStringLiteral("1")), 1);
    EXPECT_EQ(lineas(), QStringList{"0101 150"});
    EXPECT_EQ(PrepagoDisponibleMesa(t.app(), QStringLiteral("12")), 1250);
    EXPECT_EQ(ConviertePrepagosTecleados(t.app(), QStringLiteral("1")), 0);
    EXPECT_EQ(test::FilasTexto(db(), QStringLiteral("SELECT Tipo, Importe, Z FROM PrepagosReserva")),
              (std::vector<QStringList>{{"COBRO", "1250", "-1"}}));
}

// What the prepayment holds on the till's record (its own takings, with an
// amount an older row held before the till recorded them) travels with the
// seated table and pays its sale, and so does an amount an older row only
// held (made a taking at seating); what the outside service took is a line
// taking it off. Only the till's own takings move its cash.
TEST_P(ReservasTest, TheSeatedTableCarriesWhatThePrepaymentHoldsOnce)
{
    struct Caso {
        const char *nombre;
        const char *cover;      // the outside service's key; "" the program's own
        Centimos guardado;      // the amount stored before the till recorded it
        Centimos tecleado;      // then typed in the editor
        Centimos enCaja;        // cash moved by that save
        Centimos descontado;    // what a line of the seated table takes off
        Centimos disponible;    // what stays to pay the table's sale
    };
    const Caso casos[] = {
        {"taken at the till", "", 0, 1500, 1500, 0, 1500},
        {"an older row raised", "", 1000, 1500, 500, 0, 1500},
        {"an older row kept", "", 1000, 1000, 0, 0, 1000},
        {"the outside service's", "C7", 2000, 2500, 0, 2500, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        VaciaMesa(t.app(), QStringLiteral("12"));
        db().execute(QStringLiteral("UPDATE DefMesas SET MesaAbierta = ? WHERE nMesa = '12'"), {false});
        Reserva r = nueva("12", QTime(10, 15), 60);
        const qint64 n = guarda(r, true);
        db().execute(QStringLiteral("UPDATE Reservas SET Prepago = ?, reserva_cover = ? WHERE nReserva = ?"),
                     {c.guardado, QString::fromLatin1(c.cover), n});
        r = *LeeReserva(t.app(), n);
        r.Prepago = c.tecleado;
        Centimos movido = -1;
        ASSERT_EQ(GrabaReserva(t.app(), r, true, true, &movido), ResultadoGrabaReserva::Grabada);
        EXPECT_EQ(movido, c.enCaja);
        ASSERT_EQ(SientaReserva(t.app(), n), ResultadoSentar::Sentada);
        db::Recordset lineas = DameLineasMesa(t.app(), QStringLiteral("12"));
        ASSERT_EQ(lineas.recordCount(), c.descontado > 0 ? 1 : 0);
        lineas.moveFirst();
        if (c.descontado > 0) {
            EXPECT_EQ(ACentimos(lineas.number(QStringLiteral("Precio"))), -c.descontado);
        }
        EXPECT_EQ(PrepagoRetenido(t.app(), n), c.disponible);
        EXPECT_EQ(PrepagoDisponibleMesa(t.app(), QStringLiteral("12")), c.disponible);
        // The table's sale uses it once: a second use finds it spent.
        if (c.disponible > 0) {
            EXPECT_EQ(AplicaPrepagoVenta(t.app(), QStringLiteral("12"), c.disponible), Centimos(0));
            EXPECT_FALSE(AplicaPrepagoVenta(t.app(), QStringLiteral("12"), 1).has_value());
            EXPECT_EQ(PrepagoRetenido(t.app(), n), 0);
            EXPECT_EQ(PrepagoDisponibleMesa(t.app(), QStringLiteral("12")), 0);
            EXPECT_EQ(LeeReserva(t.app(), n)->Status, kReservaFinalizada);
        }
    }
    const db::Recordset caja = db().query(QStringLiteral("SELECT SUM(Importe) AS total FROM MovCaja WHERE TMOVIMI = 'PREPAGO'"));
    EXPECT_EQ(ACentimos(caja.number(QStringLiteral("total"))), 2000);
}

TEST_P(ReservasTest, TheOutsideServicesRowsAreCompletedFromTheirOwnStart)
{
    // What the service's connector writes: its key, a table, no place.
    const auto conector = [&](int n, const char *mesa, QTime hora, int minutos, const char *cover) {
        db().execute(QStringLiteral("INSERT INTO Reservas (nReserva, mesa, fecha, hora, DuracionMin, nombre, status, "
                                    "avisado, reserva_cover, lugar) VALUES (?, ?, ?, ?, ?, 'Cover', 1, ?, ?, '')"),
                     {n, QString::fromLatin1(mesa), QDate(2024, 5, 12), hora, minutos, true,
                      cover ? QVariant(QString::fromLatin1(cover)) : QVariant()});
    };
    conector(70, "12", QTime(13, 0), 90, "CM-1");
    conector(71, "14", QTime(23, 0), 1500, "CM-2");  // 25 hours
    conector(72, "-1", QTime(13, 0), 60, "CM-3");
    conector(73, "99", QTime(13, 0), 60, "CM-4");    // a table not in the cache
    conector(74, "12", QTime(13, 0), 60, "0");       // never completed
    conector(75, "12", QTime(13, 0), 60, nullptr);   // nor without a key
    conector(76, "12", QTime(13, 0), 60, "");        // the program's own: completed too
    // One the editor saved without a place is the program's own as well.
    Reserva propia = nueva("14", QTime(20, 0), 60, QDate(2024, 5, 12));
    propia.Lugar.clear();
    const qint64 sinLugar = guarda(propia, true);
    EXPECT_EQ(db().query(QStringLiteral("SELECT reserva_cover FROM Reservas WHERE nReserva = ?"), {sinLugar})
                  .text(QStringLiteral("reserva_cover")),
              QString());
    // Every completed row counts (the sales screen's clock blinks for it),
    // the one whose table has no place too.
    EXPECT_EQ(CompletaReservasExternas(t.app()), 6);
    EXPECT_EQ(LeeReserva(t.app(), sinLugar)->Lugar, QStringLiteral("SAL"));
    EXPECT_FALSE(LeeReserva(t.app(), sinLugar)->EsExterna());
    const Reserva a = *LeeReserva(t.app(), 70);
    EXPECT_EQ(a.Lugar, QStringLiteral("SAL"));
    EXPECT_EQ(a.FechaContinuacion, QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    EXPECT_FALSE(a.Avisado);
    EXPECT_EQ(LeeReserva(t.app(), 71)->FechaContinuacion, QDateTime(QDate(2024, 5, 14), QTime(0, 0)));
    EXPECT_EQ(LeeReserva(t.app(), 72)->Lugar, QStringLiteral("Sin"));
    EXPECT_EQ(LeeReserva(t.app(), 73)->Lugar, QString());
    EXPECT_TRUE(LeeReserva(t.app(), 74)->Avisado);
    EXPECT_TRUE(LeeReserva(t.app(), 75)->Lugar.isEmpty());
    EXPECT_EQ(LeeReserva(t.app(), 76)->Lugar, QStringLiteral("SAL"));
    // The one without a place is completed again, and counts again; the
    // others stay as they are.
    EXPECT_EQ(CompletaReservasExternas(t.app()), 1);
    // A row another till gave a place after the list was read keeps it.
    db().execute(QStringLiteral("UPDATE Reservas SET lugar = 'TER', avisado = ? WHERE nReserva = 73"), {true});
    EXPECT_FALSE(CompletaReservaExterna(t.app(), 73));
    EXPECT_EQ(LeeReserva(t.app(), 73)->Lugar, QStringLiteral("TER"));
    EXPECT_TRUE(LeeReserva(t.app(), 73)->Avisado);
}

TPV_ENGINE_TEST_SUITE(ReservasTest);

} // namespace
