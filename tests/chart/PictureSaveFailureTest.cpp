// A picture save that fails part way, in every format: an existing file keeps its bytes, a new
// name gets no file, no temporary is left, and the error names the system's reason and keeps its
// errno, from which the window words the reason in its own language (tests/ui).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <cctype>
#include <cerrno>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "chart/ChartPicture.h"
#include "chart/SafeFile.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/ChartSeams.h"
#include "tests/support/SmallDisk.h"

namespace {

using testing_support::ChartFixture;
using testing_support::FileCall;
using testing_support::FileFailure;

const char* CallName(FileCall call) {
  switch (call) {
    case FileCall::kOpen:
      return "open";
    case FileCall::kWrite:
      return "write";
    case FileCall::kFsync:
      return "fsync";
    case FileCall::kClose:
      return "close";
    case FileCall::kRename:
      return "rename";
  }
  return "?";
}

// The bytes a file had before the save, and what it keeps.
const QByteArray kOldBytes = QByteArray("the picture saved before\n").repeated(300);

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot read)");
}

void WriteOld(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(kOldBytes.size(), file.write(kOldBytes));
}

// The picture, small (the window's chart) or large (a big chart of many points, more than one
// piece of writing even as PNG).
class PictureSave : public ChartFixture {
protected:
  void Draw(bool large) {
    if (large) {
      chart->resize(2200, 1600);
      FillLikeBuild(60, 400);
    } else {
      FillLikeBuild(5, 10);
    }
    Picture();
  }
  void TearDown() override { testing_support::FailFileCall(std::nullopt); }

  // What the failed save reported: its message and, kept apart for the window to word them,
  // the path, the errno and the system's reason.
  struct Failed {
    std::string message = "(saved)";
    QString path;
    int error = -1;
    QString reason;
  };
  Failed FailedSave(const QString& path) {
    try {
      chart::WritePicture(*chart, path, QStringLiteral("Title"));
    } catch (const chart::PictureWriteError& e) {
      return {e.what(), e.Path(), e.Error(), e.Reason()};
    }
    return {};
  }
  // The save fails under `path` with `error`, whose text the system gives as `reason`.
  void ExpectFailure(const QString& path, int error, const char* reason) {
    const Failed failed = FailedSave(path);
    EXPECT_EQ("Cannot write " + path.toStdString() + ": " + reason, failed.message);
    EXPECT_EQ(path, failed.path);
    EXPECT_EQ(error, failed.error);
    EXPECT_EQ(QString::fromLatin1(reason), failed.reason);
  }
};

struct Failure {
  const char* format;  // the file's name
  bool existing;       // a file of that name is there before
  bool large;
  FileFailure failure;
  const char* reason;  // as the system says it
};

void PrintTo(const Failure& f, std::ostream* out) {
  *out << f.format << (f.existing ? " over a file" : " new") << (f.large ? ", large" : ", small")
       << ", " << CallName(f.failure.call) << " #" << f.failure.nth << " fails: " << f.reason;
}

std::string NameOf(const testing::TestParamInfo<Failure>& info) {
  const Failure& f = info.param;
  std::string name = f.format;
  for (char& c : name) {
    if (c == '.' || c == '@') c = '_';
  }
  name += std::string(f.existing ? "_Existing" : "_New") + (f.large ? "_Large_" : "_Small_") +
          CallName(f.failure.call) + std::to_string(f.failure.nth);
  for (const char* s = f.reason; *s; ++s) {
    if (std::isalnum(static_cast<unsigned char>(*s))) name += *s;
  }
  return name;
}

std::vector<Failure> Failures() {
  struct Step {
    bool large;
    FileFailure failure;
    const char* reason;
  };
  const Step steps[] = {
      {false, {FileCall::kOpen, 1, EROFS}, "Read-only file system"},
      {false, {FileCall::kOpen, 1, EACCES}, "Permission denied"},
      {false, {FileCall::kWrite, 1, ENOSPC}, "No space left on device"},
      {false, {FileCall::kFsync, 1, ENOSPC}, "No space left on device"},
      {false, {FileCall::kClose, 1, EIO}, "Input/output error"},
      {false, {FileCall::kRename, 1, EROFS}, "Read-only file system"},
      {true, {FileCall::kWrite, 2, ENOSPC}, "No space left on device"},
      {true, {FileCall::kFsync, 1, EDQUOT}, "Disk quota exceeded"},
  };
  std::vector<Failure> all;
  for (const char* format : {"chart.png", "chart@2x.png", "chart.svg", "chart.pdf"}) {
    for (const bool existing : {false, true}) {
      for (const Step& s : steps) all.push_back({format, existing, s.large, s.failure, s.reason});
    }
  }
  return all;
}

class PictureSaveFailure : public PictureSave, public testing::WithParamInterface<Failure> {};

