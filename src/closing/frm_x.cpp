#include "closing/frm_x.h"

#include "backoffice/listados.h"
#include "closing/controles_cierre.h"
#include "closing/detalle_x.h"
#include "closing/frm_cuadre_caja.h"
#include "closing/impresion_x_otros.h"
#include "closing/listados_cierre.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "payment/comandos_cajon.h"
#include "printing/cajon_dinero.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "sales/frm_cambia_cantidad.h"
#include "services/buzon_email.h"
#include "services/enlace_camaras.h"
#include "services/eventos_camaras.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_cajon.h"
#include "state/estado_venta.h"
#include "state/parametros_cierre.h"
#include "state/parametros_filas_creadas.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTableWidget>

namespace tpv {

namespace {

const QString kAplicacion = QStringLiteral("ZeltRestaurantes");
const QString kSeccion = QStringLiteral("ValoresDefecto");
const QColor kFondo(0x1C, 0x1C, 0x1C);

void celdaFrmX(QTableWidget *r, int fila, int columna, const QString &texto, bool cabecera = false)
{
    CeldaCierre(r, fila, columna, texto, cabecera ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
    if (cabecera)
        r->item(fila, columna)->setBackground(QColor(0xC0, 0xC0, 0xC0));
}

} // namespace

FrmX::FrmX(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("FrmX"));
    setWindowTitle(QStringLiteral("Saldo parcial"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    ui::applyDialogStyle(*this, kFondo);
    resize(ui::twips(11175), ui::twips(9255));

    FrameCentrado = new QFrame(this);
    FrameCentrado->setObjectName(QStringLiteral("FrameCentrado"));
    FrameCentrado->setGeometry(ui::twipsRect(60, 60, 11055, 9135));

    auto etiqueta = [this](const char *nombre, const QString &texto, const QRect &donde) {
        auto *l = new QLabel(texto, FrameCentrado);
        l->setObjectName(QLatin1String(nombre));
        l->setGeometry(donde);
        l->setStyleSheet(QStringLiteral("color: white;"));
        l->setFont(ui::dialogFont(14, true));
        return l;
    };
    LblFecha = etiqueta("LblFecha", QStringLiteral("Fecha"), ui::twipsRect(120, 0, 2800, 360));
    LblNX = etiqueta("LblNX", QStringLiteral("X numero "), ui::twipsRect(120, 360, 2800, 420));

    Cajas = new QComboBox(FrameCentrado);
    Cajas->setObjectName(QStringLiteral("Cajas"));
    Cajas->setGeometry(ui::twipsRect(3000, 120, 4455, 600));
    Cajas->setPlaceholderText(QStringLiteral("Selecciona Caja"));
    Cajas->setFont(ui::dialogFont(16, true));

    TotalVentas = RejillaCierre(FrameCentrado, "TotalVentas", 2, 7, ui::twipsRect(120, 840, 10695, 4215), 12);
    const int anchos[] = {2500, 2300, 2500, 2300, 0, 0, 0};
    for (int c = 0; c < 7; ++c) {
        TotalVentas->setColumnWidth(c, ui::twips(anchos[c]));
        TotalVentas->setColumnHidden(c, anchos[c] == 0);
    }
    MshTotales = RejillaCierre(FrameCentrado, "MshTotales", 2, 4, ui::twipsRect(120, 5400, 10695, 1095), 12);
    for (int c = 0; c < 4; ++c)
        MshTotales->setColumnWidth(c, ui::twips(2600));
    MSHCuadre = RejillaCierre(FrameCentrado, "MSHCuadre", 1, 2, ui::twipsRect(2400, 6840, 5895, 615), 12);
    MSHCuadre->setColumnWidth(0, ui::twips(2600));
    MSHCuadre->setColumnWidth(1, ui::twips(2600));

    auto boton = [this](const char *nombre, const QString &texto, int izquierda, const QPixmap &dibujo) {
        auto *b = new ui::TouchButton(texto, FrameCentrado);
        b->setObjectName(QLatin1String(nombre));
        b->setGeometry(ui::twipsRect(izquierda, 7920, 1425, 1080));
        b->setFont(ui::dialogFont(11, true));
        if (!dibujo.isNull())
            b->setPicture(dibujo);
        return b;
    };
    command4 = boton("command4", QStringLiteral("Por familias"), 240, ui::FrmDibujosMesas::ImageList128(6));
    Command1 = boton("Command1", QStringLiteral("Imprimir"), 2640, ui::FrmDibujosMesas::ImageList128(10));
    Command2 = boton("Command2", QStringLiteral("Salir"), 5040, ui::FrmDibujosMesas::ImageList128(1));
    CmdCaja = boton("CmdCaja", QStringLiteral("Abrir"), 7320, ui::FrmDibujosMesas::ImageList128(4));
    OptRecibo = boton("OptRecibo", QStringLiteral("Contar"), 9600, ui::FrmDibujosMesas::ImageList128(12));

    // The detail panel, hidden until a figure is opened up.
    Frame1 = new PanelDetalleCierre(FrameCentrado, ui::twipsRect(120, 840, 10695, 6600));
    List2 = Frame1->List2;
    Command3 = Frame1->Command3;

    connect(MshTotales, &QTableWidget::cellClicked, this, [this](int, int c) { MshTotales_Click(c); });
    connect(TotalVentas, &QTableWidget::cellClicked, this, [this](int f, int c) { TotalVentas_Click(f, c); });
    connect(Command1, &ui::TouchButton::clicked, this, &FrmX::Command1_Click);
    connect(Command2, &ui::TouchButton::clicked, this, &FrmX::Command2_Click);
    connect(OptRecibo, &ui::TouchButton::clicked, this, &FrmX::OptRecibo_Click);
    connect(command4, &ui::TouchButton::clicked, this, [this] {
        auto r = IntentaPaso(m_app, QStringLiteral("FrmX familias "),
                             [&] { return ListadoVentasFamilias(m_app, CajaElegida, Xciega); });
        if (r)
            MuestraListado(m_app, r.valor(), this);
        else
            Aviso(m_app, QStringLiteral("Error al leer las ventas por familias ") + r.error());
    });
    connect(CmdCaja, &ui::TouchButton::clicked, this, &FrmX::CmdCaja_Click);
    connect(Cajas, &QComboBox::currentIndexChanged, this, [this] {
        if (m_cargado)
            Cajas_Click();
    });
    connect(MSHCuadre, &QTableWidget::cellClicked, this, [this] { MSHCuadre_Click(); });
}

void FrmX::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_cargado)
        Form_Load();
}

void FrmX::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FrameCentrado->move((width() - FrameCentrado->width()) / 2, (height() - FrameCentrado->height()) / 2);
}


