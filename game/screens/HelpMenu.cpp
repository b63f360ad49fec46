/*
 * Pages through translated help texts, with every page change ending in Show, which uses page_ as
 * an unchecked array index.
 */
#include "screens/HelpMenu.h"

#include <engine/core/Log.h>
#include <engine/i18n/Localization.h>

void HelpMenu::Setup(int page) {
    if (page < 0 || page >= PageCount) {
        engine::Log::Errorf("help page {} does not exist; showing the first", page);
        page = 0;
    }
    page_ = page;
    Show();
}

void HelpMenu::ClickNext() {
    page_ = (page_ + 1) % PageCount;
    Show();
}

void HelpMenu::ClickPrevious() {
    // Wraps by hand, since -1 % 11 is -1 in C++; page 0 goes to 10.
    page_ = page_ - 1 < 0 ? PageCount - 1 : page_ - 1;
    Show();
}

void HelpMenu::Show() {
    const size_t i = static_cast<size_t>(page_);
    if (TitelText) TitelText->SetText(engine::Localization::Translate(TitlesArray[i]));
    if (DescText) DescText->SetText(engine::Localization::Translate(DescriptionsArray[i]));
}
