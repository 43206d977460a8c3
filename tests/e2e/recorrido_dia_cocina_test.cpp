// A chapter of the demo bar's day: the set menu of table 15 in the kitchen.
#include "recorrido_dia.h"
#include "state/parametros_cocina.h"
#include "state/parametros_filas_creadas.h"
#include <QTimer>

namespace tpv {
namespace {

using test::RecorridoDia;

// On table 15: the set menu with a dish of each course to the kitchen, a
// burger with modifiers, a sent dish moved to the second course, the menu's
// card printed, a dish qualified from the review, a new extra and a combined
// toast.
TEST_P(RecorridoDia, TheSetMenuGoesToTheKitchenCourseByCourse)
{
    // The review of the set menu, from the modify key of the table's menu
    // line: `enRevision` works on the review, which is then accepted with the
    // menu; `aviso` answers the kitchen's notice that follows.
    const auto revisaMenu = [&](const std::function<void(FrmMuestraMenus &)> &enRevision,
                                const std::function<void(QDialog &)> &aviso) {
        // Each handler queues the next dialog before it presses the key that opens it, so the
        // nesting follows the path line dialog, FrmMenus, FrmMuestraMenus. A press moved ahead of
        // its expectation would open a dialog nobody answers.
        espera(QStringLiteral("FrmModificarLinea"), [&](QDialog &d) {
            dialogos->expect(QStringLiteral("FrmMenus"), [&](QDialog &m) {
                auto &menus = static_cast<FrmMenus &>(m);
                dialogos->expect(QStringLiteral("FrmMuestraMenus"), [&](QDialog &r) {
                    auto &revision = static_cast<FrmMuestraMenus &>(r);
                    // Both callers work on row 1 of the review grid, so it needs at least two
                    // rows. A failed ASSERT leaves just this lambda, not the test; the checks made
                    // after the dialogs still run.
                    ASSERT_GT(revision.MshBasico->rowCount(), 1);
                    enRevision(revision);
                    pulsa(revision.Command2);
                });
                pulsa(menus.Command2);
                // Queued after the review has closed and right before the menu is accepted, since
                // it is this last press that brings the kitchen's notice.
                dialogos->expect(QStringLiteral("FrmMensajeTiempo"), aviso);
                pulsa(menus.Command1);
            });
            static_cast<FrmModificarLinea &>(d).botonmodifica[7]->click();
        });
        pulsaLineaMenu();
        // A dialog that never opened would leave its handler, and the checks inside it, unrun.
        // This turns that into a failure before the caller looks at its own flags.
        dialogos->verifyAllShown();
    };
    // The steps build on one another. The menu served here is the one moved, qualified and
    // compared against later, so a step taken out or moved changes what the following ones find on
    // table 15.
    recorre({
        {"la entrada de ANA, con la impresora de tickets en COM1", [&] { entraEnCaja(); }},
        {"en la mesa 15, el menú del día con un plato de cada curso, a la cocina",
         [&] {
             const QString mesaMenu = QStringLiteral("15");
             eligeEnPlano(mesaMenu);
             auto &v = ventas();
             QStringList elegidos;
             // The handler is queued first; the Return after code 1051 opens the dialog and runs
             // it. `elegidos` lives outside the lambda because it is checked once that key press
             // is over.
             espera(QStringLiteral("FrmMenus"), [&](QDialog &d) {
                 auto &menus = static_cast<FrmMenus &>(d);
                 EXPECT_EQ(menus.Label1->text(), QStringLiteral("Platos para 1 Menú del día"));
                 ASSERT_EQ(menus.MSHTiposPlatos->columnCount(), 3);
                 EXPECT_EQ(menus.MSHTiposPlatos->item(0, 0)->text(), QStringLiteral("Primeros"));
                 // One dish a course: each press moves on to the next course.
                 for (const int boton : {0, 1, 2}) {
                     // The caption must be read before the press: the press turns the page to the
                     // next course, and the same keys then carry other dishes. Key 1 is thus read
                     // on the second course and key 2 on the third.
                     elegidos << menus.Plato[size_t(boton)]->caption();
                     pulsa(menus.Plato[size_t(boton)]);
                 }
                 // Columns count from 0, so with three courses the last is 2. The third press has
                 // no course to move on to and the column stays there.
                 EXPECT_EQ(menus.ColumnaActual, 2);
                 EXPECT_EQ(menus.lblCantidad[2]->text(), QStringLiteral("1"));
                 pulsa(menus.Command1);
             });
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("1051"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             EXPECT_EQ(elegidos, (QStringList{QStringLiteral("HUEVOS ROTOS"), QStringLiteral("CROQUETAS"),
                                              QStringLiteral("TARTA QUESO")}));
             // Each entry reads code, "x", quantity. The menu's own line comes first and its
             // dishes follow in course order: 0405, 0402, 0501.
             EXPECT_EQ(lineasGuardadas(mesaMenu), (QStringList{QStringLiteral("1051x1"), QStringLiteral("0405x1"),
                                                               QStringLiteral("0402x1"), QStringLiteral("0501x1")}));
             {
                 // The menu is charged; its dishes go at no price, each in its course.
                 db::Recordset rs = DameLineasMesa(*app, mesaMenu);
                 // A line becomes "type|course|price". The menu's line gives "M||12.5", with its
                 // Grupo left blank so that its value is not part of the check; the first dish
                 // gives "P|1|0".
                 QStringList lineas;
                 for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                     lineas << rs.text(QStringLiteral("TipoArticulo")) + u'|'
                                   + (rs.text(QStringLiteral("TipoArticulo")) == u"M" ? QString() : rs.text(QStringLiteral("Grupo")))
                                   + u'|' + QString::number(rs.number(QStringLiteral("Precio")));
                 EXPECT_EQ(lineas, (QStringList{QStringLiteral("M||12.5"), QStringLiteral("P|1|0"),
                                                QStringLiteral("P|2|0"), QStringLiteral("P|3|0")}));
             }
             enviaACocina();
             const auto enviadas = DameCocinaLineasMesa(*app, mesaMenu);
             // Four flags: the menu's line and its three dishes, the menu being marked as sent
             // too. The count is checked first because the loop below would pass on an empty
             // result.
             EXPECT_EQ(enviadas.size(), 4);
             for (const bool enviada : enviadas)
                 EXPECT_TRUE(enviada);
         }},
        {"en la mesa 15, una hamburguesa sin cebolla, con queso y huevo",
         [&] {
             const QString mesaMenu = QStringLiteral("15");
             auto &v = ventas();
             // The table already holds the menu. Comparing with `antes` plus the new lines shows
             // both that the burger was added at the end and that the earlier lines were left as
             // they were.
             const QStringList antes = lineasGuardadas(mesaMenu);
             QString total;
             espera(QStringLiteral("FrmFastFood"), [&](QDialog &d) {
                 auto &f = static_cast<FrmFastFood &>(d);
                 // The extras first: cheese, bacon and egg.
                 ASSERT_EQ(f.BtArticulo[0]->caption(), QStringLiteral("Queso"));
                 // Keys are pressed by index, so these captions guard the meaning of 0 and 2. If
                 // the demo's extras were reordered the step would stop here instead of failing
                 // later on codes and prices.
                 ASSERT_EQ(f.BtArticulo[2]->caption(), QStringLiteral("Huevo"));
                 // The panel is drawn once, 100 ms after the last touch.
                 const auto dibujado = [&] {
                     // Timer2 is still running while a drawing is pending. Waiting for it to stop,
                     // two seconds at most, is what lets the next lines read captions and labels
                     // of the new page and not of the old one.
                     EXPECT_TRUE(QTest::qWaitFor([&] { return !f.Timer2->isActive(); }, 2000));
                 };
                 pulsa(f.BtArticulo[0]);
                 pulsa(f.BtArticulo[2]);
                 dibujado();
                 EXPECT_TRUE(f.LblCantidades[2]->isVisible());
                 pulsa(f.Option1[0]);
                 // "Básicos" lights at once; the extras stay until the drawing.
                 EXPECT_EQ(f.Option1[0]->foreColor(), QColor(255, 255, 255));
                 EXPECT_EQ(f.Option1[1]->foreColor(), QColor(28, 28, 28));
                 // Key 0 keeps the caption of the page being left until the drawing is done. After
                 // dibujado() the same key reads "Cebolla", which is why the wait has to come
                 // before the next press on it.
                 EXPECT_EQ(f.BtArticulo[0]->caption(), QStringLiteral("Queso"));
                 dibujado();
                 ASSERT_EQ(f.BtArticulo[0]->caption(), QStringLiteral("Cebolla"));
                 // On this page a press takes an ingredient out instead of adding one: the onion
                 // ends up as 1103x-1 among the saved lines.
                 pulsa(f.BtArticulo[0]);
                 dibujado();
                 EXPECT_EQ(f.Label6->text(), QStringLiteral("1,20"));
                 // Kept in a variable of the step, so that it can be compared after the dialog has
                 // closed.
                 total = f.Label7->text();
                 pulsa(f.Command1);
             });
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("1052"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             EXPECT_EQ(total, QStringLiteral("8,70"));
             // The burger is one line and each change is a line of its own, with -1 for what is
             // left out. The onion was pressed last yet comes before cheese and egg, so the saved
             // order is not the order of the presses.
             const QStringList hamburguesa{QStringLiteral("1052x1"), QStringLiteral("1103x-1"), QStringLiteral("1111x1"),
                                           QStringLiteral("1113x1")};
             EXPECT_EQ(lineasGuardadas(mesaMenu), antes + hamburguesa);
             db::Recordset rs = DameLineasMesa(*app, mesaMenu);
             // The prefix "11" picks out the modifiers: the menu (1051), the burger (1052) and the
             // dishes (04.., 05..) do not start with it. Prices are added without their
             // quantities, so the total of 1.5 also needs the onion's price to be 0.
             double importe = 0;
             for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                 if (rs.text(QStringLiteral("Codigo")).startsWith(QStringLiteral("11")))
                     importe += rs.number(QStringLiteral("Precio"));
             EXPECT_DOUBLE_EQ(importe, 1.5);  // cheese and egg; the onion left out costs nothing
         }},
        {"en la mesa 15, un plato del menú ya enviado pasa a segundos y la cocina recibe su aviso",
         [&] {
             // The call comes before the review because the change slip is printed while the menu
             // is accepted; the returned path is the file read back below.
             const QString dispositivo = cocinaEnPuerto(QStringLiteral("menu.prn"));
             bool avisado = false;
             revisaMenu(
                 [&](FrmMuestraMenus &revision) {
                     EXPECT_EQ(revision.MshBasico->item(1, 1)->text(), QStringLiteral("Primeros"));
                     // Row 1 has to be chosen before Command3 is pressed, as the course change
                     // applies to the chosen dish.
                     revision.pulsaFila(1);
                     dialogos->expect(QStringLiteral("FRmCambioPlatos"), [](QDialog &c) {
                         auto &cursos = static_cast<FRmCambioPlatos &>(c);
                         // Rows count from 0, so row 1 is the second course. Choosing it is
                         // enough: no accept key is pressed here, and the review already reads
                         // "Segundos" when Command3 returns.
                         cursos.pulsaFila(cursos.MSHPlatos, 1);
                     });
                     pulsa(revision.Command3);
                     EXPECT_EQ(revision.MshBasico->item(1, 1)->text(), QStringLiteral("Segundos"));
                 },
                 [&](QDialog &t) {
                     EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje,
                               QStringLiteral("Producto Modificado en cocina . Correctamente"));
                     // The text check above runs only if the notice is shown. The flag, checked
                     // after the review, proves that it was.
                     avisado = true;
                     t.accept();
                 });
             EXPECT_TRUE(avisado);
             QFile impreso(dispositivo);
             ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
             const QByteArray slip = impreso.readAll();
             EXPECT_TRUE(slip.contains("Se ha MODIFICADO el siguiente articulo")) << slip.toStdString();
             // The slip names the old course before the words "Articulo modificado" and the new
             // one after them, so the positions tell the move from first to second course and not
             // the reverse.
             EXPECT_LT(slip.indexOf("Primeros"), slip.indexOf("Articulo modificado")) << slip.toStdString();
             EXPECT_GT(slip.indexOf("Segundos"), slip.indexOf("Articulo modificado")) << slip.toStdString();
             // The dish stays sent, now in the second course.
             db::Recordset rs = DameLineasMesa(*app, QStringLiteral("15"));
             // The checks on the dish sit inside an `if`; without this flag a table that had lost
             // 0405 would pass unnoticed.
             bool hallado = false;
             for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                 if (rs.text(QStringLiteral("Codigo")) == u"0405") {
                     hallado = true;
                     // The dish was stored with Grupo 1 when the menu was served. Now it has 2
                     // while COCINA stays true, so the move does not turn it back into a dish
                     // waiting to be sent.
                     EXPECT_EQ(rs.text(QStringLiteral("Grupo")), QStringLiteral("2"));
                     EXPECT_TRUE(rs.yes(QStringLiteral("COCINA")));
                 }
             EXPECT_TRUE(hallado);
         }},
        {"en la mesa 15, la carta del menú del día sale por la impresora de tickets",
         [&] {
             eligeEnPlano(QStringLiteral("15"));
             const QString puerto = carpeta.filePath(QStringLiteral("puerto_ticket.prn"));
             // The file starts empty, so what is read at the end of the step was printed after
             // this point.
             QFile(puerto).open(QIODevice::WriteOnly | QIODevice::Truncate);
             // The port name is tied to a file path in the machine settings, and PuertoTicket then
             // names that port. Both are needed for the card to land in the file.
             app->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                                QStringLiteral("COM1"), puerto);
             app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
             // The dialogs are queued in the order they appear, options first and menu setup next.
             // Nothing opens until CmdOpciones is pressed at the end of the step.
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 auto &o = static_cast<FrmOpciones &>(d);
                 pulsa(o.Command24);
                 pulsa(o.cmdCancelar);
             });
             espera(QStringLiteral("FrmConfiguraMenu"), [&](QDialog &d) {
                 auto &f = static_cast<FrmConfiguraMenu &>(d);
                 f.Cmbimpresoras->addItem(QStringLiteral("TICKET"));
                 // The entry just added is the last one, at count() - 1, whatever number of
                 // printers the list already had.
                 f.Cmbimpresoras->setCurrentIndex(f.Cmbimpresoras->count() - 1);
                 // The question names the place the table belongs to, so the expected text is
                 // built from the table list instead of being written out.
                 const QString lugar = app->state<CatalogoMesas>().ListaMesas.at(15).Nombre;
                 esperaMensaje(QStringLiteral("¿Se desea imprimir el menu seleccionado para la zona de trabajo ") + lugar
                               + u'?');
                 dialogos->expect(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &k) {
                     EXPECT_EQ(static_cast<FrmCambiaCantidad &>(k).Titulo(), QStringLiteral("¿cuantos menus desea imprimir?"));
                     // Accepted without typing a number, so the dialog's starting quantity is the
                     // one used.
                     k.done(QDialog::Accepted);
                 });
                 // Enter in the menu list moves on to the grid.
                 QTest::keyClick(f.LslMenus, Qt::Key_Return);
                 EXPECT_EQ(f.focusWidget(), f.MSHComponentes);
                 pulsa(f.Command9);
                 pulsa(f.Command6);
             });
             pulsa(ventas().CmdOpciones);
             dialogos->verifyAllShown();
             QFile impreso(puerto);
             ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
             // The printout is searched for pieces and not compared whole: the column heading with
             // its exact spacing, then a course title between asterisks.
             const QByteArray bytes = impreso.readAll();
             EXPECT_TRUE(bytes.contains("Articulo                       PVP")) << bytes.toStdString();
             EXPECT_TRUE(bytes.contains("* Primeros *")) << bytes.toStdString();
         }},
        {"en la mesa 15, un plato del menú ya enviado lleva «Al punto» desde la revisión",
         [&] {
             eligeEnPlano(QStringLiteral("15"));
             // The flag has two uses: it stops the three loops below at the first match, so a
             // single cell is chosen, and it proves afterwards that the qualifier was found.
             bool calificado = false;
             revisaMenu(
                 [&](FrmMuestraMenus &revision) {
                     revision.pulsaFila(1);
                     dialogos->expect(QStringLiteral("FRmModificadores2"), [&](QDialog &c) {
                         auto &f = static_cast<FRmModificadores2 &>(c);
                         // "Al punto", in whichever group shows it.
                         for (int g = 0; g < f.CmdCalifica1.size() && !calificado; ++g) {
                             // A hidden group key is not used, but the grid is still searched, as
                             // it may show qualifiers without a group having been chosen.
                             if (f.CmdCalifica1[g]->isVisible())
                                 f.CmdCalifica1_Click(g);
                             // QTableWidget::item() returns null for a cell that was never filled,
                             // hence the test of the pointer before its text is read.
                             for (int i = 0; i < f.Modificadores->rowCount() && !calificado; ++i)
                                 for (int j = 0; j < f.Modificadores->columnCount() && !calificado; ++j)
                                     if (f.Modificadores->item(i, j)
                                         && f.Modificadores->item(i, j)->text() == u"Al punto") {
                                         f.Modificadores_Click(i, j);
                                         calificado = true;
                                     }
                         }
                         pulsa(f.Command1);
                     });
                     pulsa(revision.Command1);
                     // Column 7 of the review shows "SI" once the qualifier dialog has closed,
                     // before the review itself is accepted.
                     EXPECT_EQ(revision.MshBasico->item(1, 7)->text(), QStringLiteral("SI"));
                 },
                 [](QDialog &t) { t.accept(); });
             EXPECT_TRUE(calificado);
             // The dish keeps the qualifier on the table.
             db::Recordset rs = DameLineasMesa(*app, QStringLiteral("15"));
             bool hallado = false;
             // The `||` keeps a match found on an earlier line, so another 0405 without the
             // qualifier would not undo it. "Al punto" is stored on the line by its code, 2.
             for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                 if (rs.text(QStringLiteral("Codigo")) == u"0405")
                     hallado = hallado || rs.integer(QStringLiteral("calificador1")) == 2;
             EXPECT_TRUE(hallado);
         }},
        {"en la mesa 15, la tecla Extra de la hamburguesa crea un extra nuevo en su grupo",
         [&] {
             auto &v = ventas();
             QString codigo;
             espera(QStringLiteral("FrmFastFood"), [&](QDialog &d) {
                 auto &f = static_cast<FrmFastFood &>(d);
                 // Queued inside the burger's handler because Command3 of that dialog opens the
                 // form for the new extra.
                 dialogos->expect(QStringLiteral("FrmNuevoArticulo"), [&](QDialog &n) {
                     auto &s = static_cast<FrmNuevoArticulo &>(n);
                     EXPECT_EQ(s.Label5->text(), QStringLiteral("Creación de un nuevo Extra."));
                     EXPECT_EQ(s.GExtras->currentText(), QStringLiteral("Extras de hamburguesa"));
                     // The family is looked up by its code, not by a fixed position. The choice
                     // has to come before the new article's code is read, since that code begins
                     // with the family's: "04" and more digits.
                     s.eligeFamilia(s.List1.indexOf(QStringLiteral("04")));
                     codigo = s.lblcodigo->text();
                     EXPECT_TRUE(codigo.startsWith(QStringLiteral("04")));
                     s.txtNombre[1]->setText(QStringLiteral("Pepinillos"));
                     // The price is typed with a decimal comma, the same form the burger dialog
                     // uses for its amounts.
                     s.txtNombre[3]->setText(QStringLiteral("0,60"));
                     pulsa(s.FpGrabar);
                 });
                 pulsa(f.Command3);
                 pulsa(f.Command2);
             });
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("1052"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             // One row must tie the new article to extras group 1, the group the form showed as
             // "Extras de hamburguesa". The ASSERT on the count comes first so that the field is
             // not read from an empty result.
             db::Recordset rs = app->state<DataEnvironment>().Connection1().execute(
                 QStringLiteral("SELECT CodExtras FROM Extras WHERE CodArticulo = ?"), {codigo});
             ASSERT_EQ(rs.recordCount(), 1);
             EXPECT_EQ(rs.integer(QStringLiteral("CodExtras")), 1);
             // The next burger offers it among its extras.
             espera(QStringLiteral("FrmFastFood"), [&](QDialog &d) {
                 auto &f = static_cast<FrmFastFood &>(d);
                 // Cheese stood on key 0 in the earlier burger step. From here on the new extra
                 // takes that place, so steps that press extras by index have to run before this
                 // one. The name typed as "Pepinillos" is shown in capitals.
                 EXPECT_EQ(f.BtArticulo[0]->caption(), QStringLiteral("PEPINILLOS"));  // order 0 comes first
                 pulsa(f.Command2);
             });
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("1052"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
         }},
        {"en la mesa 15, una tostada elegida con tomate en el selector de combinaciones",
         [&] {
             auto &v = ventas();
             const QStringList antes = lineasGuardadas(QStringLiteral("15"));
             espera(QStringLiteral("FrmCombinado"), [&](QDialog &d) {
                 auto &f = static_cast<FrmCombinado &>(d);
                 EXPECT_EQ(f.Etiqueta->text(), QStringLiteral("Combinación para Tostada"));
                 // The list is matched whole and in order because the key pressed below is chosen
                 // by its index: key 0 goes with 1121, the tomato.
                 ASSERT_EQ(f.CodigosOpciones, (QStringList{QStringLiteral("1121"), QStringLiteral("1122"), QStringLiteral("X")}));
                 EXPECT_EQ(f.FpCombinaB[0]->caption(), QStringLiteral(" con tomate"));
                 EXPECT_EQ(f.LblPreciob[0]->text(), QStringLiteral("2,00"));
                 pulsa(f.FpCombinaB[0]);
             });
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("0306"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             // The chosen option joins the article's code instead of getting a line of its own as
             // the burger's changes do: "0306" followed by "1121" gives "03061121", one unit.
             EXPECT_EQ(lineasGuardadas(QStringLiteral("15")), antes + QStringList{QStringLiteral("03061121x1")});
         }},
    });
}

// The terrace profile chosen on the tablets screen: its kitchen printer
// (COCINA on LPT2) takes the place of the default profile's at once, and
// the next dish sent to the kitchen prints there.
TEST_P(RecorridoDia, AKitchenProfileChosenOnTheTabletsScreenPrintsOnItsPrinters)
{
    // Set in the first step and read in the last; it is declared out here because the steps share
    // it by reference.
    QString terraza;
    // Lists the kitchen printers in force in the running program as "code printer", for example
    // "COCINA LPT2". It reads the program's state and not the tables, so it shows whether a change
    // has taken effect.
    const auto impresoras = [&] {
        QStringList l;
        for (const ImpresoraRemota &e : app->state<EstadoDespachoCocina>().ListaImpresorasRemotas)
            l << e.Codigo + u' ' + e.impresora;
        return l;
    };
    recorre({
        {"la entrada de ANA, con la cocina del perfil de terraza en LPT2",
         [&] {
             entraEnCaja();
             terraza = carpeta.filePath(QStringLiteral("terraza.prn"));
             // Created empty, so that any content found in the last step comes from a dish printed
             // there.
             ASSERT_TRUE(QFile(terraza).open(QIODevice::WriteOnly | QIODevice::Truncate));
             app->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                                QStringLiteral("LPT2"), terraza);
             // The profile has code 2, and the printer added below belongs to it through Grupo 2.
             // The two rows go through different connections, base() and Connection2.
             base().execute(QStringLiteral("INSERT INTO ImpresorasRemotasPerfiles (Codigo, Descripcion, Dias, HoraInicio, "
                                           "HoraFin, Emergencias, Lugares, TicketPda, FacturaPda) "
                                           "VALUES (2, 'Terraza', 'LMXJVSD', '00:00', '23:59', ?, '', '', '')"),
                            {false});
             app->state<DataEnvironment>().Connection2().execute(
                 QStringLiteral("INSERT INTO ImpresorasCocina (Codigo, Impresora, ImpresionDirecta, Emergencias, Grupo) "
                                "VALUES ('COCINA', 'LPT2', 0, 0, 2)"));
             // Adding the rows is not enough to change the printers in use. This is the starting
             // point that gives the check after the choice its value.
             EXPECT_FALSE(impresoras().contains(QStringLiteral("COCINA LPT2")));
         }},
        {"las opciones abren el control de tablets, donde se elige el perfil de terraza y se graba",
         [&] {
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 auto &opciones = static_cast<FrmOpciones &>(d);
                 espera(QStringLiteral("FrmTabletsWeb"), [&](QDialog &w) {
                     auto &tablets = static_cast<FrmTabletsWeb &>(w);
                     // The default profile a new database starts with is offered too.
                     EXPECT_GT(tablets.Combo1->findText(QStringLiteral("Defecto")), 0);
                     // findText() gives -1 when the text is missing. Requiring more than 0 also
                     // rules out the first entry of the list.
                     const int i = tablets.Combo1->findText(QStringLiteral("Terraza"));
                     ASSERT_GT(i, 0);
                     tablets.Combo1->setCurrentIndex(i);
                     // Qt emits activated() when a user picks an entry, not when setCurrentIndex()
                     // changes it, so the signal is sent by hand for the screen to react as it
                     // would to a real choice.
                     emit tablets.Combo1->activated(i);
                     bool hecho = false;
                     dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &m) {
                         EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Cambio realizado con exito."));
                         hecho = true;
                         m.accept();
                     });
                     // Both this message and the timed notice above must be queued before the save
                     // key is pressed, because they answer that one press.
                     esperaMensaje(QStringLiteral("Este cambio empezara a funcionar en el proximos reinicio del sistema."));
                     pulsa(tablets.SonicClickUltra11);
                     EXPECT_TRUE(hecho);
                     pulsa(tablets.Command3);
                 });
                 pulsa(opciones.SonicClickUltra4);
                 // Leaving the options by the cancel key does not undo the profile saved on the
                 // tablets screen, as the checks after it show.
                 pulsa(opciones.cmdCancelar);
             });
             pulsa(ventas().CmdOpciones);
             dialogos->verifyAllShown();
             EXPECT_EQ(app->state<ParametrosFilasCreadas>().CocinaPerfil, 2);
             // The whole list is compared, not just searched: the terrace printer must have
             // replaced those of the former profile and not been added to them.
             EXPECT_EQ(impresoras(), QStringList{QStringLiteral("COCINA LPT2")});
         }},
        {"unas bravas de la mesa 14 enviadas a cocina salen por la impresora de la terraza",
         [&] {
             sirveMesa(QStringLiteral("14"), {QStringLiteral("0303")});
             enviaACocina();
             QFile f(terraza);
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             EXPECT_FALSE(f.readAll().isEmpty());
         }},
    });
}

