// The shared wingman documents of FirebaseManager: the published ships, the wingman list and the rating
// list. Everything read here was written by other players' games and is checked before it is used.
#include <cmath>
#include <string>
#include <utility>

#include <engine/core/Log.h>
#include <engine/services/AccessRules.h>
#include <engine/services/CheckedOperations.h>
#include <engine/services/DocumentDatabase.h>

#include "data/DataManager.h"
#include "data/FirebaseManager.h"

namespace {

using engine::services::AccessRules;
using engine::services::CheckedOperations;
using engine::services::DocumentData;
using engine::services::DocumentSnapshot;
using engine::services::TaskResult;
using engine::services::TaskValue;

// One document per publisher, named by the user id. The list document instead holds one field per
// player, with the user id as the field name.
constexpr const char* kWingmanShips = "wingman_ships";
constexpr const char* kListDocument = "highscores/wingmanDoc";

// A field of a shared list document as the record it holds: JSON text in the game's own form.
template <class Row>
std::optional<Row> ReadRow(const std::string& field, const DocumentData& value, const char* listName) {
    // The type is tested first because get on a value of another type would throw. A bad row costs
    // only itself: both list readers go on with the next field when nullopt comes back.
    if (!value.is_string()) {
        engine::Log::Warning(std::string(listName) + " row '" + field + "' is not JSON text; skipped");
        return std::nullopt;
    }
    Row row;
    const engine::JsonResult read = engine::Json::FromJson(value.get<std::string>(), row);
    if (!read) {
        engine::Log::Warning(std::string(listName) + " row '" + field + "' cannot be read (" + read.error +
                             "); skipped");
        return std::nullopt;
    }
    return row;
}

// One part of a published ship document into its record; the error names the part.
template <class T>
engine::JsonResult ReadPart(const DocumentData& doc, const char* part, T& out) {
    // An absent part and one that is not text give the same error, so FromJson is handed nothing
    // but strings.
    const auto it = doc.find(part);
    if (it == doc.end() || !it->is_string())
        return engine::JsonResult::Failure(std::string(part) + " is missing");
    engine::JsonResult result = engine::Json::FromJson(it->get<std::string>(), out);
    // Adds the part's name to a parse error, so the log line in GetAndSetWingmanShipData tells
    // which of the four texts was bad.
    if (!result) result.InField(part);
    return result;
}

}  // namespace

// The gate for the wingman requests, reads included. It returns the signed-in user's id, or an
// empty string after logging the reason. Writers use the id as a document or field name, so an id
// that fails IsValidUserId is stopped here before it can become part of a path.
std::string FirebaseManager::WingmanWriter(const char* operation) const {
    if (!FirestoreDB || !ClientsAlive()) {
        engine::Log::Error(std::string(operation) + " failed: there is no database");
        return "";
    }
    const std::string uid = GetUserID();
    if (uid.empty() || !AccessRules::IsValidUserId(uid)) {
        engine::Log::Error(std::string(operation) + " failed: nobody is signed in");
        return "";
    }
    return uid;
}

// Publishes the ship as the signed-in user's own document. done may be empty; if the gate refuses,
// it is called before this method returns, otherwise when the store answers.
void FirebaseManager::SaveWingmanData(const FirestoreWingmanShipData& ship,
                                      engine::services::ResultCallback done) {
    const std::string uid = WingmanWriter("SaveWingmanData");
    if (uid.empty()) {
        if (done) done(TaskResult::Failure("not signed in or no database"));
        return;
    }
    // The caller's userID is ignored. If user "xyz" passes a ship marked "abc", the copy is stored
    // under "xyz" with userID "xyz"; otherwise GetAndSetWingmanShipData would refuse it, as it
    // compares the field with the document's name.
    FirestoreWingmanShipData own = ship;
    own.userID = uid;
    // Overwriting replaces the whole document, so no part of a previously published ship stays
    // beside the new ones.
    FirestoreDB->Collection(kWingmanShips)
        .Document(uid)
        .SetAsync(engine::services::ToDocument(own), engine::services::SetOptions::Overwrite(),
                  [done = std::move(done)](const TaskResult& result) {
                      if (!result.IsCompleted())
                          engine::Log::Error("saving the wingman ship failed: " + result.error);
                      if (done) done(result);
                  });
}

