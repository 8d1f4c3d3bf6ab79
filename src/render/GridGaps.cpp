#include "render/GridGaps.h"

#include <algorithm>
#include <utility>

namespace {

using Span = std::pair<int, int>;   // [first, second)

// The distinct spans, sorted; false when two of them overlap.
bool DistinctSpans(std::vector<Span>& spans) {
    std::sort(spans.begin(), spans.end());
    spans.erase(std::unique(spans.begin(), spans.end()), spans.end());
    for (size_t i = 1; i < spans.size(); ++i)
        if (spans[i].first < spans[i - 1].second) return false;
    return true;
}

size_t IndexOf(const std::vector<Span>& spans, const Span& s) {
    return static_cast<size_t>(std::lower_bound(spans.begin(), spans.end(), s) - spans.begin());
}

// The parts of [from, to) outside every span.
std::vector<Span> Outside(int from, int to, const std::vector<Span>& spans) {
    std::vector<Span> out;
    int at = from;
    for (const Span& s : spans) {
        if (s.first > at) out.push_back({at, std::min(s.first, to)});
        at = std::max(at, s.second);
        if (at >= to) break;
    }
    if (at < to) out.push_back({at, to});
    return out;
}

void AddClipped(const PixelRect& area, PixelRect r, std::vector<PixelRect>& out) {
    r.left = std::max(r.left, area.left);
    r.top = std::max(r.top, area.top);
    r.right = std::min(r.right, area.right);
    r.bottom = std::min(r.bottom, area.bottom);
    if (!r.IsEmpty()) out.push_back(r);
}

}  // namespace

bool GapsAroundCells(const PixelRect& area, const std::vector<PixelRect>& cells, std::vector<PixelRect>& out) {
    out.clear();
    if (area.IsEmpty()) return true;
    std::vector<Span> columns, rows;
    for (const PixelRect& c : cells) {
        if (c.IsEmpty()) continue;
        columns.push_back({c.left, c.right});
        rows.push_back({c.top, c.bottom});
    }
    if (!DistinctSpans(columns) || !DistinctSpans(rows)) return false;
    const size_t crossings = columns.size() * rows.size();
    if (crossings > 4 * cells.size() + 16) return false;
    // A point outside every cell lies outside every column span, or outside
    // every row span, or in a crossing of a column and a row that holds no
    // cell (the spans do not overlap, so no other cell reaches into it).
    std::vector<char> covered(crossings, 0);
    for (const PixelRect& c : cells)
        if (!c.IsEmpty()) covered[IndexOf(rows, {c.top, c.bottom}) * columns.size() + IndexOf(columns, {c.left, c.right})] = 1;
    for (const Span& x : Outside(area.left, area.right, columns))
        AddClipped(area, {x.first, area.top, x.second, area.bottom}, out);
    for (const Span& y : Outside(area.top, area.bottom, rows))
        AddClipped(area, {area.left, y.first, area.right, y.second}, out);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < columns.size(); ++c)
            if (!covered[r * columns.size() + c])
                AddClipped(area, {columns[c].first, rows[r].first, columns[c].second, rows[r].second}, out);
    return true;
}
