/*
 * Sends print data to device files, CUPS queues, a memory buffer or drawn pages, and reports each
 * outcome as a PrintResult with a message for the user. RawPrinter picks the target when it opens:
 * bytes for a device go straight to a DeviceOutput, while bytes for a queue are collected and sent
 * as one raw job by printRawToQueue on close. The job number from that call can then be followed
 * with queueJobStatus. PageOutput instead paints pages through QPrinter, to a queue or a PDF file,
 * between a begin and an end. handOverJobFile copies a finished job file into a folder under the
 * cover of a marker file.
 */
#include "platform/print_output.h"

#include "platform/device_ports.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>

#include <cups/cups.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tpv::platform {

namespace {

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

// ----------------------------------------------------------- device files

DeviceOutput::DeviceOutput(int timeoutMs)
    : m_timeoutMs(timeoutMs)
{
}

DeviceOutput::~DeviceOutput()
{
    close();
}

// Compares device and inode numbers rather than names, so a device opened through a symbolic link
// or another path is found too. An empty path or one that cannot be read by stat gives false.
bool deviceOpenInProcess(const QString &devicePath)
{
    struct stat target {};
    if (devicePath.trimmed().isEmpty() || ::stat(QFile::encodeName(devicePath).constData(), &target) != 0)
        return false;
    const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : fds) {
        bool numeric = false;
        const int fd = entry.toInt(&numeric);
        struct stat held {};
        // The listing can name a descriptor that is closed by now, such as the one used to read
        // the directory itself; fstat then fails and the entry is passed over.
        if (numeric && ::fstat(fd, &held) == 0 && held.st_dev == target.st_dev && held.st_ino == target.st_ino)
            return true;
    }
    return false;
}

// Closes whatever was open and clears the earlier result, so one object can serve several devices
// in turn. Without O_CREAT a missing path is an error and not a new file. O_NOCTTY keeps a serial
// line from becoming the controlling terminal, and O_CLOEXEC keeps started programs from
// inheriting the device.
PrintResult DeviceOutput::open(const QString &devicePath)
{
    close();
    m_path = devicePath;
    m_result = {};
    if (devicePath.trimmed().isEmpty()) {
        m_result = PrintResult::failed(QStringLiteral("No se ha indicado el dispositivo de impresion"));
        return m_result;
    }
    // Non-blocking, so a device that stops taking bytes cannot hang the till.
    m_fd = ::open(QFile::encodeName(devicePath).constData(), O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        // Saved at once, because building the message can make calls that change errno.
        const int code = errno;
        m_result = PrintResult::failed(QStringLiteral("No se puede abrir el dispositivo %1: %2").arg(devicePath, systemError(code)));
        m_result.busy = code == EBUSY;
        return m_result;
    }
    return m_result;
}

// A failure sticks: once m_result holds one, later writes return it without touching the device,
// until the next open(). The time limit runs from the last byte accepted and not from the start,
// so a slow device that keeps taking data may need far longer than m_timeoutMs in all.
PrintResult DeviceOutput::write(const QByteArray &bytes)
{
    if (!m_result)
        return m_result;
    if (m_fd < 0) {
        m_result = PrintResult::failed(QStringLiteral("El dispositivo %1 no esta abierto").arg(m_path));
        return m_result;
    }
    qsizetype done = 0;
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    while (done < bytes.size()) {
        // The device may take just part of the data. If it accepts 4096 of 5000 bytes, the next
        // turn sends the remaining 904 from offset 4096.
        const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            sinceProgress.restart();
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // A full device (EAGAIN) is no error; it goes on to the wait below.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            m_result = PrintResult::failed(QStringLiteral("Error al escribir en %1: %2").arg(m_path, systemError(errno)));
            return m_result;
        }
        // With a limit of 5000 ms and 1200 ms since the last progress, poll() waits at most 3800
        // ms.
        const qint64 left = m_timeoutMs - sinceProgress.elapsed();
        if (left <= 0) {
            m_result = PrintResult::failed(QStringLiteral("El dispositivo %1 no acepta los datos").arg(m_path));
            return m_result;
        }
        pollfd p{m_fd, POLLOUT, 0};
        const int rc = ::poll(&p, 1, int(left));
        // An interrupted or timed-out poll() falls through to another write attempt; if that makes
        // no progress either, the check of the time left ends the loop.
        if (rc < 0 && errno != EINTR) {
            m_result = PrintResult::failed(QStringLiteral("Error al escribir en %1: %2").arg(m_path, systemError(errno)));
            return m_result;
        }
        if (rc > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL))) {
            m_result = PrintResult::failed(QStringLiteral("El dispositivo %1 no esta disponible").arg(m_path));
            return m_result;
        }
    }
    return m_result;
}

