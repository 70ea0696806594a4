/*
 * Gives SQLite a collation and a LIKE that agree on which characters are equal, because both
 * decode UTF-8 and fold case through the same helpers. RegisterTextComparison installs them on one
 * connection, after which SQLite calls CompareText and Like by itself. Like compiles its pattern
 * into folded code points, leaves it with SQLite for later rows, and has Matches walk the text
 * against it.
 */
#include "TextComparison.h"

#include <QChar>
#include <sqlite3.h>
#include <memory>
#include <string>

namespace ado::access {
namespace {

// The next code point of UTF-8 text from p, before end; p steps past it. A byte that starts no
// well-formed sequence stands for itself.
char32_t NextCodePoint(const unsigned char*& p, const unsigned char* end)
{
    // Reads a byte without a test, so p must be before end. If the sequence proves malformed, p
    // has moved by this one byte and the next call starts right after it.
    const unsigned char lead = *p++;
    if (lead < 0x80)
        return lead;
    // Counts the continuation bytes. Bytes 0x80 to 0xC1 and from 0xF5 up cannot start a sequence
    // and give -1.
    const int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 && lead < 0xF0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    if (extra < 0 || end - p < extra)
        return lead;
    // Keeps the payload bits of the lead byte. C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
    char32_t code = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return lead;
        code = (code << 6) | (p[i] & 0x3F);
    }
    p += extra;
    return code;
}

// ASCII takes a short path. Folding maps one character to one character, so "ß" does not equal
// "ss".
char32_t Fold(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    return QChar::toCaseFolded(c);
}

char32_t NextFolded(const unsigned char*& p, const unsigned char* end)
{
    return Fold(NextCodePoint(p, end));
}

// Lengths are in bytes. Each side advances by its own characters, as two letters that fold alike
// may differ in encoded length. The order is that of the folded code points.
int CompareText(void*, int leftLength, const void* left, int rightLength, const void* right)
{
    const auto* a = static_cast<const unsigned char*>(left);
    const auto* b = static_cast<const unsigned char*>(right);
    const unsigned char* aEnd = a + leftLength;
    const unsigned char* bEnd = b + rightLength;
    while (a < aEnd && b < bEnd) {
        const char32_t x = NextFolded(a, aEnd);
        const char32_t y = NextFolded(b, bEnd);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With the common part equal, the text that has something left is greater: "ab" against "abc"
    // gives -1.
    return int(a < aEnd) - int(b < bEnd);
}

// A LIKE pattern, folded, with its wildcards marked by values no character has.
constexpr char32_t kAnyRun = 0x110000;
constexpr char32_t kAnyOne = 0x110001;

// The escape is stored beside the items so that Like can tell whether a kept pattern was compiled
// with the same one.
struct Pattern {
    std::u32string items;
    char32_t escape = 0;
    bool hasEscape = false;
    bool matchesNothing = false; // it ends in the escape character, as SQLite's LIKE has it
};

// The escape argument supplies the escape fields alone; its items are empty.
Pattern Compile(const unsigned char* text, int length, const Pattern& escape)
{
    Pattern pattern = escape;
    const unsigned char* end = text + length;
    while (text < end) {
        const char32_t c = NextCodePoint(text, end);
        // Tested before the wildcards, so the character after an escape is taken literally: with
        // "!" as escape, "5!%" becomes the two characters 5 and %.
        if (pattern.hasEscape && c == pattern.escape) {
            if (text == end)
                pattern.matchesNothing = true;
            else
                pattern.items += NextFolded(text, end);
        } else
            pattern.items += c == '%' ? kAnyRun : c == '_' ? kAnyOne : Fold(c);
    }
    return pattern;
}

// Matches with one point to come back to at the latest "%", which is enough for "%" and "_".
bool Matches(const Pattern& compiled, const unsigned char* text, const unsigned char* end)
{
    if (compiled.matchesNothing)
        return false;
    const std::u32string& pattern = compiled.items;
    size_t p = 0;
    size_t retryPattern = std::u32string::npos;
    const unsigned char* retryText = nullptr;
    while (text < end) {
        const unsigned char* next = text;
        const char32_t c = NextFolded(next, end);
        // A "%" first stands for no characters. The places just after it and in the text are saved
        // for a retry.
        if (p < pattern.size() && pattern[p] == kAnyRun) {
            retryPattern = ++p;
            retryText = text;
        } else if (p < pattern.size() && (pattern[p] == kAnyOne || pattern[p] == c)) {
            ++p;
            text = next;
        } else if (retryPattern != std::u32string::npos) {
            // The latest "%" takes one more character and matching resumes behind it. "%ab" on
            // "aab" fails at the second "a", then matches from there.
            p = retryPattern;
            NextCodePoint(retryText, end);
            text = retryText;
        } else {
            return false;
        }
    }
    // The text is used up, so what remains of the pattern must be "%" signs, which can match
    // nothing.
    while (p < pattern.size() && pattern[p] == kAnyRun)
        ++p;
    return p == pattern.size();
}

// like(pattern, text[, escape]), as "text LIKE pattern [ESCAPE escape]" calls it. The compiled
// pattern is kept with the statement for as long as the pattern argument stays the same.
void Like(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    Pattern escape;
    if (argc == 3) {
        const auto* e = sqlite3_value_text(argv[2]);
        const int length = sqlite3_value_bytes(argv[2]);
        const unsigned char* at = e;
        if (e && length > 0)
            escape.escape = NextCodePoint(at, e + length);
        // Bytes left after one code point mean the escape has several characters. A NULL or empty
        // escape is an error too.
        if (!e || length == 0 || at != e + length) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape.hasEscape = true;
    }
    const auto* patternText = sqlite3_value_text(argv[0]);
    const auto* text = sqlite3_value_text(argv[1]);
    if (!patternText || !text)
        return sqlite3_result_null(context);
    const unsigned char* textEnd = text + sqlite3_value_bytes(argv[1]);
    // SQLite ties the kept pattern to argument 0 alone, so the escape has to be compared here.
    const auto* kept = static_cast<const Pattern*>(sqlite3_get_auxdata(context, 0));
    if (kept && kept->hasEscape == escape.hasEscape && kept->escape == escape.escape)
        return sqlite3_result_int(context, Matches(*kept, text, textEnd));
    auto pattern = std::make_unique<Pattern>(Compile(patternText, sqlite3_value_bytes(argv[0]), escape));
    // Matching comes before the hand-over, because SQLite may delete the pattern at once inside
    // sqlite3_set_auxdata.
    sqlite3_result_int(context, Matches(*pattern, text, textEnd));
    sqlite3_set_auxdata(context, 0, pattern.release(), [](void* p) { delete static_cast<Pattern*>(p); });
}

} // namespace

void RegisterTextComparison(sqlite3* db)
{
    sqlite3_create_collation_v2(db, kTextCollation, SQLITE_UTF8, nullptr, CompareText, nullptr);
    // SQLite treats the two and three argument forms as separate functions; the second serves LIKE
    // with ESCAPE.
    for (const int arguments : {2, 3})
        sqlite3_create_function_v2(db, "like", arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, Like, nullptr,
                                   nullptr, nullptr);
}

} // namespace ado::access
