/*
 * Performs http and https GET and POST calls through libcurl, either blocking the caller or spread
 * over frames, and returns the body as UTF-8 text. Both ways build a request with Prepare and end
 * in Finish, which throws a typed failure or decodes the body. A blocking call performs its own
 * handle directly. An asynchronous one hands the request to a single driver, whose per-frame
 * callback advances the transfers, stores each outcome in a state shared with the caller's Task
 * and then runs the continuations. Nothing here takes a lock, so the asynchronous calls and the
 * frame loop belong on one thread.
 */
#include "framework/core/net/HTTP.h"

#include "framework/core/timer/Timer.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Utf.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <iconv.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <string_view>
#include <system_error>
#include <utility>

// ==== Sections ====
//   requests     one curl handle per call, its settings and its outcome
//   decoding     bytes to UTF-8 text by the declared character set
//   HttpDriver   the asynchronous transfers, advanced from the frame loop
//   HTTP, Task   the public operations

struct HTTP::Task::State {
    // Set only after result or error has been stored, so whoever sees it true can read the
    // outcome.
    bool done = false;
    std::string result;
    std::exception_ptr error;
    // Filled only while the call is pending. They are emptied when delivered or abandoned, which
    // also frees whatever they captured, possibly a Task on this same state.
    std::vector<std::function<void(const Task&)>> continuations;
};

