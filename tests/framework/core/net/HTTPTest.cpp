#include "framework/core/net/HTTP.h"

#include "tests/framework/core/net/TestCertificate.h"
#include "tests/framework/core/net/TestHttpServer.h"
#include "tests/support/EngineFixture.h"
#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using net_test::Reply;
using net_test::Seen;
using net_test::TestCertificate;
using net_test::TestHttpServer;

// gzip of "inflated text from the server".
const unsigned char kGzipText[] = {0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x03, 0xcb, 0xcc, 0x4b,
                                   0xcb, 0x49, 0x2c, 0x49, 0x4d, 0x51, 0x28, 0x49, 0xad, 0x28, 0x51, 0x48, 0x2b,
                                   0xca, 0xcf, 0x55, 0x28, 0xc9, 0x48, 0x55, 0x28, 0x4e, 0x2d, 0x2a, 0x4b, 0x2d,
                                   0x02, 0x00, 0xce, 0x2d, 0x4f, 0x0a, 0x1d, 0x00, 0x00, 0x00};
// gzip of 5,000 times "a": 41 bytes that inflate to 5,000.
const unsigned char kGzipBomb[] = {0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x03, 0xed, 0xc1, 0x31, 0x01,
                                   0x00, 0x00, 0x00, 0xc2, 0xa0, 0xac, 0xeb, 0x5f, 0xc2, 0x14, 0x7e, 0x40, 0x01, 0x00,
                                   0x00, 0x00, 0x00, 0x6f, 0x03, 0x76, 0x59, 0xf4, 0x4c, 0x88, 0x13, 0x00, 0x00};

template <std::size_t N>
std::string Bytes(const unsigned char (&data)[N]) {
    return std::string(reinterpret_cast<const char*>(data), N);
}

// Puts the limits back after a test that changes them.
class LimitsScope {
public:
    explicit LimitsScope(HttpLimits limits) : saved_(HTTP::Limits()) { HTTP::Limits(limits); }
    ~LimitsScope() { HTTP::Limits(saved_); }

private:
    HttpLimits saved_;
};

// Trusts certificate instead of the system's store for the test's calls.
class TrustScope {
public:
    explicit TrustScope(const TestCertificate& certificate) { HTTP::TrustedCertificates(certificate.CertFile()); }
    ~TrustScope() { HTTP::TrustedCertificates({}); }
};

// The failure of call; an HttpFailure of kind Abandoned, with a test failure, when it did not fail.
HttpFailure FailureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const HttpFailure& e) {
        return e;
    }
    ADD_FAILURE() << "the call did not fail";
    return HttpFailure(HttpError::Abandoned, "", "no failure");
}

HttpError KindOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const HttpFailure& e) {
        return e.Kind();
    }
    ADD_FAILURE() << "the call did not fail";
    return HttpError::Abandoned;
}

HttpError KindOf(const HTTP::Task& task) {
    EXPECT_TRUE(task.IsFaulted());
    return KindOf([&] { (void)task.Result(); });
}

