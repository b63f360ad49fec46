/*
 * Makes identifiers from two 64-bit draws of a generator that each thread seeds once, on its first
 * call, so concurrent callers share no state and need no lock.
 */
#include <engine/core/Guid.h>

#include <cstdint>
#include <random>

namespace engine {

namespace {

std::mt19937_64& ThreadGenerator() {
    thread_local std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    return generator;
}

}  // namespace

std::string NewGuid() {
    std::mt19937_64& generator = ThreadGenerator();
    uint8_t bytes[16];
    for (int half = 0; half < 2; ++half) {
        uint64_t word = generator();
        for (int i = 0; i < 8; ++i) {
            // Low byte first by shifting, so the result does not depend on the machine's byte
            // order.
            bytes[half * 8 + i] = static_cast<uint8_t>(word & 0xFF);
            word >>= 8;
        }
    }
    // Version 4 (random) in the high nibble of byte 6, variant 10xx in the top bits of byte 8.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);

    static constexpr char kHex[] = "0123456789abcdef";
    std::string text(32, '0');
    for (std::size_t i = 0; i < 16; ++i) {
        // High nibble first: byte 6 holding 0x4A gives "4a" at text[12] and text[13].
        text[2 * i] = kHex[bytes[i] >> 4];
        text[2 * i + 1] = kHex[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace engine