namespace {

// Read while a request is prepared, so a change reaches later calls and leaves those under way
// with the settings they started with.
HttpLimits gLimits;
std::filesystem::path gTrustedCertificates;  // empty: the system's store

// ==== requests ====

void InitCurl() {
    // The static runs the global start-up once and keeps its result, so after a failure each later
    // call throws the same error instead of trying again.
    static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (init != CURLE_OK)
        throw engine::Failure(fmt::format("http: libcurl did not start ({})", curl_easy_strerror(init)));
}

// Everything one transfer needs while curl works on it. Curl keeps pointers into this object (the
// error buffer, the write target, the header list), so it lives behind a unique_ptr, cannot be
// copied and must not move in memory.
struct Request {
    Request() = default;
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;
    ~Request() {
        // The handle goes before the header list because curl does not copy that list. An
        // asynchronous handle must also have left the multi handle by now.
        if (easy != nullptr) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string url;
    bool isPost = false;
    bool secure = false;  // an https address: its redirects stay on https
    std::size_t postSize = 0;
    std::size_t bodyLimit = 0;
    int timeoutMs = 0;
    std::string body;
    // Set by OnBody when it stops a transfer, so that ThrowTransfer can tell a body over the limit
    // from any other write error.
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
    std::shared_ptr<HTTP::Task::State> task;  // asynchronous calls only
};

}  // namespace

// Shortens an address for messages: user information, query and fragment are left out. With
// "u:p@host/a?k=1" after the scheme, the authority is "u:p@host", the text up to its "@" is
// dropped, and the cut at "?" leaves "host/a" behind the scheme.
std::string RedactedAddress(std::string_view url) {
    std::string_view rest = url;
    std::string shown;
    if (const std::size_t scheme = rest.find("://"); scheme != std::string_view::npos) {
        shown = std::string(rest.substr(0, scheme + 3));
        rest.remove_prefix(scheme + 3);
        // The user information ends at the last "@" before the path, query or fragment.
        const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
        if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    }
    shown += rest.substr(0, rest.find_first_of("?#"));
    return shown;
}

namespace {

// Compares without regard to the case of ASCII letters only. It does not depend on the locale,
// which suits schemes and charset names.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

// Refuses what is not an absolute http or https URL before anything is sent; true for https.
bool CheckAddress(const std::string& url) {
    // Curl receives the address as a C string and would silently stop at the NUL, so the checked
    // address would differ from the one given.
    if (url.find('\0') != std::string::npos)
        throw HttpFailure(HttpError::BadAddress, url, "http: the address holds a NUL character");
    CURLU* parsed = curl_url();
    if (parsed == nullptr) throw engine::Failure("http: out of memory");
    // The flag lets addresses with schemes unknown to curl parse, so they reach the scheme test
    // below and are reported as RefusedScheme rather than BadAddress.
    CURLUcode rc = curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
    char* scheme = nullptr;
    if (rc == CURLUE_OK) rc = curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
    // Copied first, since curl owns the text and it is freed on the next line. Both curl objects
    // are released before any of the throws below.
    std::string schemeText = scheme != nullptr ? scheme : "";
    curl_free(scheme);
    curl_url_cleanup(parsed);
    if (rc != CURLUE_OK)
        throw HttpFailure(
            HttpError::BadAddress, url,
            fmt::format("http: [{}] is not a well-formed address ({})", RedactedAddress(url), curl_url_strerror(rc)));
    if (!SameText(schemeText, "http") && !SameText(schemeText, "https"))
        throw HttpFailure(HttpError::RefusedScheme, url,
                          fmt::format("http: [{}] uses the scheme [{}]; only http and https are allowed",
                                      RedactedAddress(url), schemeText));
    return SameText(schemeText, "https");
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* request = static_cast<Request*>(user);
    const std::size_t n = size * count;
    // The body never grows past the limit, so the subtraction cannot wrap, while adding n to the
    // size could. With a limit of 100 and 90 bytes held, a block of 20 exceeds the 10 left and is
    // refused whole.
    if (n > request->bodyLimit - request->body.size()) {
        request->tooLarge = true;
        return 0;  // any count but n ends the transfer
    }
    request->body.append(data, n);
    return n;
}

// curl_easy_setopt is variadic and converts nothing, so V must be exactly the type the option
// expects. That is why callers write 1L or cast to long, curl_off_t or a typed null pointer.
template <class V>
void Set(CURL* easy, CURLoption option, V value) {
    CURLcode rc = curl_easy_setopt(easy, option, value);
    if (rc != CURLE_OK)
        throw engine::Failure(fmt::format("http: libcurl refused a setting ({})", curl_easy_strerror(rc)));
}

void AddHeader(Request& r, const char* header) {
    // On failure curl returns null and leaves the old list alone. Keeping r.headers until the
    // result is known lets the Request still free it.
    curl_slist* more = curl_slist_append(r.headers, header);
    if (more == nullptr) throw engine::Failure("http: out of memory");
    r.headers = more;
}

// A request for url with the fixed GET settings, or the POST ones when postData is given.
std::unique_ptr<Request> Prepare(const std::string& url, const std::string* postData) {
    InitCurl();
    const bool secure = CheckAddress(url);
    auto r = std::make_unique<Request>();
    r->url = url;
    r->secure = secure;
    r->isPost = postData != nullptr;
    // The limits are copied into the request so that OnBody and the failure messages use the
    // values this call started with, even if the global ones change meanwhile.
    r->bodyLimit = gLimits.maxBodyBytes;
    r->timeoutMs = gLimits.timeoutMs;
    r->easy = curl_easy_init();
    if (r->easy == nullptr) throw engine::Failure("http: libcurl could not make a request");
    CURL* e = r->easy;
    // Set first, so that curl can put its detailed message there for whatever fails later.
    // ThrowTransfer prefers that text to the generic one.
    Set(e, CURLOPT_ERRORBUFFER, r->error);
    Set(e, CURLOPT_URL, r->url.c_str());
    Set(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // NOTE: a redirect from https to plain http would send what the caller meant to protect in the clear.
    Set(e, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    Set(e, CURLOPT_FOLLOWLOCATION, 1L);
    Set(e, CURLOPT_MAXREDIRS, static_cast<long>(gLimits.maxRedirects));
    // Covers the whole transfer, redirects and body included. The connect limit below has the same
    // value, so connecting may use up all of it but never extend it.
    Set(e, CURLOPT_TIMEOUT_MS, static_cast<long>(gLimits.timeoutMs));
    Set(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(gLimits.timeoutMs));
    Set(e, CURLOPT_SSL_VERIFYPEER, 1L);
    Set(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!gTrustedCertificates.empty()) {
        Set(e, CURLOPT_CAINFO, gTrustedCertificates.c_str());
        Set(e, CURLOPT_CAPATH, static_cast<const char*>(nullptr));  // that file alone, not the system's folder too
    }
    // Keeps curl from using signals for its time-outs, which would disturb a process with other
    // threads.
    Set(e, CURLOPT_NOSIGNAL, 1L);
    Set(e, CURLOPT_WRITEFUNCTION, &OnBody);
    Set(e, CURLOPT_WRITEDATA, r.get());
    // Fails at once on a declared length over the limit; OnBody catches the rest (inflated or undeclared bodies).
    Set(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(gLimits.maxBodyBytes));
    if (r->isPost) {
        r->postSize = postData->size();
        Set(e, CURLOPT_POST, 1L);
        // The size has to be set before COPYPOSTFIELDS. Otherwise curl would measure the data as a
        // C string and cut it at the first NUL byte.
        Set(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postData->size()));
        // Curl takes its own copy here, so the caller's postData need not outlive Prepare even
        // when the transfer runs over many frames.
        Set(e, CURLOPT_COPYPOSTFIELDS, postData->data());
        Set(e, CURLOPT_FORBID_REUSE, 1L);
        AddHeader(*r, "Content-Type: application/x-www-form-urlencoded");
        AddHeader(*r, "Connection: close");
        AddHeader(*r, "Expect:");  // no 100-continue round trip
    } else {
        Set(e, CURLOPT_HTTPGET, 1L);
        // Curl inflates the answer before calling OnBody, so the body limit counts inflated bytes.
        Set(e, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
        AddHeader(*r, "Content-Type: text/html;charset=UTF-8");
    }
    // Comes after the AddHeader calls because the first of them creates the list. Before that,
    // r->headers is null.
    Set(e, CURLOPT_HTTPHEADER, r->headers);
    return r;
}

// Turns curl's result code into an HttpFailure with a kind that callers can test. The cases are
// ordered from the specific to the general: a refused downgrade first, then the switch, and
// Transfer for a code not listed.
[[noreturn]] void ThrowTransfer(const Request& r, CURLcode code) {
    if (code == CURLE_UNSUPPORTED_PROTOCOL && r.secure) {
        // curl refused a redirect that left https; the address it stopped at is the one it was sent to.
        const char* target = nullptr;
        curl_easy_getinfo(r.easy, CURLINFO_EFFECTIVE_URL, &target);
        const std::string_view to = target != nullptr ? target : "";
        // The colon is part of the test: "http:" matches, while "https" differs at the fifth
        // character. Other targets fall through to the switch and become RefusedScheme.
        if (to.size() >= 5 && SameText(to.substr(0, 5), "http:"))
            throw HttpFailure(HttpError::Downgrade, r.url,
                              fmt::format("http: [{}] redirected to plain http [{}], which an https call never "
                                          "follows; nothing was sent there",
                                          RedactedAddress(r.url), RedactedAddress(to)));
    }
    HttpError kind = HttpError::Transfer;
    std::string what = "failed";
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL:
            kind = HttpError::RefusedScheme;
            what = "led to a scheme other than http or https";
            break;
        case CURLE_URL_MALFORMAT:
            kind = HttpError::BadAddress;
            what = "led to an address that is not well formed";
            break;
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
            kind = HttpError::Connect;
            what = "could not be reached";
            break;
        case CURLE_OPERATION_TIMEDOUT:
            kind = HttpError::TimeOut;
            what = fmt::format("did not complete within {} ms", r.timeoutMs);
            break;
        case CURLE_TOO_MANY_REDIRECTS:
            kind = HttpError::TooManyRedirects;
            what = "redirected too many times";
            break;
        case CURLE_FILESIZE_EXCEEDED:
        case CURLE_WRITE_ERROR:
            // A declared length over the limit gives FILESIZE_EXCEEDED. A body stopped by OnBody
            // gives WRITE_ERROR, which counts as TooLarge only when tooLarge is set.
            if (code == CURLE_FILESIZE_EXCEEDED || r.tooLarge) {
                kind = HttpError::TooLarge;
                what = fmt::format("sent a body larger than {} bytes", r.bodyLimit);
            } else {
                what = "failed while reading";
            }
            break;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
            kind = HttpError::Tls;
            what = "failed the TLS handshake or its verification";
            break;
        default: break;
    }
    // The buffer stays empty when curl has no details to add, and then the general text of the
    // code is used.
    const std::string detail = r.error[0] != '\0' ? std::string(r.error) : std::string(curl_easy_strerror(code));
    throw HttpFailure(kind, r.url, fmt::format("http: [{}] {} ({})", RedactedAddress(r.url), what, detail));
}

// ==== decoding ====

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

std::string AsUtf8(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    // Round trip through UTF-16 replaces every ill-formed sequence by U+FFFD and leaves valid text as it is.
    return engine::Utf16ToUtf8(engine::Utf8ToUtf16(bytes));
}

// The charset parameter of a content type ("text/plain; charset=\"ISO-8859-1\"" gives ISO-8859-1); empty when
// there is none.
std::string CharsetOf(const char* contentType) {
    if (contentType == nullptr) return {};
    std::string_view rest(contentType);
    auto trim = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        return s;
    };
    std::size_t semicolon = rest.find(';');
    // Walks the parameters after the media type. The next semicolon is found before the current
    // parameter is examined, so the continue below moves on correctly, and on the last parameter
    // npos makes substr take the rest. The first charset found wins.
    while (semicolon != std::string_view::npos) {
        rest.remove_prefix(semicolon + 1);
        semicolon = rest.find(';');
        std::string_view parameter = trim(rest.substr(0, semicolon));
        std::size_t equals = parameter.find('=');
        if (equals == std::string_view::npos || !SameText(trim(parameter.substr(0, equals)), "charset")) continue;
        std::string_view value = trim(parameter.substr(equals + 1));
        // At least two characters are required, so that a lone quotation mark is not taken for
        // both the opening and the closing one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        return std::string(trim(value));
    }
    return {};
}

std::string Decode(std::string bytes, const std::string& charset, const std::string& url) {
    // UTF-8 and an undeclared charset skip iconv. AsUtf8 repairs ill-formed bytes instead of
    // failing, so only a charset name unknown to iconv makes Decode throw HttpFailure.
    if (charset.empty() || SameText(charset, "utf-8") || SameText(charset, "utf8")) return AsUtf8(bytes);
    iconv_t cd = iconv_open("UTF-8", charset.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw HttpFailure(HttpError::Charset, url,
                          fmt::format("http: [{}] declares the character set [{}], which names no known encoding",
                                      RedactedAddress(url), charset));
    std::string text;
    char buffer[16384];
    char* in = bytes.data();
    std::size_t inLeft = bytes.size();
    while (true) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        // With the input used up, one more call writes what a stateful encoding still holds back.
        const std::size_t rc =
            inLeft > 0 ? iconv(cd, &in, &inLeft, &out, &outLeft) : iconv(cd, nullptr, nullptr, &out, &outLeft);
        // errno is saved before the append below, which may allocate and overwrite it.
        const int error = rc == static_cast<std::size_t>(-1) ? errno : 0;
        // Appended before the error is examined, because iconv may have converted good text before
        // it stopped.
        text.append(buffer, static_cast<std::size_t>(out - buffer));
        // Only the output buffer was full. iconv has already moved in and inLeft forward, so the
        // next round resumes there with an empty buffer.
        if (error == E2BIG) continue;
        if ((error == EILSEQ || error == EINVAL) && inLeft > 0) {
            // An ill-formed or cut sequence: one replacement character, then on after its first byte.
            text += kReplacement;
            ++in;
            --inLeft;
            continue;
        }
        if (error != 0 || inLeft == 0) break;
    }
    iconv_close(cd);
    if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
    return text;
}

// The body as text, or the call's failure.
std::string Finish(Request& r, CURLcode code) {
    // Checked before the status, since a failed transfer may have no answer to ask about. Callers
    // can rely on text coming back only for a completed transfer with a status below 400.
    if (code != CURLE_OK) ThrowTransfer(r, code);
    long status = 0;
    curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400)
        throw HttpFailure(HttpError::Status, r.url,
                          fmt::format("http: [{}] answered {}", RedactedAddress(r.url), status), status);
    std::string charset;
    // Only a POST answer is decoded by its declared charset. For a GET the charset stays empty, so
    // Decode reads the body as UTF-8 whatever the server declared.
    if (r.isPost) {
        const char* contentType = nullptr;
        curl_easy_getinfo(r.easy, CURLINFO_CONTENT_TYPE, &contentType);
        charset = CharsetOf(contentType);
    }
    return Decode(std::move(r.body), charset, r.url);
}

}  // namespace