// The JSON text is stored as given. It has to name the signed-in user itself, because
// RefuseWingmanRow drops a row whose user id differs from its field name.
void FirebaseManager::SaveWingmanListEntry(const std::string& json, engine::services::ResultCallback done) {
    const std::string uid = WingmanWriter("SaveWingmanListEntry");
    if (uid.empty()) {
        if (done) done(TaskResult::Failure("not signed in or no database"));
        return;
    }
    DocumentData fields = DocumentData::object();
    fields[uid] = json;
    // The document is shared by all players. Merging just the field named uid leaves the other
    // rows alone; a plain overwrite would delete them.
    FirestoreDB->Document(kListDocument)
        .SetAsync(std::move(fields), engine::services::SetOptions::MergeFields({uid}),
                  [done = std::move(done)](const TaskResult& result) {
                      if (!result.IsCompleted())
                          engine::Log::Error("saving the wingman list row failed: " + result.error);
                      if (done) done(result);
                  });
}

// Common path of the three rating and mission operations: gate, named call, log on failure, then
// done if there is one. These do not write the rating document directly.
void FirebaseManager::CallCheckedOperation(std::string operation, nlohmann::json args,
                                           engine::services::ResultCallback done) {
    if (WingmanWriter(operation.c_str()).empty()) {
        if (done) done(TaskResult::Failure("not signed in or no database"));
        return;
    }
    // The handler keeps its own copy of the name for the log line, since the answer can arrive
    // after this method has returned.
    FirestoreDB->CallAsync(operation, std::move(args),
                           [operation, done = std::move(done)](const TaskResult& result) {
                               if (!result.IsCompleted())
                                   engine::Log::Error(operation + " failed: " + result.error);
                               if (done) done(result);
                           });
}

// The argument object is empty: no rating value is taken from the caller.
void FirebaseManager::PublishWingmanRating(engine::services::ResultCallback done) {
    CallCheckedOperation(std::string(CheckedOperations::kPublishWingmanRating), nlohmann::json::object(),
                         std::move(done));
}

// Reports one mission flown with another player's ship, for example publisherId "abc", completed
// true, rating 4.
void FirebaseManager::RecordWingmanMission(const std::string& publisherId, bool completed, int rating,
                                           engine::services::ResultCallback done) {
    CallCheckedOperation(std::string(CheckedOperations::kRecordWingmanMission),
                         {{"publisherId", publisherId}, {"completed", completed}, {"rating", rating}},
                         std::move(done));
}

void FirebaseManager::ResetWingmanMissions(engine::services::ResultCallback done) {
    CallCheckedOperation(std::string(CheckedOperations::kResetWingmanMissions), nlohmann::json::object(),
                         std::move(done));
}

// Returns the reason for refusing the row, or nullopt if it may be used. Tests stop at the first
// failure, so the log names one reason per row.
std::optional<std::string> FirebaseManager::RefuseWingmanRow(const std::string& fieldName,
                                                             const WingmanDictEntry& row) {
    if (!AccessRules::IsValidUserId(fieldName)) return "not a user id";
    // The store lets a user write only the field of their own id; a row naming someone else is forged.
    if (row.UserID() != fieldName) return "its user id is not the field's";
    // A stored number can lie outside the enum, so it is compared as an int. 9 passes and 10 is
    // refused: a list row must name a real ship, while the save game also accepts ShipType::None.
    const int ship = static_cast<int>(row.ShipType());
    if (ship < 0 || ship > 9) return "ship type " + std::to_string(ship) + " is not 0-9";
    if (!IsWingmanTier(row.WingmanTier()))
        return "tier " + std::to_string(static_cast<int>(row.WingmanTier())) + " unknown";
    if (row.ShipPower() < 0) return "negative power";
    if (row.GoldCost() < 0 || row.EnergyCost() < 0) return "a negative price";
    // size() counts bytes and a UTF-8 character takes up to four, hence the factor. With a limit
    // of 20 characters, 80 bytes pass and 81 do not.
    if (row.WingmanAlias().size() > 4 * AnotherPlayerData::kMaxTextLength) return "an alias that is too long";
    return std::nullopt;
}

