/*
 * Runs an openssl s_server child process for as long as the object lives, so that tests have a
 * local HTTPS endpoint to call. The constructor writes a key and a certificate into the given
 * directory, picks a port, forks the child and polls until a connection succeeds. The destructor
 * ends the child first and then deletes the directory.
 */
#pragma once

#include "tests/framework/core/net/TestHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

namespace net_test {

// An HTTPS server on 127.0.0.1 with a certificate of its own making (self-signed, for the name 127.0.0.1):
// the openssl tool's s_server, which answers every GET with a status page. Nothing trusts its certificate.
class TestTlsServer {
public:
    // The directory belongs to this object from here on: the destructor removes it with everything
    // in it, so pass one that holds nothing else.
    explicit TestTlsServer(const std::filesystem::path& dir) : dir_(dir) {
        std::filesystem::create_directories(dir_);
        // Without -nodes the key would need a passphrase, and s_server would ask for it. Clients
        // match the subjectAltName entry when the URL holds an IP address.
        const std::string make =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
            "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
            (dir_ / "key.pem").string() + "' -out '" + (dir_ / "cert.pem").string() + "' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) throw std::runtime_error("tls server: openssl cannot make a certificate");
        port_ = TestHttpServer::ClosedPort();
        // Built before the fork, so the child only has to redirect its streams and exec.
        const std::string accept = "127.0.0.1:" + std::to_string(port_);
        const std::string cert = (dir_ / "cert.pem").string();
        const std::string key = (dir_ / "key.pem").string();
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("tls server: cannot fork");
        if (pid_ == 0) {
            // The child must not return into the test program: either exec replaces it, or _exit
            // ends it without running the parent's exit handlers.
            int devNull = ::open("/dev/null", O_RDWR);
            ::dup2(devNull, STDIN_FILENO);
            ::dup2(devNull, STDOUT_FILENO);
            ::dup2(devNull, STDERR_FILENO);
            ::execlp("openssl", "openssl", "s_server", "-accept", accept.c_str(), "-cert", cert.c_str(), "-key",
                     key.c_str(), "-www", "-quiet", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Ready once it takes a connection (a few seconds at most).
        for (int i = 0; i < 500; ++i) {
            if (Accepts()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // A constructor that throws gets no destructor call, so the child has to be ended here.
        Stop();
        throw std::runtime_error("tls server: s_server did not start");
    }
    ~TestTlsServer() {
        Stop();
        std::error_code error;
        // With an error_code a failed removal is ignored instead of throwing out of the
        // destructor.
        std::filesystem::remove_all(dir_, error);
    }
    TestTlsServer(const TestTlsServer&) = delete;
    TestTlsServer& operator=(const TestTlsServer&) = delete;

    std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }

private:
    bool Accepts() const {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port_));
        const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return connected;
    }
    void Stop() {
        // The check makes a second call harmless and keeps -1 away from kill, where it would mean
        // every process that may be signalled.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        // Waiting reaps the child, so no zombie stays behind and its files are no longer in use
        // when the directory goes.
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    std::filesystem::path dir_;
    int port_ = 0;
    pid_t pid_ = -1;
};

}  // namespace net_test
