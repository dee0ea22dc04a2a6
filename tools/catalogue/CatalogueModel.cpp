/*
 * Keeps the catalogue tree as nodes in the order they were added, each with the size of its
 * subtree, so that display numbers (depth-first positions) are worked out from sizes instead of
 * being stored. Add finds the parent with NodeAt, grows the sizes up the ancestor chain, then uses
 * NumberOf, so any change to the size rule touches all three. The rest are free helpers that read
 * numbers and fields from records, split spec text, parse the rate page and format prices. A price
 * goes through DollarAmountText, LeadingNumber, a multiply by the rate, and then YuanText.
 */
#include "tools/catalogue/CatalogueModel.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <utility>

#include "common/regex/RegexObject.h"

namespace trelvix {

// Skips whole subtrees by their size and steps into a node only when the number falls inside it.
// For example, with roots A (size 3: A, A1, A2) and B, number 2 is below A's size, so it becomes 1
// and the walk goes into A's children. A1's size of 1 is not above 1, so the number drops to 0 and
// A2 is returned.
int CatalogueTree::NodeAt(long long number) const {
    if (number < 0 || number >= Count()) return -1;
    const std::vector<int>* level = &roots_;
    for (std::size_t i = 0; i < level->size();) {
        const int id = (*level)[i];
        if (number == 0) return id;
        if (number < nodes_[id].size) {
            --number;  // past the item itself, into its descendants
            level = &nodes_[id].children;
            i = 0;
        } else {
            number -= nodes_[id].size;
            ++i;
        }
    }
    return -1;
}

// Climbs to the root, adding the sizes of the earlier siblings at each level plus one for each
// parent passed. For A2 in the tree above, A1 adds 1 and its parent A adds 1, and A has no earlier
// roots, so the result is 2.
int CatalogueTree::NumberOf(int node) const {
    int number = 0;
    for (int id = node; id >= 0; id = nodes_[id].parent) {
        const int parent = nodes_[id].parent;
        for (int sibling : parent < 0 ? roots_ : nodes_[parent].children) {
            if (sibling == id) break;
            number += nodes_[sibling].size;
        }
        if (parent >= 0) ++number;
    }
    return number;
}

int CatalogueTree::Add(const Gbk& text, long long parent, bool bold) {
    const int under = NodeAt(parent);
    const int id = Count();
    nodes_.push_back(Node{text, bold, under, {}, 1});
    if (under < 0) {
        roots_.push_back(id);
        return id;  // the last root comes after every item
    }
    nodes_[under].children.push_back(id);
    // Every ancestor's size must grow, or NodeAt and NumberOf would skip wrong spans from then on.
    for (int ancestor = under; ancestor >= 0; ancestor = nodes_[ancestor].parent) ++nodes_[ancestor].size;
    // After the parent and all its earlier descendants.
    return NumberOf(under) + nodes_[under].size - 1;
}

// Uses an explicit stack with children pushed in reverse, so they pop in order. Items are emitted
// in preorder, so an item's index in `items` is its display number, and that index is what its
// children record as their parent.
std::vector<CatalogueTreeItem> CatalogueTree::Items() const {
    std::vector<CatalogueTreeItem> items;
    items.reserve(nodes_.size());
    struct Pending {
        int id;
        int parentNumber;
    };
    std::vector<Pending> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back({*it, -1});
    while (!stack.empty()) {
        const Pending next = stack.back();
        stack.pop_back();
        const int number = static_cast<int>(items.size());
        const Node& node = nodes_[next.id];
        items.push_back({node.text, next.parentNumber, node.bold});
        for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) stack.push_back({*it, number});
    }
    return items;
}

namespace {

// Whether a number that a double cannot hold is too large for it rather than
// too small: the decimal place of its first significant digit, plus its
// exponent, is above zero. Only a text with a significant digit gets here.
bool BeyondTheLargest(std::string_view number) {
    // For "12.5e3" the first digit sits at place 1 and the exponent adds 3, giving 4, which is too
    // large. For "0.001e2" the place is -3 and the exponent adds 2, giving -1, which is too small.
    const std::size_t mark = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, mark);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return false;
    long long place = first < point ? static_cast<long long>(point - first) - 1
                                    : -static_cast<long long>(first - point);
    if (mark != std::string_view::npos) {
        std::string_view exponent = number.substr(mark + 1);
        const bool negative = !exponent.empty() && exponent[0] == '-';
        if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) exponent.remove_prefix(1);
        long long value = 0;
        // The clamp keeps a very long exponent from overflowing `value`.
        for (const char digit : exponent) value = std::min(value * 10 + (digit - '0'), 1'000'000'000LL);
        place += negative ? -value : value;
    }
    return place > 0;
}

}  // namespace

