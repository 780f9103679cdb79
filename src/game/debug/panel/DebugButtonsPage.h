#pragma once

#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "game/core/ui/UIWidget.h"

namespace corvane::debug {

/// A page of buttons in groups: the registered actions, or the registered resets.
class DebugButtonsPage : public Component {
    COMPONENT(DebugButtonsPage, Component, lists, section, button, groups)

public:
    MEMBER_ENUM(Lists, Actions, Resets);

private:
    void Awake() override;
    void OnTap(Ref<ui::UIWidget> widget);
    Ref<GameObject> SectionNamed(const std::string& title);
    void AddButton(const std::string& sectionTitle, const std::string& label, int index);

    Lists lists = Lists::Actions;
    Template<> section;
    Template<ui::UIWidget> button;
    Ref<GameObject> groups;

    std::vector<Ref<ui::UIWidget>> buttons;
};

}  // namespace corvane::debug