void FrmX::Form_Load()
{
    m_cargado = false;
    const bool cajonAuto = m_app.state<EstadoCajon>().ConCajonAuto;
    ConteoIntroducido = false;
    LblFecha->setText(m_app.clock().today().toString(QStringLiteral("dd/MM/yy")));
    ContarPorMonedas =
        m_app.machineSettings().getSetting(kAplicacion, kSeccion, QStringLiteral("Dinero"), QStringLiteral("SI"))
        == QLatin1String("SI");
    OptRecibo->setPicture(ContarPorMonedas ? ui::FrmDibujosMesas::ImageList128(12) : ui::FrmDibujosMesas::ImageList48(39));
    if (Xciega) {
        TotalVentas->hide();
        MshTotales->hide();
    }
    Cajas->setEnabled(!Xciega && !cajonAuto);
    MSHCuadre->setEnabled(!cajonAuto);
    BorraConteoCaja(m_app);

    // The tills; this terminal's is chosen (the last row with its number).
    int elegida = -1;
    const QString cajaDefecto = m_app.state<AjustesCaja>().CajaDefecto;
    auto r = IntentaPaso(m_app, QStringLiteral("FrmX Form_Load "), [&] {
        db::Recordset rs = m_app.state<DataEnvironment>().Connection1().execute(
            TPV_SQL("SELECT ncaja, DescripcionCaja FROM Cajas ORDER BY ncaja"));
        const QSignalBlocker bloqueo(Cajas);
        Cajas->clear();
        ListaCajas.clear();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            Cajas->addItem(rs.text(QStringLiteral("DescripcionCaja")));
            ListaCajas << rs.text(QStringLiteral("ncaja"));
            if (ListaCajas.last() == cajaDefecto)
                elegida = int(ListaCajas.size()) - 1;
        }
        Cajas->setCurrentIndex(elegida);
    });
    if (!r)
        Aviso(m_app, QStringLiteral("Error al leer las cajas ") + r.error());

    // The header cells of the three grids.
    const QStringList cabVentas{QStringLiteral("Operadores"), QStringLiteral("Contado"), QStringLiteral("Total"),
                                QStringLiteral("Saldos Pendientes")};
    for (int c = 0; c < cabVentas.size(); ++c)
        celdaFrmX(TotalVentas, 0, c, cabVentas[c], true);
    const QStringList cabTotales{QStringLiteral("Entradas"), QStringLiteral("Salidas"), QStringLiteral("Ventas Contado"),
                                 QStringLiteral("Totales Contado")};
    for (int c = 0; c < cabTotales.size(); ++c)
        celdaFrmX(MshTotales, 0, c, cabTotales[c], true);
    celdaFrmX(MSHCuadre, 0, 0, QStringLiteral("Dinero En caja"), true);
    celdaFrmX(MSHCuadre, 0, 1, FormateaDosDecimales(0));

    if (elegida >= 0)
        Cajas_Click();
    m_cargado = true;

    if (Xciega) {
        Command1->hide();
        celdaFrmX(MSHCuadre, 0, 1, QStringLiteral("0,00"));
        MSHCuadre->setGeometry(ui::twipsRect(2400, 1500, 5895, 2600));
        MSHCuadre->setRowHeight(0, ui::twips(2000));
    }

    // The automatic cash machine states what it holds.
    if (cajonAuto) {
        auto &estado = m_app.state<EstadoCajon>();
        const QString clave = ClaveNivelesCajon(m_app);
        estado.ClaveComandoCajon = clave;
        const double nivel = ConsultaNivelesCajon(m_app, clave);
        if (nivel != -1) {
            estado.ImporteCajon = nivel;
            celdaFrmX(MSHCuadre, 0, 1, QString::number(nivel, 'g', 15).replace(u'.', u','));
            if (Xciega)
                MSHCuadre->hide();
            Command1->show();
        } else {
            Aviso(m_app, QStringLiteral("Problema en consulta niveles del cajon"));
        }
    }
}