// Works like RefuseWingmanRow, but on counts that also have to agree with each other.
std::optional<std::string> FirebaseManager::RefuseRatingRow(const std::string& fieldName,
                                                            const WingmanRatingDictEntry& row) {
    if (!AccessRules::IsValidUserId(fieldName)) return "not a user id";
    if (row.UserID() != fieldName) return "its user id is not the field's";
    if (row.MissionsStarted() < 0 || row.MissionsStarted() > MaxWingmanMissions)
        return "missions started out of range";
    // Bounded by the started count, which was checked just before, so MaxWingmanMissions holds
    // here too. Five started and five completed pass; five started and six completed are refused.
    if (row.MissionsCompleted() < 0 || row.MissionsCompleted() > row.MissionsStarted())
        return "missions completed out of range";
    // Comparisons with NaN are false, so NaN would slip through the two range tests; isfinite
    // catches it first.
    if (!std::isfinite(row.PlayerRating()) || row.PlayerRating() < 0.0f || row.PlayerRating() > 5.0f)
        return "a rating outside 0-5";
    if (row.PlayerRatingsCount() < 0 || row.PlayerRatingsCount() > MaxWingmanMissions)
        return "a rating count out of range";
    return std::nullopt;
}

// Hands over the rows that pass every check. A refused gate or a failed read gives an empty
// dictionary, which the callback cannot tell from an empty list. The callback must hold a
// function, since it is called without a test.
void FirebaseManager::GetAndSetWingmanDict(std::function<void(WingmanEntryDict)> callback) {
    if (WingmanWriter("GetAndSetWingmanDict").empty()) {
        callback(WingmanEntryDict{});
        return;
    }
    engine::Ref<FirebaseManager> self(this);
    FirestoreDB->Document(kListDocument)
        .GetSnapshotAsync(engine::services::Source::Default, [self, callback = std::move(callback)](
                                                                 const TaskValue<DocumentSnapshot>& result) {
            // With the manager gone the callback is not called at all, so a caller must not count
            // on it as a sign of completion.
            if (!self) return;
            WingmanEntryDict rows;
            if (!result.IsCompleted()) {
                engine::Log::Error("reading the wingman list failed: " + result.error);
                callback(std::move(rows));
                return;
            }
            const DataManager* data = DataManager::Instance();
            // Without a DataManager the minimum is 0, so no row with a version of 0 or more is
            // dropped for its age.
            const int minVersion = data ? data->MinCompatibleVersionCodeForWingman : 0;
            for (const auto& field : result.value.ToDictionary().items()) {
                auto row = ReadRow<WingmanDictEntry>(field.key(), field.value(), "wingman list");
                if (!row) continue;
                if (auto refusal = RefuseWingmanRow(field.key(), *row)) {
                    engine::Log::Warning("wingman list row '" + field.key() + "' refused: " + *refusal);
                    continue;
                }
                // Skipped without a warning, because an old row is not a faulty one. With a
                // minimum of 120, version 119 is left out and 120 stays.
                if (row->GameVersionCode() < minVersion) continue;
                // Done after the length test, which is meant for the stored text, and before the
                // row is added, so the callback sees only the plain alias.
                row->SetWingmanAlias(AnotherPlayerData::PlainText(row->WingmanAlias()));
                rows.Add(field.key(), std::move(*row));
            }
            callback(std::move(rows));
        });
}

