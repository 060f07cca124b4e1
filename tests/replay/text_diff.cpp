// Unified diff by a longest common subsequence over the lines between the common head and tail.
#include "tests/replay/text_diff.h"

#include <algorithm>
#include <cstdint>

namespace {

// Above this many cells of the table the middle is shown as removed and added whole; dumps
// that differ that much are best read side by side anyway.
constexpr size_t kMaxTableCells = 16u * 1024u * 1024u;
constexpr int kContext = 3;

// One line of the edit script: ' ' kept, '-' only before, '+' only after.
struct EDIT {
    char kind;
    int before;  // index in before (kept, removed), else -1
    int after;   // index in after (kept, added), else -1
};

std::vector<EDIT> EditScript(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
    int head = 0;
    while (head < n && head < m && a[head] == b[head]) ++head;
    int tail = 0;
    while (tail < n - head && tail < m - head && a[n - 1 - tail] == b[m - 1 - tail]) ++tail;

    std::vector<EDIT> edits;
    for (int i = 0; i < head; ++i) edits.push_back({' ', i, i});
    const int rows = n - head - tail, cols = m - head - tail;
    const size_t cells = static_cast<size_t>(rows + 1) * static_cast<size_t>(cols + 1);
    if (cells <= kMaxTableCells) {
        // length[i][j]: the longest common run of a[head+i..] and b[head+j..].
        std::vector<uint32_t> length(cells, 0);
        auto at = [&](int i, int j) -> uint32_t& {
            return length[static_cast<size_t>(i) * (cols + 1) + j];
        };
        for (int i = rows - 1; i >= 0; --i)
            for (int j = cols - 1; j >= 0; --j)
                at(i, j) = a[head + i] == b[head + j] ? at(i + 1, j + 1) + 1
                                                      : std::max(at(i + 1, j), at(i, j + 1));
        int i = 0, j = 0;
        while (i < rows || j < cols) {
            if (i < rows && j < cols && a[head + i] == b[head + j]) {
                edits.push_back({' ', head + i++, head + j++});
            } else if (i < rows && (j == cols || at(i + 1, j) >= at(i, j + 1))) {
                // Removals before additions, as diff shows them.
                edits.push_back({'-', head + i++, -1});
            } else {
                edits.push_back({'+', -1, head + j++});
            }
        }
    } else {
        for (int i = 0; i < rows; ++i) edits.push_back({'-', head + i, -1});
        for (int j = 0; j < cols; ++j) edits.push_back({'+', -1, head + j});
    }
    for (int k = 0; k < tail; ++k) edits.push_back({' ', n - tail + k, m - tail + k});
    return edits;
}

// "start,count" of a hunk side in the unified format (lines from 1; an empty side names the
// line before it).
std::string Range(int first, int count) {
    return std::to_string(count == 0 ? first : first + 1) + "," + std::to_string(count);
}

}  // namespace

std::string UnifiedDiff(const std::vector<std::string>& before,
                        const std::vector<std::string>& after, const std::string& beforeName,
                        const std::string& afterName) {
    std::vector<EDIT> edits = EditScript(before, after);
    const int total = static_cast<int>(edits.size());
    std::string out;
    int k = 0;
    while (k < total) {
        while (k < total && edits[k].kind == ' ') ++k;
        if (k == total)
            break;
        // A hunk: from kContext kept lines before the change to kContext after the last change
        // that is closer than 2 * kContext to the one before it.
        int start = std::max(0, k - kContext);
        int end = k;
        while (end < total) {
            if (edits[end].kind != ' ') {
                ++end;
                continue;
            }
            int run = end;
            while (run < total && edits[run].kind == ' ') ++run;
            if (run == total || run - end > 2 * kContext) {
                end = std::min(total, end + kContext);
                break;
            }
            end = run;
        }
        int firstBefore = -1, firstAfter = -1, countBefore = 0, countAfter = 0;
        // Where each side of the hunk starts: the index of its first line, or of the next line.
        for (int e = start; e < total && (firstBefore < 0 || firstAfter < 0); ++e) {
            if (firstBefore < 0 && edits[e].before >= 0)
                firstBefore = edits[e].before;
            if (firstAfter < 0 && edits[e].after >= 0)
                firstAfter = edits[e].after;
        }
        if (firstBefore < 0)
            firstBefore = static_cast<int>(before.size());
        if (firstAfter < 0)
            firstAfter = static_cast<int>(after.size());
        std::string body;
        for (int e = start; e < end; ++e) {
            const EDIT& d = edits[e];
            countBefore += d.before >= 0 ? 1 : 0;
            countAfter += d.after >= 0 ? 1 : 0;
            body += d.kind;
            body += d.before >= 0 ? before[d.before] : after[d.after];
            body += '\n';
        }
        if (out.empty())
            out = "--- " + beforeName + "\n+++ " + afterName + "\n";
        out += "@@ -" + Range(firstBefore, countBefore) + " +" + Range(firstAfter, countAfter) +
               " @@\n" + body;
        k = end;
    }
    return out;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}
