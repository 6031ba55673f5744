#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/utf8_string.h>

#include <functional>
#include <memory>

namespace quellmar::stratolattice::core {

class IDataWriteStream;

enum class LogSeverity : int { Trace = 0, Info = 1, Warning = 2, Error = 3, Critical = 4 };

/// Writes one line per message: "<severity> <text>\n", e.g. "WARNING package::Package: Could not ...",
/// each in a single write to the target, so that a target that appends every write at once (a file opened
/// for appending) never splits a line. Messages below the level are dropped. A host may also listen to
/// every message that passes the level.
class STRATO_API Logger {
public:
    using Listener = std::function<void(LogSeverity, const UTF8String&)>;

    /// Logs to `target`, which the logger owns; a null target only reaches the listener.
    explicit Logger(std::unique_ptr<IDataWriteStream> target, LogSeverity level = LogSeverity::Trace);
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    /// True when the message was written (or dropped by the level); false when the target failed.
    bool log(LogSeverity severity, const UTF8String& text);
    void setLevel(LogSeverity level) { level_ = level; }
    LogSeverity level() const { return level_; }
    void setListener(Listener listener) { listener_ = std::move(listener); }
    /// Closes the target; true when every line reached it.
    bool close();

    static const char* severityName(LogSeverity severity);

private:
    std::unique_ptr<IDataWriteStream> target_;
    LogSeverity level_;
    Listener listener_;
};

}  // namespace quellmar::stratolattice::core
