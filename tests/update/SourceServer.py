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
ETAG = '"v1"'
LAST_MODIFIED = 'Wed, 30 Dec 2026 12:00:00 GMT'
ports = {}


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
