// The sales screen's search key and keyboard: F2 and the search key open
// the article search, the keys typed are collected for the Dallas-key
// reader, and "X" in the code box turns the number typed into a quantity.
#include "sales/frm_ventas_tactil_super.h"

#include "access/boton_operador.h"
#include "state/secuencia_teclado.h"
#include "backoffice/frm_buscar.h"
#include "core/app.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "sales/refresca_pantalla_ventas.h"
#include "sales/busqueda_codigo.h"
#include "sales/caja_codigo.h"
#include "state/estado_pantalla_ventas.h"
#include "state/ajustes_dispositivos.h"
#include "state/parametros_pantalla_ventas.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace tpv {

namespace {

constexpr int kTeclaF2 = 113;
constexpr int kTeclaIntro = 13;

// The key code of a key-down as the screen's handler takes it: F2 113,
// Enter 13, a printable key its character's code (letters as capitals);
// 0 for any other key.
int codigoTecla(const QKeyEvent &evento)
{
    const int k = evento.key();
    if (k == Qt::Key_F2)
        return kTeclaF2;
    if (k == Qt::Key_Return || k == Qt::Key_Enter)
        return kTeclaIntro;
    if (k >= 0x20 && k <= 0x7e)
        return k;
    return 0;
}

class FiltroTeclado : public QObject
{
public:
    FiltroTeclado(FrmVentasTactilSuper *pantalla, App &app) : QObject(pantalla), m_pantalla(pantalla), m_app(app) {}

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return QObject::eventFilter(objeto, evento);
        const auto &tecla = static_cast<const QKeyEvent &>(*evento);
        int codigo = codigoTecla(tecla);
        if (codigo != 0) {
            m_pantalla->Form_KeyDown(codigo);
            if (codigo == 0)
                return true;  // taken by the screen
        }
        const QString texto = tecla.text();
        if (objeto == m_pantalla->TxtCodigo && (texto == u"X" || texto == u"x")) {
            auto &pv = m_app.state<EstadoPantallaVentas>();
            pv.TxtCodigo = m_pantalla->TxtCodigo->text();
            int caracter = texto.at(0).unicode();
            TxtCodigo_KeyPress(m_app, caracter);
            if (caracter == 0) {
                m_pantalla->RefrescaControles();
                return true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    FrmVentasTactilSuper *m_pantalla;
    App &m_app;
};

} // namespace

void FrmVentasTactilSuper::conectaTeclado()
{
    auto *filtro = new FiltroTeclado(this, m_app);
    for (QObject *o : std::initializer_list<QObject *>{this, TxtCodigo, txtCantidad, txtPrecio})
        o->installEventFilter(filtro);
}

namespace {

// The article search, then the code it left is looked up and added.
void buscaArticulo(App &app, QWidget *padre)
{
    auto &pv = app.state<EstadoPantallaVentas>();
    if (!MuestraBuscar(app, padre, [](FrmBuscar &b) { b.EstamosBuscarArticulos = false; })) {
        pv.TxtCodigo.clear();
        RefrescaPantallaVentas(app);
        return;
    }
    if (!pv.TxtCodigo.trimmed().isEmpty()) {
        RefrescaPantallaVentas(app);
        VerificaCodigo(app);
    }
}

} // namespace

void FrmVentasTactilSuper::fpBtn1_Click()
{
    IntentaPaso(m_app, QStringLiteral("fpBtn1_Click "), [&] {
        buscaArticulo(m_app, this);
        Cargagrid();
    });
    RefrescaControles();
    PonerFocoCodigo(m_app);
}

void FrmVentasTactilSuper::Form_KeyDown(int &tecla)
{
    const auto &aj = m_app.state<AjustesDispositivos>();
    auto &secuencia = m_app.state<SecuenciaTeclado>().SecuenciaTeclas;
    if (tecla == kTeclaF2) {
        tecla = 0;
        setCursor(Qt::WaitCursor);
        IntentaPaso(m_app, QStringLiteral("Form_KeyDown "), [&] {
            buscaArticulo(m_app, this);
            Cargagrid();
        });
        unsetCursor();
        RefrescaControles();
        return;
    }
    if (!aj.LlaveDallas)
        return;
    if (tecla == kTeclaIntro) {
        if (EsSecuenciaSalida(m_app, secuencia)) {
            secuencia.clear();
            CmdOperador_click(m_app);
        }
        return;
    }
    secuencia += QChar(tecla);
}

} // namespace tpv
