// Any bytes through the engine's JSON layer: parsing under its bounds, both value kinds agreeing, what the
// engine writes reading back the same, and a record of every field kind read, written and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include <engine/assets/Json.h>
#include <engine/core/Log.h>

namespace {

// The gap between the two values means that input can hold numbers, such as 1, that match no
// enumerator.
enum class Kind : std::uint8_t { A = 0, B = 3 };

struct Part {
    int level = 1;
    std::string alias;
};
ENGINE_SERIALIZE(Part, level, alias)

struct Document {
    bool flag = false;
    Kind kind = Kind::A;
    std::int8_t tiny = 0;
    std::uint16_t small = 0;
    int normal = 0;
    std::int64_t big = 0;
    std::uint64_t huge = 0;
    float ratio = 0;
    double precise = 0;
    std::string text;
    std::vector<int> numbers;
    std::vector<Part> parts;
    std::array<float, 2> pair{};
    std::map<std::string, Part> named;
    std::optional<int> maybe;
    engine::Vector2 position;
    engine::Color tint;
    engine::Rect area;
    nlohmann::ordered_json extra;
};
// A field takes part in reading and writing only if it is listed here as well as declared above.
ENGINE_SERIALIZE(Document, flag, kind, tiny, small, normal, big, huge, ratio, precise, text, numbers, parts,
                 pair, named, maybe, position, tint, area, extra)

void Check(bool condition) {
    // Aborting makes the fuzzer record the input as a crash, and unlike assert it also works in
    // builds that define NDEBUG.
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A view of the fuzzer's buffer, which has no terminating zero and is valid only during this
    // call.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::ordered_json ordered;
    nlohmann::json sorted;
    const engine::JsonResult orderedResult = engine::Json::Parse(text, ordered);
    const engine::JsonResult sortedResult = engine::Json::Parse(text, sorted);
    Check(orderedResult.ok == sortedResult.ok);
    Check(orderedResult.ok || !orderedResult.error.empty());
    if (orderedResult) {
        nlohmann::ordered_json again;
        Check(static_cast<bool>(engine::Json::Parse(engine::Json::Dump(ordered), again)));
        Check(again == ordered);
    }

    Document record;
    // Input that does not fit the record is simply passed over; only an accepted record has to
    // survive the round trip.
    if (engine::Json::FromJson(text, record)) {
        const std::string written = engine::Json::ToJson(record);
        Document reread;
        const engine::JsonResult result = engine::Json::FromJson(written, reread);
        Check(result.ok);
        // The written texts are compared because the record has no equality of its own. The first
        // writing already fills in defaults for absent fields, so the second must match it
        // exactly.
        Check(engine::Json::ToJson(reread) == written);
    }
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Runs once before the first input, so it covers the whole run.
    engine::Log::SetQuiet(true);
    return 0;
}
