#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tpv {

// The shutdown screen, the last screen of a working day. The caller sets
// NoCopia (and SalirTrasferencias for the transfer variant) and shows it
// modally; nothing comes back. On load it stops this till's companion
// programs; 10 ms after it is shown its one tick runs the sequence: shadow
// copy, attendance, temporary data, backups and the copy list, closing the
// connections, and finally the power-off (or, in the transfer variant, the
// end of the program). Every step's failure is skipped. The power-off, the
// end of the program and the pauses go through ServicioEnergia
// (core/energia.h). The machine is powered off only when the installation
// asks for it (ApagadoAlCerrar); otherwise the sequence ends the program.
// Asked for, the power-off is announced first with a countdown and a key
// that cancels it; cancelled or refused by the system (told to the
// operator), the screen closes with the connections open again and its
// caller goes back to the closed session.
//
// The backup steps (copias_seguridad.cpp) write their progress on Label1,
// Label2, txtInfo and ProgressBar1; they are virtual so a test can put
// recording ones in their place.
class FrmApagar : public QDialog
{
    Q_OBJECT

public:
    explicit FrmApagar(App &app, QWidget *parent = nullptr);
    ~FrmApagar() override;

    bool NoCopia = false;             // true: no backup and no copy list
    bool SalirTrasferencias = false;  // true: schedule a transfer and end the program, machine on
    // Every copy of this shutdown that failed (or failed its check), in
    // order; each is also written to the day log and txtInfo, and told to
    // the operator by AvisaFallosCopias once the copies are done.
    QStringList FallosCopias;

    QFrame *FrameCentrado;
    QLabel *Label1;           // heading
    QLabel *Label2;           // status line
    QPlainTextEdit *txtInfo;  // progress of the file copies
    QProgressBar *ProgressBar1;
    QLabel *IMAGE2;
    QTimer *Timer1;           // 10 ms, one tick

    // --- The sequence.
    // The steps made when the screen loads (first shown); run once.
    void Form_Load();
    // The sequence; runs once, the first tick only.
    void Timer1_Timer();

    // --- Leaving the machine. This system always takes the power-off path.
    // The announcement of the power-off ("Dialog", a countdown that answers
    // yes); false when cancelled.
    virtual bool ConfirmaApagado();
    bool IsWinNT() const;
    bool ShutDownNT(short Force);
    bool RebootNT(short Force);
    bool LogOffNT(short Force);

    // --- Copies (copias_seguridad.cpp).
    // Copies the files of folder srcPath that match FilePat ('*' and '?',
    // any letter case; "*.*" is every file) into folder dstPath, and with
    // IncludeSubDirs the subfolders too, creating the missing ones.
    // dstPath gains a final '/'. Symbolic links are not followed. False
    // after "Error: " and the failure in txtInfo (also for more than 100
    // subfolders in one folder); a file that cannot be copied is passed
    // over and goes to FallosCopias.
    bool CopyFiles(QString &srcPath, QString &dstPath, bool IncludeSubDirs, const QString &FilePat);
    // The folder picker "Seleccione Una Carpeta..."; the path with a final
    // '/', or an invalid QVariant when cancelled.
    QVariant seleccionaFolder();

    virtual void RealizaCopiasSeguridad();
    virtual void RealizaShadowSql();
    virtual void RealizaShadowLocal();
    // The server backup into the backup folder; its path, or "" on failure
    // (day log "Error en la copia de seguridad") or with the desktop database.
    QString CopiaBaseDatos();
    void RealizaCopiasLista(const QString &rutaCopia);
    void CopiaBaseDatosShadow(const QString &carpeta, const QString &base, const QString &fichero);
    void CreaCarpeta(const QString &carpeta);
    // Copies one file through a temporary beside the destination, checks
    // its size against the original and renames it over the old copy, which
    // stays until then. False (and the failure in FallosCopias) otherwise.
    bool CopiaFichero(const QString &origen, const QString &destino);
    // With failures in FallosCopias: shows them on Label2 and in a
    // self-closing notice (50 s), so an unattended shutdown still goes on.
    void AvisaFallosCopias();
    // The copy list copied through the file system row by row (not used by
    // the sequence); a failing row is skipped.
    void RealizaCopiasListaDirecta();
    // The server backup only on the computer that runs the server (not used
    // by the sequence); a failure is shown in a message box.
    void CopiaBaseDatosServidor();

protected:
    // The sequence's pauses; the energy service's by default.
    virtual void pausa(int milisegundos);
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresca();
    void centraMarco();
    void anotaFalloCopia(const QString &texto);
    // False, with the failure told, when a backup row's destination is or
    // holds the program folder or a database's folder, or is a database file.
    bool DestinoPermitido(const QString &ajuste, const QString &destino);

    App &m_app;
    bool m_cargado = false;
    bool m_secuenciaHecha = false;
};

// Module-level helpers of the shutdown.
// Enables the right to shut the machine down. Nothing to do here: the
// power-off request is judged by the system's own policy.
void ActivaPrivilegioApagado(App &app);
// The plain shutdown of systems older than NT: a power-off request.
bool ApagaEquipo(App &app);

} // namespace tpv
