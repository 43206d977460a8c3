// The launch of the line editor from the sales screen: a press on an order
// grid row (Prueba_Click) and the modify-line key Command7. Both check the
// table against the database, hand the line to FrmModificarLinea, show it
// with the tariff timer stopped, and reload the table afterwards: the
// dialog's actions change the database, never LineasTicket.
#include "core/avisos.h"
#include "sales/frm_ventas_tactil_super.h"

#include "core/app.h"
#include "core/error_programa.h"
#include "core/error_subindice.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "access/llave_dallas.h"
#include "core/mensajes.h"
#include "core/nombre_foto_operador.h"
#include "core/numero_coma.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "sales/abrir_mesa.h"
#include "orders/cargar_mesa.h"
#include "orders/componentes_menu.h"
#include "state/documento_impreso.h"
#include "sales/caja_codigo.h"
#include "state/estado_frm_modificar_linea.h"
#include "orders/mesa_abierta.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "sales/frm_modificar_linea.h"
#include "state/lineas_impresion.h"
#include "printing/agrupa_lineas.h"
#include "printing/visor_totales.h"
#include "core/ordena_lineas_familia.h"
#include "startup/conexion_principal.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/touch_button.h"

#include <QScreen>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace tpv {

namespace {

// Light orange: the row being edited.
const QColor kColorFilaPulsada(255, 192, 128);

const LineaTicket &lineaTicket(App &app, qint64 indice)
{
    const auto &lineas = app.state<EstadoVenta>().LineasTicket;
    if (indice < 0 || indice >= lineas.size())
        throw SubindiceFueraDeIntervalo();
    return lineas[indice];
}

QString textoCeldaFrmVentasTactilSuperLinea(QTableWidget *grid, int fila, int columna)
{
    if (fila < 0 || fila >= grid->rowCount() || columna < 0 || columna >= grid->columnCount())
        throw SubindiceFueraDeIntervalo();
    const QTableWidgetItem *item = grid->item(fila, columna);
    return item ? item->text() : QString();
}

// The kind word the line editor chooses its keys by.
QString palabraTipo(const QString &tipo)
{
    if (tipo == QLatin1String("W"))
        return QStringLiteral("PLATOFAST");
    if (tipo == QLatin1String("F"))
        return QStringLiteral("FASTFOOD");
    if (tipo == QLatin1String("P"))
        return QStringLiteral("PLATO");
    if (tipo == QLatin1String("M"))
        return QStringLiteral("MENU");
    if (tipo == QLatin1String("E"))
        return QStringLiteral("RECARGA");
    if (tipo == QLatin1String("J"))
        return QStringLiteral("TEMPORIZADOR");
    return QStringLiteral("NoMENU");
}

// The table was changed after its pre-ticket: store it before the reload
// reads the flags back from the table definition.
void compruebaModificada(App &app)
{
    const auto &venta = app.state<EstadoVenta>();
    if (venta.MesaImpresa && app.state<EstadoPantallaVentas>().ModificadaTrasPreticket) {
        MarcaMesaModificada(app, QStringLiteral("-1"), venta.MesaActual);
        tpv::ActivaModificacion(app, true);
    }
}

// The values of the open table as a document, and its lines as the print
// lines, for anything the line editor prints.
void preparaImpresion(App &app, bool conTicketBai)
{
    const auto &venta = app.state<EstadoVenta>();
    auto &doc = app.state<DocumentoImpreso>();
    const QDateTime ahora = app.clock().now();
    doc.NombreOperadorDocumento = DameNombreFotoOperador(app, venta.OperadorVenta).Nombre;
    doc.ComensalesDocumento = venta.ComensalesActual;
    doc.FechaDocumento = ahora.date().toString(QStringLiteral("dd/MM/yy"));
    doc.HoraDocumento = ahora.time().toString(QStringLiteral("HH:mm"));
    // The table number, as every reader of the print data looks it up.
    doc.MesaDocumento = venta.MesaActual;
    doc.NumeroDocumentoImpreso.clear();
    doc.TipoDocumentoImpreso = venta.TipoDocumentoVenta;
    if (conTicketBai) {
        doc.TicketBaiId.clear();
        doc.TicketBaiQr.clear();
    }
    auto &imprimir = app.state<EstadoLineasImpresion>().LineasImprimir;
    imprimir = venta.LineasTicket;
    if (imprimir.isEmpty())
        imprimir.append(LineaTicket{});
    imprimir[0] = LineaTicket{};
    if (app.state<ParametrosPantallaVentas>().OrdenaFamilias)
        OrdenaLineasPorFamilia(app);
    ordenarparaimprimir1(app);
}

// Before a line is edited: a table emptied meanwhile is loaded again, and
// an operator key that must stay in place stops the edit too.
bool lineaNoEditable(App &app, QString &mesa)
{
    if (TavaciaMesa(app, mesa)) {
        RecargaMesa(app, mesa);
        PonerFocoCodigo(app);
        return true;
    }
    return GuardaLlaveDallas(app);
}

} // namespace