class HTTPTest : public engine::testing::EngineFixture {
protected:
    // Runs frames until the task completes (at most about ten seconds of real time).
    void WaitFor(const HTTP::Task& task) {
        for (int i = 0; i < 5000 && !task.IsCompleted(); ++i) {
            StepFrames(1);
            if (!task.IsCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(task.IsCompleted());
    }

    Seen LastRequest() {
        std::vector<Seen> seen = server.Requests();
        EXPECT_FALSE(seen.empty());
        return seen.empty() ? Seen{} : seen.back();
    }

    TestHttpServer server;
};

TEST_F(HTTPTest, GetInflatesGzip) {
    server.Route("/gzip",
                 {.headers = {"Content-Type: text/plain", "Content-Encoding: gzip"}, .body = Bytes(kGzipText)});
    EXPECT_EQ(HTTP::GetSync(server.Url("/gzip")), "inflated text from the server");
    Seen seen = LastRequest();
    EXPECT_EQ(seen.method, "GET");
    EXPECT_NE(seen.headers["accept-encoding"].find("gzip"), std::string::npos);
    EXPECT_EQ(seen.headers["content-type"], "text/html;charset=UTF-8");
    EXPECT_TRUE(seen.body.empty());

    HTTP::Task task = HTTP::Get(server.Url("/gzip"));
    WaitFor(task);
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(task.Result(), "inflated text from the server");
}

TEST_F(HTTPTest, GetReadsUtf8) {
    struct Case {
        const char* contentType;
        std::string body;
        std::string text;
    };
    const Case cases[] = {
        {"text/plain; charset=utf-8", "h\xC3\xA9llo", "h\xC3\xA9llo"},
        {"text/plain; charset=ISO-8859-1", "h\xC3\xA9llo", "h\xC3\xA9llo"},  // a GET reads UTF-8 whatever is declared
        {"text/plain", "\xEF\xBB\xBFwith mark", "with mark"},
        {"text/plain", "bad \xFF byte", "bad \xEF\xBF\xBD byte"},
    };
    for (const Case& c : cases) {
        server.Route("/text", {.headers = {std::string("Content-Type: ") + c.contentType}, .body = c.body});
        EXPECT_EQ(HTTP::GetSync(server.Url("/text")), c.text) << c.contentType << " " << c.body;
    }
}

TEST_F(HTTPTest, PostSendsTheFormAsGivenAndReadsTheDeclaredCharset) {
    struct Case {
        const char* contentType;
        std::string body;
        std::string text;
    };
    const Case cases[] = {
        {"text/plain; charset=ISO-8859-1", "caf\xE9", "caf\xC3\xA9"},
        {"text/plain; Charset=\"windows-1252\"; format=x", "\x80 5", "\xE2\x82\xAC 5"},
        {"text/plain; charset=UTF-16LE", std::string("h\0i\0", 4), "hi"},
        {"text/plain", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"text/plain; charset=", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"text/plain; charset=ISO-8859-1", "", ""},
    };
    for (const Case& c : cases) {
        server.Route("/form", {.headers = {std::string("Content-Type: ") + c.contentType}, .body = c.body});
        EXPECT_EQ(HTTP::PostSync(server.Url("/form"), "a=1&b=%20x"), c.text) << c.contentType;
    }
    Seen seen = LastRequest();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, "a=1&b=%20x");
    EXPECT_EQ(seen.headers["content-type"], "application/x-www-form-urlencoded");
    EXPECT_EQ(seen.headers["content-length"], "10");
    EXPECT_EQ(seen.headers["connection"], "close");
    EXPECT_EQ(seen.headers.count("accept-encoding"), 0u) << "a POST asks for no compression";

    EXPECT_EQ(HTTP::PostSync(server.Url("/form"), ""), "");
    seen = LastRequest();
    EXPECT_EQ(seen.headers["content-length"], "0");
    EXPECT_EQ(seen.headers["content-type"], "application/x-www-form-urlencoded");
}

TEST_F(HTTPTest, AsynchronousPostsCompleteOnTheFrameLoop) {
    server.Route("/form", {.headers = {"Content-Type: text/plain; charset=ISO-8859-1"}, .body = "\xE9t\xE9"});
    for (auto post : {&HTTP::Post, &HTTP::PostSyncRq}) {
        std::vector<std::string> calls;
        HTTP::Task task = post(server.Url("/form"), "k=v");
        task.ContinueWith([&](const HTTP::Task& t) { calls.push_back("first " + t.Result()); });
        task.ContinueWith([&](const HTTP::Task&) { calls.push_back("second"); });
        WaitFor(task);
        EXPECT_EQ(calls, (std::vector<std::string>{"first \xC3\xA9t\xC3\xA9", "second"}));
        EXPECT_EQ(LastRequest().body, "k=v");
        task.ContinueWith([&](const HTTP::Task&) { calls.push_back("late"); });
        EXPECT_EQ(calls.back(), "late") << "a completed task runs a continuation at once";
    }
}

TEST_F(HTTPTest, AFailingContinuationIsLoggedAndTheNextRuns) {
    server.Route("/ok", {.body = "fine"});
    HTTP::Task task = HTTP::Get(server.Url("/ok"));
    bool secondRan = false;
    task.ContinueWith([](const HTTP::Task&) { throw engine::Usage("continuation fails"); });
    task.ContinueWith([&](const HTTP::Task&) { secondRan = true; });
    WaitFor(task);
    EXPECT_TRUE(secondRan);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "continuation fails"));
}