// Without an open descriptor this repeats the stored result, so a failed open() is still reported
// here; an object that was never given a path gets a failure of its own.
PrintResult DeviceOutput::close()
{
    if (m_fd < 0) {
        if (m_result && m_path.isEmpty())
            return PrintResult::failed(QStringLiteral("El dispositivo no esta abierto"));
        return m_result;
    }
    // An earlier write error is kept, since it says more than an error on closing.
    if (::close(m_fd) != 0 && m_result)
        m_result = PrintResult::failed(QStringLiteral("Error al cerrar %1: %2").arg(m_path, systemError(errno)));
    // Cleared even when close() fails: Linux has released the descriptor by then, and a second
    // close could hit another file that got the same number.
    m_fd = -1;
    return m_result;
}

// The results of open() and write() can be ignored because the first failure sticks and close()
// returns it.
PrintResult writeToDevice(const QString &devicePath, const QByteArray &bytes, int timeoutMs)
{
    DeviceOutput out(timeoutMs);
    out.open(devicePath);
    out.write(bytes);
    return out.close();
}

// ------------------------------------------------------------ CUPS queues

bool queueExists(const QString &queue)
{
    if (queue.trimmed().isEmpty())
        return false;  // an empty name would mean the default printer
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), nullptr);
    if (!dest)
        return false;
    cupsFreeDests(1, dest);
    return true;
}

bool makeAndModelIsRaw(const QString &makeAndModel)
{
    // CUPS names a queue made without a driver "Local Raw Printer".
    return makeAndModel.contains(QLatin1String("raw"), Qt::CaseInsensitive);
}

bool queueIsRaw(const QString &queue)
{
    if (queue.trimmed().isEmpty())
        return false;
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), nullptr);
    if (!dest)
        return false;
    const char *modelo = cupsGetOption("printer-make-and-model", dest->num_options, dest->options);
    // The model text belongs to dest, so it has to be examined before dest is freed. A queue that
    // does not state its model counts as not raw.
    const bool cruda = modelo && makeAndModelIsRaw(QString::fromUtf8(modelo));
    cupsFreeDests(1, dest);
    return cruda;
}

// Gives the local path behind a CUPS device address, or an empty string for other schemes and for
// a path that is not absolute. "serial:/dev/ttyS0?baud=9600" gives "/dev/ttyS0".
QString devicePathFromUri(const QString &uri)
{
    for (const char *esquema : {"parallel:", "serial:", "file:"}) {
        const QLatin1String inicio(esquema);
        if (!uri.startsWith(inicio))
            continue;
        QString ruta = uri.mid(inicio.size());
        // Without a '?' indexOf() gives -1, and left(-1) keeps the whole text.
        ruta = ruta.left(ruta.indexOf(u'?'));
        // "file:///dev/x" and "file:/dev/x" name the same file.
        while (ruta.startsWith(QLatin1String("//")))
            ruta.remove(0, 1);
        return ruta.startsWith(u'/') ? ruta : QString();
    }
    return {};
}

QString queueDevicePath(const QString &queue)
{
    if (queue.trimmed().isEmpty())
        return {};
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), nullptr);
    if (!dest)
        return {};
    const char *uri = cupsGetOption("device-uri", dest->num_options, dest->options);
    // Converted to a QString before dest is freed, because uri points into it.
    const QString ruta = uri ? devicePathFromUri(QString::fromUtf8(uri)) : QString();
    cupsFreeDests(1, dest);
    return ruta;
}

QStringList queueNames()
{
    return QPrinterInfo::availablePrinterNames();
}

QString defaultQueueName()
{
    return QPrinterInfo::defaultPrinterName();
}

namespace {

// The printing system's last refusal in the till's words: its own text is
// English and says nothing a waiter acts on.
QString motivoCups()
{
    // cupsLastError() tells of the latest CUPS request on this thread, so this must be called
    // before another request replaces the status.
    switch (cupsLastError()) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return QStringLiteral("la impresora no acepta trabajos (está detenida o desactivada)");
    case IPP_STATUS_ERROR_NOT_FOUND:
        return QStringLiteral("la impresora no existe en el sistema de impresión");
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
        return QStringLiteral("el sistema de impresión no deja imprimir a este usuario");
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL:
        return QStringLiteral("el sistema de impresión no responde");
    case IPP_STATUS_ERROR_BUSY:
        return QStringLiteral("la impresora está ocupada");
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
        return QStringLiteral("la impresora no admite impresión directa");
    default:
        return QStringLiteral("el sistema de impresión rechazó el trabajo");
    }
}

} // namespace

