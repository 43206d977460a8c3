/*
 * Asks for e-mail addresses at the till and mails them a stored document as a PDF. The accepted
 * addresses travel between the functions as one string joined by "#". EnviaCopiaEmail loads the
 * document and puts it in the shared print state; EnviaDocumentoPdfEmail then draws that state and
 * hands the file to the mail queue or to the outbox. The order matters, because the drawing takes
 * no document of its own, only the first letter of the code.
 */
#include "documents/copia_email.h"

#include "payment/consultas_cobro.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/direccion_correo.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "customers/frm_nuevo_cliente.h"
#include "documents/documentos_emitidos.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "printing/documento_guardado.h"
#include "printing/imprimir_documento.h"
#include "services/buzon_email.h"
#include "services/cola_correo.h"
#include "core/venta_abierta.h"

#include <QFile>
#include <QTemporaryDir>

namespace tpv {

QString PideDireccionesEmail(App &app, QWidget *parent)
{
    return PideDireccionesEmailCliente(app, parent, app.state<EstadoVenta>().ClienteActual);
}

QString PideDireccionesEmailCliente(App &app, QWidget *parent, const QString &cliente)
{
    auto &d = app.state<EstadoDialogos>();
    // Kept here and put back after the loop, so that whatever the dialogs below leave in
    // TextoMensaje does not reach the caller.
    const QString pregunta = d.TextoMensaje;
    // The customer's address, when it can be read, is offered first.
    const QString propuesta = IntentaPaso(app, QStringLiteral("DameEmailCliente "), [&] {
                                  return DameEmailCliente(app, cliente);
                              }).valorO(QString());
    QStringList aceptadas;
    bool todasValidas = true;
    // A cancelled keyboard, a blank text or a "no" to the confirmation adds nothing, but the
    // question for more addresses still follows: only a "no" to that one ends the loop.
    do {
        const auto texto = FrmNuevoCliente::pide(app, parent, QStringLiteral("Direccion email"), propuesta);
        // Only blanks go: a line break typed or scanned stays, to be refused.
        const QString tecleada = SinBlancosCorreo(texto.value_or(QString()));
        if (texto && !tecleada.isEmpty()
            && Pregunta(app, QStringLiteral("¿Es correcto ") + tecleada + QStringLiteral(" ?"))) {
            aceptadas << tecleada;
            // One faulty address voids the whole list: with two good ones and a bad one confirmed,
            // the flag stays false and the result is empty.
            todasValidas = todasValidas && ErrorDireccionCorreo(tecleada).isEmpty();
        }
    } while (Pregunta(app, QStringLiteral("¿Enviar email a mas direcciónes?")));
    d.TextoMensaje = pregunta;
    // Every address must look like one: a faulty one would send the copy nowhere.
    if (aceptadas.isEmpty() || !todasValidas) {
        AvisoTemporal(app, QStringLiteral("Direcciones de email no validas"));
        return {};
    }
    return aceptadas.join(u'#');
}

// `codigo` does not choose what is drawn: it gives the subject, the text and the file name. The
// caller must have prepared that same document for printing first, or the message would carry
// another one under this name.
EnvioPdfEmail EnviaDocumentoPdfEmail(App &app, const QString &codigo, const QString &direcciones, bool ivaIncluido,
                                     QString *motivo)
{
    const auto fichero = IntentaPaso(app, QStringLiteral("imprimir factura pdf"),
                                     [&] { return ImprimirFacturaPdf(app, ivaIncluido, false, codigo.left(1)); });
    // A step that failed and a step that gave no file name end the same way, before anything is
    // queued.
    if (!fichero || fichero.valor().isEmpty())
        return EnvioPdfEmail::SinPdf;
    QString destino = direcciones;
    destino.replace(u'#', u';');
    if (CorreoSmtpConfigurado(app)) {
        // The till sends it itself: one queue entry with the document under
        // its own name and these addresses only.
        QTemporaryDir dir;
        // The folder and this copy vanish when the block is left, by whichever return, so nothing
        // that outlives the block may rely on this path.
        const QString adjunto = dir.filePath(NombreSeguroBuzon(codigo) + QStringLiteral(".pdf"));
        if (!dir.isValid() || !QFile::copy(fichero.valor(), adjunto))
            return EnvioPdfEmail::SinBuzon;
        const QString id = EncolaCorreo(app, QStringLiteral("Documento ") + codigo,
                                        QStringLiteral("Le enviamos adjunto el documento ") + codigo + u'.', {adjunto},
                                        destino.split(u';', Qt::SkipEmptyParts));
        QFile::remove(fichero.valor());
        if (id.isEmpty())
            return EnvioPdfEmail::SinBuzon;
        const ResultadoSmtp r = EnviaCorreoEnCola(app, id);
        // Written whatever the result, before the outcome is judged; callers that pass no pointer
        // lose only the text.
        if (motivo)
            *motivo = r.error;
        if (r.enviado)
            return EnvioPdfEmail::Enviado;
        // A permanent refusal must stay apart from a passing failure: EnviaCopiaEmail reports the
        // first as false and the second as true.
        return r.permanente ? EnvioPdfEmail::Rechazado : EnvioPdfEmail::Pendiente;
    }
    if (DejaAdjuntoBuzon(app, destino, fichero.valor(), codigo + QStringLiteral(".pdf"), true).isEmpty())
        return EnvioPdfEmail::SinBuzon;
    return EnvioPdfEmail::EnBuzon;
}

bool EnviaCopiaEmail(App &app, const QString &codigo, const QString &direcciones)
{
    const auto r = IntentaPaso(app, QStringLiteral("Copia por email "), [&]() -> bool {
        const auto doc = CargaDocumentoEmitido(app, codigo);
        if (!doc) {
            Aviso(app, QStringLiteral("No existe el documento ") + codigo);
            return false;
        }
        // A document whose prices include VAT stores a VAT amount of 0, so the stored header
        // decides the layout, not a current setting.
        const bool ivaIncluido = doc->cabecera.IVA == 0;
        // Must come before EnviaDocumentoPdfEmail, which prints from the state prepared here.
        if (!PreparaCopiaGuardada(app, codigo, ivaIncluido, doc->cerrado))
            return false;
        const QString para = direcciones.split(u'#').join(QStringLiteral(", "));
        QString motivo;
        switch (EnviaDocumentoPdfEmail(app, codigo, direcciones, ivaIncluido, &motivo)) {
        case EnvioPdfEmail::SinPdf:
            Aviso(app, QStringLiteral("No se ha podido preparar la copia para el email"));
            return false;
        case EnvioPdfEmail::SinBuzon:
            Aviso(app, QStringLiteral("No se ha podido dejar la copia en el buzón del email"));
            return false;
        case EnvioPdfEmail::Rechazado:
            Aviso(app, QStringLiteral("El servidor de correo rechaza la copia para ") + para + QStringLiteral(": ") + motivo
                           + QStringLiteral(". Se quita de la cola de envío."));
            return false;
        // Waiting in the queue counts as success, as does lying in the outbox: the copy has been
        // handed over, though the notice does not claim it was sent.
        case EnvioPdfEmail::Pendiente:
            AvisoTemporal(app, QStringLiteral("La copia para ") + para + QStringLiteral(" queda pendiente de envío: ") + motivo);
            return true;
        case EnvioPdfEmail::EnBuzon:
            AvisoTemporal(app, QStringLiteral("Copia dejada en el buzón del email para ") + para);
            return true;
        case EnvioPdfEmail::Enviado:
            break;
        }
        AvisoTemporal(app, QStringLiteral("Copia enviada por email a ") + para);
        return true;
    });
    // Reached only when the step itself failed; a plain false from inside is not announced again
    // here.
    if (!r)
        Aviso(app, QStringLiteral("No se ha podido enviar la copia por email: ") + r.error());
    return r && r.valor();
}

} // namespace tpv
