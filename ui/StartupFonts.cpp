/*
 * Registers substitute families with Qt, which turns to them when a requested font is missing.
 */
#include "ui/StartupFonts.h"

#include <QFont>
#include <QStringList>

namespace ui {

void InstallFontFallbacks() {
  // The order matters: Qt tries the families from first to last.
  const QStringList cyrillic = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                                QStringLiteral("FreeSans")};
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), cyrillic);
  QFont::insertSubstitutions(QStringLiteral("Trebuchet MS"), cyrillic);
}

}  // namespace ui
