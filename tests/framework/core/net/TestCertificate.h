#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace net_test {

// A self-signed certificate for the name 127.0.0.1 and its key, made by the openssl tool in a folder of their own
// and removed with it. Nothing trusts it unless a test names its file.
class TestCertificate {
public:
    TestCertificate()
        : dir_(std::filesystem::temp_directory_path() / ("orvane-tls-" + std::to_string(::getpid()) + "-" +
                                                         std::to_string(reinterpret_cast<std::uintptr_t>(this)))) {
        std::filesystem::create_directories(dir_);
        const std::string make =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
            "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
            KeyFile().string() + "' -out '" + CertFile().string() + "' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) {
            Remove();
            throw std::runtime_error("test certificate: openssl cannot make one");
        }
    }
    ~TestCertificate() { Remove(); }
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    std::filesystem::path CertFile() const { return dir_ / "cert.pem"; }
    std::filesystem::path KeyFile() const { return dir_ / "key.pem"; }

private:
    void Remove() {
        std::error_code error;
        std::filesystem::remove_all(dir_, error);
    }

    std::filesystem::path dir_;
};

}  // namespace net_test
