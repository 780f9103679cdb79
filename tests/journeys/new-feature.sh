# A new feature written as the developers' guide shows it, in a copy of the game's code: the guide's
# code builds against the headers it names, and the layer check takes it as it stands, with no file
# of any other feature touched. A lower feature that reaches up to it is refused.
root=$(realpath "$journeys/../..")
tree=$scratch/tree
mkdir -p "$tree"
cp -r "$root/src" "$root/cmake" "$tree/"

# The guide's first C++ block is the whole feature; its first line names its file.
awk '/^```cpp$/ && !done { on = 1; next } on && /^```$/ { on = 0; done = 1 } on' \
    "$root/docs/README.md" >"$scratch/feature.cpp"
file=$(sed -n '1s#^// \(src/game/[a-z]*/[A-Za-z]*\.cpp\)$#\1#p' "$scratch/feature.cpp")
[ -n "$file" ] || { echo "the guide's feature does not name its file"; exit 1; }
mkdir -p "$tree/$(dirname "$file")"
cp "$scratch/feature.cpp" "$tree/$file"

c++ -std=c++20 -fsyntax-only -Wall -Wextra -Werror -Wno-missing-field-initializers \
    -DGLM_FORCE_CTOR_INIT -I "$tree/src" -include engine/Precompiled.h "$tree/$file"
cmake -P "$tree/cmake/CheckLayers.cmake"

feature=$(basename "$(dirname "$file")")
mkdir -p "$tree/src/game/$feature/public"
echo '#pragma once' >"$tree/src/game/$feature/public/Face.h"
echo "#include \"game/$feature/public/Face.h\"" >>"$tree/src/game/level/states/GameplayStateManager.cpp"
if cmake -P "$tree/cmake/CheckLayers.cmake" 2>"$scratch/refused"; then
    echo "the level may include the new feature's face"
    exit 1
fi
grep -q "$feature is not in the order of features" "$scratch/refused"
