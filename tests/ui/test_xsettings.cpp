// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The XSETTINGS reader over blocks as a settings daemon writes them, in both
// byte orders, and over malformed ones: each gives the setting or nothing,
// and never reads past the block (the sanitizer build watches that, as does
// the fuzz target).
#include "look/XSettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// Writes a block field by field in one byte order.
class Block {
public:
  explicit Block(bool bigEndian) : bigEndian_(bigEndian) {
    bytes_.push_back(bigEndian ? 1 : 0);
    Pad(3);
  }
  Block &Card8(std::uint32_t value) { return Number(value, 1); }
  Block &Card16(std::uint32_t value) { return Number(value, 2); }
  Block &Card32(std::uint32_t value) { return Number(value, 4); }
  Block &Pad(std::size_t count) {
    bytes_.insert(bytes_.end(), count, 0);
    return *this;
  }
  Block &Text(const std::string &text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return Pad((4 - text.size() % 4) % 4);
  }
  // A whole setting: its header, name and serial.
  Block &Setting(std::uint32_t type, const std::string &name) {
    return Card8(type).Pad(1).Card16(std::uint32_t(name.size())).Text(name).Card32(7);
  }
  Block &String(const std::string &name, const std::string &value) {
    return Setting(1, name).Card32(std::uint32_t(value.size())).Text(value);
  }
  Block &Integer(const std::string &name, std::uint32_t value) {
    return Setting(0, name).Card32(value);
  }
  Block &Colour(const std::string &name) {
    return Setting(2, name).Card16(0xFFFF).Card16(0).Card16(0x8000).Card16(0xFFFF);
  }
  std::vector<std::uint8_t> Bytes() const { return bytes_; }
  std::vector<std::uint8_t> Cut(std::size_t dropped) const {
    return {bytes_.begin(), bytes_.end() - std::ptrdiff_t(dropped)};
  }

private:
  Block &Number(std::uint32_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      const std::size_t shift = 8 * (bigEndian_ ? size - 1 - i : i);
      bytes_.push_back(std::uint8_t(value >> shift));
    }
    return *this;
  }
  bool bigEndian_;
  std::vector<std::uint8_t> bytes_;
};

// Serial 1, then `count` as the number of settings that follow.
Block Header(bool bigEndian, std::uint32_t count) {
  Block block(bigEndian);
  block.Card32(1).Card32(count);
  return block;
}

std::optional<std::string> ThemeName(const std::vector<std::uint8_t> &bytes) {
  return XSettingsString(bytes, "Net/ThemeName");
}

TEST(XSettings, FindsTheStringAmongSettingsOfEveryType) {
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "most significant byte first" : "least significant byte first");
    const Block block = Header(bigEndian, 4)
                            .Integer("Net/DoubleClickTime", 400)
                            .Colour("Gtk/Colour")
                            .String("Net/IconThemeName", "Adwaita")
                            .String("Net/ThemeName", "HighContrastInverse");
    EXPECT_EQ(ThemeName(block.Bytes()), "HighContrastInverse");
    EXPECT_EQ(XSettingsString(block.Bytes(), "Net/IconThemeName"), "Adwaita");
    // Names are compared whole, and another type under the name is no string.
    EXPECT_EQ(XSettingsString(block.Bytes(), "Net/Theme"), std::nullopt);
    EXPECT_EQ(XSettingsString(block.Bytes(), "Net/DoubleClickTime"), std::nullopt);
  }
  // Lengths that need no padding, and an empty value.
  EXPECT_EQ(ThemeName(Header(false, 1).String("Net/ThemeName", "Adwaita-dark").Bytes()),
            "Adwaita-dark");
  EXPECT_EQ(ThemeName(Header(false, 1).String("Net/ThemeName", "").Bytes()), "");
}

TEST(XSettings, MalformedBlocksGiveNoSetting) {
  const Block good = Header(false, 2).Integer("A", 1).String("Net/ThemeName", "HighContrast");
  // "HighContrast" fills 12 bytes exactly; its length says more.
  const auto withLength = [](std::uint32_t length) {
    return Header(false, 2)
        .Integer("A", 1)
        .Setting(1, "Net/ThemeName")
        .Card32(length)
        .Text("HighContrast")
        .Bytes();
  };
  const std::vector<std::uint8_t> lengthPastEnd = withLength(13);
  const std::vector<std::uint8_t> hugeLength = withLength(0xFFFFFFFF);
  std::vector<std::uint8_t> nameLengthPastEnd = Header(false, 1).Bytes();
  nameLengthPastEnd.insert(nameLengthPastEnd.end(), {1, 0, 0xFF, 0xFF, 'N', 'e', 't', '/'});

  const struct {
    const char *name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"byte order alone", {0}},
      {"header cut short", Header(false, 1).Cut(1)},
      {"no settings", Header(false, 0).Bytes()},
      {"more settings counted than written", Header(false, 3).Integer("A", 1).Bytes()},
      {"a count of 2^32 - 1", Header(false, 0xFFFFFFFF).Integer("A", 1).Bytes()},
      {"setting header cut short", Header(false, 1).Card8(1).Pad(1).Bytes()},
      {"name cut short", nameLengthPastEnd},
      {"serial missing", Header(false, 1).Card8(1).Pad(1).Card16(1).Text("N").Bytes()},
      {"value's length missing", good.Cut(16)},
      {"value cut short", good.Cut(1)},
      {"value's padding missing", Header(false, 1).String("Net/ThemeName", "Adw").Cut(1)},
      {"value's length one past the end", lengthPastEnd},
      {"value's length 2^32 - 1", hugeLength},
      {"integer cut short", Header(false, 1).Integer("A", 1).Cut(1)},
      {"colour cut short", Header(false, 1).Colour("A").Cut(2)},
      // An unknown type's value has no known size: the setting after it is not reached.
      {"unknown type before the name",
       Header(false, 2).Setting(3, "X").Card32(0).String("Net/ThemeName", "HighContrast").Bytes()},
  };
  for (const auto &row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ThemeName(row.bytes), std::nullopt);
  }
  // The other byte order's reading of a count is far too large: nothing found.
  std::vector<std::uint8_t> swapped = good.Bytes();
  swapped.front() = 1;
  EXPECT_EQ(ThemeName(swapped), std::nullopt);
}

TEST(XSettings, ReadsOnlyTheByteOrders0And1) {
  // Each block is whole in the byte order that its marker might be taken for,
  // so a reader that took it so would find the setting.
  const struct {
    const char *name;
    std::uint8_t marker;
    bool bigEndian;
  } cases[] = {
      {"2, most significant byte first", 2, true},
      {"0xFF, most significant byte first", 0xFF, true},
      {"'B' of the connection setup, most significant byte first", 'B', true},
      {"'l' of the connection setup, least significant byte first", 'l', false},
  };
  for (const auto &row : cases) {
    SCOPED_TRACE(row.name);
    std::vector<std::uint8_t> bytes =
        Header(row.bigEndian, 1).String("Net/ThemeName", "HighContrast").Bytes();
    ASSERT_EQ(ThemeName(bytes), "HighContrast") << "with its own byte order's marker";
    bytes.front() = row.marker;
    EXPECT_EQ(ThemeName(bytes), std::nullopt);
  }
}

} // namespace
