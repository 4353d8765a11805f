#include "platform/app/ContentJson.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/core/FileDescriptor.h"

namespace cc {
namespace {

using json = nlohmann::json;

// The first `bytes` bytes of text, not cutting a UTF-8 sequence in two.
std::string_view clip(std::string_view text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
  return text.substr(0, bytes);
}

std::string withoutExceptionTag(std::string message) {
  // nlohmann prefixes its messages with "[json.exception.parse_error.101] ".
  if (!message.empty() && message.front() == '[') {
    if (auto end = message.find("] "); end != std::string::npos) message.erase(0, end + 2);
  }
  // Its "last read" part can hold a whole long text.
  if (message.size() > 200) message = std::string(clip(message, 200)) + "...";
  return message;
}

// Reads the document once without building it, and refuses it as soon as it goes past a
// limit; only a document within every limit is then built. (The parser's own callback would
// do both in one pass, but it rescans an array's entries after each of them: quadratic.)
class Scan : public nlohmann::json_sax<json> {
 public:
  Scan(const std::string& fileName, const JsonLimits& limits) : file_(fileName), limits_(limits) {}

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool string(string_t& text) override {
    const std::string at = nextSegment();
    counted(at);
    if (text.size() > limits_.maxTextBytes)
      fail(pathTo(at), "is a text of " + std::to_string(text.size()) + " bytes, more than the " +
                           std::to_string(limits_.maxTextBytes) + " a text may hold");
    return true;
  }
  bool start_object(std::size_t) override { return start(false); }
  bool start_array(std::size_t) override { return start(true); }
  bool end_object() override { return end(); }
  bool end_array() override { return end(); }
  bool key(string_t& name) override {
    if (name.size() > limits_.maxNameBytes)
      fail(pathTo(""), "has a member name of " + std::to_string(name.size()) + " bytes, more than " +
                           std::to_string(limits_.maxNameBytes) + ": \"" + excerpt(name) + "\"");
    stack_.back().key = name;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    throw ContentError(file_, "not valid JSON: " + withoutExceptionTag(e.what()));
  }

 private:
  struct Frame {
    bool array;
    std::size_t entries;
    std::string key;      // the member being read, in an object
    std::string segment;  // where this container stands in its parent
  };

  bool value() {
    counted(nextSegment());
    return true;
  }

  bool start(bool array) {
    std::string at = nextSegment();
    counted(at);
    if (stack_.size() >= limits_.maxDepth)
      fail(pathTo(at), "nests deeper than " + std::to_string(limits_.maxDepth) + " levels");
    stack_.push_back({array, 0, std::string(), std::move(at)});
    return true;
  }

  bool end() {
    stack_.pop_back();
    return true;
  }

  // Where the value that starts now stands in the innermost container.
  std::string nextSegment() {
    if (stack_.empty()) return {};
    Frame& top = stack_.back();
    if (top.array) return "[" + std::to_string(top.entries++) + "]";
    return (stack_.size() == 1 ? "" : ".") + excerpt(top.key);
  }

  std::string pathTo(const std::string& last) const {
    std::string path;
    for (const Frame& f : stack_) path += f.segment;
    path += last;
    return path.empty() ? "the file" : path;
  }

  void counted(const std::string& at) {
    if (++values_ > limits_.maxValues)
      fail(pathTo(at), "is past the " + std::to_string(limits_.maxValues) + " values a file may hold");
  }

  [[noreturn]] void fail(const std::string& where, const std::string& what) const {
    throw ContentError(file_, where + ": " + what);
  }

  const std::string& file_;
  const JsonLimits& limits_;
  std::vector<Frame> stack_;
  std::size_t values_ = 0;
};

}  // namespace

std::string readDataFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
  auto fail = [&](const std::string& what) { return ContentError(file.string(), what); };
  // Not blocking: opening a pipe with no writer would wait for one.
  const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) throw fail(std::string("cannot be read: ") + std::strerror(errno));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) throw fail(std::string("cannot be read: ") + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) throw fail("is not a plain file");
  const auto tooBig = [&](std::uintmax_t bytes) {
    return fail("is " + std::to_string(bytes) + " bytes, more than the " + std::to_string(maxBytes) +
                " a data file may hold");
  };
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) throw tooBig(static_cast<std::uintmax_t>(st.st_size));
  std::string text;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw fail(std::string("cannot be read: ") + std::strerror(errno));
    if (n == 0) break;
    // A file that grows while it is read is held to the same size.
    if (text.size() + static_cast<std::size_t>(n) > maxBytes) throw tooBig(text.size() + static_cast<std::size_t>(n));
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

json parseDataJson(const std::string& text, const std::string& fileName, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes)
    throw ContentError(fileName, "is " + std::to_string(text.size()) + " bytes, more than the " +
                                     std::to_string(limits.maxBytes) + " a data file may hold");
  Scan scan(fileName, limits);
  try {
    json::sax_parse(text, &scan);
    return json::parse(text);
  } catch (const json::exception& e) {
    throw ContentError(fileName, "not valid JSON: " + withoutExceptionTag(e.what()));
  }
}

std::string excerpt(std::string_view text) {
  constexpr std::size_t kShown = 40;
  if (text.size() <= kShown) return std::string(text);
  return std::string(clip(text, kShown)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string excerptValue(const json& value) {
  return excerpt(value.dump(-1, ' ', false, json::error_handler_t::replace));
}

}  // namespace cc
