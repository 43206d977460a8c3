// The chain of signed records, its lock and the signing sequence, with a
// fake signing program that answers through the exchange folders.
#include "core/cadena_certificada.h"
#include "core/data_environment.h"
#include "core/documento.h"
#include "core/mensajes.h"
#include "fiscal/cadena_ticketbai.h"
#include "fiscal/certificada_fixture.h"
#include "fiscal/impresion_ticketbai.h"
#include "core/sistema.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "support/caja_certificada.h"
#include "support/firma_falsa.h"
#include "support/series_certificadas.h"
#include "fiscal/esquema_ticketbai.h"
#include "orders/lectura_qr.h"
#include "platform/wait.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <memory>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

// Signs what appears in the input folder the way the signing program does:
// the record moves to the output folder with its "_firma.txt", the signature
// goes into the chain row and the identifier into FCertificadaDocumento.
class FirmaFalsa
{
public:
    FirmaFalsa(App &app, db::Connection &c) : m_app(app), m_c(c)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { firma(); });
        m_timer.start(20);
    }
    QStringList firmados;
    QList<QByteArray> registros;

private:
    void firma()
    {
        const auto &r = m_app.state<RutasProgramaFirma>();
        for (const QFileInfo &f : QDir(r.RutaEntradaFirma).entryInfoList({QStringLiteral("*.xml")}, QDir::Files)) {
            const QString doc = f.completeBaseName();
            registros << test::FirmaRegistro(r, m_c, f);
            m_c.execute(QStringLiteral("INSERT INTO FCertificadaDocumento (Doc, Huella, Url) VALUES (?, ?, ?)"),
                        {doc, QStringLiteral("TBAI-B12345674-050324-ABCDEFGHIJKLM-123"),
                         QStringLiteral("https://qr.example/?id=") + doc});
            firmados << doc;
        }
    }
    App &m_app;
    db::Connection &m_c;
    QTimer m_timer;
};

// A signing program slower than the till: it signs a record only while the
// till waits for a signed result (one record per wait begun, oldest code
// first), so a record written without waiting for its signature is still
// unsigned when the till goes on.
class FirmaLenta
{
public:
    FirmaLenta(test::TestApp &t, db::Connection &c) : m_t(t), m_c(c)
    {
        m_base = esperas();
        QObject::connect(&m_timer, &QTimer::timeout, [this] { firma(); });
        m_timer.start(5);
    }
    // The last record of each document the program was given.
    QMap<QString, QByteArray> registros;

private:
    void firma()
    {
        const int hechas = esperas();
        const auto &r = m_t->state<RutasProgramaFirma>();
        QFileInfoList entrada = QDir(r.RutaEntradaFirma).entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
        while (m_firmadas < hechas - m_base && !entrada.isEmpty()) {
            const QFileInfo f = entrada.takeFirst();
            registros[f.completeBaseName()] = test::FirmaRegistro(r, m_c, f);
            ++m_firmadas;
        }
    }
    int esperas() { return int(m_t.dayLog().count(QStringLiteral("Esperando resultado firma."))); }
    test::TestApp &m_t;
    db::Connection &m_c;
    QTimer m_timer;
    int m_base = 0;
    int m_firmadas = 0;
};

class CadenaTest : public test::CertificadaTest
{
protected:
    void SetUp() override
    {
        CertificadaTest::SetUp();
        auto &c = t->state<EstadoCadenaTicketBai>();
        c.PausaBloqueoMs = 5;
        c.PausasBloqueo = 3;
        auto &e = t->state<EsperaFirma>();
        e.PausaFirmaMs = 20;
        e.PasadasFirma = 10;
        e.PausaReinicioMs = 0;
    }
    QString identidad(const QString &llamador = {}) { return IdentidadBloqueo(t.app(), llamador); }
    int pendientes()
    {
        return db().query(QStringLiteral("SELECT Id FROM FCertificadaConcatena WHERE SignatureValue IS NULL OR SignatureValue = ''"))
            .recordCount();
    }
};

TEST_P(CadenaTest, LockIsHeldByOneIdentityAndFreedOnlyByIt)
{
    EXPECT_TRUE(TomaBloqueoConcatena(t.app(), QStringLiteral("A"), identidad()));
    EXPECT_TRUE(TomaBloqueoConcatena(t.app(), QStringLiteral("A"), identidad()));
    EXPECT_FALSE(TomaBloqueoConcatena(t.app(), QStringLiteral("A"), identidad(QStringLiteral("Cash"))));
    EXPECT_TRUE(TomaBloqueoConcatena(t.app(), QStringLiteral("B"), identidad(QStringLiteral("Cash"))));
    DesbloqueaConcatena(t.app(), QStringLiteral("A"), QStringLiteral("Cash"));
    EXPECT_EQ(TitularBloqueoConcatena(t.app(), QStringLiteral("A")), identidad());
    DesbloqueaConcatena(t.app(), QStringLiteral("A"), QString());
    EXPECT_EQ(TitularBloqueoConcatena(t.app(), QStringLiteral("A")), QString());
    EXPECT_TRUE(TomaBloqueoConcatena(t.app(), QStringLiteral("A"), identidad(QStringLiteral("Cash"))));
}

TEST_P(CadenaTest, DocumentWaitsForTheLockAndIsKeptPendingWhenTheOperatorStops)
{
    TomaBloqueoConcatena(t.app(), QStringLiteral("A"), QStringLiteral("otra caja"));
    const QString doc = guarda(QStringLiteral("T"), 1, {{QStringLiteral("Caña"), 1, 1.5, 10}});
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command2")));
    EXPECT_FALSE(InsertaDocumentoConcatena(t.app(), doc, QString()));
    // Not taken over: the other holder keeps it, and the document is pending.
    EXPECT_EQ(TitularBloqueoConcatena(t.app(), QStringLiteral("A")), QStringLiteral("otra caja"));
    // The day log names who holds it.
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Fcertifica bloqueado por otra caja")));
    EXPECT_EQ(DameDocumentosSinFirmar(t.app(), QStringLiteral("TA0000000000099")), doc);
    EXPECT_FALSE(InsertaDocumentoConcatena(t.app(), QStringLiteral("AA0000000000001"), QString()));
    EXPECT_FALSE(InsertaDocumentoConcatena(t.app(), QStringLiteral("XT0000000000001"), QString()));
    EXPECT_EQ(db().query(QStringLiteral("SELECT Id FROM FCertificadaConcatena")).recordCount(), 1);
}

