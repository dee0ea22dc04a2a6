/*
 * Turns form values into RouterOS command text: quoting and backslash escapes for typed values,
 * \XX and %XX byte escapes with their decoders, batch replacement, rate and hex formatting, random
 * MAC lists and slicing between markers. The byte-class helpers at the top decide which bytes pass
 * unchanged, AppendHexByte writes the escaped form and EscapedByteAt reads it back. QuoteTyped and
 * TypedWord build on EscapeTyped, and CommentFromBox on EncodeRouterOsEscapes and Quote. No
 * function keeps state; only RandomMacList draws from the RandomSource it is given.
 */
#include "common/text/RouterOsText.h"

#include "common/platform/Random.h"
#include "common/text/CodePage.h"

namespace trelvix {

namespace {

// Upper-case digits indexed by a nibble from 0 to 15, so every hex output here is upper case.
constexpr char kHexDigits[] = "0123456789ABCDEF";

// The bytes that EncodeRouterOsEscapes, and PercentEncode with keepSafe, keep as they are.
bool IsSafeByte(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '.';
}

// A value made only of these bytes is written bare by TypedWord.
bool IsBareWordByte(unsigned char c) {
    if (IsSafeByte(c)) return true;
    switch (c) {
        case '_':
        case ':':
        case '/':
        case ',':
        case '@':
        case '+': return true;
        default: return false;
    }
}

bool IsControlByte(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Gives -1 for a non-hex byte, so one sign check covers both digits.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The byte of `marker` followed by two hex digits at `at`, if that is what stands there.
int EscapedByteAt(std::string_view text, std::size_t at, char marker) {
    // The marker needs two more bytes inside the text; a marker in the last two positions gives -1
    // and is copied as it stands. For the text \4a at 0, high is 4 and low 10, giving 74.
    if (text[at] != marker || at + 2 >= text.size()) return -1;
    const int high = HexValue(text[at + 1]);
    const int low = HexValue(text[at + 2]);
    return (high < 0 || low < 0) ? -1 : high * 16 + low;
}

// High nibble first, so 0x1B with a backslash prefix gives \1B.
void AppendHexByte(Gbk& out, char prefix, unsigned char byte) {
    out.push_back(prefix);
    out.push_back(kHexDigits[byte >> 4]);
    out.push_back(kHexDigits[byte & 0x0F]);
}

// How callers write a double quote inside a marker.
constexpr std::string_view kQuoteWord = "#引号";

}  // namespace

Gbk Quote(std::string_view text) {
    Gbk out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    out.append(text);
    out.push_back('"');
    return out;
}

Gbk EscapeTyped(std::string_view text) {
    Gbk out;
    out.reserve(text.size() + 6);
    for (const unsigned char c : text) {
        switch (c) {
            // A line break would end the command in the middle of its string,
            // and the rest of the value would run as a command of its own; a
            // tab pasted into a terminal asks it to complete the line.
            case '\r': out += "\\r"; continue;
            case '\n': out += "\\n"; continue;
            case '\t': out += "\\t"; continue;
            // These cases break rather than continue, so the byte itself is pushed after its
            // backslash: a $ becomes \$.
            case '\\':
            case '"':
            case '$':
            case '?': out.push_back('\\'); break;
            default:
                // Any other control byte (ESC and what follows it) would reach
                // the terminal the script is pasted into as a command to it.
                if (IsControlByte(c)) {
                    // ESC (0x1B) becomes \1B, and the byte itself is not written.
                    AppendHexByte(out, '\\', c);
                    continue;
                }
        }
        out.push_back(static_cast<char>(c));
    }
    return out;
}

Gbk QuoteTyped(std::string_view text) { return '"' + EscapeTyped(text) + '"'; }

bool IsBareWord(std::string_view text) {
    for (const unsigned char c : text)
        if (!IsBareWordByte(c)) return false;
    return true;
}

Gbk TypedWord(std::string_view text) { return IsBareWord(text) ? Gbk(text) : QuoteTyped(text); }

Gbk CommentFromBox(std::string_view boxText) {
    if (boxText.empty()) return {};
    // EncodeRouterOsEscapes leaves only safe bytes, so plain Quote is enough: "a b" gives
    // comment="a\20b" after a leading blank.
    return " comment=" + Quote(EncodeRouterOsEscapes(boxText));
}

Gbk PercentEncode(std::string_view text, bool keepSafe, bool utf8First) {
    if (text.empty()) return {};
    const Gbk bytes = utf8First ? GbkToUtf8(text) : Gbk(text);
    Gbk out;
    // Three output bytes per input byte at most. With keepSafe, "a b" gives a%20b; without it,
    // %61%20%62.
    out.reserve(bytes.size() * 3);
    for (unsigned char c : bytes) {
        if (keepSafe && IsSafeByte(c)) out.push_back(static_cast<char>(c));
        else AppendHexByte(out, '%', c);
    }
    return out;
}

Gbk EncodeRouterOsEscapes(std::string_view text) {
    Gbk out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (IsSafeByte(c)) out.push_back(static_cast<char>(c));
        else AppendHexByte(out, '\\', c);
    }
    return out;
}

Gbk DecodeRouterOsEscapes(std::string_view text) {
    Gbk out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // Only a one-byte character is tried as an escape, so a 0x5C trail byte of a two-byte
        // character never starts a \XX.
        const std::size_t length = CharLength(text, i);
        const int byte = length == 1 ? EscapedByteAt(text, i, '\\') : -1;
        if (byte >= 0) {
            out.push_back(static_cast<char>(byte));
            i += 3;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

Gbk PercentDecode(std::string_view text, bool fromUtf8) {
    // Percent escapes stand for bytes of whatever encoding, so the walk is byte-wise.
    Gbk out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const int byte = EscapedByteAt(text, i, '%');
        if (byte >= 0) {
            out.push_back(static_cast<char>(byte));
            i += 3;
        } else {
            out.push_back(text[i++]);
        }
    }
    // Conversion waits until the whole walk ends, since one UTF-8 character spans several escapes.
    return fromUtf8 ? Utf8ToGbk(out) : out;
}

Gbk BatchReplace(std::string_view text, std::span<const ReplacePair> pairs, const BatchReplaceOptions& options) {
    const long long start = options.start < 1 ? 1 : options.start;
    const long long count = options.count.value_or(-1);
    Gbk out(text);
    for (const ReplacePair& pair : pairs) {
        if (pair.find.empty()) continue;
        // Each pair works on the previous pair's output, so a later pair can match text an earlier
        // one inserted.
        out = ReplaceAll(out, pair.find, pair.replacement, options.caseSensitive, start, count < 0 ? -1 : count);
    }
    return out;
}

Gbk BatchReplace(std::string_view text, std::initializer_list<ReplacePair> pairs, const BatchReplaceOptions& options) {
    return BatchReplace(text, std::span<const ReplacePair>(pairs.begin(), pairs.size()), options);
}

Gbk NormalizeRate(std::string_view text) {
    // When "mb" occurs, only it is replaced, so "2m/10mb" gives "2m/10M"; otherwise every m is,
    // and "2m/10m" gives "2M/10M".
    return Find(text, "mb") > 0 ? ReplaceAll(text, "mb", "M") : ReplaceAll(text, "m", "M");
}

Gbk IntToHex(std::int64_t value) {
    if (value < 0) return {};
    // Zero needs its own case because the loop below writes nothing for 0.
    if (value == 0) return "0";
    Gbk reversed;
    // Low nibble first, then reversed: 4096 yields 0,0,0,1 and becomes 1000.
    for (auto v = static_cast<std::uint64_t>(value); v != 0; v >>= 4) reversed.push_back(kHexDigits[v & 0x0F]);
    return Gbk(reversed.rbegin(), reversed.rend());
}

Gbk RandomMacList(RandomSource& random, std::string_view prefix, bool usePrefix, long long count, int separatorKind) {
    const std::string_view separator = separatorKind == 1 ? ":" : separatorKind == 2 ? "-" : "";
    const int octets = usePrefix ? 3 : 6;
    Gbk out;
    for (long long line = 0; line < count; ++line) {
        // CR LF goes only between lines, so the text ends without a line end.
        if (line > 0) out += "\r\n";
        if (usePrefix) out += prefix;
        for (int k = 0; k < octets; ++k) {
            // The separator goes only between octets, never between the prefix and the first
            // octet.
            if (k > 0) out += separator;
            const auto octet = static_cast<unsigned char>(random.UniformInt(0, 255));
            out.push_back(kHexDigits[octet >> 4]);
            out.push_back(kHexDigits[octet & 0x0F]);
        }
    }
    return out;
}

Gbk TextBetween(std::string_view text, std::string_view left, std::string_view right, long long start,
                bool ignoreCase) {
    const Gbk leftMarker = ReplaceAll(left, kQuoteWord, "\"");
    const Gbk rightMarker = ReplaceAll(right, kQuoteWord, "\"");
    if (rightMarker.empty()) return {};
    const long long leftAt = Find(text, leftMarker, start < 1 ? 1 : start, !ignoreCase);
    if (leftAt < 0) return {};
    // The right marker is searched only after the left one, and the length rightAt - from keeps
    // both markers out of the result.
    const long long from = leftAt + static_cast<long long>(leftMarker.size());
    const long long rightAt = Find(text, rightMarker, from, !ignoreCase);
    if (rightAt < 0) return {};
    return Mid(text, from, rightAt - from);
}

Gbk IpPrefix3(std::string_view text) {
    const std::vector<Gbk> parts = Split(text, ".");
    if (parts.size() != 3 && parts.size() != 4) return {};
    return parts[0] + "." + parts[1] + "." + parts[2] + ".";
}

}  // namespace trelvix