// Sends the bytes as a job with a single document, in the order CUPS needs: create the job, start
// the document, write, finish. The raw format asks CUPS to pass the bytes on without converting
// them. Success means that the queue took the job, not that it has been printed; queueJobStatus
// tells that.
PrintResult printRawToQueue(const QString &queue, const QByteArray &bytes, const QString &title)
{
    if (!queueExists(queue))
        return PrintResult::failed(QStringLiteral("La impresora %1 no existe en el sistema de impresion").arg(queue));
    const QByteArray name = queue.toUtf8();
    const QByteArray jobTitle = title.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(), 0, nullptr);
    // CUPS numbers jobs from 1 and uses 0 for a failed creation, so there is no job to cancel yet.
    if (job == 0)
        return PrintResult::failed(QStringLiteral("No se puede imprimir en %1: %2").arg(queue, motivoCups()));
    // Cancels the job already created, which would otherwise stay in the queue without its
    // document. Callers pass motivoCups() as the argument, so the reason is read before the cancel
    // request overwrites it.
    auto abandon = [&](const QString &why) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        return PrintResult::failed(QStringLiteral("Error al imprimir en %1: %2").arg(queue, why));
    };
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, jobTitle.constData(), CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE)
        return abandon(motivoCups());
    if (!bytes.isEmpty()
        && cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) != HTTP_STATUS_CONTINUE)
        return abandon(motivoCups());
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) != IPP_STATUS_OK)
        return abandon(motivoCups());
    // The job number lets the caller ask for the job's progress later.
    PrintResult r;
    r.job = job;
    return r;
}

// Asks the server once and does not wait for the job to end. A job that is still pending, held or
// printing leaves the state at its initial value, as do a failed connection and a refused request,
// which also fill in the reason.
JobStatus queueJobStatus(const QString &queue, int job, int timeoutMs)
{
    JobStatus s;
    // A connection of its own lets the time limit apply to this request alone. Connecting and
    // waiting for the reply are limited separately, so the whole call can last longer than
    // timeoutMs.
    http_t *http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, timeoutMs, nullptr);
    if (!http) {
        s.reason = QStringLiteral("No hay conexión con el sistema de impresión");
        return s;
    }
    // httpSetTimeout takes seconds: 1500 ms becomes 1.5.
    httpSetTimeout(http, timeoutMs / 1000.0, nullptr, nullptr);
    // The queue name is escaped to fit in an address: "Caja 1" becomes "Caja%201".
    const QByteArray uri = "ipp://localhost/printers/" + QUrl::toPercentEncoding(queue);
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    // cupsDoRequest frees the request itself, which leaves just the response to delete.
    ipp_t *response = cupsDoRequest(http, request, "/");
    // IPP status codes up to this one are the successful ones; higher codes are errors.
    if (!response || ippGetStatusCode(response) > IPP_STATUS_OK_CONFLICTING) {
        s.reason = motivoCups();
    } else if (ipp_attribute_t *state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM)) {
        switch (ippGetInteger(state, 0)) {
        case IPP_JSTATE_COMPLETED:
            s.state = JobState::Printed;
            break;
        case IPP_JSTATE_STOPPED:
        case IPP_JSTATE_CANCELED:
        case IPP_JSTATE_ABORTED: {
            s.state = JobState::Failed;
            // The printer's own message says most; else the reasons' keywords.
            if (ipp_attribute_t *m = ippFindAttribute(response, "job-printer-state-message", IPP_TAG_TEXT))
                s.reason = QString::fromUtf8(ippGetString(m, 0, nullptr)).trimmed();
            // Several keywords are joined with commas, so "aborted-by-system" and
            // "job-canceled-by-user" read "aborted-by-system, job-canceled-by-user".
            if (s.reason.isEmpty())
                if (ipp_attribute_t *r = ippFindAttribute(response, "job-state-reasons", IPP_TAG_KEYWORD))
                    for (int i = 0; i < ippGetCount(r); ++i)
                        s.reason += (i ? QStringLiteral(", ") : QString()) + QString::fromUtf8(ippGetString(r, i, nullptr));
            break;
        }
        default:
            break;
        }
    }
    ippDelete(response);
    httpClose(http);
    return s;
}

