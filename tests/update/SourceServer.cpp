/*
 * Runs a Python server as a child process until the test program exits. The first
 * LocalSourceServer call makes a certificate, forks the child and reads from a pipe the two ports
 * it prints; the URL methods build on those ports. The child's pid is kept so that an exit handler
 * can stop it.
 */
#include "SourceServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

pid_t serverPid = 0;

void StopServer() {
    // kill with 0 would signal this process's own group, and with -1, which a failed fork leaves
    // here, every process it may signal.
    if (serverPid > 0) {
        kill(serverPid, SIGTERM);
        waitpid(serverPid, nullptr, 0);
        serverPid = 0;
    }
}

bool MakeCertificate(const std::string& dir, std::string* cert, std::string* key) {
    *cert = dir + "/source-cert.pem";
    *key = dir + "/source-key.pem";
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
        *key + "' -out '" + *cert + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

SourceServer* Start() {
    static SourceServer server;
    // A folder of this process's own: test processes run side by side.
    std::string pattern = ::testing::TempDir() + "/source-server-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return nullptr;
    const std::string dir = pattern;
    std::string cert, key;
    if (!MakeCertificate(dir, &cert, &key)) {
        std::fprintf(stderr, "openssl could not make a certificate\n");
        return nullptr;
    }
    int out[2];
    if (pipe(out) != 0) return nullptr;
    serverPid = fork();
    if (serverPid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl("/usr/bin/python3", "python3", SOURCE_SERVER_SCRIPT, cert.c_str(), key.c_str(),
              static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the exit handlers and stdio buffers copied from
        // the parent.
        _exit(127);
    }
    // With this write end open, the read below would never see end of file if the child died.
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    if (lines == nullptr || std::fscanf(lines, "%d %d", &server.httpPort, &server.httpsPort) != 2) {
        std::fprintf(stderr, "the local source server did not start\n");
        StopServer();
        return nullptr;
    }
    // The pipe stays open: the server's later output, if any, goes nowhere.
    server.caFile = cert;
    std::atexit(StopServer);
    return &server;
}

} // namespace

std::string SourceServer::Http(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(httpPort) + path;
}

std::string SourceServer::Https(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(httpsPort) + path;
}

const SourceServer* LocalSourceServer() {
    // Initialised once, so a failed start stays null and is not tried again.
    static SourceServer* server = Start();
    return server;
}
