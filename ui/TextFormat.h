#pragma once
// Wordings of the text table that take one value: the value goes in place of the text's first
// printf conversion ("%d", "%s", with or without flags and width), so a wording that names
// another conversion, or none, can never read a missing argument. "%%" stays a percent sign.
// A wording without a conversion gets the value appended after a space.
#include <string>
#include <vector>

namespace tq {

std::string fillText(const std::string& wording, const std::string& value);
std::string fillText(const std::string& wording, int value);
// Wordings that take several values: the n-th printf conversion takes the n-th value, whatever
// its letter; a conversion without a value shows nothing and values without a conversion are
// dropped. A value is never read as a format, so a name holding "%d" shows as it is.
std::string fillTexts(const std::string& wording, const std::vector<std::string>& values);
// As fillTexts, but the values without a conversion are appended, each after a space (as
// fillText does with its one value), so no value goes unseen.
std::string fillTextsAppending(const std::string& wording, const std::vector<std::string>& values);
// The text of the id, filled.
std::string textWith(int textId, const std::string& value);
std::string textWith(int textId, int value);

}  // namespace tq
