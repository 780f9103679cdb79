/*
 * Chooses the next tap for automatic play by looking at the kitchen afresh for each move. NextMove
 * first calls Look, which drops outdated lists, then ReadOrders, then matches plates and boards
 * against what is wanted. It goes through the possible actions in a fixed order of priority and
 * returns the first that yields a station; throwing food away comes last. The lists of components
 * are cached by type, so the helpers can ask for them freely within one move.
 */
#include "game/kitchen/drive/Cook.h"

#include <algorithm>

#include "engine/scene/CachedCast.h"
#include "game/core/customers/Customers.h"
#include "game/core/level/Levels.h"
#include "game/kitchen/entities/LockableEntity.h"
#include "game/kitchen/input/ApplianceHandlers.h"
#include "game/kitchen/input/PlateHandlers.h"
#include "game/kitchen/input/TrayHandlers.h"
#include "game/kitchen/items/FoodItemComparer.h"
#include "game/kitchen/logic/PlateSelectorForAddingFoodItem.h"
#include "game/kitchen/logic/TransferHandlers.h"
#include "game/kitchen/public/InteractionFilter.h"

namespace corvane::drive {

using namespace kitchen;

namespace {

/// Less than one ingredient in place, more than any change of urgency.
constexpr double kRealGain = 0.5;
/// From this near to burning, food is put on any plate that will have it.
constexpr float kRescueRatio = 0.6f;

bool Lists(const Orders& orders, const IngredientNames& food) {
    return std::ranges::any_of(orders,
                               [&](const auto& it) { return AreSameIngredients(it, food); });
}

/// Strikes one such entry out; false if there is none.
bool TakeOne(Orders& orders, const IngredientNames& food) {
    // One entry goes per call, so callers that strike out as they count treat two equal portions
    // as two.
    const auto found =
        std::ranges::find_if(orders, [&](const auto& it) { return AreSameIngredients(it, food); });
    if (found == orders.end()) return false;
    orders.erase(found);
    return true;
}

bool Holds(const PreparationAppliance& appliance, PreparationStatus status) {
    return std::ranges::any_of(appliance.PreparableEntities(),
                               [&](const auto& it) { return it->Status() == status; });
}

bool HasFreeTarget(const TransferHandler& handler, Ref<GameObject> food) {
    return std::ranges::any_of(handler.Targets(), [&](const auto& it) { return it->CanAdd(food); });
}

bool MayTrash() { return !level::Levels().IsDt(); }

}  // namespace

const std::vector<Component*>& Cook::Components() const {
    if (components.empty()) Gather(*kitchen);
    return components;
}

// Walks depth first and leaves out an inactive child with everything below it. The resulting
// sequence decides which station comes first where several would do equally well.
void Cook::Gather(const GameObject& object) const {
    std::ranges::copy(object.RawComponents(), back_inserter(components));
    for (const GameObject* child : object.RawChildren()) {
        if (child->IsActiveSelf()) Gather(*child);
    }
}

void Cook::Look() {
    // Locks and interactivity can change while the tree stays the same, so the open lists are
    // rebuilt for each move. The tree lists, and the raw pointers they are built from, are kept
    // until the structure version changes.
    open.clear();
    if (treeVersion == Scenes::StructureVersion()) return;
    inTree.clear();
    components.clear();
    treeVersion = Scenes::StructureVersion();
}

template <class T, class Make>
const std::vector<Ref<T>>& Cook::Remember(Found& lists, Make make) {
    // The type is both the key and what the stored pointer is cast back to, so the two must agree.
    // When make runs for an open list it fills inTree, a different map, and so does not disturb
    // this reference. The list returned stays valid until Look clears its map.
    std::shared_ptr<void>& known = lists[typeid(T)];
    if (!known) known = std::make_shared<std::vector<Ref<T>>>(make());
    return *static_cast<const std::vector<Ref<T>>*>(known.get());
}

template <class T>
const std::vector<Ref<T>>& Cook::InTree() const {
    return Remember<T>(inTree, [&] {
        std::vector<Ref<T>> found;
        for (Component* component : Components()) {
            if (CachedCast<T>(component)) found.push_back(RefTo<T>(component));
        }
        return found;
    });
}

template <class T>
const std::vector<Ref<T>>& Cook::Open() const {
    return Remember<T>(open, [&] {
        // A copy, so that erasing leaves the list in inTree whole for the next move.
        std::vector<Ref<T>> found = InTree<T>();
        std::erase_if(found, [](const auto& it) {
            return IsLocked(it->Object()) || !InteractionFilter::IsInteractive(it->Object());
        });
        return found;
    });
}

// Makes at most one offer per station, the first entity that can be removed. Each station with
// such a handler must also carry a RemoveFromEntityLogic, as it is used unchecked.
template <class Handler>
std::vector<Cook::Offer> Cook::OffersOf() const {
    std::vector<Offer> offers;
    for (const auto& handler : Open<Handler>()) {
        const Station station = handler->Object();
        const auto ready = station->GetComponent<RemoveFromEntityLogic>()->GetRemovableEntityList();
        if (!ready.empty()) offers.push_back({station, ready.front()->GetComponent<FoodItem>()});
    }
    return offers;
}

std::vector<Cook::Offer> Cook::CookedOffers() const {
    auto offers = OffersOf<GriddleInteractionLogicHandler>();
    std::ranges::copy(OffersOf<OvenInteractionLogicHandler>(), back_inserter(offers));
    // The food nearest to burning comes first: ratios of 0.2, 0.7 and 0.2 put the 0.7 in front and
    // keep the other two in their sequence. AddToPlate relies on this when it rescues food.
    std::ranges::stable_sort(offers, std::greater(), [](const Offer& offer) {
        return offer.item->GetComponent<PreparableEntity>()->RuinedRatio();
    });
    // Appended after the sort, so these offers come behind everything from griddles and ovens.
    std::ranges::copy(OffersOf<CookedIngredientInteractionLogicHandler>(), back_inserter(offers));
    return offers;
}

// Lists all food that is on the way, including what is done but not yet taken off. Ruined food is
// left out, so that a replacement gets started.
Orders Cook::Cooking() const {
    Orders cooking;
    for (const auto& appliance : Open<PreparationAppliance>()) {
        const bool isOneServing = appliance->GetComponent<BurnableOvenToPlateHandler>() != nullptr;
        for (const auto& entity : appliance->PreparableEntities()) {
            if (entity->Status() == PreparationStatus::Ruined) continue;
            cooking.push_back(entity->GetFoodItem()->Ingredients());
            // However many entities such an appliance holds, they count as one serving,
            // represented by the first that is not ruined.
            if (isOneServing) break;
        }
    }
    for (const auto& plate : Open<ScallopedPotatoPlate>()) {
        for (const auto& portion : plate->foodItemList) cooking.push_back(portion->Ingredients());
    }
    return cooking;
}

void Cook::ReadOrders() {
    orders = servable = levelMenu = {};
    for (const auto& container : customers::ServableCustomersByPatience()) {
        const bool isIndecisive = customers::TypeOf(container) == level::CustomerType::Indecisive;
        for (const auto& dish : customers::DetailsOf(container)->RemainingDishes()) {
            orders.push_back(dish->ingredients);
            // An indecisive customer's dish that is not available yet goes into orders alone: it
            // can be prepared ahead, but Serve does not offer it.
            if (!isIndecisive || dish->isAvailable) servable.push_back(dish->ingredients);
        }
    }
    for (const auto& dish : level::Levels().GetData().dishes)
        levelMenu.push_back(dish.IngredientIds());
    // Shortest first, so that the search below finds the simplest dish; the stable sort keeps the
    // menu's sequence among equals.
    std::ranges::stable_sort(levelMenu, {}, &IngredientNames::size);

    // Cooked food that nobody is waiting for becomes the simplest dish that has it, before it
    // burns.
    IngredientNames wanted;
    // All orders are poured into one list of names with repeats, and what the plates already hold
    // is struck out. What remains is what cooked food is still needed for.
    for (const auto& order : orders) std::ranges::copy(order, back_inserter(wanted));
    for (const auto& plate : Open<Plate>()) {
        if (!plate.As<ScallopedPotatoPlate>()) wanted = Without(wanted, IngredientsOn(*plate));
    }
    for (const Offer& offer : CookedOffers()) {
        const IngredientNames food = offer.item->Ingredients();
        // Asked before the food is struck out. If one patty is wanted and two are cooked, the
        // first uses up the need and the second counts as surplus.
        const bool isWanted = Covers(wanted, food);
        wanted = Without(wanted, food);
        if (isWanted || offer.station->GetComponent<Plate>()) continue;
        const auto use =
            std::ranges::find_if(levelMenu, [&](const auto& it) { return Covers(it, food); });
        // The extra dish joins orders but not servable, so it gets a plate without being taken for
        // something a customer waits for.
        if (use != levelMenu.end()) orders.push_back(*use);
    }
}

PlateMatching Cook::Match(bool onBoards, Orders wanted) const {
    std::vector<PlateMatching::Holding> plates;
    for (const auto& logic : Open<AddToPlateLogic>()) {
        const Ref<Plate> plate = logic->GetPlate();
        const bool isBoard = plate.As<PreparationPlate>() != nullptr;
        // Boards and serving plates are matched separately, as they work towards different goals.
        // Plates that hold several portions are left out of both; Restock fills those.
        if (logic.As<MultipleFoodItemAddToPlateLogic>() || isBoard != onBoards) continue;
        plates.push_back({logic, IngredientsOn(*plate)});
    }
    return PlateMatching(menu, plates, std::move(wanted));
}

// Reduces each missing rest to the part that is put together on a board. If a rest is {dough,
// cheese, cola} and the first two come from trays for boards, {dough, cheese} is to be baked,
// unless an equal one is already cooking.
Orders Cook::ToBake(const Orders& missing) const {
    IngredientNames fromBoards;
    for (const auto& tray : Open<FoodItemTray>()) {
        if (tray->pfFoodItem->GetComponent<PreparablePlateEntity>())
            fromBoards.push_back(tray->FoodItemConfig()->Name());
    }
    Orders cooking = Cooking();
    Orders toBake;
    for (IngredientNames part : missing) {
        std::erase_if(part, [&](const auto& name) { return !Covers(fromBoards, {name}); });
        // Each dish in the oven covers one missing rest, so two equal rests with one baking still
        // leave one to bake.
        if (!part.empty() && !TakeOne(cooking, part)) toBake.push_back(part);
    }
    return toBake;
}

std::optional<Cook::Move> Cook::NextMove() {
    Look();
    ReadOrders();
    // The order matters here: the boards are matched against what the plates turn out to be
    // missing.
    const PlateMatching plates = Match(false, orders);
    const Orders missing = plates.Missing();
    const PlateMatching boards = Match(true, ToBake(missing));
    std::vector<Offer> fromTrays;
    for (const auto& tray : Open<FoodItemTray>()) {
        // Tray food that has to be prepared first is left out; StartCooking and Bake deal with it.
        if (!tray->pfFoodItem->GetComponent<PreparableEntity>())
            fromTrays.push_back({tray->Object(), tray->pfFoodItem});
    }

    // Each step runs only if those before it found nothing. Serving comes first, and cooked food
    // is moved to plates before more is put on the heat.
    Station station = Serve();
    if (!station) station = EmptyBatchOven();
    if (!station) station = AddToPlate(plates, CookedOffers());
    if (!station) station = StartCooking(missing);
    if (!station) station = Bake(boards);
    if (!station) station = AddToPlate(plates, fromTrays);
    if (!station) station = Restock();
    if (station) return Move{station};
    if (const Station burnt = Burnt(); burnt && MayTrash()) return Move{burnt, true};
    return Unblock(plates, boards);
}

Cook::Station Cook::Serve() const {
    auto offers = OffersOf<PlateInteractionLogicHandler>();
    // Plates with more than one item are dropped here and come back through the handler for
    // multiple items, added below.
    std::erase_if(offers, [](const Offer& offer) {
        const auto plate = offer.station->GetComponent<Plate>();
        return plate.As<PreparationPlate>() || plate->Count() > 1;
    });
    std::ranges::copy(OffersOf<MultipleFoodItemOnPlateInteractionLogicHandler>(),
                      back_inserter(offers));
    // Orders form the outer loop, so the customer who was read first gets a dish before the
    // position of a plate counts.
    for (const auto& order : servable) {
        for (const Offer& offer : offers) {
            if (AreSameIngredients(order, offer.item->Ingredients())) return offer.station;
        }
    }
    return nullptr;
}

Cook::Station Cook::EmptyBatchOven() const {
    for (const auto& [station, item] : OffersOf<BurnableEntityInteractionLogicHandler>()) {
        // Tapped only if some target can take the food at this moment; the station must carry a
        // TransferHandler.
        if (HasFreeTarget(*station->GetComponent<TransferHandler>(), item->Object()))
            return station;
    }
    return nullptr;
}

Cook::Station Cook::AddToPlate(const PlateMatching& plates,
                               const std::vector<Offer>& offers) const {
    const auto selector = kitchen->GetComponent<PlateSelectorForAddingFoodItem>();
    Station best;
    double bestGain = kRealGain;
    for (const auto& [station, item] : offers) {
        // The selector decides where a tap would put the item, so the gain is worked out for that
        // plate and not for the best one imaginable.
        const auto plate = selector->Choose(item);
        if (!plate) continue;
        const auto cooked = item->GetComponent<PreparableEntity>();
        // Tray items come without a PreparableEntity, so the station is tested first and cooked is
        // not read for them.
        const bool isOnHeat = station->GetComponent<PreparationAppliance>() && cooked->canRuin;
        // Above a ratio of 0.6 the gain no longer matters. As offers arrive with the highest ratio
        // first, the most urgent food that has a plate is taken.
        if (isOnHeat && cooked->RuinedRatio() > kRescueRatio) return station;
        // The comparison is strict, so the first of equal gains stays: 0.4, 1.2 and 1.2 choose the
        // second offer.
        if (const double gain = plates.GainOf(plate, item->Ingredients()); gain > bestGain) {
            best = station;
            bestGain = gain;
        }
    }
    return best;
}

Cook::Station Cook::StartCooking(const Orders& missing) const {
    Orders cooking = Cooking();
    for (const auto& rest : missing) {
        for (const std::string& ingredient : rest) {
            // Food under way is used up as it is counted. If two rests need a patty and one is
            // cooking, the first is covered and the second starts another.
            if (TakeOne(cooking, {ingredient})) continue;
            if (const Station starter = StarterOf(ingredient)) return starter;
        }
    }
    return nullptr;
}

Cook::Station Cook::StarterOf(const std::string& ingredient) const {
    for (const auto& tray : Open<FoodItemTray>()) {
        if (tray->FoodItemConfig()->Name() != ingredient) continue;
        for (const auto& appliance : Open<AddToPreparationApplianceLogic>()) {
            if (appliance->CanAdd(tray->pfFoodItem->Object())) return tray->Object();
        }
        // A tray with this name settles the matter: if no appliance has room for its food, the
        // fillers below are not tried.
        return nullptr;
    }
    for (const auto& filler : Open<PreparationApplianceSlotFiller>()) {
        const auto original = filler->Original();
        const auto transfer = filler->GetComponentInParent<TransferHandler>();
        if (original->GetFoodItem()->Config()->Name() != ingredient || !transfer) continue;
        const bool isIdle =
            transfer->GetComponent<PreparationAppliance>()->PreparableEntityCount() == 0;
        // The appliance must be empty and have somewhere to put its food, or the batch would be
        // done with no place to go.
        if (isIdle && HasFreeTarget(*transfer, original->Object())) return transfer->Object();
    }
    return nullptr;
}

Cook::Station Cook::Bake(const PlateMatching& boards) const {
    // Finished boards go first, which frees them for the next dish. Finished must list only boards
    // that hold an item, as the first one is read unchecked.
    for (const Station& board : boards.Finished()) {
        const auto dish = board->GetComponent<Plate>()->foodItemList.front()->Object();
        for (const auto& oven : Open<AddToPreparationApplianceLogic>()) {
            if (oven->CanAdd(dish)) return board;
        }
    }
    const auto logics = Open<AddToPreparationPlateLogic>();
    for (const auto& tray : Open<FoodItemTray>()) {
        const auto item = tray->pfFoodItem;
        if (!item->GetComponent<PreparablePlateEntity>()) continue;
        const auto board = std::ranges::find_if(
            logics, [&](const auto& it) { return it->CanAdd(item->Object()); });
        // Looks at the first board that accepts the item, and taps the tray only if the item
        // brings that board closer to a wanted dish.
        if (board != logics.end() && boards.GainOf(*board, item->Ingredients()) > kRealGain)
            return tray->Object();
    }
    return nullptr;
}

Cook::Station Cook::Restock() const {
    Orders stock = Cooking();
    for (const auto& plate : Open<FrittatasPlate>()) {
        for (const auto& portion : plate->foodItemList) stock.push_back(portion->Ingredients());
    }
    for (const auto& portions : Open<MultipleFoodItemAddToPlateLogic>()) {
        for (const auto& dish : levelMenu) {
            for (const std::string& name : dish) {
                // One portion under way or in stock is enough to pass a name over, so this keeps a
                // reserve of each and does not pile up more. CanComplete with nothing held asks
                // whether the plate could take this ingredient by itself.
                if (Lists(stock, {name}) || !menu.CanComplete(*portions, {}, {name})) continue;
                if (const Station starter = StarterOf(name)) return starter;
            }
        }
    }
    return nullptr;
}

Cook::Station Cook::Burnt() const {
    for (const auto& appliance : Open<PreparationAppliance>()) {
        if (Holds(*appliance, PreparationStatus::Ruined)) return appliance->Object();
    }
    return nullptr;
}

/// With orders waiting and nothing on its way, food that nobody wants is what is in the way.
std::optional<Cook::Move> Cook::Unblock(const PlateMatching& plates,
                                        const PlateMatching& boards) const {
    const bool isWaitingForHeat =
        std::ranges::any_of(Open<PreparationAppliance>(), [](const auto& it) {
            return Holds(*it, PreparationStatus::Raw) || Holds(*it, PreparationStatus::Preparing);
        });
    // Food that is raw or being prepared may still resolve the situation, so no move is made until
    // it is done.
    if (servable.empty() || isWaitingForHeat) return std::nullopt;
    if (MayTrash()) {
        // Boards are cleared before plates, one item of clutter per move.
        for (const auto& useless : {boards.Useless(), plates.Useless()}) {
            if (!useless.empty()) return Move{useless.front(), true};
        }
        return std::nullopt;
    }
    // It cannot be thrown away, so it is filled until it takes no more of what is needed.
    const auto selector = kitchen->GetComponent<PlateSelectorForAddingFoodItem>();
    for (const auto& tray : Open<FoodItemTray>()) {
        const auto plate = selector->Choose(tray->pfFoodItem);
        const auto needs = [&](const auto& rest) {
            return Covers(rest, tray->pfFoodItem->Ingredients());
        };
        // The tap is worth making only if the selector would use a useless plate and some missing
        // rest needs the item. Once that plate refuses the item, the selector can turn to another.
        if (plate && std::ranges::count(plates.Useless(), plate->Object()) > 0 &&
            std::ranges::any_of(plates.Missing(), needs)) {
            return Move{tray->Object()};
        }
    }
    return std::nullopt;
}

}  // namespace corvane::drive
