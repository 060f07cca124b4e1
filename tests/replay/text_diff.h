// A unified diff of two lists of lines, for showing how a replay's dump moved.
#pragma once

#include <string>
#include <vector>

// The unified diff (three lines of context, "--- " and "+++ " headers with the names given);
// empty text when the lists are equal.
std::string UnifiedDiff(const std::vector<std::string>& before,
                        const std::vector<std::string>& after, const std::string& beforeName,
                        const std::string& afterName);

// The lines of a text; a last line without its newline counts, a CR before a newline is dropped.
std::vector<std::string> SplitLines(const std::string& text);
