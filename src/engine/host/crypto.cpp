/*
 * Wraps OpenSSL for digests, hexadecimal text, random bytes, Ed25519 signatures and AES-GCM
 * sealing. OpenSSL objects sit in owning pointers, so they are freed even when a step fails and
 * Require throws. Sealing and opening share Transform, which runs the cipher, and Finish, which
 * completes or checks the tag. Input that may simply be wrong, such as a bad signature or a
 * changed message, gives false or nothing instead of an error.
 */
#include "engine/host/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <memory>

#include "base/format.h"

namespace r47 {
namespace {

// Twelve bytes is OpenSSL's default nonce length for GCM, so Transform need not set one; another
// value here would need that extra call.
constexpr int NonceSize = 12;
constexpr int TagSize = 16;

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Signer = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

void Require(bool succeeded, std::string_view step) {
    if (!succeeded) {
        throw Error(Format("{0} failed", step));
    }
}

Key PrivateKey(std::string_view bytes) {
    Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, In(bytes), bytes.size()),
            &EVP_PKEY_free);
    Require(key != nullptr, "reading the private key");
    return key;
}

enum class Direction { Decrypt, Encrypt };

// Runs the cipher over all of `input`; what is left to do is the tag.
Cipher Transform(Direction direction, std::string_view key, std::string_view nonce,
                 std::string_view input, std::string& output) {
    Cipher cipher(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // GCM gives out as many bytes as it takes in, so the output needs no room for padding.
    output.resize(input.size());
    int length = 0;
    // The checks run from left to right: the key's size is tested before OpenSSL gets the pointer,
    // since the call takes no length and would read 32 bytes whatever is there. An empty input
    // skips the update, and the tag then covers no text.
    Require(cipher && key.size() == AesGcm::KeySize &&
                EVP_CipherInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, In(key), In(nonce),
                                  direction == Direction::Encrypt) == 1 &&
                (input.empty() || EVP_CipherUpdate(cipher.get(), Out(output), &length, In(input),
                                                   static_cast<int>(input.size())) == 1),
            "running the cipher");
    return cipher;
}

// GCM has no bytes left to give at this point, so the buffer stays unused. When encrypting, this
// completes the tag; when decrypting, it compares the tag that was set, and the result is the
// verdict.
bool Finish(const Cipher& cipher) {
    unsigned char nothing[EVP_MAX_BLOCK_LENGTH];
    int length = 0;
    return EVP_CipherFinal_ex(cipher.get(), nothing, &length) == 1;
}

}  // namespace

std::string Md5Hex(std::string_view bytes) {
    std::string digest(16, '\0');
    Require(EVP_Digest(bytes.data(), bytes.size(), Out(digest), nullptr, EVP_md5(), nullptr) == 1,
            "MD5");
    return ToHex(digest);
}

std::string ToHex(std::string_view bytes) {
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string text;
    // The byte must be unsigned, or values from 128 up could turn into negative indexes. For
    // example 175 gives 175 / 16 = 10 and 175 % 16 = 15, which is "af".
    for (const unsigned char byte : bytes) {
        text += Digits[byte / 16];
        text += Digits[byte % 16];
    }
    return text;
}

std::optional<std::string> FromHex(std::string_view text) {
    std::string bytes;
    for (; text.size() >= 2; text.remove_prefix(2)) {
        unsigned char byte = 0;
        // The end pointer shows whether both characters were digits: "4g" stops after the 4 and is
        // refused. Two digits make at most 255, so the byte cannot overflow.
        if (std::from_chars(text.data(), text.data() + 2, byte, 16).ptr != text.data() + 2) {
            return std::nullopt;
        }
        bytes += static_cast<char>(byte);
    }
    // A single digit left over makes the whole text invalid. An empty text is valid and gives
    // empty bytes, which is not the same as nothing.
    return text.empty() ? std::optional(bytes) : std::nullopt;
}

std::string SecureRandomBytes(int count) {
    std::string bytes(count, '\0');
    Require(RAND_bytes(Out(bytes), count) == 1, "drawing random bytes");
    return bytes;
}

// Any 32 bytes serve as an Ed25519 private key, so random ones need no further shaping.
std::string Ed25519::NewPrivateKey() { return SecureRandomBytes(KeySize); }

std::string Ed25519::PublicKeyOf(std::string_view privateKey) {
    std::string publicKey(KeySize, '\0');
    std::size_t size = publicKey.size();
    // The temporary key lives until the end of this whole expression, long enough for the call.
    // `size` goes in as the room there is and comes back as the length written.
    Require(EVP_PKEY_get_raw_public_key(PrivateKey(privateKey).get(), Out(publicKey), &size) == 1,
            "deriving the public key");
    return publicKey;
}

std::string Ed25519::Sign(std::string_view privateKey, std::string_view message) {
    const Key key = PrivateKey(privateKey);
    const Signer signer(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    std::string signature(SignatureSize, '\0');
    std::size_t size = signature.size();
    // No digest is named because Ed25519 does its own hashing. It also takes the message in one
    // call, so there is no update step.
    Require(
        signer && EVP_DigestSignInit(signer.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
            EVP_DigestSign(signer.get(), Out(signature), &size, In(message), message.size()) == 1,
        "signing");
    return signature;
}

bool Ed25519::Verify(std::string_view publicKey, std::string_view message,
                     std::string_view signature) {
    if (publicKey.size() != KeySize || signature.size() != SignatureSize) {
        return false;
    }
    const Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, In(publicKey), KeySize),
                  &EVP_PKEY_free);
    const Signer signer(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // OpenSSL can answer 0 or a negative number on failure. Comparing with 1 makes a wrong
    // signature and an internal error both come out as false.
    return key && signer &&
           EVP_DigestVerifyInit(signer.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(signer.get(), In(signature), SignatureSize, In(message),
                            message.size()) == 1;
}

std::string AesGcm::Seal(std::string_view key, std::string_view message) {
    // Each message needs a nonce of its own: using one twice under the same key would break GCM's
    // secrecy and its tags.
    const std::string nonce = SecureRandomBytes(NonceSize);
    std::string encrypted;
    const Cipher cipher = Transform(Direction::Encrypt, key, nonce, message, encrypted);
    std::string tag(TagSize, '\0');
    Require(Finish(cipher) &&
                EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, TagSize, tag.data()) == 1,
            "sealing");
    return nonce + encrypted + tag;
}

std::optional<std::string> AesGcm::Open(std::string_view key, std::string_view sealed) {
    // The shortest sealed message is 12 + 0 + 16 = 28 bytes, which holds an empty text. The check
    // also keeps the cuts below within range. A key of the wrong size gives nothing here, while
    // Seal throws for it.
    if (key.size() != KeySize || sealed.size() < NonceSize + TagSize) {
        return std::nullopt;
    }
    // The parts are cut from both ends. Of 33 sealed bytes the last 16 are the tag, the first 12
    // the nonce, and the 5 between them the text.
    std::string tag(sealed.substr(sealed.size() - TagSize));
    sealed.remove_suffix(TagSize);
    std::string message;
    // The text is decrypted before its tag is checked, so `message` must not leave this function
    // until Finish has agreed.
    const Cipher cipher = Transform(Direction::Decrypt, key, sealed.substr(0, NonceSize),
                                    sealed.substr(NonceSize), message);
    const bool genuine =
        EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()) == 1 &&
        Finish(cipher);
    return genuine ? std::optional(message) : std::nullopt;
}

}  // namespace r47