void FrmVentasTactilSuper::conectaLinea()
{
    connect(Prueba, &QTableWidget::cellClicked, this, [this] { Prueba_Click(); });
    connect(Command7, &QAbstractButton::clicked, this, &FrmVentasTactilSuper::Command7_Click);
}

void FrmVentasTactilSuper::Prueba_Click()
{
    auto &venta = m_app.state<EstadoVenta>();
    QString mesa = venta.MesaActual;
    try {
        const int r = Prueba->currentRow();
        if (r >= 1 && r < venta.LineasTicket.size()) {
            for (int c = 1; c <= 5 && c < Prueba->columnCount(); ++c) {
                Prueba->setCurrentCell(r, c);
                if (QTableWidgetItem *item = Prueba->item(r, c))
                    item->setBackground(kColorFilaPulsada);
                else {
                    auto *nuevo = new QTableWidgetItem;
                    nuevo->setBackground(kColorFilaPulsada);
                    Prueba->setItem(r, c, nuevo);
                }
            }
        }
        if (lineaNoEditable(m_app, mesa))
            return;
        TmrTarifa->stop();
        // Row 0 holds the headings: it is no line either.
        if (r < 1 || r >= venta.LineasTicket.size()) {
            TmrTarifa->start();
            return;
        }
        editaLinea(r, false);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("Error pulsar grid articulos.") + TextoErrorRegistro(e));
        TmrTarifa->start();
        IntentaPaso(m_app, QStringLiteral("Error pulsar grid articulos."), [&] {
            RecargaMesa(m_app, mesa);
        });
        PonerFocoCodigo(m_app);
    }
}

void FrmVentasTactilSuper::Command7_Click()
{
    auto &venta = m_app.state<EstadoVenta>();
    QString mesa = venta.MesaActual;
    try {
        if (lineaNoEditable(m_app, mesa))
            return;
        MuestraFpbTotal(false);
        TmrTarifa->stop();
        editaLinea(m_app.state<EstadoPantallaVentas>().LineaActual, true);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("Error  command7_click") + TextoErrorRegistro(e));
        TmrTarifa->start();
        PonPunteroNormal();
        PonerFocoCodigo(m_app);
    }
}

