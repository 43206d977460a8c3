#pragma once

#include "core/prevision_pagos.h"
#include "core/totales_documento.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace tpv {

class App;

// A sales document sold on credit and what it still owes (Devido):
// positive, the customer owes it; negative, it is owed to the customer.
struct DocumentoDebido {
    bool Existe = false;
    bool Abierto = false;       // in the open period (VentasSinZeta), else in Ventas
    QString Documento;
    Centimos Base = 0;
    Centimos Iva = 0;
    Centimos Importe = 0;
    QDate Fecha;
    Centimos Debido = 0;
    QVariant DebidoLeido;       // as stored, to change it only while it is unchanged
    QString Cliente = QStringLiteral("0");
    QString NombreCliente;
};

// A payment method offered for a collection: every method of FormasPago
// (only the payment-only ones when some are marked so), neither "ZAP" nor
// "CRE", by order and name.
struct FormaCobroDebido {
    QString Codigo;
    QString Descripcion;
};

// "TA0000000000123" from the type letter, the series and the number typed.
QString CodigoDocumentoDebido(const QString &tipo, const QString &serie, const QString &numero);

// The document from the closed periods, else the open one; Existe false
// when neither has it. Throws db::DbError.
DocumentoDebido LeeDocumentoDebido(App &app, const QString &documento);
QList<FormaCobroDebido> FormasCobroDebido(App &app);

// The document's payment plan: the sum of its income rows in
// PrevisionDePagos (planned or settled); nothing when it has none. Throws
// db::DbError.
std::optional<Centimos> PrevisionDocumento(App &app, const QString &documento);

// The instalments of a plan, all in one transaction: a failure writes none.
// Throws db::DbError.
void GrabaVencimientosCobro(App &app, const QList<PrevisionPago> &apuntes);

enum class ResultadoCobroDebido {
    Hecho,
    Cambiado,  // another till collected on the document meanwhile: nothing written
};

// One collection (a negative amount refunds): the document's Devido less
// the amount, its row in Cobros and its settled income in PrevisionDePagos
// (the observations typed, a single blank when none), in one transaction,
// only while the document still owes what was read.
ResultadoCobroDebido GrabaCobroDebido(App &app, const DocumentoDebido &doc, const QString &formaCobro, Centimos importe,
                                      const QString &marcaCobro, const QString &observaciones = QString());

} // namespace tpv
