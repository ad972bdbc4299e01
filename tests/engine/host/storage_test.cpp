/*
 * Checks what the engine keeps on disk, namely plain files, settings, credentials and the device's
 * identifier, along with the cryptography and the opening of web addresses. ResetAppState stands
 * in for a restart: it drops what is held in memory, so a value read after it has to come from
 * disk. Faults that are logged rather than thrown are claimed through TestLog::ExpectError.
 */
#include "engine/host/credentials.h"
#include "engine/host/crypto.h"
#include "engine/host/device.h"
#include "engine/host/files.h"
#include "engine/host/settings.h"
#include "engine/scene/frame_loop.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

namespace fs = std::filesystem;

TEST(FilesTest, ReplacesWholeFilesAndLeavesNothingBehindOnFailure) {
    const fs::path file = TestFolder() / "a/b/note";
    Files::Write(file, "first, and longer");
    // Shorter than the first text, so any of the old content left at the end would show; the zero
    // byte must be kept as well.
    Files::Write(file, std::string("se\0cond", 7));
    EXPECT_EQ(Files::Read(file), std::string("se\0cond", 7));

    EXPECT_THAT([&] { Files::Write(TestFolder() / "a/b", "x"); }, Fails<FileError>("a/b"));
    EXPECT_THAT([&] { Files::Read(TestFolder() / "a"); }, Fails<FileError>("cannot read"));
    // The failed write over a folder must leave no temporary file, so the note is all there is.
    EXPECT_EQ(Files::ListAll(TestFolder()), List<fs::path>{file});

    Files::Delete(file);
    // Deleting a file that is already gone is not an error.
    Files::Delete(file);
    EXPECT_THAT([&] { Files::Read(file); }, Fails<FileError>("note"));
    EXPECT_TRUE(Files::ListAll(TestFolder() / "missing").IsEmpty());
}

TEST(FilesTest, KnowsWhichPathsLeaveTheirFolder) {
    // Dots are harmless as part of a longer name; only a part that is exactly ".." climbs.
    for (const char* path : {"a", "a/b.c", "..a/b..", "路灯"}) {
        EXPECT_TRUE(Files::StaysInside(path)) << path;
    }
    // Refused by form, not by where the path ends up: "a/.." would stay inside, and a backslash
    // counts as a separator on some systems.
    for (const char* path : {"", "/a", "../a", "a/../../b", "a/..", "a//b", "..\\a"}) {
        EXPECT_FALSE(Files::StaysInside(path)) << path;
    }
    EXPECT_FALSE(Files::IsPlainName("a/b"));
    EXPECT_FALSE(Files::IsPlainName(std::string("a\0b", 3)));
}

TEST(SettingsTest, ChangesReachTheDiskInTheNextFrameOrAtTheEnd) {
    const fs::path file = TestFolder() / "data-home/r47/settings.json";
    StoredSettings::SetInt("level", 3);
    StoredSettings::SetString("gone", "x");
    FrameLoop::Step(0.1F);
    EXPECT_THAT(Files::Read(file), testing::HasSubstr("gone"));

    StoredSettings::DeleteKey("gone");
    StoredSettings::SetString("name", "刘备\n\"7\"");
    // No frame has run since the last two changes, so the reset itself has to write them.
    ResetAppState();
    EXPECT_EQ(StoredSettings::GetInt("level"), 3);
    EXPECT_EQ(StoredSettings::GetString("name"), "刘备\n\"7\"");
    EXPECT_FALSE(StoredSettings::HasKey("gone"));
    // A value of the other type counts as missing and gives the default, without any conversion.
    EXPECT_EQ(StoredSettings::GetInt("name", -1), -1);
    EXPECT_EQ(StoredSettings::GetString("level", "none"), "none");

    StoredSettings::DeleteAll();
    ResetAppState();
    EXPECT_FALSE(StoredSettings::HasKey("level"));
}

TEST(SettingsTest, ADamagedFileIsSetAsideAndReported) {
    // An object left open, valid JSON that is not an object, and an empty file.
    for (const char* damaged : {R"({"level": 3)", "[1]", ""}) {
        Files::Write(Folders::Data() / "settings.json", damaged);
        EXPECT_EQ(StoredSettings::GetInt("level", 1), 1);
        EXPECT_EQ(Files::Read(Folders::Data() / "settings.json.damaged"), damaged);
        // Settings are read once and then held, so without a reset the next damaged file would go
        // unnoticed.
        ResetAppState();
    }
    TestLog::ExpectError("settings.json is damaged");
}

TEST(SettingsTest, ValuesLastForTheRunWhenTheyCannotBeWritten) {
    Files::Write(TestFolder() / "file", "");
    // The data folder would lie beneath a plain file, so it cannot be created and every write
    // fails.
    Folders::SetData(TestFolder() / "file/data");
    StoredSettings::SetInt("level", 3);
    StoredSettings::Save();
    EXPECT_EQ(StoredSettings::GetInt("level"), 3);
    TestLog::ExpectError("cannot write");
}

