/*
 * Splits text at separator characters and trims each piece: " a, ,b " with "," gives "a", "" and
 * "b", and empty text gives one empty piece.
 */
#include "platform/utils/StringSplit.h"

namespace platform {

namespace {

bool isSpace(char c) {
    // Tab, line feed, vertical tab, form feed and carriage return are 9 to 13.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string trimmed(std::string_view piece) {
    std::size_t begin = 0;
    std::size_t end = piece.size();
    while (begin < end && isSpace(piece[begin])) ++begin;
    while (end > begin && isSpace(piece[end - 1])) --end;
    return std::string(piece.substr(begin, end - begin));
}

} // namespace

std::vector<std::string> splitAndTrim(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find_first_of(separators, start);
        if (at == std::string_view::npos) {
            pieces.push_back(trimmed(text.substr(start)));
            return pieces;
        }
        pieces.push_back(trimmed(text.substr(start, at - start)));
        // Skips exactly one separator, so two adjacent separators produce an empty piece between
        // them.
        start = at + 1;
    }
}

} // namespace platform