// ==== HttpDriver ====

// The transfers of the asynchronous forms, on one curl multi handle. A per-frame callback of the timer service
// advances them while any is pending; when the service drops that callback without being asked to (the engine
// shut down), the pending calls are abandoned.
class HttpDriver {
public:
    static HttpDriver& Instance() {
        static HttpDriver driver;
        return driver;
    }
    ~HttpDriver() {
        // Each handle must leave the multi handle before clearing the map destroys it, and the
        // multi handle goes last. If multi_ is null, no transfer was ever added and the loop has
        // nothing to do.
        for (auto& [easy, request] : active_) curl_multi_remove_handle(multi_, easy);
        active_.clear();
        if (multi_ != nullptr) curl_multi_cleanup(multi_);
    }

    static void RequireEngine() {
        if (!engine::Engine::Exists())
            throw engine::Usage("http: the asynchronous forms run on the frame loop and need a running engine");
    }

    // Makes a task that is complete from the start. The driver never sees it, so a continuation
    // added to it runs at once inside ContinueWith.
    static HTTP::Task Failed(std::exception_ptr error) {
        auto state = std::make_shared<HTTP::Task::State>();
        state->done = true;
        state->error = std::move(error);
        return HTTP::Task(state);
    }

    // Takes over the request and shares its state with the returned Task. The driver keeps its own
    // reference through the request, so the transfer runs to its end even if the caller drops the
    // Task.
    HTTP::Task Start(std::unique_ptr<Request> request) {
        EnsurePolling();
        auto state = std::make_shared<HTTP::Task::State>();
        request->task = state;
        CURLMcode rc = curl_multi_add_handle(Multi(), request->easy);
        if (rc != CURLM_OK)
            throw engine::Failure(fmt::format("http: libcurl refused a transfer ({})", curl_multi_strerror(rc)));
        CURL* easy = request->easy;
        active_.emplace(easy, std::move(request));
        return HTTP::Task(state);
    }

