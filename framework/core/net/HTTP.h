#pragma once

#include "engine/base/Failure.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Texts fetched by HTTP GET and forms sent by HTTP POST, in blocking and asynchronous forms; each call returns the
// whole response body as UTF-8 text. Built on libcurl.
// - One request per call with fixed settings; nothing carries over between calls (no cookies, no cache) and
//   nothing is retried.
//     GET    "Content-Type: text/html;charset=UTF-8", gzip and deflate accepted and inflated, the body read as
//            UTF-8
//     POST   "Content-Type: application/x-www-form-urlencoded", "Connection: close", the body postData exactly as
//            given (already form-encoded by the caller), nothing compressed; the response read in the character
//            set its content type declares (UTF-8 when none)
//   Text read as UTF-8 has a leading byte-order mark dropped and ill-formed bytes replaced by U+FFFD.
// - Safety: only http and https, redirects included, and a call to an https address follows https redirects only
//   (never down to plain http: HttpError::Downgrade, nothing sent there); TLS peers and host names are always
//   verified, against the system's certificate store unless the program names other certificates
//   (TrustedCertificates); at most
//   HttpLimits::maxRedirects redirects are followed; a body larger than HttpLimits::maxBodyBytes (after
//   inflation) fails the call; HttpLimits::timeoutMs bounds the whole exchange, connecting, sending and reading.
// - Failures are never caught or logged here: every failure, an error status (400 and above) included, ends the
//   call with an HttpFailure and no partial text. Its message and Url show the address without user name,
//   password, query and fragment (RedactedAddress), so that a failure that is logged leaks no secret. The blocking forms throw it; the asynchronous ones complete
//   their task with it (a bad address or scheme: already when the call returns).
// - The asynchronous forms run on the frame loop, without threads: the transfers advance at the end of every frame
//   (through the timer service) and tasks complete there. They need a running engine (engine::Usage otherwise).
//   If the engine shuts down first, their tasks fail and their continuations are dropped unrun.
// - The blocking forms hold the calling thread for the whole exchange (on the frame loop: the frame stalls).
// - Main thread only.

class HttpDriver;

// What ended a call.
enum class HttpError : std::uint8_t {
    BadAddress,        // not a well-formed absolute URL
    RefusedScheme,     // a scheme other than http or https, also as a redirect target
    Connect,           // the host could not be resolved or reached
    TimeOut,           // HttpLimits::timeoutMs passed
    Tls,               // the TLS handshake or the verification of the peer failed
    Downgrade,         // an https call redirected to plain http
    TooManyRedirects,  // more than HttpLimits::maxRedirects
    TooLarge,          // the body is larger than HttpLimits::maxBodyBytes
    Status,            // the server answered 400 or above
    Charset,           // the declared character set names no known encoding
    Transfer,          // any other failure while sending or reading
    Abandoned,         // the frame loop that drove an asynchronous call ended
};

// The address as failures show it: scheme, host, port and path, without the user name and password before "@",
// the query after "?" and the fragment after "#". Any text is taken, well formed or not.
std::string RedactedAddress(std::string_view url);

class HttpFailure : public engine::Failure {
public:
    // url is kept redacted; message must show it redacted too.
    HttpFailure(HttpError kind, std::string_view url, const std::string& message, long status = 0)
        : engine::Failure(message), kind_(kind), url_(RedactedAddress(url)), status_(status) {}
    HttpError Kind() const { return kind_; }
    const std::string& Url() const { return url_; }
    // The response status for HttpError::Status, else 0.
    long Status() const { return status_; }

private:
    HttpError kind_;
    std::string url_;
    long status_;
};

struct HttpLimits {
    int timeoutMs = 5000;                            // the whole exchange; > 0
    std::size_t maxBodyBytes = 16u * 1024u * 1024u;  // the response body after inflation; > 0
    int maxRedirects = 5;                            // 0: none followed; >= 0
};

class HTTP {
public:
    class Task;

    // --- the five operations ---
    static Task Get(const std::string& url);
    static std::string GetSync(const std::string& url);
    static Task Post(const std::string& url, const std::string& postData);
    static std::string PostSync(const std::string& url, const std::string& postData);
    // Blocks while the connection is made and the body sent, then waits for the response on the frame loop.
    static Task PostSyncRq(const std::string& url, const std::string& postData);

    // --- limits of every call started from here on ---
    static const HttpLimits& Limits();
    // InvalidArgument for a time-out or body limit of 0 or less, or a negative redirect limit.
    static void Limits(HttpLimits limits);

    // --- the certificates TLS peers are verified against, in every call started from here on ---
    // Empty (the default): the system's store. Otherwise a PEM file of certificates trusted instead of that store.
    // NOTE: set by the program itself, never from settings or any other outside input; tests trust the certificate
    // of their own server this way. InvalidArgument when the file is not a regular file that can be read.
    static const std::filesystem::path& TrustedCertificates();
    static void TrustedCertificates(std::filesystem::path pemFile);
};

// The outcome of an asynchronous call, completed on the frame loop. Copies share one outcome.
class HTTP::Task {
public:
    bool IsCompleted() const;
    bool IsFaulted() const;
    // The response body; throws the call's HttpFailure when it failed, Usage while it runs. Valid while a copy of
    // the task lives.
    const std::string& Result() const;
    // The call's failure, or null.
    std::exception_ptr Exception() const;
    // Calls onDone with this task when the call completes, on the frame loop, in order of adding; a continuation
    // that throws there is logged and the others still run. When the call has completed already, onDone runs at
    // once and its failure reaches the caller. InvalidArgument for an empty function.
    void ContinueWith(std::function<void(const Task&)> onDone) const;

    struct State;  // the shared outcome, private to the client

private:
    friend class HTTP;
    friend class HttpDriver;
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};
