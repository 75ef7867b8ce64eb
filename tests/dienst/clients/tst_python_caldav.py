"""python3-caldav against the service: discovery, a week booked in the desk program, PUT, GET,
DELETE, ETag conflicts, sync tokens, the refusal of an overlap, and rights."""

import datetime
import os
import sys
import unittest
import uuid
import warnings

sys.path.insert(0, os.path.dirname(__file__))
import caldav  # noqa: E402
import requests  # noqa: E402
from caldav.lib import error  # noqa: E402
from dienstopstelling import WACHTWOORD, Opstelling, maandag  # noqa: E402

OPSTELLING = None


def setUpModule():
    global OPSTELLING
    warnings.simplefilter("ignore", ResourceWarning)
    OPSTELLING = Opstelling()


def tearDownModule():
    OPSTELLING.stop()


def gebeurtenis(uid, begin, eind, tekst):
    fmt = "%Y%m%dT%H%M%S"
    return ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//NL\r\nBEGIN:VEVENT\r\nUID:%s\r\n"
            "DTSTAMP:20260101T000000Z\r\nDTSTART;TZID=Europe/Amsterdam:%s\r\n"
            "DTEND;TZID=Europe/Amsterdam:%s\r\nSUMMARY:%s\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"
            % (uid, begin.strftime(fmt), eind.strftime(fmt), tekst))


def klant(user):
    return caldav.DAVClient(url=OPSTELLING.url, username=user, password=WACHTWOORD,
                            ssl_verify_cert=OPSTELLING.cert)


