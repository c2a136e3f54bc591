#pragma once
// Wordings of the text table that take one value: the value goes in place of the text's first
// printf conversion ("%d", "%s", with or without flags and width), so a wording that names
// another conversion, or none, can never read a missing argument. "%%" stays a percent sign.
// A wording without a conversion gets the value appended after a space.
#include <string>

namespace tq {

std::string fillText(const std::string& wording, const std::string& value);
std::string fillText(const std::string& wording, int value);
// The text of the id, filled.
std::string textWith(int textId, const std::string& value);
std::string textWith(int textId, int value);

}  // namespace tq
