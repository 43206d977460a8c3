#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>

class QPainter;
class QPrinter;

namespace tpv::platform {

class MachineSettings;

// The till's print outputs. Four routes, each telling its caller whether the
// output got through (nothing is lost silently):
//   - raw bytes to a device file (printer port, serial line, USB printer node);
//   - raw bytes to a CUPS queue (the stand-in of a Windows spooler printer);
//   - a print-job file handed to the folder a companion print program watches;
//   - drawn pages (QPrinter) to a CUPS queue or a PDF file.

// What a route did: success, or why it failed (a text fit for the day log).
struct PrintResult {
    bool ok = true;
    QString error;
    // The device refused to open because another holder keeps it
    // exclusively (EBUSY): a serial line or a USB printer in use.
    bool busy = false;
    // The print system's number of a raw job a queue accepted; 0 otherwise.
    int job = 0;

    explicit operator bool() const { return ok; }
    static PrintResult failed(const QString &why) { return {false, why}; }
};

// How long a device may take to accept the bytes of one write.
inline constexpr int kDeviceTimeoutMs = 10000;

// ----------------------------------------------------------- device files

// Raw bytes to an existing device file. The device is never created (an
// unplugged printer must not turn into a plain file); a plain file that
// exists is appended to. Each write waits at most timeoutMs for the device
// to take its bytes (a printer out of paper, a line nobody reads); after a
// failed write the later writes fail at once with the same reason, and
// close() reports the first failure of the whole output.
class DeviceOutput
{
public:
    explicit DeviceOutput(int timeoutMs = kDeviceTimeoutMs);
    ~DeviceOutput();

    DeviceOutput(const DeviceOutput &) = delete;
    DeviceOutput &operator=(const DeviceOutput &) = delete;

    PrintResult open(const QString &devicePath);
    PrintResult write(const QByteArray &bytes);
    PrintResult close();

    bool isOpen() const { return m_fd >= 0; }
    const QString &path() const { return m_path; }

private:
    int m_fd = -1;
    int m_timeoutMs;
    QString m_path;
    PrintResult m_result;
};

// This process holds the device open already (a serial line of a device
// screen, an output not yet closed): a second writer would mix its bytes
// with the first one's.
bool deviceOpenInProcess(const QString &devicePath);

// Opens, writes and closes in one step.
PrintResult writeToDevice(const QString &devicePath, const QByteArray &bytes, int timeoutMs = kDeviceTimeoutMs);

// ------------------------------------------------------------ CUPS queues

// The queue is known to the print system (false as well when no print
// server can be reached).
bool queueExists(const QString &queue);

// The queue passes its jobs to the printer untouched, with no driver to turn
// a drawn page into what the printer reads (a "raw" queue: its make and
// model names no driver). False for an unknown queue.
bool queueIsRaw(const QString &queue);
// The same read from a queue's make-and-model text.
bool makeAndModelIsRaw(const QString &makeAndModel);

// The names of the installed printers, in the print system's order.
QStringList queueNames();

// The print system's default printer; "" when it has none.
QString defaultQueueName();

// The device file of the local port a queue prints to, from its device
// URI: "parallel:", "serial:" (its options dropped) and "file:" give their
// path; any other kind of device (USB, network) or an unknown queue gives
// "".
QString queueDevicePath(const QString &queue);
// The same read from a device URI.
QString devicePathFromUri(const QString &uri);

// One raw job (format application/vnd.cups-raw: the printer gets the bytes
// untouched) sent whole to the queue. Success means the queue accepted it
// (its number in `job`); whether it then printed is queueJobStatus's.
PrintResult printRawToQueue(const QString &queue, const QByteArray &bytes, const QString &title);

// What became of a job a queue accepted.
enum class JobState {
    Waiting,  // held, waiting or printing; or no answer came (see `reason`)
    Printed,
    Failed,   // stopped, cancelled or aborted
};
struct JobStatus {
    JobState state = JobState::Waiting;
    QString reason;  // the print system's words for a failure or for no answer
};
// Asks the print system once about the job; an answer that does not come
// within timeoutMs is Waiting, with the reason. Safe from any thread (each
// thread has its own connection).
JobStatus queueJobStatus(const QString &queue, int job, int timeoutMs = 3000);

// ------------------------------------------------------------ raw printers

// A raw printer opened by name, as the Windows till opened a spooler
// printer: a port name (LPTn, COMn, see device_ports.h) or an absolute
// device path goes to that device file, written as the job goes; any other
// name is a CUPS queue, whose job is gathered and sent at close().
class RawPrinter
{
public:
    RawPrinter();
    ~RawPrinter();