void FrmVentasTactilSuper::editaLinea(int r, bool desdeTecla)
{
    auto &venta = m_app.state<EstadoVenta>();
    auto &pantalla = m_app.state<EstadoPantallaVentas>();
    auto &d = m_app.state<EstadoFrmModificarLinea>();
    auto &dialogos = m_app.state<EstadoDialogos>();

    const LineaTicket linea = lineaTicket(m_app, r);
    d.Codigo = linea.Codigo;
    d.CodigoInterno = linea.Nlinea;
    d.Producto = textoCeldaFrmVentasTactilSuperLinea(Prueba, r, 1);
    d.Cantidad = textoCeldaFrmVentasTactilSuperLinea(Prueba, r, 2);
    d.PVP = textoCeldaFrmVentasTactilSuperLinea(Prueba, r, 3);
    d.CamareroActualNombre = venta.NombreOperadorActual;
    d.AuxDefinicionMesaActual = pantalla.DefinicionMesaActual;
    d.AuxLugarServicio = m_app.state<EstadoMesaAbierta>().LugarServicio;
    d.AuxCocina = linea.Lugarpreparacion;
    d.Punitario = TextoNumeroComa(linea.Punitario);
    d.Mesa = venta.MesaActual;
    if (linea.Puntos < std::numeric_limits<short>::min() || linea.Puntos > std::numeric_limits<short>::max())
        throw ErrorPrograma(ErrorPrograma::kDesbordamiento, QStringLiteral("Desbordamiento"));
    d.LosPuntos = short(linea.Puntos);
    pantalla.GrupoActual = linea.Grupo;
    // Every kind gets the line's own qualifiers, type and table operator, so
    // the dialog never sees those of a line edited before.
    for (int i = 1; i <= 5; ++i) {
        const short valores[] = {0, linea.Calificador1, linea.Calificador2, linea.Calificador3,
                                 linea.Calificador4, linea.Calificador5};
        if (pantalla.CalificadoresPendientes.size() <= i)
            pantalla.CalificadoresPendientes.resize(i + 1);
        pantalla.CalificadoresPendientes[i] = valores[i];
    }
    pantalla.TipoArticuloActual = linea.TipoArticulo;
    d.AuxCamareroAperturaMesa = venta.OperadorVenta.isEmpty() ? venta.CodigoOperadorActual : venta.OperadorVenta;
    d.ElTipoArticulo = linea.TipoArticulo;

    const auto finalPrueba = [this] {
        compruebaModificada(m_app);
        TmrTarifa->start();
        PonerFocoCodigo(m_app);
    };
    const auto finalTecla = [this] {
        TmrTarifa->start();
        PonPunteroNormal();
        PonerFocoCodigo(m_app);
    };

    if (lineaTicket(m_app, pantalla.LineaActual).Nlinea.isEmpty()) {
        Aviso(m_app, desdeTecla ? QStringLiteral("No hay nada que Modificar")
                     : QStringLiteral("No hay nada que borrar o modificar"));
        desdeTecla ? finalTecla() : finalPrueba();
        return;
    }

    preparaImpresion(m_app, !desdeTecla);

    const QString tipo = linea.TipoArticulo;
    dialogos.TextoMensaje = palabraTipo(tipo);
    const auto lanzamiento = desdeTecla ? LanzamientoEditor::TeclaModificar : LanzamientoEditor::PulsacionGrid;
    if (tipo == QLatin1String("M"))
        PreparaComponentesMenu(m_app, r, lanzamiento);
    else if (tipo == QLatin1String("F"))
        PreparaComponentesFastFood(m_app, r, lanzamiento);

    if (!frmModificarLinea)
        frmModificarLinea = new FrmModificarLinea(m_app, this);
    // Beside the modify-line key: its left within the frame, the frame's top;
    // moved in when that would put part of the dialog off the screen.
    QPoint apertura = FrameCentrado->mapToGlobal(QPoint(Command7->x(), 0));
    if (const QScreen *pantallaFisica = screen()) {
        const QRect libre = pantallaFisica->availableGeometry();
        apertura.setX(std::max(libre.left(), std::min(apertura.x(), libre.right() + 1 - frmModificarLinea->width())));
        apertura.setY(std::max(libre.top(), std::min(apertura.y(), libre.bottom() + 1 - frmModificarLinea->height())));
    }
    frmModificarLinea->PosicionApertura = apertura;
    m_app.dialogs().show(*frmModificarLinea);

    // The course order of the checks after the dialog differs by kind; the
    // focus and the stored flag do not depend on each other.
    compruebaModificada(m_app);
    PonerFocoCodigo(m_app);

    QString mesa = venta.MesaActual;
    AbrirMesa(m_app, mesa, false);
    CargarMesa(m_app, mesa);
    Cargagrid();
    pantalla.LineaActual = venta.SiguienteLinea - 1;
    Colocacursor();

    desdeTecla ? finalTecla() : finalPrueba();
}

} // namespace tpv
