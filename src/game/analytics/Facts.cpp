/*
 * Keeps two registries that statics in the features fill: one getter for each fact, and a list of
 * functions that add to a report context. Reading calls them afresh, so nothing is cached.
 */
#include "game/analytics/public/Facts.h"
#include "engine/support/Seams.h"

#include <map>

namespace corvane::analytics {

namespace {

std::map<Fact, int (*)()>& GivenFacts() {
    // Built on first use, so a static in another .cpp can register in any order of initialisation.
    static std::map<Fact, int (*)()> facts;
    return facts;
}

std::vector<void (*)(ReportContext&)>& ContextSources() {
    static std::vector<void (*)(ReportContext&)> sources;
    return sources;
}

}  // namespace

GivenFact::GivenFact(Fact fact, int (*value)(), std::source_location where) {
    // A second getter for the same fact replaces the first.
    GivenFacts()[fact] = value;
    engine::NoteSeam("GivenFact", std::string(EnumName(fact)), where);
}

int Read(Fact fact) {
    const auto given = GivenFacts().find(fact);
    return given == GivenFacts().end() ? 0 : given->second();
}

ReportContextSource::ReportContextSource(void (*fill)(ReportContext&), std::source_location where) {
    ContextSources().push_back(fill);
    engine::NoteSeam("ReportContextSource", "", where);
}

ReportContext ReportContext::Now() {
    ReportContext context;
    for (const auto fill : ContextSources()) fill(context);
    return context;
}

}  // namespace corvane::analytics
