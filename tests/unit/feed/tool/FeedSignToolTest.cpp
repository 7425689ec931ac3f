// feedsign run as a vendor runs it, with keys it makes and keys OpenSSL's own command makes; its
// manifests read back by the client's reader and their signatures checked with OpenSSL.
#include <gtest/gtest.h>

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/sha.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <memory>
#include <sstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "feed/FeedKey.h"
#include "feed/Manifest.h"

using namespace tolvar;
namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Spit(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

Sha256Digest Sha256(const std::string& bytes) {
    Sha256Digest d;
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), d.data());
    return d;
}

// OpenSSL's verdict on a signature of the manifest format (r and s) over `bytes`.
bool OpenSslVerifies(const std::string& publicPem, std::string_view bytes, const EcdsaSignature& signature) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(publicPem.data(), int(publicPem.size())), BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                            EVP_PKEY_free);
    std::unique_ptr<ECDSA_SIG, decltype(&ECDSA_SIG_free)> sig(ECDSA_SIG_new(), ECDSA_SIG_free);
    if (!key || !sig) return false;
    ECDSA_SIG_set0(sig.get(), BN_bin2bn(signature.data(), 32, nullptr), BN_bin2bn(signature.data() + 32, 32, nullptr));
    unsigned char* der = nullptr;
    const int derSize = i2d_ECDSA_SIG(sig.get(), &der);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    const bool good = derSize > 0 &&
                      EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) == 1 &&
                      EVP_DigestVerify(context.get(), der, size_t(derSize),
                                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) == 1;
    OPENSSL_free(der);
    return good;
}

class FeedSignTool : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(testing::TempDir()) / ("feedsign-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        root_ = dir_ / "root";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Exit code; the output of both streams in output_. No standard input: a tool that asked
    // for a pass phrase would end at once rather than wait.
    int Run(const std::string& program, const std::string& arguments) {
        const fs::path out = dir_ / "output.txt";
        const int status = std::system((program + " " + arguments + " </dev/null >" + out.string() + " 2>&1").c_str());
        output_ = Slurp(out);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int Feedsign(const std::string& arguments) { return Run(FEEDSIGN, arguments); }
    void OpenSsl(const std::string& arguments) {
        ASSERT_EQ(Run(OPENSSL, arguments), 0) << arguments << ": " << output_;
    }

    // The public half of a private key, as OpenSSL writes it.
    std::string PublicOf(const fs::path& privateKey) {
        const fs::path pub = dir_ / "derived.pub.pem";
        OpenSsl("pkey -in " + privateKey.string() + " -pubout -out " + pub.string());
        return Slurp(pub);
    }

    void Serve(const std::string& relative, const std::string& bytes) const { Spit(root_ / relative, bytes); }

    // A root with a list over two folders and two company folders.
    void StageRoot() const {
        Serve("FTPHome/TolvarService/UpGradeList.txt",
              "SPATH /TolvarService\r\nCPATH C:\\Marvane\\TolvarService\r\nFILE a.dll 3 2007-05-01 12:00:00\r\n"
              "SPATH /TolvarService/sub\r\nFILE b b.dll 1 2007-05-01 12:00:00\r\nDFILE C:\\x\\*.old\r\n");
        Serve("FTPHome/TolvarService/a.dll", "abc");
        Serve("FTPHome/TolvarService/sub/b", "b");  // the client asks for "b": the name ends at its first blank
        Serve("FTPHome/TolvarService/unlisted.dll", "not named by the list");
        Serve("FTPHome/TolvarService/CompanyCode/ACME/vercheck.txt", "TolvarClient=1.4\r\n");
        Serve("FTPHome/TolvarService/CompanyCode/ACME/mark.png", "png");
        Serve("FTPHome/TolvarService/CompanyCode/ACME/notes.txt", "not read by the client");
        fs::create_directories(root_ / "FTPHome/TolvarService/CompanyCode/EMPTY");
    }

    // The manifest at `relative`, read and checked against the key; its entries by path.
    std::map<std::string, Sha256Digest> SignedEntries(const std::string& relative, const std::string& publicPem) {
        const std::string text = Slurp(root_ / relative);
        const TManifest manifest = ReadManifest(text);
        EXPECT_TRUE(
            OpenSslVerifies(publicPem, std::string_view(text).substr(0, manifest.SignedLength), manifest.Signature))
            << relative;
        EXPECT_FALSE(OpenSslVerifies(publicPem, text.substr(0, manifest.SignedLength) + " ", manifest.Signature));
        std::map<std::string, Sha256Digest> entries;
        for (const TManifestEntry& e : manifest.Entries) entries[e.Path] = e.Hash;
        return entries;
    }

    fs::path dir_, root_;
    std::string output_;
};

}  // namespace

