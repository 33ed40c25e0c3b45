#include "ui/Program.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

#include "chart/MemoryBudget.h"
#include "chart/PaintHeadroom.h"
#include "rtl/ErrorReport.h"
#include "rtl/Exceptions.h"
#include "ui/ErrorBoxText.h"
#include "ui/LabApplication.h"
#include "ui/MessageBoxFrame.h"

namespace ui {
namespace {

// What the window needs beyond the address space it holds once made, where the address space is
// capped: its pictures on the screen (the X server's shared segments) and a small build.
constexpr std::size_t kWindowRoomBytes = std::size_t{16} << 20;

// Under a cap too small for the window to be shown and used, the program says so and ends rather
// than failing inside Qt's first paint.
void CheckRoomForWindow() {
  const auto room = chart::AddressSpaceRoom();
  if (room && *room < kWindowRoomBytes) throw rtl::EOutOfMemory();
}

void ReportStartupFailure(LabApplication& app, const std::exception& error) {
  const chart::PaintRoom room;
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
    CheckRoomForWindow();
  } catch (const std::exception& error) {
    delete window;
    ReportStartupFailure(app, error);
    return 1;
  }
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  window->show();
  const int status = app.exec();
  delete window;
  return status;
}

}  // namespace ui
