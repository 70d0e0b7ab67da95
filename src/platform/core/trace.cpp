/*
 * Builds each record once as JSON, writes it as a line of text when a file is open, and moves the
 * same object into memory when capturing.
 */
#include "trace.h"

#include "output_file.h"

namespace sw {

Trace::~Trace() {
  flush();
  if (file_ && ownsFile_) std::fclose(file_);
}

bool Trace::openFile(const std::string& path) {
  if (file_ && ownsFile_) std::fclose(file_);
  file_ = nullptr;
  ownsFile_ = false;
  if (path.empty() || path == "-") {
    file_ = stdout;
    return true;
  }
  std::string error;
  file_ = OutputFile::open(path, error);
  ownsFile_ = file_ != nullptr;
  return file_ != nullptr;
}

bool Trace::writeFailed() {
  if (!file_) return false;
  return std::fflush(file_) != 0 || std::ferror(file_) != 0;
}

void Trace::record(std::string_view kind, nlohmann::json fields) {
  if (!enabled()) return;
  nlohmann::json line = {{"t", runTime_}, {"frame", frame_}, {"kind", std::string(kind)}};
  // Equal keys are overwritten, so a field called "t", "frame" or "kind" replaces the stamp.
  if (fields.is_object()) line.update(fields);
  if (file_) {
    // Bytes that are not UTF-8 become the replacement character; the default handler would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fputs(text.c_str(), file_);
    std::fputc('\n', file_);
  }
  if (capture_) records_.push_back(std::move(line));
}

void Trace::flush() {
  if (file_) std::fflush(file_);
}

}  // namespace sw
