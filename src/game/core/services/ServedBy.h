#pragma once

namespace corvane::core {

/// Where a lower floor asks a feature above it: the lower floor declares `Interface` and asks
/// `ServedBy<Interface>::Answers()`, and the feature serves it as a static of its own .cpp, for the
/// whole run:
///
///     KitchenFood answers;
///     const core::ServedBy<IFood> served(answers);
///
/// Before it does, or in a program without that feature, the answers are null.
template <class Interface>
class ServedBy {
public:
    explicit ServedBy(Interface& answers) { Slot() = &answers; }

    static Interface* Answers() { return Slot(); }

private:
    static Interface*& Slot() {
        static Interface* answers = nullptr;
        return answers;
    }
};

}  // namespace corvane::core
