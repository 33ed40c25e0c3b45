/*
 * Gathers CSV text in memory and passes it on in blocks; a step that fails throws with the file's
 * own reason.
 */
#include "ui/CsvFile.h"

#include "rtl/Exceptions.h"

namespace ui {

CsvFile::CsvFile(const QString& path, const char* header) : file_(path) {
  if (!file_.Open()) Fail();
  text_ = header;
}

void CsvFile::Commit() {
  // The last text, usually less than a block, has to be written before the file is put in place.
  Flush();
  if (!file_.Commit()) Fail();
}

void CsvFile::Flush() {
  if (!file_.Write(text_.data(), text_.size())) Fail();
  text_.clear();
}

void CsvFile::Fail() const {
  throw rtl::Exception(
      QStringLiteral("Cannot write %1: %2").arg(file_.Path(), file_.Reason()).toStdString());
}

}  // namespace ui
