/*
 * Finds a title's opening brace, then its matching closing brace, stepping by CP932 character so
 * that a trail byte never counts as a brace; either gives -1 when the clamped limit comes first.
 */
#include "core/search/Braces.h"

#include <algorithm>

#include "platform/Cp932.h"

namespace braces {

int findOpen(std::string_view text, int from, int limit, bool stopAtLineEnd)
{
    const size_t end = size_t(std::clamp(limit, 0, int(text.size())));
    for (size_t q = size_t(std::max(from, 0)); q < end; q = cp932::nextChar(text, q)) {
        const char c = text[q];
        if (c == '{') return int(q);
        if (stopAtLineEnd && (c == '\r' || c == '\n')) return -1;
    }
    return -1;
}

int findClose(std::string_view text, int open, int limit)
{
    const size_t end = size_t(std::clamp(limit, 0, int(text.size())));
    int depth = 0;
    for (size_t r = size_t(std::max(open + 1, 0)); r < end; r = cp932::nextChar(text, r)) {
        const char c = text[r];
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            // Nested pairs raise and lower depth, so in "{a{b}c}" the inner close is passed over.
            if (depth == 0) return int(r);
            --depth;
        }
    }
    return -1;
}

}  // namespace braces
