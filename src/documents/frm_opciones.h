#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include "documents/acciones_opciones.h"
#include "ui/declaraciones_pantalla.h"

namespace tpv {

// What the options screen was closed for; the caller runs it once the
// screen is gone.
enum class AccionOpciones {
    Salir,      // "Salir": nothing to run
    Repetir,    // print a copy of an issued document
    Anular,     // annul a document or refund some of its lines
    Recuperar,  // copy the lines of a stored document into the sale
    DocumentosSinCierre,  // the documents browser of the open period
    Fin,        // a setting button ended the screen; its code is in `Codigo`
};

// Which buttons this installation offers.
struct OfertaOpciones {
    bool BotonCocina = true;
    bool MostrarConfigMenus = true;
    bool ConCajonAuto = false;
    bool ConFacturacionCertificada = false;
    bool MostrarNuevoArticulo = true;
    bool EsSqlServerConCorreo = false;
    bool MusicaActiva = false;
    bool Camaras = false;  // the CCTV playback key: request cameras with a name
    bool EsTienda = false;
    bool MostrarPresupuesto = true;
    bool MostrarDesactivaIva = false;
    bool MostrarTodasFamilias = false;
    bool CajaLugar = false;
    bool ConRepartoOnline = false;
};

// The options screen: the till's menu of large buttons, five to a row in a
// fixed order under the title, the offered ones only (the back-office
// button always thirteenth once thirteen are offered). It holds no data:
// the document buttons close it with their action in `Accion`; the buttons
// whose work this till does not do answer "Opción no disponible" and keep it
// open.
class FrmOpciones : public QDialog
{
    Q_OBJECT

public:
    FrmOpciones(App &app, const OfertaOpciones &oferta, QWidget *parent = nullptr);

    AccionOpciones Accion = AccionOpciones::Salir;
    // The result code a setting button leaves for the sales screen ("" none).
    QString Codigo;
    // With "TRAERDATOSOLD": the past document to bring into the sale.
    QString DocumentoTraer;
    // The back-office program was started: operators and rights are
    // reloaded once the screen is closed.
    bool RecargarOperadores = false;
    // Set by the sales screen's customers and issued-documents keys: the
    // screen runs its customer options (or its documents button) as soon
    // as it is shown, and closes when that ends.
    bool ClientesAutoMatico = false;
    bool VerDocEmitidos = false;

    QFrame *FrameCentrado;
    // The automatic budget station's one-shot start of the budget search.
    QTimer *Timer1;
    QLabel *Label1;
    // Where the data lives: the server and database, or the file's folder.
    QLabel *Label3;
    ui::TouchButton *Command9, *CmdRepetir, *CmdAbono, *Command1, *fpEmer, *Command20, *Command2, *command4,
        *Command8, *Command10, *Command24, *Command23, *Command3, *SonicClickUltra8, *SonicClickUltra3, *Command12,
        *Command15, *Command14, *Command5, *SonicClickUltra5, *SonicClickUltra6, *Command18, *Command16, *Command17,
        *SonicClickUltra4, *Command22, *SonicClickUltra1, *Command27, *Command13, *Command25, *Command19,
        *SonicClickUltra9, *SonicClickUltra2, *CmdCamaras, *cmdCancelar, *Command6, *SonicClickUltra7;

    // The offered buttons in grid order (from index 1).
    QList<ui::TouchButton *> BotonesOpciones;
    int NumeroBotonesOpciones = 0;

    void AgregaBotonOpciones(ui::TouchButton *boton, bool ofrecido);
    void ColocaBotonesOpciones();
    // "Presupuesto": the budget search; a budget chosen ends the screen.
    void Command17_Click();
    // The automatic budget station's start: the budget search, then the
    // screen ends.
    void Timer1_Timer();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *event) override;

private:
    void creaBotones();
    QList<ui::TouchButton *> ofreceBotones(const OfertaOpciones &o);
    void conectaCierres();
    void conectaAjustes();
    void conectaPantallas();
    void conectaNoDisponibles(const QList<ui::TouchButton *> &rejilla);
    // Ends the screen when a setting key says so.
    void terminaCon(const FinAccionOpciones &f);
    // True when the current operator holds the right or gives its password.
    bool permitido(const QString &derecho, const QString &titulo);
    void cierra(AccionOpciones accion);
    App &m_app;
    IvaMesaOpciones m_iva;
    bool CierraTrasClientes = false;
    bool CierraTrasDocumentos = false;
};

} // namespace tpv