    // Advances the transfers, this one's included, until its body has been sent or it has ended.
    void BlockUntilSent(CURL* easy, std::size_t postSize) {
        while (true) {
            Pump();
            // Must come before the handle is queried: Pump destroys the request of an ended
            // transfer, and easy would then point to a freed handle.
            if (!active_.contains(easy)) return;  // ended; its task waits for the frame loop
            curl_off_t sent = 0;
            curl_off_t beforeTransfer = 0;
            curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &sent);
            curl_easy_getinfo(easy, CURLINFO_PRETRANSFER_TIME_T, &beforeTransfer);
            // The byte count alone is not enough. For an empty body, 0 >= 0 holds before a
            // connection exists, so the transfer must also have passed its preparation phase.
            if (beforeTransfer > 0 && static_cast<std::size_t>(sent) >= postSize) return;
            // Sleeps until a socket is ready or 10 ms have passed, so the loop does not spin while
            // it waits.
            curl_multi_poll(Multi(), nullptr, 0, 10, nullptr);
        }
    }

private:
    // Clears the flag it guards against when the timer service lets go of the polling callback.
    struct Guard {
        HttpDriver* driver;
        std::uint64_t session;
        ~Guard() { driver->OnPollingDropped(session); }
    };

    CURLM* Multi() {
        if (multi_ == nullptr) {
            multi_ = curl_multi_init();
            if (multi_ == nullptr) throw engine::Failure("http: libcurl could not start its transfers");
        }
        return multi_;
    }

    void EnsurePolling() {
        if (pollTimer_ != -1 && Timer::ContainsTimer(pollTimer_)) return;
        // Must precede the Guard below. The temporary Guard copied into the shared one is
        // destroyed at the end of that statement and calls OnPollingDropped with the current
        // session; with the id at -1 that call does nothing.
        pollTimer_ = -1;
        auto guard = std::make_shared<Guard>(Guard{this, ++session_});
        // The callback holds the guard by shared_ptr, so copies of the callback share one Guard,
        // whose destructor runs when the last of them is gone.
        pollTimer_ = Timer::SetUpdate([this, guard]() { Poll(); });
    }

    void OnPollingDropped(std::uint64_t session) {
        if (session != session_ || pollTimer_ == -1) return;  // an older callback, or one cleared on purpose
        pollTimer_ = -1;
        Abandon();
    }

    // The per-frame step; it must not throw, or the timer service would stop calling it.
    void Poll() {
        try {
            Pump();
            Deliver();
        } catch (...) {
            engine::Log::Exception(std::current_exception());
        }
        // Looked at after Deliver, because a continuation may have started a new call. In that
        // case polling simply goes on.
        if (active_.empty() && completed_.empty()) {
            const int timer = pollTimer_;
            // Reset before ClearTimer, so that the Guard released by it finds -1 and does not
            // treat this stop as a shutdown that abandons calls.
            pollTimer_ = -1;
            Timer::ClearTimer(timer);
        }
    }

    // Moves the transfers on and completes the tasks of those that ended; runs no continuation.
    void Pump() {
        if (active_.empty()) return;
        int running = 0;
        curl_multi_perform(Multi(), &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto found = active_.find(message->easy_handle);
            if (found == active_.end()) continue;
            // Read now because the message is no longer valid once the handle has been removed
            // from the multi handle below.
            const CURLcode code = message->data.result;
            // Ownership moves to this local, which keeps the handle alive for Finish and destroys
            // it at the end of the round, after its removal from the multi handle.
            std::unique_ptr<Request> request = std::move(found->second);
            active_.erase(found);
            curl_multi_remove_handle(Multi(), request->easy);
            std::shared_ptr<HTTP::Task::State> state = request->task;
            try {
                state->result = Finish(*request, code);
            } catch (...) {
                state->error = std::current_exception();
            }
            state->done = true;
            completed_.push_back(std::move(state));
        }
    }

    void Deliver() {
        // Works on a batch taken out of the member. A continuation may call PostSyncRq, whose Pump
        // adds to completed_; those entries wait for the next frame and cannot disturb this loop.
        std::vector<std::shared_ptr<HTTP::Task::State>> batch = std::move(completed_);
        completed_.clear();
        for (const auto& state : batch) {
            std::vector<std::function<void(const HTTP::Task&)>> continuations = std::move(state->continuations);
            state->continuations.clear();
            const HTTP::Task task(state);
            for (const auto& onDone : continuations) {
                // Each continuation is guarded separately, so one that throws is logged and the
                // rest still run.
                try {
                    onDone(task);
                } catch (...) {
                    engine::Log::Exception(std::current_exception());
                }
            }
        }
    }

    // Ends pending calls with an Abandoned error and drops their continuations without running
    // them. Calls that had already ended keep their outcome and lose only the continuations not
    // yet run, so after a shutdown a holder of a Task must check it directly.
    void Abandon() {
        for (auto& [easy, request] : active_) {
            curl_multi_remove_handle(Multi(), easy);
            HTTP::Task::State& state = *request->task;
            state.error = std::make_exception_ptr(
                HttpFailure(HttpError::Abandoned, request->url,
                            fmt::format("http: [{}] was abandoned: the frame loop that drove it ended",
                                        RedactedAddress(request->url))));
            state.done = true;
            state.continuations.clear();
        }
        active_.clear();
        for (const auto& state : completed_) state->continuations.clear();
        completed_.clear();
    }

    CURLM* multi_ = nullptr;
    // Looked up by the handle curl reports; completions come in curl's order, never in this map's.
    std::map<CURL*, std::unique_ptr<Request>> active_;
    std::vector<std::shared_ptr<HTTP::Task::State>> completed_;  // ended, continuations not run yet
    // The id of the polling timer, or -1 when none is wanted. OnPollingDropped relies on -1 to
    // recognise a deliberate stop.
    int pollTimer_ = -1;
    // Numbers the polling callbacks, so that a late drop of an older one cannot abandon calls
    // driven by its successor.
    std::uint64_t session_ = 0;
};

