#include "ui/LabApplication.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <stdexcept>

#include "chart/PaintHeadroom.h"
#include "ui/ApplicationTitle.h"
#include "ui/ErrorBoxText.h"
#include "ui/MessageBoxFrame.h"

namespace ui {
namespace {

// Share of the screen an error message may take.
constexpr double kScreenShare = 0.8;
constexpr int kMaxLines = 20;

// A widget that grabbed the mouse would keep it while the box is up. A drag in progress ends in
// its widget itself, when the box blocks the widget's window.
void ReleaseMouseGrab() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

}  // namespace

LabApplication::LabApplication(int& argc, char** argv)
    : QApplication(argc, argv), title_(ApplicationTitle(applicationFilePath())) {
  // The user's settings (the folder of the last save) are kept under these names.
  setOrganizationName(QStringLiteral("lagrange-lab"));
  setApplicationName(QStringLiteral("lagrange-lab"));
}

LabApplication* LabApplication::Instance() {
  return static_cast<LabApplication*>(QCoreApplication::instance());
}

void LabApplication::ShowException(const std::exception& error) {
  // Qt does not survive an allocation that fails while it makes or paints the box, and an error
  // shown is often the one of memory running out.
  const chart::PaintRoom room;
  ReleaseMouseGrab();
  const QPointer<QWidget> window = activeWindow();
  const QPointer<QWidget> focus = focusWidget();
  QMessageBox box(QMessageBox::Critical, title_, QString(), QMessageBox::Ok, activeWindow());
  box.setWindowModality(Qt::ApplicationModal);
  const QScreen* screen = primaryScreen();
  const int width =
      screen ? static_cast<int>(screen->availableGeometry().width() * kScreenShare) : 800;
  box.setText(FittedText(MessageOf(error), box.fontMetrics(), width, kMaxLines));
  FrameMessageBox(box);
  box.exec();
  // Back to where the user was: the window active again, the focus in the same control.
  if (window) window->activateWindow();
  if (focus) focus->setFocus(Qt::ActiveWindowFocusReason);
}

void LabApplication::HandleCurrentException() {
  try {
    throw;
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    ShowException(std::runtime_error("Unknown error"));
  }
}

// Commands catch their own errors; this is for anything that still reaches Qt's dispatch, which
// must not unwind through Qt's frames.
bool LabApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    HandleCurrentException();
    return false;
  }
}

}  // namespace ui
