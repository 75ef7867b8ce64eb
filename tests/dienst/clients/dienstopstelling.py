"""A shared database with three employees and the calendar service on 127.0.0.1 with a port the
system assigns and a certificate made for the test; for the tests with real calendar clients."""

import datetime
import getpass
import os
import pwd
import re
import shutil
import subprocess
import tempfile
import time

BIN = os.environ["DAGROL_BIN"]
ZONE = "Europe/Amsterdam"
WACHTWOORD = "geheim-wachtwoord"


def aangemeld():
    return pwd.getpwuid(os.getuid()).pw_name


class Opstelling:
    def __init__(self):
        self.map = tempfile.mkdtemp(prefix="dagrol-dienst-")
        self.db = os.path.join(self.map, "dagrol.mdb")
        self.env = dict(os.environ, TZ=ZONE)
        self.dagrol("--maak-database")
        self.beheerder = aangemeld()
        for nummer, (user, naam, sectie) in enumerate([(self.beheerder, "Wim Beheer", "ICT"),
                                                       ("jan", "Jan Smit", "ICT"),
                                                       ("piet", "Piet Jansen", "Inkoop")]):
            self.dagrol("--medewerker-toevoegen", user, "--naam", naam, "--administratienummer",
                        str(nummer + 1), "--intern-adres", "kamer", "--sectie", sectie)
            self.dagrol("--dienst-wachtwoord", user, invoer=WACHTWOORD + "\n")
        self.dagrol("--maak-beheerder", self.beheerder, "--alle-secties")
        self.cert = os.path.join(self.map, "cert.pem")
        self.key = os.path.join(self.map, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", self.key,
                        "-out", self.cert, "-days", "2", "-subj", "/CN=127.0.0.1",
                        "-addext", "subjectAltName=IP:127.0.0.1"],
                       check=True, capture_output=True)
        self.proces = subprocess.Popen([BIN, "--dienst", "--database", self.db, "--adres", "127.0.0.1:0",
                                        "--certificaat", self.cert, "--sleutel", self.key],
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=self.env, text=True)
        regel = self.proces.stdout.readline()
        m = re.search(r"https://127\.0\.0\.1:(\d+)/", regel)
        if not m:
            self.proces.kill()
            raise RuntimeError("de dienst start niet: " + regel + self.proces.stderr.read())
        self.url = "https://127.0.0.1:%s/" % m.group(1)

    def dagrol(self, *argumenten, invoer=None):
        r = subprocess.run([BIN, "--database", self.db] + list(argumenten) if argumenten[0] != "--maak-database"
                           else [BIN, argumenten[0], "--database", self.db],
                           input=invoer, capture_output=True, text=True, env=self.env)
        if r.returncode != 0:
            raise RuntimeError("dagrol %s: %s" % (" ".join(argumenten), r.stderr))
        return r.stdout

    def diary(self, user):
        """The appointments of the diary as the desk program stores them, read by the export."""
        pad = os.path.join(self.map, "export-%s.ics" % time.time_ns())
        self.dagrol("--exporteer", pad, "--gebruiker", user)
        with open(pad, encoding="utf-8") as f:
            return f.read()

    def stop(self):
        self.proces.terminate()
        try:
            self.proces.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.proces.kill()
        shutil.rmtree(self.map, ignore_errors=True)


def maandag(van=None):
    d = van or datetime.date.today()
    return d - datetime.timedelta(days=d.weekday())