// ------------------------------------------------------------ raw printers

RawPrinter::RawPrinter() = default;

RawPrinter::~RawPrinter()
{
    // A job left open goes out rather than being dropped.
    if (isOpen())
        close();
}

// Closes an open job first, which for a queue means printing it, and then empties the buffers and
// the title. m_sent is left as it was, so the last job sent to a queue can still be looked up.
void RawPrinter::startOver(const QString &name)
{
    if (isOpen())
        close();
    m_name = name;
    m_queue.clear();
    m_title.clear();
    m_pending.clear();
    m_memory.clear();
}

// The name is first looked up as a port in the settings; if that gives no device path, it is taken
// as a CUPS queue. After a failure the printer stays closed.
PrintResult RawPrinter::open(const MachineSettings &settings, const QString &name)
{
    startOver(name);
    const QString device = devicePathForPort(settings, name);
    if (!device.isEmpty()) {
        auto out = std::make_unique<DeviceOutput>();
        PrintResult r = out->open(device);
        // Kept only when it opened, because isOpen() takes the mere presence of m_device as open.
        if (r)
            m_device = std::move(out);
        return r;
    }
    if (!queueExists(name))
        return PrintResult::failed(QStringLiteral("La impresora %1 no existe en el sistema de impresion").arg(name));
    // Nothing is sent to CUPS yet. The job is created in close(), so a refusal by the queue shows
    // up there and not in write().
    m_queue = name;
    m_queueOpen = true;
    return {};
}

// The title goes with the queue job made in close(). It has to be set after open(), which clears
// it.
void RawPrinter::startDocument(const QString &title)
{
    m_title = title;
}

void RawPrinter::openMemory(const QString &name)
{
    startOver(name);
    m_memoryOpen = true;
}

// Device bytes leave at once, so an error can come back from this call; memory and queue bytes are
// just appended.
PrintResult RawPrinter::write(const QByteArray &bytes)
{
    if (m_memoryOpen) {
        m_memory += bytes;
        return {};
    }
    if (m_device)
        return m_device->write(bytes);
    if (m_queueOpen) {
        m_pending += bytes;
        return {};
    }
    return PrintResult::failed(QStringLiteral("La impresora %1 no esta abierta").arg(m_name));
}

// Ends whichever target is open; there is one at most, since both ways of opening go through
// startOver(). The bytes collected in memory stay available until the next opening.
PrintResult RawPrinter::close()
{
    if (m_memoryOpen) {
        m_memoryOpen = false;
        return {};
    }
    if (m_device) {
        PrintResult r = m_device->close();
        m_device.reset();
        return r;
    }
    if (m_queueOpen) {
        m_queueOpen = false;
        PrintResult r = printRawToQueue(m_queue, m_pending, m_title);
        // Recorded before m_pending is cleared, and only for a job the queue accepted. After a
        // refusal the bytes are dropped, so a retry has to write them again.
        if (r)
            m_sent = {m_queue, r.job, m_pending, m_title};
        m_pending.clear();
        return r;
    }
    return PrintResult::failed(QStringLiteral("La impresora %1 no esta abierta").arg(m_name));
}

bool RawPrinter::isOpen() const
{
    return m_device != nullptr || m_queueOpen || m_memoryOpen;
}

// --------------------------------------------------------- print-job files

PrintResult handOverJobFile(const QString &jobFile, const QString &folder, const QString &markerName, QString *deliveredName)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return PrintResult::failed(QStringLiteral("No existe la carpeta %1").arg(folder));
    const QFileInfo source(jobFile);
    if (!source.isFile())
        return PrintResult::failed(QStringLiteral("No existe el fichero %1").arg(jobFile));

    // The marker exists from before the copy begins until after it ends, so while it is there the
    // folder may hold a job that is only partly written.
    const QString marker = dir.filePath(markerName);
    {
        // The inner block closes the marker before the copy starts; its presence is what matters,
        // as it stays empty.
        QFile m(marker);
        if (!m.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return PrintResult::failed(QStringLiteral("No se puede crear %1: %2").arg(marker, m.errorString()));
    }

    // A job of the same name still waiting is never replaced.
    QString name = source.fileName();
    // With "ticket.txt" already waiting, the names tried are "ticket_2.txt", "ticket_3.txt" and so
    // on until one is free. A name without a suffix gets just the number.
    for (int k = 2; QFileInfo::exists(dir.filePath(name)); ++k) {
        const QString suffix = source.suffix();
        name = source.completeBaseName() + u'_' + QString::number(k) + (suffix.isEmpty() ? QString() : u'.' + suffix);
    }
    QFile in(jobFile);
    if (!in.copy(dir.filePath(name))) {
        const QString why = in.errorString();
        // No copy is under way any more, so the marker must not stay behind.
        QFile::remove(marker);
        return PrintResult::failed(QStringLiteral("No se puede copiar %1 en %2: %3").arg(jobFile, folder, why));
    }
    if (!QFile::remove(marker))
        return PrintResult::failed(QStringLiteral("No se puede borrar %1").arg(marker));
    // The name can differ from the source's because of the numbering above; it is handed out once
    // the marker is gone.
    if (deliveredName)
        *deliveredName = name;
    return {};
}

