#pragma once

namespace veldrin {

// Interface language codes, as the preferences store them.
enum class Language : int {
    English = 0,
    French = 1,
    Spanish = 2,
    German = 3,
    Italian = 4,
    Portuguese = 5,
};

inline constexpr int kLanguageCount = 6;

// The language of a stored code; any code outside 0..5 is English.
constexpr Language LanguageFromCode(int code)
{
    return (code >= 0 && code < kLanguageCount) ? static_cast<Language>(code) : Language::English;
}

constexpr int LanguageCode(Language language)
{
    return static_cast<int>(language);
}

} // namespace veldrin
