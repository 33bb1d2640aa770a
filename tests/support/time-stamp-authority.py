#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tím Kelimar
# SPDX-License-Identifier: GPL-3.0-or-later
"""A time-stamping authority (RFC 3161) of a test's own, on the loopback address: openssl ts
behind a minimal HTTP responder.

    time-stamp-authority.py FOLDER

Makes in FOLDER a root certificate (ca.pem) and a time-stamping certificate signed by it, then
answers time-stamp requests POSTed to http://127.0.0.1:PORT/ with openssl ts -reply. Writes the
address to FOLDER/url once it listens, and every request it answered to FOLDER/requests.log.
Runs until it is ended (SIGTERM).
"""
import http.server
import os
import subprocess
import sys
import tempfile

CONFIG = """\
[ req ]
distinguished_name = name
[ name ]
[ authority ]
basicConstraints = critical, CA:true
keyUsage = critical, keyCertSign
[ stamping ]
basicConstraints = critical, CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = critical, timeStamping
[ tsa ]
default_tsa = kelimar_test_tsa
[ kelimar_test_tsa ]
dir = {folder}
serial = $dir/serial
signer_cert = $dir/tsa.pem
certs = $dir/ca.pem
signer_key = $dir/tsa-key.pem
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256, sha384, sha512, sha1
accuracy = secs:1
ess_cert_id_chain = no
ess_cert_id_alg = sha256
"""


def openssl(folder, *arguments):
    result = subprocess.run(("openssl",) + arguments, cwd=folder, capture_output=True)
    if result.returncode != 0:
        raise RuntimeError("openssl %s: %s" % (arguments[0], result.stderr.decode(errors="replace")))
    return result.stdout


def make_authority(folder):
    with open(os.path.join(folder, "tsa.cnf"), "w") as config:
        config.write(CONFIG.format(folder=folder))
    with open(os.path.join(folder, "serial"), "w") as serial:
        serial.write("01\n")
    openssl(folder, "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca-key.pem", "-out", "ca.pem",
            "-days", "2", "-subj", "/CN=Kelimar test time-stamping root", "-config", "tsa.cnf",
            "-extensions", "authority")
    openssl(folder, "req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", "tsa-key.pem", "-out", "tsa.csr",
            "-subj", "/CN=Kelimar test time-stamping authority", "-config", "tsa.cnf")
    openssl(folder, "x509", "-req", "-in", "tsa.csr", "-CA", "ca.pem", "-CAkey", "ca-key.pem", "-CAcreateserial",
            "-out", "tsa.pem", "-days", "2", "-extfile", "tsa.cnf", "-extensions", "stamping")


class Responder(http.server.BaseHTTPRequestHandler):
    folder = ""

    def do_POST(self):
        query = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        with tempfile.TemporaryDirectory() as work:
            with open(os.path.join(work, "query.tsq"), "wb") as request:
                request.write(query)
            try:
                openssl(self.folder, "ts", "-reply", "-config", "tsa.cnf", "-queryfile",
                        os.path.join(work, "query.tsq"), "-out", os.path.join(work, "reply.tsr"))
            except RuntimeError as error:
                self.send_error(400, str(error).splitlines()[0])
                return
            with open(os.path.join(work, "reply.tsr"), "rb") as reply:
                answer = reply.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)
        with open(os.path.join(self.folder, "requests.log"), "a") as log:
            log.write("%s %d bytes\n" % (self.headers.get("Content-Type"), len(query)))

    def log_message(self, *arguments):
        pass


def main(folder):
    folder = os.path.abspath(folder)
    make_authority(folder)
    Responder.folder = folder
    server = http.server.HTTPServer(("127.0.0.1", 0), Responder)
    with open(os.path.join(folder, "url.part"), "w") as url:
        url.write("http://127.0.0.1:%d/\n" % server.server_port)
    os.rename(os.path.join(folder, "url.part"), os.path.join(folder, "url"))
    server.serve_forever()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: time-stamp-authority.py FOLDER")
    main(sys.argv[1])