class PythonCaldav(unittest.TestCase):
    def agenda(self, user):
        principal = klant(user).principal()
        agendas = principal.calendars()
        self.assertEqual(len(agendas), 1, [a.url for a in agendas])
        return agendas[0]

    def test_discovery_and_a_week_booked_at_the_desk(self):
        # The example week is booked the way the desk program books, in the logon user's diary.
        OPSTELLING.dagrol("--voorbeeldweek")
        agenda = self.agenda(OPSTELLING.beheerder)
        self.assertTrue(str(agenda.url).endswith("/dav/%s/agenda/" % OPSTELLING.beheerder))
        ma = maandag()
        gevonden = agenda.date_search(start=datetime.datetime.combine(ma, datetime.time(0, 0)),
                                      end=datetime.datetime.combine(ma + datetime.timedelta(days=7),
                                                                    datetime.time(0, 0)),
                                      compfilter="VEVENT", expand=False)
        teksten = sorted(str(e.vobject_instance.vevent.summary.value) for e in gevonden)
        self.assertEqual(len(teksten), 7, teksten)

    def test_put_get_delete_and_the_desk_program_sees_it(self):
        agenda = self.agenda("jan")
        dag = maandag() + datetime.timedelta(days=14)
        uid = str(uuid.uuid4())
        begin = datetime.datetime.combine(dag, datetime.time(10, 0))
        ev = agenda.save_event(gebeurtenis(uid, begin, begin + datetime.timedelta(hours=1), "Tandarts"))
        self.assertIn("Tandarts", OPSTELLING.diary("jan"))
        opgehaald = agenda.event_by_url(ev.url)
        opgehaald.load()
        self.assertEqual(str(opgehaald.vobject_instance.vevent.uid.value), uid)
        self.assertEqual(str(opgehaald.vobject_instance.vevent.summary.value), "Tandarts")
        opgehaald.delete()
        self.assertNotIn("Tandarts", OPSTELLING.diary("jan"))
        with self.assertRaises(error.NotFoundError):
            agenda.event_by_url(ev.url).load()

    def test_overlap_is_refused_with_the_dutch_reason(self):
        agenda = self.agenda("jan")
        dag = maandag() + datetime.timedelta(days=21)
        begin = datetime.datetime.combine(dag, datetime.time(9, 0))
        agenda.save_event(gebeurtenis(str(uuid.uuid4()), begin, begin + datetime.timedelta(hours=2), "Overleg"))
        later = begin + datetime.timedelta(minutes=30)
        lunch = gebeurtenis(str(uuid.uuid4()), later, later + datetime.timedelta(hours=1), "Lunch")
        with self.assertRaises(error.AuthorizationError):
            agenda.save_event(lunch)
        # The library drops the body of a refusal; the same PUT by hand shows it.
        r = requests.put(str(agenda.url) + "lunch.ics", data=lunch.encode("utf-8"), auth=("jan", WACHTWOORD),
                         headers={"Content-Type": "text/calendar"}, verify=OPSTELLING.cert)
        self.assertEqual(r.status_code, 403)
        tekst = r.content.decode("utf-8")
        self.assertIn("valid-calendar-object-resource", tekst)
        self.assertIn("Deze tijd is al bezet door een andere afspraak!", tekst)
        self.assertNotIn("Lunch", OPSTELLING.diary("jan"))

    def test_stale_etag_gets_412(self):
        agenda = self.agenda("jan")
        dag = maandag() + datetime.timedelta(days=28)
        begin = datetime.datetime.combine(dag, datetime.time(14, 0))
        uid = str(uuid.uuid4())
        ev = agenda.save_event(gebeurtenis(uid, begin, begin + datetime.timedelta(hours=1), "Eerste"))
        c = klant("jan")
        r = c.request(str(ev.url), "PUT",
                      gebeurtenis(uid, begin, begin + datetime.timedelta(hours=1), "Tweede"),
                      {"If-Match": '"verouderd"', "Content-Type": "text/calendar"})
        self.assertEqual(r.status, 412)
        r = c.request(str(ev.url), "PUT",
                      gebeurtenis(uid, begin, begin + datetime.timedelta(hours=1), "Derde"),
                      {"If-None-Match": "*", "Content-Type": "text/calendar"})
        self.assertEqual(r.status, 412)
        self.assertIn("Eerste", OPSTELLING.diary("jan"))

    def test_sync_token_reports_only_what_changed(self):
        agenda = self.agenda("jan")
        eerst = agenda.objects_by_sync_token(load_objects=False)
        token = eerst.sync_token
        # Nothing changed: nothing comes.
        self.assertEqual(len(list(agenda.objects_by_sync_token(sync_token=token, load_objects=False))), 0)
        dag = maandag() + datetime.timedelta(days=35)
        begin = datetime.datetime.combine(dag, datetime.time(11, 0))
        agenda.save_event(gebeurtenis(str(uuid.uuid4()), begin, begin + datetime.timedelta(hours=1), "Nieuw"))
        na = agenda.objects_by_sync_token(sync_token=token, load_objects=True)
        teksten = [str(o.vobject_instance.vevent.summary.value) for o in na]
        self.assertEqual(teksten, ["Nieuw"])
        self.assertNotEqual(na.sync_token, token)

    def test_a_colleague_sees_no_diary_but_his_own_and_the_administrator_sees_all(self):
        jan = klant("jan")
        r = jan.propfind(OPSTELLING.url + "dav/piet/agenda/", depth=0)
        self.assertEqual(r.status, 404)
        r = jan.propfind(OPSTELLING.url + "dav/%s/agenda/" % OPSTELLING.beheerder, depth=0)
        self.assertEqual(r.status, 404)
        r = klant(OPSTELLING.beheerder).propfind(OPSTELLING.url + "dav/piet/agenda/", depth=0)
        self.assertEqual(r.status, 207)

    def test_limits_and_bad_bodies_get_a_clear_4xx(self):
        url = OPSTELLING.url + "dav/jan/agenda/"
        auth = ("jan", WACHTWOORD)
        groot = b"x" * (10 * 1024 * 1024 + 1)
        r = requests.put(url + "groot.ics", data=groot, auth=auth, verify=OPSTELLING.cert)
        self.assertEqual(r.status_code, 413)
        r = requests.request("PROPFIND", url, data=b"<d:propfind xmlns:d='DAV:'><d:prop>", auth=auth,
                             verify=OPSTELLING.cert)
        self.assertEqual(r.status_code, 400)
        r = requests.put(url + "kapot.ics", data=b"BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:nooit\r\n",
                         auth=auth, verify=OPSTELLING.cert)
        self.assertEqual(r.status_code, 400)
        r = requests.get(url, headers={"X-Vulsel": "y" * 200000}, auth=auth, verify=OPSTELLING.cert)
        self.assertIn(r.status_code, (413, 431))

    def test_wrong_password_is_refused(self):
        c = caldav.DAVClient(url=OPSTELLING.url, username="jan", password="fout-wachtwoord",
                             ssl_verify_cert=OPSTELLING.cert)
        with self.assertRaises(error.AuthorizationError):
            c.principal()


if __name__ == "__main__":
    unittest.main(verbosity=2)
