#include "rtl/PrintableLine.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace rtl {
LAB_VARIANT_BEGIN
namespace {

constexpr char kEllipsis[] = "\xE2\x80\xA6";  // "…"

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at the start of `text`, or 0 when its first byte does not
// start one: overlong forms, surrogates and code points above U+10FFFF are not valid.
std::size_t SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;  // the range of the second byte
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!IsContinuation(byte(i))) return 0;
  }
  return length;
}

// The code point of a valid UTF-8 sequence.
char32_t CodePoint(std::string_view character) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
  if (character.size() == 1) return byte(0);
  constexpr unsigned char kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
  char32_t code = byte(0) & kLeadBits[character.size()];
  for (std::size_t i = 1; i < character.size(); ++i) code = (code << 6) | (byte(i) & 0x3F);
  return code;
}

struct CodeRange {
  char32_t first;
  char32_t last;
};

// Unicode's format characters (general category Cf, Unicode 15): invisible, and some of them,
// the bidirectional controls above all, reorder or hide the text around them on the terminal.
constexpr CodeRange kFormatCharacters[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

bool IsFormatCharacter(char32_t code) {
  // The first range that ends at or after the code.
  const auto* range =
      std::lower_bound(std::begin(kFormatCharacters), std::end(kFormatCharacters), code,
                       [](const CodeRange& r, char32_t c) { return r.last < c; });
  return range != std::end(kFormatCharacters) && range->first <= code;
}

// The control characters (category Cc: the C0 controls, DEL and the C1 controls, which some
// terminals obey as escape sequences) and the format characters.
bool IsControl(std::string_view character) {
  const char32_t code = CodePoint(character);
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || IsFormatCharacter(code);
}

void AppendEscaped(std::string_view bytes, std::string& out) {
  constexpr char kHex[] = "0123456789abcdef";
  for (const char c : bytes) {
    switch (c) {
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default: {
        const auto byte = static_cast<unsigned char>(c);
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
      }
    }
  }
}

}  // namespace

std::string PrintableLine(std::string_view text, std::size_t maxColumns) {
  // The shown text, and where each of its characters ends with the columns up to there.
  std::string shown;
  struct Mark {
    std::size_t end;
    std::size_t columns;
  };
  std::vector<Mark> marks;
  std::size_t columns = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = SequenceLength(text.substr(pos));
    const std::string_view character = text.substr(pos, length > 0 ? length : 1);
    if (length == 0 || IsControl(character)) {
      const std::size_t before = shown.size();
      AppendEscaped(character, shown);
      columns += shown.size() - before;
    } else {
      shown += character;
      ++columns;
    }
    marks.push_back({shown.size(), columns});
    pos += character.size();
  }
  if (columns <= maxColumns) return shown;

  // One column goes to the ellipsis; the end gets the larger half of the rest.
  const std::size_t room = maxColumns > 0 ? maxColumns - 1 : 0;
  const std::size_t headColumns = room / 2;
  const std::size_t tailColumns = room - headColumns;
  std::size_t headEnd = 0;
  for (const Mark& mark : marks) {
    if (mark.columns > headColumns) break;
    headEnd = mark.end;
  }
  // The tail starts after the first character whose end leaves at most tailColumns behind it.
  std::size_t tailBegin = shown.size();
  for (const Mark& mark : marks) {
    if (columns - mark.columns <= tailColumns) {
      tailBegin = mark.end;
      break;
    }
  }
  return shown.substr(0, headEnd) + kEllipsis + shown.substr(tailBegin);
}

LAB_VARIANT_END
}  // namespace rtl