TEST_P(CadenaTest, PendingDocumentsAreListedOldestFirstAndVanishedOnesDropped)
{
    const QString d5 = guarda(QStringLiteral("T"), 5, {{QStringLiteral("x"), 1, 1, 10}});
    const QString d7 = guarda(QStringLiteral("T"), 7, {{QStringLiteral("x"), 1, 1, 10}});
    auto fila = [&](const QString &doc, const QString &firma) {
        db().execute(QStringLiteral("INSERT INTO FCertificadaConcatena (Caja, Documento, Serie, Fecha, SignatureValue) "
                                    "VALUES ('1', ?, 'A', '05-03-2024', ?)"),
                     {doc, firma});
    };
    fila(d5, QString());
    fila(QStringLiteral("TA0000000000006"), QStringLiteral("FIRMADO"));
    fila(d7, QStringLiteral("   "));
    fila(QStringLiteral("TA0000000000066"), QString());
    EXPECT_EQ(DameDocumentosSinFirmar(t.app(), QStringLiteral("TA0000000000008")),
              d5 + u'#' + d7 + QStringLiteral("#TA0000000000066"));
    // Another series has nothing pending.
    EXPECT_EQ(DameDocumentosSinFirmar(t.app(), QStringLiteral("TB0000000000008")), QString());
    EXPECT_TRUE(ExisteDocumentoAFirmar(t.app(), d5));
    EXPECT_FALSE(ExisteDocumentoAFirmar(t.app(), QStringLiteral("TA0000000000066")));
    EXPECT_FALSE(ExisteDocumentoAFirmar(t.app(), QStringLiteral("TA0000000000006")));
    EXPECT_EQ(DameDocumentosSinFirmar(t.app(), QStringLiteral("TA0000000000008")), d5 + u'#' + d7);
    // The signed row of a vanished document stays.
    EXPECT_EQ(db().query(QStringLiteral("SELECT Id FROM FCertificadaConcatena")).recordCount(), 3);
    // Once the document has its own row, a row inserted after it waits for its turn.
    fila(QStringLiteral("TA0000000000008"), QString());
    fila(QStringLiteral("TA0000000000009"), QString());
    EXPECT_EQ(DameDocumentosSinFirmar(t.app(), QStringLiteral("TA0000000000008")), d5 + u'#' + d7);
    // A pending document already moved to the closed period is still found,
    // with one day-log line, and keeps its chain row.
    db().execute(QStringLiteral("INSERT INTO Ventas (Documento, Caja, Z, Importe) VALUES ('TA0000000000004', '1', 1, 10)"));
    fila(QStringLiteral("TA0000000000004"), QString());
    const QString aviso = QStringLiteral("No existe el documento que queremos firmar TA0000000000004");
    EXPECT_TRUE(ExisteDocumentoAFirmar(t.app(), QStringLiteral("TA0000000000004")));
    EXPECT_EQ(t.dayLog().count(aviso), 1);
    EXPECT_EQ(db().query(QStringLiteral("SELECT Id FROM FCertificadaConcatena WHERE Documento = 'TA0000000000004'"))
                  .recordCount(),
              1);
}

TEST_P(CadenaTest, SignedDocumentsChainToEachOtherAndArePrintedSigned)
{
    FirmaFalsa firma(t.app(), db());
    QStringList impresos;
    t->state<EstadoCadenaTicketBai>().ImprimeDocumentoCertificado = [&](App &, const QString &d, bool firmado) {
        impresos << d + (firmado ? QStringLiteral(" firmado") : QStringLiteral(" sin firma"));
    };
    const QString d1 = guarda(QStringLiteral("T"), 1, {{QStringLiteral("Caña"), 1, 1.5, 10}});
    const QString d2 = guarda(QStringLiteral("F"), 1, {{QStringLiteral("Menú"), 1, 12.1, 21}});
    EXPECT_EQ(FirmaDocumentosCertificados(t.app(), {d1, QString(), d2}), QStringList({d1, d2}));
    EXPECT_EQ(impresos, QStringList({d1 + QStringLiteral(" firmado"), d2 + QStringLiteral(" firmado")}));
    ASSERT_EQ(firma.registros.size(), 2);
    EXPECT_FALSE(firma.registros.at(0).contains("EncadenamientoFacturaAnterior"));
    EXPECT_TRUE(firma.registros.at(1).contains("<NumFacturaAnterior>1</NumFacturaAnterior>"));
    EXPECT_TRUE(firma.registros.at(1).contains("<SignatureValueFirmaFacturaAnterior>FIRMA-" + d1.toUtf8()));
    // Archived, and the series is free again.
    EXPECT_TRUE(QFile::exists(t.folder().file(QStringLiteral("XmlCertificados/") + d1 + QStringLiteral("_firma.txt"))));
    EXPECT_FALSE(QFile::exists(t->state<RutasProgramaFirma>().RutaSalidaFirma + u'/' + d1 + QStringLiteral(".xml")));
    EXPECT_EQ(TitularBloqueoConcatena(t.app(), QStringLiteral("A")), QString());
    EXPECT_EQ(DameUrlHuellaDocumento(t.app(), d2),
              QStringLiteral("https://qr.example/?id=") + d2 + QStringLiteral("#TBAI-B12345674-050324-ABCDEFGHIJKLM-123"));
}

TEST_P(CadenaTest, UnsignedDocumentIsReportedAndSignedWithTheNextOne)
{
    QStringList impresos;
    t->state<EstadoCadenaTicketBai>().ImprimeDocumentoCertificado = [&](App &, const QString &d, bool firmado) {
        impresos << d + (firmado ? QStringLiteral(" firmado") : QStringLiteral(" sin firma"));
    };
    const QString d1 = guarda(QStringLiteral("T"), 1, {{QStringLiteral("Caña"), 1, 1.5, 10}});
    // No signing program: the restart fails (the system's error box), then
    // the wait gives up (the message screen).
    t.dialogs().expect(QStringLiteral("QMessageBox"), [](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("La certificación no funciona."));
        d.accept();
    });
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::accept());
    EXPECT_TRUE(FirmaDocumentosCertificados(t.app(), {d1}).isEmpty());
    EXPECT_EQ(impresos, QStringList{d1 + QStringLiteral(" sin firma")});
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("inserta concatena ") + d1));
    EXPECT_EQ(pendientes(), 1);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("No se ha podido arrancar la certificacion")));

    FirmaFalsa firma(t.app(), db());
    const QString d2 = guarda(QStringLiteral("T"), 2, {{QStringLiteral("Caña"), 1, 1.5, 10}});
    EXPECT_EQ(FirmaDocumentosCertificados(t.app(), {d2}), QStringList{d2});
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Hay un Doc sin firmar, lo intento firmar ") + d1));
    EXPECT_TRUE(firma.firmados.contains(d1));
    EXPECT_EQ(pendientes(), 0);
}

