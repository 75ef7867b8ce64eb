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
import unittest

BIN = os.environ["DAGROL_BIN"]
# "postgresql": the shared database on the server DAGROL_TEST_PG names, else a SQLite file.
MOTOR = os.environ.get("DAGROL_DIENST_MOTOR", "sqlite")
ZONE = "Europe/Amsterdam"
WACHTWOORD = "geheim-wachtwoord"


def aangemeld():
    return pwd.getpwuid(os.getuid()).pw_name


class Opstelling:
    def __init__(self):
        self.pg = None
        if MOTOR == "postgresql":
            if not os.environ.get("DAGROL_TEST_PG"):
                raise unittest.SkipTest("DAGROL_TEST_PG names no server")
            import psycopg2
            self.pg = dict(d.split("=", 1) for d in os.environ["DAGROL_TEST_PG"].split())
            self.pg_naam = "dagrol_dienst_%d_%d" % (os.getpid(), time.time_ns())
            self._beheer("CREATE DATABASE %s" % self.pg_naam)
            self.verbinding = psycopg2.connect(**dict(self.pg, dbname=self.pg_naam))
            self.verbinding.autocommit = True
        self.map = tempfile.mkdtemp(prefix="dagrol-dienst-")
        self.db = (os.path.join(self.map, "dagrol.mdb") if self.pg is None else
                   "postgresql://%s:%s/%s?user=%s" % (self.pg["host"], self.pg.get("port", "5432"),
                                                     self.pg_naam, self.pg["user"]))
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

    def _beheer(self, opdracht):
        import psycopg2
        c = psycopg2.connect(**self.pg)
        c.autocommit = True
        try:
            c.cursor().execute(opdracht)
        finally:
            c.close()

    def sql(self, opdracht, waarden=()):
        """A statement on the shared database as another program would send it (`?` for each
        value); the rows it read, each value as text as SQLite gives it."""
        if self.pg is None:
            import sqlite3
            con = sqlite3.connect(self.db)
            try:
                rijen = con.execute(opdracht, waarden).fetchall()
                con.commit()
                return rijen
            finally:
                con.close()
        cur = self.verbinding.cursor()
        cur.execute(opdracht.replace("?", "%s"), waarden)
        rijen = cur.fetchall() if cur.description else []
        return [tuple(v if v is None or isinstance(v, str) else str(v) for v in r) for r in rijen]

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
        if self.pg is not None:
            self.verbinding.close()
            self._beheer("DROP DATABASE %s WITH (FORCE)" % self.pg_naam)


def maandag(van=None):
    d = van or datetime.date.today()
    return d - datetime.timedelta(days=d.weekday())