TEST_F(FeedSignTool, MakesAKeyPairAsOpenSslWritesItAndNeverOverwritesOne) {
    const fs::path priv = dir_ / "vendor.pem", pub = dir_ / "vendor.pub.pem";
    ASSERT_EQ(Feedsign("keygen " + priv.string() + " " + pub.string()), 0) << output_;
    struct stat info {};
    ASSERT_EQ(stat(priv.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the private key is its owner's alone";
    EXPECT_NE(Slurp(priv).find("-----BEGIN PRIVATE KEY-----"), std::string::npos) << "PKCS#8";
    EXPECT_EQ(Slurp(pub), PublicOf(priv));
    EXPECT_NO_THROW(ReadFeedPublicKey(Slurp(pub)));

    const std::string before = Slurp(priv);
    EXPECT_EQ(Feedsign("keygen " + priv.string() + " " + (dir_ / "other.pub.pem").string()), 1);
    EXPECT_NE(output_.find("exists already"), std::string::npos) << output_;
    EXPECT_EQ(Slurp(priv), before);
    EXPECT_FALSE(fs::exists(dir_ / "other.pub.pem"));
}

TEST_F(FeedSignTool, SignsTheListAndEachCompanyFolderWithKeysOpenSslMade) {
    StageRoot();
    const struct {
        const char* kind;
        std::string command;
    } keys[] = {
        {"traditional", "ecparam -name prime256v1 -genkey -noout -out "},
        {"PKCS#8", "genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.kind);
        const fs::path key = dir_ / (std::string(k.kind[0] == 't' ? "traditional" : "pkcs8") + ".pem");
        OpenSsl(k.command + key.string());
        const std::string publicPem = PublicOf(key);
        ASSERT_EQ(Feedsign(key.string() + " " + root_.string()), 0) << output_;
        EXPECT_NE(output_.find("UpGradeList.sig: 3 files"), std::string::npos) << output_;

        const std::string t = "/FTPHome/TolvarService/";
        EXPECT_EQ(SignedEntries("FTPHome/TolvarService/UpGradeList.sig", publicPem),
                  (std::map<std::string, Sha256Digest>{
                      {t + "UpGradeList.txt", Sha256(Slurp(root_ / "FTPHome/TolvarService/UpGradeList.txt"))},
                      {t + "a.dll", Sha256("abc")},
                      {t + "sub/b", Sha256("b")}}))
            << "the name of a FILE line ends at its first blank, as the client reads it";
        EXPECT_EQ(
            SignedEntries("FTPHome/TolvarService/CompanyCode/ACME/Company.sig", publicPem),
            (std::map<std::string, Sha256Digest>{{t + "CompanyCode/ACME/vercheck.txt", Sha256("TolvarClient=1.4\r\n")},
                                                 {t + "CompanyCode/ACME/mark.png", Sha256("png")}}));
        EXPECT_TRUE(SignedEntries("FTPHome/TolvarService/CompanyCode/EMPTY/Company.sig", publicPem).empty());
    }
}

TEST_F(FeedSignTool, EveryManifestOfARootExpiresTheDaysAskedForAfterSigningAndSaysWhen) {
    StageRoot();
    const fs::path key = dir_ / "key.pem";
    OpenSsl("genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out " + key.string());
    const std::string publicPem = PublicOf(key);
    const struct {
        std::string options;
        int days;
    } runs[] = {{"", kDefaultValidDays}, {"--valid-days 7 ", 7}, {"--valid-days 1 ", 1}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.options);
        const ManifestTime before = ManifestNow();
        ASSERT_EQ(Feedsign(run.options + key.string() + " " + root_.string()), 0) << output_;
        const ManifestTime after = ManifestNow();
        std::set<ManifestTime> expiries;
        for (const char* manifest :
             {"FTPHome/TolvarService/UpGradeList.sig", "FTPHome/TolvarService/CompanyCode/ACME/Company.sig",
              "FTPHome/TolvarService/CompanyCode/EMPTY/Company.sig"}) {
            SignedEntries(manifest, publicPem);  // the expiry line is among the signed bytes
            expiries.insert(ReadManifest(Slurp(root_ / manifest)).Expires);
        }
        ASSERT_EQ(expiries.size(), 1u) << "one expiry for the whole root";
        const ManifestTime expires = *expiries.begin();
        EXPECT_GE(expires, before + std::chrono::days(run.days));
        EXPECT_LE(expires, after + std::chrono::days(run.days));
        EXPECT_NE(output_.find("expire " + FormatManifestTime(expires)), std::string::npos) << output_;
    }

    const std::string signedList = Slurp(root_ / "FTPHome/TolvarService/UpGradeList.sig");
    for (const char* days : {"0", "3661", "-5", "seven", "1.5", ""}) {
        SCOPED_TRACE(days);
        EXPECT_NE(Feedsign("--valid-days '" + std::string(days) + "' " + key.string() + " " + root_.string()), 0);
        EXPECT_EQ(output_.rfind("feedsign: ", 0), 0u) << output_;
        EXPECT_EQ(Slurp(root_ / "FTPHome/TolvarService/UpGradeList.sig"), signedList) << "nothing written";
    }
}

// What the build runs on the key it is given: the key alone out, or the build stops saying why.
TEST_F(FeedSignTool, TheBuildsKeyToolPassesOnTheKeyAloneAndRefusesWhatIsNoPublicKey) {
    const fs::path key = dir_ / "vendor.pem", pub = dir_ / "vendor.pub.pem";
    OpenSsl("genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out " + key.string());
    const std::string publicPem = PublicOf(key);
    Spit(pub, "# vendor key; the pass phrase is hunter2\r\n" + publicPem + "more notes\n");
    ASSERT_EQ(Run(FEEDKEY, pub.string()), 0) << output_;
    EXPECT_EQ(output_, publicPem);

    for (const auto& [file, says] : {std::pair{key, "private key"}, std::pair{dir_ / "missing.pem", "cannot read"},
                                     std::pair{dir_, "cannot read"}}) {
        EXPECT_EQ(Run(FEEDKEY, file.string()), 1) << file;
        EXPECT_EQ(output_.rfind("feedkey: ", 0), 0u) << output_;
        EXPECT_NE(output_.find(says), std::string::npos) << output_;
    }
}

TEST_F(FeedSignTool, RefusesAKeyItCannotSignWithAndLeavesTheRootAlone) {
    StageRoot();
    const fs::path key = dir_ / "key.pem";
    const struct {
        const char* what;
        std::string make;  // an openssl command that writes `key`, or a text to write there
        bool text;
    } cases[] = {
        {"P-384", "ecparam -name secp384r1 -genkey -noout -out " + key.string(), false},
        {"Ed25519", "genpkey -algorithm ed25519 -out " + key.string(), false},
        {"encrypted",
         "genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -aes256 -pass pass:secret -out " + key.string(),
         false},
        {"a public key",
         "-----BEGIN PUBLIC KEY-----\nMFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAEKSop6GCGB/v8c+YXUDlPjUPKxBk0\n"
         "vClsHIBUXQ/KXTJQ6AbteJTSdcKXIccJUcp+g0UeKDhB4QzVdz42K4w+pw==\n-----END PUBLIC KEY-----\n",
         true},
        {"no PEM at all", "not a key", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(key);
        if (c.text) Spit(key, c.make);
        else OpenSsl(c.make);
        EXPECT_EQ(Feedsign(key.string() + " " + root_.string()), 1) << output_;
        EXPECT_EQ(output_.rfind("feedsign: ", 0), 0u) << output_;
    }
    EXPECT_EQ(Feedsign((dir_ / "missing.pem").string() + " " + root_.string()), 1);
    EXPECT_FALSE(fs::exists(root_ / "FTPHome/TolvarService/UpGradeList.sig"));
}

TEST_F(FeedSignTool, RefusesAListThatPromisesWhatNoClientCanGet) {
    const fs::path key = dir_ / "key.pem";
    OpenSsl("genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out " + key.string());
    Serve("FTPHome/TolvarService/CompanyCode/ACME/mark.png", "png");
    std::string tooLong;
    for (int i = 0; i < 1000001; ++i) tooLong += "\r\n";
    const struct {
        std::string list;
        const char* said;
    } cases[] = {
        {"SPATH /TolvarService\r\nFILE missing.dll 1 2007-05-01 12:00:00\r\n", "missing.dll names no file"},
        {"FILE a.dll 1 2007-05-01 12:00:00\r\nSPATH /TolvarService\r\n", "before any SPATH"},
        {"SPATH /TolvarService/../..\r\nFILE passwd 1 2007-05-01 12:00:00\r\n", "leaves its folder"},
        {tooLong, "1000001 lines, more than the 1000000 a client reads"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        Serve("FTPHome/TolvarService/UpGradeList.txt", c.list);
        EXPECT_EQ(Feedsign(key.string() + " " + root_.string()), 1);
        EXPECT_NE(output_.find(c.said), std::string::npos) << output_;
        EXPECT_FALSE(fs::exists(root_ / "FTPHome/TolvarService/CompanyCode/ACME/Company.sig"))
            << "no manifest is written when one cannot be";
    }
    fs::remove_all(root_);
    fs::create_directories(root_);
    EXPECT_EQ(Feedsign(key.string() + " " + root_.string()), 1);
    EXPECT_NE(output_.find("nothing to sign"), std::string::npos) << output_;
}