// A pending document is signed again before the next one, and the next
// record is composed only once that signature is stored: each record
// names the one before it, never the same predecessor as another, however
// slow the signing program. The caught-up document is archived and printed.
TEST_P(CadenaTest, ASlowSignerNeverForksTheChain)
{
    QStringList impresos;
    t->state<EstadoCadenaTicketBai>().ImprimeDocumentoCertificado = [&](App &, const QString &d, bool firmado) {
        impresos << d + (firmado ? QStringLiteral(" firmado") : QStringLiteral(" sin firma"));
    };
    QList<QString> docs;
    for (int n = 1; n <= 4; ++n)
        docs << guarda(QStringLiteral("T"), n, {{QStringLiteral("Caña"), 1, 1.5, 10}});
    {
        FirmaLenta firma(t, db());
        EXPECT_EQ(FirmaDocumentosCertificados(t.app(), {docs[0]}), QStringList{docs[0]});
    }
    // No signing program: the second stays pending, told, unprinted.
    t.dialogs().expect(QStringLiteral("QMessageBox"), ScriptedDialogs::accept());
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::accept());
    EXPECT_TRUE(FirmaDocumentosCertificados(t.app(), {docs[1]}).isEmpty());
    t.dialogs().verifyAllShown();

    FirmaLenta firma(t, db());
    EXPECT_EQ(FirmaDocumentosCertificados(t.app(), {docs[2]}), QStringList{docs[2]});
    EXPECT_EQ(FirmaDocumentosCertificados(t.app(), {docs[3]}), QStringList{docs[3]});
    EXPECT_EQ(pendientes(), 0);
    ASSERT_EQ(firma.registros.size(), 3);
    EXPECT_EQ(test::AnteriorDe(firma.registros.value(docs[1])), QStringLiteral("1"));
    EXPECT_EQ(test::AnteriorDe(firma.registros.value(docs[2])), QStringLiteral("2"));
    EXPECT_EQ(test::AnteriorDe(firma.registros.value(docs[3])), QStringLiteral("3"));
    EXPECT_EQ(impresos, QStringList({docs[0] + QStringLiteral(" firmado"), docs[1] + QStringLiteral(" sin firma"),
                                     docs[1] + QStringLiteral(" firmado"), docs[2] + QStringLiteral(" firmado"),
                                     docs[3] + QStringLiteral(" firmado")}));
    EXPECT_TRUE(QFile::exists(t.folder().file(QStringLiteral("XmlCertificados/") + docs[1] + QStringLiteral("_firma.txt"))));
    EXPECT_FALSE(QFile::exists(t->state<RutasProgramaFirma>().RutaSalidaFirma + u'/' + docs[1] + QStringLiteral(".xml")));
    EXPECT_EQ(TitularBloqueoConcatena(t.app(), QStringLiteral("A")), QString());
}

// A record signed after its wait had ended is archived and printed as
// signed with the next document of the series.
TEST_P(CadenaTest, ALateSignatureIsArchivedAndPrintedWithTheNextDocument)
{
    QStringList impresos;
    t->state<EstadoCadenaTicketBai>().ImprimeDocumentoCertificado = [&](App &, const QString &d, bool firmado) {
        impresos << d + (firmado ? QStringLiteral(" firmado") : QStringLiteral(" sin firma"));
    };
    const QString d1 = guarda(QStringLiteral("T"), 1, {{QStringLiteral("Caña"), 1, 1.5, 10}});
    const QString d2 = guarda(QStringLiteral("T"), 2, {{QStringLiteral("Caña"), 1, 1.5, 10}});
    t.dialogs().expect(QStringLiteral("QMessageBox"), ScriptedDialogs::accept());
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::accept());
    EXPECT_TRUE(FirmaDocumentosCertificados(t.app(), {d1}).isEmpty());
    FirmaFalsa firma(t.app(), db());
    ASSERT_TRUE(QTest::qWaitFor([&] { return firma.firmados.contains(d1); }, 5000));
    EXPECT_EQ(FirmaDocumentosCertificados(t.app(), {d2}), QStringList{d2});
    EXPECT_EQ(impresos, QStringList({d1 + QStringLiteral(" sin firma"), d1 + QStringLiteral(" firmado"),
                                     d2 + QStringLiteral(" firmado")}));
    EXPECT_TRUE(QFile::exists(t.folder().file(QStringLiteral("XmlCertificados/") + d1 + QStringLiteral(".xml"))));
    EXPECT_FALSE(QFile::exists(t->state<RutasProgramaFirma>().RutaSalidaFirma + u'/' + d1 + QStringLiteral(".xml")));
    EXPECT_EQ(firma.firmados, QStringList({d1, d2}));
}

// A pending document that still gets no signature stops the series: the
// next document stays pending without a record, so it can never chain to
// the same predecessor.
TEST_P(CadenaTest, NothingIsComposedAfterAnUnsignedPendingDocument)
{
    const QString d1 = guarda(QStringLiteral("T"), 1, {{QStringLiteral("Caña"), 1, 1.5, 10}});
    const QString d2 = guarda(QStringLiteral("T"), 2, {{QStringLiteral("Caña"), 1, 1.5, 10}});
    // Each wait: the failed restart's error box, then the message screen.
    for (int i = 0; i < 2; ++i) {
        t.dialogs().expect(QStringLiteral("QMessageBox"), ScriptedDialogs::accept());
        t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::accept());
    }
    EXPECT_TRUE(FirmaDocumentosCertificados(t.app(), {d1}).isEmpty());
    EXPECT_TRUE(FirmaDocumentosCertificados(t.app(), {d2}).isEmpty());
    t.dialogs().verifyAllShown();
    EXPECT_FALSE(registro(d1).isEmpty());
    EXPECT_TRUE(registro(d2).isEmpty());
    EXPECT_EQ(pendientes(), 2);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Sigue sin firmar ") + d1));
    EXPECT_EQ(TitularBloqueoConcatena(t.app(), QStringLiteral("A")), QString());
}

// A document whose record cannot be made from its own data (a customer
// whose tax number is no valid one) is refused before anything is
// composed, told, and left pending; the documents after it are signed.
TEST_P(CadenaTest, ABadTaxNumberRefusesTheRecordAndTheSeriesGoesOn)
{
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni) VALUES ('7', '7', 'Mal', '1234567Z')"));
    const QString d1 = guarda(QStringLiteral("F"), 1, {{QStringLiteral("Menú"), 1, 12.1, 21}}, QStringLiteral("7"));
    const QString d2 = guarda(QStringLiteral("T"), 2, {{QStringLiteral("Caña"), 1, 1.5, 10}});
    QStringList avisos;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        avisos << t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    EXPECT_THROW(GeneraXmlTicketBai(t.app(), d1), ErrorTicketBai);
    EXPECT_TRUE(FirmaDocumentosCertificados(t.app(), {d1}).isEmpty());
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("queda pendiente de firma"))) << avisos[0].toStdString();
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("1234567Z"))) << avisos[0].toStdString();
    EXPECT_TRUE(registro(d1).isEmpty());

    FirmaFalsa firma(t.app(), db());
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        avisos << t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    EXPECT_EQ(FirmaDocumentosCertificados(t.app(), {d2}), QStringList{d2});
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_TRUE(avisos[1].contains(d1)) << avisos[1].toStdString();
    EXPECT_EQ(firma.firmados, QStringList{d2});
    EXPECT_EQ(pendientes(), 1);
}