// ==== HTTP ====

namespace {

// Hands a new request to the driver; one that cannot be made gives a task that has failed already. started runs
// once the driver holds the request.
HTTP::Task StartAsync(const std::string& url, const std::string* postData,
                      const std::function<void(HttpDriver&, CURL*)>& started = {}) {
    HttpDriver::RequireEngine();
    std::unique_ptr<Request> request;
    try {
        request = Prepare(url, postData);
    } catch (const HttpFailure&) {
        // Only an HttpFailure, such as a bad address, is turned into a failed task. Other errors
        // from Prepare, for example curl not starting, reach the caller as exceptions, as does a
        // missing engine.
        return HttpDriver::Failed(std::current_exception());
    }
    // Kept because the request is moved away below. It is only an identifier from then on, to be
    // checked against the driver's map before use.
    CURL* easy = request->easy;
    HttpDriver& driver = HttpDriver::Instance();
    HTTP::Task task = driver.Start(std::move(request));
    if (started) started(driver, easy);
    return task;
}

std::string RunSync(const std::string& url, const std::string* postData) {
    std::unique_ptr<Request> request = Prepare(url, postData);
    // The transfer runs while the arguments are evaluated, so the body is complete before Finish
    // starts to read it.
    return Finish(*request, curl_easy_perform(request->easy));
}

}  // namespace

