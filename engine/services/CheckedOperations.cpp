#include <engine/services/CheckedOperations.h>

#include <engine/services/AccessRules.h>

namespace engine::services {

namespace {

using Json = nlohmann::ordered_json;

struct RatingRow {
    std::string userId;
    int64_t missionsStarted = 0;
    int64_t missionsCompleted = 0;
    double playerRating = 2.5;
    int64_t playerRatingsCount = 0;
};

constexpr double kStartRating = 2.5;
constexpr int kMaxRating = 5;

std::optional<RatingRow> ReadRow(const DocumentData& doc, const std::string& uid, std::string& error) {
    auto it = doc.find(uid);
    if (it == doc.end()) return std::nullopt;
    RatingRow row;
    row.userId = uid;
    Json parsed = it->is_string() ? ParseDocumentText(it->get<std::string>()) : *it;
    if (!parsed.is_object()) {
        error = "the rating row of '" + uid + "' is not a JSON object";
        return std::nullopt;
    }
    auto number = [&](const char* key, auto& out) {
        auto field = parsed.find(key);
        if (field != parsed.end() && field->is_number()) out = field->get<std::decay_t<decltype(out)>>();
    };
    number("_missionsStarted", row.missionsStarted);
    number("_missionsCompleted", row.missionsCompleted);
    number("_playerRating", row.playerRating);
    number("_playerRatingsCount", row.playerRatingsCount);
    // A count below zero would divide by zero in the next average; such a row starts its average afresh.
    if (row.playerRatingsCount < 0) row.playerRatingsCount = 0;
    return row;
}

std::string RowText(const RatingRow& row) {
    Json out = Json::object();
    out["_userID"] = row.userId;
    out["_missionsStarted"] = row.missionsStarted;
    out["_missionsCompleted"] = row.missionsCompleted;
    out["_playerRating"] = static_cast<float>(row.playerRating);
    out["_playerRatingsCount"] = row.playerRatingsCount;
    return out.dump();
}

}  // namespace

std::optional<std::string> CheckedOperations::TargetPath(std::string_view operation) {
    if (operation == kRecordWingmanMission || operation == kPublishWingmanRating ||
        operation == kResetWingmanMissions) {
        return std::string(kRatingDocumentPath);
    }
    return std::nullopt;
}

TaskValue<DocumentData> CheckedOperations::Apply(std::string_view uidView, std::string_view operation,
                                                 const nlohmann::json& args,
                                                 const std::optional<DocumentData>& stored) {
    using Result = TaskValue<DocumentData>;
    const std::string uid(uidView);
    const std::string op(operation);
    if (!TargetPath(operation)) return Result::Failure("unknown operation '" + op + "'");
    if (uid.empty()) return Result::Failure(op + " refused: not signed in");
    DocumentData doc = stored && stored->is_object() ? *stored : DocumentData::object();
    std::string error;

    if (operation == kRecordWingmanMission) {
        if (!args.is_object() || !args.contains("publisherId") || !args["publisherId"].is_string() ||
            !args.contains("completed") || !args["completed"].is_boolean() || !args.contains("rating") ||
            !args["rating"].is_number_integer()) {
            return Result::Failure(op + " refused: needs publisherId (text), completed (bool), rating (0-5)");
        }
        const std::string publisher = args["publisherId"].get<std::string>();
        const int64_t rating = args["rating"].get<int64_t>();
        if (!AccessRules::IsValidUserId(publisher)) return Result::Failure(op + " refused: bad publisher id");
        if (rating < 0 || rating > kMaxRating) return Result::Failure(op + " refused: a rating is 0 to 5");
        // A publisher is paid by the missions started on their row; counting their own would print money.
        if (publisher == uid)
            return Result::Failure(op + " refused: a publisher cannot record their own mission");
        auto row = ReadRow(doc, publisher, error);
        if (!error.empty()) return Result::Failure(op + " refused: " + error);
        if (!row) return Result::Failure(op + " refused: no rating row for '" + publisher + "'");
        row->missionsStarted += 1;
        if (args["completed"].get<bool>()) row->missionsCompleted += 1;
        if (rating != 0) {
            row->playerRating = (row->playerRating * static_cast<double>(row->playerRatingsCount) +
                                 static_cast<double>(rating)) /
                                static_cast<double>(row->playerRatingsCount + 1);
            row->playerRatingsCount += 1;
        }
        doc[publisher] = RowText(*row);
        return Result::Success(std::move(doc));
    }

    auto row = ReadRow(doc, uid, error);
    if (!error.empty()) return Result::Failure(op + " refused: " + error);
    if (operation == kResetWingmanMissions && !row) {
        return Result::Failure(op + " refused: no rating row for '" + uid + "'");
    }
    if (!row) {
        row = RatingRow{};
        row->userId = uid;
        row->playerRating = kStartRating;
    }
    row->missionsStarted = 0;
    row->missionsCompleted = 0;
    doc[uid] = RowText(*row);
    return Result::Success(std::move(doc));
}

}  // namespace engine::services
