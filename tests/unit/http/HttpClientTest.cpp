// The client against a scripted loopback server that sends exact bytes: what goes on the wire,
// how responses are read, and which of them fail.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ScriptedServer.h"
#include "http/HttpClient.h"

namespace tolvar {
namespace {

using namespace std::chrono_literals;
using testing::Piece;
using testing::TScriptedServer;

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
        {"binary body", {{Response("Content-Length: 6\r\n", std::string("\0\r\n\xff\x01\n", 6))}},
         std::string("\0\r\n\xff\x01\n", 6)},
        {"bare LF line ends", {{"HTTP/1.1 200 OK\nContent-Length: 2\n\nok"}}, "ok"},
        {"100 then 200",
         {{"HTTP/1.1 100 Continue\r\nContent-Length: 9\r\n\r\n"}, {Response("Content-Length: 2\r\n", "ok"), 20}},
         "ok"},
        {"first of repeated headers counts", {{Response("Content-Length: 3\r\ncontent-length: 6\r\n", "abcdef")}},
         "abc"},
        {"folded header joined", {{Response("Transfer-Encoding: gzip,\r\n\tchunked\r\n", "3\r\nabc\r\n0\r\n\r\n")}},
         "abc"},
        {"chunks 5 and 3", {{Response("Transfer-Encoding: chunked\r\n", "5\r\nhello\r\n3\r\nabc\r\n0\r\n\r\n")}},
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
        {"302 with Location", {{"HTTP/1.1 302 Found\r\nLocation: http://elsewhere/\r\nContent-Length: 0\r\n\r\n"}},
         302, "HTTP/1.1 302 Found"},
        {"200 with Location", {{Response("Location: /other\r\nContent-Length: 2\r\n", "ok")}}, 200,
         "HTTP/1.1 200 OK"},
        {"folded Location", {{Response("Location:\r\n /other\r\nContent-Length: 2\r\n", "ok")}}, 200,
         "HTTP/1.1 200 OK"},
        {"301 without Location", {{"HTTP/1.1 301 Moved\r\nContent-Length: 0\r\n\r\n"}}, 301, "HTTP/1.1 301 Moved"},
        {"304", {{"HTTP/1.1 304 Not Modified\r\n\r\n"}}, 304, "HTTP/1.1 304 Not Modified"},
        {"404", {{"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found"}}, 404, "HTTP/1.1 404 Not Found"},
        {"407", {{"HTTP/1.1 407 Proxy Authentication Required\r\n\r\n"}}, 407,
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
    TScriptedServer server({{"HTTP/1.1 404 Not Found\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n"},
                            {body}},
                           5s);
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
        {"Content-Length: 1234\r\n", 1234},
        {"Content-Length:   5000  \r\n", 5000},
        {"Content-Length:\r\n 77\r\n", 77},
        {"", -1},
        {"Content-Length: 12ab\r\n", -1},
        {"Content-Length: 99999999999\r\n", -1},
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
        {},                                                 // nothing at all
        {{Response("Content-Length: 10\r\n", "hello")}},   // half a body, then silence
        {{Response("", "hello")}},                         // reading to a close that never comes
    };
    for (const auto& response : responses) {
        TScriptedServer server(response, 10s);
        THTTPClient client;
        client.SetReadTimeout(300ms);
        EXPECT_THROW(client.FetchText(server.Url()), ETimeoutError);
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
