#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include <engine/services/DocumentData.h>
#include <engine/services/TaskResult.h>

namespace engine::services {

// The operations through which the shared rating list changes. The store computes every new value from
// what it holds, so no client can write a total of its own. Each row of "rating_list/ratingDoc" is a
// field named by the publisher's id whose value is the JSON text of the publisher's rating entry
// ("_userID", "_missionsStarted", "_missionsCompleted", "_playerRating", "_playerRatingsCount").
class CheckedOperations {
public:
    // A hirer records one mission for a publisher: args {"publisherId", "completed": bool, "rating": 0..5}.
    // Started +1, completed +1 when completed, a non-zero rating folded into the running average.
    static constexpr std::string_view kRecordWingmanMission = "recordWingmanMission";
    // The publisher's own row: created with no missions, rating 2.5 and no ratings, or, when it exists,
    // its missions set back to 0 with its rating kept. No args.
    static constexpr std::string_view kPublishWingmanRating = "publishWingmanRating";
    // The publisher's own missions back to 0 (rating kept); refused when the row does not exist. No args.
    static constexpr std::string_view kResetWingmanMissions = "resetWingmanMissions";

    static constexpr std::string_view kRatingDocumentPath = "rating_list/ratingDoc";

    // Which document an operation changes, or nullopt for an unknown operation.
    static std::optional<std::string> TargetPath(std::string_view operation);

    // Computes the rating document after `operation` by user `uid`, from the stored one (nullopt when
    // missing). Faulted with a text when the operation is unknown, its arguments are bad or the caller may
    // not do it.
    static TaskValue<DocumentData> Apply(std::string_view uid, std::string_view operation,
                                         const nlohmann::json& args,
                                         const std::optional<DocumentData>& stored);
};

}  // namespace engine::services