    RawPrinter(const RawPrinter &) = delete;
    RawPrinter &operator=(const RawPrinter &) = delete;

    // Fails when the device cannot be opened or the queue is unknown. A job
    // still open is closed (sent) first.
    PrintResult open(const MachineSettings &settings, const QString &name);
    // Title of the job on the queue.
    void startDocument(const QString &title);
    PrintResult write(const QByteArray &bytes);
    // Ends the job; for a queue, this is when it is sent.
    PrintResult close();
    // A job kept in memory instead of sent anywhere (a receipt drawn on a
    // page afterwards): memory() holds its bytes from then until the next
    // open of either kind.
    void openMemory(const QString &name);
    const QByteArray &memory() const { return m_memory; }

    // The last job a queue accepted from this printer, kept until the next
    // one: its queue, number, bytes and title, so that it can be followed
    // and sent again.
    struct SentJob {
        QString queue;
        int id = 0;
        QByteArray bytes;
        QString title;
    };
    const SentJob &lastSent() const { return m_sent; }

    bool isOpen() const;
    // The job goes to a device as it is written (a queue's or a memory
    // job's bytes leave together at the end).
    bool writesAsItGoes() const { return m_device != nullptr; }
    const QString &name() const { return m_name; }

private:
    // Closes (sends) a job still open and forgets the last one's bytes.
    void startOver(const QString &name);

    QString m_name;
    QString m_queue;           // set for a queue job
    QString m_title;
    QByteArray m_pending;      // the queue job's bytes
    bool m_queueOpen = false;
    bool m_memoryOpen = false;
    QByteArray m_memory;
    SentJob m_sent;
    std::unique_ptr<DeviceOutput> m_device;
};

// --------------------------------------------------------- print-job files

// Hands a finished job file to the folder a companion print program watches:
// creates the empty marker file in the folder, copies the job file in under
// its own name (or, when a job of that name is still waiting there, under
// the first free name "<stem>_2<ext>", "<stem>_3<ext>", ...), then removes
// the marker. The job file itself is left where it is. On a failure the
// marker and any partial copy are removed again, so the companion program is
// never left waiting. deliveredName, when given, receives the file name used.
PrintResult handOverJobFile(const QString &jobFile, const QString &folder, const QString &markerName,
                            QString *deliveredName = nullptr);

// ------------------------------------------------------------ drawn pages

// Pages drawn with a QPainter, to a CUPS queue or to a PDF file.
//
//   PageOutput out;
//   if (auto r = out.beginPdf(path, "TICKET"); !r) ...;
//   out.painter().drawText(...);
//   out.newPage(); ...
//   auto r = out.end();
class PageOutput
{
public:
    PageOutput();
    ~PageOutput();

    PageOutput(const PageOutput &) = delete;
    PageOutput &operator=(const PageOutput &) = delete;

    // Fails when the queue is unknown or the painter cannot start.
    PrintResult beginQueue(const QString &queue, const QString &title);
    // Fails when the file cannot be written. A valid `pageMillimetres`
    // gives the page that size (a receipt roll's width and length) with
    // margins of 3 mm; otherwise the printer's default page.
    PrintResult beginPdf(const QString &path, const QString &title, const QSizeF &pageMillimetres = {});

    // Valid between a successful begin and end().
    QPrinter &printer();
    QPainter &painter();

    PrintResult newPage();
    // Finishes the document (sends the job, closes the file).
    PrintResult end();

    bool isActive() const;

private:
    PrintResult begin(const QString &title);

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
};

} // namespace tpv::platform