TEST_P(PictureSaveFailure, KeepsTheOldFileAndNamesTheReason) {
  const Failure& f = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString name = QString::fromLatin1(f.format);
  const QString path = dir.filePath(name);
  Draw(f.large);
  if (f.large) {
    // A save that goes through writes more than one piece; else the second write is never made.
    chart::WritePicture(*chart, path, QStringLiteral("Title"));
    ASSERT_GT(QFileInfo(path).size(), 1 << 16);
    QFile::remove(path);
  }
  if (f.existing) WriteOld(path);

  testing_support::FailFileCall(f.failure);
  ExpectFailure(path, f.failure.error, f.reason);
  testing_support::FailFileCall(std::nullopt);

  EXPECT_EQ(f.existing ? QStringList{name} : QStringList{},
            QDir(dir.path()).entryList(QDir::Files | QDir::Hidden));
  if (f.existing) {
    EXPECT_EQ(kOldBytes, Contents(path));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFormatAndStep, PictureSaveFailure, testing::ValuesIn(Failures()),
                         &NameOf);

// A save that succeeds replaces an existing file, keeps its permissions, and leaves nothing else.
TEST_F(PictureSave, ReplacesAnExistingFileKeepingItsPermissions) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("chart.png"));
  Draw(false);
  WriteOld(path);
  ASSERT_EQ(0, ::chmod(QFile::encodeName(path).constData(), 0640));
  chart::WritePicture(*chart, path, QStringLiteral("Title"));
  EXPECT_EQ(chart->size(), QImageReader(path).size());
  struct stat after {};
  ASSERT_EQ(0, ::stat(QFile::encodeName(path).constData(), &after));
  EXPECT_EQ(0640u, after.st_mode & 07777);
  EXPECT_EQ(QStringList{QStringLiteral("chart.png")},
            QDir(dir.path()).entryList(QDir::Files | QDir::Hidden));
}

// Through a symbolic link the file it points to is replaced, and the link stays.
TEST_F(PictureSave, ThroughALinkReplacesTheFileItPointsTo) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("chart.svg"));
  const QString link = dir.filePath(QStringLiteral("link.svg"));
  Draw(false);
  WriteOld(file);
  ASSERT_TRUE(QFile::link(file, link));
  chart::WritePicture(*chart, link, QStringLiteral("Title"));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_TRUE(Contents(file).contains("<svg"));
  EXPECT_EQ((QStringList{QStringLiteral("chart.svg"), QStringLiteral("link.svg")}),
            QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name));
}

// A real disk: a 64 KiB tmpfs, filled to the brim or made read-only after the file was put there.
struct RealDisk {
  const char* format;
  bool readOnly;
  int error;
  const char* reason;
};

void PrintTo(const RealDisk& d, std::ostream* out) {
  *out << d.format << (d.readOnly ? " on a read-only disk" : " on a full disk");
}

class PictureSaveOnSmallDisk : public PictureSave, public testing::WithParamInterface<RealDisk> {
protected:
  void TearDown() override {
    disk.Unmount();
    PictureSave::TearDown();
  }

  QTemporaryDir dir;
  testing_support::SmallDisk disk;
};

TEST_P(PictureSaveOnSmallDisk, KeepsTheOldFileAndNamesTheReason) {
  const RealDisk& d = GetParam();
  ASSERT_TRUE(dir.isValid());
  if (const std::string why = disk.Mount(dir.path()); !why.empty()) GTEST_SKIP() << why;
  const QString name = QString::fromLatin1(d.format);
  const QString path = dir.filePath(name);
  WriteOld(path);
  if (d.readOnly) {
    ASSERT_TRUE(disk.MakeReadOnly());
  } else {
    ASSERT_TRUE(disk.Fill());
  }
  Draw(false);

  ExpectFailure(path, d.error, d.reason);
  EXPECT_EQ(kOldBytes, Contents(path));
  QStringList expected{name};
  if (!d.readOnly) expected.append(QStringLiteral("fill"));
  expected.sort();
  EXPECT_EQ(expected, QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name));
}

std::vector<RealDisk> RealDisks() {
  std::vector<RealDisk> all;
  for (const char* format : {"chart.png", "chart@2x.png", "chart.svg", "chart.pdf"}) {
    all.push_back({format, false, ENOSPC, "No space left on device"});
    all.push_back({format, true, EROFS, "Read-only file system"});
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, PictureSaveOnSmallDisk, testing::ValuesIn(RealDisks()),
                         [](const testing::TestParamInfo<RealDisk>& p) {
                           std::string name = p.param.format;
                           for (char& c : name) {
                             if (c == '.' || c == '@') c = '_';
                           }
                           return name + (p.param.readOnly ? "_ReadOnly" : "_Full");
                         });

}  // namespace