// Same course as GetAndSetWingmanDict, on the document that the checked operations name, and with
// the same empty result on failure. There is no version filter and no alias to clean.
void FirebaseManager::GetAndSetWingmanRatingDict(std::function<void(WingmanRatingEntryDict)> callback) {
    if (WingmanWriter("GetAndSetWingmanRatingDict").empty()) {
        callback(WingmanRatingEntryDict{});
        return;
    }
    engine::Ref<FirebaseManager> self(this);
    FirestoreDB->Document(std::string(CheckedOperations::kRatingDocumentPath))
        .GetSnapshotAsync(engine::services::Source::Default, [self, callback = std::move(callback)](
                                                                 const TaskValue<DocumentSnapshot>& result) {
            if (!self) return;
            WingmanRatingEntryDict rows;
            if (!result.IsCompleted()) {
                engine::Log::Error("reading the rating list failed: " + result.error);
                callback(std::move(rows));
                return;
            }
            for (const auto& field : result.value.ToDictionary().items()) {
                auto row = ReadRow<WingmanRatingDictEntry>(field.key(), field.value(), "rating list");
                if (!row) continue;
                if (auto refusal = RefuseRatingRow(field.key(), *row)) {
                    engine::Log::Warning("rating list row '" + field.key() + "' refused: " + *refusal);
                    continue;
                }
                rows.Add(field.key(), std::move(*row));
            }
            callback(std::move(rows));
        });
}

// Reads one player's published ship. The callback gets nullopt for a bad id, a refused gate, a
// failed read, a missing document or bad content; only the log tells these apart.
void FirebaseManager::GetAndSetWingmanShipData(
    const std::string& userId, std::function<void(std::optional<AnotherPlayerData>)> callback) {
    // The id comes from the caller and becomes the document name, so its form is checked before
    // the request is built.
    if (!AccessRules::IsValidUserId(userId)) {
        engine::Log::Error("wingmanShipdata of user: " + userId + " refused: not a user id");
        callback(std::nullopt);
        return;
    }
    if (WingmanWriter("GetAndSetWingmanShipData").empty()) {
        callback(std::nullopt);
        return;
    }
    engine::Ref<FirebaseManager> self(this);
    FirestoreDB->Collection(kWingmanShips)
        .Document(userId)
        .GetSnapshotAsync(engine::services::Source::Default, [self, userId, callback = std::move(callback)](
                                                                 const TaskValue<DocumentSnapshot>& result) {
            if (!self) return;
            if (!result.IsCompleted()) {
                engine::Log::Error("reading wingmanShipdata of user: " + userId + " failed: " + result.error);
                callback(std::nullopt);
                return;
            }
            // A read can complete and still find no document, so this is tested apart from
            // IsCompleted.
            if (!result.value.exists()) {
                engine::Log::Error("wingmanShipdata of user: " + userId + " does not exist");
                callback(std::nullopt);
                return;
            }
            const DocumentData& doc = result.value.ToDictionary();
            AnotherPlayerData ship;
            // Starts as a success and is carried through the steps below. The first failure makes
            // the remaining ones be skipped, so its message is the one logged.
            engine::JsonResult read = engine::JsonResult::Success();
            const auto owner = doc.find("userID");
            // The type is tested before the text is read, and the owner must be the user asked
            // for, as SaveWingmanData stores it.
            if (owner == doc.end() || !owner->is_string() || owner->get<std::string>() != userId)
                read = engine::JsonResult::Failure("its userID is not the document's");
            if (read) read = ReadPart(doc, "ShipIngameData", ship.ShipIngameData);
            if (read) read = ReadPart(doc, "EquipedWeaponDataDict", ship.EquipedWeaponDataDict);
            if (read) read = ReadPart(doc, "EquipedDroneDataDict", ship.EquipedDroneDataDict);
            if (read) read = ReadPart(doc, "EquipedShieldDataDict", ship.EquipedShieldDataDict);
            // Needs all four parts in place, so it comes after the last ReadPart.
            if (read) read = ship.CheckPublished();
            if (!read) {
                engine::Log::Error("wingmanShipdata of user: " + userId + " refused: " + read.error);
                callback(std::nullopt);
                return;
            }
            // Runs on the accepted record, after the checks have seen the texts as they were
            // stored.
            ship.EscapeTexts();
            callback(std::move(ship));
        });
}
