// The local element source of the update tests (SourceServer.py), started once for a test
// program with a certificate of its own, made by openssl for 127.0.0.1.
#pragma once

#include <string>

struct SourceServer {
    int httpPort = 0;
    int httpsPort = 0;
    std::string caFile; // the certificate the HTTPS server shows, to trust with --cacert

    std::string Http(const std::string& path) const;
    std::string Https(const std::string& path) const;
};

// Starts the servers the first time it is called; null when they could not be started (the
// reason is printed).
const SourceServer* LocalSourceServer();
