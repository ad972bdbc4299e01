/*
 * Keeps named secrets in one encrypted file in the data folder, with the key in a second file
 * beside it. Both are read once, when the vault is constructed; after that, reads are answered
 * from memory. A change alters a copy of all the secrets, seals that copy to disk and only then
 * lets it take the place of the set in memory.
 */
#include "engine/host/credentials.h"

#include "base/app_state.h"
#include "engine/host/crypto.h"
#include "engine/host/files.h"
#include "engine/host/json.h"

namespace r47 {
namespace {

// The file is a sealed JSON object. Secrets are any bytes, so they stand in it as hexadecimal.
class Vault {
public:
    Vault() {
        // Without its key the sealed file cannot be opened: a damaged key is said once, and
        // the next write seals the credentials anew.
        if (Files::Exists(keyFile_) && !LoadKey()) {
            return;
        }
        if (Files::Exists(file_)) {
            LoadSecrets();
        }
    }

    const Json::MemberDict& Secrets() const { return secrets_; }

    // The order matters. The key reaches its file before anything is sealed with it, or a sealed
    // file could be left that no stored key opens. `key_` and `secrets_` are set only after their
    // writes, so a write that throws leaves memory as it was.
    void Replace(Json::MemberDict secrets) {
        if (key_.empty()) {
            const std::string key = SecureRandomBytes(AesGcm::KeySize);
            Files::Write(keyFile_, key, Files::Access::OwnerOnly);
            key_ = key;
        }
        Files::Write(file_, AesGcm::Seal(key_, Json::Object(secrets).ToString()),
                     Files::Access::OwnerOnly);
        secrets_ = std::move(secrets);
    }

private:
    bool LoadKey() {
        try {
            std::string key = Files::Read(keyFile_);
            if (key.size() != AesGcm::KeySize) {
                throw FormatError("it is no key");
            }
            key_ = std::move(key);
            return true;
        } catch (const Error& error) {
            Files::SetAside(keyFile_, error.what());
            return false;
        }
    }

    void LoadSecrets() {
        try {
            // Without a key file `key_` is empty, and Open answers that with nothing, so a sealed
            // file that has lost its key is set aside too.
            const std::optional<std::string> text = AesGcm::Open(key_, Files::Read(file_));
            if (!text) {
                throw FormatError(Format("{0} does not open it", keyFile_.filename().string()));
            }
            secrets_ = Json::Parse(*text).Members();
        } catch (const Error& error) {
            Files::SetAside(file_, error.what());
        }
    }

    std::filesystem::path keyFile_ = Folders::Data() / "credentials.key";
    std::filesystem::path file_ = Folders::Data() / "credentials.bin";
    std::string key_;
    Json::MemberDict secrets_;
};

}  // namespace

std::optional<std::string> CredentialStore::Read(std::string_view key) {
    const Json* secret = AppState<Vault>().Secrets().Find(key);
    // A stored text that is not hexadecimal reads as nothing, just like a secret that is not
    // there.
    return secret ? FromHex(secret->AsString()) : std::nullopt;
}

void CredentialStore::Write(std::string_view key, std::string_view secret) {
    Json::MemberDict secrets = AppState<Vault>().Secrets();
    secrets.Set(key, ToHex(secret));
    AppState<Vault>().Replace(std::move(secrets));
}

void CredentialStore::Delete(std::string_view key) {
    // Only when Remove reports a change is the whole set sealed again.
    if (Json::MemberDict secrets = AppState<Vault>().Secrets(); secrets.Remove(key)) {
        AppState<Vault>().Replace(std::move(secrets));
    }
}

}  // namespace r47