TEST_F(HTTPTest, AnErrorStatusFailsWithoutTheBody) {
    server.Route("/missing", {.status = 404, .headers = {"Content-Type: text/plain"}, .body = "not here"});
    try {
        HTTP::GetSync(server.Url("/missing"));
        FAIL() << "a 404 gave a body";
    } catch (const HttpFailure& e) {
        EXPECT_EQ(e.Kind(), HttpError::Status);
        EXPECT_EQ(e.Status(), 404);
        EXPECT_EQ(std::string(e.what()).find("not here"), std::string::npos);
    }
    EXPECT_EQ(KindOf([&] { HTTP::PostSync(server.Url("/missing"), "x=1"); }), HttpError::Status);
    HTTP::Task task = HTTP::Get(server.Url("/missing"));
    WaitFor(task);
    EXPECT_EQ(KindOf(task), HttpError::Status);
}

TEST_F(HTTPTest, TheTimeOutHolds) {
    LimitsScope limits({.timeoutMs = 300});
    server.Route("/silent", {.silent = true});
    EXPECT_EQ(KindOf([&] { HTTP::GetSync(server.Url("/silent")); }), HttpError::TimeOut);
    EXPECT_EQ(KindOf([&] { HTTP::PostSync(server.Url("/silent"), "a=b"); }), HttpError::TimeOut);
    HTTP::Task task = HTTP::Get(server.Url("/silent"));
    WaitFor(task);
    EXPECT_EQ(KindOf(task), HttpError::TimeOut);
}

TEST_F(HTTPTest, AnOversizedBodyFails) {
    LimitsScope limits({.maxBodyBytes = 1000});
    server.Route("/exact", {.body = std::string(1000, 'x')});
    server.Route("/declared", {.body = std::string(1001, 'x')});
    server.Route("/undeclared", {.body = std::string(1001, 'x'), .declareLength = false});
    server.Route("/bomb", {.headers = {"Content-Encoding: gzip"}, .body = Bytes(kGzipBomb)});
    EXPECT_EQ(HTTP::GetSync(server.Url("/exact")).size(), 1000u);
    for (const char* path : {"/declared", "/undeclared", "/bomb"})
        EXPECT_EQ(KindOf([&] { HTTP::GetSync(server.Url(path)); }), HttpError::TooLarge) << path;
    EXPECT_EQ(KindOf([&] { HTTP::PostSync(server.Url("/undeclared"), ""); }), HttpError::TooLarge);
    HTTP::Task task = HTTP::Get(server.Url("/undeclared"));
    WaitFor(task);
    EXPECT_EQ(KindOf(task), HttpError::TooLarge);
}

TEST_F(HTTPTest, OnlyHttpAndHttpsAreAllowed) {
    const std::size_t before = server.Requests().size();
    for (const char* url : {"ftp://127.0.0.1/file", "file:///etc/hostname", "gopher://127.0.0.1/"}) {
        EXPECT_EQ(KindOf([&] { HTTP::GetSync(url); }), HttpError::RefusedScheme) << url;
        EXPECT_EQ(KindOf([&] { HTTP::PostSync(url, "a=b"); }), HttpError::RefusedScheme) << url;
        HTTP::Task task = HTTP::Get(url);
        EXPECT_TRUE(task.IsCompleted()) << "fails at once";
        EXPECT_EQ(KindOf(task), HttpError::RefusedScheme);
    }
    for (std::string url : {std::string("not a url"), std::string("http://"), std::string(""),
                            std::string("http://127.0.0.1/a\0b", 20)}) {
        EXPECT_EQ(KindOf([&] { HTTP::GetSync(url); }), HttpError::BadAddress) << url;
        EXPECT_EQ(KindOf(HTTP::PostSyncRq(url, "")), HttpError::BadAddress) << url;
    }
    EXPECT_EQ(server.Requests().size(), before);
    const std::string closed = "http://127.0.0.1:" + std::to_string(TestHttpServer::ClosedPort()) + "/";
    EXPECT_EQ(KindOf([&] { HTTP::GetSync(closed); }), HttpError::Connect);
    std::string https = server.Url("/");
    https.insert(4, "s");
    EXPECT_EQ(KindOf([&] { HTTP::GetSync(https); }), HttpError::Tls) << "https to a server that speaks no TLS";
}

