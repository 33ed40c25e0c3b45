// The application's title, which captions its error boxes.
#pragma once

#include <QString>

namespace ui {

// The executable's file name without directory, cut before its first ".", the first character
// kept and the rest in lower case: "LAB1.EXE" gives "Lab1", "lab.work.exe" gives "lab".
QString ApplicationTitle(const QString& executablePath);

}  // namespace ui