// ------------------------------------------------------------ drawn pages

PageOutput::PageOutput() = default;

PageOutput::~PageOutput()
{
    if (isActive())
        end();
}

// Ends any document in progress, then checks the queue before creating the printer, so an empty or
// unknown name gets a message of its own.
PrintResult PageOutput::beginQueue(const QString &queue, const QString &title)
{
    if (isActive())
        end();
    if (queue.trimmed().isEmpty())
        return PrintResult::failed(QStringLiteral("No hay ninguna impresora configurada en esta caja: "
                                                  "indíquela en Parámetros locales (PUERTOTICKET)"));
    const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
    if (info.isNull())
        return PrintResult::failed(QStringLiteral("La impresora %1 no existe en el sistema de impresion").arg(queue));
    m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    return begin(title);
}

PrintResult PageOutput::beginPdf(const QString &path, const QString &title, const QSizeF &pageMillimetres)
{
    if (isActive())
        end();
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(path);
    // An invalid or empty size keeps the printer's default page. A page of 80 x 200 mm gets 3 mm
    // margins, which leaves 74 x 194 mm to draw on.
    if (pageMillimetres.isValid() && !pageMillimetres.isEmpty()) {
        // ExactMatch keeps the size as given, where a looser match could swap it for a standard
        // size close to it.
        m_printer->setPageSize(QPageSize(pageMillimetres, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        m_printer->setPageMargins(QMarginsF(3, 3, 3, 3), QPageLayout::Millimeter);
    }
    return begin(title);
}

// Shared last step of beginQueue and beginPdf, which must have set m_printer. On failure both
// objects are dropped, so isActive() is false and a new attempt starts from nothing.
PrintResult PageOutput::begin(const QString &title)
{
    m_printer->setDocName(title);
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        // Read before m_printer is released. A PDF is named by its file and a queue by its
        // printer.
        const QString target = m_printer->outputFileName().isEmpty() ? m_printer->printerName() : m_printer->outputFileName();
        m_painter.reset();
        m_printer.reset();
        return PrintResult::failed(QStringLiteral("No se puede empezar a imprimir en %1").arg(target));
    }
    return {};
}

// Valid only between a successful begin and end(); outside that there is no object to refer to.
// The same holds for painter().
QPrinter &PageOutput::printer()
{
    return *m_printer;
}

QPainter &PageOutput::painter()
{
    return *m_painter;
}

PrintResult PageOutput::newPage()
{
    if (!isActive())
        return PrintResult::failed(QStringLiteral("No hay ninguna impresion en curso"));
    if (!m_printer->newPage())
        return PrintResult::failed(QStringLiteral("No se puede pasar de pagina en %1").arg(m_printer->printerName()));
    return {};
}

// Finishing the painter completes the document, so the printer's state is read after it. Both
// objects are released even on failure, and a second call reports that nothing is in progress.
PrintResult PageOutput::end()
{
    if (!isActive())
        return PrintResult::failed(QStringLiteral("No hay ninguna impresion en curso"));
    const bool ended = m_painter->end();
    const bool error = m_printer->printerState() == QPrinter::Error;
    const QString target = m_printer->outputFileName().isEmpty() ? m_printer->printerName() : m_printer->outputFileName();
    // The painter goes first because it paints on the printer, which must outlive it.
    m_painter.reset();
    m_printer.reset();
    if (!ended || error)
        return PrintResult::failed(QStringLiteral("Error al terminar la impresion en %1").arg(target));
    return {};
}

bool PageOutput::isActive() const
{
    return m_painter && m_painter->isActive();
}

} // namespace tpv::platform
