#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 text measured, indexed and cut in UTF-16 code units, the unit in which the game counts characters.
// - Texts are std::string holding UTF-8. A character above U+FFFF (an emoji) counts two units, a surrogate pair.
// - Invalid UTF-8 never fails: each maximal ill-formed subsequence counts as one U+FFFD (one unit), as a decoder
//   following the Unicode recommendation would read it. Cuts copy such bytes unchanged; conversions replace them.
// - Positions and counts are in units. A position between the two halves of a surrogate pair is taken as the
//   position just before the pair, so a cut never splits a character, a text cut to n units never exceeds n at its
//   end, and the pieces cut at one position join back to the whole text.
// - A position or count past the end throws IndexOutOfRange (a negative int passed in becomes huge: also thrown).

// --- conversion ---
std::u16string Utf8ToUtf16(std::string_view text);
// Lone surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// --- counting in UTF-16 units ---
std::size_t Utf16Length(std::string_view text);
// The unit at index: for a character of a surrogate pair, its high or its low half.
char16_t Utf16At(std::string_view text, std::size_t index);
// Byte offset in text of the unit position index (0 to Utf16Length), rounded back to the start of a pair.
std::size_t Utf16ByteOffset(std::string_view text, std::size_t index);

// --- cutting ---
// The units [start, start + count), positions moved as above.
std::string Utf16Substring(std::string_view text, std::size_t start, std::size_t count);
// The units from start to the end.
std::string Utf16Substring(std::string_view text, std::size_t start);

}  // namespace engine
