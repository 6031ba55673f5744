/*
 * Drops messages below the severity threshold, hands the rest to an optional listener, then writes
 * each as one line to the stream it owns, which is closed on destruction.
 */
#include <stratolattice/core/data_stream.h>
#include <stratolattice/core/logger.h>

#include "core/destructor_step.h"

namespace quellmar::stratolattice::core {

Logger::Logger(std::unique_ptr<IDataWriteStream> target, LogSeverity level)
    : target_(std::move(target)), level_(level) {}

Logger::~Logger() {
    destructorStep([this] { close(); });
}

const char* Logger::severityName(LogSeverity severity) {
    switch (severity) {
        case LogSeverity::Trace:
            return "TRACE";
        case LogSeverity::Info:
            return "INFO";
        case LogSeverity::Warning:
            return "WARNING";
        case LogSeverity::Error:
            return "ERROR";
        case LogSeverity::Critical:
            return "CRITICAL";
    }
    return "UNKNOWN";
}

bool Logger::log(LogSeverity severity, const UTF8String& text) {
    // A filtered message counts as success, and so does one with no target; false means that the
    // stream write failed. The listener runs before the target check, so a logger without a stream
    // still notifies it.
    if (static_cast<int>(severity) < static_cast<int>(level_)) return true;
    if (listener_) listener_(severity, text);
    if (target_ == nullptr) return true;
    std::string line = severityName(severity);
    line += ' ';
    line += text.string();
    line += '\n';
    return target_->writeExact(line.data(), line.size());
}

bool Logger::close() {
    return target_ == nullptr || target_->closeForWrite();
}

}  // namespace quellmar::stratolattice::core