void FrmX::Cajas_Click()
{
    const int i = Cajas->currentIndex();
    CajaElegida = i >= 0 && i < ListaCajas.size() ? ListaCajas[i] : QString();
    auto r = IntentaPaso(m_app, QStringLiteral("FrmX Cajas "), [&] { return CalculaModeloX(m_app, CajaElegida); });
    if (!r) {
        Aviso(m_app, QStringLiteral("Error al calcular el saldo de la caja ") + r.error());
        return;
    }
    Modelo = r.valor();
    NumeroX = Modelo.NumeroX;
    LblNX->setText(QStringLiteral("X nº ") + QString::number(NumeroX));
    MuestraModelo();
}

void FrmX::MuestraModelo()
{
    const auto &ops = Modelo.Operadores;
    TotalVentas->setRowCount(int(ops.size()) + 2);
    for (int i = 0; i < ops.size(); ++i) {
        const VentasOperador &o = ops[i];
        celdaFrmX(TotalVentas, i + 1, 0, o.Nombre);
        TotalVentas->item(i + 1, 0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        celdaFrmX(TotalVentas, i + 1, 1, FormateaDosDecimales(o.Contado));
        celdaFrmX(TotalVentas, i + 1, 2, FormateaDosDecimales(o.Total));
        celdaFrmX(TotalVentas, i + 1, 3, FormateaDosDecimales(o.Saldo));
        celdaFrmX(TotalVentas, i + 1, 4, QString::number(o.BaseComision));
        celdaFrmX(TotalVentas, i + 1, 5, QString::number(o.Comision));
        celdaFrmX(TotalVentas, i + 1, 6, o.Codigo);
    }
    const int r = int(ops.size()) + 1;
    celdaFrmX(TotalVentas, r, 0, QStringLiteral("Totales"));
    celdaFrmX(TotalVentas, r, 1, FormateaDosDecimales(Modelo.TotalContado));
    celdaFrmX(TotalVentas, r, 2, FormateaDosDecimales(Modelo.TotalVentas));
    celdaFrmX(TotalVentas, r, 3, FormateaDosDecimales(Modelo.TotalSaldos));
    for (int c = 0; c < 4; ++c) {
        TotalVentas->item(r, c)->setForeground(QColor(255, 255, 128));
        if (c > 0)
            TotalVentas->item(r, c)->setBackground(QColor(128, 128, 0));
    }
    celdaFrmX(MshTotales, 1, 0, FormateaDosDecimales(Modelo.Entradas));
    celdaFrmX(MshTotales, 1, 1, FormateaDosDecimales(Modelo.Salidas));
    celdaFrmX(MshTotales, 1, 2, FormateaDosDecimales(Modelo.VentasContado));
    celdaFrmX(MshTotales, 1, 3, FormateaDosDecimales(Modelo.TotalesContado));
    celdaFrmX(MSHCuadre, 0, 1, FormateaDosDecimales(Modelo.TotalesContado));
}

void FrmX::MSHCuadre_Click()
{
    auto &d = m_app.state<EstadoDialogos>();
    d.ValorDevuelto = Xciega ? QStringLiteral("0") : MSHCuadre->item(0, 1)->text();
    d.DialogoCancelado = false;
    if (ContarPorMonedas) {
        FrmCuadreCaja cuenta(m_app, this);
        m_app.dialogs().show(cuenta);
    } else {
        d.TextoMensaje = QStringLiteral("Total Dinero");
        d.ModoDialogo = QStringLiteral("NONEGATIVOS");
        FrmCambiaCantidad teclado(m_app, this);
        m_app.dialogs().show(teclado);
    }
    ConteoIntroducido = true;
    celdaFrmX(MSHCuadre, 0, 1, FormateaTextoDosDecimales(m_app, d.ValorDevuelto));
    if (Xciega)
        Command1->setVisible(LeeImporte(d.ValorDevuelto) > 0);
}

void FrmX::OptRecibo_Click()
{
    ContarPorMonedas = !ContarPorMonedas;
    OptRecibo->setPicture(ContarPorMonedas ? ui::FrmDibujosMesas::ImageList128(12) : ui::FrmDibujosMesas::ImageList48(39));
}

ConteoPantallaX FrmX::ConteoPantalla() const
{
    ConteoPantallaX c;
    c.Introducido = ConteoIntroducido;
    c.DineroEnCaja = LeeImporte(MSHCuadre->item(0, 1)->text());
    const ConteoDinero &conteo = m_app.state<EstadoConteoCaja>().ConteoCaja;
    // A count by denomination left unconfirmed counts as one amount.
    c.PorMonedas = ContarPorMonedas && !conteo[0].Texto.isEmpty();
    if (c.PorMonedas)
        c.Conteo = conteo;
    return c;
}

void FrmX::Command1_Click()
{
    const auto &conexion = m_app.state<AjustesConexion>();
    const auto &impresoras = m_app.state<AjustesImpresoras>();
    const auto &impresion = m_app.state<AjustesImpresion>();
    if (conexion.ModoOffline) {
        Aviso(m_app, QStringLiteral("En OFFLINE no se puede realizar saldo parcial caja"));
        return;
    }
    if (CajaElegida.isEmpty()) {
        Aviso(m_app, QStringLiteral("Selecciona Caja"));
        return;
    }
    m_app.machineSettings().saveSetting(kAplicacion, kSeccion, QStringLiteral("Dinero"),
                                        ContarPorMonedas ? QStringLiteral("SI") : QStringLiteral("NO"));

    // The receipt printer decides the path: a port, a print-job printer, a
    // raw printer known by name, else a page drawn on the invoice printer.
    // When printing fails the X can still be recorded.
    const ConteoPantallaX conteo = ConteoPantalla();
    QString error;
    SalidasImpresion s;
    s.puerto = [&] {
        const QStringList lineas = Xciega                  ? LineasXCiegaPuerto(m_app, Modelo, conteo)
                                   : impresion.TicketCorto ? LineasXPuertoCorto(m_app, Modelo, conteo)
                                                           : LineasXPuerto(m_app, Modelo, conteo);
        return ImprimeLineasPuerto(m_app, lineas, error);
    };
    s.opos = [&] { return ImprimeElementosOpos(m_app, ElementosXOpos(m_app, Modelo, conteo, Xciega), error); };
    s.spool = [&] {
        const QStringList lineas =
            Xciega ? LineasXCiegaPuerto(m_app, Modelo, conteo) : LineasXSpool(m_app, Modelo, conteo);
        EscribeLineasSpool(m_app, lineas);
    };
    s.aviso = AvisoImpresora::Ninguno;
    s.error = &error;
    s.pagina = [&] { return ImprimeXPagina(m_app, Modelo, conteo, Xciega, error); };
    const bool impreso = ImprimeEnRuta(m_app, impresoras.PuertoTicket, s);
    if (!impreso) {
        EscribeLog(m_app, QStringLiteral("Saldo parcial sin imprimir: ") + error);
        if (!Pregunta(m_app, QStringLiteral("No se ha podido imprimir el saldo parcial: ") + error
                                 + QStringLiteral("\r¿Desea grabarlo sin imprimir?")))
            return;
    }

    auto r = IntentaPaso(m_app, QStringLiteral("Saldo parcial "), [&] {
        GrabaX(m_app, Modelo, CuadreDeConteo(Modelo, conteo));
    });
    if (!r) {
        Aviso(m_app, QStringLiteral("No se ha grabado el saldo parcial: ") + r.error());
        return;
    }
    EnviaInformes(conteo);
    accept();
}

void FrmX::EnviaInformes(const ConteoPantallaX &conteo)
{
    if (BuzonEmailActivo(m_app) && m_app.state<ParametrosCierre>().EmailX) {
        IntentaPaso(m_app, QStringLiteral("Saldo parcial email "), [&] {
            QStringList lineas{QString()};
            lineas << LineasXEmail(m_app, Modelo, conteo);
            if (m_app.state<ParametrosFilasCreadas>().MailDetalleMov)
                lineas << ListadoMovimientosCaja(m_app, CajaElegida);
            if (m_app.state<ParametrosCierre>().MailVentas)
                lineas << ListadoVentasFamilias(m_app, CajaElegida, false);
            m_app.state<EstadoRegistro>().LineasInforme = lineas;
            QString asunto = Xciega ? QStringLiteral("Saldo parcial CIEGO ") : QStringLiteral("Saldo parcial Completo ");
            EnviaListadoEmail(m_app, true, asunto, m_app.state<AjustesCaja>().CarpetaEmail, QString(), lineas);
        });
    }
    if (m_app.state<EstadoCamaras>().ConCamaras) {
        const QString operador = m_app.state<EstadoVenta>().CodigoOperadorActual;
        const auto cifra = [this](int c) { return MshTotales->item(1, c) ? MshTotales->item(1, c)->text() : QString(); };
        const auto titulo = [this](int c) { return MshTotales->item(0, c) ? MshTotales->item(0, c)->text() : QString(); };
        const QString total = cifra(3);
        EnviaEventoCamaras(m_app, 16,
                           {QString::number(NumeroX) + u'-' + CajaElegida, total, QStringLiteral("1"), total,
                            QStringLiteral("X"), operador, QStringLiteral("0"), QStringLiteral("0"), CajaElegida,
                            Xciega ? QStringLiteral("X ciega") : QStringLiteral("X completa")});
        const double descuadre = LeeImporte(MSHCuadre->item(0, 1)->text()) - LeeImporte(total);
        QStringList textos;
        for (int c = 0; c < 4; ++c)
            textos << titulo(c) + QStringLiteral(" : ") + cifra(c);
        textos << QStringLiteral("DESCUADRE : ") + QString::number(descuadre, 'g', 15).replace(u'.', u',');
        for (const QString &t : textos)
            EnviaEventoCamaras(m_app, 22,
                               {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), t,
                                operador, QStringLiteral("0"), QStringLiteral("0"), CajaElegida,
                                QStringLiteral("X completa")});
    }
}

