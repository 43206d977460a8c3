#include "documents/camaras_documento.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/nombre_foto_operador.h"
#include "core/numero_coma.h"
#include "documents/documentos_emitidos.h"
#include "services/eventos_camaras.h"
#include "state/estado_camaras.h"

namespace tpv {

namespace {

void enviaDocumento(App &app, const QString &codigo, short tipo, const QString &texto, bool conLineas)
{
    if (!app.state<EstadoCamaras>().ConCamaras)
        return;
    IntentaPaso(app, QStringLiteral("error camaras "), [&] {
        const auto doc = CargaDocumentoEmitido(app, codigo);
        if (!doc)
            return;
        const CabeceraVenta &c = doc->cabecera;
        const QString total = TextoNumeroComa(c.Importe);
        EnviaEventoCamaras(app, tipo,
                           {codigo, total, QStringLiteral("1"), total, texto,
                            DameNombreFotoOperador(app, c.Operador).Nombre, c.Mesa, c.Mesa, c.Caja,
                            QStringLiteral("-")});
        if (!conLineas)
            return;
        for (const LineaVenta &l : doc->lineas) {
            const double precio = l.Cantidad == 0 ? 0 : l.Numerico / l.Cantidad;
            EnviaEventoCamaras(app, 6,
                               {codigo, FormateaDosDecimales(l.Numerico), TextoNumeroComa(l.Cantidad),
                                FormateaDosDecimales(precio), l.Descripcion, l.Operador, c.Mesa, c.Mesa, c.Caja,
                                QString()});
        }
    });
}

} // namespace

void EnviaCamarasAnulacion(App &app, const QString &codigo)
{
    enviaDocumento(app, codigo, 3, QStringLiteral("AnulaTicket"), true);
}

void EnviaCamarasCopia(App &app, const QString &codigo)
{
    enviaDocumento(app, codigo, 21, QStringLiteral("RepiteTicket"), false);
}

} // namespace tpv
