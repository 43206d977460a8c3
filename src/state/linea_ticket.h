#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace tpv {

// One sale line. The same record serves every line list of the program: the
// lines of the open table (LineasTicket), of the document being printed, of a
// kitchen slip, of a partial payment, the print groups and the choice grids.
// A new record has empty texts and zero numbers.
struct LineaTicket {
    QString Procesado;          // "PROCESADO" once the tariff re-pricing has passed over it
    QString Grupo;              // course group; "0" none
    QString Nlinea;             // line number within the table
    QString Lugarpreparacion;   // preparation place(s); "0" none
    QString CodigoFamilia;
    QString Codigo;             // article code
    QString DescripcionTactil;  // the article's button text
    QString Descripcion;        // text shown in the grid and printed
    double Cantidad = 0;
    double Punitario = 0;       // unit price
    double Precio = 0;          // line amount
    double ImporteParcial = 0;  // amount of the line within a partial payment
    short Calificador1 = 0;
    short Calificador2 = 0;
    short Calificador3 = 0;
    short Calificador4 = 0;
    short Calificador5 = 0;
    QString Operador;
    QString TipoArticulo;       // article type letter of the line
    double IvaArticulo = 0;     // VAT rate in percent
    qint32 Puntos = 0;
    bool MarcaOferta = false; // an offer has been applied to the line
    bool Cocina = false;        // sent to the kitchen
    QString FechaHora;          // date and time the line was added, joined by "-"
    qint64 PrecioMenu = 0;        // a set-menu dish's supplement, in cents (Centimos); 0 none
    qint64 RecargoImporte = 0;    // the line's share of the equivalence surcharge, in cents (Centimos)
    double Recargo = 0;           // equivalence surcharge rate in percent
    qint32 LineaOrigen = 0;
    QString Observaciones;
    QString TextoParcial;
    QDateTime FechaLinea;
    QString CantidadTexto;

    bool operator==(const LineaTicket &) const = default;
};

// The five qualifiers of a line copied onto another line, of this record or
// of any other with the same five fields.
template <class Destino, class Origen>
void CopiaCalificadores(Destino &a, const Origen &de)
{
    a.Calificador1 = de.Calificador1;
    a.Calificador2 = de.Calificador2;
    a.Calificador3 = de.Calificador3;
    a.Calificador4 = de.Calificador4;
    a.Calificador5 = de.Calificador5;
}

// Two lines the kitchen prepares as one: the same article, description,
// group, qualifiers and kitchen.
inline bool MismaLineaCocina(const LineaTicket &a, const LineaTicket &b)
{
    return a.Codigo == b.Codigo && a.Descripcion == b.Descripcion && a.Grupo == b.Grupo
        && a.Calificador1 == b.Calificador1 && a.Calificador2 == b.Calificador2 && a.Calificador3 == b.Calificador3
        && a.Calificador4 == b.Calificador4 && a.Calificador5 == b.Calificador5 && a.Cocina == b.Cocina;
}

} // namespace tpv