double LeadingNumber(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    std::size_t end = at;
    auto digits = [&] {
        const std::size_t from = end;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        return end > from;
    };
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
    bool any = digits();
    if (end < text.size() && text[end] == '.') {
        ++end;
        any = digits() || any;
    }
    // A lone sign or point, such as "-" or ".", holds no number.
    if (!any) return 0;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        const std::size_t mark = end;
        ++end;
        if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
        // An "e" with no digits after it is not part of the number, so "3e" and "3e+" read as 3.
        if (!digits()) end = mark;
    }
    std::string_view number = text.substr(at, end - at);
    // std::from_chars accepts a leading '-' but not a '+'.
    if (!number.empty() && number[0] == '+') number.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // The reader calls a number out of range when it is too small as well as
    // too large; a cost of "$1e-400" is as good as nothing, not infinite.
    if (result.ec == std::errc::result_out_of_range) {
        const double magnitude = BeyondTheLargest(number) ? HUGE_VAL : 0.0;
        return number[0] == '-' ? -magnitude : magnitude;
    }
    return value;
}

double FieldNumber(const FieldValue& value) {
    switch (value.kind) {
        case FieldKind::Number: return value.number;
        case FieldKind::Text: return LeadingNumber(value.bytes);
        default: return 0;
    }
}

long long ItemNumberOf(double value) {
    // A value above -1 but below 0, such as -0.5, truncates to item 0, so only values at or below
    // -1 are rejected.
    if (std::isnan(value) || value <= -1 || value >= static_cast<double>(INT_MAX)) return -1;
    return static_cast<long long>(std::trunc(value));
}

Gbk TextAfterLast(std::string_view text, std::string_view separator) {
    if (separator.empty()) return {};
    long long found = -1;
    // Find's positions are used as counted from 1 (found - 1 is the byte offset), and a result of
    // 0 or less ends the search. Each search resumes one place after the last hit.
    for (long long at = Find(text, separator); at > 0; at = Find(text, separator, at + 1)) found = at;
    if (found < 0) return {};
    return Gbk(text.substr(static_cast<std::size_t>(found - 1) + separator.size()));
}

Gbk TextBeforeFirst(std::string_view text, std::string_view separator) {
    if (separator.empty()) return {};
    const long long found = Find(text, separator);
    return found < 0 ? Gbk() : Gbk(text.substr(0, static_cast<std::size_t>(found - 1)));
}

std::vector<ProductSpecRow> ProductSpecRows(std::string_view spec) {
    std::vector<ProductSpecRow> rows;
    // A part without "#" gives empty text on both sides.
    for (const Gbk& part : Split(spec, "##")) rows.push_back({TextBeforeFirst(part, "#"), TextAfterLast(part, "#")});
    return rows;
}

std::optional<RatePageRow> ParseRatePage(std::string_view body) {
    body = body.substr(0, body.find('\0'));
    RegexObject table;
    table.Create("<td>(.*?)</td><td>(.*?)</td><td>(.*?)</td>", body);
    // One row or three or more rows give nothing, even when the second row would match.
    if (table.MatchCount() != 2) return std::nullopt;
    return RatePageRow{table.SubMatchText(2, 2), table.SubMatchText(2, 3)};
}

namespace {

std::string FieldOfKind(const RecordDatabase& record, const char* field, FieldKind kind) {
    FieldValue value = record.Read(field);
    // Any kind other than the one asked for reads as an empty string, the same as a missing field.
    return value.kind == kind ? std::move(value.bytes) : std::string();
}

}  // namespace

ProductDetails ReadProductDetails(const RecordDatabase& record) {
    const auto text = [&record](const char* field) { return FieldOfKind(record, field, FieldKind::Text); };
    return {text("comment"),
            text("cost"),
            text("imgurl"),
            text("url"),
            text("state"),
            text("info1") + text("info2"),
            FieldOfKind(record, "img", FieldKind::Bytes)};
}

bool IsWebAddress(std::string_view address) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
        if (address.size() > scheme.size() && EqualsNoCase(address.substr(0, scheme.size()), scheme)) return true;
    return false;
}

Gbk DollarAmountText(std::string_view cost) { return TextAfterLast(cost, "$"); }

Gbk YuanText(double amount) {
    const double rounded = RoundHalfAway(amount, 2);
    // Rounding a huge amount can itself overflow to infinity, so the check is made on `rounded`
    // and not on `amount`.
    return std::isfinite(rounded) ? "￥" + NumberToText(rounded) : Gbk();
}

Gbk YuanPrice(std::string_view cost, double rate) { return YuanText(LeadingNumber(DollarAmountText(cost)) * rate); }

}  // namespace trelvix
