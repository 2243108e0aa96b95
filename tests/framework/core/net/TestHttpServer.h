#pragma once

#include "tests/framework/core/net/TestCertificate.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace net_test {

// What the server answers on one path.
struct Reply {
    int status = 200;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;
    bool declareLength = true;  // else the body ends when the connection closes
    bool silent = false;        // read the request, then say nothing until the server stops
};

// One request as the server read it; header names in lower case.
struct Seen {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers;
    std::string body;
};

// A small HTTP/1.1 server on 127.0.0.1 for the client's tests: one thread accepts, one thread per connection
// answers from the routes and closes. Unknown paths get a 404. Given a certificate, it speaks HTTPS only, with that
// certificate (which nothing trusts unless the test says so).
class TestHttpServer {
public:
    explicit TestHttpServer(const TestCertificate* tls = nullptr) {
        if (tls != nullptr) {
            ::signal(SIGPIPE, SIG_IGN);  // a write to a peer that left must not end the tests
            tls_ = SSL_CTX_new(TLS_server_method());
            if (tls_ == nullptr || SSL_CTX_use_certificate_file(tls_, tls->CertFile().c_str(), SSL_FILETYPE_PEM) != 1 ||
                SSL_CTX_use_PrivateKey_file(tls_, tls->KeyFile().c_str(), SSL_FILETYPE_PEM) != 1)
                throw std::runtime_error("test server: cannot use the certificate");
        }
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (listen_ < 0) throw std::runtime_error("test server: no socket");
        int yes = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listen_, 16) != 0)
            throw std::runtime_error("test server: cannot listen");
        socklen_t length = sizeof address;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { Accept(); });
    }
    ~TestHttpServer() {
        stop_ = true;
        acceptor_.join();
        for (std::thread& t : connections_) t.join();
        ::close(listen_);
        if (tls_ != nullptr) SSL_CTX_free(tls_);
    }
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    void Route(const std::string& path, Reply reply) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(reply);
    }
    std::string Url(std::string_view path) const {
        return (tls_ != nullptr ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) +
               std::string(path);
    }
    std::vector<Seen> Requests() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }

    // A port on which nothing listens (taken and given back at once).
    static int ClosedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }

private:
    void Accept() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            std::lock_guard lock(mutex_);
            connections_.emplace_back([this, fd] { Serve(fd); });
        }
    }

    // One accepted connection, in plain text or TLS.
    struct Connection {
        int fd = -1;
        SSL* ssl = nullptr;
    };

    // Waits up to 20 ms at a time for bytes; false once the server stops or the peer is gone.
    bool ReadSome(const Connection& c, std::string& into) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!stop_ && std::chrono::steady_clock::now() < giveUp) {
            if (c.ssl == nullptr || SSL_pending(c.ssl) == 0) {
                pollfd p{c.fd, POLLIN, 0};
                if (::poll(&p, 1, 20) <= 0) continue;
            }
            char buffer[4096];
            const int n = c.ssl != nullptr ? SSL_read(c.ssl, buffer, sizeof buffer)
                                           : static_cast<int>(::recv(c.fd, buffer, sizeof buffer, 0));
            if (n <= 0) return false;
            into.append(buffer, static_cast<std::size_t>(n));
            return true;
        }
        return false;
    }

    void Send(const Connection& c, const std::string& out) {
        for (std::size_t sent = 0; sent < out.size();) {
            const int n = c.ssl != nullptr
                              ? SSL_write(c.ssl, out.data() + sent, static_cast<int>(out.size() - sent))
                              : static_cast<int>(::send(c.fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL));
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
    }

    void Serve(int fd) {
        Connection c{fd, nullptr};
        if (tls_ != nullptr) {
            timeval wait{10, 0};  // a peer that stops mid-handshake holds the connection's thread no longer
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            c.ssl = SSL_new(tls_);
            if (c.ssl == nullptr || SSL_set_fd(c.ssl, fd) != 1 || SSL_accept(c.ssl) != 1) {
                ERR_clear_error();  // the client refused the certificate, or spoke no TLS
                return Close(c);
            }
        }
        std::string data;
        std::size_t end;
        while ((end = data.find("\r\n\r\n")) == std::string::npos) {
            if (!ReadSome(c, data)) return Close(c);
            if (!std::isupper(static_cast<unsigned char>(data[0]))) {
                // Not HTTP (a TLS handshake, for one): answer in plain text, which such a client cannot read.
                Send(c, "HTTP/1.1 400 Test\r\nConnection: close\r\n\r\n");
                return Close(c);
            }
        }
        Seen seen;
        std::string_view head(data.data(), end);
        std::size_t lineEnd = head.find("\r\n");
        std::string_view requestLine = head.substr(0, lineEnd);
        std::size_t space = requestLine.find(' ');
        seen.method = std::string(requestLine.substr(0, space));
        seen.path = std::string(requestLine.substr(space + 1, requestLine.find(' ', space + 1) - space - 1));
        while (lineEnd != std::string_view::npos) {
            std::size_t next = head.find("\r\n", lineEnd + 2);
            std::string_view line =
                head.substr(lineEnd + 2, next == std::string_view::npos ? std::string_view::npos : next - lineEnd - 2);
            std::size_t colon = line.find(':');
            if (colon != std::string_view::npos) {
                std::string name(line.substr(0, colon));
                for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                std::string_view value = line.substr(colon + 1);
                while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
                seen.headers[name] = std::string(value);
            }
            lineEnd = next;
        }
        std::size_t length = seen.headers.count("content-length") ? std::stoul(seen.headers["content-length"]) : 0;
        seen.body = data.substr(end + 4);
        while (seen.body.size() < length)
            if (!ReadSome(c, seen.body)) break;

        Reply reply;
        {
            std::lock_guard lock(mutex_);
            seen_.push_back(seen);
            auto found = routes_.find(seen.path);
            if (found != routes_.end())
                reply = found->second;
            else
                reply = Reply{.status = 404, .headers = {"Content-Type: text/plain"}, .body = "no such page"};
        }
        if (reply.silent) {
            std::string ignored;
            while (!stop_) ReadSome(c, ignored);
            return Close(c);
        }
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " Test\r\n";
        for (const std::string& h : reply.headers) out += h + "\r\n";
        if (reply.declareLength) out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        out += "Connection: close\r\n\r\n";
        out += reply.body;
        Send(c, out);
        Close(c);
    }

    static void Close(const Connection& c) {
        if (c.ssl != nullptr) {
            SSL_shutdown(c.ssl);  // sends the closing alert, waits for none
            SSL_free(c.ssl);
            ERR_clear_error();
        }
        ::shutdown(c.fd, SHUT_RDWR);
        ::close(c.fd);
    }

    SSL_CTX* tls_ = nullptr;  // null: plain HTTP
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::vector<std::thread> connections_;  // joined when the server stops
    std::map<std::string, Reply> routes_;
    std::vector<Seen> seen_;
};

}  // namespace net_test
