#!/usr/bin/env python3
"""A print server on the loopback that speaks IPP as a CUPS server does.

Listens on 127.0.0.1 (a free port, printed as the first line of stdout) and
answers the few operations a till uses: the printer's attributes, create a
job, send its document, a job's attributes, cancel. Each queue is given as
NAME:KIND:
  imprime  the job waits, prints and is completed;
  aborta   the job is accepted, then aborted with "Atasco de papel";
  rechaza  the queue accepts no jobs (the job is refused when created).
Every document received is written to --carpeta as <queue>-<job>.prn. The
process ends by itself after --vida seconds or when its stdin closes.
"""
import argparse
import http.server
import os
import socketserver
import struct
import sys
import threading
import time

OP_PRINT_JOB, OP_CREATE_JOB, OP_SEND_DOCUMENT = 0x0002, 0x0005, 0x0006
OP_CANCEL_JOB, OP_GET_JOB_ATTRIBUTES, OP_GET_PRINTER_ATTRIBUTES = 0x0008, 0x0009, 0x000B

TAG_OPERATION, TAG_JOB, TAG_END, TAG_PRINTER = 0x01, 0x02, 0x03, 0x04
T_INTEGER, T_BOOLEAN, T_ENUM = 0x21, 0x22, 0x23
T_TEXT, T_NAME, T_KEYWORD, T_URI, T_CHARSET, T_LANGUAGE, T_MIME = 0x41, 0x42, 0x44, 0x45, 0x47, 0x48, 0x49

OK, NOT_FOUND, NOT_ACCEPTING, NOT_SUPPORTED = 0x0000, 0x0406, 0x0506, 0x0501

lock = threading.Lock()
queues = {}
jobs = {}
next_job = [1]
folder = "."
delay = 0.3


def parse(data):
    """Version, operation, request id, {name: first value} of every group."""
    op, rid = struct.unpack(">HI", data[2:8])
    attrs, i, name = {}, 8, None
    while i < len(data):
        tag = data[i]
        i += 1
        if tag == TAG_END:
            break
        if tag < 0x10:
            continue
        (n,) = struct.unpack(">H", data[i:i + 2])
        i += 2
        if n:
            name = data[i:i + n].decode()
        i += n
        (v,) = struct.unpack(">H", data[i:i + 2])
        i += 2
        value = data[i:i + v]
        i += v
        if n and name not in attrs:
            attrs[name] = struct.unpack(">i", value)[0] if tag in (T_INTEGER, T_ENUM) and v == 4 else value.decode("utf-8", "replace")
    return op, rid, attrs, data[i:]


def attr(tag, name, value):
    if tag in (T_INTEGER, T_ENUM):
        raw = struct.pack(">i", value)
    elif tag == T_BOOLEAN:
        raw = bytes([1 if value else 0])
    else:
        raw = value.encode()
    n = name.encode()
    return bytes([tag]) + struct.pack(">H", len(n)) + n + struct.pack(">H", len(raw)) + raw


def answer(status, rid, groups, message=None):
    out = struct.pack(">BBHI", 2, 0, status, rid)
    out += bytes([TAG_OPERATION]) + attr(T_CHARSET, "attributes-charset", "utf-8")
    out += attr(T_LANGUAGE, "attributes-natural-language", "es")
    if message:
        out += attr(T_TEXT, "status-message", message)
    for tag, items in groups:
        out += bytes([tag]) + b"".join(attr(*a) for a in items)
    return out + bytes([TAG_END])


def queue_of(attrs):
    uri = attrs.get("printer-uri", "") or attrs.get("job-uri", "")
    if "/printers/" in uri:
        return uri.rsplit("/printers/", 1)[1].split("/")[0]
    return None


def job_state(job):
    """IPP job-state, reasons and message as time goes on."""
    if job["cancelled"]:
        return 7, "job-canceled-by-user", ""
    if job["sent"] is None:
        return 3, "job-incoming", ""
    elapsed = time.time() - job["sent"]
    if elapsed < delay:
        return 3, "none", ""
    if elapsed < 2 * delay:
        return 5, "job-printing", ""
    if queues[job["queue"]] == "aborta":
        return 8, "aborted-by-system", "Atasco de papel"
    return 9, "job-completed-successfully", ""