TEST(CredentialsTest, SecretsLastButAreNotReadableOnDisk) {
    // The last byte is not valid UTF-8, so the store has to treat secrets as raw bytes.
    const std::string secret = "hunter2\xFF";
    CredentialStore::Write("pass", secret);
    CredentialStore::Write("token", "t");
    CredentialStore::Delete("token");
    ResetAppState();
    EXPECT_EQ(CredentialStore::Read("pass"), secret);
    EXPECT_EQ(CredentialStore::Read("token"), std::nullopt);

    ASSERT_EQ(Files::ListAll(Folders::Data()).Count(), 2);
    for (const fs::path& file : Files::ListAll(Folders::Data())) {
        // Only the owner may read or write either file, the one with the key and the one with the
        // entries.
        EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600)) << file;
        EXPECT_FALSE(Contains(Files::Read(file), "hunter2"));
        // Looks for the hexadecimal form too, since merely encoding the secret would pass the
        // check above.
        EXPECT_FALSE(Contains(Files::Read(file), ToHex("hunter2")));
    }
}

TEST(CredentialsTest, StartsAfreshWhenEitherFileIsDamaged) {
    for (const char* name : {"credentials.key", "credentials.bin"}) {
        CredentialStore::Write("pass", "old");
        ResetAppState();
        // Dropping the first byte shifts all the rest. Either file alone makes the old secrets
        // unreadable, yet new ones must be stored and last.
        Files::Write(Folders::Data() / name, Files::Read(Folders::Data() / name).substr(1));
        EXPECT_EQ(CredentialStore::Read("pass"), std::nullopt);
        CredentialStore::Write("pass", "new");
        ResetAppState();
        EXPECT_EQ(CredentialStore::Read("pass"), "new");
        TestLog::ExpectError(Format("{0} is damaged", name));
    }
}

TEST(CryptoTest, MatchesThePublishedVectors) {
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // RFC 8032, test 2.
    const auto key = FromHex("4ccd089b28ff96da9db6c346ec114e0f5b8a319f35aba624da8cf6ed4fb8a6fb");
    EXPECT_EQ(ToHex(Ed25519::PublicKeyOf(*key)),
              "3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c");
    // Compares the first 12 bytes of the signature.
    EXPECT_THAT(ToHex(Ed25519::Sign(*key, "r")), testing::StartsWith("92a009a9f0d4cab8720e820b"));
    // An odd number of digits, letters beyond f, a sign and a prefix are each refused, where a
    // number parser might accept some of them.
    for (const char* text : {"abc", "zz", "-1", "0x"}) {
        EXPECT_EQ(FromHex(text), std::nullopt) << text;
    }
}

TEST(CryptoTest, NoticesAnyChange) {
    const std::string key = Ed25519::NewPrivateKey();
    const std::string publicKey = Ed25519::PublicKeyOf(key);
    const std::string signature = Ed25519::Sign(key, "script");
    EXPECT_TRUE(Ed25519::Verify(publicKey, "script", signature));
    // The last letters, t and u, differ in a single bit.
    EXPECT_FALSE(Ed25519::Verify(publicKey, "scripu", signature));
    EXPECT_FALSE(Ed25519::Verify(publicKey, "script", signature.substr(1)));
    EXPECT_FALSE(Ed25519::Verify("", "script", signature));
    EXPECT_FALSE(
        Ed25519::Verify(Ed25519::PublicKeyOf(Ed25519::NewPrivateKey()), "script", signature));

    const std::string sealed = AesGcm::Seal(key, "secret");
    EXPECT_EQ(AesGcm::Open(key, sealed), "secret");
    // Sealing the same text twice must not give the same bytes, or an onlooker could tell that two
    // secrets are equal.
    EXPECT_NE(AesGcm::Seal(key, "secret"), sealed);
    // Flips the lowest bit of each byte in turn, so no part of the sealed text, wherever it lies,
    // can change unnoticed.
    for (std::size_t i = 0; i < sealed.size(); ++i) {
        std::string changed = sealed;
        changed[i] ^= 1;
        EXPECT_EQ(AesGcm::Open(key, changed), std::nullopt) << i;
    }
}

TEST(DeviceTest, TheIdentifierBelongsToTheInstallation) {
    const std::string first = Device::UniqueIdentifier();
    ResetAppState();
    EXPECT_EQ(Device::UniqueIdentifier(), first);
    // Drops the identifier held in memory, so that the new folder is really consulted; finding
    // none there, the device makes another.
    ResetAppState();
    Folders::SetData(TestFolder() / "other");
    EXPECT_NE(Device::UniqueIdentifier(), first);
}

TEST(DeviceTest, OpensOnlyWebAddresses) {
    List<std::string> opened;
    Device::SimulateBrowser(Unowned([&](const std::string& url) { opened.Add(url); }));
    // Blanks around the address are trimmed and the scheme may be in capitals. The others could
    // make the system's opener run a program or read an option, so they must never reach it.
    for (const char* url : {" HTTPS://example.com/a", "file:///bin/sh", "--help", "run.desktop"}) {
        Device::OpenUrl(url);
    }
    EXPECT_EQ(opened, List<std::string>{"HTTPS://example.com/a"});
    TestLog::ExpectError("is not a web address");
}

}  // namespace
}  // namespace r47
