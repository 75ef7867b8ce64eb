"""vdirsyncer and khal, as people use them, against the service: a two-way sync of a diary."""

import datetime
import glob
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from dienstopstelling import WACHTWOORD, ZONE, Opstelling, maandag  # noqa: E402


class VdirsyncerKhal(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.o = Opstelling()
        m = cls.o.map
        cls.vdir = os.path.join(m, "vdir")
        os.makedirs(cls.vdir)
        cls.vconf = os.path.join(m, "vdirsyncer.conf")
        with open(cls.vconf, "w") as f:
            f.write('[general]\nstatus_path = "%s/status/"\n\n' % m)
            f.write('[pair dagrol]\na = "dienst"\nb = "lokaal"\ncollections = null\n'
                    'conflict_resolution = "a wins"\n\n')
            f.write('[storage dienst]\ntype = "caldav"\nurl = "%sdav/jan/agenda/"\nusername = "jan"\n'
                    'password = "%s"\nverify = "%s"\n\n' % (cls.o.url, WACHTWOORD, cls.o.cert))
            f.write('[storage lokaal]\ntype = "filesystem"\npath = "%s/"\nfileext = ".ics"\n' % cls.vdir)
        cls.kconf = os.path.join(m, "khal.conf")
        with open(cls.kconf, "w") as f:
            f.write("[calendars]\n[[dagrol]]\npath = %s\n\n[sqlite]\npath = %s/khal.db\n\n" % (cls.vdir, m))
            f.write("[locale]\ntimeformat = %H:%M\ndateformat = %Y-%m-%d\nlongdateformat = %Y-%m-%d\n"
                    "datetimeformat = %Y-%m-%d %H:%M\nlongdatetimeformat = %Y-%m-%d %H:%M\n"
                    "local_timezone = " + ZONE + "\ndefault_timezone = " + ZONE + "\n")
        cls.dag = maandag() + datetime.timedelta(days=7)
        cls.vdirsyncer("discover", invoer="y\n")

    @classmethod
    def tearDownClass(cls):
        cls.o.stop()

    @classmethod
    def vdirsyncer(cls, *args, invoer=None):
        r = subprocess.run(["vdirsyncer", "-c", cls.vconf] + list(args), input=invoer, capture_output=True,
                           text=True, env=dict(cls.o.env, HOME=cls.o.map))
        if r.returncode != 0:
            raise AssertionError("vdirsyncer %s: %s%s" % (" ".join(args), r.stdout, r.stderr))

    def khal(self, *args):
        r = subprocess.run(["khal", "-c", self.kconf] + list(args), capture_output=True, text=True,
                           env=dict(self.o.env, HOME=self.o.map))
        self.assertEqual(r.returncode, 0, r.stderr)
        return r.stdout

    def khal_week(self):
        return self.khal("list", "--format", "{start-date} {start-time}-{end-time} {title}",
                         self.dag.isoformat(), "7d")

    def diary_rows(self):
        return sorted(self.o.sql("SELECT datum, starttijd, eindtijd, omschrijving FROM jan"))

    def sync(self):
        self.vdirsyncer("sync")
        # A second sync changes nothing: nothing doubles, nothing goes back and forth.
        voor = sorted(os.listdir(self.vdir)), self.diary_rows()
        self.vdirsyncer("sync")
        self.assertEqual((sorted(os.listdir(self.vdir)), self.diary_rows()), voor)

    def test_two_way_sync(self):
        d = self.dag.isoformat()
        # Booked in the diary (as the desk program writes a row), then synced to khal.
        nieuw = "INSERT INTO jan (datum, starttijd, eindtijd, omschrijving, alarm) VALUES (?, ?, ?, ?, FALSE)"
        self.o.sql(nieuw, (d, "09:00:00", "10:00:00", "Werkoverleg"))
        # One that stays, since vdirsyncer refuses to empty a side whole.
        self.o.sql(nieuw, ((self.dag + datetime.timedelta(days=3)).isoformat(), "08:00:00", "08:30:00", "Koffie"))
        self.sync()
        self.assertIn("09:00-10:00 Werkoverleg", self.khal_week())
        self.assertEqual(len(glob.glob(self.vdir + "/*.ics")), 2)

        # Made in khal: in the diary after the sync, once.
        self.khal("new", "-a", "dagrol", "%s 14:00" % d, "15:00", "Tandarts")
        self.sync()
        self.assertIn((d, "14:00:00", "15:00:00", "Tandarts"), self.diary_rows())
        self.assertEqual(len(self.diary_rows()), 3)
        self.assertEqual(len(glob.glob(self.vdir + "/*.ics")), 3)

        # Moved in the window (the desk program replaces the row by one on the new day).
        morgen = (self.dag + datetime.timedelta(days=1)).isoformat()
        self.o.sql("DELETE FROM jan WHERE omschrijving = 'Werkoverleg'")
        self.o.sql(nieuw, (morgen, "09:00:00", "10:00:00", "Werkoverleg"))
        self.sync()
        week = self.khal_week()
        self.assertIn("%s 09:00-10:00 Werkoverleg" % morgen, week)
        self.assertEqual(week.count("Werkoverleg"), 1, week)

        # Deleted in khal's folder: gone from the diary.
        for pad in glob.glob(self.vdir + "/*.ics"):
            with open(pad, encoding="utf-8") as f:
                if "Tandarts" in f.read():
                    os.remove(pad)
        self.sync()
        self.assertNotIn("Tandarts", [r[3] for r in self.diary_rows()])

        # Deleted in the diary: gone from khal.
        self.o.sql("DELETE FROM jan WHERE omschrijving = 'Werkoverleg'")
        self.sync()
        self.assertNotIn("Werkoverleg", self.khal_week())
        self.assertEqual(len(glob.glob(self.vdir + "/*.ics")), 1)
        self.assertEqual([r[3] for r in self.diary_rows()], ["Koffie"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
