/*
 * Common base of the screens that charge an amount to a hotel room. The derived screen calls
 * creaHabitacion to build the amount, room box and keypad, and supplies the lookup whose answer
 * shows or hides CmdCobrar. It can then start its charge from cargoDelImporte, and leaving by any
 * route goes through cmdSalir_Click, which drops an accepted charge.
 */
#include "customers/pantalla_hotel.h"

#include "core/app.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/totales_documento.h"
#include "core/venta_abierta.h"
#include "ui/colocados.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"
#include "ui/touch_style.h"

#include <QLabel>

namespace tpv {

PantallaHotel::PantallaHotel(App &app, QWidget *parent, int puntos) : QDialog(parent), m_app(app), m_puntos(puntos) {}

QLabel *PantallaHotel::etiqueta(QWidget *padre, const QString &nombre, const QString &texto, const QRect &r) const
{
    return ui::EtiquetaEn(padre, nombre, texto, r, m_puntos);
}

ui::TouchButton *PantallaHotel::tecla(const QString &nombre, const QString &texto, const QRect &r)
{
    return ui::TeclaEn(this, nombre, texto, r);
}

// Leaves CmdCobrar null: the derived screen has to create it before the look-up key can be pressed
// with a room typed.
void PantallaHotel::creaHabitacion(const QRect &caja, int yTeclas, const std::function<bool()> &busca)
{
    Label2 = etiqueta(this, QStringLiteral("Label2"), QStringLiteral("Importe a Traspasar al Hotel"), {20, 20, 300, 30});
    Label1 = etiqueta(this, QStringLiteral("Label1"), QString(), {330, 20, 200, 30});
    // The amount is taken once, while the screen is built, so TextoMensaje must already hold it by
    // then.
    Label1->setText(m_app.state<EstadoDialogos>().TextoMensaje);
    Label3 = etiqueta(this, QStringLiteral("Label3"), QStringLiteral("Habitación"), {20, 70, 150, 30});
    Text1 = new ui::TouchEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(caja);
    Text1->setFont(ui::dialogFont(16, true));
    for (int i = 0; i < 10; ++i) {
        const int posicion = i == 0 ? 9 : i - 1;
        Numeros[size_t(i)] = tecla(QStringLiteral("Numeros%1").arg(i), QString::number(i),
                                   {20 + (posicion % 3) * 85, yTeclas + (posicion / 3) * 75, 80, 70});
        // The digit is captured by value, so each key keeps its own after the loop has moved on.
        connect(Numeros[size_t(i)], &QAbstractButton::clicked, this, [this, i] { Text1->setText(Text1->text() + QString::number(i)); });
    }
    Aceptarr[0] = tecla(QStringLiteral("Aceptarr0"), QStringLiteral("Buscar"), {105, yTeclas + 225, 165, 70});
    // The lookup is copied into the handler because the key outlives this call. A later search
    // that fails hides CmdCobrar again, and an empty room box runs no search.
    connect(Aceptarr[0], &QAbstractButton::clicked, this, [this, busca] {
        if (!Text1->text().isEmpty())
            CmdCobrar->setVisible(busca());
    });
    Aceptarr[1] = tecla(QStringLiteral("Aceptarr1"), QStringLiteral("<"), {20, yTeclas + 225, 80, 70});
    connect(Aceptarr[1], &QAbstractButton::clicked, this, [this] {
        if (!Text1->text().isEmpty())
            Text1->setText(Text1->text().chopped(1));
    });
    ui::CargaImagenesTeclado(*this);
}

CargoHotel PantallaHotel::cargoDelImporte() const
{
    // Read back from the label, so the charge is the amount the operator sees.
    const Centimos importe = ACentimos(Label1->text());
    const double tipoIva = m_app.state<EstadoVenta>().IvaDefecto;
    CargoHotel cargo;
    cargo.HabitacionHotel = Text1->text();
    cargo.CantidadHotel = 1;
    cargo.ImporteHotel = importe;
    cargo.BaseHotel = ACentimos(DeCentimos(importe) / (1 + tipoIva / 100));
    // VAT is the remainder, not a second rounding, so base and VAT add up to the amount: 10.00 at
    // 21% gives a base of 8.26 and VAT of 1.74.
    cargo.IvaHotel = importe - cargo.BaseHotel;
    cargo.FechaServicioHotel = m_app.clock().now().date();
    return cargo;
}

void PantallaHotel::cmdSalir_Click()
{
    m_aceptado = false;
    // Calls the base class directly: this class's own reject() leads back here and would recurse
    // without end.
    QDialog::reject();
}

// Escape and the window's close button arrive here through QDialog, so they also leave Resultado()
// empty.
void PantallaHotel::reject() { cmdSalir_Click(); }

} // namespace tpv
