# A local element source for the update tests: one plain HTTP and one HTTPS server on ports
# of the system's choosing, answering each path in the way a real server sometimes does.
#
# Usage: SourceServer.py CERT KEY
# Prints "HTTP_PORT HTTPS_PORT" on one line when both listen, then serves until killed.
import http.server
import ssl
import sys
import threading
import time

BODY = (b'OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,'
        b'ARG_OF_PERICENTER,MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,'
        b'ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,MEAN_MOTION_DOT,MEAN_MOTION_DDOT\r\n'
        b'ISS (ZARYA),1998-067A,2026-12-30T12:00:00.000000,15.50103472,.0004763,51.6416,'
        b'247.4627,130.5360,325.0288,0,U,25544,999,48000,.10270E-3,.00016717,0\r\n')
# The same satellite as JSON and XML, and a later answer of the CSV source in which it has a
# newer epoch, one satellite is new and none gone.
JSON_BODY = (b'[{"OBJECT_NAME":"ISS (ZARYA)","OBJECT_ID":"1998-067A",'
             b'"EPOCH":"2026-12-31T06:00:00.000000","MEAN_MOTION":15.50103472,'
             b'"ECCENTRICITY":0.0004763,"INCLINATION":51.6416,"RA_OF_ASC_NODE":247.4627,'
             b'"ARG_OF_PERICENTER":130.536,"MEAN_ANOMALY":325.0288,"EPHEMERIS_TYPE":0,'
             b'"CLASSIFICATION_TYPE":"U","NORAD_CAT_ID":25544,"ELEMENT_SET_NO":999,'
             b'"REV_AT_EPOCH":48000,"BSTAR":0.0001027,"MEAN_MOTION_DOT":0.00016717,'
             b'"MEAN_MOTION_DDOT":0}]')
XML_BODY = b"""<?xml version="1.0" encoding="UTF-8"?>
<ndm><omm><header><CREATION_DATE/><ORIGINATOR/></header><body><segment><metadata>
<OBJECT_NAME>LATER SAT</OBJECT_NAME><OBJECT_ID>2026-001A</OBJECT_ID><CENTER_NAME>EARTH</CENTER_NAME>
<REF_FRAME>TEME</REF_FRAME><TIME_SYSTEM>UTC</TIME_SYSTEM><MEAN_ELEMENT_THEORY>SGP4</MEAN_ELEMENT_THEORY>
</metadata><data><meanElements><EPOCH>2026-12-29T00:00:00.000000</EPOCH><MEAN_MOTION>14.2</MEAN_MOTION>
<ECCENTRICITY>0.001</ECCENTRICITY><INCLINATION>97.5</INCLINATION><RA_OF_ASC_NODE>10</RA_OF_ASC_NODE>
<ARG_OF_PERICENTER>20</ARG_OF_PERICENTER><MEAN_ANOMALY>30</MEAN_ANOMALY></meanElements>
<tleParameters><EPHEMERIS_TYPE>0</EPHEMERIS_TYPE><CLASSIFICATION_TYPE>U</CLASSIFICATION_TYPE>
<NORAD_CAT_ID>270000001</NORAD_CAT_ID><ELEMENT_SET_NO>999</ELEMENT_SET_NO><REV_AT_EPOCH>10</REV_AT_EPOCH>
<BSTAR>0.0001</BSTAR><MEAN_MOTION_DOT>0</MEAN_MOTION_DOT><MEAN_MOTION_DDOT>0</MEAN_MOTION_DDOT>
</tleParameters></data></segment></body></omm></ndm>
"""
TRANSMITTERS = (b'[{"uuid":"a","description":"Mode V/U FM","alive":true,"status":"active",'
                b'"uplink_low":145990000,"uplink_high":null,"downlink_low":437800000,'
                b'"downlink_high":null,"mode":"FM","invert":false,"norad_cat_id":25544},'
                b'{"uuid":"b","description":"old beacon","alive":false,"status":"inactive",'
                b'"uplink_low":null,"uplink_high":null,"downlink_low":145825000,'
                b'"downlink_high":null,"mode":"AFSK","invert":false,"norad_cat_id":25544}]')
