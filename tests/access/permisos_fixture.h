#pragma once

#include "rights/lector_huellas.h"
#include "rights/operadores_huella.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "platform/schema.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDialog>
#include <QFile>
#include <gtest/gtest.h>

namespace tpv::test {

// A reader whose captured finger matches a template holding the same bytes;
// templates starting with "MALA" cannot be restored.
class LectorHuellasFalso : public LectorHuellas
{
public:
    PlantillaHuellaPtr restaura(const QByteArray &datos) const override
    {
        if (datos.startsWith("MALA"))
            throw std::runtime_error("Plantilla de huella no válida");
        return LectorHuellas::restaura(datos);
    }
    bool verifica(const QByteArray &muestra, const PlantillaHuella &plantilla) const override
    {
        return muestra == plantilla.Datos;
    }
    // Enrolment hands over the finger set here.
    void registra(FinRegistro fin) override
    {
        fin(Registrable, Registrable.isEmpty() ? QStringLiteral("Dedo no leído") : QString());
    }
    QByteArray Registrable;
    // Puts a finger on the reader; returns the capture's status.
    int captura(const QByteArray &muestra)
    {
        int estado = 0;
        emit capturaCompleta(muestra, &estado);
        return estado;
    }
};

// A database with groups, operators and rights:
//   1 ANA   ADMINISTRADORES  no card
//   2 LUIS  no group (OPERADORES), cards 222*223
//   3 EVA   AVANZADOS        card 333
//   4 PEPE  ADMINISTRADORES  card 111
// C_CAJON: ADMINISTRADORES granted; OPERADORES and AVANZADOS granted with
// the passwords 4321 and 7777; system-wide value 5555.
// C_ANULA: ADMINISTRADORES granted; OPERADORES not granted.
// B_LINEA_I: OPERADORES granted with password 4321; system-wide value "0".
class PermisosTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        for (const char *grupo : {"ADMINISTRADORES", "AVANZADOS", "OPERADORES"})
            db().execute(QStringLiteral("INSERT INTO Grupos (Descripcion) VALUES (?)"), {QString::fromUtf8(grupo)});
        operador("1", "ANA", QVariant(), "ADMINISTRADORES");
        operador("2", "LUIS", "222*223", QVariant());
        operador("3", "EVA", "333", "AVANZADOS");
        operador("4", "PEPE", "111", "ADMINISTRADORES");
        clave("C_CAJON", "5555");
        clave("C_ANULA", "6666");
        clave("B_LINEA_I", "0");
        derecho("ADMINISTRADORES", "C_CAJON", "9999", true, false);
        derecho("ADMINISTRADORES", "C_ANULA", "9999", true, false);
        derecho("OPERADORES", "C_CAJON", "4321", true, true);
        derecho("OPERADORES", "C_ANULA", "4321", false, false);
        derecho("OPERADORES", "B_LINEA_I", "4321", true, true);
        derecho("AVANZADOS", "C_CAJON", "7777", true, true);
    }

    // Tables a test dropped come back for the next test (the server
    // database is shared by the tests of the program).
    void TearDown() override
    {
        if (borraTablas)
            db::applySchema(db());
        EngineTest::TearDown();
    }
    void borra(const char *tabla)
    {
        borraTablas = true;
        db().execute(QStringLiteral("DROP TABLE ") + QString::fromUtf8(tabla));
    }
    bool borraTablas = false;

    void operador(const char *codigo, const char *nombre, const QVariant &tarjetas, const QVariant &grupo)
    {
        db().execute(QStringLiteral("INSERT INTO Operadores (Codigo, Nombre, CodigoBarras, IdGrupo) VALUES (?, ?, ?, ?)"),
                     {QString::fromUtf8(codigo), QString::fromUtf8(nombre), tarjetas, grupo});
    }
    void clave(const char *codigo, const char *valor)
    {
        db().execute(QStringLiteral("INSERT INTO claves (codigo, valor, descripcion) VALUES (?, ?, ?)"),
                     {QString::fromUtf8(codigo), QString::fromUtf8(valor), QString::fromUtf8(codigo)});
    }
    void derecho(const char *grupo, const char *codigo, const char *clave, bool permitido, bool obliga)
    {
        db().execute(QStringLiteral("INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, "
                                    "Descripcion) VALUES (?, ?, ?, ?, ?, ?)"),
                     {QString::fromUtf8(grupo), QString::fromUtf8(codigo), QString::fromUtf8(clave), permitido, obliga,
                      QString::fromUtf8(codigo)});
    }

    // Every operator clocked in; PEPE (4) with the card "Ab7" and the finger
    // "DEDO4" in slot 3.
    void operadoresEnTurno()
    {
        db().execute(QStringLiteral("UPDATE Operadores SET Activo = ?"), {true});
        db().execute(QStringLiteral("UPDATE Operadores SET CodigoBarras = 'Ab7', Huella4 = ? WHERE Codigo = '4'"),
                     {QByteArray("DEDO4")});
    }

    // Attaches a fake reader.
    LectorHuellasFalso &conLector()
    {
        auto lector = std::make_shared<LectorHuellasFalso>();
        t->state<EstadoLectorHuellas>().Lector = lector;
        return *lector;
    }

    // Expects the message dialog with that text.
    void esperaMensaje(const QString &texto)
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, texto);
            d.accept();
        });
    }

    QString registro()
    {
        QFile log(DameRutaLogDiario(t.app(), t->clock().today()));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    App &app() { return t.app(); }
};

} // namespace tpv::test
