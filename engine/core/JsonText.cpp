#include "engine/core/JsonText.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace talon {

nlohmann::json ParseJsonText(std::string_view text, std::string& error, int maxDepth) {
    using nlohmann::json;
    bool tooDeep = false;
    // The parser itself keeps its own stack; it is the recursive walks over the result (copies,
    // comparisons, our loaders) that a deep tree would overflow, so a deep value is never kept.
    json::parser_callback_t limit = [&](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= maxDepth)
            tooDeep = true;
        return !tooDeep;
    };
    json parsed = json::parse(text.begin(), text.end(), limit, false, true);
    if (tooDeep) {
        error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return json(json::value_t::discarded);
    }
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
