// The client against a scripted loopback server that sends exact bytes: what goes on the wire,
// how responses are read, and which of them fail.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ScriptedServer.h"
#include "http/HttpClient.h"
#include "http/HttpHeaders.h"

namespace tolvar {
namespace {

using namespace std::chrono_literals;
using test::Piece;
using test::TScriptedServer;

const std::string Fixed =
    "Content-Type: text/html\r\n"
    "Host: %HOST%\r\n"
    "Accept: text/html, */*\r\n"
    "User-Agent: Mozilla/3.0 (compatible; TolvarClient)\r\n\r\n";

std::string ExpectedRequest(const std::string& requestLine, const std::string& host) {
    std::string headers = Fixed;
    headers.replace(headers.find("%HOST%"), 6, host);
    return requestLine + "\r\n" + headers;
}

std::string Response(const std::string& headers, const std::string& body = {}) {
    return "HTTP/1.1 200 OK\r\n" + headers + "\r\n" + body;
}

TEST(HttpClientTest, RequestBytesOnTheWire) {
    struct Case {
        std::string method;
        std::string path;  // after http://127.0.0.1:PORT
        std::string requestLine;
    };
    const std::vector<Case> cases = {
        {"GET", "/FTPHome/TolvarService/UpGradeList.txt", "GET /FTPHome/TolvarService/UpGradeList.txt HTTP/1.1"},
        {"GET", "/a/b.txt?x=1#part", "GET /a/b.txt?x=1 HTTP/1.1"},
        // Backslashes after the host are slashes; blanks go out as they are.
        {"GET", "\\FTPHome\\Tolvar Service\\a.dll", "GET /FTPHome/Tolvar Service/a.dll HTTP/1.1"},
        {"HEAD", "/FTPHome/a.dll", "HEAD /FTPHome/a.dll HTTP/1.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        TScriptedServer server({{Response("Content-Length: 2\r\n", "ok")}});
        const std::string url = "http://user:secret@127.0.0.1:" + std::to_string(server.Port()) + c.path;
        if (c.method == "GET") EXPECT_EQ(FetchText(url), "ok");
        else EXPECT_EQ(FetchContentLength(url), 2);
        EXPECT_EQ(server.Request(), ExpectedRequest(c.requestLine, "127.0.0.1:" + std::to_string(server.Port())));
    }
}

// https: the same request through the TLS layer the client is given, put over the connection
// to the URL's host and port (443 when it names none), with the URL's host as the server's name;
// http never goes through it.
TEST(HttpClientTest, AnHttpsUrlSendsTheSameRequestThroughTheTlsLayer) {
    struct Case {
        std::string url;
        std::vector<std::string> calls;
        std::string host;  // the Host header
    };
    const std::vector<Case> cases = {
        {"https://update.example/a.txt", {"connect update.example:443", "tls update.example"}, "update.example"},
        {"HTTPS://update.example:443/a.txt", {"connect update.example:443", "tls update.example"}, "update.example"},
        {"https://update.example:8443/a.txt",
         {"connect update.example:8443", "tls update.example"},
         "update.example:8443"},
        {"https://[::1]/a.txt", {"connect ::1:443", "tls ::1"}, "[::1]"},
        {"http://update.example/a.txt", {"connect update.example:80"}, "update.example"},
        {"http://update.example:443/a.txt", {"connect update.example:443"}, "update.example:443"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        TScriptedServer server({{Response("Content-Length: 2\r\n", "ok")}});
        std::vector<std::string> calls;
        THTTPClient client(
            [&](const std::string& host, uint16_t port, Milliseconds timeout) {
                calls.push_back("connect " + host + ":" + std::to_string(port));
                return ConnectSocket("127.0.0.1", server.Port(), timeout);
            },
            [&](std::unique_ptr<TByteStream> connected, const std::string& host, Milliseconds) {
                calls.push_back("tls " + host);
                return connected;
            });
        EXPECT_EQ(client.FetchText(c.url), "ok");
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(server.Request(), ExpectedRequest("GET /a.txt HTTP/1.1", c.host));
    }
}

TEST(HttpClientTest, GetReadsTheBodyByTheResponseRules) {
    struct Case {
        const char* name;
        std::vector<Piece> response;
        std::string body;
    };
    const std::string longValue(16384 - 3, 'v');  // "X: " + value is a line of exactly 16384 bytes
    const std::vector<Case> cases = {
        {"pieces with pauses",
         {{"HTTP/1.1 200 O"}, {"K\r\nContent-Len", 20}, {"gth: 11\r\n\r\nhello", 20}, {" world", 20}},
         "hello world"},
        {"binary body",
         {{Response("Content-Length: 6\r\n", std::string("\0\r\n\xff\x01\n", 6))}},
         std::string("\0\r\n\xff\x01\n", 6)},
        {"bare LF line ends", {{"HTTP/1.1 200 OK\nContent-Length: 2\n\nok"}}, "ok"},
        {"100 then 200",
         {{"HTTP/1.1 100 Continue\r\nContent-Length: 9\r\n\r\n"}, {Response("Content-Length: 2\r\n", "ok"), 20}},
         "ok"},
        {"first of repeated headers counts",
         {{Response("Content-Length: 3\r\ncontent-length: 6\r\n", "abcdef")}},
         "abc"},
        {"folded header joined",
         {{Response("Transfer-Encoding: gzip,\r\n\tchunked\r\n", "3\r\nabc\r\n0\r\n\r\n")}},
         "abc"},
        {"chunks 5 and 3",
         {{Response("Transfer-Encoding: chunked\r\n", "5\r\nhello\r\n3\r\nabc\r\n0\r\n\r\n")}},
         "helloabc"},
        {"chunk extensions",
         {{Response("Transfer-Encoding: chunked\r\n", "5 ;a=b\r\nhello\r\n3;ext=1\r\nabc\r\n0\r\nX: trailer\r\n\r\n")}},
         "helloabc"},
        {"bad size line ends the body",
         {{Response("Transfer-Encoding: chunked\r\n", "5\r\nhello\r\nzz\r\ndropped\r\nnever read")}},
         "hello"},
        {"length with an early close", {{Response("Content-Length: 10\r\n", "hello")}}, "hello"},
        {"204 has no body", {{"HTTP/1.1 204 No Content\r\nContent-Length: 5\r\n\r\nhello"}}, ""},
        {"no length: read to close", {{Response("", "abc")}, {"def", 30}}, "abcdef"},
        {"length 0", {{Response("Content-Length: 0\r\n", "xyz")}}, ""},
        {"line of 16384 bytes", {{Response("X: " + longValue + "\r\nContent-Length: 2\r\n", "ok")}}, "ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TScriptedServer server(c.response);
        THTTPClient client;
        client.SetReadTimeout(5s);
        EXPECT_EQ(client.FetchText(server.Url()), c.body);
    }
}

TEST(HttpClientTest, FailingResponses) {
    struct Case {
        const char* name;
        std::vector<Piece> response;
        int statusCode;
        std::string statusLine;
    };
    const std::string tooLong(16385, 'x');
    const std::vector<Case> cases = {
        {"302 with Location",
         {{"HTTP/1.1 302 Found\r\nLocation: http://elsewhere/\r\nContent-Length: 0\r\n\r\n"}},
         302,
         "HTTP/1.1 302 Found"},
        {"200 with Location", {{Response("Location: /other\r\nContent-Length: 2\r\n", "ok")}}, 200, "HTTP/1.1 200 OK"},
        {"folded Location",
         {{Response("Location:\r\n /other\r\nContent-Length: 2\r\n", "ok")}},
         200,
         "HTTP/1.1 200 OK"},
        {"301 without Location", {{"HTTP/1.1 301 Moved\r\nContent-Length: 0\r\n\r\n"}}, 301, "HTTP/1.1 301 Moved"},
        {"304", {{"HTTP/1.1 304 Not Modified\r\n\r\n"}}, 304, "HTTP/1.1 304 Not Modified"},
        {"404", {{"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found"}}, 404, "HTTP/1.1 404 Not Found"},
        {"407",
         {{"HTTP/1.1 407 Proxy Authentication Required\r\n\r\n"}},
         407,
         "HTTP/1.1 407 Proxy Authentication Required"},
        {"status not a number", {{"HTTP/1.1 OK\r\nContent-Length: 2\r\n\r\nok"}}, -1, "HTTP/1.1 OK"},
        {"header line over 16384 bytes", {{Response("X: " + tooLong + "\r\n")}}, -1, ""},
        {"status line over 16384 bytes", {{"HTTP/1.1 200 " + tooLong + "\r\n\r\n"}}, -1, ""},
        {"closed before any response", {}, -1, ""},
        {"closed inside the headers", {{"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n"}}, 200, "HTTP/1.1 200 OK"},
        {"closed inside a chunk", {{Response("Transfer-Encoding: chunked\r\n", "a\r\nhello")}}, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TScriptedServer server(c.response);
        THTTPClient client;
        client.SetReadTimeout(5s);
        try {
            client.FetchText(server.Url());
            ADD_FAILURE() << "no error";
        } catch (const EHTTPProtocolError& e) {
            EXPECT_EQ(e.StatusCode, c.statusCode);
            EXPECT_EQ(e.StatusLine, c.statusLine);
        }
    }
}

TEST(HttpClientTest, FailingBodyIsReadBeforeTheError) {
    // Larger than any buffer on the way: the client closes cleanly only if it read all of it.
    const std::string body(256 * 1024, 'e');
    TScriptedServer server(
        {{"HTTP/1.1 404 Not Found\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n"}, {body}}, 5s);
    try {
        FetchText(server.Url());
        ADD_FAILURE() << "no error";
    } catch (const EHTTPProtocolError& e) {
        EXPECT_EQ(e.StatusCode, 404);
        EXPECT_EQ(e.Message(), "HTTP/1.1 404 Not Found");
    }
    EXPECT_TRUE(server.ClientReadEverything());
}

TEST(HttpClientTest, HeadGivesTheAnnouncedLengthAndReadsNoBody) {
    struct Case {
        const char* headers;
        int32_t length;
    };
    const std::vector<Case> cases = {
        {"Content-Length: 1234\r\n", 1234}, {"Content-Length:   5000  \r\n", 5000},
        {"Content-Length:\r\n 77\r\n", 77}, {"", -1},
        {"Content-Length: 12ab\r\n", -1},   {"Content-Length: 99999999999\r\n", -1},
        {"Content-Length: 0\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headers);
        // The server keeps the connection open and sends no body: a client that waited for
        // one would run into its read time-out.
        TScriptedServer server({{Response(c.headers)}}, 10s);
        THTTPClient client;
        client.SetReadTimeout(2s);
        EXPECT_EQ(client.FetchContentLength(server.Url()), c.length);
        EXPECT_TRUE(server.ClientReadEverything());
    }
}

TEST(HttpClientTest, FailingHead) {
    TScriptedServer server({{"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\n"}});
    try {
        FetchContentLength(server.Url());
        ADD_FAILURE() << "no error";
    } catch (const EHTTPProtocolError& e) {
        EXPECT_EQ(e.StatusCode, 404);
    }
}

TEST(HttpClientTest, SilentServerRunsIntoTheReadTimeout) {
    const std::vector<std::vector<Piece>> responses = {
        {},                                               // nothing at all
        {{Response("Content-Length: 10\r\n", "hello")}},  // half a body, then silence
        {{Response("", "hello")}},                        // reading to a close that never comes
    };
    for (const auto& response : responses) {
        TScriptedServer server(response, 10s);
        THTTPClient client;
        client.SetReadTimeout(300ms);
        EXPECT_THROW(client.FetchText(server.Url()), ETimeoutError);
    }
}

// A response head is bounded in lines, in bytes and in time, whatever the server sends.
TEST(HttpClientTest, ResponseHeadBounds) {
    std::string manyLines, manyBytes;
    for (int i = 0; i < 300; ++i) manyLines += "X-" + std::to_string(i) + ": a\r\n";
    for (int i = 0; i < 5; ++i) manyBytes += "X: " + std::string(16000, 'b') + "\r\n";
    std::string interims;  // each under the bounds, together over them
    for (int i = 0; i < 60; ++i) interims += "HTTP/1.1 100 Continue\r\nX: " + std::string(2000, 'c') + "\r\n\r\n";
    for (const std::string& head : {manyLines, manyBytes}) {
        TScriptedServer server({{Response(head + "Content-Length: 2\r\n", "ok")}});
        EXPECT_THROW(FetchText(server.Url()), EHTTPProtocolError);
    }
    {
        TScriptedServer server({{interims + Response("Content-Length: 2\r\n", "ok")}});
        EXPECT_THROW(FetchText(server.Url()), EHTTPProtocolError);
    }
    // A head of 200 lines is still read.
    std::string fine;
    for (int i = 0; i < 200; ++i) fine += "X-" + std::to_string(i) + ": a\r\n";
    TScriptedServer server({{Response(fine + "Content-Length: 2\r\n", "ok")}});
    EXPECT_EQ(FetchText(server.Url()), "ok");
}

TEST(HttpClientTest, FoldedHeaderOverManyLinesIsJoinedOnce) {
    std::string folded = "X-Long: start\r\n";
    for (int i = 0; i < 200; ++i) folded += "\t part" + std::to_string(i) + " \r\n";
    std::string expected = "start";
    for (int i = 0; i < 200; ++i) expected += " part" + std::to_string(i);
    THTTPHeaders headers;
    std::string::size_type at = 0;
    while (at < folded.size()) {
        const auto end = folded.find("\r\n", at);
        headers.AddLine(std::string_view(folded).substr(at, end - at));
        at = end + 2;
    }
    EXPECT_EQ(headers.Value("x-long"), expected);
}

// A server that keeps a transfer barely alive runs into the read time-out just as a silent one:
// the head must arrive within it, the body must bring a kilobyte in every span of it.
TEST(HttpClientTest, TrickleRunsIntoTheReadTimeout) {
    std::vector<Piece> slowHead;
    for (char c : Response("Content-Length: 2\r\n", "ok")) slowHead.push_back({std::string(1, c), 40});
    std::vector<Piece> slowBody = {{Response("Content-Length: 5000\r\n")}};
    for (int i = 0; i < 100; ++i) slowBody.push_back({std::string(50, 'z'), 40});
    for (const auto& response : {slowHead, slowBody}) {
        TScriptedServer server(response);
        THTTPClient client;
        client.SetReadTimeout(500ms);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_THROW(client.FetchText(server.Url()), ETimeoutError);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 3s) << "an upper bound with slack, not a measurement";
    }
}

// A body that keeps every span alive but falls below the average rate once past the grace has
// stalled; one that keeps above the floor arrives whole, however long it takes.
TEST(HttpClientTest, ABodyBelowTheRateFloorAfterTheGraceStalls) {
    std::vector<Piece> body = {{Response("Content-Length: 20480\r\n")}};
    for (int i = 0; i < 20; ++i) body.push_back({std::string(1024, 'r'), 50});  // about 20 KiB/s for a second
    const struct {
        uint64_t floor;
        bool stalls;
    } cases[] = {{40 * 1024, true}, {8 * 1024, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.floor);
        TScriptedServer server(body, 5s);
        THTTPClient client;
        client.SetReadTimeout(2s);  // far more than a piece's wait: only the floor can end it
        client.SetRateFloor({300ms, c.floor});
        if (c.stalls) {
            EXPECT_THROW(client.FetchText(server.Url()), ETimeoutError);
        } else {
            EXPECT_EQ(client.FetchText(server.Url()), std::string(20480, 'r'));
        }
    }
}

// A text past the body limit fails as a broken connection does, however its length is told;
// one at the limit is read whole.
TEST(HttpClientTest, BodyLimit) {
    struct Case {
        const char* name;
        std::string response;
        bool fails;
    };
    const std::string at(1000, 'a'), over(1001, 'o');
    const std::vector<Case> cases = {
        {"length at the limit", Response("Content-Length: 1000\r\n", at), false},
        {"length over the limit", Response("Content-Length: 1001\r\n", over), true},
        {"huge length, nothing sent", Response("Content-Length: 999999999999\r\n"), true},
        {"chunks at the limit", Response("Transfer-Encoding: chunked\r\n", "3e8\r\n" + at + "\r\n0\r\n\r\n"), false},
        {"chunks over the limit",
         Response("Transfer-Encoding: chunked\r\n", "3e8\r\n" + at + "\r\n1\r\no\r\n0\r\n\r\n"), true},
        {"huge chunk", Response("Transfer-Encoding: chunked\r\n", "fffffffffffff\r\nabc"), true},
        {"to the close at the limit", Response("", at), false},
        {"to the close over the limit", Response("", over), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TScriptedServer server({{c.response}});
        THTTPClient client;
        client.SetReadTimeout(5s);
        client.SetBodyLimit(1000);
        if (c.fails) {
            EXPECT_THROW(client.FetchText(server.Url()), ESocketError);
        } else {
            EXPECT_EQ(client.FetchText(server.Url()).size(), 1000u);
        }
    }
}

TEST(HttpClientTest, RefusedConnection) {
    uint16_t port;
    {
        const auto listener = NewLoopbackListener();
        port = listener->Port();
    }
    try {
        FetchText("http://127.0.0.1:" + std::to_string(port) + "/x");
        ADD_FAILURE() << "no error";
    } catch (const ESocketError& e) {
        EXPECT_EQ(e.StatusCode, -1);
    }
}

}  // namespace
}  // namespace tolvar
