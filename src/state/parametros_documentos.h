#pragma once

#include <QString>

namespace tpv {

// The text in front of a set menu's dish, "Menú " of a stored "Menú":
// the dish's name follows a blank, never glued to the word.
inline QString PrefijoPlatoMenu(const QString &textoMenu)
{
    return textoMenu.isEmpty() || textoMenu.endsWith(u' ') ? textoMenu : textoMenu + u' ';
}

// Shared settings of documents, printing and the company data printed on them.
// Read from table Parametros at start-up (LeerparametrosGlobales); an
// initialiser is the value a setting has before the table is read.
// Reached through app.state<ParametrosDocumentos>().
struct ParametrosDocumentos {
    bool ImprimeLugar = false;
    bool ImprimeComisiones = false;
    QString TextoDocT = QStringLiteral("Ticket");
    // Name printed for invoices (TEXTO_DOC_F).
    QString TextoDocF = QStringLiteral("Factura");
    // Delivery notes invoiced line by line (DESGLOSE_ALBARANES; on in shop mode).
    bool DesgloseAlbaranes = false;
    // Name of the tax printed on documents and on the keypad's tax-removal key (TEXTO_NOMB_IMPUESTO).
    QString TextoNombImpuesto = QStringLiteral("IVA");
    bool ImprimirGrupo = false;         // documents printed by print groups (IMPRIMIR_GRUPO)
    QString ImprimirGrupo1;             // IMPRIMIR_GRUPO_1 .. _5: texts of the print groups
    QString ImprimirGrupo2;
    QString ImprimirGrupo3;
    QString ImprimirGrupo4;
    QString ImprimirGrupo5;
    QString TextoTicketRegalo = QStringLiteral("Ticket Regalo");
    bool TickVerOpera = false;
    QString TextoPreticket = QStringLiteral("COMPROBANTE");
    bool DesgloseAlbaImp = false;
    QString PretiDefecto = QStringLiteral(" ");   // " " = not read
    QString PretiOff = QStringLiteral(" ");
    QString PretiPark = QStringLiteral(" ");
    QString MargenTicket = QStringLiteral(" ");
    QString TextoMenu;
    bool TextoMenuSinMen = false;
    QString CodigoBarrAlba;
    QString CodigoBarrArti;
    QString CodigoBarrDept;
    short CodigoQrDimension = 0;
    QString CodigoQrLocal;
    bool SeriePorLugares = false;
    QString TextoDocA = QStringLiteral("Albaran");
    QString TextoImpuestos = QStringLiteral("IVA incluido");
    bool AnulacionOpciones = false;
    short DiasDevolucion = 15;
    bool ImprimeEntradasCod = true;
    bool ImprimeObserva = false;
    double IvaVenta = 8;
    double IvaTienda = 0;
    QString CabListado1, CabListado2, CabListado3, CabListado4, CabListado5, CabListado6, CabListado7;
    bool MostrarRepUltimo = false;
    bool AlbaranPagoContado = false;
    bool ImprimirPlatosMenu = false;
    bool DesgloseAlbPanad = false;
    QString CodigoDistribuidor = QStringLiteral("000");
    QString ModificaT = QStringLiteral("N");
    QString ModificaF = QStringLiteral("N");
    bool ImprimeFirmaAlb = true;
    bool ImprimeHoraApertura = false;
    QString TextoInvitacion = QStringLiteral("Invita.");
    QString ConceptoTiempo;
    bool ImprimeHora = false;
    bool ActivarAlbaranFact = false;
    QString EmpresaCodigoPostal, EmpresaNif, EmpresaNombre, EmpresaPoblacion, EmpresaProvincia;
};

} // namespace tpv
