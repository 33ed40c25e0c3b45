// A readout's text: its lines one under another.
#pragma once

#include <QString>

namespace ui {

class ReadoutLines {
public:
  void Add(const QString& line) {
    if (!text_.isEmpty()) text_ += QLatin1Char('\n');
    text_ += line;
  }
  const QString& Text() const { return text_; }

private:
  QString text_;
};

}  // namespace ui
