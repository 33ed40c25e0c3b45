/*
 * Carries the program through its one run: the window is created inside a try block, a failure
 * there ends in a message box, and otherwise the event loop runs until it quits.
 */
#include "ui/Program.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

#include "rtl/ErrorReport.h"
#include "ui/ErrorBoxText.h"
#include "ui/LabApplication.h"
#include "ui/MessageBoxFrame.h"

namespace ui {
namespace {

void ReportStartupFailure(LabApplication& app, const std::exception& error) {
  // One arg call with all three texts fills the places in a single pass, so a "%2" inside the
  // error's message stays as it is.
  const QString text =
      QStringLiteral("Exception %1 in module %2.\n%3")
          .arg(QString::fromLatin1(rtl::ClassNameOf(error)),
               QFileInfo(app.applicationFilePath()).fileName(),
               QString::fromStdString(rtl::DisplayText(MessageOf(error).toStdString())));
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), text,
                  QMessageBox::Ok);
  FrameMessageBox(box);
  box.exec();
}

}  // namespace

int RunProgram(LabApplication& app, const std::function<QWidget*()>& createWindow) {
  QWidget* window = nullptr;
  try {
    window = createWindow();
  } catch (const std::exception& error) {
    ReportStartupFailure(app, error);
    return 1;
  }
  // The window is deleted below, after the loop; deleting itself on close as well would make that
  // a second delete.
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  window->show();
  const int status = app.exec();
  delete window;
  return status;
}

}  // namespace ui