TEST_F(HTTPTest, AServerWhoseCertificateNothingTrustsIsRefused) {
    TestCertificate certificate;
    TestHttpServer tls(&certificate);
    tls.Route("/", {.body = "secret page"});
    EXPECT_EQ(KindOf([&] { HTTP::GetSync(tls.Url("/")); }), HttpError::Tls);
    EXPECT_EQ(KindOf([&] { HTTP::PostSync(tls.Url("/"), "key=s3cret"); }), HttpError::Tls);
    HTTP::Task task = HTTP::Get(tls.Url("/"));
    WaitFor(task);
    EXPECT_EQ(KindOf(task), HttpError::Tls);
    EXPECT_TRUE(tls.Requests().empty()) << "nothing is sent to a peer that was not verified";
}

TEST_F(HTTPTest, TheCertificatesNamedAreTrustedInsteadOfTheSystemStore) {
    TestCertificate certificate;
    TestCertificate other;
    TestHttpServer tls(&certificate);
    tls.Route("/", {.body = "over tls"});
    {
        TrustScope trust(certificate);
        EXPECT_EQ(HTTP::GetSync(tls.Url("/")), "over tls");
        EXPECT_EQ(HTTP::PostSync(tls.Url("/"), "a=1"), "over tls");
        EXPECT_EQ(tls.Requests().back().body, "a=1");
        HTTP::Task task = HTTP::Get(tls.Url("/"));
        WaitFor(task);
        EXPECT_EQ(task.Result(), "over tls");
        // Host names are still checked: the certificate names 127.0.0.1, not localhost.
        std::string byName = tls.Url("/");
        byName.replace(byName.find("127.0.0.1"), 9, "localhost");
        EXPECT_EQ(KindOf([&] { HTTP::GetSync(byName); }), HttpError::Tls);
    }
    {
        TrustScope trust(other);
        EXPECT_EQ(KindOf([&] { HTTP::GetSync(tls.Url("/")); }), HttpError::Tls) << "another certificate is no proof";
    }
    EXPECT_TRUE(HTTP::TrustedCertificates().empty());
    EXPECT_EQ(KindOf([&] { HTTP::GetSync(tls.Url("/")); }), HttpError::Tls) << "the system store again";
    const std::filesystem::path missing = certificate.CertFile().parent_path() / "missing.pem";
    for (const std::filesystem::path& bad : {missing, certificate.CertFile().parent_path()})
        EXPECT_THROW(HTTP::TrustedCertificates(bad), engine::InvalidArgument) << bad;
    EXPECT_TRUE(HTTP::TrustedCertificates().empty());
}

