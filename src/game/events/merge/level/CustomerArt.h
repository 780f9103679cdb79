#pragma once

// How a merge level's customers look: each type's art, a template with its own animator that
// plays the customer's moods.

#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/events/merge/content/EventContent.h"

namespace corvane::merge {

/// The art of one customer: its animator takes the moods of its patience as triggers.
class CustomerArtAnimator : public Component {
    COMPONENT(CustomerArtAnimator, Component, Optional(animator), Optional(outfitPart))

public:
    void SetTrigger(std::string_view trigger);
    /// What the event dresses the customer in, over its own clothes.
    void Dress(Ref<Sprite> outfit);
    void Check(ContentReport& report) override;

private:
    Ref<Animator> animator;
    Ref<Image> outfitPart;
};

/// The looks of one customer type, one of which each customer of it wears.
struct CustomerHolder {
    CustomerTypes type = CustomerTypes::None;
    std::vector<Template<CustomerArtAnimator>> customerArts;
    FIELDS(type, customerArts)
};

/// Every customer type's looks, and the one for a type that has none.
class CustomerArtHolder : public Asset {
    ASSET(CustomerArtHolder, Asset, defaultCustomerArt, customerArts)

public:
    /// One of the type's looks, drawn at random; the default one when it has none.
    Template<CustomerArtAnimator> GetCustomerArtByType(CustomerTypes type) const;
    void Check(ContentReport& report) override;

    Template<CustomerArtAnimator> defaultCustomerArt;
    std::vector<CustomerHolder> customerArts;
};

/// Answers each customer's look; the event's scene does.
class ICustomerArtRetriever {
public:
    virtual Template<CustomerArtAnimator> GetCustomerArtByType(CustomerTypes type) const = 0;

    static ICustomerArtRetriever* Current() { return current; }
    static void Set(ICustomerArtRetriever* retriever) { current = retriever; }
    static void Clear(const ICustomerArtRetriever* retriever) {
        if (current == retriever) current = nullptr;
    }

protected:
    ~ICustomerArtRetriever() = default;

private:
    static inline ICustomerArtRetriever* current = nullptr;
};

}  // namespace corvane::merge