HTTP::Task HTTP::Get(const std::string& url) { return StartAsync(url, nullptr); }

std::string HTTP::GetSync(const std::string& url) { return RunSync(url, nullptr); }

HTTP::Task HTTP::Post(const std::string& url, const std::string& postData) { return StartAsync(url, &postData); }

std::string HTTP::PostSync(const std::string& url, const std::string& postData) { return RunSync(url, &postData); }

// Blocks until the body has been sent, then leaves the answer to the frame loop. The lambda may
// hold postData by reference because StartAsync calls it before returning; it is not called when
// the request could not be made.
HTTP::Task HTTP::PostSyncRq(const std::string& url, const std::string& postData) {
    return StartAsync(url, &postData,
                      [&postData](HttpDriver& driver, CURL* easy) { driver.BlockUntilSent(easy, postData.size()); });
}

const HttpLimits& HTTP::Limits() { return gLimits; }

const std::filesystem::path& HTTP::TrustedCertificates() { return gTrustedCertificates; }

// An empty path goes back to the system's store. The file is checked here so that a wrong path
// fails at the setting and not as a TLS error in a later call; a refused path leaves the old
// setting in place.
void HTTP::TrustedCertificates(std::filesystem::path pemFile) {
    if (!pemFile.empty()) {
        std::error_code error;
        const bool regular = std::filesystem::is_regular_file(pemFile, error);
        if (!regular || ::access(pemFile.c_str(), R_OK) != 0)
            throw engine::InvalidArgument(
                fmt::format("http: the certificates [{}] are not a regular file that can be read", pemFile.string()));
    }
    gTrustedCertificates = std::move(pemFile);
}

