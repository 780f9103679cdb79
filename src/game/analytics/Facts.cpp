#include "game/analytics/public/Facts.h"

#include <map>

namespace corvane::analytics {

namespace {

std::map<Fact, int (*)()>& GivenFacts() {
    static std::map<Fact, int (*)()> facts;
    return facts;
}

std::vector<void (*)(ReportContext&)>& ContextSources() {
    static std::vector<void (*)(ReportContext&)> sources;
    return sources;
}

}  // namespace

GivenFact::GivenFact(Fact fact, int (*value)()) { GivenFacts()[fact] = value; }

int Read(Fact fact) {
    const auto given = GivenFacts().find(fact);
    return given == GivenFacts().end() ? 0 : given->second();
}

ReportContextSource::ReportContextSource(void (*fill)(ReportContext&)) {
    ContextSources().push_back(fill);
}

ReportContext ReportContext::Now() {
    ReportContext context;
    for (const auto fill : ContextSources()) fill(context);
    return context;
}

}  // namespace corvane::analytics
