/*
 * Simulates a store: it prices products for the device's country, takes payment on a sheet, and
 * keeps a ledger of purchases that are paid but not yet confirmed. A payment is written to the
 * ledger first and goes out through `purchased` only once that write has succeeded;
 * ConfirmPendingPurchase then takes it off. What is still on the ledger at the next start is
 * delivered again by the first Initialize. The disk is written behind the frames, so `noted`
 * answers for the file while a write is on its way.
 */
#include "platform/billing/Billing.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "platform/device/Device.h"
#include "platform/http/Network.h"
#include "platform/simulation/Simulation.h"

namespace corvane::platform {

using namespace engine;

namespace {

constexpr double kProcessingSeconds = 0.6;

struct Market {
    const char* countries;
    const char* currency;
    double perDollar;
    bool hasCents = true;
};

/// The first serves every country that no other names.
constexpr Market kMarkets[] = {
    {"US", "USD", 1},
    {"AT BE DE ES FI FR GR IE IT NL PT", "EUR", 1},
    {"GB", "GBP", 1},
    {"JP", "JPY", 150, false},
};

const Market& LocalMarket() {
    for (const Market& market : kMarkets) {
        // The codes are parted by spaces, so a two-letter code cannot match across two neighbours.
        if (Contains(market.countries, Device::CountryCode())) return market;
    }
    return kMarkets[0];
}

// Keeps a number and its currency sign, or the groups of one number, from being parted at a line's
// end.
constexpr std::string_view kNoBreakSpace = "\u00a0";

/// How a language writes a price: its digits' marks, the currency's sign and on which side it
/// stands. The signs are in the order of `kMarkets`.
struct PriceStyle {
    const char* language;
    std::string_view group;
    std::string_view decimal;
    bool isSignFirst;
    std::string_view gap;
    // A new market needs a sign in every style: one left out would be a null pointer, from which
    // PriceText would build a string.
    const char* signs[std::size(kMarkets)];
    /// Spanish groups no four-digit number: "1499", "14.999".
    int fewestDigitsGrouped = 4;
};

/// The first serves every language that no other names.
const PriceStyle kPriceStyles[] = {
    {"en", ",", ".", true, "", {"$", "€", "£", "¥"}},
    {"de", ".", ",", false, kNoBreakSpace, {"$", "€", "£", "¥"}},
    {"fr", kNoBreakSpace, ",", false, kNoBreakSpace, {"$US", "€", "£GB", "JPY"}},
    {"es", ".", ",", false, kNoBreakSpace, {"US$", "€", "GBP", "JPY"}, 5},
    {"it", ".", ",", false, kNoBreakSpace, {"USD", "€", "£", "JPY"}},
    {"pt", ".", ",", true, kNoBreakSpace, {"US$", "€", "£", "JP¥"}},
    {"ru", kNoBreakSpace, ",", false, kNoBreakSpace, {"$", "€", "£", "¥"}},
    {"ja", ",", ".", true, "", {"$", "€", "£", "¥"}},
    {"ko", ",", ".", true, "", {"US$", "€", "£", "JP¥"}},
};

/// "$4.99" in English, "4,99 $US" in French: the price as a store shows it in that language.
std::string PriceText(double price, const Market& market, std::string_view language) {
    const PriceStyle* style = &kPriceStyles[0];
    for (const PriceStyle& candidate : kPriceStyles) {
        if (candidate.language == language) style = &candidate;
    }
    const bool hasCents = market.hasCents;
    // Rounded as a whole before it is split, so that 1.999 becomes 200 cents and reads 2.00. For a
    // currency without cents the unit itself is rounded.
    const auto cents = std::llround(price * (hasCents ? 100 : 1));
    const std::string whole = std::to_string(hasCents ? cents / 100 : cents);
    std::string number;
    const bool isGrouped = static_cast<int>(whole.size()) >= style->fewestDigitsGrouped;
    for (std::size_t at = 0; at < whole.size(); ++at) {
        // A mark goes before a digit when the digits from there on number a multiple of three: in
        // 14999 that is at index 2, giving 14,999 in English. Yen 1500 is "¥1,500" in English, but
        // has too few digits for Spanish to group.
        if (isGrouped && at > 0 && (whole.size() - at) % 3 == 0) number += style->group;
        number += whole[at];
    }
    if (hasCents) number += Format("{0}{1:00}", style->decimal, cents % 100);
    // The market's place in the table picks the sign, so `market` must be a reference into
    // `kMarkets`, as LocalMarket returns, and not a copy.
    const std::string sign = style->signs[&market - kMarkets];
    return style->isSignFirst ? sign + std::string(style->gap) + number
                              : number + std::string(style->gap) + sign;
}

std::string LedgerFile() { return Paths::Data() + "/billing/pending.json"; }

// The check handed to ReadGuardedFile: bytes count as a ledger only if they parse as a list of
// purchases.
bool IsLedger(const std::string& bytes) {
    return TryFromJsonText<std::vector<Purchase>>(bytes).has_value();
}

std::string MakeReceipt(const std::string& transactionId, const std::string& productId) {
    const Json purchase = Json::Object({{"orderId", transactionId},
                                        {"packageName", Device::kAppIdentifier},
                                        {"productId", productId},
                                        {"quantity", "1"}});
    // JSON is nested as text here: `Payload` is a string to be parsed, and so is the `json` inside
    // it.
    const Json payload = Json::Object({{"json", purchase.Dump()}, {"signature", ""}});
    return Json::Object({{"Store", "Simulated"},
                         {"TransactionID", transactionId},
                         {"Payload", payload.Dump()}})
        .Dump();
}

}  // namespace

void Billing::Initialize(const std::vector<ProductDefinition>& definitions,
                         std::string_view language) {
    const Market& market = LocalMarket();
    products.clear();
    for (const auto& [id, title, usdPrice, picture] : definitions) {
        const double price = usdPrice * market.perDollar;
        // A product without a price is left out of the list, so Find returns null for it.
        if (price <= 0) continue;
        products.push_back(
            {id, title, PriceText(price, market, language), market.currency, price, picture});
    }
    // A later call, such as one for another language, only rebuilds the product list and delivers
    // nothing again.
    if (std::exchange(isInitialized, true)) return;
    // A purchase comes back at each start until it is confirmed, so listeners can be given the
    // same transaction more than once.
    for (const Purchase& purchase : PendingPurchases()) Deliver(purchase, 0);
}

// The pointer leads into `products`, so it holds only until the next Initialize.
const Product* Billing::Find(const std::string& productId) const {
    const auto product = std::ranges::find(products, productId, &Product::id);
    return product == products.end() ? nullptr : &*product;
}

void Billing::InitiatePurchase(const Product& product, const std::string& payload) {
    // One sheet at a time. The failure is reported on a later frame, not from within this call.
    if (isSheetOpen) return Fail(product.id, PurchaseFailureReason::ExistingPurchasePending);
    isSheetOpen = true;
    // Keeps a copy of the id, since the product list may be rebuilt while the sheet is up.
    const auto takeAnswer = [this, id = product.id, payload](const std::string& answer) {
        TakeAnswer(answer, id, payload);
    };
    Fire(SheetRequest{
        .sheet = "PaymentSheet",
        .texts = {{"productName", product.title}, {"productPrice", product.localizedPriceString}},
        .pictures = product.picture.empty()
                        ? std::map<std::string, std::string>{}
                        : std::map<std::string, std::string>{{"productPicture", product.picture}},
        .onAnswer = {this, takeAnswer}});
}

void Billing::TakeAnswer(const std::string& answer, const std::string& productId,
                         const std::string& payload) {
    using enum PurchaseFailureReason;
    // Cleared whatever the answer, so another purchase can start while this one is still being
    // processed.
    isSheetOpen = false;
    if (answer == "btnDecline") return Fail(productId, PaymentDeclined);
    if (answer != "btnPay") return Fail(productId, UserCancelled);
    // Checked before anything is noted, so a payment made offline leaves no trace on the ledger.
    if (!Network::IsReachable()) return Fail(productId, PurchasingUnavailable);

    const std::string transactionId = Random::Guid();
    std::vector<Purchase> pending = PendingPurchases();
    pending.push_back({transactionId, productId, payload, MakeReceipt(transactionId, productId)});
    // Copied because the list itself is moved into Note below.
    const Purchase paid = pending.back();
    // Note runs at once, while the lambda is being made, so the disk has the processing time to
    // finish the write.
    AfterLatency(kProcessingSeconds, {this, [this, paid, written = Note(std::move(pending))] {
                                          DeliverOnceNoted(paid, written);
                                      }});
}

void Billing::DeliverOnceNoted(const Purchase& paid,
                               const std::shared_ptr<std::atomic<int>>& written) {
    // The store has it on the disk by then but on a disk far behind, and the frames go on while
    // it catches up.
    if (*written == 0) {
        return AfterLatency(0, {this, [this, paid, written] { DeliverOnceNoted(paid, written); }});
    }
    // The write failed, so nothing on the disk would bring the purchase back after a kill; it is
    // reported as failed and not delivered.
    if (*written < 0) return failed(paid.productId, PurchaseFailureReason::Unknown);
    purchased(paid);
}

void Billing::ConfirmPendingPurchase(const std::string& transactionId) {
    std::vector<Purchase> pending = PendingPurchases();
    // An id that is not on the ledger changes nothing, though the list is still written again.
    std::erase_if(pending, [&](const Purchase& one) { return one.transactionId == transactionId; });
    Note(std::move(pending));
}

std::shared_ptr<std::atomic<int>> Billing::Note(std::vector<Purchase> pending) {
    // Set before the write is queued, so a purchase or confirmation that follows at once builds on
    // this list and not on the older one in the file.
    noted = pending;
    ++*listsOnTheirWay;
    // 0 while the write is on its way, 1 once it has succeeded, -1 if it failed. It is shared, so
    // the write can set it whoever still waits for it.
    auto written = std::make_shared<std::atomic<int>>(0);
    // It holds purchases that are paid for and not yet granted, so it is guarded as the records
    // are. What it is and where it goes are read here: the disk's thread shares neither.
    WriteBehindRecords([file = LedgerFile(), text = ToJson(pending).Dump(), written,
                        onTheirWay = listsOnTheirWay] {
        *written = WriteGuardedFile(file, text) ? 1 : -1;
        // Counted down only after the write, so PendingPurchases does not turn to the file while a
        // list is still on its way there.
        --*onTheirWay;
    });
    return written;
}

std::vector<Purchase> Billing::PendingPurchases() const {
    if (*listsOnTheirWay > 0) return noted;  // the frame does not wait for the disk
    // If no ledger can be read, nothing is pending.
    return TryFromJsonText<std::vector<Purchase>>(
               ReadGuardedFile(LedgerFile(), &IsLedger).value_or("[]"))
        .value_or(std::vector<Purchase>{});
}

void Billing::Deliver(const Purchase& purchase, double seconds) {
    AfterLatency(seconds, {this, [this, purchase] { purchased(purchase); }});
}

void Billing::Fail(const std::string& productId, PurchaseFailureReason reason) {
    // The id and reason are copied into the lambda, as the caller's own may be gone by the time it
    // runs.
    AfterLatency(0, {this, [=, this] { failed(productId, reason); }});
}

}  // namespace corvane::platform
