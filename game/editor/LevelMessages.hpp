#pragma once
// What is wrong with a level's text, in a maker's words and at a line of that text: the
// reader's JSON syntax errors become "line 4, column 12: a ',' or a ']' was expected here
// (after the value before it)", and the level reader's refusals, which name a place in the
// document ("/grid/2: row 2, column 7: unknown character 'Q'"), are told at the line where
// that place is written ("line 7: row 2, column 7: unknown character 'Q' ...").
#include <nlohmann/json.hpp>
#include <string>

namespace game {

// Where the value at a JSON pointer ("/grid/2", "" for the whole) begins in text, as a byte
// offset; text may hold the comments the level reader allows. npos when it is not there.
size_t valueOffset(const std::string& text, const std::string& pointer);

// The line (from 1) of a byte offset.
int lineAt(const std::string& text, size_t offset);

// A JSON syntax error of text, without the parser's own wording: "line 3, column 9: ...".
std::string plainSyntaxError(const nlohmann::json::parse_error& e, const std::string& text);

// A level reader's refusal "<label>: <pointer>: <what>" told at the line of text where the
// pointer's value is (or its nearest enclosing one): "<label>, line N: <what>". Anything else
// comes back as it is.
std::string refusalAtLine(const std::string& refusal, const std::string& label, const std::string& text);

}  // namespace game
