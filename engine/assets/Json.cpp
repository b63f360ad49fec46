#include <engine/assets/Json.h>

#include <charconv>
#include <system_error>

namespace engine {

JsonResult JsonResult::Failure(std::string message) {
    JsonResult result;
    result.ok = false;
    result.error = std::move(message);
    return result;
}

void JsonResult::PrefixPath(std::string_view segment) {
    if (ok) return;
    std::string prefix(segment);
    if (pathLength_ == 0) {
        error.insert(0, prefix + ": ");
    } else if (error.front() == '[') {
        error.insert(0, prefix);
    } else {
        prefix += '.';
        error.insert(0, prefix);
    }
    pathLength_ += prefix.size();
}

JsonResult& JsonResult::InField(std::string_view name) {
    PrefixPath(name);
    return *this;
}

JsonResult& JsonResult::AtIndex(std::size_t index) {
    PrefixPath("[" + std::to_string(index) + "]");
    return *this;
}

JsonResult& JsonResult::AtKey(std::string_view key) {
    // Quoted, because a key may contain dots or brackets of its own.
    PrefixPath("[\"" + std::string(key) + "\"]");
    return *this;
}

JsonResult Json::Parse(std::string_view text, nlohmann::ordered_json& out) {
    try {
        out = nlohmann::ordered_json::parse(text.begin(), text.end());
        return {};
    } catch (const nlohmann::json::exception& e) {
        return JsonResult::Failure(std::string("malformed JSON: ") + e.what());
    }
}

std::string Json::Dump(const nlohmann::ordered_json& value, bool prettyPrint) {
    return value.dump(prettyPrint ? 4 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

namespace json_detail {

double FloatToShortestDouble(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    // The shortest decimal text of the float, read as a double, prints as that same short text.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    double shortest = 0.0;
    const auto read = std::from_chars(buffer, written.ptr, shortest);
    // Rounding the text to a double could in theory land exactly on a tie between two floats; the exact
    // value of the float always reads back, so fall back to it rather than risk a changed number.
    if (written.ec != std::errc() || read.ec != std::errc() || static_cast<float>(shortest) != value) {
        return static_cast<double>(value);
    }
    return shortest;
}

JsonResult TypeMismatch(std::string_view expected, const Value& got) {
    return JsonResult::Failure("expected " + std::string(expected) + ", got " + got.type_name());
}

JsonResult IntegerOutOfRange(std::string_view range, const Value& got) {
    return JsonResult::Failure("expected integer in [" + std::string(range) + "], got " + got.dump());
}

}  // namespace json_detail

}  // namespace engine