// A certified day on the tills of series "A" (two on the server, one on
// the SQLite file): tickets and invoices, each kind numbered by a counter
// of its own, refunds of both, a ticket cancelled as issued by mistake,
// and yesterday's ticket whose record an earlier version signed declaring
// the header's series. Every (series, number) of the records names one
// document, each correction names its original as the original's record
// declared it, every record is valid against the official schemas and the
// chain follows the numbering.
TEST_P(CadenaTest, ACertifiedDayOfTicketsAndInvoicesNamesEachDocumentOnce)
{
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni, Direccion, CodigoPostal) "
                                "VALUES ('7', '7', 'Denda', '12345678Z', 'Kale Nagusia 1', '48001')"));
    std::unique_ptr<test::TestApp> dos;
    QList<test::TestApp *> cajas{&t};
    if (isServer()) {
        dos = std::make_unique<test::TestApp>(connectionString());
        (*dos)->state<AjustesCaja>().CajaDefecto = QStringLiteral("2");
        (*dos)->state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
        test::ActivaFacturacionCertificada(*dos);
        (*dos)->state<ConfiguracionSoftwareTicketBai>() = t->state<ConfiguracionSoftwareTicketBai>();
        cajas << dos.get();
    }
    std::vector<std::unique_ptr<test::FirmaTicketBaiFalsa>> firmas;
    for (test::TestApp *caja : cajas) {
        firmas.push_back(std::make_unique<test::FirmaTicketBaiFalsa>(
            caja->app(), (*caja)->state<DataEnvironment>().Connection1().session()));
        firmas.back()->arranca();
    }
    int turno = 0;
    const auto emite = [&](ClaseDocumento clase, Centimos importe, const QString &anula = {},
                           TipoRectificacion correccion = TipoRectificacion::Ninguna) {
        test::TestApp &caja = *cajas.at(turno++ % cajas.size());
        Documento d;
        d.clase = clase;
        d.serie = QStringLiteral("A");
        d.caja = caja->state<AjustesCaja>().CajaDefecto;
        d.fecha = caja->clock().now();
        d.operador = QStringLiteral("1");
        if (clase == ClaseDocumento::Factura || anula.startsWith(u'F'))
            d.cliente = QStringLiteral("7");
        LineaDocumento l;
        l.codigo = QStringLiteral("1");
        l.descripcion = QStringLiteral("Caña");
        l.cantidad = importe < 0 ? -1 : 1;
        l.importe = importe;
        l.tipoIva = 10;
        d.lineas << l;
        d.pagos << PagoDocumento{QStringLiteral("CON"), d.Totales().total};
        d.anula = anula;
        d.correccion = correccion;
        return std::pair<QString, test::TestApp *>(GrabaDocumento(caja.app(), d).codigo, &caja);
    };
    const auto firma = [&](const std::pair<QString, test::TestApp *> &e) {
        EXPECT_EQ(FirmaDocumentosCertificados(e.second->app(), {e.first}), QStringList{e.first});
        return e.first;
    };

    // Yesterday's ticket, its record signed by an earlier version.
    const QString antiguo = emite(ClaseDocumento::Ticket, 150).first;
    db().execute(QStringLiteral("UPDATE FCertificadaConcatena SET SignatureValue = 'FIRMA-ANTIGUA', TipoRegistro = 0 "
                                "WHERE Documento = ?"),
                 {antiguo});
    const db::Recordset cab =
        db().query(QStringLiteral("SELECT Numero, Fecha FROM VentasSinZeta WHERE Documento = ?"), {antiguo});
    const QMap<QString, QString> previos{
        {antiguo, QStringLiteral("A|") + cab.text(QStringLiteral("Numero")) + u'|'
                      + cab.value(QStringLiteral("Fecha")).toDate().toString(QStringLiteral("dd-MM-yyyy"))}};

    const QString ticket = firma(emite(ClaseDocumento::Ticket, 300));
    const QString factura = firma(emite(ClaseDocumento::Factura, 1200));
    const QString otraFactura = firma(emite(ClaseDocumento::Factura, 450));
    const QString devuelveAntiguo = firma(emite(ClaseDocumento::Ticket, -150, antiguo, TipoRectificacion::Devolucion));
    const QString devuelveTicket = firma(emite(ClaseDocumento::Ticket, -300, ticket, TipoRectificacion::Devolucion));
    const QString devuelveFactura = firma(emite(ClaseDocumento::Factura, -1200, factura, TipoRectificacion::Devolucion));
    const QString porError = firma(emite(ClaseDocumento::Ticket, 600));
    const QString anulacion = firma(emite(ClaseDocumento::AnulacionPorError, -600, porError, TipoRectificacion::Anulacion));
    firma(emite(ClaseDocumento::Factura, 900));
    firma(emite(ClaseDocumento::Ticket, 250));
    for (auto &f : firmas)
        f->para();

    // Tickets and invoices share their numbers, never their identity.
    EXPECT_EQ(antiguo.mid(2), factura.mid(2));
    EXPECT_EQ(ticket.mid(2), otraFactura.mid(2));
    EXPECT_TRUE(anulacion.startsWith(QStringLiteral("NA")));
    QMap<QString, QByteArray> registros;
    for (auto &f : firmas)
        registros.insert(f->registros);
    EXPECT_EQ(registros.size(), 10);
    const test::EsquemaTicketBai esquema;
    const test::EsquemaTicketBai esquema122(QStringLiteral("ticketbaiv1-2-2.xsd"));
    const test::EsquemaTicketBai anula(QStringLiteral("Anula_ticketBaiV1-2.xsd"));
    ASSERT_TRUE(esquema.cargado() && esquema122.cargado() && anula.cargado());
    for (auto it = registros.cbegin(); it != registros.cend(); ++it) {
        if (it.key().startsWith(u'N')) {
            EXPECT_TRUE(anula.valida(it.value())) << it.key().toStdString();
        } else {
            EXPECT_TRUE(esquema.valida(it.value())) << it.key().toStdString();
            EXPECT_TRUE(esquema122.valida(it.value())) << it.key().toStdString();
            EXPECT_TRUE(it.value().contains("<SerieFactura>" + it.key().left(2).toLatin1() + "</SerieFactura><NumFactura>"
                                            + QByteArray::number(it.key().mid(2).toLongLong()) + "</NumFactura>"))
                << it.key().toStdString();
        }
    }
    QStringList cadena;
    db::Recordset filas = db().query(
        QStringLiteral("SELECT Documento FROM FCertificadaConcatena WHERE COALESCE(TipoRegistro, 0) <> 2 ORDER BY Id"));
    for (filas.moveFirst(); !filas.eof(); filas.moveNext())
        cadena << filas.text(QStringLiteral("Documento"));
    const QMap<QString, QString> corrige{
        {devuelveAntiguo, antiguo}, {devuelveTicket, ticket}, {devuelveFactura, factura}, {anulacion, porError}};
    EXPECT_TRUE(test::IdentidadesDeLosRegistros(registros, previos, corrige, cadena));
    EXPECT_TRUE(test::SeriesCompletasEnCadena(db()));
    EXPECT_EQ(pendientes(), 0);
}

