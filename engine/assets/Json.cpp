#include <engine/assets/Json.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unordered_set>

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

namespace {

// Builds the value from the parser's events, so that the bounds hold while reading: the nesting depth is
// checked before a container is opened, never after a deep value exists, and a key is checked against the
// keys its object already has.
template <class BasicJson>
class BoundedBuilder {
public:
    using number_integer_t = typename BasicJson::number_integer_t;
    using number_unsigned_t = typename BasicJson::number_unsigned_t;
    using number_float_t = typename BasicJson::number_float_t;
    using string_t = typename BasicJson::string_t;
    using binary_t = typename BasicJson::binary_t;

    explicit BoundedBuilder(BasicJson& root) : root_(root) {}

    bool null() { return Put(BasicJson(nullptr)) != nullptr; }
    bool boolean(bool value) { return Put(BasicJson(value)) != nullptr; }
    bool number_integer(number_integer_t value) { return Put(BasicJson(value)) != nullptr; }
    bool number_unsigned(number_unsigned_t value) { return Put(BasicJson(value)) != nullptr; }
    bool number_float(number_float_t value, const string_t&) { return Put(BasicJson(value)) != nullptr; }
    bool string(string_t& value) {
        if (!FitsString(value)) return false;
        return Put(BasicJson(std::move(value))) != nullptr;
    }
    bool binary(binary_t&) { return Fail(JsonResult::Failure("binary values have no JSON text")); }
    bool start_object(std::size_t) { return Open(BasicJson::object()); }
    bool key(string_t& name) {
        if (!FitsString(name)) return false;
        Frame& frame = frames_.back();
        if (!frame.keys.insert(name).second) {
            return Fail(JsonResult::Failure("duplicate key \"" + name + "\""));
        }
        frame.key = std::move(name);
        return true;
    }
    bool end_object() {
        frames_.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return Open(BasicJson::array()); }
    bool end_array() {
        frames_.pop_back();
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        result_ = JsonResult::Failure(std::string("malformed JSON: ") + error.what());
        return false;
    }

    JsonResult TakeResult() { return std::move(result_); }

private:
    struct Frame {
        BasicJson* value = nullptr;
        // The object's keys so far and the one whose value comes next; unused for arrays.
        std::unordered_set<string_t> keys;
        string_t key;
    };

    // Adds a value where the parser stands. Only the innermost open container ever grows, so the
    // pointers of the frames below it stay valid.
    BasicJson* Put(BasicJson&& value) {
        if (frames_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& frame = frames_.back();
        if (frame.value->is_array()) {
            auto& array = *frame.value->template get_ptr<typename BasicJson::array_t*>();
            array.push_back(std::move(value));
            return &array.back();
        }
        auto& object = *frame.value->template get_ptr<typename BasicJson::object_t*>();
        if constexpr (requires { typename BasicJson::object_t::Container; }) {
            // The key is known to be new: append without the ordered map's linear search.
            typename BasicJson::object_t::Container& entries = object;
            entries.emplace_back(frame.key, std::move(value));
            return &entries.back().second;
        } else {
            return &object.emplace(frame.key, std::move(value)).first->second;
        }
    }

    bool Open(BasicJson&& container) {
        if (frames_.size() >= Json::kMaxDepth) {
            // No path: it would be as long as the nesting.
            result_ =
                JsonResult::Failure("JSON nested deeper than " + std::to_string(Json::kMaxDepth) + " levels");
            return false;
        }
        BasicJson* placed = Put(std::move(container));
        frames_.push_back(Frame{placed, {}, {}});
        return true;
    }

    bool FitsString(const string_t& text) {
        if (text.size() <= Json::kMaxStringBytes) return true;
        return Fail(JsonResult::Failure("a text of " + std::to_string(text.size()) +
                                        " bytes is longer than the limit of " +
                                        std::to_string(Json::kMaxStringBytes)));
    }

    // Records the error with the path of the innermost open container.
    bool Fail(JsonResult error) {
        for (std::size_t k = frames_.size(); k-- > 1;) {
            const Frame& parent = frames_[k - 1];
            if (parent.value->is_array()) {
                error.AtIndex(parent.value->size() - 1);
            } else {
                error.InField(parent.key);
            }
        }
        result_ = std::move(error);
        return false;
    }

    BasicJson& root_;
    std::vector<Frame> frames_;
    JsonResult result_;
};

template <class BasicJson>
JsonResult ParseBounded(std::string_view text, BasicJson& out) {
    if (text.size() > Json::kMaxDocumentBytes) {
        return JsonResult::Failure("a document of " + std::to_string(text.size()) +
                                   " bytes is larger than the limit of " +
                                   std::to_string(Json::kMaxDocumentBytes));
    }
    BasicJson value;
    BoundedBuilder<BasicJson> builder(value);
    try {
        if (!BasicJson::sax_parse(text.begin(), text.end(), &builder)) return builder.TakeResult();
    } catch (const std::exception& e) {
        return JsonResult::Failure(std::string("malformed JSON: ") + e.what());
    }
    out = std::move(value);
    return {};
}

template <class BasicJson>
JsonResult ParseFileBounded(const std::filesystem::path& file, BasicJson& out) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return JsonResult::Failure(file.string() + ": cannot be read: " + error.message());
    JsonResult result;
    if (size > Json::kMaxDocumentBytes) {
        result = JsonResult::Failure("a document of " + std::to_string(size) +
                                     " bytes is larger than the limit of " +
                                     std::to_string(Json::kMaxDocumentBytes));
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in) return JsonResult::Failure(file.string() + ": cannot be opened");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return JsonResult::Failure(file.string() + ": cannot be read");
        result = ParseBounded(text, out);
    }
    if (!result) result.error = file.string() + ": " + result.error;
    return result;
}

}  // namespace

JsonResult Json::Parse(std::string_view text, nlohmann::ordered_json& out) {
    return ParseBounded(text, out);
}

JsonResult Json::Parse(std::string_view text, nlohmann::json& out) {
    return ParseBounded(text, out);
}

JsonResult Json::ParseFile(const std::filesystem::path& file, nlohmann::ordered_json& out) {
    return ParseFileBounded(file, out);
}

JsonResult Json::ParseFile(const std::filesystem::path& file, nlohmann::json& out) {
    return ParseFileBounded(file, out);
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