HEADER_ONLY = BODY.split(b'\r\n')[0] + b'\r\n'
ETAG = '"v1"'
LAST_MODIFIED = 'Wed, 30 Dec 2026 12:00:00 GMT'
ports = {}
flaky_answers = []


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'

    def log_message(self, *args):
        pass

    def send_body(self, status, body, content_type='text/csv', extra=()):
        self.send_response(status)
        self.send_header('Content-Type', content_type)
        self.send_header('Content-Length', str(len(body)))
        for name, value in extra:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path.split('?')[0]
        if path == '/data.csv':
            if (self.headers.get('If-None-Match') == ETAG or
                    self.headers.get('If-Modified-Since') == LAST_MODIFIED):
                self.send_response(304)
                self.send_header('ETag', ETAG)
                self.send_header('Content-Length', '0')
                self.end_headers()
                return
            self.send_body(200, BODY, extra=(('ETag', ETAG), ('Last-Modified', LAST_MODIFIED)))
        elif path == '/data.json':
            self.send_body(200, JSON_BODY, 'application/json')
        elif path == '/data.xml':
            self.send_body(200, XML_BODY, 'application/xml')
        elif path == '/transmitters':
            self.send_body(200, TRANSMITTERS, 'application/json')
        elif path == '/header-only.csv':
            self.send_body(200, HEADER_ONLY)
        elif path == '/flaky':
            # Data the first time, a server error ever after.
            flaky_answers.append(1)
            if len(flaky_answers) == 1:
                self.send_body(200, JSON_BODY, 'application/json')
            else:
                self.send_body(500, b'broken\n', 'text/plain')
        elif path == '/agent':
            self.send_body(200, self.headers.get('User-Agent', '').encode())
        elif path == '/missing':
            self.send_body(404, b'no such group\n', 'text/plain')
        elif path == '/error':
            self.send_body(500, b'internal error\n', 'text/plain')
        elif path == '/busy':
            self.send_body(429, b'slow down\n', 'text/plain', (('Retry-After', '120'),))
        elif path == '/unavailable':
            self.send_body(503, b'later\n', 'text/plain',
                           (('Retry-After', 'Fri, 01 Jan 2100 00:00:00 GMT'),))
        elif path == '/html':
            self.send_body(200, b'<!DOCTYPE html>\n<html><body>Maintenance</body></html>\n',
                           'text/html')
        elif path == '/truncated':
            self.send_response(200)
            self.send_header('Content-Type', 'text/csv')
            self.send_header('Content-Length', str(len(BODY) * 10))
            self.end_headers()
            self.wfile.write(BODY)
            self.wfile.flush()
            self.close_connection = True
            self.connection.shutdown(2)
        elif path == '/slow':
            time.sleep(5)
            self.send_body(200, BODY)
        elif path == '/big':
            self.send_body(200, b'x' * 200000)
        elif path == '/to-http':
            self.send_body(302, b'', extra=(('Location',
                                             'http://127.0.0.1:%d/data.csv' % ports['http']),))
        elif path == '/to-https':
            self.send_body(302, b'', extra=(('Location',
                                             'https://127.0.0.1:%d/data.csv' % ports['https']),))
        else:
            self.send_body(404, b'unknown\n', 'text/plain')


def main(cert, key):
    plain = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
    secure = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    secure.socket = context.wrap_socket(secure.socket, server_side=True)
    ports['http'] = plain.server_address[1]
    ports['https'] = secure.server_address[1]
    for server in (plain, secure):
        threading.Thread(target=server.serve_forever, daemon=True).start()
    print('%d %d' % (ports['http'], ports['https']), flush=True)
    threading.Event().wait()


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
