#pragma once

#include <array>
#include <string>

#include <engine/core/Object.h>
#include <engine/ui/Text.h>

#include "ui/MenuBase.h"

// The paged help: one title and text per page, leafed through in a ring.
class HelpMenu : public MenuBase {
public:
    static constexpr int PageCount = 11;

    engine::Ref<engine::Text> TitelText;
    engine::Ref<engine::Text> DescText;
    // Phrase names, one per page.
    std::array<std::string, PageCount> TitlesArray;
    std::array<std::string, PageCount> DescriptionsArray;

    int currentPage() const { return page_; }
    // A page outside 0..10 is logged and shows page 0.
    void Setup(int page);
    void ClickNext();
    void ClickPrevious();

private:
    void Show();
    int page_ = 0;
};