// Two tills on one database (the server): this one and till "2", whose
// identity is this computer's with "-2".
class DosCajasCadenaTest : public CadenaTest
{
protected:
    void SetUp() override
    {
        CadenaTest::SetUp();
        if (!isServer())
            GTEST_SKIP() << "two sessions on one database: the server";
        dos = std::make_unique<test::TestApp>(connectionString());
        otra()->state<AjustesCaja>().CajaDefecto = QStringLiteral("2");
        yo = identidad();
        ella = identidad() + QStringLiteral("-2");
    }

    void TearDown() override
    {
        dos.reset();
        CadenaTest::TearDown();
    }

    test::TestApp &otra() { return *dos; }

    // Till "2" frees the lock it holds.
    void liberaElla()
    {
        otra()->state<DataEnvironment>().Connection1().session().execute(
            QStringLiteral("UPDATE FCertificadaBloqueo SET Bloqueado = 0, QuienBloquea = '' WHERE QuienBloquea = ?"), {ella});
    }

    // A till that stopped waiting leaves the queue.
    void saleDeLaCola(const QString &identidad)
    {
        db().execute(QStringLiteral("DELETE FROM FCertificadaColaBloqueo WHERE Identidad = ?"), {identidad});
    }

    std::unique_ptr<test::TestApp> dos;
    QString yo, ella;
};

TEST_P(DosCajasCadenaTest, TwoTillsNeverChainAtOnce)
{
    int tomados = 0;
    for (int i = 0; i < 20; ++i) {
        const bool a = TomaBloqueoConcatena(t.app(), QStringLiteral("A"), yo);
        const bool b = TomaBloqueoConcatena(otra().app(), QStringLiteral("A"), ella);
        EXPECT_NE(a, b) << i;
        tomados += a + b;
        DesbloqueaConcatena(t.app(), QStringLiteral("A"), QString());
        if (b)
            liberaElla();
    }
    EXPECT_EQ(tomados, 20);
}

// Two tills on one series: the lock goes to the till that waited first,
// never back to the till that just freed it; a till that stopped looking
// for a minute holds nobody back.
TEST_P(DosCajasCadenaTest, TheLockGoesToTheTillThatWaitedFirst)
{
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        ASSERT_TRUE(TomaBloqueoConcatena(t.app(), QStringLiteral("A"), yo)) << vuelta;
        EXPECT_FALSE(TomaBloqueoConcatena(otra().app(), QStringLiteral("A"), ella));
        DesbloqueaConcatena(t.app(), QStringLiteral("A"), QString());
        // The next sale of the till that freed it waits behind her.
        EXPECT_FALSE(TomaBloqueoConcatena(t.app(), QStringLiteral("A"), yo)) << vuelta;
        EXPECT_TRUE(TomaBloqueoConcatena(otra().app(), QStringLiteral("A"), ella)) << vuelta;
        liberaElla();
    }
    // Her place lapses when she stops looking.
    ASSERT_TRUE(TomaBloqueoConcatena(t.app(), QStringLiteral("A"), yo));
    EXPECT_FALSE(TomaBloqueoConcatena(otra().app(), QStringLiteral("A"), ella));
    db().execute(QStringLiteral("UPDATE FCertificadaColaBloqueo SET Latido = ? WHERE Identidad = ?"),
                 {QDateTime(QDate(2024, 1, 1), QTime(10, 0)), ella});
    DesbloqueaConcatena(t.app(), QStringLiteral("A"), QString());
    EXPECT_TRUE(TomaBloqueoConcatena(t.app(), QStringLiteral("A"), yo));
    EXPECT_EQ(db().query(QStringLiteral("SELECT Id FROM FCertificadaColaBloqueo")).recordCount(), 0);
}

// A free lock kept for a till queued first: the day log of the till kept
// waiting names that till, never an empty holder; once the other till has
// stopped looking the lock is taken.
TEST_P(DosCajasCadenaTest, TheWaitOnAFreeLockNamesTheTillQueuedFirst)
{
    ASSERT_TRUE(TomaBloqueoConcatena(t.app(), QStringLiteral("A"), yo));
    EXPECT_FALSE(TomaBloqueoConcatena(otra().app(), QStringLiteral("A"), ella));
    DesbloqueaConcatena(t.app(), QStringLiteral("A"), QString());
    const QString doc = guarda(QStringLiteral("T"), 1, {{QStringLiteral("Caña"), 1, 1.5, 10}});
    EXPECT_TRUE(InsertaDocumentoConcatena(t.app(), doc, QString()));
    DesbloqueaConcatena(t.app(), QStringLiteral("A"), QString());
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Fcertifica bloqueado por ") + ella + QStringLiteral(" (en cola)")));
    EXPECT_FALSE(t.dayLog().contains(
        QRegularExpression(QStringLiteral("bloqueado por\\s*$"), QRegularExpression::MultilineOption)));
}

