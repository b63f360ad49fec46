#pragma once

#include <string>
#include <string_view>

namespace engine::services::detail {

// `bytes` random bytes from the operating system's generator, as lowercase hex; empty when the generator
// fails (callers treat that as an error, never as a token).
std::string RandomHex(size_t bytes);
// SHA-256 of the text as lowercase hex: how the store keeps sign-in tokens, so its file holds no usable one.
std::string Sha256Hex(std::string_view text);

}  // namespace engine::services::detail