// On table 12: a kitchen note the dialog does not offer is typed on the new
// note key and chosen for the line at once.
TEST_P(RecorridoDia, ANewKitchenNoteTypedOnTheNotesDialogGoesOnTheLine)
{
    const QString mesa = QStringLiteral("12");
    recorre({
        {"la entrada de ANA", [&] { entraEnCaja(); }},
        {"en la mesa 12, la tecla de notas crea «Sin gluten» y la elige para la línea",
         [&] {
             eligeEnPlano(mesa);
             auto &v = ventas();
             pulsa(v.panelArticulos->BtArticulo[0]);
             // With a single line on the table, the click on the grid further down can only mean
             // this article.
             ASSERT_EQ(lineasGuardadas(mesa).size(), 1);
             espera(QStringLiteral("FrmModificarLinea"), [&](QDialog &d) {
                 espera(QStringLiteral("FrmModificaciones"), [&](QDialog &m) {
                     auto &notas = static_cast<FrmModificaciones &>(m);
                     // Three dialogs deep: the line dialog opens the notes, and their Command2
                     // opens the prompt for a new one. Each is expected before the press that
                     // brings it up.
                     espera(QStringLiteral("FrmNuevoCliente"), [&](QDialog &p) {
                         auto &prompt = static_cast<FrmNuevoCliente &>(p);
                         // The prompt works in several modes and takes its wording from the shared
                         // TextoMensaje. The mode and the start of the text show that it was
                         // opened to create a qualifier; the family name that follows is not
                         // compared.
                         EXPECT_EQ(prompt.Modo(), ModoCliente::Calificador);
                         EXPECT_TRUE(app->state<EstadoDialogos>().TextoMensaje.startsWith(
                             QStringLiteral("Crear nuevo calificador en la familia ")));
                         prompt.txtTexto->setText(QStringLiteral("Sin gluten"));
                         pulsa(prompt.FpGrabar);
                     });
                     pulsa(notas.Command2);
                     // The demo's notes take codes 1 to 5: the new one is 6,
                     // offered with the food notes.
                     if (notas.CmdCalifica1->isVisible())
                         pulsa(notas.CmdCalifica1);
                     bool elegida = false;
                     for (int fila = 0; fila < notas.Modificadores->rowCount(); ++fila)
                         for (int col = 0; col < notas.Modificadores->columnCount(); ++col) {
                             const QTableWidgetItem *item = notas.Modificadores->item(fila, col);
                             if (item && item->text() == QStringLiteral("Sin gluten")) {
                                 // The click is sent to the viewport because that is the widget
                                 // that receives a table's mouse events, and visualItemRect()
                                 // gives its rectangle in viewport coordinates.
                                 QTest::mouseClick(notas.Modificadores->viewport(), Qt::LeftButton, {},
                                                   notas.Modificadores->visualItemRect(item).center());
                                 elegida = true;
                             }
                         }
                     EXPECT_TRUE(elegida);
                     pulsa(notas.Command1);
                 });
                 static_cast<FrmModificarLinea &>(d).botonmodifica[4]->click();
             });
             // The whole chain of dialogs starts with this click on row 1 of the sales grid, where
             // the line just served is shown, so it comes after all the expectations.
             QTest::mouseClick(v.Prueba->viewport(), Qt::LeftButton, {}, v.Prueba->visualItemRect(v.Prueba->item(1, 1)).center());
             dialogos->verifyAllShown();
             EXPECT_EQ(base().query(QStringLiteral("SELECT Codigo FROM Calificadores WHERE Descripcion = 'Sin gluten'"))
                           .text(QStringLiteral("Codigo")),
                       QStringLiteral("6"));
             db::Recordset rs = DameLineasMesa(*app, mesa);
             // The line keeps the note by its code, the same 6 found in Calificadores above, so
             // creating the note and choosing it are both proved.
             EXPECT_EQ(rs.integer(QStringLiteral("Calificador1")), 6);
         }},
    });
}

