// The vendor's public key as a build carries it: a PEM file as OpenSSL writes it.
#include <gtest/gtest.h>

#include "feed/FeedKey.h"

using namespace tolvar;

namespace {

// Public keys made with `openssl ecparam -genkey` and `openssl ec -pubout` (the private halves
// were thrown away).
const std::string kP256 =
    "-----BEGIN PUBLIC KEY-----\n"
    "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAEKSop6GCGB/v8c+YXUDlPjUPKxBk0\n"
    "vClsHIBUXQ/KXTJQ6AbteJTSdcKXIccJUcp+g0UeKDhB4QzVdz42K4w+pw==\n"
    "-----END PUBLIC KEY-----\n";
const std::string kP384 =
    "-----BEGIN PUBLIC KEY-----\n"
    "MHYwEAYHKoZIzj0CAQYFK4EEACIDYgAEN2XtpeFHpmd9LetDGD/sHAn/MgQD2dvU\n"
    "SF2fRDpMYJdqC87lU9DV4xRJtqT5W3vBlFQDUFPR5rPfL+4oIA0HizEtjXdMzidB\n"
    "JrEsEwW0CMp4JU8txCn/AxJjsooa6AGv\n"
    "-----END PUBLIC KEY-----\n";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

}  // namespace

TEST(FeedKey, ReadsTheP256PointOfAPublicKeyFile) {
    const EcPublicPoint point = ReadFeedPublicKey(kP256);
    EXPECT_EQ(point[0], 0x29);
    EXPECT_EQ(point[31], 0x32);  // the last byte of X
    EXPECT_EQ(point[63], 0xa7);
    // CR LF line ends and text around the block, as a file edited on Windows may have.
    std::string windows = "A key for Tolvar\r\n";
    for (char c : kP256) windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(ReadFeedPublicKey(windows + "the end\r\n"), point);
}

TEST(FeedKey, ABuildCarriesTheKeyWrittenAgainFromItsPointAndNothingBesideIt) {
    EXPECT_EQ(FeedPublicKeyPem(ReadFeedPublicKey(kP256)), kP256) << "byte for byte as OpenSSL writes it";
    std::string around = "Vendor key, made 2024-05-01. Pass phrase of the signing box: hunter2\r\n";
    for (char c : kP256) around += c == '\n' ? std::string("\r\n") : std::string(1, c);
    around += "-----BEGIN NOTE-----\r\nkeep this file safe\r\n";
    const std::string canonical = CanonicalFeedKey(around);
    EXPECT_EQ(canonical, kP256);
    EXPECT_EQ(canonical.find("hunter2"), std::string::npos);
    // A block whose lines were folded otherwise reads as the same key and is written the usual way.
    const std::string folded = Replaced(Replaced(kP256, "\nvClsHIBU", "vClsHIBU\n"), "4w+pw==\n", "4w+pw==");
    EXPECT_EQ(CanonicalFeedKey(folded + "\n"), kP256);
    EXPECT_THROW(CanonicalFeedKey("nothing"), EFeedKeyError);

    // The same key however its file is written; another key, or no key, is not it.
    EXPECT_TRUE(SameFeedKey(around, folded));
    EXPECT_FALSE(SameFeedKey(kP256, kP384));
    EXPECT_FALSE(SameFeedKey(kP256, ""));
}

TEST(FeedKey, RefusesAnythingButTheP256PublicKey) {
    const struct {
        const char* what;
        std::string pem;
    } cases[] = {
        {"empty", ""},
        {"a private key", "-----BEGIN PRIVATE KEY-----\nMIGHAgEAMBMGByqGSM49\n-----END PRIVATE KEY-----\n"},
        {"a traditional private key", "-----BEGIN EC PRIVATE KEY-----\nMHcCAQEE\n-----END EC PRIVATE KEY-----\n"},
        {"a public key beside a private one", kP256 + "-----BEGIN PRIVATE KEY-----\n-----END PRIVATE KEY-----\n"},
        {"another curve", kP384},
        {"no end line", kP256.substr(0, kP256.find("-----END"))},
        {"a damaged byte of the curve",
         Replaced(kP256, "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcD", "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQgD")},
        {"a character outside Base64", Replaced(kP256, "vClsHIBU", "vCl*HIBU")},
        {"a line missing", Replaced(kP256, "vClsHIBUXQ/KXTJQ6AbteJTSdcKXIccJUcp+g0UeKDhB4QzVdz42K4w+pw==\n", "")},
        {"padding inside", Replaced(kP256, "MFkw", "MF=w")},
    };
    for (const auto& c : cases) EXPECT_THROW(ReadFeedPublicKey(c.pem), EFeedKeyError) << c.what;
    try {
        ReadFeedPublicKey(cases[1].pem);
    } catch (const EFeedKeyError& e) {
        EXPECT_NE(e.Message().find("private key"), std::string::npos) << e.Message();
    }
}
