"""A throwaway SMTP server for the mail tests.

Listens on 127.0.0.1 on a port the system picks and prints that port on the first line. Every
message it receives is read with Python's email parser and written as bericht<N>.json into the
folder named on the command line. With a certificate and key after the folder it offers STARTTLS.
"""
import asyncio
import email
import json
import os
import ssl
import sys
from email import policy

from aiosmtpd.smtp import SMTP


class Bewaarder:
    def __init__(self, map_):
        self.map = map_
        self.aantal = 0

    async def handle_DATA(self, server, session, envelope):
        bericht = email.message_from_bytes(envelope.original_content, policy=policy.default)
        self.aantal += 1
        # An invitation comes as the text and the calendar, two alternatives of one message.
        tekst = bericht.get_body(preferencelist=("plain",)) or bericht
        agenda = next((d for d in bericht.walk() if d.get_content_type() == "text/calendar"), None)
        gegevens = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "date": str(bericht["Date"]),
            "date_iso": bericht["Date"].datetime.isoformat(),
            "from": str(bericht["From"]),
            "to": str(bericht["To"]),
            "cc": str(bericht["Cc"] or ""),
            "subject": str(bericht["Subject"]),
            "content_type": bericht.get_content_type(),
            "charset": bericht.get_content_charset(),
            "body": tekst.get_content(),
            "calendar": agenda.get_content() if agenda else "",
            "calendar_method": agenda.get_param("method") if agenda else "",
            "defects": len(bericht.defects),
            "tls": bool(getattr(session, "ssl", None)),
        }
        doel = os.path.join(self.map, "bericht%d.json" % self.aantal)
        with open(doel + ".tmp", "w", encoding="utf-8") as f:
            json.dump(gegevens, f, ensure_ascii=False)
        os.replace(doel + ".tmp", doel)
        return "250 OK"


def main():
    lus = asyncio.new_event_loop()
    bewaarder = Bewaarder(sys.argv[1])
    tls = None
    if len(sys.argv) > 3:
        tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls.load_cert_chain(sys.argv[2], sys.argv[3])
    server = lus.run_until_complete(lus.create_server(
        lambda: SMTP(bewaarder, hostname="test.local", tls_context=tls), "127.0.0.1", 0))
    print(server.sockets[0].getsockname()[1], flush=True)
    lus.run_forever()


if __name__ == "__main__":
    main()