// On table 14, the kitchen printer unplugged: the kitchen key tells the
// dish did not reach the kitchen and leaves it new; the printer back, the
// quick cash key sends it first and then stores the sale.
TEST_P(RecorridoDia, ADishThePrinterDidNotTakeGoesWithTheNextPayKey)
{
    const QString mesa = QStringLiteral("14");
    QString cocina;
    // Counts the lines still to be sent: a flag of false adds 1, true adds 0.
    const auto nuevas = [&] {
        int n = 0;
        for (const bool enviada : DameCocinaLineasMesa(*app, mesa))
            n += enviada ? 0 : 1;
        return n;
    };
    // The take-away question is expected only when the program is going to ask it. Queued without
    // that condition, it would make verifyAllShown() fail. It is called again before each key that
    // sends to the kitchen.
    const auto llevar = [&] {
        if (PreguntaParaLlevar(*app))
            dialogos->expect(QStringLiteral("Dialog"), ScriptedDialogs::clickButton(QStringLiteral("Command2")));
    };
    recorre({
        {"la entrada de ANA, con la cocina en LPT1 y el envío automático al cobrar",
         [&] {
             entraEnCaja();
             cocina = cocinaEnPuerto(QStringLiteral("cocina.prn"));
             // With this setting on, the pay and pre-ticket keys of the later steps send pending
             // dishes by themselves; no step after the failed one presses the kitchen key.
             app->state<ParametrosCocina>().CocinaAuto = true;
         }},
        {"sin la impresora de cocina, la tecla de cocina lo dice y las bravas siguen por enviar",
         [&] {
             // The port now points into a folder that does not exist. Opening a file for writing
             // does not create its folder, so the print fails much as with an unplugged printer.
             app->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                                QStringLiteral("LPT1"), carpeta.filePath(QStringLiteral("falta/cocina.prn")));
             sirveMesa(mesa, {QStringLiteral("0303")});
             llevar();
             QString aviso;
             dialogos->expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                 // Copied while the dialog is open, because TextoMensaje is shared by the
                 // program's messages and a later one can replace it.
                 aviso = app->state<EstadoDialogos>().TextoMensaje;
                 d.accept();
             });
             pulsa(ventas().CmdCocina);
             dialogos->verifyAllShown();
             EXPECT_TRUE(aviso.startsWith(QStringLiteral("No se ha podido enviar a COCINA. Sus productos quedan "
                                                         "pendientes de envío: 1 ")))
                 << aviso.toStdString();
             // The dish must stay unsent, since that is what makes the next step's pay key send
             // it. The real printer file, still at size 0, shows that nothing slipped through.
             EXPECT_EQ(nuevas(), 1);
             EXPECT_EQ(QFileInfo(cocina).size(), 0);
         }},
        {"con la impresora de vuelta, el cobro rápido manda las bravas a cocina y cobra la mesa",
         [&] {
             app->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                                QStringLiteral("LPT1"), cocina);
             // The count is taken before the payment and compared as one more, so sales already
             // stored for this table do not matter.
             const int ventasAntes =
                 base().query(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Mesa = ?"), {mesa}).integer(
                     QStringLiteral("n"));
             llevar();
             pulsa(ventas().FpContado);
             dialogos->verifyAllShown();
             // One press has to do three things: print the dish, empty the table and store the
             // sale. Each is checked on its own.
             EXPECT_GT(QFileInfo(cocina).size(), 0);
             EXPECT_EQ(lineasGuardadas(mesa).size(), 0);
             EXPECT_EQ(base().query(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Mesa = ?"), {mesa})
                           .integer(QStringLiteral("n")),
                       ventasAntes + 1);
         }},
        {"en la mesa 12, el preticket manda antes las bravas a cocina y lo dice",
         [&] {
             const QString otra = QStringLiteral("12");
             // The cash key's notice of the step before is seen first.
             bool visto = !ventas().TimerMensajeCocina->isActive();
             if (!visto)
                 dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
                     visto = true;
                     d.accept();
                 });
             // qWaitFor() keeps processing events, which lets the timer fire; if the notice was
             // already over, `visto` is true and this returns at once.
             EXPECT_TRUE(QTest::qWaitFor([&] { return visto; }, 5000));
             // Both files may already hold earlier printouts, so the step notes their sizes and
             // later asks for growth, not just for content.
             const qint64 enCocina = QFileInfo(cocina).size();
             const qsizetype tickets = ticketImpreso().size();
             sirveMesa(otra, {QStringLiteral("0303")});
             const QList<bool> antes = DameCocinaLineasMesa(*app, otra).values();
             // One line and still unsent: otherwise the growth of the kitchen file could not be
             // put down to the pre-ticket key.
             EXPECT_EQ(antes, QList<bool>{false});
             llevar();
             bool avisado = false;
             dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
                 EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje,
                           QStringLiteral("Productos en su lugar de Preparación"));
                 avisado = true;
                 d.accept();
             });
             pulsa(ventas().CmdF1);
             // The notice may come after the key press has returned, so it is waited for before
             // verifyAllShown(), which would otherwise find it still pending.
             EXPECT_TRUE(QTest::qWaitFor([&] { return avisado; }, 5000));
             dialogos->verifyAllShown();
             EXPECT_GT(QFileInfo(cocina).size(), enCocina);
             EXPECT_GT(ticketImpreso().size(), tickets);
             for (const bool enviada : DameCocinaLineasMesa(*app, otra))
                 EXPECT_TRUE(enviada);
         }},
    });
}

} // namespace
} // namespace tpv