// All checks come before the assignment, so a refused set changes nothing. The refused values
// matter because curl reads a zero time-out, a zero size limit or -1 redirects as no limit of ours
// at all; 0 redirects is allowed and means none is followed.
void HTTP::Limits(HttpLimits limits) {
    if (limits.timeoutMs <= 0)
        throw engine::InvalidArgument(
            fmt::format("http: a time-out of [{}] ms; it must be positive", limits.timeoutMs));
    if (limits.maxBodyBytes == 0) throw engine::InvalidArgument("http: a body limit of [0] bytes; it must be positive");
    if (limits.maxRedirects < 0)
        throw engine::InvalidArgument(
            fmt::format("http: a redirect limit of [{}]; it must be 0 or more", limits.maxRedirects));
    gLimits = limits;
}

// ==== Task ====

bool HTTP::Task::IsCompleted() const { return state_->done; }

bool HTTP::Task::IsFaulted() const { return state_->done && state_->error != nullptr; }

// Throws the stored failure again on each call. The reference points into the shared state, so it
// is valid only while a Task or the driver still holds that state.
const std::string& HTTP::Task::Result() const {
    if (!state_->done) throw engine::Usage("http: the call has not completed yet");
    if (state_->error) std::rethrow_exception(state_->error);
    return state_->result;
}

// Null both while the call is pending and after it succeeded, so it does not tell the two apart;
// IsCompleted does.
std::exception_ptr HTTP::Task::Exception() const { return state_->error; }

void HTTP::Task::ContinueWith(std::function<void(const Task&)> onDone) const {
    if (!onDone) throw engine::InvalidArgument("http: an empty continuation");
    // A finished task runs the continuation here, on the caller's stack, and its exceptions reach
    // the caller instead of the log. If a blocking send completed the task between frames,
    // continuations added earlier still wait for Deliver, so this one can run ahead of them.
    if (state_->done) {
        onDone(*this);
        return;
    }
    state_->continuations.push_back(std::move(onDone));
}
