// The button that picks a campaign: activating it makes its selection the campaign in play
// before the button's own activation. It fires on the first release after its menu's grace.
// Only campaigns 0..31 are taken, as the save keeps 32 entries per campaign.
#pragma once

#include "flow/menu/menu_button_element.h"

namespace qor {

class MenuExpansionButtonElement : public MenuButtonElement {
public:
    /// The button of the record, armed; selectionId from the record.
    MenuExpansionButtonElement(EntityMenu* menu, const MenuExpansionRecord& record);

    /// The button's update; a texture picture is kept at full colour.
    void update() override;
    /// currentCampaign = selectionId (0..31 only, else a console line), then the button's
    /// activation.
    void activate() override;

    int selectionId = 0;
};

} // namespace qor
