// A CSV file as its text grows, written in blocks through a chart::SafeFile, so that a long text
// never sits whole in memory and a failed save leaves an existing file as it was.
#pragma once

#include <QString>
#include <cstddef>
#include <string>

#include "chart/SafeFile.h"

namespace ui {

class CsvFile {
public:
  // Opens the file, the header as the text's start. Each step throws rtl::Exception
  // "Не удалось сохранить «<path>»: <reason>" (SaveFailureText.h) when the file fails.
  CsvFile(const QString& path, const char* header);

  // The text not yet written: append to it, then call Written.
  std::string& Text() { return text_; }
  // Writes the text once a block of it has come together.
  void Written() {
    if (text_.size() >= kBlock) Flush();
  }
  // Writes the rest and puts the file in place.
  void Commit();

private:
  static constexpr std::size_t kBlock = 1 << 20;

  void Flush();
  [[noreturn]] void Fail() const;

  chart::SafeFile file_;
  std::string text_;
};

}  // namespace ui
