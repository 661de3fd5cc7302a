/*
 * Reads Markdown files and compares the JSON a program answers with the JSON a document shows.
 * fencedBlocks splits a file into numbered code blocks and infoWords splits their info text.
 * matchesDocumented walks documented and answered values together through matches and
 * arrayMatches, where "…" marks what is left out. On the first difference, why gets a
 * pointer-style place and both values, built by differs.
 */
#include "tests/docs/DocExamples.h"

#include <fstream>
#include <sstream>

namespace vimo::test {
namespace {

using nlohmann::json;

// U+2026 as a UTF-8 string; only a JSON string equal to it counts as an elision.
const std::string kElided = "\u2026";

bool isElided(const json& value) { return value.is_string() && value.get_ref<const std::string&>() == kElided; }

// Values are dumped compactly and cut at 160 bytes, so a long value in a message ends in " (cut)".
std::string shown(const json& value) {
    std::string text = value.dump();
    return text.size() > 160 ? text.substr(0, 160) + " (cut)" : text;
}

// Records the place and reason and returns false, so a caller can return its result directly. An
// empty place is written as the root "/".
bool differs(std::string& why, const std::string& where, const std::string& what) {
    why = (where.empty() ? "/" : where) + ": " + what;
    return false;
}

// Declared ahead of time because matches and arrayMatches call each other.
bool matches(const json& documented, const json& answered, const std::string& where, std::string& why);

// The documented elements from `d` on against the answered ones from `a` on;
// a "…" element takes as few answered elements as lets the rest match.
bool arrayMatches(const json& documented, size_t d, const json& answered, size_t a, const std::string& where,
                  std::string& why) {
    // Once the documented list is used up, the match holds only if the answered list is used up
    // too. Otherwise the first leftover element is quoted.
    if (d == documented.size()) {
        if (a == answered.size()) return true;
        return differs(why, where, "the answer has " + std::to_string(answered.size() - a) +
                                       " more elements than documented, from " + shown(answered[a]));
    }
    if (isElided(documented[d])) {
        std::string nearest;
        // Tries skipping 0, 1, … up to all the remaining answered elements, so the elision takes
        // as few as possible. For [1,"…",4] against [1,2,3], skips of 0 and 1 compare 4 with 2 and
        // with 3, and a skip of 2 runs past the end.
        for (size_t skipped = a; skipped <= answered.size(); ++skipped) {
            if (arrayMatches(documented, d + 1, answered, skipped, where, why)) return true;
            // Each failed try overwrites why, so the zero-skip message is kept aside. In the
            // example above it is "/1: documented 4, answered 2".
            if (skipped == a) nearest = why;  // the failure a reader looks at first
        }
        why = nearest;
        return false;
    }
    if (a == answered.size())
        return differs(why, where, "documented " + shown(documented[d]) + " beyond the answer's last element");
    // The place uses the answered index, which can differ from the documented one after an
    // elision.
    return matches(documented[d], answered[a], where + "/" + std::to_string(a), why) &&
           arrayMatches(documented, d + 1, answered, a + 1, where, why);
}

bool matches(const json& documented, const json& answered, const std::string& where, std::string& why) {
    // An elided value matches any answer, including an array, an object or null.
    if (isElided(documented)) return true;
    if (documented.is_array()) {
        if (!answered.is_array()) return differs(why, where, "documented an array, answered " + shown(answered));
        return arrayMatches(documented, 0, answered, 0, where, why);
    }
    if (documented.is_object()) {
        if (!answered.is_object()) return differs(why, where, "documented an object, answered " + shown(answered));
        // The object is open only when the member "…" also has the value "…". Any other value
        // under that name is compared like an ordinary member.
        bool open = documented.contains(kElided) && isElided(documented[kElided]);
        for (const auto& [name, value] : documented.items()) {
            if (open && name == kElided) continue;
            auto found = answered.find(name);
            if (found == answered.end()) return differs(why, where + "/" + name, "documented but not answered");
            if (!matches(value, *found, where + "/" + name, why)) return false;
        }
        // A closed object rejects any answered member it does not list, naming the first one in
        // the answered object's order.
        if (!open)
            for (const auto& [name, value] : answered.items())
                if (!documented.contains(name))
                    return differs(why, where + "/" + name, "answered " + shown(value) + " but not documented");
        return true;
    }
    // nlohmann's equality compares an integer and a float by value, so 1 equals 1.0, but true does
    // not equal 1.
    if (documented != answered)
        return differs(why, where, "documented " + shown(documented) + ", answered " + shown(answered));
    return true;
}

}  // namespace

std::string readTextFile(const std::filesystem::path& path) {
    // Opened in binary mode, so CRLF line ends reach the caller unchanged. A file that cannot be
    // opened yields an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<FencedBlock> fencedBlocks(const std::string& markdown) {
    std::vector<FencedBlock> blocks;
    std::istringstream in(markdown);
    std::string line;
    // The pointer is taken only after a push_back and cleared before the next block opens, so
    // growth of blocks never leaves it dangling.
    FencedBlock* open = nullptr;
    for (int number = 1; std::getline(in, line); ++number) {
        // Drops a trailing carriage return, so a closing fence in a CRLF file still equals ```.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (open) {
            // Only a line that is exactly ``` closes the block. A longer fence line inside a block
            // is kept as content.
            if (line == "```")
                open = nullptr;
            else
                open->lines.emplace_back(number, line);
        } else if (line.starts_with("```")) {
            // The info is everything after the three backticks, spaces included. A block never
            // closed is still returned with its lines up to the end of the file.
            blocks.push_back({line.substr(3), {}});
            open = &blocks.back();
        }
    }
    return blocks;
}

std::vector<std::string> infoWords(const FencedBlock& block) {
    std::istringstream in(block.info);
    std::vector<std::string> words;
    // Splits on any whitespace, so runs of spaces and leading spaces give no empty words.
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Starts at the root, whose place is empty and is reported as "/".
bool matchesDocumented(const json& documented, const json& answered, std::string& why) {
    return matches(documented, answered, "", why);
}

}  // namespace vimo::test
