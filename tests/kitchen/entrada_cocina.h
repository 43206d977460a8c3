#pragma once

#include "platform/connection.h"
#include "support/golden.h"

namespace tpv::test {

// A kitchen or office slip of one line (a modification or an annulment) as
// a golden case's input gives it: the preparation place, the course, the
// quantity as the screen wrote it and the product.
struct SlipCocina {
    QString Lugar;
    QString Grupo;
    QString Cantidad;
    QString Producto;
};

inline SlipCocina LeeSlipCocina(const EntradaGolden &e)
{
    return {e.texto("Lugar"), e.texto("Grupo"), e.texto("Cantidad"), e.texto("Producto")};
}

// The kitchen tests' till: table 5 ("Mesa 5", of order `pedido` unless 0)
// at till 1 ("Caja uno"), and the qualifier 3 "Sin sal".
inline void MesaCincoCajaUno(db::Connection &db, int pedido = 7)
{
    if (pedido)
        db.execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion, NPedido) VALUES ('5', 'Mesa 5', ?)"), {pedido});
    else
        db.execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion) VALUES ('5', 'Mesa 5')"));
    db.execute(QStringLiteral("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES ('1', 'Caja uno')"));
    db.execute(QStringLiteral("INSERT INTO Calificadores (Codigo, Descripcion) VALUES ('3', 'Sin sal')"));
}

} // namespace tpv::test
