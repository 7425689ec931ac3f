// Requests through a proxy (what goes to it, byte for byte, and the answers that fail the
// request), and which proxy a URL gets from the user's settings.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "ScriptedServer.h"
#include "http/HttpClient.h"
#include "http/ProxyChoice.h"

namespace tolvar {
namespace {

using namespace std::chrono_literals;
using test::Piece;
using test::TScriptedServer;

const TProxyRoute kProxy{"proxy.corp", 3128};

std::string Headers(const std::string& host) {
    return "Content-Type: text/html\r\nHost: " + host +
           "\r\nAccept: text/html, */*\r\nUser-Agent: Mozilla/3.0 (compatible; TolvarClient)\r\n\r\n";
}

// A client whose connections all reach `server`, recording where it meant to connect and which
// server name it gave the TLS layer (which passes the bytes through unchanged).
struct RecordingClient {
    explicit RecordingClient(const TScriptedServer& server)
        : client(
              [this, port = server.Port()](const std::string& host, uint16_t p, Milliseconds timeout) {
                  calls.push_back("connect " + host + ":" + std::to_string(p));
                  return ConnectSocket("127.0.0.1", port, timeout);
              },
              [this](std::unique_ptr<TByteStream> connected, const std::string& host, Milliseconds) {
                  calls.push_back("tls " + host);
                  return connected;
              }) {
        client.SetProxy(kProxy);
        client.SetReadTimeout(5s);
    }
    std::vector<std::string> calls;
    THTTPClient client;
};

TEST(ProxyRequestTest, AnHttpRequestNamesTheWholeUrlAndKeepsItsHeaders) {
    struct Case {
        std::string method, url, requestLine, host;
    };
    const std::vector<Case> cases = {
        {"GET", "http://updates.example/FTPHome/TolvarService/UpGradeList.txt",
         "GET http://updates.example/FTPHome/TolvarService/UpGradeList.txt HTTP/1.1", "updates.example"},
        // No user information, no fragment; backslashes as slashes, blanks as they are.
        {"GET", "HTTP://user:secret@Updates.Example:8080\\FTPHome\\a b.txt?x=1#part",
         "GET http://Updates.Example:8080/FTPHome/a b.txt?x=1 HTTP/1.1", "Updates.Example:8080"},
        {"HEAD", "http://updates.example:80/a.dll", "HEAD http://updates.example/a.dll HTTP/1.1", "updates.example"},
        {"GET", "http://[fd00::5]:8080/a", "GET http://[fd00::5]:8080/a HTTP/1.1", "[fd00::5]:8080"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        TScriptedServer server({{"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"}});
        RecordingClient r(server);
        if (c.method == "GET") EXPECT_EQ(r.client.FetchText(c.url), "ok");
        else EXPECT_EQ(r.client.FetchContentLength(c.url), 2);
        EXPECT_EQ(r.calls, std::vector<std::string>{"connect proxy.corp:3128"});
        EXPECT_EQ(server.Request(), c.requestLine + "\r\n" + Headers(c.host));
    }
}

TEST(ProxyRequestTest, AnHttpsRequestOpensATunnelAndSpeaksTlsToTheServerThroughIt) {
    struct Case {
        std::string url, authority, host, serverName;
    };
    const std::vector<Case> cases = {
        {"https://updates.example/a.txt", "updates.example:443", "updates.example", "updates.example"},
        {"https://updates.example:8443/a.txt", "updates.example:8443", "updates.example:8443", "updates.example"},
        {"https://[2001:db8::1]/a.txt", "[2001:db8::1]:443", "[2001:db8::1]", "2001:db8::1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        TScriptedServer server({{"HTTP/1.1 200 Connection established\r\n\r\n"},
                                {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", 0, true}});
        RecordingClient r(server);
        EXPECT_EQ(r.client.FetchText(c.url), "ok");
        EXPECT_EQ(r.calls, (std::vector<std::string>{"connect proxy.corp:3128", "tls " + c.serverName}));
        EXPECT_EQ(server.Request(), "CONNECT " + c.authority + " HTTP/1.1\r\nHost: " + c.authority +
                                        "\r\nUser-Agent: Mozilla/3.0 (compatible; TolvarClient)\r\n\r\n" +
                                        "GET /a.txt HTTP/1.1\r\n" + Headers(c.host));
    }
}

// Whatever the proxy answers that is not a tunnel fails the request before any TLS begins;
// and through it, the answers that fail a request from the server fail it from the proxy.
TEST(ProxyRequestTest, AnswersThatAreNoTunnelFailTheRequest) {
    struct Case {
        const char* name;
        std::string url;
        std::vector<Piece> answer;
        int statusCode;
    };
    const std::string signIn =
        "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: NTLM\r\nProxy-Authenticate: Negotiate\r\n"
        "Content-Length: 0\r\n\r\n";
    const std::vector<Case> cases = {
        {"sign-in wanted", "https://updates.example/a", {{signIn}}, 407},
        {"forbidden", "https://updates.example/a", {{"HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n"}}, 403},
        {"redirect",
         "https://updates.example/a",
         {{"HTTP/1.1 302 Found\r\nLocation: http://portal.corp/\r\nContent-Length: 0\r\n\r\n"}},
         302},
        {"garbage", "https://updates.example/a", {{"SSH-2.0-OpenSSH_9.2\r\n\r\n"}}, -1},
        {"closed without an answer", "https://updates.example/a", {}, -1},
        {"bytes after the answer",
         "https://updates.example/a",
         {{"HTTP/1.1 200 Connection established\r\n\r\nHTTP/1.1 200 OK\r\n\r\n"}},
         200},
        {"sign-in wanted for http", "http://updates.example/a", {{signIn}}, 407},
        {"redirect for http",
         "http://updates.example/a",
         {{"HTTP/1.1 302 Found\r\nLocation: http://portal.corp/\r\nContent-Length: 0\r\n\r\n"}},
         302},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TScriptedServer server(c.answer);
        RecordingClient r(server);
        try {
            r.client.FetchText(c.url);
            ADD_FAILURE() << "no error";
        } catch (const EHTTPProtocolError& e) {
            EXPECT_EQ(e.StatusCode, c.statusCode);
        }
        EXPECT_EQ(r.calls, std::vector<std::string>{"connect proxy.corp:3128"}) << "no TLS, no other connection";
    }
}

// A proxy that is not there, or never answers, fails the request within the client's bounds,
// and the request is never sent straight to the server instead.
TEST(ProxyRequestTest, AnUnreachableOrSilentProxyFailsWithinTheBounds) {
    uint16_t closedPort;
    {
        const auto listener = NewLoopbackListener();
        closedPort = listener->Port();
    }
    for (const char* url : {"http://updates.example/a", "https://updates.example/a"}) {
        SCOPED_TRACE(url);
        std::vector<std::string> connects;
        THTTPClient refused([&](const std::string& host, uint16_t port, Milliseconds timeout) {
            connects.push_back(host + ":" + std::to_string(port));
            return ConnectSocket(host, port, timeout);
        });
        refused.SetProxy({"127.0.0.1", closedPort});
        EXPECT_THROW(refused.FetchText(url), ESocketError);
        EXPECT_EQ(connects, std::vector<std::string>{"127.0.0.1:" + std::to_string(closedPort)});

        TScriptedServer silent({}, 10s);
        RecordingClient r(silent);
        r.client.SetReadTimeout(300ms);
        EXPECT_THROW(r.client.FetchText(url), ETimeoutError);
    }
}

std::string Shown(const TProxyRoute& route) { return route.Direct() ? "direct" : route.Authority(); }

TEST(ProxyChoiceTest, TheNamedProxyForAUrl) {
    struct Case {
        const char *proxy, *bypass, *url, *expected;
    };
    const std::vector<Case> cases = {
        {"proxy.corp:3128", "", "http://updates.example/a", "proxy.corp:3128"},
        {"proxy.corp:3128", "", "https://updates.example/a", "proxy.corp:3128"},
        {"proxy.corp", "", "http://updates.example/a", "proxy.corp:80"},
        {"http://proxy.corp:8080/", "", "http://updates.example/a", "proxy.corp:8080"},
        {"[fd00::1]:3128", "", "http://updates.example/a", "[fd00::1]:3128"},
        {"", "", "http://updates.example/a", "direct"},
        // Per scheme: the URL's own entry, else the one for every scheme, else none.
        {"http=web.corp:80;https=secure.corp:443", "", "https://updates.example/a", "secure.corp:443"},
        {"http=web.corp:80;https=secure.corp:443", "", "http://updates.example/a", "web.corp:80"},
        {"http=web.corp:80", "", "https://updates.example/a", "direct"},
        {"ftp=files.corp:21 any.corp:3128", "", "https://updates.example/a", "any.corp:3128"},
        // The bypass list.
        {"p.corp:1", "<local>", "http://intranet/a", "direct"},
        {"p.corp:1", "<local>", "http://updates.example/a", "p.corp:1"},
        {"p.corp:1", "<local>", "http://10.0.0.5/a", "p.corp:1"},
        {"p.corp:1", "*.corp;10.*", "http://files.corp/a", "direct"},
        {"p.corp:1", "*.corp, 10.*", "http://10.1.2.3:8080/a", "direct"},
        {"p.corp:1", "*.corp", "http://corp.example/a", "p.corp:1"},
        {"p.corp:1", "UPDATES.example", "https://updates.EXAMPLE/a", "direct"},
        {"p.corp:1", "updates.example:8080", "http://updates.example:8080/a", "direct"},
        {"p.corp:1", "updates.example:8080", "http://updates.example/a", "p.corp:1"},
        {"p.corp:1", "https://updates.example", "https://updates.example/a", "direct"},
        {"p.corp:1", "https://updates.example", "http://updates.example/a", "p.corp:1"},
        {"p.corp:1", "[fd00::5]:8080", "http://[fd00::5]:8080/a", "direct"},
        // The workstation's own loopback is not the proxy's to reach, unless the list says so.
        {"p.corp:1", "", "http://127.0.0.1:8642/a", "direct"},
        {"p.corp:1", "", "https://LOCALHOST/a", "direct"},
        {"p.corp:1", "", "http://[::1]/a", "direct"},
        {"p.corp:1", "<-loopback>", "http://127.0.0.1/a", "p.corp:1"},
        {"p.corp:1", "", "http://127.0.0.1.example/a", "p.corp:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.proxy) + " | " + c.bypass + " | " + c.url);
        EXPECT_EQ(Shown(NamedProxyFor(c.proxy, c.bypass, ParseUrl(c.url))), c.expected);
    }
}

// The pass's chooser: the script first when the settings have one, the named proxy when there
// is no script or it fails; the settings read once, and each server's road asked for once.
TEST(ProxyChoiceTest, TheChooserAsksTheScriptFirstAndKeepsEachServersRoad) {
    const auto script = [](const TProxySettings&, const std::string& url) -> std::optional<TScriptAnswer> {
        if (url.find("proxy.test") != std::string::npos) return TScriptAnswer{"script.corp:8080", ""};
        if (url.find("broken") != std::string::npos) return std::nullopt;
        return TScriptAnswer{};  // DIRECT
    };
    struct Case {
        const char* name;
        TProxySettings settings;
        std::vector<std::pair<std::string, std::string>> routes;  // URL, road, in the order asked
        int scriptCalls;
    };
    const std::vector<Case> cases = {
        {"a script",
         {false, "http://wpad.corp/proxy.pac", "", ""},
         {{"http://updates.proxy.test/a", "script.corp:8080"},
          {"HTTP://UPDATES.proxy.test:80/b", "script.corp:8080"},
          {"https://updates.proxy.test/c", "script.corp:8080"},
          {"http://elsewhere.example/d", "direct"},
          {"http://127.0.0.1:8642/e", "direct"}},
         3},
        {"a script that fails, beside a named proxy",
         {false, "http://wpad.corp/proxy.pac", "named.corp:3128", "<local>"},
         {{"http://broken.example/a", "named.corp:3128"}, {"http://broken/b", "direct"}},
         2},
        {"detection finding nothing, as on a fresh system",
         {true, "", "", ""},
         {{"http://broken.example/a", "direct"}, {"http://broken.example/b", "direct"}},
         1},
        {"no script at all",
         {false, "", "named.corp:3128", ""},
         {{"http://updates.proxy.test/a", "named.corp:3128"}, {"http://127.0.0.1/b", "direct"}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int reads = 0, scriptCalls = 0;
        TProxyChooser chooser(
            [&] {
                ++reads;
                return c.settings;
            },
            [&](const TProxySettings& s, const std::string& url) {
                ++scriptCalls;
                return script(s, url);
            });
        for (const auto& [url, road] : c.routes) EXPECT_EQ(Shown(chooser.RouteFor(url)), road) << url;
        EXPECT_EQ(reads, 1);
        EXPECT_EQ(scriptCalls, c.scriptCalls);
    }
}

}  // namespace
}  // namespace tolvar
