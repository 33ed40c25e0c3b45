/*
 * Checks the text reported when no display opens, against a table of environments, and the guard's
 * holding and handing on of log messages through a recording Qt handler.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>
#include <vector>

#include "ui/DisplayGuard.h"

namespace {

TEST(DisplayFailureLine, NamesTheDisplayThatTheEnvironmentChose) {
  struct Case {
    const char* platform;
    const char* x11;
    const char* wayland;
    const char* line;
  };
  // Rows three and four differ only in the platform: unnamed, wayland-0 is reported, while xcb
  // makes the unset DISPLAY the cause.
  const Case cases[] = {
      {"", ":5", "", "lab: cannot open display \":5\""},
      {"", "", "", "lab: cannot open a display: DISPLAY is not set"},
      {"", "", "wayland-0", "lab: cannot open Wayland display \"wayland-0\""},
      {"xcb", "", "wayland-0", "lab: cannot open a display: DISPLAY is not set"},
      {"xcb:nograb", "host:1.0", "", "lab: cannot open display \"host:1.0\""},
      {"wayland", ":5", "", "lab: cannot open a Wayland display: WAYLAND_DISPLAY is not set"},
      {"wayland-egl", "", "w1", "lab: cannot open Wayland display \"w1\""},
      {"eglfs", ":5", "", "lab: cannot open a display with the \"eglfs\" platform"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QString::fromUtf8(c.line),
              ui::DisplayFailureLine(QStringLiteral("lab"), QString::fromUtf8(c.platform),
                                     QString::fromUtf8(c.x11), QString::fromUtf8(c.wayland)))
        << c.platform << " / " << c.x11 << " / " << c.wayland;
  }
}

// Messages logged while the guard holds them reach the previous handler on release, in order,
// and the previous handler is back afterwards.
std::vector<QString>* seen = nullptr;
// Needs seen to point to a live vector for as long as it is installed.
void Record(QtMsgType, const QMessageLogContext&, const QString& text) { seen->push_back(text); }

TEST(DisplayGuard, PassesHeldMessagesOnWhenTheDisplayOpened) {
  std::vector<QString> messages;
  seen = &messages;
  // Installed before the guard is constructed, so that this is the previous handler it hands
  // messages to.
  const QtMessageHandler before = qInstallMessageHandler(Record);
  {
    ui::DisplayGuard guard(QStringLiteral("lab"));
    qWarning("first");
    qInfo("second");
    EXPECT_TRUE(messages.empty());
    guard.Release();
    EXPECT_EQ((std::vector<QString>{QStringLiteral("first"), QStringLiteral("second")}), messages);
    // Logged after the release but before the guard's destructor, whereas "fourth" comes after
    // both.
    qWarning("third");
  }
  qWarning("fourth");
  qInstallMessageHandler(before);
  // Two held messages plus two direct ones; a repeated delivery by the destructor would give more.
  EXPECT_EQ(4u, messages.size());
  seen = nullptr;
}

}  // namespace
