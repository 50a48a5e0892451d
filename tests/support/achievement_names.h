// Test helper: the achievement names achievements.lua declares, read from its source text (the
// keys of its table, written ["Name"] = { ... } one to a line), so tests can go through every
// achievement the demo has without running the script.
#pragma once

#include <string>
#include <vector>

/// The declared names in the order the script lists them.
std::vector<std::string> declaredAchievementNames(const std::string& scriptText);
