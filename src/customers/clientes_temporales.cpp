#include "customers/clientes_temporales.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "core/sub_transaction.h"
#include "customers/datos_clientes.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"

#include <QStringList>

namespace tpv {

namespace {

constexpr int kIntentosCodigo = 50;

// Inserts the delivery company's customer under the next free code; another
// till taking that code moves it on to the following one.
QString creaClienteEmpresa(App &app, db::Connection &c, const QString &empresa, const QDate &hoy)
{
    return InsertaConCodigoLibre(
        c, ProponeNumeroCliente(DameMaximoCliente(app)), kIntentosCodigo, ProponeNumeroCliente,
        [&](const QString &codigo) {
            c.execute(TPV_SQL("INSERT INTO Clientes (CodigoPostal, Descuento, Direccion, Dni, Nombre, Poblacion, Provincia, "
                              "CodInterno, Telefono, Puntos, Codigo, Observaciones, CodigoEmpresa, fax, DireccionPedido, "
                              "PoblacionPedido, email, FechaAlta, TarifaPresupuesto) "
                              "VALUES ('0', 0, '-', '0', ?, '-', '-', ?, '0', 0, '0', 'Empresa Reparto', '0', '0', '-', "
                              "'-', 'SINEMAIL', ?, '1')"),
                      {empresa, codigo, hoy.toString(QStringLiteral("dd/MM/yyyy"))});
        });
}

// Closes the connection at the end when the clean-up opened it.
struct AbiertaDuranteLimpieza {
    explicit AbiertaDuranteLimpieza(DataConnection &c) : conexion(c)
    {
        if (!conexion.isOpen()) {
            conexion.open();
            abierta = true;
        }
    }
    ~AbiertaDuranteLimpieza()
    {
        if (abierta && conexion.isOpen())
            conexion.close();
    }
    DataConnection &conexion;
    bool abierta = false;
};

bool sinEmpresa(const QString &email)
{
    const QString t = email.trimmed();
    return t.isEmpty() || t == u"SINEMAIL";
}

} // namespace

QString TraspasaClienteEmpresaReparto(App &app, const QString &empresa, const QString &codigoTemporal, const QDate &hoy)
{
    db::Connection &c = SesionPrincipal(app);
    // The name is compared without regard to case: the customer is created
    // with the name as the order gave it, and is found again by any spelling.
    const db::Recordset rs = c.query(
        TPV_SQL("SELECT CodInterno FROM Clientes WHERE UPPER(Nombre) = UPPER(?) AND COALESCE(fax, '') <> 'TEMPORAL' ORDER BY CodInterno"),
        {empresa.trimmed()});
    const QString destino = !rs.isEmpty() ? rs.text(QStringLiteral("CodInterno")) : creaClienteEmpresa(app, c, empresa.trimmed(), hoy);
    c.execute(TPV_SQL("UPDATE Ventas SET Cliente = ? WHERE Cliente = ?"), {destino, codigoTemporal});
    c.execute(TPV_SQL("UPDATE VentasSinZeta SET Cliente = ? WHERE Cliente = ?"), {destino, codigoTemporal});
    return destino;
}

int BorraClientesTemporales(App &app, const QDate &hoy)
{
    int borrados = 0;
    try {
        AbiertaDuranteLimpieza abierta(BasePrincipal(app));
        db::Connection &c = SesionPrincipal(app);
        if (!c.query(TPV_SQL("SELECT Documento FROM VentasSinZeta WHERE Cliente <> '0'")).isEmpty())
            return 0;
        db::Recordset rs = c.query(TPV_SQL("SELECT CodInterno, email FROM Clientes WHERE fax = 'TEMPORAL' ORDER BY CodInterno"));
        QList<QStringList> temporales;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            temporales << QStringList{rs.text(QStringLiteral("CodInterno")), rs.text(QStringLiteral("email"))};
        for (const QStringList &t : temporales) {
            // A customer whose documents cannot be moved stays for the next run.
            db::Transaction tr(c);
            if (!sinEmpresa(t.at(1)))
                TraspasaClienteEmpresaReparto(app, t.at(1), t.at(0), hoy);
            c.execute(TPV_SQL("DELETE FROM Clientes WHERE CodInterno = ? AND fax = 'TEMPORAL'"), {t.at(0)});
            tr.commit();
            ++borrados;
        }
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Borando clientes temporales ") + TextoErrorRegistro(e));
    }
    return borrados;
}

} // namespace tpv
