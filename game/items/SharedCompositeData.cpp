/*
 * Sets how item records are copied, moved, counted and checked after loading, built around a
 * composite that belongs to exactly one record. Copying leaves compositeRef null, while moving
 * hands the composite over and then calls Bind so that it registers with its new owner. Copy
 * assignment ends in move assignment, and the move constructor starts from the copy constructor,
 * so the four operations depend on each other's field lists.
 */
#include "items/SharedCompositeData.h"

#include <string>
#include <utility>

#include "items/ItemComposite.h"

SharedCompositeData::SharedCompositeData(std::unique_ptr<ItemComposite> composite)
    : compositeRef(std::move(composite)) {}

// The saved fields only: a copy gets its own composite when it needs one.
SharedCompositeData::SharedCompositeData(const SharedCompositeData& other)
    : itemUID(other.itemUID),
      creationTime(other.creationTime),
      itemName(other.itemName),
      rarity(other.rarity),
      itemType(other.itemType),
      rewardType(other.rewardType),
      itemLevel(other.itemLevel),
      prefix1(other.prefix1),
      prefix2(other.prefix2),
      prefix3(other.prefix3),
      prefix1Value1(other.prefix1Value1),
      prefix1Value2(other.prefix1Value2),
      prefix2Value1(other.prefix2Value1),
      prefix2Value2(other.prefix2Value2),
      prefix3Value1(other.prefix3Value1),
      prefix3Value2(other.prefix3Value2),
      suffix1(other.suffix1),
      suffix2(other.suffix2),
      suffix3(other.suffix3),
      suffix1Value1(other.suffix1Value1),
      suffix1Value2(other.suffix1Value2),
      suffix2Value1(other.suffix2Value1),
      suffix2Value2(other.suffix2Value2),
      suffix3Value1(other.suffix3Value1),
      suffix3Value2(other.suffix3Value2) {}

// Builds the full copy before touching this record, so a failed string allocation leaves the
// record as it was. The copy carries no composite, so the move below also destroys the one held
// here and Bind then has nothing to register.
SharedCompositeData& SharedCompositeData::operator=(const SharedCompositeData& other) {
    if (this == &other) return *this;
    SharedCompositeData copy(other);
    // This record's effects described its old mods; it gets new ones with EnsureComposite.
    *this = std::move(copy);
    return *this;
}

// Delegates to the copy constructor, so the source keeps its saved fields, strings included, and
// loses only its composite.
SharedCompositeData::SharedCompositeData(SharedCompositeData&& other) noexcept
    : SharedCompositeData(static_cast<const SharedCompositeData&>(other)) {
    compositeRef = std::move(other.compositeRef);
    // Has to follow the transfer: until then compositeRef is null and Bind would do nothing.
    Bind();
}

// Lists the fields itself, so a new saved field must be added here as well as in the copy
// constructor; otherwise both assignments would drop it.
SharedCompositeData& SharedCompositeData::operator=(SharedCompositeData&& other) noexcept {
    if (this == &other) return *this;
    itemUID = std::move(other.itemUID);
    creationTime = other.creationTime;
    itemName = std::move(other.itemName);
    rarity = other.rarity;
    itemType = other.itemType;
    rewardType = other.rewardType;
    itemLevel = other.itemLevel;
    prefix1 = other.prefix1;
    prefix2 = other.prefix2;
    prefix3 = other.prefix3;
    prefix1Value1 = other.prefix1Value1;
    prefix1Value2 = other.prefix1Value2;
    prefix2Value1 = other.prefix2Value1;
    prefix2Value2 = other.prefix2Value2;
    prefix3Value1 = other.prefix3Value1;
    prefix3Value2 = other.prefix3Value2;
    suffix1 = other.suffix1;
    suffix2 = other.suffix2;
    suffix3 = other.suffix3;
    suffix1Value1 = other.suffix1Value1;
    suffix1Value2 = other.suffix1Value2;
    suffix2Value1 = other.suffix2Value1;
    suffix2Value2 = other.suffix2Value2;
    suffix3Value1 = other.suffix3Value1;
    suffix3Value2 = other.suffix3Value2;
    compositeRef = std::move(other.compositeRef);
    Bind();
    return *this;
}

// Defined here because the header only forward-declares ItemComposite, and destroying the
// unique_ptr needs the complete type.
SharedCompositeData::~SharedCompositeData() = default;

void SharedCompositeData::Bind() {
    if (compositeRef) compositeRef->Register(this);
}

// Gaps and repeats don't matter: with only prefix1 and suffix2 filled the count is 2, even if both
// hold the same type.
int SharedCompositeData::GetModCount() const {
    int count = 0;
    for (ItemModType slot : {prefix1, prefix2, prefix3, suffix1, suffix2, suffix3}) {
        if (slot != ItemModType::None) ++count;
    }
    return count;
}

engine::JsonResult SharedCompositeData::OnAfterDeserialize() const {
    if (!IsKnownItemRarity(rarity)) {
        return std::move(
            engine::JsonResult::Failure("unknown rarity " + std::to_string(static_cast<int>(rarity)))
                .InField("rarity"));
    }
    // Each slot is paired with its serialized field name, so the failure points at the right
    // entry. Only the first bad slot is reported: with prefix2 and suffix1 both unknown, the
    // result names prefix2.
    const std::pair<const char*, ItemModType> slots[] = {{"prefix1", prefix1}, {"prefix2", prefix2},
                                                         {"prefix3", prefix3}, {"suffix1", suffix1},
                                                         {"suffix2", suffix2}, {"suffix3", suffix3}};
    for (const auto& slot : slots) {
        if (!IsKnownItemModType(slot.second)) {
            return std::move(engine::JsonResult::Failure("unknown mod type " +
                                                         std::to_string(static_cast<int>(slot.second)))
                                 .InField(slot.first));
        }
    }
    return engine::JsonResult::Success();
}