// A redirect from https to plain http would send in clear what the caller sent over TLS: the URL, the headers and,
// for 307 and 308, the form again. It is refused before anything is sent, whatever the status and the hops before.
TEST_F(HTTPTest, AnHttpsCallIsNeverRedirectedToPlainHttp) {
    TestCertificate certificate;
    TrustScope trust(certificate);
    TestHttpServer tls(&certificate);
    const std::string plainTarget = server.Url("/landed?token=t0ken");
    server.Route("/landed", {.body = "in clear"});
    tls.Route("/landed", {.body = "still over tls"});
    for (int status : {301, 302, 307, 308}) {
        const std::string code = std::to_string(status);
        tls.Route("/down/" + code, {.status = status, .headers = {"Location: " + plainTarget}});
        tls.Route("/hop/" + code, {.status = status, .headers = {"Location: " + tls.Url("/down/" + code)}});
        tls.Route("/same/" + code, {.status = status, .headers = {"Location: " + tls.Url("/landed")}});
    }
    for (int status : {301, 302, 307, 308}) {
        const std::string code = std::to_string(status);
        SCOPED_TRACE(code);
        for (const std::string& path : {"/down/" + code, "/hop/" + code}) {
            const std::string url = tls.Url(path);
            for (bool post : {false, true}) {
                HttpFailure failure = FailureOf([&] {
                    if (post)
                        HTTP::PostSync(url, "key=s3cret");
                    else
                        HTTP::GetSync(url);
                });
                EXPECT_EQ(failure.Kind(), HttpError::Downgrade) << path << (post ? " POST" : " GET");
                EXPECT_EQ(failure.Url(), url);
                const std::string message = failure.what();
                EXPECT_NE(message.find("[" + url + "] redirected to plain http [" + server.Url("/landed") + "]"),
                          std::string::npos)
                    << message;
                EXPECT_EQ(message.find("t0ken"), std::string::npos) << message;
            }
            HTTP::Task task = HTTP::Post(url, "key=s3cret");
            WaitFor(task);
            EXPECT_EQ(KindOf(task), HttpError::Downgrade) << path;
        }
        // Staying on https is followed as before; 307 and 308 send the form again, 301 and 302 turn it into a GET.
        EXPECT_EQ(HTTP::GetSync(tls.Url("/same/" + code)), "still over tls");
        EXPECT_EQ(HTTP::PostSync(tls.Url("/same/" + code), "key=s3cret"), "still over tls");
        const Seen landed = tls.Requests().back();
        EXPECT_EQ(landed.path, "/landed");
        EXPECT_EQ(landed.body, status >= 307 ? "key=s3cret" : "");
    }
    EXPECT_TRUE(server.Requests().empty()) << "nothing reached the plain http server";

    // A plain http call may still move up to https.
    server.Route("/up", {.status = 302, .headers = {"Location: " + tls.Url("/landed")}});
    EXPECT_EQ(HTTP::GetSync(server.Url("/up")), "still over tls");
}

TEST_F(HTTPTest, RedirectsAreFollowedWithinTheLimit) {
    server.Route("/hello", {.body = "arrived"});
    for (int i = 0; i <= 9; ++i) {
        std::string next = i == 0 ? "/hello" : "/hop/" + std::to_string(i - 1);
        server.Route("/hop/" + std::to_string(i), {.status = 302, .headers = {"Location: " + next}});
    }
    server.Route("/toftp", {.status = 301, .headers = {"Location: ftp://127.0.0.1/file"}});

    EXPECT_EQ(HTTP::GetSync(server.Url("/hop/4")), "arrived") << "five redirects are allowed";
    EXPECT_EQ(KindOf([&] { HTTP::GetSync(server.Url("/hop/5")); }), HttpError::TooManyRedirects);
    EXPECT_EQ(KindOf([&] { HTTP::GetSync(server.Url("/toftp")); }), HttpError::RefusedScheme);
    EXPECT_EQ(HTTP::PostSync(server.Url("/hop/0"), "a=b"), "arrived");

    LimitsScope none({.maxRedirects = 0});
    EXPECT_EQ(KindOf([&] { HTTP::GetSync(server.Url("/hop/0")); }), HttpError::TooManyRedirects);
}

