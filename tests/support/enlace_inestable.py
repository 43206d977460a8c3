#!/usr/bin/env python3
"""A TCP link on the loopback that behaves like a bad Wi-Fi or a worn cable.

Listens on 127.0.0.1 (a free port, printed as the first line of stdout) and
passes every connection on to the server given. While the trouble lasts it
holds packets back for a random time and drops whole connections at random
moments. Everything random comes from the seed, one generator per
connection (numbered in the order they arrive), so a run that failed can be
replayed. Bounded: at most --cortes drops, trouble for --duracion seconds,
and the process ends by itself after --vida seconds or when its stdin
closes (the test that started it has gone). A line "corta" on stdin drops
every connection open at that moment (a cable pulled and put back), whatever
the trouble left; with none open, the next one to send anything.
"""
import argparse
import random
import select
import socket
import sys
import threading
import time


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--destino", required=True, help="host:port of the server")
    a.add_argument("--semilla", type=int, default=1)
    a.add_argument("--cortes", type=int, default=50, help="most connections dropped")
    a.add_argument("--prob-corte", type=float, default=0.01, help="chance of a drop per packet")
    a.add_argument("--prob-retraso", type=float, default=0.05, help="chance of a hold per packet")
    a.add_argument("--retraso-max", type=float, default=0.3, help="longest hold, seconds")
    a.add_argument("--duracion", type=float, default=60, help="seconds of trouble, then a clean link")
    a.add_argument("--vida", type=float, default=600, help="seconds before the process ends")
    o = a.parse_args()
    host, port = o.destino.rsplit(":", 1)
    destino = (host, int(port))

    escucha = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    escucha.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    escucha.bind(("127.0.0.1", 0))
    escucha.listen(64)
    print(escucha.getsockname()[1], flush=True)

    inicio = time.monotonic()
    estado = {"cortes": 0, "conexiones": 0, "activo": True, "siguiente": False}
    cerrojo = threading.Lock()
    abiertas = set()

    def con_problemas():
        return time.monotonic() - inicio < o.duracion

    def corta_uno():
        with cerrojo:
            if estado["cortes"] >= o.cortes:
                return False
            estado["cortes"] += 1
            return True

    def atiende(cliente, n):
        rnd = random.Random(o.semilla * 1000003 + n)
        try:
            servidor = socket.create_connection(destino, timeout=10)
        except OSError:
            cliente.close()
            return
        servidor.settimeout(None)
        for s in (cliente, servidor):
            s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        pares = {cliente: servidor, servidor: cliente}
        with cerrojo:
            abiertas.add(cliente)
        try:
            while estado["activo"]:
                listos, _, _ = select.select(list(pares), [], [], 0.5)
                for s in listos:
                    datos = s.recv(65536)
                    if not datos:
                        return
                    if s is cliente and estado["siguiente"]:
                        with cerrojo:
                            cortar = estado["siguiente"]
                            estado["siguiente"] = False
                            if cortar:
                                estado["cortes"] += 1
                        if cortar:
                            return
                    if con_problemas():
                        if rnd.random() < o.prob_retraso:
                            time.sleep(rnd.random() * o.retraso_max)
                        if rnd.random() < o.prob_corte and corta_uno():
                            # Part of the packet may get through before the cut.
                            if rnd.random() < 0.5:
                                pares[s].sendall(datos[: rnd.randrange(len(datos) + 1)])
                            return
                    pares[s].sendall(datos)
        except OSError:
            pass
        finally:
            with cerrojo:
                abiertas.discard(cliente)
            for s in (cliente, servidor):
                try:
                    s.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
                s.close()

    def acepta():
        while estado["activo"]:
            try:
                escucha.settimeout(0.5)
                cliente, _ = escucha.accept()
            except socket.timeout:
                continue
            except OSError:
                return
            with cerrojo:
                estado["conexiones"] += 1
                n = estado["conexiones"]
            threading.Thread(target=atiende, args=(cliente, n), daemon=True).start()

    threading.Thread(target=acepta, daemon=True).start()

    def corta_todas():
        with cerrojo:
            estado["cortes"] += len(abiertas)
            estado["siguiente"] = not abiertas
            for s in abiertas:
                try:
                    s.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
            print("cortadas %d" % len(abiertas), flush=True)

    def vigila_entrada():
        try:
            for linea in sys.stdin:
                if linea.strip() == "corta":
                    corta_todas()
        except OSError:
            pass
        estado["activo"] = False

    threading.Thread(target=vigila_entrada, daemon=True).start()
    while estado["activo"] and time.monotonic() - inicio < o.vida:
        time.sleep(0.2)
    estado["activo"] = False
    print("cortes %d conexiones %d" % (estado["cortes"], estado["conexiones"]), file=sys.stderr, flush=True)


if __name__ == "__main__":
    main()
