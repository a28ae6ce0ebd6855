// The runner's state dump: one JSON object describing the engine and the game
// at this moment (fields listed in docs/scripting.md).
#pragma once

#include <string>

namespace engine {
class Node;
}

namespace spotdiff {

std::string dumpState();
// One node and its subtree, as the dump's `scene` field shows it.
std::string dumpNode(const engine::Node* node);

}  // namespace spotdiff
