// TolvarStamp run as a company would run it, on a stand-in program that reads its resources
// back the way the client does.
#include <gtest/gtest.h>

#include "Processes.h"
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/Handles.h"
#include "base/SettingsCipher.h"
#include "base/Text.h"

using namespace tolvar;
namespace fs = std::filesystem;

namespace {

const std::string StampExe = tolvar::testserver::LocalPath(STAMP_EXE);
const std::string ProbeExe = tolvar::testserver::LocalPath(PROBE_EXE);

void Spit(const fs::path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

struct Outcome {
    DWORD exitCode;
    std::string out;  // standard output and standard error together
};

class StampTest : public testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("tolvar-stamp-" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(root_);
        work_ = root_ / "work";
        fs::create_directories(work_);
        settings_ = root_ / "settings.txt";
        Spit(settings_, plain_);
        // The key file as someone may keep it: with notes around the block, lines ending CR LF.
        feedKey_ = root_ / "vendor.pub.pem";
        std::string keyFile = "vendor key for ACME, pass phrase of the signing box: hunter2\r\n";
        for (const char* c = kPublicKey; *c; ++c) keyFile += *c == '\n' ? std::string("\r\n") : std::string(1, *c);
        Spit(feedKey_, keyFile + "(end of the key)\r\n");
    }
    void TearDown() override { fs::remove_all(root_); }

    // Runs a program with its output in a file; a run that hangs is ended and fails the test.
    Outcome Start(const std::string& exe, const std::vector<std::string>& args) {
        std::string line = "\"" + exe + "\"";
        for (const std::string& a : args) line += " \"" + a + "\"";
        const std::string capture = (root_ / ("run" + std::to_string(++runs_) + ".txt")).string();
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        UniqueFile output(CreateFileA(capture.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        EXPECT_TRUE(output);
        STARTUPINFOA si{};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        si.hStdOutput = si.hStdError = output.Get();
        PROCESS_INFORMATION pi{};
        if (!tolvar::test::CreateProcessPatiently(nullptr, line.data(), TRUE, 0, nullptr, &si, &pi)) {
            ADD_FAILURE() << "cannot start " << line << ": " << GetLastError();
            return {~0u, ""};
        }
        UniqueKernelHandle process(pi.hProcess), thread(pi.hThread);
        if (WaitForSingleObject(process.Get(), 60000) != WAIT_OBJECT_0) {
            TerminateProcess(process.Get(), 99);
            WaitForSingleObject(process.Get(), 10000);
            ADD_FAILURE() << line << " did not finish";
        }
        DWORD code = ~0u;
        GetExitCodeProcess(process.Get(), &code);
        output.Reset();
        return {code, tolvar::testserver::ReadWholeFile(capture)};
    }

    std::set<std::string> WorkFiles() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(work_)) names.insert(entry.path().filename().string());
        return names;
    }

    // The probe's "NAME=text" lines.
    static std::string Resource(const std::string& probeOutput, const std::string& name) {
        for (const std::string& line : TextToLines(probeOutput))
            if (line.starts_with(name + "=")) return line.substr(name.size() + 1);
        return "(" + name + " absent)";
    }

    std::string W(const fs::path& p) const { return p.string(); }

    const std::string plain_ =
        "CompanyCode=ACME01\r\nDomainIP=10.1.2.3\r\nDomainPort=7001\r\nMainIP=10.1.2.4\r\nMainPort=7002\r\n"
        "CompanyName=\xB9\xAE\xC0\xDA \r\nCompanyTel=secret-tel\r\nHomePage=http://www.acme.example\r\n";
    // A public key made with openssl (its private half thrown away).
    static constexpr const char* kPublicKey =
        "-----BEGIN PUBLIC KEY-----\n"
        "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAEKSop6GCGB/v8c+YXUDlPjUPKxBk0\n"
        "vClsHIBUXQ/KXTJQ6AbteJTSdcKXIccJUcp+g0UeKDhB4QzVdz42K4w+pw==\n"
        "-----END PUBLIC KEY-----\n";
    fs::path root_, work_, settings_, feedKey_;
    int runs_ = 0;
};

TEST_F(StampTest, WritesSealedSettingsTheRootAndTheKeyIntoACopy) {
    const fs::path out = work_ / "Acme Client.exe";
    const Outcome stamp = Start(StampExe, {ProbeExe, W(out), "--settings", W(settings_), "--update-root",
                                           "http://127.0.0.1:8642", "--feed-key", W(feedKey_)});
    ASSERT_EQ(stamp.exitCode, 0u) << stamp.out;
    EXPECT_NE(stamp.out.find("Acme Client.exe"), std::string::npos) << stamp.out;
    EXPECT_NE(stamp.out.find("CompanyCode, DomainIP, DomainPort, MainIP, MainPort, CompanyName, CompanyTel, HomePage"),
              std::string::npos)
        << stamp.out;
    EXPECT_NE(stamp.out.find("http://127.0.0.1:8642"), std::string::npos) << stamp.out;
    EXPECT_EQ(stamp.out.find("secret-tel"), std::string::npos) << "the values stay sealed: " << stamp.out;
    EXPECT_EQ(WorkFiles(), std::set<std::string>{"Acme Client.exe"});  // no temporary file left

    const Outcome stamped = Start(W(out), {});
    ASSERT_EQ(stamped.exitCode, 0u) << stamped.out;
    const std::string sealed = Resource(stamped.out, "SETTINGS");
    EXPECT_EQ(sealed, EncryptText(plain_, SettingsKeyPhrase));
    EXPECT_EQ(DecryptText(sealed, SettingsKeyPhrase), plain_);
    EXPECT_EQ(Resource(stamped.out, "UPDATEROOT"), "http://127.0.0.1:8642");
    std::string printed = stamped.out;  // the probe prints in text mode: CR LF
    std::erase(printed, '\r');
    EXPECT_NE(printed.find(std::string("FEEDKEY=") + kPublicKey + "\n"), std::string::npos)
        << "the key alone, as OpenSSL writes it: " << stamped.out;
    EXPECT_EQ(stamped.out.find("hunter2"), std::string::npos) << "nothing beside the key travels";
    EXPECT_EQ(Resource(stamped.out, "KEEPME"), "left alone");

    EXPECT_EQ(Resource(Start(ProbeExe, {}).out, "SETTINGS"), "unstamped settings");  // the input is untouched
}

TEST_F(StampTest, ReplacesAnEarlierStampAndKeepsTheRootWhenNoneIsGiven) {
    const fs::path out = work_ / "client.exe";
    ASSERT_EQ(Start(StampExe, {ProbeExe, W(out), "--settings", W(settings_), "--update-root", "https://a:1"}).exitCode,
              0u);
    const fs::path again = root_ / "again.txt";
    Spit(again, "CompanyCode=OTHER\n");
    const Outcome restamp = Start(StampExe, {"--settings", W(again), W(out), W(out)});  // the copy is the input
    ASSERT_EQ(restamp.exitCode, 0u) << restamp.out;

    const Outcome stamped = Start(W(out), {});
    EXPECT_EQ(DecryptText(Resource(stamped.out, "SETTINGS"), SettingsKeyPhrase), "CompanyCode=OTHER\n");
    EXPECT_EQ(Resource(stamped.out, "UPDATEROOT"), "https://a:1");
    EXPECT_EQ(Resource(stamped.out, "FEEDKEY"), "(FEEDKEY absent)") << "a build without a key stays one";
    EXPECT_EQ(WorkFiles(), std::set<std::string>{"client.exe"});
}

TEST_F(StampTest, FailsWithoutLeavingAnythingBehind) {
    const fs::path notAProgram = root_ / "notes.exe";
    Spit(notAProgram, "just text, no program");
    const fs::path empty = root_ / "empty.txt";
    Spit(empty, "");
    // Not a real key: the stamper must refuse the kind before it reads a byte of it.
    const fs::path privateKey = root_ / "vendor.pem";
    Spit(privateKey, "-----BEGIN PRIVATE KEY-----\nMIGHAgEAMBMGByqGSM49\n-----END PRIVATE KEY-----\n");
    const std::string out = W(work_ / "out.exe");
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{W(root_ / "missing.exe"), out, "--settings", W(settings_)}, "missing.exe"},
        {{ProbeExe, out, "--settings", W(root_ / "missing.txt")}, "cannot read the settings file"},
        {{ProbeExe, out, "--settings", W(root_)}, "cannot read the settings file"},
        {{ProbeExe, out, "--settings", W(empty)}, "is empty"},
        {{ProbeExe, out, "--settings", W(settings_), "--update-root", "ftp://x"}, "ftp://x"},
        {{ProbeExe, out, "--settings", W(settings_), "--update-root", "http://x/path"}, "without a path"},
        {{ProbeExe, out, "--settings", W(settings_), "--update-root", "https://u@x"}, "user information"},
        {{ProbeExe, out, "--settings", W(settings_), "--update-root", "http://x:0"}, "port"},
        {{ProbeExe, W(work_ / "no such folder" / "out.exe"), "--settings", W(settings_)}, "cannot write"},
        {{W(notAProgram), out, "--settings", W(settings_)}, "notes.exe"},
        {{ProbeExe, "--settings", W(settings_)}, "usage:"},
        {{ProbeExe, out, "--settings", W(settings_), "--feed-key", W(root_ / "missing.pem")},
         "cannot read the feed key"},
        {{ProbeExe, out, "--settings", W(settings_), "--feed-key", W(privateKey)}, "private key"},
        {{ProbeExe, out, "--settings", W(settings_), "--feed-key", W(settings_)}, "no \"-----BEGIN PUBLIC KEY-----\""},
    };
    for (const Case& c : cases) {
        const Outcome run = Start(StampExe, c.args);
        EXPECT_EQ(run.exitCode, 1u) << c.says;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
        EXPECT_EQ(WorkFiles(), std::set<std::string>{}) << c.says;
    }

    // A failed stamp leaves an earlier output as it was.
    Spit(out, "earlier build");
    EXPECT_EQ(Start(StampExe, {W(notAProgram), out, "--settings", W(settings_)}).exitCode, 1u);
    EXPECT_EQ(tolvar::testserver::ReadWholeFile(out), "earlier build");
    EXPECT_EQ(WorkFiles(), std::set<std::string>{"out.exe"});
}

}  // namespace
