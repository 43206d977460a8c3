/*
 * Lays out QR codes in a grid with captions and prints them, one print job for each list of cells.
 * The CeldasQr functions only prepare texts and captions; ImprimeHojasQr opens each job and has
 * DibujaCeldasQr encode and place the pictures. LadoQr gives the picture size on which the whole
 * grid depends.
 */
#include "orders/hojas_qr.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "platform/statement_registry.h"
#include "printing/impresoras_sistema.h"
#include "printing/superficie_pagina.h"

#include <QImage>

#include <cmath>

namespace tpv {

int LadoQr(double anchoPagina, int columnas)
{
    // Also keeps a column count of zero away from the division below.
    if (columnas < 1 || columnas > 10)
        return 0;
    const double m = kMargenHojaQr;
    // For a page 11906 wide and 3 columns: (11906 - 907.2 - 680.4) / 3 = 3439.47, so the side is
    // 3439.
    const double lado = std::nearbyint((anchoPagina - 4 * m - columnas * m) / columnas);
    return lado > 0 ? int(lado) : 0;
}

bool DibujaCeldasQr(App &app, SuperficiePagina &sup, const QList<CeldaQr> &celdas, int columnas)
{
    const int lado = LadoQr(sup.anchoPagina(), columnas);
    // With no usable size nothing is drawn, yet the result is true: false is kept for a page the
    // device refused.
    if (lado <= 0)
        return true;
    const double m = kMargenHojaQr;
    const double paso = lado + 6 * m;
    double y = 0;
    for (qsizetype i = 0; i < celdas.size(); i += columnas) {
        // With a side of 3439 a row takes 4799.8. On a page 16838 high the third row ends at
        // 14399.4 and fits; a fourth would end at 19199.2 and goes to a new page. The test on y >
        // 0 keeps a row taller than the page from first throwing out a blank one.
        if (y > 0 && y + paso > sup.altoPagina()) {
            if (!sup.saltoPagina())
                return false;
            y = 0;
        }
        for (int k = 0; k < columnas && i + k < celdas.size(); ++k) {
            const CeldaQr &celda = celdas.at(i + k);
            const QImage imagen = CodificaQr(app, celda.Texto);
            if (imagen.isNull())
                continue;
            // Placed by column number, so a skipped code leaves a gap and the others do not shift.
            const double x = (m + lado) * k;
            sup.imagen(x, y, QSizeF(lado, lado), imagen, QString());
            sup.escribe(x, y + lado + m, celda.Pie);
        }
        y += paso;
    }
    return true;
}

QList<CeldaQr> CeldasQrWifi(const DatosWifi &wifi, int columnas)
{
    // A negative count is raised to 0 because a list cannot be built with a negative size.
    return QList<CeldaQr>(qMax(0, columnas), CeldaQr{TextoQrWifi(wifi), QStringLiteral("WIFI")});
}

QList<CeldaQr> CeldasQrMesa(const DireccionWeb &carta, const QString &mesa, const QString &descripcion, int columnas,
                            const std::array<int, 4> &digitos)
{
    const QString enlace = EnlaceMesa(carta.Ip, carta.Puerto, mesa, digitos);
    if (enlace.isEmpty())
        return {};
    return QList<CeldaQr>(qMax(0, columnas), CeldaQr{enlace, descripcion});
}

// Runs one more query for each place to read its tables. Places without tables are returned too,
// with an empty list.
QList<MesasLugarQr> DameMesasLugaresQr(App &app)
{
    db::Connection &c = SesionPrincipal(app);
    QList<MesasLugarQr> lugares;
    db::Recordset rs =
        c.query(TPV_SQL("SELECT Codigo, Nombre FROM LugaresServicios WHERE Codigo <> '000' ORDER BY Nombre"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        MesasLugarQr lugar{rs.text(QStringLiteral("Nombre")), {}};
        db::Recordset mesas = c.query(TPV_SQL("SELECT NMesa, Descripcion FROM DefMesas WHERE Lugar = ? ORDER BY NMesa"),
                                      {rs.text(QStringLiteral("Codigo"))});
        for (mesas.moveFirst(); !mesas.eof(); mesas.moveNext())
            lugar.Mesas.append({mesas.text(QStringLiteral("NMesa")), mesas.text(QStringLiteral("Descripcion"))});
        lugares.append(lugar);
    }
    return lugares;
}

QList<QList<CeldaQr>> CeldasQrTodasMesas(const DireccionWeb &carta, const QList<MesasLugarQr> &lugares,
                                         const std::function<std::array<int, 4>()> &digitos)
{
    QList<QList<CeldaQr>> trabajos;
    for (const MesasLugarQr &lugar : lugares) {
        QList<CeldaQr> celdas;
        // `digitos` is called once for each table, so its links do not share one draw.
        for (const auto &[mesa, descripcion] : lugar.Mesas)
            celdas.append({EnlaceMesa(carta.Ip, carta.Puerto, mesa, digitos()),
                           descripcion.toUpper() + u' ' + lugar.Nombre.toUpper()});
        if (!celdas.isEmpty())
            trabajos.append(celdas);
    }
    return trabajos;
}

// With no jobs at all the result is true. Jobs printed before a failure stay printed.
bool ImprimeHojasQr(App &app, const QString &impresora, const QList<QList<CeldaQr>> &trabajos, int columnas)
{
    auto &sistema = app.state<ImpresorasSistema>();
    // The first installed printer of that name, whatever its letter case;
    // else the current printer (the system's default while none has been
    // made current). The one found serves these sheets only.
    QString destino;
    for (const QString &nombre : sistema.Instaladas())
        if (!impresora.isEmpty() && nombre.compare(impresora, Qt::CaseInsensitive) == 0) {
            destino = nombre;
            break;
        }
    if (destino.isEmpty())
        destino = sistema.DestinoPagina(QString(), ImpresorasSistema::SiFalta::Actual);
    for (const QList<CeldaQr> &celdas : trabajos) {
        // Declared outside the try so that the handler can still close a job left open by an
        // exception.
        platform::PageOutput salida;
        QString error;
        try {
            if (auto r = sistema.Comienza(salida, destino); !r) {
                // An empty `error` means success further down, so a failure without a reason of
                // its own needs a text here.
                error = r.error.isEmpty() ? QStringLiteral("la impresora no responde") : r.error;
            } else {
                SuperficiePagina hoja(salida.painter(), [&salida] { return bool(salida.newPage()); });
                hoja.ponFuente(QString(), 10, false);
                const bool dibujada = DibujaCeldasQr(app, hoja, celdas, columnas);
                // The job is ended even when drawing stopped halfway; only then are both results
                // judged.
                const auto fin = salida.end();
                if (!dibujada || !fin)
                    error = fin.error.isEmpty() ? QStringLiteral("la hoja no se ha impreso") : fin.error;
            }
        } catch (const std::exception &e) {
            // The exception may have come before the job began, and then there is nothing to end.
            if (salida.isActive())
                salida.end();
            error = TextoError(e);
        }
        if (!error.isEmpty()) {
            EscribeLog(app, QStringLiteral("ImprimeHojasQr ") + error);
            Aviso(app, QStringLiteral("No se han podido imprimir los códigos QR: ") + error);
            return false;
        }
    }
    return true;
}

} // namespace tpv
