/*
 * Collects text in memory and passes it on in blocks; any step the file refuses ends in Fail,
 * which throws.
 */
#include "ui/CsvFile.h"

#include "rtl/Exceptions.h"
#include "ui/SaveFailureText.h"

namespace ui {

CsvFile::CsvFile(const QString& path, const char* header) : file_(path) {
  if (!file_.Open()) Fail();
  text_ = header;
}

void CsvFile::Commit() {
  Flush();
  if (!file_.Commit()) Fail();
}

void CsvFile::Flush() {
  if (!file_.Write(text_.data(), text_.size())) Fail();
  // Emptied only after a successful write, so no block goes out twice.
  text_.clear();
}

void CsvFile::Fail() const {
  throw rtl::Exception(SaveFailureText(file_.Path(), file_.Error(), file_.Reason()).toStdString());
}

}  // namespace ui