void FrmX::MuestraPanel(const QStringList &lineas, int arriba) { Frame1->muestra(lineas, arriba); }

void FrmX::MshTotales_Click(int columna)
{
    if (columna >= 2) {
        MuestraVentasCaja();
        return;
    }
    const bool entradas = columna == 0;
    if ((entradas ? Modelo.Entradas : Modelo.Salidas) <= 0)
        return;
    auto r = IntentaPaso(m_app, QStringLiteral("FrmX detalle "),
                         [&] { return LineasDetalleMovimientos(m_app, CajaElegida, entradas); });
    if (!r) {
        Aviso(m_app, QStringLiteral("Error al leer los movimientos de caja ") + r.error());
        return;
    }
    QStringList lineas = r.valor();
    // Commissions paid from the till are money taken out as well.
    if (!entradas && m_app.state<ParametrosCierre>().ComisionesACaja) {
        QList<ComisionOperador> comisiones;
        for (const VentasOperador &o : Modelo.Operadores)
            comisiones.append({o.Nombre, o.Comision, o.BaseComision, o.Codigo, o.BaseComision * (o.Comision / 100)});
        lineas << LineasComisiones(comisiones);
    }
    MuestraPanel(lineas, ui::twips(2500));
}

void FrmX::MuestraVentasCaja() { MuestraPanel(LineasVentasCaja(Modelo), Frame1->y()); }

void FrmX::TotalVentas_Click(int fila, int columna)
{
    if (columna != 2)
        return;
    if (fila == TotalVentas->rowCount() - 1)
        MuestraVentasCaja();
    else
        listado2(fila);
}

void FrmX::listado2(int fila)
{
    if (fila <= 0 || fila > Modelo.Operadores.size())
        return;
    const VentasOperador &o = Modelo.Operadores[fila - 1];
    auto r = IntentaPaso(m_app, QStringLiteral("FrmX listado operador "),
                         [&] { return LineasVentasOperador(m_app, Modelo, o.Codigo, o.Nombre); });
    if (!r) {
        Aviso(m_app, QStringLiteral("Error al leer las ventas del operador ") + r.error());
        return;
    }
    MuestraPanel(r.valor(), Frame1->y());
}

void FrmX::CmdCaja_Click() { AbreCajonDinero(m_app); }

void FrmX::Command2_Click() { reject(); }

} // namespace tpv