// Two tills on one series, each with a signing program slower than itself,
// and refunds and a cancellation as issued by mistake among the sales,
// issued by turns and signed out of turn: each till signs the other's
// pending documents first, so the chain never forks (no two records name
// the same predecessor), has no gap and follows the numbering; each refund
// is a rectifying record naming its sale, the cancellation is chained to
// nothing and the next record chains past it.
TEST_P(DosCajasCadenaTest, RefundsAmongTheSalesOfTwoSlowTillsKeepTheChainWhole)
{
    test::ActivaFacturacionCertificada(otra());
    otra()->state<ConfiguracionSoftwareTicketBai>() = t->state<ConfiguracionSoftwareTicketBai>();
    otra()->state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
    for (test::TestApp *caja : {&t, dos.get()}) {
        (*caja)->state<EstadoCadenaTicketBai>().PausaBloqueoMs = 5;
        (*caja)->state<EstadoCadenaTicketBai>().PausasBloqueo = 3;
    }
    db::Connection &suya = otra()->state<DataEnvironment>().Connection1().session();
    // Issued by turns: sale, sale, refund of the first, the second cancelled
    // as issued by mistake (its counter-entry numbered apart), sale, refund
    // of the fifth.
    struct Emitido {
        test::TestApp *caja;
        double importe;
        int corrige;          // the document (1…) it takes back; 0 none
        const char *letra;    // its Rectificacion
    };
    const Emitido emitidos[] = {{&t, 3.0, 0, ""},     {dos.get(), 4.5, 0, ""}, {&t, -3.0, 1, "D"},
                                {dos.get(), -4.5, 2, "A"}, {&t, 6.0, 0, ""},  {dos.get(), -1.5, 5, "D"}};
    QStringList docs;
    QMap<QString, int> numeros;
    for (const Emitido &e : emitidos) {
        const QString tipo = QLatin1String(e.letra) == u"A" ? QStringLiteral("N") : QStringLiteral("T");
        const QString doc = guarda(tipo, ++numeros[tipo], {{QStringLiteral("Caña"), e.importe / 1.5, e.importe, 10}});
        if (e.corrige)
            db().execute(QStringLiteral("UPDATE VentasSinZeta SET DocumentoAnula = ?, Rectificacion = ? WHERE Documento = ?"),
                         {docs.at(e.corrige - 1), QLatin1String(e.letra), doc});
        ASSERT_TRUE(EntraDocumentoEnCadena(e.caja->app(), doc));
        docs << doc;
    }
    QMap<QString, QByteArray> registros;
    {
        FirmaLenta mia(t, db());
        FirmaLenta suyaFirma(otra(), suya);
        // Out of turn: the second till first, each signing its own.
        for (int i : {1, 2, 3, 4, 5, 0}) {
            test::TestApp &caja = *emitidos[i].caja;
            EXPECT_EQ(FirmaDocumentosCertificados(caja.app(), {docs.at(i)}), QStringList{docs.at(i)}) << i;
        }
        registros = mia.registros;
        registros.insert(suyaFirma.registros);
    }
    EXPECT_EQ(pendientes(), 0);
    ASSERT_EQ(registros.size(), docs.size());
    EXPECT_TRUE(test::SeriesCompletasEnCadena(db()));
    // Each issue record names the one before it; the cancellation none.
    const QStringList anteriores = {QString(), QStringLiteral("1"), QStringLiteral("2"), QString(),
                                    QStringLiteral("3"), QStringLiteral("4")};
    for (qsizetype i = 0; i < docs.size(); ++i)
        EXPECT_EQ(test::AnteriorDe(registros.value(docs.at(i))), anteriores.at(i)) << i;
    EXPECT_TRUE(registros.value(docs.at(3)).contains("<T:AnulaTicketBai "));
    EXPECT_TRUE(registros.value(docs.at(3)).contains("<NumFactura>0000000000002</NumFactura>"));
    for (int i : {2, 5})
        EXPECT_TRUE(registros.value(docs.at(i)).contains("<FacturaRectificativa><Codigo>R5</Codigo><Tipo>I</Tipo>")) << i;
    EXPECT_EQ(TitularBloqueoConcatena(t.app(), QStringLiteral("A")), QString());
}

// Two tills closing sales back to back, under an instant signer and a slow
// one, each looking at the lock as often as a till does: the other till
// frees the lock after each signing and comes straight back for its next
// sale (its wait before the payment, then the lock). This till's wait
// before the payment and its wait for the lock take their place in the
// series' queue and wake as soon as the lock is free, so neither lasts
// more than one signing of the till ahead plus a second, and the tills
// take turns.
TEST_P(DosCajasCadenaTest, BackToBackSalesOfTheOtherTillKeepNoWaitLongerThanOneSigning)
{
    const int pausa = EstadoCadenaTicketBai{}.PausaBloqueoMs;
    for (test::TestApp *caja : {&t, dos.get()}) {
        auto &c = (*caja)->state<EstadoCadenaTicketBai>();
        c.PausaBloqueoMs = pausa;
        c.PausasBloqueo = 1000;
        c.EsperaMaximaBloqueoMs = 8000;
    }
    const QString serie = QStringLiteral("A");
    int numero = 0;
    for (const qint64 firmaMs : {qint64(0), qint64(300)}) {
        SCOPED_TRACE(firmaMs);
        enum class Paso { Previo, Bloqueo, Firma } paso = Paso::Previo;
        QElapsedTimer desde;
        desde.start();
        qint64 suMaxima = 0;
        int susVentas = 0;
        // One look of the other till; true when it moved on without waiting.
        const auto avanza = [&] {
            switch (paso) {
            case Paso::Previo:
                if (!PuedePasarBloqueoPrevio(otra().app(), serie, ella))
                    return false;
                suMaxima = std::max(suMaxima, desde.restart());
                paso = Paso::Bloqueo;
                return true;
            case Paso::Bloqueo:
                if (!TomaBloqueoConcatena(otra().app(), serie, ella))
                    return false;
                suMaxima = std::max(suMaxima, desde.restart());
                paso = Paso::Firma;
                return true;
            case Paso::Firma:
                if (desde.elapsed() < firmaMs)
                    return false;
                liberaElla();
                ++susVentas;
                desde.restart();
                paso = Paso::Previo;
                return true;
            }
            return false;
        };
        // The other till looks once a pause, as a waiting till does; a
        // look that lets it on goes straight to the next step, at most one
        // sale a look.
        QTimer otraCaja;
        QObject::connect(&otraCaja, &QTimer::timeout, [&] {
            for (int pasos = 0; pasos < 4 && avanza(); ++pasos) {
            }
        });
        otraCaja.start(pausa);
        while (TitularBloqueoConcatena(t.app(), serie) != ella)
            platform::sleepKeepingAlive(5);

        QList<qint64> esperas;
        for (int venta = 1; venta <= 6; ++venta) {
            QElapsedTimer espera;
            espera.start();
            InsertaDocumentoConcatenaBloqueoPrevio(t.app(), QString());
            esperas << espera.restart();
            platform::sleepKeepingAlive(30);  // the payment
            const QString doc = guarda(QStringLiteral("T"), ++numero, {{QStringLiteral("Caña"), 1, 1.5, 10}});
            espera.restart();
            ASSERT_TRUE(InsertaDocumentoConcatena(t.app(), doc, QString())) << venta;
            esperas << espera.elapsed();
            platform::sleepKeepingAlive(int(firmaMs));  // the signing
            DesbloqueaConcatena(t.app(), serie, QString());
        }
        otraCaja.stop();
        liberaElla();
        saleDeLaCola(ella);
        for (qsizetype i = 0; i < esperas.size(); ++i)
            EXPECT_LE(esperas.at(i), firmaMs + 1000) << i;
        EXPECT_LE(suMaxima, firmaMs + 1000);
        EXPECT_GE(susVentas, 5);
    }
}

// A wait for a held lock ends, told in Spanish, after its longest time: the
// document stays pending and its place in the queue is given up.
TEST_P(CadenaTest, AWaitForTheLockIsBoundedAndTold)
{
    ASSERT_TRUE(TomaBloqueoConcatena(t.app(), QStringLiteral("A"), QStringLiteral("otra caja")));
    auto &c = t->state<EstadoCadenaTicketBai>();
    c.PausasBloqueo = 1000;
    c.EsperaMaximaBloqueoMs = 100;
    const QString doc = guarda(QStringLiteral("T"), 1, {{QStringLiteral("Caña"), 1, 1.5, 10}});
    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    EXPECT_FALSE(InsertaDocumentoConcatena(t.app(), doc, QString()));
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("La serie A sigue ocupada por otra caja (espera máxima: 1 s)")))
        << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("pendiente de firma"))) << aviso.toStdString();
    EXPECT_EQ(DameDocumentosSinFirmar(t.app(), QStringLiteral("TA0000000000099")), doc);
    EXPECT_EQ(db().query(QStringLiteral("SELECT Id FROM FCertificadaColaBloqueo")).recordCount(), 0);
    EXPECT_EQ(TitularBloqueoConcatena(t.app(), QStringLiteral("A")), QStringLiteral("otra caja"));
}

