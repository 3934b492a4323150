#include "engine/core/JsonText.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace talon {

namespace {

// The deepest nesting of arrays and objects in the text, stopping once past `limit`: one pass
// that skips strings and comments the way the parser reads them. (The parser's own hook for
// this goes through its parent's elements at every closing brace, quadratic on long lists.)
int nestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    for (size_t i = 0; i < text.size() && deepest <= limit; ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const size_t end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

// The parser keeps its own stack; it is the recursive walks over the result (copies,
// comparisons, our loaders) that a deep tree would overflow, so a deep text is never parsed.
nlohmann::json ParseJsonText(std::string_view text, std::string& error, int maxDepth) {
    using nlohmann::json;
    if (nestingDepth(text, maxDepth) > maxDepth) {
        error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return json(json::value_t::discarded);
    }
    json parsed = json::parse(text.begin(), text.end(), nullptr, false, true);
    if (parsed.is_discarded()) error = "not valid JSON";
    return parsed;
}

nlohmann::json ReadJsonFile(const std::filesystem::path& path, std::string& error, int maxDepth) {
    std::error_code sizeError;
    const auto bytes = std::filesystem::file_size(path, sizeError);
    if (!sizeError && bytes > kMaxJsonFileBytes) {
        error = "larger than " + std::to_string(kMaxJsonFileBytes >> 20) + " MiB";
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open";
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseJsonText(text.str(), error, maxDepth);
}

}  // namespace talon
