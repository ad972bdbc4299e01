// Digests, signatures and encryption. Keys, signatures and messages are raw bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace r47 {

// 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

std::string ToHex(std::string_view bytes);
// Nothing unless the text is pairs of hexadecimal digits.
std::optional<std::string> FromHex(std::string_view text);

// Fit for keys.
std::string SecureRandomBytes(int count);

namespace Ed25519 {

constexpr int KeySize = 32;
constexpr int SignatureSize = 64;

std::string NewPrivateKey();

// These two throw for a key of the wrong size.
std::string PublicKeyOf(std::string_view privateKey);
std::string Sign(std::string_view privateKey, std::string_view message);

// False also for a key or a signature of the wrong size.
bool Verify(std::string_view publicKey, std::string_view message, std::string_view signature);

}  // namespace Ed25519

// AES-256 in GCM mode. A sealed message is a fresh nonce, the cipher text and the tag.
namespace AesGcm {

constexpr int KeySize = 32;

std::string Seal(std::string_view key, std::string_view message);
// Nothing for another key, or when any byte was changed.
std::optional<std::string> Open(std::string_view key, std::string_view sealed);

}  // namespace AesGcm
}  // namespace r47
