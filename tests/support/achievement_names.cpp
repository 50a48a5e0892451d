/*
 * Takes the text between each [" and the next "] as a name, skipping it when the line ends before
 * the next = {.
 */
#include "tests/support/achievement_names.h"

std::vector<std::string> declaredAchievementNames(const std::string& script) {
    std::vector<std::string> names;
    for (size_t at = script.find("[\""); at != std::string::npos; at = script.find("[\"", at + 1)) {
        const size_t end = script.find("\"]", at);
        if (end == std::string::npos || script.find("= {", end) > script.find('\n', end)) continue;
        names.push_back(script.substr(at + 2, end - at - 2));
    }
    return names;
}
