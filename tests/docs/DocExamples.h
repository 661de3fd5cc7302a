#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace vimo::test {

// A fenced code block of a Markdown file: the words after its opening fence
// ("json Pellora") and its lines, numbered as in the file.
struct FencedBlock {
    std::string info;
    std::vector<std::pair<int, std::string>> lines;  // line number, text
};

std::string readTextFile(const std::filesystem::path& path);

// Every block between a line that opens with ``` and the next line that is
// ``` alone, in order.
std::vector<FencedBlock> fencedBlocks(const std::string& markdown);

// The first word of a block's info string and the rest ("json", "Pellora").
std::vector<std::string> infoWords(const FencedBlock& block);

// Whether a program's answer is what a document shows for it. The document
// may leave parts out with "…" (U+2026):
// - the value "…" stands for any value;
// - an array element "…" stands for any number of elements, none included;
// - an object member "…": "…" stands for any members the object does not list.
// Everything else must be equal: an object lists every member of the answer's
// object, an array every element, and numbers, texts, Booleans and null are
// equal values (1 and 1.0 are the same number). On a mismatch, `why` names the
// first place that differs as a JSON pointer with both values.
bool matchesDocumented(const nlohmann::json& documented, const nlohmann::json& answered, std::string& why);

}  // namespace vimo::test
