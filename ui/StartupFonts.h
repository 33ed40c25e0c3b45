// The window's fonts where the machine lacks them.
#pragma once

namespace ui {

// "MS Sans Serif" and "Trebuchet MS" fall back to families with Cyrillic letters.
void InstallFontFallbacks();

}  // namespace ui