def job_group(jid, job):
    state, reasons, message = job_state(job)
    items = [(T_INTEGER, "job-id", jid), (T_URI, "job-uri", "ipp://127.0.0.1/jobs/%d" % jid),
             (T_ENUM, "job-state", state), (T_KEYWORD, "job-state-reasons", reasons)]
    if message:
        items.append((T_TEXT, "job-printer-state-message", message))
    return (TAG_JOB, items)


def handle(body):
    op, rid, attrs, document = parse(body)
    with lock:
        name = queue_of(attrs)
        if op == OP_GET_PRINTER_ATTRIBUTES:
            if name not in queues:
                return answer(NOT_FOUND, rid, [], "No existe la impresora")
            return answer(OK, rid, [(TAG_PRINTER, [
                (T_NAME, "printer-name", name), (T_URI, "printer-uri-supported", "ipp://127.0.0.1/printers/" + name),
                (T_TEXT, "printer-make-and-model", "Local Raw Printer"), (T_ENUM, "printer-state", 3),
                (T_BOOLEAN, "printer-is-accepting-jobs", queues[name] != "rechaza"),
                (T_URI, "device-uri", "socket://127.0.0.1:9"), (T_ENUM, "printer-type", 4),
                (T_MIME, "document-format-supported", "application/vnd.cups-raw")])])
        if op == OP_CREATE_JOB:
            if name not in queues:
                return answer(NOT_FOUND, rid, [], "No existe la impresora")
            if queues[name] == "rechaza":
                return answer(NOT_ACCEPTING, rid, [], "The printer or class is not accepting jobs.")
            jid = next_job[0]
            next_job[0] += 1
            jobs[jid] = {"queue": name, "sent": None, "cancelled": False}
            return answer(OK, rid, [job_group(jid, jobs[jid])])
        jid = attrs.get("job-id")
        job = jobs.get(jid)
        if op in (OP_SEND_DOCUMENT, OP_GET_JOB_ATTRIBUTES, OP_CANCEL_JOB) and job is None:
            return answer(NOT_FOUND, rid, [], "No existe el trabajo")
        if op == OP_SEND_DOCUMENT:
            with open(os.path.join(folder, "%s-%d.prn" % (job["queue"], jid)), "ab") as f:
                f.write(document)
            job["sent"] = time.time()
            return answer(OK, rid, [job_group(jid, job)])
        if op == OP_GET_JOB_ATTRIBUTES:
            return answer(OK, rid, [job_group(jid, job)])
        if op == OP_CANCEL_JOB:
            job["cancelled"] = True
            return answer(OK, rid, [])
    return answer(NOT_SUPPORTED, rid, [], "Operación no admitida")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def read_body(self):
        if self.headers.get("Transfer-Encoding", "").lower() == "chunked":
            body = b""
            while True:
                size = int(self.rfile.readline().split(b";")[0].strip() or b"0", 16)
                if size == 0:
                    while self.rfile.readline() not in (b"\r\n", b"\n", b""):
                        pass
                    return body
                body += self.rfile.read(size)
                self.rfile.readline()
        return self.rfile.read(int(self.headers.get("Content-Length", "0")))

    def do_POST(self):
        reply = handle(self.read_body())
        self.send_response(200)
        self.send_header("Content-Type", "application/ipp")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    global folder, delay
    a = argparse.ArgumentParser()
    a.add_argument("--cola", action="append", default=[], help="NAME:imprime|aborta|rechaza")
    a.add_argument("--carpeta", default=".")
    a.add_argument("--retraso", type=float, default=0.3, help="seconds a job waits, then prints")
    a.add_argument("--vida", type=float, default=300)
    o = a.parse_args()
    folder, delay = o.carpeta, o.retraso
    for c in o.cola:
        name, kind = c.split(":")
        queues[name] = kind
    server = Server(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print(server.server_address[1], flush=True)
    end = time.time() + o.vida

    def watch_stdin():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    while time.time() < end:
        time.sleep(0.2)
    os._exit(0)


if __name__ == "__main__":
    main()