// A pending document of another till, signed here on the way to this
// till's own, is archived at the till that issued it, not here.
TEST_P(CadenaTest, ACaughtUpSignatureIsArchivedAtTheTillThatIssuedIt)
{
    const QString d1 = guarda(QStringLiteral("T"), 1, {{QStringLiteral("Caña"), 1, 1.5, 10}});
    db().execute(QStringLiteral("INSERT INTO FCertificadaConcatena (Caja, Documento, Serie, Fecha, SignatureValue) "
                                "VALUES ('2', ?, 'A', '05-03-2024', '')"),
                 {d1});
    const QString d2 = guarda(QStringLiteral("T"), 2, {{QStringLiteral("Caña"), 1, 1.5, 10}});
    FirmaFalsa firma(t.app(), db());
    EXPECT_EQ(FirmaDocumentosCertificados(t.app(), {d2}), QStringList{d2});
    EXPECT_EQ(firma.firmados, QStringList({d1, d2}));
    const auto archivado = [&](const QString &nombre) {
        return QFile::exists(t.folder().file(QStringLiteral("XmlCertificados/") + nombre));
    };
    EXPECT_TRUE(archivado(d2 + QStringLiteral(".xml")));
    EXPECT_FALSE(archivado(d1 + QStringLiteral(".xml")));
    EXPECT_FALSE(QFile::exists(t->state<RutasProgramaFirma>().RutaSalidaFirma + u'/' + d1 + QStringLiteral(".xml")));
    EXPECT_EQ(db().query(QStringLiteral("SELECT Id FROM FCertificadaArchivoPendiente WHERE Caja = '2'")).recordCount(), 2);

    // This till's own archive takes nothing of it; the issuing till's does.
    RecogeArchivoFirmasOtrasCajas(t.app());
    EXPECT_FALSE(archivado(d1 + QStringLiteral(".xml")));
    t->state<AjustesCaja>().CajaDefecto = QStringLiteral("2");
    RecogeArchivoFirmasOtrasCajas(t.app());
    QFile xml(t.folder().file(QStringLiteral("XmlCertificados/") + d1 + QStringLiteral(".xml")));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    EXPECT_EQ(xml.readAll(), firma.registros.at(0));
    EXPECT_TRUE(archivado(d1 + QStringLiteral("_firma.txt")));
    EXPECT_EQ(db().query(QStringLiteral("SELECT Id FROM FCertificadaArchivoPendiente")).recordCount(), 0);
}

TEST_P(CadenaTest, PrintSettingsComeFromTheFirstRowWithTheirDefaults)
{
    struct Caso {
        const char *dimension;  // nullptr: null
        const char *posicion;
        const char *tamano;
    };
    const Caso casos[] = {{nullptr, "0", "3"}, {"14", "0", "3"}, {"1#4", "1", "4"}, {"x#y", "0", "3"}, {"2#5#9", "2", "5"}};
    for (const Caso &c : casos) {
        db().execute(QStringLiteral("UPDATE FCertificada SET DimensionQr = ?, ClaveRegimenIvaOpTrascendencia = NULL"),
                     {c.dimension ? QVariant(QString::fromLatin1(c.dimension)) : QVariant()});
        LeerParametrosFCertificada(t.app());
        const auto &fc = t->state<EstadoFacturacionCertificada>();
        EXPECT_EQ(fc.DimensionQrTicketBai, QStringList({QLatin1String(c.posicion), QLatin1String(c.tamano)}))
            << (c.dimension ? c.dimension : "null");
        EXPECT_EQ(fc.ClaveRegimenTicketBai, QStringLiteral("01"));
    }
}

TEST(ProgramaFirmaProceso, StartedAsAnArgumentListAndRestartedByTheTill)
{
    test::TestApp t;
    QDir().mkpath(t.folder().file(QStringLiteral("fcertificada")));
    LeerRutaFCertificada(t.app());
    const QString programa = t->state<RutasProgramaFirma>().RutaProgramaFirma;
    QFile f(programa);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > args.txt\nexec sleep 30\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto &aj = t->state<AjustesConexion>();
    aj.ServidorSql = QStringLiteral("servidor; rm -rf x");
    aj.NombreBase = QStringLiteral("ventas");
    auto argumentos = [&] {
        QFile a(t.folder().file(QStringLiteral("fcertificada/args.txt")));
        return a.open(QIODevice::ReadOnly) ? QString::fromUtf8(a.readAll()) : QString();
    };

    EXPECT_FALSE(EstaArrancadoProgramaFirma(t.app()));
    ReiniciaProgramaFirma(t.app());
    EXPECT_TRUE(EstaArrancadoProgramaFirma(t.app()));
    EXPECT_EQ(argumentos(), QStringLiteral("servidor; rm -rf x\nventas\nFalse\n"));

    ActivaEnvioDatos(t.app(), true);
    EXPECT_TRUE(EsEquipoEnvioDatos(t.app()));
    ReiniciaProgramaFirma(t.app());
    EXPECT_EQ(argumentos(), QStringLiteral("servidor; rm -rf x\nventas\nTrue\n"));
    EXPECT_EQ(ProcesosEnMarcha(t.app()).size(), 1);
    ActivaEnvioDatos(t.app(), false);
    EXPECT_FALSE(EsEquipoEnvioDatos(t.app()));

    // On the server the program gets the host and database the till really
    // connects to, not the SQL Server instance form of the settings.
    aj.ServidorSql = QStringLiteral("VM\\SQLEXPRESS");
    aj.NombreBase = QStringLiteral("VENTAS");
    t->state<DataEnvironment>().Connection1().setConnectionString(
        QStringLiteral("Provider=PostgreSQL;Data Source=servidor-bd\\SQLEXPRESS;Port=5433;Initial Catalog=ventas;User ID=tpv"));
    ReiniciaProgramaFirma(t.app());
    EXPECT_EQ(argumentos(), QStringLiteral("servidor-bd,5433\nventas\nFalse\n"));
    EXPECT_EQ(ProcesosEnMarcha(t.app()).size(), 1);
}

