// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "XSettings.h"

namespace {

// The block: a byte order (1 most significant byte first, 0 least), three
// bytes padding, a serial and the number of settings (CARD32 each); then per
// setting its type (0 integer, 1 string, 2 colour), a padding byte, the
// name's length (CARD16), the name padded to four bytes, the serial of its
// last change (CARD32) and the value: an integer (CARD32), a string (its
// length as CARD32 and the bytes padded to four), or a colour (four CARD16).
class Reader {
public:
  Reader(std::span<const std::uint8_t> bytes, bool bigEndian)
      : bytes_(bytes), bigEndian_(bigEndian) {}

  bool Has(std::size_t count) const { return count <= bytes_.size() - at_; }
  bool Skip(std::size_t count) {
    if (!Has(count))
      return false;
    at_ += count;
    return true;
  }
  bool Card16(std::uint32_t &value) { return Unsigned(2, value); }
  bool Card32(std::uint32_t &value) { return Unsigned(4, value); }
  bool Byte(std::uint32_t &value) { return Unsigned(1, value); }
  // `length` bytes, then the padding to four; false when either is missing.
  bool Padded(std::size_t length, std::string_view &text) {
    const std::size_t padded = length + (4 - length % 4) % 4;
    if (length > bytes_.size() || !Has(padded))
      return false;
    text = std::string_view(reinterpret_cast<const char *>(bytes_.data() + at_), length);
    at_ += padded;
    return true;
  }

private:
  bool Unsigned(std::size_t size, std::uint32_t &value) {
    if (!Has(size))
      return false;
    value = 0;
    for (std::size_t i = 0; i < size; ++i) {
      const std::size_t byte = bigEndian_ ? i : size - 1 - i;
      value = (value << 8) | bytes_[at_ + byte];
    }
    at_ += size;
    return true;
  }

  std::span<const std::uint8_t> bytes_;
  bool bigEndian_;
  std::size_t at_ = 0;
};

enum SettingType : std::uint32_t { kInteger = 0, kString = 1, kColour = 2 };

// A setting's value: its text for a string, its number for an integer.
struct Value {
  std::string_view Text;
  std::uint32_t Integer = 0;
};

// The value of the first setting named `name` whose type is `wanted`, or
// nothing when the walk cannot get there.
std::optional<Value> FindValue(std::span<const std::uint8_t> block, std::string_view name,
                               SettingType wanted) {
  if (block.empty())
    return std::nullopt;
  // The X protocol's byte order values: LSBFirst 0, MSBFirst 1.
  if (block[0] > 1)
    return std::nullopt;
  Reader reader(block, block[0] == 1);
  std::uint32_t serial = 0;
  std::uint32_t count = 0;
  if (!reader.Skip(4) || !reader.Card32(serial) || !reader.Card32(count))
    return std::nullopt;
  // Each setting takes twelve bytes at least: a count the block cannot hold
  // ends the walk at the end of the bytes, as any overrun does.
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t type = 0;
    std::uint32_t nameLength = 0;
    std::string_view settingName;
    if (!reader.Byte(type) || !reader.Skip(1) || !reader.Card16(nameLength) ||
        !reader.Padded(nameLength, settingName) || !reader.Card32(serial))
      return std::nullopt;
    const bool found = settingName == name && type == wanted;
    switch (type) {
    case kInteger: {
      Value value;
      if (!reader.Card32(value.Integer))
        return std::nullopt;
      if (found)
        return value;
      break;
    }
    case kString: {
      std::uint32_t length = 0;
      std::string_view value;
      if (!reader.Card32(length) || !reader.Padded(length, value))
        return std::nullopt;
      if (found)
        return Value{value};
      break;
    }
    case kColour:
      if (!reader.Skip(8))
        return std::nullopt;
      break;
    default:
      // The size of an unknown type's value is unknown: nothing after it can be read.
      return std::nullopt;
    }
  }
  return std::nullopt;
}

} // namespace

std::optional<std::string> XSettingsString(std::span<const std::uint8_t> block,
                                           std::string_view name) {
  const std::optional<Value> value = FindValue(block, name, kString);
  if (!value.has_value())
    return std::nullopt;
  return std::string(value->Text);
}

std::optional<std::int32_t> XSettingsInteger(std::span<const std::uint8_t> block,
                                             std::string_view name) {
  const std::optional<Value> value = FindValue(block, name, kInteger);
  if (!value.has_value())
    return std::nullopt;
  // INT32 in two's complement: Xft/DPI states "the default" as -1.
  return static_cast<std::int32_t>(value->Integer);
}
