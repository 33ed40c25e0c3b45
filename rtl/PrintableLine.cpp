#include "rtl/PrintableLine.h"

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

bool IsControl(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
  // U+0080 to U+009F, the C1 controls, which some terminals obey as escape sequences.
  return lead == 0xC2 && static_cast<unsigned char>(character[1]) <= 0x9F;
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
