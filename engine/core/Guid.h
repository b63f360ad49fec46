#pragma once

#include <string>

namespace engine {

// A new random identifier as 32 lowercase hexadecimal digits without hyphens (a version-4 GUID), used as
// item ids and other keys in save records. It draws from its own generator seeded by the operating system,
// never from Random, so creating ids does not disturb seeded sequences. Thread-safe.
std::string NewGuid();

}  // namespace engine
