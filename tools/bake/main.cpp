/*
 * Runs either all bake steps or a single contact sheet, and exits with 0 on success, 1 if errors
 * were counted and 2 if the arguments were wrong.
 */
#include <fmt/core.h>

#include "Bake.h"
#include "art/ContactSheet.h"
#include "engine/support/ProgramVersion.h"

using namespace corvane::bake;

namespace {

constexpr std::string_view Usage =
    "Usage: zivoduv-bake CONTENT_DIR OUT_DIR         bake everything that has changed\n"
    "       zivoduv-bake --sheet FOLDER|FILE OUT.png  draw a labelled sheet of some art\n";

}  // namespace

int main(int argc, char** argv) {
    if (corvane::engine::AnswerVersion(argc, argv, "zivoduv-bake")) return 0;
    if (argc == 4 && argv[1] == std::string_view("--sheet")) {
        const Path art = std::filesystem::absolute(argv[2]).lexically_normal();
        Bake bake(ContentFolderOf(art), {});
        bake.Try([&] { WriteContactSheet(bake, art, argv[3]); });
        return bake.ErrorCount() > 0;
    }
    // A first argument with a dash is refused, so that a mistyped option is not taken for the
    // content folder.
    if (argc != 3 || argv[1][0] == '-') {
        fmt::print(stderr, "{}", Usage);
        return 2;
    }
    Bake bake(argv[1], argv[2]);
    BakeStep::RunAll(bake);
    if (bake.BakedCount() > 0) fmt::print("Baked {} file(s)\n", bake.BakedCount());
    return bake.ErrorCount() > 0;
}