// The identifier and verification address of a signed document, and the
// QR picture the till makes itself from the data file of "qr/tbai/qr".
TEST_P(CadenaTest, TheQrOfASignedDocumentIsMadeByTheTill)
{
    const QString huella = QStringLiteral("TBAI-B12345674-050324-ABCDEFGHIJKLM-123");
    db().execute(QStringLiteral("INSERT INTO FCertificadaDocumento (Doc, Huella, Url) VALUES ('TA1', ?, 'https://qr.example/?id=TA1')"),
                 {huella});
    db().execute(QStringLiteral("INSERT INTO FCertificadaDocumento (Doc, Url) VALUES ('TA2', 'https://qr.example/?id=TA2')"));
    auto &fc = t->state<EstadoFacturacionCertificada>();
    fc.EsperaQrTbaiMs = 3000;

    // Nothing installed beforehand: the folders are made, the picture
    // encodes the verification address.
    QString imagen = generaDAtosFicheroQrTBAI(t.app(), QStringLiteral("TA1"));
    EXPECT_EQ(imagen, t.folder().file(QStringLiteral("qr/tbai/qr/qr.bmp")));
    EXPECT_EQ(fc.TicketBaiId, huella);
    EXPECT_EQ(fc.TicketBaiQr, QStringLiteral("https://qr.example/?id=TA1"));
    EXPECT_EQ(LeeQr(QImage(imagen)).value_or(QString()), QStringLiteral("https://qr.example/?id=TA1"));
    EXPECT_EQ(t.folder().read(QStringLiteral("qr/tbai/qr/doc.qr")).value_or(QByteArray()),
              QByteArray("12345#https://qr.example/?id=TA1\r\n"));
    EXPECT_FALSE(t.folder().exists(QStringLiteral("qr/tbai/doc.qr"))) << "the data file is moved, not copied";

    // A leftover data file and picture of another document are replaced.
    ASSERT_TRUE(t.folder().write(QStringLiteral("qr/tbai/qr/doc.qr"), "12345#https://viejo\r\n"));
    ASSERT_TRUE(t.folder().write(QStringLiteral("qr/tbai/qr/qr.bmp"), "viejo"));
    imagen = generaDAtosFicheroQrTBAI(t.app(), QStringLiteral("TA1"));
    EXPECT_EQ(LeeQr(QImage(imagen)).value_or(QString()), QStringLiteral("https://qr.example/?id=TA1"));
    EXPECT_EQ(t.folder().read(QStringLiteral("qr/tbai/qr/doc.qr")).value_or(QByteArray()),
              QByteArray("12345#https://qr.example/?id=TA1\r\n"));

    // A document not signed yet has no identifier: nothing is asked.
    QFile::remove(t.folder().file(QStringLiteral("qr/tbai/qr/doc.qr")));
    for (const QString &doc : {QStringLiteral("TA2"), QStringLiteral("TA3")}) {
        SCOPED_TRACE(doc.toStdString());
        EXPECT_EQ(generaDAtosFicheroQrTBAI(t.app(), doc), QString());
        EXPECT_EQ(fc.TicketBaiId, QString());
        EXPECT_EQ(fc.TicketBaiQr, QString());
        EXPECT_FALSE(t.folder().exists(QStringLiteral("qr/tbai/qr/doc.qr")));
    }

    // A watched folder that cannot be made (its name taken by a file) is
    // logged and gives no picture.
    QDir(t.folder().file(QStringLiteral("qr/tbai/qr"))).removeRecursively();
    ASSERT_TRUE(t.folder().write(QStringLiteral("qr/tbai/qr"), "fichero"));
    EXPECT_EQ(generaDAtosFicheroQrTBAI(t.app(), QStringLiteral("TA1")), QString());
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("No se puede crear"))) << t.dayLog().toStdString();
}

// The data file holds one line, replacing what was there; a file that
// cannot be written is told in the day log.
TEST_P(CadenaTest, TheQrDataFileIsOneLineReplacingTheOldOne)
{
    const QString ruta = t.folder().file(QStringLiteral("doc.qr"));
    ASSERT_TRUE(t.folder().write(QStringLiteral("doc.qr"), "12345#https://un-texto-viejo-y-mas-largo\r\notra\r\n"));
    EXPECT_TRUE(EscribeFicheroQrTbai(t.app(), ruta, QStringLiteral("12345#https://qr.example/?id=1")));
    EXPECT_EQ(t.folder().read(QStringLiteral("doc.qr")).value_or(QByteArray()),
              QByteArray("12345#https://qr.example/?id=1\r\n"));

    EXPECT_FALSE(EscribeFicheroQrTbai(t.app(), t.folder().file(QStringLiteral("no/hay/doc.qr")), QStringLiteral("x")));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Fallo al genera fichero QR"))) << t.dayLog().toStdString();
}

TPV_ENGINE_TEST_SUITE(CadenaTest);
TPV_ENGINE_TEST_SUITE(DosCajasCadenaTest);

TEST(HuellaTicketBai, TextSplitKeepsPiecesBelowTheWidth)
{
    QString l1, l2;
    EXPECT_EQ(PartirHuellaTbaiTexto(l1, l2, QStringLiteral("TBAI-12345678Z-151222-ABCDEFGHIJKLM-123"), 30), 2);
    EXPECT_EQ(l1, QStringLiteral("TBAI-12345678Z-151222"));
    EXPECT_EQ(l2, QStringLiteral("-ABCDEFGHIJKLM-123"));
    EXPECT_EQ(PartirHuellaTbaiTexto(l1, l2, QStringLiteral("TBAI-1"), 30), 1);
    EXPECT_EQ(l1, QStringLiteral("TBAI-1"));
    EXPECT_EQ(PartirHuellaTbaiTexto(l1, l2, QStringLiteral("TBAI-1"), 5), 2);
    EXPECT_EQ(l1, QString());
    EXPECT_EQ(l2, QStringLiteral("-TBAI-1"));
    EXPECT_EQ(PartirHuellaTbaiTexto(l1, l2, QString(), 30), 0);
}

TEST(HuellaTicketBai, PrinterSplitCutsAfterTheTaxNumber)
{
    QString l1, l2;
    QString huella = QStringLiteral("  TBAI-12345678Z-151222-ABCDEFGHIJKLM-123 ");
    EXPECT_EQ(PartirHuellaTbaiImpresora(l1, l2, huella, 1e6, QStringLiteral("Arial"), 9, false), 1);
    EXPECT_EQ(huella, QStringLiteral("TBAI-12345678Z-151222-ABCDEFGHIJKLM-123"));
    EXPECT_EQ(l1, huella);
    EXPECT_EQ(PartirHuellaTbaiImpresora(l1, l2, huella, 100, QStringLiteral("Arial"), 9, false), 2);
    EXPECT_EQ(l1, QStringLiteral("TBAI-12345678Z-"));
    EXPECT_EQ(l2, QStringLiteral("151222-ABCDEFGHIJKLM-123"));
    QString una = QStringLiteral("TBAI-1234567890");
    EXPECT_EQ(PartirHuellaTbaiImpresora(l1, l2, una, 100, QStringLiteral("Arial"), 9, true), 2);
    EXPECT_EQ(l1, QStringLiteral("TBAI-"));
    EXPECT_EQ(l2, QStringLiteral("1234567890"));
}

} // namespace
} // namespace tpv