// A failure's message and address never show the credentials or the query of the address called.
TEST_F(HTTPTest, FailuresShowTheAddressWithoutCredentialsOrQuery) {
    server.Route("/missing", {.status = 404});
    server.Route("/away", {.status = 302, .headers = {"Location: ftp://127.0.0.1/file?key=redirected"}});
    const std::string base = server.Url("");
    const std::string port = base.substr(base.rfind(':') + 1);
    const std::string closed = std::to_string(TestHttpServer::ClosedPort());
    struct Case {
        std::string url;
        HttpError kind;
        std::string shown;  // the address as the failure names it
    };
    const Case cases[] = {
        {"http://user:s3cret@127.0.0.1:" + port + "/missing?token=t0ken#frag", HttpError::Status,
         "http://127.0.0.1:" + port + "/missing"},
        {"http://s3cret@127.0.0.1:" + port + "/away", HttpError::RefusedScheme, "http://127.0.0.1:" + port + "/away"},
        {"http://user:s3cret@127.0.0.1:" + closed + "/?token=t0ken", HttpError::Connect,
         "http://127.0.0.1:" + closed + "/"},
        {"ftp://user:s3cret@127.0.0.1/file?token=t0ken", HttpError::RefusedScheme, "ftp://127.0.0.1/file"},
        {"http://user:s3cret@[bad/?token=t0ken", HttpError::BadAddress, "http://[bad/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        try {
            HTTP::GetSync(c.url);
            ADD_FAILURE() << "no failure";
        } catch (const HttpFailure& e) {
            const std::string message = e.what();
            EXPECT_EQ(e.Kind(), c.kind);
            EXPECT_EQ(e.Url(), c.shown);
            EXPECT_NE(message.find("[" + c.shown + "]"), std::string::npos) << message;
            for (const char* secret : {"s3cret", "user", "t0ken", "frag", "redirected"})
                EXPECT_EQ(message.find(secret), std::string::npos) << message;
        }
    }
}

TEST_F(HTTPTest, LimitsAreChecked) {
    for (HttpLimits bad : {HttpLimits{.timeoutMs = 0}, HttpLimits{.maxBodyBytes = 0}, HttpLimits{.maxRedirects = -1}})
        EXPECT_THROW(HTTP::Limits(bad), engine::InvalidArgument);
    EXPECT_EQ(HTTP::Limits().timeoutMs, 5000);
    EXPECT_EQ(HTTP::Limits().maxBodyBytes, 16u * 1024u * 1024u);
}

TEST(HTTPEngineTest, TheAsynchronousFormsNeedAnEngine) {
    EXPECT_THROW(HTTP::Get("http://127.0.0.1/"), engine::Usage);
    EXPECT_THROW(HTTP::Post("http://127.0.0.1/", ""), engine::Usage);
}

TEST(HTTPEngineTest, CallsPendingAtShutdownAreAbandoned) {
    engine::LogCapture log;
    TestHttpServer server;
    server.Route("/silent", {.silent = true});
    bool continued = false;
    std::optional<HTTP::Task> task;
    const std::string base = server.Url("");
    const std::string port = base.substr(base.rfind(':') + 1);
    {
        engine::Engine engine;
        task = HTTP::Get("http://user:s3cret@127.0.0.1:" + port + "/silent?token=t0ken");
        task->ContinueWith([&](const HTTP::Task&) { continued = true; });
        engine.Step(0.02);
    }
    ASSERT_TRUE(task->IsCompleted());
    const HttpFailure failure = FailureOf([&] { (void)task->Result(); });
    EXPECT_EQ(failure.Kind(), HttpError::Abandoned);
    // Named like every failure: without its credentials or query.
    EXPECT_EQ(failure.Url(), "http://127.0.0.1:" + port + "/silent");
    const std::string message = failure.what();
    EXPECT_NE(message.find("[http://127.0.0.1:" + port + "/silent] was abandoned"), std::string::npos) << message;
    for (const char* secret : {"s3cret", "user", "t0ken"})
        EXPECT_EQ(message.find(secret), std::string::npos) << message;
    EXPECT_FALSE(continued);

    // A new engine drives new calls again.
    server.Route("/ok", {.body = "again"});
    engine::Engine engine;
    HTTP::Task next = HTTP::Get(server.Url("/ok"));
    for (int i = 0; i < 5000 && !next.IsCompleted(); ++i) {
        engine.Step(0.02);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(next.Result(), "again");
}

}  // namespace
